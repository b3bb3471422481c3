// Waves diffracted by a large body: the applications of such a wave field to a slender element,
// a fixed body element or a small body (records of KDWA), and a body's export of a wave patch to
// the co-simulation link (its KDWE and RDWE records and the patch name).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Kinds of the element an application belongs to, with its number of wave points.
namespace diffracted_kind {
inline constexpr std::int32_t kSmallBody = 1;     // one point
inline constexpr std::int32_t kFixedElement = 2;  // one point
inline constexpr std::int32_t kSlender = 3;       // a point at each end
}  // namespace diffracted_kind

// DIFF WAVE APPL (its keyword card read): the referenced body and the point numbers. NWORDS:
// the record's words (points + 6) in both scans. The second scan stores the record at KDWAP
// (a position in KDWA) and advances it. An item error counts one error and passes over the cards
// to the next keyword card; nothing is reported through ERRMES here (the caller does).
void REDWAA(std::int32_t KIND, std::int32_t& KDWAP, std::int32_t& NWORDS,
            std::span<std::int32_t> KDWA, std::int32_t ISCAN, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr);

// DIFF WAVE EXPO (its keyword card read): the patch name, then DIFF WAVE MAST and DIFF WAVE WORK
// in any order, each at most once, at least one of them. KDWE and RDWE: the body's records (7
// and 5 words; the first scan gives scratch records). PATCH: the 30 words of the patch name,
// stored in the second scan only (empty in the first). IQUIET: the run mode FINDID reports by.
void REDWE(std::span<std::int32_t> KDWE, std::span<float> RDWE, std::span<std::int32_t> PATCH,
           std::int32_t ISCAN, std::int32_t IFILE, std::int32_t IQUIET, std::int32_t ITERM,
           std::int32_t IUNIT, std::int32_t& ierr);

// The sub-groups of DIFF WAVE EXPO (keyword card read); the status goes down by one per error.
void REDWM(std::int32_t ISCAN, std::span<std::int32_t> KDWE, std::span<float> RDWE,
           std::int32_t IFILE, std::int32_t IUNIT, std::int32_t& status);
void REDWW(std::int32_t ISCAN, std::span<std::int32_t> KDWE, std::int32_t IFILE,
           std::int32_t IUNIT, std::int32_t& status);

}  // namespace orva
