// The pregenerated-data file: read by the simulation item's reader; then, as the time loop does
// at its end, the run's arrays are written back in place and the book-keeping saved again. The
// file must then load again, every array read before reading as it did, and the records of the
// book-keeping image untouched by the arrays written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "base/machine_constants.h"
#include "base/process.h"
#include "base/units.h"
#include "base/work_array.h"
#include "dynamics/pregenerated_data.h"
#include "fuzz_support.h"
#include "records/keyed_records.h"
#include "store/direct_records.h"
#include "store/dms.h"
#include "store/file_opener.h"

using namespace orva;

namespace {

constexpr std::int32_t kWords = 400000;
constexpr std::int32_t kHighest = 899;
constexpr std::int32_t kLpu = 6;

using Arrays = std::map<std::int32_t, std::vector<std::int32_t>>;

// The arrays 11..899 of the file loaded into `wa`; false when it does not load.
bool load(WorkArray& wa, std::int32_t unit, Arrays& arrays) {
  std::int32_t ierr = 0;
  DMSLOD(wa.all(), wa.nwords(), unit, 1, kLpu, 1, ierr);
  if (ierr != 0) return false;
  DMSIN(wa.all(), 11, -kHighest, 0, 0, 0, 2, ierr);
  if (ierr != 0) return false;
  const std::int32_t n = std::min(wa.all()[0] / 2, kHighest);
  for (std::int32_t k = 11; k <= n; ++k) {
    const std::int32_t ptr = DMSINF(wa.all(), k, 3);
    const std::int64_t words = static_cast<std::int64_t>(DMSINF(wa.all(), k, 1)) *
                               DMSINF(wa.all(), k, 2);
    if (ptr <= 0 || words <= 0) continue;
    const auto first = wa.all().begin() + (ptr - 1);
    arrays[k].assign(first, first + words);
  }
  return true;
}

std::vector<std::int32_t> head_records(std::int32_t unit, std::int32_t words) {
  std::vector<std::int32_t> head(static_cast<std::size_t>(words));
  std::int32_t adr = 1;
  std::int32_t status = 0;
  GETREC(unit, adr, head.data(), words, status);
  return head;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("pre.qel", fuzz::chars(data, size));
  const std::int32_t unit = ISETMC(mc::kPregeneratedUnit);
  std::int32_t ierr = 0;
  FILOPN("pre.qel", unit, 2, 30, 2, 0, 0, 0, 0, ierr);
  if (ierr != 0) return 0;
  {
    WorkArray wa(kWords);
    std::vector<std::int32_t> ipdms(1000, 0);
    std::array<std::int32_t, keyed::kKeyWords> key{};
    try {
      REA_INIPRE(wa.all(), ipdms, wa.nwords(), key, 1, kLpu, kLpu, ierr);
    } catch (const ProgramStop&) {
      // A body-system save file that is not there.
    }
  }

  // The time loop's write-back on a store loaded afresh.
  WorkArray wa(kWords);
  Arrays before;
  if (!load(wa, unit, before)) return 0;
  const std::int32_t length = wa.all()[1];
  const std::vector<std::int32_t> image = head_records(unit, length);
  struct Group {
    std::int32_t a1, a2, a3, a4;
  };
  std::int32_t status = 0;
  for (const Group& g : {Group{11, 14, 0, 0}, Group{650, -658, 661, -664}, Group{666, -670, 0, 0},
                         Group{685, 686, 0, 0}, Group{716, 717, 0, 0}}) {
    if (wa.all()[0] / 2 < 717) break;  // a store of fewer arrays refuses the list
    DMSOUT(wa.all(), g.a1, g.a2, g.a3, g.a4, 0, 300, status);
    if (status != 0) break;
  }
  fuzz::require(head_records(unit, length) == image,
                "the arrays written back leave the book-keeping image as it was");
  if (status != 0) return 0;
  std::int32_t adr = 1;
  DMSSAV(wa.all(), unit, adr, 310, status);
  if (status != 0) return 0;
  WorkArray again(kWords);
  Arrays after;
  fuzz::require(load(again, unit, after), "the file written back loads again");
  for (const auto& [k, words] : before) {
    fuzz::require(after.count(k) != 0 && after[k] == words, "an array reads as before");
  }
  return 0;
}
