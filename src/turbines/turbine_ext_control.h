// WINDTURBINE_EXT_CONTROL: the program side of an external wind-turbine controller, reached
// through a WindControllerLink (the external-link bridge in the programs, a fake in tests).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orva {

// What the turbine needs of the bridge to an external controller.
class WindControllerLink {
 public:
  virtual ~WindControllerLink() = default;
  // Whether the program carries the bridge at all.
  virtual bool enabled() = 0;
  // Texts are NUL-terminated.
  virtual void init(const char* class_name, std::int32_t blades, const char* file_name,
                    std::int32_t& ierr) = 0;
  virtual void step(double time, std::span<const double> inputs, std::span<double> outputs,
                    std::int32_t& ierr) = 0;
  virtual void finish(std::int32_t& ierr) = 0;
  // The short (100 characters) and the detailed (1000 characters) text of the last failure,
  // blank padded.
  virtual void error_message(std::span<char> text, std::int32_t& ierr) = 0;
  virtual void detailed_error_message(std::span<char> text, std::int32_t& ierr) = 0;
};

// The link in use: the external-link bridge unless a test installed its own (nullptr puts the
// bridge back; so does the module reset). The caller keeps an installed link alive.
WindControllerLink& wind_controller_link();
void install_wind_controller_link(WindControllerLink* link);

inline constexpr std::size_t kControllerTextLength = 260;

struct WindturbineExtControl {
  std::int32_t LPU = 0;
  std::vector<double> OUTPUT;  // reserved output vector
  std::array<char, kControllerTextLength> CLASSNAME{};
  std::array<char, kControllerTextLength> CONFIGFILE{};
  WindControllerLink* link = nullptr;  // a test's link, else the bridge
};
WindturbineExtControl& WINDTURBINE_EXT_CONTROL();

// Prepares an external-control turbine: the pitch arrays of the regulator module, and in the
// dynamic program (run mode 2) the controller started with the configuration file of
// identifier ICONFIG (namespace 27).
void INIT_ORVA2_SENKILEXTCNTRL(std::int32_t NBLADES, std::string_view CLASSNAME,
                               std::int32_t ICONFIG, std::int32_t IRUNMODE, std::int32_t LPU,
                               std::int32_t& ierr);

// Starts the controller of class CLASSNAME for NBLADES blades with configuration FILE; NOUT the
// length of the reserved output vector. ierr -1 when the controller fails to start (its texts
// reported on LPU), -2 when the output vector cannot be reserved.
void WIND_INIT(std::string_view CLASSNAME, std::int32_t NBLADES, std::string_view FILE,
               std::int32_t NOUT, std::int32_t LPU, std::int32_t& ierr);
// One controller step: NBLADES + 22 inputs, NBLADES + 3 outputs. ierr -1 on failure.
void WIND_STEP(double TIME, std::span<const double> INPUT, std::span<double> OUTPUT,
               std::int32_t& ierr);
void WIND_FINISH(std::int32_t& ierr);

}  // namespace orva
