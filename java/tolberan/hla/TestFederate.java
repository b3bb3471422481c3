package tolberan.hla;

/**
 * A second federate for in-process federations, driven through static methods (the tests of
 * the program side call them over JNI): it declares the federation's object model, publishes,
 * subscribes, registers, updates, sends and takes ownership, so that the program's federate has
 * a partner. Objects, classes and attributes are named; the answers are the ambassador's.
 */
public final class TestFederate {
    private static HLAAmbassador federate;

    private TestFederate() {}

    /** Enters (or creates) the in-process federation `federation` at time 0. */
    public static int join(String federation, String name) {
        if (federate == null) federate = new HLAAmbassador();
        return federate.joinFederation(HLAAmbassador.IN_PROCESS, 0, federation, name, 0.0);
    }

    public static int resign() { return federate.resignFederate(); }

    /** Adds an attribute (and its class) to the object model of the federation; its handle. */
    public static int declare(String className, String attributeName) {
        Federation f = federate.federation;
        synchronized (f) {
            return Federation.declareAttribute(f.declareClass(className), attributeName);
        }
    }

    public static int publish(String className, String attributeName, int type) {
        int c = federate.getClassHandle(className);
        int a = federate.getClassAttributeHandle(c, attributeName);
        return federate.publishClassAttributes(c, new int[] {a}, new int[] {type});
    }

    public static int subscribe(String className, String attributeName, int type) {
        int c = federate.getClassHandle(className);
        int a = federate.getClassAttributeHandle(c, attributeName);
        return federate.subscribeClassAttributes(c, new int[] {a}, new int[] {type});
    }

    /** Registers an object; its handle. */
    public static int register(String objectName, String className) {
        return federate.registerObject(objectName, federate.getClassHandle(className));
    }

    public static int initialize(String objectName, String attributeName, int size) {
        Federation.ObjectInstance o = federate.federation.object(objectName);
        int a = o.objectClass.attribute(attributeName);
        return federate.initializeObjectAttributes(o.handle, new int[] {a}, new int[] {size});
    }

    /** Sets the values of a double attribute and marks it for the next send. */
    public static int update(String objectName, String attributeName, double[] values) {
        Federation.ObjectInstance o = federate.federation.object(objectName);
        int a = o.objectClass.attribute(attributeName);
        double[] own = federate.getDoubleAttribute(o.handle, a);
        System.arraycopy(values, 0, own, 0, own.length);
        return federate.attributeUpdated(o.handle, a);
    }

    /** Sets the values of an integer attribute and marks it for the next send. */
    public static int updateInteger(String objectName, String attributeName, int[] values) {
        Federation.ObjectInstance o = federate.federation.object(objectName);
        int a = o.objectClass.attribute(attributeName);
        int[] own = federate.getIntegerAttribute(o.handle, a);
        if (own == null || values.length != own.length) {
            return federate.fail("Bad attribute values", "Attribute '" + attributeName + "' of '"
                                 + objectName + "' takes " + (own == null ? 0 : own.length)
                                 + " integers");
        }
        System.arraycopy(values, 0, own, 0, own.length);
        return federate.attributeUpdated(o.handle, a);
    }

    public static int send(String objectName, double time) {
        return federate.sendObjectUpdates(federate.federation.object(objectName).handle, time);
    }

    /** Element `index` of a double attribute as this federate holds it (NaN: none). */
    public static double value(String objectName, String attributeName, int index) {
        Federation.ObjectInstance o = federate.federation.object(objectName);
        double[] v = federate.getDoubleAttribute(o.handle, o.objectClass.attribute(attributeName));
        return v == null || index >= v.length ? Double.NaN : v[index];
    }

    /** When this federate received the attribute last (-1: never). */
    public static double updateTime(String objectName, String attributeName) {
        Federation.ObjectInstance o = federate.federation.object(objectName);
        return federate.getAttributeUpdateTime(o.handle, o.objectClass.attribute(attributeName));
    }

    public static int acquire(String objectName, String attributeName) {
        Federation.ObjectInstance o = federate.federation.object(objectName);
        return federate.acquireAttributeOwnership(o.handle, o.objectClass.attribute(attributeName),
                                                  3);
    }
}
