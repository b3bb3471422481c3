// The user's defaults file that the run script set aside for a run and could not put back,
// because the run was killed: it comes back at the next start of the launcher in that folder.
#pragma once

#include <string>
#include <vector>

namespace orva {

// In the current folder: one saved file "ORVA_DEF.DAT.user.XXXXXX" (the run script's name for
// it) is renamed back to ORVA_DEF.DAT, over the run's own three-line file; several are left as
// they are. Returns the lines that say what was done (none when nothing was there).
std::vector<std::string> put_back_saved_defaults();

}  // namespace orva
