#include "staticprog/initial_condition_writer.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <system_error>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "records/keyed_records.h"
#include "records/print_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/run_lock.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "staticprog/static_batch_commands.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ss = sysdb::isys_static;

constexpr std::size_t kNameLength = 60;
constexpr I32 kNameWords = 15;
constexpr I32 kLineWords = 15;
constexpr I32 kDescriptionLines = 3;
constexpr I32 kIdLength = 8;
// Options of FILOPN: unknown status, direct access with 128-word records, unformatted.
constexpr I32 kStatusUnknown = 1;
constexpr I32 kDirect128 = 30;
constexpr I32 kUnformatted = 2;
constexpr I32 kStatusOld = 2;

bool unsafe_identifier(std::string_view id) {
  return id.find('/') != std::string_view::npos || id.find('\\') != std::string_view::npos ||
         id.find("..") != std::string_view::npos;
}

void remove_quietly(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(name, ec);
}

bool rename_over(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

// The confirmation box of a written file.
void confirmation_box(I32 unit, std::string_view name) {
  const std::string rule = "     +" + std::string(63, '-') + "+";
  PRILFD(2, unit);
  write_line(unit, rule);
  write_line(unit, "     !   Initial condition is successfully written to :" +
                       std::string(14, ' ') + "!");
  write_line(unit, "     !   " + pad(name, kNameLength) + "!");
  write_line(unit, rule);
}

}  // namespace

std::string temporary_name(std::string_view name) { return std::string(rtrim(name)) + ".tmp"; }

void WRIINI(std::string_view SYSID, std::string& INIID, std::span<std::int32_t> IWA,
            bool& INI_FILE_FLAG, std::span<std::int32_t> ITEXT, std::span<std::int32_t> IFNAM,
            std::string_view PRIFIL, std::int32_t NAMOPT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t LPU, std::int32_t& ierr, std::string_view BATCH_INI_ID,
            const CompanionFile* COMPANION) {
  I32 st = 0;
  const I32 amount = IPRINT(NRPRI, PRINAM, IPRAMT, "WRIINI", LPU, st);
  if (amount > 0) ENTMES("WRIINI", LPU);
  const bool batch = run_flags().DEFAULTS_BATCH;
  const I32 unit = ISETMC(mc::kInitialConditionUnit);
  std::string final_name;
  std::string temp;
  I32 label = 0;

  const auto leave = [&] {
    if (amount > 0) LEAMES("WRIINI", LPU);
    if (amount >= 3) DMSPRT(IWA, 250);
  };
  // Nothing half written replaces what was there: the temporaries go, the old files stay.
  const auto clean_up = [&] {
    if (!temp.empty()) {
      units().close(unit);
      remove_quietly(temp);
    }
    if (COMPANION != nullptr) remove_quietly(COMPANION->temporary);
  };
  const auto fail = [&](I32 lab) {
    label = lab;
    ierr = -1;
    ERRMES("WRIINI", label, LPU, ierr);
    clean_up();
    leave();
  };
  // A stop of the program inside (the input ended at a question) leaves no files behind either.
  const struct CleanUpWhenUnwinding {
    const decltype(clean_up)& run;
    const int exceptions = std::uncaught_exceptions();
    ~CleanUpWhenUnwinding() {
      if (std::uncaught_exceptions() > exceptions) run();
    }
  } unwinding{clean_up};

  // 2. The identifier: a refused one is said and leaves the run's condition as it was, so that
  // the next WRITE_INI and the result files keep their names.
  std::string id = INIID;
  if (batch) {
    if (!rtrim(BATCH_INI_ID).empty()) id = pad(BATCH_INI_ID.substr(0, kIdLength), kIdLength);
  } else {
    PRILFD(2, ITERM);
    std::array<I32, 2> idword = {0, 0};
    const std::array<std::string, 1> prompts = {"Initial condition identifier"};
    const std::array<float, 2> limits = {0.0f, 0.0f};
    std::array<float, 1> rval = {0.0f};
    std::array<I32, 1> ival = {0};
    std::array<std::string, 1> cval = {pad(INIID, kIdLength)};
    INPUT(IFILE, IRESU, idword, "", 1, "C", prompts, limits, rval, ival, cval, st);
    if (st < 0) return fail(50);
    id = cval[0];
    st = 0;
  }
  // A name made from the identifier must stay in the current folder.
  if (unsafe_identifier(id)) {
    const std::string text = "IDENTIFIER NOT ALLOWED IN A FILE NAME : " + std::string(rtrim(id));
    PRILFD(1, LPU);
    write_line(LPU, "     " + text);
    // A command read from standard input answers on the screen with status lines only.
    if (!(batch && static_command_source().from_input)) write_line(ITERM, " *** " + text);
    return fail(50);
  }
  INIID = id;

  // A dynamic run of this pair reads the file while it runs: the write waits for no run, it
  // is refused while one holds the pair, and holds the pair itself until the file is in place.
  {
    std::string holder;
    if (!take_run_lock(SYSID, INIID, holder)) {
      PRILFD(1, LPU);
      write_line(LPU, holder);
      if (!(batch && static_command_source().from_input)) write_line(ITERM, holder);
      return fail(100);
    }
  }
  const struct ReleaseLock {
    ~ReleaseLock() { release_run_lock(); }
  } release_lock;

  // 3. The file, with the unit free for it (an earlier file of the run is connected there). The
  // file administrator names it and opens its temporary: the name itself appears only with the
  // whole file.
  units().close(unit);
  std::string name(kNameLength, ' ');
  FILADM(2, fadm::kOpenReplacement, NAMOPT, ftype::kInitialCondition, SYSID, INIID, name, IFILE,
         IRESU, IRUNMO, ITERM, LPU, st);
  if (st < 0) return fail(100);
  final_name = std::string(rtrim(name));
  discard_replacements_of({final_name});
  temp = temporary_name(final_name);
  remove_quietly(temp);
  FILOPN(temp, unit, kStatusUnknown, kDirect128, kUnformatted, 0, 0, 0, 0, st);
  if (st < 0) return fail(100);

  // 4. Names into the file-name array.
  const auto files = layout::record_view(sysdb::files::kLayout, View1<I32>(IFNAM));
  const auto texts = layout::record_view(sysdb::texts::kSystemTextLayout, View1<I32>(ITEXT));
  CHAHOL(name, files.span(sysdb::files::INIFIL, kNameWords), static_cast<I32>(kNameLength));
  CHAHOL(pad(PRIFIL, kNameLength), files.span(sysdb::files::PRIFLB, kNameWords),
         static_cast<I32>(kNameLength));

  // 5. The description.
  std::array<std::string, kDescriptionLines> lines;
  for (I32 k = 1; k <= kDescriptionLines; ++k) {
    std::string& line = View1{std::span(lines)}(k);
    line.assign(kNameLength, ' ');
    HOLCHA(line, texts.from(sysdb::texts::TXINI).span(1 + (k - 1) * kLineWords, kLineWords),
           kLineWords);
  }
  if (batch) {
    for (std::string& line : lines) line.assign(kNameLength, ' ');
  } else {
    std::array<I32, 2> idword = {0, 0};
    std::string question = "Give 3 lines with initial condition description";
    INPTEX(IFILE, IRESU, idword, question, kDescriptionLines, static_cast<I32>(kNameLength), lines,
           st);
    if (st < 0) return fail(150);
    st = 0;
  }
  for (I32 k = 1; k <= kDescriptionLines; ++k) {
    CHAHOL(pad(View1{std::span(lines)}(k), kNameLength),
           texts.from(sysdb::texts::TXINI).span(1 + (k - 1) * kLineWords, kLineWords),
           static_cast<I32>(kNameLength));
  }

  // 6. The echo.
  if (!batch) {
    PRILFD(2, LPU);
    PRITEX("Initilal condition text - TXINI", LPU);
    PRITEX(std::string(31, '-'), LPU);
    PRILFD(1, LPU);
    for (const std::string& line : lines) PRITEX(line, LPU);
  }

  // 7-11. Image, file definition, arrays, and the image again with their places.
  const I32 first = ISETMC(mc::kFirstRecord);
  I32 adr = first;
  DMSSAV(IWA, unit, adr, 200, st);
  if (st != 0) return fail(200);
  if (INI_FILE_FLAG) {
    DMSFLC(IWA, unit, unit, adr, 205, st);
    if (st != 0) return fail(205);
  } else {
    DMSFIL(IWA, unit, adr, 210, st);
    if (st != 0) return fail(210);
  }
  DMSASG(IWA, unit, 11, -99, 0, 0, 0, 220, st);
  if (st == 0) DMSASG(IWA, unit, 150, -649, 0, 0, 0, 220, st);
  if (st != 0) return fail(220);
  DMSOUT(IWA, 11, -99, 0, 0, 0, 230, st);
  if (st == 0) DMSOUT(IWA, 150, -649, 0, 0, 0, 230, st);
  if (st != 0) return fail(230);
  adr = first;
  DMSSAV(IWA, unit, adr, 240, st);
  if (st != 0) return fail(240);

  // The whole file is there once it closes (a full disk shows there too): it and its companion
  // replace the old ones together.
  if (units().close(unit) != 0) return fail(240);
  if (!rename_over(temp, final_name)) return fail(240);
  temp.clear();
  if (COMPANION != nullptr && !rename_over(COMPANION->temporary, COMPANION->final_name)) {
    return fail(240);
  }
  // The file stays connected, as a read of it would leave it.
  FILOPN(final_name, unit, kStatusOld, kDirect128, kUnformatted, 0, 0, 0, 0, st);
  if (st < 0) return fail(240);

  // 12. Done.
  INI_FILE_FLAG = true;
  confirmation_box(LPU, name);
  if (IRUNMO == 0) confirmation_box(ITERM, name);
  leave();
}

void DMSDYNSTA(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, std::int32_t NRPRI,
               std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
               std::span<std::int32_t> IKEY, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
               std::int32_t NIRBDY, std::span<const std::int32_t> RBDY,
               std::span<const std::int32_t> IIRWAV, std::int32_t LPU, std::int32_t& ierr) {
  I32 st = 0;
  const I32 amount = IPRINT(NRPRI, PRINAM, IPRAMT, "DMSDYN", LPU, st);
  const auto ikey = layout::record_view(sy::kLayout, View1<I32>(IKEY));
  if (amount > 0) ENTMES("DMSDYNSTA", LPU);
  if (amount >= 2) IARCON("IKEY", 100, IKEY.first(std::min<std::size_t>(100, IKEY.size())), LPU);

  const I32 nint = ISETMC(mc::kWordsPerInteger);
  const I32 nreal = ISETMC(mc::kWordsPerReal);
  const I32 ndouble = ISETMC(mc::kWordsPerDouble);
  const I32 n = ikey(sy::NBDY);
  const View1<const I32> kbdy(KBDY);
  const View1<const I32> rbdy(RBDY);

  // Work lengths of the bodies.
  I32 b = 0;
  I32 g = 0;
  I32 h = 0;
  I32 drift = 0;
  for (I32 ib = 1; ib <= n; ++ib) {
    const auto k = sysdb::record(sysdb::kbdy::kLayout, kbdy, ib, NIKBDY);
    b = std::max({b, k(sysdb::kbdy::kWindDirections), k(sysdb::kbdy::kLinearCurrentDirections),
                  k(sysdb::kbdy::kQuadraticCurrentDirections)});
    if (sysdb::record(sysdb::irbdy::kLayout, rbdy, ib, NIRBDY)(sysdb::irbdy::kDriftForces) > 0) {
      g = std::max(g, k(sysdb::kbdy::kDriftDirections));
      h = std::max(h, k(sysdb::kbdy::kDriftFrequencies));
      drift = 1;
    }
  }
  I32 length = std::max({2 * b, 2 * ikey(sy::kLiftSurfaceDirections), 1});
  ikey(dynarr::isys::kDriftReference) = drift;
  constexpr I32 kWaveWork = 2000;
  if (ikey(sy::IREW) > 0) {
    length = kWaveWork;
  } else if (ikey(sy::IIRW) > 0) {
    if (drift == 0) {
      length = kWaveWork;
    } else {
      const auto sea = sysdb::record(sysdb::iirwav::kLayout, View1<const I32>(IIRWAV),
                                     ikey(sy::IIRW), sysdb::iirwav::kRecordWords);
      length = kWaveWork + 5 * std::max(g, sea(sysdb::iirwav::kWindDirections));
      if (sea(sysdb::iirwav::kWindSpectrum) < sysdb::iirwav::kNumericSpectrum) length += h;
      length = std::max(length, 1);
    }
  }
  ikey(dynarr::isys::kResampleWords) = length;

  struct Work {
    I32 array;
    I32 words;
    I32 elements;
  };
  const I32 maxthr = ikey(sy::MAXTHR);
  const I32 maxelm = ikey(sy::MAXELM);
  const std::array<Work, 20> table = {{
      {dynarr::STATE, ndouble, 12 * n},
      {dynarr::BODMAS, nreal, 108 * n},
      {dynarr::BODTRA, ndouble, 9 * n},
      {dynarr::ACCGLB, ndouble, 6 * n},
      {dynarr::VELLOC, ndouble, 6 * n},
      {dynarr::VELTOT, ndouble, 6 * n},
      {dynarr::kRetardationWork, nreal, std::max({length, 30 * maxthr, 15 * maxelm})},
      {dynarr::STASAV, nreal, 12 * n},
      {dynarr::kDriftRecords, nint, drift == 1 ? dynarr::kDriftWords * n : dynarr::kDriftWords},
      {dynarr::kStaticDamping, nreal, 6 * n},
      {dynarr::kExternalStorage, nreal, ikey(sy::NIXSTO)},
      {683, nreal, 11 * ikey(sy::NCPL)},
      {dynarr::STATOT, ndouble, 12 * n},
      {dynarr::kSimulationParameters, nreal, 25},
      {dynarr::kIntegrationInts, nreal, 20},
      {dynarr::STATEW, ndouble, 12 * n},
      {dynarr::TRAINT, ndouble, 9 * n},
      {dynarr::IAUXSY, nint, n},
      {785, nreal, 1},
      {dynarr::kStaticScratch, nreal, n * (108 * n + 18)},
  }};
  const View1<I32> ipdms(IPDMS);
  for (const Work& w : table) {
    DEFAL1(IWA, w.array, w.elements, w.words, ipdms(w.array), w.array, st);
    if (st != 0) {
      ierr = -1;
      ERRMES("DMSDYNSTA", w.array, LPU, ierr);
      break;
    }
  }
  if (amount > 0) LEAMES("DMSDYNSTA", LPU);
  if (amount >= 2) IARCON("IPDMS", 100, IPDMS.first(std::min<std::size_t>(100, IPDMS.size())), LPU);
  if (amount >= 3) DMSPRT(IWA, 3000);
}

void ZKTDM9(std::int32_t NBDY, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
            std::span<std::int32_t> KTDM) {
  const View1<const I32> kbdy(KBDY);
  const View1<I32> ktdm(KTDM);
  for (I32 ib = 1; ib <= NBDY; ++ib) {
    const auto k = sysdb::record(sysdb::kbdy::kLayout, kbdy, ib, NIKBDY);
    // The body's records follow each other from the word its record names.
    const I32 first = k(sysdb::kbdy::kTdmStart);
    for (I32 j = 0; j < k(sysdb::kbdy::kTdmGroups); ++j) {
      layout::record_view(sysdb::ktdm::kLayout,
                          ktdm.subview(first + j * sysdb::ktdm::kWords, sysdb::ktdm::kWords))(
          sysdb::ktdm::kTankZero) = 0;
    }
  }
}

}  // namespace orva
