#include "base/list_read.h"

#include <limits>
#include <utility>

#include "base/units.h"

namespace orva {

ListRead::ListRead(std::int32_t unit)
    : ListRead([unit](std::string& line) { return units().read_line(unit, line); }) {}

ListRead::ListRead(LineSource source) : source_(std::move(source)) {
  std::string line;
  status_ = source_(line);
  if (status_ == 0) record_ = ListDirected(line);
}

bool ListRead::next_item() {
  if (status_ != 0 || ended_) return false;
  while (!record_.at_slash() && record_.at_end()) {
    std::string line;
    status_ = source_(line);
    if (status_ != 0) return false;
    record_ = ListDirected(line);
  }
  if (record_.at_slash()) {
    ended_ = true;
    return false;
  }
  return true;
}

ListRead& ListRead::operator()(double& v) {
  if (!next_item()) return *this;
  double value = 0.0;
  if (record_.next_real(value)) {
    v = value;
  } else if (!record_.ok()) {
    status_ = kIoErrBadValue;
  }
  return *this;
}

ListRead& ListRead::operator()(std::int32_t& v) {
  if (!next_item()) return *this;
  std::int64_t value = 0;
  if (record_.next_int(value)) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      status_ = kIoErrBadValue;
    } else {
      v = static_cast<std::int32_t>(value);
    }
  } else if (!record_.ok()) {
    status_ = kIoErrBadValue;
  }
  return *this;
}

ListRead& ListRead::operator()(std::complex<double>& v) {
  if (!next_item()) return *this;
  double re = 0.0, im = 0.0;
  if (record_.next_complex(re, im)) {
    v = {re, im};
  } else if (!record_.ok()) {
    status_ = kIoErrBadValue;
  }
  return *this;
}

}  // namespace orva
