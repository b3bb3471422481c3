// The outline geometry of the bodies, read from the BODY GEOM DATA and CURV DATA groups of the
// system description file for the snapshots and the animation files.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/record_layout.h"
#include "base/views.h"
#include "postproc/stored_series.h"

namespace orva {

// Store arrays of the geometry: IDCURV (NBDY + 1 curve pointers), IDPNT (curves + 1 point
// pointers) and GEOM (X, Y, Z of each point in body axes, curves in file order).
#define ORVA_BODY_GEOMETRY_ARRAYS(X) X(kCurvePointers, 18) X(kPointPointers, 19) X(kPoints, 23)
namespace bodygeom {
ORVA_ARRAY_NUMBER_LAYOUT(kLayout, ORVA_BODY_GEOMETRY_ARRAYS)
}  // namespace bodygeom

// Reads the file twice (counting, then storing) and creates arrays 18, 19 and 23, their start
// indexes in IPDMS. The n-th BODY DATA SPEC group belongs to body n (its identifier must be body
// n's in namespace 1); groups beyond NBDY are not read. ierr 0, or -1 after ERRMES "REGEOM"
// with the label of the failing step; the file is closed on every path once it was opened.
void REGEOM(IntView IWA, RealView RWA, std::span<std::int32_t> IPDMS, std::string_view SYSID,
            std::string_view INIID, std::int32_t NBDY, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IRUNMO, std::int32_t ITERM, const TestPrintTable& test, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
