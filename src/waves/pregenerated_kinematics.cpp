// The first pre-generation phase: wave elevation and particle motion at the object origins, the
// elevation points, the thrusters and the strips of slender elements.
#include <algorithm>
#include <array>
#include <string>

#include "base/format.h"
#include "base/units.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "waves/band_checks.h"
#include "runadmin/dynamic_arrays.h"
#include "waves/wave_pregeneration_run.h"

namespace orva::prewav {
namespace {

namespace ipar = dynarr::simpar;

using G = ChannelGroup;

// Runs the kinematics phases over one Run. Each phase defines the work arrays 780 (elevation) and
// 781 (motion), lets WAVEVA fill them at a point, and writes their slots to the channels. An ierr
// below 0 stops the phase, and the caller must then not start the next.
class Kinematics {
 public:
  explicit Kinematics(Run& run)
      : run_(run),
        phase_(run.iwa),
        codes_(run.arr<const I32>(da::kComponentCodes)),
        pos_(run.arr<const float>(sysdb::ipdms::POSINI)),
        seas_(run.seas()) {}

  void origins(I32& ierr);
  void elevation_points(I32& ierr);
  void thrusters(I32& ierr);
  void slender_elements(I32& ierr);
  void clear() { phase_.clear(); }

 private:
  // Codes of channels first .. first + n - 1; a range outside the code table is an error.
  std::span<const I32> codes(I32 first, I32 n, I32& ierr) const {
    // A group without channels is no error; it gives an empty list before the range check is
    // reached.
    if (n <= 0) return {};
    return codes_.subview(first, n, ierr).all();
  }
  std::array<float, 3> position(I32 body) const {
    // POSINI holds six words per body, counted from 1: body 2 has its position in words 7 to 9 and
    // its angles in 10 to 12.
    return {pos_(6 * body - 5), pos_(6 * body - 4), pos_(6 * body - 3)};
  }
  std::array<float, 9> rotation(I32 body) const {
    std::array<float, 9> t{};
    const std::array<float, 3> e = {pos_(6 * body - 2), pos_(6 * body - 1), pos_(6 * body)};
    TRAMAT(e, t);
    return t;
  }
  // The body-axis point p of body b in global coordinates.
  std::array<float, 3> global(I32 body, const std::array<float, 9>& t,
                              std::span<const float> p) const {
    std::array<float, 3> g{};
    // Turn first, then add the body's position: the offset is already in global axes and must not
    // be turned.
    TRGLOB(t, p, g);
    const std::array<float, 3> o = position(body);
    for (std::size_t i = 0; i < 3; ++i) g[i] += o[i];
    return g;
  }
  void waveva(const std::array<float, 3>& x, std::span<const I32> ichel,
              std::span<const I32> ichva, I32 elevation_buffer, I32 motion_buffer, I32& ierr) {
    // WAVEVA reports into a status of its own. A negative one becomes the error of the phase,
    // while a positive one is noted in the run as a warning and the work goes on.
    I32 status = 0;
    WAVEVA(run_.nt, run_.grav, run_.depth, x[0], x[1], x[2], run_.nf, seas_,
           static_cast<I32>(ichel.size()), static_cast<I32>(ichva.size()), ichel, ichva,
           run_.arr<Complex>(elevation_buffer).all(),
           motion_buffer > 0 ? run_.arr<Complex>(motion_buffer).all() : std::span<Complex>{},
           run_.lpu, status);
    if (status < 0) ierr = -1;
    if (status > 0) run_.warning = status;
  }
  void write(I32 object, ChannelGroup group, I32 channel, I32 buffer, I32 k, I32& ierr) {
    run_.writer.write(object, group, channel, run_.slot(buffer, k), ierr);
  }
  void screen(const std::string& line, bool blank = true) const {
    if (blank) PRILFD(1, run_.screen);
    write_line(run_.screen, line);
  }
  void peak_periods(I32& ierr);

  Run& run_;
  PhaseStore phase_;
  View1<const I32> codes_;
  View1<const float> pos_;
  WaveSeas seas_;
};

// Prints the approximate peak period of the wind sea and, when there is a second spectrum, of the
// swell. It is reached from origins() at the global origin, so nothing is printed when that object
// has neither elevation nor motion channels.
void Kinematics::peak_periods(I32& ierr) {
  const auto p = run_.simpar();
  if (!run_.define(782, run_.nf, 1, 310, ierr)) return;
  const auto one = [&](I32 spectrum, I32 nfreq, I32 ndir, I32 table) {
    const View1<float> work = run_.arr<float>(782);
    // Both spectra use the same work array, so it is cleared before each one. The bounds keep a
    // negative count or one beyond the array from running outside it.
    std::fill(work.begin(), work.begin() + std::min(std::max(nfreq, 0), work.size()), 0.0f);
    float tp = 0.0f;
    I32 status = 0;
    SPEAK(spectrum, nfreq, ndir, run_.arr<const Complex>(table).all(),
          run_.arr<const float>(da::kWaveFrequencies).all(), tp, work.all(), run_.lpu, status);
    if (status < 0) {
      ierr = -1;
      return;
    }
    write_line(run_.lpu, "");
    write_line(run_.lpu, "");
    write_line(run_.lpu, Line().x(5).a("Approximate peak period of wave spectrum").i(spectrum, 2)
                             .a(" : ").f(tp, 6, 1).a(" s").str());
  };
  one(1, p(ipar::kWindFftCount), run_.ndir1, da::kWindFftAmplitudes);
  if (ierr >= 0 && run_.ispec2 >= 1) one(2, p(ipar::kSwellFftCount), run_.ndir2, da::kSwellFftAmplitudes);
}

// Objects 1 to nbdy are the bodies and number nbdy + 1 is the global origin. One WAVEVA call gives
// both groups of an object, the elevation in 780 and the motion in 781, and the slots are then
// written group by group in channel order.
void Kinematics::origins(I32& ierr) {
  WaveChannelWriter& w = run_.writer;
  for (I32 o = 1; o <= run_.nbdy + 1 && ierr >= 0; ++o) {
    run_.object = o;
    const I32 m2 = w.count(o, G::kWaveElevation), k2 = w.first(o, G::kWaveElevation);
    const I32 m3 = w.count(o, G::kWaveParticleMotion), k3 = w.first(o, G::kWaveParticleMotion);
    if (m2 <= 0 && m3 <= 0) continue;
    // The sizes follow the object's own channel counts, so the arrays are defined again for each
    // object. A slot is nt + 2 reals: 3 motion channels at nt = 4096 take 12294.
    if (!run_.define(780, std::max(m2, 0) * (run_.nt + 2), 1, 300, ierr) ||
        !run_.define(781, std::max(m3, 0) * (run_.nt + 2), 1, 305, ierr)) {
      return;
    }
    const bool origin = o == run_.nbdy + 1;
    if (origin) {
      peak_periods(ierr);
      if (ierr < 0) return;
    }
    // The global origin has no entry in POSINI, so its point is zero by construction.
    const std::array<float, 3> x = origin ? std::array<float, 3>{} : position(o);
    if (run_.storage(o, G::kWaveElevation) == 1) {
      run_.label = 311;
      if (run_.ctx.screen_amount > 1) {
        screen(Line().x(5).a("Calculating wave elevation and particle motion for ")
                   .a(run_.name(o)).str());
      }
      run_.label = 312;
      const std::span<const I32> el = codes(k2, m2, ierr);
      const std::span<const I32> va = codes(k3, m3, ierr);
      if (ierr < 0) return;
      waveva(x, el, va, 780, 781, ierr);
      if (ierr < 0) return;
      run_.label = 313;
      for (I32 k = 1; k <= m2 && ierr >= 0; ++k)
        write(o, G::kWaveElevation, k2 + k - 1, 780, k, ierr);
      if (ierr < 0) return;
    }
    if (run_.storage(o, G::kWaveParticleMotion) == 1 && m3 > 0) {
      run_.label = 314;
      for (I32 k = 1; k <= m3 && ierr >= 0; ++k)
        write(o, G::kWaveParticleMotion, k3 + k - 1, 781, k, ierr);
      if (ierr < 0) return;
    }
    phase_.release();
  }
}

// Gives one elevation series per point, in 780. The points go to WAVEVA as they are stored, with
// no turn or shift from the body's position, unlike the thrusters and elements below.
void Kinematics::elevation_points(I32& ierr) {
  if (!run_.define(780, run_.nt + 2, 1, 360, ierr)) return;
  const View1<const float> points = run_.arr<const float>(ip::kElevationPoints);
  // The points of every body follow one another in body order, whatever each body's storage
  // option, as the time-domain step counts them: a body's first point comes after the
  // group-34 channels of the bodies before it.
  I32 next = 1;
  // Each point has a single elevation series, and its code 0 is fixed here instead of being looked
  // up in the code table.
  const std::array<I32, 1> total = {0};
  for (I32 b = 1; b <= run_.nbdy; ++b) {
    const I32 np = run_.writer.count(b, G::kPanelWaveElevation),
              f = run_.writer.first(b, G::kPanelWaveElevation);
    if (run_.storage(b, G::kPanelWaveElevation) != 1) {
      next += 3 * std::max(np, 0);
      continue;
    }
    run_.object = b;
    for (I32 k = 1; k <= np; ++k) {
      run_.label = 312;
      const View1<const float> p = points.subview(next, 3, ierr);
      if (ierr < 0) return;
      next += 3;
      waveva({p(1), p(2), p(3)}, total, {}, 780, 0, ierr);
      if (ierr < 0) return;
      run_.label = 350;
      write(b, G::kPanelWaveElevation, f + k - 1, 780, 1, ierr);
      if (ierr < 0) return;
    }
  }
  phase_.release();
}

// Gives four channels per thruster, the elevation and then three velocity components, at the
// thruster's place with the body in its initial position.
void Kinematics::thrusters(I32& ierr) {
  if (!run_.define(780, run_.nt + 2, 1, 370, ierr) ||
      !run_.define(781, 3 * (run_.nt + 2), 1, 370, ierr)) {
    return;
  }
  const View1<const float> rthr = run_.arr<const float>(sysdb::ipdms::RTHR);
  const std::array<I32, 1> total = {0};
  const std::array<I32, 3> velocity = {1, 2, 3};
  for (I32 b = 1; b <= run_.nbdy; ++b) {
    if (run_.storage(b, G::kThrusterWaveKinematics) != 1) continue;
    run_.object = b;
    screen(Line().x(5).a("Calculating wave elevation and particle motion ")
               .a("at thrusters positions for ").a(run_.name(b)).str());
    const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, run_.arr<const I32>(sysdb::ipdms::KBDY),
                                    b, run_.nikbdy);
    const std::array<float, 9> t = rotation(b);
    // ch is the last channel already used. With a first channel of 10, thruster 1 fills 10 to 13
    // and thruster 2 fills 14 to 17.
    I32 ch = run_.writer.first(b, G::kThrusterWaveKinematics) - 1;
    for (I32 k = 1; k <= kbdy(sysdb::kbdy::kThrusterCount); ++k) {
      run_.label = 313;
      const I32 p =
          kbdy(sysdb::kbdy::thruster_real_word(run_.nfixbd, run_.maxelm, run_.maxthr, k));
      // The start comes from the body's list: the checked subview refuses a position outside.
      const View1<const float> at =
          rthr.subview(static_cast<I32>(layout::word_index(p, sysdb::rthr::kPosition)), 3, ierr);
      if (ierr < 0) return;
      waveva(global(b, t, at.all()), total, velocity, 780, 781, ierr);
      if (ierr < 0) return;
      run_.label = 370;
      write(b, G::kThrusterWaveKinematics, ch + 1, 780, 1, ierr);
      for (I32 c = 1; c <= 3 && ierr >= 0; ++c)
        write(b, G::kThrusterWaveKinematics, ch + 1 + c, 781, c, ierr);
      if (ierr < 0) return;
      ch += 4;
    }
  }
  phase_.release();
}

// Goes through the strips of each body's slender elements and gives each evaluated strip its
// motion components followed by one elevation, the reverse of the thruster order. The channel
// counter ch must move exactly as the channels were laid out, so a change to which strips are
// skipped shifts everything after them.
void Kinematics::slender_elements(I32& ierr) {
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, run_.arr<const I32>(sysdb::ipdms::ISYS));
  const I32 nikdhf = isys(sysdb::isys_reader::kSlenderInts);
  const I32 nirdhf = isys(sysdb::isys_reader::kSlenderReals);
  const View1<const I32> kdhf = run_.arr<const I32>(sysdb::ipdms::KDHF);
  const View1<const float> rdhf = run_.arr<const float>(sysdb::ipdms::RDHF);
  const bool show = run_.ctx.screen_amount > 1;
  for (I32 b = 1; b <= run_.nbdy; ++b) {
    const I32 option = run_.storage(b, G::kElementWaveKinematics);
    if (option == 0 || option == 2) continue;
    run_.object = b;
    const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, run_.arr<const I32>(sysdb::ipdms::KBDY),
                                    b, run_.nikbdy);
    const std::array<float, 9> t = rotation(b);
    I32 ch = run_.writer.first(b, G::kElementWaveKinematics);
    const I32 m4 = run_.writer.count(b, G::kElementWaveKinematics);
    const I32 nelem = kbdy(sysdb::kbdy::kSlenderCount);
    const std::string id = run_.name(b);
    for (I32 j = 1; j <= nelem; ++j) {
      // Integer and real words of element j lie in two arrays with record lengths taken from ISYS.
      // The checked subviews refuse a record that runs outside its array.
      const View1<const I32> q =
          kdhf.subview(kbdy(sysdb::kbdy::kSlenderStart) + (j - 1) * nikdhf, 7, ierr);
      const View1<const float> r =
          rdhf.subview(kbdy(sysdb::kbdy::kRdhfStart) + (j - 1) * nirdhf, 8, ierr);
      if (ierr < 0) return;
      // A skipped element takes no channels: ch stays where it is.
      if (q(4) > 0) continue;
      if (show) {
        screen(Line().x(5).a("Calculating particle motion for element ").i(j, 3).a(" of ")
                   .i(nelem, 3).a(" for ").a(id).str());
      }
      const std::array<float, 3> p1 = global(b, t, r.span(3, 3));
      const std::array<float, 3> p2 = global(b, t, r.span(6, 3));
      const I32 ns = q(1);
      if (ns >= 1) {
        const std::string line = Line().x(5).a("Element number").i(j, 3).a(" specified with")
                                     .i(ns, 3).a(" strips").str();
        write_line(run_.lpu, "");
        write_line(run_.lpu, line);
        if (show) screen(line);
      }
      const std::string head = Line().x(5).a("Coord. of end points in global system :  X").x(9)
                                   .a("Y").x(9).a("Z").str();
      for (const I32 unit : {run_.lpu, run_.ctx.screen_amount >= 2 ? run_.screen : 0}) {
        if (unit == 0) continue;
        write_line(unit, head);
        // The second end point is printed before the first.
        for (const auto& e : {p2, p1}) {
          write_line(unit, Line().x(40).f(e[0], 10, 2).f(e[1], 10, 2).f(e[2], 10, 2).str());
        }
      }
      // An element with 0 strips still gets one evaluation, at its first end point, because the
      // interpolation below is left out when ns is 0.
      const I32 nstrip = ns == 0 ? 1 : ns;
      const I32 type = q(6);
      // Types 2 and 4 have six motion components, so each of their strips takes 7 channels; other
      // types have three and take 4.
      const I32 ncomp = type == 2 || type == 4 ? 6 : 3;
      for (I32 k = 1; k <= nstrip; ++k) {
        // Elements of the later types are evaluated at their two end strips only.
        if (type >= 3 && nstrip >= 3 && k > 1 && k < nstrip) continue;
        std::array<float, 3> x = p1;
        if (ns >= 1) {
          if (show) {
            screen(Line().x(10).a(".. strip ").i(k, 3).a(" of ").i(ns, 3).str(), false);
          }
          for (std::size_t i = 0; i < 3; ++i) {
            // This is the middle of strip k. With 4 strips the points lie at 1/8, 3/8, 5/8 and 7/8
            // of the way from p1 to p2, so neither end point itself is used.
            x[i] = p1[i] + static_cast<float>(2 * k - 1) * (p2[i] - p1[i]) /
                               static_cast<float>(2 * nstrip);
          }
        }
        if (!run_.define(780, run_.nt + 2, 1, 2100, ierr) ||
            !run_.define(781, ncomp * (run_.nt + 2), 1, 705, ierr)) {
          return;
        }
        // With this option the point moves vertically to z = 0 and keeps its horizontal place. It
        // has to follow the interpolation, which would set z again.
        if (q(7) == 2) x[2] = 0.0f;
        run_.label = 313;
        // Without channels of its own the element's codes are not looked up: nothing is kept.
        const std::array<I32, 6> none = {-1, -1, -1, -1, -1, -1};
        const std::span<const I32> va =
            m4 > 0 ? codes(ch, ncomp, ierr) : std::span<const I32>(none).first(ncomp);
        const std::span<const I32> el =
            m4 > 0 ? codes(ch + ncomp, 1, ierr) : std::span<const I32>(none).first(1);
        if (ierr < 0) return;
        waveva(x, el, va, 780, 781, ierr);
        if (ierr < 0) return;
        if (m4 > 0) {
          for (I32 m = 1; m <= ncomp && ierr >= 0; ++m)
            write(b, G::kElementWaveKinematics, ch + m - 1, 781, m, ierr);
          if (ierr >= 0) write(b, G::kElementWaveKinematics, ch + ncomp, 780, 1, ierr);
          if (ierr < 0) return;
        }
        // The counter moves even when nothing was written. For a type 4 element of 5 strips only
        // strips 1 and 5 get here, so it uses 14 channels.
        ch += ncomp + 1;
        phase_.release();
      }
    }
  }
}

}  // namespace

// The first three phases share one clearing of the store, and the slender elements get their own.
// After an error the function returns at once without clearing.
void pregenerate_kinematics(Run& run, I32& ierr) {
  Kinematics k(run);
  k.origins(ierr);
  if (ierr >= 0) k.elevation_points(ierr);
  if (ierr >= 0) k.thrusters(ierr);
  if (ierr < 0) return;
  k.clear();
  k.slender_elements(ierr);
  if (ierr < 0) return;
  k.clear();
}

}  // namespace orva::prewav
