/*
 * Reads, edits and writes the regular and irregular wave conditions of the environment data.
 * INPREW and INPIRW prepare a condition held between calls and pass it to run_condition_cycle
 * together with a kind struct, which supplies the group's key, the parsing of its lines, the
 * editing and the text written back. Regular waves are edited by MODREW as a text table that is
 * checked before it is accepted, irregular waves by MODIRW question by question. The spectrum
 * table in the middle ties type codes to their parameters and serves the questions, the writing
 * and the validity check alike.
 */
#include "inputprog/wave_conditions.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/list_read.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "inputprog/condition_cycle.h"
#include "inputprog/environment_common.h"

namespace orva {
namespace {

using I32 = std::int32_t;

// The reset assigns defaults into the existing object, so references to the held condition remain
// valid.
void reset_held_regular_wave() { held_regular_wave() = RegularWaveCondition{}; }
void reset_held_irregular_wave() { held_irregular_wave() = IrregularWaveCondition{}; }

// ---- Regular waves ----

// Lines 3 to 9 of the group.
void regular_body(const RegularWaveCondition& c, std::vector<std::string>& out) {
  // Both the group text and the table shown by MODREW use these lines; each caller puts its own
  // heading in front. The order of identifier, count and components is the one in which read_back
  // takes them, so a change here has to be made there too.
  out.push_back("'  CHREWA");
  out.push_back(pad(c.CHREWA, 8));
  out.push_back("'  NREGWA");
  out.push_back(Line().x(5).i(c.NREGWA, 2).str());
  out.push_back("'  WAVAMP    WAVPER      PHASE       DIR");
  const View1<const float> amp(c.WAVAMP), per(c.WAVPER), pha(c.PHASE), dir(c.DIR);
  // With no components the column heading is followed directly by the closing ruler.
  for (I32 i = 1; i <= c.NREGWA; ++i) {
    out.push_back(envfile::real_field(amp(i)) + envfile::real_field(per(i)) +
                  envfile::real_field(pha(i)) + envfile::real_field(dir(i)));
  }
  out.push_back(envfile::ruler('='));
}

// Everything run_condition_cycle needs to know about regular waves, given as static members so
// that the cycle takes it as a template argument.
struct RegularWaveKind {
  using Condition = RegularWaveCondition;
  static constexpr I32 key = envfile::kRegularWave;
  static constexpr I32 option = 1;
  static constexpr std::string_view title = "KORVEL - regular wave data";

  // Takes the data lines in the order regular_body writes them. Lines that run out early still
  // count as Read, and fields not reached keep what c held on entry.
  static ReadBack read_back(LineCursor& cursor, Condition& c, const EnvironmentCall& call,
                            std::optional<std::string>& /*kept*/) {
    std::string line;
    if (!cursor.next_data(line)) return ReadBack::Read;
    c.CHREWA = condition_identifier(line);
    if (!cursor.next_data(line)) return ReadBack::Read;
    // The count is read into a local that starts from the present value, so a refused number never
    // enters the condition.
    I32 n = c.NREGWA;
    read_value(line, n);
    // The check has to come before the loop below, which uses the count to index the component
    // arrays. Zero or a negative count simply skips the loop.
    if (n > envfile::kMaxCount) {
      refuse_count("wave components", n, call.iterm);
      return ReadBack::Refused;
    }
    c.NREGWA = n;
    const View1<float> amp(c.WAVAMP), per(c.WAVPER), pha(c.PHASE), dir(c.DIR);
    for (I32 i = 1; i <= c.NREGWA; ++i) {
      if (!cursor.next_data(line)) return ReadBack::Read;
      const std::vector<std::string> words = split_words(line, 4, 15);
      const View1<const std::string> w(words);
      // A short line sets only its leading columns: "1.5 8.0" gives amplitude and period, while
      // phase and direction keep their values.
      if (w.size() >= 1) read_value(w(1), amp(i));
      if (w.size() >= 2) read_value(w(2), per(i));
      if (w.size() >= 3) read_value(w(3), pha(i));
      if (w.size() >= 4) read_value(w(4), dir(i));
    }
    return ReadBack::Read;
  }

  // The fields of c go to MODREW by reference, and it changes them only when the edited table has
  // been accepted.
  static void edit(Condition& c, const EnvironmentCall& call, I32& ierr) {
    MODREW(c.CHREWA, c.NREGWA, c.WAVAMP, c.WAVPER, c.PHASE, c.DIR, call.ifile, call.iresu,
           call.iterm, call.nrpri, call.prinam, call.ipramt, call.iunit, ierr);
  }

  static void write(const Condition& c, std::vector<std::string>& out) {
    out.push_back(" REGULAR WAVE SPECIFICATION");
    out.push_back(envfile::ruler('='));
    regular_body(c, out);
  }
};

// ---- Irregular waves ----

struct SpectrumType {
  I32 type;
  std::string_view comment;
  // The number of prompts is also the number of parameters the type has: type 23 has three, so
  // three are asked and three are written. It may not exceed six, the size of the parameter
  // arrays.
  std::vector<std::string> prompts;
};

// The table is built at the first call and never changes afterwards, so the pointers that
// spectrum_type returns into it stay valid.
const std::vector<SpectrumType>& spectrum_types() {
  static const std::vector<SpectrumType> table = {
      {11, "'  SIWAHE", {"Significant wave height"}},
      {12, "'  SIWAHE   AVWAPE", {"Significant wave height", "Average wave period"}},
      {13, "'  SIWAHE   SCWAPE", {"Significant wave height", "Zero crossing wave period"}},
      {21,
       "'  OMEGA  ALPHA  BETA  GAMMA SIGA SIGB",
       {"Peak frequency", "Alpha, spectrum parameter", "Beta, form parameter",
        "Gamma, peakedness parameter", "Sigma a, specrum parameter", "Sigma b, specrum parameter"}},
      {22, "'  SIWAHE   TPEAK", {"Significant wave height", "Peak period"}},
      {23,
       "'  SIWAHE   TPEAK  GAMMA",
       {"Significant wave height", "Peak period", "Gamma, peakedness parameter"}},
  };
  return table;
}

// Returns null for a code outside the table; that includes 0, the code for no swell.
const SpectrumType* spectrum_type(I32 type) {
  for (const SpectrumType& t : spectrum_types()) {
    if (t.type == type) return &t;
  }
  return nullptr;
}

// The comment and parameter lines of a spectrum; nothing for a type the editor does not know.
void spectrum_lines(I32 type, std::span<const float, 6> par, std::vector<std::string>& out) {
  const SpectrumType* t = spectrum_type(type);
  if (t == nullptr) return;
  out.emplace_back(t->comment);
  std::string line;
  // Only the parameters the type uses are written: for type 22 the first two of the six, in the
  // order of its prompts.
  for (std::size_t k = 0; k < t->prompts.size(); ++k) line += envfile::real_field(par[k]);
  out.push_back(line);
}

std::string direction_line(float dir, float expo, I32 ndir) {
  // The direction and the exponent are written with one decimal, so 12.34 degrees reads back as
  // 12.3. Two places are enough for the count, which ask_spreading limits to 41.
  return Line().x(2).f(dir, 5, 1).x(5).f(expo, 5, 1).x(5).i(ndir, 2).str();
}

// Words 1 to 3 of a direction line into the direction, the exponent and the count.
void read_directions(std::string_view line, float& dir, float& expo, I32& ndir) {
  const std::vector<std::string> words = split_words(line, 3, 15);
  const View1<const std::string> w(words);
  // Words missing from the line leave their argument as it was.
  if (w.size() >= 1) read_value(w(1), dir);
  if (w.size() >= 2) read_value(w(2), expo);
  if (w.size() >= 3) read_value(w(3), ndir);
}

// As many parameters as the line has words (at most 6).
void read_parameters(std::string_view line, std::span<float, 6> par) {
  // The limit of six words also keeps first(n) inside the span. A line of two words changes par[0]
  // and par[1] and leaves the other four.
  const std::size_t n = split_words(line, 6, 30).size();
  read_values(line, par.first(n));
}

struct IrregularWaveKind {
  using Condition = IrregularWaveCondition;
  static constexpr I32 key = envfile::kIrregularWave;
  static constexpr I32 option = 2;
  static constexpr std::string_view title = "KORVEL - irregular wave data";

  // The identifier and the line of types come first in fixed order. The sections for wind sea,
  // swell and directions may then follow in any order, until the lines end or a line with another
  // key appears.
  static ReadBack read_back(LineCursor& cursor, Condition& c, const EnvironmentCall& call,
                            std::optional<std::string>& kept) {
    std::string line;
    if (!cursor.next_data(line)) return ReadBack::Read;
    c.CHIRWA = condition_identifier(line);
    if (!cursor.next_data(line)) return ReadBack::Read;
    {
      const std::vector<std::string> words = split_words(line, 4, 15);
      const View1<const std::string> w(words);
      // The types must be known before the sections are read, because IWASP2 decides how many
      // direction lines are taken.
      if (w.size() >= 1) read_value(w(1), c.IWASP1);
      if (w.size() >= 2) read_value(w(2), c.IWADR1);
      if (w.size() >= 3) read_value(w(3), c.IWASP2);
      if (w.size() >= 4) read_value(w(4), c.IWADR2);
    }
    while (cursor.next_data(line)) {
      I32 st = 0;
      const I32 index = env_key(call, line, st);
      // A negative status from the key lookup ends the reading as a failure, not as the end of the
      // group.
      if (st < 0) return ReadBack::Failed;
      if (index == envfile::kSeaWind) {
        // The section title has been consumed by the loop; the parameters are on the next data
        // line. If there is none, the present parameters stay.
        if (cursor.next_data(line)) read_parameters(line, c.WAVSP1);
      } else if (index == envfile::kSeaSwell) {
        if (cursor.next_data(line)) read_parameters(line, c.WAVSP2);
      } else if (index == envfile::kSeaDirections) {
        if (cursor.next_data(line)) read_directions(line, c.WADIR1, c.EXPO1, c.NDIR1);
        // The second direction line exists only when there is a swell, the same condition under
        // which write produces it. Without the test, a group with no swell would lose the line
        // after its directions, which may be the next group's identifier.
        if (c.IWASP2 >= 1 && cursor.next_data(line)) {
          read_directions(line, c.WADIR2, c.EXPO2, c.NDIR2);
        }
      } else {
        // The next group's identifier: it goes back into the work file.
        kept = line;
        // The line has already been taken from the cursor, so handing it over in kept is what
        // saves it for the next group.
        return ReadBack::Read;
      }
    }
    // The lines ended inside this group, so kept stays empty.
    return ReadBack::Read;
  }

  static void edit(Condition& c, const EnvironmentCall& call, I32& ierr) {
    MODIRW(c.CHIRWA, c.IWASP1, c.IWADR1, c.IWASP2, c.IWADR2, c.WAVSP1, c.WAVSP2, c.WADIR1, c.EXPO1,
           c.NDIR1, c.EXPO2, c.NDIR2, call.ifile, call.iresu, call.iterm, call.nrpri, call.prinam,
           call.ipramt, call.iunit, ierr);
  }

  static void write(const Condition& c, std::vector<std::string>& out) {
    const std::string dash = envfile::ruler('-');
    out.push_back(" IRREGULAR WAVE SPECIFICATION");
    out.push_back(envfile::ruler('='));
    out.push_back("'  CHIRWA");
    out.push_back(pad(c.CHIRWA, 8));
    out.push_back("'  IWASP1    IWADR1    IWASP2   IWADR2");
    out.push_back(Line()
                      .x(2)
                      .i(c.IWASP1, 6)
                      .x(2)
                      .i(c.IWADR1, 6)
                      .x(2)
                      .i(c.IWASP2, 6)
                      .x(2)
                      .i(c.IWADR2, 6)
                      .str());
    // On reading back, env_key tells the sections apart by their title lines, so a title changed
    // here must still match its key.
    out.insert(out.end(), {dash, " WAVE SPECTRUM WIND", dash});
    spectrum_lines(c.IWASP1, c.WAVSP1, out);
    // Without a swell the whole section is left out, and read_back then keeps the swell parameters
    // it was given.
    if (c.IWASP2 != 0) {
      out.insert(out.end(), {dash, " WAVE SPECTRUM SWELL", dash});
      spectrum_lines(c.IWASP2, c.WAVSP2, out);
    }
    out.insert(out.end(), {dash, " WAVE DIRECTION PARAMETERS", dash});
    out.push_back("'  WADIR1   EXPO1   NDIR1");
    out.push_back(direction_line(c.WADIR1, c.EXPO1, c.NDIR1));
    // The heading and the line belong together, and read_back expects this line under the same
    // condition.
    if (c.IWASP2 > 0) {
      out.push_back("'  WADIR2   EXPO2   NDIR2");
      out.push_back(direction_line(c.WADIR2, c.EXPO2, c.NDIR2));
    }
    out.push_back(envfile::ruler('='));
  }
};

// One value asked under a blank title; its answer in `v`.
void ask_real(I32& IFILE, I32& IRESU, std::string_view prompt, float lo, float hi, float& v,
              I32& ierr) {
  std::array<I32, 2> idword{0, 0};
  const std::array<std::string, 1> prompts = {std::string(prompt)};
  const std::array<float, 2> limits = {lo, hi};
  // INPUT works on arrays, so the single value travels in arrays of one element. The present value
  // goes in as the starting value of the answer.
  std::array<float, 1> rval = {v};
  std::array<I32, 1> ival{};
  std::array<std::string, 1> cval{};
  INPUT(IFILE, IRESU, idword, " ", 1, "R", prompts, limits, rval, ival, cval, ierr);
  // On an error v keeps its old value.
  if (ierr >= 0) v = rval[0];
}

void ask_integer(I32& IFILE, I32& IRESU, std::string_view prompt, float lo, float hi, I32& v,
                 I32& ierr) {
  std::array<I32, 2> idword{0, 0};
  const std::array<std::string, 1> prompts = {std::string(prompt)};
  const std::array<float, 2> limits = {lo, hi};
  std::array<float, 1> rval{};
  // The type letter "I" goes with the integer array; the real array is only there to fill its
  // place in the call. The limits are reals for both kinds of value.
  std::array<I32, 1> ival = {v};
  std::array<std::string, 1> cval{};
  INPUT(IFILE, IRESU, idword, " ", 1, "I", prompts, limits, rval, ival, cval, ierr);
  if (ierr >= 0) v = ival[0];
}

// The spectrum types the editor offers, as the spectrum-type question lists them.
void list_spectrum_types(I32 ITERM, bool swell) {
  write_line(ITERM, "");
  write_line(ITERM, Line().x(5).a("Allowable spectrum types are:").str());
  // Code 0 is listed for the swell only, matching what ask_spectrum_type accepts.
  if (swell) write_line(ITERM, Line().x(5).a(" 0 - No swell").str());
  write_line(ITERM, Line()
                        .x(5)
                        .a("11 - PM spectrum, 1 parameter")
                        .x(5)
                        .a("12 - PM spectrum, Hs, T1")
                        .x(5)
                        .a("13 - PM spectrum, Hs, Tz")
                        .str());
  write_line(ITERM, Line()
                        .x(5)
                        .a("21 - JONSWAP, 6 parameters")
                        .x(5)
                        .a("22 - JONSWAP, Hs, Tp")
                        .x(5)
                        .a("23 - JONSWAP, Hs, Tp, Gamma")
                        .str());
}

// A spectrum type asked until it is one the editor offers (0 too for the swell). The codes are
// listed at the question: a code is not a thing a user remembers.
void ask_spectrum_type(I32& IFILE, I32& IRESU, I32 ITERM, bool swell, I32& type, I32& ierr) {
  const std::string_view prompt = swell ? "Spectrum type, swell" : "Spectrum type, wind sea";
  list_spectrum_types(ITERM, swell);
  for (;;) {
    I32 st = 0;
    // The limits are only a coarse filter: 15 lies between 11 and 23 but is no type of the table.
    // The answer is stored in type even when it is wrong, so the next round starts from it.
    ask_integer(IFILE, IRESU, prompt, swell ? 0.0f : 11.0f, 23.0f, type, st);
    if (st < 0) {
      ierr = st;
      return;
    }
    // The table has the last word, and 0 passes for the swell alone. On return without an error,
    // type is therefore a table code or, for the swell, 0.
    if (spectrum_type(type) != nullptr || (swell && type == 0)) return;
    list_spectrum_types(ITERM, swell);
    const std::array<std::string, 1> error = {"*** ERROR, wrong spectrum type"};
    DISTEX(1, 1, 1, error);
  }
}

// The parameters of a spectrum type under "Wave spectrum parameters", limits 0 and 100.
void ask_parameters(I32& IFILE, I32& IRESU, I32 type, std::span<float, 6> par, I32& ierr) {
  const SpectrumType* t = spectrum_type(type);
  // Without a table entry there is nothing to ask; ierr and the parameters stay as they are.
  if (t == nullptr) return;
  const I32 n = static_cast<I32>(t->prompts.size());
  std::array<I32, 2> idword{0, 0};
  std::vector<float> limits;
  // Each parameter has a lower and an upper limit, stored as a pair: three parameters give six
  // numbers.
  for (I32 k = 1; k <= n; ++k) limits.insert(limits.end(), {0.0f, 100.0f});
  std::array<float, 6> rval{};
  // The questions work on a copy, so an error leaves the parameters as they were.
  std::copy(par.begin(), par.end(), rval.begin());
  std::array<I32, 6> ival{};
  std::array<std::string, 6> cval{};
  INPUT(IFILE, IRESU, idword, "Wave spectrum parameters", n, std::string(t->prompts.size(), 'R'),
        t->prompts, limits, rval, ival, cval, ierr);
  // Only the n parameters asked are copied back; those the type does not use keep their values.
  if (ierr >= 0) std::copy(rval.begin(), rval.begin() + n, par.begin());
}

// The spreading exponent and the (odd) number of directions.
void ask_spreading(I32& IFILE, I32& IRESU, float& expo, I32& ndir, I32& ierr) {
  ask_real(IFILE, IRESU, "Exponent in cos spreading", 1.0f, 20.0f, expo, ierr);
  // The second question is skipped after an error, but an exponent already answered has been
  // stored.
  if (ierr < 0) return;
  ask_integer(IFILE, IRESU, "Number of directions in spreading", 3.0f, 41.0f, ndir, ierr);
  if (ierr < 0) return;
  // An even count goes down by one, 10 to 9 for instance. As the lowest answer is 3, the result
  // stays between 3 and 41, and an odd count has a direction in the middle.
  if (ndir % 2 == 0) --ndir;
}

void ask_crest(I32& IFILE, I32& IRESU, I32& flag, I32& ierr) {
  std::array<I32, 2> idword{0, 0};
  // YESNO gets 0 or 1 as its default, so a stored flag outside that range is brought to the nearer
  // one: 5 becomes 1 and -1 becomes 0.
  I32 idef = std::clamp<I32>(flag, 0, 1), yes = 0;
  // The swell's question keeps the wind-sea text: answer files rely on it.
  YESNO(IFILE, IRESU, idword, "Short crested waves for wind sea ?", idef, yes, ierr);
  if (ierr >= 0) flag = yes;
}

}  // namespace

// One condition is kept between calls; the reset function passed along returns it to its defaults.
RegularWaveCondition& held_regular_wave() {
  return module_instance<RegularWaveCondition>(&reset_held_regular_wave);
}

IrregularWaveCondition& held_irregular_wave() {
  return module_instance<IrregularWaveCondition>(&reset_held_irregular_wave);
}

void INPREW(I32 LUNENV, std::span<const std::string> KEYS, I32 NKEYS, I32& IFILE, I32& IRESU,
            I32 ITERM, I32 NRPRI, std::span<const std::string> PRINAM, std::span<const I32> IPRAMT,
            I32 IUNIT, I32& ierr) {
  const EditorRoutine routine("INPREW", NRPRI, PRINAM, IPRAMT, IUNIT);
  RegularWaveCondition& held = held_regular_wave();
  // Each call starts from the defaults, so nothing from an earlier regular wave is offered again.
  // INPIRW differs in this.
  held = RegularWaveCondition{};
  // The bundle is const but refers to the caller's IFILE and IRESU, so the editors can still
  // change them through it.
  const EnvironmentCall call{LUNENV, KEYS,  NKEYS,  IFILE,  IRESU,
                             ITERM,  NRPRI, PRINAM, IPRAMT, IUNIT};
  run_condition_cycle<RegularWaveKind>(routine, held, call, ierr);
}

// Prepares the held irregular condition and runs the cycle on it. The identifier and both sets of
// spectrum parameters survive from the previous call as starting values; types, directions,
// exponents and counts return to their defaults.
void INPIRW(I32 LUNENV, std::span<const std::string> KEYS, I32 NKEYS, I32& IFILE, I32& IRESU,
            I32 ITERM, I32 NRPRI, std::span<const std::string> PRINAM, std::span<const I32> IPRAMT,
            I32 IUNIT, I32& ierr) {
  const EditorRoutine routine("INPIRW", NRPRI, PRINAM, IPRAMT, IUNIT);
  IrregularWaveCondition& held = held_irregular_wave();
  // The new condition is put together beside the held one, since the three kept fields have to be
  // read before held is overwritten.
  IrregularWaveCondition entry;
  entry.CHIRWA = held.CHIRWA;
  entry.WAVSP1 = held.WAVSP1;
  entry.WAVSP2 = held.WAVSP2;
  held = entry;
  const EnvironmentCall call{LUNENV, KEYS,  NKEYS,  IFILE,  IRESU,
                             ITERM,  NRPRI, PRINAM, IPRAMT, IUNIT};
  run_condition_cycle<IrregularWaveKind>(routine, held, call, ierr);
}

// Edits the regular wave as a text table in the shell. The arguments are copied into a working
// condition, the table is built from it, and the result goes back to the arguments only after the
// edited text has passed all checks. An error or a positive status leaves CHREWA, NREGWA and the
// four columns as they were.
void MODREW(std::string& CHREWA, I32& NREGWA, std::span<float> WAVAMP, std::span<float> WAVPER,
            std::span<float> PHASE, std::span<float> DIR, I32& IFILE, I32& IRESU, I32 ITERM,
            I32 NRPRI, std::span<const std::string> PRINAM, std::span<const I32> IPRAMT, I32 IUNIT,
            I32& ierr) {
  const EditorRoutine routine("MODREW", NRPRI, PRINAM, IPRAMT, IUNIT);
  RegularWaveCondition c;
  c.CHREWA = pad(CHREWA, 8);
  const auto copy_in = [](std::span<const float> from,
                          std::array<float, RegularWaveCondition::kComponents>& to) {
    // The caller's spans may be shorter or longer than the fixed arrays; the shorter length
    // decides, and array elements beyond it keep their defaults.
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
  };
  copy_in(WAVAMP, c.WAVAMP);
  copy_in(WAVPER, c.WAVPER);
  copy_in(PHASE, c.PHASE);
  copy_in(DIR, c.DIR);
  // The count may exceed neither the caller's amplitudes nor the fixed arrays, and a negative one
  // becomes 0. With 10 amplitudes and NREGWA = 12, ten components are shown.
  c.NREGWA = std::clamp<I32>(std::min<I32>(NREGWA, static_cast<I32>(WAVAMP.size())), 0,
                             RegularWaveCondition::kComponents);

  std::vector<std::string> content = {envfile::ruler('='), " REGULAR WAVE SPECIFICATION",
                                      envfile::ruler('=')};
  regular_body(c, content);
  // What the static reader would refuse is refused here, before anything is written.
  const auto read_back = [&](const std::vector<std::string>& lines) -> I32 {
    // The text is read into a copy, so a refused table does not disturb c. The result 0 means
    // accepted, 1 means refused.
    RegularWaveCondition e = c;
    // The order of the columns must be that of the heading in regular_body: amplitude, period,
    // phase, direction.
    std::array<std::span<float>, 4> columns = {e.WAVAMP, e.WAVPER, e.PHASE, e.DIR};
    std::string reason =
        check_edited_table(lines, "wave component", "NREGWA", columns, e.CHREWA, e.NREGWA);
    const View1<const float> amp(e.WAVAMP), per(e.WAVPER);
    // The loop runs only if the table itself could be read, and it stops at the first component
    // with a wrong value.
    for (I32 i = 1; reason.empty() && i <= e.NREGWA; ++i) {
      if (amp(i) <= 0.0f) {
        reason = Line().a("wave component").i(i, 4).a(": WAVE AMPLITUDE SHOULD BE POSITIVE").str();
      }
      // Zero is refused as well as negative values. If amplitude and period of one component are
      // both wrong, the message about the period replaces the other.
      if (per(i) <= 0.0f) {
        reason = Line().a("wave component").i(i, 4).a(": WAVE PERIOD SHOULD BE POSITIVE").str();
      }
    }
    if (!reason.empty()) {
      refuse_table(reason, ITERM);
      return 1;
    }
    // The only place where edited values enter the working condition.
    c = e;
    return 0;
  };
  I32 status = 0;
  edit_in_shell("REGW.TMP", "regular wave", content, IFILE, IRESU, ITERM, IUNIT, read_back, status);
  if (status < 0) return routine.fail(100, ierr);
  // A positive status is no error of this routine: it goes to the caller as it is, without
  // routine.fail.
  if (status > 0) {
    ierr = status;
    return;
  }
  CHREWA = c.CHREWA;
  NREGWA = c.NREGWA;
  const auto copy_out = [](const std::array<float, RegularWaveCondition::kComponents>& from,
                           std::span<float> to) {
    // The whole column is copied, as far as the caller's span reaches, and not just the first
    // NREGWA values.
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
  };
  copy_out(c.WAVAMP, WAVAMP);
  copy_out(c.WAVPER, WAVPER);
  copy_out(c.PHASE, PHASE);
  copy_out(c.DIR, DIR);
}

// Asks for the irregular wave one question after another. Each answer goes into its argument at
// once, so after an error the earlier answers remain changed, unlike in MODREW. The number given
// to routine.fail, 100 to 1000, tells which question failed.
void MODIRW(std::string& CHIRWA, I32& IWASP1, I32& IWADR1, I32& IWASP2, I32& IWADR2,
            std::span<float, 6> WAVSP1, std::span<float, 6> WAVSP2, float& WADIR1, float& EXPO1,
            I32& NDIR1, float& EXPO2, I32& NDIR2, I32& IFILE, I32& IRESU, I32 ITERM, I32 NRPRI,
            std::span<const std::string> PRINAM, std::span<const I32> IPRAMT, I32 IUNIT,
            I32& ierr) {
  const EditorRoutine routine("MODIRW", NRPRI, PRINAM, IPRAMT, IUNIT);
  std::array<I32, 2> idword{0, 0};
  I32 st = 0;
  std::string title = "Irregular wave condition identifier";
  std::string id = pad(CHIRWA, 8);
  INPTEX(IFILE, IRESU, idword, title, 1, 8, id, st);
  if (st < 0) return routine.fail(100, ierr);
  CHIRWA = pad(id, 8);
  // The types and crest flags are asked first because they decide which of the later questions
  // appear.
  ask_spectrum_type(IFILE, IRESU, ITERM, false, IWASP1, st);
  if (st < 0) return routine.fail(200, ierr);
  ask_crest(IFILE, IRESU, IWADR1, st);
  if (st < 0) return routine.fail(300, ierr);
  ask_spectrum_type(IFILE, IRESU, ITERM, true, IWASP2, st);
  if (st < 0) return routine.fail(400, ierr);
  // Without a swell its crest question is skipped and IWADR2 keeps its value; it has no effect
  // below, where the swell block is skipped too.
  if (IWASP2 > 0) {
    ask_crest(IFILE, IRESU, IWADR2, st);
    if (st < 0) return routine.fail(500, ierr);
  }
  ask_parameters(IFILE, IRESU, IWASP1, WAVSP1, st);
  if (st < 0) return routine.fail(600, ierr);
  ask_real(IFILE, IRESU, "Wave direction wind sea", 0.0f, 360.0f, WADIR1, st);
  if (st < 0) return routine.fail(700, ierr);
  // Exponent and number of directions are asked for short-crested waves only; for long-crested
  // ones they keep their values and are still written to the group.
  if (IWADR1 > 0) {
    ask_spreading(IFILE, IRESU, EXPO1, NDIR1, st);
    if (st < 0) return routine.fail(800, ierr);
  }
  // ask_spectrum_type has left 0 or a table code in IWASP2, so this test and the > 0 above pick
  // the same cases.
  if (IWASP2 != 0) {
    ask_parameters(IFILE, IRESU, IWASP2, WAVSP2, st);
    if (st < 0) return routine.fail(900, ierr);
    if (IWADR2 > 0) {
      ask_spreading(IFILE, IRESU, EXPO2, NDIR2, st);
      if (st < 0) return routine.fail(1000, ierr);
    }
  }
}

}  // namespace orva
