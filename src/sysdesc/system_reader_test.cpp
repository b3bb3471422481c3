#include "sysdesc/system_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "runadmin/id_map.h"
#include "runadmin/stored_parameters.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"
#include "sysdesc/batch_body_count.h"

namespace orva::system_reader_test {
namespace {

namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;

// A complete system group without END, so that a case can append further groups or leave the file
// unterminated. Its first card is exactly 14 characters long, which one case relies on to swap the
// identifier.
constexpr char kSystem[] =
    "SYST DESC ORVA\n"
    "Barge in calm water\n"
    "second line\n"
    "third line\n"
    "m s Mg 9.81 1.025 0.00125 1.2177E-6 2.28E-8\n"
    "100. 0. 0.\n";

// Keeps the store and its position table alive after read returns, so that a case can inspect what
// REASYS left there.
class ReasysTest : public test_support::FolderConsoleTest {
 protected:
  // Writes the text to sys.dat and reads it into a fresh, zeroed position table and a new store,
  // so nothing stored by an earlier read is carried over. REASYS takes ifile by reference, but
  // only this by-value copy can change. The 200 table entries satisfy its minimum of 176.
  std::int32_t read(const std::string& text, std::int32_t ifile = 0,
                    const GroupReaders& readers = default_group_readers(),
                    const SequenceRoutines& sequence = default_sequence_routines()) {
    write_file("sys.dat", text);
    wa_ = std::make_unique<WorkArray>(400000);
    ipdms_.assign(200, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    std::int32_t iprog = 0, iresu = 0, ierr = 0;
    std::string filnam;
    const std::array<std::int32_t, 6> date{2026, 12, 17, 5, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr, readers, sequence);
    // Checked on every read, so IPROG must be 2 on the failing paths as well.
    EXPECT_EQ(iprog, 2);
    return ierr;
  }
  // The view points into the current store: fetch it again after each read, because the previous
  // store has been destroyed.
  layout::RecordOf<sysdb::isys::kLayout, std::int32_t> isys() {
    return layout::record_view(sysdb::isys::kLayout, dms::array_view<std::int32_t>(wa_->all(), 11));
  }
  float constant(std::int32_t k) {
    std::int32_t ierr = 0;
    const float v = REGET1(wa_->all(), 12, k, ierr);
    EXPECT_EQ(ierr, 0);
    return v;
  }
  // Counts occurrences in the output gathered since the last clear_output. The search resumes one
  // character after each hit, so overlapping matches would count too.
  std::int32_t count(std::string_view text) const {
    std::int32_t n = 0;
    for (std::size_t p = output().find(text); p != std::string::npos;
         p = output().find(text, p + 1)) {
      ++n;
    }
    return n;
  }

  // The system description group of the shared fixture, with END after it.
  static std::string fixture_system_group() {
    // Keeps what precedes the environment group. If that marker were absent, find would return
    // npos and the whole fixture file would be kept.
    const std::string text = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    return text.substr(0, text.find("ENVI DATA SPEC")) + "END\n";
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> ipdms_;
};

TEST_F(ReasysTest, FirstGroupMustBeTheSystemDescription) {
  // The second text differs from the accepted identifier only in letter case, so matching is case
  // sensitive.
  for (const char* first : {"BODY DATA SPEC\nEND\n", "syst desc orva\nEND\n"}) {
    SCOPED_TRACE(first);
    clear_output();
    EXPECT_EQ(read(first), -1);
    EXPECT_TRUE(shown(" *** ERROR ***  FIRST INPUT CARD SHOULD BE : SYST DESC ORVA"));
    EXPECT_TRUE(shown("8040"));
  }
}

TEST_F(ReasysTest, ReadsTheSystemGroupThenRefusesAFileWithoutBody) {
  EXPECT_EQ(read(fixture_system_group(), 2), -1);
  EXPECT_TRUE(shown("     Name for length unit. . . . . . . . - L      = m\n"));
  EXPECT_TRUE(shown("== SYSTEM DESCRIPTION ORVA =="));
  EXPECT_TRUE(shown("\n *** ERROR ***  NO BODY HAS BEEN DEFINED ON SYSFIL"));
  EXPECT_TRUE(shown("8100"));
  EXPECT_EQ(BATCH_NBODY(), 0);
  EXPECT_FLOAT_EQ(constant(1), 9.81f);
  EXPECT_FLOAT_EQ(constant(2), 1.025f);
  EXPECT_FLOAT_EQ(constant(3), 0.00125f);
  EXPECT_FLOAT_EQ(constant(4), 100.0f);
  // Storage order is not card order: the values after the third on the units card land at 11 and
  // 12, while index 4 holds the 100 from the following card.
  EXPECT_FLOAT_EQ(constant(11), 1.2177e-6f);
  EXPECT_FLOAT_EQ(constant(12), 2.28e-8f);
  EXPECT_EQ(isys()(sy::NTXBDY), 1250);
  EXPECT_EQ(isys()(sr::kSystemTextWordCount), 1250);
  // The year is the first item of the date handed to REASYS but is found at index 6 of the stored
  // dates.
  EXPECT_EQ(isys().at(sy::kRunDates, 6), 2026);
  EXPECT_EQ(isys()(sy::NIKBDY), 200);
}

TEST_F(ReasysTest, LongIdentifierItemsAndCommentsBeforeTheFirstGroup) {
  // substr(14) drops the short identifier and keeps its line end, so the long spelling takes its
  // place on the same card. The -1 comes from the missing body, which shows that the group itself
  // was accepted.
  EXPECT_EQ(
      read("' a comment\nSYSTEM DESCRIPTION ORVA" + std::string(kSystem).substr(14) + "END\n"), -1);
  EXPECT_TRUE(shown("NO BODY HAS BEEN DEFINED"));
}

TEST_F(ReasysTest, AbsentItemsKeepTheDefaults) {
  // Each slash stands for an item left out: eight on the units card and three on the last card.
  EXPECT_EQ(read("SYST DESC ORVA\na\nb\nc\n/ / / / / / / /\n/ / /\nEND\n", 2), -1);
  EXPECT_TRUE(shown("Name for time unit. . . . . . . . . - T      = s\n"));
  EXPECT_TRUE(shown("Name for mass unit. . . . . . . . . - M      = Mg\n"));
  EXPECT_FLOAT_EQ(constant(1), 9.81f);
  EXPECT_FLOAT_EQ(constant(9), 1.188e-6f);
  EXPECT_FLOAT_EQ(constant(10), 1.824e-5f);
  EXPECT_FLOAT_EQ(constant(4), 100.0f);
}

TEST_F(ReasysTest, AStoredArrayNeverDefinedIsReported) {
  // The status is ignored, as the read only serves to open a store in which array 500 does not
  // exist.
  read(std::string(kSystem) + "END\n");
  clear_output();
  std::int32_t ierr = 0;
  EXPECT_EQ(REGET1(wa_->all(), 500, 1, ierr), 0.0f);
  EXPECT_LT(ierr, 0);
  // The report may go to a unit other than the console, so buffers are flushed before its file is
  // read. Unit 6 is the captured output; another number n is looked for in fort.n.
  units().flush_all();
  const std::string report =
      ISETMC(2) == 6 ? output() : read_file("fort." + std::to_string(ISETMC(2)));
  EXPECT_NE(report.find("REGET1"), std::string::npos);
  EXPECT_NE(report.find("       Called for DMS array   500\n       and index                1"),
            std::string::npos);
}

TEST_F(ReasysTest, TheFileMustEndWithEnd) {
  // A valid group without END and a wholly empty file must end the same way, with -999 rather than
  // an error count.
  for (const std::string& text : {std::string(kSystem), std::string()}) {
    clear_output();
    EXPECT_EQ(read(text), -999);
    EXPECT_TRUE(shown(" *** ERROR ***  END OF FILE \n     DETECTED ON SYSTEM DESCRIPTION FILE"));
    EXPECT_TRUE(shown("FINDID"));
    EXPECT_TRUE(shown("REASYS"));
  }
}

TEST_F(ReasysTest, EmptyCardsAreCountedAndTenAbort) {
  EXPECT_EQ(read(std::string(kSystem) + std::string(10, '\n') + "END\n"), -10);
  // Counted before the second read, whose nine messages would otherwise add to these ten.
  EXPECT_EQ(count("EMPTY CARD"), 10);
  // One short of the limit: the reading reaches END and returns the plain count. The file has no
  // body either, yet the status stays at -9.
  EXPECT_EQ(read(std::string(kSystem) + std::string(9, '\n') + "END\n"), -9);
}

TEST_F(ReasysTest, TenBadSystemGroupsAbortInTheSecondScan) {
  std::string text;
  for (int k = 0; k < 10; ++k) {
    // Only the density of -1 is wrong, so each group adds one error and the tenth reaches the
    // limit.
    text += "SYST DESC ORVA\na\nb\nc\nm s Mg 9.81 -1 0.00125\n100\n";
  }
  EXPECT_EQ(read(text + "END\n"), -10);
  EXPECT_EQ(count("Water mass density"), 10);  // each marked density, shown with IFILE 0
  EXPECT_TRUE(shown("*** ERROR ***  10 INPUT ERRORS HAVE BEEN DETECTED"));
  EXPECT_TRUE(shown("READING INPUT FILE HAS BEEN ABORTED"));
}

TEST_F(ReasysTest, GroupsNotBuiltStopTheFirstScan) {
  // Every top-level group has its reader now; one taken out stands for a group not built.
  GroupReaders readers = default_group_readers();
  readers.hydro_coupling = [](ReaderContext& ctx, std::int32_t, std::int32_t& size) {
    size = 0;
    read_group_not_built(ctx, "HYDR COUP DATA");
  };
  // The two data cards after the identifier must not raise errors of their own, hence exactly one
  // message.
  EXPECT_EQ(read(std::string(kSystem) + "HYDR COUP DATA\n1 2 3\n4 5 6\nEND\n", 0, readers), -1);
  EXPECT_EQ(count("*** ERROR ***  DATA GROUP NOT YET IMPLEMENTED :\n     HYDR COUP DATA"), 1);
  EXPECT_TRUE(shown("7400"));
  clear_output();
  // The group occurs twice but is reported once, since the reading stops at the first.
  EXPECT_EQ(read(std::string(kSystem) + "HYDR COUP DATA\n1\nHYDR COUP DATA\nEND\n", 0, readers),
            -1);
  EXPECT_EQ(count("NOT YET IMPLEMENTED"), 1);
}

TEST_F(ReasysTest, LinkGroups) {
  EXPECT_EQ(read(std::string(kSystem) +
                     "HLA COMM SPEC\nhost.example\n50000\nfederation\nfederate\n"
                     "KRIL COMM SPEC\n4000\nKRIL COMM SPEC\n4001\nJOIN DATA\n1 2\nEND\n",
                 2),
            -1);
  EXPECT_EQ(isys()(sr::kHlaPort), 50000);
  EXPECT_EQ(isys()(sr::kHlaLinked), 1);
  // The second KRIL group is refused and its 4001 does not replace the port already stored.
  EXPECT_EQ(isys()(sr::kKrilPort), 4000);
  EXPECT_TRUE(shown("*** ERROR, ATTEMPT TO READ KRIL COMM. DATA TWICE"));
  EXPECT_TRUE(shown("\n Port number . . . . . . . . . . . . . . . .  = 50000\n"));
  EXPECT_TRUE(shown("\n Port number . . . . . . . . . . . . . . . .  =  4000\n"));
  EXPECT_TRUE(
      shown("     *** WARNING ***  DATA GROUP NOT YET IMPLEMENTED :\n     REJOIN - JOINT DATA"));
}

TEST_F(ReasysTest, AnUnreadableKrilPortIsOneError) {
  EXPECT_EQ(read(std::string(kSystem) + "KRIL COMM SPEC\nabc\nHLA COMM SPEC\nh\n7\nf\ng\nEND\n"),
            -1);
  EXPECT_TRUE(shown(" *** ERROR: Could not read KRIL port number"));
  EXPECT_EQ(isys()(sr::kKrilLinked), 0);
  EXPECT_EQ(isys()(sr::kHlaPort), 7);  // the next group was read
}

// Readers that pass over their group's cards and count nothing.
GroupReaders passing_readers() {
  GroupReaders readers = default_group_readers();
  // Skipping is essential: the main reader expects a group identifier next, and a leftover data
  // card would be taken for one.
  const auto pass = [](ReaderContext&, std::int32_t, std::int32_t& size) {
    size = 0;
    ReaderContext::skip_to_next_group();
  };
  // Bodies are named, as the echo after reading looks them up.
  readers.body = [](ReaderContext& ctx, std::int32_t number, std::int32_t& size) {
    size = 0;
    if (ctx.scan == 2) {
      std::int32_t status = 0, id = 0;
      // Only the first body sets up the namespace; the later ones add their names B2, B3 and so on
      // to it.
      if (number == 1) INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 1, 2, 0, status);
      ADD_ID("B" + std::to_string(number), id, ORVA_NAMESPACE::kBodies, status);
    }
    ReaderContext::skip_to_next_group();
  };
  readers.coupling = pass;
  return readers;
}

TEST_F(ReasysTest, ASystemOfBodiesIsLaidOutAndItsMapStored) {
  const std::string text =
      std::string(kSystem) + "BODY DATA SPEC\n1\nBODY DATA SPEC\n1\nBODY DATA SPEC\n1\nEND\n";
  // The calls that name the bodies take no store argument, so their names are not tied to the
  // store that read replaces. The second pass shows that a repeated reading in one process gives
  // the same result.
  for (int reading = 1; reading <= 2; ++reading) {
    SCOPED_TRACE(reading);
    clear_output();
    EXPECT_EQ(read(text, 1, passing_readers()), 0);
    EXPECT_EQ(isys()(sy::NBDY), 3);
    EXPECT_EQ(BATCH_NBODY(), 3);  // the static program's batch commands give a line per body
    EXPECT_EQ(isys()(sy::NTXARR), 1250 + 3 * 1250);
    EXPECT_EQ(isys()(sy::NIKBDY), 200);
    EXPECT_TRUE(shown("!    WITH   0 WARNINGS AND   0 ERRORS"));
    EXPECT_GT(DMSINF(wa_->all(), 15, 1), 0);  // the identifier map
    EXPECT_EQ(DMSINF(wa_->all(), 150, 1), 29 * 6 * 3);
  }
}

TEST_F(ReasysTest, TheScratchListsHoldAThousandItems) {
  GroupReaders readers = passing_readers();
  std::int32_t refused = 0;
  readers.body = [&refused](ReaderContext& ctx, std::int32_t, std::int32_t&) {
    if (ctx.scan == 1) {
      // Offers 1001 items: the first 1000 fit and only the last is refused, which also fails the
      // reading.
      for (std::int32_t k = 1; k <= 1001; ++k) {
        if (!ctx.add_scratch_item(k, 2 * k, 3 * k)) ++refused;
      }
    }
    ReaderContext::skip_to_next_group();
  };
  EXPECT_EQ(read(std::string(kSystem) + "BODY DATA SPEC\n1\nEND\n", 0, readers), -1);
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(shown("*** ERROR ***  MORE THAN 1000 ITEMS IN THE FIRST SCAN"));
  // Array 103 holds the third value of each item, so entry 1000 is 3 * 1000 = 3000; the refused
  // item would have brought 3003.
  EXPECT_EQ(dms::array_view<std::int32_t>(wa_->all(), 103)(1000), 3000);
}

TEST(SizeLedgerTest, RefusesNegativeCountsAndSumsBeyondTheWorkArray) {
  SizeLedger ledger(1000);
  EXPECT_TRUE(ledger.add(130, 600));
  EXPECT_FALSE(ledger.add(130, -1));
  // 600 + 401 = 1001 is one over the limit of 1000. The 400 accepted below fills it exactly, which
  // also proves that the refused calls left the total unchanged.
  EXPECT_FALSE(ledger.add(130, 401));
  // One word would still fit, so it is the array number 251 that is refused.
  EXPECT_FALSE(ledger.add(251, 1));
  EXPECT_TRUE(ledger.add(130, 400));
  EXPECT_EQ(ledger.total(130), 1000);
}

// The sequence with every routine replaced by one that records its step and returns 0.
SequenceRoutines recording(std::vector<int>& steps) {
  SequenceRoutines r;
  const auto rec = [&steps](int step) {
    // The step number is copied because rec has returned by the time the routine runs. The vector
    // is held by reference and must outlive the returned routines.
    return [&steps, step](ReaderContext&) {
      steps.push_back(step);
      return 0;
    };
  };
  r.cknbc = rec(1);
  r.chckcp = rec(2);
  // Both routines of step 3 record the same number, so a run with articulated structures would
  // show 3 twice.
  r.sortast = rec(3);
  r.ini_artstr = rec(3);
  r.chckdp = rec(4);
  r.wave_checks = rec(5);
  r.ckhcpl = rec(6);
  r.ckdrda = rec(8);
  r.inicm = rec(9);
  r.inielm = rec(12);
  r.esglin = rec(14);
  r.glsini = rec(17);
  r.regec_post = rec(18);
  r.prtsys = rec(19);
  r.init_nbc = rec(21);
  return r;
}

TEST_F(ReasysTest, TheSequenceRunsOnlyWhatTheSystemNeeds) {
  const std::string text = std::string(kSystem) + "BODY DATA SPEC\n1\nEND\n";
  std::vector<int> steps;
  EXPECT_EQ(read(text, 0, passing_readers(), recording(steps)), 0);
  // Steps 2, 3, 6, 9, 14 and 17 are missing because a single body has no couplings, articulated
  // structures, current state or general lines.
  EXPECT_EQ(steps, (std::vector<int>{1, 4, 5, 8, 12, 18, 19, 21}));
  // A wind turbine without couplings has its coupling links checked.
  GroupReaders turbine = passing_readers();
  turbine.body = [](ReaderContext& ctx, std::int32_t, std::int32_t&) {
    if (ctx.scan == 2) layout::record_view(sysdb::isys::kLayout, ctx.isys())(sr::kWindTurbines) = 1;
    ReaderContext::skip_to_next_group();
  };
  // The routines append, so the steps of the first read must be cleared.
  steps.clear();
  EXPECT_EQ(read(text, 0, turbine, recording(steps)), 0);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 4, 5, 8, 12, 18, 19, 21}));
}

TEST_F(ReasysTest, ErrorsCountedAfterTheSecondScanFailTheReading) {
  const std::string text = std::string(kSystem) + "BODY DATA SPEC\n1\nEND\n";
  std::vector<int> steps;
  SequenceRoutines sequence = recording(steps);
  sequence.ckdrda = [](ReaderContext&) { return -3; };
  EXPECT_EQ(read(text, 1, passing_readers(), sequence), -3);
  EXPECT_TRUE(shown("!    WITH   0 WARNINGS AND   3 ERRORS"));
  // The replaced step 8 does not record itself. Step 12 still runs after its errors, while 18, 19
  // and 21 are left out.
  EXPECT_EQ(steps, (std::vector<int>{1, 4, 5, 12}));
}

TEST_F(ReasysTest, CouplingsAreChecked) {
  const std::string text = std::string(kSystem) +
                           "BODY DATA SPEC\n1\nBODY DATA SPEC\n1\nBODY DATA SPEC\n1\n"
                           "COUP DATA\n2\nCOUP DATA\n2\nEND\n";
  std::vector<int> steps;
  EXPECT_EQ(read(text, 1, passing_readers(), recording(steps)), 0);
  // One system and three bodies take 1250 + 3 * 1250 = 5000, and the two couplings add 180. In the
  // same way they raise NIKBDY from 200 to 202.
  EXPECT_EQ(isys()(sy::NTXARR), 5180);
  EXPECT_EQ(isys()(sy::NIKBDY), 202);
  EXPECT_TRUE(shown("!    WITH   0 WARNINGS AND   0 ERRORS"));
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 4, 5, 8, 12, 18, 19, 21}));
}

}  // namespace
}  // namespace orva::system_reader_test
