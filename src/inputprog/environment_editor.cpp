#include "inputprog/environment_editor.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/text_files.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_helpers.h"
#include "dialogue/text_questions.h"
#include "inputprog/current_conditions.h"
#include "inputprog/environment_common.h"
#include "inputprog/environment_listing.h"
#include "inputprog/wave_conditions.h"
#include "inputprog/wind_conditions.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "store/file_opener.h"
#include "sysdesc/reader_context.h"
#include "syswriter/body_writer.h"
#include "syswriter/system_update.h"

namespace orva {
namespace {

using I32 = std::int32_t;

constexpr I32 kLabelMenu = 500;
constexpr I32 kLabelRead = 1000;
constexpr std::size_t kNameLength = 40;
// The depth the static reader takes when a file gives none.
constexpr float kNewFileDepth = 100.0f;

void banner(std::string_view text, std::size_t stars, I32 iunit) {
  PGCHCK(5);
  PRILFD(2, iunit);
  PRITEX(std::string(stars, '*'), iunit);
  PRITEX(text, iunit);
  PRITEX(std::string(stars, '*'), iunit);
}

// Whether a data line ends the environment part: BODY DATA SPEC, COUP SPEC, END, and every other
// top-level data group of the file (the static program reads them all at the top level).
bool ends_environment(const EnvironmentCall& call, std::string_view line, I32& ierr) {
  if (env_key(call, line, ierr) >= envfile::kBody) return true;
  const std::span<const std::string> top = top_level_group_table();
  I32 index = 0, st = 0;
  EXTRDG(line, top, index, static_cast<I32>(top.size()), call.nrpri, call.prinam, call.ipramt,
         call.iunit, st);
  if (st < 0) ierr = -1;
  if (index == 0) return false;
  const View1<const std::string> keys(top);
  return keys(index) != "ENVIDATASPEC";
}

void write_heading(I32 work, I32& ierr) {
  int io = 0;
  for (const std::string& l :
       {std::string(" ENVIRONMENT DATA SPECIFICATION"), envfile::ruler('*'), std::string(" "),
        std::string(" "), std::string(" "), envfile::ruler('=')}) {
    if (io == 0) io = units().write_line(work, l);
  }
  if (io != 0) ierr = -1;
}

// The system head of a file's lines: its SYSTEM DESCRIPTION line and the five data lines that
// follow it (three description lines, units and constants, depth), with the comment lines
// among them; shorter when the next data group comes first. Empty when the file has none.
std::vector<std::string> system_head_of(const EnvironmentCall& call,
                                        const std::vector<std::string>& lines, I32& ierr) {
  const std::span<const std::string> top = top_level_group_table();
  const auto top_index = [&](const std::string& line) {
    I32 index = 0, st = 0;
    EXTRDG(line, top, index, static_cast<I32>(top.size()), call.nrpri, call.prinam, call.ipramt,
           call.iunit, st);
    if (st < 0) ierr = -1;
    return index;
  };
  std::vector<std::string> head;
  auto line = lines.begin();
  while (line != lines.end() && (is_env_comment(*line) || top_index(*line) != 1)) {
    if (ierr < 0) return {};
    ++line;
  }
  if (line == lines.end()) return {};
  head.push_back(*line);
  constexpr int kHeadLines = 5;
  int data = 0;
  for (++line; line != lines.end() && data < kHeadLines; ++line) {
    if (!is_env_comment(*line)) {
      if (top_index(*line) != 0 || env_key(call, *line, ierr) != 0) break;
      ++data;
    }
    if (ierr < 0) return {};
    head.push_back(*line);
  }
  while (!head.empty() && is_env_comment(head.back())) head.pop_back();
  return head;
}

// The system head of the file `name`, read only; empty when it cannot be read.
std::vector<std::string> system_head_of_file(const EnvironmentCall& call, const std::string& name,
                                             I32& ierr) {
  const std::string fname(rtrim(name));
  std::error_code exists_error;
  if (!std::filesystem::exists(fname, exists_error)) return {};
  const I32 unit = envfile::scratch_unit();
  I32 st = 0;
  FILOPN(fname, unit, 5, 0, 1, 0, 0, 0, 0, st);
  if (st < 0) return {};
  std::vector<std::string> lines;
  const int io = read_remaining_lines(unit, lines);
  units().close(unit);
  if (io != 0) return {};
  return system_head_of(call, lines, ierr);
}

// Entry 1: the environment part of the file into the work file, and the file's system head.
void read_from_file(const EnvironmentCall& call, std::string_view sysid, std::string_view iniid,
                    I32 irunmo, const std::string& name, bool& heading,
                    std::vector<std::string>& head, I32& ierr) {
  std::string fname(rtrim(name));
  I32 st = 0;
  FILADM(prog::kKorvel, fadm::kOpen, 0, ftype::kSystemDescription, sysid, iniid, fname, call.ifile,
         call.iresu, irunmo, call.iterm, call.iunit, st);
  if (st < 0) {
    ierr = -1;
    return;
  }
  const I32 unit = envfile::scratch_unit();
  std::vector<std::string> lines;
  const int io = read_remaining_lines(unit, lines);
  units().close(unit);
  if (io != 0 || units().rewind(call.work_unit) != 0) {
    ierr = -1;
    return;
  }
  if (std::vector<std::string> h = system_head_of(call, lines, ierr); !h.empty()) {
    head = std::move(h);
  }
  if (ierr < 0) return;
  auto line = lines.begin();
  for (; line != lines.end(); ++line) {
    if (is_env_comment(*line)) continue;
    if (env_key(call, *line, ierr) == envfile::kEnvironment) break;
    if (ierr < 0) return;
  }
  if (line == lines.end()) return;
  int wio = units().write_line(call.work_unit, *line);
  heading = true;
  for (++line; line != lines.end() && wio == 0; ++line) {
    if (!is_env_comment(*line) && ends_environment(call, *line, ierr)) break;
    if (ierr < 0) return;
    wio = units().write_line(call.work_unit, *line);
  }
  if (wio != 0) ierr = -1;
}

// Entry 9: the work file merged into the system description file, which is replaced whole; a
// new file takes the system head `head`.
void write_to_file(const EnvironmentCall& call, const std::string& name,
                   const std::vector<std::string>& head, I32& ierr) {
  const std::string fname(rtrim(name));
  const I32 unit = envfile::scratch_unit();
  std::vector<std::string> file;
  std::error_code exists_error;
  if (std::filesystem::exists(fname, exists_error)) {
    I32 st = 0;
    FILOPN(fname, unit, 5, 0, 1, 0, 0, 0, 0, st);
    if (st < 0) {
      PRITEX(
          Line().a("*** ERROR ***  CANNOT OPEN ").a(fname).a(" : ").a(filopn_error_text(st)).str(),
          call.iunit);
      ierr = -1;
      return;
    }
    const int io = read_remaining_lines(unit, file);
    units().close(unit);
    if (io != 0) {
      PRITEX("*** ERROR ***  READING " + fname + " FAILED : " + io_error_text(io), call.iunit);
      ierr = -1;
      return;
    }
  }
  I32 st = 0;
  const std::vector<std::string> work = work_file_lines(call.work_unit, st);
  if (st < 0) {
    ierr = -1;
    return;
  }
  const std::vector<std::string> merged =
      merge_environment(file, work, call.nrpri, call.prinam, call.ipramt, call.iunit, st, head);
  if (st < 0) {
    ierr = -1;
    return;
  }
  const int io = write_file_replacing(unit, fname, [&] {
    for (const std::string& l : merged) {
      const I32 n = LENNTO(l, static_cast<I32>(l.size()));
      if (const int s = units().write_line(unit, std::string_view(l).substr(0, n)); s != 0) {
        return s;
      }
    }
    return 0;
  });
  if (io != 0) {
    PRITEX("*** ERROR ***  WRITING " + fname + " FAILED : " + io_error_text(io), call.iunit);
    PRITEX("THE FILE IS LEFT AS IT WAS", call.iunit);
    ierr = -1;
  }
}

}  // namespace

std::string environment_file_name(std::string_view SYSID) {
  std::string id = pad(SYSID, 8);
  I32 nchar = 8, len = 0;
  KRYMP(id, nchar, len);
  const std::string name =
      len > 0 ? "sys-" + id.substr(0, static_cast<std::size_t>(len)) + ".dat" : "sys.dat";
  return pad(name, kNameLength);
}

std::vector<std::string> merge_environment(const std::vector<std::string>& file,
                                           const std::vector<std::string>& work, I32 NRPRI,
                                           std::span<const std::string> PRINAM,
                                           std::span<const I32> IPRAMT, I32 IUNIT, I32& ierr,
                                           const std::vector<std::string>& head) {
  std::vector<std::string> out;
  if (file.empty()) {
    // A whole system head, so that the static reader takes the file and a body written later
    // goes after the head rather than into the environment part: that of the system the editor
    // read, else one of the program's own.
    const std::string star = envfile::ruler('*');
    if (!head.empty()) {
      out = {star};
      out.insert(out.end(), head.begin(), head.end());
    } else {
      out = {star, " SYSTEM DESCRIPTION ORVA", star, " ", " ", " "};
      for (std::string& l : system_head_values(kNewFileDepth)) out.push_back(std::move(l));
    }
    out.push_back(star);
    out.insert(out.end(), work.begin(), work.end());
    out.insert(out.end(), {star, " END", star});
    return out;
  }
  I32 ifile = 0, iresu = 0;
  const EnvironmentCall call{0, envfile::keys(), envfile::kKeys, ifile,  iresu,
                             0, NRPRI,           PRINAM,         IPRAMT, IUNIT};
  bool inserted = false;
  const auto insert_work = [&] {
    if (!inserted) out.insert(out.end(), work.begin(), work.end());
    inserted = true;
  };
  for (std::size_t k = 0; k < file.size(); ++k) {
    const std::string& line = file[k];
    if (is_env_comment(line)) {
      out.push_back(line);
      continue;
    }
    const I32 key = env_key(call, line, ierr);
    if (ierr < 0) return out;
    if (key == envfile::kEnvironment) {
      insert_work();
      // The old part is passed over up to the group that ends it.
      while (k + 1 < file.size() &&
             (is_env_comment(file[k + 1]) || !ends_environment(call, file[k + 1], ierr))) {
        if (ierr < 0) return out;
        ++k;
      }
      continue;
    }
    if (key == envfile::kEnd) insert_work();
    out.push_back(line);
  }
  // Neither an environment part nor END: the conditions go at the end rather than nowhere.
  insert_work();
  return out;
}

void ITXENV(I32 LUNENV, std::span<const std::string> KEYS, I32 NKEYS, I32& IFILE, I32& IRESU,
            I32 NRPRI, std::span<const std::string> PRINAM, std::span<const I32> IPRAMT, I32 IUNIT,
            I32& ierr) {
  const EditorRoutine routine("ITXENV", NRPRI, PRINAM, IPRAMT, IUNIT);
  const EnvironmentCall call{LUNENV, KEYS, NKEYS, IFILE, IRESU, 0, NRPRI, PRINAM, IPRAMT, IUNIT};
  I32 st = 0;
  const std::vector<std::string> lines = work_file_lines(LUNENV, st);
  if (st < 0) return routine.fail(100, ierr);
  std::vector<std::string> out;
  std::size_t k = 0;
  while (k < lines.size()) {
    const std::string& line = lines[k++];
    out.push_back(line);
    if (!is_env_comment(line) && env_key(call, line, st) == envfile::kEnvironment) break;
    if (st < 0) return routine.fail(100, ierr);
  }
  std::array<std::string, 3> text;
  for (std::string& t : text) {
    t = std::string(60, ' ');
    while (k < lines.size() && is_env_comment(lines[k])) out.push_back(lines[k++]);
    if (k < lines.size()) t = pad(lines[k++], 60);
  }
  std::string title = "Environment description text";
  std::array<I32, 2> idword{0, 0};
  INPTEX(IFILE, IRESU, idword, title, 3, 60, text, st);
  if (st < 0) return routine.fail(200, ierr);
  for (const std::string& t : text) out.push_back(pad(t, 60));
  out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(k), lines.end());
  rewrite_work_file(LUNENV, out, IUNIT, st);
  if (st < 0) return routine.fail(300, ierr);
}

void INPENV(std::string_view SYSID, std::string_view INIID, I32& IFILE, I32& IRESU, I32 IRUNMO,
            I32 ITERM, I32 NRPRI, std::span<const std::string> PRINAM, std::span<const I32> IPRAMT,
            I32 IUNIT, I32& ierr) {
  const EditorRoutine routine("INPENV", NRPRI, PRINAM, IPRAMT, IUNIT);
  banner("* E n t e r i n g   e n v i r o n m e n t    m a n i p u l a t i o n *", 70, IUNIT);
  std::string name = environment_file_name(SYSID);
  bool heading = false;
  // The system head of the file the editor read: a file written under a new name keeps it.
  std::vector<std::string> head;
  std::string work_name(envfile::kWorkFile);
  I32 st = 0;
  FILADM(prog::kKorvel, fadm::kOpen, 0, ftype::kAscii, SYSID, INIID, work_name, IFILE, IRESU,
         IRUNMO, ITERM, IUNIT, st);
  if (st < 0) return routine.fail(kLabelMenu, ierr);
  const I32 work = envfile::work_unit();
  // On a failure the work file is kept with what was edited.
  const auto fail = [&](I32 label) {
    units().close(work);
    routine.fail(label, ierr);
  };
  const EnvironmentCall call{work,  envfile::keys(), envfile::kKeys, IFILE,  IRESU,
                             ITERM, NRPRI,           PRINAM,         IPRAMT, IUNIT};
  // A work file kept by an earlier visit that failed holds what was read and edited then: the
  // editor goes on after its last line, so that the next condition is added to it rather than
  // written over it (and the next "Write to file" would keep only that condition).
  bool carried = false;
  {
    std::vector<std::string> kept;
    if (read_remaining_lines(work, kept) != 0) return fail(kLabelMenu);
    const auto first = std::find_if(kept.begin(), kept.end(),
                                    [](const std::string& l) { return !is_env_comment(l); });
    if (first != kept.end()) {
      carried = true;
      heading = env_key(call, *first, st) == envfile::kEnvironment;
      if (st < 0) return fail(kLabelMenu);
    }
  }
  // Otherwise the editor starts from the environment the file holds, so that "Write to file"
  // puts back every condition the user did not delete.
  {
    const std::string shown(rtrim(name));
    std::string said;
    std::error_code exists_error;
    if (carried) {
      said = "Environment kept in " + std::string(envfile::kWorkFile) + " from the last visit";
      head = system_head_of_file(call, name, st);
      if (st < 0) return fail(kLabelRead);
    } else if (std::filesystem::exists(shown, exists_error)) {
      st = 0;
      read_from_file(call, SYSID, INIID, IRUNMO, name, heading, head, st);
      if (st < 0) return fail(kLabelRead);
      said = heading ? "Environment read from " + shown : shown + " holds no environment data";
    } else {
      said = "New environment: " + shown + " does not exist yet";
    }
    PRITEX(said.substr(0, 80), ITERM);
    if (IUNIT != ITERM) PRITEX(said.substr(0, 80), IUNIT);
  }
  static const std::array<std::string, 9> items = {
      "Read from file", "List summary of all data",
      "Regular waves",  "Irregular waves",
      "Wind",           "Current",
      "Text",           "File name for system description",
      "Write to file"};
  std::array<I32, 2> idword{0, 0};
  for (;;) {
    std::string title = "KORVEL - environment data";
    I32 choice = -1;
    st = 0;
    MENU(IFILE, IRESU, idword, title, 9, items, 1, choice, st);
    if (st < 0) return fail(kLabelMenu);
    if (choice == kMenuReturn) {
      units().close(work, true);
      banner("* E x i t    e n v i r o n m e n t   m a n i p u l a t i o n *", 62, IUNIT);
      return;
    }
    if (choice >= 3 && choice <= 7 && !heading) {
      write_heading(work, st);
      if (st < 0) return fail(kLabelMenu);
      heading = true;
    }
    st = 0;
    I32 label = kLabelMenu;
    const std::span<const std::string> keys = envfile::keys();
    switch (choice) {
      case 1:
        label = kLabelRead;
        read_from_file(call, SYSID, INIID, IRUNMO, name, heading, head, st);
        break;
      case 2:
        LSTENV(work, keys, envfile::kKeys, 0, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT, st);
        break;
      case 3:
        INPREW(work, keys, envfile::kKeys, IFILE, IRESU, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT, st);
        break;
      case 4:
        INPIRW(work, keys, envfile::kKeys, IFILE, IRESU, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT, st);
        break;
      case 5:
        INPWIN(work, keys, envfile::kKeys, IFILE, IRESU, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT, st);
        break;
      case 6:
        INPCUR(work, keys, envfile::kKeys, IFILE, IRESU, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT, st);
        break;
      case 7:
        ITXENV(work, keys, envfile::kKeys, IFILE, IRESU, NRPRI, PRINAM, IPRAMT, IUNIT, st);
        break;
      case 8: {
        std::string question = "Name of system description file";
        std::string answer = pad(name, kNameLength);
        INPTEX(IFILE, IRESU, idword, question, 1, static_cast<I32>(kNameLength), answer, st);
        if (st >= 0) {
          I32 nchar = static_cast<I32>(answer.size()), len = 0;
          KRYMP(answer, nchar, len);
          name = pad(answer, kNameLength);
        }
        break;
      }
      case 9:
        write_to_file(call, name, head, st);
        break;
      default:
        break;
    }
    if (st < 0) return fail(label);
  }
}

}  // namespace orva
