#include "runadmin/program_end.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "runadmin/block_letters.h"
#include "runadmin/defaults_file.h"
#include "runadmin/program_start.h"

namespace orva {
namespace {

struct ProgramEndState {
  ResignFederate resign = nullptr;
};

ProgramEndState& end_state() {
  return module_instance<ProgramEndState>(reset_program_end);
}

constexpr std::string_view kStars = "**********************************************";
static_assert(kStars.size() == 46);

std::vector<std::string> closing_frame(std::int32_t IPROG) {
  const std::string side = "*" + std::string(44, ' ') + "*";
  std::vector<std::string> lines;
  if (IPROG >= 1 && IPROG <= 4) {
    lines.emplace_back("");
    lines.emplace_back("");
    lines.push_back("     " + std::string(kStars));
    lines.push_back("     *                EXIT FROM                   *");
    lines.push_back("     " + side);
    const std::string_view name = program_name(IPROG);
    for (int row = 0; row < kBlockRows; ++row) {
      lines.push_back("     *  " + block_letter_row(name, row, 2) + "  *");
    }
    lines.push_back("     " + side);
  }
  return lines;
}

std::vector<std::string> status_lines(std::int32_t ISTAT) {
  std::vector<std::string> lines;
  std::string_view status = "*       MODULE SUCCESSFULLY TERMINATED       *";
  if (ISTAT > 0) status = "*       MODULE TERMINATED WITH WARNING       *";
  if (ISTAT < 0) status = "*        MODULE TERMINATED WITH ERROR        *";
  lines.push_back("     " + std::string(status));
  lines.push_back("     " + std::string(kStars));
  lines.emplace_back("");
  return lines;
}

}  // namespace

void set_resign_federate(ResignFederate resign) { end_state().resign = resign; }

void reset_program_end() { end_state() = ProgramEndState{}; }

void ENDMOD(std::int32_t IPROG, [[maybe_unused]] std::int32_t IBATCH, std::int32_t ITERM,
            std::int32_t IUNIT, std::int32_t ISTAT) {
  const bool echo = !run_flags().DEFAULTS_BATCH;
  for (const auto& lines : {closing_frame(IPROG), status_lines(ISTAT)}) {
    for (const std::string& line : lines) write_line(IUNIT, line);
    if (echo) {
      for (const std::string& line : lines) write_line(ITERM, line);
    }
  }
  if (end_state().resign != nullptr) {
    std::int32_t ierr = 0;
    end_state().resign(ierr);
  }
}

void write_print_file_lines(std::int32_t ITERM, std::string_view PRINT_FILE) {
  const std::size_t end = PRINT_FILE.find_last_not_of(' ');
  if (end == std::string_view::npos) {
    write_line(ITERM, "     NO PRINT FILE WAS WRITTEN :");
    write_line(ITERM, "     THE START OF THE RUN FAILED BEFORE ONE WAS NAMED");
    return;
  }
  write_line(ITERM, "     PRINT FILE IS :");
  write_line(ITERM, "     " + std::string(PRINT_FILE.substr(0, end + 1)));
}

void write_plot_file_lines(std::int32_t UNIT, std::string_view PLOT_FILE) {
  write_line(UNIT, "");
  write_line(UNIT, Line().x(5).a("Your plot was written to file: ").a(PLOT_FILE).str());
  write_line(UNIT, "");
}

}  // namespace orva
