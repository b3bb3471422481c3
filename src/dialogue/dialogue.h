// The console dialogue: switch table and line I/O, text helpers, answer lines and macro files,
// at-sign commands, value questions, menus, yes/no, pause and text questions.
#pragma once

#include "dialogue/answer_lines.h"
#include "dialogue/at_commands.h"
#include "dialogue/menus.h"
#include "dialogue/switch_table.h"
#include "dialogue/text_helpers.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
