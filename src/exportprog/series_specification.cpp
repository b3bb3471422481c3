/*
 * Asks the user which series to take and turns each answer into a list of row numbers in the
 * series table. Method 1 reads series numbers, ranges or ALL; method 2 goes through GBRC, which
 * matches body, response and channel against the table columns. Both methods mark their picks in
 * TABLE.chosen, which lasts from one answer to the next and is how a repeated series is noticed.
 * The limit travels with the answer: -1 when series or a channel are named one by one, the
 * settings' value otherwise. The caller repeats the question until an answer comes back with end
 * set.
 */
#include "exportprog/series_specification.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/text_helpers.h"
#include "dialogue/text_questions.h"

namespace orva {
namespace {

using I32 = std::int32_t;

// Width of one answer word; split() makes its blank words this long and number() passes the same
// width to RICONV, so the two must stay equal.
constexpr I32 kWordLength = 30;

void already_specified(I32 iterm, I32 k) {
  write_line(iterm, "");
  write_line(iterm, Line().a("Array number").i(k, 5).str());
  write_line(iterm, " has already been specified");
}

// The answer left-adjusted, "!" counted as blank.
std::string left_adjusted(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first);
  text.erase(text.find_last_not_of(' ') + 1);
  if (text == "!") text.clear();
  return text;
}

// The result has maxw words however few were typed, with the unused ones blank, so only the first
// nword mean anything. An empty text returns nword = 0 without calling SPLIT; the callers read
// that as the end of the choice.
std::vector<std::string> split(std::string_view text, I32 maxw, I32& nword) {
  std::vector<std::string> words(static_cast<std::size_t>(maxw), std::string(kWordLength, ' '));
  I32 nchar = static_cast<I32>(text.size());
  nword = 0;
  if (nchar == 0) return words;
  SPLIT(text, nchar, words, nword, maxw);
  return words;
}

// The word is taken by value, so the conversion cannot alter the caller's copy. The real-number
// result is dropped.
bool number(std::string word, I32& value) {
  float r = 0.0f;
  I32 st = 0;
  RICONV(r, value, word, kWordLength, st);
  return st == 0;
}

// BIGCHR works on a copy. The comparison stops at the first blank because the words are
// blank-padded; a longer word such as "ALLX" does not match.
bool is_all(std::string word) {
  BIGCHR(word);
  return word.substr(0, word.find(' ')) == "ALL";
}

// Series numbers count from 1, and k has to lie within the table.
bool chosen(const SeriesTable& t, I32 k) { return View1<const I32>(t.chosen)(k) != 0; }

// Marks K chosen, or reports it chosen before; true when it was newly chosen.
bool choose(SeriesTable& t, I32 k, I32 iterm, std::vector<I32>& list) {
  if (chosen(t, k)) {
    already_specified(iterm, k);
    return false;
  }
  // The mark and the list entry are made together, so a series named twice in one answer is listed
  // once and reported the second time.
  View1<I32>(t.chosen)(k) = 1;
  list.push_back(k);
  return true;
}

void highest(I32 iterm, I32 nser) {
  write_line(iterm, "");
  write_line(iterm, Line().a(" Highest array number is").i(nser, 6).str());
  write_line(iterm, "");
}

void no_body(I32 iterm, I32 b) {
  write_line(iterm, "");
  write_line(iterm, Line().a(" **** No responses found for BODY ").i(b, 3).str());
  write_line(iterm, "");
}
void no_response(I32 iterm, I32 b, I32 r) {
  write_line(iterm, "");
  write_line(iterm, Line().a(" **** No responses found for BODY ").i(b, 3).str());
  write_line(iterm, Line().x(20).a("     RESPONSE ").i(r, 3).str());
  write_line(iterm, "");
}
void no_channel(I32 iterm, I32 b, I32 r, I32 c) {
  write_line(iterm, "");
  write_line(iterm, Line().a(" **** No responses found for BODY  ").i(b, 3).str());
  write_line(iterm, Line().x(20).a("     RESPONSE  ").i(r, 3).str());
  write_line(iterm, Line().x(20).a("     CHANNEL").i(c, 6).str());
  write_line(iterm, "");
}

}  // namespace

void specification_help(I32 METHOD, I32 ITERM) {
  write_line(ITERM, "");
  if (METHOD == 1) {
    for (std::string_view l : {"SPECIFICATION OF TIME SERIES", "Series numbers may be given as:",
                               "                3 : 12", " or as          2 5 27 13",
                               " or             ALL"}) {
      write_line(ITERM, l);
    }
  } else {
    for (std::string_view l :
         {"SPECIFICATION OF TIME SERIES", " ", " Give   ALL Iresp <Ichann>",
          "  or   Ibdy Iresp  Ichann", "  or   Ibdy Iresp   ALL", "  or   Ibdy ALL", "  or   ALL"}) {
      write_line(ITERM, l);
    }
  }
}

// ierr is written only when the question fails, so the caller has to clear it beforehand. Answers
// that choose nothing and do not end the choice lead to the same question again inside this call.
void series_by_number(I32& IFILE, I32& IRESU, std::span<I32, 2> IDWORD, SeriesTable& TABLE,
                      I32 NSER, float LIMIT, bool FIRST, I32 ITERM, SeriesAnswer& answer,
                      I32& ierr) {
  answer = SeriesAnswer{};
  answer.limit = LIMIT;
  for (;;) {
    std::string question = "Specify time series (! or Blank line => Finished)";
    std::string text(70, ' ');
    I32 st = 0;
    INPTEX(IFILE, IRESU, IDWORD, question, 1, 70, text, st);
    if (st < 0) {
      ierr = st;
      return;
    }
    text = left_adjusted(text);
    const bool range = text.find(':') != std::string::npos;
    // With the colon turned into a blank, "3:12" and "3 : 12" split into the same two words; range
    // remembers that it was there.
    std::ranges::replace(text, ':', ' ');
    I32 nword = 0;
    const std::vector<std::string> words = split(text, 26, nword);
    if (nword == 0) {
      answer.end = true;
      return;
    }
    const View1<const std::string> word(words);
    if (is_all(word(1))) {
      answer.all = true;
      for (I32 k = 1; k <= NSER; ++k) choose(TABLE, k, ITERM, answer.list);
      // As the first answer, ALL returns even with an empty list, so a table without series cannot
      // keep the user in the loop. Later on, ALL returns only if it found something not chosen
      // before.
      if (FIRST || !answer.list.empty()) return;
      continue;
    }
    I32 n1 = 0;
    // A first word that is no number asks again without a message, while 0 or a negative number
    // ends the choice.
    if (!number(word(1), n1)) continue;
    if (n1 <= 0) {
      answer.end = true;
      return;
    }
    // Only the first two words make the range. A colon with a single number, as in "3 :", goes to
    // the list branch and chooses series 3 alone.
    if (range && nword >= 2) {
      if (n1 > NSER) {
        highest(ITERM, NSER);
        continue;
      }
      I32 n2 = 0;
      if (!number(word(2), n2) || n2 < n1) continue;
      if (n2 > NSER) {
        highest(ITERM, NSER);
        // A range reaching past the end is cut after the message: with 10 series, "3 : 12" chooses
        // 3 to 10. A start past the end was turned away above.
        n2 = NSER;
      }
      for (I32 k = n1; k <= n2; ++k) choose(TABLE, k, ITERM, answer.list);
    } else {
      answer.limit = -1.0f;
      for (I32 w = 1; w <= nword; ++w) {
        // A word that begins with an apostrophe ends the list: "5 '6 7" chooses 5 and ignores the
        // rest.
        if (word(w).starts_with('\'')) break;
        I32 k = 0;
        // Numbers out of range are passed over silently: with 20 series, "2 5 27 13" chooses 2, 5
        // and 13.
        if (!number(word(w), k) || k <= 0 || k > NSER) continue;
        choose(TABLE, k, ITERM, answer.list);
      }
    }
    if (!answer.list.empty()) return;
    // Nothing was chosen, so the -1 of a list answer is taken back; otherwise a range given next
    // would carry it.
    answer.limit = LIMIT;
  }
}

// Messages followed by another question are given for a missing body, response or channel. An
// unreadable number or a channel below 1 returns with NLIST = 0, which series_by_channel takes as
// the end of the choice.
void GBRC(I32 ITERM, const SeriesTable& TABLE, I32 NSER, float& PLIMIT, std::vector<I32>& LIST,
          I32& NLIST, I32& IALL) {
  LIST.clear();
  NLIST = 0;
  IALL = 0;
  I32 ifile = 0, iresu = 0;
  std::array<I32, 2> idword = {0, 0};
  // NSER may count more series than the table has rows, since LISTO2 goes on counting when the
  // table is full; only rows that exist are searched.
  const I32 n = std::min(NSER, TABLE.capacity());
  const View1<const I32> body(TABLE.body), resp(TABLE.response), chan(TABLE.channel);
  for (;;) {
    std::string question = "IBDY IRESP <ICHAN>  (! or Blank line => Finished) :";
    std::string text(50, ' ');
    I32 st = 0;
    INPTEX(ifile, iresu, idword, question, 1, 50, text, st);
    if (st < 0) return;
    I32 nword = 0;
    std::vector<std::string> words = split(left_adjusted(text), 3, nword);
    if (nword == 0) return;
    const View1<std::string> word(words);
    if (is_all(word(1))) {
      if (nword == 1) {
        for (I32 k = 1; k <= n; ++k) LIST.push_back(k);
        // Only a bare ALL sets this flag; "ALL 29" is a filter by response over all bodies and
        // leaves it 0.
        IALL = 1;
      } else {
        I32 r = 0, c = 0;
        if (!number(word(2), r)) return;
        const bool one = nword >= 3 && !is_all(word(3));
        if (one) {
          if (!number(word(3), c)) return;
          if (c < 1) return;
          PLIMIT = -1.0f;
        }
        for (I32 k = 1; k <= n; ++k) {
          // Without a channel, or with ALL in its place, the response alone decides. No match
          // leaves the list empty, which ends the choice instead of asking again.
          if (resp(k) == r && (!one || chan(k) == c)) LIST.push_back(k);
        }
      }
      NLIST = static_cast<I32>(LIST.size());
      return;
    }
    I32 b = 0;
    if (!number(word(1), b)) return;
    if (b < 1) {
      no_body(ITERM, b);
      continue;
    }
    I32 first = 0, last = 0;
    // Finds the first and last row of the body. The searches below run over first to last without
    // testing the body again, so they rely on a body's rows being contiguous, as LISTO2 writes
    // them object by object.
    for (I32 k = 1; k <= n; ++k) {
      if (body(k) != b) continue;
      if (first == 0) first = k;
      last = k;
    }
    if (first == 0) {
      no_body(ITERM, b);
      continue;
    }
    if (nword == 1) {
      no_response(ITERM, b, 0);
      continue;
    }
    if (is_all(word(2))) {
      for (I32 k = first; k <= last; ++k) LIST.push_back(k);
      NLIST = static_cast<I32>(LIST.size());
      return;
    }
    I32 r = 0;
    if (!number(word(2), r)) return;
    if (r <= 0) {
      no_response(ITERM, b, r);
      continue;
    }
    if (nword == 2) {
      no_channel(ITERM, b, r, 0);
      continue;
    }
    if (is_all(word(3))) {
      for (I32 k = first; k <= last; ++k) {
        if (resp(k) == r) LIST.push_back(k);
      }
      if (LIST.empty()) {
        no_response(ITERM, b, r);
        continue;
      }
      NLIST = static_cast<I32>(LIST.size());
      return;
    }
    I32 c = 0;
    if (!number(word(3), c)) return;
    if (c < 1) return;
    for (I32 k = first; k <= last; ++k) {
      if (resp(k) == r && chan(k) == c) LIST.push_back(k);
    }
    if (LIST.empty()) {
      no_channel(ITERM, b, r, c);
      continue;
    }
    PLIMIT = -1.0f;
    NLIST = static_cast<I32>(LIST.size());
    return;
  }
}

void series_by_channel(SeriesTable& TABLE, I32 NSER, float LIMIT, bool FIRST, I32 ITERM,
                       SeriesAnswer& answer) {
  answer = SeriesAnswer{};
  answer.limit = LIMIT;
  std::vector<I32> list;
  I32 nlist = 0, iall = 0;
  GBRC(ITERM, TABLE, NSER, answer.limit, list, nlist, iall);
  answer.all = iall == 1;
  if (nlist == 0) {
    answer.end = true;
    return;
  }
  for (const I32 k : list) {
    // ALL as the first answer skips choose(), so it takes each row without a report even if its
    // mark is already set. In the other case repeats are reported and left out, which can leave
    // answer.list empty while end stays false.
    if (answer.all && FIRST) {
      View1<I32>(TABLE.chosen)(k) = 1;
      answer.list.push_back(k);
    } else {
      choose(TABLE, k, ITERM, answer.list);
    }
  }
}

}  // namespace orva
