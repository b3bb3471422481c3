// The printed report of the current field, laid out like the cards of the current input file:
// each heading an input comment card, each column eight characters wide.
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/format.h"
#include "base/units.h"
#include "fields/felkor.h"
#include "fields/felkor_internal.h"

namespace orva::FELKOR {
namespace {

// Blanks that a layout item "nX" stands for; any other item indents nothing.
std::string indent(std::string_view prefix) {
  // "5X" gives five blanks. A bare "X", a count that does not parse, or one over 80 gives none.
  const std::string_view item = trim(prefix);
  if (item.size() < 2 || (item.back() != 'X' && item.back() != 'x')) return {};
  std::int64_t n = 0;
  if (!parse_int(item.substr(0, item.size() - 1), n) || n < 0 || n > 80) return {};
  return std::string(static_cast<std::size_t>(n), ' ');
}

class Report {
 public:
  Report(std::int32_t unit, std::string_view prefix) : unit_(unit), lead_(indent(prefix)) {}

  void blank() const { write_line(unit_, ""); }
  void title(std::string_view text) const { out(fmt_a(pad(text, 50), 50)); }
  // One heading: A8 labels.
  void labels(std::initializer_list<std::string_view> items) const {
    // Labels are right-aligned in their eight columns. The first label of a heading is written out
    // to the full eight, so that its apostrophe comes directly after the indent.
    std::string line;
    for (const std::string_view item : items) line += fmt_a(item, 8);
    out(line);
  }
  // One data line: f8.2 values.
  template <class Values>
  void values(const Values& items) const {
    std::string line;
    for (const double v : items) line += fmt_f(v, 8, 2);
    out(line);
  }
  // A braced list cannot deduce Values, hence this overload. The empty <> forces the template: a
  // plain values(items) would pick this same overload again and recurse without end.
  void values(std::initializer_list<double> items) const { values<>(items); }
  void integers(std::initializer_list<std::int64_t> items) const {
    std::string line;
    for (const std::int64_t v : items) line += fmt_i(v, 8);
    out(line);
  }
  void out(const std::string& text) const { write_line(unit_, lead_ + text); }

 private:
  std::int32_t unit_;
  std::string lead_;
};

// Row i of an npoints x nper table, in degrees when `angles`.
std::vector<double> row(const std::vector<float>& table, std::int32_t n, std::int32_t nper,
                        std::int32_t i, bool angles, float pi) {
  const Matrix1<const float> m(table, n, nper);
  std::vector<double> values;
  for (std::int32_t j = 1; j <= nper; ++j) {
    // Angles are held in radians, so 1.5708 prints as 90.00. The conversion is done in double,
    // before the rounding to two decimals.
    values.push_back(angles ? static_cast<double>(m(i, j)) * 180.0 / static_cast<double>(pi)
                            : m(i, j));
  }
  return values;
}

void level_list(const Report& r, const State& s) {
  r.labels({"'      z"});
  const Matrix1<const float> points = detail::held(s.points, 3);
  for (std::int32_t i = 1; i <= s.npoints; ++i) r.values({points(i, 3)});
}

}  // namespace

void GET_FELKOR_INFO(std::int32_t iunit, std::int32_t level, std::string_view prefix,
                     std::int32_t& ierr) {
  State& s = detail::field();
  // Written to the field before the kind is checked, so even a refused report leaves it set; the
  // angle rows below use it.
  s.pi = kPiF;
  static constexpr std::string_view kTitles[] = {
      "STATIONARY UNIFORM CURRENT", "STATIONARY SHEAR CURRENT",
      "FLUCTUATING CURRENT SPECIFICATION", "EKMAN VEERING CURRENT",
      "STATIONARY SPATIALLY VARYING"};
  // This check has to come before the title lookup, because icurtype - 1 indexes kTitles, whose
  // entries must stay in the order of the kinds. A refused kind prints nothing.
  if (s.icurtype < kUniformCurrent || s.icurtype > kSpatialCurrent) {
    ierr = -1;
    return;
  }
  const Report r(iunit, prefix);
  r.blank();
  r.title(kTitles[s.icurtype - 1]);
  r.blank();
  // Level 3 or more stops at the title, as an Ekman current does at every level. Below that the
  // tables follow, and level 1 or less adds the first step of a file current.
  if (s.icurtype == kEkmanCurrent || level >= 3) return;
  const std::int32_t n = s.npoints;
  const Matrix1<const float> points = detail::held(s.points, 3), velo = detail::held(s.velo, 3);
  switch (s.icurtype) {
    case kUniformCurrent:
      r.labels({"'     Ux", "Uy"});
      r.values({velo(1, 1), velo(1, 2)});
      break;
    case kShearCurrent:
      r.labels({"'npoints"});
      r.integers({n});
      r.labels({"'      z", "Ux", "Uy", "Uz"});
      for (std::int32_t i = 1; i <= n; ++i) {
        r.values({points(i, 3), velo(i, 1), velo(i, 2), velo(i, 3)});
      }
      break;
    case kSpatialCurrent:
      r.labels({"'npoints"});
      r.integers({n});
      r.labels({"'      x", "y", "z", "Ux", "Uy", "Uz"});
      for (std::int32_t i = 1; i <= n; ++i) {
        r.values({points(i, 1), points(i, 2), points(i, 3), velo(i, 1), velo(i, 2), velo(i, 3)});
      }
      break;
    default:  // fluctuating
      if (s.igenmet == 1) {
        r.labels({"'   nper", "npoints"});
        r.integers({s.nper, n});
        level_list(r, s);
        r.labels({"'      T"});
        r.values(s.periods);
        for (std::int32_t i = 1; i <= n; ++i) {
          // Each level prints four headed rows with one value per period. U is the constant part
          // and u the amplitude, so the case of the label matters; only theta and phi are turned
          // into degrees.
          r.labels({"'      U"});
          r.values(row(s.uconst, n, s.nper, i, false, s.pi));
          r.labels({"'  theta"});
          r.values(row(s.theta, n, s.nper, i, true, s.pi));
          r.labels({"'      u"});
          r.values(row(s.uamp, n, s.nper, i, false, s.pi));
          r.labels({"'    phi"});
          r.values(row(s.phi, n, s.nper, i, true, s.pi));
        }
      } else if (s.igenmet == 2) {
        r.labels({"'ntsteps", "npoints"});
        r.integers({s.ntsteps, n});
        level_list(r, s);
        // This leaves the switch, not just the if, so level 2 ends after the depth list.
        if (level > 1) break;
        r.labels({"'      t", "ptno", "Ux", "Uy", "Uz"});
        // velts begins with the 3n values of the first step, so viewing it as n x 3 needs no
        // offset. The later steps follow them and are not printed.
        const Matrix1<const float> first(s.velts, n, 3);  // the first step
        for (std::int32_t i = 1; i <= n; ++i) {
          r.out(fmt_f(View1<const float>(s.ttab)(1), 8, 2) + fmt_i(i, 8) +
                fmt_f(first(i, 1), 8, 2) + fmt_f(first(i, 2), 8, 2) + fmt_f(first(i, 3), 8, 2));
        }
      } else if (s.igenmet != 3) {
        // Method 3 passes with the title alone and no error. For other values the title is already
        // printed when the code is set.
        ierr = kWrongMethod;
      }
      break;
  }
}

}  // namespace orva::FELKOR
