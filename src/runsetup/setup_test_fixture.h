// Test fixture of the method and storage dialogs: NBDY bodies with named identifiers and the
// set-up tables (IACT, GRPACT, IMETH, the channel map) as plain arrays; screen and print file
// are the console.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/channel_groups.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runsetup/setup_records.h"

namespace orva::testing {

class SetupTablesTest : public test_support::FolderConsoleTest {
 protected:
  static constexpr std::int32_t kNgrp = 35;
  static constexpr std::int32_t kNikbdy = 260;
  static constexpr std::int32_t kNirbdy = 70;

  void make(const std::vector<std::string>& names) {
    nbdy = static_cast<std::int32_t>(names.size());
    ikey.assign(250, 0);
    const auto sys = layout::record_view(sysdb::isys::kLayout, View1{std::span(ikey)});
    sys(sysdb::isys::NBDY) = nbdy;
    sys(sysdb::isys::NIKBDY) = kNikbdy;
    sys(sysdb::isys::NIRBDY) = kNirbdy;
    sys(sysdb::isys::NFIXBD) = 200;
    kbdy.assign(static_cast<std::size_t>(std::max(nbdy, 1) * kNikbdy), 0);
    rbdy.assign(static_cast<std::size_t>(std::max(nbdy, 1) * kNirbdy), 0);
    iact.assign(static_cast<std::size_t>((nbdy + 1) * kNgrp), 0);
    grpact.assign(kNgrp, 0);
    imeth.assign(static_cast<std::size_t>((nbdy + 1) * 2 * kNgrp), 0);
    std::int32_t ierr = 0;
    RESET_MAP();
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, std::max(nbdy, 1), 2, 0, ierr);
    for (const std::string& n : names) {
      std::int32_t id = 0;
      ADD_ID(n, id, ORVA_NAMESPACE::kBodies, ierr);
    }
    for (std::int32_t b = 1; b <= nbdy; ++b) k(b, sysdb::kbdy::IBDTYP) = 1;
  }
  // Body b's KBDY record and its option words in RBDY.
  layout::RecordOf<sysdb::kbdy::kLayout, std::int32_t> kbody(std::int32_t b) {
    return sysdb::record(sysdb::kbdy::kLayout, View1<std::int32_t>{kbdy}, b, kNikbdy);
  }
  layout::RecordOf<sysdb::irbdy::kLayout, std::int32_t> rbody(std::int32_t b) {
    return sysdb::record(sysdb::irbdy::kLayout, View1<std::int32_t>{rbdy}, b, kNirbdy);
  }
  // Word w of body b's record: a named word or a word of its lists.
  std::int32_t& k(std::int32_t b, layout::word_t<sysdb::kbdy::kLayout> w) { return kbody(b)(w); }
  std::int32_t& r(std::int32_t b, layout::word_t<sysdb::irbdy::kLayout> w) { return rbody(b)(w); }
  std::int32_t& act(std::int32_t rec, ChannelGroup g) { return setup::act(View1<std::int32_t>{iact}, kNgrp, rec, g); }
  std::int32_t& meth(std::int32_t rec, ChannelGroup g, std::int32_t w) {
    return setup::meth(View1<std::int32_t>{imeth}, kNgrp, rec, g, w);
  }
  std::int32_t& grp(ChannelGroup g) { return setup::GroupCounts{std::span(grpact)}(g); }
  // Marks group g computed with `code` for the records given.
  void compute(ChannelGroup g, std::int32_t code, std::initializer_list<std::int32_t> records) {
    for (const std::int32_t rec : records) act(rec, g) = code;
    grp(g) = static_cast<std::int32_t>(records.size());
  }

  std::int32_t nbdy = 0;
  std::int32_t ifile = 0, iresu = 0;
  std::vector<std::int32_t> ikey, kbdy, rbdy, iact, grpact, imeth;
};

}  // namespace orva::testing
