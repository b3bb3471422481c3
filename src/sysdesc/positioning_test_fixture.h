// The fixture of the positioning readers' tests: a system file of the shared barge fixture's
// first groups and the bodies given, read by REASYS with the positioning readers given.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/test_support.h"
#include "base/work_array.h"
#include "cards/card_reader.h"
#include "runadmin/sysdb_body.h"
#include "store/dms.h"
#include "sysdesc/positioning_reader.h"
#include "sysdesc/system_reader.h"

namespace orva::positioning_test {

// A located body of type 1 whose positioning group holds `groups`.
inline std::string moored(const std::string& name, const std::string& groups) {
  return "BODY DATA SPEC\n" + name + "\nfirst\nsecond\nthird\n1\nBODY LOCA DATA\n0 0 0\n" +
         "POSI SYST DATA\nmooring of " + name + "\nsecond line\n" + groups;
}

// An element reader double that counts one input error in the reading pass and keeps its
// element of 10 integer and 20 real words.
inline void erring_element(PositioningCall& c) {
  c.nik = 10;
  c.nir = 20;
  c.status = 1;
  if (c.body.ctx.scan == 2) c.body.ctx.count_error();
  FRSKIP(0);
}

class PositioningReaderTest : public test_support::FolderConsoleTest {
 protected:
  std::int32_t read(const std::string& bodies, const PositioningReaders& posi = default_positioning_readers()) {
    const std::string fixture = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    write_file("sys.dat", fixture.substr(0, fixture.find("ENVI DATA SPEC")) + bodies + file_end_);
    wa_ = std::make_unique<WorkArray>(400000);
    ipdms_.assign(200, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    BodyGroupReaders body_readers = default_body_group_readers();
    body_readers.entry[body_entry::kPositioning - 1] = [posi](BodyGroupCall& c,
                                                              BodyGroupResult& r) {
      REPOSI(c, r, posi);
    };
    GroupReaders readers = default_group_readers();
    readers.body = body_group_reader(body_readers);
    std::int32_t iprog = 0, iresu = 0, ierr = 0, ifile = ifile_;
    std::string filnam;
    const std::array<std::int32_t, 6> date{2026, 12, 17, 6, 0, 0};
    // The element initialisation after reading is not the readers' business here, unless a
    // test asks for it.
    SequenceRoutines sequence = default_sequence_routines();
    if (!initialise_elements_) sequence.inielm = [](ReaderContext&) { return 0; };
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr, readers, sequence);
    return ierr;
  }
  // What the file ends with after the bodies (empty: a file cut there).
  std::string file_end_ = "END\n";
  // True: the positioning elements are initialised after reading (the line statics run).
  bool initialise_elements_ = false;
  layout::RecordOf<sysdb::isys::kLayout, std::int32_t> isys() {
    return layout::record_view(sysdb::isys::kLayout,
                               dms::array_view<std::int32_t>(wa_->all(), sysdb::ipdms::ISYS));
  }
  layout::RecordOf<sysdb::kbdy::kLayout, std::int32_t> body(std::int32_t i) {
    return sysdb::record(sysdb::kbdy::kLayout,
                         dms::array_view<std::int32_t>(wa_->all(), sysdb::ipdms::KBDY), i,
                         isys()(sysdb::isys::NIKBDY));
  }
  std::int32_t kbdy(std::int32_t i, layout::word_t<sysdb::kbdy::kLayout> w) { return body(i)(w); }
  // A word the layout's list helpers compute (an element's or thruster's start).
  std::int32_t kbdy(std::int32_t i, std::int64_t w) {
    return body(i).words()(static_cast<std::int32_t>(w));
  }
  std::int32_t rbdy(std::int32_t i, layout::word_t<sysdb::irbdy::kLayout> w) {
    return sysdb::record(sysdb::irbdy::kLayout,
                         dms::array_view<std::int32_t>(wa_->all(), sysdb::ipdms::IRBDY), i,
                         isys()(sysdb::isys::NIRBDY))(w);
  }
  // Element k's starts in KELM and RELM.
  std::array<std::int32_t, 2> element_start(std::int32_t i, std::int32_t k) {
    const std::int32_t nfixbd = isys()(sysdb::isys::NFIXBD);
    return {kbdy(i, sysdb::kbdy::element_int_word(nfixbd, k)),
            kbdy(i, sysdb::kbdy::element_real_word(nfixbd, isys()(sysdb::isys::MAXELM), k))};
  }

  // How often `text` stands in the output.
  std::int32_t count(std::string_view text) const {
    std::int32_t n = 0;
    for (std::size_t p = output().find(text); p != std::string::npos;
         p = output().find(text, p + 1)) {
      ++n;
    }
    return n;
  }
  // Word w of element k of body i.
  std::int32_t kelm(std::int32_t i, std::int32_t k, std::int32_t w) {
    return dms::array_view<std::int32_t>(wa_->all(), sysdb::ipdms::KELM)(element_start(i, k)[0] +
                                                                         w - 1);
  }
  float relm(std::int32_t i, std::int32_t k, std::int32_t w) {
    return dms::array_view<float>(wa_->all(), sysdb::ipdms::RELM)(element_start(i, k)[1] + w - 1);
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> ipdms_;
  // The print amount of the reading.
  std::int32_t ifile_ = 2;
};

}  // namespace orva::positioning_test
