// Stand-ins for the finite-element cable characteristic and the cable finite-element assembly
// and solver, which are not built yet. Called for work each refuses: "*** ERROR ***  OPTION NOT
// YET IMPLEMENTED :" with its name on the print unit and status -1, so that a system with cable
// lines or general lines is refused under its caller's label. Tests may preset an answer and
// read the arguments a stand-in received through its module state (line_standins), which the
// module reset clears; no program presets anything.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orva {

struct LineStandins {
  // CHARL2: the status to give instead of refusing; how often it was called.
  std::optional<std::int32_t> charl2_status;
  std::int32_t charl2_calls = 0;
  // ASM_NNOD and ASM_MNPCLIN: the node count, then the connectivity MNPC with its element
  // pointers MPMNPC and the line-node map (finite-element node of each local line node).
  std::optional<std::int32_t> nnod;
  std::optional<std::vector<std::int32_t>> mnpc;
  std::vector<std::int32_t> mpmnpc;
  std::vector<std::int32_t> line_node_map;
  // ASM_GLDDEF: the status to give.
  std::optional<std::int32_t> glddef_status;
  // GENICOR: three coordinates per finite-element node.
  std::optional<std::vector<double>> coordinates;
  // DP_CABLE_SOLVER: the status to give, and what each call received.
  std::optional<std::int32_t> cable_solver_status;
  struct CableSolverCall {
    std::array<std::int32_t, 15> scalars{};  // arguments 1-15
    std::vector<double> body_states;         // argument 16
    std::array<std::int32_t, 2> allocation{};
    std::int32_t nikbdy = 0;
    std::size_t key_words = 0;  // length of the key blocks handed over
    std::array<std::int32_t, 4> spare{};
  };
  std::vector<CableSolverCall> cable_solver_calls;
};
LineStandins& line_standins();

// Force-distance characteristic of a finite-element cable line (type 6) into its records and
// its profile array PROFIL, for the body at POS.
void CHARL2(std::span<std::int32_t> K, std::span<float> R, std::span<float> PROFIL,
            std::span<const float> POS, float RHOW, std::int32_t lscr, std::int32_t IQUIET,
            std::int32_t lpu, std::int32_t& ierr);

// Finite-element nodes NNOD of the NLIN segments of one line (element ranges IELRNG and local
// line-node ends LINEND, two words per segment) over its NLINO line nodes.
void ASM_NNOD(std::int32_t NLINO, std::int32_t NLIN, std::span<const std::int32_t> IELRNG,
              std::span<const std::int32_t> LINEND, std::int32_t& NNOD,
              std::span<std::int32_t> LNMAP, std::int32_t lpu, std::int32_t& ierr);

// Element-to-node connectivity MNPC with its pointers MPMNPC (NEL + 1 words) and the line-node
// map LNMAP (finite-element node of each local line node).
void ASM_MNPCLIN(std::int32_t NLINO, std::int32_t NLIN, std::span<const std::int32_t> IELRNG,
                 std::span<const std::int32_t> LINEND, std::span<std::int32_t> MNPC,
                 std::span<std::int32_t> MPMNPC, std::int32_t& NNOD, std::int32_t NEL,
                 std::span<std::int32_t> LNMAP, std::int32_t LMNPC, std::int32_t NCABLE,
                 std::int32_t NCOMP, std::int32_t NBOTEL, std::int32_t lpu, std::int32_t& ierr);

// Element properties of one line into its work areas.
void ASM_GLDDEF(std::span<const std::int32_t> LTYPES, std::span<const std::int32_t> SEGTYP,
                std::span<const std::int32_t> IELRNG, std::span<const std::int32_t> LPARTS,
                std::span<const std::int32_t> MPMNPC, std::span<const std::int32_t> MNPC,
                std::span<const std::int32_t> MPNDOF, std::span<std::int32_t> IWORK,
                std::span<float> RWORK, std::span<double> DWORK, std::int32_t NLIN,
                std::int32_t NNOD, std::int32_t lpu, std::int32_t& ierr);

// Initial coordinates X (three per finite-element node) from the line-node coordinates XLN.
void GENICOR(std::int32_t NLIN, std::span<const std::int32_t> IELRNG, std::span<const float> XLN,
             std::span<const std::int32_t> LINEND, std::span<const std::int32_t> MNPC,
             std::span<double> X, std::int32_t lpu, std::int32_t& ierr);

// Static configuration of every general line for the bodies' states, and the line forces on
// the bodies (FBODY, six per body). With no line (NL = 0) it zeroes FBODY and returns 0.
void DP_CABLE_SOLVER(std::int32_t MODE, std::int32_t IOPT, std::int32_t I3, std::int32_t I4,
                     std::int32_t I5, std::int32_t I6, std::int32_t ISYS92, std::int32_t ISYS138,
                     std::int32_t NL, std::int32_t ISYS200, std::int32_t NHEAD,
                     std::int32_t ISYS199, std::int32_t NWIDTH, std::int32_t NBDY,
                     std::int32_t NATT, std::span<double> BSTATE, std::span<std::int32_t> IALLOC,
                     std::span<std::int32_t> IKBDY, std::int32_t NIKBDY,
                     std::span<std::int32_t> LINREC, std::span<std::int32_t> A7,
                     std::span<std::int32_t> A8, std::span<float> B1, std::span<float> B3,
                     std::span<float> B4, std::span<float> B8, std::span<std::int32_t> KEYS,
                     std::span<std::int32_t> IWORK, std::span<float> RWORK, std::span<double> DWORK,
                     std::span<std::int32_t> IATT, std::span<float> RATT, std::span<float> FBODY,
                     std::span<std::int32_t> IPELFO, std::span<float> FOUT,
                     std::span<std::int32_t> ISPARE, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
