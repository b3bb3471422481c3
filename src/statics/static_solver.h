// The door of the static program's solvers: the static computations chosen by a mode (EQUILI),
// the static forces at the current static positions (CALCFOR) and the preparation of the force
// evaluation that both need (PRPFOCAL).
//
// IWA is the work array holding the system data base and the static work arrays (body state 661,
// mass records 662, rotations 664, accelerations 666, body-axis velocities 667, damping 86,
// wave-drift records 677, integrator state 721 ..., the static positions POSINI); every routine
// finds its arrays there by number.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// The caller's test-print table (IPRINT's arguments).
struct TestPrint {
  std::int32_t nrpri = 0;
  std::span<const std::string> names;
  std::span<const std::int32_t> amounts;
};

// Dialogue of a static computation: the print amounts and identifier words that the questions
// carry.
struct StaticDialogue {
  std::int32_t& ifile;
  std::int32_t& iresu;
  std::span<std::int32_t, 2> idword;
};

// Modes of EQUILI.
namespace equili_mode {
inline constexpr std::int32_t kNothing = 0;
inline constexpr std::int32_t kEquilibrium = 1;  // also every value other than 0, 2, 3
inline constexpr std::int32_t kEigenvalues = 2;
inline constexpr std::int32_t kMooringOptimisation = 3;
}  // namespace equili_mode

// Runs the static computation MODE after PRPFOCAL, and closes the user libraries whenever that
// preparation succeeded. The equilibrium copies the static positions into the body state, runs
// EQUINT and copies the state back (not after a failed search). SYSID, INIID (8 characters) and
// RUNDAT (17) go to the eigenvalue report. ierr 0, or -1 after ERRMES "EQUILI" with the step's
// label (100 the preparation, 501, 1050, 1100, 1200 the equilibrium, 2000, 4100 the eigenvalues,
// 2050 the optimisation, 7200 the closing).
void EQUILI(std::span<std::int32_t> IWA, std::int32_t MODE, const StaticDialogue& DIA,
            std::string_view SYSID, std::string_view INIID, std::string_view RUNDAT,
            const TestPrint& TP, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

// The static forces of every body at the current static positions, left in the force records of
// the static force sum (arrays 150-152) for the static-condition print; closes the user libraries
// after a successful sum. ierr 0, or -1 after ERRMES "CALCFOR" with the step's label (50, 100,
// 900, 600, 1000, 7200).
void CALCFOR(std::span<std::int32_t> IWA, const TestPrint& TP, std::int32_t ITERM,
             std::int32_t LPU, std::int32_t& ierr);

// Prepares the force evaluation: once per run the external functions' state, its library-name
// table and the user libraries (loaded again whenever they have been closed since), at every call
// the mass records of all bodies (PRPEQM). ierr 0, or -1 after ERRMES "PRPFOCAL" with the label
// (300, 600, 700, 800).
void PRPFOCAL(std::span<std::int32_t> IWA, const TestPrint& TP, std::int32_t ITERM,
              std::int32_t LPU, std::int32_t& ierr);

// Closes the user libraries that PRPFOCAL loaded (nothing when none are loaded). ierr -1 when a
// library reference is unknown (CLOSE_EXTLIB's report).
void close_static_libraries(std::span<std::int32_t> IWA, std::int32_t ITERM, std::int32_t LPU,
                            std::int32_t& ierr);

}  // namespace orva
