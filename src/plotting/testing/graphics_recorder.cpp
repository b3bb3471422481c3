/*
 * Keeps a copy of each call and, while a drawing file is open, also writes the calls of that
 * file's device as text lines. receive tracks which device is selected, opens the file on a NITTTY
 * call that carries text, and closes it on release. The destructor closes a file still open.
 */
#include "plotting/testing/graphics_recorder.h"

#include <algorithm>
#include <iterator>

#include "base/fixed_text.h"
#include "base/units.h"

namespace orva {

RecordingGraphicsDevice::~RecordingGraphicsDevice() { close_file(); }

void RecordingGraphicsDevice::close_file() {
  if (file_device_ != 0) units().close(file_unit_);
  file_device_ = 0;
}

void RecordingGraphicsDevice::receive(GraphicsCall& call) {
  calls_.push_back(call);
  const auto code = [&] { return call.args.empty() ? 0 : static_cast<std::int32_t>(call.args[0]); };
  switch (call.entry) {
    case GraphicsEntry::NITTTY:
      selected_ = code();
      if (file_unit_ > 0 && !rtrim(call.text).empty()) {
        close_file();
        if (units().open(file_unit_, rtrim(call.text), OpenOptions{}) == 0)
          file_device_ = selected_;
      }
      break;
    case GraphicsEntry::NITDEV:
    case GraphicsEntry::SELDEV:
      selected_ = code();
      break;
    default:
      break;
  }
  // Placed after the switch, so the NITTTY that opened the file is its first record, and before
  // the release check, so closing cannot lose the RLSDEV record of a selected device.
  if (file_device_ != 0 && selected_ == file_device_) write_line(file_unit_, call_record(call));
  if (call.entry == GraphicsEntry::RLSDEV && code() == file_device_) close_file();
}

std::vector<std::string> RecordingGraphicsDevice::texts() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const GraphicsCall& call : calls_) out.push_back(call_text(call));
  return out;
}

std::vector<GraphicsCall> RecordingGraphicsDevice::calls_of(GraphicsEntry entry) const {
  std::vector<GraphicsCall> out;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
               [&](const GraphicsCall& c) { return c.entry == entry; });
  return out;
}

}  // namespace orva
