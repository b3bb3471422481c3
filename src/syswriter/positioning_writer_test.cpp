// The positioning system written back as card images and read again by the positioning readers
// in the input program's mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/units.h"
#include "base/work_array.h"
#include "lines/catenary_record.h"
#include "records/store_shorthands.h"
#include "store/dms.h"
#include "sysdesc/body_groups_test_fixture.h"
#include "sysdesc/system_reader.h"
#include "syswriter/body_storage_test_fixture.h"
#include "syswriter/positioning_writers.h"

namespace orva::positioning_writer_test {
namespace {

namespace kb = sysdb::kbdy;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A copy of what the readers stored for body 1, the operands WRPOS takes.
struct Stored {
  std::vector<std::int32_t> kbdy, kelm, kdyn, kthr, texts;
  std::vector<float> relm, rdyn, rthr;
  std::int32_t nelm = 0, nthr = 0, maxelm = 0, maxthr = 0, ipelm = 1, dp = 0;
  std::int64_t txpos = 0, txdyn = 0, dp_slot = 0, thruster_slots = 0, element_slots = 0;
};

// The store the numbering's work array comes from: room for array 213.
struct Store {
  explicit Store(std::int32_t nwords = 20000) : wa(nwords) {
    std::int32_t ierr = 0;
    DMSOPN(wa.all(), wa.nwords(), 250, 0, 6, ierr);
    EXPECT_EQ(ierr, 0);
  }
  WorkArray wa;
};

class PositioningWriter : public body_groups_test::BodyGroupsTest {
 protected:
  static std::string file_text(const std::string& name) {
    return read_file(std::string(ORVA_SYSWRITER_TESTDATA_DIR) + "/" + name);
  }
  // The system of the shared fixture's first groups and one body holding `posi` (a POSI SYST
  // DATA group from its key on), read as the input program reads a body back.
  std::int32_t read_back(const std::string& posi) {
    const std::string fixture = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    write_file("sys.dat", fixture.substr(0, fixture.find("ENVI DATA SPEC")) +
                              body_groups_test::body("B1", "1", "BODY LOCA DATA\n0 0 0\n" + posi) +
                              others_ + "END\n");
    wa_ = std::make_unique<WorkArray>(400000);
    // The line statics after reading are not the writer's business.
    SequenceRoutines sequence = default_sequence_routines();
    sequence.inielm = [](ReaderContext&) { return 0; };
    return body_store_test::read_as_input_program(*wa_, ipdms_, 1, {2026, 12, 18, 6, 0, 0},
                                                  sequence);
  }
  template <class T>
  static std::vector<T> copy(View1<T> v) {
    return std::vector<T>(v.data(), v.data() + v.size());
  }
  // The system counters and word w of body b's record.
  auto counters() { return layout::record_view(sy::kLayout, ints(ip::ISYS)); }
  std::int32_t kbdy(std::int32_t b, layout::word_t<kb::kLayout> w) {
    return sysdb::record(kb::kLayout, ints(ip::KBDY), b, counters()(sy::NIKBDY))(w);
  }
  Stored stored() {
    Stored s;
    const auto isys = counters();
    const std::int32_t nik = isys(sy::NIKBDY);
    s.kbdy = copy(sysdb::record(ints(ip::KBDY), 1, nik));
    s.kelm = copy(ints(ip::KELM));
    s.relm = copy(reals(ip::RELM));
    s.kdyn = copy(ints(ip::KDYN));
    s.rdyn = copy(reals(ip::RDYN));
    s.kthr = copy(ints(ip::KTHR));
    s.rthr = copy(reals(ip::RTHR));
    s.texts = copy(ints(ip::kTexts));
    s.nelm = kbdy(1, kb::NELM);
    s.nthr = kbdy(1, kb::kThrusterCount);
    s.maxelm = isys(sy::MAXELM);
    s.maxthr = isys(sy::MAXTHR);
    s.ipelm = isys(sy::NFIXBD) + 1;
    s.dp = kbdy(1, kb::kDpGroupKind);
    const std::int64_t before = isys(sr::kSystemTextWordCount);
    const std::int64_t block = sysdb::body_texts::start(before, isys(sy::NTXBDY), 1);
    s.txpos = block + sysdb::body_texts::kPositioningText.position();
    s.txdyn = s.txpos + 30;
    s.dp_slot = block + sysdb::body_texts::kPositioningText2.position();
    const std::int64_t objects =
        before + static_cast<std::int64_t>(isys(sy::NTXBDY)) * isys(sy::NBDY) + 1;
    const std::int64_t c0 = 3 * static_cast<std::int64_t>(isys(sy::NCPL)) +
                            2 * static_cast<std::int64_t>(isys(sy::NNSPF)) +
                            2 * static_cast<std::int64_t>(isys(sr::kExternalForceTotal));
    s.thruster_slots = objects + 30 * c0;
    s.element_slots = objects + 30 * (c0 + isys(sr::kThrusterTexts));
    return s;
  }
  // Words from..from+n-1 of v, cut at its end; empty when from lies outside.
  static std::span<const std::int32_t> words(const std::vector<std::int32_t>& v, std::int64_t from,
                                             std::int64_t n) {
    const View1<const std::int32_t> all(v);
    if (from < 1 || from > all.size()) return {};
    n = std::min<std::int64_t>(n, all.size() - from + 1);
    return all.part(static_cast<std::int32_t>(from), static_cast<std::int32_t>(n)).all();
  }
  // WRPOS over a copy of the stored records, the flags as the records give them unless asked.
  std::vector<std::string> write(const Stored& s, int& ierr,
                                 std::array<std::int32_t, 3> flags = {-1, -1, -1},
                                 std::span<std::int32_t> iwa = {}, std::int32_t ntest = 0) {
    const ElementLists L{s.kbdy, s.ipelm, s.maxelm, s.kelm, s.relm};
    const std::int32_t iposfl = flags[0] >= 0 ? flags[0] : (s.nelm > 0 ? 1 : 0);
    const std::int32_t ithrfl = flags[1] >= 0 ? flags[1] : (s.nthr > 0 ? 1 : 0);
    const std::int32_t idynfl = flags[2] >= 0 ? flags[2] : (s.dp > 0 ? 1 : 0);
    ichar.assign(static_cast<std::size_t>(std::max(s.nelm, 1)), -7);
    ifirst.assign(ichar.size(), -7);
    const PositioningNames names{words(s.texts, s.element_slots, 30 * 20),
                                 words(s.texts, s.thruster_slots, 30 * std::max(s.nthr, 0)),
                                 words(s.texts, s.dp_slot, 60)};
    const std::vector<std::string> chtest{"WRPOS "};
    const std::vector<std::int32_t> itest{1};
    VectorSink out;
    WRPOS(iwa.empty() ? store.wa.all() : iwa, words(s.texts, s.txpos, 30), L, s.nelm, iposfl, ichar,
          ifirst, s.kthr, s.rthr, s.nthr, ithrfl, s.maxthr, s.kdyn, s.rdyn, idynfl,
          words(s.texts, s.txdyn, 30), 4, ntest, chtest, itest, names, out, lunpri_, ierr);
    return out.lines;
  }
  static std::string group(const std::vector<std::string>& lines) {
    std::string g =
        "'" + std::string(60, '=') + "\nPOSITIONING SYSTEM DATA\n'" + std::string(60, '=') + "\n";
    for (const std::string& l : lines) g += rtrim(l) + "\n";
    return g;
  }
  static bool has(const std::vector<std::string>& lines, const std::string& l) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& x) { return rtrim(x) == l; });
  }

  Store store;
  // Bodies after the one written.
  std::string others_;
  std::int32_t lunpri_ = 6;
  std::vector<std::int32_t> ichar, ifirst;
  int ierr = 0;
};

template <class T>
void expect_same(const std::vector<T>& a, const std::vector<T>& b, const std::string& what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if constexpr (std::is_integral_v<T>) {
      EXPECT_EQ(a[k], b[k]) << what << " word " << k + 1;
    } else {
      // Four significant digits; angles to 0.01 degrees.
      EXPECT_NEAR(a[k], b[k], 5e-4 * std::fabs(a[k]) + 1e-4) << what << " word " << k + 1;
    }
  }
}

// Two force-elongation elements, three catenary lines (two kind 4 sharing a two-segment
// characteristic with two buoys, then a kind-3 table), two thrusters and a Kalman-filter DP
// system with every name it can hold: written, read back equal, written again byte for byte.
TEST_F(PositioningWriter, RoundTripOfAWholeGroup) {
  ASSERT_EQ(read_back(file_text("positioning_group.dat")), 0) << output();
  const Stored a = stored();
  ASSERT_EQ(a.nelm, 5);
  ASSERT_EQ(a.nthr, 2);
  const std::vector<std::string> w1 = write(a, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // Kind-4 lines share characteristic 1, the table line has 2; the first line carries each.
  EXPECT_EQ(ichar, (std::vector<std::int32_t>{0, 0, 1, 1, 2}));
  EXPECT_EQ(ifirst, (std::vector<std::int32_t>{0, 0, 1, 0, 1}));
  // Values that F fields cannot hold go in the exponent form of the same width; values that
  // would touch are kept apart.
  EXPECT_TRUE(has(w1, "    45.0000  2.000E+06     0.0000")) << group(w1);
  EXPECT_TRUE(has(w1, "   3       60.0000             1   1.000E+07")) << group(w1);
  EXPECT_TRUE(has(w1, " 5.000     5.000    -2.000    -.1235E+05 0.1235E+05 -50.00")) << group(w1);
  for (const std::string& l : w1) EXPECT_LE(rtrim(l).size(), 80u) << l;

  ASSERT_EQ(read_back(group(w1)), 0) << group(w1) << output();
  const Stored b = stored();
  EXPECT_EQ(b.kbdy, a.kbdy);
  expect_same(a.kelm, b.kelm, "KELM");
  expect_same(a.relm, b.relm, "RELM");
  expect_same(a.kthr, b.kthr, "KTHR");
  expect_same(a.rthr, b.rthr, "RTHR");
  expect_same(a.kdyn, b.kdyn, "KDYN");
  expect_same(a.rdyn, b.rdyn, "RDYN");
  EXPECT_EQ(a.texts, b.texts);
  const std::vector<std::string> w2 = write(b, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(w2, w1);
}

// The other layouts: the catenary system's export name, a segment with an elongation curve,
// a main screw with rudder and a fixed thruster turning, a DP system referenced to another body
// with a Kalman filter that estimates a nonlinear line.
TEST_F(PositioningWriter, RoundTripOfTheOtherLayouts) {
  others_ = body_groups_test::body("TUG", "1", "BODY LOCA DATA\n100 0 0\n");
  ASSERT_EQ(read_back(file_text("positioning_variants.dat")), 0) << output();
  const Stored a = stored();
  const std::vector<std::string> w1 = write(a, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_TRUE(has(w1, "spread mooring export")) << group(w1);
  EXPECT_TRUE(has(w1, " 50.00    -20.00     90.00     0.000     2.000     TUG")) << group(w1);
  ASSERT_EQ(read_back(group(w1)), 0) << group(w1) << output();
  const Stored b = stored();
  EXPECT_EQ(b.kbdy, a.kbdy);
  expect_same(a.kelm, b.kelm, "KELM");
  expect_same(a.relm, b.relm, "RELM");
  expect_same(a.kthr, b.kthr, "KTHR");
  expect_same(a.rthr, b.rthr, "RTHR");
  expect_same(a.kdyn, b.kdyn, "KDYN");
  expect_same(a.rdyn, b.rdyn, "RDYN");
  EXPECT_EQ(a.texts, b.texts);
  EXPECT_EQ(write(b, ierr), w1);
}

// The characteristic numbering over lines read with characteristics 1, 2, 1 and 1, 1, 1 where
// lines 2 and 3 refer to copies of the first characteristic.
TEST_F(PositioningWriter, NumberingOfCharacteristics) {
  struct Case {
    std::vector<std::int32_t> refs;  // the characteristic each line refers to
    std::vector<bool> second_differs;
    std::vector<std::int32_t> lichar, first;
  };
  // Characteristic 2 is either a copy of 1 or a different one.
  for (const Case& c : {Case{{1, 2, 1}, {true}, {1, 2, 1}, {1, 1, 0}},
                        Case{{1, 2, 3}, {false}, {1, 1, 1}, {1, 0, 0}}}) {
    std::string posi = "POSI SYST DATA\nmooring\nsecond\nCATE SYST DATA\n";
    for (std::size_t k = 0; k < c.refs.size(); ++k) {
      posi += "LINE DATA\n" + std::to_string(k + 1) + " " + std::to_string(c.refs[k]) + " 1 0\n" +
              std::to_string(10 * k) + " 0 -5\n" + std::to_string(90 * k) + " 1000 0\n0 0 0\n";
    }
    const std::int32_t nchar = *std::max_element(c.refs.begin(), c.refs.end());
    for (std::int32_t n = 1; n <= nchar; ++n) {
      const std::string tmax = n == 2 && c.second_differs[0] ? "4.0E6" : "3.0E6";
      posi += "LINE CHAR DATA\n" + std::to_string(n) + " 2 10 3 40\n1 1 0 -100 " + tmax +
              "\n1 0 10 0 600 1.0\n1 0.1 2.0E11 1 200 0.87 1.2 0.3\n";
    }
    ASSERT_EQ(read_back(posi), 0) << output();
    const std::vector<std::string> lines = write(stored(), ierr);
    ASSERT_EQ(ierr, 0) << output();
    EXPECT_EQ(ichar, c.lichar);
    EXPECT_EQ(ifirst, c.first);
    const auto headings =
        std::count(lines.begin(), lines.end(),
                   std::string(" LINE CHARACTERISTICS DATA") + std::string(34, ' '));
    EXPECT_EQ(headings, *std::max_element(c.lichar.begin(), c.lichar.end()));
  }
  // The last bit of one segment length makes two characteristics; a table characteristic and a
  // segmented line are never equal.
  Stored s = stored();
  const ElementLists L{s.kbdy, s.ipelm, s.maxelm, s.kelm, s.relm};
  bool equal = false;
  EQDATA(L, 1, 2, equal);
  EXPECT_TRUE(equal);
  const std::int32_t r2 = View1<std::int32_t>(s.kbdy)(s.ipelm + s.maxelm + 1);
  CatenaryRecord cat;
  ASSERT_TRUE(catenary_record(
      View1<const std::int32_t>(s.kelm).from(View1<std::int32_t>(s.kbdy)(s.ipelm + 1)),
      static_cast<std::int32_t>(s.relm.size()) - r2 + 1, cat));
  float& length = View1<float>(s.relm)(r2 + cat.segment(CatSegmentData::SLENG, 1) - 1);
  length = std::nextafter(length, 1e9f);
  equal = false;
  EQDATA(L, 1, 2, equal);
  EXPECT_FALSE(equal);
  std::array<std::int32_t, 3> number{}, first{}, matched{};
  COUNT(L, 3, number, first, matched);
  EXPECT_EQ(number, (std::array<std::int32_t, 3>{1, 2, 1}));
  View1<std::int32_t>(s.kelm)(View1<std::int32_t>(s.kbdy)(s.ipelm + 2)) = 3;
  equal = false;
  EQDATA(L, 1, 3, equal);
  EXPECT_FALSE(equal);
}

// Golden lines of a force-elongation element; line numbering and the winch card of a line
// whose method is outside 1..3 with a force-elongation element between the lines.
TEST_F(PositioningWriter, ElementLinesAndOrder) {
  const std::string fe =
      "FIXE FORC ELON\n2 1 0.5 100 90 0\n50 0 -5 300 0 -100\n0 0 0\n10 100 0\n0 0 5000\n";
  const std::string lines =
      "CATE SYST DATA\nLINE DATA\n1 1 1 0\n1 2 3\n45 1000 0\n0 0 0\nLINE DATA\n2 1 2 0\n4 5 6\n"
      "30 500 7\n1 10 2000\nLINE CHAR DATA\n1 2 10 3 40\n1 1 0 -100 3.0E6\n1 0 10 0 600 1.0\n"
      "1 0.1 2.0E11 1 200 0.87 1.2 0.3\n";
  ASSERT_EQ(read_back("POSI SYST DATA\nmooring\nsecond\n" + fe + lines + fe), 0) << output();
  Stored s = stored();
  ASSERT_EQ(s.nelm, 4);
  // Elements 1 force-elongation, 2 and 3 lines, 4 force-elongation: put 4 before 3.
  View1<std::int32_t> kbdy(s.kbdy);
  for (const std::int32_t list : {s.ipelm, s.ipelm + s.maxelm}) {
    std::swap(kbdy(list + 2), kbdy(list + 3));
  }
  View1<std::int32_t>(s.kelm)(kbdy(s.ipelm + 3) + 5) = 4;  // IMETH of the second line
  std::vector<std::string> w = write(s, ierr);
  ASSERT_EQ(ierr, 0) << output();
  for (std::string& l : w) l = rtrim(l);
  EXPECT_TRUE(has(w, "    2     1          0.50  100.0          90.00       0.00")) << group(w);
  EXPECT_TRUE(has(w, " 50.00     0.000    -5.000     300.0     0.000    -100.0"));
  EXPECT_TRUE(has(w, "   0              0.00       5000.0"));
  const std::vector<std::string> first{
      "'iline    lichar    imeth    iwirun", "    1        1        1        0",
      "'xbdy        ybdy       zbdy",        "     1.0000     2.0000     3.0000",
      "'dir         preten       xwinch",    "    45.0000  1000.0000     0.0000",
      "'ifmopo      ftime         btens",    "   0              0.00          0.0"};
  const std::vector<std::string> second{
      "'iline    lichar    imeth    iwirun", "    2        1        4        0",
      "'xbdy        ybdy       zbdy",        "     4.0000     5.0000     6.0000",
      "'ifmopo      ftime         btens",    "   1             10.00       2000.0"};
  // Both force-elongation elements come before the catenary system.
  const auto at = std::search(w.begin(), w.end(), first.begin(), first.end());
  ASSERT_NE(at, w.end()) << group(w);
  EXPECT_EQ(std::count(w.begin(), at, " FIXED FORCE ELONGATION"), 2);
  EXPECT_NE(std::search(at, w.end(), second.begin(), second.end()), w.end()) << group(w);
  // No flags: nothing; elements present but none counted: the description only.
  EXPECT_TRUE(write(s, ierr, {0, 0, 0}).empty());
  s.nelm = 0;
  w = write(s, ierr, {1, 0, 0});
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0], "'txpos, 2 lines");
  EXPECT_EQ(rtrim(w[1]), "mooring");
}

// A group of thrusters only keeps its description lines and reads back.
TEST_F(PositioningWriter, ThrusterOnlyGroupReadsBack) {
  const std::string thr = "THRU DATA\n2\n-40 0 -3 0 0 1\n5 0.01\n-1.0E5 2.0E5\n1\n0\n";
  ASSERT_EQ(read_back("POSI SYST DATA\nthrusters only\n\n" + thr), 0) << output();
  const Stored a = stored();
  const std::vector<std::string> w = write(a, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_GE(w.size(), 3u);
  EXPECT_EQ(w[0], "'txpos, 2 lines");
  ASSERT_EQ(read_back(group(w)), 0) << group(w) << output();
  const Stored b = stored();
  expect_same(a.kthr, b.kthr, "KTHR");
  expect_same(a.rthr, b.rthr, "RTHR");
}

// What has no layout here is refused whole: a fender, a line of kind 5, a PID controller.
TEST_F(PositioningWriter, RefusesWhatItCannotWrite) {
  ASSERT_EQ(read_back(file_text("positioning_group.dat")), 0) << output();
  const Stored a = stored();
  struct Case {
    std::int32_t element_kind;  // element 1 (0: unchanged)
    std::int32_t line_kind;     // element 3
    std::int32_t controller;
    std::string key;
  };
  for (const Case& c : {Case{2, 0, 0, "BERT FEND DATA"}, Case{0, 5, 0, "CATE SYST DATA"},
                        Case{0, 0, 1, "PID CONT DATA"}}) {
    Stored s = a;
    const View1<std::int32_t> kelm(s.kelm), kbdy(s.kbdy);
    if (c.element_kind != 0) kelm(kbdy(s.ipelm)) = c.element_kind;
    if (c.line_kind != 0) kelm(kbdy(s.ipelm + 2)) = c.line_kind;
    if (c.controller != 0) {
      View1<std::int32_t>(s.kdyn)(layout::record_view(kb::kLayout, kbdy)(kb::kDpRecord) + 1) =
          c.controller;
    }
    restart();
    EXPECT_TRUE(write(s, ierr).empty()) << c.key;
    EXPECT_EQ(ierr, 1);
    const std::string warning =
        " *** WARNING ***  POSITIONING SYSTEM DATA NOT WRITTEN, NO LAYOUT FOR :";
    EXPECT_NE(output().find(warning + "\n                  " + c.key + "\n"), std::string::npos)
        << output();
    const ElementLists L{s.kbdy, s.ipelm, s.maxelm, s.kelm, s.relm};
    EXPECT_EQ(positioning_layout_gap(L, s.nelm, 1, s.kthr, s.nthr, 1, s.maxthr, s.kdyn, 1), c.key);
  }
  const ElementLists L{a.kbdy, a.ipelm, a.maxelm, a.kelm, a.relm};
  EXPECT_EQ(positioning_layout_gap(L, a.nelm, 1, a.kthr, a.nthr, 1, a.maxthr, a.kdyn, 1), "");
  // A print file of its own: the warning goes there and to the terminal.
  Stored s = a;
  View1<std::int32_t>(s.kelm)(View1<std::int32_t>(s.kbdy)(s.ipelm)) = 7;
  restart();
  lunpri_ = 21;
  ASSERT_EQ(units().open(lunpri_, "print.txt", {}), 0);
  EXPECT_TRUE(write(s, ierr).empty());
  units().close(lunpri_);
  const std::string expected =
      " *** WARNING ***  POSITIONING SYSTEM DATA NOT WRITTEN, NO LAYOUT FOR :\n"
      "                  BUMP DATA\n";
  EXPECT_EQ(read_file("print.txt"), expected);
  EXPECT_EQ(output(), expected);
}

// A drag coefficient of -1.0E12 has no F7.3 form: the call fails naming the field and writes
// nothing; the test print goes to the print file only.
TEST_F(PositioningWriter, FieldTooNarrowAndTestPrint) {
  ASSERT_EQ(read_back(file_text("positioning_group.dat")), 0) << output();
  Stored s = stored();
  std::vector<std::string> w = write(s, ierr, {-1, -1, -1}, {}, 1);
  ASSERT_EQ(ierr, 0);
  for (const std::string& l : w) EXPECT_EQ(l.find("ROUTINE"), std::string::npos) << l;
  EXPECT_TRUE(shown("--- ENTERING ROUTINE  - W R P O S    -")) << output();
  EXPECT_TRUE(shown("--- LEAVING ROUTINE   - W R P O S    -"));
  const View1<std::int32_t> kbdy(s.kbdy);
  const std::int32_t r = kbdy(s.ipelm + s.maxelm + 2);
  CatenaryRecord cat;
  ASSERT_TRUE(catenary_record(View1<const std::int32_t>(s.kelm).from(kbdy(s.ipelm + 2)),
                              static_cast<std::int32_t>(s.relm.size()) - r + 1, cat));
  View1<float>(s.relm)(r + cat.segment(CatSegmentData::CDN, 1) - 1) = -1.0E12f;
  restart();
  w = write(s, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(w.empty());
  EXPECT_NE(output().find("cdn"), std::string::npos) << output();
}

// A work array without room for the numbering: the description and the force-elongation
// elements are written, the catenary system, thrusters and DP are not; status -1, label 200.
TEST_F(PositioningWriter, NoRoomForTheNumbering) {
  ASSERT_EQ(read_back(file_text("positioning_group.dat")), 0) << output();
  const Stored s = stored();
  Store full(4000);
  std::int32_t e = 0, p = 0;
  DEFAL1(full.wa.all(), 11, 1, 1, p, 1, e);
  ASSERT_EQ(e, 0);
  const std::int32_t rest = full.wa.nwords() - DMSINF(full.wa.all(), 11, 3);
  for (std::int32_t n = rest; n > rest - 40 && n > 0; --n) {
    e = 0;
    DEFAL1(full.wa.all(), 12, n, 1, p, 1, e);
    if (e == 0) break;
  }
  ASSERT_EQ(e, 0);
  restart();
  const std::vector<std::string> w = write(s, ierr, {-1, -1, -1}, full.wa.all());
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ERROR RETURN FROM ROUTINE - WRPOS")) << output();
  EXPECT_TRUE(shown("LABEL  200")) << output();
  EXPECT_EQ(
      std::count(w.begin(), w.end(), std::string(" FIXED FORCE ELONGATION") + std::string(37, ' ')),
      2);
  for (const std::string& l : w) {
    EXPECT_EQ(l.find("CATENARY"), std::string::npos);
    EXPECT_EQ(l.find("THRUSTER"), std::string::npos);
    EXPECT_EQ(l.find("DYNAMIC"), std::string::npos);
  }
}

}  // namespace
}  // namespace orva::positioning_writer_test
