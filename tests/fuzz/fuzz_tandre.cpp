// The mooring-input file reader on any text, with tables of small room: it ends with a known
// status, writes the counts within the room it was given, and never stops the program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "base/process.h"
#include "base/units.h"
#include "fuzz_support.h"
#include "importers/mooring_reader.h"

using namespace orva;

namespace {

constexpr std::int32_t kUnit = 44;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The return key for every pause: at most a few per line of the file.
  std::istringstream answers(std::string(4 * size + 40, '\n'));
  std::ostringstream screen;
  fuzz::Session session;
  fuzz::write_file("mooring.dat", fuzz::chars(data, size));
  units().set_console(&answers, &screen, false);
  OpenOptions options;
  options.status = FileStatus::Old;
  options.action = FileAction::Read;
  fuzz::require(units().open(kUnit, "mooring.dat", options) == 0, "the file opens");
  UnitCloser closer(kUnit);

  // Room for 3 lines, 3 characteristics of up to 10 points, 6 segments (4 in one, 3
  // stress-strain points each) and 2 buoys of up to 2 points.
  std::array<std::int32_t, moodim::kWords> moodim = {3, 0, 3, 0, 10, 6, 0, 2, 0,  0, 4,
                                                     0, 0, 3, 5, 12, 8, 5, 5, 15, 2, 6};
  const std::array<std::int32_t, moodim::kWords> room = moodim;
  std::vector<std::int32_t> linord(3), lini(15), chri(24), segi(30), buoi(4);
  std::vector<float> linr(36), chrr(15), chrtab(150), segr(90), buor(12);
  const MooringTables t{
      View1<std::int32_t>(moodim), View1<std::int32_t>(linord), View1<std::int32_t>(lini),
      View1<std::int32_t>(chri),   View1<std::int32_t>(segi),   View1<std::int32_t>(buoi),
      View1<float>(linr),          View1<float>(chrr),          View1<float>(chrtab),
      View1<float>(segr),          View1<float>(buor)};
  std::string line(80, ' ');
  std::array<char, 8> types{};
  std::array<float, 8> rval{};
  std::array<std::int32_t, 8> ival{};
  std::array<std::string, 8> cval;
  cval.fill(std::string(16, ' '));
  std::array<float, 16> limits{};
  float x1 = 0, x2 = 0, x3 = 0, head = 0;
  std::string vestxt(40, ' ');
  std::int32_t ierr = 0;
  try {
    RTANFI(kUnit, 6, line, View1<char>(types), View1<float>(rval), View1<std::int32_t>(ival),
           View1<std::string>(cval), Matrix1<float>(limits, 2, 8), x1, x2, x3, head, vestxt, t,
           ierr);
  } catch (const ProgramStop&) {
    fuzz::fail("the reader stopped the program");
  }
  fuzz::require(ierr <= 0, "the status is 0 or negative");
  fuzz::require(vestxt.size() == 40 && line.size() == 80, "the texts keep their lengths");
  fuzz::require(moodim[moodim::kSegmentsRead - 1] <= room[moodim::kSegmentRoom - 1],
                "the segments read fit their room");
  fuzz::require(moodim[moodim::kBuoysRead - 1] <= room[moodim::kBuoyRoom - 1] + 1 &&
                    moodim[moodim::kCharsRead - 1] <= room[moodim::kCharRoom - 1] + 1,
                "the sections read stay within one beyond their room");
  for (std::size_t w = 0; w < moodim.size(); ++w) {
    if (w + 1 == moodim::kLinesRead || w + 1 == moodim::kCharsRead ||
        w + 1 == moodim::kSegmentsRead || w + 1 == moodim::kBuoysRead ||
        w + 1 == moodim::kMostElements) {
      fuzz::require(moodim[w] >= 0, "the counts are not negative");
    } else {
      fuzz::require(moodim[w] == room[w], "the room words are not written");
    }
  }
  return 0;
}
