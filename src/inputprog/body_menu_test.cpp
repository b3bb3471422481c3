/*
 * Plays a user at the console: answers are queued with type() before INPBDY, LSTBDY or MODBDY is
 * called, and the screen lines are searched afterwards. The body lives in the work array of a
 * BodyStorage, so a test sets status words and tables there first and then checks the same words,
 * or asks DMSINF whether an array is still defined. The queued answers must match the questions in
 * number and order, because a question more or less shifts each later answer to the wrong place.
 */
#include "inputprog/body_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/views.h"
#include "dialogue/switch_table.h"
#include "store/dms.h"
#include "store/dms_free.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::body_menu {
namespace {

using I32 = std::int32_t;
namespace arr = body_store::array;
namespace st = body_store::BodyStat;
namespace idx = body_store::BodyIdx;

class BodyMenu : public test_support::FolderConsoleTest {
 protected:
  // Output lines without their trailing blanks.
  std::vector<std::string> screen() const { return body_store_test::trimmed(output_lines()); }
  // Compares whole lines with only the trailing blanks removed, so the expected text must carry
  // its leading indent, and a text inside a longer line is not counted.
  std::size_t count(const std::string& line) const {
    const std::vector<std::string> l = screen();
    return static_cast<std::size_t>(std::count(l.begin(), l.end(), line));
  }
};

TEST_F(BodyMenu, StatusListOfASmallVolumeBody) {
  body_store_test::BodyStorage s;
  s.kbdy()(body_store::BodyIdx::IBDTYP) = 3;
  // This word is set and the added mass line is still expected to be absent for body type 3, so
  // the status word alone does not decide what is listed.
  s.irbdy()(st::kAddedMass) = 1;
  s.stat()(41) = 1;
  s.stat()(45) = 1;
  I32 ifile = 0, iresu = 0, ierr = 0;
  LSTBDY(s.idx().all(), s.stat().all(), ifile, iresu, 6, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(shown("Added mass"));
  const std::string out = output();
  const auto first = out.find("     External forces");
  ASSERT_NE(first, std::string::npos);
  // The search resumes one character after the first hit, so this needs a second line of the same
  // text, not the first one found again.
  EXPECT_NE(out.find("     External forces", first + 1), std::string::npos);
}

TEST_F(BodyMenu, FailedEntryReleasesTheBodySoThatTheMenuCanBeEnteredAgain) {
  body_store_test::BodyStorage s;
  // The menu defines its own tables.
  I32 ierr = 0;
  DMSFR5(s.iwa(), arr::kBodyIdx, arr::kBodyStat, 0, 0, 0, 0, ierr);
  ASSERT_EQ(ierr, 0);
  I32 ifile = 0, iresu = 0;
  std::string title;
  const InputProgramRun run{"S1", "I1", ifile, iresu, 0, 6, 0, {}, {}, 6, &title};
  // Present body data with the input of a batch run ending in its menu: the menu ends with an
  // error.
  dialogue().sw(vsw::IBATCH) = 1;
  // One line answers both identifier and type, then 6 picks the presentation. Nothing is left for
  // the presentation's own menu to read, which is what makes the call fail.
  type("SHIP 2\n6\n");
  INPBDY(s.iwa(), run, ierr);
  // The switch is dialogue state and outlives the call; left at 1, the second entry below would
  // also run as batch.
  dialogue().sw(vsw::IBATCH) = 0;
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("Select data to be presented")) << output();
  EXPECT_TRUE(shown("PRESNT")) << output();
  // Seven characters of "Body : " and four of "SHIP" make 11, so blanks padding the identifier do
  // not matter.
  EXPECT_EQ(title.substr(0, 11), "Body : SHIP");
  // A zero here means that the index table is no longer defined, which the second entry relies on
  // when it defines the table anew.
  EXPECT_EQ(DMSINF(s.iwa(), arr::kBodyIdx, 3), 0);
  // A new body: empty answers keep the defaults; then leave with the deletion.
  type("\n\n\n0\nY\n");
  ierr = 0;
  INPBDY(s.iwa(), run, ierr);
  EXPECT_EQ(ierr, 0) << output();
  EXPECT_TRUE(shown("Body identifier has been defined as : BODY"));
  EXPECT_TRUE(shown("* E x i t    b o d y   m a n i p u l a t i o n *"));
  EXPECT_EQ(DMSINF(s.iwa(), arr::kBodyIdx, 3), 0);
}

TEST_F(BodyMenu, DeletionReleasesTheBodyZeroesItsWordsAndTheMenuIsEnteredAgain) {
  body_store_test::BodyStorage s;
  I32 ierr = 0;
  DMSFR5(s.iwa(), arr::kBodyIdx, arr::kBodyStat, 0, 0, 0, 0, ierr);
  ASSERT_EQ(ierr, 0);
  // The copy goes to the working folder under a name that carries the system identifier S1 given
  // in the run below.
  std::filesystem::copy_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/heave-barge.dat",
                             "sys-S1.dat");
  // Taken after the fixture's tables are freed and before the menu runs, so the scan from this
  // word onwards covers the space that the menu's body used.
  const I32 free_at_entry = DMSGET(s.iwa(), 8, 1);
  I32 ifile = 0, iresu = 0;
  const InputProgramRun run{"S1", "", ifile, iresu, 0, 6, 0, {}, {}, 6, nullptr};
  // Empty answers to the identifier dialogue; the body read from the system description file
  // (body 1, all five groups); its status list and the pause; entry 0 answered no, then yes.
  type("\n\n\n2\n1\n\nY\nY\nY\nY\nY\n0\n5\n\n0\nN\n0\nY\n");
  INPBDY(s.iwa(), run, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(count("     Body identifier has been defined as : BODY"), 1u) << output();
  // Type 1: the added mass read is the one at infinite frequency.
  EXPECT_EQ(count("     Added mass at infinite frequency"), 1u) << output();
  EXPECT_EQ(count("     First order wave excitation"), 1u);
  EXPECT_EQ(count("     * E x i t    b o d y   m a n i p u l a t i o n *"), 1u);
  // Entry 0 asks each time it is chosen: once for the answer N, which returns to the menu, and
  // once for Y.
  EXPECT_EQ(count("     body, data should be deleted from the memory."), 2u);
  // Goes through the whole range of array numbers, so an array left behind by one of the groups
  // read is reported by its number.
  for (I32 a = 15; a <= 93; ++a) EXPECT_EQ(DMSINF(s.iwa(), a, 3), 0) << "array " << a;
  const View1<const I32> w{std::span<const I32>(s.iwa())};
  I32 nonzero = 0;
  // Freeing an array is not enough for this check: the words themselves must be zero again. The
  // view counts from 1, hence the inclusive upper bound.
  for (I32 k = free_at_entry; k <= w.size(); ++k) nonzero += w(k) != 0 ? 1 : 0;
  EXPECT_EQ(nonzero, 0);
  // Entered again with another body.
  clear_output();
  type("SHIP 2\n0\nY\n");
  INPBDY(s.iwa(), run, ierr);
  EXPECT_EQ(ierr, 0) << output();
  EXPECT_EQ(count("     Body identifier has been defined as : SHIP"), 1u) << output();
}

// --- The body modification menu -------------------------------------------------------------

TEST_F(BodyMenu, ModificationReportsAMissingPreconditionAndOffersTheMenuAgain) {
  struct Case {
    I32 entry;
    std::vector<body_store::StatusWord> given;  // status words set
    std::string entry_text, reason;
  };
  const std::string rao = "Motion transfer functions (RAO)";
  // The rows for entries 1 and 2 set the result of the calculation but not its source. The missing
  // source must therefore be reported before any question about existing data, which would swallow
  // the 4 typed next. Each row for entry 3 sets three of the four words it needs and leaves out
  // the one named in the reason.
  const std::vector<Case> cases = {
      {1,
       {st::kRetardation},
       "Retardation functions from added mass and damping",
       "Added mass and damping has not been defined"},
      {2,
       {st::kFrequencyAddedMass},
       "Added mass and damping from retardation functions",
       "Retardation functions have not been defined"},
      {3,
       {st::kStiffnessGiven, st::kWaveTrf, st::kFrequencyAddedMass},
       rao,
       "Mass data have not been defined"},
      {3,
       {st::kMassCoefficients, st::kWaveTrf, st::kFrequencyAddedMass},
       rao,
       "Stiffness data have not been defined"},
      {3,
       {st::kMassCoefficients, st::kStiffnessGiven, st::kFrequencyAddedMass},
       rao,
       "Excitation forces have not been defined"},
      {3,
       {st::kMassCoefficients, st::kStiffnessGiven, st::kWaveTrf},
       rao,
       "Added mass and damping have not been defined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    body_store_test::BodyStorage s;
    for (const auto word : c.given) s.irbdy()(word) = 1;
    // Output gathers over the cases of one test, so without this the counts below would include
    // earlier cases.
    clear_output();
    // The entry, then entry 4 (nothing to do), then 0.
    type(std::to_string(c.entry) + "\n4\n0\n");
    I32 ifile = 0, iresu = 0, ierr = 0;
    MODBDY(s.iwa(), ifile, iresu, 6, 6, ierr);
    EXPECT_EQ(ierr, 0);
    const std::vector<std::string> l = screen();
    const auto at = std::find(l.begin(), l.end(), "     Impossible to calculate");
    ASSERT_NE(at, l.end()) << output();
    ASSERT_LT(at + 2, l.end());
    EXPECT_EQ(*(at + 1), "     " + c.entry_text);
    EXPECT_EQ(*(at + 2), "     " + c.reason);
    EXPECT_EQ(count("     Impossible to calculate"), 1u);
    // Offered again after the entry and after entry 4.
    EXPECT_EQ(count(" I->  Body modification"), 3u) << output();
  }
}

TEST_F(BodyMenu, ModificationContinueQuestionsAnsweredNoKeepTheData) {
  body_store_test::BodyStorage s;
  // With sources and results all marked as present, each entry gets past its precondition check
  // and reaches its question.
  for (const auto word : {st::kRetardation, st::kFrequencyAddedMass, st::kMassCoefficients,
                         st::kStiffnessGiven, st::kWaveTrf, st::kMotionTrf}) {
    s.irbdy()(word) = 1;
  }
  // Empty answers take the default, no.
  type("1\n\n2\n\n3\n\n0\n");
  I32 ifile = 0, iresu = 0, ierr = 0;
  MODBDY(s.iwa(), ifile, iresu, 6, 6, ierr);
  EXPECT_EQ(ierr, 0) << output();
  for (const char* q : {"Retardation fuctions have already been defined, continue ? (N)",
                        "Added mass and damping have already been defined, continue ? (N)",
                        "Motion TRF's (RAO) already defined. Continue? (N)"}) {
    EXPECT_TRUE(shown(q)) << q << output();
  }
  EXPECT_FALSE(shown("TIME STEP FOR RETARDATION FUNCION"));
  EXPECT_FALSE(shown("have been calculated"));
  // Only status words were set, with no arrays behind them, so an array defined now could only
  // come from a calculation that went ahead in spite of the answer no.
  for (const I32 a : {arr::kRetardationRecords, arr::kRetardationValues, arr::kMotionTrf}) {
    EXPECT_EQ(DMSINF(s.iwa(), a, 3), 0) << a;
  }
}

TEST_F(BodyMenu, RetardationFunctionsOfABodyNotOfTypeOneAskToChangeTheType) {
  struct Case {
    I32 type;
    std::string answer;  // to the type question; empty: not asked
    I32 expected;
  };
  // Type 2 with an empty answer takes the default yes and becomes 1; type 3 answered N stays 3;
  // type 1 is not asked and stays 1.
  for (const Case& c : {Case{2, "\n", 1}, Case{3, "N\n", 3}, Case{1, "", 1}}) {
    SCOPED_TRACE(c.type);
    body_store_test::BodyStorage s;
    s.kbdy()(idx::IBDTYP) = c.type;
    // Element (1, 1) of a damping of 12.5 at three frequencies.
    View1<I32> k73 = s.define<I32>(arr::kAddedMassEntries, 3);
    // Nine words: three frequencies, then for the single term three values of 1000 and three
    // dampings of 12.5, that is 3 + 2 * 3.
    View1<float> r74 = s.define<float>(arr::kAddedMassValues, 9);
    k73(1) = 1;
    k73(2) = 1;
    k73(3) = 4;
    const std::vector<float> values = {0.25f,   0.5f,  1.0f,  1000.0f, 1000.0f,
                                       1000.0f, 12.5f, 12.5f, 12.5f};
    for (I32 k = 1; k <= 9; ++k) r74(k) = values.at(static_cast<std::size_t>(k - 1));
    // These counts describe the tables above and must change with them.
    s.kbdy()(idx::kAddedMassFrequencies) = 3;
    s.kbdy()(idx::kAddedMassTerms) = 1;
    s.irbdy()(st::kFrequencyAddedMass) = 1;
    clear_output();
    // Time step 0.5, no "mada.txt".
    type("1\n0.5\nN\n" + c.answer + "0\n");
    I32 ifile = 0, iresu = 0, ierr = 0;
    MODBDY(s.iwa(), ifile, iresu, 6, 6, ierr);
    EXPECT_EQ(ierr, 0) << output();
    EXPECT_EQ(s.irbdy()(st::kRetardation), 1);
    // The question must appear exactly when the case supplies an answer; an unexpected question
    // would take the closing 0 meant for the menu.
    EXPECT_EQ(shown("Change body type, IBDTYP to 1 (total motion, 6 DOF) ? (Y)"), !c.answer.empty())
        << output();
    EXPECT_EQ(s.kbdy()(idx::IBDTYP), c.expected);
  }
}

}  // namespace
}  // namespace orva::body_menu
