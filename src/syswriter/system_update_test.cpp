#include "syswriter/system_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "syswriter/body_group_writers.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::system_update_test {
namespace {

using body_store_test::BodyStorage;
using body_store_test::rtrimmed;
using body_store_test::trimmed;

const std::string kStars = "'" + std::string(60, '*');
const std::string kEquals = "'" + std::string(60, '=');

class SystemUpdate : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    original_ = read_file(std::string(ORVA_SYSWRITER_TESTDATA_DIR) + "/two_bodies.dat");
    use(original_);
    store.kbdy()(body_store::BodyIdx::IBDTYP) = 1;
    View1<float> loc = store.define<float>(body_store::array::kLocation, 6);
    for (std::int32_t k = 1; k <= 6; ++k) loc(k) = 2.5f * static_cast<float>(k);
    store.stat()(1) = 1;
    View1<float> dmp = store.define<float>(body_store::array::kLinearDamping, 36);
    for (std::int32_t k = 1; k <= 36; ++k) dmp(k) = static_cast<float>(k);
    store.describe(body_store::slot::kLinearDampingText, "damping of c", "line two");
    store.stat()(7) = 1;
  }
  void TearDown() override {
    units().close(lun);
    FolderConsoleTest::TearDown();
  }
  // The file on the system description unit, as the dialogue holds it.
  void use(const std::string& text) {
    units().close(lun);
    write_file("sys.dat", text);
    OpenOptions o;
    o.status = FileStatus::Old;
    ASSERT_EQ(units().open(lun, "sys.dat", o), 0);
  }
  std::int32_t update(std::int32_t group, std::int32_t mode, std::int32_t& ibody,
                      std::int32_t& nbody) {
    std::int32_t ierr = 0;
    SYSUPB(store.iwa(), lun, "sys.dat", "C", ibody, nbody, group, mode, 6, 1, 0, {}, {}, 6, ierr);
    return ierr;
  }
  std::vector<std::string> file() { return trimmed(lines_of(read_file("sys.dat"))); }
  std::vector<std::string> original() { return trimmed(lines_of(original_)); }
  // The group as written: its frame and the writer's lines.
  std::vector<std::string> location_group() {
    VectorSink s;
    int ierr = 0;
    WRLOCA(store.span<float>(body_store::array::kLocation), s, 6, ierr);
    std::vector<std::string> g = {kEquals, "BODY LOCATION DATA", kEquals};
    for (const std::string& l : trimmed(s.lines)) g.push_back(l);
    return g;
  }
  std::vector<std::string> damping_group() {
    VectorSink s;
    int ierr = 0;
    WRDMPL(store.slot(body_store::slot::kLinearDampingText),
           store.span<float>(body_store::array::kLinearDamping), 4, s, 6, ierr);
    std::vector<std::string> g = {kEquals, "LINEAR DAMPING", kEquals};
    for (const std::string& l : trimmed(s.lines)) g.push_back(l);
    return g;
  }
  // Lines first..last (1-based, inclusive) of v.
  static std::vector<std::string> part(const std::vector<std::string>& v, std::size_t first,
                                       std::size_t last) {
    return {v.begin() + static_cast<long>(first) - 1, v.begin() + static_cast<long>(last)};
  }
  static std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }

  const std::int32_t lun = ISETMC(mc::kSystemDescriptionUnit);
  BodyStorage store{200000, 220};
  std::string original_;
};

TEST(Keys, ThreeWordsOfFourCharacters) {
  struct Case {
    const char* line;
    std::int32_t top, body;
  };
  const Case cases[] = {
      {"BODY DATA SPECIFICATION", 2, 0},
      {"   LINEAR DAMPING", 0, 6},
      {"BODY,DATA,SPEC", 2, 0},
      {"BODY,,DATA", 0, 0},
      {"end", 0, 0},
      {"END", 6, 0},
      {"LOW FREQUENCY DAMPING", 0, 13},
      {"RETARDATION FUNCTION", 0, 4},
      {"BODY MASS DATA and further words", 0, 3},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    std::int32_t index = -5, ierr = 0;
    EXTRDG(c.line, sysfile::top_level_keys(), index, 6, 0, {}, {}, 6, ierr);
    EXPECT_EQ(index, c.top) << c.line;
    EXTRDG(c.line, sysfile::body_group_keys(), index, 24, 0, {}, {}, 6, ierr);
    EXPECT_EQ(index, c.body) << c.line;
    EXPECT_EQ(ierr, 0);
  }
  // Two commas give an empty second word.
  const std::vector<std::string> table = {"BODY    DATA"};
  std::int32_t index = 0, ierr = 0;
  EXTRDG("BODY,,DATA", table, index, 1, 0, {}, {}, 6, ierr);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(sysfile::body_group_keys()[12], "LOW FREQDAMP");
  EXPECT_EQ(sysfile::body_group_keys()[3], "RETAFUNC    ");
  EXPECT_EQ(sysfile::spaced_key(3), "BODY  MASS  DATA");
}

TEST_F(SystemUpdate, FindsGroupsOfOneBodyOnly) {
  struct Case {
    std::int32_t body, group, found;
    const char* txt1;
    const char* txt2;
  };
  // Comment lines between the key and the description lines are passed over.
  const Case cases[] = {{1, 17, 1, "specified force of a", "second line"},
                        {2, 17, 0, "", ""},
                        {2, 1, 1, "", ""},
                        {1, 6, 0, "", ""}};
  for (const Case& c : cases) {
    units().rewind(lun);
    std::int32_t found = -1, ierr = 0;
    std::string t1 = "x", t2 = "x";
    FINDFO(lun, c.body, sysfile::top_level_keys(), sysfile::body_group_keys(), 24, c.group, found,
           t1, t2, 0, {}, {}, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(found, c.found) << c.body << " " << c.group;
    if (found == 1) {
      EXPECT_EQ(t1, padded(c.txt1, 60));
      EXPECT_EQ(t2, padded(c.txt2, 60));
    }
  }
  // Body 3 of two.
  clear_output();
  units().rewind(lun);
  std::int32_t found = -1, ierr = 0;
  std::string t1, t2;
  FINDFO(lun, 3, sysfile::top_level_keys(), sysfile::body_group_keys(), 24, 1, found, t1, t2, 0, {},
         {}, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(found, 0);
  const std::vector<std::string> out = output_lines();
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[out.size() - 2], " ");
  EXPECT_EQ(out.back(), "     SPECIFIED BODY NOT FOUND ON SYSTEM DESCRIPTION FILE");
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - FINDFO"));
  EXPECT_TRUE(shown("LABEL  500"));

  // Without a capital END the search runs to the end of the file: not found, no message.
  use("SYSTEM DESCRIPTION ORVA\nBODY DATA SPECIFICATION\nA\nend\n");
  clear_output();
  ierr = 0;
  FINDFO(lun, 2, sysfile::top_level_keys(), sysfile::body_group_keys(), 24, 1, found, t1, t2, 0, {},
         {}, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(output(), "");
}

TEST_F(SystemUpdate, NewBodyGoesFirstAndKeepsItsGroups) {
  std::int32_t ibody = 3, nbody = 2;
  ASSERT_EQ(update(1, 1, ibody, nbody), 0) << output();
  EXPECT_EQ(ibody, 1);
  EXPECT_EQ(nbody, 3);
  const std::vector<std::string> head = {kStars,  "BODY DATA SPECIFICATION",
                                         kStars,  "'CHBDY",
                                         "C",     "'txbdy, 3 lines",
                                         "txbdy", "txbdy",
                                         "txbdy", "'IBDTYP",
                                         " 1"};
  const std::vector<std::string> o = original();
  EXPECT_EQ(file(), join({part(o, 1, 11), head, location_group(), part(o, 12, o.size())}));
  EXPECT_TRUE(shown("     BODY  LOCA  DATA\n     has been written to sys.dat\n"));
  // The unit is on the new file, after its end.
  std::string line;
  EXPECT_EQ(units().read_line(lun, line), kIoEnd);

  ASSERT_EQ(update(6, 1, ibody, nbody), 0) << output();
  EXPECT_EQ(ibody, 1);
  EXPECT_EQ(nbody, 3);
  EXPECT_EQ(file(),
            join({part(o, 1, 11), head, location_group(), damping_group(), part(o, 12, o.size())}));
  // Whole lines, not 80 columns: the 200-column card is as it was.
  EXPECT_EQ(lines_of(read_file("sys.dat"))
                .at(56 + 11 + location_group().size() + damping_group().size() - 1),
            o.at(55));
  EXPECT_EQ(o.at(55).size(), 200u);
}

// A new body's head keeps types 1-4 (4: motion given as input) and writes 1 for any other.
TEST_F(SystemUpdate, NewBodyTypeLine) {
  for (const auto& [type, line] :
       {std::pair{4, " 4"}, std::pair{3, " 3"}, std::pair{9, " 1"}, std::pair{0, " 1"}}) {
    use(original_);
    store.kbdy()(body_store::BodyIdx::IBDTYP) = type;
    std::int32_t ibody = 3, nbody = 2;
    ASSERT_EQ(update(1, 1, ibody, nbody), 0);
    EXPECT_EQ(file().at(21), line) << type;
  }
}

TEST_F(SystemUpdate, WritesReplacesAndDeletesInPlace) {
  const std::vector<std::string> o = original();
  std::vector<std::string> type_a = o;
  type_a.at(21) = " 1";  // line 22, body A's type 2, rewritten from memory
  const std::string changed = "     Body type on system description file is changed  from 2 to 1";
  struct Case {
    const char* what;
    std::int32_t body, group, mode;
    std::vector<std::string> expected;
    bool type_changed;
  };
  const Case cases[] = {
      // A group not on A: at the end of A, before B's ruler.
      {"append", 1, 6, 1, join({part(type_a, 1, 35), damping_group(), part(o, 36, o.size())}),
       true},
      {"replace", 1, 1, 3, join({part(type_a, 1, 22), location_group(), part(o, 28, o.size())}),
       true},
      {"replace in B", 2, 1, 3, join({part(o, 1, 47), location_group(), part(o, 52, o.size())}),
       false},
      // A's last group: A's head stays, and B's ruler.
      {"delete group", 1, 17, 2, join({part(type_a, 1, 27), part(o, 36, o.size())}), true},
      // B: its ruler, head and groups go; A and the coupling stay.
      {"delete body", 2, 1, 4, join({part(o, 1, 35), part(o, 52, o.size())}), false},
  };
  for (const Case& c : cases) {
    use(original_);
    clear_output();
    std::int32_t ibody = c.body, nbody = 2;
    ASSERT_EQ(update(c.group, c.mode, ibody, nbody), 0) << c.what << output();
    EXPECT_EQ(file(), c.expected) << c.what;
    EXPECT_EQ(shown("\n" + changed + "\n"), c.type_changed) << c.what << output();
    EXPECT_EQ(ibody, c.body);
    EXPECT_EQ(nbody, 2);
    // Whole lines: the 200-column card survives.
    const std::vector<std::string> raw = lines_of(read_file("sys.dat"));
    EXPECT_NE(std::find(raw.begin(), raw.end(), o.at(55)), raw.end()) << c.what;
    EXPECT_EQ(shown("has been"), c.mode != 4) << c.what;
  }
}

TEST_F(SystemUpdate, GroupsWithoutWriterStayOnTheFile) {
  struct Case {
    std::int32_t group, mode;
    const char* identifier;
  };
  const Case cases[] = {{17, 3, "SPECIFIED FORCES"},
                        {13, 1, "LOW FREQUENCY DAMPING"},
                        {24, 1, "FIRST ORDER DIFFRACTED TRANSFER FUNCTION"}};
  for (const Case& c : cases) {
    clear_output();
    std::int32_t ibody = 1, nbody = 2;
    ASSERT_EQ(update(c.group, c.mode, ibody, nbody), 0);
    EXPECT_EQ(read_file("sys.dat"), original_);
    const std::string sorry =
        " \n \n     ***************** Sorry *****************\n     Writing of\n     " +
        std::string(c.identifier) + "\n     to file not implemented\n";
    EXPECT_EQ(output(), sorry);
  }
  // Deleting one is carried out.
  std::int32_t ibody = 1, nbody = 2;
  ASSERT_EQ(update(17, 2, ibody, nbody), 0);
  EXPECT_EQ(file().size(), original().size() - 8);
}

// Positioning data the writer has no card layout for (a lifting surface): its warning, and the
// file as it was.
TEST_F(SystemUpdate, PositioningWithoutLayoutStays) {
  store.stat()(36) = 1;
  store.kbdy()(body_store::BodyIdx::kLiftSurfaceCount) = 1;
  clear_output();
  std::int32_t ibody = 1, nbody = 2;
  ASSERT_EQ(update(18, 1, ibody, nbody), 0) << output();
  EXPECT_EQ(read_file("sys.dat"), original_);
  EXPECT_TRUE(shown("LIFT AND DRAG")) << output();
  EXPECT_FALSE(shown("has been"));
  EXPECT_FALSE(shown("Sorry"));
}

TEST_F(SystemUpdate, FailuresLeaveTheFileAsItWas) {
  // The copy cannot be written: a folder stands where the temporary file would go.
  std::filesystem::create_directory("sys.dat.tmp");
  std::int32_t ibody = 1, nbody = 2;
  EXPECT_EQ(update(6, 1, ibody, nbody), -1);
  EXPECT_EQ(read_file("sys.dat"), original_);
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - SYSUPB\n *** AT OR NEAR LABEL  900"))
      << output();
  EXPECT_FALSE(shown("has been"));
  EXPECT_TRUE(units().connected(lun));
  // A new body keeps its numbers when it did not reach the file.
  ibody = 3;
  EXPECT_EQ(update(1, 1, ibody, nbody), -1);
  EXPECT_EQ(ibody, 3);
  EXPECT_EQ(nbody, 2);
  EXPECT_EQ(read_file("sys.dat"), original_);
  std::filesystem::remove("sys.dat.tmp");

  // No room in the store for the positioning writer's work arrays.
  {
    BodyStorage small;
    small.kbdy()(body_store::BodyIdx::IBDTYP) = 1;
    small.stat()(36) = 1;
    clear_output();
    ibody = 1;
    std::int32_t ierr = 0;
    SYSUPB(small.iwa(), lun, "sys.dat", "C", ibody, nbody, 18, 1, 6, 1, 0, {}, {}, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(read_file("sys.dat"), original_);
    EXPECT_TRUE(shown("SYSUPB\n *** AT OR NEAR LABEL  210")) << output();
  }

  // The last body has no END after it: no place for the group.
  const std::string cut = original_.substr(0, original_.find("'a card of 200"));
  const std::string text = cut.substr(0, cut.rfind("COUPLING DATA"));
  struct Case {
    std::int32_t body, group, mode, label;
    std::string file;
    std::int32_t nbody = 2;
  };
  const Case cases[] = {
      {2, 6, 1, 300, text},
      {2, 1, 3, 810, text},
      {1, 6, 2, 400, original_},     // a group the body does not hold
      {3, 1, 3, 200, original_, 3},  // no third body
      {3, 1, 3, 500, original_},     // a new body is only written to
      {1, 1, 3, 500, "SYSTEM DESCRIPTION ORVA\n\n"},
      // A head without units and depth, cut short by the environment: a new body would land
      // inside the environment part.
      {1, 1, 1, 500,
       "'*\n SYSTEM DESCRIPTION ORVA\n'*\n\n\n\n'*\n ENVIRONMENT DATA SPECIFICATION\n'*\n\n\n\n"
       "'=\n IRREGULAR WAVE SPECIFICATION\nSEA1\n'*\n END\n",
       0},
  };
  for (const Case& c : cases) {
    use(c.file);
    clear_output();
    ibody = c.body;
    nbody = c.nbody;
    EXPECT_EQ(update(c.group, c.mode, ibody, nbody), -1) << c.label;
    EXPECT_EQ(read_file("sys.dat"), c.file);
    EXPECT_TRUE(shown("SYSUPB\n *** AT OR NEAR LABEL  " + std::to_string(c.label))) << output();
    EXPECT_TRUE(units().connected(lun));
  }
}

}  // namespace
}  // namespace orva::system_update_test
