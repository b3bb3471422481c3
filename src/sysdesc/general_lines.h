// Setting up the general line systems after reading: references resolved into numbers, the
// finite-element bookkeeping of every line, the work areas laid out, the finite-element models
// built, the line ends attached to their bodies and the initial static configuration solved.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orva {

// The sections of the general-line data: A1..A15 of the integer data (array 74) and B1..B8 of
// the real data (array 75), cut at the starts the two offset tables of array 73 give.
struct GeneralLineSections {
  std::array<std::span<std::int32_t>, 15> a;
  std::array<std::span<float>, 8> b;
};
// Sections from the offset tables (OFFSETS: two tables of `width` words); a start outside its
// array, or starts that fall, stop the program: the tables come from the counters read.
GeneralLineSections general_line_sections(std::span<const std::int32_t> OFFSETS, std::int32_t width,
                                          std::span<std::int32_t> INTS, std::span<float> REALS);

// Adds one to USE(g) for each of the N global nodes of GLIST and numbers the nodes in use 1, 2,
// ... by increasing global number (MAP); LLIST: GLIST in those numbers, NLOC their count.
void GL2LOCLNO(std::span<const std::int32_t> GLIST, std::int32_t N, std::int32_t NGLOB,
               std::span<std::int32_t> LLIST, std::int32_t& NLOC, std::span<std::int32_t> USE,
               std::span<std::int32_t> MAP);
// Adds one to USE(g) for each node of GLIST and lists the nodes in use by increasing number.
void LOC2GLLN(std::span<const std::int32_t> GLIST, std::int32_t N, std::int32_t NGLOB,
              std::int32_t NUNUSED, std::span<std::int32_t> USED, std::span<std::int32_t> USE);

// Fixes (status 0) the first three freedoms of the finite-element node of every line node of
// the line whose kind (A9 word 1) is not 0: USED gives the global line node of each of the NLOC
// local ones, LNMAP its finite-element node, MPNDOF the first freedom of each node. The fixed
// freedoms are listed in FIXED in increasing order; the count is returned.
std::int32_t fix_line_node_freedoms(std::span<const std::int32_t> USED,
                                    std::span<const std::int32_t> LNMAP, std::int32_t NLOC,
                                    std::span<const std::int32_t> A9,
                                    std::span<const std::int32_t> MPNDOF,
                                    std::span<std::int32_t> MSC, std::span<std::int32_t> FIXED);

// Finite-element bookkeeping of one line of NSEG segments (its record LREC and its parts of A3,
// A4, A5, A6): element ranges, local line nodes, node and freedom counts, the equation numbering
// and the body attachment counts (KBDY word 144, IRBDY word 45).
void KEYGLD(std::int32_t NSEG, std::int32_t NB, std::int32_t NC, std::int32_t ND, std::int32_t NBDY,
            std::int32_t NIKBDY, std::int32_t NIRBDY, std::span<std::int32_t> LREC,
            std::span<const std::int32_t> A3, std::span<const std::int32_t> A11,
            std::span<const std::int32_t> A12, std::span<const std::int32_t> A4,
            std::span<const std::int32_t> A9, std::span<const std::int32_t> A10,
            std::span<std::int32_t> A6, std::span<std::int32_t> A5, std::int32_t S2,
            std::int32_t IHEAD4, std::int32_t S3, std::int32_t IBOT, std::span<std::int32_t> IKBDY,
            std::span<std::int32_t> IRBDY, std::int32_t lpu, std::int32_t& ierr);

// The three key blocks (NWIDTH words each) of every one of the NL lines of records A2, and the
// words of the integer, real and double work areas (NINT, NREAL, NDOUBLE); S2 and S3 the header
// factors, NG the nodal-component entries.
void gl_work_layout(std::span<const std::int32_t> A2, std::int32_t NL, std::int32_t S2,
                    std::int32_t S3, std::int32_t NG, std::span<std::int32_t> KEYS,
                    std::int32_t NWIDTH, std::int32_t& NINT, std::int32_t& NREAL,
                    std::int32_t& NDOUBLE);

// Resolves the references, builds every line's bookkeeping (KEYGLD), places each body's
// attachments and lays out the work areas; writes ISYS words 206-209 and empties the
// general-line references' namespace. ierr: 0, or negative at the first failure, reported under
// "ESGLIN" with the failing step's label.
void ESGLIN(std::span<std::int32_t> ISYS, std::span<std::int32_t> IKBDY,
            std::span<std::int32_t> IRBDY, const GeneralLineSections& SECT,
            std::span<std::int32_t> KEYS, std::int32_t NBDY, std::int32_t NIKBDY,
            std::int32_t NIRBDY, std::int32_t NA, std::int32_t NB, std::int32_t ND, std::int32_t NL,
            std::int32_t NC, std::int32_t NWIDTH, std::int32_t lpu, std::int32_t& ierr);

// The work areas and attachment arrays a line set-up fills, and the arrays it hands on.
struct GeneralLineWork {
  std::span<std::int32_t> iwork;   // array 96
  std::span<float> rwork;          // array 97
  std::span<double> dwork;         // array 98
  std::span<std::int32_t> iatt;    // array 77, six per attachment
  std::span<float> ratt;           // array 78, ten per attachment
  std::span<float> fbody;          // array 76, six per body
  std::span<std::int32_t> ipelfo;  // array 151
  std::span<float> fout;           // array 152
};

// Finite-element model of line k: connectivity, freedoms and equation numbering, element
// properties, the global coordinates of its line nodes and the initial node coordinates.
void FEGLINI(std::int32_t k, const GeneralLineSections& SECT, std::span<std::int32_t> KEYS,
             std::int32_t NWIDTH, std::int32_t NB, std::span<const float> POSINI,
             const GeneralLineWork& W, std::int32_t lpu, std::int32_t& ierr);

// The attachments of line k to body IBDY into the attachment table, counted on in NATT; more
// than the body's KBDY word 144 allows lowers ierr by one with a report.
void IGLBDY(std::int32_t& NATT, std::int32_t IBDY, std::int32_t k, const GeneralLineSections& SECT,
            std::span<const std::int32_t> KEYS, std::int32_t NWIDTH,
            std::span<const std::int32_t> IKBDY, std::int32_t NIKBDY, std::span<const float> POS,
            const GeneralLineWork& W, std::int32_t lpu, std::int32_t& ierr);

// Builds every line's model, fills the attachment table and solves the initial configuration
// once with the cable solver. ierr: 0, or negative at the first failure, reported under
// "GLSINI" with the failing step's label.
void GLSINI(std::span<const std::int32_t> ISYS, std::span<std::int32_t> IKBDY,
            std::span<const float> POSINI, const GeneralLineSections& SECT,
            std::span<std::int32_t> KEYS, const GeneralLineWork& W, std::int32_t NBDY,
            std::int32_t NIKBDY, std::int32_t NL, std::int32_t NB, std::int32_t NG,
            std::int32_t NWIDTH, std::int32_t NATT, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
