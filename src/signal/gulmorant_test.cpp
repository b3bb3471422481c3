#include "signal/gulmorant.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/process.h"
#include "base/test_support.h"
#include "base/units.h"

namespace orva::gulmorant_test {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kUnit = 30;
constexpr std::int32_t kOut = 6;
constexpr std::int32_t kNew = 3;
constexpr std::int32_t kOld = 2;

class GulmorantTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    set_clock_for_testing([] { return LocalDateTime{2024, 3, 5, 7, 4, 9, 0}; }, nullptr);
    file_ = (dir_ / "series.tsf").string();
  }

  // A new file with an empty directory and no description text.
  void new_file() {
    std::int32_t ierr = 1;
    OPNTSF(kUnit, file_, kNew, kOut, ierr);
    ASSERT_EQ(ierr, 0) << take_output();
    TSFINI(kUnit, 0, {}, kOut, ierr);
    ASSERT_EQ(ierr, 0) << take_output();
  }
  void write(std::int32_t iser, std::int32_t iver, std::int32_t n1, std::int32_t n2,
             std::int32_t& ierr) {
    std::vector<std::int32_t> texts(static_cast<std::size_t>(n1));
    std::iota(texts.begin(), texts.end(), 1);
    std::vector<float> samples(static_cast<std::size_t>(n2), 0.5f);
    WTS(kUnit, iser, iver, n1, n2, 99, std::span<const std::int32_t>(texts),
        std::span<const float>(samples), kOut, ierr);
  }
  std::string disk() const {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::int32_t word(const std::string& bytes, std::size_t record, std::size_t w) {
    std::int32_t v = 0;
    std::memcpy(&v, bytes.data() + (record - 1) * 512 + (w - 1) * 4, 4);
    return v;
  }
  // Rewrites word w of record `record` on disk.
  void patch(std::size_t record, std::size_t w, std::int32_t v) {
    std::string b = disk();
    std::memcpy(b.data() + (record - 1) * 512 + (w - 1) * 4, &v, 4);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << b;
  }
  std::string file_;
};

TEST_F(GulmorantTest, WorkedExampleOfWritingAndRewriting) {
  new_file();
  std::int32_t ierr = 1;
  write(1, 1, 80, 1000, ierr);
  ASSERT_EQ(ierr, 0) << take_output();
  std::string b = disk();
  EXPECT_EQ(b.size(), 19u * 512u);
  EXPECT_EQ(word(b, 1, 25), 20);
  EXPECT_EQ(word(b, 2, 1), 6);
  EXPECT_EQ((std::vector{word(b, 6, 1), word(b, 6, 2), word(b, 6, 3), word(b, 6, 4), word(b, 6, 5)}),
            (std::vector{10, 0, 2, 80, 1000}));
  EXPECT_EQ((std::vector{word(b, 10, 1), word(b, 10, 2), word(b, 11, 80)}), (std::vector{99, 0, 80}));
  EXPECT_EQ(word(b, 12, 1), std::bit_cast<std::int32_t>(0.5f));
  EXPECT_EQ(word(b, 19, 1000 - 7 * 128), std::bit_cast<std::int32_t>(0.5f));

  write(1, 1, 80, 800, ierr);
  ASSERT_EQ(ierr, 0);
  b = disk();
  EXPECT_EQ(word(b, 1, 25), 20);
  EXPECT_EQ(word(b, 6, 1), 10);
  EXPECT_EQ(word(b, 6, 5), 800);

  write(1, 1, 80, 1100, ierr);
  ASSERT_EQ(ierr, 0);
  b = disk();
  EXPECT_EQ(b.size(), 30u * 512u);
  EXPECT_EQ(word(b, 1, 25), 31);
  EXPECT_EQ((std::vector{word(b, 6, 1), word(b, 6, 4), word(b, 6, 5)}), (std::vector{20, 80, 1100}));
  EXPECT_EQ(word(b, 20, 1), 99);

  // Illegal numbers write nothing.
  struct Case {
    std::int32_t iser, iver, status;
    std::string line;
  };
  const std::vector<Case> cases = {
      {0, 1, -3, " Illegal series number..:     0"},
      {513, 1, -3, " Illegal series number..:   513"},
      {1, 0, -4, " Illegal version number.:     0"},
      {1, 103, -4, " Illegal version number.:   103"},
  };
  clear_output();
  for (const Case& c : cases) {
    write(c.iser, c.iver, 80, 10, ierr);
    EXPECT_EQ(ierr, c.status);
    EXPECT_NE(take_output().find(c.line), std::string::npos) << c.iser << " " << c.iver;
  }
  EXPECT_TRUE(disk() == b);
}

TEST_F(GulmorantTest, SmallFileMatchesItsLayoutByteForByte) {
  std::int32_t ierr = 1;
  OPNTSF(kUnit, file_, kNew, kOut, ierr);
  const std::vector<std::int32_t> text = {pack4("EXPO"), pack4("RT  ")};
  TSFINI(kUnit, 2, text, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<std::int32_t> texts = {11, 12, 13};
  const std::vector<float> samples = {1.0f, -2.0f, 0.25f, 3.5f, 1e-3f};
  WTS(kUnit, 2, 1, 3, 5, 7, std::span<const std::int32_t>(texts), std::span<const float>(samples),
      kOut, ierr);
  ASSERT_EQ(ierr, 0) << take_output();
  CLSTSF(kUnit, 1, kOut, ierr);
  ASSERT_EQ(ierr, 0);

  std::string expected(13 * 512, '\0');
  auto put = [&](std::size_t record, std::size_t w, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t k = 0; k < 4; ++k) {
      expected[(record - 1) * 512 + (w - 1) * 4 + k] = static_cast<char>((u >> (8 * k)) & 0xffu);
    }
  };
  auto put_text = [&](std::size_t record, std::size_t w, std::string_view s) {
    std::memcpy(expected.data() + (record - 1) * 512 + (w - 1) * 4, s.data(), s.size());
  };
  // Header: directory at 2, tag, created and last written 5 March 2024 07:04:09, text at 6
  // (2 words), next free record 14.
  put(1, 1, 2);
  put_text(1, 2, "TSF  2.1");
  put(1, 4, 240305);
  put(1, 5, 70409);
  put(1, 6, 240305);
  put(1, 7, 70409);
  put(1, 21, 6);
  put(1, 22, 2);
  put(1, 25, 14);
  put(2, 2, 7);                   // directory: series 2's version table at record 7
  put_text(6, 1, "EXPORT  ");     // description text
  for (std::size_t k = 0; k < 5; ++k) put(7, k + 1, std::vector{11, 0, 2, 3, 5}[k]);
  put(11, 1, 7);                  // parameter word and 0
  for (std::size_t k = 0; k < 3; ++k) put(12, k + 1, texts[k]);
  for (std::size_t k = 0; k < 5; ++k) put(13, k + 1, std::bit_cast<std::int32_t>(samples[k]));

  const std::string b = disk();
  ASSERT_EQ(b.size(), expected.size());
  for (std::size_t k = 0; k < b.size(); ++k) {
    ASSERT_EQ(b[k], expected[k]) << "record " << k / 512 + 1 << " word " << (k % 512) / 4 + 1;
  }
}

TEST_F(GulmorantTest, ListingAndAppendingReloadFromTheFile) {
  new_file();
  std::int32_t ierr = 1;
  write(3, 1, 80, 10, ierr);
  write(7, 1, 80, 10, ierr);
  write(7, 2, 80, 10, ierr);
  std::vector<std::int32_t> list(512, -1);
  std::int32_t nser = 0;
  GTSNO(kUnit, nser, list, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  ASSERT_EQ(nser, 2);
  EXPECT_EQ((std::vector{list[0], list[1]}), (std::vector{3, 7}));
  CLSTSF(kUnit, 1, kOut, ierr);
  ASSERT_EQ(ierr, 0);

  // Appending: the state is reset and reloaded from the file.
  OPNTSF(kUnit, file_, kOld, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  GTSNO(kUnit, nser, list, kOut, ierr);
  ASSERT_EQ(nser, 2);
  const std::int32_t next = tsf_state().header_word(tsf::kNextFree);
  write(list[nser - 1] + 1, 1, 80, 10, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(tsf_state().directory_word(8), next);
  std::vector<std::int32_t> small(2);
  GTSNO(kUnit, nser, small, kOut, ierr);
  EXPECT_EQ(ierr, -2);
  GTSNO(kUnit, nser, list, kOut, ierr);
  EXPECT_EQ(nser, 3);
  EXPECT_EQ(list[2], 8);
}

TEST_F(GulmorantTest, ForeignOrDamagedFilesAreRefused) {
  new_file();
  std::int32_t ierr = 1;
  write(1, 1, 80, 300, ierr);
  CLSTSF(kUnit, 1, kOut, ierr);
  const std::string good = disk();
  struct Case {
    std::string what;
    std::function<void()> damage;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"not a time-series file", [&] { patch(1, 2, pack4("ABCD")); },
       " The current file is not initialized as a GULMORANT.TSFile"},
      {"another version", [&] { patch(1, 3, pack4(" 3.0")); },
       " File created as version:TSF  3.0"},
      {"no directory address", [&] { patch(1, 1, 0); },
       " The current file is probably not initialized as a GULMORANT.TSFile"},
      {"next free record inside the directory", [&] { patch(1, 25, 3); },
       " The current file is probably not initialized as a GULMORANT.TSFile"},
      {"directory cut off", [&] { fs::resize_file(file_, 3 * 512); },
       " Error return from QEL-DMS routine......: -GETREC-  at label  12"},
      {"empty file", [&] { fs::resize_file(file_, 0); }, "     FILE UNIT   30  (AT ADDRESS     1  )"},
  };
  for (const Case& c : cases) {
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << good;
    c.damage();
    const std::string before = disk();
    OPNTSF(kUnit, file_, kOld, kOut, ierr);
    ASSERT_EQ(ierr, 0);
    std::vector<std::int32_t> list(512);
    std::int32_t nser = -7;
    GTSNO(kUnit, nser, list, kOut, ierr);
    EXPECT_EQ(ierr, -1) << c.what;
    EXPECT_EQ(nser, -7);
    std::string out = take_output();
    EXPECT_NE(out.find(c.line), std::string::npos) << c.what << "\n" << out;
    EXPECT_NE(out.find(" *** ERROR *** GULMORANT.LIBRARY routine: -GTSNO-"), std::string::npos);
    // Nor does a write on the same unit touch the file.
    write(2, 1, 80, 10, ierr);
    EXPECT_EQ(ierr, -1) << c.what;
    EXPECT_TRUE(disk() == before) << c.what;
    CLSTSF(kUnit, 1, kOut, ierr);
  }
  clear_output();

  // Version tables and entries that point into the header or the directory.
  struct Entry {
    std::string what;
    std::size_t record, w;
    std::int32_t value;
  };
  for (const Entry& e : std::vector<Entry>{{"version table at record 1", 2, 1, 1},
                                           {"data at record 2", 6, 1, 2},
                                           {"data past the end", 6, 5, 100000},
                                           {"negative block size", 6, 4, -1}}) {
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << good;
    patch(e.record, e.w, e.value);
    const std::string before = disk();
    OPNTSF(kUnit, file_, kOld, kOut, ierr);
    write(1, 1, 80, 10, ierr);
    EXPECT_EQ(ierr, -1) << e.what;
    EXPECT_TRUE(disk() == before) << e.what;
    CLSTSF(kUnit, 1, kOut, ierr);
  }
  // A header whose next free record lies far past the end of the file: a new series is not
  // appended there (the file would become huge and sparse).
  std::ofstream(file_, std::ios::binary | std::ios::trunc) << good;
  patch(1, 25, 2000000000);
  const std::string far = disk();
  OPNTSF(kUnit, file_, kOld, kOut, ierr);
  write(2, 1, 80, 10, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(disk() == far);
  CLSTSF(kUnit, 1, kOut, ierr);
  // A next free record inside series 1's version table (records 6..9) or its data (10..14): a
  // new series written there would overwrite them.
  for (const std::int32_t next : {7, 12}) {
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << good;
    patch(1, 25, next);
    const std::string before = disk();
    OPNTSF(kUnit, file_, kOld, kOut, ierr);
    write(2, 1, 80, 10, ierr);
    EXPECT_EQ(ierr, -1) << next;
    EXPECT_TRUE(disk() == before) << next;
    CLSTSF(kUnit, 1, kOut, ierr);
  }
  // A version table cut off: the lookup fails on reading it.
  std::ofstream(file_, std::ios::binary | std::ios::trunc) << good;
  fs::resize_file(file_, 7 * 512);
  OPNTSF(kUnit, file_, kOld, kOut, ierr);
  write(1, 2, 80, 10, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("-GETREC-  at label  31"), std::string::npos);
}

TEST_F(GulmorantTest, OpeningKeepsTheCallersNameAndReportsFailures) {
  const std::string name = file_;
  std::int32_t ierr = 1;
  OPNTSF(kUnit, name, kNew, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(name, file_);
  EXPECT_EQ(tsf_state().name, pad("series.tsf", 64));
  CLSTSF(kUnit, 1, kOut, ierr);

  OPNTSF(kUnit, name, kNew, kOut, ierr);
  EXPECT_EQ(ierr, -EEXIST);
  std::string out = take_output();
  EXPECT_NE(out.find("\n *** ERROR *** GULMORANT.LIBRARY routine: -OPNTSF-\n File name..........:" +
                     pad(file_, 255) + "\n Logical file unit..:   30\n Error flag value...:  -17\n\n"
                     " *** Computer error flag =   17\n\n\n"),
            std::string::npos)
      << out;
  OPNTSF(kUnit, (dir_ / "missing.tsf").string(), kOld, kOut, ierr);
  EXPECT_EQ(ierr, -ENOENT);
  OPNTSF(0, name, kOld, kOut, ierr);
  EXPECT_EQ(ierr, -901);
  EXPECT_EQ(take_output().find("Computer error flag =  901"), std::string::npos);

  // A description text shorter than announced is refused before anything is written.
  OPNTSF(kUnit, (dir_ / "other.tsf").string(), kNew, kOut, ierr);
  const std::vector<std::int32_t> text(3, pack4("TEXT"));
  TSFINI(kUnit, 10, text, kOut, ierr);
  EXPECT_EQ(ierr, -994);
  EXPECT_EQ(fs::file_size(dir_ / "other.tsf"), 0u);
  // So are blocks shorter than their counts.
  TSFINI(kUnit, 3, text, kOut, ierr);
  const std::vector<float> samples(5);
  for (auto [n1, n2] : {std::pair{4, 5}, std::pair{3, 6}, std::pair{-1, 5}}) {
    WTS(kUnit, 1, 1, n1, n2, 0, std::span<const std::int32_t>(text),
        std::span<const float>(samples), kOut, ierr);
    EXPECT_EQ(ierr, -2) << n1 << " " << n2;
  }
  CLSTSF(kUnit, 2, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(fs::exists(dir_ / "other.tsf"));
}

TEST_F(GulmorantTest, TextHelpers) {
  const std::vector<std::string> texts = {"",
                                          " ",
                                          "A",
                                          "   A",
                                          "ABCDEFGHIJKL",
                                          "ABC         ",
                                          "A                          B      ",
                                          "ABCDEFGHIJ   X           ",
                                          "                              Z"};
  for (const std::string& s : texts) {
    std::size_t plain = s.size();
    while (plain > 0 && s[plain - 1] == ' ') --plain;
    EXPECT_EQ(LENLNB(s), static_cast<std::int32_t>(plain)) << "'" << s << "'";
    EXPECT_EQ(LENTRM(s), static_cast<std::int32_t>(plain)) << "'" << s << "'";
  }
  EXPECT_EQ(LENFNB("   X "), 4);
  EXPECT_EQ(LENFNB("    "), 0);

  std::string path = "/data/run 1/series.tsf   ";
  const std::size_t length = path.size();
  STRIPD(path);
  EXPECT_EQ(path, pad("series.tsf", length));
  std::string windows = "C:\\runs\\a.tsf";
  STRIPD(windows);
  EXPECT_EQ(windows, "C:\\runs\\a.tsf");

  std::vector<std::int32_t> words(4, 7);
  CHRHOL("ABCDEFGHIJ", words, 3, 6);
  EXPECT_EQ(unpack4(words[0]), "ABCD");
  EXPECT_EQ(unpack4(words[1]), "EF  ");
  EXPECT_EQ(words[2], 7);
  std::string text;
  HOLCHR(text, words, 2, 7);
  EXPECT_EQ(text, "ABCDEF ");

  std::vector<std::int32_t> a(10, 0);
  IFILL(4, 5, a, 3);
  EXPECT_EQ(a, (std::vector<std::int32_t>{5, 0, 0, 5, 0, 0, 5, 0, 0, 5}));
  IFILL(20, 1, a, -1);
  EXPECT_EQ(std::accumulate(a.begin(), a.end(), 0), 10);
  IFILL(0, 9, a, 1);
  IFILL(3, 9, a, 0);
  EXPECT_EQ(a[0], 1);

  EXPECT_EQ(TSFEND(0, 2, 80, 1000), 10);
  EXPECT_EQ(TSFEND(0, 2, 129, 0), 3);
  EXPECT_EQ(RECADV(1, 25), 2);
  EXPECT_EQ(RECADV(2, 512), 6);
  EXPECT_EQ(PKDATE(2024, 3, 5), 240305);
  EXPECT_EQ(PKTIME(23, 59, 1), 235901);
}

TEST_F(GulmorantTest, FileInquiries) {
  new_file();
  std::int32_t unit = kUnit;
  std::string name(20, ' ');
  std::string access, form;
  bool exists = false, opened = false;
  std::int32_t nxtrec = -5, irecl = -5, iostat = 0, ierr = 1;
  GETFIF(unit, name, access, form, exists, opened, nxtrec, irecl, kOut, iostat, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(name, pad("series.tsf", 20));
  EXPECT_EQ(access, "DIRECT");
  EXPECT_EQ(form, "UNFORMATTED");
  EXPECT_TRUE(exists && opened);
  EXPECT_EQ(irecl, 128);
  const std::string out = take_output();
  EXPECT_NE(out.find("\n\n     RETURN PARAMETERS FROM ROUTINE -GETFIF-\n"
                     "     ---------------------------------------\n"
                     "     UNIT NUMBER ..... IUNIT  =    30\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("     EXIST FLAG ...... LEXIST =     T\n"), std::string::npos);

  // By name: the unit the file is connected to comes back.
  unit = 0;
  name = file_;
  GETFNM(unit, name, 0, iostat, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(unit, kUnit);
  EXPECT_EQ(rtrim(name), "series.tsf");

  unit = 200;
  name = "    ";
  GETFNM(unit, name, -kOut, iostat, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find(" *** ERROR RETURN FROM ROUTINE -GETFNM-, IERR =  -1 ***\n\n"
                               "     ILLEGAL INQUIRE TYPE SPECIFICATION:\n"),
            std::string::npos);
}

}  // namespace
}  // namespace orva::gulmorant_test
