/*
 * Reads, checks, echoes and stores the card forms that several coupling readers share. A reader
 * first passes start_subgroup, which handles the sizing pass and refuses a sub-group read before;
 * it then decodes ends, name lines and the failure card, and the store functions copy the results
 * into the integer and real records. All of it works on the card reader's current card, so the
 * calls must follow the order of the cards. Errors come in two strengths: a counted one, after
 * which reading can go on, and a fatal one that sets the status to -999.
 */
#include "sysdesc/coupling_card_forms.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/errmes.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/keyed_records.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_couplings.h"

namespace orva {

namespace {

namespace kc = sysdb::kcpl;

constexpr std::int32_t kCouplingPoints = ORVA_NAMESPACE::kCouplingPointReferences;
constexpr std::int32_t kHlaNames = ORVA_NAMESPACE::kCosimulationNames;

// A fatal error of a shared form: the status -999, reported under the reader's name.
bool fatal(ReaderContext& ctx, std::string_view routine, std::int32_t label) {
  // Replaces the count of errors instead of adding to it; the name line readers recognise a fatal
  // end by this very value.
  ctx.nerr = -999;
  ERRMES(routine, label, ctx.lpu, ctx.nerr);
  return false;
}

// A name that is already in namespace `ins`: two blank lines and the message.
bool name_used_before(ReaderContext& ctx, std::string_view name, std::int32_t ins) {
  // Only reports; both callers turn a true result into a fatal error themselves.
  if (!CHID_EXISTS(name, ins)) return false;
  PRILFD(2, ctx.lpu);
  write_line(ctx.lpu, " *** ERROR ***  Multiple use of name: " + std::string(rtrim(name)));
  return true;
}

// A text line of 120 characters after the current card: true when read; a read error counts one
// error (false, ierr kept above -999); the end of the file is fatal (reported under `label`).
bool text_line(ReaderContext& ctx, std::string_view routine, std::int32_t label,
               std::string& text) {
  const std::int32_t status = ctx.read_text(text, 120);
  // Tested before the general case, since the end of the file is a nonzero status too and would
  // otherwise count as an ordinary error.
  if (status == -999) return fatal(ctx, routine, label);
  if (status != 0) ctx.count_error();
  return status == 0;
}

}  // namespace

// Tries the card twice: first as a body identifier with three coordinates, then, if that does not
// fit, from its start again as the name of a coupling point. Each false return goes through
// fatal(), so the status is then -999.
bool read_coupling_end(ReaderContext& ctx, const EndCardForm& form, CouplingEnd& e) {
  const bool echo = ctx.ifile >= 2;
  const std::string n = std::to_string(form.end);
  const std::string suffix = form.numbered ? n : "";
  e.body = "";
  e.name = "";
  // Stays 2 for a body point and for a named point alike; only a loose end changes it to 0.
  e.connection = 2;
  e.point = 0;
  // Whether Z was given tells a body point from a name; no number read from a card is a NaN.
  float z = std::numeric_limits<float>::quiet_NaN();
  // With leading items the caller has already made the card current and decoded them, so reading
  // another card here would lose this end.
  if (form.leading_items == 0) FRCARD();
  DECC1(e.body, 8);
  FRREA3(e.x, e.y, z);
  if (FREOF()) return fatal(ctx, form.routine, form.exists_label);
  // "BODY1 0 0 5" gives z = 5 and is a body point; a card with a name alone leaves z a NaN and
  // goes on to the second try.
  const bool on_body = FRSTAT() == 0 && !std::isnan(z);
  // The NaN is only a local mark; an absent Z leaves here as -999.
  e.z = std::isnan(z) ? -999.0f : z;
  if (echo) PRILFD(form.blank_lines, ctx.lpu);
  if (on_body) {
    if (echo) {
      PRICHA(form.numbered ? "Body " + n + " identifier" : "Body identifier", "CHBDY" + suffix,
             e.body.view(), 0, ctx.lpu);
      PRIREA("Local X-coordinate", "XBDY" + suffix, e.x, 0, "(L)", ctx.lpu);
      PRIREA("Local Y-coordinate", "YBDY" + suffix, e.y, 0, "(L)", ctx.lpu);
      PRIREA("Local Z-coordinate", "ZBDY" + suffix, e.z, 0, "(L)", ctx.lpu);
    }
    return true;
  }
  // The first try put the start of the name into the body identifier, which would otherwise be
  // stored as a body.
  e.body = "";
  FRRWND();
  FixedText leading(8);
  // After the rewind the caller's leading items come first again and are decoded only to get past
  // them.
  for (std::int32_t k = 0; k < form.leading_items; ++k) DECC1(leading, 8);
  DECC1(e.name, 32);
  const std::string cname = "CNAME" + n;
  // Only the first five characters count. The test comes before the name map, so @NONE is never
  // registered and can stand at both ends.
  if (form.loose_allowed && e.name.view().substr(0, 5) == "@NONE") {
    if (echo) {
      PRICHA(form.end == 1 ? "Line end 1 not connected" : "Line end 2 is not connected", cname,
             e.name.view(), 0, ctx.lpu);
    }
    e.connection = 0;
    return true;
  }
  if (echo) PRICHA("Ident. of coupling point in end " + n, cname, e.name.view(), 0, ctx.lpu);
  if (name_used_before(ctx, e.name.view(), kCouplingPoints)) {
    return fatal(ctx, form.routine, form.exists_label);
  }
  std::int32_t id = 0, status = 0;
  ADD_ID(e.name.view(), id, kCouplingPoints, status);
  if (status != 0) return fatal(ctx, form.routine, form.add_label);
  // The sign tells a named point from the other cases: id 7 is stored as -7, while a body point or
  // a loose end keeps 0.
  e.point = -id;
  return true;
}

void store_end_name(layout::RecordOf<kc::kLayout, std::int32_t> kcpl, std::int32_t end,
                    const CouplingEnd& e) {
  CHAHOL(e.body.view(), kcpl.span(end == 1 ? kc::kEnd1Name : kc::kEnd2Name, kc::kNameWords), 8);
  kcpl(end == 1 ? kc::kPoint1 : kc::kPoint2) = e.point;
}

void store_end_point(layout::RecordOf<sysdb::rcpl::words::kCommonLayout, double> rcpl,
                     layout::word_t<sysdb::rcpl::words::kCommonLayout> first,
                     const CouplingEnd& e) {
  rcpl(first) = e.x;
  rcpl.at(first, 1) = e.y;
  rcpl.at(first, 2) = e.z;
}

bool read_coupling_ends(ReaderContext& ctx, std::string_view routine, bool loose_allowed,
                        CouplingEnd& end1, CouplingEnd& end2) {
  // End 2 is not read after a failure at end 1, which is fatal.
  return read_coupling_end(ctx, {routine, 1, 50, 60, loose_allowed, 0, 2}, end1) &&
         read_coupling_end(ctx, {routine, 2, 150, 160, loose_allowed, 0, 1}, end2);
}

void store_line_ends(CouplingSubgroup& group, std::int32_t kind, bool loose_allowed,
                     const CouplingEnd& end1, const CouplingEnd& end2) {
  const auto k = group.kcpl;
  k(kc::kType) = kind;
  store_end_name(k, 1, end1);
  store_end_name(k, 2, end2);
  store_end_point(group.reals(), sysdb::rcpl::words::line::kEnd1, end1);
  store_end_point(group.reals(), sysdb::rcpl::words::line::kEnd2, end2);
  k(kc::kHlaControl1) = 0;
  k(kc::kHlaControl2) = 0;
  // Where loose ends are not allowed, the connection and tensioner words are left untouched.
  if (!loose_allowed) return;
  k(kc::kConnection1) = end1.connection;
  k(kc::kConnection2) = end2.connection;
  k(kc::kTensionerBuilt) = 0;
}

bool read_hla_name(ReaderContext& ctx, std::string_view routine, std::int32_t label,
                   std::string_view title, View1<std::int32_t> slot) {
  std::string text;
  // A counted read error returns true with the slot unchanged, so the caller goes on; false means
  // the end of the file.
  if (!text_line(ctx, routine, label, text)) return ctx.nerr != -999;
  // 120 characters fill the 30 words, four to a word.
  CHAHOL(text, slot.span(1, 30), 120);
  if (ctx.ifile >= 2) {
    PRITEX(title, ctx.lpu);
    PRITEX(text, ctx.lpu);
  }
  return true;
}

bool read_hla_connection(ReaderContext& ctx, std::string_view routine, std::int32_t end,
                         std::int32_t& number) {
  const std::int32_t label = end == 1 ? 1200 : 1400;
  std::string text;
  if (!text_line(ctx, routine, label, text)) return ctx.nerr != -999;
  // The map keeps the texts of earlier connections, so giving the same text for both ends is
  // refused at the second one.
  if (name_used_before(ctx, text, kHlaNames)) return fatal(ctx, routine, label);
  std::int32_t id = 0, added = 0;
  ADD_ID(text, id, kHlaNames, added);
  // A failed registration is reported 50 above the end's label: 1250 for end 1, 1450 for end 2.
  if (added != 0) return fatal(ctx, routine, label + 50);
  number = id;
  if (ctx.ifile >= 2) {
    const std::string n = std::to_string(end);
    PRITEX("HLA CONNECTION CONTROL, END " + n + " - CHCON" + n + ":", ctx.lpu);
    PRITEX(text, ctx.lpu);
    PRILFD(1, ctx.lpu);
  }
  return true;
}

bool read_failure_card(ReaderContext& ctx, const FailureCardForm& form, FailureCard& card) {
  // Starts from the defaults, so an item missing from this card does not take its value from an
  // earlier one.
  card = FailureCard{};
  FRCARD();
  FRINT1(card.ifmoco);
  FRREA2(card.ftime, card.btens);
  if (FRSTAT() != 0) {
    ctx.count_error();
    FRSKIP(0);
    return false;
  }
  // Flag 2 is valid only for forms that offer activation; a flag out of range counts an error, but
  // the card is still returned as read, with true.
  const std::int32_t highest = form.activation ? 2 : 1;
  const std::int32_t bad = card.ifmoco < 0 || card.ifmoco > highest ? 1 : 0;
  if (bad != 0) ctx.count_error();
  const bool echo = ctx.ifile >= 2;
  if (echo || bad != 0) {
    const std::string_view modes[] = {"NO FAILURE", form.failure_text, "ACTIVATE"};
    PRILFD(form.blank_lines, ctx.lpu);
    // `modes` is indexed only when the flag is in range; a bad flag prints with an empty text.
    PRIINT(form.flag_text, form.name, card.ifmoco, bad,
           bad != 0 ? std::string_view() : modes[card.ifmoco], ctx.lpu);
  }
  if (echo) {
    // Without activation the failure texts are used for each flag value; with it, only flag 1 gets
    // them.
    const bool failure = !form.activation || card.ifmoco == 1;
    PRIREA(failure ? "Earliest time for failure" : "Earliest time for activation", "FTIME",
           card.ftime, 0, "(T)", ctx.lpu);
    PRIREA(failure ? "Breaking strength" : "Activation limit", "BTENS", card.btens, 0, "(F)",
           ctx.lpu);
  }
  return true;
}

bool start_subgroup(CouplingSubgroup& group, const SubgroupStart& start) {
  // Comes before anything is printed, so the sizing pass leaves no heading. False here means the
  // cards are dealt with, not that an error occurred.
  if (group.sizing()) {
    start.size_only(group);
    return false;
  }
  ReaderContext& ctx = group.ctx;
  const std::string frame(start.title.size(), '=');
  PRILFD(2, ctx.lpu);
  PRITEX(frame, ctx.lpu);
  PRITEX(start.title, ctx.lpu);
  PRITEX(frame, ctx.lpu);
  if (group.read_before == 0) return true;
  // Passes the refused sub-group's cards, so the caller continues at the next keyword.
  FRSKIP(0);
  coupling_message(start.refusal, ctx.lpu);
  ctx.count_error();
  ERRMES(start.routine, 8200, ctx.lpu, ctx.nerr);
  return false;
}

bool read_coupling_failure_card(CouplingSubgroup& group, const FailureCardForm& form) {
  FailureCard card;
  // The error is already counted and the skip done, so a caller that also used give_up would count
  // it twice. Nothing is stored in this case.
  if (!read_failure_card(group.ctx, form, card)) return false;
  group.kcpl(kc::kFailureMode) = card.ifmoco;
  group.kcpl(kc::kActiveAtStart) = card.active_from_start(form);
  group.reals()(sysdb::rcpl::words::kFailureTime) = card.ftime;
  group.reals()(sysdb::rcpl::words::kBreakingStrength) = card.btens;
  return true;
}

void coupling_message(std::string_view text, std::int32_t lpu) {
  PRILFD(1, lpu);
  write_line(lpu, " " + std::string(text));
}

// Returns false in every case, so that a reader can leave with `return give_up(ctx)`.
bool give_up(ReaderContext& ctx) {
  ctx.count_error();
  FRSKIP(0);
  return false;
}

bool read_coupling_ehla(CouplingSubgroup& group, std::string_view text,
                        std::int32_t blank_lines, std::int32_t& ehla) {
  ReaderContext& ctx = group.ctx;
  // Decodes from the current card without reading a new one; the caller must be at the right item.
  FRINT1(ehla);
  if (FRSTAT() != 0) return give_up(ctx);
  if (ehla != 0 && ehla != 1) {
    coupling_message("*** ERROR, EHLA IS NOT VALID", ctx.lpu);
    return give_up(ctx);
  }
  if (ehla == 1 && group.echo()) {
    PRILFD(blank_lines, ctx.lpu);
    echo_int(ctx, text, "EHLA", ehla, false, "");
  }
  return true;
}

// A bad value is printed even when the echo is off, so an error is not reported without its value.
void echo_int(const ReaderContext& ctx, std::string_view text, std::string_view name,
              std::int32_t value, bool bad, std::string_view unit) {
  if (ctx.ifile >= 2 || bad) PRIINT(text, name, value, bad ? 1 : 0, unit, ctx.lpu);
}

void echo_real(const ReaderContext& ctx, std::string_view text, std::string_view name, float value,
               bool bad, std::string_view unit) {
  if (ctx.ifile >= 2 || bad) PRIREA(text, name, value, bad ? 1 : 0, unit, ctx.lpu);
}

}  // namespace orva
