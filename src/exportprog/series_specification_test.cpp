/*
 * Plays typed answers through both ways of choosing series and checks the resulting lists, limits
 * and screen messages. Two helpers repeat the question loop of a calling program: the first-answer
 * flag holds for one round only, and the loop stops at an end answer or at an ALL given first.
 * Tables are rebuilt between cases because the marks of chosen series stay in them.
 */
#include "exportprog/series_specification.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"

namespace orva::series_specification_test {
namespace {

constexpr std::int32_t kTerm = kConsoleOutput;

// NSER series: body 1 holds six channels of type 29 (series 1-6) and, for 20 series, six of
// type 33 (7-12); body 2 holds the rest as type 7.
SeriesTable table_of(std::int32_t nser) {
  // With 10 series, rows 7 to 10 are body 2 with channels 1 to 4; with 20 series, rows 13 to 20
  // are body 2 with channels 1 to 8.
  SeriesTable t;
  t.allocate(nser);
  const View1<std::int32_t> body(t.body), response(t.response), channel(t.channel);
  for (std::int32_t k = 1; k <= nser; ++k) {
    const bool body1 = k <= (nser >= 12 ? 12 : 6);
    body(k) = body1 ? 1 : 2;
    response(k) = k <= 6 ? 29 : (body1 ? 33 : 7);
    channel(k) = k <= 6 ? k : (body1 ? k - 6 : k - (nser >= 12 ? 12 : 6));
  }
  return t;
}

class SpecificationTest : public test_support::FolderConsoleTest {
 protected:
  // Method 1 answers; the lists chosen until the choice ends or an ALL ends it.
  std::vector<std::vector<std::int32_t>> by_number(SeriesTable& t, std::int32_t nser,
                                                   const std::string& answers) {
    type(answers);
    input_from_pipe();
    std::vector<std::vector<std::int32_t>> lists;
    // These three are kept across the rounds, as the question routine takes them by reference.
    std::int32_t ifile = 0, iresu = 0;
    std::array<std::int32_t, 2> idword = {0, 0};
    for (bool first = true;; first = false) {
      SeriesAnswer a;
      std::int32_t ierr = 0;
      series_by_number(ifile, iresu, idword, t, nser, 0.1f, first, kTerm, a, ierr);
      if (ierr < 0 || a.end) break;
      lists.push_back(a.list);
      limits.push_back(a.limit);
      if (a.all && first) break;
    }
    return lists;
  }
  std::vector<std::vector<std::int32_t>> by_channel(SeriesTable& t, std::int32_t nser,
                                                    const std::string& answers) {
    type(answers);
    input_from_pipe();
    std::vector<std::vector<std::int32_t>> lists;
    for (bool first = true;; first = false) {
      SeriesAnswer a;
      series_by_channel(t, nser, 0.1f, first, kTerm, a);
      if (a.end) break;
      lists.push_back(a.list);
      limits.push_back(a.limit);
      if (a.all && first) break;
    }
    return lists;
  }
  // One limit per returned answer. The lists start afresh in each helper call but this vector goes
  // on growing, so a case that looks at limits.at(0) clears it first unless nothing has been
  // stored yet.
  std::vector<float> limits;
  using L = std::vector<std::vector<std::int32_t>>;
};

TEST_F(SpecificationTest, ByNumberRangesListsAndRepeats) {
  SeriesTable t = table_of(10);
  // The table ends at 10, so the range is cut there; the empty second line ends the choice.
  EXPECT_EQ(by_number(t, 10, "3 : 12\n\n"), (L{{3, 4, 5, 6, 7, 8, 9, 10}}));
  EXPECT_TRUE(shown("\n Highest array number is    10\n\n")) << output();
  EXPECT_FLOAT_EQ(limits.at(0), 0.1f);  // a range keeps the settings' limit

  restart();
  t = table_of(20);
  EXPECT_EQ(by_number(t, 20, "12 : 3\n2:2\n\n"), (L{{2}}));  // asked again silently
  EXPECT_FALSE(shown("Highest"));

  restart();
  t = table_of(20);
  limits.clear();
  EXPECT_EQ(by_number(t, 20, "2 5 27 13\n\n"), (L{{2, 5, 13}}));
  EXPECT_FLOAT_EQ(limits.at(0), -1.0f);  // named series are always plotted

  restart();
  t = table_of(10);
  // The apostrophe cuts the first answer to 5. The second answer only repeats 5, so the question
  // returns within the same call, and "6 5" then gives 6 alone.
  EXPECT_EQ(by_number(t, 10, "5 '6 7\n5\n6 5\n!\n"), (L{{5}, {6}}));
  EXPECT_TRUE(shown("\nArray number    5\n has already been specified\n")) << output();

  restart();
  t = table_of(10);
  // The line with 3 is not used, because the helper stops after a first ALL.
  EXPECT_EQ(by_number(t, 10, "ALL\n3\n"), (L{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}));  // ends

  restart();
  t = table_of(10);
  // After earlier answers ALL takes the rest and the prompt returns; 0 ends.
  EXPECT_EQ(by_number(t, 10, "2 : 9\nALL\n0\n"), (L{{2, 3, 4, 5, 6, 7, 8, 9}, {1, 10}}));
}

TEST_F(SpecificationTest, ByChannelBlocksAndMessages) {
  SeriesTable t = table_of(20);
  EXPECT_EQ(by_channel(t, 20, "1 29 ALL\n\n"), (L{{1, 2, 3, 4, 5, 6}}));
  restart();
  t = table_of(20);
  limits.clear();
  // Type 29 has six channels, so channel 9 is reported and asked again; channel 2 of type 33 is
  // row 6 + 2 = 8.
  EXPECT_EQ(by_channel(t, 20, "1 29 9\n1 33 2\n\n"), (L{{8}}));
  // The blanks belong to the check: the channel message has one more blank after BODY and RESPONSE
  // than the body and response messages tested below.
  EXPECT_TRUE(shown("\n **** No responses found for BODY    1\n"
                    "                         RESPONSE   29\n"
                    "                         CHANNEL     9\n\n"))
      << output();
  EXPECT_FLOAT_EQ(limits.at(0), -1.0f);
  restart();
  t = table_of(20);
  // Body 3 does not exist and type 7 belongs to body 2 alone, so the first two answers give the
  // two messages and only the third returns a list.
  EXPECT_EQ(by_channel(t, 20, "3 ALL\n1 7 ALL\n2 ALL\n\n"), (L{{13, 14, 15, 16, 17, 18, 19, 20}}));
  EXPECT_TRUE(shown("\n **** No responses found for BODY   3\n\n")) << output();
  EXPECT_TRUE(shown("\n **** No responses found for BODY   1\n                         RESPONSE   7\n"));
  restart();
  t = table_of(20);
  // "ALL 29" does not count as ALL, so the loop goes on. The ALL after it is no longer the first
  // answer: it reports rows 1 to 6 and takes the other 14.
  EXPECT_EQ(by_channel(t, 20, "ALL 29\nALL\n\n"),
            (L{{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}}));
  EXPECT_TRUE(shown("Array number    1\n has already been specified"));
  restart();
  t = table_of(20);
  EXPECT_EQ(by_channel(t, 20, "ALL\n"), (L{std::vector<std::int32_t>{1,  2,  3,  4,  5,  6,  7,
                                                                       8,  9,  10, 11, 12, 13, 14,
                                                                       15, 16, 17, 18, 19, 20}}));
}

}  // namespace
}  // namespace orva::series_specification_test
