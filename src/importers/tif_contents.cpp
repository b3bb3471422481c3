/*
 * Scans a TORKA Interface File for one body and settles what is to be read from it. TIF1 first
 * gets the scale factor from the two water densities, then picks the body, and takes its mass,
 * position and stiffness. It next goes through the matrices to choose the added-mass elements
 * worth storing, and ends by asking which of the result kinds found are wanted. The records pass
 * through one shared value buffer, so what is needed from a record must be taken before the next
 * fetch. The helper functions do the arithmetic for scale, angles and element choice without
 * touching the file.
 */
#include "importers/tif_contents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "importers/tif_records.h"
#include "records/array_helpers.h"
#include "records/keyed_records.h"
#include "runadmin/print_pages.h"
#include "runadmin/test_print_frame.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

namespace bs = body_store;

constexpr std::int32_t kValues = 360;
constexpr std::int32_t kMatrixWords = 36;
constexpr std::int32_t kPresetNames = 6;
constexpr std::int32_t kNameLength = 80;
constexpr std::int32_t kAltLength = 64;
constexpr std::int32_t kHeadLength = 60;
constexpr std::int32_t kHeadLines = 3;
constexpr float kNoFiniteDepth = 100.0f;
// "W1MATRIX" fields.
constexpr std::int32_t kMatrixType = 6;
// Matrix types as found in field 6 of a "W1MATRIX" record; the mass and stiffness types also serve
// as the fifth search key.
constexpr std::int32_t kTypeMass = 11, kTypeAddedMass = 12, kTypeDamping = 21,
                       kTypeStiffness = 31;
// "WGLOBDEF" fields.
constexpr std::int32_t kGlobGravity = 2, kGlobDensity = 3, kGlobDepthSwitch = 4, kGlobDepth = 5;
// "WBODY   " fields.
constexpr std::int32_t kBodyMass = 4, kBodyCog = 8, kBodyOrientation = 17, kBodyOrigin = 29;

// Field of element (i, j) of a matrix record.
constexpr std::int32_t element(std::int32_t i, std::int32_t j) { return 6 + 6 * (j - 1) + i; }

// Indents a terminal line by five blanks.
std::string five(std::string_view s) { return "     " + std::string(s); }

}  // namespace

float tif_scale_factor(float program_density, float file_density) {
  const float fac = program_density / file_density;
  if (fac > 0.0009f && fac < 0.0011f) return 0.001f;
  if (fac > 0.9f && fac < 1.1f) return 1.0f;
  if (fac > 900.0f && fac < 1100.0f) return 1000.0f;
  return fac;
}

// Gets three angles in degrees from four elements of the body's orientation matrix. Because phi
// and theta come from arcsines, they stay within -90 to 90, while psi covers the full circle. For
// f17 = 0, f18 = 1, f19 = 0 and f23 = 0.5 the result is theta 0, psi 90 and phi 30.
void tif_angles(float f17, float f18, float f19, float f23, float& phi, float& theta,
                float& psi) {
  // Rounding in a written file may carry a sine just beyond 1: no angle is made of that.
  const float theta_rad = -std::asin(std::clamp(f19, -1.0f, 1.0f));
  const float c = std::cos(theta_rad);
  // Near theta = 90 or -90 degrees the cosine almost vanishes. The test avoids a division by zero,
  // and the clamp keeps a large quotient inside the domain of the arcsine.
  const float ratio = c != 0.0f ? std::clamp(f23 / c, -1.0f, 1.0f) : 0.0f;
  theta = theta_rad * kDegreesPerRadianF;
  psi = std::atan2(f18, f17) * kDegreesPerRadianF;
  phi = std::asin(ratio) * kDegreesPerRadianF;
}

// Keeps the matrix elements whose variation over the frequencies is large enough against the
// scales M of their row and column. IPOS gets the start position of each kept element and stays 0
// for the others; NELEM counts the kept ones. Elements are numbered column by column, e = 6 * (j -
// 1) + i, so (1,5) is element 25.
void tif_select_elements(std::span<const float, 36> RANGE, std::span<const float, 36> FIRST,
                         std::int32_t NMATRIX, std::span<const float, 6> M, std::int32_t NFREQ,
                         std::span<std::int32_t, 36> IPOS, std::int32_t& NELEM) {
  const View1<const float> range(RANGE), first(FIRST), m(M);
  const View1<std::int32_t> pos(IPOS);
  std::fill(IPOS.begin(), IPOS.end(), 0);
  NELEM = 0;
  if (NMATRIX <= 0) return;
  // The first NFREQ words stay free and each kept element takes 2 * NFREQ words. With NFREQ = 3
  // the elements start at 4, 10 and 16, whatever their numbers in the matrix.
  auto store = [&](std::int32_t e) {
    ++NELEM;
    pos(e) = NFREQ + 1 + 2 * NFREQ * (NELEM - 1);
  };
  // This case must be split off: with all ranges zero no element could pass the strict comparison
  // below, and the loop would not end.
  const bool any_range = std::any_of(RANGE.begin(), RANGE.end(), [](float r) { return r > 0.0f; });
  if (!any_range) {
    // Nothing varies with frequency (one frequency): the terms that are there are kept.
    for (std::int32_t e = 1; e <= kMatrixWords; ++e)
      if (first(e) != 0.0f) store(e);
    return;
  }
  // The threshold falls by a factor of ten until something passes. With scales of 5.0E6 the limit
  // is 5000, then 500, then 50, so a largest range of 300 is accepted in the third round. For
  // finite scales the loop ends, since a positive range exists and t finally underflows to zero.
  float t = 0.001f;
  for (;;) {
    for (std::int32_t j = 1; j <= 6; ++j)
      for (std::int32_t i = 1; i <= 6; ++i) {
        const std::int32_t e = 6 * (j - 1) + i;
        // A negative product would give a NaN root, against which no range compares as greater;
        // the limit at zero prevents that.
        const float s = std::sqrt(std::max(m(i) * m(j), 0.0f));
        if (range(e) > t * s) store(e);
      }
    if (NELEM > 0) return;
    t /= 10.0f;
  }
}

// Expects LUN to be ready for the record routines. On a normal end the flags in KINDS tell what
// the user accepted, except external_damping, which is set by the matrix scan without a question.
// BMASS and RCOEF are multiplied by FAC; G, COG and POS are passed on as the file gives them.
// After an error ierr is -1 and the outputs may be partly filled.
void TIF1(std::int32_t LUN, float& FAC, std::int32_t& NFREQ, std::int32_t& NDIR,
          std::int32_t NDIR2, TifKinds& KINDS, std::int32_t& NELEM, std::int32_t& NBODY,
          std::int32_t& IBODY, std::span<const std::int32_t> ICONTR, std::span<std::int32_t> ITEXT,
          std::span<float> CONST, bool& LFINITE, std::span<std::int32_t, 36> IPOS, float RHO,
          float& G, std::span<float, 7> BMASS, std::span<float, 8> RCOEF, std::span<float, 6> POS,
          std::span<float, 3> COG, bool& LASC, std::int32_t& ISYM, std::int32_t& IFILE,
          std::int32_t& IRESU, std::int32_t ITERM, std::int32_t NRPRI,
          std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
          std::int32_t IUNIT, std::int32_t& ierr) {
  std::int32_t log1 = 0, log2 = 0;
  INILOG(log1, log2);
  {
    // The frame lives to the end of this inner block, so it is closed before ENDLOG is called.
    const TestPrintFrame trace("TIF1", NRPRI, PRINAM, IPRAMT, IUNIT);
    // Read by `fail` through its reference capture; the questions at the end put in their own
    // label first.
    std::int32_t label = 1000;
    ierr = 0;
    KINDS = TifKinds{};
    LASC = false;
    LFINITE = false;
    NBODY = 0;
    IBODY = 0;
    ISYM = 0;
    NELEM = 0;
    std::fill(IPOS.begin(), IPOS.end(), 0);
    std::array<float, 6> scales{};
    // Stand-by scales for a file without a mass matrix of the body; the matrix scan replaces them
    // when it finds one. With 1000 throughout, an added-mass range must exceed about 1 in the
    // first round of the selection.
    scales.fill(1000.0f);
    const View1<float> mscale(scales);
    std::vector<float> values(kValues, 0.0f);
    const View1<float> v(values);
    std::array<std::int32_t, kTifMaxKeys> keys{};
    std::array<std::int32_t, 2> idword{};
    const View1<float> mass(BMASS), rcoef(RCOEF), pos(POS), cog(COG);
    std::fill(BMASS.begin(), BMASS.end(), 0.0f);
    std::fill(RCOEF.begin(), RCOEF.end(), 0.0f);
    std::fill(POS.begin(), POS.end(), 0.0f);
    std::fill(COG.begin(), COG.end(), 0.0f);

    auto fail = [&] {
      write_line(ITERM, "");
      write_line(ITERM, "*** TIF READING ERROR ***");
      PGCHCK(2);
      PRILFD(1, IUNIT);
      PRITEX("*** TIF READING ERROR ***", IUNIT);
      ierr = -1;
      ERRMES("TIF1", label, IUNIT, ierr);
    };
    // Shared by the calls below: negative means an error, 0 a record found and 1 none found after
    // a fetch. The next call overwrites it, so a result needed later has to be saved.
    std::int32_t nrec = 0, kind = 0, nfield = 0, st = 0;
    std::array<std::int32_t, 3> dims{};
    // The next record of `name` matching `k`; the values hold zeros when there is none, so no
    // value of another record is taken for it.
    auto fetch = [&](std::int32_t rewind, std::string_view name,
                     std::initializer_list<std::int32_t> k) {
      // With `rewind` 1 the search starts afresh, with 0 it goes on from the last record, which is
      // how the scan loops step through the file.
      std::fill(values.begin(), values.end(), 0.0f);
      std::copy(k.begin(), k.end(), keys.begin());
      GRES(LUN, rewind, name, nfield, keys, static_cast<std::int32_t>(k.size()), values, IUNIT,
           st);
      if (st == 1) std::fill(values.begin(), values.end(), 0.0f);
      return st;
    };

    // Global data: without it there is no density and so no scale.
    GNRC(LUN, "WGLOBDEF", nrec, dims, kind, IUNIT, st);
    if (st < 0 || nrec == 0) return fail();
    // Here a missing record is an error too, hence the test against 0. Most later fetches test for
    // a negative status and go on with zeros.
    if (fetch(1, "WGLOBDEF", {}) != 0 || v(kGlobDensity) == 0.0f) return fail();
    FAC = tif_scale_factor(RHO, v(kGlobDensity));
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // factors; the second test refuses infinity.
    if (!(FAC > 0.0f) || !std::isfinite(FAC)) return fail();
    write_line(ITERM, "");
    write_line(ITERM, five(" ORVA Korvel assumes units in tons"));
    write_line(ITERM, "");
    write_line(ITERM, Line().x(5).a("Density of water assumed by ORVA    :").f(RHO, 12, 3)
                          .a(" tons/m3").str());
    write_line(ITERM, Line().x(5).a("Density of water read from TIF file :")
                          .f(v(kGlobDensity), 12, 3).str());
    write_line(ITERM, Line().x(5).a("=> Scaling factor FAC               :").f(FAC, 12, 3).str());
    write_line(ITERM, five("FAC may have been rounded to 0.001 , 1.0 or 1000.0"));
    write_line(ITERM, "");
    G = v(kGlobGravity);
    const auto constants = layout::record_view(bs::environment::kLayout, View1<float>(CONST));
    // The switch is stored as a real number and is rounded before the test. Without a finite depth
    // the constant kNoFiniteDepth goes into the water depth.
    LFINITE = std::lround(v(kGlobDepthSwitch)) != 0;
    if (constants.size() >= bs::environment::kWaterDepth.position())
      constants(bs::environment::kWaterDepth) = LFINITE ? v(kGlobDepth) : kNoFiniteDepth;

    // Bodies: the name lines and the menu are as many as the bodies (six at least).
    GNRC(LUN, "WBODCON ", nrec, dims, kind, IUNIT, st);
    if (st < 0) return fail();
    NBODY = nrec;
    write_line(ITERM, "");
    write_line(ITERM, Line().a("Number of bodies on TIF file: ").i(NBODY, 4).str());
    IBODY = 1;
    // At least six lines even for one body: name(1) to name(3) are copied below as heading lines
    // whatever the number of bodies.
    const std::int32_t nnames = std::max(NBODY, kPresetNames);
    std::vector<std::string> names(static_cast<std::size_t>(nnames));
    const View1<std::string> name(names);
    for (std::int32_t i = 1; i <= nnames; ++i)
      name(i) = Line().a(" Body").i(i, 2).str() + std::string(kNameLength, ' ');
    // Brings the lines to exactly 80 characters, padding or cutting, so the shorter pieces taken
    // from them have their full length.
    for (std::string& s : names) s.resize(kNameLength, ' ');
    std::vector<std::string> alts(static_cast<std::size_t>(std::max(NBODY, 1)),
                                  std::string(kAltLength, ' '));
    const View1<std::string> alt(alts);
    std::int32_t nlines = 0;
    auto show = [&](std::int32_t i) {
      const std::string line = name(i).substr(0, kAltLength);
      write_line(ITERM, line);
      PGCHCK(1);
      PRITEX(line, IUNIT);
    };
    for (std::int32_t i = 1; i <= NBODY; ++i) {
      if (fetch(0, "WBODCON ", {i}) < 0) return fail();
      GTXT(LUN, "TDBODNAM", names, nlines, IUNIT, st);
      if (st < 0) return fail();
      alt(i) = name(i).substr(0, kAltLength);
      show(i);
      // Alternatives of the bodies not reached stay blank, but the menu still counts them.
      if (st > 0) break;
    }
    if (NBODY > 1) {
      label = 1000;
      std::string title = "Select body to be read";
      std::int32_t choice = 1;
      MENU(IFILE, IRESU, idword, title, NBODY, alts, 0, choice, st);
      if (st < 0) return fail();
      // A number outside the list is moved to the nearest body: 0 becomes 1, and 5 of 3 bodies
      // becomes 3.
      IBODY = std::clamp(choice, 1, NBODY);
    }
    const std::int32_t b = IBODY;
    if (NBODY > 0) {
      // The listing loop left the text of the last body it read in `names`, so the chosen body is
      // looked up again.
      if (fetch(1, "WBODCON ", {b}) < 0) return fail();
      GTXT(LUN, "TDBODNAM", names, nlines, IUNIT, st);
      if (st < 0) return fail();
      show(b);
      // The name lines go behind the body texts of the bodies of the file, when there is room.
      const auto control =
          layout::record_view(bs::control::kLayout, View1<const std::int32_t>(ICONTR));
      const View1<std::int32_t> text(ITEXT);
      if (control.size() >= bs::control::kTextStart2.position()) {
        // Computed in 64 bits so that a large product cannot overflow before the range test.
        const std::int64_t start =
            static_cast<std::int64_t>(control(bs::control::kTextStart)) +
            static_cast<std::int64_t>(control(bs::control::kTextStart2)) * NBODY + 1;
        const std::int32_t per_line = kHeadLength / 4;
        if (start >= 1 && start + kHeadLines * per_line - 1 <= text.size()) {
          for (std::int32_t l = 1; l <= kHeadLines; ++l)
            CHAHOL(name(l).substr(0, kHeadLength),
                   text.span(static_cast<std::int32_t>(start) + per_line * (l - 1), per_line),
                   kHeadLength);
        }
      }
    }

    // Body mass: the mass matrix of the body, else the body record's.
    if (fetch(1, "W1MATRIX", {0, b, b, 0, kTypeMass}) < 0) return fail();
    // Taken out before the next fetch clears the buffer. The value -1 marks a missing matrix, so a
    // mass of zero in the file still counts as found.
    const float matrix_mass = st == 0 ? v(element(1, 1)) : -1.0f;
    if (fetch(1, "WBODY   ", {b}) < 0) return fail();
    mass(1) = FAC * (matrix_mass >= 0.0f ? matrix_mass : v(kBodyMass));
    write_line(ITERM, "");
    write_line(ITERM, Line().x(5).a("The rigid mass read from PELMA is: ").e(mass(1), 11, 4)
                          .a(" tons").str());
    if (matrix_mass < 0.0f)
      write_line(ITERM, five("This may have to be changed due to a PELMA-error."));
    // The buffer still holds the "WBODY" record here. If there was none, its zeros give a zero
    // centre of gravity, origin and angles.
    for (std::int32_t k = 1; k <= 3; ++k) {
      cog(k) = v(kBodyCog + k - 1);
      pos(k) = v(kBodyOrigin + k - 1);
    }
    tif_angles(v(kBodyOrientation), v(kBodyOrientation + 1), v(kBodyOrientation + 2),
               v(kBodyOrientation + 6), pos(4), pos(5), pos(6));

    std::array<std::int32_t, 2> counts{}, flags{};
    FNWD(LUN, counts, flags, st, IUNIT);
    if (st < 0) return fail();
    // Directions come first and frequencies second; LASC depends on the second flag.
    NDIR = counts[0];
    NFREQ = counts[1];
    LASC = flags[1] == 1;

    GNRC(LUN, "W1MATRIX", nrec, dims, kind, IUNIT, st);
    if (st < 0) return fail();
    // Ends the import even if the file holds other kinds of results, because their presence is
    // checked only further down.
    if (nrec == 0) {
      write_line(ITERM, "*** There are no hydrodynamic coefficients on the TIF file");
      PGCHCK(1);
      PRITEX("*** There are no hydrodynamic coefficients on the TIF file", IUNIT);
      return fail();
    }

    // Restoring coefficients.
    if (fetch(1, "W1MATRIX", {0, b, b, 0, kTypeStiffness}) < 0) return fail();
    // Saved now because the question below overwrites `st`.
    const bool stiffness_found = st == 0;
    std::vector<float> stiffness = values;
    {
      std::int32_t idef = 1, ians = 0;
      YESNO(IFILE, IRESU, idword, "Read hydrostatic stiffness ?", idef, ians, st);
      if (st < 0) return fail();
      if (ians == 1) {
        if (stiffness_found) {
          const View1<const float> s(stiffness);
          // Lower-triangle places, in the same order as the eight coefficients PUSTIF takes. For
          // example (4,3) is field 6 + 6 * 2 + 4 = 22 of the record.
          static constexpr std::array<std::array<std::int32_t, 2>, 8> kTerms = {
              {{3, 3}, {4, 3}, {5, 3}, {4, 4}, {5, 4}, {6, 4}, {5, 5}, {6, 5}}};
          const View1<const std::array<std::int32_t, 2>> term(kTerms);
          for (std::int32_t k = 1; k <= 8; ++k)
            rcoef(k) = FAC * s(element(term(k)[0], term(k)[1]));
        } else {
          write_line(ITERM, five("No hydrostatic stiffness of the body on the TIF file: "
                                 "zeros are offered"));
        }
      }
    }

    // Matrix scan of the body's matrices.
    for (std::int32_t rewind = 1;; rewind = 0) {
      // Goes through the matrices that belong to this body in both body keys, and ends when no
      // further one is found.
      if (fetch(rewind, "W1MATRIX", {0, b, b}) < 0) return fail();
      if (st == 1) break;
      std::int32_t type = 0;
      if (!tif_integer_field("W1MATRIX", b, values, kMatrixType, type, IUNIT)) return fail();
      if (type == kTypeMass) {
        static constexpr std::array<std::array<std::int32_t, 2>, 6> kInertia = {
            {{4, 4}, {5, 4}, {5, 5}, {6, 4}, {6, 5}, {6, 6}}};
        const View1<const std::array<std::int32_t, 2>> term(kInertia);
        for (std::int32_t k = 1; k <= 6; ++k)
          mass(k + 1) = FAC * v(element(term(k)[0], term(k)[1]));
        for (std::int32_t k = 1; k <= 3; ++k) {
          // Divided by FAC again to get back to file units, since the added-mass ranges compared
          // with these scales are unscaled as well. Rows 4 to 6 use the moments of inertia on the
          // diagonal.
          mscale(k) = mass(1) / FAC;
          mscale(k + 3) = v(element(k + 3, k + 3));
        }
      } else if (type == kTypeAddedMass) {
        KINDS.added_mass = true;
      } else if (type == kTypeDamping) {
        KINDS.external_damping = true;
      }
    }

    // Ranges of the added-mass elements over the frequencies.
    std::array<float, kMatrixWords> amin{}, amax{}, first{}, range{};
    std::int32_t c = 0;
    if (KINDS.added_mass) {
      std::int32_t k = 1;
      for (std::int32_t rewind = 1; c <= NFREQ; rewind = 0) {
        if (fetch(rewind, "W1MATRIX", {k}) < 0) return fail();
        if (st == 1) break;
        std::int32_t type = 0;
        if (!tif_integer_field("W1MATRIX", k, values, kMatrixType, type, IUNIT)) return fail();
        if (type == kTypeAddedMass) {
          ++c;
          // The key moves on by two after an added-mass matrix and by one after another type: a
          // match at key 1 is followed by a search for key 3.
          k += 2;
          const std::span<const float> m = v.span(element(1, 1), kMatrixWords);
          // The selection falls back on this first matrix when the values do not change with
          // frequency.
          if (c == 1) std::copy(m.begin(), m.end(), first.begin());
          FMINMX(c, 6, m, amin, amax);
        } else {
          ++k;
        }
      }
      // With a single matrix the largest and smallest values agree and the ranges are zero.
      for (std::size_t e = 0; e < range.size(); ++e) range.at(e) = amax.at(e) - amin.at(e);
      tif_select_elements(range, first, c, scales, NFREQ, IPOS, NELEM);
      // A file whose added-mass matrices hold nothing offers no added mass.
      if (NELEM == 0) KINDS.added_mass = false;
    }

    // Presence of the result kinds.
    struct Presence {
      const char* name;
      bool TifKinds::*flag;
    };
    // Pairs a record name with the flag it sets. Added mass is absent because the matrix scan has
    // already decided it.
    static constexpr std::array<Presence, 7> kPresence = {{{"W1EXFORC", &TifKinds::excitation},
                                                           {"W2MDRIFT", &TifKinds::pressure_drift},
                                                           {"W2HDRIFT", &TifKinds::momentum_drift},
                                                           {"W2WDDMAT", &TifKinds::drift_damping},
                                                           {"W2EXFDIF", &TifKinds::difference},
                                                           {"W2EXFSUM", &TifKinds::sum},
                                                           {"W1MOTION", &TifKinds::motion}}};
    for (const Presence& p : kPresence) {
      GNRC(LUN, p.name, nrec, dims, kind, IUNIT, st);
      if (st < 0) return fail();
      if (nrec > 0) KINDS.*p.flag = true;
    }

    // The kinds found, and the questions.
    struct Kind {
      bool TifKinds::*flag;
      const char* label;
      const char* question;
      std::int32_t error_label;
    };
    // The order matters: momentum drift must stand before pressure drift, and difference before
    // sum, because a yes to the first clears the flag of the second before its turn comes.
    static constexpr std::array<Kind, 8> kKinds = {{
        {&TifKinds::added_mass, "Added mass and damping", "Read added mass and damping ?", 710},
        {&TifKinds::excitation, "Diffraction exciting forces",
         "Read diffraction exciting forces ?", 730},
        {&TifKinds::motion, "Response amplitude operators", "Read response amplitude operators ?",
         740},
        {&TifKinds::momentum_drift, "Drift forces - momentum conservation (3 DOF)",
         "Read drift forces - momentum conservation ?", 750},
        {&TifKinds::pressure_drift, "Drift forces - pressure integration (6 DOF)",
         "Read drift forces - pressure integration ?", 760},
        {&TifKinds::drift_damping, "Frequency dependent wave drift damping",
         "Read frequency dependent wave drift damping ?", 770},
        {&TifKinds::difference, "Quad. drift forces - momentum conservation (3 DOF)",
         "Read Quadratic Drift Force coefficients ?", 770},
        {&TifKinds::sum, "Sum frequency forces", "Read sum-frequency forces ?", 710},
    }};
    st = 0;
    write_line(ITERM, "");
    write_line(ITERM, "");
    write_line(ITERM, "     The following results were found on the TORKA Interface File:");
    write_line(ITERM, "");
    // Listed in full before the first question, as the answers clear flags.
    for (const Kind& k : kKinds)
      if (KINDS.*k.flag) write_line(ITERM, five(k.label));
    write_line(ITERM, "");
    write_line(ITERM, Line().a("for ").i(NDIR, 3).a(" wave directions and ").i(NFREQ, 3)
                          .a(" frequencies").str());
    if (KINDS.difference) {
      write_line(ITERM, "");
      write_line(ITERM, Line().a("NDIR2 =").i(NDIR2, 3).str());
    }
    for (const Kind& k : kKinds) {
      // Tested at its turn and not beforehand, so a kind excluded by an earlier answer is not
      // asked about.
      if (!(KINDS.*k.flag)) continue;
      label = k.error_label;
      std::int32_t idef = 1, ians = 0;
      YESNO(IFILE, IRESU, idword, k.question, idef, ians, st);
      if (st < 0) return fail();
      if (ians != 1) KINDS.*k.flag = false;
      // Both drift methods fill one array: the first chosen excludes the other.
      if (ians == 1 && k.flag == &TifKinds::momentum_drift) KINDS.pressure_drift = false;
      // Both quadratic kinds fill the same words.
      if (ians == 1 && k.flag == &TifKinds::difference) KINDS.sum = false;
    }
  }
  ENDLOG("TIF1", log1, log2);
}

}  // namespace orva
