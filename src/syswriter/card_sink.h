// Where the card-image writers put their lines, and the fixed-field rendering they share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

// A line sink remembers its first output failure; later lines are dropped. The caller checks
// status() after the group.
class LineSink {
 public:
  virtual ~LineSink() = default;
  void put(std::string_view line) {
    if (status_ == 0) status_ = write(line);
  }
  int status() const { return status_; }

 protected:
  virtual int write(std::string_view line) = 0;

 private:
  int status_ = 0;
};

// Lines to a unit of the unit table.
class UnitSink final : public LineSink {
 public:
  explicit UnitSink(std::int32_t unit) : unit_(unit) {}

 private:
  int write(std::string_view line) override;
  std::int32_t unit_;
};

// Lines kept in memory.
class VectorSink final : public LineSink {
 public:
  std::vector<std::string> lines;

 private:
  int write(std::string_view line) override {
    lines.emplace_back(line);
    return 0;
  }
};

// Fw.d, or where that field would overflow, the exponent form with one leading digit of the
// same width and as many decimals as fit (at most three), which a card reader still reads.
// False (and `out` untouched) when the width cannot hold that form with one decimal.
bool fixed_field(double value, int w, int d, std::string& out);

// The report of a writer that refuses its data: "*** ERROR *** <writer>: <what>" and the
// error return on the print unit; ierr -1.
void refuse_group(std::string_view writer, std::string_view what, std::int32_t lunpri,
                  std::int32_t label, int& ierr);

}  // namespace orva
