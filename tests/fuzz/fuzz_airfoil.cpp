// The airfoil coefficient file: scanned for three elements ("FOIL_A", "FOIL_B" and "ONE"), then,
// with tables of the sizes found, read with its echo and profile storage; the tables that come
// back are looked up. The file is closed again and the card reader given back on every path.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/fixed_text.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "fuzz_support.h"
#include "turbines/airfoil_library.h"
#include "turbines/hawt_bem.h"
#include "turbines/hawt_bem_state.h"
#include "turbines/turbine_results.h"

using namespace orva;

namespace {
constexpr std::int32_t kPrint = 6;
// Tables beyond this many rows in all are not made here (the harness's memory, not a limit of
// the reader).
constexpr std::int64_t kMostRows = 1 << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("airfoils.dat", fuzz::chars(data, size));
  const std::vector<FixedText> names = {FixedText(kAirfoilNameLength, "FOIL_A"),
                                        FixedText(kAirfoilNameLength, "FOIL_B"),
                                        FixedText(kAirfoilNameLength, "ONE")};
  const std::int32_t n = static_cast<std::int32_t>(names.size());
  std::int32_t nremax = 0, naoamax = 0, nprofile = 0, status = 0;
  SCANCOEFFICIENTLIBRARY(hawt_error_log(), "airfoils.dat", names, n, nremax, naoamax, nprofile,
                         status);
  auto reader_back = [] {
    std::int32_t unit = 0;
    FRGETW(frctrl::kInputUnit, unit);
    fuzz::require(unit == kConsoleInput, "the card reader reads its own unit again");
    fuzz::require(units().unit_of("airfoils.dat") == 0, "the airfoil file is closed");
  };
  reader_back();
  if (status < 0) {
    fuzz::require(nremax == 0 && naoamax == 0 && nprofile == 0, "a failed scan sizes nothing");
  }
  if (static_cast<std::int64_t>(nremax) * naoamax * n > kMostRows || nprofile > kMostRows) return 0;
  std::int32_t st = 0;
  BEMBEMVARIABLES_INIT(n, n, nremax, naoamax, kPrint, st);
  fuzz::require(st == 0, "tables of the scanned sizes can be made");
  INIT_ORVA_FOIL_PROFILE(n, nprofile, kPrint, st);
  HawtBemState& s = hawt_bem_state();
  const AirfoilTables t = s.tables();
  READCOEFFICIENTLIBRARY(hawt_error_log(), "airfoils.dat", names, n, nremax, naoamax, 10.0, t, 1,
                         kPrint, 1, st);
  reader_back();
  if (st < 0) return 0;
  fuzz::require(status == 0, "a file the scan refused does not read");
  for (std::int32_t k = 1; k <= n; ++k) {
    const ElementTables e = t.element(k);
    fuzz::require(e.NREBLOCKS >= 1 && e.NREBLOCKS <= nremax, "block count within the tables");
    for (std::int32_t j = 1; j <= e.NREBLOCKS; ++j) {
      fuzz::require(e.NAOAPOINTS(j) >= 0 && e.NAOAPOINTS(j) <= naoamax, "rows within the tables");
      if (j > 1) fuzz::require(e.RENUMBERS(j) > e.RENUMBERS(j - 1), "Reynolds numbers rise");
      for (std::int32_t m = 2; m <= e.NAOAPOINTS(j); ++m) {
        fuzz::require(e.AOATABLE(m, j) > e.AOATABLE(m - 1, j), "angles rise");
      }
    }
    double cl = 0, cd = 0, cm = 0, alpha0 = 0;
    std::vector<double> slopes(2), limits(2);
    std::int32_t look = 0;
    hawt_bem::INTERPOLATECOEFFICIENTS(e.RENUMBERS(1), 5.0, e, cl, cd, cm, kPrint, 1, look);
    look = 0;
    hawt_bem::INITIALIZEDYNAMICSTALL(e.RENUMBERS(1), e, alpha0, slopes, limits, look);
  }
  const FoilProfile& p = ORVA_FOIL_PROFILE();
  fuzz::require(p.stored >= 0 && p.stored <= p.capacity, "profile points within their table");
  return 0;
}
