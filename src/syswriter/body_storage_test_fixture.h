// The input program's body storage laid out in a work array of its own: the control record with
// the program's presets, the environment record, blank text storage and empty body tables; data
// arrays are added by the test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/views.h"
#include "base/work_array.h"
#include "records/keyed_records.h"
#include "runadmin/test_store_fixture.h"
#include "sysdesc/body_reader.h"
#include "sysdesc/system_reader.h"
#include "syswriter/body_storage.h"

namespace orva::body_store_test {

class BodyStorage {
 public:
  static constexpr std::int32_t kNchw = 4;

  // narrays: the store's array count (the positioning writer's work arrays lie above 210).
  explicit BodyStorage(std::int32_t nwords = 200000, std::int32_t narrays = 120) : store_(nwords) {
    std::int32_t ierr = 0;
    store_.open(ierr, narrays, 0, 0, 6);  // no system control array, no secondary storage
    EXPECT_EQ(ierr, 0);
    define<std::int32_t>(body_store::array::kControl, body_store::control::kWords);
    define<float>(body_store::array::kEnvironment, body_store::environment::kWords);
    define<std::int32_t>(body_store::array::kText, body_store::kTextWords);
    define<std::int32_t>(body_store::array::kBodyIdx, body_store::BodyIdx::kWords);
    define<std::int32_t>(body_store::array::kBodyStat, body_store::BodyStat::kWords);
    // The input program's presets of its global arrays.
    body_store::write_global_presets(iwa(), std::array<std::int32_t, 6>{});
  }

  std::span<std::int32_t> iwa() { return store_.iwa(); }
  template <class T>
  View1<T> define(std::int32_t array, std::int32_t n) {
    std::int32_t ierr = 0;
    store_.allocate(array, n, static_cast<std::int32_t>(sizeof(T) / 4), ierr);
    EXPECT_EQ(ierr, 0) << "array " << array;
    return view<T>(array);
  }
  template <class T>
  View1<T> view(std::int32_t array) {
    return store_.array<T>(array);
  }
  template <class T>
  std::span<const T> span(std::int32_t array) {
    const View1<T> v = view<T>(array);
    return {v.data(), static_cast<std::size_t>(v.size())};
  }
  View1<float> environment() { return view<float>(body_store::array::kEnvironment); }
  View1<std::int32_t> text_view() { return view<std::int32_t>(body_store::array::kText); }
  View1<std::int32_t> idx() { return view<std::int32_t>(body_store::array::kBodyIdx); }
  View1<std::int32_t> stat() { return view<std::int32_t>(body_store::array::kBodyStat); }
  // The same tables, the control and the environment record as records of their kinds.
  auto kbdy() { return body_store::body_index(idx()); }
  auto irbdy() { return body_store::body_status(stat()); }
  auto control_rec() {
    return layout::record_view(body_store::control::kLayout,
                               view<std::int32_t>(body_store::array::kControl));
  }
  auto environment_rec() {
    return layout::record_view(body_store::environment::kLayout, environment());
  }

  // The description slot at `offset`, and its two lines set.
  std::span<const std::int32_t> slot(std::int32_t offset) {
    return body_store::description_slot(span<std::int32_t>(body_store::array::kText),
                                        control_rec()(body_store::control::kTextStart), offset,
                                        kNchw);
  }
  std::span<const std::int32_t> slot(layout::word_t<body_store::slot::kLayout> offset) {
    return slot(offset.position());
  }
  void describe(layout::word_t<body_store::slot::kLayout> offset, const std::string& line1,
                const std::string& line2) {
    describe(offset.position(), line1, line2);
  }
  void describe(std::int32_t offset, const std::string& line1, const std::string& line2) {
    const std::span<const std::int32_t> s = slot(offset);
    ASSERT_EQ(s.size(), 30u);
    std::span<std::int32_t> words(const_cast<std::int32_t*>(s.data()), s.size());
    CHAHOL(line1, words.first(15), 60);
    CHAHOL(line2, words.subspan(15), 60);
  }

 private:
  test_store::TestStore store_;
};

// A written line without its trailing blanks (the file keeps them; the expected texts do not).
inline std::string rtrimmed(std::string l) {
  l.erase(l.find_last_not_of(' ') + 1);
  return l;
}

inline std::vector<std::string> trimmed(const std::vector<std::string>& lines) {
  std::vector<std::string> t;
  for (const std::string& l : lines) t.push_back(rtrimmed(l));
  return t;
}

// The blank-separated numbers of a written line.
inline std::vector<double> numbers(const std::string& line) {
  std::istringstream s(line);
  std::vector<double> v;
  for (std::string item; s >> item;) {
    double x = 0;
    if (parse_real(item, x)) v.push_back(x);
  }
  return v;
}

// Reads "sys.dat" of the current folder with the system reader into WA and IPDMS (200 entries),
// its bodies read as the input program reads a body back (the body reader in its mode, 1).
inline std::int32_t read_as_input_program(
    WorkArray& wa, std::vector<std::int32_t>& ipdms, std::int32_t ifile,
    const std::array<std::int32_t, 6>& date,
    const SequenceRoutines& sequence = default_sequence_routines()) {
  ipdms.assign(200, 0);
  SystemFileRequest file{"", "", 0, "sys.dat"};
  GroupReaders readers = default_group_readers();
  readers.body = [](ReaderContext& ctx, std::int32_t number, std::int32_t& size) {
    const std::int32_t program = ctx.iprog;
    ctx.iprog = 1;
    body_group_reader()(ctx, number, size);
    ctx.iprog = program;
  };
  std::int32_t iprog = 0, iresu = 0, ierr = 0;
  std::string filnam;
  REASYS(wa.all(), wa.nwords(), 1000, ipdms, date, file, iprog, filnam, ifile, iresu, 1, 6, 0, {},
         {}, 6, ierr, readers, sequence);
  return ierr;
}

}  // namespace orva::body_store_test
