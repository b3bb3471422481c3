/*
 * Adds up the forces and moments on one body for the static program, as three columns of six
 * values and as a table of components, one slot per kind of force. FORESS builds a StaticSum for
 * the call, and run() takes it through the steps in a fixed order: wave period, the body's own
 * forces, connections and thrusters, kinematic force, total. Later steps read sums that earlier
 * ones leave in the members. The bodies of a pass must be taken from body 1 on, because its call
 * clears the component table, fixes the wave period and computes the couplings for all of them.
 * Counters, print settings and drift work areas stay in a module state between calls.
 */
#include "statics/static_force_sum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dynamics/external_functions_run.h"
#include "extlink/ext_states.h"
#include "forces/current_force.h"
#include "forces/damping_force.h"
#include "forces/drift_force.h"
#include "forces/external_force.h"
#include "forces/force_accumulator.h"
#include "forces/nmrwf_adapters.h"
#include "forces/restoring_force.h"
#include "forces/sample_interpolation.h"
#include "forces/slender_elements.h"
#include "forces/small_body.h"
#include "forces/specified_force.h"
#include "forces/time_dependent_mass.h"
#include "forces/turbine_loads.h"
#include "forces/velocity_filter.h"
#include "forces/wind_force.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "numerics/vector_helpers.h"
#include "records/print_helpers.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/force_slots.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_layout.h"
#include "statics/static_dp_demand.h"
#include "statics/static_force_terms.h"
#include "stationkeeping/bumper_model.h"
#include "stationkeeping/catenary_force.h"
#include "stationkeeping/coupling_forces.h"
#include "stationkeeping/elongation_element.h"
#include "stationkeeping/fender_model.h"
#include "stationkeeping/lift_surface_force.h"
#include "stationkeeping/thruster_forces.h"
#include "store/dms.h"
#include "sysdesc/system_echo.h"
#include "waves/drift_force.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;
namespace ke = sysdb::kelm;
namespace kt = sysdb::kthr;
namespace rt = sysdb::rthr;
namespace da = dynarr;
namespace mr = mass_record;
namespace bs = body_state;

constexpr std::string_view kName = "FORESS";
// Handed to the models as the calling program. slender() and external() write the same 2 as a
// literal, so a change here has to reach them too.
constexpr I32 kProgram = 2;
// ISYS: the drift method, 1 spectral drift (every body has its drift record), 2 the stored force.
constexpr auto kDriftMethod = da::isys::kDriftReference;
// A coupling of this type yields three moments and no force: couplings() puts them in words 5 to 7
// of the result record and zeros in words 2 to 4.
constexpr I32 kMomentType = 10;
constexpr I32 kGrid = kStaticSpectrumPoints;
constexpr float kStep = kStaticSpectrumStep;
constexpr float kHeadingStep = 0.087266f;
// Room of the scratch array the spectrum keeps for the pass.
constexpr I32 kSpectrumRoom = 2 * kGrid;

// Kinds of the element result records, in their order in a body's block.
namespace kind {
// The values are positions, not mere labels: record() finds the count of kind k in word 1 + k of
// the body's index and adds up the counts of the kinds before it. Renumbering a kind moves its
// results. Kind 4 keeps its place in that count although nothing here stores to it.
constexpr I32 kCouplings = 1, kElements = 2, kThrusters = 3, kSpecified = 5, kExternal = 6;
}

// What has to outlast one StaticSum, which lives for a single call. Evaluations share this state,
// so the flags set for body 1, such as first_pass, are what the later bodies of the pass see.
struct ForessState {
  I32 ienter = 0;
  I32 label = 0;                       // the last error label set, kept between calls
  std::array<double, 9> drift_rot{};   // the drift rotation
  std::array<float, da::kDriftWords> no_drift{};  // the drift record of a caller without one
  std::array<float, kSpectrumRoom> drift_work{};  // the drift model's spectrum work
  std::vector<float> scratch;          // when the caller's scratch is too short
  I32 wave_rew = -1, wave_irw = -1;    // the wave condition whose period was last fixed
  bool first_pass = true;              // the pass is the condition's first
  // The hook's test-print table.
  I32 nrpri = 0;
  // Both spans only refer to the arrays given to install_static_force_sum(), so those arrays must
  // stay alive as long as forces are evaluated.
  std::span<const std::string> prinam;
  std::span<const std::int32_t> ipramt;
};
// Declared ahead because foress_state() names it as a template argument while its own body calls
// foress_state(). A reset also drops the print table: nrpri is then 0 and run() no longer asks
// IPRINT for a print amount.
void reset_foress_state();
ForessState& foress_state() { return module_instance<ForessState>(reset_foress_state); }
void reset_foress_state() { foress_state() = {}; }

using Six = std::array<double, 6>;
using Six32 = std::array<float, 6>;

// Reads exactly six values, so the span must hold at least that many; anything behind them is
// ignored.
Six32 narrow(std::span<const double> f) {
  Six32 out{};
  for (std::size_t i = 0; i < 6; ++i) out[i] = static_cast<float>(f[i]);
  return out;
}
// Values beyond n stay zero, which lets a body with three freedoms hand on a full vector of six. n
// may not exceed six or the length of f.
Six widen(std::span<const float> f, std::size_t n = 6) {
  Six out{};
  for (std::size_t i = 0; i < n; ++i) out[i] = f[i];
  return out;
}
// Sends each value through single precision and back, so 0.1 returns as about 0.1000000015. Steps
// use it where a force enters the double sum with single-precision accuracy; leaving it out
// changes the last digits of the results.
Six rounded(std::span<const double> f) { return widen(narrow(f)); }

// One evaluation for one body. The object holds a reference to the call and views into the work
// array, so it must not outlive either. The steps talk to each other through the members: status_
// for errors, rollpitch_ and the work spans for input, and the vectors at the end for the
// positioning demand.
class StaticSum {
 public:
  // Sets up views only and computes nothing. The views refer to the work array itself, so an
  // assignment such as the new wave period in env_ changes the stored data that later calls read.
  StaticSum(const StaticForceCall& call, I32 ibdy, std::span<double> force, std::span<float> stiff)
      : c_(call), b_(ibdy), force_(force), stiff_(stiff), st_(foress_state()) {
    const std::span<I32> iwa = call.iwa;
    isys_ = layout::record_view(sy::kLayout, dms::array_view<I32>(iwa, ip::ISYS));
    nbdy_ = isys_(sy::NBDY);
    nikbdy_ = isys_(sy::NIKBDY);
    nirbdy_ = isys_(sy::NIRBDY);
    kbdy_all_ = dms::array_view<I32>(iwa, ip::KBDY);
    irbdy_all_ = dms::array_view<I32>(iwa, ip::IRBDY);
    kbdy_ = sysdb::record(sysdb::kbdy::kLayout, kbdy_all_, b_, nikbdy_);
    irbdy_ = sysdb::record(sysdb::irbdy::kLayout, irbdy_all_, b_, nirbdy_);
    env_ = layout::record_view(sysdb::env::kLayout, dms::array_view<float>(iwa, ip::kEnvironment));
    // The arrays of all bodies are kept beside the records of this one because the couplings and
    // the turbine models are given the other bodies' states, velocities and rotations as well.
    state_all_ = dms::array_view<double>(iwa, da::STATE);
    velloc_all_ = dms::array_view<double>(iwa, da::VELLOC);
    gamma_all_ = dms::array_view<double>(iwa, da::BODTRA);
    state_ = sysdb::record(bs::kLayout, state_all_, b_, bs::kWords);
    velloc_ = sysdb::record(velloc_all_, b_, 6);
    gamma_ = sysdb::record(gamma_all_, b_, 9);
    mass_ = sysdb::record(mr::kLayout, dms::array_view<float>(iwa, da::BODMAS), b_, mr::kWords);
    motmod_ = dms::array_view<I32>(iwa, ip::MOTMOD);
    ncomp_ = isys_(sr::kPerBodyRecords);
    table_ = dms::array_view<double>(iwa, sysdb::ipdms::kBodyForceRecords);
    index_ = dms::array_view<I32>(iwa, sysdb::ipdms::IPELFO);
    results_ = dms::array_view<float>(iwa, sysdb::ipdms::kForceOutput);
    // The largest list lengths in the system. They fix where each list starts inside a KBDY
    // record, so the words for elements, thrusters, couplings and specified forces are found
    // through them and not through this body's own counts.
    lists_ = kb::Lists{isys_(sy::NFIXBD), isys_(sy::MAXELM), isys_(sy::MAXTHR), isys_(sy::MAXSPF),
                       isys_(sy::MAXCPL), isys_(sy::MAXJNT), isys_(sy::MAXXFO)};
  }

  void run(I32& ierr);

 private:
  // Only the value 1 switches a term on. A word that is 0, negative or above 1 counts as off here,
  // which is why the drift and turbine words, tested for being positive, do not go through this
  // method.
  bool on(rb::Word word) const { return irbdy_.get_or(word, 0) == 1; }
  // Motion mode 2 has the three translations only; all other modes count as six. couplings() and
  // external() use the number to leave the moments out of the sum for such a body.
  I32 freedoms_of(I32 body) const { return motmod_.get_or(body, 1) == 2 ? 3 : 6; }
  bool fail(I32& ierr);
  void leave() const;
  template <class T>
  void print(std::string_view label, std::span<const T> f, I32 n = 6) const {
    // Component prints need a print amount of at least 4, which run() also sets when the call asks
    // for a force print.
    if (p_ < 4) return;
    if constexpr (std::is_same_v<T, double>) {
      DARCON(label, n, f, c_.lpu);
    } else {
      RARCON(label, n, f, c_.lpu);
    }
  }
  void heading(std::string_view text) const {
    if (p_ >= 4) PRITEX(text, c_.lpu);
  }
  // Result record R of kind K of body B (empty when the body's index has no such record).
  View1<float> record(I32 b, I32 k, I32 r) const;
  void store(I32 b, I32 k, I32 r, float magnitude, std::span<const double> f, I32 n,
             I32 from = 2) const;

  // The steps share one convention: false means a failure, and run() then ends the evaluation
  // through fail(). A step that does not apply to the body returns true and adds nothing, so run()
  // can chain them all without asking first.
  bool spectrum();
  bool gravity_and_mass();
  bool velocity_terms();
  bool restoring();
  bool wind();
  bool current();
  bool slender();
  bool drift();
  // The wave record of the drift model's irregular sea; empty when there is none.
  std::span<const I32> drift_sea() const {
    // run() sizes the scratch from this record and drift() divides the scratch by it. Both have to
    // go on using the same one, or the drift work area no longer fits.
    const I32 iirw = isys_(sy::IIRW);
    if (iirw < 1) return {};
    return sysdb::record(dms::array_view<I32>(c_.iwa, ip::IIRWAV), iirw,
                         sysdb::iirwav::kRecordWords)
        .all();
  }
  bool small_body();
  bool couplings();
  bool specified();
  bool external();
  bool elements();
  bool positioning_demand();
  bool thrusters();
  void general_lines();
  bool kinematic();

  // A reference, not a copy: the call must stay in place until run() has returned.
  const StaticForceCall& c_;
  I32 b_;
  std::span<double> force_;
  std::span<float> stiff_;
  ForessState& st_;
  ForceAccumulator acc_;
  layout::RecordOf<sy::kLayout, I32> isys_;
  View1<I32> kbdy_all_, irbdy_all_, motmod_, index_;
  kb::Record<I32> kbdy_;
  rb::Record<I32> irbdy_;
  layout::RecordOf<sysdb::env::kLayout, float> env_;
  View1<float> results_;
  layout::RecordOf<mr::kLayout, float> mass_;
  View1<double> state_all_, velloc_all_, gamma_all_, velloc_, gamma_, table_;
  layout::RecordOf<bs::kLayout, double> state_;
  kb::Lists lists_{};
  I32 nbdy_ = 0, nikbdy_ = 0, nirbdy_ = 0, ncomp_ = 0;
  // status_ is shared by all model calls, with a negative value as failure. It has to be checked
  // before the next call and before a view obtained with it is used.
  I32 p_ = 0, status_ = 0;
  std::span<float> scratch_, work_;  // the whole scratch; its part after the spectrum
  std::array<double, 9> rollpitch_{};
  // Sum vectors of the call.
  Six32 wind_{}, drift_{}, current_{}, couplings_{}, specified_{}, external_{}, elements_{},
      thrusters_{}, swell_{}, damping_{}, small_{};
};

// A body's block begins at index word 1 and holds seven words per record, sorted by kind. With a
// start of 1, two couplings and three elements, thruster 2 has 2 + 3 records of other kinds and
// one thruster before it, so it begins at 1 + 7 * (5 + 2 - 1) = 43 and ends at 49.
View1<float> StaticSum::record(I32 b, I32 k, I32 r) const {
  if (index_.size() < 7 * b) return {};
  const View1<const I32> idx = sysdb::record(View1<const I32>(index_), b, 7);
  // A number past the count of its kind would land in the block of the next kind, so it gets an
  // empty view instead.
  if (r < 1 || r > idx(1 + k)) return {};
  I32 before = 0;
  for (I32 j = 2; j <= k; ++j) before += idx(j);
  const I32 at = idx(1) + 7 * (before + r - 1);
  if (at < 1 || at + 6 > results_.size()) return {};
  return results_.part(at, 7);
}

// Word 1 takes the magnitude and n components follow from word `from`, normally 2. Other words
// keep what they held. A result without a record is dropped silently, as the records serve output
// and not the sum. from + n - 1 may not exceed 7.
void StaticSum::store(I32 b, I32 k, I32 r, float magnitude, std::span<const double> f, I32 n,
                      I32 from) const {
  const View1<float> rec = record(b, k, r);
  if (rec.empty()) return;
  rec(1) = magnitude;
  for (I32 i = 1; i <= n; ++i) rec(from + i - 1) = static_cast<float>(View1<const double>(f)(i));
}

// The common way out after an error: sets ierr to -1 and reports the label that the steps stored
// last. It does not clear FORCE, which keeps the terms added before the failure. The false it
// returns lets a step or run() hand the failure on.
bool StaticSum::fail(I32& ierr) {
  ierr = -1;
  ERRMES(kName, st_.label, c_.lpu, ierr);
  if (c_.lpu > 0) {
    write_line(c_.lpu, Line().x(5).a("IENTER =").i(st_.ienter, 6).str());
    write_line(c_.lpu, "");
  }
  leave();
  return false;
}

void StaticSum::leave() const {
  if (p_ < 1) return;
  LEAMES(kName, c_.lpu);
  if (p_ >= 2) DARCON("FORCE ", 18, force_, c_.lpu);
}

// Step 7: the characteristic period, with the spectrum kept in scratch 1..2000 for the pass.
bool StaticSum::spectrum() {
  // Only the call for body 1 does this work. It stores the period with the environment data, where
  // drift() reads it for each body. Without a regular or irregular wave the stored period is left
  // as it is.
  const I32 irew = isys_(sy::IREW), iirw = isys_(sy::IIRW);
  if (b_ != 1 || (irew <= 0 && iirw <= 0)) return true;
  I32 n = 0;
  std::span<const float> rwave, wavsp;
  std::span<const I32> sea;
  if (irew >= 1) {
    const auto set = sysdb::record(sysdb::irewav::kLayout,
                                   View1<const I32>(dms::array_view<I32>(c_.iwa, ip::IREWAV)), irew,
                                   sysdb::irewav::kRecordWords);
    n = set(sysdb::irewav::kComponents);
    const View1<const float> all = dms::array_view<float>(c_.iwa, ip::RREWAV);
    // A start of 0 is read as place 1. A start beyond the array leaves the span empty, so WAVETP
    // gets no data instead of a view outside the store.
    const I32 at = std::max(1, set(sysdb::irewav::kFirst));
    if (at <= all.size()) rwave = all.from(at).all();
  }
  if (iirw >= 1) {
    sea = sysdb::record(dms::array_view<I32>(c_.iwa, ip::IIRWAV), iirw,
                        sysdb::iirwav::kRecordWords)
              .all();
    const View1<const float> all = dms::array_view<float>(c_.iwa, ip::WAVSP1);
    const I32 at = std::max(1, layout::record_view(sysdb::iirwav::kLayout, View1<const I32>(sea))(
                                   sysdb::iirwav::kWindStart));
    if (at <= all.size()) wavsp = all.from(at).all();
  }
  // The spectrum routines' warnings belong to the first evaluation of a wave condition: the
  // search evaluates the same sea at every step.
  st_.first_pass = st_.wave_rew != irew || st_.wave_irw != iirw;
  // tp goes in with the period stored so far and comes back with the one to use. The environment
  // record is changed further down, only after the call has succeeded.
  float tp = env_(sysdb::env::kWavePeriod);
  WAVETP(irew, iirw, n, rwave, sea, wavsp, kGrid, scratch_, kStep, env_.words().all(), tp, c_.lpu,
         st_.first_pass ? c_.lpu : 0, status_);
  if (status_ < 0) return false;
  // The condition is remembered only after success. If WAVETP fails, the next evaluation still
  // counts as the first for this sea and prints its warnings again.
  st_.wave_rew = irew;
  st_.wave_irw = iirw;
  env_(sysdb::env::kWavePeriod) = tp;
  return true;
}

bool StaticSum::gravity_and_mass() {
  if (kbdy_(kb::kGravity) > 0) {
    Six f{};
    FOGRAV(sysdb::record(dms::array_view<float>(c_.iwa, ip::COG), b_, 3).all(),
           sysdb::record(dms::array_view<float>(c_.iwa, ip::RMAS), b_, 7).all(),
           env_(sysdb::env::GRAV), gamma_.all(), f);
    acc_.add<double>(1, f);
    acc_.put<double>(force_slot::kGravity, f);
    // Both slots start with the same weight. small_body() later adds its buoyancy to the total
    // slot alone, so this step has to come before it and kGravity goes on showing the pure weight.
    acc_.put<double>(force_slot::kGravityTotal, f);
    print<double>("F-Grav", f);
  }
  st_.label = 540;
  const I32 itdm = irbdy_.get_or(rb::kTimeDependentMass, 0);
  // The time-dependent mass is set up at iteration 0 only. Later iterations at the same time skip
  // TDMASS, while its force below is evaluated on every call because it depends on the present
  // rotation.
  if (c_.iter == 0) {
    TDMASS(b_, isys_(sysdb::isys_body::kTdmSizeSum), isys_(sysdb::isys_body::kTdmSizeMax), c_.time,
           gamma_.all(), mass_.words().all(), kbdy_.words().all(), itdm, state_.words().all(),
           dms::array_view<I32>(c_.iwa, ip::KTDM).all(),
           dms::array_view<double>(c_.iwa, ip::RTDM).all(), 1, 0, c_.lpu, c_.lpu, status_);
    if (status_ < 0) return false;
  }
  Six f{};
  FOTDM(b_, gamma_.all(), kbdy_.words().all(), itdm, dms::array_view<I32>(c_.iwa, ip::KTDM).all(),
        dms::array_view<double>(c_.iwa, ip::RTDM).all(), env_(sysdb::env::GRAV), f, c_.lpu,
        status_);
  if (status_ < 0) return false;
  // Rounded before both uses, so that the sum and the slot hold the same value. restoring()
  // differs: there the slot keeps full precision.
  f = rounded(f);
  acc_.add<double>(1, f);
  acc_.put<double>(force_slot::kTdm, f);
  print<double>("F-Tdm ", f);
  return true;
}

// Steps 11, 12, 14 and 15: the terms of force mode 2.
bool StaticSum::velocity_terms() {
  // In the other modes the body counts as at rest, and neither the damping nor the retardation
  // terms enter the sum.
  if (c_.mode != static_mode::kWithVelocity) return true;
  st_.label = 500;
  {
    Six32 cr{};
    const View1<const float> all(c_.damping);
    // Six coefficients per body: body 2 takes places 7 to 12. If the array ends earlier, the
    // coefficients stay zero and so the term has no data to work on. This force goes into the sum
    // only and has no slot in the component table.
    if (all.size() >= 6 * b_) std::copy_n(all.ptr(6 * (b_ - 1) + 1), 6, cr.begin());
    Six f{};
    FOCRT(cr, velloc_.all(), f);
    acc_.add<double>(3, rounded(f));
    print<double>("F-Crt ", f);
  }
  if (on(rb::kRetardation)) {
    st_.label = 800;
    // A negative count is treated as none. With no terms the model is not called, and the zero
    // force is still added and put in its slot.
    const I32 nt = std::max(kbdy_(kb::kRetardationUse), 0);
    Six f{};
    if (nt > 0) {
      // Each term takes four integer words, so three terms need 12 from the body's first one.
      // status_ tells whether that stretch lies in the array and is checked below together with
      // the start of the function values.
      const View1<const I32> terms = dms::array_view<I32>(c_.iwa, ip::KRETF)
                                         .subview(kbdy_(kb::kFirstRetardationTerm), 4 * nt,
                                                  status_);
      const View1<const float> retf = dms::array_view<float>(c_.iwa, ip::RETF);
      const I32 at = kbdy_(kb::kRetardationStart);
      if (status_ < 0 || at < 1 || at > retf.size()) {
        status_ = -1;
        return false;
      }
      ForceSumPrint pr = c_.print;
      FORETS(nt, terms.all(), retf.from(at).all(), kbdy_(kb::kRetardationSteps), velloc_.all(), f,
             pr, c_.lpu, status_);
      if (status_ < 0) return false;
    }
    acc_.add<double>(3, f);
    acc_.put<double>(force_slot::kRetardation, f);
    print<double>("F-Reta", f);
  }
  // The linear and the quadratic damping differ only in these entries: switch, matrix, start word,
  // slot, error label, model and print text. The loop takes both through the same steps, and the
  // array below fixes the order of adding them.
  struct Damping {
    rb::Word word;
    I32 array;
    kb::Word start;
    I32 slot, label;
    void (*model)(std::span<const float>, std::span<const double>, std::span<double>);
    std::string_view text;
  };
  for (const Damping d : {Damping{rb::kLinearDamping, ip::DMPL, kb::kDmplStart,
                                  force_slot::kDamping1, 1000, FODMPL, "F-Dmp1"},
                          Damping{rb::kQuadraticDamping, ip::DMPQ, kb::kDmpqStart,
                                  force_slot::kDamping2, 1100, FODMPQ, "F-Dmp2"}}) {
    if (!on(d.word)) continue;
    st_.label = d.label;
    const View1<const float> matrix =
        dms::array_view<float>(c_.iwa, d.array)
            .subview(kbdy_(d.start), column_matrix::kWords, status_);
    if (status_ < 0) return false;
    Six f{};
    d.model(matrix.all(), velloc_.all(), f);
    acc_.add<double>(3, f);
    acc_.put<double>(d.slot, f);
    print<double>(d.text, f);
  }
  return true;
}

// The only step that passes STIFF to a model. It relies on two things run() does first: clearing
// STIFF, which stays zero for a body without stiffness data, and computing the roll-pitch
// rotation.
bool StaticSum::restoring() {
  if (!on(rb::kStiffnessGiven)) return true;
  st_.label = 900;
  RestoringCall rc;
  rc.ibody = b_;
  rc.method = kbdy_(kb::ISTMOD);
  // The panel correction in still water: no elevations are stored in the static program.
  nbc_restoring_call(c_.iwa, b_, rc, status_);
  if (status_ < 0) return false;
  const View1<const float> stif =
      dms::array_view<float>(c_.iwa, ip::STIF)
          .subview(kbdy_(kb::kStifStart), stiffness_record::kWords, status_);
  if (status_ < 0) return false;
  Six f{};
  FOSTI1(rc, stif.all(), state_.words().all(), rollpitch_, stiff_, f, c_.lpu, status_);
  if (status_ < 0) return false;
  // The sum takes the force in single precision while the slot keeps the full double, so the two
  // can differ in the last digits. StaticDynamicAgreementTest checks both to the bit, so neither
  // line can change its precision alone.
  acc_.add<double>(1, rounded(f));
  acc_.put<double>(force_slot::kRestoring, f);
  print<double>("F-Stif", f);
  return true;
}

bool StaticSum::wind() {
  const I32 iwista = isys_(sy::IWISTA);
  const bool table = on(rb::kWindCoefficients);
  // Needs a chosen wind station and something for the wind to act on: wind coefficients or the
  // data of one of the two turbine types. Otherwise the wind slot keeps the zeros from the
  // clearing of the table.
  if (iwista < 1 || !(table || irbdy_.get_or(rb::kWindTurbineRead, 0) > 0 ||
                      irbdy_.get_or(rb::kVerticalTurbineRead, 0) > 0)) {
    return true;
  }
  st_.label = 1300;
  const auto iwinpa = sysdb::record(sysdb::iwinpa::kLayout,
                                    View1<const I32>(dms::array_view<I32>(c_.iwa, ip::IWINPA)),
                                    iwista, sysdb::iwinpa::kRecordWords);
  const View1<const float> wstate = sysdb::record(dms::array_view<float>(c_.iwa, ip::RWINPA),
                                                  iwista, isys_(sy::kWindStationReals));
  const View1<const float> wico = dms::array_view<float>(c_.iwa, ip::WICO);
  // The body's wind data begin here: word p + 1 goes into the wind velocity call and the
  // coefficients for FOWIFO start at p + 2.
  const I32 p = kbdy_(kb::kWicoStart);
  std::array<float, 3> vel{};
  const WindChannels none{};
  GETWIND_RG(b_, c_.time, state_.span(bs::kX, 3), iwinpa(sysdb::iwinpa::kType), 1, none, 0,
             wico.get_or(p + 1, 0.0f), wstate.all(), vel, c_.lpu, status_);
  if (status_ < 0) return false;
  Six w{};
  // The three branches exclude each other. A body marked for the first turbine model takes its
  // load, else one marked for the vertical turbine takes that, else the coefficients give the
  // force. A turbine body therefore gets no coefficient force here, even if it has coefficients.
  if (kbdy_(kb::kWindTurbine) >= 1) {
    const TurbineCoupling t = turbine_coupling(c_.iwa, b_, true, c_.lpu, status_);
    if (status_ < 0) return false;
    GETWIND_WT(c_.time, state_.words().all(), gamma_.all(), iwinpa(sysdb::iwinpa::kType), vel, c_.lpu,
               status_);
    if (status_ < 0) return false;
    ORVA2_SENKIL(kProgram, c_.iter, c_.time, vel, c_.dt, b_, gamma_all_.all(), velloc_all_.all(),
                 state_all_.all(), w, t.rcpl, t.control, 0, c_.lpu, status_);
    if (status_ < 0) return false;
    w = rounded(w);
  } else if (kbdy_(kb::kVerticalTurbine) >= 1) {
    const TurbineCoupling t = turbine_coupling(c_.iwa, b_, false, c_.lpu, status_);
    if (status_ < 0) return false;
    // The vertical turbine may be tied to a second body. Without one, the body's own rotation
    // stands in for the other.
    const std::span<const double> other =
        t.other >= 1 ? sysdb::record(gamma_all_, t.other, 9).all() : gamma_.all();
    GETWIND_VWT(c_.time, state_.words().all(), gamma_.all(), other, iwinpa(sysdb::iwinpa::kType), vel,
                c_.lpu, status_);
    if (status_ < 0) return false;
    ORVA2_VTURB(kProgram, c_.iter, c_.time, vel, c_.dt, b_, t.other, gamma_all_.all(),
                velloc_all_.all(), w, t.rcpl, 0, c_.lpu, status_);
    if (status_ < 0) return false;
    w = rounded(w);
  } else {
    const std::array<I32, 2> methods = {1, 1};
    std::span<const float> coefficients;
    if (p >= 1 && p + 2 <= wico.size() + 1) coefficients = wico.from(p + 2).all();
    Six32 f{};
    FOWIFO(b_, vel, kbdy_(kb::kWindDirections), coefficients, kbdy_(kb::kWindCoefficients),
           state_.words().all(), methods, work_, static_cast<I32>(work_.size()), f, c_.lpu, status_);
    if (status_ < 0) return false;
    w = widen(f);
  }
  // Kept for positioning_demand(), which reads this vector and not the slot.
  wind_ = narrow(w);
  acc_.add<double>(3, w);
  acc_.put<double>(force_slot::kWind, w);
  print<double>("F-Wind", w);
  return true;
}

bool StaticSum::current() {
  const I32 icur = isys_(sy::ICUSTA);
  const bool lin = on(rb::kLinearCurrent), qua = on(rb::kQuadraticCurrent);
  // Any nonzero current number counts as a current, unlike the wind, which needs a number of at
  // least 1.
  if (!(lin || qua) || icur == 0) return true;
  st_.label = 1400;
  // Returns the coefficients from the body's start word to the end of the array, or an empty span
  // when the start lies outside it, as it may for a part that is switched off.
  const auto table = [&](I32 array, kb::Word start) {
    const View1<const float> all = dms::array_view<float>(c_.iwa, array);
    const I32 at = kbdy_(start);
    return at >= 1 && at <= all.size() ? all.from(at).all() : std::span<const float>();
  };
  // The velocity-dependent mode takes the current relative to the body.
  const I32 velocity = c_.mode == static_mode::kWithVelocity ? 2 : 1;
  const CurrentPart l{lin ? 2 : 0, velocity, 1, kbdy_(kb::kLinearCurrentDirections),
                      table(ip::C1CO, kb::kC1coStart)};
  const CurrentPart q{qua ? 2 : 0, velocity, 1, kbdy_(kb::kQuadraticCurrentDirections),
                      table(ip::C2CO, kb::kC2coStart)};
  Six f1{}, f2{};
  FOCURR(icur, c_.time, l, q, state_.words().all(), work_, static_cast<I32>(work_.size()), f1, f2, 1,
         c_.lpu, status_);
  if (status_ < 0) return false;
  Six sum{};
  for (std::size_t i = 0; i < 6; ++i) {
    // The two parts are added in double and then rounded once. The sum takes this rounded value
    // while the two slots keep the unrounded parts, so adding up the slots can differ from it in
    // the last digits.
    current_[i] = static_cast<float>(f1[i] + f2[i]);
    sum[i] = current_[i];
  }
  acc_.add<double>(2, sum);
  acc_.put<double>(force_slot::kCurrent1, f1);
  acc_.put<double>(force_slot::kCurrent2, f2);
  heading("Current force");
  print<double>("F-Cur1", f1);
  print<double>("F-Cur2", f2);
  return true;
}

// One model call returns four kinds of load, which go to different columns: volume forces to
// column 1, wave forces to column 2, slamming and wind on the elements to column 3.
bool StaticSum::slender() {
  if (!on(rb::kSlenderElements)) return true;
  st_.label = 1550;
  Six32 fwind{}, slam{}, wave{}, vol{}, total{};
  std::array<float, 36> amdhf{}, added{};
  const I32 iwista = isys_(sy::IWISTA);
  // Zero means no wind: the wind station data are then left out of the call as well.
  const I32 model =
      iwista >= 1 ? sysdb::record(sysdb::iwinpa::kLayout, dms::array_view<I32>(c_.iwa, ip::IWINPA),
                                  iwista, sysdb::iwinpa::kRecordWords)(sysdb::iwinpa::kType)
                  : 0;
  SlenderCall call;
  call.iwa = c_.iwa;
  call.iprog = 2;
  call.icur = isys_(sy::ICUSTA);
  call.rho = env_(sysdb::env::RHOW);
  call.g = env_(sysdb::env::GRAV);
  call.wind_model = model;
  if (model != 0) {
    call.wstate = sysdb::record(dms::array_view<float>(c_.iwa, ip::RWINPA), iwista,
                                isys_(sy::kWindStationReals))
                      .all();
  }
  call.time = c_.time;
  call.lpu = c_.lpu;
  FODHF(call, b_, fwind, slam, amdhf, wave, vol, added, state_.words().all(), gamma_.all(), total,
        velloc_.all(), status_);
  if (status_ < 0) return false;
  if (kbdy_(kb::kAerodynamicCounter) > 0) {
    const Six w = widen(fwind);
    acc_.add<double>(3, w);
    // Added to the slot, not put, because wind() may already have stored its force there. This
    // step must therefore stay behind wind(). If wind() did nothing, the slot still has the zeros
    // from the clearing of the table.
    const View1<double> s = acc_.slot(force_slot::kWind);
    for (I32 i = 1; i <= 6; ++i) s(i) += View1<const double>(w)(i);
    print<float>("FwiDEF", fwind);
  }
  acc_.add<float>(1, vol);
  acc_.add<float>(2, wave);
  acc_.add<float>(3, slam);
  acc_.put<float>(force_slot::kVolume, vol);
  acc_.put<float>(force_slot::kElementWave, wave);
  acc_.put<float>(force_slot::kSlamming, slam);
  heading("Force DiHyFo");
  print<float>("F-Vol ", vol);
  print<float>("F-Wave", wave);
  print<float>("F-Slam", slam);
  return true;
}

bool StaticSum::drift() {
  if (irbdy_.get_or(rb::kDriftForces, 0) <= 0) return true;
  const I32 method = isys_(kDriftMethod);
  const I32 irew = isys_(sy::IREW), iirw = isys_(sy::IIRW);
  // The body's drift record; one record serves every body when the store holds only one.
  const View1<float> records(c_.drift);
  // Method 1 writes its mean drift into the record chosen here and method 2 reads it back. With
  // room for two records, body 2 gets the second and body 3 falls back on the first. If not even
  // one fits, the zero-initialised record of the module state is used.
  const auto rec = layout::record_view(
      da::kDriftLayout, records.size() >= da::kDriftWords * b_
                            ? sysdb::record(records, b_, da::kDriftWords)
                        : records.size() >= da::kDriftWords ? records.part(1, da::kDriftWords)
                                                            : View1<float>(st_.no_drift));
  const View1<const I32> mask = irbdy_.part(rb::kDriftForceDofs, 6);
  const float yaw = static_cast<float>(state_(bs::kYaw));
  if (method == 1) {
    const I32 ndirt = kbdy_(kb::kDriftDirections), nfrt = kbdy_(kb::kDriftFrequencies);
    const I32 p = kbdy_(kb::kWadrStart);
    const View1<const float> wadr = dms::array_view<float>(c_.iwa, ip::WADR);
    const std::span<const I32> sea = drift_sea();
    // The work area is cut in two: five values per direction for the first part and the rest for
    // the second. With 36 directions the first part takes 180 values. run() reserves room for
    // both.
    const std::size_t spread = 5 * static_cast<std::size_t>(drift_work_directions(sea, ndirt));
    const std::span<float> work2 = work_.first(std::min(spread, work_.size()));
    const std::span<float> work3 = work_.subspan(work2.size());
    // Serves the wind sea and the swell alike. The flag picks the error label, the spectrum array,
    // its start word and the direction record; the coefficients are the same for both. Components
    // that are not computed stay as they are in `out`, which is zero on entry.
    const auto pass = [&](bool swell, Six32& out) {
      st_.label = swell ? 1750 : 1700;
      const View1<const float> spectra =
          dms::array_view<float>(c_.iwa, swell ? ip::WAVSP2 : ip::WAVSP1);
      const I32 at =
          std::max(1, layout::record_view(sysdb::iirwav::kLayout, View1<const I32>(sea))(
                          swell ? sysdb::iirwav::kSwellStart : sysdb::iirwav::kWindStart));
      const std::span<const float> wavsp =
          at <= spectra.size() ? spectra.from(at).all() : std::span<const float>();
      const std::span<const float> wadrp =
          sysdb::record(dms::array_view<float>(c_.iwa, swell ? ip::WADRP2 : ip::WADRP1), iirw, 2)
              .all();
      // The table at p holds the frequencies, then the directions. With p = 1, 20 frequencies and
      // 10 directions, these are places 1 to 20 and 21 to 30.
      const std::span<const float> dirt = wadr.subview(p + nfrt, ndirt, status_).all();
      const std::span<const float> frt = wadr.subview(p, nfrt, status_).all();
      if (status_ < 0) return false;
      for (I32 k = 1; k <= 6; ++k) {
        if (mask(k) != 1) continue;
        // The stored offsets count from 1, hence the - 1. With p = 1 and an offset of 31 the
        // coefficients start at 31, and for 10 directions and 20 frequencies they run to 230.
        const I32 start = p + kbdy_.at(kb::kDriftDofs, k - 1) - 1;
        const View1<const float> coef = wadr.subview(start, ndirt * nfrt, status_);
        if (status_ < 0) return false;
        float tp = env_(sysdb::env::kWavePeriod);
        // The drift model works in an area of its own: the pass's spectrum stays in the
        // scratch places 1..2000 for every body of the pass. Its spectrum warnings belong to
        // the condition's first pass; a failure later is computed again to report it whole.
        for (const I32 unit : {st_.first_pass ? c_.lpu : 0, c_.lpu}) {
          // Clears the failure of the silent run so that the repeat starts anew. On a first pass
          // the unit is already the print unit, and the loop ends after one run whatever the
          // result.
          status_ = 0;
          WAVF2A(1, 1, irew, iirw, swell ? 1 : 0, 0, {}, sea, wavsp, wadrp, kGrid, st_.drift_work,
                 kStep, work2, work3, ndirt, nfrt, dirt, frt, coef.all(), env_(sysdb::env::GRAV),
                 yaw, kHeadingStep, View1{out}(k), rec.at(da::kDriftSlope, k - 1), tp, unit,
                 status_);
          if (status_ >= 0 || unit == c_.lpu) break;
        }
        if (status_ < 0) return false;
        env_(sysdb::env::kWavePeriod) = tp;
      }
      return true;
    };
    if (iirw > 0 && !pass(false, drift_)) return false;
    // This assignment replaces the mean drift of the last evaluation, and the swell below is added
    // to it. Swapping the two would lose the swell, and adding here would let the force grow from
    // one evaluation to the next.
    for (I32 k = 1; k <= 6; ++k) rec.at(da::kMeanDrift, k - 1) = View1{drift_}(k);
    const Six d = widen(drift_);
    acc_.add<double>(3, d);
    acc_.put<double>(force_slot::kDrift, d);
    heading("Force Drift");
    print<float>("F-DriW", drift_);
    // Swell is counted only when no regular wave is chosen and the sea record names a swell
    // spectrum.
    if (irew == 0 && iirw >= 1 &&
        layout::record_view(sysdb::iirwav::kLayout,
                            View1<const I32>(sea))(sysdb::iirwav::kSwellSpectrum) >= 1) {
      if (!pass(true, swell_)) return false;
      for (I32 k = 1; k <= 6; ++k) rec.at(da::kMeanDrift, k - 1) += View1{swell_}(k);
      const Six s = widen(swell_);
      acc_.add<double>(3, s);
      acc_.put<double>(force_slot::kSwellDrift, s);
      heading("Force Drift");
      print<float>("F-DriS", swell_);
    }
  }
  // The yaw is taken relative to the heading stored in the drift record. With a yaw of 0.3 and a
  // stored heading of 0.1, the rotation uses 0.2. Roll and pitch enter in full.
  const auto drift_rotation = [&] {
    const std::array<double, 3> e = {state_(bs::kRoll), state_(bs::kPitch),
                                     state_(bs::kYaw) - rec(da::kDriftYaw)};
    D_TRAMAT(e, st_.drift_rot);
  };
  // Does not compute the drift anew: it takes the mean force and slopes in the record, corrects
  // them for the present yaw and rotates the result with drift_rot, so the rotation has to be set
  // first.
  if (method == 2) {
    drift_rotation();
    Six d{};
    FOWA2(3, mask.all(), rec.span(da::kMeanDrift, 6), rec.span(da::kDriftSlope, 6), yaw,
          rec(da::kDriftYaw), d);
    TTV6(d, st_.drift_rot);
    acc_.add<double>(3, d);
    acc_.put<double>(force_slot::kDrift, d);
    heading("Force Drift");
    print<double>("F-Drif", d);
  }
  if (on(rb::kDriftDamping)) {
    Six32 coef{};
    const View1<const float> wadd = dms::array_view<float>(c_.iwa, ip::WADD);
    const I32 n = kbdy_(kb::kDriftDampingModel);
    // Seven values per entry of the table. INWADD reads it at the stored wave period, which is why
    // the period of the pass must be fixed before this step.
    const View1<const float> table = wadd.subview(kbdy_(kb::kWaddStart), 7 * n, status_);
    if (status_ < 0) return false;
    INWADD(n, table.all(), env_(sysdb::env::kWavePeriod), coef, c_.lpu, status_);
    if (status_ < 0) return false;
    const I32 icur = isys_(sy::ICUSTA);
    // Without a current the coefficients are still looked up, but no damping force arises and the
    // slot stays zero.
    if (icur != 0) {
      drift_rotation();
      const float beta =
          sysdb::record(dms::array_view<float>(c_.iwa, ip::WADRP1), std::max(1, iirw), 2)(1);
      FOWADD(icur, c_.time, widen(drift_), state_.words().all(), beta, coef, damping_, c_.lpu, status_);
      if (status_ < 0) return false;
      std::array<float, 9> r{};
      for (std::size_t i = 0; i < 9; ++i) r[i] = static_cast<float>(st_.drift_rot[i]);
      TRAN6L(damping_, r);
      const Six b = widen(damping_);
      acc_.add<double>(3, b);
      acc_.put<double>(force_slot::kDriftDamping, b);
      // From here on drift_ holds drift and damping together, the form in which
      // positioning_demand() takes it. The sum already has both, each added on its own.
      for (std::size_t i = 0; i < 6; ++i) drift_[i] += damping_[i];
    }
    print<float>("F-Damp", drift_);
  }
  return true;
}

bool StaticSum::small_body() {
  if (!on(rb::kSmallBody)) return true;
  st_.label = 1900;
  std::array<double, 3> sigma{}, fs{};
  // Hands the small-body model the three forces summed so far. The step must therefore come after
  // the body's other forces; moved forward, it would work with an incomplete load.
  for (I32 i = 1; i <= 3; ++i) View1{sigma}(i) = acc_.total(i);
  double buoy = 0.0;
  const View1<float> rsml = dms::array_view<float>(c_.iwa, ip::RSML);
  std::span<float> rec;
  if (kbdy_(kb::kRsmlStart) >= 1 && kbdy_(kb::kRsmlStart) <= rsml.size()) {
    rec = rsml.from(kbdy_(kb::kRsmlStart)).all();
  }
  const std::array<float, 3> none{};
  FOSMLB(isys_(sy::ICUSTA), 0.0f, kbdy_(kb::NDEPTH), kbdy_(kb::IDREF), kbdy_(kb::ISOIL),
         kbdy_(kb::NDFRIC), kbdy_(kb::NDCAP), state_.words().all(), none, none, rec,
         env_(sysdb::env::GRAV), env_(sysdb::env::RHOW), c_.dt, c_.time, c_.iter,
         mass_.words().all(), fs, buoy, sigma, c_.lpu, status_);
  if (status_ < 0) return false;
  acc_.add<double>(2, fs, 3);
  acc_.put<double>(force_slot::kSmallBody, fs, 3);
  // Buoyancy counts with the weight: it goes into the vertical force of column 1 and the total
  // gravity slot, not into the small-body slot. Column index 2 and slot place 3 are the same
  // component, counted from 0 and from 1.
  acc_.column(1)[2] += buoy;
  acc_.slot(force_slot::kGravityTotal)(3) += buoy;
  for (std::size_t i = 0; i < 3; ++i) {
    small_[i] = static_cast<float>(fs[i]);
    // Lets the positioning demand see this force as part of the current load. The component table
    // keeps it apart in its own slot.
    current_[i] += small_[i];
  }
  print<float>("F-Smlb", small_, 3);
  return true;
}

bool StaticSum::couplings() {
  // In a pass over several bodies the call for body 1 computes the couplings of all bodies, and
  // the later calls only pick up their own slot below. With two bodies, body 2 gets nothing if
  // body 1 was not evaluated first. With pass 0 each call computes them anew.
  if (b_ == 1 || c_.pass <= 0) {
    st_.label = 2100;
    const View1<const I32> kcpl = dms::array_view<I32>(c_.iwa, ip::KCPL);
    const I32 nikcpl = isys_(sy::NIKCPL);
    CouplingCall call;
    call.iwa = c_.iwa;
    call.iter = c_.iter;
    call.time = c_.time;
    call.dt = c_.dt;
    call.module = kProgram;
    call.lpu = c_.lpu;
    I32 ipri = c_.coupling_print >= 1 ? 1 : 0;
    if (p_ >= 5) ipri = 3;
    for (I32 j = 1; j <= nbdy_; ++j) {
      const auto kj = sysdb::record(sysdb::kbdy::kLayout, kbdy_all_, j, nikbdy_);
      if (sysdb::record(sysdb::irbdy::kLayout, irbdy_all_, j, nirbdy_)
              .get_or(rb::kCouplingAttached, 0) != 1)
        continue;
      // Walks the coupling ends in body j's own list. A coupling between two bodies stands in both
      // lists and is evaluated once for each, with j telling FOCPL which end is meant.
      for (I32 c = 1; c <= kj(kb::kCouplingEnds); ++c) {
        const I32 icpl = kj(kb::coupling_word(lists_.nfixbd, lists_.maxelm, lists_.maxspf, lists_.maxthr, c));
        std::array<double, 12> work{};
        std::string chid;
        FOCPL(call, j, icpl, state_all_.all(), velloc_all_.all(), gamma_all_.all(), work, ncomp_,
              table_.all(), ipri, chid, status_);
        if (status_ < 0) return false;
        const bool moment = sysdb::record(sysdb::kcpl::kLayout, kcpl, icpl,
                                          nikcpl)(sysdb::kcpl::kType) == kMomentType;
        // The record of the coupling's place in body j's list.
        const std::span<const double> f = std::span(work).subspan(4, 6);
        if (moment) {
          // Two stores for one record: the first sets the magnitude and the force words to zero,
          // the second writes the moments from word 5 on.
          store(j, kind::kCouplings, c, 0.0f, std::array<double, 3>{}, 3);
          store(j, kind::kCouplings, c, 0.0f, f, 3, 5);
        } else {
          store(j, kind::kCouplings, c, static_cast<float>(work[0]), f, freedoms_of(j));
        }
        if (p_ >= 4 && c_.lpu > 0) {
          write_line(c_.lpu, "");
          write_line(c_.lpu, Line().a(" Body number    : ").i(j, 5).str());
          write_line(c_.lpu, "");
          write_line(c_.lpu, Line().a(" Coupling ident : ").a(chid).str());
          DARCON("F-Cpl ", moment ? 3 : 6, f, c_.lpu);
        }
      }
    }
  }
  const I32 n = freedoms_of(b_);
  const View1<double> s = acc_.slot(force_slot::kCouplings);
  Six f{};
  // Reads the sum from the body's slot, where FOCPL left it in this call or in that of body 1. A
  // body with three freedoms takes the forces only.
  for (I32 i = 1; i <= n; ++i) {
    View1{f}(i) = s(i);
    View1{couplings_}(i) = static_cast<float>(s(i));
  }
  // In this mode the coupling force stays out of the sum, but its slot, the result records and the
  // vector for the positioning demand are still filled.
  if (c_.mode != static_mode::kNoConnections) acc_.add<double>(3, f, n);
  print<double>("F-Cpl ", f, n);
  return true;
}

bool StaticSum::specified() {
  const I32 n = kbdy_(kb::kSpecifiedForceCount);
  if (!on(rb::kSpecifiedForces) || n <= 0) return true;
  const View1<const I32> kspf = dms::array_view<I32>(c_.iwa, ip::KSPF);
  const View1<const float> rspf = dms::array_view<float>(c_.iwa, ip::RSPF);
  Six sum{};
  for (I32 s = 1; s <= n; ++s) {
    st_.label = 2400;
    // Each force has its own start words in the KBDY record, one for integers and one for reals.
    // Both views are checked by the one status test below, before either is used.
    const View1<const I32> ki =
        kspf.subview(kbdy_(lists_.spf_int(s)), isys_(sy::NIKSPF), status_);
    const View1<const float> ri =
        rspf.subview(kbdy_(lists_.spf_real(s)), isys_(sy::NIRSPF), status_);
    if (status_ < 0) return false;
    Six f{};
    float magnitude = 0.0f;
    FOSPEF(ki.all(), ri.all(), c_.time, gamma_.all(), b_, s, 0, 0, 2, f, magnitude, c_.lpu,
           status_);
    if (status_ < 0) return false;
    acc_.add<double>(3, f);
    for (std::size_t i = 0; i < 6; ++i) {
      specified_[i] += static_cast<float>(f[i]);
      sum[i] += f[i];
    }
    // The slot gets the running sum each time round, so after the last force it holds the total.
    // The result records keep the forces one by one.
    acc_.put<double>(force_slot::kSpecified, sum);
    // The length of the force part only, without the moments: components 3, 4 and 0 give 5.
    const float m =
        static_cast<float>(std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]));
    store(b_, kind::kSpecified, s, m, f, 6);
    print<double>("F-Spes", f);
  }
  return true;
}

bool StaticSum::external() {
  const I32 n = kbdy_(kb::kExternalForceCount);
  if (!on(rb::kExternalForceGroup) || n <= 0) return true;
  const I32 nd = freedoms_of(b_);
  for (I32 x = 1; x <= n; ++x) {
    st_.label = 2500;
    std::array<float, 10> work{};
    Six f{};
    ExternalForceCall call;
    call.iprog = 2;
    call.dt = c_.dt;
    // There are no substeps here, so the substep is the whole time step.
    call.dtsub = c_.dt;
    call.lpu = c_.lpu;
    FOEXT(c_.iwa, b_, x, call, f, work, status_);
    if (status_ < 0) return false;
    f = rounded(f);
    const float m = static_cast<float>(std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]));
    store(b_, kind::kExternal, x, m, f, nd);
    // Only the body's freedoms enter the sum and the slot. For a body with three freedoms, moments
    // from the external routine are left out.
    acc_.add<double>(3, f, nd);
    for (I32 i = 1; i <= nd; ++i) View1{external_}(i) += static_cast<float>(View1{f}(i));
    acc_.put<double>(force_slot::kExternal, widen(external_, static_cast<std::size_t>(nd)), nd);
    print<double>("F-Ext ", f);
  }
  return true;
}

bool StaticSum::elements() {
  const I32 nelm = kbdy_(kb::NELM);
  const View1<I32> kelm = dms::array_view<I32>(c_.iwa, ip::KELM);
  const View1<float> relm = dms::array_view<float>(c_.iwa, ip::RELM);
  // Two modes leave the positioning forces out of the sum. The elements are evaluated all the
  // same, so the records, the slot and the positioning demand still have their forces.
  const bool into_force =
      c_.mode != static_mode::kNoPositioning && c_.mode != static_mode::kNoConnections;
  // Counts the catenary lines among the elements. FOCAT gets this number beside the element number
  // e: for a fender followed by two lines, the lines are 1 and 2 while e is 2 and 3.
  I32 kcat = 0;
  for (I32 e = 1; e <= nelm; ++e) {
    const I32 ki = kbdy_(kb::element_int_word(lists_.nfixbd, e));
    const I32 ri =
        kbdy_(kb::element_real_word(lists_.nfixbd, lists_.maxelm, e));
    // Start words outside the arrays end the evaluation here, because the views below are taken
    // without a further test.
    if (ki < 1 || ki > kelm.size() || ri < 1 || ri > relm.size()) {
      st_.label = 1050;
      status_ = -1;
      return false;
    }
    const std::span<I32> k = kelm.from(ki).all();
    const std::span<float> r = relm.from(ri).all();
    const I32 type = layout::record_view(ke::kLayout, View1{k})(ke::ITYELM);
    // Holds the magnitude first, then the six components. FOELM1 and FOCAT are given these two
    // parts separately, while FOELM2 and FOELM3 take the whole vector of nine, so its layout must
    // stay as it is.
    std::array<double, 9> res{};
    const std::span<double> f = std::span(res).subspan(1, 6);
    if (type == ke::kForceElongation) {
      st_.label = 2010;
      FOELM1(c_.time, k, r, state_.words().all(), gamma_.all(), velloc_.all(), f, res[0], c_.iter, 0, 0,
             kProgram, b_, e, c_.lpu, status_);
    } else if (type == ke::kBerthingFender) {
      st_.label = 2020;
      FOELM2(c_.time, k, r, state_.words().all(), gamma_.all(), velloc_.all(), res, c_.iter, 0, 0,
             kProgram, b_, e, c_.lpu, status_);
    } else if (type >= ke::kCatenaryCharacteristic && type <= ke::kLastCatenaryLine) {
      st_.label = 2040;
      ++kcat;
      // Starts from zero for each line and each call; no line state is carried over from an
      // earlier evaluation.
      std::array<float, kLineStateWords> line{};
      FOCAT(static_cast<float>(c_.time), e, k, r, state_.span(bs::kX, 3), gamma_.all(), f, res[0],
            static_cast<float>(c_.dt), line, 1, 1, c_.iter, kProgram, b_, e,
            kbdy_(kb::kCatenaryLines), kcat, 0, 0, {}, c_.lpu, status_);
    } else if (type == ke::kBumper) {
      st_.label = 2030;
      FOELM3(c_.time, k, r, state_.words().all(), gamma_.all(), velloc_.all(), res, c_.iter, 0, 0,
             kProgram, b_, e, c_.lpu, status_);
    } else {
      st_.label = 1050;
      status_ = -1;
      return false;
    }
    if (status_ < 0) return false;
    store(b_, kind::kElements, e, static_cast<float>(res[0]), f, 6);
    for (std::size_t i = 0; i < 6; ++i) elements_[i] += static_cast<float>(f[i]);
    if (into_force) acc_.add<double>(3, rounded(f));
  }
  // Put after the loop and in every mode, so a body without elements gets zeros and a mode that
  // leaves the forces out of the sum still shows them in the table.
  acc_.put<double>(force_slot::kPositioning, widen(elements_));
  print<float>("F-Posi", elements_);
  return true;
}

// Must run after the steps that fill the vectors for wind, drift, current, elements and couplings,
// and before thrusters(), since the demand routine is handed the thruster records that thrusters()
// reads next.
bool StaticSum::positioning_demand() {
  if (View1<const I32>(c_.dp_active).get_or(b_, 0) != 1 || !on(rb::kDpGroup)) return true;
  const I32 kind_of_dp = kbdy_(kb::kDpGroupKind);
  if (kind_of_dp != 1 && kind_of_dp != 2) return true;
  const View1<I32> kdyn_all = dms::array_view<I32>(c_.iwa, ip::KDYN);
  const View1<float> rdyn_all = dms::array_view<float>(c_.iwa, ip::RDYN);
  const I32 kd = kbdy_(kb::kDpRecord), rd = kbdy_(kb::kDpRealRecord);
  // A start word outside its array gives an empty span, not an error of this step.
  const std::span<I32> kdyn =
      kd >= 1 && kd <= kdyn_all.size() ? kdyn_all.from(kd).all() : std::span<I32>();
  const std::span<float> rdyn =
      rd >= 1 && rd <= rdyn_all.size() ? rdyn_all.from(rd).all() : std::span<float>();
  const Six wind = widen(wind_), drift = widen(drift_), current = widen(current_),
            elements = widen(elements_), couplings = widen(couplings_);
  const std::span<const I32> ikthr =
      kbdy_.part(lists_.thruster_int(1), static_cast<I32>(lists_.maxthr))
          .all();
  const std::span<const I32> irthr =
      kbdy_.part(lists_.thruster_real(1), static_cast<I32>(lists_.maxthr))
          .all();
  // Structural and added mass on the diagonal.
  const auto diagonal = [&](I32 i) {
    // Element (i, i) of both matrices added: i = 1 gives the mass in surge, i = 6 the inertia in
    // yaw, the two values the demand routine takes.
    return mass_.at(mr::kStructural, mr::element(i, i)) + mass_.at(mr::kAdded, mr::element(i, i));
  };
  const float surge_mass = diagonal(1), yaw_inertia = diagonal(6);
  const auto demand = kind_of_dp == 1 ? STADP : STADP2;
  // The length of 2 MAXTHR goes with the room run() reserves: 8 MAXTHR values, that is four
  // columns of this length. For 10 thrusters these are 80 values in columns of 20. A change here
  // needs the same change there.
  demand(kdyn, rdyn, state_.words().all(), gamma_.all(), surge_mass, yaw_inertia, wind, drift, current,
         elements, couplings, dms::array_view<I32>(c_.iwa, ip::KTHR).all(),
         dms::array_view<float>(c_.iwa, ip::RTHR).all(), ikthr, irthr, kbdy_(kb::kThrusterCount),
         static_cast<I32>(2 * lists_.maxthr), work_, c_.lpu, status_);
  return status_ >= 0;
}

bool StaticSum::thrusters() {
  const I32 nthr = kbdy_(kb::kThrusterCount), model = kbdy_(kb::kThrusterModel);
  const View1<I32> kthr = dms::array_view<I32>(c_.iwa, ip::KTHR);
  const View1<float> rthr = dms::array_view<float>(c_.iwa, ip::RTHR);
  // Tells the thruster models that the body is under active positioning. A body beyond the end of
  // the list counts as inactive.
  const I32 idyn = View1<const I32>(c_.dp_active).get_or(b_, 0) == 1 ? 1 : 0;
  const bool into_force =
      c_.mode != static_mode::kNoPositioning && c_.mode != static_mode::kNoConnections;
  const float rho = env_(sysdb::env::RHOW);
  const float dt = static_cast<float>(c_.dt), time = static_cast<float>(c_.time);
  std::array<float, 9> g4{};
  std::array<float, 6> v4{};
  std::array<float, 3> p4{};
  // FOTHR2 takes rotation, velocity and position in single precision. They do not change while the
  // thrusters are evaluated, so one copy serves them all.
  for (std::size_t i = 0; i < 9; ++i) g4[i] = static_cast<float>(gamma_.all()[i]);
  for (std::size_t i = 0; i < 6; ++i) v4[i] = static_cast<float>(velloc_.all()[i]);
  for (std::size_t i = 0; i < 3; ++i) p4[i] = static_cast<float>(state_.words().all()[i]);
  for (I32 t = 1; t <= nthr; ++t) {
    const I32 ki = kbdy_(lists_.thruster_int(t));
    const I32 ri = kbdy_(lists_.thruster_real(t));
    if (ki < 1 || ki > kthr.size() || ri < 1 || ri > rthr.size()) {
      status_ = -1;
      return false;
    }
    const auto k = layout::record_view(kt::kLayout, kthr.from(ki));
    const auto r = layout::record_view(rt::kLayout, rthr.from(ri));
    Six f{};
    float thrust = 0.0f;
    if (model == 1) {
      std::array<double, 2> pair{};
      FOTHR(k.words().all(), r.words().all(), f, pair, dt, gamma_.all(), kProgram, idyn, b_, t, 0,
            0, c_.lpu, status_);
      thrust = static_cast<float>(pair[0]);
    } else if (model == 2) {
      std::array<float, 2> pair{};
      // No wave kinematics in the static program.
      FOTHR2(k.words().all(), r.words().all(), f, pair, dt, time, rho, gamma_.all(), g4, v4, p4,
             isys_.words().all(), 0, WaveKinematicsSlot{}, kProgram, idyn, b_, t, 0, 0, c_.lpu,
             status_);
      thrust = pair[0];
    } else {
      // With any other model number the thruster adds no force and its result record is not
      // written.
      continue;
    }
    if (status_ < 0) return false;
    float magnitude = thrust;
    const I32 surface = k(kt::kLiftSurface);
    if (surface >= 1) {
      std::array<float, 3> jet{};
      // Only a positive thrust sends a jet over the lift surface. With zero or reversed thrust the
      // jet is zero and the surface sees just the current and the body's own motion.
      if (thrust > 0.0f) {
        float v = 0.0f;
        THRVEL(rho, r.words().all(), thrust, v);
        const float a = r(rt::kDirection);
        // The jet runs against the thrust direction, hence the minus signs: a direction of 0 gives
        // (-v, 0, 0).
        jet = {-v * std::cos(a), -v * std::sin(a), 0.0f};
      }
      const I32 niklsu = isys_(sy::NIKLSU);
      const View1<const I32> klsu_all = dms::array_view<I32>(c_.iwa, sysdb::klsu::kArray);
      const View1<const float> rlsu_all = dms::array_view<float>(c_.iwa, sysdb::klsu::kRealArray);
      const auto kl = layout::record_view(
          sysdb::klsu::kLayout,
          klsu_all.subview((surface - 1) * niklsu + kbdy_(kb::kLiftSurfaceStart), niklsu, status_));
      if (status_ < 0) return false;
      const I32 at = kl(sysdb::klsu::kRealStart);
      if (at < 1 || at > rlsu_all.size()) {
        status_ = -1;
        return false;
      }
      Six fs{};
      FOLSU(isys_(sy::ICUSTA), time, gamma_.all(), kl.words().all(), rlsu_all.from(at).all(),
            isys_(sr::NIRLSU), jet, state_.span(bs::kX, 3), velloc_.all(),
            static_cast<I32>(work_.size()), work_, fs, c_.lpu, status_);
      if (status_ < 0) return false;
      // Thruster and surface count as one unit from here on: the joint force goes to the sum and
      // the record, and the magnitude becomes the length of its force part instead of the bare
      // thrust.
      Six32 g = narrow(f);
      for (std::size_t i = 0; i < 6; ++i) g[i] += static_cast<float>(fs[i]);
      f = widen(g);
      magnitude = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
    }
    store(b_, kind::kThrusters, t, magnitude, f, 6);
    for (std::size_t i = 0; i < 6; ++i) thrusters_[i] += static_cast<float>(f[i]);
    if (into_force) acc_.add<double>(3, rounded(f));
    // The slot follows the running sum over the thrusters, so the last round leaves the total
    // there, in every mode.
    acc_.put<double>(force_slot::kThrusters, widen(thrusters_));
    print<float>("F-Thr.", thrusters_);
  }
  return true;
}

// The line forces were computed beforehand and are only picked up here, so nothing can fail and no
// status is returned. Unlike the couplings they enter the sum in every mode.
void StaticSum::general_lines() {
  if (!on(rb::kGeneralLineAttached)) return;
  const View1<const float> lines(c_.line_forces);
  Six f{};
  // Six values per body: body 2 reads places 7 to 12. If the array is too short for the body, the
  // force is zero.
  if (lines.size() >= 6 * b_) f = widen(lines.span(6 * (b_ - 1) + 1, 6));
  acc_.add<double>(3, f);
  acc_.put<double>(force_slot::kLines, f);
  print<double>("F-Gnli", f);
}

bool StaticSum::kinematic() {
  // Only motion mode 1 has this force. The default of 0 means that a body without a motion mode
  // gets none, although freedoms_of() gives such a body six freedoms.
  if (motmod_.get_or(b_, 0) != 1) return true;
  std::array<float, 36> added{}, none{};
  std::copy_n(mass_.ptr(mr::kAdded), mr::kMatrixWords, added.begin());
  // Two rotations in one array: the body's full rotation in places 1 to 9 and the one without yaw
  // in 10 to 18. run() must have set rollpitch_ before.
  std::array<double, 18> pair{};
  std::copy_n(gamma_.begin(), 9, pair.begin());
  std::copy(rollpitch_.begin(), rollpitch_.end(), pair.begin() + 9);
  MomentumInput in;
  in.kbdy101 = kbdy_(kb::kStripModel);
  in.current_level = irbdy_.get_or(rb::kQuadraticCurrent, 0);
  in.current_switch = isys_(sy::ICUSTA);
  in.added_mass_code = kbdy_(kb::kAddedMassKind);
  in.mass = mass_.words().all();
  in.added_mass = added;
  in.gamma = gamma_.all();
  in.statew = state_.words().all();
  in.velloc = velloc_.all();
  in.element_added_mass = none;
  in.gamini = pair;
  Six f{};
  KINFOR(in, c_.time, f, b_, c_.lpu, status_);
  if (status_ < 0) return false;
  acc_.add<double>(2, f);
  acc_.put<double>(force_slot::kMomentum, f);
  print<double>("F-Kin.", f);
  return true;
}

// The order of the steps is part of the result: the table is cleared before anything is put, the
// period comes before the drift, the own forces before the small body and the demand, and the
// total last. A failing step ends the run at once and skips all later ones.
void StaticSum::run(I32& ierr) {
  // 1, 2. Entry counter and print amount.
  st_.ienter += 1;
  // The counter goes from 9999 back to 0, so it numbers the entries for messages but is not a
  // count over a long run.
  if (st_.ienter > 9999) st_.ienter = 0;
  I32 pstat = 0;
  p_ = c_.print.nrpri > 0
           ? IPRINT(c_.print.nrpri, c_.print.prinam, c_.print.ipramt, kName, c_.lpu, pstat)
           : 0;
  // The force print sets the amount to exactly 4, even if the print table asked for more; the
  // fuller coupling print, which needs 5, is then not reached.
  if (c_.force_print == 1) p_ = 4;
  if (p_ >= 1) {
    ENTMES(kName, c_.lpu);
    if (p_ >= 2) {
      VARI5("IBDY  ", b_, "IENTER", st_.ienter, "IDUM  ", 0, "ITER  ", c_.iter, "IDUM  ", 0,
            c_.lpu);
      VARD1("TIME  ", c_.time, c_.lpu);
    }
    if (p_ >= 3) {
      DARCON("STATE ", 12, state_.words().all(), c_.lpu);
      DARCON("VELLOC", 6, velloc_.all(), c_.lpu);
      DARCON("GAMMA ", 9, gamma_.all(), c_.lpu);
    }
  }

  // The component table must hold every slot of every body.
  if (ncomp_ < force_slot::kStaticTotal || table_.size() / 6 / ncomp_ < nbdy_ || b_ < 1 ||
      b_ > nbdy_) {
    // FORCE is cleared directly because the accumulator is not set up yet. The slot count is
    // tested before it is used as a divisor, so a zero count ends here as well. With 30 slots, two
    // bodies need 2 * 6 * 30 = 360 values.
    std::fill(force_.begin(), force_.end(), 0.0);
    if (c_.lpu > 0) {
      write_line(c_.lpu, Line().x(5).a("Force component table too short: NCOMP =").i(ncomp_, 6)
                             .a(", NBDY =").i(nbdy_, 6).a(", IBDY =").i(b_, 6).str());
    }
    // The cast drops the result of fail(), which lets a void method return with the call.
    return void(fail(ierr));
  }
  // Ties the accumulator to FORCE and to this body's stretch of the table. It comes after the size
  // test, which makes sure that the stretch exists.
  acc_ = ForceAccumulator(force_, sysdb::record(table_, b_, 6 * ncomp_));

  // 3. The work areas: the caller's scratch when it holds the spectrum and the drift work, or
  // the thrust allocation's work area (2 MAXTHR x 4).
  const std::size_t need =
      kSpectrumRoom +
      std::max(1 + 5 * static_cast<std::size_t>(drift_work_directions(
                           drift_sea(), kbdy_(kb::kDriftDirections))) +
                   static_cast<std::size_t>(std::max(kbdy_(kb::kDriftFrequencies), 0)),
               8 * static_cast<std::size_t>(std::max(lists_.maxthr, std::int64_t{0})));
  // The larger of the two demands counts, as drift and allocation use the area one after the
  // other. With 36 directions, 20 frequencies and 30 thrusters they are 1 + 180 + 20 = 201 and 8 *
  // 30 = 240, so 240 values are needed behind the spectrum.
  scratch_ = c_.scratch;
  if (scratch_.size() < need) {
    // Grown once, at the first evaluation of the largest table.
    if (st_.scratch.size() < need) st_.scratch.resize(need);
    scratch_ = st_.scratch;
  }
  work_ = scratch_.subspan(kSpectrumRoom);
  std::fill(stiff_.begin(), stiff_.end(), 0.0f);

  // 4. The external-link state.
  {
    const std::span<const float> rwa(reinterpret_cast<const float*>(c_.iwa.data()),
                                     c_.iwa.size());
    const std::span<const I32> pointers = external_pointers(c_.iwa);
    EXTSTATES::UPD_EXT_STA(c_.iwa, rwa, pointers, nikbdy_, kbdy_all_.all(), kProgram, nbdy_, 1, 1,
                           static_cast<float>(c_.dt), env_(sysdb::env::RHOW),
                           env_(sysdb::env::RHOA), env_(sysdb::env::GRAV),
                           env_(sysdb::env::DEPTH));
    EXTSTATES::UPD_EXT_DYN(c_.iwa, rwa, pointers, static_cast<float>(c_.time), 1, 1, 0, c_.iter);
    // The external-link arrays may have been allocated for fewer bodies; a body beyond them is not
    // updated.
    if (EXTSTATES::allocated().nb >= b_) EXTSTATES::UPD_EXT_BODY(b_);
  }

  // 5. The component table of the pass.
  if (b_ == 1 || c_.pass == 0) std::fill(table_.begin(), table_.end(), 0.0);

  // 6. The roll-pitch rotation.
  {
    // The yaw is zero on purpose: restoring() and kinematic() need the rotation by roll and pitch
    // alone. The full rotation, yaw included, is gamma_.
    const std::array<double, 3> e = {state_(bs::kRoll), state_(bs::kPitch), 0.0};
    D_TRAMAT(e, rollpitch_);
  }

  // 8 (first, so that a failing period leaves no stale force), 7. FORCE cleared; the wave
  // period of the pass.
  acc_.clear();
  if (!spectrum()) return void(fail(ierr));

  // 9-20. The body's own forces.
  if (!gravity_and_mass() || !velocity_terms() || !restoring() || !wind() || !current() ||
      !slender() || !drift() || !small_body()) {
    return void(fail(ierr));
  }

  // 21. Couplings, specified and external forces, positioning, thrusters, general lines.
  if (!couplings() || !specified() || !external() || !elements() || !positioning_demand() ||
      !thrusters()) {
    return void(fail(ierr));
  }
  general_lines();

  // 22. Kinematic force.
  if (!kinematic()) return void(fail(ierr));

  // 23. Total.
  Six total{};
  for (I32 i = 1; i <= 6; ++i) View1{total}(i) = acc_.total(i);
  acc_.put<double>(force_slot::kStaticTotal, total);
  if (p_ >= 1) RARCON("F-Tot ", 6, narrow(total), c_.lpu);

  // 24. The body's row for the user routines.
  const EXTSTATES::Sizes& sizes = EXTSTATES::allocated();
  // The external-link row must have room for this body and for all its slots, otherwise nothing is
  // copied. This comes after the total is put, so that the user routines also find the total in
  // their row.
  if (sizes.nb >= b_ && sizes.nf >= ncomp_) {
    const View1<float> row = EXTSTATES::EXT_BODY_FORCES().column(b_);
    const View1<double> mine = sysdb::record(table_, b_, 6 * ncomp_);
    for (I32 i = 1; i <= 6 * ncomp_; ++i) row(i) = static_cast<float>(mine(i));
  }
  leave();
}

}  // namespace

// FORCE takes 18 values, three columns of six: places 1 to 6, 7 to 12 and 13 to 18. Their sum per
// component is the total force. IERR is written only on failure, as -1, so the caller has to set
// it to 0 before the call.
void FORESS(const StaticForceCall& call, I32 IBDY, std::span<double> FORCE, std::span<float> STIFF,
            I32& ierr) {
  StaticSum(call, IBDY, FORCE, STIFF).run(ierr);
}

// Follows the entry counter of run(), wrap to 0 included, so compare two readings only if they are
// close together.
std::int32_t foress_entries() { return foress_state().ienter; }

// Fills a call with the arrays that the work array holds. The spans refer to IWA, so the call is
// valid only as long as those arrays stay where they are. The print switches for forces and
// couplings are left for the caller to set.
StaticForceCall static_force_call(std::span<I32> IWA, I32 MODE, I32 PASS, double TIME, double DT,
                                  I32 ITER, I32 LPU) {
  StaticForceCall call;
  call.iwa = IWA;
  call.mode = MODE;
  // The number of bodies evaluated together, or 0 for a body taken alone. With 0, each call clears
  // the component table and computes the couplings; otherwise only the call for body 1 does so.
  call.pass = PASS;
  call.time = TIME;
  call.dt = DT;
  call.iter = ITER;
  call.lpu = LPU;
  const ForessState& st = foress_state();
  call.print = {st.nrpri, st.prinam, st.ipramt};
  call.damping = dms::array_view<float>(IWA, da::kStaticDamping).all();
  call.drift = dms::array_view<float>(IWA, da::kDriftRecords).all();
  call.dp_active = dms::array_view<I32>(IWA, sysdb::ipdms::IACTDP).all();
  // The evaluation borrows the retardation work array as scratch, so its contents do not survive a
  // call. If it is too short, run() uses the vector of the module state.
  call.scratch = dms::array_view<float>(IWA, da::kRetardationWork).all();
  // The body-axis totals that GELIFO left for the present positions.
  call.line_forces = dms::array_view<float>(IWA, ip::kGlBodyForces).all();
  return call;
}

// Adapter with the signature of the force hook: turns the evaluation context into a static call in
// the mode with velocities, so damping and retardation are included. The evaluation number serves
// as the iteration, so the time-dependent mass is set up only at evaluation 0.
void static_force_sum(const EvaluationContext& ctx, I32 IBODY, std::span<double> PARTS,
                      std::span<float> MATRIX, I32& ierr) {
  const I32 nbdy =
      layout::record_view(sy::kLayout, dms::array_view<I32>(ctx.iwa, ip::ISYS))(sy::NBDY);
  StaticForceCall call = static_force_call(ctx.iwa, static_mode::kWithVelocity, nbdy, ctx.time,
                                           static_cast<double>(ctx.h), ctx.evaluation, ctx.lpu);
  // A repeat flag of 1 switches the component prints on for this evaluation.
  call.force_print = ctx.repeat_flag;
  FORESS(call, IBODY, PARTS, MATRIX, ierr);
}

// Has to run before the first evaluation through the hook. It copies the spans and not the texts
// or numbers behind them, and a second call replaces the earlier print table.
void install_static_force_sum(I32 NRPRI, std::span<const std::string> PRINAM,
                              std::span<const I32> IPRAMT) {
  ForessState& st = foress_state();
  st.nrpri = NRPRI;
  st.prinam = PRINAM;
  st.ipramt = IPRAMT;
  force_sum_hooks().FORESS = static_force_sum;
}

}  // namespace orva
