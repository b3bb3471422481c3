/*
 * Reads a run-parameter file of "key = value" lines into the global run-time parameters. Each line
 * is split, its key folded to lower case and looked up, and its value checked and stored before
 * the next line is read. The first bad line ends the reading with a negative ierr and a message,
 * while values from earlier lines stay stored. The range wording in the messages comes from
 * run_parameter_range, which the document test also compares with the documentation.
 */
#include "runsetup/run_parameter_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <sstream>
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

// Reading ends after this many lines without an error, and what was read until then counts.
constexpr std::int32_t kMaxLines = 100000;
constexpr std::size_t kLineLength = 512;
constexpr std::size_t kKeyLength = 64;
constexpr std::size_t kValueLength = 512;
constexpr std::size_t kTextLength = 256;

// Keys whose one integer goes to the entry of every body.
constexpr std::array<std::string_view, 4> kToAllBodies = {
    "linear_current_force", "quadratic_current_force", "wind_vel_dim", "wind_force"};

// A number as a user writes it: whole numbers without a fraction, others in seven digits.
std::string number_text(double v) {
  // The size limit keeps the conversion to a 64-bit integer in range. So 2.0 is written "2" and
  // 0.25 takes the stream below.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1.0e15) {
    return std::to_string(static_cast<std::int64_t>(v));
  }
  std::ostringstream out;
  out << std::setprecision(7) << v;
  return out.str();
}

// Reads `value` for `key` into the run-time parameters; -3 when it cannot be read as the key's
// kind or is refused, with `why` saying what the key takes.
std::int32_t store_value(const RuntimeKey& key, std::string_view value, std::string& why) {
  // The kind of field held by the key decides how the text is read. The value is tested before the
  // setter is called, so a refused one leaves the parameter alone.
  std::int32_t ierr = 0;
  ListDirected items(value);
  const std::string shown = std::string(key.name) + " = " + std::string(trim(value));
  const auto refuse_kind = [&](std::string_view kind) {
    why = shown + " is refused: the value must be " + std::string(kind);
    return -3;
  };
  const auto refuse_range = [&](double v) {
    // A list names the value refused in it.
    const bool list = std::holds_alternative<RuntimeBodyField>(key.field) &&
                      std::string_view(shown).substr(shown.find('=') + 2) != number_text(v);
    why = shown + " is refused: " + (list ? number_text(v) + " is not taken, " : "") +
          "the value must be " + run_parameter_range(key);
    return -3;
  };
  const auto one_int = [&](std::int32_t& v) {
    std::int64_t x = 0;
    // Read in 64 bits and then compared with the 32-bit limits, so 3000000000 is refused instead
    // of wrapping round.
    if (!items.next_int(x) || !items.ok() || x < INT32_MIN || x > INT32_MAX) return false;
    v = static_cast<std::int32_t>(x);
    return true;
  };
  if (std::holds_alternative<RuntimeTextField>(key.field)) {
    set_runtime_text(key.name, value.substr(0, std::min(value.size(), kTextLength)), ierr);
  } else if (std::holds_alternative<RuntimeRealField>(key.field) ||
             std::holds_alternative<RuntimeDirmaxField>(key.field)) {
    double v = 0.0;
    if (!items.next_real(v) || !items.ok()) return refuse_kind("a number");
    // Tested as a float because that is what gets stored, while the message shows the number as it
    // was read.
    if (!runtime_value_accepted(key, static_cast<float>(v))) return refuse_range(v);
    set_runtime_real(key.name, static_cast<float>(v), ierr);
  } else if (const auto* body = std::get_if<RuntimeBodyField>(&key.field)) {
    const std::size_t entries = (RUNTIMEPARAMETERS().**body).value.size();
    std::vector<std::int32_t> values;
    if (std::find(kToAllBodies.begin(), kToAllBodies.end(), key.name) != kToAllBodies.end()) {
      std::int32_t v = 0;
      if (!one_int(v)) return refuse_kind("a whole number");
      if (!runtime_value_accepted(key, v)) return refuse_range(v);
      values.assign(entries, v);
    } else {
      // Takes at most one value for each body entry. A shorter list is accepted and only the
      // values present are handed on.
      while (values.size() < entries) {
        std::int32_t v = 0;
        if (!one_int(v)) {
          // one_int also fails at the end of the list; only a reader that is no longer ok means a
          // bad value.
          if (!items.ok()) return refuse_kind("whole numbers, one for each body");
          break;
        }
        if (!runtime_value_accepted(key, v)) return refuse_range(v);
        values.push_back(v);
      }
      if (values.empty() && entries > 0) return refuse_kind("whole numbers, one for each body");
    }
    // Reached only when there are no body entries, since an empty list was refused above
    // otherwise. The key is then just marked as given.
    if (values.empty()) {
      (RUNTIMEPARAMETERS().**body).given = true;
      return 0;
    }
    set_runtime_integers(key.name, values, ierr);
  } else {
    std::int32_t v = 0;
    if (!one_int(v)) return refuse_kind("a whole number");
    if (!runtime_value_accepted(key, v)) return refuse_range(v);
    set_runtime_integers(key.name, std::span(&v, 1), ierr);
  }
  if (ierr < 0 && why.empty()) why = shown + " is refused";
  return ierr < 0 ? -3 : 0;
}

// Folds the letters A to Z only, whatever the locale: "Time_Step" becomes "time_step".
std::string fold_key(std::string_view key) {
  std::string folded(key);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

}  // namespace

// A list of allowed values goes before the bounds, and an infinite bound means no limit on that
// side. Bounds 0 and 10 give "from 0 to 10", and a lower bound of 1 alone gives "1 or more". A
// change of wording here must also be made in the documentation table.
std::string run_parameter_range(const RuntimeKey& key) {
  if (!key.allowed.empty()) {
    std::string list;
    for (const std::int32_t v : key.allowed) list += (list.empty() ? "" : ", ") + std::to_string(v);
    return "one of " + list;
  }
  const bool low = std::isfinite(key.lower), high = std::isfinite(key.upper);
  // The smallest positive float stands for "above 0" (a step or a length of 0 is no answer).
  const bool above_zero = low && key.lower > 0.0 && key.lower < 1.0e-30;
  const std::string from = above_zero ? "above 0" : number_text(key.lower);
  if (low && high) {
    return above_zero ? "above 0 and at most " + number_text(key.upper)
                      : "from " + from + " to " + number_text(key.upper);
  }
  if (low) return above_zero ? "above 0" : from + " or more";
  if (high) return number_text(key.upper) + " or less";
  return "any number";
}

void READRUNPAR2(std::string_view FILNAM, std::int32_t IUNIT, std::int32_t LPU, std::int32_t& ierr) {
  // The caller's unit is its terminal input: the file goes on a unit of its own so that
  // opening and closing it never touches the terminal.
  (void)IUNIT;
  const std::string file(rtrim(FILNAM));
  const auto report = [&](std::int32_t status, std::int32_t label, const std::string& message,
                          const std::string& reason = "", const std::string& detail = "") {
    write_line(LPU, "");
    write_line(LPU, "");
    write_line(LPU, "     " + message);
    if (!detail.empty()) write_line(LPU, "     " + detail);
    // The print file is not where a user looks first when the run stops at once.
    if (LPU != kConsoleOutput) {
      write_line(kConsoleOutput, " *** " + message + reason);
      if (!detail.empty()) write_line(kConsoleOutput, "     " + detail);
    }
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
  // Created only once the file is open, and closes the unit on every way out from here.
  UnitCloser closer(unit);
  const std::string where = "While reading file '" + file + "' line";
  // Chooses the label for a malformed line: 200 before the first key has been looked up, 300
  // afterwards.
  bool looked_up = false;
  std::string line;
  for (std::int32_t n = 1; n <= kMaxLines; ++n) {
    if (units().read_line(unit, line) == kIoEnd) break;
    if (line.size() > kLineLength) line.resize(kLineLength);
    // The empty test must come first, as front() needs a character. A semicolon marks a comment
    // line only in the first column.
    if (rtrim(line).empty() || line.front() == ';') continue;
    const std::string at = where + fmt_i(n, 4) + " : ";
    const std::size_t eq = line.find('=');
    std::string key = line.substr(0, eq == std::string::npos ? 0 : std::min(eq, kKeyLength));
    std::string_view value;
    if (eq != std::string::npos) {
      // The value ends at the first semicolon, so a remark may follow it: "a = 5 ; note" leaves "
      // 5".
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
    std::string why;
    if (store_value(*found, value, why) != 0) {
      // The line says which key; the next one what it takes, also on the screen.
      report(-3, 300, at + "Error reading property '" + folded + "'", "", why);
      return;
    }
  }
  RuntimeParameters& p = RUNTIMEPARAMETERS();
  // Done after the whole file is read, so it wins over a write_vis_file line wherever that stands.
  if (p.infinite_simulation.value == 1) {
    // An endless run writes no visualisation file.
    p.write_vis_file = {0, true};
  }
  ierr = 0;
}

}  // namespace orva
