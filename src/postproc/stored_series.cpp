/*
 * Lists the channels a run has stored, copies windows of stored series into a matrix, and creates
 * the work arrays for analysing them. The listing is a dialogue: a summary of the groups in
 * IRSTOR, then a question repeated until the user ends it, with the channel codes taken from
 * ICHST. The window reader goes through its blocks twice with the same walk, first to check the
 * steps and then to read them, so a refused window leaves the output unchanged. The work arrays
 * are created in a fixed chain that stops at the first failure. LISTOR, TSFARR and TSALOC share
 * the same trace messages and report a failure as ierr -1 through ERRMES.
 */
#include "postproc/stored_series.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "postproc/channel_names.h"
#include "records/print_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/channel_groups.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/program_start.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;

// Bounds the response types summarised: a type above it is not listed, even when IRSTOR has room
// for more types per object.
constexpr I32 kGroups = dynarr::kChannelGroups;
constexpr I32 kBodyNamespace = 1;
constexpr I32 kSummaryPause = 15;
constexpr I32 kListPause = 40;
constexpr I32 kMaxGroupSummaryLines = 13;

// A mode outside 0..2 gives an empty text; the summary passes -1 for response types that have no
// mode.
std::string_view mode_text(I32 mode) {
  constexpr std::array<std::string_view, 3> kModes = {"Total", "LF", "HF"};
  return mode >= 0 && mode <= 2 ? kModes.at(static_cast<std::size_t>(mode)) : "";
}

bool traced(const TestPrintTable& test, std::string_view name, I32 lpu) {
  I32 status = 0;
  return IPRINT(test.nrpri, test.names, test.amounts, name, lpu, status) > 0;
}

// The count and first position of response type k of object i in IRSTOR (0, 0 outside it).
struct Group {
  I32 count = 0;
  I32 first = 0;
};
// IRSTOR holds l pairs per object, counted from 1. With l = 36, object 1 and type 29 the count is
// at 2 * 29 - 1 = 57 and the first position at 58. k must not exceed l, or the pair belongs to the
// next object.
Group group(std::span<const I32> irstor, I32 l, I32 i, I32 k) {
  const View1<const I32> table(irstor);
  const I64 at = 2 * ((static_cast<I64>(i) - 1) * l + k) - 1;
  return {table.get_or(at, 0), table.get_or(at + 1, 0)};
}

// The origin follows the last body as object nbdy + 1 and has a fixed name; the other names come
// from the id map.
std::string body_name(I32 i, I32 nbdy) {
  if (i == nbdy + 1) return "ORIGO   ";
  FixedText id(8);
  I32 status = 0;
  GET_CHID(i, id, kBodyNamespace, status);
  return id.str();
}

// One LISTOR call: keeps views of the caller's tables, so they must outlive it. run() leads the
// dialogue; summary() and channel_list() write the screens and hand failures back to it.
class Listing {
 public:
  Listing(I32 nwbdy, I32 l, I32 nbdy, std::span<const I32> kbdy, std::span<const I32> irstor,
          std::span<const I32> ichst, std::span<const I32> isys, I32 nwcpl,
          std::span<const I32> kcpl, I32 ndir, std::span<const float> dirs,
          std::span<const I32> kdyn, bool xy, I32& ifile, I32& iresu, I32 iterm, I32 lpu)
      : nwbdy_(nwbdy),
        l_(l),
        nbdy_(nbdy),
        kbdy_(kbdy),
        irstor_(irstor),
        ichst_(ichst),
        isys_(isys),
        nwcpl_(nwcpl),
        kcpl_(kcpl),
        ndir_(ndir),
        dirs_(dirs),
        kdyn_(kdyn),
        xy_(xy),
        ifile_(ifile),
        iresu_(iresu),
        iterm_(iterm),
        lpu_(lpu) {}

  // The label of the failure, 0 on success.
  I32 run() {
    if (I32 label = summary(); label != 0) return label;
    ListorState& s = listor_state();
    for (;;) {
      // The previous answers go in as the values to start from, so a user can keep the body and
      // change only the response type.
      std::array<I32, 2> answers = {s.body, s.response};
      I32 given = 0, status = 0;
      INPIAR(ifile_, iresu_, idword_, "BODY and RESPONSE no.", 2, given, 0, kGroups, answers,
             status);
      if (status < 0) return 110;
      // Only values really given are stored, also when they are then found unusable. The closing
      // answer 0 is stored too, so the next listing starts from body 0.
      if (given >= 1) s.body = answers[0];
      if (given >= 2) s.response = answers[1];
      // Tested before the group is looked up, since no object has number 0.
      if (given == 0 || answers[0] == 0) return 0;
      // A body the run does not have is asked again, as a lone body is.
      if (given == 1 || answers[0] > nbdy_ + 1) continue;
      const Group g = group(irstor_, l_, answers[0], answers[1]);
      // A type the body does not store brings the summary back, to show what can be chosen, and
      // then the question again.
      if (answers[1] < 1 || g.count <= 0) {
        if (I32 label = summary(); label != 0) return label;
        continue;
      }
      if (!channel_list(answers[0], answers[1], g)) return 110;
    }
  }

 private:
  void show(const std::string& line) { DISTEX(0, 0, 1, std::span(&line, 1)); }

  bool pause() {
    I32 status = 0;
    RETCON(ifile_, iresu_, idword_, 1, status);
    return status >= 0;
  }

  // The codes of a group, refused when the table does not hold them.
  std::span<const I32> codes(const Group& g) const {
    // The sum is formed in 64 bits so that a damaged table cannot overflow it. With 9 codes, first
    // 9 and count 1 just fit (9 + 1 - 1 = 9). The empty result is how callers recognise a bad
    // group.
    if (g.first < 1 || g.count < 1 ||
        static_cast<I64>(g.first) + g.count - 1 > static_cast<I64>(ichst_.size())) {
      return {};
    }
    return View1<const I32>(ichst_).span(g.first, g.count);
  }

  I32 summary() {
    const std::array<std::string, 3> head = {
        " IBDY    CHBDY  IRESP      RESPONSE                    MODE   # CHANNELS  Series no.",
        std::string(84, '-')};
    const std::string title = " Summary of responses stored on time series file:";
    DISTEX(1, 0, 1, std::span(&title, 1));
    DISTEX(1, 0, 2, head);
    I32 shown = 0;
    for (I32 i = 1; i <= nbdy_ + 1; ++i) {
      I64 sum = 0;
      // A negative count is taken as 0, so it cannot cancel the channels of another type and hide
      // the object.
      for (I32 k = 1; k <= kGroups; ++k) sum += std::max(group(irstor_, l_, i, k).count, 0);
      if (sum <= 0) continue;
      const std::string name = body_name(i, nbdy_);
      for (I32 k = 1; k <= kGroups; ++k) {
        const Group g = group(irstor_, l_, i, k);
        if (g.count <= 0) continue;
        const std::span<const I32> c = codes(g);
        if (c.empty()) return 110;
        I32 mode = -1;
        // The tens digit of the group's first code gives the mode: codes 1 to 6 give 0 (Total), 15
        // gives 1 (LF), 25 gives 2 (HF). A group with codes 15 and 25 is therefore shown as LF.
        if (k == 29 || k == 30 || k == 32 || k == 33) mode = c.front() / 10;
        // Type 31 is HF whatever its codes are; a code 11 would otherwise read as LF.
        if (k == 31) mode = 2;
        show(Line()
                 .x(1)
                 .i(i, 4)
                 .x(3)
                 .a(pad(name, 8))
                 .i(k, 3)
                 .x(3)
                 .a(pad(listing_response_name(k), 32))
                 .x(2)
                 .a(pad(mode_text(mode), 5))
                 .i(g.count, 6)
                 .i(g.first, 9)
                 .a(" : ")
                 .i(static_cast<I64>(g.first) + g.count - 1, 5)
                 .str());
        if (++shown % kSummaryPause == 0 && !pause()) return 220;
      }
    }
    DISTEX(1, 0, 0, {});
    // True only for a remainder of 14, for example after 14 or 29 lines, when the closing text
    // would no longer fit with the last lines. After 15 lines the remainder is 0, as the loop has
    // just paused.
    if (shown % kSummaryPause > kMaxGroupSummaryLines && !pause()) return 220;
    show("Further information is obtained by specifying");
    return 0;
  }

  // Writes one row per channel of the group. False stands for a bad group, a CHANID failure or an
  // ended pause alike; run() turns each into label 110.
  bool channel_list(I32 ibdy, I32 iresp, const Group& g) {
    const std::span<const I32> c = codes(g);
    if (c.empty()) return false;
    std::string resp(60, ' '), expl(60, ' '), unit;
    I32 status = 0;
    // This first call is needed only for the response name in the title; the loop below asks again
    // for each code, the first included.
    CHANID(iresp, c.front(), resp, expl, unit, xy_, isys_, nwbdy_, kbdy_, nwcpl_, kcpl_, ibdy,
           ndir_, dirs_, kdyn_, lpu_, status);
    if (status != 0) return false;
    const std::string title = std::string(rtrim(resp)) + " time series for body " +
                              std::string(rtrim(body_name(ibdy, nbdy_))) + " contains:";
    DISTEX(1, 1, 1, std::span(&title, 1));
    const std::string head = "Chan. no   Id    Explanation                                 Unit";
    DISTEX(0, 1, 1, std::span(&head, 1));
    I32 j = 0;
    for (const I32 code : c) {
      CHANID(iresp, code, resp, expl, unit, xy_, isys_, nwbdy_, kbdy_, nwcpl_, kcpl_, ibdy, ndir_,
             dirs_, kdyn_, lpu_, status);
      if (status != 0) return false;
      // Numbers the rows within this group from 1; it is not the series number shown in the
      // summary.
      ++j;
      write_line(
          iterm_,
          Line().x(1).i(j, 5).x(1).i(code, 7).x(4).a(pad(expl, 40)).x(4).a(pad(unit, 12)).str());
      if (j % kListPause == 0 && !pause()) return false;
    }
    return true;
  }

  I32 nwbdy_, l_, nbdy_;
  std::span<const I32> kbdy_, irstor_, ichst_, isys_;
  I32 nwcpl_;
  std::span<const I32> kcpl_;
  I32 ndir_;
  std::span<const float> dirs_;
  std::span<const I32> kdyn_;
  bool xy_;
  // References, not copies: a print amount changed at a prompt holds for the following prompts and
  // reaches the caller.
  I32& ifile_;
  I32& iresu_;
  I32 iterm_, lpu_;
  std::array<I32, 2> idword_ = {0, 0};
};

// Handed to module_instance as the reset of this state: both remembered answers go back to 0.
void reset_listor_state() { listor_state() = ListorState{}; }

}  // namespace

// The response-type names of the stored-data listing.
std::string_view listing_response_name(std::int32_t type) {
  return View1{kChannelGroupTable}(type).listing_text;
}

ListorState& listor_state() { return module_instance<ListorState>(&reset_listor_state); }

void LISTOR(I32 NWBDY, I32 L, I32 NBDY, std::span<const I32> KBDY, std::span<const I32> IRSTOR,
            std::span<const I32> ICHST, std::span<const I32> ISYS, I32 NWCPL,
            std::span<const I32> KCPL, I32 NDIR, std::span<const float> DIRS,
            std::span<const I32> KDYN, bool XY, I32& IFILE, I32& IRESU, I32 ITERM,
            const TestPrintTable& test, I32 LPU, I32& ierr) {
  const bool trace = traced(test, "LISTOR", LPU);
  if (trace) ENTMES("LISTOR", LPU);
  Listing listing(NWBDY, L, NBDY, KBDY, IRSTOR, ICHST, ISYS, NWCPL, KCPL, NDIR, DIRS, KDYN, XY,
                  IFILE, IRESU, ITERM, LPU);
  ierr = 0;
  if (const I32 label = listing.run(); label != 0) {
    ierr = -1;
    ERRMES("LISTOR", label, LPU, ierr);
  }
  if (trace) LEAMES("LISTOR", LPU);
}

void TSFARR(I32 NREAD, std::span<const I32> ISER, I32 ISTART, I32 NSPAN, I32 ISKIP, I32 LDIM,
            std::span<float> BUF, std::span<float> OUT, I32 NSPR, I32 NCHREC, I32 NSTEP,
            std::span<const I32, keyed::kKeyWords> KEY, std::span<const I32> MFP,
            const TestPrintTable& test, I32 LPU, I32& ierr) {
  const bool trace = traced(test, "TSFARR", LPU);
  if (trace) ENTMES("TSFARR", LPU);
  ierr = 0;
  // Each early return goes through here, so that the reason, the ERRMES report and the leave trace
  // stay together. It may be called only before the first read.
  const auto refuse = [&](I32 label, const std::string& why) {
    ierr = -1;
    write_line(LPU, Line().x(1).a("*** ERROR *** ").a(why).str());
    ERRMES("TSFARR", label, LPU, ierr);
    if (trace) LEAMES("TSFARR", LPU);
  };
  // These checks come first because the code below divides by ISKIP and NSPR and indexes ISER up
  // to NREAD.
  if (NREAD < 1 || ISTART < 1 || NSPAN < 1 || ISKIP < 1 || NSPR < 1 || NCHREC < 1 ||
      static_cast<I64>(ISER.size()) < NREAD) {
    return refuse(100, "Illegal series window or block parameters");
  }
  // The values per series, the first step included: NSPAN 25 and ISKIP 4 give 24 / 4 + 1 = 7.
  const I32 m = (NSPAN - 1) / ISKIP + 1;
  if (m > LDIM || static_cast<I64>(LDIM) * NREAD > static_cast<I64>(OUT.size()) ||
      static_cast<I64>(BUF.size()) < NSPR) {
    return refuse(100, "The series window does not fit the output array");
  }
  const View1<const I32> iser(ISER);
  const View1<const I32, I64> mfp(MFP);
  const I64 entries = static_cast<I64>(MFP.size()) / 2;
  const I64 last = static_cast<I64>(ISTART) + NSPAN - 1;
  if (NSTEP > 0 && last > NSTEP) return refuse(100, "Steps beyond the last stored step");
  // Blocks count from 1, and the division rounds up: with NSPR 10, steps 8 to 32 lie in blocks 17
  // / 10 = 1 to 41 / 10 = 4.
  const I64 b1 = (ISTART + static_cast<I64>(NSPR) - 1) / NSPR;
  const I64 b2 = (last + NSPR - 1) / NSPR;
  // Walks the blocks of series i; `take(e, first, lastpos)` gets each block that holds a step
  // taken, with the block's positions of the first and last of them.
  const auto walk = [&](I32 i, const auto& take) {
    // Steps taken in earlier blocks. It keeps the stride going across block borders and gives the
    // row offset in the output column.
    I64 taken = 0;
    for (I64 b = b1; b <= b2; ++b) {
      // Position within block b of the next step due. For ISTART 8, ISKIP 4 and NSPR 10, block 1
      // gives step 8 alone, so block 2 starts at 8 - 10 + 1 * 4 = 2, which is step 12.
      const I64 first = ISTART - (b - 1) * NSPR + taken * ISKIP;
      const I64 lastpos = std::min<I64>(NSPR, last - (b - 1) * NSPR);
      // A stride longer than the rest of a block passes over it. For steps 1, 14 and 27 of 35,
      // block 4 would start at position 10 but ends at 5, so it is neither checked nor read.
      if (first > lastpos) continue;
      const I64 count = (lastpos - first) / ISKIP + 1;
      // Entries run through all series of a block before the next block: with 3 series per block,
      // series 1 of block 2 is entry 4.
      const I64 e = (b - 1) * NCHREC + iser(i);
      if (!take(e, first, first + (count - 1) * ISKIP, taken)) return false;
      taken += count;
    }
    return true;
  };
  // Every step must lie within the stored length of its block; an entry that is not on the file
  // (outside the table, or without a record) is left to the read, which reports it. An entry on
  // the file with length 0 holds no step: the read would succeed and leave the buffer as it was.
  for (I32 i = 1; i <= NREAD; ++i) {
    // A number above NCHREC would not fail by itself: it would point to an entry of a later block
    // and give another series' values.
    if (iser(i) < 1 || iser(i) > NCHREC) return refuse(100, "Series number outside the block");
    const bool inside = walk(i, [&](I64 e, I64, I64 lastpos, I64) {
      if (e < 1 || e > entries || mfp(2 * e - 1) <= 0) return true;
      // Compares the last step taken, not the end of the window: a block stored with 3 steps still
      // serves a window that needs only its first 3.
      return lastpos <= mfp(2 * e);
    });
    if (!inside) return refuse(100, "Steps beyond the stored length of the series");
  }
  const I32 unit =
      layout::record_view(keyed::kKeyLayout, View1<const I32>(KEY))(keyed::kWriterUnit);
  const View1<float> buf(BUF);
  // The columns are LDIM apart, so rows M + 1 to LDIM of each column keep what they held.
  const Matrix1<float> out(OUT, LDIM, NREAD);
  for (I32 i = 1; i <= NREAD; ++i) {
    const bool read = walk(i, [&](I64 e, I64 first, I64 lastpos, I64 taken) {
      I32 status = 0;
      // Reads the whole block into BUF, replacing the one before, so its values must be copied out
      // before the next call. The entry is held to the 32-bit range that the argument can take.
      GETRAR(unit, MFP, BUF, static_cast<I32>(std::min<I64>(e, INT32_MAX)), 1, LPU, status);
      if (status != 0) return false;
      // Continues the column after the rows filled from earlier blocks; the increment comes before
      // the store because rows count from 1.
      I32 row = static_cast<I32>(taken);
      for (I64 pos = first; pos <= lastpos; pos += ISKIP)
        out(++row, i) = buf(static_cast<I32>(pos));
      return true;
    });
    // The first read error ends the work for all series, and values already copied stay in OUT,
    // unlike after a refusal.
    if (!read) {
      ierr = -1;
      ERRMES("TSFARR", 0, LPU, ierr);
      break;
    }
  }
  if (trace) LEAMES("TSFARR", LPU);
}

// The sizes must stay in step with those TSALOC asks for: a change to an array there needs the
// same change here.
std::int64_t tsaloc_words(I32 NSPR, I32 NREAD, I32 N, I32 KIND, I32 LDIM) {
  const I64 nr = ISETMC(mc::kWordsPerReal), nd = ISETMC(mc::kWordsPerDouble);
  const I64 nn = std::max(N, 1), ldim = LDIM;
  const I64 nspec = KIND == 3 ? ldim / 2 + 1 : 1;
  // Which size is larger depends on NREAD. With LDIM 1024, one series takes 1026 words rather than
  // 1025, two give 2050 either way, and three take 3075 rather than 3074.
  const I64 series = std::max(ldim * NREAD + 2, (ldim + 1) * NREAD);
  // Each of the twelve arrays may start one double further on.
  return nr * (std::max<I64>(NSPR, 0) + series + 7 * nn + 2 * nspec + 3 * ldim) + nd * ldim +
         12 * nd;
}

// Each step runs only while status is 0, so label still names the failing array at the end. Arrays
// created before a failure are not released here.
void TSALOC(std::span<I32> IWA, std::span<I32> IPDMS, I32 NSPR, I32 NREAD, I32 N, I32 KIND,
            I32 LDIM, const TestPrintTable& test, I32 LPU, I32& ierr) {
  const bool trace = traced(test, "TSALOC", LPU);
  if (trace) ENTMES("TSALOC", LPU);
  const I32 nr = ISETMC(mc::kWordsPerReal);
  const I32 nd = ISETMC(mc::kWordsPerDouble);
  const View1<I32> ipdms(IPDMS);
  const I32 nn = std::max(N, 1);
  const I32 nspec = KIND == 3 ? LDIM / 2 + 1 : 1;
  // The spectrum takes N + 2 words of a series of N = LDIM values.
  const I64 series =
      std::max(static_cast<I64>(LDIM) * NREAD + 2, (static_cast<I64>(LDIM) + 1) * NREAD);
  I32 label = 900;
  I32 status = 0;
  DEFAL1(IWA, 900, NSPR, nr, ipdms(900), label, status);
  if (status == 0) {
    label = 901;
    // The count is formed in 64 bits and held to the 32-bit limit, so an oversized request stays
    // huge and cannot wrap round to a small or negative one.
    DEFAL1(IWA, 901, static_cast<I32>(std::min<I64>(series, INT32_MAX)), nr, ipdms(901), label,
           status);
  }
  if (status == 0) {
    label = 902;
    DEFAL5(IWA, nr, 902, nn, 903, nn, 904, nn, 905, nn, 906, nn, ipdms(902), ipdms(903), ipdms(904),
           ipdms(905), ipdms(906), label, status);
  }
  // Array number, count and words per value. The first two rows complete the group of equal arrays
  // begun by the DEFAL5 call.
  const std::array<std::array<I64, 3>, 5> rest = {{{907, nn, nr},
                                                   {908, nn, nr},
                                                   {909, nspec, nr},
                                                   {910, nspec, nr},
                                                   {911, 3 * static_cast<I64>(LDIM), nr}}};
  for (const auto& [array, count, words] : rest) {
    if (status != 0) break;
    label = static_cast<I32>(array);
    DEFAL1(IWA, label, static_cast<I32>(std::min<I64>(count, INT32_MAX)), static_cast<I32>(words),
           ipdms(label), label, status);
  }
  if (status == 0) {
    label = 918;
    // The only array of doubles, hence nd words per value instead of nr.
    DEFAL1(IWA, 918, LDIM, nd, ipdms(918), label, status);
  }
  ierr = 0;
  if (status != 0) {
    ierr = -1;
    ERRMES("TSALOC", label, LPU, ierr);
  } else if (trace && IPRINT(test.nrpri, test.names, test.amounts, "TSALOC", LPU, status) >= 2) {
    // At test-print amount 2 or more, lists the start indexes 900 to 919; those from 912 to 917
    // and 919 are not set by this routine.
    IARCON("IPDMS", 20, ipdms.span(900, 20), LPU);
  }
  if (trace) LEAMES("TSALOC", LPU);
}

}  // namespace orva
