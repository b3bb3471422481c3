// Test helper (header only; in no library): the records of HlaRecords as plain vectors, sized
// for a few bodies, coupling points, couplings and time-dependent masses, and the object
// model's class and attribute handles put in place as the set-up would look them up, with the
// recording fake knowing their names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/views.h"
#include "cosim/hla_records.h"
#include "extlink/hla_object_model.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"

namespace orva::hla_test_records {

using I32 = std::int32_t;

// Class handles 100 + class number, attribute handles 1000 + place in the model; the mass
// factor of a megagram system.
inline void model_handles(hla_testing::FakeFederation& f) {
  HlaObjects& o = hla_objects();
  for (const HlaClassSpec& c : kHlaClasses) {
    const I32 h = 100 + hla_class_index(c.id);
    View1<I32>(o.class_handles)(hla_class_index(c.id)) = h;
    f.classes[std::string(c.name)] = h;
  }
  for (std::size_t i = 0; i < kHlaAttributes.size(); ++i) {
    const I32 h = 1000 + static_cast<I32>(i);
    o.attribute_handles[i] = h;
    f.attributes[{o.class_handle(kHlaAttributes[i].owner), std::string(kHlaAttributes[i].name)}] =
        h;
  }
  o.fill_named_attribute_handles();
  o.HLA_FORCE_FACTOR = 1000.0f;
}

// An identifier map with the co-simulation names (namespace 19) and the couplings' (10).
inline void name_map() {
  I32 ierr = 0;
  INIT_MAP(32, ierr);
  INIT_NAMESPACE(19, 40, 30, 1, ierr);
  INIT_NAMESPACE(10, 20, 2, 0, ierr);
}
inline I32 hla_id(const std::string& name) {
  I32 id = 0, ierr = 0;
  ADD_ID(name, id, 19, ierr);
  return id;
}

struct Records {
  static constexpr I32 kNikbdy = 240, kNirbdy = 60, kNikcpt = 30, kNikcpl = 40;
  static constexpr I32 kSystemTextWords = 300, kBodyTextWords = 860;
  static constexpr I32 kNfixbd = 200, kMaxcpl = 3;  // the attached-line list: words 201-203

  std::vector<I32> isys = std::vector<I32>(400, 0);
  std::vector<I32> kbdy, irbdy, kdyn = std::vector<I32>(60, 0), texts, kcpt, ktdm;
  std::vector<float> rdyn = std::vector<float>(60, 0.0f), rcpt, rsml = std::vector<float>(200, 0.0f);
  std::vector<double> rtdm = std::vector<double>(200, 0.0), state;
  std::vector<I32> kcpl;
  std::vector<double> rcpl = std::vector<double>(100, 0.0);

  Records(I32 nbdy, I32 ncpt, I32 ncpl)
      : kbdy(static_cast<std::size_t>(nbdy * kNikbdy), 0),
        irbdy(static_cast<std::size_t>(nbdy * kNirbdy), 0),
        texts(static_cast<std::size_t>(kSystemTextWords + nbdy * kBodyTextWords), 0x20202020),
        kcpt(static_cast<std::size_t>(std::max(ncpt, 1) * kNikcpt), 0),
        ktdm(100, 0),
        state(static_cast<std::size_t>(12 * nbdy), 0.0),
        kcpl(static_cast<std::size_t>(std::max(ncpl, 1) * kNikcpl), 0) {
    rcpt.assign(static_cast<std::size_t>(std::max(ncpt, 1) * 40), 0.0f);
    namespace sy = sysdb::isys;
    sys(sy::NBDY) = nbdy;
    sys(sy::NIKBDY) = kNikbdy;
    sys(sy::NIRBDY) = kNirbdy;
    sys(sy::NTXBDY) = kBodyTextWords;
    sys(sysdb::isys_reader::kSystemTextWordCount) = kSystemTextWords;
    sys(sy::NCPT) = ncpt;
    sys(sy::NIKCPT) = kNikcpt;
    sys(sy::NCPL) = ncpl;
    sys(sy::NIKCPL) = kNikcpl;
    sys(sy::NFIXBD) = kNfixbd;
    sys(sy::MAXCPL) = kMaxcpl;
    sys(sysdb::isys_reader::kHlaLinked) = 1;
    // Coupling point j's reals from 40 (j - 1) + 1.
    for (I32 j = 1; j <= ncpt; ++j) point(j)(sysdb::kcpt::kRealStart) = 40 * (j - 1) + 1;
  }

  I32& sys(layout::word_t<sysdb::isys::kLayout> w) {
    return layout::record_view(sysdb::isys::kLayout, View1<I32>(isys))(w);
  }
  layout::RecordOf<sysdb::kbdy::kLayout, I32> body(I32 b) {
    return sysdb::record(sysdb::kbdy::kLayout, View1<I32>(kbdy), b, kNikbdy);
  }
  layout::RecordOf<sysdb::kcpt::kLayout, I32> point(I32 j) {
    return sysdb::record(sysdb::kcpt::kLayout, View1<I32>(kcpt), j, kNikcpt);
  }
  layout::RecordOf<sysdb::kcpl::kLayout, I32> coupling(I32 e) {
    return sysdb::record(sysdb::kcpl::kLayout, View1<I32>(kcpl), e, kNikcpl);
  }
  // Word w of coupling point j's reals (offset 0 is x).
  float& point_real(I32 j, I32 offset) {
    return View1<float>(rcpt)(point(j)(sysdb::kcpt::kRealStart) + offset);
  }
  // A 120-character text at word `first` of the text array.
  void text(I32 first, const std::string& s) {
    pack_text(s, View1<I32>(texts).span(first, 30));
  }
  // ... and the one `k` words after word `offset` of body b's text block.
  void body_text(I32 b, layout::word_t<sysdb::body_texts::kLayout> offset, const std::string& s,
                 I32 k = 0) {
    text(static_cast<I32>(layout::word_index(
             sysdb::body_texts::start(kSystemTextWords, kBodyTextWords, b), offset, k)),
         s);
  }
  // The attached-line list of body b.
  std::vector<I32> attached(I32 b) {
    const auto k = body(b);
    std::vector<I32> r;
    // The list follows the fixed words (no element, force or thruster lists here).
    for (I32 i = 1; i <= k(sysdb::kbdy::kCouplingEnds); ++i) r.push_back(k.words()(kNfixbd + i));
    return r;
  }

  HlaRecords records() {
    return {layout::record_view(sysdb::isys::kLayout, View1<const I32>(isys)),
            View1<I32>(kbdy),
            View1<const I32>(irbdy),
            View1<const I32>(kdyn),
            View1<const float>(rdyn),
            View1<const I32>(texts),
            View1<I32>(kcpt),
            View1<float>(rcpt),
            View1<const I32>(ktdm),
            View1<double>(rtdm),
            View1<I32>(kcpl),
            View1<double>(rcpl),
            View1<const double>(state),
            View1<float>(rsml)};
  }
};

// The calls named `name` of the fake whose first text (the attribute) is `attribute`.
inline std::vector<hla_testing::FakeCall> calls(const hla_testing::FakeFederation& f,
                                                const std::string& name,
                                                const std::string& attribute) {
  std::vector<hla_testing::FakeCall> r;
  for (const auto& c : f.named(name)) {
    if (!c.texts.empty() && c.texts[0] == attribute) r.push_back(c);
  }
  return r;
}

}  // namespace orva::hla_test_records
