// The WAMIT importer on any text as its output file, run in batch with every default taken:
// the scan, the value passes and the tail. It ends with status 0 or -1, never stops the program,
// and every group it registers lies within the array it was given. A body it accepts is then
// written to a new system description file, as korvel writes it (every group), and that file
// must read back: by korvel's read-back taking every group it offers, and by the system reader
// of the other programs in a run of its own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/process.h"
#include "base/units.h"
#include "base/work_array.h"
#include "dialogue/switch_table.h"
#include "fuzz_importer_storage.h"
#include "fuzz_support.h"
#include "importers/wamit_importer.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"
#include "syswriter/body_readback.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_writer.h"

using namespace orva;

namespace {

constexpr std::array<std::int32_t, 6> kRunDate = {2026, 12, 20, 6, 0, 0};

// What the program said last, for whoever reads the finding.
void show_tail(const std::ostringstream& screen) {
  const std::string said = screen.str();
  std::fprintf(stderr, "%s\n", said.substr(said.size() > 6000 ? said.size() - 6000 : 0).c_str());
}

// The input program's body storage as korvel lays it out at start, with its presets.
struct KorvelStorage : fuzz::ImporterStorage {
  KorvelStorage() : ImporterStorage(400000, 400) {
    body_store::write_global_presets(iwa(), kRunDate);
  }
};

void check_import_sizes(fuzz::ImporterStorage& storage) {
  namespace bs = body_store;
  using IdxWord = layout::word_t<bs::BodyIdx::kLayout>;
  const auto idx =
      layout::record_view(bs::BodyIdx::kLayout, storage.ints(bs::array::kBodyIdx));
  const auto stat =
      layout::record_view(bs::BodyStat::kLayout, storage.ints(bs::array::kBodyStat));
  if (stat(bs::BodyStat::kFrequencyAddedMass) == 1) {
    const std::int64_t f = idx(bs::BodyIdx::kAddedMassFrequencies);
    const std::int64_t n = idx(bs::BodyIdx::kAddedMassTerms);
    fuzz::require(storage.reals(bs::array::kAddedMassValues).size() >= (2 * n + 1) * f &&
                      storage.ints(bs::array::kAddedMassEntries).size() >= 3 * n,
                  "the added mass and damping arrays hold the registered counts");
  }
  const auto transfer = [&](layout::word_t<bs::BodyStat::kLayout> group, std::int32_t array,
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // korvel's run: the import, the write and the read-back.
  {
    // The return key for every question: the defaults (read every kind, no QTF files).
    std::istringstream answers(std::string(400, '\n'));
    std::ostringstream screen;
    fuzz::Session session;
    fuzz::write_file("wamit.out", fuzz::chars(data, size));
    units().set_console(&answers, &screen, false);
    // A batch run: the end of the answers is a failed question, not a stop.
    SETVOK(vsw::IBATCH, 1);
    KorvelStorage storage;
    std::int32_t ifile = 1, iresu = 1, ierr = 0;
    try {
      RWAMIT(storage.iwa(), ifile, iresu, 1, 6, 0, {}, {}, 6, ierr);
    } catch (const ProgramStop&) {
      fuzz::fail("the importer stopped the program");
    }
    fuzz::require(ierr == 0 || ierr == -1, "the status is 0 or -1");
    fuzz::require(!units().connected(48) && !units().connected(49) && !units().connected(13),
                  "the files are closed");
    check_import_sizes(storage);
    if (ierr != 0) return 0;

    // Written as a body of type 1 to a new file (not the one of the input before), every group,
    // then the file closed.
    std::filesystem::remove("sys-F.dat");
    body_store::body_index(storage.ints(body_store::array::kBodyIdx))(body_store::BodyIdx::IBDTYP) =
        1;
    std::istringstream write_answers("1\ny\nsys-F.dat\nB1\n2\n0\n");
    units().set_console(&write_answers, &screen, false);
    std::string bodyid = "B1";
    try {
      WRIBDY(storage.iwa(), bodyid, 1, "F", "", ifile, iresu, 0, 6, 0, {}, {}, 6, ierr);
    } catch (const ProgramStop&) {
      show_tail(screen);
      fuzz::fail("the body writer stopped the program");
    }
    // A write that reports its failure is not what this target looks for.
    if (ierr != 0) return 0;

    // korvel's read-back: the first body, every group offered taken.
    std::string lines = "1\n";
    for (int k = 0; k < 40; ++k) lines += "y\n";
    std::istringstream read_answers(lines);
    units().set_console(&read_answers, &screen, false);
    KorvelStorage again;
    try {
      RESYST(again.iwa(), "F", "", bodyid, ifile, iresu, 0, 6, 0, {}, {}, 6, ierr);
    } catch (const ProgramStop&) {
      show_tail(screen);
      fuzz::fail("the read-back stopped the program");
    }
    if (ierr != 0) show_tail(screen);
    fuzz::require(ierr == 0, "korvel reads back the file it wrote from an accepted import");
  }

  // The other programs' system reader, in a run of its own.
  std::ostringstream screen;
  std::istringstream none;
  fuzz::Session session;
  units().set_console(&none, &screen, false);
  WorkArray wa(400000);
  std::vector<std::int32_t> ipdms(200, 0);
  SystemFileRequest file{"", "", 0, "sys-F.dat"};
  std::int32_t iprog = 0, ifile = 0, iresu = 0, ierr = 0;
  std::string filnam;
  try {
    REASYS(wa.all(), wa.nwords(), 1000, ipdms, kRunDate, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr);
  } catch (const ProgramStop&) {
    show_tail(screen);
    fuzz::fail("the system reader stopped the program");
  }
  if (ierr != 0) show_tail(screen);
  fuzz::require(ierr == 0, "the system reader reads the file written from an accepted import");
  return 0;
}
