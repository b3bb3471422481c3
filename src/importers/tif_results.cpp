/*
 * Turns the result records of an open interface file into the body storage arrays. A first pass
 * builds a table of references, each giving the frequency and direction position of one result,
 * and a reference's number is its position in that table. Later passes fetch the records by that
 * number through GRES and compute from the positions which word of the target array a value
 * belongs in. A missing record is skipped or ends its pass, while an unreadable one stops the
 * routine with a report under the current label.
 */
#include "importers/tif_results.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "importers/tif_records.h"
#include "signal/wave_spectra.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

namespace bs = body_store;

constexpr std::int32_t kValues = 360;
constexpr std::int32_t kMatrixWords = 36;
constexpr std::int32_t kDofs = 6;
// "WDRESREF" fields.
constexpr std::int32_t kRefParameters = 4, kRefKind1 = 5, kParameterFields = 3;
// Result record fields: value kind, then the values.
constexpr std::int32_t kValueKind = 4, kFirstValue = 4;
// Passed as the fifth key of W1MATRIX, which GRES compares with field 6, since its first key
// stands for field 2.
constexpr std::int32_t kTypeAddedMass = 12, kTypeDamping = 21;
constexpr std::int32_t kMatrixFirst = 7;

// One result reference: frequency position and value, direction position and value (a
// position of 0: the reference names no such parameter).
struct Reference {
  std::int32_t f = 0;
  float omega = 0.0f;
  std::int32_t d = 0;
  float beta = 0.0f;
  float k = 0.0f;
};

// A word of an array, written only when it lies inside it.
void put(std::span<float> a, std::int64_t word, float value) {
  // The position is compared in 64 bits before it is narrowed, and an empty array drops every
  // value.
  if (word < 1 || word > static_cast<std::int64_t>(a.size())) return;
  const View1<float> v(a);
  v(static_cast<std::int32_t>(word)) = value;
}

}  // namespace

// Corrects by one turn at most, so BETA - YAW has to lie between -2 pi and 4 pi for the result to
// fall in 0..2 pi. BETA 0.5 and YAW 1.0 give -0.5, returned as about 5.783.
float tif_heading(float BETA, float YAW) {
  float h = BETA - YAW;
  if (h < 0.0f) h += kTwoPiF;
  if (h > kTwoPiF) h -= kTwoPiF;
  return h;
}

// Works in order: reference table, wave numbers, added mass and damping, wave-dependent kinds. The
// later steps use the table as the first one left it, cut at the last accepted reference. Results
// written before a failure stay in the arrays.
void TIF2(std::int32_t LUN, float FAC, std::int32_t NFREQ, std::int32_t NDIR,
          std::span<const float, 6> POS, float DEPTH, bool LFINITE, const TifKinds& KINDS,
          bool LASC, std::span<std::int32_t> IELEM, std::span<float> AMDAMP,
          std::span<float> F1TR, std::span<float> R1TR, std::span<float> WADR,
          std::span<float> WDDM, std::span<float> QTF, std::span<std::int32_t> ISTAT, float G,
          std::int32_t IBODY, std::span<const std::int32_t, 36> IPOS, std::int32_t IUNIT,
          std::int32_t& ierr) {
  ierr = 0;
  // fail reads this by reference, so it has to be set before the step whose failure it should
  // name.
  std::int32_t label = 100;
  auto fail = [&] {
    ierr = -1;
    ERRMES("TIF2", label, IUNIT, ierr);
  };
  const View1<const float> pos(POS);
  // The phase is applied only when the horizontal offset sum exceeds 1: X 0.8 and Y -0.3 give 1.1
  // and are translated, 0.4 and 0.5 are not.
  const bool translate = std::abs(pos(1)) + std::abs(pos(2)) > 1.0f;
  const float yaw = pos(6) * kPiF / 180.0f;
  const auto stat = bs::body_status(View1<std::int32_t>(ISTAT));
  // Status word k after w, when the table holds it.
  auto set_status = [&](bs::StatusWord w, std::int32_t k) {
    const std::int64_t word = layout::word_index(1, w, k);  // its index in the table
    if (word >= 1 && word <= stat.size()) stat.at(w, k) = 1;
  };

  std::int32_t nr = 0, kind = 0, st = 0;
  std::array<std::int32_t, 3> dims{};
  GNRC(LUN, "WDRESREF", nr, dims, kind, IUNIT, st);
  if (st < 0) return fail();
  label = 110;
  std::vector<Reference> refs(static_cast<std::size_t>(std::max(nr, 0)));
  const View1<Reference> all_refs(refs);
  std::vector<float> values(kValues, 0.0f);
  const View1<float> v(values);
  std::array<std::int32_t, kTifMaxKeys> keys{};
  std::int32_t nfield = 0;
  auto fetch = [&](std::int32_t rewind, std::string_view name,
                   std::initializer_list<std::int32_t> k) {
    // Clearing first makes fields beyond the end of a short record read as 0 rather than as the
    // previous record's values.
    std::fill(values.begin(), values.end(), 0.0f);
    std::copy(k.begin(), k.end(), keys.begin());
    GRES(LUN, rewind, name, nfield, keys, static_cast<std::int32_t>(k.size()), values, IUNIT,
         st);
    return st;
  };

  // The reference table; an index out of range ends it there.
  std::int32_t accepted = 0;
  // The search goes on from the previous record, so references are found only in rising order of
  // number; the first one not met ends the table.
  for (std::int32_t r = 1; r <= nr; ++r) {
    if (fetch(r == 1 ? 1 : 0, "WDRESREF", {r}) < 0) return fail();
    if (st == 1) break;
    Reference ref;
    // Fields no integer holds are refused before they are used.
    std::int32_t np = 0, k1 = 0;
    std::array<std::int32_t, 2> indices{};
    label = 150;
    // Field 9 is converted only once np has come out as 2; a one-parameter record names no second
    // index.
    if (!tif_integer_field("WDRESREF", r, values, kRefParameters, np, IUNIT) ||
        !tif_integer_field("WDRESREF", r, values, kRefKind1, k1, IUNIT) ||
        !tif_integer_field("WDRESREF", r, values, kRefKind1 + 1, indices[0], IUNIT) ||
        (np == 2 && !tif_integer_field("WDRESREF", r, values, kRefKind1 + kParameterFields + 1,
                                       indices[1], IUNIT)))
      return fail();
    label = 110;
    auto index = [&](std::int32_t p) { return View1<const std::int32_t>(indices)(p); };
    auto value = [&](std::int32_t p) { return v(kRefKind1 + kParameterFields * (p - 1) + 2); };
    bool in_range = true;
    auto direction = [&](std::int32_t p) {
      const std::int32_t i = index(p);
      if (i < 1 || i > NDIR) in_range = false;
      ref.d = i;
      ref.beta = value(p);
    };
    auto frequency = [&](std::int32_t p) {
      const std::int32_t i = index(p);
      if (i < 1 || i > NFREQ) in_range = false;
      // Falling frequencies are turned round so that they are stored rising: with NFREQ 5, index 2
      // goes to position 4.
      ref.f = LASC ? i : NFREQ + 1 - i;
      ref.omega = value(p);
    };
    // Kind 1 is a direction and kind 2 a frequency. With two parameters the kind of the first
    // decides, and the second is taken as the other.
    if (np == 2) {
      if (k1 == 1) {
        direction(1);
        frequency(2);
      } else if (k1 == 2) {
        frequency(1);
        direction(2);
      } else {
        label = 160;
        return fail();
      }
    } else if (np == 1) {
      if (k1 == 2) {
        frequency(1);
      } else if (k1 == 1) {
        direction(1);
      } else {
        label = 170;
        return fail();
      }
    } else {
      label = 180;
      return fail();
    }
    if (!in_range) break;
    all_refs(r) = ref;
    accepted = r;
  }
  // Entry n of the shortened table is still reference n of the file, which the keys below rely on.
  nr = accepted;
  refs.resize(static_cast<std::size_t>(nr));
  const View1<Reference> table(refs);

  // Wave numbers for the phase translation: deep water where the file gives no depth.
  if (translate) {
    for (Reference& ref : refs) {
      if (ref.f == 0) continue;
      if (LFINITE) {
        std::int32_t wst = 0;
        ref.k = WAVNUM(kPiF, ref.omega, G, DEPTH, IUNIT, wst);
        if (wst < 0) {
          write_line(IUNIT, Line().x(5).a("No wave number for the water depth").g(DEPTH, 13, 5)
                                .a(" and gravity").g(G, 13, 5).a(" of the TIF file").str());
          return fail();
        }
      } else {
        if (!(G > 0.0f)) {
          write_line(IUNIT, Line().x(5).a("No wave number for the gravity").g(G, 13, 5)
                                .a(" of the TIF file").str());
          return fail();
        }
        ref.k = ref.omega * ref.omega / G;
      }
    }
  }

  // Added mass and damping, one frequency reference after the other.
  if (KINDS.added_mass) {
    const View1<const std::int32_t> ipos(IPOS);
    const View1<std::int32_t> elem(IELEM);
    std::vector<float> added(kMatrixWords);
    const View1<const float> a(added), d(values);
    for (std::int32_t n = 1; n <= nr; ++n) {
      if (fetch(1, "W1MATRIX", {0, IBODY, IBODY, n, kTypeAddedMass}) < 0) return fail();
      if (st == 1) break;
      const std::span<const float> m = v.span(kMatrixFirst, kMatrixWords);
      // Copied aside because the damping fetch overwrites values, which d still views.
      std::copy(m.begin(), m.end(), added.begin());
      if (fetch(1, "W1MATRIX", {0, IBODY, IBODY, n, kTypeDamping}) < 0) return fail();
      if (st == 1) break;
      const std::int32_t f = table(n).f;
      if (f < 1) continue;
      put(AMDAMP, f, table(n).omega);
      std::int32_t entry = 0;
      for (std::int32_t e = 1; e <= kMatrixWords; ++e) {
        const std::int32_t p = ipos(e);
        if (p <= 0) continue;
        if (3 * entry + 3 <= elem.size()) {
          elem(3 * entry + 1) = (e - 1) % 6 + 1;
          elem(3 * entry + 2) = (e - 1) / 6 + 1;
          elem(3 * entry + 3) = p;
        }
        ++entry;
        // Each used element owns NFREQ words of added mass followed by NFREQ of damping: p 11,
        // NFREQ 10 and f 3 give words 13 and 23.
        put(AMDAMP, static_cast<std::int64_t>(p) + f - 1, FAC * a(e));
        put(AMDAMP, static_cast<std::int64_t>(p) + NFREQ + f - 1, FAC * d(kMatrixFirst + e - 1));
      }
    }
  }

  // Wave-dependent kinds.
  const std::int64_t nn = static_cast<std::int64_t>(NDIR) * NFREQ;
  const std::int64_t base = static_cast<std::int64_t>(NFREQ) + NDIR;
  enum class Layout { kFirstOrder, kMotion, kMomentum, kPressure, kDamping };
  struct WaveKind {
    bool selected;
    const char* name;
    std::span<float> array;
    Layout layout;
    bs::StatusWord status;  // first of the component words, less one
  };
  // Two kinds share QTF and two share WADR, so if both of a pair are selected the later one in
  // this list overwrites the earlier.
  const std::array<WaveKind, 7> kinds = {{
      {KINDS.excitation, "W1EXFORC", F1TR, Layout::kFirstOrder, bs::BodyStat::kWaveTrf},
      {KINDS.difference, "W2EXFDIF", QTF, Layout::kFirstOrder, bs::BodyStat::kQtf},
      {KINDS.sum, "W2EXFSUM", QTF, Layout::kFirstOrder, bs::BodyStat::kQtf},
      {KINDS.motion, "W1MOTION", R1TR, Layout::kMotion, bs::BodyStat::kMotionTrf},
      {KINDS.momentum_drift, "W2HDRIFT", WADR, Layout::kMomentum, bs::BodyStat::kDriftForces},
      {KINDS.pressure_drift, "W2MDRIFT", WADR, Layout::kPressure, bs::BodyStat::kDriftForces},
      {KINDS.drift_damping, "W2WDDMAT", WDDM, Layout::kDamping, bs::BodyStat::kDriftDamping},
  }};
  for (const WaveKind& wk : kinds) {
    if (!wk.selected) continue;
    if (wk.layout == Layout::kDamping && !(G > 0.0f)) {
      write_line(IUNIT, Line().x(5).a("No wave drift damping for the gravity").g(G, 13, 5)
                            .a(" of the TIF file").str());
      return fail();
    }
    std::int32_t rewind = 1;
    for (std::int32_t r = 1; r <= nr; ++r) {
      const Reference& ref = table(r);
      // Only a reference of one direction at one frequency places a wave-dependent value.
      if (ref.f < 1 || ref.d < 1) continue;
      if (fetch(rewind, wk.name, {IBODY, r}) < 0) return fail();
      // A missing record stores nothing; the next search starts from the top again.
      rewind = st == 1 ? 1 : 0;
      if (st == 1) continue;
      const std::int32_t f = ref.f, d = ref.d;
      put(wk.array, f, ref.omega);
      put(wk.array, static_cast<std::int64_t>(NFREQ) + d, tif_heading(ref.beta, yaw));
      // Directions run fastest: with NDIR 4, f 3 and d 2 the cell is 10.
      const std::int64_t cell = static_cast<std::int64_t>(NDIR) * (f - 1) + d;
      switch (wk.layout) {
        case Layout::kFirstOrder:
        case Layout::kMotion: {
          std::int32_t value_kind = 0;
          if (!tif_integer_field(wk.name, r, values, kValueKind, value_kind, IUNIT)) {
            return fail();
          }
          // Other value kinds leave the values and component flags alone; only the axis words are
          // written.
          if (value_kind != 1) break;
          for (std::int32_t k = 1; k <= kDofs; ++k) set_status(wk.status, k);
          std::complex<float> phase(1.0f, 0.0f);
          if (translate) {
            // Uses the direction as the file gives it, not the heading relative to yaw, since X
            // and Y are not turned by the yaw either.
            const float p = -ref.k * (pos(1) * std::cos(ref.beta) + pos(2) * std::sin(ref.beta));
            phase = std::complex<float>(std::cos(p), std::sin(p));
          }
          const float scale = wk.layout == Layout::kMotion ? 1.0f : FAC;
          for (std::int32_t k = 1; k <= kDofs; ++k) {
            std::complex<float> c(scale * v(3 + 2 * k), scale * v(4 + 2 * k));
            if (translate) c *= phase;
            // Each cell is a real and imaginary pair: NDIR 4 and NFREQ 5 give base 9 and nn 20, so
            // component 2 of cell 10 goes to words 68 and 69.
            const std::int64_t w = base + 2 * nn * (k - 1) + 2 * cell - 1;
            put(wk.array, w, c.real());
            put(wk.array, w + 1, c.imag());
          }
          break;
        }
        case Layout::kMomentum:
          for (std::int32_t b = 1; b <= 3; ++b)
            put(wk.array, base + nn * (b - 1) + cell, FAC * v(kFirstValue + b - 1));
          break;
        case Layout::kPressure:
          for (std::int32_t b = 1; b <= kDofs; ++b)
            put(wk.array, base + nn * (b - 1) + cell, FAC * v(kFirstValue + b - 1));
          for (std::int32_t k = 1; k <= kDofs; ++k) set_status(wk.status, k);
          break;
        case Layout::kDamping: {
          // Rows of the file's matrix into column blocks; the third column is not scaled by
          // the frequency.
          const float w = ref.omega / G;
          // Block b takes field kField(b), so blocks 1 to 3 hold fields 4, 7 and 10. Blocks 1 to 6
          // are multiplied by omega / G, blocks 7 to 9 are not.
          static constexpr std::array<std::int32_t, 9> kField = {4, 7, 10, 5, 8, 11, 6, 9, 12};
          const View1<const std::int32_t> field(kField);
          for (std::int32_t b = 1; b <= 9; ++b)
            put(wk.array, base + nn * (b - 1) + cell, FAC * (b <= 6 ? w : 1.0f) * v(field(b)));
          break;
        }
      }
    }
    // The three stored blocks stand for components 1, 2 and 6, flagged once here rather than per
    // record.
    if (wk.layout == Layout::kMomentum) {
      set_status(wk.status, 1);
      set_status(wk.status, 2);
      set_status(wk.status, 6);
    }
    if (wk.layout == Layout::kDamping && wk.status.position() <= stat.size()) stat(wk.status) = 2;
  }
}

}  // namespace orva
