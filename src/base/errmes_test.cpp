/*
 * Pins the exact console text that ERRMES, ENTMES and LEAMES write. Each call goes to
 * kConsoleOutput, and output() is then compared whole, so blank lines and column positions count
 * as much as the words. Tests with several calls run clear_output() between them, so that each
 * comparison covers a single message.
 */
#include "base/errmes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::errmes_test {
namespace {

using ErrmesTest = test_support::FolderConsoleTest;

TEST_F(ErrmesTest, ErrorAndWarningForms) {
  struct Case {
    const char* name;
    std::int32_t label;
    std::int32_t ierr;
    const char* expected;
  };
  // The sign of ierr picks the wording: negative gives the error form, positive the warning. The
  // label field is four wide and the status field five, so 12345 and -10000 (six characters with
  // its sign) overflow, while 99999 just fits.
  const Case cases[] = {
      {"CONADD", 500, -1,
       "\n *** ERROR RETURN FROM ROUTINE - CONADD\n"
       " *** AT OR NEAR LABEL  500, IERR =   -1   ***\n\n"},
      {"CONADD", 500, 1,
       "\n *** WARNING FROM ROUTINE - CONADD\n"
       " *** AT OR NEAR LABEL  500, IERR =    1   ***\n\n"},
      {"FILOPN", 100, -902,
       "\n *** ERROR RETURN FROM ROUTINE - FILOPN\n"
       " *** AT OR NEAR LABEL  100, IERR = -902   ***\n\n"},
      // Fields too narrow are asterisks; a long name is printed whole, trailing blanks too.
      {"READ_SYSTEM_FILE  ", 12345, -10000,
       "\n *** ERROR RETURN FROM ROUTINE - READ_SYSTEM_FILE  \n"
       " *** AT OR NEAR LABEL ****, IERR =*****   ***\n\n"},
      {"X", -1, 99999,
       "\n *** WARNING FROM ROUTINE - X\n"
       " *** AT OR NEAR LABEL   -1, IERR =99999   ***\n\n"},
  };
  for (const Case& c : cases) {
    clear_output();
    ERRMES(c.name, c.label, kConsoleOutput, c.ierr);
    EXPECT_EQ(output(), c.expected) << c.name << " " << c.ierr;
  }
}

TEST_F(ErrmesTest, StatusZeroPrintsNothing) {
  ERRMES("CONADD", 500, kConsoleOutput, 0);
  // Not even the blank lines that frame the other messages may appear.
  EXPECT_EQ(output(), "");
}

TEST_F(ErrmesTest, TraceLinesSpellTheFirstSixCharacters) {
  ENTMES("FILADM", kConsoleOutput);
  EXPECT_EQ(output(), "\n\n     --- ENTERING ROUTINE  - F I L A D M  -\n\n\n");
  clear_output();
  LEAMES("GETRECORD", kConsoleOutput);
  EXPECT_EQ(output(), "\n\n     --- LEAVING ROUTINE   - G E T R E C  -\n\n\n");
  clear_output();
  ENTMES("AB", kConsoleOutput);  // a short name is blank padded to six
  EXPECT_EQ(output(), "\n\n     --- ENTERING ROUTINE  - A B          -\n\n\n");
}

}  // namespace
}  // namespace orva::errmes_test
