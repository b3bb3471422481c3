/*
 * Turns the wave-dependent coefficient tables of one body into the card lines of its group on the
 * system description file. Each writer first checks counts and positions against the spans it was
 * given, then collects lines in a Group, and hands them over in one finish call at its end. A
 * failed check does not return: it marks the group refused, and the later steps test that mark
 * before they read the data. DATA starts with the frequencies, the directions follow directly, and
 * coefficient blocks lie at 1-based positions held in a separate table. Angles are converted from
 * radians to degrees on the way out.
 */
#include "syswriter/transfer_writers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/format.h"
#include "base/views.h"
#include "numerics/qtf_packed_index.h"
#include "records/array_helpers.h"
#include "signal/wave_spectra.h"
#include "syswriter/body_group_writers.h"
#include "syswriter/body_storage.h"

namespace orva {

using card_detail::fits;
using card_detail::Group;

namespace {


// Checks that TXT can hold both description lines when each word carries NCHW characters. NCHW > 0
// is tested first because the remainder and the division after it would otherwise divide by zero.
// With lines of 60 characters and 4 to a word, TXT needs 2 * 60 / 4 = 30 words. The caller goes on
// after a failure and finds it through g.refused().
bool text_fits(Group& g, std::span<const std::int32_t> TXT, std::int32_t NCHW) {
  return g.need(
      NCHW > 0 && body_store::slot::kLineLength % NCHW == 0 &&
          TXT.size() >= static_cast<std::size_t>(2 * body_store::slot::kLineLength / NCHW),
      "description text");
}

// Stored indexes of the directions in ascending order of value; equal values keep their stored
// order, so the file does not depend on the sort.
std::vector<std::int32_t> ascending(std::span<const float> dirs) {
  // The indexes count from 1, to match View1 and the position arithmetic of the callers.
  // Directions 90, 0, 45 give the order 2, 3, 1.
  std::vector<std::int32_t> order(dirs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i + 1);
  const View1<const float> v(dirs);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::int32_t a, std::int32_t b) { return v(a) < v(b); });
  return order;
}

// One card of a direction or frequency list: the running number, then the value. The coefficient
// cards refer to the list entries by this number.
std::string numbered(std::int32_t n, float value) {
  return Line().x(5).i(n, 3).x(5).g(value, 14, 6).str();
}

// Writes values in the sequence given by order, numbered by rank and not by stored index. first is
// the count of values ahead of the list, so with first = 10 and order 2, 3, 1, card 1 shows
// values(12). A caller that lists directions this way must number its coefficient blocks by the
// same rank, or cards and directions no longer match.
void put_list(std::vector<std::string>& L, std::span<const std::int32_t> order,
              View1<const float> values, std::int32_t first, float scale) {
  std::int32_t n = 0;
  for (const std::int32_t d : order) L.push_back(numbered(++n, values(first + d) * scale));
}

}  // namespace

// Writes the first-order transfer functions: ITYPE 1 for forces, 2 for motions, 3 for motions
// under the HFTRANSFER headings. Each block holds pairs of real and imaginary part, which go out
// as amplitude and phase in degrees. IPOS gives the start of the block for each of the six degrees
// of freedom; zero or less means there is none, and that one is left out.
void WRTRAN(std::int32_t ITYPE, std::span<const std::int32_t> TXT, std::span<const float> DATA,
            std::int32_t NDIR, std::int32_t NFRE, std::span<const std::int32_t> IPOS,
            std::int32_t ISYM, std::int32_t NCHW, float G, float DEPTH, LineSink& out,
            std::int32_t lunpri, int& ierr) {
  Group g("WRTRAN",
          ITYPE == 1 ? "FIRST ORDER WAVE EXCITATION" : "FIRST ORDER MOTION TRANSFER FUNCTION");
  g.need(ITYPE >= 1 && ITYPE <= 3, "mode");
  text_fits(g, TXT, NCHW);
  g.need(IPOS.size() >= 6, "positions");
  // Widened to 64 bits so that products such as 2 * nd * nf cannot overflow before they are
  // compared with the size of DATA.
  const std::int64_t nd = NDIR, nf = NFRE;
  g.need(NDIR >= 0 && NFRE >= 0 && fits(1, nf + nd, DATA.size()), "number of directions");
  const View1<const float> data(DATA);
  // Built even when a check above has refused the group, so a negative NFRE is raised to 0 before
  // it becomes an unsigned size. The entries are replaced only for ITYPE 3 with a rotation
  // present, the one case that divides by them.
  std::vector<float> wavenumber(static_cast<std::size_t>(std::max(NFRE, 0)), 1.0f);
  const View1<float> kv(wavenumber);
  if (!g.refused()) {
    const View1<const std::int32_t> ipos(IPOS);
    bool rotations = false;
    for (std::int32_t i = 1; i <= 6; ++i) {
      if (ipos(i) > 0) g.need(fits(ipos(i), 2 * nd * nf, DATA.size()), "transfer-function block");
      if (i >= 4 && ipos(i) > 0) rotations = true;
    }
    // Wave numbers are worked out only when a rotation block will use them, so translations alone
    // may come with a zero frequency.
    if (ITYPE == 3 && rotations && !g.refused()) {
      for (std::int32_t f = 1; f <= NFRE; ++f) {
        // A rotation per wave height needs k > 0: a frequency of 0 has no wave number.
        if (!g.need(data(f) > 0, "frequency " + std::to_string(f) + " (not positive)")) break;
        std::int32_t status = 0;
        const float k = WAVNUM(kPiF, data(f), G, DEPTH, lunpri, status);
        // Both a negative status and a wave number that is not positive refuse the group, which
        // keeps the division of the rotation amplitudes away from zero.
        if (!g.need(status >= 0 && k > 0, "wave number of frequency " + std::to_string(f))) break;
        kv(f) = k;
      }
    }
  }
  // Tested again because the wave number loop may have refused the group since the last test.
  if (!g.refused()) {
    auto& L = g.lines;
    const View1<const std::int32_t> ipos(IPOS);
    const auto order =
        ascending(DATA.subspan(static_cast<std::size_t>(nf), static_cast<std::size_t>(nd)));
    static constexpr std::string_view kDof[] = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
    // This layout has a single description line, though two were required of TXT, and its
    // reference name and zg value are fixed text, not taken from the body's data.
    if (ITYPE == 3) {
      L.emplace_back("'txmo1, 1 line");
      L.push_back(body_store::description_line(TXT, 1, NCHW));
      L.emplace_back("'idhftr");
      L.emplace_back(" VES1");
      put_block(L, " HFTRAN REFERENCE POSITION");
      L.emplace_back("' zg");
      L.emplace_back("  0.");
      put_block(L, " HFTRANSFER CONTROL DATA");
      L.emplace_back("'ndhftr  nwhftr  isymhf  itypin");
    } else {
      const bool force = ITYPE == 1;
      put_description(L, force ? "'txfo1, 2 lines" : "'txmo1, 2 lines", TXT, NCHW);
      L.emplace_back(force ? "'nfodir   nfofre   ifosym    itypin"
                           : "'nmodir   nmofre   imosym    itypin");
    }
    // The counts and ISYM go out as passed in; itypin is 2 for every ITYPE.
    L.push_back(Line().x(4).i(NDIR, 4).x(4).i(NFRE, 4).x(4).i(ISYM, 4).x(4).i(2, 4).str());
    const std::string kind = ITYPE == 1 ? "FORCE" : "MOTION";
    if (ITYPE == 3) {
      put_block(L, " WAVE DIRECTIONS");
      L.emplace_back("'ihead  head");
    } else {
      put_block(L, " WAVE DIRECTIONS " + kind + " TRANSFER FUNCTIONS");
      L.emplace_back(ITYPE == 1 ? "'ifodir   fodir" : "'imodir   modir");
    }
    put_list(L, order, data, NFRE, kDegreesPerRadianF);
    if (ITYPE == 3) {
      put_block(L, " WAVE FREQUENCIES");
      L.emplace_back("'ifreq  whftr");
    } else {
      put_block(L, " WAVE FREQUENCIES " + kind + " TRANSFER FUNCTIONS");
      L.emplace_back(ITYPE == 1 ? "'ifofre   fofre" : "'imofre   mofre");
    }
    // Frequencies keep their stored order, so their card number is also the index f used in the
    // blocks below.
    for (std::int32_t f = 1; f <= NFRE; ++f) L.push_back(numbered(f, data(f)));
    for (std::int32_t i = 1; i <= 6; ++i) {
      if (ipos(i) <= 0) continue;
      const std::string dof(kDof[i - 1]);
      put_block(
          L, ITYPE == 3 ? "HFTRANSFER FUNCTION " + dof : dof + " " + kind + " TRANSFER FUNCTION");
      L.emplace_back("'idir      ifreq      ampl     phase");
      std::int32_t n = 0;
      // n is the number printed in the direction list, d the place where that direction's data is
      // stored. Printing d instead would tie the values to the wrong direction whenever the stored
      // directions are not ascending.
      for (const std::int32_t d : order) {
        ++n;
        for (std::int32_t f = 1; f <= NFRE; ++f) {
          // Directions run fastest, two values for each. With ipos(i) = 20, NDIR = 3, d = 2 and f
          // = 3 the real part is at 20 + 2 + 12 = 34 and the imaginary part at 35.
          const std::int32_t at = ipos(i) + 2 * (d - 1) + 2 * NDIR * (f - 1);
          const float re = data(at), im = data(at + 1);
          // With both parts at 1e20 the squares pass the single-precision limit of about 3.4e38
          // and the root is infinite, while the modulus is only about 1.4e20.
          float ampl = std::sqrt(re * re + im * im);
          // The squares of a large value overflow in single precision where its modulus does not.
          if (!std::isfinite(ampl)) ampl = std::hypot(re, im);
          // Turns a rotation per wave height into one per wave slope: 0.02 at a wave number of
          // 0.04 becomes 0.5. Translations are left as they are.
          if (ITYPE == 3 && i >= 4) ampl /= kv(f);
          // Placed after the division so that it also catches an overflow caused by a very small
          // wave number, as well as parts that were not finite to begin with.
          g.need(std::isfinite(ampl), "finite transfer-function amplitude");
          const float phase = ARCTAN(im, re) * kDegreesPerRadianF;
          L.push_back(Line()
                          .x(5)
                          .i(n, 3)
                          .x(5)
                          .i(f, 3)
                          .x(5)
                          .g(ampl, 14, 4)
                          .x(5)
                          .a(g.fixed(phase, 10, 2, "phase"))
                          .str());
        }
      }
    }
  }
  // Reached on every path, refused or not, so that the outcome is reported in one place.
  g.finish(out, lunpri, ierr);
}

// Writes the wave drift coefficients, one real value per direction and frequency. The flags in
// IDOF decide which degrees of freedom appear, not the sign of the position as in WRTRAN.
void WRDRFO(std::span<const std::int32_t> TXT, std::span<const float> DATA, std::int32_t NDIR,
            std::int32_t NFRE, std::span<const std::int32_t> IPOS, std::int32_t ISYM,
            std::span<const std::int32_t> IDOF, std::int32_t NCHW, LineSink& out,
            std::int32_t lunpri, int& ierr) {
  Group g("WRDRFO", "SECOND ORDER WAVE DRIFT");
  text_fits(g, TXT, NCHW);
  g.need(IPOS.size() >= 6 && IDOF.size() >= 6, "positions");
  const std::int64_t nd = NDIR, nf = NFRE;
  g.need(NDIR >= 0 && NFRE >= 0 && fits(1, nf + nd, DATA.size()), "number of directions");
  if (!g.refused()) {
    const View1<const std::int32_t> ipos(IPOS), idof(IDOF);
    // Only flagged entries are checked; the position of an unflagged one is never used and may
    // hold anything.
    for (std::int32_t j = 1; j <= 6; ++j) {
      // A flagged degree of freedom must have its block where the position says.
      if (idof(j) > 0)
        g.need(fits(ipos(j), nd * nf, DATA.size()) && ipos(j) >= 1, "drift coefficient block");
    }
  }
  if (!g.refused()) {
    auto& L = g.lines;
    const View1<const float> data(DATA);
    const View1<const std::int32_t> ipos(IPOS), idof(IDOF);
    const auto order =
        ascending(DATA.subspan(static_cast<std::size_t>(nf), static_cast<std::size_t>(nd)));
    put_description(L, "'txwadr, 2 lines", TXT, NCHW);
    L.emplace_back("'nfodir   nfofre   ifosym    itypin");
    L.push_back(Line().x(4).i(NDIR, 4).x(4).i(NFRE, 4).x(4).i(ISYM, 4).str());
    put_block(L, " WAVE DIRECTIONS DRIFT COEFFICIENTS");
    L.emplace_back("'ifodir   fodir");
    put_list(L, order, data, NFRE, kDegreesPerRadianF);
    put_block(L, " WAVE FREQUENCIES DRIFT COEFFICIENTS");
    L.emplace_back("'ifofre   fofre");
    for (std::int32_t f = 1; f <= NFRE; ++f) L.push_back(numbered(f, data(f)));
    static constexpr std::string_view kDof[] = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
    for (std::int32_t j = 1; j <= 6; ++j) {
      if (idof(j) <= 0) continue;
      put_block(L, std::string(kDof[j - 1]) + " WAVE DRIFT COEFFICIENTS");
      L.emplace_back("'idir      ifreq      ampl");
      std::int32_t n = 0;
      // The same order as in the direction list above, so n again names the right direction card.
      for (const std::int32_t d : order) {
        ++n;
        for (std::int32_t f = 1; f <= NFRE; ++f) {
          // One value per direction, directions fastest: with ipos(j) = 30, NDIR = 4, d = 3 and f
          // = 2 the value is at 30 + 2 + 4 = 36.
          L.push_back(Line()
                          .x(5)
                          .i(n, 3)
                          .x(5)
                          .i(f, 3)
                          .x(5)
                          .g(data(ipos(j) + (d - 1) + NDIR * (f - 1)), 14, 4)
                          .str());
        }
      }
    }
  }
  g.finish(out, lunpri, ierr);
}

// Writes up to nine wave drift damping coefficients, leaving out those whose position is zero or
// less. Directions are not sorted here: list and blocks both use the stored order, so a change to
// one must be made to the other.
void WRWAD2(std::span<const std::int32_t> TXT, std::span<const float> DATA, std::int32_t NDDDIR,
            std::int32_t NDDFRE, std::int32_t ISYM, std::span<const std::int32_t> IPOS,
            std::int32_t ICOF, std::int32_t NCHW, LineSink& out, std::int32_t lunpri, int& ierr) {
  Group g("WRWAD2", "WAVE DRIFT DAMPING");
  text_fits(g, TXT, NCHW);
  g.need(IPOS.size() >= 9, "positions");
  const std::int64_t nd = NDDDIR, nf = NDDFRE;
  g.need(NDDDIR >= 0 && NDDFRE >= 0 && fits(1, nf + nd, DATA.size()), "number of directions");
  if (!g.refused()) {
    const View1<const std::int32_t> ipos(IPOS);
    for (std::int32_t k = 1; k <= 9; ++k) {
      if (ipos(k) > 0) g.need(fits(ipos(k), nd * nf, DATA.size()), "damping coefficient block");
    }
  }
  if (!g.refused()) {
    auto& L = g.lines;
    const View1<const float> data(DATA);
    const View1<const std::int32_t> ipos(IPOS);
    put_description(L, "'txdridamp, 2 lines", TXT, NCHW);
    L.emplace_back("'icof");
    L.push_back(Line().x(4).i(ICOF, 4).str());
    L.emplace_back("'ndddir   nddfre    isym");
    L.push_back(Line().x(4).i(NDDDIR, 4).x(4).i(NDDFRE, 4).x(4).i(ISYM, 4).str());
    put_block(L, " WAVE DIRECTIONS DAMPING COEFFICIENTS");
    L.emplace_back("'idddir   dddir");
    for (std::int32_t e = 1; e <= NDDDIR; ++e)
      L.push_back(numbered(e, data(NDDFRE + e) * kDegreesPerRadianF));
    put_block(L, " WAVE FREQUENCIES DAMPING COEFFICIENTS");
    L.emplace_back("'iddfre   ddfre");
    for (std::int32_t i = 1; i <= NDDFRE; ++i) L.push_back(numbered(i, data(i)));
    // The first digit changes fastest, so position 4 in IPOS belongs to B12 and position 2 to B21.
    // The sequence must stay in step with IPOS.
    static constexpr std::string_view kCoef[] = {"B11", "B21", "B61", "B12", "B22",
                                                 "B62", "B16", "B26", "B66"};
    for (std::int32_t k = 1; k <= 9; ++k) {
      if (ipos(k) <= 0) continue;
      put_block(L, std::string(kCoef[k - 1]) + " DRIFT DAMPING COEFFICIENTS");
      L.emplace_back("'idir      ifreq      coef");
      for (std::int32_t e = 1; e <= NDDDIR; ++e) {
        for (std::int32_t i = 1; i <= NDDFRE; ++i) {
          L.push_back(Line()
                          .x(5)
                          .i(e, 3)
                          .x(5)
                          .i(i, 3)
                          .x(5)
                          .g(data(ipos(k) + (e - 1) + NDDDIR * (i - 1)), 14, 4)
                          .str());
        }
      }
    }
  }
  g.finish(out, lunpri, ierr);
}

// Writes the quadratic transfer functions as pairs a, b for combinations of two directions and two
// frequencies. Flags in stat choose the degrees of freedom, and idx gives the mode and the start
// of each block. RING holds NCRING columns of NWRING values, which are used in mode 3 only.
void WRQTF(std::span<const std::int32_t> TXT, std::span<const float> DATA, std::int32_t NDQTF1,
           std::int32_t NDQTF2, std::int32_t NWQTF1, std::int32_t NWQTF2,
           std::span<const float> RING, std::int32_t IRING, std::int32_t NCRING,
           std::int32_t NWRING, std::span<const std::int32_t> idx,
           std::span<const std::int32_t> stat, std::int32_t NCHW, LineSink& out,
           std::int32_t lunpri, int& ierr) {
  Group g("WRQTF", "QUADRATIC TRANSFER FUNCTION");
  text_fits(g, TXT, NCHW);
  g.need(fits(body_store::BodyIdx::kQtfMode.position(), 1, idx.size()) &&
             fits(body_store::BodyStat::kQtf.position() + 6, 1, stat.size()),
         "body tables");
  // The second counts must be at least 1, since a 1 there selects the single-partner form in the
  // loops below; the first counts may be 0, which leaves the lists empty.
  g.need(NDQTF1 >= 0 && NWQTF1 >= 0 && NDQTF2 >= 1 && NWQTF2 >= 1 &&
             fits(1, static_cast<std::int64_t>(NWQTF1) + NDQTF1, DATA.size()),
         "number of directions");
  const bool columns = IRING > 0 && NCRING > 0;
  std::int32_t mode = 0;
  // idx is read only once its length has been checked; after a refusal mode stays 0.
  if (!g.refused()) {
    mode = body_store::body_index(View1<const std::int32_t>(idx))(body_store::BodyIdx::kQtfMode);
    if (mode == 3 && columns) {
      // Four values are printed per column, so a shorter column would run into the next one.
      g.need(NWRING >= 4 && fits(1, static_cast<std::int64_t>(NCRING) * NWRING, RING.size()),
             "column count");
    }
  }
  if (!g.refused()) {
    auto& L = g.lines;
    const View1<const float> data(DATA), ring(RING);
    const auto ix = body_store::body_index(View1<const std::int32_t>(idx));
    const auto st = body_store::body_status(View1<const std::int32_t>(stat));
    put_description(L, "'txqtf, 2 lines", TXT, NCHW);
    L.emplace_back("' ndqtf1  ndqtf2  nwqtf1  nwqtf2  modqtf  iqtsym itypin");
    // iqtsym and itypin, the last two fields, are constants here: 0 and 1.
    L.push_back(Line()
                    .x(4)
                    .i(NDQTF1, 4)
                    .x(4)
                    .i(NDQTF2, 4)
                    .x(4)
                    .i(NWQTF1, 4)
                    .x(4)
                    .i(NWQTF2, 4)
                    .x(4)
                    .i(mode, 4)
                    .x(4)
                    .i(0, 4)
                    .x(4)
                    .i(1, 4)
                    .str());
    // The reader takes the column cards in the ringing mode only, and then at least one.
    if (mode == 3) {
      L.emplace_back("'  NCRING");
      // Without columns the count is 0, and one card of four zeros still follows.
      L.push_back(Line().x(4).i(columns ? NCRING : 0, 4).str());
      L.emplace_back("'  X-ccord    Y-ccord     Radius     Draft");
      if (columns) {
        for (std::int32_t r = 1; r <= NCRING; ++r) {
          Line l;
          // Prints the first four values of column r and skips the rest: with NWRING = 6, column 2
          // takes entries 7 to 10.
          for (std::int32_t k = 1; k <= 4; ++k) l.x(1).g(ring((r - 1) * NWRING + k), 10, 4);
          L.push_back(l.str());
        }
      } else {
        L.push_back(Line()
                        .x(1)
                        .g(0.0, 10, 4)
                        .x(1)
                        .g(0.0, 10, 4)
                        .x(1)
                        .g(0.0, 10, 4)
                        .x(1)
                        .g(0.0, 10, 4)
                        .str());
      }
    }
    put_block(L, " WAVE DIRECTIONS QTF");
    L.emplace_back("' iqtdir  qtfdir");
    // Stored order again, because the packed index below is formed from stored direction numbers.
    for (std::int32_t i = 1; i <= NDQTF1; ++i)
      L.push_back(numbered(i, data(NWQTF1 + i) * kDegreesPerRadianF));
    put_block(L, " WAVE FREQUENCIES QTF");
    L.emplace_back("' iqtfre  qtffre");
    for (std::int32_t i = 1; i <= NWQTF1; ++i) L.push_back(numbered(i, data(i)));
    static constexpr std::string_view kDof[] = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
    for (std::int32_t k = 1; k <= 6 && !g.refused(); ++k) {
      if (st.at(body_store::BodyStat::kQtfDofFlags, k - 1) <= 0) continue;
      const std::int32_t ipos = ix.at(body_store::BodyIdx::kQtfDofs, k - 1);
      put_block(L, std::string(kDof[k - 1]) + " QUADRATIC TRANSFER FUNCTION");
      L.emplace_back("' idqtf1 idqtf2 iwqtf1 iwqtf2         a               b");
      for (std::int32_t id1 = 1; id1 <= NDQTF1; ++id1) {
        // With a single second direction id2 is 1 for every id1. Otherwise it starts at id1, so
        // each pair is written once: three by three directions give (1,1), (1,2), (1,3), (2,2),
        // (2,3), (3,3).
        for (std::int32_t id2 = NDQTF2 == 1 ? 1 : id1; id2 <= NDQTF2; ++id2) {
          for (std::int32_t iw1 = 1; iw1 <= NWQTF1; ++iw1) {
            // The same rule for frequencies: four by four give 10 pairs, while NWQTF2 = 1 gives
            // one card per first frequency.
            for (std::int32_t iw2 = NWQTF2 == 1 ? 1 : iw1; iw2 <= NWQTF2; ++iw2) {
              const std::int64_t m =
                  QTF_PACKED_INDEX::IPRQTF(id1, id2, iw1, iw2, NDQTF2, NWQTF1, NWQTF2);
              // m counts pairs from 1 and each pair takes two values: with ipos = 101 and m = 5, a
              // is at 109 and b at 110. The sum is kept in 64 bits until it has been checked.
              const std::int64_t at = static_cast<std::int64_t>(ipos) + 2 * (m - 1);
              // The break leaves the innermost loop only; the g.refused() test in the loop over k
              // then keeps further degrees of freedom from being started.
              if (!g.need(ipos >= 1 && fits(at, 2, DATA.size()), "QTF block")) break;
              const auto a = static_cast<std::int32_t>(at);
              L.push_back(Line()
                              .x(2)
                              .i(id1, 3)
                              .x(4)
                              .i(id2, 3)
                              .x(4)
                              .i(iw1, 3)
                              .x(4)
                              .i(iw2, 3)
                              .x(4)
                              .g(data(a), 14, 5)
                              .x(2)
                              .g(data(a + 1), 14, 5)
                              .x(2)
                              .str());
            }
          }
        }
      }
    }
  }
  g.finish(out, lunpri, ierr);
}

}  // namespace orva
