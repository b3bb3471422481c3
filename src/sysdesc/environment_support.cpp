/*
 * Gives the environment-state readers their common steps: messages and headings, the registration
 * of a state's identifier, a checked count card, the lookup of a sub-group card and the running
 * word counts. The bool steps return false when the caller has to give up the current item. Errors
 * gather in ierr, which goes down by one per error and is set to -999 for a duplicate identifier
 * or the end of the file.
 */
#include "sysdesc/environment_support.h"

#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "runadmin/card_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "sysdesc/reader_cards.h"

namespace orva::environment {

void error_line(std::string_view text, std::int32_t unit) {
  PRILFD(1, unit);
  write_line(unit, " " + std::string(text));
}

void fatal_lines(std::initializer_list<std::string_view> lines, std::int32_t irunmo,
                 std::int32_t iterm, std::int32_t iunit) {
  // Outside interactive mode the second slot becomes 0 and is passed over below: print unit 6 with
  // IRUNMO 1 gives {6, 0}, so one copy is written.
  for (const std::int32_t unit : {iunit, irunmo == 0 ? iterm : 0}) {
    if (unit <= 0) continue;
    PRILFD(2, unit);
    for (const std::string_view line : lines) write_line(unit, line);
  }
}

void state_heading(std::string_view title, std::int32_t iunit) {
  // The 6 extra characters cover "== " and " ==" around the title: a title of 14 characters gets a
  // frame of 20.
  const std::string frame(title.size() + 6, '=');
  PRILFD(2, iunit);
  PRITEX(frame, iunit);
  PRITEX("== " + std::string(title) + " ==", iunit);
  PRITEX(frame, iunit);
}

std::string number_line(std::span<const float> values, int lead, int gap) {
  Line line;
  line.x(lead);
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) line.x(gap);
    line.e(values[k], 11, 4);
  }
  return line.str();
}

bool read_identifier(FixedText& id, std::int32_t& ierr) {
  FRCARD();
  // Replaced before decoding, so an identifier from an earlier state cannot remain in id when the
  // card fails.
  id = FixedText(8);
  DECC1(id, 8);
  return !card_failed(ierr);
}

bool register_identifier(std::string_view routine, std::int32_t ns, std::int32_t k,
                         const FixedText& id, const DuplicateText& duplicate,
                         std::string_view echo_text, bool echo, std::int32_t irunmo,
                         std::int32_t iterm, std::int32_t iunit, std::int32_t& ierr) {
  const auto map_failed = [&] {
    --ierr;
    ERRMES(routine, 8060, iunit, ierr);
    return false;
  };
  std::int32_t status = 0;
  // State 1 creates the namespace and needs no duplicate test, so it has to be registered before
  // the states that follow it.
  if (k == 1) {
    INIT_NAMESPACE(ns, 1, 2, 0, status);
    if (status != 0) return map_failed();
  } else if (CHID_EXISTS(id.view(), ns)) {
    const std::string text = std::string(static_cast<std::size_t>(duplicate.indent), ' ') +
                             "*** ERROR ***  MULTIPLE USE OF " + std::string(duplicate.kind) +
                             std::string(duplicate.tail) + std::string(id.trimmed());
    fatal_lines({text}, irunmo, iterm, iunit);
    // Overwrites the errors counted so far instead of adding one.
    ierr = -999;
    ERRMES(routine, 8050, iunit, ierr);
    return false;
  }
  std::int32_t number = 0;
  ADD_ID(id.view(), number, ns, status);
  if (status != 0) return map_failed();
  if (echo) {
    PRILFD(2, iunit);
    PRITEX(std::string(echo_text) + id.str(), iunit);
  }
  return true;
}

bool read_count(std::string_view text, std::string_view name, std::int32_t& n, bool echo,
                std::int32_t iunit, std::int32_t& ierr) {
  FRCARD();
  n = 0;
  FRINT1(n);
  if (card_failed(ierr)) return false;
  // bad is both the amount taken off ierr and the error mark of the printed line: N = 0 gives 1, N
  // = 3 gives 0.
  const std::int32_t bad = n < 1 ? 1 : 0;
  ierr -= bad;
  if (bad != 0 || echo) {
    PRILFD(1, iunit);
    PRIINT(text, name, n, bad, "", iunit);
  }
  if (bad != 0) FRSKIP(0);
  return bad == 0;
}

std::int32_t find_sub_group(std::span<const std::string> table, std::int32_t n,
                            std::string_view routine, std::int32_t label, std::int32_t pass,
                            std::int32_t ifile, std::int32_t irunmo, std::int32_t iterm,
                            std::int32_t iunit, std::int32_t& ierr) {
  for (;;) {
    FRRWND();
    IdWords words;
    std::int32_t index = 0, status = 0;
    FINDID(table, words, n, index, pass, ifile, irunmo, iterm, iunit, status);
    if (status == findid::kEndOfFile) {
      ierr = -999;
      ERRMES(routine, label, iunit, ierr);
      return -1;
    }
    // Any other non-zero status also comes back as 0 and is not counted here. The loop goes round
    // again just for an empty card.
    if (status != findid::kEmptyCard) return status == 0 ? index : 0;
    --ierr;
    FRCARD();
  }
}

bool add_words(std::int32_t& total, std::int64_t n, std::int32_t iunit, std::int32_t& ierr) {
  // Added in 64 bits so the limit can be tested: 2147483647 plus 1 is refused instead of wrapping,
  // and total keeps its old value.
  const std::int64_t sum = static_cast<std::int64_t>(total) + n;
  if (n < 0 || sum > INT32_MAX) {
    error_line("*** ERROR ***  TOO MANY ENVIRONMENT DATA FOR THE WORK ARRAY", iunit);
    --ierr;
    return false;
  }
  total = static_cast<std::int32_t>(sum);
  return true;
}

}  // namespace orva::environment
