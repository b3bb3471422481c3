// A lift-and-drag surface.
#include "sysdesc/lift_surface.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "numerics/matrix_products.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_positioning.h"
#include "sysdesc/body_reader.h"

namespace orva {

namespace {

namespace kl = sysdb::klsu;
namespace rl = sysdb::rlsu;

// Length of the character buffers for both the surface identifier and the HLA name.
constexpr std::int32_t kNameChars = 32;

// The items without a preset keep the previous surface's values (reset per reading).
struct Held {
  // These are the values as they stand on the cards, with angles in degrees and degrees per
  // second; conversion to radians happens only where they are written to the record. The card
  // readers receive references to these members, so an item that leaves its variable alone keeps
  // what an earlier surface gave.
  std::array<float, 3> position{}, zaxis{}, xz{};
  float xdim = 0, zdim = 0, anglsu = 0, angmax = 0, rate = 0;
  std::int32_t ithr = 0, nrows = 0, interpolation = 0, isym = 0;
  float curfac = 0, vesfac = 0, thrfac = 0;
  std::string name, hla;
};
// Declared ahead because held() passes it to module_instance, while its own body calls held().
void reset_held();
Held& held() { return module_instance<Held>(reset_held); }
void reset_held() { held() = Held{}; }

void message(std::int32_t lpu, std::string_view text) {
  PRILFD(1, lpu);
  write_line(lpu, text);
}

// With symmetry each row but the last also gives a mirrored direction, so 10 rows make 19
// directions; for another ISYM they stay 10. Both passes use this function, so the size asked for
// and the table written follow one formula.
std::int32_t directions_of(std::int32_t nrows, std::int32_t isym) {
  return isym == 1 ? 2 * nrows - 1 : nrows;
}

class SurfaceRead {
 public:
  // The echo flag is fixed here from ifile. The record views k_ and r_ stay unbound until
  // reading() sets them, so the card methods that store values must not run before that.
  explicit SurfaceRead(PositioningCall& c)
      : c_(c), ctx_(c.body.ctx), lpu_(c.body.ctx.lpu), show_(c.body.ctx.ifile > 1) {}
  void sizing();
  void reading();

 private:
  bool decoded() const { return FRSTAT() == 0; }
  // An input error: one error, the group's remaining cards passed over.
  void input_error(std::int32_t label, bool count = true) {
    // A caller that has already counted the error passes count = false, as limits() does for a
    // wrong IHLA; otherwise one mistake would be counted twice.
    if (count) ctx_.count_error();
    FRSKIP(0);
    ERRMES("RELSU", label, lpu_, ctx_.nerr);
  }
  bool position();
  bool orientation();
  bool dimensions();
  bool limits();
  bool flow();
  bool table();
  void echo_table(std::int32_t d);

  PositioningCall& c_;
  ReaderContext& ctx_;
  const std::int32_t lpu_;
  const bool show_;
  layout::RecordOf<sysdb::klsu::kLayout, std::int32_t> k_;
  layout::RecordOf<sysdb::rlsu::kLayout, float> r_;
};

// Walks the cards in the same order as reading() but stores nothing in a record; its result is the
// number of table directions. A card added to or removed from one pass must be matched in the
// other, or the counts are taken from the wrong card.
void SurfaceRead::sizing() {
  Held& h = held();
  std::string line;
  const std::int32_t status = ctx_.read_text(line, 60);
  // The -999 status is handed on through nerr and ends the pass before a direction count is set.
  if (status == -999) {
    ctx_.nerr = -999;
    return;
  }
  // Steps over the position, orientation and dimension cards and stops on the one with the limits.
  FRCARD();
  FRCARD();
  FRCARD();
  FRCARD();
  std::int32_t ihla = 0;
  // The two limits are decoded here just to get to IHLA, which follows them on the same card.
  FRREA2(h.angmax, h.rate);
  FRINT1(ihla);
  // Only IHLA = 1 brings an extra name card. Another non-zero value is not reported here; limits()
  // rejects it in the reading pass.
  if (ihla == 1 && ctx_.read_text(line, 60) == -999) {
    ctx_.nerr = -999;
    return;
  }
  // The first step lands on the thruster and velocity factor card, the second on the table header.
  FRCARD();
  FRCARD();
  FRINT3(h.nrows, h.interpolation, h.isym);
  if (!decoded()) {
    PRITEX("*** ERROR, LIFT AND DRAG force. Par. ISYM required", lpu_);
    FRSKIP(0);
    return;
  }
  // A surface without a table row would size a record of fewer than its fixed words.
  if (h.nrows < 1) {
    PRITEX("*** ERROR, LIFT AND DRAG force. No direction given", lpu_);
    ctx_.count_error();
    FRSKIP(0);
    ERRMES("RELSU", 200, lpu_, ctx_.nerr);
    return;
  }
  c_.directions = directions_of(h.nrows, h.isym);
  // The table rows are not needed for the size, so they are passed over unread.
  FRSKIP(0);
}

bool SurfaceRead::position() {
  Held& h = held();
  auto& p = h.position;
  FRCARD();
  FRREA3(p[0], p[1], p[2]);
  // Kept in a flag so that the values are echoed before the error is raised, even when the echo is
  // otherwise off.
  const bool bad = !decoded();
  if (show_ || bad) {
    PRILFD(1, lpu_);
    PRITEX("Position of Lifting Surface in BODY fixed system", lpu_);
    PRITEX(std::string(48, '-'), lpu_);
    PRIREA("Local X-coord.", "XP1", p[0], 0, "(L)", lpu_);
    PRIREA("Local Y-coord.", "YP1", p[1], 0, "(L)", lpu_);
    PRIREA("Local Z-coord.", "ZP1", p[2], 0, "(L)", lpu_);
  }
  if (bad) {
    input_error(1610);
    return false;
  }
  r_(rl::XP1) = p[0];
  r_(rl::YP1) = p[1];
  r_(rl::ZP1) = p[2];
  return true;
}

bool SurfaceRead::orientation() {
  Held& h = held();
  auto& z = h.zaxis;
  auto& v = h.xz;
  FRCARD();
  FRREA6(z[0], z[1], z[2], v[0], v[1], v[2]);
  const bool bad = !decoded();
  // Stays all zero when surface_axes fails, so the echo then shows zero vectors instead of
  // undefined numbers.
  std::array<float, 9> axes{};
  const bool formed = surface_axes(z, v, axes);
  if (show_ || bad || !formed) {
    const auto row = [&](std::string_view text, float a, float b, float c) {
      write_line(lpu_,
                 Line().x(5).a(text).x(5).f(a, 8, 3).f(b, 8, 3).f(c, 8, 3).str());
    };
    PRILFD(1, lpu_);
    PRITEX("Orientation of Lifting Surface in body system", lpu_);
    PRITEX(std::string(45, '-'), lpu_);
    row("Specified Z-axis                :", z[0], z[1], z[2]);
    row("Specified vector in XZ plane    :", v[0], v[1], v[2]);
    PRILFD(1, lpu_);
    row("Calculated Unit vector in X-dir.:", axes[0], axes[1], axes[2]);
    row("           Unit vector in Y-dir.:", axes[3], axes[4], axes[5]);
    row("           Unit vector in Z-dir.:", axes[6], axes[7], axes[8]);
  }
  // Axes that cannot be formed would store NaN: a counted error, the record's axes left 0.
  if (!formed) {
    message(lpu_, "     *** ERROR, Z-axis zero or parallel to the vector in the XZ plane");
    ctx_.count_error();
    // Returning true lets the remaining cards be read and checked in the same run; the fault is
    // already in the error count.
    return true;
  }
  // Copies the x, y and z axes in that order to nine consecutive words; View1 counts from 1 and
  // the record offset from 0, hence j and j - 1.
  for (std::int32_t j = 1; j <= 9; ++j) r_.at(rl::kXAxis, j - 1) = View1{axes}(j);
  return true;
}

bool SurfaceRead::dimensions() {
  Held& h = held();
  FRCARD();
  FRREA3(h.xdim, h.zdim, h.anglsu);
  const bool bad = !decoded();
  // The guard avoids a division by zero: 6 by 4 gives 1.5, 6 by 0 gives 0.
  const float aspect = h.zdim != 0 ? h.xdim / h.zdim : 0.0f;
  if (show_ || bad || h.zdim == 0) {
    PRILFD(1, lpu_);
    PRIREA("Dimension in X-dir.", "XDIM", h.xdim, 0, "(L)", lpu_);
    PRIREA("Dimension in Z-dir.", "ZDIM", h.zdim, h.zdim == 0 ? 1 : 0, "(L)", lpu_);
    PRIREA("Aspect ratio (Xdim / Zdim)", "ASPECT", aspect, 0, "", lpu_);
    PRILFD(1, lpu_);
    PRIREA("Initial Lifting Surface angle", "ANGLSU", h.anglsu, 0, "(deg)", lpu_);
  }
  if (bad) {
    input_error(1620);
    return false;
  }
  // A zero z dimension gives no aspect ratio: counted, the ratio stored as 0.
  if (h.zdim == 0) ctx_.count_error();
  r_(rl::XDIM) = h.xdim;
  r_(rl::ZDIM) = h.zdim;
  r_(rl::ASPECT) = aspect;
  // The initial angle fills two words with the same value in radians, so 30 degrees is stored as
  // 0.5236 in both.
  r_(rl::ANGLSU) = h.anglsu / kDegreesPerRadianF;
  r_(rl::kAngle) = h.anglsu / kDegreesPerRadianF;
  return true;
}

bool SurfaceRead::limits() {
  Held& h = held();
  FRCARD();
  std::int32_t ihla = 0;
  FRREA2(h.angmax, h.rate);
  FRINT1(ihla);
  const bool bad = !decoded();
  if (show_ || bad) {
    PRIREA("Maximum angle", "ANGMAX", h.angmax, 0, "(deg)", lpu_);
    PRIREA("Maximum angular velocity", "RATE", h.rate, 0, "(deg/s)", lpu_);
    PRIINT("HLA Lifting Surface import flag", "IHLA", ihla, 0, "", lpu_);
  }
  if (bad) {
    input_error(1630);
    return false;
  }
  r_(rl::RATE) = h.rate / kDegreesPerRadianF;
  r_(rl::ANGMAX) = h.angmax / kDegreesPerRadianF;
  // Anything but 0 or 1 leaves it unclear whether a name card follows, so reading stops here
  // instead of taking the next card for the wrong one.
  if (ihla != 0 && ihla != 1) {
    ctx_.count_error();
    message(lpu_, "     *** ERROR, IHLA IS NOT VALID");
    input_error(1630, false);
    return false;
  }
  k_(kl::IHLA) = ihla;
  // Without the import flag there is no name card, and the next FRCARD must be left to flow().
  if (ihla == 0) return true;
  FRCARD();
  FixedText name(kNameChars);
  DECC1(name, kNameChars);
  const bool unread = !decoded();
  if (show_ || unread) {
    PRILFD(1, lpu_);
    PRITEX("HLA specified Lifting Surface name - CHLSU_HLA:", lpu_);
    PRITEX(name.str(), lpu_);
  }
  if (unread) {
    input_error(2000);
    return false;
  }
  h.hla = name.str();
  return true;
}

bool SurfaceRead::flow() {
  Held& h = held();
  FRCARD();
  FRINT1(h.ithr);
  FRREA3(h.curfac, h.vesfac, h.thrfac);
  const bool bad = !decoded();
  if (show_ || bad) {
    PRILFD(1, lpu_);
    PRIINT("Associated thruster", "ITHR", h.ithr, 0, "", lpu_);
    PRILFD(1, lpu_);
    PRITEX("Velocity factors for lifting surface", lpu_);
    PRITEX(std::string(36, '-'), lpu_);
    PRIREA("Current", "CURFAC", h.curfac, 0, "", lpu_);
    PRIREA("Vessel motion", "VESFAC", h.vesfac, 0, "", lpu_);
    PRIREA("Thruster induced", "THRFAC", h.thrfac, 0, "", lpu_);
  }
  if (bad) {
    input_error(2100);
    return false;
  }
  // A thruster number below 1 means that the surface belongs to no thruster; CKLSU passes over
  // such a surface.
  k_(kl::ITHR) = h.ithr;
  r_(rl::CURFAC) = h.curfac;
  r_(rl::VESFAC) = h.vesfac;
  r_(rl::THRFAC) = h.thrfac;
  return true;
}

bool SurfaceRead::table() {
  Held& h = held();
  FRCARD();
  FRINT3(h.nrows, h.interpolation, h.isym);
  float zdrag = 0;
  FRREA1(zdrag);
  if (!decoded()) {
    input_error(2200);
    return false;
  }
  // Worked out again from this pass's own header card and then tested against the record: 10
  // symmetric rows need 4 * 19 = 76 words after the first nirlsu.
  const std::int32_t d = directions_of(h.nrows, h.isym);
  const std::int32_t nirlsu = c_.nirlsu;
  // The record holds the table the sizing pass read; a surface without rows is counted there.
  if (h.nrows < 1 || nirlsu + 4 * d > r_.size()) {
    input_error(2200);
    return false;
  }
  c_.directions = d;
  k_(kl::ISYM) = h.isym;
  k_(kl::kInterpolation) = h.interpolation;
  k_(kl::kDirections) = d;
  r_(rl::ZDRAG) = zdrag;
  // Column 0 is the direction and columns 1 to 3 are the coefficients; j counts directions from 1
  // to d. echo_table() uses the same mapping to read them back.
  const auto word = [&](std::int32_t column, std::int32_t j) {
    return static_cast<std::int32_t>(rl::table_word(nirlsu, d, column, j));
  };
  for (std::int32_t i = 1; i <= h.nrows; ++i) {
    FRCARD();
    float dir = 0, cof1 = 0, cof2 = 0, cof6 = 0;
    FRREA4(dir, cof1, cof2, cof6);
    if (!decoded()) {
      input_error(2300);
      return false;
    }
    r_.words()(word(0, i)) = dir / kDegreesPerRadianF;
    r_.words()(word(1, i)) = cof1;
    r_.words()(word(2, i)) = cof2;
    r_.words()(word(3, i)) = cof6;
    // The other side by symmetry: side force and yaw coefficients change sign with the angle.
    if (h.isym == 1 && i < h.nrows) {
      // Mirrored rows fill the table from its end: with 10 rows and d = 19, row 1 goes to 19 and
      // row 9 to 11. Row 10 is the middle and has no partner, which is why the condition stops
      // before the last row.
      const std::int32_t j = d + 1 - i;
      // A row at 30 degrees gets its partner at 330. Rows given in rising order therefore stay in
      // rising order over the whole table.
      r_.words()(word(0, j)) = kTwoPiF - dir / kDegreesPerRadianF;
      r_.words()(word(1, j)) = cof1;
      r_.words()(word(2, j)) = -cof2;
      r_.words()(word(3, j)) = -cof6;
    }
  }
  // Moves past the last row so that the following card is current on return; the error paths get
  // there through FRSKIP.
  FRCARD();
  if (show_) {
    PRILFD(1, lpu_);
    PRIREA("Drag in LSU z-dir.", "ZDRAG", zdrag, 0, "(F(T/L)**2)", lpu_);
    echo_table(d);
  }
  return true;
}

// Prints from the record and not from the cards, so mirrored directions appear too, turned back
// into degrees.
void SurfaceRead::echo_table(std::int32_t d) {
  const std::int32_t nirlsu = c_.nirlsu;
  PRILFD(1, lpu_);
  PRITEX("Lifting surface force coefficients", lpu_);
  PRITEX("----------------------------------", lpu_);
  PRITEX(" Dir      Cof1       Cof2       Cof6", lpu_);
  PRITEX("(deg)    (FTT/LL)   (FTT/LL)   (FTT/L)", lpu_);
  PRILFD(1, lpu_);
  for (std::int32_t j = 1; j <= d; ++j) {
    const auto at = [&](std::int32_t column) {
      return r_.words()(static_cast<std::int32_t>(rl::table_word(nirlsu, d, column, j)));
    };
    Line l;
    l.x(5).f(at(0) * kDegreesPerRadianF, 6, 1).x(3);
    for (std::int32_t c = 1; c <= 3; ++c) l.e(at(c), 9, 3).x(2);
    write_line(lpu_, l.str());
  }
}

void SurfaceRead::reading() {
  PRILFD(2, lpu_);
  PRITEX("=========================", lpu_);
  PRITEX("== LIFT AND DRAG FORCE ==", lpu_);
  PRITEX("=========================", lpu_);
  Held& h = held();
  FRCARD();
  FixedText name(kNameChars);
  DECC1(name, kNameChars);
  // Held before the record sizes are tested, so RELSU can hand the identifier back even if reading
  // stops below.
  h.name = name.str();
  if (show_) {
    PRILFD(1, lpu_);
    PRITEX("Lifting Surface identifier: " + h.name, lpu_);
  }
  std::int32_t status = 0;
  // Both views lie on the caller's storage, so each store in the card methods goes straight into
  // the caller's records.
  k_ = layout::record_view(sysdb::klsu::kLayout, c_.ints.subview(1, sysdb::klsu::kWords, status));
  r_ = layout::record_view(sysdb::rlsu::kLayout, c_.reals);
  // Only the fixed words are tested here; the room for the table depends on its header and is
  // tested in table().
  if (status != 0 || r_.size() < c_.nirlsu) {
    input_error(1600);
    return;
  }
  // The order is that of the cards, and each method starts by fetching its own. The first one to
  // return false ends the chain, its input_error having passed over the rest of the group.
  if (!position() || !orientation() || !dimensions() || !limits() || !flow() || !table()) return;
}

}  // namespace

bool surface_axes(const std::array<float, 3>& zaxis, const std::array<float, 3>& xz,
                  std::array<float, 9>& axes) {
  // Tests a vector without scaling it. Written as !(n > 0) so that a NaN length fails as well as a
  // zero one.
  const auto unit = [](std::array<float, 3> v) {
    const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(n > 0) || !std::isfinite(n)) return false;
    return true;
  };
  // Cleared first so that each false return leaves zeros, which orientation() relies on for its
  // echo.
  axes = {};
  if (!unit(zaxis)) return false;
  std::array<float, 3> z = zaxis, y{}, x{};
  const float nz = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
  for (float& c : z) c /= nz;
  // For z = (0, 0, 2) and v = (1, 0, 0), z becomes (0, 0, 1), y is (0, 1, 0) and x comes out as
  // (1, 0, 0).
  CRSPRD(z, xz, y);
  // This length is that of v times the sine of its angle to z, so the limit below is taken
  // relative to v and does not depend on the units; a zero v fails it too.
  const float ny = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
  // A vector (nearly) parallel to the z axis leaves no y axis.
  if (!(ny > 1e-6f * std::sqrt(xz[0] * xz[0] + xz[1] * xz[1] + xz[2] * xz[2]))) return false;
  for (float& c : y) c /= ny;
  // Needs no scaling, as y and z are already perpendicular unit vectors.
  CRSPRD(y, z, x);
  axes = {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
  return true;
}

void RELSU(PositioningCall& call) {
  // The values held from surface to surface start afresh with each reading of the file.
  if (call.body.ctx.scan == 1 && call.body.running.positioning.surfaces == 1) reset_held();
  SurfaceRead read(call);
  if (call.body.ctx.scan == 1) {
    read.sizing();
  } else {
    read.reading();
  }
  // sizing() sets neither string, so what comes back from that pass does not stem from the surface
  // just sized.
  call.surface_name = held().name;
  call.surface_hla = held().hla;
}

}  // namespace orva
