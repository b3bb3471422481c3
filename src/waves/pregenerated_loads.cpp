// The load phases of the pre-generation: the diffracted wave at points, the first-order wave
// force and motion, the slowly varying drift force and the mean drift force in the initial
// position.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/units.h"
#include "numerics/rotations.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/wave_table_records.h"
#include "waves/band_checks.h"
#include "waves/drift_force.h"
#include "waves/first_order_fft.h"
#include "waves/newman_drift.h"
#include "waves/quadratic_transfer.h"
#include "runadmin/dynamic_arrays.h"
#include "waves/wave_pregeneration_run.h"

namespace orva::prewav {
namespace {

namespace ipar = dynarr::simpar;
namespace wf = wave_frequencies;
namespace cf = cosine_frequencies;

using G = ChannelGroup;
// Heading tables (seven per body), their counts, and the mean drift results.
constexpr I32 kHeadingCounts = dynarr::kDirectionCounts, kHeadingTables = dynarr::kDirectionLists,
              kMeanDrift = dynarr::kDriftRecords;
// These number the seven heading tables of a body, counted from 1. They index both the counts and
// the lists: table 4 of body 2 has its count in word 7 + 4 = 11.
constexpr I32 kForceHeadings = 1, kMotionHeadings = 2, kWindDriftHeadings = 3,
              kQtfHeadings = 4, kWindDampingHeadings = 5, kSwellDriftHeadings = 6,
              kSwellDampingHeadings = 7;
// QTF method 1 evaluates the diagonal by Newman's approximation; damping method 1 takes the
// older coefficients at the peak period instead of series.
constexpr I32 kDiagonalNewman = 1, kPeriodTable = 1;
// Drift methods and heading options of group 17, and the heading option that interpolates the
// first-order loads between headings in the time domain.
constexpr I32 kAverageOnly = 1, kNewman = 2, kQtfExtension = 3;
// kOneSided and kHeadingSets share the value 2 but belong to different groups. In group 17 the 2
// asks mean_drift for its results, while in the first-order, QTF and damping groups it asks for
// one set of series per heading.
constexpr I32 kOneSided = 2, kTwoSided = 3, kTimeDomainHeadings = 4, kHeadingSets = 2;

// One first-order table of a body: its KBDY words and the data-base array holding it.
struct FirstOrder {
  ChannelGroup group;
  // Number of the heading table used when the body has heading sets.
  I32 headings;
  // The body's words of the table's directions (frequencies and start follow) and blocks.
  sysdb::kbdy::Word directions_word, blocks_word;
  // The data-base array with the coefficients, and the label reported if the swell scratch array
  // cannot be defined.
  I32 table_array, scratch_label;
  const char* text;
  bool wrap;  // the heading is wrapped into [0, 2 pi) before WAVF1
};
// The force table differs from the motion table in more than its words: its heading is wrapped
// before the call.
constexpr FirstOrder kForceTable{G::kFirstOrderWaveForce,
                                 kForceHeadings,
                                 sysdb::kbdy::kWaveTrfDirections,
                                 sysdb::kbdy::kWaveTrfDofs,
                                 sysdb::ipdms::F1TR,
                                 405,
                                 "Calculating 1st order wave force for direction ",
                                 true};
constexpr FirstOrder kMotionTable{G::kWaveFrequencyMotion,
                                  kMotionHeadings,
                                  sysdb::kbdy::kMotionTrfDirections,
                                  sysdb::kbdy::kMotionTrfDofs,
                                  sysdb::ipdms::R1TR,
                                  455,
                                  "Calculating 1st order motion for direction ",
                                  false};

// Holds the load phases, which share numbered work arrays: 780 takes the finished series, one slot
// of nt + 2 reals per channel, 781 to 786 are work for the wave routines, 787 holds converted
// coefficients, and 788 and 789 serve the columns of a QTF body. The meaning and size of a number
// change from phase to phase, so each phase defines what it uses before the call.
class Loads {
 public:
  explicit Loads(Run& run)
      : run_(run),
        codes_(run.arr<const I32>(da::kComponentCodes)),
        pos_(run.arr<const float>(sysdb::ipdms::POSINI)) {}

  void diffracted_points(I32& ierr);
  void first_order(const FirstOrder& t, I32& ierr);
  void drift_force(I32& ierr);
  void mean_drift(I32& ierr);
  void qtf_force(I32& ierr);
  void drift_damping(I32& ierr);

 private:
  sysdb::kbdy::Record<const I32> kbdy(I32 b) const {
    return sysdb::record(sysdb::kbdy::kLayout, run_.arr<const I32>(sysdb::ipdms::KBDY), b,
                         run_.nikbdy);
  }
  // The read flag of freedom d (from 1) in body b's block of six flags at `first`.
  I32 dof_flag(I32 b, sysdb::irbdy::Word first, I32 d) const {
    // A flag missing from the record reads as 0.
    return layout::get_or(irbdy(b), first, d - 1, 0);
  }
  sysdb::irbdy::Record<const I32> irbdy(I32 b) const {
    return sysdb::record(sysdb::irbdy::kLayout, run_.arr<const I32>(sysdb::ipdms::IRBDY), b,
                         run_.nirbdy);
  }
  // Word w of the method options of group g (1 the method, 2 the heading option).
  I32 option(I32 b, ChannelGroup g, I32 word) const {
    // A word outside the method table reads as 0, which matches none of the named methods or
    // heading options.
    return run_.arr<const I32>(da::kMethodTable).get_or(method_word(b, run_.ngroups, g, word), 0);
  }
  I32 heading_count(I32 b, I32 table) const {
    return run_.arr<const I32>(kHeadingCounts).get_or(7 * (b - 1) + table, 0);
  }
  // Heading j of heading table `table` of body b: seven blocks of equal length per body.
  float heading(I32 b, I32 table, I32 j, I32& ierr) const {
    const View1<const float> h = run_.arr<const float>(kHeadingTables);
    // Every body has seven blocks of the same length. With 2 bodies and 140 words a block has 10,
    // and table 3 of body 2 starts at word (7 + 3 - 1) * 10 + 1 = 91. Without bodies the length is
    // 0, which avoids a division by zero.
    const I32 length = run_.nbdy > 0 ? h.size() / (7 * run_.nbdy) : 0;
    const View1<const float> block =
        h.subview((7 * (b - 1) + table - 1) * length + 1, length, ierr);
    // Taking the single word through the block, not through the whole array, makes a heading
    // number beyond the block an error instead of a value from the next table.
    const View1<const float> one = block.subview(j, 1, ierr);
    return ierr < 0 ? 0.0f : one(1);
  }
  float yaw(I32 b) const { return pos_(6 * b); }
  // Codes of channels first .. first + n - 1; a range outside the code table is an error.
  std::span<const I32> codes(I32 first, I32 n, I32& ierr) const {
    if (n <= 0) return {};
    return codes_.subview(first, n, ierr).all();
  }
  std::span<float> buffer(I32 number) const { return run_.arr<float>(number).all(); }
  void write_slots(I32 b, ChannelGroup group, I32 first, I32 n, I32& ierr) {
    // Slot k goes to channel first + k - 1. The loop ends at the first failed write, so earlier
    // channels may already be stored.
    for (I32 k = 1; k <= n && ierr >= 0; ++k) {
      run_.writer.write(b, group, first + k - 1, run_.slot(780, k), ierr);
    }
  }
  void screen(bool blank, const std::string& line) const {
    if (blank) PRILFD(1, run_.screen);
    write_line(run_.screen, line);
  }
  // The wave-force call shared by the three first-order phases.
  void wavf1(I32 b, float angle, I32 n, std::span<const I32> codes, I32 ndir, I32 nfreq,
             std::span<const I32> blocks, std::span<const float> dirs,
             std::span<const float> freqs, std::span<const float> table, I32& ierr) {
    const auto p = run_.simpar();
    I32 st = 0;
    // Wind sea and swell go in together and come out as one summed series, so the first-order
    // phases have no loop over spectra.
    WAVF1(run_.nt, run_.grav, run_.depth, pos_(6 * b - 5), pos_(6 * b - 4), angle,
          p(ipar::kWindFftFirst), p(ipar::kSwellFftFirst), run_.nf, p(ipar::kWindFftCount),
          p(ipar::kSwellFftCount), run_.ndir1, run_.ndir2, buffer(da::kWindDirections),
          buffer(da::kSwellDirections), run_.arr<Complex>(da::kWindFftAmplitudes).all(),
          run_.arr<Complex>(da::kSwellFftAmplitudes).all(), run_.arr<const float>(da::kWaveFrequencies).all(), n, codes,
          ndir, nfreq, blocks, dirs, freqs, table, buffer(780), buffer(781), run_.lpu, st);
    // A negative status stops the phase through ierr; a positive one is noted as a warning and the
    // series are still used.
    if (st < 0) ierr = -1;
    if (st > 0) run_.warning = st;
  }
  // Turns the horizontal pair of series (slots 1 and 2 of 780) by the heading h.
  void rotate(float h) {
    const View1<float> s = run_.arr<float>(780);
    const float c = std::cos(h), si = std::sin(h);
    for (I32 i = 1; i <= run_.nt + 2; ++i) {
      // Both old values must be read before either is stored, since each new one needs both. For h
      // = 90 degrees the pair (1, 0) becomes (0, 1).
      const float s1 = s(i), s2 = s(run_.nt + 2 + i);
      s(i) = c * s1 - si * s2;
      s(run_.nt + 2 + i) = si * s1 + c * s2;
    }
  }
  I32 nspec() const {
    // With regular waves there is one pass, whatever the spectra say. Otherwise a swell counts as
    // a second one when the first spectrum's type is below the numeric kind: that kind gives one
    // pass even with ispec2 set.
    if (run_.irew >= 1) return 1;
    return run_.ispec1 < sysdb::iirwav::kNumericSpectrum && run_.ispec2 >= 1 ? 2 : 1;
  }
  // The body's drift coefficients as a diagonal quadratic transfer function in 787, with the
  // work arrays of WAVQTF (labels 470 to 478).
  bool extend_to_qtf(I32 b, I32& ierr);
  // Drift series of spectrum s by method `method` into `out` (M slots).
  void drift_pass(I32 b, I32 method, I32 s, float angle, I32 m, std::span<const I32> codes,
                  std::span<float> out, I32& ierr);

  Run& run_;
  View1<const I32> codes_;
  View1<const float> pos_;
  // The extension of the drift coefficients made by extend_to_qtf.
  struct Extension {
    // These defaults describe a body without columns. extend_to_qtf() fills them for the current
    // body, and drift_pass() reads them right after.
    I32 nqdir = 0, nqdir2 = 1, nfr = 0, nfr2 = 1, ncyl = 0, cylinder_words = 1, cylinders = 1;
    std::array<I32, 6> blocks{}, flags{};
  } ext_;
};

// Has to run before drift_pass() with the extension method, for the same body, because that call
// takes its coefficients from 787 and its sizes from ext_. On false, ierr already holds the error
// and the arrays may be partly defined.
bool Loads::extend_to_qtf(I32 b, I32& ierr) {
  const auto rec = kbdy(b);
  I32 nd = rec(sysdb::kbdy::kDriftDirections), nfd = rec(sysdb::kbdy::kDriftFrequencies);
  const I32 at = rec(sysdb::kbdy::kWadrStart);
  // Room for the directions, the frequencies and twelve values per pair of them: 7 directions and
  // 20 frequencies need 27 + 12 * 140 = 1707 reals.
  if (!run_.define(787, nd + nfd + 12 * nd * nfd, 1, 470, ierr)) return false;
  std::array<I32, 6> dblocks{}, dflags{};
  for (I32 d = 1; d <= 6; ++d) {
    View1{dblocks}(d) = rec.at(sysdb::kbdy::kDriftDofs, d - 1);
    View1{dflags}(d) = dof_flag(b, sysdb::irbdy::kDriftForceDofs, d);
  }
  const View1<float> wadr = run_.arr<float>(sysdb::ipdms::WADR);
  // The reset matters when the previous body had columns: without it this body would inherit their
  // count.
  ext_ = {};
  // The first argument sets the way of the conversion. With 2 the drift table is read and the
  // transfer function is written to 787; qtf_force() passes 1 for the opposite way.
  QTFDRI(2, nd, nfd, dblocks, dflags, wadr.from(at).all(), ext_.nqdir, ext_.nqdir2, ext_.nfr,
         ext_.nfr2, ext_.blocks, ext_.flags, run_.arr<float>(787).all());
  // 782 has 40000 complex words, the square of the 200 that drift_pass() hands to WAVQTF as a
  // size, so the two numbers have to change together. 783 is defined in reals but used as complex:
  // nt + 2 reals are the nt / 2 + 1 bins.
  if (!run_.define(781, nfd * nfd, 2, 475, ierr) || !run_.define(782, 40000, 2, 476, ierr) ||
      !run_.define(783, run_.nt + 2, 1, 477, ierr)) {
    return false;
  }
  if (irbdy(b).get_or(sysdb::irbdy::kQtfColumns, 0) == 1) {
    if (!run_.define(788, run_.nt + 2, 1, 478, ierr) ||
        !run_.define(789, 13 * run_.nt + 26, 1, 478, ierr)) {
      return false;
    }
    ext_.cylinders = rec(sysdb::kbdy::kQtfColumnStart);
    ext_.ncyl = rec(sysdb::kbdy::kQtfColumns);
    ext_.cylinder_words = rec(sysdb::kbdy::kQtfColumnWords);
  }
  return true;
}

// Goes through the diffraction points of each body, finds from the channel codes how many channels
// a point has, and calls the first-order routine once or twice for it. The tens of a code name the
// set and its last digit the component. A point with one channel gets one call; a full point has 7
// channels, 4 from the first call and 3 from the second.
void Loads::diffracted_points(I32& ierr) {
  PhaseStore phase(run_.iwa);
  run_.label = 420;
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, run_.arr<const I32>(sysdb::ipdms::ISYS));
  const I32 point_words = isys(sysdb::isys_reader::kDiffractionRecord);
  const View1<const I32> points = run_.arr<const I32>(ip::KDWT);
  const View1<const float> functions = run_.arr<const float>(ip::kDwtValues);
  for (I32 b = 1; b <= run_.nbdy && ierr >= 0; ++b) {
    run_.object = b;
    const I32 np = kbdy(b)(sysdb::kbdy::kDiffractedTrfCount);
    const I32 m5 = run_.writer.count(b, G::kDiffractedWave),
              k5 = run_.writer.first(b, G::kDiffractedWave);
    if (np <= 0 || m5 <= 0) continue;
    // The scratch array 781 is needed in full only with a swell; without one a single word stands
    // in for it.
    if (!run_.define(780, m5 * (run_.nt + 2), 1, 422, ierr) ||
        !run_.define(781, run_.simpar()(ipar::kSwellFftCount) > 0 ? run_.nt + 2 : 1, 1, 424,
                     ierr)) {
      return;
    }
    const I32 last = k5 + m5 - 1;
    // A code of a channel past the group reads as 0: such a channel belongs to no set.
    const auto code = [&](I32 ch) { return ch <= last ? codes_.get_or(ch, 0) : 0; };
    I32 ch = k5;
    for (I32 k = 1; k <= np && ierr >= 0; ++k) {
      if (run_.ctx.screen_amount >= 2) {
        screen(k == 1, Line().x(5).a("Calculating diffracted wave for point ").i(k, 3).a(" of ")
                           .i(np, 3).a(" for ").a(run_.name(b)).str());
      }
      namespace kt = sysdb::kdwt;
      namespace tf = sysdb::trf;
      const auto rec = layout::record_view(
          kt::kLayout, points.subview(kt::record_start(kbdy(b)(sysdb::kbdy::kDiffractedTrfStart), k,
                                                       point_words),
                                      point_words, ierr));
      if (ierr < 0) return;
      const I32 nfp = rec(kt::kFrequencies), ndp = rec(kt::kDirections);
      // The reals of a point are its frequencies, its directions and then the values. If before is
      // 100, the first direction has offset 12 and there are 5 directions, the directions lie in
      // 112 to 116 and the values start at 100 + 12 + 5 = 117.
      const I32 before = rec(kt::kValues) - 1;  // the point's reals follow this element
      const I32 values = before + static_cast<I32>(tf::first_direction(tf::kDiffracted, nfp)) + ndp;
      const std::span<const float> freqs =
          functions.subview(before + tf::first_frequency(tf::kDiffracted), nfp, ierr).all();
      const std::span<const float> dirs =
          functions.subview(before + tf::first_direction(tf::kDiffracted, nfp), ndp, ierr).all();
      // A start beyond the array is cut to one past its end, which gives an empty table.
      const std::span<const float> table = functions.from(std::min(values, functions.size() + 1)).all();
      if (ierr < 0) return;
      // Block position of component d (each its own block, the accelerations the velocities'
      // time derivatives), counted from the point's first value; 0 when not given.
      const auto block = [&](I32 d) {
        const I32 at = rec(kt::block_word(d));
        // The record counts from the start of the whole array while the wave routine counts from
        // the table it is given. With values at 117, a block at 117 becomes 1 and one at 177
        // becomes 61.
        return at > 0 ? at - values + 1 : 0;
      };
      const float h = RAD2PI(yaw(b));
      // Codes 31, 32, 33 and 34 share the tens 3, so they form a set of four. The range test is
      // needed too: past the group a code reads as 0, and 0 / 10 would match a first code below
      // 10.
      const I32 nch = code(ch) / 10 == code(ch + 3) / 10 && ch + 3 <= last ? 4 : 1;
      std::array<I32, 7> set{}, blocks{};
      for (I32 i = 0; i < nch; ++i) set[static_cast<std::size_t>(i)] = code(ch + i);
      for (I32 i = 0; i < 4; ++i) {
        const I32 d = code(ch + i) % 10;
        // Blocks are placed by component number, not by channel order, so the codes of a set may
        // come in any order here.
        if (d >= 1 && d <= 7) View1{blocks}(d) = block(d);
      }
      wavf1(b, h, nch, set, ndp, nfp, blocks, dirs, freqs, table, ierr);
      if (ierr < 0) return;
      // Only a four-channel set carries a horizontal pair to turn.
      if (nch == 4) rotate(h);
      write_slots(b, G::kDiffractedWave, ch, nch, ierr);
      I32 ns2 = 0;
      if (nch != 1 && ierr >= 0) {
        ns2 = code(ch + 6) == 0 ? nch : nch - 1;
        // The second set reuses the arrays of the first, whose series must already be written at
        // this point. The block list is cleared so that components 1 to 3 of the first call are
        // not offered again.
        set = {code(ch + 4), code(ch + 5), code(ch + 6), 0, 0, 0, 0};
        blocks = {};
        for (I32 i = 0; i < 7; ++i) {
          const I32 d = code(ch + i) % 10;
          if (d >= 4 && d <= 6) View1{blocks}(d) = block(d);
        }
        wavf1(b, h, ns2, set, ndp, nfp, blocks, dirs, freqs, table, ierr);
        if (ierr < 0) return;
        // Slots 1 and 2 now hold the horizontal pair of the second set, so it gets the same turn
        // as the first.
        rotate(h);
        write_slots(b, G::kDiffractedWave, ch + nch, ns2, ierr);
      }
      // The next point starts after the channels this one used, 1 or nch + ns2.
      ch += nch + ns2;
    }
    if (ierr >= 0) phase.release();
  }
  if (ierr >= 0) phase.clear();
}

// One routine serves both the wave force and the wave-frequency motion; the table t supplies the
// words, array, text and heading treatment in which they differ. The series are made for the
// initial yaw or, with heading sets, once for each heading in the body's list.
void Loads::first_order(const FirstOrder& t, I32& ierr) {
  PhaseStore phase(run_.iwa);
  run_.label = t.group == G::kFirstOrderWaveForce ? 400 : 450;
  for (I32 b = 1; b <= run_.nbdy && ierr >= 0; ++b) {
    run_.object = b;
    if (run_.storage(b, t.group) == 2) continue;
    I32 m = run_.writer.count(b, t.group), first = run_.writer.first(b, t.group);
    if (m < 1) continue;
    I32 nh = 1;
    const bool sets = option(b, t.group, 2) == kHeadingSets;
    if (sets) {
      nh = heading_count(b, t.headings);
      // The first set is the time loop's.
      m /= nh + 1;
      first += m;
    }
    const auto rec = kbdy(b);
    // The three words follow one another: directions, frequencies, start of the table.
    const I32 ndir = rec(t.directions_word), nfreq = rec.at(t.directions_word, 1);
    const I32 at = rec.at(t.directions_word, 2);
    const View1<const float> data = run_.arr<const float>(t.table_array);
    for (I32 j = 1; j <= nh && ierr >= 0; ++j) {
      if (run_.ctx.screen_amount >= 2) {
        screen(j == 1, Line().x(5).a(t.text).i(j, 3).a(" of ").i(nh, 3).a(" for ")
                           .a(run_.name(b)).str());
      }
      const std::span<const I32> c = codes(first, m, ierr);
      if (ierr < 0) return;
      // The seventh block word of a body's force or motion table is the next table's count.
      for (const I32 code : c) {
        // The block list passed on has six words, so a code ending in 7 would point past it. The
        // test covers the whole set before any series is made.
        if (code % 10 == 7) {
          write_line(run_.lpu, Line().x(5).a("*** ERROR: channel code").i(code, 8)
                                   .a(" of group").i(group_number(t.group), 3)
                                   .a(" names no transfer function").str());
          ierr = -1;
          return;
        }
      }
      if (!run_.define(780, m * (run_.nt + 2), 1, 400, ierr) ||
          !run_.define(781, run_.simpar()(ipar::kSwellFftCount) > 0 ? run_.nt + 2 : 1, 1,
                       t.scratch_label, ierr)) {
        return;
      }
      // Headings from the list are used in place of the body's initial yaw, not added to it.
      float angle = sets ? heading(b, t.headings, j, ierr) : yaw(b);
      if (ierr < 0) return;
      if (t.wrap) angle = RAD2PI(angle);
      // At the start of the table lie the frequencies, then the directions. The blocks count from
      // the same start, which is why the routine gets the table from there and not from the end of
      // the directions.
      const std::span<const float> freqs = data.subview(at, nfreq, ierr).all();
      const std::span<const float> dirs = data.subview(at + nfreq, ndir, ierr).all();
      if (ierr < 0) return;
      wavf1(b, angle, m, c, ndir, nfreq, rec.span(t.blocks_word, 6), dirs, freqs,
            data.from(at).all(), ierr);
      if (ierr < 0) return;
      write_slots(b, t.group, first, m, ierr);
      if (ierr < 0) return;
      phase.release();
      first += m;
    }
  }
  if (ierr >= 0) phase.clear();
}

// Makes the drift series of one spectrum for one heading. It picks the wind sea for s = 1 and the
// swell otherwise, and writes to an array chosen by the caller, so that the swell can be held
// apart from the wind sea. Its work arrays must have been defined by drift_force() or
// extend_to_qtf().
void Loads::drift_pass(I32 b, I32 method, I32 s, float angle, I32 m, std::span<const I32> codes,
                       std::span<float> out, I32& ierr) {
  const auto p = run_.simpar();
  const auto f = layout::record_view(wf::kLayout, run_.arr<const float>(da::kWaveFrequencies));
  // First bin, number of components, directions and amplitudes must all come from the same
  // spectrum.
  const I32 k = s == 1 ? p(ipar::kWindFftFirst) : p(ipar::kSwellFftFirst);
  const I32 nw = s == 1 ? p(ipar::kWindFftCount) : p(ipar::kSwellFftCount);
  const I32 ndir = s == 1 ? run_.ndir1 : run_.ndir2;
  // The routines take the step first and the spectrum's lowest frequency second.
  const std::array<float, 2> freq{f(wf::kStep),
                                  s == 1 ? f(wf::kWindFirst) : f(wf::kSwellFirst)};
  const std::span<float> dirs = buffer(s == 1 ? da::kWindDirections : da::kSwellDirections);
  const std::span<Complex> amps = run_.arr<Complex>(s == 1 ? da::kWindFftAmplitudes : da::kSwellFftAmplitudes).all();
  const auto rec = kbdy(b);
  const I32 nd = rec(sysdb::kbdy::kDriftDirections), nfd = rec(sysdb::kbdy::kDriftFrequencies);
  const I32 at = rec(sysdb::kbdy::kWadrStart);
  const View1<const float> wadr = run_.arr<const float>(sysdb::ipdms::WADR);
  I32 st = 0;
  if (method == kNewman) {
    // WADR stores frequencies before directions, while WAVF2 takes the directions first, so the
    // two spans change places in the call.
    const std::span<const float> freqs = wadr.subview(at, nfd, ierr).all();
    const std::span<const float> cdirs = wadr.subview(at + nfd, nd, ierr).all();
    if (ierr < 0) return;
    WAVF2(kNewman, run_.nt, run_.grav, run_.depth, pos_(6 * b - 5), pos_(6 * b - 4), angle, k,
          run_.nf, nw, ndir, dirs, amps, freq, m, codes, nd, nfd,
          rec.span(sysdb::kbdy::kDriftDofs, 6), cdirs, freqs, wadr.from(at).all(), out,
          run_.arr<Complex>(781).all(), run_.arr<Complex>(782).all(),
          run_.arr<Complex>(783).all(), run_.arr<Complex>(784).all(), buffer(786), run_.lpu, st);
  } else if (method == kQtfExtension) {
    const View1<const float> cyl = run_.arr<const float>(ip::kQtfColumnData);
    // Without columns the routine gets empty spans, because 788 and 789 were not defined for this
    // body. With them, each column has four words.
    const bool ringing = ext_.ncyl > 0;
    // The fixed 11 stands where qtf_force() passes the body's own method, and the fixed 1 where it
    // passes the mode from the body's record.
    WAVQTF(run_.nt, run_.grav, run_.rhow, run_.depth, pos_(6 * b - 5), pos_(6 * b - 4), angle, k,
           run_.nf, nw, ndir, dirs, amps, freq, m, codes, 11, ext_.nfr, ext_.nfr2, ext_.nqdir,
           ext_.nqdir2, 1, ext_.blocks, run_.arr<const float>(787).all(),
           ringing ? cyl.clip(ext_.cylinders, 4 * ext_.ncyl) : std::span<const float>{}, ext_.ncyl,
           ext_.cylinder_words, run_.arr<Complex>(781).all(), 200, run_.arr<Complex>(782).all(),
           out, run_.arr<Complex>(783).all(),
           ringing ? run_.arr<Complex>(788).all() : std::span<Complex>{},
           ringing ? buffer(789) : std::span<float>{}, run_.lpu, st);
  }
  if (st < 0) ierr = -1;
  if (st > 0) run_.warning = st;
}

// Chooses between separate and summed spectra. When headings are interpolated in the time domain,
// wind sea and swell keep their own sets of channels, since each has its own heading list.
// Otherwise Newman's method and the extension run once at the initial yaw, with the swell added
// into the same series.
void Loads::drift_force(I32& ierr) {
  PhaseStore phase(run_.iwa);
  run_.label = 500;
  const auto p = run_.simpar();
  const I32 slot = run_.nt + 2;
  for (I32 b = 1; b <= run_.nbdy && ierr >= 0; ++b) {
    run_.object = b;
    const I32 m17 = run_.writer.count(b, G::kWaveDriftForce);
    I32 k17 = run_.writer.first(b, G::kWaveDriftForce);
    if (run_.storage(b, G::kWaveDriftForce) == 2 || m17 <= 0) continue;
    const I32 method = option(b, G::kWaveDriftForce, 1), hopt = option(b, G::kWaveDriftForce, 2);
    const I32 spectra = nspec();
    // With two spectra and heading option 4 there are two passes. Newman's method with another
    // heading option has one pass, and the swell is then folded in.
    const I32 passes = method == kAverageOnly || hopt == kTimeDomainHeadings ? spectra : 1;
    const I32 nh3 = heading_count(b, kWindDriftHeadings);
    const I32 nh6 = spectra == 2 ? heading_count(b, kSwellDriftHeadings) : 0;
    I32 m = m17;
    if (hopt == kTimeDomainHeadings) {
      // With 42 channels, 4 wind sea and 2 swell headings, each set has 42 / 7 = 6 channels. The
      // front set is left alone, then come the 4 wind sea sets and the 2 swell sets.
      m = m17 / (nh3 + nh6 + 1);
      k17 += m;
    }
    const bool fold = passes == 1 && spectra == 2 && (method == kNewman || method == kQtfExtension);
    for (I32 s = 1; s <= passes && ierr >= 0; ++s) {
      const I32 nh = hopt == kTimeDomainHeadings ? (s == 1 ? nh3 : nh6) : 1;
      for (I32 j = 1; j <= nh && ierr >= 0; ++j) {
        const auto progress = [&](I32 spectrum, bool blank) {
          if (run_.ctx.screen_amount >= 2) {
            screen(blank, Line().x(5).a("Calculating drift force. Spectrum").i(spectrum, 2)
                              .a(" Dir. ").i(j, 3).a(" of ").i(nh, 3).a(" for ")
                              .a(run_.name(b)).str());
          }
        };
        progress(s, j == 1);
        float angle = hopt == kTimeDomainHeadings
                          ? heading(b, s == 1 ? kWindDriftHeadings : kSwellDriftHeadings, j, ierr)
                          : yaw(b);
        if (ierr < 0) return;
        // Wrapping comes after the choice, so listed headings and the yaw are treated alike.
        angle = RAD2PI(angle);
        if (!run_.define(780, m * slot, 1, 460, ierr)) return;
        if (method == kNewman) {
          // The work arrays must fit the larger of the two spectra, because a folded pass runs the
          // swell through them as well, without defining them again.
          const I32 nw = std::max(p(ipar::kWindFftCount), p(ipar::kSwellFftCount));
          if (!run_.define(781, nw, 2, 461, ierr) || !run_.define(782, nw, 2, 462, ierr) ||
              !run_.define(783, nw, 2, 463, ierr) || !run_.define(784, slot, 1, 464, ierr) ||
              !run_.define(786, slot, 1, 466, ierr)) {
            return;
          }
        } else if (method == kQtfExtension) {
          // The extension is built again for each heading, before the call that reads it.
          if (!extend_to_qtf(b, ierr)) return;
        }
        const std::span<const I32> c = codes(k17, m, ierr);
        if (ierr < 0) return;
        drift_pass(b, method, s, angle, m, c, buffer(780), ierr);
        if (ierr < 0) return;
        if (fold) {
          // The swell of a single pass is added into the wind sea's series.
          std::vector<float> z2f;
          try {
            // A separate array is needed since the drift routine writes its output from scratch:
            // aimed at 780 it would replace the wind sea's series. For 6 channels at nt = 4096 it
            // holds 24588 reals. A failed allocation is turned into ierr = -1 so that no exception
            // leaves the phase.
            z2f.assign(static_cast<std::size_t>(m) * slot, 0.0f);
          } catch (const std::bad_alloc&) {
            write_line(run_.lpu, "");
            write_line(run_.lpu, " *** ERROR in creating dynamic array Z2F");
            ierr = -1;
            return;
          }
          progress(2, false);
          // Angle and codes are those of the wind sea pass, so slot k means the same channel in
          // both arrays and they can be added word by word.
          drift_pass(b, method, 2, angle, m, c, z2f, ierr);
          if (ierr < 0) return;
          const View1<float> out = run_.arr<float>(780);
          for (I32 i = 1; i <= m * slot; ++i) out(i) += View1{z2f}(i);
        }
        write_slots(b, G::kWaveDriftForce, k17, m, ierr);
        if (ierr < 0) return;
        phase.release();
        k17 += m;
      }
    }
  }
  if (ierr >= 0) phase.clear();
}

// Finds the mean drift force and its derivative with heading for each body, prints them and stores
// them in the body's 18 result words: 1 to 6 the force, 7 to 12 the derivative, 13 to 18 one word
// per freedom for WAVF2A. It also notes the wind sea's peak period in the run, which
// drift_damping() uses later.
void Loads::mean_drift(I32& ierr) {
  PhaseStore phase(run_.iwa);
  run_.label = 600;
  const auto p = run_.simpar();
  const View1<float> results = run_.arr<float>(kMeanDrift);
  const auto env =
      layout::record_view(sysdb::env::kLayout, run_.arr<const float>(sysdb::ipdms::kEnvironment));
  const bool sea = run_.iirw >= 1;
  for (I32 b = 1; b <= run_.nbdy && ierr >= 0; ++b) {
    run_.object = b;
    const I32 method = option(b, G::kWaveDriftForce, 1), hopt = option(b, G::kWaveDriftForce, 2);
    if (run_.storage(b, G::kWaveDriftForce) == 2) continue;
    // Runs for the averaging method, and for Newman's method when heading option 2 or 3 is set.
    // Other bodies leave their result words as they were.
    if (!(method == kAverageOnly || (method == kNewman && (hopt == kOneSided || hopt == kTwoSided)))) {
      continue;
    }
    write_line(run_.lpu, "");
    write_line(run_.lpu, "");
    write_line(run_.lpu, Line().x(5).a("AVERAGE WAVE DRIFT FORCE IN INITIAL POSITION FOR")
                             .a(" BODY NUMBER = ").i(b, 5).str());
    const auto rec = kbdy(b);
    const I32 nd = rec(sysdb::kbdy::kDriftDirections), nfd = rec(sysdb::kbdy::kDriftFrequencies);
    const I32 at = rec(sysdb::kbdy::kWadrStart);
    // The spreading average needs five reals per direction of the sea as well.
    const I32 spread = 5 * std::max({nd, run_.ndir1, run_.ndir2});
    // Without an irregular sea these arrays are not needed at their full length and shrink to one
    // word.
    if (!run_.define(780, sea ? 2 * run_.nf : 1, 1, 600, ierr) ||
        !run_.define(781, sea ? spread : 1, 1, 605, ierr) ||
        !run_.define(782, sea && run_.ispec1 < sysdb::iirwav::kNumericSpectrum ? nfd : 1, 1, 610,
                     ierr)) {
      return;
    }
    const bool fft = run_.metwav == dynarr::simpar::kFftOnly;
    // Number of frequencies and step come from the FFT grid when FFT is the only wave method, else
    // from the cosine components; the two must be taken from the same source.
    const I32 nfreq = fft ? run_.nf : p(ipar::NWT1);
    const float step =
        fft ? layout::record_view(wf::kLayout, run_.arr<const float>(da::kWaveFrequencies))(wf::kStep)
            : layout::record_view(cf::kLayout,
                                  run_.arr<const float>(da::kCosineFrequencies))(cf::kWindStep);
    // Body 2 has words 19 to 36.
    const View1<float> block = results.subview(18 * (b - 1) + 1, 18, ierr);
    const View1<const float> wadr = run_.arr<const float>(sysdb::ipdms::WADR);
    const std::span<const float> freqs = wadr.subview(at, nfd, ierr).all();
    const std::span<const float> dirs = wadr.subview(at + nfd, nd, ierr).all();
    if (ierr < 0) return;
    const View1<const float> rr = run_.arr<const float>(sysdb::ipdms::RREWAV);
    // Regular waves take four words each; without them the span is empty.
    const std::span<const float> regular =
        run_.irew >= 1 ? rr.subview(run_.rrewav_start, 4 * run_.nregw, ierr).all()
                       : std::span<const float>{};
    const auto sea_record = [&](I32 array, I32 start) {
      const View1<const float> a = run_.arr<const float>(array);
      // A start beyond the array gives an empty span rather than a read outside it.
      return sea ? a.from(std::min(start, a.size() + 1)).all() : std::span<const float>{};
    };
    const std::span<const I32> iirwav =
        sea ? sysdb::record(run_.arr<const I32>(sysdb::ipdms::IIRWAV), run_.iirw,
                            sysdb::iirwav::kRecordWords).all()
            : std::span<const I32>{};
    const auto header = [&] {
      write_line(run_.lpu, "");
      write_line(run_.lpu,
                 Line().x(5).a("DOF      FORCE       DERIVATIVE TO FORCE W.R. BODY HEADING").str());
      write_line(run_.lpu, "");
    };
    const auto row = [&](I32 d, float force, float derivative) {
      Line l;
      l.x(5).i(d, 3).x(5).g(force, 12, 5);
      // Option 1 prints the force alone, without the derivative column.
      if (hopt != 1) l.x(2).g(derivative, 12, 5);
      write_line(run_.lpu, l.str());
    };
    const I32 spectra = nspec();
    for (I32 s = 1; s <= spectra && ierr >= 0; ++s) {
      write_line(run_.lpu, "");
      write_line(run_.lpu, "");
      write_line(run_.lpu, Line().x(5).a("Calculations for wave spectrum").i(s, 2).str());
      write_line(run_.lpu, "");
      header();
      for (I32 d = 1; d <= 6; ++d) {
        // Freedoms without drift coefficients are passed over, and their result words are not
        // written.
        if (dof_flag(b, sysdb::irbdy::kDriftForceDofs, d) != 1) continue;
        // Block positions count from 1 at the start of the body's table, hence the - 1. The length
        // nd * nfd is checked before the call.
        const std::span<const float> coef =
            wadr.subview(at + rec.at(sysdb::kbdy::kDriftDofs, d - 1) - 1, nd * nfd, ierr).all();
        if (ierr < 0) return;
        float force = 0.0f, derivative = 0.0f, tp = 0.0f;
        I32 st = 0;
        WAVF2A(hopt, 1, run_.irew, run_.iirw, s == 1 ? 0 : 1, run_.nregw, regular, iirwav,
               s == 1 ? sea_record(sysdb::ipdms::WAVSP1, run_.wavsp1_start)
                      : sea_record(sysdb::ipdms::WAVSP2, run_.wavsp2_start),
               sea ? sysdb::record(run_.arr<const float>(s == 1 ? sysdb::ipdms::WADRP1
                                                                : sysdb::ipdms::WADRP2),
                                   run_.iirw, 2).all()
                   : std::span<const float>{},
               nfreq, buffer(780), step, buffer(781), buffer(782), nd, nfd, dirs, freqs, coef,
               env(sysdb::env::GRAV), yaw(b), block(12 + d), force, derivative, tp, run_.lpu, st);
        if (st < 0) {
          ierr = -1;
          return;
        }
        row(d, force, derivative);
        // Just the first spectrum sets the peak period, and a result of 0 does not overwrite one
        // found before.
        if (s == 1 && tp > 0.0f) {
          run_.wind_peak = tp;
          run_.wind_peak_known = true;
        }
        // The first spectrum stores and the second adds, so the words end as the total. The order
        // of the loop matters: adding first would build on old contents.
        if (s == 1) {
          block(d) = force;
          block(6 + d) = derivative;
        } else {
          block(d) += force;
          block(6 + d) += derivative;
        }
      }
    }
    // A single spectrum's table is already the total, so the sum is printed for two.
    if (spectra == 2) {
      write_line(run_.lpu, "");
      write_line(run_.lpu, "");
      write_line(run_.lpu, Line().x(5).a("Total force").str());
      header();
      for (I32 d = 1; d <= 6; ++d) {
        if (dof_flag(b, sysdb::irbdy::kDriftForceDofs, d) == 1)
          row(d, block(d), block(6 + d));
      }
    }
    phase.release();
  }
  if (ierr >= 0) phase.clear();
}

// Makes the slowly varying force from a body's own quadratic transfer function, for the wind sea;
// the swell's arrays are not used here. Method 1 reduces the function to drift coefficients and
// goes through WAVF2, and the others go through WAVQTF. Heading sets work as in first_order().
void Loads::qtf_force(I32& ierr) {
  PhaseStore phase(run_.iwa);
  run_.label = 700;
  const auto p = run_.simpar();
  const auto f = layout::record_view(wf::kLayout, run_.arr<const float>(da::kWaveFrequencies));
  const std::array<float, 2> freq{f(wf::kStep), f(wf::kWindFirst)};
  const I32 slot = run_.nt + 2;
  const I32 nw = p(ipar::kWindFftCount);
  for (I32 b = 1; b <= run_.nbdy && ierr >= 0; ++b) {
    run_.object = b;
    I32 m = run_.writer.count(b, G::kQtfForce), first = run_.writer.first(b, G::kQtfForce);
    if (run_.storage(b, G::kQtfForce) == 2 || m < 1) continue;
    const I32 method = option(b, G::kQtfForce, 1);
    const bool sets = option(b, G::kQtfForce, 2) == kHeadingSets;
    I32 nh = 1;
    if (sets) {
      nh = heading_count(b, kQtfHeadings);
      // The first set is the time loop's.
      m /= nh + 1;
      first += m;
    }
    const auto rec = kbdy(b);
    const I32 nfr = rec(sysdb::kbdy::kQtfFrequencies), nfr2 = rec(sysdb::kbdy::kQtfFrequencies2);
    const I32 nqdir = rec(sysdb::kbdy::kQtfDirections), nqdir2 = rec(sysdb::kbdy::kQtfDirections2);
    // The body's QTF table; none when it has no QTF.
    const View1<float> rqtf = run_.arr<float>(sysdb::ipdms::RQTF);
    const I32 at = rec(sysdb::kbdy::kRqtfStart);
    // A body without a function has no valid start, and then gets an empty table instead of a read
    // from someone else's words.
    const std::span<float> table =
        at >= 1 && at <= rqtf.size() ? rqtf.from(at).all() : std::span<float>{};
    for (I32 j = 1; j <= nh && ierr >= 0; ++j) {
      if (run_.ctx.screen_amount >= 2) {
        screen(j == 1, Line().x(5).a("Calculating QTF forces for direction ").i(j, 3).a(" of ")
                           .i(nh, 3).a(" for ").a(run_.name(b)).str());
      }
      float angle = sets ? heading(b, kQtfHeadings, j, ierr) : yaw(b);
      if (ierr < 0) return;
      angle = RAD2PI(angle);
      if (!run_.define(780, m * slot, 1, 780, ierr)) return;
      const std::span<const I32> c = codes(first, m, ierr);
      if (ierr < 0) return;
      std::array<I32, 6> qblocks{}, qflags{};
      for (I32 d = 1; d <= 6; ++d) {
        View1{qblocks}(d) = rec.at(sysdb::kbdy::kQtfDofs, d - 1);
        View1{qflags}(d) = dof_flag(b, sysdb::irbdy::kQtfDofFlags, d);
      }
      I32 st = 0;
      if (method == kDiagonalNewman) {
        // Room for frequencies, directions and six blocks, one per degree of freedom: 20
        // frequencies and 7 directions need 27 + 6 * 140 = 867 reals.
        if (!run_.define(787, nfr + nqdir + 6 * nfr * nqdir, 1, 787, ierr)) return;
        // QTFDRI fills these arguments when it converts the other way, so it gets copies and the
        // body's own sizes stay constant.
        I32 nd = 0, nf = 0, qdir = nqdir, qdir2 = nqdir2, qfr = nfr, qfr2 = nfr2;
        std::array<I32, 6> dblocks{}, dflags{};
        // The table must at least hold its frequencies and directions before it is converted. If
        // it does not, nd and nf stay 0.
        if (static_cast<I32>(table.size()) >= nfr + nqdir) {
          QTFDRI(1, nd, nf, dblocks, dflags, run_.arr<float>(787).all(), qdir, qdir2, qfr, qfr2,
                 qblocks, qflags, table);
        }
        if (!run_.define(781, nw, 2, 781, ierr) || !run_.define(782, nw, 2, 782, ierr) ||
            !run_.define(783, nw, 2, 783, ierr) || !run_.define(784, slot, 1, 784, ierr) ||
            !run_.define(786, slot, 1, 786, ierr)) {
          return;
        }
        const View1<const float> t = run_.arr<const float>(787);
        // The converted table in 787 begins with nf frequencies, so the directions start at nf +
        // 1, and the frequencies and the block positions both count from its first word.
        WAVF2(kNewman, run_.nt, run_.grav, run_.depth, pos_(6 * b - 5), pos_(6 * b - 4), angle,
              p(ipar::kWindFftFirst), run_.nf, nw, run_.ndir1, buffer(da::kWindDirections),
              run_.arr<Complex>(da::kWindFftAmplitudes).all(), freq, m, c, nd, nf, dblocks,
              t.from(nf + 1).all(), t.all(), t.all(), buffer(780), run_.arr<Complex>(781).all(),
              run_.arr<Complex>(782).all(), run_.arr<Complex>(783).all(),
              run_.arr<Complex>(784).all(), buffer(786), run_.lpu, st);
      } else {
        // Same work layout as in extend_to_qtf(), with the body's own number of frequencies.
        if (!run_.define(781, nfr * nfr, 2, 781, ierr) || !run_.define(782, 40000, 2, 782, ierr) ||
            !run_.define(783, slot, 1, 777, ierr)) {
          return;
        }
        // The column arrays are defined only for a body with the column flag, and the call below
        // passes empty spans in the other case.
        const bool ringing = irbdy(b).get_or(sysdb::irbdy::kQtfColumns, 0) == 1;
        if (ringing && (!run_.define(788, slot, 1, 788, ierr) ||
                        !run_.define(789, 13 * run_.nt + 26, 1, 789, ierr))) {
          return;
        }
        const View1<const float> cyl = run_.arr<const float>(ip::kQtfColumnData);
        const I32 ncyl = ringing ? rec(sysdb::kbdy::kQtfColumns) : 0;
        WAVQTF(run_.nt, run_.grav, run_.rhow, run_.depth, pos_(6 * b - 5), pos_(6 * b - 4),
               angle, p(ipar::kWindFftFirst), run_.nf, nw, run_.ndir1, buffer(da::kWindDirections),
               run_.arr<Complex>(da::kWindFftAmplitudes).all(), freq, m, c, method, nfr, nfr2, nqdir, nqdir2,
               rec(sysdb::kbdy::kQtfMode), qblocks, table,
               ringing ? cyl.clip(rec(sysdb::kbdy::kQtfColumnStart), 4 * ncyl)
                       : std::span<const float>{},
               ncyl, ringing ? rec(sysdb::kbdy::kQtfColumnWords) : 1,
               run_.arr<Complex>(781).all(), 200, run_.arr<Complex>(782).all(), buffer(780),
               run_.arr<Complex>(783).all(),
               ringing ? run_.arr<Complex>(788).all() : std::span<Complex>{},
               ringing ? buffer(789) : std::span<float>{}, run_.lpu, st);
      }
      if (st < 0) {
        ierr = -1;
        return;
      }
      if (st > 0) run_.warning = st;
      write_slots(b, G::kQtfForce, first, m, ierr);
      if (ierr < 0) return;
      phase.release();
      first += m;
    }
  }
  if (ierr >= 0) phase.clear();
}

// Handles two kinds of coefficients. The newer ones give time series by WAVDF, per spectrum and
// heading, in the group's channels. The period table gives six constants per body, interpolated at
// the wind sea's peak period, and writes no channels.
void Loads::drift_damping(I32& ierr) {
  run_.label = 9200;
  // The interpolated coefficients keep words of their own: the period table stays as read.
  if (!run_.define(da::kDriftDampingCoefficients, 6 * run_.nbdy, 1, 9200, ierr)) return;
  PhaseStore phase(run_.iwa);
  const auto p = run_.simpar();
  const auto f = layout::record_view(wf::kLayout, run_.arr<const float>(da::kWaveFrequencies));
  const I32 slot = run_.nt + 2;
  const I32 spectra = nspec();
  for (I32 b = 1; b <= run_.nbdy && ierr >= 0; ++b) {
    run_.object = b;
    const I32 method = option(b, G::kWaveDriftDamping, 1);
    const I32 m28 = run_.writer.count(b, G::kWaveDriftDamping);
    if (method != kPeriodTable) {
      if (run_.storage(b, G::kWaveDriftDamping) == 2 || m28 < 1) continue;
      const bool sets = option(b, G::kWaveDriftDamping, 2) == kHeadingSets;
      const I32 nh5 = sets ? heading_count(b, kWindDampingHeadings) : 1;
      // A missing swell counts as no sets at all, so the channels are shared out among the wind
      // sea's headings alone.
      const I32 nh7 = spectra == 2 ? (sets ? heading_count(b, kSwellDampingHeadings) : 1) : 0;
      if (nh5 + nh7 < 1) continue;
      // The first three channels of the group are the time loop's.
      const I32 m = (m28 - 3) / (nh5 + nh7);
      I32 ch = run_.writer.first(b, G::kWaveDriftDamping) + 3;
      const auto rec = kbdy(b);
      const I32 nd = rec(sysdb::kbdy::kNewerDampingDirections);
      const I32 nfd = rec(sysdb::kbdy::kNewerDampingFrequencies);
      const I32 at = rec(sysdb::kbdy::kNewerDampingStart);
      const View1<const float> a58 = run_.arr<const float>(ip::WDRDMP);
      // ch runs on from the last wind sea set into the first swell set, so the order of the
      // spectra is part of the channel layout.
      for (I32 s = 1; s <= spectra && ierr >= 0 && m >= 1; ++s) {
        const I32 nh = s == 1 ? nh5 : nh7;
        const I32 k = s == 1 ? p(ipar::kWindFftFirst) : p(ipar::kSwellFftFirst);
        const I32 nw = s == 1 ? p(ipar::kWindFftCount) : p(ipar::kSwellFftCount);
        const I32 ndir = s == 1 ? run_.ndir1 : run_.ndir2;
        const std::array<float, 2> freq{f(wf::kStep),
                                  s == 1 ? f(wf::kWindFirst) : f(wf::kSwellFirst)};
        for (I32 j = 1; j <= nh && ierr >= 0; ++j) {
          if (run_.ctx.screen_amount >= 2) {
            screen(j == 1, Line().x(5).a("Calculating drift damping. Spectrum").i(s, 2)
                               .a(" Dir. ").i(j, 3).a(" of ").i(nh, 3).a(" for ")
                               .a(run_.name(b)).str());
          }
          float angle = sets ? heading(b, s == 1 ? kWindDampingHeadings : kSwellDampingHeadings,
                                       j, ierr)
                             : yaw(b);
          if (ierr < 0) return;
          angle = RAD2PI(angle);
          if (!run_.define(780, m * slot, 1, 860, ierr) || !run_.define(781, nw, 2, 861, ierr) ||
              !run_.define(782, nw, 2, 862, ierr) || !run_.define(783, nw, 2, 863, ierr) ||
              !run_.define(784, slot, 1, 864, ierr) ||
              !run_.define(786, run_.nt + 27, 1, 866, ierr)) {
            return;
          }
          const std::span<const I32> c = codes(ch, m, ierr);
          // The newer table is laid out like the drift table: frequencies, then directions, with
          // block positions counted from its start.
          const std::span<const float> cfreq = a58.subview(at, nfd, ierr).all();
          const std::span<const float> cdir = a58.subview(at + nfd, nd, ierr).all();
          if (ierr < 0) return;
          run_.label = 870;
          I32 st = 0;
          // Nine block positions go in, one per last digit 1 to 9 of the channel codes.
          WAVDF(run_.nt, run_.grav, run_.depth, pos_(6 * b - 5), pos_(6 * b - 4), angle, k,
                run_.nf, nw, ndir, buffer(s == 1 ? da::kWindDirections : da::kSwellDirections),
                run_.arr<Complex>(s == 1 ? da::kWindFftAmplitudes : da::kSwellFftAmplitudes).all(), freq, m, c, nd, nfd,
                rec.span(sysdb::kbdy::kNewerDampingWords, 9), cdir, cfreq, a58.from(at).all(),
                buffer(780), run_.arr<Complex>(781).all(), run_.arr<Complex>(782).all(),
                run_.arr<Complex>(783).all(), run_.arr<Complex>(784).all(), buffer(786),
                run_.lpu, st);
          if (st < 0) {
            ierr = -1;
            return;
          }
          if (st > 0) run_.warning = st;
          run_.label = 880;
          write_slots(b, G::kWaveDriftDamping, ch, m, ierr);
          if (ierr < 0) return;
          run_.label = 881;
          phase.release();
          ch += m;
        }
      }
      continue;
    }
    if (irbdy(b)(sysdb::irbdy::kDriftDamping) <= 0) continue;
    run_.label = 9200;
    const auto rec = kbdy(b);
    // The period is kept in the run, so it is worked out at most once here, for the first body
    // that needs it, and later bodies use the same value.
    if (!run_.wind_peak_known) {
      // No mean drift force gave the wind sea's peak period: take it from its components.
      if (!run_.define(780, run_.nf, 1, 9200, ierr)) return;
      float tp = 0.0f;
      I32 st = 0;
      SPEAK(1, p(ipar::kWindFftCount), run_.ndir1, run_.arr<const Complex>(da::kWindFftAmplitudes).all(),
            f.words().all(), tp, buffer(780), run_.lpu, st);
      if (st < 0) {
        ierr = -1;
        return;
      }
      phase.release();
      run_.wind_peak = tp;
      run_.wind_peak_known = true;
    }
    // n sets the length of the period table, which has 7 * n words.
    const I32 n = rec(sysdb::kbdy::kDriftDampingModel);
    const View1<const float> wadd = run_.arr<const float>(sysdb::ipdms::WADD);
    const std::span<const float> table = wadd.subview(rec(sysdb::kbdy::kWaddStart), 7 * n, ierr).all();
    // Six words per body: body 2 has words 7 to 12.
    const View1<float> coef = run_.arr<float>(da::kDriftDampingCoefficients).part(6 * b - 5, 6);
    if (ierr < 0) return;
    I32 st = 0;
    INWADD(n, table, run_.wind_peak, coef.all(), run_.lpu, st);
    if (st < 0) {
      ierr = -1;
      return;
    }
  }
  if (ierr >= 0) phase.clear();
}

}  // namespace

// The phases run in turn on one Loads object and stop at the first error, leaving the later ones
// undone.
void pregenerate_first_order(Run& run, I32& ierr) {
  Loads loads(run);
  loads.diffracted_points(ierr);
  if (ierr >= 0) loads.first_order(kForceTable, ierr);
  if (ierr >= 0) loads.first_order(kMotionTable, ierr);
}

// mean_drift() leaves the wind sea's peak period in the run, so this should come before
// pregenerate_qtf_and_damping(), which otherwise estimates the period from the components.
void pregenerate_drift(Run& run, I32& ierr) {
  Loads loads(run);
  loads.drift_force(ierr);
  if (ierr >= 0) {
    // The object number still names the last body of the first phase; 0 clears it before the next
    // phase starts.
    run.object = 0;
    loads.mean_drift(ierr);
  }
}

// The QTF forces and the damping use the same work array numbers for different things, so they run
// one after the other, each with its own PhaseStore.
void pregenerate_qtf_and_damping(Run& run, I32& ierr) {
  Loads loads(run);
  loads.qtf_force(ierr);
  if (ierr >= 0) {
    run.object = 0;
    loads.drift_damping(ierr);
  }
}

}  // namespace orva::prewav
