#include "extlink/user_libraries.h"

#include <array>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/process.h"
#include "base/units.h"
#include "records/keyed_records.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dp_records.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {

// The loader's record behind a handle.
struct ExtfuncRecord {
  void* reserved = nullptr;  // kept for the record's layout; never set or read
  void* module = nullptr;    // the loaded library
  void* routine = nullptr;   // the looked-up routine; nullptr when the library has none
};

namespace {

constexpr std::string_view kOldSuffix = ".dll";
constexpr std::string_view kSuffix = ".so";
constexpr std::string_view kCloseNotFound = "*** ERROR *** IN CLOSING LIBRARY, LIBRARY NOT FOUND";

// The file a library name stands for: the name itself, or, for a ".dll" name whose file does not
// exist, the same stem with ".so".
std::string library_file(std::string_view name) {
  std::string file(name);
  if (file.size() > kOldSuffix.size() &&
      to_lower(file.substr(file.size() - kOldSuffix.size())) == kOldSuffix) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
      file.replace(file.size() - kOldSuffix.size(), kOldSuffix.size(), kSuffix);
  }
  return file;
}

// A name as the loader gets it: cut to `limit` characters, without leading and trailing blanks.
std::string prepared(std::string_view name, std::int32_t limit) {
  return std::string(trim(name.substr(0, static_cast<std::size_t>(limit))));
}

// Ends LOAD_EXTLIB's sweep after a reported failure: a slot that did not load, or a stored count
// or position that points outside its records.
struct SweepStopped {};

std::int32_t stored_word(View1<const std::int32_t> v, std::int64_t i,
                         Where where = Where::current()) {
  if (!check_input_range(i, 1, v.size(), where, OnFault::kRefuse)) throw SweepStopped{};
  return v(static_cast<std::int32_t>(i));
}

// Word w of record i of records of n words each; the record lies within the records and the
// word within the record.
std::int32_t record_word(View1<const std::int32_t> records, std::int32_t n, std::int32_t i,
                         std::int64_t w, Where where = Where::current()) {
  const std::int64_t first = std::int64_t{n} * (i - 1) + 1;
  if (!check_input_range(first, n, records.size(), where, OnFault::kRefuse)) throw SweepStopped{};
  return stored_word(records.part(static_cast<std::int32_t>(first), n), w, where);
}
// The same by a record kind's word.
template <class Kind>
std::int32_t stored_word(layout::Record<Kind, const std::int32_t> r, layout::WordOf<Kind> w,
                         Where where = Where::current()) {
  return stored_word(r.words(), layout::word_index(1, w), where);
}
template <class Kind>
std::int32_t record_word(View1<const std::int32_t> records, std::int32_t n, std::int32_t i,
                         layout::WordOf<Kind> w, Where where = Where::current()) {
  return record_word(records, n, i, layout::word_index(1, w), where);
}

// The line naming a slot's library and routine in a failure report.
std::string library_routine_line(std::string_view library, std::string_view routine,
                                 std::int32_t slot) {
  return Line()
      .a(" LIBRARY : ")
      .a(prepared(library, EXTSTATES::kLibNameLength))
      .a("  ROUTINE : ")
      .a(routine)
      .a("  SLOT :")
      .i(slot, 6)
      .str();
}

// The failure report of a slot on one unit: the message record and the line naming the slot.
void write_load_failure(std::int32_t unit, const std::string& message, const std::string& names) {
  PRILFD(1, unit);
  write_line(unit, "");
  write_line(unit, message);
  write_line(unit, names);
}

void report_load_failure(std::int32_t loader_status, std::string_view library,
                         std::string_view routine, std::int32_t slot, std::int32_t LUNTER,
                         std::int32_t LUNPRI) {
  constexpr std::size_t kMessageField = 60;
  const std::string_view text = loader_status == -1
                                    ? "*** ERROR *** IN OPENING LIBRARY, LIBRARY NOT FOUND"
                                    : "*** ERROR *** IN OPENING LIBRARY, ROUTINE NOT FOUND";
  const std::string message = Line().x(1).a(pad(text, kMessageField)).str();
  const std::string names = library_routine_line(library, routine, slot);
  PGCHCK(3);
  write_load_failure(LUNPRI, message, names);
  if (!run_flags().DEFAULTS_BATCH) write_load_failure(LUNTER, message, names);
}

// The loader's records alive now. Not module state: every record is given back through
// d_module_free (by its owner, or by the reset that releases the slots), so nothing else may
// set the count.
std::int64_t live_records = 0;

}  // namespace

void d_module_load(EXTFUNC_HANDLE& handle, std::string_view LIBNAME, std::string_view ROUTINE,
                   std::int32_t& ierr) {
  handle = nullptr;
  void* module = library_open(library_file(LIBNAME));
  if (module == nullptr) {
    ierr = -1;
    return;
  }
  auto* record = new (std::nothrow) ExtfuncRecord{};
  if (record == nullptr) {
    library_close(module);
    ierr = -1;
    return;
  }
  record->module = module;
  record->routine = library_symbol(module, ROUTINE);
  handle = record;
  ++live_records;
  ierr = record->routine != nullptr ? 0 : -2;
}

bool d_module_free(EXTFUNC_HANDLE& handle) {
  if (handle == nullptr) return false;
  const bool released = library_close(handle->module);
  delete handle;
  --live_records;
  handle = nullptr;
  return released;
}

bool d_module_any_loaded() { return live_records > 0; }

void d_module_equals(std::int32_t& result, EXTFUNC_HANDLE handle1, EXTFUNC_HANDLE handle2) {
  result = handle1 != nullptr && handle2 != nullptr && handle1->module == handle2->module &&
                   handle1->routine == handle2->routine
               ? 1
               : 0;
}

void* d_module_routine(EXTFUNC_HANDLE handle) {
  return handle != nullptr ? handle->routine : nullptr;
}

void LOAD_EXTFUNC(EXTFUNC_HANDLE& handle, std::int32_t& ierr, std::string_view LIBNAME,
                  std::string_view ROUTINE) {
  d_module_load(handle, prepared(LIBNAME, EXTSTATES::kLibNameLength),
                prepared(ROUTINE, extfunc::kRoutineNameLength), ierr);
}

void CLOSE_EXTFUNC(EXTFUNC_HANDLE& handle, std::int32_t& ierr) {
  d_module_free(handle);
  ierr = 0;
}

bool EXTFUNC_EQUALS(EXTFUNC_HANDLE handle1, EXTFUNC_HANDLE handle2) {
  std::int32_t result = 0;
  d_module_equals(result, handle1, handle2);
  return result == 1;
}

namespace {

// The one walk over the user-routine slots that LOAD_EXTLIB and CLOSE_EXTLIB share: bodies
// (dpexfo_), the external forces of bodies whose option word 41 is 1 (gfexfo_), couplings
// (cpexfo_), winches (hcomp_), bodies again (dpref_), one slot per item; `use` is called for each
// slot whose item has a user routine. A stored count or position outside its records throws
// SweepStopped after its report, as `use` does on a failure of its own.
template <class Use>
void walk_user_slots(std::span<const std::int32_t> IKDYN, std::span<const std::int32_t> IXFTYP,
                     std::span<const std::int32_t> IKCPL, std::span<const std::int32_t> IKCPT,
                     std::span<const std::int32_t> ISYS, std::int32_t NIKBDY,
                     std::span<const std::int32_t> IKBDY, std::int32_t NIRBDY,
                     std::span<const std::int32_t> IRBDY, std::int32_t NBDY, std::int32_t NCPL,
                     Use&& use) {
  namespace isys = sysdb::isys;
  const std::int32_t nchar = ISETMC(mc::kCharsPerWord);
  const auto isysv = layout::record_view(isys::kLayout, View1<const std::int32_t>(ISYS));
  const View1<const std::int32_t> kbdy(IKBDY), irbdy(IRBDY), kdyn(IKDYN);
  // Word w of body i's record, or the word at a list position of it.
  const auto body_word = [&](std::int32_t i, auto w) { return record_word(kbdy, NIKBDY, i, w); };
  const auto option = [&](std::int32_t i, sysdb::irbdy::Word w) {
    return record_word(irbdy, NIRBDY, i, w);
  };
  const auto dp_word = [&](std::int32_t i, sysdb::kdyn::Word w, std::int64_t k = 0) {
    return stored_word(kdyn, layout::word_index(body_word(i, sysdb::kbdy::kDpRecord), w, k));
  };
  const auto dp_body = [&](std::int32_t i) { return option(i, sysdb::irbdy::kDpGroup) == 1; };

  std::int32_t slot = 0;
  for (std::int32_t i = 1; i <= NBDY; ++i) {
    ++slot;
    if (dp_body(i) && dp_word(i, sysdb::kdyn::kController) == sysdb::kdyn::kUserForce) {
      use(slot, extfunc::kDpexfo);
    }
  }

  const sysdb::kbdy::ListLengths lists{
      stored_word(isysv, isys::NFIXBD), stored_word(isysv, isys::MAXSPF),
      stored_word(isysv, isys::MAXTHR), stored_word(isysv, isys::MAXELM),
      stored_word(isysv, isys::MAXCPL), stored_word(isysv, isys::MAXJNT)};
  for (std::int32_t i = 1; i <= NBDY; ++i) {
    if (option(i, sysdb::irbdy::kExternalForceGroup) != 1) continue;
    const std::int32_t nforces = body_word(i, sysdb::kbdy::kExternalForceCount);
    for (std::int32_t k = 1; k <= nforces; ++k) {
      ++slot;
      const std::int32_t force = body_word(i, sysdb::kbdy::external_force_word(lists, k));
      if (stored_word(View1(IXFTYP), force) == extfunc::kUserLibraryForce) {
        use(slot, extfunc::kGfexfo);
      }
    }
  }

  const std::int32_t nikcpl = stored_word(isysv, isys::NIKCPL);
  for (std::int32_t c = 1; c <= NCPL; ++c) {
    ++slot;
    if (record_word(View1(IKCPL), nikcpl, c, sysdb::kcpl::kType) == sysdb::kcpl::kUserCoupling) {
      use(slot, extfunc::kCpexfo);
    }
  }

  const std::int32_t nikcpt = stored_word(isysv, isys::NIKCPT);
  const std::int32_t ncpt = stored_word(isysv, isys::NCPT);
  for (std::int32_t w = 1; w <= ncpt; ++w) {
    ++slot;
    if (record_word(View1(IKCPT), nikcpt, w, sysdb::kcpt::kControl) == sysdb::kcpt::kUserControl) {
      use(slot, extfunc::kHcomp);
    }
  }

  for (std::int32_t i = 1; i <= NBDY; ++i) {
    ++slot;
    if (!dp_body(i)) continue;
    const std::array<std::int32_t, sysdb::kdyn::kReferenceWords> words{
        dp_word(i, sysdb::kdyn::kReference), dp_word(i, sysdb::kdyn::kReference, 1)};
    std::string keyword(static_cast<std::size_t>(nchar * sysdb::kdyn::kReferenceWords), ' ');
    HOLCHA(keyword, words, sysdb::kdyn::kReferenceWords);
    if (fixed_equal(keyword, "EXTREF")) use(slot, extfunc::kDpref);
  }
}

// The slot of a walk, checked against the slot table.
std::int32_t checked_slot(std::int32_t slot, std::int32_t nslots) {
  if (!check_input_range(slot, 1, nslots, Where::current(), OnFault::kRefuse)) throw SweepStopped{};
  return slot;
}

}  // namespace

void report_user_routine_failure(std::int32_t slot, std::string_view routine, std::int32_t status,
                                 std::int32_t LUNTER, std::int32_t LUNPRI) {
  const View1<FixedText> names = EXTSTATES::EXTFUNC_LIBNAMES();
  const std::string library =
      slot >= 1 && slot <= names.size() ? std::string(rtrim(names(slot).view())) : std::string();
  const std::string message =
      Line().a(" *** ERROR *** USER ROUTINE RETURNED STATUS").i(status, 6).str();
  const std::string where = library_routine_line(library, routine, slot);
  write_load_failure(LUNPRI, message, where);
  if (!run_flags().DEFAULTS_BATCH && LUNTER != LUNPRI) write_load_failure(LUNTER, message, where);
}

void LOAD_EXTLIB(std::span<const std::int32_t> IKDYN, std::span<const std::int32_t> IXFTYP,
                 std::span<const std::int32_t> IKCPL, std::span<const std::int32_t> IKCPT,
                 std::span<const std::int32_t> ISYS, std::int32_t NIKBDY,
                 std::span<const std::int32_t> IKBDY, std::int32_t NIRBDY,
                 std::span<const std::int32_t> IRBDY, std::int32_t NBDY, std::int32_t NCPL,
                 std::int32_t LUNTER, std::int32_t LUNPRI, std::int32_t& ierr) {
  const View1<EXTFUNC_HANDLE> handles = EXTSTATES::EXTFUNC_HANDLES();
  const View1<EXTFUNC_HANDLE> init_handles = EXTSTATES::EXTFUNC_INIT_HANDLES();
  const View1<FixedText> names = EXTSTATES::EXTFUNC_LIBNAMES();
  const Matrix1<std::int32_t> table = EXTSTATES::EXTFUNC_TABLE();
  const std::int32_t nslots = handles.size();

  // The libraries of an earlier call are given back before the handles are cleared.
  for (std::int32_t j = 1; j <= nslots; ++j) {
    d_module_free(handles(j));
    d_module_free(init_handles(j));
    for (std::int32_t c = 1; c <= table.cols(); ++c) table(j, c) = 0;
  }

  // Loads one slot's routine and looks its companion up.
  const auto load = [&](std::int32_t slot, std::string_view routine) {
    checked_slot(slot, nslots);
    const std::string_view library = names(slot).view();
    std::int32_t status = 0;
    LOAD_EXTFUNC(handles(slot), status, library, routine);
    if (status < 0) {
      report_load_failure(status, library, routine, slot, LUNTER, LUNPRI);
      throw SweepStopped{};
    }
    LOAD_EXTFUNC(init_handles(slot), status, library, extfunc::kHlainit);
    if (status == 0) {
      EXTSTATES::table_word(table, slot, EXTSTATES::table::kHasInit) = 1;
    } else {
      d_module_free(init_handles(slot));
    }
  };

  try {
    walk_user_slots(IKDYN, IXFTYP, IKCPL, IKCPT, ISYS, NIKBDY, IKBDY, NIRBDY, IRBDY, NBDY, NCPL,
                    load);
  } catch (const SweepStopped&) {
    ierr = -1;
    return;
  }

  // Slots that load the same routine of the same library form a group: column 3 is a slot's
  // place in its group, column 4 the group's size.
  for (std::int32_t i = 1; i <= nslots; ++i) {
    if (handles(i) == nullptr) continue;
    std::int32_t k = 1;
    for (std::int32_t j = 1; j <= nslots; ++j) {
      if (handles(j) == nullptr) continue;
      if (j == i) {
        EXTSTATES::table_word(table, i, EXTSTATES::table::kOrdinal) = k;
      } else if (EXTFUNC_EQUALS(handles(i), handles(j))) {
        ++k;
      }
    }
    EXTSTATES::table_word(table, i, EXTSTATES::table::kGroupCount) = k;
  }
}

void CLOSE_EXTLIB(std::span<const std::int32_t> IKDYN, std::span<const std::int32_t> IXFTYP,
                  std::span<const std::int32_t> IKCPL, std::span<const std::int32_t> IKCPT,
                  std::span<const std::int32_t> ISYS, std::int32_t NIKBDY,
                  std::span<const std::int32_t> IKBDY, std::int32_t NIRBDY,
                  std::span<const std::int32_t> IRBDY, std::int32_t NBDY, std::int32_t NCPL,
                  std::int32_t LUNTER, std::int32_t LUNPRI, std::int32_t& ierr) {
  const View1<EXTFUNC_HANDLE> handles = EXTSTATES::EXTFUNC_HANDLES();
  const View1<EXTFUNC_HANDLE> init_handles = EXTSTATES::EXTFUNC_INIT_HANDLES();
  const std::int32_t nslots = handles.size();
  const auto release = [&](std::int32_t slot, std::string_view /*routine*/) {
    checked_slot(slot, nslots);
    // A slot the loader should have opened and did not: its library is not there to close.
    if (handles(slot) == nullptr) {
      const std::string message = Line().x(1).a(kCloseNotFound).str();
      PGCHCK(2);
      if (LUNPRI > 0) {
        write_line(LUNPRI, "");
        write_line(LUNPRI, message);
      }
      if (!run_flags().DEFAULTS_BATCH && LUNTER > 0) {
        write_line(LUNTER, "");
        write_line(LUNTER, message);
      }
      throw SweepStopped{};
    }
    std::int32_t status = 0;
    CLOSE_EXTFUNC(handles(slot), status);
    d_module_free(init_handles(slot));
  };
  try {
    walk_user_slots(IKDYN, IXFTYP, IKCPL, IKCPT, ISYS, NIKBDY, IKBDY, NIRBDY, IRBDY, NBDY, NCPL,
                    release);
  } catch (const SweepStopped&) {
    ierr = -1;
  }
}

}  // namespace orva
