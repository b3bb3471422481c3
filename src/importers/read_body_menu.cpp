/*
 * Runs a numbered menu in a loop and hands the work array to the reader that belongs to the chosen
 * number. One table supplies both the menu texts and the labels used for error reports. After a
 * successful read control returns to the menu, so several sources can be read in turn. A choice of
 * 0 ends with ierr 0; a negative status from the menu, the array lookup or a reader ends with ierr
 * -1.
 */
#include "importers/read_body_menu.h"

#include <array>

#include "base/errmes.h"
#include "dialogue/menus.h"
#include "importers/dunste_importer.h"
#include "importers/wamit_importer.h"
#include "importers/moses_importer.h"
#include "importers/pervak_importer.h"
#include "importers/kloe_importer.h"
#include "importers/tif_importer.h"
#include "store/dms.h"
#include "syswriter/body_readback.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

constexpr std::int32_t kMenuLabel = 500;

// Alternative number and the label its failures are reported with.
struct Alternative {
  const char* text;
  std::int32_t label;
};
constexpr std::array<Alternative, 8> kAlternatives = {{
    {"System description file", 1000},
    {"PERVAK file", 2000},
    {"WAMIT file", 3000},
    {"VRAKE/TANDRE file .... future", 0},
    {"TORKA Interface File (TIF)", 5000},
    {"DUNSTE file", 5000},
    {"KLOE file", 7000},
    {"MOSES file", 3000},
}};
// These numbers are the one-based places in kAlternatives, so both must be changed together:
// choice 6 picks the sixth row, DUNSTE, with label 5000.
constexpr std::int32_t kSystemFile = 1, kPervak = 2, kWamit = 3, kFuture = 4, kTorka = 5,
                       kDunste = 6, kKloe = 7, kMoses = 8;

}  // namespace

void REABDY(std::span<std::int32_t> iwa, std::string_view SYSID, std::string_view INIID,
            std::string& BODYID, std::int32_t& IDRIFT, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr) {
  ierr = 0;
  std::array<std::string, kAlternatives.size()> alts;
  std::size_t n = 0;
  for (const Alternative& a : kAlternatives) {
    alts.at(n) = a.text;
    alts.at(n).resize(64, ' ');
    ++n;
  }
  const View1<const Alternative> alternative(kAlternatives);
  std::array<std::int32_t, 2> idword{};
  // Returns nothing, so that `return fail(label)` both reports the error and leaves REABDY.
  auto fail = [&](std::int32_t label) {
    ierr = -1;
    ERRMES("REABDY", label, IUNIT, ierr);
  };
  for (;;) {
    std::string title = "Read body data from:";
    // Reset on each pass to a number outside the menu, so that an earlier choice cannot start its
    // reader again.
    std::int32_t choice = -1;
    std::int32_t status = 0;
    MENU(IFILE, IRESU, idword, title, static_cast<std::int32_t>(alts.size()), alts, 1, choice,
         status);
    if (status < 0) return fail(kMenuLabel);
    if (choice == 0) return;
    if (choice < kSystemFile || choice > kMoses || choice == kFuture) continue;
    const std::int32_t label = alternative(choice).label;
    if (choice == kSystemFile) {
      RESYST(iwa, SYSID, INIID, BODYID, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT,
             status);
      if (status < 0) return fail(label);
      continue;
    }
    // The importers read the control, constants and text arrays: they must be there.
    for (const std::int32_t array :
         {body_store::array::kControl, body_store::array::kEnvironment, body_store::array::kText}) {
      std::int32_t iptr = 0;
      // Only the status matters here; the pointer is not used. The system description file has
      // branched off above and is read without this lookup.
      DMSPNT(iwa, array, iptr, label, status);
      if (status < 0) return fail(label);
    }
    switch (choice) {
      case kPervak:
        REPERV(iwa, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT, status);
        break;
      case kWamit:
        RWAMIT(iwa, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT, status);
        break;
      case kTorka:
        RTIF(iwa, IDRIFT, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT, status);
        break;
      case kDunste:
        RDUNSTE(iwa, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT, status);
        break;
      case kKloe:
        RKLOE(iwa, IDRIFT, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT, status);
        break;
      // Just kMoses gets here: the range test and the two `continue` branches have taken out the
      // other numbers without a case.
      default:
        RMOSES(iwa, IFILE, IRESU, IBATCH, ITERM, IUNIT, status);
        break;
    }
    if (status < 0) return fail(label);
  }
}

}  // namespace orva
