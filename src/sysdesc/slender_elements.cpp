/*
 * Reads a group of distributed element forces in two scans over the same cards, the first to count
 * and the second to store. REDHF runs a SlenderRead, whose run() looks for keyword cards and
 * passes them to handlers; a handler's result says whether to go on or to end the group. Depth,
 * diffraction and wind data belong to the element read before them, so element() resets the
 * per-element state that the later handlers test. Many input errors lower a shared count and let
 * reading go on, while an end of file sets it to -999.
 */
#include "sysdesc/slender_elements.h"

#include <array>
#include <cmath>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "runadmin/card_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_slender_waves.h"
#include "sysdesc/depth_tables.h"
#include "sysdesc/diffracted_waves.h"
#include "sysdesc/reader_cards.h"
#include "sysdesc/reader_memory.h"

namespace orva {

namespace {

namespace kd = sysdb::kdhf;
namespace rd = sysdb::rdhf;
namespace kc = sysdb::kddc;

// The values are places in kTable, counted from 1, so the two must keep the same order. The two
// element keywords stand first because accepted_ can limit the search to them.
enum Entry : std::int32_t { kSlender = 1, kFixed, kHlaExport, kDepth, kDiffracted };
const std::array<std::string, 5> kTable = {"SLENELEM    ", "FIXEBODYELEM", "HLA EXPO    ",
                                           "DEPTHYDRCOEF", "DIFFWAVEAPPL"};
const std::array<std::string, 1> kDragTable = {"DRAG        "};

// Two blank lines, a title and its underline, one blank line.
void block_heading(std::string_view title, std::int32_t lpu, std::int32_t blank = 2) {
  PRILFD(blank, lpu);
  PRITEX(title, lpu);
  PRITEX(std::string(title.size(), '-'), lpu);
  PRILFD(1, lpu);
}

void framed(std::string_view title, std::int32_t lpu) {
  const std::string frame(title.size(), '=');
  PRILFD(2, lpu);
  PRITEX(frame, lpu);
  PRITEX(title, lpu);
  PRITEX(frame, lpu);
}

// A message of the group's own formats: a blank line, the first line after one blank, the
// others after 15.
void message(std::initializer_list<std::string_view> lines, std::int32_t unit) {
  PRILFD(1, unit);
  bool first = true;
  for (const std::string_view l : lines) {
    write_line(unit, (first ? " " : std::string(15, ' ')) + std::string(l));
    first = false;
  }
}

class SlenderRead {
 public:
  // The counters and positions are references, so copying the struct into a_ still changes the
  // caller's variables.
  struct Args {
    std::int32_t& iwave;
    View1<std::int32_t> kdhf;
    View1<float> rdhf;
    std::int32_t& ihla;
    View1<std::int32_t> kddc;
    std::int32_t& kddcp;
    View1<float> rddc;
    View1<std::int32_t> txdhf, chdhla;
    std::int32_t ngroup;
    std::int32_t& rddcp;
    std::int32_t& iflag;
    std::int32_t& nelem;
    std::int32_t& nrddc;
    std::int32_t& ndgrp;
    std::int32_t& naero;
    std::int32_t nikdhf, nirdhf;
    std::int32_t& kdwap;
    std::int32_t& nkdwa;
    std::span<std::int32_t> kdwa;
    std::int32_t iscan;
    std::int32_t& nwarn;
    std::int32_t ifile, iquiet, iterm, lpu;
    std::int32_t& ierr;
  };
  explicit SlenderRead(const Args& a)
      : a_(a),
        second_(a.iscan == 2),
        // The counting scan reads into a copy: what it reads must not become the storing scan's
        // values of absent items.
        scratch_(reader_memory().slender),
        mem_(second_ ? reader_memory().slender : scratch_) {}

  void run();

 private:
  // kLoop looks for the next keyword card; kReturn ends the whole group, not just the element.
  enum class Next { kLoop, kReturn };
  bool begin();
  Next element(bool slender);
  bool element_card1(bool slender, bool& flagged);
  void element_card2(bool slender);
  void element_card3(bool slender);
  Next hla_export();
  Next depth();
  Next diffracted();
  Next aero();
  void echo_depth_tables(View1<const float> table, std::int32_t n) const;
  // The record of the element last counted, so elements_ must have been raised before a handler
  // asks for it.
  layout::RecordOf<kd::kLayout, std::int32_t> kdhf_record(std::int32_t& status) const {
    return sysdb::record(kd::kLayout, a_.kdhf, elements_, a_.nikdhf, status);
  }
  layout::RecordOf<rd::kLayout, float> rdhf_record(std::int32_t& status) const {
    return sysdb::record(rd::kLayout, a_.rdhf, elements_, a_.nirdhf, status);
  }
  // A record the first scan sized but the store has no room for: one error, on to the next
  // keyword card.
  bool no_room(std::int32_t status) {
    if (status == 0) return false;
    --a_.ierr;
    FRSKIP(0);
    return true;
  }

  Args a_;
  // Must stay declared ahead of mem_, whose initialiser reads it; members are initialised in the
  // order of declaration.
  bool second_;
  ReaderMemory::Slender scratch_;
  ReaderMemory::Slender& mem_;
  // How many leading entries of kTable FINDID accepts: 2 admits the element keywords alone, 5 all
  // of them.
  std::int32_t accepted_ = 2;
  std::int32_t elements_ = 0;
  std::int32_t kind_ = 0;  // for one DIFF WAVE APPL: 3 slender, 2 fixed body, 0 none
  bool depth_read_ = false, wind_read_ = false;
  std::int32_t ifoadd_ = 0;
  std::int32_t header_ = -2;  // the local KDDC header position
};

void SlenderRead::run() {
  // These start afresh with the group, whereas nrddc, naero and the positions kddcp, rddcp and
  // kdwap carry on from the values passed in.
  a_.iwave = 0;
  a_.ihla = 0;
  a_.ndgrp = 0;
  a_.nkdwa = 0;
  if (!begin()) return;
  for (;;) {
    if (!FREOF()) FRRWND();
    IdWords words;
    std::int32_t e = 0, status = 0;
    FINDID(kTable, words, accepted_, e, a_.iscan, a_.ifile, a_.iquiet, a_.iterm, a_.lpu, status);
    if (status == findid::kEndOfFile) {
      a_.ierr = -999;
      ERRMES("REDHF", 950, a_.lpu, a_.ierr);
      return;
    }
    if (status == findid::kEmptyCard) {
      --a_.ierr;
      FRCARD();
      continue;
    }
    Next next = Next::kLoop;
    if (status == 0) {
      // The first element keyword opens the other entries, so a group has to begin with an
      // element.
      accepted_ = 5;
      switch (e) {
        case kSlender:
        case kFixed:
          next = element(e == kSlender);
          break;
        case kHlaExport:
          next = hla_export();
          break;
        case kDepth:
          next = depth();
          break;
        default:
          next = diffracted();
          break;
      }
    } else {
      // A keyword outside the table ends the group, apart from AERO DESC, which is recognised here
      // by its words. nelem and iflag are set before that test, so they hold either way.
      if (!second_) a_.nelem = elements_;
      a_.iflag = 1;
      if (words[0] != "AERO" || words[1] != "DESC") return;
      next = aero();
    }
    if (next == Next::kReturn) return;
  }
}

bool SlenderRead::begin() {
  std::string line;
  if (!second_) {
    for (std::int32_t k = 0; k < 2; ++k) {
      if (!read_description_line(line, 60, "REDHF", 300, a_.lpu, a_.ierr)) return false;
    }
    FRSKIP(0);
    return true;
  }
  framed("== DISTRIBUTED ELEMENT FORCES " + fmt_i(a_.ngroup, 4) + " ==", a_.lpu);
  // Marks the group as begun; run() sets 1 at the first keyword outside kTable.
  a_.iflag = -1;
  header_ = -2;
  if (a_.ifile >= 2) {
    PRILFD(2, a_.lpu);
    PRITEX("DISTRIBUTED ELEMENT DESCRIPTION - TXDHF", a_.lpu);
    PRITEX(std::string(45, '-'), a_.lpu);
  }
  for (std::int32_t k = 0; k < 2; ++k) {
    std::int32_t status = 0;
    READTX(line, 60, a_.lpu, status);
    if (status == -999) {
      a_.ierr = -999;
      ERRMES("REDHF", 400, a_.lpu, a_.ierr);
      return false;
    }
    // A bad line costs one error and the loop goes on; the end of file ends the group.
    if (status != 0) {
      --a_.ierr;
      continue;
    }
    if (!a_.txdhf.empty()) pack_text(a_.txdhf, 1 + 15 * k, line, 15);
    if (a_.ifile >= 2) PRITEX(line, a_.lpu);
  }
  FRCARD();
  return true;
}

SlenderRead::Next SlenderRead::element(bool slender) {
  // Raised before any card is read, because the records are found through it. Resetting the two
  // flags below lets this element have its own depth table and wind drag.
  ++elements_;
  kind_ = slender ? diffracted_kind::kSlender : diffracted_kind::kFixedElement;
  wind_read_ = false;
  depth_read_ = false;
  if (!second_) {
    FRCARD();
    float spevol = 0.0f, dstmas = 0.0f;
    // Presets for items the card leaves out; without them an absent NSTRIP would count as a bad
    // number of strips.
    std::int32_t ifoadd = 1, ivol = 1, iwdhf = 2, nstrip = 10;
    FRREA2(spevol, dstmas);
    FRINT3(ifoadd, ivol, iwdhf);
    if (slender) FRINT1(nstrip);
    if (FRSTAT() < 0) {
      --a_.ierr;
    } else if (slender && nstrip < 1) {
      PRIINT("NUMBER OF STRIPS", "NSTRIP", nstrip, 1, "", a_.lpu);
      --a_.ierr;
    }
    FRSKIP(0);
    return Next::kLoop;
  }
  a_.nelem = elements_;
  bool flagged = false;
  if (!element_card1(slender, flagged)) return Next::kReturn;
  element_card2(slender);
  return Next::kLoop;
}

bool SlenderRead::element_card1(bool slender, bool& flagged) {
  FRCARD();
  // An absent specific volume takes the value read last, through mem_. An absent mass does so for
  // a fixed body but is 0 for a slender element.
  float spevol = mem_.spevol;
  float dstmas = slender ? 0.0f : mem_.dstmas;
  std::int32_t ifoadd = 1, ivol = 1, iwdhf = 2, nstrip = 10;
  FRREA2(spevol, dstmas);
  FRINT3(ifoadd, ivol, iwdhf);
  if (slender) FRINT1(nstrip);
  mem_.spevol = spevol;
  mem_.dstmas = dstmas;
  // Wave models 3 and 4 need a slender element of at least two strips: IWDHF 3 with NSTRIP 1 is
  // refused and NSTRIP is printed as the reason.
  const std::int32_t highest = !slender ? 2 : nstrip >= 2 ? 4 : 2;
  if (iwdhf > highest || iwdhf < 0) {
    --a_.ierr;
    flagged = true;
    PRIINT("Illegal value", "IWDHF", iwdhf, 1, "", a_.lpu);
    if (slender && iwdhf > highest) PRIINT(" Reason : ", "NSTRIP", nstrip, 0, "", a_.lpu);
  } else if (iwdhf > 0) {
    // The group's value is that of the last element with a legal positive model; 0 leaves it as it
    // was.
    a_.iwave = iwdhf;
  }
  // Reduced to a switch: -3 and 0 give 0, 1 and 5 give 1.
  ifoadd = ifoadd < 1 ? 0 : 1;
  if (FRSTAT() < 0) {
    --a_.ierr;
    return false;
  }
  // Without a wave model there is no wave force to carry up to the surface, so the switch is
  // turned off with a warning rather than an error. The terminal gets the text too unless the run
  // is quiet or the terminal is the print unit itself.
  if (ifoadd == 1 && iwdhf == 0) {
    ifoadd = 0;
    ++a_.nwarn;
    const std::string second = "ELEMENT" + fmt_i(elements_, 3) +
                                " IFOADD is set to ZERO because IWDHF = 0";
    message({"*** WARNING *** Distributed element force", second}, a_.lpu);
    if (a_.iquiet == 0 && a_.iterm != a_.lpu) {
      message({"*** WARNING *** Distributed element force", second}, a_.iterm);
    }
  }
  ifoadd_ = ifoadd;
  if (slender && nstrip < 0) {
    --a_.ierr;
    flagged = true;
    PRIINT("NUMBER OF STRIPS", "NSTRIP", nstrip, 1, "", a_.lpu);
  }
  if (a_.ifile >= 2 || (slender && flagged)) {
    block_heading(slender ? "SLENDER ELEMENT" : "FIXED BODY ELEMENT", a_.lpu);
    PRIREA(slender ? "Specific volume" : "Volume", "SPEVOL", spevol, 0,
           slender ? "(LL)" : "(L3)", a_.lpu);
    PRIREA(slender ? "Distributed mass" : "Mass", "DSTMAS", dstmas, 0, slender ? "(M/L)" : "(M)",
           a_.lpu);
    PRIINT(ifoadd == 1 ? "Wave force is calc. to surf. el." : "Wave force is calc. to z=0",
           "IFOADD", ifoadd, 0, "", a_.lpu);
    PRIINT("Calculation of volume forces.", "IVOL", ivol, 0, "", a_.lpu);
    PRIINT("Wave particle model", "IWDHF", iwdhf, 0, "", a_.lpu);
    if (slender) PRIINT("Number of strips", "NSTRIP", nstrip, 0, "", a_.lpu);
  }
  std::int32_t status = 0;
  const auto k = kdhf_record(status);
  const auto r = rdhf_record(status);
  if (no_room(status)) return true;
  // Cleared whole before filling, so the places for the depth table, diffraction data and wind
  // drag read 0 unless later cards of this element set them.
  for (std::int32_t w = 1; w <= a_.nikdhf; ++w) k.words()(w) = 0;
  k(kd::NSTRIP) = slender ? nstrip : 0;
  k(kd::IFOADD) = ifoadd;
  k(kd::IVOL) = ivol;
  k(kd::IWDHF) = iwdhf;
  k(kd::kAlwaysOne) = 1;
  // Takes the state at this moment: elements stored after an HLA EXPO card get 1, those before it
  // keep 0.
  k(kd::kCosimExport) = a_.ihla;
  r(rd::SPEVOL) = spevol;
  r(rd::DSTMAS) = dstmas;
  return true;
}

void SlenderRead::element_card2(bool slender) {
  FRCARD();
  // Absent coordinates count as 0 and an absent reference point as (1, 1, 1).
  std::array<float, 9> p = {0, 0, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f};
  const View1<float> v(p);
  FRREA3(v(1), v(2), v(3));
  FRREA3(v(4), v(5), v(6));
  FRREA3(v(7), v(8), v(9));
  if (card_failed(a_.ierr)) return;
  if (a_.ifile >= 2) {
    const std::array<std::string_view, 2> titles = {
        slender ? "ELEMENT END POINT 1" : "ELEMENT POSITION",
        slender ? "ELEMENT END POINT 2" : "POINT DEFINING X-AXIS"};
    const std::array<std::array<std::string_view, 3>, 2> names = {
        {{"XEL1", "YEL1", "ZEL1"}, {"XEL2", "YEL2", "ZEL2"}}};
    for (std::int32_t e = 0; e < 2; ++e) {
      block_heading(View1{titles}(e + 1), a_.lpu);
      PRIREA("X-coordinate", View1{View1{names}(e + 1)}(1), v(3 * e + 1), 0, "(L)", a_.lpu);
      PRIREA("Y-coordinate", View1{View1{names}(e + 1)}(2), v(3 * e + 2), 0, "(L)", a_.lpu);
      PRIREA("Z-coordinate", View1{View1{names}(e + 1)}(3), v(3 * e + 3), 0, "(L)", a_.lpu);
    }
    block_heading("DEFINITION OF ELEMENT XY-PLANE", a_.lpu);
    PRIREA("X-reference", "XREF", v(7), 0, "(L)", a_.lpu);
    PRIREA("Y-reference", "YREF", v(8), 0, "(L)", a_.lpu);
    PRIREA("Z-reference", "ZREF", v(9), 0, "(L)", a_.lpu);
  }
  // Summed in double, so the differences of two floats are not rounded to float. Two blank points
  // give 0 and are refused, while (0, 0, 0) and (0, 0, 0.1) pass.
  const double apart = std::fabs(double{v(1)} - v(4)) + std::fabs(double{v(2)} - v(5)) +
                       std::fabs(double{v(3)} - v(6));
  if (apart < 1e-8) {
    PRILFD(1, a_.lpu);
    PRITEX("*** ERROR - WRONG INPUT ***", a_.lpu);
    PRITEX(slender ? "Element end points are identical" : "Point defining x-axis is in origo",
           a_.lpu);
    // The error is counted but the coordinates are stored and the third card is read all the same,
    // which keeps the cards in step.
    --a_.ierr;
  }
  std::int32_t status = 0;
  const auto r = rdhf_record(status);
  if (no_room(status)) return;
  // Relies on the nine words lying in one run from XEL1, in the order of the card.
  for (std::int32_t k = 1; k <= 9; ++k) r.at(rd::XEL1, k - 1) = v(k);
  element_card3(slender);
}

void SlenderRead::element_card3(bool slender) {
  FRCARD();
  std::array<float, 9> c{};
  const View1<float> v(c);
  FRREA3(v(1), v(2), v(3));
  FRREA3(v(4), v(5), v(6));
  FRREA3(v(7), v(8), v(9));
  if (card_failed(a_.ierr)) return;
  if (a_.ifile >= 2) {
    static constexpr std::array<std::string_view, 9> texts = {
        "Quadratic longitudinal drag (X-dir)", "Quadratic transverse drag   (Y-dir)",
        "Quadratic transverse drag   (Z-dir)", "Linear longitudinal drag (X-dir)",
        "Linear transverse drag   (Y-dir)",    "Linear transverse drag   (Z-dir)",
        "Longitudinal added mass (X-dir)",     "Transverse added mass   (Y-dir)",
        "Transverse added mass   (Z-dir)"};
    static constexpr std::array<std::string_view, 9> names = {"C2X", "C2Y", "C2Z", "C1X", "C1Y",
                                                              "C1Z", "AMX", "AMY", "AMZ"};
    const std::array<std::string_view, 3> units = {slender ? "(FT2/L3)" : "(FT2/L2)",
                                                   slender ? "(FT/L2)" : "(FT/L)",
                                                   slender ? "(M/L)" : "(M)"};
    block_heading("HYDRODYNAMIC DATA", a_.lpu);
    for (std::int32_t k = 1; k <= 9; ++k) {
      // The units change after every three values: k = 5 gives (5 - 1) / 3 + 1 = 2, the linear
      // drag unit.
      PRIREA(View1{texts}(k), View1{names}(k), v(k), 0, View1{units}((k - 1) / 3 + 1), a_.lpu);
    }
  }
  std::int32_t status = 0;
  const auto r = rdhf_record(status);
  if (no_room(status)) return;
  for (std::int32_t k = 1; k <= 9; ++k) r.at(rd::C2X, k - 1) = v(k);
  FRCARD();
}

SlenderRead::Next SlenderRead::hla_export() {
  if (!second_) {
    FRCARD();
    FRSKIP(0);
    return Next::kLoop;
  }
  if (a_.ifile >= 2) framed("== HLA EXPORT OF DiEleFo ==", a_.lpu);
  std::string name;
  std::int32_t status = 0;
  READTX(name, 120, a_.lpu, status);
  if (status == -999) {
    a_.ierr = -999;
    ERRMES("REDHF", 1000, a_.lpu, a_.ierr);
    return Next::kReturn;
  }
  if (status != 0) {
    --a_.ierr;
  } else {
    if (!a_.chdhla.empty()) pack_text(a_.chdhla, 1, name, 30);
    if (a_.ifile >= 2) {
      PRILFD(1, a_.lpu);
      PRITEX("HLA DiElForce NAME - CHDHLA:", a_.lpu);
      PRITEX(name, a_.lpu);
    }
  }
  // Set even when the name could not be read, so elements that follow are still marked for export.
  a_.ihla = 1;
  FRCARD();
  return Next::kLoop;
}

SlenderRead::Next SlenderRead::depth() {
  ++a_.ndgrp;
  std::int32_t ndepth = 0;
  if (!second_) {
    FRCARD();
    FRINT1(ndepth);
    if (card_failed(a_.ierr)) return Next::kLoop;
    if (ndepth >= 2) {
      // Eleven columns for each depth and one word for the reference: 5 depths add 56 words.
      a_.nrddc += 11 * ndepth + 1;
    } else {
      PRIINT("NUMBER OF DEPTHS", "NDEPTH", ndepth, 1, "", a_.lpu);
      --a_.ierr;
    }
    FRSKIP(0);
    return Next::kLoop;
  }
  framed("== DEPTH DEPENDENT COEFFICIENTS ==", a_.lpu);
  std::int32_t status = 0;
  const auto k = kdhf_record(status);
  // An element has one depth table. A second one ends the group, whereas a missing record is one
  // error and the search goes on.
  if (depth_read_ || status != 0) {
    FRSKIP(0);
    if (status != 0) {
      --a_.ierr;
      return Next::kLoop;
    }
    message({"*** ERROR *** Depth dependent hydr. coef.", "have been read previously    ",
             "for this element."},
            a_.lpu);
    --a_.ierr;
    ERRMES("REDHF", 8400, a_.lpu, a_.ierr);
    return Next::kReturn;
  }
  depth_read_ = true;
  // The element keeps the running position kddcp, while header_ further down counts within this
  // group's part of KDDC.
  k(kd::kDepthTable) = a_.kddcp;
  a_.kddcp += kc::kWords;
  FRCARD();
  FRINT1(ndepth);
  if (card_failed(a_.ierr)) return Next::kReturn;
  const std::int32_t bad = ndepth < 2 ? 1 : 0;
  if (a_.ifile >= 2 || bad != 0) PRIINT("Number of depths", "NDEPTH", ndepth, bad, "", a_.lpu);
  if (bad != 0) {
    --a_.ierr;
    FRSKIP(0);
    return Next::kLoop;
  }
  float zcoef = 0.0f;
  FRREA1(zcoef);
  if (card_failed(a_.ierr)) {
    ERRMES("REDHF", 600, a_.lpu, a_.ierr);
    return Next::kReturn;
  }
  if (a_.ifile >= 2) PRIREA("Reference for position dependency", "ZCOEF", zcoef, 0, "(L)", a_.lpu);
  const std::int32_t p = a_.rddcp;
  const std::int32_t n = ndepth;
  const View1<float> table = a_.rddc.subview(p, kc::kColumns * n + 1, status);
  header_ += kc::kWords;
  const auto header =
      layout::record_view(kc::kLayout, a_.kddc.subview(header_, kc::kWords, status));
  if (no_room(status)) return Next::kLoop;
  table(1) = zcoef;
  header(kc::kDepths) = n;
  header(kc::kIfoadd) = ifoadd_;
  header(kc::kTableStart) = p;
  const View1<float> columns = table.from(2);
  // The table is stored column by column: with 4 depths, column 3 of depth 2 is word (3 - 1) * 4 +
  // 2 = 10.
  const auto cell = [&](std::int32_t c, std::int32_t j) -> float& { return columns((c - 1) * n + j); };
  RowDirection direction;
  // A depth takes two cards, the first with columns 1 to 5 and the second with columns 6 to 11.
  for (std::int32_t j = 1; j <= n; ++j) {
    FRCARD();
    std::array<float, 6> row{};
    const View1<float> r(row);
    FRREA5(r(1), r(2), r(3), r(4), r(5));
    if (card_failed(a_.ierr)) return Next::kReturn;
    for (std::int32_t c = 1; c <= 5; ++c) cell(c, j) = r(c);
    // Compared with the row before, so the test starts at the second depth. A break in the order
    // is counted and the remaining rows are still read.
    if (j >= 2 && !direction.next(j, cell(1, j - 1), cell(1, j))) {
      PRILFD(1, a_.lpu);
      write_line(a_.lpu, direction.increasing()
                             ? " *** ERROR, Vert. pos. must be increasing or decreasing"
                             : " *** ERROR, Vert. pos. must be increasing           or decreasing");
      --a_.ierr;
    }
    FRCARD();
    row.fill(0.0f);
    FRREA6(r(1), r(2), r(3), r(4), r(5), r(6));
    if (card_failed(a_.ierr)) return Next::kLoop;
    for (std::int32_t c = 6; c <= 11; ++c) cell(c, j) = r(c - 5);
  }
  // Moved once the whole table is in, so the next table starts right behind it: 5 depths from word
  // 1 put it at 57.
  a_.rddcp += kc::kColumns * n + 1;
  if (a_.ifile >= 2) echo_depth_tables(columns, n);
  // Reversed after the echo, which thus shows the order of the cards, while the stored positions
  // rise from row to row.
  if (direction.decreasing()) reverse_rows(columns, n, kc::kColumns);
  a_.nrddc += kc::kColumns * n + 1;
  FRCARD();
  return Next::kLoop;
}

void SlenderRead::echo_depth_tables(View1<const float> table, std::int32_t n) const {
  const std::int32_t lpu = a_.lpu;
  block_heading("DEPTH DEPENDENCY:", lpu);
  struct Block {
    std::string_view title, heading;
    std::int32_t first, count;
  };
  static constexpr std::array<Block, 3> blocks = {{
      {"Relative added mass in element x, y and z-dir.",
       "VERT. POS.     RVOL            RAM1           RAM2           RAM3", 2, 4},
      {"Relative lin. drag in element x, y and z-dir.",
       "VERT. POS.      RCLX           RCLY           RCLZ    ", 6, 3},
      {"Relative quad. drag in element x, y and z-dir.",
       "VERT. POS.      RCQX           RCQY           RCQZ", 9, 3},
  }};
  // Column 1, the vertical position, leads each line, and the three blocks take columns 2 to 5, 6
  // to 8 and 9 to 11.
  for (const Block& b : blocks) {
    PRILFD(1, lpu);
    PRITEX(b.title, lpu);
    PRITEX(b.heading, lpu);
    PRITEX("  (L)", lpu);
    for (std::int32_t j = 1; j <= n; ++j) {
      Line line;
      line.x(4).g(table(j), 11, 4);
      for (std::int32_t c = b.first; c < b.first + b.count; ++c) {
        line.x(4).g(table((c - 1) * n + j), 11, 4);
      }
      write_line(lpu, line.str());
    }
  }
}

SlenderRead::Next SlenderRead::diffracted() {
  // kind_ is cleared after a successful application, so a second one for the same element is
  // refused here as well.
  if (kind_ == 0) {
    message({"*** ERROR *** DIFFRACTED WAVE APPLICATION data",
             "must be related to SLENDER ELEMENT", "or to FIXED BODY ELEMENT."},
            a_.lpu);
    --a_.ierr;
    ERRMES("REDHF", 8450, a_.lpu, a_.ierr);
    return Next::kReturn;
  }
  layout::RecordOf<kd::kLayout, std::int32_t> k;
  if (second_) {
    std::int32_t status = 0;
    k = kdhf_record(status);
    // The application's first word is set to 0 ahead of REDWAA, so room for that one word is
    // checked first.
    const View1<std::int32_t> first = View1<std::int32_t>(a_.kdwa).subview(a_.kdwap, 1, status);
    if (no_room(status)) return Next::kLoop;
    first(1) = 0;
    k(kd::kDiffractedApplication) = a_.kdwap;
  }
  std::int32_t nwords = 0;
  REDWAA(kind_, a_.kdwap, nwords, a_.kdwa, a_.iscan, a_.ifile, a_.lpu, a_.ierr);
  if (a_.ierr != 0) {
    ERRMES("REDHF", 5000, a_.lpu, a_.ierr);
    return Next::kReturn;
  }
  // With nothing stored the position would point at words that are not this element's, so the
  // record goes back to 0.
  if (second_ && nwords == 0) k(kd::kDiffractedApplication) = 0;
  kind_ = 0;
  a_.nkdwa += nwords;
  return Next::kLoop;
}

SlenderRead::Next SlenderRead::aero() {
  if (elements_ == 0) {
    // Nothing to belong to: the sub-group is passed over whole.
    message({"*** ERROR *** AERO DRAG data", "given before any element of the group"}, a_.lpu);
    --a_.ierr;
    FRCARD();
    FRSKIP(0);
    return Next::kLoop;
  }
  if (second_ && wind_read_) {
    message({"*** ERROR *** AERO DRAG data", "have ALREADY been read for this element"}, a_.lpu);
    --a_.ierr;
    ERRMES("REDHF", 8492, a_.lpu, a_.ierr);
    return Next::kReturn;
  }
  wind_read_ = true;
  ++a_.naero;
  FRCARD();
  IdWords words;
  std::int32_t e = 0, status = 0;
  READID(kDragTable, words, 1, e, 0, status);
  if (status != 0) {
    message({"*** ERROR *** Text AERO DRAG not found", "after AERODYNAMIC DESCRIPTION"}, a_.lpu);
    // The end of file is final and sets -999; any other mismatch costs one error. Both end the
    // group.
    if (FREOF()) {
      a_.ierr = -999;
    } else {
      --a_.ierr;
    }
    ERRMES("REDHF", 8470, a_.lpu, a_.ierr);
    return Next::kReturn;
  }
  FRCARD();
  // The view writes straight into mem_, so an absent coefficient keeps the value of the last drag
  // card read; the first scan works on its copy.
  View1<float> c2w(mem_.c2w);
  FRREA3(c2w(1), c2w(2), c2w(3));
  if (FRSTAT() < 0) {
    FRSKIP(0);
    message({"*** ERROR *** AERO DRAG data", "NOT read correctly"}, a_.lpu);
    --a_.ierr;
    ERRMES("REDHF", 8490, a_.lpu, a_.ierr);
    return Next::kReturn;
  }
  // From here the element keywords alone are accepted, so an element's HLA, depth and diffraction
  // cards have to come before its wind data.
  accepted_ = 2;
  ++a_.naero;
  FRCARD();
  if (!second_) return Next::kLoop;
  if (a_.ifile >= 2) {
    block_heading("WIND DRAG DATA", a_.lpu, 1);
    PRIREA("Quadratic longitudinal drag (X-dir)", "C2WX", c2w(1), 0, "(FT2/L3)", a_.lpu);
    PRIREA("Quadratic transverse drag (Y-dir)", "C2WY", c2w(2), 0, "(FT2/L3)", a_.lpu);
    PRIREA("Quadratic transverse drag (Z-dir)", "C2WZ", c2w(3), 0, "(FT2/L3)", a_.lpu);
  }
  status = 0;
  const auto k = kdhf_record(status);
  const auto r = rdhf_record(status);
  if (no_room(status)) return Next::kLoop;
  k(kd::kWindDrag) = 1;
  for (std::int32_t w = 1; w <= 3; ++w) r.at(rd::C2WX, w - 1) = c2w(w);
  return Next::kLoop;
}

}  // namespace

// ISCAN 2 stores and any other value counts. The counting call has to come first, since the
// records are sized from its totals.
void REDHF(std::int32_t& IWAVE, std::span<std::int32_t> KDHF, std::span<float> RDHF,
           std::int32_t& IHLA, std::span<std::int32_t> KDDC, std::int32_t& KDDCP,
           std::span<float> RDDC, std::span<std::int32_t> TXDHF, std::span<std::int32_t> CHDHLA,
           std::int32_t NGROUP, std::int32_t& RDDCP, std::int32_t& IFLAG, std::int32_t& NELEM,
           std::int32_t& NRDDC, std::int32_t& NDGRP, std::int32_t& NAERO, std::int32_t NIKDHF,
           std::int32_t NIRDHF, std::int32_t& KDWAP, std::int32_t& NKDWA,
           std::span<std::int32_t> KDWA, std::int32_t ISCAN, std::int32_t& NWARN,
           std::int32_t IFILE, std::int32_t IQUIET, std::int32_t ITERM, std::int32_t IUNIT,
           std::int32_t& ierr) {
  SlenderRead(SlenderRead::Args{IWAVE, KDHF, RDHF, IHLA, KDDC, KDDCP, RDDC, TXDHF, CHDHLA, NGROUP,
                                RDDCP, IFLAG, NELEM, NRDDC, NDGRP, NAERO, NIKDHF, NIRDHF, KDWAP,
                                NKDWA, KDWA, ISCAN, NWARN, IFILE, IQUIET, ITERM, IUNIT, ierr})
      .run();
}

}  // namespace orva
