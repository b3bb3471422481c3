// A small model for the generic external control's tests: a work array whose store holds the
// arrays a control system reads and drives (two bodies, one coupling, three winches on
// coupling points), the identifier map with their names, and a KGEC record builder.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/views.h"
#include "base/work_array.h"
#include "extlink/gec_signals.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/test_store_fixture.h"

namespace orva::test_support {

class GecTestModel {
 public:
  static constexpr std::int32_t kBodies = 2;
  static constexpr std::int32_t kPointWords = 20;
  static constexpr std::int32_t kPoints = 3;  // point r carries winch r

  GecTestModel() : store_(kWords) {
    std::int32_t ierr = 0;
    store_.open(ierr, 720, 0, 0, 0);  // the system control array is placed below, with the rest
    place(sysdb::ipdms::ISYS, 250, 1);
    for (auto [array, group] : kBodyArrays) fill(place(array, group * kBodies, 2), array);
    fill(place(172, 6, 2), 172);
    place(sysdb::ipdms::KCPT, kPointWords * kPoints, 1);
    place(sysdb::ipdms::RCPT, 10 * kPoints, 1);
    const auto isys = layout::record_view(sysdb::isys::kLayout, ints(sysdb::ipdms::ISYS));
    isys(sysdb::isys::NIKCPT) = kPointWords;
    isys(sysdb::isys::NCPT) = kPoints;
    const View1<std::int32_t> kcpt = ints(sysdb::ipdms::KCPT);
    for (std::int32_t r = 1; r <= kPoints; ++r) {
      const auto point = sysdb::record(sysdb::kcpt::kLayout, kcpt, r, kPointWords);
      point(sysdb::kcpt::kRealStart) = (r - 1) * 10 + 1;
      point(sysdb::kcpt::kWinchName) = r;
      run_speed(r) = 0.5F * static_cast<float>(r);
    }
    if (ierr != 0) throw std::runtime_error("GecTestModel: no store");

    RESET_MAP();
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    for (std::int32_t ins : {1, 10, 19, 27, 30, 31}) {
      const auto shape = View1{ORVA_NAMESPACE::kShapes}(ins);
      INIT_NAMESPACE(ins, 4, shape.nwchid, shape.nint, ierr);
    }
    for (const char* name : {"HULL", "BARGE"}) id(name, ORVA_NAMESPACE::kBodies);
    id("WIRE1", ORVA_NAMESPACE::kCouplings);
    for (const char* name : {"WINCH1", "WINCH2", "WINCH3"}) id(name, 19);
    if (ierr != 0) throw std::runtime_error("GecTestModel: no identifier map");
  }

  GecModel model() { return GecModel{store_.iwa()}; }
  IntView iwa() { return store_.work().iv(); }

  // Value j of data array `array` as the model holds it: array + j / 100.
  static double value(std::int32_t array, std::int32_t j) { return array + j / 100.0; }
  float& run_speed(std::int32_t winch) {
    return store_.array<float>(sysdb::ipdms::RCPT)((winch - 1) * 10 + 10);
  }

  // An identifier's number in namespace `ins` (added when new).
  static std::int32_t id(std::string_view name, std::int32_t ins) {
    std::int32_t n = GET_ID(name, ins);
    std::int32_t ierr = 0;
    if (n < 1) ADD_ID(name, n, ins, ierr);
    return n;
  }

  // One control system of the KGEC record under construction.
  struct System {
    std::string name = "GEC1";
    std::string class_name = "orvatest.KnownAnswerController";
    std::vector<std::pair<std::int32_t, std::int32_t>> feedbacks = {};     // entity, object
    std::vector<std::pair<std::int32_t, std::int32_t>> measurements = {};  // entity, object
    std::vector<std::pair<std::string, std::int32_t>> ints = {};
    std::vector<std::pair<std::string, float>> reals = {};
    std::vector<std::pair<std::string, std::string>> strings = {};
  };

  void add(const System& s) {
    constexpr std::int32_t texts = ORVA_NAMESPACE::kExternalControlTexts;
    kgec_.insert(
        kgec_.end(),
        {id(s.name, ORVA_NAMESPACE::kExternalControls),
         id(s.name + ".jar", ORVA_NAMESPACE::kFileNames), id(s.class_name, texts),
         static_cast<std::int32_t>(s.feedbacks.size()),
         static_cast<std::int32_t>(s.measurements.size()), 0, 0,
         static_cast<std::int32_t>(s.ints.size()), static_cast<std::int32_t>(s.reals.size()),
         static_cast<std::int32_t>(s.strings.size())});
    for (const auto& list : {s.feedbacks, s.measurements}) {
      for (auto [entity, object] : list) kgec_.insert(kgec_.end(), {entity, object});
    }
    for (const auto& [name, v] : s.ints) kgec_.insert(kgec_.end(), {id(name, texts), v});
    for (const auto& [name, v] : s.reals) {
      kgec_.push_back(id(name, texts));
      rgec_.push_back(v);
    }
    for (const auto& [name, v] : s.strings) {
      kgec_.insert(kgec_.end(), {id(name, texts), id(v, texts)});
    }
    kgec_[3] += 1;
  }

  GEC_DATA_MOD::Record kgec() { return GEC_DATA_MOD::Record(kgec_); }
  GEC_DATA_MOD::RealRecord rgec() { return GEC_DATA_MOD::RealRecord(rgec_); }

 private:
  static constexpr std::int32_t kWords = 40000;
  static constexpr std::pair<std::int32_t, std::int32_t> kBodyArrays[] = {
      {684, 12}, {715, 6}, {718, 6}, {714, 9}};

  // Gives data array `array` n elements of nwpe words.
  View1<std::int32_t> place(std::int32_t array, std::int32_t n, std::int32_t nwpe) {
    std::int32_t ierr = 0;
    store_.allocate(array, n, nwpe, ierr);
    if (ierr != 0) throw std::runtime_error("GecTestModel: no room for " + std::to_string(array));
    return ints(array);
  }
  View1<std::int32_t> ints(std::int32_t array) { return store_.array<std::int32_t>(array); }
  void fill(View1<std::int32_t>, std::int32_t array) {
    const View1<double> d = store_.array<double>(array);
    for (std::int32_t j = 1; j <= d.size(); ++j) d(j) = value(array, j);
  }

  test_store::TestStore store_;
  std::vector<std::int32_t> kgec_ = {0, 0, 0, 0};
  std::vector<float> rgec_;
};

}  // namespace orva::test_support
