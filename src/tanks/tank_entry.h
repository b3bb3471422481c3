// The tank model's entry: the liquid centre of gravity of a given mass in a tank of up to five
// box and cone portions at any heel and trim. The building call checks the description and
// builds the tank's compartment; every call searches the level of the free surface.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orva {

// Tank ITANK of NTANK, IBUILT 1 when an earlier call of the run built it (anything else builds
// it), NPORT portions (at most MXPORT; MAXPOR the largest of the system) of types ITYPE (1 cone,
// 2 box), signs IADD (+1 add, -1 subtract) and geometry POSDIM (7 values per portion). RMASS of
// density RHO at TRIM and HEEL (degrees). Results: COG (3, tank frame), TOTVOL (the full
// volume, building calls only). A refused call writes its message on LUPRI, sets IERR -1 and
// leaves every result and work area as it was.
void CALCCOG5(std::int32_t ITANK, std::int32_t NTANK, std::int32_t IBUILT, std::int32_t MXPORT,
              std::int32_t NPORT, float RMASS, float RHO, std::int32_t MAXPOR, float TRIM,
              float HEEL, std::span<const std::int32_t> ITYPE, std::span<const std::int32_t> IADD,
              std::span<const float> POSDIM, std::span<float> COG, float& TOTVOL,
              std::int32_t LUPRI, std::int32_t& IERR);

// The build (IBUILT other than 1) and the level search of CALCCOG5, unchecked. ierr -1 when
// the built compartment holds no volume (COG and TOTVOL then untouched).
void CALCCOG(std::int32_t ITANK, std::int32_t MAXPOR, std::int32_t NTANK, std::int32_t IBUILT,
             std::int32_t MXPORT, std::int32_t NPORT, std::span<const std::int32_t> ITYPE,
             std::span<const std::int32_t> IADD, std::span<const float> POSDIM, float RMASS,
             float RHO, float TRIM, float HEEL, std::span<float> COG, float& TOTVOL,
             std::int32_t& ierr);

// A portion as the tank's input gives it, in the tank's axes: a box (TYPE 2) by the x and y of
// its centre, the z of its bottom and its lengths D1, D2, D3 along x, y and z; a cone (TYPE 1)
// by the centre of its first end, its AXIS (1..3), its length D1 and its two diameters D2, D3.
// POSDIM's seven values of it: the model works on the mirror image in y.
std::array<float, 7> tank_portion_posdim(std::int32_t TYPE, float X, float Y, float Z,
                                         std::int32_t AXIS, float D1, float D2, float D3);

// Where such a portion leaves the region the tank model covers, in the tank's axes: the axis
// ('X', 'Y' or 'Z'; blank when it lies inside), the coordinate it reaches and the region's
// limits on that axis.
struct TankRegionFault {
  char axis = ' ';
  float value = 0.0f, low = 0.0f, high = 0.0f;
};
TankRegionFault tank_portion_region(std::int32_t TYPE, float X, float Y, float Z,
                                    std::int32_t AXIS, float D1, float D2, float D3);

}  // namespace orva
