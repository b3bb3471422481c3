// REELM1, REELM2, REELM3, REDCPO: the contact and docking elements of a positioning system.
#include "base/views.h"
#include "sysdesc/contact_elements.h"

#include <array>
#include <cmath>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/keyed_records.h"
#include "records/print_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_positioning.h"
#include "sysdesc/contact_tables.h"
#include "sysdesc/coupling_card_forms.h"

namespace orva {

namespace {

namespace ke = sysdb::kelm;
namespace re = sysdb::relm;
using sysdb::cone::Layout;

// The text slot takes 30 integer words, so 120 characters make four to a word. name_line() passes
// both numbers to CHAHOL, and they have to change together.
constexpr std::int32_t kNameChars = 120;

// INTPOM counts from 1, as View1 does, so 2 gives " Linear Parabolic". The range test comes first
// because callers also pass values already found bad; those get an empty text and the report line
// still shows the number.
std::string_view interpolation_text(std::int32_t intpom) {
  static constexpr std::string_view kTexts[] = {" Linear Linear", " Linear Parabolic",
                                                "Parabolic Linear", "Parabolic Parabolic"};
  return intpom >= 1 && intpom <= 4 ? View1{std::span(kTexts)}(intpom) : std::string_view();
}

// The fender's own spelling of the same texts.
std::string_view fender_interpolation_text(std::int32_t intpom) {
  static constexpr std::string_view kTexts[] = {" Linear    Linear", " Linear   Parabolic",
                                                "Parabolic  Linear", "Parabolic Parabolic"};
  return intpom >= 1 && intpom <= 4 ? View1{std::span(kTexts)}(intpom) : std::string_view();
}

// What every element reader shares: the status, the step's label in the closing report, the
// failures that end the element and the records of the size found.
class ElementRead {
  // The readers answer through this reference: sized() and success() set nik, nir and status 1,
  // and the other ways out leave all three as the constructor left them.
  PositioningCall& c_;
  std::string_view routine_;

 public:
  ElementRead(PositioningCall& c, std::string_view routine)
      : c_(c), routine_(routine), ctx(c.body.ctx), lpu(ctx.lpu), echo(ctx.ifile > 1) {
    // Starts as "not stored", so an early return anywhere in a reader needs no status of its own.
    c_.status = -1;
  }
  // Pass 1 only works out the record lengths. The readers ask this before printing or storing
  // anything, so the heading and the reports belong to the later pass.
  bool sizing() const { return ctx.scan == 1; }
  void heading(std::string_view title) const {
    const std::string frame(title.size(), '=');
    PRILFD(2, lpu);
    PRITEX(frame, lpu);
    PRITEX(title, lpu);
    PRITEX(frame, lpu);
  }
  // The closing report, printed only when the error count is negative.
  void finish() const { ERRMES(routine_, label, lpu, ctx.nerr); }
  // A failure that ends the element: one error unless the step counted it, on to the next
  // keyword card.
  void end(bool counted = false) const {
    // The count has to come before finish(), which hands ctx.nerr to ERRMES; with nerr still zero
    // the closing report would not be printed. Callers that have counted the error themselves pass
    // true, so one fault on a card gives -1 and not -2.
    if (!counted) ctx.count_error();
    FRSKIP(0);
    finish();
  }
  bool decoded() const { return FRSTAT() == 0; }
  // A failed card in the sizing pass: the element is neither sized nor placed.
  void size_failed() const {
    // Status stays -1 and nir is left alone. No closing report is printed here, unlike in end().
    ctx.count_error();
    FRSKIP(0);
  }
  // Skips the rest of the sub-group unread, since the length depends only on the counts on its
  // first cards. The nir given here must equal the length the reading pass later asks records()
  // for.
  void sized(std::int64_t nir) const {
    c_.nik = ke::kContactWords;
    c_.nir = nir;
    c_.status = 1;
    FRSKIP(0);
  }
  // The element's records at the length it reports; false (ended) when the array has no room.
  bool records(std::int64_t nir) {
    // The length is compared as a 64-bit number before it is narrowed for subview(), so the cast
    // only sees a value that fits the array. k and r are empty views until this has returned true,
    // and a reader may write through them only after that.
    std::int32_t status = nir > c_.reals.size() ? -1 : 0;
    if (status == 0) {
      k = layout::record_view(ke::kLayout, c_.ints.subview(1, ke::kContactWords, status));
    }
    if (status == 0) {
      r = layout::record_view(re::kLayout,
                              c_.reals.subview(1, static_cast<std::int32_t>(nir), status));
    }
    if (status != 0) end();
    return status == 0;
  }
  // The HLA name line into the text slot, echoed under `title`. False at the end of the file.
  bool name_line(std::string_view title) {
    // Sets its own label, which stays in force until the reader sets the next one, so a report
    // raised in between carries 3000.
    label = 3000;
    std::string name;
    const std::int32_t status = ctx.read_text(name, kNameChars);
    // The end of the file ends the whole element: nerr is overwritten with -999 instead of counted
    // down, and there is no further card to skip to.
    if (status == -999) {
      ctx.nerr = -999;
      finish();
      return false;
    }
    // Another read failure costs one error but not the element. The caller goes on with the next
    // card, and the text slot is left as it was.
    if (status != 0) {
      ctx.count_error();
      return true;
    }
    // A call without a text slot still reads and echoes the name; only the storing is left out.
    if (!c_.text.empty()) CHAHOL(name, c_.text.span(1, 30), kNameChars);
    if (echo) {
      PRITEX(title, lpu);
      PRITEX(name, lpu);
      PRILFD(1, lpu);
    }
    return true;
  }
  // Ends an element that has been read to its last card. Errors counted on the way do not stop it:
  // status becomes 1 and finish() reports them. FRCARD() steps off the element's last card, so the
  // caller finds the next keyword card current; sized() has to skip instead, because it stops near
  // the top of the sub-group.
  void success(std::int64_t nir) const {
    c_.nik = ke::kContactWords;
    c_.nir = nir;
    c_.status = 1;
    FRCARD();
    finish();
  }
  void message(std::string_view text) const { PRITEX(text, lpu); }
  // The element's failure card: IFMOPO, FTIME, BTENS into KELM words 2-3 and RELM words 1-2.
  bool failure_card() const {
    FailureCard card;
    // On failure only the closing report is added here; no error is counted and no card is skipped
    // at this level.
    if (!read_failure_card(ctx, {"Failure mode flag", true, "IFMOPO", "FAILURE", 2}, card)) {
      finish();
      return false;
    }
    k(ke::kFailureMode) = card.ifmoco;
    // Mode 2 is the one that starts inactive. The card "2 90 1000" stores mode 2, active 0, time
    // 90 and strength 1000, while "1 3 7" stores mode 1 and active 1.
    k(ke::kActiveAtStart) = card.ifmoco == 2 ? 0 : 1;
    r(re::kFailureTime) = card.ftime;
    r(re::kBreakingStrength) = card.btens;
    return true;
  }
  float posini(std::int32_t w) const { return c_.body.posini.get_or(w, 0.0f); }

  // ctx must stay declared before lpu and echo: members are initialised in the order of their
  // declaration, and those two are taken from ctx.
  ReaderContext& ctx;
  const std::int32_t lpu;
  const bool echo;
  std::int32_t label = 0;
  layout::RecordOf<ke::kLayout, std::int32_t> k;
  layout::RecordOf<re::kLayout, float> r;
};

void echo_int(const ElementRead& e, std::string_view text, std::string_view name,
              std::int32_t value, bool bad, std::string_view unit) {
  // A bad value is printed even when echoing is off, with flag 1 to mark it as an error. Marking
  // does not count it; the caller calls count_error() itself.
  if (e.echo || bad) PRIINT(text, name, value, bad ? 1 : 0, unit, e.lpu);
}
void echo_real(const ElementRead& e, std::string_view text, std::string_view name, float value,
               bool bad, std::string_view unit) {
  if (e.echo || bad) PRIREA(text, name, value, bad ? 1 : 0, unit, e.lpu);
}
// The three report lines of a point or vector; '#' in the text and the name stands for the
// axis letter.
void echo_point(const ElementRead& e, std::string_view text, std::string_view name,
                const float* v) {
  static constexpr char kAxes[] = {'X', 'Y', 'Z'};
  // Each axis works on a fresh copy, so the '#' is there to be replaced every time. Both strings
  // must contain one, because the result of find() is used as an index unchecked. "#-coord. fender
  // point" with "#F" gives "X-coord. fender point" and "XF" first. v must hold three values.
  for (std::size_t i = 0; i < 3; ++i) {
    std::string t(text), n(name);
    t[t.find('#')] = kAxes[i];
    n[n.find('#')] = kAxes[i];
    echo_real(e, t, n, v[i], false, "(L)");
  }
}

// Method 4 has no text here because REELM1 refuses it; it falls to the empty default together with
// unknown numbers.
std::string_view method_text(std::int32_t imeth) {
  switch (imeth) {
    case 1:
      return "TENSION - LOCAL DIR.";
    case 2:
      return "TENSION - GLOBAL DIR.";
    case 3:
      return "COORDINATES";
    case 5:
      return "MAX. AND MIN. TENSION";
    default:
      return "";
  }
}

// --- REELM1 ----------------------------------------------------------------------------------

void size_elongation(ElementRead& e) {
  // These match REELM1's starting values, and a field missing from the card keeps them. Only npt,
  // imeth and ehla decide anything in this pass; the others are read to move along the card in the
  // same order as REELM1 and to catch fields that do not decode.
  std::int32_t npt = 0, imeth = 0, intpom = 1, ehla = 0;
  float exp = 1.0f, preten = 0.0f, dir = 0.0f, ang = 0.0f, vemifi = 1.0E-5f;
  FRCARD();
  FRINT2(npt, imeth);
  FRREA4(exp, preten, dir, ang);
  FRINT1(intpom);
  FRREA1(vemifi);
  FRINT1(ehla);
  // Fewer than two points would lay out a record of a negative length.
  if (FRSTAT() == -1 || npt < 2) return e.size_failed();
  // The name has a card of its own, which must be passed over here or the next read would start on
  // the name.
  if (ehla == 1) FRCARD();
  // Method 4 is still sized like the other methods, provided the card after it begins with an
  // integer. REELM1 is the one that refuses it.
  if (imeth == 4) {
    std::int32_t first = 0;
    FRCARD();
    FRINT1(first);
    if (!e.decoded()) return e.size_failed();
  }
  // A plain characteristic is laid out as a cone with one station, so three points take 3 * 3 + 21
  // = 30 words.
  e.sized(Layout{npt, 1, sysdb::cone::kElementBase}.words());
}

}  // namespace

// Reads the count card, an optional name card, the coordinates, NPT table rows and the failure
// card, in that order. Everything before the table is kept in locals until records() has provided
// the views, so a refusal up to there leaves the element's arrays untouched. Wrong but usable
// values are counted and reading goes on; values that would upset the card order or the layout end
// the element.
void REELM1(PositioningCall& c) {
  ElementRead e(c, "REELM1");
  if (e.sizing()) return size_elongation(e);
  ReaderContext& ctx = e.ctx;
  const std::int32_t lpu = e.lpu;
  e.heading("== POSITIONING ELEMENT - FORCE ELONGATION CHAR. ==");

  e.label = 100;
  std::int32_t npt = 0, imeth = 0;
  FRCARD();
  FRINT2(npt, imeth);
  if (!e.decoded()) return e.end();
  const bool few = npt < 2;
  if (e.echo || few) PRILFD(2, lpu);
  echo_int(e, "Number of points", "NPT", npt, few, "");
  if (few) {
    ctx.count_error();
    return e.end(true);
  }
  const bool known = imeth == 1 || imeth == 2 || imeth == 3 || imeth == 5;
  echo_int(e, "Initialization method", "IMETH", imeth, !known, method_text(imeth));
  // The cone has its own sub-group, read by REDCPO. Going on here would take the cone's cards for
  // coordinates and table rows.
  if (imeth == 4) {
    PRILFD(1, lpu);
    write_line(lpu, " *** ERROR, FIXED FORCE ELONGATION with");
    PRITEX("IMETH = 4 (Docking cone) has been specified.", lpu);
    PRILFD(1, lpu);
    PRITEX("It must now be given as:", lpu);
    write_line(lpu, "      DOCKing CONE POSItioning");
    PRILFD(1, lpu);
    ctx.count_error();
    return e.end(true);
  }
  // Placed after the branch for method 4, which is also not "known" but has counted its own error.
  // Any other unknown number is counted here, read on and stored as it stands.
  if (!known) ctx.count_error();

  e.label = 200;
  float exp = 1.0f, preten = 0.0f, dir = 0.0f, ang = 0.0f;
  // No FRCARD() before this: the values continue on the card that holds NPT and IMETH, and so do
  // INTPOM, VEMIFI and EHLA further down.
  FRREA4(exp, preten, dir, ang);
  if (!e.decoded()) return e.end();
  echo_real(e, "Exponent in damping term", "EXP", exp, false, "");
  // The end point fixes the line: its direction and angle are not checked.
  if (imeth != 3) {
    // The limits themselves are allowed. An angle of 120 counts one error with method 1 and none
    // with method 3, which skips this block.
    const bool steep = ang < -90.0f || ang > 90.0f;
    if (steep) ctx.count_error();
    echo_real(e, "Pretension", "PRETEN", preten, false, "(F)");
    echo_real(e, imeth == 1 ? "Local line direction" : "Global line direction", "DIR", dir, false,
              "(DEG)");
    echo_real(e, "Line angle from horizontal", "ANG", ang, steep, "(DEG)");
  }

  e.label = 300;
  std::int32_t intpom = 1;
  FRINT1(intpom);
  if (!e.decoded()) return e.end();
  const bool bad_interpolation = intpom < 1 || intpom > 4;
  echo_int(e, "Interpolation method", "INTPOM", intpom, bad_interpolation, "");
  if (bad_interpolation) {
    e.message("*** ERROR, INTPOM must be 1,2,3 or 4");
    ctx.count_error();
    // Replaced only after the echo, so the report shows the number on the card while the record
    // gets a usable one: 7 is printed and 1 is stored.
    intpom = 1;
  }
  float vemifi = 1.0E-5f;
  FRREA1(vemifi);
  if (!e.decoded()) return e.end();
  // Both ends of the range are allowed. A value of 2 is reported as given and stored as 0.
  const bool bad_velocity = vemifi < 0.0f || vemifi > 1.0f;
  echo_real(e, "Lower vel. limit for dry friction", "VEMIFI", vemifi, bad_velocity, "(L/T)");
  if (bad_velocity) {
    e.message("*** ERROR,  VEMIFI must be in range [0. , 1.]");
    ctx.count_error();
    vemifi = 0.0f;
  }
  std::int32_t ehla = 0;
  FRINT1(ehla);
  if (!e.decoded()) return e.end();
  // This flag decides whether a name card stands before the coordinates. With any other value the
  // meaning of the next card is open, so the element ends here.
  if (ehla != 0 && ehla != 1) {
    e.message("*** ERROR, EHLA IS NOT VALID");
    ctx.count_error();
    return e.end(true);
  }
  if (ehla == 1) {
    if (e.echo) PRILFD(2, lpu);
    echo_int(e, "HLA export flag for positioning", "EHLA", ehla, false, "");
    if (!e.name_line("HLA FORCE-ELONGATION NAME - CHPHLA:")) return;
  }

  e.label = 400;
  // The first three values are the local point. The last three are a direction with method 2 and
  // an end point with method 3; they are stored with every method but echoed only with these two.
  std::array<float, 6> v{};
  FRCARD();
  FRREA6(v[0], v[1], v[2], v[3], v[4], v[5]);
  if (!e.decoded()) return e.end();
  if (e.echo) PRILFD(1, lpu);
  echo_point(e, "Local #-coordinate", "#LOC", v.data());
  if (imeth == 2 || imeth == 3) {
    if (e.echo) PRILFD(1, lpu);
    echo_point(e, imeth == 2 ? "#-coordinate direction" : "#-coordinate end point", "#GLB",
               v.data() + 3);
  }
  const Layout table{npt, 1, sysdb::cone::kElementBase};
  // Must come before the first use of k and r. The length is the one size_elongation() reported
  // for the same NPT.
  if (!e.records(table.words())) return;
  const auto k = e.k;
  const auto r = e.r;
  k(ke::ITYELM) = ke::kForceElongation;
  k(ke::NPTH) = npt;
  k(ke::NPTV) = 1;
  k(ke::IMODE) = imeth;
  k(ke::elongation::kInterpolation) = intpom;
  k(ke::elongation::kCleared) = 0;
  k(ke::elongation::kHlaExport) = ehla;
  r(re::elongation::kDampingExponent) = exp;
  r(re::kPretension) = preten;
  // The card gives degrees and the record holds radians, so 90 is stored as about 1.5708. The echo
  // above printed the degrees.
  r(re::kDirection) = RAD(dir);
  r(re::kVerticalAngle) = RAD(ang);
  // This record shares its layout with the docking cone, so the words only a cone uses are
  // cleared: the friction here, the entry radius and direction in the loop below.
  r(re::elongation::kConeFriction) = 0.0f;
  for (std::int32_t i = 0; i < 6; ++i) r.at(re::kFairlead, i) = v[static_cast<std::size_t>(i)];
  r(re::elongation::kFrictionVelocity) = vemifi;
  // Clears the last four words, the radius and the three direction components. With three points
  // these are words 27 to 30.
  for (std::int64_t w = table.radmax(); w <= table.words(); ++w) put_word(r.words(), w, 0.0);

  e.label = 500;
  if (e.echo) {
    PRILFD(2, lpu);
    PRITEX("FORCE-ELONGATION CHARACTERISTIC", lpu);
    PRITEX("-------------------------------", lpu);
    PRILFD(1, lpu);
    PRITEX("DISTANCE      FORCE         DAMPING COEFF", lpu);
    PRITEX("  (L)          (F)          (F(T/L)**EXP)", lpu);
    PRILFD(1, lpu);
  }
  for (std::int32_t i = 1; i <= npt; ++i) {
    float d = 0.0f, f = 0.0f, damp = 0.0f;
    FRCARD();
    FRREA3(d, f, damp);
    // A row that does not decode ends the element with status -1, although the header words and
    // the earlier rows have been written by then.
    if (!e.decoded()) return e.end();
    const bool negative = d < 0.0f;
    if (e.echo || negative) {
      write_line(lpu, Line().x(4).e(d, 11, 4).x(3).e(f, 11, 4).x(3).e(damp, 11, 4).str());
    }
    if (negative) {
      e.message("*** ERROR, DISTANCES CAN NOT BE NEGATIVE");
      ctx.count_error();
    }
    // Each row is spread over three columns. With three points the distances go to words 16 to 18,
    // the forces to 20 to 22 and the dampings to 23 to 25. A negative distance has been counted
    // but is stored as well.
    put_word(r.words(), table.radial(1, i), d);
    put_word(r.words(), table.force(1, i), f);
    put_word(r.words(), table.damping(1, i), damp);
  }

  e.label = 600;
  if (!e.failure_card()) return;
  e.label = 700;
  e.success(table.words());
}

// --- REELM2 ----------------------------------------------------------------------------------

namespace {

// Only NPT and EHLA matter for the size; the rest of the card is read in REELM2's order to reach
// EHLA and to find fields that do not decode. Four points give 3 * 4 + 38 = 50 words.
void size_fender(ElementRead& e) {
  std::int32_t npt = 0, ifric = 0, ifix = 0, intpom = 0, ehla = 0;
  float dyfric = 0.0f, stfric = 0.0f, stiff = 0.0f, exp = 0.0f, vemin = 0.0f;
  FRCARD();
  FRINT2(npt, ifric);
  FRREA4(dyfric, stfric, stiff, exp);
  FRINT2(ifix, intpom);
  FRREA1(vemin);
  FRINT1(ehla);
  if (FRSTAT() == -1 || npt < 2) return e.size_failed();
  if (ehla == 1) FRCARD();
  e.sized(re::fender::record_words(npt));
}

}  // namespace

// Unlike REELM1 this takes its record early, right after the first card and the optional name, and
// fills it as the cards come. The order matters later on: the normal is needed for the roller axis
// and the plane, the plane step may already have read the first table row, and the roller check
// looks at the stored table.
void REELM2(PositioningCall& c) {
  namespace rf = re::fender;
  namespace kf = ke::fender;
  ElementRead e(c, "REELM2");
  if (e.sizing()) return size_fender(e);
  ReaderContext& ctx = e.ctx;
  const std::int32_t lpu = e.lpu;
  // A reference, not a copy: the values on the cards, and corrections such as the replaced
  // stiffness, are written into the storage that contact_items() hands out.
  FenderItems& it = contact_items().berthing_fender;
  e.heading("===== POSITIONING ELEMENT - BERTHING FENDER ======");

  e.label = 100;
  std::int32_t npt = 0, ifric = 0;
  FRCARD();
  FRINT2(npt, ifric);
  if (!e.decoded()) {
    e.message("*** ERROR in decoding \"NPT ..\"");
    return e.end();
  }
  const bool few = npt < 2;
  if (e.echo || few) PRILFD(2, lpu);
  echo_int(e, "NUMBER OF POINTS", "NPT", npt, few, "");
  if (few) return e.end();
  // Another model number is counted and stored, and the cards are then read as for a point fender,
  // since the roller steps ask for exactly 2.
  const bool bad_model = ifric != 1 && ifric != 2;
  if (bad_model) ctx.count_error();
  echo_int(e, "Fender model", "IFRIC", ifric, bad_model,
           ifric == 1   ? "Fender point"
           : ifric == 2 ? "Fender roller"
                        : "");

  e.label = 200;
  FRREA4(it.dyfric, it.stfric, it.stiff, it.exp);
  if (!e.decoded()) {
    e.message("*** ERROR in decoding \"DYFRIC ..\"");
    return e.end();
  }
  // Each of the five tests counts by itself. Sliding 0.3 with static 0.2 gives one error; sliding
  // 0.1 with static -0.1 gives two, for the negative value and for the reversed pair.
  const bool bad_sliding = it.dyfric < 0.0f, bad_static = it.stfric < 0.0f;
  const bool reversed = it.dyfric > it.stfric, bad_stiffness = it.stiff < 0.0f;
  const bool bad_exponent = it.exp < 0.0f;
  for (const bool bad : {bad_sliding, bad_static, reversed, bad_stiffness, bad_exponent}) {
    if (bad) ctx.count_error();
  }
  echo_real(e, "Sliding friction coeff.", "DYFRIC", it.dyfric, bad_sliding, "( )");
  echo_real(e, "Static friction coeff.", "STFRIC", it.stfric, bad_static || reversed, "( )");
  if (reversed) e.message("*** ERROR Static friction < Sliding friction");
  echo_real(e, "Stiffness assoc. with friction", "STIFF", it.stiff, bad_stiffness, "(F/L)");
  // A stiffness of zero or less is replaced by 1 in any case, but it is an error here only when
  // there is static friction. A stiffness of -5 with friction 0.2 counts twice, once above and
  // once here.
  if (it.stiff <= 0.0f) {
    if (it.stfric > 0.0f) {
      PRILFD(1, lpu);
      e.message("*** ERROR Siffness = 0. NOT allowed when FRICTION > 0.");
      PRILFD(1, lpu);
      ctx.count_error();
    }
    it.stiff = 1.0f;
  }
  echo_real(e, "Exponent in damping term", "EXP", it.exp, bad_exponent, "");

  e.label = 300;
  FRINT2(it.ifix, it.intpom);
  if (!e.decoded()) return e.end();
  // A bad value of either kind costs one error and the fender is still read to its end.
  const bool bad_fix = it.ifix != 0 && it.ifix != 1;
  const bool bad_interpolation = it.intpom < 1 || it.intpom > 4;
  if (bad_fix) ctx.count_error();
  if (bad_interpolation) ctx.count_error();
  echo_int(e, "Location of fender point", "IFIX", it.ifix, bad_fix,
           it.ifix == 0   ? "POINT globally fixed"
           : it.ifix == 1 ? "POINT fixed at body"
                          : "");
  echo_int(e, "Interp. met. FORCE & DAMPING", "INTPOM", it.intpom, bad_interpolation,
           fender_interpolation_text(it.intpom));
  float vemin = 0.0f;
  FRREA1(vemin);
  if (!e.decoded()) return e.end();
  // Counted, yet echoed without the mark.
  if (vemin < 0.0f) ctx.count_error();
  if (e.echo) PRIREA("Velocity lim. - Friction", "VEMIN", vemin, 0, "(L/T)", lpu);
  std::int32_t ehla = 0;
  FRINT1(ehla);
  if (!e.decoded()) return e.end();
  if (ehla != 0 && ehla != 1) {
    e.message("*** ERROR, EHLA IS NOT VALID");
    return e.end();
  }
  if (ehla == 1) {
    if (e.echo) PRILFD(2, lpu);
    echo_int(e, "HLA EXPORT FLAG FOR POSITIONING", "EHLA", ehla, false, "");
    if (!e.name_line("HLA FENDER NAME - CHPHLA:")) return;
  }

  e.label = 400;
  if (!e.records(rf::record_words(npt))) return;
  const auto k = e.k;
  const auto r = e.r;
  k(ke::ITYELM) = ke::kBerthingFender;
  // A fender has no failure card, so the two words failure_card() would fill are given fixed
  // values: no failure mode, active from the start.
  k(ke::kFailureMode) = 0;
  k(ke::kActiveAtStart) = 1;
  k(ke::NPTH) = npt;
  k(kf::kFenderModel) = ifric;
  k(kf::kInterpolation) = it.intpom;
  k(kf::kPointFixed) = it.ifix;
  k(kf::kHlaExport) = ehla;
  k(kf::kContactState) = -2;
  r(rf::kDampingExponent) = it.exp;
  r(rf::kCleared) = 0.0f;
  r(rf::kSlidingFriction) = it.dyfric;
  r(rf::kStaticFriction) = it.stfric;
  r(rf::kStiffness) = it.stiff;
  r(rf::kVelocityLimit) = vemin;

  FRCARD();
  FRREA3(it.point[0], it.point[1], it.point[2]);
  if (!e.decoded()) {
    e.message("*** ERROR in decoding \"XF ..\"");
    return e.end();
  }
  for (std::int32_t i = 0; i < 3; ++i)
    r.at(rf::kFenderPoint, i) = it.point[static_cast<std::size_t>(i)];
  if (e.echo) PRILFD(1, lpu);
  echo_point(e, "#-coord. fender point", "#F", it.point.data());

  e.label = 500;
  FRCARD();
  FRREA6(it.plane_point[0], it.plane_point[1], it.plane_point[2], it.normal[0], it.normal[1],
         it.normal[2]);
  if (!e.decoded()) {
    e.message("*** ERROR in decoding \"XP ..\"");
    return e.end();
  }
  for (std::int32_t i = 0; i < 3; ++i) {
    r.at(rf::kPlanePoint, i) = it.plane_point[static_cast<std::size_t>(i)];
  }
  if (e.echo) PRILFD(1, lpu);
  echo_point(e, "#-coord. Point in plane", "#P", it.plane_point.data());
  echo_point(e, "#-comp. Normal to plane", "#N", it.normal.data());
  // The normal is scaled in a copy. The echo above shows the components from the card, while the
  // record and the steps below use the unit vector. A zero vector has no direction and ends the
  // fender.
  std::array<float, 3> n = it.normal;
  if (!unit_vector(n)) {
    e.message("*** ERROR, Zero normal vector");
    return e.end();
  }
  for (std::int32_t i = 0; i < 3; ++i) r.at(rf::kNormal, i) = n[static_cast<std::size_t>(i)];
  // The roller axis continues on the card that holds the plane point and the normal, so no new
  // card is fetched.
  if (ifric == 2) {
    FRREA3(it.axis[0], it.axis[1], it.axis[2]);
    if (!e.decoded()) {
      e.message("*** ERROR in decoding \"XA ..\"");
      return e.end();
    }
    std::array<float, 3> a = it.axis;
    if (!roller_axis(n, a)) {
      e.message("*** ERROR, Zero vector, Roller axis");
      return e.end();
    }
    for (std::int32_t i = 0; i < 3; ++i) r.at(rf::kRollerAxis, i) = a[static_cast<std::size_t>(i)];
    if (e.echo) PRILFD(1, lpu);
    // Echoes a, the copy handed to roller_axis(), which is also what the record gets, and not the
    // components on the card.
    echo_point(e, "#-comp. Roller axis", "#A", a.data());
  }

  e.label = 600;
  const FenderPlaneForm plane{"REELM2", MessageStyle::kFiveColumns, rf::kPlaneX.position()};
  // The plane card may be left out. When the card read in its place turns out to be the first
  // table row, row1 and it.row carry it to read_compression_table(); without them that row would
  // be lost.
  bool row1 = false;
  const ContactStep step = read_fender_plane(ctx, r.words(), plane, n, it.xdim, it.row, row1);
  // The two failures differ only in what is left to do here: after kSkipped the closing report is
  // still due, after kReturned nothing is.
  if (step == ContactStep::kSkipped) return e.finish();
  if (step == ContactStep::kReturned) return;
  e.label = 700;
  if (!read_compression_table(
          ctx, r.words(),
          {MessageStyle::kFiveColumns, "FENDER COMPRESSION CHARACTERISTICS", rf::kTableBase}, npt,
          row1, it.row)) {
    return e.finish();
  }
  // Has to follow the table, because it judges the largest distance from the stored words. On
  // refusal success() is not reached, so the last table row stays the current card.
  if (ifric == 2 && !roller_end_accepted(ctx, r.words(), plane, rf::kTableBase, npt)) return;
  e.label = 800;
  // Keeps the body's position at the time of reading, six values counted from 1, as the state the
  // fender starts from. The stick vector below starts at zero.
  for (std::int32_t i = 1; i <= 6; ++i) r.at(rf::kReferenceState, i - 1) = e.posini(i);
  for (std::int32_t i = 0; i < 3; ++i) r.at(rf::kStickVector, i) = 0.0f;
  e.success(rf::record_words(npt));
}

// --- REELM3 ----------------------------------------------------------------------------------

namespace {

// Reads the one card with the counts and limits in REELM3's order. Two points give 3 * 2 + 17 = 23
// words; the segment cards do not affect the size.
void size_bumper(ElementRead& e) {
  std::int32_t npcha = 0, intpom = 0, ehla = 0;
  float vemin = 0.0f, expd = 0.0f;
  FRCARD();
  FRINT2(npcha, intpom);
  FRREA2(vemin, expd);
  FRINT1(ehla);
  if (FRSTAT() == -1 || npcha < 2) return e.size_failed();
  if (ehla == 1) FRCARD();
  e.sized(re::bumper::record_words(npcha));
}

// One bumper segment: two ends on one card. False (ended) when the card failed or the segment
// has no length.
bool segment(ElementRead& e, std::array<float, 6>& v, std::string_view where, char end) {
  const std::string first(1, end);
  FRCARD();
  FRREA3(v[0], v[1], v[2]);
  if (!e.decoded()) {
    contact_message(MessageStyle::kBlankLine, "*** ERROR in decoding \"X" + first + "1 ..\"",
                    e.lpu);
    e.end();
    return false;
  }
  FRREA3(v[3], v[4], v[5]);
  if (!e.decoded()) {
    contact_message(MessageStyle::kBlankLine, "*** ERROR in decoding \"X" + first + "2 ..\"",
                    e.lpu);
    e.end();
    return false;
  }
  // End 1 starts at v[0] and end 2 at v[3]. With end letter A the report names are XA1 to ZA1 and
  // XA2 to ZA2.
  for (std::int32_t j = 1; j <= 2; ++j) {
    PRILFD(1, e.lpu);
    echo_point(e, "#-coord. bumper at " + std::string(where) + ", end " + std::to_string(j),
               "#" + first + std::to_string(j), v.data() + 3 * (j - 1));
  }
  // The sum of the absolute differences is zero only when both ends have the same three
  // coordinates; any length above zero passes.
  if (std::abs(v[3] - v[0]) + std::abs(v[4] - v[1]) + std::abs(v[5] - v[2]) <= 0.0f) {
    contact_message(MessageStyle::kBlankLine, "*** ERROR, Zero BUMPER segment", e.lpu);
    e.end();
    return false;
  }
  return true;
}

}  // namespace

// Reads the count card, an optional name, one segment on the body, one on the earth and the table.
// The record is taken before the segments, and each segment is stored only after segment() has
// accepted it. There is no failure card, so KELM words 2 and 3 are not written.
void REELM3(PositioningCall& c) {
  namespace rb = re::bumper;
  namespace kb = ke::bumper;
  ElementRead e(c, "REELM3");
  if (e.sizing()) return size_bumper(e);
  ReaderContext& ctx = e.ctx;
  const std::int32_t lpu = e.lpu;
  BumperItems& it = contact_items().bumper;
  e.heading("==      POSITIONING ELEMENT - BUMPER         ==");

  e.label = 100;
  std::int32_t npcha = 0;
  FRCARD();
  FRINT2(npcha, it.intpom);
  if (!e.decoded()) {
    contact_message(MessageStyle::kBlankLine, "*** ERROR in decoding \"NPCHA ..\"", lpu);
    return e.end();
  }
  const bool few = npcha < 2;
  if (e.echo || few) PRILFD(2, lpu);
  echo_int(e, "NUMBER OF POINTS", "NPCHA", npcha, few, "");
  if (few) return e.end();
  const bool bad_interpolation = it.intpom < 1 || it.intpom > 4;
  if (bad_interpolation) ctx.count_error();
  echo_int(e, "Interp. met. FORCE & DAMPING", "INTPOM", it.intpom, bad_interpolation,
           interpolation_text(it.intpom));

  e.label = 200;
  FRREA2(it.vemin, it.expd);
  if (!e.decoded()) {
    contact_message(MessageStyle::kBlankLine, "*** ERROR in decoding \"VEMIN ..\"", lpu);
    return e.end();
  }
  // Marked but not counted.
  echo_real(e, "Velocity limit - Bumper", "VEMIN", it.vemin, it.vemin < 0.0f, "(L/T)");
  echo_real(e, "Exponent in damping term", "EXPD", it.expd, it.expd < 0.0f, "");

  e.label = 300;
  std::int32_t ehla = 0;
  FRINT1(ehla);
  if (!e.decoded()) return e.end();
  // The flag tells whether the next card is a name or the body's segment, so a value other than 0
  // or 1 cannot be read past.
  if (ehla != 0 && ehla != 1) {
    contact_message(MessageStyle::kBlankLine, "*** ERROR, EHLA IS NOT VALID", lpu);
    return e.end();
  }
  if (ehla == 1) {
    if (e.echo) PRILFD(2, lpu);
    echo_int(e, "HLA EXPORT FLAG FOR POSITIONING", "EHLA", ehla, false, "");
    if (!e.name_line("HLA BUMPER NAME - CHPHLA:")) return;
  }

  e.label = 400;
  if (!e.records(rb::record_words(npcha))) return;
  const auto k = e.k;
  const auto r = e.r;
  k(ke::ITYELM) = ke::kBumper;
  k(ke::NPTH) = npcha;
  k(kb::kInterpolation) = it.intpom;
  k(kb::kHlaExport) = ehla;
  r(rb::kDampingExponent) = it.expd;
  r(rb::kVelocityLimit) = it.vemin;
  if (!segment(e, it.a, "body", 'A')) return;
  for (std::int32_t i = 0; i < 6; ++i)
    r.at(rb::kBodySegment, i) = it.a[static_cast<std::size_t>(i)];
  e.label = 500;
  if (!segment(e, it.b, "earth", 'B')) return;
  for (std::int32_t i = 0; i < 6; ++i)
    r.at(rb::kEarthSegment, i) = it.b[static_cast<std::size_t>(i)];
  r(rb::kNormalForce) = 0.0f;

  e.label = 600;
  // The false says that no row has been read ahead: a bumper has no plane card, so the table
  // starts on a fresh card.
  if (!read_compression_table(
          ctx, r.words(),
          {MessageStyle::kBlankLine, "BUMPER COMPRESSION CHARACTERISTICS", rb::kTableBase}, npcha,
          false, it.row)) {
    return e.finish();
  }
  e.label = 700;
  e.success(rb::record_words(npcha));
}

// --- REDCPO ----------------------------------------------------------------------------------

namespace {

// The size needs two cards, the points from the first and the stations from the next, with a name
// card between them when EHLA is 1. Three points at two stations give 2 * (3 * 3 + 2) + 19 = 41
// words.
void size_cone(ElementRead& e) {
  std::int32_t npt = 0, intpom = 1, ehla = 0, naxpts = 0;
  float exp = 1.0f, vemifi = 1.0E-5f;
  FRCARD();
  FRINT1(npt);
  FRREA1(exp);
  FRINT1(intpom);
  FRREA1(vemifi);
  FRINT1(ehla);
  if (FRSTAT() == -1 || npt < 2) return e.size_failed();
  if (ehla == 1) FRCARD();
  FRCARD();
  FRINT1(naxpts);
  if (!e.decoded()) return e.size_failed();
  // No station leaves no table; the reading pass reports it too.
  if (naxpts < 1) {
    // The error is counted but the element is still sized, with 19 words. A negative count is
    // raised to 0 first, since it would shorten the record further.
    e.ctx.count_error();
    naxpts = 0;
  }
  e.sized(Layout{npt, naxpts, sysdb::cone::kElementBase}.words());
}

}  // namespace

// Fills the same kind of record as REELM1, but with several stations along the axis, a friction
// coefficient, an entry radius and a direction. The values from the cards wait in locals until the
// record is taken; then the header is written, read_cone_tables() adds the stations and their
// tables, and the failure card closes the element.
void REDCPO(PositioningCall& c) {
  namespace rl = re::elongation;
  ElementRead e(c, "REDCPO");
  if (e.sizing()) return size_cone(e);
  ReaderContext& ctx = e.ctx;
  const std::int32_t lpu = e.lpu;
  e.heading("== DOCKING CONE - FORCE ELONGATION CHAR. ==");

  e.label = 100;
  std::int32_t npt = 0, intpom = 1, ehla = 0;
  float exp = 1.0f, vemifi = 1.0E-5f;
  FRCARD();
  FRINT1(npt);
  if (!e.decoded()) return e.end();
  const bool few = npt < 2;
  if (e.echo || few) PRILFD(2, lpu);
  echo_int(e, "Number of points in char.", "NPT", npt, few, "");
  if (few) return e.end();
  FRREA1(exp);
  if (!e.decoded()) return e.end();
  echo_real(e, "Exponent in damping term", "EXP", exp, false, "");
  FRINT1(intpom);
  if (!e.decoded()) return e.end();
  const bool bad_interpolation = intpom < 1 || intpom > 4;
  echo_int(e, "Interpolation method", "INTPOM", intpom, bad_interpolation, "");
  if (bad_interpolation) {
    intpom = 1;
    e.message("*** ERROR, INTPOM must be 1,2,3 or 4");
    ctx.count_error();
  }
  FRREA1(vemifi);
  if (!e.decoded()) return e.end();
  const bool bad_velocity = vemifi < 0.0f || vemifi > 1.0f;
  echo_real(e, "Lower vel. limit for dry friction", "VEMIFI", vemifi, bad_velocity, "(L/T)");
  if (bad_velocity) {
    vemifi = 0.0f;
    e.message("*** ERROR,  VEMIFI must be in range [0. , 1.]");
    ctx.count_error();
  }
  FRINT1(ehla);
  if (!e.decoded()) return e.end();
  const bool bad_flag = ehla != 0 && ehla != 1;
  // A flag of 0 is not reported at all; 1 is reported when echoing, and anything else in either
  // case.
  if ((e.echo && ehla == 1) || bad_flag) {
    PRILFD(2, lpu);
    echo_int(e, "HLA export flag for positioning", "EHLA", ehla, bad_flag, "");
  }
  if (bad_flag) {
    e.message("*** ERROR, EHLA is not valid");
    return e.end();
  }
  if (ehla == 1 && !e.name_line("HLA DOCKING CONE NAME - CHPHLA:")) return;

  e.label = 200;
  std::int32_t naxpts = 0;
  FRCARD();
  FRINT1(naxpts);
  if (!e.decoded()) return e.end();
  const bool no_station = naxpts < 1;
  if (e.echo || no_station) PRILFD(1, lpu);
  echo_int(e, "Number of axial points", "NAXPTS", naxpts, no_station, "");
  if (no_station) {
    e.message("*** ERROR, Number of axial points must be POSITIVE");
    ctx.count_error();
    // Lets the reading go on with an empty table. The count goes into the layout and the record,
    // and must be the same 0 that size_cone() used.
    naxpts = 0;
  }

  e.label = 300;
  float radmax = 0.0f, amy = 0.0f;
  FRCARD();
  FRREA2(radmax, amy);
  if (!e.decoded()) return e.end();
  const bool bad_radius = radmax <= 0.0f;
  if (e.echo || bad_radius) PRILFD(1, lpu);
  echo_real(e, "Maximum radial distance at entry", "RADMAX", radmax, bad_radius, "(L)");
  if (bad_radius) {
    e.message("*** ERROR, Maximum radius must be positive");
    ctx.count_error();
  }
  // A negative coefficient is taken as zero without an error, before the echo, so the report shows
  // 0.
  if (amy < 0.0f) amy = 0.0f;
  echo_real(e, "Friction coefficient", "AMY", amy, false, "");

  e.label = 400;
  std::array<float, 6> v{};
  FRCARD();
  FRREA6(v[0], v[1], v[2], v[3], v[4], v[5]);
  if (!e.decoded()) return e.end();
  if (e.echo) {
    PRILFD(1, lpu);
    echo_point(e, "Local #-coordinate", "#LOC", v.data());
    PRILFD(1, lpu);
    echo_point(e, "#-coordinate end point", "#GLB", v.data() + 3);
  }
  // The default direction, straight down the Z axis. A direction card without values leaves it as
  // it is.
  std::array<float, 3> dv = {0.0f, 0.0f, -1.0f};
  FRCARD();
  FRREA3(dv[0], dv[1], dv[2]);
  if (!e.decoded()) return e.end();
  // Compares the squared length, so the limit is a length of about 0.032. A vector 0 0 0.01 has
  // 0.0001 and is counted and kept unscaled; 0 0 0.1 has 0.01 and becomes 0 0 1.
  if (dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2] < 0.001f) {
    e.message("*** ERROR, Direction vector is TOO SHORT");
    ctx.count_error();
  } else {
    unit_vector(dv);
  }
  if (e.echo) {
    PRILFD(2, lpu);
    PRITEX("VECTOR OF DOCKING DEVICE DIRECTION (FROM END)", lpu);
    PRITEX(std::string(45, '-'), lpu);
    PRILFD(1, lpu);
    PRIREA("X-component", "DV1", dv[0], 0, "", lpu);
    PRIREA("Y-component", "DV2", dv[1], 0, "", lpu);
    PRIREA("Z-component", "DV3", dv[2], 0, "", lpu);
  }

  const Layout table{npt, naxpts, sysdb::cone::kElementBase};
  if (!e.records(table.words())) return;
  const auto k = e.k;
  const auto r = e.r;
  k(ke::ITYELM) = ke::kForceElongation;
  k(ke::NPTH) = npt;
  k(ke::NPTV) = naxpts;
  // Both readers store the same element kind; this mode word is what tells a cone from REELM1's
  // element, which stores its IMETH here and refuses 4.
  k(ke::IMODE) = ke::kDockingCone;
  k(ke::elongation::kInterpolation) = intpom;
  k(ke::elongation::kCleared) = 0;
  k(ke::elongation::kHlaExport) = ehla;
  r(rl::kDampingExponent) = exp;
  // A cone has no pretension, direction angle or vertical angle on its cards, so these shared
  // words are cleared instead of being left unwritten.
  r(re::kPretension) = 0.0f;
  r(re::kDirection) = 0.0f;
  r(re::kVerticalAngle) = 0.0f;
  r(rl::kConeFriction) = amy;
  for (std::int32_t i = 0; i < 6; ++i) r.at(re::kFairlead, i) = v[static_cast<std::size_t>(i)];
  r(rl::kFrictionVelocity) = vemifi;
  put_word(r.words(), table.radmax(), radmax);
  for (std::int32_t i = 0; i < 3; ++i)
    put_word(r.words(), table.direction() + i, dv[static_cast<std::size_t>(i)]);

  e.label = 500;
  // Needs the header values in place and both counts as used for the layout. On failure only the
  // closing report is left to do here.
  if (!read_cone_tables(ctx, r.words(), sysdb::cone::kElementBase, true, npt, naxpts))
    return e.finish();
  e.label = 600;
  if (!e.failure_card()) return;
  e.label = 700;
  e.success(table.words());
}

}  // namespace orva
