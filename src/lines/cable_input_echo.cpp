/*
 * Writes a complete cable model to one output unit as a labelled report, as an input deck with
 * keywords and column headings, or as both. PRICAS wraps its arguments in a Model of views counted
 * from 1, derives three counts and passes the model to print_echo and then write_deck. Both only
 * read the model, and they share its accessors for packed tables, so a change of table layout
 * belongs in those accessors or must be made in both writers. The derived counts have to be set
 * before either writer runs, because they control loops and printed totals.
 */
#include "lines/cable_input_echo.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "geometry/list_output.h"

namespace orva {
namespace {

using CIView = View1<const std::int32_t>;

// The printed report: every text line indented by five blanks.
class Echo {
 public:
  explicit Echo(std::int32_t unit) : unit_(unit) {}
  void empty() const { write_line(unit_, ""); }
  void text(std::string_view s) const { write_line(unit_, Line().x(5).a(s).str()); }
  // Lets a heading block be given as one list; an empty entry becomes a blank line without the
  // five-blank indent.
  void lines(std::initializer_list<std::string_view> texts) const {
    for (std::string_view s : texts) s.empty() ? empty() : text(s);
  }
  // The default width 3 suits counts and codes; a few callers pass 5 to widen the field.
  void int3(std::string_view label, std::int64_t v, int w = 3) const {
    write_line(unit_, Line().x(5).a(label).i(v, w).str());
  }
  void real(std::string_view label, double v) const {
    write_line(unit_, Line().x(5).a(label).e(v, 11, 4).str());
  }
  void put(const Line& line) const { write_line(unit_, line.str()); }

 private:
  std::int32_t unit_;
};

// The generated deck: free lines and fixed fields.
class Deck {
 public:
  explicit Deck(std::int32_t unit) : unit_(unit) {}
  // Keywords, comments and counts go through ListOut, the list-directed form, whereas text() and
  // put() write their characters exactly as given.
  void free(std::string_view s) const { write_line(unit_, ListOut().a(s).str()); }
  void free(std::int64_t v) const { write_line(unit_, ListOut().i(v).str()); }
  // A section's keyword, the comment naming its count, and the count.
  void counted(std::string_view keyword, std::string_view label, std::int64_t count) const {
    free(keyword);
    free(label);
    free(count);
  }
  // Used for column headings, whose blanks are already laid out to stand above the fixed fields of
  // the rows below.
  void text(std::string_view s) const { write_line(unit_, s); }
  void put(const Line& line) const { write_line(unit_, line.str()); }

 private:
  std::int32_t unit_;
};

// Appends one integer column, two blanks and six digits wide, and returns the same line so that
// calls can be nested. The innermost call prints first: int6(int6(l, 3), 12) puts 3 in columns 1
// to 8 and 12 in columns 9 to 16.
Line& int6(Line& line, std::int64_t v) { return line.x(2).i(v, 6); }
Line& e1(Line& line, double v) { return line.es(v, 11, 4); }

// PRICAS fills this by position from a brace list, so the member order must match that list. Many
// neighbours share a type, such as nsprit and nspri, and swapping them would still compile. The
// views refer to the caller's arrays, so a Model must not outlive the call.
struct Model {
  std::int32_t iprint, nel, ldcrs, ncur;
  CIView icrsmt;
  View1<const float> crs, ea, eleng, cuxvel, cuyvel, curlev;
  View1<const double> x;
  CIView inod, idof;
  std::int32_t ibot;
  View1<const float> bottom;
  std::int32_t nnod, nsprit, nspri;
  CIView spring, sprtyp;
  View1<const double> sprtab;
  std::int32_t nbody, nbtyp, nforc;
  CIView fdof;
  View1<const double> force;
  CIView body;
  View1<const float> btypes;
  float acc;
  std::int32_t inorm;
  float tolnor;
  CIView istage;
  View1<const float> rstage, rincr;
  std::int32_t icon, nlin, nlino;
  CIView linend, ielrng;
  // Derived on entry.
  std::int32_t ncrsmt = 0, nsdnod = 0, ncases = 1;

  // Each section type occupies ldcrs consecutive values. With ldcrs = 4, type 2 and row 3 give
  // index (2 - 1) * 4 + 3 = 7. Both writers read rows 1 to 4, so ldcrs must be at least 4.
  float section(std::int32_t type, std::int32_t row) const { return crs((type - 1) * ldcrs + row); }
  // Node n owns dofs 3n - 2 to 3n, so node 2 reads codes 4, 5 and 6. Summing finds a single set
  // code, as 0 + 1 + 0 = 1, but relies on no code being negative, since that could cancel a
  // positive one.
  bool suppressed(std::int32_t n) const {
    return idof(3 * n - 2) + idof(3 * n - 1) + idof(3 * n) > 0;
  }
  // Three integers per load case: the iteration limit, the convergence control code and the
  // incrementation code. The limit of case 2 is therefore entry 3 * 1 + 1 = 4.
  std::int32_t stage_int(std::int32_t c, std::int32_t k) const { return istage(3 * (c - 1) + k); }
  // Five reals per load case: constant factor, initial variable factor, reduction code, reduction
  // parameter and artificial stiffness. Entry 3 is read through ipred().
  float stage_real(std::int32_t c, std::int32_t k) const { return rstage(5 * (c - 1) + k); }
  // Four reals per load case: basis increment, tolerance, minimum and maximum. Both writers print
  // the tolerance last, hence their index order 1, 3, 4, 2.
  float incr(std::int32_t c, std::int32_t k) const { return rincr(4 * (c - 1) + k); }
  // The reduction code is an integer kept among reals. Rounding to the nearest value turns
  // 1.9999999 into 2, where a plain conversion would cut it to 1.
  std::int64_t ipred(std::int32_t c) const { return std::lround(stage_real(c, 3)); }
};

// Prints the system counts first, then the model tables and finally the analysis parameters.
// Tables for springs, bodies, bottom and specified forces are left out when their count or code is
// not positive; a missing current profile is stated in words instead.
void print_echo(const Model& m, const Echo& o) {
  o.lines({"", "Key system Parameters :", "----------------------", ""});
  o.int3("Number of elements .......................: ", m.nel);
  o.int3("Number of nodes...........................: ", m.nnod);
  o.int3("Number of cross section types.............: ", m.ncrsmt);
  o.int3("Number of nodes with supressed dofs ......: ", m.nsdnod);
  o.int3("Number of springs ........................: ", m.nspri);
  o.int3("Number of spring types ...................: ", m.nsprit);
  o.int3("Number of bodies .........................: ", m.nbody);
  o.int3("Number of body types .....................: ", m.nbtyp);

  o.lines({"", "Element data :", "------------- ", "", "Element  Cross section   Element",
           "number   type number     length", ""});
  for (std::int32_t e = 1; e <= m.nel; ++e)
    o.put(Line().t(7).i(e, 3).t(17).i(m.icrsmt(e), 3).t(31).e(m.eleng(e), 11, 4));

  o.lines({"", "Cross section material type data :", "---------------------------------- ", ""});
  for (std::int32_t t = 1; t <= m.ncrsmt; ++t) {
    o.empty();
    o.int3("Cross section type number.................: ", t, 5);
    o.real("Axial stiffness...........................: ", m.ea(t));
    o.real("Weight....................................: ", m.section(t, 1));
    o.real("Buoyancy .................................: ", m.section(t, 2));
    o.real("Drag coefficient,Normal direction.........: ", m.section(t, 3));
    o.real("Drag coefficient,Tangential direction.....: ", m.section(t, 4));
  }

  if (m.nspri > 0) {
    o.lines({"", "Spring data :", "------------ ", "", "Dof      Spring      ",
             "number   type number ", ""});
    for (std::int32_t s = 1; s <= m.nspri; ++s)
      o.put(Line().t(7).i(m.spring(2 * s - 1), 3).t(15).i(m.spring(2 * s), 3));
  }
  // Runs over spring types, not springs, so a type that no spring uses is printed as well.
  for (std::int32_t t = 1; t <= m.nsprit; ++t) {
    o.empty();
    o.int3("Data for spring type number :", t);
    o.lines({"---------------------------- ", "", "Spring         Coordinate  ",
             "Force                      ", ""});
    // Each type has a pair in sprtyp: the number of points and the position in sprtab where its
    // values begin. The values form two runs of nsp each, so nsp = 3 and p = 5 pair entries 5 to 7
    // with entries 8 to 10.
    const std::int32_t nsp = m.sprtyp(2 * t - 1);
    const std::int32_t p = m.sprtyp(2 * t);
    for (std::int32_t k = 0; k < nsp; ++k)
      o.put(Line().t(7).e(m.sprtab(p + k), 11, 4).t(21).e(m.sprtab(p + nsp + k), 11, 4));
  }

  if (m.nbody > 0) {
    o.lines(
        {"", "Body data :", "---------- ", "", "Node     Body      ", "number   type number ", ""});
    // Bodies are stored as pairs of node and body type, so body 2 uses entries 3 and 4.
    for (std::int32_t b = 1; b <= m.nbody; ++b)
      o.put(Line().t(7).i(m.body(2 * b - 1), 3).t(15).i(m.body(2 * b), 3));
  }
  if (m.nbtyp > 0) {
    o.lines({"", "Body type data :", "---------------- ", ""});
    for (std::int32_t t = 1; t <= m.nbtyp; ++t) {
      o.empty();
      o.int3("Body type number..........................: ", t, 5);
      // Each body type holds three values in the order weight, buoyancy, drag coefficient.
      o.real("Weight....................................: ", m.btypes(3 * t - 2));
      o.real("Buoyancy .................................: ", m.btypes(3 * t - 1));
      o.real("Drag coefficient..........................: ", m.btypes(3 * t));
    }
  }

  o.lines({"",
           "Nodal data, Static initial coordinates :", "--------------------------------------- ",
           "", "Node      X-coord        Y-coord        Z-coord",
           "number                          ", ""});
  for (std::int32_t n = 1; n <= m.nnod; ++n)
    o.put(Line()
              .t(7)
              .i(n, 3)
              .t(15)
              .e(m.x(3 * n - 2), 11, 4)
              .t(30)
              .e(m.x(3 * n - 1), 11, 4)
              .t(45)
              .e(m.x(3 * n), 11, 4));

  o.lines({"", "Status code for degrees of freedom :", "----------------------------------- ", "",
           "Node      X-dof          Y-dof          Z-dof  ", "number                          ",
           ""});
  for (std::int32_t n = 1; n <= m.nnod; ++n)
    o.put(Line()
              .t(7)
              .i(n, 3)
              .t(15)
              .i(m.idof(3 * n - 2), 3)
              .t(30)
              .i(m.idof(3 * n - 1), 3)
              .t(45)
              .i(m.idof(3 * n), 3));

  o.lines({"", "Element/node correspodense :", "--------------------------- ", "",
           "Element   Node,          Node, ", "number    end 1          end 2  ", ""});
  for (std::int32_t e = 1; e <= m.nel; ++e)
    o.put(Line().t(7).i(e, 3).t(15).i(m.inod(2 * e - 1), 3).t(30).i(m.inod(2 * e), 3));

  if (m.ibot > 0) {
    o.empty();
    o.int3("Code for bottom contact...................: ", m.ibot);
    // The labels stand in the order of the nine entries of bottom: a point, the normal vector,
    // then stiffness, reduction factor and clutch distance. The loop pairs them by index, so both
    // orders must change together.
    static constexpr std::string_view kBottom[] = {"X-coord of arbitrary bottom point.........: ",
                                                   "Y-coord of arbitrary bottom point.........: ",
                                                   "Z-coord of arbitrary bottom point.........: ",
                                                   "X-component of bottom normal vector.......: ",
                                                   "Y-component of bottom normal vector.......: ",
                                                   "Z-component of bottom normal vector.......: ",
                                                   "Normal bottom spring stiffness............: ",
                                                   "Normal load reduction factor .............: ",
                                                   "Clutch distance for bottom stiffness......: "};
    for (std::int32_t k = 1; k <= 9; ++k)
      o.real(View1{std::span(kBottom)}(k), m.bottom(k));
  }

  // One current point is printed as a plain velocity pair without its level; two or more make a
  // table with levels, and zero or fewer reach the closing branch.
  if (m.ncur == 1) {
    o.lines({"", "", "Current data", "------------", ""});
    o.real("Current velocity in x-direction ..........: ", m.cuxvel(1));
    o.real("Current velocity in y-direction ..........: ", m.cuyvel(1));
  } else if (m.ncur >= 2) {
    o.lines({"", "", "Current data", "------------", "",
             "Current           Current           Depth       ",
             "Y-velocity        Y-velocity        Z-coordinate", ""});
    for (std::int32_t l = 1; l <= m.ncur; ++l) {
      o.put(
          Line().x(5).f(m.cuxvel(l), 14, 4).x(5).f(m.cuyvel(l), 14, 4).x(5).f(m.curlev(l), 14, 4));
      o.empty();
    }
  } else {
    o.lines({"", "No current profile specified "});
  }

  if (m.nforc > 0) {
    o.lines({"", "Specified forces :", "----------------- ", "", "Dof      Force   ",
             "number          ", ""});
    // The report gives the global dof number as stored, while the deck splits it into node and
    // direction.
    for (std::int32_t f = 1; f <= m.nforc; ++f)
      o.put(Line().t(7).i(m.fdof(f), 3).t(15).e(m.force(f), 11, 4));
  }

  o.lines({"", "-----------------------------------------",
           "---         Analysis parameters      ----", "-----------------------------------------",
           ""});
  o.lines({"", "Iteration parameters :", "---------------------- ", ""});
  o.real("Relative accuracy, element calculations...: ", m.acc);
  o.int3("Norm type.................................: ", m.inorm);
  o.int3("Norm code (Displacement/Force)............: ", m.icon, 5);
  o.real("Norm limit ...............................: ", m.tolnor);
  o.int3("Print flag for Global iteration...........: ", m.iprint);

  // Heads a block with its case number only when there are two cases; a single case needs no
  // number.
  const auto case_line = [&](std::int32_t c) {
    if (m.ncases != 2) return;
    o.empty();
    o.int3("Load case number : ", c);
  };
  o.lines({"", "Iteration convergense control parameters :",
           "------------------------------------------ "});
  for (std::int32_t c = 1; c <= m.ncases; ++c) {
    case_line(c);
    o.empty();
    o.int3("Code for convergence control..............: ", m.stage_int(c, 2));
    o.int3("Reduction code parameter..................: ", m.ipred(c));
    o.real("Constant scaling factor...................: ", m.stage_real(c, 1));
    o.real("Initial variable scaling factor...........: ", m.stage_real(c, 2));
    o.real("Reduction parameter.......................: ", m.stage_real(c, 4));
    o.real("Artificial spring stiffness...............: ", m.stage_real(c, 5));
  }
  o.lines({"", "Incrementation parameters :", "--------------------------- "});
  for (std::int32_t c = 1; c <= m.ncases; ++c) {
    case_line(c);
    o.empty();
    o.int3("Code for Incrementation ..................: ", m.stage_int(c, 3));
    o.int3("Maximun number of iterations..............: ", m.stage_int(c, 1));
    o.real("Basis increment...........................: ", m.incr(c, 1));
    o.real("Minimum increment.........................: ", m.incr(c, 3));
    o.real("Maximum increment.........................: ", m.incr(c, 4));
    o.real("Tolerance during incrementation...........: ", m.incr(c, 2));
  }
}

// Writes the sections in a fixed order, ending with ANALYSE and END. Optional sections appear only
// when their count or code is positive, so no keyword is followed by an empty table.
void write_deck(const Model& m, const Deck& d) {
  d.free(" Generated input file");
  d.free("KEY DATA");
  d.text("**   nel    nnod");
  {
    Line l;
    int6(int6(l, m.nel), m.nnod);
    d.put(l);
  }
  d.free("ELEMENT AND CONNECTIVITY DATA");
  d.text("**   iel  icrsmt       eleng   inod1   inod2");
  for (std::int32_t e = 1; e <= m.nel; ++e) {
    // Every row starts with a new Line because the column helpers append to the one they are
    // given.
    Line l;
    e1(int6(int6(l, e), m.icrsmt(e)), m.eleng(e));
    int6(int6(l, m.inod(2 * e - 1)), m.inod(2 * e));
    d.put(l);
  }
  d.counted("CROSS SECTION DATA", "** ncrsmt", m.ncrsmt);
  d.text("**icrsmt          ea           w           b         cdn         cdt");
  for (std::int32_t t = 1; t <= m.ncrsmt; ++t) {
    Line l;
    e1(int6(l, t), m.ea(t));
    // The four section rows follow the axial stiffness in the order of the heading: w, b, cdn,
    // cdt.
    for (std::int32_t r = 1; r <= 4; ++r) e1(l, m.section(t, r));
    d.put(l);
  }
  // Both counts must be positive, because the section opens with the two of them on one line.
  if (m.nlin > 0 && m.nlino > 0) {
    d.free("LINE SYSTEM DEFINITION");
    d.free("** nlin   nlino");
    d.put(Line().a(ListOut().i(m.nlin).i(m.nlino).str()));
    d.text("**  ilin    iel1    iel2   lino1   lino2");
    for (std::int32_t k = 1; k <= m.nlin; ++k) {
      Line l;
      int6(int6(int6(l, k), m.ielrng(2 * k - 1)), m.ielrng(2 * k));
      int6(int6(l, m.linend(2 * k - 1)), m.linend(2 * k));
      d.put(l);
    }
  }
  if (m.nspri > 0) {
    d.counted("SPRING DATA", "** nspri", m.nspri);
    d.text("**  ispr    inod    idof  isprit");
    for (std::int32_t s = 1; s <= m.nspri; ++s) {
      // Splits the global dof into node and direction, both counted from 1. Dof 16 gives 15 / 3 +
      // 1 = 6 and 15 % 3 + 1 = 1, the x direction of node 6. Subtracting 1 first keeps dof 18 with
      // node 6 as direction 3 instead of moving it to node 7.
      const std::int32_t g = m.spring(2 * s - 1);
      Line l;
      int6(int6(int6(int6(l, s), (g - 1) / 3 + 1), (g - 1) % 3 + 1), m.spring(2 * s));
      d.put(l);
    }
  }
  if (m.nsprit > 0) {
    d.counted("SPRING TYPE DATA", "** nsprit", m.nsprit);
    d.free("** Spring : ityp nsp / force(i),/co(i) i=1,nsp ");
    for (std::int32_t t = 1; t <= m.nsprit; ++t) {
      const std::int32_t nsp = m.sprtyp(2 * t - 1);
      const std::int32_t p = m.sprtyp(2 * t);
      d.put(Line().a(ListOut().i(t).i(nsp).str()));
      // One pass fills two lines, since the deck puts the first run of nsp values on one line and
      // the second run on the next.
      ListOut forces;
      ListOut coords;
      for (std::int32_t k = 0; k < nsp; ++k) {
        forces.r(m.sprtab(p + k));
        coords.r(m.sprtab(p + nsp + k));
      }
      d.text(forces.str());
      d.text(coords.str());
    }
  }
  if (m.nbody > 0) {
    d.counted("BODY DATA", "** nbody", m.nbody);
    d.text("** ibody    inod   ibtyp");
    for (std::int32_t b = 1; b <= m.nbody; ++b) {
      Line l;
      int6(int6(int6(l, b), m.body(2 * b - 1)), m.body(2 * b));
      d.put(l);
    }
  }
  if (m.nbtyp > 0) {
    d.counted("BODY TYPE DATA", "** nbtyp", m.nbtyp);
    d.text("** ibtyp           w           b          cd");
    for (std::int32_t t = 1; t <= m.nbtyp; ++t) {
      Line l;
      e1(e1(e1(int6(l, t), m.btypes(3 * t - 2)), m.btypes(3 * t - 1)), m.btypes(3 * t));
      d.put(l);
    }
  }
  d.free("INITIAL COORDINATES");
  d.text("**  inod    x-coord     y-coord     z-coord ");
  for (std::int32_t n = 1; n <= m.nnod; ++n) {
    Line l;
    e1(e1(e1(int6(l, n), m.x(3 * n - 2)), m.x(3 * n - 1)), m.x(3 * n));
    d.put(l);
  }
  // The count written here has to equal the number of rows below. It does because PRICAS counted
  // the nodes with the same suppressed() test that selects the rows.
  d.counted("BOUNDARY CONDITIONS", "** nsdnod", m.nsdnod);
  d.text("**  inod   idof1   idof2   idof3");
  for (std::int32_t n = 1; n <= m.nnod; ++n) {
    if (!m.suppressed(n)) continue;
    Line l;
    int6(int6(int6(int6(l, n), m.idof(3 * n - 2)), m.idof(3 * n - 1)), m.idof(3 * n));
    d.put(l);
  }
  if (m.nforc > 0) {
    d.free(" SPECIFIED FORCES");
    d.text(Line().a("**").a("** nforc", 6).str());
    {
      Line l;
      d.put(int6(l, m.nforc));
    }
    d.text("**  inod    idof       force");
    for (std::int32_t f = 1; f <= m.nforc; ++f) {
      // The same split as for springs: dof 14 becomes node 13 / 3 + 1 = 5 and direction 13 % 3 + 1
      // = 2.
      const std::int32_t g = m.fdof(f);
      Line l;
      e1(int6(int6(l, (g - 1) / 3 + 1), (g - 1) % 3 + 1), m.force(f));
      d.put(l);
    }
  }
  if (m.ncur > 0) {
    d.counted("   CURRENT DATA", "** ncur", m.ncur);
    d.text("**    cuxvel      cuyvel      curlev");
    // The level is written for every point, even when there is just one, so curlev needs an entry
    // there although the report does not read it.
    for (std::int32_t k = 1; k <= m.ncur; ++k) {
      Line l;
      d.put(e1(e1(e1(l, m.cuxvel(k)), m.cuyvel(k)), m.curlev(k)));
    }
  }
  if (m.ibot > 0) {
    d.counted(" BOTTOM DATA", "** ibot", m.ibot);
    d.text("**        xb          yb          zb          an          bn          cn");
    // The bottom point and normal, entries 1 to 6, share one line; stiffness and reduction factor,
    // entries 7 and 8, follow on a line under their own heading.
    Line six;
    for (std::int32_t k = 1; k <= 6; ++k) e1(six, m.bottom(k));
    d.put(six);
    d.text("**    bostif      redfac");
    Line two;
    d.put(e1(e1(two, m.bottom(7)), m.bottom(8)));
  }
  d.free("SOLUTION ACCURACY");
  d.free("** tolnor");
  d.text(ListOut().r(m.tolnor).str());
  d.free("NORM DEFINITION");
  d.text("** inorm    icon");
  {
    Line l;
    d.put(int6(int6(l, m.inorm), m.icon));
  }
  d.free("ITERATION CONTROL PARAMETERS");
  d.text("** idiag   ipred       cofac       vafac        pred       astif");
  for (std::int32_t c = 1; c <= m.ncases; ++c) {
    Line l;
    int6(int6(l, m.stage_int(c, 2)), m.ipred(c));
    // Real entry 3 is skipped here because it is the reduction code, already written as an integer
    // in the second column.
    e1(e1(e1(e1(l, m.stage_real(c, 1)), m.stage_real(c, 2)), m.stage_real(c, 4)),
       m.stage_real(c, 5));
    d.put(l);
  }
  d.free("INCREMENTATION PARAMETERS");
  d.text("**incmet   maxit          ds       dsmin       dsmax     tolinc ");
  for (std::int32_t c = 1; c <= m.ncases; ++c) {
    Line l;
    // The incrementation code is entry 3 and the iteration limit entry 1, so the indices run
    // backwards to match the heading.
    int6(int6(l, m.stage_int(c, 3)), m.stage_int(c, 1));
    e1(e1(e1(e1(l, m.incr(c, 1)), m.incr(c, 3)), m.incr(c, 4)), m.incr(c, 2));
    d.put(l);
  }
  d.free("ANALYSE");
  d.free("END");
}

}  // namespace

// Writes the report when iecho is 1 and the deck when igen is 1, both to iunit. The arrays are
// only read, and their entries count from 1.
void PRICAS(std::int32_t iprint, std::int32_t nel, std::int32_t ldcrs, std::int32_t ncur,
            std::span<const std::int32_t> icrsmt, std::span<const float> crs,
            std::span<const float> ea, std::span<const float> eleng, std::span<const float> cuxvel,
            std::span<const float> cuyvel, std::span<const float> curlev, std::span<const double> x,
            std::span<const std::int32_t> inod, std::span<const std::int32_t> idof,
            std::int32_t ibot, std::span<const float> bottom, std::int32_t nnod,
            std::int32_t nsprit, std::int32_t nspri, std::span<const std::int32_t> spring,
            std::span<const std::int32_t> sprtyp, std::span<const double> sprtab,
            std::int32_t nbody, std::int32_t nbtyp, std::int32_t nforc,
            std::span<const std::int32_t> fdof, std::span<const double> force,
            std::span<const std::int32_t> body, std::span<const float> btypes, float acc,
            std::int32_t inorm, float tolnor, std::span<const std::int32_t> istage,
            std::span<const float> rstage, std::span<const float> rincr, std::int32_t icon,
            std::int32_t nlin, std::int32_t nlino, std::span<const std::int32_t> linend,
            std::span<const std::int32_t> ielrng, std::int32_t iecho, std::int32_t igen,
            std::int32_t iunit) {
  // Flags other than exactly 1 count as off. With both off the call ends before any array is read.
  if (iecho != 1 && igen != 1) return;
  Model m{iprint, nel,    ldcrs,  ncur,   icrsmt, crs,    ea,    eleng,  cuxvel, cuyvel,
          curlev, x,      inod,   idof,   ibot,   bottom, nnod,  nsprit, nspri,  spring,
          sprtyp, sprtab, nbody,  nbtyp,  nforc,  fdof,   force, body,   btypes, acc,
          inorm,  tolnor, istage, rstage, rincr,  icon,   nlin,  nlino,  linend, ielrng};
  // Takes the highest type number in use, not the number of different ones. Elements of types 1
  // and 3 give 3, so ea and crs must also have entries for type 2. Without elements the count
  // stays 0.
  for (std::int32_t e = 1; e <= nel; ++e) m.ncrsmt = std::max(m.ncrsmt, m.icrsmt(e));
  // A node counts once, however many of its three dofs are suppressed.
  for (std::int32_t n = 1; n <= nnod; ++n)
    if (m.suppressed(n)) ++m.nsdnod;
  // A nonzero ibot gives two load cases, so istage, rstage and rincr must then hold at least 6, 10
  // and 8 values; otherwise 3, 5 and 4 are enough.
  m.ncases = ibot != 0 ? 2 : 1;
  if (iecho == 1) print_echo(m, Echo(iunit));
  // The title is needed only when both outputs go to the same unit, where it marks the end of the
  // report and the start of the deck.
  if (iecho == 1 && igen == 1)
    Echo(iunit).lines({"", "----------------------------------------------",
                       "---  Input file for cable system analysis ----",
                       "----------------------------------------------", ""});
  if (igen == 1) write_deck(m, Deck(iunit));
}

}  // namespace orva
