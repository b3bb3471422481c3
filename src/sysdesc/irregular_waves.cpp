// REIRWA and REWAPA: one irregular sea state of a wind sea and an optional swell.
#include <array>
#include <string>
#include <string_view>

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
namespace iw = sysdb::iirwav;

constexpr std::int32_t kNumeric = iw::kNumericSpectrum;
constexpr std::int32_t kWindSea = 1;
constexpr std::int32_t kSwell = 2;
constexpr std::int32_t kCosine = 1;

// One parameter of a parametric spectrum: report text, name, unit and default.
struct Parameter {
  std::string_view text, name, unit;
  // The value used when the card gives none. REWAPA refuses values that are not above zero, so a
  // preset of 0 makes the parameter compulsory.
  float preset;
};
constexpr Parameter kHs{"SIGNIFICANT WAVE HEIGHT", "SIWAHE", "(L)", 0.0f};
constexpr Parameter kTp{"PEAK PERIOD", "TPEAK", "(T)", 0.0f};
constexpr Parameter kGamma{"PEAKEDNESS PARAMETER", "GAMMA", "", 3.3f};

struct Spectrum {
  std::int32_t code;
  std::string_view name;
  // Number of entries of params in use, which is also the number of words the spectrum takes in
  // WAVSP. It is 0 for the numeric one, whose size comes from its counts card.
  std::int32_t nparam;
  std::array<Parameter, 6> params;
};
constexpr std::array<Spectrum, 8> kSpectra = {{
    {11, "PM - ONE PAR.", 1, {kHs}},
    {12, "PM - HS , TAV", 2, {kHs, {"AVERAGE WAVE PERIOD", "AVWAPE", "(T)", 0.0f}}},
    {13, "PM - HS , TZ", 2, {kHs, {"ZERO CROSSING WAVE PERIOD", "SCWAPE", "(T)", 0.0f}}},
    {21,
     "JONSWAP - 6 PAR.",
     6,
     {{{"PEAK FREQUENCY", "OMEGA", "(RAD/T)", 0.0f},
       {"SPECTRUM PARAMETER", "ALPHA", "", 0.0f},
       {"FORM PARAMETER", "BETA", "", 1.25f},
       kGamma,
       {"SPECTRUM PARAMETER", "SIGA", "", 0.07f},
       {"SPECTRUM PARAMETER", "SIGB", "", 0.09f}}}},
    {22, "JONSWAP - 2 PAR.", 2, {kHs, kTp}},
    {23, "JONSWAP - 3 PAR.", 3, {kHs, kTp, kGamma}},
    {24, "DBL PEAK - 2 PAR.", 2, {kHs, kTp}},
    {kNumeric, "NUMERIC", 0, {}},
}};

// Gives a null pointer for a code that is not in the table; REIRWA uses that to refuse the code
// before the sub-groups are read.
const Spectrum* spectrum(std::int32_t code) {
  for (const Spectrum& s : kSpectra) {
    if (s.code == code) return &s;
  }
  return nullptr;
}

// The echo name of a spreading code; empty for an invalid one.
std::string_view spreading_name(std::int32_t code) {
  return code == 0 ? "UNIDIRECTIONAL" : code == kCosine ? "COSINE" : "";
}

// The words of one kind (wind sea or swell) that the texts and the direction card differ in.
struct Kind {
  std::string_view parameters, dashes, already, direction, wadr, exponent, expo, count, ndir;
};
constexpr Kind kWindSeaTexts{"WIND SEA SPECTRUM PARAMETERS", "----------------------------",
                             "*** ERROR, WIND SEA PARAMETERS ALREADY READ",
                             "WIND SEA DIRECTION", "WADR1", "COS SPREADING EXPONENT WIND SEA",
                             "EXPO1", "NUMBER OF DIRECTIONS WIND SEA", "NDIR1"};
constexpr Kind kSwellTexts{"SWELL SPECTRUM PARAMETERS", "-------------------------",
                           "*** ERROR, SWELL PARAMETERS ALREADY READ", "SWELL DIRECTION",
                           "WADR2", "COS SPREADING EXPONENT SWELL", "EXPO2",
                           "NUMBER OF DIRECTIONS SWELL SEA", "NDIR2"};

// The frequencies of a numeric spectrum must increase: one error for each that does not.
std::int32_t frequency_errors(View1<const float> freq, std::int32_t i, std::int32_t iunit) {
  // The first frequency has no predecessor to be compared with. Equal neighbours fail too: 0.5
  // after 0.5 is an error. The result is a count that the caller takes off ierr, since this
  // function does not change ierr itself.
  if (i < 2 || freq(i) > freq(i - 1)) return 0;
  env::error_line("*** ERROR, FREQUENCIES SHOULD BE INCREASING", iunit);
  return 1;
}

// The counts card of a numeric spectrum; false (counted, reported, skipped) when a count is bad.
bool numeric_counts(std::int32_t& nwfre, std::int32_t& nwdir, std::int64_t& nwords, bool echo,
                    std::int32_t iunit, std::int32_t& ierr) {
  FRCARD();
  // Starting from 0 means that a count left off the card is refused by the limits below.
  nwfre = 0;
  nwdir = 0;
  FRINT2(nwfre, nwdir);
  if (card_failed(ierr)) return false;
  const std::int32_t bad_fre = nwfre < 2 ? 1 : 0;
  const std::int32_t bad_dir = nwdir < 1 ? 1 : 0;
  // Errors are counted downwards, so two bad counts lower ierr by 2 and both are reported.
  ierr -= bad_fre + bad_dir;
  if (echo || bad_fre != 0) PRIINT("NUMBER OF FREQUENCIES", "NWFRE", nwfre, bad_fre, "", iunit);
  if (echo || bad_dir != 0) PRIINT("NUMBER OF DIRECTIONS", "NWDIR", nwdir, bad_dir, "", iunit);
  if (bad_fre + bad_dir != 0) {
    FRSKIP(0);
    return false;
  }
  // Frequencies, directions and one spectrum value for each pair: 20 frequencies and 8 directions
  // need 20 + 8 + 160 = 188 words. The sum is formed in 64 bits because the product of two large
  // counts would overflow 32.
  nwords = nwfre + std::int64_t{nwdir} + std::int64_t{nwfre} * nwdir;
  // A trial sum from 0 that checks the size alone. REIRWA adds the words to the running total
  // later, so this result is dropped.
  std::int32_t fits = 0;
  if (!env::add_words(fits, nwords, iunit, ierr)) {
    FRSKIP(0);
    return false;
  }
  return true;
}

// The direction card of one kind; false after a card-reader error (counted, skipped).
bool direction_card(const Kind& kind, std::int32_t spreading, View1<float> wadrp,
                    std::int32_t& ndir, bool echo, std::int32_t iunit, std::int32_t& ierr) {
  FRCARD();
  // Defaults for values the card leaves out. The exponent is read for a unidirectional sea as
  // well, but it is neither checked nor stored there.
  float direction = 0.0f, exponent = 2.0f;
  std::int32_t count = 11;
  FRREA2(direction, exponent);
  if (spreading == kCosine) FRINT1(count);
  if (card_failed(ierr)) return false;
  if (echo) PRIREA(kind.direction, kind.wadr, direction, 0, "(DEG)", iunit);
  // Kept in radians although the card and the report use degrees.
  wadrp(1) = RAD(direction);
  ndir = 1;
  // A unidirectional sea ends here with one direction, and the second word of the pair is not
  // written.
  if (spreading != kCosine) return true;
  // A bad exponent or count lowers ierr but still returns true, so that the remaining cards are
  // read and their errors reported in the same run.
  const std::int32_t bad_expo = exponent > 0.0f ? 0 : 1;
  ierr -= bad_expo;
  if (echo || bad_expo != 0) PRIREA(kind.exponent, kind.expo, exponent, bad_expo, "", iunit);
  wadrp(2) = exponent;
  // The count must be odd and at least 3: 11 passes, while 1 and 4 are refused.
  const std::int32_t bad_count = count < 3 || count % 2 == 0 ? 1 : 0;
  ierr -= bad_count;
  if (echo || bad_count != 0) PRIINT(kind.count, kind.ndir, count, bad_count, "", iunit);
  ndir = count;
  return true;
}

}  // namespace

// Handles one parameter group, wind sea or swell by KIND. Pass 1 finds just the number of words;
// pass 2 reads, checks and stores the values. NWORDS is what the caller adds to its running total,
// so the refusals that store nothing set it to 0. IFOUND goes from 0 to 1 when a group is taken up
// and to -1 when one of its values is refused.
void REWAPA(std::int32_t ICODE, std::span<float> WAVSP, std::int32_t& NWORDS, std::int32_t& NWFRE,
            std::int32_t& NWDIR, float& WADIR, std::int32_t KIND, std::int32_t& IFOUND,
            std::int32_t IPASS, std::int32_t IFILE, std::int32_t IUNIT, std::int32_t& ierr) {
  const Spectrum* s = spectrum(ICODE);
  const Kind& kind = KIND == kSwell ? kSwellTexts : kWindSeaTexts;
  const bool echo = IPASS == 2 && IFILE > 1;
  NWORDS = s != nullptr ? s->nparam : 0;
  std::int64_t nwords = NWORDS;
  // A parametric spectrum has its size in the table, so its cards are passed over unread. A
  // numeric one must have its counts card read to be sized.
  if (IPASS == 1) {
    if (ICODE == kNumeric) {
      if (!numeric_counts(NWFRE, NWDIR, nwords, false, IUNIT, ierr)) {
        NWORDS = 0;
        return;
      }
      NWORDS = static_cast<std::int32_t>(nwords);
    }
    FRSKIP(0);
    return;
  }
  if (echo) {
    PRILFD(2, IUNIT);
    PRITEX(kind.parameters, IUNIT);
    PRITEX(kind.dashes, IUNIT);
    PRILFD(1, IUNIT);
  }
  // Any non-zero mark blocks a second group, including the -1 left by a first group with bad
  // values.
  if (IFOUND != 0) {
    env::error_line(kind.already, IUNIT);
    --ierr;
    NWORDS = 0;
    FRSKIP(0);
    return;
  }
  IFOUND = 1;
  if (ICODE != kNumeric) {
    std::array<float, 6> value{};
    // The presets go in before the card is read, so items the card omits keep them.
    for (std::int32_t p = 0; p < NWORDS; ++p) value[p] = s->params[p].preset;
    FRCARD();
    for (std::int32_t p = 0; p < NWORDS; ++p) FRREA1(value[p]);
    if (card_failed(ierr)) return;
    // The view is empty when WAVSP has no room. The loop still checks and reports the values then,
    // but skips storing them.
    const View1<float> words = env::record(WAVSP, 1, NWORDS, ierr);
    for (std::int32_t p = 0; p < NWORDS; ++p) {
      const std::int32_t bad = value[p] > 0.0f ? 0 : 1;
      if (bad != 0) {
        --ierr;
        IFOUND = -1;
      }
      const Parameter& param = s->params[p];
      if (echo || bad != 0) PRIREA(param.text, param.name, value[p], bad, param.unit, IUNIT);
      if (!words.empty()) words(p + 1) = value[p];
    }
    // Moves to the card after the group, where REIRWA looks for the next sub-group name.
    FRCARD();
    return;
  }

  if (!numeric_counts(NWFRE, NWDIR, nwords, echo, IUNIT, ierr)) {
    NWORDS = 0;
    return;
  }
  const View1<float> words = env::record(WAVSP, 1, nwords, ierr);
  if (words.empty()) {
    NWORDS = 0;
    FRSKIP(0);
    return;
  }
  NWORDS = static_cast<std::int32_t>(nwords);
  const std::int32_t nwfre = NWFRE, nwdir = NWDIR;
  // The words lie as frequencies, then directions, then the spectrum values, one direction after
  // another.
  const View1<float> freq = words.part(1, nwfre);
  const View1<float> dirs = words.part(nwfre + 1, nwdir);
  // With 3 frequencies and 2 directions, value(2, 2) is word 3 + 2 + 3 + 2 = 10 of 11. Frequency
  // and direction both count from 1.
  const auto value = [&](std::int32_t i, std::int32_t j) -> float& {
    return words(nwfre + nwdir + (j - 1) * nwfre + i);
  };
  FRCARD();
  for (std::int32_t j = 1; j <= nwdir; ++j) {
    float d = 0.0f;
    FRREA1(d);
    dirs(j) = RAD(d);
  }
  if (card_failed(ierr)) return;
  // The main direction is that of the first largest positive value; the first direction
  // when no value is positive.
  float largest = 0.0f;
  WADIR = dirs(1);
  // A card carries one frequency and its values for the directions in turn, so the table is read
  // across the directions but stored frequency by frequency within each direction.
  for (std::int32_t i = 1; i <= nwfre; ++i) {
    FRCARD();
    float f = 0.0f;
    FRREA1(f);
    freq(i) = f;
    for (std::int32_t j = 1; j <= nwdir; ++j) {
      float v = 0.0f;
      FRREA1(v);
      value(i, j) = v;
      // The strict comparison keeps the first of equal maxima, and starting from 0 keeps values
      // that are not positive from changing the main direction.
      if (v > largest) {
        largest = v;
        WADIR = dirs(j);
      }
    }
    if (card_failed(ierr)) return;
  }
  if (echo) {
    // The echo checks the frequencies in each direction's table.
    for (std::int32_t j = 1; j <= nwdir; ++j) {
      PRILFD(2, IUNIT);
      PRIREA("WAVE DIRECTION", "WADIR", DEG(dirs(j)), 0, "(DEG)", IUNIT);
      PRILFD(2, IUNIT);
      PRITEX("WAVE FREQUENCY      SPECTRUM VALUE", IUNIT);
      PRITEX("(RAD/T)             (L**2 T/RAD)", IUNIT);
      PRILFD(1, IUNIT);
      for (std::int32_t i = 1; i <= nwfre; ++i) {
        const std::array<float, 2> line = {freq(i), value(i, j)};
        write_line(IUNIT, env::number_line(line, 4, 9));
        // The check runs once per direction here, so with 2 directions a frequency out of order
        // lowers ierr by 2; the branch without echo counts it once.
        if (frequency_errors(freq, i, IUNIT) != 0) {
          --ierr;
          IFOUND = -1;
        }
      }
    }
  } else {
    for (std::int32_t i = 2; i <= nwfre; ++i) {
      if (frequency_errors(freq, i, IUNIT) != 0) {
        --ierr;
        IFOUND = -1;
      }
    }
  }
  FRCARD();
}

// Reads sea state number K, counted from 1, in two passes over the same cards. Pass 1 adds up the
// spectrum words in NNWSP1 and NNWSP2 without touching the arrays. Pass 2 registers the
// identifier, uses the same totals as running positions in WAVSP1 and WAVSP2, and fills the
// record. Errors lower ierr, and most of them let reading go on so that several can be reported
// together.
void REIRWA(std::int32_t K, std::span<std::int32_t> IIRWAV, std::span<float> WAVSP1,
            std::span<float> WADRP1, std::span<float> WAVSP2, std::span<float> WADRP2,
            std::int32_t& NNWSP1, std::int32_t& NNWSP2, std::int32_t IPASS, std::int32_t& NWARN,
            std::int32_t IFILE, std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t IUNIT,
            std::int32_t& ierr) {
  const bool echo = IPASS == 2 && IFILE > 1;
  if (IPASS == 2) env::state_heading("IRREGULAR WAVE SPECIFICATION", IUNIT);
  FixedText id(8);
  if (!env::read_identifier(id, ierr)) return;
  // Stays empty in pass 1, so the writes to it below must be kept to pass 2.
  layout::RecordOf<iw::kLayout, std::int32_t> record;
  View1<float> wadrp1, wadrp2;
  if (IPASS == 2) {
    if (!env::register_identifier("REIRWA", ORVA_NAMESPACE::kIrregularWaves, K, id,
                                  {"IRREGULAR WAVE", " IDENTIFIER : ", 1},
                                  "IRREGULAR WAVE IDENTIFIER . . . . . - CHIRWA = ", echo, IRUNMO,
                                  ITERM, IUNIT, ierr)) {
      return;
    }
    record = layout::record_view(
        iw::kLayout,
        env::record(IIRWAV, std::int64_t{iw::kRecordWords} * (K - 1) + 1, iw::kRecordWords, ierr));
    // Two words per sea state, direction and spreading exponent: K = 3 owns words 5 and 6.
    wadrp1 = env::record(WADRP1, 2 * std::int64_t{K} - 1, 2, ierr);
    wadrp2 = env::record(WADRP2, 2 * std::int64_t{K} - 1, 2, ierr);
    // The three views are checked together, before any of them is written.
    if (record.empty() || wadrp1.empty() || wadrp2.empty()) {
      FRSKIP(0);
      return;
    }
  }

  FRCARD();
  // Codes missing from the card stay 0. That is refused for the wind sea, means no swell for the
  // swell, and means unidirectional for the spreading codes.
  std::int32_t wind = 0, wind_spreading = 0, swell = 0, swell_spreading = 0;
  FRINT4(wind, wind_spreading, swell, swell_spreading);
  if (card_failed(ierr)) return;
  if (echo) PRILFD(1, IUNIT);
  const Spectrum* ws = spectrum(wind);
  const std::int32_t bad_wind = ws == nullptr ? 1 : 0;
  ierr -= bad_wind;
  if (echo || bad_wind != 0) {
    PRIINT("WIND SEA SPECTRUM CODE", "IWASP1", wind, bad_wind, ws ? ws->name : "", IUNIT);
  }
  if (bad_wind != 0) {
    FRSKIP(0);
    return;
  }
  // A numeric spectrum brings its own directions, so the spreading codes are not looked at and a
  // swell next to it is an error.
  if (wind == kNumeric) {
    if (swell != 0) {
      env::error_line("*** ERROR, SWELL SPECTRUM IS NOT ALLOWED WHEN NUMERIC SPECRUM IS SELECTED",
                      IUNIT);
      --ierr;
    }
    if (IPASS == 2) record(iw::kWindSpectrum) = kNumeric;
  } else {
    // A spreading code: 0 or 1.
    const auto spreading = [&](std::string_view text, std::string_view name, std::int32_t code) {
      const std::string_view named = spreading_name(code);
      const std::int32_t bad = named.empty() ? 1 : 0;
      ierr -= bad;
      if (echo || bad != 0) PRIINT(text, name, code, bad, named, IUNIT);
    };
    spreading("WIND SEA SPREADING CODE", "IWADR1", wind_spreading);
    const Spectrum* sw = swell == 0 ? nullptr : spectrum(swell);
    // The numeric code is in the table but is not accepted for swell, so finding the code there is
    // not enough.
    const bool swell_valid = swell == 0 || (sw != nullptr && swell != kNumeric);
    const std::int32_t bad_swell = swell_valid ? 0 : 1;
    ierr -= bad_swell;
    if (echo || bad_swell != 0) {
      PRIINT("SWELL SPECTRUM CODE", "IWASP2", swell, bad_swell,
             swell == 0 ? "NO SWELL" : (swell_valid ? sw->name : ""), IUNIT);
    }
    if (bad_swell != 0) {
      FRSKIP(0);
      return;
    }
    if (swell != 0) spreading("SWELL SPREADING CODE", "IWADR2", swell_spreading);
    if (IPASS == 2) {
      record(iw::kWindSpectrum) = wind;
      record(iw::kWindSpreading) = wind_spreading;
      record(iw::kSwellSpectrum) = swell;
      record(iw::kSwellSpreading) = swell_spreading;
    }
  }

  // The sub-groups of the sea state, in any order.
  static const std::array<std::string, 3> kParts = {"WAVESPECWIND", "WAVESPECSWEL",
                                                    "WAVEDIREPARA"};
  // Marks against repeated and missing groups. They are set in pass 2; in pass 1 REWAPA returns
  // before it marks anything.
  std::int32_t found_wind = 0, found_swell = 0, found_direction = 0;
  FRCARD();
  for (;;) {
    const std::int32_t index = env::find_sub_group(kParts, 3, "REIRWA", 950, IPASS, IFILE, IRUNMO,
                                                   ITERM, IUNIT, ierr);
    if (index < 0) return;
    // Index 0 ends the sub-groups, 1 to 3 follow the order of kParts, and a negative index stops
    // the reading.
    if (index == 0) break;
    // A swell group counts only when a swell code was given; without one it falls through to the
    // warning below.
    if (index == 1 || (index == 2 && swell != 0)) {
      const bool is_wind = index == 1;
      std::int32_t& total = is_wind ? NNWSP1 : NNWSP2;
      std::span<float> all = is_wind ? WAVSP1 : WAVSP2;
      std::int32_t& found = is_wind ? found_wind : found_swell;
      std::span<float> at;
      if (IPASS == 2) {
        // A second parameter group of the kind is refused and leaves the first one's position.
        if (found == 0) record(is_wind ? iw::kWindStart : iw::kSwellStart) = total + 1;
        // If the total has run past the array the span stays empty, which avoids an invalid
        // subspan.
        at = static_cast<std::size_t>(total) <= all.size() ? all.subspan(total) : at;
      }
      std::int32_t nwords = 0, nwfre = 0, nwdir = 0;
      float wadir = 0.0f;
      REWAPA(is_wind ? wind : swell, at, nwords, nwfre, nwdir, wadir, is_wind ? kWindSea : kSwell,
             found, IPASS, IFILE, IUNIT, ierr);
      // Ten or more counted errors end the reading of this sea state.
      if (ierr <= -10) return;
      // Advances the total by the words just sized or stored, so the next group of this kind, in
      // this sea state or a later one, starts behind them.
      env::add_words(total, nwords, IUNIT, ierr);
      if (is_wind && wind == kNumeric && IPASS == 2) {
        // The direction group is refused for a numeric spectrum, so the main direction found in
        // its table fills the place of the card's direction.
        wadrp1(1) = wadir;
        record(iw::kNumericFrequencies) = nwfre;
        record(iw::kWindDirections) = nwdir;
      }
    } else if (index == 2) {
      // Counted as a warning and not as an error: ierr is unchanged and the group is passed over.
      ++NWARN;
      env::error_line("*** WARNING, SWELL SPECTRUM PARAMETERS WILL NOT BE READ", IUNIT);
      FRSKIP(0);
    } else if (IPASS == 1) {
      // Direction data take a fixed two words per sea state, so there is nothing to size.
      FRSKIP(0);
    } else {
      if (echo) {
        PRILFD(2, IUNIT);
        PRITEX("WAVE DIRECTION PARAMETERS", IUNIT);
        PRITEX("-------------------------", IUNIT);
        PRILFD(1, IUNIT);
      }
      if (wind == kNumeric || found_direction != 0) {
        env::error_line(wind == kNumeric
                            ? "*** ERROR, DIRECTION PARAMETERS ARE ILLEGAL FOR NUMERICAL SPECTRUM"
                            : "*** ERROR, DIRECTION PARAMETERS ALREADY READ",
                        IUNIT);
        --ierr;
        FRSKIP(0);
        continue;
      }
      found_direction = 1;
      std::int32_t ndir = 0;
      // The wind sea card comes first, and a swell card follows it only when there is a swell.
      if (!direction_card(kWindSeaTexts, wind_spreading, wadrp1, ndir, echo, IUNIT, ierr)) return;
      record(iw::kWindDirections) = ndir;
      if (swell != 0) {
        if (!direction_card(kSwellTexts, swell_spreading, wadrp2, ndir, echo, IUNIT, ierr)) {
          return;
        }
        record(iw::kSwellDirections) = ndir;
      }
      FRCARD();
    }
  }

  // The marks below are not set in pass 1, so testing them there would report groups that are
  // present as missing.
  if (IPASS == 1) return;
  // A group refused for its values is marked -1, not 0, and so is not reported as missing too.
  if (found_wind == 0) {
    env::error_line("*** ERROR, WIND SEA PARAMETERS NOT FOUND", IUNIT);
    --ierr;
  }
  if (swell != 0 && found_swell == 0) {
    env::error_line("*** ERROR, SWELL PARAMETERS NOT FOUND", IUNIT);
    --ierr;
  }
  if (found_direction == 0 && wind != kNumeric) {
    env::error_line("*** ERROR, DIRECTION PARAMETERS NOT FOUND", IUNIT);
    --ierr;
  }
}

}  // namespace orva
