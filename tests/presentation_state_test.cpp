// The static program as a user runs it: a restoring-force presentation between two equilibrium
// searches changes nothing that the second search and the initial-condition file see.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/views.h"
#include "e2e_support.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"

namespace orva::presentation_state_test {
namespace {

namespace fs = std::filesystem;

using e2e::read_file;

// Runs baldix in `dir` with `input` on its standard input; its exit status (-1 when killed).
int run_baldix(const fs::path& dir, const std::string& input) {
  return e2e::run_program(ORVA_BALDIX, {}, dir, dir / "input.txt", input, dir / "screen.txt");
}

// The initial-condition file as words, with the six words of the date and time at which the
// static program wrote it (ISYS, found through the file's book-keeping image) set to zero: they
// are the only words two runs a second apart may differ in.
std::vector<std::int32_t> without_run_date(const std::string& bytes) {
  std::vector<std::int32_t> words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), 4 * words.size());
  constexpr std::int64_t kWordsPerRecord = 128;
  const std::int64_t record = DMSGET(words, dms::kFileAddresses, sysdb::ipdms::ISYS);
  // ISYS starts the record; BALDIX's dates are the second in the list.
  const std::int64_t first = layout::word_index((record - 1) * kWordsPerRecord + 1,
                                                sysdb::isys::kRunDates, sysdb::isys::kRunDateWords);
  static_assert(sysdb::isys::kRunDatePrograms[1] == "BALDIX");
  const auto size = static_cast<std::int64_t>(words.size());
  if (record < 1 || first + sysdb::isys::kRunDateWords - 1 > size) {
    return {};
  }
  const View1<std::int32_t, std::int64_t> w(words);
  for (std::int64_t i = 0; i < sysdb::isys::kRunDateWords; ++i) w(first + i) = 0;
  return words;
}

// The held-line barge (tests/data/held-line-barge.dat): element 1 keeps its tension between 100
// and 2100 kN, so a presentation that moves the barge 25 m along its line makes it pay out. Both
// runs read the system, find the equilibrium, open the modify/present menu, find the equilibrium
// again and write the initial-condition file; the second presents the restoring force in between
// (body 1, translation from -25 to 25 m in 21 points along x, the first curve drawn, the table
// printed). The two files are the same, word for word, but the date the program wrote them.
TEST(PresentationStateTest, APresentationChangesNeitherTheNextEquilibriumNorTheWrittenFile) {
  const char* base = std::getenv("ORVA_TEST_TMP");
  const fs::path top = (base != nullptr ? fs::path(base) : fs::temp_directory_path()) /
                       ("e2e-presentation-" + std::to_string(::getpid()));
  fs::remove_all(top);
  const std::string equilibrium = "5\n\n\n\n\n\n\n";  // CALC_EQ with the default parameters
  const std::string presentation = "5\n1\n1\n-25 25 21 0\n1\n\n\n\n0\nY\n0\n";
  std::vector<std::string> files, prints;
  for (const bool present : {false, true}) {
    const fs::path dir = top / (present ? "presented" : "plain");
    fs::create_directories(dir);
    fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "held-line-barge.dat",
                  dir / "sys-BARGE.dat");
    std::ofstream(dir / "ORVA_DEF.DAT") << "BATCH\nBARGE\nCALM\n";
    // Default file names and plot parameters; read the system; the equilibrium; the modify menu
    // (with or without the presentation); the equilibrium; the file with three description
    // lines; end.
    const std::string input = "Y\nY\n1\n" + equilibrium + "3\n" + (present ? presentation : "") +
                              "0\n" + equilibrium + "8\n\nd1\nd2\nd3\n99\n";
    ASSERT_EQ(run_baldix(dir, input), 0) << read_file(dir / "screen.txt");
    files.push_back(read_file(dir / "ini-BARGE-CALM.qel"));
    prints.push_back(read_file(dir / "prb-BARGE.lis"));
  }
  // The presentation ran, through the stretched part of element 1's table.
  EXPECT_EQ(prints[0].find("Due to Horizontal Translation"), std::string::npos);
  EXPECT_NE(prints[1].find("     for BARGE1   Due to Horizontal Translation"), std::string::npos)
      << prints[1];
  ASSERT_FALSE(files[0].empty());
  ASSERT_EQ(files[0].size(), files[1].size());
  const std::vector<std::int32_t> plain = without_run_date(files[0]);
  const std::vector<std::int32_t> presented = without_run_date(files[1]);
  ASSERT_FALSE(plain.empty());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] != presented[i] && ++differ <= 5) ADD_FAILURE() << "word " << i + 1 << " differs";
  }
  EXPECT_EQ(differ, 0u);
  fs::remove_all(top);
}

}  // namespace
}  // namespace orva::presentation_state_test
