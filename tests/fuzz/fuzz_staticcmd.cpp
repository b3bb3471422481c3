// The static program's batch command file: every command line read, with its arguments, for a
// system of two bodies, one coupling and one of each environment condition, until a line is
// refused, the file ends or STA_EXIT.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/units.h"
#include "fuzz_support.h"
#include "runadmin/id_map.h"
#include "runadmin/static_batch_arguments.h"
#include "staticprog/static_batch_commands.h"
#include "sysdesc/batch_body_count.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("cmd.txt", fuzz::chars(data, size));
  // The reader is handed this unit number on every call, so the print file is opened on it before
  // the first command is read.
  constexpr std::int32_t kPrintUnit = 4;
  fuzz::require(units().open(kPrintUnit, "print.lis", {}) == 0, "the print file opened");
  std::int32_t ierr = 0;
  INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
  // Sizes each namespace to exactly the names given, then adds them. Namespace numbers count from
  // 1 while `at` counts from 0, hence `ns - 1`.
  const auto names = [&](std::int32_t ns, const std::vector<std::string>& ids) {
    INIT_NAMESPACE(ns, static_cast<std::int32_t>(ids.size()),
                   ORVA_NAMESPACE::kShapes.at(static_cast<std::size_t>(ns - 1)).nwchid, 0, ierr);
    for (const std::string& id : ids) {
      std::int32_t n = 0;
      ADD_ID(id, n, ns, ierr);
    }
  };
  names(ORVA_NAMESPACE::kBodies, {"BARGE", "TUG"});
  names(ORVA_NAMESPACE::kCouplings, {"HAWSER"});
  names(ORVA_NAMESPACE::kIrregularWaves, {"JONSWAP"});
  names(ORVA_NAMESPACE::kRegularWaves, {"REG1"});
  names(ORVA_NAMESPACE::kCurrents, {"CUR1"});
  names(ORVA_NAMESPACE::kWinds, {"WIND1"});
  names(ORVA_NAMESPACE::kTankNames, {"WBT1"});
  fuzz::require(ierr == 0, "the identifiers set up");
  // Must agree with the two body names added above; the range check on BATCH_BODY below relies on
  // the same 2.
  BATCH_NBODY() = 2;

  // These live outside the loop so that what one call leaves in them reaches the next; `word` and
  // `ierr` start afresh for each command.
  std::int32_t nline = 0, unit = 0;
  bool ok = true;
  // The cap bounds the time one input can take: of a file with 500 accepted commands, the first
  // 200 are read.
  for (int call = 0; call < 200; ++call) {
    std::string word;
    ierr = 0;
    READSTATICPAR("cmd.txt", nline, ok, unit, kPrintUnit, word, ierr);
    fuzz::require(ierr == 0 || ierr == -1 || ierr == -2 || ierr == -4 || ierr == -5,
                  "the reader ends with one of its statuses");
    // A refused line or the end of the file is a normal end of the input. The argument checks
    // below therefore apply only to commands read with status 0.
    if (ierr != 0) break;
    const StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
    const std::string_view cmd = rtrim(word);
    if (cmd == "MOD_INI_POS" || cmd == "MODIFY_DOF") {
      fuzz::require(a.BATCH_BODY >= 1 && a.BATCH_BODY <= 2, "a body of the system");
      fuzz::require(a.BATCH_DOF >= 1 && a.BATCH_DOF <= 6, "a degree of freedom 1..6");
      fuzz::require(std::isfinite(a.BATCH_POSITION), "a finite position");
    }
    if (cmd == "CALC_EQ") {
      fuzz::require(a.BATCH_EQ_MAX_STEPS >= 1, "at least one step");
      // Looser than the position check above: an infinite period passes here, only NaN is a
      // finding.
      fuzz::require(!std::isnan(a.BATCH_EQ_PERIOD), "a period read as a number");
    }
    if (cmd == "STA_EXIT") break;
    // Set only once a command has been accepted and was not STA_EXIT, so the first read runs
    // without it and later reads run with it.
    STATIC_BATCH_ARGUMENTS().BATCH_SYSTEM_READY = true;  // as the driver after a read
  }
  units().close(kPrintUnit);
  return 0;
}
