// RECOP4 and RECOP7: the couplings modelled as a line of elements between two ends, one whose
// force comes from a user library (registered as a user of the current-velocity points) and
// the lift line, whose ends may be loose or HLA controlled.
#include <array>
#include <string>

#include "base/errmes.h"
#include "base/module_state.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/keyed_records.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_couplings.h"
#include "sysdesc/coupling_card_forms.h"
#include "sysdesc/coupling_reader.h"
#include "sysdesc/external_users.h"

namespace orva {

namespace {

namespace kc = sysdb::kcpl;
namespace rw = sysdb::rcpl::words::line;

// The line-property and weight cards: DIA EMOD EMFACT RLEN FLEXC DAMPSW, UWIA WATFAC CDN CDL.
struct LineCards {
  // Index order is the card order and also the order of the record words, since store_line copies
  // by index. RLEN is properties[3] and DAMPSW properties[5]; the readers test them by these
  // numbers.
  std::array<float, 6> properties{};
  std::array<float, 4> weights{};
};
// Items without a default keep the value of the reader's previous call.
struct LineItems {
  // The two couplings keep separate sets, so a value left off a lift line card is not filled from
  // an external coupling.
  LineCards external;
  LineCards lift;
  // RECOP7 presets its end coordinates from these and writes them back after the end cards.
  std::array<float, 2> lift_x{}, lift_y{};  // per end
};
// Declared ahead because line_items hands this function to module_instance while its body calls
// line_items in turn.
void reset_line_items();
LineItems& line_items() { return module_instance<LineItems>(reset_line_items); }
// Sets the kept items back to zero, so nothing carries over from couplings read before the reset.
void reset_line_items() { line_items() = LineItems{}; }

// Reads the line-property card (FLEXC and DAMPSW default 0) and echoes it. False when the card
// failed (given up).
bool read_properties(ReaderContext& ctx, LineCards& cards, std::string_view damping_text) {
  std::array<float, 6>& p = cards.properties;
  // FLEXC and DAMPSW are cleared at each call, while the first four items keep what the previous
  // call left in cards. A card giving just DIA and EMOD thus takes EMFACT and RLEN from the
  // coupling of the same kind read before it.
  p[4] = 0.0f;
  p[5] = 0.0f;
  FRCARD();
  FRREA6(p[0], p[1], p[2], p[3], p[4], p[5]);
  if (FRSTAT() != 0) return give_up(ctx);
  if (ctx.ifile >= 2) PRILFD(1, ctx.lpu);
  echo_real(ctx, "LINE DIAMETER", "DIA", p[0], false, "(L)");
  echo_real(ctx, "ELASTICITY MODULUS", "EMOD", p[1], false, "(F/LL)");
  echo_real(ctx, "ELASTICITY FACTOR", "EMFACT", p[2], false, "(-)");
  echo_real(ctx, "INITIAL WIRE SEGMENT LENGTH", "RLEN", p[3], false, "(L)");
  echo_real(ctx, "CONNECTION FLEXIBILITY", "FLEXC", p[4], false, "(L/F)");
  // A negative DAMPSW is merely marked in the echo here; the error itself is counted by
  // check_damping, which the callers run afterwards.
  echo_real(ctx, damping_text, "DAMPSW", p[5], p[5] < 0.0f, "(FT)");
  return true;
}

// Checks DAMPSW: negative is one error, reading goes on.
void check_damping(ReaderContext& ctx, float dampsw) {
  if (dampsw >= 0.0f) return;
  coupling_message("*** ERROR, DAMPSW can NOT be negative", ctx.lpu);
  ctx.count_error();
}

// Reads and echoes the weight card. None of its four items is preset, so one left out keeps the
// value of the previous coupling of the same kind. False when the card failed and the sub-group
// was given up.
bool read_weights(ReaderContext& ctx, LineCards& cards) {
  std::array<float, 4>& w = cards.weights;
  FRCARD();
  FRREA4(w[0], w[1], w[2], w[3]);
  if (FRSTAT() != 0) return give_up(ctx);
  if (ctx.ifile >= 2) PRILFD(1, ctx.lpu);
  echo_real(ctx, "UNIT WEIGHT IN AIR", "UWIA", w[0], false, "(F/L)");
  echo_real(ctx, "RATIO OF WEIGHT WATER/WEIGHT IN AIR", "WATFAC", w[1], false, "(F/LL)");
  echo_real(ctx, "TRANSVERSE DRAG COEFFICIENT", "CDN", w[2], false, "(-)");
  echo_real(ctx, "LONGITUDINAL DRAG COEFFICIENT", "CDL", w[3], false, "(-)");
  return true;
}

// The line cards into their real words, and the element count and acceleration flag.
void store_line(CouplingSubgroup& g, const LineCards& cards, std::int32_t nel, std::int32_t iacc) {
  // j counts from 0 as an offset from the first word of the block, and the array sizes set how
  // many words are written.
  for (std::size_t j = 0; j < cards.properties.size(); ++j)
    g.reals().at(rw::kProperties, static_cast<std::int32_t>(j)) = cards.properties[j];
  for (std::size_t j = 0; j < cards.weights.size(); ++j)
    g.reals().at(rw::kWeights, static_cast<std::int32_t>(j)) = cards.weights[j];
  g.kcpl(kc::line::kElements) = nel;
  g.kcpl(kc::line::kAcceleration) = iacc;
}

// The failure card and the words it gives; the sub-group read.
bool finish(CouplingSubgroup& g) {
  // The lengths and the read mark are set after the failure card has succeeded; if it fails they
  // are left as they were. Unlike the elongation table, the record has a fixed number of real
  // words.
  if (!read_coupling_failure_card(g, {"FAILURE MODE FLAG", true})) return false;
  g.ni = kc::kRecordWords;
  g.nr = rw::kRecordWords;
  g.read_before = 1;
  FRCARD();
  return true;
}

// Sizes an external coupling by passing over the cards RECOP4 reads: library name, NPCUR, two end
// cards, the NEL card and a name card when EHLA = 1. FRSKIP then runs to the next keyword card, so
// cards that begin with text have to be stepped over before it.
void size_external(CouplingSubgroup& g) {
  ReaderContext& ctx = g.ctx;
  std::string library;
  ctx.read_text(library, 120);
  // The preset makes a missing NPCUR fail the test for less than 1.
  std::int32_t npcur = -1;
  FRCARD();
  FRINT1(npcur);
  const bool unreadable = FRSTAT() != 0;
  if (unreadable || npcur < 1) {
    if (unreadable) {
      PRITEX("NPCUR not given", ctx.lpu);
    } else {
      PRITEX("*** ERROR *** NPCUR", ctx.lpu);
      PRIINT("Number of points. Current velocity", "NPCUR", npcur, 1, "", ctx.lpu);
    }
    PRITEX("EXTERNAL FORCE LIBRARY NAME", ctx.lpu);
    PRITEX(library, ctx.lpu);
    // Counted as in the reading scan, which the end cards' identifiers must not mislead.
    ctx.count_error();
    for (int k = 0; k < 4; ++k) FRCARD();
    FRSKIP(0);
    ERRMES("RECOP4", 310, ctx.lpu, ctx.nerr);
    return;
  }
  // The place returned is not needed while sizing; RECOP4 registers the coupling as well and
  // stores the place in its record.
  register_external_user(ctx, npcur);
  FRCARD();
  FRCARD();
  FRCARD();
  std::int32_t nel = 10, iacc = 0, ehla = 0;
  FRINT3(nel, iacc, ehla);
  // Sizing gives up on status -1 alone, while RECOP4 gives up on any non-zero status of the same
  // items.
  if (FRSTAT() == -1) {
    give_up(ctx);
    return;
  }
  if (ehla == 1) FRCARD();
  FRCARD();
  g.ni = kc::kRecordWords;
  g.nr = rw::kRecordWords;
  FRSKIP(0);
}

// Sizes a lift line: two end cards, the NEL card with its three flags, the name cards the flags
// call for, and three more cards before the skip to the next keyword.
void size_lift_line(CouplingSubgroup& g) {
  FRCARD();
  FRCARD();
  FRCARD();
  std::int32_t nel = 10, iacc = 0, ehla = 0, hlacon1 = 0, hlacon2 = 0;
  FRINT5(nel, iacc, ehla, hlacon1, hlacon2);
  if (FRSTAT() == -1) {
    give_up(g.ctx);
    return;
  }
  // Each flag equal to 1 brings one name card. EHLA = 1, HLACON1 = 0 and HLACON2 = 1 thus give
  // two. Other values bring none here and are reported by RECOP7.
  for (const std::int32_t flag : {ehla, hlacon1, hlacon2}) {
    if (flag == 1) FRCARD();
  }
  FRCARD();
  FRCARD();
  FRCARD();
  g.ni = kc::kRecordWords;
  g.nr = rw::kRecordWords;
  FRSKIP(0);
}

}  // namespace

// Reads in card order: library name, NPCUR, ends, element count and flags, optional HLA name, line
// properties, weights, failure card. A step that fails returns at once, so finish is reached when
// the earlier cards could be used.
void RECOP4(CouplingSubgroup& g) {
  constexpr std::string_view kRoutine = "RECOP4";
  if (!start_subgroup(g, {"== COUPLING ELEMENT - EXTERNAL COUPLING LIB. ==", kReadBefore, kRoutine,
                          size_external}))
    return;
  ReaderContext& ctx = g.ctx;
  const std::int32_t lpu = ctx.lpu;

  std::string library;
  const std::int32_t status = ctx.read_text(library, 120);
  // Status -999 replaces the running error count instead of adding to it, and no further card is
  // read.
  if (status == -999) {
    ctx.nerr = -999;
    ERRMES(kRoutine, 100, lpu, ctx.nerr);
    return;
  }
  // Any other failure of the name counts one error and reading goes on with the NPCUR card.
  if (status != 0) {
    ctx.count_error();
  } else {
    // The name is packed into 30 words, four characters to a word, which makes the 120 characters
    // read above.
    CHAHOL(library, g.txxco.span(1, 30), 120);
    if (g.echo()) {
      PRILFD(1, lpu);
      PRITEX("EXTERNAL COUPLING LIBRARY NAME - TXXCO", lpu);
      PRITEX(library, lpu);
    }
  }
  std::int32_t npcur = 0;
  FRCARD();
  FRINT1(npcur);
  const bool unreadable = FRSTAT() != 0;
  if (unreadable || npcur < 1) {
    if (!unreadable) {
      echo_int(ctx, "Number of points. Current velocity", "NPCUR", npcur, true, "");
      coupling_message("NPCUR must be larger than 0", lpu);
    }
    ctx.count_error();
    // The end cards begin with identifiers, which the skip would take for a keyword.
    for (int n = 0; n < 4; ++n) FRCARD();
    FRSKIP(0);
    ERRMES(kRoutine, 1315, lpu, ctx.nerr);
    return;
  }
  echo_int(ctx, "Number of points. Current velocity", "NPCUR", npcur, false, "");
  // The place is held here and goes into the record after the ends have been stored.
  const std::int32_t user = register_external_user(ctx, npcur);

  CouplingEnd end1, end2;
  if (!read_coupling_ends(ctx, kRoutine, false, end1, end2)) return;
  const auto k = g.kcpl;
  store_line_ends(g, kc::kUserCoupling, false, end1, end2);
  // The coupling's place among the users, which finds its current points for the user routine.
  k(kc::external::kLibraryUser) = user;
  // NEL is 10 when left off the card; IACC and EHLA are then 0.
  std::int32_t nel = 10, iacc = 0, ehla = 0;
  FRCARD();
  FRINT3(nel, iacc, ehla);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  // Zero elements are accepted here, whereas the lift line needs at least one.
  const bool bad_count = nel < 0;
  const bool bad_flag = ehla != 0 && ehla != 1;
  if (bad_count) coupling_message("*** ERROR, NEL must be >= 0", lpu);
  if (bad_flag) coupling_message("*** ERROR, EHLA IS NOT VALID", lpu);
  if (g.echo() || bad_count) PRILFD(1, lpu);
  echo_int(ctx, "Number of elements in the line", "NEL", nel, bad_count, "(-)");
  echo_int(ctx, "Line acceleration flag", "IACC", iacc, false, "(-)");
  if (ehla == 1 && g.echo()) {
    PRILFD(1, lpu);
    echo_int(ctx, "HLA export flag for coupling", "EHLA", ehla, false, "");
  }
  // Both faults are counted before the group is left: NEL = -1 with EHLA = 2 gives two errors.
  if (bad_count || bad_flag) {
    if (bad_count) ctx.count_error();
    if (bad_flag) ctx.count_error();
    FRSKIP(0);
    return;
  }
  if (ehla == 1 && !read_hla_name(ctx, kRoutine, 200, "HLA coupling name - CHCHLA:", g.chchla)) {
    return;
  }
  LineCards& cards = line_items().external;
  if (!read_properties(ctx, cards, "DAMPING IN COUPLING ELEMENT")) return;
  // A negative DAMPSW counts an error but does not stop the reading, so the weight card is still
  // consumed.
  check_damping(ctx, cards.properties[5]);
  if (!read_weights(ctx, cards)) return;
  store_line(g, cards, nel, iacc);
  k(kc::kHlaExport) = ehla;
  k(kc::kConnection1) = 0;
  k(kc::kConnection2) = 0;
  PRILFD(1, lpu);
  finish(g);
}

void RECOP7(CouplingSubgroup& g) {
  constexpr std::string_view kRoutine = "RECOP7";
  if (!start_subgroup(g, {"== COUPLING ELEMENT - LIFT LINE COUPLING ==", kReadBefore, kRoutine,
                          size_lift_line}))
    return;
  ReaderContext& ctx = g.ctx;
  const std::int32_t lpu = ctx.lpu;

  // Becomes 1 in finish, after the failure card has been read.
  g.read_before = -1;
  LineItems& kept = line_items();
  CouplingEnd end1, end2;
  // Presets x and y of both ends with those of the previous lift line, so a coordinate left off a
  // card keeps that value.
  end1.x = kept.lift_x[0];
  end1.y = kept.lift_y[0];
  end2.x = kept.lift_x[1];
  end2.y = kept.lift_y[1];
  const bool ends = read_coupling_ends(ctx, kRoutine, true, end1, end2);
  // Written back before the result is tested, so values decoded ahead of a failure are kept for
  // the next call too.
  kept.lift_x = {end1.x, end2.x};
  kept.lift_y = {end1.y, end2.y};
  if (!ends) return;
  const auto k = g.kcpl;
  store_line_ends(g, kc::kLiftLine, true, end1, end2);

  std::int32_t nel = 10, iacc = 0, ehla = 0, hlacon1 = 0, hlacon2 = 0;
  FRCARD();
  FRINT5(nel, iacc, ehla, hlacon1, hlacon2);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  // Faults of the five items are gathered first and the group is left once further down, so one
  // run reports them together.
  bool valid = true;
  if (nel < 1) {
    coupling_message("*** ERROR, NEL must be >= 1", lpu);
    ctx.count_error();
    valid = false;
  }
  // The order here must match that of texts below, because both are addressed with the same index.
  const std::array<std::pair<std::int32_t, std::string_view>, 3> flags = {
      {{ehla, "EHLA"}, {hlacon1, "HLACON1"}, {hlacon2, "HLACON2"}}};
  for (const auto& [value, name] : flags) {
    if (value == 0 || value == 1) continue;
    coupling_message("*** ERROR, " + std::string(name) + " IS NOT VALID", lpu);
    ctx.count_error();
    valid = false;
  }
  if (g.echo()) {
    PRILFD(1, lpu);
    PRIINT("Number of elements in the line", "NEL", nel, nel < 1 ? 1 : 0, "(-)", lpu);
    PRIINT("Line acceleration flag", "IACC", iacc, 0, "(-)", lpu);
    const std::array<std::string_view, 3> texts = {"HLA export flag for coupling",
                                                   "FLAG FOR HLA CONNECTABLE CONTROL, END 1",
                                                   "FLAG FOR HLA CONNECTABLE CONTROL, END 2"};
    for (std::size_t j = 0; j < flags.size(); ++j) {
      // Just the flags that are set get a line, which is why the literal 1 can be printed as the
      // value.
      if (flags[j].first != 1) continue;
      PRILFD(1, lpu);
      PRIINT(texts[j], flags[j].second, 1, 0, "", lpu);
    }
  }
  if (!valid) {
    FRSKIP(0);
    return;
  }
  // The name cards follow in the order EHLA, end 1, end 2, and size_lift_line counts one card for
  // each. The connection names go straight into their record words.
  if (ehla == 1 && !read_hla_name(ctx, kRoutine, 1000, "HLA coupling name - CHCHLA:", g.chchla)) {
    return;
  }
  if (hlacon1 == 1 && !read_hla_connection(ctx, kRoutine, 1, k(kc::lift::kHlaName1))) return;
  if (hlacon2 == 1 && !read_hla_connection(ctx, kRoutine, 2, k(kc::lift::kHlaName2))) return;

  LineCards& cards = kept.lift;
  if (!read_properties(ctx, cards, "DAMPING IN LIFT LINE ELEMENT")) return;
  // The kept items start at zero, so a first lift line without RLEN is caught here. The error is
  // counted and the weight card is still read.
  if (cards.properties[3] < 1.0e-6f) {
    coupling_message("*** ERROR, RLEN is too small", lpu);
    ctx.count_error();
  }
  check_damping(ctx, cards.properties[5]);
  if (!read_weights(ctx, cards)) return;
  store_line(g, cards, nel, iacc);
  // store_line leaves the HLA flags alone, so they are stored here once the cards before the
  // failure card have been read.
  k(kc::kHlaExport) = ehla;
  k(kc::kHlaControl1) = hlacon1;
  k(kc::kHlaControl2) = hlacon2;
  PRILFD(1, lpu);
  finish(g);
}

}  // namespace orva
