// The coupled equations of motion of all bodies: M a = F with a the six body-axis accelerations
// of every body. Bodies joined by hydrodynamic couplings form a body system (one element of the
// assembly, its coupled added masses filling the blocks between them); eliminated freedoms are
// held at zero acceleration by constraint equations. GEN_EQAMS lays out the arrays once per run
// set-up (dynarr::kEquationLayout); at every evaluation SYMATR fills the element matrices and
// vectors and EQSOLVE assembles, factorises and solves them, allocating nothing.
#pragma once

#include <cstdint>
#include <span>

#include "dynamics/force_sum_hooks.h"

namespace orva {

// Lays out and fills arrays 691..711 from the data base in the work array IWA: the body
// systems, freedom statuses, constraint equations and the equation numbering (skyline solver
// without hydrodynamic couplings, sparse solver with them), and stores the sizes in words
// 211..217 of the system control array. A failure: ierr -1 and ERRMES "GEN_EQAMS" with the
// number of the last array created.
void GEN_EQAMS(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);

// The number of constraint equations: the eliminated counts of all NBDY bodies (IELDOF, 7 words
// per body), also returned in NCEQ.
std::int32_t GET_NCEQ(std::span<const std::int32_t> IELDOF, std::int32_t NBDY, std::int32_t& NCEQ);

// Body systems: the connected groups of bodies that hydrodynamic couplings join (ICONBD, NBDY x
// NBDY, nonzero for a coupled pair), each group's members in body order and the groups in the
// order of their first body. NNENOD entries of the member lists, NBDSYS systems and the largest
// element size MAXEL (6 x members). A failed allocation: the report, ierr -1 and ERRMES
// "GET_NNENOD".
void GET_NNENOD(std::int32_t NBDY, std::int32_t NCPL, std::span<const std::int32_t> ICONBD,
                std::int32_t& NNENOD, std::int32_t& NBDSYS, std::int32_t& MAXEL, std::int32_t LPU,
                std::int32_t& ierr);

// Fills the control words of MPAR (array 691), the body systems (692, 693), the freedom
// statuses (694), the first freedoms (695) and the constraint equations (696..698). Body
// systems differing from NBDSYS or NNENOD: the programming-error report, ierr -1 and ERRMES
// "BUILD_EQAMS" (7100, 7200).
void BUILD_EQAMS(std::int32_t NBDY, std::int32_t NBDSYS, std::span<const std::int32_t> ICONBD,
                 std::span<const std::int32_t> IELDOF, std::int32_t NNENOD, std::int32_t NCEQ,
                 std::span<std::int32_t> MPAR, std::span<std::int32_t> MPELND,
                 std::span<std::int32_t> MNPC, std::span<std::int32_t> MSC,
                 std::span<std::int32_t> MPNDOF, std::span<std::int32_t> MPMCEQ,
                 std::span<std::int32_t> MCEQDF, std::span<double> TCEQ, std::int32_t LPU,
                 std::int32_t& ierr);

// IPBMBF per body system: start of its matrix in BM, start of its vector in BF, its size n = 6 x
// members; LBM and LBF the lengths of BM and BF.
void BUILD_IPBMBF(std::span<const std::int32_t> MPELND, std::span<std::int32_t> IPBMBF,
                  std::int32_t NBDSYS, std::int32_t& LBM, std::int32_t& LBF);

// One evaluation's element matrices and vectors: the rotation pairs (dynamic program), every
// body's force sum through the hook of the program (ctx.module 3 FORES, 2 FORESS), every body
// system (BSMATR) and the articulated structures (ARTSTR mode 2). MATFLG 1 rebuilds the
// matrices. A failure: ierr -1 and ERRMES "SYMATR" with the label.
void SYMATR(const EvaluationContext& ctx, std::int32_t MATFLG, std::int32_t& ierr);

// The members' data of one body system for BSMATR.
struct BodySystemData {
  std::span<const std::int32_t> members;  // the body numbers
  std::span<const std::int32_t> kbdy;     // KBDY
  std::int32_t nikbdy = 0;
  std::int32_t nbdy = 0;
  std::span<const std::int32_t> iconbd;   // ICONBD
  std::span<const std::int32_t> khcpl;    // KHCPL
  std::int32_t nikhcp = 0;
  std::span<const float> rhcpl;           // RHCPL
  std::span<const double> rotations;      // array 665
  std::span<const float> bodmas;          // BODMAS
  std::span<const double> parts;          // array 709
};

// Element vector EV (forces of the members) and, with MATFLG 1, element matrix EM (n x n by
// columns: structural plus added mass on the diagonal blocks, a type-3 body its translational
// part only; the coupled added mass C between coupled members, turned with the members' yaw-free
// rotations in the dynamic program, and its transpose). Members that no coupling joins get zero
// blocks.
void BSMATR(std::int32_t MATFLG, std::int32_t MODULE, std::int32_t N, const BodySystemData& sys,
            std::span<double> EV, std::span<double> EM, std::int32_t LPU, std::int32_t& ierr);

// Assembles the element matrices (MATFLG 1) and vectors, factorises and solves (pivot tolerance
// 1e-9), expands the solution into ACCLOC (eliminated freedoms 0) and turns it into ACCGLB:
// translations to global axes, Euler-angle accelerations for six-freedom bodies. A failure:
// ierr -1 and ERRMES "EQSOLVE" with the label. V: the run's views.
void EQSOLVE(const RunViews& V, std::int32_t MATFLG, std::int32_t LPU,
             std::int32_t& ierr);

}  // namespace orva
