#include "sysdesc/small_body.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "runadmin/card_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "sysdesc/depth_tables.h"
#include "sysdesc/diffracted_waves.h"
#include "sysdesc/reader_cards.h"
#include "sysdesc/reader_memory.h"

namespace orva {

namespace {

// True when `add` more words leave the record's count within what it can hold.
bool fits(std::int32_t nwords, std::int64_t add) { return nwords + add <= INT32_MAX; }

namespace rs = sysdb::rsml;

enum Entry : std::int32_t { kDepth = 1, kSoil, kDiffracted };
const std::array<std::string, 3> kTable = {"DEPTHYDRCOEF", "SOILPENE    ", "DIFFWAVEAPPL"};

constexpr std::string_view kPreviously =
    "*** ERROR, SMALL VOLUME HYDRODYNAMIC DATA HAS BEEN READ PREVIOUSLY FOR THIS BODY";

void framed(std::string_view title, std::int32_t lpu, std::int32_t blank = 2) {
  const std::string frame(title.size(), '=');
  PRILFD(blank, lpu);
  PRITEX(frame, lpu);
  PRITEX(title, lpu);
  PRITEX(frame, lpu);
}

// The one-line error format: a blank line, the text after one blank.
void one_line(std::string_view text, std::int32_t lpu) {
  PRILFD(1, lpu);
  write_line(lpu, " " + std::string(text));
}

// A table's heading and rows: 3 blanks and the depth, then each value after 2 blanks.
void echo_table(std::string_view title, std::string_view heading, View1<const float> table,
                std::int32_t n, std::int32_t first, std::int32_t count, std::int32_t lpu) {
  if (!title.empty()) {
    PRILFD(2, lpu);
    PRITEX(title, lpu);
    PRITEX(std::string(title.size(), '-'), lpu);
  }
  PRILFD(1, lpu);
  write_line(lpu, heading);
  write_line(lpu, "  (L)");
  for (std::int32_t j = 1; j <= n; ++j) {
    Line line;
    line.x(3).f(table(j), 8, 2);
    for (std::int32_t c = first; c < first + count; ++c) line.x(2).g(table((c - 1) * n + j), 11, 4);
    write_line(lpu, line.str());
  }
}

class SmallBodyRead {
 public:
  struct Args {
    View1<float> rsml;
    View1<std::int32_t> txsml;
    std::int32_t &nwords, &ndepth, &idref, &isoil, &ndfric, &ndcap, &iflag, &kdwap;
    std::span<std::int32_t> kdwa;
    std::int32_t &nkdwa, &isoilx;
    std::int32_t iscan, ibdtyp;
    float rhow;
    std::int32_t ifile, iquiet, iterm, lpu;
    std::int32_t& ierr;
  };
  explicit SmallBodyRead(const Args& a) : a_(a), second_(a.iscan == 2) {}
  void run();

 private:
  enum class Next { kLoop, kReturn };
  bool begin();
  void data_cards();
  Next depth();
  Next soil();
  Next diffracted();
  // Row j of a table of n rows from word `first` of RSML; false after an item error (counted,
  // passed over to the next keyword card). The direction is checked on column 1.
  bool table_row(View1<float> table, std::int32_t n, std::int32_t j, std::int32_t columns,
                 RowDirection& direction, bool negative_depths);
  View1<float> room(std::int32_t first, std::int32_t n) {
    std::int32_t status = 0;
    const View1<float> v = a_.rsml.subview(first, n, status);
    if (status != 0) {
      --a_.ierr;
      FRSKIP(0);
    }
    return v;
  }
  // The n words from word `first` of the record, checked as room() checks them.
  View1<float> room(layout::word_t<rs::kLayout> first, std::int32_t n) {
    return room(first.position(), n);
  }
  // The record's fixed words, read by name; empty (the error counted) without room.
  layout::RecordOf<rs::kLayout, float> fixed_words() {
    return layout::record_view(rs::kLayout, room(1, rs::kFixedWords));
  }

  Args a_;
  bool second_;
  bool depth_read_ = false, soil_read_ = false;
};

void SmallBodyRead::run() {
  if (!begin()) return;
  for (;;) {
    if (!FREOF()) FRRWND();
    IdWords words;
    std::int32_t e = 0, status = 0;
    FINDID(kTable, words, 3, e, a_.iscan, a_.ifile, a_.iquiet, a_.iterm, a_.lpu, status);
    if (status == findid::kEndOfFile) {
      a_.ierr = -999;
      ERRMES("RERSML", 950, a_.lpu, a_.ierr);
      return;
    }
    if (status == findid::kEmptyCard) {
      --a_.ierr;
      FRCARD();
      continue;
    }
    if (status != 0) return;
    const Next next = e == kDepth ? depth() : e == kSoil ? soil() : diffracted();
    if (next == Next::kReturn) return;
  }
}

bool SmallBodyRead::begin() {
  std::string line;
  if (!second_) {
    a_.nwords = 0;
    a_.nkdwa = 0;
    for (std::int32_t k = 0; k < 2; ++k) {
      if (!read_description_line(line, 60, "RERSML", 400, a_.lpu, a_.ierr)) return false;
    }
    a_.nwords = rs::kFixedWords;
    FRSKIP(0);
    return true;
  }
  framed("== SMALL BODY HYDRODYNAMIC DATA ==", a_.lpu);
  if (a_.iflag != 0) {
    FRSKIP(0);
    one_line(kPreviously, a_.lpu);
    --a_.ierr;
    ERRMES("RERSML", 8200, a_.lpu, a_.ierr);
    return false;
  }
  a_.iflag = -1;
  a_.ndepth = a_.isoil = a_.ndfric = a_.ndcap = 0;
  a_.nwords = rs::kFixedWords;
  if (a_.ifile >= 2) {
    PRILFD(2, a_.lpu);
    PRITEX("SMALL BODY HYDRODYNAMIC DATA DESCRIPTION - TXSML", a_.lpu);
    PRITEX(std::string(48, '-'), a_.lpu);
  }
  for (std::int32_t k = 0; k < 2; ++k) {
    if (!read_description_line(line, 60, "RERSML", 500, a_.lpu, a_.ierr)) return false;
    if (!a_.txsml.empty()) pack_text(a_.txsml, 1 + 15 * k, line, 15);
    if (a_.ifile >= 2) PRITEX(line, a_.lpu);
  }
  data_cards();
  return true;
}

void SmallBodyRead::data_cards() {
  ReaderMemory::SmallBody& m = reader_memory().small_body;
  struct Item {
    std::string_view text, name, unit;
  };
  static constexpr std::array<Item, 10> items = {{
      {"FULLY SUBMERGED VOLUME", "SVOL", "(L**3)"},
      {"ADDED MASS DOF 1, SUBMERGED", "SAM1", "(M)"},
      {"ADDED MASS DOF 2, SUBMERGED", "SAM2", "(M)"},
      {"ADDED MASS DOF 3, SUBMERGED", "SAM3", "(M)"},
      {"LINEAR DRAG DOF 1, SUBMERGED", "SC11", "(FT/L)"},
      {"LINEAR DRAG DOF 2, SUBMERGED", "SC12", "(FT/L)"},
      {"LINEAR DRAG DOF 3, SUBMERGED", "SC13", "(FT/L)"},
      {"QUADRATIC DRAG DOF 1, SUBMERGED", "SC21", "(F(T/L)**2)"},
      {"QUADRATIC DRAG DOF 2, SUBMERGED", "SC22", "(F(T/L)**2)"},
      {"QUADRATIC DRAG DOF 3, SUBMERGED", "SC23", "(F(T/L)**2)"},
  }};
  std::array<float, 10> values{};
  const View1<float> v(values);
  bool flagged = false;
  // Card 3 holds one value, cards 4-6 three each.
  for (std::int32_t card = 0, k = 1; card < 4; ++card) {
    FRCARD();
    const std::int32_t n = card == 0 ? 1 : 3;
    if (card == 0) {
      FRREA1(m.svol);
      v(1) = m.svol;
    } else {
      std::array<float, 3>& a = card == 1 ? m.sam : card == 2 ? m.sc1 : m.sc2;
      View1<float> av(a);
      FRREA3(av(1), av(2), av(3));
      for (std::int32_t i = 1; i <= 3; ++i) v(k + i - 1) = av(i);
    }
    if (card_failed(a_.ierr)) return;
    for (std::int32_t i = k; i < k + n; ++i) {
      const std::int32_t bad = v(i) < 0.0f ? 1 : 0;
      a_.ierr -= bad;
      flagged = flagged || bad != 0;
      const Item& it = View1{items}(i);
      if (a_.ifile >= 2 || bad != 0) PRIREA(it.text, it.name, v(i), bad, it.unit, a_.lpu);
    }
    k += n;
  }
  const auto rec = fixed_words();
  if (rec.empty()) return;
  for (std::int32_t i = 1; i <= 10; ++i) rec.at(rs::SVOL, i - 1) = v(i);
  if (!flagged) a_.iflag = 1;
  FRCARD();
}

bool SmallBodyRead::table_row(View1<float> table, std::int32_t n, std::int32_t j,
                              std::int32_t columns, RowDirection& direction,
                              bool negative_depths) {
  FRCARD();
  std::array<float, 5> row{};
  const View1<float> r(row);
  FRREA5(r(1), r(2), r(3), r(4), r(5));
  if (card_failed(a_.ierr)) return false;
  for (std::int32_t c = 1; c <= std::min(columns, 5); ++c) table((c - 1) * n + j) = r(c);
  if (j >= 2 && !direction.next(j, table(j - 1), table(j))) {
    one_line("*** ERROR, depths must be increasing or decreasing", a_.lpu);
    --a_.ierr;
  }
  if (negative_depths && table(j) > 0.0f) {
    one_line("*** ERROR *** DEPTHS SHOULD BE NEGATIVE", a_.lpu);
    --a_.ierr;
  }
  return true;
}

SmallBodyRead::Next SmallBodyRead::depth() {
  std::int32_t ndepth = 0;
  if (!second_) {
    FRCARD();
    FRINT1(ndepth);
    if (FRSTAT() < 0) {
      --a_.ierr;
    } else if (ndepth < 0 || !fits(a_.nwords, std::int64_t{rs::kDepthColumns} * ndepth)) {
      PRIINT("NUMBER OF DEPTHS", "NDEPTH", ndepth, 1, "", a_.lpu);
      --a_.ierr;
    } else {
      a_.nwords += rs::kDepthColumns * ndepth;
    }
    FRSKIP(0);
    return Next::kLoop;
  }
  framed("== DEPTH DEPENDENT COEFFICIENTS ==", a_.lpu);
  if (depth_read_) {
    FRSKIP(0);
    one_line(kPreviously, a_.lpu);
    --a_.ierr;
    ERRMES("RERSML", 8200, a_.lpu, a_.ierr);
    return Next::kReturn;
  }
  depth_read_ = true;
  FRCARD();
  FRINT1(ndepth);
  if (card_failed(a_.ierr)) return Next::kReturn;
  if (ndepth < 1) {
    PRIINT("NUMBER OF DEPTHS", "NDEPTH", ndepth, 1, "", a_.lpu);
    --a_.ierr;
    FRSKIP(0);
    return Next::kLoop;
  }
  if (a_.ifile >= 2) PRIINT("NUMBER OF DEPTHS", "NDEPTH", ndepth, 0, "", a_.lpu);
  float zcoef = 0.0f;
  FRREA1(zcoef);
  if (card_failed(a_.ierr)) {
    ERRMES("RERSML", 600, a_.lpu, a_.ierr);
    return Next::kReturn;
  }
  if (a_.ifile >= 2) PRIREA("REFERENCE FOR POSITION DEPENDENCY", "ZCOEF", zcoef, 0, "(L)", a_.lpu);
  const auto fixed = fixed_words();
  if (fixed.empty()) return Next::kLoop;
  fixed(rs::ZCOEF) = zcoef;
  std::int32_t idref = 1;
  FRINT1(idref);
  if (card_failed(a_.ierr)) return Next::kReturn;
  const std::int32_t bad = idref == 1 || idref == 2 ? 0 : 1;
  if (a_.ifile >= 2 || bad != 0) {
    PRIINT("REFERENCE FOR DEPTH DEPENDENCY", "IDREF", idref, bad,
           idref == 1 ? "WAVE ELECATION" : idref == 2 ? "CONSTANT" : "", a_.lpu);
  }
  if (bad != 0) {
    --a_.ierr;
    FRSKIP(0);
    return Next::kLoop;
  }
  a_.idref = idref;
  const std::int32_t n = ndepth;
  const std::int32_t soil_words =
      soil_read_ ? rs::kForceColumns * a_.ndfric + rs::kCapacityColumns * a_.ndcap : 0;
  const View1<float> area = room(rs::kTables, rs::kDepthColumns * n + soil_words);
  if (area.empty() && n > 0) return Next::kLoop;
  // Soil tables read before move up behind the depth table.
  for (std::int32_t w = soil_words; w >= 1; --w) area(rs::kDepthColumns * n + w) = area(w);
  a_.ndepth = n;
  RowDirection direction;
  for (std::int32_t j = 1; j <= n; ++j) {
    if (!table_row(area, n, j, 5, direction, false)) return Next::kReturn;
    FRCARD();
    std::array<float, 6> row{};
    const View1<float> r(row);
    FRREA6(r(1), r(2), r(3), r(4), r(5), r(6));
    if (card_failed(a_.ierr)) return Next::kLoop;
    for (std::int32_t c = 6; c <= 11; ++c) area((c - 1) * n + j) = r(c - 5);
  }
  if (a_.ifile >= 2) {
    echo_table("DEPTH DEPENDENCY:", " DEPTH    RVOL       RAM1        RAM2         RAM3", area, n,
               2, 4, a_.lpu);
    echo_table("", " DEPTH   RC11      RC12       RC13    ", area, n, 6, 3, a_.lpu);
    echo_table("", " DEPTH   RC21      RC22       RC23    ", area, n, 9, 3, a_.lpu);
  }
  if (direction.decreasing()) reverse_rows(area, n, rs::kDepthColumns);
  a_.nwords += rs::kDepthColumns * n;
  FRCARD();
  return Next::kLoop;
}

SmallBodyRead::Next SmallBodyRead::soil() {
  std::int32_t isoil = 0, ndfric = 0, ndcap = 0;
  const std::int32_t lpu = a_.lpu;
  if (!second_) {
    FRCARD();
    FRINT3(isoil, ndfric, ndcap);
    if (FRSTAT() < 0) {
      --a_.ierr;
    } else if (ndfric < 0) {
      PRIINT("NUMBER OF SOIL FORCE DEPTHS", "NDFRIC", ndfric, 1, "", lpu);
      --a_.ierr;
    } else if (ndcap < 0) {
      PRIINT("NUMBER OF SOIL CAPACITY DEPTHS", "NDCAP", ndcap, 1, "", lpu);
      --a_.ierr;
    } else if (!fits(a_.nwords, std::int64_t{rs::kForceColumns} * ndfric +
                                    std::int64_t{rs::kCapacityColumns} * ndcap)) {
      PRIINT("NUMBER OF SOIL FORCE DEPTHS", "NDFRIC", ndfric, 1, "", lpu);
      --a_.ierr;
    } else {
      a_.nwords += rs::kForceColumns * ndfric + rs::kCapacityColumns * ndcap;
    }
    FRSKIP(0);
    return Next::kLoop;
  }
  PRILFD(2, lpu);
  PRITEX("============================", lpu);
  PRITEX("== SOIL PENETRATION MODEL ==", lpu);
  PRITEX("============================", lpu);
  if (soil_read_) {
    FRSKIP(0);
    one_line("*** ERROR, SOIL PENETRATIUON DATA HAS BEEN READ PREVIOUSLY FOR THIS BODY", lpu);
    --a_.ierr;
    ERRMES("RERSML", 8300, lpu, a_.ierr);
    return Next::kReturn;
  }
  soil_read_ = true;
  FRCARD();
  FRINT3(isoil, ndfric, ndcap);
  if (card_failed(a_.ierr)) return Next::kReturn;
  const bool closed = isoil == 2;
  const std::int32_t bad_model = isoil == 1 || isoil == 2 || isoil == 11 ? 0 : 1;
  if (a_.ifile >= 2 || bad_model != 0) {
    PRIINT("SOIL PENETRATION MODEL", "ISOIL", isoil, bad_model,
           isoil == 1   ? "OPEN STRUCTURE"
           : closed     ? "CLOSED CELL"
           : isoil == 11 ? "OPEN STRUC, HOR. SLIDING"
                        : "",
           lpu);
  }
  const auto refuse = [&] {
    --a_.ierr;
    FRSKIP(0);
    return Next::kLoop;
  };
  if (bad_model != 0) return refuse();
  const std::int32_t bad_fric = ndfric < 1 ? 1 : 0;
  if (a_.ifile >= 2 || bad_fric != 0) {
    PRIINT("NUMBER OF SOIL FORCE DEPTHS", "NDFRIC", ndfric, bad_fric, "", lpu);
  }
  if (bad_fric != 0) return refuse();
  if (closed) {
    const std::int32_t bad_cap = ndcap < 1 ? 1 : 0;
    if (a_.ifile >= 2 || bad_cap != 0) {
      PRIINT("NUMBER OF SOIL CAPACITY DEPTHS", "NDCAP", ndcap, bad_cap, "", lpu);
    }
    if (bad_cap != 0) return refuse();
  }
  a_.isoil = isoil;
  a_.ndfric = ndfric;
  a_.ndcap = ndcap;
  FRCARD();
  std::array<float, 5> p{};
  const View1<float> v(p);
  std::int32_t further = 0;
  FRREA5(v(1), v(2), v(3), v(4), v(5));
  FRINT1(further);
  if (card_failed(a_.ierr)) {
    ERRMES("RERSML", 600, lpu, a_.ierr);
    return Next::kReturn;
  }
  a_.isoilx = further;
  const auto flag = [&](bool bad) {
    a_.ierr -= bad ? 1 : 0;
    return bad ? 1 : 0;
  };
  std::int32_t b = flag(v(1) > 0.0f);
  if (a_.ifile >= 2 || b != 0) PRIREA("COORDINATE OF FIRST CONTACT", "ZCONT", v(1), b, "(L)", lpu);
  b = flag(v(2) > 0.0f);
  if (a_.ifile >= 2 || b != 0) PRIREA("MAXIMUM PENETRATION", "PENETR", v(2), b, "(L)", lpu);
  b = flag(v(3) < 0.0f);
  if (a_.ifile >= 2 || b != 0) PRIREA("SOIL BUOYANCY CROSS-SECTION", "BAREA", v(3), b, "(L*L)", lpu);
  if (b != 0) one_line("*** ERROR, Cross section area cannot negative.", lpu);
  b = flag(a_.rhow > v(4));
  if (a_.ifile >= 2 || b != 0) PRIREA("SOIL MASS DENSITY", "SODENS", v(4), b, "(M/V)", lpu);
  if (b != 0) one_line("*** ERROR, Soil density cannot be less than density of water.", lpu);
  if (isoil != 1) {
    b = flag(v(5) < 0.0f);
    if (b != 0) one_line("*** ERROR, Cross section area cannot negative.", lpu);
    if (a_.ifile >= 2 || b != 0) PRIREA("CAVITY SECTION AREA", "CAREA", v(5), b, "(L*L)", lpu);
  }
  const std::int32_t n = a_.ndepth;
  const std::int32_t first = rs::kFixedWords + rs::kDepthColumns * n + 1;
  const auto fixed = fixed_words();
  const View1<float> tables =
      room(first, rs::kForceColumns * ndfric + (closed ? rs::kCapacityColumns * ndcap : 0));
  if (fixed.empty() || tables.empty()) return Next::kLoop;
  for (std::int32_t k = 1; k <= 4; ++k) fixed.at(rs::ZCONT, k - 1) = v(k);
  if (isoil != 1) fixed(rs::CAREA) = v(5);
  struct Check {
    std::string_view text, name, unit;
    bool upward;  // refused above 0, else below 0
  };
  static constexpr std::array<Check, 4> force_checks = {{
      {"SOIL FORCE DOWNWARDS", "FTIPDO", "(F)", false},
      {"SOIL FORCE UPWARDS", "FTIPUP", "(F)", true},
      {"SOIL FORCE ", "FWALL", "(F)", false},
      {"HOR. FRIC. FORCE ", "FRICH", "(F)", false},
  }};
  RowDirection forces;
  for (std::int32_t j = 1; j <= ndfric; ++j) {
    if (!table_row(tables, ndfric, j, rs::kForceColumns, forces, true)) return Next::kReturn;
    for (std::int32_t c = 2; c <= rs::kForceColumns; ++c) {
      const float x = tables((c - 1) * ndfric + j);
      const Check& ch = View1{force_checks}(c - 1);
      if (ch.upward ? x > 0.0f : x < 0.0f) {
        PRIREA(ch.text, ch.name, x, 1, ch.unit, lpu);
        --a_.ierr;
      }
    }
  }
  if (a_.ifile >= 2) {
    echo_table("SOIL PENETRATION FORCES", " DEPTH   FTIPDO    FTIPUP     FWALL   FRICH", tables,
               ndfric, 2, 4, lpu);
  }
  if (forces.decreasing()) reverse_rows(tables, ndfric, rs::kForceColumns);
  if (closed) {
    static constexpr std::array<Check, 3> capacity_checks = {{
        {"SOIL CAPACITY", "SOILFR", "(F)", false},
        {"DEPTH OF SOIL FRACTURE", "FRCDEP", "(F)", false},
        {"SUCTION PRESSURS", "PSUCT", "(F/A)", false},
    }};
    const View1<float> capacity = tables.from(rs::kForceColumns * ndfric + 1);
    RowDirection direction;
    for (std::int32_t j = 1; j <= ndcap; ++j) {
      if (!table_row(capacity, ndcap, j, rs::kCapacityColumns, direction, true)) {
        return Next::kReturn;
      }
      for (std::int32_t c = 2; c <= rs::kCapacityColumns; ++c) {
        const float x = capacity((c - 1) * ndcap + j);
        const Check& ch = View1{capacity_checks}(c - 1);
        if (x < 0.0f) {
          PRIREA(ch.text, ch.name, x, 1, ch.unit, lpu);
          --a_.ierr;
        }
      }
    }
    if (a_.ifile >= 2) {
      echo_table("SOIL CAPACITY", " DEPTH   SOILFR    FRCDEP    PSUCT  ", capacity, ndcap, 2, 3,
                 lpu);
    }
    if (direction.decreasing()) reverse_rows(capacity, ndcap, rs::kCapacityColumns);
    FRCARD();
    std::array<float, 3> plug{};
    const View1<float> w(plug);
    FRREA3(w(1), w(2), w(3));
    if (card_failed(a_.ierr)) {
      ERRMES("RERSML", 600, lpu, a_.ierr);
      return Next::kReturn;
    }
    // The start time of the suction is not tested: any time is a valid start.
    const std::int32_t bad_stiff = flag(w(1) < 0.0f);
    const std::int32_t bad_flow = flag(w(3) < 0.0f);
    if (a_.ifile >= 2 || bad_stiff != 0) {
      PRIREA("EFFECTIVE WATER PLUG STIFFNESS", "WSTIFF", w(1), bad_stiff, "(F/L)", lpu);
    }
    if (a_.ifile >= 2) PRIREA("SUCTION START TIME", "TSUCT", w(2), 0, "(T)", lpu);
    if (a_.ifile >= 2 || bad_flow != 0) {
      PRIREA("FLOW COEFFICIENT", "CFLOW", w(3), bad_flow, "(V/TP)", lpu);
    }
    for (std::int32_t k = 1; k <= 3; ++k) fixed.at(rs::WSTIFF, k - 1) = w(k);
    for (std::int32_t k = 0; k < 3; ++k) fixed.at(rs::kSoilSpare, k) = 0.0f;
  }
  a_.nwords += rs::kForceColumns * ndfric + rs::kCapacityColumns * ndcap;
  FRCARD();
  return Next::kLoop;
}

SmallBodyRead::Next SmallBodyRead::diffracted() {
  if (a_.ibdtyp != sysdb::body_type::kSmallVolume3Dof) {
    one_line("*** ERROR, Diffracted wave application data NOT allowed for body type 1", a_.lpu);
    --a_.ierr;
    ERRMES("RERSML", 3000, a_.lpu, a_.ierr);
    return Next::kReturn;
  }
  REDWAA(diffracted_kind::kSmallBody, a_.kdwap, a_.nkdwa, a_.kdwa, a_.iscan, a_.ifile, a_.lpu,
         a_.ierr);
  if (a_.ierr != 0) {
    ERRMES("RERSML", 3010, a_.lpu, a_.ierr);
    return Next::kReturn;
  }
  return Next::kLoop;
}

}  // namespace

void RERSML(std::span<float> RSML, std::span<std::int32_t> TXSML, std::int32_t& NWORDS,
            std::int32_t& NDEPTH, std::int32_t& IDREF, std::int32_t& ISOIL, std::int32_t& NDFRIC,
            std::int32_t& NDCAP, std::int32_t& IFLAG, std::int32_t& KDWAP,
            std::span<std::int32_t> KDWA, std::int32_t& NKDWA, std::int32_t& ISOILX,
            std::int32_t ISCAN, std::int32_t IBDTYP, float RHOW, std::int32_t IFILE,
            std::int32_t IQUIET, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr) {
  SmallBodyRead(SmallBodyRead::Args{RSML, TXSML, NWORDS, NDEPTH, IDREF, ISOIL, NDFRIC, NDCAP,
                                    IFLAG, KDWAP, KDWA, NKDWA, ISOILX, ISCAN, IBDTYP, RHOW, IFILE,
                                    IQUIET, ITERM, IUNIT, ierr})
      .run();
}

}  // namespace orva
