// Card images: the cards are read one after another, each decoded by the item reader its first
// character chooses, until the reader stops the program after repeated ends of file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/fixed_text.h"
#include "base/process.h"
#include "cards/card_reader.h"
#include "fuzz_support.h"
#include "store/file_opener.h"

using namespace orva;

namespace {

constexpr std::int32_t kUnit = 11;
// Cards read at most: a file of continuation marks alone must end too.
constexpr int kMostCards = 2000;

void decode(unsigned char selector) {
  std::int32_t i[6] = {};
  float r[6] = {};
  double d[6] = {};
  std::string text(40, ' ');
  FixedText fixed(12);
  switch (selector % 10) {
    case 0: FRINT6(i[0], i[1], i[2], i[3], i[4], i[5]); break;
    case 1: FRREA6(r[0], r[1], r[2], r[3], r[4], r[5]); break;
    case 2: FRDBL6(d[0], d[1], d[2], d[3], d[4], d[5]); break;
    case 3: FRNAM6(i[0], i[1], i[2], i[3], i[4], i[5]); break;
    case 4: DECC1(text, 40); DECC1(fixed, 8); break;
    case 5: DECT1(text, 0); DECT1(fixed, 5); break;
    case 6: FRONAM(i[0], i[1]); FRINT2(i[2], i[3]); break;
    case 7: FRKEYL(); FRSKIP(1); break;
    case 8: read_verbatim_item(text, 30); FRRWND(); FRREA3(r[0], r[1], r[2]); break;
    default: FRINT1(i[0]); FRMARK(1); FRMARK(2); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("system.dat", fuzz::chars(data, size));
  std::int32_t ierr = 0;
  FILOPN("system.dat", kUnit, 5, 10, 1, 0, 0, 0, 0, ierr);
  if (ierr != 0) return 0;
  FRINIT();
  FRSETW(frctrl::kInputUnit, kUnit);
  FREOFN(2);
  try {
    for (int n = 0; n < kMostCards; ++n) {
      FRCARD();
      const std::string_view card = card_image();
      decode(card.empty() ? 0 : static_cast<unsigned char>(card.front()));
    }
  } catch (const ProgramStop&) {
    // The reader's stop after repeated ends of file.
  }
  return 0;
}
