package ext.tolberan.generic.control.impl;

import ext.tolberan.generic.control.ControlSetup;
import ext.tolberan.generic.control.GenericController;

/**
 * The program's side of one generic external control system: it loads the controller class
 * the system names, unpacks the program's packed name lists into the setup and passes every
 * step on. The program looks "init", "step" and "finish" up by these signatures.
 */
public class ControlHelper {
    private GenericController controller;

    public ControlHelper() {}

    public void init(String className, double timeStep, int idLength, int nameLength,
            String intNames, int[] intValues, int nInts, String realNames, double[] realValues,
            int nReals, String stringNames, String stringValues, int nStrings,
            String measurementIds, String measurementNames, int[] measurementCounts,
            String feedbackIds, String feedbackNames, int[] feedbackCounts) throws Exception {
        ControlSetup setup = new ControlSetup(timeStep,
                items(intNames, nameLength, nInts), intValues,
                items(realNames, nameLength, nReals), realValues,
                items(stringNames, nameLength, nStrings), items(stringValues, nameLength, nStrings),
                items(measurementIds, idLength, measurementCounts.length),
                items(measurementNames, nameLength, measurementCounts.length), measurementCounts,
                items(feedbackIds, idLength, feedbackCounts.length),
                items(feedbackNames, nameLength, feedbackCounts.length), feedbackCounts);
        GenericController c = load(className.trim());
        c.init(setup);
        controller = c;
    }

    public void step(double time, double[] measurements, double[] feedback) throws Exception {
        if (controller == null) throw new IllegalStateException("controller not initialised");
        controller.step(time, measurements, feedback);
    }

    public void finish() throws Exception {
        if (controller == null) throw new IllegalStateException("controller not initialised");
        controller.finish();
    }

    /** Items 1..n of a packed list of {@code length} characters each, without trailing blanks. */
    static String[] items(String packed, int length, int n) {
        String[] result = new String[Math.max(n, 0)];
        for (int k = 0; k < result.length; k++) {
            int from = Math.min(k * length, packed.length());
            int to = Math.min(from + length, packed.length());
            result[k] = packed.substring(from, to).stripTrailing();
        }
        return result;
    }

    private static GenericController load(String className) throws Exception {
        Class<?> cls = Class.forName(className.replace('/', '.'));
        if (!GenericController.class.isAssignableFrom(cls)) {
            throw new IllegalArgumentException(className + " does not implement "
                    + GenericController.class.getName());
        }
        return (GenericController) cls.getDeclaredConstructor().newInstance();
    }
}
