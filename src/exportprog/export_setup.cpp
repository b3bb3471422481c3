/*
 * Opens the three files of a run in turn and loads from them into one work array what the export
 * needs. The order is fixed: the pregenerated-data file comes first because its name array tells
 * which initial-condition and time-series files to open, and because its run mark is later
 * compared with the time-series key record. The steps sit in a class used for a single call, whose
 * run() returns 0 or the label of the failing step; INIH4Q turns that label into the error code
 * and message.
 */
#include "exportprog/export_setup.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/process.h"
#include "base/views.h"
#include "postproc/file_setup.h"
#include "postproc/body_geometry.h"
#include "records/keyed_records.h"
#include "records/store_shorthands.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/file_admin.h"
#include "runadmin/id_map.h"
#include "runadmin/run_lock.h"
#include "runadmin/run_mark.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;

constexpr I32 kProgram = 4;  // the pregenerated-data file is named as the dynamic program's
constexpr I32 kNameChars = 60;
// The stored file names this program reads.
constexpr auto kIcName = sysdb::files::INIFIL;      // characters 181-240
constexpr auto kPregenName = sysdb::files::VOVIZA;  // characters 241-300
constexpr auto kTsfName = sysdb::files::TSFIL;      // characters 301-360
constexpr I32 kNameWords = sysdb::files::kNameWords;
constexpr I32 kTsfNameLength = 23;
constexpr std::string_view kAutomounter = "/tmp_mnt";

// Holds references and spans to the arguments of INIH4Q, so it must not outlive that call. For
// open and load, run() picks the label to return; point() records its own, because one chain of
// point() calls can carry two labels.
class Setup {
 public:
  Setup(std::string_view sysid, std::string_view iniid, std::span<I32> iwa, std::span<I32> ipdms,
        I32 nwiwa, KeyRecord key, I32 namopt, std::string& tsfnam, I32& ifile, I32& iresu,
        I32 ibatch, I32 iterm, I32 lpu)
      : sysid_(sysid), iniid_(iniid), iwa_(iwa), ipdms_(ipdms), nwiwa_(nwiwa), key_(key),
        namopt_(namopt), tsfnam_(tsfnam), ifile_(ifile), iresu_(iresu), ibatch_(ibatch),
        iterm_(iterm), lpu_(lpu) {}

  // 0, or the label of the failing step.
  I32 run() {
    // Blank from the start, so a failure before the time-series file is open does not hand back an
    // old name.
    tsfnam_ = std::string(kTsfNameLength, ' ');
    RESET_MAP();
    I32 st = 0;
    std::string prename(kNameChars, ' ');
    if (!open(ftype::kPregenerated, namopt_, prename, fadm::kOpenRunResult)) return 120;
    // Copied at once, because the flag lives in shared file administration state that the later
    // opens also go through. It steers the warnings, the step check and the choice of the
    // time-series name.
    const bool unfinished = file_admin_state().temporary_opened;
    // A later run that did not finish: its steps are read before the finished file's data.
    const LaterUnfinishedRun later_run =
        unfinished ? LaterUnfinishedRun{}
                   : later_unfinished_run(iwa_, nwiwa_, prename, ISETMC(mc::kPregeneratedUnit));
    const std::string& later = later_run.name;
    const I32 later_steps = later_run.steps;
    DMSLOD(iwa_, nwiwa_, ISETMC(mc::kPregeneratedUnit), 1, lpu_, 200, st);
    // With no data loaded there is no step count to read, so the warning gets -1 in its place.
    if (st != 0) {
      // A run killed before it wrote its pregenerated data.
      if (unfinished) unfinished_run_warning(false, prename, -1, iterm_, lpu_);
      return 200;
    }
    // The pair 650, -658 asks for the whole range of arrays 650 to 658; zeros fill unused places.
    if (!load(300, {14, 11, 650, -658, 0}) || !load(300, {12, 685, 686, 0, 0})) return 300;
    if (!point(400, {14, 11, 650, 652, 653}) || !point(400, {654, 655, 656, 657, 0}) ||
        !point(500, {658, 12, 685, 686, 0})) {
      return label_;
    }
    // Must come before the first use of name_record(), whose spans reach as far as the time-series
    // name.
    if (!names_fit()) return 500;
    // Taken now for the comparison with the time-series file; without a mark that check is
    // impossible, so the set-up stops.
    const std::optional<RunMark> pre_mark = loaded_run_mark(iwa_);
    if (!pre_mark) return 500;
    // The name under which the file was really opened replaces the recorded one in the loaded
    // array.
    CHAHOL(prename, name_record().span(kPregenName, kNameWords), kNameChars);
    const std::string holder = run_lock_holder(sysid_, iniid_);
    // An unfinished run is exported with a warning as long as it has stored at least one step;
    // with none it is refused after the warning. A finished run followed by an unfinished later
    // one only gets the warning.
    if (unfinished) {
      unfinished_run_warning(false, prename, stored_step_count(iwa_), iterm_, lpu_, holder);
      if (stored_step_count(iwa_) == 0) {
        no_stored_step_refusal(prename, iterm_, lpu_);
        return 510;
      }
    } else if (!later.empty()) {
      unfinished_run_warning(true, later, later_steps, iterm_, lpu_, holder);
    }

    std::string icname(kNameChars, ' ');
    HOLCHA(icname, name_record().span(kIcName, kNameWords), kNameWords);
    if (!open(ftype::kInitialCondition, 0, icname)) return 700;
    if (!load(800, {13, 20, 22, 42, 53}) || !load(800, {54, 60, 65, 67, 69}) ||
        !load(800, {43, 15, 0, 0, 0})) {
      return 800;
    }
    if (!point(1000, {13, 20, 22, 42, 53}) || !point(1000, {54, 60, 65, 67, 69}) ||
        !point(1100, {43, 15, 0, 0, 0})) {
      return label_;
    }

    // A negative size counts as 0. The size is then checked against the view, since the span taken
    // from it must stay inside the array.
    const I32 nmap = std::max(DMSINF(iwa_, sysdb::ipdms_reload::kIdMap, 1), 0);
    const View1<I32> map = dms::array_view<I32>(iwa_, sysdb::ipdms_reload::kIdMap);
    if (nmap > map.size()) return 1250;
    LOAD_MAP(map.span(1, nmap), st);
    if (st != 0) return 1250;

    const auto isys =
        layout::record_view(sysdb::isys::kLayout, dms::array_view<I32>(iwa_, sysdb::ipdms::ISYS));
    // The record must reach as far as the body count before that count is read.
    if (isys.size() < sy::NBDY.position()) return 1300;
    const I32 nbdy = isys(sy::NBDY);
    if (nbdy < 0) return 1300;
    // These three arrays are created here, not loaded, and kept minimal: nbdy + 1 curve pointers,
    // all 1 (three bodies give 1, 1, 1, 1), one point pointer, also 1, and room for one point.
    DEFAL1(iwa_, bodygeom::kCurvePointers, nbdy + 1, ISETMC(mc::kWordsPerInteger),
           ipdms(bodygeom::kCurvePointers), 1300, st);
    if (st != 0) return 1300;
    std::ranges::fill(dms::array_view<I32>(iwa_, bodygeom::kCurvePointers).all(), 1);
    DEFAL1(iwa_, bodygeom::kPointPointers, 1, ISETMC(mc::kWordsPerInteger),
           ipdms(bodygeom::kPointPointers), 1300, st);
    if (st != 0) return 1300;
    dms::array_view<I32>(iwa_, bodygeom::kPointPointers)(1) = 1;
    DEFAL1(iwa_, bodygeom::kPoints, 1, ISETMC(mc::kWordsPerReal), ipdms(bodygeom::kPoints), 1300,
           st);
    if (st != 0) return 1300;

    std::string tsname(kNameChars, ' ');
    HOLCHA(tsname, name_record().span(kTsfName, kNameWords), kNameWords);
    // The run records the names its files take when it ends well.
    if (unfinished) tsname = temporary_file_name(tsname);
    if (!open(ftype::kTimeSeries, 0, tsname)) return 1500;
    // Taken after the open, so the caller gets the name as used, including the temporary name of
    // an unfinished run.
    tsfnam_ = pad(tsname, kTsfNameLength);
    DMSALC(iwa_, dynarr::kTsfEntries, ipdms(dynarr::kTsfEntries), 1600, st);
    if (st != 0) return 1600;
    const I32 unit = ISETMC(mc::kTimeSeriesUnit);
    // The key record is read alone first: its run mark and entry count decide whether the entry
    // table may be read at all.
    GETKAR(unit, key_, {}, {}, 1, st);
    if (st != 0) return 1700;
    if (tsf_key_mark(key_) != *pre_mark) {
      // A control record of another run than the pregenerated data's fails this step too.
      mixed_runs_refusal(prename, tsname, *pre_mark, unit, iterm_, lpu_);
      return 1700;
    }
    const View1<I32> mfp = dms::array_view<I32>(iwa_, dynarr::kTsfEntries);
    // The entry table must fit the array the book-keeping gives it.
    const std::int64_t entries = layout::record_view(
        keyed::kKeyLayout, View1<I32>(std::span<I32>(key_)))(keyed::kMaxEntries);
    // An entry takes two words, so 1000 entries need an array of at least 2000. The count is held
    // in 64 bits, which keeps the doubling from overflowing.
    if (entries < 0 || 2 * entries > mfp.size()) return 1700;
    GETKAR(unit, key_, {}, mfp.all(), 3, st);
    if (st != 0) return 1700;
    return 0;
  }

 private:
  // Array numbers count from 1, hence the view instead of a plain index.
  I32& ipdms(I32 k) { return View1<I32>(ipdms_)(k); }
  View1<I32> names() { return dms::array_view<I32>(iwa_, sysdb::ipdms::kFileNames); }
  layout::RecordOf<sysdb::files::kLayout, I32> name_record() {
    return layout::record_view(sysdb::files::kLayout, names());
  }
  // The time-series file's name, the last this program reads, lies inside the array.
  bool names_fit() { return names().size() >= layout::word_index(1, kTsfName, kNameWords - 1); }

  // The files are only read: a missing one must fail here, not be created empty.
  bool open(I32 type, I32 option, std::string& name, I32 mode = fadm::kOpenExisting) {
    I32 st = 0;
    FILADM(kProgram, mode, option, type, sysid_, iniid_, name, ifile_, iresu_,
           ibatch_, iterm_, lpu_, st);
    // Only a negative status is a failure; a positive one passes. The extra message is for batch
    // runs.
    if (st < 0 && ibatch_ != 0) batch_open_failure(iterm_, name);
    return st >= 0;
  }

  bool load(I32 label, std::array<I32, 5> a) {
    I32 st = 0;
    DMSIN(iwa_, a[0], a[1], a[2], a[3], a[4], label, st);
    return st == 0;
  }

  // Stores the start index of each listed array in IPDMS, skipping the zeros that fill up the
  // list. It stops at the first failure, and indexes set before that stay set.
  bool point(I32 label, std::array<I32, 5> a) {
    label_ = label;
    I32 st = 0;
    for (const I32 k : a) {
      if (k == 0) continue;
      DMSPNT(iwa_, k, ipdms(k), label, st);
      if (st != 0) return false;
    }
    return true;
  }

  std::string_view sysid_, iniid_;
  std::span<I32> iwa_;
  std::span<I32> ipdms_;
  I32 nwiwa_;
  KeyRecord key_;
  I32 namopt_;
  std::string& tsfnam_;
  I32& ifile_;
  I32& iresu_;
  I32 ibatch_, iterm_, lpu_;
  I32 label_ = 0;
};

}  // namespace

void INIH4Q(std::string_view SYSID, std::string_view INIID, bool& LPREG, std::span<I32> IWA,
            std::span<I32> IPDMS, I32 NWIWA, KeyRecord KEY, I32 NAMOPT, std::string& TSFNAM,
            I32& IFILE, I32& IRESU, I32 IBATCH, I32 ITERM, I32 LPU, I32& ierr) {
  LPREG = true;
  I32 label = 0;
  // ierr is input as well as result: a negative value skips the set-up entirely, so no file is
  // opened and TSFNAM is left alone. A positive value is simply cleared below.
  if (ierr < 0) {
    label = 100;
  } else {
    Setup setup(SYSID, INIID, IWA, IPDMS, NWIWA, KEY, NAMOPT, TSFNAM, IFILE, IRESU, IBATCH, ITERM,
                LPU);
    label = setup.run();
  }
  ierr = 0;
  if (label != 0) {
    ierr = -1;
    ERRMES("INIH4Q", label, LPU, ierr);
  }
}

// TEXT's length on entry is the field width, so the caller must size it beforehand.
// "/tmp_mnt/home/run" becomes "/home/run" and is then padded to that width.
void GET_CAT(std::string& TEXT) {
  std::string dir = pad(env_get("PWD").value_or(""), 128);
  if (dir.starts_with(kAutomounter)) dir = dir.substr(kAutomounter.size());
  TEXT = pad(dir, TEXT.size());
}

}  // namespace orva
