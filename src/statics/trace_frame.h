// The entry and exit lines of a static routine's test print, framed by its amount from the
// caller's test-print table.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/errmes.h"
#include "runadmin/program_start.h"
#include "statics/static_solver.h"

namespace orva {

// The amount of test print the table asks for the routine NAME: 0 without a table.
inline std::int32_t test_print_amount(const TestPrint& tp, std::string_view name,
                                      std::int32_t lpu) {
  std::int32_t status = 0;
  return tp.nrpri > 0 ? IPRINT(tp.nrpri, tp.names, tp.amounts, name, lpu, status) : 0;
}

class TraceFrame {
 public:
  TraceFrame(const TestPrint& tp, std::string_view name, std::int32_t lpu)
      : name_(name), lpu_(lpu), amount_(test_print_amount(tp, name, lpu)) {
    if (amount_ > 0) ENTMES(name_, lpu_);
  }
  ~TraceFrame() {
    if (amount_ > 0) LEAMES(name_, lpu_);
  }
  TraceFrame(const TraceFrame&) = delete;
  TraceFrame& operator=(const TraceFrame&) = delete;
  std::int32_t amount() const { return amount_; }

 private:
  std::string_view name_;
  std::int32_t lpu_;
  std::int32_t amount_;
};

}  // namespace orva
