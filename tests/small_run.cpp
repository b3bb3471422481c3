/*
 * Builds a complete small run on disk by driving the programs' own readers and writers in
 * sequence. The system description is read into one work array and its arrays are copied into a
 * second store, which then feeds the remaining steps. The initial-condition file is written first,
 * then the run's arrays are added and filled from the plan, the time series are stored, and the
 * book-keeping goes out last, once the file names it records are final. The first failing step
 * sets the error text and ends the run.
 */
#include "small_run.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "dynamics/pregenerated_data.h"
#include "records/keyed_records.h"
#include "records/store_shorthands.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/file_admin.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_system.h"
#include "staticprog/initial_condition_writer.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"

#ifndef ORVA_SHARED_TESTDATA_DIR
#error "ORVA_SHARED_TESTDATA_DIR names tests/data"
#endif

namespace orva::e2e {
namespace {

using I32 = std::int32_t;
namespace da = dynarr;
namespace sy = sysdb::isys;

constexpr I32 kWords = 1000000;
constexpr I32 kDynamicProgram = 3;

// Defines and allocates array `a` of n elements of `words` words in the store; its view.
View1<I32> define_run_array(WorkArray& wa, I32 a, I32 n, I32 words, I32& ierr) {
  // A nonzero ierr makes this do nothing and return an empty view, so a row of calls needs only
  // one check at the end, before any of the views is used. A count of zero still defines one
  // element.
  I32 p = 0;
  if (ierr == 0) DEFAL1(wa.all(), a, std::max(n, 1), words, p, a, ierr);
  return ierr == 0 ? dms::array_view<I32>(wa.all(), a) : View1<I32>{};
}

}  // namespace

bool write_small_run(const SmallRunPlan& plan, SmallRunFiles& files, std::string& error) {
  const std::string system =
      plan.system.empty() ? std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat" : plan.system;
  // The writers name their files in the current folder.
  struct Folder {
    // Initialised before the constructor body runs, so it holds the starting folder even when the
    // body changes folder.
    std::filesystem::path back = std::filesystem::current_path();
    explicit Folder(const std::string& sub) {
      if (sub.empty()) return;
      std::filesystem::create_directories(sub);
      std::filesystem::current_path(sub);
    }
    // Runs on each early return and on an exception too, so the caller gets its current folder
    // back.
    ~Folder() { std::filesystem::current_path(back); }
  } folder(plan.folder);
  const std::string prefix = plan.folder.empty() ? "" : plan.folder + "/";
  // The data base as the static program reads it.
  WorkArray in(kWords);
  std::vector<I32> ipdms(1000, 0);
  SystemFileRequest file{"", "", 0, system};
  I32 iprog = 0, ifile = 0, iresu = 0, ierr = 0;
  std::string filnam;
  const std::array<I32, 6> date{2026, 12, 17, 12, 0, 0};
  // The folder has already changed here, so a relative plan.system is resolved from inside
  // plan.folder.
  REASYS(in.all(), in.nwords(), 1000, ipdms, date, file, iprog, filnam, ifile, iresu, 1,
         kConsoleOutput, 0, {}, {}, kConsoleOutput, ierr);
  if (ierr < 0) return error = "the system description file was not read", false;
  // Into a store with secondary storage, as the static program keeps it.
  WorkArray wa(kWords);
  DMSOPN(wa.all(), wa.nwords(), 1000, 1, 0, ierr);
  for (I32 a = 11; a <= 649 && ierr == 0; ++a) {
    // Arrays 100 to 149 are not carried over; 11 to 99 and 150 to 649 are, where they hold any
    // words.
    if (a > 99 && a < 150) continue;
    const dms::Extent e = dms::array_extent(in.all(), a);
    if (e.nwords <= 0) continue;
    const I32 nwpe = DMSGET(in.all(), dms::kWordsPerElement, a);
    // The extent counts words, so it is divided by the words per element to define the copy with
    // the same shape.
    const View1<I32> to = define_run_array(wa, a, static_cast<I32>(e.nwords / nwpe), nwpe, ierr);
    if (ierr != 0) break;
    // e.first counts from 1, hence the minus one for the iterator.
    std::copy_n(in.all().begin() + (e.first - 1), e.nwords, to.begin());
  }
  if (ierr != 0) return error = "the data base did not move", false;

  // The initial-condition file.
  const auto arr = [&](I32 a) { return dms::array_view<I32>(wa.all(), a); };
  RunFlags& flags = run_flags();
  const bool was_batch = flags.DEFAULTS_BATCH;
  flags.DEFAULTS_BATCH = true;
  std::string iniid = pad(plan.iniid, 8);
  bool ini_flag = false;
  WRIINI(plan.sysid, iniid, wa.all(), ini_flag, arr(sysdb::ipdms::kTexts).all(),
         arr(sysdb::ipdms::kFileNames).all(), "", 2, ifile, iresu, 1, kConsoleOutput, 0, {}, {},
         kConsoleOutput, ierr, plan.iniid);
  // Restored before ierr is tested, so a failed WRIINI also leaves the shared flag as it was
  // found.
  flags.DEFAULTS_BATCH = was_batch;
  if (ierr != 0) return error = "WRIINI failed", false;
  {
    std::string name(60, ' ');
    HOLCHA(name,
           layout::record_view(sysdb::files::kLayout, arr(sysdb::ipdms::kFileNames))
               .span(sysdb::files::INIFIL, 15),
           15);
    files.initial_condition = prefix + std::string(rtrim(name));
  }

  // The dynamic run's arrays.
  const auto isys = layout::record_view(sy::kLayout, arr(sysdb::ipdms::ISYS));
  const I32 nbdy = isys(sy::NBDY);
  const I32 l = da::kChannelGroups;
  const I32 objects = nbdy + 1;
  I32 nchrec = 0;
  for (const StoredGroup& g : plan.groups) nchrec += static_cast<I32>(g.codes.size());
  files.nchrec = nchrec;
  // Rounds up, so a partly filled last block counts: 35 steps in blocks of 10 give (35 + 9) / 10 =
  // 4. plan.nspr must be positive.
  const I32 blocks = (plan.nsteps + plan.nspr - 1) / plan.nspr;
  const View1<I32> a650 = define_run_array(wa, 650, 30, 1, ierr);
  define_run_array(wa, 651, 1, 1, ierr);
  define_run_array(wa, 652, l * objects, 1, ierr);
  define_run_array(wa, 653, l * objects, 1, ierr);
  define_run_array(wa, 654, 2 * l * objects, 1, ierr);
  const View1<I32> irstor = define_run_array(wa, 655, 2 * l * objects, 1, ierr);
  const View1<I32> ichst = define_run_array(wa, 656, nchrec, 1, ierr);
  const auto a657 =
      layout::record_view(da::intint::kLayout, define_run_array(wa, 657, 20, 1, ierr));
  define_run_array(wa, 658, 12, 1, ierr);
  // Two words per series and block: 6 series in 4 blocks take 48.
  const View1<I32> mfp = define_run_array(wa, 659, 2 * nchrec * blocks, 1, ierr);
  define_run_array(wa, 685, 7 * nbdy, 1, ierr);
  define_run_array(wa, 686, 7 * plan.ndir * nbdy, 1, ierr);
  if (ierr != 0) return error = "the run's arrays do not fit", false;
  a650(16) = plan.nsteps;
  I32 position = 0;
  for (const StoredGroup& g : plan.groups) {
    // Each object and type has a pair of words, counted from 1: the number of codes, then the
    // place of the first one in ichst. Object 1, type 29 with six codes as first group gives at =
    // 57, so irstor(57) = 6 and irstor(58) = 1. A second group with the same object and type would
    // overwrite the pair.
    const I32 at = 2 * ((g.object - 1) * l + g.type) - 1;
    irstor(at) = static_cast<I32>(g.codes.size());
    irstor(at + 1) = position + 1;
    for (const I32 code : g.codes) ichst(++position) = code;
  }
  a657(da::intint::ISTART) = 1;
  a657(da::intint::kLastStep) = plan.nsteps;
  a657(da::intint::NTSIM) = plan.nsteps;
  a657(da::intint::kGroups) = l;
  a657(da::intint::NNCHAN) = nchrec;
  a657(da::intint::kBlockLength) = plan.nspr;
  a657(da::intint::kBlocks) = blocks;
  // Steps in the last block when it is partly filled, 35 % 10 = 5; it is 0 when the steps fill the
  // blocks exactly.
  a657(da::intint::kLastBlock) = plan.nsteps % plan.nspr;
  dms::array_view<float>(wa.all(), 658)(1) = 0.5f;
  if (!plan.directions.empty()) {
    const View1<float> dirs = dms::array_view<float>(wa.all(), 686);
    // Surplus directions are dropped, and a shorter list sets only the leading words.
    std::copy_n(plan.directions.begin(), std::min<std::size_t>(plan.directions.size(), dirs.size()),
                dirs.begin());
  }
  for (I32 k = 0; k < 5; ++k) {
    // The plan's dates need at least five entries and its version three, since at() throws on a
    // shorter vector.
    isys.at(sy::kRunDates, 2 * sy::kRunDateWords + k) = plan.dynamic_run_date.at(k);
    isys.at(sysdb::isys_saved::kDynamicLinkDate, k) = plan.dynamic_link_date.at(k);
  }
  for (I32 k = 0; k < 3; ++k) {
    isys.at(sysdb::isys_saved::kDynamicVersion, k) = plan.dynamic_version.at(k);
  }

  // The pregenerated-data file and the time-series file, as the dynamic program opens them.
  std::string name(60, ' ');
  FILADM(kDynamicProgram, fadm::kOpen, 2, ftype::kPregenerated, plan.sysid, plan.iniid, name, ifile,
         iresu, 1, kConsoleOutput, kConsoleOutput, ierr);
  if (ierr != 0) return error = "the pregenerated-data file did not open", false;
  files.pregenerated = prefix + std::string(rtrim(name));
  // This field keeps the bare name, without the folder prefix the other two names get below.
  CHAHOL(name,
         layout::record_view(sysdb::files::kLayout, arr(sysdb::ipdms::kFileNames))
             .span(sysdb::files::VOVIZA, 15),
         60);
  std::array<I32, keyed::kKeyWords> key{};
  TsfOpening opening{kDynamicProgram, 2, plan.sysid, plan.iniid, 0, 0, 1, kConsoleOutput,
                     kConsoleOutput};
  std::vector<float> zero(static_cast<std::size_t>(plan.nspr), 0.0f);
  std::string tsname(60, ' ');
  // Must come before the ARRTSF loop, which is handed the same key and mfp.
  CRETSF(key, mfp.all(), nchrec, blocks, opening, tsname, arr(sysdb::ipdms::kFileNames).all(),
         plan.nspr, zero, ierr);
  if (ierr != 0) return error = "CRETSF failed", false;
  files.time_series = prefix + std::string(rtrim(tsname));
  std::vector<float> series(static_cast<std::size_t>(blocks * plan.nspr), 0.0f);
  for (I32 s = 1; s <= nchrec && ierr == 0; ++s) {
    // One buffer of whole blocks serves each series in turn. Steps past nsteps stay zero: with 35
    // steps in 4 blocks of 10, elements 36 to 40.
    for (I32 n = 1; n <= plan.nsteps; ++n) View1<float>{series}(n) = plan.value(s, n);
    ARRTSF(s, series, a657.words().all(), mfp.all(), key, kConsoleOutput, ierr);
  }
  if (ierr != 0) return error = "ARRTSF failed", false;
  // The names the run records, as seen from the folder the readers start in.
  const View1<I32> names = arr(sysdb::ipdms::kFileNames);
  const auto stored = layout::record_view(sysdb::files::kLayout, names);
  // Both names must be replaced before WRIPRE, which is given the store that holds them. Each
  // field is 15 words, or 60 characters.
  CHAHOL(pad(files.initial_condition, 60), stored.span(sysdb::files::INIFIL, 15), 60);
  CHAHOL(pad(files.time_series, 60), stored.span(sysdb::files::TSFIL, 15), 60);
  WRIPRE(wa.all(), kConsoleOutput, ierr);
  if (ierr != 0) return error = "WRIPRE failed", false;
  for (const I32 entry : {mc::kInitialConditionUnit, mc::kPregeneratedUnit, mc::kTimeSeriesUnit}) {
    // Closed before the time-series file is opened again below through a separate stream.
    units().close(ISETMC(entry));
  }
  if (plan.tsf_unit != keyed::key_word(key, keyed::kWriterUnit)) {
    // The file claims another unit: word 10 of its control record (record 1) says so.
    std::fstream f(plan.folder.empty() ? files.time_series : tsname.substr(0, tsname.find(' ')),
                   std::ios::in | std::ios::out | std::ios::binary);
    const std::int32_t unit = plan.tsf_unit;
    // Word positions count from 1 and words are 4 bytes, so word 10 starts at byte 36.
    f.seekp(4 * (keyed::kWriterUnit.position() - 1));
    f.write(reinterpret_cast<const char*>(&unit), sizeof unit);
    // A failed open or seek stays set in the stream, so this one test covers them as well as the
    // write.
    if (!f) return error = "the control record was not rewritten", false;
  }
  return true;
}

}  // namespace orva::e2e
