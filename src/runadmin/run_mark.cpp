/*
 * Makes the two-integer mark of a run, stores it in both result files, reads it back, and uses it
 * to settle a commit that stopped partway. new_run_mark supplies the value, which define_run_mark
 * puts in the store and set_tsf_key_mark in a control record. The two file readers return nullopt
 * for a file they cannot read, so that this stays distinct from a readable file without a mark.
 * settle_run_commit compares those results for the final and temporary files, then renames
 * accordingly. Its reads go through the caller's IWA and units, so neither may be in use at the
 * time.
 */
#include "runadmin/run_mark.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>

#include "base/fixed_text.h"
#include "base/units.h"
#include "base/views.h"
#include "records/store_shorthands.h"
#include "runadmin/file_admin.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva {
namespace {

using I32 = std::int32_t;

constexpr I32 kReadOnly = 5, kDirect = 30, kUnformatted = 2, kLabel = 880;
// Words of the time-series file's control record that hold the mark.
constexpr I32 kKeyMarkFirst = 8, kKeyMarkSecond = 9;

// The error_code form does not throw: a name whose status cannot be found counts as missing.
bool exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(name, ec);
}

// Renames FROM over TO; empty, or the line that says why it could not.
std::string rename_over(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (!ec) return {};
  return " *** ERROR ***  " + visible_text(from) + " CANNOT REPLACE " + visible_text(to) + " : " +
         ec.message();
}

// Failure is ignored on purpose of the signature: a file already gone is no error, and nothing is
// reported to the caller.
void remove_file(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(name, ec);
}

}  // namespace

RunMark new_run_mark() {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  std::random_device random;
  // The casts through uint32_t keep the low 32 bits before the value becomes signed. The
  // nanosecond remainder is below 1,000,000,000 and so fits in 30 bits; process id and random bits
  // are mixed in so that two runs started at the same instant still differ.
  RunMark mark = {static_cast<I32>(static_cast<std::uint32_t>(ns / 1'000'000'000)),
                  static_cast<I32>(static_cast<std::uint32_t>(ns % 1'000'000'000) ^
                                   (static_cast<std::uint32_t>(::getpid()) << 12) ^ random())};
  if (mark == kNoRunMark) mark[1] = 1;
  return mark;
}

RunMark tsf_key_mark(std::span<const std::int32_t, keyed::kKeyWords> key) {
  const View1<const I32> k(key);
  return {k(kKeyMarkFirst), k(kKeyMarkSecond)};
}

void set_tsf_key_mark(KeyRecord key, const RunMark& mark) {
  keyed::key_word(key, kKeyMarkFirst) = mark[0];
  keyed::key_word(key, kKeyMarkSecond) = mark[1];
}

void define_run_mark(std::span<std::int32_t> IWA, const RunMark& mark, std::int32_t& ierr) {
  I32 start = 0;
  DEFAL1(IWA, kRunMarkArray, 2, 1, start, kLabel, ierr);
  if (ierr < 0) return;
  const View1<I32> words = dms::array_view<I32>(IWA, kRunMarkArray);
  // Checked before the writes below, so that a short array gives an error and not a store past its
  // end.
  if (words.size() < 2) {
    ierr = -1;
    return;
  }
  words(1) = mark[0];
  words(2) = mark[1];
}

std::optional<RunMark> loaded_run_mark(std::span<std::int32_t> IWA) {
  // Fewer than two words means unmarked data, a valid answer that can equal another file's;
  // nullopt is kept for a failed read.
  if (DMSINF(IWA, kRunMarkArray, 1) < 2) return kNoRunMark;
  I32 st = 0;
  DMSIN(IWA, kRunMarkArray, 0, 0, 0, 0, kLabel, st);
  const View1<I32> words = dms::array_view<I32>(IWA, kRunMarkArray);
  if (st != 0 || words.size() < 2) return std::nullopt;
  return RunMark{words(1), words(2)};
}

std::optional<RunMark> time_series_file_mark(const std::string& NAME, std::int32_t UNIT) {
  if (!exists(NAME)) return std::nullopt;
  units().close(UNIT);
  I32 st = 0;
  FILOPN(NAME, UNIT, kReadOnly, kDirect, kUnformatted, 0, 0, -1, -1, st);
  if (st != 0) return std::nullopt;
  std::array<I32, keyed::kKeyWords> key{};
  GETKAR(UNIT, key, {}, {}, 1, st);
  // Closed before the status is looked at, so the unit is free on both outcomes.
  units().close(UNIT);
  // Status 1: written on another unit, which is read all the same.
  if (st < 0) return std::nullopt;
  return tsf_key_mark(key);
}

std::optional<RunMark> pregenerated_file_mark(std::span<std::int32_t> IWA, std::int32_t NWIWA,
                                              const std::string& NAME, std::int32_t UNIT) {
  if (!exists(NAME)) return std::nullopt;
  // Bounds the wipe at the end: a negative NWIWA gives 0, and one larger than IWA is cut to its
  // size.
  const std::size_t words =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(NWIWA, 0)), IWA.size());
  std::optional<RunMark> mark;
  units().close(UNIT);
  I32 st = 0;
  FILOPN(NAME, UNIT, kReadOnly, kDirect, kUnformatted, 0, 0, -1, -1, st);
  if (st == 0) {
    // Quietly: the caller says what it makes of a file it cannot read.
    DMSLOD(IWA, NWIWA, UNIT, 1, 0, kLabel, st);
    if (st == 0) mark = loaded_run_mark(IWA);
    units().close(UNIT);
  }
  // The mark was copied out by value, so it survives the wipe. Whatever the caller had in these
  // words does not.
  std::fill_n(IWA.begin(), words, 0);
  return mark;
}

// Trailing blanks go first, so "A   " gives "A.old".
std::string backup_file_name(std::string_view name) { return std::string(rtrim(name)) + ".old"; }

std::vector<std::string> settle_run_commit(std::span<std::int32_t> IWA, std::int32_t NWIWA,
                                           const std::string& PRE, const std::string& TSF,
                                           std::int32_t UNIT1, std::int32_t UNIT2) {
  const std::string backup = backup_file_name(PRE);
  const std::string pre_tmp = temporary_file_name(PRE), tsf_tmp = temporary_file_name(TSF);
  // Taken before any rename, because putting the backup back makes it vanish.
  const bool half_done = exists(backup);
  std::vector<std::string> placed, put_back, failures;
  const auto put = [&](const std::string& from, const std::string& to,
                       std::vector<std::string>& said) {
    if (std::string why = rename_over(from, to); !why.empty()) {
      failures.push_back(std::move(why));
      return false;
    }
    said.push_back(to);
    return true;
  };

  if (half_done && exists(pre_tmp)) {
    // Stopped before its first rename: both files were whole, and they are put in place when
    // they are of one run.
    const std::optional<RunMark> pre = pregenerated_file_mark(IWA, NWIWA, pre_tmp, UNIT1);
    const std::optional<RunMark> tsf = time_series_file_mark(tsf_tmp, UNIT2);
    // PRE goes first, and TSF moves only if that worked. A stop between the two leaves PRE new and
    // TSF waiting, which the other branch finishes on the next call.
    if (pre && tsf && *pre == *tsf && put(pre_tmp, PRE, placed)) put(tsf_tmp, TSF, placed);
    if (failures.empty()) remove_file(backup);
  } else {
    const std::optional<RunMark> pre = pregenerated_file_mark(IWA, NWIWA, PRE, UNIT1);
    const std::optional<RunMark> tsf = time_series_file_mark(TSF, UNIT2);
    const std::optional<RunMark> waiting = time_series_file_mark(tsf_tmp, UNIT2);
    // Example: PRE {5,7}, TSF {3,1} or missing, temporary {5,7}: the temporary becomes TSF.
    // Testing pre first matters, since two unreadable files would compare equal as nullopt.
    if (pre && tsf != pre && waiting == pre) {
      put(tsf_tmp, TSF, placed);
    } else if (half_done && !(pre && tsf == pre)) {
      // The time series of the run whose pregenerated data were put in place are gone (or
      // those data cannot be read): the earlier pregenerated data go back.
      put(backup, PRE, put_back);
    }
    // After a failed rename the backup stays, so a later call can still use it. After a put-back
    // it has already been renamed, and this does nothing.
    if (half_done && failures.empty()) remove_file(backup);
  }

  std::vector<std::string> lines;
  // Also the quiet way out when only a leftover backup was removed.
  if (placed.empty() && put_back.empty() && failures.empty()) return lines;
  const std::string head =
      " *** WARNING ***  AN EARLIER RUN WAS STOPPED WHILE ITS FILES WERE PUT IN PLACE : ";
  if (!placed.empty()) {
    lines.push_back(head + "ITS COMMIT IS FINISHED");
    for (const std::string& name : placed) {
      lines.push_back("     PUT IN PLACE : " + visible_text(name) + " (FROM " +
                      visible_text(temporary_file_name(name)) + ")");
    }
  } else if (!put_back.empty()) {
    lines.push_back(head + "ITS COMMIT IS UNDONE");
    for (const std::string& name : put_back) {
      lines.push_back("     THE EARLIER FILE IS BACK : " + visible_text(name) + " (FROM " +
                      visible_text(backup) + ")");
    }
  } else {
    lines.push_back(head + "IT CANNOT BE SETTLED");
  }
  lines.insert(lines.end(), failures.begin(), failures.end());
  return lines;
}

}  // namespace orva
