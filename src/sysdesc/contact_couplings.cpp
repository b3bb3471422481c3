// RECOP5, RECOP6, REDCCP: the fender, bumper and docking cone couplings.
#include <array>
#include <cmath>
#include <string>

#include "base/views.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/keyed_records.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "sysdesc/contact_tables.h"
#include "sysdesc/coupling_card_forms.h"
#include "sysdesc/coupling_reader.h"

namespace orva {

namespace {

namespace kc = sysdb::kcpl;
namespace rw = sysdb::rcpl::words;
using sysdb::cone::Layout;

// The codes run from 1 to 4 and pick the texts in the order listed, so 2 gives " Linear
// Parabolic". Any other code gives an empty text, which lets callers echo a bad value without
// checking it first.
std::string_view interpolation_text(std::int32_t intpom) {
  static constexpr std::string_view kTexts[] = {" Linear Linear", " Linear Parabolic",
                                                "Parabolic Linear", "Parabolic Parabolic"};
  return intpom >= 1 && intpom <= 4 ? View1{std::span(kTexts)}(intpom) : std::string_view();
}

// The three report lines of a point or vector; '#' in the text and the name stands for the
// axis letter.
void echo_point(const ReaderContext& ctx, std::string_view text, std::string_view name,
                const float* v) {
  static constexpr char kAxes[] = {'X', 'Y', 'Z'};
  for (std::size_t i = 0; i < 3; ++i) {
    std::string t(text), n(name);
    // Both strings must contain a '#', since find() returns npos otherwise and the index would
    // fall outside the string. Only the first one is replaced: "#F1" becomes "XF1", "YF1" and
    // "ZF1" over the three passes, with v[0], v[1] and v[2] beside them.
    t[t.find('#')] = kAxes[i];
    n[n.find('#')] = kAxes[i];
    echo_real(ctx, t, n, v[i], false, "(L)");
  }
}

// The coupling's reals at the length it needs; false (one error, skipped) when the sizing scan
// gave it less, which only a file changed between the scans does.
bool real_record(CouplingSubgroup& g, std::int64_t nr) {
  // A record of exactly the needed length passes. On failure the result of give_up is handed on,
  // so the caller only has to return.
  if (nr <= g.rcpl.size()) return true;
  return give_up(g.ctx);
}

// A failed decoding with its message: one error, on to the next keyword card.
bool not_decoded(ReaderContext& ctx, std::string_view item) {
  // The item is the first name of the group being read, so "NPT" prints as "NPT .." and also
  // stands for the values after it.
  coupling_message("*** ERROR in decoding \"" + std::string(item) + " ..\"", ctx.lpu);
  return give_up(ctx);
}

void store_name(layout::RecordOf<kc::kLayout, std::int32_t> kcpl, layout::word_t<kc::kLayout> word,
                const FixedText& body) {
  CHAHOL(body.view(), kcpl.span(word, kc::kNameWords), 8);
}

// The sizing scan of the fender and the bumper: card 1, the HLA name line, cards 3 and 4.
void size_contact(CouplingSubgroup& g, bool fender) {
  // Walks the cards in the order RECOP5 and RECOP6 read them, but keeps only npt and the HLA flag.
  // The rest goes into scratch variables, because each item has to be read to reach the next. A
  // change to the card layout in either reader must be repeated here.
  std::int32_t npt = 0, second = 0, intpom = 0, ehla = 0;
  float v[4] = {};
  FRCARD();
  // The second integer is the model for a fender and the interpolation method for a bumper.
  // Neither affects the size.
  FRINT2(npt, second);
  if (fender) {
    FRREA4(v[0], v[1], v[2], v[3]);
    FRINT1(intpom);
    FRREA1(v[0]);
  } else {
    FRREA2(v[0], v[1]);
  }
  FRINT1(ehla);
  // Set before the checks, so a scan that gives up still leaves the integer record at full size
  // and the real record at zero words.
  g.ni = kc::kRecordWords;
  // Only status -1 or too few points stops the sizing. Other nonzero statuses pass here, because
  // the reading routines test the status themselves after each group of items.
  g.nr = 0;
  // Fewer than two points would size a record too short for its fixed words.
  if (FRSTAT() == -1 || npt < 2) {
    give_up(g.ctx);
    return;
  }
  // The name line is present only when the flag is 1. Skipping it for another value would swallow
  // the first body card.
  if (ehla == 1) FRCARD();
  FRCARD();
  FRCARD();
  // The length depends on the point count alone, so the rows of the compression table need not be
  // read.
  g.nr = fender ? rw::fender::record_words(npt) : rw::bumper::record_words(npt);
  FRSKIP(0);
}

// These two give size_contact the one-argument form in which start_subgroup receives a sizing
// function.
void size_fender(CouplingSubgroup& g) { size_contact(g, true); }
void size_bumper(CouplingSubgroup& g) { size_contact(g, false); }

void size_cone(CouplingSubgroup& g) {
  ReaderContext& ctx = g.ctx;
  g.ni = kc::kRecordWords;
  g.nr = 0;
  FixedText first(8);
  // The two end cards are read only to get past them; the identifier is dropped.
  for (std::int32_t end = 1; end <= 2; ++end) {
    FRCARD();
    DECC1(first, 8);
  }
  // The same starting values as in REDCCP, and the same item order on the card.
  std::int32_t npt = 0, intpoc = 1, ehla = 0, naxd = 0;
  float exp = 1.0f, vemic = 0.0f;
  FRCARD();
  FRINT1(npt);
  FRREA1(exp);
  FRINT1(intpoc);
  FRREA1(vemic);
  FRINT1(ehla);
  if (FRSTAT() == -1 || npt < 2) {
    give_up(ctx);
    return;
  }
  if (ehla == 1) FRCARD();
  FRCARD();
  FRINT1(naxd);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  // No station leaves no table; the reading scan reports it too.
  if (naxd < 1) {
    ctx.count_error();
    naxd = 0;
  }
  // REDCCP builds the same Layout from npt and naxd before it fills the table, so the two must be
  // changed together. A missing station count enters both as 0.
  g.nr = Layout{npt, naxd, sysdb::cone::kCouplingBase}.words();
  FRSKIP(0);
}

}  // namespace

// Reads one fender coupling card by card, storing values in the integer and real records as they
// are accepted. Decoding failures and unusable geometry end the coupling at once, while most bad
// values are only counted, so that later cards are still checked. read_before is set to -1 at the
// start and to 1 only at the very end, so an early return never reaches the completed mark.
void RECOP5(CouplingSubgroup& g) {
  namespace rf = rw::fender;
  namespace rt = rw::fender::tail;
  constexpr std::string_view kRoutine = "RECOP5";
  if (!start_subgroup(g, {"==         COUPLING ELEMENT - FENDER         ==", kReadBefore, kRoutine,
                          size_fender}))
    return;
  ReaderContext& ctx = g.ctx;
  const std::int32_t lpu = ctx.lpu;
  // A reference into the storage behind contact_items(), not a local copy: what is read here
  // outlasts the call, and a field keeps its earlier content until it is overwritten.
  FenderItems& it = contact_items().fender_coupling;
  g.read_before = -1;

  std::int32_t npt = 0, iftyp = 0;
  FRCARD();
  FRINT2(npt, iftyp);
  if (FRSTAT() != 0) {
    not_decoded(ctx, "NPT");
    return;
  }
  const bool few = npt < 2;
  if (g.echo() || few) PRILFD(2, lpu);
  echo_int(ctx, "NUMBER OF POINTS", "NPT", npt, few, "");
  if (few) {
    give_up(ctx);
    return;
  }
  // An unknown model is counted but reading goes on. The roller items further down are read only
  // for model 2.
  const bool bad_model = iftyp != 1 && iftyp != 2;
  if (bad_model) ctx.count_error();
  echo_int(ctx, "Fender model", "IFTYP", iftyp, bad_model,
           iftyp == 1   ? "Fender point"
           : iftyp == 2 ? "Fender roller"
                        : "");
  FRREA4(it.dyfric, it.stfric, it.stiff, it.exp);
  if (FRSTAT() != 0) {
    not_decoded(ctx, "DYFRIC");
    return;
  }
  // Each condition is counted by itself. With DYFRIC 0.3 and STFRIC 0.2 only the reversed order
  // counts, one error; with 0.1 and -0.1 both the negative static value and the order count, two
  // errors.
  const bool bad_sliding = it.dyfric < 0.0f, bad_static = it.stfric < 0.0f;
  const bool reversed = it.dyfric > it.stfric, bad_stiffness = it.stiff < 0.0f;
  const bool bad_exponent = it.exp < 0.0f;
  for (const bool bad : {bad_sliding, bad_static, reversed, bad_stiffness, bad_exponent}) {
    if (bad) ctx.count_error();
  }
  echo_real(ctx, "Sliding friction coeff.", "DYFRIC", it.dyfric, bad_sliding, "( )");
  echo_real(ctx, "Static friction coeff.", "STFRIC", it.stfric, bad_static || reversed, "( )");
  if (reversed) coupling_message("*** ERROR Static friction < Sliding friction", lpu);
  echo_real(ctx, "Stiffness assoc. with friction", "STIFF", it.stiff, bad_stiffness, "(F/L)");
  // A stiffness that is not positive is replaced by 1 before it is stored. With no static
  // friction, a stiffness of 0 is accepted without an error and the record gets 1.0; with static
  // friction above 0 it is an error as well.
  if (it.stiff <= 0.0f) {
    if (it.stfric > 0.0f) {
      PRILFD(1, lpu);
      PRITEX("*** ERROR Siffness = 0. NOT allowed when FRICTION > 0.", lpu);
      PRILFD(1, lpu);
      ctx.count_error();
      PRIREA("Exponent in damping term", "EXPD", it.exp, 1, "", lpu);
    }
    it.stiff = 1.0f;
  }
  echo_real(ctx, "Exponent in damping term", "EXPD", it.exp, bad_exponent, "");
  FRINT1(it.intpom);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  const bool bad_interpolation = it.intpom < 1 || it.intpom > 4;
  if (bad_interpolation) ctx.count_error();
  echo_int(ctx, "Interp. met. FORCE & DAMPING", "INTPOM", it.intpom, bad_interpolation,
           interpolation_text(it.intpom));
  float vemin = 0.0f;
  FRREA1(vemin);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  if (vemin < 0.0f) ctx.count_error();
  echo_real(ctx, "Velocity lim. - Friction", "VEMIN", vemin, vemin < 0.0f, "(L/T)");
  std::int32_t ehla = 0;
  if (!read_coupling_ehla(g, "HLA EXPORT FLAG FOR COUPLING", 2, ehla)) return;

  const std::int64_t b = rf::b(npt);
  // Nothing is stored in the records before this check has found room for all the words of npt
  // points. The offsets from b below depend on the same npt.
  if (!real_record(g, rf::record_words(npt))) return;
  const auto k = g.kcpl;
  const auto r = g.reals();
  // The words behind the compression table count from b + 1, the first at -1 (before b).
  const auto at_b = [&](layout::word_t<rt::kLayout> w, std::int32_t k = 0) -> double& {
    return g.rcpl(static_cast<std::int32_t>(layout::word_index(b + 1, w, k)));
  };
  k(kc::fender::kFenderModel) = iftyp;
  k(kc::elongation::kInterpolation) = it.intpom;
  r(rf::kDampingExponent) = it.exp;
  at_b(rt::kSlidingFriction) = it.dyfric;
  at_b(rt::kStaticFriction) = it.stfric;
  at_b(rt::kStiffness) = it.stiff;
  k(kc::kType) = kc::kFender;
  k(kc::kPoints) = npt;
  k(kc::kHlaExport) = ehla;
  r(rf::kVelocityLimit) = vemin;
  // The name line stands between card 1 and the body cards, so it has to be read here. The sizing
  // scan skips it under the same condition.
  if (ehla == 1 && !read_hla_name(ctx, kRoutine, 100, "HLA COUPLING NAME - CHCHLA:", g.chchla)) {
    return;
  }

  FixedText body1(8), body2(8);
  FRCARD();
  DECC1(body1, 8);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  FRREA3(it.point[0], it.point[1], it.point[2]);
  if (FRSTAT() != 0) {
    not_decoded(ctx, "XF1");
    return;
  }
  store_name(k, kc::kEnd1Name, body1);
  for (std::int32_t i = 0; i < 3; ++i)
    r.at(rf::kFenderPoint, i) = it.point[static_cast<std::size_t>(i)];
  if (g.echo()) {
    PRILFD(2, lpu);
    PRICHA("BODY 1 IDENTIFIER", "CHBDY1", body1.view(), 0, lpu);
  }
  echo_point(ctx, "#-coord. fender point", "#F1", it.point.data());

  FRCARD();
  DECC1(body2, 8);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  FRREA3(it.plane_point[0], it.plane_point[1], it.plane_point[2]);
  if (FRSTAT() != 0) {
    not_decoded(ctx, "XP2");
    return;
  }
  FRREA3(it.normal[0], it.normal[1], it.normal[2]);
  if (FRSTAT() != 0) {
    not_decoded(ctx, "XN2");
    return;
  }
  store_name(k, kc::kEnd2Name, body2);
  for (std::int32_t i = 0; i < 3; ++i) {
    r.at(rf::kPlanePoint, i) = it.plane_point[static_cast<std::size_t>(i)];
  }
  if (g.echo()) {
    PRILFD(1, lpu);
    PRICHA("BODY 2 IDENTIFIER", "CHBDY2", body2.view(), 0, lpu);
  }
  echo_point(ctx, "#-coord. Point in plane", "#P2", it.plane_point.data());
  echo_point(ctx, "#-comp. Normal to plane", "#N2", it.normal.data());
  // Works on a copy: it.normal keeps the components as read, which are the ones echoed above,
  // while the record gets the vector that unit_vector leaves in n.
  std::array<float, 3> n = it.normal;
  if (!unit_vector(n)) {
    coupling_message("*** ERROR, Zero normal vector", lpu);
    give_up(ctx);
    return;
  }
  for (std::int32_t i = 0; i < 3; ++i) at_b(rt::kNormal, i) = n[static_cast<std::size_t>(i)];
  // No new card is fetched, so the axis continues on the card of body 2, right after the normal.
  if (iftyp == 2) {
    FRREA3(it.axis[0], it.axis[1], it.axis[2]);
    if (FRSTAT() != 0) {
      not_decoded(ctx, "XA2");
      return;
    }
    std::array<float, 3> a = it.axis;
    // Must come after the normal has been normalised, since n goes in as well. The listing then
    // shows the axis as roller_axis leaves it, unlike the normal, which is echoed as read.
    if (!roller_axis(n, a)) {
      coupling_message("*** ERROR, Zero vector, Roller axis", lpu);
      give_up(ctx);
      return;
    }
    for (std::int32_t i = 0; i < 3; ++i)
      at_b(rt::kRollerAxis, i) = a[static_cast<std::size_t>(i)];
    echo_point(ctx, "#-comp. Roller axis", "#A2", a.data());
  }

  const FenderPlaneForm plane{kRoutine, MessageStyle::kBlankLine,
                              layout::word_index(b + 1, rt::kPlaneX)};
  bool row1 = false;
  // row1 and it.row are filled here and handed to read_compression_table, so the two calls must
  // stay in this order.
  if (read_fender_plane(ctx, g.rcpl, plane, n, it.xdim, it.row, row1) != ContactStep::kGoOn) return;
  if (!read_compression_table(ctx, g.rcpl,
                              {MessageStyle::kBlankLine, "FENDER COMPRESSION CHARACTERISTICS",
                               rf::kVelocityLimit.position()},
                              npt, row1, it.row)) {
    return;
  }
  // Applies to the roller model only, and runs after the compression table has been read into the
  // real record.
  if (iftyp == 2 && !roller_end_accepted(ctx, g.rcpl, plane, rf::kVelocityLimit.position(), npt))
    return;
  // The starting state is written only when every card of the coupling has been accepted.
  k(kc::fender::kStickFlag) = 0;
  k(kc::fender::kContactState) = -2;
  // The final sizes and the completed mark are set together as the last step. The FRCARD after
  // them fetches the card that follows this coupling.
  g.ni = kc::kRecordWords;
  g.nr = rf::record_words(npt);
  g.read_before = 1;
  FRCARD();
}

namespace {

// One bumper segment of a coupling: the body identifier and two ends on one card. False (one
// error, skipped) when the card failed or the segment has no length.
bool bumper_segment(CouplingSubgroup& g, std::int32_t body, std::array<float, 6>& v) {
  ReaderContext& ctx = g.ctx;
  // The letter goes into the report names: body 1 gives "#A1", echoed as XA1, YA1 and ZA1, and
  // body 2 gives "#B1". In v, elements 0 to 2 are the first end and 3 to 5 the second.
  const std::string end = body == 1 ? "A" : "B";
  FixedText id(8);
  FRCARD();
  DECC1(id, 8);
  if (FRSTAT() != 0) return give_up(ctx);
  FRREA3(v[0], v[1], v[2]);
  if (FRSTAT() != 0) return not_decoded(ctx, "X" + end + "1");
  FRREA3(v[3], v[4], v[5]);
  if (FRSTAT() != 0) return not_decoded(ctx, "X" + end + "2");
  if (g.echo()) {
    PRILFD(2, ctx.lpu);
    PRICHA("BODY " + std::to_string(body) + " IDENTIFIER", "CHBDY" + std::to_string(body),
           id.view(), 0, ctx.lpu);
  }
  echo_point(ctx, "#-coord. bumper end 1", "#" + end + "1", v.data());
  echo_point(ctx, "#-coord. bumper end 2", "#" + end + "2", v.data() + 3);
  // The sum of absolute differences is zero only when all three coordinates agree, so there is no
  // minimum length: ends at (1, 2, 3) and (1, 2, 3.5) give 0.5 and pass.
  if (std::abs(v[3] - v[0]) + std::abs(v[4] - v[1]) + std::abs(v[5] - v[2]) <= 0.0f) {
    coupling_message("*** ERROR, Zero BUMPER segment", ctx.lpu);
    return give_up(ctx);
  }
  // Stored after the length test, so a rejected segment leaves its name and coordinates in the
  // record untouched.
  store_name(g.kcpl, body == 1 ? kc::kEnd1Name : kc::kEnd2Name, id);
  const auto first = body == 1 ? rw::bumper::kSegment1 : rw::bumper::kSegment2;
  for (std::int32_t i = 0; i < 6; ++i) g.reals().at(first, i) = v[static_cast<std::size_t>(i)];
  return true;
}

}  // namespace

// Follows the same course as RECOP5, but the interpolation method is already on the first line of
// items, and the geometry is two segments instead of a point and a plane.
void RECOP6(CouplingSubgroup& g) {
  namespace rb = rw::bumper;
  constexpr std::string_view kRoutine = "RECOP6";
  if (!start_subgroup(g, {"==         COUPLING ELEMENT - BUMPER         ==", kReadBefore, kRoutine,
                          size_bumper}))
    return;
  ReaderContext& ctx = g.ctx;
  const std::int32_t lpu = ctx.lpu;
  BumperItems& it = contact_items().bumper_coupling;
  g.read_before = -1;

  std::int32_t npcha = 0, ehla = 0;
  FRCARD();
  FRINT2(npcha, it.intpom);
  if (FRSTAT() != 0) {
    not_decoded(ctx, "NPCHA");
    return;
  }
  const bool few = npcha < 2;
  if (g.echo() || few) PRILFD(2, lpu);
  echo_int(ctx, "NUMBER OF POINTS", "NPCHA", npcha, few, "");
  if (few) {
    give_up(ctx);
    return;
  }
  const bool bad_interpolation = it.intpom < 1 || it.intpom > 4;
  if (bad_interpolation) ctx.count_error();
  echo_int(ctx, "Interp. met. FORCE & DAMPING", "INTPOM", it.intpom, bad_interpolation,
           interpolation_text(it.intpom));
  FRREA2(it.vemin, it.expd);
  if (FRSTAT() != 0) {
    not_decoded(ctx, "VEMIN");
    return;
  }
  // Marked but not counted.
  echo_real(ctx, "Velocity limit - Bumper", "VEMIN", it.vemin, it.vemin < 0.0f, "(L/T)");
  echo_real(ctx, "Exponent in damping term", "EXPD", it.expd, it.expd < 0.0f, "");
  if (!read_coupling_ehla(g, "HLA EXPORT FLAG FOR COUPLING", 2, ehla)) return;

  if (!real_record(g, rb::record_words(npcha))) return;
  const auto k = g.kcpl;
  k(kc::kType) = kc::kBumper;
  k(kc::kPoints) = npcha;
  k(kc::elongation::kInterpolation) = it.intpom;
  k(kc::kHlaExport) = ehla;
  g.reals()(rb::kDampingExponent) = it.expd;
  g.reals()(rb::kVelocityLimit) = it.vemin;
  if (ehla == 1 && !read_hla_name(ctx, kRoutine, 100, "HLA COUPLING NAME - CHCHLA:", g.chchla)) {
    return;
  }
  // The segments are read in card order, and the second is not attempted when the first fails.
  if (!bumper_segment(g, 1, it.a) || !bumper_segment(g, 2, it.b)) return;
  // Unlike the fender, no step before this one can have read a table row, hence the fixed false.
  if (!read_compression_table(ctx, g.rcpl,
                              {MessageStyle::kBlankLine, "BUMPER COMPRESSION CHARACTERISTICS",
                               rb::kVelocityLimit.position()},
                              npcha, false, it.row)) {
    return;
  }
  g.ni = kc::kRecordWords;
  g.nr = rb::record_words(npcha);
  g.read_before = 1;
  FRCARD();
}

// Reads one docking cone coupling. The scalar items of card 3 end the coupling at the first bad
// value, but a bad station count, radius or direction is only counted, so those cards are all
// checked in one run. As in RECOP5, read_before becomes 1 only after everything has been accepted.
void REDCCP(CouplingSubgroup& g) {
  namespace rc = rw::cone;
  constexpr std::string_view kRoutine = "REDCCP";
  if (!start_subgroup(
          g, {"== DOCKING CONE COUPLING CHARACTERISTICS ==", kReadBefore, kRoutine, size_cone}))
    return;
  ReaderContext& ctx = g.ctx;
  const std::int32_t lpu = ctx.lpu;
  g.read_before = -1;
  // The ends are held in locals because the record length has not been checked yet; they are
  // stored further down, after real_record.
  CouplingEnd end1, end2;
  if (!read_coupling_ends(ctx, kRoutine, false, end1, end2)) return;

  // Card 3, item by item; a bad value ends the coupling with one more error.
  const auto refuse = [&] {
    ctx.count_error();
    give_up(ctx);
  };
  std::int32_t npt = 0, intpoc = 1, ehla = 0;
  float exp = 1.0f, vemic = 0.0f;
  FRCARD();
  FRINT1(npt);
  // The cast drops the bool of give_up, which lets a void function leave in one statement.
  if (FRSTAT() != 0) return void(give_up(ctx));
  const bool few = npt < 2;
  if (g.echo() || few) PRILFD(2, lpu);
  echo_int(ctx, "Number of points", "NPT", npt, few, "");
  if (few) return refuse();
  if (g.echo()) PRIINT("Coupling type", "ICPLTY", kc::kDockCone, 0, "DOCKING CONE", lpu);
  FRREA1(exp);
  if (FRSTAT() != 0) return void(give_up(ctx));
  echo_real(ctx, "Exponent in damping term", "EXP", exp, false, "");
  FRINT1(intpoc);
  if (FRSTAT() != 0) return void(give_up(ctx));
  const bool bad_interpolation = intpoc < 1 || intpoc > 4;
  echo_int(ctx, "Interpolation method", "INTPOC", intpoc, bad_interpolation, "");
  if (bad_interpolation) return refuse();
  FRREA1(vemic);
  if (FRSTAT() != 0) return void(give_up(ctx));
  echo_real(ctx, "Vel. limit fric. force (EXP < 1.)", "VEMIC", vemic, vemic < 0.0f, "(L/T)");
  if (vemic < 0.0f) return refuse();
  FRINT1(ehla);
  if (FRSTAT() != 0) return void(give_up(ctx));
  const bool bad_flag = ehla != 0 && ehla != 1;
  // A flag of 0 is not listed even with echo on; 1 is listed with echo on, and an invalid value in
  // either case.
  if ((g.echo() && ehla == 1) || bad_flag) {
    PRILFD(2, lpu);
    echo_int(ctx, "HLA export flag for coupling", "EHLA", ehla, bad_flag, "");
  }
  if (bad_flag) {
    coupling_message("*** ERROR, EHLA IS NOT VALID", lpu);
    return void(give_up(ctx));
  }

  // The fixed words before the table; the whole record is checked once its size is known.
  if (!real_record(g, rc::kVelocityLimit.position())) return;
  const auto k = g.kcpl;
  const auto r = g.reals();
  k(kc::kType) = kc::kDockCone;
  store_end_name(k, 1, end1);
  store_end_name(k, 2, end2);
  store_end_point(r, rc::kEnd1, end1);
  store_end_point(r, rc::kEnd2, end2);
  k(kc::kPoints) = npt;
  k(kc::elongation::kInterpolation) = intpoc;
  k(kc::kHlaExport) = ehla;
  r(rc::kDampingExponent) = exp;
  r(rc::kVelocityLimit) = vemic;
  // Cleared explicitly, so these words start at zero whatever the record held before.
  k(kc::kHlaControl1) = 0;
  k(kc::kHlaControl2) = 0;
  k(kc::kConnection1) = 0;
  k(kc::kConnection2) = 0;
  if (ehla == 1 && !read_hla_name(ctx, kRoutine, 100, "HLA COUPLING NAME - CHCHLA:", g.chchla)) {
    return;
  }

  std::int32_t naxd = 0;
  FRCARD();
  FRINT1(naxd);
  if (FRSTAT() != 0) return void(give_up(ctx));
  const bool no_station = naxd < 1;
  if (g.echo() || no_station) PRILFD(1, lpu);
  echo_int(ctx, "Number of axial points", "NAXD", naxd, no_station, "");
  if (no_station) {
    coupling_message("*** ERROR, Number of axial points must be POSITIVE", lpu);
    ctx.count_error();
    naxd = 0;
  }
  // A reference into contact_items(), so the radius stays available there after the call as well
  // as in the record.
  float& radmax = contact_items().cone_radmax;
  float amy = 0.0f;
  FRCARD();
  FRREA2(radmax, amy);
  if (FRSTAT() != 0) return void(give_up(ctx));
  const bool bad_radius = radmax <= 0.0f;
  if (g.echo() || bad_radius) PRILFD(1, lpu);
  echo_real(ctx, "Maximum radial distance at entry", "RADMAX", radmax, bad_radius, "(L)");
  if (bad_radius) {
    coupling_message("*** ERROR, Maximum radius must be positive", lpu);
    ctx.count_error();
  }
  // A negative coefficient counts no error and is taken as 0. This happens before the echo, so the
  // listing shows the value that is stored.
  if (amy < 0.0f) amy = 0.0f;
  echo_real(ctx, "Friction coefficient", "AMY", amy, false, "");
  std::array<float, 3> dv = {0.0f, 0.0f, 1.0f};
  FRCARD();
  FRREA3(dv[0], dv[1], dv[2]);
  if (FRSTAT() != 0) return void(give_up(ctx));
  // The test is on the squared length, so the limit is a length of about 0.032. (0.03, 0, 0) gives
  // 0.0009 and is refused; (0.04, 0, 0) gives 0.0016 and is normalised. A refused vector stays as
  // read, with the error counted.
  if (dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2] < 0.001f) {
    coupling_message("*** ERROR, Direction vector is too SHORT", lpu);
    ctx.count_error();
  } else {
    unit_vector(dv);
  }
  if (g.echo()) {
    PRILFD(2, lpu);
    PRITEX("VECTOR OF DOCKING CONE DIRECTION (FROM END)", lpu);
    PRITEX(std::string(43, '-'), lpu);
    PRILFD(1, lpu);
    PRIREA("X-component", "DV1", dv[0], 0, "", lpu);
    PRIREA("Y-component", "DV2", dv[1], 0, "", lpu);
    PRIREA("Z-component", "DV3", dv[2], 0, "", lpu);
  }
  const Layout table{npt, naxd, sysdb::cone::kCouplingBase};
  // The earlier check covered only the fixed words, as naxd was not yet known. This one covers the
  // whole table and must come before the first put_word.
  if (!real_record(g, table.words())) return;
  put_word(g.rcpl, table.friction(), amy);
  put_word(g.rcpl, table.radmax(), radmax);
  for (std::int32_t i = 0; i < 3; ++i) {
    put_word(g.rcpl, table.direction() + i, dv[static_cast<std::size_t>(i)]);
  }

  // npt and naxd must be the values the Layout above was built from, since the length check was
  // made for them.
  if (!read_cone_tables(ctx, g.rcpl, sysdb::cone::kCouplingBase, false, npt, naxd)) return;
  if (!read_coupling_failure_card(g, {"Failure mode flag", true, "IFMOCO", "ENABLED", 2})) return;
  // The station count enters the integer record only after the tables and the failure card have
  // been accepted.
  k(sysdb::kcpl::cone::kStations) = naxd;
  k(sysdb::kcpl::cone::kCleared) = 0;
  g.ni = kc::kRecordWords;
  g.nr = table.words();
  g.read_before = 1;
  FRCARD();
}

}  // namespace orva
