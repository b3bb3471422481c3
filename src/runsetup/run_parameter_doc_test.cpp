// docs/run-parameters.md against the reader: the keys both ways, the range each row states and
// the example file.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "runadmin/runtime_parameters.h"
#include "runsetup/run_parameter_file.h"

namespace orva::run_parameter_doc_test {
namespace {

// A file that cannot be opened gives an empty text. Both tests then stop at an ASSERT, the first
// for want of rows and the second for want of the example's fence.
std::string doc_text() {
  std::ifstream in(std::string(ORVA_DOCS_DIR) + "/run-parameters.md");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts behind the leading bar and takes the text between bars, without its outer blanks: "| a |
// b |" gives "a" and "b". Text after the last bar is dropped, and a bar inside a cell would split
// it.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::size_t from = 1;
  for (std::size_t bar = row.find('|', from); bar != std::string::npos;
       from = bar + 1, bar = row.find('|', from)) {
    const std::string cell = row.substr(from, bar - from);
    const auto first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
    out.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return out;
}

// The key rows: a row whose first cell is one name in backticks; its range cell (the fifth)
// holds the refusal's words in backticks.
std::map<std::string, std::string> documented_ranges(const std::string& doc) {
  std::map<std::string, std::string> rows;
  std::istringstream lines(doc);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::vector<std::string> c = cells(line);
    EXPECT_GE(c.size(), 6u) << line;
    // EXPECT_GE does not end the function, so a short row has to be skipped before c[4] is read.
    if (c.size() < 6) continue;
    const std::string name = c[0].substr(1, c[0].size() - 2);
    const auto open = c[4].find('`'), close = c[4].find('`', open + 1);
    // A repeated key fails the test but goes on, and the later row replaces the earlier one.
    EXPECT_FALSE(rows.contains(name)) << "described twice: " << name;
    rows[name] = open == std::string::npos || close == std::string::npos
                     ? c[4]
                     : c[4].substr(open + 1, close - open - 1);
  }
  return rows;
}

TEST(RunParameterDoc, EveryKeyOnceWithTheRangeTheReaderRefusesOutside) {
  const std::map<std::string, std::string> rows = documented_ranges(doc_text());
  ASSERT_FALSE(rows.empty());
  std::map<std::string, bool> taken;
  // This pass finds keys that the document lacks or gives another range. The names gathered in
  // taken let the last loop find rows for keys the reader does not know.
  for (const RuntimeKey& key : runtime_keys()) {
    const std::string name(key.name);
    taken[name] = true;
    const auto row = rows.find(name);
    if (row == rows.end()) {
      ADD_FAILURE() << "not in docs/run-parameters.md: " << name;
      continue;
    }
    const bool text = std::holds_alternative<RuntimeTextField>(key.field);
    EXPECT_EQ(row->second, text ? "any text" : run_parameter_range(key)) << name;
  }
  for (const auto& [name, range] : rows)
    EXPECT_TRUE(taken.contains(name)) << "the reader takes no key " << name;
}

class RunParameterDocExample : public test_support::FolderConsoleTest {};

TEST_F(RunParameterDocExample, TheExampleFileIsRead) {
  const std::string doc = doc_text();
  const std::string fence = "```runpar\n";
  const auto from = doc.find(fence);
  ASSERT_NE(from, std::string::npos);
  // The search starts behind the opening fence, which would otherwise be found as its own end.
  const auto to = doc.find("```", from + fence.size());
  ASSERT_NE(to, std::string::npos);
  write_file("run.par", doc.substr(from + fence.size(), to - from - fence.size()));
  std::int32_t ierr = 0;
  INIT_RUNTIMEPARAMETERS(2, ierr);
  ASSERT_EQ(ierr, 0);
  READRUNPAR2("run.par", kConsoleInput, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, 0);
  // Status 0 alone would also come from a file of nothing but comment lines; this shows that a
  // value was really stored.
  EXPECT_TRUE(RUNTIMEPARAMETERS().time_step.given);
}

}  // namespace
}  // namespace orva::run_parameter_doc_test
