// The GULMORANT time-series file: a direct-access file of 128-word records holding up to 512
// numbered series, each in up to 102 versions, behind a header tagged "TSF  2.1" and a series
// directory. The library describes one file at a time in TsfState (TSFCOM).
//
// Messages go to IUOUT only when it is positive. Statuses: 0 success, negative error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/record_layout.h"
#include "base/views.h"

namespace orva {

namespace tsf {
inline constexpr std::int32_t kHeaderWords = 25;
inline constexpr std::int32_t kMaxSeries = 512;      // words of the series directory
inline constexpr std::int32_t kMaxVersions = 102;
inline constexpr std::int32_t kEntryWords = 5;
inline constexpr std::int32_t kVersionTableWords = kMaxVersions * kEntryWords;  // 510
inline constexpr std::int32_t kBlocks = 4;
inline constexpr std::int32_t kNameChars = 64;
inline constexpr std::string_view kVersionTag = "TSF  2.1";

// Header words (1-based).
#define ORVA_TSF_HEADER(X)                                                                    \
  X(kDirectoryAddress, 1)                                                                     \
  X(kTagFirst, 2)                                                                             \
  X(kTagSecond, 3)                                                                            \
  X(kCreationDate, 4) /* yymmdd */                                                            \
  X(kCreationTime, 5) /* hhmmss */                                                            \
  X(kWriteDate, 6)    /* of the last series write */                                          \
  X(kWriteTime, 7)                                                                            \
  X(kTextAddress, 21) /* description text, 0 when none */                                     \
  X(kTextLength, 22)                                                                          \
  X(kNextFree, 25) /* next free record address */
ORVA_RECORD_LAYOUT(kHeaderLayout, ORVA_TSF_HEADER)

// Words of a version entry (1-based within the entry).
#define ORVA_TSF_VERSION_ENTRY(X)                                                             \
  X(kStart, 1)          /* record where the version's data begin, 0 never written */          \
  X(kFirstBlockSize, 2) /* sizes of the four blocks: 0, 2, N1, N2 */
ORVA_RECORD_LAYOUT(kEntryLayout, ORVA_TSF_VERSION_ENTRY)
}  // namespace tsf

// Library state TSFCOM.
struct TsfState {
  static TsfState& instance();
  // TSFRST.
  void reset();

  std::int32_t& header_word(layout::word_t<tsf::kHeaderLayout> w) {
    return layout::record_view(tsf::kHeaderLayout, View1(header))(w);
  }
  std::int32_t& directory_word(std::int32_t k) { return View1(directory)(k); }
  // Version v's entry.
  layout::RecordOf<tsf::kEntryLayout, std::int32_t> entry(std::int32_t v) {
    return layout::record_view(
        tsf::kEntryLayout,
        View1(versions).part((v - 1) * tsf::kEntryWords + 1, tsf::kEntryWords));
  }
  // Word w of version v's entry, or word k (from 0) of the block from w.
  std::int32_t& entry_word(std::int32_t v, layout::word_t<tsf::kEntryLayout> w,
                           std::int32_t k = 0) {
    return entry(v).at(w, k);
  }
  // Word w of version v's entry by its position in the entry.
  std::int32_t& entry_word(std::int32_t v, std::int32_t w) {
    return Matrix1<std::int32_t>(versions.data(), tsf::kEntryWords, tsf::kMaxVersions)(w, v);
  }

  std::string name;  // 64 characters
  std::array<std::int32_t, 2> tag{};
  std::int32_t unit = -1;
  std::int32_t series = -1;
  std::array<std::int32_t, tsf::kHeaderWords> header{};
  std::array<std::int32_t, tsf::kMaxSeries> directory{};
  std::array<std::int32_t, tsf::kVersionTableWords> versions{};
  // The records of the file described were found to lie apart (checked before the first write).
  bool layout_checked = false;
};

inline TsfState& tsf_state() { return TsfState::instance(); }

// Words handed to WTS: any array passed as 32-bit words.
struct WordBlock {
  WordBlock() = default;
  WordBlock(std::span<const std::int32_t> w) : data(w.data()), words(w.size()) {}
  WordBlock(std::span<const float> r) : data(r.data()), words(r.size()) {}
  const void* data = nullptr;
  std::size_t words = 0;
};

// --- Routines of the library's users -------------------------------------------------------

// Resets the state and opens `fname` on iunit as an unformatted direct-access file of 128-word
// records with FILOPN status code istat (3 new, 2 old, ...). The caller's name is not changed.
void OPNTSF(std::int32_t iunit, std::string_view fname, std::int32_t istat, std::int32_t iuout,
            std::int32_t& ierr);
// Writes an empty directory, the ntext words of description text (none when ntext <= 0) and a
// fresh header. -994 when text holds fewer than ntext words.
void TSFINI(std::int32_t iunit, std::int32_t ntext, std::span<const std::int32_t> text,
            std::int32_t iuout, std::int32_t& ierr);
// The series present in the file, in increasing order. -1 when the file cannot be used, -2 when
// the list cannot hold them.
void GTSNO(std::int32_t iunit, std::int32_t& nser, std::span<std::int32_t> list,
           std::int32_t iuout, std::int32_t& ierr);
// Writes version iver of series iser: the parameter word, then n1 words of block3 and n2 words
// of block4. -3 series, -4 version outside its range, -2 a count outside 0..the words given,
// -1 the file cannot be used, 10 x the transfer status.
void WTS(std::int32_t iunit, std::int32_t iser, std::int32_t iver, std::int32_t n1,
         std::int32_t n2, std::int32_t ipar, WordBlock block3, WordBlock block4,
         std::int32_t iuout, std::int32_t& ierr);
// Closes the file: icode 1 keep, 2 delete, other the file layer's default.
void CLSTSF(std::int32_t iunit, std::int32_t icode, std::int32_t iuout, std::int32_t& ierr);

// --- Internal routines ---------------------------------------------------------------------

void TSFRST();
// Makes the state describe the file on iunit and loads series iser's version table. Status 0
// found (or no series asked), 1 series not yet written, negative on failure.
void TSFKEY(std::int32_t iunit, std::int32_t iser, std::int32_t iuout, std::int32_t& ierr);
// 0 header tag equal to the library's, -1 first word differs, -2 only the second differs.
void TSFVER(std::int32_t iunit, std::int32_t iuout, std::int32_t& ierr);
bool TSFHAS(std::int32_t iunit, std::int32_t iadr);
// Records spanned by four blocks laid from record boundaries.
std::int32_t TSFEND(std::int32_t n1, std::int32_t n2, std::int32_t n3, std::int32_t n4);
// The address after `nwords` words from iadr.
std::int32_t RECADV(std::int32_t iadr, std::int32_t nwords);
std::int32_t PKDATE(std::int32_t year, std::int32_t month, std::int32_t day);
std::int32_t PKTIME(std::int32_t hour, std::int32_t minute, std::int32_t second);
void TSFSYS(std::int32_t iuout, std::int32_t icode);
// Inquires a file by unit (1..127) or else by name. ierr -1 neither, -2 / -3 the inquiry by
// unit / by name failed.
void GETFIF(std::int32_t& iunit, std::string& name, std::string& access, std::string& form,
            bool& exists, bool& opened, std::int32_t& nxtrec, std::int32_t& irecl,
            std::int32_t iprint, std::int32_t& iostat, std::int32_t& ierr);
void GETFNM(std::int32_t& iunit, std::string& name, std::int32_t iprint, std::int32_t& iostat,
            std::int32_t& ierr);
// Removes everything up to and including the last "/"; the text keeps its length.
void STRIPD(std::string& text);
std::int32_t LENFNB(std::string_view text);
std::int32_t LENLNB(std::string_view text);
std::int32_t LENTRM(std::string_view text);
// Packs the first lch characters of text into at most n words, blank padded.
void CHRHOL(std::string_view text, std::span<std::int32_t> words, std::int32_t n,
            std::int32_t lch);
// Unpacks at most n words into text, made lch characters long.
void HOLCHR(std::string& text, std::span<const std::int32_t> words, std::int32_t n,
            std::int32_t lch);
void CLSUNI(std::int32_t iunit, std::int32_t icode, std::int32_t iconf, std::int32_t iuout,
            std::int32_t& ierr);
// Sets n words of `words`, every |istride|-th from the first, to ival (only those that exist).
void IFILL(std::int32_t n, std::int32_t ival, std::span<std::int32_t> words,
           std::int32_t istride);

}  // namespace orva
