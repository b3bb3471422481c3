// Norms, relative differences, the fading artificial diagonal stiffness of the cable iteration
// and the ramp curves that steer it.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// inorm 1: sum of |v|; 2: Euclidean length; otherwise the largest |v|. 0 for n <= 0.
double DVNORM(std::span<const double> v, std::int32_t n, std::int32_t inorm);
// Square n x n matrix (column-major): type 1 the largest column sum of |a|, 2 the root of the
// sum of squares, otherwise the largest row sum. 0 for n <= 0.
double DANORM(std::span<const double> a, std::int32_t n, std::int32_t type);
// Largest |y/x| (|y| where x is 0), and largest |(x - y)/x| (|x - y| where x is 0); index gets
// the first position of the largest value and stays untouched when every value is 0.
double DRELER1(std::span<const double> x, std::span<const double> y, std::int32_t n,
               std::int32_t& index);
double DRELER2(std::span<const double> x, std::span<const double> y, std::int32_t n,
               std::int32_t& index);

// The artificial diagonal stiffness of iteration it: (r(it) vafac + cofac) astif, the factor r
// fading from 1 at it = 1 by the law ipred (1 power, 2 geometric, else exponential to maxit).
double DCOASP(double cofac, double vafac, double pred, std::int32_t ipred, std::int32_t it,
              std::int32_t maxit, double astif);
// Adds (r(it) vafac + cofac) sini to v(1..n); at it = 1 sini becomes the mean of v, shown on
// the standard output.
void DCOGEI(std::int32_t n, std::int32_t unused, std::span<double> v, double cofac, double vafac,
            double pred, std::int32_t ipred, std::int32_t it, std::int32_t maxit, double& sini);
// Adds value at the positive equations of every item whose flag is 1 (neq equations per item).
void ADASP(std::int32_t unused, std::span<double> v, double value,
           std::span<const std::int32_t> eqs, std::int32_t nitems,
           std::span<const std::int32_t> flags, std::int32_t neq);
// Adds value0 to items flagged 0 and value1 to items flagged 1.
void ADASP2(std::int32_t unused, std::span<double> v, double value0, double value1,
            std::span<const std::int32_t> eqs, std::int32_t nitems,
            std::span<const std::int32_t> flags, std::int32_t neq);

// Exponential reduction curve (A - exp(x^e)) / (A - e1), A = 1 - (e1 - 1) c / (1 - c), in 0..1.
float EXRED(float x, float c, float e);
double DEXRED(double x, double c, double e);
// 1 - (1 - c)^x with c first limited to 0.9999999 (written back).
float EXRED2(float x, float& c);
double DEXRED2(double x, double& c);
// Polynomial ramp of the given order (1..8, else 0) from 0 at t <= 0 to 1 at t >= T.
float CLUTCH(float T, float t, std::int32_t order);
double DCLUTCH(double T, double t, std::int32_t order);
// The ramp of order 4.
float CLUT22(float T, float t);
double DCLUT22(double T, double t);

}  // namespace orva
