// The entry and exit lines of a routine's test print, framed by its amount in the caller's
// test-print table (nothing when the table names it not or with amount 0).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/errmes.h"
#include "runadmin/program_start.h"

namespace orva {

class TestPrintFrame {
 public:
  TestPrintFrame(std::string_view name, std::int32_t NRPRI, std::span<const std::string> PRINAM,
                 std::span<const std::int32_t> IPRAMT, std::int32_t lunpri)
      : name_(name), lunpri_(lunpri) {
    std::int32_t status = 0;
    amount_ = IPRINT(NRPRI, PRINAM, IPRAMT, name, lunpri, status);
    if (amount_ > 0) ENTMES(name_, lunpri_);
  }
  ~TestPrintFrame() {
    if (amount_ > 0) LEAMES(name_, lunpri_);
  }
  TestPrintFrame(const TestPrintFrame&) = delete;
  TestPrintFrame& operator=(const TestPrintFrame&) = delete;
  std::int32_t amount() const { return amount_; }

 private:
  std::string_view name_;
  std::int32_t lunpri_;
  std::int32_t amount_ = 0;
};

}  // namespace orva
