// The system description file: both scans of the batch reader, every group reader the file
// names, and the checks after reading. A file the reader accepts is read a second time into a
// fresh store and must give the same data base, word for word (nothing of the first read may
// linger in module state and change the second).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/process.h"
#include "base/work_array.h"
#include "fuzz_support.h"
#include "store/dms.h"
#include "sysdesc/batch_body_count.h"
#include "sysdesc/system_reader.h"

using namespace orva;

namespace {

constexpr std::int32_t kWords = 400000;
constexpr std::int32_t kArrays = 1000;

struct Read {
  std::int32_t ierr = 0;
  std::vector<std::int32_t> words;  // every array's extent and words, one after another
};

Read read_system() {
  WorkArray wa(kWords);
  std::vector<std::int32_t> ipdms(200, 0);
  SystemFileRequest file{"", "", 0, "sys.dat"};
  std::int32_t iprog = 0, ifile = 0, iresu = 0;
  std::string filnam;
  const std::array<std::int32_t, 6> date{2026, 12, 17, 6, 0, 0};
  Read r;
  try {
    REASYS(wa.all(), wa.nwords(), kArrays, ipdms, date, file, iprog, filnam, ifile, iresu, 1, 6, 0,
           {}, {}, 6, r.ierr);
  } catch (const ProgramStop&) {
    // A reader must fail with its own message, never stop the whole program.
    fuzz::fail("the system reader stopped the program");
  }
  fuzz::require(r.ierr <= 0, "the status is 0 or negative");
  if (r.ierr != 0) return r;
  fuzz::require(BATCH_NBODY() > 0, "an accepted system has a body");
  for (std::int32_t a = 11; a <= 649; ++a) {
    const dms::Extent e = dms::array_extent(wa.all(), a);
    r.words.push_back(a);
    r.words.push_back(static_cast<std::int32_t>(e.nwords));
    for (std::int64_t w = 0; w < e.nwords; ++w) {
      r.words.push_back(wa.all()[static_cast<std::size_t>(e.first - 1 + w)]);
    }
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Read first;
  {
    fuzz::Session session;
    fuzz::write_file("sys.dat", fuzz::chars(data, size));
    first = read_system();
  }
  if (first.ierr != 0) return 0;
  // A new program run on the same file.
  fuzz::Session session;
  const Read again = read_system();
  fuzz::require(again.ierr == 0 && again.words == first.words,
                "a second read of an accepted file gives the same data base");
  return 0;
}
