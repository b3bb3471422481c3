#include "stationkeeping/general_line_forces.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/work_array.h"
#include "records/store_shorthands.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "store/dms.h"
#include "sysdesc/general_lines.h"
#include "sysdesc/system_reader.h"

namespace orva::general_line_forces_test {
namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace gl = sysdb::gline;
namespace ns = ORVA_NAMESPACE;
namespace da = dynarr;

constexpr char kSystem[] =
    "SYST DESC ORVA\nlines\nsecond line\nthird line\n"
    "m s Mg 9.81 1.025 0.00125 1.2177E-6 2.28E-8\n100. 0. 0.\n";
// Two bodies at the origin: B1 holds one 700 m chain from an anchor 680 m off in -x, B2 two, from
// anchors 680 m off in +x and +y; every fairlead lies 100 m above the flat bed.
constexpr char kLines[] =
    "GENE LINE DATA\n"
    "LINE SYST DEFI\nLS1\nLINE TOPO DATA\nL1 T1 N1 N2\nL2 T1 N3 N4\nL3 T1 N5 N6\n"
    "BOTT CONT DATA\n0 0 -100 0 0 1 1000 0.5 1.0 0.01 10\n"
    "LINE NODE DEFI\nN1 FIXED GLOBAL -680 0 -100\nN2 BODY LOCAL 0 0 0 B1\n"
    "N3 FIXED GLOBAL 680 0 -100\nN4 BODY LOCAL 0 0 0 B2\n"
    "N5 FIXED GLOBAL 0 680 -100\nN6 BODY LOCAL 0 0 0 B2\n"
    "LINE TYPE DEFI\nT1\nsegment C1 700 35\n"
    "CROS SECT DEFI\nC1 1.0 2.0E6 1.0 1.0 0.87 0 0 1\n";

constexpr I32 kGroups = 6, kBlock = 4, kSlot = 3;
constexpr float kUntouched = -7.0f;

// The system read and set up (the lines solved once), with the result buffers of a time
// integration: group 6 of body 1 stores codes 1..6 and 10..16, of body 2 codes 1..6, 10..16 and
// 20..26, each by the storage option given.
class GeneralLineForcesTest : public test_support::FolderConsoleTest {
 protected:
  void load(I32 option1, I32 option2) {
    write_file("sys.dat", std::string(kSystem) + "BODY DATA SPEC\n1\nBODY DATA SPEC\n2\n" + kLines +
                              "END\n");
    wa_ = std::make_unique<WorkArray>(600000);
    ipdms_.assign(200, 0);
    GroupReaders readers = default_group_readers();
    readers.body = [](ReaderContext& ctx, I32 body, I32&) {
      if (ctx.scan == 2) {
        I32 status = 0, id = 0;
        if (body == 1) INIT_NAMESPACE(ns::kBodies, 2, 2, 0, status);
        ADD_ID(body == 1 ? "B1" : "B2", id, ns::kBodies, status);
      }
      ReaderContext::skip_to_next_group();
    };
    SystemFileRequest file{"", "", 0, "sys.dat"};
    I32 iprog = 0, ifile = 0, iresu = 0, ierr = 0;
    std::string filnam;
    const std::array<I32, 6> date{2026, 12, 17, 5, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6, 0,
           {}, {}, 6, ierr, readers);
    ASSERT_EQ(ierr, 0) << output();

    // The arrays of the time integration that the storage reaches.
    const std::vector<I32> codes1 = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16};
    std::vector<I32> codes2 = codes1;
    for (I32 c = 20; c <= 26; ++c) codes2.push_back(c);
    const I32 nchan = static_cast<I32>(codes1.size() + codes2.size());
    const I32 rows = 3;
    I32 iptr = 0;
    for (const auto& [number, words] :
         {std::pair{da::kIntegrationInts, 20}, std::pair{da::kChannelKinds, kGroups * rows},
          std::pair{da::kChannelTable, 2 * kGroups * rows}, std::pair{da::kComponentCodes, nchan},
          std::pair{da::kResultBuffers, 2 * nchan * kBlock}}) {
      DEFAL1(wa_->all(), number, words, 1, iptr, number, ierr);
    }
    DEFAL1(wa_->all(), da::STATE, 24, 2, iptr, da::STATE, ierr);
    ASSERT_EQ(ierr, 0) << output();
    const auto ipar = layout::record_view(da::intint::kLayout, ints(da::kIntegrationInts));
    ipar(da::intint::kGroups) = kGroups;
    ipar(da::intint::kBlockLength) = kBlock;
    ipar(da::intint::NNCHAN) = nchan;
    SET_NNCHAN(nchan);
    ints(da::kChannelKinds)(kGroups) = option1;
    ints(da::kChannelKinds)(2 * kGroups) = option2;
    const View1<I32> chan = ints(da::kChannelTable), comp = ints(da::kComponentCodes);
    chan(2 * kGroups - 1) = static_cast<I32>(codes1.size());
    chan(2 * kGroups) = 1;
    chan(2 * (2 * kGroups) - 1) = static_cast<I32>(codes2.size());
    chan(2 * (2 * kGroups)) = static_cast<I32>(codes1.size()) + 1;
    I32 c = 0;
    for (const I32 code : codes1) comp(++c) = code;
    for (const I32 code : codes2) comp(++c) = code;
    for (float& v : reals(da::kResultBuffers)) v = kUntouched;
  }

  View1<I32> ints(I32 array) const { return dms::array_view<I32>(wa_->all(), array); }
  View1<float> reals(I32 array) const { return dms::array_view<float>(wa_->all(), array); }
  // The stored value of component CODE of body B at the test's slot; kUntouched when unset.
  float stored(I32 b, I32 code) const {
    const View1<I32> chan = ints(da::kChannelTable), comp = ints(da::kComponentCodes);
    const I32 w = 2 * ((b - 1) * kGroups + kGroups) - 1;
    for (I32 c = chan(w + 1); c < chan(w + 1) + chan(w); ++c) {
      if (comp(c) == code) return reals(da::kResultBuffers)((c - 1) * kBlock + kSlot);
    }
    ADD_FAILURE() << "no channel of code " << code;
    return 0.0f;
  }
  // Value W of the result record of line end C.
  float end_result(I32 c, I32 w) const {
    return reals(ip::kGlEndResults)(gl::kConnectionResultWords * (c - 1) + w);
  }
  float end_result(I32 c, layout::word_t<gl::kConnectionResultLayout> w) const {
    return layout::record_at(gl::kConnectionResultLayout, reals(ip::kGlEndResults),
                             gl::kConnectionResultWords * (c - 1))(w);
  }
  void gelifo(I32 module, I32 store, I32& ierr) {
    GELIFO(module, module == 3 ? 1 : 0, wa_->all(), 10.0, 0.1f, 1, 0, 1, store, kSlot, 6, ierr);
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<I32> ipdms_;
};

TEST_F(GeneralLineForcesTest, StoresEachBodysLineEndsAndTotalsInGroup6) {
  load(2, 2);
  I32 ierr = 0;
  gelifo(3, 1, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // Body 2's ends are line ends 2 and 3 of the system; its second end goes to codes 20..26.
  for (I32 w = 1; w <= 7; ++w) {
    SCOPED_TRACE(w);
    EXPECT_EQ(stored(1, 9 + w), end_result(1, w));
    EXPECT_EQ(stored(2, 9 + w), end_result(2, w));
    EXPECT_EQ(stored(2, 19 + w), end_result(3, w));
  }
  const View1<float> totals = reals(ip::kGlBodyForces);
  for (I32 c = 1; c <= 6; ++c) {
    EXPECT_EQ(stored(1, c), totals(c));
    EXPECT_EQ(stored(2, c), totals(6 + c));
  }
  // The chain pulls body 1 towards its anchor (-x) with the closed-form 447.5 kN, and body 2
  // equally towards +x and +y.
  EXPECT_NEAR(totals(1), -447.5f, 4.5f);
  EXPECT_NEAR(totals(7), 447.5f, 4.5f);
  EXPECT_NEAR(totals(8), 447.5f, 4.5f);
  EXPECT_NEAR(end_result(1, gl::kEndTension), 534.5f, 5.4f);
}

TEST_F(GeneralLineForcesTest, StoresNothingUnlessDynamicStoringAndOption2) {
  struct Case {
    I32 module, store, option2;
    bool body2_stored;
  };
  for (const Case& c : {Case{2, 1, 2, false}, Case{3, 0, 2, false}, Case{3, 1, 3, false},
                        Case{3, 2, 2, false}, Case{3, 3, 2, true}}) {
    SCOPED_TRACE(testing::Message() << c.module << " " << c.store << " " << c.option2);
    restart();
    load(1, c.option2);
    I32 ierr = 0;
    gelifo(c.module, c.store, ierr);
    ASSERT_EQ(ierr, 0) << output();
    // Body 1's option 1 never stores; the forces are solved all the same.
    EXPECT_EQ(stored(1, 1), kUntouched);
    EXPECT_EQ(stored(1, 10), kUntouched);
    EXPECT_NEAR(reals(ip::kGlBodyForces)(1), -447.5f, 4.5f);
    EXPECT_EQ(stored(2, 20) != kUntouched, c.body2_stored);
    EXPECT_EQ(stored(2, 1) != kUntouched, c.body2_stored);
  }
}

TEST_F(GeneralLineForcesTest, ASolverFailureIsReportedAndStoresNothing) {
  load(2, 2);
  // One iteration per increment cannot follow body 1 moved 40 m away from its anchor.
  const GeneralLineSections s = general_line_sections(
      ints(ip::kGlOffsets).all(),
      layout::record_view(sysdb::isys::kLayout, ints(ip::ISYS))(sysdb::isys::kGlOffsetWords),
      ints(ip::kGlIntegers).all(), reals(ip::kGlReals).all());
  const auto sections = layout::record_view(gl::kReaderIntSections, View1<const std::span<I32>>(s.a));
  layout::record_view(gl::kRecordLayout, View1<I32>(sections(gl::kLineSystemSection)))(
      gl::kIterationLimit) = 1;
  dms::array_view<double>(wa_->all(), da::STATE)(1) = 40.0;
  I32 ierr = 0;
  gelifo(3, 1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("FEM routine failed to converge for line system number   1")) << output();
  EXPECT_TRUE(shown("FROM ROUTINE - GELIFO\n *** AT OR NEAR LABEL 1000, IERR =   -1"));
  EXPECT_EQ(stored(1, 1), kUntouched);
}

}  // namespace
}  // namespace orva::general_line_forces_test
