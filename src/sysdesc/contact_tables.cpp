/*
 * Reads the load-versus-distance characteristics of contact elements from input cards, checks them
 * and stores them in a record of float or double words. A fender's plane is read before its
 * compression table, because a card lacking the plane's last value is taken as the table's first
 * row and handed on through `row` and `row1_read`. The roller check comes after the table, since
 * it relies on the rows being in rising order. Cone tables are read on their own, station by
 * station, and yield the slope of the free cone. Errors in values are counted in the context while
 * reading goes on where it can.
 */
#include "sysdesc/contact_tables.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "numerics/matrix_products.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {

namespace {

// Marks the first table read where the plane card's first value has not been given.
constexpr float kAbsent = -999.0f;
// The default plane extends this far each way.
constexpr float kUnboundedPlane = 2.0E8f;
// A plane vector this close to the normal leaves no plane axis.
constexpr float kParallel = 1.0E-10f;
// A force below this is no force: the cone is free there.
constexpr float kNoForce = 1.0E-8f;

float dot(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

std::array<float, 3> cross(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  std::array<float, 3> c{};
  CRSPRD(a, b, c);
  return c;
}

void table_row(std::int32_t lpu, float d, float f, float c) {
  write_line(lpu, Line().x(4).e(d, 11, 4).x(3).e(f, 11, 4).x(3).e(c, 11, 4).str());
}

// The column heads of a characteristic table; `units` is the second line as the reader has it.
void column_heads(std::int32_t lpu, std::string_view units) {
  PRITEX("DISTANCE      FORCE         DAMPING COEFF", lpu);
  PRITEX(units, lpu);
}

constexpr std::string_view kUnitsIndented = "  (L)          (F)          (F(T/L)**EXP)";
constexpr std::string_view kUnitsAligned = "(L)           (F)           (F(T/L)**EXP)";

// A line of the reader's own after a blank line and one blank column.
void one_column(std::string_view text, std::int32_t lpu) {
  PRILFD(1, lpu);
  write_line(lpu, " " + std::string(text));
}

}  // namespace

ContactItems& contact_items() { return module_instance<ContactItems>(reset_contact_items); }
// Assigns default values through the accessor, so the shared object is overwritten in place
// instead of being replaced.
void reset_contact_items() { contact_items() = ContactItems{}; }

// Only prints. Callers count the error themselves, which lets the same function write plain titles
// and underlines too.
void contact_message(MessageStyle style, std::string_view text, std::int32_t lpu) {
  if (style == MessageStyle::kBlankLine) {
    one_column(text, lpu);
  } else {
    PRITEX(text, lpu);
  }
}

// Scales `v` to length one in place. A zero vector returns false and is left as it was, so the
// division never sees a zero length.
bool unit_vector(std::array<float, 3>& v) {
  const float vv = dot(v, v);
  if (vv <= 0.0f) return false;
  const float length = std::sqrt(vv);
  for (float& x : v) x /= length;
  return true;
}

// Projects `a` onto the plane normal to `n`, then normalises it. `n` must already have unit
// length, or the wrong amount is subtracted. With n = (0,0,1) and a = (3,4,5), `an` is 5, the
// projection is (3,4,0) and the result (0.6,0.8,0). False means nothing was left after the
// projection.
bool roller_axis(const std::array<float, 3>& n, std::array<float, 3>& a) {
  const float an = dot(a, n);
  for (std::size_t i = 0; i < 3; ++i) a[i] -= an * n[i];
  return unit_vector(a);
}

// Stores `npt` rows as three consecutive columns: distances, forces, dampings. Rows may be given
// in rising or falling distance but end up rising. False is returned only when a card cannot be
// decoded; bad values are reported and counted yet still stored, so a true result does not mean
// the table is valid.
template <class T>
bool read_compression_table(ReaderContext& ctx, View1<T> rec, const CompressionForm& form,
                            std::int32_t npt, bool row1_read, RowItems& row) {
  const std::int32_t lpu = ctx.lpu;
  const auto message = [&](std::string_view text) {
    contact_message(form.style, text, lpu);
    ctx.count_error();
  };
  const auto at = [&](std::int32_t column, std::int32_t k) -> T& {
    // Columns lie `npt` words apart: with base 100 and npt 10, row 3 of column 2 is word 113. The
    // offset is formed in 64 bits so that the product cannot overflow before the cast.
    return rec(static_cast<std::int32_t>(form.base + (column - 1) * std::int64_t{npt} + k));
  };
  // Direction of the table (set by rows 1 and 2) and of the latest pair: +1, -1 or 0.
  std::int32_t direction = 0, latest = 0;
  float previous = 0.0f;
  for (std::int32_t k = 1; k <= npt; ++k) {
    // When the plane reader has already consumed the first row, `row` holds it, and reading
    // another card here would shift the whole table by one.
    if (k > 1 || !row1_read) {
      FRCARD();
      FRREA3(row.dist, row.force, row.damp);
      if (FRSTAT() != 0) {
        contact_message(form.style, "*** ERROR in decoding \"DIST ..\"", lpu);
        ctx.count_error();
        FRSKIP(0);
        return false;
      }
    }
    if (k >= 2) {
      latest = row.dist > previous ? 1 : (row.dist < previous ? -1 : 0);
      // The first pair fixes the direction that later pairs must follow. For 1, 2, 2 the direction
      // is +1 and the last pair gives 0, which is reported.
      if (k == 2) direction = latest;
      if (latest != direction) message("*** ERROR, Distance must incr. or decrease");
    }
    if (row.force < 0.0f) message("*** ERROR, Negative FORCE not allowed");
    if (row.damp < 0.0f) message("*** ERROR, Negative DAMPING not allowed");
    at(1, k) = row.dist;
    at(2, k) = row.force;
    at(3, k) = row.damp;
    previous = row.dist;
  }
  // Turns a falling table round by swapping rows from both ends, so 3, 2, 1 becomes 1, 2, 3 with
  // forces and dampings moving along. With an odd `npt` the middle row stays in place.
  if (latest < 0) {
    for (std::int32_t k = 1; k <= npt / 2; ++k) {
      for (std::int32_t c = 1; c <= 3; ++c) std::swap(at(c, k), at(c, npt + 1 - k));
    }
  }
  // Must follow the reversal: only then is row `npt` the one with the largest distance. The
  // comparison with zero is exact.
  const bool loaded_end = at(2, npt) != T{0};
  if (loaded_end) message("*** ERROR, FORCE at largest dist. has to be zero");
  // A loaded end prints the table even when echo is off, so the message is followed by the values
  // it concerns.
  if (ctx.ifile > 1 || loaded_end) {
    PRILFD(2, lpu);
    PRITEX(form.title, lpu);
    PRITEX(std::string(form.title.size(), '-'), lpu);
    PRILFD(1, lpu);
    column_heads(lpu, kUnitsIndented);
    PRILFD(1, lpu);
    for (std::int32_t k = 1; k <= npt; ++k) {
      table_row(lpu, static_cast<float>(at(1, k)), static_cast<float>(at(2, k)),
                static_cast<float>(at(3, k)));
    }
  }
  return true;
}

// Builds the in-plane axes and half dimensions from a card, or from defaults if the card turns out
// to be a table row. `n` must have unit length. `kSkipped` means the card could not be read and
// leaves `row1_read` untouched; `kReturned` means the plane was rejected after an error message;
// `kGoOn` means the axes and dimensions are stored.
template <class T>
ContactStep read_fender_plane(ReaderContext& ctx, View1<T> rec, const FenderPlaneForm& form,
                              const std::array<float, 3>& n, float& xdim, RowItems& row,
                              bool& row1_read) {
  const std::int32_t lpu = ctx.lpu;
  const std::int64_t x_axis = form.axes, y_axis = form.axes + 3;
  // The second and third components start from what the record already holds, while the first and
  // `ydim` start from the marker.
  std::array<float, 3> v = {kAbsent, word_of(rec, x_axis + 1), word_of(rec, x_axis + 2)};
  float ydim = kAbsent;
  FRCARD();
  FRREA5(v[0], v[1], v[2], xdim, ydim);
  if (FRSTAT() == -1 || FREOF()) {
    ctx.count_error();
    FRSKIP(0);
    return ContactStep::kSkipped;
  }
  // The fifth value decides: if `ydim` still holds the marker, the three leading numbers are
  // distance, force and damping of the first table row.
  const bool plane_card = ydim != kAbsent;
  row1_read = !plane_card;
  if (!plane_card) {
    row = {v[0], v[1], v[2]};
    // Rotating the components of `n` gives a vector not parallel to it, except when all three are
    // equal, hence the separate case. For n = (0,0,1) this gives v = (1,0,0), which leads to y =
    // (0,1,0) and x = (1,0,0).
    v = n[0] == n[1] && n[1] == n[2] ? std::array<float, 3>{0.0f, n[0], n[0]}
                                     : std::array<float, 3>{n[2], n[0], n[1]};
    xdim = ydim = kUnboundedPlane;
  }
  // Stored before the check because the error message reads the vector back from the record. The
  // final x axis overwrites it further down.
  for (std::int32_t i = 0; i < 3; ++i) put_word(rec, x_axis + i, v[static_cast<std::size_t>(i)]);
  std::array<float, 3> u = cross(n, v);
  // A zero vector is caught here as well as one along the normal. Passing this test also
  // guarantees that `unit_vector` below succeeds, so its result is not looked at.
  if (dot(u, u) < kParallel) {
    PRILFD(1, lpu);
    PRITEX("*** ERROR ***", lpu);
    Line values;
    values.a("Illegal vector : ");
    for (std::int32_t i = 0; i < 3; ++i) values.e(word_of(rec, x_axis + i), 15, 6);
    PRITEX(values.str(), lpu);
    PRITEX("Remember to specify ORIENTATION and DIMENSION of fender plane", lpu);
    ctx.count_error();
    ERRMES(form.routine, 450, lpu, ctx.nerr);
    return ContactStep::kReturned;
  }
  unit_vector(u);
  for (std::int32_t i = 0; i < 3; ++i) put_word(rec, y_axis + i, u[static_cast<std::size_t>(i)]);
  if (xdim <= 0.0f || ydim <= 0.0f) {
    PRILFD(1, lpu);
    PRITEX("*** ERROR ***", lpu);
    PRITEX("Dim. of fender plane in X and Y dir. must be postive", lpu);
    PRITEX(Line().a("XDIM =").f(xdim, 7, 2).x(6).a("YDIM =").f(ydim, 7, 2).str(), lpu);
    ctx.count_error();
    ERRMES(form.routine, 550, lpu, ctx.nerr);
    return ContactStep::kReturned;
  }
  // Half lengths are stored, whereas `xdim` goes back to the caller as the full length.
  put_word(rec, form.axes + 6, xdim * 0.5f);
  put_word(rec, form.axes + 7, ydim * 0.5f);
  // The given vector need not lie in the plane. Crossing y with the normal yields its in-plane
  // direction, already of unit length because both factors are unit and perpendicular.
  const std::array<float, 3> x = cross(u, n);
  for (std::int32_t i = 0; i < 3; ++i) put_word(rec, x_axis + i, x[static_cast<std::size_t>(i)]);
  if (plane_card && ctx.ifile > 1) {
    const auto title = [&](std::string_view text) {
      if (form.style == MessageStyle::kBlankLine) {
        one_column(text, lpu);
      } else {
        PRILFD(1, lpu);
        PRITEX(text, lpu);
      }
    };
    title("Unit vector defining X-axis");
    PRIREA("X-component", "UVX(1)", x[0], 0, "(L)", lpu);
    PRIREA("Y-component", "UVX(2)", x[1], 0, "(L)", lpu);
    PRIREA("Z-component", "UVX(3)", x[2], 0, "(L)", lpu);
    title("Dimension of fender plane");
    PRIREA("Length in X-direction", "XDIM", xdim, 0, "(L)", lpu);
    PRIREA("Length in Y-direction", "YDIM", ydim, 0, "(L)", lpu);
  }
  return ContactStep::kGoOn;
}

// Requires the largest distance of a roller's table to be zero or negative. `base` has to be the
// base used for the table, so that `base + npt` is the last entry of the distance column.
template <class T>
bool roller_end_accepted(ReaderContext& ctx, View1<T> rec, const FenderPlaneForm& form,
                         std::int64_t base, std::int32_t npt) {
  const float last = word_of(rec, base + npt);
  if (last <= 0.0f) return true;
  const std::int32_t lpu = ctx.lpu;
  if (form.style == MessageStyle::kBlankLine) {
    one_column("*** ERROR, FENDER ROLLER has been specified", lpu);
    one_column("  => Largest dist. in char. must be zero or negative.", lpu);
  } else {
    PRILFD(1, lpu);
    PRITEX("*** ERROR, FENDER ROLLER has been specified", lpu);
    PRITEX("  => Largest dist. in char. must be zero or negative.", lpu);
  }
  PRITEX(Line().a("Specified value =").f(last, 8, 3).str(), lpu);
  ctx.count_error();
  ERRMES(form.routine, 8250, lpu, ctx.nerr);
  return false;
}

// Reads `naxd` station distances first, then `npt` rows for each station, and derives slopes from
// the zero-force radii. Only an unreadable card returns false, leaving what was stored so far in
// the record. Value errors are counted and reading continues, so later mistakes are reported in
// the same run.
template <class T>
bool read_cone_tables(ReaderContext& ctx, View1<T> rec, std::int32_t base, bool element,
                      std::int32_t npt, std::int32_t naxd) {
  const std::int32_t lpu = ctx.lpu;
  const bool echo = ctx.ifile >= 2;
  const MessageStyle style = element ? MessageStyle::kFiveColumns : MessageStyle::kBlankLine;
  const auto message = [&](std::string_view text) {
    contact_message(style, text, lpu);
    ctx.count_error();
  };
  const sysdb::cone::Layout cone{npt, naxd, base};
  const auto failed_card = [&] {
    ctx.count_error();
    FRSKIP(0);
    return false;
  };

  // A count of zero or less gives empty arrays, and the loops over stations then do nothing.
  std::vector<float> z(static_cast<std::size_t>(naxd > 0 ? naxd : 0));
  const View1<float> zs(z);
  for (std::int32_t d = 1; d <= naxd; ++d) {
    std::int32_t station = 0;
    zs(d) = 0.0f;
    FRCARD();
    // The station number on the card is read only to reach the distance after it; position is
    // decided by card order.
    FRINT1(station);
    FRREA1(zs(d));
    if (FRSTAT() != 0) return failed_card();
    put_word(rec, cone.station(d), zs(d));
  }
  bool failed = false, negative = false;
  for (std::int32_t d = 1; d <= naxd; ++d) {
    if (zs(d) < 0.0f) negative = true;
    // The last station has no successor to compare with. Equal neighbours fail too: 0, 2, 2
    // reports station 2.
    if (d == naxd || zs(d) < zs(d + 1)) continue;
    PRILFD(2, lpu);
    write_line(lpu, element ? Line()
                                  .a(" *** ERROR, Axial distance no. ")
                                  .i(d, 2)
                                  .a(" is greater than or equal to next distance")
                                  .str()
                            : Line()
                                  .a(" *** ERROR, DISTANCE NO. ")
                                  .i(d, 2)
                                  .a(" IS GREATER THAN OR EQUAL TO NEXT DISTANCE")
                                  .str());
    ctx.count_error();
    failed = true;
  }
  // Order errors and negative distances both force the list out, even without echo. The negative
  // case is flagged first and reported once, after the list.
  if (echo || failed || negative) {
    PRILFD(2, lpu);
    const std::string_view title = "AXIAL DISTANCES WITH CHARACTERISTICS";
    contact_message(style, title, lpu);
    contact_message(style, std::string(title.size(), '-'), lpu);
    for (std::int32_t d = 1; d <= naxd; ++d) {
      write_line(lpu, Line().x(5).i(d, 4).x(2).f(zs(d), 8, 3).a(" (L)").str());
    }
  }
  if (negative) message("*** ERROR, Axial distances must be POSITIVE");

  if (echo) {
    const std::string_view title =
        element ? "FORCE-ELONGATION CHARACTERISTIC" : "CHARACTERISTICS OF DOCKING CONE";
    PRILFD(2, lpu);
    PRITEX(title, lpu);
    PRITEX(std::string(title.size(), '-'), lpu);
    PRILFD(1, lpu);
    column_heads(lpu, element ? kUnitsIndented : kUnitsAligned);
    PRILFD(1, lpu);
  }
  // Zero-force radius of each station; a station loaded throughout keeps the one before.
  std::vector<float> r0(z.size());
  const View1<float> radius(r0);
  float kept = 0.0f;
  for (std::int32_t d = 1; d <= naxd; ++d) {
    float previous = 0.0f;
    for (std::int32_t i = 1; i <= npt; ++i) {
      float dist = 0.0f, force = 0.0f, damp = 0.0f;
      FRCARD();
      FRREA3(dist, force, damp);
      if (FRSTAT() != 0) return failed_card();
      // The first row of a station has no predecessor, so `previous` is ignored there and a
      // starting distance of zero is accepted.
      const bool below = dist < 0.0f, not_rising = i >= 2 && dist <= previous;
      if (echo || below || not_rising) table_row(lpu, dist, force, damp);
      if (below) message("*** ERROR, Distances can not be NEGATIVE");
      if (not_rising) {
        message(element ? "*** ERROR, Radial distances must be INCREASING"
                        : "*** ERROR, Distances must be INCREASING");
      }
      put_word(rec, cone.radial(d, i), dist);
      put_word(rec, cone.force(d, i), force);
      put_word(rec, cone.damping(d, i), damp);
      // The last row without force wins. Rows (0, 0), (1.5, 0), (2, 10) leave 1.5 as the radius up
      // to which the cone is free.
      if (force < kNoForce) kept = dist;
      previous = dist;
    }
    radius(d) = kept;
  }
  for (std::int32_t d = 2; d <= naxd; ++d) {
    // Stations at one distance are reported above; their slope is left at zero.
    const float dz = zs(d) - zs(d - 1);
    // Slope is the change of free radius per axial distance: radii 2.0 and 1.5 at stations 0 and 1
    // give -0.5. It is stored under the later station, so station 1 gets none here. Zero passes
    // the check below; only a widening cone is reported.
    const float slope = dz != 0.0f ? (radius(d) - radius(d - 1)) / dz : 0.0f;
    if (slope > 0.0f) message("*** ERROR, Slope (dR/dZ) must be NEGATIVE");
    put_word(rec, cone.slope(d), slope);
  }
  return true;
}

// The template bodies live in this source file, so other sources can link only against the float
// and double versions instantiated here. Another word type needs its own lines.
template bool read_compression_table<float>(ReaderContext&, View1<float>, const CompressionForm&,
                                            std::int32_t, bool, RowItems&);
template bool read_compression_table<double>(ReaderContext&, View1<double>, const CompressionForm&,
                                             std::int32_t, bool, RowItems&);
template ContactStep read_fender_plane<float>(ReaderContext&, View1<float>, const FenderPlaneForm&,
                                              const std::array<float, 3>&, float&, RowItems&,
                                              bool&);
template ContactStep read_fender_plane<double>(ReaderContext&, View1<double>,
                                               const FenderPlaneForm&, const std::array<float, 3>&,
                                               float&, RowItems&, bool&);
template bool roller_end_accepted<float>(ReaderContext&, View1<float>, const FenderPlaneForm&,
                                         std::int64_t, std::int32_t);
template bool roller_end_accepted<double>(ReaderContext&, View1<double>, const FenderPlaneForm&,
                                          std::int64_t, std::int32_t);
template bool read_cone_tables<float>(ReaderContext&, View1<float>, std::int32_t, bool,
                                      std::int32_t, std::int32_t);
template bool read_cone_tables<double>(ReaderContext&, View1<double>, std::int32_t, bool,
                                       std::int32_t, std::int32_t);

}  // namespace orva
