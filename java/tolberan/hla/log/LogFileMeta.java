package tolberan.hla.log;

/** The header of a log file: its format version, times, step count and names. */
public class LogFileMeta {
    /** Format version of the log (1). */
    public long version;
    /** Wall-clock times of the join and of the resign, in milliseconds since 1970 (0: not yet). */
    public long startTime;
    public long endTime;
    /** Time advances granted so far, and the last one's step in milliseconds of logical time. */
    public long nstep;
    public long dt;
    /** Logical time of the join, in milliseconds. */
    public long startTimeLogical;
    public String federationName = "";
    /** The federation's name, a dash and the start time. */
    public String sessionName = "";
    public String logHostName = "";
    public String logUserName = "";
    /** The log file's name; empty when the join asked for no log. */
    public String logFileName = "";
}
