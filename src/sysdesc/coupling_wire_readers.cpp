// RECOP2 and RECOP3: the simple wire, with its guide points, loose ends and HLA control of its
// ends, and one wire of a multiple wire, from a branch point to a body or coupling point.
#include <cmath>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/keyed_records.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_couplings.h"
#include "sysdesc/coupling_card_forms.h"
#include "sysdesc/coupling_reader.h"

namespace orva {

namespace {

namespace kc = sysdb::kcpl;
namespace rw = sysdb::rcpl::words;

constexpr std::int32_t kCouplingPoints = ORVA_NAMESPACE::kCouplingPointReferences;
constexpr std::string_view kNrunMoved = "*** ERROR, NRUN is now part of BODY COMPONENTS data";

// Items without a default keep the value of the reader's previous call.
struct WireItems {
  float simple_ea = 0.0f;
  float multiple_ea = 0.0f, multiple_rlen = 0.0f;
  float branch_x = 0.0f, branch_y = 0.0f;
};
void reset_wire_items();
WireItems& wire_items() { return module_instance<WireItems>(reset_wire_items); }
void reset_wire_items() { wire_items() = WireItems{}; }

// The number of guide points on a count card: a whole number whose record fits the work array.
bool guide_count(ReaderContext& ctx, float value, std::int32_t& ng) {
  const double limit = (static_cast<double>(ctx.iwa.size()) - 20.0) / 2.0;
  if (std::floor(value) != value || value < 0.0f || value > limit) {
    coupling_message("*** ERROR, NUMBER OF GUIDE POINTS IS NOT VALID", ctx.lpu);
    echo_real(ctx, "NUMBER OF GUIDE POINTS", "NG", value, true, "");
    give_up(ctx);
    return false;
  }
  ng = static_cast<std::int32_t>(value);
  return true;
}

// A flag that must be 0 or 1: its message and one error otherwise.
bool flag_valid(ReaderContext& ctx, std::int32_t value, std::string_view name) {
  if (value == 0 || value == 1) return true;
  coupling_message("*** ERROR, " + std::string(name) + " IS NOT VALID", ctx.lpu);
  ctx.count_error();
  return false;
}

// The echo of a flag that is only shown when set.
void echo_set_flag(const ReaderContext& ctx, std::string_view text, std::string_view name,
                   std::int32_t value) {
  if (value != 1 || ctx.ifile < 2) return;
  PRILFD(1, ctx.lpu);
  PRIINT(text, name, value, 0, "", ctx.lpu);
}

void echo_wire(const ReaderContext& ctx, float ea, float rlen, float flexc) {
  if (ctx.ifile < 2) return;
  PRILFD(1, ctx.lpu);
  PRIREA("WIRE CROSS SECTION STIFFNESS", "EA", ea, 0, "(F)", ctx.lpu);
  PRIREA("INITIAL WIRE SEGMENT LENGTH", "RLEN", rlen, 0, "(L)", ctx.lpu);
  PRIREA("CONNECTION FLEXIBILITY", "FLEXC", flexc, 0, "(L/F)", ctx.lpu);
}

// IREST: echoed after a blank line; not 0 or 1 gives up the sub-group.
bool restoring_flag(CouplingSubgroup& g, std::int32_t irest) {
  ReaderContext& ctx = g.ctx;
  const bool bad = irest != 0 && irest != 1;
  if (bad) coupling_message("*** ERROR, IREST IS NOT VALID", ctx.lpu);
  if (g.echo() || bad) PRILFD(1, ctx.lpu);
  echo_int(ctx, "FLAG FOR RESTORING COUPLING", "IREST", irest, bad, "");
  if (!bad) return true;
  give_up(ctx);
  return false;
}

void size_simple_wire(CouplingSubgroup& g) {
  ReaderContext& ctx = g.ctx;
  FRCARD();
  FRCARD();
  FRCARD();
  float ea = 0.0f, rlen = -999.0f, flexc = 0.0f, dampsw = 0.0f;
  FRREA3(ea, rlen, flexc);
  std::int32_t ng = 0;
  if (rlen == -999.0f) {
    if (!guide_count(ctx, ea, ng)) return;
    // A file cut among the guide points ends the reading, not the card reader's limit.
    for (std::int32_t i = 0; i <= ng && !FREOF(); ++i) FRCARD();
    if (FREOF()) {
      ctx.nerr = -999;
      ERRMES("RECOP2", 160, ctx.lpu, ctx.nerr);
      return;
    }
    FRREA3(ea, rlen, flexc);
  }
  std::int32_t irest = 0, ehla = 0, hlacon1 = 0, hlacon2 = 0;
  FRREA1(dampsw);
  FRINT4(irest, ehla, hlacon1, hlacon2);
  if (FRSTAT() == -1) {
    give_up(ctx);
    coupling_message(kNrunMoved, ctx.lpu);
    return;
  }
  for (const std::int32_t flag : {ehla, hlacon1, hlacon2}) {
    if (flag == 1) FRCARD();
  }
  FRCARD();
  g.ni = kc::kRecordWords;
  g.nr = rw::wire::record_words(ng);
  g.irest = irest;
  FRSKIP(0);
}

void size_multiple_wire(CouplingSubgroup& g) {
  FRCARD();
  FRCARD();
  float ea = 0.0f, rlen = 0.0f, flexc = 0.0f, dampmw = 0.0f;
  std::int32_t irest = 0, ehla = 0;
  FRREA4(ea, rlen, flexc, dampmw);
  FRINT2(irest, ehla);
  if (FRSTAT() == -1) {
    give_up(g.ctx);
    coupling_message(kNrunMoved, g.ctx.lpu);
    return;
  }
  if (ehla == 1) FRCARD();
  FRCARD();
  g.ni = kc::kRecordWords;
  g.nr = rw::branch::kRecordWords;
  g.irest = irest;
  FRSKIP(0);
}

}  // namespace

void RECOP2(CouplingSubgroup& g) {
  constexpr std::string_view kRoutine = "RECOP2";
  if (!start_subgroup(g, {"== COUPLING ELEMENT - SIMPLE WIRE COUPLING   ==", kReadBefore, kRoutine,
                          size_simple_wire}))
    return;
  ReaderContext& ctx = g.ctx;
  const std::int32_t lpu = ctx.lpu;

  g.read_before = -1;
  CouplingEnd end1, end2;
  if (!read_coupling_ends(ctx, kRoutine, true, end1, end2)) return;
  const auto k = g.kcpl;
  const auto r = g.reals();
  store_line_ends(g, kc::kSimpleWire, true, end1, end2);

  // A card without RLEN counts the guide points that follow it.
  float& ea = wire_items().simple_ea;
  float rlen = -999.0f, flexc = 0.0f;
  FRCARD();
  FRREA3(ea, rlen, flexc);
  std::int32_t ng = 0;
  if (rlen == -999.0f) {
    if (!guide_count(ctx, ea, ng)) return;
    if (rw::wire::record_words(ng) > r.size()) {
      give_up(ctx);  // not the count the sizing scan read
      return;
    }
    if (g.echo()) {
      PRILFD(1, lpu);
      write_line(lpu, std::string(19, ' ') + "GUIDE POINTS");
      PRILFD(1, lpu);
    }
    for (std::int32_t i = 1; i <= ng; ++i) {
      FixedText name(32);
      std::int32_t idir = 2;
      FRCARD();
      if (FREOF()) {
        ctx.nerr = -999;
        ERRMES(kRoutine, 160, lpu, ctx.nerr);
        return;
      }
      DECC1(name, 32);
      FRINT1(idir);
      std::int32_t id = 0, status = 0;
      ADD_ID(name.view(), id, kCouplingPoints, status);
      if (status != 0) {
        ctx.nerr = -999;
        ERRMES(kRoutine, 165, lpu, ctx.nerr);
        return;
      }
      const double state = idir >= 1 ? 2.0 : idir >= -1 ? -1.0 : -2.0;
      const auto w = rw::wire::guide_word(i);
      r(w) = id;
      r.at(w, 1) = state;
      if (g.echo()) {
        write_line(lpu, Line()
                            .x(5)
                            .a(name.view())
                            .a(state > 0.0    ? "    ACTIVE"
                               : state > -2.0 ? "  NOT ACTIVE"
                                              : "  NOT ENTERED")
                            .str());
      }
    }
    rlen = -999.0f;
    flexc = 0.0f;
    FRCARD();
    FRREA3(ea, rlen, flexc);
  }
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  echo_wire(ctx, ea, rlen, flexc);
  float dampsw = 0.0f;
  FRREA1(dampsw);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  if (dampsw < 0.0f) coupling_message("*** ERROR, DAMPSW can NOT be negative", lpu);
  echo_real(ctx, "Damping in SIMPLE WIRE element", "DAMPSW", dampsw, dampsw < 0.0f, "(FT)");
  if (dampsw < 0.0f) {
    give_up(ctx);
    return;
  }
  std::int32_t irest = 0, ehla = 0, hlacon1 = 0, hlacon2 = 0;
  FRINT4(irest, ehla, hlacon1, hlacon2);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  if (!restoring_flag(g, irest)) return;
  bool flags = flag_valid(ctx, ehla, "EHLA");
  flags = flag_valid(ctx, hlacon1, "HLACON1") && flags;
  flags = flag_valid(ctx, hlacon2, "HLACON2") && flags;
  if (!flags) {
    FRSKIP(0);
    return;
  }
  echo_set_flag(ctx, "HLA EXPORT FLAG FOR COUPLING", "EHLA", ehla);
  echo_set_flag(ctx, "FLAG FOR HLA CONN. CONTROL, END 1", "HLACON1", hlacon1);
  echo_set_flag(ctx, "FLAG FOR HLA CONN. CONTROL, END 2", "HLACON2", hlacon2);
  k(kc::kPoints) = 0;
  k(kc::kRestoring) = irest;
  k(kc::kHlaExport) = ehla;
  k(kc::kHlaControl1) = hlacon1;
  k(kc::kHlaControl2) = hlacon2;
  k(kc::kGuidePoints) = ng;
  r(rw::wire::kStiffness) = ea;
  r(rw::wire::kDamping) = dampsw;
  r(rw::wire::kLength) = rlen;
  r(rw::wire::kFlexibility) = flexc;
  r(rw::wire::kDampingTime) = -1.0;
  PRILFD(1, lpu);
  if (ehla == 1 && !read_hla_name(ctx, kRoutine, 1000, "HLA COUPLING NAME - CHCHLA:", g.chchla)) {
    return;
  }
  if (hlacon1 == 1 && !read_hla_connection(ctx, kRoutine, 1, k(kc::wire::kHlaName1))) return;
  if (hlacon2 == 1 && !read_hla_connection(ctx, kRoutine, 2, k(kc::wire::kHlaName2))) return;
  if (!read_coupling_failure_card(g, {"FAILURE MODE FLAG", true})) return;
  for (std::int32_t w = 0; w < 3; ++w) r.at(rw::wire::kDampingElongation, w) = 0.0;
  g.ni = kc::kRecordWords;
  g.nr = rw::wire::record_words(ng);
  g.read_before = 1;
  g.irest = irest;
  FRCARD();
}

void RECOP3(CouplingSubgroup& g) {
  constexpr std::string_view kRoutine = "RECOP3";
  if (!start_subgroup(g, {"== COUPLING ELEMENT - MULTIPLE WIRE COUPLING ==", kReadBefore, kRoutine,
                          size_multiple_wire}))
    return;
  ReaderContext& ctx = g.ctx;
  const std::int32_t lpu = ctx.lpu;

  WireItems& kept = wire_items();
  FixedText chbran(8);
  FRCARD();
  DECC1(chbran, 8);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  if (g.echo()) {
    PRILFD(2, lpu);
    PRICHA("Branch point identifier", "CHBRAN", chbran.view(), 0, lpu);
  }
  CouplingEnd end;
  end.x = kept.branch_x;
  end.y = kept.branch_y;
  const bool read = read_coupling_end(ctx, {kRoutine, 2, 50, 60, false, 1, 2, false}, end);
  kept.branch_x = end.x;
  kept.branch_y = end.y;
  if (!read) return;
  const auto k = g.kcpl;
  const auto r = g.reals();
  k(kc::kType) = kc::kMultipleWire;
  CHAHOL(chbran.view(), k.span(kc::kEnd1Name, kc::kNameWords), 8);
  store_end_name(k, 2, end);
  k(kc::kTensionerBuilt) = 0;
  k(kc::kHlaControl2) = 0;
  store_end_point(r, rw::branch::kEnd, end);

  float flexc = 0.0f;
  FRCARD();
  FRREA3(kept.multiple_ea, kept.multiple_rlen, flexc);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  echo_wire(ctx, kept.multiple_ea, kept.multiple_rlen, flexc);
  float dampmw = 0.0f;
  FRREA1(dampmw);
  if (FRSTAT() != 0) {
    give_up(ctx);
    coupling_message(kNrunMoved, lpu);
    return;
  }
  if (dampmw < 0.0f) coupling_message("*** ERROR, DAMPMW can NOT be negative", lpu);
  echo_real(ctx, "Damping in MULTIPLE WIRE element", "DAMPMW", dampmw, dampmw < 0.0f, "(FT)");
  if (dampmw < 0.0f) {
    ctx.count_error();
    give_up(ctx);
    return;
  }
  std::int32_t irest = 0, ehla = 0;
  FRINT2(irest, ehla);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  if (!restoring_flag(g, irest)) return;
  if (ehla != 0 && ehla != 1) {
    coupling_message("*** ERROR, EHLA IS NOT VALID", lpu);
    give_up(ctx);
    return;
  }
  echo_set_flag(ctx, "HLA EXPORT FLAG FOR COUPLING", "EHLA", ehla);
  k(kc::kPoints) = 0;
  k(kc::kRestoring) = irest;
  k(kc::kHlaExport) = ehla;
  k(kc::kConnection2) = 0;
  r(rw::branch::kStiffness) = kept.multiple_ea;
  r(rw::branch::kDamping) = dampmw;
  r(rw::branch::kLength) = kept.multiple_rlen;
  r(rw::branch::kFlexibility) = flexc;
  r(rw::branch::kMarker) = -1.0;
  PRILFD(1, lpu);
  if (ehla == 1 && !read_hla_name(ctx, kRoutine, 100, "HLA COUPLING NAME - CHCHLA:", g.chchla)) {
    return;
  }
  if (!read_coupling_failure_card(g, {"FAILURE MODE FLAG", false})) return;
  k(kc::kReferenceWire) = 0;
  for (std::int32_t w = 0; w < 3; ++w) r.at(rw::branch::kDampingTime, w) = 0.0;
  g.ni = kc::kRecordWords;
  g.nr = rw::branch::kRecordWords;
  g.read_before = 1;
  g.irest = irest;
  FRCARD();
}

}  // namespace orva
