package tolberan.hla;

/**
 * What both ambassadors offer the programs besides joining: handles, publishing and
 * subscribing, objects and their attribute values, update status and time, sending, ownership,
 * time advance and the error texts. The programs look every method up by name and signature
 * once, when the ambassador is initialised, so these names and signatures must not change.
 *
 * This class holds the shape only: every operation answers "not available" (-1, or no value)
 * until a federation behind it exists.
 */
public abstract class AmbassadorBase {
    /** Text of the last failure, as the program side reads it after a failed call. */
    protected String errorMessage = "";
    /** Longer explanation of the last failure. */
    protected String detailedErrorMessage = "";

    public double getLogicalTime() { return 0.0; }
    public int synchronizationPointAchieved(String label) { return -1; }
    public int resignFederate() { return -1; }
    public int getClassHandle(String className) { return -1; }
    public int getClassAttributeHandle(int classHandle, String attributeName) { return -1; }
    public int publishClassAttributes(int classHandle, int[] attributes, int[] types) {
        return -1;
    }
    public int subscribeClassAttributes(int classHandle, int[] attributes, int[] types) {
        return -1;
    }
    public int registerObject(String objectName, int classHandle) { return -1; }
    public int initializeObjectAttributes(int object, int[] attributes, int[] sizes) { return -1; }
    public int getAttributeSize(int object, int attribute) { return -1; }
    public int[] getIntegerAttribute(int object, int attribute) { return null; }
    public float[] getFloatAttribute(int object, int attribute) { return null; }
    public double[] getDoubleAttribute(int object, int attribute) { return null; }
    public char[] getCharacterAttribute(int object, int attribute) { return null; }
    public int isAttributeUpdated(int object, int attribute) { return -1; }
    public double getAttributeUpdateTime(int object, int attribute) { return -1.0; }
    public int attributeUpdated(int object, int attribute) { return -1; }
    public int requestAttributeUpdate(int object) { return -1; }
    public int sendObjectUpdates(int object) { return -1; }
    public int sendObjectUpdates(int object, double time) { return -1; }
    public int[] getObjects(int classHandle) { return null; }
    public String getObjectName(int object) { return null; }
    public int getObject(String objectName, int classHandle) { return -1; }
    public int divestAttributeOwnership(int object, int attribute, int code) { return -1; }
    public int acquireAttributeOwnership(int object, int attribute, int code) { return -1; }
    public int inquireAttributeOwned(int object, int attribute) { return -1; }
    public int requestTimeAdvance(double time) { return -1; }

    public String getErrorMessage() { return errorMessage; }
    public String getDetailedErrorMessage() { return detailedErrorMessage; }
}
