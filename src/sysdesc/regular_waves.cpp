// REREWA: one group of regular wave components.
#include <array>
#include <new>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "numerics/array_numerics.h"
#include "records/print_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_slender_waves.h"
#include "sysdesc/environment_group.h"
#include "sysdesc/environment_support.h"
#include "sysdesc/reader_cards.h"

namespace orva {

namespace {

// Value i of block b, counted from 0, lies at b * n + i, and the sort, the reading loop and the
// word count all rely on that layout. With n = 3 the phase of component 2 is word 2 * 3 + 2 = 8.
constexpr std::int32_t kBlocks = 4;  // amplitudes, periods, phases, directions

// Reorders the four blocks of N values so that the periods decrease; false when the work
// arrays cannot be had.
bool by_decreasing_period(View1<float> values, std::int32_t n) {
  std::vector<std::int32_t> index;
  std::vector<float> work;
  try {
    index.resize(static_cast<std::size_t>(n));
    work.resize(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The order is taken from the period block once, before any block moves, because the loop below
  // rewrites the periods too when b is 1. INDEXX gives the rising order and the loop fills from
  // the end: periods 5, 9, 7 give the order 1, 3, 2, and sorted becomes 9, 7, 5.
  INDEXX(n, values.span(n + 1, n), index);
  const View1<const std::int32_t> order(index);
  const View1<float> sorted(work);
  for (std::int32_t b = 0; b < kBlocks; ++b) {
    const View1<float> block = values.part(b * n + 1, n);
    for (std::int32_t j = 1; j <= n; ++j) sorted(n + 1 - j) = block(order(j));
    // Copying back through the work array keeps block whole until all of it has been read; a
    // permutation in place would overwrite values still needed.
    for (std::int32_t j = 1; j <= n; ++j) block(j) = sorted(j);
  }
  return true;
}

void allocation_failed(std::int32_t iunit, std::int32_t& ierr) {
  PRILFD(1, iunit);
  write_line(iunit, Line().x(7).a("Error in array allocation: ISTAT = ").i(1, 5).str());
  write_line(iunit, Line().x(7).a("LAB   = ", 35).str() + Line().i(1300, 5).str());
  --ierr;
  ERRMES("REREWA", 1300, iunit, ierr);
  FRSKIP(0);
}

}  // namespace

void REREWA(std::int32_t K, std::span<std::int32_t> IREWAV, std::span<float> RREWAV,
            std::int32_t& NNREWA, std::int32_t IPASS, std::int32_t IFILE, std::int32_t IRUNMO,
            std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr) {
  namespace env = environment;
  namespace rw = sysdb::irewav;
  const bool echo = IPASS == 2 && IFILE > 1;
  if (IPASS == 2) env::state_heading("REGULAR WAVE SPECIFICATION", IUNIT);
  FixedText id(8);
  if (!env::read_identifier(id, ierr)) return;
  if (IPASS == 2 &&
      !env::register_identifier("REREWA", ORVA_NAMESPACE::kRegularWaves, K, id,
                                {"REGULAR WAVE", " IDENTIFIER : ", 1},
                                "REGULAR WAVE IDENTIFIER . . . . . . - CHREWA = ", echo, IRUNMO,
                                ITERM, IUNIT, ierr)) {
    return;
  }
  std::int32_t n = 0;
  if (!env::read_count("NUMBER OF REGULAR WAVES", "NREGWA", n, echo, IUNIT, ierr)) return;
  if (IPASS == 1) {
    // The first pass sizes the group, so 10 components add 40 words, and passes over the component
    // cards unread. The product is formed in 64 bits so that a large count does not wrap.
    env::add_words(NNREWA, std::int64_t{kBlocks} * n, IUNIT, ierr);
    FRSKIP(0);
    return;
  }
  const auto record = layout::record_view(
      rw::kLayout,
      env::record(IREWAV, std::int64_t{rw::kRecordWords} * (K - 1) + 1, rw::kRecordWords, ierr));
  const View1<float> values =
      env::record(RREWAV, std::int64_t{NNREWA} + 1, std::int64_t{kBlocks} * n, ierr);
  if (record.empty() || values.empty()) {
    FRSKIP(0);
    return;
  }
  // Must be set before NNREWA moves on: with 40 words in use the group starts at word 41.
  record(rw::kFirst) = NNREWA + 1;
  record(rw::kComponents) = n;
  for (std::int32_t i = 1; i <= n; ++i) {
    float amplitude = 0.0f, period = 0.0f, phase = 0.0f, direction = 0.0f;
    FRCARD();
    FRREA4(amplitude, period, phase, direction);
    if (card_failed(ierr)) return;
    values(i) = amplitude;
    values(n + i) = period;
    values(2 * n + i) = RAD(phase);
    values(3 * n + i) = RAD(direction);
    // A bad amplitude or period lowers the error count but the loop goes on, so one run can report
    // several bad components.
    if (amplitude <= 0.0f) {
      env::error_line("*** ERROR, WAVE AMPLITUDE SHOULD BE POSITIVE", IUNIT);
      --ierr;
    }
    if (period <= 0.0f) {
      env::error_line("*** ERROR, WAVE PERIOD SHOULD BE POSITIVE", IUNIT);
      --ierr;
    }
  }
  // Sorting has to wait for the last card, and comes before the echo, which therefore lists the
  // components by falling period and not in card order.
  if (!by_decreasing_period(values, n)) return allocation_failed(IUNIT, ierr);
  if (echo) {
    PRILFD(2, IUNIT);
    PRITEX("WAVAMP       WAVPER       PHASE        DIR", IUNIT);
    PRITEX("(L)          (T)          (DEG)        (DEG)", IUNIT);
    PRILFD(1, IUNIT);
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::array<float, 4> line = {values(i), values(n + i), DEG(values(2 * n + i)),
                                         DEG(values(3 * n + i))};
      write_line(IUNIT, env::number_line(line, 4, 2));
    }
  }
  // Advanced last, so that a return on a failed card or a failed allocation leaves the total where
  // it was.
  NNREWA += kBlocks * n;
  FRCARD();
}

}  // namespace orva
