package tolberan.hla;

/** A log-file ambassador that lacks "getLogFileMeta": its lookup must fail. */
public class HLAAmbassador_Dummy extends AmbassadorBase {
    private static HLAAmbassador_Dummy instance;

    public static synchronized HLAAmbassador_Dummy getInstance() {
        if (instance == null) instance = new HLAAmbassador_Dummy();
        return instance;
    }

    public int joinFederation(String logFile, String federation, int flag, double time) {
        return -1;
    }
}
