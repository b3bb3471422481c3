/*
 * Loads one channel of a run from the time-series file into the caller's array, in output units.
 * ANALYS2 drives the work: it takes the time step and the step window from the integration
 * records, has RIDCHA2 turn body, response type and channel number into a position in ICHST, reads
 * that series through TSFARR into the work array, scales it there with PPTSCA2 and copies it out.
 * Table lookups here fall back to a default, so an entry outside a table reads as nothing stored.
 * Failures come back as a negative ierr, reported with a label that tells which step failed.
 */
#include "exportprog/series_loading.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "postproc/channel_names.h"
#include "records/scratch_arrays.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/channel_groups.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dp_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;

// Work-array numbers of the read buffer and of the series TSFARR delivers. TSALOC is not told
// these numbers, so they have to agree with the arrays it creates.
constexpr I32 kGroups = dynarr::kChannelGroups;
constexpr I32 kBuffer = 900, kSeries = 901;

// One group's entry in IRSTOR: the number of channels and the 1-based position in ICHST of the
// first one. The others follow it directly, so channel c stands at first + c - 1.
struct Group {
  I32 count = 0;
  I32 first = 0;
};
// The two words lie side by side. Outside the table both read 0, which the callers take as a group
// without channels.
Group group(const StoredTables& t, I32 object, I32 type) {
  const View1<const I32, I64> table(t.irstor);
  const I64 at = channel_word(object, t.ngroups, RowGroup(type), 1);
  return {table.get_or(at, 0), table.get_or(at + 1, 0)};
}

// Runs CHANID for its status alone: the three texts it needs as output are dropped. A code that
// CHANID cannot resolve for this body gives false.
bool chanid(I32 iresp, I32 code, I32 ibdy, const StoredTables& t, I32 lpu) {
  std::string txresp(60, ' '), expl(60, ' '), unit(12, ' ');
  I32 st = 0;
  CHANID(iresp, code, txresp, expl, unit, false, t.isys, t.nwbdy, t.kbdy, t.nwcpl, t.kcpl, ibdy,
         t.ndir, t.dirs, t.kdyn, lpu, st);
  return st == 0;
}

}  // namespace

StoredWindow stored_window(std::span<const I32> IWA) {
  const auto ints = [&](I32 a) { return dms::array_view<const I32>(IWA, a); };
  const auto intint = layout::record_view(dynarr::intint::kLayout, ints(dynarr::kIntegrationInts));
  const I32 nts1 = intint.get_or(dynarr::intint::ISTART, 0);
  const I32 nts2 = intint.get_or(dynarr::intint::kLastStep, 0);
  // Both ends count: first step 101 and last step 1100 give {101, 1000}. A last step before the
  // first one falls through to the pregenerated length.
  if (nts1 >= 1 && nts2 >= nts1) return {nts1, nts2 - nts1 + 1};
  // No simulation stored a step: the pregenerated series, from step 1.
  return {1, layout::record_view(dynarr::simpar::kLayout, ints(dynarr::kSimulationParameters))
                 .get_or(dynarr::simpar::NT, 0)};
}

// The checks go from the widest to the narrowest, so the label tells how far the request got.
// IPOS, IPART and ICOMP keep the caller's values unless ICHAN lies within the group; when CHANID
// then rejects the code they are already set, so a caller has to look at ierr before using them.
void RIDCHA2(I32 IBDY, I32 IRESP, I32 ICHAN, const StoredTables& t, I32& IPOS, I32& IPART,
             I32& ICOMP, I32 LPU, I32& ierr) {
  ierr = 0;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("RIDCHA", label, LPU, ierr);
  };
  I32 total = 0, body_total = 0;
  // The loop runs one past NBDY because the stored tables carry one more object after the bodies,
  // which can own channels too. Negative counts are taken as 0 so that they cannot cancel the
  // counts of other groups.
  for (I32 i = 1; i <= t.nbdy + 1; ++i) {
    for (I32 k = 1; k <= kGroups; ++k) {
      const I32 n = std::max(group(t, i, k).count, 0);
      total += n;
      if (i == IBDY) body_total += n;
    }
  }
  if (total <= 0) return fail(200);
  if (body_total <= 0) {
    write_line(LPU, " *** ERROR INPUT, NO RESPONSE STORED FOR THIS BODY");
    return fail(300);
  }
  const View1<const I32, I64> ichst(t.ichst);
  const Group g = group(t, IBDY, IRESP);
  if (g.count <= 0) {
    write_line(LPU, " *** given response type not stored for this body");
    return fail(500);
  }
  if (ICHAN < 1 || ICHAN > g.count) return fail(1000);
  // With first = 41 and ICHAN = 3 the position is 43; a code of 23 found there gives part 2 and
  // component 3.
  IPOS = g.first + ICHAN - 1;
  const I32 code = ichst.get_or(IPOS, -1);
  IPART = code / 10;
  ICOMP = code % 10;
  if (!chanid(IRESP, code, IBDY, t, LPU)) return fail(1000);
}

void PPTSCA2(std::span<float> X, I32 N, I32 IRESP, I32 ICODE, I32 IBDY, const StoredTables& t) {
  I32 kind = 0;
  // For this one response type the scale also depends on the controller kind. It is found in two
  // steps: the body's KBDY row, which starts at (IBDY - 1) * nwbdy + 1, holds the position of its
  // record in KDYN, and that record holds the kind. For other types kind stays 0.
  if (IRESP == group_number(ChannelGroup::kDpEstimators)) {
    const View1<const I32, I64> kbdy(t.kbdy);
    const I32 j = layout::word_or(kbdy, (static_cast<I64>(IBDY) - 1) * t.nwbdy + 1,
                                  sysdb::kbdy::kDpRecord, 0);
    kind = layout::word_or(View1<const I32, I64>(t.kdyn), j, sysdb::kdyn::kController, 0);
  }
  const ChannelScale scale = channel_scale(IRESP, ICODE, kind);
  const float factor = scale == ChannelScale::kDegrees ? kDegreesPerRadianF : 1.0f;
  const bool divide = scale == ChannelScale::kPerTwoPi;
  // Values that need neither conversion leave here untouched, so the loop below has just two cases
  // to tell apart.
  if (factor == 1.0f && !divide) return;
  // N is held to the length of the span, and a negative N converts nothing.
  const I32 n = std::min<I32>(N, static_cast<I32>(X.size()));
  const View1<float> x(X.first(static_cast<std::size_t>(std::max(n, 0))));
  for (I32 k = 1; k <= n; ++k) {
    // v x 180 / pi, as the conversion is written; a rotation frequency over 2 pi.
    x(k) = divide ? x(k) / (2.0f * kPiF) : x(k) * 180.0f / kPiF;
  }
}

void ANALYS2(const SeriesSource& src, I32 ISER, I32 IBDY, I32 IRESP, I32 ICHAN, I32 NSTEP,
             std::span<float> TSER, float& DT, I32& ierr) {
  ierr = 0;
  // fail() captures label by reference, so it has to be set before the step it stands for: 300 for
  // the channel lookup, 500 for the allocation, 600 for the read.
  I32 label = 100;
  const StoredTables& t = *src.tables;
  const auto fail = [&]() {
    ierr = -1;
    ERRMES("ANALYS2", label, src.lpu, ierr);
  };
  const auto ints = [&](I32 a) { return dms::array_view<const I32>(std::span<const I32>(src.iwa), a); };
  const auto intint = layout::record_view(dynarr::intint::kLayout, ints(dynarr::kIntegrationInts));
  const I32 nts1 = intint.get_or(dynarr::intint::ISTART, 0);
  const I32 nts2 = intint.get_or(dynarr::intint::kLastStep, 0);
  const I32 nspr = intint.get_or(dynarr::intint::kBlockLength, 0);
  const I32 nchrec = intint.get_or(dynarr::intint::NNCHAN, 0);
  // DT is set ahead of the checks, so the caller has the time step even when the series turns out
  // as zeros or the call fails.
  DT = layout::record_view(
           dynarr::intreal::kLayout,
           dms::array_view<const float>(std::span<const I32>(src.iwa), dynarr::kIntegrationReals))
           .get_or(dynarr::intreal::DT, 0.0f);
  const I32 kind = View1<const I32, I64>(ints(dynarr::kChannelKinds).all())
                       .get_or(activation_word(IBDY, t.ngroups, RowGroup(IRESP)), 0);
  // Every series is read over the steps the run stored, the pregenerated ones too (they hold
  // the whole FFT length, from step 1): so all series of a run share one time axis.
  const StoredWindow window = stored_window(src.iwa);
  const I32 its1 = window.first, nspan = window.steps;
  const I32 n = std::min<I32>(NSTEP, static_cast<I32>(TSER.size()));
  const View1<float> tser(TSER.first(static_cast<std::size_t>(std::max(n, 0))));

  label = 300;
  I32 ipos = 0, ipart = 0, icomp = 0, st = 0;
  RIDCHA2(IBDY, IRESP, ICHAN, t, ipos, ipart, icomp, src.lpu, st);
  // RIDCHA2 has reported its own label by now; fail() adds the ANALYS2 message and sets the
  // caller's ierr, which st does not touch.
  if (st < 0) return fail();

  if (kind != 1 && kind != 3 && nts2 <= nts1) {
    std::ranges::fill(tser.all(), 0.0f);
    // The series is still exported (the file layouts do not change), but not silently.
    const std::string warning = Line()
                                    .a(" *** WARNING *** Series")
                                    .i(ISER, 5)
                                    .a(": body")
                                    .i(IBDY, 4)
                                    .a(", response")
                                    .i(IRESP, 3)
                                    .a(", channel")
                                    .i(ICHAN, 4)
                                    .a(" was not stored; written as zeros")
                                    .str();
    write_line(src.iterm, warning);
    write_line(src.lpu, warning);
    // ierr is still 0 here, so the caller goes on with the zeros as with any other series.
    return;
  }

  ScratchArrays guard(src.iwa, src.ipdms, kBuffer);
  label = 500;
  // The program's work array has a fixed size: when a series does not fit, say how long a
  // series it takes. The analysis arrays take 13 words a step (the series and its spectrum
  // room, seven arrays of one real, one of three, one of a double) and one block of the file;
  // five more words cover the two single words and the alignment of the double array.
  const std::int64_t total_words = DMSGET(src.iwa, dms::kPointers, dms::kWorkSize.position());
  // The free pointer names the first free word, hence the + 1: with 1000 words in total and the
  // pointer at 901, words 901 to 1000 are free, which is 100.
  const std::int64_t free_words =
      total_words - DMSGET(src.iwa, dms::kPointers, dms::kFreePointer.position()) + 1;
  TSALOC(src.iwa, src.ipdms, nspr, 1, nspan, 1, nspan, src.test, src.lpu, st);
  if (st < 0) {
    // With 13517 free words and nspr = 512, 13000 words remain for the steps and the largest
    // series is 1000 steps. The lower bound of 0 covers a work array that cannot even take the
    // block.
    const std::int64_t largest = std::max<std::int64_t>((free_words - nspr - 5) / 13, 0);
    // The size that takes them, in the megabytes of ORVA_MEM, rounded up.
    const std::int64_t needed = total_words - free_words + 13 * std::int64_t{nspan} + nspr + 5;
    const std::int64_t megabytes = (needed + kWorkWordsPerMegabyte - 1) / kWorkWordsPerMegabyte;
    const std::int64_t most = kMaxWorkWords / kWorkWordsPerMegabyte;
    const std::string text =
        " *** The series of this run hold " + std::to_string(nspan) +
        " steps; hulvet's work array of " + std::to_string(total_words) +
        " words takes series of at most " + std::to_string(largest) + " steps" +
        (megabytes <= most ? "; ORVA_MEM=" + std::to_string(megabytes) + " (megabytes) takes them"
                           : "; ORVA_MEM (at most " + std::to_string(most) +
                                 " megabytes) cannot make room for them");
    write_line(src.lpu, text);
    // The screen gets its own copy only when it is a real unit and not the print file itself;
    // otherwise the text would appear twice.
    if (src.iterm > 0 && src.iterm != src.lpu) write_line(src.iterm, text);
    return fail();
  }
  label = 600;
  // TSFARR is asked for one series, named by its position in ICHST and not by the user's series
  // number ISER.
  const std::vector<I32> iser = {ipos};
  const std::span<float> series = dms::array_view<float>(src.iwa, kSeries).all();
  TSFARR(1, iser, its1, nspan, 1, nspan, dms::array_view<float>(src.iwa, kBuffer).all(), series,
         nspr, nchrec, nts2, src.key, ints(dynarr::kTsfEntries).all(), src.test, src.lpu, st);
  if (st < 0) return fail();
  label = 700;
  const I32 code = View1<const I32, I64>(t.ichst).get_or(ipos, 0);
  const I32 m = std::min(n, nspan);
  // The scaling is done in the work array before the copy, and over the m values that are handed
  // on, not over the whole stored window.
  PPTSCA2(series, m, IRESP, code, IBDY, t);
  std::copy_n(series.begin(), std::max(m, 0), TSER.begin());
  // A shorter stored window leaves no earlier series' values behind.
  for (I32 k = std::max(m, 0) + 1; k <= n; ++k) tser(k) = 0.0f;
}

}  // namespace orva
