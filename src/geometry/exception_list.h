// The class library's error records: an operation that meets an error adds an EXCEPTION (a
// message and the source location that raised it) to a list instead of printing or stopping;
// whoever cares tests, takes out or gathers the records later. One global list per program
// lives in module state and is made, empty, the first time a module-level operation needs it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"
#include "base/views.h"

namespace orva {

inline constexpr std::size_t kLocationFileLength = 255;
inline constexpr std::size_t kLocationTextLength = 300;
inline constexpr std::size_t kExceptionMessageLength = 1200;
inline constexpr std::string_view kUnknownFile = "<unknown file>";

// Where a record was raised; by default file "<unknown file>" and line -1 (neither set).
struct SOURCELOCATION {
  SOURCELOCATION() = default;
  SOURCELOCATION(std::string_view file_name, std::int32_t line_number)
      : file(kLocationFileLength, file_name), line(line_number) {}
  // The place in our own source, for records raised by the library itself.
  explicit SOURCELOCATION(const Where& at)
      : SOURCELOCATION(at.file_name(), static_cast<std::int32_t>(at.line())) {}
  FixedText file{kLocationFileLength, kUnknownFile};
  std::int32_t line = -1;
};

namespace SOURCELOCATION_MOD {
// The location in brackets, blank padded to 300 characters: "[hull.dat:12]", "[hull.dat]",
// "[<unknown file>:7]" or "[<unknown location>]".
FixedText TOSTRING(const SOURCELOCATION& location);
}  // namespace SOURCELOCATION_MOD

class EXCEPTION {
 public:
  // A record made without the constructor: blank message, default location, null.
  EXCEPTION() = default;

  // The message without its trailing blanks (leading blanks stay).
  std::string_view GETMESSAGE() const { return message_.trimmed(); }
  std::int32_t GETLINENUMBER() const { return location_.line; }
  // The file of the location, 255 characters.
  const FixedText& GETFILENAME() const { return location_.file; }
  bool ISNULL() const { return null_; }
  const SOURCELOCATION& location() const { return location_; }
  // The whole 1200-character message field.
  const FixedText& message_field() const { return message_; }

  // The null record: "NULL EXCEPTION" at the default location.
  static EXCEPTION null_record();

 private:
  friend EXCEPTION EXCEPTION_(std::string_view message, const SOURCELOCATION& location);
  friend class EXCEPTIONLIST;
  FixedText message_{kExceptionMessageLength};
  SOURCELOCATION location_;
  bool null_ = true;
};

// A record: the message without trailing blanks, padded or cut to 1200 characters; not null.
EXCEPTION EXCEPTION_(std::string_view message = {},
                     const SOURCELOCATION& location = SOURCELOCATION());

// What GATHER needs of a parallel run: a sum over all processes, a test whether this process
// is the root, gathers of each record field onto the root, and a hook that sees each of this
// process's messages before the gather.
class ExceptionCommunicator {
 public:
  virtual ~ExceptionCommunicator() = default;
  virtual std::int32_t sum(std::int32_t local) = 0;
  virtual bool is_root() = 0;
  virtual void message_hook(std::string_view message) = 0;
  // Each gather places this process's values, and those of the others in the communicator's
  // order, into `gathered` (which holds `total` places) on the root.
  virtual void gather_flags(const std::vector<bool>& local, std::vector<bool>& gathered) = 0;
  virtual void gather_ints(const std::vector<std::int32_t>& local,
                           std::vector<std::int32_t>& gathered) = 0;
  virtual void gather_texts(const std::vector<FixedText>& local,
                            std::vector<FixedText>& gathered) = 0;
};

// The communicator of a run of one process: the sum is the local value, gathering is copying,
// the process is the root.
class SingleProcessCommunicator final : public ExceptionCommunicator {
 public:
  std::int32_t sum(std::int32_t local) override { return local; }
  bool is_root() override { return true; }
  void message_hook(std::string_view) override {}
  void gather_flags(const std::vector<bool>& local, std::vector<bool>& gathered) override;
  void gather_ints(const std::vector<std::int32_t>& local,
                   std::vector<std::int32_t>& gathered) override;
  void gather_texts(const std::vector<FixedText>& local, std::vector<FixedText>& gathered) override;
};

// The records in the order added, oldest first. Every `preserve` argument keeps the record that
// an operation would otherwise remove.
class EXCEPTIONLIST {
 public:
  std::int32_t GETNUMEXCEPTIONS() const { return static_cast<std::int32_t>(records_.size()); }
  // False when empty; otherwise true, and the newest record is removed.
  bool CATCH_ANY(bool preserve = false);
  // A copy of the oldest record, which is removed; the null record when the list is empty.
  EXCEPTION CATCHNEXT(bool preserve = false);
  // Collects the records of all processes on the root process.
  void GATHER(ExceptionCommunicator& communicator);
  // The first record (oldest first) whose message equals `message` (trailing blanks never
  // matter, leading ones do) is removed; false when none matches.
  bool CATCH_MESSAGE(std::string_view message, bool preserve = false);
  // All records, oldest first; the list is empty afterwards.
  std::vector<EXCEPTION> GETEXCEPTIONS();
  bool NOEXCEPTIONS() const { return !ANYEXCEPTIONS(); }
  bool ANYEXCEPTIONS() const { return GETNUMEXCEPTIONS() > 0; }
  void CLEARALL() { records_.clear(); }
  // Removes record i (from 1); an index outside the list changes nothing.
  void DELETEITHEXCEPTION(std::int32_t i, bool preserve = false);
  void THROWMESSAGE(std::string_view message = {},
                    const SOURCELOCATION& location = SOURCELOCATION());
  void THROWEXCEPTION(const EXCEPTION& record) { records_.push_back(record); }

  const std::vector<EXCEPTION>& records() const { return records_; }

 private:
  std::vector<EXCEPTION> records_;
};

namespace PRIVATEEXCEPTION_MOD {
EXCEPTIONLIST NEWEXCEPTIONLIST();
// Frees the list's records; the list is then an empty list.
void DELETE(EXCEPTIONLIST& list);
}  // namespace PRIVATEEXCEPTION_MOD

// The global list. Every operation but ANYERRORS makes the list first when it has not been
// made.
namespace EXCEPTION_MOD {
void INITIALIZEGLOBALEXCEPTIONLIST();
std::int32_t GETNUMEXCEPTIONS_LOCAL();
bool ANYEXCEPTIONS_LOCAL();
bool NOEXCEPTIONS();
void THROW_MESSAGE(std::string_view message = {},
                   const SOURCELOCATION& location = SOURCELOCATION());
EXCEPTION CATCHNEXT(bool preserve = false);
bool CATCH_ANY(bool preserve = false);
bool CATCH_MESSAGE(std::string_view message, bool preserve = false);
std::vector<EXCEPTION> GETEXCEPTIONS();
void GATHEREXCEPTIONS(ExceptionCommunicator& communicator);
// The global list holds no records afterwards (made if it was not).
void CLEARALL();
// True when some record's message begins "RUNTIME-ERROR:"; false when the list was never made.
bool ANYERRORS();
// How a caller of the class library counts the errors of a call: it notes
// GETNUMEXCEPTIONS_LOCAL() before the call, and afterwards this takes out the records added
// since (newest first) and returns how many there were, so that the list does not grow however
// often the call is made.
std::int32_t take_new_exceptions(std::int32_t before);

// Module state of the global list; its reset returns to the state at start (no list).
class ExceptionModule {
 public:
  EXCEPTIONLIST& list();
  bool made() const { return list_.has_value(); }
  void reset() { list_.reset(); }

 private:
  std::optional<EXCEPTIONLIST> list_;
};
ExceptionModule& exception_module();

}  // namespace EXCEPTION_MOD

}  // namespace orva
