// Shared by the importer fuzz targets: the input program's body storage in a work array of its
// own (control record with the program's presets, constants, blank texts, empty body tables),
// and the checks that a registered group describes the storage it was given.
#pragma once

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <span>
#include <string>

#include "base/process.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/switch_table.h"
#include "fuzz_support.h"
#include "records/keyed_records.h"
#include "runadmin/test_store_fixture.h"
#include "syswriter/body_storage.h"

namespace orva::fuzz {

class ImporterStorage {
 public:
  // narrays: the store's array count (korvel's 400 leave room for the writers' work arrays).
  explicit ImporterStorage(std::int32_t nwords = 400000, std::int32_t narrays = 120)
      : store_(nwords) {
    namespace bs = body_store;
    std::int32_t ierr = 0;
    store_.open(ierr, narrays, 0, 0, 6);  // no system control array, no secondary storage
    define(bs::array::kControl, bs::control::kWords, ierr);
    define(bs::array::kEnvironment, bs::environment::kWords, ierr);
    define(bs::array::kText, 10900, ierr);
    define(bs::array::kBodyIdx, bs::BodyIdx::kWords, ierr);
    define(bs::array::kBodyStat, bs::BodyStat::kWords, ierr);
    require(ierr == 0, "the body storage is laid out");
    const auto control = layout::record_view(bs::control::kLayout, ints(bs::array::kControl));
    control(bs::control::kTextStart) = 1250;
    control(bs::control::kTextStart2) = 1250;
    control(bs::control::kTextLength) = 10900;
    control(bs::control::kBodyIdxLength) = bs::BodyIdx::kWords;
    control(bs::control::kBodyStatLength) = bs::BodyStat::kWords;
    const auto env =
        layout::record_view(bs::environment::kLayout, reals(bs::array::kEnvironment));
    env(bs::environment::kGravity) = 9.81f;
    env(bs::environment::kWaterDensity) = 1.025f;
    for (std::int32_t& w : ints(bs::array::kText)) CHAHOL("    ", std::span<std::int32_t>(&w, 1), 4);
  }

  std::span<std::int32_t> iwa() { return store_.iwa(); }
  View1<std::int32_t> ints(std::int32_t array) { return store_.array<std::int32_t>(array); }
  View1<float> reals(std::int32_t array) { return store_.array<float>(array); }

  // Every group registered as read describes an array of its size (the added mass: at least),
  // and holds a frequency at least (and a direction, for the tables over directions).
  void check_groups() {
    namespace bs = body_store;
    using IdxWord = layout::word_t<bs::BodyIdx::kLayout>;
    const auto idx = layout::record_view(bs::BodyIdx::kLayout, ints(bs::array::kBodyIdx));
    const auto stat = layout::record_view(bs::BodyStat::kLayout, ints(bs::array::kBodyStat));
    auto cells = [&](IdxWord dirs, IdxWord freqs) { return std::int64_t{idx(dirs)} * idx(freqs); };
    const auto some = [&](IdxWord dirs, IdxWord freqs) {
      require(idx(dirs) >= 1 && idx(freqs) >= 1,
              "a group registered holds a direction and a frequency at least");
    };
    if (stat(bs::BodyStat::kFrequencyAddedMass) == 1) {
      const std::int64_t f = idx(bs::BodyIdx::kAddedMassFrequencies);
      require(f >= 1, "added mass registered holds a frequency at least");
      const std::int64_t n = idx(bs::BodyIdx::kAddedMassTerms);
      // At least: a listing with fewer non-zero terms than typed registers those it holds in
      // the layout of the count typed.
      require(reals(bs::array::kAddedMassValues).size() >= (2 * n + 1) * f &&
                  ints(bs::array::kAddedMassEntries).size() >= 3 * n,
              "the added mass and damping arrays hold the registered counts");
    }
    if (stat(bs::BodyStat::kWaveTrf) > 0) {
      some(bs::BodyIdx::kWaveTrfDirections, bs::BodyIdx::kWaveTrfFrequencies);
      const std::int64_t c = cells(bs::BodyIdx::kWaveTrfDirections, bs::BodyIdx::kWaveTrfFrequencies);
      require(reals(bs::array::kWaveForceTrf).size() ==
                  idx(bs::BodyIdx::kWaveTrfDirections) + idx(bs::BodyIdx::kWaveTrfFrequencies) +
                      12 * c,
              "the excitation array holds the registered counts");
    }
    if (stat(bs::BodyStat::kMotionTrf) > 0) {
      some(bs::BodyIdx::kMotionTrfDirections, bs::BodyIdx::kMotionTrfFrequencies);
      const std::int64_t c =
          cells(bs::BodyIdx::kMotionTrfDirections, bs::BodyIdx::kMotionTrfFrequencies);
      require(reals(bs::array::kMotionTrf).size() ==
                  idx(bs::BodyIdx::kMotionTrfDirections) +
                      idx(bs::BodyIdx::kMotionTrfFrequencies) + 12 * c,
              "the motion transfer function array holds the registered counts");
    }
    if (stat(bs::BodyStat::kDriftForces) > 0) {
      some(bs::BodyIdx::kDriftDirections, bs::BodyIdx::kDriftFrequencies);
      const std::int64_t c = cells(bs::BodyIdx::kDriftDirections, bs::BodyIdx::kDriftFrequencies);
      // Six blocks, or one for each component registered (the three of momentum drift).
      const std::int64_t head =
          idx(bs::BodyIdx::kDriftDirections) + idx(bs::BodyIdx::kDriftFrequencies);
      const std::int64_t size = reals(bs::array::kDrift).size();
      require(size == head + 6 * c || size == head + stat(bs::BodyStat::kDriftForces) * c,
              "the drift array holds the registered counts");
    }
  }

 private:
  void define(std::int32_t array, std::int32_t n, std::int32_t& ierr) {
    store_.allocate(array, n, 1, ierr);
  }
  test_store::TestStore store_;
};

// Runs `import(iwa, ierr)` on a fresh body storage with `input` as the file `name`, in batch, the
// return key answering every question (the defaults: every kind read), and checks that it ends with
// status 0 or -1, never stops the program, and registers groups of the sizes it stored.
template <class Import>
void run_importer_with_defaults(const char* name, std::span<const char> input, Import import) {
  Session session;
  write_file(name, input);
  // The streams outlive the input, since the console keeps pointing at them until the next one.
  static std::istringstream answers;
  static std::ostringstream screen;
  answers.str(std::string(200, '\n'));
  answers.clear();
  screen.str("");
  units().set_console(&answers, &screen, false);
  // A batch run, as the importers' callers make it: the end of the answers is a failed
  // question (a default the question refuses is asked again until they end), not a stop.
  SETVOK(vsw::IBATCH, 1);
  ImporterStorage storage;
  std::int32_t ierr = 0;
  try {
    import(storage.iwa(), ierr);
  } catch (const ProgramStop&) {
    // What the importer said last, for whoever reads the finding.
    const std::string said = screen.str();
    std::fprintf(stderr, "%s\n", said.substr(said.size() > 4000 ? said.size() - 4000 : 0).c_str());
    fail("the importer stopped the program");
  }
  require(ierr == 0 || ierr == -1, "the status is 0 or -1");
  storage.check_groups();
}

}  // namespace orva::fuzz
