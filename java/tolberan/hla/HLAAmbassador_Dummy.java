package tolberan.hla;

import java.io.BufferedWriter;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.net.InetAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.Map;
import tolberan.hla.log.LogFileMeta;

/**
 * The log-file ambassador, chosen when no co-simulation runs: it serves the visualisation log
 * and gives the Java controllers their virtual machine. Its federation is its own, with an open
 * object model; the join opens the log file, each send writes the attributes it carries, a
 * time advance moves the logical time and the resign closes the log. The format is described
 * in log-file-format.md.
 */
public class HLAAmbassador_Dummy extends AmbassadorBase {
    /** The format version written in the log's first line and in the metadata. */
    public static final long LOG_VERSION = 1;

    private static HLAAmbassador_Dummy instance;
    private LogFileMeta meta = new LogFileMeta();
    private BufferedWriter log;

    protected HLAAmbassador_Dummy() {}

    public static synchronized HLAAmbassador_Dummy getInstance() {
        if (instance == null) instance = new HLAAmbassador_Dummy();
        return instance;
    }

    /**
     * Joins federation `federation` logging into `logFile` (flag 1: write the log), at logical
     * time 0; `step` is the federate's time step.
     */
    public int joinFederation(String logFile, String federation, int flag, double step) {
        final double time = 0.0;
        enter(Federation.logFederation(federation), time);
        meta = new LogFileMeta();
        meta.version = LOG_VERSION;
        meta.startTime = System.currentTimeMillis();
        meta.startTimeLogical = Math.round(time * 1000.0);
        meta.federationName = federation;
        meta.sessionName = federation + "-" + meta.startTime;
        meta.logHostName = hostName();
        meta.logUserName = System.getProperty("user.name", "");
        meta.logFileName = flag == 1 ? logFile : "";
        if (flag != 1) return 0;
        try {
            log = Files.newBufferedWriter(Paths.get(logFile), StandardCharsets.UTF_8);
        } catch (IOException | RuntimeException e) {
            leave();
            return fail("Cannot open the log file", e.toString());
        }
        record("federation-log " + LOG_VERSION);
        record("federation " + federation);
        record("session " + meta.sessionName);
        record("host " + meta.logHostName);
        record("user " + meta.logUserName);
        record("start " + meta.startTime + " " + time);
        return 0;
    }

    /** The object a co-simulation looks up to learn whether it is asked to stop. */
    public static final String SIM_MANAGER = "simManager";

    /**
     * A log-file federation has no other federate, so the ambassador plays the simulation manager
     * a co-simulation looks up: asked for it, it registers that object in the class asked for,
     * owned by nobody, and each attribute of the class with a value type holds one zero, so the
     * run is never asked to stop. Any other object is found only when it was registered.
     */
    @Override
    public int getObject(String objectName, int classHandle) {
        if (federation != null && SIM_MANAGER.equals(objectName)
            && federation.object(objectName) == null) {
            Federation.ObjectClass c = federation.objectClass(classHandle);
            if (c != null) {
                Federation.ObjectInstance o = federation.register(objectName, c, null);
                record("object " + o.handle + " " + classHandle + " " + objectName);
                for (Map.Entry<Integer, Integer> e : c.types.entrySet()) {
                    receive(o.handle, e.getKey(), Federation.newValues(e.getValue(), 1));
                }
            }
        }
        return super.getObject(objectName, classHandle);
    }

    /** What the log file records about the run. */
    public LogFileMeta getLogFileMeta() { return meta; }

    @Override
    protected boolean logging() { return log != null; }

    @Override
    protected void record(String line) {
        if (log == null) return;
        try {
            log.write(line);
            log.write('\n');
        } catch (IOException e) {
            throw new UncheckedIOException("Writing the log file " + meta.logFileName, e);
        }
    }

    @Override
    protected void timeAdvanced(double from, double to) {
        meta.nstep += 1;
        meta.dt = Math.round((to - from) * 1000.0);
    }

    @Override
    protected void leave() {
        super.leave();
        meta.endTime = System.currentTimeMillis();
        if (log == null) return;
        BufferedWriter closing = log;
        try {
            record("end " + meta.endTime + " " + logicalTime + " " + meta.nstep);
            closing.close();
        } catch (IOException e) {
            throw new UncheckedIOException("Closing the log file " + meta.logFileName, e);
        } finally {
            log = null;
        }
    }

    /** With -Dnodns=true the host's name is not looked up. */
    private static String hostName() {
        if (Boolean.getBoolean("nodns")) return "localhost";
        try {
            return InetAddress.getLocalHost().getHostName();
        } catch (IOException e) {
            return "localhost";
        }
    }
}
