/*
 * Runs the menu for one body, whose data live in numbered arrays of a shared store. INPBDY
 * allocates the body's index and status arrays, asks for a name and type, then loops over the menu
 * and hands each choice to a reader, writer, presenter, MODBDY or LSTBDY. The status words tie
 * these together: they decide which calculations MODBDY lets start and which groups LSTBDY names.
 * Before an action that may change the body, INPBDY takes a copy in a BodyKeeper, and a failed
 * action in an interactive run is undone from it. Errors travel as negative status values, and
 * leaving INPBDY by either route releases the arrays.
 */
#include "inputprog/body_menu.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "importers/read_body_menu.h"
#include "inputprog/motion_transfer.h"
#include "inputprog/presentation.h"
#include "inputprog/retardation.h"
#include "records/store_shorthands.h"
#include "runadmin/print_pages.h"
#include "runadmin/unit_texts.h"
#include "store/dms.h"
#include "store/dms_free.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_writer.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace arr = body_store::array;
namespace idx = body_store::BodyIdx;
namespace st = body_store::BodyStat;

// Both release_body and BodyKeeper work on this range, so what a release removes is what a restore
// can rebuild. Changing one end changes both.
constexpr I32 kFirstBodyArray = 15;
constexpr I32 kLastBodyArray = 93;

void lines(I32 unit, std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) write_line(unit, t);
}

View1<I32> ints(std::span<I32> iwa, I32 a) { return dms::array_view<I32>(iwa, a); }

// Releases the body's arrays 15-93 (their definitions stay) and zeroes the words they held.
void release_body(std::span<I32> iwa, I32 free_at_entry, I32 label, I32& ierr) {
  // The free pointer has to be read before the release, because it marks the end of the words in
  // use that are to be cleared.
  const I32 free_now = DMSGET(iwa, dms::kPointers, dms::kFreePointer.position());
  // The minus sign on the second number makes the pair a range, 15 through 93, rather than two
  // single arrays.
  DMSFR5(iwa, kFirstBodyArray, -kLastBodyArray, 0, 0, 0, label, ierr);
  const View1<I32> w(iwa);
  // The end is exclusive: with 5001 at entry and 8001 now, words 5001 to 8000 become zero.
  // Whatever was allocated since entry is wiped, so nothing that must outlive the body may be
  // allocated after free_at_entry is taken. The loop also runs when the release reported an error.
  for (I32 k = free_at_entry; k < free_now && k <= w.size(); ++k) w(k) = 0;
}

// What an action of the body menu may change: the body's arrays 15-93 (with their sizes and
// values), the text storage, the environment record, the unit names, the identifier and the
// importers' word. A failed action puts them back, so that the user keeps the body as it was
// before it (a mistyped file name on a second import does not wipe the first).
class BodyKeeper {
 public:
  // Copies the values out of the store, so later releases and allocations there cannot alter the
  // copy. The cost is a full copy of the body for each action.
  BodyKeeper(std::span<const I32> iwa, const std::string& bodyid, I32 idrift)
      : names_(unit_names()), bodyid_(bodyid), idrift_(idrift) {
    for (I32 a = kFirstBodyArray; a <= kLastBodyArray; ++a) {
      // An array without a positive entry here is not allocated. It is left out of the copy, so a
      // restore leaves it unallocated too, even if the failed action had created it.
      if (DMSINF(iwa, a, 3) <= 0) continue;
      arrays_.push_back({a, DMSINF(iwa, a, 1), DMSINF(iwa, a, 2), words(iwa, a)});
    }
    text_ = words(iwa, arr::kText);
    env_ = words(iwa, arr::kEnvironment);
  }
  // False when the store refuses an array again (then reported under `label`).
  bool restore(std::span<I32> iwa, I32 free_at_entry, std::string& bodyid, I32& idrift,
               I32 label) const {
    I32 s = 0;
    // The present arrays go first, including those the failed action made or resized, so that the
    // old ones can be allocated again with their former sizes.
    release_body(iwa, free_at_entry, label, s);
    if (s < 0) return false;
    for (const Array& a : arrays_) {
      I32 p = 0;
      // Number and sizes are replayed, not the old address. An array may therefore come back at
      // another position, and views taken before a restore must not be used after it.
      DEFAL1(iwa, a.number, a.n, a.nwpe, p, label, s);
      if (s < 0) return false;
      put(iwa, a.number, a.words);
    }
    // The text storage and the environment record are overwritten where they stand, without a new
    // allocation.
    put(iwa, arr::kText, text_);
    put(iwa, arr::kEnvironment, env_);
    unit_names() = names_;
    bodyid = bodyid_;
    idrift = idrift_;
    return true;
  }

 private:
  // One saved array: its number, the two sizes DEFAL1 needs to allocate it again, and a copy of
  // its words.
  struct Array {
    I32 number, n, nwpe;
    std::vector<I32> words;
  };
  // The extent counts words from 1 while the span counts from 0, hence the minus one: first 101
  // with 36 words gives elements 100 to 135. An empty extent returns before an iterator is formed
  // from it.
  static std::vector<I32> words(std::span<const I32> iwa, I32 a) {
    const dms::Extent e = dms::array_extent(iwa, a);
    if (e.nwords <= 0) return {};
    const auto first = iwa.begin() + (e.first - 1);
    return {first, first + e.nwords};
  }
  static void put(std::span<I32> iwa, I32 a, const std::vector<I32>& w) {
    const dms::Extent e = dms::array_extent(iwa, a);
    const std::size_t room = static_cast<std::size_t>(std::max<std::int64_t>(e.nwords, 0));
    // Copies no more words than the array now has, so a saved copy longer than its target cannot
    // run into the next array. If the copy is shorter, the remaining words keep their values.
    const std::size_t n = std::min(w.size(), room);
    std::copy_n(w.begin(), n, iwa.begin() + (e.first - 1));
  }
  std::vector<Array> arrays_;
  std::vector<I32> text_, env_;
  UnitNames names_;
  std::string bodyid_;
  I32 idrift_;
};

}  // namespace

// Lists on the terminal the groups whose status word is set. It reads the two arrays and changes
// nothing in the body; ierr can change only through RETCON.
void LSTBDY(std::span<const I32> IDX, std::span<const I32> ISTAT, I32& IFILE, I32& IRESU,
            I32 ITERM, I32 /*IUNIT*/, I32& ierr) {
  const auto s = body_store::body_status(View1<const I32>(ISTAT));
  const auto k = body_store::body_index(View1<const I32>(IDX));
  write_line(ITERM, "");
  write_line(ITERM, Line().x(5).a("Status BODY data").str());
  write_line(ITERM, Line().x(5).a(std::string(16, '-')).str());
  // Counts terminal lines: three for the heading just written, then two for each group, a blank
  // and a text.
  I32 count = 3;
  const auto item = [&](bool present, std::string_view text) {
    if (!present) return;
    count += 2;
    if (text.empty()) return;
    write_line(ITERM, "");
    write_line(ITERM, Line().x(5).a(text).str());
  };
  const I32 type = k(idx::IBDTYP);
  item(s(st::kLocation) == 1, "Body location data");
  item(s(st::kGeometry) == 1, "Body geometry data");
  item(s(st::kMassCoefficients) == 1, "Body mass data");
  // The same status word stands for either kind of added mass, so the body type picks the wording.
  // For another type the text is empty, and item then counts the group without writing it.
  item(s(st::kAddedMass) == 1, type == 1   ? "Added mass at infinite frequency"
                               : type == 2 ? "Added mass at zero frequency"
                                           : "");
  item(s(st::kRetardation) == 1, "Retardation functions");
  item(s(st::kFrequencyAddedMass) == 1, "Freq. dep added mass and damping");
  item(s(st::kStiffnessGiven) == 1, "Hydrostatic stiffness");
  item(s(st::kLinearDamping) == 1, "Linear damping matrix");
  item(s(st::kQuadraticDamping) == 1, "Quadratic damping matrix");
  item(s(st::kWaveTrf) > 0, "First order wave excitation");
  item(s(st::kMotionTrf) > 0, "Motion transfer functions (RAO)");
  item(s(st::kWindCoefficients) == 1, "Wind force coefficients");
  item(s(st::kLinearCurrent) == 1, "Linear current drag coefficients");
  item(s(st::kQuadraticCurrent) == 1, "Quadratic current drag coefficients");
  item(s(st::kDriftForces) > 0, "Wave drift force coefficients");
  // This status word is a choice of method, not a flag: 1 and 2 select different texts, so at most
  // one of these two lines appears.
  item(s(st::kDriftDamping) == 1, "Wave drift damping - simplified method (ICOF=1)");
  item(s(st::kDriftDamping) == 2, "Wave drift damping - Newman");
  // Status words of the groups this program only lists.
  item(s(st::kRollTank) == 1, "Roll damping tank");
  item(s(st::kSmallBody) == 1, "Small-volume hydrodynamic data");
  item(s(st::kPositioningElements) == 1, "Positioning elements");
  item(s(st::kDpGroup) == 1, "Dynamic positioning");
  item(s(st::kSpecifiedForces) == 1, "Specified forces");
  item(s(st::kExternalForceGroup) == 1, "External forces");
  item(s(st::kThrusters) == 1, "Positioning thrusters");
  item(s(st::kSlenderElements) == 1, "Distributed hydrodynamic forces");
  item(s(st::kExternalForces2) == 1, "External forces");
  item(s(st::kQtf) > 0, "Quadratic transfer functions");
  // True from the fourth group on: three groups give 3 + 3 * 2 = 9, four give 11. A shorter list
  // returns without calling RETCON.
  if (count > 9) {
    std::array<I32, 2> idword = {0, 0};
    RETCON(IFILE, IRESU, idword, 1, ierr);
  }
}

// Submenu for data calculated from other data of the same body. Each case first checks that its
// input is defined, then asks before replacing a result that exists, and only then calculates. A
// missing input or a refusal leads back to the menu; a failed call ends the submenu with ierr =
// -1, upon which INPBDY decides whether the body is restored.
void MODBDY(std::span<I32> iwa, I32& IFILE, I32& IRESU, I32 ITERM, I32 IUNIT, I32& ierr) {
  // The label tells ERRMES where a failure arose. The fail lambda holds it by reference, so it has
  // to be set before the step it describes.
  I32 label = 100;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("MODBDY", label, IUNIT, ierr);
  };
  std::array<I32, 2> idword = {0, 0};
  static const std::array<std::string, 4> kEntries = {
      pad("Retardation functions from added mass and damping", 60),
      pad("Added mass and damping from retardation functions", 60),
      pad("Motion transfer functions (RAO)", 60), pad("Transformation to other local origin", 60)};
  // These are views into the store, not copies. An assignment through k or s, such as the new body
  // type or the damping status, changes the body itself.
  const auto k = body_store::body_index(ints(iwa, arr::kBodyIdx));
  const auto s = body_store::body_status(ints(iwa, arr::kBodyStat));
  const std::span<I32> stat = s.words().all();
  // The entry number is counted from 1 and must equal the menu choice, since it picks the text
  // that names the calculation.
  const auto impossible = [&](I32 entry, std::string_view reason) {
    write_line(ITERM, "");
    write_line(ITERM, Line().x(5).a("Impossible to calculate").str());
    write_line(ITERM, Line().x(5).a(View1{kEntries}(entry)).str());
    write_line(ITERM, Line().x(5).a(reason).str());
  };
  // Gives two answers. The return value is false only when the question itself failed, which
  // callers treat as an error; go tells whether the user agreed. Without an existing result
  // nothing is asked and go is true.
  const auto proceed = [&](bool defined, std::string_view question, bool& go) {
    go = true;
    if (!defined) return true;
    I32 idef = 0, yes = 0, st2 = 0;
    YESNO(IFILE, IRESU, idword, question, idef, yes, st2);
    if (st2 < 0) return false;
    go = yes == 1;
    return true;
  };
  // The rule is the number of dashes under the text and is counted by hand: 43 for the added mass
  // message, 52 for the motion one. A changed text needs a new number. PGCHCK gets 4 for the two
  // blank lines, the text and the dashes.
  const auto done = [&](std::string_view text, I32 rule) {
    PGCHCK(4);
    for (const I32 unit : {IUNIT, ITERM}) {
      lines(unit, {"", ""});
      write_line(unit, Line().x(5).a(text).str());
      write_line(unit, Line().x(5).a(std::string(static_cast<std::size_t>(rule), '-')).str());
    }
  };
  for (;;) {
    label = 500;
    std::string title = "Body modification";
    I32 choice = -1, st2 = 0;
    MENU(IFILE, IRESU, idword, title, 4, kEntries, 1, choice, st2);
    if (st2 < 0) return fail();
    bool go = true;
    I32 s3 = 0;
    switch (choice) {
      case kMenuReturn:
        return;
      case 1:
        // Cases 1 and 2 are inverses: each needs the group that the other one produces.
        if (s(st::kFrequencyAddedMass) == 0) {
          impossible(1, "Added mass and damping has not been defined");
          break;
        }
        if (!proceed(s(st::kRetardation) > 0,
                     "Retardation fuctions have already been defined, continue ?", go)) {
          return fail();
        }
        // The break leaves only the switch, so a refusal shows the menu again with the old data
        // untouched.
        if (!go) break;
        label = 1000;
        RETARD(iwa, k(idx::kAddedMassFrequencies), k(idx::kAddedMassTerms), stat, k(idx::NRET),
               IFILE, IRESU, ITERM, IUNIT, s3);
        if (s3 < 0) return fail();
        // Asked only after RETARD has succeeded. The type is a word of the index array, so a yes
        // also changes how LSTBDY words the added mass.
        if (k(idx::IBDTYP) != 1) {
          I32 idef = 1, yes = 0;
          YESNO(IFILE, IRESU, idword, "Change body type, IBDTYP to 1 (total motion, 6 DOF) ?", idef,
                yes, s3);
          if (s3 < 0) return fail();
          if (yes == 1) k(idx::IBDTYP) = 1;
        }
        break;
      case 2:
        if (s(st::kRetardation) == 0) {
          impossible(2, "Retardation functions have not been defined");
          break;
        }
        if (!proceed(s(st::kFrequencyAddedMass) > 0,
                     "Added mass and damping have already been defined, continue ?", go)) {
          return fail();
        }
        if (!go) break;
        label = 2000;
        CMADAM(iwa, k(idx::kAddedMassFrequencies), k(idx::kAddedMassTerms), stat, k(idx::NRET),
               IUNIT, s3);
        if (s3 < 0) return fail();
        done("Added mass and damping have been calculated", 43);
        break;
      case 3: {
        if (s(st::kMassCoefficients) == 0) {
          impossible(3, "Mass data have not been defined");
          break;
        }
        if (s(st::kStiffnessGiven) == 0) {
          impossible(3, "Stiffness data have not been defined");
          break;
        }
        if (s(st::kWaveTrf) == 0) {
          impossible(3, "Excitation forces have not been defined");
          break;
        }
        if (s(st::kFrequencyAddedMass) == 0) {
          impossible(3, "Added mass and damping have not been defined");
          break;
        }
        if (!proceed(s(st::kMotionTrf) > 0, "Motion TRF's (RAO) already defined. Continue?", go)) {
          return fail();
        }
        if (!go) break;
        label = 3000;
        // The old array is released first, since its size may not fit the present directions and
        // frequencies.
        if (DMSINF(iwa, arr::kMotionTrf, 3) > 0) DMSFRE(iwa, arr::kMotionTrf, label, s3);
        if (s3 < 0) return fail();
        // The motion array takes the excitation's layout: RAOCAL writes each freedom whose
        // excitation start word is set at that word, so the array reaches the last such block
        // (a freedom the listing left out still has its block).
        const I32 nd = k(idx::kWaveTrfDirections), nf = k(idx::kWaveTrfFrequencies);
        // Two words for each pair of direction and frequency. The 64-bit product keeps large
        // counts from overflowing, and negative counts are taken as zero.
        const std::int64_t block = 2LL * std::max(nd, 0) * std::max(nf, 0);
        std::int64_t words = std::int64_t{std::max(nd, 0)} + std::max(nf, 0);
        // Start words count from 1, so a block ends at start - 1 + block. With 2 directions and 10
        // frequencies the array begins with 12 words and a block is 40; a last block starting at
        // 213 gives 212 + 40 = 252 words. A start of zero means no block.
        for (I32 d = 1; d <= 6; ++d) {
          const I32 start = k.at(idx::kWaveTrfDofs, d - 1);
          if (start > 0) words = std::max(words, start - 1 + block);
        }
        label = 3100;
        // Has to come before the cast to I32 below, which would cut off a larger size and allocate
        // too short an array. The bound is 536870911 words.
        if (words > std::numeric_limits<I32>::max() / 4) {
          write_line(IUNIT, Line().x(5).a("The motion transfer functions would take more than")
                                .a(" a store array holds").str());
          return fail();
        }
        I32 p = 0;
        DEFAL1(iwa, arr::kMotionTrf, static_cast<I32>(words), 1, p, label, s3);
        label = 3110;
        // The pointers themselves are not kept; the loop asks whether each array RAOCAL depends on
        // can be located. After a first failure, that of DEFAL1 included, the other lookups are
        // skipped.
        for (const I32 a : {arr::kCog, arr::kMassCoefficients, arr::kAddedMassEntries,
                            arr::kAddedMassValues, arr::kStiffness, arr::kWaveForceTrf}) {
          if (s3 >= 0) DMSPNT(iwa, a, p, label, s3);
          label += 10;
        }
        if (s3 < 0) return fail();
        label = 3170;
        // Without a damping matrix the calculation goes on with 36 zeros. The status word is set
        // before RAOCAL, which receives the status array, and it stays set: the matrix then counts
        // as defined in the list and in later calculations.
        if (s(st::kLinearDamping) < 1) {
          DEFAL1(iwa, arr::kLinearDamping, 36, 1, p, label, s3);
          if (s3 < 0) return fail();
          const View1<float> bl = dms::array_view<float>(iwa, arr::kLinearDamping);
          for (I32 e = 1; e <= 36; ++e) bl(e) = 0.0f;
          s(st::kLinearDamping) = 1;
        }
        RAOCAL(iwa, k.words().all(), stat, IUNIT, s3);
        if (s3 < 0) return fail();
        done("Motion transfer functions (RAO) have been calculated", 52);
        break;
      }
      default:
        break;
    }
  }
}

// Needs the control array in the store, as it holds the lengths of the index and status arrays. On
// return ierr is 0 after a confirmed exit; a failure goes through fail, which sets it to -1 before
// reporting.
void INPBDY(std::span<I32> iwa, const InputProgramRun& run, I32& ierr) {
  I32 label = 200;
  // Must be read before the first allocation below, because release_body clears from this word
  // onward.
  const I32 free_at_entry = DMSGET(iwa, dms::kPointers, dms::kFreePointer.position());
  const I32 iunit = run.iunit, iterm = run.iterm;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("INPBDY", label, iunit, ierr);
    // The body's arrays and tables go, so that the menu can be entered again.
    I32 s2 = 0;
    // The release has its own status s2, so its outcome does not replace the error handed to the
    // caller.
    release_body(iwa, free_at_entry, label, s2);
  };
  I32 s = 0, p = 0;
  const auto ctl = layout::record_view(
      body_store::control::kLayout,
      dms::array_view<const I32>(std::span<const I32>(iwa), arr::kControl));
  DEFAL1(iwa, arr::kBodyIdx, ctl(body_store::control::kBodyIdxLength), 1, p, label, s);
  if (s < 0) return fail();
  label = 210;
  DEFAL1(iwa, arr::kBodyStat, ctl(body_store::control::kBodyStatLength), 1, p, label, s);
  if (s < 0) return fail();
  PGCHCK(5);
  lines(iunit, {"", ""});
  write_line(iunit, Line().x(5).a(std::string(56, '*')).str());
  write_line(iunit, Line().x(5).a("* E n t e r i n g   b o d y    m a n i p u l a t i o n *").str());
  write_line(iunit, Line().x(5).a(std::string(56, '*')).str());
  std::array<I32, 2> idword = {0, 0};
  std::string bodyid = std::string(8, ' ');
  I32 idrift = 0;
  // Serves both the start, where a body must have a name and type before the menu appears, and
  // menu choice 1. It returns false only when the input call fails.
  const auto identify = [&]() {
    label = 2100;
    const std::array<std::string, 2> prompts = {"Specify body identifier", "Body type, IBDTYP"};
    // Limits come in pairs, one for each prompt: the last two, 1 and 3, belong to the body type.
    // Values are likewise matched by position, so the name is in cval[0] and the type in ival[1].
    const std::array<float, 4> limits = {0.0f, 0.0f, 1.0f, 3.0f};
    std::array<float, 2> rval{};
    std::array<I32, 2> ival = {0, 1};
    std::array<std::string, 2> cval = {pad("BODY", 16), ""};
    I32 st2 = 0;
    INPUT(run.ifile, run.iresu, idword, "Body identifier and type ", 2, "CI", prompts, limits,
          rval, ival, cval, st2);
    if (st2 < 0) return false;
    // The identifier is kept exactly 8 characters long. Padding to 16 first lets substr take 8
    // from a short name: BODY gets four blanks, and PLATFORM12 becomes PLATFORM.
    bodyid = pad(pad(cval[0], 16).substr(0, 8), 8);
    body_store::body_index(ints(iwa, arr::kBodyIdx))(idx::IBDTYP) = ival[1];
    PGCHCK(4);
    lines(iunit, {"", ""});
    write_line(iunit, Line().x(5).a("Body identifier has been defined as : ").a(bodyid).str());
    write_line(iunit, Line().x(5).a(std::string(48, '-')).str());
    return true;
  };
  if (!identify()) return fail();
  static const std::array<std::string, 7> kEntries = {
      pad("Define body type and name", 50), pad("Read body data", 50),
      pad("Not implemented - Define body data", 50), pad("Manipulate body data", 50),
      pad("Status body data", 50), pad("Present body data", 50), pad("Write body data", 50)};
  for (;;) {
    label = 500;
    std::string title = "KORVEL - body data";
    I32 choice = -1;
    s = 0;
    MENU(run.ifile, run.iresu, idword, title, 7, kEntries, 1, choice, s);
    if (s < 0) return fail();
    // Fetched anew on each pass, because an action or a restore may have allocated these arrays
    // again at another place.
    const View1<I32> k = ints(iwa, arr::kBodyIdx);
    const View1<I32> t = ints(iwa, arr::kBodyStat);
    // The choices that run under a saved copy. Listing only reads, and a failed choice 1 ends the
    // routine, so neither needs one.
    const bool acts = choice == 2 || choice == 4 || choice == 6 || choice == 7;
    std::optional<BodyKeeper> before;
    // Taken anew before each action, so a failure goes back to the result of the last successful
    // step, not to the body as first read.
    if (acts) before.emplace(std::span<const I32>(iwa), bodyid, idrift);
    switch (choice) {
      case 1:
        if (!identify()) return fail();
        break;
      case 2:
        REABDY(iwa, run.sysid, run.iniid, bodyid, idrift, run.ifile, run.iresu, run.ibatch, iterm,
               run.nrpri, run.prinam, run.ipramt, iunit, s);
        break;
      case 4:
        MODBDY(iwa, run.ifile, run.iresu, iterm, iunit, s);
        break;
      case 5:
        LSTBDY(k.all(), t.all(), run.ifile, run.iresu, iterm, iunit, s);
        break;
      case 6:
        if (run.plot_title != nullptr) *run.plot_title = pad("Body : " + bodyid, 23);
        present_body_data(iwa, run, s);
        break;
      case 7:
        WRIBDY(iwa, bodyid, idrift, run.sysid, run.iniid, run.ifile, run.iresu, run.ibatch, iterm,
               run.nrpri, run.prinam, run.ipramt, iunit, s);
        break;
      case kMenuReturn: {
        label = 7500;
        write_line(iterm, "");
        write_line(iterm, Line().x(5).a("For exit of KORVEL or reading of data for another ").str());
        write_line(iterm, Line().x(5).a("body, data should be deleted from the memory.").str());
        I32 idef = 0, yes = 0;
        YESNO(run.ifile, run.iresu, idword, "Body data will be deleted - continue ?", idef, yes, s);
        if (s < 0) return fail();
        // Any answer but yes leads back to the menu with the body intact.
        if (yes != 1) break;
        label = 7100;
        release_body(iwa, free_at_entry, label, s);
        if (s < 0) return fail();
        PGCHCK(5);
        lines(iunit, {"", ""});
        write_line(iunit, Line().x(5).a(std::string(48, '*')).str());
        write_line(iunit, Line().x(5).a("* E x i t    b o d y   m a n i p u l a t i o n *").str());
        write_line(iunit, Line().x(5).a(std::string(48, '*')).str());
        ierr = 0;
        return;
      }
      default:
        break;
    }
    if (s < 0 && acts) {
      // The reasons are above; this says what it means for the body. A batch run ends with the
      // error, an interactive one goes on with the body it had.
      const std::string what(rtrim(View1{kEntries}(choice)));
      const bool batch = run.ibatch != 0;
      // In a batch run restore is not even called, and kept is false. An interactive run can also
      // end up with false, when the store refuses an array; the body is then only partly rebuilt
      // and must not be used.
      const bool kept = !batch && before->restore(iwa, free_at_entry, bodyid, idrift, label);
      const auto say = [&](I32 unit) {
        write_line(unit, "");
        write_line(unit, Line().x(1).a("*** ERROR ***  ").a(what).a(" HAS FAILED").str());
        write_line(unit, Line()
                             .x(5)
                             .a(batch  ? "The batch run ends"
                                : kept ? "The body is kept as it was before"
                                       : "The body could not be kept")
                             .str());
      };
      say(iunit);
      // Avoids writing the message twice when the terminal and the print unit are the same.
      if (iterm != iunit) say(iterm);
      // The fail call releases whatever is left of the body. Otherwise the error counts as dealt
      // with: s is cleared, and the menu returns with the restored body.
      if (!kept) return fail();
      s = 0;
    }
    // Reached with an error only by the choices that have no saved copy, such as the status list.
    if (s < 0) return fail();
  }
}

}  // namespace orva
