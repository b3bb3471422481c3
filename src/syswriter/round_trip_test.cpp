// Groups written by the writers and read back by the body readers of the system description in
// the input program's mode, as the input program reads a body back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "cards/card_reader.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "store/dms.h"
#include "sysdesc/body_groups_test_fixture.h"
#include "sysdesc/body_mass.h"
#include "sysdesc/body_reader.h"
#include "sysdesc/system_reader.h"
#include "syswriter/body_group_writers.h"
#include "syswriter/body_storage_test_fixture.h"
#include "syswriter/system_update.h"
#include "syswriter/transfer_writers.h"

namespace orva::round_trip_test {
namespace {

namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;
namespace ip = sysdb::ipdms;
using body_store_test::BodyStorage;

constexpr float kRad = 3.1415927f / 180.0f;

// Relative precision of the G10.4 fields, with a floor for values near zero.
void expect_close(double back, double stored, double scale, const std::string& what) {
  EXPECT_NEAR(back, stored, 5e-4 * std::max(std::fabs(stored), scale)) << what;
}

class RoundTrip : public body_groups_test::BodyGroupsTest {
 protected:
  // A group as the body writer puts it on the file: ruler, key line, ruler, the writer's lines.
  void group(const std::string& key, const VectorSink& lines) {
    const std::string ruler = "'" + std::string(60, '=');
    cards_ += ruler + "\n" + key + "\n" + ruler + "\n";
    for (const std::string& l : lines.lines) cards_ += l + "\n";
  }
  // The system of the shared fixture's first groups and `bodies`, its bodies read as the input
  // program reads a body back: the body reader in the input program's mode.
  std::int32_t read_back(const std::string& bodies) {
    const std::string fixture = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    write_file("sys.dat", fixture.substr(0, fixture.find("ENVI DATA SPEC")) + bodies + "END\n");
    wa_ = std::make_unique<WorkArray>(400000);
    return body_store_test::read_as_input_program(*wa_, ipdms_, 2, {2026, 12, 17, 6, 0, 0});
  }
  std::int32_t read_body() {
    return read_back(body_groups_test::body("B1", "1", cards_ + "BODY LOCATION DATA\n0 0 0\n"));
  }
  // The system counters, word w of body b's record (word k from 0 of the block at w) and of its
  // read flags.
  auto counters() { return layout::record_view(sysdb::isys::kLayout, ints(ip::ISYS)); }
  std::int32_t kbdy(std::int32_t b, layout::word_t<kb::kLayout> w, std::int32_t k = 0) {
    return sysdb::record(kb::kLayout, ints(ip::KBDY), b, counters()(sysdb::isys::NIKBDY)).at(w, k);
  }
  float at(std::int32_t array, layout::word_t<kb::kLayout> start_word, std::int32_t w) {
    return reals(array)(kbdy(1, start_word) + w - 1);
  }
  std::int32_t rbdy(layout::word_t<rb::kLayout> w, std::int32_t b = 1) {
    return sysdb::record(rb::kLayout, ints(ip::IRBDY), b, counters()(sysdb::isys::NIRBDY))(w);
  }

  BodyStorage store;
  std::string cards_;
  int ierr = 0;
};

TEST_F(RoundTrip, MassStiffnessAndDamping) {
  const float cog[] = {1.5f, -0.25f, 2.0f};
  const float rmass[] = {15375.0f, 1.6951E6f, 0, 9.6094E6f, 0, 0, 1.0393E7f};
  std::array<float, 36> amat{}, stif{}, dmpl{}, dmpq{};
  const View1<float> am(amat), dl1(dmpl), dq1(dmpq);
  for (int i = 1; i <= 6; ++i) {
    for (int j = 1; j <= 6; ++j) {
      const float v = i == j ? 1000.0f * i : 10.0f * (i + j);  // symmetric
      am(i + 6 * (j - 1)) = v;
      dl1(i + 6 * (j - 1)) = 0.5f * i + 0.125f * j;
      dq1(i + 6 * (j - 1)) = -3.0f * i * j;
    }
  }
  const float stif_ref[] = {0.5f, -1.0f, 5.0f, 0, 0, 0};
  for (int k = 0; k < 6; ++k) stif[static_cast<std::size_t>(k)] = stif_ref[k];
  std::vector<float> stiffness(stif.begin(), stif.end());
  stiffness.resize(42, 0.0f);
  const View1<float> sv(stiffness);
  sv(6 + 3 + 12) = 30165.75f;
  sv(6 + 4 + 18) = 1.88536E6f;
  sv(6 + 5 + 24) = 2.47611E7f;
  // A time-dependent mass of 3 points at (-2, 0.5, 3), its record from word 2: 250 at 0 s,
  // 400.75 at 12.5 s, 100 at 40 s.
  const std::int32_t itdm[] = {3, 2};
  const float rtdm[] = {99, -2, 0.5f, 3, 0, 12.5f, 40, 250, 400.75f, 100};
  VectorSink mass, st, dl, dq;
  WRMASS(store.slot(180), 1, cog, rmass, amat, 1, 1, 1, itdm, rtdm, 0, 0, 0, {}, {}, 1, 4, mass, 6,
         ierr);
  WRSTIF(store.slot(420), stiffness, 1, 4, st, 6, ierr);
  WRDMPL(store.slot(540), dmpl, 4, dl, 6, ierr);
  WRDMPQ(store.slot(660), dmpq, 4, dq, 6, ierr);
  ASSERT_EQ(ierr, 0);
  group("BODY MASS DATA", mass);
  group("HYDROSTATIC STIFFNESS DATA", st);
  group("LINEAR DAMPING", dl);
  group("QUADRATIC DAMPING", dq);
  ASSERT_EQ(read_body(), 0) << output();
  for (std::int32_t w = 1; w <= 3; ++w) {
    EXPECT_EQ(sysdb::record(reals(ip::COG), 1, 3)(w),
              View1<const float>(std::span<const float>(cog))(w));
  }
  for (std::int32_t w = 1; w <= 7; ++w) {
    expect_close(sysdb::record(reals(ip::RMAS), 1, 7)(w),
                 View1<const float>(std::span<const float>(rmass))(w), 0,
                 "rmas " + std::to_string(w));
  }
  // A limit of the format, kept: 1.6951E6 comes back as 1.695E6.
  EXPECT_FLOAT_EQ(sysdb::record(reals(ip::RMAS), 1, 7)(2), 1.695E6f);
  EXPECT_EQ(kbdy(1, kb::kGravity), 1);
  for (std::int32_t i = 1; i <= 6; ++i) {
    for (std::int32_t j = 1; j <= 6; ++j) {
      const std::int32_t w = i + 6 * (j - 1);
      expect_close(at(ip::AMAS, kb::kAmasStart, added_mass_word(i, j)), View1<float>(amat)(w), 0,
                   "amas");
      expect_close(at(ip::DMPL, kb::kDmplStart, w), View1<float>(dmpl)(w), 0, "dmpl");
      expect_close(at(ip::DMPQ, kb::kDmpqStart, w), View1<float>(dmpq)(w), 0, "dmpq");
      expect_close(at(ip::STIF, kb::kStifStart, 6 + w), View1<float>(stiffness)(6 + w), 0, "stif");
    }
  }
  for (std::int32_t w = 1; w <= 3; ++w) {
    expect_close(at(ip::STIF, kb::kStifStart, w), View1<float>(stiffness)(w), 0, "reference");
  }
  EXPECT_EQ(kbdy(1, kb::ISTMOD), 1);

  // The point mass: its position, its mass at time 0 and bounds, its times, and the history
  // again from the mass at time 0 and the rates over each interval.
  namespace kt = sysdb::ktdm;
  namespace rt = sysdb::rtdm;
  EXPECT_EQ(rbdy(rb::kTimeDependentMass), 1);
  ASSERT_EQ(kbdy(1, kb::kTdmGroups), 1);
  const auto ktdm = layout::record_view(
      kt::kLayout, ints(ip::KTDM).subview(kbdy(1, kb::kTdmStart), kt::kWords, ierr));
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(ktdm(kt::kType), kt::kPointMass);
  ASSERT_EQ(ktdm(kt::NTTDM), 3);
  const auto r = layout::record_view(
      rt::kLayout,
      dms::array_view<double>(wa_->all(), ip::RTDM)
          .subview(ktdm(kt::kRealStart), static_cast<std::int32_t>(rt::point_mass_words(3)), ierr));
  ASSERT_EQ(ierr, 0);
  const View1<const float> stored(std::span<const float>(rtdm).subspan(1));
  for (std::int32_t w = 1; w <= 3; ++w) EXPECT_EQ(r.at(rt::XTDM, w - 1), stored(w)) << w;
  EXPECT_EQ(r(rt::kInitial), 250.0);
  EXPECT_EQ(r(rt::kMaximum), 400.75);
  EXPECT_EQ(r(rt::kMinimum), 100.0);
  double m = r(rt::kInitial);
  for (std::int32_t j = 1; j <= 3; ++j) {
    EXPECT_EQ(r(rt::time_word(j)), stored(3 + j)) << j;
    expect_close(m, stored(6 + j), 0, "mass at point " + std::to_string(j));
    if (j < 3) m += r(rt::rate_word(j, 3)) * (r(rt::time_word(j + 1)) - r(rt::time_word(j)));
  }
  EXPECT_EQ(r(rt::rate_word(3, 3)), 0.0);  // the mass stays after the last point
}

// Wave-force and motion transfer functions: 3 directions, 4 frequencies, six degrees of freedom,
// value of (dof i, direction d, frequency f) = (i + d) e^(i 0.3 (d + f)).
TEST_F(RoundTrip, FirstOrderTransferFunctions) {
  const std::int32_t nd = 3, nf = 4, block = 2 * nd * nf;
  std::vector<float> data = {0.2f, 0.4f, 0.6f, 0.8f, 0, 45 * kRad, 90 * kRad};
  std::array<std::int32_t, 6> ipos{};
  for (std::int32_t i = 1; i <= 6; ++i) {
    View1<std::int32_t>{ipos}(i) = static_cast<std::int32_t>(data.size()) + 1;
    for (std::int32_t f = 1; f <= nf; ++f) {
      for (std::int32_t d = 1; d <= nd; ++d) {
        const std::complex<float> z = std::polar(float(i + d), 0.3f * float(d + f));
        data.push_back(z.real());
        data.push_back(z.imag());
      }
    }
  }
  ASSERT_EQ(data.size(), 7u + 6 * block);
  VectorSink wave, motion;
  // Double symmetry: the input program keeps the table as given, not completed to 360 degrees.
  WRTRAN(1, store.slot(780), data, nd, nf, ipos, 2, 4, 9.81f, 100, wave, 6, ierr);
  WRTRAN(2, store.slot(900), data, nd, nf, ipos, 2, 4, 9.81f, 100, motion, 6, ierr);
  ASSERT_EQ(ierr, 0);
  // The readers keep motion transfer functions for bodies of type 2 and 3, wave forces for
  // types other than 2.
  group("FIRST ORDER WAVE EXCITATION", wave);
  const std::string located = "BODY LOCATION DATA\n0 0 0\n";
  const std::string b1 = body_groups_test::body("B1", "1", cards_ + located);
  cards_.clear();
  group("FIRST ORDER MOTION TRANSFER FUNCTION", motion);
  ASSERT_EQ(read_back(b1 + body_groups_test::body("B2", "2", cards_ + located)), 0) << output();
  struct Kind {
    std::int32_t body, array;
    layout::word_t<kb::kLayout> start, ndir, nfre, dofs;
    layout::word_t<rb::kLayout> flag;
    layout::word_t<kb::kLayout> symmetry;
  };
  for (const Kind k :
       {Kind{1, ip::F1TR, kb::kF1trStart, kb::kWaveTrfDirections, kb::kWaveTrfFrequencies,
             kb::kWaveTrfDofs, rb::kWaveTrf, kb::kWaveTrfSymmetry},
        Kind{2, ip::R1TR, kb::kR1trStart, kb::kMotionTrfDirections, kb::kMotionTrfFrequencies,
             kb::kMotionTrfDofs, rb::kMotionTrf, kb::kMotionTrfSymmetry}}) {
    const auto at = [&](std::int32_t array, layout::word_t<kb::kLayout> start_word,
                        std::int32_t w) {
      return reals(array)(kbdy(k.body, start_word) + w - 1);
    };
    EXPECT_GE(rbdy(k.flag, k.body), 1);
    const std::int32_t ndir = kbdy(k.body, k.ndir);
    ASSERT_EQ(ndir, nd) << output();
    EXPECT_EQ(kbdy(k.body, k.symmetry), 2);
    ASSERT_EQ(kbdy(k.body, k.nfre), nf);
    for (std::int32_t f = 1; f <= nf; ++f) {
      EXPECT_FLOAT_EQ(at(k.array, k.start, f), View1<float>(data)(f));
    }
    for (std::int32_t d = 1; d <= nd; ++d) {
      EXPECT_NEAR(at(k.array, k.start, nf + d), View1<float>(data)(nf + d), 1e-5);
    }
    for (std::int32_t i = 1; i <= 6; ++i) {
      const std::int32_t p = kbdy(k.body, k.dofs, i - 1);
      ASSERT_GT(p, 0);
      for (std::int32_t f = 1; f <= nf; ++f) {
        for (std::int32_t d = 1; d <= nd; ++d) {
          const std::int32_t w = p + 2 * (d - 1) + 2 * ndir * (f - 1);
          const std::complex<double> back(at(k.array, k.start, w), at(k.array, k.start, w + 1));
          const std::complex<double> z = std::polar(double(i + d), 0.3 * double(d + f));
          // Amplitude to four digits, phase to 0.01 degrees.
          EXPECT_LT(std::abs(back - z), 5e-4 * std::abs(z) + std::abs(z) * 0.01 * kRad)
              << i << " " << d << " " << f;
        }
      }
    }
  }
}

// QTF with column data: mode 1 writes no column cards, mode 3 without columns writes NCOL 0.
TEST_F(RoundTrip, QtfColumnsByMode) {
  const std::vector<float> ring = {1, 2, 3, 4, 5, 6, 7, 8};
  for (const std::int32_t mode : {1, 3}) {
    restart();
    cards_.clear();
    store.kbdy()(body_store::BodyIdx::kQtfMode) = mode;
    store.kbdy().at(body_store::BodyIdx::kQtfDofs, 2) = 4;  // heave
    store.irbdy().at(body_store::BodyStat::kQtf, 3) = 1;
    // One frequency, two directions; two direction pairs of complex values.
    const std::vector<float> data = {0.5f, 0, 90 * kRad, 1.5f, -0.5f, 2.5f, 0.25f, -3, 1};
    VectorSink q;
    WRQTF(store.slot(2340), data, 2, 2, 1, 1, mode == 1 ? ring : std::vector<float>{},
          mode == 1 ? 1 : 0, mode == 1 ? 2 : 0, 4, store.span<std::int32_t>(20),
          store.span<std::int32_t>(21), 4, q, 6, ierr);
    ASSERT_EQ(ierr, 0);
    group("QUADRATIC TRANSFER FUNCTION", q);
    ASSERT_EQ(read_body(), 0) << mode << output();
    EXPECT_GE(rbdy(rb::kQtf), 1) << mode;
    EXPECT_EQ(kbdy(1, kb::kQtfMode), mode);
    EXPECT_EQ(kbdy(1, kb::kQtfDirections), 2);
    const std::int32_t p = kbdy(1, kb::kQtfDofs, 2);
    ASSERT_GT(p, 0);
    for (std::int32_t w = 1; w <= 6; ++w) {
      expect_close(at(ip::RQTF, kb::kRqtfStart, p + w - 1), View1<const float>(data)(3 + w), 0,
                   "qtf " + std::to_string(w));
    }
  }
}

// The curves of a geometry group, read as the geometry reader reads them: each CURV DATA card
// opens a curve, its point cards hold x, y, z; the first other keyword card ends the geometry.
std::vector<std::vector<float>> curves() {
  std::vector<std::vector<float>> found;
  for (FRCARD(); !FREOF(); FRCARD()) {
    if (FRKEYL()) {
      std::string word(4, ' ');
      DECC1(word, 4);
      if (word != "CURV") break;
      found.emplace_back();
      continue;
    }
    float x = 0, y = 0, z = 0;
    FRREA3(x, y, z);
    if (FRSTAT() != 0 || found.empty()) return {};
    found.back().insert(found.back().end(), {x, y, z});
  }
  return found;
}

// Location, geometry, retardation, drift, wind and both current coefficient groups.
TEST_F(RoundTrip, EveryOtherGroup) {
  const float loc[] = {10, 20, -1.5f, 5, -3, 190};
  VectorSink location;
  WRLOCA(loc, location, 6, ierr);
  cards_ += "'" + std::string(60, '=') + "\nBODY LOCATION DATA\n'" + std::string(60, '=') + "\n";
  for (const std::string& l : location.lines) cards_ += l + "\n";

  // Two curves, of three and two points.
  const std::int32_t pair[] = {1, 3}, first[] = {1, 4, 6};
  const float xyz[] = {-50, -12, 0, 50, -12, 0, 50, 12.25f, 0, 0, 0, 10, 0.001234567f, -1e-5f, 7};
  VectorSink geometry;
  WRGEOM(pair, first, xyz, geometry, 6, ierr);
  // The body reader passes over the geometry; the groups after it must still read as written.
  group("BODY GEOMETRY DATA", geometry);
  {
    // Read back through the card reader, up to the key that follows the group.
    std::string text;
    for (const std::string& l : geometry.lines) text += l + "\n";
    input(text + "BODY MASS DATA\n");
    const std::vector<std::vector<float>> back = curves();
    ASSERT_EQ(back.size(), 2u);
    ASSERT_EQ(back[0].size(), 9u);
    ASSERT_EQ(back[1].size(), 6u);
    std::size_t k = 0;
    for (const auto& c : back) {
      for (const float v : c) {
        expect_close(v, xyz[k], 0, "point coordinate " + std::to_string(k));  // G12.6
        ++k;
      }
    }
  }

  const float cog[] = {0, 0, 1}, rmass[] = {100, 1, 0, 1, 0, 0, 1};
  VectorSink mass;
  WRMASS(store.slot(180), 1, cog, rmass, {}, 0, 0, 0, {}, {}, 0, 0, 0, {}, {}, 0, 4, mass, 6, ierr);
  group("BODY MASS DATA", mass);

  std::vector<float> rret = {0.25f};
  for (int k = 1; k <= 17; ++k) rret.push_back(1.0f / float(k));
  const std::int32_t iret[] = {1, 1, 6, 2, 3, 5, 11, 8};
  VectorSink reta;
  WRRETA(store.slot(300), iret, rret, 2, 4, reta, 6, ierr);
  group("RETARDATION FUNCTION", reta);

  // Drift: 3 directions, 2 frequencies, surge and yaw.
  std::vector<float> drift = {0.4f, 0.8f, 0, 45 * kRad, 90 * kRad};
  for (int k = 1; k <= 12; ++k) drift.push_back(10.0f * float(k) - 55.5f);
  const std::int32_t dpos[] = {6, 0, 0, 0, 0, 12}, dflag[] = {1, 0, 0, 0, 0, 1};
  VectorSink wadr;
  WRDRFO(store.slot(1500), drift, 3, 2, dpos, 2, dflag, 4, wadr, 6, ierr);
  group("SECOND ORDER WAVE DRIFT", wadr);

  // Coefficients: 3 directions each, after their leading values.
  auto coefficients = [](std::vector<float> lead) {
    for (const float d : {0.0f, 45.0f, 90.0f}) lead.push_back(d * kRad);
    for (int k = 1; k <= 18; ++k) lead.push_back(0.5f * float(k) - 2.0f);
    return lead;
  };
  const std::vector<float> wind = coefficients({300, 25}), c1 = coefficients({}),
                           c2 = coefficients({2.9f, 100, 50});
  VectorSink w, l1, q2;
  // With double symmetry, kept as given by the input program.
  WRCOEF(1, store.slot(1020), wind, 3, 2, 4, w, 6, ierr);
  WRCOEF(2, store.slot(1140), c1, 3, 2, 4, l1, 6, ierr);
  WRCOEF(3, store.slot(1260), c2, 3, 2, 4, q2, 6, ierr);
  ASSERT_EQ(ierr, 0);
  group("WIND FORCE COEFFICIENTS", w);
  group("LINEAR CURRENT COEFFICIENTS", l1);
  group("QUADRATIC CURRENT COEFFICIENTS", q2);
  ASSERT_EQ(read_back(body_groups_test::body("B1", "1", cards_)), 0) << output();

  const View1<float> pos = sysdb::record(reals(ip::POSINI), 1, 6);
  EXPECT_EQ(pos(1), 10.0f);
  EXPECT_EQ(pos(3), -1.5f);
  EXPECT_NEAR(pos(4), 5 * kRad, 1e-6);
  EXPECT_NEAR(pos(5), -3 * kRad, 1e-6);
  EXPECT_NEAR(pos(6), -170 * kRad, 1e-5);  // 190 degrees, brought into -180..180
  EXPECT_EQ(kbdy(1, kb::kRetardationUse), 2);
  EXPECT_EQ(rbdy(rb::kRetardation), 1);
  EXPECT_EQ(reals(ip::RETF)(kbdy(1, kb::kRetardationStart)), 0.25f);  // the time step
  for (std::int32_t v = 2; v <= 18; ++v) {
    expect_close(reals(ip::RETF)(kbdy(1, kb::kRetardationStart) + v - 1), View1<float>(rret)(v), 0,
                 "retardation " + std::to_string(v));
  }

  const std::int32_t ndir = kbdy(1, kb::kDriftDirections);
  ASSERT_EQ(ndir, 3);
  EXPECT_EQ(kbdy(1, kb::kDriftSymmetry), 2);
  EXPECT_EQ(kbdy(1, kb::kDriftFrequencies), 2);
  for (const std::int32_t j : {1, 6}) {
    const std::int32_t p = kbdy(1, kb::kDriftDofs, j - 1);
    ASSERT_GT(p, 0);
    for (std::int32_t f = 1; f <= 2; ++f) {
      for (std::int32_t d = 1; d <= 3; ++d) {
        expect_close(
            at(ip::WADR, kb::kWadrStart, p + (d - 1) + ndir * (f - 1)),
            View1<float>(drift)(View1<const std::int32_t>(std::span<const std::int32_t>(dpos))(j) +
                                (d - 1) + 3 * (f - 1)),
            0, "drift");
      }
    }
  }
  struct Coef {
    std::int32_t array;
    layout::word_t<kb::kLayout> start, ndir, symmetry;
    std::int32_t lead;
    const std::vector<float>& stored;
  };
  for (const Coef c :
       {Coef{ip::WICO, kb::kWicoStart, kb::kWindDirections, kb::kWindSymmetry, 2, wind},
        Coef{ip::C1CO, kb::kC1coStart, kb::kLinearCurrentDirections, kb::kLinearCurrentSymmetry, 0,
             c1},
        Coef{ip::C2CO, kb::kC2coStart, kb::kQuadraticCurrentDirections,
             kb::kQuadraticCurrentSymmetry, 3, c2}}) {
    const std::int32_t n = kbdy(1, c.ndir);
    ASSERT_EQ(n, 3) << c.array;
    EXPECT_EQ(kbdy(1, c.symmetry), 2) << c.array;
    for (std::int32_t d = 1; d <= 3; ++d) {
      EXPECT_NEAR(at(c.array, c.start, c.lead + d), View1<const float>(c.stored)(c.lead + d), 1e-5)
          << c.array;
      for (std::int32_t k = 1; k <= 6; ++k) {
        expect_close(at(c.array, c.start, c.lead + d + k * n),
                     View1<const float>(c.stored)(c.lead + d + 3 * k), 1, "coefficient");
      }
    }
  }
  EXPECT_EQ(at(ip::C2CO, kb::kC2coStart, 1), 2.0f);  // the strip code, truncated
}

// Both drift-damping layouts, each on its own body.
TEST_F(RoundTrip, DriftDampingLayouts) {
  // Two periods; surge and sway hold megagram values past F9.3.
  const std::vector<float> wadd = {8, 12, 1, 123456.789f, -123456.789f, 4,  5,
                                   6, 7,  8, 9,           10,           11, 12};
  VectorSink simplified;
  WRWADD(store.slot(2220), wadd, 2, 1, 1, 4, simplified, 6, ierr);  // method code 1
  ASSERT_EQ(ierr, 0);
  group("WAVE DRIFT DAMPING", simplified);
  ASSERT_EQ(read_body(), 0) << output();
  EXPECT_EQ(rbdy(rb::kDriftDamping), 1);
  // The reader keeps the periods and the surge and sway coefficients in the writer's layout
  // (it sets the other four to zero): the megagram values came back from their exponent fallback.
  const View1<const float> w(wadd);
  for (std::int32_t k = 1; k <= 6; ++k) {
    const double v = w(k);
    EXPECT_NEAR(at(ip::WADD, kb::kWaddStart, k), v, (v < 0 ? 5e-3 : 5e-4) * std::fabs(v)) << k;
  }

  restart();
  cards_.clear();
  const std::vector<float> newman = {0.3f, 0.6f, 0, 90 * kRad, 1, 2, 3, 4};
  const std::int32_t ipos[] = {0, 0, 0, 0, 5, 0, 0, 0, 0};
  // Newman's method needs the drift coefficients.
  const std::vector<float> drift = {0.3f, 0.6f, 0, 90 * kRad, 1, 2, 3, 4};
  const std::int32_t dpos[] = {5, 0, 0, 0, 0, 0}, dflag[] = {1, 0, 0, 0, 0, 0};
  VectorSink d, n;
  WRDRFO(store.slot(1500), drift, 2, 2, dpos, 0, dflag, 4, d, 6, ierr);
  group("SECOND ORDER WAVE DRIFT", d);
  WRWAD2(store.slot(2220), newman, 2, 2, 0, ipos, 2, 4, n, 6, ierr);  // method code 2
  group("WAVE DRIFT DAMPING", n);
  ASSERT_EQ(read_body(), 0) << output();
  EXPECT_EQ(rbdy(rb::kDriftDamping), 2);
  EXPECT_EQ(kbdy(1, kb::kNewerDampingDirections), 2);
  EXPECT_EQ(kbdy(1, kb::kNewerDampingFrequencies), 2);
  // Frequencies, directions and the B22 block in the writer's layout.
  const View1<const float> stored(newman);
  for (std::int32_t w = 1; w <= 4; ++w) {
    EXPECT_NEAR(at(ip::WDRDMP, kb::kNewerDampingStart, w), stored(w), 1e-5) << w;
  }
  const std::int32_t p = kbdy(1, kb::kNewerDampingWords, 4);
  ASSERT_GT(p, 0);
  for (std::int32_t w = 0; w < 4; ++w) {
    expect_close(at(ip::WDRDMP, kb::kNewerDampingStart, p + w), stored(5 + w), 0, "b22");
  }
}

// The drift group as the body updater writes it from the store: status word 27 holds the count
// of components and words 28-33 their flags, so each component goes to its own block, and the
// system reader takes each back from its block. Layouts as the importers leave them: surge, sway
// and yaw by momentum conservation (WAMIT, TORKA: the positions of the absent components repeat
// the one before), all six by pressure integration, and surge, sway and yaw with the absent
// positions 0 (DUNSTE). The value of component j at direction d and frequency f is
// 100 j + 10 d + f.
TEST_F(RoundTrip, DriftComponentsInTheirOwnBlocks) {
  struct Case {
    const char* layout;
    std::array<std::int32_t, 6> flags, positions;
  };
  constexpr std::int32_t D = 3, F = 2, DF = D * F, first = D + F + 1;
  const Case cases[] = {
      {"momentum", {1, 1, 0, 0, 0, 1}, {first, first + DF, first + DF, first + DF, first + DF,
                                        first + 2 * DF}},
      {"pressure", {1, 1, 1, 1, 1, 1}, {first, first + DF, first + 2 * DF, first + 3 * DF,
                                        first + 4 * DF, first + 5 * DF}},
      {"three, absent at 0", {1, 1, 0, 0, 0, 1}, {first, first + DF, 0, 0, 0, first + 2 * DF}},
  };
  static constexpr std::array<const char*, 6> kTitles = {"SURGE", "SWAY",  "HEAVE",
                                                        "ROLL",  "PITCH", "YAW"};
  const std::int32_t lun = ISETMC(mc::kSystemDescriptionUnit);
  const std::string fixture = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    BodyStorage b;
    namespace bs = body_store;
    b.kbdy()(bs::BodyIdx::IBDTYP) = 1;
    View1<float> loc = b.define<float>(bs::array::kLocation, 6);
    for (std::int32_t k = 1; k <= 6; ++k) loc(k) = 0.0f;
    b.irbdy()(bs::BodyStat::kLocation) = 1;
    std::int32_t count = 0;
    for (const std::int32_t f : c.flags) count += f;
    View1<float> drift = b.define<float>(bs::array::kDrift, D + F + count * DF);
    drift(1) = 0.4f;
    drift(2) = 0.8f;
    for (std::int32_t d = 1; d <= D; ++d) drift(F + d) = 90.0f * static_cast<float>(d - 1) * kRad;
    for (std::int32_t j = 1; j <= 6; ++j) {
      const std::int32_t ipos = c.positions.at(static_cast<std::size_t>(j - 1));
      const std::int32_t flag = c.flags.at(static_cast<std::size_t>(j - 1));
      b.kbdy().at(bs::BodyIdx::kDriftDofs, j - 1) = ipos;
      b.irbdy().at(bs::BodyStat::kDriftForces, j) = flag;
      if (flag == 0) continue;
      for (std::int32_t f = 1; f <= F; ++f)
        for (std::int32_t d = 1; d <= D; ++d)
          drift(ipos + (d - 1) + D * (f - 1)) = static_cast<float>(100 * j + 10 * d + f);
    }
    b.irbdy()(bs::BodyStat::kDriftForces) = count;
    b.kbdy()(bs::BodyIdx::kDriftDirections) = D;
    b.kbdy()(bs::BodyIdx::kDriftFrequencies) = F;
    b.kbdy()(bs::BodyIdx::kWadrStart) = 1;
    b.kbdy()(bs::BodyIdx::kDriftSymmetry) = 0;
    units().close(lun);
    write_file("sys.dat", fixture.substr(0, fixture.find("ENVI DATA SPEC")) + "END\n");
    OpenOptions o;
    o.status = FileStatus::Old;
    ASSERT_EQ(units().open(lun, "sys.dat", o), 0);
    std::int32_t ibody = 1, nbody = 0, status = 0;
    SYSUPB(b.iwa(), lun, "sys.dat", "B1", ibody, nbody, 1, 1, 6, 1, 0, {}, {}, 6, status);
    ASSERT_EQ(status, 0) << output();
    SYSUPB(b.iwa(), lun, "sys.dat", "B1", ibody, nbody, 14, 1, 6, 1, 0, {}, {}, 6, status);
    ASSERT_EQ(status, 0) << output();
    units().close(lun);
    const std::string file = read_file("sys.dat");
    for (std::size_t k = 0; k < 6; ++k) {
      const std::string title = std::string("\n") + kTitles.at(k) + " WAVE DRIFT COEFFICIENTS";
      EXPECT_EQ(file.find(title) != std::string::npos, c.flags.at(k) == 1) << title << file;
    }
    wa_ = std::make_unique<WorkArray>(400000);
    ASSERT_EQ(body_store_test::read_as_input_program(*wa_, ipdms_, 2, {2026, 12, 19, 6, 0, 0}), 0)
        << output();
    ASSERT_EQ(kbdy(1, kb::kDriftDirections), D);
    ASSERT_EQ(kbdy(1, kb::kDriftFrequencies), F);
    for (std::int32_t j = 1; j <= 6; ++j) {
      const std::int32_t p = kbdy(1, kb::kDriftDofs, j - 1);
      if (c.flags.at(static_cast<std::size_t>(j - 1)) == 0) {
        EXPECT_EQ(p, 0) << "component " << j;
        continue;
      }
      ASSERT_GT(p, 0) << "component " << j;
      for (std::int32_t f = 1; f <= F; ++f)
        for (std::int32_t d = 1; d <= D; ++d)
          EXPECT_EQ(at(ip::WADR, kb::kWadrStart, p + (d - 1) + D * (f - 1)),
                    static_cast<float>(100 * j + 10 * d + f))
              << "component " << j << " direction " << d << " frequency " << f;
    }
  }
}

}  // namespace
}  // namespace orva::round_trip_test
