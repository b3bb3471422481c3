// REAWND: one wind state, a gust spectrum with a power-law profile (types 1-6) or a wind field
// from a profile table or wind files (types 10-13).
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/print_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_slender_waves.h"
#include "sysdesc/environment_group.h"
#include "sysdesc/environment_support.h"
#include "sysdesc/reader_cards.h"

namespace orva {

namespace {

namespace env = environment;
namespace wi = sysdb::iwinpa;
namespace wr = sysdb::rwinpa;

// The four codes run without a gap from 10 to 13, and REAWND tests that range to choose between
// field states and spectrum states. A type added outside it would be handled as an invalid
// spectrum.
constexpr std::int32_t kProfileField = 10;  // a stationary field from a profile table
constexpr std::int32_t kWindFile = 11;
constexpr std::int32_t kTurbulenceBox = 12;
constexpr std::int32_t kFullField = 13;
constexpr std::int32_t kFileNameChars = 256;

// The names stand in the order of types 1 to 6, looked up from 1. Other codes give an empty text,
// so an invalid type can still be printed in its error line.
std::string_view type_name(std::int32_t type) {
  static constexpr std::array<std::string_view, 6> kNames = {"DAVENPORT",  "HARRIS", "WILLS",
                                                             "SLETRINGEN", "NPD",    "API"};
  return type >= 1 && type <= 6 ? View1{kNames}(type) : "";
}

// Where the state's words go in the second scan, and what the reading needs.
struct WindState {
  // Both views stay empty in the first scan, which stores nothing; REAWND sets them in the second
  // scan before a word is written.
  layout::RecordOf<sysdb::iwinpa::kLayout, std::int32_t> ints;
  layout::RecordOf<sysdb::rwinpa::kLayout, float> reals;
  std::int32_t type = 0;
  // True in the second scan alone, and there when the print amount is above 1.
  bool echo = false;
  std::int32_t irunmo = 0, iterm = 6, iunit = 6;
};

// A card-reader error on a card of types 10-13: one error; the state ends.
bool field_card_failed(std::int32_t iunit, std::int32_t& ierr) {
  if (FRSTAT() >= 0) return false;
  --ierr;
  ERRMES("REAWND", 8030, iunit, ierr);
  FRSKIP(0);
  return true;
}

// "     TEXT" and the values, each in `width` columns with 1 blank before and `after` after.
std::string value_line(std::string_view text, std::span<const float> values) {
  Line line;
  line.x(5).a(text);
  for (const float v : values) line.x(1).e(v, 10, 3).x(1);
  return line.str();
}
// With 3 blanks after, a count takes 1 + 8 + 3 = 12 columns, the same as a value in value_line, so
// grid points and domain dimensions line up.
std::string count_line(std::string_view text, std::span<const std::int32_t> counts, int after) {
  Line line;
  line.x(5).a(text);
  for (const std::int32_t n : counts) line.x(1).i(n, 8).x(after);
  return line.str();
}

void domain_heading(std::int32_t iunit) {
  PRILFD(1, iunit);
  PRITEX("Wind field domain parameters", iunit);
  PRITEX("-------------------------------", iunit);
}

// The type and direction lines of types 10-13.
void echo_type_and_direction(const WindState& s, float direction) {
  PRILFD(1, s.iunit);
  PRIINT("WIND SPECTRUM TYPE", "IWITYP", s.type, 0, "", s.iunit);
  PRIREA("PROPAGATION DIRECTION", "WIDIR", direction, 0, "(DEG)", s.iunit);
}

// A wind file named on the whole next card: it must exist and not be named before. Its number in
// the file-name namespace, or 0 when the state ends (status set).
std::int32_t wind_file(const WindState& s, std::int32_t& ierr) {
  FRCARD();
  std::string name(kFileNameChars, ' ');
  read_verbatim_item(name, kFileNameChars);
  // The buffer is filled with blanks, so trimming leaves the path itself; a blank card gives an
  // empty path, refused below like a missing file.
  const std::string path(rtrim(name));
  if (s.echo) {
    PRITEX("WIND INPUT FILE . . . . . . . . . . - CHWF", s.iunit);
    PRITEX(path, s.iunit);
  }
  std::error_code ec;
  // The form with an error code does not throw: a path that cannot be examined counts as not
  // existing.
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    env::fatal_lines({"     *** ERROR ***  SPECIFIED WIND FILE DOES NOT EXIST:", "     " + path},
                     s.irunmo, s.iterm, s.iunit);
    // The count is set outright here, whereas a card error lowers it by one.
    ierr = -999;
    ERRMES("REAWND", 8054, s.iunit, ierr);
    return 0;
  }
  // Checked before ADD_ID puts the name in. Since an accepted name is in the namespace from then
  // on, a file repeated within one state is refused just as one used by an earlier state.
  if (CHID_EXISTS(path, ORVA_NAMESPACE::kFileNames)) {
    env::fatal_lines({"     *** ERROR ***  MULTIPLE USE OF LUTRAVA FILENAME : " + path}, s.irunmo,
                     s.iterm, s.iunit);
    ierr = -999;
    ERRMES("REAWND", 8055, s.iunit, ierr);
    return 0;
  }
  std::int32_t number = 0, status = 0;
  ADD_ID(path, number, ORVA_NAMESPACE::kFileNames, status);
  if (status != 0) {
    --ierr;
    ERRMES("REAWND", 8060, s.iunit, ierr);
    return 0;
  }
  return number;
}

// `count` wind files into the record's file words; false when the state ends.
bool wind_files(const WindState& s, std::int32_t count, std::int32_t& ierr) {
  for (std::int32_t k = 0; k < count; ++k) {
    const std::int32_t number = wind_file(s, ierr);
    if (number == 0) return false;
    s.ints.at(wi::kFirstFile, k) = number;
  }
  return true;
}

// The level cards of types 10 and 12 into the level words of the record: the first level at 0,
// the others strictly increasing; false when the state ends.
bool profile_levels(const WindState& s, std::int32_t nlev, std::int32_t& ierr) {
  const bool mean_factor = s.type == kTurbulenceBox;
  if (s.echo && nlev > 0) {
    PRILFD(1, s.iunit);
    if (!mean_factor) {
      PRITEX("VELOCITY PROFILE LEVELS", s.iunit);
      PRITEX("-------------------------------", s.iunit);
      PRITEX("  ZLEV        UFACT        VFACT        WFACT", s.iunit);
      PRITEX("  (L)         (1)          (1)          (1)", s.iunit);
      PRITEX("---------   ----------   ----------   ----------", s.iunit);
    } else {
      PRITEX("  ZLEV         UMFACT       UFACT        VFACT        WFACT", s.iunit);
      PRITEX("  (L)          (1)          (1)          (1)          (1)", s.iunit);
      PRITEX("---------   ----------   ----------   ----------   ----------", s.iunit);
    }
  }
  float previous = 0.0f;
  for (std::int32_t l = 1; l <= nlev; ++l) {
    // Left-out factors are 1; a left-out height is 0, which only a first level may have.
    std::array<float, 5> v = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    FRCARD();
    // A type 10 card has four items and skips the mean factor; a type 12 card has five. Both land
    // in the same places of the array, so the code below can treat them alike.
    if (mean_factor) {
      FRREA5(v[0], v[1], v[2], v[3], v[4]);
    } else {
      FRREA4(v[0], v[2], v[3], v[4]);
    }
    if (field_card_failed(s.iunit, ierr)) return false;
    // Printed ahead of the height check, so a refused level is still seen in the listing.
    if (s.echo) {
      Line line;
      line.x(5);
      for (std::size_t k = 0; k < v.size(); ++k) {
        if (k != 1 || mean_factor) line.x(1).e(v[k], 11, 4).x(1);
      }
      write_line(s.iunit, line.str());
    }
    // The first height may be 0 or a negative value nearer to 0 than 0.000001, which lets rounding
    // through; 0.5 is refused. Later heights must exceed the one before: 0, 10, 10 fails at the
    // third level.
    const bool refused = l == 1 ? (v[0] > 0.0f || v[0] <= -0.000001f) : v[0] <= previous;
    if (refused) {
      env::fatal_lines({Line().x(5).a("*** ERROR ***  Given ZLEV not allowed. ZLEV =").f(v[0], 8, 1).str(),
                        "     Wind levels have to be given in increasing order.",
                        "     First level has to be ZERO."},
                       s.irunmo, s.iterm, s.iunit);
      ierr = -999;
      ERRMES("REAWND", 8040, s.iunit, ierr);
      return false;
    }
    previous = v[0];
    // Levels lie one after another in blocks of kLevelWords: height, mean factor, then the three
    // component factors. Type 10 leaves the mean factor's word unwritten, so a reader of the
    // record must not rely on it.
    const std::int32_t at = wr::kLevelWords * (l - 1);
    s.reals.at(wr::kFirstLevel, at) = v[0];
    if (mean_factor) s.reals.at(wr::kFirstLevel, at + 1) = v[1];
    for (std::int32_t k = 2; k <= 4; ++k) {
      s.reals.at(wr::kFirstLevel, at + k) = v[static_cast<std::size_t>(k)];
    }
  }
  return true;
}

// Types 1-6 (and the invalid types): the spectrum card, checked, echoed and stored.
void spectrum_state(const WindState& s, std::int32_t pass, std::int32_t& nrwinp,
                    std::int32_t& ierr) {
  const std::int32_t type = s.type;
  // These defaults depend on the type and stand for items left off the card. Items 2, 3 and 5 are
  // read into separate variables because their meaning, or whether they are used, changes with the
  // type.
  float direction = 0.0f, height = 10.0f, exponent = type == 6 ? 0.125f : 0.11f, velocity = 0.0f;
  float length = type == 4 ? 10.0f : type == 6 ? 20.0f : 1200.0f, drag = 0.002f;
  float frequency = 0.025f, item2 = type == 6 ? frequency : height, item3 = exponent;
  float item5 = length;
  FRCARD();
  // Codes above 6 have no items read, so the defaults stand.
  if (type <= 6) FRREA6(direction, item2, item3, velocity, item5, drag);
  if (pass == 1) {
    // The first scan raises the common record length and steps on; a bad card is left for the
    // second scan to count.
    nrwinp = std::max(nrwinp, wr::kFixedWords);
    FRCARD();
    return;
  }
  // From here on the second scan runs. Item 2 is a height for types 1-3 and a frequency for type
  // 6. On a type 4 card "0 50 0.2 25 8 0.003" the 50 is passed over and the height stays 10, while
  // 0.2 is the exponent and 8 the stability parameter. Type 5 also ignores items 3 and 5.
  if (card_failed(ierr)) return;
  // Items a type does not use keep their defaults in the checks and the record.
  if (type <= 3) height = item2;
  if (type == 6) frequency = item2;
  if (type != 5) exponent = item3;
  if (type != 5) length = item5;
  if (s.echo) PRILFD(1, s.iunit);
  // An invalid code is counted and printed, and the checks go on. For a code above 6 the defaults
  // pass them, so it costs exactly one error.
  const bool valid = type >= 1 && type <= 6;
  ierr -= valid ? 0 : 1;
  if (s.echo || !valid) {
    PRIINT("WIND SPECTRUM TYPE", "IWITYP", type, valid ? 0 : 1, type_name(type), s.iunit);
  }
  if (s.echo) PRIREA("PROPAGATION DIRECTION", "WIDIR", direction, 0, "(DEG)", s.iunit);
  // A report line with its range check: printed when echoing or out of range.
  const auto checked = [&](std::string_view text, std::string_view name, float value, bool ok,
                           std::string_view unit) {
    const std::int32_t bad = ok ? 0 : 1;
    ierr -= bad;
    if (s.echo || bad != 0) PRIREA(text, name, value, bad, unit, s.iunit);
  };
  checked("REFERENCE HEIGHT", "ZREF", height, height > 0.0f, "(L)");
  checked("PROFILE EXPONENT", "ALPHWI", exponent, exponent >= 0.0f && exponent <= 1.0f, "");
  if (type == 6) {
    checked("FREQUENCY PARAMETER", "FREPA", frequency, frequency >= 0.01f && frequency <= 0.1f,
            "");
  }
  checked("WIND VELOCITY", "WINREF", velocity, velocity >= 0.0f, "(V)");
  // One item, three meanings: for types 4 and 6 it must lie above 0 and at most 100, for the
  // remaining types except 5 it must just be positive, and type 5 has none.
  if (type == 6) {
    checked("SURFACE LAYER THICKNESS", "THICK", length, length > 0.0f && length <= 100.0f, "(L)");
  } else if (type == 4) {
    checked("TEMPERATURE STABILITY PARAMETER", "GAMMA", length, length > 0.0f && length <= 100.0f,
            "");
  } else if (type != 5) {
    checked("REFERENCE LENGTH OF TURBULENCE", "WILEN", length, length > 0.0f, "(L)");
  }
  checked("SURFACE DRAG COEFFICIENT", "WIFRIC", drag, drag > 0.0f, "");
  // Stored even when a check failed; the lowered error count is what marks the state as unusable.
  // The direction is echoed in degrees but kept in radians.
  s.reals(wr::kDirection) = RAD(direction);
  s.reals(wr::kReferenceHeight) = height;
  s.reals(wr::kProfileExponent) = exponent;
  s.reals(wr::kVelocity) = velocity;
  s.reals(wr::kDragCoefficient) = drag;
  if (type != 5) s.reals(wr::kTypeParameter) = length;
  if (type == 6) s.reals(wr::kFrequencyParameter) = frequency;
  // Steps to the card after the state, as the other successful paths do, so the caller finds the
  // next card already loaded.
  FRCARD();
}

// First scan of types 10-13: the cards passed over, the record length raised.
void count_field_state(std::int32_t type, std::int32_t& nrwinp, std::int32_t iunit,
                       std::int32_t& ierr) {
  std::int64_t nlev = 0;
  FRCARD();  // direction
  if (type == kProfileField || type == kTurbulenceBox) {
    FRCARD();  // mean velocity
    FRCARD();
    std::int32_t n = 0;
    FRINT1(n);
    if (field_card_failed(iunit, ierr)) return;
    // Held in 64 bits for the length below; a negative count is taken as no levels.
    nlev = std::max(n, 0);
    // A file cut among the levels ends the reading, not the card reader's limit.
    for (std::int64_t l = 0; l < nlev && !FREOF(); ++l) FRCARD();
    if (FREOF()) {
      ierr = -999;
      ERRMES("REAWND", 8030, iunit, ierr);
      return;
    }
  }
  // The cards after the levels, or after the direction: type 10 has border, subdivisions and
  // resolution; type 11 one file; type 12 three files, then border, grid, dimensions and slices, 7
  // in all; type 13 two files and slices.
  const int rest = type == kProfileField ? 3 : type == kWindFile ? 1 : type == kTurbulenceBox ? 7 : 3;
  for (int k = 0; k < rest; ++k) FRCARD();
  const std::int64_t need = wr::kFixedWords + wr::kLevelWords * nlev;
  // A length beyond 32 bits cannot become the record length: it goes to add_words with the error
  // count, and nrwinp keeps its value.
  if (need > INT32_MAX) {
    std::int32_t total = 0;
    env::add_words(total, need, iunit, ierr);
  } else {
    // The longest state sets the length for all, since the second scan places the records at equal
    // distances.
    nrwinp = std::max<std::int32_t>(nrwinp, static_cast<std::int32_t>(need));
  }
  FRCARD();
}

// Second scan of types 10-13.
void field_state(const WindState& s, std::int32_t& ierr) {
  const std::int32_t type = s.type;
  float direction = 0.0f;
  FRCARD();
  FRREA1(direction);
  if (field_card_failed(s.iunit, ierr)) return;
  std::array<float, 3> mean = {0.0f, 0.0f, 0.0f};
  std::int32_t nlev = 0;
  if (type == kProfileField || type == kTurbulenceBox) {
    FRCARD();
    if (type == kProfileField) {
      FRREA3(mean[0], mean[1], mean[2]);
    } else {
      FRREA1(mean[0]);
    }
    if (field_card_failed(s.iunit, ierr)) return;
    FRCARD();
    FRINT1(nlev);
    if (field_card_failed(s.iunit, ierr)) return;
    // Guards the writes in profile_levels: a record shorter than the level count needs ends the
    // state before any level is stored. The product is formed in 64 bits so that a huge count
    // cannot wrap round and pass.
    if (s.reals.size() < wr::kFixedWords + wr::kLevelWords * std::int64_t{std::max(nlev, 0)}) {
      --ierr;
      FRSKIP(0);
      return;
    }
  }
  if (s.echo) echo_type_and_direction(s, direction);
  s.reals(wr::kDirection) = RAD(direction);

  if (type == kProfileField) {
    if (s.echo) {
      PRIREA("LONGITUDINAL VELOCITY", "UMVEL", mean[0], 0, "(m/s)", s.iunit);
      PRIREA("LATERAL VELOCITY", "VMVEL", mean[1], 0, "(m/s)", s.iunit);
      PRIREA("VERTICAL VELOCITY", "WMVEL", mean[2], 0, "(m/s)", s.iunit);
      PRIINT("NUMBER OF VELOCITY PROFILE Z-LEVELS", "NZPROF", nlev, 0, "", s.iunit);
    }
    if (!profile_levels(s, nlev, ierr)) return;
    // Kept when an item is left out: border at 0, one subdivision, resolution 1.
    float z0 = 0.0f, resolution = 1.0f;
    std::int32_t nz = 1;
    FRCARD();
    FRREA1(z0);
    if (field_card_failed(s.iunit, ierr)) return;
    FRCARD();
    FRINT1(nz);
    if (field_card_failed(s.iunit, ierr)) return;
    FRCARD();
    FRREA1(resolution);
    if (field_card_failed(s.iunit, ierr)) return;
    if (s.echo) {
      domain_heading(s.iunit);
      PRIREA("LOWER VERTICAL DOMAIN BORDER", "Z0", z0, 0, "(m)", s.iunit);
      PRIINT("NUMBER OF VERTICAL SUBDIVISIONS", "NZ", nz, 0, "", s.iunit);
      PRIREA("VERTICAL SUBDIVISION RESOLUTION", "DLWFZZ", resolution, 0, "(m)", s.iunit);
    }
    s.ints(wi::kLevels) = nlev;
    // The profile varies with height alone, so the grid is 1 x 1 x nz. Border and spacing have
    // three words each, x, y and z; the cards supply the z word and the other two get fixed
    // values.
    s.ints(wi::kGridX) = 1;
    s.ints(wi::kGridY) = 1;
    s.ints(wi::kGridZ) = nz;
    s.ints(wi::kSlices) = -999;
    for (std::int32_t k = 0; k < 3; ++k) s.reals.at(wr::kMeanVelocity, k) = mean[k];
    s.reals(wr::kDomainBorder) = 0.0f;
    s.reals.at(wr::kDomainBorder, 1) = 0.0f;
    s.reals.at(wr::kDomainBorder, 2) = z0;
    s.reals(wr::kSpacing) = 1.0f;
    s.reals.at(wr::kSpacing, 1) = 1.0f;
    s.reals.at(wr::kSpacing, 2) = resolution;
  } else if (type == kTurbulenceBox) {
    if (s.echo) {
      PRIREA("MEAN WIND VELOCITY", "UMVEL", mean[0], 0, "(m/s)", s.iunit);
      PRIINT("NUMBER OF VELOCITY PROFILE LEVELS", "NZPROF", nlev, 0, "", s.iunit);
    }
    if (!profile_levels(s, nlev, ierr)) return;
    // Card order matters: the three file names come between the levels and the domain cards.
    if (!wind_files(s, 3, ierr)) return;
    std::array<float, 3> border = {0.0f, 0.0f, 0.0f}, length = {0.0f, 0.0f, 0.0f};
    std::array<std::int32_t, 3> grid = {1, 1, 1};
    std::int32_t slices = 10;
    FRCARD();
    FRREA3(border[0], border[1], border[2]);
    if (field_card_failed(s.iunit, ierr)) return;
    if (s.echo) {
      domain_heading(s.iunit);
      write_line(s.iunit, value_line("DOMAIN BORDER . . . . . . . :", border));
    }
    FRCARD();
    FRINT3(grid[0], grid[1], grid[2]);
    if (field_card_failed(s.iunit, ierr)) return;
    // Each count must be at least 1 because the spacing further down divides by it.
    if (*std::min_element(grid.begin(), grid.end()) < 1) {
      env::fatal_lines({"     *** ERROR *** NUMBER OF GRID POINTS",
                        count_line("NUMBER OF GRID POINTS . . . :", grid, 3),
                        "     NX, NY AND NZ MUST ALL BE GREATER THAN 0"},
                       s.irunmo, s.iterm, s.iunit);
      ierr = -999;
      ERRMES("REAWND", 8056, s.iunit, ierr);
      return;
    }
    FRCARD();
    FRREA3(length[0], length[1], length[2]);
    if (field_card_failed(s.iunit, ierr)) return;
    FRCARD();
    FRINT1(slices);
    if (field_card_failed(s.iunit, ierr)) return;
    if (s.echo) {
      domain_heading(s.iunit);
      write_line(s.iunit, count_line("NUMBER OF GRID POINTS . . . :", grid, 3));
      write_line(s.iunit, value_line("DOMAIN DIMENSIONS . . . . . :", length));
      write_line(s.iunit, count_line("NO OF SLICES IN MEMORY. . . : ", std::array{slices}, 0));
    }
    s.ints(wi::kLevels) = nlev;
    for (std::int32_t k = 0; k < 3; ++k) {
      s.ints.at(wi::kGridX, k) = grid[k];
      s.reals.at(wr::kDomainBorder, k) = border[k];
      // The dimension is divided by the number of points, not by the gaps between them: 320 over
      // 32 points gives a spacing of 10.
      s.reals.at(wr::kSpacing, k) = length[k] / static_cast<float>(grid[k]);
    }
    s.ints(wi::kSlices) = slices;
    // Type 12 has one mean velocity, so the second and third words of that field are not written
    // here.
    s.reals(wr::kMeanVelocity) = mean[0];
  } else {
    if (!wind_files(s, type == kWindFile ? 1 : 2, ierr)) return;
    if (type == kFullField) {
      // Taken when the item is left out; type 12 uses 10 instead. Type 11 has no such card and
      // leaves the word as it was.
      std::int32_t slices = 800;
      FRCARD();
      FRINT1(slices);
      if (field_card_failed(s.iunit, ierr)) return;
      if (s.echo) {
        PRILFD(1, s.iunit);
        write_line(s.iunit, count_line("NO OF SLICES IN MEMORY. . . : ", std::array{slices}, 0));
      }
      s.ints(wi::kSlices) = slices;
    }
  }
  FRCARD();
}

}  // namespace

// Called once per state and scan. The first scan (IPASS 1) raises NRWINP to the longest real
// record; the arrays must then be sized with it, and the second scan stores state K. NRWINP must
// stay the same throughout the second scan, as it is the distance between records.
void REAWND(std::int32_t K, std::span<std::int32_t> IWINPA, std::span<float> RWINPA,
            std::int32_t IPASS, std::int32_t& NRWINP, std::int32_t IFILE, std::int32_t IRESU,
            std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr) {
  if (IPASS == 2) env::state_heading("WIND SPECIFICATION", IUNIT);
  FixedText id(8);
  if (!env::read_identifier(id, ierr)) return;
  WindState s;
  s.echo = IPASS == 2 && IFILE > 1;
  s.irunmo = IRUNMO;
  s.iterm = ITERM;
  s.iunit = IUNIT;
  if (IPASS == 1) {
    const std::string frame = "     +--------------------------------------------+";
    const std::string text = Line()
                                 .x(5)
                                 .a("!    WIND ")
                                 .i(K, 2)
                                 .a("  -  IDENTIFIER : ")
                                 .a(id.view(), 8)
                                 .a("       !")
                                 .str();
    // A 0 stands for an output that is not wanted; the print amounts for the file and the terminal
    // are tested separately.
    for (const std::int32_t unit : {IFILE > 3 ? IUNIT : 0, IRESU > 3 ? ITERM : 0}) {
      if (unit <= 0) continue;
      PRILFD(1, unit);
      for (const std::string& line : {frame, text, frame}) write_line(unit, line);
    }
  } else {
    // Done before the record is looked up, so a state whose identifier is refused writes nothing.
    if (!env::register_identifier("REAWND", ORVA_NAMESPACE::kWinds, K, id,
                                  {"WIND IDETNIFIER", " : ", 5},
                                  "WIND IDENTIFIER . . . . . . . . . . - CHWIND = ", s.echo, IRUNMO,
                                  ITERM, IUNIT, ierr)) {
      return;
    }
    s.ints = layout::record_view(
        wi::kLayout,
        env::record(IWINPA, std::int64_t{wi::kRecordWords} * (K - 1) + 1, wi::kRecordWords, ierr));
    // Word numbers start at 1: with NRWINP 60, state 3 begins at word 60 x 2 + 1 = 121. The
    // product is taken in 64 bits.
    s.reals = layout::record_view(
        wr::kLayout, env::record(RWINPA, std::int64_t{NRWINP} * (K - 1) + 1, NRWINP, ierr));
    // Ends the state if either record could not be had, since the fixed words are written further
    // on without another test.
    if (s.ints.empty() || s.reals.size() < wr::kFixedWords) {
      FRSKIP(0);
      return;
    }
  }
  FRCARD();
  FRINT1(s.type);
  if (card_failed(ierr)) return;
  if (IPASS == 2) s.ints(wi::kType) = s.type;
  // Codes outside 10-13, such as 7 or 14, also go to the spectrum reader, which counts them as
  // invalid in the second scan.
  if (s.type < kProfileField || s.type > kFullField) return spectrum_state(s, IPASS, NRWINP, ierr);
  if (IPASS == 1) return count_field_state(s.type, NRWINP, IUNIT, ierr);
  field_state(s, ierr);
}

}  // namespace orva
