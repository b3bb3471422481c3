// MODSYS, the modify/present menu of the static program, and MODBALL, its ballast entry.
#include "staticprog/modify_system.h"

#include <array>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/views.h"
#include "bodysystem/body_system.h"
#include "dialogue/menus.h"
#include "dynamics/time_integration.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/static_batch_arguments.h"
#include "runadmin/sysdb_body.h"
#include "staticprog/restoring_force_presentation.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;

// Ties together the menu texts, the label table and the range test in MODSYS. A further entry
// needs a text, a label and a case of its own, or it falls into the default branch, which runs
// MODBALL.
constexpr I32 kEntries = 8;
constexpr I32 kSelectEnvironment = 1;

// The error label of entry k.
constexpr std::array<I32, kEntries> kLabels = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 7100};

// Sets the status before reporting, so ERRMES is handed -1. MODSYS sees that status and adds its
// own message with label 7100, so one ballast failure called from the menu is reported twice,
// innermost first.
void modball_fails(I32 lpu, I32& ierr) {
  ierr = -1;
  ERRMES("MODBAL", 100, lpu, ierr);
}

// Entry 5: both state arrays from the static positions, then the restoring-force dialog.
void restoring_force(std::span<I32> iwa, PlotDevices& plot, I32& ifile, I32& iresu, I32 iterm,
                     const TestPrint& tp, I32 lpu, I32& st) {
  // The number of bodies is read from ISYS on each call. STAPOS has to run before RESFOR, which
  // then finds STATE and STATOT filled from the present POSINI.
  const I32 nbdy = layout::record_view(sy::kLayout, dms::array_view<I32>(iwa, ip::ISYS))(sy::NBDY);
  STAPOS(nbdy, dms::array_view<float>(iwa, ip::POSINI).all(),
         dms::array_view<double>(iwa, dynarr::STATE).all(),
         dms::array_view<double>(iwa, dynarr::STATOT).all(), 1, lpu, st);
  // Only a negative status skips the dialog; a positive one counts as a warning and goes on.
  if (st < 0) return;
  RESFOR(iwa, plot, ifile, iresu, iterm, tp, lpu, st);
}

}  // namespace

// Each round gets an entry number, from the menu or from the batch arguments, runs that entry and
// judges its status. Interactive runs come back to the menu until a number outside 1 to 8 is
// returned or something fails; a batch run ends after one round.
void MODSYS(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, const TestPrint& TP,
            std::int32_t LPU, std::int32_t& ierr) {
  I32 st = 0;
  const bool trace = IPRINT(TP.nrpri, TP.names, TP.amounts, "MODSYS", LPU, st) > 0;
  if (trace) ENTMES("MODSYS", LPU);
  // Each way out goes through here, so ierr is set and a traced ENTMES gets its matching LEAMES.
  const auto leave = [&](I32 status) {
    ierr = status;
    if (trace) LEAMES("MODSYS", LPU);
  };
  const bool batch = run_flags().DEFAULTS_BATCH;
  std::array<I32, 2> idword{};
  const std::vector<std::string> texts = {"Select environment",
                                          "Initial positions",
                                          "Eliminate degrees of freedom",
                                          "Positioning system",
                                          "Restoring force (incl. environmental force)",
                                          "Dynamic positioning",
                                          "Coupling system",
                                          "Ballast volume"};
  for (;;) {
    I32 entry = 0;
    if (batch) {
      entry = STATIC_BATCH_ARGUMENTS().BATCH_MODIFY_KIND;
    } else {
      std::string title = "BALDIX modify/present system";
      st = 0;
      MENU(IFILE, IRESU, idword, title, kEntries, texts, 1, entry, st);
      if (st < 0) {
        ierr = -1;
        ERRMES("MODSYS", 500, LPU, ierr);
        return leave(-1);
      }
    }
    // Zero is the normal way out of the menu. A batch kind outside 1 to 8 likewise ends with
    // status 0 and changes nothing.
    if (entry < 1 || entry > kEntries) return leave(0);
    // View1 counts from 1, so entry 1 gives label 1000 and entry 8 gives 7100.
    const I32 label = View1{std::span(kLabels)}(entry);
    // Clears a warning left by MENU. MODBALL writes its status only on failure, so an old value
    // would otherwise survive a successful call.
    st = 0;
    switch (entry) {
      case 1:
        SELENV(IWA, IFILE, IRESU, TP, LPU, st);
        break;
      case 2:
        INIPOS(IWA, IFILE, IRESU, TP, LPU, st);
        break;
      case 3:
        ELIDOF(IWA, IFILE, IRESU, ITERM, TP, LPU, st);
        break;
      case 4:
        MODPOS(IWA, PLOT, IFILE, IRESU, IBATCH, ITERM, LPU, st);
        break;
      case 5:
        restoring_force(IWA, PLOT, IFILE, IRESU, ITERM, TP, LPU, st);
        break;
      case 6:
        INIDP(IWA, IFILE, IRESU, LPU, st);
        break;
      case 7:
        MODCPL(IWA, PLOT, IFILE, IRESU, IBATCH, ITERM, TP, LPU, st);
        break;
      default:
        MODBALL(IWA, LPU, st);
        break;
    }
    if (st < 0) {
      // The selection reports for itself in a batch run; its status comes back as it was.
      if (batch && entry == kSelectEnvironment) return leave(st);
      ierr = -1;
      ERRMES("MODSYS", label, LPU, ierr);
      return leave(-1);
    }
    if (batch) return leave(0);
  }
}

// On success, and for the interactive note, ierr is left as the caller set it; callers must
// therefore pass in zero.
void MODBALL(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr) {
  if (!run_flags().DEFAULTS_BATCH) {
    PRITEX("This option is only available in gbatch mode.", LPU);
    return;
  }
  const auto key = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
  const View1<I32> kbdy_all = dms::array_view<I32>(IWA, ip::KBDY);
  const View1<I32> ktdm = dms::array_view<I32>(IWA, ip::KTDM);
  const StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
  for (I32 b = 1; b <= key(sy::NBDY); ++b) {
    FixedText id(8);
    I32 st = 0;
    GET_CHID(b, id, ORVA_NAMESPACE::kBodies, st);
    if (st != 0) return modball_fails(LPU, ierr);
    if (b != a.BATCH_BODY) continue;
    const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, kbdy_all, b, key(sy::NIKBDY));
    // The start word of the mass groups is used only when there is at least one group.
    if (kbdy(sysdb::kbdy::kTdmGroups) < 1) return modball_fails(LPU, ierr);
    const auto first = layout::record_view(
        sysdb::ktdm::kLayout, ktdm.subview(kbdy(sysdb::kbdy::kTdmStart), sysdb::ktdm::kWords, st));
    // The status is tested first, so the type word is not read through a subview that failed. Only
    // the first group of the body is looked at, and it must be the ballast kind.
    if (st != 0 || first(sysdb::ktdm::kType) != sysdb::ktdm::kBallast) {
      return modball_fails(LPU, ierr);
    }
    // A negative fill would be stored as it is: the tank would weigh less than empty.
    if (a.BATCH_FILL_VALUE < 0.0) return modball_fails(LPU, ierr);
    KVORLIN_NEWORVA_BODYSYSTEM& system = KVORLIN_NEWORVA_MODULE::bodySystem();
    // The store and the body system keep separate body counts, so the number is checked against
    // the second one before body(b) is used.
    if (b > system.bodyArray().count()) return modball_fails(LPU, ierr);
    // A local copy keeps the fill value in the batch arguments as given, whatever the call does
    // with its argument.
    double value = a.BATCH_FILL_VALUE;
    system.body(b).tdmForceModel().compartmentSystem().MODIFYFLUIDVOLUMEFROMCHAR(
        a.BATCH_COMPARTMENT, a.BATCH_FILL_MODE, value, st);
    // A volume above the capacity is taken as the capacity: the tank says so, and the command
    // still succeeds. Only a name the body does not hold fails.
    if (st == kTankNotFound) return modball_fails(LPU, ierr);
  }
}

}  // namespace orva
