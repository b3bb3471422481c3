/*
 * Reads the control settings of horizontal-axis and vertical-axis turbines from a text file, line
 * by line, and echoes them to the listing. GET_INPUT delivers the next line that is not a comment,
 * and a ValueLine moves its values straight into the caller's settings, so a failed read leaves
 * earlier ones changed. The line order is fixed, with table lines only where a code letter asks
 * for them. ierr becomes -1 for an end of file or a refused value, -3 for an unreadable line or a
 * table count out of range. The two readers leave it untouched on success, so the caller clears it
 * first.
 */
#include "turbines/regulator_config.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/constants.h"
#include "base/format.h"
#include "base/units.h"

namespace orva {

namespace {

using I32 = std::int32_t;

constexpr std::size_t kLineLength = 256;
constexpr I32 kReadFailure = -3;

// The values of one value line, read in free format: a slash leaves the rest unchanged; a line
// that ends before every value is read, or a value that is not a number, fails it.
class ValueLine {
 public:
  explicit ValueLine(std::string_view line) : read_(line) {}
  ValueLine& operator()(double& v) {
    if (!start()) return *this;
    if (!read_.next_real(v) && !read_.ok()) good_ = false;
    return *this;
  }
  // A word; `first_only` keeps its first character (a one-character setting).
  ValueLine& word(std::string& v, bool first_only = false) {
    if (!start()) return *this;
    std::string w;
    // With first_only, DEFAULT becomes D. When no word can be taken, v stays as it was and the
    // line is not failed here.
    if (read_.next_text(w)) v = first_only ? w.substr(0, 1) : w;
    return *this;
  }
  bool good() const { return good_; }

 private:
  // Runs before each value. Both a failure and a slash are remembered, so later calls in the chain
  // do nothing. The slash is tested ahead of the end of the line and leaves good_ alone, which
  // makes a line cut short by a slash valid and one that just stops a failure.
  bool start() {
    if (!good_ || stopped_) return false;
    if (read_.at_slash()) {
      stopped_ = true;
      return false;
    }
    if (read_.at_end()) good_ = false;
    return good_;
  }
  ListDirected read_;
  bool good_ = true;
  bool stopped_ = false;
};

void blank(I32 LPU) { write_line(LPU, ""); }
// A fixed message line: seven blanks and the text.
void text(I32 LPU, std::string_view t) { write_line(LPU, "       " + std::string(t)); }
// A message in free-format output: one leading blank.
void free_text(I32 LPU, std::string_view t) { write_line(LPU, " " + std::string(t)); }
void echo(I32 LPU, std::string_view label, double v) {
  write_line(LPU, "       " + std::string(label) + fmt_f(v, 12, 5));
}
void echo_e(I32 LPU, std::string_view label, double v) {
  write_line(LPU, "       " + std::string(label) + fmt_e(v, 12, 5));
}
void count_line(I32 LPU, std::string_view label, I32 n) {
  write_line(LPU, "       " + std::string(label) + fmt_i(n, 3));
}
// Dividing by x_scale undoes the factor read_table applied, so angles held in radians are listed
// in degrees: 0.087266 appears as 5.00. Row 1 holds x, row 2 the value, and columns count from 1.
void table_lines(I32 LPU, const RegulatorTable& t, I32 n, double x_scale) {
  const Matrix1<const double> v = t.view();
  for (I32 k = 1; k <= n; ++k) {
    write_line(LPU, "       " + fmt_f(v(1, k) / x_scale, 12, 2) + fmt_f(v(2, k), 12, 4));
  }
}

// A table count: a number rounded to the nearest integer (half away from zero).
bool read_count(std::string_view line, I32& n) {
  double c = 0.0;
  ValueLine values(line);
  values(c);
  // The negated comparison also refuses NaN, and the bound keeps the value inside 32 bits before
  // the cast.
  if (!values.good() || !(std::fabs(c) < 1.0e9)) return false;
  // 2.5 becomes 3 and -0.4 becomes 0; whether the count fits the table is for the caller to check.
  n = static_cast<I32>(std::lround(c));
  return true;
}

// The table lines of a given table: n pairs, x multiplied by x_scale. False when a line cannot
// be read; `ended` tells an end of file (already reported by GET_INPUT).
bool read_table(I32 UNIT, I32 n, double x_scale, RegulatorTable& t, I32 LPU, bool& ended) {
  // Rows are written as they are read, with no check of n here: the caller must have compared it
  // with the table's size. After a failure the first rows may already hold new points.
  const Matrix1<double> v = t.view();
  std::string line;
  for (I32 k = 1; k <= n; ++k) {
    I32 st = 0;
    GET_INPUT(UNIT, line, LPU, st);
    if (st != 0) {
      ended = true;
      return false;
    }
    double x = 0.0, f = 0.0;
    ValueLine values(line);
    values(x)(f);
    if (!values.good()) return false;
    v(1, k) = x * x_scale;
    v(2, k) = f;
  }
  return true;
}

// Leaves the point count to the caller, who sets GSNUMBER or SWNUMBER alongside.
void set_table(RegulatorTable& t, std::initializer_list<std::pair<double, double>> points) {
  const Matrix1<double> v = t.view();
  I32 k = 0;
  for (const auto& [x, f] : points) {
    ++k;
    v(1, k) = x;
    v(2, k) = f;
  }
}

}  // namespace

// Skips lines with an apostrophe in the first column. A blank line is returned like any other and
// then fails in ValueLine for want of values. At the end of the file LINE keeps its old content
// and ierr is -1; the message here is written only when LPU is at least 1. Text beyond kLineLength
// is cut off, so values there are not seen.
void GET_INPUT(I32 UNIT, std::string& LINE, I32 LPU, I32& ierr) {
  for (;;) {
    std::string line;
    if (units().read_line(UNIT, line) != 0) {
      ierr = -1;
      if (LPU >= 1) {
        blank(LPU);
        write_line(LPU, "     Unexpected end of file");
        blank(LPU);
        write_line(LPU, "     Error retrurn from routine: Get_Input");
      }
      return;
    }
    if (line.size() > kLineLength) line.resize(kLineLength);
    if (!line.empty() && line.front() == '\'') continue;
    LINE = line;
    ierr = 0;
    return;
  }
}

// Seven value lines, with a count and table lines after the sixth when its code is T. Angles are
// echoed in degrees as given and stored in radians.
void READREGULATORCONFIGFILE(I32 UNIT, HawtRegulatorSettings& S, I32 LPU, I32& ierr) {
  std::string line;
  // The next value line; false at the end of the file, reported here.
  auto next = [&] {
    I32 st = 0;
    GET_INPUT(UNIT, line, LPU, st);
    if (st == 0) return true;
    write_line(LPU, "     called by routine: ReadRegulatorConfigFile");
    ierr = st;
    return false;
  };
  auto unreadable = [&] {
    write_line(LPU, "     *** Error return from routine: ReadRegulatorConfigFile");
    write_line(LPU, "       Unexepected endof file encountered reading GSConfigFile       IERR =");
    ierr = kReadFailure;
  };

  blank(LPU);
  blank(LPU);
  write_line(LPU, "     Control system for blade pitch and electrical torque");
  write_line(LPU, "     " + std::string(52, '-'));

  // Line 1.
  if (!next()) return;
  // Kept in degrees for the echo. A slash before this value leaves it 0, while settings passed
  // straight to the line keep what the caller had put there.
  double region3_deg = 0.0;
  {
    ValueLine values(line);
    values(S.GEARRATIO)(S.RATEDGENSPEED)(S.RATEDGENTORQUE)(region3_deg);
    if (!values.good()) return unreadable();
  }
  blank(LPU);
  echo(LPU, "Gear box ratio  . . . . . . . . . . . . . . . . . . . : ", S.GEARRATIO);
  echo(LPU, "Rated generator speed [rad/T] . . . . . . . . . . . . : ", S.RATEDGENSPEED);
  echo(LPU, "Rated generator torque [FL] . . . . . . . . . . . . . : ", S.RATEDGENTORQUE);
  echo(LPU, "Minimum pitch to stay in region 3 [deg] . . . . . . . : ", region3_deg);
  S.REGION3PITCH = region3_deg * kRadiansPerDegree;
  // Both regulators divide by the gear ratio.
  if (!(S.GEARRATIO > 0.0)) {
    // The test is written as not greater than zero, so NaN is refused along with 0 and negative
    // ratios.
    free_text(LPU, "***Error : Gear box ratio must be greater than 0");
    ierr = -1;
    return;
  }

  // Line 2.
  if (!next()) return;
  {
    ValueLine values(line);
    values(S.GENSPEED1)(S.GENSPEED2)(S.GENSPEED3)(S.GENSPEED4)(S.TORQUECONSTANT);
    if (!values.good()) return unreadable();
  }
  blank(LPU);
  echo(LPU, "GSpeed between region 1 and 1 1/2 [rad/T] . . . . . . : ", S.GENSPEED1);
  echo(LPU, "GSpeed between region 1 1/2 and 2 [rad/T] . . . . . . : ", S.GENSPEED2);
  echo(LPU, "GSpeed between region 2 and 2 1/2 [rad/T] . . . . . . : ", S.GENSPEED3);
  echo(LPU, "GSpeed between region 2 1/2 and 3 [rad/T] . . . . . . : ", S.GENSPEED4);
  echo(LPU, "Generator torque constant in region 2 [FL/(rad/T)**2] : ", S.TORQUECONSTANT);

  // Line 3.
  if (!next()) return;
  {
    std::string mode;
    ValueLine values(line);
    values.word(mode);
    if (!values.good()) return unreadable();
    // Only the exact word POWER selects 1. Any other word, or a slash that leaves mode empty,
    // selects 2 without a message.
    S.REGION3MODE = mode == "POWER" ? 1 : 2;
  }
  blank(LPU);
  text(LPU, S.REGION3MODE == 1 ? "Constant power in region 3" : "Constant torque in region 3");

  // Line 4.
  if (!next()) return;
  {
    ValueLine values(line);
    values(S.MAXGENTORQUE)(S.MAXTORQUERATE);
    if (!values.good()) return unreadable();
  }
  blank(LPU);
  echo(LPU, "Maximum generator torque [FL] . . . . . . . . . . . . : ", S.MAXGENTORQUE);
  echo(LPU, "Maximum torque rate [FL/T]  . . . . . . . . . . . . . : ", S.MAXTORQUERATE);

  // Line 5.
  if (!next()) return;
  double min_deg = 0.0, max_deg = 0.0, rate_deg = 0.0;
  {
    ValueLine values(line);
    values(min_deg)(max_deg)(rate_deg);
    if (!values.good()) return unreadable();
  }
  blank(LPU);
  echo(LPU, "Minimum blade pitch setting [deg] . . . . . . . . . . : ", min_deg);
  echo(LPU, "Maximum blade pitch setting [deg] . . . . . . . . . . : ", max_deg);
  echo(LPU, "Maximum absolute blade pitch rate [deg/T] . . . . . . : ", rate_deg);
  S.MINPITCH = min_deg * kRadiansPerDegree;
  S.MAXPITCH = max_deg * kRadiansPerDegree;
  S.MAXPITCHRATE = rate_deg * kRadiansPerDegree;

  // Line 6.
  if (!next()) return;
  // A slash ahead of the code leaves this empty, which ends in the refusal after the D and T
  // branches.
  std::string code;
  {
    ValueLine values(line);
    values(S.KP)(S.KI).word(code, true)(S.FILTERTIME);
    if (!values.good()) return unreadable();
  }
  blank(LPU);
  // Exponent form, since five decimals would show a gain of 0.000004 as zero.
  echo_e(LPU, "Proportional gain at zero blade pitch angle . . . . . : ", S.KP);
  echo(LPU, "Integral gain . . . . . . . . . . . . . . . . . . . . : ", S.KI);
  echo(LPU, "Time constant in 1st order LP-filter  . . . . . . . . : ", S.FILTERTIME);

  // The gain schedule.
  if (code == "D") {
    S.GSNUMBER = 6;
    // The angles are in radians already: 0, 5, 10, 15, 20 and 90 degrees, with the correction
    // falling from 1 to 0.05.
    set_table(S.GSTABLE, {{0.0, 1.0},
                          {0.087266, 0.56},
                          {0.174532, 0.39},
                          {0.261799, 0.3},
                          {0.349066, 0.24},
                          {1.570796, 0.05}});
    blank(LPU);
    text(LPU, "Default gain schedule table will be applied");
    count_line(LPU, "Number of points in GS table                : ", S.GSNUMBER);
  } else if (code == "T") {
    if (!next()) return;
    I32 n = 0;
    if (!read_count(line, n)) return unreadable();
    blank(LPU);
    text(LPU, "Specified gain schedule table will be applied");
    count_line(LPU, "Number of points in GS table                : ", n);
    // Checked before the table is read, because read_table writes n columns without a check of its
    // own. The result is -3 here, not -1.
    if (n < 1 || n > kRegulatorTablePoints) {
      free_text(LPU, "***Error : Range value for GSNumber is [1 30]");
      return unreadable();
    }
    bool ended = false;
    if (!read_table(UNIT, n, kRadiansPerDegree, S.GSTABLE, LPU, ended)) {
      // At an end of file GET_INPUT has already reported, so just the name of this routine is
      // added; a bad value gets the full message.
      if (!ended) return unreadable();
      write_line(LPU, "     called by routine: ReadRegulatorConfigFile");
      ierr = -1;
      return;
    }
    // Set after the last row, so a broken table does not change the count.
    S.GSNUMBER = n;
    free_text(LPU, "GS table has been successfully written (given table)");
  } else {
    free_text(LPU, "***Error : GainScheduling should be D or T");
    ierr = -1;
    return;
  }
  blank(LPU);
  text(LPU, "Gain schedule table");
  text(LPU, "blade pitch angle, Correction factor");
  blank(LPU);
  table_lines(LPU, S.GSTABLE, S.GSNUMBER, kRadiansPerDegree);

  // Line 7.
  if (!next()) return;
  {
    ValueLine values(line);
    values(S.CONTROLDT);
    if (!values.good()) return unreadable();
  }
  blank(LPU);
  echo(LPU, "Control sampling time [T] . . . . . . . . . . . . . . : ", S.CONTROLDT);
  if (!(S.CONTROLDT > 0.0)) {
    free_text(LPU, "***Error : Control time step must be greater than 0");
    ierr = -1;
  }
}

// Five value lines, then the wind table and the gain table, each led by its count, where their
// codes say T. The x values are not angles here, so tables are stored as given. CAPACITY limits
// the wind table alone.
void READVAWTREGULATORCONFIGFILE(I32 UNIT, I32 CAPACITY, VawtRegulatorSettings& S, I32 LPU,
                                 I32& ierr) {
  // Bounded by the table's own size, so a large CAPACITY cannot lead past its end. At 0 or below,
  // a given wind table is refused whatever its count.
  const I32 capacity = std::clamp<I32>(CAPACITY, 0, kRegulatorTablePoints);
  std::string line;
  auto next = [&] {
    I32 st = 0;
    GET_INPUT(UNIT, line, LPU, st);
    if (st == 0) return true;
    write_line(LPU, "     called by routine: ReadVAWTRegulatorConfigFile");
    ierr = st;
    return false;
  };
  auto unreadable = [&] {
    write_line(LPU, "     *** Error return from routine: ReadVAWTRegulatorConfigFile");
    write_line(LPU,
               "       Unexepected end of file encountered reading GSConfigFile       IERR =" +
                   fmt_i(kReadFailure, 6));
    ierr = kReadFailure;
  };
  // A given table's points after its count; false when the reading ended (reported).
  auto given_table = [&](I32 n, RegulatorTable& t) {
    bool ended = false;
    if (read_table(UNIT, n, 1.0, t, LPU, ended)) return true;
    if (!ended) return unreadable(), false;
    write_line(LPU, "     called by routine: ReadVAWTRegulatorConfigFile");
    ierr = -1;
    return false;
  };

  blank(LPU);
  blank(LPU);
  write_line(LPU, "     Control system for electrical torque");
  write_line(LPU, "     " + std::string(52, '-'));

  if (!next()) return;
  {
    ValueLine values(line);
    values(S.CONTROLTIMESTEP)(S.STARTUPTIME);
    if (!values.good()) return unreadable();
  }
  blank(LPU);
  echo(LPU, "Control time step [T] . . . . . . . . . . . . . . . . : ", S.CONTROLTIMESTEP);
  echo(LPU, "Start-up control time [T] . . . . . . . . . . . . . . : ", S.STARTUPTIME);

  if (!next()) return;
  {
    ValueLine values(line);
    values(S.OMEGAFILTERTIME)(S.WINDFILTERTIME)(S.NOTCHFREQUENCY)(S.NOTCHPARAMETER);
    if (!values.good()) return unreadable();
  }
  blank(LPU);
  echo(LPU, "Time constant in 1st order LP-filter for omega. . . . : ", S.OMEGAFILTERTIME);
  echo(LPU, "Time constant in 1st order LP-filter for wind . . . . : ", S.WINDFILTERTIME);
  echo(LPU, "Notch filter frequency for removal [1/T]. . . . . . . : ", S.NOTCHFREQUENCY);
  echo(LPU, "Notch filter parameter. . . . . . . . . . . . . . . . : ", S.NOTCHPARAMETER);

  if (!next()) return;
  {
    ValueLine values(line);
    values(S.GEARRATIO)(S.MAXGENTORQUE)(S.MAXTORQUERATE);
    if (!values.good()) return unreadable();
  }
  blank(LPU);
  echo(LPU, "Gear box ratio  . . . . . . . . . . . . . . . . . . . : ", S.GEARRATIO);
  echo(LPU, "Maximum generator torque [FL] . . . . . . . . . . . . : ", S.MAXGENTORQUE);
  echo(LPU, "Maximum torque rate [FL/T]  . . . . . . . . . . . . . : ", S.MAXTORQUERATE);
  // The regulator divides by the gear ratio.
  if (!(S.GEARRATIO > 0.0)) {
    free_text(LPU, "***Error : Gear box ratio must be greater than 0");
    ierr = -1;
    return;
  }

  if (!next()) return;
  {
    ValueLine values(line);
    values(S.KP)(S.INITIALKPKI)(S.FINALKPKI)(S.KIRELAXTIME);
    if (!values.good()) return unreadable();
  }
  blank(LPU);
  echo(LPU, "Proportional gain [FLT] . . . . . . . . . . . . . . . : ", S.KP);
  echo(LPU, "Initial KP/KI . . . . . . . . . . . . . . . . . . . . : ", S.INITIALKPKI);
  echo(LPU, "Final KP/KI . . . . . . . . . . . . . . . . . . . . . : ", S.FINALKPKI);
  echo(LPU, "Relaxation time for KI. . . . . . . . . . . . . . . . : ", S.KIRELAXTIME);
  // The integral gain is the proportional one over these ratios.
  if (!(S.INITIALKPKI > 0.0) || !(S.FINALKPKI > 0.0)) {
    // A ratio of 2 makes the integral gain half the proportional one; 0 would divide by zero, and
    // the negated test refuses NaN as well.
    free_text(LPU, "***Error : KP/KI ratios must be greater than 0");
    ierr = -1;
    return;
  }

  if (!next()) return;
  // Both letters are read from one line before either table. With T T the file goes on with the
  // wind count, its points, the gain count and its points; with D T the gain count follows at
  // once.
  std::string wind_code, gs_code;
  {
    ValueLine values(line);
    values.word(wind_code, true).word(gs_code, true);
    if (!values.good()) return unreadable();
  }

  if (wind_code == "D") {
    S.SWNUMBER = 4;
    // A plateau of 0.544 from wind speed 8 to 23, with 0.2 at both ends of the table.
    set_table(S.WSROTTABLE, {{3.0, 0.2}, {8.0, 0.544}, {23.0, 0.544}, {35.0, 0.2}});
    blank(LPU);
    text(LPU, "Default wind speed-rotor speed table will be applied");
    count_line(LPU, "Number of points in ws-rot speed table      : ", S.SWNUMBER);
  } else if (wind_code == "T") {
    if (!next()) return;
    I32 n = 0;
    if (!read_count(line, n)) return unreadable();
    blank(LPU);
    text(LPU, "Specified wind speed-rotor speed table will be applied");
    count_line(LPU, "Number of points in ws-rot speed table    : ", n);
    // Compared with the caller's capacity, and the message names that limit; the gain table
    // further down uses the fixed table size.
    if (n < 1 || n > capacity) {
      free_text(LPU, "***Error : Range value for SWNumber is [1 " + std::to_string(capacity) + "]");
      return unreadable();
    }
    if (!given_table(n, S.WSROTTABLE)) return;
    S.SWNUMBER = n;
    free_text(LPU, "Wind speed-rotor speed table has been successfully written (given table)");
  } else {
    free_text(LPU, "***Error : WindRotSpeed should be D or T");
    ierr = -1;
    return;
  }
  blank(LPU);
  text(LPU, "Wind speed-rotor speed table");
  text(LPU, "Wind speed[L/T], Rotor speed [rad/T]");
  blank(LPU);
  table_lines(LPU, S.WSROTTABLE, S.SWNUMBER, 1.0);

  if (gs_code == "D") {
    S.GSNUMBER = 4;
    // The middle two speeds are single precision values widened to double, about 0.5500000119 and
    // 0.6000000238, so they differ slightly from the double literals 0.55 and 0.6.
    set_table(S.GSTABLE, {{0.0, 1.0},
                          {static_cast<double>(0.55f), 1.0},
                          {static_cast<double>(0.6f), 1.5},
                          {1.0, 1.5}});
    blank(LPU);
    text(LPU, "Default gain schedule table will be applied");
    count_line(LPU, "Number of points in GS table                : ", S.GSNUMBER);
  } else if (gs_code == "T") {
    if (!next()) return;
    I32 n = 0;
    if (!read_count(line, n)) return unreadable();
    blank(LPU);
    text(LPU, "Specified gain schedule table will be applied");
    count_line(LPU, "Number of points in GS table                : ", n);
    if (n < 1 || n > kRegulatorTablePoints) {
      free_text(LPU, "***Error : Range value for GSNumber is [1 30]");
      return unreadable();
    }
    if (!given_table(n, S.GSTABLE)) return;
    S.GSNUMBER = n;
    free_text(LPU, "GS table has been successfully written (given table)");
  } else {
    free_text(LPU, "***Error : GainScheduling should be D or T");
    ierr = -1;
    return;
  }
  blank(LPU);
  text(LPU, "Gain schedule table");
  text(LPU, "Rotor speed [rad/T], Correction factor");
  blank(LPU);
  // Scale 1, as the rotor speeds were stored unscaled.
  table_lines(LPU, S.GSTABLE, S.GSNUMBER, 1.0);
}

}  // namespace orva
