/*
 * Runs REAINI against initial-condition files that the tests write themselves with the store's own
 * routines. The usual path is write_initial_condition, then ReainiTest::read into a fresh work
 * array, then checks on the return code, the printed text and the state left behind. That state
 * lives partly in the fixture and partly outside it, in the units, the identifier map and
 * BATCH_NBODY, which is why the writer clears the map before a read. FakeServices replaces the
 * body system and logs the calls made to it; the last test uses the real services instead.
 */
#include "sysdesc/initial_condition_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "bodysystem/body_system.h"
#include "records/keyed_records.h"
#include "runadmin/id_map.h"
#include "runadmin/test_store_fixture.h"
#include "store/dms.h"
#include "store/file_opener.h"
#include "sysdesc/batch_body_count.h"

namespace orva::initial_condition_reader_test {
namespace {

constexpr std::int32_t kPrintUnit = 4;
constexpr std::int32_t kTerm = kConsoleOutput;
constexpr std::int32_t kFileUnit = 16;
// Serves both as the array count of the written store and as the length of the start-index table,
// which REAINI needs to hold at least 649 entries.
constexpr std::int32_t kArrays = 1000;
constexpr std::int32_t kKbdyWords = 170;
constexpr std::int32_t kIrbdyWords = 40;

// What the static program saved.
struct Saved {
  // Goes into ISYS word 16. The tests use 0 for a plain run, 1 for a run with a saved body system
  // and -1 for a failed run.
  std::int32_t state = 0;
  // The order fixes the identifiers: CRANE stands second and is looked up as number 2 after the
  // read.
  std::vector<std::string> bodies = {"BARGE", "CRANE"};
  std::array<std::int32_t, 3> version = {1, 2, 3};
};

// Writes the initial-condition file `name` as the static program's writer lays it out, with the
// store's own routines: arrays 11-15, 20 and 21 of a store of 1000 arrays.
void write_initial_condition(const std::string& name, const Saved& saved) {
  // REAINI leaves its file open, so the unit is closed before the old file is removed and written
  // anew; one test writes the same name twice.
  units().close(kFileUnit);
  std::filesystem::remove(name);
  test_store::TestStore store(60000);
  const std::span<std::int32_t> iwa = store.iwa();
  std::int32_t ierr = 0;
  store.open(ierr, kArrays);
  // Allocates one array of n words and hands back its words. The error code is looked at once,
  // after the last array is in place.
  const auto place = [&](std::int32_t array, std::int32_t n) {
    return store.work().iv().span(store.allocate(array, n, 1, ierr), n);
  };
  const auto nbdy = static_cast<std::int32_t>(saved.bodies.size());
  const View1<std::int32_t> isys = store.isys();
  isys(16) = saved.state;
  const std::array<std::int32_t, 5> run = {2024, 3, 7, 9, 5};
  const std::array<std::int32_t, 5> link = {23, 11, 30, 14, 45};
  for (std::int32_t k = 0; k < 5; ++k) {
    isys(106 + k) = View1(run)(k + 1);
    isys(165 + k) = View1(link)(k + 1);
  }
  for (std::int32_t k = 0; k < 3; ++k) isys(186 + k) = View1(saved.version)(k + 1);
  const View1 env(place(12, 6));
  // Array 12 is reached through an integer view, so the reals go in as bit patterns; a plain
  // assignment would store 9 instead of 9.81.
  env(1) = std::bit_cast<std::int32_t>(9.81f);
  env(2) = std::bit_cast<std::int32_t>(1.025f);
  const View1 texts(place(13, 90));
  const std::array<std::string, 6> lines = {"Barge and crane vessel", "moored in 40 m",
                                            "",
                                            "Calm water", "after the static run", "case 7"};
  // A line takes 15 words (60 characters): line k begins at word 1 + 15k, so the sixth fills words
  // 76 to 90, the end of array 13.
  for (std::int32_t k = 0; k < 6; ++k) pack_text(View1(lines)(k + 1), texts.span(1 + 15 * k, 15));
  place(14, 210);

  // The map is shared by the whole process. It is built here, copied to array 15 and reset again,
  // so that names found after a read must have come from the file.
  RESET_MAP();
  INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
  INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 2, 2, 0, ierr);
  for (const std::string& b : saved.bodies) {
    std::int32_t id = 0;
    ADD_ID(b, id, ORVA_NAMESPACE::kBodies, ierr);
  }
  // The storage size is asked for after the names are added, because array 15 has to hold the
  // finished map.
  std::int32_t nword = 0;
  GET_NWORD_STORAGE(nword, ierr);
  STORE_MAP(place(15, nword), ierr);
  RESET_MAP();
  store.bodies(nbdy, kKbdyWords, kIrbdyWords, ierr);
  ASSERT_EQ(ierr, 0);

  FILOPN(name, kFileUnit, 1, 30, 2, 0, 0, 0, 0, ierr);
  // The book-keeping goes to address 1 twice: ahead of the arrays to take up its place, and again
  // at the end so that the file holds its state after the arrays were assigned and written.
  std::int32_t adr = 1;
  DMSSAV(iwa, kFileUnit, adr, 1, ierr);
  DMSFIL(iwa, kFileUnit, adr, 2, ierr);
  // A negative number closes the range begun by the one before it: arrays 11 to 99 and 150 to 649,
  // the same ranges that REAINI loads.
  DMSASG(iwa, kFileUnit, 11, -99, 150, -649, 0, 3, ierr);
  DMSOUT(iwa, 11, -99, 150, -649, 0, 4, ierr);
  adr = 1;
  DMSSAV(iwa, kFileUnit, adr, 5, ierr);
  ASSERT_EQ(ierr, 0);
  units().close(kFileUnit);
}

// Records what the reader asks of the body system and the wrapper.
struct FakeServices {
  bool built = false;
  bool used = false;
  std::int32_t build_status = 0;
  // Calls are kept in the order they arrive, so a test compares the sequence as well as the set.
  std::vector<std::string> calls;

  // The callbacks capture this object by pointer, so it must outlive the services it returns.
  BodySystemServices services() {
    BodySystemServices s;
    s.isBuilt = [this] { return built; };
    s.isUsed = [this] { return used; };
    s.DESTROYME = [this] { calls.push_back("DESTROYME"); };
    s.BUILDME = [this](std::int32_t& ierr) {
      calls.push_back("BUILDME");
      ierr = build_status;
    };
    s.TEMPORARY_LOAD = [this](std::string_view file) {
      calls.push_back("TEMPORARY_LOAD " + std::string(file));
    };
    return s;
  }
};

class ReainiTest : public test_support::FolderConsoleTest {
 protected:
  // The table starts at -1, so a 0 read from it later proves that REAINI wrote the entry.
  ReainiTest() : wa_(80000), ipdms_(kArrays, -1) {}

  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", {}), 0);
  }

  // Reads the file of identifiers BARGE and CALM (or the one named) into a work array of its
  // own size.
  std::int32_t read(std::int32_t ibatch, const BodySystemServices& services,
                    std::int32_t namopt = 2, std::string name = "") {
    std::int32_t ifile = 0;
    std::int32_t iresu = 0;
    std::int32_t ierr = 0;
    filnam_ = name;
    // IOPEN is 0, so REAINI opens the file itself. With NAMOPT 2 the name is built from the two
    // identifiers; with 0 it is taken from filnam_.
    REAINI("BARGE", "CALM", wa_.iv(), wa_.rv(), ipdms_, wa_.nwords(), namopt, 0, 0, filnam_,
           ifile, iresu, ibatch, kTerm, kPrintUnit, ierr, services);
    return ierr;
  }
  std::string print_file() {
    // The unit is still open here, so its text must be flushed before the file is read by name.
    units().flush(kPrintUnit);
    return read_file("print.lis");
  }
  std::string stored_name() {
    std::int32_t start = 0;
    std::int32_t ierr = 0;
    DMSPNT(wa_.all(), 14, start, 0, ierr);
    std::string name(60, ' ');
    // The file name occupies words 46 to 60 of array 14, and start is the position of word 1,
    // hence start + 45.
    HOLCHA(name, wa_.iv().span(start + 45, 15), 15);
    return name;
  }

  WorkArray wa_;
  std::vector<std::int32_t> ipdms_;
  std::string filnam_;
  FakeServices fake_;
};

TEST_F(ReainiTest, ReadsTheStoreTheMapAndPrintsTheConfirmation) {
  write_initial_condition("ini-BARGE-CALM.qel", {});
  EXPECT_EQ(read(0, fake_.services()), 0);
  // The name has 18 characters and is filled with 5 blanks to the 23 that REAINI returns.
  EXPECT_EQ(filnam_, "ini-BARGE-CALM.qel     ");
  EXPECT_TRUE(fake_.calls.empty());
  EXPECT_EQ(BATCH_NBODY(), 2);
  std::string name(8, ' ');
  std::int32_t ierr = 0;
  GET_CHID(2, name, ORVA_NAMESPACE::kBodies, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(name, "CRANE   ");
  EXPECT_EQ(stored_name(), pad("ini-BARGE-CALM.qel", 60));
  // The start-index table: array 11 and the others CORADA fills.
  std::int32_t start = 0;
  DMSPNT(wa_.all(), 13, start, 0, ierr);
  EXPECT_EQ(View1(ipdms_)(13), start);
  // Array 16 was not created by the writer, so its entry must have been set to 0.
  EXPECT_EQ(View1(ipdms_)(16), 0);

  const std::string golden = read_file(ORVA_TESTDATA_DIR "/initial_condition_read.lis");
  EXPECT_EQ(print_file(), golden);
  // Every line of the frame: 5 blanks and 73 characters.
  for (const std::string& line : lines_of(golden)) {
    if (line.size() > 5 && (line[5] == '!' || line[5] == '+')) {
      EXPECT_EQ(line.size(), 78u) << line;
    }
  }
  EXPECT_NE(output().find(golden), std::string::npos);
}

TEST_F(ReainiTest, BatchRunsPrintToThePrintFileOnly) {
  write_initial_condition("ini-BARGE-CALM.qel", {});
  EXPECT_EQ(read(1, fake_.services()), 0);
  EXPECT_EQ(output(), "");
  EXPECT_NE(print_file().find("Initial condition is successfully read from"), std::string::npos);
}

TEST_F(ReainiTest, LongNamesAndVersionsOutsideTheRecord) {
  const std::string long_name = "initial-condition-of-barge.qel";
  ASSERT_EQ(long_name.size(), 30u);
  write_initial_condition(long_name, {0, {"BARGE"}, {1, 100, 0}});
  EXPECT_EQ(read(1, fake_.services(), 0, long_name), 0);
  // The 30-character name is cut to 23 in the returned argument, while array 14 and the printed
  // frame keep it whole.
  EXPECT_EQ(filnam_, long_name.substr(0, 23));
  EXPECT_EQ(stored_name(), pad(long_name, 60));
  const std::string print = print_file();
  EXPECT_NE(print.find("!   " + pad(long_name, 60) + "        !"), std::string::npos);
  // With version numbers 1, 100 and 0 the version text is printed as eight dashes.
  EXPECT_NE(print.find("  by BALDIX V-------- linked "), std::string::npos);
}

TEST_F(ReainiTest, AFileOfAFailedStaticRunAbortsTheJob) {
  // State -1 makes the read stop with -10. The report is compared character for character,
  // spelling included.
  write_initial_condition("ini-BARGE-CALM.qel", {-1});
  const std::string report =
      " \n"
      " \n"
      " *** ERROR FLAG ON INIFIL, JOB ABORTED ***\n"
      " \n"
      "     FOR IDENTIFICATION OF ERROR :\n"
      "     CHECK OUTPUT FILE FROM THE BALDIX \n"
      "     RUN WHERE THIS DATA WHERE GENERATED\n"
      "\n"
      " *** ERROR RETURN FROM ROUTINE - REAINI\n"
      " *** AT OR NEAR LABEL  250, IERR =  -10   ***\n"
      "\n";
  EXPECT_EQ(read(0, fake_.services()), -10);
  EXPECT_EQ(print_file(), report);
  EXPECT_NE(output().find(report), std::string::npos);
  // Console text accumulates, so it is cleared before the batch read is shown to print nothing
  // there.
  clear_output();
  EXPECT_EQ(read(1, fake_.services()), -10);
  EXPECT_EQ(output(), "");
  EXPECT_TRUE(fake_.calls.empty());
}

TEST_F(ReainiTest, OpenAndLoadFailuresNameTheirLabels) {
  // No file has been written yet, so the open step fails; the 2048 characters written next can be
  // opened but not loaded as book-keeping.
  EXPECT_EQ(read(1, fake_.services()), -1);
  EXPECT_NE(print_file().find("*** AT OR NEAR LABEL  100, IERR =   -1"), std::string::npos);
  write_file("ini-BARGE-CALM.qel", std::string(2048, 'x'));
  EXPECT_EQ(read(1, fake_.services()), -1);
  EXPECT_NE(print_file().find("*** AT OR NEAR LABEL  200, IERR =   -1"), std::string::npos);
}

TEST_F(ReainiTest, ASavedBodySystemIsReloadedAroundTheWrapper) {
  struct Case {
    bool built, used;
    std::vector<std::string> calls;
  };
  const std::string load = "TEMPORARY_LOAD KvorlinForOrva.dat";
  // A built wrapper is destroyed before the load and a used one is built after it; the two flags
  // act independently, which gives four sequences.
  const std::vector<Case> cases = {
      {false, false, {load}},
      {false, true, {load, "BUILDME"}},
      {true, true, {"DESTROYME", load, "BUILDME"}},
      {true, false, {"DESTROYME", load}},
  };
  write_initial_condition("ini-BARGE-CALM.qel", {1});
  write_file("KvorlinForOrva.dat", "2\n");
  for (const Case& c : cases) {
    FakeServices fake;
    fake.built = c.built;
    fake.used = c.used;
    EXPECT_EQ(read(1, fake.services()), 0);
    EXPECT_EQ(fake.calls, c.calls);
  }
}

TEST_F(ReainiTest, AForeignOrMissingSaveFileIsRefusedBeforeTheWrapperIsTouched) {
  write_initial_condition("ini-BARGE-CALM.qel", {1});
  // With both flags set, an accepted file would start with DESTROYME, so an empty call list shows
  // that the refusal came first.
  fake_.built = fake_.used = true;
  EXPECT_EQ(read(0, fake_.services()), -1);
  EXPECT_TRUE(fake_.calls.empty());
  EXPECT_NE(output().find(" *** ERROR *** CANNOT OPEN KvorlinForOrva.dat\n"), std::string::npos);
  EXPECT_NE(print_file().find(" *** ERROR *** CANNOT OPEN KvorlinForOrva.dat\n\n"
                              " *** ERROR RETURN FROM ROUTINE - REAINI\n"
                              " *** AT OR NEAR LABEL  400, IERR =   -1   ***\n"),
            std::string::npos);

  write_file("KvorlinForOrva.dat", "3\n");
  clear_output();
  EXPECT_EQ(read(0, fake_.services()), -1);
  EXPECT_TRUE(fake_.calls.empty());
  const std::string message =
      " *** ERROR *** KvorlinForOrva.dat DOES NOT MATCH THE INITIAL CONDITION FILE\n"
      "     BODIES IN KvorlinForOrva.dat =     3, IN THE INITIAL CONDITION FILE =     2\n";
  EXPECT_NE(output().find(message), std::string::npos);
  EXPECT_NE(print_file().find(message), std::string::npos);

  write_file("KvorlinForOrva.dat", "2\n");
  // The body count now matches, so the wrapper is reached. The build status 5 comes back from
  // REAINI as -1 under label 400.
  fake_.build_status = 5;
  EXPECT_EQ(read(1, fake_.services()), -1);
  EXPECT_EQ(fake_.calls.back(), "BUILDME");
  EXPECT_NE(print_file().find("*** AT OR NEAR LABEL  400, IERR =   -1"), std::string::npos);
}

TEST_F(ReainiTest, ASecondReadReplacesTheMapAndTheBodies) {
  // Saves a system of n bodies and then empties the live one, so that the count seen after a read
  // can only have come from the save file.
  const auto save_bodies = [](std::int32_t n) {
    KVORLIN_NEWORVA_MODULE::bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(n);
    KVORLIN_NEWORVA_MODULE::bodySystem().TEMPORARY_SAVE(kBodySystemFile);
    KVORLIN_NEWORVA_MODULE::bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(0);
  };
  write_initial_condition("ini-BARGE-CALM.qel", {1, {"BARGE", "CRANE"}});
  save_bodies(2);
  EXPECT_EQ(read(1, default_body_system_services()), 0);
  EXPECT_EQ(KVORLIN_NEWORVA_MODULE::bodySystem().bodyArray().count(), 2);

  write_initial_condition("ini-BARGE-CALM.qel", {1, {"HOOK", "LOAD", "TUG"}});
  save_bodies(3);
  EXPECT_EQ(read(1, default_body_system_services()), 0);
  EXPECT_EQ(KVORLIN_NEWORVA_MODULE::bodySystem().bodyArray().count(), 3);
  // Three, not five: the second read replaces the two earlier names instead of adding to them.
  EXPECT_EQ(GET_NID(ORVA_NAMESPACE::kBodies), 3);
  std::string name(8, ' ');
  std::int32_t ierr = 0;
  GET_CHID(1, name, ORVA_NAMESPACE::kBodies, ierr);
  EXPECT_EQ(name, "HOOK    ");
  EXPECT_EQ(BATCH_NBODY(), 3);
}

}  // namespace
}  // namespace orva::initial_condition_reader_test
