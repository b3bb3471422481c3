// Body force models the dynamic force sum calls that are not built yet. Each answers zero while
// the body has no data of its kind, as the model would; when the body uses it, it reports
// "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with its name and sets ierr -1.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// External force J of body IBODY (records reached through IWA): F (6 doubles) and the output
// record X (10 singles).
void FOEXT(std::span<std::int32_t> IWA, std::int32_t IBODY, std::int32_t J, double DT, double DTSUB,
           std::int32_t IT, std::int32_t ISUB, std::int32_t ISTEP, std::span<double> F,
           std::span<float> X, std::int32_t LPU, std::int32_t& ierr);

// Wind at a horizontal-axis (GETWIND_WT) or vertical-axis (GETWIND_VWT) turbine of a body, and
// the rotor loads W (6 doubles, body axes) of ORVA2_SENKIL and ORVA2_VTURB.
void GETWIND_WT(double TIME, std::span<const double> STATEW, std::span<const double> GAMMA,
                std::int32_t MODEL, std::span<float> VEL, std::int32_t LPU, std::int32_t& ierr);
void GETWIND_VWT(double TIME, std::span<const double> STATEW, std::span<const double> GAMMA,
                 std::span<const double> GAMMA2, std::int32_t MODEL, std::span<float> VEL,
                 std::int32_t LPU, std::int32_t& ierr);
void ORVA2_SENKIL(std::int32_t IPROG, std::int32_t IENTER, double TIME, std::span<const float> VEL,
                  double DTSUB, std::int32_t IBODY, std::span<double> W, std::int32_t ISTORE,
                  std::int32_t LPU, std::int32_t& ierr);
void ORVA2_VTURB(std::int32_t IPROG, std::int32_t IENTER, double TIME, std::span<const float> VEL,
                 double DTSUB, std::int32_t IBODY, std::int32_t IOTHER, std::span<double> W,
                 std::int32_t ISTORE, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
