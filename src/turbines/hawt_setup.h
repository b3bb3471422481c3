// ORVA2BEM_VARIABLES, the description of the horizontal-axis turbine (one per program), and its
// set-up: regulators or external controller, description, airfoil tables, the coupling check
// and the result file. Elements are numbered blade by blade; the rotor frame is the body frame
// with its axes in the order (body y, body z, body x).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"

namespace orva {

struct Orva2BemVariables {
  std::int32_t NBLADES = 0, NELEMBLADE = 0, NELEMENTS = 0;
  bool FIRSTINFLOW = true, FIRSTSTEP = true;
  double RHO = 0, VISCOSITY = 0, RTIP = 0, RHUB = 0, CONEANGLE = 0;
  std::vector<double> WINDVEL;     // (3, element), rotor frame
  std::vector<double> ELEMVEL;     // (3, element)
  std::vector<double> POSITION;    // (3, element), from the hub, rotor frame
  std::vector<double> ROTORLOADS;  // (6)
  std::vector<double> ELEMLOADS;   // (6, element)
  std::vector<double> TSECTION;    // (3, 3, element): rotor frame to section frame
  std::vector<double> TROTOR;      // (3, 3, element): its transpose
  std::vector<FixedText> AIRFOILNAME;  // (element), 50 characters
  std::vector<double> ELEMLENGTH, RADIUS, CHORD;  // (element)
  std::vector<double> INFLOWFILTERSAVE;  // (6, station)
  std::vector<double> SEPARATIONSAVE;    // (element)
  std::vector<double> ANNULUSAREA;       // (station)
  std::vector<double> TWIST, SECTIONPITCH;  // (element), radians
};
Orva2BemVariables& ORVA2BEM_VARIABLES();

// Creates the description for NBLADES blades of NELEMBLADE elements, zeroed. ierr -1 (with the
// array's label) when an array cannot be created; the arrays after it are not.
void INIT_ORVA2BEM_VARIABLES(std::int32_t NBLADES, std::int32_t NELEMBLADE, std::int32_t LPU,
                             std::int32_t& ierr);
// Frees the description, the BEM state and the pitch arrays, so that another set-up starts
// afresh. ierr 0.
void DEALLOC_BEM_VARIABLES(std::int32_t LPU, std::int32_t& ierr);

// The coupling check: the rotor body IBODY must hang on exactly two docking cones to one body.
void CHECK_ORVA2_WTMODEL(std::int32_t IBODY, std::span<const std::int32_t> IWA, std::int32_t LPU,
                         std::int32_t& ierr);
// The same check for either turbine kind, its failure closed by ROUTINE's return line.
void check_docking_cones(std::int32_t IBODY, std::span<const std::int32_t> IWA,
                         std::string_view ROUTINE, std::int32_t LPU, std::int32_t& ierr);

// The description and airfoil tables from the turbine records (IREC integer, RREC real).
void INIT_ORVA2_BEM(std::int32_t IUNIT, float RHOA, float AIDYVI,
                    std::span<const std::int32_t> IREC, std::span<const float> RREC,
                    std::string_view AEROFILE, std::int32_t LPU, std::int32_t& ierr);

// The turbine records of body IBODY in the store: its integer record (n + 12 words) and real
// record (3 n + 2 words), n its elements per blade. IERR -1 (records empty) when the body has
// none or they do not lie inside their arrays.
struct HawtRecords {
  std::span<const std::int32_t> irec;
  std::span<const float> rrec;
};
HawtRecords hawt_records(std::span<std::int32_t> IWA, std::int32_t IBODY, std::int32_t& IERR);

// Sets the turbine of body IBODY up (run mode 1 static, 2 dynamic) from its records in the store
// IWA; IUNIT (entry 74 of the unit table) takes "WindTurbineResults.txt", which stays open.
// ierr 0, -1 for a failure of the set-up, -2 when the result file cannot be opened, -5 for
// an external controller in a program without the bridge.
void INIT_ORVA2_SENKIL(std::span<std::int32_t> IWA, std::int32_t IUNIT, double DT,
                       std::span<const std::int32_t> IREC, std::span<const float> RREC,
                       std::string_view CONTROLFILE, std::string_view AEROFILE,
                       std::int32_t IBODY, std::int32_t IRUNMODE, std::int32_t LPU,
                       std::int32_t& ierr);

}  // namespace orva
