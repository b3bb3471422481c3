/*
 * Turns solver arrays into fixed-width text lines. A routine writes its heading, then builds one
 * Line per row and sends it to the unit with write_line. Arrays are read through 1-based views,
 * and rows whose values lie side by side go through numbered; element coordinates and the
 * stiffness rows are put together in place because their values are scattered. PERES3 and PCOOR3
 * write nothing for an empty model, while PREFO6 and PRIQV3 still write their headings.
 */
#include "lines/cable_result_print.h"

#include <string_view>

#include "base/format.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {
namespace {

// The text carries its own column spacing, and its trailing blanks are written too, so trimming a
// heading changes the report.
void heading(std::int32_t iunit, std::string_view text) {
  write_line(iunit, "");
  write_line(iunit, Line().x(5).a(text).str());
  write_line(iunit, "");
}

// Two blanks, the number in `width` columns, three blanks, then the values in the one-digit
// exponent form.
template <class T>
void numbered(std::int32_t iunit, std::int32_t k, int width, View1<const T> values,
              std::int32_t first, std::int32_t n) {
  // A value takes 11 columns, which -1.0000E+02 fills completely, so a negative number touches the
  // one before it. A number k too wide for its field is printed as stars.
  Line line;
  line.x(2).i(k, width).x(3);
  for (std::int32_t i = 0; i < n; ++i) line.es(values(first + i), 11, 4);
  write_line(iunit, line.str());
}

}  // namespace

void PERES3(std::int32_t nel, std::span<const double> x, std::span<const double> fel,
            std::span<const float> q, std::span<const std::int32_t> inod, std::int32_t icoor,
            std::int32_t iforc, std::int32_t iload, std::int32_t iunit) {
  if (nel < 1) return;
  // Only the value 1 switches a block on; 2 or -1 leaves it out just as 0 does.
  if (icoor == 1) {
    heading(iunit,
            "iel     x1          y1          z1          x2          y2          z2          ");
    const View1<const double> xv(x);
    const View1<const std::int32_t> nodes(inod);
    for (std::int32_t iel = 1; iel <= nel; ++iel) {
      // inod holds two nodes per element: element 2 reads entries 3 and 4. The end nodes need not
      // be neighbours in x, hence two separate loops over three coordinates.
      const std::int32_t n1 = nodes(2 * iel - 1);
      const std::int32_t n2 = nodes(2 * iel);
      Line line;
      line.x(2).i(iel, 5).x(3);
      for (std::int32_t k = 1; k <= 3; ++k) line.es(xv(3 * (n1 - 1) + k), 11, 4);
      for (std::int32_t k = 1; k <= 3; ++k) line.es(xv(3 * (n2 - 1) + k), 11, 4);
      write_line(iunit, line.str());
    }
  }
  if (iforc == 1) {
    heading(iunit,
            "iel     Fx1         Fy1         Fz1         Fx2         Fy2         Fz2         ");
    // Element iel owns six consecutive forces ending at 6 * iel, so element 2 prints values 7 to
    // 12.
    for (std::int32_t iel = 1; iel <= nel; ++iel)
      numbered(iunit, iel, 5, View1<const double>(fel), 6 * iel - 5, 6);
  }
  if (iload == 1) {
    heading(iunit, "iel     qx          qy          qz          ");
    for (std::int32_t iel = 1; iel <= nel; ++iel)
      numbered(iunit, iel, 5, View1<const float>(q), 3 * iel - 2, 3);
  }
}

void PCOOR3(std::int32_t nnod, std::span<const double> x, std::int32_t iunit) {
  if (nnod < 1) return;
  heading(iunit, "inod    x           y           z           ");
  for (std::int32_t n = 1; n <= nnod; ++n)
    numbered(iunit, n, 5, View1<const double>(x), 3 * n - 2, 3);
}

// The number column is 3 wide here against 5 in PERES3, so elements from 1000 on show stars.
void PREFO6(std::span<const double> fel, std::int32_t nel, std::int32_t iunit) {
  heading(iunit, "IEL      FX1       FY1       FZ1       FX2       FY2       FZ2");
  for (std::int32_t iel = 1; iel <= nel; ++iel)
    numbered(iunit, iel, 3, View1<const double>(fel), 6 * iel - 5, 6);
}

void PRIQV3(std::span<const float> q, std::int32_t nel, std::int32_t iunit) {
  heading(iunit, "IEL      QXV       QYV       QZV");
  for (std::int32_t iel = 1; iel <= nel; ++iel)
    numbered(iunit, iel, 3, View1<const float>(q), 3 * iel - 2, 3);
}

void PRIEK6(std::span<const double> s, std::span<const double> f, std::int32_t iel,
            std::int32_t iunit) {
  heading(iunit, Line()
                     .a("Element stiffness matrix, IEL=")
                     .i(iel, 4)
                     .a("                             Element forces")
                     .str());
  // s is stored by columns: its seventh value is row 1, column 2. It must hold 36 values and f
  // six.
  const Matrix1<const double> m(s, 6, 6);
  const View1<const double> fv(f);
  for (std::int32_t i = 1; i <= 6; ++i) {
    Line line;
    line.x(3);
    for (std::int32_t j = 1; j <= 6; ++j) line.es(m(i, j), 11, 4);
    write_line(iunit, line.x(4).es(fv(i), 11, 4).str());
  }
}

}  // namespace orva
