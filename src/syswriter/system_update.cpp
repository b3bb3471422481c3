/*
 * Edits a system description file so that its body data follow the data held in memory: a data
 * group is added, deleted or replaced, or a whole body is started or removed. Lines are recognised
 * by a 12-character key built from their first three words and looked up among the top-level keys
 * or the body group keys. SYSUPB renders the new group first, then reads the file into memory,
 * builds an edited copy and replaces the file once that copy is complete. FINDFO uses the same
 * keys to look for a group in a body.
 */
#include "syswriter/system_update.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/text_files.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/text_helpers.h"
#include "records/print_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/test_print_frame.h"
#include "store/dms.h"
#include "store/dms_free.h"
#include "syswriter/body_group_writers.h"
#include "syswriter/body_storage.h"
#include "syswriter/positioning_writers.h"
#include "syswriter/transfer_writers.h"

namespace orva {

namespace sysfile {
namespace {

// One body data group. The row's position, counted from 1, is the group number: callers pass it as
// IGROUP, render_group switches on it and body_key returns it. Moving or inserting a row therefore
// changes the meaning of those numbers, among them the special cases 3, 18 and 24 in the code
// below.
struct GroupRow {
  // Three words of four characters, each cut or filled with blanks to that length, in the layout
  // key_index builds. LINEAR DAMPING, for one, becomes LINE, DAMP and four blanks.
  const char* key;
  const char* title;
  // The line SYSUPB writes above the group's data. Its first three words must reduce to the key of
  // the same row, or SYSUPB refuses to write the group. FIRST ORDER WAVE EXCITATION gives
  // FIRSORDEWAVE; the fourth word plays no part.
  const char* identifier;
  std::optional<body_store::StatusWord> word;  // status table word that holds the group, if any
  bool positive;      // held when the word is positive, else when it is 1
};

namespace st = body_store::BodyStat;
// The identifier lines of the groups without a writer name them as their readers do.
constexpr std::array<GroupRow, kBodyKeys> kGroups = {{
    {"BODYLOCADATA", "Body location data", "BODY LOCATION DATA", st::kLocation, false},
    {"BODYGEOMDATA", "Body geometry data", "BODY GEOMETRY DATA", st::kGeometry, false},
    {"BODYMASSDATA", "Body mass data", "BODY MASS DATA", st::kMassCoefficients, false},
    {"RETAFUNC    ", "Retardation function", "RETARDATION FUNCTION", st::kRetardation, false},
    {"HYDRSTIFDATA", "Hydrostatic stifness", "HYDROSTATIC STIFFNESS DATA", st::kStiffnessGiven,
     false},
    {"LINEDAMP    ", "Linear damping", "LINEAR DAMPING", st::kLinearDamping, false},
    {"QUADDAMP    ", "Quadratic damping", "QUADRATIC DAMPING", st::kQuadraticDamping, false},
    {"FIRSORDEWAVE", "First order wave force transfer functions", "FIRST ORDER WAVE EXCITATION",
     st::kWaveTrf, true},
    {"FIRSORDEMOTI", "First order motion transfer functions",
     "FIRST ORDER MOTION TRANSFER FUNCTION", st::kMotionTrf, true},
    {"WINDFORCCOEF", "Wind force coefficients", "WIND FORCE COEFFICIENTS", st::kWindCoefficients,
     false},
    {"LINECURRCOEF", "Linear current coefficients", "LINEAR CURRENT COEFFICIENTS",
     st::kLinearCurrent, false},
    {"QUADCURRCOEF", "Quadratic current coefficients", "QUADRATIC CURRENT COEFFICIENTS",
     st::kQuadraticCurrent, false},
    {"LOW FREQDAMP", "", "LOW FREQUENCY DAMPING", std::nullopt, false},
    {"SECOORDEWAVE", "Second order wave forces", "SECOND ORDER WAVE DRIFT", st::kDriftForces, true},
    {"WAVEDRIFDAMP", "Wave drift damping", "WAVE DRIFT DAMPING", st::kDriftDamping, true},
    {"SMALBODYHYDR", "Small body hydrodynamic forces", "SMALL BODY HYDRODYNAMICS", st::kSmallBody,
     false},
    {"SPECFORC    ", "Specified forces", "SPECIFIED FORCES", st::kSpecifiedForces, false},
    {"POSISYSTDATA", "Positioning system", "POSITIONING SYSTEM DATA", st::kPositioningElements,
     false},
    {"CURVDATA    ", "", "CURVE DATA", std::nullopt, false},
    {"DISTHYDRFORC", "Distributed hydrodynamic forces", "DISTRIBUTED HYDRODYNAMIC FORCES",
     st::kSlenderElements, false},
    {"ROLLDAMPTANK", "", "ROLL DAMPING TANK", std::nullopt, false},
    {"EXTEFORC    ", "External forces", "EXTERNAL FORCES", st::kExternalForceGroup, false},
    {"QUADTRANFUNC", "Quadratic transfer functions", "QUADRATIC TRANSFER FUNCTION", st::kQtf, true},
    {"FIRSORDEDIFF", "First order diffracted transfer function",
     "FIRST ORDER DIFFRACTED TRANSFER FUNCTION", st::kDiffractedTrf, true},
}};

// n counts from 1, so row(1) is the body location group and row(18) the positioning system.
const GroupRow& row(std::int32_t n) {
  return View1<const GroupRow>(std::span<const GroupRow>(kGroups))(n);
}

}  // namespace

// The order matters: a lookup returns the position in this list, and that is compared with
// kBodyHead and kEnd. Each key comes from a full line in the same way as a group key, so BODY DATA
// SPECIFICATION is found as BODYDATASPEC.
const std::array<std::string, kTopKeys>& top_level_keys() {
  static const std::array<std::string, kTopKeys> keys = {"SYSTDESCORVA", "BODYDATASPEC",
                                                         "COUPDATA    ", "JOINDATA    ",
                                                         "ENVIDATASPEC", "END         "};
  return keys;
}

// Built once, on the first call, from the rows of kGroups, so that a position in this list and a
// group number cannot drift apart.
const std::array<std::string, kBodyKeys>& body_group_keys() {
  static const std::array<std::string, kBodyKeys> keys = [] {
    std::array<std::string, kBodyKeys> k;
    for (std::size_t i = 0; i < k.size(); ++i) k.at(i) = kGroups.at(i).key;
    return k;
  }();
  return keys;
}

std::string_view group_title(std::int32_t n) { return row(n).title; }
std::string_view group_identifier_line(std::int32_t n) { return row(n).identifier; }

// Tells from the body's status words whether a group is held. Groups without a status word (13, 19
// and 21) give false.
bool group_in_memory(std::span<const std::int32_t> index_table, std::int32_t n) {
  const auto idx = body_store::body_status(View1<const std::int32_t>(index_table));
  const auto word = [&](body_store::StatusWord w) {
    // A status table shorter than the word's position counts as 0, which makes the group not held
    // instead of reading past the end.
    return w.position() <= idx.size() ? idx(w) : 0;
  };
  const GroupRow& r = row(n);
  if (!r.word) return false;
  // Positioning data may consist of elements, of thrusters or of both, so the single word in the
  // table is not enough for this group.
  if (n == 18) return word(st::kPositioningElements) == 1 || word(st::kThrusters) == 1;
  const body_store::StatusWord held = *r.word;
  // For the positive groups any value above 0 counts as held, so a word of 3 is enough. For the
  // others only 1 does, and a 3 there means not held.
  return r.positive ? word(held) > 0 : word(held) == 1;
}

// The key as it is printed in messages: BODYLOCADATA becomes "BODY  LOCA  DATA".
std::string spaced_key(std::int32_t n) {
  const std::string_view k = row(n).key;
  return std::string(k.substr(0, 4)) + "  " + std::string(k.substr(4, 4)) + "  " +
         std::string(k.substr(8, 4));
}

}  // namespace sysfile

namespace {

bool is_comment(std::string_view line) { return !line.empty() && line.front() == '\''; }

// The key of a line's first 80 characters, looked up in `table`.
std::int32_t key_index(std::string_view line, std::span<const std::string> table) {
  std::array<std::string, 3> words{std::string(4, ' '), std::string(4, ' '), std::string(4, ' ')};
  // Text beyond column 80 takes no part in the key, however long the line is.
  std::int32_t nchar = static_cast<std::int32_t>(std::min<std::size_t>(line.size(), 80));
  std::int32_t nword = 0;
  SPLIT(line.substr(0, static_cast<std::size_t>(nchar)), nchar, words, nword, 3);
  std::string key;
  for (std::int32_t w = 1; w <= 3; ++w) {
    // A line with fewer than three words gets blank words in their place, and a longer word is cut
    // to four characters. QUADRATIC DAMPING thus becomes QUAD, DAMP and four blanks, which is
    // group 7. The key has 12 characters in every case, like those in the tables.
    std::string word = w <= nword ? View1<std::string>(std::span<std::string>(words))(w) : "";
    word.resize(4, ' ');
    key += word;
  }
  return IGROUP(table, key, static_cast<std::int32_t>(table.size()));
}

}  // namespace

// Sets INDEX to the position, counted from 1, of the line's key in the first N entries of TABLE.
// Callers take 0 as "no key on this line". Comment lines are not filtered here, so callers skip
// them before the call.
void EXTRDG(std::string_view LINE, std::span<const std::string> TABLE, std::int32_t& INDEX,
            std::int32_t N, std::int32_t NRPRI, std::span<const std::string> PRINAM,
            std::span<const std::int32_t> IPRAMT, std::int32_t lunpri, std::int32_t& ierr) {
  static_cast<void>(ierr);
  const TestPrintFrame trace("EXTRDG", NRPRI, PRINAM, IPRAMT, lunpri);
  // N is held between 0 and the table's size, so that first(n) stays within the span; a negative N
  // searches an empty table.
  const std::size_t n = static_cast<std::size_t>(std::clamp<std::int64_t>(N, 0, TABLE.size()));
  INDEX = key_index(LINE, TABLE.first(n));
}

// Looks for group IGROUP in the IBODY-th body, reading on from where the unit stands, since
// nothing here rewinds it. IFOUND becomes 1 when the identifier line is met, and the unit is then
// left behind the lines read. Reaching END before the body is an error with ierr -1; a group that
// the body lacks is not, and only leaves IFOUND at 0.
void FINDFO(std::int32_t LUN, std::int32_t IBODY, std::span<const std::string> TOPKEY,
            std::span<const std::string> BDYKEY, std::int32_t NBDKEY, std::int32_t IGROUP,
            std::int32_t& IFOUND, std::string& TXT1, std::string& TXT2, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t lunpri, std::int32_t& ierr) {
  const TestPrintFrame trace("FINDFO", NRPRI, PRINAM, IPRAMT, lunpri);
  IFOUND = 0;
  std::string line;
  std::int32_t nbody = 0, index = 0;
  // The body.
  for (;;) {
    // The end of the file or a read error ends the search quietly, with IFOUND 0 and ierr as the
    // caller passed it.
    if (units().read_line(LUN, line) != 0) return;
    if (is_comment(line)) continue;
    std::int32_t status = 0;
    EXTRDG(line, TOPKEY, index, sysfile::kTopKeys, NRPRI, PRINAM, IPRAMT, lunpri, status);
    if (status < 0) {
      ierr = -1;
      ERRMES("FINDFO", 500, lunpri, ierr);
      return;
    }
    // The count goes up only on a body head line, because && skips the increment for other lines.
    // For IBODY 2 the first head makes nbody 1 and the loop goes on; the second makes it 2 and
    // ends it.
    if (index == sysfile::kBodyHead && ++nbody == IBODY) break;
    if (index == sysfile::kEnd) {
      ierr = -1;
      ERRMES("FINDFO", 500, lunpri, ierr);
      PRILFD(1, lunpri);
      PRITEX("SPECIFIED BODY NOT FOUND ON SYSTEM DESCRIPTION FILE", lunpri);
      return;
    }
  }
  // The group within the body.
  for (;;) {
    if (units().read_line(LUN, line) != 0) return;
    if (is_comment(line)) continue;
    std::int32_t status = 0;
    EXTRDG(line, TOPKEY, index, sysfile::kTopKeys, NRPRI, PRINAM, IPRAMT, lunpri, status);
    // Any top-level line, such as the head of the next body or END, closes this body. Without this
    // test the group of a later body would be reported as belonging to this one.
    if (index != 0) return;
    EXTRDG(line, BDYKEY, index, NBDKEY, NRPRI, PRINAM, IPRAMT, lunpri, status);
    if (index == IGROUP) break;
  }
  IFOUND = 1;
  // Blank texts are set before reading, so that a file ending early leaves defined 60-character
  // strings, with IFOUND already 1.
  TXT1.assign(60, ' ');
  TXT2.assign(60, ' ');
  // Groups 1 and 2 have no descriptive text lines; render_group passes no text to their writers
  // either. For the others the next two lines that are not comments are the texts.
  if (IGROUP <= 2) return;
  for (std::string* txt : {&TXT1, &TXT2}) {
    do {
      if (units().read_line(LUN, line) != 0) return;
    } while (is_comment(line));
    *txt = padded(line, 60);
  }
}

namespace {

constexpr std::string_view kName = "SYSUPB";
// The rulers start with an apostrophe and so are comment lines to the readers here. This is what
// lets uncopy_comments and undrop_comments treat them as part of the block above a heading.
const std::string kStarRuler = "'" + std::string(60, '*');
const std::string kGroupRuler = "'" + std::string(60, '=');

// The lines of the file and the copy being made of it.
struct Copy {
  // Lines as read. They are not changed while the copy is made, so pos can move back to a line
  // that was already passed.
  std::vector<std::string> in;
  std::vector<std::string> out;
  // The next line of in to be copied or dropped. Moving it forward without copy() drops the line
  // from the result.
  std::size_t pos = 0;

  bool at_end() const { return pos >= in.size(); }
  const std::string& line() const { return in.at(pos); }
  void copy() { out.push_back(in.at(pos++)); }
  // Takes the comment lines at the end of the copy out again (they stand directly above the
  // line at pos) and steps back over them, so that they are read again.
  void uncopy_comments() {
    // Each comment taken out of the copy must match one line of in directly above pos, so this may
    // follow copy() calls but not dropped lines. Pushed lines that end in a non-comment stop the
    // loop, as the type line of a new body does.
    while (!out.empty() && is_comment(out.back()) && pos > 0) {
      out.pop_back();
      --pos;
    }
  }
  // Steps back over the comment lines directly above pos, which were dropped.
  void undrop_comments() {
    while (pos > 0 && is_comment(in.at(pos - 1))) --pos;
  }
};

std::int32_t top_key(std::string_view line) {
  // An apostrophe line is never a key, even when the words after it would form one.
  if (is_comment(line)) return 0;
  return key_index(line, sysfile::top_level_keys());
}
std::int32_t body_key(std::string_view line) {
  if (is_comment(line)) return 0;
  return key_index(line, sysfile::body_group_keys());
}

// The body type as the head of a file gets it: 1-4 as held, anything else 1.
std::int32_t written_type(std::int32_t type) { return type >= 1 && type <= 4 ? type : 1; }

std::string free_int(std::int64_t v) { return " " + std::to_string(v); }

// Which period's added mass a mass group written from the frequency list holds, when the body
// has no added mass at infinite frequency of its own (empty otherwise): the shortest period for
// a body of type 1, the longest for type 2.
std::string listed_added_mass_note(std::span<const std::int32_t> iwa) {
  using namespace body_store;
  const auto ints = [&](std::int32_t a) { return dms::array_view<const std::int32_t>(iwa, a); };
  const auto par = body_index(ints(array::kBodyIdx));
  const auto idx = body_status(ints(array::kBodyStat));
  // Reads a word of either table, giving 0 when the table is too short to hold it.
  const auto get = [](const auto& v, auto w) { return w.position() <= v.size() ? v(w) : 0; };
  const std::int32_t type = get(par, BodyIdx::IBDTYP);
  const std::int32_t nfreq = get(par, BodyIdx::kAddedMassFrequencies);
  // A note is due only when the mass group has a frequency list and no separate added mass, for
  // types 1 and 2, and with at least one frequency in the list.
  if (get(idx, BodyStat::kAddedMass) == 1 || get(idx, BodyStat::kFrequencyAddedMass) != 1 ||
      (type != 1 && type != 2) || nfreq < 1) {
    return {};
  }
  const View1<const float> values = dms::array_view<const float>(iwa, array::kAddedMassValues);
  // The values begin with the nfreq frequencies. Type 1 takes the last of them, as the highest,
  // and type 2 the first. With frequencies 0.2 to 2.0 the periods are 2 pi / 2.0 = 3.142 for type
  // 1 and 2 pi / 0.2 = 31.416 for type 2.
  const std::int32_t slot = type == 1 ? nfreq : 1;
  // Written as a negated comparison so that a NaN is turned away along with zero and negative
  // values, before the division.
  if (slot > values.size() || !(values(slot) > 0.0f)) return {};
  return Line()
      .a(type == 1 ? "ADDED MASS INFINITE is that of the shortest period, T ="
                   : "ADDED MASS ZERO is that of the longest period, T =")
      .f(kTwoPiF / values(slot), 10, 3)
      .str();
}

// The group's lines as its writer renders them from the body storage. ierr 1: the group has
// no card layout here (message shown); -1: the writer refused its data (reported by it).
void render_group(std::span<std::int32_t> iwa, std::int32_t IGROUP, std::int32_t ICOF,
                  std::int32_t NRPRI, std::span<const std::string> PRINAM,
                  std::span<const std::int32_t> IPRAMT, VectorSink& sink, std::int32_t lunpri,
                  std::int32_t& label, std::int32_t& ierr) {
  using namespace body_store;
  // Read-only spans over the arrays in iwa, not copies of them.
  const auto ints = [&](std::int32_t a) {
    const View1<std::int32_t> v = dms::array_view<std::int32_t>(iwa, a);
    return std::span<const std::int32_t>(v.data(), static_cast<std::size_t>(v.size()));
  };
  const auto reals = [&](std::int32_t a) {
    const View1<float> v = dms::array_view<float>(iwa, a);
    return std::span<const float>(v.data(), static_cast<std::size_t>(v.size()));
  };
  const auto par = body_index(View1<const std::int32_t>(ints(array::kBodyIdx)));
  const auto idx = body_status(View1<const std::int32_t>(ints(array::kBodyStat)));
  const auto ctl =
      layout::record_view(control::kLayout, View1<const std::int32_t>(ints(array::kControl)));
  // The control record's words the system counters name.
  const auto counters =
      layout::record_view(sysdb::isys::kLayout, View1<const std::int32_t>(ints(array::kControl)));
  // Word k (from 0) of a block of the body's words, 0 outside the table.
  const auto p_at = [&](IndexWord w, std::int32_t k) { return layout::get_or(par, w, k, 0); };
  const auto p = [&](IndexWord w) { return p_at(w, 0); };
  const auto flag_at = [&](StatusWord w, std::int32_t k) { return layout::get_or(idx, w, k, 0); };
  const auto flag = [&](StatusWord w) { return flag_at(w, 0); };
  // Six consecutive words that start at w, one for each degree of freedom.
  const auto six = [&](IndexWord w) {
    std::array<std::int32_t, 6> a{};
    for (std::size_t k = 0; k < 6; ++k) a.at(k) = p_at(w, static_cast<std::int32_t>(k));
    return a;
  };
  const std::int32_t nchw = ISETMC(mc::kCharsPerWord);
  // A description's place is the body's text start from the control record plus the group's own
  // offset. A control record too short to hold the start gives 0.
  const auto text = [&](layout::word_t<slot::kLayout> offset) {
    const std::int32_t start =
        ctl.size() >= control::kTextStart.position() ? ctl(control::kTextStart) : 0;
    return description_slot(ints(array::kText), start, offset.position(), nchw);
  };
  // Data whose status flag is not set reach the writer as an empty span, next to the 0 flag that
  // tells it to leave them out.
  const auto when = [&](bool present, std::span<const float> s) {
    return present ? s : std::span<const float>();
  };
  const std::int32_t type = p(BodyIdx::IBDTYP);
  switch (IGROUP) {
    case 1:
      WRLOCA(reals(array::kLocation), sink, lunpri, ierr);
      return;
    case 2:
      WRGEOM(ints(array::kGeometryPair), ints(array::kCurvePointers), reals(array::kCurvePoints),
             sink, lunpri, ierr);
      return;
    case 3: {
      const bool am = flag(BodyStat::kAddedMass) == 1,
                 tdm = flag(BodyStat::kTimeDependentMass) == 1,
                 list = flag(BodyStat::kFrequencyAddedMass) == 1;
      WRMASS(text(slot::kMassText), type, reals(array::kCog), reals(array::kMassCoefficients),
             when(am, reals(array::kAddedMass)), am ? 1 : 0, tdm ? 1 : 0, p(BodyIdx::kTdmGroups),
             tdm ? ints(array::kTimeDependentMassRecords) : std::span<const std::int32_t>(),
             when(tdm, reals(array::kTimeDependentMassValues)), list ? 1 : 0,
             p(BodyIdx::kAddedMassFrequencies), p(BodyIdx::kAddedMassTerms),
             list ? ints(array::kAddedMassEntries) : std::span<const std::int32_t>(),
             when(list, reals(array::kAddedMassValues)), p(BodyIdx::kGravity), nchw, sink, lunpri,
             ierr);
      return;
    }
    case 4:
      WRRETA(text(slot::kRetardationText), ints(array::kRetardationRecords),
             reals(array::kRetardationValues), p(BodyIdx::NRET), nchw, sink, lunpri, ierr);
      return;
    case 5:
      WRSTIF(text(slot::kStiffnessText), reals(array::kStiffness), p(BodyIdx::ISTMOD), nchw, sink,
             lunpri, ierr);
      return;
    case 6:
      WRDMPL(text(slot::kLinearDampingText), reals(array::kLinearDamping), nchw, sink, lunpri,
             ierr);
      return;
    case 7:
      WRDMPQ(text(slot::kQuadraticDampingText), reals(array::kQuadraticDamping), nchw, sink, lunpri,
             ierr);
      return;
    case 8:
    case 9: {
      // Groups 8 and 9 share one writer and differ only in the words and arrays they take, so each
      // choice below has to follow the same flag.
      const bool wave = IGROUP == 8;
      const auto pos = six(wave ? BodyIdx::kWaveTrfDofs : BodyIdx::kMotionTrfDofs);
      const auto env =
          layout::record_view(environment::kLayout, View1<const float>(reals(array::kEnvironment)));
      // An environment record too short to hold gravity gives 9.81; one too short to hold the
      // depth gives 0.
      const float g =
          env.size() >= environment::kGravity.position() ? env(environment::kGravity) : 9.81f;
      const float depth = env.size() >= environment::kWaterDepth.position()
                              ? env(environment::kWaterDepth)
                              : 0.0f;
      WRTRAN(wave ? 1 : 2, text(wave ? slot::kWaveForceText : slot::kMotionText),
             reals(wave ? array::kWaveForceTrf : array::kMotionTrf),
             p(wave ? BodyIdx::kWaveTrfDirections : BodyIdx::kMotionTrfDirections),
             p(wave ? BodyIdx::kWaveTrfFrequencies : BodyIdx::kMotionTrfFrequencies), pos,
             p(wave ? BodyIdx::kWaveTrfSymmetry : BodyIdx::kMotionTrfSymmetry), nchw, g, depth,
             sink, lunpri, ierr);
      return;
    }
    case 10:
      WRCOEF(1, text(slot::kWindText), reals(array::kWindCoefficients), p(BodyIdx::kWindDirections),
             p(BodyIdx::kWindSymmetry), nchw, sink, lunpri, ierr);
      return;
    case 11:
      WRCOEF(2, text(slot::kLinearCurrentText), reals(array::kLinearCurrent),
             p(BodyIdx::kLinearCurrentDirections), p(BodyIdx::kLinearCurrentSymmetry), nchw, sink,
             lunpri, ierr);
      return;
    case 12:
      WRCOEF(3, text(slot::kQuadraticCurrentText), reals(array::kQuadraticCurrent),
             p(BodyIdx::kQuadraticCurrentDirections), p(BodyIdx::kQuadraticCurrentSymmetry), nchw,
             sink, lunpri, ierr);
      return;
    case 14: {
      const auto pos = six(BodyIdx::kDriftDofs);
      // The status word of the group holds the count; the six flags follow it.
      std::array<std::int32_t, 6> dofs{};
      for (std::size_t k = 0; k < 6; ++k) {
        dofs.at(k) = flag_at(BodyStat::kDriftForceDofs, static_cast<std::int32_t>(k));
      }
      WRDRFO(text(slot::kDriftText), reals(array::kDrift), p(BodyIdx::kDriftDirections),
             p(BodyIdx::kDriftFrequencies), pos, p(BodyIdx::kDriftSymmetry), dofs, nchw, sink,
             lunpri, ierr);
      return;
    }
    case 15:
      // ICOF 1 takes the drift damping array with its two counts. Any other value takes the second
      // array, described by its own directions, frequencies, symmetry and nine position words.
      if (ICOF == 1) {
        WRWADD(text(slot::kDriftDampingText), reals(array::kDriftDamping), p(BodyIdx::NWADD),
               p(BodyIdx::IOFF), ICOF, nchw, sink, lunpri, ierr);
      } else {
        std::array<std::int32_t, 9> pos{};
        for (std::size_t k = 0; k < 9; ++k) {
          pos.at(k) = p_at(BodyIdx::kNewerDampingWords, static_cast<std::int32_t>(k));
        }
        WRWAD2(text(slot::kDriftDampingText), reals(array::kNewmanDamping),
               p(BodyIdx::kNewerDampingDirections), p(BodyIdx::kNewerDampingFrequencies),
               p(BodyIdx::kNewerDampingSymmetry), pos, ICOF, nchw, sink, lunpri, ierr);
      }
      return;
    case 18: {
      // The numbering arrays of the writer, as long as the body's element count.
      const std::int32_t nwork = std::max(p(BodyIdx::NELM), 1);
      std::int32_t ip = 0;
      // Set before the first allocation and kept to the end of this case, so that SYSUPB reports
      // 210 for any failure of the positioning group.
      label = 210;
      DEFAL1(iwa, body_store::work::kCharacteristicNumbers, nwork, 1, ip, 210, ierr);
      if (ierr < 0) {
        ierr = -1;
        return;
      }
      DEFAL1(iwa, body_store::work::kFirstOfCharacteristic, nwork, 1, ip, 210, ierr);
      if (ierr < 0) {
        // The first array is released when the second cannot be had, so this way out leaves no
        // work array behind.
        std::int32_t free_status = 0;
        DMSFRE(iwa, body_store::work::kCharacteristicNumbers, 210, free_status);
        ierr = -1;
        return;
      }
      const View1<std::int32_t> ichar =
          dms::array_view<std::int32_t>(iwa, body_store::work::kCharacteristicNumbers);
      const View1<std::int32_t> ifirst =
          dms::array_view<std::int32_t>(iwa, body_store::work::kFirstOfCharacteristic);
      const bool elements = flag(BodyStat::kPositioningElements) == 1,
                 dp = flag(BodyStat::kDpGroup) == 1,
                 thrusters = flag(BodyStat::kThrusters) == 1;
      const std::span<const std::int32_t> none;
      const auto counter = [&](layout::word_t<sysdb::isys::kLayout> w) {
        return counters.size() >= w.position() ? counters(w) : 0;
      };
      const ElementLists L{ints(array::kBodyIdx), counter(sysdb::isys::NFIXBD) + 1,
                           counter(sysdb::isys::MAXELM),
                           elements ? ints(array::kElementRecords) : none,
                           when(elements, reals(array::kElementReals))};
      const std::int32_t maxthr = counter(sysdb::isys::MAXTHR);
      const PositioningNames names{};
      WRPOS(iwa, text(slot::kPositioningText), L, p(BodyIdx::NELM), elements ? 1 : 0,
            {ichar.data(), static_cast<std::size_t>(ichar.size())},
            {ifirst.data(), static_cast<std::size_t>(ifirst.size())},
            thrusters ? ints(array::kThrusterRecords) : none,
            when(thrusters, reals(array::kThrusterReals)), p(BodyIdx::kThrusterCount), thrusters ? 1 : 0,
            maxthr, dp ? ints(array::kDpRecords) : none, when(dp, reals(array::kDpReals)),
            dp ? 1 : 0, text(slot::kPositioningText2), nchw, NRPRI, PRINAM, IPRAMT, names, sink,
            lunpri, ierr);
      std::int32_t free_status = 0;
      DMSFRE(iwa, body_store::work::kFirstOfCharacteristic, 210, free_status);
      DMSFRE(iwa, body_store::work::kCharacteristicNumbers, 210, free_status);
      // A failed release turns a good result, or status 1, into an error. A negative status from
      // the writer is kept.
      if (free_status != 0 && ierr >= 0) ierr = -1;
      return;
    }
    case 23: {
      const bool columns = flag(BodyStat::kQtfColumns) == 1;
      WRQTF(text(slot::kQtfText), reals(array::kQtf), p(BodyIdx::kQtfDirections),
            p(BodyIdx::kQtfDirections2), p(BodyIdx::kQtfFrequencies), p(BodyIdx::kQtfFrequencies2),
            when(columns, reals(array::kQtfColumns)), columns ? 1 : 0, p(BodyIdx::kQtfColumns),
            p(BodyIdx::kQtfColumnWords), ints(array::kBodyIdx), ints(array::kBodyStat), nchw, sink,
            lunpri, ierr);
      return;
    }
    default:
      // Reached for groups 13, 16, 17, 19, 20, 21, 22 and 24. SYSUPB takes 1 as "not written
      // here", which is no error and leaves the file alone.
      ierr = 1;
      return;
  }
}

// The terminal's lines for a group that is not written here.
void sorry(std::int32_t IGROUP, std::int32_t ITERM) {
  PRILFD(2, ITERM);
  PRITEX("***************** Sorry *****************", ITERM);
  PRITEX("Writing of", ITERM);
  PRITEX(sysfile::group_identifier_line(IGROUP), ITERM);
  PRITEX("to file not implemented", ITERM);
}

}  // namespace

// IWMODE 1 adds the group at the end of the body, 2 deletes it, 3 replaces it and 4 removes the
// whole body. An IBODY above NBODY, allowed in mode 1 only, starts a new body holding just this
// group. The file is replaced after all edits have succeeded in memory, so a failure before that
// leaves its contents as they were. IBODY and NBODY are set only after the file has been written
// and reopened.
void SYSUPB(std::span<std::int32_t> iwa, std::int32_t LUN, std::string_view FILNAM,
            std::string_view BODYID, std::int32_t& IBODY, std::int32_t& NBODY, std::int32_t IGROUP,
            std::int32_t IWMODE, std::int32_t ITERM, std::int32_t ICOF, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t lunpri, std::int32_t& ierr) {
  const TestPrintFrame trace(kName, NRPRI, PRINAM, IPRAMT, lunpri);
  std::int32_t label = 500;
  // The name is taken while the unit is still connected, because the unit is closed before the
  // file is replaced and opened again under this name. FILNAM stands in when the unit reports
  // none.
  std::string name = units().inquire(LUN).name;
  if (name.empty()) name = std::string(rtrim(FILNAM));
  // Reads label at the time of the call, so the reported number is that of the step being worked
  // on. An empty argument leaves out the sentence about what the file lacks.
  const auto fail = [&](std::string_view missing) {
    if (!missing.empty()) {
      PRILFD(1, lunpri);
      PRITEX("The system description file lacks " + std::string(missing), lunpri);
    }
    ierr = -1;
    ERRMES(kName, label, lunpri, ierr);
  };
  // IGROUP must be a valid group number in mode 4 too, although the whole body goes.
  if (IGROUP < 1 || IGROUP > sysfile::kBodyKeys || IWMODE < 1 || IWMODE > 4 ||
      (IBODY > NBODY && IWMODE != 1)) {
    fail("");
    return;
  }

  // The new group's lines first: a group that cannot be written leaves the file alone.
  VectorSink group;
  // Modes 2 and 4 render nothing, which is why groups without a writer can still be deleted.
  if (IWMODE == 1 || IWMODE == 3) {
    group.put(padded(kGroupRuler, 80));
    group.put(padded(sysfile::group_identifier_line(IGROUP), 80));
    group.put(padded(kGroupRuler, 80));
    // The heading must read back as the same group, or a later search by key would not find what
    // was written.
    if (body_key(sysfile::group_identifier_line(IGROUP)) != IGROUP) {
      fail("");
      return;
    }
    // A status of its own keeps the result 1 out of the caller's ierr, which is not changed when
    // the group has no layout.
    std::int32_t status = 0;
    render_group(iwa, IGROUP, ICOF, NRPRI, PRINAM, IPRAMT, group, lunpri, label, status);
    if (status == 1) {
      // No writer, or positioning data without a card layout (the writer has said so).
      if (IGROUP != 18) sorry(IGROUP, ITERM);
      return;
    }
    if (status < 0) {
      // Positioning data have set 210 themselves; a refusal by any other writer is reported as
      // 600.
      if (label != 210) label = 600;
      fail("");
      return;
    }
    label = 500;
  }

  // The file, whole lines.
  Copy c;
  if (units().rewind(LUN) != 0) {
    fail("");
    return;
  }
  for (std::string line; units().read_line(LUN, line) == 0;) c.in.push_back(line);

  // System head: the first six non-comment lines. A head cut short by the next data group (a
  // file begun without units and depth) would take the body into that group.
  for (std::int32_t n = 0; n < 6;) {
    // The n > 0 test is needed because the first line of the file is itself a top-level line,
    // SYSTDESCORVA. A second one before six lines are counted means that the head is too short.
    if (c.at_end() || (n > 0 && top_key(c.line()) != 0)) {
      fail("the sixth line of its system head");
      return;
    }
    if (!is_comment(c.line())) ++n;
    c.copy();
  }
  const View1<const std::int32_t> par = dms::array_view<const std::int32_t>(
      std::span<const std::int32_t>(iwa), body_store::array::kBodyIdx);
  const std::int32_t memory_type =
      written_type(body_store::body_index(par).get_or(body_store::BodyIdx::IBDTYP, 1));
  std::int32_t new_ibody = IBODY, new_nbody = NBODY;
  // The new body goes in front of the existing ones, directly after the system head. With NBODY 2
  // and IBODY 3 the caller gets back IBODY 1 and NBODY 3, and the older bodies move up by one.
  if (IBODY > NBODY) {
    // Six of these lines are not comments: the heading, the identification, three text lines and
    // the type. That matches the count used further down to find the type line of an existing
    // body.
    c.out.insert(c.out.end(), {kStarRuler, "BODY DATA SPECIFICATION", kStarRuler, "'CHBDY",
                               padded(BODYID, 8), "'txbdy, 3 lines ", "txbdy ", "txbdy ", "txbdy ",
                               "'IBDTYP", free_int(memory_type)});
    new_nbody = IBODY;
    new_ibody = 1;
  } else {
    label = 200;
    for (std::int32_t n = 0;;) {
      // Text after END is no body of the file.
      if (c.at_end() || top_key(c.line()) == sysfile::kEnd) {
        fail("the BODY DATA SPECIFICATION line of body " + std::to_string(IBODY));
        return;
      }
      // Heads of earlier bodies are counted and then copied. The loop stops with pos on the wanted
      // head, which is not copied yet.
      if (top_key(c.line()) == sysfile::kBodyHead && ++n == IBODY) break;
      c.copy();
    }
    if (IWMODE == 4) {
      // The body's comment ruler and its BODY DATA SPECIFICATION line go.
      c.uncopy_comments();
      while (is_comment(c.line())) ++c.pos;
      ++c.pos;
    } else {
      for (std::int32_t n = 0; n < 6;) {
        if (c.at_end()) {
          fail("the body type line of body " + std::to_string(IBODY));
          return;
        }
        // The head line at pos counts as 1, so the sixth line that is not a comment is the body
        // type. The break comes before the copy, leaving that line to be checked first.
        if (!is_comment(c.line()) && ++n == 6) break;
        c.copy();
      }
      // The body type line: rewritten when it disagrees with memory.
      std::int64_t old = 0;
      const std::string& line = c.line();
      const std::size_t first = line.find_first_not_of(" ,");
      const std::size_t last = first == std::string::npos ? first : line.find_first_of(" ,", first);
      // Only the first item, ended by a blank or a comma, is compared: a line " 2, 5" is read as
      // 2. A blank line has no item and counts as unreadable.
      const bool read = first != std::string::npos &&
                        parse_int(std::string_view(line).substr(first, last - first), old);
      if (!read || old != memory_type) {
        PRILFD(1, ITERM);
        PRITEX(Line()
                   .a("Body type on system description file is changed ")
                   .a(" from ")
                   .i(old, 1)
                   .a(" to ")
                   .i(memory_type, 1)
                   .str(),
               ITERM);
        // The new line holds the type alone, so anything else on the old one goes. This happens in
        // mode 2 as well, as the type is brought in line with memory whichever group is handled.
        c.out.push_back(free_int(memory_type));
        ++c.pos;
      } else {
        c.copy();
      }
    }
  }

  // Position within the body.
  if (IWMODE == 2 || IWMODE == 3) {
    label = 400;
    for (;;) {
      // Running into a top-level line means that this body lacks the group, even if a later body
      // has it.
      if (c.at_end() || top_key(c.line()) != 0) {
        fail("the identifier line " + std::string(sysfile::group_identifier_line(IGROUP)) +
             " in body " + std::to_string(IBODY));
        return;
      }
      if (body_key(c.line()) == IGROUP) break;
      c.copy();
    }
    // Takes the ruler above the old heading back out of the copy. The new group brings its own,
    // and in mode 2 the old one has to go with its group.
    c.uncopy_comments();
  } else {
    label = 300;
    // The body ends at the next top-level line, which may be another body, a different section or
    // END. Mode 1 copies up to it and appends there without looking for the group, so the body
    // should not hold it yet; mode 4 drops the same lines.
    for (;;) {
      if (c.at_end()) {
        fail("a top-level line after body " + std::to_string(IBODY));
        return;
      }
      if (top_key(c.line()) != 0) break;
      if (IWMODE == 4) {
        ++c.pos;
      } else {
        c.copy();
      }
    }
    if (IWMODE == 4) {
      // The comments just above the next section belong to it, not to the removed body, so they
      // are kept.
      c.undrop_comments();
    } else {
      // Puts the new group before the ruler of the next section. Otherwise that ruler would stand
      // above the group and its section would lose it.
      c.uncopy_comments();
    }
  }
  if (IWMODE == 1 || IWMODE == 3) {
    // Goes in before the old group is dropped, at the point where the old one began, so a replaced
    // group keeps its place in the body.
    for (const std::string& l : group.lines) c.out.push_back(l);
  }
  if (IWMODE == 2 || IWMODE == 3) {
    // Drop the old group: its comment block, identifier line and lines, up to the comment
    // lines above the next group or top-level line.
    while (c.pos < c.in.size() && is_comment(c.line())) ++c.pos;
    label = 800;
    ++c.pos;  // the identifier line
    label = 810;
    for (;;) {
      if (c.at_end()) {
        fail("a top-level line after body " + std::to_string(IBODY));
        return;
      }
      const std::int32_t body = body_key(c.line());
      // A repeated heading of the same group does not end the block, so its lines go as well.
      // Replacing linear damping, for one, drops lines until QUADRATIC DAMPING (7) or another
      // group's heading is met.
      if (top_key(c.line()) != 0 || (body != 0 && body != IGROUP)) break;
      ++c.pos;
    }
    // Steps back to the ruler above the next heading, which was dropped by the loop but belongs to
    // what follows.
    c.undrop_comments();
  }
  label = 900;
  while (!c.at_end()) c.copy();

  // The file afresh, beside it, renamed over it; then the unit again on it, after its end.
  units().close(LUN);
  const std::int32_t scratch = free_unit();
  const int written = write_file_replacing(scratch, name, [&] {
    for (const std::string& l : c.out) {
      // Trailing blanks are cut from every line, the copied ones included, so the padding to 80
      // columns made above does not reach the file. A write error ends the writing with its
      // status.
      if (const int s = units().write_line(scratch, rtrim(l)); s != 0) return s;
    }
    return 0;
  });
  OpenOptions options;
  options.status = FileStatus::Old;
  const int reopened = units().open(LUN, name, options);
  if (reopened == 0) {
    // Reads to the end of the file, so that the unit is left behind the last line.
    for (std::string line; units().read_line(LUN, line) == 0;) {
    }
  }
  // Tested only after the reopening, so the unit is connected again for the caller even when the
  // writing failed, provided the open itself succeeded.
  if (written != 0 || reopened != 0) {
    fail("");
    return;
  }
  IBODY = new_ibody;
  NBODY = new_nbody;

  // Removing a body and handling group 24 end without the confirmation below.
  if (IWMODE == 4 || IGROUP == 24) return;
  PGCHCK(4);
  const std::string key = sysfile::spaced_key(IGROUP);
  const std::string_view what = IWMODE == 1   ? "has been written to "
                                : IWMODE == 2 ? "has been deleted from "
                                              : "has been updated on ";
  // Cut to 80 characters. "has been written to " takes 20 of them, which leaves 60 for the file
  // name.
  const std::string done = (std::string(what) + std::string(rtrim(FILNAM))).substr(0, 80);
  for (const std::int32_t u : {lunpri, ITERM}) {
    PRILFD(2, u);
    PRITEX(key, u);
  }
  PRITEX(done, lunpri);
  PRITEX(done, ITERM);
  // Only a mass group that was just written can need the note on its added mass; after a deletion
  // there is nothing to explain.
  if (IGROUP == 3 && IWMODE != 2) {
    const std::string note = listed_added_mass_note(iwa);
    if (!note.empty()) {
      PRITEX(note, lunpri);
      PRITEX(note, ITERM);
    }
  }
}

}  // namespace orva
