package tolberan.hla;

import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

/**
 * One federate of a federation held inside the virtual machine: handles, publishing and
 * subscribing, objects and the federate's own copies of their attribute values, update status
 * and time, sending, ownership, time advance and the error texts. The two ambassadors add the
 * join; the programs look every method up by name and signature once, when the ambassador is
 * initialised, so these names and signatures must not change.
 *
 * A failing operation answers -1 (a time: -1.0, an array: null) and leaves its reason in the
 * error texts. Time advances are granted at once. Each event also goes to record(), which the
 * log-file ambassador writes to its log (see log-file-format.md).
 */
public abstract class AmbassadorBase {
    /** The federate's copy of one attribute of one object. */
    private static final class Slot {
        Object values;       // the Java array the program side reads and overwrites
        boolean updated;     // a value arrived since the last time advance
        double time = -1.0;  // the time of the last value sent or received
        boolean marked;      // changed since the last send
    }

    /** Text of the last failure, as the program side reads it after a failed call. */
    protected String errorMessage = "";
    /** Longer explanation of the last failure. */
    protected String detailedErrorMessage = "";

    protected Federation federation;
    protected double logicalTime;
    private final Map<Integer, Map<Integer, Slot>> slots = new HashMap<>();
    private final Map<Integer, Set<Integer>> subscriptions = new HashMap<>();

    // --- Joining and leaving, for the two ambassadors ------------------------------------

    /** Enters `f` at `time`, leaving any federation joined before. */
    protected void enter(Federation f, double time) {
        if (federation != null) leave();
        federation = f;
        logicalTime = time;
        f.join(this);
    }

    /** Leaves the federation; the federate's copies go with it. */
    protected void leave() {
        federation.leave(this);
        federation = null;
        slots.clear();
        subscriptions.clear();
    }

    /** A failure: -1 and the two texts. */
    protected int fail(String message, String detail) {
        errorMessage = message;
        detailedErrorMessage = detail;
        return -1;
    }

    /** Writes one event; the log-file ambassador keeps a log of them. */
    protected void record(String line) {}

    /** Whether record() keeps anything, so that no line is made for nothing. */
    protected boolean logging() { return false; }

    private boolean notJoined() {
        if (federation != null) return false;
        fail("Not joined to a federation", "Join a federation first");
        return true;
    }

    private Federation.ObjectInstance object(int handle) {
        Federation.ObjectInstance o = federation.objects.get(handle);
        if (o == null) fail("Unknown object", "No object has handle " + handle);
        return o;
    }

    private Slot slot(int object, int attribute) {
        Map<Integer, Slot> of = slots.get(object);
        return of == null ? null : of.get(attribute);
    }

    private Slot newSlot(int object, int attribute) {
        return slots.computeIfAbsent(object, k -> new HashMap<>())
            .computeIfAbsent(attribute, k -> new Slot());
    }

    private Object values(int object, int attribute) {
        if (federation == null) return null;
        Slot s = slot(object, attribute);
        return s == null ? null : s.values;
    }

    // --- Operations of the programs ------------------------------------------------------

    public double getLogicalTime() { return logicalTime; }

    public int synchronizationPointAchieved(String label) {
        if (notJoined()) return -1;
        record("sync " + label);
        return 0;
    }

    public int resignFederate() {
        if (notJoined()) return -1;
        leave();
        return 0;
    }

    public int getClassHandle(String className) {
        if (notJoined()) return -1;
        Federation.ObjectClass c = federation.objectClass(className);
        if (c == null && federation.openModel) {
            c = federation.declareClass(className);
            record("class " + c.handle + " " + className);
        }
        if (c == null) {
            return fail("Unknown object class", "The federation has no class '" + className + "'");
        }
        return c.handle;
    }

    public int getClassAttributeHandle(int classHandle, String attributeName) {
        if (notJoined()) return -1;
        Federation.ObjectClass c = federation.objectClass(classHandle);
        if (c == null) return fail("Unknown object class", "No class has handle " + classHandle);
        int handle = c.attribute(attributeName);
        if (handle == 0 && federation.openModel) {
            handle = Federation.declareAttribute(c, attributeName);
            record("attribute " + classHandle + " " + handle + " " + attributeName);
        }
        if (handle == 0) {
            return fail("Unknown attribute",
                        "Class '" + c.name + "' has no attribute '" + attributeName + "'");
        }
        return handle;
    }

    /** Checks attribute handles and value types against the class and sets the types. */
    private int declare(String what, int classHandle, int[] attributes, int[] types) {
        if (notJoined()) return -1;
        Federation.ObjectClass c = federation.objectClass(classHandle);
        if (c == null) return fail("Unknown object class", "No class has handle " + classHandle);
        if (attributes.length != types.length) {
            return fail("Bad attribute list", "Attribute handles and value types differ in number");
        }
        for (int i = 0; i < attributes.length; ++i) {
            if (!c.hasAttribute(attributes[i])) {
                return fail("Unknown attribute", "Class '" + c.name + "' has no attribute handle "
                            + attributes[i]);
            }
            Integer known = c.types.get(attributes[i]);
            if (types[i] < Federation.INTEGER || types[i] > Federation.CHARACTER
                || (known != null && known != types[i])) {
                return fail("Bad value type", "Value type " + types[i] + " for attribute '"
                            + c.attributeName(attributes[i]) + "'");
            }
        }
        for (int i = 0; i < attributes.length; ++i) {
            c.types.put(attributes[i], types[i]);
            record(what + " " + classHandle + " " + attributes[i] + " " + types[i]);
        }
        return 0;
    }

    public int publishClassAttributes(int classHandle, int[] attributes, int[] types) {
        return declare("publish", classHandle, attributes, types);
    }

    public int subscribeClassAttributes(int classHandle, int[] attributes, int[] types) {
        int status = declare("subscribe", classHandle, attributes, types);
        if (status != 0) return status;
        Set<Integer> subscribed = subscriptions.computeIfAbsent(classHandle, k -> new HashSet<>());
        for (int a : attributes) subscribed.add(a);
        // What was sent before the subscription arrives now.
        for (Federation.ObjectInstance o : federation.objects.values()) {
            if (o.objectClass.handle != classHandle) continue;
            for (int a : attributes) {
                Federation.Sent s = o.latest.get(a);
                if (s != null && o.owner(a) != this) reflect(o.handle, a, s.values, s.time);
            }
        }
        return 0;
    }

    public int registerObject(String objectName, int classHandle) {
        if (notJoined()) return -1;
        Federation.ObjectClass c = federation.objectClass(classHandle);
        if (c == null) return fail("Unknown object class", "No class has handle " + classHandle);
        if (federation.object(objectName) != null) {
            return fail("Object name in use", "An object named '" + objectName + "' exists");
        }
        Federation.ObjectInstance o = federation.register(objectName, c, this);
        record("object " + o.handle + " " + classHandle + " " + objectName);
        return o.handle;
    }

    public int initializeObjectAttributes(int object, int[] attributes, int[] sizes) {
        if (notJoined()) return -1;
        Federation.ObjectInstance o = object(object);
        if (o == null) return -1;
        if (attributes.length != sizes.length) {
            return fail("Bad attribute list", "Attribute handles and sizes differ in number");
        }
        for (int i = 0; i < attributes.length; ++i) {
            Integer type = o.objectClass.types.get(attributes[i]);
            if (type == null || sizes[i] < 0) {
                return fail("Attribute without value type or size",
                            "Publish or subscribe attribute handle " + attributes[i]
                            + " first; size " + sizes[i]);
            }
        }
        for (int i = 0; i < attributes.length; ++i) {
            int type = o.objectClass.types.get(attributes[i]);
            newSlot(object, attributes[i]).values = Federation.newValues(type, sizes[i]);
            record("size " + object + " " + attributes[i] + " " + type + " " + sizes[i]);
        }
        return 0;
    }

    public int getAttributeSize(int object, int attribute) {
        Object v = values(object, attribute);
        if (v == null) return fail("No data available", "The attribute has no values");
        return java.lang.reflect.Array.getLength(v);
    }

    public int[] getIntegerAttribute(int object, int attribute) {
        Object v = values(object, attribute);
        return v instanceof int[] ? (int[]) v : null;
    }

    public float[] getFloatAttribute(int object, int attribute) {
        Object v = values(object, attribute);
        return v instanceof float[] ? (float[]) v : null;
    }

    public double[] getDoubleAttribute(int object, int attribute) {
        Object v = values(object, attribute);
        return v instanceof double[] ? (double[]) v : null;
    }

    public char[] getCharacterAttribute(int object, int attribute) {
        Object v = values(object, attribute);
        return v instanceof char[] ? (char[]) v : null;
    }

    public int isAttributeUpdated(int object, int attribute) {
        if (notJoined() || object(object) == null) return -1;
        Slot s = slot(object, attribute);
        return s != null && s.updated ? 1 : 0;
    }

    public double getAttributeUpdateTime(int object, int attribute) {
        if (federation == null) return -1.0;
        Slot s = slot(object, attribute);
        return s == null ? -1.0 : s.time;
    }

    public int attributeUpdated(int object, int attribute) {
        if (notJoined()) return -1;
        Slot s = slot(object, attribute);
        if (s == null || s.values == null) {
            return fail("No data available", "The attribute has no values to send");
        }
        s.marked = true;
        return 0;
    }

    /** Delivers the latest values of the object's subscribed attributes again. */
    public int requestAttributeUpdate(int object) {
        if (notJoined()) return -1;
        Federation.ObjectInstance o = object(object);
        if (o == null) return -1;
        Set<Integer> subscribed = subscriptions.get(o.objectClass.handle);
        if (subscribed == null) return 0;
        for (Map.Entry<Integer, Federation.Sent> e : o.latest.entrySet()) {
            if (subscribed.contains(e.getKey())) {
                reflect(object, e.getKey(), e.getValue().values, e.getValue().time);
            }
        }
        return 0;
    }

    public int sendObjectUpdates(int object) { return send(object, logicalTime); }

    public int sendObjectUpdates(int object, double time) { return send(object, time); }

    /** Sends the marked attributes this federate owns; marks of the others are dropped. */
    private int send(int object, double time) {
        if (notJoined()) return -1;
        Federation.ObjectInstance o = object(object);
        if (o == null) return -1;
        Map<Integer, Slot> of = slots.get(object);
        if (of == null) return 0;
        for (Map.Entry<Integer, Slot> e : of.entrySet()) {
            Slot s = e.getValue();
            if (!s.marked) continue;
            s.marked = false;
            int a = e.getKey();
            if (o.owner(a) != this) continue;
            s.time = time;
            Object sent = Federation.copyOf(s.values);
            o.latest.put(a, new Federation.Sent(sent, time));
            if (logging()) record(updateLine(object, a, time, s.values));
            for (AmbassadorBase f : federation.federates) {
                if (f != this && f.subscribes(o.objectClass.handle, a)) {
                    f.reflect(object, a, sent, time);
                }
            }
        }
        return 0;
    }

    private boolean subscribes(int classHandle, int attribute) {
        Set<Integer> s = subscriptions.get(classHandle);
        return s != null && s.contains(attribute);
    }

    /** Values of an attribute arrive from outside the federates, at the logical time. */
    protected void receive(int object, int attribute, Object values) {
        reflect(object, attribute, values, logicalTime);
    }

    /** A value of an attribute arrives: the federate's copy takes it. */
    private void reflect(int object, int attribute, Object values, double time) {
        Slot s = newSlot(object, attribute);
        if (s.values != null && s.values.getClass() == values.getClass()
            && java.lang.reflect.Array.getLength(s.values)
                   == java.lang.reflect.Array.getLength(values)) {
            System.arraycopy(values, 0, s.values, 0, java.lang.reflect.Array.getLength(values));
        } else {
            s.values = Federation.copyOf(values);
        }
        s.updated = true;
        s.time = time;
    }

    public int[] getObjects(int classHandle) {
        if (federation == null) return null;
        return federation.objects.values().stream()
            .filter(o -> o.objectClass.handle == classHandle).mapToInt(o -> o.handle).toArray();
    }

    public String getObjectName(int object) {
        if (federation == null) return null;
        Federation.ObjectInstance o = federation.objects.get(object);
        return o == null ? null : o.name;
    }

    public int getObject(String objectName, int classHandle) {
        if (notJoined()) return -1;
        Federation.ObjectInstance o = federation.object(objectName);
        if (o == null || o.objectClass.handle != classHandle) {
            return fail("Unknown object", "No object '" + objectName + "' of class handle "
                        + classHandle);
        }
        return o.handle;
    }

    /** Code 1: unconditional divestiture; the attribute is then owned by nobody. */
    public int divestAttributeOwnership(int object, int attribute, int code) {
        if (notJoined()) return -1;
        Federation.ObjectInstance o = object(object);
        if (o == null) return -1;
        if (code != 1) {
            return fail("Unsupported divestiture", "Only code 1 (unconditional) is served");
        }
        if (o.owner(attribute) != this) {
            return fail("Attribute not owned", "The federate does not own the attribute");
        }
        o.owners.put(attribute, null);
        record("divest " + object + " " + attribute);
        return 0;
    }

    /** Takes an attribute that nobody owns (any code); 0 also when it is owned already. */
    public int acquireAttributeOwnership(int object, int attribute, int code) {
        if (notJoined()) return -1;
        Federation.ObjectInstance o = object(object);
        if (o == null) return -1;
        AmbassadorBase owner = o.owner(attribute);
        if (owner == this) return 0;
        if (owner != null) {
            return fail("Attribute owned by another federate", "Its owner must divest it first");
        }
        o.owners.put(attribute, this);
        record("acquire " + object + " " + attribute);
        return 0;
    }

    public int inquireAttributeOwned(int object, int attribute) {
        if (notJoined()) return -1;
        Federation.ObjectInstance o = object(object);
        if (o == null) return -1;
        return o.owner(attribute) == this ? 1 : 0;
    }

    /** Granted at once: the logical time becomes `time`. */
    public int requestTimeAdvance(double time) {
        if (notJoined()) return -1;
        if (time < logicalTime) {
            return fail("Time advance refused", "Requested time " + time
                        + " lies before the logical time " + logicalTime);
        }
        timeAdvanced(logicalTime, time);
        logicalTime = time;
        for (Map<Integer, Slot> of : slots.values()) {
            for (Slot s : of.values()) s.updated = false;
        }
        record("advance " + time);
        return 0;
    }

    /** Told of each granted time advance. */
    protected void timeAdvanced(double from, double to) {}

    public String getErrorMessage() { return errorMessage; }
    public String getDetailedErrorMessage() { return detailedErrorMessage; }

    // --- The log's update line -----------------------------------------------------------

    private static String updateLine(int object, int attribute, double time, Object values) {
        StringBuilder b = new StringBuilder("update ");
        b.append(object).append(' ').append(attribute).append(' ').append(time);
        if (values instanceof int[]) {
            for (int v : (int[]) values) b.append(' ').append(v);
        } else if (values instanceof float[]) {
            for (float v : (float[]) values) b.append(' ').append(v);
        } else if (values instanceof double[]) {
            for (double v : (double[]) values) b.append(' ').append(v);
        } else {
            b.append(" \"");
            for (char c : (char[]) values) {
                char low = (char) (c & 0xFF);  // the program's byte, as Latin-1
                if (low == '"' || low == '\\') {
                    b.append('\\').append(low);
                } else if (low < 0x20 || low == 0x7F) {
                    b.append(String.format("\\x%02x", (int) low));
                } else {
                    b.append(low);
                }
            }
            b.append('"');
        }
        return b.toString();
    }
}
