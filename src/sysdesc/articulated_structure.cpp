#include "sysdesc/articulated_structure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "records/print_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_couplings.h"

namespace orva {
namespace {

namespace art = sysdb::artstr;
namespace ns = ORVA_NAMESPACE;

constexpr float kNotGiven = -1.0e35f;      // a sequence item left out
constexpr float kMeanRamp = 0.63661975f;   // mean over peak acceleration of a ramp
constexpr std::int32_t kControlCard = 6;   // the member's motion control card

// Labels of REAST's errors.
enum Label : std::int32_t {
  kRoom = 8000,
  kItems = 8010,
  kConflict = 8020,
  kLocation = 8030,
  kOrder = 8040,
  kTooFar = 8050,
  kLimits = 8060,
  kIllDefined = 8070,
  kMode = 8080,
  kDecoding = 8090,
  kSequenceCount = 8100,
  kSequenceType = 8110,
};

enum class Control { kNone, kHla, kSequences };

Control control_of(std::string_view word) {
  const std::string_view three = word.substr(0, std::min<std::size_t>(3, word.size()));
  if (three == "HLA") return Control::kHla;
  if (three == "NRU") return Control::kSequences;
  return Control::kNone;
}

// The joint's words in RJNT; a count too large for the store stays too large for it.
std::int32_t block_words(Control control, std::int32_t nrun) {
  std::int64_t n = art::kFixedReals;
  if (control == Control::kHla) n = art::kHlaReals;
  if (control == Control::kSequences) {
    n += static_cast<std::int64_t>(art::kSequenceReals) * std::max(nrun, 0);
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t saturated_add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(
      static_cast<std::int64_t>(a) + b, std::numeric_limits<std::int32_t>::max()));
}

constexpr std::array<std::string_view, 6> kModeNames = {"X", "Y", "Z", "PHI", "THETA", "PSI"};

// 1..6 from the first two characters of the mode text; 0 when none matches.
std::int32_t mode_code(std::string_view text) {
  std::string two(text.substr(0, std::min<std::size_t>(2, text.size())));
  two.resize(2, ' ');
  constexpr std::array<std::string_view, 6> kKeys = {"X ", "Y ", "Z ", "PH", "TH", "PS"};
  for (std::size_t k = 0; k < kKeys.size(); ++k) {
    if (two == kKeys[k]) return static_cast<std::int32_t>(k + 1);
  }
  return 0;
}

float sign_of(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// One articulated-structure member in the reading pass.
class Member {
 public:
  Member(std::int32_t ibdy, std::span<std::int32_t> kjnt, std::span<float> rjnt,
         std::int32_t maxjnt, std::int32_t nirjnt, std::int32_t ifile, std::int32_t lpu,
         const std::int32_t& ierr)
      : ibdy_(ibdy), kjnt_(kjnt), rjnt_(rjnt), maxjnt_(maxjnt), nirjnt_(nirjnt), ifile_(ifile),
        lpu_(lpu), ierr_(ierr) {}

  // The joint's words as the counting pass counts them.
  std::int32_t words() const { return block_words(control_, nrun_); }
  std::int32_t label() const { return label_; }

  // Counting pass: the control card and the card after it; the coupling name is shown.
  void count() {
    tail();
    if (control_ == Control::kHla) PRITEX(name_, lpu_);
  }
  // Reading pass: stores joint j at RJNT word p; false after an error (reported, card reader
  // on the last card that tells the joint's size).
  bool read(std::int32_t j, std::int32_t p, std::int32_t& locflg) {
    const bool ok = store(j, p, locflg);
    if (!ok) tail();
    return ok;
  }

 private:
  void next_card() {
    FRCARD();
    ++card_;
  }
  // On to the control card, its word, and the card after it when that tells the size.
  void tail() {
    while (card_ < kControlCard) next_card();
    if (!control_known_) control_word();
    if (card_ != kControlCard) return;
    if (control_ == Control::kHla) {
      next_card();
      FixedText name(8);
      DECC1(name, 8);
      name_ = std::string(name.trimmed());
    } else if (control_ == Control::kSequences) {
      next_card();
      std::int32_t n = 0;
      FRINT1(n);
      nrun_ = n;
    }
  }
  void control_word() {
    FixedText word(5);
    DECC1(word, 5);
    word_ = to_upper(word.view());
    control_ = control_of(word_);
    control_known_ = true;
  }

  bool fail(std::int32_t label, std::initializer_list<std::string> lines) {
    label_ = label;
    for (const std::string& l : lines) {
      PRILFD(1, lpu_);
      write_line(lpu_, " " + l);
    }
    return false;
  }
  bool decoded() {
    if (FRSTAT() >= 0) return true;
    return fail(kDecoding, {});
  }
  std::string member_line(std::string_view what, std::int32_t k) const {
    return "BODY: " + member_ + ", " + std::string(what) + fmt_i(k, 3);
  }

  bool rotation() const { return mode_ >= 4; }
  float angle(float v) const { return rotation() ? RAD(v) : v; }
  float shown(float v) const { return rotation() ? DEG(v) : v; }
  std::string units(std::string_view translation, std::string_view rotational) const {
    return std::string(rotation() ? rotational : translation);
  }

  // The table's words name its columns.
  std::int32_t& cell(layout::word_t<art::kLayout> column, std::int32_t j) {
    return View1<std::int32_t>(kjnt_)(
        static_cast<std::int32_t>(art::entry(column.position(), j, maxjnt_)));
  }

  bool store(std::int32_t j, std::int32_t p, std::int32_t& locflg);
  bool sequences(std::int32_t p);
  bool sequence(std::int32_t k, View1<float> seq, float& position);
  void echo_member(const View1<float>& b);
  void echo_sequence(std::int32_t k, float tstart, float tstop, float deltapos, float vseq,
                     float aseq);
  bool location(const View1<float>& b, std::int32_t& locflg);

  std::int32_t ibdy_;
  std::span<std::int32_t> kjnt_;
  std::span<float> rjnt_;
  std::int32_t maxjnt_, nirjnt_, ifile_, lpu_;
  const std::int32_t& ierr_;
  std::int32_t card_ = 0;
  std::int32_t label_ = 0;
  bool control_known_ = false;
  Control control_ = Control::kNone;
  std::string word_, name_, member_, master_;
  std::int32_t nrun_ = 0, seqtype_ = 0, mode_ = 0;
  float vmax_ = 0.0f, amax_ = 0.0f;
};

bool Member::store(std::int32_t j, std::int32_t p, std::int32_t& locflg) {
  std::int32_t status = 0;
  View1<float> b;
  if (j > maxjnt_ || static_cast<std::int64_t>(kjnt_.size()) < 7LL * maxjnt_) status = -1;
  if (status == 0) b = View1<float>(rjnt_).subview(1, std::min<std::int32_t>(
                                                          nirjnt_, static_cast<std::int32_t>(
                                                                       rjnt_.size())), status);
  if (status == 0) b = b.subview(p, art::kFixedReals, status);
  if (status != 0) {
    return fail(kRoom, {"*** ERROR, ARTICULATED STRUCTURE DATA DO NOT FIT THE ROOM COUNTED"});
  }
  cell(art::kRealPosition, j) = p;

  next_card();
  FixedText master(8);
  DECC1(master, 8);
  master_ = std::string(master.trimmed());
  std::int32_t id = 0;
  ADD_ID(master.view(), id, ns::kArticulatedMasters, status);
  cell(art::kMaster, j) = id;
  FixedText member(8);
  GET_CHID(ibdy_, member, ns::kBodies, status);
  member_ = std::string(member.trimmed());
  ADD_ID(member.view(), id, ns::kArticulatedTexts, status);
  cell(art::kSlave, j) = id;

  for (const std::int32_t first : {art::kSlavePoint, art::kMasterPoint}) {
    next_card();
    float x = 0.0f, y = 0.0f, z = 0.0f;
    FRREA3(x, y, z);
    if (!decoded()) return false;
    b(first + 1) = x;
    b(first + 2) = y;
    b(first + 3) = z;
  }

  next_card();
  FixedText chmod(5);
  DECC1(chmod, 5);
  mode_ = mode_code(to_upper(chmod.view()));
  if (mode_ == 0) {
    return fail(kMode, {"*** ERROR *** ILLEGAL VALUE FOR PARAMETER 'CHMOD'",
                        "    Expected 'X', 'Y', 'Z', 'PHI', 'THETA' or 'PSI'."});
  }
  cell(art::kDof, j) = mode_;

  next_card();
  float posini = 0.0f, posmin = 0.0f, posmax = 0.0f, vmax = 0.0f, amax = 0.0f;
  FRREA5(posini, posmin, posmax, vmax, amax);
  if (!decoded()) return false;
  if (rotation()) {
    vmax = std::fabs(vmax);
    amax = std::fabs(amax);
  }
  b(art::kInitialValue + 1) = angle(posini);
  b(art::kMinimum + 1) = angle(posmin);
  b(art::kMaximum + 1) = angle(posmax);
  b(art::kSpeed + 1) = vmax_ = angle(vmax);
  b(art::kAcceleration + 1) = amax_ = angle(amax);

  next_card();
  control_word();
  ADD_ID(word_.substr(0, 3), id, ns::kArticulatedTexts, status);
  cell(art::kControl, j) = id;
  echo_member(b);

  if (control_ == Control::kHla) {
    next_card();
    FixedText name(8);
    DECC1(name, 8);
    name_ = std::string(name.trimmed());
    ADD_ID(name.view(), id, ns::kArticulatedTexts, status);
    cell(art::kControlData, j) = id;
    if (ifile_ > 1) PRITEX("HLA COUPLING NAME               : " + name_, lpu_);
  } else if (control_ == Control::kSequences) {
    next_card();
    std::int32_t nrun = 0, seqtype = 0;
    FRINT1(nrun);
    nrun_ = nrun;
    if (!decoded()) return false;
    FRINT1(seqtype);
    if (!decoded()) return false;
    seqtype_ = seqtype;
    cell(art::kControlData, j) = nrun;
    cell(art::kSequenceType, j) = seqtype;
    if (ifile_ > 1) {
      PRITEX("NUMBER OF SEQUENCES             : " + fmt_i(nrun, 5), lpu_);
      PRITEX("SEQUENCE TYPE                   : " + fmt_i(seqtype, 5), lpu_);
      PRILFD(1, lpu_);
    }
    if (nrun < 0) {
      return fail(kSequenceCount, {"*** ERROR, NUMBER OF SEQUENCES IS NEGATIVE: NRUN = " +
                                       std::to_string(nrun),
                                   "BODY: " + member_});
    }
    if (nrun > 0 && (seqtype < 1 || seqtype > 3)) {
      return fail(kSequenceType, {"*** ERROR, SEQUENCE TYPE MUST BE 1, 2 OR 3: SEQTYPE = " +
                                      std::to_string(seqtype),
                                  "BODY: " + member_});
    }
    if (!sequences(p)) return false;
  }
  return location(b, locflg);
}

bool Member::sequences(std::int32_t p) {
  std::int32_t status = 0;
  const View1<float> all = View1<float>(rjnt_).subview(
      1, std::min<std::int32_t>(nirjnt_, static_cast<std::int32_t>(rjnt_.size())), status);
  const View1<float> block = all.subview(p, words(), status);
  if (status != 0) {
    return fail(kRoom, {"*** ERROR, ARTICULATED STRUCTURE DATA DO NOT FIT THE ROOM COUNTED"});
  }
  float position = block(art::kInitialValue + 1);
  for (std::int32_t k = 1; k <= nrun_; ++k) {
    const View1<float> seq =
        block.part(art::kFixedReals + art::kSequenceReals * (k - 1) + 1, art::kSequenceReals);
    if (!sequence(k, seq, position)) return false;
  }
  // The limits of a rotation that turns all the way round bound nothing.
  const float posmin = block(art::kMinimum + 1), posmax = block(art::kMaximum + 1);
  if (rotation()) {
    const float nmin = std::atan2(std::sin(posmin), std::cos(posmin));
    const float nmax = std::atan2(std::sin(posmax), std::cos(posmax));
    const auto at_pi = [](float a) { return std::fabs(std::fabs(a) - kPiF) < 1.0e-6f; };
    if (std::fabs(nmin - nmax) < 1.0e-6f || (at_pi(nmin) && at_pi(nmax))) return true;
  }
  if (position < posmin || position > posmax) {
    return fail(kLimits, {"*** ERROR, ARTICULATED STRUCTURE MEMBER OUTSIDE MOTION LIMITS",
                          member_line("AFTER SEQUENCE: ", nrun_)});
  }
  return true;
}

bool Member::sequence(std::int32_t k, View1<float> seq, float& position) {
  next_card();
  std::array<float, 4> q;
  q.fill(kNotGiven);
  FRREA4(q[0], q[1], q[2], q[3]);
  if (!decoded()) return false;
  const auto given = [&](std::size_t i) { return q[i] != kNotGiven; };
  // Angles, speeds and accelerations of a rotation are given in degrees; an acceleration counts
  // by its size.
  const auto value = [&](std::size_t i) { return angle(q[i]); };
  const auto acceleration = [&](std::size_t i) { return std::fabs(angle(q[i])); };
  const auto missing = [&] { return fail(kItems, {"*** ERROR, WRONG NUMBER OF INPUT PARAMETERS"}); };
  const auto order = [&] {
    return fail(kOrder, {"*** ERROR, TSTART LARGER THAN TSTOP", member_line("AFTER SEQUENCE: ", k)});
  };
  const auto warn = [&](std::string_view text) {
    PRILFD(1, lpu_);
    write_line(lpu_, " " + std::string(text));
    PRILFD(1, lpu_);
  };
  const auto speed_limit = [&](float& vseq) {
    if (std::fabs(vseq) > vmax_) {
      vseq = std::fabs(vmax_) * sign_of(vseq);
      warn("*** WARNING *** ABS(VSEQ) IS LARGHER THAN VMAX. NOW RESET TO ABS(VSEQ) = VMAX");
    }
  };
  const auto acceleration_limit = [&](float& aseq) {
    if (aseq > amax_) {
      aseq = std::fabs(amax_);
      warn("*** WARNING *** ASEQ IS LARGER THAN AMAX. NOW RESET TO ASEQ = AMAX");
    }
  };
  // A ramp without acceleration never ends: refused before anything is divided by it.
  const auto ill_defined = [&] {
    return fail(kIllDefined, {"*** ERROR, ARTICULATED STRUCTURE SEQUENCE IS ILL DEFINED",
                              member_line("SEQUENCE: ", k)});
  };

  float tstart = 0.0f, tstop = 0.0f, deltapos = 0.0f, vseq = 0.0f, aseq = 0.0f;
  switch (seqtype_) {
    case 1:
      if (!given(0) || !given(1)) return missing();
      tstart = q[0];
      deltapos = value(1);
      vseq = given(2) ? value(2) : std::fabs(vmax_) * sign_of(deltapos);
      aseq = given(3) ? acceleration(3) : amax_;
      if (vseq * deltapos <= 0.0f) {
        return fail(kConflict, {"*** ERROR, CONFLICTING DIRECTIONS FOR DELTAPOS AND VSEQ"});
      }
      if (aseq == 0.0f) return ill_defined();
      tstop = tstart + deltapos / vseq + kHalfPiF * std::fabs(vseq) / aseq;
      break;
    case 2: {
      if (!given(0) || !given(1)) return missing();
      tstart = q[0];
      tstop = q[1];
      if (!(tstop > tstart)) return order();
      vseq = given(2) ? value(2) : vmax_;
      aseq = given(3) ? acceleration(3) : amax_;
      speed_limit(vseq);
      acceleration_limit(aseq);
      if (aseq == 0.0f) return ill_defined();
      const float a = kMeanRamp * aseq;
      deltapos = (tstop - tstart) * vseq - sign_of(vseq) * vseq * vseq / a;
      break;
    }
    default: {
      if (!given(0) || !given(1) || !given(2)) return missing();
      tstart = q[0];
      tstop = q[1];
      deltapos = value(2);
      if (!(tstop > tstart)) return order();
      aseq = given(3) ? acceleration(3) : amax_;
      acceleration_limit(aseq);
      if (aseq == 0.0f) return ill_defined();
      const float a = kMeanRamp * aseq;
      const float span = tstop - tstart;
      const float d = span * span - 4.0f * std::fabs(deltapos) / a;
      if (d < 0.0f) {
        fail(kTooFar, {"*** ERROR *** DELTAPOS TOO LARGE TO REALISE WITHIN SEQUENCE. SET TO ZERO.",
                       member_line("AFTER SEQUENCE: ", k)});
        ERRMES("REAST ", kTooFar, lpu_, ierr_ - 1);
        return fail(kLimits, {"*** ERROR, ARTICULATED STRUCTURE MEMBER OUTSIDE MOTION LIMITS",
                              member_line("AFTER SEQUENCE: ", k)});
      }
      vseq = 0.5f * a * sign_of(deltapos) * (span - std::sqrt(d));
      speed_limit(vseq);
      break;
    }
  }
  const float a = kMeanRamp * aseq;
  position += deltapos;
  const float t1 = tstart + std::fabs(vseq) / a;
  const float t2 = tstop - std::fabs(vseq) / a;
  if (t1 > t2) return ill_defined();
  const std::array<float, art::kSequenceReals> words = {tstart, tstop, vseq, aseq,
                                                        t1,     t2,    t1 - tstart};
  for (std::int32_t w = 1; w <= art::kSequenceReals; ++w) seq(w) = View1{words}(w);
  echo_sequence(k, tstart, tstop, deltapos, vseq, aseq);
  return true;
}

void Member::echo_member(const View1<float>& b) {
  if (ifile_ <= 1) return;
  const std::string mode(View1{std::span(kModeNames)}(mode_));
  PRILFD(2, lpu_);
  PRITEX("================================", lpu_);
  PRITEX("== ARTICULATED STRUCTURE DATA ==", lpu_);
  PRITEX("================================", lpu_);
  PRILFD(1, lpu_);
  PRITEX("ARTICULATED STRUCTURE MEMBER    : " + member_, lpu_);
  PRITEX("MASTER BODY                     : " + master_, lpu_);
  PRITEX("MODE OF MOTION                  : " + mode, lpu_);
  PRITEX("MOTION CONTROL                  : " + std::string(trim(word_)), lpu_);
  PRIREA("INITIAL POSITION IN MODE " + mode, "POSINI", shown(b(art::kInitialValue + 1)), 0,
         units("(L)", "(DEG)"), lpu_);
  PRIREA("MINIMUM POSITION IN MODE " + mode, "POSMIN", shown(b(art::kMinimum + 1)), 0,
         units("(L)", "(DEG)"), lpu_);
  PRIREA("MAXIMUM POSITION IN MODE " + mode, "POSMAX", shown(b(art::kMaximum + 1)), 0,
         units("(L)", "(DEG)"), lpu_);
  PRIREA("MAX. REL. SPEED IN MODE " + mode, "VMAX", shown(b(art::kSpeed + 1)), 0,
         units("(L/T)", "(DEG/T)"), lpu_);
  PRIREA("MAX. REL. ACCEL. IN MODE " + mode, "AMAX", shown(b(art::kAcceleration + 1)), 0,
         units("(L/T*T)", "(DEG/T*T)"), lpu_);
}

void Member::echo_sequence(std::int32_t k, float tstart, float tstop, float deltapos, float vseq,
                           float aseq) {
  if (ifile_ <= 1) return;
  PRIINT("SEQUENCE NUMBER", "", k, 0, "", lpu_);
  PRIREA("START AT TIME", "TSTART", tstart, 0, "(T)", lpu_);
  PRIREA("STOP AT TIME", "TSTOP", tstop, 0, "(T)", lpu_);
  PRIREA("DISTANSE TO MOVE", "DELTAP", shown(deltapos), 0, units("(L)", "(DEG)"), lpu_);
  PRIREA("VELOCITY AT STEADY STATE", "VSEQ", shown(vseq), 0, units("(L/T)", "(DEG/T)"), lpu_);
  PRIREA("RAMP-UP/DOWN ACCELERATION", "ASEQ", shown(aseq), 0, units("(L/T*T)", "(DEG/T*T)"),
         lpu_);
}

bool Member::location(const View1<float>& b, std::int32_t& locflg) {
  PRILFD(2, lpu_);
  PRITEX(std::string(24, '='), lpu_);
  PRITEX("== BODY LOCATION DATA ==", lpu_);
  PRITEX(std::string(24, '='), lpu_);
  if (locflg != 0) {
    return fail(kLocation, {"*** ERROR, LOCATION DATA FOR THIS BODY HAS BEEN      SET BEFORE"});
  }
  locflg = 1;
  if (ifile_ <= 1) return true;
  PRILFD(2, lpu_);
  PRIREA("LOCAL ATTACHMENT POINT X-COORDINATE", "XAPL", b(art::kSlavePoint + 1), 0, "(L)", lpu_);
  PRIREA("LOCAL ATTACHMENT POINT Y-COORDINATE", "YAPL", b(art::kSlavePoint + 2), 0, "(L)", lpu_);
  PRIREA("LOCAL ATTACHMENT POINT Z-COORDINATE", "ZAPL", b(art::kSlavePoint + 3), 0, "(L)", lpu_);
  PRIREA("MASTER ATTACHM. POINT X-COORDINATE", "XAPM", b(art::kMasterPoint + 1), 0, "(L)", lpu_);
  PRIREA("MASTER ATTACHM. POINT Y-COORDINATE", "YAPM", b(art::kMasterPoint + 2), 0, "(L)", lpu_);
  PRIREA("MASTER ATTACHM. POINT Z-COORDINATE", "ZAPM", b(art::kMasterPoint + 3), 0, "(L)", lpu_);
  PRIREA("INITIAL POSITION IN MODE " + std::string(View1{std::span(kModeNames)}(mode_)),
         "POSINI", shown(b(art::kInitialValue + 1)), 0, units("(L)", "(DEG)"), lpu_);
  return true;
}

}  // namespace

void REAST(std::int32_t IBDY, std::span<std::int32_t> KJNT, std::span<float> RJNT,
           std::int32_t& NJNT, std::int32_t& NEXT, std::int32_t& LOCFLG, std::int32_t& MAXJNT,
           std::int32_t& NIRJNT, std::int32_t MODE, std::int32_t IFILE, std::int32_t lpu,
           std::int32_t& ierr) {
  if (MODE != 1 && MODE != 2) return;
  Member member(IBDY, KJNT, RJNT, MAXJNT, NIRJNT, IFILE, lpu, ierr);
  if (MODE == 1) {
    member.count();
    MAXJNT = saturated_add(MAXJNT, 1);
    NIRJNT = saturated_add(NIRJNT, member.words());
    return;
  }
  NJNT = saturated_add(NJNT, 1);
  const bool ok = member.read(NJNT, NEXT, LOCFLG);
  NEXT = saturated_add(NEXT, member.words());
  if (ok) return;
  if (LOCFLG == 0) LOCFLG = -1;
  --ierr;
  ERRMES("REAST ", member.label(), lpu, ierr);
}

// --- SORTAST ------------------------------------------------------------------------------------

namespace {

class Ordering {
 public:
  Ordering(View1<std::int32_t> kjnt, std::int32_t n) : kjnt_(kjnt), n_(n) {}

  // 0, or the failing GET_CHID's status.
  std::int32_t names() {
    members_.resize(static_cast<std::size_t>(n_));
    masters_.resize(static_cast<std::size_t>(n_));
    for (std::int32_t i = 1; i <= n_; ++i) {
      std::int32_t status = 0;
      FixedText name(8);
      GET_CHID(cell(art::kSlave, i), name, ns::kArticulatedTexts, status);
      if (status < 0) return status;
      View1{members_}(i) = name.str();
      GET_CHID(cell(art::kMaster, i), name, ns::kArticulatedMasters, status);
      if (status < 0) return status;
      View1{masters_}(i) = name.str();
    }
    return 0;
  }

  // Chains from the joints whose master is the member of no joint, each the depth-first
  // pre-order of the joints hanging from it. False when a joint is met twice (a loop).
  bool chains() {
    placed_.assign(static_cast<std::size_t>(n_), 0);
    for (std::int32_t i = 1; i <= n_; ++i) {
      if (is_member(View1{masters_}(i))) continue;
      chains_.emplace_back();
      if (!place(i)) return false;
      if (!FINDSLAVE(View1{members_}(i))) return false;
    }
    return true;
  }

  // The master names that open chains.
  std::vector<std::string> chain_masters() const {
    std::vector<std::string> out;
    for (const auto& c : chains_) out.push_back(View1{masters_}(c.front()));
    return out;
  }

  // Every joint placed, and no row's master among the members of its own and later rows.
  bool no_loops() const {
    if (std::find(placed_.begin(), placed_.end(), 0) != placed_.end()) return false;
    std::vector<std::int32_t> rows;
    for (const auto& c : chains_) rows.insert(rows.end(), c.begin(), c.end());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::string& master = View1{masters_}(rows[r]);
      for (std::size_t s = r; s < rows.size(); ++s) {
        if (View1{members_}(rows[s]) == master) return false;
      }
    }
    return true;
  }

  void reorder() {
    std::vector<std::int32_t> copy(static_cast<std::size_t>(art::kColumns) * n_);
    const View1<std::int32_t> out(copy);
    std::int32_t row = 0;
    for (const auto& c : chains_) {
      for (const std::int32_t i : c) {
        ++row;
        for (std::int32_t col = 1; col <= art::kColumns; ++col) {
          out(static_cast<std::int32_t>(art::entry(col, row, n_))) = cell(col, i);
        }
      }
    }
    for (std::int32_t k = 1; k <= out.size(); ++k) kjnt_(k) = out(k);
  }

 private:
  std::int32_t& cell(std::int32_t column, std::int32_t i) const {
    return kjnt_(static_cast<std::int32_t>(art::entry(column, i, n_)));
  }
  // The table's words name its columns.
  std::int32_t& cell(layout::word_t<art::kLayout> column, std::int32_t i) const {
    return cell(column.position(), i);
  }
  bool is_member(const std::string& name) const {
    return std::find(members_.begin(), members_.end(), name) != members_.end();
  }
  bool place(std::int32_t j) {
    char& p = View1{placed_}(j);
    if (p != 0) return false;
    p = 1;
    chains_.back().push_back(j);
    return true;
  }
  // The joints whose master is `name`, each followed by those hanging from it.
  bool FINDSLAVE(const std::string& name) {
    for (std::int32_t j = 1; j <= n_; ++j) {
      if (View1{masters_}(j) != name) continue;
      if (!place(j) || !FINDSLAVE(View1{members_}(j))) return false;
    }
    return true;
  }

  View1<std::int32_t> kjnt_;
  std::int32_t n_;
  std::vector<std::string> members_, masters_;
  std::vector<char> placed_;  // per joint: 1 once placed in a chain
  std::vector<std::vector<std::int32_t>> chains_;
};

}  // namespace

void SORTAST(std::span<std::int32_t> KJNT, std::int32_t NJNT, std::int32_t lpu,
             std::int32_t& ierr) {
  if (NJNT <= 0) return;
  std::int32_t status = 0;
  const View1<std::int32_t> kjnt =
      View1<std::int32_t>(KJNT).subview(1, art::kColumns * NJNT, status);
  if (status != 0) {
    --ierr;
    ERRMES("SORTAS", 500, lpu, ierr);
    return;
  }
  Ordering order(kjnt, NJNT);
  status = order.names();
  if (status < 0) {
    ierr += status;
    ERRMES("SORTAS", 500, lpu, ierr);
    return;
  }
  const bool linked = order.chains();
  for (const std::string& master : order.chain_masters()) {
    if (CHID_EXISTS(master, ns::kBodies)) continue;
    PRILFD(1, lpu);
    write_line(lpu, " *** ERROR, MAIN MASTER DOES NOT EXIST");
    --ierr;
    ERRMES("SORTAS", 8200, lpu, ierr);
    return;
  }
  if (!linked || !order.no_loops()) {
    PRILFD(1, lpu);
    write_line(lpu, " *** ERROR, ARTICULATED STRUCTURE HAS CLOSED LOOPS");
    --ierr;
    ERRMES("SORTAS", 8400, lpu, ierr);
    return;
  }
  order.reorder();
}

}  // namespace orva
