/*
 * Decides for each body which forces, motions and wave or wind quantities a run calculates, and
 * how, and prints the choice as lists of bodies. DEFCAL takes views of the arrays in IWA and calls
 * WINCAL, WAVCAL and FORCAL in that order, ending at the first negative status. All three write a
 * code per body and group into IACT and a count per group into GRPACT. Code 1 is pregeneration by
 * FFT, 2 calculation in the time domain and 3 input from outside, such as a force file; 0 is off.
 * Bodies that are not selected mostly keep the code they had, so IACT should be zero at the start.
 */
#include "runsetup/calculation_parameters.h"

#include <array>
#include <string>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "runadmin/channel_groups.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dp_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/runtime_parameters.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runsetup/setup_records.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;
using G = ChannelGroup;
using setup::act;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;

// Word w of body b's record of `words` words.
I32 rec(View1<const I32> a, I32 words, I32 b, kb::Word w) {
  return sysdb::record(kb::kLayout, a, b, words)(w);
}
// The type of the word picks the layout, but the array and the record length are not checked
// against it: this one needs RBDY with NIRBDY, the other KBDY with NIKBDY.
I32 rec(View1<const I32> a, I32 words, I32 b, rb::Word w) {
  return sysdb::record(rb::kLayout, a, b, words)(w);
}

// The rows of the bodies with a positive code of group g, under the two header lines.
void list_bodies(View1<I32> iact, I32 ngrp, I32 nbdy, ChannelGroup g, I32 LPU, I32& ierr) {
  PRITEX("Body no.   Body identifier", LPU);
  PRITEX("--------   ------------------", LPU);
  for (I32 b = 1; b <= nbdy; ++b) {
    // Rows are chosen by the code in IACT alone, whether it is 1, 2 or 3.
    if (act(iact, ngrp, b, g) <= 0) continue;
    FixedText name(8);
    GET_CHID(b, name, ORVA_NAMESPACE::kBodies, ierr);
    write_line(LPU, fmt_x(6) + fmt_i(b, 4) + fmt_x(7) + name.str());
  }
}

// A list with its heading on one line, or the line of none.
void print_list(View1<I32> iact, I32 ngrp, I32 nbdy, ChannelGroup g, I32 count, std::string_view heading,
                std::string_view none, I32 LPU, I32& ierr) {
  PRILFD(2, LPU);
  // The count only decides between the list and the line of none; the rows themselves come from
  // the codes.
  if (count <= 0) {
    PRITEX(none, LPU);
    return;
  }
  PRITEX(heading, LPU);
  PRILFD(1, LPU);
  list_bodies(iact, ngrp, nbdy, g, LPU, ierr);
}

}  // namespace

void SPECAL(I32 NIRBDY, std::span<const I32> RBDY, I32 NGRP, std::span<I32> IACT,
            std::span<I32> GRPACT, std::span<const I32> IKEY, rb::Word MODEL, ChannelGroup IGROUP,
            std::string_view TEXT, I32 LPU, I32& ierr) {
  const View1<const I32> rbdy(RBDY);
  const auto ikey = layout::record_view(sy::kLayout, View1<const I32>(IKEY));
  const View1<I32> iact(IACT);
  const setup::GroupCounts grpact(GRPACT);
  const I32 nbdy = ikey(sy::NBDY);
  I32 count = 0;
  for (I32 b = 1; b <= nbdy; ++b) {
    // Only the value 1 selects a body; other positive values do not. A body passed over keeps its
    // code.
    if (rec(rbdy, NIRBDY, b, MODEL) != 1) continue;
    act(iact, NGRP, b, IGROUP) = 2;
    ++count;
  }
  // Trailing blanks must go, as the text is followed by more words on the same line.
  const std::string text(rtrim(TEXT));
  PRILFD(2, LPU);
  if (count > 0) {
    PRITEX(text + " will be calculated for ", LPU);
    PRITEX("the following bodies:", LPU);
    PRILFD(1, LPU);
    list_bodies(iact, NGRP, nbdy, IGROUP, LPU, ierr);
  } else {
    PRITEX("No " + text + " will be calculated", LPU);
  }
  // Written also when no body was found, so an earlier count is replaced by 0.
  grpact(IGROUP) = count;
}

void FORCAL(const CalculationBodies& B, I32 NGRP, std::span<I32> IACT, std::span<I32> GRPACT,
            std::span<const I32> IKEY, std::span<const I32> KXFO, I32 LPU, I32& ierr) {
  struct Component {
    std::string_view text;
    rb::Word model;
    ChannelGroup group;
  };
  // Each row ties the printed name to the word of the body record that switches the force on and
  // to the group that receives the code. The order of the rows is the order of the printed
  // sections.
  static constexpr std::array<Component, 15> kComponents = {{
      {"GENERAL LINE FORCE", rb::kGeneralLineAttached, G::kGeneralLineForce},
      {"RETARDATION FORCE", rb::kRetardation, G::kRetardationForce},
      {"HYDROSTATIC STIFFNESS FORCE", rb::kStiffnessGiven, G::kRestoringForce},
      {"LINEAR DAMPING FORCE", rb::kLinearDamping, G::kLinearDampingForce},
      {"QUADRATIC DAMPING FORCE", rb::kQuadraticDamping, G::kQuadraticDampingForce},
      {"DISTRIBUTED ELEMENT FORCE", rb::kSlenderElements, G::kDistributedForce},
      {"LINEAR CURRENT DRAG FORCE", rb::kLinearCurrent, G::kLinearCurrentForce},
      {"QUADRATIC CURRENT DRAG FORCE", rb::kQuadraticCurrent, G::kQuadraticCurrentForce},
      {"SMALL BODY HYDRODYNAMIC FORCE", rb::kSmallBody, G::kSmallBodyForce},
      {"POSITIONING ELEMENT FORCES", rb::kPositioningElements, G::kPositioningForce},
      {"COUPLING ELEMENT FORCES", rb::kCouplingAttached, G::kCouplingForce},
      {"THRUSTER FORCES", rb::kThrusters, G::kThrusterForce},
      {"DYNAMIC POSITIONING", rb::kDpGroup, G::kDpEstimators},
      {"SPECIFIED FORCES", rb::kSpecifiedForces, G::kSpecifiedForce},
      {"EXTERNAL FORCES", rb::kExternalForceGroup, G::kExternalForce},
  }};
  const auto ikey = layout::record_view(sy::kLayout, View1<const I32>(IKEY));
  const View1<const I32> kbdy(B.KBDY), kxfo(KXFO);
  const View1<I32> iact(IACT);
  const setup::GroupCounts grpact(GRPACT);
  const I32 nbdy = ikey(sy::NBDY);
  bool first = true;
  for (const Component& c : kComponents) {
    I32 st = 0;
    SPECAL(B.NIRBDY, B.RBDY, NGRP, IACT, GRPACT, IKEY, c.model, c.group, c.text, LPU, st);
    // Groups handled before the failure keep their codes and counts; the position, velocity and
    // acceleration groups below are then not set.
    if (st < 0) {
      ierr = -1;
      ERRMES("FORCAL", 0, LPU, ierr);
      return;
    }
    if (first) {
      // The total force is on for every body, whichever components it has. It is set once, after
      // the first component has succeeded.
      for (I32 b = 1; b <= nbdy; ++b) act(iact, NGRP, b, G::kTotalForce) = 2;
      grpact(G::kTotalForce) = nbdy;
      first = false;
    }
  }
  // The word that belongs to the j-th external force is found from these list lengths, so they
  // must be the ones the body records were built with.
  const kb::ListLengths lists{ikey(sy::NFIXBD), ikey(sy::MAXSPF), ikey(sy::MAXTHR),
                              ikey(sy::MAXELM), ikey(sy::MAXCPL), ikey(sy::MAXJNT)};
  constexpr I32 kFileForce = 2;  // "INPUT FILE, 6 (3) DOF FORCE"
  for (I32 b = 1; b <= nbdy; ++b) {
    const auto body = sysdb::record(kb::kLayout, kbdy, b, B.NIKBDY);
    const auto k = [&](kb::Word w) { return body(w); };
    // SPECAL has just written the 2 for bodies with external forces, so this loop must follow the
    // component loop or the 3 would be overwritten.
    if (act(iact, NGRP, b, G::kExternalForce) == 2) {
      for (I32 j = 1; j <= k(kb::kExternalForceCount); ++j) {
        // The body word holds the position of the force in KXFO, where its type stands. One file
        // force is enough: with types 1, 2, 1 the whole body gets code 3.
        if (kxfo(k(kb::external_force_word(lists, j))) == kFileForce)
          act(iact, NGRP, b, G::kExternalForce) = 3;
      }
    }
    // Both conditions are needed: a body of the input type whose IMOTIN is not 1 still has its
    // position calculated, code 2.
    const bool motion_input =
        k(kb::IBDTYP) == sysdb::body_type::kMotionAsInput && k(kb::IMOTIN) == 1;
    act(iact, NGRP, b, G::kGlobalPosition) = motion_input ? 3 : 2;
    act(iact, NGRP, b, G::kGlobalAcceleration) = 2;
    act(iact, NGRP, b, G::kLocalVelocity) = 2;
  }
  grpact(G::kGlobalPosition) = grpact(G::kGlobalAcceleration) = grpact(G::kLocalVelocity) = nbdy;
}

void WINCAL(I32 METWIN, I32 WINDTYPE, const CalculationBodies& B, I32 NGRP, std::span<I32> IACT,
            std::span<I32> GRPACT, std::span<const I32> IKEY, I32 LPU, I32& ierr) {
  const auto ikey = layout::record_view(sy::kLayout, View1<const I32>(IKEY));
  const View1<const I32> kbdy(B.KBDY), rbdy(B.RBDY);
  const View1<I32> iact(IACT);
  const setup::GroupCounts grpact(GRPACT);
  const I32 nbdy = ikey(sy::NBDY);
  I32 count = 0;
  // With method 0 no body is looked at and both counts become 0.
  if (METWIN > 0) {
    for (I32 b = 1; b <= nbdy; ++b) {
      const auto r = [&](rb::Word w) { return rec(rbdy, B.NIRBDY, b, w); };
      // Any one of four sources makes a body feel wind: wind coefficients, either of two kinds of
      // turbine, or an aerodynamic counter above 0.
      const bool wind = r(rb::kWindCoefficients) == 1 || r(rb::kWindTurbineRead) > 0 ||
                        rec(kbdy, B.NIKBDY, b, kb::kAerodynamicCounter) > 0 ||
                        r(rb::kVerticalTurbineRead) > 0;
      if (!wind) continue;
      ++count;
      // Methods 1 and 2 have the same meaning as the codes and are stored directly.
      if (METWIN == 1 || METWIN == 2) act(iact, NGRP, b, G::kWindVelocity) = METWIN;
      act(iact, NGRP, b, G::kWindForce) = 2;
      // The wind-field types are computed in the time domain whatever the method.
      if (WINDTYPE >= 10) act(iact, NGRP, b, G::kWindVelocity) = 2;
    }
  }
  grpact(G::kWindVelocity) = grpact(G::kWindForce) = count;
  print_list(iact, NGRP, nbdy, G::kWindVelocity, count, "WIND FORCES will be calculated for the following bodies :",
             "No WIND VELOCITY and FORCE will be calculated", LPU, ierr);
}

void WAVCAL(I32 METWAV, const CalculationBodies& B, I32 NGRP, std::span<const I32> KDWT,
            std::span<I32> IACT, std::span<I32> GRPACT, std::span<const I32> IKEY, I32& IFILE,
            I32& IRESU, I32 LPU, I32& ierr) {
  const auto ikey = layout::record_view(sy::kLayout, View1<const I32>(IKEY));
  const View1<const I32> kbdy(B.KBDY), rbdy(B.RBDY), kdwt(KDWT);
  const View1<I32> iact(IACT);
  const setup::GroupCounts grpact(GRPACT);
  const I32 nbdy = ikey(sy::NBDY);
  // Most of these count bodies, but comp counts blocks of diffracted-wave data, and kin is raised
  // both for small bodies and for bodies with diffracted waves.
  I32 kin = 0, dist = 0, comp = 0, n1 = 0, n2 = 0, qtf = 0, small = 0, newman = 0, motion = 0,
      type2 = 0, thr = 0;
  bool failed = false;
  static const std::array<std::string, 2> kAlternatives = {
      "Pregeneration by Fast Fourier Transform", "Calculation in the time domain"};
  std::array<I32, 2> idword = {0, 0};
  const RuntimeParameters& rp = RUNTIMEPARAMETERS();
  const bool keys = run_flags().RUNPAR_FILE_GIVEN;
  // The flag of one quantity of body b: asked for wave method 2 only.
  const auto flag = [&](I32 b, std::string_view text, RuntimeBodyField key) {
    // Method 1 gives FFT for everything and methods above 2 give the time domain, both without a
    // question.
    if (METWAV != 2) return METWAV == 1 ? 1 : 2;
    // After a failed menu no further question is put for the rest of this body. The value returned
    // has no effect on a run, since WAVCAL then ends with an error.
    if (failed) return 1;
    I32 choice = 1;
    // A key only presets the choice that MENU receives. Its list may be shorter than the number of
    // bodies: with two values, body 3 keeps the preset 1.
    if (keys && (rp.*key).given && b <= static_cast<I32>((rp.*key).value.size()))
      choice = View1<const I32>((rp.*key).value)(b);
    FixedText name(8);
    I32 st = 0;
    GET_CHID(b, name, ORVA_NAMESPACE::kBodies, st);
    FixedText title(80, std::string(text) + name.str());
    std::string t = title.str();
    st = 0;
    MENU(IFILE, IRESU, idword, t, 2, kAlternatives, 0, choice, st);
    if (st < 0) failed = true;
    return choice == 1 ? 1 : 2;
  };
  if (METWAV > 0) {
    // The row after the last body holds the wave elevation that belongs to no body, so IACT needs
    // nbdy + 1 rows. Method 2 still pregenerates it, code 1, while the bodies' own elevations
    // below get code 2.
    act(iact, NGRP, nbdy + 1, G::kWaveElevation) = METWAV <= 2 ? 1 : 2;
    for (I32 b = 1; b <= nbdy && !failed; ++b) {
      const auto r = [&](rb::Word w) { return rec(rbdy, B.NIRBDY, b, w); };
      const auto k = [&](kb::Word w) { return rec(kbdy, B.NIKBDY, b, w); };
      // A body needs the elevation at its own position if it has panels or any of the listed wave
      // data; one positive word is enough.
      bool needs = k(sysdb::kbdy_nbc::kNbcPanels) > 0;
      for (const rb::Word w :
           {rb::kDriftForces, rb::kDriftDamping, rb::kQtf, rb::kQtfColumns, rb::kSmallBody,
            rb::kWaveTrf, rb::kDiffractedTrf, rb::kMotionTrf, rb::kSlenderElements})
        needs = needs || r(w) > 0;
      if (needs) act(iact, NGRP, b, G::kWaveElevation) = METWAV == 1 ? 1 : 2;
    }
    for (I32 b = 1; b <= nbdy && !failed; ++b) {
      const auto r = [&](rb::Word w) { return rec(rbdy, B.NIRBDY, b, w); };
      const auto k = [&](kb::Word w) { return rec(kbdy, B.NIKBDY, b, w); };
      const auto set = [&](ChannelGroup g, I32 value) { act(iact, NGRP, b, g) = value; };
      const I32 type = k(kb::IBDTYP);
      // Small bodies have only these two wave quantities; the continue keeps them out of all the
      // groups below.
      if (type == sysdb::body_type::kSmallVolume3Dof) {
        if (r(rb::kSmallBody) == 1) {
          set(G::kWaveParticleMotion, flag(b, "Options for wave particle motions, ", &RuntimeParameters::opt_sb_wave_part_motion));
          set(G::kSmallBodyForce, 2);
          ++kin;
          ++small;
        }
        continue;
      }
      if (r(rb::kDriftForces) > 0) {
        set(G::kWaveDriftForce, flag(b, "Options for wave drift forces, ", &RuntimeParameters::opt_wave_drift_force));
        ++n2;
      }
      // Value 1 is calculated in the time domain without a question and is not counted; only the
      // Newman form is asked for and counted.
      if (r(rb::kDriftDamping) == 1) {
        set(G::kWaveDriftDamping, 2);
      } else if (r(rb::kDriftDamping) == rb::kNewmanDamping) {
        set(G::kWaveDriftDamping, flag(b, "Options for Newman wave drift damping, ", &RuntimeParameters::opt_wave_drift_damping));
        ++newman;
      }
      if (r(rb::kQtf) > 0) {
        // QTF forces are only pregenerated, whatever the answer.
        (void)flag(b, "Options for forces from QTFs, ", &RuntimeParameters::opt_qtf);
        set(G::kQtfForce, 1);
        ++qtf;
      }
      if (k(kb::kThrusterModel) == 2) {
        set(G::kThrusterWaveKinematics, flag(b, "Options for wave part. motions at thruster positions, ", &RuntimeParameters::opt_wave_part_thr));
        ++thr;
      } else {
        set(G::kThrusterWaveKinematics, 0);
      }
      if (k(kb::kWaveParticleModel) > 0) {
        set(G::kElementWaveKinematics, flag(b, "Options for wave part. motions for distr. hydr. forces, ", &RuntimeParameters::opt_wave_part_dhf));
        ++dist;
      }
      // The body type decides which first-order quantity applies: these types get a wave force,
      // type 2 gets a motion instead.
      if (type == 1 || type == sysdb::body_type::kMotionAsInput) {
        if (r(rb::kWaveTrf) >= 1) {
          set(G::kFirstOrderWaveForce, flag(b, "Options for first order wave forces, ", &RuntimeParameters::opt_first_order_wave_force));
          ++n1;
        }
      } else if (type == 2) {
        if (r(rb::kMotionTrf) > 0) {
          set(G::kWaveFrequencyMotion, flag(b, "Options for first order motions, ", &RuntimeParameters::opt_first_order_motion));
          ++motion;
        }
        set(G::kTotalPosition, 2);
        // Counts every body of type 2, also one without a motion transfer function, whereas motion
        // counts only those that have one.
        ++type2;
      }
      if (r(rb::kDiffractedTrf) == 1) {
        set(G::kDiffractedWave, flag(b, "Options for diffracted wave, ", &RuntimeParameters::opt_diffracted_wave));
        ++kin;
        // The blocks given in the body's first point record.
        namespace kt = sysdb::kdwt;
        // Runs from the first velocity word to the last acceleration word, both included, which
        // relies on them lying next to each other. A missing word reads as 0 and is not counted.
        for (I32 i = 0; i <= kt::kAccelerationZ.position() - kt::kVelocityX.position(); ++i)
          if (layout::word_or(kdwt, k(kb::kDiffractedTrfStart), kt::kVelocityX, 0, i) > 0) ++comp;
      }
    }
  }
  // Leaves before any count is written, while the codes set so far stay in IACT.
  if (failed) {
    ierr = -1;
    ERRMES("WAVCAL", 0, LPU, ierr);
    return;
  }
  // The lists are printed once all menus are done, so the questions do not break them up.
  print_list(iact, NGRP, nbdy, G::kSmallBodyForce, small, "SMALL BODY FORCE will be calculated for the following bodies :",
             "No WAVE PARTICLE MOTION and SMALL BODY FORCE will be calculated", LPU, ierr);
  print_list(iact, NGRP, nbdy, G::kFirstOrderWaveForce, n1, "1.ORDER WAVE FORCE will be calculated for the following bodies :",
             "No 1.ORDER WAVE FORCE will be calculated", LPU, ierr);
  print_list(iact, NGRP, nbdy, G::kWaveDriftForce, n2, "2.ORDER WAVE FORCE will be calculated for the following bodies :",
             "No 2.ORDER WAVE FORCE will be calculated", LPU, ierr);
  print_list(iact, NGRP, nbdy, G::kWaveDriftDamping, newman,
             "WAVE DRIFT DAMPING FORCE (Newman) will be calculated for the following bodies :",
             "No WAVE DRIFT DAMPING FORCE (Newman) will be calculated", LPU, ierr);
  print_list(iact, NGRP, nbdy, G::kQtfForce, qtf, "QTF FORCE will be calculated for the following bodies :",
             "No QTF FORCE will be calculated", LPU, ierr);
  // The 1 stands for the row after the last body. Two small bodies and one body with diffracted
  // waves give kin = 3 and a count of 4.
  grpact(G::kWaveElevation) = METWAV >= 1 ? 1 + kin : 0;
  grpact(G::kWaveParticleMotion) = kin;
  grpact(G::kElementWaveKinematics) = dist;
  // A number of blocks, not of bodies: one body with three given blocks adds 3.
  grpact(G::kDiffractedWave) = comp;
  grpact(G::kFirstOrderWaveForce) = n1;
  grpact(G::kWaveDriftForce) = n2;
  grpact(G::kQtfForce) = qtf;
  // When called from DEFCAL this count does not last: FORCAL counts the same group again from the
  // small-body word of all bodies.
  grpact(G::kSmallBodyForce) = small;
  grpact(G::kWaveDriftDamping) = newman;
  grpact(G::kWaveFrequencyMotion) = motion;
  grpact(G::kTotalPosition) = type2;
  grpact(G::kThrusterWaveKinematics) = thr;
  // Runs for every wave method, 0 included, so only small bodies can keep a code for particle
  // motion.
  for (I32 b = 1; b <= nbdy; ++b)
    if (rec(kbdy, B.NIKBDY, b, kb::IBDTYP) != sysdb::body_type::kSmallVolume3Dof) act(iact, NGRP, b, G::kWaveParticleMotion) = 0;
}

void DEFCAL(std::span<I32> IWA, I32 NGRP, I32& IFILE, I32& IRESU, I32 IRUNMO, I32 ITERM, I32 LPU,
            I32& ierr) {
  namespace ip = sysdb::ipdms;
  const auto ikey = layout::record_view(sy::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const auto a650 = layout::record_view(
      dynarr::simpar::kLayout, dms::array_view<const I32>(IWA, dynarr::kSimulationParameters));
  // These spans point into IWA, so what the three routines write is in the work array at once,
  // without copying back.
  const std::span<I32> grpact = dms::array_view<I32>(IWA, dynarr::kGroupCounts).all();
  const std::span<I32> iact = dms::array_view<I32>(IWA, dynarr::kChannelKinds).all();
  const CalculationBodies bodies{ikey(sy::NIKBDY), dms::array_view<const I32>(IWA, ip::KBDY).all(),
                                 ikey(sy::NIRBDY), dms::array_view<const I32>(IWA, ip::IRBDY).all()};
  PRILFD(2, LPU);
  if (IRUNMO == 0) PRILFD(2, ITERM);
  PRITEX("============================", LPU);
  PRITEX("== CALCULATION PARAMETERS ==", LPU);
  PRITEX("============================", LPU);
  // Stays 0 when no wind state is selected, which is below the limit of 10 for wind-field types in
  // WINCAL.
  I32 windtype = 0;
  // IWISTA is the number of the selected record in the wind array, counted from 1; 0 means none
  // and must not be used to look one up.
  if (ikey(sy::IWISTA) > 0) {
    windtype = sysdb::record(sysdb::iwinpa::kLayout, dms::array_view<const I32>(IWA, ip::IWINPA),
                             ikey(sy::IWISTA), sysdb::iwinpa::kRecordWords)(sysdb::iwinpa::kType);
  }
  // The label in the error message tells which part stopped: 200 for wind, 300 for waves, 400 for
  // forces.
  const auto failed = [&](I32 st, I32 label) {
    if (st >= 0) return false;
    ierr = -1;
    ERRMES("DEFCAL", label, LPU, ierr);
    return true;
  };
  I32 st = 0;
  WINCAL(a650(dynarr::simpar::kWindMethod), windtype, bodies, NGRP, iact, grpact,
         ikey.words().all(), LPU, st);
  if (failed(st, 200)) return;
  WAVCAL(a650(dynarr::simpar::METWAV), bodies, NGRP,
         dms::array_view<const I32>(IWA, ip::KDWT).all(), iact, grpact, ikey.words().all(), IFILE,
         IRESU, LPU, st);
  if (failed(st, 300)) return;
  // Comes last, so for the small-body force, which WAVCAL also handles, the count set here is the
  // one that remains.
  FORCAL(bodies, NGRP, iact, grpact, ikey.words().all(),
         dms::array_view<const I32>(IWA, ip::KXFO).all(), LPU, st);
  if (failed(st, 400)) return;
  // Reached only when all three parts have succeeded; a positive status from them is not passed
  // on.
  ierr = 0;
}

}  // namespace orva
