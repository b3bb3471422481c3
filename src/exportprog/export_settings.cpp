/*
 * Prints the current export settings once, then loops over a menu in which each entry asks for new
 * values and writes them straight into the caller's plot limit or settings record. The numeric
 * questions go through a small helper that carries the input state, so a menu case gives only
 * prompt, range and offered value. Changes take effect one by one: leaving the menu keeps what was
 * already changed, and the settings are not printed again.
 */
#include "exportprog/export_settings.h"

#include <array>
#include <string>

#include "base/format.h"
#include "base/units.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"

namespace orva {
namespace {

using I32 = std::int32_t;

// For the two-way settings only the value 1 is tested, so any other value prints as the second
// alternative.
void show(I32 t, float plimit, const ExportSettings& s) {
  write_line(t, "");
  // Zero counts as no limit, just like a negative value.
  if (plimit <= 0.0f) {
    write_line(t, " All specified time series are plotted");
  } else {
    write_line(t, Line().a(" Spes. series with (Max-Min) < ").f(plimit, 7, 3).a(" are NOT plotted").str());
  }
  write_line(t, "");
  write_line(t, Line().a(" Format type =").i(s.format, 2).str());
  write_line(t, s.format == 1 ? " Statistics : Min., Max. and Standard deviation"
                              : " Statistics : Min., Max., Standard deviation, Skewness and Kurtosis");
  write_line(t, "");
  write_line(t, Line().a(" Method for specifying time series =").i(s.method, 2).str());
  write_line(t, s.method == 1 ? " Series specified by array numbers"
                              : " Series specified by : Body number, Resp. and Channel");
  write_line(t, "");
  write_line(t, " Number of samples to be ommitted");
  write_line(t, Line().a("  At start of series :").i(s.skip_start, 6).str());
  write_line(t, Line().a("    At end of series :").i(s.skip_end, 6).str());
  write_line(t, "");
  write_line(t, s.xunit == 1 ? " Plots have \"Sample number\" as unit at X-axis"
                             : " Plots have \"Second\" as unit at X-axis");
  write_line(t, "");
  write_line(t, " Extension of ASCII-file related to \"tda\" file");
  write_line(t, " 1 => .txt      2 => .tdi");
  write_line(t, s.extension == 1 ? " Present extension = .txt" : " Present extension = .tdi");
}

// Keeps references to the caller's input state, so what one question changes there is seen by the
// next question and by the caller. The object must not outlive those arguments.
class Dialogue {
 public:
  Dialogue(I32& ifile, I32& iresu, std::span<I32, 2> idword)
      : ifile_(ifile), iresu_(iresu), idword_(idword) {}

  // INPUT takes a real and an integer array in every call; the type letter tells which one holds
  // the answer, and the other is a dummy. The value handed in is the offered default.
  float real(std::string_view prompt, float low, float high, float value) {
    std::array<float, 1> r = {value};
    std::array<I32, 1> i = {0};
    ask(prompt, "R", low, high, r, i);
    return r[0];
  }
  I32 integer(std::string_view prompt, I32 low, I32 high, I32 value) {
    std::array<float, 1> r = {0.0f};
    std::array<I32, 1> i = {value};
    // The limits travel as float, which holds whole numbers exactly up to 16,777,216.
    ask(prompt, "I", static_cast<float>(low), static_cast<float>(high), r, i);
    return i[0];
  }

 private:
  // The value is taken without a status test, as the dialogue has always done.
  void ask(std::string_view prompt, std::string_view type, float low, float high,
           std::span<float> r, std::span<I32> i) {
    // The same text serves as the heading and as the single prompt.
    const std::array<std::string, 1> prompts = {std::string(prompt)};
    const std::array<float, 2> limits = {low, high};
    std::array<std::string, 1> c = {""};
    I32 st = 0;
    INPUT(ifile_, iresu_, idword_, std::string(prompt), 1, type, prompts, limits, r, i, c, st);
  }
  I32& ifile_;
  I32& iresu_;
  std::span<I32, 2> idword_;
};

}  // namespace

void H4QSET(I32 ITERM, float& PLIMIT, ExportSettings& SET, I32 NSTEP, I32& IFILE, I32& IRESU,
            std::span<I32, 2> IDWORD) {
  show(ITERM, PLIMIT, SET);
  const std::array<std::string, 6> entries = {"Limit for plotting",
                                              "Format for printing statistics",
                                              "Method for specifying series",
                                              "Number of points to be ommitted",
                                              "Unit at X-axis",
                                              "Extension of ASCII file (tda)"};
  Dialogue ask(IFILE, IRESU, IDWORD);
  // Gives the alternative to the current value, so that accepting the default toggles the setting:
  // with low = 1, 2 gives 1 and 1 gives 2. A value outside the pair gives low + 1.
  const auto other = [](I32 v, I32 low) { return v == low + 1 ? low : low + 1; };
  for (;;) {
    std::string title = "DEFAULT SETTINGS - HULVET";
    I32 choice = 0, st = 0;
    MENU(IFILE, IRESU, IDWORD, title, 6, entries, 1, choice, st);
    // A nonzero status ends the dialogue just as the return entry does; nothing is rolled back.
    if (st != 0 || choice == kMenuReturn) return;
    switch (choice) {
      case 1:
        // The range reaches down to -1 so that the limit can be switched off.
        PLIMIT = ask.real("Limit for plotting (Max-Min)", -1.0f, 1000000.0f, PLIMIT);
        break;
      case 2:
        write_line(ITERM, "");
        write_line(ITERM, " Format type may be 1 or 2");
        write_line(ITERM, "");
        write_line(ITERM, " 1 : Min., Max. and Standard deviation");
        write_line(ITERM, " 2 :   + Skewness and Kurtosis");
        SET.format = ask.integer("Format of statistics", 1, 2, other(SET.format, 1));
        break;
      case 3:
        write_line(ITERM, "");
        write_line(ITERM, " Method may be 1 or 2");
        write_line(ITERM, "");
        write_line(ITERM, " 1 : Series specified by array numbers");
        write_line(ITERM, " 2 : Series specified by : Body number, Resp. and Channel");
        SET.method = ask.integer("Method for specifying series", 1, 2, other(SET.method, 1));
        break;
      case 4:
        // Two samples must remain: with NSTEP = 100 at most 98 can be skipped here.
        SET.skip_start = ask.integer("Samples to be skipped at start of series", 0, NSTEP - 2,
                                     SET.skip_start);
        // At the maximum nothing is left to skip at the end. The question is dropped and an
        // earlier end value is cleared, since keeping it would leave fewer than two samples.
        if (SET.skip_start == NSTEP - 2) {
          SET.skip_end = 0;
        } else {
          // The bound depends on the start value just entered: 100 samples with 50 skipped leave
          // room for 48.
          SET.skip_end = ask.integer("Samples to be skipped at end of series", 0,
                                     NSTEP - SET.skip_start - 2, SET.skip_end);
        }
        break;
      case 5:
        write_line(ITERM, "");
        write_line(ITERM, " Unit at X-axis may be (sec) or (Sample number)");
        write_line(ITERM, "");
        write_line(ITERM, " 0 : Unit = Seconds");
        write_line(ITERM, " 1 : Unit = Sample number");
        SET.xunit = ask.integer("Unit at X-axis", 0, 1, other(SET.xunit, 0));
        break;
      case 6: {
        std::string t = "Extension of ASCII file related to \"tda\" file";
        const std::array<std::string, 2> ext = {"txt extension", "tdi extension"};
        I32 e = other(SET.extension, 1);
        I32 st2 = 0;
        MENU(IFILE, IRESU, IDWORD, t, 2, ext, 0, e, st2);
        // The variable already holds the other extension before the menu is shown, so the status
        // must be tested too: a negative status or a choice outside 1 and 2 leaves the setting as
        // it was.
        if (st2 >= 0 && (e == 1 || e == 2)) SET.extension = e;
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace orva
