/*
 * Prints a loaded system data base as fixed-layout text on an output unit. DMPSYS builds one Dump
 * over the caller's work-array views, ISYS and IPDMS, then calls its section methods in a fixed
 * order. Those methods take counts from ISYS and start positions from IPDMS, cut the wanted range
 * to the storage at hand, and pass the values to the shared printers or build a Line themselves.
 * Between the sections stop_at turns a non-zero status into an early end, so the position of a
 * checkpoint decides how much is printed before the error report.
 */
#include "runadmin/system_dump.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "records/print_helpers.h"
#include "runadmin/sysdb_body.h"

namespace orva {
namespace {

namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace tx = sysdb::texts;

constexpr std::string_view kName = "DMPSYS";
constexpr std::int32_t kShortForm = 1;
constexpr std::int32_t kWordsPerTextRow = 15;

// The spans refer to the caller's memory, so an object must not outlive the arrays it was built
// on; DMPSYS keeps it for one call. The methods hold no state between them, which leaves their
// order entirely to DMPSYS.
class Dump {
 public:
  Dump(IntView iwa, RealView rwa, DoubleView dwa, std::span<const std::int32_t> isys,
       std::span<const std::int32_t> ipdms, std::int32_t iunit)
      : iwa_(iwa), rwa_(rwa), dwa_(dwa), isys_(isys), ipdms_(ipdms), iunit_(iunit) {}

  void heading() const {
    blank(2);
    line(Line().x(5).a("+-------------------------------------+"));
    line(Line().x(5).a("!   DUMP OF SYSTEM DESCRIPTION DATA   !"));
    line(Line().x(5).a("+-------------------------------------+"));
    blank(2);
  }

  // The table sets the order and form of the lines. An entry marked kAsDummy prints as IDUM with 0
  // whatever its word holds, so a stored 60 still shows 0. Other marks than the two tested here
  // print nothing.
  void counters() const {
    for (const auto& c : sy::kDumped) {
      if (c.shown == sysdb::Shown::kValue) VARI1(c.name, sys(c.position), iunit_);
      if (c.shown == sysdb::Shown::kAsDummy) VARI1("IDUM", 0, iunit_);
    }
  }

  void run_times() const {
    line(Line().x(5).a("RUN TIME FOR MODULES:"));
    blank(1);
    for (std::size_t p = 0; p < sy::kRunDatePrograms.size(); ++p) {
      // The blocks of the programs lie one behind the other. With six words each, program 2 starts
      // at offset 12: words 12 to 14 are its date and 15 to 17 its time.
      const std::int32_t block = sy::kRunDateWords * static_cast<std::int32_t>(p);
      Line l;
      l.x(5).a(sy::kRunDatePrograms[p]).a(" DATE : ");
      // Fields are two wide with no separator, so the time 12, 30, 5 comes out as "1230 5".
      for (std::int32_t k = 0; k < 3; ++k) l.i(sys(sy::kRunDates, block + k), 2);
      l.a(" TIME : ");
      for (std::int32_t k = 3; k < 6; ++k) l.i(sys(sy::kRunDates, block + k), 2);
      line(l);
    }
  }

  void environment() const {
    namespace env = sysdb::env;
    const auto r = reals(entry(ip::kEnvironment), env::kCount);
    // A constant that the clipped span does not reach reads as 0.0, so its line is still printed
    // and the number of lines stays the same.
    const auto at = [&](std::int32_t k) { return View1(r).get_or(k, 0.0f); };
    for (const auto& w : env::kLayout) VARR1(w.name, at(w.position), iunit_);
  }

  // The text store holds the system texts, then one block per body, then the texts of forces,
  // couplings and joints. A body count that disagrees with the store therefore shifts the texts
  // that follow the bodies.
  void text_arrays() const {
    const std::int32_t base = entry(ip::kTexts);
    texts(tx::kSystemTextLayout, base, 0, tx::kFirstBodyBlock);
    const std::int32_t nbdy = sys(sy::NBDY);
    for (std::int32_t b = 1; b <= nbdy; ++b) {
      line(Line().x(5).a("TEXT STRINGS FOR BODY NO . ").i(b, 3).a(" : "));
      blank(2);
      texts(tx::kBodyTextLayout, base, tx::body_block(b), tx::kBodyBlockWords);
    }
    // A negative body count is taken as 0 so that the start cannot fall before the end of the
    // system texts. With two bodies of 585 words behind 180 system words, the first object text is
    // at offset 1350.
    std::int64_t at = tx::first_object_text(std::max(nbdy, 0));
    // The lambda advances `at` by reference, so each call goes on where the one before stopped.
    // The three calls below must keep the order of the store, and a count of zero or less leaves
    // the position alone.
    const auto objects = [&](std::string_view heading, std::string_view label,
                             std::int32_t count) {
      for (std::int32_t n = 1; n <= count; ++n) {
        line(Line().x(5).a(heading).i(n, 3).a(" : "));
        text(label, base, at, tx::kObjectTextWords);
        at += tx::kObjectTextWords;
      }
    };
    objects("TEXT STRING FOR SPECIFIED FORCE NO ", "TXSPF", sys(sy::NNSPF));
    objects("TEXT STRING FOR COUPLING ELEMENT NO ", "TXCPL", sys(sy::NCPL));
    // The joint texts follow the coupling texts in the same store.
    objects("TEXT STRING FOR JOINT NO ", "TXCPL", sys(sy::NJNT));
  }

  void file_names() const {
    const std::int32_t base = entry(ip::kFileNames);
    for (const auto& name : sysdb::files::kLayout)
      text(name.name, base, name.position, sysdb::files::kNameWords);
  }

  void body_records() const {
    const std::int32_t nbdy = sys(sy::NBDY);
    const std::int32_t nikbdy = sys(sy::NIKBDY);
    // Without bodies a single IKBDY heading of length 0 stands in place of the records.
    if (nbdy < 1) {
      IARCON("IKBDY", 0, {}, iunit_);
      return;
    }
    // The number rows start at word 5 of a record, counted from 1; the name is printed as text in
    // the line above them.
    constexpr std::int32_t kFirst = 5;
    constexpr std::size_t kPerRow = 10;
    for (std::int32_t b = 1; b <= nbdy; ++b) {
      // The position from word() counts from 1 while ints_at wants an offset from 0. For body 2
      // with 12-word records this gives 12.
      const std::int64_t record = sysdb::kbdy::word(b, 1, nikbdy) - 1;  // offset in KBDY
      const auto name = ints_at(entry(ip::KBDY), layout::word_index(record, sysdb::kbdy::kName),
                                sysdb::kbdy::kNameWords);
      line(Line().x(5).a("BODY NO: ").i(b, 5).a(" CHBDY: ").a(unpack_text(name, 8)));
      line(Line().x(7).a("ARRAY  IKBDY(5:").i(nikbdy, 4).a(") "));
      blank(1);
      // A 12-word record yields 12 - 5 + 1 = 8 values, taken from offset 4 of the record.
      const auto values = ints_at(entry(ip::KBDY), record + kFirst - 1, nikbdy - kFirst + 1);
      for (std::size_t k = 0; k < values.size(); k += kPerRow) {
        Line l;
        l.x(7);
        for (std::size_t j = k; j < std::min(values.size(), k + kPerRow); ++j) l.i(values[j], 8);
        line(l);
      }
    }
  }

  void arrays() const {
    for (const auto& row : ip::kDumped) {
      // A row without a counter for a factor uses 1 instead. The cast on the first operand makes
      // the whole product 64 bits wide.
      std::int64_t count = static_cast<std::int64_t>(row.a != 0 ? sys(row.a) : 1) *
                           (row.b != 0 ? sys(row.b) : 1) * row.factor;
      // Here the records may be allocated shorter than the product says. Two records of four words
      // limit the count to 8, which keeps the words behind the array out of its listing.
      if (row.holds != 0) {
        count = std::min<std::int64_t>(count,
                                       static_cast<std::int64_t>(sys(row.a)) * sys(row.holds));
      }
      const std::int64_t start = entry(row.number);
      // The element kind picks the view, because the start position counts in elements of that
      // view. The printed length comes from the clipped span, so it agrees with the values below
      // it.
      switch (row.element) {
        case sysdb::Element::kInteger: {
          const auto v = ints(start, count);
          IARCON(row.name, printed(count, v.size()), v, iunit_);
          break;
        }
        case sysdb::Element::kReal: {
          const auto v = reals(start, count);
          RARCON(row.name, printed(count, v.size()), v, iunit_);
          break;
        }
        case sysdb::Element::kDouble: {
          const auto v = doubles(start, count);
          DARCON(row.name, printed(count, v.size()), v, iunit_);
          break;
        }
      }
    }
  }

 private:
  // ISYS word w; 0 for a word the array does not have.
  // ISYS word w by its position, as the dump lists the words.
  std::int32_t sys(std::int32_t w) const { return View1(isys_).get_or(w, 0); }
  std::int32_t sys(layout::word_t<sy::kLayout> w) const {
    return layout::record_view(sy::kLayout, View1(isys_)).get_or(w, 0);
  }
  // Word k (from 0) of the ISYS block at w; 0 outside the array.
  std::int32_t sys(layout::word_t<sy::kLayout> w, std::int32_t k) const {
    return layout::get_or(layout::record_view(sy::kLayout, View1(isys_)), w, k, 0);
  }
  // Start position of array k, counted from 1. A k outside IPDMS gives 0, which ints_at takes as
  // no storage.
  std::int32_t entry(std::int32_t k) const { return View1(ipdms_).get_or(k, 0); }
  // The n elements of a view from `start`, cut to what lies inside the view.
  std::span<const std::int32_t> ints(std::int64_t start, std::int64_t n) const {
    return iwa_.clip(start, n);
  }
  // The n integers from word `offset` (from 0) of the array that starts at `base`; none when
  // the array has no storage.
  std::span<const std::int32_t> ints_at(std::int64_t base, std::int64_t offset,
                                        std::int64_t n) const {
    // Without this check a base of 0 plus a positive offset would point at words of some other
    // array, and those would be printed as this one's.
    if (base < 1) return {};
    return ints(base + offset, n);
  }
  std::span<const float> reals(std::int64_t start, std::int64_t n) const {
    return rwa_.clip(start, n);
  }
  std::span<const double> doubles(std::int64_t start, std::int64_t n) const {
    return dwa_.clip(start, n);
  }
  // The count to print: no more than the values at hand (a negative count prints as it is,
  // with no values).
  static std::int32_t printed(std::int64_t count, std::size_t available) {
    // The lower bound keeps a very negative 64-bit product within the 32-bit result; a count of -3
    // stays -3.
    if (count <= 0) return static_cast<std::int32_t>(std::max<std::int64_t>(count, INT32_MIN));
    return static_cast<std::int32_t>(std::min<std::int64_t>(count,
                                                            static_cast<std::int64_t>(available)));
  }

  // The texts of a table of consecutive texts that starts at word `offset` of the array at
  // `base` and ends `end` words further.
  void texts(std::span<const layout::Word> table, std::int32_t base, std::int64_t offset,
             std::int32_t end) const {
    for (std::size_t k = 0; k < table.size(); ++k) {
      // The length comes from the table and `end`, which closes the last text: one at 135 in a
      // block ending at 180 has 45 words.
      text(table[k].name, base, offset + table[k].position, layout::block_words(table, k, end));
    }
  }

  // A text array at word `offset` of the array at `base`: its name, rows of 15 words, an empty
  // line.
  void text(std::string_view name, std::int32_t base, std::int64_t offset,
            std::int32_t nwords) const {
    line(Line().x(5).a(pad(name, 6)).a(" : "));
    const auto words = ints_at(base, offset, nwords);
    // The last row takes what is left. Without words the loop does not run, and just the name and
    // the empty line appear.
    for (std::size_t k = 0; k < words.size(); k += kWordsPerTextRow) {
      const auto row = words.subspan(k, std::min<std::size_t>(kWordsPerTextRow, words.size() - k));
      line(Line().x(5).a(unpack_text(row, 4 * row.size())));
    }
    blank(1);
  }

  void line(const Line& l) const { write_line(iunit_, l.str()); }
  void blank(int n) const {
    for (int k = 0; k < n; ++k) write_line(iunit_, "");
  }

  IntView iwa_;
  RealView rwa_;
  DoubleView dwa_;
  std::span<const std::int32_t> isys_;
  std::span<const std::int32_t> ipdms_;
  std::int32_t iunit_;
};

// A status that came in non-zero is reported here and ends the dump.
bool stop_at(std::int32_t label, std::int32_t iunit, std::int32_t& ierr) {
  if (ierr == 0) return false;
  // Set before the report so that the message shows -1 and not the value that came in.
  ierr = -1;
  ERRMES(kName, label, iunit, ierr);
  return true;
}

}  // namespace

void DMPSYS(IntView iwa, RealView rwa, DoubleView dwa, std::span<const std::int32_t> isys,
            std::span<const std::int32_t> ipdms, std::int32_t mode, std::int32_t iunit,
            std::int32_t& ierr) {
  // With no unit to write on nothing is printed, but a non-zero status still leaves as -1.
  if (iunit <= 0) {
    if (ierr != 0) ierr = -1;
    return;
  }
  const Dump dump(iwa, rwa, dwa, isys, ipdms, iunit);
  dump.heading();
  dump.counters();
  // The counters are already out at this point, so a dump that ends here still shows the sizes.
  if (stop_at(100, iunit, ierr)) return;
  dump.run_times();
  // Mode 1 alone stops here; 0, 2 or other values give the full form.
  if (mode == kShortForm) return;
  dump.environment();
  if (stop_at(200, iunit, ierr)) return;
  dump.text_arrays();
  dump.file_names();
  dump.body_records();
  dump.arrays();
  stop_at(500, iunit, ierr);
}

}  // namespace orva
