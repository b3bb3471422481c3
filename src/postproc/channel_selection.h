// The choice of what the time-series analysis analyses: the object, its response type and a
// channel of it, or the motion of a point on the body (RIDCHA).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "postproc/stored_series.h"

namespace orva {

// The stored tables the selection walks and hands to CHANID: ISYS (array 11), the body and
// coupling records with their lengths, the direction table, the positioning table, IRSTOR
// (count and first series per object and response type, L types per object) and ICHST (the
// code of each series).
struct ChannelTables {
  std::span<const std::int32_t> isys;
  std::int32_t nwbdy = 0;
  std::span<const std::int32_t> kbdy;
  std::int32_t nwcpl = 0;
  std::span<const std::int32_t> kcpl;
  std::int32_t ndir = 0;
  std::span<const float> dirs;
  std::span<const std::int32_t> kdyn;
  std::span<const std::int32_t> irstor;
  std::int32_t l = 0;
  std::span<const std::int32_t> ichst;
};

// The selection the analysis keeps between calls.
struct ChannelSelection {
  std::int32_t iresp = 33;
  std::int32_t ichan = 0;
  std::int32_t ibdy = 1;
  std::int32_t imotyp = 0;
  std::int32_t idof = 1;
  std::int32_t ich = 0;
  std::int32_t nchan = 1;
  bool ltrans = false;
  bool lxytra = false;
  std::array<float, 3> point{};
  std::array<float, 2> reference{};
  std::int32_t irsder = 0;
  std::string restxt = std::string(80, ' ');
  std::string chatxt = std::string(60, ' ');
};

// Asks the object, response type and channel (or a point transformation) and writes the
// identification to the print file. IBDY 0: nothing chosen (no stored channel, or 0 answered).
// ierr 0; -1 with ERRMES "RIDCHA" (label 300 once a response type was accepted in the run, 0
// before; 150 for an object beyond the origin); CHANID's own negative status unreported.
void RIDCHA(const ChannelTables& tables, ChannelSelection& sel, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, const TestPrintTable& test,
            std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
