// The reference of the system description file (docs/system-file.md) against the readers: every
// example block of it, placed in the base system as the reference says, is read by baldix in
// batch with 0 errors; the data groups it describes (its ### headings) are the data groups the
// readers take, both ways; the index links every one of them to its section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "sysdesc/body_mass.h"
#include "sysdesc/body_reader.h"
#include "sysdesc/catenary_system.h"
#include "sysdesc/coupling_reader.h"
#include "sysdesc/dp_system.h"
#include "sysdesc/environment_group.h"
#include "sysdesc/positioning_reader.h"
#include "sysdesc/reader_context.h"

namespace orva::system_file_reference_test {
namespace {

namespace fs = std::filesystem;
using e2e::lines_of;
using e2e::read_file;
using e2e::write_text;

const fs::path kReference = fs::path(ORVA_SOURCE_DIR) / "docs" / "system-file.md";

// A keyword as the user writes it: the three words of four of a 12-character table entry,
// trimmed, joined by one blank ("HLA COMMSPEC" is "HLA COMM SPEC", "WINDSPEC    " "WIND SPEC").
std::string spelled(std::string_view packed) {
  std::string out;
  for (std::size_t w = 0; w < 3 && 4 * w < packed.size(); ++w) {
    std::string word(packed.substr(4 * w, 4));
    word.erase(word.find_last_not_of(' ') + 1);
    word.erase(0, std::min(word.size(), word.find_first_not_of(' ')));
    if (word.empty()) continue;
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

// A keyword already written with its blanks ("RETA FUNC", "BODY LOCA DATA"), trimmed.
std::string as_written(std::string_view keyword) {
  std::istringstream words{std::string(keyword)};
  std::string out, word;
  while (words >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

// Every data group the readers take, from their own tables: the top-level groups (END closes the
// file and is no group), the environment's sub-groups, the body's groups, the positioning
// elements and the coupling types.
std::set<std::string> reader_identifiers() {
  std::set<std::string> ids;
  for (const std::string& g : top_level_group_table()) {
    if (spelled(g) != "END") ids.insert(spelled(g));
  }
  for (const std::string& g : environment_subgroup_table()) ids.insert(spelled(g));
  for (std::int32_t e = 1; e <= body_entry::kCount; ++e) ids.insert(as_written(body_keyword(e)));
  for (std::int32_t e = 1; e <= posi_entry::kCount; ++e) {
    ids.insert(as_written(positioning_keyword(e)));
  }
  for (const CouplingType& t : coupling_types()) ids.insert(spelled(t.keyword));
  // The sub-groups of a group that are groups of cards of their own: the DP controllers, the
  // catenary system's lines, characteristics and buoys, and the time-dependent mass of BODY
  // MASS DATA (its other sub-keywords are single cards, described in the group's table).
  for (const std::string& g : dp_controller_table()) ids.insert(spelled(g));
  for (const std::string& g : catenary_subgroup_table()) ids.insert(spelled(g));
  for (const std::string& g : body_mass_keyword_table()) {
    if (spelled(g) == "TIME DEPE MASS") ids.insert(spelled(g));
  }
  return ids;
}

// The anchor GitHub gives a heading: lower case, punctuation (backticks, dashes other than '-',
// commas...) dropped, each blank a '-'.
std::string anchor_of(const std::string& heading) {
  std::string out;
  for (std::size_t i = 0; i < heading.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(heading[i]);
    if (c >= 0x80) {
      // A character beyond ASCII: the dashes and quotes used here are punctuation; skip the
      // whole UTF-8 sequence.
      const auto continues = [&](std::size_t k) {
        return k < heading.size() && (static_cast<unsigned char>(heading[k]) & 0xC0) == 0x80;
      };
      while (continues(i + 1)) ++i;
    } else if (std::isalnum(c) || c == '-' || c == '_') {
      out += static_cast<char>(std::tolower(c));
    } else if (c == ' ') {
      out += '-';
    }
  }
  return out;
}

struct Block {
  std::size_t line = 0;  // of its opening fence
  std::string kind;      // "sysfile base", "sysfile", "sysfile-body", "sysfile-top"
  std::string text;
};

std::vector<Block> system_blocks(const std::vector<std::string>& lines) {
  std::vector<Block> blocks;
  const std::regex open(R"(^```(sysfile( base)?|sysfile-body|sysfile-top)\s*$)");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    if (!std::regex_match(lines[i], m, open)) continue;
    Block b{i + 1, m[1].str(), ""};
    for (++i; i < lines.size() && lines[i].rfind("```", 0) != 0; ++i) b.text += lines[i] + "\n";
    blocks.push_back(b);
  }
  return blocks;
}

std::string trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The base system with `fragment` placed: a body fragment after the body's last group (before
// the next top-level group or END), a top-level fragment before END.
std::string placed(const std::string& base, const std::string& fragment, bool body) {
  std::set<std::string> top;
  for (const std::string& g : top_level_group_table()) top.insert(spelled(g));
  const std::vector<std::string> lines = lines_of(base);
  std::size_t at = lines.size();
  bool in_body = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string card = trimmed(lines[i]);
    if (card == "BODY DATA SPEC") {
      in_body = true;
      continue;
    }
    if (top.count(card) != 0 && ((body && in_body) || card == "END")) {
      at = i;
      break;
    }
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == at) out += fragment;
    out += lines[i] + "\n";
  }
  return out;
}

class SystemFileReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    text_ = read_file(kReference);
    ASSERT_FALSE(text_.empty()) << kReference;
    lines_ = lines_of(text_);
  }
  std::string text_;
  std::vector<std::string> lines_;
};

TEST_F(SystemFileReferenceTest, EveryExampleBlockIsReadWithoutErrors) {
  const std::vector<Block> blocks = system_blocks(lines_);
  const auto bases = std::count_if(blocks.begin(), blocks.end(),
                                   [](const Block& b) { return b.kind == "sysfile base"; });
  ASSERT_EQ(bases, 1) << "the reference needs exactly one ```sysfile base block";
  const Block& base = *std::find_if(blocks.begin(), blocks.end(),
                                    [](const Block& b) { return b.kind == "sysfile base"; });
  const fs::path top = e2e::fresh_run_folder("sysfile-reference");
  const std::regex tally(R"(WITH\s+(\d+) WARNINGS AND\s+(\d+) ERRORS)");
  std::size_t n = 0;
  for (const Block& b : blocks) {
    const std::string system =
        b.kind == "sysfile-body" ? placed(base.text, b.text, true)
        : b.kind == "sysfile-top" ? placed(base.text, b.text, false)
                                  : b.text;
    const fs::path dir = top / ("block-" + std::to_string(++n));
    fs::create_directories(dir);
    // The files a block names (airfoils, regulators, panels) are those of tests/data.
    for (const fs::directory_entry& f : fs::directory_iterator(ORVA_SHARED_TESTDATA_DIR)) {
      if (f.is_regular_file()) fs::copy_file(f.path(), dir / f.path().filename());
    }
    write_text(dir / "sys-DOC.dat", system);
    write_text(dir / "cmd.txt", "READ_SYS\nSTA_EXIT\n");
    write_text(dir / "ORVA_DEF.DAT", "BATCH\nDOC\nI1\ncmd.txt\n\n");
    const int status = e2e::run_program(ORVA_BALDIX, {}, dir, {}, "", dir / "screen.txt");
    const std::string print = read_file(dir / "prb-DOC.lis");
    std::smatch m;
    const std::size_t end = print.find("READING SYSTEM DESCRIPTION FILE IS TERMINATED");
    const std::string after = end == std::string::npos ? "" : print.substr(end);
    const bool counted = std::regex_search(after, m, tally);
    std::string errors;
    for (const std::string& l : lines_of(print)) {
      if (l.find("ERROR") != std::string::npos) errors += l + "\n";
    }
    EXPECT_TRUE(counted && m[2].str() == "0")
        << "docs/system-file.md:" << b.line << ": the ```" << b.kind << " block is read "
        << (counted ? "with " + m[2].str() + " errors" : "without the reader's closing tally")
        << " (baldix status " << status << "; the file read is " << (dir / "sys-DOC.dat")
        << "); its error lines:\n"
        << errors;
  }
  EXPECT_GT(n, 1u) << "the reference has no example block beside the base";
}

TEST_F(SystemFileReferenceTest, TheSectionsAreTheGroupsTheReadersTakeAndTheIndexLinksThem) {
  // Each section: ### `IDEN TIFI ER` — what it models.
  const std::regex section(R"(^### `([^`]+)` — .+$)");
  std::map<std::string, std::string> anchors;  // identifier -> its section's anchor
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].rfind("### ", 0) != 0) continue;
    std::smatch m;
    if (!std::regex_match(lines_[i], m, section)) {
      ADD_FAILURE() << "docs/system-file.md:" << i + 1
                    << ": a ### heading not of the form ### `IDEN TIFI ER` — what it models: "
                    << lines_[i];
      continue;
    }
    const std::string id = m[1].str();
    EXPECT_EQ(anchors.count(id), 0u) << "docs/system-file.md:" << i + 1 << ": " << id
                                     << " has a second section";
    anchors[id] = anchor_of(lines_[i].substr(4));
  }

  const std::set<std::string> known = reader_identifiers();
  std::vector<std::string> undescribed, unknown;
  for (const std::string& id : known) {
    if (anchors.count(id) == 0) undescribed.push_back(id);
  }
  for (const auto& [id, anchor] : anchors) {
    if (known.count(id) == 0) unknown.push_back(id);
  }
  const auto joined = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& id : v) s += "\n  " + id;
    return s;
  };
  EXPECT_TRUE(undescribed.empty()) << "groups the readers take with no section:"
                                   << joined(undescribed);
  EXPECT_TRUE(unknown.empty()) << "sections of groups no reader takes:" << joined(unknown);

  // The index: every section's identifier linked to its anchor, before the first section.
  const std::size_t index_at = text_.find("<!-- index -->");
  ASSERT_NE(index_at, std::string::npos);
  const std::string index =
      text_.substr(index_at, text_.find("<!-- file-environment-bodies -->") - index_at);
  std::map<std::string, std::string> links;
  const std::regex link(R"(\[`([^`]+)`\]\(#([^)]+)\))");
  for (auto it = std::sregex_iterator(index.begin(), index.end(), link);
       it != std::sregex_iterator(); ++it) {
    links[(*it)[1].str()] = (*it)[2].str();
  }
  for (const auto& [id, anchor] : anchors) {
    EXPECT_EQ(links.count(id) ? links[id] : "(not in the index)", anchor)
        << "the index's link of " << id;
  }
  for (const auto& [id, target] : links) {
    EXPECT_TRUE(known.count(id) != 0) << "the index lists " << id << ", which no reader takes";
  }
  for (const std::string& id : known) {
    EXPECT_TRUE(links.count(id) != 0) << "the index lacks " << id;
  }
}

}  // namespace
}  // namespace orva::system_file_reference_test
