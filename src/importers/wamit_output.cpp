#include "importers/wamit_output.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/list_read.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "dialogue/menus.h"
#include "dialogue/switch_table.h"
#include "dialogue/text_helpers.h"
#include "numerics/qtf_packed_index.h"
#include "records/print_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"

namespace orva {

namespace {

constexpr std::int32_t kLine = OutsideTextFile::kLineLength;
constexpr std::int32_t kHeaderLines = 10000;
constexpr std::int32_t kSectionLines = 10000;
constexpr std::int32_t kTableLines = 1000;
constexpr std::int32_t kDirectLines = 100000;
constexpr std::int32_t kVersionLines = 2000;
constexpr std::int32_t kDofs = 6;
constexpr std::int32_t kMaxMatrixBody = 4;

// The keywords of the period pass that end a section.
constexpr std::array<std::string_view, 7> kSectionEnds = {
    "Wave period",          "ADDED-MASS AND DAMPING", "HASKIND EXCITING",
    "DIFFRACTION EXCITING", "RESPONSE AMPLITUDE",     "Momentum Conservation",
    "Pressure Integration"};

bool holds(const OutsideTextFile& f, std::string_view key) { return f.column_of(key) > 0; }

std::string rtrim(std::string_view s) {
  const std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

// Numbers from columns first..last of `line` (clipped to 1..80); fewer items leave the rest
// unchanged. False for an item that is not a number.
bool numbers(const std::string& line, std::int32_t first, std::int32_t last,
             std::span<double> v) {
  first = std::max<std::int32_t>(first, 1);
  last = std::min(last, kLine);
  if (first > last) return true;
  ListDirected field(std::string_view(line).substr(static_cast<std::size_t>(first) - 1,
                                                   static_cast<std::size_t>(last - first) + 1));
  for (double& x : v) {
    double value = 0.0;
    if (field.next_real(value)) {
      x = value;
    } else {
      return field.ok();
    }
  }
  return true;
}

// The words of columns first..80, at most maxw of 20 characters.
std::vector<std::string> words_of(const std::string& line, std::int32_t first, std::int32_t maxw) {
  std::vector<std::string> words(static_cast<std::size_t>(maxw), std::string(20, ' '));
  std::int32_t nword = 0;
  if (first < 1 || first > kLine) return {};
  std::int32_t nchar = kLine - first + 1;
  SPLIT(std::string_view(line).substr(static_cast<std::size_t>(first) - 1), nchar, words, nword,
        maxw);
  words.resize(static_cast<std::size_t>(std::max(nword, 0)));
  return words;
}

// A word as a number; false when it does not convert.
bool word_value(std::string word, float& v) {
  std::int32_t ival = 0, ierr = 0;
  std::int32_t n = std::max<std::int32_t>(1, static_cast<std::int32_t>(rtrim(word).size()));
  RICONV(v, ival, word, n, ierr);
  return ierr == 0;
}

// A line of the print file and then the terminal (once when they are one unit).
void both(const WamitDialog& d, std::string_view line) {
  write_line(d.IUNIT, line);
  if (d.ITERM != d.IUNIT) write_line(d.ITERM, line);
}

void line_message(const WamitDialog& d, const OutsideTextFile& f) {
  both(d, "");
  both(d, "");
  both(d, Line().x(5).a("Error detected at line ").i(f.lines_read(), 5)
              .a(" of the WAMIT output file").str());
  both(d, Line().x(5).a("CHTEXT = ").x(1).a(rtrim(f.line())).str());
}

// The period of a "Wave period" line; false for a limit period (zero or infinite frequency:
// a period of zero or below, or a word in its place).
bool period_of(const OutsideTextFile& f, float& T) {
  const std::int32_t p = f.column_of("Wave period");
  const std::vector<std::string> w = words_of(f.line(), p + 19, 6);
  if (w.empty()) return false;
  if (!word_value(w.front(), T)) return false;
  return T > 0.0f;
}

// A length scale that makes every value it scales finite and keeps it from vanishing: the
// highest power taken is L^5 (added mass of two rotations), the lowest 1/L (rotation RAOs).
bool usable_length(float L) {
  if (!(L > 0.0f) || !std::isfinite(L)) return false;
  const float p5 = std::pow(L, 5.0f);
  return std::isfinite(p5) && p5 > 0.0f && std::isfinite(1.0f / L);
}

// A number for a message, in G13.6 form without its blanks.
std::string number_text(float v) {
  const std::string g = rtrim(Line().g(v, 13, 6).str());
  return g.substr(std::min(g.find_first_not_of(' '), g.size()));
}

void length_message(const WamitDialog& d, float L) {
  both(d, Line().x(5).a("Length scale ").a(number_text(L))
              .a(" refused: it must be a positive number of moderate size").str());
}

// The dimensional factor of added-mass element (i, j) of a body: rho L^3, times L for each
// rotation among i and j.
float added_mass_scale(float rho, float L, std::int32_t i, std::int32_t j) {
  return rho * std::pow(L, static_cast<float>(3 + (i > 3 ? 1 : 0) + (j > 3 ? 1 : 0)));
}

// The listing's added mass at infinite frequency (the block of period zero, written "zero" or
// 0) for body IBODY, dimensional, into s.infinite_added: element (i, j) at word 6(j - 1) + i.
// The block's table is headed "ADDED-MASS COEFFICIENTS" (the limit blocks hold no damping) or,
// in older listings, "ADDED-MASS AND DAMPING"; its rows give I, J and A(I,J), and rows of zero
// elements may be left out. The block of period infinite (zero frequency) has the same layout
// and is passed over. False after a reported error; a listing without the block leaves
// s.infinite_found false.
bool infinite_frequency_added_mass(OutsideTextFile& f, WamitScan& s, float rho, float L,
                                   const WamitDialog& d) {
  s.infinite_found = false;
  s.infinite_added = {};
  const auto digit = [](const std::string& w) { return w[0] >= '0' && w[0] <= '9'; };
  const auto bad_line = [&] {
    ERRMES("WAMIT2", 190, d.IUNIT, -1);
    line_message(d, f);
    return false;
  };
  f.rewind();
  bool have_line = false;
  for (;;) {
    if (!have_line && f.read_line() != 0) break;
    have_line = false;
    if (!holds(f, "Wave period")) continue;
    float T = 0.0f;
    if (period_of(f, T)) continue;
    const std::size_t eq =
        f.line().find('=', static_cast<std::size_t>(f.column_of("Wave period")) - 1);
    const std::vector<std::string> w =
        eq == std::string::npos ? std::vector<std::string>()
                                : words_of(f.line(), static_cast<std::int32_t>(eq) + 2, 1);
    std::string word = w.empty() ? std::string() : rtrim(w.front());
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool zero = word == "zero" || (!w.empty() && word_value(w.front(), T) && T == 0.0f);
    if (!zero) continue;
    for (std::int32_t n = 1; n <= kSectionLines; ++n) {
      if (f.read_line() != 0) return true;
      if (holds(f, "Wave period")) {
        have_line = true;
        break;
      }
      if (!holds(f, "ADDED-MASS COEFFICIENTS") && !holds(f, "ADDED-MASS AND DAMPING")) continue;
      // The table after its heading lines: rows that begin with two indices.
      bool rows = false;
      for (std::int32_t r = 1; r <= kTableLines; ++r) {
        if (f.read_line() != 0) return true;
        if (holds(f, "Wave period")) {
          have_line = true;
          break;
        }
        const std::vector<std::string> e = words_of(f.line(), 1, 3);
        if (e.size() < 3 || !digit(e[0]) || !digit(e[1])) {
          if (rows) break;
          continue;
        }
        rows = true;
        float fi = 0.0f, fj = 0.0f, A = 0.0f;
        if (!word_value(e[0], fi) || !word_value(e[1], fj) || !word_value(e[2], A))
          return bad_line();
        // Indices beyond any body's are nobody's (and would not convert).
        if (!(fi >= 1.0f && fi <= 1.0e6f && fj >= 1.0f && fj <= 1.0e6f)) continue;
        const std::int32_t I = static_cast<std::int32_t>(fi), J = static_cast<std::int32_t>(fj);
        if (I < 1 || J < 1 || (I - 1) / 6 + 1 != s.IBODY || (J - 1) / 6 + 1 != s.IBODY) continue;
        const std::int32_t i = (I - 1) % 6 + 1, j = (J - 1) % 6 + 1;
        const float value = A * added_mass_scale(rho, L, i, j);
        // As every other value: one that is not finite once scaled is refused at its line.
        if (!std::isfinite(value)) {
          ERRMES("WAMIT2", 190, d.IUNIT, -1);
          both(d, "     A value of this line is not finite once scaled");
          line_message(d, f);
          return false;
        }
        View1<float>(s.infinite_added)(i + 6 * (j - 1)) = value;
        s.infinite_found = true;
      }
      break;
    }
  }
  return true;
}

// --- The scan ---------------------------------------------------------------------------------

class Scan {
 public:
  Scan(OutsideTextFile& f, WamitScan& s, float density, float gravity, const WamitDialog& d)
      : f_(f), s_(s), rho_(density), g_(gravity), d_(d) {}

  void run(std::int32_t& ierr) {
    ierr = 0;
    const std::int32_t amount = IPRINT(d_.NRPRI, d_.PRINAM, d_.IPRAMT, "WAMIT1", d_.IUNIT, ierr);
    ierr = 0;
    if (amount > 0) ENTMES("WAMIT1", d_.IUNIT);
    clear();
    file_density_ = rho_;
    label_ = 1000;
    const bool ok = header() && periods() && summary() && questions() && values();
    ierr = ok ? 0 : -1;
    if (amount > 0) LEAMES("WAMIT1", d_.IUNIT);
  }

 private:
  void clear() {
    const float fac = s_.FAC;
    const std::array<float, 6> position = s_.position;
    const std::string text = s_.text;
    s_ = WamitScan{};
    s_.FAC = fac;
    s_.position = position;
    s_.text = text;
    s_.NFREQ2 = 0;
    s_.NDIR2 = 0;
  }

  bool fail(bool with_line) {
    ERRMES("WAMIT1", label_, d_.IUNIT, -1);
    if (with_line) line_message(d_, f_);
    return false;
  }

  void echo() {
    const std::string l = rtrim(f_.line());
    if (!skip_log_) write_line(d_.ITERM, l);
    if (d_.IUNIT != d_.ITERM) {
      PGCHCK(1);
      write_line(d_.IUNIT, l);
    }
  }
  bool pause() {
    std::int32_t ierr = 0;
    if (skip_log_) return true;
    // A long listing's log runs to many pages: at the first one the user may skip the rest of it
    // on the screen (the print file keeps it whole). A run that does not pause is asked nothing.
    if (!asked_skip_) {
      asked_skip_ = true;
      if (VOKAPA(vsw::IWAIT) != 0 && VOKAPA(vsw::IBATCH) == 0) {
        std::int32_t idef = 0, ians = 0;
        YESNO(d_.IFILE, d_.IRESU, idword_, "Skip the rest of the log on the screen ?", idef, ians,
              ierr);
        if (ierr < 0) return fail(false);
        skip_log_ = ians == 1;
        return true;
      }
    }
    RETCON(d_.IFILE, d_.IRESU, idword_, 1, ierr);
    if (ierr < 0) return fail(false);
    return true;
  }
  // Reads and echoes the next header line; false at the end (eof_ set) or after a pause failure.
  bool next() {
    if (f_.read_line() != 0) {
      eof_ = true;
      return false;
    }
    echo();
    if (loop_ % 20 == 0 && !pause()) {
      failed_ = true;
      return false;
    }
    return true;
  }
  // A read error of a number that ends the scan.
  bool bad() {
    failed_ = true;
    return fail(true);
  }

  // --- Header pass ---
  bool header() {
    for (loop_ = 1; loop_ <= kHeaderLines; ++loop_) {
      if (f_.read_line() != 0) return end_of_file_summary();
      echo();
      if (loop_ % 20 == 0 && !pause()) return false;
      const bool end = header_line();
      if (failed_) return false;
      if (eof_) return end_of_file_summary();
      if (end) break;
    }
    return end_of_header();
  }
  // The end of the file in the header: the summary and questions follow, nothing was found.
  // A file without any of a listing's header lines is no listing at all (a numeric output file
  // offered in its place): refused, saying what was looked for.
  bool end_of_file_summary() {
    eof_ = true;
    header_ended_early_ = true;
    if (listing_line_) return true;
    fail(false);
    const std::string name = rtrim(units().inquire(f_.unit()).name);
    both(d_, "");
    both(d_, Line().x(5).a(name).a(" is not a WAMIT output listing (\".out\"):").str());
    both(d_, Line().x(5).a("korvel looked for its header lines (\"WAMIT  Version\",").str());
    both(d_, Line().x(5).a("\"Length scale:\", \"Water depth: \", \"Water density: \")")
                 .a(" and the line").str());
    both(d_, Line().x(5).a("\"Output from  WAMIT\" that ends the header, and found none of them.")
                 .str());
    both(d_, Line().x(5).a("A numeric output file (.1, .3, .hst and the like) is not a listing.")
                 .str());
    return false;
  }

  // Tests the keywords on the current line; true when the header ends.
  bool header_line() {
    std::int32_t p = 0;
    for (std::string_view key : {"WAMIT  Version", "Length scale:", "Water depth: ",
                                 "Water density: ", "Output from  WAMIT"})
      listing_line_ = listing_line_ || holds(f_, key);
    if ((p = f_.column_of("Water depth: ")) > 0) {
      std::array<double, 1> v = {s_.depth};
      s_.depth = numbers(f_.line(), p + 13, p + 25, v) ? static_cast<float>(v[0]) : 9999.0f;
      depth_found_ = true;
    }
    if ((p = f_.column_of("Water density: ")) > 0) {
      std::array<double, 1> v = {file_density_};
      if (!numbers(f_.line(), p + 15, kLine, v) || v[0] == 0.0) return bad();
      file_density_ = static_cast<float>(v[0]);
      density_found_ = true;
      density_block();
    }
    if (holds(f_, "Symmetr")) {
      if (holds(f_, "X=0,Y=0")) {
        s_.symmetry = 2;
      } else if (holds(f_, "Y=0")) {
        s_.symmetry = 1;
      }
    }
    if ((p = f_.column_of("Length scale:")) > 0) {
      std::array<double, 1> v = {s_.length};
      if (!numbers(f_.line(), p + 15, kLine, v)) return bad();
      s_.length = static_cast<float>(v[0]);
      if (!usable_length(s_.length)) {
        bad();
        length_message(d_, s_.length);
        return false;
      }
    }
    if (holds(f_, "XBODY")) {
      const View1<float> pos(s_.position);
      pos(4) = pos(5) = pos(6) = 0.0f;
      const std::vector<std::string> w = words_of(f_.line(), 1, 12);
      const View1<const std::string> wv(w);
      const auto take = [&](std::int32_t word, std::int32_t value) {
        if (wv.size() < word) return true;
        float x = 0.0f;
        if (!word_value(wv(word), x)) return false;
        pos(value) = x;
        return true;
      };
      if (!take(3, 1) || !take(6, 2) || !take(9, 3) || (wv.size() > 11 && !take(12, 6)))
        return bad();
    }
    if (holds(f_, "NBODY")) {
      if (!body_menu()) return false;
    }
    if (!multibody_ && !bodies_counted_ && holds(f_, "Body number")) {
      if (!numbered_bodies()) return false;
    }
    if (multibody_ && holds(f_, "Body number")) {
      if (skip_bodies()) return true;
      if (failed_ || eof_) return false;
    }
    if ((p = f_.column_of("VOLX,VOLY,VOLZ")) > 0) {
      std::array<double, 3> v = {vol_[0], vol_[1], vol_[2]};
      if (!numbers(f_.line(), p + 18, kLine, v)) return bad();
      for (std::size_t k = 0; k < 3; ++k) vol_.at(k) = static_cast<float>(v.at(k));
    }
    if (holds(f_, "Hydrostatic")) {
      if (!restoring()) return false;
    }
    if ((p = f_.column_of("Center of Gravity")) > 0) {
      const std::vector<std::string> w = words_of(f_.line(), p + 30, 3);
      const View1<float> cog(s_.cog);
      if (w.size() == 1) {
        cog(1) = cog(2) = 0.0f;
        if (!number_word(w.front(), cog(3))) return bad();
      } else {
        const View1<const std::string> wv(w);
        for (std::int32_t k = 1; k <= wv.size(); ++k)
          if (!number_word(wv(k), cog(k))) return bad();
      }
    }
    if ((p = f_.column_of("Radii of gyration:")) > 0) {
      radii_found_ = true;
      if (!radii(p)) return false;
    }
    // An external restoring (mooring) matrix, its heading capitalised or not: not imported.
    if (holds(f_, "xternal restoring matrix") || holds(f_, "xternal stiffness matrix"))
      external_restoring_ = true;
    if (holds(f_, "Global body and external mass matrix")) {
      if (!mass_matrix()) return false;
    }
    if (holds(f_, "Global external damping matrix")) {
      s_.external_damping = true;
      if (!matrix_rows(s_.damping)) return bad();
    }
    return holds(f_, "Output from  WAMIT");
  }

  static bool number_word(const std::string& w, float& v) {
    std::array<double, 1> x = {v};
    if (!numbers(w, 1, static_cast<std::int32_t>(w.size()), x)) return false;
    v = static_cast<float>(x[0]);
    return true;
  }

  void density_block() {
    s_.FAC = rho_ / file_density_;
    if (s_.FAC > 0.0009f && s_.FAC < 0.0011f) {
      s_.FAC = 0.001f;
    } else if (s_.FAC > 0.9f && s_.FAC < 1.1f) {
      s_.FAC = 1.0f;
    } else if (s_.FAC > 900.0f && s_.FAC < 1100.0f) {
      s_.FAC = 1000.0f;
    }
    const std::int32_t t = d_.ITERM;
    write_line(t, "");
    write_line(t, Line().x(5).a("ORVA Korvel assumes units in tons").str());
    write_line(t, "");
    write_line(t, Line().x(5).a("Density of water assumed by ORVA    :").f(rho_, 12, 3)
                      .a(" tons/m3").str());
    write_line(t, Line().x(5).a("Water density read from WAMIT file  :").f(file_density_, 12, 3)
                      .str());
    write_line(t, Line().x(5).a("=> Scaling factor FAC               :").f(s_.FAC, 12, 3).str());
    write_line(t, Line().x(5).a("FAC may have been rounded to 0.001 , 1.0 or 1000.0").str());
    write_line(t, "");
  }

  bool body_menu() {
    multibody_ = true;
    std::vector<std::string> entries;
    while (!holds(f_, "POTEN")) {
      if (!next()) return !failed_;
      if (holds(f_, "N=")) {
        entries.push_back(Line().a(" Body").i(static_cast<std::int64_t>(entries.size()) + 1, 2)
                              .str());
        if (!next()) return !failed_;
      }
    }
    if (entries.empty()) {
      s_.NBODY = 0;
      s_.IBODY = 0;
      return true;
    }
    return choose_body(entries);
  }

  // A listing that names its bodies only by their "Body number: N= n" lines: the bodies are
  // counted ahead to the end of the header, the file is brought back to this line, and with more
  // than one body the menu is put as for a list under "NBODY". One body is a single-body file.
  bool numbered_bodies() {
    bodies_counted_ = true;
    const std::int32_t here = f_.lines_read();
    std::int32_t count = 1;
    for (std::int32_t k = 1; k <= kHeaderLines; ++k) {
      if (f_.read_line() != 0 || holds(f_, "Output from  WAMIT")) break;
      if (holds(f_, "Body number")) ++count;
    }
    f_.rewind();
    f_.reset_line_counter();
    for (std::int32_t k = 1; k <= here; ++k)
      if (f_.read_line() != 0) return bad();
    if (count < 2) return true;
    multibody_ = true;
    std::vector<std::string> entries;
    for (std::int32_t b = 1; b <= count; ++b)
      entries.push_back(Line().a(" Body").i(b, 2).str());
    return choose_body(entries);
  }

  bool choose_body(const std::vector<std::string>& entries) {
    s_.NBODY = static_cast<std::int32_t>(entries.size());
    std::string title = "Select body to be read";
    std::int32_t choice = 0, ierr = 0;
    MENU(d_.IFILE, d_.IRESU, idword_, title, s_.NBODY, entries, 0, choice, ierr);
    if (ierr < 0) {
      failed_ = true;
      return fail(false);
    }
    s_.IBODY = std::clamp(choice, 1, s_.NBODY);
    return true;
  }

  // On a "Body number" line of another body than the one chosen, skips its block. True when
  // the header ended there.
  bool skip_bodies() {
    for (;;) {
      std::array<double, 1> v = {0.0};
      if (numbers(f_.line(), 17, 18, v) && static_cast<std::int32_t>(v[0]) == s_.IBODY &&
          v[0] != 0.0)
        return false;
      bool again = false;
      for (std::int32_t k = 1; k <= 25; ++k) {
        if (!next()) return false;
        if (holds(f_, "Output from  WAMIT")) return true;
        if (holds(f_, "Body number")) {
          again = true;
          break;
        }
      }
      if (!again) return false;
    }
  }

  bool restoring() {
    std::array<std::array<double, 3>, 3> rows{};
    for (std::size_t r = 0; r < 3; ++r) {
      if (!next()) return !failed_;
      if (r == 0) restoring_column_ = f_.column_of("C(3,5)");
      for (std::size_t c = 0; c < 3; ++c) rows.at(r).at(c) = 0.0;
      if (!numbers(f_.line(), restoring_column_ + 8, kLine, rows.at(r))) return bad();
    }
    cbar_ = {static_cast<float>(rows[0][0]), static_cast<float>(rows[0][1]),
             static_cast<float>(rows[0][2]), static_cast<float>(rows[1][0]),
             static_cast<float>(rows[1][1]), static_cast<float>(rows[1][2]),
             static_cast<float>(rows[2][0]), static_cast<float>(rows[2][1])};
    return true;
  }

  bool radii(std::int32_t p) {
    for (std::size_t r = 0; r < 3; ++r) {
      if (r > 0 && !next()) return !failed_;
      std::array<double, 3> v = {radii_.at(r)[0], radii_.at(r)[1], radii_.at(r)[2]};
      if (!numbers(f_.line(), p + 20, kLine, v)) return bad();
      for (std::size_t c = 0; c < 3; ++c) radii_.at(r).at(c) = static_cast<float>(v.at(c));
    }
    return true;
  }

  // Six rows of six numbers, row i of the file into element (i, j), times FAC.
  bool matrix_rows(std::array<float, 36>& m) {
    const Matrix1<float> mv(m.data(), 6, 6);
    for (std::int32_t i = 1; i <= 6; ++i) {
      std::array<double, 6> row{};
      if (f_.read_reals(row) != 0) return false;
      for (std::int32_t j = 1; j <= 6; ++j)
        mv(i, j) = static_cast<float>(View1<double>(row)(j)) * s_.FAC;
    }
    return true;
  }

  bool mass_matrix() {
    mass_found_ = true;
    const std::int32_t p = f_.column_of("matrix");
    const std::vector<std::string> w = words_of(f_.line(), p + 8, 3);
    if (w.empty()) return matrix_rows(mass_) || bad();
    label_ = 1010;
    const std::string name = rtrim(w.front());
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
      both(d_, Line().x(5).a("Mass matrix file name refused (path or \"..\"): ").a(name).str());
      failed_ = true;
      return fail(false);
    }
    const std::int32_t ibody = std::max(s_.IBODY, 1);
    if (ibody > kMaxMatrixBody) {
      label_ = 1012;
      both(d_, Line().x(5).a("Mass matrix file holds bodies 1 to 4 only; body ").i(ibody, 0)
                   .str());
      failed_ = true;
      return fail(false);
    }
    const std::filesystem::path folder =
        std::filesystem::path(units().inquire(f_.unit()).name).parent_path();
    const std::int32_t unit = ISETMC(mc::kType12Unit);
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    if (units().open(unit, (folder / name).string(), options) != 0) {
      failed_ = true;
      return fail(false);
    }
    UnitCloser closer(unit);
    // The data start at the first line when it reads as six numbers.
    std::string first;
    if (units().read_line(unit, first) != 0) return bad();
    {
      ListDirected probe(first);
      std::int32_t n = 0;
      double x = 0.0;
      while (n < 6 && probe.next_real(x)) ++n;
      if (n == 6 && probe.ok()) units().rewind(unit);
    }
    std::string skipped;
    for (std::int32_t r = 1; r <= 6 * (ibody - 1); ++r)
      if (units().read_line(unit, skipped) != 0) return bad();
    const Matrix1<float> mv(mass_.data(), 6, 6);
    for (std::int32_t i = 1; i <= 6; ++i) {
      std::vector<double> row(static_cast<std::size_t>(6 * ibody), 0.0);
      ListRead read(unit);
      for (double& x : row) read(x);
      if (read.status() != 0) return bad();
      const View1<double> rv(row);
      for (std::int32_t j = 1; j <= 6; ++j)
        mv(i, j) = static_cast<float>(rv(6 * (ibody - 1) + j)) * s_.FAC;
    }
    return true;
  }

  bool end_of_header() {
    std::array<std::string, 8> lines;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (f_.read_line() != 0) {
        eof_ = true;
        break;
      }
      echo();
      if (f_.lines_read() % 20 == 0 && !pause()) return false;
      lines.at(k) = f_.line();
    }
    if (!eof_) {
      std::string text = lines[1].substr(40, 40) + lines[3].substr(16, 60);
      s_.text.replace(0, 60, lines[4].substr(0, 60));
      std::int32_t nchar = 100, len = 0;
      KRYMP(text, nchar, len);
      len = std::clamp<std::int32_t>(len, 0, 60);
      s_.text.replace(0, static_cast<std::size_t>(len), text.substr(0, static_cast<std::size_t>(len)));
    }
    s_.NFREQ1 = 0;
    s_.NDIR1 = 0;
    s_.NDIR2 = 1;
    s_.NFREQ2 = 1;
    eof_ = false;
    f_.rewind();
    return true;
  }

  // --- Period pass ---
  struct Found {
    bool added_mass = false, haskind = false, diffraction = false, rao = false;
    bool momentum = false, pressure = false, bi_momentum = false, bi_pressure = false;
  };

  bool periods() {
    if (header_ended_early_) {
      // The file ended in its header: nothing more to find.
      s_.NDIR2 = 1;
      s_.NFREQ2 = 1;
      return true;
    }
    bool have_line = false;
    float previous = 0.0f;
    std::int32_t nelem1 = -1;
    for (;;) {
      if (!have_line && f_.read_line() != 0) break;
      have_line = false;
      if (!holds(f_, "Wave period")) continue;
      float T = 0.0f;
      if (!period_of(f_, T)) continue;  // a limit block: passed over whole
      const std::int32_t k = ++s_.NFREQ1;
      // Each period continues the order of those before it, without repeating one: the
      // frequency table is stored as read and must rise strictly.
      if (k == 2) s_.rising = T > previous;
      if (k >= 2 && (s_.rising ? !(T > previous) : !(T < previous))) {
        fail(true);
        both(d_, "");
        both(d_, "");
        both(d_, Line().x(5).a("Bad sequence of wave periods").str());
        return false;
      }
      previous = T;
      Found found;
      bool ended_file = false;
      for (std::int32_t n = 1; n <= kSectionLines; ++n) {
        if (f_.read_line() != 0) {
          ended_file = true;
          break;
        }
        if (!sections(found, ended_file, k, T)) return false;
        if (ended_file) break;
        if (holds(f_, "Wave period")) {
          have_line = true;
          break;
        }
      }
      if (found.added_mass) {
        if (nelem1 < 0) {
          nelem1 = s_.NELEM;
        } else if (s_.NELEM != nelem1) {
          return fail(true) || table_message();
        }
      }
      if (k == 1) {
        s_.added_mass = found.added_mass;
        s_.haskind = found.haskind;
        s_.diffraction = found.diffraction;
        s_.rao = found.rao;
        s_.momentum = found.momentum;
        s_.pressure = found.pressure;
        s_.bi_momentum = found.bi_momentum;
        s_.bi_pressure = found.bi_pressure;
      }
      // The kind of drift (heading pairs or single headings) is the first period's, its number
      // of directions the last period's: a period that reads otherwise would give the pairs'
      // table the wrong number of directions.
      if (k >= 2 && ((found.momentum && s_.bi_momentum) || (found.bi_momentum && s_.momentum) ||
                     (found.pressure && s_.bi_pressure) || (found.bi_pressure && s_.pressure))) {
        fail(true);
        both(d_, Line().x(5).a("Period " + std::to_string(k) + " (").a(number_text(T))
                     .a(" s): the drift headings are not given as in the first period")
                     .a(" (as pairs or as single headings)").str());
        return false;
      }
      if (pairs_ > 0) {
        // Heading pairs that are no triangle n (n + 1) / 2 would be read as that many
        // directions of the first heading.
        fail(true);
        both(d_, Line().x(5).a("Period " + std::to_string(k) + " (").a(number_text(T))
                     .a(" s): the bidirectional drift holds " + std::to_string(pairs_))
                     .a(" heading pairs, not all the pairs of its headings").str());
        return false;
      }
      if (ended_file) break;
    }
    return true;
  }

  bool table_message() {
    both(d_, Line().x(5).a("Added-mass tables of different length in the periods").str());
    return false;
  }

  // The drift section `key` at the current line of period `period`, read as unidirectional or
  // bidirectional. Given twice in one period it is refused: the scan would count the headings
  // of the second, the values pass reads from the first, and the table written would get
  // directions it was never given.
  bool drift_section(bool& found, bool& found_bi, std::string_view key, std::int32_t period,
                     float T) {
    if (found || found_bi) return drift_given_twice(key, period, T);
    const std::int32_t at = f_.lines_read();
    bool bidir = false;
    s_.NDIR1 = 0;
    DIRECT(f_, 0, s_.NDIR1, s_.NDIR2, bidir);
    (bidir ? found_bi : found) = true;
    if (bidir && s_.NDIR1 != s_.NDIR2) pairs_ = s_.NDIR1;
    // The section can end where the same one begins again.
    if (f_.lines_read() != at && holds(f_, key)) return drift_given_twice(key, period, T);
    return true;
  }
  bool drift_given_twice(std::string_view key, std::int32_t period, float T) {
    fail(true);
    both(d_, Line().x(5).a("Period " + std::to_string(period) + " (").a(number_text(T))
                 .a(" s): the drift forces (").a(key).a(") are given twice").str());
    return false;
  }

  // The section tests of one line of period number `period` (T s); false after an error.
  bool sections(Found& found, bool& ended_file, std::int32_t period, float T) {
    if (holds(f_, "ADDED-MASS AND DAMPING")) {
      found.added_mass = true;
      for (std::int32_t k = 1; k <= 3; ++k) {
        if (f_.read_line() != 0) {
          ended_file = true;
          return true;
        }
      }
      if (!words_of(f_.line(), 1, 2).empty()) f_.backspace();
      s_.NELEM = 0;
      for (std::int32_t n = 1; n <= kTableLines; ++n) {
        if (f_.read_line() != 0) {
          ended_file = true;
          return true;
        }
        const std::vector<std::string> w = words_of(f_.line(), 1, 2);
        const auto digit = [](const std::string& s) { return s[0] >= '0' && s[0] <= '9'; };
        if (w.size() < 2 || !digit(w[0]) || !digit(w[1])) break;
        ++s_.NELEM;
      }
    }
    bool bidir = false;
    label_ = 180;
    if (holds(f_, "HASKIND EXCITING")) {
      found.haskind = true;
      DIRECT(f_, 0, s_.NDIR1, s_.NDIR2, bidir);
    }
    label_ = 181;
    if (holds(f_, "DIFFRACTION EXCITING")) {
      found.diffraction = true;
      DIRECT(f_, 0, s_.NDIR1, s_.NDIR2, bidir);
    }
    label_ = 182;
    if (holds(f_, "RESPONSE AMPLITUDE")) {
      found.rao = true;
      DIRECT(f_, 1, s_.NDIR1, s_.NDIR2, bidir);
    }
    label_ = 183;
    if (holds(f_, "Momentum Conservation") &&
        !drift_section(found.momentum, found.bi_momentum, "Momentum Conservation", period, T))
      return false;
    label_ = 184;
    if (holds(f_, "Pressure Integration") &&
        !drift_section(found.pressure, found.bi_pressure, "Pressure Integration", period, T))
      return false;
    return true;
  }

  // A listing that prints no water density: its values are made dimensional with korvel's
  // own, which the user is told, on the screen and the print file.
  void assumed_density() {
    if (density_found_) return;
    both(d_, "");
    both(d_, Line().x(5).a("The WAMIT file gives no water density (no \"Water density: \" line)")
                 .str());
    both(d_, Line().x(5).a("Density of water assumed by ORVA    :").f(rho_, 12, 3).a(" tons/m3")
                 .str());
    both(d_, Line().x(5).a("(korvel's own water density, not the listing's; FAC stays")
                 .f(s_.FAC, 6, 3).a(")").str());
  }

  bool summary() {
    assumed_density();
    const std::int32_t t = d_.ITERM;
    write_line(t, "");
    write_line(t, "");
    write_line(t, Line().x(5).a("Data found by scanning").a(" WAMIT output file").str());
    write_line(t, "");
    const auto say = [&](bool found, std::string_view yes, std::string_view no) {
      write_line(t, Line().x(5).a(found ? yes : no).str());
    };
    say(s_.added_mass, "Added mass and damping", "Added mass and damping NOT FOUND");
    say(s_.haskind, "Haskind exciting forces", "Haskind exciting forces NOT FOUND");
    say(s_.diffraction, "Diffraction exciting forces", "Diffraction exciting forces NOT FOUND");
    say(s_.rao, "Response amplitude operators", "Response amplitude operators NOT FOUND");
    say(s_.momentum, "Drift forces - momentum conservation (3 DOF)",
        "Drift forces - mom. conserv.(3 DOF) NOT FOUND");
    say(s_.pressure, "Drift forces - press. integ. (6 DOF)",
        "Drift forces - press. integ. (6 DOF) NOT FOUND");
    say(s_.bi_momentum, "Quad. drift for; mom. conserv. (3 DOF)",
        "Quad. drift for; mom. conserv. (3 DOF) NOT FOUND");
    say(s_.bi_pressure, "Quad. drift forces - pressure integration (3 DOF)",
        "Quad. drift forces - press. int. (3 DOF) NOT FOUND");
    if (s_.bi_momentum || s_.bi_pressure) {
      write_line(t, "");
      write_line(t, Line().x(5).a("NDIR2 =").i(s_.NDIR2, 3).str());
    }
    write_line(t, "");
    write_line(t, Line().x(5).a("** Reading from WAMIT \"out\" - file **").str());
    if (!multibody_) {
      s_.NBODY = 1;
      s_.IBODY = 1;
    }
    return true;
  }

  bool questions() {
    const auto ask = [&](std::int32_t label, std::string_view q, bool& yes) {
      label_ = label;
      std::int32_t idef = 1, ians = 0, ierr = 0;
      YESNO(d_.IFILE, d_.IRESU, idword_, q, idef, ians, ierr);
      if (ierr < 0) return fail(false);
      yes = ians == 1;
      return true;
    };
    bool yes = false;
    if (s_.added_mass) {
      if (!ask(710, "Read added mass and damping ?", yes)) return false;
      s_.added_mass = yes;
    }
    if (s_.haskind) {
      if (!ask(720, "Read Haskind exciting forces ?", yes)) return false;
      s_.haskind = yes;
      if (yes) s_.diffraction = false;
    }
    if (s_.diffraction) {
      if (!ask(730, "Read diffraction exciting forces ?", yes)) return false;
      s_.diffraction = yes;
    }
    if (s_.rao) {
      if (!ask(740, "Read response amplitude operators ?", yes)) return false;
      s_.rao = yes;
    }
    if (s_.momentum) {
      if (!ask(750, "Read drift forces - momentum conservation ?", yes)) return false;
      s_.momentum = yes;
      if (yes) s_.pressure = false;
    }
    if (s_.pressure) {
      if (!ask(760, "Read drift forces - pressure integration ?", yes)) return false;
      s_.pressure = yes;
    }
    if (s_.bi_momentum || s_.bi_pressure) {
      if (!ask(770, "Read Bidirectional Drift Force coefficients ?", yes)) return false;
      if (!yes) s_.bi_momentum = s_.bi_pressure = false;
    }
    return true;
  }

  bool values() {
    const View1<float> m(s_.mass);
    if (mass_found_) {
      const Matrix1<const float> mm(mass_.data(), 6, 6);
      m(1) = mm(1, 1);
      m(2) = mm(4, 4);
      m(3) = mm(5, 4);
      m(4) = mm(5, 5);
      m(5) = mm(6, 4);
      m(6) = mm(6, 5);
      m(7) = mm(6, 6);
    } else {
      const float mass = rho_ * (vol_[0] + vol_[1] + vol_[2]) / 3.0f;
      const auto inertia = [&](float r) { return mass * r * std::fabs(r); };
      m(1) = mass;
      m(2) = inertia(radii_[0][0]);
      m(3) = inertia(radii_[1][0]);
      m(4) = inertia(radii_[1][1]);
      m(5) = inertia(radii_[2][0]);
      m(6) = inertia(radii_[2][1]);
      m(7) = inertia(radii_[2][2]);
      if (!radii_found_) {
        both(d_, "");
        both(d_, Line().x(5).a("*** WARNING *** No radii of gyration in the WAMIT file:").str());
        both(d_, Line().x(5).a("the moments of inertia are set to 0").str());
      }
    }
    if (external_restoring_) {
      both(d_, "");
      both(d_,
           Line().x(5).a("*** WARNING *** The external restoring matrix of the WAMIT file").str());
      both(d_, Line().x(5).a("(moorings) is not imported").str());
    }
    const float L = s_.length;
    const float base = rho_ * g_;
    const View1<float> c(s_.restoring);
    const View1<const float> cb(cbar_);
    c(1) = cb(1) * base * L * L;
    c(2) = cb(2) * base * L * L * L;
    c(3) = cb(3) * base * L * L * L;
    for (std::int32_t k = 4; k <= 8; ++k) c(k) = cb(k) * base * L * L * L * L;
    const auto finite = [](std::span<const float> v) {
      return std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); });
    };
    // The system file takes a positive depth only (9999 stands for infinite).
    if (!depth_found_ || !(s_.depth > 0.0f)) {
      fail(false);
      both(d_, Line().x(5).a(depth_found_ ? "Water depth " + number_text(s_.depth) +
                                                " refused: it must be positive"
                                          : "The listing gives no water depth").str());
      return false;
    }
    if (finite(s_.mass) && finite(s_.restoring) && finite(s_.damping) && finite(s_.cog) &&
        finite(s_.position))
      return true;
    fail(false);
    both(d_, Line().x(5).a("A mass, inertia, restoring, damping or position value of the header")
                 .a(" is not finite").str());
    return false;
  }

  OutsideTextFile& f_;
  WamitScan& s_;
  float rho_, g_;
  const WamitDialog& d_;
  std::array<std::int32_t, 2> idword_{};
  std::int32_t label_ = 1000;
  std::int32_t loop_ = 0;
  float file_density_ = 0.0f;
  bool eof_ = false, failed_ = false, header_ended_early_ = false, depth_found_ = false;
  bool density_found_ = false, listing_line_ = false;
  bool asked_skip_ = false, skip_log_ = false;
  bool multibody_ = false, mass_found_ = false, bodies_counted_ = false;
  bool radii_found_ = false, external_restoring_ = false;
  std::array<float, 3> vol_{};
  std::array<std::array<float, 3>, 3> radii_{};
  std::array<float, 8> cbar_{};
  std::array<float, 36> mass_{};
  std::int32_t restoring_column_ = 0;
  std::int32_t pairs_ = 0;  // heading pairs of a period that are no triangle, 0 when none
};

}  // namespace

void DIRECT(OutsideTextFile& file, std::int32_t mode, std::int32_t& NDIR1, std::int32_t& NDIR2,
            bool& bidirectional) {
  NDIR2 = 1;
  bidirectional = false;
  const bool count_all = NDIR1 == 0;
  std::int32_t c = 0;
  for (std::int32_t n = 1; n <= kDirectLines; ++n) {
    if (file.read_line() != 0) break;
    const std::int32_t p = file.column_of("Wave Heading");
    if (p > 0) {
      if (mode == 0) {
        ++c;
        if (count_all) {
          std::array<double, 2> v = {0.0, 0.0};
          ListDirected field(std::string_view(file.line()).substr(
              static_cast<std::size_t>(std::min(p + 21, kLine)),
              static_cast<std::size_t>(std::max(0, std::min(29, kLine - p - 21)))));
          if (field.next_real(v[0]) && field.next_real(v[1]) && v[0] != v[1])
            bidirectional = true;
        }
      } else {
        if (file.read_line() != 0 || file.read_line() != 0) break;
        if (file.column_of("RAO") > 0) ++c;
      }
    }
    bool ends = false;
    for (std::string_view key : kSectionEnds) ends = ends || file.column_of(key) > 0;
    if (ends) break;
  }
  if (NDIR1 == 0) NDIR1 = c;
  if (bidirectional) {
    const std::int32_t n = static_cast<std::int32_t>(std::sqrt(2.0f * static_cast<float>(NDIR1)));
    if (n * (n + 1) / 2 == NDIR1) NDIR1 = NDIR2 = n;
  }
}

void WAMIT1(OutsideTextFile& file, WamitScan& s, float density, float gravity,
            const WamitDialog& d, std::int32_t& ierr) {
  Scan(file, s, density, gravity, d).run(ierr);
}

// --- The values ------------------------------------------------------------------------------

namespace {

class Values {
 public:
  Values(OutsideTextFile& f, WamitScan& s, const WamitArrays& a, float density, float gravity,
         const WamitDialog& d)
      : f_(f), s_(s), a_(a), rho_(density), g_(gravity), d_(d), F_(s.NFREQ1), D_(s.NDIR1) {}

  void run(std::int32_t& ierr) {
    std::int32_t status = 0;
    const std::int32_t amount = IPRINT(d_.NRPRI, d_.PRINAM, d_.IPRAMT, "WAMIT2", d_.IUNIT, status);
    if (amount > 0) ENTMES("WAMIT2", d_.IUNIT);
    bool ok = start();
    if (ok && s_.added_mass) ok = added_mass();
    if (ok && s_.added_mass) ok = infinite_frequency_added_mass(f_, s_, rho_, L_, d_);
    if (ok && (s_.haskind || s_.diffraction)) ok = excitation();
    if (ok && s_.rao) ok = motion();
    if (ok && (s_.momentum || s_.pressure || s_.bi_momentum || s_.bi_pressure)) ok = drift();
    if (ok && amount > 2 && !a_.excitation.empty())
      RARCON("F1TR  ", std::min(a_.excitation.size(), D_ + F_ + 12 * D_ * F_),
             a_.excitation.all(), d_.IUNIT);
    ierr = ok ? 0 : -1;
    if (amount > 0) LEAMES("WAMIT2", d_.IUNIT);
  }

 private:
  bool fail(bool with_line) {
    ERRMES("WAMIT2", label_, d_.IUNIT, -1);
    if (with_line) line_message(d_, f_);
    return false;
  }
  bool fail_with(std::string_view why) {
    fail(true);
    both(d_, Line().x(5).a(why).str());
    return false;
  }

  // Version digit and length scale.
  bool start() {
    version_ = 0;
    f_.rewind();
    f_.reset_line_counter();
    for (std::int32_t n = 1; n <= kVersionLines; ++n) {
      if (f_.read_line() != 0) break;
      std::int32_t p = f_.column_of("WAMIT  Version ");
      if (p > 0) {
        const std::string& l = f_.line();
        std::int32_t seen = 0;
        bool found = false;
        for (std::int32_t c = p + 15; c <= kLine && seen < 9; ++c) {
          const char ch = View1<const char>(l)(c);
          if (ch == ' ') continue;
          ++seen;
          if (ch == 'F' || ch == 'O' || ch == 'R' || ch == 'C' || ch == 'E') continue;
          if (ch >= '0' && ch <= '9') {
            version_ = ch - '0';
            found = true;
            break;
          }
        }
        if (!found) return fail_with("No WAMIT version number found");
      }
      p = f_.column_of("Length scale:");
      if (p > 0) {
        const std::vector<std::string> w = words_of(f_.line(), p + 15, 6);
        if (w.empty() || !word_value(w.front(), L_)) return fail(true);
        if (!usable_length(L_)) {
          fail(true);
          length_message(d_, L_);
          return false;
        }
        return true;
      }
    }
    label_ = 110;
    ERRMES("WAMIT2", label_, d_.IUNIT, -1);
    return false;
  }

  // Checked store into an array the driver sized from the scan; a value that is not finite
  // once made dimensional is refused at its line.
  template <class T>
  bool put(const View1<T>& v, std::int64_t w, T x) {
    if (w < 1 || w > v.size()) return fail_with("Value beyond the room of its array");
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(x)) return fail_with("A value of this line is not finite once scaled");
    }
    v(static_cast<std::int32_t>(w)) = x;
    return true;
  }

  std::int32_t slot(std::int32_t k) const { return s_.rising ? F_ + 1 - k : k; }

  // The next proper period of the pass; false (error reported) at the end of the file.
  bool next_period(std::int32_t k, float& T) {
    for (;;) {
      if (f_.read_line() != 0)
        return fail_with(Line().a("The file ends before period").i(k, 4).a(" of").i(F_, 4)
                             .str());
      if (!holds(f_, "Wave period")) continue;
      if (period_of(f_, T)) return true;
    }
  }
  // The line holding `key` within the current period.
  bool find(std::string_view key) {
    for (std::int32_t n = 1; n <= kSectionLines; ++n) {
      if (f_.read_line() != 0) return fail_with("The file ends inside a period");
      if (holds(f_, key)) return true;
      if (holds(f_, "Wave period")) return fail_with("Section missing in this period");
    }
    return fail_with("Section not found within 10000 lines");
  }
  bool skip(std::int32_t n) {
    for (std::int32_t k = 1; k <= n; ++k)
      if (f_.read_line() != 0) return fail_with("The file ends inside a section");
    return true;
  }
  // The heading block's line: the heading (word `word` of columns 23-80) in degrees.
  bool heading(std::int32_t word, float& beta) {
    float other = 0.0f;
    return heading(word, beta, word, other);
  }
  // The same with a second word of the line (the pair of a bidirectional block).
  bool heading(std::int32_t word, float& beta, std::int32_t word2, float& beta2) {
    if (!find("Wave Heading")) return false;
    const std::vector<std::string> w = words_of(f_.line(), 23, 6);
    const View1<const std::string> wv(w);
    if (wv.size() < std::max(word, word2) || !word_value(wv(word), beta) ||
        !word_value(wv(word2), beta2))
      return fail(true);
    return skip(3);
  }

  // The headings of a pass: the first period gives them, each once, and every later period
  // gives the same ones, in any order, each once; a value is filed under the place its heading
  // has in the first period, so that no period's values go under another heading.
  struct Headings {
    std::vector<float> first;  // degrees, in the first period's order
    std::vector<char> seen;    // of the current period: by place, or by pair of places
  };
  bool heading_refused(std::int32_t k, float T, std::string_view heading, std::string_view why) {
    return fail_with(Line().a("Period " + std::to_string(k) + " (").a(number_text(T))
                         .a(" s): wave heading ").a(heading).a(why).str());
  }
  std::int32_t place_of(const Headings& hs, float beta) const {
    const auto it = std::find(hs.first.begin(), hs.first.end(), beta);
    return it == hs.first.end() ? 0 : static_cast<std::int32_t>(it - hs.first.begin()) + 1;
  }
  void new_period(Headings& hs, std::int32_t cells) const {
    hs.seen.assign(static_cast<std::size_t>(cells), 0);
  }
  // The place of heading `beta` in block `h` of period k.
  bool place(Headings& hs, std::int32_t k, float T, float beta, std::int32_t& index) {
    index = place_of(hs, beta);
    if (index == 0) {
      if (k > 1) return heading_refused(k, T, number_text(beta), " is not one of the first period's");
      hs.first.push_back(beta);
      index = static_cast<std::int32_t>(hs.first.size());
    }
    if (index > static_cast<std::int32_t>(hs.seen.size()) || View1<char>(hs.seen)(index) != 0)
      return heading_refused(k, T, number_text(beta), " is given twice");
    View1<char>(hs.seen)(index) = 1;
    return true;
  }
  // The places (i1, i2), i1 <= i2, of the heading pair of block (h1, h2) of period k; the first
  // period's blocks (1, h2) give the headings.
  bool pair_place(Headings& hs, std::int32_t k, float T, std::int32_t h1, float b1, float b2,
                  std::int32_t& i1, std::int32_t& i2) {
    const std::string pair = "pair (" + number_text(b1) + ", " + number_text(b2) + ")";
    if (k == 1 && h1 == 1) {
      if (place_of(hs, b2) != 0) return heading_refused(k, T, pair, " is given twice");
      hs.first.push_back(b2);
    }
    i1 = place_of(hs, b1);
    i2 = place_of(hs, b2);
    const std::int32_t n = static_cast<std::int32_t>(hs.first.size());
    if (i1 == 0 || i2 == 0 || i1 > i2 || (k == 1 && h1 == 1 && i1 != 1))
      return heading_refused(k, T, pair, " is not one of the pairs of the first period's headings");
    const std::int64_t cell = static_cast<std::int64_t>(i1 - 1) * D_ + i2;
    if (n > D_ || cell > static_cast<std::int64_t>(hs.seen.size()) ||
        View1<char>(hs.seen)(static_cast<std::int32_t>(cell)) != 0)
      return heading_refused(k, T, pair, " is given twice");
    View1<char>(hs.seen)(static_cast<std::int32_t>(cell)) = 1;
    return true;
  }

  bool added_mass() {
    const std::int32_t room = a_.elements.size() / 3;
    std::vector<std::array<std::int32_t, 2>> first;
    std::int32_t most = 0;
    f_.rewind();
    for (std::int32_t k = 1; k <= F_; ++k) {
      float T = 0.0f;
      if (!next_period(k, T)) return false;
      const std::int32_t t = slot(k);
      const float omega = kTwoPiF / T;
      if (!put(a_.added, t, omega)) return false;
      if (!find("ADDED-MASS AND DAMPING") || !skip(3)) return false;
      if (!words_of(f_.line(), 1, 2).empty()) f_.backspace();
      std::int32_t m = 0;
      for (std::int32_t e = 1; e <= s_.NELEM; ++e) {
        std::int32_t I = 0, J = 0;
        double A = 0.0, B = 0.0;
        ListRead read = f_.list_read();
        read(I)(J)(A)(B);
        if (read.status() != 0) return fail(true);
        if (I < 1 || J < 1 || (I - 1) / 6 + 1 != s_.IBODY || (J - 1) / 6 + 1 != s_.IBODY) continue;
        ++m;
        const std::int32_t i = (I - 1) % 6 + 1, j = (J - 1) % 6 + 1;
        if (m > room) return fail_with("More added-mass elements than the table holds");
        if (k == 1) {
          first.push_back({i, j});
        } else if (m > static_cast<std::int32_t>(first.size()) ||
                   View1<const std::array<std::int32_t, 2>>(first)(m) !=
                       std::array<std::int32_t, 2>{i, j}) {
          return fail_with("Added-mass table differs from that of the first period");
        }
        const std::int32_t s = (2 * m - 1) * F_ + 1;
        if (!put(a_.elements, 3 * m - 2, i) || !put(a_.elements, 3 * m - 1, j) ||
            !put(a_.elements, 3 * m, s))
          return false;
        const float scale = added_mass_scale(rho_, L_, i, j);
        if (!put(a_.added, s - 1 + t, static_cast<float>(A) * scale) ||
            !put(a_.added, s - 1 + F_ + t, static_cast<float>(B) * scale * omega))
          return false;
      }
      if (k > 1 && m != static_cast<std::int32_t>(first.size()))
        return fail_with("Added-mass table differs from that of the first period");
      most = std::max(most, m);
    }
    s_.NELEM = most;
    return true;
  }

  float pow_l(std::int32_t k) const { return std::pow(L_, static_cast<float>(k)); }

  bool excitation() {
    const View1<float>& x = a_.excitation;
    const std::string_view key = s_.haskind ? "HASKIND EXCITING" : "DIFFRACTION EXCITING";
    f_.rewind();
    Headings hs;
    for (std::int32_t k = 1; k <= F_; ++k) {
      float T = 0.0f;
      if (!next_period(k, T)) return false;
      const std::int32_t t = slot(k);
      if (!put(x, t, kTwoPiF / T) || !find(key)) return false;
      new_period(hs, D_);
      for (std::int32_t h = 1; h <= D_; ++h) {
        float beta = 0.0f;
        std::int32_t p = 0;
        if (!heading(1, beta) || !place(hs, k, T, beta, p) ||
            !put(x, F_ + p, beta * kPiF / 180.0f))
          return false;
        for (std::int32_t n = 1; n <= 6 * s_.NBODY; ++n) {
          std::int32_t dof = 0;
          double amp = 0.0, phase = 0.0;
          const RowRead r = row(k, T, beta, "exciting force", n == 1, dof, amp, phase);
          if (r == RowRead::kRefused) return false;
          if (r == RowRead::kEnd) break;
          if (r == RowRead::kOther) continue;
          const float a = static_cast<float>(amp) * rho_ * g_ * pow_l(dof <= 3 ? 2 : 3);
          const float ph = static_cast<float>(phase) * kPiF / 180.0f;
          const std::int64_t q =
              F_ + D_ + 2LL * D_ * (static_cast<std::int64_t>(F_) * (dof - 1) + t - 1) + 2 * p - 1;
          if (!put(x, q, a * std::cos(ph)) || !put(x, q + 1, a * std::sin(ph))) return false;
          // A freedom is read wherever its rows stand, in any heading of any period.
          a_.status(9 + dof) = 1;
        }
      }
    }
    return true;
  }

  // One row of an exciting-force or response table: freedom, amplitude and phase. The rows of
  // a heading end at a blank line after them or at a line that does not begin with a number
  // (given back for the next search). A row of the body read that does not read as three
  // finite numbers (a field of overflow asterisks, NaN, a value missing) is refused at its line,
  // naming the period, heading and freedom: its values and those after it would otherwise be
  // lost while the import goes on. Rows of other bodies, or of a freedom number beyond the
  // integers, belong to no freedom read and are passed over.
  enum class RowRead { kValue, kOther, kEnd, kRefused };
  RowRead row(std::int32_t k, float T, float beta, std::string_view what, bool first_row,
              std::int32_t& dof, double& amp, double& phase) {
    for (bool first = first_row;; first = false) {
      if (f_.read_line() != 0) {
        fail_with("The file ends inside a section");
        return RowRead::kRefused;
      }
      const std::vector<std::string> w = words_of(f_.line(), 1, 1);
      if (w.empty()) {
        if (first) continue;  // a blank line before the first row
        return RowRead::kEnd;
      }
      const char c0 = w.front()[0];
      const char c1 = w.front().size() > 1 ? w.front()[1] : ' ';
      const auto digit = [](char c) { return c >= '0' && c <= '9'; };
      if (!digit(c0) && !((c0 == '+' || c0 == '-' || c0 == '.') && digit(c1))) {
        f_.backspace();
        return RowRead::kEnd;
      }
      std::array<double, 3> v = {0.0, 0.0, 0.0};
      ListDirected field(f_.line());
      std::int32_t got = 0;
      double item = 0.0;
      while (got < 3 && field.next_real(item)) v.at(static_cast<std::size_t>(got++)) = item;
      const bool freedom =
          got >= 1 && v[0] >= 1.0 && v[0] < 2147483648.0 && v[0] == std::floor(v[0]);
      const std::int32_t idof = freedom ? static_cast<std::int32_t>(v[0]) : 0;
      if (got >= 1 && field.ok() && !freedom) return RowRead::kOther;
      if (freedom && (idof - 1) / 6 + 1 != s_.IBODY) return RowRead::kOther;
      if (got < 3 || !field.ok() || !std::isfinite(v[1]) || !std::isfinite(v[2])) {
        const std::string named = freedom ? std::to_string(idof) : rtrim(w.front());
        fail_with(Line().a("Period " + std::to_string(k) + " (").a(number_text(T))
                      .a(" s), wave heading ").a(number_text(beta)).a(", freedom ").a(named)
                      .a(": the ").a(what).a(" row does not read as three numbers").str());
        return RowRead::kRefused;
      }
      dof = (idof - 1) % 6 + 1;
      amp = v[1];
      phase = v[2];
      return RowRead::kValue;
    }
  }

  bool motion() {
    const View1<float>& x = a_.motion;
    f_.rewind();
    Headings hs;
    for (std::int32_t k = 1; k <= F_; ++k) {
      float T = 0.0f;
      if (!next_period(k, T)) return false;
      const std::int32_t t = slot(k);
      if (!put(x, t, kTwoPiF / T) || !find("RESPONSE AMPLITUDE OPERATORS")) return false;
      new_period(hs, D_);
      for (std::int32_t h = 1; h <= D_; ++h) {
        float beta = 0.0f;
        std::int32_t p = 0;
        if (!heading(1, beta) || !place(hs, k, T, beta, p) ||
            !put(x, F_ + p, beta * kPiF / 180.0f))
          return false;
        for (std::int32_t n = 1; n <= 6 * s_.NBODY; ++n) {
          std::int32_t dof = 0;
          double amp = 0.0, phase = 0.0;
          const RowRead r = row(k, T, beta, "response amplitude", n == 1, dof, amp, phase);
          if (r == RowRead::kRefused) return false;
          if (r == RowRead::kEnd) break;
          if (r == RowRead::kOther) continue;
          const float a = static_cast<float>(amp) / (dof > 3 ? L_ : 1.0f);
          const float ph = static_cast<float>(phase) * kPiF / 180.0f;
          const std::int64_t q =
              F_ + D_ + 2LL * D_ * (static_cast<std::int64_t>(F_) * (dof - 1) + t - 1) + 2 * p - 1;
          if (!put(x, q, a * std::cos(ph)) || !put(x, q + 1, a * std::sin(ph))) return false;
          a_.status(16 + dof) = 1;
        }
      }
    }
    return true;
  }

  bool drift() {
    const bool bidir = s_.bi_momentum || s_.bi_pressure;
    const bool pressure = s_.pressure || s_.bi_pressure;
    const View1<float>& x = bidir ? a_.qtf : a_.drift;
    const std::int32_t D2 = s_.NDIR2, F2 = s_.NFREQ2;
    const std::int64_t Q = static_cast<std::int64_t>(D_) * F_ * (D2 + 1) * (F2 + 1) / 2;
    const std::string_view key = pressure ? "Pressure Integration" : "Momentum Conservation";
    const std::int32_t reads = (pressure ? 6 : 3) * s_.NBODY;
    f_.rewind();
    bool first_block = true;
    Headings hs;
    for (std::int32_t k = 1; k <= F_; ++k) {
      float T = 0.0f;
      if (!next_period(k, T)) return false;
      const std::int32_t t = slot(k);
      if (!put(x, t, kTwoPiF / T) || !find(key)) return false;
      new_period(hs, bidir ? D_ * D_ : D_);
      for (std::int32_t h1 = 1; h1 <= D_; ++h1) {
        for (std::int32_t h2 = bidir ? h1 : 1; h2 <= (bidir ? D2 : 1); ++h2) {
          float beta = 0.0f, beta1 = 0.0f;
          std::int32_t i1 = 0, i2 = 0;
          if (bidir) {
            if (!heading(2, beta, 1, beta1) || !pair_place(hs, k, T, h1, beta1, beta, i1, i2))
              return false;
          } else if (!heading(1, beta) || !place(hs, k, T, beta, i1)) {
            return false;
          }
          if (!put(x, bidir ? F_ + i2 : F_ + i1, beta * kPiF / 180.0f)) return false;
          if (version_ < 5) {
            if (!direct_values(pressure, bidir, t, i1, first_block)) return false;
          } else if (!phased_values(reads, pressure, bidir, Q, t, i1, i2, first_block)) {
            return false;
          }
          first_block = false;
        }
      }
    }
    return true;
  }

  static std::int32_t drift_block(bool pressure, std::int32_t dof) {
    if (pressure) return dof;
    return dof == 1 ? 1 : dof == 2 ? 2 : dof == 6 ? 3 : 0;
  }
  float drift_scale(std::int32_t dof) const {
    return rho_ * g_ * (dof <= 3 ? L_ : L_ * L_);
  }
  bool store_drift(bool pressure, std::int32_t dof, std::int32_t t, std::int32_t h1, float v) {
    const std::int32_t b = drift_block(pressure, dof);
    if (b == 0) return true;
    const std::int64_t w = F_ + D_ + static_cast<std::int64_t>(D_) * F_ * (b - 1) +
                           static_cast<std::int64_t>(D_) * (t - 1) + h1;
    return put(a_.drift, w, v * drift_scale(dof));
  }

  bool direct_values(bool pressure, bool bidir, std::int32_t t, std::int32_t h1, bool first) {
    static constexpr std::array<std::int32_t, 3> kMomentum = {1, 2, 6};
    std::array<double, 6> v{};
    const std::int32_t n = pressure ? 6 : 3;
    {
      ListRead read = f_.list_read();
      read(v[0])(v[1])(v[2]);
      if (read.status() != 0) return fail(true);
    }
    if (pressure) {
      ListRead read = f_.list_read();
      read(v[3])(v[4])(v[5]);
      if (read.status() != 0) return fail(true);
    }
    for (std::int32_t c = 1; c <= n; ++c) {
      const std::int32_t dof = pressure ? c : View1<const std::int32_t>(kMomentum)(c);
      if (first) a_.status(27 + dof) = 1;
      if (!bidir && !store_drift(pressure, dof, t, h1,
                                 static_cast<float>(View1<double>(v)(c))))
        return false;
    }
    return true;
  }

  bool phased_values(std::int32_t reads, bool pressure, bool bidir, std::int64_t Q,
                     std::int32_t t, std::int32_t h1, std::int32_t h2, bool first) {
    using QTF_PACKED_INDEX::IPRQTF;
    using QTF_PACKED_INDEX::IQTFSN;
    for (std::int32_t n = 1; n <= reads; ++n) {
      std::int32_t idof = 0;
      double amp = 0.0, phase = 0.0;
      ListRead read = f_.list_read();
      read(idof)(amp)(phase);
      if (read.status() != 0) {
        if (d_.IUNIT > 0) {
          PGCHCK(6);
          write_line(d_.IUNIT, "");
          write_line(d_.IUNIT, "");
          write_line(d_.IUNIT, Line().x(5).a("Error").str());
          write_line(d_.IUNIT, Line().x(5).a("II =").i(n, 4).str());
          write_line(d_.IUNIT, Line().x(5).a("  Last read values:").str());
          write_line(d_.IUNIT, Line().x(5).a("  IDOF =").i(idof, 3).a("  Amp =").e(amp, 14, 6)
                                   .a("  Phase =").e(phase, 14, 6).str());
          write_line(d_.IUNIT, "");
        }
        ERRMES("WAMIT2", label_, d_.IUNIT, -1);
        return false;
      }
      if (idof < 1 || (idof - 1) / 6 + 1 != s_.IBODY) continue;
      const std::int32_t dof = (idof - 1) % 6 + 1;
      if (!bidir) {
        if (first) a_.status(27 + dof) = 1;
        const float v = std::fabs(phase) > 90.0 ? -static_cast<float>(amp)
                                                : static_cast<float>(amp);
        if (!store_drift(pressure, dof, t, h1, v)) return false;
        continue;
      }
      const std::int32_t D2 = s_.NDIR2, F2 = s_.NFREQ2;
      const float sigma = static_cast<float>(IQTFSN(1, h1, h2, t, 1, D2, F2));
      const std::int64_t P = IPRQTF(h1, h2, t, 1, D2, F_, F2);
      const std::int64_t w = F_ + D_ + Q * (dof - 1) + 2 * P - 1;
      const float a = static_cast<float>(amp) * drift_scale(dof);
      const float ph = static_cast<float>(phase) * kPiF / 180.0f;
      if (!put(a_.qtf, w, a * std::cos(ph)) || !put(a_.qtf, w + 1, sigma * a * std::sin(ph)))
        return false;
      if (first) a_.status(47 + dof) = 1;
    }
    return true;
  }

  OutsideTextFile& f_;
  WamitScan& s_;
  const WamitArrays& a_;
  float rho_, g_;
  const WamitDialog& d_;
  std::int32_t F_, D_;
  std::int32_t version_ = 0;
  std::int32_t label_ = 0;
  float L_ = 1.0f;
};

}  // namespace

void WAMIT2(OutsideTextFile& file, WamitScan& s, const WamitArrays& a, float density,
            float gravity, const WamitDialog& d, std::int32_t& ierr) {
  Values(file, s, a, density, gravity, d).run(ierr);
}

}  // namespace orva
