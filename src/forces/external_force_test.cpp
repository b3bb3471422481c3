#include "forces/external_force.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "extlink/ext_states.h"
#include "extlink/hla_objects.h"
#include "extlink/user_libraries.h"
#include "forces/force_sum_test_system.h"
#include "gfexfo_library.h"
#include "runadmin/id_map.h"

namespace orva::external_force_test {
namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kx = sysdb::kxfo;
namespace rx = sysdb::rxfo;
namespace da = dynarr;

constexpr I32 kBody = 2;
constexpr I32 kIntRoom = 40, kRealRoom = 40;
// Rolled 90 degrees: body y along global z, body z along global -y.
constexpr std::array<double, 9> kRoll90 = {1, 0, 0, 0, 0, 1, 0, -1, 0};

// Two bodies; body 2 holds one external force (records at KXFO and RXFO word 1) with the input
// series channels of codes 11..16 in group 25, and is rolled 90 degrees.
class ExternalForceTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    I32 ierr = 0;
    std::vector<I32> codes;
    for (I32 c = 10; c <= 19; ++c) codes.push_back(c);
    sys_.build(2, {{}, {{25, codes}}}, ierr);
    sys_.define({test_store::ints(ip::KXFO, kIntRoom), test_store::reals(ip::RXFO, kRealRoom),
                 test_store::ints(da::kExternalStorage, 4)},
                ierr);
    ASSERT_EQ(ierr, 0);
    const auto isys = layout::record_view(sysdb::isys::kLayout, sys_.array<I32>(ip::ISYS));
    isys(sy::MAXXFO) = 1;
    const sysdb::kbdy::Lists lists{isys(sy::NFIXBD), 0, 0, 0, 0, 0, 1};
    const auto kb = layout::record_view(sysdb::kbdy::kLayout, sys_.kbdy(kBody));
    kb(sysdb::kbdy::kExternalForceCount) = 1;
    kb(lists.xfo_int(1)) = 1;
    kb(lists.xfo_real(1)) = 1;
    kb(lists.xfo_storage(1)) = 1;
    layout::record_view(sysdb::irbdy::kLayout,
                        sys_.irbdy(kBody))(sysdb::irbdy::kExternalForceGroup) = 1;
    for (I32 c = 1; c <= 9; ++c) sysdb::record(sys_.array<double>(da::BODTRA), kBody, 9)(c) = View1{std::span(kRoll90)}(c);
    kind(1, 0);
    point(1, 0, 0);
    vector({0, 0, 10, 0, 0, 0});
    const auto ipar =
        layout::record_view(dynarr::intint::kLayout, sys_.array<I32>(da::kIntegrationInts));
    ipar(da::intint::ISTART) = 1;
    ipar(da::intint::kLastStep) = 4;
  }

  layout::RecordOf<kx::kLayout, I32> kxfo() {
    return layout::record_view(kx::kLayout, sys_.array<I32>(ip::KXFO));
  }
  layout::RecordOf<rx::kLayout, float> rxfo() {
    return layout::record_view(rx::kLayout, sys_.array<float>(ip::RXFO));
  }
  void kind(I32 k, I32 frame) {
    kxfo()(kx::kKind) = k;
    kxfo()(kx::kFrame) = frame;
  }
  void point(float x, float y, float z) {
    rxfo()(rx::XLXF) = x;
    rxfo()(rx::YLXF) = y;
    rxfo()(rx::ZLXF) = z;
  }
  void vector(const std::array<float, 6>& v) {
    for (I32 c = 1; c <= 6; ++c) rxfo().at(rx::FX, c - 1) = View1{v}(c);
  }
  std::vector<double> force(const ExternalForceCall& call, I32& ierr) {
    std::array<double, 6> f{};
    x_.fill(-1.0f);
    FOEXT(sys_.iwa(), kBody, 1, call, f, x_, ierr);
    return {f.begin(), f.end()};
  }
  std::vector<float> out(I32 first, I32 n) const {
    return {x_.begin() + first - 1, x_.begin() + first - 1 + n};
  }
  static ExternalForceCall dynamic_call(I32 istep = 1, I32 it = 1, I32 isub = 1) {
    ExternalForceCall c;
    c.dt = 1.0;
    c.dtsub = 0.5;
    c.istep = istep;
    c.it = it;
    c.isub = isub;
    c.lpu = 6;
    return c;
  }
  static ExternalForceCall static_call() {
    ExternalForceCall c;
    c.iprog = 2;
    c.lpu = 6;
    return c;
  }

  force_test::ForceSumSystem sys_{400'000};
  std::array<float, 10> x_{};
};

// A vector of 10 along global z at the attack point (1, 0, 0) of the rolled body: global axes give
// body y, body axes keep z; the lever adds p x F. The co-simulated kinds store the global force
// and the total moment turned back into global axes.
TEST_F(ExternalForceTest, FramesAndOutputRecordByKind) {
  struct Case {
    I32 kind, frame;
    std::vector<double> f;
    std::vector<float> x;
  };
  const Case cases[] = {
      {1, 0, {0, 10, 0, 0, 0, 10}, {10, 0, 10, 0, 0, 0, 10, 0, 0, 0}},
      {1, 1, {0, 0, 10, 0, -10, 0}, {10, 0, 0, 10, 0, -10, 0, 0, 0, 0}},
      {2, 0, {0, 10, 0, 0, 0, 10}, {10, 0, 0, 10, 0, 0, 0, 0, 0, 0}},
      {3, 1, {0, 10, 0, 0, 0, 10}, {10, 0, 0, 10, 0, -10, 0, 0, 0, 0}},
      {4, 0, {0, 10, 0, 0, 0, 10}, {10, 0, 0, 10, 0, -10, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.frame);
    kind(c.kind, c.frame);
    I32 ierr = 0;
    const std::vector<double> f = force(static_call(), ierr);
    ASSERT_EQ(ierr, 0) << output();
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(f[i], c.f[i], 1e-5) << i;
    for (std::size_t i = 0; i < 10; ++i) EXPECT_NEAR(x_[i], c.x[i], 1e-5) << i;
  }
  kind(5, 0);
  I32 ierr = 0;
  force(static_call(), ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ROUTINE - FOEXT \n *** AT OR NEAR LABEL  800")) << output();
}

// Samples t^2 at the step slots 1..4 of component x (code 11): the first sub-step takes the
// stored value, later ones the parabola about the step, forward from the first step and backward
// from the last.
TEST_F(ExternalForceTest, InputSeriesInsideAStep) {
  kind(2, 1);
  point(0, 0, 0);
  for (I32 s = 1; s <= 4; ++s)
    sys_.set_channel(kBody, ChannelGroup::kExternalForce, 11, s, static_cast<float>(s * s));
  struct Case {
    I32 istep, it, isub;
    float x;
  };
  for (const Case& c : {Case{2, 2, 1, 4.0f}, Case{2, 2, 2, 6.25f}, Case{1, 1, 2, 2.25f},
                        Case{4, 4, 2, 20.25f}, Case{4, 4, 1, 16.0f}}) {
    SCOPED_TRACE(testing::Message() << c.istep << " " << c.isub);
    I32 ierr = 0;
    const std::vector<double> f = force(dynamic_call(c.istep, c.it, c.isub), ierr);
    ASSERT_EQ(ierr, 0) << output();
    EXPECT_FLOAT_EQ(static_cast<float>(f[0]), c.x);
    EXPECT_FLOAT_EQ(x_[1], c.x);
    EXPECT_FLOAT_EQ(x_[0], c.x);
    EXPECT_FLOAT_EQ(rxfo()(rx::FX), c.x);  // the last vector is kept
  }
}

// The user routine of the force's slot (one per body first) gets every argument at the caller's
// address, the input strings of 120 characters with their length, and the body selected; its six
// values become the force and the force's last vector. The static program never calls it.
TEST_F(ExternalForceTest, UserLibraryForce) {
  I32 ierr = 0;
  INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
  INIT_NAMESPACE(ORVA_NAMESPACE::kExternalForceInputs, 2, 30, 0, ierr);
  I32 id = 0;
  ADD_ID("first input", id, ORVA_NAMESPACE::kExternalForceInputs, ierr);
  kxfo()(kx::NINT) = 1;
  kxfo()(kx::NSTO) = 1;
  kxfo()(kx::NSTR) = 1;
  kxfo()(kx::kParameters) = 5;
  kxfo().at(kx::kParameters, 1) = id;
  EXTSTATES::ALLOCATE_STOR(2, 1, 4, 1, 4, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXTFUNC_HANDLE handle = nullptr;
  LOAD_EXTFUNC(handle, ierr, ORVA_GFEXFO_LIBRARY, "gfexfo_");
  ASSERT_EQ(ierr, 0);
  EXTSTATES::EXTFUNC_HANDLES()(3) = handle;  // released with the module state
  void* library = dlopen(ORVA_GFEXFO_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  void* last_entry = dlsym(library, "orva_gfexfo_last");
  void* set_entry = dlsym(library, "orva_gfexfo_set");
  dlclose(library);
  gfexfo_test::Call* (*last)() = nullptr;
  void (*set)(const float*, I32) = nullptr;
  std::memcpy(&last, &last_entry, sizeof last);
  std::memcpy(&set, &set_entry, sizeof set);
  const std::array<float, 6> answer = {1, 2, 3, 4, 5, 6};
  set(answer.data(), 0);

  kind(1, 1);
  point(0, 0, 0);
  force(static_call(), ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(last()->count, 0);

  const std::vector<double> f = force(dynamic_call(), ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(f, (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(out(2, 6), (std::vector<float>{1, 2, 3, 4, 5, 6}));
  for (I32 c = 1; c <= 6; ++c) EXPECT_EQ(rxfo().at(rx::FX, c - 1), static_cast<float>(c));
  const gfexfo_test::Call& call = *last();
  EXPECT_EQ(call.count, 1);
  I32* const iwa = sys_.iwa().data();
  const std::array<void*, 6> leading = {iwa, iwa, iwa, iwa, EXTSTATES::EXT_ISTATE().data(),
                                        EXTSTATES::EXT_RSTATE().data()};
  for (std::size_t a = 0; a < leading.size(); ++a) EXPECT_EQ(call.args[a], leading[a]) << a;
  EXPECT_EQ(call.args[9], kxfo().ptr(kx::kParameters));
  EXPECT_EQ(call.args[10], rxfo().words().ptr(1));
  EXPECT_EQ(call.args[11], sys_.array<float>(da::kExternalStorage).ptr(1));
  const std::array<I32, 7> passed = {1, 1, 1, 1, 0, 1, 1};  // index, kind, frame, the counts
  for (std::size_t a = 0; a < 7; ++a) {
    EXPECT_EQ(call.counts[a], passed[a]) << 13 + a;
  }
  EXPECT_EQ(call.args[20], sys_.array<double>(da::STATE).data());
  EXPECT_EQ(call.args[21], sys_.array<double>(da::BODTRA).data());
  EXPECT_EQ(call.args[22], sys_.array<double>(da::VELLOC).data());
  EXPECT_EQ(call.args[23], static_cast<void*>(x_.data() + 1));
  EXPECT_EQ(call.length, 120u);
  EXPECT_EQ(std::string(call.first_string), "first input" + std::string(109, ' '));
  EXPECT_EQ(call.mode, 0);
  EXPECT_EQ(call.body, kBody);

  // The routine's negative status, or a slot without a routine, fails at label 400; the
  // routine's status names the library and the routine.
  EXTSTATES::EXTFUNC_LIBNAMES()(3) = ORVA_GFEXFO_LIBRARY;
  set(answer.data(), -3);
  force(dynamic_call(), ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("\n *** ERROR *** USER ROUTINE RETURNED STATUS    -3\n LIBRARY : " +
                    std::string(ORVA_GFEXFO_LIBRARY) + "  ROUTINE : gfexfo_  SLOT :     3\n"))
      << output();
  ierr = 0;
  set(answer.data(), 0);
  EXTSTATES::EXTFUNC_HANDLES()(3) = nullptr;
  force(dynamic_call(), ierr);
  EXPECT_EQ(ierr, -1);
  EXTSTATES::EXTFUNC_HANDLES()(3) = handle;
  EXPECT_TRUE(shown("ROUTINE - FOEXT \n *** AT OR NEAR LABEL  400")) << output();
}

// What the co-simulation recorders saw.
struct Sent {
  I32 object, attribute;
  std::vector<double> values;
};
std::vector<Sent> sent;
void record_update(I32 object, I32 attribute, std::span<const double> v, I32& ierr) {
  sent.push_back({object, attribute, {v.begin(), v.end()}});
  ierr = 0;
}
void record_send(I32 object, I32& ierr) {
  sent.push_back({object, 0, {}});
  ierr = 0;
}
void answer_read(I32, I32 attribute, std::span<double> v, I32& ierr) {
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = attribute == 14 ? 1000.0 * (i + 1) : 0.5;
  ierr = 0;
}

TEST_F(ExternalForceTest, CoSimulationReadAndPublication) {
  HlaObjects& o = hla_objects();
  o.HLA_FORCE_FACTOR = 1000.0f;
  o.attributes = {11, 12, 13, 14};
  o.senders = {record_update, record_send, answer_read};
  o.external_forces.size(2, 1);
  o.external_forces.set(kBody, 1, 77);
  ExternalForceCall call = dynamic_call();
  call.icosim = 1;
  // Kind 4 reads the force (divided by the factor) and its attack point.
  kind(4, 0);
  I32 ierr = 0;
  force(call, ierr);
  ASSERT_EQ(ierr, 0) << output();
  for (I32 c = 1; c <= 6; ++c) EXPECT_EQ(rxfo().at(rx::FX, c - 1), static_cast<float>(c));
  for (I32 c = 1; c <= 3; ++c) EXPECT_EQ(rxfo().at(rx::XLXF, c - 1), 0.5f);
  EXPECT_TRUE(sent.empty());

  // Kind 2 in the static frame publishes its vector as given, once the force is exported.
  kind(2, 0);
  point(1, 0, 0);
  sys_.set_channel(kBody, ChannelGroup::kExternalForce, 13, 1, 10.0f);
  force(call, ierr);
  EXPECT_TRUE(sent.empty());
  kxfo()(kx::kExport) = 1;
  force(call, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].object, 77);
  EXPECT_EQ(sent[0].values, (std::vector<double>{1, 0, 0}));
  EXPECT_EQ(sent[1].values, (std::vector<double>{0, 0, 10000, 0, 0, 0}));
  // In body axes the export is the body result (with the lever) turned into global axes.
  sent.clear();
  kind(2, 1);
  force(call, ierr);
  ASSERT_EQ(sent.size(), 3u);
  const std::vector<double> g = {0, -10000, 0, 0, 0, -10000};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(sent[1].values[i], g[i], 1e-6) << i;
  // No object for the force: label 700.
  o.external_forces.size(1, 1);
  force(call, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ROUTINE - FOEXT \n *** AT OR NEAR LABEL  700")) << output();
}

}  // namespace
}  // namespace orva::external_force_test
