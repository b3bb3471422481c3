package tolberan.hla.log;

/** The header of a log file: its format version, times, step count and names. */
public class LogFileMeta {
    public long version;
    public long startTime;
    public long endTime;
    public long nstep;
    public long dt;
    public long startTimeLogical;
    public String federationName = "";
    public String sessionName = "";
    public String logHostName = "";
    public String logUserName = "";
    public String logFileName = "";
}
