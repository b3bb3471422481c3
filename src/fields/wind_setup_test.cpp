/*
 * Runs INIWIND on the second of two condition records and checks what reaches the module copies,
 * the library state and the print file. The fixture registers three file names and fills the
 * records; each test then picks a model through call(). No wind files are created, so the tests
 * look at what was handed over and not at a finished field.
 */
#include "fields/wind_setup.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "fields/lutrava.h"
#include "runadmin/id_map.h"

namespace orva::wind_setup_test {
namespace {

using I32 = std::int32_t;
constexpr I32 kPrintUnit = 4;
constexpr I32 kRealWords = 26;  // 16 fixed words and two profile levels

class IniwindTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", {}), 0);
    I32 ierr = 0;
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kFileNames, 4, 64, 0, ierr);
    // The order matters: the record refers to these names by the numbers 1, 2 and 3.
    for (const char* f : {"u.bin", "v.bin", "w.bin"}) {
      I32 id = 0;
      ADD_ID(f, id, ORVA_NAMESPACE::kFileNames, ierr);
    }
    ASSERT_EQ(ierr, 0);
    // Condition 2 of two: files 1, 2, 3; 4 x 5 x 6 grid; two levels; reals numbered by word.
    View1<I32> k = View1<I32>{kwind_}.subview(17, 16);
    // Word 5, the model code, is left out because call() writes it for each test.
    k(1) = 1, k(2) = 2, k(3) = 3, k(6) = 2, k(7) = 4, k(8) = 5, k(9) = 6, k(10) = 12;
    View1<float> r = View1<float>{rwind_}.subview(kRealWords + 1, kRealWords);
    // With each real equal to its word number, an expected value shows which word it came from:
    // 8.0 must be word 8.
    for (I32 w = 1; w <= kRealWords; ++w) r(w) = static_cast<float>(w);
  }
  I32 call(I32 model) {
    I32 ierr = 0;
    // Record 2 starts after 16 words, so its word 5 is element 21.
    View1<I32>{kwind_}(16 + 5) = model;
    INIWIND(2, model, kwind_, kRealWords, rwind_, kPrintUnit, ierr);
    return ierr;
  }
  std::string print_file() {
    // Written lines may still be buffered, so they are flushed before the file is read back.
    units().flush(kPrintUnit);
    return read_file("print.lis");
  }
  std::vector<I32> kwind_ = std::vector<I32>(32, 0);
  std::vector<float> rwind_ = std::vector<float>(2 * kRealWords, 0.0f);
};

TEST_F(IniwindTest, ModelsWithoutAFieldAreLeftAlone) {
  // The codes just outside 10 to 13, and zero. LPU still at -1 shows that the library was never
  // given its units.
  for (const I32 model : {0, 9, 14}) {
    EXPECT_EQ(call(model), 0) << model;
    EXPECT_EQ(lutrava_state().LPU, -1) << model;
  }
  EXPECT_EQ(print_file(), "");
}

TEST_F(IniwindTest, TurbulenceBoxGetsItsFilesUnitsAndVectors) {
  // The component files do not exist: the initialiser fails after taking everything.
  EXPECT_EQ(call(12), -1);
  const WindSetupCopies& c = wind_setup_copies();
  EXPECT_EQ(c.first, (std::array<float, 3>{8.0f, -999.0f, -999.0f}));
  EXPECT_EQ(c.second, (std::array<float, 3>{11.0f, 12.0f, 13.0f}));
  EXPECT_EQ(c.third, (std::array<float, 3>{14.0f, 15.0f, 16.0f}));
  EXPECT_EQ(c.counts, (std::array<I32, 3>{4, 5, 6}));
  // 26 real words less the 16 fixed ones.
  EXPECT_EQ(c.profile.size(), 10u);
  EXPECT_EQ(c.profile.front(), 17.0f);
  // The names are held at a fixed length, so trailing blanks are trimmed before comparing.
  EXPECT_EQ(rtrim(c.files[0]), "u.bin");
  EXPECT_EQ(rtrim(c.files[2]), "w.bin");
  EXPECT_EQ(c.units, (std::array<I32, 3>{58, 59, 60}));
  EXPECT_EQ(lutrava_state().LFU3, 60);
  EXPECT_NE(print_file().find("INIWIN"), std::string::npos);
}

TEST_F(IniwindTest, ProfileFieldOpensNoFile) {
  // The returned status is not checked; the test concerns only the units and the first vector.
  call(10);
  EXPECT_EQ(wind_setup_copies().units, (std::array<I32, 3>{0, 0, 0}));
  EXPECT_EQ(lutrava_state().LFU1, 0);
  // Unlike the turbulence box, a profile keeps words 9 and 10 as its second and third speeds.
  EXPECT_EQ(wind_setup_copies().first, (std::array<float, 3>{8.0f, 9.0f, 10.0f}));
}

TEST_F(IniwindTest, AFileNameOutsideTheNamespaceFailsBeforeTheInitialiser) {
  // Element 18 is the second file number of record 2, which model 13 does look up because it reads
  // two files.
  View1<I32>{kwind_}(16 + 2) = 9;  // no ninth file name
  EXPECT_EQ(call(13), -1);
  EXPECT_EQ(lutrava_state().LFU2, 59);  // the units were still set
  EXPECT_NE(print_file().find("INIWIN"), std::string::npos);
}

}  // namespace
}  // namespace orva::wind_setup_test
