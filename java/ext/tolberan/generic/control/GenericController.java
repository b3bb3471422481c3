package ext.tolberan.generic.control;

/**
 * A generic external controller: the class a control system names is loaded by the program's
 * helper, made with its constructor without arguments, and called through these three methods.
 * A user's jar on the class path plugs in by implementing this interface.
 */
public interface GenericController {
    /** Once, before the first step, with the control system's parameters and signals. */
    void init(ControlSetup setup) throws Exception;

    /**
     * One step at {@code time}: {@code measurements} in the order of the setup's measurement
     * entries; {@code feedback} holds the driven quantities' current values on entry and the
     * controller's new values on return.
     */
    void step(double time, double[] measurements, double[] feedback) throws Exception;

    /** Once, after the last step. */
    void finish() throws Exception;
}
