// RECURR: one current state, a vertical profile or the name of a current file.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/print_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_slender_waves.h"
#include "sysdesc/environment_group.h"
#include "sysdesc/environment_support.h"
#include "sysdesc/reader_cards.h"

namespace orva {

namespace {

namespace env = environment;
namespace cc = sysdb::curcon;

// Each block is n words long, so a profile of n levels takes 4n words of RCURPA: 5 levels take 20.
constexpr std::int32_t kBlocks = 4;  // levels, x speeds, y speeds, directions
constexpr std::size_t kNameLine = 160;
constexpr std::size_t kNameChars = 120;

// The line after the identifier card, comment lines passed over, as the current file's name
// (at most 120 characters, trailing blanks dropped); empty at the end of the file.
std::string file_name_line() {
  std::string line;
  // A return other than 0 from the card reader ends the search, which makes the name empty; RECURR
  // counts that as an error.
  while (card_read_line(line) == 0) {
    if (!line.empty() && line[0] == '\'') continue;
    line.resize(std::min(line.size(), kNameLine));
    line.resize(std::min(line.size(), kNameChars));
    return std::string(rtrim(line));
  }
  return {};
}

// Levels must run one way: down when the second lies below the first (or as deep). One error
// for each level that turns back.
std::int32_t order_errors(View1<const float> level, std::int32_t n, std::int32_t iunit) {
  if (n < 2) return 0;
  // The first two levels set the direction and the loop starts at the third. Equal neighbours pass
  // in both directions: 0, 0, -10 counts as decreasing and gives no error, while 0, -10, -5 gives
  // one.
  const bool increasing = level(2) > level(1);
  std::int32_t errors = 0;
  for (std::int32_t i = 3; i <= n; ++i) {
    if (increasing ? level(i) < level(i - 1) : level(i) > level(i - 1)) {
      env::error_line("*** ERROR, depths must be inreasing or decreasing", iunit);
      ++errors;
    }
  }
  return errors;
}

}  // namespace

// Pass 1 reads the identifier, the option and the level count and adds the words needed to NNCUPA,
// without looking at the level cards. Pass 2 reads the same cards again, fills record K of ICURPA
// and writes the profile behind the first NNCUPA words of RCURPA. Both passes must therefore take
// the cards in the same order.
void RECURR(std::int32_t K, std::span<std::int32_t> ICURPA, std::span<float> RCURPA,
            std::int32_t& NNCUPA, std::int32_t NICURPA, std::int32_t NCHFIL, std::int32_t IPASS,
            std::int32_t IFILE, std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t IUNIT,
            std::int32_t& ierr) {
  const bool echo = IPASS == 2 && IFILE > 1;
  const std::int32_t nchar = ISETMC(mc::kCharsPerWord);
  if (IPASS == 2) env::state_heading("CURRENT SPECIFICATION", IUNIT);
  FixedText id(8);
  if (!env::read_identifier(id, ierr)) return;
  std::int32_t option = 0;
  FRINT1(option);
  if (card_failed(ierr)) return;
  layout::RecordOf<cc::kLayout, std::int32_t> record;
  if (IPASS == 2) {
    if (!env::register_identifier("RECURR", ORVA_NAMESPACE::kCurrents, K, id,
                                  {"CURRENT", " IDENTIFIER : ", 1},
                                  "CURRENT IDENTIFIER  . . . . . . . . - CHCURR = ", echo, IRUNMO,
                                  ITERM, IUNIT, ierr)) {
      return;
    }
    // Record K starts at word NICURPA * (K - 1) + 1: with 40 words a record, the third starts at
    // word 81.
    record = layout::record_view(
        cc::kLayout, env::record(ICURPA, std::int64_t{NICURPA} * (K - 1) + 1, NICURPA, ierr));
    if (record.size() < cc::kFileName.position() - 1) {
      FRSKIP(0);
      return;
    }
  }

  std::int32_t n = 0;
  if (option == cc::kFromFile) {
    const std::string name = file_name_line();
    if (name.empty()) {
      PRILFD(2, IUNIT);
      PRITEX("*** ERROR ***", IUNIT);
      PRITEX("NO external file name for current spesified", IUNIT);
      PRILFD(1, IUNIT);
      --ierr;
      FRSKIP(0);
      return;
    }
    if (IPASS == 2) {
      PRILFD(2, IUNIT);
      write_line(IUNIT, "     Current read from external file:");
      PRILFD(1, IUNIT);
      write_line(IUNIT, "     " + name);
      // The name is cut to the smaller of NCHFIL in whole words and the room left in the record,
      // so packing stays inside record K.
      const std::int32_t words =
          std::min<std::int32_t>(NCHFIL / nchar, record.from(cc::kFileName).size());
      pack_text(record.from(cc::kFileName), 1, name, words);
    }
    n = 1;
  } else if (!env::read_count("NUMBER OF CURRENT LEVELS", "NCUR", n, echo, IUNIT, ierr)) {
    return;
  }
  if (IPASS == 1) {
    env::add_words(NNCUPA, std::int64_t{kBlocks} * n, IUNIT, ierr);
    FRSKIP(0);
    return;
  }
  record(cc::NLEV) = n;
  // Position of the profile's first word in RCURPA, counted from 1; it must be taken before NNCUPA
  // is advanced below.
  record(cc::kProfile) = NNCUPA + 1;
  record(cc::kSource) = option;
  if (option == cc::kFromFile) {
    FRCARD();
    return;
  }

  const View1<float> values =
      env::record(RCURPA, std::int64_t{NNCUPA} + 1, std::int64_t{kBlocks} * n, ierr);
  if (values.empty()) {
    FRSKIP(0);
    return;
  }
  if (echo) {
    PRILFD(2, IUNIT);
    PRITEX("CURVEL       CURDIR       CURLEV", IUNIT);
    PRITEX("(L/T)        (DEG)        (L)", IUNIT);
    PRILFD(1, IUNIT);
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    float speed = 0.0f, direction = 0.0f, level = 0.0f;
    FRCARD();
    FRREA3(speed, direction, level);
    if (card_failed(ierr)) return;
    if (echo) {
      const std::array<float, 3> line = {speed, direction, level};
      write_line(IUNIT, env::number_line(line, 4, 2));
    }
    const float radians = RAD(direction);
    // Level i sits at the same place in every block. With n = 3, level 2 fills words 2, 5, 8 and
    // 11: depth, x speed, y speed and direction in radians.
    values(i) = level;
    values(n + i) = speed * std::cos(radians);
    values(2 * n + i) = speed * std::sin(radians);
    values(3 * n + i) = radians;
    // A bad level or speed is counted and the loop goes on, so one run reports the faults of all
    // the cards it can read. Zero passes both tests.
    if (level > 0.0f) {
      env::error_line("*** ERROR, CURRENT LEVEL CAN NOT BE POSITIVE", IUNIT);
      --ierr;
    }
    if (speed < 0.0f) {
      env::error_line("*** ERROR, CURRENT SPEED SHOULD NOT BE NEGATIVE", IUNIT);
      --ierr;
    }
  }
  ierr -= order_errors(values, n, IUNIT);
  // Stored deepest first: a profile given from the surface down is turned over.
  if (n >= 2 && !(values(2) > values(1))) {
    // The four blocks are reversed alike, which keeps each depth with its own speeds and
    // direction. Levels 0, -10, -30 become -30, -10, 0; the middle row of an odd count stays where
    // it is.
    for (std::int32_t b = 0; b < kBlocks; ++b) {
      const View1<float> block = values.part(b * n + 1, n);
      for (std::int32_t i = 1; i <= n / 2; ++i) std::swap(block(i), block(n + 1 - i));
    }
  }
  // Advanced after the whole profile is stored, so the next current starts right behind it.
  NNCUPA += kBlocks * n;
  FRCARD();
}

}  // namespace orva
