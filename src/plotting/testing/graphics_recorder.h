// A graphics device that keeps every call it receives, so that what a picture draws can be
// checked, and, given a unit, writes the drawing of a device opened with a file name into that
// file: one line per call (call_record), from NITTTY until the device is released.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plotting/graphics_package.h"

namespace orva {

class RecordingGraphicsDevice : public GraphicsDevice {
 public:
  // file_unit 0: keep the calls only.
  explicit RecordingGraphicsDevice(std::int32_t file_unit = 0) : file_unit_(file_unit) {}
  ~RecordingGraphicsDevice() override;
  RecordingGraphicsDevice(const RecordingGraphicsDevice&) = delete;
  RecordingGraphicsDevice& operator=(const RecordingGraphicsDevice&) = delete;

  void receive(GraphicsCall& call) override;

  const std::vector<GraphicsCall>& calls() const { return calls_; }
  // call_text of every call kept, in order.
  std::vector<std::string> texts() const;
  // The calls of one entry.
  std::vector<GraphicsCall> calls_of(GraphicsEntry entry) const;
  void clear() { calls_.clear(); }

 private:
  void close_file();

  std::vector<GraphicsCall> calls_;
  std::int32_t file_unit_ = 0;
  std::int32_t file_device_ = 0;  // the device whose drawing goes to the file; 0 none
  std::int32_t selected_ = 0;     // the device the calls go to
};

}  // namespace orva
