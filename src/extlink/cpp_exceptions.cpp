#include "extlink/cpp_exceptions.h"

#include <cstring>
#include <vector>

#include "base/module_state.h"
#include "extlink/bridge_text.h"
#include "extlink/fp_guard.h"

namespace orva {
namespace {

struct Capture {
  bool occurred = false;
  std::string text;
};

void reset_capture();

Capture& capture() { return module_instance<Capture>(reset_capture); }

void reset_capture() { capture() = Capture{}; }

}  // namespace

void setCppException(std::string_view text) {
  FloatingPointGuard guard;
  capture().occurred = true;
  capture().text = std::string(text);
}

void takeCppException(char* buffer) {
  FloatingPointGuard guard;
  Capture& c = capture();
  c.occurred = false;
  std::memcpy(buffer, c.text.c_str(), c.text.size() + 1);
  c.text.clear();
}

bool cppExceptionOccurred() {
  FloatingPointGuard guard;
  return capture().occurred;
}

std::int32_t cppExceptionLength() {
  FloatingPointGuard guard;
  return static_cast<std::int32_t>(capture().text.size());
}

namespace CPPEXCEPTIONS_MOD {

bool CPPEXCEPTIONOCCURRED() {
  FloatingPointGuard guard;
  return cppExceptionOccurred();
}

std::string CATCHCPPEXCEPTION() {
  FloatingPointGuard guard;
  if (!cppExceptionOccurred()) return {};
  const std::int32_t n = cppExceptionLength();
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
  takeCppException(buffer.data());
  if (n == 0) return "Unknown error";
  return CINTEROPUTILITIES::FROMCSTRING(buffer.data());
}

}  // namespace CPPEXCEPTIONS_MOD

}  // namespace orva
