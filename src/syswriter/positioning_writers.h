// The positioning system of a body written back as the card images its readers read: the
// force-elongation elements, the catenary system with its lines, shared characteristics and
// buoys, the first-format thrusters and the DYNA POSI SYST group with its Kalman filter.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "syswriter/card_sink.h"

namespace orva {

// The HLA names the records point at: 30-word slots (120 characters, packed NCHW a word).
// Element slots come one per element sub-group in element order, the catenary system taking
// one for all its lines; thruster slots one per thruster; the DP slot holds the manual-DP force
// name and then the reference name. An empty span is a body without such names.
struct PositioningNames {
  std::span<const std::int32_t> elements;
  std::span<const std::int32_t> thrusters;
  std::span<const std::int32_t> dp;
};

// The operands every routine below shares: the body's record with its element lists from word
// IPELM (integer-record positions, real-record positions, each MAXELM long, then the thrusters'
// two lists, each MAXTHR long) and the element records KELM/RELM (whole arrays, positions from
// 1).
struct ElementLists {
  std::span<const std::int32_t> KBDY;
  std::int32_t IPELM = 1;
  std::int32_t MAXELM = 0;
  std::span<const std::int32_t> KELM;
  std::span<const float> RELM;
};

// True into `equal` when catenary lines i and j (element numbers) have equal characteristic
// data, compared exactly; `equal` is left as it is otherwise.
void EQDATA(const ElementLists& L, std::int32_t i, std::int32_t j, bool& equal);

// Numbers the distinct characteristics of the NELM elements' catenary lines into ICHAR (0 for
// other elements), marking in IFIRST the line whose characteristic is written; MATCH is the
// work array of matched flags. All three hold NELM entries.
void COUNT(const ElementLists& L, std::int32_t NELM, std::span<std::int32_t> ICHAR,
           std::span<std::int32_t> IFIRST, std::span<std::int32_t> MATCH);

// The key of the first sub-group the flagged parts hold for which no card layout is written
// here (a berthing fender, a bumper, a docking cone, a lifting surface, a catenary line of kind
// 5 or 6, a second-format thruster, DYNA POSI CONT, a DP controller other than the Kalman
// filter, a reference whose data lie outside these records); empty when everything can be
// written. KDYN/RDYN are the body's DP records from their first word.
std::string positioning_layout_gap(const ElementLists& L, std::int32_t NELM, std::int32_t IPOSFL,
                                   std::span<const std::int32_t> KTHR, std::int32_t NTHR,
                                   std::int32_t ITHRFL, std::int32_t MAXTHR,
                                   std::span<const std::int32_t> KDYN, std::int32_t IDYNFL);

// Writes the body's POSI SYST DATA group after its key (the caller writes the key): the element
// part, the thruster part and the DP part, each when its flag is 1. IWA is the work array in
// which the matched flags (array 213) are held during the numbering; ICHAR and IFIRST (NELM
// entries each) receive the numbering. KDYN and RDYN are the whole arrays; the body record's
// words give the body's records in them. Test print through IPRINT with the name "WRPOS ".
// Group data without a layout here: nothing is written, a warning on lunpri and the terminal,
// ierr 1. A value that no field of its width holds or a record position outside its array:
// nothing is written, ierr -1. The matched-flag array cannot be had or freed: ierr -1 after
// the lines written before (the description and the force-elongation elements).
void WRPOS(std::span<std::int32_t> IWA, std::span<const std::int32_t> TXPOS, const ElementLists& L,
           std::int32_t NELM, std::int32_t IPOSFL, std::span<std::int32_t> ICHAR,
           std::span<std::int32_t> IFIRST, std::span<const std::int32_t> KTHR,
           std::span<const float> RTHR, std::int32_t NTHR, std::int32_t ITHRFL, std::int32_t MAXTHR,
           std::span<const std::int32_t> KDYN, std::span<const float> RDYN, std::int32_t IDYNFL,
           std::span<const std::int32_t> TXDYN, std::int32_t NCHW, std::int32_t NTEST,
           std::span<const std::string> CHTEST, std::span<const std::int32_t> ITEST,
           const PositioningNames& names, LineSink& out, std::int32_t lunpri, int& ierr);

}  // namespace orva
