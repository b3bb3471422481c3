/*
 * Counts the errors of a rotor model by number and prints those that occurred. Callers add to a
 * counter with LOGERROR and go on. WRITEERRORS later lists the nonzero counters with their texts,
 * and INITERRORLOG sets them back to zero. The short forms without a log argument work on the one
 * horizontal-axis log, which is created through module_instance.
 */
#include "turbines/bem_error_log.h"

#include <limits>
#include <string>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {

namespace {

// Text n stands at place n, counted from 1, and the rotor code refers to errors by these numbers.
// Inserting or moving a text would therefore give every later error the wrong message. The array
// holds 52 texts because number 53 comes from the log object.
constexpr std::array<std::string_view, BemErrorLog::kMessages - 1> kTexts = {
    "A matrix operation was performed with mismatched matrix sizes.",
    "A vector operation was performed with mismatched vector lengths.",
    "A numerical problem was encountered during matrix inversion.",
    "The magnitude of a coordinate system axis was zero.",
    "Bad input during blade element definition.",
    "File error during blade element definition.",
    "A negative or out-of-order Re number was in the aero coefficient file.",
    "An out-of-range or out-of-order AOA was in the aero coefficient file.",
    "The static BEM analysis did not converge.",
    "Error opening airfoil coefficient file.",
    "Error reading airfoil coefficient file.",
    "The airfoil name was not found.",
    "Too many Re numbers in airfoil coefficient library.",
    "Re number cannot be negative.",
    "Too many AOA points in airfoil coefficient library.",
    "Reynolds numbers must be listed in increasing order.",
    "Angles-of-Attack must be listed in increasing order.",
    "Library search did not converge.",
    "Requested value outside of library bounds.",
    "Error during coefficient interpolation.",
    "Warning, spanwise velocity is not negligible.",
    "Prandtl factor is unreasonably small.",
    "Thrust coefficient is negative.",
    "Axial induced velocity calculation did not converge.",
    "The yaw angle must be less than 90 degrees.",
    "Incorrect tangential induction option.",
    "Error encountered during axial induction calculation.",
    "Input error during induced velocity calculation.",
    "Error encountered during momentum balance calculation.",
    "Induced velocity cannot be calculated when incoming velocity is zero.",
    "Invalid option selected for induced velocity calculation.",
    "Unrealistic wake angle calculated.",
    "Invalid wake angle calculation option.",
    "Invalid input to steady BEM calculation.",
    "Error encountered while computing steady aerodynamic loads.",
    "Error encountered during induced velocity calculation.",
    "Error encountered while calculating wake direction vector.",
    "Error in the input to the element length calculation.",
    "Too many data points: coefficient table cannot be extended.",
    "Error encountered during quasi-static BEM calculation.",
    "Invalid element length input.",
    "Too many airfoil elements.",
    "Error reading option flags.",
    "Error reading density and viscosity.",
    "Error reading radius and cone angle.",
    "Error reading number of blades and elements.",
    "Error reading airfoil geometry.",
    "Error opening input file.",
    "Error encountered during dynamic stall analysis.",
    "Zero-lift AOA is outside reasonable bounds.",
    "Zero relative velocity at an element.",
    "Divided-by-zero when calculating thrust coefficient.",
};
constexpr std::string_view kHawtLastText =
    "Error reading airfoil coefficient file (stall parameters).";

// Guards each access by number, since the views below index the arrays directly.
bool in_range(std::int32_t number) { return number >= 1 && number <= BemErrorLog::kMessages; }

// Declared ahead because hawt_error_log() passes it on before its definition, which in turn needs
// hawt_error_log().
void reset_hawt_log();

}  // namespace

BemErrorLog::BemErrorLog() : BemErrorLog(kHawtLastText) {}
BemErrorLog::BemErrorLog(std::string_view last_text) : last_text_(last_text) {}

std::int32_t BemErrorLog::count(std::int32_t number) const {
  return in_range(number) ? View1<const std::int32_t>(counts_)(number) : 0;
}

std::string_view BemErrorLog::text(std::int32_t number) const {
  if (!in_range(number)) return {};
  // Number 53 lies one past the end of kTexts, so it has to be answered before the array is
  // indexed.
  if (number == kMessages) return last_text_;
  return View1<const std::string_view>(kTexts)(number);
}

// Only the counters are cleared; the log keeps its own text for message 53.
void INITERRORLOG(BemErrorLog& log) { log.counts_.fill(0); }

void LOGERROR(BemErrorLog& log, std::int32_t number) {
  if (!in_range(number)) return;
  std::int32_t& c = View1<std::int32_t>(log.counts_)(number);
  // The counter stops at the largest 32-bit value, because one more step would overflow a signed
  // integer.
  if (c < std::numeric_limits<std::int32_t>::max()) ++c;
}

void WRITEERRORS(const BemErrorLog& log, std::int32_t unit) {
  write_line(unit, "");
  write_line(unit, " The aerodynamics module has encountered the following errors:");
  write_line(unit, "");
  write_line(unit, "");
  for (std::int32_t n = 1; n <= BemErrorLog::kMessages; ++n) {
    const std::int32_t c = log.count(n);
    if (c == 0) continue;
    write_line(unit, "");
    // The text is filled up to 70 characters so that the counts line up. The count has three
    // columns, so 1000 or more prints as ***.
    write_line(unit, Line().x(1).a(pad(log.text(n), 70)).a(" : ").i(c, 3).a(" occurrences").str());
    write_line(unit, "");
  }
}

BemErrorLog& hawt_error_log() { return module_instance<BemErrorLog>(reset_hawt_log); }

void INITERRORLOG() { INITERRORLOG(hawt_error_log()); }
void LOGERROR(std::int32_t number) { LOGERROR(hawt_error_log(), number); }
void WRITEERRORS(std::int32_t unit) { WRITEERRORS(hawt_error_log(), unit); }

namespace {
// Assigning a new log clears the counters and also brings back the horizontal-axis text of message
// 53.
void reset_hawt_log() { hawt_error_log() = BemErrorLog(); }
}  // namespace

}  // namespace orva
