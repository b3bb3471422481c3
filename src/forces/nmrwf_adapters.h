// The program's adapters of the panel correction: each corrected body gets its own object,
// chosen by the body number the adapters receive; all objects share one log. The adapters turn
// the body state (position and Euler angles) into the objects' origin and axes, read the body's
// low-order panel file, and pass the objects' codes on with a message (256 characters, ended by
// a NUL) that names the adapter.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

class NmrwfObject;
struct RestoringCall;

void SET_LOG_FILE_NMRWF_ORVA(std::int32_t UNIT, std::string_view NAME, std::int32_t& IERR,
                             std::string& MSG);
// Sets up body IBODY from its panel file FILE, read on unit NIN: water density RHO, gravity AG,
// the body's initial position and angles BTE (6), the panel file's origin in the body GTB (6,
// angles 0), the band ZRANGE (lowest, highest z of the vertices of a panel taken) and the wave
// flag (1: the water-line elements are used).
void INITIATE_NMRWF_ORVA(std::int32_t IBODY, float RHO, float AG, std::span<const float> BTE,
                         std::int32_t NIN, std::string_view FILE, std::span<const float> GTB,
                         std::span<const float> ZRANGE, std::int32_t WAVE, std::int32_t& IERR,
                         std::string& MSG);
void GET_NOPANEL_NMRWF_ORVA(std::int32_t IBODY, std::int32_t& NOPANEL, std::int32_t& IERR,
                            std::string& MSG);
void GET_NOWLE_NMRWF_ORVA(std::int32_t IBODY, std::int32_t& NOWLE, std::int32_t& IERR,
                          std::string& MSG);
// Earth positions (3 per point) of the body's panels and water-line elements at STATE (x, y, z,
// roll, pitch, yaw).
void PANEL_POSITION_NMRWF_ORVA(std::int32_t IBODY, std::int32_t NOPANEL,
                               std::span<const float> STATE, std::span<float> GPP,
                               std::int32_t& IERR, std::string& MSG);
void WLE_POSITION_NMRWF_ORVA(std::int32_t IBODY, std::int32_t NOWLE, std::span<const float> STATE,
                             std::span<float> GWP, std::int32_t& IERR, std::string& MSG);
// The correction F (6, body axes) for the water heights at those points.
void NMFORCE_NMRWF_ORVA(std::int32_t IBODY, std::int32_t NOPANEL, std::int32_t NOWLE,
                        std::span<const float> GPP, std::span<const float> ZETA_P,
                        std::span<const float> GWP, std::span<const float> ZETA_W,
                        std::span<float> F, std::int32_t& IERR, std::string& MSG);
// Releases every body's object and closes the log.
void FREE_NMRWF_MEM_ORVA(std::int32_t& IERR, std::string& MSG);

// The panel-correction part of body IBODY's restoring call, from the data base at the head of
// IWA, for both force sums: the body's flag (array 169), its numbers of panels and water-line
// elements (KBDY words 160 and 161, which INIT_NBC set) and the point and elevation arrays 170
// and 171 that all corrected bodies share, cut to those numbers. Nothing else of CALL changes;
// a body without the correction gets flag 0 only. Arrays shorter than the numbers: ierr -1.
void nbc_restoring_call(std::span<std::int32_t> IWA, std::int32_t IBODY, RestoringCall& CALL,
                        std::int32_t& ierr);

// The object of body IBODY, nullptr when it has none (tests).
NmrwfObject* nmrwf_object_of(std::int32_t IBODY);
// Hands the set-up adapters to the run administration's start of the correction.
void install_nmrwf_adapters();

}  // namespace orva
