// Reloading the body system that the static program saved beside the initial-condition file, as
// the readers of that file and of the pregenerated-data file do: the save file is checked
// against the data base first, then the panel-method wrapper is taken down, the body system
// rebuilt from the file and the wrapper built again.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace orva {

// The body-system and wrapper services the reload calls: the program's own by default, fakes
// in tests.
struct BodySystemServices {
  std::function<bool()> isBuilt;  // of the panel-method wrapper
  std::function<bool()> isUsed;
  std::function<void()> DESTROYME;
  std::function<void(std::int32_t& ierr)> BUILDME;
  std::function<void(std::string_view file)> TEMPORARY_LOAD;
};
BodySystemServices default_body_system_services();

// The save file "KvorlinForOrva.dat" has a fixed name, so one left by another system in the same
// folder must not be taken: it is opened read-only and its body count (its first line) compared
// with NBDY, the bodies of the data base. A file that cannot be opened, or holds another count,
// is reported to LPU and, when IBATCH is 0, to ITERM, and gives ierr -1; otherwise ierr is 0. A
// first line that holds no count is left to the loader, which stops on it.
void check_body_system_file(std::int32_t NBDY, std::int32_t IBATCH, std::int32_t ITERM,
                            std::int32_t LPU, std::int32_t& ierr);

// check_body_system_file, then: the wrapper destroyed when built, the body system loaded from
// the save file (replacing the bodies held), the wrapper built when in use. ierr -1 when the
// check refuses the file (nothing touched) or the build fails (its message is the wrapper's).
void reload_body_system(std::int32_t NBDY, std::int32_t IBATCH, std::int32_t ITERM,
                        std::int32_t LPU, std::int32_t& ierr,
                        const BodySystemServices& services = default_body_system_services());

}  // namespace orva
