// The generic wind initialisation: a wind input file in card-image syntax whose identifier card
// names the model and whose further cards give its parameters.
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "fields/lutrava.h"
#include "fields/lutrava_support.h"
#include "runadmin/card_helpers.h"
#include "store/file_opener.h"

namespace orva {

using namespace lutrava_support;

namespace {

// The values kept in MODEL. 1 and 2 equal the keyword index of the identifier card, while 10 and
// 11 are mapped from index 3 and 4 in run_wind_input.
constexpr std::int32_t kProfile = 1;
constexpr std::int32_t kSeries = 2;
constexpr std::int32_t kBox = 10;
constexpr std::int32_t kFullField = 11;

// The card reader's special characters come back on, and the text file on LFU1 (the wind input
// file, then the series file it names) is closed, however the routine ends.
class InputGuard {
 public:
  explicit InputGuard(std::int32_t unit) : unit_(unit) {}
  ~InputGuard() {
    FROPT("ALL", "ON");
    close();
  }
  InputGuard(const InputGuard&) = delete;
  InputGuard& operator=(const InputGuard&) = delete;
  // Closes at most once per opening. That matters because LFU1 is reused: after the box route has
  // closed its input, the unit carries the first component file, and a second close by the
  // destructor would cut off that stream.
  void close() {
    if (open_) units().close(unit_);
    open_ = false;
  }
  // Tells the guard that the unit holds a text file again, so that the destructor closes the
  // series file as well.
  void reopened() { open_ = true; }

 private:
  std::int32_t unit_;
  bool open_ = true;
};

constexpr std::string_view kRoutine = "lutrava_init_wind";

// One card read by `items`; false (STATUS -1 and the report) when the card reader refused it.
template <class Items>
bool card(std::int32_t& STATUS, Items&& items) {
  FRCARD();
  items();
  return card_accepted(kRoutine, STATUS);
}

// The direction card, in degrees, to WDIR in radians.
bool direction_card(std::int32_t& STATUS) {
  float degrees = 0.0f;
  if (!card(STATUS, [&] { FRREA1(degrees); })) return false;
  // 90 degrees gives 1.5707964.
  lutrava_state().WDIR = degrees * kPiF / 180.0f;
  return true;
}

// A file-name card: the name from its first non-blank column, trailing blanks removed.
bool read_name_card(std::string& name, std::int32_t& STATUS) {
  std::string text(kNameLength, ' ');
  const bool ok = card(STATUS, [&] { DECT1(std::span<char>(text), 0); });
  name = file_name(text);
  return ok;
}

void report_grid(const LUTRAVA& s, const char* domain, const char* l0, const char* dl) {
  say(Line().a(domain).i(s.DOMAIN[0], 8).i(s.DOMAIN[1], 8).i(s.DOMAIN[2], 8).str());
  say(Line().a(l0).f(s.L0[0], 8, 3).f(s.L0[1], 8, 3).f(s.L0[2], 8, 3).str());
  say(Line().a(dl).f(s.DL[0], 8, 3).f(s.DL[1], 8, 3).f(s.DL[2], 8, 3).str());
}

// The profile cards: npts rows of `ncol` values (height first), each printed with `label`.
bool read_profile(std::int32_t npts, std::int32_t ncol, std::string_view label,
                  std::vector<float>& table, std::int32_t& STATUS) {
  if (!profile_usable(npts, static_cast<std::size_t>(ncol) * static_cast<std::size_t>(npts), ncol,
                      STATUS)) {
    return false;
  }
  // The table grows card by card: a count the file does not hold ends at its end, without
  // having sized anything.
  table.clear();
  say("Arrays for reading wind shear profile allocated successfully.");
  for (std::int32_t i = 1; i <= npts; ++i) {
    // The row has room for five values in either case; with four columns the last stays zero and
    // is left out of the table.
    std::array<float, 5> row{};
    // A one-based view onto the row: the card calls write through it, and the table and the
    // printed line then take their values from the row.
    const View1<float> r(row);
    const bool ok = card(STATUS, [&] {
      if (ncol == 4) {
        FRREA4(r(1), r(2), r(3), r(4));
      } else {
        FRREA5(r(1), r(2), r(3), r(4), r(5));
      }
    });
    table.insert(table.end(), row.begin(), row.begin() + ncol);
    if (!ok) return false;
    Line line;
    line.i(i, 2).a(label);
    for (std::int32_t c = 1; c <= ncol; ++c) line.f(r(c), 8, 3);
    say(line.str());
  }
  return true;
}

// Model 1: a stationary profile.
void profile_from_cards(InputGuard& input, std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  s.NWIN = 0;
  std::array<float, 3> uref{};
  std::int32_t npts = 0;
  if (!direction_card(STATUS) || !card(STATUS, [&] { FRREA3(uref[0], uref[1], uref[2]); }) ||
      !card(STATUS, [&] { FRINT1(npts); })) {
    return;
  }
  std::vector<float> table;
  if (!read_profile(npts, 4, "th line: z, sc_u, sc_v, sc_w = ", table, STATUS)) return;
  // Defaults for a grid that varies with height only. The three cards that follow overwrite just
  // the middle entries: lowest level, number of levels and spacing.
  s.L0 = {0.0f, 0.0f, 0.0f};
  s.DOMAIN = {1, 1, 1};
  s.DL = {1.0f, 1.0f, 1.0f};
  // These cards are read straight into the shared state. The values 5.0, 3 and 5.0 give levels at
  // 5, 10 and 15 m.
  if (!card(STATUS, [&] { FRREA1(s.L0[1]); }) || !card(STATUS, [&] { FRINT1(s.DOMAIN[1]); }) ||
      !card(STATUS, [&] { FRREA1(s.DL[1]); })) {
    return;
  }
  report_grid(s, "domain       = ", "L0 [m, m, s] = ", "dL [m, m, s] = ");
  say(Line().a("No of pts    = ").i(npts, 3).str());
  input.close();
  // The level count comes from a card, so it is checked before the planes are sized from it.
  if (!levels_usable(s.DOMAIN[1], STATUS)) return;
  // One plane held whole: no time shift, and none left over from an earlier field.
  s.UMEAN = 0.0f;
  if (!allocate_planes(1, s.DOMAIN[1], 1, STATUS)) return;
  std::array<float, 3> f{};
  for (std::int32_t k = 1; k <= s.DOMAIN[1]; ++k) {
    // Each component is its reference speed times its own factor at this height. With u factors 1
    // at 0 m and 2 at 20 m, the factor at 5 m is 1.25, and a reference of 10 m/s gives 12.5 m/s.
    profile_factors(s.L0[1] + static_cast<float>(k - 1) * s.DL[1], table, 4, npts, f);
    s.WF_U(1, k) = uref[0] * f[0];
    s.WF_V(1, k) = uref[1] * f[1];
    s.WF_W(1, k) = uref[2] * f[2];
  }
  say("Array for reading wind shear profile deallocated successfully.");
  if (allocate_averages(STATUS)) STATUS = 0;
}

// Model 2: a time series from the file the input names.
void series_from_input(InputGuard& input, std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  s.NWIN = 0;
  if (!direction_card(STATUS)) return;
  std::string name;
  // Off for the name card only. The series file is read through the card reader too, so the
  // special characters return before it is opened, and also before a refused name leaves the
  // routine.
  FROPT("ALL", "OFF");
  const bool named = read_name_card(name, STATUS);
  FROPT("ALL", "ON");
  if (!named) return;
  // The series file is opened on the same unit, so the input file has to release it first.
  input.close();
  std::int32_t ierr = 0;
  FILOPN(name, s.LFU1, 5, 10, 1, 0, 0, 0, 0, ierr);
  if (ierr != 0) {
    say("ERROR in INIT_WIND: orva input file " + name256(name) + " may not be opened!");
    STATUS = -1;
    return;
  }
  input.reopened();
  say("Input file " + name256(name) + " opened successfully.");
  // The reader is handed a way to close the file through the guard, which keeps the guard's record
  // of the unit correct.
  if (series_from_cards(
          kRoutine, [&] { input.close(); }, STATUS))
    STATUS = 0;
}

// The planes card of the streamed fields: read without a status check, 5 when absent.
bool planes_card(InputGuard& input, std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  // The preset survives because an absent item leaves its variable unchanged.
  s.NWIN = 5;
  FRCARD();
  FRINT1(s.NWIN);
  if (!window_usable(s.NWIN, STATUS)) return false;
  // Both callers arrive with the special characters off, from reading file names. Closing the
  // input here frees LFU1 for the data files that follow.
  FROPT("ALL", "ON");
  input.close();
  return true;
}

// Model 10: a turbulence box of three component files.
void box_from_cards(InputGuard& input, std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  if (!further_units_usable(true, STATUS)) return;
  std::int32_t npts = 0;
  if (!direction_card(STATUS) || !card(STATUS, [&] { FRREA1(s.UMEAN); }) ||
      !card(STATUS, [&] { FRINT1(npts); })) {
    return;
  }
  std::vector<float> table;
  if (!read_profile(npts, 5, "th line: z,sc_u*,sc_u,sc_v,sc_w=", table, STATUS)) return;

  // Stays off until planes_card turns it on again. A return in between relies on the guard's
  // destructor to restore it.
  FROPT("ALL", "OFF");
  std::array<std::string, 3> names;
  for (std::string& name : names) {
    if (!read_name_card(name, STATUS)) return;
  }
  std::array<float, 3> origin{};
  std::array<std::int32_t, 3> counts{};  // NX, NY, NZ
  std::array<float, 3> lengths{};        // LX, LY, LZ
  if (!card(STATUS, [&] { FRREA3(origin[0], origin[1], origin[2]); })) return;
  // The cards give x, y, z, while the state holds y, z and time. Origin -20 0 0, counts 4 2 2 and
  // lengths 40 4 2 at 10 m/s give L0 = 0, 0, -2 and DL = 2, 1, 1.
  s.L0 = {origin[1], origin[2], origin[0] / s.UMEAN};
  if (!card(STATUS, [&] { FRINT3(counts[0], counts[1], counts[2]); })) return;
  s.DOMAIN = {counts[1], counts[2], counts[0]};
  if (!card(STATUS, [&] { FRREA3(lengths[0], lengths[1], lengths[2]); })) return;
  // Spacings are the lengths over the counts.
  s.DL = {lengths[1] / static_cast<float>(counts[1]), lengths[2] / static_cast<float>(counts[2]),
          lengths[0] / static_cast<float>(counts[0]) / s.UMEAN};
  say(Line().a("domain         = ").i(s.DOMAIN[0], 8).i(s.DOMAIN[1], 8).i(s.DOMAIN[2], 8).str());
  say(Line().a("L0     [m, m, s] =     ").f(s.L0[0], 8, 3).f(s.L0[1], 8, 3).f(s.L0[2], 8, 3).str());
  say(Line()
          .a("field  [m, m, m] = ")
          .f(lengths[1], 10, 3)
          .f(lengths[2], 10, 3)
          .f(lengths[0], 10, 3)
          .str());
  say(Line().a("result. dL [m, m, s] = ").f(s.DL[0], 8, 3).f(s.DL[1], 8, 3).f(s.DL[2], 8, 3).str());
  say(Line().a("No of pts      = ").i(npts, 3).str());
  if (!planes_card(input, STATUS)) return;

  // The counts and the mean speed are checked only now, after the grid has been printed but before
  // a file length or an allocation is derived from them. The profile was already checked in
  // read_profile.
  if (!box_grid_usable(counts, s.UMEAN, STATUS)) return;
  const std::array<std::string_view, 3> files = {names[0], names[1], names[2]};
  if (!box_files_long_enough(files, STATUS)) return;
  if (!window_within_field(s.NWIN, STATUS)) return;
  if (!box_window_allocated(table, 5, npts, STATUS)) return;
  say("Array for reading wind shear profile deallocated successfully.");
  if (!allocate_planes(s.DOMAIN[0], s.DOMAIN[1], s.NWIN, STATUS)) return;
  if (box_files_read(files, STATUS) && allocate_averages(STATUS)) STATUS = 0;
}

// Model 11: a full-field file pair.
void full_field_from_cards(InputGuard& input, std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  if (!further_units_usable(true, STATUS)) return;
  if (!direction_card(STATUS)) return;
  FROPT("ALL", "OFF");
  std::string binary, summary;
  if (!read_name_card(binary, STATUS) || !read_name_card(summary, STATUS)) return;
  if (!planes_card(input, STATUS)) return;
  // Cleared here because the calls below report through STATUS and it is tested again before the
  // averages are made.
  STATUS = 0;
  if (!full_field_files_read(binary, summary, STATUS)) return;
  full_field_report(3);
  if (s.LPU > 0) {
    write_line(s.LPU,
               Line().a(" TI: ").f(s.FF_TI[0], 8, 3).f(s.FF_TI[1], 8, 3).f(s.FF_TI[2], 8, 3).str());
    if (s.FF_CLOCKWISE) write_line(s.LPU, " Clockwise");
  }
  // The window is read before its length is judged, so a refusal below comes when the planes have
  // already been loaded.
  if (!full_field_window_read(STATUS)) return;
  // Here half the grid's width is asked of the window.
  if (!full_field_window_long_enough(s.FF_HALF_WIDTH, "Number of planes must be at least", 3,
                                     STATUS)) {
    return;
  }
  // The averages are made only if no call since the clearing has left a code in STATUS.
  if (STATUS != 0) return;
  allocate_averages(STATUS);
}

struct ModelName {
  std::int32_t model;
  const char* name;
};
// Also serves as the list of accepted models: a number without an entry here is refused in
// run_wind_input, so a new model needs a row as well as a case in the switch.
constexpr ModelName kModelNames[] = {
    {kProfile, "STATIONARY UNIFORM WIND WITH SHEAR"},
    {kSeries, "FLUCTUATING UNIFORM 2-COMPONENT WIND"},
    {kBox, "FLUCTUATING UNCORELLATED WIND - READ-IN"},
    {kFullField, "FLUCTUATING TURBSIM UNCORELLATED WIND - READ-IN"},
};

// Opens the input, settles the model and hands over to that model's routine. A forced_model other
// than 0 means the file has no identifier card and its first card is already the direction.
void run_wind_input(std::int32_t forced_model, std::string_view FILENAME, std::int32_t& STATUS) {
  if (!lpu_set(STATUS) || !no_field_held() || !lfu1_usable(STATUS)) return;
  LUTRAVA& s = lutrava_state();
  std::int32_t ierr = 0;
  FILOPN(rtrim(FILENAME), s.LFU1, 5, 10, 1, 0, 0, 0, 0, ierr);
  if (ierr != 0) {
    say("ERROR in INIT_WIND: input file " + std::string(FILENAME) + " may not be opened!");
    STATUS = -1;
    return;
  }
  say("Input file " + std::string(FILENAME) + " opened successfully.");
  // Created only after the open has succeeded, so a failed open closes nothing. From here on, each
  // return restores the card reader and closes the text file.
  InputGuard input(s.LFU1);
  FRSETW(frctrl::kInputUnit, s.LFU1);
  FRSETW(frctrl::kMessageUnit, s.LPU);
  FREOFW(0);

  ierr = 0;
  if (forced_model != 0) {
    s.MODEL = forced_model;
  } else {
    // Each keyword is three words of four characters run together, so the first matches a card
    // reading STAT UNIF WIND.
    static const std::array<std::string, 3> kKeywords = {"STATUNIFWIND", "FLUCUNIF2-CO",
                                                         "FLUCUNCOWIND"};
    IdWords words;
    std::int32_t index = 0;
    FRCARD();
    READID(kKeywords, words, 3, index, s.LPU, ierr);
    // Index 3 becomes 10 and 4 becomes 11; 1 and 2 are model numbers already. Any other index
    // passes through and is refused below for want of a name.
    s.MODEL = index == 3 ? kBox : index == 4 ? kFullField : index;
  }
  const char* name = nullptr;
  for (const ModelName& m : kModelNames) {
    if (m.model == s.MODEL) name = m.name;
  }
  if (ierr < 0 || name == nullptr) {
    say("ERROR in INIT_WIND: model  ??? not recognized!");
    STATUS = -1;
    return;
  }
  if (s.MODEL == kProfile || s.MODEL == kSeries) say("Model " + std::string(name) + " chosen.");
  switch (s.MODEL) {
    case kProfile:
      profile_from_cards(input, STATUS);
      break;
    case kSeries:
      series_from_input(input, STATUS);
      break;
    case kBox:
      box_from_cards(input, STATUS);
      break;
    // Only the full-field model can get here, as the table lookup has turned away numbers without
    // a name.
    default:
      full_field_from_cards(input, STATUS);
      break;
  }
}

}  // namespace

// Passing 0 leaves the choice of model to the identifier card.
void LUTRAVA_INIT_WIND(std::string_view FILENAME, std::int32_t& STATUS) {
  run_wind_input(0, FILENAME, STATUS);
}

// For input without an identifier card. The model number still has to be in the table, and 0 would
// bring the identifier card back into play.
void init_wind_from_input_as(std::int32_t model, std::string_view FILENAME, std::int32_t& STATUS) {
  run_wind_input(model, FILENAME, STATUS);
}

}  // namespace orva
