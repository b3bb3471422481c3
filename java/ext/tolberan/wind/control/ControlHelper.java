package ext.tolberan.wind.control;

/**
 * The program's side of the external wind-turbine controller: it loads the named controller
 * class and passes its start, steps and end on. The program looks "init", "step" and "finish"
 * up by these signatures.
 */
public class ControlHelper {
    private WindController controller;

    public ControlHelper() {}

    public void init(String className, int blades, String configurationFile) throws Exception {
        Class<?> cls = Class.forName(className.trim().replace('/', '.'));
        if (!WindController.class.isAssignableFrom(cls)) {
            throw new IllegalArgumentException(className.trim() + " does not implement "
                    + WindController.class.getName());
        }
        WindController c = (WindController) cls.getDeclaredConstructor().newInstance();
        c.init(configurationFile, blades);
        controller = c;
    }

    public void step(double time, double[] inputs, double[] outputs) throws Exception {
        if (controller == null) throw new IllegalStateException("controller not initialised");
        controller.step(time, inputs, outputs);
    }

    public void finish() throws Exception {
        if (controller == null) throw new IllegalStateException("controller not initialised");
        controller.finish();
    }
}
