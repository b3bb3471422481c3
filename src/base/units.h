// The unit table: logical unit numbers connected to files and to the console.
//
// Every file and console transfer of the suite goes through here. Units 5 (input) and 6 (output)
// are the console from the start. Any positive unit number may be connected; the record routines
// above this layer restrict themselves to 1..99.
//
// I/O status of every call: 0 success, kIoEnd at the end of a sequential file, a positive error
// number otherwise (an errno value for a failure of the operating system, or one of the kIoErr
// codes below for a failure of this layer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

enum class FileStatus { Old, New, Scratch, Unknown };
// Stream: an unformatted byte stream without record structure, read at 1-based byte positions
// (files made by other programs, such as the binary wind files); reading only.
enum class FileAccess { Sequential, Direct, Stream };
enum class FileForm { Formatted, Unformatted };
enum class FileAction { ReadWrite, Read };

struct OpenOptions {
  FileStatus status = FileStatus::Unknown;
  FileAccess access = FileAccess::Sequential;
  FileForm form = FileForm::Formatted;
  FileAction action = FileAction::ReadWrite;
  // Direct access only: bytes per record (unformatted) or characters per record (formatted).
  std::int32_t record_length = 0;
  // Formatted files: blanks in numeric input fields count as zeros.
  bool blank_zero = false;
};

inline constexpr int kIoEnd = -1;
inline constexpr int kIoErrNotConnected = 5001;    // transfer on a unit that is not connected
inline constexpr int kIoErrOtherFile = 5002;       // unit already connected to another file
inline constexpr int kIoErrWrongAccess = 5003;     // e.g. a record transfer on a sequential file
inline constexpr int kIoErrNoRecord = 5004;        // direct-access read of a record not written
inline constexpr int kIoErrRecordLength = 5005;    // transfer longer than the record length
inline constexpr int kIoErrBadRecord = 5006;       // record number below 1
inline constexpr int kIoErrReadOnly = 5007;        // write to a file opened for reading only
inline constexpr int kIoErrBadUnit = 5008;         // unit number not positive
inline constexpr int kIoErrNoName = 5009;          // named open without a name
inline constexpr int kIoErrFileInUse = 5010;       // file already connected to another unit
inline constexpr int kIoErrBadName = 5011;         // file name holding a control character

inline constexpr std::int32_t kConsoleInput = 5;
inline constexpr std::int32_t kConsoleOutput = 6;

struct UnitInquiry {
  bool connected = false;
  std::string name;  // full path as opened; empty for the console and for scratch files
  FileAccess access = FileAccess::Sequential;
  FileForm form = FileForm::Formatted;
  FileAction action = FileAction::ReadWrite;
  std::int32_t record_length = 0;
  bool blank_zero = false;
};

class UnitTable {
 public:
  // The program's one table.
  static UnitTable& instance();

  // Connects `unit` to the file `name` (ignored for a scratch file). Opening a unit on the file
  // it is already connected to re-opens it in place (position kept, settings replaced); opening
  // it on another file fails with kIoErrOtherFile and a message on standard error, and the
  // first file stays connected. A file connected to another unit is refused likewise
  // (kIoErrFileInUse). A file opened with FileAction::Read is opened read-only. A name holding
  // a control character (NUL included) is refused (kIoErrBadName): the file made would not be
  // the file named, and the name would reach the screen in messages.
  int open(std::int32_t unit, std::string_view name, const OpenOptions& options);
  // Disconnects `unit`; `delete_file` removes the file (scratch files are always removed).
  // Closing the console units restores them to the console. Closing an unconnected unit is 0.
  int close(std::int32_t unit, bool delete_file = false);

  bool connected(std::int32_t unit) const;
  UnitInquiry inquire(std::int32_t unit) const;
  // The unit connected to the file `name` (compared as absolute paths), 0 when none.
  std::int32_t unit_of(std::string_view name) const;

  // Formatted sequential transfer. Writing to a unit that is not connected connects it to
  // "fort.<unit>" in the current directory first, as the old file layer did. A sequential write
  // makes the record written the last of the file: whatever followed the position is dropped.
  int write_line(std::int32_t unit, std::string_view line);
  // Writes `text` without a line end and flushes (a prompt that leaves the cursor on the line).
  int write_text(std::int32_t unit, std::string_view text);
  // Reads one line without its line end (a trailing carriage return is dropped too).
  int read_line(std::int32_t unit, std::string& line);
  // Steps back one record (line); at the start of the file nothing happens. After a read that
  // met the end of the file it steps back over that end only, so that a write then appends.
  int backspace(std::int32_t unit);
  int rewind(std::int32_t unit);
  int flush(std::int32_t unit);
  void flush_all();
  // What a formatted file connected to `unit` holds from byte `from` (0-based) on, at most
  // `most` bytes, after a flush; `size` gets the file's length (a `from` at or past it gives no
  // text, and so does a negative one: the length alone). Lets a program say on the screen what
  // it wrote on its print file.
  int written_text(std::int32_t unit, std::int64_t from, std::size_t most, std::string& text,
                   std::int64_t& size);
  // Whether `line` (trailing blanks ignored) is one of the last 64 lines written to the console.
  bool console_showed(std::string_view line) const;
  // Closes every file (keeping them, removing scratch files); the console stays as it is.
  // Returns 0, or the status of the first close that failed.
  int close_files();

  // A write, flush or close of a file that the system refused (a full disk, a quota, an I/O
  // error): the file as opened and the status. Every such failure is kept, the first of each
  // file, whether or not its caller looked at the status, so that a run can still tell at its
  // end that a file it wrote is not whole.
  struct WriteFailure {
    std::string name;  // "a scratch file" for one
    int status = 0;
  };
  // Whether any write, flush or close of a file has failed since the start (or the last reset).
  bool write_failed() const;
  // Every failure kept, in the order they happened.
  std::vector<WriteFailure> write_failures() const;
  // The failures not handed out before; each is handed out once.
  std::vector<WriteFailure> unreported_write_failures();

  // Direct-access transfer of `nbytes` (at most the record length) at record `record` (from 1),
  // which lies at byte record_length * (record - 1). A short write leaves the rest of the record
  // as it was (zeros in a new record). Reading a record beyond the end of the file gives
  // kIoErrNoRecord.
  int write_record(std::int32_t unit, std::int32_t record, const void* data, std::size_t nbytes);
  int read_record(std::int32_t unit, std::int32_t record, void* data, std::size_t nbytes);
  // A run of consecutive records from `record` on, in one system call where the system takes it
  // whole: the pieces, in order, make the run's bytes. A file of another record length than
  // `record_bytes` gives kIoErrRecordLength and is not touched. Writing, the run's last record is
  // completed with zeros when it is new, as write_record does; reading, a run that passes the end
  // of the file gives kIoErrNoRecord.
  struct ConstPiece {
    const void* data;
    std::size_t nbytes;
  };
  struct Piece {
    void* data;
    std::size_t nbytes;
  };
  int write_run(std::int32_t unit, std::int32_t record, std::int32_t record_bytes,
                std::span<const ConstPiece> pieces);
  int read_run(std::int32_t unit, std::int32_t record, std::int32_t record_bytes,
               std::span<const Piece> pieces);

  // Unformatted sequential transfer as a plain byte stream (no record markers).
  int write_bytes(std::int32_t unit, const void* data, std::size_t nbytes);
  int read_bytes(std::int32_t unit, void* data, std::size_t nbytes);

  // Stream transfer: `nbytes` read at the 1-based byte position `pos`, or at the current
  // position (the byte after the last one read; 1 after the open). A read that would pass the
  // end of the file gives kIoEnd and leaves the position as it was.
  int read_stream(std::int32_t unit, std::int64_t pos, void* data, std::size_t nbytes);
  int read_stream(std::int32_t unit, void* data, std::size_t nbytes);
  // The current position of a stream file (1-based) and its length in bytes.
  int stream_position(std::int32_t unit, std::int64_t& pos) const;
  int stream_size(std::int32_t unit, std::int64_t& nbytes) const;

  // Console streams of units 5 and 6; nullptr restores std::cin / std::cout. For tests and for
  // programs whose answers come from a pipe. `in_is_terminal` says whether a stream given for
  // unit 5 stands for a terminal; for std::cin the standard input itself tells.
  void set_console(std::istream* in, std::ostream* out, bool in_is_terminal = true);
  // Whether reading `unit` reads from a terminal: at a terminal an end of file is a key the user
  // pressed and more lines may follow; a pipe or file that ends has nothing more to give.
  bool reads_terminal(std::int32_t unit) const;
  // Closes every file (keeping them, removing scratch files) and restores the console.
  void reset();

  UnitTable(const UnitTable&) = delete;
  UnitTable& operator=(const UnitTable&) = delete;
  ~UnitTable();

 private:
  UnitTable();
  struct Impl;
  Impl* impl_;
};

// Closes `unit` when it goes out of scope, however the transfer ends (a stop thrown included).
class UnitCloser {
 public:
  explicit UnitCloser(std::int32_t unit) : unit_(unit) {}
  ~UnitCloser();
  UnitCloser(const UnitCloser&) = delete;
  UnitCloser& operator=(const UnitCloser&) = delete;

 private:
  std::int32_t unit_;
};

// Shorthands on the program's table.
inline UnitTable& units() { return UnitTable::instance(); }
int write_line(std::int32_t unit, std::string_view line);

// Text of a status of this layer, for messages ("file not found", ...).
std::string io_error_text(int iostat);

// The line that says a file was not written whole: " *** ERROR ***  WRITING OF FILE <name>
// FAILED : <reason>".
std::string write_failure_line(const UnitTable::WriteFailure& failure);

// Writes the line of every failure not reported before on `unit` (the screen); the number of
// lines written.
int report_write_failures(std::int32_t unit);

}  // namespace orva
