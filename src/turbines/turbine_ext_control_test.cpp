/*
 * Checks the external-controller routines without a real controller, by installing a fake link
 * that records what it is handed and answers with preset statuses. The fixture registers a
 * configuration file name, so that the start can look it up by identifier. One test follows a
 * start and a step through to the recorded arguments, the other a start that the link refuses.
 */
#include "turbines/turbine_ext_control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "runadmin/id_map.h"
#include "turbines/turbine_control.h"

namespace orva::turbine_ext_control_test {
namespace {

using I32 = std::int32_t;
constexpr I32 kPrint = 6;

// An in-process controller: copies what each call hands it, answers with fixed outputs.
class FakeLink final : public WindControllerLink {
 public:
  bool has_bridge = true;
  I32 init_status = 0, step_status = 0;
  int inits = 0;
  std::string class_name, file_name;
  I32 blades = 0;
  std::vector<double> inputs;
  std::size_t outputs = 0;

  bool enabled() override { return has_bridge; }
  void init(const char* c, I32 n, const char* f, I32& ierr) override {
    ++inits;
    class_name = c;
    file_name = f;
    blades = n;
    ierr = init_status;
  }
  void step(double, std::span<const double> in, std::span<double> out, I32& ierr) override {
    inputs.assign(in.begin(), in.end());
    outputs = out.size();
    // The distinct values 1, 2, 3 and so on would show up a swapped or missing output.
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = 1.0 + static_cast<double>(k);
    ierr = step_status;
  }
  void finish(I32& ierr) override { ierr = 0; }
  void error_message(std::span<char> text, I32&) override { put(text, "class not found"); }
  void detailed_error_message(std::span<char> text, I32&) override {
    put(text, "no class ctl/Missing on the path");
  }

 private:
  static void put(std::span<char> text, std::string_view s) {
    std::fill(text.begin(), text.end(), ' ');
    std::copy_n(s.begin(), std::min(s.size(), text.size()), text.begin());
  }
};

class ExternalController : public test_support::FolderConsoleTest {
 protected:
  void restart() override {
    FolderConsoleTest::restart();
    // Comes after the base restart, because a module reset puts the bridge back and would drop the
    // fake.
    install_wind_controller_link(&link_);
    I32 ierr = 0;
    INIT_MAP(32, ierr);
    INIT_NAMESPACE(27, 4, 64, 0, ierr);
    // Fills config_ with the identifier that the start turns back into this name; the namespace
    // must be the 27 it reads from.
    ADD_ID("controller.cfg", config_, 27, ierr);
    ASSERT_EQ(ierr, 0);
  }
  FakeLink link_;
  I32 config_ = 0;
};

TEST_F(ExternalController, StartsOnlyInTheDynamicProgramAndExchangesVectors) {
  I32 status = 0;
  // Run mode 1 creates the pitch arrays but must not call the link.
  INIT_ORVA2_SENKILEXTCNTRL(3, "  ctl/Wind   ", config_, 1, kPrint, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(link_.inits, 0);
  EXPECT_EQ(WINDTURBINE_CONTROL().PITCHNOW, std::vector<double>(3, 0.0));
  EXPECT_EQ(WINDTURBINE_CONTROL().PITCHNEW, std::vector<double>(3, 0.0));

  // Run mode 2 starts the controller, and the blanks around the class name must be gone when it
  // reaches the link.
  INIT_ORVA2_SENKILEXTCNTRL(3, "  ctl/Wind   ", config_, 2, kPrint, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(link_.inits, 1);
  EXPECT_EQ(link_.class_name, "ctl/Wind");
  EXPECT_EQ(link_.file_name, "controller.cfg");
  EXPECT_EQ(link_.blades, 3);
  EXPECT_EQ(WINDTURBINE_EXT_CONTROL().OUTPUT.size(), 15u);

  // Three blades make 3 + 22 = 25 inputs and 3 + 3 = 6 outputs.
  std::vector<double> in(25, 0.5), out(6, 0.0);
  WIND_STEP(1.0, in, out, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(link_.inputs.size(), 25u);
  EXPECT_EQ(link_.outputs, 6u);
  EXPECT_EQ(out, (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(output(), "");

  // The link's own -2 must arrive as -1; status is still 0 from the step before.
  link_.step_status = -2;
  WIND_STEP(1.1, in, out, status);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(shown(" *** ERROR IN WIND_STEP ***\n *** Error decription:class not found\n"));
}

TEST_F(ExternalController, FailingStartReportsTheLinkTexts) {
  link_.init_status = -4;
  I32 status = 0;
  INIT_ORVA2_SENKILEXTCNTRL(3, "ctl/Missing", config_, 2, kPrint, status);
  EXPECT_EQ(status, -1);
  // The link's texts come first, written by WIND_INIT, then the lines of the routine that called
  // it.
  EXPECT_EQ(output_lines(), (std::vector<std::string>{
                                " *** ERROR IN WIND_INIT ***",
                                " *** Error decription:class not found",
                                " *** Detailed error decription:no class ctl/Missing on the path",
                                "",
                                "     *** ERROR RETURN FROM ROUTINE: INIT_ORVA2_SENKILEXTCNTRL"}));
}

}  // namespace
}  // namespace orva::turbine_ext_control_test
