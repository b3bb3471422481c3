/*
 * Computes the wave drift force on a body from a table of coefficients over direction and
 * frequency, and its slope with heading. WAVF2A repeats one force calculation for up to three
 * headings, either summing single waves or integrating a spectrum given by parameters or by
 * numbers, and takes differences at the end. The helpers turn the status of each numerical routine
 * into true or false, so that a failure ends the call through one reporting path. The passes share
 * the work arrays and refill them. INWADD stands apart and interpolates six coefficients at one
 * argument.
 */
#include "waves/drift_force.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/array_numerics.h"
#include "numerics/force_spectra.h"
#include "numerics/rotations.h"
#include "runadmin/sysdb_slender_waves.h"
#include "signal/integration.h"
#include "signal/interpolation.h"
#include "waves/sea_spectra.h"

namespace orva {
namespace {

namespace iirwav = sysdb::iirwav;

// CHKDIR's tolerance and largest allowed distance for the table directions.
constexpr float kDirectionTolerance = 0.00001f;

// The counts of a call come from the data base: every range they span must lie in its array.
bool fits(std::int64_t needed, std::size_t room, Where where = Where::current()) {
  // The count is 64 bits wide so that products such as NDIRT * NFRT cannot overflow before they
  // are compared with the room.
  return check_input_range(1, needed, static_cast<std::int64_t>(room), where, OnFault::kRefuse);
}

// The coefficient table of one degree of freedom.
struct DriftTable {
  std::int32_t ndir;
  std::int32_t nfr;
  std::span<const float> dirs;
  std::span<const float> freqs;
  std::span<const float> coef;
};

// Brings the body-relative direction b onto the table (by whole turns) and checks it lies there.
bool onto_table(const DriftTable& t, float& b, std::int32_t lunit) {
  std::int32_t st = 0;
  // b is changed in place and the look-up needs the changed value, so this must run before
  // table_value.
  CHKDIR(t.ndir, t.dirs, b, kDirectionTolerance, kQuarterPiF, lunit, st);
  return st == 0;
}

// The coefficient at table direction b and frequency w.
bool table_value(const DriftTable& t, float b, float w, float& c, std::int32_t lunit) {
  std::int32_t st = 0;
  float dzdx = 0.0f, dzdy = 0.0f;
  LINT2(t.dirs, t.freqs, t.coef, t.ndir, t.ndir, t.nfr, b, w, c, dzdx, dzdy, lunit, st);
  return st == 0;
}

// Integral of the integrand over the first n grid frequencies.
bool integrate(std::int32_t n, const View1<float>& grid, const View1<float>& integrand,
               std::int32_t imeth, float& result, std::int32_t lunit) {
  // An empty grid counts as a failure, not as an integral of zero.
  if (n < 1) return false;
  std::int32_t st = 0;
  const std::array<std::int32_t, 1> count = {n};
  NUMINT(1, count, grid.span(1, n), integrand.span(1, n), result, imeth, 0, lunit, st);
  return st == 0;
}

}  // namespace

// Taking the largest count lets one work size serve the table, the wind sea and the swell; the 0
// keeps a negative count from coming through.
std::int32_t drift_work_directions(std::span<const std::int32_t> IIRWAV, std::int32_t NDIRT) {
  const auto sea = layout::record_view(iirwav::kLayout, View1<const std::int32_t>(IIRWAV));
  return std::max({NDIRT, 0, sea.get_or(iirwav::kWindDirections, 0),
                   sea.get_or(iirwav::kSwellDirections, 0)});
}

// Runs ICODE passes, one per heading, and keeps their forces in a local array. F, DFDH and TP are
// set after the last pass, so an error leaves all three as they were, though the work arrays may
// have changed. ICODE = 0 returns with nothing but ierr set. IREW selects single waves and IIRW a
// spectrum; both together are refused.
void WAVF2A(std::int32_t ICODE, std::int32_t IMETH, std::int32_t IREW, std::int32_t IIRW,
            std::int32_t ISEL, std::int32_t NREW, std::span<const float> RREWAV,
            std::span<const std::int32_t> IIRWAV, std::span<const float> WAVSP,
            std::span<const float> WADRP, std::int32_t NFREQ, std::span<float> WORK1, float DW,
            std::span<float> WORK2, std::span<float> WORK3, std::int32_t NDIRT, std::int32_t NFRT,
            std::span<const float> DIRT, std::span<const float> FRT, std::span<const float> COEF,
            float G, float HEAD, float DHEAD, float& F, float& DFDH, float& TP, std::int32_t LUNIT,
            std::int32_t& ierr) {
  ierr = 0;
  // Only reports and sets ierr, so each use must be followed by a return.
  const auto fail = [&](std::int32_t label) {
    ierr = -1;
    ERRMES("WAVF2A", label, LUNIT, ierr);
    write_line(LUNIT, Line().x(7).a("Calculation of WAVE DRIFT FORCE").str());
  };
  if (ICODE == 0) return;
  if (ICODE < 0 || ICODE > 3) {
    write_line(LUNIT, "");
    write_line(LUNIT, Line().x(7).a("ICODE = ").i(ICODE, 5).a(" Computation code ").str());
    write_line(LUNIT, "");
    write_line(LUNIT, "must  be : -1 < ICODE < 4 ");
    fail(8010);
    return;
  }
  // DHEAD divides the force difference at the end; with ICODE = 1 it is not used and may be zero.
  if (ICODE >= 2 && DHEAD == 0.0f) {
    write_line(LUNIT, "");
    write_line(LUNIT, Line().x(7).a("ICODE = ").i(ICODE, 5).a(" Derivation code ").str());
    write_line(LUNIT, "");
    write_line(LUNIT, "> 1 means derivation w.r. vessel heading");
    write_line(LUNIT, Line().a(" direction increment = ").g(DHEAD, 10, 5).a(" out of order").str());
    fail(8060);
    return;
  }
  // No waves is a valid case: force and slope become zero and TP keeps its value.
  if (IREW < 1 && IIRW < 1) {
    F = 0.0f;
    DFDH = 0.0f;
    return;
  }
  if (IREW >= 1 && IIRW >= 1) {
    write_line(LUNIT, "");
    write_line(LUNIT, Line()
                          .x(7)
                          .a("ERROR in wave parameters, IREW = ")
                          .i(IREW, 5)
                          .a(" IIRW = ")
                          .i(IIRW, 5)
                          .str());
    write_line(LUNIT, Line().x(7).a("One of the parameters must be > 0 and the other = 0").str());
    fail(110);
    return;
  }

  const bool regular = IREW >= 1;
  std::int32_t code = 0, spreading = 0, ndir = 0, nf = 0;
  if (!regular) {
    const auto sea = layout::record_view(iirwav::kLayout, View1<const std::int32_t>(IIRWAV));
    const bool swell = ISEL == 1;
    code = sea(swell ? iirwav::kSwellSpectrum : iirwav::kWindSpectrum);
    spreading = sea(swell ? iirwav::kSwellSpreading : iirwav::kWindSpreading);
    ndir = sea(swell ? iirwav::kSwellDirections : iirwav::kWindDirections);
    // Only a numeric spectrum needs this count; for other codes nf stays 0 and is not used.
    if (code >= iirwav::kNumericSpectrum) nf = sea(iirwav::kNumericFrequencies);
    if (ndir < 1) {
      write_line(LUNIT, "");
      write_line(
          LUNIT,
          Line().x(7).a("NDIR1 = ").i(ndir, 5).a(" Number of direction(s) for wind sea ").str());
      write_line(LUNIT, Line().x(7).a("description must be > 0 ").str());
      fail(110);
      return;
    }
    if (NFREQ < 1) {
      write_line(LUNIT, "");
      write_line(LUNIT,
                 Line().x(7).a("No. of frequencies = ").i(NFREQ, 5).a(" must be > 0 ").str());
      fail(110);
      return;
    }
  }

  const DriftTable table{NDIRT, NFRT, DIRT, FRT, COEF};
  const bool table_fits = NDIRT >= 1 && NFRT >= 1 && fits(NDIRT, DIRT.size()) &&
                          fits(NFRT, FRT.size()) && fits(std::int64_t{NDIRT} * NFRT, COEF.size());
  std::array<float, 3> force = {0.0f, 0.0f, 0.0f};
  float peak = TP;
  for (std::int32_t r = 1; r <= ICODE; ++r) {
    // For HEAD = 1.0 and DHEAD = 0.1 the passes use 1.0, 1.1 and 0.9; ICODE = 2 stops after the
    // second.
    const float heading = r == 1 ? HEAD : (r == 2 ? HEAD + DHEAD : HEAD - DHEAD);
    float& fr = View1{force}(r);
    if (regular) {
      if (!table_fits || NREW < 0 || !fits(std::int64_t{4} * NREW, RREWAV.size())) {
        fail(200);
        return;
      }
      // Columns 1, 2 and 4 are read as amplitude, period and direction; column 3 is not read.
      const Matrix1<const float> waves(RREWAV, NREW, 4);
      float largest = 0.0f;
      for (std::int32_t i = 1; i <= NREW; ++i) {
        const float a = waves(i, 1), t = waves(i, 2);
        float b = RAD2PI(waves(i, 4) - heading), c = 0.0f;
        if (!onto_table(table, b, LUNIT) || !table_value(table, b, kTwoPiF / t, c, LUNIT)) {
          fail(200);
          return;
        }
        fr += a * a * c;
        // The comparison is strict, so among equal amplitudes the first wave sets the peak period.
        if (a > largest) {
          largest = a;
          peak = t;
        }
      }
      continue;
    }
    // Higher codes add nothing: the force is 0, TP keeps its value and no table is needed.
    if (code > iirwav::kNumericSpectrum) continue;
    if (!table_fits || !fits(std::int64_t{2} * NFREQ, WORK1.size())) {
      fail(code == iirwav::kNumericSpectrum ? 400 : 300);
      return;
    }
    const View1<float> work(WORK1);
    // WORK1 holds the spectrum in its first NFREQ places and the matching frequencies in the next
    // NFREQ.
    const View1<float> values = work.part(1, NFREQ);
    const View1<float> grid = work.part(NFREQ + 1, NFREQ);
    if (code < iirwav::kNumericSpectrum) {
      if (!fits(NFRT, WORK3.size())) {
        fail(300);
        return;
      }
      const View1<const float> dirpar(WADRP);
      // The table's directions are relative to the body, so the heading is taken off the sea's
      // direction. The spreading step below depends on it and is therefore repeated in each pass.
      const std::array<float, 2> relative = {RAD2PI(dirpar(1) - heading), dirpar(2)};
      std::int32_t st = 0, spread_dirs = ndir;
      if (!fits(std::int64_t{5} * ndir, WORK2.size())) {
        fail(300);
        return;
      }
      // Leaves in WORK3 one coefficient per table frequency with the directional spreading worked
      // in, so the loop below interpolates in frequency alone.
      UNDIR(spreading, spread_dirs, relative, 1, NFRT, NDIRT, DIRT, COEF, 1, WORK3, 1, WORK2, LUNIT,
            st);
      if (st != 0) {
        fail(300);
        return;
      }
      std::int32_t n = NFREQ, ispec = 0;
      float step = DW, wmin = 100.0f, wmax = 0.0f;
      std::array<float, kSpectrumParameters> par{};
      WAMSPC(code, n, WAVSP, 1, ispec, G, values.all(), step, wmin, wmax, par, LUNIT, st);
      if (st != 0) {
        fail(300);
        return;
      }
      float largest = 0.0f;
      for (std::int32_t i = 1; i <= n; ++i) {
        const float w = static_cast<float>(i - 1) * DW + wmin;
        grid(i) = w;
        float c = 0.0f, slope = 0.0f;
        LINT1(FRT, WORK3, NFRT, NFRT, w, c, slope, LUNIT, st);
        if (st != 0) {
          fail(300);
          return;
        }
        // The peak must be found before the spectrum value is overwritten by the integrand. A
        // frequency of zero has no period, so peak is then set to 0 instead of dividing by it.
        if (values(i) > largest) {
          largest = values(i);
          peak = w > 0.0f ? kTwoPiF / w : w;
        }
        // A wave of amplitude a carries a * a / 2 in the spectrum, so the factor 2 matches the a *
        // a * c of single waves: a density of 3 with c = 10 gives 60.
        values(i) = 2.0f * values(i) * c;
      }
      if (!integrate(n, grid, values, IMETH, fr, LUNIT)) {
        fail(300);
        return;
      }
      continue;
    }
    // A numerically given spectrum: frequencies, directions, then a column per direction.
    if (nf < 1 || !fits(std::int64_t{nf} + ndir + std::int64_t{nf} * ndir, WAVSP.size())) {
      fail(400);
      return;
    }
    const View1<const float> block(WAVSP);
    const View1<const float> wtab = block.part(1, nf);
    const View1<const float> sdirs = block.part(nf + 1, ndir);
    const Matrix1<const float> stab(block.part(nf + ndir + 1, nf * ndir), nf, ndir);
    for (std::int32_t j = 1; j <= ndir; ++j) {
      float b = RAD2PI(sdirs(j) - heading);
      if (!onto_table(table, b, LUNIT)) {
        fail(400);
        return;
      }
      std::int32_t n = NFREQ, st = 0;
      float wmin = 0.0f, wmax = 0.0f;
      // The spectrum is filled again for each direction, because the loop below turns values into
      // the integrand.
      WANSPC(nf, 1, wtab.all(), stab.column(j).all(), n, values.all(), DW, wmin, wmax, LUNIT, st);
      if (st != 0) {
        fail(400);
        return;
      }
      // The grid is laid at the first direction and reused by the others, which read the same
      // frequency table.
      if (j == 1) {
        for (std::int32_t i = 1; i <= n; ++i) grid(i) = static_cast<float>(i - 1) * DW + wmin;
      }
      float largest = 0.0f, integral = 0.0f;
      for (std::int32_t i = 1; i <= n; ++i) {
        float c = 0.0f;
        if (!table_value(table, b, grid(i), c, LUNIT)) {
          fail(400);
          return;
        }
        if (values(i) > largest) {
          largest = values(i);
          peak = kTwoPiF / grid(i);
        }
        values(i) = 2.0f * values(i) * c;
      }
      if (!integrate(n, grid, values, IMETH, integral, LUNIT)) {
        fail(400);
        return;
      }
      fr += integral;
    }
  }
  F = force[0];
  // With DHEAD = 0.1 and forces of 105 and 95 on the two sides, the slope is 10 / 0.2 = 50. ICODE
  // = 2 takes the one-sided difference, and ICODE = 1 leaves DFDH as it was.
  if (ICODE == 3) DFDH = (force[1] - force[2]) / (2.0f * DHEAD);
  if (ICODE == 2) DFDH = (force[1] - force[0]) / DHEAD;
  TP = peak;
}

// Column 1 of TABLE holds the argument and columns 2 to 7 the values, so coefficient k comes from
// column k + 1 at T. The six are found one by one: after a failure, those before it already hold
// their new values.
void INWADD(std::int32_t N, std::span<const float> TABLE, float T, std::span<float> COEF,
            std::int32_t LUNIT, std::int32_t& ierr) {
  ierr = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("INWADD", 1100, LUNIT, ierr);
  };
  // An empty table is the interpolation's own error, reported by it below.
  if (N >= 1 && !fits(std::int64_t{7} * N, TABLE.size())) {
    fail();
    return;
  }
  const Matrix1<const float> table(TABLE, N, 7);
  const View1<float> coef(COEF);
  const std::array<float, 1> at = {T};
  for (std::int32_t k = 1; k <= 6; ++k) {
    std::int32_t ichk = 0, st = 0;
    LININT(table.column(k + 1).all(), coef.span(k, 1), table.column(1).all(), at, N, 1, ichk, LUNIT,
           st);
    if (st != 0) {
      fail();
      return;
    }
  }
}

}  // namespace orva
