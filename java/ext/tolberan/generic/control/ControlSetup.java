package ext.tolberan.generic.control;

/**
 * What a generic external controller is told at its start: the time step, its parameters by
 * name and the measurement and feedback signals, one entry per object and quantity, each with
 * its number of values. The value arrays of a step hold the entries' values in this order.
 */
public final class ControlSetup {
    public final double timeStep;
    public final String[] intNames;
    public final int[] intValues;
    public final String[] realNames;
    public final double[] realValues;
    public final String[] stringNames;
    public final String[] stringValues;
    public final String[] measurementIds;
    public final String[] measurementNames;
    public final int[] measurementCounts;
    public final String[] feedbackIds;
    public final String[] feedbackNames;
    public final int[] feedbackCounts;

    public ControlSetup(double timeStep, String[] intNames, int[] intValues, String[] realNames,
            double[] realValues, String[] stringNames, String[] stringValues,
            String[] measurementIds, String[] measurementNames, int[] measurementCounts,
            String[] feedbackIds, String[] feedbackNames, int[] feedbackCounts) {
        this.timeStep = timeStep;
        this.intNames = intNames;
        this.intValues = intValues;
        this.realNames = realNames;
        this.realValues = realValues;
        this.stringNames = stringNames;
        this.stringValues = stringValues;
        this.measurementIds = measurementIds;
        this.measurementNames = measurementNames;
        this.measurementCounts = measurementCounts;
        this.feedbackIds = feedbackIds;
        this.feedbackNames = feedbackNames;
        this.feedbackCounts = feedbackCounts;
    }

    /** The value of the string parameter {@code name}, or {@code null}. */
    public String stringParameter(String name) {
        for (int k = 0; k < stringNames.length; k++) {
            if (stringNames[k].equals(name)) return stringValues[k];
        }
        return null;
    }
}
