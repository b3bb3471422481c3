/*
 * Runs a storage manager inside one caller-supplied array of 32-bit words. The front of the array
 * holds the bookkeeping (MCM): a header and tables with each array's element count, words per
 * element and start word. The rest is handed out upwards from a free pointer. DMSOPN must come
 * first; an array is then defined by DMSDEF, given storage by DMSALC and located by DMSPNT, while
 * DMSREL and DMSSHR give space back. Those calls validate the MCM before using it, and failures
 * are printed by DMSERR and counted down in a status that success does not reset. Word numbers are
 * 1-based, and the pointers returned to callers count elements, not words.
 */
#include "store/dms.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "store/dms_internal.h"

namespace orva {

namespace dms {

// Saturates instead of wrapping. DMSALC uses it for the shortage it prints, so a shortage of
// 3000000000 words is shown as 2147483647, not as a negative number.
std::int32_t clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Decides whether the array looks like an opened store. DMSOPN's tables describe themselves with
// known values, so overwriting them is likely to be noticed. It cannot notice damage to a data
// array's own entries, which is why callers check those separately.
bool Mcm::valid() const {
  const std::int64_t size = static_cast<std::int64_t>(w_.size());
  if (size < 10) return false;
  // The first word holds twice the number of arrays and the second the MCM length. For 20 arrays
  // they are 40 and 60, or 40 and 100 when file units and addresses are kept too.
  const std::int64_t twice_n = w_[0];
  if (twice_n % 2 != 0) return false;
  const std::int64_t n = twice_n / 2;
  const std::int64_t len = w_[1];
  // Must pass before the loop below, because n sets the indexes it reads. The extra word in len +
  // 1 leaves room for at least one word of storage.
  if (n < kFirstDataArray || (len != 3 * n && len != 5 * n) || len + 1 > size) return false;
  const bool sec = len == 5 * n;
  // Each system table must have n elements of one word and start right after the one before. The
  // two file tables must be all zero in these entries when the store was opened without them.
  for (std::int32_t i = kCounts; i <= kFileAddresses; ++i) {
    const bool present = i < kFileUnits || sec;
    if (word(i) != (present ? n : 0)) return false;
    if (word(n + i) != (present ? 1 : 0)) return false;
    if (word(2 * n + i) != (present ? (i - kCounts) * n + 1 : 0)) return false;
  }
  const std::int64_t nwiwa = ptr(kWorkSize);
  if (nwiwa < len + 1 || nwiwa > size) return false;
  // The free pointer runs from len + 1, when nothing is allocated, to nwiwa + 1, when the space is
  // full.
  const std::int64_t fp = ptr(kFreePointer);
  return fp >= len + 1 && fp <= nwiwa + 1;
}

// Prints, then counts down both the store's own error counter and the caller's ierr. Callers that
// need to know whether one call failed must compare ierr before and after it.
void Mcm::error(std::int32_t code, std::int32_t n1, std::int32_t n2, std::int32_t n3,
                std::int32_t label, std::int32_t& ierr) const {
  DMSERR(code, n1, n2, n3, label, lpu());
  count_down(word(kErrorCounter));
  count_down(ierr);
}

// Leaves both counters alone, so a caller sees a warning only in the printed output.
void Mcm::warning(std::int32_t code, std::int32_t n1, std::int32_t label) const {
  DMSERR(code, n1, 0, 0, label, lpu());
}

void Mcm::corrupt(std::int32_t label, std::int32_t& ierr) const {
  // The array may be too short even for a header, so each header word is read only if it lies
  // inside. Without a print unit the message is dropped, but ierr is still counted down.
  const auto w = header_of(w_);
  DMSERR(13, label, 0, 0, label, w.size() >= kPrintUnit.position() ? w(kPrintUnit) : 0);
  if (w.size() >= kErrorCounter.position()) count_down(w(kErrorCounter));
  count_down(ierr);
}

}  // namespace dms

using dms::Mcm;

namespace {

// Both ends are included and are 1-based word numbers. When from is greater than to, nothing is
// written.
void zero_words(Mcm& m, std::int64_t from, std::int64_t to) {
  for (std::int64_t k = from; k <= to; ++k) m.word(k) = 0;
}

}  // namespace

// --- Opening --------------------------------------------------------------------------------

void DMSOPN(std::span<std::int32_t> iwa, std::int32_t nwiwa, std::int32_t nla, std::int32_t isec,
            std::int32_t lpu, std::int32_t& ierr) {
  // The sign of nla is a flag: a negative value turns off the zeroing of released storage, and the
  // magnitude is the number of arrays. Widening before the negation keeps the smallest 32-bit
  // value from overflowing. With nla = -100 and isec = 1, n is 100 and len is 500.
  const std::int64_t n = nla < 0 ? -static_cast<std::int64_t>(nla) : nla;
  const std::int64_t len = isec != 0 ? 5 * n : 3 * n;
  // The MCM must fit the array's own words as well as NWIWA, and its indexes 32 bits.
  if (n < dms::kFirstDataArray || len + 1 > nwiwa ||
      nwiwa > static_cast<std::int64_t>(iwa.size())) {
    // Written here directly with the caller's lpu, because there is no MCM yet to supply a print
    // unit or an error counter.
    if (lpu > 0) {
      write_line(lpu, "");
      write_line(lpu, "");
      write_line(lpu, "");
      write_line(lpu, " *** ERROR RETURN - Q E L LIBRARY ROUTINE DMSOPN ***");
      write_line(lpu,
                 Line().x(5).a("ILLEGAL PARAMETER(S) : NWIWA, NLA  =").i(nwiwa, 8).i(nla, 8).str());
    }
    dms::count_down(ierr);
    return;
  }
  // With zeroing on, the whole working space is cleared, so new storage starts at zero. With it
  // off, only the MCM and one word after it are cleared and the rest keeps its contents.
  const std::int64_t zero_to = nla > 0 ? nwiwa : len + 1;
  std::fill(iwa.begin(), iwa.begin() + zero_to, 0);

  const View1<std::int32_t, std::int64_t> word(iwa);
  const auto n32 = static_cast<std::int32_t>(n);
  const auto len32 = static_cast<std::int32_t>(len);
  const auto head = dms::header_of(iwa);
  // Storing 2 * n also gives the offset of the pointer table: array k's start is at word 2 * n +
  // k. The accessor works from this header, so it must be written before m is used below.
  head(dms::kSystemArray8Offset) = 2 * n32;
  head(dms::kMcmLength) = len32;
  head(dms::kErrorCounter) = 0;
  head(dms::kPrintUnit) = lpu;
  head(dms::kZeroFlag) = nla < 0 ? dms::kZeroFlagOff : dms::kZeroFlagOn;
  const std::int32_t last_system = isec != 0 ? dms::kFileAddresses : dms::kPointers;
  // These are the values valid() compares against. For n = 100 the tables start at words 1, 101
  // and 201, followed by 301 and 401 when files are kept.
  for (std::int32_t i = dms::kCounts; i <= last_system; ++i) {
    word(i) = n32;                                   // element count
    word(n + i) = 1;                                 // words per element
    word(2 * n + i) = (i - dms::kCounts) * n32 + 1;  // start word
  }
  const dms::Mcm m(iwa);
  // Single values of the store sit in pointer-table slots of system array numbers, so they need no
  // space of their own.
  m.ptr(dms::kFreePointer) = len32 + 1;
  m.ptr(dms::kWorkSize) = nwiwa;
  m.ptr(dms::kHighWater) = len32 + 1;
  // Zero means there is no name table, and DMSPRT then prints blank names.
  m.ptr(dms::kNameTable) = 0;
}

// --- Definition and storage ----------------------------------------------------------------

void DMSDEF(std::span<std::int32_t> iwa, std::int32_t iarr, std::int32_t n, std::int32_t nwpe,
            std::int32_t label, std::int32_t& ierr) {
  // Only records the shape; no storage is taken until DMSALC. An array can be redefined freely
  // until then.
  Mcm m(iwa);
  if (!m.valid()) return m.corrupt(label, ierr);
  if (iarr < dms::kFirstDataArray || iarr > m.n()) return m.error(11, iarr, 0, 0, label, ierr);
  if (nwpe < 1 || nwpe > dms::kMaxWordsPerElement) return m.error(12, nwpe, iarr, 0, label, ierr);
  if (n < 0) return m.error(26, iarr, 0, 0, label, ierr);
  // Once storage is held, a new count or element size would no longer match the block that DMSALC
  // reserved, and later moves and extents are computed from these two values.
  if (m.ptr(iarr) > 0) return m.error(30, iarr, 0, 0, label, ierr);
  m.count(iarr) = n;
  m.wpe(iarr) = nwpe;
}

void DMSDF5(std::span<std::int32_t> iwa, std::int32_t nwpe, std::int32_t iarr1, std::int32_t n1,
            std::int32_t iarr2, std::int32_t n2, std::int32_t iarr3, std::int32_t n3,
            std::int32_t iarr4, std::int32_t n4, std::int32_t iarr5, std::int32_t n5,
            std::int32_t label, std::int32_t& ierr) {
  // All arrays share one element size, and an array number of 0 marks an unused slot.
  const std::int32_t arrays[5][2] = {
      {iarr1, n1}, {iarr2, n2}, {iarr3, n3}, {iarr4, n4}, {iarr5, n5}};
  for (const auto& a : arrays) {
    if (a[0] == 0) continue;
    // ierr may already be negative from earlier calls, so only a drop during this call means
    // failure. Entering with -2, a failing definition gives -3 and ends the loop; definitions made
    // before it remain.
    const std::int32_t before = ierr;
    DMSDEF(iwa, a[0], a[1], nwpe, label, ierr);
    if (ierr < before) return;
  }
}

// Takes storage at the free pointer for a defined array and returns its position in iptr as an
// index in elements of that array's size. The caller can then address the work array as if it were
// made of such elements. On failure iptr is not written.
void DMSALC(std::span<std::int32_t> iwa, std::int32_t iarr, std::int32_t& iptr, std::int32_t label,
            std::int32_t& ierr) {
  Mcm m(iwa);
  if (!m.valid()) return m.corrupt(label, ierr);
  if (iarr < dms::kFirstDataArray || iarr > m.n()) return m.error(11, iarr, 0, 0, label, ierr);
  const std::int64_t w = m.wpe(iarr);
  // DMSDEF stores no negative values, so one here means the entry was overwritten. A zero element
  // size just means the array was never defined.
  if (m.count(iarr) < 0 || w < 0 || m.ptr(iarr) < 0) return m.error(13, label, 0, 0, label, ierr);
  if (w == 0) return m.error(24, iarr, 0, 0, label, ierr);
  // A second request is only a warning: the existing storage is returned and ierr does not change.
  if (m.ptr(iarr) > 0) {
    m.warning(1, iarr, label);
    iptr = static_cast<std::int32_t>((m.ptr(iarr) - 1) / w + 1);
    return;
  }
  // Sizes in 64 bits: a huge count must give the overflow message, never a wrapped pointer.
  const std::int64_t e = (static_cast<std::int64_t>(m.free_pointer()) - 1 + w - 1) / w;
  // The start is rounded up so that it falls on a whole element. With the free pointer at 62 and w
  // = 2, e is 31 and p is 63; word 62 is skipped, and the caller gets element 32.
  const std::int64_t p = w * e + 1;
  const std::int64_t words = m.words_of(iarr);
  // An array with no elements still takes one word, so its pointer differs from that of the next
  // array allocated.
  const std::int64_t fp = p + (words > 0 ? words : 1);
  const std::int64_t nwiwa = m.work_size();
  // fp may be nwiwa + 1, which means the last word is in use. With nwiwa = 1000 and fp = 1011, the
  // message reports 10 words too many.
  if (fp > nwiwa + 1) {
    return m.error(14, static_cast<std::int32_t>(nwiwa), dms::clamp32(fp - nwiwa - 1), iarr, label,
                   ierr);
  }
  // The pointers change only after the size check, so a refused request leaves the free pointer as
  // it was and a smaller one may still succeed.
  m.ptr(iarr) = static_cast<std::int32_t>(p);
  m.free_pointer() = static_cast<std::int32_t>(fp);
  // Records the last word in use rather than the free pointer. Releasing or shrinking does not
  // lower it.
  if (fp - 1 > m.high_water()) m.high_water() = static_cast<std::int32_t>(fp - 1);
  iptr = static_cast<std::int32_t>(e + 1);
}

void DMSPNT(std::span<std::int32_t> iwa, std::int32_t iarr, std::int32_t& iptr, std::int32_t label,
            std::int32_t& ierr) {
  // Turns the stored word pointer back into the element index that DMSALC returned. Callers need
  // this again after DMSSHR, which may have moved arrays.
  Mcm m(iwa);
  if (!m.valid()) return m.corrupt(label, ierr);
  // The lower bound admits system arrays too, unlike in the other calls that take an array number.
  if (iarr < dms::kFirstSystemArray || iarr > m.n()) return m.error(11, iarr, 0, 0, label, ierr);
  const std::int32_t p = m.ptr(iarr);
  const std::int32_t w = m.wpe(iarr);
  if (p < 0 || w < 0) return m.error(13, label, 0, 0, label, ierr);
  if (w == 0) return m.error(25, iarr, 0, 0, label, ierr);
  if (p == 0) return m.error(16, iarr, 0, 0, label, ierr);
  iptr = (p - 1) / w + 1;
  // Reported after iptr is set, so the caller gets a rounded-down index as well as the error. For
  // p = 64 and w = 2, iptr is 32 and the remainder 1 gives error 13.
  if ((p - 1) % w != 0) m.error(13, label, 0, 0, label, ierr);
}

void DMSPT5(std::span<std::int32_t> iwa, std::int32_t iarr1, std::int32_t& iptr1,
            std::int32_t iarr2, std::int32_t& iptr2, std::int32_t iarr3, std::int32_t& iptr3,
            std::int32_t iarr4, std::int32_t& iptr4, std::int32_t iarr5, std::int32_t& iptr5,
            std::int32_t label, std::int32_t& ierr) {
  const std::int32_t arrays[5] = {iarr1, iarr2, iarr3, iarr4, iarr5};
  // Holds addresses of the caller's own variables, so DMSPNT writes straight into them. After a
  // failure the pointers not yet reached keep their old values.
  std::int32_t* const ptrs[5] = {&iptr1, &iptr2, &iptr3, &iptr4, &iptr5};
  for (int i = 0; i < 5; ++i) {
    if (arrays[i] == 0) continue;
    const std::int32_t before = ierr;
    DMSPNT(iwa, arrays[i], *ptrs[i], label, ierr);
    if (ierr < before) return;
  }
}

// Releases as from a stack: the given array goes together with everything stored above it, and a
// negative number releases all data arrays. Definitions stay, so the arrays can be allocated
// again. There is no status argument, so corruption shows only in the message and the store's
// counter.
void DMSREL(std::span<std::int32_t> iwa, std::int32_t iarr) {
  Mcm m(iwa);
  std::int32_t ignored = 0;
  if (!m.valid()) return m.corrupt(0, ignored);
  const std::int32_t n = m.n();
  const std::int64_t old_fp = m.free_pointer();
  std::int64_t new_fp = 0;
  if (iarr < 0) {
    for (std::int32_t k = dms::kFirstDataArray; k <= n; ++k) m.ptr(k) = 0;
    new_fp = static_cast<std::int64_t>(m.length()) + 1;
  } else {
    if (iarr < dms::kFirstDataArray || iarr > n) return;
    const std::int64_t p = m.ptr(iarr);
    // Releasing an array that holds no storage is silently accepted.
    if (p <= 0) return;
    // Storage must lie after the MCM and below the free pointer. Going on with another value could
    // make the clearing below wipe the tables.
    if (p < m.length() + 1 || p >= old_fp) return m.corrupt(0, ignored);
    // With arrays at 101, 151 and 201, releasing the one at 151 also drops the one at 201, and 151
    // becomes the free pointer. A word skipped for alignment just below 151 is not recovered.
    for (std::int32_t k = dms::kFirstDataArray; k <= n; ++k) {
      if (m.ptr(k) >= p) m.ptr(k) = 0;
    }
    new_fp = p;
  }
  m.free_pointer() = static_cast<std::int32_t>(new_fp);
  // Clears only the part that was in use. Together with the clearing in DMSOPN, this keeps the
  // words above the free pointer at zero for the next DMSALC.
  if (m.zero_on()) zero_words(m, new_fp, old_fp - 1);
}

// Lowers an array's count and slides the arrays stored above it down over the freed words.
// Pointers that callers hold for those arrays go stale and must be fetched again with DMSPNT.
void DMSSHR(std::span<std::int32_t> iwa, std::int32_t iarr, std::int32_t n, std::int32_t label,
            std::int32_t& ierr) {
  Mcm m(iwa);
  if (!m.valid()) return m.corrupt(label, ierr);
  if (iarr < dms::kFirstDataArray || iarr > m.n()) return m.error(11, iarr, 0, 0, label, ierr);
  if (n < 0) return m.error(26, iarr, 0, 0, label, ierr);
  if (n > m.count(iarr)) return m.error(27, iarr, 0, 0, label, ierr);
  if (n == m.count(iarr)) return;
  const std::int64_t p = m.ptr(iarr);
  // Without storage there is nothing to move, so only the definition changes.
  if (p == 0) {
    m.count(iarr) = n;
    return;
  }
  const std::int64_t w = m.wpe(iarr);
  const std::int64_t old_fp = m.free_pointer();
  if (w <= 0 || p < m.length() + 1 || p >= old_fp) return m.error(13, label, 0, 0, label, ierr);

  // An array keeps at least one word, as DMSALC gives it: an array moved onto the shrunk
  // array's pointer would be released with it.
  std::int64_t b = p + std::max<std::int64_t>(w * n, 1);
  // Highest defined array number. It limits the search in the move loop, which would otherwise run
  // through the whole table for each array moved.
  std::int32_t bound = dms::kFirstDataArray - 1;
  for (std::int32_t k = m.n(); k >= dms::kFirstDataArray; --k) {
    if (m.wpe(k) > 0) {
      bound = k;
      break;
    }
  }
  bool moved_to_end = true;
  // Each pass takes the lowest array at or above b and moves it down to b, then sets b to the word
  // after it. Ascending order matters, because an array must not land on one that has not moved
  // yet. For one-word elements, shrinking an array at 101 from 50 to 10 sets b to 111, and a
  // 20-word array at 151 moves there and leaves b at 131.
  for (;;) {
    std::int32_t next = 0;
    std::int64_t mp = 0;
    // At or above b: an array lying exactly at b (behind a one-word array shrunk to 0) is
    // already in place and ends the moves.
    for (std::int32_t k = dms::kFirstDataArray; k <= bound; ++k) {
      const std::int64_t pk = m.ptr(k);
      if (pk >= b && (next == 0 || pk < mp)) {
        next = k;
        mp = pk;
      }
    }
    if (next == 0) break;
    const std::int64_t u = m.wpe(next);
    if (u <= 0) return m.error(13, label, 0, 0, label, ierr);
    // First start at or after b that is a whole element of the moved array, by the same rounding
    // as in DMSALC. For b = 70 and u = 4 this gives 73.
    const std::int64_t wp = u * ((b - 1 + u - 1) / u) + 1;
    // The freed words were too few to shift this array by a whole element. It and the arrays above
    // it stay put, the gap remains, and the free pointer must not change.
    if (wp == mp) {
      moved_to_end = false;
      break;
    }
    const std::int64_t words = m.words_of(next);
    // The move must go downwards and stay inside the working space. Anything else means the
    // entries contradict each other, so it is refused before any of this array's words are copied.
    if (wp > mp || words < 0 || mp + words - 1 > m.work_size()) {
      return m.error(13, label, 0, 0, label, ierr);
    }
    m.ptr(next) = static_cast<std::int32_t>(wp);
    // Old and new positions may overlap. That works because the target is lower and DMSMOV copies
    // upwards.
    DMSMOV(&m.word(mp), &m.word(wp), static_cast<std::int32_t>(words));
    b = wp + std::max<std::int64_t>(words, 1);
  }
  // True when the arrays above all moved, and also when there were none. Only then is b the first
  // free word, and the words from there to the old free pointer can be cleared.
  if (moved_to_end) {
    if (m.zero_on()) zero_words(m, b, old_fp - 1);
    m.free_pointer() = static_cast<std::int32_t>(b);
  }
  // Stored last, so the error returns above leave the old count in place.
  m.count(iarr) = n;
}

namespace {

// The accessor over a store that is only read: its callers never write through it.
Mcm reading(std::span<const std::int32_t> iwa) {
  return Mcm(std::span<std::int32_t>(const_cast<std::int32_t*>(iwa.data()), iwa.size()));
}

}  // namespace

// Queries one item of an array without printing or counting errors. It returns -1 for a bad store
// or array number, and 0 for an unknown item or for file items when the store keeps no file
// tables.
std::int32_t DMSINF(std::span<const std::int32_t> iwa, std::int32_t iarr, std::int32_t item) {
  const Mcm m = reading(iwa);
  if (!m.valid() || iarr < dms::kFirstDataArray || iarr > m.n()) return -1;
  switch (item) {
    case 1:
      return m.count(iarr);
    case 2:
      return m.wpe(iarr);
    case 3:
      return m.ptr(iarr);
    case 4:
      return m.secondary() ? m.unit(iarr) : 0;
    case 5:
      return m.secondary() ? m.addr(iarr) : 0;
    default:
      return 0;
  }
}

#ifdef ORVA_CHECKED_VIEWS
namespace dms {

// Gives the start word and length of an array's storage, or an empty extent when it has none or
// its entries do not fit the store. A zero-element array reports length 0, although DMSALC
// reserves one word for it.
Extent array_extent(std::span<const std::int32_t> iwa, std::int32_t iarr) {
  const Mcm m = reading(iwa);
  if (!m.valid() || iarr < kFirstDataArray || iarr > m.n()) return {};
  const std::int64_t p = m.ptr(iarr);
  const std::int64_t words = m.words_of(iarr);
  // The first test also catches a pointer of 0, meaning not allocated. p - 1 + words is the last
  // word, which may equal the work size.
  if (p <= m.length() || m.wpe(iarr) <= 0 || words < 0 || p - 1 + words > m.work_size()) return {};
  return {p, words};
}

}  // namespace dms
#endif

// --- Messages -------------------------------------------------------------------------------

void DMSERR(std::int32_t code, std::int32_t n1, std::int32_t n2, std::int32_t n3,
            std::int32_t label, std::int32_t lpu) {
  // A unit of 0 or less only silences the text. Counting is done in Mcm::error, so the status is
  // the same either way.
  if (lpu <= 0) return;
  const auto line = [&](const std::string& text) { write_line(lpu, Line().x(5).a(text).str()); };
  write_line(lpu, "");
  write_line(lpu, "");
  write_line(lpu, "");
  // Codes up to 10 are warnings and higher ones errors, so a new code's number also decides its
  // heading.
  write_line(lpu, code <= 10 ? " *** WARNING from a  Q E L  library routine"
                             : " *** ERROR return from a  Q E L  library routine");
  // What n1, n2 and n3 stand for depends on the code. For 14 they are the space available, the
  // shortage and the array number, in the order DMSALC passes them; for 13 none of them is
  // printed.
  switch (code) {
    case 1:
      line("Primary storage requested for an array (no." + fmt_i(n1, 6) + " )");
      line("already occupying storage  -  old storage used");
      break;
    case 2:
      line("File unit no." + fmt_i(n1, 4) + " is already defined");
      break;
    case 11:
      line("Illegal data array number ( =" + fmt_i(n1, 6) + " ) specified");
      break;
    case 12:
      line("Illegal number of words per element ( =" + fmt_i(n1, 4) + " )");
      line("specified for array number" + fmt_i(n2, 6));
      break;
    case 13:
      line("The DMS \"book-keeping-system\" (MCM) is corrupt");
      break;
    case 14:
      line("Available primary (\"core\") storage (of" + fmt_i(n1, 10) + " words)");
      line("exceeded (by" + fmt_i(n2, 10) + " words) for array number" + fmt_i(n3, 6));
      break;
    case 15:
      line("Implicit data array specification is incorrect");
      break;
    case 16:
      line("Primary storage address requested for");
      line("an array ( no." + fmt_i(n1, 6) + " ) having no storage");
      break;
    case 17:
      line("Zero or negative file unit or file address specified");
      break;
    case 18:
      line("An undefined file unit ( =" + fmt_i(n1, 5) + " ) is specified");
      break;
    case 19:
      line("Error during transfer of array number" + fmt_i(n1, 6));
      break;
    case 20:
      line("Incorrect control data (MCM) retrieved from file");
      break;
    case 21:
      line("Copying :  data array" + fmt_i(n1, 6) + "  does not exist");
      break;
    case 22:
      line("Copying :  data array" + fmt_i(n1, 6) + "  too small");
      break;
    case 23:
      line("Copying :  data array" + fmt_i(n1, 6) + " and" + fmt_i(n2, 6) + " of diff. type");
      break;
    case 24:
      line("Primary storage allocation attempted for");
      line("an undefined array  (no." + fmt_i(n1, 6) + " )");
      break;
    case 25:
      line("Primary storage address requested for");
      line("an undefined array  (no." + fmt_i(n1, 6) + " )");
      break;
    case 26:
      line("Negative dimension specified for array number" + fmt_i(n1, 6));
      break;
    case 27:
      line("Negative shrinking (i.e. expansion) attempted");
      line("for array number" + fmt_i(n1, 6));
      break;
    case 28:
      line("Maximum number of files (5) already defined");
      break;
    case 29:
      line("Attempt to merge two existing files");
      break;
    case 30:
      line("Attempt to redefine an array ( no." + fmt_i(n1, 6) + " ) for which");
      line("primary storage is already reserved");
      break;
    case 31:
      line("Incorrect subroutine reference or corrupt  MCM");
      break;
    case 32:
      line("Illegal array version number ( =" + fmt_i(n1, 6) + " ) specified");
      break;
    case 33:
      line("Attempt to transfer a non-existing data array ( no." + fmt_i(n1, 6) + " )");
      line("to secondary storage");
      break;
    case 34:
      line("Attempt to transfer a non-existing data record ( no." + fmt_i(n1, 6) + " )");
      line("into data array number" + fmt_i(n2, 6));
      break;
    case 35:
      line("Array number" + fmt_i(n1, 6) + " placed on file unit" + fmt_i(n2, 5) +
           " at record" + fmt_i(n3, 11));
      line("would overwrite the MCM or another array: nothing transferred");
      break;
    default:
      return;  // a code outside the table: the heading alone
  }
  // Label 0 means there is no label to show, as when DMSREL or DMSPRT reports corruption.
  if (label != 0) line("Detected by a DMS-routine called with label" + fmt_i(label, 6));
}

void DMSNER(std::int32_t code, std::string_view name, std::int32_t ival,
            [[maybe_unused]] std::int32_t unused, std::int32_t label, std::int32_t lpu,
            std::int32_t& ierrc) {
  // Counted before the print unit is tested, so a silenced error still reaches the counter. Codes
  // from 50 upwards are not counted.
  if (code < 50) dms::count_down(ierrc);
  if (lpu <= 0) return;
  const std::string nm(name);
  const auto line = [&](const std::string& text) { write_line(lpu, Line().x(5).a(text).str()); };
  // A single follow-up line, without a heading or label of its own.
  if (code == 51) {
    line("Occured for array  " + nm);
    return;
  }
  // Code 50 still gets the heading although it was not counted. Codes below 11 were counted but
  // print nothing.
  if (code < 11 || code > 50) return;
  write_line(lpu, "");
  write_line(lpu, "");
  write_line(lpu, "");
  write_line(lpu, " *** ERROR return from a  Q E L  library routine");
  // These six codes share an opening line that names the array; the switch then adds the reason.
  if (code >= 16 && code <= 21) line("Array  " + nm + "  cannot be defined/redefined");
  switch (code) {
    case 11:
      line("Array name  " + nm + "  is too long");
      break;
    case 12:
      line("Illegal character encountered in array name  " + nm);
      break;
    case 13:
      line("Illegal \"character number\" ( =" + fmt_i(ival, 10) + " ) encountered");
      line("during conversion from numbers to name - corrupt data?");
      break;
    case 14:
      line("Subroutine DMSANN is called out of order");
      line("(or the DMS \"book-keeping-system\" is corrupt)");
      // Leaves without the label line that the other codes end with.
      return;
    case 15:
      line("The DMS \"book-keeping-system\" exceeds available");
      line("storage space in work array by " + fmt_i(ival, 6) + " words");
      break;
    case 16:
      line("Implicit numbering is requested, but not specified");
      break;
    case 17:
      line("The array name already exists (for array no." + fmt_i(ival, 5) + ")");
      break;
    case 18:
      line("Maximum number of data arrays ( =" + fmt_i(ival, 4) + " ) has alreadybeen defined");
      break;
    case 19:
      line("Explicit numbering is requested, but not specified");
      break;
    case 20:
      line("The DMS \"book-keeping-system\" is corrupt");
      break;
    case 21:
      line("Illegal array number ( =" + fmt_i(ival, 5) + " ) requested");
      break;
    case 22:
      line("Storage allocation/release attempted for a non-");
      line("existing array (" + nm + ")");
      break;
    case 23:
      line("Name requested for an illegal array number (=" + fmt_i(ival, 5) + ")");
      break;
    case 24:
      line("Pointer requested for an undefined array (" + nm + ")");
      break;
    case 25:
      line("Inconsistent (corrupt) DMS-info for array " + nm);
      break;
    case 26:
      line("Attempt to assign a secondary storage file to a non-");
      line("existing array (" + nm + ")");
      break;
    case 27:
      line("Attempt to transfer a non-existing array (" + nm + ")");
      line("to/from file");
      break;
    case 28:
      line("Attempt to retrieve an element from a non-existing");
      line("array (" + nm + ")");
      break;
    case 29:
      line("Attempt to introduce an element into a non-existing");
      line("array (" + nm + ")");
      break;
    default:
      break;  // codes 30 to 50: heading and label only
  }
  // Printed even when the label is 0, unlike in DMSERR.
  line("Detected by a DMS-routine called with label" + fmt_i(label, 6));
}

// --- Word copy and names --------------------------------------------------------------------

void DMSMOV(const std::int32_t* src, std::int32_t* dst, std::int32_t n) {
  // The upward order is part of the contract: DMSSHR moves blocks down onto themselves, where each
  // source word is read before it is overwritten. With an overlapping target above the source,
  // words would be overwritten before being copied. A count of 0 or less copies nothing.
  for (std::int32_t i = 0; i < n; ++i) dst[i] = src[i];
}

void DMSNWD(std::span<const std::int32_t> table, std::int32_t k,
            std::array<std::int32_t, 2>& code) {
  // Entry k takes words 2k - 1 and 2k, so entry 3 is words 5 and 6. Computed in 64 bits because
  // doubling a large k would overflow.
  const std::int64_t first = 2 * static_cast<std::int64_t>(k) - 1;
  if (k < 1 || first + 1 > static_cast<std::int64_t>(table.size())) {
    // A pair of zeros reads as "no name" in DMSPRT, so an entry beyond the table needs no special
    // handling there.
    code = {0, 0};
    return;
  }
  const View1<const std::int32_t, std::int64_t> t(table);
  code = {t(first), t(first + 1)};
}

// Unpacks a name from two words, each holding up to four characters as pairs of decimal digits. A
// pair is the character code minus 30, so 35363700 gives A, B, C and then a 00 that ends the name.
// The result is padded with blanks to 8 characters, and nchar tells how many are real.
void DMSNTX(std::span<std::int32_t> iwa, const std::array<std::int32_t, 2>& code,
            std::int32_t label, std::string& name, std::int32_t& nchar) {
  name.assign(8, ' ');
  nchar = 0;
  const auto head = dms::header_of(iwa);
  const View1 chars(name);
  const View1 words(code);
  for (std::int32_t part = 1; part <= 2; ++part) {
    // A second word of 0 or less means the name has at most four characters.
    if (part == 2 && words(2) <= 0) break;
    std::int32_t divisor = 1000000;
    for (int c = 0; c < 4; ++c, divisor /= 100) {
      // Dividing drops the pairs to the right and the remainder drops those to the left: 35363738
      // / 10000 is 3536, which leaves 36, the letter B.
      const std::int32_t pair = (words(part) / divisor) % 100;
      if (pair == 0) return;
      // Pairs 3 to 96 stand for character codes 33 to 126, the printable ASCII characters without
      // the blank. A negative word gives negative pairs and is caught here too.
      if (pair < 3 || pair > 96) {
        // Takes the count when the array is too short to hold an error counter. The caller has no
        // status argument, so a bad character shows only in the store's counter and the message.
        std::int32_t scratch = 0;
        std::int32_t& counter =
            head.size() >= dms::kErrorCounter.position() ? head(dms::kErrorCounter) : scratch;
        const std::int32_t lpu =
            head.size() >= dms::kPrintUnit.position() ? head(dms::kPrintUnit) : 0;
        DMSNER(13, name, pair + 30, 0, label, lpu, counter);
        return;
      }
      ++nchar;
      chars(nchar) = static_cast<char>(pair + 30);
    }
  }
}

// --- Checkpoint print -----------------------------------------------------------------------

namespace {

// The blank after "on" gives both texts the same width.
std::string on_off(bool on) { return on ? "\"on\" " : "\"off\""; }

// Builds the two heading lines side by side. The column widths have to match the row format in
// DMSPRT, so the two must be changed together.
void table_heading(std::int32_t lpu, bool files) {
  const std::string dashes = fmt_x(6) + std::string(68, '-');
  write_line(lpu, dashes);
  Line top;
  top.x(6).a("Array").x(4).a("Array").x(5).a("Number of").x(3).a("Words per").x(2).a("\"Core\"");
  Line bottom;
  bottom.x(6).a("number").x(3).a("name").x(6).a("elements").x(4).a("element").x(4).a("pointer");
  if (files) {
    top.x(5).a("File").x(4).a("File");
    bottom.x(4).a("unit").x(4).a("address");
  }
  write_line(lpu, top.str());
  write_line(lpu, bottom.str());
  write_line(lpu, dashes);
}

}  // namespace

// Prints the store's totals and one row for each array number up to the last in use. It changes no
// storage, though a damaged name or MCM is counted in the store's error counter.
void DMSPRT(std::span<std::int32_t> iwa, std::int32_t icheck) {
  Mcm m(iwa);
  std::int32_t ignored = 0;
  if (!m.valid()) return m.corrupt(0, ignored);
  const std::int32_t lpu = m.lpu();
  if (lpu <= 0) return;
  const std::int32_t n = m.n();
  // valid() has ensured that this entry is either n or 0, so it tells whether the file tables
  // exist.
  const bool files = m.word(dms::kFileUnits) == n;
  const auto out = [&](const std::string& s) { write_line(lpu, s); };
  const std::string equals = fmt_x(13) + std::string(53, '=');

  // In Fortran print files a 1 in the first column asks for a new page. The long table below uses
  // it again.
  out("1");
  out("");
  out("");
  out("");
  out(equals);
  out("");
  out(fmt_x(18) + "D A T A   M A N A G E M E N T   S Y S T E M ");
  out("");
  out(Line().x(23).a(" - content at checkpoint ").i(icheck, 5).a(" -").str());
  out("");
  out(equals);
  out("");
  out("");
  const std::int64_t nwiwa = m.work_size();
  // The first ten array numbers belong to the system, so the count shown is n - 10.
  out(Line()
          .x(6)
          .a("DMS has been \"opened\" to handle a maximum of   :")
          .i(n - 10, 10)
          .a(" data arrays")
          .str());
  out(Line()
          .x(6)
          .a("Total size of primary storage working space    :")
          .i(nwiwa, 10)
          .a(" words")
          .str());
  out(Line()
          .x(6)
          .a("Largest amount of working space used till now  :")
          .i(m.high_water(), 10)
          .a(" words")
          .str());
  // With 1000 words and a free pointer of 801 this gives 200; a full store gives 0.
  out(Line()
          .x(6)
          .a("Currently available working space              :")
          .i(nwiwa - m.free_pointer() + 1, 10)
          .a(" words")
          .str());
  out(Line()
          .x(6)
          .a("Zero flag (if \"on\", released storage is zeroed):")
          .x(11)
          .a(on_off(m.zero_on()))
          .str());

  // The name table, when one exists and lies inside the work array.
  std::span<const std::int32_t> table;
  // The stored value is the table's 1-based start word. The span runs to the end of the work
  // array, and DMSNWD checks its entries against that.
  const std::int64_t start = m.name_table();
  if (start > 0 && start <= nwiwa) {
    table =
        std::span<const std::int32_t>(&m.word(start), static_cast<std::size_t>(nwiwa - start + 1));
  }
  // One below the first data array, so the table has no rows when nothing is defined.
  std::int64_t last = dms::kFirstDataArray - 1;
  if (!table.empty()) {
    // The first two entries hold no names. The second word of entry 1 is the conversion flag, and
    // the first word of entry 2 is the highest array number.
    std::array<std::int32_t, 2> entry{};
    DMSNWD(table, 1, entry);
    out(Line()
            .x(6)
            .a("Letter conversion flag (lower to upper)        :")
            .x(11)
            .a(on_off(entry[1] == 1))
            .str());
    DMSNWD(table, 2, entry);
    // Limited to n so that a bad value in the name table cannot lead the row loop past the MCM's
    // own tables.
    last = std::min<std::int64_t>(entry[0], n);
  } else {
    // Without a name table the blank line takes the place of the flag, and the last defined array
    // is found by searching downwards.
    out(" ");
    for (std::int32_t k = n; k >= dms::kFirstDataArray; --k) {
      if (m.wpe(k) != 0) {
        last = k;
        break;
      }
    }
  }
  out("");
  out("");
  out(fmt_x(6) + "CURRENTLY DEFINED DATA ARRAYS :");
  out("");
  table_heading(lpu, files);
  for (std::int32_t k = dms::kFirstDataArray; k <= last; ++k) {
    const std::int32_t row = k - dms::kFirstDataArray;  // 0 for array 11
    // The first page holds 30 rows and later ones 50, so new headings come before rows 30, 80 and
    // 130, which are arrays 41, 91 and 141.
    if (row >= 30 && (row - 30) % 50 == 0) {
      out("1");
      table_heading(lpu, files);
    }
    if (row % 10 == 0) out(" ");
    Line line;
    line.i(k, 10);
    // An undefined number below the last one still gets a row, with only its number.
    if (m.wpe(k) > 0) {
      std::string name(8, ' ');
      if (!table.empty()) {
        std::array<std::int32_t, 2> code{};
        DMSNWD(table, k, code);
        // A name table exists but this array has no name in it, which is shown as question marks.
        // Without a table the name stays blank.
        if (code[0] <= 0) {
          name = "   ??   ";
        } else {
          std::int32_t nchar = 0;
          // 888 is a fixed label that marks this call if DMSNTX reports a bad character. That
          // message would appear in the middle of the table.
          DMSNTX(iwa, code, 888, name, nchar);
        }
      }
      line.x(5).a(pad(name, 8)).i(m.count(k), 10).i(m.wpe(k), 9).i(m.ptr(k), 13);
      if (files) line.i(m.unit(k), 7).i(m.addr(k), 10);
    }
    out(line.str());
  }
  out(fmt_x(6) + std::string(68, '-'));
  out("");
  out("");
  out("");
}

}  // namespace orva
