/*
 * Checks the wave objects of the co-simulation against a fake federation that records the bridge
 * calls, so the expected results are lists of integers, reals and texts. A test fills an in-memory
 * system data base, loads the class and attribute handles, runs a registration block and then its
 * first-values block, and compares the recorded calls. The handles and the object table live in
 * the shared object returned by hla_objects(), which the blocks fill and the per-step update
 * reads; a step is therefore run after both set-up blocks. The wave condition is also kept between
 * calls and has to be set before the blocks that send it.
 */
#include "cosim/hla_waves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "cosim/hla_test_records.h"
#include "extlink/hla_object_model.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/test_store_fixture.h"

namespace orva::hla_waves_test {
namespace {

using hla_testing::FakeCall;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sp = dynarr::simpar;
constexpr I32 kLpu = 6;

// Bodies with result buffers (ForceSumStore), the wave arrays, the diffracted-wave export
// records and each body's patch name.
class WaveSystem : public test_store::ForceSumStore {
 public:
  // A system word, by its layout's word.
  I32& sys(layout::word_t<sysdb::isys::kLayout> w) {
    // Returned by reference, so a test both reads and sets the word through this one accessor.
    return layout::record_view(sysdb::isys::kLayout, TestStore::isys())(w);
  }
  // Words of packed text for the system and for each body. The text array has 300 + 860 NBDY
  // words, 2020 for two bodies.
  static constexpr I32 kSystemText = 300, kBodyText = 860;

  // Builds the channel buffers first, then adds the arrays the wave code reads, and last the
  // names. Nothing is asserted here because a constructor returns no result; the outcome is left
  // in ok.
  WaveSystem(I32 nbdy, const std::vector<test_store::Channels>& channels) {
    I32 ierr = 0;
    build(nbdy, channels, ierr);
    // Sizes follow the record layouts: 7 integers and 5 reals per body for the export data, 12
    // state values per body. The wave arrays are just large enough for the tests, for example 200
    // reals of grid against the 18 that a 3 x 3 grid of complex values takes.
    define_missing(
        {test_store::ints(ip::kTexts, kSystemText + kBodyText * nbdy),
         test_store::ints(ip::KDWE, 7 * nbdy), test_store::reals(ip::RDWE, 5 * nbdy),
         test_store::doubles(dynarr::STATEW, 12 * nbdy),
         test_store::doubles(dynarr::STATOT, 12 * nbdy), test_store::reals(dynarr::kWaveGrid, 200),
         test_store::reals(dynarr::kWaveFrequencies, 5),
         test_store::reals(dynarr::kWindFftAmplitudes, 40),
         test_store::reals(dynarr::kSwellFftAmplitudes, 40),
         test_store::reals(dynarr::kCosineFrequencies, 6),
         test_store::reals(dynarr::kWindCosAmplitudes, 40),
         test_store::reals(dynarr::kSwellCosAmplitudes, 40)},
        ierr);
    // Kept now, because the name calls below use ierr again and could overwrite a failure of the
    // store.
    ok = ierr == 0;
    // The same two lengths are used below to place the patch names. If these words differed from
    // them, the code under test would look for the names at other offsets.
    sys(sysdb::isys_reader::kSystemTextWordCount) = kSystemText;
    sys(sysdb::isys::NTXBDY) = kBodyText;
    // The water depth of every test here: it returns as the 50 in the patches' rInfo and sets the
    // wave numbers of the long-crested wave.
    layout::record_view(sysdb::env::kLayout, array<float>(ip::kEnvironment))(sysdb::env::DEPTH) =
        50.0f;
    // The map gives the bodies the names B1, B2 and so on, which the messages about a body quote.
    INIT_MAP(32, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 10, 2, 0, ierr);
    for (I32 b = 1; b <= nbdy; ++b) {
      I32 id = 0;
      ADD_ID("B" + std::to_string(b), id, ORVA_NAMESPACE::kBodies, ierr);
      // The patch name ties the federates together: a master registers its object under it, and a
      // worker-only body finds the object by it.
      pack_text("PATCH" + std::to_string(b),
                array<I32>(ip::kTexts)
                    .part(static_cast<I32>(layout::word_index(
                              sysdb::body_texts::start(kSystemText, kBodyText, b),
                              sysdb::body_texts::kDiffractedExportText)),
                          30)
                    .all());
    }
    ok = ok && ierr == 0;
  }
  // Sets the two values that decide which wave objects exist: method 4 with switch 1 gives the
  // patches, methods 1 to 3 with switch 1 the long-crested wave.
  void waves(I32 method, I32 wave_switch) {
    sim(sp::METWAV) = method;
    layout::record_view(dynarr::intint::kLayout, array<I32>(dynarr::kIntegrationInts))(
        dynarr::intint::kWaveFlag) = wave_switch;
  }
  I32& sim(layout::word_t<sp::kLayout> w) {
    return layout::record_view(sp::kLayout, array<I32>(dynarr::kSimulationParameters))(w);
  }
  // Master data (NX, NY, NW, DX, DY, x0, y0, yaw) and worker data (W, NP) of body b.
  void master(I32 b, I32 nx, I32 ny, I32 nw, std::vector<float> r = {2, 3, 10, 5, 0.5235988f}) {
    // Words 1 to 4 of the body's record are the master's: flag, number of workers, NX and NY.
    // Words 5 to 7 are left alone, so a body can be given worker data as well.
    const View1<I32> k = sysdb::record(array<I32>(ip::KDWE), b, 7);
    k(1) = 1;
    k(2) = nw;
    k(3) = nx;
    k(4) = ny;
    const View1<float> rd = sysdb::record(array<float>(ip::RDWE), b, 5);
    // The view counts from 1, so r needs five values. The default is a spacing of 2 by 3 and an
    // offset (10, 5) turned by 30 degrees.
    for (I32 i = 1; i <= 5; ++i) rd(i) = View1<const float>(r)(i);
  }
  // Fills just words 5 to 7: flag, worker number W and its number of points NP. Master data set
  // earlier stays.
  void worker(I32 b, I32 w, I32 np) {
    const View1<I32> k = sysdb::record(array<I32>(ip::KDWE), b, 7);
    k(5) = 1;
    k(6) = w;
    k(7) = np;
  }
  void run_update(I32 slot, double time, I32& ierr) {
    namespace da = dynarr;
    // The slot is passed as K, the place in the result buffers from which the elevations are
    // fetched; time is the stamp of the sends.
    UPD_HLA_DIFFWAV(sys(sysdb::isys::NIKBDY), array<const I32>(ip::KBDY).all(), nbdy(),
                    array<const double>(da::STATEW).all(), array<const double>(da::STATOT).all(),
                    array<const I32>(ip::KDWE).all(), array<const float>(ip::RDWE).all(), slot,
                    time, kNblk, array<const I32>(da::kChannelTable).all(),
                    array<const I32>(da::kComponentCodes).all(), kNgrp,
                    array<float>(da::kResultBuffers).all(), kLpu, ierr);
  }

  // Stays false until the constructor has got through the store; tests assert it before relying on
  // the arrays.
  bool ok = false;
};

// Class handles 100 + class number, attribute handles 1000 + place; tables for four bodies.
void model_handles(FakeFederation& f) {
  hla_test_records::model_handles(f);
  HlaObjects& o = hla_objects();
  // One entry per body, holding its object number or -1 for a body that is skipped. Four entries
  // cover the one or two bodies used here.
  o.diffracted_waves.size(4);
}

// The calls of the fake named `name` whose first text is `attribute`.
std::vector<FakeCall> calls(const FakeFederation& f, const std::string& name,
                            const std::string& attribute) {
  // Keeps the order of the calls, so entry 0 belongs to the first object that sent the attribute.
  // Calls without texts are passed over before texts[0] is read.
  std::vector<FakeCall> r;
  for (const FakeCall& c : f.named(name)) {
    if (!c.texts.empty() && c.texts[0] == attribute) r.push_back(c);
  }
  return r;
}

// Both blocks of one kind, as the set-up runs them.
template <class Register, class First>
void both(WaveSystem& s, Register reg, First first, I32& ierr) {
  // The first values are sent only after a successful registration, since they need its objects.
  // After a failure ierr keeps the registration's code.
  reg(s.iwa(), kLpu, ierr);
  if (ierr == 0) first(s.iwa(), kLpu, ierr);
}

class HlaWavesTest : public test_support::FolderConsoleTest {};

// The grid has N_L + N_S points on a side. The large patch takes the block i, j = 1 to N_L and the
// small patch the block after it on the diagonal, here the single point (3, 3).
TEST_F(HlaWavesTest, PatchesTakeTheirBlocksOfTheGridAndExistOnlyWithMethod4AndTheSwitch) {
  for (const I32 small : {1, 0}) {
    restart();
    WaveSystem s(1, {});
    ASSERT_TRUE(s.ok);
    s.waves(4, 1);
    s.sim(sp::kPatchPointsLarge) = 2;
    s.sim(sp::kPatchPointsSmall) = small;
    layout::record_view(dynarr::intreal::kLayout, s.array<float>(dynarr::kIntegrationReals))(
        dynarr::intreal::kLargePatchLength) = 400.0f;
    layout::record_view(dynarr::intreal::kLayout, s.array<float>(dynarr::kIntegrationReals))(
        dynarr::intreal::kSmallPatchLength) = 40.0f;
    // (10 i + j, -(10 i + j)) at (i, j), i fastest, over the 3 x 3 grid (2 x 2 with N_S 0).
    const I32 n = 2 + small;
    for (I32 j = 1; j <= n; ++j) {
      for (I32 i = 1; i <= n; ++i) {
        // Place of the pair (i, j) with i fastest: on the 3 x 3 grid (1, 2) is pair 4, in words 7
        // and 8, holding 12 and -12. Each value names its indices, so a swapped row and column
        // would show.
        const I32 e = (j - 1) * n + i;
        s.array<float>(dynarr::kWaveGrid)(2 * e - 1) = static_cast<float>(10 * i + j);
        s.array<float>(dynarr::kWaveGrid)(2 * e) = -static_cast<float>(10 * i + j);
      }
    }
    hla_set_wave_condition(7, 2.5f);
    FakeFederation f;
    model_handles(f);
    // Starts non-zero to show that the registration sets ierr to 0 itself.
    I32 ierr = 9;
    both(s, hla_register_incident_waves, hla_first_values_incident_waves, ierr);
    ASSERT_EQ(ierr, 0) << output();
    const std::vector<FakeCall> reg = f.named("REGISTEROBJ");
    ASSERT_EQ(reg.size(), static_cast<std::size_t>(1 + small));
    EXPECT_EQ(reg[0].texts[0], "IncidentWave_LargePatch");
    // Object 1 with 3 attributes, their handles, then their lengths: 2 for iInfo, 6 for rInfo, and
    // 8 for the 2 x 2 complex amplitudes.
    EXPECT_EQ(f.named("INITIALIZEOBJA")[0].ints,
              (std::vector<I32>{1, 3, 1026, 1027, 1028, 2, 6, 8}));
    const std::vector<FakeCall> comp = calls(f, "UPDATEFLOATA", "fourComp");
    // The large block skips the third point of each row: after 11 and 21 comes 12, not 31.
    EXPECT_EQ(comp[0].reals, (std::vector<double>{11, -11, 21, -21, 12, -12, 22, -22}));
    EXPECT_EQ(calls(f, "UPDATEINTA", "iInfo")[0].ints, (std::vector<I32>{1, 1026, 2, 7}));
    // Length, depth, gravity, then the condition's value. Gravity is the single-precision 9.81
    // widened to double, hence the long decimal.
    EXPECT_EQ(calls(f, "UPDATEDPA", "rInfo")[0].reals,
              (std::vector<double>{400, 50, 9.8100004196166992, 2.5, 0, 0}));
    EXPECT_EQ(f.named("SENDOBJUPDATES").size(), static_cast<std::size_t>(1 + small));
    if (small == 1) {
      EXPECT_EQ(reg[1].texts[0], "IncidentWave_SmallPatch");
      EXPECT_EQ(comp[1].reals, (std::vector<double>{33, -33}));
      EXPECT_EQ(calls(f, "UPDATEINTA", "iInfo")[1].ints, (std::vector<I32>{2, 1026, 1, 7}));
      EXPECT_EQ(calls(f, "UPDATEDPA", "rInfo")[1].reals[0], 40.0);
    }
  }
  // Method 0 with the switch on, and method 4 with it off. Neither may cause a single call,
  // whichever pair of blocks runs.
  for (const auto& [method, wave_switch] : {std::pair{0, 1}, std::pair{4, 0}}) {
    restart();
    WaveSystem s(1, {});
    s.waves(method, wave_switch);
    s.sim(sp::kPatchPointsLarge) = 2;
    FakeFederation f;
    model_handles(f);
    I32 ierr = 0;
    both(s, hla_register_incident_waves, hla_first_values_incident_waves, ierr);
    both(s, hla_register_long_crested_wave, hla_first_values_long_crested_wave, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(f.calls.empty()) << method;
  }
}

// The root of w^2 = g k tanh(k h) by bisection.
double dispersion_root(double w, double g, double h) {
  // The left side grows with k, so the root stays between lo and hi. The upper end 10 is enough
  // for frequencies up to about 9.9 rad/s in this depth, and 200 halvings go past double
  // precision.
  double lo = 0.0, hi = 10.0;
  for (int i = 0; i < 200; ++i) {
    const double k = 0.5 * (lo + hi);
    (g * k * std::tanh(k * h) < w * w ? lo : hi) = k;
  }
  return 0.5 * (lo + hi);
}

TEST_F(HlaWavesTest, TheLongCrestedWaveOfMethods1And2SpansBothSeasAndOfMethod3ItsComponents) {
  // Checks the helper itself before it serves as reference. At 0.2 rad/s the depth matters: deep
  // water would give 0.04 / 9.81 = 0.0041 in place of 0.0093. At 1.2 rad/s tanh is practically 1
  // and the root is 1.44 / 9.81.
  EXPECT_NEAR(dispersion_root(0.2, 9.81, 50.0), 0.0093490, 1e-6);
  EXPECT_NEAR(dispersion_root(1.2, 9.81, 50.0), 0.146789, 1e-6);
  for (const I32 method : {1, 2}) {
    restart();
    WaveSystem s(1, {});
    s.waves(method, 1);
    // The components expected below run from 0.2 to 1.2 in steps of 0.1, which is 11. The range
    // 0.3 to 1.2 alone would give 10 and 0.2 to 0.9 alone 8, so the count shows that both are
    // covered.
    const std::vector<float> f_table{0.1f, 0.3f, 1.2f, 0.2f, 0.9f};
    for (I32 i = 1; i <= 5; ++i) {
      s.array<float>(dynarr::kWaveFrequencies)(i) = View1<const float>(f_table)(i);
    }
    s.sim(sp::kSwellFftCount) = 1;
    s.sim(sp::NT) = 16;  // c = 2 / 4
    // 22 words are 11 complex amplitudes. Swell is 100 times the wind sea, so their sum is 101 i,
    // a factor that neither sea gives alone.
    for (I32 i = 1; i <= 22; ++i) {
      s.array<float>(dynarr::kWindFftAmplitudes)(i) = static_cast<float>(i);
      s.array<float>(dynarr::kSwellFftAmplitudes)(i) = 100.0f * static_cast<float>(i);
    }
    FakeFederation f;
    model_handles(f);
    I32 ierr = 0;
    both(s, hla_register_long_crested_wave, hla_first_values_long_crested_wave, ierr);
    ASSERT_EQ(ierr, 0) << output();
    ASSERT_EQ(f.named("REGISTEROBJ")[0].texts[0], "LongCrestedWave");
    // Four attributes of lengths 1, 3, 22 and 22: the last two hold a pair for each of the 11
    // components.
    EXPECT_EQ(f.named("INITIALIZEOBJA")[0].ints,
              (std::vector<I32>{1, 4, 1042, 1043, 1044, 1045, 1, 3, 22, 22}));
    EXPECT_EQ(calls(f, "UPDATEINTA", "iInfo")[0].ints, (std::vector<I32>{1, 1042, 11}));
    const std::vector<double> info = calls(f, "UPDATEFLOATA", "fourInfo")[0].reals;
    const std::vector<double> comp = calls(f, "UPDATEFLOATA", "fourComp")[0].reals;
    ASSERT_EQ(info.size(), 22u);
    for (std::size_t k = 0; k < 11; ++k) {
      const double w = 0.2 + 0.1 * static_cast<double>(k);
      EXPECT_NEAR(info[2 * k], w, 1e-6) << k;
      const double kappa = dispersion_root(w, 9.81, 50.0);
      // The tolerance is relative because the wave numbers range from about 0.009 to 0.147.
      EXPECT_NEAR(info[2 * k + 1], kappa, 1e-4 * kappa) << k;
      // Component 0 holds words 1 and 2, so 50.5 and 101 are expected; component 10 holds words 21
      // and 22, so 1060.5 and 1111.
      const double re = static_cast<double>(2 * k + 1), im = re + 1.0;
      EXPECT_DOUBLE_EQ(comp[2 * k], 0.5 * 101.0 * re) << k;
      EXPECT_DOUBLE_EQ(comp[2 * k + 1], 0.5 * 101.0 * im) << k;
    }
  }
  // Method 3 with a negative swell count: the wind sea only.
  restart();
  WaveSystem s(1, {});
  s.waves(3, 1);
  s.sim(sp::kWindCosCount) = 4;
  // A negative count has to act as 0: the object then has 4 components, not 4 - 2 = 2.
  s.sim(sp::kSwellCosCount) = -2;
  FakeFederation f;
  model_handles(f);
  I32 ierr = 0;
  both(s, hla_register_long_crested_wave, hla_first_values_long_crested_wave, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(calls(f, "UPDATEINTA", "iInfo")[0].ints, (std::vector<I32>{1, 1042, 4}));
}

// The run's wave condition: the sea state 1 (main wind-sea direction 30 degrees), or a regular
// wave of three components stored from word 13 of RREWAV (directions 40, 50, 60 degrees).
TEST_F(HlaWavesTest, TheSelectedWaveGivesTheConditionThatTheWaveObjectsSendFirst) {
  constexpr float kThirtyDegrees = 0.5235988f, kFortyDegrees = 0.6981317f;
  struct Case {
    I32 sea, regular, method, count;
    float value;
  };
  // Record 650 holds 19 FFT and 23 cosine-series wind-sea frequencies, 4 cosine-series swell
  // frequencies and 57 active patch components.
  for (const Case& c : {Case{1, 0, 1, 19, kThirtyDegrees}, Case{1, 0, 2, 19, kThirtyDegrees},
                        Case{1, 0, 3, 23, kThirtyDegrees}, Case{1, 0, 4, 57, kThirtyDegrees},
                        Case{1, 0, 0, 0, kThirtyDegrees}, Case{0, 1, 4, 0, kFortyDegrees},
                        Case{0, 1, 3, 0, kFortyDegrees}, Case{0, 0, 4, 0, 0.0f}}) {
    SCOPED_TRACE(std::to_string(c.sea) + " " + std::to_string(c.regular) + " method " +
                 std::to_string(c.method));
    restart();
    WaveSystem s(1, {});
    ASSERT_TRUE(s.ok);
    s.waves(c.method, 1);
    // The selected sea state and regular wave, 0 for none. The last case selects neither and
    // expects 0 and 0.0.
    s.sys(sysdb::isys::IIRW) = c.sea;
    s.sys(sysdb::isys::IREW) = c.regular;
    s.sim(sp::kWindFftCount) = 19;
    s.sim(sp::kWindCosCount) = 23;
    s.sim(sp::kSwellCosCount) = 4;
    s.sim(sp::kActiveComponents) = 57;
    // One point on the large patch's side is enough for method 4 to register it; no small patch is
    // asked for, so one object results.
    s.sim(sp::kPatchPointsLarge) = 1;
    s.array<float>(ip::WADRP1)(1) = kThirtyDegrees;
    // A neighbour with another value, so that reading the wrong word of the record would show.
    s.array<float>(ip::WADRP1)(2) = 2.0f;
    layout::record_view(sysdb::irewav::kLayout,
                        s.array<I32>(ip::IREWAV))(sysdb::irewav::kComponents) = 3;
    layout::record_view(sysdb::irewav::kLayout, s.array<I32>(ip::IREWAV))(sysdb::irewav::kFirst) =
        13;
    // Four groups of three values, one value per component in each. The first direction is the
    // tenth value, in word 12 + 10 = 22 of RREWAV, which is 13 + 3 x 3 from the stored start and
    // count.
    const std::vector<float> rrewav{1, 2, 3, 12, 10, 8, 0, 0, 0, kFortyDegrees, 0.87f, 1.05f};
    for (I32 w = 1; w <= 12; ++w) s.array<float>(ip::RREWAV)(12 + w) = View1<const float>(rrewav)(w);

    const HlaWaveCondition wave = hla_wave_condition(s.iwa());
    EXPECT_EQ(wave.count, c.count);
    // Compared exactly, as the value is copied from the data and not computed.
    EXPECT_EQ(wave.value, c.value);
    // Set before the blocks run, because the first values send what is stored at that moment.
    hla_set_wave_condition(wave.count, wave.value);
    FakeFederation f;
    model_handles(f);
    I32 ierr = 0;
    both(s, hla_register_incident_waves, hla_first_values_incident_waves, ierr);
    // Both pairs run in each case, but the wave method lets at most one of them act, so a single
    // rInfo and a single iInfo are expected below.
    both(s, hla_register_long_crested_wave, hla_first_values_long_crested_wave, ierr);
    ASSERT_EQ(ierr, 0) << output();
    if (c.method == 0) {
      EXPECT_TRUE(f.calls.empty());
      continue;
    }
    const std::vector<FakeCall> rinfo = calls(f, "UPDATEDPA", "rInfo");
    const std::vector<FakeCall> iinfo = calls(f, "UPDATEINTA", "iInfo");
    ASSERT_EQ(rinfo.size(), 1u);
    ASSERT_EQ(iinfo.size(), 1u);
    if (c.method == 4) {
      // The large patch: iInfo (N_L, c_w), rInfo (L, h, g, v_w, 0, 0).
      EXPECT_EQ(iinfo[0].ints, (std::vector<I32>{1, 1026, 1, c.count}));
      ASSERT_EQ(rinfo[0].reals.size(), 6u);
      EXPECT_EQ(rinfo[0].reals[3], static_cast<double>(c.value));
    } else {
      // The long-crested wave: rInfo (v_w, 0, 0); with method 3 its wind sea is the count sent.
      EXPECT_EQ(rinfo[0].reals, (std::vector<double>{c.value, 0.0, 0.0}));
      if (c.method == 3) {
        // The object's own component count includes the swell, 23 + 4 = 27, whereas the wave
        // condition counts the 23 of the wind sea alone.
        EXPECT_EQ(iinfo[0].ints, (std::vector<I32>{1, 1042, 23 + 4}));
      }
    }
  }
}

TEST_F(HlaWavesTest, DiffractedWaveMastersDeclareTheirSharesAndSendThePatchPosition) {
  WaveSystem s(2, {});
  ASSERT_TRUE(s.ok);
  s.waves(4, 1);
  // 100 points over 3 workers give shares of 100 / 3 = 33 whole points; body 2 has 4 x 5 = 20
  // points over 2 workers, 10 each.
  s.master(1, 10, 10, 3);
  s.master(2, 4, 5, 2);
  s.worker(2, 1, 10);  // master and worker: gives up all, asks for none
  // Body 1 stands at (100, 50) with yaw 0.5, its sixth state value; the other values are not set
  // here.
  const View1<double> st = s.array<double>(dynarr::STATEW);
  st(1) = 100.0;
  st(2) = 50.0;
  st(6) = 0.5;
  FakeFederation f;
  model_handles(f);
  I32 ierr = 0;
  both(s, hla_register_diffracted_waves, hla_first_values_diffracted_waves, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const std::vector<FakeCall> init = f.named("INITIALIZEOBJA");
  ASSERT_EQ(init.size(), 2u);
  EXPECT_EQ(f.named("REGISTEROBJ")[0].texts[0], "PATCH1");
  // Six attributes: iInfo, rInfo and position with lengths 3, 2 and 3, then one elevation
  // attribute of 33 points for each of the three workers. Body 2 has two workers and so five
  // attributes.
  EXPECT_EQ(init[0].ints,
            (std::vector<I32>{1, 6, 1029, 1030, 1031, 1032, 1033, 1034, 3, 2, 3, 33, 33, 33}));
  EXPECT_EQ(init[1].ints, (std::vector<I32>{2, 5, 1029, 1030, 1031, 1032, 1033, 3, 2, 3, 10, 10}));
  // 100 points, 99 shared: one is sent by no worker.
  EXPECT_TRUE(shown("B1:     1 POINTS ARE SENT BY NO WORKER")) << output();
  const std::vector<double> p = calls(f, "UPDATEDPA", "position")[0].reals;
  ASSERT_EQ(p.size(), 3u);
  // The offset (10, 5) is turned by the sum of both yaws, 0.5 + 0.5235988 = 1.0235988: x = 100 +
  // 10 x 0.52030 - 5 x 0.85399 = 100.93303 and y = 50 + 10 x 0.85399 + 5 x 0.52030 = 61.14134.
  EXPECT_NEAR(p[0], 100.93303, 1e-5);
  EXPECT_NEAR(p[1], 61.14134, 1e-5);
  EXPECT_NEAR(p[2], 1.0235988, 1e-7);
  EXPECT_EQ(calls(f, "UPDATEINTA", "iInfo")[0].ints, (std::vector<I32>{1, 1029, 10, 10, 3}));
  std::vector<std::string> divested;
  for (const FakeCall& c : f.named("DIVESTAO"))
    divested.push_back(c.texts[0] + std::to_string(c.ints[0]));
  // Attribute name followed by object number: z12 is z1 of object 2. Body 2 gives up z1 too,
  // although it is worker 1 itself.
  EXPECT_EQ(divested, (std::vector<std::string>{"z11", "z21", "z31", "z12", "z22"}));
  EXPECT_TRUE(f.named("ACQUIREAO").empty());
  EXPECT_EQ(hla_objects().diffracted_waves.at(2), 2);
}

TEST_F(HlaWavesTest, AStepFetchesTheWorkersPointsAndSendsEachBodyOnceStamped) {
  // Body 1 holds only worker data (worker 2 of 3 points); body 2 is a master.
  WaveSystem s(2, {{{5, {47, 67}}}, {}});
  ASSERT_TRUE(s.ok);
  s.waves(4, 1);
  s.worker(1, 2, 3);
  s.master(2, 3, 3, 1);
  // Worker 2 with 3 points has the patch points 3 (2 - 1) + p = 4, 5 and 6, so the components 10 k
  // + 7 are 47, 57 and 67. Component 57 is left out of the store on purpose.
  s.set_channel(1, ChannelGroup::kDiffractedWave, 47, 2, 4.5f);
  s.set_channel(1, ChannelGroup::kDiffractedWave, 67, 2, -1.25f);
  s.set_channel(1, ChannelGroup::kDiffractedWave, 47, 1, 99.0f);  // another slot
  FakeFederation f;
  model_handles(f);
  // Stands for the object of a master in another federate. It has to exist before the first values
  // run, since they look it up by name.
  const I32 patch = f.play_object("PATCH1", "QAV.DiffractedWave");
  I32 ierr = 0;
  both(s, hla_register_diffracted_waves, hla_first_values_diffracted_waves, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // The worker-only body found the master's object by its patch name and asked for z2.
  EXPECT_EQ(hla_objects().diffracted_waves.at(1), patch);
  const std::vector<FakeCall> acquire = f.named("ACQUIREAO");
  ASSERT_EQ(acquire.size(), 1u);
  EXPECT_EQ(acquire[0].texts[0], "z2");
  EXPECT_EQ(acquire[0].ints[0], patch);
  EXPECT_EQ(acquire[0].ints[2], 3);
  // Drops the set-up's calls, so that the counts below are those of the step alone.
  f.calls.clear();
  s.run_update(2, 0.3, ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<FakeCall> z = calls(f, "UPDATEFLOATA", "z2");
  ASSERT_EQ(z.size(), 1u);
  // Compares only the worker's 3 points, because the shared buffer is sized for the larger share
  // of body 2, 9 points, and may be recorded whole.
  EXPECT_EQ(std::vector<double>(z[0].reals.begin(), z[0].reals.begin() + 3),
            (std::vector<double>{4.5, 0.0, -1.25}));  // 57 is not stored
  const std::vector<FakeCall> sends = f.named("SENDTSOBJUPDATES");
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[0].ints[0], patch);
  EXPECT_EQ(sends[1].ints[0], hla_objects().diffracted_waves.at(2));
  for (const FakeCall& c : sends) EXPECT_EQ(c.reals[0], 0.3);
  // Only the master body has a position to send; the worker-only body sends just its elevations.
  EXPECT_EQ(calls(f, "UPDATEDPA", "position").size(), 1u);

  // A refused update: the two bridge texts, 100 and 1000 characters, and -1.
  f.calls.clear();
  // The count starts again so that refusal 1 means the first call of the next step, not one of the
  // calls already made.
  f.counted = 0;
  f.refuse(1, -2, "the error", "the detail");
  clear_output();
  s.run_update(2, 0.4, ierr);
  EXPECT_EQ(ierr, -1);
  // The update stops at the refused call: nothing is sent for body 1, and body 2 is not reached.
  EXPECT_EQ(f.calls.size(), 1u);
  EXPECT_EQ(output(), "     the error\n     the detail\n");
}

// Without a master there is no share to size the buffer by, so the worker's own 50 points must do
// it. The last point is the one tested: component 10 x 50 + 7 = 507, found at index 49 of the
// values sent.
TEST_F(HlaWavesTest, AWorkerOnlyFederateSizesItsBufferByItsPoints) {
  WaveSystem s(1, {{{5, {10 * 50 + 7}}}});
  ASSERT_TRUE(s.ok);
  s.waves(4, 1);
  s.worker(1, 1, 50);
  s.set_channel(1, ChannelGroup::kDiffractedWave, 507, 1, 3.0f);
  FakeFederation f;
  model_handles(f);
  f.play_object("PATCH1", "QAV.DiffractedWave");
  I32 ierr = 0;
  both(s, hla_register_diffracted_waves, hla_first_values_diffracted_waves, ierr);
  ASSERT_EQ(ierr, 0) << output();
  s.run_update(1, 0.1, ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<FakeCall> z = calls(f, "UPDATEFLOATA", "z1");
  ASSERT_EQ(z.size(), 1u);
  ASSERT_GE(z[0].reals.size(), 50u);
  EXPECT_EQ(z[0].reals[49], 3.0);
}

// Worker numbers end at 10, so 11 is the first one refused.
TEST_F(HlaWavesTest, WorkerElevenIsRefusedAndOtherMethodsSkipTheBodies) {
  {
    WaveSystem s(1, {});
    s.waves(4, 1);
    s.worker(1, 11, 5);
    FakeFederation f;
    model_handles(f);
    I32 ierr = 0;
    hla_register_diffracted_waves(s.iwa(), kLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(shown("DIFFRACTED WAVE EXPORT OF BODY B1")) << output();
    // The data is checked before the bridge is used, so a refusal leaves no object behind.
    EXPECT_TRUE(f.calls.empty());
  }
  restart();
  WaveSystem s(2, {{{5, {17}}}, {}});
  // Method 2 has no patches to export, so both the worker body and the master body are skipped and
  // marked -1 in the object table.
  s.waves(2, 1);
  s.worker(1, 1, 1);
  s.master(2, 2, 2, 1);
  FakeFederation f;
  model_handles(f);
  I32 ierr = 0;
  both(s, hla_register_diffracted_waves, hla_first_values_diffracted_waves, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_TRUE(f.calls.empty());
  EXPECT_EQ(hla_objects().diffracted_waves.at(1), -1);
  EXPECT_EQ(hla_objects().diffracted_waves.at(2), -1);
  const std::string out = output();
  EXPECT_NE(out.find("NOT SENT WITH THIS WAVE METHOD"), std::string::npos);
  // First and last occurrence coincide, so the note appears once although two bodies have export
  // data.
  EXPECT_EQ(out.find("NOT SENT WITH THIS WAVE METHOD"),
            out.rfind("NOT SENT WITH THIS WAVE METHOD"));
  // A step with skipped bodies is no error: it makes no call and returns 0.
  s.run_update(1, 0.1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(f.calls.empty());
}

}  // namespace
}  // namespace orva::hla_waves_test
