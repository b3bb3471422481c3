// The tank model's state (module LODIC_M and the shared work areas), one instance per program:
// the per-tank arrays, sized by TDM_DEF and reached through index helpers in the model's own
// index order (PSCC01(port, sta, pt, c, tank)), and the fixed work areas of the compartment
// being built or integrated: lines header, stations, contours, knuckle lines, limit planes,
// compartment header, portion results, section properties, free-surface plane, the saved lines,
// the section polygon, the cut line and the work lists of the cut and of station building.
// Nothing here is allocated after TDM_DEF.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/views.h"

namespace orva {

inline constexpr std::int32_t kMaxStations = 48;        // MAXSTA
inline constexpr std::int32_t kMaxStationPoints = 100;  // points of one station
inline constexpr std::int32_t kMaxSectionPoints = 25;   // MAXSPT
inline constexpr std::int32_t kMaxContours = 3;
inline constexpr std::int32_t kMaxContourPoints = 200;
inline constexpr std::int32_t kMaxKnuckles = 18;
inline constexpr std::int32_t kMaxKnucklePoints = 100;
inline constexpr std::int32_t kMaxPlanes = 10;       // entries of each plane table
inline constexpr std::int32_t kMaxPolygon = 300;     // SECPTS and the cut's work lists
inline constexpr std::int32_t kResampled = 300;      // points of a resampled outline
inline constexpr std::int32_t kMaxTailPoints = 400;  // two per contour segment at most

// A per-tank array of rank R, column-major with lower bounds 1, zero-filled. resize keeps the
// element at every multi-index that both shapes hold.
template <class T, std::size_t R>
class TankArray {
 public:
  using Extents = std::array<std::int32_t, R>;

  void resize(const Extents& ext) {
    Extents e{};
    std::size_t n = 1;
    for (std::size_t d = 0; d < R; ++d) {
      e[d] = ext[d] > 0 ? ext[d] : 0;
      n *= static_cast<std::size_t>(e[d]);
    }
    std::vector<T> fresh(n, T{});
    if (!data_.empty() && n > 0) {
      // Walk every multi-index of the old shape that the new one holds.
      Extents common{};
      bool any = true;
      for (std::size_t d = 0; d < R; ++d) {
        common[d] = ext_[d] < e[d] ? ext_[d] : e[d];
        if (common[d] <= 0) any = false;
      }
      if (any) {
        Extents idx{};
        idx.fill(1);
        while (true) {
          fresh[offset(idx, e)] = data_[offset(idx, ext_)];
          std::size_t d = 0;
          while (d < R && ++idx[d] > common[d]) idx[d++] = 1;
          if (d == R) break;
        }
      }
    }
    data_.swap(fresh);
    ext_ = e;
  }

  template <class... J>
  requires(sizeof...(J) == R) T& at(Where where, J... index) {
    const Extents idx{static_cast<std::int32_t>(index)...};
    for (std::size_t d = 0; d < R; ++d)
      assert_index(idx[d], idx[d], 1, ext_[d], where, static_cast<int>(d) + 1);
    return data_[offset(idx, ext_)];
  }

  std::int32_t extent(std::size_t d) const { return ext_[d]; }
  std::size_t size() const { return data_.size(); }

 private:
  static std::size_t offset(const Extents& idx, const Extents& ext) {
    std::size_t off = 0;
    for (std::size_t d = R; d-- > 0;) {
      off = off * static_cast<std::size_t>(ext[d]) + static_cast<std::size_t>(idx[d] - 1);
    }
    return off;
  }

  std::vector<T> data_;
  Extents ext_{};
};

// LINHDR: the lines header.
struct LinesHeader {
  float LINLRF = 0.0f;  // reference length
  float LINBRF = 0.0f;  // reference breadth
  float LINH03 = 0.0f, LINH04 = 0.0f, LINH05 = 0.0f, LINH06 = 0.0f, LINH07 = 0.0f;
  float LINXAF = 0.0f;  // aft end of the lines
  float LINXLN = 0.0f;  // length of the lines
  float LINDEP = 0.0f;
  float LINZBS = 0.0f;  // bottom z
  float LINZAD = 0.0f;  // height added to the bottom for the top of a section
  bool operator==(const LinesHeader&) const = default;
};

// STATNS: stations and their points. SPCODE below 10: plain point (y, z); 10: knuckle line
// SPVAL1; 11: contour SPVAL1.
struct StationTable {
  std::int32_t NSTAT = 0;
  std::array<float, kMaxStations> xstat{};
  std::array<std::int32_t, kMaxStations> nspnt{};
  std::array<float, kMaxStations * kMaxStationPoints> spval1{}, spval2{}, spcode{};

  float& XSTAT(std::int32_t i, Where w = Where::current()) { return View1<float>(xstat)(i, w); }
  std::int32_t& NSPNT(std::int32_t i, Where w = Where::current()) {
    return View1<std::int32_t>(nspnt)(i, w);
  }
  float& SPVAL1(std::int32_t i, std::int32_t j, Where w = Where::current()) {
    return Matrix1<float>(spval1.data(), kMaxStations, kMaxStationPoints)(i, j, w);
  }
  float& SPVAL2(std::int32_t i, std::int32_t j, Where w = Where::current()) {
    return Matrix1<float>(spval2.data(), kMaxStations, kMaxStationPoints)(i, j, w);
  }
  float& SPCODE(std::int32_t i, std::int32_t j, Where w = Where::current()) {
    return Matrix1<float>(spcode.data(), kMaxStations, kMaxStationPoints)(i, j, w);
  }
  bool operator==(const StationTable&) const = default;
};

// CONTRS: contours, each in the plane y = CONTY.
struct ContourTable {
  std::int32_t NCONT = 0;
  std::array<float, kMaxContours> conty{};
  std::array<std::int32_t, kMaxContours> ncpnt{};
  std::array<float, kMaxContours * kMaxContourPoints> contx{}, contz{}, contw{};

  float& CONTY(std::int32_t c, Where w = Where::current()) { return View1<float>(conty)(c, w); }
  std::int32_t& NCPNT(std::int32_t c, Where w = Where::current()) {
    return View1<std::int32_t>(ncpnt)(c, w);
  }
  float& CONTX(std::int32_t c, std::int32_t k, Where w = Where::current()) {
    return Matrix1<float>(contx.data(), kMaxContours, kMaxContourPoints)(c, k, w);
  }
  float& CONTZ(std::int32_t c, std::int32_t k, Where w = Where::current()) {
    return Matrix1<float>(contz.data(), kMaxContours, kMaxContourPoints)(c, k, w);
  }
  float& CONTW(std::int32_t c, std::int32_t k, Where w = Where::current()) {
    return Matrix1<float>(contw.data(), kMaxContours, kMaxContourPoints)(c, k, w);
  }
  bool operator==(const ContourTable&) const = default;
};

// KNUCKL: knuckle lines, points ordered by increasing x.
struct KnuckleTable {
  std::int32_t NKNUCK = 0;
  std::array<std::int32_t, kMaxKnuckles> nkpnt{};
  std::array<float, kMaxKnuckles * kMaxKnucklePoints> knx{}, kny{}, knz{}, knw{};
  std::array<std::int32_t, kMaxKnuckles> kncode{};

  std::int32_t& NKPNT(std::int32_t l, Where w = Where::current()) {
    return View1<std::int32_t>(nkpnt)(l, w);
  }
  float& KNX(std::int32_t l, std::int32_t k, Where w = Where::current()) {
    return Matrix1<float>(knx.data(), kMaxKnuckles, kMaxKnucklePoints)(l, k, w);
  }
  float& KNY(std::int32_t l, std::int32_t k, Where w = Where::current()) {
    return Matrix1<float>(kny.data(), kMaxKnuckles, kMaxKnucklePoints)(l, k, w);
  }
  float& KNZ(std::int32_t l, std::int32_t k, Where w = Where::current()) {
    return Matrix1<float>(knz.data(), kMaxKnuckles, kMaxKnucklePoints)(l, k, w);
  }
  float& KNW(std::int32_t l, std::int32_t k, Where w = Where::current()) {
    return Matrix1<float>(knw.data(), kMaxKnuckles, kMaxKnucklePoints)(l, k, w);
  }
  std::int32_t& KNCODE(std::int32_t l, Where w = Where::current()) {
    return View1<std::int32_t>(kncode)(l, w);
  }
  bool operator==(const KnuckleTable&) const = default;
};

// The lines: what LINBUF saves and restores.
struct Lines {
  LinesHeader hdr;
  StationTable st;
  ContourTable ct;
  KnuckleTable kn;
  bool operator==(const Lines&) const = default;
};

// PLNTAB: limit-plane values and the six 4-character limit names of each plane-bounded portion
// (aft x, fore x, lower z, outer y, upper z, inner y).
struct PlaneTable {
  std::int32_t NXPL = 0, NYPL = 0, NZPL = 0;
  std::array<float, kMaxPlanes> xpl{}, ypl{}, zpl{};
  std::array<std::string, kMaxPlanes * 6> plnam;

  PlaneTable() { plnam.fill("    "); }
  float& XPL(std::int32_t n, Where w = Where::current()) { return View1<float>(xpl)(n, w); }
  float& YPL(std::int32_t n, Where w = Where::current()) { return View1<float>(ypl)(n, w); }
  float& ZPL(std::int32_t n, Where w = Where::current()) { return View1<float>(zpl)(n, w); }
  std::string& PLNAM(std::int32_t port, std::int32_t k, Where w = Where::current()) {
    return Matrix1<std::string>(plnam.data(), kMaxPlanes, 6)(port, k, w);
  }
};

// CMPHDR: the compartment header.
struct CompartmentHeader {
  std::string CMNAME = std::string(25, ' ');
  float CMPRHO = 0.0f;
  float CMPR2 = 0.0f;
  std::int32_t NCOMP = 0;
};

// PORRES: full-volume results per portion (5 cone and 10 plane-bounded entries).
struct PortionResults {
  std::array<float, 5> CPXMIN{}, CPXMAX{}, CPZMIN{}, CPYMAX{}, CPZMAX{}, CPYMIN{}, CPVOL{}, CPXG{},
      CPYG{}, CPZG{};
  std::array<float, 10> PPXMIN{}, PPXMAX{}, PPZMIN{}, PPYMAX{}, PPZMAX{}, PPYMIN{}, PPZG{}, PPYG{},
      PPXG{};
};

// SECPRP: section area and centroid per station.
struct SectionProperties {
  std::array<float, kMaxStations> SECARE{}, SECCY{}, SECCZ{};
};

// SECPTS: the section polygon, closed by repeating point 1.
struct SectionPolygon {
  std::int32_t NSECP = 0;
  std::array<float, kMaxPolygon> ysecp{}, zsecp{};
  std::array<std::int32_t, kMaxPolygon> ksecp{};

  float& YSECP(std::int32_t i, Where w = Where::current()) { return View1<float>(ysecp)(i, w); }
  float& ZSECP(std::int32_t i, Where w = Where::current()) { return View1<float>(zsecp)(i, w); }
  std::int32_t& KSECP(std::int32_t i, Where w = Where::current()) {
    return View1<std::int32_t>(ksecp)(i, w);
  }
};

// CUTLIN: the line of the current cut, first point and direction.
struct CutLine {
  double CLY0 = 0.0, CLZ0 = 0.0, CLDY = 0.0, CLDZ = 0.0;
};

// A list of up to N points of two or three coordinates (x unused for plane lists).
template <std::int32_t N>
struct PointList {
  std::int32_t n = 0;
  std::array<float, N> xs{}, ys{}, zs{};
  float& x(std::int32_t i, Where w = Where::current()) { return View1<float>(xs)(i, w); }
  float& y(std::int32_t i, Where w = Where::current()) { return View1<float>(ys)(i, w); }
  float& z(std::int32_t i, Where w = Where::current()) { return View1<float>(zs)(i, w); }
  void clear() {
    n = 0;
    xs.fill(0.0f);
    ys.fill(0.0f);
    zs.fill(0.0f);
  }
  void append(float px, float py, float pz) {
    if (n >= N) return;
    ++n;
    x(n) = px;
    y(n) = py;
    z(n) = pz;
  }
};

// STWORK and the lists of station building: the two resampled neighbour outlines (aft, fore),
// the new section, the outlines before resampling, and the contour tails of an end station.
struct StationWork {
  PointList<kResampled> aft, fore, fresh;
  PointList<kMaxStationPoints + 1> outline;  // a station's outline (and its extension)
  PointList<kMaxContourPoints + kMaxStationPoints> line_a, line_b;  // steep-contour lines
  std::array<PointList<kMaxTailPoints>, kMaxContours> tails;
  std::array<std::int32_t, kMaxContours> tail_end{};
  std::array<float, kResampled> measure{};
};

class TankModel {
 public:
  // Module sizes set by TDM_DEF.
  std::int32_t NTANK = 0, MAXPOR = 0, MAXPLP = 0, MAXCPE = 0;
  std::int32_t MAXSTA = kMaxStations, MAXSPT = kMaxSectionPoints, MAXCMP = 1;
  bool allocated = false;

#define ORVA_TANK_ARRAY1(T, NAME) \
  TankArray<T, 1> NAME##_;        \
  T& NAME(std::int32_t a, Where w = Where::current()) { return NAME##_.at(w, a); }
#define ORVA_TANK_ARRAY2(T, NAME)                                       \
  TankArray<T, 2> NAME##_;                                              \
  T& NAME(std::int32_t a, std::int32_t b, Where w = Where::current()) { \
    return NAME##_.at(w, a, b);                                         \
  }
#define ORVA_TANK_ARRAY3(T, NAME)                                                       \
  TankArray<T, 3> NAME##_;                                                              \
  T& NAME(std::int32_t a, std::int32_t b, std::int32_t c, Where w = Where::current()) { \
    return NAME##_.at(w, a, b, c);                                                      \
  }
#define ORVA_TANK_ARRAY4(T, NAME)                                         \
  TankArray<T, 4> NAME##_;                                                \
  T& NAME(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, \
          Where w = Where::current()) {                                   \
    return NAME##_.at(w, a, b, c, d);                                     \
  }
#define ORVA_TANK_ARRAY5(T, NAME)                                                         \
  TankArray<T, 5> NAME##_;                                                                \
  T& NAME(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e, \
          Where w = Where::current()) {                                                   \
    return NAME##_.at(w, a, b, c, d, e);                                                  \
  }

  // Per tank (tank). Flags are 0 or 1.
  ORVA_TANK_ARRAY1(float, TKXREF)
  ORVA_TANK_ARRAY1(float, TKYREF)
  ORVA_TANK_ARRAY1(float, TKZREF)
  ORVA_TANK_ARRAY1(std::int32_t, TKNPLP)
  ORVA_TANK_ARRAY1(std::int32_t, TKNCON)
  ORVA_TANK_ARRAY1(float, TKWRK1)
  ORVA_TANK_ARRAY1(float, TKWRK2)
  ORVA_TANK_ARRAY1(std::int32_t, CNPRFN)
  // Compartment (compartment, tank); portion list (compartment, entry, tank).
  ORVA_TANK_ARRAY2(float, CMVOL)
  ORVA_TANK_ARRAY2(float, CMXCG)
  ORVA_TANK_ARRAY2(float, CMYCG)
  ORVA_TANK_ARRAY2(float, CMZCG)
  ORVA_TANK_ARRAY2(float, CMXMIN)
  ORVA_TANK_ARRAY2(float, CMXMAX)
  ORVA_TANK_ARRAY2(float, CMYMIN)
  ORVA_TANK_ARRAY2(float, CMYMAX)
  ORVA_TANK_ARRAY2(float, CMZMIN)
  ORVA_TANK_ARRAY2(float, CMZMAX)
  ORVA_TANK_ARRAY2(float, CMLEN)
  ORVA_TANK_ARRAY2(float, CMBRE)
  ORVA_TANK_ARRAY2(float, CMHEI)
  ORVA_TANK_ARRAY2(std::int32_t, CMPERM)
  ORVA_TANK_ARRAY3(std::int32_t, CMPLST)
  ORVA_TANK_ARRAY3(std::int32_t, CMPKND)
  // Plane-bounded portions (portion, [...,] tank).
  ORVA_TANK_ARRAY2(float, PPVOL)
  ORVA_TANK_ARRAY2(std::int32_t, PPCDON)
  ORVA_TANK_ARRAY2(float, PLMC01)
  ORVA_TANK_ARRAY2(float, PLMC02)
  ORVA_TANK_ARRAY2(float, PLMC03)
  ORVA_TANK_ARRAY2(float, PLMC04)
  ORVA_TANK_ARRAY2(float, PLMC05)
  ORVA_TANK_ARRAY2(float, PLMC06)
  ORVA_TANK_ARRAY2(float, PLMC07)
  ORVA_TANK_ARRAY2(float, PLMC08)
  ORVA_TANK_ARRAY3(std::int32_t, PLMC09)
  ORVA_TANK_ARRAY5(float, PSCC01)
  ORVA_TANK_ARRAY3(float, PSCC02)
  ORVA_TANK_ARRAY3(std::int32_t, PSCC03)
  ORVA_TANK_ARRAY2(std::int32_t, PSCC04)
  ORVA_TANK_ARRAY2(std::int32_t, PSCC05)
  ORVA_TANK_ARRAY2(std::int32_t, PSCC06)
  ORVA_TANK_ARRAY2(std::int32_t, PSCC07)
  ORVA_TANK_ARRAY2(std::int32_t, PSCC08)
  ORVA_TANK_ARRAY2(std::int32_t, PSCC09)
  ORVA_TANK_ARRAY2(std::int32_t, PSCC10)
  // Cone portions (cone, [...,] tank).
  ORVA_TANK_ARRAY2(std::int32_t, CNAXIS)
  ORVA_TANK_ARRAY2(std::int32_t, CNNSEC)
  ORVA_TANK_ARRAY3(float, CNAPOS)
  ORVA_TANK_ARRAY3(std::int32_t, CNSFLG)
  ORVA_TANK_ARRAY4(float, CNCENT)
  ORVA_TANK_ARRAY4(float, CNSAXS)
  ORVA_TANK_ARRAY2(float, CNX1)
  ORVA_TANK_ARRAY2(float, CNY1)
  ORVA_TANK_ARRAY2(float, CNZ1)
  ORVA_TANK_ARRAY2(float, CNX2)
  ORVA_TANK_ARRAY2(float, CNY2)
  ORVA_TANK_ARRAY2(float, CNZ2)
  ORVA_TANK_ARRAY2(std::int32_t, CNCDON)
  ORVA_TANK_ARRAY2(float, CNWRK1)
  ORVA_TANK_ARRAY2(std::int32_t, CNWRK2)
  ORVA_TANK_ARRAY2(float, CLMC01)
  ORVA_TANK_ARRAY2(float, CLMC02)
  ORVA_TANK_ARRAY2(float, CLMC03)
  ORVA_TANK_ARRAY2(float, CLMC04)
  ORVA_TANK_ARRAY2(float, CLMC05)
  ORVA_TANK_ARRAY2(float, CLMC06)
  ORVA_TANK_ARRAY2(float, CLMC07)
  ORVA_TANK_ARRAY2(float, CLMC08)
  ORVA_TANK_ARRAY3(std::int32_t, CLMC09)
  ORVA_TANK_ARRAY5(float, CSCC01)
  ORVA_TANK_ARRAY3(float, CSCC02)
  ORVA_TANK_ARRAY3(std::int32_t, CSCC03)
  // Cone outlines (point, coordinate, tank).
  ORVA_TANK_ARRAY3(float, CPRF01)
  ORVA_TANK_ARRAY3(float, CPRF02)
  ORVA_TANK_ARRAY3(float, CPRF03)
  ORVA_TANK_ARRAY3(float, CPRF04)

#undef ORVA_TANK_ARRAY1
#undef ORVA_TANK_ARRAY2
#undef ORVA_TANK_ARRAY3
#undef ORVA_TANK_ARRAY4
#undef ORVA_TANK_ARRAY5

  // Shared work areas.
  Lines lines;   // LINHDR, STATNS, CONTRS, KNUCKL
  Lines linbuf;  // LINBUF
  PlaneTable planes;
  CompartmentHeader cmphdr;
  PortionResults porres;
  SectionProperties secprp;
  std::array<double, 4> FSPLAN{};  // A, B, C, D of A x + B y + C z = D
  SectionPolygon sec;
  CutLine cutlin;
  PointList<kMaxPolygon> cut_work;  // the cut's result before it is copied back
  StationWork stwork;
  std::int32_t sacint_middle = 0;  // PORINT's middle-station argument of SACINT
  float level = 0.0f;              // the level of the last search, one for all tanks
  // TXTEQU's two 80-character copies.
  std::string txt1 = std::string(80, ' ');
  std::string txt2 = std::string(80, ' ');

  LinesHeader& hdr() { return lines.hdr; }
  StationTable& st() { return lines.st; }
  ContourTable& ct() { return lines.ct; }
  KnuckleTable& kn() { return lines.kn; }

  // Sizes every per-tank array for NTANK tanks and MAXPOR portions, keeping what they hold.
  void size_arrays(std::int32_t ntank, std::int32_t maxpor);
};

// The program's tank model.
TankModel& tank_model();

// Sizes the per-tank arrays on the first call. A later call that needs more tanks or portions
// than the arrays hold grows them, keeping every tank's values; one that needs no more changes
// nothing.
void TDM_DEF(std::int32_t NTANK, std::int32_t MAXPOR);
// Saves the lines (header, stations, contours, knuckle lines) into LINBUF; RLINBUF restores them.
void WLINBUF();
void RLINBUF();
// RLINBUF for a call that moved only the station count and positions (and the header): the
// same lines afterwards without copying every station point, contour and knuckle line.
void restore_station_positions();

}  // namespace orva
