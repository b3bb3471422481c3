/*
 * Builds the class path for the HLA ambassador and starts the ambassador unless it is already
 * running. INIJVM takes the path from TRAXOM_PATH, lets GET_JARNAMES work on it, then appends the
 * caller's extra entries, refusing a path that is too long at each stage. The accepted path is
 * kept in the HlaComLink module state and printed before the start. Failures print a message and
 * end with ierr at -1.
 */
#include "extlink/inijvm.h"

#include <algorithm>
#include <string>

#include "base/module_state.h"
#include "base/units.h"
#include "extlink/bridge_text.h"
#include "extlink/fp_guard.h"
#include "extlink/hla_federate.h"
#include "runadmin/print_pages.h"
#include "store/file_opener.h"

namespace orva {
namespace {

void reset_hla_com_link();

void reset_hla_com_link() { hla_com_link() = HlaComLink{}; }

// A class path that does not fit is refused: a shortened one would load the wrong classes, or
// none, and the run would go on as if it had succeeded.
void refuse_long_class_path(std::int32_t iunit, std::int32_t& ierr) {
  PRITEX("CLASS PATH LONGER THAN 255 CHARACTERS", iunit);
  ierr = -1;
}

void write_class_path(std::int32_t unit, std::string_view path) {
  write_line(unit, "");
  write_line(unit, "     TRAXOM_PATH = " + std::string(path));
  write_line(unit, "");
}

// The ambassador's failure and its two texts.
void report_failure(std::int32_t iunit, std::int32_t& ierr) {
  write_line(iunit, "      ** ERROR while initializing HLA **");
  std::string message(120, ' ');
  std::int32_t status = 0;
  GET_ERROR_MESSAGE(message, status);
  PRITEX(message, iunit);
  std::string detail(1000, ' ');
  GET_DETAILED_ERROR_MESSAGE(detail, status);
  PRITEX(detail, iunit);
  // Whatever status led here, the caller of INIJVM sees -1.
  ierr = -1;
}

}  // namespace

HlaComLink& hla_com_link() { return module_instance<HlaComLink>(reset_hla_com_link); }

void INIJVM(GEC_DATA_MOD::Record kgec, std::int32_t ngec, std::int32_t nextra,
            std::string_view extra, std::int32_t lextra, std::int32_t quiet, std::int32_t iunit,
            std::int32_t iterm, std::int32_t& ierr) {
  // Declared first, so it stays in force through every return below and is destroyed last.
  FloatingPointGuard guard;
  ierr = 0;
  if (!IS_HLA_ENABLED()) {
    ierr = -1;
    write_line(iunit, "");
    write_line(iunit, "     ** ERROR: Tried to initialize HLA, but this **");
    write_line(iunit, "     **        ORVA build is not HLA enabled     **");
    write_line(iunit, "");
    return;
  }
  char separator = ' ';
  HLA_UTILITIES::GET_PATH_SEPARATOR(separator);

  std::string value(kClassPathLength, ' ');
  std::int32_t length = 0;
  ENVGET("TRAXOM_PATH", value, length);
  if (length < 1) {
    ierr = -1;
    PRITEX("TRAXOM_PATH ENVIRONMENT VARIABLE NOT SET", iunit);
    return;
  }
  if (static_cast<std::size_t>(length) > kClassPathLength)
    return refuse_long_class_path(iunit, ierr);

  FixedText work(kClassPathLength, value);
  bool too_long = false;
  GEC_DATA_MOD::GET_JARNAMES(kgec, ngec, separator, true, work, too_long, ierr);
  if (ierr != 0) {
    // Excess length has its own message; other failures print the ambassador's two texts.
    if (too_long) return refuse_long_class_path(iunit, ierr);
    return report_failure(iunit, ierr);
  }

  std::string path(work.trimmed());
  // nextra only switches this step on; how much of `extra` is used depends on lextra, held between
  // 0 and the text's size so that a negative value cannot turn into a huge length.
  if (nextra > 0) {
    // The entries come joined by ";": each becomes an entry of this platform's path.
    std::string entries(extra.substr(0, static_cast<std::size_t>(std::clamp<std::int64_t>(
                                            lextra, 0, static_cast<std::int64_t>(extra.size())))));
    // With ':' as separator, "a.jar;b.jar" becomes "a.jar:b.jar".
    std::replace(entries.begin(), entries.end(), ';', separator);
    // Trailing blanks are cut first, or they would end up in the middle of the joined path.
    path = std::string(rtrim(path)) + separator + entries;
    if (path.size() > kClassPathLength) return refuse_long_class_path(iunit, ierr);
  }
  HlaComLink& link = hla_com_link();
  // Assigned only after all length checks, so a refused path leaves the stored one as it was.
  link.class_path = path;

  write_class_path(iunit, link.class_path.trimmed());
  if (quiet == 0) write_class_path(iterm, link.class_path.trimmed());
  FLUSHO();

  // A repeated call ends here with ierr 0, after storing and printing its path.
  if (AMBASSADOR_INITIALIZED()) return;
  INIT_HLA_AMBASSADOR(link.class_path.trimmed(), link.log_file_flag != 0, ierr);
  if (ierr != 0) report_failure(iunit, ierr);
}

}  // namespace orva
