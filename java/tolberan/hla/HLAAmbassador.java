package tolberan.hla;

/** The ambassador of a co-simulation federation (one per virtual machine). */
public class HLAAmbassador extends AmbassadorBase {
    private static HLAAmbassador instance;

    protected HLAAmbassador() {}

    public static synchronized HLAAmbassador getInstance() {
        if (instance == null) instance = new HLAAmbassador();
        return instance;
    }

    /** Joins federation `federation` at `host`:`port` as `federate`, starting at `time`. */
    public int joinFederation(String host, int port, String federation, String federate,
                              double time) {
        return -1;
    }
}
