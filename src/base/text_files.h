// Whole text files that a routine writes or reads on a unit of its own: rewriting a file so that
// a failure never leaves it half written, and opening a file to read that must be there.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace orva {

// Writes the formatted sequential file `name` afresh: the temporary file "<name>.tmp" is
// connected to `unit`, `write` puts the lines on the unit and returns an I/O status, the unit is
// closed, and the temporary is renamed over `name`. Returns 0, or the first failing status (the
// unit table's, or an errno value of the rename); on failure the temporary is removed and
// `name` is as it was.
int write_file_replacing(std::int32_t unit, std::string_view name,
                         const std::function<int()>& write);

// Connects `unit` read-only to the existing file `name`; when it cannot, the run stops
// (ProgramStop) with "Error opening the <what> <name>: " and the reason.
void open_to_read_or_stop(std::int32_t unit, std::string_view name, std::string_view what);

// A unit no file is connected to, from 100 up, for a file that a routine opens and closes
// itself (the units below 100 keep their fixed assignments).
std::int32_t free_unit();

}  // namespace orva
