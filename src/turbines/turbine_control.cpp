/*
 * Runs the regulators of both rotor kinds on state kept between steps in two module instances. For
 * the horizontal axis, the initialization reads the settings and derives the torque lines,
 * BLADEPITCHREGULATOR filters the rotor speed and sets the new pitch, and ELECTORQUEREGULATOR
 * takes its torque from that filtered speed, so it sees the previous speed until the pitch call
 * has run. GENT does the filtering, gain scheduling and torque control of the vertical axis in one
 * call. The regulators advance their stored states, so repeating a call within a step can change
 * the result.
 */
#include "turbines/turbine_control.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/text_files.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {

namespace {

using I32 = std::int32_t;

void reset_hawt_control();
void reset_vawt_control();

// x limited to [lo, hi] as MIN(MAX(x, lo), hi): no fault when the bounds cross.
double limit(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }

}  // namespace

WindturbineControl& WINDTURBINE_CONTROL() {
  return module_instance<WindturbineControl>(reset_hawt_control);
}
VawtControl& VAWT_CONTROL() { return module_instance<VawtControl>(reset_vawt_control); }

namespace {
void reset_hawt_control() { WINDTURBINE_CONTROL() = WindturbineControl{}; }
void reset_vawt_control() { VAWT_CONTROL() = VawtControl{}; }
}  // namespace

// An interval includes its upper end but not its lower, so X at or below the first point, or an
// empty table, gives BELOW; past the last point the last value holds. Equal neighbouring x match
// no X, so they cause no division by 0. With (5, 0.56) and (10, 0.39), X = 7.5 gives 0.39 +
// (-0.034) * (-2.5) = 0.475.
double table_lookup(const RegulatorTable& TABLE, I32 N, double X, double BELOW) {
  const Matrix1<const double> t = TABLE.view();
  const I32 n = std::min(N, kRegulatorTablePoints);
  double value = BELOW;
  for (I32 k = 1; k <= n - 1; ++k) {
    if (t(1, k) < X && X <= t(1, k + 1)) {
      value = t(2, k + 1) + (t(2, k + 1) - t(2, k)) / (t(1, k + 1) - t(1, k)) * (X - t(1, k + 1));
    }
  }
  if (n >= 1 && X > t(1, n)) value = t(2, n);
  return value;
}

bool create_pitch_arrays(I32 NBLADES) {
  WindturbineControl& c = WINDTURBINE_CONTROL();
  release_pitch_arrays();
  try {
    const std::size_t n = NBLADES > 0 ? static_cast<std::size_t>(NBLADES) : 0;
    c.PITCHNOW.assign(n, 0.0);
    c.PITCHNEW.assign(n, 0.0);
  } catch (const std::bad_alloc&) {
    // The first array may already exist when the second allocation fails; both are released so
    // that NPITCH 0 matches them.
    release_pitch_arrays();
    return false;
  }
  c.NPITCH = NBLADES;
  return true;
}

void release_pitch_arrays() {
  WindturbineControl& c = WINDTURBINE_CONTROL();
  // Swapping with an empty temporary gives the memory back, where clear() would keep the capacity.
  std::vector<double>().swap(c.PITCHNOW);
  std::vector<double>().swap(c.PITCHNEW);
  c.NPITCH = 0;
}

// Returns the open unit, which the caller must close, or 0 with ierr -1; on success ierr is not
// touched.
I32 open_regulator_file(std::string_view FILE, I32 LPU, I32& ierr) {
  // The name is the first 50 characters of a blank-padded text.
  const std::string name(rtrim(FILE.substr(0, std::min<std::size_t>(FILE.size(), 50))));
  const I32 unit = free_unit();
  OpenOptions options;
  options.status = FileStatus::Old;
  options.action = FileAction::Read;
  const int open = units().open(unit, name, options);
  if (open == 0) return unit;
  std::string padded = name;
  padded.resize(50, ' ');
  auto message = [LPU](const std::string& line) {
    write_line(LPU, "");
    write_line(LPU, "");
    write_line(LPU, "     " + line);
  };
  message(" *** Error opening control input file: " + padded);
  message(" *** Error opening file: " + fmt_i(unit, 6));
  write_line(LPU, "          FSTAT = " + fmt_i(open, 6));
  message(io_error_text(open));
  ierr = -1;
  return 0;
}

void INIT_ORVA2_SENKILCNTRL(I32 IUNIT, double DT, I32 NBLADES, std::string_view FILE, I32 LPU,
                            I32& ierr) {
  (void)IUNIT, (void)DT;
  WindturbineControl& c = WINDTURBINE_CONTROL();
  HawtRegulatorSettings settings;
  const I32 unit = open_regulator_file(FILE, LPU, ierr);
  if (unit == 0) return;
  READREGULATORCONFIGFILE(unit, settings, LPU, ierr);
  units().close(unit);
  if (ierr < 0) return;

  // Reached only after a good read, so a failed one leaves the running state alone. The filtered
  // speed is carried over the reset, so that a new initialization does not disturb the filter.
  const double filtered = c.FILTEREDSPEED;
  std::vector<double> now = std::move(c.PITCHNOW), next = std::move(c.PITCHNEW);
  c = WindturbineControl{};
  static_cast<HawtRegulatorSettings&>(c) = settings;
  c.FILTEREDSPEED = filtered;
  c.PITCHNOW = std::move(now);
  c.PITCHNEW = std::move(next);
  // A straight line from torque 0 at GENSPEED1 to the region 2 curve at GENSPEED2, so the torque
  // does not jump there. For speeds 70 and 80 and constant 0.02 the slope is 128 / 10 = 12.8 and
  // the offset -896; at 80 this gives 128 again.
  c.REGION15SLOPE = c.GENSPEED2 * c.GENSPEED2 * c.TORQUECONSTANT / (c.GENSPEED2 - c.GENSPEED1);
  c.REGION15OFFSET = -c.REGION15SLOPE * c.GENSPEED1;
  // Likewise from the curve at GENSPEED3 up to rated torque at GENSPEED4: for 90, 95 and 200 the
  // slope is (200 - 162) / 5 = 7.6.
  c.REGION25SLOPE = (c.RATEDGENTORQUE - c.TORQUECONSTANT * c.GENSPEED3 * c.GENSPEED3) /
                    (c.GENSPEED4 - c.GENSPEED3);
  c.REGION25OFFSET = c.RATEDGENTORQUE - c.REGION25SLOPE * c.GENSPEED4;
  c.PITCHINTEGRAL = 0.0;
  c.LASTTORQUE = 0.0;

  if (!create_pitch_arrays(NBLADES)) {
    write_line(LPU, "");
    write_line(LPU, "");
    write_line(LPU, "       *** Error in dynamic allocation ***");
    write_line(LPU, "       status = " + fmt_i(-1, 6));
    write_line(LPU, "       near label " + fmt_i(105, 6));
    write_line(LPU, "       Error return from routine INIT_ORVA2_SENKILCNTRL");
    ierr = -1;
  }
}

void ELECTORQUEREGULATOR(double DT, double /*OMEGA*/, std::span<const double> PITCH,
                         double& TORQUE, double& TORQUESLOPE, double& GENSPEED,
                         double& GENPOWER) {
  WindturbineControl& c = WINDTURBINE_CONTROL();
  const double w = c.GEARRATIO * c.FILTEREDSPEED;
  GENSPEED = w;
  // Regions 1, 1 1/2, 2, 2 1/2 and 3 as 1 .. 5; a boundary speed takes the higher region.
  int region = w < c.GENSPEED1 ? 1 : w < c.GENSPEED2 ? 2 : w < c.GENSPEED3 ? 3 : w < c.GENSPEED4 ? 4 : 5;
  // While the first blade is pitched beyond REGION3PITCH, the region 3 law stays in force even if
  // the speed has dropped below GENSPEED4.
  if (!PITCH.empty() && View1<const double>(PITCH)(1) > c.REGION3PITCH) region = 5;
  double t = 0.0;
  switch (region) {
    case 2: t = c.REGION15SLOPE * w + c.REGION15OFFSET; break;
    case 3: t = c.TORQUECONSTANT * w * w; break;
    case 4: t = c.REGION25SLOPE * w + c.REGION25OFFSET; break;
    case 5:
      // Rated power over speed: 200 * 100 / 110 is about 181.8. At speed 50, possible with pitched
      // blades, it would be 400, which the cap below cuts to MAXGENTORQUE.
      t = c.REGION3MODE == 1 ? c.RATEDGENTORQUE * c.RATEDGENSPEED / w
          : c.REGION3MODE == 2 ? c.RATEDGENTORQUE
                               : 0.0;
      break;
    default: break;
  }
  t = std::min(t, c.MAXGENTORQUE);
  const double rate = c.MAXTORQUERATE * DT;
  // LASTTORQUE is on the rotor side and t on the generator side, hence the division here and the
  // product below. With rate 15 and DT 0.0125, generator torque moves at most 0.1875 a step.
  const double step = limit(t - c.LASTTORQUE / c.GEARRATIO, -rate, rate);
  c.LASTTORQUE += c.GEARRATIO * step;
  TORQUE = c.LASTTORQUE;
  GENPOWER = c.FILTEREDSPEED * c.LASTTORQUE;
  switch (region) {
    case 2: {
      const double s = 1.3 * c.GENSPEED1;
      TORQUESLOPE = s * s * c.TORQUECONSTANT / (0.3 * c.GENSPEED1);
      break;
    }
    case 3: TORQUESLOPE = 2.0 * c.TORQUECONSTANT * w; break;
    case 4: {
      const double s = 0.99 * c.RATEDGENSPEED;
      TORQUESLOPE = (c.RATEDGENTORQUE - s * s * c.TORQUECONSTANT) / (0.008 * c.RATEDGENSPEED);
      break;
    }
    default: TORQUESLOPE = 0.0; break;
  }
}

void BLADEPITCHREGULATOR(double OMEGA, double DT, std::span<const double> PITCH,
                         double /*TORQUE*/) {
  WindturbineControl& c = WINDTURBINE_CONTROL();
  // The decay of a first-order filter over DT: for 0.0125 and 0.25 alpha is about 0.951, so one
  // step takes in about 4.9% of the new speed.
  const double alpha = std::exp(-DT / c.FILTERTIME);
  c.FILTEREDSPEED = alpha * c.FILTEREDSPEED + (1.0 - alpha) * OMEGA;
  const double theta = PITCH.empty() ? 0.0 : View1<const double>(PITCH)(1);
  const double g = table_lookup(c.GSTABLE, c.GSNUMBER, theta);
  const double e = c.FILTEREDSPEED - c.RATEDGENSPEED / c.GEARRATIO;
  // The regulator sits at fine pitch below rated speed: there the integral starts afresh.
  double integral = (theta != 0.0 ? c.PITCHINTEGRAL : 0.0) + DT * e;
  // With a positive ki the bounds below hold ki * integral between MINPITCH and MAXPITCH, so the
  // integral cannot wind up while the command sits at a limit.
  const double ki = c.KI * g;
  // Without integral gain the integral's term is 0 whatever it holds: no bounds to divide by.
  if (ki != 0.0) integral = limit(integral, c.MINPITCH / ki, c.MAXPITCH / ki);
  c.PITCHINTEGRAL = integral;
  const double command = limit(c.KP * g * e + ki * integral, c.MINPITCH, c.MAXPITCH);
  const double r = c.MAXPITCHRATE * DT;
  // The rate limit comes last and starts from the first blade's present pitch; all blades then get
  // the same value.
  const double next = command - theta >= r ? theta + r : command - theta <= -r ? theta - r : command;
  std::fill(c.PITCHNEW.begin(), c.PITCHNEW.end(), next);
}

void GENT(double TIME, double OMEGA, double DT, std::span<const double> WIND, double& TORQUE,
          double& GENPOWER, double& FILTEREDGENSPEED) {
  VawtControl& c = VAWT_CONTROL();
  TORQUE = 0.0;
  GENPOWER = 0.0;
  double u = c.GEARRATIO * OMEGA;
  const double a = c.NOTCHFREQUENCY;
  if (a > 0.0) {
    const double s1 = c.NOTCHSTATE[0], s2 = c.NOTCHSTATE[1];
    // Both new states are formed from the old pair; storing one before computing the other would
    // change the filter.
    const double s2n = s2 + DT * (u - a * s2);
    const double s1n = s1 + DT * (s2 - a * s1);
    u = (u - a * s2) - a * (s2 - a * s1) + c.NOTCHPARAMETER * a * (s2 - a * s1) + a * a * s1n;
    c.NOTCHSTATE = {s1n, s2n};
  }
  const double beta = std::exp(-DT / c.OMEGAFILTERTIME);
  c.FILTEREDGENSPEED = beta * c.FILTEREDGENSPEED + (1.0 - beta) * u;
  FILTEREDGENSPEED = c.FILTEREDGENSPEED;

  double v2 = 0.0;
  for (const double w : WIND.first(std::min<std::size_t>(WIND.size(), 3))) v2 += w * w;
  const double v = std::sqrt(v2);
  // The first call starts the filter at the wind itself, so the target speed need not creep up
  // from an initial filter value.
  if (!c.WINDFILTERSTARTED) {
    c.WINDFILTERSTARTED = true;
    c.FILTEREDWIND = v;
  }
  const double b = std::exp(-DT / c.WINDFILTERTIME);
  c.FILTEREDWIND = b * c.FILTEREDWIND + (1.0 - b) * v;

  const double omega = c.FILTEREDGENSPEED / c.GEARRATIO;
  const double g = table_lookup(c.GSTABLE, c.GSNUMBER, omega);
  const double first_speed = c.SWNUMBER >= 1 ? c.WSROTTABLE.view()(2, 1) : 0.0;
  double target = table_lookup(c.WSROTTABLE, c.SWNUMBER, c.FILTEREDWIND, first_speed);

  const double start = c.STARTUPTIME, relax = c.KIRELAXTIME;
  if (TIME < start) {
    // The target grows linearly from 0: with STARTUPTIME 20, TIME 5 asks for a quarter of the
    // table's speed.
    target *= TIME / start;
    c.KPKIRATIO = c.INITIALKPKI;
  }
  if (start < TIME && TIME <= start + relax) {
    // Going from 4 to 8 over 30 after a start-up of 20, TIME 35 gives 6. With KIRELAXTIME 0 this
    // branch is never entered, so nothing is divided by 0, and the next one sets the final ratio
    // at once.
    c.KPKIRATIO = c.INITIALKPKI + (TIME - start) / relax * (c.FINALKPKI - c.INITIALKPKI);
  }
  if (TIME >= start + relax) {
    c.KPKIRATIO = c.FINALKPKI;
  } else if (TIME == start) {
    // The gap between start-up and relaxation: the start-up ratio holds.
    c.KPKIRATIO = c.INITIALKPKI;
  }

  const double kp = c.KP * g;
  const double ki = kp / c.KPKIRATIO;
  // Torque is held on the rotor side from here on, so the generator's limits are multiplied by the
  // gear ratio.
  const double lim = c.MAXGENTORQUE * c.GEARRATIO;
  const double e = omega - target;
  c.SPEEDINTEGRAL += DT * e;
  // Without integral gain the integral's term is 0: no bounds to divide by.
  if (ki != 0.0) c.SPEEDINTEGRAL = limit(c.SPEEDINTEGRAL, -lim / ki, lim / ki);
  double t = limit(kp * e + ki * c.SPEEDINTEGRAL, -lim, lim);
  const double r = c.GEARRATIO * c.MAXTORQUERATE;
  // Applied after the size limit: with rate 1000, gear ratio 1 and DT 0.05 the torque moves at
  // most 50 a step.
  if ((t - c.LASTTORQUE) / DT > r) {
    t = c.LASTTORQUE + DT * r;
  } else if ((t - c.LASTTORQUE) / DT < -r) {
    t = c.LASTTORQUE - DT * r;
  }
  TORQUE = t;
  GENPOWER = c.FILTEREDGENSPEED * t / c.GEARRATIO;
  c.LASTTORQUE = t;
}

}  // namespace orva
