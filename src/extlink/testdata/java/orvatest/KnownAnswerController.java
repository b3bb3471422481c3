package orvatest;

import ext.tolberan.generic.control.ControlSetup;
import ext.tolberan.generic.control.GenericController;
import java.util.Arrays;

/**
 * A generic controller with a known answer for the tests: every feedback value becomes twice
 * its value plus 0.1. It logs what it was given; the string parameter "name" names it in the
 * log, "fail" = "init" or "step" makes that call throw.
 */
public class KnownAnswerController implements GenericController {
    private static final StringBuilder LOG = new StringBuilder();
    private ControlSetup setup;
    private String name = "?";

    public static synchronized String takeLog() {
        String s = LOG.toString();
        LOG.setLength(0);
        return s;
    }

    private static synchronized void log(String line) {
        LOG.append(line).append('\n');
    }

    private static String pairs(String[] names, String values) {
        return String.join(",", names) + "=" + values;
    }

    @Override
    public void init(ControlSetup s) {
        setup = s;
        String n = s.stringParameter("name");
        if (n != null) name = n;
        StringBuilder signals = new StringBuilder();
        for (int k = 0; k < s.measurementIds.length; k++) {
            signals.append(s.measurementIds[k]).append('/').append(s.measurementNames[k])
                    .append('/').append(s.measurementCounts[k]).append(' ');
        }
        signals.append('|');
        for (int k = 0; k < s.feedbackIds.length; k++) {
            signals.append(' ').append(s.feedbackIds[k]).append('/').append(s.feedbackNames[k])
                    .append('/').append(s.feedbackCounts[k]);
        }
        log("init " + name + " dt=" + s.timeStep
                + " ints " + pairs(s.intNames, Arrays.toString(s.intValues))
                + " reals " + pairs(s.realNames, Arrays.toString(s.realValues))
                + " strings " + pairs(s.stringNames, Arrays.toString(s.stringValues))
                + " signals " + signals);
        if ("init".equals(s.stringParameter("fail"))) throw new IllegalStateException("init refused");
    }

    @Override
    public void step(double time, double[] measurements, double[] feedback) {
        log("step " + name + " t=" + time + " meas=" + Arrays.toString(measurements)
                + " feed=" + Arrays.toString(feedback));
        if ("step".equals(setup.stringParameter("fail"))) throw new IllegalStateException("step refused");
        for (int k = 0; k < feedback.length; k++) feedback[k] = 2 * feedback[k] + 0.1;
    }

    @Override
    public void finish() {
        log("finish " + name);
    }
}
