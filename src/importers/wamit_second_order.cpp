#include "importers/wamit_second_order.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/constants.h"
#include "base/format.h"
#include "base/list_read.h"
#include "base/units.h"
#include "dialogue/menus.h"
#include "dialogue/text_helpers.h"
#include "numerics/qtf_packed_index.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

namespace bs = body_store;
using QTF_PACKED_INDEX::IPRQTF;
using QTF_PACKED_INDEX::IQTFSN;

constexpr std::int32_t kUnit = 13;
constexpr std::int32_t kDofs = 6;
constexpr double kSamePeriod = 1e-6;
constexpr double kSameHeading = 1e-8;
constexpr double kOtherRun = 1e-4;
constexpr std::int32_t kMaxMenus = 100;

// One record of a numeric file and the line it stands on.
struct Record {
  std::vector<double> item;
  std::int32_t line = 0;
  double at(std::int32_t k) const { return View1<const double>(item)(k); }
};

bool same(double a, double b, double rel) {
  return std::fabs(a - b) <= rel * std::max(std::fabs(a), std::fabs(b));
}

std::string squeezed(const std::string& base) {
  std::string text = base;
  std::int32_t nchar = static_cast<std::int32_t>(text.size()), len = 0;
  KRYMP(text, nchar, len);
  return text.substr(0, static_cast<std::size_t>(std::max(len, 0)));
}

void say(std::int32_t iterm, std::string_view text) { write_line(iterm, Line().x(5).a(text).str()); }

// The records of a numeric file of `n` items a record; an unreadable first line is a heading.
// nullopt after a reported failure (open: status -1; a bad record: status 2).
std::optional<std::vector<Record>> read_records(const std::string& name, std::int32_t n,
                                                std::int32_t iterm, bool& heading,
                                                std::int32_t& status) {
  OpenOptions options;
  options.status = FileStatus::Old;
  options.action = FileAction::Read;
  if (units().open(kUnit, name, options) != 0) {
    say(iterm, "Failure in opening file : " + name);
    status = -1;
    return std::nullopt;
  }
  UnitCloser closer(kUnit);
  std::vector<Record> records;
  heading = false;
  std::string line;
  for (std::int32_t count = 1;; ++count) {
    if (units().read_line(kUnit, line) != 0) break;
    ListDirected field(line);
    Record r;
    r.line = count;
    double v = 0.0;
    while (static_cast<std::int32_t>(r.item.size()) < n && field.next_real(v)) r.item.push_back(v);
    const bool blank = line.find_first_not_of(" \t") == std::string::npos;
    if (blank) continue;
    if (static_cast<std::int32_t>(r.item.size()) < n || !field.ok()) {
      if (count == 1) {
        heading = true;
        continue;
      }
      say(iterm, Line().a("Error reading line").i(count, 5).a(" from file : ").a(name).str());
      status = 2;
      return std::nullopt;
    }
    records.push_back(std::move(r));
  }
  return records;
}

void end_message(std::int32_t iterm, std::int32_t count, const std::string& name,
                 std::int32_t label, std::string_view why) {
  write_line(iterm, Line().x(5).a(" ** ERROR **").str());
  write_line(iterm, Line().x(5).x(2).i(count, 5).a(" lines found at file : ").a(name).str());
  say(iterm, why);
  write_line(iterm, "");
  write_line(iterm, "");
  write_line(iterm, Line().x(5).a(" Label LAB = ").i(label, 5).str());
}

// Index (1-based) of `v` in `list` within the relative tolerance, 0 when absent.
std::int32_t index_of(const std::vector<double>& list, double v, double rel) {
  for (std::size_t k = 0; k < list.size(); ++k)
    if (same(list[k], v, rel) || (list[k] == 0.0 && std::fabs(v) < kSameHeading))
      return static_cast<std::int32_t>(k) + 1;
  return 0;
}

enum class Scanned { kOk, kAgain, kRefused };

// A mode read as a real: the number it gives, 0 when it gives none (not finite, below 1 or
// beyond the integers).
std::int32_t mode_number(double v) {
  return v >= 1.0 && v < 2147483648.0 ? static_cast<std::int32_t>(v) : 0;
}

// Pass 1's structure scan. kAgain after a reported failure (the menu is shown again), kRefused
// for counts beyond the reader's room (the import of second-order forces ends).
Scanned scan(WamitSecondOrder& so, const std::vector<Record>& r, std::int32_t iterm) {
  const std::string& name = so.file_name;
  const auto fail = [&](std::int32_t label, std::string_view why) {
    end_message(iterm, static_cast<std::int32_t>(r.size()), name, label, why);
    return Scanned::kAgain;
  };
  const auto refuse = [&](std::string_view why) {
    say(iterm, std::string(why) + " in file : " + name);
    return Scanned::kRefused;
  };
  if (r.empty()) return fail(10, "No records");
  // Modes of the first group, up to the first repeat of the first mode.
  std::size_t m = 1;
  while (m < r.size() && r[m].at(5) != r[0].at(5)) ++m;
  if (m > static_cast<std::size_t>(WamitSecondOrder::kMaxModes))
    return refuse("More than 16 modes");
  so.M = static_cast<std::int32_t>(m);
  for (std::size_t k = 0; k < m; ++k) {
    so.modes.at(k) = mode_number(r[k].at(5));
    if (so.modes.at(k) == 0) return refuse("Mode not a positive whole number");
  }
  // Blocks in the order of the mode numbers, whatever order a layout writes them in.
  std::sort(so.modes.begin(), so.modes.begin() + static_cast<std::ptrdiff_t>(m));
  // A file of one group: its only group stands for the second.
  const Record& second = m < r.size() ? r[m] : r[0];
  so.single = so.sum != 0 ? -1 : (second.at(4) == r[0].at(4) ? -1 : 0);
  const bool unidirectional = std::fabs(second.at(4) - second.at(3)) < kSameHeading;
  // Headings of the first period pair, in file order.
  so.headings.clear();
  for (std::size_t g = 0; g < r.size(); g += m) {
    if (!same(r[g].at(1), r[0].at(1), kSamePeriod) || !same(r[g].at(2), r[0].at(2), kSamePeriod))
      break;
    if (index_of(so.headings, r[g].at(3), kSameHeading) == 0) so.headings.push_back(r[g].at(3));
  }
  so.NDIR1 = static_cast<std::int32_t>(so.headings.size());
  so.NDIR2 = unidirectional ? 1 : so.NDIR1;
  if (so.NDIR1 > WamitSecondOrder::kMaxHeadings) return refuse("More than 20 headings");
  // The periods, by value.
  std::vector<double> periods;
  for (const Record& x : r)
    for (const std::int32_t k : {1, 2})
      if (index_of(periods, x.at(k), kSamePeriod) == 0) periods.push_back(x.at(k));
  so.NFREQ1 = static_cast<std::int32_t>(periods.size());
  if (so.NFREQ1 > WamitSecondOrder::kMaxPeriods) return refuse("More than 70 periods");
  // Frequencies rise with the slot: the longest period first.
  std::sort(periods.begin(), periods.end(), std::greater<>());
  so.periods = periods;
  so.has_diagonal = false;
  for (const Record& x : r) so.has_diagonal = so.has_diagonal || same(x.at(1), x.at(2), kSamePeriod);
  // Which item runs within the first row gives the order of the file's periods.
  const std::size_t block = m * static_cast<std::size_t>(so.NDIR1 * so.NDIR2);
  if (r.size() > block) {
    const bool first_constant = same(r[block].at(1), r[0].at(1), kSamePeriod);
    const std::int32_t runs = first_constant ? 2 : 1;
    so.rising = r[block].at(runs) > r[0].at(runs) ? 1 : 0;
  }
  so.NFREQ2 = so.NFREQ1;
  // Every pair the layout holds must stand in the file.
  const std::int64_t F = so.NFREQ1;
  const std::int64_t pairs = so.has_diagonal ? F * (F + 1) / 2 : F * (F - 1) / 2;
  const std::int64_t expected = pairs * static_cast<std::int64_t>(block);
  if (static_cast<std::int64_t>(r.size()) != expected)
    return fail(100, Line().a("Records expected:").i(expected, 8).a(", found:")
                         .i(static_cast<std::int64_t>(r.size()), 8).str());
  return Scanned::kOk;
}

// Pass 2's storage, every record by the value of its periods and headings.
bool store(WamitSecondOrder& so, const std::vector<Record>& r, float L, float g, float rho,
           const View1<float>& qtf, std::int32_t iterm) {
  const std::int32_t F = so.NFREQ1, F2 = so.NFREQ2, D = so.NDIR1, D2 = so.NDIR2;
  const std::int64_t Q = static_cast<std::int64_t>(D) * F * (D2 + 1) * (F2 + 1) / 2;
  const std::int32_t sign_code = so.sum != 0 ? 2 : 1;
  const auto fail = [&](const Record& x, std::string_view why) {
    say(iterm, Line().a("Error reading line").i(x.line, 5).a(" from file : ").a(so.file_name)
                   .str());
    say(iterm, why);
    return false;
  };
  for (const Record& x : r) {
    const std::int32_t t1 = index_of(so.periods, x.at(1), kSamePeriod);
    const std::int32_t t2 = index_of(so.periods, x.at(2), kSamePeriod);
    const std::int32_t h1 = index_of(so.headings, x.at(3), kSameHeading);
    const std::int32_t h2 = D2 > 1 ? index_of(so.headings, x.at(4), kSameHeading) : 1;
    if (t1 == 0 || t2 == 0 || h1 == 0 || h2 == 0) return fail(x, "Period or heading not known");
    const std::int32_t mode = mode_number(x.at(5));
    std::int32_t m = 0;
    for (std::int32_t k = 1; k <= so.M; ++k)
      if (View1<const std::int32_t>(so.modes)(k) == mode) m = k;
    if (m == 0) return fail(x, "Mode not of the first group");
    // Pairs with the second heading below the first are the same values again.
    if (D2 > 1 && h2 < h1) continue;
    const std::int32_t dof = (mode - 1) % kDofs + 1;
    const float factor = rho * g * (dof <= 3 ? L : L * L);
    const float sigma = static_cast<float>(IQTFSN(sign_code, h1, h2, t1, t2, D2, F2));
    const std::int64_t P = IPRQTF(h1, h2, t1, t2, D2, F, F2);
    const std::int64_t w = F + D + (m - 1) * Q + 2 * P - 1;
    if (w < 1 || w + 1 > qtf.size()) return fail(x, "Value beyond the room of its array");
    qtf(static_cast<std::int32_t>(w)) = static_cast<float>(x.at(8)) * factor;
    qtf(static_cast<std::int32_t>(w) + 1) = static_cast<float>(x.at(9)) * factor * sigma;
  }
  for (std::int32_t t = 1; t <= F; ++t)
    qtf(t) = kTwoPiF / static_cast<float>(View1<const double>(so.periods)(t));
  for (std::int32_t h = 1; h <= D; ++h)
    qtf(F + h) = static_cast<float>(View1<const double>(so.headings)(h)) / kDegreesPerRadianF;
  return true;
}

}  // namespace

void REWASOF(std::int32_t pass, WamitSecondOrder& so, const std::string& base, float L,
             float gravity, float density, const View1<std::int32_t>& status,
             const View1<std::int32_t>& index, const View1<float>& qtf, const WamitDialog& d,
             std::int32_t& ierr) {
  ierr = 0;
  const std::int32_t iterm = d.ITERM;
  if (pass == 1) {
    so.NFREQ2 = 0;
    static constexpr std::array<std::string_view, 4> kWords = {
        "Sum force indirect", "Diff force indirect", "Sum force direct", "Diff force direct"};
    static constexpr std::array<std::string_view, 4> kExt = {".11s", ".11d", ".12s", ".12d"};
    std::array<std::int32_t, 2> idword{};
    for (std::int32_t attempt = 1; attempt <= kMaxMenus; ++attempt) {
      so.sum = so.difference = 0;
      std::vector<std::string> alts;
      for (std::size_t k = 0; k < kWords.size(); ++k) {
        std::string a(kWords.at(k));
        a.resize(20, ' ');
        alts.push_back(a + "\"id" + std::string(kExt.at(k)) + "\"");
      }
      std::string title = "READ SECOND ORDER FORCES (QTF)";
      std::int32_t choice = 3, status_menu = 0;
      MENU(d.IFILE, d.IRESU, idword, title, 4, alts, 1, choice, status_menu);
      // A stop ends the second-order import, as elsewhere.
      if (status_menu < 0 || choice < 1 || choice > 4) return;
      so.choice = choice;
      so.file_name = squeezed(base) + std::string(View1<const std::string_view>(kExt)(choice));
      if (choice == 1 || choice == 3) {
        so.sum = -1;
      } else {
        so.difference = -1;
      }
      std::int32_t read_status = 0;
      const std::optional<std::vector<Record>> r =
          read_records(so.file_name, 9, iterm, so.heading_line, read_status);
      const Scanned found = r ? scan(so, *r, iterm) : Scanned::kAgain;
      if (found == Scanned::kOk) return;
      so.sum = so.difference = 0;
      if (found == Scanned::kRefused) return;
      if (read_status == -1) return;  // no such file: the import of second-order forces ends
    }
    so.sum = so.difference = 0;
    return;
  }
  // Pass 2.
  std::int32_t read_status = 0;
  bool heading = false;
  const std::optional<std::vector<Record>> r =
      read_records(so.file_name, 9, iterm, heading, read_status);
  if (!r || !store(so, *r, L, gravity, density, qtf, iterm)) {
    so.sum = so.difference = 0;
    return;
  }
  const auto stat = bs::body_status(status);
  const auto idx = bs::body_index(index);
  for (std::int32_t c = 1; c <= kDofs; ++c) stat.at(bs::BodyStat::kQtf, c) = 0;
  for (std::int32_t c = 1; c <= kDofs; ++c) idx.at(bs::BodyIdx::kQtfDofs, c - 1) = 0;
  const std::int64_t Q = static_cast<std::int64_t>(so.NDIR1) * so.NFREQ1 * (so.NDIR2 + 1) *
                         (so.NFREQ2 + 1) / 2;
  for (std::int32_t m = 1; m <= so.M; ++m) {
    const std::int32_t mode = View1<const std::int32_t>(so.modes)(m);
    if (mode < 1 || mode > kDofs) continue;
    stat.at(bs::BodyStat::kQtf, mode) = 1;
    idx.at(bs::BodyIdx::kQtfDofs, mode - 1) =
        static_cast<std::int32_t>(so.NFREQ1 + so.NDIR1 + 1 + (m - 1) * Q);
  }
  stat(bs::BodyStat::kQtf) = so.M;
  if (so.choice == 1 || so.choice == 3) {
    so.sum = -1;
    so.difference = 0;
  } else {
    so.difference = -1;
    so.sum = 0;
  }
}

void RESOFDI(const std::string& base, WamitSecondOrder& so, float L, float gravity,
             float density, const View1<float>& qtf, std::int32_t ITERM, std::int32_t& ierr) {
  ierr = 0;
  const std::string name = squeezed(base) + ".9";
  bool heading = false;
  const std::optional<std::vector<Record>> r = read_records(name, 8, ITERM, heading, ierr);
  if (!r) return;
  const std::vector<Record>& x = *r;
  const std::int32_t F = so.NFREQ1, F2 = so.NFREQ2, D = so.NDIR1, D2 = so.NDIR2;
  const std::int64_t Q = static_cast<std::int64_t>(D) * F * (D2 + 1) * (F2 + 1) / 2;
  std::size_t m9 = 1;
  while (m9 < x.size() && x[m9].at(4) != x.front().at(4)) ++m9;
  const std::size_t needed = static_cast<std::size_t>(F) * static_cast<std::size_t>(D) *
                             static_cast<std::size_t>(D2) * m9;
  if (x.empty() || x.size() < needed) {
    write_line(ITERM, Line().x(5).a(" ** ERROR **").str());
    write_line(ITERM, Line().x(5).x(2).i(static_cast<std::int64_t>(x.size()), 5)
                          .a(" lines found at file : ").a(name).str());
    ierr = 1;
    return;
  }
  // Positions of the modes 1..6 among the second-order file's modes.
  std::array<std::int32_t, kDofs> positions{};
  const View1<std::int32_t> position(positions);
  for (std::int32_t m = 1; m <= std::min(so.M, kDofs); ++m) {
    const std::int32_t mode = View1<const std::int32_t>(so.modes)(m);
    if (mode >= 1 && mode <= kDofs) position(mode) = m;
  }
  for (std::size_t k = 0; k < needed; ++k) {
    const Record& rec = x[k];
    const std::int32_t t = index_of(so.periods, rec.at(1), kOtherRun);
    const std::int32_t h1 = index_of(so.headings, rec.at(2), kOtherRun);
    const std::int32_t h2 = D2 > 1 ? index_of(so.headings, rec.at(3), kOtherRun) : 1;
    if (t == 0 || h1 == 0 || h2 == 0) {
      say(ITERM, Line().a("Line").i(rec.line, 5).a(" of file : ").a(name)
                     .a(" is not of the run of the second-order file").str());
      ierr = 3;
      return;
    }
    const std::int32_t mode = mode_number(rec.at(4));
    if (mode < 1 || mode > kDofs) continue;
    const std::int32_t p = position(mode);
    if (p == 0) continue;
    const float factor = density * gravity * (mode <= 3 ? L : L * L);
    const float sigma = static_cast<float>(IQTFSN(1, h1, h2, t, t, D2, F2));
    const std::int64_t P = IPRQTF(h1, h2, t, t, D2, F, F2);
    const std::int64_t w = F + D + (p - 1) * Q + 2 * P - 1;
    if (w < 1 || w + 1 > qtf.size()) {
      ierr = 2;
      return;
    }
    qtf(static_cast<std::int32_t>(w)) = static_cast<float>(rec.at(7)) * factor;
    qtf(static_cast<std::int32_t>(w) + 1) = static_cast<float>(rec.at(8)) * factor * sigma;
  }
  so.M = static_cast<std::int32_t>(m9);
}

}  // namespace orva
