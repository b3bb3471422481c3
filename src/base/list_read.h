// One list-directed ("free format") read statement on a formatted sequential unit: the statement
// starts on the next record and takes its values from as many records as it needs; what is left
// on its last record is skipped, so the next statement starts on a new record. A statement with
// no value skips one record. Absent values (",,", "r*") and a slash, which ends the statement's
// values, leave the rest of the values unchanged.
//
//   ListRead read(unit);
//   read(scale)(gravity);
//   if (read.status() != 0) ...
#pragma once

#include <complex>
#include <cstdint>
#include <functional>
#include <string>

#include "base/format.h"

namespace orva {

// The status of a value that is not a number of the type asked for (beside the unit table's
// kIoErr codes).
inline constexpr int kIoErrBadValue = 5101;

class ListRead {
 public:
  // Starts the statement on the next record of `unit`.
  explicit ListRead(std::int32_t unit);
  // The same statement on lines served by `source` (0 with the next line, or a status such as
  // kIoEnd), for readers that shape a file's lines before they are read.
  using LineSource = std::function<int(std::string&)>;
  explicit ListRead(LineSource source);

  ListRead& operator()(double& v);
  // An integer outside the 32-bit range is a bad value.
  ListRead& operator()(std::int32_t& v);
  // A complex item "(a,b)" (ListDirected::next_complex).
  ListRead& operator()(std::complex<double>& v);

  // 0 while every value asked for was read or left unchanged; kIoEnd when the file ended first,
  // kIoErrBadValue for a value of the wrong type, or the unit table's status of a failed read.
  // The first failure stays, and later values are left unchanged.
  int status() const { return status_; }

 private:
  // Moves to the record holding the next item; false when the statement cannot go on.
  bool next_item();

  LineSource source_;
  ListDirected record_{""};
  int status_ = 0;
  bool ended_ = false;
};

}  // namespace orva
