// The time-series file of a dynamic run as the post-processing program's series reader takes
// it: the control record and the entry table, then a window of one series over its blocks. The
// last eight bytes of an input choose the block layout and the window, the rest is the file. A
// window the file does not hold is refused; a window read holds, at every step it took, the
// value the file stores for that step.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/units.h"
#include "base/views.h"
#include "fuzz_support.h"
#include "postproc/stored_series.h"
#include "records/keyed_records.h"
#include "store/file_opener.h"

namespace {

using namespace orva;
using I32 = std::int32_t;

constexpr I32 kUnit = 18;
constexpr I32 kMsg = 6;
constexpr I32 kMostEntries = 4096;
constexpr std::size_t kChoices = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  if (size < kChoices) return 0;
  const std::uint8_t* c = data + size - kChoices;
  const I32 nspr = 1 + c[0] % 64;
  const I32 nchrec = 1 + c[1] % 8;
  const I32 series = 1 + c[2] % nchrec;
  const I32 istart = 1 + (c[3] | (c[4] << 8)) % 512;
  const I32 nspan = 1 + c[5] % 200;
  const I32 iskip = 1 + c[6] % 70;
  const I32 ldim = (nspan - 1) / iskip + 1 + c[7] % 3 - 1;  // one short, exact or one more
  fuzz::write_file("tsf.ffi", fuzz::chars(data, size - kChoices));
  I32 ierr = 0;
  FILOPN("tsf.ffi", kUnit, 5, 30, 2, 0, 0, 0, 0, ierr);
  if (ierr != 0) return 0;
  std::array<I32, keyed::kKeyWords> key{};
  GETKAR(kUnit, key, {}, {}, 1, ierr);
  if (ierr != 0 || key[1] < 0 || key[1] > kMostEntries) return 0;
  std::vector<I32> mfp(2 * static_cast<std::size_t>(key[1]));
  GETKAR(kUnit, key, {}, mfp, 3, ierr);
  if (ierr != 0) return 0;

  std::vector<float> buf(static_cast<std::size_t>(nspr));
  const std::size_t rows = static_cast<std::size_t>(std::max(ldim, 0));
  std::vector<float> out(rows, -7.0f);
  const std::array<I32, 1> iser = {series};
  TSFARR(1, iser, istart, nspan, iskip, ldim, buf, out, nspr, nchrec, 0, key, mfp, {}, kMsg, ierr);
  if (ierr != 0) return 0;
  const I32 m = (nspan - 1) / iskip + 1;
  fuzz::require(m <= ldim, "a window read fits its column");
  for (I32 j = 1; j <= m; ++j) {
    const I32 step = istart + (j - 1) * iskip;
    const I32 b = (step - 1) / nspr + 1;
    const I32 e = (b - 1) * nchrec + series;
    const I32 length = mfp[2 * static_cast<std::size_t>(e) - 1];
    fuzz::require(length >= step - (b - 1) * nspr, "a step read lies within its block");
    std::vector<float> block(static_cast<std::size_t>(length));
    I32 st = 0;
    GETRAR(kUnit, mfp, block, e, 1, kMsg, st);
    fuzz::require(st == 0, "a block read once reads again");
    const float want = orva::View1<const float>(block)(step - (b - 1) * nspr);
    const float got = orva::View1<const float>(out)(j);
    fuzz::require(std::memcmp(&want, &got, sizeof want) == 0, "a step holds its stored value");
  }
  return 0;
}
