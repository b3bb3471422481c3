// A user library for ORVA: an external force along the global x axis that ramps from zero to
// F0 over the first TR seconds of the dynamic run and stays there.
//
// Built beside the run's files, under the name the system description gives (EXTE FORC):
//   g++ -shared -fPIC -O2 -o libpush.so push_force.cpp
//
// fentar calls gfexfo_ for the force at every evaluation (baldix uses the group's initial force
// vector instead). Every argument comes by reference; the text length of the input strings
// follows the status by value. The ones used here:
//   RSTATE[0]  the time (s); RSTATE[1] the time step, [2] g, [3] the water density
//   RXFO       the force's real record: the attack point (3 words), the initial force vector
//              (6), then the real parameters: RXFO[9] = F0, RXFO[10] = TR
//   NREA       the number of real parameters (2 here)
//   FORCE      the six components returned, in the group's axes (here global), about the
//              attack point
//   ierr       set it negative to stop the run
#include <cstddef>
#include <cstdint>

extern "C" void gfexfo_(std::int32_t* /*IWA*/, float* /*RWA*/, double* /*DWA*/,
                        std::int32_t* /*CWA*/, std::int32_t* /*ISTATE*/, float* RSTATE,
                        std::int32_t* /*NELEM*/, float* /*ELPOS*/, float* /*ELCUR*/,
                        std::int32_t* /*KXFO*/, float* RXFO, void* /*XSTO*/, void* /*INDEX*/,
                        void* /*TYPE*/, void* /*FRAME*/, void* /*NINT*/, std::int32_t* NREA,
                        void* /*NSTO*/, void* /*NSTR*/, char* /*STRINGS*/, void* /*STATE*/,
                        void* /*TRANSFORMS*/, void* /*VELLOC*/, float* FORCE, std::int32_t* ierr,
                        std::size_t /*STRINGS_LENGTH*/) {
  if (*NREA < 2 || RXFO[10] <= 0.0F) {
    *ierr = -1;  // the run stops and names this routine and its library
    return;
  }
  const float time = RSTATE[0], f0 = RXFO[9], ramp = RXFO[10];
  const float share = time < ramp ? time / ramp : 1.0F;
  for (int k = 0; k < 6; ++k) FORCE[k] = 0.0F;
  FORCE[0] = f0 * share;
  *ierr = 0;
}
