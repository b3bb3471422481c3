/*
 * Builds the table of a line's tension, angle and, for line dynamics, damping and stiffness over
 * horizontal distance and fairlead height. CONADM chooses the routine by element type and turns a
 * failure into one status and message. CHARLI sweeps tensions at a reference level, which fixes
 * the distances, and then solves the remaining levels at those same distances. Characteristic
 * wraps the two solvers and writes their results into R and the profile store. It carries the last
 * distance and angle from one solve to the next, so the order of the solves matters.
 */
#include "lines/line_characteristic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/angles.h"
#include "lines/cable_characteristic.h"
#include "lines/catenary_adapter.h"
#include "lines/catenary_record.h"
#include "numerics/array_numerics.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {
namespace {

using Seg = CatSegmentData;
using Ord = CatOrdinate;

constexpr std::int32_t kTypeCatenary = 4;
constexpr std::int32_t kTypeLineDynamics = 5;
constexpr std::int32_t kTypeCable = 6;
// Restarts of the sweep, failed first points and tries at lowering one point's tension.
constexpr std::int32_t kMaxRestarts = 1500;
constexpr std::int32_t kMaxSoftRestarts = 5;
constexpr std::int32_t kMaxLowerings = 50;

void allocation_message(std::int32_t label, std::int32_t lpu) {
  write_line(lpu, Line().x(7).a("Error in array allocation: ISTAT = ").i(1, 5).str());
  write_line(lpu, Line().x(34).a("LAB   = ").i(label, 5).str());
}

// One solution of the line as the table needs it.
struct Solution {
  // As CHARLI reads it, 0 is a full solution, a positive value is usable with reserve, -1 to -9 is
  // a failure and -10 or less means no solution at this point.
  std::int32_t status = 0;
  float x = 0.0f;  // horizontal distance
  float t = 0.0f;  // fairlead tension
  float h = 0.0f;  // horizontal tension
  float a = 0.0f;  // fairlead angle of the solver
  float c = 0.0f;  // line dynamics: damping
  float k = 0.0f;  // line dynamics: stiffness
};

// Works directly on the caller's arrays through views and keeps a reference to the record, so both
// must outlive it. type_ and save_ are read through k_ during construction, which is why k_ has to
// be declared before them.
class Characteristic {
 public:
  Characteristic(std::span<std::int32_t> K, std::span<float> R, std::span<float> profiles,
                 const CatenaryRecord& rec, std::int32_t buoy_stride, float rhow,
                 std::int32_t lpu)
      : k_(K),
        r_(R),
        prof_(profiles),
        rec_(rec),
        type_(layout::record_view(sysdb::kelm::kLayout, k_)(sysdb::kelm::ITYELM)),
        save_(k_(rec.profile_flag()) == 1),
        arrays_(rec, buoy_stride),
        lpu_(lpu) {
    // The assignment replaces the whole input, so RHOW has to be set after it.
    in_ = arrays_.input(K, R, rec);
    in_.RHOW = rhow;
    // Only GENCOF takes the second set of work arrays; for a catenary they stay empty.
    if (type_ == kTypeLineDynamics) {
      coor2_.resize(arrays_.COOR.size());
      ten2_.resize(arrays_.TEN.size());
      ang2_.resize(arrays_.ANG.size());
    }
  }

  // Solves the line with its fairlead at height zf: mode 1 at tension t (one shot from the
  // last distance), mode 2 at distance x starting from tension t.
  Solution solve(std::int32_t mode, float zf, float x, float t, std::int32_t idefa) {
    in_.ZF = zf;
    Solution s;
    // In mode 1 the argument x is ignored and the last accepted distance is the first guess.
    s.x = mode == 1 ? x_ : x;
    s.t = t;
    if (type_ == kTypeLineDynamics) {
      float spare = 0.0f;
      std::int32_t first = 0;
      GENCOF(mode, in_, arrays_.COOR, arrays_.TEN, arrays_.ANG, coor2_, ten2_, ang2_, s.x, s.t,
             s.h, spare, idefa, angle_, first, s.c, s.k, rec_.NNEL, lpu_, s.status);
    } else {
      float susp = 0.0f, bottom = 0.0f, anchor = 0.0f;
      std::int32_t touch = 0;
      CONFLI(mode, in_, arrays_.COOR, arrays_.TEN, arrays_.ANG, s.x, s.t, s.h, susp, bottom,
             anchor, idefa, angle_, touch, lpu_, s.status);
    }
    // A failed solve leaves x_ alone, so the retry starts from the last good distance. Mode 2 does
    // not touch it either.
    if (s.status >= 0 && mode == 1) x_ = s.x;
    s.a = angle_;
    return s;
  }

  float& ord(Ord b, std::int32_t iv, std::int32_t ih) { return r_(rec_.ordinate(b, iv, ih)); }
  float& dist(std::int32_t ih) { return r_(rec_.dist_h(ih)); }

  // The values of solution s at level iv, point ih; with_distance also the distance.
  void store(std::int32_t iv, std::int32_t ih, const Solution& s) {
    ord(Ord::TENSION, iv, ih) = s.t;
    // Turns the solver's angle into one for which t cos(angle) is the horizontal and t sin(angle)
    // the vertical force, as slack_point uses it. A solver angle of -pi becomes pi/2, a line
    // hanging straight down.
    ord(Ord::ANGLE, iv, ih) = -(s.a + kHalfPiF);
    if (type_ == kTypeLineDynamics) {
      ord(Ord::DAMPING, iv, ih) = s.c;
      ord(Ord::STIFFNESS, iv, ih) = s.k;
    }
    if (!save_) return;
    const std::int32_t n = rec_.NNEL + 1;
    const View1<float> p = prof_.part(rec_.profile(iv, ih), rec_.profile_words());
    const Matrix1<const float> coor(arrays_.COOR, 3, n);
    const View1<const float> ten(arrays_.TEN.data(), n);
    // A profile is four runs of n words: the first coordinate relative to node 1, the second, the
    // third, and the element tensions. An element takes the mean of its two nodes and the last
    // slot is 0, so node tensions 10, 20, 30 are stored as 15, 25, 0.
    for (std::int32_t i = 1; i <= n; ++i) {
      p(i) = coor(1, i) - coor(1, 1);
      p(n + i) = coor(2, i);
      p(2 * n + i) = coor(3, i);
      p(3 * n + i) = i < n ? 0.5f * (ten(i) + ten(i + 1)) : 0.0f;
    }
  }

  // Point `to` of level iv takes every value of point `from`.
  void copy_point(std::int32_t iv, std::int32_t from, std::int32_t to) {
    // The distance is not copied, because it belongs to the point and is shared by the levels.
    for (Ord b : {Ord::TENSION, Ord::DAMPING, Ord::ANGLE, Ord::STIFFNESS})
      ord(b, iv, to) = ord(b, iv, from);
    if (!save_) return;
    const std::int32_t w = rec_.profile_words();
    const View1<float> src = prof_.part(rec_.profile(iv, from), w);
    const View1<float> dst = prof_.part(rec_.profile(iv, to), w);
    std::copy(src.begin(), src.end(), dst.begin());
  }

  // Point 1 of level iv: the slack line hanging straight down at distance 0, its vertical
  // force extrapolated from points 2 and 3.
  void slack_point(std::int32_t iv, View1<float> xcopy) {
    // Points 2 and 3 of this level must already be stored, since the vertical force is carried on
    // to zero horizontal force from them.
    const float t2 = ord(Ord::TENSION, iv, 2), t3 = ord(Ord::TENSION, iv, 3);
    const float a2 = ord(Ord::ANGLE, iv, 2), a3 = ord(Ord::ANGLE, iv, 3);
    const float h2 = t2 * std::cos(a2), h3 = t3 * std::cos(a3);
    const float v2 = t2 * std::sin(a2), v3 = t3 * std::sin(a3);
    // Horizontal forces 10 and 30 with vertical forces 100 and 120 give 100 - 10 * 20 / 20 = 90.
    // When the horizontal force hardly grows or falls between the points, the division is avoided
    // and the value of point 2 is kept.
    const float v0 = h3 - h2 >= 1e-8f ? v2 - h2 * (v3 - v2) / (h3 - h2) : v2;
    // The copy comes first because the lines after it overwrite distance, tension and angle;
    // damping and stiffness remain those of point 2.
    copy_point(iv, 2, 1);
    dist(1) = 0.0f;
    xcopy(1) = 0.0f;
    ord(Ord::TENSION, iv, 1) = v0;
    ord(Ord::ANGLE, iv, 1) = kHalfPiF;
    if (!save_) return;
    const std::int32_t n = rec_.NNEL + 1;
    const View1<float> p = prof_.part(rec_.profile(iv, 1), rec_.profile_words());
    for (std::int32_t i = 1; i <= n; ++i) {
      // The nodes are stacked at horizontal position 0, and the tensions copied from point 2 are
      // reduced by a thousandth.
      p(i) = 0.0f;
      p(3 * n + i) *= 0.999f;
    }
  }

  // Sorts the distances ascending and every value of level iv with them; false when the work
  // vectors cannot be had.
  bool sort_level(std::int32_t iv, View1<float> xcopy) {
    const std::int32_t np = rec_.NPTH;
    std::vector<std::int32_t> index;
    std::vector<float> values;
    try {
      index.resize(np);
      // One buffer serves both uses: one word per point for the ordinates, or all profiles of the
      // level when they are saved.
      values.resize(std::max<std::size_t>(np, save_ ? static_cast<std::size_t>(np) *
                                                          rec_.profile_words()
                                                    : 0));
    } catch (const std::bad_alloc&) {
      return false;
    }
    const View1<std::int32_t> idx(index);
    const View1<float> v(values);
    // The order is taken once, before the distances move, and reused for every value. Distances 5,
    // 3, 4 give the index 2, 3, 1, so the new row is 3, 4, 5.
    INDEXX(np, r_.span(rec_.dist_h(1), np), index);
    // The values are gathered in v and written back afterwards, because permuting in place would
    // overwrite words still to be read. The accessor passed in must return a reference, as it is
    // used for reading and for writing.
    const auto permute = [&](auto word) {
      for (std::int32_t i = 1; i <= np; ++i) v(i) = word(idx(i));
      for (std::int32_t i = 1; i <= np; ++i) word(i) = v(i);
    };
    permute([&](std::int32_t i) -> float& { return dist(i); });
    for (std::int32_t i = 1; i <= np; ++i) xcopy(i) = dist(i);
    for (Ord b : {Ord::TENSION, Ord::DAMPING, Ord::ANGLE, Ord::STIFFNESS})
      permute([&](std::int32_t i) -> float& { return ord(b, iv, i); });
    if (save_) {
      const std::int32_t w = rec_.profile_words();
      for (std::int32_t i = 1; i <= np; ++i) {
        const View1<float> src = prof_.part(rec_.profile(iv, idx(i)), w);
        std::copy(src.begin(), src.end(), v.ptr((i - 1) * w + 1));
      }
      // Everything goes back in one copy, which relies on the profiles of a level lying one after
      // another from point 1.
      std::copy(v.begin(), v.ptr(np * w + 1), prof_.ptr(rec_.profile(iv, 1)));
    }
    return true;
  }

  std::int32_t type() const { return type_; }

 private:
  View1<std::int32_t> k_;
  View1<float> r_;
  View1<float> prof_;
  const CatenaryRecord& rec_;
  std::int32_t type_;
  bool save_;
  ConfliArrays arrays_;
  ConfliInput in_;
  std::vector<float> coor2_, ten2_, ang2_;
  std::int32_t lpu_;
  float x_ = 0.0f;      // distance of the last mode-1 solution: the next shot starts there
  float angle_ = 0.0f;  // fairlead angle of the last solution
};

// The weight of the suspended part of the line (buoys passed whole take their largest lift)
// when the fairlead stands h above the anchor.
float suspended_weight(View1<const std::int32_t> k, View1<const float> r,
                       const CatenaryRecord& rec, float h) {
  // The suspended length s is estimated first, then weighed from the fairlead end downwards.
  float length = 0.0f;
  for (std::int32_t j = 1; j <= rec.NSEGM; ++j) length += r(rec.segment(Seg::SLENG, j));
  float s = 0.0f;
  if (layout::record_view(sysdb::kelm::kLayout, k)(sysdb::kelm_catenary::IBOTCO) == 0) {
    // Here a line of 1000 with the fairlead 200 above the anchor counts 600 as suspended.
    s = 0.5f * (length + h);
  } else {
    const float sn = std::sin(r(rec.slope()));
    // The length a lies along the slope and the rest hangs vertically, so that a + h + a sn =
    // length. For length 1000, h = 200 and sn = 0.5, a is 533.3 and s is 466.7; on a level slope s
    // is just h. For a slope close to vertical the large a makes the limit below choose the full
    // length.
    const float a = sn > 0.9999f ? 1e10f : std::max(0.0f, (length - h) / (1.0f + sn));
    s = std::min(h + a * sn, length);
  }
  // The buoys' tables in turn: the largest force of each.
  std::vector<float> lift;
  std::int32_t w = rec.buoys();
  for (std::int32_t b = 1; b <= rec.NBUOY; ++b) {
    const std::int32_t nfz = k(rec.nfz(b));
    // Each buoy takes 2 nfz words and the forces are the second half. The offset w must advance
    // for every buoy, or the next table would be read from the wrong place.
    const View1<const float> force = r.part(w + nfz, nfz);
    lift.push_back(*std::max_element(force.begin(), force.end()));
    w += 2 * nfz;
  }
  float weight = 0.0f, rest = s;
  // Segment NSEGM is at the fairlead. With s = 600, a last segment of 300 counts whole and a 500
  // segment before it counts 300. The rest is then -200 and the loop ends before that segment's
  // buoy is subtracted.
  for (std::int32_t j = rec.NSEGM; j >= 1; --j) {
    const float sl = r(rec.segment(Seg::SLENG, j));
    weight += std::min(sl, rest) * r(rec.segment(Seg::UWIA, j)) * r(rec.segment(Seg::WATFAC, j));
    rest -= sl;
    if (rest < 0.0f) break;
    const std::int32_t b = k(rec.ibuoy(j));
    if (b > 0) weight -= View1<const float>(lift)(b);
  }
  return weight;
}

}  // namespace

// Rotates the fairlead point by the angles in POS(4..6) and adds the height POS(3); the horizontal
// position plays no part.
float line_fairlead_height(std::span<const float> R, std::span<const float> POS) {
  const View1<const float> pos(POS);
  std::array<float, 9> rot{};
  TRAMAT(pos.span(4, 3), rot);
  std::array<float, 3> fairlead{};
  TRGLOB(rot, layout::record_view(sysdb::relm::kLayout, View1<const float>(R)).span(sysdb::relm::kFairlead, 3),
         fairlead);
  return fairlead[2] + pos(3);
}

// Each pass of the outer loop sweeps one reference level and then fills the others at its
// distances. If another level cannot follow, the next higher level becomes the reference and the
// whole table is computed again, so results are final only when a pass ends without a move.
void CHARLI(std::span<std::int32_t> K, std::span<float> R, std::span<float> PROFIL,
            std::span<const float> POS, std::span<float> ZLEV, std::span<float> XCOPY,
            float RHOW, std::span<const float> /*ENV*/, std::span<std::int32_t> /*IWORK*/,
            std::span<float> RWORK, std::int32_t NBUOYW, std::int32_t lpu, std::int32_t& ierr) {
  ierr = 0;
  std::int32_t label = 500;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("CHARLI", label, lpu, ierr);
  };
  const View1<const std::int32_t> k(K);
  const View1<float> r(R);
  CatenaryRecord rec;
  const std::int32_t type = layout::record_view(sysdb::kelm::kLayout, k).get_or(sysdb::kelm::ITYELM, 0);
  // The order of these tests matters: catenary_record fills rec, and the size checks after it read
  // its counts.
  if ((type != kTypeCatenary && type != kTypeLineDynamics) ||
      !catenary_record(k, r.size(), rec) || POS.size() < 6 || RWORK.size() < 6 ||
      ZLEV.size() < static_cast<std::size_t>(rec.NPTV) ||
      XCOPY.size() < static_cast<std::size_t>(rec.NPTH) ||
      (k(rec.profile_flag()) == 1 &&
       static_cast<std::int64_t>(PROFIL.size()) < rec.profile_store_words())) {
    label = 100;
    return fail();
  }
  const View1<const float> pos(POS);
  const View1<float> zlev(ZLEV), xcopy(XCOPY), rwork(RWORK);
  const std::int32_t np = rec.NPTH, nv = rec.NPTV;
  const float zglb = r(CatenaryRecord::kZglb);
  const float tmax = r(rec.tmax()), thmin = r(rec.thmin());

  // The fairlead's static height, then the levels, lowest first.
  for (std::int32_t i = 1; i <= 3; ++i) {
    // RWORK receives the sine and cosine of the three angles as pairs, sine first, in words 1 to
    // 6.
    rwork(2 * i - 1) = std::sin(pos(3 + i));
    rwork(2 * i) = std::cos(pos(3 + i));
  }
  const float zf = line_fairlead_height(R, POS);
  // A single level has no spacing and would divide by nv - 1 = 0. Otherwise the levels are even:
  // zf = 10 with limits -2 and 2 and three levels gives 8, 10 and 12.
  if (nv < 2) {
    zlev(1) = zf;
  } else {
    const float vmin = r(rec.vmin()), vmax = r(rec.vmax());
    for (std::int32_t iv = 1; iv <= nv; ++iv)
      zlev(iv) = zf + vmin + static_cast<float>(iv - 1) * (vmax - vmin) / static_cast<float>(nv - 1);
  }
  for (std::int32_t iv = 1; iv <= nv; ++iv) r(rec.dist_v(iv)) = std::abs(zlev(iv) - zglb);

  // Without a minimum horizontal tension, point 1 is kept for the slack line. This needs points 2
  // and 3 to extrapolate from, hence more than two points.
  const bool reserve = thmin <= 0.0f && np > 2;
  const std::int32_t first = reserve ? 2 : 1;
  const std::int32_t intervals = np - first;
  // The sweep divides by this to space the tensions quadratically, closer together at the low end.
  // Four intervals give the fractions 0, 1/16, 4/16, 9/16 and 1.
  const float n2 = static_cast<float>(intervals) * static_cast<float>(intervals);
  try {
    // Created once outside the loop, so the last distance also serves as the starting guess after
    // a restart or a change of reference level.
    Characteristic line(K, R, PROFIL, rec, 2 * std::max(NBUOYW, rec.largest_nfz) + 2, RHOW, lpu);
    std::int32_t ref = 1;
    for (;;) {
      // The sweep of tensions at the reference level.
      const float h = std::abs(zlev(ref) - zglb);
      const float w = suspended_weight(k, r, rec, h);
      // The suspended weight is the vertical part and thmin the horizontal part of the smallest
      // tension: 40 and 30 give 50.
      float tmin = std::sqrt(w * w + thmin * thmin);
      // Two trial tensions and their horizontal tensions, filled in turn, for the search of the
      // tension at which the horizontal part equals thmin.
      std::array<float, 2> slot_t{}, slot_h{};
      std::int32_t slot = 2;
      float tlow = tmax;
      std::int32_t restarts = 0, bracketing = 0, first_failures = 0;
      bool too_high = false, too_low = false;
      for (bool swept = false; !swept;) {
        slot = slot == 1 ? 2 : 1;
        // Checked on every restart, because the retries raise tmin by one per cent at a time and
        // would otherwise pass tmax.
        if (tmin >= tmax) {
          fail();
          write_line(lpu, "");
          write_line(lpu, "");
          write_line(lpu,
                     Line().x(5).a("Estimated minimum tension larger than specified max tension").str());
          write_line(lpu, Line().x(5).a("TMIN = ").e(tmin, 11, 4).a(" (F)").str());
          write_line(lpu, Line().x(5).a("TMAX = ").e(tmax, 11, 4).a(" (F)").str());
          write_line(lpu, "");
          return;
        }
        float t1 = std::min(tlow, tmin);
        if (too_high && too_low) {
          const View1<float> st(slot_t), sh(slot_h);
          // Linear interpolation between the two trials: tensions 100 and 101 with horizontal
          // parts 48 and 52 and thmin = 50 give 100.5. Equal horizontal parts would divide by
          // zero, so the first trial is used.
          t1 = sh(2) != sh(1) ? st(1) + (st(2) - st(1)) * (thmin - sh(1)) / (sh(2) - sh(1)) : st(1);
        } else if (too_low) {
          t1 = tmin;
        }
        bool restart = false;
        float tprev = t1;
        for (std::int32_t kp = 1; kp <= intervals + 1 && !restart; ++kp) {
          const std::int32_t p = kp + first - 1;
          const float frac = static_cast<float>(kp - 1) * static_cast<float>(kp - 1) / n2;
          float tk = t1 + (tmax - t1) * frac;
          for (std::int32_t lowerings = 0;; ++lowerings) {
            const Solution s = line.solve(1, zlev(ref), 0.0f, tk, kp == 1 ? 0 : 1);
            // The first point has solved after a single failure, so the step up is partly taken
            // back once. Setting restarts to 2 prevents this branch from running again in the
            // sweep.
            if (kp == 1 && s.status == 0 && restarts == 1) {
              restarts = 2;
              tmin /= 1.005f;
              // As long as no failure has occurred, the first point only serves to find the
              // starting tension. It moves by one per cent towards thmin until one trial lies on
              // each side; the next pass interpolates and goes on to store.
              restart = true;
            } else if (kp == 1 && s.status == 0 && !(too_high && too_low) && restarts == 0) {
              if (++bracketing > kMaxRestarts) return fail();
              View1<float>{slot_t}(slot) = tk;
              View1<float>{slot_h}(slot) = s.h;
              if (s.h >= thmin) {
                tmin /= 1.01f;
                too_high = true;
              } else {
                tmin *= 1.01f;
                too_low = true;
              }
              restart = true;
            } else if (kp == 1 && s.status <= -10) {
              // Every second failure also raises tlow. The start is normally the smaller of tlow
              // and tmin, so raising tmin alone could leave it where it was.
              if (++first_failures >= 2) {
                tlow *= 1.01f;
                tmin *= 1.01f;
                first_failures = 0;
              } else {
                if (++restarts > kMaxRestarts) return fail();
                tmin *= 1.01f;
              }
              restart = true;
            } else if (s.status <= -10) {
              // Too slack for a solution: a little closer to the point before.
              if (lowerings >= kMaxLowerings) return fail();
              // The step above the previous tension shrinks to 0.8 of itself: with 100 before it,
              // 200 becomes 180 and then 164, staying above 100.
              tk -= 0.2f * (tk - tprev);
              continue;
            } else if (s.status < 0) {
              // The counter is shared with the failures of the first point, so those use up this
              // smaller allowance too.
              if (restarts >= kMaxSoftRestarts) return fail();
              ++restarts;
              tmin *= 1.01f;
              restart = true;
            } else {
              line.store(ref, p, s);
              line.dist(p) = s.x;
              xcopy(p) = s.x;
              // Usable results with a positive status are stored as well, but only a full solution
              // may lower the starting tension for later restarts.
              if (s.status == 0) tlow = std::min(tlow, tk);
              tprev = tk;
            }
            break;
          }
        }
        swept = !restart;
      }
      // This must come before the order check, since it sets the distance of point 1 to 0.
      if (reserve) line.slack_point(ref, xcopy);
      bool ascending = true;
      for (std::int32_t i = 1; i < np; ++i) ascending = ascending && line.dist(i) <= line.dist(i + 1);
      if (!ascending) {
        label = 3600;
        // Only the reference level is sorted; the other levels are solved afterwards at the sorted
        // distances.
        if (!line.sort_level(ref, xcopy)) {
          fail();
          return allocation_message(label, lpu);
        }
      }
      // The other levels at the same distances, from the largest down.
      bool moved = false;
      float last = 0.0f;
      for (std::int32_t iv = 1; iv <= nv && !moved; ++iv) {
        if (iv == ref) continue;
        // Going down from the largest distance gives each solve the tension of its neighbour as a
        // start. The first one borrows the tension of the reference level at the same distance.
        for (std::int32_t p = np; p >= first; --p) {
          const float start = p == np ? line.ord(Ord::TENSION, ref, p) : last;
          const Solution s = line.solve(2, zlev(iv), line.dist(p), start, p == np ? 0 : 1);
          // While a higher level is left, even a positive status changes the reference. Once ref
          // is nv, positive results are accepted and only the negative ones are handled below.
          if (s.status != 0 && ref < nv) {
            ++ref;
            moved = true;
            write_line(lpu, "");
            write_line(lpu, "");
            write_line(lpu, Line().x(5).a("*** New attempt to calc. line characteristics").str());
            write_line(lpu,
                       Line().x(5).a("    Starting with fairlead at Z =").f(zlev(ref), 8, 2).str());
            break;
          }
          if (s.status <= -10) {
            // No solution near this distance: the values of the next larger one.
            if (p == np) return fail();
            // Point p + 1 is already stored because p runs downwards. last keeps its value, so the
            // next solve starts from the last real solution.
            line.copy_point(iv, p + 1, p);
            continue;
          }
          if (s.status < 0) return fail();
          line.store(iv, p, s);
          last = s.t;
        }
        if (!moved && reserve) line.slack_point(iv, xcopy);
      }
      if (!moved) break;
      ierr = 0;
    }
  } catch (const std::bad_alloc&) {
    fail();
    allocation_message(label, lpu);
  }
}

// The outcome is held in a local status, so ierr receives either the non-negative value of the
// chosen routine or -1. An unknown type is reported with its own label and without the text about
// the positioning element.
void CONADM(std::int32_t IELM, std::span<std::int32_t> K, std::span<float> R,
            std::span<float> PROFIL, std::span<const float> POS, std::span<float> ZLEV,
            std::span<float> XCOPY, float RHOW, std::span<const float> ENV,
            std::span<std::int32_t> IWORK, std::span<float> RWORK, std::int32_t NBUOYW,
            std::int32_t lscr, std::int32_t IQUIET, std::int32_t lpu, std::int32_t& ierr) {
  const std::int32_t type =
      layout::record_view(sysdb::kelm::kLayout, View1<const std::int32_t>(K)).get_or(sysdb::kelm::ITYELM, 0);
  std::int32_t status = 0;
  if (type == kTypeCatenary || type == kTypeLineDynamics) {
    CHARLI(K, R, PROFIL, POS, ZLEV, XCOPY, RHOW, ENV, IWORK, RWORK, NBUOYW, lpu, status);
  } else if (type == kTypeCable) {
    CHARL2(K, R, PROFIL, POS, RHOW, lscr, IQUIET, lpu, status);
  } else {
    ierr = -1;
    return ERRMES("CONADM", 100, lpu, ierr);
  }
  // Non-negative statuses, warnings included, are handed on unchanged.
  if (status >= 0) {
    ierr = status;
    return;
  }
  ierr = -1;
  ERRMES("CONADM", 200, lpu, ierr);
  write_line(lpu, "");
  write_line(lpu, "     *** ERROR***");
  write_line(lpu, "     Not possible to calculate line characteristics");
  write_line(lpu, Line().x(5).a("for positioning element number").i(IELM, 3).str());
  write_line(lpu, "");
}

}  // namespace orva
