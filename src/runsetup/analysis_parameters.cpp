/*
 * Runs the dialog that settles how a run treats waves, wind, series length, time step and
 * filtering. A step takes its value from a key of the run-parameter file, from a default or from a
 * question, writes it to the report and stores it in the caller's arrays. The steps have a fixed
 * order, because later ones depend on the wave and wind methods chosen first. The first step that
 * fails ends the dialog, and DEFANA then returns -1. A cut factor and a wind seed outlive the call
 * in module state.
 */
#include "runsetup/analysis_parameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/switch_table.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "extlink/hla_federate.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/print_pages.h"
#include "runadmin/runtime_parameters.h"
#include "runadmin/sysdb_slender_waves.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace iw = sysdb::iirwav;

// What the dialog keeps from one call to the next in a run.
struct AnalysisState {
  // Set by wave method 4 when it puts its questions. When the method is chosen but the questions
  // are passed over, the value of an earlier call in the run goes to the array, or 0 if there was
  // none.
  I32 ICUT = 0;
  I32 IRNDWI = 0;
};
AnalysisState& analysis_state() { return module_instance<AnalysisState>(reset_analysis_parameters); }

namespace sp = dynarr::simpar;
namespace ir = dynarr::intreal;
constexpr auto kNextraWord = dynarr::intint::NEXTRA;
constexpr auto kFilterWord = dynarr::intint::kFilterMethod;
constexpr float kLargestSeed = 2147483647.0f;
constexpr std::array<I32, 5> kLargePatchPoints = {64, 128, 256, 512, 1024};
constexpr std::array<I32, 6> kSmallPatchPoints = {0, 16, 32, 64, 128, 256};

std::string rule(std::size_t n) { return std::string(n, '-'); }

void screen(std::vector<std::string> lines) {
  DISTEX(1, 0, static_cast<I32>(lines.size()), lines);
}

// The value of a run-parameter key when the run-parameter file gave it.
template <class T>
std::optional<T> key(RunParam<T> RuntimeParameters::*field) {
  // Without the file a parameter counts as not given, whatever its record holds. The empty result
  // lets a caller supply its own default through value_or.
  if (!run_flags().RUNPAR_FILE_GIVEN) return std::nullopt;
  const RunParam<T>& p = RUNTIMEPARAMETERS().*field;
  if (!p.given) return std::nullopt;
  return p.value;
}

// The default patch length of the large visualization patch from a wave period T.
float large_patch_default(float t) {
  struct Step {
    float above, length;
  };
  // Ordered from the longest period down, since the first limit below t decides. A period of 10
  // passes 16 and 12 and stops at 8.5, which gives 2048; a period of exactly 16 is not above 16
  // and gives 4096. A period of 0 or less matches no step and takes the 2048 after the loop.
  static constexpr std::array<Step, 9> kSteps = {{{16.0f, 8192.0f},
                                                  {12.0f, 4096.0f},
                                                  {8.5f, 2048.0f},
                                                  {6.0f, 1024.0f},
                                                  {4.25f, 512.0f},
                                                  {3.0f, 256.0f},
                                                  {2.12f, 128.0f},
                                                  {1.5f, 64.0f},
                                                  {0.0f, 32.0f}}};
  for (const Step& s : kSteps)
    if (t > s.above) return s.length;
  return 2048.0f;
}

// One object serves one call of DEFANA. It holds views on the caller's arrays and references to
// ifile and iresu, so it must not outlive them. Failures take two routes: yes/no questions and
// menus report through st_ and end their step at once, while value questions set pending_ so that
// the step can still write its report line.
class AnalysisDialog {
 public:
  AnalysisDialog(std::span<I32> a650, I32 windtype, std::span<float> a658, std::span<I32> a657,
                 std::span<const I32> iirwav, std::span<const I32> ikey, std::span<const float> a12,
                 I32& ifile, I32& iresu, I32 irunmo, I32 iterm, I32 lpu)
      : a650_(layout::record_view(sp::kLayout, View1<I32>(a650))),
        a658_(layout::record_view(ir::kLayout, View1<float>(a658))),
        a657_(layout::record_view(dynarr::intint::kLayout, View1<I32>(a657))),
        ikey_(layout::record_view(sy::kLayout, View1<const I32>(ikey))),
        a12_(layout::record_view(sysdb::env::kLayout, View1<const float>(a12))),
        windtype_(windtype),
        ifile_(ifile),
        iresu_(iresu),
        irunmo_(irunmo),
        iterm_(iterm),
        lpu_(lpu) {
    irew_ = ikey_(sy::IREW);
    iirw_ = ikey_(sy::IIRW);
    // Record numbers count from 1. Without a record the spectrum and spreading fields keep their
    // 0, which the wave steps read as absent.
    if (iirw_ >= 1) {
      const auto rec =
          sysdb::record(iw::kLayout, View1<const I32>(iirwav), iirw_, iw::kRecordWords);
      spectrum_ = rec(iw::kWindSpectrum);
      spreading_ = rec(iw::kWindSpreading);
      swell_ = rec(iw::kSwellSpectrum);
      swell_spreading_ = rec(iw::kSwellSpreading);
    }
  }

  // false after a failure (reported).
  bool run() {
    heading();
    I32 idef = 0, yes = 0;
    label_ = 105;
    YESNO(ifile_, iresu_, idword_, "Default main analysis parameters ?", idef, yes, st_);
    if (failed()) return false;
    // An answer other than 0 accepts the defaults: most questions are then passed over, but the
    // steps still run, because they also write the report and fill the arrays.
    ask_ = yes == 0;
    PRILFD(3, lpu_);
    PRITEX("Motion mode for station-keeping and", lpu_);
    PRITEX("distributed element forces", lpu_);
    PRITEX("-----------------------------------", lpu_);
    PRILFD(1, lpu_);
    PRITEX("TOTAL MOTION", lpu_);
    // The chain stops at the first step that returns false. wave_method must come first, since
    // metwav_ steers the seed, the time-domain questions, the series length and the filter;
    // wind_method must precede wind_series and series_length, which read metwin_.
    return wave_method() && wave_seed() && time_domain_waves() && wind_method() &&
           wind_series() && series_length() && time_step() && filter();
  }

 private:
  void heading() {
    const auto lines = [](I32 unit) {
      PRILFD(2, unit);
      PRITEX("==============================", unit);
      PRITEX("== MAIN ANALYSIS PARAMETERS ==", unit);
      PRITEX("==============================", unit);
    };
    lines(lpu_);
    if (irunmo_ == 0) lines(iterm_);
  }

  // A negative status of the step under way ends the dialog; a warning is no failure.
  bool failed() {
    if (st_ >= 0) {
      st_ = 0;
      return false;
    }
    return fail();
  }
  bool fail() {
    // A failed value question leaves st_ at 0, so the error status is set here before ERRMES gets
    // it. The label passed along tells the steps apart, which is why a step sets label_ before it
    // asks.
    st_ = -1;
    ERRMES("DEFANA", label_, lpu_, st_);
    return true;
  }

  // One INPUT of integer and real values; a failure writes the wrong-input line and is kept in
  // `pending_` for the step to end on once its report lines are written.
  void input(std::string_view title, std::vector<std::string> prompts, std::string_view types,
             std::vector<float> limits, std::vector<float>& r, std::vector<I32>& i) {
    std::vector<std::string> c(prompts.size(), std::string(16, ' '));
    // Kept apart from st_, so that the caller still reports and stores its value before
    // step_done() ends the dialog.
    I32 st = 0;
    INPUT(ifile_, iresu_, idword_, title, static_cast<I32>(prompts.size()), types, prompts, limits,
          r, i, c, st);
    if (st < 0) {
      write_line(lpu_, " *** ERROR, Wrong input ***");
      pending_ = true;
    }
  }
  // The value passed in is the question's default and is replaced by what INPUT leaves in its
  // slot, after a failure too. INPUT takes a real and an integer slot for each prompt; the type
  // letter tells which one counts, and the other is a filler.
  bool ask_int(std::string_view title, std::string prompt, float lo, float hi, I32& value) {
    std::vector<float> r(1, 0.0f);
    std::vector<I32> i(1, value);
    input(title, {std::move(prompt)}, "I", {lo, hi}, r, i);
    value = i[0];
    return !pending_;
  }
  bool ask_real(std::string_view title, std::string prompt, float lo, float hi, float& value) {
    std::vector<float> r(1, value);
    std::vector<I32> i(1, 0);
    input(title, {std::move(prompt)}, "R", {lo, hi}, r, i);
    value = r[0];
    return !pending_;
  }
  // After the report lines of a step: ends the dialog when its question failed.
  bool step_done() {
    // Nothing in the dialog clears pending_, so a step that goes on after a failed question still
    // ends here.
    if (!pending_) return true;
    fail();
    return false;
  }

  // The run-parameter file gives the wave, wind and filter methods as positions in their menus,
  // one above the method codes that the report lines show (wave_method = 1 is "No waves to be
  // calculated", METWAV 0). Each such key is echoed with its meaning on the print file and the
  // screen, also when the run does not use it, so that nobody reads a position as a code.
  void echo_key(std::string_view name, I32 value, const std::string& meaning) {
    const std::string line =
        "Run-parameter key " + std::string(name) + " = " + std::to_string(value) + " : " + meaning;
    PRITEX(line, lpu_);
    // On the terminal also in a batch run, where a misread key matters most.
    PRITEX(line, iterm_);
  }
  // What menu position `value` of the menu `alts` chooses: the entry's text and the method code
  // it gives (`code`, named `code_name`).
  static std::string entry_meaning(I32 value, std::span<const std::string> alts,
                                   std::string_view code_name, I32 code) {
    // The value may come straight from the run-parameter file, so its range is checked before it
    // is used as an index. For the wave menu 2 gives: menu entry 2, "FFT only" (METWAV 1).
    if (value < 1 || value > static_cast<I32>(alts.size())) {
      return "not an entry of the menu (entries 1 to " + std::to_string(alts.size()) + ")";
    }
    return "menu entry " + std::to_string(value) + ", \"" +
           View1<const std::string>(alts)(value) + "\" (" +
           std::string(code_name) + " " + std::to_string(code) + ")";
  }

  bool wave_method() {
    label_ = 120;
    const std::optional<I32> given = key(&RuntimeParameters::wave_method);
    if (irew_ == 0 && iirw_ == 0) {
      metwav_ = 0;
      screen({"Waves are not defined in the environment", "No wave response can be specified"});
      if (given) echo_key("wave_method", *given, "not used, no waves in the environment");
    } else if (!ask_) {
      metwav_ = 1;
      screen({"Wave responses will be calculated by FFT", rule(40)});
      if (given) echo_key("wave_method", *given, "not used, default analysis parameters (FFT)");
    } else {
      screen({"Specification of calculation method for waves:", rule(46)});
      std::vector<std::string> alts = {"No waves to be calculated", "FFT only",
                                       "FFT and Cosine series combined", "Cosine series only"};
      if (irew_ > 0) alts[2] = "FFT and Cosine series combined (dummy)";
      // The fifth entry needs an enabled HLA link, a wind sea spectrum numbered up to 99 with a
      // spreading, and a spreading for the swell as well if there is one. In other runs a key of 5
      // is echoed as not an entry of the menu.
      const bool visual = IS_HLA_ENABLED() && iirw_ >= 1 && spectrum_ != 0 && spectrum_ <= 99 &&
                          spreading_ != 0 && (swell_ < 1 || swell_spreading_ != 0);
      if (visual) alts.push_back("Visualization (cosine series)");
      // The codes lie one below the entries, 2 giving 1 and 5 giving 4. With irew_ above 0 entry 3
      // is the exception: it gives 3, the same code as entry 4, so the combined method is not
      // chosen.
      const auto code = [&](I32 entry) { return irew_ > 0 && entry == 3 ? 3 : entry - 1; };
      if (given) {
        echo_key("wave_method", *given, entry_meaning(*given, alts, "METWAV", code(*given)));
      }
      // The key becomes the default of the menu rather than bypassing it. Without a key the
      // default is entry 2, which is code 1, FFT.
      I32 choice = given.value_or(2);
      std::string title = "Select method for calculation of waves";
      MENU(ifile_, iresu_, idword_, title, static_cast<I32>(alts.size()), alts, 0, choice, st_);
      if (failed()) return false;
      metwav_ = code(choice);
    }
    static constexpr std::array<std::string_view, 5> kUnits = {"No waves", "By FFT", "By FFT/Cosine",
                                                               "By Cosine", "Visualization"};
    PRILFD(2, lpu_);
    PRITEX("Waves:", lpu_);
    PRITEX("------", lpu_);
    PRILFD(1, lpu_);
    // The view counts from 1 and the codes from 0, hence the added 1. A code outside the table
    // prints without a text.
    const std::string_view unit =
        metwav_ >= 0 && metwav_ <= 4 ? View1{std::span(kUnits)}(metwav_ + 1) : std::string_view();
    PRIINT("Simulation method for waves", "METWAV", metwav_, 0, unit, lpu_);
    a650_(sp::METWAV) = metwav_;
    return true;
  }

  bool wave_seed() {
    // Leaves the seed word of the array as the caller had it.
    if (metwav_ <= 0 || iirw_ < 1) return true;
    label_ = 130;
    I32 seed = 1;
    if (ask_) {
      // Read only when questions are asked: with default parameters the seed is 1, whatever the
      // file gives.
      seed = key(&RuntimeParameters::random_seed_waves).value_or(seed);
      ask_int("", "Random generator seed for waves", 0.0f, kLargestSeed, seed);
    }
    PRIINT("Random generator seed waves", "IRNDWA", seed, 0, "", lpu_);
    a650_(sp::IRNDWA) = seed;
    return step_done();
  }

  bool time_domain_waves() {
    AnalysisState& s = analysis_state();
    I32 q = 1, nwt1 = 0, nwt2 = 0;
    // When one of these conditions fails, nothing is asked, but the words below are still stored.
    const bool runs = metwav_ >= 2 && metwav_ <= 4 && spectrum_ <= 99 && irew_ == 0 && ask_;
    if (runs) {
      label_ = 135;
      if (metwav_ == 2) {
        I32 idef = 1, answer = 0;
        YESNO(ifile_, iresu_, idword_, "Same wave realization as for FFT? (DUMMY)", idef, answer,
              st_);
        if (failed()) return false;
      } else {
        if (!component_counts(nwt1, nwt2, s.ICUT)) return false;
        I32 idef = 0, answer = 0;
        if (const auto given = key(&RuntimeParameters::stochastic_wave_comp_ampl)) {
          answer = *given;
        } else {
          YESNO(ifile_, iresu_, idword_, "Use stochastic wave component amplitudes?", idef,
                answer, st_);
          if (failed()) return false;
        }
        // Option 2 stands for stochastic amplitudes; any answer but 1, from the key or the
        // question, leaves option 1.
        if (answer == 1) q = 2;
        if (metwav_ == 4 && !patches()) return false;
      }
    }
    a650_(sp::kAmplitudeOption) = q;
    // The word NWT1 has two uses: the cut factor under method 4, the number of wind sea components
    // under method 3. A reader has to look at METWAV first. If the questions were passed over
    // under method 3, both component counts are stored as 0.
    if (metwav_ == 4) a650_(sp::NWT1) = s.ICUT;
    if (metwav_ == 3) {
      a650_(sp::NWT1) = nwt1;
      a650_(sp::NWT2) = nwt2;
    }
    return true;
  }

  // The wave component counts of wave method 3, or the cut factor of method 4.
  bool component_counts(I32& nwt1, I32& nwt2, I32& icut) {
    const bool swell = swell_ >= 1;
    std::vector<std::string> prompts;
    std::vector<float> limits;
    std::vector<I32> values;
    std::string title;
    if (metwav_ == 3) {
      screen({"Number of frequencies for waves in time domain:", rule(47)});
      title = "Number of frequencies";
      nwt1 = key(&RuntimeParameters::number_wind_sea_components).value_or(2000);
      prompts = {"Number of frequencies for wind sea"};
      values = {nwt1};
      if (swell) {
        nwt2 = key(&RuntimeParameters::number_swell_sea_components).value_or(400);
        prompts.push_back("Number of frequencies for swell");
        values.push_back(nwt2);
      }
    } else {
      title = "Cut factor (Ampl. > Max. Ampl.* Cut F.)";
      icut = key(&RuntimeParameters::cut_factor_wave_components).value_or(100);
      prompts = {"Cut factor for waves"};
      values = {icut};
    }
    // With a run-parameter file these questions are not put at all; a key left out takes 2000, 400
    // or 100 from the lines above. Without the file the same numbers are the defaults of the
    // questions.
    if (!run_flags().RUNPAR_FILE_GIVEN) {
      for (std::size_t j = 0; j < prompts.size(); ++j) limits.insert(limits.end(), {1.0f, 1.0e7f});
      std::vector<float> r(prompts.size(), 0.0f);
      // The switch is changed for this one question and must get its old value back. A failed
      // question is noted in pending_ and returns normally, so the restoring line below is reached
      // in that case too.
      const I32 words = VOKAPA(vsw::NWCK);
      SETVOK(vsw::NWCK, 2);
      input(title, prompts, std::string(prompts.size(), 'I'), limits, r, values);
      I32 restore = words;
      SETVOK(vsw::NWCK, restore);
      DISTEX(1, 0, 0, {});
      if (metwav_ == 3) {
        nwt1 = values[0];
        // Without swell there is one prompt and one value, so a second element exists only under
        // this condition.
        if (swell) nwt2 = values[1];
      } else {
        icut = values[0];
      }
    }
    if (metwav_ == 3) {
      PRIINT("Number of frequencies for wind sea", "NWT1", nwt1, 0, "", lpu_);
      if (swell) PRIINT("Number of frequencies for swell", "NWT2", nwt2, 0, "", lpu_);
    } else {
      PRIINT("Cut factor for waves", "ICUT", icut, 0, "", lpu_);
    }
    return step_done();
  }

  // Asks a patch point count until the answer is one of `accepted`. A refused answer that
  // cannot change (a batch run, or a default that is itself refused) ends the dialog.
  bool patch_points(std::string_view title, std::string_view prompt, float lo, float hi,
                    std::span<const I32> accepted, I32& value) {
    // The limits given to the question check the range alone: 100 lies between 32 and 1024 but is
    // not in the list of the large patch.
    const auto ok = [&](I32 v) { return std::find(accepted.begin(), accepted.end(), v) != accepted.end(); };
    for (;;) {
      const I32 before = value;
      if (!ask_int(title, std::string(prompt), lo, hi, value)) return false;
      if (ok(value)) return true;
      write_line(lpu_, " *** ERROR, Wrong input ***");
      // With a default of 256 an answer of 300 is refused, the default is put back and the
      // question comes again. If the key gave 300, the default itself is refused and asking again
      // could not help. Without these tests a batch run would repeat the same answer without end.
      if (value == before || VOKAPA(vsw::IBATCH) != 0 || !ok(before)) {
        pending_ = true;
        return false;
      }
      screen({" ** WARNING ** Number of points not accepted: " + std::to_string(value)});
      value = before;
    }
  }

  bool patches() {
    screen({"Wave Patch Dimensions for Visualization:", rule(40)});
    label_ = 136;
    I32 npts1 = key(&RuntimeParameters::number_patch_points_large).value_or(256);
    // The result is not used here: the count is reported and stored in either case, and
    // step_done() below ends the dialog if the question failed.
    patch_points("Number of points in one dimension in large patch", "Number of points in large patch",
                 32.0f, 1024.0f, kLargePatchPoints, npts1);
    PRIINT("No. of points in large patch", "NPTS1", npts1, 0, "", lpu_);
    a650_(sp::kPatchPointsLarge) = npts1;
    if (!step_done()) return false;

    label_ = 137;
    const float period = a12_(sysdb::env::kWavePeriod);
    float len1 = key(&RuntimeParameters::patch_length_large).value_or(large_patch_default(period));
    ask_real("Large patch length", "Large patch length", 10.0f, 10000.0f, len1);
    PRIREA("Length of visualized large patch", "PA_LEN1", len1, 0, "(L)", lpu_);
    a658_(ir::kLargePatchLength) = len1;
    if (!step_done()) return false;

    I32 npts2 = key(&RuntimeParameters::number_patch_points_small).value_or(128);
    patch_points("Number of points in small patch", "Number of points in small patch", 0.0f, 256.0f,
                 kSmallPatchPoints, npts2);
    PRIINT("No. of points in small patch", "NPTS2", npts2, 0, "", lpu_);
    a650_(sp::kPatchPointsSmall) = npts2;
    if (!step_done()) return false;

    label_ = 139;
    // The small patch defaults to an eighth of the large one and may be at most a quarter: 2048
    // gives 256, with 512 as the limit. A count of 0 points makes the default length 0, and the
    // lower limit drops to 0 so that this default is accepted.
    float len2 = npts2 == 0 ? 0.0f : len1 / 8.0f;
    len2 = key(&RuntimeParameters::patch_length_small).value_or(len2);
    ask_real("Small patch length", "Small patch length", npts2 == 0 ? 0.0f : 0.01f, len1 / 4.0f,
             len2);
    PRIREA("Length of visualized small patch", "PA_LEN2", len2, 0, "(L)", lpu_);
    a658_(ir::kSmallPatchLength) = len2;
    return step_done();
  }

  bool wind_method() {
    label_ = 140;
    const std::optional<I32> given = key(&RuntimeParameters::wind_method);
    if (ikey_(sy::IWISTA) == 0) {
      metwin_ = 0;
      screen({"Wind is not defined in the environment", "No wind response can be specified"});
      if (given) echo_key("wind_method", *given, "not used, no wind in the environment");
    } else if (!ask_) {
      metwin_ = 1;
      screen({"Wind responses will be calculated by FFT", rule(40)});
      if (given) echo_key("wind_method", *given, "not used, default analysis parameters (FFT)");
    } else {
      // Only these spectrum types offer the third entry. The list of texts keeps all three, and
      // the count in `offered` hides the last one from the menu; the echoed key is judged by the
      // same shortened list, so 3 is reported as no entry for other types.
      const bool state_space = windtype_ == 1 || windtype_ == 2 || windtype_ == 5;
      if (state_space) {
        screen({"For wind spectrum types:", " 1 : Davenport", " 2 : Harris", " 5 : NPD",
                "wind velocity may be calculated in the", "TIME DOMAIN by use of a state space model",
                "If this method is used, there will be", " NO TRANSVERSE GUST and",
                " NO ADMITTANCE FUNCTION will be used."});
      }
      screen({"Method for calculation of wind velocity:", rule(50)});
      const std::vector<std::string> alts = {"No wind to be calculated", "FFT", "Time domain model"};
      const I32 offered = state_space ? 3 : 2;
      if (given) {
        echo_key("wind_method", *given,
                 entry_meaning(*given, std::span(alts).first(static_cast<std::size_t>(offered)),
                               "METWIN", *given - 1));
      }
      I32 choice = given.value_or(2);
      std::string title = "Select method for calculation of wind";
      MENU(ifile_, iresu_, idword_, title, offered, alts, 0, choice, st_);
      if (failed()) return false;
      metwin_ = choice - 1;
    }
    static constexpr std::array<std::string_view, 3> kUnits = {"No wind", "By FFT",
                                                               "By Time domain model"};
    PRILFD(2, lpu_);
    PRITEX("WIND:", lpu_);
    PRITEX("-----", lpu_);
    PRILFD(1, lpu_);
    const std::string_view unit =
        metwin_ >= 0 && metwin_ <= 2 ? View1{std::span(kUnits)}(metwin_ + 1) : std::string_view();
    PRIINT("Simulation method for wind", "METWIN", metwin_, 0, unit, lpu_);
    a650_(sp::kWindMethod) = metwin_;
    return true;
  }

  bool wind_series() {
    AnalysisState& s = analysis_state();
    if (metwin_ == 1 || metwin_ == 2) {
      label_ = 150;
      // Read before the test of ask_, so the key also counts when default parameters were chosen,
      // unlike the wave seed. The wind seed below works the same way.
      I32 mrndwi = key(&RuntimeParameters::wind_time_series_method).value_or(1);
      if (ask_) {
        if (iresu_ > 3) {
          screen({"Bodies for which wind is generated, may feel the same or different wind",
                  "depending on the parameter mrndwi"});
        }
        screen({"MRNDWI = 1 : same wind time series for all bodies",
                "       = 2 : separate wind time series FOR EACH BODY"});
        ask_int("", "Wind method - MRNDWI", 1.0f, 2.0f, mrndwi);
      }
      PRIINT("Random wind method", "MRNDWI", mrndwi, 0,
             mrndwi == 1 ? "Same random seed" : (mrndwi == 2 ? "Separate random seed" : ""), lpu_);
      a650_(sp::MRNDWI) = mrndwi;
      if (!step_done()) return false;

      label_ = 160;
      s.IRNDWI = key(&RuntimeParameters::random_seed_wind).value_or(1);
      if (ask_) ask_int("", "Random generator seed wind", 0.0f, kLargestSeed, s.IRNDWI);
      PRIINT("Random generator seed wind", "IRNDWI", s.IRNDWI, 0, "", lpu_);
      PRILFD(1, lpu_);
      a650_(sp::IRNDWI) = s.IRNDWI;
      return step_done();
    }
    // Without wind the seed of the last call that had wind is stored, or 0 if there was none; the
    // MRNDWI word is left alone.
    a650_(sp::IRNDWI) = s.IRNDWI;
    return true;
  }

  bool series_length() {
    if (ask_) screen({"Main time series parameters:", rule(28)});
    // One series made by FFT is enough to force a power of two on the whole run. Wave methods 3
    // and 4 without FFT wind leave the number of steps free.
    const bool fft = metwav_ == 1 || metwav_ == 2 || metwin_ == 1;
    I32 nfft = 0, ntmax = 0;
    if (fft) {
      label_ = 170;
      nfft = key(&RuntimeParameters::power_of_2_fft).value_or(11);
      if (ask_) {
        screen({"Specification of FFT parameters:", rule(32)});
        if (iresu_ > 3) {
          screen({"FFT has been selected as a method for generating time series of environment.",
                  "The number of time steps must be an integer power of 2, NT = 2**NFFT"});
        }
        // A failed question turns the exponent into -1, which gives a length of 0 below instead of
        // a length from an unconfirmed exponent.
        if (!ask_int("", "Integer power of 2 - NFFT", 1.0f, 20.0f, nfft)) nfft = -1;
      }
      a650_(sp::NFFT) = nfft;
      // The shift is done in 64 bits and cut to the largest 32-bit integer: 11 gives 2048, 20
      // gives 1048576, and 31 would give one more than fits. Exponents outside 0 to 31 give 0,
      // since shifting by them is not meaningful. The question limits the exponent to 20, but a
      // key used with default parameters has not passed it.
      ntmax = nfft >= 0 && nfft <= 31 ? static_cast<I32>(std::min<std::int64_t>(
                                            std::int64_t{1} << nfft, INT32_MAX))
                                      : 0;
    } else {
      label_ = 190;
      ntmax = key(&RuntimeParameters::number_simulation_steps).value_or(2000);
      if (ask_) {
        screen({"Specification max number of steps", rule(33)});
        ask_int("", "Max. number of steps - NTMAX", 1.0f, 300000.0f, ntmax);
      }
    }
    a650_(sp::kMaxSteps) = ntmax;
    a650_(sp::NT) = ntmax;
    PRILFD(2, lpu_);
    PRITEX("Maximum length of simulation", lpu_);
    PRITEX(rule(28), lpu_);
    PRILFD(1, lpu_);
    if (fft) PRIINT("Integer power of 2", "NFFT", nfft, 0, "", lpu_);
    PRIINT("Maximum number of time steps", "NTMAX", ntmax, 0, "", lpu_);
    return step_done();
  }

  bool time_step() {
    label_ = 180;
    // When IRRET is 1, the retardation time step of the environment replaces 0.5 as the default; a
    // key overrides both.
    float dt = ikey_(sy::IRRET) == 1 ? a12_(sysdb::env::kRetardationTimeStep) : 0.5f;
    dt = key(&RuntimeParameters::time_step).value_or(dt);
    I32 nextra = 1;
    if (ask_) {
      screen({"Specification of time step", rule(26)});
      // The work sizes divide by the time step: 0 is no answer.
      if (ask_real("", "Time step - DT  ", std::numeric_limits<float>::min(), 100.0f, dt)) {
        // Reached once the time step has been accepted. With default parameters this key is not
        // read and the step has 1 subdivision.
        nextra = key(&RuntimeParameters::number_of_subdivisions).value_or(1);
        ask_int("", "Number of subdivision each step", 1.0f, 10000.0f, nextra);
      }
    }
    a657_(kNextraWord) = nextra;
    a658_(ir::DT) = dt;
    PRILFD(2, lpu_);
    PRITEX("Time step for integration", lpu_);
    PRITEX(rule(25), lpu_);
    PRILFD(1, lpu_);
    PRIREA("Time step", "DT", dt, 0, "(T)", lpu_);
    PRIINT("Subdivisions each step", "NEXTRA", nextra, 0, "", lpu_);
    return step_done();
  }

  bool filter() {
    const std::optional<I32> given = key(&RuntimeParameters::hydrosystemfiltermethod);
    if (metwav_ == 0) {
      if (given) echo_key("hydrosystemfiltermethod", *given, "not used, no waves calculated");
      return true;
    }
    screen({"Method for hydrodynamic system filtering", "(low pass filtering of velocities) used in",
            " momentum computation for added mass", "(frequncy independent part)"});
    const std::vector<std::string> alts = {"No filter", "Filter", "Blocked filter"};
    if (given) {
      echo_key("hydrosystemfiltermethod", *given, entry_meaning(*given, alts, "LFILT", *given - 1));
    }
    // This menu is put even when default parameters were chosen, as ask_ is not tested here.
    // Without a key the default is entry 3, stored as 2, the blocked filter.
    I32 choice = given.value_or(3);
    std::string title = "Select method for filtering";
    MENU(ifile_, iresu_, idword_, title, 3, alts, 0, choice, st_);
    if (failed()) return false;
    const I32 lfilt = choice - 1;
    static constexpr std::array<std::string_view, 3> kUnits = {"No filter", "Filter",
                                                               "Blocked filter"};
    PRILFD(2, lpu_);
    PRITEX("Method for hydrodynamic system filtering:", lpu_);
    PRITEX(rule(42), lpu_);
    PRILFD(1, lpu_);
    const std::string_view unit =
        lfilt >= 0 && lfilt <= 2 ? View1{std::span(kUnits)}(lfilt + 1) : std::string_view();
    PRIINT("Method for filtering", "LFILT", lfilt, 0, unit, lpu_);
    a657_(kFilterWord) = lfilt;
    // A period belongs to filter method 1 alone; the other methods leave the period word as it
    // was.
    if (lfilt != 1) return true;

    const float lower = 2.0f * a12_(sysdb::env::kWavePeriod), upper = 10000.0f;
    // The period must be at least twice the wave period: 8 seconds of wave ask for 16 or more. The
    // -1 used without a key lies below that limit, so it cannot pass as an answer.
    float tf = key(&RuntimeParameters::hydrosystemfilterperiod).value_or(-1.0f);
    // Under the batch lock the question can only take its default: one it refuses would be
    // asked for ever, so the run ends here instead.
    if (VOKAPA(vsw::IBLOCK) == 1 && (tf < lower || tf > upper)) {
      write_line(lpu_, " *** ERROR *** No filter period given: the run-parameter key");
      write_line(lpu_, "     hydrosystemfilterperiod must give one within" + fmt_g(lower, 12, 4) +
                           " and" + fmt_g(upper, 12, 4));
      // fail() reports the error and returns true, so the step returns false and the chain in
      // run() stops.
      return !fail();
    }
    ask_real("Filter period", "Filter period", lower, upper, tf);
    a658_(ir::kFilterPeriod) = tf;
    PRIREA("Filter period", "TF", tf, 0, "(T)", lpu_);
    return step_done();
  }

  layout::RecordOf<sp::kLayout, I32> a650_;
  layout::RecordOf<ir::kLayout, float> a658_;
  layout::RecordOf<dynarr::intint::kLayout, I32> a657_;
  layout::RecordOf<sy::kLayout, const I32> ikey_;
  layout::RecordOf<sysdb::env::kLayout, const float> a12_;
  I32 windtype_;
  I32& ifile_;
  I32& iresu_;
  I32 irunmo_, iterm_, lpu_;
  std::array<I32, 2> idword_ = {0, 0};
  I32 st_ = 0;
  I32 label_ = 105;
  bool ask_ = true;
  bool pending_ = false;
  I32 irew_ = 0, iirw_ = 0, spectrum_ = 0, spreading_ = 0, swell_ = 0, swell_spreading_ = 0;
  I32 metwav_ = 0, metwin_ = 0;
};

}  // namespace

// On failure ierr is -1 and the arrays are partly filled: the words stored by the steps before the
// failing one, and often its own, keep their new values.
void DEFANA(std::span<I32> A650, I32 WINDTYPE, std::span<float> A658, std::span<I32> A657,
            std::span<const I32> IIRWAV, std::span<const I32> IKEY, std::span<const float> A12,
            I32& IFILE, I32& IRESU, I32 IRUNMO, I32 ITERM, I32 LPU, I32& ierr) {
  ierr = 0;
  AnalysisDialog dialog(A650, WINDTYPE, A658, A657, IIRWAV, IKEY, A12, IFILE, IRESU, IRUNMO, ITERM,
                        LPU);
  if (!dialog.run()) ierr = -1;
}

// Sets the kept cut factor and wind seed back to 0, so that a following run does not inherit them.
void reset_analysis_parameters() { analysis_state() = {}; }

}  // namespace orva
