#include "dialogue/value_questions.h"

#include <algorithm>
#include <array>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/views.h"
#include "dialogue/question_support.h"
#include "dialogue/switch_table.h"
#include "dialogue/text_helpers.h"

namespace orva {

namespace {

using question::Switches;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

class ValueQuestion {
 public:
  ValueQuestion(std::int32_t& ifile, std::int32_t& iresu, std::span<std::int32_t, 2> idword,
                std::string_view title, std::int32_t n, std::string_view types,
                std::span<const std::string> prompts, std::span<const float> limits,
                std::span<float> rval, std::span<std::int32_t> ival, std::span<std::string> cval,
                std::int32_t& ierr)
      : ifile_(ifile), iresu_(iresu), idword_(idword), title_(title), n_(n), types_(types),
        prompts_(prompts), limits_(limits), rval_(rval), ival_(ival), cval_(cval), ierr_(ierr) {}

  void run();

 private:
  bool arguments_fit() const;
  // Value j (from 1): its type, prompt and bounds (a column of LIMITS per value).
  char type(std::int32_t j) const { return View1(types_)(j); }
  std::string prompt(std::int32_t j) const { return pad(View1(prompts_)(j), 80); }
  float lower(std::int32_t j) const { return limits()(1, j); }
  float upper(std::int32_t j) const { return limits()(2, j); }
  Matrix1<const float> limits() const { return {limits_.data(), 2, n_}; }
  bool outside(std::int32_t j, double v) const { return v < lower(j) || v > upper(j); }
  // Takes the first nword typed words that are valid as the values' new defaults.
  void keep_typed(std::span<std::string> words, std::int32_t nword);
  std::string default_field(std::int32_t j) const;
  void say(std::string_view text) const { VOKAPL(" ", sw_.itout, text); }
  // The question lines; the last one either as a prompt (tail empty) or with `tail` behind it.
  void show(bool short_layout, const std::string& field, char prompt_char,
            const std::string* tail) const;
  void warn_count() const;
  void range_line(std::int32_t j) const;
  void to_single_values(std::int32_t unit);
  // The wrong-input dialogue; true when INPUT must return.
  bool wrong_input(std::int32_t why);
  // Records the accepted answer and moves on; true when the question is done.
  bool accept(const std::string& part, std::int32_t unit);

  std::int32_t& ifile_;
  std::int32_t& iresu_;
  std::span<std::int32_t, 2> idword_;
  std::string_view title_;
  std::int32_t n_;
  std::string_view types_;
  std::span<const std::string> prompts_;
  std::span<const float> limits_;
  std::span<float> rval_;
  std::span<std::int32_t> ival_;
  std::span<std::string> cval_;
  std::int32_t& ierr_;

  Switches sw_;
  std::string qline_ = blanks(80);
  std::string aline_ = blanks(80);
  std::int32_t v_ = 0;      // value asked alone, 0 while all are asked on one line
  std::int32_t count_ = 0;  // values expected on one line
  bool terminal_ = false;   // read the next answer from the terminal
  bool terminal_from_macro_ = false;
};

bool ValueQuestion::arguments_fit() const {
  const std::size_t n = static_cast<std::size_t>(n_);
  if (n_ < 1 || types_.size() < n || prompts_.size() < n || limits_.size() < 2 * n) return false;
  for (std::size_t j = 0; j < n; ++j) {
    const char t = types_[j];
    if (t == 'I' && ival_.size() <= j) return false;
    if (t == 'C' && cval_.size() <= j) return false;
    if (t != 'I' && t != 'C' && rval_.size() <= j) return false;
  }
  return true;
}

std::string ValueQuestion::default_field(std::int32_t j) const {
  if (type(j) == 'I') return fmt_i(View1(ival_)(j), 16);
  if (type(j) == 'C') return pad(std::string_view(View1(cval_)(j)).substr(0, 16), 16);
  return fmt_e(View1(rval_)(j), 15, 6) + " ";
}

void ValueQuestion::show(bool short_layout, const std::string& field, char prompt_char,
                         const std::string* tail) const {
  std::string last;
  if (v_ > 0) {
    const std::string value = " ( " + field + " ) " + prompt_char;
    if (short_layout) {
      last = " " + pad(qline_, 36) + value;
    } else {
      say(" " + pad(qline_, 64));
      last = blanks(37) + value;
    }
  } else {
    say(" ");
    if (short_layout) {
      last = " " + pad(qline_, 36) + " " + prompt_char;
    } else {
      say(" " + pad(qline_, 64));
      last = blanks(38) + prompt_char;
    }
  }
  if (tail == nullptr) {
    VOKAPL("$", sw_.itout, last);
    return;
  }
  say(last + " " + tail->substr(0, 39));
  if (tail->size() > 39) say(" " + tail->substr(39));
}

void ValueQuestion::warn_count() const {
  say(" ");
  say(Line().a(" ** WARNING ** ").i(count_, 2).a(" input parameters are required").str());
}

void ValueQuestion::range_line(std::int32_t j) const {
  say(Line()
          .a(" Valid range of parameter")
          .i(j, 3)
          .a(" is (")
          .e(lower(j), 15, 6)
          .a(" ,")
          .e(upper(j), 15, 6)
          .a(" )")
          .str());
}

void ValueQuestion::to_single_values(std::int32_t unit) {
  if (sw_.irecrd == 1) {
    question::record(unit, " !" + blanks(28) + " ' " + std::string(rtrim(qline_)));
  }
  qline_ = prompt(1);
  count_ = 1;
  v_ = 1;
  ierr_ = 10;
}

void ValueQuestion::keep_typed(std::span<std::string> words, std::int32_t nword) {
  const bool range_check = VOKAPA(vsw::IRCK) == 1;
  const View1 typed(words);
  const View1 rval(rval_);
  const View1 ival(ival_);
  const View1 cval(cval_);
  for (std::int32_t j = 1; j <= std::min(nword, n_); ++j) {
    const std::string& w = typed(j);
    if (trim(w) == "/") continue;
    if (type(j) == 'C') {
      cval(j) = pad(w, cval(j).size());
      continue;
    }
    float r = 0.0f;
    std::int32_t iv = 0, status = 0;
    std::string word = w;
    RICONV(r, iv, word, 16, status);
    if (status != 0 || (range_check && outside(j, type(j) == 'I' ? iv : r))) continue;
    if (type(j) == 'I') {
      ival(j) = iv;
    } else {
      rval(j) = r;
    }
  }
}

bool ValueQuestion::wrong_input(std::int32_t why) {
  question::clear_batch_lock();
  std::int32_t choice = 0;
  const std::int32_t status =
      question::explain(why, aline_, 80, qline_, sw_, ifile_, iresu_, idword_, choice);
  if (sw_.ibatch > 0 || status < 0) {
    ierr_ = status;
    return true;
  }
  if (choice == 4) terminal_ = true;
  return false;
}

bool ValueQuestion::accept(const std::string& part, std::int32_t unit) {
  if (sw_.irecrd == 1) {
    const std::string id = " ' " + std::string(rtrim(qline_));
    if (terminal_) {
      question::record(unit, " *" + blanks(35) + id);
    } else if (part.size() < 37) {
      question::record(unit, " " + pad(part, 36) + id);
    } else {
      question::record(unit, " " + part + " &");
      question::record(unit, blanks(37) + id);
    }
  }
  // A "*" stands for one value only.
  terminal_ = false;
  terminal_from_macro_ = false;
  if (v_ == 0 || v_ == n_) return true;
  ++v_;
  qline_ = prompt(v_);
  return false;
}

void ValueQuestion::run() {
  const View1 rval(rval_);
  const View1 ival(ival_);
  const View1 cval(cval_);
  question::fetch(sw_, ifile_, iresu_, idword_);
  SwitchWriteBack write_back(ifile_, iresu_, idword_);
  ierr_ = 10;
  if (!arguments_fit()) {
    ierr_ = -1;
    return;
  }
  qline_ = pad(title_, 80);
  count_ = n_;
  if (n_ == 1) {
    qline_ = prompt(1);
    v_ = 1;
    if (sw_.iread == 0) say(" ");
  }
  for (;;) {
    std::int32_t n70 = 70;
    std::int32_t ql = 0;
    KRYMP(qline_, n70, ql);
    const bool short_layout = ql <= 36;
    const std::string field = v_ > 0 ? default_field(v_) : std::string();
    const bool from_macro = sw_.iread == 1 && !terminal_;
    if (!from_macro) show(short_layout, field, ':', nullptr);

    question::Answer answer;
    if (!question::read_reply(sw_, terminal_, terminal_, terminal_from_macro_, qline_, aline_, 80,
                              " ", 0, ifile_, iresu_, idword_, answer, ierr_)) {
      return;
    }
    if (answer.icode >= 1 && answer.icode <= 9) continue;
    const bool range_check = VOKAPA(vsw::IRCK) == 1;

    question::Reply reply = question::compact_reply(aline_, 80);
    std::string& part = reply.part;
    if (from_macro) {
      if (sw_.idisp == 1) show(short_layout, field, '>', &part);
      if (!question::identifier_fits(aline_, reply.p1, reply.p2, 70,
                                     std::string_view(qline_).substr(0, 70))) {
        question::clear_batch_lock();
        const std::int32_t choice = question::wrong_answer(1, aline_, 80, qline_, sw_, ifile_,
                                                           iresu_, idword_, terminal_, ierr_);
        if (choice < 0) return;
        if (choice != 1) continue;
      }
    }

    std::array<std::string, 12> words;
    std::int32_t nword = question::split_words(part, words, 16, 12);
    bool empty = false;
    if (nword == 0 && reply.p1 == 0) {
      words[0] = pad("/", 16);
      nword = 1;
      aline_[0] = '/';
      part = "/";
      empty = true;
    }

    if (nword != count_) {
      if (!from_macro) {
        if (!empty) warn_count();
        // Fewer values than asked, typed at the terminal: the ones that can be taken become the
        // defaults of the values asked one at a time, so that nobody types them twice.
        if (v_ == 0 && !empty && nword < count_) keep_typed(words, nword);
        if (v_ == 0) to_single_values(answer.iunout);
      } else if (v_ == 0) {
        to_single_values(answer.iunout);
      } else if (!empty) {
        warn_count();
      }
      continue;
    }

    if (v_ == 0) {
      // All values on one line: check every word first, then store.
      std::array<float, 12> r{};
      std::array<std::int32_t, 12> iv{};
      const View1 answers(words);
      const View1 reals(r);
      const View1 ints(iv);
      bool failed = false;
      for (std::int32_t j = 1; j <= n_ && !failed; ++j) {
        std::string& w = answers(j);
        if (trim(w) == "/") continue;
        ierr_ = 0;
        if (type(j) == 'C') continue;
        std::int32_t status = 0;
        RICONV(reals(j), ints(j), w, 16, status);
        if (status != 0) {
          failed = true;
        } else if (range_check && outside(j, type(j) == 'I' ? ints(j) : reals(j))) {
          say(" ** WARNING ** ");
          range_line(j);
          failed = true;
        }
      }
      if (failed) {
        to_single_values(answer.iunout);
        continue;
      }
      for (std::int32_t j = 1; j <= n_; ++j) {
        if (trim(answers(j)) == "/") continue;
        if (type(j) == 'C') {
          cval(j) = pad(answers(j), cval(j).size());
        } else if (type(j) == 'I') {
          ival(j) = ints(j);
        } else if (type(j) == 'R') {
          rval(j) = reals(j);
        }
      }
      accept(part, answer.iunout);
      return;
    }

    // One value.
    const std::int32_t j = v_;
    std::string& w = words[0];
    const std::string word(trim(w));
    if (word == "/") {
      if (range_check && (type(j) == 'I' || type(j) == 'R')) {
        const double kept = type(j) == 'I' ? static_cast<double>(ival(j)) : rval(j);
        if (outside(j, kept)) {
          question::clear_batch_lock();
          say(" ** WARNING ** ");
          say(" Illegal value of par.: " + std::string(rtrim(View1(prompts_)(j))));
          say(" Present value: " + fmt_e(kept, 15, 6));
          range_line(j);
          if (sw_.ibatch > 0 && wrong_input(3)) return;
          continue;
        }
      }
      if (accept(part, answer.iunout)) return;
      continue;
    }
    if (word == "*") {
      terminal_ = true;
      terminal_from_macro_ = from_macro;
      continue;
    }
    ierr_ = 0;
    if (type(j) == 'C') {
      cval(j) = pad(w, cval(j).size());
      if (accept(part, answer.iunout)) return;
      continue;
    }
    float r = 0.0f;
    std::int32_t iv = 0;
    std::int32_t status = 0;
    RICONV(r, iv, w, 16, status);
    if (status != 0) {
      if (wrong_input(2)) return;
      continue;
    }
    if (range_check && outside(j, type(j) == 'I' ? iv : r)) {
      say(" ** WARNING ** ");
      range_line(j);
      if ((sw_.ibatch > 0 || from_macro) && wrong_input(3)) return;
      continue;
    }
    if (type(j) == 'I') {
      ival(j) = iv;
    } else if (type(j) == 'R') {
      rval(j) = r;
    }
    if (accept(part, answer.iunout)) return;
  }
}

}  // namespace

void INPUT(std::int32_t& IFILE, std::int32_t& IRESU, std::span<std::int32_t, 2> IDWORD,
           std::string_view TITLE, std::int32_t N, std::string_view TYPES,
           std::span<const std::string> PROMPTS, std::span<const float> LIMITS,
           std::span<float> RVAL, std::span<std::int32_t> IVAL, std::span<std::string> CVAL,
           std::int32_t& ierr) {
  ValueQuestion(IFILE, IRESU, IDWORD, TITLE, N, TYPES, PROMPTS, LIMITS, RVAL, IVAL, CVAL, ierr)
      .run();
}

void INPIAR(std::int32_t& IFILE, std::int32_t& IRESU, std::span<std::int32_t, 2> IDWORD,
            std::string_view QUESTION, std::int32_t MAXN, std::int32_t& N, std::int32_t IMIN,
            std::int32_t IMAX, std::span<std::int32_t> IVALUES, std::int32_t& ierr) {
  Switches sw;
  question::fetch(sw, IFILE, IRESU, IDWORD);
  SwitchWriteBack write_back(IFILE, IRESU, IDWORD);
  std::string qline = pad(QUESTION, 68);
  std::int32_t n68 = 68;
  std::int32_t ql = 0;
  KRYMP(qline, n68, ql);
  std::string aline = blanks(79);
  const std::int32_t maxn = std::clamp<std::int32_t>(
      MAXN, 0, std::min<std::int32_t>(20, static_cast<std::int32_t>(IVALUES.size())));
  auto say = [&](std::string_view text) { VOKAPL(" ", sw.itout, text); };
  bool terminal = false;
  bool terminal_from_macro = false;
  for (;;) {
    const bool from_macro = sw.iread == 1 && !terminal;
    if (!from_macro) {
      say(" ");
      say(" " + pad(qline, 64));
      say(" ");
      VOKAPL("$", sw.itout, Line().a(" Max. ").i(MAXN, 2).a(" numbers :").str());
    }
    question::Answer answer;
    if (!question::read_reply(sw, terminal, terminal, terminal_from_macro, qline, aline, 79, " ",
                              0, IFILE, IRESU, IDWORD, answer, ierr)) {
      return;
    }
    if (answer.icode >= 1 && answer.icode <= 9) continue;

    const question::Reply reply = question::compact_reply(aline, 79);
    const std::string& part = reply.part;
    if (from_macro) {
      if (sw.idisp == 1) {
        say(" ");
        say(" " + pad(qline, 64) + " > " + part);
      }
      if (!question::identifier_fits(aline, reply.p1, reply.p2, 68, qline)) {
        const std::int32_t choice = question::wrong_answer(1, aline, 79, qline, sw, IFILE, IRESU,
                                                           IDWORD, terminal, ierr);
        if (choice < 0) return;
        if (choice != 1) continue;
      }
    }
    auto accept = [&](std::int32_t given) {
      N = given;
      if (sw.irecrd != 1) return;
      if (terminal) {
        question::record(answer.iunout,
                         " *" + blanks(20) + " ' " + std::string(rtrim(qline)));
      } else {
        question::record(answer.iunout, " " + std::string(rtrim(aline)));
      }
    };
    if (aline[0] == ' ' || aline[0] == '/') {
      accept(0);
      return;
    }
    if (aline[0] == '*') {
      terminal = true;
      terminal_from_macro = from_macro;
      continue;
    }
    // Only the answer part is split: an identifier behind it is no number.
    std::array<std::string, 20> words;
    const std::int32_t nword = question::split_words(part, words, 10, maxn);
    if (nword == 0) {
      if (sw.ibatch > 0 || from_macro) {
        std::int32_t choice = 0;
        const std::int32_t status =
            question::explain(2, aline, 79, qline, sw, IFILE, IRESU, IDWORD, choice);
        if (sw.ibatch > 0 || status < 0) {
          ierr = status;
          return;
        }
        if (choice == 4) terminal = true;
      }
      continue;
    }
    bool again = false;
    for (std::int32_t i = 0; i < nword && !again; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      float r = 0.0f;
      RICONV(r, IVALUES[k], words[k], 10, ierr);
      if (ierr != 0) {
        if (sw.ibatch > 0) {
          ierr = -1;
          return;
        }
        again = true;
      } else if (IVALUES[k] < IMIN || IVALUES[k] > IMAX) {
        say(" ** WARNING ** ");
        say(Line()
                .a(" Valid range of parameters is (")
                .i(IMIN, 2)
                .a(" , ")
                .i(IMAX, 2)
                .a(")")
                .str());
        if (sw.ibatch > 0) {
          ierr = -1;
          return;
        }
        if (from_macro && question::wrong_answer(3, aline, 79, qline, sw, IFILE, IRESU, IDWORD,
                                                 terminal, ierr) < 0) {
          return;
        }
        again = true;
      }
    }
    if (again) continue;
    accept(nword);
    return;
  }
}

}  // namespace orva
