/*
 * Checks the text form of a wind force model: a block of labels, counts, degree values and
 * coefficient rows is written to a unit, loaded again and compared. Small models go through
 * write_block and loaded, so the written text and the values read back are both tested. Hand-made
 * blocks from labelled go through stop_message, which turns the stop of a faulty file into a
 * string that can be searched. The cases share one unit number and reuse file names, so each
 * opens, uses and closes the unit before the next step.
 */
#include "bodysystem/wind_coefficient_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/process.h"
#include "base/test_support.h"
#include "base/units.h"

namespace orva::wind_coefficient_file_test {
namespace {

// The angle checks compare doubles for exact equality, so this constant needs the same digits as
// the one the reader converts with; a longer pi would make them fail.
constexpr double kPi = 3.14159265359;
constexpr std::int32_t kUnit = 33;

class WindCoefficientFileTest : public test_support::FolderConsoleTest {
 protected:
  // A model of 2 directions (0, 45), 1 height (5), 1 roll (0), 2 pitches (-3, 3): 4 rows.
  static KVORLIN_FORCEMODEL_DRAGFORCE small_model() {
    // The table has 2 x 1 x 1 x 2 x 6 = 24 values, and multiples of 0.25 are exact in binary, so
    // they survive six decimals unchanged. Three values are replaced to force rounding
    // (0.0123456789), loss to zero (4e-7) and scientific notation (2.5e8).
    KVORLIN_FORCEMODEL_DRAGFORCE model;
    std::vector<double> data(24);
    for (std::size_t n = 0; n < data.size(); ++n) data[n] = 0.25 * static_cast<double>(n);
    data[0] = 0.0123456789;
    data[1] = 4e-7;
    data[4] = 2.5e8;
    model.INITFROMDATA(std::vector<double>{0, 45}, std::vector<double>{5}, std::vector<double>{0},
                       std::vector<double>{-3, 3}, data);
    return model;
  }
  static void write_block(const KVORLIN_FORCEMODEL_DRAGFORCE& model, const std::string& name) {
    // ASSERT_EQ needs a function returning void, which is why the model comes in as an argument. A
    // failed assertion leaves only this helper; the calling test goes on.
    OpenOptions options;
    options.status = FileStatus::Unknown;
    ASSERT_EQ(units().open(kUnit, name, options), 0);
    model.WRITETOASCIIFILE(kUnit);
    ASSERT_EQ(units().close(kUnit), 0);
  }
  // The block of `text` loaded into a model named "windForceModel".
  static KVORLIN_FORCEMODEL_DRAGFORCE loaded(const std::string& text) {
    // EXPECT_EQ is used because the function returns a value. The name is set before the load, so
    // that a test can check that loading a block leaves it alone.
    write_file("block.dat", text);
    KVORLIN_FORCEMODEL_DRAGFORCE model;
    model.DEFAULT_INITFROMSINGLEWINAME("windForceModel");
    OpenOptions options;
    options.status = FileStatus::Old;
    EXPECT_EQ(units().open(kUnit, "block.dat", options), 0);
    model.TEMPORARY_LOAD(kUnit);
    units().close(kUnit);
    return model;
  }
  // The message a faulty block stops the run with.
  static std::string stop_message(const std::string& text) {
    // Without a stop the result is "no stop", which holds none of the expected messages, so the
    // caller's search fails and prints it.
    write_file("bad.dat", text);
    KVORLIN_FORCEMODEL_DRAGFORCE model;
    try {
      model.INITFROMASCIIFILECHAR("bad.dat");
    } catch (const ProgramStop& stop) {
      EXPECT_NE(stop.code(), 0);
      return stop.what();
    }
    return "no stop";
  }
};

std::string labelled(const std::vector<std::string>& counts_and_values, const std::string& rows) {
  const char* labels[] = {"'Length of wind direction array",
                          "'Values of wind direction array",
                          "'Length of z array",
                          "'Values of z array",
                          "'Length of phi array",
                          "'Values of phi array",
                          "'Length of theta array",
                          "'Values of theta array"};
  std::string text;
  for (std::size_t a = 0; a < 4; ++a) {
    text += std::string(labels[2 * a]) + "\n" + counts_and_values[2 * a] + "\n" +
            labels[2 * a + 1] + "\n" + counts_and_values[2 * a + 1];
  }
  return text + "' values of wind coefficients\n" + rows;
}

TEST_F(WindCoefficientFileTest, WritesTheLayoutAndReadsItBack) {
  const KVORLIN_FORCEMODEL_DRAGFORCE model = small_model();
  write_block(model, "wind.dat");
  const std::vector<std::string> lines = lines_of(read_file("wind.dat"));
  // Nine labels, four counts, 2 + 1 + 1 + 2 = 6 axis values and four rows. The first row is thus
  // at index 8 + 4 + 6 + 1 = 19.
  ASSERT_EQ(lines.size(), 9u + 4u + 6u + 4u);
  EXPECT_EQ(lines[0], "'Length of wind direction array");
  EXPECT_EQ(lines[1], "           2");
  EXPECT_EQ(lines[4], "       45.000000");
  EXPECT_EQ(lines[18], "' values of wind coefficients");
  // Row (direction 0, pitch -3) holds components 1..6 at block positions 0, 4, 8, ...
  EXPECT_EQ(lines[19],
            "        0.012346  2.50000000E+08        2.000000        3.000000"
            "        4.000000        5.000000");

  const KVORLIN_FORCEMODEL_DRAGFORCE back = loaded(read_file("wind.dat"));
  EXPECT_EQ(back.name().TOCHARS(), "windForceModel");
  EXPECT_FALSE(back.initialized());
  EXPECT_EQ(back.coef()->extents(), model.coef()->extents());
  // The block holds angles in degrees while the loaded model holds radians; heights are not
  // converted.
  EXPECT_EQ(back.head()(2), 45 * kPi / 180);
  EXPECT_EQ(back.theta()(1), -3 * kPi / 180);
  const FArray<double, 5>& c = *back.coef();
  EXPECT_EQ(c(1, 1, 1, 1, 1), 0.012346);
  EXPECT_EQ(c(2, 1, 1, 1, 1), 0.0);  // 4e-7 is written as 0.000000
  EXPECT_EQ(c(1, 1, 1, 1, 2), 2.5e8);
  // Indices run direction, height, roll, pitch, component with the first one fastest: (2 - 1) + 2
  // x (2 - 1) + 4 x (6 - 1) = 23, the last value of the data.
  EXPECT_EQ(c(2, 1, 1, 2, 6), 0.25 * 23);
}

// A field is 16 characters wide with six decimals. An axis value may fill all 16, as
// 999999999.000000 does, but a value in a row must leave a leading blank, or it would run into its
// neighbour. So 1e8 stays fixed alone and turns scientific in a row, and -1e7 turns because its
// sign takes the last free place.
TEST_F(WindCoefficientFileTest, FieldsTooWideForFixedPointTurnScientific) {
  struct Case {
    double value;
    bool in_row;
    const char* field;
  };
  for (const Case& c :
       {Case{30, false, "       30.000000"}, Case{99999999.0, true, " 99999999.000000"},
        Case{999999999.0, false, "999999999.000000"}, Case{999999999.0, true, "  9.99999999E+08"},
        Case{1e8, false, "100000000.000000"}, Case{1e8, true, "  1.00000000E+08"},
        Case{-1e7, true, " -1.00000000E+07"}, Case{3e9, false, "  3.00000000E+09"},
        Case{-1e8, false, " -1.00000000E+08"}}) {
    EXPECT_EQ(wind_coefficient_field(c.value, c.in_row), std::string(c.field).substr(0, 16))
        << c.value;
  }
  // A block holding them reads back.
  KVORLIN_FORCEMODEL_DRAGFORCE model;
  // One row of six components, where neighbouring fields are all too wide for fixed point; reading
  // it back shows that they stay separated.
  std::vector<double> data(6, -1e7);
  data[2] = 2.5e8;
  model.INITFROMDATA(std::vector<double>{0}, std::vector<double>{3e9}, std::vector<double>{0},
                     std::vector<double>{0}, data);
  write_block(model, "wide.dat");
  const KVORLIN_FORCEMODEL_DRAGFORCE back = loaded(read_file("wide.dat"));
  EXPECT_EQ((*back.coef())(1, 1, 1, 1, 3), 2.5e8);
  EXPECT_EQ((*back.coef())(1, 1, 1, 1, 1), -1e7);
  EXPECT_EQ(back.z()(1), 3e9);
}

TEST_F(WindCoefficientFileTest, ReadsFreeFormat) {
  // A value line's second number is ignored, an empty line where a number is due is skipped,
  // an empty line where a label is due is that label, a row runs over two lines with commas.
  const std::string text =
      "'Length of wind direction array\n\n  1 , 7\n\n10.0 5.0\n"
      "'Length of z array\n1\n'Values of z array\n-2.5\n"
      "'Length of phi array\n1\n'Values of phi array\n0\n"
      "'Length of theta array\n1\n'Values of theta array\n0\n"
      "' values of wind coefficients\n1.5,2.5 3.5\n\n4.5, 5.5\n6.5 7.5 8.5\n";
  // Traced: the empty second line is skipped, "1 , 7" gives the count 1, the next empty line
  // stands for the label and "10.0 5.0" gives 10. The row collects 1.5 to 5.5 from two lines,
  // takes 6.5 as its sixth value and ignores 7.5 and 8.5.
  const KVORLIN_FORCEMODEL_DRAGFORCE model = loaded(text);
  EXPECT_EQ(model.head().count(), 1);
  EXPECT_EQ(model.head()(1), 10.0 * kPi / 180);
  EXPECT_EQ(model.z()(1), -2.5);
  const FArray<double, 5>& c = *model.coef();
  EXPECT_EQ(c(1, 1, 1, 1, 1), 1.5);
  EXPECT_EQ(c(1, 1, 1, 1, 6), 6.5);
}

TEST_F(WindCoefficientFileTest, ZeroRollCountWritesNoRows) {
  // A zero count makes the table 2 x 1 x 0 x 1 x 6 = 0 values. All the labels are still written,
  // and the array must come back as present with no elements, not as absent.
  KVORLIN_FORCEMODEL_DRAGFORCE model;
  model.INITFROMDATA(std::vector<double>{0, 90}, std::vector<double>{1}, {}, std::vector<double>{0},
                     {});
  write_block(model, "norows.dat");
  const std::string text = read_file("norows.dat");
  EXPECT_EQ(text,
            "'Length of wind direction array\n           2\n'Values of wind direction array\n"
            "        0.000000\n       90.000000\n'Length of z array\n           1\n"
            "'Values of z array\n        1.000000\n'Length of phi array\n           0\n"
            "'Values of phi array\n'Length of theta array\n           1\n"
            "'Values of theta array\n        0.000000\n' values of wind coefficients\n");
  const KVORLIN_FORCEMODEL_DRAGFORCE back = loaded(text);
  EXPECT_TRUE(back.phi().present());
  EXPECT_EQ(back.phi().count(), 0);
  EXPECT_TRUE(back.coef()->empty());
}

TEST_F(WindCoefficientFileTest, ReadByNameFillsTheModel) {
  write_block(small_model(), "wind.dat");
  KVORLIN_FORCEMODEL_DRAGFORCE model;
  model.DEFAULT_INITFROMSINGLEWINAME("windForceModel");
  std::string name = "wind.dat";
  // The file name arrives blank padded to 256 characters, so the padding must not count as part of
  // the name.
  name.resize(256, ' ');
  model.INITFROMASCIIFILECHAR(name);
  // Reading by name replaces the earlier model name and marks the model initialized, whereas the
  // plain load in the first test does neither.
  EXPECT_EQ(model.name().TOCHARS(), "dragForce");
  EXPECT_TRUE(model.initialized());
  EXPECT_EQ(model.coef()->extents(), small_model().coef()->extents());
  EXPECT_FALSE(units().connected(100));

  OwnedArray<double> head, z, phi, theta;
  CoefficientTable coef;
  // The same file read into bare arrays, without a model, must give an identical coefficient
  // table.
  READASCIIFILE(STRING::INIT("wind.dat"), head, z, phi, theta, coef);
  EXPECT_EQ(theta.count(), 2);
  EXPECT_EQ(*coef, *model.coef());
}

TEST_F(WindCoefficientFileTest, FaultyBlocksStopTheRunNamingFileAndLine) {
  const std::string rows = "1 2 3 4 5 6\n";
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {labelled({"1", "0\n", "1", "0\n", "1", "0\n", "1", "0\n"}, ""),
       "bad.dat, line 18: the block ends before its last row"},
      {labelled({"1", "0\n", "1", "zero\n", "1", "0\n", "1", "0\n"}, rows),
       "bad.dat, line 8: \"zero\" holds no number where one is due"},
      {labelled({"1", "0\n", "1", "0\n", "1", "0\n", "1.5", "0\n"}, rows),
       "bad.dat, line 14: \"1.5\" holds no number where one is due"},
      {labelled({"1", "0\n", "1", "0\n", "1", "0\n", "1", "0\n"}, "1 2 3\n4 x 6\n"),
       "bad.dat, line 19: \"4 x 6\" holds no number where one is due"},
      // A count the file does not back reads the next label as a value.
      {labelled({"0", "", "0", "", "2000000000", "", "1", "0\n"}, ""),
       "bad.dat, line 10: \"'Length of theta array\" holds no number where one is due"},
  };
  for (const Case& c : cases) {
    const std::string message = stop_message(c.text);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
  EXPECT_NE(stop_message("").find("Error reading the wind coefficient block of "),
            std::string::npos);
  // Counts whose table cannot be held.
  std::string values;
  for (int i = 0; i < 21000; ++i) values += "1\n";
  const std::string huge = "21000";
  const std::string message =
      stop_message(labelled({huge, values, huge, values, huge, values, huge, values}, rows));
  EXPECT_NE(message.find("line 84013: the counts 21000 x 21000 x 21000 x 21000 give a table that "
                         "cannot be allocated"),
            std::string::npos)
      << message;
  std::remove("bad.dat");
  KVORLIN_FORCEMODEL_DRAGFORCE model;
  EXPECT_THROW(model.INITFROMASCIIFILECHAR("missing.dat"), ProgramStop);
}

}  // namespace
}  // namespace orva::wind_coefficient_file_test
