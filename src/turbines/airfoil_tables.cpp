/*
 * Cuts the flat arrays of all blade elements into views of one element, without copying a value.
 * AirfoilTableStore owns the arrays, view() spans them, and element(), rows(), blocks() and
 * block_counts() work out where element k starts. The views last only as long as the store's
 * vectors keep their storage, so take new ones after a resize.
 */
#include "turbines/airfoil_tables.h"

namespace orva {

Matrix1<double> AirfoilTables::rows(std::span<double> table, std::int32_t k) const {
  // With 72 rows and 2 blocks a plane is 144 values, so element 3 starts at position 289, counted
  // from 1.
  const std::int32_t plane = NAOAMAX * NREMAX;
  return Matrix1<double>(View1<double>(table).part((k - 1) * plane + 1, plane), NAOAMAX, NREMAX);
}

View1<double> AirfoilTables::blocks(std::span<double> table, std::int32_t k,
                                    std::int32_t side) const {
  // The second side follows the first for all elements: with 3 elements, side 2 of element 1 is
  // column 4.
  const std::int32_t column = (side - 1) * NELEMENTS + k;
  return View1<double>(table).part((column - 1) * NREMAX + 1, NREMAX);
}

View1<std::int32_t> AirfoilTables::block_counts(std::int32_t k) const {
  return View1<std::int32_t>(NAOAPOINTS).part((k - 1) * NREMAX + 1, NREMAX);
}

namespace {
Matrix1<const double> read_only(const Matrix1<double>& m) {
  return Matrix1<const double>(m.data(), m.rows(), m.cols());
}
}  // namespace

ElementTables AirfoilTables::element(std::int32_t k) const {
  ElementTables e;
  e.NREBLOCKS = View1<const std::int32_t>(NREBLOCKS)(k);
  e.NAOAPOINTS = block_counts(k);
  e.RENUMBERS = blocks(RENUMBERS, k);
  e.AOATABLE = read_only(rows(AOATABLE, k));
  e.CLTABLE = read_only(rows(CLTABLE, k));
  e.CDTABLE = read_only(rows(CDTABLE, k));
  e.CMTABLE = read_only(rows(CMTABLE, k));
  e.STALLPARAMFLAG = View1<const std::int32_t>(STALLPARAMFLAG)(k);
  e.ALPHA0TABLE = blocks(ALPHA0TABLE, k);
  e.SLOPEABOVE = blocks(SLOPETABLE, k, 1);
  e.SLOPEBELOW = blocks(SLOPETABLE, k, 2);
  e.UPPERLIMIT = blocks(STALLLIMITTABLE, k, 1);
  e.LOWERLIMIT = blocks(STALLLIMITTABLE, k, 2);
  return e;
}

AirfoilTables AirfoilTableStore::view(std::int32_t NELEMENTS) {
  AirfoilTables t;
  t.NREMAX = NREMAX;
  t.NAOAMAX = NAOAMAX;
  t.NELEMENTS = NELEMENTS;
  t.NREBLOCKS = NREBLOCKS;
  t.NAOAPOINTS = NAOAPOINTS;
  t.STALLPARAMFLAG = STALLPARAMFLAG;
  t.RENUMBERS = RENUMBERS;
  t.AOATABLE = AOATABLE;
  t.CLTABLE = CLTABLE;
  t.CDTABLE = CDTABLE;
  t.CMTABLE = CMTABLE;
  t.ALPHA0TABLE = ALPHA0TABLE;
  t.SLOPETABLE = SLOPETABLE;
  t.STALLLIMITTABLE = STALLLIMITTABLE;
  return t;
}

}  // namespace orva
