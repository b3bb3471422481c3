/*
 * Starts, steps and stops a wind-turbine controller that runs behind the WindControllerLink
 * interface. INIT_ORVA2_SENKILEXTCNTRL creates the pitch arrays, looks up the configuration file
 * name and, in the dynamic program, calls WIND_INIT; WIND_STEP and WIND_FINISH then go through the
 * same link. The later calls report on the print unit that WIND_INIT stored in the module state,
 * so WIND_INIT must come first. These routines write ierr only on failure, so callers must pass it
 * in as zero.
 */
#include "turbines/turbine_ext_control.h"

#include <algorithm>
#include <new>
#include <string>

#include "base/fixed_text.h"
#include "base/module_state.h"
#include "base/units.h"
#include "extlink/bridge_text.h"
#include "extlink/controller_bridges.h"
#include "extlink/hla_federate.h"
#include "runadmin/id_map.h"
#include "turbines/turbine_control.h"

namespace orva {

namespace {

using I32 = std::int32_t;
constexpr I32 kFileNames = 27;
// Kept below kControllerTextLength, 256 against 260, so a full-length file name still leaves room
// for the NUL.
constexpr std::size_t kNameLength = 256;
constexpr I32 kDynamicRun = 2;

// The external-link layer.
class BridgeLink final : public WindControllerLink {
 public:
  bool enabled() override { return IS_HLA_ENABLED(); }
  void init(const char* class_name, I32 blades, const char* file_name, I32& ierr) override {
    WINDF_INIT(class_name, blades, file_name, ierr);
  }
  void step(double time, std::span<const double> inputs, std::span<double> outputs,
            I32& ierr) override {
    WINDF_STEP(time, inputs, outputs, ierr);
  }
  void finish(I32& ierr) override { WINDF_FINISH(ierr); }
  void error_message(std::span<char> text, I32& ierr) override { GET_ERROR_MESSAGE(text, ierr); }
  void detailed_error_message(std::span<char> text, I32& ierr) override {
    GET_DETAILED_ERROR_MESSAGE(text, ierr);
  }
};

void reset_ext_control();

// Left-adjusted and trimmed into the field, NUL after it.
void set_field(std::array<char, kControllerTextLength>& field, std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::string_view t = first == std::string_view::npos ? std::string_view{}
                                                               : rtrim(text.substr(first));
  field.fill(' ');
  std::copy_n(t.begin(), std::min(t.size(), field.size()), field.begin());
  HLA_UTILITIES::NULL_TERMINATE(field);
}

// The free-format report of a failed link call.
void report(std::string_view routine, I32 LPU) {
  WindControllerLink& link = wind_controller_link();
  std::string message(100, ' '), detail(1000, ' ');
  // The statuses of the two text calls are not looked at: the buffers are printed as they are, and
  // untouched ones print as empty texts.
  I32 st = 0;
  link.error_message(message, st);
  st = 0;
  link.detailed_error_message(detail, st);
  write_line(LPU, " *** ERROR IN " + std::string(routine) + " ***");
  write_line(LPU, " *** Error decription:" + std::string(rtrim(message)));
  write_line(LPU, " *** Detailed error decription:" + std::string(rtrim(detail)));
}

}  // namespace

WindturbineExtControl& WINDTURBINE_EXT_CONTROL() {
  return module_instance<WindturbineExtControl>(reset_ext_control);
}

namespace {
void reset_ext_control() { WINDTURBINE_EXT_CONTROL() = WindturbineExtControl{}; }
}  // namespace

// Looks the link up at each call, so a newly installed link takes effect from the next call on.
WindControllerLink& wind_controller_link() {
  static BridgeLink bridge;
  WindControllerLink* link = WINDTURBINE_EXT_CONTROL().link;
  return link != nullptr ? *link : bridge;
}

void install_wind_controller_link(WindControllerLink* link) {
  WINDTURBINE_EXT_CONTROL().link = link;
}

void INIT_ORVA2_SENKILEXTCNTRL(I32 NBLADES, std::string_view CLASSNAME, I32 ICONFIG,
                               I32 IRUNMODE, I32 LPU, I32& ierr) {
  // Done before the run-mode test, so the pitch arrays exist even when no controller is started.
  if (!create_pitch_arrays(NBLADES)) {
    write_line(LPU, "");
    write_line(LPU, "     *** ERROR RETURN FROM ROUTINE: INIT_ORVA2_SENKILEXTCNTRL");
    ierr = -1;
    return;
  }
  FixedText file(kNameLength);
  I32 st = 0;
  GET_CHID(ICONFIG, file, kFileNames, st);
  if (IRUNMODE != kDynamicRun) return;
  WIND_INIT(rtrim(CLASSNAME), NBLADES, file.trimmed(), 15, LPU, ierr);
  // Covers both failures of WIND_INIT, -1 and -2, which has already written its own report; these
  // lines add the calling routine.
  if (ierr < 0) {
    write_line(LPU, "");
    write_line(LPU, "     *** ERROR RETURN FROM ROUTINE: INIT_ORVA2_SENKILEXTCNTRL");
  }
}

void WIND_INIT(std::string_view CLASSNAME, I32 NBLADES, std::string_view FILE, I32 NOUT, I32 LPU,
               I32& ierr) {
  WindturbineExtControl& m = WINDTURBINE_EXT_CONTROL();
  m.LPU = LPU;
  try {
    // Reserved before the link is called, so a failed allocation leaves no controller started. A
    // zero or negative NOUT gives an empty vector.
    m.OUTPUT.assign(NOUT > 0 ? static_cast<std::size_t>(NOUT) : 0, 0.0);
  } catch (const std::bad_alloc&) {
    write_line(LPU, " *** ERROR IN WIND_INIT ***");
    write_line(LPU, " *** Error in allocation ***");
    ierr = -2;
    return;
  }
  set_field(m.CLASSNAME, CLASSNAME);
  set_field(m.CONFIGFILE, FILE);
  I32 st = 0;
  // The pointers lead into the module state and not to the caller's texts, so they outlive this
  // call.
  wind_controller_link().init(m.CLASSNAME.data(), NBLADES, m.CONFIGFILE.data(), st);
  if (st != 0) {
    report("WIND_INIT", LPU);
    ierr = -1;
  }
}

void WIND_STEP(double TIME, std::span<const double> INPUT, std::span<double> OUTPUT,
               I32& ierr) {
  I32 st = 0;
  wind_controller_link().step(TIME, INPUT, OUTPUT, st);
  // Any non-zero status counts as a failure, positive ones too, and reaches the caller as -1.
  if (st != 0) {
    report("WIND_STEP", WINDTURBINE_EXT_CONTROL().LPU);
    ierr = -1;
  }
}

void WIND_FINISH(I32& ierr) {
  I32 st = 0;
  wind_controller_link().finish(st);
  if (st != 0) {
    report("WIND_FINISH", WINDTURBINE_EXT_CONTROL().LPU);
    ierr = -1;
  }
}

}  // namespace orva
