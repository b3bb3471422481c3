/*
 * Fills in the method table and the wave heading lists for the load groups of each body before a
 * run. WAVMET wraps the caller's arrays in a WaveMethods object, and run() takes the groups in a
 * fixed order, skipping those without activity. A group step sets default methods, lets the user
 * change them when asking is on, prints the selected methods and, where interpolation was chosen,
 * builds direction lists with make_list. The steps share the activity marks, the method words and
 * the list storage, all of which live in the caller's arrays. A step that returns false has stored
 * a negative ierr_, which ends the run.
 */
#include "runsetup/wave_method_parameters.h"

#include <array>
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
#include "records/print_helpers.h"
#include "runadmin/channel_groups.h"
#include "runadmin/defaults_file.h"
#include "runadmin/print_pages.h"
#include "runadmin/runtime_parameters.h"
#include "runadmin/sysdb_body.h"
#include "runsetup/method_parameters.h"
#include "runsetup/setup_records.h"
#include "waves/spreading.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;
using G = ChannelGroup;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;

// The lists of a body are numbered from 1: list 1 serves first-order force, 2 motion, 3 and 6 wave
// drift for wind sea and swell, 4 the QTF force, and 5 and 7 drift damping for wind sea and swell.
// A new list needs a larger value here and caller arrays sized to match.
constexpr I32 kListWords = 7;  // heading lists per body
// Both defaults are in degrees, while the tables hold radians, so each use goes through RAD; 45
// degrees is stored as about 0.785.
constexpr float kDefaultDirmax = 45.0f;
constexpr float kDefaultDirinc = 5.0f;

const std::string kNoCorrection = "No correction due to heading changes";
const std::string kInterpolation = "Interpolation in time domain";

// Where a heading list takes its transfer-function directions from.
struct ListSource {
  // The span does not own its data. The directions of a body start at the sum of the two offset
  // words and run for as many values as the count word says: with offsets 20 and 101 and a count
  // of 5, they are elements 121 to 125.
  std::span<const float> array;
  sysdb::kbdy::Word count_word, offset1, offset2;
};

// One object serves one call of run(). It keeps references and spans into the caller's data, so it
// must not outlive the call that supplied them.
class WaveMethods {
 public:
  WaveMethods(I32 metwav, I32 nikbdy, std::span<const I32> kbdy, I32 ngrp, std::span<I32> iact,
              std::span<I32> grpact, std::span<const I32> ikey, std::span<I32> imeth, I32 ask,
              std::span<float> a677, I32 maxdir, std::span<I32> a685, std::span<float> a686,
              std::span<const float> posini, float wsdir, float swdir, I32 iswell, I32& ifile,
              I32& iresu, I32 irunmo, I32 iterm, I32 lpu)
      : metwav_(metwav),
        nikbdy_(nikbdy),
        kbdy_(kbdy),
        ngrp_(ngrp),
        iact_(iact),
        grpact_(grpact),
        imeth_(imeth),
        imeth_span_(imeth),
        iact_span_(iact),
        ask_(ask),
        a677_(a677),
        maxdir_(maxdir),
        a685_(a685),
        a686_(a686),
        posini_(posini),
        wsdir_(wsdir),
        swdir_(swdir),
        swell_(iswell > 0),
        ifile_(ifile),
        iresu_(iresu),
        irunmo_(irunmo),
        iterm_(iterm),
        lpu_(lpu),
        nbdy_(layout::record_view(sy::kLayout, View1<const I32>(ikey))(sy::NBDY)) {}

  I32 run(std::span<const float> f1tr, std::span<const float> r1tr, std::span<const float> wadr,
          std::span<const float> rqtf, std::span<const float> a58);

 private:
  // Returns a reference into the caller's table, so a changed mark outlives this object. A mark of
  // zero or less means the group is inactive for the body, 1 means pregenerated and 2 means time
  // domain. The steps here add 3 for a body whose heading correction is open to choice or in use.
  I32& act(I32 b, ChannelGroup g) { return setup::act(iact_, ngrp_, b, g); }
  // Word 1 normally holds the model and word 2 the heading correction. Menus write straight
  // through this reference, so an answer is in the table as soon as it is given.
  I32& m(I32 b, ChannelGroup g, I32 w) { return setup::meth(imeth_, ngrp_, b, g, w); }
  I32 k(I32 b, sysdb::kbdy::Word w) const { return setup::word(kbdy_, nikbdy_, b, w); }
  // Counts lie body by body, seven to a body: body 2, list 3 is element 10. The product is formed
  // in 64 bits before it is narrowed.
  I32& count(I32 b, I32 list) { return a685_(static_cast<I32>(static_cast<I64>(b - 1) * kListWords + list)); }
  // Word j of heading list `list` of body b.
  View1<float> section(I32 b, I32 list) {
    // Without room for directions the section is empty; the callers test its size before touching
    // an element. Otherwise body 2, list 3 with maxdir_ 10 starts at (7 + 3 - 1) * 10 + 1 = 91.
    if (maxdir_ < 1) return {};
    return a686_.part(static_cast<I32>((static_cast<I64>(b - 1) * kListWords + list - 1) * maxdir_ + 1),
                      maxdir_);
  }
  // The heading limit has no storage of its own: it is parked in the first word of the list it
  // belongs to, in radians, until make_list overwrites that word with directions. Anything that
  // needs the limit, such as the printed table, must therefore read it before the list is built.
  void set_dirmax(I32 b, I32 list, float rad) {
    const View1<float> s = section(b, list);
    if (s.size() >= 1) s(1) = rad;
  }
  float dirmax(I32 b, I32 list) {
    const View1<float> s = section(b, list);
    return s.size() >= 1 ? s(1) : 0.0f;
  }
  // Each body owns 18 words, so word 13 of body 2 is element 31. Words 13 to 18 take the yaw
  // increment for wave drift, in radians.
  float& dirinc(I32 b, I32 w) { return a677_(static_cast<I32>(static_cast<I64>(b - 1) * 18 + w)); }

  bool fail(I32 label);
  void terminal_heading(std::string_view text);
  bool heading_question(I32 b, std::string_view text, std::size_t column, I32 nalt,
                        std::span<const std::string> alts, I32& choice, I32 label);
  bool dirmax_prompt(I32 b, std::size_t key_list, std::initializer_list<I32> lists, I32 label);
  void table_head(std::string_view first, std::span<const std::string_view> lines,
                  std::string_view value_heading, bool plural);
  void row(I32 b, I32 code, std::string_view text, bool with_value, float rad);
  bool make_list(I32 b, I32 list, const ListSource& src, float wave_direction,
                 std::string_view word, std::size_t hyphens, std::string_view sea, I32 label);

  bool first_order(ChannelGroup group, I32 list, const ListSource& src, I32 label);
  bool drift_damping(const ListSource& src);
  bool second_order(const ListSource& src);
  bool qtf(const ListSource& src);

  I32 metwav_, nikbdy_;
  View1<const I32> kbdy_;
  I32 ngrp_;
  View1<I32> iact_;
  setup::GroupCounts<I32> grpact_;
  View1<I32> imeth_;
  // These cover the same storage as imeth_ and iact_. SPEMET takes the plain spans, and what it
  // writes is seen at once through m() and act().
  std::span<I32> imeth_span_, iact_span_;
  I32 ask_;
  View1<float> a677_;
  I32 maxdir_;
  View1<I32> a685_;
  View1<float> a686_;
  View1<const float> posini_;
  float wsdir_, swdir_;
  bool swell_;
  I32 &ifile_, &iresu_;
  I32 irunmo_, iterm_, lpu_, nbdy_;
  // Label of the latest heading step that was begun, or 0 before the first. Failures of the SPEMET
  // calls and of the QTF frequency menu are reported under it, so it must be set before a heading
  // step asks anything, not after.
  I32 last_label_ = 0;
  I32 ierr_ = 0;
  std::array<I32, 2> idword_ = {0, 0};
};

// Always returns false, so that a caller can record the error, report it and leave in a single
// return statement.
bool WaveMethods::fail(I32 label) {
  ierr_ = -1;
  write_line(lpu_, " *** ERROR OCCURED DURING MODIFICATION OF DEFAULT METHOD FOR");
  PRITEX("2.ND ORDER WAVE FORCE, CORRECTION DUE TO HEADING CHANGES:", lpu_);
  ERRMES("WAVMET", label, lpu_, ierr_);
  return false;
}

void WaveMethods::terminal_heading(std::string_view text) {
  if (irunmo_ != 0) return;
  PRILFD(3, iterm_);
  write_line(iterm_, " " + std::string(text));
  write_line(iterm_, " " + std::string(text.size(), '-'));
}

// Pads the text so that the body name starts at the given column, then fills the title to 80
// characters. With column 49 the text takes 48 characters and the name follows. nalt must not
// exceed the size of alts, because only the first nalt entries are handed on.
bool WaveMethods::heading_question(I32 b, std::string_view text, std::size_t column, I32 nalt,
                                   std::span<const std::string> alts, I32& choice, I32 label) {
  std::string title = pad(std::string(text), column - 1) + setup::body_name(b);
  title = pad(title, 80);
  I32 st = 0;
  MENU(ifile_, iresu_, idword_, title, nalt, alts.first(static_cast<std::size_t>(nalt)), 0, choice, st);
  // The short circuit means fail() runs only for a negative status, and its false then becomes the
  // result.
  return st >= 0 || fail(label);
}

// Asks for one limit in degrees and stores it in radians in all the given lists, so the wind sea
// and swell lists of a body share the same value. The lists must not have been built yet, since
// the limit occupies their first word.
bool WaveMethods::dirmax_prompt(I32 b, std::size_t key_list, std::initializer_list<I32> lists,
                                I32 label) {
  float deflt = kDefaultDirmax;
  const RuntimeParameters& rp = RUNTIMEPARAMETERS();
  if (run_flags().RUNPAR_FILE_GIVEN && rp.max_heading_change.given) {
    const std::vector<float>& v = rp.max_heading_change.value[key_list];
    // Bodies count from 1 and the runtime vector may be shorter than the number of bodies. With
    // two values given, body 3 keeps the default of 45 degrees.
    if (b <= static_cast<I32>(v.size())) deflt = View1<const float>(v)(b);
  }
  static const std::array<std::string, 1> kPrompt = {"Max heading change (deg)"};
  const std::array<float, 2> limits = {0.0f, 180.0f};
  std::array<float, 1> rval = {deflt};
  std::array<I32, 1> ival = {0};
  std::array<std::string, 1> cval = {""};
  I32 st = 0;
  INPUT(ifile_, iresu_, idword_, "", 1, "R", kPrompt, limits, rval, ival, cval, st);
  if (st < 0) return fail(label);
  for (const I32 list : lists) set_dirmax(b, list, RAD(rval[0]));
  return true;
}

void WaveMethods::table_head(std::string_view first, std::span<const std::string_view> lines,
                             std::string_view value_heading, bool plural) {
  PRILFD(2, lpu_);
  PRITEX(plural ? "The following methods have been selected for" : "The following method have been selected for", lpu_);
  PRITEX(first, lpu_);
  PRILFD(1, lpu_);
  for (const std::string_view l : lines) PRITEX(l, lpu_);
  PRILFD(1, lpu_);
  PRITEX(value_heading, lpu_);
  PRITEX("----  ------    ----  -----------                            ------------", lpu_);
}

// The text starts after 27 characters: 5 blanks, 3 for the number, 3 blanks, 8 for the name, 2
// blanks, 3 for the code and 3 blanks. The headings in table_head and the continuation line in
// qtf() rely on these widths. The value is given in radians and printed in degrees.
void WaveMethods::row(I32 b, I32 code, std::string_view text, bool with_value, float rad) {
  std::string line = fmt_x(5) + fmt_i(b, 3) + fmt_x(3) + pad(setup::body_name(b), 8) + fmt_x(2) +
                     fmt_i(code, 3) + fmt_x(3) + pad(text, 40);
  if (with_value) line += fmt_f(DEG(rad), 11, 4);
  write_line(lpu_, std::string(rtrim(line)));
}

// Turns the stored heading limit and the directions of the transfer function into the final list
// of one body, saves its length and prints it. The table of selected methods must be printed
// first, because this call destroys the limit kept in the list.
bool WaveMethods::make_list(I32 b, I32 list, const ListSource& src, float wave_direction,
                            std::string_view word, std::size_t hyphens, std::string_view sea,
                            I32 label) {
  const I32 n = k(b, src.count_word);
  const View1<float> out = section(b, list);
  I32 st = 0;
  // A body with a count below 1 gets an empty view, and its offsets are not read. Otherwise
  // subview reports through st when it cannot supply the requested range.
  const View1<const float> dirs =
      n >= 1 ? View1<const float>(src.array).subview(k(b, src.offset1) + k(b, src.offset2), n, st)
             : View1<const float>();
  if (st < 0 || out.size() < 1) {
    ierr_ = -1;
    write_line(lpu_, " *** ERROR *** No wave directions for the heading list " + std::to_string(list) +
                         " of body " + setup::body_name(b));
    ERRMES("WAVMET", label, lpu_, ierr_);
    return false;
  }
  // Must be read before DIRFFT, which receives the same section as output and writes directions
  // over the limit in its first word.
  const float hw = dirmax(b, list);
  I32 nsel = 0;
  // The position array has six values per body and the sixth is passed here: element 12 for body
  // 2.
  DIRFFT(n, dirs.all(), posini_(static_cast<I32>(static_cast<I64>(b - 1) * 6 + 6)), hw,
         wave_direction, nsel, out.all());
  if (nsel > maxdir_) {
    // The list has room for MAXDIR directions; the next list must not be overwritten.
    count(b, list) = 0;
    ierr_ = -1;
    write_line(lpu_, " *** ERROR *** " + std::to_string(nsel) +
                         " wave directions selected for body " + std::string(rtrim(setup::body_name(b))) +
                         ", heading list " + std::to_string(list) + ": the list holds " +
                         std::to_string(maxdir_));
    ERRMES("WAVMET", label, lpu_, ierr_);
    return false;
  }
  count(b, list) = nsel;
  PRILFD(1, lpu_);
  PRITEX(std::string(word) + " is calculated for " + setup::body_name(b) + " headings :", lpu_);
  PRITEX(std::string(hyphens, '-'), lpu_);
  if (!sea.empty()) {
    PRILFD(1, lpu_);
    PRITEX(sea, lpu_);
  }
  std::string line;
  // Six directions go on a line, and the last line is flushed even when it is short: 8 directions
  // print as 6 and 2. With none selected nothing is written.
  for (I32 j = 1; j <= nsel; ++j) {
    line += fmt_f(DEG(out(j)), 11, 4);
    if (j % 6 == 0 || j == nsel) {
      write_line(lpu_, fmt_x(5) + line);
      line.clear();
    }
  }
  return true;
}

// Steps 1 and 2: the first-order wave force (group 12, list 1) and motion (group 31, list 2).
bool WaveMethods::first_order(ChannelGroup group, I32 list, const ListSource& src, I32 label) {
  // Both first-order groups share this code; the flag picks the wording, the title column, the
  // runtime key and the extra effect on the retardation force.
  const bool force = group == G::kFirstOrderWaveForce;
  // With wave methods 3 and 4 only time-domain bodies get method words, and there is no heading
  // correction, so neither a question nor a list follows.
  if (metwav_ == 3 || metwav_ == 4) {
    for (I32 b = 1; b <= nbdy_; ++b)
      if (act(b, group) == 2) m(b, group, 1) = m(b, group, 2) = 1;
    return true;
  }
  if (metwav_ != 1 && metwav_ != 2) return true;
  bool any = false;
  for (I32 b = 1; b <= nbdy_; ++b) {
    if (act(b, group) <= 0) continue;
    m(b, group, 1) = 1;
    if (act(b, group) == 2) {
      m(b, group, 2) = 1;
    } else if (act(b, group) == 1) {
      // Interpolation is the starting choice for pregenerated bodies, and it needs a limit even if
      // nobody is asked. Mark 3 singles these bodies out for the question loop, while bodies
      // marked 2 are left alone.
      m(b, group, 2) = 2;
      set_dirmax(b, list, RAD(kDefaultDirmax));
      act(b, group) = 3;
      any = true;
    }
  }
  if (!any) return true;
  const std::string heading = force ? "1st order wave force, correction due to heading changes:"
                                    : "1st order motion, correction due to heading changes:";
  const std::array<std::string, 2> alts = {kNoCorrection, kInterpolation};
  last_label_ = label;
  if (ask_ == 1) {
    terminal_heading(heading);
    for (I32 b = 1; b <= nbdy_; ++b) {
      // Mark 3 is still present here only for bodies that received the default above. Declining
      // the correction puts the mark back to 1; accepting it leaves 3 in the caller's table.
      if (act(b, group) != 3) continue;
      I32& choice = m(b, group, 2);
      if (!heading_question(b, force ? "Heading changes 1st order wave force, " : "Heading changes 1st order motion, ",
                            force ? 49 : 45, 2, alts, choice, label))
        return false;
      if (choice == 1) {
        // run() has set this word to 2 for all bodies beforehand. Declining the correction of the
        // wave force also lowers it to 1, so that initialisation has to come before this step.
        if (force) m(b, G::kRetardationForce, 2) = 1;
        act(b, group) = 1;
      } else if (!dirmax_prompt(b, force ? dirmax::kFirstOrderWaveForce : dirmax::kFirstOrderMotion,
                                {list}, label)) {
        return false;
      }
    }
  }
  static constexpr std::array<std::string_view, 1> kLines = {"DIRMAX = maximum heading change"};
  table_head(heading, kLines,
             "IBDY  CHBODY    IMET  DESCRIPTION                            DIRMAX (DEG)", true);
  // This loop finishes before the lists are built below, since dirmax() still reads the limit from
  // the first word of the list.
  for (I32 b = 1; b <= nbdy_; ++b) {
    if (act(b, group) != 1 && act(b, group) != 3) continue;
    const I32 code = m(b, group, 2);
    row(b, code, code == 2 ? kInterpolation : kNoCorrection, code == 2, dirmax(b, list));
  }
  for (I32 b = 1; b <= nbdy_; ++b) {
    if ((act(b, group) == 1 || act(b, group) == 3) && m(b, group, 2) == 2 &&
        !make_list(b, list, src, wsdir_, force ? "1.ORDER WAVE FORCE" : "1.ORDER MOTION",
                   force ? 61 : 57, "", label))
      return false;
  }
  return true;
}

bool WaveMethods::drift_damping(const ListSource& src) {
  constexpr I32 kLabel = 340;
  if (metwav_ == 3 || metwav_ == 4) {
    for (I32 b = 1; b <= nbdy_; ++b)
      if (act(b, G::kWaveDriftDamping) == 2) m(b, G::kWaveDriftDamping, 2) = 1;
    return true;
  }
  if (metwav_ != 1 && metwav_ != 2) return true;
  bool any = false;
  for (I32 b = 1; b <= nbdy_; ++b) {
    if (act(b, G::kWaveDriftDamping) == 2) {
      m(b, G::kWaveDriftDamping, 2) = 1;
    } else if (act(b, G::kWaveDriftDamping) == 1) {
      any = true;
      // With a single direction there is nothing to interpolate between, so the correction is off
      // and the mark stays 1, which also keeps the body out of the question loop.
      if (k(b, kb::kNewerDampingDirections) == 1) {
        m(b, G::kWaveDriftDamping, 2) = 1;
      } else {
        m(b, G::kWaveDriftDamping, 2) = 2;
        // Both lists get a limit whether or not there is swell; list 7 is turned into directions
        // only when swell_ is set.
        set_dirmax(b, 5, RAD(kDefaultDirmax));
        set_dirmax(b, 7, RAD(kDefaultDirmax));
        act(b, G::kWaveDriftDamping) = 3;
      }
    }
  }
  if (!any) return true;
  const std::array<std::string, 2> alts = {kNoCorrection, kInterpolation};
  last_label_ = kLabel;
  if (ask_ == 1) {
    terminal_heading("Wave drift damping force, correction due to heading changes:");
    for (I32 b = 1; b <= nbdy_; ++b) {
      // Only bodies whose model word is already 2 on entry are asked, as this step does not write
      // word 1. The others keep the default set above.
      if (act(b, G::kWaveDriftDamping) != 3 || m(b, G::kWaveDriftDamping, 1) != 2) continue;
      I32& choice = m(b, G::kWaveDriftDamping, 2);
      if (!heading_question(b, "Heading changes wave drift damping,     ", 49, 2, alts, choice, kLabel))
        return false;
      if (choice == 1) {
        act(b, G::kWaveDriftDamping) = 1;
      } else if (!dirmax_prompt(b, dirmax::kWaveDriftDamping, {5, 7}, kLabel)) {
        return false;
      }
    }
  }
  static constexpr std::array<std::string_view, 3> kLines = {
      "DIRINC = increment in yaw to be used in derivation",
      "of wave drift damping force w.r. body heading ", "DIRMAX = maximum heading change"};
  table_head("Wave drift damping force, correction due to heading changes.", kLines,
             "IBDY  CHBODY    IMET  DESCRIPTION                            DIRINC/DIRMAX (DEG)", false);
  for (I32 b = 1; b <= nbdy_; ++b) {
    if (act(b, G::kWaveDriftDamping) != 1 && act(b, G::kWaveDriftDamping) != 3) continue;
    const I32 code = m(b, G::kWaveDriftDamping, 2);
    // Lists 5 and 7 hold the same limit at this point, so printing that of list 5 covers both.
    row(b, code, code == 2 ? kInterpolation : kNoCorrection, code == 2, dirmax(b, 5));
  }
  for (I32 b = 1; b <= nbdy_; ++b) {
    if ((act(b, G::kWaveDriftDamping) != 1 && act(b, G::kWaveDriftDamping) != 3) || m(b, G::kWaveDriftDamping, 2) != 2) continue;
    if (!make_list(b, 5, src, wsdir_, "WAVE DRIFT DAMPING FORCE", 61, "WIND SEA", kLabel)) return false;
    // The swell list uses the same transfer-function directions and limit as the wind sea list but
    // is centred on its own wave direction, swdir_.
    if (swell_ && !make_list(b, 7, src, swdir_, "WAVE DRIFT DAMPING FORCE", 61, "SWELL", kLabel))
      return false;
  }
  return true;
}

// Chooses the drift model first, separately for pregenerated and time-domain bodies, and then the
// heading correction. The order matters because the model decides which corrections may be
// offered.
bool WaveMethods::second_order(const ListSource& src) {
  constexpr I32 kLabel = 240;
  // Steps a and b: the drift model, pregenerated and in the time domain; the bodies of the
  // other kind are set aside by lifting their mark out of the active range.
  const auto set_aside = [&](I32 flag, I32 by) {
    // Matching both the mark and the mark plus 100 lets one helper lift and restore: with flag 2
    // and +100 a mark of 2 becomes 102, and with -100 that 102 becomes 2 again. The two calls must
    // come in pairs around SPEMET.
    for (I32 b = 1; b <= nbdy_; ++b)
      if (act(b, G::kWaveDriftForce) == flag || act(b, G::kWaveDriftForce) == flag + 100) act(b, G::kWaveDriftForce) += by;
  };
  bool pregenerated = false, time_domain = false;
  for (I32 b = 1; b <= nbdy_; ++b) {
    if (act(b, G::kWaveDriftForce) <= 0) continue;
    m(b, G::kWaveDriftForce, 1) = 2;
    pregenerated = pregenerated || act(b, G::kWaveDriftForce) == 1;
    time_domain = time_domain || act(b, G::kWaveDriftForce) == 2;
  }
  I32 st = 0;
  if (pregenerated) {
    static const std::array<std::string, 3> kModels = {"Initial position - average force",
                                                       "Newman model - pregeneration",
                                                       "Extension of drift coeff. to QTF"};
    set_aside(2, 100);
    SPEMET(ngrp_, iact_span_, imeth_span_, nbdy_, G::kWaveDriftForce, 1, 3, "2nd order wave drift force - pregenerate",
           kModels, 2, ask_, ifile_, iresu_, irunmo_, iterm_, lpu_, st);
    // Restored before the status is tested, so that the caller's marks are back to normal on the
    // error path too.
    set_aside(2, -100);
    if (st < 0) {
      ierr_ = -1;
      ERRMES("WAVMET", last_label_, lpu_, ierr_);
      return false;
    }
    // A pregenerated body using the average force at its initial position is marked 3, so it
    // reaches the heading question below even though its default there is no correction.
    for (I32 b = 1; b <= nbdy_; ++b)
      if (act(b, G::kWaveDriftForce) == 1 && m(b, G::kWaveDriftForce, 1) == 1) act(b, G::kWaveDriftForce) = 3;
  }
  if (time_domain) {
    static const std::array<std::string, 2> kModels = {"Average force from each time step",
                                                       "Newman model - time domain"};
    static const std::array<std::string, 1> kNewmanOnly = {"Newman model - time domain"};
    // Wave method 4 offers just the Newman model, as a menu with one entry. That entry is number
    // 1, while the table uses 2 for Newman, hence the translation after the call.
    const bool only_newman = metwav_ == 4;
    set_aside(1, 100);
    SPEMET(ngrp_, iact_span_, imeth_span_, nbdy_, G::kWaveDriftForce, 1, only_newman ? 1 : 2,
           "2nd order wave drift force - time domain",
           only_newman ? std::span<const std::string>(kNewmanOnly) : std::span<const std::string>(kModels),
           only_newman ? 1 : 2, ask_, ifile_, iresu_, irunmo_, iterm_, lpu_, st);
    set_aside(1, -100);
    if (st < 0) {
      ierr_ = -1;
      ERRMES("WAVMET", last_label_, lpu_, ierr_);
      return false;
    }
    if (only_newman)
      for (I32 b = 1; b <= nbdy_; ++b)
        if (act(b, G::kWaveDriftForce) == 2 && m(b, G::kWaveDriftForce, 1) == 1) m(b, G::kWaveDriftForce, 1) = 2;
  }
  // Wave methods 3 and 4 stop after the model: time-domain bodies get no correction, and no table
  // or list is made.
  if (metwav_ == 3 || metwav_ == 4) {
    for (I32 b = 1; b <= nbdy_; ++b)
      if (act(b, G::kWaveDriftForce) == 2) m(b, G::kWaveDriftForce, 2) = 1;
    return true;
  }
  if (metwav_ != 1 && metwav_ != 2) return true;
  bool any = false;
  for (I32 b = 1; b <= nbdy_; ++b) {
    if (act(b, G::kWaveDriftForce) <= 0) continue;
    any = any || act(b, G::kWaveDriftForce) == 1 || act(b, G::kWaveDriftForce) == 3;
    // Interpolation is the default only for a pregenerated body with a model other than average
    // force and a direction count other than 1. Every other active body starts with correction 1.
    if (act(b, G::kWaveDriftForce) == 1 && m(b, G::kWaveDriftForce, 1) != 1 && k(b, kb::kDriftDirections) != 1) {
      m(b, G::kWaveDriftForce, 2) = 4;
      set_dirmax(b, 3, RAD(kDefaultDirmax));
      set_dirmax(b, 6, RAD(kDefaultDirmax));
      // The increments are filled in as well, although interpolation does not use them.
      for (I32 w = 13; w <= 18; ++w) dirinc(b, w) = RAD(kDefaultDirinc);
      act(b, G::kWaveDriftForce) = 3;
    } else {
      m(b, G::kWaveDriftForce, 2) = 1;
    }
  }
  static const std::array<std::string, 4> kCorrections = {
      kNoCorrection, "One-sided derivative", "Two-sided derivative", kInterpolation};
  last_label_ = kLabel;
  if (ask_ == 1) {
    terminal_heading("2.nd order wave drift, correction due to heading changes:");
    if (metwav_ == 2 && irunmo_ == 0) {
      static const std::array<std::string, 3> kNote = {
          "NOTE: This parameter is dummy for bodies which",
          "      calculate average force from each time step",
          "      in the time domain (cos-series)"};
      DISTEX(0, 0, 3, kNote);
    }
    for (I32 b = 1; b <= nbdy_; ++b) {
      if (act(b, G::kWaveDriftForce) != 3) continue;
      I32& choice = m(b, G::kWaveDriftForce, 2);
      // Interpolation is the fourth alternative, so offering only three withholds it from a body
      // that uses the average force at its initial position.
      const I32 nalt = m(b, G::kWaveDriftForce, 1) >= 2 ? 4 : 3;
      if (!heading_question(b, "Heading changes 2nd order wave drift, ", 49, nalt, kCorrections, choice, kLabel))
        return false;
      if (choice == 2 || choice == 3) {
        static const std::array<std::string, 2> kExplain = {
            "DIRINC = Increment in yaw to be used in derivation",
            "of wave drift force w.r. body heading (deg)"};
        DISTEX(0, 0, 2, kExplain);
        static const std::array<std::string, 1> kPrompt = {"Increment in yaw - DIRINC"};
        const std::array<float, 2> limits = {0.0f, 90.0f};
        std::array<float, 1> rval = {kDefaultDirinc};
        std::array<I32, 1> ival = {0};
        std::array<std::string, 1> cval = {""};
        st = 0;
        INPUT(ifile_, iresu_, idword_, "", 1, "R", kPrompt, limits, rval, ival, cval, st);
        if (st < 0) return fail(kLabel);
        // All six words get the same increment, which is why the table below can print word 13
        // alone.
        for (I32 w = 13; w <= 18; ++w) dirinc(b, w) = RAD(rval[0]);
      } else if (choice == 4) {
        if (!dirmax_prompt(b, dirmax::kWaveDrift, {3, 6}, kLabel)) return false;
      } else {
        act(b, G::kWaveDriftForce) = 1;
      }
    }
  }
  static constexpr std::array<std::string_view, 3> kLines = {
      "DIRINC = increment in yaw to be used in derivation",
      "of wave drift force w.r. body heading ", "DIRMAX = maximum heading change"};
  table_head("2.nd order wave drift, correction due to heading changes.", kLines,
             "IBDY  CHBODY    IMET  DESCRIPTION                            DIRINC/DIRMAX (DEG)", false);
  for (I32 b = 1; b <= nbdy_; ++b) {
    if (act(b, G::kWaveDriftForce) != 1 && act(b, G::kWaveDriftForce) != 3) continue;
    const I32 code = m(b, G::kWaveDriftForce, 2);
    // The range test guards the 1-based lookup; a code outside 1 to 4 prints an empty description
    // and no value.
    const std::string text = code >= 1 && code <= 4 ? View1<const std::string>(std::span(kCorrections))(code) : "";
    // Code 4 shows the heading limit and codes 2 and 3 the yaw increment. Code 1 prints no value,
    // so the increment passed along with it is ignored.
    row(b, code, text, code >= 2 && code <= 4, code == 4 ? dirmax(b, 3) : dirinc(b, 13));
  }
  // Lists are made only for marks 1 and 3, so a case with time-domain bodies alone is finished
  // once the table is printed.
  if (!any) return true;
  for (I32 b = 1; b <= nbdy_; ++b) {
    if ((act(b, G::kWaveDriftForce) != 1 && act(b, G::kWaveDriftForce) != 3) || m(b, G::kWaveDriftForce, 2) != 4) continue;
    if (!make_list(b, 3, src, wsdir_, "2.ORDER WAVE DRIFT FORCE", 67, "WIND SEA", kLabel)) return false;
    if (swell_ && !make_list(b, 6, src, swdir_, "2.ORDER WAVE DRIFT FORCE", 67, "SWELL", kLabel))
      return false;
  }
  return true;
}

// Settles the frequency and direction treatment in word 1 and the heading correction in word 2.
// All active bodies go through both parts, whatever the wave method.
bool WaveMethods::qtf(const ListSource& src) {
  constexpr I32 kLabel = 640;
  static const std::array<std::string, 3> kFrequency = {"Use diagonal with Newman's method",
                                                        "Expand diagonal (Newman's approx.)",
                                                        "Full QTF"};
  static const std::array<std::string, 2> kDirection = {"Only single direction allowed",
                                                        "Double summation on directions"};
  for (I32 b = 1; b <= nbdy_; ++b) {
    if (act(b, G::kQtfForce) <= 0) continue;
    const bool fixed = k(b, kb::kQtfMode) >= 2;
    // The full QTF is offered only when the two frequency counts agree. The default is the last
    // alternative offered, so 3 when they agree and 2 when they do not.
    const I32 nalt = k(b, kb::kQtfFrequencies) == k(b, kb::kQtfFrequencies2) ? 3 : 2;
    const I32 f = fixed ? 3 : nalt;
    // Summation over two directions needs equal direction counts above 1; otherwise a single
    // direction is used.
    const I32 d = k(b, kb::kQtfDirections) == k(b, kb::kQtfDirections2) && k(b, kb::kQtfDirections) > 1 ? 2 : 1;
    // Packs both choices in one number, with the direction in the tens and the frequency choice
    // less one in the units: d = 2 and choice 3 give 22, d = 1 and choice 2 give 11. Choice 1 is
    // stored as plain 1, without a direction part.
    const auto code = [d](I32 choice) { return choice == 1 ? 1 : 10 * d + choice - 1; };
    m(b, G::kQtfForce, 1) = code(f);
    // A mode of 2 or more fixes the full QTF, so the body is not asked.
    if (fixed) continue;
    if (irunmo_ == 0) {
      PRILFD(1, iterm_);
      write_line(iterm_, " Frequency variation of QTF force");
      write_line(iterm_, " --------------------------------");
    }
    if (ask_ != 1) continue;
    std::string title = pad("Frequency variation of QTF force  " + setup::body_name(b), 50);
    I32 choice = f, st = 0;
    MENU(ifile_, iresu_, idword_, title, nalt, std::span(kFrequency).first(static_cast<std::size_t>(nalt)), 0,
         choice, st);
    if (st < 0) {
      ierr_ = -1;
      ERRMES("WAVMET", last_label_, lpu_, ierr_);
      return false;
    }
    m(b, G::kQtfForce, 1) = code(choice);
  }
  PRILFD(2, lpu_);
  PRITEX("The following methods have been selected for QTF", lpu_);
  PRILFD(1, lpu_);
  PRITEX("IBDY  CHBODY    IMET  Description", lpu_);
  PRITEX("----  ------    ----  -----------", lpu_);
  for (I32 b = 1; b <= nbdy_; ++b) {
    if (act(b, G::kQtfForce) <= 0) continue;
    const I32 code = m(b, G::kQtfForce, 1);
    const std::string head = fmt_x(5) + fmt_i(b, 3) + fmt_x(3) + pad(setup::body_name(b), 8) +
                             fmt_x(2) + fmt_i(code, 3) + fmt_x(3);
    // Must be handled before the decoding below, which would read 1 as frequency choice 2 with
    // direction 0.
    if (code == 1) {
      write_line(lpu_, std::string(rtrim(head + pad(kFrequency[0], 40))));
      continue;
    }
    // Reverses the packing: 22 gives frequency choice 3 and direction 2.
    const I32 f = code % 10 + 1, d = code / 10;
    const std::string ftext = f >= 1 && f <= 3 ? View1<const std::string>(std::span(kFrequency))(f) : "";
    const std::string dtext = d >= 1 && d <= 2 ? View1<const std::string>(std::span(kDirection))(d) : "";
    write_line(lpu_, std::string(rtrim(head + fmt_a(pad(ftext, 40), 53))));
    // The 27 blanks equal the width of the leading columns, which puts the direction text directly
    // under the frequency text.
    write_line(lpu_, std::string(rtrim(fmt_x(27) + fmt_a(pad(dtext, 40), 53))));
  }
  // The heading correction, whatever the wave method.
  for (I32 b = 1; b <= nbdy_; ++b) {
    if (act(b, G::kQtfForce) <= 0) continue;
    // Unlike in the other steps, every active body starts with interpolation and mark 3, whatever
    // its earlier mark or its number of directions.
    m(b, G::kQtfForce, 2) = 2;
    set_dirmax(b, 4, RAD(kDefaultDirmax));
    act(b, G::kQtfForce) = 3;
  }
  const std::array<std::string, 2> alts = {kNoCorrection, kInterpolation};
  last_label_ = kLabel;
  if (ask_ == 1) {
    terminal_heading("QTF force, correction due to heading changes:");
    for (I32 b = 1; b <= nbdy_; ++b) {
      if (act(b, G::kQtfForce) != 3) continue;
      I32& choice = m(b, G::kQtfForce, 2);
      if (!heading_question(b, "Heading changes QTF force, ", 28, 2, alts, choice, kLabel)) return false;
      if (choice == 1) {
        act(b, G::kQtfForce) = 1;
      } else if (!dirmax_prompt(b, dirmax::kQtfForce, {4}, kLabel)) {
        return false;
      }
    }
  }
  static constexpr std::array<std::string_view, 1> kLines = {"DIRMAX = maximum heading change"};
  table_head("QTF force, correction due to heading changes:", kLines,
             "IBDY  CHBODY    IMET  Description                            DIRMAX (DEG)", true);
  for (I32 b = 1; b <= nbdy_; ++b) {
    if (act(b, G::kQtfForce) != 1 && act(b, G::kQtfForce) != 3) continue;
    const I32 code = m(b, G::kQtfForce, 2);
    row(b, code, code == 2 ? kInterpolation : kNoCorrection, code == 2, dirmax(b, 4));
  }
  for (I32 b = 1; b <= nbdy_; ++b) {
    if ((act(b, G::kQtfForce) == 1 || act(b, G::kQtfForce) == 3) && m(b, G::kQtfForce, 2) == 2 &&
        !make_list(b, 4, src, wsdir_, "2.ORDER WAVE DRIFT FORCE", 67, "", kLabel))
      return false;
  }
  return true;
}

I32 WaveMethods::run(std::span<const float> f1tr, std::span<const float> r1tr,
                     std::span<const float> wadr, std::span<const float> rqtf,
                     std::span<const float> a58) {
  // Done for every body before any group, because first_order may lower the word to 1 for a body
  // that declines the correction of the wave force.
  for (I32 b = 1; b <= nbdy_; ++b) m(b, G::kRetardationForce, 2) = 2;
  if (grpact_(G::kFirstOrderWaveForce) > 0 &&
      !first_order(G::kFirstOrderWaveForce, 1, {f1tr, kb::kWaveTrfDirections, kb::kWaveTrfFrequencies, kb::kF1trStart}, 120))
    return ierr_;
  if (grpact_(G::kWaveFrequencyMotion) > 0 &&
      !first_order(G::kWaveFrequencyMotion, 2, {r1tr, kb::kMotionTrfDirections, kb::kMotionTrfFrequencies, kb::kR1trStart}, 520))
    return ierr_;
  if (grpact_(G::kWaveDriftDamping) != 0 &&
      !drift_damping({a58, kb::kNewerDampingDirections, kb::kNewerDampingFrequencies, kb::kNewerDampingStart}))
    return ierr_;
  if (grpact_(G::kWaveDriftForce) > 0 &&
      !second_order({wadr, kb::kDriftDirections, kb::kDriftFrequencies, kb::kWadrStart}))
    return ierr_;
  if (grpact_(G::kQtfForce) > 0 && !qtf({rqtf, kb::kQtfDirections, kb::kQtfFrequencies, kb::kRqtfStart}))
    return ierr_;
  if (grpact_(G::kWaveElevation) > 0) {
    // The elevation and particle motion groups use one row more than there are bodies, so the
    // activity and method tables must have room for nbdy_ + 1 rows.
    for (I32 r = 1; r <= nbdy_ + 1; ++r) {
      if (act(r, G::kWaveElevation) <= 0) continue;
      m(r, G::kWaveElevation, 1) = 1;
      // Wave method 4 gets storing option 1 without a question, whereas methods 1 to 3 settle it
      // through SPEMET below.
      if (metwav_ == 4) m(r, G::kWaveElevation, 2) = 1;
    }
    if (metwav_ >= 1 && metwav_ <= 3) {
      static const std::array<std::string, 2> kStoring = {"Resultant, ie. sum of all directions",
                                                          "Stored separate for each direction"};
      I32 st = 0;
      SPEMET(ngrp_, iact_span_, imeth_span_, nbdy_, G::kWaveElevation, 2, 2, "Storing of wave elevation ", kStoring, 1,
             ask_, ifile_, iresu_, irunmo_, iterm_, lpu_, st);
      if (st < 0) {
        ierr_ = -1;
        ERRMES("WAVMET", last_label_, lpu_, ierr_);
        return ierr_;
      }
    }
  }
  if (grpact_(G::kWaveParticleMotion) > 0) {
    for (I32 r = 1; r <= nbdy_ + 1; ++r)
      if (act(r, G::kWaveParticleMotion) > 0) m(r, G::kWaveParticleMotion, 1) = m(r, G::kWaveParticleMotion, 2) = 1;
  }
  return 0;
}

}  // namespace

void WAVMET(I32 METWAV, I32 NIKBDY, std::span<const I32> KBDY, I32 NGRP, std::span<I32> IACT,
            std::span<I32> GRPACT, std::span<const I32> IKEY, std::span<I32> IMETH, I32 IASK,
            std::span<float> A677, I32 MAXDIR, std::span<I32> A685, std::span<float> A686,
            std::span<const float> POSINI, float WSDIR, float SWDIR, I32 ISWELL,
            std::span<const float> F1TR, std::span<const float> R1TR, std::span<const float> WADR,
            std::span<const float> RQTF, std::span<const float> A58, I32& IFILE, I32& IRESU,
            I32 IRUNMO, I32 ITERM, I32 LPU, I32& ierr) {
  WaveMethods w(METWAV, NIKBDY, KBDY, NGRP, IACT, GRPACT, IKEY, IMETH, IASK, A677, MAXDIR, A685,
                A686, POSINI, WSDIR, SWDIR, ISWELL, IFILE, IRESU, IRUNMO, ITERM, LPU);
  const I32 st = w.run(F1TR, R1TR, WADR, RQTF, A58);
  // ierr is written only on failure. After a successful call it still holds what the caller put
  // there, so the caller must set it beforehand.
  if (st < 0) ierr = -1;
}

}  // namespace orva
