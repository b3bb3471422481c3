#include "solvers/sparse_messages.h"

#include <gtest/gtest.h>

#include "base/test_support.h"

namespace orva::sparse_messages_test {
namespace {

using SprerrTest = test_support::FolderConsoleTest;
using Lines = std::vector<std::string>;

TEST_F(SprerrTest, WritesNothingWithoutUnitOrStatus) {
  SPRERR(7, "SPSPRP", 12, 0, 0, 0, -1);
  SPRERR(7, "SPSPRP", 12, 0, 0, -6, -1);
  SPRERR(40, "SPRFC1", 0, 17, -30, kConsoleOutput, 0);
  SPRERR(60, "SPRFC1", 0, 0, 3, kConsoleOutput, 0);
  EXPECT_EQ(output(), "");
}

struct MessageCase {
  std::int32_t kode, n1, n2, n3, ierr;
  const char* name;
  Lines expected;
};

TEST_F(SprerrTest, HeadingsAndBodiesAsTabled) {
  const std::vector<MessageCase> cases = {
      {7, 12, 0, 0, -1, "SPSPRP",
       {"", "", "", " *** ERROR return from QEL library routine SPSPRP",
        "     Illegal or inconsistent number of DOFs (=      12)"}},
      {1, 9, 2, 1001, 1, "SPRSEQ",
       {"", "", "", " *** WARNING from QEL library routine SPRSEQ",
        "     Illegal status code encountered for", "     DOF number   2 of node    1001"}},
      {2, 3, 17, 301, -1, "SPRSEQ",
       {"", "", "", " *** ERROR return from QEL library routine SPRSEQ",
        "     DOF number   3 of node      17", "     is coupled to too many (= 301) master DOFs"}},
      {40, 0, 17, -30, -3, "SPRFC1",
       {"", "", "", " *** ERROR RETURN FROM  Q E L / ZOZ  LIBRARY ROUTINE : SPRFC1",
        "     WITH ERROR FLAG :   -3", "",
        "     ABSOLUTE PIVOT VALUE REDUCED TO SIZE LESS THAN OR EQUAL TO THE THRESHOLD VALUE "
        "GIVEN BY TOL(1)",
        "", "     OCCURED IN EQUATION:          17", ""}},
      {40, 0, 5, 99, -3, "SPRFC1",
       {"", "", "", " *** ERROR RETURN FROM  Q E L / ZOZ  LIBRARY ROUTINE : SPRFC1",
        "     WITH ERROR FLAG :   -3", "", "     OCCURED IN EQUATION:           5", ""}},
      {60, 0, 0, 3, -1, "SPRFC1",
       {"", "", "", " ** WARNING FROM  Q E L / ZOZ  LIBRARY ROUTINESPRFC1", "",
        "     THE STIFFNESS MATRIX IS NOT POSITIVE DEFINITE",
        "     THERE ARE :            3    NEGATIVE PIVOTS"}},
      {24, 0, 4, 3, -1, "SPRXXX",
       {"", "", "", " *** ERROR RETURN FROM  Q E L / ZOZ  LIBRARY ROUTINE : SPRXXX",
        "     WITH ERROR FLAG :   -1", "", "     INCONSISTENCY IN CONTROL DATA",
        "     ORDER OF B, C IS GIVEN AS :            3",
        "     ORDER OF A IS GIVEN AS    :            4",
        " ORDER OF B,C MUST BE GREATER THAN OR EQUAL TO ORDER OF A"}},
      {57, 0, 12, -2, -2, "SPRADM",
       {"", "", "", " *** ERROR RETURN FROM  Q E L / ZOZ  LIBRARY ROUTINE : SPRADM",
        "     WITH ERROR FLAG :   -2", "", "     INCORRECT VALUE OF ARGUMENT NSV (=    -2)",
        "     FOR ELEMENT           12"}},
      // A code without a text gives the heading alone.
      {50, 0, 0, 0, -2, "SPRXXX",
       {"", "", "", " *** ERROR RETURN FROM  Q E L / ZOZ  LIBRARY ROUTINE : SPRXXX",
        "     WITH ERROR FLAG :   -2", ""}},
  };
  for (const auto& c : cases) {
    clear_output();
    SPRERR(c.kode, c.name, c.n1, c.n2, c.n3, kConsoleOutput, c.ierr);
    EXPECT_EQ(output_lines(), c.expected) << "code " << c.kode;
  }
}

TEST_F(SprerrTest, EveryCodePrintsItsText) {
  const std::vector<std::pair<std::int32_t, const char*>> texts = {
      {3, "     Illegal DOF (number      44) is constrained"},
      {4, "     is constrained but not specified (in MSC)"},
      {5, "     Control matrix MPMCEQ is in error (corrupt?)"},
      {6, "     is coupled to a specified DOF"},
      {21, "     INCONSISTENCY IN CONTROL DATA, CHECK MPAR AND MSPAR\n\n"},
      {22, "     INCONSISTENCY IN CONTROL DATA, CHECK QEL CONTROL STRUCTURES\n\n"},
      {23, "     INCONSISTENCY IN CONTROL DATA, CHECK ZOZ CONTROL STRUCTURES\n\n"},
      {25, "     NUMBER OF COLUMNS IN RECTANGULAR MATRIX :          55"},
      {26, "     OPTION KSA IS SET TO AN ILLEGAL VALUE\n     THE VALUE IS :           44"},
      {30, "     ERROR FROM PRECEEDING  Q E L / ZOZ  ROUTINE IS NOT CLEARED\n\n"},
      {31, "     MSICA, AND/OR IWORK: NOT GREAT ENOUGH\n\n"},
      {32, "     MSICA: NOT GREAT ENOUGH, PROBABLY CAUSED BY CORRUPTED QEL CONTROL STRUCTURES\n"},
      {33, "     MTREES, AND/OR IWORK: NOT GREAT ENOUGH\n"},
      {34, "     IWORK: NOT GREAT ENOUGH\n"},
      {35, "     MSICA/MTREES/MSIFA, AND/OR IWORK: NOT GREAT ENOUGH\n"},
      {36, "     MTREES/MSIFA/SM, AND/OR IWORK/RWORK: NOT GREAT ENOUGH\n"},
      {37, "     MTREES/MSIFA/SM/B, AND/OR IWORK/RWORK: NOT GREAT ENOUGH\n"},
      {38, "     MTREES/MSIFA: NOT GREAT ENOUGH\n"},
  };
  for (const auto& [code, text] : texts) {
    clear_output();
    SPRERR(code, "SPRXXX", 44, 55, 66, kConsoleOutput, -1);
    EXPECT_TRUE(shown(text)) << "code " << code << ":\n" << output();
  }
  for (std::int32_t reason : {-10, -40, -20}) {
    clear_output();
    SPRERR(40, "SPRFC1", 0, 8, reason, kConsoleOutput, -3);
    EXPECT_TRUE(shown(reason == -20
                          ? "     INSUFFICIENT SPACE FOR FACTORS, CHECK ZOZ CONTROL STRUCTURES\n"
                          : "     INSUFFICIENT REAL WORKSPACE, CHECK ZOZ CONTROL STRUCTURES\n"))
        << output();
  }
}

}  // namespace
}  // namespace orva::sparse_messages_test
