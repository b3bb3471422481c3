// Fw.d into a caller's buffer, for the per-step paths that must not allocate (the message
// writer of the external positioning link).
#pragma once

#include <span>

namespace orva {

// The w characters fmt_f(v, w, d) gives, into out (at least w characters); returns w (0 for
// w <= 0). Allocates nothing for finite values in fields of up to 64 characters, except for an
// exact decimal tie; other values are taken from fmt_f.
int fmt_f_to(std::span<char> out, double v, int w, int d);

}  // namespace orva
