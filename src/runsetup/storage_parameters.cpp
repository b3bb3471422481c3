/*
 * Decides which calculated quantities of a dynamic run are stored and gives each a channel number.
 * DEFSTO settles the visualization file, the wave flag and whether questions are put, then hands
 * the same arrays and channel map to the wind, force and wave steps in turn. The force step walks
 * a fixed table of groups and passes each to the dialog for its kind. Numbers run on through the
 * shared map, so the order of steps and groups fixes the number a quantity gets. A negative status
 * from a step is reported with a label and ends the sequence.
 */
#include "runsetup/storage_parameters.h"

#include <array>
#include <string>

#include "base/errmes.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/switch_table.h"
#include "extlink/hla_federate.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/channel_groups.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/print_pages.h"
#include "runadmin/runtime_parameters.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runsetup/object_storage.h"
#include "runsetup/wave_storage.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;

// Picks the default answer of a question. The run parameter file wins when it was given and holds
// the key, even with the value 0; a null key keeps the built-in value.
I32 key_default(RuntimeIntField key, I32 builtin) {
  if (key != nullptr && run_flags().RUNPAR_FILE_GIVEN && (RUNTIMEPARAMETERS().*key).given)
    return (RUNTIMEPARAMETERS().*key).value;
  return builtin;
}

}  // namespace

// Remembers the next free number as the first channel and writes nothing to the table yet, so a
// group that is not opened keeps whatever its pair held.
void ChannelMap::open(I32 r, ChannelGroup g) {
  record_ = r;
  group_ = group_number(g);
  first_ = counter_;
}

// Stores the code under the next free number, counted from 1. With a table of 4 words the fifth
// call finds counter_ at 5, reports it and returns; later calls return silently. counter_ stays at
// 5, so counter() - 1 remains the number of codes stored, and callers learn of the refusal through
// full().
void ChannelMap::add(I32 code) {
  if (counter_ > codes_.size()) {
    if (!full_)
      write_line(lpu_, " *** ERROR *** No room in the store for channel " + std::to_string(counter_) +
                           " of the channel map: " + std::to_string(codes_.size()) + " words");
    full_ = true;
    return;
  }
  codes_(counter_) = code;
  ++counter_;
}

// Writes the count, then the first channel. Six channels opened at counter 7 give 6 and 7. A group
// opened without an add() gives count 0 and the next free number, so the first channel means
// something only when the count is above 0.
void ChannelMap::close() {
  table_(static_cast<I32>(channel_word(record_, ngrp_, RowGroup(group_), 1))) = counter_ - first_;
  table_(static_cast<I32>(channel_word(record_, ngrp_, RowGroup(group_), 2))) = first_;
}

// Stops at the first group that fails, with ierr -1 and that group's label in the message;
// channels already numbered stay in the map. On success ierr is left as it came, so the caller
// must start it at 0 or above.
void FORSTO(const StorageArrays& s, const StorageObjects& o, I32& ierr) {
  using RP = RuntimeParameters;
  static constexpr ComponentNames kSum = {"Sum XL force", "Sum YL force", "Sum ZL force",
                                          "Sum XL moment", "Sum YL moment", "Sum ZL moment"};
  static constexpr ComponentNames kForce = {"XL force", "YL force", "ZL force",
                                            "XL moment", "YL moment", "ZL moment"};
  static constexpr ComponentNames kTotal = {"Total XL force", "Total YL force", "Total ZL force",
                                            "Total XL moment", "Total YL moment", "Total ZL moment"};
  static constexpr ComponentNames kPosition = {"X-position", "Y-position", "Z-position",
                                               "Phi", "Theta", "Psi"};
  static constexpr ComponentNames kAcceleration = {
      "X-acceleration", "Y-acceleration", "Z-acceleration",
      "2. derivative of phi", "2. derivative of theta", "2. derivative of psi"};
  static constexpr ComponentNames kVelocity = {"Surge velocity", "Sway velovity", "Heave velocity",
                                               "Roll angular velocity", "Pitch angular velocity",
                                               "Yaw angular velocity"};
  enum class Dialog { kSpe, kGlf, kElm, kCpl, kThr, kDyn, kSpf, kExt };
  // label goes to ERRMES, builtin is the default without a run parameter, and key says where that
  // parameter is kept. names may be null only with kDyn, kSpf and kExt, since the other dialogs'
  // calls dereference it.
  struct Group {
    I32 label;
    ChannelGroup group;
    std::string_view title;
    const ComponentNames* names;
    Dialog dialog;
    I32 builtin;
    RuntimeIntField key;
  };
  // Row order fixes the channel numbers and does not follow the labels: 2600 comes before 2300.
  // The array size must match the rows, because a larger one would add a zeroed row, which means
  // kSpe with null names.
  static constexpr std::array<Group, 20> kGroups = {{
      {600, ChannelGroup::kGeneralLineForce, "SUM GENERAL LINE FORCES", &kSum, Dialog::kGlf, 0, &RP::store_sum_general_line_forces},
      {700, ChannelGroup::kTotalForce, "TOTAL FORCE", &kForce, Dialog::kSpe, 0, &RP::store_total_forces},
      {800, ChannelGroup::kRetardationForce, "RETARDATION FORCE", &kForce, Dialog::kSpe, 0, &RP::store_retardation_forces},
      {900, ChannelGroup::kRestoringForce, "HYDROSTATIC STIFFNESS FORCE", &kForce, Dialog::kSpe, 0, &RP::store_hydrostic_stiffness_forces},
      {1000, ChannelGroup::kLinearDampingForce, "LINEAR DAMPING FORCE", &kForce, Dialog::kSpe, 0, &RP::store_linear_damping},
      {1100, ChannelGroup::kQuadraticDampingForce, "QUADRATIC DAMPING FORCE", &kForce, Dialog::kSpe, 0, &RP::store_quadratic_damping},
      {1120, ChannelGroup::kDistributedForce, "DISTRIBUTED ELEMENT FORCE", &kForce, Dialog::kSpe, 0, &RP::store_distributed_hydrodynamic_forces},
      {1400, ChannelGroup::kLinearCurrentForce, "LINEAR CURRENT DRAG FORCE", &kForce, Dialog::kSpe, 0, &RP::store_linear_current_drag},
      {1500, ChannelGroup::kQuadraticCurrentForce, "QUADRATIC CURRENT DRAG FORCE", &kForce, Dialog::kSpe, 0, &RP::store_qudratic_current_drag},
      {1900, ChannelGroup::kSmallBodyForce, "SMALL BODY HYDRODYNAMIC FORCE", &kForce, Dialog::kSpe, 0, &RP::store_small_body_hydrodynamic_forces},
      {2000, ChannelGroup::kPositioningForce, "TOTAL POSITIONING FORCE", &kTotal, Dialog::kElm, 0, &RP::store_total_positioning_forces},
      {2100, ChannelGroup::kCouplingForce, "SUM COUPLING FORCES", &kSum, Dialog::kCpl, 0, &RP::store_sum_coupling_forces},
      {2600, ChannelGroup::kThrusterForce, "SUM THRUSTER FORCES", &kSum, Dialog::kThr, 0, &RP::store_sum_thruster_forces},
      {2300, ChannelGroup::kDpEstimators, "DP-ESTIMATORS", nullptr, Dialog::kDyn, 0, &RP::store_dynamic_positioning_estimators},
      {2400, ChannelGroup::kSpecifiedForce, "SPECIFIED FORCE", nullptr, Dialog::kSpf, 0, &RP::store_sum_specified_forces},
      {2500, ChannelGroup::kExternalForce, "", nullptr, Dialog::kExt, 1, nullptr},
      {2900, ChannelGroup::kGlobalPosition, "GLOBAL POSITION", &kPosition, Dialog::kSpe, 1, nullptr},
      {3000, ChannelGroup::kGlobalAcceleration, "GLOBAL ACCELERATION", &kAcceleration, Dialog::kSpe, 0, &RP::store_global_acceleration},
      {3200, ChannelGroup::kLocalVelocity, "LOCAL VELOCITY", &kVelocity, Dialog::kSpe, 0, &RP::store_local_velocity},
      {3300, ChannelGroup::kTotalPosition, "TOTAL POSITION", &kPosition, Dialog::kSpe, 1, &RP::store_global_total_position},
  }};
  for (const Group& g : kGroups) {
    // Global position has no key, so its default is 1 whatever the run parameter file says. EXTSTO
    // takes no default, so the value found here does not reach it.
    const I32 def = key_default(g.key, g.builtin);
    I32 st = 0;
    switch (g.dialog) {
      case Dialog::kSpe: SPESTO(s, g.group, g.title, *g.names, def, st); break;
      case Dialog::kGlf: GLFSTO(s, g.group, g.title, *g.names, def, st); break;
      case Dialog::kElm: ELMSTO(s, o.KELM, g.group, g.title, *g.names, def, st); break;
      case Dialog::kCpl: CPLSTO(s, o.NIKCPL, o.KCPL, g.group, g.title, *g.names, def, st); break;
      case Dialog::kThr: THRSTO(s, o.KTHR, g.group, g.title, *g.names, def, st); break;
      case Dialog::kDyn: DYNSTO(s, g.group, g.title, def, o.KDYN, st); break;
      case Dialog::kSpf: SPFSTO(s, o.KSPF, g.group, g.title, def, st); break;
      case Dialog::kExt: EXTSTO(s, g.group, o.KXFO, st); break;
    }
    if (st < 0) {
      ierr = -1;
      ERRMES("FORSTO", g.label, s.LPU, ierr);
      return;
    }
  }
}

void DEFSTO(std::span<I32> IWA, std::span<I32> A650, I32 NIKBDY, std::span<const I32> KBDY,
            I32 NGRP, std::span<I32> IACT, std::span<I32> GRPACT, std::span<const I32> IKEY,
            std::span<I32> IMETH, std::span<I32> A655, std::span<I32> A656, I32& NNCHAN,
            std::span<const I32> A80, std::span<const I32> RBDY, std::span<const I32> A51,
            std::span<const I32> IIRWAV, std::span<const I32> IREWAV, std::span<const float>,
            I32& IFILE, I32& IRESU, I32 IRUNMO, I32 ITERM, I32 LPU, I32& ierr) {
  // Zero from the start, so a return after a failed step leaves no stale channel count.
  NNCHAN = 0;
  const auto ikey = layout::record_view(sy::kLayout, View1<const I32>(IKEY));
  const auto a650 = layout::record_view(dynarr::simpar::kLayout, View1<const I32>(A650));
  const auto ints = [&](I32 n) { return dms::array_view<const I32>(std::span<const I32>(IWA), n).all(); };
  const auto a657 = layout::record_view(dynarr::intint::kLayout,
                                        dms::array_view<I32>(IWA, dynarr::kIntegrationInts));
  ChannelMap map(A655, A656, NGRP, LPU);
  // Turns a negative status into ierr -1 and a message with the step's label, and tells the caller
  // to return; zero and positive statuses pass.
  const auto failed = [&](I32 st, I32 label) {
    if (st >= 0) return false;
    ierr = -1;
    ERRMES("DEFSTO", label, LPU, ierr);
    return true;
  };
  PRILFD(2, LPU);
  if (IRUNMO == 0) PRILFD(2, ITERM);
  for (const char* line : {"========================", "== STORAGE PARAMETERS ==",
                           "========================"}) {
    PRITEX(line, LPU);
    if (IRUNMO == 0) PRITEX(line, ITERM);
  }
  std::array<I32, 2> idword = {0, 0};
  I32 st = 0;
  if (ikey(sysdb::isys_reader::kHlaLinked) != 1) {
    const std::string question =
        IS_HLA_ENABLED() ? "Write visualization file ?" : "Write visualization file ? (Inactive)";
    I32 idef = key_default(&RuntimeParameters::write_vis_file, 0), ians = 0;
    // The macro file compares three identifier words for this question.
    const I32 kept = VOKAPA(vsw::NWCK);
    SETVOK(vsw::NWCK, 3);
    YESNO(IFILE, IRESU, idword, question, idef, ians, st);
    I32 back = kept;
    // Put back before the status is checked, so that a failed question does not leave the switch
    // at 3.
    SETVOK(vsw::NWCK, back);
    if (failed(st, 154)) return;
    if (ians == 1) a657(dynarr::intint::kVisualisationFile) = 1;
  }
  // The wave flag: a single long-crested wave.
  I32 wave_flag = 0;
  const I32 metwav = a650(dynarr::simpar::METWAV);
  I32 swell = 0;
  if (ikey(sy::IIRW) >= 1) {
    swell = sysdb::record(sysdb::iirwav::kLayout, View1<const I32>(IIRWAV), ikey(sy::IIRW),
                          sysdb::iirwav::kRecordWords)(sysdb::iirwav::kSwellSpectrum);
  }
  // METWAV 4 sets the flag whatever the waves are; for 1 to 3 the environment decides, and other
  // values leave 0. A selected regular wave is looked at first: one component gives 1, three give
  // 0. A sea state gives 1 only without spreading in either spectrum and with a swell code below
  // 1.
  if (metwav == 4) {
    wave_flag = 1;
  } else if (metwav >= 1 && metwav <= 3) {
    if (ikey(sy::IREW) >= 1) {
      wave_flag = sysdb::record(sysdb::irewav::kLayout, View1<const I32>(IREWAV), ikey(sy::IREW),
                                sysdb::irewav::kRecordWords)(sysdb::irewav::kComponents) == 1;
    } else if (ikey(sy::IIRW) >= 1) {
      namespace iw = sysdb::iirwav;
      const auto rec =
          sysdb::record(iw::kLayout, View1<const I32>(IIRWAV), ikey(sy::IIRW), iw::kRecordWords);
      wave_flag = rec(iw::kWindSpreading) == 0 && rec(iw::kSwellSpreading) == 0 && rec(iw::kSwellSpectrum) < 1;
    }
  }
  a657(dynarr::intint::kWaveFlag) = wave_flag;

  I32 idef = 0, ians = 0;
  YESNO(IFILE, IRESU, idword, "Default storage parameters ?", idef, ians, st);
  if (failed(st, 190)) return;
  // Yes to the defaults means 0, no questions: the dialogs then go by their default values.
  const I32 ask = ians == 1 ? 0 : 1;

  // Refers to map rather than copying it, so the steps number on from one counter: if WINSTO
  // stores 2 channels, the next step starts at 3.
  StorageArrays s{NIKBDY, KBDY, NGRP, IACT, GRPACT, IKEY, IMETH, map, A80, ask, IFILE, IRESU, LPU};
  WINSTO(s, st);
  if (failed(st, 200)) return;
  const StorageObjects objects{ints(ip::KTHR), ints(ip::KDYN), ints(ip::KSPF), ints(ip::KELM),
                               ints(ip::KCPL), ints(ip::KXFO), ikey(sy::NIKCPL)};
  FORSTO(s, objects, st);
  // Same label as for WINSTO; a failed group is told apart by the message FORSTO has already
  // written with its own label.
  if (failed(st, 200)) return;
  WAVSTO(s, swell, ikey(sy::kNbcBlockWords),
         dms::array_view<const float>(std::span<const I32>(IWA), sysdb::ipdms_reload::kNbcBlocks).all(),
         ints(ip::kNonlinearBuoyancy), ints(ip::KDWT), ikey(sy::NIRBDY), RBDY, A51,
         ints(dynarr::kDirectionCounts), st);
  if (failed(st, 400)) return;
  // The counter holds the next free number, so 1 means no channel and 13 means twelve.
  NNCHAN = map.counter() - 1;
}

}  // namespace orva
