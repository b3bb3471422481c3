package tolberan.hla;

import tolberan.hla.log.LogFileMeta;

/**
 * The log-file ambassador, chosen when no co-simulation runs: it serves the visualisation log
 * and gives the Java controllers their virtual machine.
 */
public class HLAAmbassador_Dummy extends AmbassadorBase {
    private static HLAAmbassador_Dummy instance;
    private final LogFileMeta meta = new LogFileMeta();

    protected HLAAmbassador_Dummy() {}

    public static synchronized HLAAmbassador_Dummy getInstance() {
        if (instance == null) instance = new HLAAmbassador_Dummy();
        return instance;
    }

    /** Joins federation `federation` logging into `logFile` (flag 1: write the log). */
    public int joinFederation(String logFile, String federation, int flag, double time) {
        return -1;
    }

    /** What the log file records about the run. */
    public LogFileMeta getLogFileMeta() { return meta; }
}
