// A small system data base laid out in a work array (the test store), for tests of the routines
// that read it through a pointer table of their own.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"
#include "base/work_array.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/test_store_fixture.h"

namespace orva::testing {

// The arrays are data-management arrays of the test store (with room for secondary storage, so
// tests may save and reload them), placed one after another; IPDMS holds their typed start
// indexes and ISYS is an array like the others.
class SysDbFixture : public test_store::TestStore {
 public:
  static constexpr std::int32_t kIsysWords = 250;
  static constexpr std::int32_t kArrays = 100;

  // `narrays`: how many array numbers the store and the pointer table hold.
  explicit SysDbFixture(std::int32_t nwords = 6000, std::int32_t narrays = kArrays)
      : TestStore(nwords), ipdms_(static_cast<std::size_t>(narrays), 0) {
    std::int32_t ierr = 0;
    open(ierr, narrays, 0);
    if (ierr != 0) throw std::runtime_error("SysDbFixture: work array too small");
    isys_start_ = place_int(sysdb::ipdms::ISYS, kIsysWords);
  }

  std::span<std::int32_t> store() { return iwa(); }
  IntView iv() { return wa_.iv(); }
  RealView rv() { return wa_.rv(); }
  DoubleView dv() { return wa_.dv(); }
  std::span<std::int32_t> ipdms() { return ipdms_; }
  std::span<std::int32_t> isys() { return wa_.iv().span(isys_start_, kIsysWords); }

  // Gives array `entry` n integer (or real) elements; returns its start index.
  std::int32_t place_int(std::int32_t entry, std::int32_t n) { return place(entry, n, 1); }
  std::int32_t place_real(std::int32_t entry, std::int32_t n) { return place(entry, n, 1); }
  // n doubles; returns the start index in the double view.
  std::int32_t place_double(std::int32_t entry, std::int32_t n) { return place(entry, n, 2); }

  // Array `entry` in its view.
  std::span<std::int32_t> ints(std::int32_t entry, std::int32_t n) {
    return wa_.iv().span(View1(ipdms_)(entry), n);
  }
  std::span<float> reals(std::int32_t entry, std::int32_t n) {
    return wa_.rv().span(View1(ipdms_)(entry), n);
  }
  std::span<double> doubles(std::int32_t entry, std::int32_t n) {
    return wa_.dv().span(View1(ipdms_)(entry), n);
  }

  // Packs `text` into nwords words from integer index `start`.
  void put_text(std::int32_t start, std::int32_t nwords, std::string_view text) {
    pack_text(text, wa_.iv().span(start, nwords));
  }

 private:
  std::int32_t place(std::int32_t entry, std::int32_t n, std::int32_t nwpe) {
    std::int32_t ierr = 0;
    const std::int32_t start = allocate(entry, n, nwpe, ierr);
    if (ierr != 0)
      throw std::runtime_error("SysDbFixture: no room for array " + std::to_string(entry));
    const View1 ipdms(ipdms_);
    ipdms(entry) = start;
    return start;
  }

  std::vector<std::int32_t> ipdms_;
  std::int32_t isys_start_ = 0;
};

}  // namespace orva::testing
