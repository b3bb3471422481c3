#include "store/direct_records.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <limits>

#include "base/format.h"
#include "base/units.h"

namespace orva {
namespace {

// Words go to the file as they lie in memory; the files are little-endian by definition.
static_assert(std::endian::native == std::endian::little,
              "the data files hold little-endian words; a big-endian build needs byte swapping");

constexpr std::int32_t kBytesPerWord = 4;

constexpr std::int32_t kOpSkip = 0;
constexpr std::int32_t kOpWrite = 1;
constexpr std::int32_t kOpRead = 2;

bool unit_valid(std::int32_t iunit) { return iunit >= 1 && iunit <= kHighestRecordUnit; }

// Records needed for n > 0 words.
std::int64_t records_for(std::int32_t n) {
  return (static_cast<std::int64_t>(n) + kRecordWords - 1) / kRecordWords;
}

// True when the address after `records` records from iadr still fits the address word.
bool address_fits(std::int32_t iadr, std::int64_t records) {
  return static_cast<std::int64_t>(iadr) + records <= std::numeric_limits<std::int32_t>::max();
}

// One record transfer through the unit table; the layer's status (0 or positive).
int transfer(std::int32_t iunit, std::int32_t iadr, void* a, std::int32_t nw, std::int32_t iop) {
  if (iop != kOpWrite && iop != kOpRead) return 0;
  if (nw < 0 || nw > kRecordWords) return kIoErrRecordLength;
  const std::size_t nbytes = static_cast<std::size_t>(nw) * kBytesPerWord;
  if (iop == kOpWrite) return units().write_record(iunit, iadr, a, nbytes);
  return units().read_record(iunit, iadr, a, nbytes);
}

// The status of a failed transfer: the layer's status made negative.
int negated(int iostat) { return -std::abs(iostat); }

// The n words of a run in one transfer of consecutive records, true on success. A failure is
// done again record by record by the caller, which finds the failing record and its status as
// the record-by-record transfer defines them.
bool whole_run(std::int32_t iunit, std::int32_t iadr, void* a, std::int32_t n, std::int32_t iop) {
  const std::size_t nbytes = static_cast<std::size_t>(n) * kBytesPerWord;
  constexpr std::int32_t kRecordBytes = kRecordWords * kBytesPerWord;
  if (iop == kOpWrite) {
    const std::array<UnitTable::ConstPiece, 1> run = {{{a, nbytes}}};
    return units().write_run(iunit, iadr, kRecordBytes, run) == 0;
  }
  const std::array<UnitTable::Piece, 1> run = {{{a, nbytes}}};
  return units().read_run(iunit, iadr, kRecordBytes, run) == 0;
}

// Runs of words for PUTREC and GETREC.
void run_of_records(std::int32_t iunit, std::int32_t& iadr, void* a, std::int32_t n,
                    std::int32_t iop, std::int32_t& ierr) {
  ierr = 0;
  if (n <= 0) return;
  if (!unit_valid(iunit)) {
    ierr = -991;
    return;
  }
  if (iadr <= 0 || !address_fits(iadr, records_for(n))) {
    ierr = -992;
    return;
  }
  if (whole_run(iunit, iadr, a, n, iop)) {
    iadr += static_cast<std::int32_t>(records_for(n));
    return;
  }
  auto* words = static_cast<unsigned char*>(a);
  std::int32_t done = 0;
  while (done < n) {
    const std::int32_t chunk = std::min(n - done, kRecordWords);
    RECDIR(iunit, iadr, words + static_cast<std::size_t>(done) * kBytesPerWord, chunk, iop, ierr);
    if (ierr != 0) return;  // the address stays at the failing record
    ++iadr;
    done += chunk;
  }
}

}  // namespace

void PUTREC(std::int32_t iunit, std::int32_t& iadr, const void* a, std::int32_t n,
            std::int32_t& ierr) {
  // Written only; the shared worker takes one pointer for both directions.
  run_of_records(iunit, iadr, const_cast<void*>(a), n, kOpWrite, ierr);
}

void GETREC(std::int32_t iunit, std::int32_t& iadr, void* a, std::int32_t n, std::int32_t& ierr) {
  run_of_records(iunit, iadr, a, n, kOpRead, ierr);
}

void RECDIR(std::int32_t iunit, std::int32_t iadr, void* a, std::int32_t nw, std::int32_t iop,
            std::int32_t& ierr) {
  ierr = negated(transfer(iunit, iadr, a, nw, iop));
}

void RECERR(std::int32_t iunit, std::int32_t iadr, std::int32_t ipr, std::int32_t ierr) {
  if (ierr == 0 || ipr <= 0) return;
  write_line(ipr, "");
  write_line(ipr, "");
  write_line(ipr, "");
  write_line(ipr, " *** ERROR DURING DATA TRANSFER TO/FROM :");
  write_line(ipr,
             Line().a("     FILE UNIT").i(iunit, 5).a("  (AT ADDRESS").i(iadr, 6).a("  )").str());
  if (ierr == -991) {
    write_line(ipr, "     ILLEGAL FILE UNIT");
  } else if (ierr == -992) {
    write_line(ipr, "     ILLEGAL FILE ADDRESS");
  } else {
    write_line(ipr, Line()
                        .a("     ERROR CODE =")
                        .i(-static_cast<std::int64_t>(ierr), 5)
                        .a("   (SYSTEM PARAMETER)")
                        .str());
  }
}

void RECTRF(std::int32_t iunit, std::int32_t iop, std::int32_t& iadr, void* a, std::int32_t n,
            std::int32_t& ierr) {
  ierr = 0;
  if (n < 0) {
    ierr = -995;
    return;
  }
  if (n == 0) return;
  if (iop != kOpSkip) {
    if (!unit_valid(iunit)) {
      ierr = -991;
      return;
    }
    if (iop != kOpWrite && iop != kOpRead) {
      ierr = -992;
      return;
    }
  }
  const std::int64_t records = records_for(n);
  if (iadr <= 0 || !address_fits(iadr, records)) {
    ierr = -993;
    return;
  }
  if (iop == kOpSkip) {
    iadr += static_cast<std::int32_t>(records);
    return;
  }
  if (whole_run(iunit, iadr, a, n, iop)) {
    iadr += static_cast<std::int32_t>(records);
    return;
  }
  auto* words = static_cast<unsigned char*>(a);
  std::int32_t done = 0;
  while (done < n) {
    const std::int32_t chunk = std::min(n - done, kRecordWords);
    RECIO1(iunit, iop, iadr, ierr, words + static_cast<std::size_t>(done) * kBytesPerWord, chunk);
    ++iadr;  // advanced past a failing record too
    if (ierr != 0) return;
    done += chunk;
  }
}

void RECIO1(std::int32_t iunit, std::int32_t iop, std::int32_t iadr, std::int32_t& ierr, void* a,
            std::int32_t nw) {
  ierr = negated(transfer(iunit, iadr, a, nw, iop));
}

namespace {

// The run's records: the pieces' bytes, rounded up to whole records.
template <class P>
std::int64_t run_records(std::span<const P> pieces) {
  std::int64_t nbytes = 0;
  for (const P& p : pieces) nbytes += static_cast<std::int64_t>(p.nbytes);
  return (nbytes + kRecordWords * kBytesPerWord - 1) / (kRecordWords * kBytesPerWord);
}

}  // namespace

bool write_record_run(std::int32_t iunit, std::int32_t iadr,
                      std::span<const UnitTable::ConstPiece> pieces) {
  if (!unit_valid(iunit) || iadr <= 0 || !address_fits(iadr, run_records(pieces))) return false;
  return units().write_run(iunit, iadr, kRecordWords * kBytesPerWord, pieces) == 0;
}

bool read_record_run(std::int32_t iunit, std::int32_t iadr,
                     std::span<const UnitTable::Piece> pieces) {
  if (!unit_valid(iunit) || iadr <= 0 || !address_fits(iadr, run_records(pieces))) return false;
  return units().read_run(iunit, iadr, kRecordWords * kBytesPerWord, pieces) == 0;
}

}  // namespace orva
