// The plot file: a keyed record file on the plot-file unit that holds up to 100 plots, each as
// nine numbered entries (control data IPCOM, curve arrays, text block), with a directory of the
// plots and their 32-character identification texts. A separate plotting program reads the file,
// so its layout is fixed word for word.
//
// One plot file and one current plot per program, kept in PlotFileState. Statuses: 0 success,
// negative error (reported through ERRORM and the routine's own lines on LUNPRI), positive
// warning. The caller's arrays are spans: a count that does not fit the array given is an error.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/views.h"
#include "records/keyed_records.h"

namespace orva {

namespace plot {
inline constexpr std::int32_t kMaxEntries = 902;     // KEY(2): 2 + 9 entries x 100 plots
inline constexpr std::int32_t kMaxPlots = 100;       // KEY(9)
inline constexpr std::int32_t kEntriesPerPlot = 9;
inline constexpr std::int32_t kIpcomWords = 128;
inline constexpr std::int32_t kTextBlockWords = 384;
inline constexpr std::int32_t kIdentWords = 8;       // 32 characters per plot
inline constexpr std::int32_t kIdentChars = 32;
inline constexpr std::int32_t kMaxStrings = 100;     // numbered text strings of a text block

// Application words of KEY.
#define ORVA_PLOT_KEY(X)                                                                      \
  X(kKeyLastEntry, 1) /* last entry number used */                                            \
  X(kKeyPlots, 8)     /* plots stored */                                                      \
  X(kKeyMaxPlots, 9)  /* most plots the file holds */
ORVA_RECORD_LAYOUT(kKeyApplicationLayout, ORVA_PLOT_KEY)
// The application's words lie apart from the library's.
constexpr bool key_words_apart() {
  for (const auto& w : kKeyApplicationLayout) {
    if (!layout::name_of(keyed::kKeyLayout, w.position).empty()) return false;
  }
  return true;
}
static_assert(key_words_apart());

// Entries of the file before the plots.
inline constexpr std::int32_t kDirectoryEntry = 1;   // control-data entry number per plot
inline constexpr std::int32_t kIdentEntry = 2;       // identification texts

// Entry offsets of a plot from the entry before its first.
#define ORVA_PLOT_ENTRIES(X)                                                                  \
  X(kControlEntry, 1)                                                                         \
  X(kXEntry, 2)                                                                               \
  X(kYEntry, 3)                                                                               \
  X(kZEntry, 4)                                                                               \
  X(kPointsPerSetEntry, 5)                                                                    \
  X(kSetNumberEntry, 6)                                                                       \
  X(kMarkEntry, 7)                                                                            \
  X(kPointNumberEntry, 8)                                                                     \
  X(kTextBlockEntry, 9)
ORVA_RECORD_LAYOUT(kEntryLayout, ORVA_PLOT_ENTRIES)
static_assert(kEntryLayout.size() == kEntriesPerPlot);
// The file's entry number of a plot's entry k, the plot's entries following entry `before`.
constexpr std::int32_t entry_number(std::int32_t before, layout::word_t<kEntryLayout> k) {
  return before + k.position();
}

// Words of the plot control data IPCOM (1-based).
#define ORVA_PLOT_IPCOM(X)                                                                    \
  X(kType, 1)      /* 1..4; type 4 carries Z */                                               \
  X(kMultiSet, 2)  /* 0 one set, 1 several sets, 2 several with points given per set */       \
  X(kXSets, 3)                                                                                \
  X(kXPoints, 4)                                                                              \
  X(kXStorage, 5) /* 1 every value, 2 first value and increment per set */                    \
  X(kYSets, 6)                                                                                \
  X(kYPoints, 7)                                                                              \
  X(kYStorage, 8)                                                                             \
  X(kZSets, 9)                                                                                \
  X(kZPoints, 10)                                                                             \
  X(kZStorage, 11)                                                                            \
  X(kSets, 12)           /* largest of the set counts */                                      \
  X(kMostPoints, 13)     /* largest of the point counts */                                    \
  X(kLastString, 21)     /* highest text string of the plot type */                           \
  X(kSetNumbering, 22)   /* |code| 1..3; +-3 stores a set number per set */                   \
  X(kDotMarks, 23)       /* -1 stores a mark per point */                                     \
  X(kPointNumbering, 24) /* 0..2 */                                                           \
  X(kPointNumbers, 25)   /* with word 24 = 2, 0 stores a number per point */
ORVA_RECORD_LAYOUT(kIpcomLayout, ORVA_PLOT_IPCOM)
}  // namespace plot

// Module state of the plot file and of the current plot (shared with the plot text routines).
struct PlotFileState {
  static PlotFileState& instance();
  // Everything cleared, as at program start (tests call this).
  void reset();

  // IPCOM word k of the current plot, by its position (a word the caller names by number).
  std::int32_t& ipcom_word(std::int32_t k) { return View1(ipcom)(k); }
  std::int32_t& ipcom_word(layout::word_t<plot::kIpcomLayout> w) {
    return layout::record_view(plot::kIpcomLayout, View1(ipcom))(w);
  }
  // Directory word of plot n (1..100).
  std::int32_t& directory_word(std::int32_t n) { return View1(directory)(n); }
  // The identification text of plot n; a plot number the file cannot hold gets a spare slot that
  // is never stored.
  std::span<std::int32_t, plot::kIdentWords> ident_of(std::int32_t n);
  // True when entry e lies in the entry table and is stored.
  bool entry_stored(std::int32_t e) const;
  // The entry table MFP: a column (first record, length) per entry.
  Matrix1<std::int32_t> entries() { return {mfp.data(), 2, plot::kMaxEntries}; }
  Matrix1<const std::int32_t> entries() const { return {mfp.data(), 2, plot::kMaxEntries}; }

  std::array<std::int32_t, keyed::kKeyWords> key{};
  std::array<std::int32_t, 2 * plot::kMaxEntries> mfp{};
  std::array<std::int32_t, plot::kMaxPlots> directory{};
  std::array<std::int32_t, plot::kIdentWords * plot::kMaxPlots> ident{};
  std::array<std::int32_t, plot::kIdentWords> spare_ident{};
  bool file_ready = false;

  std::int32_t current_plot = 0;
  bool plot_open = false;
  std::array<std::int32_t, plot::kIpcomWords> ipcom{};

  // Text block of the current plot and its layout: per string number 1..100 its length in words
  // (0 or below: not used by the plot type), its start word and its default alignment
  // (0 none, 1 left, 2 right, 3 centred). Index 0 is unused.
  std::array<std::int32_t, plot::kTextBlockWords> text_block{};
  std::array<std::int32_t, plot::kMaxStrings + 1> string_words{};
  std::array<std::int32_t, plot::kMaxStrings + 1> string_start{};
  std::array<std::int32_t, plot::kMaxStrings + 1> string_align{};
};

inline PlotFileState& plot_state() { return PlotFileState::instance(); }

// Clears the file-ready and plot-open flags.
void PIINIT();
// iop 2: reads the plot file's tables for appending (status 11 when the file is not a plot file
// of this unit); other: creates a new plot file. Status 10 when already done.
void PIINPF(std::int32_t iop, std::int32_t lunpri, std::int32_t& ierr);
// Starts a new current plot of type itype with default control data and an empty text block.
void PIINPL(std::int32_t itype, std::int32_t lunpri, std::int32_t& ierr);
// Sets IPCOM(index) of the current plot (index 2..128).
void PISIPC(std::int32_t index, std::int32_t ival, std::int32_t lunpri, std::int32_t& ierr);
// Checks the current plot and stores it with its arrays.
void PISTPL(std::span<const float> x, std::span<const float> y, std::span<const float> z,
            std::span<const std::int32_t> npts, std::span<const std::int32_t> isetno,
            std::span<const std::int32_t> imark, std::span<const std::int32_t> ipnum,
            std::int32_t lunpri, std::int32_t& ierr);
// Checks the control data words 1..13 and 22..25 of ipcom (with the points per set npts when
// word 2 is 2); a failure abandons the current plot.
void PICHCD(std::span<const std::int32_t> ipcom, std::span<const std::int32_t> npts,
            std::int32_t lunpri, std::int32_t& ierr);
// Number of plots stored and their identification texts, eight words each.
void PIRECO(std::span<std::int32_t> itxt, std::int32_t& numpl, std::int32_t lunpri,
            std::int32_t& ierr);
// Reads the control data of stored plot iplot, makes it current and copies them to ipcomo.
void PIRIPC(std::int32_t iplot, std::span<std::int32_t, plot::kIpcomWords> ipcomo,
            std::int32_t lunpri, std::int32_t& ierr);
// Lays the arrays of the current plot out in a work array from word npos; npos comes back as
// the word after the layout. Positions of arrays not stored stay 0.
void PISEPO(std::int32_t iplot, std::int32_t& ipx, std::int32_t& ipy, std::int32_t& ipz,
            std::int32_t& ipnpt, std::int32_t& ipset, std::int32_t& ipmrk, std::int32_t& ipnum,
            std::int32_t& iphd, std::int32_t& npos, std::int32_t navail, std::int32_t lunpri,
            std::int32_t& ierr);
// Reads the arrays and the text block of the current plot (stamped with the reading date).
void PIREPL(std::int32_t iplot, std::span<float> x, std::span<float> y, std::span<float> z,
            std::span<std::int32_t> npts, std::span<std::int32_t> isetno,
            std::span<std::int32_t> imark, std::span<std::int32_t> ipnum,
            std::span<std::int32_t> ihpo, std::int32_t lunpri, std::int32_t& ierr);
// Abandons the current plot.
void PIABPL(std::int32_t lunpri);
// Status 0 when a plot is open, else -1 with a message.
void PIINCH(std::int32_t lunpri, std::int32_t& ierr);
// Words of a plot text block.
std::int32_t LENIHP();

}  // namespace orva
