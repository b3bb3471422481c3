// The KLOE result file: a text file (whatever its name says) holding a header with the body's
// periods, headings, mass, stiffness, damping, columns and pontoons, then non-dimensional data
// sections: added mass, damping, motion and excitation transfer functions, wave drift damping
// and second-order wave forces. KLOE1 reads the header and asks which kinds to read; KLOE2
// reads the header again and the sections into the body data arrays, made dimensional.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Room of the readers.
namespace kloe {
inline constexpr std::int32_t kMaxPeriods = 32;
inline constexpr std::int32_t kMaxHeadings = 12;
inline constexpr std::int32_t kMaxColumns = 12;
inline constexpr std::int32_t kMaxPontoons = 10;
inline constexpr std::int32_t kMatrixElements = 36;  // NELEM of the added mass and damping
}  // namespace kloe

// The six data kinds, in the order they are listed and asked.
struct KloeKinds {
  bool added_mass = false;     // added mass and damping (D1, D2)
  bool motion = false;         // 1st-order motion transfer functions (D3)
  bool excitation = false;     // 1st-order excitation (D4)
  bool drift_damping = false;  // wave drift damping (D5)
  bool qtf = false;            // 2nd-order wave force transfer functions (D6)
  bool mean_drift = false;     // mean drift forces: the diagonal of D6
  bool any_second_order() const { return qtf || mean_drift || drift_damping; }
};

// Reads the header of the file open on `iunit` from its start, echoes the title, computes the
// waterplane stiffness of the columns, lists the kinds and asks which to read (kinds: all false
// in, the answers out). Handed back on success: the counts (NFREQ2 = NFREQ, NDIR2 = NDIR),
// NELEM = 36, the external damping matrix EXTDMP and LEXTD, BMASS (mass, RXX, 0, RYY, 0, 0,
// RZZ), the stiffness STIFF (in: zero), COG (0, 0, ZG), the first 60 characters of the title
// in TEXT and the period order flag LORDER (true: ascending). ierr: 0, or -1 after a reported
// error; the outputs are then not written. An empty file, counts outside the room, periods
// out of order or not positive, a column-stabilised body without columns, a reference length
// not positive and a ship without exactly one pontoon are such errors.
void KLOE1(std::int32_t iunit, std::int32_t& NFREQ, std::int32_t& NFREQ2, std::int32_t& NDIR,
           std::int32_t& NDIR2, KloeKinds& kinds, std::int32_t& NELEM, bool& LEXTD,
           std::span<float, 36> EXTDMP, float RHO, float G, std::span<float, 7> BMASS,
           std::span<float, 36> STIFF, std::span<float, 3> COG, std::string& TEXT, bool& LORDER,
           std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, std::int32_t NRPRI,
           std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
           std::int32_t IUNIT, std::int32_t& ierr);

// The arrays KLOE2 fills; those of kinds not selected may be empty.
struct KloeArrays {
  std::span<std::int32_t> elements;  // 73: added-mass element list (110 words)
  std::span<float> added_mass;       // 74: added mass and damping, 73 NFREQ
  std::span<float> motion;           // 33: motion transfer functions
  std::span<float> excitation;       // 32: wave excitation
  std::span<float> drift_damping;    // 57 (simplified method) or 58 (Newman's method)
  std::span<float> mean_drift;       // 38: wave drift forces
  std::span<float> qtf;              // 87: quadratic transfer functions
};

// Rewinds the file open on `iunit` and reads the header again (its counts must be those
// given) and the data sections D1 to D6 in order, each read when its kind is selected and read
// past otherwise. IDRIFT: 1 simplified drift damping (the heading is asked), 2 Newman's method.
// STAT: the body group status table (70 words); NEWMAN: the nine Newman components read (0 in).
// ierr: unchanged on success and when the file is empty; -1 after a reported error.
void KLOE2(std::int32_t iunit, std::int32_t NFREQ, std::int32_t NFREQ2, std::int32_t NDIR,
           std::int32_t NDIR2, const KloeKinds& kinds, bool LORDER, const KloeArrays& arrays,
           std::int32_t IDRIFT, std::span<std::int32_t> STAT, float RHO, float G,
           std::span<std::int32_t, 9> NEWMAN, std::int32_t& IFILE, std::int32_t& IRESU,
           std::int32_t ITERM, std::int32_t NRPRI, std::span<const std::string> PRINAM,
           std::span<const std::int32_t> IPRAMT, std::int32_t IUNIT, std::int32_t& ierr);

// Words of the arrays for the counts: NN = NFREQ NDIR, G = NFREQ NDIR (NFREQ2 + 1)(NDIR2 + 1)/2.
namespace kloe {
constexpr std::int32_t qtf_pairs(std::int32_t nfreq, std::int32_t ndir, std::int32_t nfreq2,
                                 std::int32_t ndir2) {
  return nfreq * ndir * (nfreq2 + 1) * (ndir2 + 1) / 2;
}
}  // namespace kloe

}  // namespace orva
