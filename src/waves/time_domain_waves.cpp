/*
 * Computes wave elevation, water particle motion and wave-driven body responses for one time step
 * and puts the channel values into the result buffer. WTDRES works on a sea held by frequency and
 * direction, WTDVIS on a flat list of wave components. Both collect their store views in Step,
 * rotate the amplitudes to the step's time, evaluate the kinematics first and treat the bodies
 * last. The body part shifts the shared amplitudes to one body's position, so they are put back
 * from a copy before the next body. The slender-element and body-response walks are templates that
 * take the evaluation as a callable, which lets both steps share them. define_wave_work_tables
 * sizes and zeroes work arrays that the steps write into, so it has to run before them.
 */
#include "waves/time_domain_waves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "records/store_shorthands.h"
#include "runadmin/body_records.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/wave_table_records.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/sysdb_slender_waves.h"
#include "store/dms.h"
#include "waves/transfer_sums.h"
#include "waves/wave_response_sums.h"
#include "waves/wave_summation.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using Complex = std::complex<float>;
namespace sy = sysdb::isys;
namespace bs = body_state;
namespace cf = cosine_frequencies;

namespace da = dynarr;
namespace ip = sysdb::ipdms;
namespace sp = dynarr::simpar;
// The component list of the visualisation method.
using dynarr::kListAmplitudes, dynarr::kListFrequencies, dynarr::kListDirections, dynarr::kListKx,
    dynarr::kListKy, dynarr::kListK, dynarr::kListRelative;
namespace kbw = sysdb::kbdy;
// Compared with the method table, not with the storage option, which happens to use 2 as well. A
// drift force or drift damping group needs both values to be 2 before it is computed here.
constexpr I32 kTimeDomainMethod = 2;

// What both steps share: the channel tables, the buffer, the bodies.
struct Step {
  // All other members are views into this store or scalars read once by the constructor. A Step
  // must therefore not outlive the span, and a count changed in the store afterwards is not
  // noticed.
  std::span<I32> iwa;
  I32 lpu = 0, islot = 0;
  double time = 0.0;
  I32 label = 0;
  // Holds the last positive status that keep() saw; a step that does not fail returns it as ierr,
  // so 0 means neither error nor warning.
  I32 warning = 0;
  layout::RecordOf<sysdb::isys::kLayout, const I32> isys;
  float depth = 0.0f;
  I32 nbdy = 0, nikbdy = 0, nfixbd = 0, maxelm = 0, maxthr = 0, icusta = 0;
  I32 ngrp = 0, nblk = 0;
  View1<const I32> storage, methods, channels, codes, kbdy_all;
  View1<const double> state, velocities;
  View1<float> buffer;
  // Output of the latest evaluation only. Each evaluation overwrites these two arrays, so store()
  // must be called before the next point is evaluated.
  View1<float> elevations, motions;
  View1<Complex> elevation_work, motion_work;

  explicit Step(std::span<I32> a) : iwa(a) {
    isys = layout::record_view(sysdb::isys::kLayout,
                               dms::array_view<const I32>(iwa, sysdb::ipdms::ISYS));
    depth = layout::record_view(sysdb::env::kLayout,
                                dms::array_view<const float>(iwa, sysdb::ipdms::kEnvironment))
                .get_or(sysdb::env::DEPTH, 0.0f);
    nbdy = isys(sy::NBDY);
    nikbdy = isys(sy::NIKBDY);
    nfixbd = isys(sy::NFIXBD);
    maxelm = isys(sy::MAXELM);
    maxthr = isys(sy::MAXTHR);
    icusta = isys(sy::ICUSTA);
    const auto layout = layout::record_view(da::intint::kLayout,
                                            dms::array_view<const I32>(iwa, da::kIntegrationInts));
    ngrp = layout(da::intint::kGroups);
    nblk = layout(da::intint::kBlockLength);
    storage = dms::array_view<const I32>(iwa, da::kChannelKinds);
    methods = dms::array_view<const I32>(iwa, da::kMethodTable);
    channels = dms::array_view<const I32>(iwa, da::kChannelTable);
    codes = dms::array_view<const I32>(iwa, da::kComponentCodes);
    kbdy_all = dms::array_view<const I32>(iwa, sysdb::ipdms::KBDY);
    state = dms::array_view<const double>(iwa, da::STATE);
    velocities = dms::array_view<const double>(iwa, da::VELLOC);
    buffer = dms::array_view<float>(iwa, da::kResultBuffers);
    elevations = dms::array_view<float>(iwa, da::kStepElevations);
    motions = dms::array_view<float>(iwa, da::kStepMotions);
    elevation_work = dms::array_view<Complex>(iwa, da::kElevationSums);
    motion_work = dms::array_view<Complex>(iwa, da::kMotionSums);
  }
  // The object number o runs over the bodies 1 to nbdy, with nbdy + 1 for the origin. A word the
  // table does not hold reads as 0, which is neither option 2 nor a positive count, so such an
  // object is skipped instead of failing the step.
  I32 option(I32 o, ChannelGroup g) const { return storage.get_or(activation_word(o, ngrp, g), 0); }
  I32 method(I32 o, ChannelGroup g) const { return methods.get_or(method_word(o, ngrp, g, 1), 0); }
  I32 count(I32 o, ChannelGroup g) const { return channels.get_or(channel_word(o, ngrp, g, 1), 0); }
  I32 first(I32 o, ChannelGroup g) const {
    // Channel positions count from 1, so a start of 0 is replaced by 1. For a group without
    // channels the start is irrelevant, because codes_of returns before using it.
    const I32 f = channels.get_or(channel_word(o, ngrp, g, 2), 0);
    return f == 0 ? 1 : f;
  }
  // Codes of channels f .. f + n - 1 (n <= 0: none); a range outside the table is an error.
  std::span<const I32> codes_of(I32 f, I32 n, I32& ierr) const {
    // Returning early keeps an empty group from being range-checked at a start that has no
    // meaning. With f = 5 and n = 3 the codes of channels 5, 6 and 7 are returned.
    if (n <= 0) return {};
    return codes.subview(f, n, ierr).all();
  }
  sysdb::kbdy::Record<const I32> kbdy(I32 b) const {
    return sysdb::record(sysdb::kbdy::kLayout, kbdy_all, b, nikbdy);
  }
  // The body's state (x, y, z, roll, pitch, yaw, six velocities) in single precision.
  std::array<float, bs::kWords> body(I32 b) const {
    std::array<float, bs::kWords> s{};
    const bs::Record<const double> from = bs::of(state, b);
    // View1 counts from 1 while at() takes an offset from kX that counts from 0, hence i on one
    // side and i - 1 on the other.
    for (I32 i = 1; i <= bs::kWords; ++i) View1{s}(i) = static_cast<float>(from.at(bs::kX, i - 1));
    return s;
  }
  std::array<float, 6> body_velocities(I32 b) const {
    std::array<float, 6> v{};
    // The velocities lie in runs of six per body, so body 2 reads words 7 to 12.
    for (I32 i = 1; i <= 6; ++i) View1{v}(i) = static_cast<float>(velocities(6 * (b - 1) + i));
    return v;
  }
  // The i-th value belongs to the i-th code of c. The codes given here may differ from those used
  // in the evaluation, as for the thrusters, where the total velocity is evaluated as codes 1 to 3
  // but stored under the thruster's own codes.
  void store(std::span<float> values, I32 n, std::span<const I32> c, ChannelGroup group,
             I32 object) {
    IOBUFF(1, values, n, c, group, object, islot, nblk, channels.all(), codes.all(), ngrp,
           buffer.all());
  }
  // The outcome of one summation: a negative status ends the step, a warning is kept.
  bool keep(I32 status) {
    if (status < 0) return false;
    // A later warning replaces an earlier one, while a status of 0 leaves the earlier one
    // standing.
    if (status > 0) warning = status;
    return true;
  }
};

// Flags of a channel set: totals wanted (a code of 0), per-direction values (a code above 0);
// for particle motion the code's tens count.
struct Flags {
  I32 per_el = 0, tot_el = 0, per_va = 0, tot_va = 0;
};
// An elevation code above 0 asks for one direction. A motion code carries the component in its
// units, so code 3 gives 3 / 10 = 0 and sets tot_va, while code 23 gives 2 and sets per_va. An
// empty set leaves its two flags at 0, which the callers test before they store anything.
Flags flags(std::span<const I32> el, std::span<const I32> va) {
  Flags f;
  for (const I32 c : el) {
    if (c == 0) f.tot_el = 1;
    if (c > 0) f.per_el = 1;
  }
  for (const I32 c : va) {
    if (c / 10 == 0) f.tot_va = 1;
    if (c / 10 > 0) f.per_va = 1;
  }
  return f;
}

// Takes the three angles from s[3] to s[5]. Callers build the matrix once per body and reuse it
// for all points of that body in the step.
std::array<float, 9> rotation(const std::array<float, 12>& s) {
  std::array<float, 9> t{};
  TRAMAT(std::span<const float>(s).subspan(3, 3), t);
  return t;
}

// The body-axis point p of a body in global axes.
std::array<float, 3> global(const std::array<float, 12>& s, const std::array<float, 9>& t,
                            std::span<const float> p) {
  std::array<float, 3> g{};
  // The rotation has to come first: p is measured in the body's axes, whereas the position added
  // in the next line is already global.
  TRGLOB(t, p, g);
  for (std::size_t i = 0; i < 3; ++i) g[i] += s[i];
  return g;
}

// The slender elements of every body whose group 4 is computed here: per strip one evaluation
// with totals only, `eval` giving the kinematics (elevation into 768, motion into 769).
template <class Eval>
bool slender_elements(Step& st, Eval eval, I32& ierr) {
  // These are the lengths of one element's integer and real records and serve as strides below.
  // The subviews read just the first 7 and 8 words of a record, so a longer record needs no change
  // here.
  const I32 nikdhf = st.isys(sysdb::isys_reader::kSlenderInts);
  const I32 nirdhf = st.isys(sysdb::isys_reader::kSlenderReals);
  const View1<const I32> kdhf = dms::array_view<const I32>(st.iwa, sysdb::ipdms::KDHF);
  const View1<const float> rdhf = dms::array_view<const float>(st.iwa, sysdb::ipdms::RDHF);
  st.label = 400;
  for (I32 b = 1; b <= st.nbdy; ++b) {
    if (st.option(b, ChannelGroup::kElementWaveKinematics) != 2 ||
        st.count(b, ChannelGroup::kElementWaveKinematics) < 1)
      continue;
    const auto kb = st.kbdy(b);
    const std::array<float, 12> s = st.body(b);
    const std::array<float, 9> t = rotation(s);
    // Runs through the body's channels in the order in which elements and strips are visited. Each
    // evaluated strip takes its motion components followed by one elevation, so 4 or 7 channels.
    // Excluded elements and skipped strips do not advance it; changing what is skipped would shift
    // the channels of all strips that follow.
    I32 ch = st.first(b, ChannelGroup::kElementWaveKinematics);
    for (I32 j = 1; j <= kb(sysdb::kbdy::kSlenderCount); ++j) {
      const View1<const I32> q =
          kdhf.subview(kb(sysdb::kbdy::kSlenderStart) + (j - 1) * nikdhf, 7, ierr);
      const View1<const float> r = rdhf.subview(kb(kbw::kRdhfStart) + (j - 1) * nirdhf, 8, ierr);
      if (ierr < 0) return false;
      // Excluded elements have no channels, as in the pre-generated layout.
      if (q(4) > 0) continue;
      // Words 3 to 5 of the real record are the first end and words 6 to 8 the second, both in
      // body axes.
      const std::array<float, 3> p1 = global(s, t, r.span(3, 3));
      const std::array<float, 3> p2 = global(s, t, r.span(6, 3));
      // An element with ns = 0 still gets one evaluation, at its first end. nstrip carries that
      // single pass, while ns itself stays 0 so that the division by 2 * ns below is not reached.
      const I32 ns = q(1), nstrip = ns == 0 ? 1 : ns, type = q(6);
      const I32 ncomp = type == 2 || type == 4 ? 6 : 3;
      for (I32 k = 1; k <= nstrip; ++k) {
        // Elements of the later types are evaluated at their two end strips only.
        if (type >= 3 && k > 1 && k < nstrip) continue;
        std::array<float, 3> x = p1;
        if (ns >= 1) {
          // Moves x to the middle of strip k. With ns = 4 the fractions of the way from p1 to p2
          // are 1/8, 3/8, 5/8 and 7/8, so the end points themselves are not evaluated.
          for (std::size_t i = 0; i < 3; ++i) {
            x[i] = p1[i] + static_cast<float>(2 * k - 1) * (p2[i] - p1[i]) /
                               static_cast<float>(2 * ns);
          }
        }
        // Applied after the interpolation: the horizontal position stays that of the strip and
        // just the height is replaced by 0.
        if (q(7) == 2) x[2] = 0.0f;
        const std::span<const I32> va = st.codes_of(ch, ncomp, ierr);
        // The elevation code sits directly behind the motion codes of the same strip. Both lookups
        // share ierr, which is tested once after them.
        const std::span<const I32> el = st.codes_of(ch + ncomp, 1, ierr);
        if (ierr < 0) return false;
        st.label = 430;
        I32 status = 0;
        // The flags ask for totals whatever the codes say; the codes are needed again by the two
        // store calls.
        eval(x, el, va, Flags{0, 1, 0, 1}, status);
        if (!st.keep(status)) return false;
        st.label = 460;
        st.store(st.elevations.all(), 1, el, ChannelGroup::kElementWaveKinematics, b);
        st.label = 470;
        st.store(st.motions.all(), ncomp, va, ChannelGroup::kElementWaveKinematics, b);
        ch += ncomp + 1;
      }
    }
  }
  return true;
}

// The body's transfer-function block: directions, frequencies, data from its start, offsets.
struct Block {
  I32 ndir = 0, nfreq = 0;
  std::span<const float> dirs, freqs, table;
  std::span<const I32> offsets;
};
// `word` is the block's directions word; frequencies, start and offsets follow it.
Block block(View1<const float> data, kbw::Record<const I32> kb, kbw::Word word, I32 ndofs,
            I32& ierr) {
  // The data starts with the frequencies at `at`, and the directions follow them. The table view
  // begins at the first frequency as well, so the offsets taken from the body record are relative
  // to that element and not to the directions' end.
  Block b;
  b.ndir = kb(word);
  b.nfreq = kb.at(word, 1);
  const I32 at = kb.at(word, 2);
  b.freqs = data.subview(at, std::max(b.nfreq, 0), ierr).all();
  b.dirs = data.subview(at + b.nfreq, std::max(b.ndir, 0), ierr).all();
  if (ierr < 0) return b;
  // The start is held to at most one past the last element, which gives an empty view for a start
  // beyond the data.
  b.table = data.from(std::min(at, data.size() + 1)).all();
  b.offsets = kb.from(word, 3).span(1, ndofs);
  return b;
}

// The groups of a body's responses, in their order, with `respond(mode, group, block)`.
template <class Respond>
bool body_responses(Step& st, I32 b, Respond respond, I32& ierr) {
  // Works through the groups in a fixed order and returns false at the first one that fails,
  // leaving the later groups uncomputed. The caller must already have moved amplitudes and
  // directions to this body, since `respond` gets nothing but the mode, the group, the block and
  // the codes.
  const auto kb = st.kbdy(b);
  const auto wanted = [&](ChannelGroup g) { return st.option(b, g) == 2 && st.count(b, g) >= 1; };
  if (wanted(ChannelGroup::kDiffractedWave) && kb(sysdb::kbdy::kDiffractedTrfCount) >= 1) {
    st.label = 1100;
    const I32 words = st.isys(sysdb::isys_reader::kDiffractionRecord);
    const View1<const I32> points = dms::array_view<const I32>(st.iwa, ip::KDWT);
    const View1<const float> functions = dms::array_view<const float>(st.iwa, ip::kDwtValues);
    const I32 f5 = st.first(b, ChannelGroup::kDiffractedWave),
              last = f5 + st.count(b, ChannelGroup::kDiffractedWave) - 1;
    // Reads 0 beyond the group's last channel. The look-ahead to ch + 3 and ch + 6 would otherwise
    // pick up codes that belong to the next group.
    const auto code = [&](I32 ch) { return ch <= last ? st.codes.get_or(ch, 0) : 0; };
    I32 ch = f5;
    for (I32 k = 1; k <= kb(sysdb::kbdy::kDiffractedTrfCount); ++k) {
      const auto rec = layout::record_view(
          sysdb::kdwt::kLayout,
          points.subview(sysdb::kdwt::record_start(kb(sysdb::kbdy::kDiffractedTrfStart), k, words),
                         words, ierr));
      if (ierr < 0) return false;
      namespace kt = sysdb::kdwt;
      namespace tf = sysdb::trf;
      const I32 w1 = rec(kt::kValues), nfp = rec(kt::kFrequencies), ndp = rec(kt::kDirections);
      const I32 before = w1 - 1;  // the point's reals in array 89 follow this element
      // Position of the first element after the point's directions. The table view starts there,
      // unlike in block(), where it starts at the frequencies.
      const I32 values = before + static_cast<I32>(tf::first_direction(tf::kDiffracted, nfp)) + ndp;
      Block bl;
      bl.nfreq = nfp;
      bl.ndir = ndp;
      bl.freqs =
          functions.subview(before + tf::first_frequency(tf::kDiffracted), nfp, ierr).all();
      bl.dirs =
          functions.subview(before + tf::first_direction(tf::kDiffracted, nfp), ndp, ierr).all();
      if (ierr < 0) return false;
      bl.table = functions.from(std::min(values, functions.size() + 1)).all();
      // Each component from its own block: velocities, their time derivatives, the elevation.
      std::array<I32, 7> offsets{};
      for (I32 d = 1; d <= 7; ++d) {
        const I32 at = rec(kt::block_word(d));
        // Turns an absolute position into one counted from 1 within the table view: a block that
        // starts exactly at `values` gets offset 1. A component without a block gets 0, which
        // cannot be mistaken for a position.
        View1{offsets}(d) = at > 0 ? at - values + 1 : 0;
      }
      bl.offsets = offsets;
      // Four codes with the same tens form the point's first set. Codes 10, 11, 12, 13 give 1 = 1
      // and so n1 = 4; with 10 and 20 at ch and ch + 3 the tens differ, and the single channel ch
      // is handled alone. The test on `last` keeps a short remainder from being taken as a full
      // set.
      const I32 n1 = ch + 3 <= last && code(ch) / 10 == code(ch + 3) / 10 ? 4 : 1;
      const std::array<I32, 4> set1{code(ch), code(ch + 1), code(ch + 2), code(ch + 3)};
      if (!respond(1, ChannelGroup::kDiffractedWave, bl, std::span<const I32>(set1).first(n1)))
        return false;
      I32 n2 = 0;
      if (n1 != 1) {
        // A second set of three codes follows a full first set. If the seventh code is 16, n2 is 3
        // and the point takes 7 channels; if it is 0, n2 is 4 and the point takes 8. At most three
        // codes are passed on in either case, so n2 = 4 changes only how far ch moves.
        n2 = code(ch + 6) == 0 ? n1 : n1 - 1;
        const std::array<I32, 4> set2{code(ch + 4), code(ch + 5), code(ch + 6), 0};
        if (!respond(1, ChannelGroup::kDiffractedWave, bl,
                     std::span<const I32>(set2).first(std::min(n2, 3)))) {
          return false;
        }
      }
      ch += n1 + n2;
    }
  }
  // Common path of the groups whose data is described in the body record: it builds the block,
  // fetches the group's codes and hands both to `respond`. `word` must be the directions word,
  // because block() finds the frequencies, the start and the offsets by counting on from it.
  const auto group = [&](I32 mode, ChannelGroup g, I32 label, I32 table_array, kbw::Word word,
                         I32 ndofs) {
    st.label = label;
    const Block bl =
        block(dms::array_view<const float>(st.iwa, table_array), kb, word, ndofs, ierr);
    if (ierr < 0) return false;
    const std::span<const I32> c = st.codes_of(st.first(b, g), st.count(b, g), ierr);
    if (ierr < 0) return false;
    return respond(mode, g, bl, c);
  };
  namespace kw = sysdb::kbdy;
  if (wanted(ChannelGroup::kFirstOrderWaveForce) &&
      !group(1, ChannelGroup::kFirstOrderWaveForce, 1200, sysdb::ipdms::F1TR,
             kw::kWaveTrfDirections, 6)) {
    return false;
  }
  if (wanted(ChannelGroup::kWaveFrequencyMotion) &&
      !group(1, ChannelGroup::kWaveFrequencyMotion, 1300, sysdb::ipdms::R1TR,
             kw::kMotionTrfDirections, 6)) {
    return false;
  }
  // Option 2 alone is not enough for the two drift groups. One with another method is passed over
  // without an error, and the remaining groups still run.
  if (wanted(ChannelGroup::kWaveDriftForce) &&
      st.method(b, ChannelGroup::kWaveDriftForce) == kTimeDomainMethod &&
      !group(2, ChannelGroup::kWaveDriftForce, 1400, sysdb::ipdms::WADR, kw::kDriftDirections, 6)) {
    return false;
  }
  // The damping block has nine offsets where the other groups have six; the mode number 3 tells
  // the summation which kind of response it is given.
  if (wanted(ChannelGroup::kWaveDriftDamping) &&
      st.method(b, ChannelGroup::kWaveDriftDamping) == kTimeDomainMethod &&
      !group(3, ChannelGroup::kWaveDriftDamping, 1600, ip::WDRDMP, kw::kNewerDampingDirections,
             9)) {
    return false;
  }
  return true;
}

// A cheap test that spares a body without computed channels the phase shift. It looks at neither
// the drift method nor the number of diffracted-wave points, so true does not promise that
// body_responses finds work. A group added there must be added here too, or a body with that group
// alone would be skipped.
bool any_response(const Step& st, I32 b) {
  for (const ChannelGroup g : {ChannelGroup::kDiffractedWave, ChannelGroup::kFirstOrderWaveForce,
                               ChannelGroup::kWaveFrequencyMotion, ChannelGroup::kWaveDriftForce,
                               ChannelGroup::kWaveDriftDamping}) {
    if (st.option(b, g) == 2 && st.count(b, g) >= 1) return true;
  }
  return false;
}

// The component tables of methods 2 and 3 for one step.
struct Seas {
  bool regular = false;
  layout::RecordOf<sysdb::irewav::kLayout, const I32> irewav;  // the chosen set's record
  View1<const float> rrewav;
  I32 n = 0;  // regular components
  // Numbers of frequencies (nw) and directions (nd), with 1 for the wind sea and 2 for the swell.
  // A regular sea uses the first pair only and leaves nw2 and nd2 at 0, so the loops over the
  // swell do nothing.
  I32 nw1 = 0, nw2 = 0, nd1 = 0, nd2 = 0, nrow = 0;
  View1<float> dir1, dir2;
  cf::Record<const float> freq;
  View1<const float> wk1, wk2, wreg;
  View1<const Complex> a1, a2;
  // r1 and r2 are the working amplitudes, which each body changes; c1 and c2 keep the values
  // rotated to the step's time, from which r1 and r2 are restored.
  View1<Complex> r1, r2, c1, c2, w1, w2, w3;
};

// Only prints the message. Setting the error status and label is left to the callers, which report
// it in different ways.
void no_condition(I32 irew, I32 iirw, I32 lpu) {
  write_line(lpu, "");
  write_line(lpu, Line().x(7).a("IREW = ").i(irew, 5).a("  IIRW = ").i(iirw, 5)
                      .a(" exactly one wave condition must be chosen").str());
}

}  // namespace

void WTDRES(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr) {
  Step st(IWA);
  st.lpu = LPU;
  st.islot = KSLOT;
  st.time = TIME;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("WTDRES", label, LPU, ierr);
  };
  const I32 irew = st.isys(sy::IREW), iirw = st.isys(sy::IIRW);
  // True when both sea numbers are set and also when neither is. With irew = 0 and iirw = 2 the
  // sides differ and the step goes on.
  if ((irew >= 1) == (iirw >= 1)) {
    no_condition(irew, iirw, LPU);
    return fail(100);
  }
  const auto p =
      layout::record_view(sp::kLayout, dms::array_view<const I32>(IWA, da::kSimulationParameters));
  Seas s;
  s.regular = irew >= 1;
  I32 room = 0;
  if (s.regular) {
    s.irewav =
        sysdb::record(sysdb::irewav::kLayout, dms::array_view<const I32>(IWA, sysdb::ipdms::IREWAV),
                      irew, sysdb::irewav::kRecordWords, room);
    s.n = s.irewav.get_or(sysdb::irewav::kComponents, 0);
    // The regular components are laid out as n directions of a single frequency row, so that sizes
    // and loops written for nw1 by nd1 also hold for them. Their real frequencies differ and come
    // from the periods and from wreg.
    s.nd1 = s.n;
    s.nw1 = 1;
  } else {
    const auto sea =
        sysdb::record(sysdb::iirwav::kLayout, dms::array_view<const I32>(IWA, sysdb::ipdms::IIRWAV),
                      iirw, sysdb::iirwav::kRecordWords, room);
    s.nd1 = sea.get_or(sysdb::iirwav::kWindDirections, 0);
    s.nd2 = sea.get_or(sysdb::iirwav::kSwellDirections, 0);
    s.nw1 = p(sp::kWindCosCount);
    s.nw2 = std::max(p(sp::kSwellCosCount), 0);
  }
  s.nrow = std::max(p(sp::NWT1), p(sp::NWT2));
  s.rrewav = dms::array_view<const float>(IWA, sysdb::ipdms::RREWAV);
  s.freq =
      layout::record_view(cf::kLayout, dms::array_view<const float>(IWA, da::kCosineFrequencies));
  // Amplitude counts of the two seas. Three directions and 20 frequencies need 60 elements; for
  // regular waves this is n * 1.
  const I32 c1 = std::max(s.nd1 * std::max(s.nw1, 0), 0), c2 = s.nd2 * s.nw2;
  // Three columns of nd1 values each. The first column is the direction angle that is later turned
  // by the body's heading; the other two are left as they are.
  s.dir1 =
      dms::array_view<float>(IWA, da::kWindDirections).subview(1, 3 * std::max(s.nd1, 0), room);
  s.dir2 =
      dms::array_view<float>(IWA, da::kSwellDirections).subview(1, 3 * std::max(s.nd2, 0), room);
  s.a1 = dms::array_view<const Complex>(IWA, da::kWindCosAmplitudes).subview(1, c1, room);
  s.a2 = dms::array_view<const Complex>(IWA, da::kSwellCosAmplitudes).subview(1, c2, room);
  s.r1 = dms::array_view<Complex>(IWA, da::kWindRotated).subview(1, c1, room);
  s.r2 = dms::array_view<Complex>(IWA, da::kSwellRotated).subview(1, c2, room);
  s.c1 = dms::array_view<Complex>(IWA, da::kWindRotatedCopy).subview(1, c1, room);
  s.c2 = dms::array_view<Complex>(IWA, da::kSwellRotatedCopy).subview(1, c2, room);
  s.wk1 = dms::array_view<const float>(IWA, da::kWindWaveNumbers)
              .subview(1, s.regular ? s.n : s.nw1, room);
  s.wk2 = dms::array_view<const float>(IWA, da::kSwellWaveNumbers).subview(1, s.nw2, room);
  s.wreg = dms::array_view<const float>(IWA, da::kRegularFrequencies).subview(1, s.n, room);
  s.w1 = dms::array_view<Complex>(IWA, da::kResponseWork1);
  s.w2 = dms::array_view<Complex>(IWA, da::kResponseWork2);
  s.w3 = dms::array_view<Complex>(IWA, da::kResponseWork3);
  // The regular set's reals come in runs of n. The periods are the second run, hence the start
  // moved on by n.
  const View1<const float> periods =
      s.regular ? s.rrewav.subview(s.irewav.get_or(sysdb::irewav::kFirst, 1) + s.n, s.n, room)
                : View1<const float>{};
  // One status is shared by all the subviews above and tested once here, before any element is
  // touched. A new table view has to be taken above this test to be covered by it.
  if (room < 0) {
    write_line(LPU, Line().x(7).a("*** ERROR *** the wave component tables do not hold the "
                                  "counts given").str());
    return fail(100);
  }
  // Rotation to the step's time, once for all points and bodies.
  const auto rotate = [&](I32 nw, I32 nd, float w1, float dw, View1<const Complex> a,
                          View1<Complex> r, View1<Complex> c) {
    // Directions vary fastest in the amplitude arrays: with nd = 3 the second frequency owns
    // elements 4 to 6. One phase factor therefore serves a whole run of directions, and cosine and
    // sine are computed once per frequency.
    for (I32 j = 1; j <= nw; ++j) {
      const float w = static_cast<float>(j - 1) * dw + w1;
      // The product is formed in double because the angle grows with time. Near 10000 rad
      // neighbouring floats are about 0.001 apart, and that error would go straight into the
      // phase; the factor itself can be narrowed, as it stays within -1 and 1.
      const double angle = static_cast<double>(w) * TIME;
      const Complex e(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
      for (I32 d = (j - 1) * nd + 1; d <= j * nd; ++d) r(d) = c(d) = a(d) * e;
    }
  };
  if (s.regular) {
    for (I32 k = 1; k <= s.n; ++k) {
      // The table holds periods, so a period of 10 s becomes about 0.628 rad/s. A period must not
      // be 0.
      const float w = kTwoPiF / periods(k);
      const double angle = static_cast<double>(w) * TIME;
      const Complex e(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
      s.r1(k) = s.c1(k) = s.a1(k) * e;
    }
  } else {
    rotate(s.nw1, s.nd1, s.freq.get_or(cf::kWindFirst, 0.0f), s.freq.get_or(cf::kWindStep, 0.0f),
           s.a1, s.r1, s.c1);
    rotate(s.nw2, s.nd2, s.freq.get_or(cf::kSwellFirst, 0.0f),
           s.freq.get_or(cf::kSwellStep, 0.0f), s.a2, s.r2, s.c2);
  }
  const std::span<const I32> isys = st.isys.words().all();
  const std::span<const I32> irewav = s.irewav.words().all();
  // One kinematics evaluation at x with the given codes into 768 and 769.
  const auto wtdeva = [&](const std::array<float, 3>& x, std::span<const I32> el,
                          std::span<const I32> va, const Flags& f, I32& status) {
    WTDEVA(st.depth, x[0], x[1], x[2], isys, irewav, s.rrewav.all(), s.wk1.all(), s.wk2.all(),
           s.nrow, s.nw1, s.nw2, s.nd1, s.nd2, s.dir1.all(), s.dir2.all(), s.r1.all(), s.r2.all(),
           s.freq.words().all(), static_cast<I32>(el.size()), static_cast<I32>(va.size()), f.per_el,
           f.tot_el, f.per_va, f.tot_va, el, va, st.elevation_work.all(), st.motion_work.all(),
           st.elevations.all(), st.motions.all(), LPU, status);
  };
  // Origins, elevation points and thrusters.
  const View1<const float> points = dms::array_view<const float>(IWA, ip::kElevationPoints);
  const View1<const float> rthr = dms::array_view<const float>(IWA, sysdb::ipdms::RTHR);
  I32 point = 0;  // the points of the objects before, in body order in array 170
  static constexpr std::array<I32, 1> kTotal{0};
  static constexpr std::array<I32, 3> kVelocity{1, 2, 3};
  for (I32 o = 1; o <= st.nbdy + 1; ++o) {
    const bool origin = o == st.nbdy + 1;
    const std::array<float, 12> b = origin ? std::array<float, 12>{} : st.body(o);
    st.label = 300;
    // The option of the elevation group decides for the particle motion too; the motion group
    // contributes just its channels and codes.
    if (st.option(o, ChannelGroup::kWaveElevation) == 2) {
      const std::span<const I32> el = st.codes_of(st.first(o, ChannelGroup::kWaveElevation),
                                                  st.count(o, ChannelGroup::kWaveElevation), room);
      const std::span<const I32> va =
          st.codes_of(st.first(o, ChannelGroup::kWaveParticleMotion),
                      st.count(o, ChannelGroup::kWaveParticleMotion), room);
      if (room < 0) return fail(8000);
      const Flags f = flags(el, va);
      I32 status = 0;
      st.label = 350;
      wtdeva({b[0], b[1], b[2]}, el, va, f, status);
      if (!st.keep(status)) return fail(8000);
      // After a warning the values of this object are not stored, but the step continues and the
      // warning is returned at the end.
      if (status == 0) {
        if (f.per_el || f.tot_el)
          st.store(st.elevations.all(), static_cast<I32>(el.size()), el,
                   ChannelGroup::kWaveElevation, o);
        if (f.per_va || f.tot_va)
          st.store(st.motions.all(), static_cast<I32>(va.size()), va,
                   ChannelGroup::kWaveParticleMotion, o);
      }
    }
    // Elevation points and thrusters go by their own group's storage option.
    const I32 np = st.count(o, ChannelGroup::kPanelWaveElevation);
    if (st.option(o, ChannelGroup::kPanelWaveElevation) == 2) {
      const I32 f34 = st.first(o, ChannelGroup::kPanelWaveElevation);
      for (I32 j = 1; j <= np; ++j) {
        // The points of all objects lie in one array, three coordinates each. If the earlier
        // objects have 2 points, the first point of this one is read from words 7 to 9. The
        // coordinates are used as they are, without the body's position or rotation.
        const View1<const float> at = points.subview(3 * (point + j) - 2, 3, room);
        const std::span<const I32> code = st.codes_of(f34 + j - 1, 1, room);
        if (room < 0) return fail(8000);
        I32 status = 0;
        st.label = 312;
        wtdeva({at(1), at(2), at(3)}, kTotal, {}, Flags{0, 1, 0, 0}, status);
        if (!st.keep(status)) return fail(8000);
        st.store(st.elevations.all(), 1, code, ChannelGroup::kPanelWaveElevation, o);
      }
    }
    // Moved on even when the object's points are not computed here; otherwise the next object
    // would read this object's coordinates.
    point += std::max(np, 0);
    // The origin has no body record, so it must leave the loop before kbdy(o) is called.
    if (origin || st.option(o, ChannelGroup::kThrusterWaveKinematics) != 2) continue;
    const auto kb = st.kbdy(o);
    if (kb(kbw::kThrusterModel) != 2) continue;
    const std::array<float, 9> t = rotation(b);
    for (I32 i = 1; i <= kb(kbw::kThrusterCount); ++i) {
      // The body record holds a separate start for each thruster, so the positions in RTHR need
      // not be adjacent or in order.
      const I32 at = kb(sysdb::kbdy::thruster_real_word(st.nfixbd, st.maxelm, st.maxthr, i));
      // The start comes from the body's list: the checked subview refuses a position outside.
      const View1<const float> loc =
          rthr.subview(static_cast<I32>(layout::word_index(at, sysdb::rthr::kPosition)), 3, room);
      if (room < 0) return fail(8000);
      I32 status = 0;
      st.label = 312;
      wtdeva(global(b, t, loc.all()), kTotal, kVelocity, Flags{0, 1, 0, 1}, status);
      if (!st.keep(status)) return fail(8000);
      st.label = 1720;
      // Thruster i stores its elevation under code 10 i and its velocities under the next three:
      // thruster 2 uses 20, 21, 22 and 23. The evaluation above was asked for plain totals, whose
      // codes have no tens.
      const std::array<I32, 4> codes{10 * i, 10 * i + 1, 10 * i + 2, 10 * i + 3};
      st.store(st.elevations.all(), 1, std::span<const I32>(codes).first(1),
               ChannelGroup::kThrusterWaveKinematics, o);
      // Stored one by one, so each velocity component goes out with its own code; motions(c)
      // belongs to codes[c] because element 0 is the elevation.
      for (I32 c = 1; c <= 3; ++c) {
        st.store(st.motions.span(c, 1), 1, std::span<const I32>(codes).subspan(c, 1),
                 ChannelGroup::kThrusterWaveKinematics, o);
      }
    }
  }
  if (!slender_elements(st, wtdeva, room)) return fail(8000);

  // Body responses.
  for (I32 b = 1; b <= st.nbdy; ++b) {
    if (!any_response(st, b)) continue;
    const std::array<float, 12> body = st.body(b);
    const std::array<float, 6> vel = st.body_velocities(b);
    const float psi = RAD2PI(body[5]);
    st.label = 1000;
    if (s.regular) {
      for (I32 k = 1; k <= s.n; ++k) {
        // Gathers component k from the three direction columns, at k, n + k and 2n + k. Each
        // regular component has its own wave number, so PHAPO2 is called with one frequency and
        // one direction at a time.
        const std::array<float, 3> row{s.dir1(k), s.dir1(s.n + k), s.dir1(2 * s.n + k)};
        PHAPO2(body[0], body[1], 1, 1, row, s.r1.span(k, 1), s.wk1.span(k, 1));
      }
    } else {
      // Reached only when a body has responses to compute. The count was clamped to 0 where the
      // sizes were formed, so a wind sea without frequencies is refused here with a message of its
      // own.
      if (s.nw1 < 1) {
        write_line(LPU, "");
        write_line(LPU, Line().x(7).a("NWSTD1= ").i(s.nw1, 5)
                            .a(" No. of frequencies of wind sea ").str());
        write_line(LPU, "");
        write_line(LPU, "must  be > 0 ");
        return fail(8010);
      }
      // The shift to the body's position uses global directions, so it has to come before the
      // headings are subtracted below.
      PHAPO2(body[0], body[1], s.nw1, s.nd1, s.dir1.all(), s.r1.all(), s.wk1.all());
      if (s.nw2 >= 1) PHAPO2(body[0], body[1], s.nw2, s.nd2, s.dir2.all(), s.r2.all(), s.wk2.all());
    }
    // From here to the matching addition the directions are relative to the body's heading, the
    // form in which its transfer functions are looked up. Just the first column is changed.
    for (I32 d = 1; d <= s.nd1; ++d) s.dir1(d) = RAD2PI(s.dir1(d) - psi);
    for (I32 d = 1; d <= s.nd2; ++d) s.dir2(d) = RAD2PI(s.dir2(d) - psi);
    const auto respond = [&](I32 mode, ChannelGroup group, const Block& bl,
                             std::span<const I32> c) {
      I32 status = 0;
      WTDFRC(mode, isys, group, b, KSLOT, st.nblk, static_cast<float>(TIME), st.icusta, s.nw1,
             s.nw2, irewav, s.nd1, s.nd2, s.dir1.all(), s.dir2.all(), s.r1.all(), s.r2.all(),
             s.freq.words().all(), static_cast<I32>(c.size()), c, bl.ndir, bl.nfreq, bl.offsets, bl.dirs,
             bl.freqs, bl.table, st.ngrp, st.channels.all(), st.codes.all(), vel, body,
             st.kbdy(b).words().all(), s.w1.all(), s.w2.all(), s.w3.all(), s.wreg.all(),
             st.buffer.all(), LPU, status);
      // A warning lets the remaining groups of the body go on; a negative status makes
      // body_responses return false.
      return st.keep(status);
    };
    if (!body_responses(st, b, respond, room)) return fail(8000);
    // The directions have no saved copy, so they are turned back by adding the same psi. The next
    // body subtracts its own heading from them and relies on their being global again.
    for (I32 d = 1; d <= s.nd1; ++d) s.dir1(d) = RAD2PI(s.dir1(d) + psi);
    for (I32 d = 1; d <= s.nd2; ++d) s.dir2(d) = RAD2PI(s.dir2(d) + psi);
    // Undoes the shift to this body's position. Without it the next body's shift would be added on
    // top.
    std::copy(s.c1.begin(), s.c1.end(), s.r1.begin());
    std::copy(s.c2.begin(), s.c2.end(), s.r2.begin());
  }
  ierr = st.warning;
}

// Same course as WTDRES for a list in which each component has its own frequency, direction and
// wave number. It handles the elevation and motion groups, the slender elements and the body
// responses.
void WTDVIS(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr) {
  Step st(IWA);
  st.lpu = LPU;
  st.islot = KSLOT;
  st.time = TIME;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("WTDVIS", label, LPU, ierr);
  };
  const I32 nca =
      layout::record_view(sp::kLayout, dms::array_view<const I32>(IWA, da::kSimulationParameters))
          .get_or(sp::kActiveComponents, 0);
  if (nca < 1) {
    write_line(LPU, "");
    write_line(LPU, Line().x(7).a("NCA = ").i(nca, 5).a(" No. of frequencies of waves ").str());
    write_line(LPU, "");
    write_line(LPU, "must  be > 0 ");
    return fail(8100);
  }
  I32 room = 0;
  // The amplitudes are only read; the rotated values go into the wind-sea arrays that WTDRES uses
  // as well, so the two steps cannot share a store at the same time.
  const View1<const Complex> a0 =
      dms::array_view<const Complex>(IWA, kListAmplitudes).subview(1, nca, room);
  const View1<Complex> rot = dms::array_view<Complex>(IWA, da::kWindRotated).subview(1, nca, room);
  const View1<Complex> copy =
      dms::array_view<Complex>(IWA, da::kWindRotatedCopy).subview(1, nca, room);
  const View1<const float> w =
      dms::array_view<const float>(IWA, kListFrequencies).subview(1, nca, room);
  const View1<const float> dirt =
      dms::array_view<const float>(IWA, kListDirections).subview(1, 3 * nca, room);
  const View1<const float> kx = dms::array_view<const float>(IWA, kListKx).subview(1, nca, room);
  const View1<const float> ky = dms::array_view<const float>(IWA, kListKy).subview(1, nca, room);
  const View1<const float> k = dms::array_view<const float>(IWA, kListK).subview(1, nca, room);
  const View1<float> rel = dms::array_view<float>(IWA, kListRelative).subview(1, nca, room);
  const View1<Complex> w1 = dms::array_view<Complex>(IWA, da::kResponseWork1),
                       w2 = dms::array_view<Complex>(IWA, da::kResponseWork2),
                       w3 = dms::array_view<Complex>(IWA, da::kResponseWork3);
  if (room < 0) {
    write_line(LPU, Line().x(7).a("*** ERROR *** the wave component tables do not hold the "
                                  "counts given").str());
    return fail(8100);
  }
  st.label = 200;
  for (I32 i = 1; i <= nca; ++i) {
    const double angle = static_cast<double>(w(i)) * TIME;
    // The copy is written together with the working value, so it is valid for this step's time
    // before the first body needs it.
    rot(i) = copy(i) = a0(i) * Complex(static_cast<float>(std::cos(angle)),
                                       static_cast<float>(std::sin(angle)));
  }
  const auto wvieva = [&](const std::array<float, 3>& x, std::span<const I32> el,
                          std::span<const I32> va, const Flags& f, I32& status) {
    WVIEVA(st.depth, x[0], x[1], x[2], nca, w.all(), rot.all(), kx.all(), ky.all(), k.all(),
           dirt.all(), static_cast<I32>(el.size()), static_cast<I32>(va.size()), f.per_el,
           f.tot_el, f.per_va, f.tot_va, el, va, st.elevation_work.all(), st.motion_work.all(),
           st.elevations.all(), st.motions.all(), LPU, status);
  };
  for (I32 o = 1; o <= st.nbdy + 1; ++o) {
    if (st.option(o, ChannelGroup::kWaveElevation) != 2) continue;
    st.label = 300;
    // The origin is the object after the last body and gets an all-zero state, so its waves are
    // evaluated at (0, 0, 0).
    const std::array<float, 12> b = o == st.nbdy + 1 ? std::array<float, 12>{} : st.body(o);
    const std::span<const I32> el = st.codes_of(st.first(o, ChannelGroup::kWaveElevation),
                                                st.count(o, ChannelGroup::kWaveElevation), room);
    const std::span<const I32> va =
        st.codes_of(st.first(o, ChannelGroup::kWaveParticleMotion),
                    st.count(o, ChannelGroup::kWaveParticleMotion), room);
    if (room < 0) return fail(8000);
    const Flags f = flags(el, va);
    I32 status = 0;
    st.label = 350;
    wvieva({b[0], b[1], b[2]}, el, va, f, status);
    if (!st.keep(status)) return fail(8000);
    // Leaves the channels of this object unstored after a warning, as WTDRES does.
    if (status != 0) continue;
    if (f.per_el || f.tot_el)
      st.store(st.elevations.all(), static_cast<I32>(el.size()), el, ChannelGroup::kWaveElevation,
               o);
    if (f.per_va || f.tot_va)
      st.store(st.motions.all(), static_cast<I32>(va.size()), va, ChannelGroup::kWaveParticleMotion,
               o);
  }
  if (!slender_elements(st, wvieva, room)) return fail(8000);
  for (I32 b = 1; b <= st.nbdy; ++b) {
    if (!any_response(st, b)) continue;
    const std::array<float, 12> body = st.body(b);
    const float psi = RAD2PI(body[5]);
    st.label = 1000;
    for (I32 i = 1; i <= nca; ++i) {
      // Phase of the wave at the body, exp(-i (kx x + ky y)), on top of the exp(i w t) applied
      // above; together they describe a wave running along (kx, ky). With kx = 0.1, ky = 0 and x =
      // 10 the angle is -1 rad.
      const float th = -(kx(i) * body[0] + ky(i) * body[1]);
      rot(i) *= Complex(std::cos(th), std::sin(th));
      // The relative directions go into an array of their own, so the list's global directions
      // stay untouched and need no turning back. The first nca elements of dirt are the angles.
      rel(i) = RAD2PI(dirt(i) - psi);
    }
    // Double precision straight from the store, words 7 to 12 for body 2; WTDFRC is given a
    // single-precision copy instead.
    const std::span<const double> vel = st.velocities.span(6 * b - 5, 6);
    const auto respond = [&](I32 mode, ChannelGroup group, const Block& bl,
                             std::span<const I32> c) {
      I32 status = 0;
      WVIFRC(mode, group, b, KSLOT, st.nblk, static_cast<float>(TIME), st.icusta, nca, w.all(),
             rel.all(), rot.all(), static_cast<I32>(c.size()), c, bl.ndir, bl.nfreq, bl.offsets,
             bl.dirs, bl.freqs, bl.table, st.ngrp, st.channels.all(), st.codes.all(), vel, body,
             st.kbdy(b).words().all(), w1.all(), w2.all(), w3.all(), st.buffer.all(), LPU, status);
      return st.keep(status);
    };
    if (!body_responses(st, b, respond, room)) return fail(8000);
    // Takes this body's phase factor off again before the next body multiplies in its own.
    std::copy(copy.begin(), copy.end(), rot.begin());
  }
  ierr = st.warning;
}

// Defines the work arrays from the counts in the store, so the parameters, the channel table and
// the amplitude tables it measures must be in place first. On failure ierr is negative and LABEL
// tells the place: 100 for the choice of sea, otherwise starting from the number of the array
// being defined.
void define_wave_work_tables(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& LABEL,
                             std::int32_t& ierr) {
  const auto p =
      layout::record_view(sp::kLayout, dms::array_view<const I32>(IWA, da::kSimulationParameters));
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        dms::array_view<const I32>(IWA, sysdb::ipdms::ISYS));
  const I32 metwav = p.get_or(sp::METWAV, 0);
  const I32 irew = isys(sy::IREW), iirw = isys(sy::IIRW);
  // Pure FFT generation needs none of these arrays, so nothing is defined and ierr and LABEL stay
  // as they were.
  if (metwav <= 1) return;
  if (metwav <= 3 && (irew >= 1) == (iirw >= 1)) {
    no_condition(irew, iirw, LPU);
    LABEL = 100;
    ierr = -1;
    return;
  }
  // The largest channel sets one evaluation takes: elevation (at least the one of a point or a
  // strip) and particle motion (at least the six of a strip).
  const auto layout = layout::record_view(da::intint::kLayout,
                                          dms::array_view<const I32>(IWA, da::kIntegrationInts));
  const View1<const I32> table = dms::array_view<const I32>(IWA, da::kChannelTable);
  const I32 ngrp = layout(da::intint::kGroups), nbdy = isys(sy::NBDY);
  // Starting values for what is evaluated outside the two counted groups: one elevation, and the
  // six motion components of a strip. The loop raises them where an object, the origin included,
  // has more channels.
  I32 nel = 1, nva = 6;
  for (I32 o = 1; o <= nbdy + 1; ++o) {
    const auto count = [&](ChannelGroup g) { return table.get_or(channel_word(o, ngrp, g, 1), 0); };
    nel = std::max(nel, count(ChannelGroup::kWaveElevation));
    nva = std::max(nva, count(ChannelGroup::kWaveParticleMotion));
  }
  // At least 1, so that a sea without swell still gets arrays of one element instead of empty
  // ones.
  const auto size = [&](I32 n) { return std::max(DMSINF(IWA, n, 1), 1); };
  // Method 4 works from the component list, so its length is the number of active components, the
  // same count that WTDVIS reads; it has no second sea, hence n2 = 1.
  const I32 n1 = metwav == 4 ? std::max(p.get_or(sp::kActiveComponents, 0), 1) : size(da::kWindCosAmplitudes);
  const I32 n2 = metwav == 4 ? 1 : size(da::kSwellCosAmplitudes);
  // The length of the amplitude table is included for regular waves: they have one amplitude per
  // component, and the cosine-series counts need not reach that number.
  const I32 nfreq = std::max({p.get_or(sp::NWT1, 0), p.get_or(sp::NWT2, 0), p.get_or(sp::kWindCosCount, 0),
                              p.get_or(sp::kSwellCosCount, 0), size(da::kWindCosAmplitudes), 1});
  struct Def {
    I32 number, n, words;
  };
  // Room for the five entries of methods up to 3 and the six common ones, 11 in all. Another entry
  // needs a larger array; m tells how many are in use.
  std::array<Def, 11> defs{};
  std::size_t m = 0;
  if (metwav <= 3) {
    // The last figure is the number of 32-bit words per element: 2 for a single-precision complex
    // value, 1 for a float.
    defs[m++] = {da::kWindRotated, n1, 2};
    defs[m++] = {da::kSwellRotated, n2, 2};
    defs[m++] = {da::kResponseWork1, std::max(n1, n2), 2};
    defs[m++] = {da::kResponseWork2, std::max(n1, n2), 2};
    defs[m++] = {da::kResponseWork3, nfreq, 2};
  }
  defs[m++] = {da::kElevationSums, nel, 2};
  defs[m++] = {da::kMotionSums, nva, 2};
  defs[m++] = {da::kStepElevations, nel, 1};
  defs[m++] = {da::kStepMotions, nva, 1};
  // The copies have the lengths of the rotated arrays they restore and must keep them. For method
  // 4 the rotated array is not defined by this routine, so kWindRotated must be in the store with
  // nca elements before WTDVIS runs.
  defs[m++] = {da::kWindRotatedCopy, n1, 2};
  defs[m++] = {da::kSwellRotatedCopy, n2, 2};
  for (std::size_t i = 0; i < m; ++i) {
    LABEL = defs[i].number;
    I32 start = 0;
    DEFAL1(IWA, defs[i].number, defs[i].n, defs[i].words, start, LABEL, ierr);
    if (ierr < 0) return;
    // The view is taken after the definition, since the array may not exist before it. Zeroing the
    // integer words also gives 0.0 for the float and complex values kept in them.
    const View1<I32> words = dms::array_view<I32>(IWA, defs[i].number);
    std::fill(words.begin(), words.end(), 0);
  }
}

}  // namespace orva
