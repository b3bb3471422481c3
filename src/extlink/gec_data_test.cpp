#include "extlink/gec_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "extlink/gec_buffers.h"
#include "runadmin/id_map.h"

namespace orva::gec_data_test {
namespace {

using namespace GEC_DATA_MOD;

constexpr std::int32_t kPrintUnit = 6;

// Records of control systems built the way the system description's reader fills them, with
// the names in the identifier map.
class GecDataTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    std::int32_t ierr = 0;
    INIT_MAP(32, ierr);
    for (std::int32_t ins : {ORVA_NAMESPACE::kExternalControls, ORVA_NAMESPACE::kFileNames,
                             ORVA_NAMESPACE::kExternalControlTexts}) {
      INIT_NAMESPACE(ins, 10, 64, 0, ierr);
      ASSERT_EQ(ierr, 0);
    }
  }

  std::int32_t id(std::string_view name, std::int32_t ins) {
    std::int32_t n = 0;
    std::int32_t ierr = 0;
    ADD_ID(name, n, ins, ierr);
    EXPECT_EQ(ierr, 0);
    return n;
  }

  // Appends one system: counts {nfeed, nmeas, nints, nreas, nstrs}; the jar id as given.
  void add_system(std::string_view name, std::int32_t jar_id, std::array<std::int32_t, 5> c) {
    const std::int32_t ksize = GET_KSIZE(c[0], c[1], c[2], c[3], c[4]);
    std::vector<std::int32_t> rec(static_cast<std::size_t>(ksize), 0);
    rec[0] = id(name, ORVA_NAMESPACE::kExternalControls);
    rec[1] = jar_id;
    rec[2] = id(std::string(name) + ".Controller", ORVA_NAMESPACE::kExternalControlTexts);
    rec[3] = c[0];
    rec[4] = c[1];
    rec[7] = c[2];
    rec[8] = c[3];
    rec[9] = c[4];
    kgec_.insert(kgec_.end(), rec.begin(), rec.end());
    kgec_[3] += 1;
    for (std::int32_t k = 0; k < c[3]; ++k) rgec_.push_back(10.0f * kgec_[3] + k);
  }

  std::int32_t jar(std::string_view name) { return id(name, ORVA_NAMESPACE::kFileNames); }

  Record record() { return Record(kgec_); }

  std::vector<std::int32_t> kgec_ = {0, 0, 0, 0};
  std::vector<float> rgec_;
};

TEST_F(GecDataTest, WalkAdvancesByTheRecordLengths) {
  add_system("GEC1", jar("a.jar"), {2, 3, 1, 2, 1});
  add_system("GEC2", jar("b.jar"), {0, 0, 0, 1, 0});
  std::int32_t ierr = -9;
  INIT_GEC_DATA(record(), rgec_, kPrintUnit, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(GET_IGEC(record()), 1);
  EXPECT_EQ(GET_INDK(record()), 5);
  EXPECT_EQ(GET_INDR(record()), 1);
  EXPECT_EQ(GET_KSIZE_KGEC(record()), 26);
  EXPECT_EQ(GET_RSIZE_KGEC(record()), 2);
  EXPECT_EQ(GET_RSIZE(2, 3, 1, 2, 1), 2);
  EXPECT_TRUE(HAS_NEXT(record()));
  NEXT(record());
  EXPECT_EQ(GET_IGEC(record()), 2);
  EXPECT_EQ(GET_INDK(record()), 5 + 26);
  EXPECT_EQ(GET_INDR(record()), 3);
  EXPECT_EQ(GET_NREAS(record()), 1);
  EXPECT_FALSE(HAS_NEXT(record()));
  float value = 0;
  GET_REAL_PARAMETER(record(), rgec_, 1, value, ierr);
  EXPECT_EQ(value, 20.0f);
}

TEST_F(GecDataTest, NoSystemsHasNoNext) {
  std::int32_t ierr = -9;
  INIT_GEC_DATA(record(), rgec_, kPrintUnit, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(HAS_NEXT(record()));
  FixedText text(255, "keep");
  GET_JARNAMES(record(), 0, ':', true, text, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text, "keep");
}

TEST_F(GecDataTest, ListsAreSetAndReadWithinTheirCounts) {
  add_system("GEC1", jar("a.jar"), {2, 3, 1, 2, 1});
  std::int32_t ierr = 0;
  INIT_GEC_DATA(record(), rgec_, kPrintUnit, ierr);
  SET_FEEDBACK_ENTITY_ID(record(), 2, 1, ierr);
  SET_FEEDBACK_ID(record(), 2, 7, ierr);
  SET_MEASUREMENT_ENTITY_ID(record(), 1, 2, ierr);
  SET_MEASUREMENT_ID(record(), 3, 9, ierr);
  EXPECT_EQ(ierr, 0);
  // Feedback 2 at words 13, 14; measurement 1 at 15; measurement 3's object at 20 (from INDK).
  EXPECT_EQ(kgec_[4 + 12], 1);
  EXPECT_EQ(kgec_[4 + 13], 7);
  EXPECT_EQ(kgec_[4 + 14], 2);
  EXPECT_EQ(kgec_[4 + 19], 9);
  std::int32_t value = 0;
  GET_MEASUREMENT_ID(record(), 3, value, ierr);
  EXPECT_EQ(value, 9);
  GET_FEEDBACK_ENTITY_ID(record(), 2, value, ierr);
  EXPECT_EQ(value, 1);

  // Integer parameter 1 at words 21, 22, real names at 23, 24, string 1 at 25, 26.
  kgec_[4 + 20] = id("gain", ORVA_NAMESPACE::kExternalControlTexts);
  kgec_[4 + 21] = 42;
  kgec_[4 + 23] = id("limit", ORVA_NAMESPACE::kExternalControlTexts);
  kgec_[4 + 24] = id("mode", ORVA_NAMESPACE::kExternalControlTexts);
  kgec_[4 + 25] = id("fast", ORVA_NAMESPACE::kExternalControlTexts);
  GET_INT_PARAMETER(record(), 1, value, ierr);
  EXPECT_EQ(value, 42);
  FixedText text(256);
  GET_INT_CHID(record(), 1, text, ierr);
  EXPECT_EQ(text, "gain");
  GET_REAL_CHID(record(), 2, text, ierr);
  EXPECT_EQ(text, "limit");
  GET_STR_CHID(record(), 1, text, ierr);
  EXPECT_EQ(text, "mode");
  GET_STR_PARAMETER(record(), 1, text, ierr);
  EXPECT_EQ(text, "fast");
  GET_GEC_CHID(record(), text, ierr);
  EXPECT_EQ(text, "GEC1");
  GET_CLASSNAME(record(), text, ierr);
  EXPECT_EQ(text, "GEC1.Controller");
  SET_FEEDBACK_ARRAY_SIZE(record(), 4);
  SET_MEASUREMENTS_ARRAY_SIZE(record(), 12);
  EXPECT_EQ(GET_FEEDBACK_ARRAY_SIZE(record()), 4);
  EXPECT_EQ(GET_MEASUREMENTS_ARRAY_SIZE(record()), 12);
  EXPECT_TRUE(output().empty());
}

TEST_F(GecDataTest, IndexOutsideTheCountIsRefusedWithNoChange) {
  add_system("GEC1", jar("a.jar"), {2, 3, 1, 2, 1});
  std::int32_t ierr = 0;
  INIT_GEC_DATA(record(), rgec_, kPrintUnit, ierr);
  const std::vector<std::int32_t> before = kgec_;
  std::int32_t value = -1;
  float real = -1;
  FixedText text(256, "unchanged");
  const auto refused = [&](auto&& call) {
    ierr = 0;
    call();
    return ierr == kGecIndexError;
  };
  EXPECT_TRUE(refused([&] { GET_INT_PARAMETER(record(), 2, value, ierr); }));  // NINTS + 1
  EXPECT_TRUE(refused([&] { GET_INT_PARAMETER(record(), 0, value, ierr); }));
  EXPECT_TRUE(refused([&] { SET_FEEDBACK_ID(record(), 3, 5, ierr); }));
  EXPECT_TRUE(refused([&] { SET_MEASUREMENT_ENTITY_ID(record(), 4, 5, ierr); }));
  EXPECT_TRUE(refused([&] { GET_REAL_PARAMETER(record(), rgec_, 3, real, ierr); }));
  EXPECT_TRUE(refused([&] { GET_STR_PARAMETER(record(), 2, text, ierr); }));
  EXPECT_TRUE(refused([&] { GET_REAL_CHID(record(), -1, text, ierr); }));
  EXPECT_EQ(kgec_, before);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(real, -1);
  EXPECT_EQ(text, "unchanged");
}

TEST_F(GecDataTest, JarnamesJoinTheJarsAfterThePrefix) {
  add_system("GEC1", jar("one.jar"), {0, 0, 0, 0, 0});
  add_system("GEC2", jar("two.jar"), {1, 0, 0, 1, 0});
  std::int32_t ierr = 0;
  INIT_GEC_DATA(record(), rgec_, kPrintUnit, ierr);
  FixedText text(255, "/opt/Traxom.jar");
  GET_JARNAMES(record(), 2, ':', true, text, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text, "/opt/Traxom.jar:one.jar:two.jar");
  EXPECT_EQ(GET_IGEC(record()), 1);
  FixedText plain(255, "dropped");
  GET_JARNAMES(record(), 2, ':', false, plain, ierr);
  EXPECT_EQ(plain, "one.jar:two.jar");
}

TEST_F(GecDataTest, JarnamesThatDoNotFitAreRefused) {
  add_system("GEC1", jar(std::string(250, 'a')), {0, 0, 0, 0, 0});
  add_system("GEC2", jar("b.jar"), {0, 0, 0, 0, 0});
  std::int32_t ierr = 0;
  INIT_GEC_DATA(record(), rgec_, kPrintUnit, ierr);
  FixedText text(255, "T");
  bool too_long = false;
  GET_JARNAMES(record(), 2, ':', true, text, too_long, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(too_long);
  // The text shows what it could hold.
  EXPECT_EQ(output_lines(),
            (std::vector<std::string>{" ** Error: Jarnames string possibly to long **",
                                      "    Jarnames = T:" + std::string(250, 'a') + ":b."}));
  EXPECT_EQ(GET_IGEC(record()), 2);  // left after the last system
}

TEST_F(GecDataTest, JarnamesFillingTheTextExactlyAreKept) {
  add_system("GEC1", jar(std::string(253, 'a')), {0, 0, 0, 0, 0});
  std::int32_t ierr = 0;
  INIT_GEC_DATA(record(), rgec_, kPrintUnit, ierr);
  FixedText text(255, "T");
  GET_JARNAMES(record(), 1, ':', true, text, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text.trimmed().size(), 255u);
}

TEST_F(GecDataTest, MissingJarNameGivesThreeLinesAndTheLookupStatus) {
  add_system("GEC1", jar("one.jar"), {0, 0, 0, 0, 0});
  add_system("GEC2", 5, {0, 0, 0, 0, 0});  // namespace 27 holds only one name
  std::int32_t ierr = 0;
  INIT_GEC_DATA(record(), rgec_, kPrintUnit, ierr);
  FixedText text(255, "T");
  GET_JARNAMES(record(), 2, ':', true, text, ierr);
  EXPECT_EQ(ierr, id_map_status::kIllegalIndex);
  EXPECT_EQ(output_lines(), (std::vector<std::string>{
                                " ** Could not find filename with the specified identifier **",
                                " ** ERROR in get_jarname **", " ** ERROR in get_jarnames **"}));
  EXPECT_EQ(GET_IGEC(record()), 1);
}

TEST_F(GecDataTest, NegativeStoredCountsCountAsNone) {
  add_system("GEC1", jar("a.jar"), {0, 0, 0, 0, 0});
  kgec_[4 + 3] = -100;  // a damaged feedback count
  std::int32_t ierr = 0;
  INIT_GEC_DATA(record(), rgec_, kPrintUnit, ierr);
  EXPECT_EQ(GET_KSIZE_KGEC(record()), 10);
  std::int32_t value = 0;
  GET_MEASUREMENT_ID(record(), 1, value, ierr);
  EXPECT_EQ(ierr, kGecIndexError);
}

}  // namespace
}  // namespace orva::gec_data_test
