// The DUNSTE result listing: mass matrix and restoring coefficients (the defaults of the tail
// dialogues), and per frequency and direction the wave excitation, added mass and damping,
// motion transfer functions and mean drift forces, made dimensional and turned into the suite's
// order and axes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// What the listing held: frequencies whose heading was found, directions found at the last of
// them, and the non-zero added-mass terms at the first frequency.
// `complete`: the parse went through every frequency and direction given.
struct DunsteFound {
  std::int32_t frequencies = 0;
  std::int32_t directions = 0;
  std::int32_t elements = 0;
  bool complete = false;
};

// Reads the listing open on `iunit` from its start. lsel: added mass and damping, motion
// transfer functions selected; lexc, ldrift: excitation, drift selected. The arrays of a kind
// not selected may be empty. bmass (7), rcoef (8) and cog (3) get what the listing gives.
// ierr: unchanged on success and when the listing ends early (see `found`); -1 after a
// reported error.
void DUNSTE2(std::int32_t iunit, std::int32_t nfreq, std::int32_t ndir,
             std::span<const bool, 2> lsel, std::int32_t nelem, bool lexc, bool ldrift,
             std::span<std::int32_t> ielem, std::span<float> amdamp, std::span<float> f1tr,
             std::span<float> r1tr, std::span<float> wadr, float rho, float g, float rlen,
             std::span<float> bmass, std::span<float> rcoef, std::span<float> cog,
             std::int32_t iterm, std::int32_t nrpri, std::span<const std::string> prinam,
             std::span<const std::int32_t> ipramt, std::int32_t iprint, DunsteFound& found,
             std::int32_t& ierr);

}  // namespace orva
