/*
 * Carries a run from its initialisation to its simulation through a file. The shared state is the
 * store in IWA, whose arrays are found by number; SIMINI fills parts of it and opens the file,
 * WRIPRE then puts the chosen arrays on that file, and REA_INIPRE loads them back before anything
 * else reads the store. Each function sets a stage label ahead of a step and leaves through its
 * own fail lambda, so the message names the step that stopped it.
 */
#include "dynamics/pregenerated_data.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "forces/nmrwf_adapters.h"
#include "records/keyed_records.h"
#include "records/store_shorthands.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/file_admin.h"
#include "runadmin/id_map.h"
#include "runadmin/nonlinear_body_start.h"
#include "runadmin/print_pages.h"
#include "runadmin/result_buffers.h"
#include "runadmin/run_mark.h"
#include "runadmin/stored_parameters.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"
#include "sysdesc/body_system_reload.h"
#include "waves/visualisation_waves.h"
#include "waves/wave_pregeneration.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace da = dynarr;
namespace sy = sysdb::isys;

constexpr I32 kPregeneratedFileType = 7;
// Upper end of the array range that WRIPRE writes and REA_INIPRE reads, so both must use the same
// value. Passed negated, it closes a range: 650 followed by -899 means arrays 650 to 899.
constexpr I32 kHighestRunArray = 899;
constexpr auto kSavedStateWord = sysdb::isys_saved::kBodySystem;
constexpr I32 kBodySystemSaved = sysdb::isys_saved::kBodySystemSaved;

}  // namespace

void SIMINI(std::span<std::int32_t> IWA, KeyRecord KEY, SimulationFiles& files,
            std::int32_t& ierr) {
  const I32 lpu = files.lpu;
  I32 label = 0;
  I32 status = 0;
  // The label is captured by reference, so the message carries the stage set last before the
  // failure, not the value at this point.
  const auto fail = [&] {
    ierr = -1;
    ERRMES("SIMINI", label, lpu, ierr);
  };
  write_line(lpu, "");
  write_line(lpu, "");
  const char* rule = "===========================";
  PRITEX(rule, lpu);
  PRITEX(rule, lpu);
  PRITEX("== INITIALIZION FOR TIME ==", lpu);
  PRITEX("== DOMAIN SIMULATION     ==", lpu);
  PRITEX(rule, lpu);
  PRITEX(rule, lpu);

  label = 200;
  std::string fname(60, ' ');
  const I32 mode = files.replacement ? fadm::kOpenReplacement : fadm::kOpen;
  // Leaves only with an opened file or through fail. The status is cleared on each pass so that an
  // earlier refusal does not count against the new name.
  for (;;) {
    status = 0;
    FILADM(3, mode, files.namopt, kPregeneratedFileType, files.sysid, files.iniid, fname,
           files.ifile, files.iresu, files.ibatch, files.iterm, lpu, status);
    if (status >= 0) break;
    // At the terminal a name that cannot be opened is asked again (the file administrator has
    // said why): the session keeps what it has set up.
    if (files.ibatch != 0 || files.namopt != 1 || run_flags().DEFAULTS_BATCH) return fail();
    std::array<I32, 2> idword = {0, 0};
    I32 idef = 1, again = 0, st = 0;
    YESNO(files.ifile, files.iresu, idword, "Give another file name ?", idef, again, st);
    if (st < 0 || again == 0) return fail();
    fname.assign(60, ' ');
  }
  const View1<I32> names = dms::array_view<I32>(IWA, sysdb::ipdms::kFileNames);
  if (names.size() < sysdb::files::TSFIL.position() + sysdb::files::kNameWords) return fail();
  // The 60 characters go four to a word into 15 words, 61 to 75 of the names array.
  CHAHOL(fname,
         layout::record_view(sysdb::files::kLayout, names)
             .span(sysdb::files::VOVIZA, sysdb::files::kNameWords),
         60);

  label = 750;
  const auto ipar =
      layout::record_view(dynarr::intint::kLayout, dms::array_view<I32>(IWA, da::kIntegrationInts));
  const I32 nblk = ipar(intpar::kBlockLength);
  I32 start = 0;
  // One block of zeros for CRETSF to fill the new file with. The length is at least 1, so a block
  // length of zero still gives a valid array.
  DEFAL1(IWA, da::kZeroRecord, std::max(nblk, 1), 1, start, label, status);
  if (status < 0) return fail();
  TsfOpening opening{3, files.namopt, files.sysid, files.iniid, files.ifile, files.iresu,
                     files.ibatch, files.iterm, lpu, mode};
  // One mark of this run in both of its files: no reader pairs them with another run's.
  const RunMark mark = new_run_mark();
  opening.mark = mark;
  std::string tsf_name(60, ' ');
  CRETSF(KEY, dms::array_view<I32>(IWA, da::kTsfEntries).all(), ipar(intpar::kChannels),
         ipar(intpar::kBlocks), opening, tsf_name, names.all(), nblk,
         dms::array_view<float>(IWA, da::kZeroRecord).all(), status);
  // The opening works on its own copies of the two dialogue units. They are handed back before the
  // status is tested, so the caller has the current units even when the creation failed.
  files.ifile = opening.ifile;
  files.iresu = opening.iresu;
  if (status < 0) return fail();
  DMSREL(IWA, da::kZeroRecord);
  // After the zero record, which takes every array behind it when it goes.
  define_run_mark(IWA, mark, status);
  if (status < 0) return fail();

  const auto isys =
      layout::record_view(sysdb::isys::kLayout, dms::array_view<I32>(IWA, sysdb::ipdms::ISYS));
  // Remembered for the end of the function: the correction's memory is released there under the
  // same condition as it is set up here.
  const bool corrected = isys(sy::kNbcBlockCount) > 0;
  if (corrected) {
    label = 760;
    I32 nmax = 0;
    const View1<I32> kbdy = dms::array_view<I32>(IWA, sysdb::ipdms::KBDY);
    const View1<const float> syscon = dms::array_view<const float>(IWA, sysdb::ipdms::kEnvironment);
    const IntView iv(IWA);
    // Integers and reals share the same words of the store; this is a second view of IWA, not a
    // copy.
    const RealView rv(reinterpret_cast<float*>(IWA.data()), static_cast<I32>(IWA.size()));
    INIT_NBC(3, rv, iv, {}, isys(sy::NIKBDY), kbdy.all(), isys(sy::NBDY), syscon.all(), nmax, lpu,
             status);
    if (status < 0) return fail();
  }

  const auto simpar = layout::record_view(dynarr::simpar::kLayout,
                                          dms::array_view<I32>(IWA, da::kSimulationParameters));
  if (simpar(da::simpar::kWindMethod) == 1) {
    // The pre-generation's work space is cleared and given back once the series are on file.
    const I32 free_before = DMSGET(IWA, dms::kPointers, dms::kFreePointer.position());
    label = 751;
    // For NT = 4096 this asks for 2048 + 8192 + 2 = 10242 words.
    DEFAL1(IWA, da::kWindWork, simpar(da::simpar::NT) / 2 + 2 * simpar(da::simpar::NT) + 2, 1, start, label,
           status);
    if (status < 0) return fail();
    label = 500;
    TsfWaveChannels channels(IWA, KEY, lpu);
    std::array<I32, 2> idword{};
    PREWIN(IWA, channels, files.ifile, files.iresu, idword, lpu, status);
    I32 table = 0;
    // The channels are finished before either status is looked at, so this also happens when
    // PREWIN failed; a negative table status counts as a failure in its own right.
    channels.finish(table);
    if (status < 0 || table < 0) return fail();
    // Clears from the free pointer noted before the allocation up to the present one. The pointers
    // count from 1: with 1001 before and 1201 now, offsets 1000 to 1199 are zeroed. It has to come
    // before DMSREL, while the free pointer still lies behind the work array.
    std::fill(IWA.begin() + (free_before - 1),
              IWA.begin() + (DMSGET(IWA, dms::kPointers, dms::kFreePointer.position()) - 1), 0);
    DMSREL(IWA, da::kWindWork);
  }
  const I32 wave = simpar(da::simpar::METWAV);
  label = 600;
  // Methods 1 to 3 write their channels through PREWAV and method 4 goes to INIWAV; with other
  // values no wave data are generated here and the status stays as it was.
  if (wave >= 1 && wave <= 3) {
    TsfWaveChannels channels(IWA, KEY, lpu);
    std::array<I32, 2> idword{};
    WavePregeneration waves{IWA,          channels,    files.print_amount, files.screen_amount,
                            files.iterm,  lpu,         files.ifile,        files.iresu,
                            idword};
    PREWAV(waves, status);
    I32 table = 0;
    channels.finish(table);
    // Only a failed finish replaces the status, so a negative status from PREWAV is not lost when
    // the finish succeeds.
    if (table < 0) status = table;
  }
  if (wave == 4) INIWAV(IWA, lpu, status);
  if (status < 0) return fail();
  if (corrected) {
    label = 7800;
    std::string msg(256, ' ');
    FREE_NMRWF_MEM_ORVA(status, msg);
    // Here a positive status is a failure too, unlike the store calls above. The message is cut at
    // its first NUL, if it has one, and trimmed before printing.
    if (status != 0) {
      write_line(lpu, "");
      write_line(lpu, "     *** ERROR ***");
      write_line(lpu, " " + std::string(rtrim(msg.substr(0, msg.find('\0')))));
      return fail();
    }
  }
}

void WRIPRE(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr) {
  const I32 unit = ISETMC(mc::kPregeneratedUnit);
  I32 label = 200;
  I32 status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("WRIPRE", label, LPU, ierr);
  };
  // The first image takes its place at record 1 ahead of the arrays.
  I32 adr = 1;
  DMSSAV(IWA, unit, adr, label, status);
  if (status < 0) return fail();
  label = 210;
  DMSFIL(IWA, unit, adr, label, status);
  if (status < 0) return fail();
  label = 215;
  // A call takes five array numbers, with zeros in the unused places. The calls are chained on the
  // status: once one fails, the rest of the group is skipped and the failure is reported under the
  // shared label.
  DMSASG(IWA, unit, 11, 14, 20, 38, 57, label, status);
  if (status >= 0) DMSASG(IWA, unit, 60, 65, 69, 87, 0, label, status);
  if (status >= 0) DMSASG(IWA, unit, 12, 0, 0, 0, 0, label, status);
  if (status < 0) return fail();
  label = 220;
  DMSASG(IWA, unit, 650, -kHighestRunArray, 0, 0, 0, label, status);
  if (status < 0) return fail();
  label = 230;
  // The same groups in the same order as assigned above; an array added to one list must be added
  // to the other.
  DMSOUT(IWA, 11, 14, 20, 38, 57, label, status);
  if (status >= 0) DMSOUT(IWA, 60, 65, 69, 87, 0, label, status);
  if (status >= 0) DMSOUT(IWA, 12, 0, 0, 0, 0, label, status);
  if (status >= 0) DMSOUT(IWA, 650, -kHighestRunArray, 0, 0, 0, label, status);
  if (status < 0) return fail();
  label = 240;
  // The address is set back to 1 so that the second image overwrites the first, now with the
  // book-keeping as it stands after the arrays were assigned and written.
  adr = 1;
  DMSSAV(IWA, unit, adr, label, status);
  if (status < 0) return fail();
}

void REA_INIPRE(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, std::int32_t NWIWA,
                KeyRecord KEY, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t LPU,
                std::int32_t& ierr) {
  I32 label = 1000;
  I32 status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("REA_INIPRE", label, LPU, ierr);
  };
  // Has to come first: the later steps find their arrays through the book-keeping loaded here.
  DMSLOD(IWA, NWIWA, ISETMC(mc::kPregeneratedUnit), 1, LPU, label, status);
  if (status < 0) return fail();
  label = 1010;
  DMSIN(IWA, 11, -kHighestRunArray, 0, 0, 0, label, status);
  if (status < 0) return fail();
  label = 1020;
  // The count is limited to the size of IPDMS, so a shorter table is filled only as far as it
  // reaches. From here on a nonzero status of either sign can be a failure, as the tests show.
  CORADA(IWA, IPDMS, std::min<I32>(kHighestRunArray, static_cast<I32>(IPDMS.size())), LPU, status);
  if (status != 0) return fail();
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, dms::array_view<I32>(IWA, sysdb::ipdms::ISYS));
  // A system record too short for the words read from it is a damaged file.
  if (isys.size() < std::max(kSavedStateWord.position(), sy::NBDY.position())) return fail();
  if (isys(kSavedStateWord) == kBodySystemSaved) {
    label = 400;
    reload_body_system(isys(sy::NBDY), IBATCH, ITERM, LPU, status);
    if (status != 0) return fail();
  }
  label = 416;
  const View1<I32> map = dms::array_view<I32>(IWA, sysdb::ipdms_reload::kIdMap);
  const I32 nmap = std::max(DMSINF(IWA, sysdb::ipdms_reload::kIdMap, 1), 0);
  // A data base whose identifier map was never stored (no elements, or none on any file) is run
  // without names; a stored map that does not load is an error.
  if (nmap > 0 && !map.all().empty()) {
    // The stored count is clipped to the words actually in memory, so the span cannot run past the
    // array.
    LOAD_MAP(
        map.all().first(std::min<std::size_t>(static_cast<std::size_t>(nmap), map.all().size())),
        status);
    if (status != 0) return fail();
  }
  // KEY lies outside the store and is therefore not restored by the loads above; it is filled from
  // the time-series file together with the entry table.
  label = 1100;
  std::array<std::string, 1> ckey = {std::string(kTsfKey)};
  GETKAR(ISETMC(mc::kTimeSeriesUnit), KEY, ckey, dms::array_view<I32>(IWA, da::kTsfEntries).all(),
         0, status);
  if (status < 0) return fail();
}

}  // namespace orva
