#include "geometry/exception_list.h"

#include <algorithm>
#include <string>

#include "base/module_state.h"

namespace orva {

FixedText SOURCELOCATION_MOD::TOSTRING(const SOURCELOCATION& location) {
  const bool file_set = !fixed_equal(location.file.view(), kUnknownFile);
  const bool line_set = location.line != -1;
  std::string inner;
  if (file_set && line_set) {
    inner = std::string(location.file.trimmed()) + ":" + std::to_string(location.line);
  } else if (file_set) {
    inner = std::string(location.file.trimmed());
  } else if (line_set) {
    inner = std::string(kUnknownFile) + ":" + std::to_string(location.line);
  } else {
    inner = "<unknown location>";
  }
  return FixedText(kLocationTextLength, "[" + std::string(rtrim(inner)) + "]");
}

EXCEPTION EXCEPTION::null_record() {
  EXCEPTION record;
  record.message_ = "NULL EXCEPTION";
  return record;
}

EXCEPTION EXCEPTION_(std::string_view message, const SOURCELOCATION& location) {
  EXCEPTION record;
  record.message_ = rtrim(message);
  record.location_ = location;
  record.null_ = false;
  return record;
}

void SingleProcessCommunicator::gather_flags(const std::vector<bool>& local,
                                             std::vector<bool>& gathered) {
  gathered = local;
}

void SingleProcessCommunicator::gather_ints(const std::vector<std::int32_t>& local,
                                            std::vector<std::int32_t>& gathered) {
  gathered = local;
}

void SingleProcessCommunicator::gather_texts(const std::vector<FixedText>& local,
                                             std::vector<FixedText>& gathered) {
  gathered = local;
}

bool EXCEPTIONLIST::CATCH_ANY(bool preserve) {
  if (records_.empty()) return false;
  DELETEITHEXCEPTION(GETNUMEXCEPTIONS(), preserve);
  return true;
}

EXCEPTION EXCEPTIONLIST::CATCHNEXT(bool preserve) {
  if (records_.empty()) return EXCEPTION::null_record();
  EXCEPTION first = records_.front();
  DELETEITHEXCEPTION(1, preserve);
  return first;
}

void EXCEPTIONLIST::GATHER(ExceptionCommunicator& communicator) {
  const std::int32_t total = communicator.sum(GETNUMEXCEPTIONS());
  if (total <= 0) return;
  const auto places = static_cast<std::size_t>(total);
  std::vector<bool> flags(places, true);
  std::vector<std::int32_t> lines(places, -1);
  std::vector<FixedText> files(places, FixedText(kLocationFileLength, kUnknownFile));
  std::vector<FixedText> messages(places, FixedText(kExceptionMessageLength));

  std::vector<bool> local_flags;
  std::vector<std::int32_t> local_lines;
  std::vector<FixedText> local_files;
  std::vector<FixedText> local_messages;
  for (const EXCEPTION& record : records_) {
    communicator.message_hook(record.message_.view());
    local_flags.push_back(record.null_);
    local_files.push_back(record.location_.file);
    local_lines.push_back(record.location_.line);
    local_messages.push_back(record.message_);
  }
  communicator.gather_flags(local_flags, flags);
  communicator.gather_texts(local_files, files);
  communicator.gather_ints(local_lines, lines);
  communicator.gather_texts(local_messages, messages);

  records_.clear();
  if (!communicator.is_root()) return;
  // Only what the communicator delivered becomes a record; a short gather cannot read past it.
  const std::size_t count =
      std::min({places, flags.size(), files.size(), lines.size(), messages.size()});
  for (std::size_t i = 0; i < count; ++i) {
    EXCEPTION record;
    record.null_ = flags[i];
    record.location_.file = files[i].view();
    record.location_.line = lines[i];
    record.message_ = messages[i].view();
    records_.push_back(record);
  }
}

bool EXCEPTIONLIST::CATCH_MESSAGE(std::string_view message, bool preserve) {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (fixed_equal(records_[i].message_.view(), message)) {
      DELETEITHEXCEPTION(static_cast<std::int32_t>(i) + 1, preserve);
      return true;
    }
  }
  return false;
}

std::vector<EXCEPTION> EXCEPTIONLIST::GETEXCEPTIONS() {
  std::vector<EXCEPTION> all;
  all.swap(records_);
  return all;
}

void EXCEPTIONLIST::DELETEITHEXCEPTION(std::int32_t i, bool preserve) {
  if (preserve || i < 1 || i > GETNUMEXCEPTIONS()) return;
  records_.erase(records_.begin() + (i - 1));
}

void EXCEPTIONLIST::THROWMESSAGE(std::string_view message, const SOURCELOCATION& location) {
  THROWEXCEPTION(EXCEPTION_(message, location));
}

EXCEPTIONLIST PRIVATEEXCEPTION_MOD::NEWEXCEPTIONLIST() { return EXCEPTIONLIST(); }

void PRIVATEEXCEPTION_MOD::DELETE(EXCEPTIONLIST& list) { list = EXCEPTIONLIST(); }

// --- the global list

namespace EXCEPTION_MOD {

EXCEPTIONLIST& ExceptionModule::list() {
  if (!list_) list_.emplace();
  return *list_;
}

ExceptionModule& exception_module() {
  return module_instance<ExceptionModule>([] { exception_module().reset(); });
}

void INITIALIZEGLOBALEXCEPTIONLIST() {
  exception_module().list() = PRIVATEEXCEPTION_MOD::NEWEXCEPTIONLIST();
}

std::int32_t GETNUMEXCEPTIONS_LOCAL() { return exception_module().list().GETNUMEXCEPTIONS(); }

std::int32_t take_new_exceptions(std::int32_t before) {
  std::int32_t taken = 0;
  while (GETNUMEXCEPTIONS_LOCAL() > before && CATCH_ANY()) ++taken;
  return taken;
}

bool ANYEXCEPTIONS_LOCAL() { return GETNUMEXCEPTIONS_LOCAL() > 0; }

bool NOEXCEPTIONS() { return GETNUMEXCEPTIONS_LOCAL() == 0; }

void THROW_MESSAGE(std::string_view message, const SOURCELOCATION& location) {
  exception_module().list().THROWMESSAGE(message, location);
}

EXCEPTION CATCHNEXT(bool preserve) { return exception_module().list().CATCHNEXT(preserve); }

bool CATCH_ANY(bool preserve) { return exception_module().list().CATCH_ANY(preserve); }

bool CATCH_MESSAGE(std::string_view message, bool preserve) {
  return exception_module().list().CATCH_MESSAGE(message, preserve);
}

std::vector<EXCEPTION> GETEXCEPTIONS() { return exception_module().list().GETEXCEPTIONS(); }

void GATHEREXCEPTIONS(ExceptionCommunicator& communicator) {
  exception_module().list().GATHER(communicator);
}

void CLEARALL() { exception_module().list().CLEARALL(); }

bool ANYERRORS() {
  const ExceptionModule& module = exception_module();
  if (!module.made()) return false;
  for (const EXCEPTION& record : exception_module().list().records()) {
    if (record.message_field().view().substr(0, 14) == "RUNTIME-ERROR:") return true;
  }
  return false;
}

}  // namespace EXCEPTION_MOD

}  // namespace orva
