// The WAMIT importer on any text as its output file, run in batch with every default taken:
// the scan, the value passes and the tail. It ends with status 0 or -1, never stops the program,
// and every group it registers lies within the array it was given.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/process.h"
#include "base/units.h"
#include "dialogue/switch_table.h"
#include "fuzz_importer_storage.h"
#include "fuzz_support.h"
#include "importers/wamit_importer.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The return key for every question: the defaults (read every kind, no QTF files).
  std::istringstream answers(std::string(400, '\n'));
  std::ostringstream screen;
  fuzz::Session session;
  fuzz::write_file("wamit.out", fuzz::chars(data, size));
  units().set_console(&answers, &screen, false);
  // A batch run: the end of the answers is a failed question, not a stop.
  SETVOK(vsw::IBATCH, 1);
  fuzz::ImporterStorage storage;
  std::int32_t ifile = 1, iresu = 1, ierr = 0;
  try {
    RWAMIT(storage.iwa(), ifile, iresu, 1, 6, 0, {}, {}, 6, ierr);
  } catch (const ProgramStop&) {
    fuzz::fail("the importer stopped the program");
  }
  fuzz::require(ierr == 0 || ierr == -1, "the status is 0 or -1");
  fuzz::require(!units().connected(48) && !units().connected(49) && !units().connected(13),
                "the files are closed");
  namespace bs = body_store;
  using IdxWord = layout::word_t<bs::BodyIdx::kInputLayout>;
  const auto idx =
      layout::record_view(bs::BodyIdx::kInputLayout, storage.ints(bs::array::kBodyIdx));
  const auto stat =
      layout::record_view(bs::BodyStat::kInputLayout, storage.ints(bs::array::kBodyStat));
  if (stat(bs::BodyStat::kFrequencyAddedMass) == 1) {
    const std::int64_t f = idx(bs::BodyIdx::kAddedMassFrequencies);
    const std::int64_t n = idx(bs::BodyIdx::kAddedMassTerms);
    fuzz::require(storage.reals(bs::array::kAddedMassValues).size() >= (2 * n + 1) * f &&
                      storage.ints(bs::array::kAddedMassEntries).size() >= 3 * n,
                  "the added mass and damping arrays hold the registered counts");
  }
  const auto transfer = [&](layout::word_t<bs::BodyStat::kInputLayout> group, std::int32_t array,
                            IdxWord dirs, IdxWord freqs, std::int64_t blocks) {
    if (stat(group) <= 0) return;
    const std::int64_t d = idx(dirs), f = idx(freqs);
    fuzz::require(storage.reals(array).size() == d + f + blocks * d * f,
                  "a transfer array holds the registered counts");
  };
  transfer(bs::BodyStat::kWaveTrf, bs::array::kWaveForceTrf, bs::BodyIdx::kWaveTrfDirections,
           bs::BodyIdx::kWaveTrfFrequencies, 12);
  transfer(bs::BodyStat::kMotionTrf, bs::array::kMotionTrf, bs::BodyIdx::kMotionTrfDirections,
           bs::BodyIdx::kMotionTrfFrequencies, 12);
  transfer(bs::BodyStat::kDriftForces, bs::array::kDrift, bs::BodyIdx::kDriftDirections,
           bs::BodyIdx::kDriftFrequencies, 6);
  return 0;
}
