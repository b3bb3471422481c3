/*
 * Plots a body's transfer functions and drift coefficients against angular frequency, frequency or
 * period. PLTRAN asks for the form, the axis, the directions and the degree of freedom or
 * coefficient; DATRAN turns these choices into curves and texts, which PLOADM receives. The
 * table's kind steers both: kinds 1, 2 and 4 are complex and take two curves a group, kinds 3 and
 * 9 take one. A group is a direction, or a pair of directions for kind 4. Work arrays are sized
 * once and refilled for each plot until the user ends the loop.
 */
#include "inputprog/transfer_plots.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_helpers.h"
#include "dialogue/value_questions.h"
#include "inputprog/presentation.h"
#include "numerics/qtf_packed_index.h"
#include "records/array_helpers.h"
#include "runadmin/unit_texts.h"
#include "plotting/plot_editor.h"
#include "plotting/plot_work_arrays.h"
#include "store/dms.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using Pair = std::array<I32, 2>;


// Used both as the menu and as the axis text, so the order must match the x_axis values 1 to 3.
const std::array<std::string, 3> kAxes = {"Angular frequency (rad/s)", "Frequency (Hz)",
                                          "Period (s)"};

// Rows are kinds 1 to 4 and columns degrees of freedom 1 to 6. Kind 9 has no row: its title is
// built from the two indices.
constexpr std::array<std::array<std::string_view, 6>, 4> kTitles = {{
    {"1. order wave excitation, X-force", "1. order wave excitation, Y-force",
     "1. order wave excitation, Z-force", "1. order wave excitation, X-mom",
     "1. order wave excitation, Y-mom", "1. order wave excitation, Z-mom"},
    {"Motion transfer function (RAO), X-dir", "Motion transfer function (RAO), Y-dir",
     "Motion transfer function (RAO), Z-dir", "Motion transfer function (RAO), X-rot",
     "Motion transfer function (RAO), Y-rot", "Motion transfer function (RAO), Z-rot"},
    {"Wave drift, X-force", "Wave drift, Y-force", "Wave drift, Z-force", "Wave drift, X-mom",
     "Wave drift, Y-mom", "Wave drift, Z-mom"},
    {"Diagonal QTF X-force", "Diagonal QTF Y-force", "Diagonal QTF Z-force", "Diagonal QTF X-mom",
     "Diagonal QTF Y-mom", "Diagonal QTF Z-mom"},
}};

// Kinds that store a real and an imaginary word for each value.
bool complex_values(I32 kind) { return kind == 1 || kind == 2 || kind == 4; }

std::string text(std::string_view s) { return pad(s, kPlotTextLength); }

// Leading blanks dropped and every run of blanks made one.
std::string squeezed(std::string s) {
  // Padded before KRYMP and again after it, so the result has the plot text length whatever KRYMP
  // leaves.
  s = text(s);
  I32 nchar = static_cast<I32>(s.size()), len = 0;
  KRYMP(s, nchar, len);
  return text(s);
}

// A direction in degrees, six characters with one decimal.
std::string angle(float radians) { return fmt_f(radians * 180.0f / kPiF, 6, 1); }

}  // namespace

// Five directions give ten curves for kind 1 but five for kind 3. DATRAN refuses any other number,
// so callers size their arrays with this.
std::int32_t transfer_curves(std::int32_t KIND, std::int32_t M) {
  return complex_values(KIND) ? 2 * M : M;
}

void DATRAN(const TransferTable& T, std::span<const std::array<std::int32_t, 2>> PAIRS,
            const TransferChoice& C, std::int32_t NCURV, std::span<std::int32_t> ICURVE,
            std::span<float> X, std::span<float> Y, std::string& TITLE,
            std::span<std::string> XTEXT, std::span<std::string> YTEXT, std::int32_t& ierr) {
  const I32 kind = T.kind;
  const I32 nf = T.nfreq;
  const I32 m_groups = kind == 4 ? static_cast<I32>(PAIRS.size()) : T.ndir;
  // Compared in 64 bits, since a product such as nf * NCURV could overflow 32; a negative need is
  // refused.
  const auto fits = [](std::size_t size, std::int64_t need) {
    return need >= 0 && static_cast<std::int64_t>(size) >= need;
  };
  const std::int64_t points = static_cast<std::int64_t>(nf) * NCURV;
  // Tested before anything is written, so a refusal here leaves the curves and texts untouched.
  if (nf < 1 || m_groups < 1 || NCURV != transfer_curves(kind, m_groups) ||
      NCURV > kMostTransferCurves || !fits(ICURVE.size(), 3 * std::int64_t{NCURV}) ||
      !fits(X.size(), points) || !fits(Y.size(), points) || !fits(XTEXT.size(), NCURV) ||
      !fits(YTEXT.size(), NCURV) || !fits(T.data.size(), std::int64_t{nf} + T.ndir) ||
      (kind != 9 && (C.dof < 1 || C.dof > 6)) || C.x_axis < 1 || C.x_axis > 3) {
    ierr = -1;
    return;
  }
  const View1<const float> data(T.data);
  const Matrix1<float> x(X.data(), nf, NCURV);
  const Matrix1<float> y(Y.data(), nf, NCURV);
  const View1<I32> icurve(ICURVE);
  const View1<std::string> xtext(XTEXT), ytext(YTEXT);
  // A value's word, checked against the array: its counts and starts came from a file.
  bool outside = false;
  // A position outside the array yields 0 and sets the flag; the loops run on, and the call fails
  // at its end with the outputs already filled.
  const auto value = [&](std::int64_t position) {
    if (position < 1 || position > data.size()) {
      outside = true;
      return 0.0f;
    }
    return data(static_cast<I32>(position));
  };

  if (kind == 9) {
    TITLE = text(Line().a("Wave drift damping coefficient B").i(C.index1, 1).i(C.index2, 1).str());
  } else {
    TITLE = text(View1{View1{kTitles}(kind)}(C.dof));
  }
  const std::string unit = UNITTX(kind == 1 && C.dof >= 4 ? "(FL/L)" : "(F/L)");
  const bool rotation = kind == 2 && C.dof >= 4;
  const bool scaled = rotation && C.non_dimensional;

  for (I32 m = 1; m <= m_groups; ++m) {
    const I32 j = kind == 4 ? View1{PAIRS}(m)[0] : m;
    const I32 k = kind == 4 ? View1{PAIRS}(m)[1] : m;
    const std::string aj = angle(value(std::int64_t{nf} + j));
    const std::string ak = angle(value(std::int64_t{nf} + k));
    // The group's curves: amplitude (or real part) first, then phase (or imaginary part).
    I32 c1 = m, c2 = 0;
    if (complex_values(kind)) {
      // With three groups, amplitudes are curves 1 to 3 and phases 4 to 6, so group 2 has 2 and 5.
      // Real and imaginary parts alternate, so there it has 3 and 4.
      c1 = C.amplitude_phase ? m : 2 * m - 1;
      c2 = C.amplitude_phase ? m_groups + m : 2 * m;
    }
    for (const I32 c : {c1, c2}) {
      // c2 stays 0 for the real kinds, which have no second curve.
      if (c == 0) continue;
      xtext(c) = text(View1{kAxes}(C.x_axis));
      icurve(3 * c - 2) = nf;
      icurve(3 * c - 1) = 0;
      icurve(3 * c) = 0;
    }
    if (!complex_values(kind)) {
      ytext(c1) = text("Drift coefficients, " + aj + " deg");
    } else if (C.amplitude_phase) {
      if (kind == 1) {
        ytext(c1) = squeezed("Ampl. ratio  " + unit + " " + aj + " deg");
      } else if (kind == 2) {
        const std::string_view u =
            !rotation ? "(m/m)" : (C.non_dimensional ? "(rad/rad)" : "(rad/m)");
        ytext(c1) = text("Ampl. ratio " + std::string(u) + ", " + aj + " deg");
      } else {
        ytext(c1) = squeezed("Ampl. ratio  " + unit + " " + aj + " deg " + ak + " deg");
      }
      ytext(c2) = text(kind == 4 ? "Phase angle, " + aj + " deg" + ak + " deg"
                                 : "Phase angle, " + aj + " deg");
    } else {
      const std::string a = kind == 4 ? aj + " deg " + ak + " deg" : aj + " deg";
      ytext(c1) = text("Real value, " + a);
      ytext(c2) = text("Imaginary value, " + a);
    }

    // Starts afresh for each group, so one direction's phase does not shift the next.
    float previous_phase = 0.0f;
    for (I32 i = 1; i <= nf; ++i) {
      const float w = value(i);
      // Periods fall as frequencies rise, so points are stored backwards to keep x rising: 0.5, 1
      // and 2 rad/s become 12.57, 6.28 and 3.14 s at points 3, 2 and 1.
      const I32 p = C.x_axis == 3 ? nf - i + 1 : i;
      const float xv = C.x_axis == 1 ? w : (C.x_axis == 2 ? w / kTwoPiF : kTwoPiF / w);
      for (const I32 c : {c1, c2}) {
        if (c != 0) x(p, c) = xv;
      }
      const std::int64_t s = C.start;
      if (!complex_values(kind)) {
        // Directions run fastest: with ndir = 3, frequency 2 and direction 2 are at s + 4.
        y(p, c1) = value(s + std::int64_t{i - 1} * T.ndir + (j - 1));
        continue;
      }
      float re = 0.0f, im = 0.0f;
      if (kind == 4) {
        // Equal frequency indices pick the diagonal; where nfreq2 is 1, the second index has no
        // other value than 1.
        const I32 i2 = T.nfreq2 == 1 ? 1 : i;
        const std::int64_t e = QTF_PACKED_INDEX::IPRQTF(j, k, i, i2, T.ndirx, nf, T.nfreq2);
        // Packed elements take two words each, so element 3 is at s + 4 and s + 5.
        re = value(s + 2 * (e - 1));
        // The factor applies to the imaginary part alone; -1 turns the stored value into its
        // complex conjugate.
        im = value(s + 2 * (e - 1) + 1) *
             static_cast<float>(QTF_PACKED_INDEX::IQTFSN(T.mode, j, k, i, i2, T.ndirx, T.nfreq2));
      } else {
        // Same order as for the real kinds, with two words a value: ndir = 3, frequency 2 and
        // direction 2 give s + 8 and s + 9.
        const std::int64_t e = s + 2 * (std::int64_t{i - 1} * T.ndir + (j - 1));
        re = value(e);
        im = value(e + 1);
      }
      if (scaled) {
        // This is the deep-water wave number, so rotation per metre becomes rotation per wave
        // slope. At w = 1 and gravity 9.81 it is 0.102, and 0.05 rad/m becomes 0.49. Dividing both
        // parts leaves the phase unchanged.
        const float f = w * w / C.gravity;
        re /= f;
        im /= f;
      }
      if (!C.amplitude_phase) {
        y(p, c1) = re;
        y(p, c2) = im;
        continue;
      }
      y(p, c1) = std::sqrt(re * re + im * im);
      float phase = ARCTAN(im, re) * 180.0f / kPiF;
      // Removes the jump of a full turn between neighbouring frequencies: after 170 degrees, -170
      // lies below 170 - 180 = -10 and becomes 190. The comparison is with the corrected phase
      // before it, and at most one turn is applied.
      if (i > 1) {
        if (phase > previous_phase + 180.0f) {
          phase -= 360.0f;
        } else if (phase < previous_phase - 180.0f) {
          phase += 360.0f;
        }
      }
      y(p, c2) = phase;
      previous_phase = phase;
    }
  }
  if (outside) ierr = -1;
}

void PLTRAN(std::span<std::int32_t> IWA, const TransferTable& T,
            std::span<const std::int32_t> ISTART, std::span<const std::int32_t> IFLAG,
            PlotDevices& PLOT, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM,
            std::int32_t IUNIT, std::int32_t& ierr) {
  // fail captures this by reference, so ERRMES gets the value current at the failure.
  I32 label = 12;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("PLTRAN", label, IUNIT, ierr);
  };
  const I32 kind = T.kind;
  // Kind 9 has a 3 x 3 matrix of coefficients, the other kinds one entry for each degree of
  // freedom.
  const I32 nvalues = kind == 9 ? 9 : 6;
  if (ISTART.size() < static_cast<std::size_t>(nvalues) ||
      IFLAG.size() < static_cast<std::size_t>(nvalues)) {
    return fail();
  }
  const View1<const I32> starts(ISTART), flags(IFLAG);
  I32 rc = 0, p = 0;
  // Confirms that the environment array can be found before the view below is taken; the pointer
  // itself is not used.
  DMSPNT(IWA, body_store::array::kEnvironment, p, label, rc);
  if (rc < 0) return fail();
  TransferChoice choice;
  const auto environment = layout::record_view(
      body_store::environment::kLayout, dms::array_view<float>(IWA, body_store::array::kEnvironment));
  choice.gravity = environment(body_store::environment::kGravity);

  std::array<I32, 2> idword{};
  if (kind != 3 && kind != 9) {
    I32 idef = 1, yes = 0;
    YESNO(IFILE, IRESU, idword, "Plot amplitude and phase ?", idef, yes, rc);
    if (rc != 0) return fail();
    choice.amplitude_phase = yes == 1;
    // Asked before a degree of freedom is known; DATRAN applies the answer to 4, 5 and 6 alone.
    if (kind == 2) {
      idef = 1;
      YESNO(IFILE, IRESU, idword, "Plot non-dimensional rotations ?", idef, yes, rc);
      if (rc != 0) return fail();
      choice.non_dimensional = yes == 1;
    }
  }
  std::string title = "Select X-axis";
  I32 axis = 1;
  MENU(IFILE, IRESU, idword, title, 3, kAxes, 0, axis, rc);
  if (rc != 0) return fail();
  choice.x_axis = axis;

  // The curve groups: every direction, or the direction pairs asked for.
  std::vector<Pair> pairs;
  I32 groups = T.ndir;
  if (kind == 4) {
    for (;;) {
      std::array<I32, 2> given{};
      I32 n = 0;
      INPIAR(IFILE, IRESU, idword, "Select direction pairs, end by return", 2, n, 1, T.ndir, given,
             rc);
      if (rc != 0) return fail();
      // An empty answer ends the list. If no pair was given, groups becomes 0 and the routine
      // returns without a plot or an error.
      if (n == 0) break;
      // Tested before the pair is added, so the list stays within its limit. One pair too many
      // ends the whole routine, with a warning but no error status.
      if (static_cast<I32>(pairs.size()) == kMostDirectionPairs) {
        write_line(ITERM, "");
        write_line(ITERM, Line()
                              .a(" ** WARNING ** -")
                              .i(kMostDirectionPairs + 1, 4)
                              .a(" direction pairs, at most")
                              .i(kMostDirectionPairs, 4)
                              .a(" can be plotted.")
                              .str());
        write_line(ITERM, "");
        return;
      }
      // A single number pairs a direction with itself: 3 becomes (3, 3).
      pairs.push_back({given[0], n == 1 ? given[0] : given[1]});
    }
    groups = static_cast<I32>(pairs.size());
  }
  if (groups <= 0) return;
  const I32 ncurv = transfer_curves(kind, groups);
  if (ncurv > kMostTransferCurves) {
    // The plot texts hold no more curves than this.
    const I32 most = complex_values(kind) ? kMostTransferCurves / 2 : kMostTransferCurves;
    write_line(ITERM, "");
    write_line(ITERM, Line()
                          .a(" ** WARNING ** -")
                          .i(groups, 4)
                          .a(" directions, at most")
                          .i(most, 4)
                          .a(" can be plotted.")
                          .str());
    write_line(ITERM, "");
    return;
  }

  const I32 nf = T.nfreq;
  PlotWorkArrays work(IWA, kBodyPlotArrays);
  // Done once before the loop, because the numbers of curves and points do not depend on the
  // coefficient or degree of freedom chosen.
  if (!work.allocate(ncurv, nf * ncurv, nf, {100, 200, 300, 300, 300}, label)) return fail();
  label = 300;
  std::vector<std::string> xtext(static_cast<std::size_t>(ncurv));
  std::vector<std::string> ytext(static_cast<std::size_t>(ncurv));
  I32 last = 0;
  for (;;) {
    if (kind == 9) {
      static const std::array<std::string, 2> kPrompts = {"1st index", "2nd index"};
      static constexpr std::array<float, 4> kLimits = {0.0f, 6.0f, 0.0f, 6.0f};
      std::array<float, 2> rval{};
      std::array<I32, 2> ival = {1, 1};
      std::array<std::string, 2> cval{};
      INPUT(IFILE, IRESU, idword, "Select coefficient, 1. and 2. index, end by 0 0 ", 2, "II",
            kPrompts, kLimits, rval, ival, cval, rc);
      if (rc < 0) return fail();
      if (ival[0] == 0 && ival[1] == 0) break;
      // The limits 0 to 6 also admit 3, 4 and 5, and a single 0; these are refused here and the
      // question is repeated.
      const auto allowed = [](I32 i) { return i == 1 || i == 2 || i == 6; };
      if (!allowed(ival[0]) || !allowed(ival[1])) continue;
      // Surge, sway and yaw are the coefficient matrix's rows and columns 1 to 3.
      const auto row = [](I32 i) { return i == 6 ? 3 : i; };
      // Coefficients are numbered column by column: (6, 1) is 3, (1, 6) is 7 and (6, 6) is 9.
      const I32 coefficient = row(ival[0]) + 3 * (row(ival[1]) - 1);
      // A start of 0 marks a coefficient without data, so another one is asked for.
      if (starts(coefficient) == 0) continue;
      choice.index1 = ival[0];
      choice.index2 = ival[1];
      choice.start = starts(coefficient);
    } else {
      static const std::array<std::string, 1> kPrompts = {"Degree of freedom (0: End)"};
      static constexpr std::array<float, 2> kLimits = {0.0f, 6.0f};
      std::array<float, 1> rval{};
      std::array<I32, 1> ival = {last + 1};
      std::array<std::string, 1> cval{};
      INPUT(IFILE, IRESU, idword, " ", 1, "I", kPrompts, kLimits, rval, ival, cval, rc);
      if (rc < 0) return fail();
      const I32 dof = ival[0];
      if (dof == 0) break;
      if (dof < 1 || dof > 6) continue;
      // Set before the flag is tested, so a degree of freedom without data is passed over in the
      // next proposal: after 2 comes 3, plotted or not.
      last = dof;
      if (flags(dof) == 0) continue;
      choice.dof = dof;
      choice.start = starts(dof);
    }
    std::string plot_title;
    // DATRAN leaves the status alone on success, so a value from the question must not linger.
    rc = 0;
    DATRAN(T, pairs, choice, ncurv, work.table().all(), work.x().all(), work.y().all(), plot_title,
           xtext, ytext, rc);
    if (rc < 0) return fail();
    PLOADM(nf, ncurv, work.table().all(), work.x().all(), work.y().all(), work.work1().all(),
           work.work2().all(), plot_title, xtext, ytext, 0, PLOT, ITERM, rc);
    if (rc < 0) return fail();
  }
  // Reached when the user ends the questions, with 0 0 for kind 9 or 0 for the others.
  work.release();
}

}  // namespace orva
