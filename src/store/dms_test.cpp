/*
 * Exercises the array store through its DMS calls and checks three things against hand-computed
 * values: the returned indexes, the raw book-keeping words and the exact printed text. A test
 * normally opens a store in the fixture's work array, defines and allocates arrays in order,
 * changes them, then reads the words back. Word numbers count from 1, so word k is element k - 1
 * of the span. With n arrays the book-keeping takes L = 3n words, or 5n with secondary storage,
 * and data begins at word L + 1. Error status accumulates downwards from its value on entry, so
 * expected values depend on call order.
 */
#include "store/dms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"

namespace orva::dms_test {
namespace {

constexpr std::int32_t kLpu = kConsoleOutput;

// Builds runs of blanks for the print tests, so that column widths appear as numbers.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The text is cut at newlines and a newline at the very end adds no entry, so each empty string in
// an expected list stands for a blank line really printed.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Holds one work array per test. Call open before the other helpers, since they all dereference
// wa_. Printed text collects until take_output or clear_output is called, so a test that provokes
// messages has to drain them before it compares the next one.
class DmsTest : public test_support::FolderConsoleTest {
 protected:
  // Opens a store of n arrays in a work array of nwiwa words.
  std::span<std::int32_t> open(std::int32_t nwiwa, std::int32_t nla, std::int32_t isec = 0) {
    // Assigning here destroys the previous WorkArray, so a span kept from an earlier open must not
    // be used afterwards.
    wa_ = std::make_unique<WorkArray>(nwiwa);
    std::int32_t ierr = 0;
    DMSOPN(wa_->all(), nwiwa, nla, isec, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    return wa_->all();
  }
  // Defines and allocates one array, returning its typed start index.
  std::int32_t define(std::int32_t iarr, std::int32_t n, std::int32_t nwpe) {
    // Both calls share this status, so a refused definition and a failed allocation are both
    // caught by the single check below. Labels 10 and 20 tell in the printed message which of the
    // two failed.
    std::int32_t ierr = 0;
    std::int32_t iptr = 0;
    DMSDEF(wa_->all(), iarr, n, nwpe, 10, ierr);
    DMSALC(wa_->all(), iarr, iptr, 20, ierr);
    EXPECT_EQ(ierr, 0) << "array " << iarr;
    return iptr;
  }
  // Returns a reference, so tests can also plant values in data words or spoil the book-keeping
  // through it.
  std::int32_t& word(std::int32_t k) { return View1(wa_->all())(k); }
  // The free pointer is element 1 of system array 8, which is word 2n + 1.
  std::int32_t fp() { return DMSGET(wa_->all(), 8, 1); }
  // Gives the start as a word number, 0 without storage. define returns an index in units of the
  // element instead: a two-word array at word 65 has index 33.
  std::int32_t ptr(std::int32_t k) { return DMSINF(wa_->all(), k, 3); }

  std::unique_ptr<WorkArray> wa_;
};

// --- Opening ---------------------------------------------------------------------------------

TEST_F(DmsTest, OpenRefusesTooFewArraysOrTooSmallWorkArray) {
  struct Case {
    std::int32_t nwiwa;
    std::int32_t nla;
    std::int32_t isec;
    bool ok;
  };
  // With 11 arrays L is 3 * 11 = 33, or 5 * 11 = 55 with secondary storage. At least one data word
  // must follow, which makes 34 and 56 the smallest accepted sizes.
  const Case cases[] = {
      {200, 10, 0, false},   // n below 11
      {200, -10, 0, false},  // also with the zero flag off
      {33, 11, 0, false},    // NWIWA = L
      {34, 11, 0, true},     // NWIWA = L + 1
      {55, 11, 1, false},    // L = 5n with secondary storage
      {56, -11, 1, true},    // NWIWA = L + 1 there
      {300, 11, 0, false},   // NWIWA beyond the work array's own words
  };
  for (const Case& c : cases) {
    WorkArray wa(200);
    // Starting at -3 shows that a failure lowers the caller's status by one rather than setting a
    // fixed value, and that success leaves it as it was.
    std::int32_t ierr = -3;
    DMSOPN(wa.all(), c.nwiwa, c.nla, c.isec, kLpu, ierr);
    EXPECT_EQ(ierr, c.ok ? -3 : -4) << c.nwiwa << " " << c.nla;
    EXPECT_EQ(take_output().empty(), c.ok);
  }
  WorkArray wa(40);
  std::int32_t ierr = 0;
  DMSOPN(wa.all(), 30, 10, 0, kLpu, ierr);
  EXPECT_EQ(take_output(),
            "\n\n\n *** ERROR RETURN - Q E L LIBRARY ROUTINE DMSOPN ***\n"
            "     ILLEGAL PARAMETER(S) : NWIWA, NLA  =      30      10\n");
  // The status still drops from -1 to -2: leaving out the print unit suppresses the text, not the
  // error.
  DMSOPN(wa.all(), 30, 10, 0, 0, ierr);  // no print unit: silent
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(take_output(), "");
}

TEST_F(DmsTest, OpenLaysOutTheBookKeeping) {
  // n = 12 with secondary storage: L = 60.
  WorkArray wa(100);
  // The filler 7 shows which words the opening writes: a word it leaves alone keeps 7 instead of
  // reading 0.
  for (auto& w : wa.all()) w = 7;
  std::int32_t ierr = 0;
  DMSOPN(wa.all(), 90, -12, 1, 33, ierr);
  ASSERT_EQ(ierr, 0);
  // Entries 1..61 are compared, that is the 60 book-keeping words and the first data word.
  std::vector<std::int32_t> expect(62, 0);
  const View1 at(expect);
  at(1) = 24;
  at(2) = 60;
  at(4) = 33;
  at(5) = 1;  // negative NLA: zero flag off
  // System arrays 6..10 describe themselves like data arrays: n = 12 elements each, and one word
  // per element in words n + 6..n + 10 below.
  for (int i = 6; i <= 10; ++i) at(i) = 12;
  for (int i = 18; i <= 22; ++i) at(i) = 1;
  at(25) = 61;  // free pointer
  at(26) = 90;  // NWIWA
  at(27) = 61;  // high-water mark
  // Start words of system arrays 6..10, kept in words 2n + 6..2n + 10. Each start lies n = 12
  // words after the one before: 1, 13, 25, 37, 49.
  at(30) = 1;
  at(31) = 13;
  at(32) = 25;
  at(33) = 37;
  at(34) = 49;
  for (int k = 1; k <= 61; ++k) EXPECT_EQ(View1(wa.all())(k), at(k)) << "word " << k;
  EXPECT_EQ(wa.all()[61], 7);  // only words 1..L+1 are cleared

  // Without secondary storage and with positive NLA: arrays 9 and 10 absent, all words zero.
  DMSOPN(wa.all(), 90, 12, 0, 33, ierr);
  // Direct indexes are one less than the word number: [1] is word 2, holding L = 3 * 12 = 36, and
  // [24] is word 25, the free pointer, now 37. [20] and [32] are the element size and start of
  // array 9, words 12 + 9 and 24 + 9.
  EXPECT_EQ(wa.all()[1], 36);
  EXPECT_EQ(wa.all()[4], 0);
  EXPECT_EQ(wa.all()[8], 0);
  EXPECT_EQ(wa.all()[9], 0);
  EXPECT_EQ(wa.all()[20], 0);
  EXPECT_EQ(wa.all()[32], 0);
  EXPECT_EQ(wa.all()[33], 0);
  EXPECT_EQ(wa.all()[24], 37);
  EXPECT_EQ(wa.all()[89], 0);
  EXPECT_EQ(wa.all()[90], 7);  // beyond NWIWA
}

TEST_F(DmsTest, GetAndPutGoThroughSystemArrayEight) {
  auto iwa = open(500, 20, 1);
  EXPECT_EQ(DMSGET(iwa, 8, 1), 101);  // free pointer L + 1
  EXPECT_EQ(DMSGET(iwa, 8, 2), 500);
  EXPECT_EQ(DMSGET(iwa, 6, 6), 20);
  define(15, 4, 2);
  EXPECT_EQ(DMSGET(iwa, 6, 15), 4);
  EXPECT_EQ(DMSGET(iwa, 7, 15), 2);
  EXPECT_EQ(DMSGET(iwa, 8, 15), 101);
  DMSPUT(iwa, 9, 15, 17);
  EXPECT_EQ(DMSINF(iwa, 15, 4), 17);
  // Array 9 begins at word 3n + 1, so its element 15 is word 75. Reading it directly confirms
  // where DMSPUT stored the 17.
  EXPECT_EQ(word(3 * 20 + 15), 17);
}

// --- Allocation --------------------------------------------------------------------------------

TEST_F(DmsTest, TypedStartIndexesAreAlignedToTheElementSize) {
  auto iwa = open(400, 20);  // L = 60: the first array begins at word 3n + 1 = 61
  EXPECT_EQ(define(11, 3, 1), 61);
  const std::int32_t id = define(12, 2, 2);  // words 61..63 taken: rounded up to 65
  EXPECT_EQ(ptr(12), 65);
  EXPECT_EQ((ptr(12) - 1) % 2, 0);
  // A start s suits elements of m words when s - 1 is a multiple of m, and the typed index is then
  // (s - 1) / m + 1. Here that is 64 / 2 + 1 = 33.
  EXPECT_EQ(id, (65 - 1) / 2 + 1);
  wa_->dv()(id) = 1.25;
  wa_->dv()(id + 1) = -3.5;
  double back = 0;
  // The double's bytes are copied out of the integer words, which proves that index 33 of the
  // double view and word 65 are the same storage.
  std::memcpy(&back, &iwa[64], sizeof back);
  EXPECT_EQ(back, 1.25);

  const std::int32_t ir = define(13, 2, 1);  // reals right behind
  EXPECT_EQ(ir, 69);
  wa_->rv()(ir) = 0.5F;
  EXPECT_EQ(define(14, 0, 3), 25);  // 70 words taken: 3 * 24 + 1 = 73
  EXPECT_EQ(ptr(14), 73);
  EXPECT_EQ(fp(), 74);               // a zero-element array keeps one word
  EXPECT_EQ(define(15, 1, 4), 20);   // 4 * 19 + 1 = 77
  // The mark is the last word in use, not the next free one, so it reads 80 after an array on
  // words 77..80. The words skipped for alignment count towards it.
  EXPECT_EQ(DMSGET(iwa, 8, 3), 80);  // high-water mark: words 77..80
}

// A view of a data array reaches exactly the array's own words, whatever lies around it.
TEST_F(DmsTest, ArrayViewsAreBoundedByTheArraysOwnExtent) {
  auto iwa = open(400, 20);
  define(11, 3, 2);  // words 61..66: three elements of two words
  define(12, 2, 1);  // words 67..68, right behind
  const auto ints = dms::array_view<std::int32_t>(iwa, 11);
  ASSERT_EQ(ints.size(), 6);
  EXPECT_EQ(ints.data(), &iwa[60]);
  ints(6) = 42;
  EXPECT_EQ(word(66), 42);
  // A read-only span yields a view of const elements. The six words hold three doubles, so the
  // size counts elements of the requested type, not words.
  const auto doubles = dms::array_view<const double>(std::span<const std::int32_t>(iwa), 11);
  EXPECT_EQ(doubles.size(), 3);
  EXPECT_EQ(dms::array_view<float>(iwa, 12).size(), 2);
  EXPECT_EQ(dms::array_view<float>(iwa, 12).data(), reinterpret_cast<float*>(&iwa[66]));

  // No view: a double view of an array on an even word, an array without storage, an array
  // number outside 11..n, an unsound book-keeping.
  define(13, 1, 1);  // word 69
  // Array 13 is a single word, so no whole double fits in it.
  EXPECT_TRUE(dms::array_view<double>(iwa, 13).empty());
  std::int32_t ierr = 0;
  DMSDEF(iwa, 14, 5, 1, 10, ierr);
  EXPECT_TRUE(dms::array_view<std::int32_t>(iwa, 14).empty());
  EXPECT_TRUE(dms::array_view<std::int32_t>(iwa, 21).empty());
  EXPECT_TRUE(dms::array_view<std::int32_t>(iwa, 10).empty());
  // The first 50 words cut off the end of the 60-word book-keeping, so the extent has to come back
  // as 0 words rather than be read from what is left.
  EXPECT_EQ(dms::array_extent(iwa.first(50), 11).nwords, 0);
}

// An array's entry that is not sound gives no view, in every build: each case spoils one word
// of the book-keeping of array 11 (words 61..66 of a store of 20 arrays, word 1 = 2n = 40) and
// puts it back.
TEST_F(DmsTest, AnEntryThatIsNotSoundGivesNoView) {
  auto iwa = open(400, 20);
  define(11, 3, 2);
  ASSERT_EQ(dms::array_view<std::int32_t>(iwa, 11).size(), 6);
  struct Case {
    std::int32_t word, value;
    const char* what;
  };
  // With n = 20, word 11 is the element count of array 11, word 31 its words per element, word 51
  // its start and word 42 the work-array size. The count of 200 asks for 400 words from word 61,
  // which would end at 460, past 400.
  const Case cases[] = {
      {1, -41, "a negative odd word 1"},
      {1, 20, "word 1 too small for array 11 (n = 10)"},
      {11, -3, "a negative element count"},
      {31, 0, "no words per element"},
      {31, -2, "negative words per element"},
      {51, 2, "storage inside the book-keeping"},
      {11, 200, "an array past the work array's size (NWIWA)"},
      {42, 401, "a work array's size past the work array"},
  };
  for (const Case& c : cases) {
    const std::int32_t kept = word(c.word);
    word(c.word) = c.value;
    EXPECT_EQ(dms::array_extent(iwa, 11).nwords, 0) << c.what;
    EXPECT_TRUE(dms::array_view<std::int32_t>(iwa, 11).empty()) << c.what;
    word(c.word) = kept;
    // Getting the full view back proves that the one spoiled word caused the refusal, and that the
    // next case starts from a sound store.
    ASSERT_EQ(dms::array_view<std::int32_t>(iwa, 11).size(), 6) << c.what;
  }
}

#ifdef ORVA_CHECKED_VIEWS
TEST_F(DmsTest, ReadingOnePastAnArrayIntoItsNeighbourStops) {
  auto iwa = open(400, 20);
  define(11, 3, 2);
  define(12, 2, 1);
  // The expected text names the file and line of the access itself, so __LINE__ has to stay on the
  // same source line as the view call it belongs to.
  const auto at = [](int line) { return " AT src/store/dms_test.cpp:" + std::to_string(line); };
  const auto a = dms::array_view<const std::int32_t>(std::span<const std::int32_t>(iwa), 11);
  // Element 7 would be word 67, the first word of array 12. It lies inside the work array, so only
  // the view's own bound can stop the access.
  EXPECT_DEATH(a(7), "INDEX 7 OUTSIDE 1..6" + at(__LINE__));
  const auto d = dms::array_view<double>(iwa, 11);
  EXPECT_DEATH(d(4), "INDEX 4 OUTSIDE 1..3" + at(__LINE__));
}
#endif

TEST_F(DmsTest, AllocationWarningsAndErrors) {
  auto iwa = open(100, 20);
  const std::int32_t first = define(11, 5, 1);
  std::int32_t ierr = 0;
  // The odd start value shows that the output is really written: a repeated request must hand back
  // the old index along with its warning.
  std::int32_t iptr = -9;
  DMSALC(iwa, 11, iptr, 77, ierr);  // already has storage
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(iptr, first);
  EXPECT_EQ(take_output(),
            "\n\n\n *** WARNING from a  Q E L  library routine\n"
            "     Primary storage requested for an array (no.    11 )\n"
            "     already occupying storage  -  old storage used\n"
            "     Detected by a DMS-routine called with label    77\n");
  // Element 2 of the span is word 3, the store's own error counter, kept apart from the caller's
  // ierr.
  EXPECT_EQ(iwa[2], 0);  // warnings leave the error counter

  DMSDEF(iwa, 12, 50, 1, 0, ierr);
  DMSALC(iwa, 12, iptr, 5, ierr);  // 66 + 50 = 116 > 101: short by 15 words
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(iwa[2], -1);
  // A failed allocation changes nothing: array 12 keeps start 0 and the free pointer stays at 66,
  // so later allocations are not affected.
  EXPECT_EQ(ptr(12), 0);
  EXPECT_EQ(fp(), 66);
  EXPECT_EQ(take_output(),
            "\n\n\n *** ERROR return from a  Q E L  library routine\n"
            "     Available primary (\"core\") storage (of       100 words)\n"
            "     exceeded (by        15 words) for array number    12\n"
            "     Detected by a DMS-routine called with label     5\n");

  // A count whose size does not fit 32 bits still gives the overflow message.
  DMSDEF(iwa, 13, 2147483647, 10, 0, ierr);
  DMSALC(iwa, 13, iptr, 0, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(ptr(13), 0);
  // The shortage is printed clamped to the largest 32-bit value. Its ten digits fill the whole
  // field, which is why no blank follows "by".
  EXPECT_NE(take_output().find("exceeded (by2147483647 words) for array number    13"),
            std::string::npos);

  struct Case {
    std::int32_t iarr;
    const char* line;
  };
  // Numbers 1..10 belong to the store, so 10 is just below the first data array and 21 just above
  // n = 20. Number 14 is in range but was never defined.
  const Case cases[] = {
      {10, "     Illegal data array number ( =    10 ) specified"},
      {21, "     Illegal data array number ( =    21 ) specified"},
      {14, "     an undefined array  (no.    14 )"},
  };
  for (const Case& c : cases) {
    ierr = 0;
    DMSALC(iwa, c.iarr, iptr, 0, ierr);
    EXPECT_EQ(ierr, -1);
    const std::string text = take_output();
    EXPECT_NE(text.find(std::string(c.line) + "\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Detected"), std::string::npos);  // label 0: no label line
  }
}

TEST_F(DmsTest, DefinitionChecks) {
  auto iwa = open(100, 20);
  struct Case {
    std::int32_t iarr, n, nwpe;
    const char* line;
  };
  // Words per element must lie in 1..10 and the element count may not be negative. The accepted
  // edges, 10 words and 0 elements, are used in other tests.
  const Case cases[] = {
      {5, 1, 1, "     Illegal data array number ( =     5 ) specified"},
      {12, 1, 11,
       "     Illegal number of words per element ( =  11 )\n"
       "     specified for array number    12"},
      {12, 1, 0, "     Illegal number of words per element ( =   0 )"},
      {12, -1, 1, "     Negative dimension specified for array number    12"},
  };
  for (const Case& c : cases) {
    std::int32_t ierr = 0;
    DMSDEF(iwa, c.iarr, c.n, c.nwpe, 3, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(take_output().find(c.line), std::string::npos) << c.line;
    // No refused call may leave a partial definition: array 12 still shows 0 words per element,
    // which is how an undefined array reads.
    EXPECT_EQ(DMSINF(iwa, 12, 2), 0);
  }
  std::int32_t ierr = 0;
  DMSDEF(iwa, 12, 4, 1, 0, ierr);
  DMSDEF(iwa, 12, 6, 2, 0, ierr);  // redefinition without storage replaces both
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(DMSINF(iwa, 12, 1), 6);
  EXPECT_EQ(DMSINF(iwa, 12, 2), 2);
  std::int32_t iptr = 0;
  DMSALC(iwa, 12, iptr, 0, ierr);
  // Once storage is reserved, even a smaller definition is refused, since the arrays behind were
  // placed according to the old size.
  DMSDEF(iwa, 12, 1, 1, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("     Attempt to redefine an array ( no.    12 ) for which\n"
                               "     primary storage is already reserved\n"),
            std::string::npos);

  // Five at once; a zero array number is skipped, the first failure ends the call.
  ierr = 0;
  // The array and count pairs are 13/3, 0/99, 14/4, 3/1 and 15/5. Array 3 is a system array and
  // fails, so 13 and 14 stay defined, while 15 is never reached.
  DMSDF5(iwa, 2, 13, 3, 0, 99, 14, 4, 3, 1, 15, 5, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(DMSINF(iwa, 13, 1), 3);
  EXPECT_EQ(DMSINF(iwa, 14, 1), 4);
  EXPECT_EQ(DMSINF(iwa, 15, 2), 0);
}

TEST_F(DmsTest, PointerLookups) {
  auto iwa = open(200, 20, 1);
  define(11, 3, 1);
  define(12, 2, 2);
  std::int32_t a = 0, b = 0, c = 0, d = 0, e = 0, ierr = 0;
  // The lookup accepts system arrays too, so 6 and 10 give 1 and 4n + 1 = 81. Array number 0 is
  // skipped without an error.
  DMSPT5(iwa, 11, a, 0, b, 12, c, 6, d, 10, e, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(a, 101);
  // Array 11 ends at word 103, so the two-word array 12 skips 104 and starts at 105: (105 - 1) / 2
  // + 1 = 53.
  EXPECT_EQ(c, 53);  // word 105
  EXPECT_EQ(d, 1);   // system array 6 is words 1..n
  EXPECT_EQ(e, 81);

  std::int32_t ip = -7;
  DMSDEF(iwa, 13, 1, 1, 0, ierr);
  DMSPNT(iwa, 13, ip, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("     an array ( no.    13 ) having no storage"), std::string::npos);
  DMSPNT(iwa, 14, ip, 0, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_NE(take_output().find("     Primary storage address requested for\n"
                               "     an undefined array  (no.    14 )"),
            std::string::npos);
  DMSPNT(iwa, 5, ip, 0, ierr);
  EXPECT_EQ(ierr, -3);
  // None of the three refusals wrote to the output, so it still holds the value from before the
  // first of them.
  EXPECT_EQ(ip, -7);
  // A pointer that is not aligned: corrupt, but the truncated index still comes back.
  word(2 * 20 + 12) = 106;
  ierr = 0;
  DMSPNT(iwa, 12, ip, 44, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(ip, 53);
  EXPECT_NE(take_output().find("     The DMS \"book-keeping-system\" (MCM) is corrupt\n"
                               "     Detected by a DMS-routine called with label    44\n"),
            std::string::npos);
}

TEST_F(DmsTest, InfoItems) {
  auto iwa = open(200, 20, 1);
  define(11, 3, 2);
  DMSPUT(iwa, 9, 11, 16);
  DMSPUT(iwa, 10, 11, 4);
  struct Case {
    std::int32_t iarr, item, value;
  };
  // An array number outside 11..n gives -1, while an unknown item or an undefined array within
  // range gives 0. A caller can therefore tell a wrong number from an empty entry.
  const Case cases[] = {{11, 1, 3}, {11, 2, 2}, {11, 3, 101}, {11, 4, 16}, {11, 5, 4}, {11, 6, 0},
                        {11, 0, 0}, {5, 1, -1}, {10, 1, -1},  {21, 1, -1}, {20, 1, 0}, {20, 3, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(DMSINF(iwa, c.iarr, c.item), c.value) << c.iarr << " item " << c.item;
  }
  // This replaces the fixture's work array, so only plain may be used from here on. Without
  // secondary storage there are no words for the file unit and address, and both items read 0.
  auto plain = open(200, 20, 0);
  define(11, 3, 2);
  EXPECT_EQ(DMSINF(plain, 11, 4), 0);
  EXPECT_EQ(DMSINF(plain, 11, 5), 0);
  EXPECT_EQ(take_output(), "");
}

// --- Release and shrinking ---------------------------------------------------------------------

TEST_F(DmsTest, ReleaseFreesTheArrayAndEverythingBehindIt) {
  auto iwa = open(300, 20);
  for (std::int32_t k = 11; k <= 15; ++k) define(k, 4, 1);
  // Each data word holds its own number, so the checks can tell kept words from zeroed ones.
  for (std::int32_t w = 61; w <= 80; ++w) word(w) = w;
  const std::int32_t high = DMSGET(iwa, 8, 3);
  DMSREL(iwa, 13);
  EXPECT_EQ(ptr(11), 61);
  EXPECT_EQ(ptr(12), 65);
  for (std::int32_t k = 13; k <= 15; ++k) EXPECT_EQ(ptr(k), 0);
  EXPECT_EQ(DMSINF(iwa, 14, 1), 4);  // definitions stay
  // The free pointer returns to the start of the released array: 11 and 12 keep words 61..68, so
  // 69 is free again.
  EXPECT_EQ(fp(), 69);
  // The high-water mark records the largest use so far, so releasing storage must not lower it.
  EXPECT_EQ(DMSGET(iwa, 8, 3), high);
  for (std::int32_t w = 61; w <= 68; ++w) EXPECT_EQ(word(w), w);
  for (std::int32_t w = 69; w <= 80; ++w) EXPECT_EQ(word(w), 0) << w;
  DMSREL(iwa, 13);  // again: nothing
  DMSREL(iwa, 25);  // outside 11..n: nothing
  EXPECT_EQ(fp(), 69);
  EXPECT_EQ(ptr(12), 65);

  // The argument -1 releases every data array and puts the free pointer back on L + 1 = 61.
  DMSREL(iwa, -1);
  EXPECT_EQ(ptr(11), 0);
  EXPECT_EQ(ptr(12), 0);
  EXPECT_EQ(fp(), 61);
  EXPECT_EQ(DMSGET(iwa, 8, 3), high);
  EXPECT_EQ(word(61), 0);
  EXPECT_EQ(take_output(), "");
}

TEST_F(DmsTest, ReleaseWithZeroFlagOffKeepsTheWords) {
  auto iwa = open(300, -20);
  define(11, 4, 1);
  define(12, 4, 1);
  for (std::int32_t w = 61; w <= 68; ++w) word(w) = w;
  DMSREL(iwa, 11);
  EXPECT_EQ(fp(), 61);
  // A negative NLA at opening turned the zero flag off: the storage is free again, but the old
  // contents stay until something overwrites them.
  for (std::int32_t w = 61; w <= 68; ++w) EXPECT_EQ(word(w), w);
}

TEST_F(DmsTest, ShrinkMovesTheArraysBehindDown) {
  auto iwa = open(300, 20);
  define(11, 10, 1);  // 61..70
  define(12, 3, 2);   // 71..76
  define(13, 5, 1);   // 77..81
  for (std::int32_t w = 61; w <= 81; ++w) word(w) = 1000 + w;
  std::int32_t ierr = 0;
  DMSSHR(iwa, 11, 2, 0, ierr);  // new end 63: 12 to 63 (2 * 31 + 1), 13 right behind
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(DMSINF(iwa, 11, 1), 2);
  EXPECT_EQ(ptr(12), 63);
  EXPECT_EQ(ptr(13), 69);
  EXPECT_EQ(fp(), 74);
  // The expected values are 1000 plus the old word number, so 1071 is what stood in word 71. This
  // shows that the contents moved together with the start pointer.
  for (std::int32_t j = 0; j < 6; ++j) EXPECT_EQ(iwa[63 - 1 + j], 1071 + j);
  for (std::int32_t j = 0; j < 5; ++j) EXPECT_EQ(iwa[69 - 1 + j], 1077 + j);
  // The free pointer fell from 82 to 74, and the eight words given up are zeroed because the flag
  // is on.
  for (std::int32_t w = 74; w <= 81; ++w) EXPECT_EQ(word(w), 0) << w;
  std::int32_t ip = 0;
  DMSPNT(iwa, 12, ip, 0, ierr);
  EXPECT_EQ(ip, 32);

  // One word less: the double array would be realigned to 63, where it already is.
  DMSSHR(iwa, 11, 1, 0, ierr);
  EXPECT_EQ(ptr(12), 63);
  EXPECT_EQ(fp(), 74);  // nothing moved, free pointer kept
  EXPECT_EQ(DMSINF(iwa, 11, 1), 1);
  EXPECT_EQ(take_output(), "");
}

TEST_F(DmsTest, ShrinkAlignsEachMovedArray) {
  auto iwa = open(300, 20);
  define(11, 6, 1);  // 61..66
  define(12, 1, 1);  // 67
  define(13, 2, 2);  // 69..72 (68 skipped)
  word(67) = 5;
  word(69) = 6;
  std::int32_t ierr = 0;
  // The shift differs from array to array: 12 moves down three words, from 67 to 64, and 13 moves
  // four, from 69 to 65, because the gap at 68 is no longer needed. One common offset for all
  // arrays would be wrong.
  DMSSHR(iwa, 11, 3, 0, ierr);  // end 64: 12 to 64, then 13 to 65
  EXPECT_EQ(ptr(12), 64);
  EXPECT_EQ(ptr(13), 65);
  EXPECT_EQ(word(64), 5);
  EXPECT_EQ(word(65), 6);
  EXPECT_EQ(fp(), 69);
}

TEST_F(DmsTest, ShrinkToZeroKeepsOneWord) {
  auto iwa = open(300, 20);
  define(11, 4, 1);  // 61..64
  define(12, 2, 1);  // 65..66
  word(65) = 42;
  std::int32_t ierr = 0;
  DMSSHR(iwa, 11, 0, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ptr(12), 62);  // not on 61, the shrunk array's own word
  EXPECT_EQ(word(62), 42);
  // Since every array keeps a start word of its own, releasing 12 leaves 11 in place and frees
  // from word 62 on.
  DMSREL(iwa, 12);  // releases 12 alone
  EXPECT_EQ(ptr(11), 61);
  EXPECT_EQ(fp(), 62);

  // A zero-element array that is moved keeps its word as well.
  DMSREL(iwa, -1);
  define(11, 4, 1);  // 61..64
  define(12, 0, 1);  // 65
  define(13, 1, 1);  // 66
  DMSSHR(iwa, 11, 2, 0, ierr);
  EXPECT_EQ(ptr(12), 63);
  EXPECT_EQ(ptr(13), 64);
  DMSREL(iwa, 13);
  EXPECT_EQ(ptr(12), 63);
  EXPECT_EQ(fp(), 64);

  // A one-word array shrunk to 0 keeps its word, so the array right behind it is already in
  // place: nothing may be moved on top of it.
  DMSREL(iwa, -1);
  define(11, 1, 1);  // 61
  define(12, 2, 1);  // 62..63
  define(13, 1, 1);  // 64
  word(62) = 7;
  word(63) = 8;
  word(64) = 9;
  DMSSHR(iwa, 11, 0, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(DMSINF(iwa, 11, 1), 0);
  EXPECT_EQ(ptr(12), 62);
  EXPECT_EQ(ptr(13), 64);
  EXPECT_EQ(word(62), 7);
  EXPECT_EQ(word(63), 8);
  EXPECT_EQ(word(64), 9);
  // Shrinking from one element to none gains no word, so the free pointer stays where it was.
  EXPECT_EQ(fp(), 65);
}

TEST_F(DmsTest, ShrinkChecks) {
  auto iwa = open(300, 20);
  define(11, 4, 1);
  std::int32_t ierr = 0;
  DMSSHR(iwa, 11, 5, 8, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(take_output(),
            "\n\n\n *** ERROR return from a  Q E L  library routine\n"
            "     Negative shrinking (i.e. expansion) attempted\n"
            "     for array number    11\n"
            "     Detected by a DMS-routine called with label     8\n");
  // Asking for the present size is accepted and changes nothing. The status is not reset between
  // these calls, so it stays at -1 here and drops by one for each refusal after it.
  DMSSHR(iwa, 11, 4, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(fp(), 65);
  DMSSHR(iwa, 11, -1, 0, ierr);
  EXPECT_EQ(ierr, -2);
  DMSSHR(iwa, 30, 1, 0, ierr);
  EXPECT_EQ(ierr, -3);
  DMSDEF(iwa, 12, 9, 1, 0, ierr);
  DMSSHR(iwa, 12, 3, 0, ierr);  // no storage: takes the count only
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(DMSINF(iwa, 12, 1), 3);
  EXPECT_EQ(fp(), 65);
}

// --- Book-keeping that is not sound -----------------------------------------------------------

TEST_F(DmsTest, CorruptBookKeepingIsRefused) {
  auto iwa = open(100, 20);
  // Word 41 is the free pointer. The following calls must refuse to work from it and must not
  // repair it either.
  word(2 * 20 + 1) = 500;  // free pointer beyond NWIWA
  std::int32_t ierr = 0;
  std::int32_t ip = 0;
  DMSDEF(iwa, 11, 1, 1, 0, ierr);
  DMSALC(iwa, 11, ip, 0, ierr);
  EXPECT_EQ(ierr, -2);
  // The definition and the allocation each count once, both in the caller's status and in the
  // store's own counter.
  EXPECT_EQ(iwa[2], -2);
  DMSREL(iwa, -1);
  EXPECT_EQ(word(2 * 20 + 1), 500);
  // A store that is not sound gives the same -1 as an illegal array number.
  EXPECT_EQ(DMSINF(iwa, 11, 1), -1);
  EXPECT_NE(take_output().find("(MCM) is corrupt"), std::string::npos);
}

// --- Messages --------------------------------------------------------------------------------

TEST_F(DmsTest, ErrorMessages) {
  struct Case {
    std::int32_t code, n1, n2, n3;
    const char* lines;  // after the heading
  };
  const Case cases[] = {
      {2, 16, 0, 0, "     File unit no.  16 is already defined\n"},
      {15, 0, 0, 0, "     Implicit data array specification is incorrect\n"},
      {17, 0, 0, 0, "     Zero or negative file unit or file address specified\n"},
      {18, 33, 0, 0, "     An undefined file unit ( =   33 ) is specified\n"},
      {19, 12, 0, 0, "     Error during transfer of array number    12\n"},
      {20, 0, 0, 0, "     Incorrect control data (MCM) retrieved from file\n"},
      {23, 11, 12, 0, "     Copying :  data array    11 and    12 of diff. type\n"},
      {28, 0, 0, 0, "     Maximum number of files (5) already defined\n"},
      {29, 0, 0, 0, "     Attempt to merge two existing files\n"},
      {34, 3, 40, 0,
       "     Attempt to transfer a non-existing data record ( no.     3 )\n"
       "     into data array number    40\n"},
  };
  for (const Case& c : cases) {
    DMSERR(c.code, c.n1, c.n2, c.n3, 123, kLpu);
    // Codes up to 10 are headed as warnings and higher ones as errors, so code 2 is the only
    // warning in this table.
    const std::string head = c.code <= 10 ? " *** WARNING from a  Q E L  library routine\n"
                                          : " *** ERROR return from a  Q E L  library routine\n";
    EXPECT_EQ(take_output(), "\n\n\n" + head + c.lines +
                                 "     Detected by a DMS-routine called with label   123\n");
  }
  DMSERR(45, 1, 2, 3, 123, kLpu);  // outside the table: the heading alone
  EXPECT_EQ(take_output(), "\n\n\n *** ERROR return from a  Q E L  library routine\n");
  DMSERR(11, 1, 0, 0, 5, 0);
  EXPECT_EQ(take_output(), "");
}

TEST_F(DmsTest, NamedArrayMessages) {
  std::int32_t counter = 0;
  DMSNER(17, "HULL    ", 31, 0, 9, kLpu, counter);
  EXPECT_EQ(counter, -1);
  EXPECT_EQ(take_output(),
            "\n\n\n *** ERROR return from a  Q E L  library routine\n"
            "     Array  HULL      cannot be defined/redefined\n"
            "     The array name already exists (for array no.   31)\n"
            "     Detected by a DMS-routine called with label     9\n");
  // This message prints neither the array name nor the label line, although a name and label 9 are
  // passed, but it still lowers the counter from -1 to -2.
  DMSNER(14, "X", 0, 0, 9, kLpu, counter);
  EXPECT_EQ(take_output(),
            "\n\n\n *** ERROR return from a  Q E L  library routine\n"
            "     Subroutine DMSANN is called out of order\n"
            "     (or the DMS \"book-keeping-system\" is corrupt)\n");
  // Code 51 prints just the array name, without a heading.
  DMSNER(51, "RISER", 0, 0, 9, kLpu, counter);
  EXPECT_EQ(take_output(), "     Occured for array  RISER\n");
  EXPECT_EQ(counter, -2);  // 51 does not count
  DMSNER(35, "RISER", 0, 0, 9, kLpu, counter);
  EXPECT_EQ(take_output(),
            "\n\n\n *** ERROR return from a  Q E L  library routine\n"
            "     Detected by a DMS-routine called with label     9\n");
}

TEST_F(DmsTest, NameDecoding) {
  auto iwa = open(200, 20);
  // Two digits per character: code - 30. "MOORING1" = 77 79 79 82 / 73 78 71 49.
  std::string name;
  std::int32_t nchar = -1;
  DMSNTX(iwa, {47494952, 43484119}, 0, name, nchar);
  EXPECT_EQ(name, "MOORING1");
  EXPECT_EQ(nchar, 8);
  // Pairs 35 and 36 give codes 65 and 66, which are A and B. The zero pair stops the decoding, so
  // the second word is ignored, and the name is filled with blanks to eight characters.
  DMSNTX(iwa, {35360000, 45000000}, 0, name, nchar);  // a zero pair ends the name
  EXPECT_EQ(name, "AB      ");
  EXPECT_EQ(nchar, 2);
  DMSNTX(iwa, {35363738, 0}, 0, name, nchar);
  EXPECT_EQ(name, "ABCD    ");
  EXPECT_EQ(nchar, 4);
  EXPECT_EQ(take_output(), "");
  DMSNTX(iwa, {35013700, 0}, 61, name, nchar);  // pair 01: character code 31
  EXPECT_EQ(nchar, 1);
  // DMSNTX takes no status argument, so the error shows only in the store's counter in word 3.
  EXPECT_EQ(iwa[2], -1);
  EXPECT_EQ(take_output(),
            "\n\n\n *** ERROR return from a  Q E L  library routine\n"
            "     Illegal \"character number\" ( =        31 ) encountered\n"
            "     during conversion from numbers to name - corrupt data?\n"
            "     Detected by a DMS-routine called with label    61\n");

  // Each entry is a pair of words, so entry 2 is the third and fourth value, 12 and 0. Eight
  // values make four entries, and entry 5 gives zeros instead of reading past the table.
  const std::int32_t table[] = {0, 1, 12, 0, 0, 0, 0, 0};
  std::array<std::int32_t, 2> code{};
  DMSNWD(table, 2, code);
  EXPECT_EQ(code, (std::array<std::int32_t, 2>{12, 0}));
  DMSNWD(table, 5, code);  // beyond the table
  EXPECT_EQ(code, (std::array<std::int32_t, 2>{0, 0}));
}

TEST_F(DmsTest, WordCopyAscends) {
  std::int32_t w[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Source and target overlap, with the target two words lower. Copying upwards reads each word
  // before it is overwritten; copying from the top down would overwrite word 6 before it is moved
  // to word 4.
  DMSMOV(w + 2, w, 6);
  EXPECT_EQ(std::vector<std::int32_t>(w, w + 8),
            (std::vector<std::int32_t>{3, 4, 5, 6, 7, 8, 7, 8}));
}

// --- Checkpoint print -------------------------------------------------------------------------

TEST_F(DmsTest, CheckpointPrint) {
  auto iwa = open(100, 13);  // L = 39
  define(11, 3, 1);          // 40..42
  define(12, 2, 2);          // 43..46
  // Drops whatever was printed so far, so that the comparison sees the checkpoint print alone.
  clear_output();
  DMSPRT(iwa, 7);
  const std::string dash = sp(6) + std::string(68, '-');
  const std::string eq = sp(13) + std::string(53, '=');
  // The numbers follow from the set-up: 13 arrays less the ten reserved numbers leave 3 data
  // arrays, the last word in use is 46, and 100 - 46 = 54 words remain.
  const std::vector<std::string> expect = {
      "1",
      "",
      "",
      "",
      eq,
      "",
      sp(18) + "D A T A   M A N A G E M E N T   S Y S T E M ",
      "",
      sp(23) + " - content at checkpoint     7 -",
      "",
      eq,
      "",
      "",
      "      DMS has been \"opened\" to handle a maximum of   :         3 data arrays",
      "      Total size of primary storage working space    :       100 words",
      "      Largest amount of working space used till now  :        46 words",
      "      Currently available working space              :        54 words",
      "      Zero flag (if \"on\", released storage is zeroed):" + sp(11) + "\"on\" ",
      " ",
      "",
      "",
      "      CURRENTLY DEFINED DATA ARRAYS :",
      "",
      dash,
      "      Array    Array     Number of   Words per  \"Core\"",
      "      number   name      elements    element    pointer",
      dash,
      " ",
      "        11" + sp(13) + sp(9) + "3" + sp(8) + "1" + sp(11) + "40",
      "        12" + sp(13) + sp(9) + "2" + sp(8) + "2" + sp(11) + "43",
      dash,
      "",
      "",
      "",
  };
  EXPECT_EQ(split_lines(take_output()), expect);
}

TEST_F(DmsTest, CheckpointPrintPagesLongTables) {
  auto iwa = open(2000, -70, 1);
  // Defining the arrays without allocating them is enough to get a table row each, with 0 in the
  // pointer column.
  for (std::int32_t k = 11; k <= 70; ++k) {
    std::int32_t ierr = 0;
    DMSDEF(iwa, k, 1, 1, 0, ierr);
  }
  clear_output();
  DMSPRT(iwa, 1);
  const auto lines = split_lines(take_output());
  // Zero flag off; file columns present.
  EXPECT_EQ(lines[17],
            "      Zero flag (if \"on\", released storage is zeroed):" + sp(11) + "\"off\"");
  EXPECT_EQ(lines[24], "      Array    Array     Number of   Words per  \"Core\"     File    File");
  std::vector<std::int32_t> blank_before;
  std::vector<std::int32_t> page_before;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Keeps only table rows, where a two-digit array number ends in column 10, so the first
    // non-blank is at index 8. Titles and dashed lines start further left and are skipped here;
    // deeper-indented lines are dropped by the blank test on the first ten characters, so stoi
    // sees only numbers.
    if (lines[i].size() < 10 || lines[i][0] != ' ' || lines[i].find_first_not_of(' ') < 8) continue;
    const std::string head = lines[i].substr(0, 10);
    if (head.find_first_not_of(' ') == std::string::npos) continue;
    const std::int32_t k = std::stoi(head);
    if (lines[i - 1] == " ") blank_before.push_back(k);
    // On a continuation page the first row comes six lines after the "1" that opens the page. The
    // first page has a much longer heading, so array 11 is not recorded.
    if (i >= 6 && lines[i - 6] == "1") page_before.push_back(k);
  }
  // A line holding one blank precedes every group of ten rows, including the first group on each
  // page.
  EXPECT_EQ(blank_before, (std::vector<std::int32_t>{11, 21, 31, 41, 51, 61}));
  // A page takes 30 rows: 11..40 fill the first and 41..70 the second, so there is a single break.
  EXPECT_EQ(page_before, (std::vector<std::int32_t>{41}));
  const std::string row =
      "        70" + sp(13) + "         1        1            0      0         0";
  // The closing dashes and three empty lines follow the last row, which makes it the fifth line
  // from the end.
  EXPECT_EQ(lines[lines.size() - 5], row);
}

}  // namespace
}  // namespace orva::dms_test
