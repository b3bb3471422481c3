// Slender systems in the co-simulation: every exported line-like item (positioning element or a
// body's catenary system, coupling, distributed-element group, general-line system) is one
// QAV.SlenderSystem object of nodes, elements, segments and lines. The set-up registers them in
// one walk, sizes the shared value buffers from the largest counts and sends the first values
// in the same walk; the force models refresh the node coordinates and element results later.
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"

namespace orva {

// The counts of one object: lines L, segments S, elements E, nodes N.
struct SlenderCounts {
  std::int32_t lines = 0;
  std::int32_t segments = 0;
  std::int32_t elements = 0;
  std::int32_t nodes = 0;
};

// The eight attribute sizes of an object, in the class's attribute order (one result a node).
std::array<std::int32_t, 8> slender_sizes(const SlenderCounts& c);

// --- General-line systems ----------------------------------------------------------------
// LINREC: the system records (gline::kRecordWords each; word 1 the first entry in the line list
// A3, word 2 the lines, 4 the elements, 6 the nodes, 12 the export flag). A11: per line (the
// number A3 holds) the first entry in the segment list A12 and its entry count; A12: per entry
// its kind and element count.

// The export flag of system ISYS, and, when it is 1 or IREQ is 1, its lines, kind-1 segments,
// elements and nodes; otherwise those outputs keep what they held. ICOPY comes back unchanged
// in ICOPYOUT.
void GET_SYSTEMINFO_GLSY(std::int32_t ICOPY, std::span<const std::int32_t> LINREC,
                         std::span<const std::int32_t> A3, std::span<const std::int32_t> A11,
                         std::span<const std::int32_t> A12, std::int32_t ISYS, std::int32_t IREQ,
                         std::int32_t& IEXP, std::int32_t& NLIN, std::int32_t& NSEG,
                         std::int32_t& NEL, std::int32_t& NNOD, std::int32_t& ICOPYOUT);

// The once-sent values of system ISYS (NLIN lines, NEL elements, NNOD nodes): A6 holds each
// line-list entry's first and last element, A13 each segment-list entry's cross-section, CRS the
// cross-section records of LCRS reals (word 5 the diameter, 6 the tension capacity). The
// elements' nodes come from the solver's connectivity: MPMNPC(e) is the first of element e's
// nodes in MNPC (an element of one node, a nodal part, joins that node to itself). X: 3 doubles
// a node, FEL: 6 a element (the end forces). Out: IELLIN (2 a line), IELSEG (2 a kind-1
// segment), IELNOD (2 a element), SEGDIA, SEGCAP, XBUF (3 a node), RBUF (NRES a element, the
// first filled). FACTOR scales forces and capacities. ierr: -1 with a line on LPU when an output
// is too short for the counts or a reference lies outside its table (nothing is read there).
void INIT_GENLIN_SYSTEM(std::span<const std::int32_t> LINREC, std::span<const std::int32_t> A3,
                        std::span<const std::int32_t> A6, std::span<const std::int32_t> A11,
                        std::span<const std::int32_t> A12, std::span<const std::int32_t> A13,
                        std::span<const float> CRS, std::span<const std::int32_t> MNPC,
                        std::span<const std::int32_t> MPMNPC, std::span<const double> X,
                        std::span<const double> FEL, std::int32_t ISYS, std::int32_t NLIN,
                        std::int32_t NEL, std::int32_t NNOD, std::int32_t NRES, std::int32_t LCRS,
                        float FACTOR, std::span<std::int32_t> IELLIN,
                        std::span<std::int32_t> IELSEG, std::span<std::int32_t> IELNOD,
                        std::span<double> SEGDIA, std::span<double> SEGCAP,
                        std::span<double> XBUF, std::span<double> RBUF, std::int32_t LPU,
                        std::int32_t& ierr);

// --- The set-up blocks ---------------------------------------------------------------------
// Registration: every exported item in the walk's order (positioning systems body by body,
// couplings, distributed-element groups body by body, general-line systems), each object with
// its eight sizes; then the shared buffers and the scratch sized once from the largest counts.
// ierr: 0, or -1 after the bridge's texts or an allocation message.
// VISUALISATION: every item, not only the exported ones, named "Positioning_" j "_" body "_"
// type, "Coupling_" k "_" type "_" identifier, "DistrElemGroup_" j "_" body and
// "GeneralLineSystem_" k (j, k without blanks; an identifier the map lacks: the bridge's texts).
void hla_register_slender_systems(std::span<std::int32_t> IWA, std::int32_t LPU,
                                  std::int32_t& ierr, bool VISUALISATION = false);
// First values: the same walk, each registered object's values computed and sent (systemInfo,
// the four double attributes, the three maps, then the object's updates). ierr: 0, or -1 after
// the bridge's texts, a line whose saved profile cannot be drawn (CALPRO's report), or values
// that do not fit the sizes registered.
// VISUALISATION with the screen print amount (switch 4) 5: each catenary line's saved profile
// is listed on LPU as it is drawn, with a note on the screen LSCR (interactive runs; -1 none).
void hla_first_values_slender_systems(std::span<std::int32_t> IWA, std::int32_t LPU,
                                      std::int32_t& ierr, bool VISUALISATION = false,
                                      std::int32_t LSCR = -1);

}  // namespace orva
