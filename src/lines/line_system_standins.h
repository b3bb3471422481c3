// Stand-ins for the finite-element cable characteristic and the line-system cable solver, which
// are not built yet. Called for work each refuses: "*** ERROR ***  OPTION NOT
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
