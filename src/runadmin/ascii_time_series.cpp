#include "runadmin/ascii_time_series.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/text_helpers.h"
#include "runadmin/stored_reals.h"

namespace orva {
namespace {

// What the head reader looks at of a line: its first 400 characters, cut into at most 40 words
// of 16 characters.
constexpr std::size_t kExamined = 400;
constexpr std::int32_t kHeadWords = 40;
constexpr std::size_t kWordLength = 16;

std::string parameter_line(std::string_view name, std::int64_t value) {
  return Line().x(5).a(" Parameter ").a(pad(name, 6)).a(" =").i(value, 4).str();
}

// The reader's messages, each line to the print unit and the screen as their switches ask.
class Messages {
 public:
  Messages(std::int32_t ipri, std::int32_t iscr, std::int32_t lpu, std::int32_t lscr,
           std::string_view file)
      : to_print_(ipri > 0), to_screen_(iscr > 1), lpu_(lpu), lscr_(lscr), file_(file) {}

  void line(std::string_view l) const {
    if (to_print_) write_line(lpu_, l);
    if (to_screen_) write_line(lscr_, l);
  }
  void error_heading() const {
    line("");
    line(" *** ERROR in routine RASCIIN");
    line("");
  }
  void warning_heading() const {
    line("");
    line(" *** WARNING from routine RASCIIN");
    line("");
  }
  void parameter(std::string_view name, std::int64_t value) const {
    line(parameter_line(name, value));
  }
  void refused(std::string_view name, std::int64_t value) const {
    line(parameter_line(name, value) + " NOT allowed");
    line("");
  }
  void changed(std::string_view name, std::int64_t value, std::int64_t now) const {
    line(Line().a(parameter_line(name, value)).a(" is changed to").i(now, 4).str());
    line("");
  }
  void reading_from() const { line(" *** ERROR in reading from file: " + file_); }
  void file_format() const {
    line("");
    line("     File format :");
    line("");
    line("       NCOL    Number of columns (series) at file");
    line("       NROW    Number of rows (number of samples in each series)");
    line("       SAMP    Time step");
    line("      Arbitrary number of comment lines");
    line("      (First significant character must be non-numeric)");
    line("      ----- Last line in file head ----------");
    line("           Arr(1,1)     Arr(1,2)     .    .   Arr(1,NCOL)");
    line("           Arr(2,1)     Arr(2,3)     .    .   Arr(2,NCOL)");
    line("             .            .          .    .     .     ");
    line("           Arr(NROW,1) Arr(NROW,3)   .    .  Arr(NROW,NCOL)");
    line("");
  }
  // The end of the file, or a line that cannot be read, before the rows.
  void head_failure(std::int32_t line_number, std::string_view buffer) const {
    error_heading();
    reading_from();
    line(Line().a(" *** ERROR reading line").i(line_number, 6).a(" from file").str());
    line(" " + std::string(buffer.substr(0, std::min<std::size_t>(buffer.size(), 80))));
    line("");
    file_format();
  }

 private:
  bool to_print_, to_screen_;
  std::int32_t lpu_, lscr_;
  std::string file_;
};

// The lines of the file, counted from 1.
class Lines {
 public:
  explicit Lines(std::int32_t unit) : unit_(unit) {}
  // The next line into buffer(); false at the end of the file or on a read error.
  bool next() {
    std::string line;
    ended_ = units().read_line(unit_, line) != 0;
    if (ended_) return false;
    buffer_ = std::move(line);
    ++count_;
    return true;
  }
  // The last line is read again by the next next().
  void step_back() {
    units().backspace(unit_);
    --count_;
  }
  const std::string& buffer() const { return buffer_; }
  std::int32_t count() const { return count_; }
  // The number of the line the last next() was about: the one it could not read, or its own.
  std::int32_t current() const { return ended_ ? count_ + 1 : count_; }

 private:
  std::int32_t unit_;
  std::int32_t count_ = 0;
  bool ended_ = false;
  std::string buffer_;
};

// The words of a head line and whether word k (from 1) is a number.
class HeadWords {
 public:
  explicit HeadWords(std::string_view line) : words_(kHeadWords, std::string(kWordLength, ' ')) {
    const std::string_view text = line.substr(0, std::min(line.size(), kExamined));
    std::int32_t nchar = static_cast<std::int32_t>(text.size());
    SPLIT(text, nchar, words_, count_, kHeadWords);
  }
  std::int32_t count() const { return count_; }
  bool number(std::int32_t k, float& value) const {
    if (k < 1 || k > count_) return false;
    std::string word = View1(words_)(k);
    std::int32_t ival = 0;
    std::int32_t status = 0;
    RICONV(value, ival, word, static_cast<std::int32_t>(kWordLength), status);
    return status == 0;
  }
  bool number(std::int32_t k) const {
    float value = 0.0f;
    return number(k, value);
  }

 private:
  std::vector<std::string> words_;
  std::int32_t count_ = 0;
};

// One free-format read of values.size() numbers from the next line on, over as many lines as it
// takes; false (with `got` the values read) at the end of the file, on a read error or on a word
// that is no number. A slash ends the values early and leaves the rest unchanged.
bool read_values(Lines& lines, std::span<double> values, std::size_t& got) {
  const View1 out(values);
  got = 0;
  while (got < values.size()) {
    if (!lines.next()) return false;
    ListDirected record(lines.buffer());
    while (got < values.size()) {
      if (record.at_end()) {
        if (record.at_slash()) return true;
        break;
      }
      double v = 0.0;
      if (record.next_real(v)) {
        out(static_cast<std::int32_t>(got + 1)) = v;
      } else if (!record.ok()) {
        return false;
      }
      ++got;
    }
  }
  return true;
}

}  // namespace

void RASCIIN(std::int32_t MODE, std::int32_t IOPEN, std::int32_t IUNIT, std::string_view FILNAM,
             std::int32_t ND1, std::int32_t ND2, std::int32_t& NSER, std::int32_t& NSAMP,
             std::int32_t& NHEAD, std::span<float> ARR, std::int32_t& NCOL, std::int32_t& NROW,
             float& SAMP, std::int32_t IPRI, std::int32_t ISCR, std::int32_t LPU,
             std::int32_t LSCR, std::int32_t& ierr) {
  const std::string name(trim(FILNAM));
  const Messages say(IPRI, ISCR, LPU, LSCR, name);
  const bool rows = MODE != -1;
  ierr = 0;
  // Each refusal is reported under the error heading.
  const auto refused = [&](std::string_view name, std::int64_t value) {
    say.error_heading();
    say.refused(name, value);
    ierr = -1;
  };
  const auto refused_beside = [&](std::string_view limit, std::int64_t limit_value,
                                  std::string_view name, std::int64_t value) {
    say.error_heading();
    say.parameter(limit, limit_value);
    say.refused(name, value);
    ierr = -1;
  };
  if (rows) {
    if (ND1 < 1) return refused("ND1", ND1);
    if (ND1 < NSAMP) return refused_beside("ND1", ND1, "NSAMP", NSAMP);
    if (ND2 < 1) return refused("ND2", ND2);
    if (ND2 < std::max(NSER, 1)) return refused_beside("ND2", ND2, "NSER", NSER);
    if (NSAMP < 1) return refused("NSAMP", NSAMP);
  }
  if (NSER == 0) return refused("NSER", NSER);

  if (IOPEN == 1) {
    OpenOptions old;
    old.status = FileStatus::Old;
    old.action = FileAction::Read;
    if (units().open(IUNIT, name, old) != 0) {
      say.error_heading();
      say.line(" *** ERROR ** CANNOT OPEN FILE " + name);
      ierr = -1;
      return;
    }
  }
  // The file is closed on every way out when it was opened here.
  struct Closer {
    std::int32_t unit;
    bool close;
    ~Closer() {
      if (close) units().close(unit);
    }
  } const closer{IUNIT, IOPEN == 1};

  Lines lines(IUNIT);
  // The next line whose first word is a number; false (reported) at the end of the file.
  const auto next_numeric = [&](HeadWords& words, float& value) {
    for (;;) {
      if (!lines.next()) {
        say.head_failure(lines.current(), lines.buffer());
        ierr = -1;
        return false;
      }
      words = HeadWords(lines.buffer());
      if (words.number(1, value)) return true;
    }
  };

  std::array<float, 3> head{};
  HeadWords words("");
  for (std::size_t found = 0; found < head.size(); ++found) {
    if (!next_numeric(words, head[found])) return;
    if (!rows) {
      bool all = true;
      for (std::int32_t k = 2; k <= NSER && all; ++k) all = words.number(k);
      if (all) {
        // The first row itself: its words are the columns.
        NCOL = words.count();
        NHEAD = lines.count() - 1;
        return;
      }
    }
  }
  if (rows) {
    NHEAD = lines.count() - 1;
  } else {
    float first = 0.0f;
    if (!next_numeric(words, first)) return;
    NHEAD = lines.count() - 1;
  }
  NCOL = cut_to_int32(head[0]);
  NROW = cut_to_int32(head[1]);
  SAMP = head[2];
  if (!rows) return;

  if (!(SAMP > 0.0f)) {
    say.error_heading();
    say.reading_from();
    say.line(" *** ERROR. Illegal input");
    say.line("");
    say.line(Line().x(5).a("  Time step         = ").f(SAMP, 8, 2).str());
    say.line("");
    say.file_format();
    ierr = -1;
    return;
  }
  if (NROW < NSAMP) {
    say.warning_heading();
    say.parameter("NROW", NROW);
    say.changed("NSAMP", NSAMP, NROW);
    NSAMP = NROW;
    ierr = 1;
  }
  if (NCOL < NSER) {
    say.warning_heading();
    say.parameter("NCOL", NCOL);
    say.changed("NSER", NSER, NCOL);
    NSER = NCOL;
    ierr = 1;
  }
  float first = 0.0f;
  if (!next_numeric(words, first)) return;
  lines.step_back();

  const std::int32_t nsread = NCOL;
  if (nsread > kAsciiSeriesMaxColumns) {
    return refused_beside("NCMAX", kAsciiSeriesMaxColumns, "NSREAD", nsread);
  }
  const Matrix1<float> table(ARR, ND1, ND2);
  if (NSER == 1) {
    // Samples are counted as they are read: any value, -99999.0 too, is a sample.
    std::vector<double> values(static_cast<std::size_t>(std::max(NSAMP, 0)), 0.0);
    std::size_t got = 0;
    read_values(lines, values, got);
    const View1 read(values);
    const auto n = static_cast<std::int32_t>(got);
    for (std::int32_t i = 1; i <= NSAMP; ++i) {
      table(i, 1) = i <= n ? static_cast<float>(read(i)) : 0.0f;
    }
    if (n < NSAMP) {
      say.warning_heading();
      say.line(Line().x(5).a("Number of samples read without error=").i(n, 7).str());
      say.line(Line().x(5).a("Last sample read =").g(n > 0 ? table(n, 1) : 0.0f, 16, 8).str());
      say.changed("NSAMP", NSAMP, n);
      NSAMP = n;
      ierr = 1;
    }
    return;
  }
  const std::int32_t column = NSER < 0 ? -NSER : 0;
  if (NSER < 0 && nsread < column) {
    return refused_beside("NSREAD", nsread, "NSER", NSER);
  }
  std::vector<double> row(static_cast<std::size_t>(std::max(nsread, 0)), 0.0);
  const View1 values(row);
  for (std::int32_t r = 1; r <= NSAMP; ++r) {
    std::size_t got = 0;
    if (!read_values(lines, row, got)) {
      say.warning_heading();
      say.reading_from();
      say.line(Line().x(5).a("Not possible to decode line").i(lines.current(), 8).str());
      say.line("");
      if (r > 1) {
        say.line(
            Line().x(5).a("First number read from previous line=").g(table(r - 1, 1), 14, 6).str());
        say.line("");
      }
      NSAMP = r - 1;
      ierr = 1;
      return;
    }
    if (column > 0) {
      table(r, 1) = static_cast<float>(values(column));
    } else {
      for (std::int32_t j = 1; j <= NSER; ++j) table(r, j) = static_cast<float>(values(j));
    }
  }
}

std::int32_t READLINE(std::string& LINE, std::int32_t& NLINE, std::int32_t IUNIT,
                      std::int32_t LPU, std::int32_t& ierr) {
  LINE.assign(kCommandLineLength, ' ');
  ierr = 0;
  for (;;) {
    std::string text;
    const int status = units().read_line(IUNIT, text);
    if (status != 0) {
      write_line(LPU, "");
      write_line(LPU, "");
      if (status == kIoEnd) {
        ierr = -2;
        write_line(LPU, " *** ERROR ***, Unexpected end of file");
      } else {
        ierr = -1;
        write_line(LPU, Line().a(" *** ERROR ***, After reading").i(NLINE, 5).a(" lines").str());
      }
      ERRMES("READLINE", 100, LPU, ierr);
      return 0;
    }
    ++NLINE;
    text.resize(std::min(text.size(), kCommandLineLength));
    std::string_view candidate = text;
    candidate = candidate.substr(0, std::min(candidate.find_first_of("#!'"), candidate.size()));
    candidate = trim(candidate);
    if (candidate.empty()) continue;
    LINE = pad(candidate, kCommandLineLength);
    return static_cast<std::int32_t>(candidate.size());
  }
}

}  // namespace orva
