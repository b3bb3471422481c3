#include "runsetup/run_parameter_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/text_files.h"
#include "base/units.h"
#include "runadmin/runtime_parameters.h"

namespace orva {
namespace {

constexpr std::int32_t kMaxLines = 100000;
constexpr std::size_t kLineLength = 512;
constexpr std::size_t kKeyLength = 64;
constexpr std::size_t kValueLength = 512;
constexpr std::size_t kTextLength = 256;

// Keys whose one integer goes to the entry of every body.
constexpr std::array<std::string_view, 4> kToAllBodies = {
    "linear_current_force", "quadratic_current_force", "wind_vel_dim", "wind_force"};

// Reads `value` for `key` into the run-time parameters; -3 when it cannot be read as the key's
// kind or is refused.
std::int32_t store_value(const RuntimeKey& key, std::string_view value) {
  std::int32_t ierr = 0;
  ListDirected items(value);
  const auto one_int = [&](std::int32_t& v) {
    std::int64_t x = 0;
    if (!items.next_int(x) || !items.ok() || x < INT32_MIN || x > INT32_MAX) return false;
    v = static_cast<std::int32_t>(x);
    return true;
  };
  if (std::holds_alternative<RuntimeTextField>(key.field)) {
    set_runtime_text(key.name, value.substr(0, std::min(value.size(), kTextLength)), ierr);
  } else if (std::holds_alternative<RuntimeRealField>(key.field) ||
             std::holds_alternative<RuntimeDirmaxField>(key.field)) {
    double v = 0.0;
    if (!items.next_real(v) || !items.ok()) return -3;
    set_runtime_real(key.name, static_cast<float>(v), ierr);
  } else if (const auto* body = std::get_if<RuntimeBodyField>(&key.field)) {
    const std::size_t entries = (RUNTIMEPARAMETERS().**body).value.size();
    std::vector<std::int32_t> values;
    if (std::find(kToAllBodies.begin(), kToAllBodies.end(), key.name) != kToAllBodies.end()) {
      std::int32_t v = 0;
      if (!one_int(v)) return -3;
      values.assign(entries, v);
      // With no bodies the value is still checked.
      if (entries == 0 && !runtime_value_accepted(key, v)) return -3;
    } else {
      while (values.size() < entries) {
        std::int32_t v = 0;
        if (!one_int(v)) {
          if (!items.ok()) return -3;
          break;
        }
        values.push_back(v);
      }
      if (values.empty() && entries > 0) return -3;
    }
    if (values.empty()) {
      (RUNTIMEPARAMETERS().**body).given = true;
      return 0;
    }
    set_runtime_integers(key.name, values, ierr);
  } else {
    std::int32_t v = 0;
    if (!one_int(v)) return -3;
    set_runtime_integers(key.name, std::span(&v, 1), ierr);
  }
  return ierr < 0 ? -3 : 0;
}

std::string fold_key(std::string_view key) {
  std::string folded(key);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

}  // namespace

void READRUNPAR2(std::string_view FILNAM, std::int32_t IUNIT, std::int32_t LPU, std::int32_t& ierr) {
  // The caller's unit is its terminal input: the file goes on a unit of its own so that
  // opening and closing it never touches the terminal.
  (void)IUNIT;
  const std::string file(rtrim(FILNAM));
  const auto report = [&](std::int32_t status, std::int32_t label, const std::string& message,
                          const std::string& reason = "") {
    write_line(LPU, "");
    write_line(LPU, "");
    write_line(LPU, "     " + message);
    // The print file is not where a user looks first when the run stops at once.
    if (LPU != kConsoleOutput) write_line(kConsoleOutput, " *** " + message + reason);
    ierr = status;
    ERRMES("READRUNPAR2", label, LPU, ierr);
  };
  const std::int32_t unit = free_unit();
  OpenOptions options;
  options.status = FileStatus::Old;
  options.action = FileAction::Read;
  if (file.empty() || units().open(unit, file, options) != 0) {
    std::error_code ec;
    report(-1, 100, "Error OPENing file " + file,
           file.empty()                         ? " (no run-parameter file named)"
           : !std::filesystem::exists(file, ec) ? " (no such file)"
                                                : " (cannot be read)");
    return;
  }
  UnitCloser closer(unit);
  const std::string where = "While reading file '" + file + "' line";
  bool looked_up = false;
  std::string line;
  for (std::int32_t n = 1; n <= kMaxLines; ++n) {
    if (units().read_line(unit, line) == kIoEnd) break;
    if (line.size() > kLineLength) line.resize(kLineLength);
    if (rtrim(line).empty() || line.front() == ';') continue;
    const std::string at = where + fmt_i(n, 4) + " : ";
    const std::size_t eq = line.find('=');
    std::string key = line.substr(0, eq == std::string::npos ? 0 : std::min(eq, kKeyLength));
    std::string_view value;
    if (eq != std::string::npos) {
      value = std::string_view(line).substr(eq + 1);
      const std::size_t semi = value.find(';');
      if (semi != std::string_view::npos) value = value.substr(0, semi);
      value = rtrim(value.substr(0, std::min(value.size(), kValueLength)));
    }
    if (eq == std::string::npos || eq == 0 || rtrim(key).empty() ||
        value.find_first_not_of(' ') == std::string_view::npos) {
      report(-2, looked_up ? 300 : 200, at + "Illegal property format.");
      return;
    }
    const std::string folded(rtrim(fold_key(key)));
    looked_up = true;
    const RuntimeKey* found = find_runtime_key(folded);
    if (found == nullptr) {
      report(-5, 300, at + "Unknown property '" + folded + "'");
      return;
    }
    if (store_value(*found, value) != 0) {
      report(-3, 300, at + "Error reading property '" + folded + "'");
      return;
    }
  }
  RuntimeParameters& p = RUNTIMEPARAMETERS();
  if (p.infinite_simulation.value == 1) {
    // An endless run writes no visualisation file.
    p.write_vis_file = {0, true};
  }
  ierr = 0;
}

}  // namespace orva
