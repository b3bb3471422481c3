#include "records/plot_file.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/process.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "records/plot_text.h"
#include "store/file_opener.h"

namespace orva::plot_file_test {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kMsg = 6;
constexpr std::size_t kRecordBytes = 512;

// The bytes of a file of 128-word records, built word by word.
class RecordImage {
 public:
  explicit RecordImage(std::size_t records) : bytes_(records * kRecordBytes, '\0') {}
  void word(std::size_t record, std::size_t word, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    const std::size_t at = (record - 1) * kRecordBytes + (word - 1) * 4;
    for (std::size_t b = 0; b < 4; ++b) bytes_[at + b] = static_cast<char>((u >> (8 * b)) & 0xffu);
  }
  void real(std::size_t record, std::size_t word, float v) {
    this->word(record, word, std::bit_cast<std::int32_t>(v));
  }
  // Characters from word `word` on, four to a word, first character in the lowest byte.
  void text(std::size_t record, std::size_t word, std::string_view s) {
    const std::size_t at = (record - 1) * kRecordBytes + (word - 1) * 4;
    for (std::size_t k = 0; k < s.size(); ++k) bytes_[at + k] = s[k];
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class PlotFileTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    set_clock_for_testing([] { return LocalDateTime{2024, 3, 5, 7, 4, 9, 0}; }, nullptr);
    file_ = (dir_ / "plot.ffi").string();
    // The keyed-record layer reports on the print unit.
    OpenOptions print;
    print.status = FileStatus::Unknown;
    ASSERT_EQ(units().open(ISETMC(mc::kPrintUnit), (dir_ / "print.lis").string(), print), 0);
    open_plot_file();
  }
  void open_plot_file(std::int32_t unit = ISETMC(mc::kPlotUnit)) {
    std::int32_t ierr = 1;
    FILOPN(file_, unit, 0, 30, 0, 0, 0, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
  }
  void close_plot_file(std::int32_t unit = ISETMC(mc::kPlotUnit)) {
    ASSERT_EQ(units().close(unit), 0);
  }
  std::string disk() const {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void new_file() {
    std::int32_t ierr = 1;
    PIINIT();
    PIINPF(1, kMsg, ierr);
    ASSERT_EQ(ierr, 0);
  }
  // A type-1 plot of n points, x = 1..n and y = 10 x, stored with the given title.
  void store_line_plot(std::int32_t n, std::string_view ident, std::int32_t& ierr) {
    std::vector<float> x, y;
    for (std::int32_t k = 1; k <= n; ++k) {
      x.push_back(static_cast<float>(k));
      y.push_back(10.0f * static_cast<float>(k));
    }
    PIINPL(1, kMsg, ierr);
    PISIPC(4, n, kMsg, ierr);
    PISIPC(7, n, kMsg, ierr);
    PITX01(0, ident, "D", kMsg, ierr);
    PISTPL(x, y, {}, {}, {}, {}, {}, kMsg, ierr);
  }
  std::int32_t key(std::int32_t k) { return View1(plot_state().key)(k); }
  std::int32_t mfp_start(std::int32_t e) { return plot_state().entries()(1, e); }
  std::int32_t mfp_length(std::int32_t e) { return plot_state().entries()(2, e); }

  std::string file_;
};

TEST_F(PlotFileTest, SmallPlotFileMatchesItsLayoutByteForByte) {
  new_file();
  std::int32_t ierr = 1;
  const std::vector<float> x = {0.5f, 1.5f, 2.5f};
  const std::vector<float> y = {-1.0f, 0.0f, 3.25f};
  PIINPL(1, kMsg, ierr);
  PISIPC(4, 3, kMsg, ierr);
  PISIPC(7, 3, kMsg, ierr);
  PITX01(1, "TITLE", "D", kMsg, ierr);
  ASSERT_EQ(ierr, 0);
  PITX01(0, "PLOT ONE", "D", kMsg, ierr);
  PISTPL(x, y, {}, {}, {}, {}, {}, kMsg, ierr);
  ASSERT_EQ(ierr, 0) << take_output();

  RecordImage f(30);
  // Record 1: the control record.
  const std::array<std::int32_t, 10> key = {11, 902, 2, 0, 0, 0, 31, 1, 100, 14};
  for (std::size_t k = 0; k < key.size(); ++k) f.word(1, k + 1, key[k]);
  // Records 2-16: the entry table, two words per entry.
  auto entry = [&](std::size_t e, std::int32_t start, std::int32_t length) {
    const std::size_t word = 2 * (e - 1);  // 0-based word of the table
    f.word(2 + word / 128, word % 128 + 1, start);
    f.word(2 + (word + 1) / 128, (word + 1) % 128 + 1, length);
  };
  entry(1, 17, 100);
  entry(2, 18, 800);
  entry(3, 25, 128);
  entry(4, 26, 3);
  entry(5, 27, 3);
  entry(11, 28, 384);
  // Record 17: the directory; records 18-24: 800 words of identification texts.
  f.word(17, 1, 3);
  f.text(18, 1, pad("PLOT ONE", 3200));
  // Record 25: IPCOM.
  const std::vector<std::pair<std::size_t, std::int32_t>> ipcom = {
      {1, 1}, {3, 1}, {4, 3}, {5, 1}, {6, 1}, {7, 3}, {8, 1}, {12, 1}, {13, 3}, {21, 30}, {22, -1}};
  for (const auto& [w, v] : ipcom) f.word(25, w, v);
  // Records 26 and 27: X and Y; records 28-30: the text block, title centred in 80 columns.
  for (std::size_t k = 0; k < 3; ++k) {
    f.real(26, k + 1, x[k]);
    f.real(27, k + 1, y[k]);
  }
  std::string block(1536, ' ');
  block.replace(37, 5, "TITLE");
  f.text(28, 1, block);

  const std::string bytes = disk();
  ASSERT_EQ(bytes.size(), f.bytes().size());
  for (std::size_t b = 0; b < bytes.size(); ++b) {
    ASSERT_EQ(bytes[b], f.bytes()[b]) << "record " << b / 512 + 1 << " word " << (b % 512) / 4 + 1;
  }
  EXPECT_EQ(take_output(),
            "\n\n       This data group was also stored on plot file as plot no   1\n"
            "       Identification text: PLOT ONE                        \n");
}

TEST_F(PlotFileTest, LinePlotEntriesLayoutAndReadBack) {
  new_file();
  std::int32_t ierr = 1;
  store_line_plot(50, "FIFTY", ierr);
  ASSERT_EQ(ierr, 0);
  for (std::int32_t e : {3, 4, 5, 11}) EXPECT_GT(mfp_start(e), 0) << e;
  for (std::int32_t e = 6; e <= 10; ++e) EXPECT_EQ(mfp_start(e), 0) << e;
  EXPECT_EQ(key(1), 11);
  EXPECT_EQ(key(8), 1);
  EXPECT_EQ(plot_state().directory_word(1), 3);

  std::array<std::int32_t, 800> itxt{};
  std::int32_t numpl = 0;
  PIRECO(itxt, numpl, kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(numpl, 1);
  EXPECT_EQ(unpack_text(std::span<const std::int32_t>(itxt).first(8), 32), pad("FIFTY", 32));

  std::array<std::int32_t, 128> ipcom{};
  PIINPL(2, kMsg, ierr);  // another plot is current until PIRIPC
  PIRIPC(1, ipcom, kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ipcom[3], 50);
  EXPECT_EQ(ipcom[12], 50);

  std::int32_t ipx, ipy, ipz, ipnpt, ipset, ipmrk, ipnum, iphd;
  std::int32_t npos = 1;
  PISEPO(1, ipx, ipy, ipz, ipnpt, ipset, ipmrk, ipnum, iphd, npos, 485, kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ((std::array{ipx, ipy, iphd, npos}), (std::array{1, 51, 101, 485}));
  EXPECT_EQ((std::array{ipz, ipnpt, ipset, ipmrk, ipnum}), (std::array{0, 0, 0, 0, 0}));

  std::vector<float> x(50), y(50);
  std::array<std::int32_t, 384> ihpo{};
  PIREPL(1, x, y, {}, {}, {}, {}, {}, ihpo, kMsg, ierr);
  ASSERT_EQ(ierr, 0) << take_output();
  EXPECT_EQ(x[49], 50.0f);
  EXPECT_EQ(y[0], 10.0f);
  EXPECT_EQ(unpack_text(std::span<const std::int32_t>(ihpo).subspan(45, 5), 20),
            "/ Plot: 240305 0704 ");
  EXPECT_EQ(unpack4(ihpo[44]), "    ");
  EXPECT_EQ(unpack4(ihpo[50]), "    ");

  // Too little room: needed and available are both reported.
  npos = 1;
  PISEPO(1, ipx, ipy, ipz, ipnpt, ipset, ipmrk, ipnum, iphd, npos, 484, kMsg, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_NE(take_output().find("    No of words needed   :       485"), std::string::npos);
}

TEST_F(PlotFileTest, FirstValueAndIncrementAreExpandedOnReading) {
  new_file();
  std::int32_t ierr = 1;
  const std::vector<float> x = {2.0f, 0.25f};
  const std::vector<float> y = {5, 6, 7, 8, 9};
  const std::vector<std::int32_t> marks = {-1, 0, 1, 2, 3};
  PIINPL(1, kMsg, ierr);
  PISIPC(4, 5, kMsg, ierr);
  PISIPC(5, 2, kMsg, ierr);
  PISIPC(7, 5, kMsg, ierr);
  PISIPC(23, -1, kMsg, ierr);
  PISTPL(x, y, {}, {}, {}, marks, {}, kMsg, ierr);
  ASSERT_EQ(ierr, 0) << take_output();
  EXPECT_EQ(mfp_length(4), 2);

  std::array<std::int32_t, 128> ipcom{};
  PIRIPC(1, ipcom, kMsg, ierr);
  std::int32_t ipx, ipy, ipz, ipnpt, ipset, ipmrk, ipnum, iphd;
  std::int32_t npos = 11;
  PISEPO(1, ipx, ipy, ipz, ipnpt, ipset, ipmrk, ipnum, iphd, npos, 1000, kMsg, ierr);
  EXPECT_EQ((std::array{ipx, ipy, ipmrk, iphd, npos}), (std::array{11, 16, 21, 26, 410}));

  std::vector<float> xs(5), ys(5);
  std::vector<std::int32_t> ms(5);
  std::array<std::int32_t, 384> ihpo{};
  PIREPL(1, xs, ys, {}, {}, {}, ms, {}, ihpo, kMsg, ierr);
  ASSERT_EQ(ierr, 0) << take_output();
  EXPECT_EQ(xs, (std::vector<float>{2.0f, 2.25f, 2.5f, 2.75f, 3.0f}));
  EXPECT_EQ(ms, marks);
}

TEST_F(PlotFileTest, HundredFirstPlotIsRefusedAndFileKeepsHundred) {
  new_file();
  std::int32_t ierr = 0;
  for (std::int32_t n = 1; n <= 100; ++n) {
    store_line_plot(2, "P" + std::to_string(n), ierr);
    ASSERT_EQ(ierr, 0) << n;
  }
  EXPECT_EQ(key(1), 902);
  clear_output();
  store_line_plot(2, "ONE TOO MANY", ierr);
  EXPECT_EQ(ierr, -1);
  const std::string out = take_output();
  EXPECT_NE(out.find("AT OR NEAR LABEL   90"), std::string::npos) << out;
  EXPECT_NE(out.find("       Attempt to store more than  100 arrays in plot file\n"),
            std::string::npos);
  EXPECT_NE(out.find("   *** CURRENT PLOT ABORTED!\n"), std::string::npos);
  EXPECT_FALSE(plot_state().plot_open);

  // The file read back for appending still holds the hundred plots.
  close_plot_file();
  open_plot_file();
  plot_state().reset();
  PIINPF(2, kMsg, ierr);
  ASSERT_EQ(ierr, 0) << take_output();
  EXPECT_EQ(key(8), 100);
  std::array<std::int32_t, 800> itxt{};
  std::int32_t numpl = 0;
  PIRECO(itxt, numpl, kMsg, ierr);
  EXPECT_EQ(numpl, 100);
  EXPECT_EQ(unpack_text(std::span<const std::int32_t>(itxt).subspan(792, 8), 4), "P100");
}

TEST_F(PlotFileTest, AppendingContinuesAfterTheStoredPlots) {
  new_file();
  std::int32_t ierr = 1;
  store_line_plot(3, "FIRST", ierr);
  close_plot_file();
  open_plot_file();
  plot_state().reset();
  PIINIT();
  PIINPF(2, kMsg, ierr);
  ASSERT_EQ(ierr, 0);
  PIINPF(2, kMsg, ierr);
  EXPECT_EQ(ierr, 10);
  EXPECT_NE(take_output().find("       The plot file has already been initialized!"),
            std::string::npos);
  store_line_plot(4, "SECOND", ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(key(8), 2);
  EXPECT_EQ(plot_state().directory_word(2), 12);
  EXPECT_EQ(key(1), 20);
  EXPECT_EQ(mfp_start(12), 31);  // after the first plot's records 25..30
}

TEST_F(PlotFileTest, ForeignOrDamagedFilesAreNotTakenAsPlotFiles) {
  new_file();
  std::int32_t ierr = 1;
  store_line_plot(3, "FIRST", ierr);
  close_plot_file();
  const std::string good = disk();
  auto with = [&](const std::function<void(std::string&)>& change) {
    std::string b = good;
    change(b);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << b;
  };
  auto set_word = [](std::string& b, std::size_t record, std::size_t word, std::int32_t v) {
    std::memcpy(&b[(record - 1) * 512 + (word - 1) * 4], &v, 4);
  };
  struct Case {
    std::string what;
    std::function<void(std::string&)> change;
    std::int32_t status;
  };
  const std::vector<Case> cases = {
      {"written on another unit", [&](std::string& b) { set_word(b, 1, 10, 15); }, 11},
      {"empty file", [](std::string& b) { b.clear(); }, 11},
      {"text file", [](std::string& b) { b = std::string(600, 'x'); }, 11},
      {"entry table of another size", [&](std::string& b) { set_word(b, 1, 2, 500); }, 11},
      {"more plots than the directory", [&](std::string& b) { set_word(b, 1, 9, 1000); }, 11},
      {"directory entry outside the table", [&](std::string& b) { set_word(b, 17, 1, 900); }, 11},
      {"stored plot after the last entry used", [&](std::string& b) { set_word(b, 1, 1, 5); }, 11},
      {"identification entry longer than its room",
       [&](std::string& b) { set_word(b, 2, 4, 890); }, -5},
      // Records 2..16 hold the entry table, 17 the directory, 18..24 the texts.
      {"next free record on the directory", [&](std::string& b) { set_word(b, 1, 7, 17); }, -7},
      {"next free record past the file's end", [&](std::string& b) { set_word(b, 1, 7, 900); },
       -7},
      {"identification entry over the entry table", [&](std::string& b) { set_word(b, 2, 3, 5); },
       -3},
      {"entry over the next", [&](std::string& b) { set_word(b, 2, 4, 5000); }, -3},
      {"directory shorter than the plots it claims", [&](std::string& b) { set_word(b, 2, 2, 5); },
       11},
      {"cut after the entry table", [](std::string& b) { b.resize(16 * 512); }, -7},
  };
  for (const Case& c : cases) {
    with(c.change);
    open_plot_file();
    plot_state().reset();
    PIINPF(2, kMsg, ierr);
    EXPECT_EQ(ierr, c.status) << c.what << take_output();
    EXPECT_FALSE(plot_state().file_ready) << c.what;
    close_plot_file();
  }
  EXPECT_NE(take_output().find("       The specified file is probably not a plot file\n"),
            std::string::npos);
}

TEST_F(PlotFileTest, ControlDataChecks) {
  struct Case {
    std::string what;
    std::int32_t type;
    std::vector<std::pair<std::int32_t, std::int32_t>> words;
    std::vector<std::int32_t> npts;
    std::int32_t label;  // 0: accepted
    std::string line;
  };
  const std::vector<Case> cases = {
      {"type 2 with three sets", 2, {{2, 1}, {3, 3}, {4, 9}, {6, 3}, {7, 9}}, {}, 125,
       "       Legal range is 1 or 2 for plot type 2\n"},
      {"type 3 with two sets", 3, {{2, 1}, {3, 2}, {4, 9}, {6, 2}, {7, 9}}, {}, 125,
       "       Number of X- and/or Y-sets:    2\n"},
      {"type 3 with three sets", 3, {{2, 1}, {3, 3}, {4, 9}, {6, 3}, {7, 9}}, {}, 0, ""},
      {"several sets, one given", 1, {{2, 1}, {4, 9}, {7, 9}}, {}, 124,
       "       Multi-set storage type:    1 (More than one set)\n"},
      {"one set, two given", 1, {{3, 2}, {4, 9}, {7, 9}}, {}, 123,
       "       Multi-set storage type:    0 (One set only)\n"},
      {"set without points", 1, {{2, 2}, {3, 2}, {4, 9}, {6, 2}, {7, 9}}, {4, 0}, 5,
       "       No of points in X/Y/(Z) set no    2:       0\n"},
      {"points per set missing", 1, {{2, 2}, {3, 2}, {4, 9}, {6, 2}, {7, 9}}, {4}, 5,
       "       (Total no of sets:    2)\n"},
      {"plot type 0", 0, {{4, 9}, {7, 9}}, {}, 11,
       "       Plot type =    0 - Legal range is 1-4\n"},
      {"no X points", 1, {{7, 9}}, {}, 41, "       No of points in X-array:       0\n"},
      {"fewer Y points than sets", 1, {{2, 1}, {3, 3}, {4, 9}, {6, 3}, {7, 2}}, {}, 72,
       "       No of Y-sets           :       3\n"},
      {"Z in a 2D plot", 1, {{4, 9}, {7, 9}, {9, 1}}, {}, 91, "       Plot type   :    1 (2D)\n"},
      {"no Z in a 3D plot", 4, {{4, 9}, {7, 9}, {9, 0}}, {}, 92, "       Plot type   :    4 (3D)\n"},
      {"set counts differ", 1, {{2, 1}, {3, 2}, {4, 9}, {6, 3}, {7, 9}}, {}, 121,
       "       No of Y-sets:    3\n"},
      {"varying points with one X-set", 1, {{2, 2}, {3, 1}, {4, 9}, {6, 2}, {7, 9}}, {4, 5}, 126,
       "       requires same no of X- and Y-sets\n"},
      {"set numbering code", 1, {{4, 9}, {7, 9}, {22, 4}}, {}, 221,
       "       Set numbering code:    4 - Legal range is 1-3\n"},
      {"dot marking", 1, {{4, 9}, {7, 9}, {23, -2}}, {}, 231,
       "       Code for dot marking of points:   -2 - Legal range is -1, 0 or positive\n"},
      {"numbering selection", 1, {{4, 9}, {7, 9}, {24, 3}}, {}, 241,
       "       Point/element numbering selection:    3 - Legal range is 0-2\n"},
  };
  for (const Case& c : cases) {
    std::int32_t ierr = 1;
    PIINPL(c.type, kMsg, ierr);
    for (const auto& [k, v] : c.words) plot_state().ipcom_word(k) = v;
    auto& w = plot_state().ipcom;
    w[12] = std::max({w[3], w[6], w[9]});
    w[11] = std::max({w[2], w[5], w[8]});
    clear_output();
    PICHCD(plot_state().ipcom, c.npts, kMsg, ierr);
    const std::string out = take_output();
    if (c.label == 0) {
      EXPECT_EQ(ierr, 0) << c.what << out;
      EXPECT_TRUE(plot_state().plot_open) << c.what;
      continue;
    }
    EXPECT_EQ(ierr, -1) << c.what;
    EXPECT_NE(out.find("AT OR NEAR LABEL " + std::string(4 - std::to_string(c.label).size(), ' ') +
                       std::to_string(c.label)),
              std::string::npos)
        << c.what << out;
    EXPECT_NE(out.find(c.line), std::string::npos) << c.what << out;
    EXPECT_NE(out.find("   *** CURRENT PLOT ABORTED!"), std::string::npos) << c.what;
    EXPECT_FALSE(plot_state().plot_open) << c.what;
  }
}

TEST_F(PlotFileTest, ControlWordsAndCurrentPlotRules) {
  std::int32_t ierr = 0;
  PISIPC(4, 1, kMsg, ierr);
  EXPECT_EQ(ierr, -1);
  std::string out = take_output();
  EXPECT_NE(out.find("       Current plot NOT initiated by routine PIINPL\n"), std::string::npos);
  EXPECT_NE(out.find("- PLSIPC -"), std::string::npos);

  PIINPL(1, kMsg, ierr);
  PISIPC(129, 1, kMsg, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_FALSE(plot_state().plot_open);
  EXPECT_NE(take_output().find("\n\n\n       Plot control data (IPCOM) has dimension 128\n"
                               "       Attempt to change IPCOM(  129)\n"),
            std::string::npos);
  PIINPL(1, kMsg, ierr);
  PISIPC(1, 2, kMsg, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_NE(take_output().find("       IPCOM(1) (plot type) can only be set by routine PIINPL\n"),
            std::string::npos);
  EXPECT_EQ(plot_state().ipcom_word(1), 1);

  // Reading needs a ready file and, for the data, the plot read by PIRIPC.
  std::array<std::int32_t, 128> ipcom{};
  PIRIPC(1, ipcom, kMsg, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find(
                "       Key arrays not read for file IFNPLO(at least not by routine PIINPF)\n"),
            std::string::npos);

  new_file();
  store_line_plot(3, "A", ierr);
  store_line_plot(3, "B", ierr);
  clear_output();
  for (std::int32_t bad : {0, 3}) {
    PIRIPC(bad, ipcom, kMsg, ierr);
    EXPECT_EQ(ierr, 2);
    EXPECT_EQ(plot_state().current_plot, 2);
  }
  EXPECT_NE(take_output().find("       No of plots stored in plot file is    2\n"),
            std::string::npos);

  std::int32_t ipx, ipy, ipz, ipnpt, ipset, ipmrk, ipnum, iphd;
  std::int32_t npos = 1;
  PISEPO(1, ipx, ipy, ipz, ipnpt, ipset, ipmrk, ipnum, iphd, npos, 1000, kMsg, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_NE(take_output().find("       ('Current' plot is plot no    2)\n"), std::string::npos);

  // A plot read back and stored again keeps the plots stored after it counted.
  PIRIPC(1, ipcom, kMsg, ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<float> v = {1, 2, 3};
  PISTPL(v, v, {}, {}, {}, {}, {}, kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(key(8), 2);
  EXPECT_EQ(plot_state().directory_word(1), 21);
}

TEST_F(PlotFileTest, AbandonedStoreLeavesNoEntriesBehind) {
  new_file();
  std::int32_t ierr = 1;
  const std::vector<float> v = {1, 2, 3};
  const std::vector<std::int32_t> marks = {1, 2, 3};
  PIINPL(1, kMsg, ierr);
  PISIPC(4, 3, kMsg, ierr);
  PISIPC(7, 3, kMsg, ierr);
  PISIPC(23, -1, kMsg, ierr);
  PISIPC(24, 2, kMsg, ierr);
  // The point numbers are missing: the store fails after the marks were written.
  PISTPL(v, v, {}, {}, {}, marks, {}, kMsg, ierr);
  EXPECT_EQ(ierr, -5);
  EXPECT_NE(take_output().find("AT OR NEAR LABEL -107"), std::string::npos);
  EXPECT_FALSE(plot_state().plot_open);

  store_line_plot(3, "CLEAN", ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(mfp_start(9), 0);  // the marks entry of plot 1
  std::array<std::int32_t, 128> ipcom{};
  PIRIPC(1, ipcom, kMsg, ierr);
  std::int32_t ipx, ipy, ipz, ipnpt, ipset, ipmrk, ipnum, iphd;
  std::int32_t npos = 1;
  PISEPO(1, ipx, ipy, ipz, ipnpt, ipset, ipmrk, ipnum, iphd, npos, 1000, kMsg, ierr);
  EXPECT_EQ(ipmrk, 0);
  EXPECT_EQ(iphd, 7);
}

TEST_F(PlotFileTest, ReadingIntoTooSmallArraysFails) {
  new_file();
  std::int32_t ierr = 1;
  store_line_plot(6, "SIX", ierr);
  std::array<std::int32_t, 128> ipcom{};
  PIRIPC(1, ipcom, kMsg, ierr);
  std::vector<float> x(6), y(5);
  std::array<std::int32_t, 384> ihpo{};
  PIREPL(1, x, y, {}, {}, {}, {}, {}, ihpo, kMsg, ierr);
  EXPECT_EQ(ierr, -5);
  EXPECT_NE(take_output().find("AT OR NEAR LABEL -102"), std::string::npos);
  EXPECT_FALSE(plot_state().plot_open);
}

}  // namespace
}  // namespace orva::plot_file_test
