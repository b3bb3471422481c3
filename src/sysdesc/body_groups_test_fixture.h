// The fixture of the body sub-group readers' tests: cards fed to a reader directly, or a system
// file of the shared barge fixture's first groups and the bodies given, read by REASYS.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "cards/card_reader.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "store/dms.h"
#include "sysdesc/body_reader.h"
#include "sysdesc/system_reader.h"

namespace orva::body_groups_test {

class BodyGroupsTest : public test_support::FolderConsoleTest {
 protected:
  static constexpr std::int32_t kIn = 31;

  // The cards a reader reads next, from a file of their own; the identifier map with the
  // namespaces the readers use and the bodies named.
  void input(const std::string& text, const std::vector<std::string>& bodies = {}) {
    write_file("in.dat", text);
    units().close(kIn);
    ASSERT_EQ(units().open(kIn, "in.dat", {}), 0);
    FRINIT();
    FRSETW(frctrl::kInputUnit, kIn);
    FRSETW(frctrl::kMessageUnit, 6);
    RESET_MAP();
    std::int32_t ierr = 0;
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    for (std::int32_t ns = 1; ns <= ORVA_NAMESPACE::kNamespaceCount; ++ns) {
      const auto shape = View1{ORVA_NAMESPACE::kShapes}(ns);
      if (shape.nwchid > 0) INIT_NAMESPACE(ns, 1, shape.nwchid, shape.nint, ierr);
    }
    ASSERT_EQ(ierr, 0);
    for (const std::string& b : bodies) {
      std::int32_t id = 0;
      ADD_ID(b, id, ORVA_NAMESPACE::kBodies, ierr);
    }
  }
  // The first item of the card the reader left current.
  static std::string current_card() {
    FRRWND();
    FixedText word(8);
    DECC1(word, 8);
    return std::string(word.trimmed());
  }

  // The system of the shared fixture's first groups and `bodies`, read by REASYS.
  std::int32_t read(const std::string& bodies,
                    const BodyGroupReaders& body_readers = default_body_group_readers(),
                    SequenceRoutines sequence = default_sequence_routines()) {
    const std::string fixture = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    write_file("sys.dat", fixture.substr(0, fixture.find("ENVI DATA SPEC")) + bodies + "END\n");
    wa_ = std::make_unique<WorkArray>(400000);
    ipdms_.assign(200, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    GroupReaders readers = default_group_readers();
    readers.body = body_group_reader(body_readers);
    std::int32_t iprog = 0, iresu = 0, ierr = 0, ifile = 2;
    std::string filnam;
    const std::array<std::int32_t, 6> date{2026, 12, 17, 6, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr, readers, sequence);
    return ierr;
  }
  layout::RecordOf<sysdb::isys::kLayout, std::int32_t> isys() {
    return layout::record_view(sysdb::isys::kLayout, dms::array_view<std::int32_t>(wa_->all(), 11));
  }
  View1<std::int32_t> ints(std::int32_t array) {
    return dms::array_view<std::int32_t>(wa_->all(), array);
  }
  View1<float> reals(std::int32_t array) { return dms::array_view<float>(wa_->all(), array); }
  std::int32_t kbdy(std::int32_t i, std::int32_t w) {
    return sysdb::record(ints(sysdb::ipdms::KBDY), i, isys()(sysdb::isys::NIKBDY))(w);
  }
  std::int32_t kbdy(std::int32_t i, sysdb::kbdy::Word w) {
    return sysdb::record(sysdb::kbdy::kLayout, ints(sysdb::ipdms::KBDY), i,
                         isys()(sysdb::isys::NIKBDY))(w);
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> ipdms_;
};

// A body of the given name and type card, its sub-groups after it.
inline std::string body(const std::string& name, const std::string& type,
                        const std::string& groups) {
  return "BODY DATA SPEC\n" + name + "\nfirst line\nsecond line\nthird line\n" + type + "\n" +
         groups;
}

// The name of identifier `id` of namespace `ins`, without trailing blanks.
inline std::string name_of(std::int32_t id, std::int32_t ins) {
  FixedText name(256);
  std::int32_t status = 0;
  GET_CHID(id, name, ins, status);
  return std::string(name.trimmed());
}

}  // namespace orva::body_groups_test
