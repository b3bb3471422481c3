// The initial-condition file: read by the dynamic program's reader into a work array of its own
// (the body system's reload stands aside: it has a target of its own).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/units.h"
#include "base/work_array.h"
#include "fuzz_support.h"
#include "store/file_opener.h"
#include "sysdesc/body_system_reload.h"
#include "sysdesc/initial_condition_reader.h"

using namespace orva;

namespace {
constexpr std::int32_t kWords = 400000;
constexpr std::int32_t kArrays = 1000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("ini-BARGE-CALM.qel", fuzz::chars(data, size));
  const std::int32_t unit = ISETMC(mc::kInitialConditionUnit);
  std::int32_t ierr = 0;
  FILOPN("ini-BARGE-CALM.qel", unit, 2, 30, 2, 0, 0, 0, 0, ierr);
  if (ierr != 0) return 0;
  BodySystemServices services;
  services.isBuilt = [] { return false; };
  services.isUsed = [] { return false; };
  services.DESTROYME = [] {};
  services.BUILDME = [](std::int32_t& status) { status = 0; };
  services.TEMPORARY_LOAD = [](std::string_view) {};
  WorkArray wa(kWords);
  std::vector<std::int32_t> ipdms(kArrays, 0);
  std::string filnam(60, ' ');
  std::int32_t ifile = 0;
  std::int32_t iresu = 0;
  REAINI("BARGE", "CALM", wa.iv(), wa.rv(), ipdms, wa.nwords(), 0, 1, 0, filnam, ifile, iresu, 1,
         6, 6, ierr, services);
  fuzz::require(ierr == 0 || ierr == -1 || ierr == -10, "the reader ends with one of its statuses");
  return 0;
}
