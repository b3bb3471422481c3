// Test and benchmark helper (header only; in no library): a system data base with bodies for
// the co-simulation routines: the HLA communication texts, the mass unit, each body's export or
// import name and the body arrays of the run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/test_store_fixture.h"

namespace orva::hla_test_system {

using I32 = std::int32_t;

struct BodySpec {
  std::string name;  // export name (exported) or import name (driven)
  bool exported = false;
  bool driven = false;
  I32 type = 1;
};

class HlaTestSystem : public test_store::TypedTestStore {
 public:
  static constexpr I32 kNikbdy = 200;
  static constexpr I32 kSystemTextWords = 300;
  static constexpr I32 kBodyTextWords = 860;
  // Room behind the body blocks for a few object texts (30 words each).
  static constexpr I32 kObjectTextWords = 8 * 30;

  HlaTestSystem(const std::vector<BodySpec>& bodies, const std::string& mass_unit = "Mg",
                const std::string& host = "localhost")
      : TypedTestStore(600'000) {
    I32 ierr = 0;
    open(ierr);
    const auto nbdy = static_cast<I32>(bodies.size());
    this->bodies(nbdy, kNikbdy, 70, ierr);
    define<I32>(sysdb::ipdms::kTexts,
                kSystemTextWords + kBodyTextWords * std::max(nbdy, 1) + kObjectTextWords, ierr);
    define<float>(sysdb::ipdms::POSINI, 6 * nbdy, ierr);
    for (const I32 a : {dynarr::STATEW, dynarr::STATOT}) define<double>(a, 12 * nbdy, ierr);
    for (const I32 a : {dynarr::VELLOC, dynarr::ACCGLB, dynarr::ACCLOC, dynarr::VELTOT}) {
      define<double>(a, 6 * nbdy, ierr);
    }
    define<double>(dynarr::BODTRA, 9 * nbdy, ierr);
    define<I32>(dynarr::kIntegrationInts, 20, ierr);
    ok = ierr == 0;
    sys(sysdb::isys_reader::kSystemTextWordCount) = kSystemTextWords;
    sys(sysdb::isys::NTXBDY) = kBodyTextWords;
    set_mass_unit(mass_unit);
    text(181, host);
    text(211, "ORVAFED");
    text(241, "fentar");
    sys(sysdb::isys_reader::kHlaPort) = 8989;
    sys(sysdb::isys_reader::kHlaLinked) = 1;
    const View1<double> t = array<double>(dynarr::BODTRA);
    const View1<const BodySpec> specs(bodies);
    for (I32 b = 1; b <= nbdy; ++b) {
      const BodySpec& s = specs(b);
      kbdy(b)(sysdb::kbdy::IBDTYP) = s.type;
      if (s.exported) {
        kbdy(b)(sysdb::kbdy::kHlaExport) = 1;
        body_text(b, sysdb::body_texts::kExportNameText, s.name);
      }
      if (s.driven) {
        kbdy(b)(sysdb::kbdy::IMOTIN) = 2;
        body_text(b, sysdb::body_texts::kImportNameText, s.name);
      }
      for (I32 i : {1, 5, 9}) t(9 * (b - 1) + i) = 1.0;
    }
  }

  void set_mass_unit(const std::string& unit) {
    pack_text(unit, isys().part(sysdb::isys_reader::kMassUnitName, 2).all());
  }
  // A text of 120 characters at word `first` of the text array.
  void text(I32 first, const std::string& s) {
    pack_text(s, array<I32>(sysdb::ipdms::kTexts).part(first, 30).all());
  }
  void body_text(I32 b, layout::word_t<sysdb::body_texts::kLayout> offset, const std::string& s) {
    text(static_cast<I32>(layout::word_index(
             sysdb::body_texts::start(kSystemTextWords, kBodyTextWords, b), offset)),
         s);
  }
  // The working state (STATEW), which the step rebuilds from the held state.
  View1<double> state() { return array<double>(dynarr::STATEW); }
  // Body b's working state.
  body_state::Record<double> working(I32 b) {
    return sysdb::record(body_state::kLayout, state(), b, body_state::kWords);
  }
  // The state the run holds (STATE, 12 doubles per body), defined on first use: a system that
  // never asks for it has the working state only.
  View1<double> held_state() {
    if (!defined(dynarr::STATE)) {
      I32 ierr = 0;
      define<double>(dynarr::STATE, 12 * nbdy(), ierr);
      ok = ok && ierr == 0;
    }
    return array<double>(dynarr::STATE);
  }

  bool ok = false;
};

}  // namespace orva::hla_test_system
