/*
 * Exercises the message exchange with an external DP system without a real connection. Tests build
 * a System, whose flat word arrays hold the records the link works on, and two of them pass it to
 * KRILCO through step. fake_peer serves as the transport: it keeps the outgoing text in sent and
 * returns whatever the test put in answer, so answer must be set before a step that should
 * succeed. The feedback test skips KRILCO and gives reply text straight to READKRILFEEDBACK. The
 * force factor lives outside System, so that test sets it first.
 */
#include "stationkeeping/kril_link.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/views.h"
#include "runadmin/sysdb_body.h"

namespace orva::kril_link_test {
namespace {

using I32 = std::int32_t;
namespace kb = sysdb::kbdy;
namespace sy = sysdb::isys;
using namespace KRILCOMMUNICATION_MOD;

// A body record is its fixed words and then four index lists: element integers, element reals,
// thruster integers, thruster reals. The limits must cover the largest case below, 9 elements and
// 21 thrusters on one body. System does not check them: an eleventh element would put its integer
// index into the first slot of the list of reals.
constexpr I32 kNfix = kb::kFixedWords, kMaxelm = 10, kMaxthr = 25;
constexpr I32 kNikbdy = kNfix + 2 * kMaxelm + 2 * kMaxthr;
constexpr I32 kNgrp = 40;
constexpr float kPi = 3.14159265f;

// A system of bodies for the link, each with its own thruster, element and DP records.
struct System {
  std::vector<I32> isys = std::vector<I32>(300, 0);
  std::vector<I32> kbdy, kelm, kdyn, kthr, groups;
  std::vector<float> relm, rthr;
  std::vector<double> statew;
  std::vector<I32> chan = std::vector<I32>(2 * kNgrp * 4, 0), comp = std::vector<I32>(4, 0);
  std::vector<float> buffers = std::vector<float>(8, 0.0f), wind = std::vector<float>(4, 0.0f);
  explicit System(I32 nbdy, const char* unit = "MG") {
    const auto counters = layout::record_view(sy::kLayout, View1{isys});
    counters(sy::NBDY) = nbdy;
    counters(sy::NIKBDY) = kNikbdy;
    counters(sy::NFIXBD) = kNfix;
    counters(sy::MAXELM) = kMaxelm;
    counters(sy::MAXTHR) = kMaxthr;
    counters(sysdb::isys_reader::kMassUnitName) = pack4(unit);
    counters.at(sysdb::isys_reader::kMassUnitName, 1) = pack4("    ");
    kbdy.assign(static_cast<std::size_t>(nbdy * kNikbdy), 0);
    groups.assign(static_cast<std::size_t>(nbdy * kNgrp), 0);
    statew.assign(static_cast<std::size_t>(nbdy * 12), 0.0);
  }
  View1<I32> body(I32 b) { return sysdb::record(View1<I32>(kbdy), b, kNikbdy); }
  // Body b served by the link with thruster model `model`, DP format `format`.
  void serve(I32 b, I32 model = 1, I32 format = 1) {
    body(b)(6) = model;
    layout::record_view(kb::kLayout, body(b))(kb::kDpGroupKind) = format;
    // Positions count from 1, so this is the size before the push plus 1. The first served body
    // gets 1 and the second gets 3, as each adds two words.
    layout::record_view(kb::kLayout, body(b))(kb::kDpRecord) = static_cast<I32>(kdyn.size()) + 1;
    kdyn.push_back(1);
    kdyn.push_back(4);
    View1{groups}((b - 1) * kNgrp + 23) = 1;
  }
  // The direction is in radians. The body's count is raised first, so j is the new thruster's own
  // number and picks its slots in the two index lists. With 3 integers and 24 reals a thruster,
  // the second one added to a System starts at 4 and at 25.
  void thruster(I32 b, I32 kind, float thrust, float direction, float rps = 0.0f) {
    const I32 j = ++body(b)(80);
    body(b)(kNfix + 2 * kMaxelm + j) = static_cast<I32>(kthr.size()) + 1;
    kthr.insert(kthr.end(), {kind, 0, 1});
    body(b)(kNfix + 2 * kMaxelm + kMaxthr + j) = static_cast<I32>(rthr.size()) + 1;
    std::vector<float> r(24, 0.0f);
    View1{r}(5) = direction;
    View1{r}(6) = thrust;
    View1{r}(22) = rps;
    rthr.insert(rthr.end(), r.begin(), r.end());
  }
  // The two fixed angles are radians: kPi / 2 and 0.25 appear in the message as 90.00000 and
  // 14.32394 degrees.
  void element(I32 b, I32 kind, float tension = 0.0f) {
    const I32 k = ++layout::record_view(kb::kLayout, body(b))(kb::NELM);
    body(b)(kNfix + k) = static_cast<I32>(kelm.size()) + 1;
    kelm.insert(kelm.end(), {kind, 0, 0});
    body(b)(kNfix + kMaxelm + k) = static_cast<I32>(relm.size()) + 1;
    relm.insert(relm.end(), {0.0f, 0.0f, 0.0f, tension, kPi / 2, 0.25f});
  }
  // What the reader writes to the thruster reals comes back to this System, so the System must
  // outlive the result. Take a new one after adding elements or thrusters, because growing the
  // vectors can move their storage.
  KrilArrays arrays() {
    KrilArrays a;
    a.counters = isys;
    a.kbdy = kbdy;
    a.kelm = kelm;
    a.kdyn = kdyn;
    a.kthr = kthr;
    a.relm = relm;
    a.rthr = rthr;
    a.wind = wind;
    a.groups = groups;
    a.group_channels = chan;
    a.components = comp;
    a.buffers = buffers;
    a.statew = statew;
    a.ngrp = kNgrp;
    a.nikbdy = kNikbdy;
    return a;
  }
  // Here j counts thrusters over the whole System in the order they were added, not within one
  // body.
  float rthr_word(I32 j, I32 w) { return View1{rthr}((j - 1) * 24 + w); }
};

// The fake peer: keeps the message it was sent and answers with `answer`.
std::string sent;
std::string answer;
I32 peer_status = 0;
void fake_peer(std::span<char> message, std::span<char> reply, I32, I32& ierr) {
  // Copying stops at the first NUL, so the length of sent is that of the message and not of the
  // link's buffer. The capacity checks depend on this.
  sent.assign(message.data());
  // One character is held back for the closing NUL; a longer answer is cut.
  const std::size_t n = std::min(answer.size(), reply.size() - 1);
  std::copy_n(answer.begin(), n, reply.begin());
  reply[n] = '\0';
  ierr = peer_status;
}

// Zero pairs that fill a thruster list: after three real thrusters, 17 of them make up 20.
std::string pairs(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += ",0.00000,0.00000";
  return s;
}

class KrilLinkTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    // The peer's variables are shared by all tests, so they are reset here; a peer_status of -1
    // left behind would fail the next exchange.
    FolderConsoleTest::SetUp();
    set_transport(fake_peer);
    sent.clear();
    answer.clear();
    peer_status = 0;
  }
  I32 step(System& s, I32 istep) {
    I32 ierr = 0;
    KRILCO(istep, 1, 1, 1, s.arrays(), 6, ierr);
    return ierr;
  }
};

TEST_F(KrilLinkTest, MessageOfTheServedBodies) {
  System s(3, "kg");
  s.serve(1);
  s.thruster(1, 4, 10.0f, 0.0f);
  s.thruster(1, 4, 20.0f, kPi / 2);
  s.thruster(1, 4, 30.0f, kPi);
  // Body 2 is not served; body 3 is, with a fender before an 8-line catenary system.
  s.serve(3, 2, 2);
  s.body(3)(147) = 2;
  s.body(3)(148) = 8;
  s.element(3, 2);
  for (I32 l = 1; l <= 8; ++l) s.element(3, 5, 100.0f * static_cast<float>(l));
  // Each body has 12 state words, so words 25 and 30 are the first and sixth of body 3. The sixth
  // is an angle: 1.0 radian is sent as 57.29578 degrees.
  View1{s.statew}(25) = 1.5;
  View1{s.statew}(30) = 1.0;
  // One thruster more than the 20 pairs a short list is filled up to, so this list is sent without
  // filler and the reply needs 21 pairs.
  for (I32 j = 1; j <= 21; ++j) s.thruster(3, 1, 0.0f, 0.0f, 2.0f);
  // Body 1 stores its wind: channel 1, the speed, and the active wind state's direction.
  View1{s.groups}(1) = 1;
  View1{s.chan}(1) = 1;
  View1{s.chan}(2) = 1;
  View1{s.comp}(1) = 1;
  View1{s.buffers}(1) = 12.5f;
  const auto counters = layout::record_view(sy::kLayout, View1{s.isys});
  counters(sy::IWISTA) = 2;
  counters(sy::kWindStationReals) = 2;
  // With two reals per wind state, state 2 begins at word (2 - 1) * 2 + 1 = 3.
  View1{s.wind}(3) = kPi / 4;
  answer = "$NEPMD,1,1" + pairs(20) + ",$NERMD,2,1" + pairs(21);
  ASSERT_EQ(step(s, 1), 0) << output();
  std::vector<std::string> lines;
  // The last line carries no CR LF, so a failed search means the end of the text, and p then
  // passes the size and ends the loop. A trailing CR LF would add an empty fifteenth line and fail
  // the count.
  for (std::size_t p = 0, q; p <= sent.size(); p = q + 2) {
    q = sent.find("\r\n", p);
    if (q == std::string::npos) q = sent.size();
    lines.push_back(sent.substr(p, q - p));
  }
  // Body 1 gives three lines and body 3 gives eleven, eight of them for its catenary lines. Bodies
  // are numbered in the order served, which is why body 3 appears as 2.
  ASSERT_EQ(lines.size(), 14u) << sent;
  EXPECT_EQ(lines[0], "$NEWMD,1,1,12.50000,45.00000");
  EXPECT_EQ(lines[1], "$NENMD,1,1,0.00000,0.00000,0.00000,0.00000,0.00000,0.00000");
  EXPECT_EQ(lines[2], "$NEPMD,1,1,10.00000,0.00000,20.00000,90.00000,30.00000,180.00000" +
                          pairs(17));
  EXPECT_EQ(lines[3], "$NEWMD,2,1,0.00000,0.00000");
  // The lines of the catenary system are numbered after the fender.
  EXPECT_EQ(lines[4], "$NETMD,2,2,1,100.00000,90.00000,14.32394,0.00000");
  EXPECT_EQ(lines[11], "$NETMD,2,9,1,800.00000,90.00000,14.32394,0.00000");
  EXPECT_EQ(lines[12], "$NENMD,2,1,1.50000,0.00000,0.00000,0.00000,0.00000,57.29578");
  std::string rps = "$NERMD,2,1";
  for (int j = 0; j < 21; ++j) rps += ",2.00000,0.00000";
  EXPECT_EQ(lines[13], rps);
  EXPECT_EQ(KRILPARAMETERS_MOD::FORCEFACTOR(), 1.0f);
}

TEST_F(KrilLinkTest, ForceFactorAndTextArrays) {
  // The third pair shows that the case of the unit's letters does not matter.
  for (const auto& [unit, factor] : {std::pair{"MG", 1000.0f}, std::pair{"Kg", 1.0f},
                                     std::pair{"mG", 1000.0f}}) {
    System s(1, unit);
    s.serve(1);
    // The body has no thrusters, yet the reply must still carry all 20 pairs.
    answer = "$NEPMD,1,1" + pairs(20);
    EXPECT_EQ(step(s, 1), 0) << output();
    EXPECT_EQ(KRILPARAMETERS_MOD::FORCEFACTOR(), factor);
  }
  // Another unit stops the first step before anything is sent.
  System tonne(1, "tonn");
  tonne.serve(1);
  // The loop above left its last message here; without clearing, the check for nothing sent would
  // fail.
  sent.clear();
  EXPECT_EQ(step(tonne, 1), -1);
  EXPECT_TRUE(shown("UNIT OF MASS NOT VALID FOR KRIL SIMULATION")) << output();
  EXPECT_TRUE(shown("ROUTINE - KRILCO\n *** AT OR NEAR LABEL  100")) << output();
  EXPECT_EQ(sent, "");
  // No served body: label 200.
  System none(1);
  EXPECT_EQ(step(none, 2), -1);
  EXPECT_TRUE(shown("AT LEAST ONE BODY MUST HAVE AN EXTERNAL DP SYSTEM")) << output();
  EXPECT_TRUE(shown("ROUTINE - KRILCO\n *** AT OR NEAR LABEL  200")) << output();

  // The arrays grow to the message length + 20 when it does not fit, and only then.
  System s(1);
  s.serve(1);
  answer = "$NEPMD,1,2" + pairs(20);
  ASSERT_EQ(step(s, 2), 0) << output();
  const I32 size = static_cast<I32>(sent.size()) + 1;
  EXPECT_EQ(capacity(), size + 20);
  View1{s.statew}(1) = 1.0e6;  // 6 characters longer
  answer = "$NEPMD,1,3" + pairs(20);
  ASSERT_EQ(step(s, 3), 0);
  EXPECT_EQ(capacity(), size + 20);
  // Both values are powers of two, so they print the same digits in single precision as in double.
  // The need becomes size + 21, and the usual 20 on top gives the size + 41 expected below.
  View1{s.statew}(1) = 8796093022208.0;  // 12 + 9 characters more: one over the capacity
  View1{s.statew}(2) = 8589934592.0;
  answer = "$NEPMD,1,4" + pairs(20);
  ASSERT_EQ(step(s, 4), 0);
  EXPECT_EQ(static_cast<I32>(sent.size()) + 1, size + 21);
  EXPECT_EQ(capacity(), size + 41);
  // A failing exchange: label 400.
  peer_status = -1;
  EXPECT_EQ(step(s, 5), -1);
  EXPECT_TRUE(shown("ROUTINE - KRILCO\n *** AT OR NEAR LABEL  400")) << output();
}

TEST_F(KrilLinkTest, FeedbackIntoTheThrusterRecords) {
  System s(2);
  s.serve(2);
  s.thruster(2, 4, 0.0f, 0.0f);
  KRILPARAMETERS_MOD::FORCEFACTOR() = 1000.0f;
  I32 ierr = 0;
  const auto read = [&](const std::string& reply, I32 istep) {
    // Output is emptied for each read, since the first check compares the whole of it.
    clear_output();
    std::string text = reply + '\0';
    ierr = 0;
    KRILFEEDBACKREADER_MOD::READKRILFEEDBACK(text, istep, s.arrays(), 6, ierr);
  };
  // Only the real thruster has a pair and the 19 fillers are missing. The read fails, but the
  // values already taken stay stored: 1000.0 over the factor 1000 is 1.0.
  read("$NEPMD,1,25,1000.0,90.0*", 25);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(s.rthr_word(1, 16), 1.0f);
  // The comparison is exact, so the divisor has to be this single-precision value; another
  // rounding could differ in the last bit.
  EXPECT_EQ(s.rthr_word(1, 17), 90.0f / 57.2957763671875f);
  EXPECT_EQ(output(),
            "*** ERROR ***\nError while consuming dummy thruster input.\n"
            "The error ocurred while reading and setting thruster feedback for the body '2'.\n"
            "The error ocurred while reading feedback from an external DP systemat time step "
            "number 25.\nThe feedback message received from the external DP system was:\n"
            "$NEPMD,1,25,1000.0,90.0*\n\n");
  read("$NEPMD,1,25,2000.0,45.0" + pairs(19) + "*1F", 25);
  EXPECT_EQ(ierr, 0) << output();
  EXPECT_EQ(s.rthr_word(1, 16), 2.0f);
  struct Case {
    std::string reply;
    I32 status;
    const char* message;
  };
  // The served body is number 2 in the System but 1 in the messages, so identifier 2 is refused.
  for (const Case& c : {
           Case{"$NEPMD,1,24,1.0,1.0" + pairs(19), -1,
                "The time step counter 24 did not match the current time step. Expected 25."},
           Case{"$NEPMD,2,25,1.0,1.0" + pairs(19), -10,
                "The body identifier 2 did not match the expected identifier 1."},
           Case{"$NEPMD,1,25,,1.0", -2, "An internal error ocurred while parsing KRIL feedback."},
           Case{"$NEWMD,1,25", -1, "Expected message identifier '$NEPMD', but got '$NEWMD  '."},
           Case{"$NEPMD,1,25,NaN,1.0" + pairs(19), -2,
                "Could not read commanded force for thruster '1'."},
           Case{"$NEPMD,1,25,1.0,Inf" + pairs(19), -2,
                "Could not read commanded direction for thruster '1'."},
       }) {
    SCOPED_TRACE(c.reply);
    read(c.reply, 25);
    EXPECT_EQ(ierr, c.status);
    EXPECT_TRUE(shown(std::string("*** ERROR ***\n") + c.message + "\n")) << output();
  }
  // No NaN was stored: the last case's value went in before its direction failed.
  EXPECT_EQ(s.rthr_word(1, 16), 1.0f / 1000.0f);
  // A fixed thruster keeps its present direction; the newer format stores the value as sent.
  System f(1);
  f.serve(1, 2, 2);
  f.thruster(1, 1, 0.0f, 0.5f);
  // The lambda reads into s, so f is copied over it. The force factor is still 1000, which makes
  // the unchanged 3.5 below proof that this format is not scaled.
  s = f;
  read("ANY,1,7,3.5,90.0" + pairs(19), 7);
  EXPECT_EQ(ierr, 0) << output();
  EXPECT_EQ(s.rthr_word(1, 20), 3.5f);
  EXPECT_EQ(s.rthr_word(1, 21), 0.5f);
}

}  // namespace
}  // namespace orva::kril_link_test
