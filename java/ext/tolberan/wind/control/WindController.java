package ext.tolberan.wind.control;

/**
 * An external wind-turbine controller, loaded by the program's helper by its class name and
 * made with its constructor without arguments.
 */
public interface WindController {
    /** Once, with the controller's configuration file and the number of blades n. */
    void init(String configurationFile, int blades) throws Exception;

    /** One step: n + 22 inputs, n + 3 outputs (all 0 on entry). */
    void step(double time, double[] inputs, double[] outputs) throws Exception;

    void finish() throws Exception;
}
