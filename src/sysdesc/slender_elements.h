// DIST ELEM FORC: the distributed hydrodynamic elements of a body (slender elements between two
// end points, fixed body elements at one point), with their depth-dependent coefficients,
// diffracted-wave applications and wind drag, and the group's co-simulation export name.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Reads one DIST ELEM FORC group (keyword card read) in scan ISCAN (1 counts, 2 stores) and
// leaves the first card after the group current.
//   IWAVE   out: the last positive wave particle model of the group, else 0
//   KDHF, RDHF  the records from the group's first element (empty in the first scan)
//   IHLA    out: 1 after an HLA EXPO sub-group
//   KDDC    the group's depth-table headers (from the body's running position)
//   KDDCP   in/out: running header position within the body's part (into KDHF word 3)
//   RDDC    the body's part of the depth tables; RDDCP in/out: the next table's position in it
//   TXDHF, CHDHLA  30 words each: the description and the export name (empty in the first scan)
//   NGROUP  the body's group number, for the heading
//   IFLAG   the body's distributed-element flag (-1 while reading, 1 at a normal end)
//   NELEM   out: elements of the group
//   NRDDC   in/out: RDDC words counted (11 N + 1 per depth table)
//   NDGRP   out: depth sub-groups; NAERO in/out: two per AERO DESC
//   NIKDHF, NIRDHF  words per element record
//   KDWAP   in/out: running position in KDWA; NKDWA out: words of the applications; KDWA whole
//   NWARN   warning count; IQUIET 0: warnings also to ITERM
//   ierr    the running error count (one down per error, -999 at the end of the file)
void REDHF(std::int32_t& IWAVE, std::span<std::int32_t> KDHF, std::span<float> RDHF,
           std::int32_t& IHLA, std::span<std::int32_t> KDDC, std::int32_t& KDDCP,
           std::span<float> RDDC, std::span<std::int32_t> TXDHF, std::span<std::int32_t> CHDHLA,
           std::int32_t NGROUP, std::int32_t& RDDCP, std::int32_t& IFLAG, std::int32_t& NELEM,
           std::int32_t& NRDDC, std::int32_t& NDGRP, std::int32_t& NAERO, std::int32_t NIKDHF,
           std::int32_t NIRDHF, std::int32_t& KDWAP, std::int32_t& NKDWA,
           std::span<std::int32_t> KDWA, std::int32_t ISCAN, std::int32_t& NWARN,
           std::int32_t IFILE, std::int32_t IQUIET, std::int32_t ITERM, std::int32_t IUNIT,
           std::int32_t& ierr);

}  // namespace orva
