/*
 * Moves an environment condition between the work file, a shell editor and memory, with the small
 * line readers needed on the way. work_file_lines loads the work file, is_env_comment, env_key and
 * LineCursor sort its lines, and rewrite_work_file puts a changed set back. edit_in_shell writes a
 * table out, spawns the shell and hands the lines to a callback, for which check_edited_table does
 * the reading by position. Files go through the shared unit table, so a unit must be free before a
 * routine here opens it. A failure sets ierr to -1 and success leaves it as it came in, so callers
 * must start it at 0.
 */
#include "inputprog/environment_common.h"

#include <algorithm>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/list_read.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/at_commands.h"
#include "dialogue/menus.h"
#include "dialogue/text_helpers.h"
#include "records/array_helpers.h"
#include "runadmin/print_pages.h"
#include "store/file_opener.h"
#include "syswriter/system_update.h"

namespace orva {
namespace {

using I32 = std::int32_t;

constexpr I32 kStatusUnknown = 1;
constexpr I32 kStatusScratch = 4;
constexpr I32 kSequential = 0;
constexpr I32 kFormatted = 1;

// Opens `name` sequential and formatted; the reason on the print unit when it will not open.
void open_text(std::string_view name, I32 unit, I32 istat, I32 iunit, I32& ierr) {
  I32 status = 0;
  FILOPN(name, unit, istat, kSequential, kFormatted, 0, 0, 0, 0, status);
  if (status < 0) {
    PRITEX(
        Line().a("*** ERROR ***  CANNOT OPEN ").a(name).a(" : ").a(filopn_error_text(status)).str(),
        iunit);
    ierr = -1;
  }
}

}  // namespace

namespace envfile {

I32 work_unit() { return ISETMC(mc::kAsciiUnit); }
I32 scratch_unit() { return ISETMC(mc::kSystemDescriptionUnit); }
I32 edit_unit() { return ISETMC(mc::kType12Unit); }

// The order must match the 1-based position constants of envfile, since env_key's result is
// compared with them. A heading of two words is filled with four blanks: CURRENT SPECIFICATION is
// "CURRSPEC    ".
const std::array<std::string, kKeys>& keys() {
  static const std::array<std::string, kKeys> table = {
      "ENVIDATASPEC", "REGUWAVESPEC", "IRREWAVESPEC", "WAVESPECWIND",
      "WAVESPECSWEL", "WAVEDIREPARA", "WINDSPEC    ", "CURRSPEC    ",
      "BODYDATASPEC", "COUPSPEC    ", "END         "};
  return table;
}

std::string ruler(char c) { return "'" + std::string(50, c); }

std::string real_field(float v) { return " " + fmt_g(v, 11, 4); }

}  // namespace envfile

// `name` is kept as a view, so its text must outlive the object; the destructor still hands it to
// ENDLOG.
EditorRoutine::EditorRoutine(std::string_view name, I32 nrpri, std::span<const std::string> prinam,
                             std::span<const I32> ipramt, I32 iunit)
    : name_(name), iunit_(iunit), trace_(name, nrpri, prinam, ipramt, iunit) {
  INILOG(log1_, log2_);
}

EditorRoutine::~EditorRoutine() { ENDLOG(name_, log1_, log2_); }

void EditorRoutine::fail(I32 label, I32& ierr) const {
  ierr = -1;
  ERRMES(name_, label, iunit_, ierr);
}

// The apostrophe must be the very first character: an empty line, or one with a blank before the
// apostrophe, counts as data.
bool is_env_comment(std::string_view line) { return !line.empty() && line.front() == '\''; }

I32 env_key(const EnvironmentCall& call, std::string_view line, I32& ierr) {
  I32 index = 0, status = 0;
  EXTRDG(line, call.keys, index, call.nkeys, call.nrpri, call.prinam, call.ipramt, call.iunit,
         status);
  if (status < 0) ierr = -1;
  return index;
}

int read_remaining_lines(I32 unit, std::vector<std::string>& lines) {
  for (std::string line;;) {
    const int io = units().read_line(unit, line);
    if (io == kIoEnd) return 0;
    if (io != 0) return io;
    lines.push_back(line);
  }
}

// Leaves `next` just past the line returned; at the end `line` keeps its old content.
bool LineCursor::next_data(std::string& line) {
  while (next < lines.size()) {
    const std::string& l = lines[next++];
    if (!is_env_comment(l)) {
      line = l;
      return true;
    }
  }
  return false;
}

std::string condition_identifier(std::string_view line) {
  std::string text(line);
  I32 nchar = static_cast<I32>(text.size()), len = 0;
  KRYMP(text, nchar, len);
  return pad(text, 8);
}

std::vector<std::string> split_words(std::string_view line, I32 maxw, I32 width) {
  std::vector<std::string> words(static_cast<std::size_t>(maxw),
                                 std::string(static_cast<std::size_t>(width), ' '));
  I32 nchar = static_cast<I32>(line.size()), nword = 0;
  SPLIT(line, nchar, words, nword, maxw);
  // Cuts off the unused blank words, so the size of the result is the number of words found.
  words.resize(static_cast<std::size_t>(std::clamp(nword, 0, maxw)));
  return words;
}

bool read_value(std::string_view word, float& v) {
  ListDirected rec(word);
  double d = v;
  if (!rec.next_real(d) || !rec.ok()) return false;
  v = static_cast<float>(d);
  return true;
}

bool read_value(std::string_view word, I32& v) {
  ListDirected rec(word);
  // Read in 64 bits so that a number too large for 32, such as 3000000000, is refused with `v`
  // unchanged instead of wrapping.
  std::int64_t n = v;
  if (!rec.next_int(n) || !rec.ok() || n < INT32_MIN || n > INT32_MAX) return false;
  v = static_cast<I32>(n);
  return true;
}

// With four values held, the line "1 8 0" replaces three and leaves the fourth. An unreadable item
// ends the reading, and the values before it stay replaced.
void read_values(std::string_view line, std::span<float> v) {
  ListDirected rec(line);
  for (float& x : v) {
    double d = x;
    if (rec.at_end() || rec.at_slash()) return;
    if (rec.next_real(d) && rec.ok()) x = static_cast<float>(d);
    if (!rec.ok()) return;
  }
}

// The work file is left alone until the scratch copy has been written and read back in full, so a
// failure up to there loses nothing. What is then written is the copy read back, not `lines`.
void rewrite_work_file(I32 work_unit, const std::vector<std::string>& lines, I32 iunit, I32& ierr) {
  const I32 scratch = envfile::scratch_unit();
  open_text(".schratch", scratch, kStatusScratch, iunit, ierr);
  if (ierr < 0) return;
  const UnitCloser scratch_closer(scratch);
  int io = 0;
  for (const std::string& l : lines) {
    if (io == 0) io = units().write_line(scratch, l);
  }
  if (io == 0) io = units().rewind(scratch);
  std::vector<std::string> copy;
  if (io == 0) io = read_remaining_lines(scratch, copy);
  if (io != 0) {
    PRITEX("*** ERROR ***  SCRATCH COPY OF THE WORK FILE FAILED : " + io_error_text(io), iunit);
    ierr = -1;
    return;
  }
  // From here the old content is gone from disk; the reopened file starts empty, and writing
  // leaves it standing after its last line for the next condition.
  units().close(work_unit, true);
  open_text(envfile::kWorkFile, work_unit, kStatusUnknown, iunit, ierr);
  if (ierr < 0) return;
  for (const std::string& l : copy) {
    if (io == 0) io = units().write_line(work_unit, l);
  }
  if (io != 0) {
    PRITEX("*** ERROR ***  WRITING THE WORK FILE FAILED : " + io_error_text(io), iunit);
    ierr = -1;
  }
}

void edit_in_shell(std::string_view name, std::string_view what,
                   const std::vector<std::string>& content, I32& IFILE, I32& IRESU, I32 ITERM,
                   I32 IUNIT,
                   const std::function<I32(const std::vector<std::string>& lines)>& read_back,
                   I32& ierr) {
  const I32 unit = envfile::edit_unit();
  std::vector<std::string> text = content;
  for (;;) {
    open_text(name, unit, kStatusUnknown, IUNIT, ierr);
    if (ierr < 0) return;
    int io = 0;
    for (const std::string& l : text) {
      if (io == 0) io = units().write_line(unit, l);
    }
    // Closed before the shell starts, because the user's editor works on the file by name.
    units().close(unit);
    if (io != 0) {
      PRITEX(Line().a("*** ERROR ***  WRITING ").a(name).a(" FAILED : ").a(io_error_text(io)).str(),
             IUNIT);
      ierr = -1;
      return;
    }
    write_line(ITERM, "");
    write_line(ITERM, "");
    write_line(ITERM, Line().x(5).a("The ").a(what).a(" specification on file ").a(name).str());
    write_line(ITERM, Line().x(5).a("can now be edited.").str());
    std::array<I32, 2> idword{0, 0};
    I32 icode = 0, status = 0;
    MACOM(IFILE, IRESU, idword, icode, " SPAWN", status);
    if (status < 0) {
      ierr = -1;
      return;
    }
    // The user may have removed the file: it is then opened empty and nothing is read.
    open_text(name, unit, kStatusUnknown, IUNIT, ierr);
    if (ierr < 0) return;
    std::vector<std::string> edited;
    io = read_remaining_lines(unit, edited);
    // Deleted before the lines are judged, so no edit file remains on either outcome; another
    // round writes it again from `text`.
    units().close(unit, true);
    if (io != 0) {
      PRITEX(Line().a("*** ERROR ***  READING ").a(name).a(" FAILED : ").a(io_error_text(io)).str(),
             IUNIT);
      ierr = -1;
      return;
    }
    const I32 result = read_back(edited);
    if (result <= 0) return;
    // Refused (the reason is on the terminal): nothing is taken; the user may mend the table.
    I32 idef = 1, again = 0;
    YESNO(IFILE, IRESU, idword, "Edit the table again ?", idef, again, status);
    if (status < 0) {
      ierr = -1;
      return;
    }
    if (again != 1) {
      // The positive result lets the caller tell a declined table from a failure, which is -1.
      ierr = result;
      return;
    }
    text = std::move(edited);
  }
}

void refuse_table(std::string_view reason, I32 ITERM) {
  write_line(ITERM, "");
  write_line(ITERM, Line().x(5).a("*** ERROR, ").a(reason).str());
  write_line(ITERM, Line().x(5).a("The edited table is not taken").str());
}

// Each column must have room for 99 rows, as the count is checked against kMaxCount and not
// against the column sizes. On a refusal `id` and the rows before the bad one are already replaced
// while `count` is not, so the caller must work on copies or discard them.
std::string check_edited_table(const std::vector<std::string>& lines, std::string_view what,
                               std::string_view count_name, std::span<std::span<float>> columns,
                               std::string& id, I32& count) {
  // Lines 1 to 4 passed over, the identifier on line 5, the count on line 7, line 8 passed over,
  // then one list-directed read per row, each from a new line; a comment line ends the table.
  if (lines.size() < 5) return {};
  id = pad(View1<const std::string>(lines)(5), 8);
  if (lines.size() < 7) return {};
  I32 n = count;
  std::size_t next = 6;
  const ListRead::LineSource source = [&](std::string& line) {
    // A comment line is reported as the end without being stepped over, so later reads stop at it
    // too.
    if (next >= lines.size() || is_env_comment(lines[next])) return kIoEnd;
    line = lines[next++];
    return 0;
  };
  {
    ListRead read(source);
    read(n);
    if (read.status() == kIoEnd) return {};
    if (read.status() != 0) return std::string(count_name) + " is not a whole number";
  }
  if (n < 1) {
    return Line().a(count_name).a(" =").i(n, 4).a(": the table needs at least one ").a(what).str();
  }
  if (n > envfile::kMaxCount) {
    return Line().a("number of ").a(what).a("s").i(n, 7).a(" is above 99").str();
  }
  next = std::max<std::size_t>(next, 8);
  for (I32 row = 1; row <= n; ++row) {
    // A row is read into a copy, so one that breaks off leaves the held row whole. It may run over
    // lines: "1 8 0" then "45" fills four columns.
    std::vector<double> v(columns.size());
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const View1<float> column(columns[k]);
      v[k] = column(row);
    }
    ListRead read(source);
    for (double& x : v) read(x);
    // With NCUR = 3 and rows "1 0 0", "1 0 -5", "1 0", the third read meets the ruler, so row - 1
    // = 2 full rows are reported.
    if (read.status() == kIoEnd) {
      return Line()
          .a(count_name)
          .a(" =")
          .i(n, 4)
          .a(", but the table gives")
          .i(row - 1, 4)
          .a(" ")
          .a(what)
          .a("s")
          .str();
    }
    if (read.status() != 0) {
      return Line().a(what).i(row, 4).a(": a value is not a number").str();
    }
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const View1<float> column(columns[k]);
      column(row) = static_cast<float>(v[k]);
    }
  }
  // Looks past the closing ruler as well: data after it also counts as too many rows, while blank
  // and comment lines do not.
  for (; next < lines.size(); ++next) {
    if (!is_env_comment(lines[next]) && !trim(lines[next]).empty()) {
      return Line()
          .a(count_name)
          .a(" =")
          .i(n, 4)
          .a(", but the table gives more ")
          .a(what)
          .a("s")
          .str();
    }
  }
  count = n;
  return {};
}

// Here `what` is already plural ("current levels"); check_edited_table takes the singular and adds
// the "s".
void refuse_count(std::string_view what, I32 count, I32 ITERM) {
  write_line(ITERM, "");
  write_line(ITERM, Line()
                        .x(5)
                        .a("*** ERROR, number of ")
                        .a(what)
                        .i(count, 7)
                        .a(" is above 99; the condition is kept")
                        .str());
}

// Leaves the unit at the end of the file. After a failed read the lines got so far are still
// returned, so ierr must be tested before they are used.
std::vector<std::string> work_file_lines(I32 work_unit, I32& ierr) {
  std::vector<std::string> lines;
  int io = units().rewind(work_unit);
  if (io == 0) io = read_remaining_lines(work_unit, lines);
  if (io != 0) ierr = -1;
  return lines;
}

}  // namespace orva
