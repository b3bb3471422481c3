// What the environment editor and its condition editors share: the key table of the environment
// part, the rulers, the routine frame, the work file's lines and their rewriting, and the small
// readers of identifiers and words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runadmin/test_print_frame.h"

namespace orva {

namespace envfile {
inline constexpr std::int32_t kKeys = 11;
// Positions in the key table.
inline constexpr std::int32_t kEnvironment = 1;
inline constexpr std::int32_t kRegularWave = 2;
inline constexpr std::int32_t kIrregularWave = 3;
inline constexpr std::int32_t kSeaWind = 4;
inline constexpr std::int32_t kSeaSwell = 5;
inline constexpr std::int32_t kSeaDirections = 6;
inline constexpr std::int32_t kWind = 7;
inline constexpr std::int32_t kCurrent = 8;
inline constexpr std::int32_t kBody = 9;  // this and every later key end the environment part
inline constexpr std::int32_t kCoupling = 10;
inline constexpr std::int32_t kEnd = 11;
// The work file and its unit.
inline constexpr std::string_view kWorkFile = "ENV.TMP";
std::int32_t work_unit();
// Unit of the scratch copies and of the system description file (never open together).
std::int32_t scratch_unit();
// Unit of the edit files and of the scratch copy of the merge.
std::int32_t edit_unit();
// The widest count the group's count field holds.
inline constexpr std::int32_t kMaxCount = 99;

// The 11 keys (12 characters: the first four of each of the first three words).
const std::array<std::string, kKeys>& keys();
// An apostrophe and 50 of `c` ('*', '=' or '-').
std::string ruler(char c);
// A real as the groups write it: one blank and a G11.4 field.
std::string real_field(float v);
}  // namespace envfile

// What every routine of the editor is handed besides its own values.
struct EnvironmentCall {
  std::int32_t work_unit;
  std::span<const std::string> keys;
  std::int32_t nkeys;
  std::int32_t& ifile;
  std::int32_t& iresu;
  std::int32_t iterm;
  std::int32_t nrpri;
  std::span<const std::string> prinam;
  std::span<const std::int32_t> ipramt;
  std::int32_t iunit;
};

// The run log and test-print frame of one routine of the editor.
class EditorRoutine {
 public:
  EditorRoutine(std::string_view name, std::int32_t nrpri, std::span<const std::string> prinam,
                std::span<const std::int32_t> ipramt, std::int32_t iunit);
  ~EditorRoutine();
  EditorRoutine(const EditorRoutine&) = delete;
  EditorRoutine& operator=(const EditorRoutine&) = delete;
  // Status -1 and the report under the routine's name at `label`.
  void fail(std::int32_t label, std::int32_t& ierr) const;

 private:
  std::string_view name_;
  std::int32_t iunit_;
  std::int32_t log1_ = 0, log2_ = 0;
  TestPrintFrame trace_;
};

bool is_env_comment(std::string_view line);

// The key-table index of a data line (0: none); ierr negative when the lookup failed.
std::int32_t env_key(const EnvironmentCall& call, std::string_view line, std::int32_t& ierr);

// Every line of `unit` from its current position to its end; the unit table's status of a failed
// read (0 at the end).
int read_remaining_lines(std::int32_t unit, std::vector<std::string>& lines);

// The work file's lines read one after another; comment lines are passed over by next_data.
struct LineCursor {
  const std::vector<std::string>& lines;
  std::size_t next = 0;
  bool at_end() const { return next >= lines.size(); }
  // The next line that is not a comment; false at the end.
  bool next_data(std::string& line);
};

// A condition identifier from its line: leading blanks removed, inner runs of blanks squeezed,
// the first 8 characters.
std::string condition_identifier(std::string_view line);

// The line split into at most `maxw` words of `width` characters; the words found.
std::vector<std::string> split_words(std::string_view line, std::int32_t maxw, std::int32_t width);
// A word read list-directed; false (value unchanged) when it holds no value.
bool read_value(std::string_view word, float& v);
bool read_value(std::string_view word, std::int32_t& v);
// Values read list-directed from the start of a line into `v` in order; the first not present,
// and every one after a slash, keeps its value.
void read_values(std::string_view line, std::span<float> v);

// Puts `lines` in place of the work file's content: through a scratch copy, the work file closed
// with deletion and opened anew, so that it then stands after its last line. ierr -1 on failure
// (the unit table's reason on the print unit).
void rewrite_work_file(std::int32_t work_unit, const std::vector<std::string>& lines,
                       std::int32_t iunit, std::int32_t& ierr);

// The edit-file cycle of the conditions edited in a shell: `content` written to the file `name`
// on the edit unit, the notice "The <what> specification on file <name>" on ITERM, the @-command
// SPAWN, then `read_back` on the lines of the file read anew (empty when the user removed it;
// its result is the status: 0 taken, positive refused after it has said why), and the file
// deleted. A refused table is offered for editing again as the user left it ("Edit the table
// again ?", default yes); declined, ierr is read_back's result. ierr -1 on failure.
void edit_in_shell(
    std::string_view name, std::string_view what, const std::vector<std::string>& content,
    std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, std::int32_t IUNIT,
    const std::function<std::int32_t(const std::vector<std::string>& lines)>& read_back,
    std::int32_t& ierr);

// An edit file's table read back by position into `id`, `count` and the columns (each holding
// the held value of its row, replaced where the file gives one): the identifier on line 5, the
// count on line 7 (list-directed), then from line 9 one list-directed read of a value for each
// column per row, each beginning on a new line; a comment line (the closing ruler) ends the
// table. A file that ends before the count leaves the rest held. Returns the reason the static
// reader, or the table's own count, would refuse it for (empty: taken): a count that is not a
// whole number, below 1 or above 99, fewer full rows than the count, more rows than the count,
// a value that is not a number. `what` names a row ("current level"), `count_name` the count.
std::string check_edited_table(const std::vector<std::string>& lines, std::string_view what,
                               std::string_view count_name, std::span<std::span<float>> columns,
                               std::string& id, std::int32_t& count);

// The lines of a refused edit-file table on ITERM: "*** ERROR, <reason>" and that the edited
// table is not taken.
void refuse_table(std::string_view reason, std::int32_t ITERM);

// The line of a refused count on ITERM: more than 99 `what` (levels, components).
void refuse_count(std::string_view what, std::int32_t count, std::int32_t ITERM);

// The work file's content from its start; ierr -1 on a failed read.
std::vector<std::string> work_file_lines(std::int32_t work_unit, std::int32_t& ierr);

}  // namespace orva
