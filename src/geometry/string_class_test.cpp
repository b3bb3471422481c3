/*
 * Checks the optional-text string class operation by operation, with most weight on the difference
 * between an empty string and a held text of length 0. The tests on the console fixture compare
 * what was written through output(), which gathers text until clear_output() is called, so the
 * order of calls within a test matters. The closing test derives a small class from the shared
 * class protocol and follows its name, description, copying and destruction.
 */
#include "geometry/string_class.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/test_support.h"
#include "base/units.h"
#include "geometry/class_protocol.h"

namespace orva::string_class_test {
namespace {

using StringClass = test_support::FolderConsoleTest;

// Empty pieces are given a visible mark, because TOCHARS alone would make them look the same as
// pieces of length 0.
std::vector<std::string> texts_of(const std::vector<STRING>& parts) {
  std::vector<std::string> out;
  for (const STRING& p : parts) out.push_back(p.ISEMPTY() ? "<empty>" : p.TOCHARS());
  return out;
}

TEST_F(StringClass, EmptyDiffersFromLengthZero) {
  STRING fresh;
  EXPECT_TRUE(fresh.ISEMPTY());
  EXPECT_EQ(fresh.LENGTH(), 0);
  EXPECT_EQ(fresh.TOCHARS(), "");
  EXPECT_EQ(fresh.TOCCHARS(), std::vector<char>{'\0'});
  // The field starts full of x, so the blanks expected below show that an empty source overwrites
  // it rather than leaving it alone.
  FixedText field(5, "xxxxx");
  ASSIGNCHARSFROMSTRING(field, fresh);
  EXPECT_EQ(field.str(), "     ");

  STRING zero;
  ASSIGNSTRINGFROMCHARS(zero, "");
  EXPECT_FALSE(zero.ISEMPTY());
  EXPECT_EQ(zero.LENGTH(), 0);
  // Stripping removes every character but keeps the text held.
  EXPECT_FALSE(STRING::INIT("   ").STRIPSTRING().ISEMPTY());
  EXPECT_EQ(STRING::INIT("   ").STRIPSTRING().LENGTH(), 0);

  // Two empty strings are not equal; an empty string equals no text, not even one of length 0.
  STRING other;
  EXPECT_FALSE(fresh == other);
  EXPECT_TRUE(fresh != other);
  EXPECT_FALSE(fresh.EQUALSCHARS(""));
  EXPECT_TRUE(fresh != "");
  EXPECT_TRUE(zero.EQUALSCHARS(""));
  // Blank padding makes a text of length 0 equal to any run of blanks, as long as the string is
  // not empty.
  EXPECT_TRUE(zero.EQUALSCHARS("   "));

  // Destroying twice is harmless and leaves a string that behaves as a new one.
  zero.DESTROY();
  zero.DESTROY();
  EXPECT_TRUE(zero.ISEMPTY());
  EXPECT_EQ(zero.TOCCHARS(), std::vector<char>{'\0'});
}

TEST_F(StringClass, BlankPaddedEqualityAndTrailingBlanksKept) {
  STRING ab;
  ab = "ab  ";
  EXPECT_EQ(ab.LENGTH(), 4);
  EXPECT_TRUE(ab.EQUALSCHARS("ab"));
  const STRING abc = STRING::INIT("abc");
  EXPECT_TRUE(abc == "abc   ");
  EXPECT_TRUE("abc   " == abc);
  // Padding applies at the end alone; a leading blank makes the texts differ.
  EXPECT_FALSE(abc == " abc");
  EXPECT_TRUE(abc != " abc");
  EXPECT_TRUE(abc == STRING::INIT("abc  "));
  // A tab is not a blank.
  EXPECT_FALSE(abc == "abc\t");
  FixedText field(2);
  ASSIGNCHARSFROMSTRING(field, abc);
  EXPECT_EQ(field.str(), "ab");
  const auto c = abc.TOCCHARS();
  EXPECT_EQ(std::string(c.data()), "abc");
  // Three characters and the closing NUL.
  EXPECT_EQ(c.size(), 4u);
}

TEST_F(StringClass, CopiesAreDeep) {
  STRING a = STRING::INIT("hull");
  STRING b = a;
  b = "tank";
  EXPECT_EQ(a.TOCHARS(), "hull");
  STRING c;
  ASSIGNSTRINGFROMSTRING(c, a);
  // The source is destroyed before the copy is read, which would fail if the two shared storage.
  a.DESTROY();
  EXPECT_EQ(c.TOCHARS(), "hull");
  // Assigning an empty source removes the text the target held.
  ASSIGNSTRINGFROMSTRING(c, a);
  EXPECT_TRUE(c.ISEMPTY());
}

TEST_F(StringClass, Concatenation) {
  const STRING empty;
  const STRING x = STRING::INIT("x ");
  EXPECT_TRUE(ADDSTRINGS(empty, empty).ISEMPTY());
  EXPECT_EQ((empty + x).TOCHARS(), "x ");
  EXPECT_EQ((x + empty).TOCHARS(), "x ");
  EXPECT_EQ((x + x).TOCHARS(), "x x ");
  EXPECT_EQ((empty + "_").TOCHARS(), "_");
  // Adding a text of length 0 to an empty string gives a held result, while two empty strings stay
  // empty together.
  EXPECT_FALSE((empty + "").ISEMPTY());
  EXPECT_EQ(("a " + x).TOCHARS(), "a x ");
  EXPECT_EQ(ADDCHARS("ab ", "c").TOCHARS(), "ab c");
}

TEST_F(StringClass, Substring) {
  const STRING s = STRING::INIT("abcdef");
  struct Case {
    std::int32_t start;
    std::optional<std::int32_t> end;
    const char* expected;
  };
  // Start 7 is one past the last character, so limit 7 - first 7 gives 0 characters. Start 5 with
  // end 2 gives -3, raised to 0. Start 0 is moved to 1, so end 3 leaves "ab".
  for (const Case& c : {Case{2, 4, "bc"}, Case{3, std::nullopt, "cdef"}, Case{5, 99, "ef"},
                        Case{4, 4, ""}, Case{7, std::nullopt, ""}, Case{5, 2, ""}, Case{0, 3, "ab"},
                        Case{-5, std::nullopt, "abcdef"}}) {
    const STRING piece = s.SUBSTRING(c.start, c.end);
    EXPECT_FALSE(piece.ISEMPTY()) << c.start;
    EXPECT_EQ(piece.TOCHARS(), c.expected) << c.start;
  }
  // Even an empty source gives a held piece.
  EXPECT_FALSE(STRING().SUBSTRING(1).ISEMPTY());
  EXPECT_EQ(STRING().SUBSTRING(1).LENGTH(), 0);
}

TEST_F(StringClass, CaseTrimAdjustStrip) {
  // In ASCII "{" comes right after "z" and "[" right after "Z", so these two lines check the upper
  // ends of the converted ranges.
  EXPECT_EQ(STRING::INIT("aBz{1").TOUPPER().TOCHARS(), "ABZ{1");
  EXPECT_EQ(STRING::INIT("AZ[1").TOLOWER().TOCHARS(), "az[1");
  // Bytes above 127 must come through unchanged; only the t between them is converted.
  EXPECT_EQ(STRING::INIT("\xe9t\xc9").TOUPPER().TOCHARS(), "\xe9T\xc9");
  EXPECT_FALSE(STRING().TOUPPER().ISEMPTY());

  EXPECT_TRUE(STRING().TRIMSTRING().ISEMPTY());
  EXPECT_TRUE(STRING().ADJUSTLSTRING().ISEMPTY());
  EXPECT_TRUE(STRING().STRIPSTRING().ISEMPTY());
  // Only blanks are trimmed, so the tab stays. Left adjusting moves the two leading blanks behind
  // the one already at the end, which makes three.
  const STRING s = STRING::INIT("  a b\t ");
  EXPECT_EQ(s.TRIMSTRING().TOCHARS(), "  a b\t");
  EXPECT_EQ(s.ADJUSTLSTRING().TOCHARS(), "a b\t   ");
  EXPECT_EQ(s.STRIPSTRING().TOCHARS(), "a b\t");
  EXPECT_EQ(STRING::INIT("   ").ADJUSTLSTRING().TOCHARS(), "   ");
  EXPECT_EQ(STRING::INIT("   ").TRIMSTRING().LENGTH(), 0);
  EXPECT_FALSE(STRING::INIT("   ").TRIMSTRING().ISEMPTY());
}

TEST_F(StringClass, StartsWithWritesNumbersWhenItCannotFit) {
  const STRING abc = STRING::INIT("abc");
  EXPECT_TRUE(abc.STARTSWITHCHARS("ab"));
  EXPECT_TRUE(abc.STARTSWITHCHARS("c", 3));
  // A text of length 0 fits at position 3, because that position still lies within the string.
  EXPECT_TRUE(abc.STARTSWITHCHARS("", 3));
  EXPECT_TRUE(STRING::INIT("a").STARTSWITHCHARS("a"));
  // This text fits but differs, so the result is false and no numbers are written.
  EXPECT_FALSE(abc.STARTSWITHCHARS("bd", 2));
  EXPECT_EQ(output(), "");
  EXPECT_FALSE(abc.STARTSWITHCHARS("bcd", 2));
  // The free layout: each number in eleven columns after a blank.
  EXPECT_EQ(output(), "           2           3           3\n");

  clear_output();
  // A string without characters has no position 1, so even a text of length 0 cannot start there,
  // and the numbers are written.
  EXPECT_FALSE(STRING().STARTSWITHCHARS(""));
  EXPECT_FALSE(STRING::INIT("").STARTSWITHCHARS(""));
  EXPECT_FALSE(abc.STARTSWITHSTRING(STRING::INIT("b"), 4));
  // A start below 1 counts as 1 and never reads before the text.
  EXPECT_TRUE(abc.STARTSWITHSTRING(STRING::INIT("ab"), 0));
  // One line for each of the three failing calls, in call order; the successful call with start 0
  // adds none.
  EXPECT_EQ(output(),
            "           1           0           0\n"
            "           1           0           0\n"
            "           4           1           3\n");
}

TEST_F(StringClass, CountAndContains) {
  const STRING aaaa = STRING::INIT("aaaa");
  // The scan resumes at offset 2 after the first match, so the overlapping match at offset 1 is
  // not counted.
  EXPECT_EQ(aaaa.COUNTCHARS("aa"), 2);
  EXPECT_EQ(aaaa.COUNTCHARS("aa", 1), 1);
  EXPECT_EQ(aaaa.COUNTCHARS("aa", 0), 0);
  EXPECT_EQ(aaaa.COUNTCHARS("aa", -2), 0);
  EXPECT_EQ(STRING::INIT("aaa").COUNTCHARS("aa"), 1);
  EXPECT_EQ(STRING::INIT("a,,b,").COUNTCHARS(","), 3);
  EXPECT_EQ(aaaa.COUNTCHARS("aaaaa"), 0);
  EXPECT_EQ(aaaa.COUNTSTRING(STRING()), 0);
  // An empty pattern counts 0 whatever the maximum, unlike the pattern of length 0 on the next
  // line, which counts the maximum itself.
  EXPECT_EQ(aaaa.COUNTSTRING(STRING(), 3), 0);
  EXPECT_EQ(aaaa.COUNTCHARS("", 3), 3);
  // Without a maximum a pattern of length 0 counts 0 instead of scanning for ever.
  EXPECT_EQ(aaaa.COUNTCHARS(""), 0);
  EXPECT_TRUE(aaaa.CONTAINSCHARS(""));
  EXPECT_TRUE(STRING().CONTAINSCHARS(""));
  // An empty pattern is not contained, although a text of length 0 is.
  EXPECT_FALSE(aaaa.CONTAINSSTRING(STRING()));
  EXPECT_TRUE(aaaa.CONTAINSCHARS("aaa"));
  EXPECT_FALSE(aaaa.CONTAINSCHARS("b"));
}

TEST_F(StringClass, Index) {
  const STRING s = STRING::INIT("abcabc");
  EXPECT_EQ(s.INDEXCHARS("bc"), 2);
  EXPECT_EQ(s.INDEXCHARS("bc", true), 5);
  EXPECT_EQ(s.INDEXCHARS("x"), 0);
  EXPECT_EQ(s.INDEXCHARS(""), 1);
  // Searching backwards for a text of length 0 matches after the last character: offset 6,
  // reported as position 7.
  EXPECT_EQ(s.INDEXCHARS("", true), 7);
  // Searching treats an empty pattern as a text of length 0, so the results equal those of the two
  // lines above.
  EXPECT_EQ(s.INDEXSTRING(STRING()), 1);
  EXPECT_EQ(s.INDEXSTRING(STRING(), true), 7);
  EXPECT_EQ(STRING().INDEXCHARS(""), 1);
  EXPECT_EQ(STRING().INDEXCHARS("a"), 0);
}

TEST_F(StringClass, Split) {
  struct Case {
    STRING source;
    std::string separator;
    std::optional<std::int32_t> maximum;
    std::vector<std::string> expected;
  };
  // The maximum limits the cuts, not the pieces: 1 gives two pieces, and 9 is lowered to the 3
  // separators present. With a separator of length 0 it is ignored, so "abc" with maximum 1 still
  // gives three pieces.
  const std::vector<Case> cases = {
      {STRING::INIT("a,,b,"), ",", std::nullopt, {"a", "", "b", ""}},
      {STRING::INIT("a,,b,"), ",", 1, {"a", ",b,"}},
      {STRING::INIT("a,,b,"), ",", 0, {"a,,b,"}},
      {STRING::INIT("a,,b,"), ",", -1, {"a,,b,"}},
      {STRING::INIT("a,,b,"), ",", 9, {"a", "", "b", ""}},
      {STRING::INIT("a b"), " ", std::nullopt, {"a", "b"}},
      {STRING::INIT("abc"), ",", std::nullopt, {"abc"}},
      {STRING::INIT("abc"), "", 1, {"a", "b", "c"}},
      {STRING::INIT("x::y::"), "::", std::nullopt, {"x", "y", ""}},
      {STRING(), ",", std::nullopt, {"<empty>"}},
      {STRING(), "", std::nullopt, {}},
      {STRING::INIT(""), "", std::nullopt, {}},
  };
  // The old element must vanish in the first case, and the same vector then serves all the others,
  // so leftovers from an earlier split would show up.
  std::vector<STRING> parts = {STRING::INIT("old")};
  for (const Case& c : cases) {
    c.source.SPLITCHARS(c.separator, parts, c.maximum);
    EXPECT_EQ(texts_of(parts), c.expected) << c.source.TOCHARS() << " at '" << c.separator << "'";
  }
  STRING::INIT("p q").SPLITSTRING(STRING::INIT(" "), parts);
  EXPECT_EQ(texts_of(parts), (std::vector<std::string>{"p", "q"}));
}

TEST_F(StringClass, Join) {
  const STRING sep = STRING::INIT(", ");
  // The trailing blanks must survive joining.
  const std::vector<std::string> fields = {"a  ", "b  "};
  EXPECT_EQ(sep.JOINCHARS(fields).TOCHARS(), "a  , b  ");
  EXPECT_FALSE(sep.JOINCHARS({}).ISEMPTY());
  EXPECT_EQ(sep.JOINCHARS({}).LENGTH(), 0);
  // An empty separator adds nothing between the items.
  EXPECT_EQ(STRING().JOINCHARS(fields).TOCHARS(), "a  b  ");
  EXPECT_EQ(sep.JOINCHAR("only ").TOCHARS(), "only ");
  EXPECT_TRUE(sep.JOINSTRING(STRING()).ISEMPTY());

  // Empty items still get their separators: nothing, then ", ", then "x", then ", " and nothing
  // more.
  const std::vector<STRING> items = {STRING(), STRING::INIT("x"), STRING()};
  EXPECT_EQ(sep.JOINSTRINGS(items).TOCHARS(), ", x, ");
  const std::vector<STRING> all_empty = {STRING(), STRING()};
  EXPECT_TRUE(STRING().JOINSTRINGS(all_empty).ISEMPTY());
  // The one separator between two empty items is enough to make the result held; with an empty
  // separator, as on the line before, nothing is.
  EXPECT_FALSE(sep.JOINSTRINGS(all_empty).ISEMPTY());
}

TEST_F(StringClass, ConstructFromNulTerminated) {
  const char with_nul[] = {'a', 'b', '\0', 'c'};
  // A bare array decays to a pointer and selects the pointer overload, which reads up to the NUL
  // and therefore needs one.
  EXPECT_EQ(STRING::INITFROMCCHARS(with_nul).TOCHARS(), "ab");
  const char starts_nul[] = {'\0', 'x'};
  EXPECT_EQ(STRING::INITFROMCCHARS(starts_nul).LENGTH(), 0);
  EXPECT_FALSE(STRING::INITFROMCCHARS(starts_nul).ISEMPTY());
  // No NUL in the array: the whole array, nothing read beyond it.
  const char no_nul[] = {'x', 'y'};
  // The explicit span selects the bounded overload; passed bare, this array would go to the
  // pointer overload, which looks for a NUL.
  EXPECT_EQ(STRING::INITFROMCCHARS(std::span<const char>(no_nul)).TOCHARS(), "xy");
  EXPECT_EQ(STRING::INITFROMCCHARS("hull").TOCHARS(), "hull");
}

TEST_F(StringClass, OutputHooksWriteTheTextAlone) {
  const std::string path = "hooks.bin";
  OpenOptions options;
  options.status = FileStatus::Unknown;
  options.form = FileForm::Unformatted;
  constexpr std::int32_t kUnit = 77;
  ASSERT_EQ(units().open(kUnit, path, options), 0);
  // Both outputs start with stale values, so the checks below show that the hooks reset them on
  // success.
  std::int32_t iostat = -9;
  std::string iomsg = "old";
  STRING().WRITE_UNFORMATTED(kUnit, iostat, iomsg);
  EXPECT_EQ(iostat, 0);
  STRING::INIT("ab ").WRITE_UNFORMATTED(kUnit, iostat, iomsg);
  EXPECT_EQ(iostat, 0);
  EXPECT_EQ(iomsg, "");
  // The unit is closed first so that the file is complete when it is read back.
  ASSERT_EQ(units().close(kUnit), 0);
  std::ifstream in(path, std::ios::binary);
  // The whole file is compared, so any length mark or line end around the text would be noticed,
  // as would bytes from the empty string written first.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "ab ");

  clear_output();
  STRING().WRITE_FORMATTED(kConsoleOutput, "LISTDIRECTED", {}, iostat, iomsg);
  STRING::INIT("x y").WRITE_FORMATTED(kConsoleOutput, "LISTDIRECTED", {}, iostat, iomsg);
  EXPECT_EQ(iostat, 0);
  // No newline follows the text, and the empty string written before it left no trace.
  EXPECT_EQ(output(), "x y");
}

// The shared class protocol, on a small class of the kind the library builds on it.
class Sample : public KvorlinClass<Sample> {
 public:
  // The base part is released as well as the values; leaving out the base call would keep the name
  // and description.
  void DESTROY() override {
    KvorlinObject::DESTROY();
    values.clear();
  }
  void DEFAULT_INITFROMSINGLE() override {
    SET_NAMEFROMCHAR("sample");
    values = {1.0};
  }
  std::vector<double> values;
};

TEST(ClassProtocol, NamesDefaultsCopyAndValidity) {
  Sample s;
  EXPECT_FALSE(s.ISVALID());
  s.DEFAULT_INITFROMSINGLE();
  EXPECT_TRUE(s.ISVALID());
  EXPECT_EQ(s.name().TOCHARS(), "sample");
  // The blanks around the name are expected to be gone, while the description below keeps its
  // inner blank.
  s.DEFAULT_INITFROMSINGLEWINAME("  hull_1  ");
  EXPECT_EQ(s.name().TOCHARS(), "hull_1");
  s.SET_DESCRIPTIONFROMSTRING(STRING::INIT(" main hull "));
  EXPECT_EQ(s.description().TOCHARS(), "main hull");
  // An empty name makes the object invalid, in contrast to the held name of length 0 that follows.
  s.SET_NAMEFROMSTRING(STRING());
  EXPECT_FALSE(s.ISVALID());
  // A name from an all-blank text has length 0 and counts as valid.
  s.SET_NAMEFROMCHAR("   ");
  EXPECT_TRUE(s.ISVALID());
  EXPECT_EQ(s.name().LENGTH(), 0);

  Sample copy;
  copy.DEFAULT_INITFROMSINGLEWINAME("copy");
  s.values = {4.0, 5.0};
  copy.SETEQUALTO(s);
  // Changing the source after the copy shows that the two objects have separate values.
  s.values[0] = 9.0;
  EXPECT_EQ(copy.values, (std::vector<double>{4.0, 5.0}));
  EXPECT_EQ(copy.description().TOCHARS(), "main hull");
  // Copying an object onto itself must not clear its values before they are read.
  copy.SETEQUALTO(copy);
  EXPECT_EQ(copy.values.size(), 2u);

  // DESTROY goes through the derived class: its own parts are released too.
  KvorlinObject& base = copy;
  base.DESTROY();
  EXPECT_FALSE(copy.ISVALID());
  EXPECT_TRUE(copy.description().ISEMPTY());
  EXPECT_TRUE(copy.values.empty());
}

}  // namespace
}  // namespace orva::string_class_test
