/*
 * Runs the environment editor on typed menu answers and compares the system description file, the
 * screen output and ENV.TMP with the expected text. The merging of lines and the forming of file
 * names are also tested directly, without the menu. Tests share the current folder's state: a work
 * file already there is what the editor starts from, so the order in which files are written or
 * removed before a run decides the result. Two tests go one step further and pass the written file
 * through the system readers, and the last one then looks up the stored numbers in the work array.
 */
#include "inputprog/environment_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/work_array.h"
#include "inputprog/environment_common.h"
#include "inputprog/environment_test_fixture.h"
#include "runadmin/id_map.h"
#include "runadmin/unit_texts.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"

namespace orva::environment_editor_test {
namespace {

using I32 = std::int32_t;
using environment_test::split;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;

// The name INPENV forms from the identifier RIG1 that edit() passes in. The two must change
// together, or the tests would prepare one file while the editor works on another.
const std::string kSys = "sys-RIG1.dat";
// A new file's units (m, s, Mg), gravity and densities, and the static reader's default depth.
const std::string kNewHead =
    "'LENUNI TIMUNI MASUNI GRAV  RHOW  RHOA\n"
    "m       s       Mg         9.81  1.025 0.00125\n"
    "'DEPTH  DIRSLO   SLOPE\n"
    "    100.0\n";

// Adds to the environment fixture a run of the editor and a read-back of its result. The accessors
// word, ints and reals look into the work array that read_system fills, so they may be used after
// a call of read_system and not before.
class EnvironmentEditor : public environment_test::EnvironmentFixture {
 protected:
  static std::string barge() {
    return read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
  }
  // The editor with the answers typed; its status.
  I32 edit(const std::string& answers) {
    // The answers are queued before the call because INPENV reads its whole dialogue from them;
    // they must lead back to Return (0) at the main menu or to a failure, which also ends the
    // editor.
    type(answers);
    I32 ierr = 0;
    INPENV("RIG1    ", "        ", ifile_, iresu_, 0, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }
  // The system description file read by the static program's readers up to its first body,
  // which is passed over.
  I32 read_system() {
    // Everything from the first body heading on is replaced by a minimal body group and END, so
    // the readers meet the system head and the environment but not the body data. This relies on
    // the environment standing before the bodies; without a body heading the whole text is kept
    // and the short group is appended.
    const std::string text = read_file(kSys);
    write_file("read.dat",
               text.substr(0, text.find("BODY DATA SPEC")) + "BODY DATA SPEC\n1\nEND\n");
    wa_ = std::make_unique<WorkArray>(400000);
    // A fresh array and a zeroed pointer table for each call, so nothing from an earlier read can
    // satisfy an expectation.
    ipdms_.assign(200, 0);
    GroupReaders readers = default_group_readers();
    // Stands in for the real body reader: it claims no storage, registers the name B1 and moves on
    // to the next group. The registration is tied to scan 2 so that a call in another scan does
    // not repeat it.
    readers.body = [](ReaderContext& ctx, I32, I32& size) {
      size = 0;
      if (ctx.scan == 2) {
        I32 status = 0, id = 0;
        INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 1, 2, 0, status);
        ADD_ID("B1", id, ORVA_NAMESPACE::kBodies, status);
      }
      ReaderContext::skip_to_next_group();
    };
    SystemFileRequest file{"", "", 0, "read.dat"};
    I32 iprog = 0, ifile = 0, iresu = 0, ierr = 0;
    std::string filnam;
    const std::array<I32, 6> date{2026, 12, 18, 6, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr, readers);
    return ierr;
  }
  I32 word(I32 w) { return dms::array_view<I32>(wa_->all(), 11)(w); }
  // Takes a word by its layout name instead of its number; both overloads read array 11.
  I32 word(layout::word_t<sy::kLayout> w) {
    return layout::record_view(sy::kLayout, dms::array_view<I32>(wa_->all(), 11))(w);
  }
  View1<I32> ints(I32 array) { return dms::array_view<I32>(wa_->all(), array); }
  // Copies n values beginning with element first, so reals(a, 9, 8) gives elements 9 to 16. The
  // pointer range is half open, and no check is made against the array's length.
  std::vector<float> reals(I32 array, I32 first, I32 n) {
    const View1<float> v = dms::array_view<float>(wa_->all(), array);
    return {v.ptr(first), v.ptr(first + n)};
  }

  // Owns the memory that the views returned by ints and used by word point into. Another
  // read_system call replaces it, which leaves earlier views dangling.
  std::unique_ptr<WorkArray> wa_;
  std::vector<I32> ipdms_;
};

void expect_values(const std::vector<float>& got, const std::vector<float>& expected) {
  // A size mismatch ends this helper before the loop could index past the shorter vector; the
  // calling test goes on. The tolerance is absolute and leaves room for the rounding of degrees
  // turned into radians.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], expected[k], 2e-6f) << k;
}

// Lines without their trailing blanks.
std::vector<std::string> trimmed(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) out.emplace_back(rtrim(l));
  return out;
}

// The lines before the first line `from` and from the first line `to` on.
std::vector<std::string> outside(const std::vector<std::string>& lines, const std::string& from,
                                 const std::string& to) {
  // The line equal to from is dropped and the line equal to to is kept: A, from, x, to, B gives A,
  // to, B. The match is on the whole line, blanks included. Without a from line all lines come
  // back; without a to line after it the rest is lost.
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& l : lines) {
    if (l == from) inside = true;
    if (l == to) inside = false;
    if (!inside) out.push_back(l);
  }
  return out;
}

// The rows cover blank and empty identifiers, which lose the hyphen too, a leading blank that is
// dropped, inner runs of blanks that shrink to one, and ten characters that are cut to eight.
TEST(EnvironmentFileName, IsFormedFromTheSystemIdentifier) {
  for (const auto& [id, name] :
       std::vector<std::pair<std::string, std::string>>{{"RIG1    ", "sys-RIG1.dat"},
                                                        {"        ", "sys.dat"},
                                                        {"", "sys.dat"},
                                                        {" A  B  C", "sys-A B C.dat"},
                                                        {"ABCDEFGHIJ", "sys-ABCDEFGH.dat"}}) {
    const std::string got = environment_file_name(id);
    // The name is padded with blanks to its fixed width, 28 of them after the 12 characters of
    // sys-RIG1.dat, hence the rtrim before the comparison.
    EXPECT_EQ(got.size(), 40u);
    EXPECT_EQ(rtrim(got), name) << id;
  }
}

// Entering already creates the work file, so this checks both that Return deletes it and that the
// description file is not rewritten unless entry 9 is chosen.
TEST_F(EnvironmentEditor, EnteringAndLeavingAtOnceLeavesTheFileUntouched) {
  write_file(kSys, barge());
  EXPECT_EQ(edit("0\n"), 0);
  EXPECT_FALSE(std::filesystem::exists("ENV.TMP"));
  EXPECT_EQ(read_file(kSys), barge());
  EXPECT_TRUE(
      shown("     * E n t e r i n g   e n v i r o n m e n t    m a n i p u l a t i o n *\n"));
  EXPECT_TRUE(shown("     " + std::string(62, '*') +
                    "\n     * E x i t    e n v i r o n m e n t   "
                    "m a n i p u l a t i o n *\n"));
  EXPECT_TRUE(shown(" I->  KORVEL - environment data\n"));
  EXPECT_TRUE(shown(" I      9 : Write to file\n"));
}

TEST_F(EnvironmentEditor, MergeCases) {
  const std::vector<std::string> work = {" ENVIRONMENT DATA SPECIFICATION", "'*", "new"};
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> work;
    std::string expected;
  };
  // The headings mix short and long forms, since the merge has to recognise both. In the first
  // case the old comment goes with the old part because the part lasts until the next group
  // heading, while the comments before the part and inside the body group stay.
  const std::vector<Case> cases = {
      {"replaces the old part",
       "SYST DESC ORVA\n' c\nENVI DATA SPEC\nold\n' old comment\nBODY DATA SPEC\nb\n' k\nEND\n",
       work,
       "SYST DESC ORVA\n' c\n ENVIRONMENT DATA SPECIFICATION\n'*\nnew\nBODY DATA SPEC\nb\n' k\n"
       "END\n"},
      {"ends at COUP SPEC", "ENVI DATA SPEC\nold\nCOUP SPEC\nc\nEND\n", work,
       " ENVIRONMENT DATA SPECIFICATION\n'*\nnew\nCOUP SPEC\nc\nEND\n"},
      {"ends at any top-level group",
       "ENVI DATA SPEC\nold\nHYDR COUP DATA\nh\nGENE LINE DATA\ng\nEND\n", work,
       " ENVIRONMENT DATA SPECIFICATION\n'*\nnew\nHYDR COUP DATA\nh\nGENE LINE DATA\ng\nEND\n"},
      {"goes before END", "SYST DESC ORVA\nBODY DATA SPEC\nb\nEND\n' after\n", work,
       "SYST DESC ORVA\nBODY DATA SPEC\nb\n ENVIRONMENT DATA SPECIFICATION\n'*\nnew\nEND\n"
       "' after\n"},
      {"an empty work file removes the part", "A\nENVI DATA SPEC\nold\nEND\n", {}, "A\nEND\n"},
      {"neither part nor END: appended", "SYST DESC ORVA\nx\n", work,
       "SYST DESC ORVA\nx\n ENVIRONMENT DATA SPECIFICATION\n'*\nnew\n"},
      {"a second part is dropped", "ENVI DATA SPEC\na\nBODY DATA SPEC\nENVI DATA SPEC\nb\nEND\n",
       work, " ENVIRONMENT DATA SPECIFICATION\n'*\nnew\nBODY DATA SPEC\nEND\n"},
      // The whole system head, units, gravity, densities and depth included.
      {"an empty file becomes a new file", "", work,
       "'" + std::string(50, '*') + "\n SYSTEM DESCRIPTION ORVA\n'" + std::string(50, '*') +
           "\n \n \n \n" + kNewHead + "'" + std::string(50, '*') +
           "\n ENVIRONMENT DATA SPECIFICATION\n'*\nnew\n'" + std::string(50, '*') + "\n END\n'" +
           std::string(50, '*') + "\n"},
  };
  // The case with an empty file writes the current unit names into the new head, so they must be
  // set to those in kNewHead before the loop.
  set_unit_names("m", "s", "Mg");
  for (const Case& c : cases) {
    I32 ierr = 0;
    EXPECT_EQ(merge_environment(split(c.file), c.work, 0, {}, {}, 6, ierr), split(c.expected))
        << c.name;
    EXPECT_EQ(ierr, 0);
  }
}

TEST_F(EnvironmentEditor, WritingCreatesAMissingFileAndDropsTrailingBlanks) {
  // A work file left by an earlier run is used as it stands.
  write_file("ENV.TMP", " ENVIRONMENT DATA SPECIFICATION   \nx  \n");
  // The new file's head takes its units from here; without this call the comparison with kNewHead
  // would depend on whatever names were set before.
  set_unit_names("m", "s", "Mg");
  EXPECT_EQ(edit("9\n0\n"), 0);
  const std::string star = "'" + std::string(50, '*');
  // The three description lines, a single blank each in the merged lines, are empty in the file,
  // and the blanks after the heading and after x are gone as well.
  EXPECT_EQ(read_file(kSys), star + "\n SYSTEM DESCRIPTION ORVA\n" + star + "\n\n\n\n" + kNewHead +
                                 star + "\n ENVIRONMENT DATA SPECIFICATION\nx\n" + star +
                                 "\n END\n" + star + "\n");
  EXPECT_FALSE(std::filesystem::exists("ENV.TMP"));
}

TEST_F(EnvironmentEditor, LongCardsAndLongFilesPassAMergeUnchanged) {
  // A 200 character card, over 12000 lines ahead of the environment and a long group behind it
  // would each show up a fixed line length or line count, as the file must come back identical.
  std::string text = "SYST DESC ORVA\n" + std::string(200, 'c') + "\n";
  for (int k = 0; k < 12000; ++k) text += "' comment line " + std::to_string(k) + "\n";
  text += "ENVI DATA SPEC\nold\nold\nold\nHYDR COUP DATA\n" + std::string(190, 'h') + "\n";
  for (int k = 0; k < 200; ++k) text += "1 2 3\n";
  text += "END\n";
  write_file(kSys, text);
  // Reading takes the part without the group after it; writing puts it back in place.
  EXPECT_EQ(edit("1\n9\n0\n"), 0);
  EXPECT_EQ(read_file(kSys), text);
  // The part read is what the listing sees: no HYDR COUP DATA lines among its text lines.
  write_file(kSys, "ENVI DATA SPEC\nt1\nt2\nt3\nHYDR COUP DATA\nx\nEND\n");
  clear_output();
  // Entry 3 of the main menu opens the regular waves, entry 3 there adds one, and 0 goes back
  // before the file is written.
  EXPECT_EQ(edit("1\n3\n3\n0\n9\n0\n"), 0);
  // The heading and three text lines fill places 0 to 3, so the new wave starts at 4. It takes
  // nine lines, which puts the untouched next group at 13.
  EXPECT_EQ(lines_of(read_file(kSys)).at(4), " REGULAR WAVE SPECIFICATION");
  EXPECT_EQ(lines_of(read_file(kSys)).at(13), "HYDR COUP DATA");
}

TEST_F(EnvironmentEditor, AFailedWriteLeavesTheFileAsItWas) {
  // Read before the unprivileged child, which may not read the source folder.
  const std::string original = barge();
  write_file(kSys, original);
  write_file("ENV.TMP", " ENVIRONMENT DATA SPECIFICATION\n");
  // A privileged process ignores the folder's permission bits and the write would succeed, so the
  // check runs in a child without those rights.
  EXPECT_TRUE(test_support::run_unprivileged([&] {
    // The folder takes no new file: the replacement cannot be made.
    ASSERT_EQ(chmod(".", 0555), 0);
    // The failure at entry 9 ends the editor with -1, so the 0 typed after it is not needed.
    EXPECT_EQ(edit("9\n0\n"), -1);
    EXPECT_TRUE(shown("THE FILE IS LEFT AS IT WAS"));
    EXPECT_TRUE(shown("INPENV"));
    EXPECT_EQ(read_file(kSys), original);
    // The work file is kept.
    EXPECT_EQ(read_file("ENV.TMP"), " ENVIRONMENT DATA SPECIFICATION\n");
    // Write permission is given back so that the folder can be cleaned up afterwards.
    chmod(".", 0755);
  }));
}

TEST_F(EnvironmentEditor, TheEditorStartsFromTheFilesEnvironmentAndSaysSo) {
  // A condition added and written on entering, without "Read from file": the file's own
  // conditions stay. Each start says what the editor began with.
  const std::string with_environment =
      "SYST DESC ORVA\nENVI DATA SPEC\nt1\nt2\nt3\nCURR SPEC\nCUR1  0\n1\n0.5  180.0  0.0\n"
      "BODY DATA SPEC\nb\nEND\n";
  struct Case {
    const char* name;
    std::string file, work;  // empty: none
    std::string said;
  };
  // The last case has both a description file with an environment and a work file, and shows that
  // the work file wins.
  const Case cases[] = {
      {"environment on file", with_environment, "", "Environment read from sys-RIG1.dat"},
      {"no environment on file", "SYST DESC ORVA\nEND\n", "",
       "sys-RIG1.dat holds no environment data"},
      {"no file", "", "", "New environment: sys-RIG1.dat does not exist yet"},
      {"work file of a failed visit", with_environment, " ENVIRONMENT DATA SPECIFICATION\nold\n",
       "Environment kept in ENV.TMP from the last visit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(kSys);
    // The cases share one folder, and a work file left over from one would be taken up by the next
    // ahead of the description file.
    std::filesystem::remove("ENV.TMP");
    if (!c.file.empty()) write_file(kSys, c.file);
    if (!c.work.empty()) write_file("ENV.TMP", c.work);
    clear_output();
    EXPECT_EQ(edit("0\n"), 0);
    EXPECT_TRUE(shown(c.said + "\n")) << output();
  }
  std::filesystem::remove("ENV.TMP");
  write_file(kSys, with_environment);
  // Entry 1 is deliberately not typed: the added wave must join the conditions that were loaded on
  // entering.
  EXPECT_EQ(edit("3\n3\n0\n9\n0\n"), 0);
  const std::vector<std::string> got = lines_of(read_file(kSys));
  const std::vector<std::string> kept = {
      "SYST DESC ORVA", "ENVI DATA SPEC", "t1", "t2", "t3", "CURR SPEC", "CUR1  0", "1",
      "0.5  180.0  0.0"};
  // Guards the iterator arithmetic and the at(9) below, which need at least ten lines.
  ASSERT_GT(got.size(), kept.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 9), kept);
  EXPECT_EQ(got.at(9), " REGULAR WAVE SPECIFICATION");
  EXPECT_EQ(std::vector<std::string>(got.end() - 3, got.end()),
            (std::vector<std::string>{"BODY DATA SPEC", "b", "END"}));
}

// Entry 1 finds nothing to read here and must not empty the work file, since the following write
// would then lose the old environment. It is placed before END instead.
TEST_F(EnvironmentEditor, ReadingAFileWithoutEnvironmentKeepsTheWorkFile) {
  write_file("ENV.TMP", " ENVIRONMENT DATA SPECIFICATION\n'*\nold\n");
  write_file(kSys, "SYST DESC ORVA\nEND\n");
  EXPECT_EQ(edit("1\n9\n0\n"), 0);
  EXPECT_EQ(read_file(kSys), "SYST DESC ORVA\n ENVIRONMENT DATA SPECIFICATION\n'*\nold\nEND\n");
}

// Entering with no description file is accepted as a new environment, but asking for a read of it
// is an error. The work file found afterwards is the one made on entering, as the test writes
// none.
TEST_F(EnvironmentEditor, ReadingAMissingFileFails) {
  EXPECT_EQ(edit("1\n"), -1);
  EXPECT_TRUE(shown("INPENV"));
  EXPECT_TRUE(std::filesystem::exists("ENV.TMP"));
}

TEST_F(EnvironmentEditor, TheTextEntryWritesTheHeadingFirst) {
  write_file(kSys, "SYST DESC ORVA\nEND\n");
  // The empty second answer has no old text to fall back on, so that description line is left
  // empty.
  EXPECT_EQ(edit("7\nFirst line\n\nThird line\n9\n0\n"), 0);
  EXPECT_EQ(lines_of(read_file(kSys)),
            (std::vector<std::string>{"SYST DESC ORVA", " ENVIRONMENT DATA SPECIFICATION",
                                      "'" + std::string(50, '*'), "First line", "", "Third line",
                                      "'" + std::string(50, '='), "END"}));
  EXPECT_TRUE(shown("Environment description text"));
  // Editing again shows the old lines and keeps what is not retyped.
  clear_output();
  // An empty answer now means keep: the first and third lines survive and Second fills the middle
  // one.
  EXPECT_EQ(edit("1\n7\n\nSecond\n\n9\n0\n"), 0);
  EXPECT_TRUE(shown(" Old 1  (First line"));
  EXPECT_EQ(lines_of(read_file(kSys)).at(3), "First line");
  EXPECT_EQ(lines_of(read_file(kSys)).at(4), "Second");
  EXPECT_EQ(lines_of(read_file(kSys)).at(5), "Third line");
}

// The typed name loses its leading blanks and its inner run of blanks becomes one. A wave is added
// so that there is something to write.
TEST_F(EnvironmentEditor, FileNameEntryChangesTheFileWritten) {
  EXPECT_EQ(edit("8\n  other   name.dat\n3\n3\n0\n9\n0\n"), 0);
  EXPECT_TRUE(std::filesystem::exists("other name.dat"));
  EXPECT_FALSE(std::filesystem::exists(kSys));
}

TEST_F(EnvironmentEditor, GroupsOfTheBargeAsTheEditorWritesThem) {
  write_file(kSys, barge());
  // Read, then modify each of the barge's conditions without changing it.
  EXPECT_EQ(edit("1\n6\n2\n1\n0\n4\n2\n1\n\n\n\n\n/ / /\n\n\n\n0\n9\n0\n"), 0) << output();
  const std::vector<std::string> file = lines_of(read_file(kSys));
  const std::string eq = "'" + std::string(50, '='), dash = "'" + std::string(50, '-');
  const std::vector<std::string> current = {" CURRENT SPECIFICATION",
                                            eq,
                                            "'  CHCURR",
                                            "CUR1 0",
                                            "'  NCUR",
                                            "      2",
                                            "'  CURVEL     CURDIR      CURLEV",
                                            "   1.000       45.00       0.000",
                                            "  0.5000       45.00      -50.00",
                                            eq};
  const std::vector<std::string> sea = {" IRREGULAR WAVE SPECIFICATION",
                                        eq,
                                        "'  CHIRWA",
                                        "SEA1",
                                        "'  IWASP1    IWADR1    IWASP2   IWADR2",
                                        "      23       1       0       0",
                                        dash,
                                        " WAVE SPECTRUM WIND",
                                        dash,
                                        "'  SIWAHE   TPEAK  GAMMA",
                                        "   4.000       10.00       3.300",
                                        dash,
                                        " WAVE DIRECTION PARAMETERS",
                                        dash,
                                        "'  WADIR1   EXPO1   NDIR1",
                                        "    0.0       2.0     11",
                                        eq};
  // Looks for the group as one unbroken run of lines, so a missing, extra or misplaced line inside
  // it fails, while its place in the file does not matter.
  const auto holds = [&](const std::vector<std::string>& group) {
    return std::search(file.begin(), file.end(), group.begin(), group.end()) != file.end();
  };
  EXPECT_TRUE(holds(current)) << read_file(kSys);
  EXPECT_TRUE(holds(sea)) << read_file(kSys);
  // The rest of the file is as it was.
  EXPECT_EQ(outside(file, "ENVI DATA SPEC", "BODY DATA SPEC"),
            outside(lines_of(barge()), "ENVI DATA SPEC", "BODY DATA SPEC"));
  EXPECT_EQ(read_system(), 0) << output();
}

TEST_F(EnvironmentEditor, RoundTripThroughTheStaticReaders) {
  write_file(kSys, barge());
  // The text that the shell script below puts in place of the current's template, as a user would
  // by editing it.
  write_file("cur.edit",
             "'\n CURRENT SPECIFICATION\n'\n'  CHCURR\nCUR2\n'  NCUR\n 3\n'\n"
             "1.2 0 0\n0.8 0 -20\n0.3 0 -60\n'\n");
  write_file("regw.edit",
             "'\n REGULAR WAVE SPECIFICATION\n'\n'  CHREWA\nREG2\n'\n 2\n'\n"
             "0.5 6 0 180\n1.5 12 90 45\n'\n");
  // Acts as the text editor the program starts: whichever template file exists is overwritten with
  // the prepared one. The final exit 0 matters because a failed file test on the line before would
  // otherwise become the script's status.
  set_shell(
      "[ -f CURR.TMP ] && cp cur.edit CURR.TMP\n[ -f REGW.TMP ] && cp regw.edit REGW.TMP\n"
      "exit 0\n");
  const std::string answers =
      "1\n"
      "6\n3\n0\n"                                                 // a current of 3 levels
      "3\n3\n0\n"                                                 // a regular wave of 2 components
      "4\n3\nSEA2\n23\nY\n22\nN\n4 10 3.3\n30\n2\n11\n2 12\n0\n"  // JONSWAP with a swell
      "5\n3\nWND2\n6\n90 0.05 0.125 25 30 0.003\n0\n"             // API wind
      "9\n0\n";
  // The later checks mean nothing if the editor stopped early, so a failure here ends the test.
  ASSERT_EQ(edit(answers), 0) << output();
  const std::vector<std::string> file = lines_of(read_file(kSys));
  EXPECT_EQ(outside(file, "ENVI DATA SPEC", "BODY DATA SPEC"),
            trimmed(outside(lines_of(barge()), "ENVI DATA SPEC", "BODY DATA SPEC")));
  ASSERT_EQ(read_system(), 0) << output();
  // The barge's own condition plus the one added gives two of each kind.
  EXPECT_EQ(word(sy::NREW), 2);
  EXPECT_EQ(word(sy::NIRW), 2);
  EXPECT_EQ(word(sy::NCUSTA), 2);
  EXPECT_EQ(word(sy::NWISTA), 2);
  const float pi = 3.14159265f, deg = pi / 180.0f;
  // The second regular wave, by decreasing period.
  expect_values(reals(ip::RREWAV, 9, 8), {1.5f, 0.5f, 12.0f, 6.0f, 90 * deg, 0, 45 * deg, pi});
  // The second sea state: JONSWAP Hs, Tp, gamma, short-crested with 11 directions, and a
  // long-crested swell of Hs and Tp.
  const View1<I32> sea = ints(ip::IIRWAV);
  // The offset 14 steps over the first sea state's record. The answers 23 and Y become 23 and 1,
  // 22 and N become 22 and 0, and 11 is the number of directions.
  EXPECT_EQ((std::array{sea(14 + 5), sea(14 + 6), sea(14 + 7), sea(14 + 8), sea(14 + 13)}),
            (std::array{23, 1, 22, 0, 11}));
  expect_values(reals(ip::WAVSP1, 4, 3), {4.0f, 10.0f, 3.3f});
  expect_values(reals(ip::WADRP1, 3, 2), {30 * deg, 2.0f});
  // Starts at element 1, unlike the two reads above, because the barge's own sea state has no
  // second spectrum.
  expect_values(reals(ip::WAVSP2, 1, 2), {2.0f, 12.0f});
  // The second current, deepest level first.
  expect_values(reals(ip::RCURPA, 9, 6), {-60, -20, 0, 0.3f, 0.8f, 1.2f});
  // The API wind: direction, reference height, exponent, velocity, thickness, drag,
  // frequency parameter.
  EXPECT_EQ(ints(ip::IWINPA)(16 + 5), 6);
  // Gives the offset in front of this wind's values, so they begin one element later.
  const I32 nrwinp = word(235);
  // The order differs from the typed 90 0.05 0.125 25 30 0.003: the 0.05 moves to the end, and the
  // reference height 10 was not typed at all.
  expect_values(reals(ip::RWINPA, nrwinp + 1, 7), {90 * deg, 10, 0.125f, 25, 30, 0.003f, 0.05f});
}

}  // namespace
}  // namespace orva::environment_editor_test
