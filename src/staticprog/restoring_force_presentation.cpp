// RESFOR, the restoring-force entry of the modify/present menu, with DATRES (the forces at the
// displaced positions) and RESPRI (their table). The body is moved only inside DATRES and is
// put back there whatever happens, and the work arrays live only for one presentation. A
// presentation leaves the system as it found it: the evaluations at the displaced points write
// element tensions, zero-elongation lengths, element states, the force-component table and the
// element results into the data base, so RESFOR puts the data base's words back afterwards.
#include "staticprog/restoring_force_presentation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "dynamics/motion_prediction.h"
#include "numerics/rotations.h"
#include "numerics/vector_helpers.h"
#include "records/array_helpers.h"
#include "records/print_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/unit_texts.h"
#include "plotting/plot_editor.h"
#include "plotting/plot_work_arrays.h"
#include "statics/static_force_sum.h"
#include "statics/static_solver.h"
#include "stationkeeping/general_line_forces.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace da = dynarr;

constexpr I32 kStateWords = 12;
constexpr I32 kMatrixWords = 9;
constexpr I32 kMaxPoints = 101;
constexpr std::size_t kTextLength = 70;
constexpr std::size_t kIdLength = 8;
// Work arrays of one presentation: curve table, X, Y and the plot editor's two.
// The static program's force sum as the static-condition print calls it: no velocity terms,
// every call a pass of its own, the time 0 and the second time value 1000.
constexpr I32 kForceMode = 0;
constexpr I32 kOwnPass = 0;
constexpr double kTime = 0.0;
constexpr double kSecondTime = 1000.0;
constexpr I32 kStaticProgram = 2;

const std::array<std::string, 6> kComponentNames = {
    "Inline Force", "Transverse Force", "Vertical Force", "Mx", "My", "Mz"};

// What the body is moved by, as the print file's heading names it.
std::string_view movement_name(bool transl) {
  return transl ? "Horizontal Translation" : "Horizontal Rotation";
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

void failed(std::string_view name, I32 label, I32 lpu, I32& ierr) {
  ierr = -1;
  ERRMES(name, label, lpu, ierr);
}

// The matrix of body b from its three Euler angles in the state.
void body_matrix(std::span<I32> iwa, I32 b) {
  const View1<double> state =
      sysdb::record(dms::array_view<double>(iwa, da::STATE), b, kStateWords);
  const View1<double> t = sysdb::record(dms::array_view<double>(iwa, da::BODTRA), b, kMatrixWords);
  D_TRAMAT(state.span(4, 3), t.all());
}

// The words of every data array that holds storage when it is made (from the end of the store's
// book-keeping to its free word), to be put back after the displaced evaluations.
class DataBaseImage {
 public:
  explicit DataBaseImage(std::span<I32> iwa) : iwa_(iwa) {
    const View1<const I32> w(iwa);
    const I32 first =
        std::max<I32>(layout::record_view(dms::kHeaderLayout, w)(dms::kMcmLength), 0) + 1;
    const I32 free = DMSGET(iwa, dms::kPointers, dms::kFreePointer.position());
    if (first < free && free - 1 <= w.size()) {
      const View1<const I32> data = w.part(first, free - first);
      first_ = first;
      words_.assign(data.begin(), data.end());
    }
  }
  void put_back() const {
    if (words_.empty()) return;
    const View1<I32> data = View1<I32>(iwa_).part(first_, static_cast<I32>(words_.size()));
    std::copy(words_.begin(), words_.end(), data.begin());
  }

 private:
  std::span<I32> iwa_;
  I32 first_ = 1;
  std::vector<I32> words_;
};

// The matrices and body-axis velocities (store array 667) of every body from the state, as the
// force models read them.
void body_axes(std::span<I32> iwa) {
  PREPAC(layout::record_view(sy::kLayout, dms::array_view<I32>(iwa, ip::ISYS))(sy::NBDY),
         dms::array_view<I32>(iwa, ip::MOTMOD).all(), dms::array_view<double>(iwa, da::STATE).all(),
         dms::array_view<double>(iwa, da::BODTRA).all(),
         dms::array_view<double>(iwa, da::VELLOC).all());
}

// Whether the arrays of the state and the matrices hold body b.
bool holds_body(std::span<I32> iwa, I32 b) {
  return dms::array_view<double>(iwa, da::STATE).size() >= kStateWords * b &&
         dms::array_view<double>(iwa, da::BODTRA).size() >= kMatrixWords * b;
}

// One INPUT question; its status.
I32 ask(I32& ifile, I32& iresu, std::span<I32, 2> idword, std::string_view title,
        std::string_view types, std::span<const std::string> prompts, std::span<const float> limits,
        std::span<float> rval, std::span<I32> ival) {
  std::vector<std::string> cval(types.size());
  I32 st = 0;
  INPUT(ifile, iresu, idword, title, static_cast<I32>(types.size()), types, prompts, limits, rval,
        ival, cval, st);
  return st;
}

// The run-time format of a data line, chosen by the least and greatest force value.
enum class Form { kOneDecimal, kNoDecimal, kGeneral };

Form table_form(std::span<const float> y) {
  if (y.empty()) return Form::kOneDecimal;
  const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
  const float mn = *lo, mx = *hi;
  if (mn >= -1.0e9f && mn < -1.0e8f) return Form::kNoDecimal;
  if (mx > 1.0e9f && mx <= 1.0e11f) return Form::kNoDecimal;
  if (mn < -1.0e9f || mx > 1.0e11f) return Form::kGeneral;
  return Form::kOneDecimal;
}

std::string data_line(float v, std::span<const float> f, Form form) {
  Line line;
  line.x(2).f(v, 9, 2);
  for (const float x : f) {
    line.x(1);
    switch (form) {
      case Form::kOneDecimal:
        line.f(x, 11, 1);
        break;
      case Form::kNoDecimal:
        line.f(x, 11, 0);
        break;
      case Form::kGeneral:
        line.g(x, 12, 6);
        break;
    }
  }
  return line.str();
}

}  // namespace

void DATRES(std::span<std::int32_t> IWA, std::int32_t IBDY, std::int32_t NC, bool TRANSL, float DIR,
            std::int32_t NP, float START, float STOP, std::span<std::int32_t> ICURVE,
            std::span<float> X, std::span<float> Y, std::span<std::string> XTEXT,
            std::span<std::string> YTEXT, std::string& TITLE, std::int32_t LPU,
            std::int32_t& ierr) {
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        View1<const I32>(dms::array_view<I32>(IWA, ip::ISYS)));
  if (NP < 2 || NC < 1 || NC > 6 || IBDY < 1 || IBDY > isys(sy::NBDY) || !holds_body(IWA, IBDY) ||
      static_cast<I32>(ICURVE.size()) < 3 * NC || static_cast<I32>(X.size()) < NP * NC ||
      static_cast<I32>(Y.size()) < NP * NC || static_cast<I32>(XTEXT.size()) < NC ||
      YTEXT.size() < kComponentNames.size()) {
    return failed("DATRES", 0, LPU, ierr);
  }
  const float step = (STOP - START) / static_cast<float>(NP - 1);
  TITLE = padded(TRANSL ? Line().a("Restoring Forces. Dir. = ").f(DEG(DIR), 5, 1).a(" (deg)").str()
                        : "Restoring Forces",
                 kTextLength);
  const View1<double> state =
      sysdb::record(dms::array_view<double>(IWA, da::STATE), IBDY, kStateWords);
  const View1<const double> gamma =
      sysdb::record(dms::array_view<double>(IWA, da::BODTRA), IBDY, kMatrixWords);
  const std::vector<double> saved(state.begin(), state.begin() + NC);
  const auto restore = [&] {
    std::copy(saved.begin(), saved.end(), state.begin());
    body_matrix(IWA, IBDY);
  };
  std::array<double, kMatrixWords> offset_axes{};
  if (TRANSL) {
    const std::array<double, 3> angles = {0.0, 0.0, static_cast<double>(DIR)};
    D_TRAMAT(angles, offset_axes);
  }
  const StaticForceCall call =
      static_force_call(IWA, kForceMode, kOwnPass, kTime, kSecondTime, 0, LPU);
  const Matrix1<I32> table(ICURVE, 3, NC);
  const Matrix1<float> x(X, NP, NC), y(Y, NP, NC);
  // The plot editor takes these texts as its axis titles: each carries its unit.
  const std::string xtext = std::string(movement_name(TRANSL)) + " " +
                            std::string(rtrim(TRANSL ? UNITTX("(L)") : std::string("(deg)")));
  for (I32 i = 1; i <= NP; ++i) {
    const float v = static_cast<float>(i - 1) * step + START;
    if (TRANSL) {
      state(1) = View1{saved}(1) + static_cast<double>(v * std::cos(DIR));
      state(2) = View1{saved}(2) + static_cast<double>(v * std::sin(DIR));
    } else {
      state(6) = static_cast<double>(v * kPiF / 180.0f);
      body_matrix(IWA, IBDY);
    }
    // The element damping reads the angular velocities in body axes: they must be those of this
    // state, not whatever the last equilibrium step left.
    body_axes(IWA);
    I32 st = 0;
    if (isys(sy::kGlAttachments) > 0) {
      GELIFO(kStaticProgram, 0, IWA, kTime, static_cast<float>(kSecondTime), 1, 0, 1, 0, 0, LPU,
             st);
    }
    std::array<double, 18> parts{};
    std::array<float, 36> stiffness{};
    if (st >= 0) FORESS(call, IBDY, parts, stiffness, st);
    if (st < 0) {
      // The body goes back to where it was also when a point cannot be computed.
      restore();
      return failed("DATRES", 0, LPU, ierr);
    }
    std::array<double, 6> f{};
    for (I32 k = 1; k <= 6; ++k) {
      const View1<const double> p(parts);
      View1{f}(k) = static_cast<double>(static_cast<float>(p(k) + p(6 + k) + p(12 + k)));
    }
    if (TRANSL) {
      TV6(f, gamma.all());
      TTV6(f, offset_axes);
    }
    for (I32 k = 1; k <= NC; ++k) {
      x(i, k) = v;
      y(i, k) = static_cast<float>(View1{f}(k));
      table(kCurvePoints, k) = NP;
      View1{XTEXT}(k) = padded(xtext, kTextLength);
    }
  }
  for (std::size_t k = 0; k < kComponentNames.size(); ++k) {
    const std::string unit(rtrim(UNITTX(k < 3 ? "(F)" : "(FL)")));
    YTEXT[k] = padded(kComponentNames[k] + " " + unit, kTextLength);
  }
  restore();
}

void RESPRI(std::int32_t NP, std::int32_t NC, bool TRANSL, std::span<const float> X,
            std::span<const float> Y, std::string_view TITLE, std::string_view XTEXT,
            std::string_view ID, std::int32_t& IFILE, std::int32_t& IRESU,
            std::span<std::int32_t, 2> IDWORD, std::int32_t ITERM, std::int32_t LPU,
            std::int32_t& ierr) {
  const std::size_t cells = static_cast<std::size_t>(std::max(NP, 0)) * std::max(NC, 0);
  if (NP < 1 || NC < 1 || X.size() < cells || Y.size() < cells) {
    ierr = -1;
    return;
  }
  const Form form = table_form(Y.first(cells));
  const std::string label = TRANSL ? "Offset  " : "Rotation";
  std::array<std::string, 3> heading;
  if (form == Form::kGeneral) {
    heading = {Line()
                   .a(label, 11)
                   .a(" Inline    Transverse   Vertical       Mx       ")
                   .a("  My         Mz")
                   .str(),
               Line()
                   .x(11)
                   .a("  Force       Force       Force        (M)      ")
                   .a("   (M)         (M)")
                   .str(),
               std::string(80, '-')};
  } else {
    heading = {
        Line()
            .a(label, 11)
            .a("Inline   Transverse  Vertical      Mx       ")
            .a("  My         Mz")
            .str(),
        Line().x(11).a(" Force      Force      Force       (M)      ").a("  (M)        (M)").str(),
        std::string(74, '-')};
  }
  const Matrix1<const float> x(X, NP, NC), y(Y, NP, NC);
  std::vector<float> row(static_cast<std::size_t>(NC));
  for (const bool terminal : {false, true}) {
    const I32 unit = terminal ? ITERM : LPU;
    PRILFD(2, unit);
    PRITEX(std::string(47, '='), unit);
    PRITEX(TITLE, unit);
    PRITEX("for " + std::string(ID) + " Due to " + std::string(XTEXT), unit);
    PRITEX(std::string(47, '='), unit);
    PRILFD(1, unit);
    for (const std::string& h : heading) PRITEX(h, unit);
    I32 count = 8;
    for (I32 i = 1; i <= NP; ++i) {
      if (terminal && count >= 20) {
        I32 st = 0;
        RETCON(IFILE, IRESU, IDWORD, 1, st);
        if (st < 0) {
          ierr = st;
          return;
        }
        count = 0;
      }
      for (I32 k = 1; k <= NC; ++k) View1{row}(k) = y(i, k);
      write_line(unit, data_line(x(i, 1), row, form));
      ++count;
    }
  }
}

void RESFOR(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, const TestPrint& TP, std::int32_t LPU,
            std::int32_t& ierr) {
  const bool batch = run_flags().DEFAULTS_BATCH;
  std::array<I32, 2> idword{};
  I32 st = 0;
  PRPFOCAL(IWA, TP, ITERM, LPU, st);
  if (st < 0) return failed("RESFOR", 50, LPU, ierr);
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        View1<const I32>(dms::array_view<I32>(IWA, ip::ISYS)));
  const I32 nbdy = isys(sy::NBDY);
  const View1<const I32> kbdy_all = dms::array_view<I32>(IWA, ip::KBDY);
  std::vector<FixedText> ids;
  for (I32 b = 1; b <= nbdy; ++b) {
    FixedText id(kIdLength);
    I32 ignored = 0;
    GET_CHID(b, id, ORVA_NAMESPACE::kBodies, ignored);
    ids.push_back(id);
  }
  I32 previous = 0;
  for (;;) {
    if (!batch) {
      write_line(ITERM, "");
      write_line(ITERM, "      Available Bodies");
      write_line(ITERM, "      ----------------------------");
      write_line(ITERM, "      No.      Name    ");
      write_line(ITERM, "      ----------------------------");
      for (I32 b = 1; b <= nbdy; ++b) {
        write_line(ITERM, Line().x(6).i(b, 2).x(5).a(View1{ids}(b).str(), 8).str());
      }
    }
    for (I32 b = 1; b <= nbdy; ++b) {
      if (!holds_body(IWA, b)) return failed("RESFOR", 200 + b, LPU, ierr);
      body_matrix(IWA, b);
    }

    // The body; the default runs through the bodies and then offers Return.
    std::array<float, 1> rbody{};
    std::array<I32, 1> ibody = {previous + 1 > nbdy ? 0 : previous + 1};
    const std::array<std::string, 1> body_prompt = {"Specify Body No."};
    const std::array<float, 2> body_limits = {0.0f, static_cast<float>(nbdy)};
    st = ask(IFILE, IRESU, idword, "", "I", body_prompt, body_limits, rbody, ibody);
    if (st < 0) return failed("RESFOR", 300, LPU, ierr);
    const I32 body = ibody[0];
    previous = body;
    if (body == 0) {
      ierr = st;
      return;
    }
    // Another body's records must not be read when the dialogue's range check is off.
    if (body < 0 || body > nbdy) return failed("RESFOR", 300, LPU, ierr);
    const std::string id = View1{ids}(body).str();
    const bool three_dof = sysdb::record(sysdb::kbdy::kLayout, kbdy_all, body, isys(sy::NIKBDY))(
                               sysdb::kbdy::IBDTYP) == sysdb::body_type::kSmallVolume3Dof;
    const I32 nc = three_dof ? 3 : 6;

    std::string title = "Restoring Forces and Moment for " + id;
    std::vector<std::string> kinds = {"Horizontal Translation"};
    if (!three_dof) kinds.emplace_back("Horizontal Rotation");
    I32 kind = 1;
    st = 0;
    MENU(IFILE, IRESU, idword, title, static_cast<I32>(kinds.size()), kinds, 1, kind, st);
    if (st < 0) return failed("RESFOR", 1100, LPU, ierr);
    if (kind < 1 || kind > static_cast<I32>(kinds.size())) continue;
    const bool transl = kind == 1;

    if (!batch) {
      write_line(ITERM, "");
      write_line(ITERM, " Directions and Rotations are referred");
      write_line(ITERM, " to the Global Coordinate System !");
    }
    std::array<float, 4> rval{};
    std::array<I32, 4> ival{};
    if (transl) {
      rval = {-25.0f, 25.0f, 0.0f, 0.0f};
      ival = {0, 0, 21, 0};
      const std::array<std::string, 4> prompts = {"Start Offset (L)", "Stop Offset (L)",
                                                  "Number of Points",
                                                  "Global Direction of Offset (deg)"};
      const std::array<float, 8> limits = {-1000.0f, 1000.0f, -1000.0f, 1000.0f,
                                           2.0f,     101.0f,  -180.0f,  180.0f};
      st = ask(IFILE, IRESU, idword, "Horizontal Translation Specification", "RRIR", prompts,
               limits, rval, ival);
    } else {
      rval = {-15.0f, 15.0f, 0.0f, 0.0f};
      ival = {0, 0, 21, 0};
      const std::array<std::string, 3> prompts = {"Global Start Angle (deg)",
                                                  "Global Stop Angle (deg)", "Number of Points"};
      const std::array<float, 6> limits = {-1000.0f, 1000.0f, -1000.0f, 1000.0f, 2.0f, 101.0f};
      st = ask(IFILE, IRESU, idword, "Horizontal Rotation Specification", "RRI", prompts, limits,
               std::span(rval).first(3), std::span(ival).first(3));
    }
    if (st < 0) return failed("RESFOR", 1200, LPU, ierr);
    st = 0;
    const float start = rval[0], stop = rval[1];
    const I32 np = ival[2];
    if (!(start < stop)) continue;
    // The step divides by NP - 1, also when the dialogue's range check is off.
    if (np < 2 || np > kMaxPoints) return failed("RESFOR", 1200, LPU, ierr);
    const float dir = transl ? rval[3] * kPiF / 180.0f : 0.0f;

    // Work arrays 111-115 for this presentation only: whatever happens below, the words they
    // used are zeroed and the arrays released before the dialog goes on or returns. The data
    // base as the evaluations find it, to be put back after them (also after a failure).
    const DataBaseImage found(IWA);
    PlotWorkArrays work(IWA, kStaticPlotArrays);
    const auto fail_released = [&](I32 label) {
      work.release();
      failed("RESFOR", label, LPU, ierr);
    };
    I32 label = 0;
    if (!work.allocate(nc, np * nc, np, {1210, 1220, 1230, 1231, 1232}, label)) {
      return fail_released(label);
    }
    const View1<I32> curves = work.table();
    const View1<float> x = work.x();
    const View1<float> y = work.y();
    std::vector<std::string> xtext(static_cast<std::size_t>(nc));
    std::vector<std::string> ytext(kComponentNames.size());
    std::string plot_title;
    DATRES(IWA, body, nc, transl, dir, np, start, stop, curves.all(), x.all(), y.all(), xtext,
           ytext, plot_title, LPU, st);
    found.put_back();
    if (st != 0) return fail_released(1240);

    PLOADM(np, nc, curves.all(), x.all(), y.all(), work.work1().all(), work.work2().all(),
           plot_title, xtext,
           std::span<const std::string>(ytext).first(static_cast<std::size_t>(nc)), 0, PLOT, ITERM,
           st);
    if (st != 0) return fail_released(1250);

    I32 idef = 0, answer = 0;
    YESNO(IFILE, IRESU, idword, "Print Restoring Forces ?", idef, answer, st);
    if (st != 0) return fail_released(1260);
    if (answer == 1) {
      RESPRI(np, nc, transl, x.all(), y.all(), plot_title, movement_name(transl), id, IFILE, IRESU, idword,
             ITERM, LPU, st);
      if (st != 0) return fail_released(1270);
      if (!batch) {
        write_line(ITERM, "");
        write_line(ITERM,
                   Line().a("  Restoring forces for ").a(id, 8).a(" written to file.").str());
      }
    }
    work.release();
  }
}

}  // namespace orva
