/*
 * Prints one-line summaries of the environment conditions held in a work file, section by section.
 * LSTENV reads the lines once into a Listing, then runs one lister per chosen section, rewinding
 * before each because a lister scans from the top for its own keyword. Listers pull lines through
 * next_key and next_data, which share one position, so a data line taken by either is gone for the
 * other. Rows go out through Listing::row, whose count end_section uses to decide on a pause. A
 * failed keyword lookup stays in the Listing and is tested after each lister returns.
 */
#include "inputprog/environment_listing.h"

#include <array>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/switch_table.h"
#include "inputprog/environment_common.h"
#include "runadmin/print_pages.h"

namespace orva {
namespace {

using I32 = std::int32_t;

struct Section {
  std::string_view title, underline, columns, dashes;
};

// The heading takes seven lines: two blank, title, underline, one blank, columns and dashes.
// end_section adds that same 7, so a change here needs a change there.
void section_heading(const Section& s, I32 iterm) {
  PRILFD(2, iterm);
  PRITEX(s.title, iterm);
  PRITEX(s.underline, iterm);
  PRILFD(1, iterm);
  PRITEX(s.columns, iterm);
  PRITEX(s.dashes, iterm);
}

std::string_view spectrum_name(I32 type) {
  switch (type) {
    case 11:
      return "PM-1";
    case 12:
      return "PM-2";
    case 13:
      return "PM-3";
    case 21:
      return "J-6";
    case 22:
      return "J-2";
    case 23:
      return "J-3";
    case 100:
      return "NUM";
    // An unknown type gives an empty name, which Sea::add pads to four blanks so that the later
    // columns stay in place.
    default:
      return "";
  }
}

std::string_view wind_name(I32 type) {
  static constexpr std::array<std::string_view, 6> names = {"Davenport",  "Harris", "Wills",
                                                            "Sletringen", "NPD",    "API"};
  // View1 counts from 1, so type 5 gives "NPD". The range test has to come first, since the type
  // is read from the file and may be any number.
  return type >= 1 && type <= 6 ? View1(names)(type) : std::string_view{};
}

// The first value of a word list-directed, 0 when none.
template <class T>
T word_value(const std::vector<std::string>& words, std::size_t k) {
  T v{};
  if (k < words.size()) read_value(words[k], v);
  return v;
}

// One sea (wind sea or swell) of an irregular wave row.
struct Sea {
  I32 type = 0, spread = 0;
  float hs = 0.0f, period = 0.0f, dir = 0.0f, expo = 0.0f;
  // Which values are taken depends on type, so type must be set before this is called. Type 11
  // gives a height alone; 12, 13, 22 and 23 give height and period. For other types, such as 21,
  // the line is used up but both columns stay 0.0.
  void take_parameters(std::string_view line) {
    const std::vector<std::string> w = split_words(line, 2, 30);
    if (type == 11) hs = word_value<float>(w, 0);
    if (type == 12 || type == 13 || type == 22 || type == 23) {
      hs = word_value<float>(w, 0);
      period = word_value<float>(w, 1);
    }
  }
  void take_direction(std::string_view line) {
    const std::vector<std::string> w = split_words(line, 2, 30);
    dir = word_value<float>(w, 0);
    expo = word_value<float>(w, 1);
  }
  void add(Line& row) const {
    // The exponent is shown when the spread flag is set, and 0 otherwise. "45 2" with spread 0
    // prints 0, while "180 6" with spread 1 prints 6. The cast drops any decimals.
    const I32 sp = spread != 0 ? static_cast<I32>(expo) : 0;
    row.a(pad(spectrum_name(type), 4))
        .x(2)
        .f(hs, 4, 1)
        .x(2)
        .f(period, 4, 1)
        .x(2)
        .f(dir, 5, 0)
        .x(2)
        .i(sp, 2);
  }
};

class Listing {
 public:
  Listing(I32 lunenv, std::span<const std::string> keys, I32 nkeys, I32 iterm, I32 nrpri,
          std::span<const std::string> prinam, std::span<const I32> ipramt, I32 iunit)
      : call_{lunenv, keys, nkeys, ifile_, iresu_, iterm, nrpri, prinam, ipramt, iunit} {}

  // The section's lines; false on a failed read.
  bool load() {
    I32 st = 0;
    lines_ = work_file_lines(call_.work_unit, st);
    return st == 0;
  }
  // The next data line's key (0 a data line); false at the end of the file or on failure.
  bool next_key(std::string& line, I32& key) {
    // The cursor lives for one call, so its position is copied back to next_ even when no line was
    // found.
    LineCursor c{lines_, next_};
    const bool more = c.next_data(line);
    next_ = c.next;
    if (!more) return false;
    // env_key reports trouble through failed_, which ends the caller's loop just as the end of the
    // file does. Callers tell the two apart with failed().
    key = env_key(call_, line, failed_);
    return failed_ == 0;
  }
  bool next_data(std::string& line) {
    LineCursor c{lines_, next_};
    const bool more = c.next_data(line);
    next_ = c.next;
    return more;
  }
  // Rewinds the position alone; failed_ and rows_ keep their values.
  void restart() { next_ = 0; }
  bool failed() const { return failed_ < 0; }

  // A row of the section, with its heading before the first.
  void row(const Section& s, const std::string& text) {
    // The heading waits for the first row, so a section without conditions prints nothing at all.
    if (rows_++ == 0) section_heading(s, call_.iterm);
    write_line(call_.iterm, text);
  }
  // After a section: the running line count and the pause when the page is full.
  void end_section(I32& count, I32& ierr) {
    // A section that printed nothing adds nothing to the count and cannot cause a pause.
    if (rows_ > 0) {
      count += rows_ + 7;
      // With count at 0, three rows give 3 + 7 = 10 and no pause, while four give 11 and pause.
      // The count then starts again from 0; without a pause it carries over to the next section.
      if (count > 10) {
        std::array<I32, 2> idword{0, 0};
        I32 st = 0;
        RETCON(ifile_, iresu_, idword, 1, st);
        if (st < 0) ierr = -1;
        VOKAPL("CLEAR", call_.iterm, "");
        count = 0;
      }
    }
    rows_ = 0;
  }

  // These two must stay declared before call_: members are initialized in declaration order, and
  // call_ is built from their values.
  I32 ifile_ = VOKAPA(vsw::IFILE), iresu_ = VOKAPA(vsw::IRESU);
  EnvironmentCall call_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  I32 failed_ = 0;
  I32 rows_ = 0;
};

// Column texts are laid out to match the field widths in the listers. PRITEX indents its text by
// five, which is why each row starts with x(5).
constexpr Section kRegular = {"Regular waves", "-------------", "CHREG       NREG",
                              "--------    ----"};
constexpr Section kIrregular = {
    "Irregular waves", "---------------",
    "CHIRWA      type  Hs    Per    Dir.  SP    type  Hs    Per    Dir   SP",
    "--------    ----  ----  ----  -----  --    ----  ----  ----  -----  --"};
constexpr Section kWindSection = {"Wind", "----", "CHWIND      Type          Vel.   Dir.",
                                  "--------    ----------    -----  -----"};
constexpr Section kCurrent = {"Current", "-------", "CHCURR      NCUR  Vel.   Dir.",
                              "--------    ----  -----  -----"};

void list_description(Listing& l) {
  PRILFD(2, l.call_.iterm);
  PRITEX("Environment dsecription", l.call_.iterm);
  PRITEX(std::string(23, '-'), l.call_.iterm);
  PRILFD(1, l.call_.iterm);
  std::string line;
  I32 key = 0;
  while (l.next_key(line, key)) {
    if (key != envfile::kEnvironment) continue;
    // Up to three lines after the keyword are read, and those with at most one character after
    // trimming are not printed, though they still count towards the three.
    for (I32 k = 1; k <= 3 && l.next_data(line); ++k) {
      if (rtrim(line).size() > 1) PRITEX(line, l.call_.iterm);
    }
    return;
  }
}

void list_regular(Listing& l) {
  std::string line;
  I32 key = 0;
  while (l.next_key(line, key)) {
    if (key != envfile::kRegularWave) continue;
    // A record cut short by the end of the file ends the listing without a row. The wave lines
    // that follow the count are not read here; the outer loop passes over them as data lines.
    if (!l.next_data(line)) return;
    const std::string id = condition_identifier(line);
    if (!l.next_data(line)) return;
    I32 n = 0;
    read_value(line, n);
    l.row(kRegular, Line().x(5).a(pad(id, 8)).x(4).i(n, 4).str());
  }
}

// A sea state is spread over several keyword blocks, so its row is held back in wind and swell and
// printed once the state is known to be complete: at the next irregular wave, at an unrelated
// keyword, or after the loop.
void list_irregular(Listing& l) {
  std::string line;
  I32 key = 0;
  bool pending = false;
  std::string id;
  Sea wind, swell;
  const auto print = [&] {
    if (!pending) return;
    Line row;
    row.x(5).a(pad(id, 8)).x(4);
    wind.add(row);
    if (swell.type != 0) {
      row.x(4);
      swell.add(row);
    }
    l.row(kIrregular, row.str());
    // Clearing the flag keeps a state from being printed twice, since several paths call print.
    pending = false;
  };
  while (l.next_key(line, key)) {
    if (key == envfile::kIrregularWave) {
      // The previous state must be printed before wind and swell are reset for the new one.
      print();
      pending = true;
      wind = Sea{};
      swell = Sea{};
      if (!l.next_data(line)) break;
      id = condition_identifier(line);
      if (!l.next_data(line)) break;
      const std::vector<std::string> w = split_words(line, 4, 30);
      // An empty line means type 11 for the wind sea. A missing third word leaves the swell type
      // at 0, which means no swell, and its half of the row is left out.
      wind.type = w.size() >= 1 ? word_value<I32>(w, 0) : 11;
      wind.spread = word_value<I32>(w, 1);
      swell.type = word_value<I32>(w, 2);
      swell.spread = word_value<I32>(w, 3);
    } else if (!pending || key == 0) {
      continue;
    } else if (key == envfile::kSeaWind) {
      if (l.next_data(line)) wind.take_parameters(line);
    } else if (key == envfile::kSeaSwell) {
      if (l.next_data(line)) swell.take_parameters(line);
    } else if (key == envfile::kSeaDirections) {
      // The direction lines come in a fixed order, wind sea first. The second is read for the
      // swell alone, so without one it is left to the loop.
      if (l.next_data(line)) wind.take_direction(line);
      if (swell.type >= 1 && l.next_data(line)) swell.take_direction(line);
    } else {
      print();
    }
  }
  // Prints the last state, which has no following keyword to trigger it. After a failed lookup the
  // held row is dropped, as LSTENV reports an error instead.
  if (!l.failed()) print();
}

void list_wind(Listing& l) {
  std::string line;
  I32 key = 0;
  while (l.next_key(line, key)) {
    if (key != envfile::kWind) continue;
    if (!l.next_data(line)) return;
    const std::string id = condition_identifier(line);
    if (!l.next_data(line)) return;
    I32 type = 0;
    read_value(line, type);
    if (!l.next_data(line)) return;
    const std::vector<std::string> w = split_words(line, 4, 30);
    // The file has the direction as the first word and the velocity as the fourth, the reverse of
    // the printed order. Missing words print as 0.
    l.row(kWindSection, Line()
                            .x(5)
                            .a(pad(id, 8))
                            .x(4)
                            .a(pad(wind_name(type), 10))
                            .x(4)
                            .f(word_value<float>(w, 3), 5, 1)
                            .x(2)
                            .f(word_value<float>(w, 0), 5, 0)
                            .str());
  }
}

void list_current(Listing& l) {
  std::string line;
  I32 key = 0;
  while (l.next_key(line, key)) {
    if (key != envfile::kCurrent) continue;
    if (!l.next_data(line)) return;
    const std::string id = condition_identifier(line);
    if (!l.next_data(line)) return;
    I32 n = 0;
    read_value(line, n);
    float vel = 0.0f, dir = 0.0f, top = 0.0f;
    for (I32 i = 1; i <= n; ++i) {
      if (!l.next_data(line)) return;
      const std::vector<std::string> w = split_words(line, 3, 30);
      const float level = word_value<float>(w, 2);
      // The first level sets the starting point, because levels may all be negative: with -40 and
      // then -20, the second wins, whereas a start from top = 0 would reject both. Equal levels
      // keep the earlier one.
      if (i == 1 || level > top) {
        vel = word_value<float>(w, 0);
        dir = word_value<float>(w, 1);
        top = level;
      }
    }
    l.row(kCurrent,
          Line().x(5).a(pad(id, 8)).x(4).i(n, 3).x(3).f(vel, 5, 2).x(2).f(dir, 5, 0).str());
  }
}

}  // namespace

// ierr is touched on failing paths alone, so the caller must set it to 0 first. The code given to
// fail tells the stage: 100 load, 200 description, 300 to 600 options 1 to 4, 700 the pause.
void LSTENV(I32 LUNENV, std::span<const std::string> KEYS, I32 NKEYS, I32 IOPT, I32 ITERM,
            I32 NRPRI, std::span<const std::string> PRINAM, std::span<const I32> IPRAMT, I32 IUNIT,
            I32& ierr) {
  const EditorRoutine routine("LSTENV", NRPRI, PRINAM, IPRAMT, IUNIT);
  Listing l(LUNENV, KEYS, NKEYS, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT);
  if (!l.load()) return routine.fail(100, ierr);
  I32 count = 0;
  if (IOPT == 0) {
    list_description(l);
    if (l.failed()) return routine.fail(200, ierr);
    // The description counts as six lines however many were printed, so one regular wave after it
    // gives 6 + 1 + 7 = 14 and a pause.
    count = 6;
  }
  using Lister = void (*)(Listing&);
  // The order is the option numbering: section(option) looks up by position, counting from 1.
  static constexpr std::array<Lister, 4> listers = {&list_regular, &list_irregular, &list_wind,
                                                    &list_current};
  for (I32 option = 1; option <= 4; ++option) {
    if (IOPT != 0 && IOPT != option) continue;
    l.restart();
    const View1 section(listers);
    section(option)(l);
    if (l.failed()) return routine.fail(200 + 100 * option, ierr);
    I32 st = 0;
    l.end_section(count, st);
    if (st < 0) return routine.fail(700, ierr);
  }
}

}  // namespace orva
