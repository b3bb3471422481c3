/*
 * Works out which result channels of each body go on the time series file and enters their codes
 * in the channel map. The sum and per-object entry points describe their questions in a Dialog and
 * leave the work to run_dialog, which asks, loops over the bodies, lets a callback add the object
 * channels and then prints what is stored. Specified and external forces run loops of their own.
 * For each body the map entry is opened, filled and closed, in that order. ierr is written only on
 * failure, so the caller must set it beforehand.
 */
#include "runsetup/object_storage.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "runadmin/channel_groups.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dp_records.h"
#include "runadmin/print_pages.h"
#include "runadmin/runtime_parameters.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "runsetup/setup_records.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;

bool runpar() { return run_flags().RUNPAR_FILE_GIVEN; }

// Puts the body name in place of the first run of eight X's. The whole name goes in whatever its
// length, and a text without the marker comes back unchanged.
std::string with_body(std::string_view text, const std::string& name) {
  std::string out(text);
  const std::size_t at = out.find("XXXXXXXX");
  if (at != std::string::npos) out.replace(at, 8, name);
  return out;
}

// Only 1 counts as stored; every other value gives the NOT STORED text.
std::string stored_text(I32 def) {
  return def == 1 ? "is by default STORED on time series file."
                  : "is by default NOT STORED on time series file.";
}

// The default of a question: the run-parameter key when the file gave it, else the built-in.
I32 key_default(RuntimeIntField key, I32 builtin) {
  // The null test has to come first: the questions of ELMSTO carry no key, and using a null member
  // pointer is undefined behaviour.
  if (key != nullptr && runpar() && (RUNTIMEPARAMETERS().*key).given) return (RUNTIMEPARAMETERS().*key).value;
  return builtin;
}

// Steers the differences inside run_dialog: kSum ends after the mode table, kElements keeps its
// texts under a run-parameter file, and the other kinds then skip the question about single modes.
// It also selects the heading and columns of the object table.
enum class Kind { kSum, kLines, kCouplings, kElements, kThrusters };

// One object question of a per-object dialog.
struct ObjectQuestion {
  std::string_view message;
  std::string_view question;
  // Passed to ERRMES when this question fails, so that the message tells which one it was.
  I32 label;
  // Default answer when no run-parameter key supplies one; 1 means store.
  I32 builtin;
  // May be null, and then the built-in default applies.
  RuntimeIntField key;
  // The question is skipped for a body with three modes, which leaves its flag at the preset 0 or
  // 1 of run_dialog.
  bool six_dof_only;
  bool show_default;  // the message's second line tells the default
};

// Describes one dialog for the length of a run_dialog call. It does not own the questions, and the
// callbacks capture locals of the calling function by reference, so a Dialog must not outlive that
// call.
struct Dialog {
  std::string_view name;
  Kind kind;
  // The answer to question q lands in flags[q], so the order here must match what the callback
  // expects, and there is room for three questions at most.
  std::span<const ObjectQuestion> questions;
  // Adds the object channels of body b under the answered flags.
  std::function<void(I32 b, const std::array<I32, 3>& flags)> objects;
};

// The six-mode dialog and, for the per-object dialogs, the objects of every body.
void run_dialog(const StorageArrays& s, const Dialog& d, ChannelGroup g, std::string_view TITLE,
                const ComponentNames& names, I32 def, I32& ierr) {
  const View1<const I32> kbdy(s.KBDY), a80(s.A80);
  const setup::GroupCounts<const I32> grpact(s.GRPACT);
  const View1<I32> iact(s.IACT);
  // With a zero count for the group there is nothing to ask or print, and ierr is left as it was.
  if (grpact(g) == 0) return;
  const I32 nbdy = layout::record_view(sy::kLayout, View1<const I32>(s.IKEY))(sy::NBDY);
  const std::string title(rtrim(TITLE));
  const bool per_object = d.kind != Kind::kSum;
  const bool elm = d.kind == Kind::kElements;
  // ELMSTO shows its texts and asks its values also under a run-parameter file.
  const bool show = !runpar() || elm;
  // Under a run-parameter file these three kinds do not ask for single modes, so each mode keeps
  // the default def. The sum and element dialogs go on asking.
  const bool input_allowed =
      !(runpar() && (d.kind == Kind::kLines || d.kind == Kind::kCouplings || d.kind == Kind::kThrusters));
  std::array<I32, 2> idword = {0, 0};
  // Only a negative status is a failure; zero and positive values pass. On failure it reports
  // under the given label and the caller has to return at once.
  const auto failed = [&](I32 st, I32 label) {
    if (st >= 0) return false;
    ierr = -1;
    ERRMES(d.name, label, s.LPU, ierr);
    return true;
  };
  I32 answer = 0;
  if (s.IASK == 1) {
    if (show) {
      const std::array<std::string, 1> msg = {title + " " + stored_text(def)};
      DISTEX(4, 0, 1, msg);
    }
    I32 idef = def, st = 0;
    YESNO(s.IFILE, s.IRESU, idword, "Store " + title + " ?", idef, answer, st);
    if (failed(st, 300)) return;
    if (answer == 1 && s.IRESU >= 2 && show) {
      const bool one_body = d.kind == Kind::kLines || d.kind == Kind::kCouplings;
      const std::array<std::string, 3> msg = {
          one_body ? "Specify modes to be stored for the following body" : "Specify modes to be stored for each body:",
          "     ISTO = 0 : mode will not be stored", "     ISTO = 1 : mode will be stored"};
      DISTEX(1, 0, 3, msg);
    }
  }
  // What the closing tables need to know about one body. It is collected in the loop because
  // printing waits until all bodies have been asked about.
  struct Row {
    I32 b;
    std::string modes;
    std::array<bool, 3> first_object{};  // codes 10, 11..13, 14..18 of the body's first object
    bool thruster = false;               // code 11 of a thruster
  };
  std::vector<Row> rows;
  for (I32 b = 1; b <= nbdy; ++b) {
    if (setup::act(iact, s.NGRP, b, g) <= 0) continue;
    // A value of 2 marks a body with three modes. A missing entry counts as 1 and so gives six.
    const bool three = a80.get_or(b, 1) == 2;
    const I32 n = three ? 3 : 6;
    std::array<I32, 6> isto;
    isto.fill(def);
    I32 st = 0;
    const std::string name = setup::body_name(b, st);
    if (failed(st, 350)) return;
    if (s.IASK == 1 && answer == 1 && input_allowed) {
      if ((d.kind == Kind::kLines || d.kind == Kind::kCouplings) && b != 1 && show) {
        const std::array<std::string, 1> msg = {title + " for " + name};
        DISTEX(1, 0, 1, msg);
      }
      std::vector<std::string> prompts(names.begin(), names.begin() + n);
      std::vector<float> limits;
      // INPUT gets a lower and an upper limit for each value, so three modes need six numbers: 0,
      // 1, 0, 1, 0, 1.
      for (I32 j = 0; j < n; ++j) limits.insert(limits.end(), {0.0f, 1.0f});
      std::vector<float> rval(static_cast<std::size_t>(n), 0.0f);
      std::vector<std::string> cval(static_cast<std::size_t>(n));
      // The kind string has one letter for each value, "III" for three modes. The answers belong
      // in the first n entries of isto; the real and text arrays only complete the call.
      INPUT(s.IFILE, s.IRESU, idword,
            "Specify storage for " + name + (three ? " (3 DOF)" : " (6 DOF)"), n,
            std::string(static_cast<std::size_t>(n), 'I'), prompts, limits, rval,
            std::span(isto).first(static_cast<std::size_t>(n)), cval, st);
      if (failed(st, 350)) return;
    }
    const auto k = [&](kb::Word w) { return setup::word(kbdy, s.NIKBDY, b, w); };
    const I32 type = k(kb::IBDTYP);
    // Such a body gets all its position modes stored whatever was answered. This must stay after
    // INPUT, or the answers would overwrite it.
    if (g == ChannelGroup::kGlobalPosition && type == sysdb::body_type::kMotionAsInput && k(kb::IMOTIN) == 1) isto.fill(1);
    // For a body of type 2 these three groups use codes 11 to 16 instead of 1 to 6, so mode 3 is
    // entered as 13. Only the code moves: the printed label stays in the column of mode 3.
    const bool shifted = type == 2 && (g == ChannelGroup::kGlobalPosition ||
                                       g == ChannelGroup::kGlobalAcceleration ||
                                       g == ChannelGroup::kLocalVelocity);
    Row row{b, std::string(80, ' ')};
    s.map.open(b, g);
    for (I32 mode = 1; mode <= n; ++mode) {
      // The view counts from 1, so mode 1 reads isto[0]. For a body with three modes the last
      // three entries are never looked at.
      if (View1<I32>{std::span(isto)}(mode) != 1) continue;
      s.map.add(shifted ? 10 + mode : mode);
      static constexpr std::array<std::string_view, 6> kLabels = {"XL   ", "YL   ", "ZL   ",
                                                                  "X-ROT", "Y-ROT", "Z-ROT"};
      // Each mode owns seven columns, five for the label and two blanks. Mode 1 starts at offset
      // 0, mode 2 at 7 and mode 6 at 35, which stays well inside the 80 blanks of the row.
      row.modes.replace(static_cast<std::size_t>(7 * mode - 7), 5, View1{std::span(kLabels)}(mode));
    }
    if (per_object) {
      // When nothing is asked, the first kind of object channel is stored and the other two are
      // not. A question skipped for a three-mode body keeps its 0 from here as well.
      std::array<I32, 3> flags = {1, 0, 0};
      if (s.IASK == 1) {
        for (std::size_t q = 0; q < d.questions.size(); ++q) {
          const ObjectQuestion& oq = d.questions[q];
          if (oq.six_dof_only && three) continue;
          I32 qdef = key_default(oq.key, oq.builtin);
          if (show) {
            std::vector<std::string> msg = {with_body(oq.message, name)};
            if (oq.show_default) msg.push_back(stored_text(qdef));
            DISTEX(2, 0, static_cast<I32>(msg.size()), msg);
          }
          I32 ans = 0;
          YESNO(s.IFILE, s.IRESU, idword, oq.question, qdef, ans, st);
          if (failed(st, oq.label)) return;
          View1<I32>{std::span(flags)}(static_cast<I32>(q) + 1) = ans;
        }
      } else if (d.kind == Kind::kThrusters) {
        flags[0] = 1;
      }
      // Taken after the modes and before the objects, so the scan below sees the object codes
      // only. Otherwise a shifted mode code such as 11 could pass for a component of object 1.
      const I32 before = s.map.counter();
      d.objects(b, flags);
      const View1<const I32> codes = s.map.codes();
      // Object m has codes from 10*m upwards, so 10 to 18 belong to the first object. The same
      // flags hold for all objects of a body, and looking at the first is enough to fill the
      // table.
      for (I32 c = before; c < s.map.counter(); ++c) {
        const I32 code = codes.get_or(c, 0);
        if (code == 10) row.first_object[0] = true;
        if (code >= 11 && code <= 13) row.first_object[1] = true;
        if (code >= 14 && code <= 18) row.first_object[2] = true;
        if (code == 11) row.thruster = true;
      }
    }
    if (s.map.full()) {
      ierr = -1;
      ERRMES(d.name, 500, s.LPU, ierr);
      return;
    }
    // A body for which no channel was added is left out of the tables, yet its entry is still
    // closed, so that each open has its close before the next body.
    if (s.map.open_count() > 0) rows.push_back(row);
    s.map.close();
  }
  PRILFD(2, s.LPU);
  if (rows.empty()) {
    PRITEX("No " + title + " is stored ", s.LPU);
    return;
  }
  PRITEX(title + " is stored for the following bodies", s.LPU);
  PRITEX(" and modes:", s.LPU);
  PRILFD(1, s.LPU);
  PRITEX("BODY NO.  CHBDY       1      2      3      4      5      6", s.LPU);
  PRITEX("--------  --------  -----  -----  -----  -----  -----  -----", s.LPU);
  // Both tables share this layout: 5 blanks, a number of 4, 6 blanks, a name of 8 and 2 blanks,
  // which puts the text at column 26. Trailing blanks are cut, so the 80-character mode text
  // leaves no long tail.
  const auto body_line = [&](const Row& r, const std::string& text) {
    write_line(s.LPU, std::string(rtrim(fmt_x(5) + fmt_i(r.b, 4) + fmt_x(6) +
                                        pad(setup::body_name(r.b), 8) + fmt_x(2) + text)));
  };
  for (const Row& r : rows) body_line(r, r.modes);
  // The sum dialog has no objects and ends here, which is why the default case below can stand for
  // thrusters alone.
  if (!per_object) return;
  std::string_view heading;
  switch (d.kind) {
    case Kind::kCouplings: heading = "COUPLING ELEMENT FORCES are stored for the following bodies"; break;
    case Kind::kLines: heading = "GENERAL LINE FORCES are stored for the following bodies"; break;
    case Kind::kElements: heading = "POSITIONING ELEMENT FORCES are stored for the following bodies:"; break;
    default: heading = "Individual THRUSTERS are stored for the following bodies:"; break;
  }
  PRILFD(2, s.LPU);
  PRITEX(heading, s.LPU);
  PRILFD(1, s.LPU);
  PRITEX("BODY NO.  CHBDY  ", s.LPU);
  PRITEX("--------  --------  ", s.LPU);
  // A body that stores modes but no objects is still in rows, and is printed here with its name
  // and no text.
  for (const Row& r : rows) {
    std::string text;
    // A column that is off is filled with blanks to its full width, so the columns after it stay
    // in line.
    const auto field = [&](bool on, std::string_view t, std::size_t w) { text += pad(on ? t : "", w); };
    if (d.kind == Kind::kElements) {
      field(r.first_object[0], "Total element forces", 26);
      // ELMSTO has one question for all components, so codes 11 to 13 and 14 to 18 share one
      // column.
      field(r.first_object[1] || r.first_object[2], "3 element force components", 26);
    } else if (d.kind == Kind::kThrusters) {
      field(r.thruster, "Force and direction for each thruster", 37);
    } else {
      field(r.first_object[0], "Total element forces", 21);
      field(r.first_object[1], "3 global components", 21);
      field(r.first_object[2], "3 local components", 21);
    }
    body_line(r, text);
  }
}

// Body b's k-th word of its record.
I32 kword(const StorageArrays& s, I32 b, kb::Word w) {
  return sysdb::record(kb::kLayout, View1<const I32>(s.KBDY), b, s.NIKBDY)(w);
}
// The sizes go in by position, so a swapped pair could compile and still shift the record
// positions worked out from them.
kb::Lists lists(const StorageArrays& s) {
  const auto ikey = layout::record_view(sy::kLayout, View1<const I32>(s.IKEY));
  return {ikey(sy::NFIXBD), ikey(sy::MAXELM), ikey(sy::MAXTHR), ikey(sy::MAXSPF),
          ikey(sy::MAXCPL), ikey(sy::MAXJNT), ikey(sy::MAXXFO)};
}

}  // namespace

void SPESTO(const StorageArrays& s, ChannelGroup IGROUP, std::string_view TITLE, const ComponentNames& NAMES,
            I32 IDEF, I32& ierr) {
  // The callback is empty, and calling an empty std::function throws. Kind::kSum is what keeps
  // run_dialog from reaching that call.
  run_dialog(s, {"SPESTO", Kind::kSum, {}, {}}, IGROUP, TITLE, NAMES, IDEF, ierr);
}

void GLFSTO(const StorageArrays& s, ChannelGroup IGROUP, std::string_view TITLE, const ComponentNames& NAMES,
            I32 IDEF, I32& ierr) {
  // The order sets the flags seen by the callback: f[0] resultant, f[1] global and f[2] local
  // components. The local question is not put for a three-mode body.
  static const std::array<ObjectQuestion, 3> kQuestions = {{
      {"RESULTANT FORCE for each GENERAL LINE of XXXXXXXX", "Store RESULTANT GENERAL LINE FORCE ?", 330, 1,
       &RuntimeParameters::store_resultant_general_line_forces, false, true},
      {"GLOBAL FORCE COMPONENTS for each GENERAL LINE of XXXXXXXX",
       "Store GLOBAL GENERAL LINE FORCE COMPONENTS ?", 335, 0,
       &RuntimeParameters::store_global_general_line_force_components, false, true},
      {"LOCAL FORCE COMPONENTS for each GENERAL LINE of XXXXXXXX",
       "Store LOCAL GENERAL LINE FORCE COMPONENTS ?", 337, 0,
       &RuntimeParameters::store_local_general_line_force_components, true, true},
  }};
  const auto objects = [&](I32 b, const std::array<I32, 3>& f) {
    for (I32 m = 1; m <= kword(s, b, kb::kLineEnds); ++m) {
      if (f[0] == 1) s.map.add(10 * m);
      if (f[1] == 1) for (I32 c = 1; c <= 3; ++c) s.map.add(10 * m + c);
      if (f[2] == 1) for (I32 c = 4; c <= 6; ++c) s.map.add(10 * m + c);
    }
  };
  run_dialog(s, {"GLFSTO", Kind::kLines, kQuestions, objects}, IGROUP, TITLE, NAMES, IDEF, ierr);
}

void CPLSTO(const StorageArrays& s, I32 NIKCPL, std::span<const I32> KCPL, ChannelGroup IGROUP,
            std::string_view TITLE, const ComponentNames& NAMES, I32 IDEF, I32& ierr) {
  static const std::array<ObjectQuestion, 3> kQuestions = {{
      {"RESULTANT FORCE for each COUPLING ELEMENT of XXXXXXXX", "Store RESULTANT COUPLING ELEMENT FORCE ?",
       330, 1, &RuntimeParameters::store_resultant_coupling_element_forces, false, true},
      {"GLOBAL FORCE COMPONENTS for each COUPLING ELEMENT of XXXXXXXX",
       "Store GLOBAL COUPLING FORCE COMPONENTS ?", 335, 0,
       &RuntimeParameters::store_global_coupling_force_components, false, true},
      {"LOCAL FORCE COMPONENTS for each COUPLING ELEMENT of XXXXXXXX",
       "Store LOCAL COUPLING FORCE COMPONENTS ?", 337, 0,
       &RuntimeParameters::store_local_coupling_force_components, true, true},
  }};
  const kb::Lists l = lists(s);
  const View1<const I32> kcpl(KCPL);
  const auto objects = [&](I32 b, const std::array<I32, 3>& f) {
    for (I32 m = 1; m <= kword(s, b, kb::kCouplingEnds); ++m) {
      // The body record holds the number of its m-th coupling, and that number, not m, finds the
      // coupling's own record in KCPL.
      const I32 number =
          kword(s, b, kb::coupling_word(l.nfixbd, l.maxelm, l.maxspf, l.maxthr, m));
      // Records of NIKCPL words follow each other and count from 1: with 20 words each, coupling 3
      // starts at 2 * 20 + 1 = 41. Widening before the multiplication keeps the product from
      // overflowing 32 bits.
      const I32 type =
          layout::word_or(kcpl, static_cast<I64>(number - 1) * NIKCPL + 1, sysdb::kcpl::kType, 0);
      if (f[0] == 1) s.map.add(10 * m);
      if (f[1] == 1) for (I32 c = 1; c <= 3; ++c) s.map.add(10 * m + c);
      // A fender has two more local channels, so coupling 1 adds 14 to 18 instead of 14 to 16. The
      // scan in run_dialog runs to 18 for this reason.
      if (f[2] == 1) for (I32 c = 4; c <= (type == sysdb::kcpl::kFender ? 8 : 6); ++c) s.map.add(10 * m + c);
    }
  };
  run_dialog(s, {"CPLSTO", Kind::kCouplings, kQuestions, objects}, IGROUP, TITLE, NAMES, IDEF, ierr);
}

void ELMSTO(const StorageArrays& s, std::span<const I32> KELM, ChannelGroup IGROUP, std::string_view TITLE,
            const ComponentNames& NAMES, I32 IDEF, I32& ierr) {
  // With two questions the third flag stays 0, and without keys the built-in defaults hold even
  // when a run-parameter file is given.
  static const std::array<ObjectQuestion, 2> kQuestions = {{
      {"RESULTANT FORCE for each POSITIONING ELEMENT of XXXXXXXX", "Store RESULTANT FORCE ?", 330, 1,
       nullptr, false, true},
      {"Force COMPONENTS for each POSITIONING ELEMENT of XXXXXXXX", "Store COMPONENTS ?", 340, 0, nullptr,
       false, true},
  }};
  const kb::Lists l = lists(s);
  const View1<const I32> kelm(KELM);
  const auto objects = [&](I32 b, const std::array<I32, 3>& f) {
    for (I32 m = 1; m <= kword(s, b, kb::NELM); ++m) {
      const I32 kind = kelm.get_or(kword(s, b, kb::element_int_word(l.nfixbd, m)), 0);
      if (f[0] == 1) s.map.add(10 * m);
      if (f[1] == 1) {
        for (I32 c = 1; c <= 3; ++c) s.map.add(10 * m + c);
        // A berthing fender adds codes 7 and 8 to its components, so element 2 adds 21, 22, 23, 27
        // and 28.
        if (kind == sysdb::kelm::kBerthingFender) {
          s.map.add(10 * m + 7);
          s.map.add(10 * m + 8);
        }
      }
    }
  };
  run_dialog(s, {"ELMSTO", Kind::kElements, kQuestions, objects}, IGROUP, TITLE, NAMES, IDEF, ierr);
}

void THRSTO(const StorageArrays& s, std::span<const I32> KTHR, ChannelGroup IGROUP, std::string_view TITLE,
            const ComponentNames& NAMES, I32 IDEF, I32& ierr) {
  static const std::array<ObjectQuestion, 1> kQuestions = {{
      {"THRUSTER FORCE for INDIVIDUAL THRUSTERS of XXXXXXXX", "Store THRUSTER FORCE ?", 330, 1,
       &RuntimeParameters::store_thruster_forces, false, true},
  }};
  const kb::Lists l = lists(s);
  const View1<const I32> kthr(KTHR);
  const auto objects = [&](I32 b, const std::array<I32, 3>& f) {
    if (f[0] != 1) return;
    for (I32 m = 1; m <= kword(s, b, kb::kThrusterCount); ++m) {
      const I32 kind = layout::word_or(kthr, kword(s, b, l.thruster_int(m)),
                                       sysdb::kthr::kType, 0);
      // Thrusters start at 10*m + 1 and leave 10*m unused, so run_dialog looks for code 11 instead
      // of 10. Kinds 4 to 7 get a second channel: thruster 3 of kind 5 adds 31 and 32.
      s.map.add(10 * m + 1);
      if (kind >= 4 && kind <= 7) s.map.add(10 * m + 2);
    }
  };
  run_dialog(s, {"THRSTO", Kind::kThrusters, kQuestions, objects}, IGROUP, TITLE, NAMES, IDEF, ierr);
}

void SPFSTO(const StorageArrays& s, std::span<const I32> KSPF, ChannelGroup IGROUP, std::string_view TITLE,
            I32 IDEF, I32& ierr) {
  const View1<const I32> kspf(KSPF);
  const setup::GroupCounts<const I32> grpact(s.GRPACT);
  const View1<I32> iact(s.IACT);
  if (grpact(IGROUP) == 0) return;
  const I32 nbdy = layout::record_view(sy::kLayout, View1<const I32>(s.IKEY))(sy::NBDY);
  const std::string title(rtrim(TITLE));
  const kb::Lists l = lists(s);
  std::array<I32, 2> idword = {0, 0};
  const auto failed = [&](I32 st, I32 label) {
    if (st >= 0) return false;
    ierr = -1;
    write_line(s.LPU, " ERROR IN SPECIFYING STORAGE OF SPECIFIED FORCES");
    ERRMES("SPFSTO", label, s.LPU, ierr);
    return true;
  };
  I32 any = 0, st = 0;
  // Two levels of questions: one for the whole group, then one for each body. Without questions
  // every body that computes the group takes IDEF.
  if (s.IASK == 1) {
    I32 idef = IDEF;
    YESNO(s.IFILE, s.IRESU, idword, "Store " + title + " for any body ?", idef, any, st);
    if (failed(st, 300)) return;
  }
  std::vector<std::pair<I32, I32>> rows;
  for (I32 b = 1; b <= nbdy; ++b) {
    if (setup::act(iact, s.NGRP, b, IGROUP) <= 0) continue;
    I32 yes = IDEF;
    if (s.IASK == 1) {
      // In question mode the default no longer decides by itself: a no to the first question
      // leaves every body at 0.
      yes = 0;
      if (any == 1) {
        const std::string name = setup::body_name(b, st);
        if (failed(st, 350)) return;
        I32 idef = IDEF;
        YESNO(s.IFILE, s.IRESU, idword, "Store SPECIFIED FORCES for " + name + " ?", idef, yes, st);
        if (failed(st, 350)) return;
      }
    }
    s.map.open(b, IGROUP);
    const I32 nspf = kword(s, b, kb::kSpecifiedForceCount);
    if (yes == 1) {
      for (I32 j = 1; j <= nspf; ++j) {
        const I64 at = kword(s, b, l.spf_int(j));
        const I32 method = layout::word_or(kspf, at, sysdb::kspf::IMETH, 0);
        const I32 idof = layout::word_or(kspf, at, sysdb::kspf::IDOF, 0);
        // The code is the force's number, with 1000 added when h is 1. Under method 1 that takes
        // an idof above 3, under other methods an idof of exactly 1. Force 2 with method 1 and
        // idof 5 becomes 1002; with idof 3 it stays 2.
        const I32 h = method == 1 ? (idof > 3 ? 1 : 0) : (idof == 1 ? 1 : 0);
        s.map.add(j + 1000 * h);
      }
    }
    if (s.map.full()) {
      ierr = -1;
      ERRMES("SPFSTO", 500, s.LPU, ierr);
      return;
    }
    // A yes stores all specified forces of the body, so nspf is also the number of stored channels
    // that the table prints.
    if (s.map.open_count() > 0) rows.emplace_back(b, nspf);
    s.map.close();
  }
  PRILFD(2, s.LPU);
  if (rows.empty()) {
    PRITEX("No " + title + " is stored ", s.LPU);
    return;
  }
  PRITEX(title + " is stored for the following bodies:", s.LPU);
  PRILFD(1, s.LPU);
  PRITEX("BODY NO.  CHBDY     ", s.LPU);
  PRITEX("--------  --------  ", s.LPU);
  for (const auto& [b, n] : rows)
    write_line(s.LPU, fmt_x(5) + fmt_i(b, 4) + fmt_x(6) + pad(setup::body_name(b), 8) + fmt_x(2) +
                          fmt_i(n, 3) + " SPECIFIED FORCES");
}

void EXTSTO(const StorageArrays& s, ChannelGroup IGROUP, std::span<const I32> KXFO, I32& ierr) {
  const View1<const I32> kxfo(KXFO), a80(s.A80);
  const setup::GroupCounts<const I32> grpact(s.GRPACT);
  const View1<I32> iact(s.IACT);
  if (grpact(IGROUP) == 0) return;
  const I32 nbdy = layout::record_view(sy::kLayout, View1<const I32>(s.IKEY))(sy::NBDY);
  const kb::Lists l = lists(s);
  // A three-mode body with one external force whose KXFO word is 1 gets 1 to 3 for the sum, then
  // 10, 11 to 13 and 17 to 19. With another value in that word the last three are left out.
  for (I32 b = 1; b <= nbdy; ++b) {
    if (setup::act(iact, s.NGRP, b, IGROUP) <= 0) continue;
    const I32 n = a80.get_or(b, 1) == 2 ? 3 : 6;
    s.map.open(b, IGROUP);
    for (I32 c = 1; c <= n; ++c) s.map.add(c);
    for (I32 m = 1; m <= kword(s, b, kb::kExternalForceCount); ++m) {
      s.map.add(10 * m);
      for (I32 c = 1; c <= n; ++c) s.map.add(10 * m + c);
      if (kxfo.get_or(kword(s, b, l.xfo_int(m)), 0) == 1)
        for (I32 c = 7; c <= 9; ++c) s.map.add(10 * m + c);
    }
    s.map.close();
    if (s.map.full()) {
      ierr = -1;
      ERRMES("EXTSTO", 500, s.LPU, ierr);
      return;
    }
  }
}

}  // namespace orva
