/*
 * Finds a static equilibrium by running the motion equations forward in time with added damping
 * until the bodies come to rest. EQUINT takes the search values from the dialogue or the batch
 * arguments, derives tolerances and damping from one typical period, then steps EULMOD and reduces
 * velocities and accelerations to two normalised residuals. When these pass, ACCEPT_EQ tests the
 * present positions with the bodies held still, and a refusal lets the stepping go on. Both work
 * on arrays inside IWA, so ACCEPT_EQ puts back the motion it changes before the next step
 * continues from it.
 */
#include "statics/equilibrium_search.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "dynamics/external_functions_run.h"
#include "dynamics/global_accelerations.h"
#include "dynamics/time_integration.h"
#include "extlink/ext_states.h"
#include "runadmin/body_mass.h"
#include "runadmin/body_records.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/static_batch_arguments.h"
#include "runadmin/stored_parameters.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "statics/trace_frame.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace da = dynarr;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace bs = body_state;

constexpr I32 kStaticProgram = program_module::kStatic;
// Steps between two acceptance checks; the counter starts here so that the first step that
// meets the criterion is checked at once.
constexpr I32 kStepsBetweenChecks = 1000;
// The progress line is printed at the powers of two up to this step.
constexpr I32 kLastProgressStep = 131072;
// Also an upper bound of a single-precision range in the dialogue; 10000000 is below 2^24 =
// 16777216, so the conversion to float is exact.
constexpr I32 kMaxStepsLimit = 10000000;
constexpr std::string_view kFound = "Equilibrium positions have been found";
constexpr std::string_view kNotFound = "Equilibrium positions have NOT been found";

// The six values of a search.
struct SearchValues {
  // These defaults are what the dialogue offers. In batch mode every one of them is overwritten.
  float period = 100.0f;
  float position_tolerance = 0.1f;
  float direction_tolerance = 0.1f;  // degrees
  float time_increment = 1.0f;
  I32 max_steps = 10000;
  I32 damping = 1;
};

// The dialogue's range of a real value: a positive normal single-precision number.
bool in_real_range(float v) { return v >= FLT_MIN && v <= FLT_MAX; }

// The batch values, checked against the dialogue's ranges; false after naming the first value
// outside them.
bool batch_values(SearchValues& v, I32 lpu) {
  const StaticBatchArguments& b = STATIC_BATCH_ARGUMENTS();
  // Filled by position, so the order here must follow the member order of SearchValues.
  v = {b.BATCH_EQ_PERIOD,    b.BATCH_EQ_POSITION_TOL, b.BATCH_EQ_DIRECTION_TOL,
       b.BATCH_EQ_TIME_STEP, b.BATCH_EQ_MAX_STEPS,    b.BATCH_EQ_DAMPING};
  const std::array<std::pair<std::string_view, float>, 4> reals = {{
      {"Typical maximum natural period", v.period},
      {"Position tolerance (L)", v.position_tolerance},
      {"Direction tolerance (DEG)", v.direction_tolerance},
      {"Time increment", v.time_increment},
  }};
  // Always returns false, so that a caller can report and leave in one statement. With no print
  // unit the refusal is silent.
  const auto refuse = [&](std::string_view name, const std::string& value) {
    if (lpu > 0) {
      write_line(lpu, "");
      write_line(lpu, Line().x(5).a("*** ERROR *** CALC_EQ value out of range: ").a(name)
                          .a(" =").a(value).str());
    }
    return false;
  };
  for (const auto& [name, value] : reals) {
    // Zero, negative, infinite and NaN values all fail this test, which keeps a zero period out of
    // the division in equilibrium_tolerances.
    if (!in_real_range(value)) return refuse(name, Line().g(value, 12, 5).str());
  }
  if (v.max_steps < 1 || v.max_steps > kMaxStepsLimit) {
    return refuse("Maximum number of time steps", Line().i(v.max_steps, 10).str());
  }
  if (v.damping != 0 && v.damping != 1) {
    return refuse("Add critical damping ?", Line().i(v.damping, 3).str());
  }
  return true;
}

// The five values and the damping question of the dialogue. Label of a failure in LABEL.
bool ask_values(const StaticDialogue& dia, SearchValues& v, I32& label, I32& ierr) {
  const std::array<std::string, 1> blank = {std::string(1, ' ')};
  DISTEX(0, 0, 1, blank);
  // Pads each question to 36 characters so the answers line up; a text longer than that would be
  // cut.
  const auto prompt = [](std::string_view text) {
    std::string p(text);
    p.resize(36, ' ');
    return std::array<std::string, 1>{p};
  };
  const std::array<float, 2> real_range = {FLT_MIN, FLT_MAX};
  const std::array<float, 2> step_range = {1.0f, static_cast<float>(kMaxStepsLimit)};
  std::array<std::string, 1> cval = {std::string(8, ' ')};
  // Set before the questions it covers, so that the caller's error message tells a failing value
  // question (100) from a failing damping question (900).
  label = 100;
  const auto ask_real = [&](std::string_view text, float& value) {
    // INPUT works on arrays, so the value goes through a one-element copy and is stored only after
    // a successful answer. The integer array is a placeholder for a real question.
    std::array<float, 1> r = {value};
    std::array<I32, 1> i = {0};
    I32 status = 0;
    INPUT(dia.ifile, dia.iresu, dia.idword, " ", 1, "R", prompt(text), real_range, r, i, cval,
          status);
    if (status < 0) {
      ierr = status;
      return false;
    }
    value = r[0];
    return true;
  };
  // The questions come in this order and the first failure ends the chain, with ierr already set
  // by ask_real.
  if (!ask_real("Typical maximum natural period", v.period) ||
      !ask_real("Position tolerance (L)", v.position_tolerance) ||
      !ask_real("Direction tolerance (DEG)", v.direction_tolerance) ||
      !ask_real("Time increment", v.time_increment)) {
    return false;
  }
  std::array<float, 1> r = {0.0f};
  // For an integer question the roles are swapped: the real array is the placeholder and the step
  // count carries the default in and the answer out.
  std::array<I32, 1> steps = {v.max_steps};
  I32 status = 0;
  INPUT(dia.ifile, dia.iresu, dia.idword, " ", 1, "I", prompt("Maximum number of time steps"),
        step_range, r, steps, cval, status);
  if (status < 0) {
    ierr = status;
    return false;
  }
  v.max_steps = steps[0];
  label = 900;
  I32 def = 1, answer = 1;
  status = 0;
  YESNO(dia.ifile, dia.iresu, dia.idword, "Add critical damping ?", def, answer, status);
  if (status < 0) {
    ierr = status;
    return false;
  }
  v.damping = answer;
  return true;
}

// The work arrays of one search, each allocated with its label.
struct SearchWork {
  // Degrees of freedom checked at acceptance, one value per body: 6, 3 or 0.
  std::vector<I32> ndof;
  std::vector<float> posini;
  // The state has 12 values per body, six positions followed by their six rates; the other two
  // arrays have 6 per body.
  std::vector<double> state, accelerations, velocities;
  // Six flags per body, 1 where the degree of freedom is eliminated.
  std::vector<I32> elim;
};

// The label is set ahead of each allocation, so when memory runs out it still names the array that
// failed. Everything is zero-filled, which the elimination flags rely on because only the
// eliminated ones are set later.
bool allocate(SearchWork& w, I32 nbdy, I32& label) {
  const std::size_t n = static_cast<std::size_t>(nbdy);
  try {
    label = 1000;
    w.ndof.assign(n, 0);
    label = 1001;
    w.posini.assign(6 * n, 0.0f);
    label = 1002;
    w.state.assign(12 * n, 0.0);
    label = 1004;
    w.accelerations.assign(6 * n, 0.0);
    label = 1005;
    w.velocities.assign(6 * n, 0.0);
    label = 1006;
    w.elim.assign(6 * n, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// The largest normalised residual of the translations (FIRST 1) or rotations (FIRST 4).
float residual(const View1<const double>& vel, const View1<const double>& acc, I32 nbdy, I32 first,
               float vtol, float atol) {
  float worst = 0.0f;
  for (I32 b = 1; b <= nbdy; ++b) {
    const View1<const double> v = sysdb::record(vel, b, 6), a = sysdb::record(acc, b, 6);
    for (I32 k = first; k < first + 3; ++k) {
      // The two ratios are added, so a slow body that still accelerates does not pass, nor does a
      // fast one at the turning point of its acceleration. A velocity at 0.6 of its tolerance with
      // an acceleration at 0.5 gives 1.1 and fails, although each is within its own limit.
      const float e = static_cast<float>(std::fabs(v(k)) / vtol + std::fabs(a(k)) / atol);
      worst = std::max(worst, e);
    }
  }
  return worst;
}

// The rule, message and rule of the outcome.
void outcome_block(bool found, I32 unit) {
  const std::string_view message = found ? kFound : kNotFound;
  const std::string rule(message.size(), '-');
  PRITEX(rule, unit);
  PRITEX(message, unit);
  PRITEX(rule, unit);
}

// The rate history and update time of every moment coupling back to 0; its rotation stays.
void reset_moment_couplings(std::span<I32> iwa) {
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        View1<const I32>(dms::array_view<I32>(iwa, ip::ISYS)));
  const I32 ncpl = isys(sy::NCPL), nikcpl = isys(sy::NIKCPL);
  // Leaves before the coupling arrays are looked up, as there is nothing to reset.
  if (ncpl < 1) return;
  const View1<const I32> kcpl = dms::array_view<I32>(iwa, ip::KCPL);
  const View1<double> rcpl = dms::array_view<double>(iwa, ip::RCPL);
  namespace mw = sysdb::rcpl::words::moment;
  for (I32 c = 1; c <= ncpl; ++c) {
    const auto k = sysdb::record(sysdb::kcpl::kLayout, kcpl, c, nikcpl);
    if (k(sysdb::kcpl::kType) != sysdb::kcpl::kMoment) continue;
    // The record start is a 1-based position in RCPL, while record_at takes an offset, hence the
    // minus 1 below.
    const I32 p = k(sysdb::kcpl::kRealStart);
    const auto words = layout::record_at(mw::kLayout, rcpl, p - 1);
    for (const auto w : {mw::kCleared, mw::kRate, mw::kUpdateTime}) words(w) = 0.0;
  }
}

}  // namespace

// Turns the position tolerances into rates by treating the remaining motion as harmonic with the
// tolerance as amplitude: velocity is amplitude times omega, acceleration amplitude times omega
// squared. With PERIOD 100 and POSTOL 0.1, omega is 0.0628, the velocity tolerance 0.00628 and the
// acceleration tolerance 0.000395. A longer period therefore makes the test stricter. The
// direction tolerance goes through radians first. PERIOD must not be 0.
EquilibriumTolerances equilibrium_tolerances(float PERIOD, float POSTOL, float DIRTOL_DEG) {
  const float omega = 2.0f * kPiF / PERIOD;
  const float dirtol = DIRTOL_DEG * (kPiF / 180.0f);
  return {POSTOL * omega, dirtol * omega, POSTOL * omega * omega, dirtol * omega * omega};
}

// Both residuals must pass before a check is considered at all; the step conditions only limit how
// often it is made. At the last permitted step the waiting time is waived, so a search that has
// just settled still gets its check.
bool equilibrium_check_due(float ET, float ER, std::int32_t STEP, std::int32_t MAX_STEPS,
                           std::int32_t SINCE_CHECK) {
  return ET <= 1.0f && ER < 1.0f && (STEP >= MAX_STEPS || SINCE_CHECK >= kStepsBetweenChecks);
}

// Sets the damping of each degree of freedom to 2 * omega * (structural + added mass), the
// critical value of a single oscillator with natural frequency omega. Only the mass diagonal is
// used and DAMPING is overwritten. A mode with a shorter natural period gets less than critical
// damping: at half the period it has half the critical value. DAMPING needs 6 values per body.
void CALCRT(std::int32_t N, std::span<const float> BODMAS, float OMEGA, std::span<float> DAMPING) {
  const View1<const float> mass(BODMAS);
  const View1<float> damping(DAMPING);
  for (I32 b = 1; b <= N; ++b) {
    const auto m = sysdb::record(mass_record::kLayout, mass, b, mass_record::kWords);
    const View1<float> d = sysdb::record(damping, b, 6);
    for (I32 k = 1; k <= 6; ++k) {
      const I32 e = mass_record::element(k, k);
      d(k) = 2.0f * OMEGA * (m.at(mass_record::kStructural, e) + m.at(mass_record::kAdded, e));
    }
  }
}

// Tests whether the bodies would stay where they are: the present positions become the initial
// ones, all motion is set to 0, GLBACC evaluates the accelerations once, and these are compared
// with the tolerances. This separates a real balance from a moment when damping or moving loads
// happen to cancel. SAVES must have room for 6 values per body in each array, 12 in the state, and
// ACCEPTED is set only when the evaluation succeeds.
void ACCEPT_EQ(std::span<std::int32_t> IWA, double DT, const EquilibriumSaves& SAVES,
               const EquilibriumTolerances& TOL, std::span<const std::int32_t> NDOF,
               std::span<const std::int32_t> ELIM, bool& ACCEPTED, const TestPrint& TP,
               std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr) {
  const I32 amount = test_print_amount(TP, "ACCEPT_EQ", LPU);
  if (amount > 0) ENTMES("ACCEPT_EQ", LPU);
  const I32 nbdy = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, ip::ISYS))(sy::NBDY);
  const View1<float> posini = dms::array_view<float>(IWA, ip::POSINI);
  const View1<double> state = dms::array_view<double>(IWA, da::STATE);
  const View1<double> accglb = dms::array_view<double>(IWA, da::ACCGLB);
  const View1<double> velloc = dms::array_view<double>(IWA, da::VELLOC);
  const auto save = [](const auto& from, auto to, std::size_t n) {
    std::copy_n(from.begin(), n, to.begin());
  };
  // Six values per body; the state takes twice that, for positions and rates.
  const std::size_t n6 = 6 * static_cast<std::size_t>(nbdy);
  save(posini, SAVES.posini, n6);
  save(state, SAVES.state, 2 * n6);
  save(accglb, SAVES.accelerations, n6);
  save(velloc, SAVES.velocities, n6);
  for (I32 b = 1; b <= nbdy; ++b) {
    const bs::Record<double> s = sysdb::record(bs::kLayout, state, b, bs::kWords);
    const View1<float> p = sysdb::record(posini, b, 6);
    for (I32 j = 1; j <= 6; ++j) {
      p(j) = static_cast<float>(s.at(bs::kX, j - 1));
      s.at(bs::kXDot, j - 1) = 0.0;
    }
  }
  std::fill_n(accglb.begin(), n6, 0.0);
  std::fill_n(velloc.begin(), n6, 0.0);
  EvaluationContext ctx;
  ctx.iwa = IWA;
  ctx.module = kStaticProgram;
  ctx.time = 0.0;
  ctx.h = static_cast<float>(DT);
  ctx.iterm = ITERM;
  ctx.lpu = LPU;
  I32 status = 0;
  GLBACC(ctx, status);
  if (status < 0) {
    ierr = -1;
    ERRMES("ACCEPT_EQ", 1000, LPU, ierr);
    if (amount > 0) LEAMES("ACCEPT_EQ", LPU);
    return;
  }
  const View1<const double> accloc = dms::array_view<double>(IWA, da::ACCLOC);
  const View1<const I32> ndof(NDOF), elim(ELIM);
  // Accepted until one acceleration exceeds its tolerance; the first such value ends both loops.
  ACCEPTED = true;
  for (I32 b = 1; b <= nbdy && ACCEPTED; ++b) {
    const View1<const double> a = sysdb::record(accloc, b, 6);
    const View1<const I32> e = sysdb::record(elim, b, 6);
    // A body with 0 degrees of freedom is not tested, and one with 3 is tested in translation
    // only.
    for (I32 j = 1; j <= ndof(b); ++j) {
      // An eliminated degree of freedom is not free to move, so its acceleration says nothing
      // about the balance.
      if (e(j) == 1) continue;
      const float tol = j <= 3 ? TOL.acceleration : TOL.angular_acceleration;
      if (std::fabs(a(j)) > tol) {
        ACCEPTED = false;
        break;
      }
    }
  }
  // Done for an accepted as well as a refused position. After a refusal the next step must
  // continue from the motion the search had, not from bodies at rest.
  std::copy_n(SAVES.posini.begin(), n6, posini.begin());
  std::copy_n(SAVES.state.begin(), 2 * n6, state.begin());
  std::copy_n(SAVES.accelerations.begin(), n6, accglb.begin());
  std::copy_n(SAVES.velocities.begin(), n6, velloc.begin());
  if (amount > 0) LEAMES("ACCEPT_EQ", LPU);
}

// Runs the whole search. Ending without an equilibrium is not an error: ierr is left alone and the
// outcome goes to the batch flag or the messages. Only failed allocation, refused or missing
// input, or a failing evaluation set ierr, through fail.
void EQUINT(std::span<std::int32_t> IWA, const StaticDialogue& DIA, const TestPrint& TP,
            std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr) {
  const I32 amount = test_print_amount(TP, "EQUINT", LPU);
  if (amount > 0) ENTMES("EQUINT", LPU);
  const auto leave = [&] {
    if (amount > 0) LEAMES("EQUINT", LPU);
  };
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        View1<const I32>(dms::array_view<I32>(IWA, ip::ISYS)));
  const I32 nbdy = isys(sy::NBDY), nikbdy = isys(sy::NIKBDY);
  I32 label = 0;
  // Captures label by reference, so it reports the value set last before the failure. A negative
  // status is passed on, anything else becomes -1.
  const auto fail = [&](I32 status) {
    ierr = status < 0 ? status : -1;
    ERRMES("EQUINT", label, LPU, ierr);
    leave();
  };

  SearchWork work;
  if (!allocate(work, nbdy, label)) {
    if (LPU > 0) {
      write_line(LPU, "");
      write_line(LPU, Line().x(7).a("Error in array allocation: ISTAT = ").i(1, 5).str());
      write_line(LPU, Line().x(7).x(27).a("LAB   = ").i(label, 5).str());
    }
    return fail(-1);
  }

  const bool batch = run_flags().DEFAULTS_BATCH;
  SearchValues v;
  if (batch) {
    // Cleared before anything can fail, so that an earlier search's success is not read as the
    // result of this one.
    STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND = false;
    label = 100;
    if (!batch_values(v, LPU)) return fail(-1);
  } else {
    I32 status = 0;
    if (!ask_values(DIA, v, label, status)) return fail(status);
  }
  const float omega = 2.0f * kPiF / v.period;
  const EquilibriumTolerances tol =
      equilibrium_tolerances(v.period, v.position_tolerance, v.direction_tolerance);
  const double dt = v.time_increment;

  const View1<float> damping = dms::array_view<float>(IWA, da::kStaticDamping);
  if (v.damping == 1) {
    CALCRT(nbdy, dms::array_view<float>(IWA, da::BODMAS).all(), omega, damping.all());
  } else {
    // The array lives in IWA and would otherwise keep its former contents; the smaller of the two
    // sizes keeps the fill inside it.
    std::fill_n(damping.begin(), std::min<I32>(6 * nbdy, damping.size()), 0.0f);
  }

  const View1<const I32> kbdy = dms::array_view<I32>(IWA, ip::KBDY);
  const View1<const I32> moelim = dms::array_view<I32>(IWA, ip::MOELIM);
  const View1<I32> ndof{work.ndof}, elim{work.elim};
  for (I32 b = 1; b <= nbdy; ++b) {
    const I32 type = sysdb::record(sysdb::kbdy::kLayout, kbdy, b, nikbdy)(sysdb::kbdy::IBDTYP);
    // A body whose motion is given as input has nothing to balance, hence 0.
    ndof(b) = type == sysdb::body_type::kSmallVolume3Dof ? 3
              : type == sysdb::body_type::kMotionAsInput ? 0
                                                         : 6;
    const View1<const I32> list = sysdb::record(moelim, b, da::kEliminatedWords);
    const View1<I32> flags = sysdb::record(elim, b, 6);
    // The first word of the list is its count, the numbers follow. A list 2, 3, 5 flags degrees of
    // freedom 3 and 5. The count is capped at 6 and numbers outside 1 to 6 are ignored, so no flag
    // is written outside the body's own six.
    for (I32 i = 1; i <= std::min(list(1), 6); ++i) {
      const I32 dof = list(1 + i);
      if (dof >= 1 && dof <= 6) flags(dof) = 1;
    }
  }

  const bool drift_reference = isys(da::isys::kDriftReference) == 1;
  const View1<float> drift =
      drift_reference ? dms::array_view<float>(IWA, da::kDriftRecords) : View1<float>();
  // Taken once and read after each step, so these arrays must keep their place in IWA while the
  // loop runs.
  const View1<const double> state = dms::array_view<double>(IWA, da::STATE);
  const View1<const double> velloc = dms::array_view<double>(IWA, da::VELLOC);
  const View1<const double> accloc = dms::array_view<double>(IWA, da::ACCLOC);
  const std::span<const float> rwa(reinterpret_cast<const float*>(IWA.data()), IWA.size());
  const View1<const I32> kbdy_all = kbdy;
  // Refers to the vectors in work without owning them; they must not be resized while the loop
  // runs.
  const EquilibriumSaves saves{work.posini, work.state, work.accelerations, work.velocities};

  EvaluationContext ctx;
  ctx.iwa = IWA;
  ctx.module = kStaticProgram;
  ctx.dtsub = dt;
  ctx.h = static_cast<float>(ctx.dtsub);
  ctx.block_index = 1;
  ctx.substep = 1;
  ctx.nextra = 1;
  ctx.iterm = ITERM;
  ctx.lpu = LPU;
  I32 since_check = kStepsBetweenChecks;
  float et = 0.0f, er = 0.0f;
  bool found = false;
  for (I32 s = 1; s <= v.max_steps && !found; ++s) {
    ++since_check;
    // Moves the drift reference position along with each body before the step, so that the step
    // starts with the two coinciding.
    if (drift_reference) {
      for (I32 b = 1; b <= nbdy; ++b) {
        const auto d = sysdb::record(da::kDriftLayout, drift, b, da::kDriftWords);
        const bs::Record<const double> x = sysdb::record(bs::kLayout, state, b, bs::kWords);
        for (I32 j = 1; j <= 6; ++j) d.at(da::kDriftPosition, j - 1) = static_cast<float>(x.at(bs::kX, j - 1));
      }
    }
    I32 status = 0;
    const float grav = REGET1(IWA, ip::kEnvironment, sysdb::env::GRAV.position(), status);
    const float rhow = REGET1(IWA, ip::kEnvironment, sysdb::env::RHOW.position(), status);
    const float rhoa = REGET1(IWA, ip::kEnvironment, sysdb::env::RHOA.position(), status);
    const float depth = REGET1(IWA, ip::kEnvironment, sysdb::env::DEPTH.position(), status);
    EXTSTATES::UPD_EXT_STA(IWA, rwa, external_pointers(IWA), nikbdy, kbdy_all.all(),
                           kStaticProgram, nbdy, v.max_steps, 1, v.time_increment, rhow, rhoa,
                           grav, depth);
    ctx.step = s;
    ctx.store_flag = 0;
    EULMOD(ctx, status);
    label = 2000;
    if (status < 0) return fail(status);
    // s & (s - 1) is 0 only for powers of two: 8 & 7 is 0 and prints, 12 & 11 is 8 and does not.
    // Long searches thus give at most 18 lines.
    if (!batch && s <= kLastProgressStep && (s & (s - 1)) == 0 && ITERM > 0) {
      write_line(ITERM, "");
      write_line(ITERM, Line().a(" Step no. ").i(s, 6).a(" is completed").str());
    }
    et = residual(velloc, accloc, nbdy, 1, tol.velocity, tol.acceleration);
    er = residual(velloc, accloc, nbdy, 4, tol.angular_velocity, tol.angular_acceleration);
    if (equilibrium_check_due(et, er, s, v.max_steps, since_check)) {
      // Restarted whether or not the position is accepted. After a refusal at step 40 the next
      // check can come at step 1040, or earlier at the last permitted step.
      since_check = 0;
      bool accepted = false;
      ACCEPT_EQ(IWA, dt, saves, tol, work.ndof, work.elim, accepted, TP, ITERM, LPU, status);
      if (status < 0) return fail(status);
      found = accepted;
    }
  }

  if (batch) {
    STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND = found;
  } else if (!found && ITERM > 0) {
    // These are the last step's residuals, as multiples of the tolerances. Both can be below 1
    // here, when the residuals passed but ACCEPT_EQ refused the position or no check was due yet.
    PRILFD(1, ITERM);
    PRIREA("Maximum relative position error", "ERR1", et, 0, "", ITERM);
    PRIREA("Maximum relative heading error", "ERR2", er, 0, "", ITERM);
  }
  // The stepping leaves its own rates and update times in the couplings; clearing them keeps the
  // search's artificial time history out of later use.
  reset_moment_couplings(IWA);
  if (!batch && ITERM > 0) {
    PRILFD(1, ITERM);
    outcome_block(found, ITERM);
  }
  // The print file gets the outcome in batch mode too, unlike the screen.
  if (LPU > 0) {
    PRILFD(3, LPU);
    outcome_block(found, LPU);
    PRILFD(1, LPU);
  }
  leave();
}

}  // namespace orva
