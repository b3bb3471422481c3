/*
 * Checks the saved body-system file against the expected body count and, once it passes, replaces
 * the loaded bodies and the panel-method wrapper through a table of callables. The check runs
 * while the old state is still whole, so a refusal costs nothing. The wrapper then goes down
 * before the load and comes up after it, so that it is built from the new bodies.
 */
#include "sysdesc/body_system_reload.h"

#include <string>

#include "base/format.h"
#include "base/list_read.h"
#include "base/text_files.h"
#include "base/units.h"
#include "bodysystem/body_system.h"
#include "geometry/panelmethod_wrapper.h"

namespace orva {

BodySystemServices default_body_system_services() {
  using KVORLIN_PANELMETHOD_MODULE::panel_method;
  BodySystemServices s;
  // Each callable asks for the shared object when it is called, so filling the table touches
  // neither the wrapper nor the body system.
  s.isBuilt = [] { return panel_method().isBuilt(); };
  s.isUsed = [] { return panel_method().isUsed(); };
  s.DESTROYME = [] { panel_method().DESTROYME(); };
  s.BUILDME = [](std::int32_t& ierr) { panel_method().BUILDME(ierr); };
  s.TEMPORARY_LOAD = [](std::string_view file) {
    KVORLIN_NEWORVA_MODULE::bodySystem().TEMPORARY_LOAD(file);
  };
  return s;
}

void check_body_system_file(std::int32_t NBDY, std::int32_t IBATCH, std::int32_t ITERM,
                            std::int32_t LPU, std::int32_t& ierr) {
  ierr = 0;
  const std::string file(kBodySystemFile);
  const auto report = [&](const std::string& line) {
    write_line(LPU, line);
    if (IBATCH == 0) write_line(ITERM, line);
  };
  const std::int32_t unit = free_unit();
  OpenOptions read_only;
  read_only.status = FileStatus::Old;
  read_only.action = FileAction::Read;
  if (units().open(unit, file, read_only) != 0) {
    report(" *** ERROR *** CANNOT OPEN " + file);
    ierr = -1;
    return;
  }
  // Made only once the open has succeeded: the return above has no unit to close, and every way
  // out below closes this one.
  const UnitCloser closer(unit);
  std::int32_t count = 0;
  ListRead in(unit);
  in(count);
  if (in.status() != 0 || count == NBDY) return;
  report(" *** ERROR *** " + file + " DOES NOT MATCH THE INITIAL CONDITION FILE");
  report(Line()
             .a("     BODIES IN " + file + " =")
             .i(count, 6)
             .a(", IN THE INITIAL CONDITION FILE =")
             .i(NBDY, 6)
             .str());
  ierr = -1;
}

void reload_body_system(std::int32_t NBDY, std::int32_t IBATCH, std::int32_t ITERM,
                        std::int32_t LPU, std::int32_t& ierr,
                        const BodySystemServices& services) {
  check_body_system_file(NBDY, IBATCH, ITERM, LPU, ierr);
  if (ierr != 0) return;
  if (services.isBuilt()) services.DESTROYME();
  services.TEMPORARY_LOAD(kBodySystemFile);
  if (!services.isUsed()) return;
  services.BUILDME(ierr);
  // Callers see a single failure code, whatever number the build gave.
  if (ierr != 0) ierr = -1;
}

}  // namespace orva
