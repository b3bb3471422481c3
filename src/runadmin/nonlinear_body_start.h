// Start of the nonlinear correction of restoring and wave forces on the wetted panels of the
// bodies: INIT_NBC hands every body that asks for the correction, with its panel file, to the
// panel object, through the object's four start routines. The object lives above the run
// administration, so its routines are handed down: the program's driver installs them at start
// in nmrwf_start_routines(); until then (and after the module state's reset) the log routine
// does nothing and the set-up reports itself as not yet built.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/views.h"

namespace orva {

// Characters of the panel object's message text.
inline constexpr std::size_t kNmrwfMessageLength = 256;

// The panel object's start routines. Each sets ierr (0 success, nonzero failure) and on failure
// a message text (kNmrwfMessageLength characters, blank padded or ended by a NUL).
struct NmrwfStartRoutines {
  // Opens the object's log file `name` on `unit`; unit 0: no log.
  std::function<void(std::int32_t unit, std::string_view name, std::int32_t& ierr,
                     std::string& msg)>
      SET_LOG_FILE_NMRWF_ORVA;
  // Sets up body `body` from its low-order panel file `file`, read on unit `nin`: water
  // density rho and gravity acceleration ag; the body's initial position and Euler angles
  // (bte, 6 values); the origin of the panel file in the body system (gtb, 6 values, the three
  // angles 0); the vertical band of the panels taken (zrange: lowest, highest); the wave flag
  // (1: incident waves, other: still water).
  std::function<void(std::int32_t body, float rho, float ag, std::span<const float> bte,
                     std::int32_t nin,
                     std::string_view file, std::span<const float> gtb,
                     std::span<const float> zrange, std::int32_t wave, std::int32_t& ierr,
                     std::string& msg)>
      INITIATE_NMRWF_ORVA;
  // Numbers of panels and of water-line elements of body `body`.
  std::function<void(std::int32_t body, std::int32_t& nopanel, std::int32_t& ierr,
                     std::string& msg)>
      GET_NOPANEL_NMRWF_ORVA;
  std::function<void(std::int32_t body, std::int32_t& nowle, std::int32_t& ierr,
                     std::string& msg)>
      GET_NOWLE_NMRWF_ORVA;
};
// The program's one set of routines; its reset puts the defaults back.
NmrwfStartRoutines& nmrwf_start_routines();

// Starts the correction for program IPROG (3: the dynamic program, whose switch of the wave part
// is element 2 of array 650; otherwise either regular- or irregular-wave count of array 11
// switches it on). KBDY: the body records, NIKBDY words each, of NBDY bodies; word 159 positive
// marks a corrected body, words 160 and 161 receive its numbers of panels and water-line
// elements. The c-th corrected body takes block c of array 168 (element 236 of array 11 words
// each). SYSCON: gravity acceleration and water density first. NMAX: the largest sum of panels
// and water-line elements, 0 without corrected bodies. Arrays 11, 21, 168 and 650 are read
// through the store at the head of IWA, each bounded by its own array, so RWA and IPDMS are not
// read. A failure at body i gives ierr -1, the ERRMES report "IN_NBC" with label i and the
// object's message on LPU; the bodies before it keep their counts.
void INIT_NBC(std::int32_t IPROG, RealView RWA, IntView IWA, std::span<const std::int32_t> IPDMS,
              std::int32_t NIKBDY, std::span<std::int32_t> KBDY, std::int32_t NBDY,
              std::span<const float> SYSCON, std::int32_t& NMAX, std::int32_t LPU,
              std::int32_t& ierr);

}  // namespace orva
