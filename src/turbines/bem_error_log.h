// The error log of a rotor model: 53 counted messages. The rotor routines and the airfoil
// library count an error by its number instead of printing it; whoever sees a nonzero status
// prints the whole log once. Each rotor model keeps a log of its own: the horizontal-axis one is
// here, the vertical-axis one differs in its last text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orva {

class BemErrorLog {
 public:
  static constexpr std::int32_t kMessages = 53;
  // The log of the horizontal-axis model, or one whose message 53 is `last_text`.
  BemErrorLog();
  explicit BemErrorLog(std::string_view last_text);

  // Count of message `number` (0 outside 1..53).
  std::int32_t count(std::int32_t number) const;
  std::string_view text(std::int32_t number) const;

  friend void INITERRORLOG(BemErrorLog& log);
  friend void LOGERROR(BemErrorLog& log, std::int32_t number);
  friend void WRITEERRORS(const BemErrorLog& log, std::int32_t unit);

 private:
  std::array<std::int32_t, kMessages> counts_{};
  std::string last_text_;
};

// All counters to 0.
void INITERRORLOG(BemErrorLog& log);
// Adds one to the counter of `number`; a number outside 1..53 counts nothing.
void LOGERROR(BemErrorLog& log, std::int32_t number);
// Prints the heading and every counted message with its count; the counters stay.
void WRITEERRORS(const BemErrorLog& log, std::int32_t unit);

// The horizontal-axis model's log (one per program).
BemErrorLog& hawt_error_log();
// The same three entries on it.
void INITERRORLOG();
void LOGERROR(std::int32_t number);
void WRITEERRORS(std::int32_t unit);

}  // namespace orva
