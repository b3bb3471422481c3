package tolberan.hla;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * One federation held inside the virtual machine: its object model (classes, their attributes
 * and the value type of each attribute), the registered objects with the latest values sent of
 * each attribute and its owner, and the federates that joined it.
 *
 * An open object model makes classes and attributes as they are asked for (the log-file
 * federation); a closed one knows only what was declared (the in-process federation, whose
 * model the test federate declares). Handles count from 1: classes and objects across the
 * federation, attributes within their class.
 */
final class Federation {
    /** Value-type codes of attributes. */
    static final int INTEGER = 1;
    static final int FLOAT = 2;
    static final int DOUBLE = 3;
    static final int CHARACTER = 4;

    static final class ObjectClass {
        final int handle;
        final String name;
        final List<String> attributes = new ArrayList<>();  // attribute handle = index + 1
        final Map<Integer, Integer> types = new HashMap<>();  // attribute -> value-type code

        ObjectClass(int handle, String name) {
            this.handle = handle;
            this.name = name;
        }

        int attribute(String attributeName) {
            return attributes.indexOf(attributeName) + 1;  // 0: none
        }

        boolean hasAttribute(int attribute) {
            return attribute >= 1 && attribute <= attributes.size();
        }

        String attributeName(int attribute) {
            return attributes.get(attribute - 1);
        }
    }

    /** The values of one attribute as last sent, and the time they carry. */
    static final class Sent {
        final Object values;
        final double time;

        Sent(Object values, double time) {
            this.values = values;
            this.time = time;
        }
    }

    static final class ObjectInstance {
        final int handle;
        final String name;
        final ObjectClass objectClass;
        final AmbassadorBase registrant;
        /** Owners that differ from the registrant; null: divested and owned by nobody. */
        final Map<Integer, AmbassadorBase> owners = new HashMap<>();
        final Map<Integer, Sent> latest = new HashMap<>();

        ObjectInstance(int handle, String name, ObjectClass objectClass,
                       AmbassadorBase registrant) {
            this.handle = handle;
            this.name = name;
            this.objectClass = objectClass;
            this.registrant = registrant;
        }

        AmbassadorBase owner(int attribute) {
            return owners.containsKey(attribute) ? owners.get(attribute) : registrant;
        }
    }

    /** The in-process federations that have federates, by name. */
    private static final Map<String, Federation> running = new HashMap<>();

    final String name;
    final boolean openModel;
    final List<ObjectClass> classes = new ArrayList<>();
    final Map<Integer, ObjectInstance> objects = new LinkedHashMap<>();
    final List<AmbassadorBase> federates = new ArrayList<>();
    private final boolean inProcess;

    private Federation(String name, boolean openModel, boolean inProcess) {
        this.name = name;
        this.openModel = openModel;
        this.inProcess = inProcess;
    }

    /** A private federation with an open object model, for the log file. */
    static Federation logFederation(String name) {
        return new Federation(name, true, false);
    }

    /** The in-process federation of that name, created with an empty closed model if none runs. */
    static synchronized Federation enter(String name) {
        return running.computeIfAbsent(name, n -> new Federation(n, false, true));
    }

    synchronized void join(AmbassadorBase federate) {
        federates.add(federate);
    }

    /** The federate leaves; an in-process federation without federates ends. */
    void leave(AmbassadorBase federate) {
        synchronized (Federation.class) {
            federates.remove(federate);
            if (inProcess && federates.isEmpty()) running.remove(name, this);
        }
    }

    ObjectClass objectClass(int handle) {
        return handle >= 1 && handle <= classes.size() ? classes.get(handle - 1) : null;
    }

    ObjectClass objectClass(String className) {
        for (ObjectClass c : classes) {
            if (c.name.equals(className)) return c;
        }
        return null;
    }

    /** Adds a class to the model; the one of that name when it exists. */
    ObjectClass declareClass(String className) {
        ObjectClass c = objectClass(className);
        if (c == null) {
            c = new ObjectClass(classes.size() + 1, className);
            classes.add(c);
        }
        return c;
    }

    /** Adds an attribute to a class of the model; its handle. */
    static int declareAttribute(ObjectClass c, String attributeName) {
        int handle = c.attribute(attributeName);
        if (handle == 0) {
            c.attributes.add(attributeName);
            handle = c.attributes.size();
        }
        return handle;
    }

    ObjectInstance object(String objectName) {
        for (ObjectInstance o : objects.values()) {
            if (o.name.equals(objectName)) return o;
        }
        return null;
    }

    ObjectInstance register(String objectName, ObjectClass c, AmbassadorBase registrant) {
        ObjectInstance o = new ObjectInstance(objects.size() + 1, objectName, c, registrant);
        objects.put(o.handle, o);
        return o;
    }

    static Object newValues(int type, int size) {
        switch (type) {
            case INTEGER: return new int[size];
            case FLOAT: return new float[size];
            case DOUBLE: return new double[size];
            default: return new char[size];
        }
    }

    static Object copyOf(Object values) {
        if (values instanceof int[]) return ((int[]) values).clone();
        if (values instanceof float[]) return ((float[]) values).clone();
        if (values instanceof double[]) return ((double[]) values).clone();
        return ((char[]) values).clone();
    }
}
