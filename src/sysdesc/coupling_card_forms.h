// Card forms that several coupling readers share: the coupling end card (a point on a body, a
// named coupling point, or a loose end), the HLA name line, the HLA connection-control lines and
// the failure card. Each reads in the reading scan; a sizing scan only reads past the cards.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/fixed_text.h"
#include "base/views.h"
#include "sysdesc/coupling_reader.h"
#include "sysdesc/reader_context.h"

namespace orva {

// How a reader takes one coupling end card.
struct EndCardForm {
  std::string_view routine;       // name in the ERRMES report
  std::int32_t end = 1;           // 1 or 2: its texts, print names and point word
  std::int32_t exists_label = 0;  // the name is a coupling point already
  std::int32_t add_label = 0;     // the name could not be added
  bool loose_allowed = false;     // "@NONE" leaves the end unconnected
  // The end follows this many 8-character items on the current card (a branch-point
  // identifier) instead of starting a new card; they are read again before a name.
  std::int32_t leading_items = 0;
  std::int32_t blank_lines = 1;  // before the echo
  bool numbered = true;          // "Body 1 identifier" CHBDY1 ...; else "Body identifier" CHBDY
};

// One end as read. x and y come in as the reader presets them (0, or kept from its last call).
struct CouplingEnd {
  FixedText body{8};  // blank unless the end is on a body
  FixedText name{32};
  float x = 0.0f, y = 0.0f, z = -999.0f;
  std::int32_t connection = 0;  // 2 connected (body or coupling point), 0 loose
  std::int32_t point = 0;       // minus the coupling point's number in namespace 21, else 0
};

// Reads one end. A body identifier followed by three numbers is a body point; otherwise the
// item after the leading ones is a name: "@NONE" (where allowed) or a new coupling point, added
// to namespace 21. False after a fatal error: the file ended, or the name exists already or
// cannot be added (ierr -999, reported).
bool read_coupling_end(ReaderContext& ctx, const EndCardForm& form, CouplingEnd& end);
// KCPL words of end `end`: the body identifier (7-8 or 11-12) and the point word (29 or 30).
void store_end_name(layout::RecordOf<sysdb::kcpl::kLayout, std::int32_t> kcpl, std::int32_t end,
                    const CouplingEnd& e);
// The end's X, Y, Z into real words first..first + 2.
void store_end_point(layout::RecordOf<sysdb::rcpl::words::kCommonLayout, double> rcpl,
                     layout::word_t<sysdb::rcpl::words::kCommonLayout> first, const CouplingEnd& e);
// Ends 1 and 2 of a coupling whose reader takes both end cards alike (labels 50/60 and 150/160,
// the echo of end 1 after two blank lines, of end 2 after one). False after a fatal error.
bool read_coupling_ends(ReaderContext& ctx, std::string_view routine, bool loose_allowed,
                        CouplingEnd& end1, CouplingEnd& end2);
// Both ends of a wire or line (kinds 2, 4, 7): the kind (KCPL word 5), the end words, the points
// in real words 3-8, the HLA control words cleared; with loose ends allowed (kinds 2 and 7) also
// the connection words, and word 22 cleared.
void store_line_ends(CouplingSubgroup& group, std::int32_t kind, bool loose_allowed,
                     const CouplingEnd& end1, const CouplingEnd& end2);

// The HLA name line after a card with EHLA = 1: 120 characters into `slot` (30 words), echoed
// under `title`. A read error counts one error; false at the end of the file (ierr -999,
// reported under `label`).
bool read_hla_name(ReaderContext& ctx, std::string_view routine, std::int32_t label,
                   std::string_view title, View1<std::int32_t> slot);

// The HLA connection-control line of end `end` (1 or 2): a name new to namespace 19, whose
// number goes to `number`. False after a fatal error (end of file, a name used before, a name
// that cannot be added; ierr -999, reported).
bool read_hla_connection(ReaderContext& ctx, std::string_view routine, std::int32_t end,
                         std::int32_t& number);

// The failure card: IFMOCO, FTIME, BTENS (defaults 0).
struct FailureCardForm {
  std::string_view flag_text = "FAILURE MODE FLAG";
  bool activation = true;  // IFMOCO 2 (activation) accepted; else only 0 and 1, failure texts
  // The flag's print name, its text for 1, and the blank lines before its report line (the
  // docking cone and the positioning elements name it IFMOPO, "FAILURE", after two).
  std::string_view name = "IFMOCO";
  std::string_view failure_text = "ENABLED";
  std::int32_t blank_lines = 1;
};
struct FailureCard {
  std::int32_t ifmoco = 0;
  float ftime = 0.0f;
  float btens = 0.0f;
  // KCPL word 19: 1 unless the card activates.
  std::int32_t active_from_start(const FailureCardForm& form) const {
    return form.activation && ifmoco == 2 ? 0 : 1;
  }
};
// Reads and echoes the card. An IFMOCO outside the accepted values counts one error and is
// kept. False when the card reader failed on it (one error, skipped to the next keyword card).
bool read_failure_card(ReaderContext& ctx, const FailureCardForm& form, FailureCard& card);
// The same for a coupling, whose KCPL words 18-19 and real words 1-2 receive the card.
bool read_coupling_failure_card(CouplingSubgroup& group, const FailureCardForm& form);

// --- Steps every coupling-type reader takes ---------------------------------------------------

// How a type reader begins: its heading, the message refusing a second type sub-group in one
// group, its name in reports, and its sizing scan.
struct SubgroupStart {
  std::string_view title;  // framed by a line of "=" as long
  std::string_view refusal;
  std::string_view routine;
  void (*size_only)(CouplingSubgroup& group);
};
inline constexpr std::string_view kReadBefore = "*** ERROR, THIS COUPLING HAS BEEN READ BEFORE";
inline constexpr std::string_view kAlreadyRead = "*** ERROR, This coupling has already been read";
// The sizing scan (size_only), or in the reading scan the heading and the refusal of a second
// sub-group (skipped to the next keyword card, one error, reported under label 8200). True when
// the reader goes on to read its cards.
bool start_subgroup(CouplingSubgroup& group, const SubgroupStart& start);
// A reader's own message: a blank line and the text after one blank column.
void coupling_message(std::string_view text, std::int32_t lpu);
// A card the card reader failed on, or a check that gives the sub-group up: one error, on to
// the next keyword card. Always false, for `return give_up(ctx);`.
bool give_up(ReaderContext& ctx);
// Echo of one value: at print amount 2 or more, and with the error mark whenever `bad`.
void echo_int(const ReaderContext& ctx, std::string_view text, std::string_view name,
              std::int32_t value, bool bad, std::string_view unit);
// The HLA export flag EHLA (0 or 1) from the current card; a flag of 1 is echoed under `text`
// after `blank_lines` blank lines. False when the card reader failed on it or it is out of
// range (one error, on to the next keyword card).
bool read_coupling_ehla(CouplingSubgroup& group, std::string_view text,
                        std::int32_t blank_lines, std::int32_t& ehla);
void echo_real(const ReaderContext& ctx, std::string_view text, std::string_view name, float value,
               bool bad, std::string_view unit);

}  // namespace orva
