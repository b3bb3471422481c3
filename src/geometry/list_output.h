// List-directed output lines of the class library: messages and numbers written the way a
// free-format write lays them out (a leading blank, texts as they stand, each integer right
// aligned in eleven columns after a separating blank, the line's leading blank serving as the
// separator of a first item, a blank between a number and a following text; a double in the G
// form with 17 significant digits).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/views.h"

namespace orva {

class ListOut {
 public:
  ListOut() : text_(" ") {}
  ListOut& a(std::string_view s);
  ListOut& i(std::int64_t v);
  // A double in G25.17E3 (17 significant digits, so the value reads back exactly), after a
  // separating blank, without the blanks the G form leaves after a number in F form.
  ListOut& r(double v);
  const std::string& str() const { return text_; }

 private:
  std::string text_;
  bool first_item_ = true;
  bool after_number_ = false;
};

// Writes `line` on standard output (the terminal unit of the machine-constant table).
void write_stdout(std::string_view line);
// Writes a list-directed line holding the one text `message`.
void write_stdout_message(std::string_view message);

// One error report of the class library ("Error in ..."): its lines, laid out already, go to
// standard output, and one record to the global exception list, so that the reader or program
// that called the library learns of the error and can count it. The record holds the lines'
// texts joined by a blank, at the caller's place in the source.
void write_stdout_error(std::initializer_list<std::string_view> lines,
                        const Where& at = Where::current());
// A report of one list-directed line holding `message`.
void write_stdout_error(std::string_view message,
                        const Where& at = Where::current());

}  // namespace orva
