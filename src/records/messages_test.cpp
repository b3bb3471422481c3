/*
 * Compares the complete console text of the message routines, blanks and empty lines included,
 * since the layout itself is what they produce.
 */
#include "records/messages.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::messages_test {
namespace {

using MessagesTest = test_support::FolderConsoleTest;

TEST_F(MessagesTest, ErrormFormsByStatus) {
  // One row for each sign of the status: negative and positive values come back unchanged, while 0
  // is reported as an error and returned as -1.
  struct Case {
    std::int32_t ierr_in;
    std::int32_t ierr_out;
    const char* expected;
  };
  const Case cases[] = {
      {-7, -7,
       "\n   *** ERROR RETURN FROM ROUTINE - KEYWRT - ***\n"
       "   *** AT OR NEAR LABEL  100, IERR =   -7   ***\n\n"},
      {3, 3,
       "\n   *** WARNING FROM ROUTINE - KEYWRT -      ***\n"
       "   *** AT OR NEAR LABEL  100, IERR =    3   ***\n\n"},
      {0, -1,
       "\n   *** ERROR RETURN FROM ROUTINE - KEYWRT - ***\n"
       "   *** AT OR NEAR LABEL  100, IERR =    0?  ***\n"
       "   *** NB - IERR DECREMENTED TO -1          ***\n\n"},
  };
  for (const auto& c : cases) {
    // Emptying the console for each row lets the text be compared as a whole instead of searched.
    clear_output();
    std::int32_t ierr = c.ierr_in;
    ERRORM("KEYWRT", 100, 6, ierr);
    EXPECT_EQ(ierr, c.ierr_out);
    EXPECT_EQ(output(), c.expected);
  }
}

TEST_F(MessagesTest, TraceLinesSpellEachLetter) {
  // The name has five letters, so the blank that fills its sixth place widens the gap before the
  // closing dash. Two empty lines stand on each side of a trace.
  ENTERM("FOUR2", 3, 6);
  LEAVEM("FOUR2", 3, 6);
  EXPECT_EQ(output(),
            "\n\n   --- ENTERING LEVEL  3 ROUTINE  - F O U R 2    -\n\n\n"
            "\n\n   --- LEAVING LEVEL  3 ROUTINE   - F O U R 2    -\n\n\n");
}

TEST_F(MessagesTest, EndMessageKnownAndUnknownModules) {
  ENDMSG("BALDIX", 6);
  // The heading is 31 characters with 18 blanks on each side and a margin of 6 and 3 characters at
  // its ends, 76 in all; the size check guards this expected text itself.
  const std::string congrats = "   ---" + std::string(18, ' ') + " C O N G R A T U L A T I O N S " +
                               std::string(18, ' ') + "---";
  ASSERT_EQ(congrats.size(), 76u);
  EXPECT_EQ(output(), "\n\n" + congrats + "\n\n\n" +
                          "   --- THE GORVAL STATIC MODULE  B A L D I X   IS SUCCESSFULLY "
                          "COMPLETED ---\n\n\n");
  clear_output();
  // An unlisted name still gets the full completion message, with its own name in the line.
  ENDMSG("HULVET", 6);
  EXPECT_NE(output().find("   --- AN UNKNOWN GORVAL MODULE     HULVET     IS SUCCESSFULLY "
                          "COMPLETED ---\n"),
            std::string::npos);
}

}  // namespace
}  // namespace orva::messages_test
