#include "postproc/file_setup.h"

#include "postproc/body_geometry.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "dialogue/menus.h"
#include "records/keyed_records.h"
#include "records/plot_file.h"
#include "records/print_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/file_admin.h"
#include "runadmin/id_map.h"
#include "runadmin/print_heading.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/run_lock.h"
#include "runadmin/run_mark.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/system_dump.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace saved = sysdb::isys_saved;

constexpr I32 kProgram = 4;
constexpr I32 kNameChars = 60;
// The stored file names of array 14 (60 characters, 15 words each) this program reads.
constexpr auto kIcName = sysdb::files::INIFIL;      // characters 181-240
constexpr auto kPregenName = sysdb::files::VOVIZA;  // characters 241-300
constexpr auto kTsfName = sysdb::files::TSFIL;      // characters 301-360
constexpr auto kPlotName = sysdb::files::PLOFLG;    // characters 781-840
constexpr I32 kNameWords = sysdb::files::kNameWords;
constexpr I32 kTsfNameLength = 23;
// The dynamic program's run date: the third date record from kRunDates (word 112).
constexpr I32 kDynamicRunDateOffset = 2 * sy::kRunDateWords;
constexpr auto kStaticRunDate = saved::kStaticRunDate;  // 106
constexpr I32 kBoxWidth = 72;

class Setup {
 public:
  Setup(std::string_view sysid, std::string_view iniid, std::span<const I32, 6> irundt, IntView iwa,
        RealView rwa, DoubleView dwa, std::span<I32> ipdms, I32 nwiwa, KeyRecord key, I32 namopt,
        std::string& tsfnam, I32& ifile, I32& iresu, I32 ibatch, I32 iterm,
        const TestPrintTable& test, I32 lpu)
      : sysid_(sysid),
        iniid_(iniid),
        irundt_(irundt),
        iwa_(iwa),
        rwa_(rwa),
        dwa_(dwa),
        ipdms_(ipdms),
        nwiwa_(nwiwa),
        key_(key),
        namopt_(namopt),
        tsfnam_(tsfnam),
        ifile_(ifile),
        iresu_(iresu),
        ibatch_(ibatch),
        iterm_(iterm),
        test_(test),
        lpu_(lpu) {}

  // 0, or the label of the failing step.
  I32 run(bool& ldyn) {
    std::span<I32> iwa = iwa_.all();
    tsfnam_ = std::string(kTsfNameLength, ' ');
    RESET_MAP();
    I32 label = 130;
    I32 yes = 0;
    if (!ask("Do you want results from baldix only ?", yes)) return label;
    ldyn = yes == 0;
    I32 st = 0;
    std::string icname(kNameChars, ' ');
    if (ldyn) {
      label = 150;
      std::string prename(kNameChars, ' ');
      if (!open(ftype::kPregenerated, namopt_, prename, fadm::kOpenRunResult)) return label;
      unfinished_ = file_admin_state().temporary_opened;
      if (!unfinished_) {
        // A later run that did not finish: its steps are read before the finished file's data.
        LaterUnfinishedRun later =
            later_unfinished_run(iwa, nwiwa_, prename, ISETMC(mc::kPregeneratedUnit));
        later_ = std::move(later.name);
        later_steps_ = later.steps;
      }
      label = 200;
      DMSLOD(iwa, nwiwa_, ISETMC(mc::kPregeneratedUnit), 1, lpu_, label, st);
      if (st != 0) {
        // A run killed before it wrote its pregenerated data.
        if (unfinished_) unfinished_run_warning(false, prename, -1, iterm_, lpu_);
        return label;
      }
      if (!load(210, {14, 11, 650, -658, 0}) || !load(211, {12, 0, 0, 0, 0}) ||
          !load(212, {685, 686, 0, 0, 0})) {
        return label_;
      }
      if (!point(220, {14, 650, 652, 653, 654}) || !point(230, {655, 656, 657, 658, 11}) ||
          !point(231, {12, 0, 0, 0, 0}) || !point(232, {685, 0, 0, 0, 0}) ||
          !point(233, {686, 0, 0, 0, 0})) {
        return label_;
      }
      if (!names_fit()) return 233;
      const std::optional<RunMark> mark = loaded_run_mark(iwa);
      if (!mark) return 233;
      pre_mark_ = *mark;
      CHAHOL(prename, name_record().span(kPregenName, kNameWords), kNameChars);
      report(prename, sy::kRunDates, kDynamicRunDateOffset, saved::kDynamicLinkDate,
             saved::kDynamicVersion,
             "  by FENTAR V", "!   VOVIZA is successfully read from :");
      const std::string holder = run_lock_holder(sysid_, iniid_);
      if (unfinished_) {
        unfinished_run_warning(false, prename, stored_step_count(iwa), iterm_, lpu_, holder);
        if (stored_step_count(iwa) == 0) {
          no_stored_step_refusal(prename, iterm_, lpu_);
          return 234;
        }
      } else if (!later_.empty()) {
        unfinished_run_warning(true, later_, later_steps_, iterm_, lpu_, holder);
      }
      prename_ = prename;
      HOLCHA(icname, name_record().span(kIcName, kNameWords), kNameWords);
    } else {
      // Arrays 150-249 are not loaded.
      for (I32 k = 150; k <= 249; ++k) View1<I32>{ipdms_}(k) = 0;
    }

    label = 300;
    if (!open(ftype::kInitialCondition, ldyn ? 0 : 1, icname)) return label;
    if (!ldyn) {
      label = 310;
      DMSLOD(iwa, nwiwa_, ISETMC(mc::kInitialConditionUnit), 1, lpu_, label, st);
      if (st != 0) return label;
      if (!load(320, {11, 14, 0, 0, 0})) return label_;
    }
    if (!load(360, {13, 20, 22, 42, 53}) || !load(365, {54, 60, 65, 67, 69}) ||
        !load(367, {43, 15, 0, 0, 0})) {
      return label_;
    }
    if (!ldyn && !point(375, {11, 14, 0, 0, 0})) return label_;
    if (!point(380, {13, 20, 22, 42, 53}) || !point(385, {60, 65, 67, 69, 54}) ||
        !point(387, {43, 15, 0, 0, 0})) {
      return label_;
    }
    if (!names_fit() || isys().size() < layout::word_index(1, postsys::kVersion, 2)) return 387;
    description_texts();
    for (I32 k = 1; k <= 6; ++k) {
      layout::record_view(sy::kLayout, isys()).at(postsys::kRunDate, k - 1) =
          View1<const I32>(irundt_)(k);
    }
    report(icname, kStaticRunDate, 0, saved::kStaticLinkDate, saved::kStaticVersion,
           "  by BALDIX V",
           "!   Initial condition is successfully read from : ");

    label = 395;
    const I32 nmap = std::max(DMSINF(iwa, sysdb::ipdms_reload::kIdMap, 1), 0);
    const View1<I32> map = dms::array_view<I32>(iwa, sysdb::ipdms_reload::kIdMap);
    if (nmap > map.size()) return label;
    LOAD_MAP(map.span(1, nmap), st);
    if (st != 0) return label;

    const I32 nbdy = layout::record_view(sy::kLayout, isys())(sy::NBDY);
    label = 400;
    if (!ask("Read body geometry data  ?", yes)) return label;
    if (yes == 1) {
      REGEOM(iwa_, rwa_, ipdms_, sysid_, iniid_, nbdy, ifile_, iresu_, ibatch_, iterm_, test_,
             lpu_, st);
      if (st != 0) return label;
    } else if (const I32 failed = no_geometry(nbdy); failed != 0) {
      return failed;
    }

    if (ldyn) {
      std::string tsname(kNameChars, ' ');
      HOLCHA(tsname, name_record().span(kTsfName, kNameWords), kNameWords);
      // The run records the names its files take when it ends well.
      if (unfinished_) tsname = temporary_file_name(tsname);
      label = 450;
      if (!open(ftype::kTimeSeries, 0, tsname)) return label;
      tsfnam_ = pad(tsname, kTsfNameLength);
      DMSALC(iwa, dynarr::kTsfEntries, ipdms(dynarr::kTsfEntries), label, st);
      if (st != 0) return label;
      label = 500;
      const I32 unit = ISETMC(mc::kTimeSeriesUnit);
      GETKAR(unit, key_, {}, {}, 1, st);
      if (st != 0) return label;
      // A control record of another run than the pregenerated data's fails this step too.
      if (tsf_key_mark(key_) != pre_mark_) {
        mixed_runs_refusal(prename_, tsname, pre_mark_, unit, iterm_, lpu_);
        return label;
      }
      label = 505;
      const View1<I32> mfp = dms::array_view<I32>(iwa, dynarr::kTsfEntries);
      // The entry table must fit the array the book-keeping gives it.
      if (max_entries() < 0 || 2 * static_cast<std::int64_t>(max_entries()) > mfp.size()) {
        return label;
      }
      GETKAR(unit, key_, {}, mfp.all(), 3, st);
      if (st != 0) return label;
    }

    label = 510;
    std::string plotname(kNameChars, ' ');
    if (!open(ftype::kPlot, namopt_, plotname)) return label;
    if (ifile_ == 1) {
      write_line(lpu_, "");
      write_line(lpu_, Line().x(5).a("+").a(std::string(71, '*')).a("+").str());
    }
    CHAHOL(plotname, name_record().span(kPlotName, kNameWords), kNameChars);
    label = 520;
    if (!ask("Append plots on PLOT FILE ?", yes)) return label;
    label = 530;
    PIINIT();
    PIINPF(yes == 1 ? 2 : 1, lpu_, st);
    if (st != 0) return label;
    return 0;
  }

  // Arrays 18, 19 and 23 of a system without geometry: no body has a curve.
  I32 no_geometry(I32 nbdy) {
    std::span<I32> iwa = iwa_.all();
    I32 st = 0;
    I32 label = 405;
    I32& p18 = ipdms(bodygeom::kCurvePointers);
    DEFAL1(iwa, bodygeom::kCurvePointers, nbdy + 1, ISETMC(mc::kWordsPerInteger), p18, label, st);
    if (st != 0) return label;
    std::fill_n(iwa_.ptr(p18), nbdy + 1, 1);
    label = 401;
    DEFAL1(iwa, bodygeom::kPointPointers, 1, ISETMC(mc::kWordsPerInteger),
           ipdms(bodygeom::kPointPointers), label, st);
    if (st != 0) return label;
    iwa_(ipdms(bodygeom::kPointPointers)) = 1;
    label = 402;
    DEFAL1(iwa, bodygeom::kPoints, 1, ISETMC(mc::kWordsPerReal), ipdms(bodygeom::kPoints), label,
           st);
    if (st != 0) return label;

    return 0;
  }

  void test_print(I32 amount) {
    std::span<I32> iwa = iwa_.all();
    if (amount >= 2) {
      IARCON("IPDMS", static_cast<I32>(ipdms_.size()), ipdms_, lpu_);
      IARCON("KEY", keyed::kKeyWords, key_, lpu_);
      const View1<I32> mfp = dms::array_view<I32>(iwa, dynarr::kTsfEntries);
      const I32 n =
          std::min<I32>(2 * std::max(max_entries(), 0), mfp.size());
      IARCON("MFP", n, mfp.all(), lpu_);
    }
    if (amount >= 3 && isys().size() > 0) {
      I32 st = 0;
      DMPSYS(iwa_, rwa_, dwa_, isys().all(), ipdms_, 1, lpu_, st);
    }
    if (amount >= 4) DMSPRT(iwa, 250);
  }

 private:
  I32& ipdms(I32 k) { return View1<I32>(ipdms_)(k); }
  View1<I32> isys() { return dms::array_view<I32>(iwa_.all(), sysdb::ipdms::ISYS); }
  // The size of the time-series file's entry table, from its control record.
  I32 max_entries() const {
    return layout::record_view(keyed::kKeyLayout, View1<I32>(std::span<I32>(key_)))(
        keyed::kMaxEntries);
  }
  View1<I32> names() { return dms::array_view<I32>(iwa_.all(), sysdb::ipdms::kFileNames); }
  layout::RecordOf<sysdb::files::kLayout, I32> name_record() {
    return layout::record_view(sysdb::files::kLayout, names());
  }
  // The plot file's name, the last this program reads, lies inside the array.
  bool names_fit() { return names().size() >= layout::word_index(1, kPlotName, kNameWords - 1); }

  bool ask(std::string_view question, I32& answer) {
    std::array<I32, 2> idword = {0, 0};
    I32 idef = 0, st = 0;
    YESNO(ifile_, iresu_, idword, question, idef, answer, st);
    return st >= 0;
  }

  // The files the set-up reads must exist: opened as new-or-existing, a missing one would be
  // created empty and fail later, at a label that no longer says which file is missing.
  bool open(I32 type, I32 option, std::string& name, I32 mode = fadm::kOpenExisting) {
    I32 st = 0;
    if (type == ftype::kPlot) mode = fadm::kOpen;
    FILADM(kProgram, mode, option, type, sysid_, iniid_, name, ifile_, iresu_, ibatch_, iterm_,
           lpu_, st);
    if (st < 0 && ibatch_ != 0) batch_open_failure(iterm_, name);
    return st >= 0;
  }

  bool load(I32 label, std::array<I32, 5> a) {
    label_ = label;
    I32 st = 0;
    DMSIN(iwa_.all(), a[0], a[1], a[2], a[3], a[4], label, st);
    return st == 0;
  }

  bool point(I32 label, std::array<I32, 5> a) {
    label_ = label;
    I32 st = 0;
    for (const I32 k : a) {
      if (k == 0) continue;
      DMSPNT(iwa_.all(), k, ipdms(k), label, st);
      if (st != 0) return false;
    }
    return true;
  }

  void description_texts() {
    const View1<I32> texts = dms::array_view<I32>(iwa_.all(), sysdb::ipdms::kTexts);
    const auto line = [&](I32 k) {
      std::string t(kNameChars, ' ');
      const I32 first = (k - 1) * kNameWords + 1;
      if (first + kNameWords - 1 <= texts.size())
        HOLCHA(t, texts.span(first, kNameWords), kNameWords);
      return t;
    };
    const auto write = [&](I32 unit) {
      write_line(unit, "");
      write_line(unit, "");
      PRITEX("System description text - TXSYS", unit);
      PRITEX(std::string(31, '-'), unit);
      write_line(unit, "");
      for (I32 k = 1; k <= 3; ++k) PRITEX(line(k), unit);
      write_line(unit, "");
      write_line(unit, "");
      PRITEX("Initial condition text - TXINI", unit);
      PRITEX(std::string(30, '-'), unit);
      write_line(unit, "");
      for (I32 k = 4; k <= 6; ++k) PRITEX(line(k), unit);
    };
    if (ifile_ >= 2) write(lpu_);
    if (ibatch_ == 0) write(iterm_);
  }

  // The one line (IFILE 1) or the box (IFILE 2 and more; and on the screen) that tells which
  // program's file was read.
  // The run date is the record `run_offset` words from `run_word`.
  void report(const std::string& fname, layout::word_t<sy::kLayout> run_word, I32 run_offset,
              layout::word_t<sy::kLayout> link_word, layout::word_t<sy::kLayout> version_word,
              std::string_view by, std::string_view headline) {
    const auto isys = layout::record_view(sy::kLayout, this->isys());
    std::array<I32, 3> version{};
    for (I32 k = 1; k <= 3; ++k) {
      View1<I32>{version}(k) = layout::get_or(isys, version_word, k - 1, 0);
    }
    std::string vertxt(8, ' ');
    I32 st = 0;
    MODVERS(version, " ", vertxt, st);
    std::string run_date(17, ' '), link_date(17, ' ');
    if (isys.size() >= layout::word_index(1, link_word, 4) &&
        isys.size() >= layout::word_index(1, run_word, run_offset + 4)) {
      CREDAT(isys.part(run_word, run_offset + 5).span(run_offset + 1, 5), run_date);
      CREDAT(isys.span(link_word, 5), link_date);
    }
    if (ifile_ == 1) {
      PGCHCK(1);
      write_line(
          lpu_, Line().x(9).a("Run ").a(run_date).a(by).a(vertxt).a(" linked ").a(link_date).str());
    }
    const auto box = [&](I32 unit) {
      const std::string border = "+" + std::string(71, '-') + "+";
      write_line(unit, "");
      write_line(unit, "");
      write_line(unit, Line().x(5).a(border).str());
      write_line(unit, Line().x(5).a(pad(headline, kBoxWidth)).a("!").str());
      write_line(unit, Line().x(5).a("!   ").a(pad(fname, 60)).x(8).a("!").str());
      write_line(unit, Line()
                           .x(5)
                           .a("!   run ")
                           .a(run_date)
                           .a(by)
                           .a(pad(vertxt, 8))
                           .a(" linked ")
                           .a(link_date)
                           .a(" !")
                           .str());
      write_line(unit, Line().x(5).a(border).str());
    };
    if (ifile_ >= 2) box(lpu_);
    if (ibatch_ == 0) box(iterm_);
  }

  std::string_view sysid_, iniid_;
  std::span<const I32, 6> irundt_;
  IntView iwa_;
  RealView rwa_;
  DoubleView dwa_;
  std::span<I32> ipdms_;
  I32 nwiwa_;
  KeyRecord key_;
  I32 namopt_;
  std::string& tsfnam_;
  I32& ifile_;
  I32& iresu_;
  I32 ibatch_, iterm_;
  const TestPrintTable& test_;
  I32 lpu_;
  I32 label_ = 0;
  bool unfinished_ = false;  // the files are those of a run that did not finish
  std::string later_;        // the temporary a later unfinished run left, or empty
  I32 later_steps_ = -1;
  RunMark pre_mark_ = kNoRunMark;  // the mark of the run of the pregenerated data read
  std::string prename_;            // their file
};

}  // namespace

void INIOUT(std::string_view SYSID, std::string_view INIID, bool& LDYN,
            std::span<const I32, 6> IRUNDT, IntView IWA, RealView RWA, DoubleView DWA,
            std::span<I32> IPDMS, I32 NWIWA, KeyRecord KEY, I32 NAMOPT, std::string& TSFNAM,
            I32& IFILE, I32& IRESU, I32 IBATCH, I32 ITERM, const TestPrintTable& test, I32 LPU,
            I32& ierr) {
  I32 st = 0;
  const I32 amount = IPRINT(test.nrpri, test.names, test.amounts, "INIOUT", LPU, st);
  if (amount > 0) ENTMES("INIOUT", LPU);
  ierr = 0;
  LDYN = false;
  Setup setup(SYSID, INIID, IRUNDT, IWA, RWA, DWA, IPDMS, NWIWA, KEY, NAMOPT, TSFNAM, IFILE, IRESU,
              IBATCH, ITERM, test, LPU);
  if (const I32 label = setup.run(LDYN); label != 0) {
    ierr = -1;
    ERRMES("INIOUT", label, LPU, ierr);
  } else if (amount >= 2) {
    setup.test_print(amount);
  }
  if (amount > 0) LEAMES("INIOUT", LPU);
}

std::int32_t stored_step_count(std::span<const I32> IWA) {
  const auto intint = layout::record_view(
      dynarr::intint::kLayout, dms::array_view<const I32>(IWA, dynarr::kIntegrationInts));
  const std::int64_t first = intint.get_or(dynarr::intint::ISTART, 0);
  const std::int64_t last = intint.get_or(dynarr::intint::kLastStep, 0);
  if (first < 1 || last < first) return 0;
  return static_cast<I32>(last - first + 1);
}

std::int32_t unfinished_run_steps(std::span<I32> IWA, I32 NWIWA, const std::string& TEMPORARY,
                                  const std::string& FINISHED, I32 UNIT) {
  // The temporary is only read: its run may still be writing it.
  constexpr I32 kOld = 2, kReadOnly = 5, kDirect = 30, kUnformatted = 2, kLabel = 240;
  const std::size_t words = std::min<std::size_t>(static_cast<std::size_t>(std::max(NWIWA, 0)),
                                                  IWA.size());
  I32 steps = -1;
  units().close(UNIT);
  I32 st = 0;
  FILOPN(rtrim(TEMPORARY), UNIT, kReadOnly, kDirect, kUnformatted, 0, 0, -1, -1, st);
  if (st == 0) {
    // Quietly: a temporary that cannot be read is said once, by the warning.
    DMSLOD(IWA, NWIWA, UNIT, 1, 0, kLabel, st);
    if (st == 0) DMSIN(IWA, dynarr::kIntegrationInts, 0, 0, 0, 0, kLabel, st);
    if (st == 0) steps = stored_step_count(IWA);
    units().close(UNIT);
  }
  std::fill_n(IWA.begin(), words, 0);
  st = 0;
  FILOPN(rtrim(FINISHED), UNIT, kOld, kDirect, kUnformatted, 0, 0, -1, -1, st);
  return steps;
}

LaterUnfinishedRun later_unfinished_run(std::span<I32> IWA, I32 NWIWA, std::string_view PRENAME,
                                        I32 UNIT) {
  LaterUnfinishedRun later;
  std::error_code ec;
  const std::string temporary = temporary_file_name(PRENAME);
  if (!std::filesystem::exists(temporary, ec)) return later;
  later.steps = unfinished_run_steps(IWA, NWIWA, temporary, std::string(rtrim(PRENAME)), UNIT);
  later.name = temporary;
  return later;
}

void unfinished_run_warning(bool LATER, std::string_view NAME, I32 STEPS, I32 ITERM, I32 LPU,
                            std::string_view HOLDER) {
  const bool going = !HOLDER.empty();
  const std::string head =
      LATER ? (going ? " *** WARNING ***  A LATER DYNAMIC RUN IS STILL GOING : "
                     : " *** WARNING ***  A LATER DYNAMIC RUN DID NOT FINISH : ")
            : (going ? " *** WARNING ***  THE DYNAMIC RUN IS STILL GOING : "
                     : " *** WARNING ***  THE DYNAMIC RUN DID NOT FINISH : ");
  const std::string tail =
      LATER ? ", THE FINISHED RUN IS READ" : (STEPS == 0 ? "" : ", THESE ARE READ");
  std::vector<std::string> lines = {head + visible_text(rtrim(NAME))};
  if (going) lines.push_back("     IT IS RUN BY " + visible_text(HOLDER));
  lines.push_back(STEPS < 0 ? std::string("     IT CANNOT BE READ")
                            : Line().a("     TIME STEPS STORED :").i(STEPS, 10).a(tail).str());
  const auto write = [&](I32 unit) {
    write_line(unit, "");
    for (const std::string& line : lines) write_line(unit, line);
  };
  if (ITERM > 0) write(ITERM);
  if (LPU > 0 && LPU != ITERM) write(LPU);
}

void mixed_runs_refusal(std::string_view PRE, std::string_view TSF, const RunMark& PRE_MARK,
                        I32 UNIT, I32 ITERM, I32 LPU) {
  const std::string pre(rtrim(PRE)), tsf(rtrim(TSF));
  std::vector<std::string> lines = {
      " *** ERROR ***  THE PREGENERATED DATA AND THE TIME SERIES ARE OF TWO RUNS : " +
      visible_text(pre) + " , " + visible_text(tsf)};
  // The commit that puts a run's files in place renames the pregenerated data first.
  const std::string waiting = temporary_file_name(tsf);
  if (time_series_file_mark(waiting, UNIT) == PRE_MARK) {
    lines.push_back("     THE TIME SERIES OF THE RUN OF " + visible_text(pre) + " ARE IN " +
                    visible_text(waiting) + " : THE RUN WAS STOPPED WHILE ITS FILES WERE PUT");
    lines.push_back("     IN PLACE; THE NEXT FENTAR OF THIS SYSTEM AND CONDITION IN THIS FOLDER "
                    "FINISHES IT");
  }
  const auto write = [&](I32 unit) {
    write_line(unit, "");
    for (const std::string& line : lines) write_line(unit, line);
  };
  if (ITERM > 0) write(ITERM);
  if (LPU > 0 && LPU != ITERM) write(LPU);
}

void no_stored_step_refusal(std::string_view NAME, I32 ITERM, I32 LPU) {
  const std::string line =
      " *** ERROR ***  THE DYNAMIC RUN STORED NO TIME STEP : " + visible_text(rtrim(NAME));
  if (ITERM > 0) write_line(ITERM, line);
  if (LPU > 0 && LPU != ITERM) write_line(LPU, line);
}

void batch_open_failure(I32 ITERM, std::string_view NAME) {
  const std::string name(rtrim(NAME));
  std::error_code ec;
  const bool there = std::filesystem::exists(name, ec);
  write_line(ITERM, " *** Error OPENing file " + name +
                        (there ? " (cannot be read)" : " (no such file)"));
}

void close_setup_files() {
  for (const I32 entry :
       {mc::kInitialConditionUnit, mc::kPregeneratedUnit, mc::kTimeSeriesUnit, mc::kPlotUnit}) {
    units().close(ISETMC(entry));
  }
  PIINIT();
}

}  // namespace orva
