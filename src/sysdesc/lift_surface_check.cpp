/*
 * Ties the lifting surfaces of one body to the thrusters they name and checks that each pair fits
 * together. For each surface with a thruster, CKLSU first tests the thruster's number, type and
 * reference length, then writes the surface index and a distance ratio into that thruster's
 * record. A failed test prints an error and ends the whole check with ierr = -1, while a doubtful
 * height or direction only prints a warning. The surface and thruster records must be filled
 * beforehand, with angles in radians. What was stored for earlier surfaces stays when a later one
 * is refused.
 */
#include "sysdesc/lift_surface_check.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/rotations.h"
#include "records/array_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {
namespace {

namespace kl = sysdb::klsu;
namespace kt = sysdb::kthr;
namespace rt = sysdb::rthr;

// In the length unit of the stored positions; a difference of exactly this size still passes.
constexpr float kHeightTolerance = 2.0f;
// In degrees, so the deviation is converted before it is compared.
constexpr float kDirectionTolerance = 5.0f;
// Floor for the stored ratio, used when the surface lies close to its thruster.
constexpr float kLowestRatio = 0.7383f;

// A message block: a blank line, then each line after five blanks; to the print file, and to
// the screen unless the run is a defaults batch.
void say(std::int32_t iterm, std::int32_t lpu, const std::vector<std::string>& lines,
         bool blank_after) {
  const auto write = [&](std::int32_t unit) {
    PRILFD(1, unit);
    for (const std::string& l : lines) write_line(unit, "     " + l);
    if (blank_after) PRILFD(1, unit);
  };
  // Comparing the units keeps the block from being printed twice when screen and print file are
  // the same.
  if (!run_flags().DEFAULTS_BATCH && iterm != lpu) write(iterm);
  write(lpu);
}

}  // namespace

void CKLSU(std::int32_t IBDY, std::int32_t NWLSU, std::int32_t NLSU,
           std::span<const std::int32_t> KLSU, std::span<const float> RLSU, std::int32_t NTHR,
           std::span<const std::int32_t> KTHRP, std::span<const std::int32_t> RTHRP,
           std::span<std::int32_t> KTHR, std::span<float> RTHR, std::int32_t iterm,
           std::int32_t lpu, std::int32_t& ierr) {
  ierr = 0;
  FixedText body(8);
  std::int32_t status = 0;
  GET_CHID(IBDY, body, ORVA_NAMESPACE::kBodies, status);
  const View1<const std::int32_t> klsu(KLSU);
  const View1<const float> rlsu(RLSU);
  const View1<const std::int32_t> kthrp(KTHRP), rthrp(RTHRP);
  for (std::int32_t i = 1; i <= NLSU; ++i) {
    // Surface records lie one after another, NWLSU words each: with 10 words, surface 3 starts at
    // word 21. The product is formed in 64 bits before it is narrowed.
    const auto rec = layout::record_view(
        kl::kLayout,
        klsu.subview(static_cast<std::int32_t>(static_cast<std::int64_t>(i - 1) * NWLSU + 1), NWLSU,
                     ierr));
    if (ierr != 0) return;
    FixedText name(32);
    GET_CHID(rec(kl::kName), name, ORVA_NAMESPACE::kLiftSurfaces, status);
    const std::int32_t t = rec(kl::ITHR);
    // A surface without a thruster has nothing to check and leaves the thruster records untouched.
    if (t < 1) continue;
    const std::vector<std::string> head = {
        "*** ERROR ***", "Lifting surface " + std::string(name.trimmed()),
        " for body " + std::string(body.view()) + " refers to thruster" + fmt_i(t, 3)};
    // Prints the reason below the common heading and sets ierr, but cannot leave CKLSU itself;
    // each use must be followed by a return.
    const auto refuse = [&](const std::string& why, bool blank_after) {
      std::vector<std::string> lines = head;
      lines.push_back(why);
      say(iterm, lpu, lines, blank_after);
      ierr = -1;
    };
    // Must come before the start pointers are looked up, since t is their index.
    if (t > NTHR) {
      refuse("Body has" + fmt_i(NTHR, 3) + " thrusters", true);
      return;
    }
    const auto kthr = layout::record_view(
        kt::kLayout,
        View1<std::int32_t>(KTHR).subview(kthrp.get_or(t, 0), kt::kLiftSurface.position(), ierr));
    const auto rthr = layout::record_view(
        rt::kLayout,
        View1<float>(RTHR).subview(rthrp.get_or(t, 0), rt::kReferenceLength.position(), ierr));
    if (ierr != 0) return;
    const std::int32_t type = kthr(kt::kType);
    if (type != 6 && type != 7) {
      refuse("Thruster type =" + fmt_i(type, 2) + ". Must be 6 or 7", false);
      return;
    }
    // The ratio divides by the reference length: a thruster without one carries no surface.
    const float reference = rthr(rt::kReferenceLength);
    // The negated comparison also refuses NaN.
    if (!(reference > 0.0f)) {
      refuse("Reference length of thruster =" + fmt_f(reference, 6, 1) + ". Must be above 0",
             false);
      return;
    }
    // Written only once the refusals above are passed. If two surfaces name the same thruster, the
    // later one's index and ratio remain.
    kthr(kt::kLiftSurface) = i;

    // Both the record's start and the position offset count from 1, hence the - 1: start 101 with
    // offset 1 gives word 101.
    const View1<const float> at = rlsu.subview(rec(kl::kRealStart) + kl::kPosition - 1, 3, ierr);
    if (ierr != 0) return;
    const float xs = at(1), ys = at(2), zs = at(3);
    const float xt = rthr.at(rt::kPosition, 0), yt = rthr.at(rt::kPosition, 1),
                zt = rthr.at(rt::kPosition, 2), dir = rthr(rt::kDirection);
    const std::vector<std::string> warning = {
        "*** WARNING ***", "Lifting surface " + std::string(name.trimmed()),
        " for body " + std::string(body.view())};
    if (std::fabs(zs - zt) > kHeightTolerance) {
      std::vector<std::string> lines = warning;
      lines.push_back("Vertical position for thruster" + fmt_i(t, 3) + "     =" + fmt_f(zt, 6, 1));
      lines.push_back("Vertical position for lifting surface =" + fmt_f(zs, 6, 1));
      say(iterm, lpu, lines, true);
    }
    // Points from the surface to the thruster, the sense in which the angle is compared with the
    // force direction.
    const float dx = xt - xs, dy = yt - ys;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float a = ARCTAN(dy, dx);
    // Adding half a turn before the wrap and taking 180 off afterwards gives a signed difference
    // around zero. With a = 359 and dir = 1 degrees, 538 wraps to 178 and gives -2, so no warning;
    // the plain difference of 358 would raise one.
    const float deviation = RAD2PI(a - dir + kPiF) * kDegreesPerRadianF - 180.0f;
    if (std::fabs(deviation) > kDirectionTolerance) {
      std::vector<std::string> lines = warning;
      lines.push_back("Difference in direction");
      lines.push_back("   Force dir. thruster" + fmt_i(t, 3) + " = " +
                      fmt_f(dir * kDegreesPerRadianF, 6, 1) + " deg.");
      lines.push_back("Direction LSU -> thruster = " + fmt_f(a * kDegreesPerRadianF, 6, 1) +
                      " deg.");
      say(iterm, lpu, lines, false);
    }
    // Stored even after a warning. A distance of 5 with reference length 4 gives 1.25; with
    // reference length 10 the quotient 0.5 is raised to the floor.
    rthr(rt::kSurfaceRatio) = std::max(kLowestRatio, distance / reference);
  }
}

}  // namespace orva
