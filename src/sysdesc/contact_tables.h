// Rules that the contact and docking readers share, written once for the positioning elements
// (single-precision RELM) and the couplings (double-precision RCPL): the compression
// characteristic of fenders and bumpers (the fender's plane card or first row, the direction of
// the distances, the reversal of a falling table, zero force at the largest distance, the roller
// rule) and the docking cone tables (axial stations, radial characteristics, zero-force radii and
// their slopes). Each reader passes its word offsets, labels and message form.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/views.h"
#include "sysdesc/reader_context.h"

namespace orva {

// How a reader writes its one-line messages: after a blank line and one blank column, or
// indented by five columns without a blank line.
enum class MessageStyle { kBlankLine, kFiveColumns };
void contact_message(MessageStyle style, std::string_view text, std::int32_t lpu);

// Word w of a record. A record sized for no docking cone station is shorter than its fixed
// words: what lies past its end is not stored.
template <class T>
void put_word(View1<T> rec, std::int64_t w, double value) {
  if (w >= 1 && w <= rec.size()) rec(static_cast<std::int32_t>(w)) = static_cast<T>(value);
}
template <class T>
float word_of(View1<T> rec, std::int64_t w) {
  return static_cast<float>(rec.get_or(w, T{}));
}

// Values of a characteristic row; the rows have no presets, so a short card keeps the values
// of the row before (or of the reader's previous call).
struct RowItems {
  float dist = 0.0f, force = 0.0f, damp = 0.0f;
};

// Items of the fender and bumper cards that have no preset: an absent item keeps the value of
// the reader's previous call. One set per reader, cleared at the start of every system read.
struct FenderItems {
  float dyfric = 0.0f, stfric = 0.0f, stiff = 0.0f, exp = 0.0f;
  std::int32_t ifix = 0, intpom = 0;
  std::array<float, 3> point{}, plane_point{}, normal{}, axis{};
  float xdim = 0.0f;
  RowItems row;
};
struct BumperItems {
  std::int32_t intpom = 0;
  float vemin = 0.0f, expd = 0.0f;
  std::array<float, 6> a{}, b{};
  RowItems row;
};
struct ContactItems {
  FenderItems berthing_fender, fender_coupling;
  BumperItems bumper, bumper_coupling;
  float cone_radmax = 0.0f;
};
ContactItems& contact_items();
void reset_contact_items();

// A compression characteristic of N rows DIST FORCE DAMP stored at base + k, base + N + k and
// base + 2 N + k; `title` heads its echo.
struct CompressionForm {
  MessageStyle style;
  std::string_view title;
  std::int64_t base;
};

// Reads the rows (row 1 already in `row` when `row1_read`), one card each, checking the
// direction set by rows 1 and 2 and negative forces and dampings (counted, stored). Then a
// falling table is reversed, a force other than zero at the largest distance is counted, and the
// table is echoed. False when a row failed to decode (one error, skipped to the next keyword).
template <class T>
bool read_compression_table(ReaderContext& ctx, View1<T> rec, const CompressionForm& form,
                            std::int32_t npt, bool row1_read, RowItems& row);

// How a fender reader takes the card after its plane point and normal.
struct FenderPlaneForm {
  std::string_view routine;
  MessageStyle style;
  std::int64_t axes;  // the plane's X axis; its Y axis at +3, the half sizes at +6 and +7
};
enum class ContactStep { kGoOn, kSkipped, kReturned };
// The plane card UVX(1..3) XDIM YDIM, or (fifth value absent or -999) the first row with the
// default plane. Stores the plane's axes and half sizes for the unit normal `n`. kSkipped: the
// card failed (one error, skipped); kReturned: an illegal plane vector or size (one error,
// reported under label 450 or 550, the card left current).
template <class T>
ContactStep read_fender_plane(ReaderContext& ctx, View1<T> rec, const FenderPlaneForm& form,
                              const std::array<float, 3>& n, float& xdim, RowItems& row,
                              bool& row1_read);

// A roller's characteristic must end at a distance of zero or below: false after the report
// (one error, label 8250).
template <class T>
bool roller_end_accepted(ReaderContext& ctx, View1<T> rec, const FenderPlaneForm& form,
                         std::int64_t base, std::int32_t npt);

// v scaled to unit length; false (v kept) when v . v <= 0.
bool unit_vector(std::array<float, 3>& v);
// A made perpendicular to the unit normal n and scaled to unit length; false when nothing is
// left of it.
bool roller_axis(const std::array<float, 3>& n, std::array<float, 3>& a);

// The docking cone tables of NPT points at each of NAXD stations (sysdb::cone layout from
// `base`): the station cards, then one block of rows per station, then the slopes of the
// zero-force radius. `element`: the positioning element's texts and message form, else the
// coupling's. False when a card failed to decode (one error, skipped to the next keyword).
template <class T>
bool read_cone_tables(ReaderContext& ctx, View1<T> rec, std::int32_t base, bool element,
                      std::int32_t npt, std::int32_t naxd);

}  // namespace orva
