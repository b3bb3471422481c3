#include "geometry/exception_list.h"

#include <gtest/gtest.h>

#include <string>

#include "base/test_support.h"

namespace orva::exception_list_test {
namespace {

using namespace EXCEPTION_MOD;
using PRIVATEEXCEPTION_MOD::DELETE;
using PRIVATEEXCEPTION_MOD::NEWEXCEPTIONLIST;
using SOURCELOCATION_MOD::TOSTRING;

using GlobalExceptionList = test_support::FolderConsoleTest;

TEST_F(GlobalExceptionList, CatchNextOnUnusedListGivesNullRecord) {
  EXPECT_FALSE(exception_module().made());
  const EXCEPTION e = CATCHNEXT();
  EXPECT_TRUE(exception_module().made());
  EXPECT_TRUE(e.ISNULL());
  EXPECT_EQ(e.GETMESSAGE(), "NULL EXCEPTION");
  EXPECT_EQ(e.GETLINENUMBER(), -1);
  EXPECT_EQ(e.GETFILENAME().str(), pad("<unknown file>", 255));
  EXPECT_FALSE(CATCH_ANY());
  EXPECT_FALSE(CATCH_MESSAGE("NULL EXCEPTION"));
}

TEST_F(GlobalExceptionList, CatchMessageIgnoresTrailingBlanksOnly) {
  THROW_MESSAGE("abc   ");
  EXPECT_FALSE(CATCH_MESSAGE(" abc"));
  EXPECT_EQ(GETNUMEXCEPTIONS_LOCAL(), 1);
  const EXCEPTION kept = CATCHNEXT(true);
  EXPECT_FALSE(kept.ISNULL());
  EXPECT_EQ(kept.GETLINENUMBER(), -1);
  EXPECT_EQ(kept.GETFILENAME().trimmed(), "<unknown file>");
  EXPECT_TRUE(CATCH_MESSAGE("abc", true));
  EXPECT_EQ(GETNUMEXCEPTIONS_LOCAL(), 1);
  EXPECT_TRUE(CATCH_MESSAGE("abc"));
  EXPECT_TRUE(NOEXCEPTIONS());
}

TEST_F(GlobalExceptionList, TakesNewestWithCatchAnyAndOldestWithCatchNext) {
  THROW_MESSAGE("x", SOURCELOCATION("a.cpp", 3));
  THROW_MESSAGE("y");
  EXPECT_TRUE(CATCH_ANY(true));
  EXPECT_EQ(GETNUMEXCEPTIONS_LOCAL(), 2);
  EXPECT_TRUE(CATCH_ANY());
  const EXCEPTION x = CATCHNEXT();
  EXPECT_EQ(x.GETMESSAGE(), "x");
  EXPECT_EQ(x.GETLINENUMBER(), 3);
  EXPECT_EQ(x.GETFILENAME().trimmed(), "a.cpp");
  EXPECT_FALSE(ANYEXCEPTIONS_LOCAL());
}

TEST_F(GlobalExceptionList, GetExceptionsEmptiesInOrder) {
  THROW_MESSAGE("1");
  THROW_MESSAGE("2");
  THROW_MESSAGE("3");
  const auto all = GETEXCEPTIONS();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].GETMESSAGE(), "1");
  EXPECT_EQ(all[2].GETMESSAGE(), "3");
  EXPECT_EQ(GETNUMEXCEPTIONS_LOCAL(), 0);
  THROW_MESSAGE("4");
  CLEARALL();
  EXPECT_TRUE(NOEXCEPTIONS());
}

TEST_F(GlobalExceptionList, AnyErrorsLooksForRuntimeErrors) {
  EXPECT_FALSE(ANYERRORS());
  EXPECT_FALSE(exception_module().made());
  THROW_MESSAGE("Failed to convert integer to string: x");
  THROW_MESSAGE(" RUNTIME-ERROR: indented");
  EXPECT_FALSE(ANYERRORS());
  THROW_MESSAGE("RUNTIME-ERROR: out of range");
  EXPECT_TRUE(ANYERRORS());
  CLEARALL();
  EXPECT_FALSE(ANYERRORS());
}

TEST_F(GlobalExceptionList, TakeNewExceptionsTakesOnlyTheNewest) {
  THROW_MESSAGE("older");
  const std::int32_t before = GETNUMEXCEPTIONS_LOCAL();
  EXPECT_EQ(take_new_exceptions(before), 0);
  THROW_MESSAGE("new 1");
  THROW_MESSAGE("new 2");
  EXPECT_EQ(take_new_exceptions(before), 2);
  ASSERT_EQ(GETNUMEXCEPTIONS_LOCAL(), 1);
  EXPECT_EQ(CATCHNEXT().GETMESSAGE(), "older");
}

TEST(ExceptionRecord, MessageField) {
  const EXCEPTION longest = EXCEPTION_(std::string(1300, 'm') + "tail");
  EXPECT_EQ(longest.GETMESSAGE().size(), 1200u);
  EXPECT_EQ(EXCEPTION_("      ").GETMESSAGE().size(), 0u);
  EXPECT_EQ(EXCEPTION_("  lead  ").GETMESSAGE(), "  lead");
  EXPECT_FALSE(EXCEPTION_().ISNULL());
  const EXCEPTION unmade;
  EXPECT_TRUE(unmade.ISNULL());
  EXPECT_EQ(unmade.GETMESSAGE(), "");
  EXPECT_EQ(unmade.GETLINENUMBER(), -1);
}

TEST(ExceptionRecord, LocationText) {
  struct Case {
    SOURCELOCATION location;
    const char* text;
  };
  for (const Case& c : {Case{SOURCELOCATION("hull.dat", 12), "[hull.dat:12]"},
                        Case{SOURCELOCATION("hull.dat", -1), "[hull.dat]"},
                        Case{SOURCELOCATION("<unknown file>  ", 7), "[<unknown file>:7]"},
                        Case{SOURCELOCATION(), "[<unknown location>]"}}) {
    const FixedText text = TOSTRING(c.location);
    EXPECT_EQ(text.length(), 300u);
    EXPECT_EQ(text.trimmed(), c.text);
  }
}

TEST(ExceptionListObject, DeleteIthAndIndexOutsideTheList) {
  EXCEPTIONLIST list = NEWEXCEPTIONLIST();
  for (const char* m : {"a", "b", "c"}) list.THROWMESSAGE(m);
  list.DELETEITHEXCEPTION(2, true);
  EXPECT_EQ(list.GETNUMEXCEPTIONS(), 3);
  list.DELETEITHEXCEPTION(2);
  list.DELETEITHEXCEPTION(0);
  list.DELETEITHEXCEPTION(3);
  ASSERT_EQ(list.GETNUMEXCEPTIONS(), 2);
  EXPECT_EQ(list.CATCHNEXT().GETMESSAGE(), "a");
  EXPECT_EQ(list.CATCHNEXT().GETMESSAGE(), "c");
  EXPECT_TRUE(list.NOEXCEPTIONS());
  list.THROWEXCEPTION(EXCEPTION_("d"));
  DELETE(list);
  EXPECT_EQ(list.GETNUMEXCEPTIONS(), 0);
}

// Two processes seen from the root: the other process contributes one record.
class TwoProcessRoot : public ExceptionCommunicator {
 public:
  std::int32_t sum(std::int32_t local) override { return local + 1; }
  bool is_root() override { return root; }
  void message_hook(std::string_view message) override { hooked.emplace_back(message); }
  void gather_flags(const std::vector<bool>& local, std::vector<bool>& gathered) override {
    gathered = local;
    gathered.push_back(false);
  }
  void gather_ints(const std::vector<std::int32_t>& local,
                   std::vector<std::int32_t>& gathered) override {
    gathered = local;
    gathered.push_back(99);
  }
  void gather_texts(const std::vector<FixedText>& local,
                    std::vector<FixedText>& gathered) override {
    gathered = local;
    gathered.push_back(FixedText(local.empty() ? 255 : local[0].length(), "remote"));
  }
  bool root = true;
  std::vector<std::string> hooked;
};

TEST(ExceptionListObject, Gather) {
  EXCEPTIONLIST list;
  list.THROWMESSAGE("here", SOURCELOCATION("h.cpp", 4));
  SingleProcessCommunicator single;
  list.GATHER(single);
  ASSERT_EQ(list.GETNUMEXCEPTIONS(), 1);
  EXPECT_EQ(list.records()[0].GETMESSAGE(), "here");
  EXPECT_EQ(list.records()[0].GETLINENUMBER(), 4);

  TwoProcessRoot two;
  list.GATHER(two);
  ASSERT_EQ(list.GETNUMEXCEPTIONS(), 2);
  ASSERT_EQ(two.hooked.size(), 1u);
  EXPECT_EQ(two.hooked[0].size(), 1200u);
  EXPECT_EQ(list.records()[1].GETMESSAGE(), "remote");
  EXPECT_EQ(list.records()[1].GETFILENAME().trimmed(), "remote");
  EXPECT_EQ(list.records()[1].GETLINENUMBER(), 99);
  EXPECT_FALSE(list.records()[1].ISNULL());

  two.root = false;
  list.GATHER(two);
  EXPECT_EQ(list.GETNUMEXCEPTIONS(), 0);
  EXCEPTIONLIST empty;
  empty.GATHER(single);
  EXPECT_EQ(empty.GETNUMEXCEPTIONS(), 0);
}

}  // namespace
}  // namespace orva::exception_list_test
