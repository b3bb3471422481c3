/*
 * Drives RIDCHA with typed answers piped in as terminal input, over small hand-filled IRSTOR and
 * ICHST tables, and checks the selection and the displayed text. The fixture keeps one
 * ChannelSelection across calls, so a test can follow the defaults from one selection to the next.
 */
#include "postproc/channel_selection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "dialogue/switch_table.h"
#include "runadmin/sysdb_system.h"

namespace orva::channel_selection_test {
namespace {

using I32 = std::int32_t;

// One body; body 1 stores global positions (29, series 1-6) and accelerations (30, series
// 7-12), the origin a wave elevation (type 2, series 13).
class RidchaTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    layout::record_view(sysdb::isys::kLayout, View1<I32>{std::span(isys_)})(sysdb::isys::NBDY) = 1;
    put(1, 29, 6, 1);
    put(1, 30, 6, 7);
    put(2, 2, 1, 13);
    // Both groups of body 1 use codes 1 to 6, mode 0 with freedoms 1 to 6; the last entry is the
    // origin's series.
    ichst_ = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 0};
  }
  // Places a pair where the selection looks for it: object 1, type 29 gives word 57 for the count
  // and 58 for the first series.
  void put(I32 object, I32 type, I32 count, I32 first) {
    View1<I32> t{std::span(irstor_)};
    const I32 at = 2 * ((object - 1) * 35 + type) - 1;
    t(at) = count;
    t(at + 1) = first;
  }
  // Each line of `answers` replies to one question, and an empty line accepts the offered default.
  I32 select(const std::string& answers) {
    type(answers);
    input_from_pipe();
    ChannelTables t;
    t.isys = isys_;
    t.irstor = irstor_;
    t.l = 35;
    t.ichst = ichst_;
    I32 ierr = 0;
    RIDCHA(t, sel_, ifile_, iresu_, 6, {}, 6, ierr);
    return ierr;
  }
  std::vector<I32> isys_ = std::vector<I32>(300, 0);
  std::vector<I32> irstor_ = std::vector<I32>(2 * 35 * 2, 0);
  std::vector<I32> ichst_;
  ChannelSelection sel_;
  I32 ifile_ = 0, iresu_ = 1;
};

TEST_F(RidchaTest, DefaultsStepThroughTheChannelsOfTheHighestType) {
  std::vector<I32> got;
  // Three empty lines accept body, type and channel. The seventh round shows the wrap after six
  // channels.
  for (int k = 0; k < 7; ++k) {
    ASSERT_EQ(select("\n\n\n"), 0) << output();
    EXPECT_EQ(sel_.iresp, 30);
    EXPECT_EQ(sel_.nchan, 1);
    got.push_back(sel_.ich);
  }
  // After the last channel the next selection starts at channel 1 again.
  EXPECT_EQ(got, (std::vector<I32>{7, 8, 9, 10, 11, 12, 7}));
  EXPECT_EQ(sel_.irsder, 2);
  EXPECT_TRUE(shown("    2   ORIGO\n"));
}

// The 7 is refused, so the following 6 answers the same question: series 7 + 6 - 1 = 12.
TEST_F(RidchaTest, AccelerationsOfferNoTransformation) {
  // Type 30 has six channels, but they are no positions: 7 is out of range and asked again.
  ASSERT_EQ(select("\n30\n7\n6\n"), 0) << output();
  EXPECT_EQ(sel_.ich, 12);
  EXPECT_FALSE(sel_.ltrans);
  EXPECT_FALSE(shown("Transformation to new point"));
  EXPECT_EQ(sel_.ichan, 0);  // the last channel: the next default is 1
}

// Choice 8 asks for the body point first, then the reference position.
TEST_F(RidchaTest, XyMotionAsksFiveCoordinatesAndReadsSixChannels) {
  ASSERT_EQ(select("\n29\n8\n1 2 3\n4 5\n"), 0) << output();
  EXPECT_TRUE(shown("Transformation to new point"));
  EXPECT_TRUE(shown("XY-motion"));
  EXPECT_EQ(sel_.nchan, 6);
  EXPECT_EQ(sel_.ich, 1);
  EXPECT_TRUE(sel_.ltrans);
  EXPECT_EQ(sel_.point, (std::array<float, 3>{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(sel_.reference, (std::array<float, 2>{4.0f, 5.0f}));
  EXPECT_EQ(sel_.chatxt.rfind("XY Transformed", 0), 0u) << sel_.chatxt;
  EXPECT_EQ(sel_.chatxt.size(), 60u);
}

// The answer text is empty because the selection must return before its first question.
TEST_F(RidchaTest, NothingStoredReturnsBodyZeroWithoutAQuestion) {
  irstor_.assign(irstor_.size(), 0);
  ASSERT_EQ(select(""), 0);
  EXPECT_EQ(sel_.ibdy, 0);
  EXPECT_FALSE(shown("Body number"));
}

}  // namespace
}  // namespace orva::channel_selection_test
