// The finite-element model of a general line system: node numbering, element-to-node
// connectivity, element properties and start coordinates.
//
// A line system is a set of lines (segments) of cable joined at line nodes. Every line is cut
// into cable elements; every nodal component of a line's type becomes a one-node spring element,
// and with bottom data every node gets a one-node bottom-contact element. Elements are numbered
// cable elements first (line by line), then springs, then bottom-contact elements (node order).
//
// Arrays, all 1-based: IELRNG the first and last element of each line (two words per line);
// LINEND the line nodes at its ends (two words per line); LTYP the line type of each line;
// LTYPES the first part and part count of each line type (two words per type); LPARTS the kind
// (0 nodal component, 1 cross-section part) and element count of each part (two words per part);
// PLEN the length of each part; PIDX the cross-section or nodal-component number of each part.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Number of finite-element nodes NNOD of the NLIN lines over NLINO line nodes; LNMAP (NLINO
// words) is scratch. A line without a cable element is refused (status -1, message on lpu).
void ASM_NNOD(std::int32_t NLINO, std::int32_t NLIN, std::span<const std::int32_t> IELRNG,
              std::span<const std::int32_t> LINEND, std::int32_t& NNOD,
              std::span<std::int32_t> LNMAP, std::int32_t lpu, std::int32_t& ierr);

// Numbers the nodes and builds the connectivity MNPC with its element pointers MPMNPC
// (NEL + 1 words); LNMAP returns the node of each line node (0 for an unused one). The fill is
// compared with the MNPC length LMNPC and the element count NEL before anything is written: a
// mismatch stops the program with a message.
void ASM_MNPCLIN(std::int32_t NLINO, std::int32_t NLIN, std::span<const std::int32_t> IELRNG,
                 std::span<const std::int32_t> LINEND, std::span<std::int32_t> MNPC,
                 std::span<std::int32_t> MPMNPC, std::int32_t& NNOD, std::int32_t NEL,
                 std::span<std::int32_t> LNMAP, std::int32_t LMNPC, std::int32_t NCABLE,
                 std::int32_t NCOMP, std::int32_t NBOTEL, std::span<const std::int32_t> LTYPES,
                 std::span<const std::int32_t> LTYP, std::span<const std::int32_t> LPARTS,
                 std::int32_t lpu, std::int32_t& ierr);

// Element properties: the kind table IKIND (kind and number within the kind, two words per
// element: 1 cable, 11 spring, 21 bottom contact), the spring records ISPRI (vertical freedom of
// the node, nodal-component number, element; three words per spring), the bottom-contact element
// of each node IBOTEL, the cross-section ICRS and length ELENG of each cable element and the
// length RLLEN of each line. MPNDOF gives the first freedom of each node.
void ASM_GLDDEF(std::span<const std::int32_t> LTYP, std::span<const std::int32_t> LTYPES,
                std::span<const std::int32_t> IELRNG, std::span<const std::int32_t> LPARTS,
                std::span<const float> PLEN, std::span<const std::int32_t> PIDX,
                std::span<const std::int32_t> MPMNPC, std::span<const std::int32_t> MNPC,
                std::span<const std::int32_t> MPNDOF, std::span<std::int32_t> IKIND,
                std::span<std::int32_t> ISPRI, std::span<std::int32_t> IBOTEL,
                std::span<std::int32_t> ICRS, std::span<float> RLLEN, std::span<float> ELENG,
                std::int32_t NLIN, std::int32_t NCABLE, std::int32_t NCOMP, std::int32_t NBOTEL,
                std::int32_t NNOD, std::int32_t lpu, std::int32_t& ierr);

// Start coordinates X (three doubles per node): each line's nodes on the straight chord between
// its line nodes (XLN, three reals per line node), spaced as the unstretched element lengths. A
// chord longer than the line prints the short-line warning on lpu and goes on.
void GENICOR(std::int32_t NLIN, std::span<const std::int32_t> IELRNG, std::span<const float> XLN,
             std::span<const float> ELENG, std::span<const std::int32_t> LINEND,
             std::span<const std::int32_t> MNPC, std::span<const float> RLLEN,
             std::span<double> X, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
