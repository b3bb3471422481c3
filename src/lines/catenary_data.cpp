/*
 * Looks up the tables of one mooring line and prints the report lines of the catenary routines.
 * CABDAT turns a segment number into a filled CatSegment: it goes from the segment's column to its
 * cross-section and on to that cross-section's part of the elasticity table, testing the numbers
 * before it indexes with them. It calls cat_buoy_table to test a segment's buoy number. Tables are
 * handed out as views, so the line's arrays must outlive what is read here.
 */
#include "lines/catenary_data.h"

#include "base/format.h"
#include "base/units.h"

namespace orva {

void CatNodes::place(std::int32_t k, float xk, float zk, Where where) const {
  COOR(1, k, where) = xk;
  COOR(2, k, where) = 0.0f;
  COOR(3, k, where) = zk;
}

CatNodes CatNodes::part(std::int32_t first, std::int32_t n, Where where) const {
  assert_index(first, static_cast<std::int64_t>(first) + n - 1, 1, TEN.size(), where);
  // Coordinates are stored by column, one column per node, so the sub-view starts ld * (first - 1)
  // floats in and keeps the parent's ld. With ld 3, node 8 starts 21 floats on. Writes through the
  // part land in the whole line's arrays.
  return {Matrix1<float>(COOR.data() + static_cast<std::ptrdiff_t>(COOR.ld()) * (first - 1),
                         COOR.rows(), n, COOR.ld()),
          TEN.part(first, n, where), ANG.part(first, n, where)};
}

void cat_print(std::int32_t iunit, std::string_view text) { write_line(iunit, text); }

void cat_print_value(std::int32_t iunit, std::string_view name, float value) {
  write_line(iunit, Line().a(name).g(value, 14, 6).str());
}

void cat_print_value(std::int32_t iunit, std::string_view name, std::int32_t value) {
  write_line(iunit, Line().a(name).i(value, 8).str());
}

bool cat_buoy_table(const CatenaryLine& line, std::int32_t b, View1<const float>& table,
                    std::int32_t& npoints) {
  if (b < 1 || b > line.buoy_int.cols() || b > line.buoy_real.cols() || line.buoy_int.rows() < 1)
    return false;
  npoints = line.buoy_int(1, b);
  const View1<const float> column = line.buoy_real.column(b);
  // N levels, N loads and two drag coefficients take 2N + 2 words, so 3 points need 8. The sum is
  // formed in 64 bits so that a huge stored count is refused instead of wrapping.
  if (npoints < 1 || !check_input_range(1, 2 * static_cast<std::int64_t>(npoints) + 2,
                                        column.size(), Where::current(), OnFault::kRefuse))
    return false;
  table = column.part(1, 2 * npoints + 2);
  return true;
}

void CABDAT(const CatenaryLine& line, std::int32_t ISEG, CatSegment& seg, std::int32_t iunit,
            std::int32_t& ierr) {
  ierr = 0;
  auto fail = [&](std::string_view message, std::int32_t value) {
    ierr = -1;
    cat_print(iunit, "** Error in routine CABDAT **");
    cat_print_value(iunit, message, value);
  };
  if (ISEG < 1 || ISEG > line.NSEG || ISEG > line.segments.cols() ||
      line.segments.rows() < kCatSegmentRows)
    return fail("IMPOSSIBLE INPUT PARAMETER , ISEG = ", ISEG);
  seg.IELTYP = line.segments(1, ISEG);
  seg.IEL1 = line.segments(2, ISEG);
  seg.IEL2 = line.segments(3, ISEG);
  const std::int32_t icrsmt = line.segments(4, ISEG);
  seg.buoy = line.segments(5, ISEG);
  if (icrsmt < 1 || icrsmt > line.NCRSMT || icrsmt > line.cross_sections.cols() ||
      icrsmt > line.elasticity_pointers.cols())
    return fail("IMPOSSIBLE INPUT PARAMETER , ICRSMT = ", icrsmt);
  for (std::int32_t k = 1; k <= kCatCrossSectionRows; ++k)
    View1<float>(seg.SEGDAT)(k) = line.cross_sections(k, icrsmt);
  seg.IPEAF = line.elasticity_pointers(1, icrsmt);
  seg.IEA = line.elasticity_pointers(2, icrsmt);
  seg.SLGTH = line.segment_lengths(ISEG);
  seg.NSEL = seg.IEL2 - seg.IEL1 + 1;
  // The strain column follows the tension column: IPEAF = 11 with IEA = 4 gives tensions 11..14,
  // strains from IPELO = 15 and 8 table words. A lone EA has no strain column, so both pointers
  // name the same word.
  seg.IPELO = seg.IEA == 1 ? seg.IPEAF : seg.IPEAF + seg.IEA;
  const std::int64_t table_words = seg.IEA == 1 ? 1 : 2 * static_cast<std::int64_t>(seg.IEA);
  View1<const float> unused;
  std::int32_t buoy_points = 0;
  // The tests run left to right, so the table range is judged after IPEAF and IEA are known to be
  // at least 1. Buoy 0 means none; for another number the fetched view is dropped and just the
  // verdict counts.
  const bool possible =
      seg.SLGTH > 0.0f && seg.IEL1 >= 1 && seg.IEL2 >= 1 && seg.IPEAF >= 1 && seg.IEA >= 1 &&
      seg.NSEL >= 1 && seg.IEL2 <= line.NEL &&
      check_input_range(seg.IPEAF, table_words, line.elasticity.size(), Where::current(),
                        OnFault::kRefuse) &&
      (seg.buoy == 0 || cat_buoy_table(line, seg.buoy, unused, buoy_points));
  if (!possible) {
    ierr = -1;
    cat_print(iunit, "** Error in routine CABDAT **");
    cat_print(iunit, "ONE OR MORE IMPOSSIBLE SYSTEM DATA");
    cat_print_value(iunit, "ISEG   = ", ISEG);
    cat_print_value(iunit, "ICRSMT = ", icrsmt);
    cat_print_value(iunit, "SLGTH  = ", seg.SLGTH);
    for (std::int32_t k = 1; k <= kCatCrossSectionRows; ++k)
      cat_print_value(iunit, Line().a("SEGDAT(").i(k, 1).a(") = ").str(),
                      View1<float>(seg.SEGDAT)(k));
    cat_print_value(iunit, "IELTYP = ", seg.IELTYP);
    cat_print_value(iunit, "IEL1   = ", seg.IEL1);
    cat_print_value(iunit, "IEL2   = ", seg.IEL2);
    cat_print_value(iunit, "NSEL   = ", seg.NSEL);
    cat_print_value(iunit, "IPEAF  = ", seg.IPEAF);
    cat_print_value(iunit, "IEA    = ", seg.IEA);
    cat_print_value(iunit, "IPELO  = ", seg.IPELO);
    return;
  }
  // Set after all tests have passed: on an error seg may hold the numbers read, but not this
  // segment's views.
  seg.tensions = line.elasticity.part(seg.IPEAF, seg.IEA);
  seg.strains = seg.IEA == 1 ? seg.tensions : line.elasticity.part(seg.IPELO, seg.IEA);
}

}  // namespace orva
