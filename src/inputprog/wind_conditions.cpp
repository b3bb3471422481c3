#include "inputprog/wind_conditions.h"

#include <array>
#include <optional>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "inputprog/condition_cycle.h"
#include "inputprog/environment_common.h"

namespace orva {
namespace {

using I32 = std::int32_t;

void reset_held_wind() { held_wind() = WindCondition{}; }

constexpr I32 kSletringen = 4;
constexpr I32 kNpd = 5;
constexpr I32 kApi = 6;

// One word of the values line: where it goes and the value a leading "/" stands for.
struct WindWord {
  float* value = nullptr;  // nullptr: the word is not read for this type
  std::optional<float> fallback;
};

// Words 1 to 6 of the values line by type (types outside 1 to 6 as 1 to 3).
std::array<WindWord, 6> wind_words(WindCondition& c) {
  switch (c.IWITYP) {
    case kSletringen:
      return {{{&c.WIDIR, {}},
               {},
               {&c.ALPHWI, 0.11f},
               {&c.WINREF, {}},
               {&c.GAMMA, 10.0f},
               {&c.FRIC, 0.002f}}};
    case kNpd:
      return {{{&c.WIDIR, {}}, {}, {}, {&c.WINREF, {}}, {}, {&c.FRIC, 0.002f}}};
    case kApi:
      return {{{&c.WIDIR, {}},
               {&c.FREPA, 0.025f},
               {&c.ALPHWI, 0.125f},
               {&c.WINREF, {}},
               {&c.THICK, 20.0f},
               {&c.FRIC, 0.002f}}};
    default:
      return {{{&c.WIDIR, {}},
               {&c.ZREF, 10.0f},
               {&c.ALPHWI, 0.11f},
               {&c.WINREF, {}},
               {&c.LEN, 1200.0f},
               {&c.FRIC, 0.002f}}};
  }
}

struct WindKind {
  using Condition = WindCondition;
  static constexpr I32 key = envfile::kWind;
  static constexpr I32 option = 3;
  static constexpr std::string_view title = "KORVEL - wind data";

  static ReadBack read_back(LineCursor& cursor, Condition& c, const EnvironmentCall& /*call*/,
                            std::optional<std::string>& /*kept*/) {
    std::string line;
    if (!cursor.next_data(line)) return ReadBack::Read;
    c.CHWIND = condition_identifier(line);
    if (!cursor.next_data(line)) return ReadBack::Read;
    read_value(line, c.IWITYP);
    c.ZREF = 10.0f;
    c.ALPHWI = c.IWITYP == kApi ? 0.125f : 0.11f;
    c.LEN = 1200.0f;
    c.FRIC = 0.002f;
    if (!cursor.next_data(line)) return ReadBack::Read;
    const std::vector<std::string> words = split_words(line, 6, 15);
    const std::array<WindWord, 6> slots = wind_words(c);
    for (std::size_t k = 0; k < words.size(); ++k) {
      const WindWord& slot = slots.at(k);
      if (slot.value == nullptr) continue;
      if (!words[k].empty() && words[k].front() == '/') {
        if (slot.fallback) *slot.value = *slot.fallback;
        continue;
      }
      read_value(words[k], *slot.value);
    }
    return ReadBack::Read;
  }

  static void edit(Condition& c, const EnvironmentCall& call, I32& ierr) {
    MODWIN(c.CHWIND, c.IWITYP, c.WIDIR, c.ZREF, c.ALPHWI, c.WINREF, c.GAMMA, c.LEN, c.THICK, c.FRIC,
           c.FREPA, call.ifile, call.iresu, call.nrpri, call.prinam, call.ipramt, call.iunit, ierr);
  }

  static void write(const Condition& c, std::vector<std::string>& out) {
    out.push_back(" WIND SPECIFICATION");
    out.push_back(envfile::ruler('='));
    out.push_back("'  CHWIND");
    out.push_back(pad(c.CHWIND, 8));
    out.push_back("'  IWITYP");
    out.push_back(Line().x(5).i(c.IWITYP, 2).str());
    std::array<float, 6> v{};
    if (c.IWITYP == kSletringen || c.IWITYP == kNpd) {
      out.push_back("'  WIDIR       ZREF        ALPHWI      WINREF      GAMMA        FRIC");
      v = {c.WIDIR, c.ZREF, c.ALPHWI, c.WINREF, c.GAMMA, c.FRIC};
    } else if (c.IWITYP == kApi) {
      out.push_back("'  WIDIR       FREPA       ALPHWI      WINREF      THICK        FRIC");
      v = {c.WIDIR, c.FREPA, c.ALPHWI, c.WINREF, c.THICK, c.FRIC};
    } else {
      out.push_back("'  WIDIR       ZREF        ALPHWI      WINREF       LEN         FRIC");
      v = {c.WIDIR, c.ZREF, c.ALPHWI, c.WINREF, c.LEN, c.FRIC};
    }
    std::string line;
    for (const float x : v) line += envfile::real_field(x);
    out.push_back(line);
    out.push_back(envfile::ruler('='));
  }
};

// One question of the parameter dialogue.
struct WindQuestion {
  std::string prompt;
  float lo, hi;
  float* value;
};

}  // namespace

WindCondition& held_wind() { return module_instance<WindCondition>(&reset_held_wind); }

void INPWIN(I32 LUNENV, std::span<const std::string> KEYS, I32 NKEYS, I32& IFILE, I32& IRESU,
            I32 ITERM, I32 NRPRI, std::span<const std::string> PRINAM, std::span<const I32> IPRAMT,
            I32 IUNIT, I32& ierr) {
  const EditorRoutine routine("INPWIN", NRPRI, PRINAM, IPRAMT, IUNIT);
  WindCondition& held = held_wind();
  WindCondition entry;
  entry.CHWIND = held.CHWIND;
  held = entry;
  const EnvironmentCall call{LUNENV, KEYS,  NKEYS,  IFILE,  IRESU,
                             ITERM,  NRPRI, PRINAM, IPRAMT, IUNIT};
  run_condition_cycle<WindKind>(routine, held, call, ierr);
}

void MODWIN(std::string& CHWIND, I32& IWITYP, float& WIDIR, float& ZREF, float& ALPHWI,
            float& WINREF, float& GAMMA, float& LEN, float& THICK, float& FRIC, float& FREPA,
            I32& IFILE, I32& IRESU, I32 NRPRI, std::span<const std::string> PRINAM,
            std::span<const I32> IPRAMT, I32 IUNIT, I32& ierr) {
  const EditorRoutine routine("MODWIN", NRPRI, PRINAM, IPRAMT, IUNIT);
  std::array<I32, 2> idword{0, 0};
  I32 st = 0;
  std::string title = "Wind condition identifier";
  std::string id = pad(CHWIND, 8);
  INPTEX(IFILE, IRESU, idword, title, 1, 8, id, st);
  if (st < 0) return routine.fail(100, ierr);
  CHWIND = pad(id, 8);

  static const std::array<std::string, 6> spectra = {"Davenport",  "Harris", "Wills",
                                                     "Sletringen", "NPD",    "API"};
  title = "Wind spectrum";
  I32 choice = IWITYP;
  st = 0;
  MENU(IFILE, IRESU, idword, title, 6, spectra, 0, choice, st);
  if (st < 0) return routine.fail(200, ierr);
  IWITYP = choice;

  if (IWITYP == kApi) ALPHWI = 0.125f;
  const WindQuestion direction{"Wind direction", 0.0f, 360.0f, &WIDIR};
  const WindQuestion exponent{"Wind profile exponent", 0.0f, 10.0f, &ALPHWI};
  const WindQuestion at10{"Average wind velocity at 10 m", 0.0f, 200.0f, &WINREF};
  const WindQuestion drag{"Surface drag coefficient", 0.0f, 0.1f, &FRIC};
  std::vector<WindQuestion> questions;
  switch (IWITYP) {
    case kSletringen:
      questions = {direction,
                   exponent,
                   at10,
                   {"Temperature stability parameter", 0.0f, 100.0f, &GAMMA},
                   drag};
      break;
    case kNpd:
      questions = {direction, at10, drag};
      break;
    case kApi:
      questions = {direction, {"Frequency parameter", 0.01f, 0.1f, &FREPA},      exponent,
                   at10,      {"Surface layer thickness", 0.0f, 100.0f, &THICK}, drag};
      break;
    default:
      questions = {direction,
                   {"Reference height", 0.0f, 100.0f, &ZREF},
                   exponent,
                   {"Average wind velocity", 0.0f, 200.0f, &WINREF},
                   {"Turbulence reference length", 0.0f, 10000.0f, &LEN},
                   drag};
      break;
  }
  std::vector<std::string> prompts;
  std::vector<float> limits, rval;
  for (const WindQuestion& q : questions) {
    prompts.push_back(q.prompt);
    limits.insert(limits.end(), {q.lo, q.hi});
    rval.push_back(*q.value);
  }
  std::vector<I32> ival(questions.size(), 0);
  std::vector<std::string> cval(questions.size());
  st = 0;
  INPUT(IFILE, IRESU, idword, "Wind spectrum parameters", static_cast<I32>(questions.size()),
        std::string(questions.size(), 'R'), prompts, limits, rval, ival, cval, st);
  if (st < 0) return routine.fail(300, ierr);
  for (std::size_t k = 0; k < questions.size(); ++k) *questions[k].value = rval[k];
}

}  // namespace orva
