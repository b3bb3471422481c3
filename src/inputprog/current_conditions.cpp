/*
 * Runs the edit cycle for current conditions on the environment work file and edits one condition
 * as a text table in the user's shell. INPCUR resets the held condition and hands it to
 * run_condition_cycle, which uses CurrentKind to parse, edit and write a group; the edit step goes
 * on to MODCUR. MODCUR works on a copy and gives it back only after the returned table has passed
 * its checks. The held condition stays between menu actions, so New starts from the values last
 * read or edited.
 */
#include "inputprog/current_conditions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/list_read.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "inputprog/condition_cycle.h"
#include "inputprog/environment_common.h"

namespace orva {
namespace {

using I32 = std::int32_t;

void reset_held_current() { held_current() = CurrentCondition{}; }

// Lines 3 to 9 of the group (identifier line and ruler before them).
void current_body(const CurrentCondition& c, std::vector<std::string>& out) {
  // Serves both the work file and the shell table. The order of identifier, count and rows of
  // speed, direction and level must stay the one that CurrentKind::read_back expects.
  out.push_back("'  CHCURR");
  out.push_back(pad(c.CHCURR, 8));
  out.push_back("'  NCUR");
  out.push_back(Line().x(5).i(c.NCUR, 2).str());
  out.push_back("'  CURVEL     CURDIR      CURLEV");
  const View1<const float> vel(c.CURVEL), dir(c.CURDIR), lev(c.CURLEV);
  for (I32 i = 1; i <= c.NCUR; ++i) {
    out.push_back(envfile::real_field(vel(i)) + envfile::real_field(dir(i)) +
                  envfile::real_field(lev(i)));
  }
  out.push_back(envfile::ruler('='));
}

struct CurrentKind {
  using Condition = CurrentCondition;
  static constexpr I32 key = envfile::kCurrent;
  static constexpr I32 option = 4;
  static constexpr std::string_view title = "KORVEL - current data";

  // Overwrites the condition piece by piece. If the data lines run out, the result still counts as
  // Read and the rest keeps its former values: with a count of 3 and only two rows, row 3 stays as
  // held before. After Refused the identifier is already replaced, and the cycle restores the
  // whole condition.
  static ReadBack read_back(LineCursor& cursor, Condition& c, const EnvironmentCall& call,
                            std::optional<std::string>& /*kept*/) {
    std::string line;
    if (!cursor.next_data(line)) return ReadBack::Read;
    c.CHCURR = condition_identifier(line);
    if (!cursor.next_data(line)) return ReadBack::Read;
    // The count goes through a local so that one above the limit reaches neither the condition nor
    // the loop that indexes the arrays.
    I32 n = c.NCUR;
    read_value(line, n);
    if (n > envfile::kMaxCount) {
      refuse_count("current levels", n, call.iterm);
      return ReadBack::Refused;
    }
    c.NCUR = n;
    const View1<float> vel(c.CURVEL), dir(c.CURDIR), lev(c.CURLEV);
    for (I32 i = 1; i <= c.NCUR; ++i) {
      if (!cursor.next_data(line)) return ReadBack::Read;
      // A short row sets only the columns it has: two words change speed and direction and leave
      // the level as it was.
      const std::vector<std::string> words = split_words(line, 3, 15);
      const View1<const std::string> w(words);
      if (w.size() >= 1) read_value(w(1), vel(i));
      if (w.size() >= 2) read_value(w(2), dir(i));
      if (w.size() >= 3) read_value(w(3), lev(i));
    }
    return ReadBack::Read;
  }

  static void edit(Condition& c, const EnvironmentCall& call, I32& ierr) {
    MODCUR(c.CHCURR, c.NCUR, c.CURVEL, c.CURDIR, c.CURLEV, call.ifile, call.iresu, call.iterm,
           call.nrpri, call.prinam, call.ipramt, call.iunit, ierr);
  }

  static void write(const Condition& c, std::vector<std::string>& out) {
    out.push_back(" CURRENT SPECIFICATION");
    out.push_back(envfile::ruler('='));
    current_body(c, out);
  }
};

}  // namespace

CurrentCondition& held_current() { return module_instance<CurrentCondition>(&reset_held_current); }

void INPCUR(I32 LUNENV, std::span<const std::string> KEYS, I32 NKEYS, I32& IFILE, I32& IRESU,
            I32 ITERM, I32 NRPRI, std::span<const std::string> PRINAM, std::span<const I32> IPRAMT,
            I32 IUNIT, I32& ierr) {
  const EditorRoutine routine("INPCUR", NRPRI, PRINAM, IPRAMT, IUNIT);
  CurrentCondition& held = held_current();
  held = CurrentCondition{};
  const EnvironmentCall call{LUNENV, KEYS,  NKEYS,  IFILE,  IRESU,
                             ITERM,  NRPRI, PRINAM, IPRAMT, IUNIT};
  run_condition_cycle<CurrentKind>(routine, held, call, ierr);
}

// Leaves ierr alone on success, so the caller must clear it first, as the cycle does before its
// edit step.
void MODCUR(std::string& CHCURR, I32& NCUR, std::span<float> CURVEL, std::span<float> CURDIR,
            std::span<float> CURLEV, I32& IFILE, I32& IRESU, I32 ITERM, I32 NRPRI,
            std::span<const std::string> PRINAM, std::span<const I32> IPRAMT, I32 IUNIT,
            I32& ierr) {
  const EditorRoutine routine("MODCUR", NRPRI, PRINAM, IPRAMT, IUNIT);
  CurrentCondition c;
  c.CHCURR = pad(CHCURR, 8);
  c.NCUR = NCUR;
  const auto copy_in = [](std::span<const float> from,
                          std::array<float, CurrentCondition::kLevels>& to) {
    for (std::size_t k = 0; k < to.size() && k < from.size(); ++k) to[k] = from[k];
  };
  copy_in(CURVEL, c.CURVEL);
  copy_in(CURDIR, c.CURDIR);
  copy_in(CURLEV, c.CURLEV);
  // The count is cut to what the caller's speed column can hold, then to 0..kLevels: a count of 5
  // with three speeds becomes 3, a negative one 0.
  const I32 levels = std::min<I32>(NCUR, static_cast<I32>(CURVEL.size()));
  c.NCUR = std::clamp<I32>(levels, 0, CurrentCondition::kLevels);

  std::vector<std::string> content = {envfile::ruler('='), " CURRENT SPECIFICATION",
                                      envfile::ruler('=')};
  current_body(c, content);
  // What the static reader would refuse is refused here, before anything is written.
  const auto read_back = [&](const std::vector<std::string>& lines) -> I32 {
    // All reading and checking is done on this copy, whose arrays the spans below refer to; c
    // takes it over only when no reason to refuse was found.
    CurrentCondition e = c;
    std::array<std::span<float>, 3> columns = {e.CURVEL, e.CURDIR, e.CURLEV};
    std::string reason =
        check_edited_table(lines, "current level", "NCUR", columns, e.CHCURR, e.NCUR);
    const View1<const float> vel(e.CURVEL), lev(e.CURLEV);
    // Stops after the first bad row. Within a row the speed test comes last and replaces the
    // level's message, so level 5 with speed -1 reports the speed. Zero passes both tests.
    for (I32 i = 1; reason.empty() && i <= e.NCUR; ++i) {
      if (lev(i) > 0.0f) {
        reason = Line().a("current level").i(i, 4).a(": CURRENT LEVEL CAN NOT BE POSITIVE").str();
      }
      if (vel(i) < 0.0f) {
        reason =
            Line().a("current level").i(i, 4).a(": CURRENT SPEED SHOULD NOT BE NEGATIVE").str();
      }
    }
    // The levels run one way: down, or up when the second lies above the first.
    const bool up = e.NCUR >= 2 && lev(2) > lev(1);
    for (I32 i = 3; reason.empty() && i <= e.NCUR; ++i) {
      if (up ? lev(i) < lev(i - 1) : lev(i) > lev(i - 1)) {
        reason =
            Line().a("current level").i(i, 4).a(": depths must be inreasing or decreasing").str();
      }
    }
    if (!reason.empty()) {
      refuse_table(reason, ITERM);
      return 1;
    }
    c = e;
    return 0;
  };
  I32 status = 0;
  edit_in_shell("CURR.TMP", "current", content, IFILE, IRESU, ITERM, IUNIT, read_back, status);
  if (status < 0) return routine.fail(100, ierr);
  // A refused table is handed on as a positive status, with the caller's condition still
  // untouched.
  if (status > 0) {
    ierr = status;
    return;
  }
  CHCURR = c.CHCURR;
  NCUR = c.NCUR;
  // Copies all rows, also those beyond NCUR, as far as each of the caller's columns reaches.
  for (std::size_t k = 0; k < c.CURVEL.size(); ++k) {
    if (k < CURVEL.size()) CURVEL[k] = c.CURVEL[k];
    if (k < CURDIR.size()) CURDIR[k] = c.CURDIR[k];
    if (k < CURLEV.size()) CURLEV[k] = c.CURLEV[k];
  }
}

}  // namespace orva
