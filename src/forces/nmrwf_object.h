// The nonlinear modification of restoring and wave forces (NMRWF): an object that holds the
// low-order panel model of its bodies, the water-line elements where the panels cut the still
// water, and at each force evaluation corrects the linear restoring force for the panels whose
// wetness has changed since the start.
//
// Every operation returns an error code (0 success) and leaves a NUL-ended message of 256
// characters in the object; operations check that the set-up steps they need have run; the
// object logs its work to one log file, shared by every object of the program.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "geometry/quad_panel.h"

namespace orva {

// The single-precision vector and panel routines of the object.
namespace VECTOR_3D_MODULE_NMRWF {
using VECTOR_3D = Vector3<float>;
using orva::MAGNITUDE;
using orva::MATRIX_MULTIPLICATION;
using orva::SCALAR_MULTIPLICATION;
using orva::SCALAR_PRODUCT;
using orva::UNIT_VECTOR;
using orva::VECTOR_ADDITION;
using orva::VECTOR_PRODUCT;
using orva::VECTOR_SUBTRACTION;
}  // namespace VECTOR_3D_MODULE_NMRWF

namespace QUAD_3D_MODULE_NMRWF {
using QUAD_3D = Quad3<float>;
using QUAD_ELEMENT = QuadElement<float>;
using orva::CAL_AREA_CENTROID_VPOCA_QUAD_3D;
}  // namespace QUAD_3D_MODULE_NMRWF

inline constexpr std::size_t kNmrwfMessageChars = 256;

// A water-line element: 14 reals.
struct NmrwfWaterLineElement {
  float DL = 0;
  Vector3<float> MP_EFCS;
  Vector3<float> MP;
  Vector3<float> NV;
  float RINH = 0;
  Vector3<float> VPMPNV;
};
static_assert(sizeof(NmrwfWaterLineElement) == 14 * sizeof(float));

// A 3 x 3 matrix, column by column.
struct NmrwfMatrix {
  float e[9];
};

// The log file every object writes to. An open that failed keeps the unit: lines written then
// are dropped and count as written.
struct NmrwfLog {
  std::int32_t LOG_UNIT = 0;
  std::array<char, 256> LOG_FILE_NAME{};
  bool open_failed = false;
};
NmrwfLog& nmrwf_log();

class NmrwfObject {
 public:
  using Vec = Vector3<float>;

  NmrwfObject();

  // Log file and release.
  std::int32_t SET_LOG_FILE_NMRWF(std::int32_t UNIT, std::string_view NAME);
  std::int32_t CLOSE_LOG_FILE_NMRWF();
  std::int32_t DESTROY_NMRWF();
  // Copies min(LEN, 256) characters of the message into MSG, the last one made a NUL.
  std::int32_t GET_ERROR_MESSAGE_NMRWF(std::span<char> MSG, std::int32_t LEN);

  // Set-up, in this order.
  std::int32_t INITIATE_NMRWF(float RHO, float AG, std::int32_t NOBODY, std::int32_t NOTPC,
                              std::span<const std::int32_t> NOPC, std::int32_t FZD,
                              std::int32_t FNV);
  std::int32_t SET_CORRECTION_COEFFICIENT_NMRWF(float CC);
  std::int32_t SET_GTB_TRANSFORM_NMRWF(std::int32_t BODY_NUMBER, float X, float Y, float Z,
                                       const Vec& I, const Vec& J, const Vec& K);
  std::int32_t SET_INITIAL_BTE_TRANSFORM_NMRWF(std::int32_t BODY_NUMBER, float X, float Y,
                                               float Z, const Vec& I, const Vec& J, const Vec& K);
  // XYZ(NOPANEL, 4, 3): panel fastest, then node, then coordinate.
  std::int32_t SET_3D_QUAD_PANEL_CELLS_NMRWF(std::int32_t BN, std::int32_t NOPANEL,
                                             std::span<const float> XYZ);
  std::int32_t CREATE_WATER_LINE_ELEMENT_NMRWF();
  std::int32_t CALC_INITIAL_HYDROSTATIC_FORCE_NMRWF();

  // Counts and per-step work.
  std::int32_t GET_NOPANEL_NMRWF(std::int32_t NOBODYI, std::span<std::int32_t> NOPANELO);
  std::int32_t GET_NOWLE_NMRWF(std::int32_t NOBODYI, std::span<std::int32_t> NOWLEO);
  // Earth positions (3 per point) of the body's panel centroids and water-line mid-points for
  // the body origin (XO, YO, ZO) and body axes I, J, K in earth axes.
  std::int32_t GLOBAL_PANEL_POSITION_NMRWF(std::int32_t BN, std::int32_t NOPANEL, float XO,
                                           float YO, float ZO, const Vec& I, const Vec& J,
                                           const Vec& K, std::span<float> GPP_XYZO);
  std::int32_t GLOBAL_WLE_POSITION_NMRWF(std::int32_t BN, std::int32_t NOWLE, float XO, float YO,
                                         float ZO, const Vec& I, const Vec& J, const Vec& K,
                                         std::span<float> GWP_XYZO);
  // The correction force and moment (body axes, about the body origin) for the water heights
  // ZETA_P, ZETA_W at those points.
  std::int32_t CALC_NMFORCE_NMRWF(std::int32_t BN, std::int32_t NOPANEL, std::int32_t NOWLE,
                                  std::span<const float> GPP_XYZO, std::span<const float> ZETA_P,
                                  std::span<const float> GWP_XYZO, std::span<const float> ZETA_W,
                                  std::span<float> NM_RWFO);

  // The state, read by the adapters and tests.
  std::int32_t INITIATED = 0, GTB_DONE = 0, BTE_DONE = 0, PC_DONE = 0, WLE_DONE = 0,
               IHF_DONE = 0;
  float RHO = 0, AG = 0, CC = 0;
  std::int32_t NOBODY = 0, NOTPC = 0, NOTWLE = 0, FZD = 0, FNV = 0;
  std::int32_t ERROR_CODE = 0;
  std::array<char, kNmrwfMessageChars> ERROR_MESSAGE{};
  std::vector<std::int32_t> NOPC, PC_HEAD, GTB_SET, BTE_SET, PC_SET, NOWLE, WLE_HEAD;
  std::vector<Vec> GTB_VECTOR, INITIAL_BTE_VECTOR;
  std::vector<NmrwfMatrix> GTB_MATRIX, INITIAL_BTE_MATRIX;
  std::vector<QuadElement<float>> PC_QE_BFCS;
  std::vector<float> PC_IZC_EFCS;
  std::vector<std::array<Vec, 4>> PC_NODE_EFCS;
  std::vector<NmrwfWaterLineElement> WLE;
  std::vector<std::array<float, 6>> IHF, NM_RWF;

 private:
  bool log(std::string_view line);
  void fail(std::int32_t code, std::string_view text);
  bool enter(std::string_view name, std::int32_t log_code);
  std::int32_t leave(std::string_view name);
  std::int32_t set_transform(bool gtb, std::int32_t b, float X, float Y, float Z, const Vec& I,
                             const Vec& J, const Vec& K);
  bool axes_ok(std::string_view name, const Vec& I, const Vec& J, const Vec& K,
               std::int32_t length_code);
  std::int32_t order_checks(std::string_view middle, std::string_view ending,
                            std::string_view variant, bool need_wle);
  bool log_origin_axes(std::int32_t BN, float XO, float YO, float ZO, const Vec& I, const Vec& J,
                       const Vec& K);
};

}  // namespace orva
