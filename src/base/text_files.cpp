#include "base/text_files.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "base/process.h"
#include "base/units.h"

namespace orva {

int write_file_replacing(std::int32_t unit, std::string_view name,
                         const std::function<int()>& write) {
  const std::string target(name);
  const std::string temporary = target + ".tmp";
  OpenOptions options;
  options.status = FileStatus::Unknown;
  if (const int status = units().open(unit, temporary, options); status != 0) return status;
  int status = write();
  if (status == 0) status = units().flush(unit);
  if (status != 0) {
    units().close(unit, true);
    return status;
  }
  if (const int closed = units().close(unit); closed != 0) {
    std::remove(temporary.c_str());
    return closed;
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    std::remove(temporary.c_str());
    return error;
  }
  return 0;
}

void open_to_read_or_stop(std::int32_t unit, std::string_view name, std::string_view what) {
  OpenOptions options;
  options.status = FileStatus::Old;
  options.action = FileAction::Read;
  if (const int status = units().open(unit, name, options); status != 0) {
    throw ProgramStop(1, "Error opening the " + std::string(what) + " " + std::string(name) + ": " +
                             io_error_text(status));
  }
}

std::int32_t free_unit() {
  std::int32_t unit = 100;
  while (units().connected(unit)) ++unit;
  return unit;
}

}  // namespace orva
