package orvatest;

import ext.tolberan.wind.control.WindController;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/**
 * A wind-turbine controller for the tests: it counts its live instances through weak
 * references, and each output but the last becomes twice the input of the same place (the
 * last is left unset). The configuration file "fail" makes init throw.
 */
public class CountingWindController implements WindController {
    private static final List<WeakReference<CountingWindController>> INSTANCES = new ArrayList<>();

    public CountingWindController() {
        synchronized (INSTANCES) {
            INSTANCES.add(new WeakReference<>(this));
        }
    }

    /** The instances still reachable after a few garbage collections. */
    public static int liveInstances() throws InterruptedException {
        for (int k = 0; k < 5; k++) {
            System.gc();
            Thread.sleep(20);
        }
        synchronized (INSTANCES) {
            INSTANCES.removeIf(r -> r.get() == null);
            return INSTANCES.size();
        }
    }

    @Override
    public void init(String configurationFile, int blades) {
        if ("fail".equals(configurationFile)) throw new IllegalArgumentException("bad configuration");
    }

    @Override
    public void step(double time, double[] inputs, double[] outputs) {
        for (int k = 0; k + 1 < outputs.length; k++) outputs[k] = 2 * inputs[k];
    }

    @Override
    public void finish() {}
}
