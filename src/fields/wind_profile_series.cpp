// The two wind fields held whole and not advected: a vertical profile without file and a wind
// time series read from its text file.
#include <cmath>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "fields/lutrava.h"
#include "fields/lutrava_support.h"
#include "store/file_opener.h"

namespace orva {

using namespace lutrava_support;

// Builds one plane of a single column with NZ_IN levels, where each speed is a component of UREF
// times a factor looked up in TABLE at that height. TABLE has NROW rows of five columns. The
// checks run before the module state is written. MODEL is set last, so it names this field only
// once the planes and the averages are both allocated.
void LUTRAVA_INIT_WIND_M01(float WDIR_IN, std::span<const float, 3> UREF, float Z0_IN, float DZ_IN,
                           std::int32_t NZ_IN, std::span<const float> TABLE, std::int32_t NROW,
                           std::int32_t& STATUS) {
  if (!lpu_set(STATUS) || !no_field_held()) return;
  if (!levels_usable(NZ_IN, STATUS) || !profile_usable(NROW, TABLE.size(), 5, STATUS)) return;
  LUTRAVA& s = lutrava_state();
  s.WDIR = WDIR_IN;
  // One plane: no time shift, and none left over from an earlier field.
  s.UMEAN = 0.0f;
  s.DOMAIN = {1, NZ_IN, 1};
  s.L0 = {0.0f, Z0_IN, 0.0f};
  s.DL = {1.0f, DZ_IN, 1.0f};
  if (!allocate_planes(1, NZ_IN, 1, STATUS)) return;
  std::array<float, 4> f{};
  for (std::int32_t k = 1; k <= NZ_IN; ++k) {
    // Level 1 lies at Z0_IN itself. With Z0_IN = 10 and DZ_IN = 5, level 3 is at 10 + 2 * 5 = 20.
    const float z = Z0_IN + static_cast<float>(k - 1) * DZ_IN;
    // Of the four values returned, f[1], f[2] and f[3] scale u, v and w; f[0] is not used here.
    profile_factors(z, TABLE, 5, NROW, f);
    s.WF_U(1, k) = UREF[0] * f[1];
    s.WF_V(1, k) = UREF[1] * f[2];
    s.WF_W(1, k) = UREF[2] * f[3];
  }
  if (!allocate_averages(STATUS)) return;
  s.MODEL = 1;
}

namespace {

// The time-series file as the card reader's input: the reader's own input unit comes back and
// the file is closed on every way out.
class SeriesInput {
 public:
  // The current input unit has to be fetched before it is replaced, since release() puts that
  // value back.
  explicit SeriesInput(std::int32_t unit) : unit_(unit) {
    FRGETW(frctrl::kInputUnit, saved_);
    FRSETW(frctrl::kInputUnit, unit);
  }
  ~SeriesInput() { release(); }
  // A copy would carry its own released_ flag, and so restore the reader and close the unit a
  // second time.
  SeriesInput(const SeriesInput&) = delete;
  SeriesInput& operator=(const SeriesInput&) = delete;
  // May be called more than once: the first call does the work and later ones return at once. This
  // lets the file be closed early, as soon as its cards are read, with the destructor still
  // covering the error returns.
  void release() {
    if (released_) return;
    released_ = true;
    FRSETW(frctrl::kInputUnit, saved_);
    units().close(unit_);
  }

 private:
  std::int32_t unit_;
  std::int32_t saved_ = kConsoleInput;
  bool released_ = false;
};

}  // namespace

namespace lutrava_support {

// Turns a non-zero status of the card reader into STATUS -1 and two printed lines naming the
// routine. STATUS is left as it was when the card is good.
bool card_accepted(std::string_view routine, std::int32_t& STATUS) {
  if (FRSTAT() == 0) return true;
  STATUS = -1;
  say("*** Error *** ");
  say("Error return from LUTRAVA: " + std::string(routine));
  return false;
}

// Reads the number of times, the time step and the format type from one card each, then one card
// of speed and direction per time. cards_read runs once the last card is accepted; a return before
// that skips it, so the caller must release its input itself. STATUS is written here only on
// failure, apart from what the allocations do with it.
bool series_from_cards(std::string_view routine, const std::function<void()>& cards_read,
                       std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  std::int32_t nt = 1;
  float dt = 1.0f;
  std::int32_t format_type = 0;
  FRCARD();
  FRINT1(nt);
  if (!card_accepted(routine, STATUS)) return false;
  FRCARD();
  FRREA1(dt);
  if (!card_accepted(routine, STATUS)) return false;
  FRCARD();
  FRINT1(format_type);
  if (!card_accepted(routine, STATUS)) return false;
  if (format_type != 2) {
    say("ERROR in INIT_WIND: format type of ORVA wind input file must be 2!");
    STATUS = -1;
    return false;
  }
  // Must come before the arrays are sized: a negative nt cast to std::size_t would become an
  // enormous length.
  if (nt < 1) {
    say("ERROR in INIT_WIND: number of time values must be at least 1!");
    STATUS = -1;
    return false;
  }
  // Not advected: no time shift, and none left over from an earlier field.
  s.UMEAN = 0.0f;
  // Each time value is a plane of one point, so the third axis is time and its spacing is dt in
  // seconds.
  s.DOMAIN = {1, 1, nt};
  s.L0 = {0.0f, 0.0f, 0.0f};
  s.DL = {1.0f, 1.0f, dt};
  say(Line().a("domain       = ").i(s.DOMAIN[0], 8).i(s.DOMAIN[1], 8).i(s.DOMAIN[2], 8).str());
  say(Line().a("L0 [m, m, s] = ").f(s.L0[0], 8, 3).f(s.L0[1], 8, 3).f(s.L0[2], 8, 3).str());
  say(Line().a("dL [m, m, s] = ").f(s.DL[0], 8, 3).f(s.DL[1], 8, 3).f(s.DL[2], 8, 3).str());

  std::vector<float> speed, direction;
  try {
    speed.assign(static_cast<std::size_t>(nt), 0.0f);
    direction.assign(static_cast<std::size_t>(nt), 0.0f);
  } catch (const std::bad_alloc&) {
    say("ERROR in INIT_WIND: array(s) for reading wind time history may not be allocated!");
    STATUS = -1;
    return false;
  }
  say("Arrays for reading wind time history allocated successfully.");
  const View1<float> speeds(speed);
  const View1<float> directions(direction);
  for (std::int32_t i = 1; i <= nt; ++i) {
    FRCARD();
    FRREA2(speeds(i), directions(i));
    if (!card_accepted(routine, STATUS)) return false;
  }
  // Nothing more is read from here on, so the caller can give the input back before the planes are
  // allocated.
  cards_read();

  if (!allocate_planes(1, 1, nt, STATUS)) return false;
  for (std::int32_t i = 1; i <= nt; ++i) {
    // Directions are in degrees. A speed of 10 at 90 degrees gives u close to 0 and v = 10; w is
    // zero at all times.
    const float theta = directions(i) * kPiF / 180.0f;
    s.WF_U(1, 1, i) = speeds(i) * std::cos(theta);
    s.WF_V(1, 1, i) = speeds(i) * std::sin(theta);
    s.WF_W(1, 1, i) = 0.0f;
  }
  say("Array for for reading wind time history deallocated successfully.");
  return allocate_averages(STATUS);
}

}  // namespace lutrava_support

void LUTRAVA_INIT_WIND_M02(std::string_view FILE, std::int32_t& STATUS) {
  if (!lpu_set(STATUS) || !lfu1_usable(STATUS) || !no_field_held()) return;
  LUTRAVA& s = lutrava_state();
  std::int32_t ierr = 0;
  FILOPN(file_name(FILE), s.LFU1, 5, 10, 1, 0, 0, 0, 0, ierr);
  if (ierr != 0) {
    say("ERROR in INIT_WIND: orva input file " + name256(FILE) + " may not be opened!");
    STATUS = -1;
    say("*** Error *** ");
    say("Error return from LUTRAVA: lutrava_init_wind_m02");
    return;
  }
  STATUS = 0;
  say("Input file " + name256(FILE) + " opened successfully.");
  // Created only after the open succeeded, so the unit it closes is one this routine opened.
  SeriesInput input(s.LFU1);
  // The callback closes the file early; the destructor then finds it released. MODEL becomes 2
  // only when the whole series is stored.
  if (series_from_cards(
          "lutrava_init_wind_m02", [&] { input.release(); }, STATUS))
    s.MODEL = 2;
}

// Skips cards that begin with an apostrophe and returns the first other one, cut or padded to
// kNameLength. It gives up after 100 cards, in which case LINE holds the last one skipped.
void GETLINE(std::string& LINE) {
  for (int i = 0; i < 100; ++i) {
    FRCARD();
    LINE = pad(card_image().substr(0, kNameLength), kNameLength);
    if (LINE.front() != '\'') break;
  }
}

}  // namespace orva
