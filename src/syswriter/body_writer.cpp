/*
 * Runs the dialogue that writes body data from the work array iwa to a file. WRIBDY offers the
 * targets again and again until the user returns, and passes the environment array to WRSYST for
 * the system description file or calls WRGORV for the other one. WRSYST makes its changes in a
 * working copy on one file unit: it finds or defines the body, then sends each chosen data group
 * through SYSUPB. A visit ends either in commit, which puts a changed copy in place of the file,
 * or in fail, which discards it. A new file first gets a head, and only if its water depth reads
 * back from the text to exactly the same number.
 */
#include "syswriter/body_writer.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/test_print_frame.h"
#include "runadmin/unit_texts.h"
#include "store/dms.h"
#include "store/file_opener.h"
#include "syswriter/body_group_writers.h"
#include "syswriter/body_storage.h"
#include "syswriter/card_sink.h"
#include "syswriter/gorval_file.h"
#include "syswriter/system_update.h"

namespace orva {

namespace {

// The empty check must come first, since front() on an empty view is undefined. An empty line
// therefore counts as data, not as a comment.
bool is_comment(std::string_view line) { return !line.empty() && line.front() == '\''; }

// The leading apostrophe makes the ruler a comment line by the test in is_comment, so it can stand
// between data lines of the file.
const std::string kStarRuler = "'" + std::string(60, '*');
const std::string kBoxEdge = "+" + std::string(71, '-') + "+";

// A text on the terminal and the print file (or the other way round).
void both(std::string_view text, std::int32_t first, std::int32_t second) {
  PRITEX(text, first);
  PRITEX(text, second);
}

// "<head>" with the number written right-justified into columns 10-12 of the text.
std::string numbered(std::int32_t n, std::string_view rest) {
  // The number ends in column 12, and the rulers under these texts are sized by that: " will be
  // updated" adds 16 characters and gets 28 dashes, the deletion text adds 46 and gets 58. A
  // changed text needs its ruler changed too.
  return Line().a("Body no.").t(10).i(n, 3).a(rest).str();
}

// The 14 lines of a new file's head.
void write_head(std::span<const float> ENV, LineSink& out) {
  const auto env = layout::record_view(body_store::environment::kLayout, View1<const float>(ENV));
  // A record too short to contain the depth word is read as depth 0, for which the depth line of
  // the head comes out empty. WRSYST turns such a depth away before it gets here.
  const float depth = env.size() >= body_store::environment::kWaterDepth.position()
                          ? env(body_store::environment::kWaterDepth)
                          : 0.0f;
  out.put(padded(kStarRuler, 80));
  out.put("SYSTEM DESCRIPTION ORVA");
  out.put(kStarRuler);
  out.put("'txsys, 3 lines");
  for (int k = 0; k < 3; ++k) out.put(std::string(60, ' '));
  for (const std::string& l : system_head_values(depth)) out.put(l);
  out.put(kStarRuler);
  out.put("END");
  out.put(kStarRuler);
}

// How deep the body in memory reaches at least below the still water line (0 when nothing in
// memory says): its deepest hull point and its centre of gravity, each placed by the body's
// location when the body is not heeled or trimmed there.
struct Reach {
  float depth = 0.0f;
  // Refers to string literals in body_reach, so the view stays valid after the function has
  // returned.
  std::string_view what;
};
Reach body_reach(std::span<const std::int32_t> iwa) {
  namespace bs = body_store;
  const auto reals = [&](std::int32_t a) { return dms::array_view<const float>(iwa, a); };
  const auto idx = bs::body_status(dms::array_view<const std::int32_t>(iwa, bs::array::kBodyStat));
  // A status table that ends before the asked word counts as not set, so a short table never leads
  // to a read past its end.
  const auto flag = [&](bs::StatusWord w) { return w.position() <= idx.size() ? idx(w) : 0; };
  float zloc = 0.0f;
  if (flag(bs::BodyStat::kLocation) == 1) {
    const View1<const float> loc = reals(bs::array::kLocation);
    if (loc.size() >= 6) {
      // With a nonzero fourth or fifth location value, adding the vertical position alone would
      // not give true depths. The empty Reach has depth 0, so no warning follows from it.
      if (loc(4) != 0.0f || loc(5) != 0.0f) return {};
      zloc = loc(3);
    }
  }
  Reach r;
  // Depth is counted positive downwards: zloc = -2 and z = -10 give 12. As r.depth starts at 0,
  // points at or above the water line are ignored, and on a tie the hull, which is examined first,
  // keeps its wording.
  const auto deeper = [&](float z, std::string_view what) {
    if (-(zloc + z) > r.depth) r = {-(zloc + z), what};
  };
  if (flag(bs::BodyStat::kGeometry) == 1) {
    const View1<const float> xyz = reals(bs::array::kCurvePoints);
    // The points lie as triplets with the vertical coordinate third, so the loop reads elements 3,
    // 6, 9 and so on.
    for (std::int32_t k = 3; k <= xyz.size(); k += 3) deeper(xyz(k), "its hull reaches");
  }
  if (flag(bs::BodyStat::kMassCoefficients) == 1) {
    const View1<const float> cog = reals(bs::array::kCog);
    if (cog.size() >= 3) deeper(cog(3), "its centre of gravity lies");
  }
  return r;
}

}  // namespace

// Gives the shortest decimal text, with one to nine decimals, that card_real_value reads back as
// the identical float, right-justified to at least nine characters. For 12.25 one decimal does not
// read back equal, two do, and the result is "12.25" behind four blanks. The result is empty for
// zero, negative, infinite or NaN input and for values that need more decimals: 1e-10 would read
// back as 0. Callers take the empty text as a refusal.
std::string head_depth_field(float depth) {
  if (!std::isfinite(depth) || !(depth > 0.0f)) return {};
  // The card reader examines nine decimals.
  for (int d = 1; d <= 9; ++d) {
    const std::string text(trim(fmt_f(depth, 60, d)));
    float back = 0.0f;
    if (card_real_value(text, back) && back == depth) {
      return text.size() < 9 ? std::string(9 - text.size(), ' ') + text : text;
    }
  }
  return {};
}

namespace {
// A value in a message: as the head would write it, else in scientific form.
std::string number(float v) {
  // A refused depth has no field text, so the scientific form is what lets the refusal message
  // show a value at all.
  const std::string field = head_depth_field(v);
  return std::string(trim(field.empty() ? fmt_es(v, 13, 5) : field));
}
}  // namespace

// Only a depth without an exact field text is refused. A depth smaller than the body's reach gives
// a warning and still returns true, so the file is written. Messages go to both units, cut to 80
// characters.
bool head_depth_writable(std::span<const std::int32_t> iwa, float depth, std::int32_t ITERM,
                         std::int32_t IUNIT) {
  const auto say = [&](const std::string& line) {
    for (const std::int32_t u : {IUNIT, ITERM}) PRITEX(line.substr(0, 80), u);
  };
  if (head_depth_field(depth).empty()) {
    PGCHCK(4);
    for (const std::int32_t u : {IUNIT, ITERM}) PRILFD(1, u);
    say("*** ERROR ***  Water depth " + number(depth) + " refused:");
    // The 15 blanks set the reason under the text that follows "*** ERROR ***" and its two blanks.
    say(std::string(15, ' ') + (depth > 0.0f && std::isfinite(depth)
                                    ? "the system file cannot hold it to its digits"
                                    : "it must be a positive number"));
    say("The system description file is not written");
    return false;
  }
  const Reach r = body_reach(iwa);
  if (depth < r.depth) {
    PGCHCK(3);
    for (const std::int32_t u : {IUNIT, ITERM}) PRILFD(1, u);
    say("*** WARNING ***  Water depth " + number(depth) + " is less than the body's draught:");
    say("                 " + std::string(r.what) + " " + number(r.depth) +
        " below the still water line");
  }
  return true;
}

std::vector<std::string> system_head_values(float depth) {
  const UnitNames& names = unit_names();
  MassUnitScale scale;
  // The classification has to succeed before scale is looked at. A factor of 1000 selects
  // densities of 1.025 and 0.00125 per volume; any other mass unit, also one that is not
  // recognised, gets 1025 and 1.25.
  const bool megagram = classify_mass_unit(names.mass, scale) && scale.factor == 1000.0f;
  return {"'LENUNI TIMUNI MASUNI GRAV  RHOW  RHOA",
          Line()
              .a(names.length, 8)
              .a(names.time, 8)
              .a(names.mass, 8)
              .a(" ")
              .a(megagram ? "  9.81  1.025 0.00125" : "  9.81  1025.   1.25")
              .str(),
          "'DEPTH  DIRSLO   SLOPE", head_depth_field(depth)};
}

// Sets ierr only on failure, to -1, so the caller must pass in a value that is not negative to
// tell the outcomes apart. BODYID is changed for the caller too when a new body is defined.
void WRSYST(std::span<std::int32_t> iwa, std::span<const float> ENV, std::string& BODYID,
            std::int32_t ICOF, std::string_view SYSID, std::string_view INIID, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr) {
  const TestPrintFrame trace("WRSYST", NRPRI, PRINAM, IPRAMT, IUNIT);
  const auto& top = sysfile::top_level_keys();
  const auto& bdy = sysfile::body_group_keys();
  std::array<std::int32_t, 2> idword{0, 0};
  // The number ERRMES reports. The lambda fail reads it by reference at the moment of failure, so
  // each stage below must set it before its first call that can fail.
  std::int32_t label = 2000;
  const std::int32_t lun = ISETMC(mc::kSystemDescriptionUnit);
  // The whole visit changes a working copy beside the file (every group goes there), which
  // replaces the file once, when the visit ends: a stop or a failure on the way leaves the file
  // as it was.
  std::string final_name;
  // The flag changed decides in commit whether the copy replaces the file. A visit that only lists
  // groups leaves it false, and the copy is then dropped.
  bool exists = false, changed = false;
  // A refused write leaves the file closed, so that the next program opening it finds it free.
  const auto fail = [&] {
    ierr = -1;
    ERRMES("WRSYST", label, IUNIT, ierr);
    // An empty final_name means that no replacement was begun, so there is nothing to discard and
    // no statement about the file to print.
    if (!final_name.empty()) {
      discard_replacements_of({final_name});
      const std::string kept = (std::string(exists ? "The file is left as it was: "
                                                   : "The file is not written: ") +
                                final_name)
                                   .substr(0, 80);
      for (const std::int32_t u : {IUNIT, ITERM}) PRITEX(kept, u);
    }
    if (units().connected(lun)) units().close(lun);
  };
  // The working copy in place of the file; false (said) when it cannot be.
  const auto commit = [&] {
    // The unit must let go of the working copy before the copy is moved into place or discarded.
    if (units().connected(lun)) units().close(lun);
    if (!changed) {
      discard_replacements_of({final_name});
      return true;
    }
    return commit_replacements_of({final_name}, ITERM, IUNIT);
  };
  std::string fname(60, ' ');
  std::int32_t status = 0;
  FILADM(1, fadm::kOpenQuietly, 1, ftype::kSystemDescription, SYSID, INIID, fname, IFILE, IRESU,
         IBATCH, ITERM, IUNIT, status);
  const std::string shown_name(rtrim(fname));
  final_name = shown_name;
  exists = status >= 0;
  std::string refusal;
  const std::string working = begin_replacement(final_name, refusal);
  if (working.empty()) {
    if (units().connected(lun)) units().close(lun);
    PRITEX(("*** ERROR ***  " + final_name + " CANNOT BE REPLACED : " + refusal).substr(0, 80),
           IUNIT);
    // The refusal has just been printed and no working copy exists; clearing the name keeps fail
    // from discarding one and from printing a second message about the file.
    final_name.clear();
    fail();
    return;
  }
  if (exists) {
    // The copy, byte for byte, opened where the file was.
    units().close(lun);
    std::error_code ec;
    std::filesystem::copy_file(final_name, working,
                               std::filesystem::copy_options::overwrite_existing, ec);
    OpenOptions options;
    options.status = FileStatus::Old;
    if (ec || units().open(lun, working, options) != 0) {
      fail();
      return;
    }
  }
  std::int32_t nbody = 0, ibody = 0;
  bool new_body = false;
  if (!exists) {
    // The head must hold the depth korvel was given, to its digits, before the file exists.
    const float depth =
        layout::record_view(body_store::environment::kLayout, View1<const float>(ENV))
            .get_or(body_store::environment::kWaterDepth, 0.0f);
    if (!head_depth_writable(iwa, depth, ITERM, IUNIT)) {
      fail();
      return;
    }
    status = 0;
    FILOPN(working, lun, 3, 10, 1, 0, 0, 0, IUNIT, status);
    if (status < 0) {
      fail();
      return;
    }
    // The head alone is a change worth keeping: a user who leaves at the first group menu still
    // gets a file with its head.
    changed = true;
    UnitSink out(lun);
    write_head(ENV, out);
    if (out.status() != 0) {
      fail();
      return;
    }
    PGCHCK(4);
    for (const std::int32_t u : {IUNIT, ITERM}) {
      PRILFD(2, u);
      PRITEX(("File heading has been written to " + shown_name).substr(0, 80), u);
      PRITEX(std::string(39, '-'), u);
    }
    new_body = true;
  } else {
    // The bodies on the file, up to its END line.
    label = 500;
    // Counts the body heads up to END, which gives nbody and the numbers the user can choose from.
    // Comment lines are skipped before EXTRDG sees them, and an unreadable key ends the visit.
    units().rewind(lun);
    std::string line;
    while (units().read_line(lun, line) == 0) {
      if (is_comment(line)) continue;
      std::int32_t index = 0;
      EXTRDG(line, top, index, sysfile::kTopKeys, NRPRI, PRINAM, IPRAMT, IUNIT, status);
      if (status < 0) {
        fail();
        return;
      }
      if (index == sysfile::kEnd) break;
      if (index != sysfile::kBodyHead) continue;
      if (++nbody == 1) {
        PRILFD(1, ITERM);
        PRILFD(1, IUNIT);
        both("The following bodies are defined on file", ITERM, IUNIT);
        both(std::string(40, '-'), ITERM, IUNIT);
      }
      if (nbody % 5 == 0) PGCHCK(5);
      std::string id;
      // The identifier is the first line after the body head that is not a comment. If the file
      // ends while comments are being skipped, the last comment is still in id and is blanked
      // below.
      while (units().read_line(lun, id) == 0 && is_comment(id)) {
      }
      if (is_comment(id)) id.clear();
      both(Line().a("Body no. ").i(nbody, 3).a(" identifier : ").a(padded(id, 8)).str(), ITERM,
           IUNIT);
    }
    // The body.
    label = 600;
    PRITEX("New body may be defined by giving new number", ITERM);
    PRITEX("return by 0", ITERM);
    const std::array<std::string, 1> prompts = {"Specify body number to be updated"};
    // One more than the count is allowed and means a new body: with 3 bodies on the file the
    // answers are 0 to 4, and 4 defines a new one.
    const std::array<float, 2> limits = {0.0f, static_cast<float>(nbody + 1)};
    std::array<float, 1> rval{0};
    std::array<std::int32_t, 1> ival{1};
    std::array<std::string, 1> cval{std::string(16, ' ')};
    status = 0;
    INPUT(IFILE, IRESU, idword, "", 1, "I", prompts, limits, rval, ival, cval, status);
    if (status < 0) {
      fail();
      return;
    }
    ibody = ival[0];
    // The value -1 is needed for leaving because 0 is also what ibody holds for a file just
    // created, which must go on to the new body question.
    if (ibody == 0) {
      ibody = -1;  // closed below
    } else if (ibody > nbody) {
      new_body = true;
    } else {
      PRITEX(numbered(ibody, " will be updated"), IUNIT);
      PRITEX(std::string(28, '-'), IUNIT);
    }
  }

  // The closing box is printed only after commit has succeeded, so it is never shown for a file
  // that could not be replaced.
  const auto close = [&] {
    if (!commit()) {
      label = 5000;
      fail();
      return;
    }
    PGCHCK(5);
    for (const std::int32_t u : {IUNIT, ITERM}) {
      PRILFD(2, u);
      PRITEX(kBoxEdge, u);
      PRITEX("!   SYSTEM DESCRIPTION FILE IS CLOSED                                   !", u);
      PRITEX(kBoxEdge, u);
    }
  };
  if (ibody < 0) {
    close();
    return;
  }

  if (new_body) {
    label = 2100;
    const std::array<std::string, 1> prompts = {"Specify body identifier"};
    const std::array<float, 2> limits = {0.0f, 0.0f};
    std::array<float, 1> rval{0};
    std::array<std::int32_t, 1> ival{0};
    std::array<std::string, 1> cval{padded(BODYID, 16)};
    status = 0;
    INPUT(IFILE, IRESU, idword, "", 1, "C", prompts, limits, rval, ival, cval, status);
    if (status < 0) {
      fail();
      return;
    }
    BODYID = padded(cval[0], 8);
    // nbody is not raised, so each SYSUPB call for a new body gets ibody equal to nbody + 1, while
    // an existing body has ibody up to nbody. For a new file this gives body 1.
    ibody = nbody + 1;
    for (const std::int32_t u : {IUNIT, ITERM}) {
      PRITEX(("New body, " + BODYID + " has been defined on " + shown_name).substr(0, 80), u);
      PRITEX(std::string(51, '-'), u);
    }
  } else {
    // Listing and deletion.
    label = 610;
    std::int32_t idef = 0, answer = 0;
    status = 0;
    YESNO(IFILE, IRESU, idword, "List data groups defined for this body ?", idef, answer, status);
    if (status < 0) {
      fail();
      return;
    }
    if (answer == 1) {
      label = 800;
      PRITEX("The following data groups are found for selected body", IUNIT);
      PRITEX(std::string(53, '-'), IUNIT);
      std::int32_t lines = 0;
      for (std::int32_t g = 1; g <= sysfile::kBodyKeys; ++g) {
        std::int32_t found = 0;
        std::string t1, t2;
        // Each search starts from the top of the file, because the previous FINDFO call has moved
        // the read position.
        units().rewind(lun);
        status = 0;
        FINDFO(lun, ibody, top, bdy, sysfile::kBodyKeys, g, found, t1, t2, NRPRI, PRINAM, IPRAMT,
               IUNIT, status);
        if (status < 0) {
          fail();
          return;
        }
        if (found != 1) continue;
        PGCHCK(4);
        // Counts two lines for a group and two more for its texts, which are shown from group 3
        // on. If all groups are present the count runs 2, 4, 8, 12, 16, 20, 24, so the pause comes
        // before the eighth.
        if (lines > 20) {
          RETCON(IFILE, IRESU, idword, 1, status);
          if (status < 0) {
            fail();
            return;
          }
          lines = 0;
        }
        for (const std::int32_t u : {ITERM, IUNIT}) {
          PRILFD(1, u);
          PRITEX(sysfile::spaced_key(g), u);
        }
        lines += 2;
        if (g > 2) {
          for (const std::string* t : {&t1, &t2}) both("     " + *t, ITERM, IUNIT);
          lines += 2;
        }
      }
    }
    label = 810;
    idef = 0;
    status = 0;
    YESNO(IFILE, IRESU, idword, "Delete selected body from SYSFIL ?", idef, answer, status);
    if (status >= 0 && answer == 1) {
      idef = 0;
      // The second answer overwrites the first, so deletion needs a yes to both questions. The
      // status check below covers both calls.
      YESNO(IFILE, IRESU, idword, "Confirm delete body from SYSFIL", idef, answer, status);
    }
    if (status < 0) {
      fail();
      return;
    }
    if (answer == 1) {
      status = 0;
      // Mode 4 removes the whole body, whatever its groups. The deletion is committed at once and
      // the visit ends, so changing another body takes a new visit.
      SYSUPB(iwa, lun, fname, BODYID, ibody, nbody, 1, 4, ITERM, ICOF, NRPRI, PRINAM, IPRAMT, IUNIT,
             status);
      changed = true;
      if (status < 0 || !commit()) {
        fail();
        return;
      }
      const std::string done = numbered(ibody, " has been deleted from system description file");
      for (const std::int32_t u : {IUNIT, ITERM}) {
        PRITEX(done, u);
        PRITEX(std::string(58, '-'), u);
      }
      return;
    }
  }

  // Updating mode.
  label = 3000;
  std::int32_t mode = 1;
  {
    std::string title = "Updating mode";
    const std::array<std::string, 2> entries = {"Specify each data group",
                                                "Write all data to file"};
    status = 0;
    MENU(IFILE, IRESU, idword, title, 2, entries, 0, mode, status);
    if (status < 0) {
      fail();
      return;
    }
  }
  // The table is looked up once and the span is used across the SYSUPB calls below, so it relies
  // on the table keeping its place in iwa during the loop.
  const View1<const std::int32_t> index_view = dms::array_view<const std::int32_t>(
      std::span<const std::int32_t>(iwa), body_store::array::kBodyStat);
  const std::span<const std::int32_t> index_table(index_view.data(),
                                                  static_cast<std::size_t>(index_view.size()));
  // A group without a title of its own is offered under the title set last, so the text has to
  // outlive one pass of the loop.
  std::string last_title(60, ' ');
  for (std::int32_t g = 1; g <= sysfile::kBodyKeys; ++g) {
    // The label tells group and stage apart: for group 7 it is 4007 while searching, 4107 in the
    // menu and 4207 while writing.
    label = 4000 + g;
    const bool in_memory = sysfile::group_in_memory(index_table, g);
    std::int32_t on_file = 0;
    // For a new body on_file stays 0, so its groups can only be added, never replaced or deleted.
    if (!new_body) {
      std::string t1, t2;
      units().rewind(lun);
      status = 0;
      FINDFO(lun, ibody, top, bdy, sysfile::kBodyKeys, g, on_file, t1, t2, NRPRI, PRINAM, IPRAMT,
             IUNIT, status);
      if (status < 0) {
        fail();
        return;
      }
    }
    label += 100;
    if (!in_memory && on_file != 1) continue;
    // SYSUPB modes: 1 adds a group, 2 deletes it, 3 replaces one already on the file. The value 0
    // stays here and leaves the group as it is.
    std::int32_t wmode = 0;
    if (mode == 2) {
      // Writing all data touches only groups in memory; a group that is just on the file is kept,
      // not deleted.
      if (!in_memory) continue;
      wmode = on_file == 1 ? 3 : 1;
    } else {
      if (!sysfile::group_title(g).empty()) last_title = padded(sysfile::group_title(g), 60);
      std::vector<std::string> entries;
      if (on_file != 1) {
        entries = {"Update/write data group to file", "Skip data group"};
      } else {
        // The dummy entry holds place 1 when nothing is in memory, so that keep and delete remain
        // choices 2 and 3. Choosing it brings the menu up again.
        entries = {in_memory ? "Update/write data group to file" : "-             not used",
                   "Keep data group on file", "Delete data group from file"};
      }
      for (std::string& e : entries) e = padded(e, 64);
      std::int32_t choice = -1;
      for (;;) {
        std::string title = last_title;
        choice = -1;
        status = 0;
        MENU(IFILE, IRESU, idword, title, static_cast<std::int32_t>(entries.size()), entries, 1,
             choice, status);
        if (status < 0) {
          fail();
          return;
        }
        if (choice != 1 || in_memory) break;
      }
      // Returning from one group's menu ends the whole visit and commits the groups handled so
      // far; the remaining ones stay unchanged.
      if (choice == 0) {
        close();
        return;
      }
      if (choice == 1) wmode = on_file == 1 ? 3 : 1;
      if (choice == 3 && on_file == 1) wmode = 2;
    }
    if (wmode == 0) continue;
    label += 100;
    status = 0;
    SYSUPB(iwa, lun, fname, BODYID, ibody, nbody, g, wmode, ITERM, ICOF, NRPRI, PRINAM, IPRAMT,
           IUNIT, status);
    changed = true;
    if (status < 0) {
      fail();
      return;
    }
  }
  close();
}

void WRIBDY(std::span<std::int32_t> iwa, std::string& BODYID, std::int32_t ICOF,
            std::string_view SYSID, std::string_view INIID, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr) {
  const TestPrintFrame trace("WRIBDY", NRPRI, PRINAM, IPRAMT, IUNIT);
  std::array<std::int32_t, 2> idword{0, 0};
  const std::array<std::string, 3> entries = {padded("System description file", 30),
                                              padded("Future .... VRAKE/TANDRE file", 30),
                                              padded("RAO GORVAL file", 30)};
  const auto fail = [&] {
    ierr = -1;
    ERRMES("WRIBDY", 500, IUNIT, ierr);
  };
  for (;;) {
    std::string title = "Write body data to:";
    // status has to start at 0 on each round, as WRSYST writes to it only when it fails.
    std::int32_t choice = -1, status = 0;
    MENU(IFILE, IRESU, idword, title, 3, entries, 1, choice, status);
    if (status < 0) {
      fail();
      return;
    }
    if (choice == kMenuReturn) return;
    // The second entry has no writer behind it and just shows the menu again.
    if (choice == 2) continue;
    if (choice != 1 && choice != 3) continue;
    std::int32_t ip = 0;
    // Checks that the environment array can be found before a view of it is made. Both are done
    // anew for each choice, so no view is kept from one writer call to the next.
    DMSPNT(iwa, body_store::array::kEnvironment, ip, 500, status);
    if (status < 0) {
      fail();
      return;
    }
    const View1<const float> env = dms::array_view<const float>(std::span<const std::int32_t>(iwa),
                                                                body_store::array::kEnvironment);
    if (choice == 1) {
      WRSYST(iwa, {env.data(), static_cast<std::size_t>(env.size())}, BODYID, ICOF, SYSID, INIID,
             IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT, status);
    } else {
      WRGORV(iwa, SYSID, INIID, BODYID, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT,
             status);
    }
    if (status < 0) {
      fail();
      return;
    }
  }
}

}  // namespace orva
