// The regulator configuration files of the wind turbines: value lines in a fixed order, read in
// free format, with comment lines (an apostrophe first) anywhere; every value is echoed to the
// print unit. The caller opens the file before and closes it after the reader.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/views.h"

namespace orva {

// Points a gain-schedule or wind-speed table holds.
inline constexpr std::int32_t kRegulatorTablePoints = 30;

// A table of up to 30 pairs (x, f), x ascending: pair k is (table(1, k), table(2, k)).
struct RegulatorTable {
  std::array<double, 2 * kRegulatorTablePoints> pairs{};
  Matrix1<double> view() { return Matrix1<double>(pairs, 2, kRegulatorTablePoints); }
  Matrix1<const double> view() const {
    return Matrix1<const double>(pairs, 2, kRegulatorTablePoints);
  }
};

// The settings of the horizontal-axis regulators, in the order of the file; angles in radians.
struct HawtRegulatorSettings {
  double GEARRATIO = 0, RATEDGENSPEED = 0, RATEDGENTORQUE = 0, REGION3PITCH = 0;
  double GENSPEED1 = 0, GENSPEED2 = 0, GENSPEED3 = 0, GENSPEED4 = 0, TORQUECONSTANT = 0;
  std::int32_t REGION3MODE = 0;  // 1 constant power, 2 constant torque
  double MAXGENTORQUE = 0, MAXTORQUERATE = 0;
  double MINPITCH = 0, MAXPITCH = 0, MAXPITCHRATE = 0;
  double KP = 0, KI = 0, FILTERTIME = 0;
  std::int32_t GSNUMBER = 0;
  RegulatorTable GSTABLE;  // (pitch, correction factor)
  double CONTROLDT = 0;
};

// The settings of the vertical-axis torque regulator.
struct VawtRegulatorSettings {
  double CONTROLTIMESTEP = 0, STARTUPTIME = 0;
  double OMEGAFILTERTIME = 0, WINDFILTERTIME = 0, NOTCHFREQUENCY = 0, NOTCHPARAMETER = 0;
  double GEARRATIO = 0, MAXGENTORQUE = 0, MAXTORQUERATE = 0;
  double KP = 0, INITIALKPKI = 0, FINALKPKI = 0, KIRELAXTIME = 0;
  std::int32_t SWNUMBER = 0;
  RegulatorTable WSROTTABLE;  // (wind speed, rotor speed)
  std::int32_t GSNUMBER = 0;
  RegulatorTable GSTABLE;  // (rotor speed, correction factor)
};

// The next line of UNIT that is not a comment, cut to 256 characters; at the end of the file
// (or a failed read) ierr -1 and, when LPU is at least 1, the end is reported there.
void GET_INPUT(std::int32_t UNIT, std::string& LINE, std::int32_t LPU, std::int32_t& ierr);

// Reads the horizontal-axis regulator file on UNIT into S. ierr 0; -1 for an end of file, a
// gain-schedule code other than "D" or "T", a gear ratio not above 0 or a sampling time not above
// 0 (the last after every other setting is filled); -3 for a value line that cannot be read.
void READREGULATORCONFIGFILE(std::int32_t UNIT, HawtRegulatorSettings& S, std::int32_t LPU,
                             std::int32_t& ierr);

// Reads the vertical-axis regulator file on UNIT into S; tables hold at most CAPACITY (up to 30)
// wind-speed points. ierr 0; -1 for an end of file, a table code other than "D" or "T", a gear
// ratio or a KP/KI ratio not above 0; -3 for a value line that cannot be read or a table count
// out of range.
void READVAWTREGULATORCONFIGFILE(std::int32_t UNIT, std::int32_t CAPACITY,
                                 VawtRegulatorSettings& S, std::int32_t LPU,
                                 std::int32_t& ierr);

}  // namespace orva
