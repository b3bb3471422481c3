// Secondary storage of the data-management store: the DMS files.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "base/module_state.h"
#include "base/views.h"
#include "store/direct_records.h"
#include "store/dms.h"
#include "store/dms_internal.h"

namespace orva {

using dms::Mcm;

namespace {

// The words of the MCM header that DMSLOD reads first.
constexpr std::int32_t kHeaderWords = 10;

// A store opened with secondary storage; code 13 for anything else.
bool secondary_store(const Mcm& m, std::int32_t label, std::int32_t& ierr) {
  if (!m.valid() || !m.secondary()) {
    m.corrupt(label, ierr);
    return false;
  }
  return true;
}

// Expands the five-entry array list into the array numbers it names, in order. False (after
// the error report) for a bad range or an array outside 6..n.
bool expand_list(const Mcm& m, const std::array<std::int32_t, 5>& entries, std::int32_t label,
                 std::int32_t& ierr, std::vector<std::int32_t>& arrays) {
  arrays.clear();
  std::int32_t previous = 0;  // the last nonzero entry
  bool first = true;
  for (const std::int32_t e : entries) {
    if (e == 0) continue;
    std::int64_t from = 0;
    std::int64_t to = 0;
    if (e > 0 || first) {
      from = to = e > 0 ? static_cast<std::int64_t>(e) : -static_cast<std::int64_t>(e);
    } else {
      from = std::abs(static_cast<std::int64_t>(previous)) + 1;
      to = -static_cast<std::int64_t>(e);
      if (to < from) {
        m.error(15, label, 0, 0, label, ierr);
        return false;
      }
    }
    for (std::int64_t k = from; k <= to; ++k) {
      if (k < dms::kFirstSystemArray || k > m.n()) {
        m.error(11, dms::clamp32(k), 0, 0, label, ierr);
        return false;
      }
      arrays.push_back(static_cast<std::int32_t>(k));
    }
    previous = e;
    first = false;
  }
  return true;
}

// File-table slot (1..5) holding unit iunit, 0 when none.
std::int32_t slot_of(const Mcm& m, std::int32_t iunit) {
  for (std::int32_t s = 1; s <= dms::kMaxFiles; ++s) {
    if (m.unit(s) == iunit) return s;
  }
  return 0;
}

// Where the last MCM image saved or loaded on each unit lies: a damaged image read back must not
// make a transfer write over it.
struct ImagePlace {
  std::int32_t unit = 0;
  std::int64_t first = 0;  // record
  std::int64_t records = 0;
};
struct ImagePlaces {
  std::vector<ImagePlace> places;
};
ImagePlaces& image_places() {
  return module_instance<ImagePlaces>([] { image_places() = ImagePlaces{}; });
}
void note_image(std::int32_t iunit, std::int32_t iadr, std::int64_t words) {
  auto& places = image_places().places;
  const ImagePlace place{iunit, iadr, (words + kRecordWords - 1) / kRecordWords};
  for (ImagePlace& p : places) {
    if (p.unit == iunit) {
      p = place;
      return;
    }
  }
  places.push_back(place);
}

// Records from..to (inclusive) on a file.
struct Span {
  std::int64_t from = 0;
  std::int64_t to = 0;
  bool overlaps(const Span& o) const { return from <= o.to && o.from <= to; }
};
Span records_of(std::int64_t first, std::int64_t words) {
  return {first, first + (words + kRecordWords - 1) / kRecordWords - 1};
}

// Before DMSOUT writes anything: every array it will write, placed where it will go, must stay
// clear of the image on its file and of every other array recorded on that file. A damaged
// image loaded from a file may hold addresses that say otherwise; the array that does not fit
// is named (code 35) and nothing is written.
bool layout_fits(const Mcm& m, const std::vector<std::int32_t>& arrays, std::int32_t label,
                 std::int32_t& ierr) {
  // The next free record of each file as the appends of this call advance it.
  std::array<std::int64_t, dms::kMaxFiles + 1> next{};
  for (std::int32_t s = 1; s <= dms::kMaxFiles; ++s) next.at(s) = m.addr(s);
  std::vector<std::pair<std::int32_t, Span>> planned;  // unit, records
  for (const std::int32_t k : arrays) {
    if (m.count(k) == 0 || m.ptr(k) <= 0 || m.unit(k) <= 0) continue;
    const std::int64_t words = m.words_of(k);
    if (words <= 0) continue;  // refused by the transfer itself
    const std::int32_t iunit = m.unit(k);
    Span span;
    if (m.addr(k) > 0) {
      span = records_of(m.addr(k), words);
    } else {
      const std::int32_t slot = slot_of(m, iunit);
      if (slot == 0) continue;  // refused by the transfer itself
      span = records_of(next.at(slot), words);
      next.at(slot) = span.to + 1;
    }
    bool fits = span.from >= 1 && span.to <= std::numeric_limits<std::int32_t>::max();
    for (const ImagePlace& p : image_places().places) {
      if (fits && p.unit == iunit) fits = !span.overlaps({p.first, p.first + p.records - 1});
    }
    for (std::int32_t j = dms::kFirstDataArray; fits && j <= m.n(); ++j) {
      if (j == k || m.unit(j) != iunit || m.addr(j) <= 0 || m.words_of(j) <= 0) continue;
      fits = !span.overlaps(records_of(m.addr(j), m.words_of(j)));
    }
    for (const auto& [u, other] : planned) {
      if (fits && u == iunit) fits = !span.overlaps(other);
    }
    if (!fits) {
      m.error(35, k, iunit, dms::clamp32(span.from), label, ierr);
      return false;
    }
    planned.emplace_back(iunit, span);
  }
  return true;
}

// The words of array k lie inside the work array.
bool in_room(const Mcm& m, std::int32_t k, std::int64_t words) {
  const std::int64_t p = m.ptr(k);
  return p >= 1 && p + words - 1 <= m.work_size();
}

// Arrays of one DMSOUT or DMSIN call that lie on one file on consecutive records go in one
// transfer: a set-up writes and reads hundreds of arrays. Each array starts on a record of its
// own, so between two arrays the rest of the first one's last record is padding: zeros when
// written (what a new record holds), scratch when read. A transfer that fails is done again
// array by array, which places and reports the failure as before.
struct Queued {
  std::int32_t k = 0;
  std::int32_t start = 0;  // first record
  std::int32_t slot = 0;   // file-table slot whose free address the write advanced, 0: none
  std::int32_t old_addr = 0;
  std::int32_t old_free = 0;
};
struct Batch {
  std::int32_t unit = 0;
  std::int64_t next = 0;  // the record after the queued arrays
  std::vector<Queued> arrays;
};

std::int64_t padding_bytes(std::int64_t words) {
  const std::int64_t used = words % kRecordWords;
  return used == 0 ? 0 : (kRecordWords - used) * 4;
}

// Words of array k as the transfer moves them.
std::int32_t words32(const Mcm& m, std::int32_t k) {
  return static_cast<std::int32_t>(m.words_of(k));
}

// Writes the queued arrays; false after the error report (the failing array's code 19).
bool flush_writes(const Mcm& m, Batch& b, std::int32_t label, std::int32_t& ierr) {
  if (b.arrays.empty()) return true;
  static constexpr std::array<std::int32_t, kRecordWords> kZeros{};
  bool done = false;
  if (b.arrays.size() > 1) {
    std::vector<UnitTable::ConstPiece> pieces;
    pieces.reserve(2 * b.arrays.size());
    for (std::size_t i = 0; i < b.arrays.size(); ++i) {
      const std::int64_t words = m.words_of(b.arrays[i].k);
      pieces.push_back({&m.word(m.ptr(b.arrays[i].k)), static_cast<std::size_t>(words) * 4});
      if (i + 1 < b.arrays.size()) {
        pieces.push_back({kZeros.data(), static_cast<std::size_t>(padding_bytes(words))});
      }
    }
    done = write_record_run(b.unit, b.arrays.front().start, pieces);
  }
  if (!done) {
    // Array by array, from the addresses as they were before the queued writes.
    for (auto q = b.arrays.rbegin(); q != b.arrays.rend(); ++q) {
      if (q->slot != 0) {
        m.addr(q->k) = q->old_addr;
        m.addr(q->slot) = q->old_free;
      }
    }
    for (const Queued& q : b.arrays) {
      std::int32_t iadr = q.start;
      std::int32_t status = 0;
      PUTREC(b.unit, iadr, &m.word(m.ptr(q.k)), words32(m, q.k), status);
      if (status != 0) {
        b.arrays.clear();
        RECERR(b.unit, iadr, m.lpu(), status);
        m.error(19, q.k, 0, 0, label, ierr);
        return false;
      }
      if (q.slot != 0) {
        m.addr(q.k) = q.start;
        m.addr(q.slot) = iadr;
      }
    }
  }
  b.arrays.clear();
  return true;
}

// Reads the queued arrays; false after the error report (the failing array's code 19).
bool flush_reads(const Mcm& m, Batch& b, std::int32_t label, std::int32_t& ierr) {
  if (b.arrays.empty()) return true;
  std::array<std::int32_t, kRecordWords> scratch{};
  bool done = false;
  if (b.arrays.size() > 1) {
    std::vector<UnitTable::Piece> pieces;
    pieces.reserve(2 * b.arrays.size());
    for (std::size_t i = 0; i < b.arrays.size(); ++i) {
      const std::int64_t words = m.words_of(b.arrays[i].k);
      pieces.push_back({&m.word(m.ptr(b.arrays[i].k)), static_cast<std::size_t>(words) * 4});
      if (i + 1 < b.arrays.size()) {
        pieces.push_back({scratch.data(), static_cast<std::size_t>(padding_bytes(words))});
      }
    }
    done = read_record_run(b.unit, b.arrays.front().start, pieces);
  }
  if (!done) {
    for (const Queued& q : b.arrays) {
      std::int32_t iadr = q.start;
      std::int32_t status = 0;
      GETREC(b.unit, iadr, &m.word(m.ptr(q.k)), words32(m, q.k), status);
      if (status != 0) {
        b.arrays.clear();
        RECERR(b.unit, iadr, m.lpu(), status);
        m.error(19, q.k, 0, 0, label, ierr);
        return false;
      }
    }
  }
  b.arrays.clear();
  return true;
}

// Queues array k of `words` words at record `start` of `unit`, after the queued arrays go out
// when k does not follow them on the same file. False when that transfer failed.
template <class Flush>
bool queue(const Mcm& m, Batch& b, const Queued& q, std::int32_t unit, std::int64_t words,
           std::int32_t label, std::int32_t& ierr, Flush flush) {
  if (!b.arrays.empty() && (unit != b.unit || q.start != b.next)) {
    if (!flush(m, b, label, ierr)) return false;
  }
  b.unit = unit;
  b.next = q.start + (words + kRecordWords - 1) / kRecordWords;
  b.arrays.push_back(q);
  return true;
}

}  // namespace

void DMSFIL(std::span<std::int32_t> iwa, std::int32_t iunit, std::int32_t iadr, std::int32_t label,
            std::int32_t& ierr) {
  Mcm m(iwa);
  if (!secondary_store(m, label, ierr)) return;
  if (iunit <= 0 || iadr <= 0) return m.error(17, label, 0, 0, label, ierr);
  if (slot_of(m, iunit) != 0) return m.warning(2, iunit, label);
  for (std::int32_t s = 1; s <= dms::kMaxFiles; ++s) {
    if (m.unit(s) < 0) return m.error(13, label, 0, 0, label, ierr);
    if (m.unit(s) == 0) {
      m.unit(s) = iunit;
      m.addr(s) = iadr;
      return;
    }
  }
  m.error(28, label, 0, 0, label, ierr);
}

void DMSFLC(std::span<std::int32_t> iwa, std::int32_t iold, std::int32_t inew, std::int32_t iadr,
            std::int32_t label, std::int32_t& ierr) {
  Mcm m(iwa);
  if (!secondary_store(m, label, ierr)) return;
  if (iold <= 0) return m.error(17, label, 0, 0, label, ierr);
  const std::int32_t slot = slot_of(m, iold);
  if (slot == 0) return m.error(18, iold, 0, 0, label, ierr);
  for (std::int32_t s = 1; s <= dms::kMaxFiles; ++s) {
    if (s != slot && m.unit(s) == inew) return m.error(29, label, 0, 0, label, ierr);
  }
  if (inew < 0 || iadr <= 0) return m.error(17, label, 0, 0, label, ierr);
  m.unit(slot) = inew;
  m.addr(slot) = iadr;
  for (std::int32_t k = dms::kFirstSystemArray; k <= m.n(); ++k) {
    if (m.unit(k) == iold) {
      m.unit(k) = inew;
      m.addr(k) = 0;
    }
  }
}

void DMSASG(std::span<std::int32_t> iwa, std::int32_t iunit, std::int32_t ia1, std::int32_t ia2,
            std::int32_t ia3, std::int32_t ia4, std::int32_t ia5, std::int32_t label,
            std::int32_t& ierr) {
  Mcm m(iwa);
  if (!secondary_store(m, label, ierr)) return;
  if (slot_of(m, iunit) == 0) return m.error(18, iunit, 0, 0, label, ierr);
  std::vector<std::int32_t> arrays;
  if (!expand_list(m, {ia1, ia2, ia3, ia4, ia5}, label, ierr, arrays)) return;
  for (const std::int32_t k : arrays) {
    m.unit(k) = iunit;
    m.addr(k) = 0;
  }
}

void DMSOUT(std::span<std::int32_t> iwa, std::int32_t ia1, std::int32_t ia2, std::int32_t ia3,
            std::int32_t ia4, std::int32_t ia5, std::int32_t label, std::int32_t& ierr) {
  Mcm m(iwa);
  if (!secondary_store(m, label, ierr)) return;
  std::vector<std::int32_t> arrays;
  if (!expand_list(m, {ia1, ia2, ia3, ia4, ia5}, label, ierr, arrays)) return;
  if (!layout_fits(m, arrays, label, ierr)) return;
  Batch batch;
  // An error found before a queued array is written comes after that write, as it would.
  const auto stop = [&](std::int32_t code, std::int32_t n1) {
    if (flush_writes(m, batch, label, ierr)) m.error(code, n1, 0, 0, label, ierr);
  };
  for (const std::int32_t k : arrays) {
    if (m.count(k) == 0 || m.ptr(k) <= 0 || m.unit(k) <= 0) continue;
    const std::int32_t iunit = m.unit(k);
    Queued q;
    q.k = k;
    q.start = m.addr(k);
    if (q.start <= 0) {
      q.slot = slot_of(m, iunit);
      if (q.slot == 0) return stop(13, label);
      q.start = m.addr(q.slot);
    }
    const std::int64_t words = m.words_of(k);
    if (words <= 0 || !in_room(m, k, words)) return stop(13, label);
    if (!queue(m, batch, q, iunit, words, label, ierr, flush_writes)) return;
    if (q.slot != 0) {
      // What the write gives, at once: the next array's place follows from it.
      batch.arrays.back().old_addr = m.addr(k);
      batch.arrays.back().old_free = m.addr(q.slot);
      m.addr(k) = q.start;
      // An address past the last one fails the write, which puts the old one back.
      m.addr(q.slot) = dms::clamp32(batch.next);
    }
  }
  flush_writes(m, batch, label, ierr);
}

void DMSSAV(std::span<std::int32_t> iwa, std::int32_t iunit, std::int32_t& iadr, std::int32_t label,
            std::int32_t& ierr) {
  Mcm m(iwa);
  if (!m.valid()) return m.corrupt(label, ierr);
  std::int32_t status = 0;
  const std::int32_t first = iadr;
  PUTREC(iunit, iadr, iwa.data(), m.length(), status);
  if (status == 0) note_image(iunit, first, m.length());
  if (status != 0) {
    RECERR(iunit, iadr, m.lpu(), status);
    m.error(19, dms::kFirstSystemArray, 0, 0, label, ierr);
  }
}

void DMSLOD(std::span<std::int32_t> iwa, std::int32_t nwiwa, std::int32_t iunit, std::int32_t iadr,
            std::int32_t lpu, std::int32_t label, std::int32_t& ierr) {
  // Until the image is in, errors go to the caller's print unit and the counter of whatever
  // the head of the work array holds.
  const auto fail = [&](std::int32_t code, std::int32_t n1, std::int32_t n2, std::int32_t n3) {
    DMSERR(code, n1, n2, n3, label, lpu);
    const auto w = dms::header_of(iwa);
    if (w.size() >= dms::kErrorCounter.position()) dms::count_down(w(dms::kErrorCounter));
    dms::count_down(ierr);
  };
  const std::int64_t room = static_cast<std::int64_t>(iwa.size());
  if (nwiwa > room) {
    return fail(14, dms::clamp32(room), dms::clamp32(nwiwa - room), dms::kFirstSystemArray);
  }

  // 1. The header, into a buffer of its own: a foreign file must not touch the work array.
  std::array<std::int32_t, kHeaderWords> head{};
  std::int32_t adr = iadr;
  std::int32_t status = 0;
  GETREC(iunit, adr, head.data(), kHeaderWords, status);
  if (status != 0) {
    RECERR(iunit, adr, lpu, status);
    return fail(19, dms::kFirstSystemArray, 0, 0);
  }

  // 2. L against n, and the header words that every later access relies on.
  const View1 h(head);
  const auto hw = dms::header_of(std::span<std::int32_t>(head));
  const std::int64_t len = hw(dms::kMcmLength);
  const std::int64_t n = h(dms::kCounts);
  const bool sec = len == 5 * n;
  bool ok = len >= 30 && len <= 7 * n;
  ok = ok && n >= dms::kFirstDataArray && hw(dms::kSystemArray8Offset) == 2 * n &&
       (len == 3 * n || sec);
  for (std::int32_t i = dms::kCounts; ok && i <= dms::kFileAddresses; ++i) {
    ok = h(i) == (i < dms::kFileUnits || sec ? n : 0);
  }
  if (!ok) return fail(20, label, 0, 0);
  if (len + 1 > nwiwa) {
    return fail(14, nwiwa, dms::clamp32(len + 1 - nwiwa), dms::kFirstSystemArray);
  }

  // 3. The whole image.
  adr = iadr;
  GETREC(iunit, adr, iwa.data(), static_cast<std::int32_t>(len), status);
  if (status != 0) {
    RECERR(iunit, adr, lpu, status);
    return fail(19, dms::kFirstSystemArray, 0, 0);
  }

  // The rest of the image must be a store's own: system-array starts, definitions and file
  // book-keeping within their ranges.
  Mcm m(iwa.first(static_cast<std::size_t>(nwiwa)));
  for (std::int32_t i = 1; ok && i <= kHeaderWords; ++i) ok = m.word(i) == h(i);
  for (std::int32_t i = dms::kCounts; ok && i <= dms::kFileAddresses; ++i) {
    const bool present = i < dms::kFileUnits || sec;
    ok = m.wpe(i) == (present ? 1 : 0) && m.ptr(i) == (present ? (i - dms::kCounts) * n + 1 : 0);
  }
  for (std::int32_t k = dms::kFirstDataArray; ok && k <= n; ++k) {
    ok = m.count(k) >= 0 && m.wpe(k) >= 0 && m.wpe(k) <= dms::kMaxWordsPerElement;
  }
  for (std::int32_t k = 1; ok && sec && k <= n; ++k) {
    ok = m.unit(k) >= 0 && m.addr(k) >= 0;
  }
  if (!ok) return fail(20, label, 0, 0);
  note_image(iunit, iadr, len);

  // 4. This work array's own primary storage, empty.
  m.word(dms::kPrintUnit) = lpu;
  m.free_pointer() = static_cast<std::int32_t>(len + 1);
  m.high_water() = static_cast<std::int32_t>(len + 1);
  m.work_size() = nwiwa;
  for (std::int32_t k = dms::kFirstDataArray; k <= n; ++k) m.ptr(k) = 0;
  // 5.
  if (m.zero_on()) std::fill(iwa.begin() + len, iwa.begin() + nwiwa, 0);
}

void DMSIN(std::span<std::int32_t> iwa, std::int32_t ia1, std::int32_t ia2, std::int32_t ia3,
           std::int32_t ia4, std::int32_t ia5, std::int32_t label, std::int32_t& ierr) {
  Mcm m(iwa);
  if (!secondary_store(m, label, ierr)) return;
  std::vector<std::int32_t> arrays;
  if (!expand_list(m, {ia1, ia2, ia3, ia4, ia5}, label, ierr, arrays)) return;
  Batch batch;
  for (const std::int32_t k : arrays) {
    if (m.count(k) == 0 || m.unit(k) <= 0 || m.addr(k) <= 0) continue;
    if (m.ptr(k) == 0) {
      const std::int32_t before = ierr;
      std::int32_t iptr = 0;
      DMSALC(iwa, k, iptr, label, ierr);
      if (ierr < before) {
        // The arrays read before this one are in, as they would be.
        std::int32_t ignored = 0;
        flush_reads(m, batch, label, ignored);
        return;
      }
    }
    const std::int64_t words = m.words_of(k);
    if (words <= 0 || !in_room(m, k, words)) {
      if (flush_reads(m, batch, label, ierr)) m.error(13, label, 0, 0, label, ierr);
      return;
    }
    Queued q;
    q.k = k;
    q.start = m.addr(k);
    if (!queue(m, batch, q, m.unit(k), words, label, ierr, flush_reads)) return;
  }
  flush_reads(m, batch, label, ierr);
}

}  // namespace orva
