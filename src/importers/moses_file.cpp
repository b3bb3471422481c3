/*
 * Loads a MOSES hydrodynamic file in two separate passes. MOSES1 finds out what the file holds: it
 * counts periods and headings, turns them into frequencies and shifted headings, and lets the user
 * choose among the result kinds. MOSES2 takes those counts and choices back and fills the storage
 * arrays, placing each block by its position in the file, since no period or heading is compared
 * again. IORDER ties the two together: it tells MOSES2 whether MOSES1 reversed the frequencies.
 * Both write ierr only on failure, so the caller must clear it before each call.
 */
#include "importers/moses_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/list_read.h"
#include "base/units.h"
#include "dialogue/menus.h"
#include "dialogue/text_helpers.h"
#include "importers/outside_text_file.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

namespace bs = body_store;

constexpr std::int32_t kDofs = 6;
constexpr std::int32_t kMatrix = 36;
// One leading value that is not used, then four groups of six, one value per degree of freedom.
constexpr std::int32_t kForceValues = 25;
// Row, column and start index in ADDM.
constexpr std::int32_t kElementWords = 3;
// The presets that mark an entry no value was read into.
constexpr double kScanSentinel = -999.0;
constexpr double kBlockSentinel = -9999.99;
constexpr float kHeadingShift = 180.0f;
constexpr float kDepth = 9999.0f;
// Only printed for the user; nothing read from the file is converted with it.
constexpr float kWaterDensity = 1.025f;

void terminal(std::int32_t iterm, std::string_view line) { write_line(iterm, line); }

// The lines of the value list that `keyword` opens on the current line.
int keyword_list(OutsideTextFile& file, std::string_view keyword, std::span<double> list,
                 double sentinel) {
  // Entries that receive no value keep the sentinel, which is what lets the caller count the
  // values read.
  std::fill(list.begin(), list.end(), sentinel);
  // Columns count from 1 and 0 means absent, so the sum is the column just behind the keyword:
  // "-PERIOD" in column 1 gives 8. The keyword must therefore be on the current line, as it is
  // after a successful search.
  return file.value_list(file.column_of(keyword) + static_cast<std::int32_t>(keyword.size()),
                         list, sentinel);
}

// Reads on to the first line holding `keyword`; false at the end of the file.
bool search(OutsideTextFile& file, std::string_view keyword, std::int32_t* count = nullptr) {
  // A new line is read before the first test, so a keyword on the line already current is not
  // seen. Callers that may stand on such a line step back first.
  while (file.read_line() == 0) {
    if (count != nullptr) ++*count;
    if (file.column_of(keyword) > 0) return true;
  }
  return false;
}

}  // namespace

void MOSES1(std::int32_t LUN, std::int32_t& NFREQ, std::int32_t MAXPER, std::span<float> PERIOD,
            std::int32_t& NDIR, std::int32_t MAXHEA, std::span<float> HEAD, bool& LADDM,
            bool& LEXCF, bool& LDRIFT, float& DEPTH, std::int32_t& IORDER, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr) {
  // Cleared before anything can fail, so an early return offers no kind of result.
  LADDM = LEXCF = LDRIFT = false;
  NFREQ = 0;
  NDIR = 0;
  IORDER = 0;
  // The limits are cut to the real room of the arrays, and a negative limit becomes 0.
  MAXPER = std::clamp<std::int32_t>(MAXPER, 0, static_cast<std::int32_t>(PERIOD.size()));
  MAXHEA = std::clamp<std::int32_t>(MAXHEA, 0, static_cast<std::int32_t>(HEAD.size()));
  std::fill(PERIOD.begin(), PERIOD.end(), static_cast<float>(kScanSentinel));
  std::fill(HEAD.begin(), HEAD.end(), static_cast<float>(kScanSentinel));
  terminal(ITERM, "");
  terminal(ITERM, "     ** Reading from MOSES \".hyd\" - file **");
  terminal(ITERM, "");
  terminal(ITERM, "     ORVA Korvel assumes units in tons");
  terminal(ITERM, "");
  terminal(ITERM, Line().x(5).a("Density of water assumed by ORVA    :").f(kWaterDensity, 12, 3)
                      .a(" tons/m3").str());
  DEPTH = kDepth;
  auto both = [&](std::string_view line) {
    write_line(ITERM, line);
    if (IUNIT != ITERM) write_line(IUNIT, line);
  };
  // Returns nothing, so "return refuse(...)" reports, sets ierr and leaves MOSES1 in one
  // statement.
  auto refuse = [&](std::string_view what) {
    both("");
    both(Line().x(5).a("*** ERROR *** ").a(what).str());
    ierr = -1;
  };

  OutsideTextFile file(LUN);
  // The whole file is checked before any value is taken from it, which leaves it at its end and
  // makes the second rewind necessary.
  file.rewind();
  // No backslash anywhere in the file.
  for (std::int32_t line = 1; file.read_line() == 0; ++line) {
    if (file.column_of("\\") == 0) continue;
    ierr = -1;
    // The terminal, then the print file.
    auto report = [&](std::int32_t unit) {
      write_line(unit, "");
      write_line(unit, "");
      write_line(unit, "     *** ERROR ***");
      write_line(unit, Line().x(5).a("Error detected at line ").i(line, 5)
                           .a(" of the MOSES output file").str());
      write_line(unit, "     All backslashes must be removed from file");
      write_line(unit, "");
    };
    report(ITERM);
    if (IUNIT != ITERM) report(IUNIT);
    return;
  }

  bool amass = false, damp = false, force = false, drift = false;
  file.rewind();
  if (search(file, "-PERIOD")) {
    // One entry beyond the list's room tells a list that does not fit.
    std::vector<double> periods(static_cast<std::size_t>(MAXPER) + 1);
    keyword_list(file, "-PERIOD", periods, kScanSentinel);
    const std::int32_t n = OutsideTextFile::leading_values(periods, kScanSentinel);
    // The list has one entry more than MAXPER, so n can exceed the limit by one at most; the
    // message cannot tell the true number.
    if (n > MAXPER) {
      return refuse(Line().a("More than").i(MAXPER, 4).a(" periods in the MOSES file").str());
    }
    const View1<const double> period(periods);
    for (std::int32_t k = 1; k <= n; ++k) {
      // A zero period has no frequency.
      if (period(k) <= 0.0) {
        return refuse(Line().a("A period of the MOSES file is not positive:")
                          .g(period(k), 14, 6).str());
      }
    }
    NFREQ = n;
    terminal(ITERM, "");
    terminal(ITERM, Line().x(5).a("Results found for ").i(NFREQ, 3).a(" frequencies").str());
    // Compared as read: a single period meets the preset of the second.
    IORDER = static_cast<float>(period(1)) > static_cast<float>(period(2)) ? -1 : 0;
    const View1<float> freq(PERIOD);
    for (std::int32_t k = 1; k <= NFREQ; ++k)
      freq(k) = kTwoPiF / static_cast<float>(period(k));
    // Only the first two periods decide, and nothing is sorted. Periods 20 15 10 give 0.314 0.419
    // 0.628, already ascending, with IORDER -1. Periods 10 15 20 give 0.628 0.419 0.314 with
    // IORDER 0 and are turned round here. MOSES2 must mirror this in index_of.
    if (IORDER == 0) std::reverse(PERIOD.begin(), PERIOD.begin() + NFREQ);

    // The line the continuation read stopped on may hold the next keyword.
    file.backspace();
    // The search only goes forward, so a heading list placed before the period list is not found.
    if (search(file, "-HEADING")) {
      std::vector<double> headings(static_cast<std::size_t>(MAXHEA) + 1);
      keyword_list(file, "-HEADING", headings, kScanSentinel);
      const std::int32_t m = OutsideTextFile::leading_values(headings, kScanSentinel);
      if (m > MAXHEA) {
        return refuse(Line().a("More than").i(MAXHEA, 4).a(" headings in the MOSES file").str());
      }
      NDIR = m;
      const View1<float> head(HEAD);
      const View1<const double> heading(headings);
      // File order is kept, because MOSES2 stores by heading position. The shift does not wrap: 0,
      // 90 and 270 become -180, -90 and 90.
      for (std::int32_t k = 1; k <= NDIR; ++k)
        head(k) = static_cast<float>(heading(k)) - kHeadingShift;
      terminal(ITERM, "");
      terminal(ITERM,
               Line().x(5).a("Results found for ").i(NDIR, 3).a(" wave directions").str());
      // Likewise after the heading list: its stop line is scanned for the block keywords.
      file.backspace();
      // Runs to the end of the file; one occurrence after the heading list is enough to set a flag
      // for good.
      while (file.read_line() == 0) {
        amass = amass || file.column_of("H_AMASS") > 0;
        damp = damp || file.column_of("H_DAMP") > 0;
        force = force || file.column_of("H_FORCE") > 0;
        drift = drift || file.column_of("M_DRIFT") > 0;
      }
    }
  }
  // Offered only as a pair, since MOSES2 expects both blocks for each period.
  LADDM = amass && damp;
  LEXCF = force;
  LDRIFT = drift;

  terminal(ITERM, "");
  terminal(ITERM, "");
  terminal(ITERM, "     The following results can be read from the MOSES output file:");
  terminal(ITERM, "");
  if (LADDM) terminal(ITERM, "     Added mass and damping");
  if (LEXCF) terminal(ITERM, "     Exciting forces");
  if (LDRIFT) terminal(ITERM, "     Drift forces - momentum conservation (3 DOF)");
  std::array<std::int32_t, 2> idword{};
  // A kind that was not found is not asked about. Once a question is stopped, ierr is negative and
  // the remaining ones are skipped; any answer other than 1 drops the kind.
  auto ask = [&](bool& kind, std::string_view question, std::int32_t label) {
    if (!kind || ierr < 0) return;
    std::int32_t idef = 1, ians = 0, status = 0;
    YESNO(IFILE, IRESU, idword, question, idef, ians, status);
    if (status < 0) {
      ierr = -1;
      ERRMES("MOSES1", label, IUNIT, ierr);
      return;
    }
    kind = ians == 1;
  };
  ask(LADDM, "Read added mass and damping ?", 710);
  ask(LEXCF, "Read exciting forces ?", 720);
  ask(LDRIFT, "Read drift forces - momentum conservation ?", 750);
}

// NFREQ, NDIR and IORDER must come from the scan of the same file. Each kind starts again from the
// top, so the kinds may stand in any order relative to each other, but the blocks within a kind
// must follow the period and heading lists. After a failure the arrays may be partly filled.
void MOSES2(std::int32_t LUN, std::int32_t NFREQ, std::int32_t NDIR, bool LADDM,
            std::int32_t& NELEM, bool LEXCF, bool LDRIFT, std::int32_t IORDER,
            std::span<float> RMASS, std::span<std::int32_t> IADDM, std::span<float> ADDM,
            std::span<float> EXCF, std::span<float> DRIFT, View1<std::int32_t> IRBDY, float GRAV,
            std::int32_t IQUIET, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr) {
  const auto read_flags = bs::body_status(IRBDY);
  // Captured by reference in fail, so it must be set before a step for the message to name that
  // step.
  std::int32_t label = 300;
  // Lines read by search since the last rewind; each rewind below has to reset it.
  std::int32_t count = 0;
  const bool quiet = IQUIET != 0;
  // Report lines: the print file first, then the terminal unless quiet.
  auto say = [&](std::string_view line) {
    write_line(IUNIT, line);
    if (!quiet && ITERM != IUNIT) write_line(ITERM, line);
  };
  auto fail = [&] {
    ierr = -1;
    ERRMES("MOSES2", label, IUNIT, ierr);
  };
  auto fail_at_line = [&] {
    fail();
    say("");
    say("");
    say(Line().x(5).a("Error detected at line ").i(count, 5).a(" of the MOSES output file").str());
  };
  OutsideTextFile file(LUN);
  auto fail_on_line = [&] {
    say("");
    say("");
    say("     Error in reading the following line:");
    say(file.line().substr(0, 60));
    say("");
    fail_at_line();
  };
  // Taken as 64-bit values so that the size products below cannot overflow 32 bits.
  const std::int64_t f = NFREQ, d = NDIR;
  // Only the arrays of requested kinds are checked, so the others may be empty. With 3 frequencies
  // ADDM needs 73 * 3 = 219 words; with 1 frequency and 2 headings EXCF needs 2 + 1 + 24 = 27.
  if (NFREQ < 0 || NDIR < 0 || RMASS.empty() ||
      IRBDY.size() < bs::BodyStat::kDriftForces.position() + kDofs ||
      (LADDM &&
       (std::ssize(IADDM) < kElementWords * kMatrix || std::ssize(ADDM) < (2 * kMatrix + 1) * f)) ||
      (LEXCF && std::ssize(EXCF) < d + f + 12 * d * f) ||
      (LDRIFT && std::ssize(DRIFT) < d + f + 6 * d * f)) {
    say("     *** ERROR *** The MOSES storage arrays do not match the counts");
    return fail();
  }
  // Shared by the damping, force and drift lists, which need 36, 25 and 12 NDIR + 1 entries. The
  // minimum of 61 covers the first two; the drift list decides from 6 headings on, with 73.
  std::vector<double> scratch(static_cast<std::size_t>(std::max<std::int64_t>(12 * d + 1, 61)));
  // Separate from scratch, because the damping values held there are still needed after this list
  // is read.
  std::array<double, kMatrix> amass{};

  file.rewind();
  if (!search(file, "-dimen", &count)) return fail_at_line();
  if (file.column_of("Meters") == 0) {
    fail();
    say("");
    say("");
    say("     *** MOSES has to be run with SI-units ***");
    say("      \"-dimen\" at file *.hyd has to be \"Meters\"");
    return;
  }
  // Applies to excitation and drift only; added mass and damping are multiplied by the body mass
  // instead.
  float scale = 1.0f;
  if (file.column_of("M-Tons") > 0) {
    scale = GRAV;
    const std::array<std::string, 4> lines = {
        "", "     Text:    M-Tons    found,",
        Line().x(5).a("Results will be scaled with:").f(scale, 6, 2).str(), ""};
    // The terminal comes first here, unlike in say. If both units are the same the text appears
    // once, even when quiet.
    for (const std::string& l : lines) {
      if (!quiet) write_line(ITERM, l);
      if (quiet || ITERM != IUNIT) write_line(IUNIT, l);
    }
  }
  label = 400;
  if (!search(file, "HYDRODYNAMICS", &count)) return fail_at_line();
  label = 500;
  if (!search(file, "I_TOTAL", &count)) return fail_at_line();
  {
    std::array<std::string, 50> words;
    words.fill(std::string(16, ' '));
    // Status starts as an error, so a line with fewer than four words ends in the same report as a
    // mass that is no number.
    std::int32_t nchar = OutsideTextFile::kLineLength, nword = 0, status = 1;
    SPLIT(file.line(), nchar, words, nword, static_cast<std::int32_t>(words.size()));
    float mass = 0.0f;
    if (nword >= 4) {
      std::string word = words[3];
      std::int32_t ival = 0;
      const std::int32_t len = std::max<std::int32_t>(LENNTO(word, 16), 1);
      RICONV(mass, ival, word, len, status);
    }
    // A mass that cannot be read must not silently scale the added mass and damping by 1.
    if (status != 0) return fail_on_line();
    RMASS[0] = mass;
  }
  const float mass = RMASS[0];
  // Maps a block's place in the file to its frequency index. With 3 frequencies block 1 goes to
  // index 1 for IORDER -1, and to index 3 after a reversal.
  auto index_of = [&](std::int32_t period) { return IORDER == -1 ? period : NFREQ + 1 - period; };

  if (LADDM) {
    read_flags(bs::BodyStat::kFrequencyAddedMass) = 1;
    NELEM = kMatrix;
    const View1<std::int32_t> list(IADDM);
    // Elements run row by row, each owning 2 NFREQ words behind the first NFREQ words of ADDM.
    // Element 8 is (2,2) and starts at 15 NFREQ + 1; element 36 is (6,6) and starts at 71 NFREQ +
    // 1.
    for (std::int32_t k = 1; k <= kMatrix; ++k) {
      list(kElementWords * k - 2) = (k - 1) / kDofs + 1;
      list(kElementWords * k - 1) = (k - 1) % kDofs + 1;
      list(kElementWords * k) = (2 * k - 1) * NFREQ + 1;
    }
    file.rewind();
    count = 0;
    const View1<float> values(ADDM);
    const std::span<double> damping = std::span<double>(scratch).first(kMatrix);
    for (std::int32_t period = 1; period <= NFREQ; ++period) {
      label = 1000;
      // Damping has to precede added mass within a period, as the second search continues from
      // where the damping list ended.
      if (!search(file, "H_DAMP", &count)) return fail_at_line();
      label = 1020;
      int status = keyword_list(file, "H_DAMP", damping, kBlockSentinel);
      if (status == kIoErrBadValue) return fail_on_line();
      if (status != 0) return fail_at_line();
      label = 1030;
      if (!search(file, "H_AMASS", &count)) return fail_at_line();
      status = keyword_list(file, "H_AMASS", amass, kBlockSentinel);
      if (status != 0) return fail_at_line();
      const std::int32_t t = index_of(period);
      const View1<const double> a(amass), b(damping);
      for (std::int32_t k = 1; k <= kMatrix; ++k) {
        // Must agree with the start index stored in IADDM. With 3 frequencies element 1 has added
        // mass in words 4 to 6 and damping in 7 to 9; the last damping word of element 36 is 214 +
        // 3 + 2 = 219.
        const std::int32_t s = (2 * k - 1) * NFREQ + 1;
        values(s + t - 1) = static_cast<float>(a(k)) * mass;
        values(s + NFREQ + t - 1) = static_cast<float>(b(k)) * mass;
      }
    }
  } else {
    // With the matrices skipped, a failure in the excitation part is reported under this label.
    label = 2000;
  }

  const std::int32_t cells = NDIR * NFREQ;
  if (LEXCF) {
    // The main word holds the number of degrees of freedom, and the six words set next mark each
    // one as present.
    read_flags(bs::BodyStat::kWaveTrf) = kDofs;
    for (std::int32_t k = 1; k <= kDofs; ++k) read_flags.at(bs::BodyStat::kWaveTrf, k) = 1;
    file.rewind();
    count = 0;
    const View1<float> a(EXCF);
    const std::span<double> values = std::span<double>(scratch).first(kForceValues);
    const View1<const double> x(values);
    for (std::int32_t period = 1; period <= NFREQ; ++period) {
      const std::int32_t t = index_of(period);
      // Headings vary fastest in the file: all blocks of one period come before those of the next.
      for (std::int32_t j = 1; j <= NDIR; ++j) {
        if (!search(file, "H_FORCE", &count)) return fail_at_line();
        const int status = keyword_list(file, "H_FORCE", values, kBlockSentinel);
        if (status == kIoErrBadValue) return fail_on_line();
        if (status != 0) return fail_at_line();
        for (std::int32_t dof = 1; dof <= kDofs; ++dof) {
          // Word of the imaginary part, with the real part just before it. For 1 frequency and 2
          // headings, the first pair lies in words 4 and 5 behind the 3 leading words, and the
          // last pair ends at 3 + 20 + 4 = 27, the full size.
          const std::int32_t w = NFREQ + NDIR + 2 * cells * (dof - 1) + 2 * NDIR * (t - 1) + 2 * j;
          // Each part is the sum of two groups: degree of freedom 1 takes values 2 and 14 for the
          // real part, 8 and 20 for the imaginary part.
          a(w - 1) = (static_cast<float>(x(1 + dof)) + static_cast<float>(x(13 + dof))) * scale;
          a(w) = (static_cast<float>(x(7 + dof)) + static_cast<float>(x(19 + dof))) * scale;
        }
      }
    }
  } else {
    label = 3000;
  }

  if (LDRIFT) {
    read_flags(bs::BodyStat::kDriftForces) = kDofs;
    for (std::int32_t k = 1; k <= kDofs; ++k) read_flags.at(bs::BodyStat::kDriftForces, k) = 1;
    file.rewind();
    count = 0;
    const View1<float> a(DRIFT);
    const std::span<double> values = std::span<double>(scratch).first(12 * static_cast<std::size_t>(NDIR) + 1);
    const View1<const double> x(values);
    for (std::int32_t period = 1; period <= NFREQ; ++period) {
      // One block covers all headings of a period, so there is no search per heading as for
      // excitation.
      if (!search(file, "M_DRIFT", &count)) return fail_at_line();
      const int status = keyword_list(file, "M_DRIFT", values, kBlockSentinel);
      if (status == kIoErrBadValue) return fail_on_line();
      if (status != 0) return fail_at_line();
      const std::int32_t t = index_of(period);
      // Each heading owns 12 values, of which the even positions are used: 2, 4 to 12 for heading
      // 1 and 14, 16 to 24 for heading 2. Storage runs by degree of freedom, then frequency, then
      // heading.
      for (std::int32_t j = 1; j <= NDIR; ++j)
        for (std::int32_t dof = 1; dof <= kDofs; ++dof)
          a(NFREQ + NDIR + cells * (dof - 1) + NDIR * (t - 1) + j) =
              static_cast<float>(x(12 * (j - 1) + 2 * dof)) * scale;
    }
  }
}

}  // namespace orva
