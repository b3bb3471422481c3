// RECOP9 and RECO10: couplings given by a point or an axis on each of two bodies, the ratchet
// and the moment coupling.
#include <array>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/module_state.h"
#include "cards/card_reader.h"
#include "dialogue/text_helpers.h"
#include "records/keyed_records.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_couplings.h"
#include "sysdesc/coupling_card_forms.h"
#include "sysdesc/coupling_reader.h"

namespace orva {

namespace {

namespace kc = sysdb::kcpl;
namespace rt = sysdb::rcpl::words::ratchet;
namespace mo = sysdb::rcpl::words::moment;

// Items without a default keep the value of the reader's previous call.
struct BodyCouplingItems {
  // Row 0 belongs to body 1 and row 1 to body 2; each holds the local X, Y and Z of the point.
  std::array<std::array<float, 3>, 2> ratchet_points{};
  std::array<float, 6> ratchet{};  // RFMIN RSTIFF TSTART RDAMP REXP VEMIC
  std::int32_t ifail = 0;
  float ftime = 0.0f, f_fail = 0.0f;
  std::array<float, 3> axis{};
  std::array<float, 6> moment{};  // RMOM0 RMOMK CPOS EXPOS CNEG EXNEG
};
// Declared ahead because the two functions name each other: kept() hands this one to
// module_instance, and it clears the set that kept() returns.
void reset_body_coupling_items();
BodyCouplingItems& kept() { return module_instance<BodyCouplingItems>(reset_body_coupling_items); }
void reset_body_coupling_items() { kept() = BodyCouplingItems{}; }

// A body card: the identifier and, `with_values`, three reals. A card the card reader failed on
// counts one error; the caller gives the sub-group up once both cards are read, so that the skip
// to the next keyword card does not stop at the second one.
bool body_card(ReaderContext& ctx, FixedText& id, std::span<float, 3> values, bool with_values) {
  // The identifier starts blank for each card, while `values` is left as it came in, so a
  // coordinate missing from the card keeps its earlier value.
  id = "";
  FRCARD();
  DECC1(id, 8);
  if (with_values) FRREA3(values[0], values[1], values[2]);
  // One status test after both decodes, so a card counts one error at most, however many of its
  // items are bad.
  if (FRSTAT() == 0) return true;
  ctx.count_error();
  return false;
}

// The body number goes into the text and the item name alike: n = 2 prints "Body 2 identifier"
// under CHBDY2.
void echo_body(const ReaderContext& ctx, std::int32_t n, const FixedText& id) {
  if (ctx.ifile < 2) return;
  const std::string s = std::to_string(n);
  PRILFD(1, ctx.lpu);
  PRICHA("Body " + s + " identifier", "CHBDY" + s, id.view(), 0, ctx.lpu);
}

void store_bodies(layout::RecordOf<kc::kLayout, std::int32_t> k, const FixedText& body1,
                  const FixedText& body2) {
  CHAHOL(body1.view(), k.span(kc::kEnd1Name, kc::kNameWords), 8);
  CHAHOL(body2.view(), k.span(kc::kEnd2Name, kc::kNameWords), 8);
}

// The sizing scans read past the body cards, whose identifiers the skip would take for keywords,
// and the ratchet card, which begins with a word.
void size_ratchet(CouplingSubgroup&) {
  // Four cards as in the full read below: body 1, body 2, the ratchet type with its reals, the
  // failure card. The count has to follow any change in the cards RECOP9 takes.
  for (int n = 0; n < 4; ++n) FRCARD();
  FRSKIP(0);
}
void size_moment(CouplingSubgroup&) {
  // Only the two body cards need reading here; the moment card that follows holds numbers alone,
  // so the skip passes it.
  FRCARD();
  FRCARD();
  FRSKIP(0);
}

}  // namespace

// Reads the two body cards, the ratchet card and the failure card in that order, storing as it
// goes. The type word is written only near the end, so an early return leaves it unset. The word
// counts come before start_subgroup because that call returns false on the sizing pass, which
// needs them too.
void RECOP9(CouplingSubgroup& g) {
  g.ni = rt::kIntegerWords;
  g.nr = rt::kRecordWords;
  constexpr std::string_view kRoutine = "RECOP9";
  if (!start_subgroup(
          g, {"== COUPLING ELEMENT - RATCHET COUPLING   ==", kAlreadyRead, kRoutine, size_ratchet}))
    return;
  ReaderContext& ctx = g.ctx;
  const std::int32_t lpu = ctx.lpu;

  BodyCouplingItems& items = kept();
  const auto k = g.kcpl;
  const auto r = g.reals();
  std::array<FixedText, 2> bodies{FixedText(8), FixedText(8)};
  const bool read1 = body_card(ctx, bodies[0], items.ratchet_points[0], true);
  // body_card stands to the left of && so that the second card is read even when the first one
  // failed. With the operands swapped, the short circuit would leave that card unread and the skip
  // below would start one card too early.
  if (!(body_card(ctx, bodies[1], items.ratchet_points[1], true) && read1)) {
    // The errors are already counted in body_card, so this path skips directly instead of through
    // give_up, which would count one more.
    FRCARD();  // the ratchet card begins with a word
    FRSKIP(0);
    return;
  }
  for (std::int32_t n = 1; n <= 2; ++n) {
    // View1 counts from 1, so n = 1 reaches element 0 of the arrays.
    const std::array<float, 3>& p = View1{items.ratchet_points}(n);
    const FixedText& id = View1{bodies}(n);
    k(n == 1 ? kc::kBody1 : kc::kBody2) = 0;
    echo_body(ctx, n, id);
    const std::string s = std::to_string(n);
    echo_real(ctx, "Local X-coordinate", "XBDY" + s, p[0], false, "(L)");
    echo_real(ctx, "Local Y-coordinate", "YBDY" + s, p[1], false, "(L)");
    echo_real(ctx, "Local Z-coordinate", "ZBDY" + s, p[2], false, "(L)");
    const auto first = n == 1 ? rt::kPoint1 : rt::kPoint2;
    for (std::int32_t j = 0; j < 3; ++j) r.at(first, j) = p[static_cast<std::size_t>(j)];
  }
  store_bodies(k, bodies[0], bodies[1]);

  std::string word(4, ' ');
  std::array<float, 6>& v = items.ratchet;
  FRCARD();
  DECC1(word, 4);
  BIGCHR(word);
  // Any other word gives 0, which is stored and echoed as UNDEFINED; it counts no error.
  const std::int32_t type = word == "TENS" ? 1 : word == "COMP" ? -1 : 0;
  k(kc::ratchet::kRatchetType) = type;
  FRREA6(v[0], v[1], v[2], v[3], v[4], v[5]);
  // give_up comes first so that ERRMES is passed an error status that already includes this card.
  if (FRSTAT() != 0) {
    give_up(ctx);
    ERRMES(kRoutine, 130, lpu, ctx.nerr);
    return;
  }
  if (g.echo()) {
    PRILFD(1, lpu);
    PRITEX(type == 1    ? "Ratchet type: TENSION"
           : type == -1 ? "Ratchet type: COMPRESSION"
                        : "Ratchet type: UNDEFINED",
           lpu);
  }
  // The card's order, with TSTART third; the record words are addressed by name and do not follow
  // it.
  const float rfmin = v[0], rstiff = v[1], tstart = v[2], rdamp = v[3], rexp = v[4], vemic = v[5];
  // The bad flag makes echo_real print a negative value even when the echo is off, so the messages
  // below have the value beside them.
  echo_real(ctx, "Minimum force", "RFMIN", rfmin, rfmin < 0.0f, "(F)");
  echo_real(ctx, "Stiffness", "RSTIFF", rstiff, rstiff < 0.0f, "(F/L)");
  echo_real(ctx, "Activation time", "TSTART", tstart, tstart < 0.0f, "(T)");
  echo_real(ctx, "Damping coefficient", "RDAMP", rdamp, rdamp < 0.0f, "");
  echo_real(ctx, "Exponent in damping", "REXP", rexp, rexp < 0.0f, "");
  echo_real(ctx, "Minimum velocity when REXP < 1.", "VEMIC", vemic, vemic < 0.0f, "(L/T)");
  bool valid = true;
  const std::array<std::pair<float, std::string_view>, 6> checks = {{{rfmin, "RFMIN"},
                                                                     {rstiff, "RSTIFF"},
                                                                     {rdamp, "RDAMP"},
                                                                     {rexp, "REXP"},
                                                                     {tstart, "TSTART"},
                                                                     {vemic, "VEMIC"}}};
  // Each negative item gets its own message and its own error: RFMIN = -1 with REXP = -2 counts
  // two. Zero is accepted for all six.
  for (const auto& [value, name] : checks) {
    if (value >= 0.0f) continue;
    coupling_message("*** ERROR, " + std::string(name) + " can NOT be negative", lpu);
    ctx.count_error();
    valid = false;
  }
  if (!valid) {
    FRSKIP(0);
    return;
  }
  r(rt::kMinimumForce) = rfmin;
  r(rt::kStiffness) = rstiff;
  r(rt::kDamping) = rdamp;
  r(rt::kExponent) = rexp;
  r(rt::kActivationTime) = tstart;
  // These three words are not card items; they start from zero.
  for (std::int32_t w = 0; w < 3; ++w) r.at(rt::kLength, w) = 0.0;
  r(rt::kMinimumVelocity) = vemic;

  FRCARD();
  FRINT1(items.ifail);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  const std::int32_t ifail = items.ifail;
  // A flag other than 0 or 1 counts an error but does not end the read: the rest of the card is
  // still decoded and the flag is stored as given.
  const bool bad = ifail != 0 && ifail != 1;
  if (bad) ctx.count_error();
  // The blank line is printed for a bad flag as well, because echo_int then prints its line even
  // with the echo off.
  if (g.echo() || bad) PRILFD(1, lpu);
  echo_int(ctx, "Failure mode flag", "IFAIL", ifail, bad, ifail == 1 ? "ENABLED" : "NO FAILURE");
  FRREA2(items.ftime, items.f_fail);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  // The two limits are echoed only with failure enabled, yet they are stored below in either case.
  if (ifail == 1) {
    echo_real(ctx, "Earliest time for failure", "FTIME", items.ftime, false, "(T)");
    echo_real(ctx, "Limit for failure", "F_FAIL", items.f_fail, false, "(F)");
  }
  k(kc::kType) = kc::kRatchet;
  k(kc::kFailureMode) = ifail;
  k(kc::kActiveAtStart) = 1;
  // Negative times were refused above, so this is 1 only for TSTART = 0; TSTART = 5 stores 0. The
  // word before it is 1 whatever the time.
  k(kc::ratchet::kActiveFromStart) = tstart <= 0.0f ? 1 : 0;
  r(sysdb::rcpl::words::kFailureTime) = items.ftime;
  r(sysdb::rcpl::words::kBreakingStrength) = items.f_fail;
  PRILFD(1, lpu);
  // From here on start_subgroup refuses another sub-group that checks this mark.
  g.read_before = 1;
  // Makes the card after the sub-group current for the caller; the error paths leave the reader at
  // a keyword card through FRSKIP instead.
  FRCARD();
}

// Takes two body cards, the first with the rotation axis, and one card of six coefficients. The
// coefficients are all checked before any of them is stored; the body names go into the record
// earlier, once the axis is accepted.
void RECO10(CouplingSubgroup& g) {
  g.ni = mo::kIntegerWords;
  g.nr = mo::kRecordWords;
  constexpr std::string_view kRoutine = "RECO10";
  if (!start_subgroup(
          g, {"== COUPLING ELEMENT - MOMENT COUPLING   ==", kReadBefore, kRoutine, size_moment}))
    return;
  ReaderContext& ctx = g.ctx;
  const std::int32_t lpu = ctx.lpu;

  BodyCouplingItems& items = kept();
  FixedText body1(8), body2(8);
  std::array<float, 3>& axis = items.axis;
  std::array<float, 3> unused{};
  const bool read1 = body_card(ctx, body1, axis, true);
  // The second card holds an identifier only, so `unused` just fills the parameter. As in RECOP9,
  // the call stands first so that the card is read whatever became of card 1.
  bool valid = body_card(ctx, body2, unused, false) && read1;
  const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  // Testing `valid` first keeps a card that failed to decode from counting a second error for its
  // axis. The exact comparison with zero protects the division below.
  if (valid && length == 0.0f) {
    // The axis is stored as a unit vector.
    coupling_message("*** ERROR, AXIS OF ROTATION HAS ZERO LENGTH", lpu);
    ctx.count_error();
    valid = false;
  }
  if (!valid) {
    FRSKIP(0);
    return;
  }
  // An axis of (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8), so the length given on the card
  // has no effect.
  const std::array<float, 3> unit = {axis[0] / length, axis[1] / length, axis[2] / length};
  const auto k = g.kcpl;
  store_bodies(k, body1, body2);
  echo_body(ctx, 1, body1);
  if (g.echo()) {
    PRITEX("Axis of rotation in local system", lpu);
    for (std::size_t j = 0; j < 3; ++j) {
      PRIREA("Unit vector", "DV" + std::to_string(j + 1), unit[j], 0, "(L)", lpu);
    }
  }
  echo_body(ctx, 2, body2);

  std::array<float, 6>& m = items.moment;
  FRCARD();
  FRREA6(m[0], m[1], m[2], m[3], m[4], m[5]);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  const float rmom0 = m[0], rmomk = m[1], cpos = m[2], expos = m[3], cneg = m[4], exneg = m[5];
  // The stiffness is echoed as given on the card, per degree; it is converted only when stored.
  if (g.echo()) {
    PRILFD(1, lpu);
    PRIREA("Initial moment", "RMOM0", rmom0, 0, "(FL)", lpu);
    PRIREA("Moment stiffness", "RMOMK", rmomk, 0, "(kNm/deg)", lpu);
    PRITEX("##### Coefficients used for POSITIVE velocity", lpu);
    PRIREA("Damping coefficient", "CPOS", cpos, 0, "", lpu);
    PRIREA("Damping: Exp. in velocity", "EXPOS", expos, 0, "", lpu);
    PRITEX("##### Coefficients used for NEGATIVE velocity", lpu);
    PRIREA("Damping coefficient", "CNEG", cneg, 0, "", lpu);
    PRIREA("Damping: Exp. in velocity", "EXNEG", exneg, 0, "", lpu);
  }
  // One error for all the checks, lowered at the first so that each check's report shows.
  struct Check {
    float value;
    std::string_view message;
    std::int32_t label;
  };
  // RMOM0 is not in the list, so the initial moment may have either sign.
  const std::array<Check, 5> checks = {{{rmomk, "*** ERROR, RMOMK can NOT be negative", 120},
                                        {cpos, "*** ERROR, CPOS can NOT be negative", 130},
                                        {cneg, "*** ERROR, CNEG can NOT be negative", 140},
                                        {expos, "*** ERROR, EXPOS can not be negative", 150},
                                        {exneg, "*** ERROR, EXNEG can not be negative", 160}}};
  for (const Check& c : checks) {
    if (c.value >= 0.0f) continue;
    // `valid` is still true only at the first failure. With CPOS = -1 and EXNEG = -2 the error
    // status changes once, while both messages appear, under labels 130 and 160.
    if (valid) ctx.count_error();
    valid = false;
    PRITEX(c.message, lpu);
    ERRMES(kRoutine, c.label, lpu, ctx.nerr);
  }
  if (!valid) {
    FRSKIP(0);
    return;
  }
  const auto r = g.reals();
  for (std::int32_t j = 0; j < 3; ++j) r.at(mo::kAxis, j) = unit[static_cast<std::size_t>(j)];
  r(mo::kInitialMoment) = rmom0;
  // A card value of 2 per degree is stored as about 114.6 per radian.
  r(mo::kStiffness) = rmomk * kDegreesPerRadianF;  // per degree to per radian, single precision
  r(mo::kPositiveDamping) = cpos;
  r(mo::kPositiveExponent) = expos;
  r(mo::kNegativeDamping) = cneg;
  r(mo::kNegativeExponent) = exneg;
  // Four words in a row from kCleared start at zero; no card item feeds them.
  for (std::int32_t w = 0; w < 4; ++w) r.at(mo::kCleared, w) = 0.0;
  k(kc::kType) = kc::kMoment;
  k(kc::moment::kCleared) = 0;
  PRILFD(1, lpu);
  g.read_before = 1;
  FRCARD();
}

}  // namespace orva
