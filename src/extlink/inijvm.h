// The start of the Java link: INIJVM builds the Java class path from TRAXOM_PATH, the jar files
// of the generic control systems and the caller's further entries, prints it and starts the
// ambassador (and with it the one virtual machine of the process).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/fixed_text.h"
#include "extlink/gec_data.h"

namespace orva {

// Longest class path: a longer one is refused, never cut.
inline constexpr std::size_t kClassPathLength = 255;

// The co-simulation's settings that the Java start reads and writes. They belong to the
// co-simulation module, which sits above this folder and uses them from here.
struct HlaComLink {
  // Set before INIJVM: -1 the log-file ambassador, 0 the federation's.
  std::int32_t log_file_flag = 0;
  // The class path INIJVM built last.
  FixedText class_path{kClassPathLength};
};

HlaComLink& hla_com_link();

// kgec and ngec: the generic-control record and the number of control systems (GET_JARNAMES).
// nextra > 0: the first lextra characters of `extra`, entries joined by ";", are appended after
// a separator. quiet == 0 also shows the class path on iterm. ierr: 0, or -1 with the reason
// on iunit (TRAXOM_PATH not set, a class path longer than kClassPathLength, a missing jar name,
// or the ambassador's failure and its two error texts). The ambassador is started only while
// AMBASSADOR_INITIALIZED is false.
void INIJVM(GEC_DATA_MOD::Record kgec, std::int32_t ngec, std::int32_t nextra,
            std::string_view extra, std::int32_t lextra, std::int32_t quiet, std::int32_t iunit,
            std::int32_t iterm, std::int32_t& ierr);

}  // namespace orva
