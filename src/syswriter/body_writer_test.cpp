/*
 * These tests feed typed answers to WRIBDY and compare what it prints and what it leaves in
 * sys.dat with expected text. Each test fills the body storage or puts down a starting file, then
 * calls run, which queues the answers and makes the one call under test. The answers are
 * positional: one reply too few or too many shifts the later ones to the wrong question, and the
 * last 0 leaves the menu. Printed text accumulates until it is cleared, so a test that runs more
 * than once clears or restarts in between where an old message could satisfy a check.
 */
#include "syswriter/body_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/units.h"
#include "dialogue/switch_table.h"
#include "runadmin/unit_texts.h"
#include "sysdesc/body_groups_test_fixture.h"
#include "sysdesc/body_reader.h"
#include "sysdesc/system_reader.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::body_writer_test {
namespace {

using body_store_test::BodyStorage;
using body_store_test::trimmed;
namespace ip = sysdb::ipdms;

const std::string kStars = "'" + std::string(60, '*');
const std::string kBox = "     +" + std::string(71, '-') + "+";
const std::string kClosed =
    "     !   SYSTEM DESCRIPTION FILE IS CLOSED                                   !";
// The menu, the file's name, then the rest of the dialogue.
const std::string kOpen = "1\ny\nsys.dat\n";

class BodyWriter : public body_groups_test::BodyGroupsTest {
 protected:
  // The base set-up comes first, then the least a new file needs: unit names, a body type (printed
  // as " 1" under 'IBDTYP) and a positive water depth, without which no head can be written.
  void SetUp() override {
    BodyGroupsTest::SetUp();
    set_unit_names("m", "s", "Mg");
    store.kbdy()(body_store::BodyIdx::IBDTYP) = 1;
    store.environment_rec()(body_store::environment::kWaterDepth) = 100.0f;
  }
  // Closes the unit before the base fixture tears down, so that a case which stopped partway does
  // not keep sys.dat connected.
  void TearDown() override {
    units().close(ISETMC(mc::kSystemDescriptionUnit));
    BodyGroupsTest::TearDown();
  }
  // Runs one whole dialogue and returns ierr, 0 or -1. Terminal and print unit are both 6, so
  // messages to either land in the same output. The member bodyid is passed by reference and keeps
  // its new value for a later run in the same test.
  std::int32_t run(const std::string& answers) {
    type(answers);
    std::int32_t ifile = 0, iresu = 0, ierr = 0;
    WRIBDY(store.iwa(), bodyid, 1, "SYS", "INI", ifile, iresu, 0, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }
  std::vector<std::string> file() { return trimmed(lines_of(read_file("sys.dat"))); }
  std::string testdata(const std::string& name) {
    return read_file(std::string(ORVA_SYSWRITER_TESTDATA_DIR) + "/" + name);
  }
  // Puts a body with three groups in memory: location, mass and stiffness. Values are chosen with
  // more than four significant digits where the reading test is to show the rounding of the
  // written fields.
  void barge() {
    View1<float> loc = store.define<float>(body_store::array::kLocation, 6);
    loc(1) = 10.0f;
    loc(6) = 45.0f;
    const float cog[] = {1.5f, -0.25f, 2.0f};
    const float rmass[] = {15375.0f, 1.6951E6f, 0, 9.6094E6f, 0, 0, 1.0393E7f};
    View1<float> c = store.define<float>(body_store::array::kCog, 3);
    // View1 counts from 1, so the plain arrays are wrapped in a view to share the index k with the
    // storage.
    for (std::int32_t k = 1; k <= 3; ++k) c(k) = View1<const float>(std::span<const float>(cog))(k);
    View1<float> m = store.define<float>(body_store::array::kMassCoefficients, 7);
    for (std::int32_t k = 1; k <= 7; ++k) {
      m(k) = View1<const float>(std::span<const float>(rmass))(k);
    }
    // The 42 words are six leading ones followed by a 6 by 6 matrix stored by columns, so element
    // (i, i) is at 6 + i + 6(i - 1): (3,3) at 6 + 3 + 12 = 21, (4,4) at 28 and (5,5) at 35.
    View1<float> s = store.define<float>(body_store::array::kStiffness, 42);
    s(3) = 5.0f;
    s(6 + 3 + 12) = 30165.75f;
    s(6 + 4 + 18) = 1.88536E6f;
    s(6 + 5 + 24) = 2.47611E7f;
    store.kbdy()(body_store::BodyIdx::ISTMOD) = 1;
    store.kbdy()(body_store::BodyIdx::kGravity) = 1;
    store.describe(body_store::slot::kMassText, "barge mass", "second line");
    store.describe(body_store::slot::kStiffnessText, "barge stiffness", "second line");
    // The status words mark which groups are in memory. Data defined without its mark would not be
    // enough for the group to count as present.
    store.stat()(1) = 1;
    store.stat()(3) = 1;
    store.stat()(6) = 1;
  }
  // REASYS over the written file.
  std::int32_t read_written() {
    // The reader gets a new work array, so what it finds comes from the file and not from the
    // storage the writer used. The member keeps the array alive while the test looks at the
    // records.
    wa_ = std::make_unique<WorkArray>(400000);
    return body_store_test::read_as_input_program(*wa_, ipdms_, 2, {2026, 12, 18, 6, 0, 0});
  }
  // Index from 0 of the first line equal to the whole text, or -1. A text that is only part of a
  // line is not found.
  long line_of(const std::vector<std::string>& lines, const std::string& text) {
    const auto it = std::find(lines.begin(), lines.end(), text);
    return it == lines.end() ? -1 : static_cast<long>(it - lines.begin());
  }
  bool closed() { return shown(kBox + "\n" + kClosed + "\n" + kBox + "\n"); }

  BodyStorage store;
  std::string bodyid = "OLD";
};

TEST_F(BodyWriter, NewFileHead) {
  struct Case {
    const char* mass;
    const char* units_line;
  };
  const Case cases[] = {{"Mg", "m       s       Mg         9.81  1.025 0.00125"},
                        {"mg", "m       s       mg         9.81  1.025 0.00125"},
                        {"kg", "m       s       kg         9.81  1025.   1.25"}};
  for (const Case& c : cases) {
    // Without the removal the second case would meet the file of the first and enter the dialogue
    // for an existing file, where these answers do not fit.
    std::filesystem::remove("sys.dat");
    set_unit_names("m", "s", c.mass);
    clear_output();
    ASSERT_EQ(run(kOpen + "B1\n2\n0\n"), 0) << output();
    // No group is marked as in memory, so END follows the head directly and no body section is
    // written, although the new body is announced. The depth 100 fills its 9 columns as four
    // blanks and "100.0".
    const std::vector<std::string> head = {kStars,       "SYSTEM DESCRIPTION ORVA",
                                           kStars,       "'txsys, 3 lines",
                                           "",           "",
                                           "",           "'LENUNI TIMUNI MASUNI GRAV  RHOW  RHOA",
                                           c.units_line, "'DEPTH  DIRSLO   SLOPE",
                                           "    100.0",  kStars,
                                           "END",        kStars};
    EXPECT_EQ(file(), head) << c.mass;
    EXPECT_TRUE(shown("     File heading has been written to sys.dat\n     " +
                      std::string(39, '-') + "\n"));
    EXPECT_TRUE(shown("New body, B1       has been defined on sys.dat"));
    EXPECT_TRUE(closed());
    // The identifier comes back filled with blanks to 8 characters.
    EXPECT_EQ(bodyid, "B1      ");
  }
}

TEST_F(BodyWriter, BargeWrittenAndReadBack) {
  barge();
  ASSERT_EQ(run(kOpen + "BARGE1\n2\n0\n"), 0) << output();
  const std::vector<std::string> lines = file();
  // Stops here on a short file, since the ranges below would otherwise run past the end of the
  // vector.
  ASSERT_GE(lines.size(), 30u);
  const std::vector<std::string> body_head = {kStars,   "BODY DATA SPECIFICATION",
                                              kStars,   "'CHBDY",
                                              "BARGE1", "'txbdy, 3 lines",
                                              "txbdy",  "txbdy",
                                              "txbdy",  "'IBDTYP",
                                              " 1"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 11, lines.begin() + 22), body_head);
  const long loc = line_of(lines, "BODY LOCATION DATA"), mass = line_of(lines, "BODY MASS DATA"),
             stif = line_of(lines, "HYDROSTATIC STIFFNESS DATA");
  EXPECT_EQ(loc, 23);
  EXPECT_GT(mass, loc);
  EXPECT_GT(stif, mass);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{kStars, "END", kStars}));
  EXPECT_TRUE(closed());

  ASSERT_EQ(read_written(), 0) << output();
  const auto counters = layout::record_view(sysdb::isys::kLayout, ints(ip::ISYS));
  EXPECT_EQ(counters(sysdb::isys::NBDY), 1);
  const View1<float> cog = sysdb::record(reals(ip::COG), 1, 3);
  EXPECT_EQ(cog(1), 1.5f);
  EXPECT_EQ(cog(2), -0.25f);
  EXPECT_EQ(cog(3), 2.0f);
  const View1<float> rmas = sysdb::record(reals(ip::RMAS), 1, 7);
  // Four significant digits survive the file, so 15375 comes back as 15380 and 1.6951E6 as
  // 1.695E6.
  EXPECT_FLOAT_EQ(rmas(1), 15380.0f);  // G10.4
  EXPECT_FLOAT_EQ(rmas(2), 1.695E6f);
  EXPECT_FLOAT_EQ(rmas(7), 1.039E7f);
  // Reads word w, counted from 1, of the first body's stiffness: the body record holds where its
  // block starts in STIF, and w = 1 is that start itself, hence the - 1.
  const auto stif_at = [&](std::int32_t w) {
    const auto body =
        sysdb::record(sysdb::kbdy::kLayout, ints(ip::KBDY), 1, counters(sysdb::isys::NIKBDY));
    return reals(ip::STIF)(body(sysdb::kbdy::kStifStart) + w - 1);
  };
  EXPECT_FLOAT_EQ(stif_at(6 + 3 + 12), 30170.0f);
  EXPECT_FLOAT_EQ(stif_at(6 + 4 + 18), 1.885E6f);
  EXPECT_FLOAT_EQ(stif_at(3), 5.0f);
}

TEST_F(BodyWriter, ExistingFileDialogue) {
  const std::string original = testdata("two_bodies.dat");
  write_file("sys.dat", original);
  // Body number 0: the file is closed as it was; text after END is not counted.
  ASSERT_EQ(run(kOpen + "0\n0\n"), 0) << output();
  EXPECT_EQ(read_file("sys.dat"), original);
  EXPECT_TRUE(
      shown("     The following bodies are defined on file\n     " + std::string(40, '-') + "\n"));
  EXPECT_TRUE(shown("     Body no.   1 identifier : A\n"));
  EXPECT_TRUE(shown("     Body no.   2 identifier : B\n"));
  EXPECT_FALSE(shown("Body no.   3")) << output();
  EXPECT_TRUE(closed());

  // Write all: location replaced, the specified forces in memory and on the file kept.
  clear_output();
  View1<float> loc = store.define<float>(body_store::array::kLocation, 6);
  loc(1) = 7.0f;
  store.stat()(1) = 1;
  store.stat()(40) = 1;
  // The answers after the opening are body 1, list it, do not delete it, write all groups, leave
  // the menu.
  ASSERT_EQ(run(kOpen + "1\ny\nn\n2\n0\n"), 0) << output();
  const std::vector<std::string> after = file();
  EXPECT_NE(line_of(after, "SPECIFIED FORCES"), -1);
  EXPECT_NE(line_of(after, "specified force of a"), -1);
  // The new location group takes as many lines as the one it replaces, so an equal count shows
  // that nothing was lost or doubled.
  EXPECT_EQ(after.size(), trimmed(lines_of(original)).size());
  EXPECT_TRUE(shown("     SPEC  FORC\n          specified force of a"));
  EXPECT_TRUE(shown("Sorry *****"));
  EXPECT_TRUE(shown("     BODY  LOCA  DATA\n     has been updated on sys.dat"));
  EXPECT_TRUE(closed());

  // Deleting body 2 returns without the box.
  clear_output();
  // The run before changed the file, so the original is put back before body 2 is chosen and its
  // deletion confirmed twice.
  write_file("sys.dat", original);
  ASSERT_EQ(run(kOpen + "2\nn\ny\ny\n0\n"), 0) << output();
  EXPECT_EQ(line_of(file(), "B"), -1);
  EXPECT_TRUE(shown("     Body no.   2 has been deleted from system description file\n     " +
                    std::string(58, '-') + "\n"));
  EXPECT_FALSE(closed());
}

TEST_F(BodyWriter, GroupWithoutTitleOnlyKeptOrDeleted) {
  const std::string text = testdata("two_bodies.dat");
  // Builds a file in which CURVE DATA stands in place of the first body's specified forces, with
  // no separator line of its own. Both searches must match the test data exactly, including the
  // blanks after SPECIFICATION: a failed second search makes substr throw.
  const std::string curve =
      text.substr(
          0,
          text.find("'============================================================\nSPECIFIED")) +
      "CURVE DATA\n1 2 3\n" +
      text.substr(text.find("'************************************************************\nBODY "
                            "DATA SPECIFICATION   "));
  write_file("sys.dat", curve);
  // Body 1, no listing, no deletion, each group asked: location (not in memory) kept; curve:
  // "not used" asks again, then kept.
  ASSERT_EQ(run(kOpen + "1\nn\nn\n1\n2\n1\n2\n0\n"), 0) << output();
  EXPECT_EQ(read_file("sys.dat"), curve);
  std::size_t count = 0;
  for (std::size_t at = output().find("-             not used"); at != std::string::npos;
       at = output().find("-             not used", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 3u);  // location once, curve twice
  EXPECT_TRUE(closed());
}

// Entry 2 shows the menu again; entry 3 writes the riser program's file (nothing to write
// here: no motion transfer functions).
TEST_F(BodyWriter, OtherTargets) {
  // Entry 2 returns to the menu, 3 answers n to its question and returns too, and 0 leaves, which
  // gives three menus in all.
  ASSERT_EQ(run("2\n3\nn\n0\n"), 0) << output();
  std::size_t menus = 0;
  for (std::size_t at = output().find("Write body data to:"); at != std::string::npos;
       at = output().find("Write body data to:", at + 1)) {
    ++menus;
  }
  EXPECT_EQ(menus, 3u);
  EXPECT_TRUE(shown("No RAOs of motions on selected body OLD"));
  EXPECT_FALSE(std::filesystem::exists("sys.dat"));
}

TEST_F(BodyWriter, InputEndingAtTheUpdatingMode) {
  const std::string original = testdata("two_bodies.dat");
  write_file("sys.dat", original);
  // The answers stop after the deletion question, so the read of the updating mode meets the end
  // of input. The failure is reported by WRSYST first and then by its caller WRIBDY.
  input_from_pipe();
  dialogue().sw(vsw::IBATCH) = 1;
  EXPECT_EQ(run(kOpen + "1\nn\nn\n"), -1);
  EXPECT_EQ(read_file("sys.dat"), original);
  EXPECT_TRUE(shown("ROUTINE - WRSYST\n *** AT OR NEAR LABEL 3000"));
  EXPECT_TRUE(shown("ROUTINE - WRIBDY\n *** AT OR NEAR LABEL  500"));
  // The refused write leaves the file closed.
  EXPECT_FALSE(units().connected(ISETMC(mc::kSystemDescriptionUnit)));
}

TEST_F(BodyWriter, ARefusedWriteLeavesTheFileClosedWhereverTheInputEnds) {
  const std::string original = testdata("two_bodies.dat");
  struct Case {
    std::string answers, label;
  };
  // At the body number, at the updating mode.
  for (const Case& c : {Case{kOpen, " 600"}, Case{kOpen + "1\nn\nn\n", "3000"}}) {
    SCOPED_TRACE(c.label);
    // Each case starts afresh, so the message and the unit state checked below belong to its own
    // run.
    restart();
    write_file("sys.dat", original);
    input_from_pipe();
    dialogue().sw(vsw::IBATCH) = 1;
    EXPECT_EQ(run(c.answers), -1);
    EXPECT_TRUE(shown("ROUTINE - WRSYST\n *** AT OR NEAR LABEL " + c.label)) << output();
    EXPECT_FALSE(units().connected(ISETMC(mc::kSystemDescriptionUnit)));
    EXPECT_EQ(read_file("sys.dat"), original);
  }
}

}  // namespace
}  // namespace orva::body_writer_test
