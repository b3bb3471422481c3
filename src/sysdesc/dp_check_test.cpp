#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/views.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "sysdesc/coupling_check.h"

namespace orva::dp_check_test {
namespace {

namespace ns = ORVA_NAMESPACE;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace kc = sysdb::kcpl;
namespace kd = sysdb::kdyn;
constexpr std::int32_t kLpu = 6;
constexpr std::int32_t kNikbdy = 200;
constexpr std::int32_t kNirbdy = 70;
constexpr std::int32_t kNikcpl = 40;
constexpr std::int32_t kNikcpt = 20;
constexpr std::int32_t kDpWords = 60;
constexpr std::int32_t kDpReals = 200;

// Bodies "B1".."Bn" of which some have a positioning system, and couplings resolved as the
// coupling check leaves them.
class DpCheckTest : public test_support::FolderConsoleTest {
 protected:
  void bodies(std::int32_t n) {
    std::int32_t ierr = 0, id = 0;
    INIT_MAP(ns::kNamespaceCount, ierr);
    for (const std::int32_t s : {ns::kBodies, ns::kCouplings, ns::kControlReferences})
      INIT_NAMESPACE(s, 4, 2, 0, ierr);
    for (std::int32_t b = 1; b <= n; ++b) ADD_ID("B" + std::to_string(b), id, ns::kBodies, ierr);
    ASSERT_EQ(ierr, 0);
    isys_.assign(250, 0);
    const auto sys = layout::record_view(sy::kLayout, View1(isys_));
    sys(sy::NBDY) = n;
    sys(sy::NIKCPL) = kNikcpl;
    sys(sy::NIKCPT) = kNikcpt;
    ikbdy_.assign(static_cast<std::size_t>(n * kNikbdy), 0);
    irbdy_.assign(static_cast<std::size_t>(n * kNirbdy), 0);
    kdyn_.assign(static_cast<std::size_t>(n * kDpWords), 0);
    rdyn_.assign(static_cast<std::size_t>(n * kDpReals), -9.0f);
    kcpt_.assign(kNikcpt, 0);
    rcpt_ = {0.0f, 0.0f, 0.0f, 0.0f, 11.0f, 12.0f};
    const auto point = layout::record_view(sysdb::kcpt::kLayout, View1(kcpt_));
    point(sysdb::kcpt::kRealStart) = 5;  // point 1 at local (11, 12)
  }
  sysdb::kbdy::Record<std::int32_t> kbdy(std::int32_t b) {
    return sysdb::record(kb::kLayout, View1(ikbdy_), b, kNikbdy);
  }
  // Word w of body b's positioning record (by its offset from the body's KBDY word, as the
  // check reads it), or word k on from it.
  std::int32_t& dyn(std::int32_t b, std::int32_t w) {
    return View1(kdyn_)(kbdy(b)(kb::kDpRecord) + w);
  }
  std::int32_t& dyn(std::int32_t b, layout::word_t<kd::kLayout> w, std::int32_t k = 0) {
    return View1(kdyn_)(
        static_cast<std::int32_t>(layout::word_index(kbdy(b)(kb::kDpRecord), w, k)));
  }
  // A positioning system on body b with controller `type` against reference `ref`.
  void dp(std::int32_t b, std::int32_t type, std::string_view ref, std::int32_t group = 1) {
    sysdb::record(sysdb::irbdy::kLayout, View1(irbdy_), b, kNirbdy)(sysdb::irbdy::kDpGroup) = 1;
    kbdy(b)(kb::kDpGroupKind) = group;
    kbdy(b)(kb::kDpRecord) = (b - 1) * kDpWords;
    kbdy(b)(kb::kDpRealRecord) = (b - 1) * kDpReals;
    dyn(b, kd::kController) = type;
    pack_text(pad(ref, 8), View1(kdyn_).span(static_cast<std::int32_t>(layout::word_index(
                                                 kbdy(b)(kb::kDpRecord), kd::kReference)),
                                             2));
  }
  // A coupling of `kind` from body b1 to b2, real P + k holding k + 1.5.
  std::int32_t coupling(std::string_view name, std::int32_t kind, std::int32_t b1,
                        std::int32_t b2) {
    std::int32_t id = 0, ierr = 0;
    ADD_ID(name, id, ns::kCouplings, ierr);
    kcpl_.resize(static_cast<std::size_t>(id * kNikcpl), 0);
    rcpl_.resize(static_cast<std::size_t>(id * 10), 0.0);
    const auto c = sysdb::record(kc::kLayout, View1(kcpl_), id, kNikcpl);
    c(kc::kType) = kind;
    c(kc::kRealStart) = (id - 1) * 10 + 1;
    c(kc::kBody1) = b1;
    c(kc::kBody2) = b2;
    const View1 reals(rcpl_);
    for (std::int32_t k = 1; k <= 10; ++k) reals((id - 1) * 10 + k) = 0.5 + k;
    return id;
  }
  // Hawsers of body b (mode 4 of a type-2 controller) after a list of counts.
  void hawsers(std::int32_t b, const std::vector<std::int32_t>& counts,
               const std::vector<std::string>& names) {
    dyn(b, kd::kMode) = kd::kHawserMode;
    dyn(b, kd::kListCount) = static_cast<std::int32_t>(counts.size());
    for (std::size_t j = 0; j < counts.size(); ++j)
      dyn(b, kd::kListCount, 1 + static_cast<std::int32_t>(j)) = counts[j];
    const std::int32_t ih = static_cast<std::int32_t>(kd::hawser_count(counts.size()));
    dyn(b, ih) = static_cast<std::int32_t>(names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
      std::int32_t id = 0, ierr = 0;
      ADD_ID(names[k], id, ns::kControlReferences, ierr);
      dyn(b, ih + 2 + 3 * static_cast<std::int32_t>(k)) = id;
    }
  }
  std::int32_t ih(std::int32_t b) {
    return static_cast<std::int32_t>(kd::hawser_count(dyn(b, kd::kListCount)));
  }
  float rdyn(std::int32_t b, std::int32_t offset) {
    return View1(rdyn_)(kbdy(b)(kb::kDpRealRecord) + offset);
  }
  std::int32_t run() {
    std::int32_t ierr = 5;
    CHCKDP(isys_, kNikbdy, ikbdy_, kNirbdy, irbdy_, kdyn_, rdyn_, kcpl_, rcpl_, kcpt_, rcpt_, kLpu,
           ierr);
    return ierr;
  }
  static std::string line70(std::string_view text) { return "\n " + pad(text, 70) + "\n"; }

  std::vector<std::int32_t> isys_, ikbdy_, irbdy_, kdyn_, kcpl_, kcpt_;
  std::vector<float> rdyn_, rcpt_;
  std::vector<double> rcpl_;
};

TEST_F(DpCheckTest, ReferenceBodies) {
  bodies(4);
  dp(1, 1, "GLOBAL");
  dp(2, 1, "GUIDANCE");
  dp(3, 1, "guidance");
  dp(4, 4, "NOWHERE");  // the external link's controller is not examined
  dyn(1, kd::kReferenceBody) = 7;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(dyn(1, kd::kReferenceBody), 0);
  EXPECT_EQ(dyn(2, kd::kReferenceBody), 0);
  EXPECT_EQ(output(), line70("*** ERROR, BODY <B3      >") +
                          "     BODY <guidance> USED IN DP REFERENCE\n"
                          "     IS NOT DEFINED ON SYSTEM FILE\n"
                          "\n"
                          " *** ERROR RETURN FROM ROUTINE - CHCKDP\n"
                          " *** AT OR NEAR LABEL    0, IERR =   -1   ***\n"
                          "\n");
}

TEST_F(DpCheckTest, AnotherBodyIsFoundAndItselfIsNot) {
  bodies(3);
  dp(1, 1, "B3");
  dp(2, 1, "B2");
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(dyn(1, kd::kReferenceBody), 3);
  EXPECT_TRUE(shown("     BODY <B2      > USED IN DP REFERENCE\n")) << output();
}

TEST_F(DpCheckTest, HawsersGetCouplingSignAndAttachment) {
  bodies(5);
  // C1: a simple wire from body 2 to body 5, its end 2 at coupling point 1; C2: a fixed
  // elongation from body 2 to body 5 with both ends at the bodies.
  const std::int32_t c1 = coupling("C1", kc::kSimpleWire, 2, 5);
  const std::int32_t c2 = coupling("C2", kc::kFixedElongation, 2, 5);
  sysdb::record(kc::kLayout, View1(kcpl_), c1, kNikcpl)(kc::kPoint2) = 1;
  dp(5, kd::kHawserController, "GLOBAL", 1);
  hawsers(5, {2, 1}, {"C1", "C2"});
  dp(2, kd::kHawserController, "GLOBAL", 2);
  hawsers(2, {3}, {"C2", "C1"});
  const std::int32_t ih2 = ih(2);
  dyn(2, kd::kContLayoutCount) = 5;
  dyn(2, ih2 + 7) = 2;  // the two counts behind two hawsers
  dyn(2, ih2 + 8) = 3;
  ASSERT_EQ(run(), 0) << output();
  EXPECT_EQ(output(), "");
  // Body 5 is the higher body of both hawsers: +1, end 2; DYNA POSI SYST layout, S = 8 + 6.
  const std::int32_t ih5 = ih(5);
  EXPECT_EQ(dyn(5, ih5 + 2), c1);
  EXPECT_EQ(dyn(5, ih5 + 3), 1);
  EXPECT_EQ(dyn(5, ih5 + 5), c2);
  EXPECT_EQ(dyn(5, ih5 + 6), 1);
  const std::int32_t h5 = 88 + 14;
  EXPECT_EQ(rdyn(5, h5), 11.0f);  // the coupling point
  EXPECT_EQ(rdyn(5, h5 + 1), 12.0f);
  EXPECT_EQ(rdyn(5, h5 + 3), 7.5f);  // fixed elongation, end 2: P+6, P+7
  EXPECT_EQ(rdyn(5, h5 + 4), 8.5f);
  // Body 2, end 1 of both: -1; DYNA POSI CONT layout, 5 + 2 * 3 + 43 + S = 10.
  EXPECT_EQ(dyn(2, ih2 + 2), c2);
  EXPECT_EQ(dyn(2, ih2 + 3), -1);
  EXPECT_EQ(dyn(2, ih2 + 5), c1);
  EXPECT_EQ(dyn(2, ih2 + 6), -1);
  const std::int32_t h2 = 5 + 6 + 43 + 10;
  EXPECT_EQ(rdyn(2, h2), 4.5f);  // fixed elongation, end 1: P+3, P+4
  EXPECT_EQ(rdyn(2, h2 + 1), 5.5f);
  EXPECT_EQ(rdyn(2, h2 + 3), 3.5f);  // simple wire, end 1: P+2, P+3
  EXPECT_EQ(rdyn(2, h2 + 4), 4.5f);
}

TEST_F(DpCheckTest, HawserFaults) {
  struct Case {
    std::string hawser;
    std::int32_t kind;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"NONE", kc::kSimpleWire, {"The hawser <NONE    >", "is not a valid Coupling Name"}},
      {"C1",
       kc::kFender,
       {"The hawser <C1      >", "should be a simple wire coupling",
        "or a fixed elongation coupling"}},
      {"C2", kc::kSimpleWire, {"The hawser <C2      >", "is not connected to <B1      >"}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.hawser);
    restart();
    bodies(3);
    coupling("C1", t.kind, 1, 2);
    coupling("C2", kc::kSimpleWire, 2, 3);
    dp(1, kd::kHawserController, "B9");  // a missing reference is reported first
    hawsers(1, {}, {t.hawser});
    dp(2, 1, "B7");  // not reached
    EXPECT_EQ(run(), -1);
    std::string expected = line70("*** ERROR, BODY <B1      >") +
                           "     BODY <B9      > USED IN DP REFERENCE\n"
                           "     IS NOT DEFINED ON SYSTEM FILE\n" +
                           line70("*** ERROR, BODY <B1      >");
    for (const std::string& l : t.lines) expected += line70(l);
    expected +=
        "\n"
        " *** ERROR RETURN FROM ROUTINE - CHCKDP\n"
        " *** AT OR NEAR LABEL    0, IERR =   -1   ***\n"
        "\n";
    EXPECT_EQ(output(), expected);
  }
}

}  // namespace
}  // namespace orva::dp_check_test
