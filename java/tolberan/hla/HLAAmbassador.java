package tolberan.hla;

/**
 * The ambassador of a co-simulation federation. No HLA run-time infrastructure is available to
 * this build: the only federations it reaches are those held inside the virtual machine, joined
 * through the host "inprocess" (see TestFederate).
 */
public class HLAAmbassador extends AmbassadorBase {
    /** The host that names a federation held inside the virtual machine. */
    public static final String IN_PROCESS = "inprocess";

    private static HLAAmbassador instance;

    protected HLAAmbassador() {}

    public static synchronized HLAAmbassador getInstance() {
        if (instance == null) instance = new HLAAmbassador();
        return instance;
    }

    /**
     * Joins federation `federation` at `host`:`port` as `federate`, at logical time 0; `step` is
     * the federate's time step, which the program's advances are multiples of.
     */
    public int joinFederation(String host, int port, String federation, String federate,
                              double step) {
        if (!IN_PROCESS.equals(host)) {
            return fail("no HLA run-time infrastructure is available",
                        "Host '" + host + "' cannot be reached: only the host '" + IN_PROCESS
                        + "' is served");
        }
        enter(Federation.enter(federation), 0.0);
        return 0;
    }
}
