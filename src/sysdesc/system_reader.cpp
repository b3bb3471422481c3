// REASYS: two scans of the system description file into the system data base.
#include "sysdesc/system_reader.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/work_array.h"
#include "bodysystem/body_system.h"
#include "cards/card_reader.h"
#include "extlink/gec_cycle.h"
#include "geometry/panelmethod_wrapper.h"
#include "runadmin/card_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/file_admin.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/stored_parameters.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/sysdb_slender_waves.h"
#include "store/dms.h"
#include "sysdesc/batch_body_count.h"
#include "sysdesc/body_init.h"
#include "sysdesc/body_reader.h"
#include "sysdesc/contact_tables.h"
#include "sysdesc/coupling_reader.h"
#include "sysdesc/environment_group.h"
#include "sysdesc/general_line_reader.h"
#include "sysdesc/hydro_coupling_reader.h"
#include "sysdesc/not_yet_built.h"
#include "sysdesc/reader_memory.h"
#include "sysdesc/sysdb_storage.h"

namespace orva {

namespace {

namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace ip = sysdb::ipdms;

// Starting size of the three line arrays during the first scan. between_scans cuts them down to
// the part that was used.
constexpr std::int32_t kScratchWords = 1000;
// Records kept per body in the force array; post_read gives each of them six values.
constexpr std::int32_t kPerBodyRecords = 29;

// The top-level group table, in search order.
enum Group {
  // These values are the one-based places in kGroups that FINDID returns, so the two lists must
  // keep the same order. kEnd has no case of its own in scan() and is handled by the default
  // branch.
  kSystem = 1,
  kBody,
  kCoupling,
  kJoint,
  kEnvironment,
  kGeneralLine,
  kHydroCoupling,
  kHla,
  kKril,
  kEnd
};
// A key is three words of four characters run together, padded with blanks: SYST DESC ORVA becomes
// SYSTDESCORVA. The entry count is also given as 10 in the FINDID call.
const std::string kGroups[] = {"SYSTDESCORVA", "BODYDATASPEC", "COUPDATA    ", "JOINDATA    ",
                               "ENVIDATASPEC", "GENELINEDATA", "HYDRCOUPDATA", "HLA COMMSPEC",
                               "KRILCOMMSPEC", "END         "};

// A batch run gets no terminal text, whatever the print level.
bool to_terminal(std::int32_t iresu, std::int32_t threshold) {
  return iresu >= threshold && !run_flags().DEFAULTS_BATCH;
}

void box(std::initializer_list<std::string_view> texts, std::int32_t unit) {
  const std::string frame = "     +" + std::string(68, '-') + "+";
  PRILFD(2, unit);
  write_line(unit, frame);
  for (const auto t : texts) {
    std::string line = "     !    " + std::string(t);
    // The frame is 5 + 1 + 68 + 1 = 75 characters wide. Cutting or padding the line to 74 puts the
    // closing mark in column 75, under the plus sign; a text longer than 64 characters loses its
    // end.
    line.resize(74, ' ');
    write_line(unit, line + "!");
  }
  write_line(unit, frame);
}

// One threshold is held against two levels: ifile decides about the print unit and iresu about the
// terminal.
void box_both(std::initializer_list<std::string_view> texts, std::int32_t ifile, std::int32_t iresu,
              std::int32_t threshold, std::int32_t lpu, std::int32_t iterm) {
  if (ifile >= threshold) box(texts, lpu);
  if (to_terminal(iresu, threshold)) box(texts, iterm);
}

// An empty line, then the text indented by one blank.
void line_message(std::string_view text, std::int32_t unit) {
  PRILFD(1, unit);
  write_line(unit, " " + std::string(text));
}

// The state of REASYS for one reading.
class SystemRead {
 public:
  // Members are initialised in the order they are declared, so nwarn_ and ledger_ are ready when
  // ctx_ is built from them. The context starts out for scan 1; REASYS replaces the units and
  // print levels before use and sets the scan number to 2 later.
  SystemRead(std::span<std::int32_t> iwa, std::span<std::int32_t> ipdms, std::int32_t& ierr,
             const GroupReaders& readers, const SequenceRoutines& sequence)
      : iwa_(iwa),
        ipdms_(ipdms),
        ierr_(ierr),
        readers_(readers),
        seq_(sequence),
        ledger_(static_cast<std::int64_t>(iwa.size())),
        ctx_{iwa, ipdms, 1, 0, 0, 0, 6, 6, 2, ierr, nwarn_, ledger_} {}

  ReaderContext& ctx() { return ctx_; }
  // The label REASYS hands to ERRMES when the reading fails. Steps set it just before or as they
  // fail, so it tells where the reading stopped.
  std::int32_t label = 100;

  bool set_up(std::span<const std::int32_t, 6> irundt, std::int32_t nwiwa, std::int32_t nla);
  // One scan; true when it reached END with a usable count.
  bool scan();
  bool between_scans();
  // A body or coupling of the second scan within the first scan's count in `word`; else the
  // reading fails.
  bool counted(std::int32_t n, layout::word_t<sysdb::isys::kLayout> word, std::string_view what);
  bool post_read();

 private:
  layout::RecordOf<sysdb::isys::kLayout, std::int32_t> isys() {
    return layout::record_view(sysdb::isys::kLayout, ctx_.isys());
  }
  // Entry k is the one-based position in the work array where array k starts.
  View1<std::int32_t> pos() { return View1<std::int32_t>(ipdms_); }
  // Sets the label only; the caller must also set ierr_ and return false.
  void fail(std::int32_t lab) { label = lab; }
  void abort_message();
  bool define(std::int32_t array, std::int64_t count, std::int32_t nwpe, std::int32_t lab);
  // Adds a check's count; false when it stops the reading with an abort.
  bool add_count(std::int32_t count, bool abort_test);

  std::span<std::int32_t> iwa_;
  std::span<std::int32_t> ipdms_;
  std::int32_t& ierr_;
  const GroupReaders& readers_;
  const SequenceRoutines& seq_;
  std::int32_t nwarn_ = 0;
  SizeLedger ledger_;
  ReaderContext ctx_;
  // Groups met so far in the current scan; scan() clears them, so the second scan numbers bodies
  // and couplings from 1 again. hcpl_pos_ is the one-based place for the next hydrodynamic
  // coupling's reals.
  std::int32_t nbdy_ = 0, ncpl_ = 0, nhcpl_ = 0, hcpl_pos_ = 1;
  std::int32_t nenv_ = 0, ngen_ = 0, nhla_ = 0, nkril_ = 0;
};

// Creates one array in the work array and records its position in IPDMS. On failure it sets both
// ierr_ and the label, so callers just return false.
bool SystemRead::define(std::int32_t array, std::int64_t count, std::int32_t nwpe,
                        std::int32_t lab) {
  // An empty array still gets one element, so its position is valid to form a view on. A count
  // beyond 32 bits is held at INT32_MAX instead of wrapping round to a small size. Callers
  // multiply in 64 bits for the same reason.
  const std::int32_t n = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 1, INT32_MAX));
  std::int32_t status = 0;
  DMSDEF(iwa_, array, n, nwpe, lab, status);
  if (status == 0) DMSALC(iwa_, array, pos()(array), lab, status);
  if (status != 0) {
    // Errors are negative in ierr, so a positive status is turned into -1.
    ierr_ = status < 0 ? status : -1;
    fail(lab);
    return false;
  }
  return true;
}

// Prepares the storage for the first scan: opens the work array, creates ISYS, enters the fixed
// record widths, then makes the few arrays that scan needs. ISYS comes first because the widths
// and counts used from here on live in it. The arrays sized by the input follow in between_scans.
bool SystemRead::set_up(std::span<const std::int32_t, 6> irundt, std::int32_t nwiwa,
                        std::int32_t nla) {
  std::int32_t status = 0;
  DMSOPN(iwa_, nwiwa, nla, 1, ctx_.lpu, status);
  if (status != 0) {
    ierr_ = status;
    fail(150);
    return false;
  }
  if (!define(sysdb::ipdms::ISYS, 250, 1, 200)) return false;
  const auto s = isys();
  // Counts and link flags start from zero; words not set below rely on this.
  std::fill(s.words().begin(), s.words().end(), 0);
  // 5000 characters at four per word make 1250 words. The text array size computed at the end of
  // the first scan uses 1250 as a plain number for the system and for each body, so these values
  // have to change together.
  s(sr::kSystemTextWordCount) = 5000 / 4;
  s(sy::NTXBDY) = 5000 / 4;
  s(sy::NFNAM) = 14;
  s(sy::NFIXBD) = 200;
  s(sy::NIRBDY) = 70;
  s(sy::kFileNameLength) = 120;
  // A file name of 120 characters takes 30 words; with 7 more the record is 37 words wide.
  s(sy::NIDRLF) = 120 / 4 + 7;
  s(sy::NIKCPL) = 40;
  s(sy::NIKHCPL) = 88;
  s(sr::kSlenderInts) = sysdb::kdhf::kWords;
  s(sr::kDiffractionRecord) = 16;
  s(sy::NIKCPT) = 27;
  s(sy::kGlOffsetWords) = 15;
  s(sy::kGlKeyBlockWidth) = 19;
  s(sy::NIKLSU) = sysdb::klsu::kWords;
  s(sr::NIRLSU) = sysdb::rlsu::kFixedWords;
  s(sy::kNbcBlockWords) = 14;
  s(sr::kSlenderReals) = sysdb::rdhf::kWords;
  s(sy::kKgecWords) = 4;
  for (std::int32_t k = 0; k < 6; ++k)
    s.at(sy::kRunDates, 6 + k) = irundt[static_cast<std::size_t>(k)];
  if (!define(sysdb::ipdms::kFileNames, 840 / 4, 1, 220)) return false;
  for (std::int32_t a = ip::kLineCharacteristics; a <= ip::kLineRealWords; ++a) {
    if (!define(a, kScratchWords, 1, 300)) return false;
  }
  // Arrays 12 to 100 have no storage of their own yet. Pointing them at the first position gives
  // the first scan a valid start for a view on them until DMSSYS lays them out.
  const std::int32_t first = DMSGET(iwa_, dms::kPointers, 1);
  if (first <= 0) {
    ierr_ = -1;
    fail(250);
    return false;
  }
  for (std::int32_t k = 12; k <= 100; ++k) {
    // The file-name array was allocated above; overwriting its entry would lose its position.
    if (k != sysdb::ipdms::kFileNames) pos()(k) = first;
  }
  return true;
}

// Only prints. The caller returns false, and the label and ierr_ stay as the failing reader left
// them.
void SystemRead::abort_message() {
  const bool term = to_terminal(ctx_.iresu, 1);
  line_message("*** ERROR ***  10 INPUT ERRORS HAVE BEEN DETECTED", ctx_.lpu);
  if (term) line_message("*** ERROR ***  10 INPUT ERRORS HAVE BEEN DETECTED", ctx_.iterm);
  PRITEX("READING INPUT FILE HAS BEEN ABORTED", ctx_.lpu);
  if (term) PRITEX("READING INPUT FILE HAS BEEN ABORTED", ctx_.iterm);
}

bool SystemRead::counted(std::int32_t n, layout::word_t<sysdb::isys::kLayout> word,
                         std::string_view what) {
  // With 6 bodies counted in the first scan, number 6 passes and number 7 stops the reading before
  // its record is touched.
  if (n <= isys()(word)) return true;
  line_message("*** ERROR ***  THE SECOND SCAN FINDS MORE " + std::string(what) +
                   " THAN THE FIRST SCAN COUNTED",
               ctx_.lpu);
  ctx_.count_error();
  ierr_ = -1;
  fail(7400);
  return false;
}

// Loops over the data groups: finds the identifier on the current card, calls the reader for it
// and expects that reader to leave the next identifier card current. The first scan counts and
// measures, the second stores into arrays sized by those counts. A true result means END was
// reached, possibly with errors counted, so the caller must test ierr_ too.
bool SystemRead::scan() {
  const std::int32_t sc = ctx_.scan;
  ierr_ = 0;
  nbdy_ = ncpl_ = nhcpl_ = 0;
  hcpl_pos_ = 1;
  nenv_ = ngen_ = nhla_ = nkril_ = 0;
  // The next free word of the line arrays, one-based; between_scans takes the used length from it.
  ctx_.scratch_next = 1;
  ctx_.ngec = 0;
  isys()(sy::kDrlfWords) = 0;
  isys()(sy::kNbcBlockCount) = 0;
  std::int32_t ngroup = 0;
  FRCARD();
  for (;;) {
    if (!FREOF()) FRRWND();  // a rewind would clear the end-of-file state
    IdWords words;
    std::int32_t index = 0, status = 0;
    FINDID(kGroups, words, 10, index, sc, ctx_.ifile, ctx_.irunmo, ctx_.iterm, ctx_.lpu, status);
    // The file must close with an END group; running out of cards before it fails the reading with
    // -999.
    if (status == findid::kEndOfFile) {
      ierr_ = -999;
      fail(500);
      return false;
    }
    if (status == findid::kEmptyCard) {
      ctx_.count_error();
      FRCARD();
      continue;
    }
    ++ngroup;
    // Later groups depend on the units, constants and water density of the system description, so
    // another group in first place ends the reading. Empty cards before it are not counted as
    // groups.
    if (ngroup == 1 && index != kSystem) {
      ierr_ = -1;
      line_message("*** ERROR ***  FIRST INPUT CARD SHOULD BE : SYST DESC ORVA", ctx_.lpu);
      if (to_terminal(ctx_.iresu, 1)) {
        line_message("*** ERROR ***  FIRST INPUT CARD SHOULD BE : SYST DESC ORVA", ctx_.iterm);
      }
      fail(8040);
      return false;
    }
    // An unknown identifier costs one error and its cards are skipped, so the groups behind it are
    // still checked.
    if (status == findid::kUnknown) {
      line_message("*** INPUT ERROR, ILLEGAL MAIN DATA GROUP IDENTIFIER : " + words[0] + " " +
                       words[1] + " " + words[2],
                   ctx_.lpu);
      PRITEX("POSSIBLY CAUSED BY READ ERROR AT A HIGHER LEVEL", ctx_.lpu);
      ctx_.count_error();
      FRSKIP(1);
      continue;
    }
    // Catches errors gathered by empty cards and unknown identifiers, which go back to the top of
    // the loop without a test of their own.
    if (ctx_.aborting()) {
      abort_message();
      return false;
    }
    const std::string keyword = words[0] + " " + words[1] + " " + words[2];
    std::int32_t size = 0;
    // The abort test after a reader; false when the reading stops.
    const auto tested = [&]() {
      // End of file stops without the abort text, since the number of errors is not the cause.
      if (ierr_ == -999) return false;
      if (ctx_.aborting()) {
        abort_message();
        return false;
      }
      return true;
    };
    // For groups that may occur once per scan. The first occurrence returns false and is read; a
    // repeat counts an error, is skipped and returns true, so the data read first stay in force.
    const auto twice = [&](std::int32_t& occurrences, std::string_view what) {
      if (++occurrences == 1) return false;
      line_message("*** ERROR, ATTEMPT TO READ " + std::string(what) + " TWICE", ctx_.lpu);
      ctx_.count_error();
      FRSKIP(0);
      return true;
    };
    switch (index) {
      case kSystem:
        if (sc == 1) {
          // The environment and text arrays have no storage of their own before between_scans,
          // hence the empty spans in the first scan.
          RESYDE(isys().words().all(), {}, {}, 1, ctx_.ifile, ctx_.lpu, ierr_);
        } else {
          RESYDE(isys().words().all(), ctx_.reals(sysdb::ipdms::kEnvironment).all(),
                 ctx_.ints(sysdb::ipdms::kTexts).all(), 2, ctx_.ifile, ctx_.lpu, ierr_);
          std::int32_t got = 0;
          // Fetched back from the stored constants so that the readers of later groups find the
          // water density in the context. If the fetch fails, the context keeps its earlier value.
          const float rhow =
              REGET1(iwa_, sysdb::ipdms::kEnvironment, sysdb::env::RHOW.position(), got);
          if (got == 0) ctx_.rhow = rhow;
        }
        if (!tested()) return false;
        break;
      case kBody:
        ++nbdy_;
        // The records were sized by the first scan's count: a body it did not count has no room.
        if (sc == 2 && !counted(nbdy_, sy::NBDY, "BODIES")) return false;
        // Raised to at least 1, because a one-based view cannot start at position 0.
        for (std::int32_t k : {160, 161}) pos()(k) = std::max(pos()(k), 1);
        readers_.body(ctx_, nbdy_, size);
        // A nonzero ierr_ ends the scan at once here and after a coupling, whereas groups that end
        // with tested() go on until the abort limit.
        if (ierr_ != 0) return false;
        break;
      case kCoupling:
        ++ncpl_;
        if (sc == 2 && !counted(ncpl_, sy::NCPL, "COUPLINGS")) return false;
        readers_.coupling(ctx_, ncpl_, size);
        if (ierr_ != 0) return false;
        break;
      case kJoint:
        // Warned about in the second scan alone, so the message appears once and the final box
        // counts it once.
        if (sc == 2) {
          PRITEX("*** WARNING ***  DATA GROUP NOT YET IMPLEMENTED :", ctx_.lpu);
          PRITEX("REJOIN - JOINT DATA", ctx_.lpu);
          if (ctx_.irunmo == 0) {
            PRITEX("*** WARNING ***  DATA GROUP NOT YET IMPLEMENTED :", ctx_.iterm);
            PRITEX("REJOIN - JOINT DATA", ctx_.iterm);
          }
          ++nwarn_;
        }
        FRSKIP(0);
        break;
      case kEnvironment:
        if (twice(nenv_, "ENVIRONMENT DATA")) break;
        readers_.environment(ctx_, 1, size);
        // Kept at 1 or more, even when the group asks for no wind station reals.
        isys()(sy::kWindStationReals) = std::max(isys()(sy::kWindStationReals), 1);
        if (!tested()) return false;
        break;
      case kGeneralLine:
        if (twice(ngen_, "GENERAL LINE DATA")) break;
        readers_.general_line(ctx_, 1, size);
        if (!tested()) return false;
        break;
      case kHydroCoupling:
        ++nhcpl_;
        ctx_.hcpl_position = hcpl_pos_;
        // In the first scan there is no room for a record per coupling, so they all use number 1
        // and only their size matters. The second scan passes the true number.
        readers_.hydro_coupling(ctx_, sc == 1 ? 1 : nhcpl_, size);
        if (ctx_.aborting()) {
          abort_message();
          return false;
        }
        if (ierr_ != 0) return false;
        if (sc == 1) {
          isys()(sy::NHCPL) = nhcpl_;
          // Adds the reals of this coupling to a running total checked against the size of the
          // work array; false means it no longer fits.
          if (!ledger_.add(sy::kRhcplCount.position(), size)) {
            ctx_.count_error();
            return false;
          }
        } else {
          // Sizes of 36 and 72, for example, place the couplings at 1 and 37 and leave 109 as the
          // next free position.
          hcpl_pos_ += size;
        }
        break;
      case kHla:
        if (sc == 1) {
          // Host name, port, federation, federate and then the card after the group: five steps,
          // matching the cards REHLAC reads.
          for (int k = 0; k < 5; ++k) FRCARD();
          break;
        }
        if (twice(nhla_, "HLA COMM. DATA")) break;
        REHLAC(isys().words().all(), ctx_.ints(sysdb::ipdms::kTexts).all(), ctx_.ifile, ctx_.lpu,
               ierr_);
        if (!tested()) return false;
        break;
      case kKril:
        if (sc == 1) {
          FRSKIP(0);
          break;
        }
        if (twice(nkril_, "KRIL COMM. DATA")) break;
        REKRIL(isys().words().all(), ctx_.ifile, ctx_.lpu, ierr_);
        if (!tested()) return false;
        break;
      default:  // END
        box_both({sc == 1 ? "FIRST SCAN OF SYSTEM DESCRIPTION FILE FINISHED"
                          : "SECOND SCAN OF SYSTEM DESCRIPTION FILE FINISHED"},
                 ctx_.ifile, ctx_.iresu, 4, ctx_.lpu, ctx_.iterm);
        // The room the bodies' catenary lines need for their saved profiles sizes the profile
        // store (array 154) after reading.
        isys()(sr::kProfileStoreWords) = isys()(sysdb::isys_body::kPositioningProfileWords);
        // Done once, because the second scan writes into storage already laid out from these
        // numbers.
        if (sc == 1) {
          const auto s = isys();
          s(sy::NBDY) = nbdy_;
          s(sy::NCPL) = ncpl_;
          s(sy::MAXCPL) = ncpl_;
          s(sy::kBranchRoom) = ncpl_ / 2;
          s(sy::NJNT) = 0;
          s(sy::kRhcplCount) = ledger_.total(sy::kRhcplCount.position());
          // Texts are 30 words per line of 120 characters. With 2 bodies, 3 couplings and nothing
          // else the array needs 1250 + 2500 + 30 * 9 = 4020 words.
          const std::int64_t per_line = 120 / 4;
          const std::int64_t ntxarr =
              1250 + 1250 * static_cast<std::int64_t>(nbdy_) +
              per_line * (3 * static_cast<std::int64_t>(ncpl_) + s(sr::kThrusterTexts) +
                          s(sr::kPositioningTexts) + s(sy::NLGEN) +
                          2 * (static_cast<std::int64_t>(s(sy::NNSPF)) + s(sr::kExternalForceTotal) +
                               s(sr::kSlenderGroupCount)));
          // A body record is the 200 fixed words plus room for its position lists, which grows
          // with the largest counts found. With MAXELM 4, MAXTHR 1, 3 couplings and the rest zero
          // it is 200 + 2 * 5 + 3 = 213 words.
          const std::int64_t nikbdy =
              static_cast<std::int64_t>(s(sy::NFIXBD)) +
              2 * (static_cast<std::int64_t>(s(sy::MAXELM)) + s(sy::MAXTHR) + s(sy::MAXSPF)) +
              3 * static_cast<std::int64_t>(s(sy::MAXXFO)) + s(sy::MAXJNT) + ncpl_;
          const std::int64_t nikspf = (static_cast<std::int64_t>(s(sy::MAXCMP)) + 5) * s(sy::NNSPF);
          // kLineStaticsReals is both a term here and the place the result goes, so running this a
          // second time would add the buoy part twice.
          const std::int64_t w86 =
              s(sy::kLineStaticsReals) +
              2 * static_cast<std::int64_t>(s(sy::kLargestBuoyPoints)) * s(sy::kLineStaticsCount);
          const std::int64_t limit = static_cast<std::int64_t>(iwa_.size());
          // None of the four may exceed the whole work array. Otherwise an error is counted and
          // the words stay unset; the scan still returns true, and the ierr test in REASYS ends
          // the reading.
          if (ntxarr > limit || nikbdy > limit || nikspf > limit || w86 > limit) {
            ctx_.count_error();
          } else {
            s(sy::NTXARR) = static_cast<std::int32_t>(ntxarr);
            s(sy::NIKBDY) = static_cast<std::int32_t>(nikbdy);
            s(sy::NIKSPF) = static_cast<std::int32_t>(nikspf);
            s(sy::kLineStaticsReals) = static_cast<std::int32_t>(w86);
          }
        }
        return true;
    }
  }
}

// Turns the counts of the first scan into storage and takes the file back to its start. The order
// matters: the line arrays are cut to size, the index map is emptied, DMSSYS lays out the arrays
// from the words in ISYS, and only then can INIBDY and the external control fill theirs.
bool SystemRead::between_scans() {
  std::int32_t status = 0;
  for (std::int32_t a = ip::kLineRealWords; a >= ip::kLineCharacteristics; --a) {
    // scratch_next is the next free word, so 41 keeps 40 words; with nothing used one word stays.
    // The arrays are taken in the reverse of the order set_up made them, and their positions are
    // fetched again below.
    DMSSHR(iwa_, a, std::max(ctx_.scratch_next - 1, 1), 350, status);
    if (status != 0) break;
  }
  if (status == 0) {
    std::int32_t unused = 0;
    constexpr std::int32_t a1 = ip::kLineCharacteristics, a2 = ip::kLineIntWords,
                           a3 = ip::kLineRealWords;
    DMSPT5(iwa_, a1, pos()(a1), a2, pos()(a2), a3, pos()(a3), 0, unused, 0, unused, 350,
           status);
  }
  if (status != 0) {
    ierr_ = status;
    fail(350);
    return false;
  }
  // The second scan meets the same names again, so it must start from an empty map.
  RESET_MAP();
  INIT_MAP(32, status);
  struct Space {
    std::int32_t ins, nwchid, nint;
  };
  const Space spaces[] = {{19, 30, 1}, {9, 30, 0}, {22, 30, 0}, {24, 2, 0}, {25, 2, 0}, {26, 2, 0},
                          {27, 64, 0}, {28, 2, 0}, {29, 2, 0},  {30, 2, 0}, {31, 64, 0}};
  // Tells which step failed: 399 is the map itself, and namespace n of the table reports 400 + n.
  // If the second one fails, the loop leaves lab at 401 and the label becomes 402.
  std::int32_t lab = 399;
  for (const Space& s : spaces) {
    if (status != 0) break;
    ++lab;
    INIT_NAMESPACE(s.ins, 1, s.nwchid, s.nint, status);
  }
  if (status != 0) {
    PRITEX("*** ERROR ***  with INIT_NAMESPACE", ctx_.lpu);
    ierr_ = status < 0 ? status : -1;
    fail(lab == 399 ? 399 : lab + 1);
    return false;
  }
  // The body readers name the bodies of a new body system; a panel-method object of an earlier
  // reading goes.
  KVORLIN_NEWORVA_MODULE::bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(isys()(sy::NBDY));
  if (KVORLIN_PANELMETHOD_MODULE::panel_method().isBuilt()) {
    KVORLIN_PANELMETHOD_MODULE::panel_method().DESTROYME();
  }
  DMSSYS(iwa_, isys().words().all(), ipdms_, ctx_.lpu, status);
  if (status != 0) {
    ierr_ = status;
    fail(400);
    return false;
  }
  INIBDY(ctx_.ints(sysdb::ipdms::KBDY).all(), isys()(sy::NIKBDY), isys()(sy::NBDY));
  // The same unit REASYS gave to the card reader as its input.
  units().rewind(ISETMC(46));
  if (ctx_.ifile >= 2) box({"INPUT DUMP OF SYSTEM DESCRIPTION FILE"}, ctx_.lpu);
  // Clears what the first scan may have left, so the second scan starts these words from zero; the
  // vertical turbines below are treated alike.
  for (std::int32_t k = 0; k < 3; ++k) isys().at(sr::kWindTurbines, k) = 0;
  GEC_MOD::INIT_GEC_MODULES(ctx_.ints(sysdb::ipdms::KGEC), ctx_.reals(sysdb::ipdms::RGEC),
                            ctx_.lpu, status);
  if (status < 0) {
    PRITEX("*** ERROR ***  while initializing external control", ctx_.lpu);
    ierr_ = status;
    fail(460);
    return false;
  }
  for (std::int32_t k = 0; k < 3; ++k) isys().at(sr::kVerticalTurbines, k) = 0;
  return true;
}

// Checks return zero or a negative number of errors. The abort test looks at this one check, not
// at the sum: three checks with -4 each bring ierr_ to -12 without an abort.
bool SystemRead::add_count(std::int32_t count, bool abort_test) {
  ierr_ += count;
  if (abort_test && count <= -10) {
    abort_message();
    return false;
  }
  return true;
}

// Checks and completes the data after the second scan. Cross-checks come first, then the
// initialisations that need sound data, the work arrays, the echo and the stored index map.
// Several checks add up their errors before ierr_ is tested, so one run can report them together.
bool SystemRead::post_read() {
  const auto s = isys();
  const std::int32_t nbdy = s(sy::NBDY);
  const std::int32_t nikbdy = s(sy::NIKBDY);
  const auto ints = [&](std::int32_t a) { return ctx_.ints(a).all(); };
  const auto run = [&](const SequenceStep& routine, bool abort_test) {
    return add_count(routine(ctx_), abort_test);
  };
  if (seq_.cknbc(ctx_) != 0) {
    ierr_ = -1;
    return false;
  }
  // A wind turbine's coupling links are checked even without couplings.
  if (s(sy::NCPL) > 0 || s(sr::kWindTurbines) > 0 || s(sr::kVerticalTurbines) > 0) {
    if (!run(seq_.chckcp, true)) return false;
  }
  if (s(sy::kArticulatedReals) != 0) {
    if (!run(seq_.sortast, true) || !run(seq_.ini_artstr, true)) return false;
  }
  // Without the abort test run() returns true whatever the count, so its result can be ignored
  // here; the sum is tested further down.
  run(seq_.chckdp, false);
  label = 7610;
  run(seq_.wave_checks, false);
  if (s(sy::NHCPL) > 0) run(seq_.ckhcpl, false);
  s(sr::kCheckedBodies) = nbdy;
  if (ierr_ != 0) return false;
  run(seq_.ckdrda, false);
  if (s(sy::ICUSTA) > 0) {
    label = 7690;
    run(seq_.inicm, false);
    if (ierr_ != 0) return false;
  }
  KVORLIN_PANELMETHOD_WRAPPER& panels = KVORLIN_PANELMETHOD_MODULE::panel_method();
  // Built after the scans, once the bodies that use it have been read, and not again if it already
  // exists.
  if (panels.isUsed() && !panels.isBuilt()) {
    const bool shown = !run_flags().DEFAULTS_BATCH;
    if (shown) line_message("    Building gdf panel method calc. module...", ctx_.iterm);
    std::int32_t built = 0;
    panels.BUILDME(built);
    if (built != 0) ctx_.count_error();
    if (shown) line_message("    " + std::string(38, ' ') + "... done.", ctx_.iterm);
  }
  if (!define(ip::kLineProfiles, s(sr::kProfileStoreWords), 1, 2390)) return false;
  label = 7700;
  run(seq_.inielm, false);
  if (ctx_.ifile > 0 || to_terminal(ctx_.iresu, 1)) {
    char second[80];
    // Errors are counted downwards in ierr_, hence the minus sign.
    std::snprintf(second, sizeof second, "WITH %3d WARNINGS AND %3d ERRORS", nwarn_, -ierr_);
    box_both({"READING SYSTEM DESCRIPTION FILE IS TERMINATED", second}, ctx_.ifile, ctx_.iresu, 1,
             ctx_.lpu, ctx_.iterm);
  }
  // Errors counted after the second scan fail the reading once the box has shown them.
  if (ierr_ != 0) return false;
  if (s(sy::NLGEN) > 0) {
    const std::int32_t count = seq_.esglin(ctx_);
    if (count < 0) {
      ierr_ += count;
      return false;
    }
  }
  if (!define(ip::kGlIntWork, s(sy::kGlIntegerWork), 1, 7701) ||
      !define(ip::kGlRealWork, s(sy::kGlRealWork), 1, 7702) ||
      !define(ip::kGlDoubleWork, s(sy::kGlDoubleWork), ISETMC(7), 7703) ||
      !define(ip::kGlEndRecords, 6 * static_cast<std::int64_t>(s(sy::kGlAttachments)), 1, 7704) ||
      !define(ip::kGlEndResults, 10 * static_cast<std::int64_t>(s(sy::kGlAttachments)), 1, 7705)) {
    return false;
  }
  s(sr::kPerBodyRecords) = kPerBodyRecords;
  // With 6 bodies this is 29 * 6 * 6 = 1044 elements of ISETMC(7) words. The product is formed in
  // 64 bits.
  if (!define(ip::kBodyForceRecords, kPerBodyRecords * 6 * static_cast<std::int64_t>(nbdy),
              ISETMC(7), 150) ||
      !define(ip::IPELFO, 7 * static_cast<std::int64_t>(nbdy), 1, 151)) {
    return false;
  }
  std::int32_t nforce = 0;
  // Fills the array defined just above and returns the length of the force output, so it has to
  // stand between the two define steps.
  INI_IPELFO(ints(sysdb::ipdms::IPELFO), nikbdy, ints(sysdb::ipdms::KBDY), nbdy, nforce);
  if (!define(ip::kForceOutput, nforce, 1, 152)) return false;
  if (s(sy::NLGEN) > 0 && (!run(seq_.glsini, false) || ierr_ != 0)) return false;
  if (!run(seq_.regec_post, false) || ierr_ != 0) return false;
  if (!run(seq_.prtsys, false) || ierr_ != 0) return false;
  // Copies the index map into the work array so that the names are kept with the data. A name
  // added to the map after this point would not be in the copy.
  std::int32_t nword = 0, status = 0;
  GET_NWORD_STORAGE(nword, status);
  if (status == 0) {
    if (!define(sysdb::ipdms_reload::kIdMap, nword, 1, 7501)) return false;
    STORE_MAP(ints(sysdb::ipdms_reload::kIdMap), status);
  }
  if (status != 0) {
    ierr_ = status < 0 ? status : -1;
    fail(7501);
    return false;
  }
  if (ierr_ != 0) return false;
  // A negative result is an error code, otherwise it is the number of points: three values per
  // point go in the first array and one in the second.
  const std::int32_t nnbc = seq_.init_nbc(ctx_);
  if (nnbc < 0) {
    ierr_ = nnbc;
    fail(2502);
    return false;
  }
  s(sr::kNbcCount) = nnbc;
  return define(sysdb::ipdms::kElevationPoints, 3 * static_cast<std::int64_t>(nnbc), 1, 2502) &&
         define(sysdb::ipdms::kPointElevations, nnbc, 1, 2503);
}

}  // namespace

// Opens the file, runs set_up, the first scan, between_scans, the second scan and post_read, a
// step being skipped once ok is false. After a successful opening both outcomes pass through the
// same ending, which reports the error, closes the file and stores its name. Failure is told by a
// nonzero ierr alone.
void REASYS(std::span<std::int32_t> IWA, std::int32_t NWIWA, std::int32_t NLA,
            std::span<std::int32_t> IPDMS, std::span<const std::int32_t, 6> IRUNDT,
            SystemFileRequest& FILE, std::int32_t& IPROG, std::string& FILNAM, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr, const GroupReaders& readers,
            const SequenceRoutines& sequence) {
  std::int32_t status = 0;
  const std::int32_t trace = IPRINT(NRPRI, PRINAM, IPRAMT, "REASYS", IUNIT, status);
  if (trace > 0) ENTMES("REASYS", IUNIT);
  ierr = 0;
  IPROG = 2;
  // Clears what the readers remember between calls, so a second system read does not inherit from
  // the first.
  reset_reader_memory();
  // Items a contact reader's card leaves out keep their values within one system read only.
  reset_contact_items();
  SystemRead read(IWA, IPDMS, ierr, readers, sequence);
  ReaderContext& ctx = read.ctx();
  ctx.ifile = IFILE;
  ctx.iresu = IRESU;
  ctx.irunmo = IRUNMO;
  ctx.iterm = ITERM;
  ctx.lpu = IUNIT;
  ctx.nrpri = NRPRI;
  ctx.prinam = PRINAM;
  ctx.ipramt = IPRAMT;
  FILADM(IPROG, fadm::kOpen, FILE.namopt, ftype::kSystemDescription, FILE.sysid, FILE.iniid,
         FILE.fname, IFILE, IRESU, run_flags().DEFAULTS_BATCH ? 1 : 0, ITERM, IUNIT, ierr);
  FILNAM = FILE.fname.substr(0, std::min<std::size_t>(23, FILE.fname.size()));
  // Nothing is open yet, so this return passes over the closing step below.
  if (ierr != 0) {
    ERRMES("REASYS", 100, IUNIT, ierr);
    if (trace > 0) LEAMES("REASYS", IUNIT);
    return;
  }
  // Set again because the opening call may have changed the two print levels.
  ctx.ifile = IFILE;
  ctx.iresu = IRESU;
  FRINIT();
  FRSETW(frctrl::kInputUnit, ISETMC(46));
  FRSETW(frctrl::kMessageUnit, IUNIT);
  bool ok = read.set_up(IRUNDT, NWIWA, NLA);
  if (ok) {
    box_both({"STARTING FIRST SCAN OF SYSTEM DESCRIPTION FILE",
              "TO EXTRACT DIMENSIONING PARAMETERS FOR WORK ARRAY"},
             IFILE, IRESU, 4, IUNIT, ITERM);
    // A reader that fails inside a scan, and errors counted in it, end the reading here.
    read.label = 7400;
    // scan() is true at END even with errors counted, so both conditions are needed before the
    // counts may size the storage.
    ok = read.scan() && ierr == 0;
  }
  if (ok) {
    box_both({"STARTING SECOND SCAN OF SYSTEM DESCRIPTION FILE",
              "TO READ SYSTEM DATA AND PUT THEM IN WORK ARRAY"},
             IFILE, IRESU, 4, IUNIT, ITERM);
    ok = read.between_scans();
    ctx.scan = 2;
    if (ok) ok = read.scan() && ierr == 0;
  }
  const auto isys = layout::record_view(sysdb::isys::kLayout, ctx.isys());
  if (ok && isys(sysdb::isys::NBDY) < 1) {
    ierr = ierr - 1;
    line_message("*** ERROR ***  NO BODY HAS BEEN DEFINED ON SYSFIL", IUNIT);
    if (to_terminal(IRESU, 1))
      line_message("*** ERROR ***  NO BODY HAS BEEN DEFINED ON SYSFIL", ITERM);
    read.label = 8100;
    ok = false;
  }
  if (ok) ok = read.post_read();
  // scan() clears this count at its start, so it holds the blocks of the second scan alone.
  if (ok && isys(sysdb::isys::kNbcBlockCount) > 1) {
    PRITEX("*** ERROR ***  Only one body can use", IUNIT);
    PRITEX("     NONLINEAR BUOYANCY CORRECTION", IUNIT);
    ierr = -1;
    ok = false;
  }
  // The static program's batch commands give one line per body of the system read.
  if (ok) BATCH_NBODY() = isys(sysdb::isys::NBDY);
  // Some stops return false without setting ierr; this makes sure the caller still sees a failure.
  if (!ok && ierr == 0) ierr = -1;
  if (!ok) ERRMES("REASYS", read.label, IUNIT, ierr);
  // A status of its own keeps the closing from overwriting the result of the reading.
  std::int32_t closed = 0;
  FILADM(IPROG, fadm::kClose, FILE.namopt, ftype::kSystemDescription, FILE.sysid, FILE.iniid,
         FILE.fname, IFILE, IRESU, 0, ITERM, IUNIT, closed);
  const View1<std::int32_t> names = ctx.ints(sysdb::ipdms::kFileNames);
  // The array is missing or too short if set_up failed early, and then the name is not stored.
  if (names.size() >= 45) {
    std::string name = FILE.fname;
    // Exactly 60 characters, cut or padded, so that 15 words of four can be taken; the last one
    // starts at character 56.
    name.resize(60, ' ');
    const auto stored = layout::record_view(sysdb::files::kLayout, names);
    for (std::int32_t k = 0; k < 15; ++k) {
      stored.at(sysdb::files::SYSFIL, k) = pack4(std::string_view(name).substr(4u * k, 4));
    }
  }
  if (trace > 0) LEAMES("REASYS", IUNIT);
}

GroupReaders default_group_readers() {
  // The environment reader takes just the context, so this wrapper fits it to the common form,
  // drops the group number and reports size 0.
  const auto environment = [](ReaderContext& ctx, std::int32_t, std::int32_t& size) {
    size = 0;
    read_environment_group(ctx);
  };
  // The order must follow the members of GroupReaders.
  return {body_group_reader(), RECOPL, environment, read_general_line_group,
          read_hydro_coupling_group};
}

std::span<const std::string> top_level_group_table() { return kGroups; }

}  // namespace orva
