// The generic external control without a virtual machine: signal specifications, the model's
// values, parameters, the control cycle's refusals and the bridges' state checks.
#include "extlink/gec_signals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "extlink/controller_bridges.h"
#include "extlink/gec_cycle.h"
#include "extlink/java_bridge.h"
#include "gec_test_model.h"

namespace orva::gec_signals_test {
namespace {

using test_support::GecTestModel;

// Gives each test a fresh model and an open print unit. A test adds its control system to the
// model, calls start(), runs the routines, and then compares ierr, the arrays and the printed
// lines.
class GecSignalsTest : public test_support::FolderConsoleTest {
 protected:
  static constexpr std::int32_t kPrintUnit = 10;

  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", OpenOptions{}), 0);
    model_ = std::make_unique<GecTestModel>();
  }

  // Called after the system has been added to the model. A failed ASSERT_EQ in here ends only this
  // helper, not the test that called it.
  void start() {
    // Starting from a value no call is expected to return shows that the 0 was really written. The
    // tests below that expect success do the same.
    std::int32_t ierr = 9;
    GEC_MOD::INIT_GEC_MODULES(model_->kgec(), model_->rgec(), kPrintUnit, ierr);
    ASSERT_EQ(ierr, 0);
  }

  // Flushes first so that lines still buffered are in the file when it is read. Closing and
  // reopening the unit lets the next call see only newer lines, which the tests that call this
  // several times depend on.
  std::vector<std::string> print_lines() {
    units().flush(kPrintUnit);
    std::vector<std::string> lines = lines_of(read_file("print.lis"));
    units().close(kPrintUnit, true);
    EXPECT_EQ(units().open(kPrintUnit, "print.lis", OpenOptions{}), 0);
    return lines;
  }

  // Item k (from 1) of a packed list, without trailing blanks.
  static std::string item(const std::vector<char>& list, std::size_t length, std::size_t k) {
    // Item k starts at (k - 1) * length: the third name of 256 characters begins at offset 512.
    return std::string(rtrim(std::string_view(list.data() + (k - 1) * length, length)));
  }

  std::unique_ptr<GecTestModel> model_;
};

TEST_F(GecSignalsTest, TwoBodiesAndACouplingGiveTenEntriesOfFiftyFourValues) {
  // Each pair is entity id and object: bodies 1 and 2, then coupling 1. That makes 4 + 4 + 2 = 10
  // entries and 24 + 24 + 6 = 54 values.
  model_->add({.measurements = {{1, 1}, {1, 2}, {2, 1}}});
  start();
  // The fill characters make visible how far the routine writes; blanks or zeros could be mistaken
  // for its own output.
  std::vector<char> ids(19200, '?'), names(19200, '?');
  std::vector<std::int32_t> counts(10, -7);
  std::int32_t ierr = 9;
  GEC_SIGNALS_MOD::GET_MEASUREMENTS_SPEC(model_->kgec(), model_->rgec(), ids, names, counts, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(GEC_SIGNALS_MOD::GET_NUM_MEASUREMENT_COMPONENTS(model_->kgec()), 10);
  EXPECT_EQ(GEC_DATA_MOD::GET_MEASUREMENTS_ARRAY_SIZE(model_->kgec()), 54);
  const std::vector<std::string> want_ids = {"HULL",  "HULL",  "HULL",  "HULL",  "BARGE",
                                             "BARGE", "BARGE", "BARGE", "WIRE1", "WIRE1"};
  const std::vector<std::string> want_names = {"position",  "velocity", "acceleration", "T",
                                               "position",  "velocity", "acceleration", "T",
                                               "end1force", "end2force"};
  for (std::size_t k = 1; k <= 10; ++k) {
    EXPECT_EQ(item(ids, 8, k), want_ids[k - 1]) << k;
    EXPECT_EQ(item(names, 256, k), want_names[k - 1]) << k;
  }
  EXPECT_EQ(counts, (std::vector<std::int32_t>{3, 6, 6, 9, 3, 6, 6, 9, 3, 3}));
  // Ten identifiers of 8 characters fill offsets 0 to 79, so offset 80 is the first one that must
  // be unchanged.
  EXPECT_EQ(ids[80], '?');  // the caller's after the last entry

  // The values, in the quantities' order, straight from the model arrays.
  std::vector<double> values(54, -1.0);
  GEC_SIGNALS_MOD::GET_MEASUREMENTS(model_->kgec(), model_->model(), values, 54, ierr);
  ASSERT_EQ(ierr, 0);
  std::vector<double> want;
  for (std::int32_t body = 1; body <= 2; ++body) {
    // Array, group size and number of values taken, written out here rather than read from the
    // tables under test. The first entry takes 3 of 12, so body 2 contributes values 13 to 15 of
    // that array.
    for (auto [array, group, n] : {std::tuple{684, 12, 3}, {715, 6, 6}, {718, 6, 6}, {714, 9, 9}}) {
      for (std::int32_t j = 1; j <= n; ++j)
        want.push_back(GecTestModel::value(array, (body - 1) * group + j));
    }
  }
  // The two end forces of coupling 1 lie side by side, 1 to 3 and 4 to 6, so one run over six
  // values covers both.
  for (std::int32_t j = 1; j <= 6; ++j) want.push_back(GecTestModel::value(172, j));
  EXPECT_EQ(values, want);
  EXPECT_TRUE(print_lines().empty());
}

TEST_F(GecSignalsTest, WinchFeedbacksReadAndDriveTheRunSpeeds) {
  // The winches are listed out of order on purpose of the comparison below: the values must follow
  // the signal list, not the winch numbers.
  model_->add({.feedbacks = {{1, 3}, {1, 1}, {1, 2}}});
  start();
  std::vector<char> ids(19200), names(19200);
  std::vector<std::int32_t> counts(3);
  std::int32_t ierr = 9;
  GEC_SIGNALS_MOD::GET_FEEDBACK_SPEC(model_->kgec(), model_->rgec(), ids, names, counts, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(GEC_SIGNALS_MOD::GET_NUM_FEEDBACK_COMPONENTS(model_->kgec()), 3);
  EXPECT_EQ(GEC_DATA_MOD::GET_FEEDBACK_ARRAY_SIZE(model_->kgec()), 3);
  EXPECT_EQ(item(ids, 8, 1), "WINCH3");
  EXPECT_EQ(item(names, 256, 3), "runSpeed");
  EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 1, 1}));

  std::vector<double> values(3);
  GEC_SIGNALS_MOD::GET_FEEDBACK(model_->kgec(), model_->model(), values, 3, ierr);
  ASSERT_EQ(ierr, 0);
  // Winches 3, 1 and 2 in signal order, each starting with half its number as run speed.
  EXPECT_EQ(values, (std::vector<double>{1.5, 0.5, 1.0}));

  // Written back in single precision.
  values = {0.1, 1.0 / 3.0, -2.75};
  GEC_SIGNALS_MOD::SET_FROM_FEEDBACK(model_->kgec(), model_->model(), values, 3, ierr);
  ASSERT_EQ(ierr, 0);
  // 0.1 and 1/3 have no exact binary form, so they show the rounding to float; -2.75 is exact in
  // both precisions and comes back unchanged.
  EXPECT_EQ(model_->run_speed(3), 0.1F);
  EXPECT_EQ(model_->run_speed(1), static_cast<float>(1.0 / 3.0));
  EXPECT_EQ(model_->run_speed(2), -2.75F);
  EXPECT_TRUE(print_lines().empty());
}

TEST_F(GecSignalsTest, BrokenSignalsAreRefusedWithTheirLines) {
  enum class Call { kSpec, kMeasurements, kFeedback };
  struct Case {
    GecTestModel::System system;
    Call call;
    std::vector<std::string> lines;
  };
  // The message lines are listed in printing order: the general line comes from where the failure
  // is noticed, the routine's line from the walk around it.
  const std::vector<Case> cases = {
      // An entity without table entry.
      {{.measurements = {{1, 1}, {3, 1}}},
       Call::kSpec,
       {" ** Possible programming error. Please report **",
        " ** ERROR in get_measurements_spec **"}},
      // A body outside the model arrays.
      {{.measurements = {{1, 3}}},
       Call::kMeasurements,
       {" ** Possible programming error. Please report **", " ** ERROR in get_measurements **"}},
      // A winch without a coupling-point record (the model below).
      {{.feedbacks = {{1, 9}}},
       Call::kFeedback,
       {" ** Possible programming error. Please report **", " ** ERROR in get_feedback **"}},
  };
  for (const Case& c : cases) {
    // A new model for each case keeps the systems of earlier cases out of the record.
    model_ = std::make_unique<GecTestModel>();
    model_->add(c.system);
    start();
    std::vector<char> ids(19200), names(19200);
    std::vector<std::int32_t> counts(24);
    std::vector<double> values(24);
    // Starts at 0 here because a failure is expected: the -1 must come from the call itself.
    std::int32_t ierr = 0;
    if (c.call == Call::kFeedback) {
      GEC_SIGNALS_MOD::GET_FEEDBACK(model_->kgec(), model_->model(), values, 1, ierr);
    } else if (c.call == Call::kMeasurements) {
      GEC_SIGNALS_MOD::GET_MEASUREMENTS(model_->kgec(), model_->model(), values, 24, ierr);
    } else {
      GEC_SIGNALS_MOD::GET_MEASUREMENTS_SPEC(model_->kgec(), model_->rgec(), ids, names, counts,
                                             ierr);
    }
    EXPECT_EQ(ierr, -1) << c.lines.back();
    EXPECT_EQ(print_lines(), c.lines);
  }
  // Runs on the model left by the last case, whose feedback names winch 9. Writing must fail as
  // reading did, with the same general line but the other routine's name.
  std::vector<double> values = {7.0};
  std::int32_t ierr = 0;
  GEC_SIGNALS_MOD::SET_FROM_FEEDBACK(model_->kgec(), model_->model(), values, 1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(print_lines(),
            (std::vector<std::string>{" ** Possible programming error. Please report **",
                                      " ** ERROR in set_from_feedback **"}));
}

TEST_F(GecSignalsTest, ParametersAsListsAndValues) {
  model_->add({.ints = {{"steps", 4}, {"mode", -2}}, .reals = {{"gain", 0.1F}}});
  start();
  std::vector<char> int_names(19200, '?'), real_names(19200, '?');
  std::vector<char> str_names(19200, '?'), str_values(19200, '?');
  std::vector<std::int32_t> ints(2);
  std::vector<double> reals(1);
  std::int32_t ierr = 9;
  GEC_PARAMETERS_MOD::GET_PARAMETERS(model_->kgec(), model_->rgec(), int_names, ints, 2, real_names,
                                     reals, 1, str_names, str_values, 0, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(item(int_names, 256, 1), "steps");
  EXPECT_EQ(item(int_names, 256, 2), "mode");
  // Two names of 256 characters end at offset 511; clearing and filling must both stop there.
  EXPECT_EQ(int_names[512], '?');
  EXPECT_EQ(ints, (std::vector<std::int32_t>{4, -2}));
  EXPECT_EQ(item(real_names, 256, 1), "gain");
  // Compared with the widened float, since 0.1 as a double is a different number.
  EXPECT_EQ(reals[0], static_cast<double>(0.1F));
  // No string parameters: the caller's lists stay as they were.
  EXPECT_EQ(str_names, std::vector<char>(19200, '?'));
  EXPECT_EQ(str_values, std::vector<char>(19200, '?'));

  // A real parameter whose name is missing from the map: the loop of label 200.
  model_ = std::make_unique<GecTestModel>();
  GecTestModel::System s{.reals = {{"gain", 1.0F}}};
  model_->add(s);
  start();
  // Changed only after start(), so the modules initialise on an intact record and the failure
  // arises inside GET_PARAMETERS().
  model_->kgec()(5 + 10) = 999;
  // With 0 integers asked for, the first loop does nothing and the label moves on to 200 before
  // the reals are tried.
  GEC_PARAMETERS_MOD::GET_PARAMETERS(model_->kgec(), model_->rgec(), int_names, ints, 0, real_names,
                                     reals, 1, str_names, str_values, 0, ierr);
  // The status of the failing lookup reaches the caller unchanged, although the messages look up
  // the system's name in between.
  EXPECT_EQ(ierr, -20);
  EXPECT_EQ(print_lines(),
            (std::vector<std::string>{" ** Possible programming error. Please report **",
                                      " ** ERROR in get_parameters() for control system 'GEC1' **",
                                      " ** Error at or near label 200 **"}));
}

TEST_F(GecSignalsTest, CycleRefusesTooManyItemsAndMakesNoCallWithoutSystems) {
  // No systems: no bridge call (one would report a missing init).
  start();
  std::int32_t ierr = 9;
  GEC_HLA_WRAPPER::GEC_INIT(0.1, model_->kgec(), model_->rgec(), kPrintUnit, ierr);
  EXPECT_EQ(ierr, 0);
  GEC_HLA_WRAPPER::GEC_STEP(model_->kgec(), model_->rgec(), 0.0, model_->iwa(), {}, {}, {}, ierr);
  EXPECT_EQ(ierr, 0);
  GEC_HLA_WRAPPER::GEC_FINISH(model_->kgec(), ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(output().empty());
  EXPECT_TRUE(print_lines().empty());

  // 75 string parameters pass the limits and reach the bridge (which has no machine here).
  for (std::int32_t n : {75, 76}) {
    model_ = std::make_unique<GecTestModel>();
    GecTestModel::System s;
    for (std::int32_t k = 1; k <= n; ++k) s.strings.push_back({"p" + std::to_string(k), "v"});
    model_->add(s);
    start();
    // Drops console text from the setup, so the comparison below covers GEC_INIT() alone.
    clear_output();
    GEC_HLA_WRAPPER::GEC_INIT(0.1, model_->kgec(), model_->rgec(), kPrintUnit, ierr);
    if (n == 75) {
      // The two statuses tell the cases apart: -2 comes back from the bridge, -1 from the limit
      // check ahead of it.
      EXPECT_EQ(ierr, -2);
      EXPECT_EQ(output_lines(), (std::vector<std::string>{
                                    "ERROR: gecInitializeJavaObjects - FindClass ControlHelper",
                                    " ** ERROR in external control system **"}));
      EXPECT_EQ(print_lines(),
                (std::vector<std::string>{" ** ERROR in external control system **",
                                          " ** ERROR in gec_init() for control system 'GEC1' **"}));
    } else {
      EXPECT_EQ(ierr, -1);
      // An empty console shows that 76 parameters are refused before the bridge is called, as the
      // call with 75 does leave a line there.
      EXPECT_TRUE(output().empty());
      EXPECT_EQ(print_lines(),
                (std::vector<std::string>{
                    " ** ERROR: Too many string parameters. **",
                    " ** Number of string parameters unsupported in this ORVA build **",
                    " ** ERROR in gec_init() for control system 'GEC1' **"}));
    }
  }
}

TEST_F(GecSignalsTest, ModulesRefuseARecordWithoutHeader) {
  // Two zero words stand in for a record, and the real record is empty. The refusal must come as
  // status -1 and two printed lines.
  std::vector<std::int32_t> kgec = {0, 0};
  std::int32_t ierr = 0;
  GEC_MOD::INIT_GEC_MODULES(GEC_DATA_MOD::Record(kgec), {}, kPrintUnit, ierr);
  EXPECT_EQ(ierr, -1);
  const std::vector<std::string> lines = print_lines();
  EXPECT_EQ(lines, (std::vector<std::string>{" ** ERROR while initializing Generic **",
                                             " ** External Control.                **"}));
}

TEST_F(GecSignalsTest, BridgesRefuseStepsAndFinishesBeforeInit) {
  // One vector serves as input and output of the step calls, so a single comparison at the end
  // shows whether either wrote to it.
  std::vector<double> values(3, 1.0);
  std::int32_t ierr = 0;
  GECF_STEP(1, 0.0, values, 1, values, 1, ierr);
  EXPECT_EQ(ierr, -2);
  GECF_FINISH(1, ierr);
  EXPECT_EQ(ierr, -2);
  WINDF_STEP(0.0, values, values, ierr);
  EXPECT_EQ(ierr, -2);
  WINDF_FINISH(ierr);
  EXPECT_EQ(ierr, -2);
  // Holds the text of the latest refusal, here from the last finish call, while the console keeps
  // all four lines in call order.
  EXPECT_EQ(bridge_error().text, "ERROR: You must call init before finish");
  EXPECT_EQ(output_lines(), (std::vector<std::string>{"ERROR: You must call init before step",
                                                      "ERROR: You must call init before finish",
                                                      "ERROR: You must call init before step",
                                                      "ERROR: You must call init before finish"}));
  EXPECT_EQ(values, std::vector<double>(3, 1.0));
}

}  // namespace
}  // namespace orva::gec_signals_test
