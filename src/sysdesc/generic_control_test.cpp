/*
 * Runs the reader and the check after it on small card files and compares the words of KGEC, RGEC
 * and ISYS, the printed lines and the status. cards() turns a System into the cards of one group,
 * and read() sends a list of them through the counting and then the storing pass, with arrays
 * sized by the first. A derived fixture adds named objects and coupling points, so that check()
 * can follow a successful read(). The last fixture reads a whole description file through REASYS
 * instead. The id map outlives a read, so fresh() must empty it before the same identifiers are
 * read again.
 */
#include "sysdesc/generic_control.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "cards/card_reader.h"
#include "extlink/gec_data.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_couplings.h"
#include "store/dms.h"
#include "sysdesc/body_reader.h"
#include "sysdesc/system_reader.h"

namespace orva::generic_control_test {
namespace {

namespace ns = ORVA_NAMESPACE;
namespace sy = sysdb::isys;
namespace kc = sysdb::kcpt;
using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr std::int32_t kIn = 31;

// The defaults make a valid group without items; a test fills in what it needs.
struct System {
  std::string id = "EWC1";
  Pairs feedback, measurement;
  std::vector<std::pair<std::string, std::string>> ints, reals, strings;
  std::string counts;  // the count card, when not made from the lists
};

// One GENE EXTE CONT group after its keyword card, and the next keyword card.
std::string cards(const System& s, const std::string& next = "NEXT GROUP") {
  // The order is the one the reader expects: identifier, two lines of text, JAR file, class. The
  // marks / $ & show that a text card is taken as written.
  std::string c = s.id + "\nA controller / with $ and & in its text\nsecond line\n" +
                  "jars/ctrl.jar\norg.example.Control\n";
  c += s.counts.empty() ? std::to_string(s.feedback.size()) + " " +
                              std::to_string(s.measurement.size()) + " " +
                              std::to_string(s.ints.size()) + " " +
                              std::to_string(s.reals.size()) + " " +
                              std::to_string(s.strings.size())
                        : s.counts;
  c += "\n";
  // Two cards per pair, with the lists in the order of their counts. A count card set by hand does
  // not change these lists, so it can disagree with them.
  for (const Pairs* list : {&s.feedback, &s.measurement, &s.ints, &s.reals, &s.strings}) {
    for (const auto& [a, b] : *list) c += a + "\n" + b + "\n";
  }
  return c + next + "\n";
}

// Turns a stored number back into its name, so the tests need not rely on how the map numbers its
// entries.
std::string chid(std::int32_t id, std::int32_t ins) {
  FixedText t(256);
  std::int32_t status = 0;
  GET_CHID(id, t, ins, status);
  return std::string(t.trimmed());
}

class RegecTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    // Called from SetUp, where the override of a derived fixture is already in effect; a call from
    // a constructor would reach this class's own version.
    fresh();
  }
  // An empty map with the namespaces the readers find, and the counted words reset.
  virtual void fresh() {
    RESET_MAP();
    std::int32_t status = 0;
    INIT_MAP(32, status);
    // Identifiers get 2 words per name and long texts 64, in line with the 8 and 256 columns the
    // reader takes.
    for (const auto& [ins, words, nint] :
         {std::array{ns::kBodies, 2, 0}, std::array{ns::kCouplings, 2, 0},
          std::array{ns::kCosimulationNames, 30, 1}, std::array{ns::kControlReferences, 2, 0},
          std::array{ns::kFileNames, 64, 0}, std::array{ns::kExternalControls, 2, 0},
          std::array{ns::kExternalControlTexts, 64, 0}}) {
      INIT_NAMESPACE(ins, 1, words, nint, status);
    }
    ASSERT_EQ(status, 0);
    // The size stays 250, so the storage is kept and isys_ goes on viewing it.
    isys_store_.assign(250, 0);
    // Four words stand ahead of the first record, which therefore starts at KGEC(5).
    counters()(sy::kKgecWords) = 4;
  }
  void input(const std::string& text) {
    write_file("in.dat", text);
    // The unit may still be open from the pass before; opening it anew starts at the first card.
    units().close(kIn);
    ASSERT_EQ(units().open(kIn, "in.dat", {}), 0);
    FRINIT();
    FRSETW(frctrl::kInputUnit, kIn);
    FRSETW(frctrl::kMessageUnit, 6);
  }
  // Both passes over the systems, the records sized by the first; the second pass only when
  // the first found no error. Returns the status.
  std::int32_t read(const std::vector<System>& systems, std::int32_t ifile = 2,
                    std::int32_t ierr = 0) {
    std::string text;
    // Each group is followed by the keyword card of another, which the reader moves past at its
    // end, so the calls can follow one another directly.
    for (const System& s : systems) text += cards(s, "GENE EXTE CONT");
    text += "END\n";
    const std::int32_t ierr0 = ierr;
    for (const std::int32_t pass : {1, 2}) {
      input(text);
      if (pass == 2) {
        // Four words more than counted, all -9, show whether anything is written behind the last
        // record; RGEC gets one.
        kgec_.assign(static_cast<std::size_t>(counters()(sy::kKgecWords) + 4), -9);
        rgec_.assign(static_cast<std::size_t>(counters()(sy::kRgecWords) + 1), -9.0f);
        std::int32_t status = 0;
        GEC_DATA_MOD::INIT_GEC_DATA(View1{kgec_}, View1{rgec_}, 6, status);
      }
      // REGEC raises the count in both passes, so each starts from zero.
      ngec_ = 0;
      for (std::size_t k = 0; k < systems.size(); ++k) {
        REGEC(pass, ngec_, isys_, View1{kgec_}, View1{rgec_}, ifile, 0, 0, 6, 6, ierr);
        if (ierr != ierr0) return ierr;
      }
    }
    return ierr;
  }
  std::int32_t kgec(std::int32_t w) { return View1{kgec_}(w); }
  std::int32_t kgec(layout::word_t<kgec::kLayout> w) {
    return layout::record_view(kgec::kLayout, View1{kgec_})(w);
  }
  // The system counters, read by their words.
  layout::RecordOf<sy::kLayout, std::int32_t> counters() const {
    return layout::record_view(sy::kLayout, isys_);
  }

  std::vector<std::int32_t> isys_store_ = std::vector<std::int32_t>(250, 0);
  // Views isys_store_, which must be declared ahead of it to exist when the view is made.
  View1<std::int32_t> isys_{isys_store_};
  std::vector<std::int32_t> kgec_;
  std::vector<float> rgec_;
  std::int32_t ngec_ = 0;
};

TEST_F(RegecTest, ASystemWithoutItemsTakesTenWords) {
  EXPECT_EQ(read({System{}}), 0);
  // Four words ahead of the records plus 10 fixed words give 14, so the next free word is 15.
  EXPECT_EQ(counters()(sy::kKgecWords), 14);
  EXPECT_EQ(counters()(sy::kRgecWords), 0);
  EXPECT_EQ(ngec_, 1);
  EXPECT_EQ(chid(kgec(5), ns::kExternalControls), "EWC1");
  EXPECT_EQ(chid(kgec(6), ns::kFileNames), "jars/ctrl.jar");
  EXPECT_EQ(chid(kgec(7), ns::kExternalControlTexts), "org.example.Control");
  EXPECT_EQ(kgec(kgec::INDK), 15);  // the cursor moved past the record
  EXPECT_EQ(kgec(15), -9);
}

TEST_F(RegecTest, EntitiesAndParametersAreStored) {
  System s;
  s.feedback = {{"winch", "W1"}};
  s.measurement = {{"body", "BARGE1"}, {"coupling with a long kind", "C1"}};
  s.ints = {{"gain", "3"}};
  s.reals = {{"factor", "0.5"}, {"limit", "2.5"}};
  s.strings = {{"mode", "fast / mode"}};
  EXPECT_EQ(read({s}), 0);
  // An entity, an integer and a string take 2 words each and a real 1: 4 + 10 + 2 * 5 + 2 = 26.
  EXPECT_EQ(counters()(sy::kKgecWords), 4 + 10 + 2 * (1 + 2 + 1 + 1) + 2);
  EXPECT_EQ(counters()(sy::kRgecWords), 2);
  // KGEC(8) to KGEC(14), words 4 to 10 of the record; the two zeros are NFEEDV and NMEASV.
  const std::vector<std::int32_t> counts(kgec_.begin() + 7, kgec_.begin() + 14);
  EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2, 0, 0, 1, 2, 1}));
  EXPECT_EQ(chid(kgec(15), ns::kControlReferences), "WINCH");
  EXPECT_EQ(chid(kgec(16), ns::kControlReferences), "W1");
  EXPECT_EQ(chid(kgec(17), ns::kControlReferences), "BODY");
  EXPECT_EQ(chid(kgec(19), ns::kControlReferences), "COUPLING");  // its first eight characters
  EXPECT_EQ(chid(kgec(21), ns::kExternalControlTexts), "gain");
  EXPECT_EQ(kgec(22), 3);
  EXPECT_EQ(chid(kgec(24), ns::kExternalControlTexts), "limit");
  EXPECT_EQ(rgec_, (std::vector<float>{0.5f, 2.5f, -9.0f}));
  EXPECT_EQ(chid(kgec(26), ns::kExternalControlTexts), "fast / mode");
  for (const char* line :
       {"     == GENERIC EXTERNAL CONTROL SPECIFICATION ==\n     Identifier: EWC1\n",
        "     A controller / with $ and & in its text\n     second line\n",
        "     JAR-file  : jars/ctrl.jar\n     Class name: org.example.Control\n",
        "     Feedback Entities\n     -----------------\n     WINCH: W1\n",
        "     BODY: BARGE1\n     COUPLING WITH A LONG KIND: C1\n",
        "     Control System Parameters\n     -------------------------\n     gain = ",
        "     mode = fast / mode\n"}) {
    EXPECT_TRUE(shown(line)) << line;
  }
}

// Amount 1 leaves out headings, JAR file, class and parameters; the entity line stays.
TEST_F(RegecTest, WithPrintAmountOneTheIdentifierDescriptionAndEntitiesOnly) {
  System s;
  s.measurement = {{"body", "BARGE1"}};
  s.ints = {{"gain", "3"}};
  EXPECT_EQ(read({s}, 1), 0);
  EXPECT_EQ(output(),
            "     Identifier: EWC1\n \n     A controller / with $ and & in its text\n"
            "     second line\n \n     BODY: BARGE1\n");
  clear_output();
  // Without an empty map the second read would stop at the identifier EWC1, already defined by the
  // first.
  fresh();
  EXPECT_EQ(read({s}, 4), 0);
  // The box comes from the counting pass, before the count is raised, hence 0.
  EXPECT_TRUE(shown("     +--------------------------------------------+\n"
                    "     !     EWC  0  -  IDENTIFIER : EWC1           !\n"));
}

TEST_F(RegecTest, ErrorsAreCountedAndNamed) {
  System negative;
  // Refused at the count card in pass 1, so the missing entity cards do not matter.
  negative.counts = "1 0 -1 0 0";
  System twice;
  // The same identifier passes the counting scan and fails in the storing one, where the names are
  // entered.
  twice.id = "EWC1";
  const struct {
    std::vector<System> systems;
    std::vector<std::string> lines;
  } cases[] = {
      {{negative},
       {"     ** ERROR: Parameter NINTS cannot be negative **\n     **        Current value is -1\n"
        "     ** Error detected near label  800 during scan 1 of sys-file (IREAD) **\n"}},
      {{System{}, twice},
       {"     ** ERROR: Identifier \"EWC1\" is already defined **\n"
        "     ** Error detected near label  300 during scan 2 of sys-file (IREAD) **\n"}},
  };
  for (const auto& c : cases) {
    clear_output();
    fresh();
    // Two errors of the body before stay counted.
    EXPECT_EQ(read(c.systems, 2, -2), -3);
    for (const std::string& l : c.lines) EXPECT_TRUE(shown(l)) << l;
    EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - REGEC"));
  }
}

// The group needs 4 + 10 + 2 = 16 words; the room is then cut to 15. Word 11 still fits at
// KGEC(15), word 12 would go to KGEC(16) and is refused, though the array has 40 words.
TEST_F(RegecTest, TheRecordIsCheckedBeforeItIsWritten) {
  System s;
  s.measurement = {{"body", "BARGE1"}};
  input(cards(s));
  std::int32_t ierr = 0;
  // Counting touches neither array, so empty views will do.
  REGEC(1, ngec_, isys_, {}, {}, 0, 0, 0, 6, 6, ierr);
  kgec_.assign(40, -9);
  std::int32_t status = 0;
  GEC_DATA_MOD::INIT_GEC_DATA(View1{kgec_}, {}, 6, status);
  counters()(sy::kKgecWords) = 15;  // one word short
  input(cards(s));
  REGEC(2, ngec_, isys_, View1{kgec_}, {}, 0, 0, 0, 6, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("     ** Programming error detected - the array KGEC overflowed **\n"
                    "     INDK = 5\n     IND = 12\n     NKGEC = 15\n"));
  EXPECT_EQ(kgec(16), -9);
}

// --- After reading ---------------------------------------------------------------------

class RegecPostTest : public RegecTest {
 protected:
  // Enters the objects that entities may name. TUG and "Tensioner T1" come first, so BARGE1 and W1
  // get number 2, which differs from their type code 1 and shows a mix-up.
  void fresh() override {
    RegecTest::fresh();
    std::int32_t id = 0, status = 0;
    for (const char* body : {"TUG", "BARGE1"}) ADD_ID(body, id, ns::kBodies, status);
    ADD_ID("C1", id, ns::kCouplings, status);
    for (const char* name : {"Tensioner T1", "W1", "W2", "W3"}) {
      ADD_ID(name, id, ns::kCosimulationNames, status);
    }
    // Point 1 carries the external winch W1, point 2 the predefined running W2.
    for (const auto& [point, winch, control] : {std::array{1, 2, kc::kWinchExternal},
                                                std::array{2, 3, kc::kWinchRunning}}) {
      View1<std::int32_t> record = sysdb::record(View1{kcop_}, point, 27);
      layout::record_view(kc::kLayout, record)(kc::kWinchName) = winch;
      layout::record_view(kc::kDeviceLayout, record)(kc::kWinch) = control;
    }
  }
  std::int32_t check(std::int32_t ierr = 0) {
    // 27 and 3 are the words per point and the number of points; the zeros stand for arguments
    // that the check does not use.
    REGEC_POST(View1{kgec_}, View1{rgec_}, 0, 0, ngec_, View1{kcop_}, 27, 3, 0, 0, 0, 0, 6, ierr);
    return ierr;
  }
  // Three points of 27 words; the third stays zero. W3 has a number but belongs to no point.
  std::vector<std::int32_t> kcop_ = std::vector<std::int32_t>(3 * 27, 0);
};

TEST_F(RegecPostTest, EntitiesBecomeTypeCodesAndObjectNumbers) {
  System s;
  s.feedback = {{"WINCH", "W1"}};
  s.measurement = {{"body", "BARGE1"}, {"COUPLING", "C1"}};
  ASSERT_EQ(read({s}), 0);
  clear_output();
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(kgec(kgec::NGEC), 1);
  // Three pairs from KGEC(15) on: winch code 1 with number 2, body code 1 with number 2, coupling
  // code 2 with number 1.
  const std::vector<std::int32_t> pairs(kgec_.begin() + 14, kgec_.begin() + 20);
  EXPECT_EQ(pairs, (std::vector<std::int32_t>{1, 2, 1, 2, 2, 1}));
  // Without systems only the count is stored.
  kgec_.assign(8, 0);
  ngec_ = 0;
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(kgec(kgec::NGEC), 0);
}

// The labels tell the system: an error in the first gives 200, in the second 400.
TEST_F(RegecPostTest, RefusedEntitiesEndTheCheck) {
  const auto driving = [](const std::string& id, const std::string& winch) {
    System s;
    s.id = id;
    s.feedback = {{"WINCH", winch}};
    return s;
  };
  System rope;
  rope.feedback = {{"ROPE", "W1"}};
  System nobody;
  nobody.measurement = {{"BODY", "NOBODY"}};
  const struct {
    std::vector<System> systems;
    std::string message;
    std::int32_t label;
  } cases[] = {
      {{driving("EWC1", "W1"), driving("EWC2", "W1")},
       "     ** The same Coupling Winch cannot be controlled **\n"
       "     ** by more than one External Winch Control      **\n"
       "     ** System. Coupling Winch \"W1\", is              **\n"
       "     ** controlled by at least two control systems:  **\n"
       "     ** \"EWC2\" and \"EWC1\".                           **\n",
       400},
      {{driving("EWC1", "W2")},
       "     ** CHWICO is not set to \"EXT\" for               **\n"
       "     ** Coupling Winch \"W2\", which is used           **\n"
       "     ** in External Winch Control System \"EWC1\".     **\n",
       200},
      // A name of namespace 19 that is no point's winch.
      {{driving("EWC1", "W3")}, "     ** WINCH identifier \"W3\" does not exist!        **\n", 200},
      {{rope}, "     ** Illegal feedback type: ROPE                  **\n", 200},
      {{nobody}, "     ** BODY identifier \"NOBODY\" does not exist!     **\n", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    fresh();
    // Reading does not look the kinds and objects up, so these names pass until the check.
    ASSERT_EQ(read(c.systems), 0);
    clear_output();
    EXPECT_EQ(check(-2), -3);
    EXPECT_TRUE(shown(c.message));
    EXPECT_TRUE(shown("     ** Error detected near label  " + std::to_string(c.label) + " **\n"));
    EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - REGEC_POST"));
  }
}

// --- Through the reading of a system description file ----------------------------------

class GenericControlReadingTest : public test_support::FolderConsoleTest {
 protected:
  // Puts a body of its own in place of everything from "ENVI DATA SPEC" on in the shared file. Its
  // one point P1 carries winch W1, whose control type is the argument, so a single word decides
  // between success and refusal.
  std::int32_t read(const std::string& winch_control) {
    const std::string fixture = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    System s;
    s.feedback = {{"WINCH", "W1"}};
    s.measurement = {{"BODY", "BARGE1"}};
    write_file("sys.dat", fixture.substr(0, fixture.find("ENVI DATA SPEC")) +
                              "BODY DATA SPEC\nBARGE1\nt1\nt2\nt3\n1\nBODY LOCA DATA\n0 0 0\n"
                              "COUP POIN\nd1\nd2\nP1 FIXED 1 2 3\nCOUP WINC\nW1 " +
                              winch_control + "\n0.1 1.0 50 20\nGENE EXTE CONT\n" + cards(s, "END"));
    wa_ = std::make_unique<WorkArray>(400000);
    ipdms_.assign(200, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    std::int32_t iprog = 0, iresu = 0, ierr = 0, ifile = 2;
    std::string filnam;
    const std::array<std::int32_t, 6> date{2026, 12, 17, 6, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr);
    return ierr;
  }
  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> ipdms_;
};

TEST_F(GenericControlReadingTest, AControlSystemDrivesTheWinchOfABodysPoint) {
  ASSERT_EQ(read("EXT"), 0);
  const View1<std::int32_t> kgec = dms::array_view<std::int32_t>(wa_->all(), 173);
  const auto isys = layout::record_view(
      sy::kLayout, dms::array_view<std::int32_t>(wa_->all(), sysdb::ipdms::ISYS));
  // Two entities of 2 words follow the 10 fixed ones: 18 in all.
  EXPECT_EQ(isys(sy::kKgecWords), 4 + 10 + 4);
  EXPECT_EQ(layout::record_view(kgec::kLayout, kgec)(kgec::NGEC), 1);
  EXPECT_EQ(kgec(15), 1);  // a winch
  // Looked up, as the number depends on what the file reading entered before.
  EXPECT_EQ(kgec(16), GET_ID("W1", ns::kCosimulationNames));
  EXPECT_EQ(kgec(17), 1);  // body 1
  EXPECT_EQ(kgec(18), 1);
  EXPECT_TRUE(shown("Type of Winch control    : External Java controller"));
  EXPECT_TRUE(shown("     WINCH: W1\n"));
  clear_output();
  // The same file with another control type gets as far as the check, which refuses the winch.
  EXPECT_LT(read("NRUN"), 0);
  EXPECT_TRUE(shown("** CHWICO is not set to \"EXT\" for"));
}

}  // namespace
}  // namespace orva::generic_control_test
