// The airfoil coefficient tables of a rotor model's blade elements, as the airfoil library
// fills them and the coefficient look-ups read them: per element a number of Reynolds-number
// blocks, per block a number of angle-of-attack rows, and the stall parameters the file may
// give per block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <new>
#include <span>
#include <vector>

#include "base/views.h"

namespace orva {

// One element's tables, read only.
struct ElementTables {
  std::int32_t NREBLOCKS = 0;
  View1<const std::int32_t> NAOAPOINTS;                       // per block
  View1<const double> RENUMBERS;                              // per block
  Matrix1<const double> AOATABLE, CLTABLE, CDTABLE, CMTABLE;  // (row, block)
  std::int32_t STALLPARAMFLAG = 0;
  View1<const double> ALPHA0TABLE;             // per block
  View1<const double> SLOPEABOVE, SLOPEBELOW;  // per block
  View1<const double> UPPERLIMIT, LOWERLIMIT;  // per block
};

// Every element's tables, over the arrays of a rotor model's state. Shapes: NREBLOCKS and
// STALLPARAMFLAG (element); NAOAPOINTS, RENUMBERS and ALPHA0TABLE (block, element); the row
// tables (row, block, element); SLOPETABLE and STALLLIMITTABLE (block, element, 2).
struct AirfoilTables {
  std::int32_t NREMAX = 0;
  std::int32_t NAOAMAX = 0;
  std::int32_t NELEMENTS = 0;
  std::span<std::int32_t> NREBLOCKS, NAOAPOINTS, STALLPARAMFLAG;
  std::span<double> RENUMBERS, AOATABLE, CLTABLE, CDTABLE, CMTABLE;
  std::span<double> ALPHA0TABLE, SLOPETABLE, STALLLIMITTABLE;

  // The tables of element k.
  ElementTables element(std::int32_t k) const;
  // Writable rows of element k: (row, block).
  Matrix1<double> rows(std::span<double> table, std::int32_t k) const;
  // Writable per-block column of element k in a (block, element) or (block, element, side)
  // table.
  View1<double> blocks(std::span<double> table, std::int32_t k, std::int32_t side = 1) const;
  View1<std::int32_t> block_counts(std::int32_t k) const;
};

// An extent of a rotor model's table (below 1 counts as 0), and the product of extents: a size
// beyond the tables' 32-bit indexes throws std::bad_alloc, as a failed creation does.
inline std::size_t table_extent(std::int32_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }
inline std::size_t table_size(std::initializer_list<std::size_t> extents) {
  constexpr std::size_t kMost = std::numeric_limits<std::int32_t>::max();
  std::size_t n = 1;
  for (const std::size_t e : extents) {
    if (e != 0 && n > kMost / e) throw std::bad_alloc();
    n *= e;
  }
  return n;
}

// The airfoil tables a rotor model keeps (filled by the airfoil library): element means one
// blade element, block a Reynolds-number block and row an angle-of-attack row.
struct AirfoilTableStore {
  std::int32_t NREMAX = 0;
  std::int32_t NAOAMAX = 0;
  std::vector<std::int32_t> NREBLOCKS;                      // (element)
  std::vector<std::int32_t> NAOAPOINTS;                     // (block, element)
  std::vector<std::int32_t> STALLPARAMFLAG;                 // (element)
  std::vector<double> RENUMBERS;                            // (block, element)
  std::vector<double> AOATABLE, CLTABLE, CDTABLE, CMTABLE;  // (row, block, element)
  // Stall parameters per block from the file.
  std::vector<double> ALPHA0TABLE;      // (block, element)
  std::vector<double> SLOPETABLE;       // (block, element, 2): above, below
  std::vector<double> STALLLIMITTABLE;  // (block, element, 2): upper, lower

  // The tables of NELEMENTS elements as the library and the look-ups take them.
  AirfoilTables view(std::int32_t NELEMENTS);
};

}  // namespace orva
