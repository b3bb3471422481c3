// Writers of a body's data groups as card images, the cards the body readers read back: pure
// formatters over the stored arrays. Each writer checks the counts and positions it is handed
// against its spans first and refuses the group (ierr -1, a message naming the field and the
// group on lunpri) before writing any line; an output failure stays in the sink.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "syswriter/card_sink.h"

namespace orva {

// The ruler of a sub-group, and the block header (ruler, title, ruler).
inline constexpr std::string_view kShortRuler =
    "'---------------------------------------------------------";
// `text` blank padded (or cut) to n characters.
std::string padded(std::string_view text, std::size_t n);
void put_block(std::vector<std::string>& lines, std::string_view title);
// The announcing comment and both description lines of a slot (TXT: both lines' packed words).
void put_description(std::vector<std::string>& lines, std::string_view comment,
                     std::span<const std::int32_t> TXT, std::int32_t NCHW);

void WRLOCA(std::span<const float> LOC, LineSink& out, std::int32_t lunpri, int& ierr);
void WRGEOM(std::span<const std::int32_t> P, std::span<const std::int32_t> C,
            std::span<const float> XYZ, LineSink& out, std::int32_t lunpri, int& ierr);
// A time-dependent mass n (ITDM pair: NT points, start S; RTDM from S: x, y, z, the NT times,
// the NT masses) goes out as the point-mass cards the mass reader takes: the type card, the
// position with the mass at time 0 and the history's largest and smallest mass, and the filling
// rate from each time on. A history that does not start at time 0 or whose times do not
// increase is refused.
void WRMASS(std::span<const std::int32_t> TXT, std::int32_t IBDTYP, std::span<const float> COG,
            std::span<const float> RMASS, std::span<const float> AMAT, std::int32_t IAMFLG,
            std::int32_t ITDFLG, std::int32_t NTDM, std::span<const std::int32_t> ITDM,
            std::span<const float> RTDM, std::int32_t IAMLST, std::int32_t IAMOFF,
            std::int32_t NAMLST, std::span<const std::int32_t> IAMIND,
            std::span<const float> RAMVAL, std::int32_t IGRAV, std::int32_t NCHW, LineSink& out,
            std::int32_t lunpri, int& ierr);
void WRSTIF(std::span<const std::int32_t> TXT, std::span<const float> STIF, std::int32_t ISTMOD,
            std::int32_t NCHW, LineSink& out, std::int32_t lunpri, int& ierr);
void WRDMPL(std::span<const std::int32_t> TXT, std::span<const float> DMP, std::int32_t NCHW,
            LineSink& out, std::int32_t lunpri, int& ierr);
void WRDMPQ(std::span<const std::int32_t> TXT, std::span<const float> DMP, std::int32_t NCHW,
            LineSink& out, std::int32_t lunpri, int& ierr);
// ITYPE 1 wind, 2 linear current, 3 quadratic current.
void WRCOEF(std::int32_t ITYPE, std::span<const std::int32_t> TXT, std::span<const float> COEF,
            std::int32_t NDIR, std::int32_t ISYM, std::int32_t NCHW, LineSink& out,
            std::int32_t lunpri, int& ierr);
void WRWADD(std::span<const std::int32_t> TXT, std::span<const float> WADD, std::int32_t NWADD,
            std::int32_t IOFF, std::int32_t ICOF, std::int32_t NCHW, LineSink& out,
            std::int32_t lunpri, int& ierr);
void WRRETA(std::span<const std::int32_t> TXT, std::span<const std::int32_t> IRET,
            std::span<const float> RRET, std::int32_t NRET, std::int32_t NCHW, LineSink& out,
            std::int32_t lunpri, int& ierr);

namespace card_detail {
// Collects a group's lines and its first refusal; the lines reach the sink only when nothing
// was refused.
class Group {
 public:
  Group(std::string_view writer, std::string_view group) : writer_(writer), group_(group) {}
  // False (and the group refused) unless ok.
  bool need(bool ok, std::string_view what);
  bool refused() const { return !what_.empty(); }
  std::vector<std::string> lines;
  // Fw.d or its fallback; refuses the group when neither fits.
  std::string fixed(double v, int w, int d, std::string_view field);
  void finish(LineSink& out, std::int32_t lunpri, int& ierr);

 private:
  std::string writer_, group_, what_;
};
// Elements first..first+n-1 (1-based) lie in a span of `size`.
inline bool fits(std::int64_t first, std::int64_t n, std::size_t size) {
  return n == 0 || (first >= 1 && n > 0 && first - 1 + n <= static_cast<std::int64_t>(size));
}
}  // namespace card_detail

}  // namespace orva
