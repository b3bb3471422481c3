/*
 * Turns the storing choices of the wind, dynamic-positioning and wave groups into lists of
 * channels. The routines walk the records of a group (a body, and for two wave groups also the
 * origin) and write each list to the shared map s.map in the fixed sequence open, add, close. What
 * is added are component codes within the group; the IACT marks and, for wind and waves, the IMETH
 * method words decide which codes a record gets. Room in the map is tested only after lists are
 * closed, through full(). ierr is written only on failure, so a caller that tests it has to clear
 * it first.
 */
#include "runsetup/wave_storage.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "runadmin/channel_groups.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dp_records.h"
#include "runadmin/print_pages.h"
#include "runadmin/runtime_parameters.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runsetup/object_storage.h"
#include "runsetup/setup_records.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;
using G = ChannelGroup;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;

// The order is the channel numbering: the entry at index j is stored as code j + 1, and the
// dialogue takes the names three at a time. Moving an entry would change the meaning of the stored
// codes.
const std::array<std::string_view, 12> kPidNames = {
    "Local noisy LF surge", "Local estimated LF surge", "Local est. LF surge vel.",
    "Local noisy LF sway", "Local estimated LF sway", "Local est. LF sway vel.",
    "Noisy LF yaw", "Estimated LF yaw", "Estimated LF yaw velocity",
    "Integrated surge pos. error", "Integrated sway pos. error", "Integrated yaw pos. error"};
// Take the places of the last three PID names (codes 10 to 12) for controller type 5; the first
// nine are shared.
const std::array<std::string_view, 3> kVelocityPiErrors = {
    "Integrated surge vel. error", "Integrated sway vel. error", "Integrated yaw vel. error"};
// Asked in four blocks of six. Entries 7 and 8, the currents, are renamed to bias forces when the
// bias option is 1, with their codes unchanged.
const std::array<std::string_view, 24> kKalmanNames = {
    "Global LF x-position", "Global LF y-position", "LF heading", "Global LF x-velocity",
    "Global LF y-velocity", "LF heading velocity", "Global x-current", "Global y-current",
    "Bias moment", "HF surge position", "Hf sway position", "HF yaw", "Hf surge velocity",
    "HF sway velocity", "Hf yaw velocity", "HF surge frequency", "Hf sway frequency",
    "HF yaw frequency", "Surge positioning error", "Sway positioning error", "Heading error",
    "Surge estimation error", "Sway estimation error", "Heading estimation error"};

}  // namespace

// A zero group count for wind velocity ends the routine before the wind force is reached, so the
// force is dealt with only when some body has the velocity group. The velocity lists are built
// here; the force lists are left to SPESTO, which receives the same arrays.
void WINSTO(const StorageArrays& s, I32& ierr) {
  const setup::GroupCounts<const I32> grpact(s.GRPACT);
  const View1<I32> iact(s.IACT), imeth(s.IMETH);
  if (grpact(G::kWindVelocity) == 0) return;
  const I32 nbdy = layout::record_view(sy::kLayout, View1<const I32>(s.IKEY))(sy::NBDY);
  for (I32 b = 1; b <= nbdy; ++b) {
    if (setup::act(iact, s.NGRP, b, G::kWindVelocity) <= 0) continue;
    const I32 dim = setup::meth(imeth, s.NGRP, b, G::kWindVelocity, 2);
    s.map.open(b, G::kWindVelocity);
    // Dimension 1 gives code 1, dimension 2 gives codes 1 and 2. With another value the list is
    // still opened and closed, but empty.
    if (dim == 1 || dim == 2) s.map.add(1);
    if (dim == 2) s.map.add(2);
    s.map.close();
  }
  const RuntimeParameters& rp = RUNTIMEPARAMETERS();
  // The stored default counts only when a runtime parameter file was given and it sets this value;
  // otherwise the default is 0.
  const I32 def = run_flags().RUNPAR_FILE_GIVEN && rp.store_wind_forces.given ? rp.store_wind_forces.value : 0;
  static constexpr ComponentNames kNames = {"SURGE FORCE", "SWAY FORCE", "HEAVE FORCE",
                                            "ROLL MOMENT", "PITCH MOMENT", "YAW MOMENT"};
  // SPESTO reports through its own status, so the caller's ierr stays as it was unless the test
  // below fails.
  I32 st = 0;
  SPESTO(s, G::kWindForce, "WIND FORCE", kNames, def, st);
  if (st < 0 || s.map.full()) {
    ierr = -1;
    ERRMES("WINSTO", 0, s.LPU, ierr);
  }
}

// Works body by body: the controller type selects a name table, the values (1 to store) start at
// IDEF and may be changed by the dialogue, and each value equal to 1 becomes a channel code and a
// printed line. Any failure returns at once, leaving the lists of earlier bodies in the map.
void DYNSTO(const StorageArrays& s, ChannelGroup IGROUP, std::string_view TITLE, I32 IDEF,
            std::span<const I32> KDYN, I32& ierr) {
  const View1<const I32> kdyn(KDYN);
  const setup::GroupCounts<const I32> grpact(s.GRPACT);
  const View1<I32> iact(s.IACT);
  if (grpact(IGROUP) == 0) return;
  const I32 nbdy = layout::record_view(sy::kLayout, View1<const I32>(s.IKEY))(sy::NBDY);
  const std::string title(rtrim(TITLE));
  std::array<I32, 2> idword = {0, 0};
  // Turns a negative status into ierr and a message; the label tells ERRMES which step failed.
  // Callers must return when it yields true.
  const auto failed = [&](I32 st, I32 label) {
    if (st >= 0) return false;
    ierr = -1;
    ERRMES("DYNSTO", label, s.LPU, ierr);
    return true;
  };
  I32 answer = 0, st = 0;
  if (s.IASK == 1) {
    const std::array<std::string, 1> msg = {title + (IDEF == 1 ? " is by default STORED on time series file."
                                                               : " is by default NOT STORED on time series file.")};
    DISTEX(2, 0, 1, msg);
    I32 idef = IDEF;
    YESNO(s.IFILE, s.IRESU, idword, "Store " + title + " ?", idef, answer, st);
    if (failed(st, 300)) return;
    if (answer == 1 && s.IRESU > 1) {
      const std::array<std::string, 1> each = {"Specify ESTIMATORS to be stored for each body"};
      DISTEX(1, 0, 1, each);
    }
  }
  const bool asking = s.IASK == 1 && answer == 1;
  for (I32 b = 1; b <= nbdy; ++b) {
    if (setup::act(iact, s.NGRP, b, IGROUP) == 0) continue;
    const I64 p = setup::word(View1<const I32>(s.KBDY), s.NIKBDY, b, kb::kDpRecord);
    // The body's record words follow its KBDY word, as the reader stores them.
    const I32 type = layout::word_or(kdyn, p, sysdb::kdyn::kController, 0);
    const std::string name = setup::body_name(b, st);
    if (failed(st, 300)) return;
    // Must stay ahead of the heading lookups below: the type indexes tables of six entries, 0 to
    // 5.
    if (type < 0 || type > 5) {
      ierr = -1;
      ERRMES("DYNSTO", 900, s.LPU, ierr);
      return;
    }
    if (asking) {
      static constexpr std::array<std::string_view, 6> kHeads = {
          "", "Specify PID-estimators for ", "Specify Kalman filter estimators for ",
          "Specify external DP variables for ", "No estimators for KRIL ",
          "Specify velocity PI-estimators for "};
      if (type > 0) {
        const std::array<std::string, 1> msg = {std::string(kHeads[static_cast<std::size_t>(type)]) + name};
        DISTEX(1, 1, 1, msg);
      }
    }
    // The variable names of the body's estimator and their blocks.
    std::vector<std::string> names;
    // The number of blocks times the block length has to equal the number of names, or the
    // subspans below run out of range: 4 x 3 = 12, 4 x 6 = 24 and 6 x 6 = 36. Types 0 and 4 leave
    // both vectors empty, so nothing is asked for them.
    std::vector<std::string> blocks;
    I32 block = 0, label = 0;
    if (type == 1 || type == 5) {
      for (const std::string_view n : kPidNames) names.emplace_back(n);
      if (type == 5)
        for (I32 j = 0; j < 3; ++j) names[static_cast<std::size_t>(9 + j)] = kVelocityPiErrors[static_cast<std::size_t>(j)];
      blocks = {"Surge LF positions and velocities", "Sway LF positions and velocities",
                "Yaw LF positions and velocities",
                type == 1 ? "Integrated position errors" : "Integrated body velocity errors"};
      block = 3;
      label = type == 1 ? 1200 : 5200;
    } else if (type == 2) {
      for (const std::string_view n : kKalmanNames) names.emplace_back(n);
      // Only options 0 and 1 are known; the option changes two names, not the number of variables.
      const I32 bias = layout::word_or(kdyn, p, sysdb::kdyn::kBiasModel, 0);
      if (bias != 0 && bias != 1) {
        ierr = -1;
        ERRMES("DYNSTO", 2190, s.LPU, ierr);
        return;
      }
      if (bias == 1) {
        names[6] = "Surge bias force";
        names[7] = "Sway bias force";
      }
      blocks = {"LF positions and velocities", "Bias estimation and HF positions",
                "HF velocities and HF frequencies", "Positioning and estimation errors"};
      block = 6;
      label = 2200;
    } else if (type == 3) {
      for (I32 j = 1; j <= 36; ++j) names.push_back("DP help variable no. " + fmt_i(j, 2, 2));
      for (I32 j = 1; j <= 6; ++j) blocks.push_back("DP help variables/param. (6), line " + fmt_i(j, 3));
      block = 6;
      label = 3200;
    }
    std::vector<I32> values(names.size(), IDEF);
    if (asking) {
      for (std::size_t k = 0; k < blocks.size(); ++k) {
        // Block k covers names k * block + 1 onwards: with three per block, k = 1 gives names 4 to
        // 6. The values below are cut the same way, so answers land beside their names.
        const std::span<const std::string> prompts = std::span(names).subspan(k * static_cast<std::size_t>(block), static_cast<std::size_t>(block));
        std::vector<float> limits, rval(static_cast<std::size_t>(block), 0.0f);
        // One pair of limits for each prompt, 0 and 1, as the answers are integer flags.
        for (I32 j = 0; j < block; ++j) limits.insert(limits.end(), {0.0f, 1.0f});
        std::vector<std::string> cval(static_cast<std::size_t>(block));
        INPUT(s.IFILE, s.IRESU, idword, blocks[k], block, std::string(static_cast<std::size_t>(block), 'I'),
              prompts, limits, rval, std::span(values).subspan(k * static_cast<std::size_t>(block), static_cast<std::size_t>(block)),
              cval, st);
        if (failed(st, label)) return;
      }
    }
    s.map.open(b, IGROUP);
    std::vector<std::string> stored;
    for (std::size_t j = 0; j < values.size(); ++j) {
      if (values[j] != 1) continue;
      // The code is the place in the name table and not in the stored list: if only the first and
      // fifth variables are chosen, the codes are 1 and 5.
      s.map.add(static_cast<I32>(j) + 1);
      stored.push_back(names[j]);
    }
    s.map.close();
    // Tested for each body before printing, so no list is printed once the map has been found
    // full.
    if (s.map.full()) {
      ierr = -1;
      ERRMES("DYNSTO", 500, s.LPU, ierr);
      return;
    }
    PRILFD(2, s.LPU);
    // Types 0 and 4 have no names and so end here, which is why their headings below can be empty.
    if (stored.empty()) {
      PRITEX("No estimators are stored for " + name, s.LPU);
      continue;
    }
    static constexpr std::array<std::string_view, 6> kPrinted = {
        "", "PID controller estimators to be stored for ", "Kalman filter estimators to be stored for ",
        "External DP variables to be stored for ", "", "Velocity PI-variables to be stored for "};
    PRITEX(std::string(kPrinted[static_cast<std::size_t>(type)]) + name, s.LPU);
    PRITEX(std::string(50, '-'), s.LPU);
    PRILFD(1, s.LPU);
    for (const std::string& n : stored) PRITEX(pad(n, 27), s.LPU);
  }
}

// Most directional codes carry the component in the units, the direction in the tens and 10000 for
// swell, so drift code 10023 is component 3 of swell direction 2. Wave elevation, distributed
// elements, diffraction points, panels and thrusters number their channels differently. An
// unexpected method word generally gives an empty list and no error.
void WAVSTO(const StorageArrays& s, I32 ISWELL, I32 NI168, std::span<const float> A168,
            std::span<const I32> A169, std::span<const I32> A88, I32 NIRBDY,
            std::span<const I32> RBDY, std::span<const I32> A51, std::span<const I32> A685,
            I32& ierr) {
  const auto ikey = layout::record_view(sy::kLayout, View1<const I32>(s.IKEY));
  const View1<const I32> kbdy(s.KBDY), rbdy(RBDY), a51(A51), a88(A88), a685(A685), a169(A169);
  const View1<const float> a168(A168);
  const View1<I32> iact(s.IACT), imeth(s.IMETH);
  // Writable, unlike in the other two routines, because the drift damping count is stored back
  // below.
  const setup::GroupCounts grpact(s.GRPACT);
  const I32 nbdy = ikey(sy::NBDY), ngrp = s.NGRP;
  const I32 ndirwa = ikey(sy::NDIRWA);
  const bool swell = ISWELL >= 1;
  // This and the next lambda return references, so the panel and thruster sections can write marks
  // and method words through them.
  const auto act = [&](I32 r, ChannelGroup g) -> I32& { return setup::act(iact, ngrp, r, g); };
  const auto m = [&](I32 r, ChannelGroup g, I32 w) -> I32& { return setup::meth(imeth, ngrp, r, g, w); };
  const auto k = [&](I32 b, kb::Word w) { return setup::word(kbdy, s.NIKBDY, b, w); };
  const auto r = [&](I32 b, sysdb::irbdy::Word w) { return setup::word(rbdy, NIRBDY, b, w); };
  const auto kbody = [&](I32 b) { return sysdb::record(kb::kLayout, kbdy, b, s.NIKBDY); };
  const auto rbody = [&](I32 b) { return sysdb::record(sysdb::irbdy::kLayout, rbdy, b, NIRBDY); };
  // Seven direction counts per body, addressed by list number from 1: list 3 of body 2 is word 10.
  // A word outside the array counts as 0 directions.
  const auto dcount = [&](I32 b, I32 list) { return a685.get_or(static_cast<I64>(b - 1) * 7 + list, 0); };
  // The flagged components of a force: RBDY words first..first+5, codes base + 1..6.
  const auto flagged = [&](I32 b, sysdb::irbdy::Word first, I32 base) {
    // Only flags equal to 1 count. With base 20 and flags set for components 1 and 3, the codes
    // are 21 and 23.
    for (I32 c = 1; c <= 6; ++c)
      if (rbody(b).at(first, c - 1) == 1) s.map.add(base + c);
  };

  // Wave elevation, at the origin too.
  for (I32 rec = 1; rec <= nbdy + 1; ++rec) {
    // Record nbdy + 1 is the origin. Method 1 stores the single code 0; method 2 stores one code
    // per wave direction, 1 to ndirwa, without a code 0.
    if (act(rec, G::kWaveElevation) <= 0) continue;
    s.map.open(rec, G::kWaveElevation);
    if (m(rec, G::kWaveElevation, 2) == 1) s.map.add(0);
    if (m(rec, G::kWaveElevation, 2) == 2) for (I32 d = 1; d <= ndirwa; ++d) s.map.add(d);
    s.map.close();
  }
  // Small-body particle motion.
  for (I32 rec = 1; rec <= nbdy + 1; ++rec) {
    if (act(rec, G::kWaveParticleMotion) <= 0) continue;
    s.map.open(rec, G::kWaveParticleMotion);
    if (m(rec, G::kWaveParticleMotion, 2) == 1) for (I32 c = 1; c <= 6; ++c) s.map.add(c);
    // With two directions this gives codes 11 to 16 and 21 to 26, clear of the 1 to 6 that method
    // 1 uses.
    if (m(rec, G::kWaveParticleMotion, 2) == 2)
      for (I32 d = 0; d < ndirwa; ++d)
        for (I32 c = 11; c <= 16; ++c) s.map.add(10 * d + c);
    s.map.close();
  }
  // Particle motions of the distributed elements.
  const I32 nikdhf = ikey(sysdb::isys_reader::kSlenderInts);
  for (I32 b = 1; b <= nbdy; ++b) {
    if (act(b, G::kElementWaveKinematics) <= 0) continue;
    s.map.open(b, G::kElementWaveKinematics);
    for (I32 e = 1; e <= k(b, kb::kSlenderCount); ++e) {
      const I64 at = k(b, kb::kSlenderStart) + static_cast<I64>(e - 1) * nikdhf;
      // A skipped element still uses up its number e, so the codes of the later elements do not
      // depend on which ones are skipped.
      if (layout::word_or(a51, at, sysdb::kdhf::kDiffractedApplication, 0) > 0) continue;
      // A strip count of 0 is taken as one strip, so that the element still gets its channels.
      const I32 strips = std::max(layout::word_or(a51, at, sysdb::kdhf::NSTRIP, 0), 1);
      const I32 kind = layout::word_or(a51, at, sysdb::kdhf::IWDHF, 0);
      const I32 ncomp = kind == 2 || kind == 4 ? 6 : 3;
      for (I32 st = 1; st <= strips; ++st) {
        // A long element of the higher kinds stores its end strips only.
        if (kind > 2 && strips > 2 && st != 1 && st != strips) continue;
        // Strip 3 of element 2 gets codes 20031 onwards, followed by 20037 from the next line.
        // Codes of neighbouring elements stay apart up to 1000 strips per element.
        for (I32 c = 1; c <= ncomp; ++c) s.map.add(10000 * e + 10 * st + c);
        s.map.add(10000 * e + 10 * st + 7);
      }
    }
    s.map.close();
  }
  // Diffracted wave: per point its output flags.
  const I32 nikdwt = ikey(sysdb::isys_reader::kDiffractionRecord);
  for (I32 b = 1; b <= nbdy; ++b) {
    if (act(b, G::kDiffractedWave) <= 0) continue;
    s.map.open(b, G::kDiffractedWave);
    namespace kt = sysdb::kdwt;
    for (I32 p = 1; p <= k(b, kb::kDiffractedTrfCount); ++p) {
      // Word w of the point's record lies at `at` + w - 1.
      const I64 at = kt::record_start(k(b, kb::kDiffractedTrfStart), p, nikdwt);
      // The codes use the point number held in the record, not the loop index p, so several
      // records may refer to one point.
      const I32 x = layout::word_or(a88, at, kt::kPoint, 0);
      for (I32 f = 1; f <= static_cast<I32>(kt::kBlockComponents.size()); ++f) {
        if (layout::word_or(a88, at, kt::kVelocityX, 0, f - 1) > 0) {
          // The units digit comes from the component table, while the flag is found by the
          // position f in the block.
          s.map.add(10 * x + View1{std::span(kt::kBlockComponents)}(f));
        }
      }
    }
    s.map.close();
  }
  // First-order wave force and motion.
  struct FirstOrder {
    ChannelGroup group;
    I32 method_word;
    sysdb::irbdy::Word first_flag;
    I32 list;
  };
  // Force and motion differ only in their flag words and direction list, so one loop serves both.
  for (const FirstOrder& f :
       {FirstOrder{G::kFirstOrderWaveForce, 2, sysdb::irbdy::kWaveTrfDofFlags, 1},
        FirstOrder{G::kWaveFrequencyMotion, 2, sysdb::irbdy::kMotionTrfDofFlags, 2}}) {
    for (I32 b = 1; b <= nbdy; ++b) {
      if (act(b, f.group) <= 0) continue;
      s.map.open(b, f.group);
      const I32 method = m(b, f.group, f.method_word);
      if (method == 1) flagged(b, f.first_flag, 0);
      // l = 0 gives the same codes as method 1 and each direction adds ten: with two directions
      // and all flags set, 1 to 6, 11 to 16 and 21 to 26.
      if (method == 2)
        for (I32 l = 0; l <= dcount(b, f.list); ++l) flagged(b, f.first_flag, 10 * l);
      s.map.close();
    }
  }
  // Second-order drift force.
  for (I32 b = 1; b <= nbdy; ++b) {
    if (act(b, G::kWaveDriftForce) <= 0) continue;
    s.map.open(b, G::kWaveDriftForce);
    const I32 method = m(b, G::kWaveDriftForce, 2);
    if (method >= 1 && method <= 3) flagged(b, sysdb::irbdy::kDriftForceDofs, 0);
    if (method == 4) {
      const I32 d = dcount(b, 3);
      for (I32 l = 0; l <= d; ++l) flagged(b, sysdb::irbdy::kDriftForceDofs, 10 * l);
      // Swell has entries per direction only: for d = 2 the bases are 10010 and 10020. The same
      // list count d is used for both wave systems.
      if (swell)
        for (I32 l = 0; l < d; ++l) flagged(b, sysdb::irbdy::kDriftForceDofs, 10 * l + 10010);
    }
    s.map.close();
  }
  // Wave drift damping, every body.
  I32 damping = 0;
  for (I32 b = 1; b <= nbdy; ++b) {
    const auto basic = [&] {
      for (const I32 c : {1, 2, 6}) s.map.add(c);
    };
    // Comes before the activity test on purpose of order: method word 1 equal to 1 gives the three
    // basic codes even when the mark is 0. Such a body never gets the extended entries.
    if (m(b, G::kWaveDriftDamping, 1) == 1 || act(b, G::kWaveDriftDamping) == 2) {
      ++damping;
      s.map.open(b, G::kWaveDriftDamping);
      basic();
      s.map.close();
      continue;
    }
    if (act(b, G::kWaveDriftDamping) <= 0) continue;
    ++damping;
    const I32 method = m(b, G::kWaveDriftDamping, 2);
    // The body has already been counted here, though another method opens no list for it.
    if (method != 1 && method != 2) continue;
    s.map.open(b, G::kWaveDriftDamping);
    basic();
    const auto entries = [&](I32 base) {
      // A positive word among the nine selects its entry, so the codes after the base are 1 to 9:
      // base 10 gives 11 to 19.
      for (I32 i = 1; i <= 9; ++i)
        if (kbody(b).at(kb::kNewerDampingWords, i - 1) > 0) s.map.add(base + i);
    };
    if (method == 1) {
      entries(10);
      if (swell) entries(10010);
    } else {
      // Direction j starts at base 10 * j + 10, so two directions give 11 to 19 and 21 to 29.
      // Swell has its own direction count, list 7.
      for (I32 j = 0; j < dcount(b, 5); ++j) entries(10 * j + 10);
      if (swell)
        for (I32 j = 0; j < dcount(b, 7); ++j) entries(10 * j + 10010);
    }
    s.map.close();
  }
  // Replaces the group count by the number of bodies found above, which includes those taken in by
  // their method word alone.
  grpact(G::kWaveDriftDamping) = damping;
  // QTF force.
  for (I32 b = 1; b <= nbdy; ++b) {
    if (act(b, G::kQtfForce) <= 0) continue;
    s.map.open(b, G::kQtfForce);
    const I32 method = m(b, G::kQtfForce, 2);
    if (method == 1) flagged(b, sysdb::irbdy::kQtfDofFlags, 0);
    if (method == 2)
      for (I32 l = 0; l <= dcount(b, 4); ++l) flagged(b, sysdb::irbdy::kQtfDofFlags, 10 * l);
    s.map.close();
  }
  // Wave elevation at the panels and water-line elements of the nonlinear correction.
  for (I32 b = 1; b <= nbdy; ++b) {
    const I32 block = a169.get_or(b, 0);
    // Testing the block number first keeps a body without a block, number 0, from reading a word
    // in front of the table.
    bool qualifies = block > 0 &&
                     static_cast<I32>(a168.get_or(static_cast<I64>(block - 1) * NI168 + 7, 0.0f)) == 1;
    const I32 type = k(b, kb::IBDTYP);
    // Body type 1 and bodies with motion as input need a wave transfer function, type 2 a motion
    // transfer function; other types never qualify.
    if (type == 1 || type == sysdb::body_type::kMotionAsInput)
      qualifies = qualifies && r(b, sysdb::irbdy::kWaveTrf) != 0;
    else if (type == 2)
      qualifies = qualifies && r(b, sysdb::irbdy::kMotionTrf) != 0;
    else qualifies = false;
    if (!qualifies) {
      act(b, G::kPanelWaveElevation) = 0;
      continue;
    }
    // The group has no setting of its own: it follows the body's wave elevation, so a mark of 0
    // there leaves the panels without channels too.
    act(b, G::kPanelWaveElevation) = act(b, G::kWaveElevation);
    m(b, G::kPanelWaveElevation, 1) = m(b, G::kWaveElevation, 1);
    m(b, G::kPanelWaveElevation, 2) = 1;
    if (act(b, G::kPanelWaveElevation) <= 0) continue;
    s.map.open(b, G::kPanelWaveElevation);
    // Panels and water-line elements share one running number: with 100 panels, the first
    // water-line element is code 101.
    const I32 n = k(b, sysdb::kbdy_nbc::kNbcPanels) + k(b, sysdb::kbdy_nbc::kNbcWaterlineElements);
    for (I32 c = 1; c <= n; ++c) s.map.add(c);
    s.map.close();
  }
  // Wave particle motions at the thrusters.
  for (I32 b = 1; b <= nbdy; ++b) {
    // Set for every body, active or not, before the activity test.
    m(b, G::kThrusterWaveKinematics, 1) = m(b, G::kThrusterWaveKinematics, 2) = 1;
    if (act(b, G::kThrusterWaveKinematics) <= 0) continue;
    s.map.open(b, G::kThrusterWaveKinematics);
    // Four codes per thruster: thruster 2 has 20 to 23.
    for (I32 t = 1; t <= k(b, kb::kThrusterCount); ++t)
      for (I32 c = 0; c <= 3; ++c) s.map.add(10 * t + c);
    s.map.close();
  }
  // One test covers all the lists above, so the message cannot tell which group ran out of room.
  if (s.map.full()) {
    ierr = -1;
    ERRMES("WAVSTO", 500, s.LPU, ierr);
  }
}

}  // namespace orva
