package tolberan.hla;

import tolberan.hla.log.LogFileMeta;

/** A log-file ambassador whose class lookup and update time throw. */
public class HLAAmbassador_Dummy extends AmbassadorBase {
    private static HLAAmbassador_Dummy instance;

    public static synchronized HLAAmbassador_Dummy getInstance() {
        if (instance == null) instance = new HLAAmbassador_Dummy();
        return instance;
    }

    public int joinFederation(String logFile, String federation, int flag, double time) {
        enter(Federation.logFederation(federation), time);
        return 0;
    }

    public LogFileMeta getLogFileMeta() { return new LogFileMeta(); }

    @Override
    public int getClassHandle(String className) {
        throw new IllegalStateException("no class " + className);
    }

    @Override
    public double getAttributeUpdateTime(int object, int attribute) {
        throw new IllegalStateException("no time");
    }
}
