#include "base/list_read.h"

#include <gtest/gtest.h>

#include <complex>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::list_read_test {
namespace {

class ListReadTest : public test_support::FolderConsoleTest {
 protected:
  void open(const std::string& text) {
    write_file("in.txt", text);
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    ASSERT_EQ(units().open(kUnit, "in.txt", options), 0);
  }
  static constexpr std::int32_t kUnit = 21;
};

TEST_F(ListReadTest, StatementsSpanAndSkipRecords) {
  open("title line, 1 2 3\n1.5\n\n  2.5, 3 4\n7 8 9 10\n11\n");
  // A statement without values skips one record.
  EXPECT_EQ(ListRead(kUnit).status(), 0);
  double a = 0;
  double b = 0;
  std::int32_t i = 0;
  // Values over three records (one of them empty); what is left of the last one is skipped.
  EXPECT_EQ(ListRead(kUnit)(a)(b)(i).status(), 0);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, 2.5);
  EXPECT_EQ(i, 3);
  std::int32_t j = 0;
  EXPECT_EQ(ListRead(kUnit)(j).status(), 0);
  EXPECT_EQ(j, 7);
  EXPECT_EQ(ListRead(kUnit)(j)(i).status(), kIoEnd);
  EXPECT_EQ(j, 11);
}

TEST_F(ListReadTest, AbsentValuesSlashesAndBadValues) {
  open("1,,3\n4 / 5\n6\n2.5\n3000000000\n");
  double a = -1;
  double b = -1;
  double c = -1;
  EXPECT_EQ(ListRead(kUnit)(a)(b)(c).status(), 0);
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(b, -1.0);
  EXPECT_EQ(c, 3.0);
  // The slash ends the statement: the rest keep their values and the next record is not read.
  EXPECT_EQ(ListRead(kUnit)(a)(b)(c).status(), 0);
  EXPECT_EQ(a, 4.0);
  EXPECT_EQ(b, -1.0);
  std::int32_t i = 0;
  EXPECT_EQ(ListRead(kUnit)(i).status(), 0);
  EXPECT_EQ(i, 6);
  EXPECT_EQ(ListRead(kUnit)(i).status(), kIoErrBadValue);
  EXPECT_EQ(ListRead(kUnit)(i).status(), kIoErrBadValue);
  EXPECT_EQ(i, 6);
}

TEST_F(ListReadTest, ComplexValuesOverRecords) {
  open("(3.0,4.0) (1,-2)\n(5,6) 9\n(7 8)\n");
  std::complex<double> a, b, c;
  EXPECT_EQ(ListRead(kUnit)(a)(b)(c).status(), 0);
  EXPECT_EQ(a, std::complex<double>(3.0, 4.0));
  EXPECT_EQ(b, std::complex<double>(1.0, -2.0));
  EXPECT_EQ(c, std::complex<double>(5.0, 6.0));
  EXPECT_EQ(ListRead(kUnit)(a).status(), kIoErrBadValue);  // no comma between the parts
  EXPECT_EQ(a, std::complex<double>(3.0, 4.0));
}

}  // namespace
}  // namespace orva::list_read_test
