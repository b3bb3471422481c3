/*
 * Turns the system counters into a laid-out data base: a table of size rules names each array, its
 * element kind and its count, and one pass over the table allocates, records and clears the
 * arrays. Counts are formed in 64 bits and narrowed last, so one too large for 32 bits stays too
 * large instead of wrapping. The few arrays with other start values are filled after the loop,
 * since clearing would wipe them. The store in the work array must be open and must not yet hold
 * these arrays, because a second layout is refused.
 */
#include "sysdesc/sysdb_storage.h"

#include <algorithm>
#include <limits>

#include "base/errmes.h"
#include "base/machine_constants.h"
#include "base/views.h"
#include "records/keyed_records.h"
#include "records/store_shorthands.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"

namespace orva {
namespace sysdb_storage {
namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
using C = Counters;

// Products of counters read from a file: saturate instead of wrapping.
constexpr std::int64_t mul(std::int64_t a, std::int64_t b) {
  // The builtin reports overflow of the exact product. A zero factor cannot overflow, so the signs
  // alone pick the end: 2^40 * 2^40 gives the largest 64-bit value, -2^40 * 2^40 the smallest.
  // element_count then clamps either one into 32 bits.
  std::int64_t r = 0;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
}

constexpr Kind I = Kind::kInteger;
constexpr Kind R = Kind::kReal;
constexpr Kind D = Kind::kDouble;

}  // namespace

// Widens the 32-bit word to 64 bits, so that sums and products in the rules, such as c(sy::NCPL) +
// 6, are formed in 64-bit arithmetic. DMSSYS checks the length of the counter array once before it
// runs a rule.
std::int64_t Counters::operator()(layout::word_t<sysdb::isys::kLayout> w) const {
  const auto c = layout::record_view(sysdb::isys::kLayout, View1<const std::int32_t>(words));
  return c(w);
}

// Array 13 and the arrays without a reader's name are listed by number; the order is the
// order in the work array, which the initial-condition file relies on.
const std::array<Rule, 97> kRules = {{
    {ip::kTexts, I, 1100, [](const C& c) { return c(sy::NTXARR); }},
    {ip::KHCMAT, I, 1100, [](const C& c) { return mul(c(sy::NBDY), c(sy::NBDY)); }},
    {ip::KBDY, I, 1100, [](const C& c) { return mul(c(sy::NBDY), c(sy::NIKBDY)); }},
    {ip::IRBDY, I, 1100, [](const C& c) { return mul(c(sy::NBDY), c(sy::NIRBDY)); }},
    {ip::kEnvironment, R, 1200, [](const C&) -> std::int64_t { return 20; }},
    {ip::POSINI, R, 1200, [](const C& c) { return mul(6, c(sy::NBDY)); }},
    {ip::COG, R, 1200, [](const C& c) { return mul(3, c(sy::NBDY)); }},
    {ip::RMAS, R, 1200, [](const C& c) { return mul(7, c(sy::NBDY)); }},
    {ip::KRETF, I, 1250, [](const C& c) { return c(sy::NIKRET); }},
    {ip::AMAS, R, 1300, [](const C& c) { return c(sy::NIAMAS); }},
    {ip::RETF, R, 1300, [](const C& c) { return c(sy::NIRETF); }},
    {ip::STIF, R, 1300, [](const C& c) { return c(sy::NISTIF); }},
    {ip::DMPL, R, 1300, [](const C& c) { return c(sy::NIDMPL); }},
    {ip::DMPQ, R, 1300, [](const C& c) { return c(sy::NIDMPQ); }},
    {ip::F1TR, R, 1400, [](const C& c) { return c(sy::NIF1TR); }},
    {ip::R1TR, R, 1400, [](const C& c) { return c(sy::NIR1TR); }},
    {ip::WICO, R, 1400, [](const C& c) { return c(sy::NIWICO); }},
    {ip::C1CO, R, 1400, [](const C& c) { return c(sy::NIC1CO); }},
    {ip::C2CO, R, 1400, [](const C& c) { return c(sy::NIC2CO); }},
    {ip::DRLF, R, 1500, [](const C& c) { return c(sy::kDrlfWords) + 1; }},
    {ip::WADR, R, 1500, [](const C& c) { return c(sy::NIWADR); }},
    {ip::ROLL, R, 1500, [](const C& c) { return c(sy::NIROLL); }},
    {ip::RSML, R, 1500, [](const C& c) { return c(sy::NIRSML); }},
    {ip::RELM, R, 1500, [](const C& c) { return c(sy::NIRELM); }},
    {ip::KELM, I, 1600, [](const C& c) { return c(sy::NIKELM); }},
    {ip::KDYN, I, 1600, [](const C& c) { return c(sy::NIKDYN); }},
    {ip::KSPF, I, 1600, [](const C& c) { return c(sy::NIKSPF); }},
    {ip::KXFO, I, 1600, [](const C& c) { return c(sy::NIKXFO); }},
    {ip::KCPL, I, 1600, [](const C& c) { return mul(c(sy::NCPL), c(sy::NIKCPL)); }},
    {ip::RDYN, R, 1700, [](const C& c) { return c(sy::NIRDYN); }},
    {ip::RSPF, R, 1700, [](const C& c) { return c(sy::NIRSPF); }},
    {ip::RXFO, R, 1700, [](const C& c) { return c(sy::NIRXFO); }},
    {ip::kJointReals, R, 1700, [](const C& c) { return mul(c(sy::NJNT), c(sy::NIRJNT)); }},
    {ip::RCPL, D, 1702, [](const C& c) { return c(sy::NIRCPL); }},
    {ip::KTHR, R, 1750, [](const C& c) { return c(sy::NIKTHR); }},  // one word an element
    {ip::RTHR, R, 1750, [](const C& c) { return c(sy::NIRTHR); }},
    {ip::RDHF, R, 1750, [](const C& c) { return c(sy::NIRDHF); }},
    {ip::WADD, R, 1750, [](const C& c) { return c(sy::NIWADD); }},
    {ip::RQTF, R, 1750, [](const C& c) { return c(sy::NRQTF); }},
    {ip::WDRDMP, R, 1755, [](const C& c) { return c(sy::kWdrdmpWords); }},
    {ip::kQtfColumnData, R, 1755, [](const C& c) { return c(sy::kQtfColumnWords); }},
    {ip::RHCPL, R, 1755, [](const C& c) { return c(sy::kRhcplCount); }},
    {ip::KHCPL, I, 1756,
     [](const C& c) { return mul(c(sy::NIKHCPL), c(sy::NHCPL)); }},
    {ip::KDHF, I, 1760, [](const C& c) { return c(sy::NIKDHF); }},
    {ip::kJointRecords, I, 1800, [](const C& c) { return mul(c(sy::NJNT), c(sy::NIKJNT)); }},
    {ip::IIRWAV, I, 1800, [](const C& c) { return mul(14, c(sy::NIRW)); }},
    {ip::IREWAV, I, 1800, [](const C& c) { return mul(7, c(sy::NREW)); }},
    {ip::ICURPA, I, 1800, [](const C& c) { return mul(c(sy::NCUSTA), c(sy::NIDRLF)); }},
    {ip::IWINPA, I, 1800, [](const C& c) { return mul(16, c(sy::NWISTA)); }},
    {ip::WAVSP1, R, 1900, [](const C& c) { return c(sy::NNWSP1); }},
    {ip::WADRP1, R, 1900, [](const C& c) { return mul(2, c(sy::NIRW)); }},
    {ip::WAVSP2, R, 1900, [](const C& c) { return c(sy::NNWSP2); }},
    {ip::WADRP2, R, 1900, [](const C& c) { return mul(2, c(sy::NIRW)); }},
    {ip::RREWAV, R, 1900, [](const C& c) { return c(sy::NNREWA); }},
    {ip::RCURPA, R, 2000, [](const C& c) { return c(sy::NNCUPA); }},
    {ip::RWINPA, R, 2000, [](const C& c) { return mul(c(sy::NWISTA), c(sy::kWindStationReals)); }},
    {ip::RBRA, R, 2000, [](const C& c) { return mul(3, c(sy::kBranchRoom)); }},
    {ip::RDDC, R, 2000, [](const C& c) { return c(sy::kDepthTableWords); }},
    {ip::kElementFrames, R, 2000, [](const C& c) { return c(sy::kElementFrameWords); }},
    {ip::MOTMOD, I, 2100, [](const C& c) { return c(sy::NBDY); }},
    {ip::MOELIM, I, 2100, [](const C& c) { return mul(7, c(sy::NBDY)); }},
    {ip::KDWA, I, 2100, [](const C& c) { return c(sy::kKdwaCount); }},
    // Room for at least one branch: the coupling check writes a whole branch even when the
    // counting pass left no room.
    {ip::KBRA, I, 2100,
     [](const C&
            c) { return mul(std::max<std::int64_t>(1, c(sy::kBranchRoom)), c(sy::NCPL) + 6); }},
    {ip::KDDC, I, 2100, [](const C& c) { return c(sy::kDepthHeaderWords); }},
    {ip::kLineStaticsReals, R, 2100, [](const C& c) { return c(sy::kLineStaticsReals); }},
    {ip::kLineStaticsInts, I, 2200, [](const C& c) { return c(sy::NIWORK); }},
    {ip::KDWT, I, 2250, [](const C& c) { return c(sy::kKdwtCount); }},
    {ip::kDwtValues, R, 2260, [](const C& c) { return c(sy::kDwtValueWords); }},
    {ip::KTDM, I, 2310, [](const C& c) { return mul(10, c(sy::kTdmRecords)); }},
    {ip::RTDM, D, 2320, [](const C& c) { return c(sy::kTdmWords); }},
    {ip::kGlOffsets, I, 2330, [](const C& c) { return mul(2, c(sy::kGlOffsetWords)); }},
    {ip::kGlIntegers, I, 2340, [](const C& c) { return c(sy::kGlIntegerWords); }},
    {ip::kGlReals, R, 2350, [](const C& c) { return c(sy::kGlRealWords); }},
    {ip::kGlBodyForces, R, 2360, [](const C& c) { return mul(6, c(sy::NBDY)); }},
    {ip::kGlKeyBlocks, I, 2370,
     [](const C& c) { return mul(mul(3, c(sy::kGlKeyBlockWidth)), c(sy::NLGEN)); }},
    {ip::kSlenderGroups, I, 2380,
     [](const C& c) { return mul(mul(2, c(sy::NBDY)), c(sy::kSlenderGroupRoom)); }},
    {ip::IACTDP, I, 2390, [](const C& c) { return c(sy::NBDY); }, true},
    {ip::KDWE, I, 2500, [](const C& c) { return mul(7, c(sy::NBDY)); }},
    {ip::RDWE, R, 2510, [](const C& c) { return mul(5, c(sy::NBDY)); }},
    {ip::KCPT, I, 2520, [](const C& c) { return mul(c(sy::NIKCPT), c(sy::NCPT)); }},
    {ip::RCPT, R, 2530, [](const C& c) { return c(sy::kRcptCount); }},
    {ip::kThrusterTable, I, 2540, [](const C& c) { return c(sy::kThrusterCount); }},
    {ip::KGUIDE, I, 2550, [](const C& c) { return mul(9, c(sy::NBDY)); }},
    {ip::RWAYPT, R, 2560, [](const C& c) { return mul(10, c(sy::kWaypoints)); }},
    {ip::KLSU, I, 2572, [](const C& c) { return mul(c(sy::NIKLSU), c(sy::kLiftSurfaces)); }},
    {ip::RLSU, R, 2574, [](const C& c) { return c(sy::kLiftSurfaceReals); }},
    {ip::KJNT, I, 2580, [](const C& c) { return mul(7, c(sy::NART)); }},
    {ip::RJNT, R, 2590, [](const C& c) { return c(sy::kArticulatedReals); }},
    {ip::KWTURB, I, 2592, [](const C& c) { return c(sy::kKwturbCount); }},
    {ip::RWTURB, R, 2594, [](const C& c) { return c(sy::kRwturbWords); }},
    {sysdb::ipdms_reload::kNbcBlocks, R, 2596,
     [](const C& c) { return mul(c(sy::kNbcBlockWords), c(sy::kNbcBlockCount)); }},
    {ip::kNonlinearBuoyancy, I, 2598, [](const C& c) { return c(sy::NBDY); }, true},
    {ip::kCouplingEndForces, D, 2600, [](const C& c) { return mul(6, c(sy::NCPL)); }},
    {ip::KGEC, I, 2610, [](const C& c) { return c(sy::kKgecWords); }},
    {ip::RGEC, R, 2620, [](const C& c) { return c(sy::kRgecWords); }},
    {ip::KVTURB, I, 2630, [](const C& c) { return c(sy::kKvturbCount); }},
    {ip::RVTURB, R, 2632, [](const C& c) { return c(sy::kRvturbWords); }},
}};

// The order is fixed: the rule's 64-bit count, the minimum, then the narrowing. With NBDY = 0,
// POSINI gets 6 * 0 = 0 raised to 1, while a row without minimum stays at 0. The minimum also
// lifts negative counts, so -200 becomes 1, and only a row without minimum passes a negative count
// on, as -1. A product of 2^32 comes out as 2147483647.
std::int32_t element_count(const Rule& rule, const Counters& c) {
  std::int64_t n = rule.count(c);
  if (!rule.no_minimum) n = std::max<std::int64_t>(n, 1);
  // A count the store cannot hold stays too large for it, and a negative one stays negative:
  // the store refuses both at the step's label.
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(n, -1, std::numeric_limits<std::int32_t>::max()));
}

// Writes running start words, counted from 1, for the consecutive sections of two data arrays.
// With n = 2, a = 4, b = 5, lt = 1, d = 2, e = 1, f = 3 and g = 2 the integer lengths 4, 50, 4, 8
// and so on give the starts 1, 5, 55, 59, 67, and the real lengths 24, 15, 6, 1 give 1, 25, 40,
// 46, 47. Changing one length shifts the starts behind it.
void general_line_offsets(const Counters& c, std::span<std::int32_t> table) {
  const std::int64_t n = c(sy::NLGEN), a = c(sy::kGlSegments), b = c(sy::kGlNodes),
                     lt = c(sy::kGlLineTypes), d = c(sy::kGlItems), e = c(sy::kGlCountE),
                     f = c(sy::kGlCountF), g = c(sy::kGlNodalElements);
  // Each of the two tables is this many words long, and array 73 is sized at twice it. The 14
  // integer sections need 15 words for their starts and the end; the 7 real sections need 8.
  const std::int64_t width = c(sy::kGlOffsetWords);
  // Section lengths; each section starts where the one before ends.
  const std::int64_t integer_sections[] = {4, 25 * n, a, 2 * a,  2 * a, 2 * a, 2 * f,
                                           n, 2 * b,  b, 2 * lt, 2 * d, d,     2 * f};
  // The nodal components hold values 1-2 in 2g words and value 3 in g words.
  const std::int64_t real_sections[] = {12 * n, 3 * b, 6 * e, e, d, 2 * g, g};
  const View1 t(table);
  // A table shorter than its sections gets only the words it has room for.
  const auto fill = [&](std::int64_t first, std::int64_t last,
                        std::span<const std::int64_t> lengths) {
    std::int64_t at = 1;
    // One pass more than there are sections: the last one writes the word just past the final
    // section, 120 for the integer part of the example above, so a section's length is the next
    // entry minus its own.
    for (std::size_t k = 0; k <= lengths.size(); ++k) {
      const std::int64_t word = first + static_cast<std::int64_t>(k);
      // Ends the table at its own last word, so the integer starts cannot run into the real table,
      // and at the end of the span in case that is shorter.
      if (word > last || word > t.size()) return;
      t(static_cast<std::int32_t>(word)) = static_cast<std::int32_t>(std::clamp<std::int64_t>(
          at, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
      if (k < lengths.size()) at += lengths[k];
    }
  };
  fill(1, width, integer_sections);
  fill(width + 1, 2 * width, real_sections);
}

}  // namespace sysdb_storage

namespace {

using sysdb_storage::Kind;
using sysdb_storage::Rule;

std::int32_t words_per_element(Kind kind) {
  switch (kind) {
    case Kind::kInteger:
      return ISETMC(mc::kWordsPerInteger);
    case Kind::kReal:
      return ISETMC(mc::kWordsPerReal);
    case Kind::kDouble:
      return ISETMC(mc::kWordsPerDouble);
  }
  return 1;
}

// Clears the words of an array just allocated: no word of the data base carries what the work
// array held before.
void clear_array(std::span<std::int32_t> iwa, std::int32_t array) {
  // The extent gives the first word and the length in work-array words, so a double array is
  // cleared over all the words of its elements. An empty array has nothing to clear.
  const dms::Extent e = dms::array_extent(iwa, array);
  if (e.nwords <= 0) return;
  const View1<std::int32_t, std::int64_t> w(iwa);
  std::fill_n(w.ptr(e.first), e.nwords, 0);
}

}  // namespace

// Walks kRules once from top to bottom. Each step sizes up to five arrays, asks the store for
// them, records and clears those that got a start, and only then looks at the status. The first
// failing step ends the walk, so the words of ipdms for later arrays keep what the caller had
// there.
void DMSSYS(std::span<std::int32_t> iwa, std::span<const std::int32_t> isys,
            std::span<std::int32_t> ipdms, std::int32_t lpu, std::int32_t& ierr) {
  using namespace sysdb_storage;
  ierr = 0;
  std::int32_t label = 100;
  if (isys.size() < static_cast<std::size_t>(kHighestCounter) ||
      ipdms.size() < static_cast<std::size_t>(kHighestArray)) {
    ierr = -1;
    ERRMES("DMSSYS", label, lpu, ierr);
    return;
  }
  const Counters c{isys};
  const View1 position(ipdms);

  // One store call per run of rows with the same label and kind.
  for (std::size_t k = 0; k < kRules.size();) {
    std::size_t end = k + 1;
    // DEFAL5 takes five arrays of one element size, hence the limit and the test on kind. Label
    // 2100 shows both: its five integer rows, MOTMOD to KDDC, go in one call, and the real row
    // after them, with the same label, starts a call of its own.
    while (end < kRules.size() && end - k < 5 && kRules[end].label == kRules[k].label &&
           kRules[end].kind == kRules[k].kind) {
      ++end;
    }
    label = kRules[k].label;
    const std::int32_t nwpe = words_per_element(kRules[k].kind);
    // Zeroed for each step because a short group leaves slots unused: the four rows of label 1100
    // pass array 0 with count 0 in the fifth place.
    std::array<std::int32_t, 5> arrays{};
    std::array<std::int32_t, 5> counts{};
    std::array<std::int32_t, 5> starts{};
    for (std::size_t j = k; j < end; ++j) {
      arrays[j - k] = kRules[j].array;
      counts[j - k] = element_count(kRules[j], c);
    }
    std::int32_t status = 0;
    if (end - k == 1) {
      DEFAL1(iwa, arrays[0], counts[0], nwpe, starts[0], label, status);
    } else {
      // DEFAL5 gets its own label variable, so the message below still carries the label of the
      // table row.
      std::int32_t inner_label = 0;
      DEFAL5(iwa, nwpe, arrays[0], counts[0], arrays[1], counts[1], arrays[2], counts[2], arrays[3],
             counts[3], arrays[4], counts[4], starts[0], starts[1], starts[2], starts[3], starts[4],
             inner_label, status);
    }
    // Runs before the status test: when a call fails part way, the arrays that did get a start are
    // still recorded and cleared. A start of 0 or less is skipped, which covers the unused slots.
    for (std::size_t j = 0; j < end - k; ++j) {
      if (starts[j] <= 0) continue;
      position(arrays[j]) = starts[j];
      clear_array(iwa, arrays[j]);
    }
    if (status != 0) {
      ierr = -1;
      ERRMES("DMSSYS", label, lpu, ierr);
      return;
    }
    k = end;
  }

  // Array 13 holds blank texts; DRLF word 1 is the integer 1.
  const View1<std::int32_t> texts = dms::array_view<std::int32_t>(iwa, sysdb::ipdms::kTexts);
  // A word of array 13 takes four characters, so the blanks go in word by word.
  for (std::int32_t w = 1; w <= texts.size(); ++w) CHAHOL("    ", texts.span(w, 1), 4);
  // DRLF is allocated as a real array; the integer view stores the bit pattern of integer 1 in it,
  // not the real value 1.0. The rule adds 1 to the counter and the minimum applies too, so word 1
  // exists.
  const View1<std::int32_t> drlf = dms::array_view<std::int32_t>(iwa, sysdb::ipdms::DRLF);
  drlf(1) = 1;

  // Without a general line the tables keep the zeros from the clearing; filling them would write
  // starts counted from 1.
  if (c(sysdb::isys::NLGEN) >= 1) {
    const View1<std::int32_t> offsets =
        dms::array_view<std::int32_t>(iwa, sysdb::ipdms::kGlOffsets);
    general_line_offsets(c, offsets.all());
  }
}

}  // namespace orva
