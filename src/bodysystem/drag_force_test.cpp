/*
 * Exercises the drag model end to end: filling its coefficient table, looking coefficients up,
 * scaling them to a force, copying, destroying and printing. Several tests start from filled(),
 * whose table is linear along its four axes, so linear interpolation must return linear() itself
 * and expected values need no second look-up. coefficients() takes degrees and queries in radians,
 * which ties the look-up tests to the angle conversion done while filling. Error tests read both
 * the console output and the exception list.
 */
#include "bodysystem/drag_force.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/allocation_probe.h"
#include "base/test_support.h"
#include "base/units.h"
#include "geometry/exception_list.h"

namespace orva::drag_force_test {
namespace {

// Eleven decimals on purpose of comparison: FillingConvertsAnglesAndRenames compares converted
// angles exactly, and twice this value is its 6.28318530718. More digits here would break both
// equalities.
constexpr double kPi = 3.14159265359;

class DragForceTest : public test_support::FolderConsoleTest {
 protected:
  // Axes in degrees and a table linear in each of them: component c is
  // c (1 + 0.01 head + 0.1 z + 0.2 roll + 0.3 pitch), with the angles in degrees.
  const std::vector<double> head_{0, 90, 180, 270, 350};
  const std::vector<double> z_{-10, 0, 10};
  const std::vector<double> phi_{-5, 5};
  const std::vector<double> theta_{-2, 0, 2};

  static double linear(int c, double head, double z, double roll, double pitch) {
    return c * (1 + 0.01 * head + 0.1 * z + 0.2 * roll + 0.3 * pitch);
  }
  // Direction varies fastest, then z, roll and pitch, and the component slowest: 5 * 3 * 2 * 3 =
  // 90 values per component, 540 in total. Component 2 thus starts at data[90], with linear(2, 0,
  // -10, -5, -2) = 2 * (1 - 1 - 1 - 0.6) = -3.2. Swapping two loops would still give 540 values,
  // but in the wrong places.
  std::vector<double> block() const {
    std::vector<double> data;
    for (int c = 1; c <= 6; ++c) {
      for (const double l : theta_) {
        for (const double k : phi_) {
          for (const double j : z_) {
            for (const double i : head_) data.push_back(linear(c, i, j, k, l));
          }
        }
      }
    }
    return data;
  }
  KVORLIN_FORCEMODEL_DRAGFORCE filled() const {
    KVORLIN_FORCEMODEL_DRAGFORCE model;
    model.INITFROMDATA(head_, z_, phi_, theta_, block());
    return model;
  }
  // The large x, y and yaw (1e3, 2e3, 3e3) must not influence the result; only z, roll, pitch and
  // the separate direction argument select table values.
  static Force6 coefficients(const KVORLIN_FORCEMODEL_DRAGFORCE& model, double head, double z,
                             double roll, double pitch) {
    Force6 c;
    // Starting from -1 shows up a query that leaves its output alone where zeros are expected.
    c.fill(-1.0);
    model.GETCOEFFICIENTS({1e3, 2e3, z, roll * kPi / 180, pitch * kPi / 180, 3e3}, head * kPi / 180,
                          c);
    return c;
  }
};

TEST_F(DragForceTest, LookupReproducesALinearTable) {
  const KVORLIN_FORCEMODEL_DRAGFORCE model = filled();
  struct Query {
    double head, z, roll, pitch;
  };
  // The first query sits on the first table corner and the others inside cells, 300 degrees in the
  // wider interval from 270 to 350. For the second, component 1 is 1 + 0.45 + 0.25 + 0.2 - 0.15 =
  // 1.75.
  for (const Query& q : {Query{0, -10, -5, -2}, Query{45, 2.5, 1, -0.5}, Query{300, -7, 0, 1.5},
                         Query{123, 9, 4.9, 1.9}}) {
    const Force6 c = coefficients(model, q.head, q.z, q.roll, q.pitch);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_NEAR(c[k - 1], linear(k, q.head, q.z, q.roll, q.pitch), 1e-9)
          << q.head << " " << q.z << " " << q.roll << " " << q.pitch << " component " << k;
    }
  }
  // Zero roll between rows at -5 and +5 degrees: the mean of the two.
  const Force6 mean = coefficients(model, 90, 0, 0, 0);
  // The two rows give 0.9 and 2.9, so the mean is 1.9.
  EXPECT_NEAR(mean[0], (linear(1, 90, 0, -5, 0) + linear(1, 90, 0, 5, 0)) / 2, 1e-12);
  // Beyond the end of the direction axis the last row holds.
  const Force6 held = coefficients(model, 355, 0, 0, 0);
  // 3 * (1 + 3.5) = 13.5. The look-up does not close the circle by blending 350 degrees with the
  // row at 0.
  EXPECT_NEAR(held[2], linear(3, 350, 0, 0, 0), 1e-9);
}

TEST_F(DragForceTest, ForceIsCoefficientsTimesSpeedSquared) {
  const KVORLIN_FORCEMODEL_DRAGFORCE model = filled();
  const Pose at = {0, 0, 2, 0.01, 0.02, 0};
  Force6 c;
  Force6 plus;
  Force6 minus;
  model.GETCOEFFICIENTS(at, 1.0, c);
  model.GETSTATICFORCE(at, 1.0, 3.0, plus);
  model.GETSTATICFORCE(at, 1.0, -3.0, minus);
  EXPECT_EQ(plus, minus);
  // Exact equality relies on the speed being squared first: (c * 3) * 3 may round differently from
  // c * 9.
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(plus[k], c[k] * 9.0);
  // A query allocates nothing once the first has run.
  EXPECT_EQ(allocation_probe::count([&] { model.GETSTATICFORCE(at, 2.0, 3.0, plus); }), 0);
}

TEST_F(DragForceTest, FillingConvertsAnglesAndRenames) {
  KVORLIN_FORCEMODEL_DRAGFORCE model;
  model.DEFAULT_INITFROMSINGLEWINAME("windForceModel");
  model.SET_DESCRIPTIONFROMCHAR("wind");
  const std::vector<float> head{0, 90, 180, 270, 360};
  const std::vector<float> one{0};
  // 30 values are 5 directions * 1 * 1 * 1 * 6 components. 0.5 has an exact float form, so
  // widening to double keeps the comparison with 0.5 below exact.
  model.INITFROMREALDATA(head, one, one, one, std::vector<float>(30, 0.5f));
  EXPECT_EQ(model.name().TOCHARS(), "dragForce");
  EXPECT_TRUE(model.description().ISEMPTY());
  EXPECT_TRUE(model.initialized());
  // Indices start at 1, so element 2 is the 90 degree direction, now in radians.
  EXPECT_EQ(model.head()(2), 90.0 / 180.0 * kPi);
  EXPECT_EQ(model.head()(5), 6.28318530718);
  // An axis of one value is constant along it.
  const Force6 c = coefficients(model, 100, 7, 3, -1);
  EXPECT_EQ(c[5], 0.5);

  // The default initialisation renames only; allocating again changes nothing.
  model.DEFAULT_INITFROMSINGLEWINAME("windForceModel");
  model.ALLOCATEKVORLIN_FORCEMODEL_DRAGFORCE(9, 9, 9, 9);
  EXPECT_EQ(model.head().count(), 5);
  EXPECT_EQ(model.coef()->extents(), (FArray<double, 5>::Extents{5, 1, 1, 1, 6}));
  EXPECT_EQ(coefficients(model, 100, 7, 3, -1), c);
  // DESTROY releases the arrays and keeps `initialized`; the model then answers zeros.
  model.DESTROY();
  EXPECT_FALSE(model.head().present());
  EXPECT_FALSE(model.coef().has_value());
  EXPECT_TRUE(model.initialized());
}

TEST_F(DragForceTest, UnfilledAndRefusedTablesGiveZeros) {
  // Later counts are taken relative to this one, so records left by earlier tests do not matter.
  const std::int32_t records = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
  KVORLIN_FORCEMODEL_DRAGFORCE model;
  // An unfilled model overwrites the -1 values with zeros, without output and without a record.
  EXPECT_EQ(coefficients(model, 10, 0, 0, 0), Force6{});
  EXPECT_EQ(output(), "");
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), records);

  // An axis that no longer suits the table: the look-up's dimension error, once per query,
  // one record, and zeros, also after a query that had values.
  model = filled();
  EXPECT_NE(coefficients(model, 10, 0, 0, 0), Force6{});
  // The axis now has 3 directions while the table still has 5 along that dimension.
  model.RESIZE_HEAD(3);
  EXPECT_EQ(coefficients(model, 10, 0, 0, 0), Force6{});
  EXPECT_EQ(output(),
            " Error in interpolateF4VAtArray (interpolation_mod) : dimensions of coordinates are "
            "not consistent with the tabulated function\n");
  EXPECT_EQ(EXCEPTION_MOD::take_new_exceptions(records), 1);
}

TEST_F(DragForceTest, ShortBlockIsReportedAndCopiedAsFarAsItGoes) {
  KVORLIN_FORCEMODEL_DRAGFORCE model;
  const std::vector<double> one{0};
  // Four axes of one value make a table of 6, one per component, and only 3 values are supplied.
  model.INITFROMDATA(one, one, one, one, std::vector<double>{1, 2, 3});
  EXPECT_EQ(take_output(),
            " Error in initFromData (class_kvorlin_forceModel_dragForce) : the coefficient block "
            "holds           3 values, the table           6\n");
  // span() counts from 0: [2] is the last value supplied, [3] the first entry the block did not
  // reach.
  EXPECT_EQ(model.coef()->span()[2], 3.0);
  EXPECT_EQ(model.coef()->span()[3], 0.0);
}

TEST_F(DragForceTest, CopiesAreDeep) {
  KVORLIN_FORCEMODEL_DRAGFORCE source = filled();
  KVORLIN_FORCEMODEL_DRAGFORCE copy;
  copy.SETEQUALTO(source);
  // Destroying the source before the copy is queried would expose storage shared between the two.
  source.DESTROY();
  EXPECT_TRUE(copy.initialized());
  EXPECT_EQ(copy.name().TOCHARS(), "dragForce");
  EXPECT_NEAR(coefficients(copy, 45, 0, 0, 0)[0], linear(1, 45, 0, 0, 0), 1e-9);
  // Copying from a model without arrays removes the ones the target had, rather than keeping old
  // coefficients.
  copy.SETEQUALTO(KVORLIN_FORCEMODEL_DRAGFORCE());
  EXPECT_FALSE(copy.coef().has_value());
  EXPECT_FALSE(copy.head().present());
}

TEST_F(DragForceTest, PrintoutMatchesTheGoldenFile) {
  KVORLIN_FORCEMODEL_DRAGFORCE model;
  const std::vector<double> head{0, 90, 180, 270, 360};
  const std::vector<double> z{10};
  const std::vector<double> roll{-5, 5};
  const std::vector<double> pitch{0};
  std::vector<double> data;
  // 60 = 5 directions * 1 * 2 rolls * 1 * 6 components. Entry 7 breaks the regular steps with a
  // long negative number, to test the column width.
  for (int n = 0; n < 60; ++n) data.push_back(n == 7 ? -123456.789 : n * 1.25 - 30);
  data[11] = 2.5e8;  // too wide to stand beside its neighbour in fixed point
  model.INITFROMDATA(head, z, roll, pitch, data);
  OpenOptions options;
  options.status = FileStatus::New;
  ASSERT_EQ(units().open(31, "print.lis", options), 0);
  model.WRITEDATATOORVA(31);
  ASSERT_EQ(units().close(31), 0);
  const std::string printed = read_file("print.lis");
  EXPECT_EQ(printed, read_file(ORVA_TESTDATA_DIR "/drag_force_printout.lis"));
  for (const std::string& line : lines_of(printed)) {
    EXPECT_TRUE(line.size() == 161 || line.size() == 160) << line;
  }
  // Without directions: the six heading lines alone.
  model.RESIZE_HEAD(0);
  ASSERT_EQ(units().open(31, "empty.lis", options), 0);
  model.WRITEDATATOORVA(31);
  ASSERT_EQ(units().close(31), 0);
  EXPECT_EQ(lines_of(read_file("empty.lis")).size(), 6u);
}

}  // namespace
}  // namespace orva::drag_force_test
