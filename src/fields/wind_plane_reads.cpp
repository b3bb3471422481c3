// Window refills of the streamed wind fields. The planes of a window follow one another in the
// file except where the window wraps from the last plane to the first, so each run of planes
// is read with one positioned read per file into the buffer the initialiser sized, and decoded
// from there.
#include <cstddef>

#include "base/byte_order.h"
#include "base/format.h"
#include "base/units.h"
#include "fields/lutrava.h"
#include "fields/lutrava_support.h"

namespace orva {

using lutrava_support::say;

namespace {

// Calls `run`(first slot, slots, first plane) for each run of consecutive planes in WINREC.
template <class Run>
int for_each_run(const LUTRAVA& s, Run&& run) {
  const View1<const std::int32_t> winrec(s.WINREC.values());
  std::int32_t slot = 1;
  while (slot <= s.NWIN) {
    std::int32_t n = 1;
    while (slot + n <= s.NWIN && winrec(slot + n) == winrec(slot) + n) ++n;
    if (int status = run(slot, n, winrec(slot)); status != 0) return status;
    slot += n;
  }
  return 0;
}

// The bytes of n planes of plane_bytes each from the 1-based position pos of `unit`.
int read_planes(LUTRAVA& s, std::int32_t unit, std::int64_t pos, std::int64_t plane_bytes,
                std::int32_t n) {
  const std::int64_t nbytes = plane_bytes * n;
  if (nbytes > static_cast<std::int64_t>(s.window_bytes.size())) return kIoErrRecordLength;
  return units().read_stream(unit, pos, s.window_bytes.data(), static_cast<std::size_t>(nbytes));
}

}  // namespace

void READIEC(std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  s.IPOS0 = 1;
  const std::int32_t ny = s.DOMAIN[0];
  const std::int32_t nz = s.DOMAIN[1];
  const std::int64_t plane_bytes = std::int64_t{4} * ny * nz;
  struct Component {
    std::int32_t unit;
    WindArray<float>* field;
  };
  const Component components[] = {{s.LFU1, &s.WF_U}, {s.LFU2, &s.WF_V}, {s.LFU3, &s.WF_W}};
  for (const Component& c : components) {
    const int status = for_each_run(s, [&](std::int32_t slot, std::int32_t n, std::int32_t p) {
      const std::int64_t pos = (std::int64_t{4} * p - 4) * ny * nz + s.IPOS0;
      if (int io = read_planes(s, c.unit, pos, plane_bytes, n); io != 0) return io;
      // A plane holds its columns one after another, a column its levels from the lowest up.
      const std::byte* value = s.window_bytes.data();
      for (std::int32_t j = 0; j < n; ++j) {
        const Matrix1<float> plane = c.field->plane(slot + j);
        for (std::int32_t iy = 1; iy <= ny; ++iy) {
          for (std::int32_t iz = 1; iz <= nz; ++iz) {
            plane(iy, iz) = le_float32(value);
            value += 4;
          }
        }
      }
      return 0;
    });
    if (status != 0) {
      STATUS = -1;
      say("*** Error *** ");
      say("Error return from LUTRAVA: readIEC");
      say(Line().a("Erroro reading file, IERR =").i(STATUS, 10).str());
      return;
    }
  }
  // The files hold the fluctuations: the mean profile goes to u only.
  for (std::int32_t slot = 1; slot <= s.NWIN; ++slot) {
    const Matrix1<float> u = s.WF_U.plane(slot);
    const Matrix1<float> v = s.WF_V.plane(slot);
    const Matrix1<float> w = s.WF_W.plane(slot);
    for (std::int32_t k = 1; k <= nz; ++k) {
      for (std::int32_t iy = 1; iy <= ny; ++iy) {
        u(iy, k) = s.UMEAN * s.SHEAR(1, k) + u(iy, k) * s.SHEAR(2, k);
        v(iy, k) = v(iy, k) * s.SHEAR(3, k);
        w(iy, k) = w(iy, k) * s.SHEAR(4, k);
      }
    }
  }
}

void READTURBSIMBLADEDFF(std::int32_t UNIT, bool CLOCKWISE, std::span<const double, 3> TI,
                         std::int32_t LPU, std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  const std::int32_t ny = s.FF_NY;
  const std::int32_t nz = s.FF_NZ;
  const std::int32_t ncomp = s.FF_NCOMP;
  const std::int64_t plane_bytes = std::int64_t{2} * nz * ncomp * ny;
  if (ny != s.WF_U.extent(1) || nz != s.WF_U.extent(2) || ncomp < 1 || ncomp > 3 ||
      plane_bytes * s.NWIN > static_cast<std::int64_t>(s.window_bytes.size())) {
    // The buffer the initialiser sized does not fit this layout.
    if (LPU > 0) {
      write_line(LPU, "  Cannot allocate the full-field wind data array (readTurbSimBladedFF).");
    }
    STATUS = -1;
    return;
  }
  constexpr double kOffset[3] = {1.0, 0.0, 0.0};
  WindArray<float>* fields[3] = {&s.WF_U, &s.WF_V, &s.WF_W};
  const int status = for_each_run(s, [&](std::int32_t slot, std::int32_t n, std::int32_t p) {
    const std::int64_t pos = (std::int64_t{2} * p - 2) * nz * ncomp * ny + s.IPOS0;
    if (int io = read_planes(s, UNIT, pos, plane_bytes, n); io != 0) return io;
    // A plane holds its levels from the lowest up, a level its points across the wind (from
    // the last column when the field turns clockwise), a point its components.
    const std::byte* value = s.window_bytes.data();
    for (std::int32_t j = 0; j < n; ++j) {
      // Components the file does not hold are zero.
      for (std::int32_t c = ncomp + 1; c <= 3; ++c) {
        const Matrix1<float> plane = fields[c - 1]->plane(slot + j);
        for (std::int32_t iz = 1; iz <= nz; ++iz) {
          for (std::int32_t iy = 1; iy <= ny; ++iy) plane(iy, iz) = 0.0f;
        }
      }
      for (std::int32_t iz = 1; iz <= nz; ++iz) {
        for (std::int32_t stored = 1; stored <= ny; ++stored) {
          const std::int32_t iy = CLOCKWISE ? ny + 1 - stored : stored;
          for (std::int32_t c = 1; c <= ncomp; ++c) {
            const double i = le_int16(value);
            value += 2;
            (*fields[c - 1])(iy, iz, slot + j) =
                static_cast<float>((TI[c - 1] * 1.0e-5 * i + kOffset[c - 1]) * s.FF_UBAR);
          }
        }
      }
    }
    return 0;
  });
  if (status != 0) {
    if (LPU > 0) write_line(LPU, " Error reading binary data file");
    STATUS = -1;
    return;
  }
  STATUS = 0;
}

}  // namespace orva
