// The fixture of the Java link's tests: a print file on unit 10, the terminal on unit 6 (the
// captured console), TRAXOM_PATH and JAVA_HOME as the test sets them, and INIJVM over a record
// of generic control systems.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "extlink/inijvm.h"
#include "runadmin/id_map.h"

namespace orva::test_support {

class JavaLinkTest : public FolderConsoleTest {
 protected:
  static constexpr std::int32_t kPrintUnit = 10;
  static constexpr std::int32_t kTerminal = 6;

  void SetUp() override {
    FolderConsoleTest::SetUp();
    unsetenv("TRAXOM_PATH");
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", OpenOptions{}), 0);
    std::int32_t ierr = 0;
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kFileNames, 10, 64, 0, ierr);
    ASSERT_EQ(ierr, 0);
  }

  void TearDown() override {
    unsetenv("TRAXOM_PATH");
    FolderConsoleTest::TearDown();
  }

  // Adds a control system whose jar is `jar` to the record.
  void add_jar_system(std::string_view jar) {
    std::int32_t id = 0;
    std::int32_t ierr = 0;
    ADD_ID(jar, id, ORVA_NAMESPACE::kFileNames, ierr);
    std::vector<std::int32_t> rec(10, 0);
    rec[1] = id;
    kgec_.insert(kgec_.end(), rec.begin(), rec.end());
    kgec_[3] += 1;
  }

  std::int32_t inijvm(std::int32_t nextra = 0, std::string_view extra = {}, std::int32_t lextra = 0,
                      std::int32_t quiet = 1) {
    std::int32_t ierr = 99;
    INIJVM(GEC_DATA_MOD::Record(kgec_), kgec_[3], nextra, extra, lextra, quiet, kPrintUnit,
           kTerminal, ierr);
    return ierr;
  }

  std::vector<std::string> print_lines() {
    units().flush(kPrintUnit);
    return lines_of(read_file("print.lis"));
  }

  // The three lines that show a class path.
  static std::vector<std::string> class_path_lines(const std::string& path) {
    return {"", "     TRAXOM_PATH = " + path, ""};
  }

  std::vector<std::int32_t> kgec_ = {0, 0, 0, 0};
};

}  // namespace orva::test_support
