/*
 * Turns the thrust and direction stored in a thruster's real record into a force and moment on its
 * body, optionally after advancing that record by one step. FOTHR and FOTHR2 zero their outputs,
 * run the dynamics of their own model on the record, then share thrust_force for the mechanics and
 * publish for the co-simulation. The dynamics hand back a status but no thrust: the new state
 * travels through RTHR, so the force has to be computed after them. THRVEL stands apart and keeps
 * no state.
 */
#include "stationkeeping/thruster_forces.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "numerics/vector_helpers.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/thruster_models.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace kt = sysdb::kthr;
namespace rt = sysdb::rthr;
constexpr std::string_view kName = "FOTHR";
constexpr I32 kStaticProgram = 2;

// F of the present thrust T along the direction a, and its moment r x F; T and a out.
void thrust_force(layout::RecordOf<rt::kLayout, const float> r, std::span<double> F, float& T,
                  float& a) {
  a = r(rt::kDirection);
  T = r(rt::kThrust);
  const float fx = T * std::cos(a), fy = T * std::sin(a);
  const float x = r.at(rt::kPosition, 0), y = r.at(rt::kPosition, 1), z = r.at(rt::kPosition, 2);
  const View1<double> f(F);
  f(1) = fx;
  f(2) = fy;
  f(3) = 0.0;
  // Without a vertical force the terms of r x F in F(3) drop out. A thrust of 10 along x at (0, 2,
  // -5) gives the moment (0, -50, -20).
  f(4) = -z * fy;
  f(5) = z * fx;
  f(6) = x * fy - y * fx;
}

// The thruster's force and moment, in global axes and times the force factor, to its object.
void publish(layout::RecordOf<kt::kLayout, const I32> k, std::span<const double> F,
             std::span<const double> GAMMA, I32 MODULE, I32 IBODY, I32 ITHR, I32 IHLA, I32 IVIS,
             I32 LPU, I32& ierr) {
  if (MODULE != 3 || !((IHLA == 1 && k(kt::kHlaExport) == 1) || IVIS == 1)) return;
  HlaObjects& o = hla_objects();
  const I32 object = o.thrusters.at(IBODY, ITHR);
  if (object < 0) {
    ierr = -1;
    return ERRMES(kName, 2000, LPU, ierr);
  }
  // The rotation and scaling work on a copy, since the caller still needs F in body axes.
  std::array<double, 6> g{};
  std::copy_n(F.begin(), 6, g.begin());
  TV3(std::span(g).first(3), GAMMA);
  TV3(std::span(g).subspan(3), GAMMA);
  for (double& v : g) v *= o.HLA_FORCE_FACTOR;
  I32 status = 0;
  hla_update(object, o.attributes.force, g, status);
  // One status serves both calls: a failed update skips the send, and the test below reports
  // either failure.
  if (status == 0) hla_send(object, status);
  if (status != 0) {
    ierr = -1;
    ERRMES(kName, 2000, LPU, ierr);
  }
}

}  // namespace

void THRVEL(float RHO, std::span<const float> RTHR, float T, float& V) {
  // Has to precede the square root, whose argument would be negative.
  if (T < 0.0f) {
    V = 0.0f;
    return;
  }
  const auto r = layout::record_view(rt::kLayout, View1<const float>(RTHR));
  const float d = r(rt::kReferenceLength);
  const float area = kPiF * d * d * 0.25f;
  // For D 2, surface ratio 1, RHO 1.025 and T 100: 5.57 / 1.039 / 1.414 = 3.79.
  V = std::sqrt(T / (RHO * area)) / (0.149f * r(rt::kSurfaceRatio) + 0.89f) / 1.4142135f;
}

void FOTHR(std::span<I32> KTHR, std::span<float> RTHR, std::span<double> F,
           std::span<double> PAIR, float DT, std::span<const double> GAMMA, I32 MODULE, I32 IDYN,
           I32 IBODY, I32 ITHR, I32 IHLA, I32 IVIS, I32 LPU, I32& ierr) {
  const auto k = layout::record_view(kt::kLayout, View1<I32>(KTHR));
  const auto r = layout::record_view(rt::kLayout, View1<float>(RTHR));
  // Cleared before the working flag is read, so a failed thruster leaves zeros and is not
  // published.
  std::fill(F.begin(), F.end(), 0.0);
  View1{PAIR}(1) = 0.0;
  View1{PAIR}(2) = 0.0;
  if (k(kt::kWorking) == 0) return;
  // The dynamics' status is the caller's to examine. A static search has no time: its thrusters
  // stand at their commands within their limits, not on the way there.
  if (IDYN == 1 && MODULE == kStaticProgram) {
    thruster_at_command(KTHR, RTHR, r.from(rt::kDemand).all(), LPU, ierr);
  } else if (IDYN == 1) {
    THRDYN(KTHR, RTHR, r.from(rt::kDemand).all(), DT, LPU, ierr);
  }
  float T = 0.0f, a = 0.0f;
  // r is a view on RTHR, so this reads the thrust and direction the dynamics have just written.
  thrust_force(r, F, T, a);
  View1{PAIR}(1) = T;
  View1{PAIR}(2) = a;
  publish(k, F, GAMMA, MODULE, IBODY, ITHR, IHLA, IVIS, LPU, ierr);
}

void FOTHR2(std::span<I32> KTHR, std::span<float> RTHR, std::span<double> F,
            std::span<float> PAIR, float DT, float TIME, float RHO, std::span<const double> GAMMA,
            std::span<const float> GAMMA4, std::span<const float> VEL4, std::span<const float> POS4,
            std::span<const I32> ISYS, I32 SWITCH35, const WaveKinematicsSlot& SLOT, I32 MODULE,
            I32 IDYN, I32 IBODY, I32 ITHR, I32 IHLA, I32 IVIS, I32 LPU, I32& ierr) {
  const auto k = layout::record_view(kt::kLayout, View1<I32>(KTHR));
  const auto r = layout::record_view(rt::kLayout, View1<float>(RTHR));
  std::fill(F.begin(), F.end(), 0.0);
  View1{PAIR}(1) = 0.0f;
  View1{PAIR}(2) = 0.0f;
  if (k(kt::kWorking) == 0) return;
  if (IDYN == 1) {
    I32 status = 0;
    // MODULE arrives as MODE, where 2 selects the static behaviour, so no separate branch is
    // needed here. ITHR goes before IBODY, the reverse of publish; both are plain integers, so a
    // swap would compile.
    THRDYN2(KTHR, RTHR, POS4, GAMMA4, VEL4, TIME, DT, RHO, ITHR, IBODY, MODULE, ISYS, SWITCH35,
            SLOT, LPU, status);
    // Unlike FOTHR, a failure ends the call while F and PAIR are still zero, and nothing is
    // published.
    if (status < 0) {
      ierr = -1;
      return ERRMES(kName, 1000, LPU, ierr);
    }
  }
  float T = 0.0f, a = 0.0f;
  thrust_force(r, F, T, a);
  View1{PAIR}(1) = T;
  View1{PAIR}(2) = a;
  publish(k, F, GAMMA, MODULE, IBODY, ITHR, IHLA, IVIS, LPU, ierr);
}

}  // namespace orva
