// The regulator configuration files: the input read as a horizontal-axis file and again as a
// vertical-axis file. A successful read leaves settings the regulators can divide by and tables
// within their room; a failure is one of the readers' statuses.
#include <cstddef>
#include <cstdint>

#include "base/units.h"
#include "fuzz_support.h"
#include "turbines/regulator_config.h"

using namespace orva;

namespace {
constexpr std::int32_t kPrint = 6;
constexpr std::int32_t kUnit = 81;

bool open_file() {
  OpenOptions o;
  o.status = FileStatus::Old;
  o.action = FileAction::Read;
  return units().open(kUnit, "regulator.dat", o) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("regulator.dat", fuzz::chars(data, size));

  fuzz::require(open_file(), "the file opens");
  HawtRegulatorSettings h;
  std::int32_t status = 0;
  READREGULATORCONFIGFILE(kUnit, h, kPrint, status);
  units().close(kUnit);
  fuzz::require(status == 0 || status == -1 || status == -3, "a reader's status");
  if (status == 0) {
    fuzz::require(h.GEARRATIO > 0.0 && h.CONTROLDT > 0.0, "settings the regulators divide by");
    fuzz::require(h.GSNUMBER >= 1 && h.GSNUMBER <= kRegulatorTablePoints, "table within room");
    fuzz::require(h.REGION3MODE == 1 || h.REGION3MODE == 2, "a region-3 mode");
  }

  fuzz::require(open_file(), "the file opens again");
  VawtRegulatorSettings v;
  status = 0;
  READVAWTREGULATORCONFIGFILE(kUnit, kRegulatorTablePoints, v, kPrint, status);
  units().close(kUnit);
  fuzz::require(status == 0 || status == -1 || status == -3, "a reader's status");
  if (status == 0) {
    fuzz::require(v.GEARRATIO > 0.0 && v.INITIALKPKI > 0.0 && v.FINALKPKI > 0.0,
                  "settings the regulator divides by");
    fuzz::require(v.SWNUMBER >= 1 && v.SWNUMBER <= kRegulatorTablePoints, "table within room");
    fuzz::require(v.GSNUMBER >= 1 && v.GSNUMBER <= kRegulatorTablePoints, "table within room");
  }
  return 0;
}
