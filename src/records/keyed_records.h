// Keyed record files: numbered integer and real entries on a direct-access file of 128-word
// records, found through the control record KEY (record 1), the entry table MFP and the table of
// six-character keys. The caller opens and closes the file; every transfer goes through RECTRF.
//
// Statuses: 0 success, negative error (reported through ERRORM and the routine's own lines),
// positive warning. Entry tables and receiving arrays are spans: a stored count that does not
// fit the room given is an error, never an overflow.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/record_layout.h"
#include "base/views.h"

namespace orva {

// Word positions of the control record KEY (1-based) that the library keeps; the others are
// the application's.
#define ORVA_KEYED_KEY(X)                                                                     \
  X(kMaxEntries, 2) /* size of the entry table */                                             \
  X(kTableRecord, 3) /* first record of the entry table */                                    \
  X(kNumKeys, 5)     /* number of character keys */                                           \
  X(kKeysRecord, 6)  /* first record of the key table */                                      \
  X(kNextRecord, 7)  /* next free record */                                                   \
  X(kWriterUnit, 10) /* unit the file was written on */
namespace keyed {
inline constexpr std::int32_t kKeyWords = 10;
ORVA_RECORD_LAYOUT(kKeyLayout, ORVA_KEYED_KEY)
inline constexpr std::int32_t kMaxKeys = 20;     // keys the library holds per file
inline constexpr std::int32_t kKeyChars = 6;

// KEY(k) of a control record, by its position (a dump of the whole record).
inline std::int32_t& key_word(std::span<std::int32_t, kKeyWords> key, std::int32_t k) {
  return View1(key)(k);
}
// Word w of a control record.
inline std::int32_t& key_word(std::span<std::int32_t, kKeyWords> key,
                              layout::word_t<kKeyLayout> w) {
  return layout::record_view(kKeyLayout, View1<std::int32_t>(key))(w);
}
}  // namespace keyed

using KeyRecord = std::span<std::int32_t, keyed::kKeyWords>;

// Writes ia as entry i (n > 0: appended at KEY(7), n <= 0: rewritten in place with its stored
// length) on unit KEY(10). Status -1 unit, -2 entry not stored (rewrite), -3 transfer, -4 entry
// number outside 1..KEY(2) or the table, -5 ia shorter than the entry.
void PUTIAR(KeyRecord key, std::span<std::int32_t> mfp, std::span<const std::int32_t> ia,
            std::int32_t i, std::int32_t n, std::int32_t lunpri, std::int32_t& ierr);
// As PUTIAR for n elements of nwe words each (1 single, 2 double precision).
void PUTRAR(KeyRecord key, std::span<std::int32_t> mfp, std::span<const float> ra, std::int32_t i,
            std::int32_t n, std::int32_t nwe, std::int32_t lunpri, std::int32_t& ierr);
void PUTRAR(KeyRecord key, std::span<std::int32_t> mfp, std::span<const double> ra, std::int32_t i,
            std::int32_t n, std::int32_t nwe, std::int32_t lunpri, std::int32_t& ierr);
// One stored single-precision entry to rewrite in place, and its values.
struct RealEntry {
  std::int32_t entry;
  std::span<const float> values;
};
// Whether PUTRAR would rewrite entry i in place (n 0, one word per element) from `room` values
// without refusing it: i inside KEY(2) and the table, the entry stored, no longer than `room`,
// and KEY(10) a unit of the record routines. A transfer may still fail.
bool entry_rewritable(KeyRecord key, std::span<const std::int32_t> mfp, std::int32_t i,
                      std::int64_t room);
// The entries, in the order given, rewritten in place as PUTRAR (n 0, one word per element)
// does, in as few transfers as their records allow: entries on consecutive records make one
// transfer, each followed by zeros to its last record's end. Nothing is reported and KEY is not
// touched. True when all were written; false when one is not rewritable or a transfer failed
// (entries before it may be written): the caller then writes them through PUTRAR, which places
// and reports the failure.
bool rewrite_real_entries(KeyRecord key, std::span<const std::int32_t> mfp,
                          std::span<const RealEntry> entries);
// Writes the entry table (mode 3), the character keys (mode 2), both (mode > 3), then KEY.
void PUTKAR(std::int32_t iunit, KeyRecord key, std::span<const std::string> ckey,
            std::span<const std::int32_t> mfp, std::int32_t mode, std::int32_t& ierr);
// Reads entry i (1..mfp.size()/2) into ia. Status -2 not stored, -4 entry number outside the
// table, -5 entry longer than ia, else the RECTRF status of a failed transfer.
void GETIAR(std::int32_t iunit, std::span<const std::int32_t> mfp, std::span<std::int32_t> ia,
            std::int32_t i, std::int32_t lunpri, std::int32_t& ierr);
void GETRAR(std::int32_t iunit, std::span<const std::int32_t> mfp, std::span<float> ra,
            std::int32_t i, std::int32_t nwe, std::int32_t lunpri, std::int32_t& ierr);
void GETRAR(std::int32_t iunit, std::span<const std::int32_t> mfp, std::span<double> ra,
            std::int32_t i, std::int32_t nwe, std::int32_t lunpri, std::int32_t& ierr);
// Reads KEY (mode 1), the character keys (2), the entry table (3) or all three (other). Status 1
// when the file was written on another unit than iunit.
void GETKAR(std::int32_t iunit, KeyRecord key, std::span<std::string> ckey,
            std::span<std::int32_t> mfp, std::int32_t mode, std::int32_t& ierr);

// n six-character keys to word pairs (iop 1) or back (iop 2). A key read back is blank padded
// to its own length, at least six characters.
void CONVID(std::span<std::string> ckey, std::span<std::int32_t> iw, std::int32_t n,
            std::int32_t iop, std::int32_t lunpri, std::int32_t& ierr);
// Packs the text into (nch + 3) / 4 words (at most 64, at most iw.size()), blank padded.
void CHAHOL(std::string_view ch, std::span<std::int32_t> iw, std::int32_t nch);
// Unpacks min(nw, 64) words into ch, cut or blank padded to its length (an empty ch takes the
// length of the words).
void HOLCHA(std::string& ch, std::span<const std::int32_t> iw, std::int32_t nw);

}  // namespace orva
