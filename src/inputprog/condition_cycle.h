// The edit cycle that every kind of environment condition runs on the work file: List, Modify,
// New and Delete, with the kind's group, read-back and one-condition editor.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "inputprog/environment_common.h"
#include "inputprog/environment_listing.h"

namespace orva {

// What a read-back of an old group found.
enum class ReadBack { Read, Refused, Failed };

// A kind of condition (see the members of current_conditions.h and its siblings):
//   using Condition = ...;                       the values held
//   static constexpr std::int32_t key, option;   counted key, listing option
//   static constexpr std::string_view title;     menu title
//   static ReadBack read_back(LineCursor&, Condition&, const EnvironmentCall&,
//                             std::optional<std::string>& kept);
//   static void edit(Condition&, const EnvironmentCall&, std::int32_t& ierr);  ierr > 0: refused
//   static void write(const Condition&, std::vector<std::string>& out);
// Runs the cycle under routine `routine` until Return (ierr 0) or a failure (ierr -1, reported
// under the routine's name). A refused count keeps the work file and the held condition as they
// were.
template <class Kind>
void run_condition_cycle(const EditorRoutine& routine, typename Kind::Condition& held,
                         const EnvironmentCall& call, std::int32_t& ierr) {
  using I32 = std::int32_t;
  enum : I32 { kList = 1, kModify = 2, kNew = 3, kDelete = 4 };
  static const std::array<std::string, 4> items = {"List", "Modify", "New", "Delete"};
  std::array<I32, 2> idword{0, 0};
  for (;;) {
    std::string title(Kind::title);
    I32 choice = -1, st = 0;
    MENU(call.ifile, call.iresu, idword, title, 4, items, 1, choice, st);
    if (st < 0) return routine.fail(100, ierr);
    if (choice == kMenuReturn) return;
    if (choice == kList) {
      LSTENV(call.work_unit, call.keys, call.nkeys, Kind::option, call.iterm, call.nrpri,
             call.prinam, call.ipramt, call.iunit, st);
      if (st < 0) return routine.fail(200, ierr);
      continue;
    }
    if (choice < kList || choice > kDelete) continue;
    I32 number = 1;
    if (choice == kModify || choice == kDelete) {
      const std::array<std::string, 1> prompt = {"Condition number"};
      const std::array<float, 2> limits = {1.0f, 100.0f};
      std::array<float, 1> rval{};
      std::array<I32, 1> ival = {1};
      std::array<std::string, 1> cval{};
      INPUT(call.ifile, call.iresu, idword, " ", 1, "I", prompt, limits, rval, ival, cval, st);
      if (st < 0) return routine.fail(300, ierr);
      number = ival[0];
    }
    // The work file up to the chosen group, which is passed over.
    st = 0;
    const std::vector<std::string> lines = work_file_lines(call.work_unit, st);
    if (st < 0) return routine.fail(400, ierr);
    std::vector<std::string> out;
    LineCursor cursor{lines};
    bool found = false;
    if (choice == kNew) {
      out = lines;
      cursor.next = lines.size();
    } else {
      I32 count = 0;
      while (!cursor.at_end()) {
        const std::string& line = lines[cursor.next++];
        if (!is_env_comment(line)) {
          const I32 index = env_key(call, line, st);
          if (st < 0) return routine.fail(400, ierr);
          if (index == Kind::key && ++count == number) {
            found = true;
            break;
          }
        }
        out.push_back(line);
      }
    }
    const typename Kind::Condition before = held;
    std::optional<std::string> kept;
    if (found) {
      const ReadBack r = Kind::read_back(cursor, held, call, kept);
      if (r == ReadBack::Failed) return routine.fail(400, ierr);
      if (r == ReadBack::Refused) {
        held = before;
        continue;
      }
    }
    if (choice != kDelete) {
      const typename Kind::Condition read = held;
      st = 0;
      Kind::edit(held, call, st);
      if (st < 0) return routine.fail(500, ierr);
      if (st > 0) {
        held = read;
        continue;
      }
      Kind::write(held, out);
    }
    if (kept) out.push_back(*kept);
    out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(cursor.next), lines.end());
    st = 0;
    rewrite_work_file(call.work_unit, out, call.iunit, st);
    if (st < 0) return routine.fail(600, ierr);
  }
}

}  // namespace orva
