// hulvet in batch on the dynamic run of the moored barge (examples/dynamic-run): baldix writes
// the initial-condition file, fentar the time-series file, and hulvet lists the stored series,
// prints the statistics of the heave and writes it to an m-file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dynamic_example_fixture.h"
#include "e2e_support.h"

namespace orva::hulvet_run_test {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;

using HulvetRunTest = e2e::DynamicExampleTest;

TEST_F(HulvetRunTest, TheHeaveIsListedSummarisedAndExportedInBatch) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();

  // Item 3 with the heave (body 1, type 29, channel 3); item 6 to "heave" with it; the end.
  ASSERT_EQ(run(ORVA_HULVET, dyn, "3\n1 29 3\n\n6\nheave\n1 29 3\n\n99\n"), 0)
      << screen_ << read_file(dyn / "prh-BARGE-CALM.lis");
  EXPECT_NE(screen_.find("HULVET reads time series from"), std::string::npos) << screen_;
  EXPECT_NE(screen_.find(" Iarr    Minimum    Maximum      Mean        Std.dev      Name"),
            std::string::npos)
      << screen_;
  EXPECT_NE(screen_.find("ZGtranslationTotalmo"), std::string::npos);
  EXPECT_NE(screen_.find("Info. about 1 series has been written to file:\n     heave.m"),
            std::string::npos);
  EXPECT_NE(screen_.find("Time series info has been written\n to file: prh-BARGE-CALM.lis"),
            std::string::npos);
  const std::string m = read_file(dyn / "heave.m");
  EXPECT_NE(m.find("\n B01r29c003 = [ ...\n"), std::string::npos) << m;
  EXPECT_NE(m.find("% Channel name          : ZGtranslationTotalmotion"), std::string::npos);
  const std::string print = read_file(dyn / "prh-BARGE-CALM.lis");
  EXPECT_NE(print.find("Iarr Ibody Iresp Ichan  Ident          Name"), std::string::npos);
  // The table gives each channel its unit in the system's units, as grimso does.
  const std::size_t heave = print.find("ZG translation");
  ASSERT_NE(heave, std::string::npos) << print;
  const std::string line = print.substr(heave, print.find('\n', heave) - heave);
  EXPECT_TRUE(line.ends_with(" (m)")) << line;
  EXPECT_EQ(print.find("*** ERROR"), std::string::npos) << print;
}

// The values of a file of one number a line.
std::vector<double> values_of(const std::string& text) {
  std::vector<double> v;
  std::istringstream in(text);
  for (double x; in >> x;) v.push_back(x);
  return v;
}

// The numbers of an m-file's array literal "<variable> = [ ... ];".
std::vector<double> inline_values(const std::string& m, const std::string& variable) {
  const std::size_t start = m.find(" " + variable + " = [ ...\n");
  const std::size_t end = m.find("];", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  std::string body = m.substr(m.find('\n', start), end - m.find('\n', start));
  for (std::size_t dots; (dots = body.find("...")) != std::string::npos;) body.replace(dots, 3, "");
  return values_of(body);
}

// Two item-7 exports of the heave in one folder, the second without its first 100 samples:
// each script loads files of its own, with the values and count its header gives; the first's
// are those of the inline export of the same series.
TEST_F(HulvetRunTest, TwoExportsOfOneChannelKeepTheirOwnFiles) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();
  ASSERT_EQ(run(ORVA_HULVET, dyn,
                "6\ninline\n1 29 3\n\n7\nfirst\n1 29 3\n\n2\n4\n100\n0\n0\n"
                "7\nsecond\n1 29 3\n\n99\n"),
            0)
      << screen_;
  const std::vector<double> all = inline_values(read_file(dyn / "inline.m"), "B01r29c003");
  ASSERT_EQ(all.size(), 8192u);  // the run's steps
  struct Export {
    std::string name;
    std::size_t skipped;
  };
  for (const Export& e : {Export{"first", 0}, Export{"second", 100}}) {
    SCOPED_TRACE(e.name);
    const std::string m = read_file(dyn / (e.name + ".m"));
    const std::string file = e.name + "_B01r29c003";
    EXPECT_NE(m.find("\n B01r29c003 = load('" + file + "');\n"), std::string::npos) << m;
    const std::size_t n = 8192 - e.skipped;
    EXPECT_NE(m.find("\nnsamp      = " + std::string(15 - std::to_string(n).size(), ' ') +
                     std::to_string(n) + " ;\n"),
              std::string::npos)
        << m;
    const std::vector<double> v = values_of(read_file(dyn / file));
    ASSERT_EQ(v.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_NEAR(v[i], all[i + e.skipped], 1e-7 * std::abs(all[i + e.skipped]) + 1e-12) << i;
    }
  }
  EXPECT_FALSE(fs::exists(dyn / "B01r29c003"));
}

}  // namespace
}  // namespace orva::hulvet_run_test
