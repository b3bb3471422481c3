// A plot file opened for appending: every plot and its identification text is read, then one
// more plot is stored. The file then opens for appending again, every plot that read before reads
// the same, and the new one reads back as stored.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "base/machine_constants.h"
#include "base/units.h"
#include "fuzz_support.h"
#include "records/plot_file.h"
#include "records/plot_text.h"
#include "store/file_opener.h"

namespace {

using namespace orva;

constexpr std::int32_t kMsg = 6;
// Plots with longer arrays are not read (a damaged length may be anything).
constexpr std::int64_t kMostValues = 1 << 16;

// Serves both the first opening and the reopening after the append. A nonzero status from either
// FILOPN or PIINPF makes it false.
bool open_file() {
  std::int32_t ierr = 0;
  FILOPN("plot.ffi", ISETMC(mc::kPlotUnit), 0, 30, 0, 0, 0, 0, 0, ierr);
  if (ierr != 0) return false;
  PIINIT();
  // The plot state is shared and outlives one opening, so it is cleared before PIINPF fills it.
  // Otherwise the second reading could rest on what the first left in memory and not on the file.
  plot_state().reset();
  PIINPF(2, kMsg, ierr);
  return ierr == 0;
}

// Plot iplot's control data, arrays and text block (without the reading stamp) as words; empty
// when it does not read.
std::vector<std::int32_t> read_plot(std::int32_t iplot) {
  std::array<std::int32_t, plot::kIpcomWords> ipcom{};
  std::int32_t ierr = 0;
  PIRIPC(iplot, ipcom, kMsg, ierr);
  if (ierr != 0) return {};
  auto& s = plot_state();
  const std::int32_t d = s.directory_word(iplot) - 1;
  // Buffer length for one array: the larger of the stored entry's length and the count in the
  // control data, never below 0. A stored length of 10 with a count of 3 gives 10; no stored entry
  // and a count of -4 gives 0.
  auto room = [&](layout::word_t<plot::kEntryLayout> k, std::int32_t count) -> std::int64_t {
    const std::int32_t e = plot::entry_number(d, k);
    const std::int64_t stored = s.entry_stored(e) ? s.entries()(2, e) : 0;
    return std::max<std::int64_t>({stored, count, 0});
  };
  const auto w = [&](layout::word_t<plot::kIpcomLayout> k) { return s.ipcom_word(k); };
  const std::array<std::int64_t, 7> sizes = {
      room(plot::kXEntry, w(plot::kXPoints)),      room(plot::kYEntry, w(plot::kYPoints)),
      room(plot::kZEntry, w(plot::kZPoints)),      room(plot::kPointsPerSetEntry, w(plot::kSets)),
      room(plot::kSetNumberEntry, w(plot::kSets)), room(plot::kMarkEntry, w(plot::kMostPoints)),
      room(plot::kPointNumberEntry, w(plot::kMostPoints))};
  // Tested before the vectors are allocated: 65536 values are still read, while 65537 in a single
  // array skips the whole plot.
  if (std::any_of(sizes.begin(), sizes.end(), [](std::int64_t n) { return n > kMostValues; })) {
    return {};
  }
  auto n = [&](int k) { return static_cast<std::size_t>(sizes[static_cast<std::size_t>(k)]); };
  std::vector<float> x(n(0)), y(n(1)), z(n(2));
  std::vector<std::int32_t> npts(n(3)), isetno(n(4)), imark(n(5)), ipnum(n(6));
  std::vector<std::int32_t> text(plot::kTextBlockWords);
  PIREPL(iplot, x, y, z, npts, isetno, imark, ipnum, text, kMsg, ierr);
  if (ierr != 0) return {};
  // Words 45 to 49, counted from 0, are zeroed so that two readings of the same plot compare
  // equal.
  std::fill(text.begin() + 45, text.begin() + 50, 0);  // the reading stamp
  std::vector<std::int32_t> words(ipcom.begin(), ipcom.end());
  for (const auto* reals : {&x, &y, &z}) {
    // Bit patterns are compared, not values: a NaN from a damaged file then equals itself on the
    // second reading.
    for (const float v : *reals) words.push_back(std::bit_cast<std::int32_t>(v));
  }
  for (const auto* ints : {&npts, &isetno, &imark, &ipnum, &text}) {
    words.insert(words.end(), ints->begin(), ints->end());
  }
  return words;
}

// Maps each plot number to its words. Plots that do not read are left out, and a failing PIRECO
// gives an empty map.
std::map<std::int32_t, std::vector<std::int32_t>> read_all() {
  std::vector<std::int32_t> idents(plot::kIdentWords * plot::kMaxPlots);
  std::int32_t plots = 0;
  std::int32_t ierr = 0;
  PIRECO(idents, plots, kMsg, ierr);
  std::map<std::int32_t, std::vector<std::int32_t>> all;
  for (std::int32_t p = 1; ierr == 0 && p <= plots; ++p) {
    std::vector<std::int32_t> words = read_plot(p);
    // Empty can only mean refused, since a plot that reads holds at least its control words.
    if (words.empty()) continue;
    // The identification text follows the plot's words.
    const auto text = idents.begin() + plot::kIdentWords * (p - 1);
    // Plot 3's text starts at 2 * kIdentWords. It goes last so that it can be found from the end,
    // whatever the array lengths.
    words.insert(words.end(), text, text + plot::kIdentWords);
    all[p] = std::move(words);
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("plot.ffi", fuzz::chars(data, size));
  if (!open_file()) return 0;
  const auto before = read_all();

  const std::vector<float> x = {1.0f, 2.0f, 3.0f};
  const std::vector<float> y = {-4.0f, 0.5f, 6.0f};
  std::int32_t ierr = 0;
  PIINPL(1, kMsg, ierr);
  // Number and title are copied out before the file is closed, because open_file resets the state
  // they come from.
  const std::int32_t stored = plot_state().current_plot;
  PISIPC(plot::kXPoints.position(), 3, kMsg, ierr);
  PISIPC(plot::kYPoints.position(), 3, kMsg, ierr);
  PITX01(0, "APPENDED", "D", kMsg, ierr);
  PISTPL(x, y, {}, {}, {}, {}, {}, kMsg, ierr);
  // Only the status left by PISTPL decides whether the new plot is expected in the file.
  const bool appended = ierr == 0;
  const auto ident = plot_state().ident_of(stored);
  const std::vector<std::int32_t> title(ident.begin(), ident.end());
  units().close(ISETMC(mc::kPlotUnit));

  fuzz::require(open_file(), "the plot file opens for appending again");
  const auto after = read_all();
  for (const auto& [p, words] : before) {
    // The appended plot's number is checked separately below; when the append failed, no plot is
    // exempt.
    if (appended && p == stored) continue;
    fuzz::require(after.count(p) != 0 && after.at(p) == words, "a plot reads as before");
  }
  if (appended) {
    fuzz::require(after.count(stored) != 0, "the stored plot reads back");
    const std::vector<std::int32_t>& words = after.at(stored);
    const std::size_t first = plot::kIpcomWords;
    // The size is checked first, so the iterators stay in range. After the control words come x at
    // offsets 0 to 2 and y at 3 to 5.
    fuzz::require(words.size() >= first + 6 &&
                      std::equal(x.begin(), x.end(), words.begin() + first,
                                 [](float v, std::int32_t w) { return std::bit_cast<float>(w) == v; }) &&
                      std::equal(y.begin(), y.end(), words.begin() + first + 3,
                                 [](float v, std::int32_t w) { return std::bit_cast<float>(w) == v; }),
                  "the stored plot reads back as stored");
    fuzz::require(std::equal(title.begin(), title.end(), words.end() - plot::kIdentWords),
                  "the stored plot's identification text reads back");
  }
  return 0;
}
