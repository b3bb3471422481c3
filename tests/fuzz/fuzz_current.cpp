// The current input file: read into the current field, which then answers its queries at a few
// points and times and prints its report. A refused file leaves no field.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/fixed_text.h"
#include "fields/felkor.h"
#include "fuzz_support.h"

using namespace orva;

namespace {
constexpr std::int32_t kUnit = 44;
constexpr std::int32_t kPrint = 6;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("current.inp", fuzz::chars(data, size));
  // A fluctuating current names its second file: the same bytes stand for it.
  fuzz::write_file("fluct.dat", fuzz::chars(data, size));
  std::int32_t ierr = 0;
  FELKOR::INITIALIZE_FELKOR(kUnit, pad("current.inp", FELKOR::kFileNameLength), ierr);
  fuzz::require(!units().connected(kUnit), "the unit is closed again");
  if (ierr < 0) {
    fuzz::require(FELKOR::state().icurtype == FELKOR::kNoField, "a refused file leaves no field");
    return 0;
  }
  for (const float t : {0.0f, 1.5f, 1.0e6f}) {
    for (const float z : {0.0f, -7.5f, -1.0e4f, 3.0f}) {
      float ux = 0.0f, uy = 0.0f, uz = 0.0f;
      std::int32_t status = 0;
      FELKOR::GET_CURRENT(2.5f, -1.0f, z, t, ux, uy, uz, status);
    }
  }
  std::int32_t nlev = 0;
  FELKOR::GET_NUMBEROF_ZLEVELS(8, nlev, ierr);
  std::int32_t status = 0;
  FELKOR::GET_FELKOR_INFO(kPrint, 1, "5X", status);
  status = 0;
  FELKOR::GET_FELKOR_INFO(kPrint, 3, "5X", status);
  return 0;
}
