/*
 * Takes one body, picked by the user, from a system description file into the input program's
 * store. RESYST opens the file and drives a ReadBack object through listing, question, reading and
 * clean-up. Reading runs the body reader twice over the same cards: the first pass counts, DMSBDY
 * lays out arrays from those counts, and the second pass stores into them. Those arrays live in a
 * second store nested in the free words of the input program's store. PUTBDY, through TakeOver,
 * then copies the accepted groups into the input program's own arrays before the nested store is
 * released.
 */
#include "syswriter/body_readback.h"

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "bodysystem/body_system.h"
#include "cards/card_reader.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "records/keyed_records.h"
#include "records/store_shorthands.h"
#include "runadmin/body_records.h"
#include "runadmin/card_helpers.h"
#include "runadmin/file_admin.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/unit_texts.h"
#include "store/dms.h"
#include "store/dms_free.h"
#include "sysdesc/body_init.h"
#include "sysdesc/body_reader.h"
#include "sysdesc/reader_context.h"
#include "sysdesc/reader_memory.h"
#include "sysdesc/sysdb_storage.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace readback {

std::int32_t PositionTable::at(std::int32_t n) const {
  return View1<const std::int32_t>(std::span<const std::int32_t>(entries_))(n);
}

// A number outside 1 to kEntries is dropped without a message, and a negative start is stored as
// 0. Callers can therefore pass on whatever start the store gave them.
void PositionTable::set(std::int32_t n, std::int32_t start) {
  if (n < 1 || n > kEntries) return;
  const View1<std::int32_t> entries(entries_);
  entries(n) = std::max(start, 0);
}

// The span begins right behind entry kArrayOffset, so its first element belongs to the reader's
// array 1. Writing through it changes this table, which is how the reader and the input program's
// numbering share one set of positions.
std::span<std::int32_t> PositionTable::reader_entries() {
  return std::span<std::int32_t>(entries_).subspan(static_cast<std::size_t>(kArrayOffset));
}

}  // namespace readback

namespace {

namespace rbk = readback;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace ip = sysdb::ipdms;
namespace bs = body_store;
using Counters = sysdb_storage::Counters;

// The input program's number of the reader's array `reader_array`.
constexpr std::int32_t as_input(std::int32_t reader_array) {
  return reader_array + rbk::kArrayOffset;
}
namespace rb = sysdb::irbdy;
namespace ix = bs::BodyIdx;
namespace st = bs::BodyStat;
// Words of the reader's body record and read flags, and of the input program's index and status
// tables.
using KbdyWord = kb::Word;
using IrbdyWord = rb::Word;
using IndexWord = bs::IndexWord;
using StatusWord = bs::StatusWord;

constexpr std::int32_t kNchw = 4;
// A description slot is two text lines. The character count is divided by the characters per word,
// so a line length of 60 would give 2 * 60 / 4 = 30 words.
constexpr std::int32_t kSlotWords = 2 * bs::slot::kLineLength / kNchw;

// Lines to the print file and, when it is another unit, to the screen.
void both(std::string_view text, std::int32_t iunit, std::int32_t iterm) {
  PRITEX(text, iunit);
  if (iterm != iunit) PRITEX(text, iterm);
}
void blank_both(std::int32_t n, std::int32_t iunit, std::int32_t iterm) {
  PRILFD(n, iunit);
  if (iterm != iunit) PRILFD(n, iterm);
}

// Sets ierr before the call because ERRMES is handed it along with the label. The label is the
// number that tells the reader of the print file which step gave up.
void fail(std::string_view name, std::int32_t label, std::int32_t iunit, std::int32_t& ierr) {
  ierr = -1;
  ERRMES(name, label, iunit, ierr);
}

// Test-print listing of `n` words under `name`, ten to a line.
void list_words(std::string_view name, std::span<const std::int32_t> words, std::int32_t first,
                std::int32_t iunit) {
  PRITEX(std::string(name) + ":", iunit);
  std::string line;
  for (std::size_t k = 0; k < words.size(); ++k) {
    line += fmt_i(words[k], 8);
    // The row is written when ten words are gathered or the last word is reached, so a short last
    // row still comes out. The number in front is that of the row's first word: 23 words with
    // first = 1 give rows headed 1, 11 and 21. An empty span prints just the name.
    if ((k + 1) % 10 == 0 || k + 1 == words.size()) {
      PRITEX(fmt_i(first + static_cast<std::int64_t>(k / 10) * 10, 5) + ":" + line, iunit);
      line.clear();
    }
  }
}

// --- DMSBDY's table ----------------------------------------------------------------------------
// The reader's system counters, read by their words (as wide numbers, for the products).
struct C {
  layout::RecordOf<sysdb::isys::kLayout, const std::int32_t> isys;
  std::int64_t operator()(layout::word_t<sysdb::isys::kLayout> w) const { return isys(w); }
};
// One array of the reader's store. The label is the error number DMSBDY reports when the array
// can't be defined; rows share labels, so a number points to a block of rows rather than to one
// array.
struct LayoutRow {
  std::int32_t label;
  std::int32_t array;  // input program's numbering
  std::int64_t (*count)(const C&);
};
// DMSBDY defines the arrays in this order and stops at the first that fails. The counts are lower
// limits: a result below 1 is raised to 1, and a larger count from static_rule() wins. Rows scaled
// by NBDY are sized for one body, because after_first_pass() sets NBDY to 1 before the table is
// used; the KGUIDE row then asks for 9 * 1 = 9 elements.
const LayoutRow kLayout[] = {
    {1100, as_input(ip::kTexts), [](const C& c) { return c(sy::NTXARR); }},
    {1100, as_input(ip::KBDY), [](const C& c) { return c(sy::NIKBDY) * c(sy::NBDY); }},
    {1100, as_input(ip::IRBDY), [](const C& c) { return c(sy::NBDY) * c(sy::NIRBDY); }},
    {1200, as_input(ip::kEnvironment), [](const C&) -> std::int64_t { return 20; }},
    {1200, as_input(ip::POSINI), [](const C& c) { return 6 * c(sy::NBDY); }},
    {1200, as_input(ip::COG), [](const C& c) { return 3 * c(sy::NBDY); }},
    {1200, as_input(ip::RMAS), [](const C& c) { return 7 * c(sy::NBDY); }},
    {1250, as_input(ip::KRETF), [](const C& c) { return c(sy::NIKRET); }},
    {1300, as_input(ip::AMAS), [](const C& c) { return c(sy::NIAMAS); }},
    {1300, as_input(ip::RETF), [](const C& c) { return c(sy::NIRETF); }},
    {1300, as_input(ip::STIF), [](const C& c) { return c(sy::NISTIF); }},
    {1300, as_input(ip::DMPL), [](const C& c) { return c(sy::NIDMPL); }},
    {1300, as_input(ip::DMPQ), [](const C& c) { return c(sy::NIDMPQ); }},
    {1400, as_input(ip::F1TR), [](const C& c) { return c(sy::NIF1TR); }},
    {1400, as_input(ip::R1TR), [](const C& c) { return c(sy::NIR1TR); }},
    {1400, as_input(ip::WICO), [](const C& c) { return c(sy::NIWICO); }},
    {1400, as_input(ip::C1CO), [](const C& c) { return c(sy::NIC1CO); }},
    {1400, as_input(ip::C2CO), [](const C& c) { return c(sy::NIC2CO); }},
    {1500, as_input(ip::DRLF), [](const C& c) { return c(sy::kDrlfWords) + 1; }},
    {1500, as_input(ip::WADR), [](const C& c) { return c(sy::NIWADR); }},
    {1500, as_input(ip::ROLL), [](const C& c) { return c(sy::NIROLL); }},
    {1500, as_input(ip::RSML), [](const C& c) { return c(sy::NIRSML); }},
    {1500, as_input(ip::RELM), [](const C& c) { return c(sy::NIRELM); }},
    {1600, as_input(ip::KELM), [](const C& c) { return c(sy::NIKELM); }},
    {1600, as_input(ip::KDYN), [](const C& c) { return c(sy::NIKDYN); }},
    {1600, as_input(ip::KSPF), [](const C& c) { return c(sy::NIKSPF); }},
    {1600, as_input(ip::KXFO), [](const C& c) { return c(sy::NIKXFO); }},
    {1600, as_input(ip::KCPL), [](const C& c) { return c(sy::NCPL) * c(sy::NIKCPL); }},
    {1700, as_input(ip::RDYN), [](const C& c) { return c(sy::NIRDYN); }},
    {1700, as_input(ip::RSPF), [](const C& c) { return c(sy::NIRSPF); }},
    {1700, as_input(ip::RXFO), [](const C& c) { return c(sy::NIRXFO); }},
    {1700, as_input(ip::RCPL), [](const C& c) { return c(sy::NIRCPL); }},
    {1700, as_input(ip::kJointReals), [](const C& c) { return c(sy::NJNT) * c(sy::NIRJNT); }},
    {1750, as_input(ip::KTHR), [](const C& c) { return c(sy::NIKTHR); }},
    {1750, as_input(ip::RTHR), [](const C& c) { return c(sy::NIRTHR); }},
    {1750, as_input(ip::RDHF), [](const C& c) { return c(sy::NIRDHF); }},
    {1750, as_input(ip::WADD), [](const C& c) { return c(sy::NIWADD); }},
    {1750, as_input(ip::kSlenderGroups),
     [](const C& c) { return 2 * c(sy::kSlenderGroupRoom) * c(sy::NBDY); }},
    {1755, as_input(ip::WDRDMP), [](const C& c) { return c(sy::kWdrdmpWords); }},
    {1757, as_input(ip::kQtfColumnData), [](const C& c) { return c(sy::kQtfColumnWords); }},
    {1760, as_input(ip::KDHF), [](const C& c) { return c(sy::NIKDHF); }},
    // Arrays 62 and 63 get the lifting surfaces' room (ISYS words 224 x 226 and 227).
    {1760, as_input(ip::WADRP1), [](const C& c) { return c(sy::NIKLSU) * c(sy::kLiftSurfaces); }},
    {1800, as_input(ip::kJointRecords), [](const C& c) { return c(sy::NJNT) * c(sy::NIKJNT); }},
    {1800, as_input(ip::KDWT), [](const C& c) { return c(sy::kKdwtCount); }},
    {1800, as_input(ip::kDwtValues), [](const C& c) { return c(sy::kDwtValueWords); }},
    {1800, as_input(ip::KTDM), [](const C& c) { return 2 * c(sy::kTdmRecords); }},
    {1800, as_input(ip::KDDC), [](const C& c) { return c(sy::kDepthHeaderWords); }},
    {2000, as_input(ip::WAVSP2), [](const C& c) { return c(sy::kLiftSurfaceReals); }},
    {2000, as_input(ip::RBRA), [](const C& c) { return 3 * c(sy::kBranchRoom); }},
    {2000, as_input(ip::RTDM), [](const C& c) { return c(sy::kTdmWords); }},
    {2000, as_input(ip::RDDC), [](const C& c) { return c(sy::kDepthTableWords); }},
    {2100, as_input(ip::MOTMOD), [](const C& c) { return c(sy::NBDY); }},
    {2100, as_input(ip::MOELIM), [](const C& c) { return 6 * c(sy::NBDY); }},
    {2100, as_input(ip::KDWA), [](const C& c) { return c(sy::kKdwaCount); }},
    {2100, as_input(ip::KBRA), [](const C& c) { return c(sy::kBranchRoom) * (c(sy::NCPL) + 6); }},
    {2100, as_input(ip::kLineStaticsReals), [](const C& c) { return c(sy::kLineStaticsReals); }},
    {2200, as_input(ip::kLineStaticsInts), [](const C& c) { return c(sy::NIWORK); }},
    {2300, as_input(ip::RQTF), [](const C& c) { return c(sy::NRQTF); }},
    {2390, as_input(ip::IACTDP), [](const C& c) { return c(sy::NBDY); }},
    {2400, as_input(ip::KDWE), [](const C& c) { return 7 * c(sy::NBDY); }},
    {2410, as_input(ip::RDWE), [](const C& c) { return 5 * c(sy::NBDY); }},
    {2420, as_input(ip::KCPT), [](const C& c) { return c(sy::NIKCPT) * c(sy::NCPT); }},
    {2430, as_input(ip::RCPT), [](const C& c) { return c(sy::kRcptCount); }},
    {2540, as_input(ip::kThrusterTable), [](const C& c) { return c(sy::kThrusterCount); }},
    {2550, as_input(ip::KGUIDE), [](const C& c) { return 9 * c(sy::NBDY); }},
    {2560, as_input(ip::RWAYPT), [](const C& c) { return 10 * c(sy::kWaypoints); }},
};

// The static program's own rule for the reader's array k, when it has one: the reader writes
// by it, so the room it gives (and its element size) is the least an array may get.
const sysdb_storage::Rule* static_rule(std::int32_t k) {
  // The first rule for the array wins. Null means there is no rule, and the row's own count then
  // stands alone. The pointer leads into the constant table, so it stays valid for the caller.
  for (const sysdb_storage::Rule& r : sysdb_storage::kRules) {
    if (r.array == k) return &r;
  }
  return nullptr;
}

// --- The reader's store inside the input program's store ----------------------------------------
std::span<std::int32_t> reader_store(std::span<std::int32_t> iwa) {
  // Builds the span afresh on each call. The container is an ordinary array of the outer store, so
  // a span taken before it was resized or moved no longer describes it.
  return dms::array_view<std::int32_t>(iwa, rbk::kReaderStoreArray).all();
}

// Defines the container over every free word of the input program's store and opens the
// reader's store in it. False when the store has no room for even the book-keeping.
bool open_reader_store(std::span<std::int32_t> iwa, std::int32_t iunit) {
  const std::int64_t free = DMSGET(iwa, dms::kPointers, dms::kFreePointer.position());
  const std::int64_t work = DMSGET(iwa, dms::kPointers, dms::kWorkSize.position());
  // The free pointer names the first free word. With a work size of 1000 and the pointer at 201
  // there are 800 free words, and (1000 - 201) / 2 gives 399 doubles or 798 words. With the
  // pointer at 202 there are 799 free words and again 399 doubles, leaving the one word that
  // alignment may take.
  const std::int64_t doubles = (work - free) / 2;  // one word may go to the alignment
  std::int32_t status = 0, p = 0;
  // Asks for 8 doubles, that is 16 words, per reader array before anything is defined. A full
  // store, where the count is zero or negative, also ends here.
  if (doubles < 8 * rbk::kReaderArrays) return false;
  // Two words per element make the container start where double-precision values may lie, so the
  // reader's double arrays can be aligned inside it.
  DEFAL1(iwa, rbk::kReaderStoreArray, static_cast<std::int32_t>(doubles), 2, p, 1, status);
  if (status != 0) return false;
  const std::span<std::int32_t> rwa = reader_store(iwa);
  DMSOPN(rwa, static_cast<std::int32_t>(rwa.size()), rbk::kReaderArrays, 0, iunit, status);
  return status == 0;
}

// Cuts the container to the words the reader's store holds, so that the take-over can define
// the input program's arrays behind it.
bool trim_reader_store(std::span<std::int32_t> iwa) {
  std::span<std::int32_t> rwa = reader_store(iwa);
  const std::int32_t used = DMSGET(rwa, dms::kPointers, dms::kFreePointer.position()) - 1;
  // The container is counted in doubles, so an odd number of used words is rounded up: 501 words
  // need 251 doubles. Rounding down would cut off the last word in use.
  const std::int32_t doubles = (used + 1) / 2;
  std::int32_t status = 0;
  DMSSHR(iwa, rbk::kReaderStoreArray, doubles, 1, status);
  if (status != 0) return false;
  // The span is taken again because the container has just changed size. Its new length is then
  // written into the nested store's own work size, which otherwise would still promise the words
  // given back to the outer store.
  rwa = reader_store(iwa);
  DMSPUT(rwa, dms::kPointers, dms::kWorkSize.position(), static_cast<std::int32_t>(rwa.size()));
  return true;
}

// Releases the container; when the take-over defined arrays behind it they move down over it.
// free_before: the store's free pointer before the container was defined.
void free_reader_store(std::span<std::int32_t> iwa, std::int32_t free_before) {
  // A start of 0 or less means the container was not defined. ReadBack::finish() can arrive here
  // after open_reader_store() refused, and there is then nothing to release.
  const std::int64_t p = DMSINF(iwa, rbk::kReaderStoreArray, 3);
  if (p <= 0) return;
  // The first word behind the container: its start plus two words per double. If this equals the
  // free pointer, no array was defined behind it. A container at word 203 with 399 doubles ends at
  // 203 + 798 = 1001.
  const std::int64_t end = p + 2 * static_cast<std::int64_t>(DMSINF(iwa, rbk::kReaderStoreArray, 1));
  if (end == DMSGET(iwa, dms::kPointers, dms::kFreePointer.position())) {
    // The last array: the store ends where it began, the container's alignment word included.
    DMSREL(iwa, rbk::kReaderStoreArray);
    // If the container had to skip a word for alignment, releasing it leaves the free pointer one
    // too high. With the pointer at 202 before and the container starting at 203, the pointer is
    // put back from 203 to 202, so repeated read-backs don't lose a word each time.
    if (DMSGET(iwa, dms::kPointers, dms::kFreePointer.position()) ==
        static_cast<std::int64_t>(free_before) + 1) {
      DMSPUT(iwa, dms::kPointers, dms::kFreePointer.position(), free_before);
    }
    return;
  }
  std::int32_t status = 0;
  // Views taken earlier of arrays behind the container no longer hold after this call, since those
  // arrays change place.
  DMSFRE(iwa, rbk::kReaderStoreArray, 1, status);
}

}  // namespace

// Called at the start of the second pass, with IKEY holding the counters that the first pass
// gathered and after_first_pass() completed. On success ierr is 0 and IPDMS has a start for each
// row of the layout table. On the first failure ierr is -1; arrays defined up to then stay in the
// store until the whole container is released.
void DMSBDY(std::span<std::int32_t> rwa, std::span<const std::int32_t> IKEY,
            readback::PositionTable& IPDMS, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr) {
  std::int32_t status = 0;
  const std::int32_t trace = IPRINT(NRPRI, PRINAM, IPRAMT, "DMSBDY", IUNIT, status);
  if (trace > 0) ENTMES("DMSBDY", IUNIT);
  if (trace >= 2) list_words("IKEY", IKEY.first(std::min<std::size_t>(100, IKEY.size())), 1, IUNIT);
  ierr = 0;
  // The length is tested before the layout rows and the static rules read counters from the
  // record. A short record is reported under the label of the first rows.
  if (IKEY.size() < static_cast<std::size_t>(rbk::kKeyWords)) {
    fail("DMSBDY", 1100, IUNIT, ierr);
    return;
  }
  const C c{layout::record_view(sy::kLayout, View1<const std::int32_t>(IKEY))};
  const Counters counters{IKEY};
  for (const LayoutRow& row : kLayout) {
    // The table uses the input program's numbers, while the nested store knows its arrays by the
    // reader's own. DEFAL1 gets the second and IPDMS.set the first.
    const std::int32_t k = row.array - rbk::kArrayOffset;
    // A group that is absent from the file counts 0 elements but still gets an array of one
    // element, so its number has a start position.
    std::int64_t n = std::max<std::int64_t>(row.count(c), 1);
    std::int32_t nwpe = 1;
    // The reader writes by its static rule, so the larger of the two counts is taken. If the row
    // asks for 10 elements and the rule for 25, the array gets 25, and 50 words when the rule says
    // double precision.
    if (const sysdb_storage::Rule* rule = static_rule(k)) {
      n = std::max<std::int64_t>(n, sysdb_storage::element_count(*rule, counters));
      if (rule->kind == sysdb_storage::Kind::kDouble) nwpe = 2;
    }
    std::int32_t p = 0;
    status = 0;
    // A count beyond the 32-bit range becomes a failure here, before the cast. Cast unchecked,
    // 3,000,000,000 would turn into a negative size.
    if (n > INT32_MAX) status = -1;
    if (status == 0) DEFAL1(rwa, k, static_cast<std::int32_t>(n), nwpe, p, row.label, status);
    if (status != 0) {
      fail("DMSBDY", row.label, IUNIT, ierr);
      break;
    }
    IPDMS.set(row.array, p);
    // The text array is filled with blanks because the reader fills just the texts the file gives,
    // and the rest must print as empty lines. CHAHOL packs four blanks into one word, which is
    // then repeated.
    if (row.array == as_input(ip::kTexts)) {
      const View1<std::int32_t> text = dms::array_view<std::int32_t>(rwa, k);
      std::int32_t blank = 0;
      CHAHOL("    ", std::span<std::int32_t>(&blank, 1), kNchw);
      std::fill(text.begin(), text.end(), blank);
    } else if (row.array == as_input(ip::KBDY) || row.array == as_input(ip::IRBDY)) {
      const View1<std::int32_t> words = dms::array_view<std::int32_t>(rwa, k);
      // The body record and the read flags start from zero because PUTBDY takes a flag above 0 as
      // a group that was read. A leftover value would offer the user data the file doesn't have.
      std::fill(words.begin(), words.end(), 0);
    } else if (row.array == as_input(ip::DRLF)) {
      // The layout row asks for one word above the DRLF counter, which leaves room for this first
      // word beside the counted ones.
      dms::array_view<std::int32_t>(rwa, k)(1) = 1;
    }
  }
  // Listed after a complete layout, since a break in the loop leaves the later entries unset. The
  // number 101 matches the input program's numbering of the reader's first array.
  if (ierr == 0 && trace >= 2) {
    const std::span<std::int32_t> entries = IPDMS.reader_entries();
    list_words("IPDMS", entries.first(100), 101, IUNIT);
  }
  if (trace >= 3) DMSPRT(rwa, 3000);
  if (trace > 0) LEAMES("DMSBDY", IUNIT);
}

namespace {

// --- PUTBDY ----------------------------------------------------------------------------------
// The index and status tables are records of the input program's own: the take-over fills them
// word by word from the reader's body record and read flags, and these tables say which of the
// reader's words each one comes from (a run of words follows its first word in both).
struct IndexFrom {
  IndexWord to;
  KbdyWord from;
};
constexpr IndexFrom kIndexFrom[] = {
    {ix::kGravity, kb::kGravity},
    {ix::kAddedMassKind, kb::kAddedMassKind},
    {ix::kAmasStart, kb::kAmasStart},
    {ix::kRsmlStart, kb::kRsmlStart},
    {ix::kAddedMassFrequencies, kb::kAddedMassFrequencies},
    {ix::kAddedMassTerms, kb::kAddedMassTerms},
    {ix::kRetardationSteps, kb::kRetardationSteps},
    {ix::kRetardationStart, kb::kRetardationStart},
    {ix::NRET, kb::kRetardationUse},
    {ix::ISTMOD, kb::ISTMOD},
    {ix::kStifStart, kb::kStifStart},
    {ix::kDmplStart, kb::kDmplStart},
    {ix::kDiffractedTrfCount, kb::kDiffractedTrfCount},
    {ix::kDiffractedTrfStart, kb::kDiffractedTrfStart},
    {ix::kWaveTrfDirections, kb::kWaveTrfDirections},
    {ix::kWaveTrfSymmetry, kb::kWaveTrfSymmetry},
    {ix::kMotionTrfDirections, kb::kMotionTrfDirections},
    {ix::kMotionTrfSymmetry, kb::kMotionTrfSymmetry},
    {ix::kDriftDirections, kb::kDriftDirections},
    {ix::kDriftSymmetry, kb::kDriftSymmetry},
    {ix::kRqtfStart, kb::kRqtfStart},
    {ix::kQtfColumnStart, kb::kQtfColumnStart},
    {ix::kWindDirections, kb::kWindDirections},
    {ix::kWicoStart, kb::kWicoStart},
    {ix::kWindSymmetry, kb::kWindSymmetry},
    {ix::kLinearCurrentDirections, kb::kLinearCurrentDirections},
    {ix::kC1coStart, kb::kC1coStart},
    {ix::kLinearCurrentSymmetry, kb::kLinearCurrentSymmetry},
    {ix::kLinearCurrentWord, kb::kLinearCurrentWord},
    {ix::kQuadraticCurrentDirections, kb::kQuadraticCurrentDirections},
    {ix::kC2coStart, kb::kC2coStart},
    {ix::kQuadraticCurrentSymmetry, kb::kQuadraticCurrentSymmetry},
    {ix::kStripModel, kb::kStripModel},
    {ix::kQuadraticCurrentWord, kb::kQuadraticCurrentWord},
    {ix::kThrusterModel, kb::kThrusterModel},
    {ix::kDpGroupKind, kb::kDpGroupKind},
    {ix::NELM, kb::NELM},
    {ix::kDpRecord, kb::kDpRecord},
    {ix::kDpRealRecord, kb::kDpRealRecord},
    {ix::kThrusterCount, kb::kThrusterCount},
    {ix::kPositioningEntries, kb::kPositioningEntries},
    {ix::kCatenaryLines, kb::kCatenaryLines},
    {ix::kThrusterTotal, kb::kThrusterTotal},
};
struct StatusFrom {
  StatusWord to;
  IrbdyWord from;
};
constexpr StatusFrom kStatusFrom[] = {
    {st::kLocation, rb::kLocation},
    {st::kGeometry, rb::kGeometry},
    {st::kMassCoefficients, rb::kMassCoefficients},
    {st::kRetardation, rb::kRetardation},
    {st::kStiffnessGiven, rb::kStiffnessGiven},
    {st::kLinearDamping, rb::kLinearDamping},
    {st::kDiffractedTrf, rb::kDiffractedTrf},
    {st::kWaveTrf, rb::kWaveTrf},
    {st::kMotionTrf, rb::kMotionTrf},
    {st::kDriftForces, rb::kDriftForces},
    {st::kQtf, rb::kQtf},
    {st::kQtfColumns, rb::kQtfColumns},
    {st::kWindCoefficients, rb::kWindCoefficients},
    {st::kLinearCurrent, rb::kLinearCurrent},
    {st::kQuadraticCurrent, rb::kQuadraticCurrent},
    {st::kPositioningElements, rb::kPositioningElements},
    {st::kThrusters, rb::kThrusters},
};
// A word of korvel's table with the reader's word it comes from (pairs: one of the tables
// above): a word the table does not pair does not compile.
template <class To, class From, const auto& pairs>
struct Carried {
  // Not explicit, so that plain index or status words can be written in calls such as words({...})
  // and are turned into pairs on the way. Being consteval, the table search happens while
  // compiling and costs nothing when the program runs.
  consteval Carried(To w) : to(w), from(paired(w)) {}
  To to;
  From from;

 private:
  static consteval From paired(To w) {
    for (const auto& p : pairs) {
      // Words are compared by their position in the record, and the first row with that position
      // is used.
      if (p.to.position() == w.position()) return p.from;
    }
    // This throw is not met at run time: reaching it while a constant is evaluated makes the
    // program fail to compile, which is the purpose. A newly carried word therefore needs its row
    // in the table first.
    throw "a word of korvel's table the reader's record does not give";
  }
};
using CarriedWord = Carried<IndexWord, KbdyWord, kIndexFrom>;
using CarriedFlag = Carried<StatusWord, IrbdyWord, kStatusFrom>;

enum class Kind {
  kLocation,
  kGeometry,
  kMass,
  kRetardation,
  kStiffness,
  kLinearDamping,
  kDiffracted,
  kWaveTrf,
  kMotionTrf,
  kDrift,
  kQtf,
  kWind,
  kLinearCurrent,
  kQuadraticCurrent,
  kPositioning
};

// One kind of body data that PUTBDY can offer. The texts are for the dialogue and the print file,
// while kind selects the copying done by TakeOver::take().
struct Group {
  Kind kind;
  std::string_view defined;   // "... already defined"
  std::string_view selected;  // "... has/have been selected"
  std::string_view question;
  // Decides what happens when the store already holds the group. True asks the question anyway, so
  // an answer of yes replaces the held data; false prints the "already defined" text and goes on
  // to the next group.
  bool ask_when_defined;
  // Works in two directions: its reader side tells whether the file gave the group, and its input
  // program side tells whether the store already has it.
  CarriedFlag flag;         // the group's word of the body status table
  std::int32_t dashes = 0;  // 0: as long as the selected text
};

// The order is that of the questions and also fixes the error labels, since PUTBDY counts up 100
// per row. The first row reports under 200 and the fifteenth under 1600, so a row put in the
// middle shifts the labels of those behind it.
const Group kGroups[] = {
    {Kind::kLocation, "Body location data already defined", "Body location data has been selected",
     "Read body location data ?", true, st::kLocation},
    {Kind::kGeometry, "Body geometry data already defined", "Body geometry data has been selected",
     "Read body geometry data ?", false, st::kGeometry},
    {Kind::kMass, "Body mass data already defined", "Body mass data have been selected",
     "Read body mass data ?", true, st::kMassCoefficients},
    {Kind::kRetardation, "Retardation functions already defined",
     "Retardation functions have been selected", "Read retardation functions ?", false,
     st::kRetardation},
    {Kind::kStiffness, "Stiffness matrix already defined", "Stiffness matrix has been selected",
     "Read stiffness matrix ?", true, st::kStiffnessGiven},
    {Kind::kLinearDamping, "Linear damping matrix already defined",
     "Linear damping matrix has been selected", "Read linear damping matrix ?", true,
     st::kLinearDamping},
    {Kind::kDiffracted, "Diffractet wave TRF already defined",
     "Diffracted wave TRF has been selected", "Read Diffractet wave TRF ?", false,
     st::kDiffractedTrf},
    {Kind::kWaveTrf, "First order wave forces already defined",
     "First order wave forces have been selected", "Read first order wave forces ?", false,
     st::kWaveTrf},
    {Kind::kMotionTrf, "First order motion RAO already defined",
     "First order motion RAO have been selected", "Read first order motion RAO ?", false,
     st::kMotionTrf},
    {Kind::kDrift, "Wave drift force coefficients already defined",
     "Wave drift force coefficients have been selected", "Read wave drift force coefficients ?",
     false, st::kDriftForces},
    {Kind::kQtf, "Quadratic drift force coefficients already defined",
     "Quadratic drift force coeff. have been selected", "Read quadratic drift force coefficients ?",
     false, st::kQtf},
    {Kind::kWind, "Wind force coefficients already defined",
     "Wind force coefficients have been selected", "Read wind force coefficients ?", false,
     st::kWindCoefficients},
    {Kind::kLinearCurrent, "Linear current drag coefficients already defined",
     "Linear current drag coefficients have been selected",
     "Read linear current drag coefficients ?", false, st::kLinearCurrent},
    {Kind::kQuadraticCurrent, "Quadr. current drag coefficients already defined",
     "Quadr. current drag coefficients have been selected",
     "Read quadr. current drag coefficients ?", false, st::kQuadraticCurrent},
    {Kind::kPositioning, "Positioning system data already defined",
     "Positioning data have been selected", "Read positioning system data ?", false,
     st::kPositioningElements, 40},
};

// The second positioning form's read flag and the flag of the added-mass extra array.
constexpr CarriedFlag kPositioningForm2{st::kThrusters};
constexpr IrbdyWord kSmallBodyMass = rb::kSmallBody;

// Copies accepted groups from the reader's arrays to the input program's. The accessors build a
// new view on each call instead of keeping one, because defining or freeing an array can move
// others in the store. The position table is held by reference and must outlive the object.
class TakeOver {
 public:
  TakeOver(std::span<std::int32_t> iwa, const rbk::PositionTable& pos, std::int32_t iunit,
           std::int32_t iterm)
      : iwa_(iwa), pos_(pos), iunit_(iunit), iterm_(iterm) {}

  // Reader's array n (input program's numbering); empty when it is not laid out.
  template <class T>
  View1<T> reader(std::int32_t n) const {
    if (!pos_.present(n)) return {};
    return dms::array_view<T>(reader_store(iwa_), n - rbk::kArrayOffset);
  }
  template <class T>
  View1<T> input(std::int32_t n) const {
    return dms::array_view<T>(iwa_, n);
  }
  std::int32_t key(layout::word_t<sy::kLayout> w) const {
    // A key record that is absent or too short gives 0 here, so sizes computed from it come out as
    // 0 instead of being read from beyond the record.
    return layout::record_view(sy::kLayout, reader<std::int32_t>(rbk::kKeyRecord)).get_or(w, 0);
  }
  // The reader's body record and its read flags (body 1).
  auto reader_body() const {
    return layout::record_view(kb::kLayout, reader<std::int32_t>(as_input(ip::KBDY)));
  }
  auto reader_flags() const {
    return layout::record_view(sysdb::irbdy::kLayout, reader<std::int32_t>(as_input(ip::IRBDY)));
  }
  // A missing record or word reads 0. For a count that means nothing to copy, and for a flag that
  // the group was not read.
  std::int32_t rk(KbdyWord w) const { return reader_body().get_or(w, 0); }
  std::int32_t rf(IrbdyWord w) const { return reader_flags().get_or(w, 0); }
  auto idx() const { return bs::body_index(input<std::int32_t>(bs::array::kBodyIdx)); }
  auto stat() const { return bs::body_status(input<std::int32_t>(bs::array::kBodyStat)); }

  bool take(Kind kind);

 private:
  // Input array `array` with n elements of one word: reused when it has that size, else
  // (released and) defined anew. False when the store refuses.
  bool ensure(std::int32_t array, std::int64_t n);
  // Array `to` sized n, filled with the reader's array `from` from its word `start` on (as far
  // as the reader's array reaches; the rest zero).
  bool copy(std::int32_t to, std::int64_t n, std::int32_t from, std::int32_t start);
  // The reader's whole array `from` (from word 1) into `to`.
  bool copy_all(std::int32_t to, std::int32_t from);
  void words(std::initializer_list<CarriedWord> list) {
    for (const CarriedWord& w : list) word_range(w, 1);
  }
  // The n words of the body record from `first` on (those the index table holds; a word the
  // reader's record lacks reads 0).
  void word_range(CarriedWord first, std::int32_t n) {
    const auto from = reader_body();
    const auto to = idx();
    for (std::int32_t k = 0; k < n; ++k) {
      // Words the index table lacks are left out; words the reader's record lacks read 0.
      if (layout::word_index(1, first.to, k) <= to.size()) {
        to.at(first.to, k) = layout::get_or(from, first.from, k, 0);
      }
    }
  }
  void flags(CarriedFlag first, std::int32_t n) {
    const auto from = reader_flags();
    const auto to = stat();
    for (std::int32_t k = 0; k < n; ++k) {
      // Words the status table lacks are left out; words the reader's flags lacks read 0.
      if (layout::word_index(1, first.to, k) <= to.size()) {
        to.at(first.to, k) = layout::get_or(from, first.from, k, 0);
      }
    }
  }
  void slot(layout::word_t<bs::slot::kLayout> offset);
  // The element and thruster lists behind the record's fixed words: the reader lays them out
  // with the lengths of the system it read, the writer reads them with the input program's own
  // (its control record), so each list moves to its place there.
  kb::Lists reader_lists() const {
    return {key(sy::NFIXBD), key(sy::MAXELM), key(sy::MAXTHR), 0, 0, 0, 0};
  }
  ix::Lists input_lists() const {
    // The input program's control record is viewed through the layout of the reader's counters
    // because the two share their word numbers. ReadBack::pass() depends on the same fact when it
    // copies words from one to the other.
    const auto ctl = layout::record_view(sy::kLayout, input<std::int32_t>(bs::array::kControl));
    return {ctl.get_or(sy::NFIXBD, 0), ctl.get_or(sy::MAXELM, 0), ctl.get_or(sy::MAXTHR, 0)};
  }
  // False, with the reason on the print file and the screen, when the body's elements or
  // thrusters do not fit the input program's lists.
  bool positioning_fits() const;
  void positioning_lists();
  bool location();
  bool mass();
  bool time_dependent_masses();

  std::span<std::int32_t> iwa_;
  const rbk::PositionTable& pos_;
  std::int32_t iunit_, iterm_;
};

// Called before the positioning arrays are copied, so a refusal leaves those the store already
// holds as they were. Reports the counts found and the room of the input program's lists.
bool TakeOver::positioning_fits() const {
  const kb::Lists from = reader_lists();
  const ix::Lists to = input_lists();
  const std::int64_t nelm = rk(kb::NELM), nthr = rk(kb::kThrusterCount);
  // The counts must fit the list lengths of both sides, because the loops in positioning_lists()
  // read by one and write by the other. The last two tests take the final word of the last list,
  // at full length, and see that both records reach that far. With room for 10 thrusters, a body
  // with 12 is refused even if it has few elements.
  const bool fits = nelm >= 0 && nthr >= 0 && nelm <= from.maxelm && nthr <= from.maxthr &&
                    nelm <= to.maxelm && nthr <= to.maxthr &&
                    to.thruster_real(to.maxthr).position() <= idx().size() &&
                    from.thruster_real(from.maxthr).position() <= reader_body().size();
  if (!fits) {
    const std::string text = Line()
                                 .a("*** ERROR ***  POSITIONING SYSTEM OF")
                                 .i(static_cast<std::int32_t>(nelm), 5)
                                 .a(" ELEMENTS AND")
                                 .i(static_cast<std::int32_t>(nthr), 5)
                                 .a(" THRUSTERS; ROOM FOR")
                                 .i(static_cast<std::int32_t>(to.maxelm), 5)
                                 .a(" AND")
                                 .i(static_cast<std::int32_t>(to.maxthr), 5)
                                 .str();
    PRILFD(1, iunit_);
    both(text, iunit_, iterm_);
  }
  return fits;
}

// Needs positioning_fits() to have returned true, since the positions computed here are written
// without a test of their own.
void TakeOver::positioning_lists() {
  const kb::Lists from = reader_lists();
  const ix::Lists to = input_lists();
  const std::int64_t nelm = rk(kb::NELM), nthr = rk(kb::kThrusterCount);
  // The lists' words lie behind the record's named words, at positions the lengths give.
  const auto move = [&](IndexWord t, KbdyWord f) { idx()(t) = rk(f); };
  for (std::int64_t k = 1; k <= nelm; ++k) {
    // The same element can have different positions in the two records. If one side has room for
    // 10 elements and the other for 20, the lists that follow start at different words, so copying
    // one run of words would misplace them.
    move(to.element_int(k), kb::element_int_word(from.nfixbd, k));
    move(to.element_real(k), kb::element_real_word(from.nfixbd, from.maxelm, k));
  }
  for (std::int64_t j = 1; j <= nthr; ++j) {
    move(to.thruster_int(j), from.thruster_int(j));
    move(to.thruster_real(j), from.thruster_real(j));
  }
}

bool TakeOver::ensure(std::int32_t array, std::int64_t n) {
  // A request for nothing still gives an array of one word, so the input program finds a defined
  // array afterwards.
  n = std::max<std::int64_t>(n, 1);
  if (n > INT32_MAX) return false;
  std::int32_t status = 0, p = 0;
  if (DMSINF(iwa_, array, 3) > 0) {
    // An array is kept only when both its count and its element size fit. Its old contents stay in
    // that case, so the caller has to fill it. Going from 3 to 5 retardation records, for example,
    // changes the size from 12 to 20 words, and the array is freed and defined again.
    if (DMSINF(iwa_, array, 1) == n && DMSINF(iwa_, array, 2) == 1) return true;
    DMSFRE(iwa_, array, 1, status);
    if (status != 0) return false;
  }
  DEFAL1(iwa_, array, static_cast<std::int32_t>(n), 1, p, 1, status);
  return status == 0;
}

bool TakeOver::copy(std::int32_t to, std::int64_t n, std::int32_t from, std::int32_t start) {
  if (!ensure(to, n)) return false;
  // Both views are taken after ensure(), which may have moved arrays in the store, the reader's
  // container among them. The data are copied as plain words whatever type they hold, so real
  // numbers keep their bit patterns.
  const View1<std::int32_t> out = input<std::int32_t>(to);
  const View1<std::int32_t> in = reader<std::int32_t>(from);
  std::fill(out.begin(), out.end(), 0);
  // A start below 1 is read as 1, and no more than the output's length is taken. If 42 words are
  // wanted and the reader's array has 30 from the start on, 30 are copied and the last 12 keep the
  // zeros set just before.
  const std::span<std::int32_t> src = in.clip(std::max(start, 1), out.size());
  std::copy(src.begin(), src.end(), out.begin());
  return true;
}

bool TakeOver::copy_all(std::int32_t to, std::int32_t from) {
  // If the reader's array is not laid out its size is 0, and the result is an array holding a
  // single zero word.
  return copy(to, reader<std::int32_t>(from).size(), from, 1);
}

void TakeOver::slot(layout::word_t<bs::slot::kLayout> slot) {
  const std::int32_t offset = slot.position();  // characters into the body's texts
  const View1<std::int32_t> from = reader<std::int32_t>(as_input(ip::kTexts));
  // Finds the slot within the texts of body 1. The offset counts characters and the store counts
  // words, so an offset of 120 characters means 120 / 4 = 30 words.
  const std::int64_t first =
      sysdb::body_texts::start(key(sysdb::isys_reader::kSystemTextWordCount), key(sy::NTXBDY), 1) +
      offset / kNchw;
  const std::span<std::int32_t> src = from.clip(first, kSlotWords);
  const View1<std::int32_t> text = input<std::int32_t>(bs::array::kText);
  const std::span<const std::int32_t> dest = bs::description_slot(
      text.all(),
      layout::record_view(bs::control::kLayout, input<std::int32_t>(bs::array::kControl))
          .get_or(bs::control::kTextStart, 0),
      offset, kNchw);
  // A text is copied as a full slot or not at all. If either side lacks the room, the input
  // program's present text stays and the take-over goes on, because a missing description doesn't
  // spoil the numbers.
  if (src.size() != static_cast<std::size_t>(kSlotWords) || dest.size() != src.size()) return;
  // The const is cast away because description_slot() hands back a read-only span, while the text
  // array it was asked about comes from the writable store.
  std::copy(src.begin(), src.end(), const_cast<std::int32_t*>(dest.data()));
}

// The store and the file hold the rotations in degrees; the reader holds radians.
bool TakeOver::location() {
  if (!ensure(bs::array::kLocation, 6)) return false;
  const View1<float> out = input<float>(bs::array::kLocation);
  const View1<float> in = reader<float>(as_input(ip::POSINI));
  for (std::int32_t w = 1; w <= 6; ++w) {
    const double v = in.get_or(w, 0.0f);
    // Words 1 to 3 pass through as they are, and words 4 to 6 are converted; 0.5 radians becomes
    // about 28.65 degrees. The product is formed in double precision and rounded once when stored.
    out(w) = static_cast<float>(w <= 3 ? v : v * kDegreesPerRadian);
  }
  return true;
}

// Time-dependent masses: the reader's ten-word records and double-precision values become the
// input program's (points, start) pairs and single-precision position, times and masses, the
// mass at each time summed from the initial mass and the filling rates. Only point masses have
// that form: a body with a tank keeps its time-dependent masses out of the take-over.
bool TakeOver::time_dependent_masses() {
  namespace kt = sysdb::ktdm;
  namespace rt = sysdb::rtdm;
  const std::int32_t ntdm = rk(kb::kTdmGroups);
  const View1<std::int32_t> records = reader<std::int32_t>(as_input(ip::KTDM));
  const View1<double> values = reader<double>(as_input(ip::RTDM));
  // One point mass in its final form: three coordinates, then nt times, then nt masses, which
  // makes 3 + 2 * nt words. Two times give 7 words.
  struct Point {
    std::vector<float> words;
    std::int32_t nt;
  };
  // The points are gathered here before an array of the store is touched. A tank found in the
  // third record thus leaves no half-written result from the first two, and the total is known
  // when the value array is sized.
  std::vector<Point> points;
  std::int64_t total = 0;
  for (std::int32_t n = 1; n <= ntdm; ++n) {
    std::int32_t status = 0;
    const auto rec = layout::record_view(
        kt::kLayout,
        records.subview(static_cast<std::int32_t>(std::clamp<std::int64_t>(
                            rk(kb::kTdmStart) + static_cast<std::int64_t>(kt::kWords) * (n - 1),
                            0, INT32_MAX)),
                        kt::kWords, status));
    if (status != 0) return false;
    const std::int32_t nt = rec(kt::NTTDM);
    if (rec(kt::kType) != kt::kPointMass || nt < 1) {
      PRILFD(1, iunit_);
      PRITEX("Time-dependent tanks are not taken over", iunit_);
      // Returns true on purpose, as false would make PUTBDY end the whole take-over. The other
      // mass data stay taken, and the message tells the user what was left out. A record without
      // time points goes the same way.
      return true;
    }
    const auto r = layout::record_view(
        rt::kLayout, values.subview(rec(kt::kRealStart),
                                    static_cast<std::int32_t>(rt::point_mass_words(nt)), status));
    if (status != 0) return false;
    Point p{{}, nt};
    for (const auto w : {rt::XTDM, rt::YTDM, rt::ZTDM}) p.words.push_back(static_cast<float>(r(w)));
    for (std::int32_t j = 1; j <= nt; ++j) {
      p.words.push_back(static_cast<float>(r(rt::time_word(j))));
    }
    // The reader gives an initial mass and a rate per interval, and the input program wants the
    // mass at each time. An initial mass of 100, times 0, 10 and 30 and rates 2 and -1 give masses
    // 100, 120 and 100. The sum runs in double precision, so rounding to float doesn't build up
    // from step to step.
    double m = r(rt::kInitial);
    for (std::int32_t j = 1; j <= nt; ++j) {
      p.words.push_back(static_cast<float>(m));
      // There is one interval fewer than there are times, so after the last time neither a rate
      // nor a following time exists to be read.
      if (j < nt) {
        m += r(rt::rate_word(j, nt)) * (r(rt::time_word(j + 1)) - r(rt::time_word(j)));
      }
    }
    total += static_cast<std::int64_t>(p.words.size());
    points.push_back(std::move(p));
  }
  if (!ensure(bs::array::kTimeDependentMassRecords, 2 * static_cast<std::int64_t>(ntdm)) ||
      !ensure(bs::array::kTimeDependentMassValues, total)) {
    return false;
  }
  // Both arrays are defined before either view is taken, because defining the second may move the
  // first.
  const View1<std::int32_t> itdm = input<std::int32_t>(bs::array::kTimeDependentMassRecords);
  const View1<float> rtdm = input<float>(bs::array::kTimeDependentMassValues);
  std::int32_t s = 1;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const std::int32_t n = static_cast<std::int32_t>(k) + 1;
    // The pair holds the number of points and the word where the group's values start, counted
    // from 1. Groups with 2 and 3 points take 7 and 9 words and get the pairs (2, 1) and (3, 8).
    itdm(2 * n - 1) = points[k].nt;
    itdm(2 * n) = s;
    for (const float v : points[k].words) rtdm(s++) = v;
  }
  idx()(ix::kTdmGroups) = ntdm;
  // The records were packed from word 1 here, so the reader's own start is not carried over.
  idx()(ix::kTdmStart) = 1;
  stat()(st::kTimeDependentMass) = 1;
  return true;
}

bool TakeOver::mass() {
  if (!copy(bs::array::kCog, 3, as_input(ip::COG), 1) ||
      !copy(bs::array::kMassCoefficients, 7, as_input(ip::RMAS), 1)) {
    return false;
  }
  words({ix::kGravity, ix::kAddedMassKind, ix::kAmasStart, ix::kRsmlStart,
         ix::kAddedMassFrequencies, ix::kAddedMassTerms});
  stat()(st::kMassCoefficients) = rf(rb::kMassCoefficients);
  // Cleared first and set to 1 after the matrix is filled. If the array can't be defined, the
  // status still says that no added mass is held.
  stat()(st::kAddedMass) = 0;
  if (rf(rb::kAddedMass) == 1) {
    // Four 3 x 3 blocks, each by columns, into the 6 x 6 matrix by columns.
    if (!ensure(bs::array::kAddedMass, 36)) return false;
    const View1<float> out = input<float>(bs::array::kAddedMass);
    const View1<float> in = reader<float>(as_input(ip::AMAS));
    const std::int32_t start = rk(kb::kAmasStart);
    // Each source word is found from its row and column by mass_record::element(), counted from
    // the start given in the body record. Each target comes from column_matrix::element(), which
    // counts from 0, hence the + 1. Words the reader's array lacks become 0.
    for (std::int32_t j = 1; j <= 6; ++j) {
      for (std::int32_t i = 1; i <= 6; ++i) {
        out(column_matrix::element(i, j) + 1) =
            in.get_or(static_cast<std::int64_t>(start) + mass_record::element(i, j), 0.0f);
      }
    }
    stat()(st::kAddedMass) = 1;
  }
  if (rf(kSmallBodyMass) == 1 &&
      !copy(bs::array::kMassExtra, key(sy::NIRSML), as_input(ip::RSML), 1)) {
    return false;
  }
  // Left to the end because its result becomes the result of the whole mass group. When the file
  // has no such masses, the status word is cleared so that older ones no longer count as held.
  if (rf(rb::kTimeDependentMass) == 1) return time_dependent_masses();
  stat()(st::kTimeDependentMass) = 0;
  return true;
}

// Moves one group and returns false when the store refuses an array or the positioning lists are
// too small. In a plain case such as kStiffness the array is copied first, then the index words,
// the status flag and the description text, so a refused array returns before the flag claims the
// data. A new case should keep that order.
bool TakeOver::take(Kind kind) {
  // The parameters are 64 bits wide, so 32-bit counts taken from the file are widened before they
  // are multiplied.
  const auto mul = [](std::int64_t a, std::int64_t b) { return a * b; };
  switch (kind) {
    case Kind::kLocation:
      if (!location()) return false;
      flags(st::kLocation, 1);
      return true;
    case Kind::kGeometry:
      // The input program keeps the reader's geometry arrays under their numbers.
      if (!copy_all(bs::array::kGeometryPair, as_input(bs::array::kGeometryPair)) ||
          !copy_all(bs::array::kCurvePointers, as_input(bs::array::kCurvePointers)) ||
          !copy_all(bs::array::kCurvePoints, as_input(bs::array::kCurvePoints))) {
        return false;
      }
      flags(st::kGeometry, 1);
      return true;
    case Kind::kMass:
      if (!mass()) return false;
      slot(bs::slot::kMassText);
      return true;
    case Kind::kRetardation: {
      const std::int64_t nret = std::max(rk(kb::kRetardationUse), 0);
      const std::int32_t start = rk(kb::kRetardationStart);
      // The values are copied from the reader's start to the end of its array. With 1000 words and
      // a start of 201 that is 1000 - 201 + 1 = 800 words, placed from word 1 on.
      if (!copy(bs::array::kRetardationRecords, 4 * nret, as_input(ip::KRETF), 1) ||
          !copy(bs::array::kRetardationValues,
                reader<std::int32_t>(as_input(ip::RETF)).size() - std::max(start, 1) + 1,
                as_input(ip::RETF), start)) {
        return false;
      }
      words({ix::kRetardationSteps, ix::kRetardationStart, ix::NRET});
      // Must follow words(), which has just carried over the reader's start. The copy begins at
      // word 1, so the reader's number would point too far into it.
      idx()(ix::kRetardationStart) = 1;
      flags(st::kRetardation, 1);
      slot(bs::slot::kRetardationText);
      return true;
    }
    case Kind::kStiffness:
      if (!copy(bs::array::kStiffness, 42, as_input(ip::STIF), rk(kb::kStifStart))) return false;
      words({ix::ISTMOD, ix::kStifStart});
      flags(st::kStiffnessGiven, 1);
      slot(bs::slot::kStiffnessText);
      return true;
    case Kind::kLinearDamping:
      if (!copy(bs::array::kLinearDamping, 36, as_input(ip::DMPL), rk(kb::kDmplStart)))
        return false;
      words({ix::kDmplStart});
      flags(st::kLinearDamping, 1);
      slot(bs::slot::kLinearDampingText);
      return true;
    case Kind::kDiffracted:
      // Both arrays are taken whole from word 1, so the start carried over below is still right in
      // the copies.
      if (!copy_all(bs::array::kDiffractedTrf, as_input(ip::KDWT)) ||
          !copy_all(bs::array::kDiffractedTrf2, as_input(ip::kDwtValues))) {
        return false;
      }
      words({ix::kDiffractedTrfCount, ix::kDiffractedTrfStart});
      flags(st::kDiffractedTrf, 1);
      slot(bs::slot::kDiffractedText);
      return true;
    case Kind::kWaveTrf:
    case Kind::kMotionTrf: {
      const bool wave = kind == Kind::kWaveTrf;
      const std::int32_t nd = rk(wave ? kb::kWaveTrfDirections : kb::kMotionTrfDirections);
      const std::int32_t nf = rk(wave ? kb::kWaveTrfFrequencies : kb::kMotionTrfFrequencies);
      const CarriedFlag flag = wave ? CarriedFlag(st::kWaveTrf) : CarriedFlag(st::kMotionTrf);
      // The directions and frequencies come first, then two numbers for each direction, frequency
      // and component, with the read flag serving as the number of components. With 7 directions,
      // 20 frequencies and a flag of 6 this is 7 + 20 + 2 * 140 * 6 = 1707 words.
      const std::int64_t n = nd + nf + 2 * mul(mul(nd, nf), rf(flag.from));
      if (!copy(wave ? bs::array::kWaveForceTrf : bs::array::kMotionTrf, n,
                wave ? as_input(ip::F1TR) : as_input(ip::R1TR),
                rk(wave ? kb::kF1trStart : kb::kR1trStart))) {
        return false;
      }
      const CarriedWord first =
          wave ? CarriedWord(ix::kWaveTrfDirections) : CarriedWord(ix::kMotionTrfDirections);
      word_range(first, 9);  // directions, frequencies, start, six positions
      word_range(wave ? CarriedWord(ix::kWaveTrfSymmetry) : CarriedWord(ix::kMotionTrfSymmetry),
                 1);
      // Takes the group's flag and the six status words behind it.
      flags(flag, 7);
      slot(wave ? bs::slot::kWaveForceText : bs::slot::kMotionText);
      return true;
    }
    case Kind::kDrift: {
      const std::int32_t nd = rk(kb::kDriftDirections), nf = rk(kb::kDriftFrequencies);
      // Like the transfer functions but with one number per value, so there is no factor 2: 7
      // directions, 20 frequencies and a flag of 3 give 27 + 140 * 3 = 447 words.
      const std::int64_t n = nd + nf + mul(mul(nd, nf), rf(rb::kDriftForces));
      if (!copy(bs::array::kDrift, n, as_input(ip::WADR), rk(kb::kWadrStart))) return false;
      word_range(ix::kDriftDirections, 9);
      words({ix::kDriftSymmetry});
      flags(st::kDriftForces, 7);
      slot(bs::slot::kDriftText);
      return true;
    }
    case Kind::kQtf: {
      const std::int64_t nd1 = rk(kb::kQtfDirections), nw1 = rk(kb::kQtfFrequencies);
      const std::int64_t nd2 = rk(kb::kQtfDirections2), nw2 = rk(kb::kQtfFrequencies2);
      // The halving comes last, after the whole product is formed, so an odd factor loses nothing
      // on the way. With nd1 = 2, nw1 = 10, a flag of 3, nw2 = 9 and nd2 = 1 this is 2 + 10 + 60 *
      // (10 * 2) / 2 = 612 words.
      const std::int64_t n =
          nd1 + nw1 + mul(mul(mul(nd1, nw1), rf(rb::kQtf)), (nw2 + 1) * (nd2 + 1)) / 2;
      if (!copy(bs::array::kQtf, n, as_input(ip::RQTF), rk(kb::kRqtfStart))) return false;
      // The run covers both end words, hence the + 1. Its length follows from the layout, so a
      // word inserted between the two is carried along, provided the reader's record has it at the
      // same place.
      word_range(ix::kRqtfStart, ix::kQtfSymmetry.position() - ix::kRqtfStart.position() + 1);
      flags(st::kQtf, 7);
      if (rf(rb::kQtfColumns) > 0) {
        const std::int32_t start = rk(kb::kQtfColumnStart);
        if (!copy(
                bs::array::kQtfColumns,
                reader<std::int32_t>(as_input(ip::kQtfColumnData)).size() - std::max(start, 1) + 1,
                as_input(ip::kQtfColumnData), start)) {
          return false;
        }
        word_range(ix::kQtfColumnStart, 3);
        // As with the retardation values, the copy starts at word 1, so the start carried over by
        // word_range() is replaced afterwards.
        idx()(ix::kQtfColumnStart) = 1;
        flags(st::kQtfColumns, 1);
      }
      slot(bs::slot::kQtfText);
      return true;
    }
    case Kind::kWind:
      // Seven words per direction and two more; 8 directions take 58 words. The linear current
      // case below has no extra words and takes 56, and the quadratic one has three and takes 59.
      if (!copy(bs::array::kWindCoefficients,
                7 * static_cast<std::int64_t>(rk(kb::kWindDirections)) + 2, as_input(ip::WICO),
                rk(kb::kWicoStart))) {
        return false;
      }
      words({ix::kWindDirections, ix::kWicoStart, ix::kWindSymmetry});
      flags(st::kWindCoefficients, 1);
      slot(bs::slot::kWindText);
      return true;
    case Kind::kLinearCurrent:
      if (!copy(bs::array::kLinearCurrent,
                7 * static_cast<std::int64_t>(rk(kb::kLinearCurrentDirections)), as_input(ip::C1CO),
                rk(kb::kC1coStart))) {
        return false;
      }
      words({ix::kLinearCurrentDirections, ix::kC1coStart, ix::kLinearCurrentSymmetry,
             ix::kLinearCurrentWord});
      flags(st::kLinearCurrent, 1);
      slot(bs::slot::kLinearCurrentText);
      return true;
    case Kind::kQuadraticCurrent:
      if (!copy(bs::array::kQuadraticCurrent,
                7 * static_cast<std::int64_t>(rk(kb::kQuadraticCurrentDirections)) + 3,
                as_input(ip::C2CO), rk(kb::kC2coStart))) {
        return false;
      }
      words({ix::kQuadraticCurrentDirections, ix::kC2coStart, ix::kQuadraticCurrentSymmetry,
             ix::kStripModel, ix::kQuadraticCurrentWord});
      flags(st::kQuadraticCurrent, 1);
      slot(bs::slot::kQuadraticCurrentText);
      return true;
    case Kind::kPositioning:
      if (!positioning_fits()) return false;
      // The input program keeps the reader's positioning arrays under their numbers.
      for (const std::int32_t a : {ip::KELM, ip::RELM, ip::KDYN, ip::RDYN, ip::KTHR, ip::RTHR}) {
        if (!copy_all(a, as_input(a))) return false;
      }
      words({ix::kThrusterModel, ix::kDpGroupKind, ix::NELM, ix::kDpRecord, ix::kDpRealRecord,
             ix::kThrusterCount, ix::kPositioningEntries, ix::kCatenaryLines, ix::kThrusterTotal});
      positioning_lists();
      flags(st::kPositioningElements, 2);
      flags(kPositioningForm2, 1);
      slot(bs::slot::kPositioningText);
      slot(bs::slot::kPositioningText2);
      return true;
  }
  // Reached just when kind holds a value outside the enumerators, since each case above returns.
  return false;
}

}  // namespace

// Goes through the groups and asks the user about those the file gave. ierr is 0 at the end, or -1
// after the first failed answer or refused copy; groups taken before that stay taken. IPDMS must
// still describe the reader's store, so this has to run before that store is released.
void PUTBDY(std::span<std::int32_t> iwa, const readback::PositionTable& IPDMS,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr) {
  std::int32_t status = 0;
  const std::int32_t trace = IPRINT(NRPRI, PRINAM, IPRAMT, "PUTBDY", IUNIT, status);
  if (trace > 0) ENTMES("PUTBDY", IUNIT);
  ierr = 0;
  TakeOver t(iwa, IPDMS, IUNIT, ITERM);
  std::int32_t label = 100;
  for (const Group& g : kGroups) {
    // A failed answer reports this label, and a refused copy reports it plus 50. Stiffness is the
    // fifth row, so it gives 600 or 650. The label advances before the skips below, which keeps it
    // tied to the row and not to the number of questions asked.
    label += 100;
    const bool positioning = g.kind == Kind::kPositioning;
    // Positioning data come in two forms, each with its own read flag, and either one is enough.
    // The test on the store below follows the same rule.
    const bool read = t.rf(g.flag.from) > 0 || (positioning && t.rf(kPositioningForm2.from) > 0);
    if (!read) continue;
    const bool held = t.stat().get_or(g.flag.to, 0) > 0 ||
                      (positioning && t.stat().get_or(kPositioningForm2.to, 0) > 0);
    if (held) {
      PRILFD(2, ITERM);
      PRITEX(g.defined, ITERM);
      if (!g.ask_when_defined) continue;
    }
    std::array<std::int32_t, 2> idword = {0, 0};
    std::int32_t idef = 0, ians = 0;
    YESNO(IFILE, IRESU, idword, g.question, idef, ians, status);
    if (status < 0) {
      fail("PUTBDY", label, IUNIT, ierr);
      break;
    }
    // Only the answer 1 takes the group. Another answer leaves the store's data for it unchanged
    // and goes on to the next question.
    if (ians != 1) continue;
    if (!t.take(g.kind)) {
      fail("PUTBDY", label + 50, IUNIT, ierr);
      break;
    }
    PGCHCK(3);
    PRILFD(2, IUNIT);
    PRITEX(g.selected, IUNIT);
    PRITEX(std::string(g.dashes > 0 ? static_cast<std::size_t>(g.dashes) : g.selected.size(), '-'),
           IUNIT);
  }
  if (trace > 0) LEAMES("PUTBDY", IUNIT);
}

namespace {

// --- RESYST ------------------------------------------------------------------------------------
const std::string kTable[] = {"SYSTDESCORVA", "BODYDATASPEC", "END         "};
constexpr std::int32_t kSystem = 1, kBody = 2;

// One read-back from the listing to the release of the nested store. The methods run in the order
// list(), ask(), read(), finish(), and finish() is needed also after a failure. The file flags and
// ierr are references to the caller's variables, so changes show there at once, and label keeps
// the number of the step where read() stopped.
class ReadBack {
 public:
  ReadBack(std::span<std::int32_t> iwa, std::int32_t& IFILE, std::int32_t& IRESU,
           std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
           std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
           std::int32_t IUNIT, std::int32_t& ierr)
      : iwa_(iwa),
        ifile_(IFILE),
        iresu_(IRESU),
        ibatch_(IBATCH),
        iterm_(ITERM),
        nrpri_(NRPRI),
        prinam_(PRINAM),
        ipramt_(IPRAMT),
        iunit_(IUNIT),
        ierr_(ierr) {}

  // The listing; the number of bodies found.
  std::int32_t list();
  bool ask(std::string& bodyid);
  bool read();
  void finish();
  std::int32_t label = 0;

 private:
  View1<std::int32_t> key() const {
    return dms::array_view<std::int32_t>(reader_store(iwa_), rbk::kKeyRecord - rbk::kArrayOffset);
  }
  // Rewinds the file and scans it up to the chosen body's BODY DATA SPEC card; in pass 1 the
  // unit names of SYST DESC ORVA are taken.
  bool find_body(std::int32_t pass);
  bool pass(std::int32_t pass);
  bool define_scratch();
  bool after_first_pass(ReaderContext& ctx);

  std::span<std::int32_t> iwa_;
  std::int32_t& ifile_;
  std::int32_t& iresu_;
  std::int32_t ibatch_, iterm_, nrpri_;
  std::span<const std::string> prinam_;
  std::span<const std::int32_t> ipramt_;
  std::int32_t iunit_;
  std::int32_t& ierr_;
  std::int32_t nbody_ = 0, chosen_ = 0;
  std::vector<std::string> names_;
  rbk::PositionTable pos_;
  // Tells finish() that an attempt was made to set up the nested store.
  bool store_open_ = false;
  // The outer store's free pointer before the container was defined, which free_reader_store()
  // needs to restore it exactly.
  std::int32_t free_before_ = 0;
  bool listed_ = false;
};

std::int32_t ReadBack::list() {
  units().rewind(ISETMC(mc::kSystemDescriptionUnit));
  FRCARD();
  nbody_ = 0;
  for (;;) {
    // The card in hand may have been looked at already, so decoding starts again at its first
    // word. At the end of the file there is no card to go back on, and FINDID reports the end
    // itself.
    if (!FREOF()) FRRWND();
    IdWords words;
    std::int32_t index = 0, status = 0;
    FINDID(kTable, words, 3, index, 2, ifile_, ibatch_, iterm_, iunit_, status);
    if (status == findid::kEndOfFile) break;
    if (status == findid::kEmptyCard) {
      FRCARD();
      continue;
    }
    if (status != 0) {
      FRSKIP(0);
      continue;
    }
    if (index != kBody) {
      if (index == kSystem) {
        FRSKIP(0);
        continue;
      }
      break;  // END
    }
    // Counted before the name is decoded, so a body whose name can't be read keeps its number.
    // find_body() counts the same cards without looking at names, and the two must agree for the
    // user's choice to reach the right body.
    ++nbody_;
    FRCARD();
    FixedText name(8);
    DECC1(name, 8);
    if (FRSTAT() < 0) {
      // A negative ierr lets the listing run to its end but makes ask() return false afterwards.
      --ierr_;
      FRSKIP(0);
      continue;
    }
    if (!listed_) {
      listed_ = true;
      blank_both(1, iunit_, iterm_);
      both("The following bodies are defined on file", iunit_, iterm_);
      both(std::string(40, '-'), iunit_, iterm_);
    }
    if (nbody_ <= rbk::kListedBodies) {
      // Resized to the body's number and not extended by one, so a body with an unreadable name
      // leaves an empty entry and the later names keep their places.
      names_.resize(static_cast<std::size_t>(nbody_));
      names_.back() = name.str();
    } else {
      PGCHCK(3);
      blank_both(1, iunit_, iterm_);
      both("The bodies with larger body numbers than 20", iunit_, iterm_);
      both("are given the name XXXX in KORVEL", iunit_, iterm_);
    }
    if (nbody_ % 5 == 0) PGCHCK(5);
    const std::string line = "     Body no. " + fmt_i(nbody_, 3) + " identifier : " + name.str();
    write_line(iunit_, line);
    if (iterm_ != iunit_) write_line(iterm_, line);
    FRSKIP(0);
  }
  return nbody_;
}

bool ReadBack::ask(std::string& bodyid) {
  std::array<std::int32_t, 2> idword = {0, 0};
  const std::string prompts[] = {"Specify body number to be read"};
  const float limits[] = {1.0f, static_cast<float>(nbody_)};
  std::array<float, 1> rval{};
  std::array<std::int32_t, 1> ival = {1};
  std::array<std::string, 1> cval{};
  std::int32_t status = 0;
  INPUT(ifile_, iresu_, idword, "", 1, "I", prompts, limits, rval, ival, cval, status);
  if (status < 0) ierr_ = status;
  // Catches a failed question and also an error counted earlier by list().
  if (ierr_ < 0) return false;
  chosen_ = ival[0];
  // The range is tested again after the dialogue because the number is used as an index into the
  // names and as the count at which find_body() stops.
  if (chosen_ < 1 || chosen_ > nbody_) return false;
  // Names are kept for the first kListedBodies bodies, so a higher number gets the same substitute
  // name that the listing announced.
  const FixedText id(8, chosen_ <= rbk::kListedBodies
                            ? std::string_view(View1{names_}(chosen_))
                            : std::string_view("XXXX"));
  bodyid = id.str();
  // The body number goes into columns 10 to 12.
  std::string text = "Body no.     will be read";
  // The replaced piece starts at index 9 and is three characters long, matching the width of the
  // formatted number. Body 7 gives "Body no.   7 will be read".
  text.replace(9, 3, fmt_i(chosen_, 3));
  PRILFD(1, iunit_);
  PRITEX(text, iunit_);
  PRITEX(std::string(28, '-'), iunit_);
  return true;
}

bool ReadBack::find_body(std::int32_t pass) {
  units().rewind(ISETMC(mc::kSystemDescriptionUnit));
  FRCARD();
  std::int32_t n = 0;
  for (;;) {
    if (!FREOF()) FRRWND();
    IdWords words;
    std::int32_t index = 0, status = 0;
    FINDID(kTable, words, 3, index, 2, ifile_, ibatch_, iterm_, iunit_, status);
    if (status == findid::kEndOfFile) return false;
    if (status == findid::kEmptyCard) {
      FRCARD();
      continue;
    }
    if (status != 0) {
      FRSKIP(0);
      continue;
    }
    if (index == kBody) {
      // On true the file stands at the chosen body's group, which is where REBODY goes on reading.
      // Both passes come through here, so they see the same cards.
      if (++n == chosen_) return true;
      FRSKIP(0);
      continue;
    }
    if (index != kSystem) return false;  // END before the body
    // Unit names and water depth need to be taken once; the second pass skips the whole group.
    if (pass == 1) {
      std::string text;
      for (int k = 0; k < 3; ++k) {
        std::int32_t st = 0;
        READTX(text, 60, iunit_, st);
        if (st == -999) return false;
      }
      FRCARD();
      FixedText length(8), time(8), mass(8);
      DECC1(length, 8);
      DECC1(time, 8);
      DECC1(mass, 8);
      // The three names are set together after all of them were decoded, so an error on the card
      // doesn't leave a mixed set of units.
      if (FRSTAT() >= 0) set_unit_names(length.view(), time.view(), mass.view());
      // The water depth of the file's system, so that a file written from this body has it.
      FRCARD();
      if (FREOF()) continue;
      if (FRKEYL()) continue;  // no depth card: the next group is decoded at the loop's head
      FRRWND();
      float depth = 0.0f;
      FRREA1(depth);
      const auto env = layout::record_view(
          bs::environment::kLayout, dms::array_view<float>(iwa_, bs::array::kEnvironment));
      // The depth in the store is replaced by a readable, positive value alone, and just when the
      // environment array is long enough to hold that word. In other cases the input program keeps
      // the depth it has.
      if (FRSTAT() >= 0 && depth > 0.0f && env.size() >= bs::environment::kWaterDepth.position()) {
        env(bs::environment::kWaterDepth) = depth;
      }
    }
    FRSKIP(0);
  }
}

bool ReadBack::define_scratch() {
  const std::span<std::int32_t> rwa = reader_store(iwa_);
  std::int32_t status = 0;
  // These are input program numbers, like those of the position table; the nested store gets them
  // less the offset. An array left from before is freed first so that DEFAL1 can define the number
  // again at full size.
  for (std::int32_t k = 201; k <= 203; ++k) {
    const std::int32_t a = k - rbk::kArrayOffset;
    if (DMSINF(rwa, a, 3) > 0) DMSFRE(rwa, a, 299, status);
    if (status != 0) {
      label = 299;
      return false;
    }
    std::int32_t p = 0;
    DEFAL1(rwa, a, rbk::kScratchWords, 1, p, 300, status);
    if (status != 0) {
      label = 300;
      return false;
    }
    pos_.set(k, p);
  }
  return true;
}

// Turns the first pass's counts into the sizes DMSBDY needs and cuts the scratch arrays to what
// was used. It has to run between the passes, since the second pass's layout reads the counters
// set here.
bool ReadBack::after_first_pass(ReaderContext& ctx) {
  const auto s = layout::record_view(sy::kLayout, key());
  namespace sr = sysdb::isys_reader;
  // The file may describe several bodies and couplings, but one body is stored and no couplings.
  // The layout rows that multiply by these counters therefore give room for a single body.
  s(sy::NBDY) = 1;
  s(sy::NCPL) = 0;
  s(sy::MAXCPL) = 0;
  // Two words per element and thruster stand for the integer and real lists that
  // positioning_lists() moves later. With 200 fixed words, 10 elements, 5 thrusters, MAXSPF = 4,
  // MAXXFO = 2 and MAXJNT = 3 the length is 200 + 2 * 19 + 3 * 2 + 3 = 247.
  const std::int64_t nikbdy = static_cast<std::int64_t>(s(sy::NFIXBD)) +
                              2 * (static_cast<std::int64_t>(s(sy::MAXELM)) + s(sy::MAXTHR) +
                                   s(sy::MAXSPF)) +
                              3 * static_cast<std::int64_t>(s(sy::MAXXFO)) + s(sy::MAXJNT);
  const std::int64_t nikspf = (static_cast<std::int64_t>(s(sy::MAXCMP)) + 5) * s(sy::NNSPF);
  const std::int64_t ntxarr =
      static_cast<std::int64_t>(s(sr::kSystemTextWordCount)) + s(sy::NTXBDY) +
      30 * (static_cast<std::int64_t>(s(sr::kThrusterTexts)) + s(sr::kPositioningTexts) +
            2 * (static_cast<std::int64_t>(s(sy::NNSPF)) + s(sr::kExternalForceTotal) +
                 s(sr::kSlenderGroupCount)));
  const std::int64_t limit = static_cast<std::int64_t>(ctx.iwa.size());
  // A single record longer than the whole nested store can't fit. The test also keeps the casts
  // below within 32 bits. No label is set here, so pass() reports 370 for this case.
  if (nikbdy > limit || nikspf > limit || ntxarr > limit) return false;
  s(sy::NIKBDY) = static_cast<std::int32_t>(nikbdy);
  s(sy::NIKSPF) = static_cast<std::int32_t>(nikspf);
  // The text room is raised where the sum asks for more and is not lowered, as the reader may
  // already have counted a larger need.
  s(sy::NTXARR) = std::max(s(sy::NTXARR), static_cast<std::int32_t>(ntxarr));
  for (const auto w : {sr::kWindTurbines, sy::kKwturbCount, sy::kRwturbWords,
                       sr::kVerticalTurbines, sy::kKvturbCount, sy::kRvturbWords}) {
    s(w) = 0;
  }
  const std::span<std::int32_t> rwa = reader_store(iwa_);
  std::int32_t status = 0;
  for (std::int32_t k = 203; k >= 201 && status == 0; --k) {
    // scratch_next is the next free scratch word, so one less is in use: 501 means 500 words are
    // kept. At least one word stays, so the arrays remain defined even if the pass used none.
    DMSSHR(rwa, k - rbk::kArrayOffset, std::max(ctx.scratch_next - 1, 1), 350, status);
  }
  // Cutting an array moves those behind it, so the starts are asked for again after all three
  // cuts. The old entries in the table would point to the wrong words in the second pass.
  for (std::int32_t k = 201; k <= 203 && status == 0; ++k) {
    std::int32_t p = 0;
    DMSPNT(rwa, k - rbk::kArrayOffset, p, 350, status);
    pos_.set(k, p);
  }
  if (status != 0) {
    label = 350;
    return false;
  }
  RESET_MAP();
  INIT_MAP(32, status);
  if (status == 0) INIT_NAMESPACE(19, 1, 30, 1, status);
  if (status != 0) {
    label = 360;
    return false;
  }
  return true;
}

// The body readers, with the sub-groups whose arrays the reader's layout may not hold refused in
// the storing pass (a message and one counted error) instead of read through an absent array.
BodyGroupReaders guarded_readers(const rbk::PositionTable& pos) {
  BodyGroupReaders readers = default_body_group_readers();
  namespace ip = sysdb::ipdms;
  struct Guard {
    std::int32_t entry;
    std::vector<std::int32_t> arrays;  // the reader's numbering
  };
  // The arrays each group writes to. The layout table has no row for KGEC, RGEC or kElementFrames,
  // which is why these two groups need the test.
  const Guard guards[] = {
      {body_entry::kGenericControl, {ip::KGEC, ip::RGEC}},
      {body_entry::kSlender,
       {ip::KDHF, ip::RDHF, ip::KDDC, ip::RDDC, ip::KDWA, ip::kElementFrames, ip::kSlenderGroups}},
  };
  for (const Guard& g : guards) {
    BodyGroupReader& reader = View1{readers.entry}(g.entry);
    // The present reader is copied into the wrapper before the assignment replaces it, so the
    // wrapper calls the original and not itself. The array list is copied as well, because guards
    // ends with this function.
    reader = [inner = reader, arrays = g.arrays, &pos, entry = g.entry](BodyGroupCall& c,
                                                                         BodyGroupResult& r) {
      const bool laid_out = std::all_of(arrays.begin(), arrays.end(), [&](std::int32_t a) {
        return pos.present(a + rbk::kArrayOffset);
      });
      // The test applies to the storing pass alone. In the counting pass DMSBDY has not run yet,
      // so the arrays are absent by design and the inner reader must still be allowed to count.
      if (c.ctx.scan == 2 && !laid_out) {
        PRILFD(1, c.ctx.lpu);
        PRITEX("*** ERROR ***  DATA GROUP " + std::string(body_keyword(entry)) +
                   " CANNOT BE READ BACK INTO THE INPUT PROGRAM",
               c.ctx.lpu);
        c.ctx.count_error();
        ReaderContext::skip_to_next_group();
        return;
      }
      if (inner) inner(c, r);
    };
  }
  return readers;
}

// One run of the reader over the chosen body. The first pass sets up the scratch arrays and the
// key record and gathers counts; the second lays out the arrays from those counts and stores.
// Returns false with label set to the step that failed.
bool ReadBack::pass(std::int32_t pass) {
  std::span<std::int32_t> rwa = reader_store(iwa_);
  if (pass == 1 && !define_scratch()) return false;
  if (!find_body(pass)) {
    label = pass == 1 ? 400 : 500;
    return false;
  }
  std::int32_t status = 0;
  if (pass == 1) {
    std::int32_t p = 0;
    DEFAL1(rwa, rbk::kKeyRecord - rbk::kArrayOffset, rbk::kKeyWords, 1, p, 900, status);
    if (status != 0) {
      label = 900;
      return false;
    }
    pos_.set(rbk::kKeyRecord, p);
    const View1<std::int32_t> s = key();
    // The counters must start at zero, since the reader sets or raises those the file calls for
    // and the sizes are computed from whatever stands here.
    std::fill(s.begin(), s.end(), 0);
    const View1<std::int32_t> control = dms::array_view<std::int32_t>(iwa_, bs::array::kControl);
    // These words have the same numbers in the control record and the key record. A control record
    // too short for one of them gives 0.
    for (const std::int32_t w : {13, 14, 15, 25, 28, 137, 140, 153, 224, 225}) {
      s(w) = control.get_or(w, 0);
    }
  } else {
    DMSBDY(rwa, key().all(), pos_, nrpri_, prinam_, ipramt_, iunit_, status);
    if (status != 0) {
      label = 910;
      return false;
    }
    // INIBDY writes into the body record, so its presence is tested before the call.
    const View1<std::int32_t> kbdy = dms::array_view<std::int32_t>(rwa, sysdb::ipdms::KBDY);
    if (kbdy.empty()) {
      label = 920;
      return false;
    }
    const auto counters = layout::record_view(sy::kLayout, key());
    INIBDY(kbdy.all(), counters(sy::NIKBDY), counters(sy::NBDY));
  }
  // The reader's counters.
  std::int32_t nerr = 0, nwarn = 0;
  SizeLedger ledger(static_cast<std::int64_t>(rwa.size()));
  ReaderContext ctx{rwa, pos_.reader_entries(), pass, ifile_, iresu_, ibatch_ != 0 ? 1 : 0,
                    iterm_, iunit_, 1, nerr, nwarn, ledger};
  ctx.nrpri = nrpri_;
  ctx.prinam = prinam_;
  ctx.ipramt = ipramt_;
  const float rhow = layout::record_view(bs::environment::kLayout,
                                         dms::array_view<float>(iwa_, bs::array::kEnvironment))
                         .get_or(bs::environment::kWaterDensity, 0.0f);
  // A density of 0 or less counts as not given, and the context then keeps the value it was
  // created with.
  if (rhow > 0) ctx.rhow = rhow;
  // Cleared ahead of each pass, so the second one doesn't go on from the first one's count.
  layout::record_view(sy::kLayout, key())(sy::kNbcBlockCount) = 0;
  if (pass == 2) {
    KVORLIN_NEWORVA_MODULE::bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(1);
  }
  REBODY(ctx, 1, guarded_readers(pos_));
  if (nerr < 0) {
    label = pass == 1 ? 950 : 960;
    return false;
  }
  if (pass == 1 && !after_first_pass(ctx)) {
    // Keeps a label that after_first_pass() set itself and fills in 370 when it returned without
    // one.
    if (label == 0) label = 370;
    return false;
  }
  return true;
}

bool ReadBack::read() {
  pos_.clear();
  for (const std::int32_t a : {bs::array::kControl, bs::array::kText, bs::array::kBodyIdx,
                               bs::array::kBodyStat}) {
    // The take-over writes to or reads from these four arrays without defining them. They are
    // tested up front because the container is about to claim nearly all free words, and because
    // stopping here costs no reading. The labels 601 to 604 tell which one is missing.
    if (dms::array_view<std::int32_t>(iwa_, a).empty()) {
      label = a == bs::array::kControl ? 601 : a == bs::array::kText ? 602
              : a == bs::array::kBodyIdx ? 603 : 604;
      return false;
    }
  }
  PRILFD(1, iunit_);
  PRITEX("***** Start reading selected body from file ***********", iunit_);
  // Has to be read before the container is defined, as that moves the pointer.
  free_before_ = DMSGET(iwa_, dms::kPointers, dms::kFreePointer.position());
  // Set before the attempt, since the container may be defined and the opening of the store in it
  // still fail. finish() then releases it, and does nothing if it was not defined.
  store_open_ = true;
  if (!open_reader_store(iwa_, iunit_)) {
    label = 299;
    return false;
  }
  reset_reader_memory();
  if (!pass(1) || !pass(2)) return false;
  PRILFD(1, iunit_);
  PRITEX("***** End reading selected body from file   ***********", iunit_);
  // Until now the container holds nearly all free words. Without this cut PUTBDY would find no
  // room to define the input program's arrays.
  if (!trim_reader_store(iwa_)) {
    label = 1999;
    return false;
  }
  std::int32_t status = 0;
  PUTBDY(iwa_, pos_, ifile_, iresu_, iterm_, nrpri_, prinam_, ipramt_, iunit_, status);
  if (status != 0) {
    label = 1999;
    return false;
  }
  return true;
}

// Releases the nested store after success and failure alike. The positions are cleared too, since
// they refer to words that now belong to the outer store again.
void ReadBack::finish() {
  if (store_open_) free_reader_store(iwa_, free_before_);
  store_open_ = false;
  pos_.clear();
}

}  // namespace

// Runs the whole read-back. On return BODYID holds the chosen body's name once a choice was made,
// and ierr is 0 when the body was taken over, negative otherwise.
void RESYST(std::span<std::int32_t> iwa, std::string_view SYSID, std::string_view INIID,
            std::string& BODYID, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t IBATCH,
            std::int32_t ITERM, std::int32_t NRPRI, std::span<const std::string> PRINAM,
            std::span<const std::int32_t> IPRAMT, std::int32_t IUNIT, std::int32_t& ierr) {
  std::int32_t status = 0;
  const std::int32_t trace = IPRINT(NRPRI, PRINAM, IPRAMT, "RESYST", IUNIT, status);
  if (trace > 0) ENTMES("RESYST", IUNIT);
  ierr = 0;
  std::string fname;
  FILADM(1, fadm::kOpen, 2, ftype::kSystemDescription, SYSID, INIID, fname, IFILE, IRESU, IBATCH,
         ITERM, IUNIT, status);
  if (status != 0) {
    fail("RESYST", 100, IUNIT, ierr);
    if (trace > 0) LEAMES("RESYST", IUNIT);
    // A file that could not be opened needs no closing and no store was set up, so returning at
    // once skips nothing.
    return;
  }
  FRINIT();
  FRSETW(frctrl::kInputUnit, ISETMC(mc::kSystemDescriptionUnit));
  FRSETW(frctrl::kMessageUnit, IUNIT);
  ReadBack rb(iwa, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT, ierr);
  bool ok = true;
  if (rb.list() == 0) {
    // The question would offer no number: the read-back ends here.
    blank_both(1, IUNIT, ITERM);
    both("No body found on system description file", IUNIT, ITERM);
    // Set directly, without fail(), because the text above already tells the user why.
    ierr = -1;
    ok = false;
  } else if (!rb.ask(BODYID)) {
    fail("RESYST", 450, IUNIT, ierr);
    ok = false;
  }
  if (ok && !rb.read()) fail("RESYST", rb.label, IUNIT, ierr);
  // Runs on all paths that get past the opening of the file, also when nothing was read.
  rb.finish();
  // The closing status has its own variable so that closing can't overwrite an error already in
  // ierr.
  std::int32_t closed = 0;
  FILADM(1, fadm::kClose, 2, ftype::kSystemDescription, SYSID, INIID, fname, IFILE, IRESU, IBATCH,
         ITERM, IUNIT, closed);
  // ok is cleared when no body was found or chosen, and not by a failed read(). The frame
  // therefore also appears after an error in reading.
  if (ok) {
    blank_both(2, IUNIT, ITERM);
    const std::string frame =
        "+-----------------------------------------------------------------------+";
    both(frame, IUNIT, ITERM);
    both("!   SYSTEM DESCRIPTION FILE IS CLOSED                                   !", IUNIT,
         ITERM);
    both(frame, IUNIT, ITERM);
  }
  if (trace > 0) LEAMES("RESYST", IUNIT);
}

}  // namespace orva
