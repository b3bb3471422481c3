// Thrust allocation of a DP body: the demanded surge force, sway force and yaw moment (body
// axes) become a demanded thrust and direction per thruster, by the weighted least-squares
// (pseudo-inverse) solution of the thruster configuration. ADMALO, ALLINI and ALLOC_THR serve the
// first thruster model (thruster data in the thruster records), ADMALO2, ALLINI2 and ALLOC_THR2
// the second (the controlled thrusters of the DP record). ALLOCA is the same least-squares rule
// for the forces of positioning elements; ALLOCBIAS and CARTESIANTHRUST serve the thrust limits.
//
// Conventions: records are whole arrays (KTHR, RTHR) with ITHR(i), IRTHR(i) the positions of
// word 1 of thruster i's records, or a DP record from its word 1 (KDYN, RDYN). Matrices are
// column by column. The configuration matrix B is 3 x 2N (rows surge, sway, yaw; two columns per
// thruster: the x and y components of its force, body axes), W its 2N weights, P the 2N x 3
// pseudo-inverse with leading dimension LD. IFO the three allocation flags (1 allocated).
// The allocation work area WORK of a DP system is LDW x 4 (LDW >= 2N): P in its first three
// columns, the demands (thrust, direction per thruster) in the fourth; the demands persist
// between steps. Single precision.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Most thrusters one allocation takes; the local tables of the thrust limits hold this many.
inline constexpr std::int32_t kMaxAllocThrusters = 20;
// Leading dimension of the pseudo-inverse in the thrust limits.
inline constexpr std::int32_t kAllocLd = 2 * kMaxAllocThrusters;

// First model, for the NTHR thrusters of a body. KDYN word 1 (DP switch) and word 21
// (allocation switch) both at least 1: the demand DEMAND is allocated afresh (flags KDYN words
// 15-17); DP switch off: every demand becomes zero; DP on and allocation off: the last demands
// stay. Then each thruster's demand pair goes to its RTHR words 16 (thrust) and 17 (direction).
// Failure: ierr -1, ERRMES "ADMALO" at 100 (ALLINI) or 2000 (ALLOC_THR).
void ADMALO(std::span<const std::int32_t> KTHR, std::span<float> RTHR,
            std::span<const std::int32_t> ITHR, std::span<const std::int32_t> IRTHR,
            std::span<const std::int32_t> KDYN, std::span<const float> DEMAND, std::int32_t NTHR,
            std::int32_t LDW, std::span<float> WORK, std::int32_t IPRI, std::int32_t& ierr);

// Configuration matrix B (leading dimension 3), weights W and pseudo-inverse P = W B^T (B W B^T)^-1
// of N first-model thrusters, restricted to the freedoms flagged in IFO. A singular configuration
// gives P = 0 (all demands zero), status 0. N above 20: message, ierr -1.
void ALLINI(std::span<const std::int32_t> KTHR, std::span<const float> RTHR,
            std::span<const std::int32_t> ITHR, std::span<const std::int32_t> IRTHR,
            std::int32_t N, std::int32_t LD, std::span<const std::int32_t> IFO,
            std::span<float> P, std::span<float> B, std::span<float> W, std::int32_t IPRI,
            std::int32_t& ierr);

// Demands TD (thrust, direction per thruster: 2N values) of N first-model thrusters from the
// pseudo-inverse P and DEMAND. N above 20: ierr -1, ERRMES "ALLOC_THR" at 8001.
void ALLOC_THR(std::span<const std::int32_t> KTHR, std::span<const float> RTHR,
               std::span<const std::int32_t> ITHR, std::span<const std::int32_t> IRTHR,
               std::int32_t N, std::int32_t LD, std::span<const float> P,
               std::span<const float> DEMAND, std::span<float> TD, std::int32_t IPRI,
               std::int32_t& ierr);

// Second model: the same for the controlled thrusters of the body's DP records (KDYN, RDYN);
// NTHR body thrusters in ITHR, IRTHR. The demand of each controlled thruster goes to RTHR words
// 20 (thrust) and 21 (direction) of the body thruster whose number (KTHR word 14) matches.
void ADMALO2(std::span<const std::int32_t> KTHR, std::span<float> RTHR,
             std::span<const std::int32_t> ITHR, std::span<const std::int32_t> IRTHR,
             std::span<const std::int32_t> KDYN, std::span<const float> RDYN,
             std::span<const float> DEMAND, std::int32_t NTHR, std::int32_t LDW,
             std::span<float> WORK, std::int32_t IPRI, std::int32_t& ierr);

// ALLINI for the N controlled thrusters of the DP records.
void ALLINI2(std::span<const std::int32_t> KDYN, std::span<const float> RDYN, std::int32_t N,
             std::int32_t LD, std::span<const std::int32_t> IFO, std::span<float> P,
             std::span<float> B, std::span<float> W, std::int32_t IPRI, std::int32_t& ierr);

// ALLOC_THR for the N controlled thrusters of the DP records.
void ALLOC_THR2(std::span<const std::int32_t> KDYN, std::span<const float> RDYN, std::int32_t N,
                std::int32_t LD, std::span<const float> P, std::span<const float> DEMAND,
                std::span<float> TD, std::int32_t IPRI, std::int32_t& ierr);

// Least-squares correction of N element forces: FNEW = FOLD + P (TARGET - B FOLD) with
// P = W B^T (B W B^T)^-1 on the freedoms flagged in IFO; B is 3 x N, W the N weights; WK1, WK2,
// WK3 work arrays of 3N. A configuration that cannot be inverted: ierr -1, ERRMES "ALLOCA" at
// 1100.
void ALLOCA(std::int32_t N, std::span<float> B, std::span<const float> W,
            std::span<const float> FOLD, std::span<const float> TARGET,
            std::span<const std::int32_t> IFO, std::span<float> FNEW, std::span<float> WK1,
            std::span<float> WK2, std::span<float> WK3, std::int32_t IPRI, std::int32_t& ierr);

// Q (M x M, leading dimension LDQ) = I - P B, P being M x 3 (leading dimension LDP) and B 3 x M:
// the projector onto the forces that the allocated freedoms do not feel, for bias forces.
void ALLOCBIAS(std::span<const float> P, std::span<const float> B, std::span<float> Q,
               std::int32_t M, std::int32_t LDP, std::int32_t LDQ);

// Cartesian forces F (2N) of N first-model thrusters from thrust T and direction ALPHA:
// (T cos ALPHA, T sin ALPHA) for types 4-7, (T, 0) for the others.
void CARTESIANTHRUST(std::span<const std::int32_t> KTHR, std::span<const std::int32_t> ITHR,
                     std::int32_t N, std::span<float> F, std::span<const float> T,
                     std::span<const float> ALPHA);

}  // namespace orva
