/*
 * Builds the wave objects of a co-simulation federation over HLA: incident-wave patches,
 * diffracted-wave patches around bodies and a long-crested wave. Each kind goes through a
 * registration call, which fixes attribute sizes and stores the object handle, and then a
 * first-values call, which fills those attributes and sends them. Diffracted waves are also
 * updated at time steps, when a master body sends its patch position and workers send elevations
 * for their share of the points. Set-up reads its input from the IWA store through Waves, while
 * HlaWaveState carries the wave condition, component count, elevation buffer and visualisation
 * flag from one call to the next. The wave condition has to be set before the long-crested wave is
 * registered, and registration has to precede first values and step updates.
 */
#include "cosim/hla_waves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/views.h"
#include "cosim/hla_setup.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_object_model.h"
#include "extlink/hla_objects.h"
#include "runadmin/body_records.h"
#include "runadmin/dp_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/wave_table_records.h"
#include "signal/wave_spectra.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace kb = sysdb::kbdy;
namespace sp = dynarr::simpar;
namespace bs = body_state;
namespace wf = wave_frequencies;
namespace cf = cosine_frequencies;

// Wave method under which incident-wave and diffracted-wave objects are registered; methods 1 to 3
// lead to the long-crested wave instead.
constexpr I32 kVisualisationMethod = 4;
constexpr I32 kSeparatedBody = 2;
constexpr I32 kMaxWorkers = 10;  // the numbered attributes z1 .. z10

// Words of a body's diffracted-wave export records.
namespace dwe {
// Word positions are 1-based within a body's record, and kWords is the stride between bodies.
// Adding a word means raising the stride here and in whatever writes the records.
inline constexpr I32 kMaster = 1, kWorkers = 2, kNx = 3, kNy = 4, kWorker = 5, kNumber = 6,
                     kPoints = 7, kWords = 7;
inline constexpr I32 kDx = 1, kDy = 2, kX0 = 3, kY0 = 4, kYaw = 5, kRealWords = 5;
}  // namespace dwe

// The module's wave state: the wave condition, the long-crested component count and the worker
// elevation buffer (created at set-up, reused at every step).
struct HlaWaveState {
  // A positive count replaces the wind component count that long_crested would otherwise take from
  // the simulation parameters.
  I32 condition_count = 0;
  float condition_value = 0.0f;
  // Set at registration and read back for the first values, so that the arrays sent have the
  // lengths that were registered.
  I32 components = 0;
  std::vector<float> elevations;
  // The diffracted-wave objects are the visualisation's: one z1 of the whole patch each.
  bool visualisation = false;
};
// Declared ahead because the two functions refer to each other: wave_state hands the reset to
// module_instance, and the reset assigns through wave_state.
void reset_hla_wave_state();
HlaWaveState& wave_state() { return module_instance<HlaWaveState>(reset_hla_wave_state); }
void reset_hla_wave_state() { wave_state() = {}; }

// Typed views of the IWA arrays that set-up needs. They refer to the caller's storage, so a Waves
// must not outlive the span it was built from.
struct Waves {
  std::span<I32> iwa;
  layout::RecordOf<sy::kLayout, const I32> isys;
  View1<const I32> kbdy, texts;
  layout::RecordOf<sp::kLayout, const I32> simpar;
  layout::RecordOf<dynarr::intint::kLayout, const I32> ints;
  View1<const I32> kdwe;
  layout::RecordOf<dynarr::intreal::kLayout, const float> reals;
  layout::RecordOf<sysdb::env::kLayout, const float> env;
  View1<const float> rdwe;
  I32 nbdy, nikbdy, method;
  bool switch_on;

  // Members are initialised in declaration order, and the scalars at the end read isys, simpar and
  // ints. Those records must therefore stay declared above them.
  explicit Waves(std::span<I32> IWA)
      : iwa(IWA),
        isys(layout::record_view(sy::kLayout, dms::array_view<const I32>(IWA, ip::ISYS))),
        kbdy(dms::array_view<const I32>(IWA, ip::KBDY)),
        texts(dms::array_view<const I32>(IWA, ip::kTexts)),
        simpar(layout::record_view(sp::kLayout,
                                   dms::array_view<const I32>(IWA, dynarr::kSimulationParameters))),
        ints(layout::record_view(dynarr::intint::kLayout,
                                 dms::array_view<const I32>(IWA, dynarr::kIntegrationInts))),
        kdwe(dms::array_view<const I32>(IWA, ip::KDWE)),
        reals(layout::record_view(dynarr::intreal::kLayout,
                                  dms::array_view<const float>(IWA, dynarr::kIntegrationReals))),
        env(layout::record_view(sysdb::env::kLayout,
                                dms::array_view<const float>(IWA, ip::kEnvironment))),
        rdwe(dms::array_view<const float>(IWA, ip::RDWE)),
        nbdy(isys(sy::NBDY)),
        nikbdy(isys(sy::NIKBDY)),
        method(simpar.get_or(sp::METWAV, 0)),
        switch_on(ints.get_or(dynarr::intint::kWaveFlag, 0) == 1) {}

  I32 sim(layout::word_t<sp::kLayout> w) const { return simpar.get_or(w, 0); }
  // Body and word are both 1-based: body 2, word kNumber is (2 - 1) * 7 + 6 = 13. The fallback of
  // 0 reads as neither master nor worker.
  I32 dw(I32 b, I32 w) const { return kdwe.get_or((b - 1) * dwe::kWords + w, 0); }
  float rw(I32 b, I32 w) const { return rdwe.get_or((b - 1) * dwe::kRealWords + w, 0.0f); }
  float gravity() const { return env.get_or(sysdb::env::GRAV, 0.0f); }
  float depth() const { return env.get_or(sysdb::env::DEPTH, 0.0f); }
  // The name identifies the object across federates: the master registers under it and a
  // worker-only federate looks it up, so both need the same text. The view may refer to buf, so
  // keep buf alive while the name is in use.
  std::string_view patch_name(I32 b, std::array<char, 120>& buf) const {
    const std::int64_t first = layout::word_index(
        sysdb::body_texts::start(isys(sr::kSystemTextWordCount), isys(sy::NTXBDY), b),
        sysdb::body_texts::kDiffractedExportText);
    return hla_text(texts, first, buf);
  }
  // Used for messages only; if the identifier lookup fails, the body number stands in.
  std::string body_name(I32 b) const {
    FixedText id(120);
    I32 st = 0;
    GET_CHID(b, id, ORVA_NAMESPACE::kBodies, st);
    return st == 0 ? std::string(id.trimmed()) : std::to_string(b);
  }
};

I32 share(const Waves& w, I32 b) {
  // Integer division drops the remainder: 100 x 50 points over 3 workers give 1666 each, leaving 2
  // points that belong to nobody. Fewer than one worker gives 0, which also avoids dividing by
  // zero.
  const I32 nw = w.dw(b, dwe::kWorkers);
  return nw >= 1 ? w.dw(b, dwe::kNx) * w.dw(b, dwe::kNy) / nw : 0;
}

// Registers `name` in class c with the first n attributes of the class and their sizes.
void register_object(std::string_view name, HlaClass c, std::span<const I32> sizes, I32& object,
                     I32 LPU, I32& ierr) {
  const HlaObjects& o = hla_objects();
  // A negative handle means no object; the senders test for it and skip.
  object = -1;
  REGISTER_OBJECT(name, o.class_handle(c), object, ierr);
  if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
  // Sizes pair with handles by position, so a caller must list them in the class's attribute order
  // and give no more than the class has. A shorter list leaves the later attributes uninitialised,
  // which is how unused z attributes are left out.
  const auto handles = o.class_attribute_handles(c).first(sizes.size());
  INITIALIZE_OBJECT_ATTRIBUTES(object, handles, sizes, static_cast<I32>(sizes.size()), ierr);
  if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
}

I32 attribute(HlaClass c, std::string_view name) { return hla_objects().attribute_handle(c, name); }
I32 numbered(I32 n) {
  // The name comes in a fixed four-character field, so trailing blanks are trimmed before the
  // lookup.
  const std::array<char, 4> f = difwattr_name(n);
  return attribute(HlaClass::DiffractedWave, rtrim(std::string_view(f.data(), f.size())));
}

// The patch's reference point and heading from a body's X, Y and heading.
std::array<double, 3> patch_position(double x, double y, double psi, float x0, float y0,
                                     float yaw) {
  // The offsets x0, y0 are rotated by body heading plus patch yaw, so they are measured along the
  // patch's axes, not the body's. With the body at (100, 50), heading 0, yaw 90 degrees and offset
  // (10, 0), the point is (100, 60).
  const double a = psi + static_cast<double>(yaw);
  return {x + x0 * std::cos(a) - y0 * std::sin(a), y + x0 * std::sin(a) + y0 * std::cos(a), a};
}

// The long-crested inputs of methods 1 to 3.
struct LongCrested {
  wf::Record<const float> f;  // the frequency table of either grid (one kind)
  View1<const float> a, b;    // the two complex component arrays
  I32 wind = 0, swell = 0;
  float scale = 1.0f;
};
LongCrested long_crested(const Waves& w) {
  LongCrested l;
  // Only the wind count can be overridden by the stored condition; the swell count comes from the
  // simulation parameters.
  const I32 c_w = wave_state().condition_count;
  if (w.method == sp::kCosineOnly) {
    l.f = layout::record_view(cf::kLayout,
                              dms::array_view<const float>(w.iwa, dynarr::kCosineFrequencies));
    l.a = dms::array_view<const float>(w.iwa, dynarr::kWindCosAmplitudes);
    l.b = dms::array_view<const float>(w.iwa, dynarr::kSwellCosAmplitudes);
    l.wind = c_w > 0 ? c_w : w.sim(sp::kWindCosCount);
    // A negative swell count would reduce the total in components below the wind count, hence the
    // floor of 0. The other branch needs none, as its swell count is only compared with 1.
    l.swell = std::max(w.sim(sp::kSwellCosCount), 0);
    return l;
  }
  l.f = layout::record_view(wf::kLayout,
                            dms::array_view<const float>(w.iwa, dynarr::kWaveFrequencies));
  l.a = dms::array_view<const float>(w.iwa, dynarr::kWindFftAmplitudes);
  l.b = dms::array_view<const float>(w.iwa, dynarr::kSwellFftAmplitudes);
  l.wind = c_w > 0 ? c_w : w.sim(sp::kWindFftCount);
  l.swell = w.sim(sp::kSwellFftCount);
  // The amplitudes are scaled by 2 / sqrt(NT): NT = 4096 gives 2 / 64 = 0.03125. Without a
  // positive NT the scale is 0 and all amplitudes go out as zero. Cosine amplitudes keep the
  // default scale of 1.
  const float n = static_cast<float>(w.sim(sp::NT));
  l.scale = n > 0.0f ? 2.0f / std::sqrt(n) : 0.0f;
  return l;
}
// Methods 1 and 2: the lowest frequency and the count.
float lowest(const LongCrested& l) {
  const float lo = l.f.get_or(wf::kWindFirst, 0.0f);
  // The swell limit counts only when there is swell; otherwise its fallback of 0 would pull the
  // lowest frequency down to 0.
  return l.swell >= 1 ? std::min(lo, l.f.get_or(wf::kSwellFirst, 0.0f)) : lo;
}
I32 components(const Waves& w, const LongCrested& l) {
  // Cosine components of wind and swell keep separate frequency ranges and are laid end to end, so
  // the counts add. In the other methods both share one grid, and the count spans the union of
  // their ranges.
  if (w.method == sp::kCosineOnly) return l.wind + l.swell;
  float hi = l.f.get_or(wf::kWindLast, 0.0f);
  if (l.swell >= 1) hi = std::max(hi, l.f.get_or(wf::kSwellLast, 0.0f));
  const float step = l.f.get_or(wf::kStep, 0.0f);
  // Guards the division below; a zero count then yields empty component arrays.
  if (step <= 0.0f) return 0;
  // The 0.1 keeps rounding from losing a component: from 0.2 to 1.0 in steps of 0.1 the quotient
  // may come out just under 8 and would truncate to 7. With the margin it gives 8, plus 1 for the
  // end point, so 9.
  return static_cast<I32>((hi - lowest(l)) / step + 0.1f) + 1;
}

}  // namespace

// Call before registration: the count can change the number of long-crested components, and with
// it the registered attribute sizes.
void hla_set_wave_condition(I32 count, float value) {
  wave_state().condition_count = count;
  wave_state().condition_value = value;
}

HlaWaveCondition hla_wave_condition(std::span<const I32> IWA) {
  // A sea state's direction pair in WADRP1: main direction, spreading exponent.
  constexpr I32 kPairWords = 2, kMainDirection = 1;
  HlaWaveCondition c;
  const auto isys = layout::record_view(sy::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const I32 iirw = isys.get_or(sy::IIRW, 0), irew = isys.get_or(sy::IREW, 0);
  // An irregular sea state takes precedence; the regular wave record is read only when no
  // irregular one is selected, and with neither the defaults are returned.
  if (iirw >= 1) {
    const auto simpar = layout::record_view(
        sp::kLayout, dms::array_view<const I32>(IWA, dynarr::kSimulationParameters));
    const I32 method = simpar.get_or(sp::METWAV, 0);
    // Which parameter holds the count depends on the wave method. A method outside those tested
    // leaves the word empty and the count becomes 0.
    std::optional<layout::word_t<sp::kLayout>> word;
    if (method == sp::kFftOnly || method == sp::kFftAndCosine) word = sp::kWindFftCount;
    if (method == sp::kCosineOnly) word = sp::kWindCosCount;
    if (method == kVisualisationMethod) word = sp::kActiveComponents;
    c.count = word ? simpar.get_or(*word, 0) : 0;
    // Direction pairs lie one after another, so sea state 3 has its main direction at 2 * (3 - 1)
    // + 1 = 5.
    c.value = dms::array_view<const float>(IWA, ip::WADRP1)
                  .get_or(std::int64_t{kPairWords} * (iirw - 1) + kMainDirection, 0.0f);
  } else if (irew >= 1) {
    namespace rw = sysdb::irewav;
    const View1<const I32> irewav = dms::array_view<const I32>(IWA, ip::IREWAV);
    const std::int64_t at = std::int64_t{rw::kRecordWords} * (irew - 1);
    const I32 n = layout::word_or(irewav, at + 1, rw::kComponents, 0);
    // A missing or zero start index is raised to 1, because the view is 1-based.
    const I32 first = std::max(layout::word_or(irewav, at + 1, rw::kFirst, 0), 1);
    // Amplitudes, periods and phases come before the directions.
    if (n >= 1) {
      // Each of the three preceding blocks holds n values. With first = 11 and n = 2, words 11 to
      // 16 are amplitudes, periods and phases, and the first direction is word 17. The count is
      // not set on this path.
      c.value = dms::array_view<const float>(IWA, ip::RREWAV)
                    .get_or(first + 3 * std::int64_t{n}, 0.0f);
    }
  }
  return c;
}

void hla_register_incident_waves(std::span<I32> IWA, I32 LPU, I32& ierr) {
  ierr = 0;
  const Waves w(IWA);
  if (w.method != kVisualisationMethod || !w.switch_on) return;
  HlaObjects& o = hla_objects();
  const I32 nl = w.sim(sp::kPatchPointsLarge), ns = w.sim(sp::kPatchPointsSmall);
  // The lengths must match what the first-values call sends: 2 integers, 6 doubles and a real and
  // imaginary part for each of nl x nl components.
  const std::array<I32, 3> large{2, 6, 2 * nl * nl};
  register_object("IncidentWave_LargePatch", HlaClass::IncidentWave, large, o.incident_large, LPU,
                  ierr);
  // Without small-patch points only the large patch is registered.
  if (ierr != 0 || ns < 1) return;
  const std::array<I32, 3> small{2, 6, 2 * ns * ns};
  register_object("IncidentWave_SmallPatch", HlaClass::IncidentWave, small, o.incident_small, LPU,
                  ierr);
}

void hla_first_values_incident_waves(std::span<I32> IWA, I32 LPU, I32& ierr) {
  ierr = 0;
  const Waves w(IWA);
  const HlaObjects& o = hla_objects();
  const I32 nl = w.sim(sp::kPatchPointsLarge), ns = w.sim(sp::kPatchPointsSmall);
  // The grid is one square array of side nl + ns, with the large patch in its leading diagonal
  // block and the small patch in the trailing one. The row length is therefore n for both, not the
  // patch's own point count.
  const I32 n = nl + std::max(ns, 0);
  const View1<const float> grid = dms::array_view<const float>(IWA, dynarr::kWaveGrid);
  const HlaWaveState& st = wave_state();
  const auto send = [&](I32 object, I32 first, I32 points, float side) {
    // A patch that was not registered is skipped here, so this call does not test the wave method
    // again.
    if (object < 0) return;
    std::vector<float> comp;
    comp.reserve(static_cast<std::size_t>(2 * points * points));
    for (I32 j = first; j < first + points; ++j) {
      for (I32 i = first; i < first + points; ++i) {
        // Complex values take two words each. With nl = 4 and ns = 2, n is 6 and the small patch
        // starts at i = j = 5: e = 4 * 6 + 5 = 29, held in words 57 and 58.
        const I32 e = (j - 1) * n + i;
        comp.push_back(grid.get_or(2 * e - 1, 0.0f));
        comp.push_back(grid.get_or(2 * e, 0.0f));
      }
    }
    const std::array<I32, 2> info{points, st.condition_count};
    // The trailing zeros fill the six values registered for this attribute.
    const std::array<double, 6> rinfo{side, w.depth(), w.gravity(), st.condition_value, 0.0, 0.0};
    UPDATE_INTEGER_ATTRIBUTE(object, attribute(HlaClass::IncidentWave, "iInfo"), info, ierr);
    if (ierr == 0)
      UPDATE_DP_ATTRIBUTE(object, attribute(HlaClass::IncidentWave, "rInfo"), rinfo, ierr);
    if (ierr == 0) {
      UPDATE_REAL_ATTRIBUTE(object, attribute(HlaClass::IncidentWave, "fourComp"), comp, ierr);
    }
    if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
    if (ierr != 0) hla_bridge_failure(120, LPU, ierr);
  };
  send(o.incident_large, 1, nl, w.reals.get_or(dynarr::intreal::kLargePatchLength, 0.0f));
  if (ierr != 0) return;
  if (ns >= 1) {
    send(o.incident_small, nl + 1, ns, w.reals.get_or(dynarr::intreal::kSmallPatchLength, 0.0f));
  }
}

namespace {

// The visualisation's objects: every master body's whole patch as z1; the buffer holds the
// largest patch (and the largest worker share).
void register_visualised_diffracted_waves(const Waves& w, I32 LPU, I32& ierr) {
  HlaObjects& o = hla_objects();
  // Selects the single z1 layout in the first-values and step calls, so it has to be set before
  // either runs.
  wave_state().visualisation = true;
  // At least one word, so the buffer is never empty even when no body exports waves.
  I32 room = 1;
  std::array<char, 120> buf{};
  if (w.method == kVisualisationMethod && w.switch_on) {
    for (I32 b = 1; b <= w.nbdy; ++b) {
      // Taken before the master test, so that bodies which are only workers count towards the
      // buffer too.
      room = std::max(room, w.dw(b, dwe::kPoints));
      if (w.dw(b, dwe::kMaster) < 1) continue;
      const I32 grid = std::max(w.dw(b, dwe::kNx) * w.dw(b, dwe::kNy), 0);
      room = std::max(room, grid);
      // Three integers, two doubles, a three-value position and the whole patch as z1, in the
      // attribute order of the class.
      const std::array<I32, 4> sizes{3, 2, 3, grid};
      I32 object = -1;
      register_object(w.patch_name(b, buf), HlaClass::DiffractedWave, sizes, object, LPU, ierr);
      if (ierr != 0) return;
      o.diffracted_waves.set(b, 1, object);
    }
  }
  // The buffer is sized once, after the loop has found the largest need. An allocation failure
  // becomes ierr = -1 instead of leaving as an exception.
  try {
    wave_state().elevations.assign(static_cast<std::size_t>(room), 0.0f);
  } catch (const std::bad_alloc&) {
    PRITEX("ALLOCATION OF HLA ARRAY FAILED", LPU);
    ierr = -1;
  }
}

}  // namespace

void hla_register_visualised_diffracted_waves(std::span<I32> IWA, I32 LPU, I32& ierr) {
  ierr = 0;
  register_visualised_diffracted_waves(Waves(IWA), LPU, ierr);
}

void hla_register_diffracted_waves(std::span<I32> IWA, I32 LPU, I32& ierr) {
  ierr = 0;
  const Waves w(IWA);
  wave_state().visualisation = false;
  HlaObjects& o = hla_objects();
  const bool objects = w.method == kVisualisationMethod && w.switch_on;
  I32 room = 1;
  bool unsent = false;
  std::array<char, 120> buf{};
  for (I32 b = 1; b <= w.nbdy; ++b) {
    const bool master = w.dw(b, dwe::kMaster) >= 1, worker = w.dw(b, dwe::kWorker) >= 1;
    if (!master && !worker) continue;
    const I32 nw = w.dw(b, dwe::kWorkers), number = w.dw(b, dwe::kNumber);
    // The object model numbers its elevation attributes z1 to z10 only.
    if ((master && (nw < 1 || nw > kMaxWorkers)) ||
        (worker && (number < 1 || number > kMaxWorkers))) {
      PRITEX(Line()
                 .a(" *** ERROR, DIFFRACTED WAVE EXPORT OF BODY ")
                 .a(w.body_name(b))
                 .a(": WORKERS AND WORKER NUMBERS MUST LIE IN 1 - 10")
                 .str(),
             LPU);
      ierr = -1;
      return;
    }
    if (worker) room = std::max(room, w.dw(b, dwe::kPoints));
    // Remembered for one note after the loop instead of one per body.
    if (!objects) {
      unsent = true;
      continue;
    }
    // A worker-only body registers nothing; its federate looks up the master's object when the
    // first values are handled.
    if (!master) continue;
    const I32 s = share(w, b);
    room = std::max(room, s);
    // The remainder of the integer division in share; these points are reported but do not stop
    // the run.
    const I32 left = w.dw(b, dwe::kNx) * w.dw(b, dwe::kNy) - nw * s;
    if (left > 0) {
      PRITEX(Line()
                 .a(" *** WARNING *** DIFFRACTED WAVE PATCH OF BODY ")
                 .a(w.body_name(b))
                 .a(":")
                 .i(left, 6)
                 .a(" POINTS ARE SENT BY NO WORKER")
                 .str(),
             LPU);
    }
    std::vector<I32> sizes{3, 2, 3};
    // Appends one share per worker: nw = 3 gives {3, 2, 3, s, s, s}, so z1 to z3 are initialised
    // and z4 onwards are not.
    sizes.resize(static_cast<std::size_t>(nw + 3), s);
    I32 object = -1;
    register_object(w.patch_name(b, buf), HlaClass::DiffractedWave, sizes, object, LPU, ierr);
    if (ierr != 0) return;
    o.diffracted_waves.set(b, 1, object);
  }
  if (unsent) {
    PRITEX(" *** NOTE: DIFFRACTED WAVE EXPORT DATA ARE NOT SENT WITH THIS WAVE METHOD", LPU);
  }
  try {
    wave_state().elevations.assign(static_cast<std::size_t>(room), 0.0f);
  } catch (const std::bad_alloc&) {
    PRITEX("ALLOCATION OF HLA ARRAY FAILED", LPU);
    ierr = -1;
  }
}

void hla_first_values_visualised_diffracted_waves(std::span<I32> IWA, I32 LPU, I32& ierr) {
  // Both entry points share one routine; the flag left by the registration call decides which
  // layout is sent.
  hla_first_values_diffracted_waves(IWA, LPU, ierr);
}

void hla_first_values_diffracted_waves(std::span<I32> IWA, I32 LPU, I32& ierr) {
  ierr = 0;
  const Waves w(IWA);
  if (w.method != kVisualisationMethod || !w.switch_on) return;
  HlaObjects& o = hla_objects();
  const View1<const double> state = dms::array_view<const double>(IWA, dynarr::STATEW);
  // Relies on the zeros written at registration, so this has to run before UPD_HLA_DIFFWAV puts
  // elevations in the same buffer.
  const std::span<const float> zeros = wave_state().elevations;
  if (wave_state().visualisation) {
    // The whole patch in one share: (NX, NY, 1) and NX x NY zeros; nobody takes it over.
    for (I32 b = 1; b <= w.nbdy; ++b) {
      const I32 object = o.diffracted_waves.at(b);
      if (w.dw(b, dwe::kMaster) < 1 || object < 0) continue;
      const I32 nx = w.dw(b, dwe::kNx), ny = w.dw(b, dwe::kNy);
      const std::array<I32, 3> info{nx, ny, 1};
      const std::array<double, 2> rinfo{w.rw(b, dwe::kDx), w.rw(b, dwe::kDy)};
      const std::int64_t s0 = bs::first_word(b);
      const std::array<double, 3> p = patch_position(
          layout::word_or(state, s0, bs::kX, 0.0), layout::word_or(state, s0, bs::kY, 0.0),
          layout::word_or(state, s0, bs::kYaw, 0.0),
          w.rw(b, dwe::kX0), w.rw(b, dwe::kY0), w.rw(b, dwe::kYaw));
      // Limits the count to the buffer, since first must not ask for more elements than the span
      // holds; a negative product becomes 0.
      const auto grid = static_cast<std::size_t>(std::clamp<I32>(nx * ny, 0, static_cast<I32>(zeros.size())));
      UPDATE_INTEGER_ATTRIBUTE(object, attribute(HlaClass::DiffractedWave, "iInfo"), info, ierr);
      if (ierr == 0)
        UPDATE_DP_ATTRIBUTE(object, attribute(HlaClass::DiffractedWave, "rInfo"), rinfo, ierr);
      if (ierr == 0)
        UPDATE_DP_ATTRIBUTE(object, attribute(HlaClass::DiffractedWave, "position"), p, ierr);
      if (ierr == 0) UPDATE_REAL_ATTRIBUTE(object, numbered(1), zeros.first(grid), ierr);
      if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
      if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
    }
    return;
  }
  std::array<char, 120> buf{};
  const auto fail = [&] { hla_bridge_failure(120, LPU, ierr); };
  for (I32 b = 1; b <= w.nbdy; ++b) {
    const bool master = w.dw(b, dwe::kMaster) >= 1, worker = w.dw(b, dwe::kWorker) >= 1;
    I32 object = o.diffracted_waves.at(b);
    if (master && object >= 0) {
      const I32 nw = w.dw(b, dwe::kWorkers);
      const std::array<I32, 3> info{w.dw(b, dwe::kNx), w.dw(b, dwe::kNy), nw};
      const std::array<double, 2> rinfo{w.rw(b, dwe::kDx), w.rw(b, dwe::kDy)};
      const std::int64_t s0 = bs::first_word(b);
      const std::array<double, 3> p = patch_position(
          layout::word_or(state, s0, bs::kX, 0.0), layout::word_or(state, s0, bs::kY, 0.0),
          layout::word_or(state, s0, bs::kYaw, 0.0),
          w.rw(b, dwe::kX0), w.rw(b, dwe::kY0), w.rw(b, dwe::kYaw));
      UPDATE_INTEGER_ATTRIBUTE(object, attribute(HlaClass::DiffractedWave, "iInfo"), info, ierr);
      if (ierr == 0)
        UPDATE_DP_ATTRIBUTE(object, attribute(HlaClass::DiffractedWave, "rInfo"), rinfo, ierr);
      if (ierr == 0)
        UPDATE_DP_ATTRIBUTE(object, attribute(HlaClass::DiffractedWave, "position"), p, ierr);
      // Values go out while the master still owns the attributes, because under HLA only the owner
      // may update one. Divesting comes after the send so that workers can then take over their
      // own z.
      for (I32 n = 1; n <= nw && ierr == 0; ++n)
        UPDATE_REAL_ATTRIBUTE(object, numbered(n), zeros, ierr);
      if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
      for (I32 n = 1; n <= nw && ierr == 0; ++n)
        DIVEST_ATTRIBUTE_OWNERSHIP(object, numbered(n), 1, ierr);
      if (ierr != 0) return fail();
    }
    if (!worker || master) continue;
    // A worker-only federate finds the master's object by the patch name.
    if (object < 0) {
      GET_OBJECT(w.patch_name(b, buf), o.class_handle(HlaClass::DiffractedWave), object, ierr);
      if (ierr != 0) return fail();
      // Stored so that the step updates find the object in the same way as a master does.
      o.diffracted_waves.set(b, 1, object);
    }
    ACQUIRE_ATTRIBUTE_OWNERSHIP(object, numbered(w.dw(b, dwe::kNumber)), 3, ierr);
    if (ierr != 0) return fail();
  }
}

void hla_register_long_crested_wave(std::span<I32> IWA, I32 LPU, I32& ierr) {
  ierr = 0;
  const Waves w(IWA);
  if (w.method < 1 || w.method > 3 || !w.switch_on) return;
  const I32 k = components(w, long_crested(w));
  // Kept for the first-values call, which must fill exactly the 2 * k values registered here.
  wave_state().components = k;
  const std::array<I32, 4> sizes{1, 3, 2 * k, 2 * k};
  register_object("LongCrestedWave", HlaClass::LongCrestedWave, sizes, hla_objects().long_crested,
                  LPU, ierr);
}

void hla_first_values_long_crested_wave(std::span<I32> IWA, I32 LPU, I32& ierr) {
  ierr = 0;
  const Waves w(IWA);
  const I32 object = hla_objects().long_crested;
  if (object < 0) return;
  const LongCrested l = long_crested(w);
  const I32 k = wave_state().components;
  // Both arrays hold two values per component: frequency and wave number in info, real and
  // imaginary amplitude in comp. A negative count is treated as none.
  std::vector<float> info(static_cast<std::size_t>(2 * std::max(k, 0)), 0.0f);
  std::vector<float> comp(info.size(), 0.0f);
  const View1<float> fi(info), fc(comp);
  // Here c is the place in the outgoing arrays and m the index in the amplitude array read. They
  // differ for cosine swell, which is stored from 1 but sent after the wind sea.
  const auto put = [&](I32 c, float omega, const View1<const float>& amplitudes, I32 m) {
    I32 st = 0;
    fi(2 * c - 1) = omega;
    // Without convergence the last iterate is sent, with the warning printed.
    fi(2 * c) = WAVNUM(kPiF, omega, w.gravity(), w.depth(), LPU, st);
    fc(2 * c - 1) = l.scale * amplitudes.get_or(2 * m - 1, 0.0f);
    fc(2 * c) = l.scale * amplitudes.get_or(2 * m, 0.0f);
  };
  if (w.method == sp::kCosineOnly) {
    // The wind sea, then the swell, each with its own amplitudes.
    for (I32 c = 1; c <= l.wind && c <= k; ++c) {
      put(c,
          l.f.get_or(cf::kWindFirst, 0.0f) +
              static_cast<float>(c - 1) * l.f.get_or(cf::kWindStep, 0.0f),
          l.a, c);
    }
    for (I32 m = 1; m <= l.swell && l.wind + m <= k; ++m) {
      // With 20 wind components, swell component 3 goes to place 23 and takes its amplitude from
      // words 5 and 6 of the swell array.
      put(l.wind + m,
          l.f.get_or(cf::kSwellFirst, 0.0f) +
              static_cast<float>(m - 1) * l.f.get_or(cf::kSwellStep, 0.0f),
          l.b, m);
    }
  } else {
    const float lo = lowest(l), step = l.f.get_or(wf::kStep, 0.0f);
    for (I32 c = 1; c <= k; ++c) {
      put(c, lo + static_cast<float>(c - 1) * step, l.a, c);
      // Replaces the wind-only amplitude that put has just written. Wind and swell share the
      // frequency grid here, so their complex amplitudes are added part by part at the same index.
      fc(2 * c - 1) = l.scale * (l.a.get_or(2 * c - 1, 0.0f) + l.b.get_or(2 * c - 1, 0.0f));
      fc(2 * c) = l.scale * (l.a.get_or(2 * c, 0.0f) + l.b.get_or(2 * c, 0.0f));
    }
  }
  const std::array<I32, 1> count{k};
  const std::array<double, 3> rinfo{wave_state().condition_value, 0.0, 0.0};
  UPDATE_INTEGER_ATTRIBUTE(object, attribute(HlaClass::LongCrestedWave, "iInfo"), count, ierr);
  if (ierr == 0)
    UPDATE_DP_ATTRIBUTE(object, attribute(HlaClass::LongCrestedWave, "rInfo"), rinfo, ierr);
  if (ierr == 0)
    UPDATE_REAL_ATTRIBUTE(object, attribute(HlaClass::LongCrestedWave, "fourInfo"), info, ierr);
  if (ierr == 0)
    UPDATE_REAL_ATTRIBUTE(object, attribute(HlaClass::LongCrestedWave, "fourComp"), comp, ierr);
  if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
  if (ierr != 0) hla_bridge_failure(120, LPU, ierr);
}

// Works on arrays passed in by the caller instead of IWA, but takes object handles and the
// elevation buffer from module state, so registration must have been done. Positions and
// elevations are updated for all bodies first and sent afterwards; the first error ends the call.
void UPD_HLA_DIFFWAV(I32 NIKBDY, std::span<const I32> KBDY, I32 NBDY,
                     std::span<const double> STATE, std::span<const double> STATOT,
                     std::span<const I32> KDWE, std::span<const float> RDWE, I32 K, double TIME,
                     I32 NBLK, std::span<const I32> ICHAN, std::span<const I32> ICOMP, I32 NGRP,
                     std::span<float> BUFFER, I32 LPU, I32& ierr) {
  ierr = 0;
  const HlaObjects& o = hla_objects();
  const View1<const I32> kbdy(KBDY), kdwe(KDWE);
  const View1<const float> rdwe(RDWE);
  const View1<const double> state(STATE), statot(STATOT);
  const std::span<float> buffer = wave_state().elevations;
  const View1<float> z(buffer);
  const auto dw = [&](I32 b, I32 w) { return kdwe.get_or((b - 1) * dwe::kWords + w, 0); };
  const auto rw = [&](I32 b, I32 w) { return rdwe.get_or((b - 1) * dwe::kRealWords + w, 0.0f); };
  const auto fail = [&] { hla_bridge_failure(100, LPU, ierr); };
  const I32 position = attribute(HlaClass::DiffractedWave, "position");

  // 1. Positions.
  for (I32 b = 1; b <= NBDY; ++b) {
    const I32 object = o.diffracted_waves.at(b);
    if (dw(b, dwe::kMaster) < 1 || object < 0) continue;
    // Separated bodies take their position from STATOT, the others from STATE; both are indexed
    // the same way.
    const bool separated =
        layout::word_or(kbdy, (b - 1) * NIKBDY + 1, kb::IBDTYP, 0) == kSeparatedBody;
    const View1<const double>& s = separated ? statot : state;
    const std::int64_t s0 = bs::first_word(b);
    const std::array<double, 3> p =
        patch_position(layout::word_or(s, s0, bs::kX, 0.0), layout::word_or(s, s0, bs::kY, 0.0),
                       layout::word_or(s, s0, bs::kYaw, 0.0),
                       rw(b, dwe::kX0), rw(b, dwe::kY0), rw(b, dwe::kYaw));
    UPDATE_DP_ATTRIBUTE(object, position, p, ierr);
    if (ierr != 0) return fail();
  }
  // 2. Elevations of this federate's points.
  for (I32 b = 1; b <= NBDY; ++b) {
    const I32 object = o.diffracted_waves.at(b);
    if (dw(b, dwe::kWorker) < 1 || object < 0) continue;
    // The point count is capped at the buffer size, so z(p) stays in range.
    const I32 w = dw(b, dwe::kNumber), np = std::min<I32>(dw(b, dwe::kPoints), z.size());
    if (wave_state().visualisation) {
      // The log's object has z1 only, the whole patch: the points go to their patch places.
      const I32 n = std::clamp<I32>(dw(b, dwe::kNx) * dw(b, dwe::kNy), 0, z.size());
      // Only this worker's points are filled below. The rest of the patch is sent as zeros, not as
      // values left by another body or an earlier step.
      for (I32 k = 1; k <= n; ++k) z(k) = 0.0f;
      const I32 points = dw(b, dwe::kPoints);
      for (I32 p = 1; p <= points; ++p) {
        // Workers hold consecutive runs of equal length: with 200 points each, point 5 of worker 3
        // is patch point 200 * 2 + 5 = 405, and its channel code is 4057.
        const I32 k = points * (w - 1) + p;
        // Points beyond the patch or the buffer are dropped instead of written out of range.
        if (k < 1 || k > n) continue;
        const std::array<I32, 1> code{10 * k + 7};
        IOBUFF(2, z.span(k, 1), 1, code, ChannelGroup::kDiffractedWave, b, K, NBLK, ICHAN, ICOMP,
               NGRP, BUFFER);
      }
      UPDATE_REAL_ATTRIBUTE(object, numbered(1), buffer.first(static_cast<std::size_t>(n)),
                            ierr);
      if (ierr != 0) return fail();
      continue;
    }
    for (I32 p = 1; p <= np; ++p) {
      const std::array<I32, 1> code{10 * (np * (w - 1) + p) + 7};
      // Cleared first because the buffer is reused between bodies and steps; an entry that IOBUFF
      // does not fill then reads as zero.
      z(p) = 0.0f;
      IOBUFF(2, z.span(p, 1), 1, code, ChannelGroup::kDiffractedWave, b, K, NBLK, ICHAN, ICOMP,
             NGRP, BUFFER);
    }
    UPDATE_REAL_ATTRIBUTE(object, numbered(w), buffer, ierr);
    if (ierr != 0) return fail();
  }
  // 3. One send per body.
  for (I32 b = 1; b <= NBDY; ++b) {
    const I32 object = o.diffracted_waves.at(b);
    // Masters and workers both send. A body that is both has its position and elevations covered
    // by the same send, stamped with TIME.
    if ((dw(b, dwe::kMaster) < 1 && dw(b, dwe::kWorker) < 1) || object < 0) continue;
    SEND_TS_OBJECT_UPDATES(object, TIME, ierr);
    if (ierr != 0) return fail();
  }
}

}  // namespace orva
