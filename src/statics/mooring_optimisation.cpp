/*
 * Chooses tensions for the mooring elements of a body so that together they balance the other
 * horizontal loads on it. ADMOPT levels the bodies the user picks, sums the static forces on one
 * at a time, has OPTINI turn its elements into allocation columns, weights and pretensions, and
 * repeats the allocation while an element comes out negative. ADJELM then receives the tensions to
 * adjust the elements. The bodies share one work array, and a picked body keeps zero roll and
 * pitch until restore() gives its own back, also after a failure.
 */
#include "statics/mooring_optimisation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "dynamics/motion_prediction.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "records/print_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "statics/element_adjustment.h"
#include "statics/static_force_sum.h"
#include "statics/trace_frame.h"
#include "stationkeeping/general_line_forces.h"
#include "stationkeeping/thrust_allocation.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace ke = sysdb::kelm;
namespace re = sysdb::relm;
namespace da = dynarr;

constexpr I32 kStaticProgram = program_module::kStatic;
constexpr I32 kStateWords = 12;
constexpr I32 kRoll = 4, kPitch = 5;
// Words of an element's real record OPTINI reads: up to the anchor's z.
constexpr I32 kElementWordsRead = re::kAnchor.position() + 2;

// The elements of one body: their record positions and whether each takes part.
struct BodyElements {
  // Parallel arrays with one entry per element; iopt is 1 for an element that takes part and 0 for
  // one left alone.
  std::vector<I32> ipk, ipr, iopt;
};

// Positions are stored for left-out elements too, so index k stays the element's number within the
// body.
BodyElements body_elements(sysdb::kbdy::Record<const I32> kbdy, layout::RecordOf<sy::kLayout, const I32> isys,
                           View1<const I32> kelm) {
  BodyElements e;
  const I32 n = kbdy(kb::NELM);
  for (I32 i = 1; i <= n; ++i) {
    const I32 ki = kbdy(kb::element_int_word(isys(sy::NFIXBD), i));
    const I32 ri =
        kbdy(kb::element_real_word(isys(sy::NFIXBD), isys(sy::MAXELM), i));
    e.ipk.push_back(ki);
    e.ipr.push_back(ri);
    // Fenders, bumpers and docking cones keep their data.
    I32 take = 0;
    // The type and mode are read only if the record reaches that far inside KELM; otherwise the
    // element stays out.
    if (ki >= 1 && ki + ke::IMODE.position() - 1 <= kelm.size()) {
      const auto k = layout::record_view(ke::kLayout, kelm.from(ki));
      const I32 type = k(ke::ITYELM);
      // A docking cone is recognised by its mode, since it shares the type of the force-elongation
      // elements, which otherwise take part.
      take = type == ke::kBerthingFender || type == ke::kBumper ||
                     (type == ke::kForceElongation && k(ke::IMODE) == ke::kDockingCone)
                 ? 0
                 : 1;
    }
    e.iopt.push_back(take);
  }
  return e;
}

// A unit of 0 or less writes nothing, so callers need not test whether that output is wanted.
void heading(std::string_view id, I32 unit) {
  if (unit <= 0) return;
  const std::string five(5, ' ');
  write_line(unit, "");
  write_line(unit, "");
  write_line(unit, five + "Mooring system optimization " + std::string(id));
  write_line(unit, five + std::string(46, '-'));
  write_line(unit, five + "Running of winch is positive when paying out");
  write_line(unit, five + "Anchor motion is positive towards the fairlead");
  write_line(unit, five + "Both actions will decrease the line tension");
  write_line(unit, "");
  write_line(unit, five + "Element      Corrective     Distance     Hor. ten.");
  write_line(unit, five + "number        action          (L)           (F)   ");
  write_line(unit, five + "--------     ------------   --------    ----------");
}

}  // namespace

// Column k of A gets the line's unit direction in body axes and its yaw arm, B(k) the horizontal
// pretension and W(k) a weight from the strength left over. An element with IOPT 0 keeps a zero
// column and weight, while its B stays as it came in. ierr is written on failure only, so it has
// to come in clear.
void OPTINI(std::span<const std::int32_t> IOPT, std::span<const float> RELM,
            std::span<const std::int32_t> IPR, std::int32_t N, std::int32_t NE,
            std::span<const double> STATE, std::span<float> A, std::span<float> W,
            std::span<float> B, const StaticDialogue& DIA, const TestPrint& TP, std::int32_t LPU,
            std::int32_t& ierr) {
  const TraceFrame frame(TP, "OPTINI", LPU);
  const Matrix1<float> a(A, 3, NE);
  const View1<float> w(W), b(B);
  std::fill_n(A.begin(), 3 * NE, 0.0f);
  std::fill_n(W.begin(), NE, 0.0f);
  const View1<const double> state(STATE);
  const std::array<float, 3> angles = {static_cast<float>(state(4)), static_cast<float>(state(5)),
                                       static_cast<float>(state(6))};
  std::array<float, 9> t{};
  TRAMAT(angles, t);
  const View1<const float> relm(RELM);
  for (I32 k = 1; k <= N; ++k) {
    if (View1{IOPT}(k) == 0) continue;
    const auto r = layout::record_view(re::kLayout, relm.from(View1{IPR}(k)));
    // The anchor's horizontal offset from the body origin in body axes, from the fairlead.
    const std::array<float, 3> offset = {r(re::kAnchor) - static_cast<float>(state(1)),
                                         r.at(re::kAnchor, 1) - static_cast<float>(state(2)), 0.0f};
    std::array<float, 3> local{};
    // ADMOPT has set roll and pitch to zero, so this is a turn by yaw alone and the zero z offset
    // does not disturb the horizontal result.
    TRLOC(t, offset, local);
    const float x = r(re::kFairlead), y = r.at(re::kFairlead, 1);
    const float dx = local[0] - x, dy = local[1] - y;
    const float h = std::hypot(dx, dy);
    const float d = std::abs(r.at(re::kFairlead, 2) - r.at(re::kAnchor, 2));
    // An anchor almost below its fairlead gives no horizontal direction.
    float u = 0.0f, v = 0.0f;
    // Testing h first avoids a division by zero. With a height of 200, an offset of 2 gives a
    // ratio of 100 and still counts, while an offset of 1 gives 200 and leaves the whole column
    // zero.
    if (h > 0.0f && d / h <= 100.0f) {
      u = dx / h;
      v = dy / h;
    }
    a(1, k) = u;
    a(2, k) = v;
    // The yaw moment of a unit pull about the body origin: a fairlead at (50, 10) pulled along (1,
    // 0) gives 50 * 0 - 10 * 1 = -10.
    a(3, k) = x * v - y * u;
    b(k) = r(re::kPretension) * std::cos(r(re::kVerticalAngle));
    float allowed = r(re::kBreakingStrength) / 3.0f;
    // Without a breaking strength the allowance itself is asked for, preset to 3000, and is not
    // divided by three.
    if (r(re::kBreakingStrength) <= 0.0f) {
      std::string prompt = "Weight factor, element";
      prompt.resize(33, ' ');
      const std::array<std::string, 1> prompts = {Line().a(prompt).i(k, 3).str()};
      const std::array<float, 2> limits = {0.0f, 100000.0f};
      std::array<float, 1> value = {3000.0f};
      std::array<I32, 1> ival{};
      std::array<std::string, 1> cval{};
      I32 st = 0;
      INPUT(DIA.ifile, DIA.iresu, DIA.idword, " ", 1, "R", prompts, limits, value, ival, cval, st);
      if (st < 0) {
        ierr = -1;
        ERRMES("OPTINI", 500, LPU, ierr);
        return;
      }
      allowed = value[0];
    }
    // A breaking strength of 3000 allows 1000, so a horizontal pretension of 500 gives 1.4142 *
    // (1000 - 500) = 707. A line already at or above its allowance gets weight 0 instead of a
    // negative one.
    w(k) = std::max(0.0f, 1.4142135f * (allowed - b(k)));
  }
  if (frame.amount() > 1) {
    RARCON("A     ", 3 * NE, A, LPU);
    RARCON("W     ", NE, W, LPU);
  }
}

// Works in two passes: the first asks and levels, the second optimises, so the preparation between
// them sees all chosen bodies level. On success ierr is left untouched.
void ADMOPT(std::span<std::int32_t> IWA, const StaticDialogue& DIA, const TestPrint& TP,
            std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr) {
  const TraceFrame frame(TP, "ADMOPT", LPU);
  const bool batch = run_flags().DEFAULTS_BATCH;
  const auto isys =
      layout::record_view(sy::kLayout, View1<const I32>(dms::array_view<I32>(IWA, ip::ISYS)));
  const View1<const I32> kbdy_all = dms::array_view<I32>(IWA, ip::KBDY);
  const View1<I32> kelm = dms::array_view<I32>(IWA, ip::KELM);
  const View1<float> relm = dms::array_view<float>(IWA, ip::RELM);
  const View1<double> state_all = dms::array_view<double>(IWA, da::STATE);
  const I32 nbdy = isys(sy::NBDY);
  const I32 ne = std::max<I32>(1, isys(sy::MAXELM));
  const auto body = [&](I32 b) {
    return sysdb::record(sysdb::kbdy::kLayout, kbdy_all, b, isys(sy::NIKBDY));
  };
  const auto state = [&](I32 b) { return sysdb::record(state_all, b, kStateWords); };

  // Per body: chosen, and the roll and pitch it had.
  std::vector<I32> chosen(static_cast<std::size_t>(std::max(nbdy, 0)), 0);
  std::vector<std::array<float, 2>> attitude(chosen.size());
  // Does nothing for a body that was not levelled or is already restored, so failed() can run it
  // over all bodies.
  const auto restore = [&](I32 b) {
    if (View1{chosen}(b) == 0) return;
    state(b)(kRoll) = View1{attitude}(b)[0];
    state(b)(kPitch) = View1{attitude}(b)[1];
    View1{chosen}(b) = 0;
  };
  std::array<float, 3> fdem{};
  std::vector<float> tensions;
  // failed() reads the label at the moment it runs, so it has to be set before the calls it stands
  // for.
  I32 label = 100;
  I32 st = 0;
  const auto failed = [&] {
    for (I32 b = 1; b <= nbdy; ++b) restore(b);
    ierr = -1;
    ERRMES("ADMOPT", label, LPU, ierr);
    if (ITERM > 0) {
      write_line(ITERM, "");
      write_line(ITERM, "");
      if (!batch) write_line(ITERM, "*** ERROR during mooring system optimization ***");
    }
  };

  for (I32 b = 1; b <= nbdy; ++b) {
    if (body(b)(kb::NELM) < 1) continue;
    FixedText id(8);
    GET_CHID(b, id, ORVA_NAMESPACE::kBodies, st);
    if (st != 0) return failed();
    I32 answer = 0;
    // A batch run asks nothing, so the answer stays 0 and the body is not chosen.
    if (!batch) {
      I32 idef = 0;
      YESNO(DIA.ifile, DIA.iresu, DIA.idword, "Optimize mooring system of " + id.str() + " ?", idef,
            answer, st);
      if (st < 0) return failed();
    }
    if (answer != 1) continue;
    View1{chosen}(b) = 1;
    View1{attitude}(b) = {static_cast<float>(state(b)(kRoll)),
                          static_cast<float>(state(b)(kPitch))};
    state(b)(kRoll) = 0.0;
    state(b)(kPitch) = 0.0;
  }
  // Has to follow the levelling, because it is handed the state whose roll and pitch were just
  // zeroed.
  PREPAC(nbdy, dms::array_view<I32>(IWA, ip::MOTMOD).all(), state_all.all(),
         dms::array_view<double>(IWA, da::BODTRA).all(),
         dms::array_view<double>(IWA, da::VELLOC).all());
  if (isys(sy::kGlAttachments) > 0) {
    label = 600;
    GELIFO(kStaticProgram, 0, IWA, 0.0, 1000.0f, 1, 0, 1, 0, 0, LPU, st);
    if (st < 0) return failed();
  }

  // One block cut into seven areas of 3 + 1 + 1 + 1 + 3 + 3 + 3 = 15 words per element. For ne =
  // 4, A is words 1 to 12, W 13 to 16, B 17 to 20, T 21 to 24, and the three scratch areas fill 25
  // to 60.
  std::vector<float> work(static_cast<std::size_t>(15 * ne), 0.0f);
  const View1<float> wv(work);
  const std::span<float> A = wv.span(1, 3 * ne), W = wv.span(3 * ne + 1, ne),
                         B = wv.span(4 * ne + 1, ne), T = wv.span(5 * ne + 1, ne),
                         wk1 = wv.span(6 * ne + 1, 3 * ne), wk2 = wv.span(9 * ne + 1, 3 * ne),
                         wk3 = wv.span(12 * ne + 1, 3 * ne);
  for (I32 b = 1; b <= nbdy; ++b) {
    if (View1{chosen}(b) == 0) continue;
    label = 1000;
    FixedText id(8);
    GET_CHID(b, id, ORVA_NAMESPACE::kBodies, st);
    if (st != 0) return failed();
    BodyElements e = body_elements(body(b), isys, kelm);
    const I32 n = static_cast<I32>(e.iopt.size());
    if (std::none_of(e.iopt.begin(), e.iopt.end(), [](I32 o) { return o != 0; })) {
      // Restored here because the continue skips the restore at the end of the loop.
      restore(b);
      continue;
    }
    // Records read by the adjustment must lie in their arrays.
    label = 3000;
    // The work areas hold ne elements, so a longer list would run past them.
    if (n > ne) return failed();
    for (I32 k = 1; k <= n; ++k) {
      const I32 ri = View1{e.ipr}(k);
      // The last word read is ri + kElementWordsRead - 1. Left-out elements are not tested, as
      // OPTINI skips them before touching their real record.
      if (View1{e.iopt}(k) != 0 && (ri < 1 || ri + kElementWordsRead - 1 > relm.size())) {
        return failed();
      }
    }

    label = 2000;
    std::array<double, 18> force{};
    std::array<float, 36> stiff{};
    const StaticForceCall call =
        static_force_call(IWA, static_mode::kNoPositioning, 0, 0.0, 1000.0, 0, LPU);
    FORESS(call, b, force, stiff, st);
    if (st < 0) return failed();
    const View1<const double> f(force);
    // The force array holds three groups of six. The demand is minus their sum in surge, sway and
    // yaw, so yaw takes words 6, 12 and 18.
    for (const auto& [row, dof] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 6}}) {
      View1{fdem}(row) = static_cast<float>(-(f(dof) + f(6 + dof) + f(12 + dof)));
    }

    label = 3000;
    // OPTINI clears A and W but not B or T, which would otherwise still hold values of the body
    // before.
    std::fill(work.begin(), work.end(), 0.0f);
    OPTINI(e.iopt, relm.all(), e.ipr, n, ne, state(b).all(), A, W, B, DIA, TP, LPU, st);
    if (st < 0) return failed();
    for (I32 k = 1; k <= n; ++k) {
      if (View1{e.iopt}(k) == 0) View1{W}(k) = View1{B}(k) = 0.0f;
    }

    // Allocate until no tension comes out negative: a slack element takes no share.
    label = 4000;
    const std::array<I32, 3> all_dof = {1, 1, 1};
    // Dropping one element changes the shares of the others, so the full demand is allocated
    // again. Tensions of 40, -5 and 25 take out the second element, and the next pass starts with
    // its weight and pretension at zero.
    for (bool again = true; again;) {
      ALLOCA(n, A, W, B, fdem, all_dof, T, wk1, wk2, wk3, LPU, st);
      if (st < 0) return failed();
      again = false;
      for (I32 k = 1; k <= n; ++k) {
        if (View1{e.iopt}(k) != 0 && View1{T}(k) < 0.0f) {
          View1{W}(k) = View1{B}(k) = 0.0f;
          again = true;
        }
      }
    }

    heading(id.str(), LPU);
    if (!batch) heading(id.str(), ITERM);
    label = 5000;
    // Runs before restore(), so the elements are adjusted at the same level attitude as the
    // allocation used.
    ADJELM(e.iopt, kelm.all(), relm.all(), e.ipk, e.ipr, T, n, state(b).all(), IWA, batch, ITERM,
           TP, LPU, st);
    if (st < 0) return failed();
    // T is cleared for the next body, so a copy is kept for the trace after the loop, which shows
    // the last body optimised.
    tensions.assign(T.begin(), T.end());
    restore(b);
    if (!batch) {
      RETCON(DIA.ifile, DIA.iresu, DIA.idword, 1, st);
      // The status of the pause is dropped, so that it cannot count as a failed optimisation.
      st = 0;
    }
  }
  if (frame.amount() > 1) {
    RARCON("FDEM  ", 3, fdem, LPU);
    // If no body was optimised the copy is empty, and T, still all zero, is printed in its place.
    RARCON("F     ", ne,
           tensions.empty() ? std::span<const float>(T) : std::span<const float>(tensions), LPU);
  }
}

}  // namespace orva
