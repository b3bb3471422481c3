// A text message of the positioning link: split and read token by token with the reader the
// input's bytes choose. Then integers taken from the input go through the writer, and the
// message it hands over reads back to the same integers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/fixed_text.h"
#include "fuzz_support.h"
#include "runadmin/text_message_buffers.h"

using namespace orva;

namespace RD = CHAR_ARRAY_READER;
namespace W = CHAR_ARRAY_WRITER;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  std::int32_t ierr = 0;
  RD::INITIALIZE(fuzz::chars(data, size), ierr);
  std::int32_t ntoken = 0;
  RD::GET_NTOKEN(ntoken);
  for (std::int32_t k = 0; k <= ntoken; ++k) {
    std::int32_t i = 0;
    float x = 0;
    FixedText text(20);
    switch (size > 0 ? data[static_cast<std::size_t>(k) % size] % 4 : 0) {
      case 0: RD::GET_INT(i, ierr); break;
      case 1: RD::GET_REAL(x, ierr); break;
      case 2: RD::GET_STRING(text, ierr); break;
      default: RD::SKIP(ierr); break;
    }
  }
  RD::RESET();
  RD::PARSE(ierr);

  // Integers of at most seven digits fit the writer's eight columns.
  std::vector<std::int32_t> values;
  for (std::size_t at = 0; at + 4 <= size && values.size() < 8; at += 4) {
    std::int32_t v = 0;
    std::memcpy(&v, data + at, 4);
    values.push_back(v % 10000000);
  }
  std::int32_t n = 16;
  W::INITIALIZE_WRITER(n);
  for (const std::int32_t v : values) W::PUT_INT(v);
  W::NEWLINE();
  std::int32_t length = 0;
  W::GET_ARRAYSIZE(length);
  std::vector<char> message(static_cast<std::size_t>(std::max(length, 0)));
  W::WRITE_ARRAY(message, length);
  ierr = 0;
  RD::INITIALIZE(message, ierr);
  for (const std::int32_t v : values) {
    std::int32_t i = 0;
    RD::GET_INT(i, ierr);
    fuzz::require(ierr == 0 && i == v, "the writer's message reads back");
  }
  return 0;
}
