// The slots of the force-component table (six components in body axes per slot, NSLOT slots
// per body; system counter NSLOT gives their number), shared by the dynamic and the static
// force sums and the couplings that add into it. Some slots are written by one program only;
// slot 17 is written by neither.
//
// The list applies X to every slot, X(name, slot).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orva::force_slot {

// clang-format off
#define ORVA_FORCE_SLOTS(X)                                                    \
  X(kGravity, 1)                                                               \
  X(kTdm, 2)            /* the time-dependent masses */                        \
  X(kRetardation, 3)                                                           \
  X(kRestoring, 4)                                                             \
  X(kDamping1, 5)       /* linear damping */                                   \
  X(kDamping2, 6)       /* quadratic damping */                                \
  X(kWave, 7)           /* first-order wave force, after the ramp (dynamic) */ \
  X(kQtf, 8)            /* QTF wave force, after the ramp (dynamic) */         \
  X(kWind, 9)                                                                  \
  X(kCurrent1, 10)      /* linear current */                                   \
  X(kCurrent2, 11)      /* quadratic current */                                \
  X(kSlamming, 12)      /* distributed elements: slamming part */              \
  X(kVolume, 13)        /* distributed elements: volume part */                \
  X(kElementWave, 14)   /* distributed elements: wave part */                  \
  X(kDrift, 15)         /* wave drift force */                                 \
  X(kDriftDamping, 16)  /* wave drift damping */                               \
  X(kCouplings, 18)     /* filled by the couplings */                          \
  X(kSpecified, 19)                                                            \
  X(kExternal, 20)                                                             \
  X(kPositioning, 21)   /* positioning elements without the thrusters */       \
  X(kThrusters, 22)                                                            \
  X(kSmallBody, 23)     /* three force components only */                      \
  X(kLines, 24)         /* general lines */                                    \
  X(kMomentum, 25)      /* added-mass momentum or kinematic force */           \
  X(kGravityTotal, 26)  /* gravity with buoyancy (static) */                   \
  X(kSwellDrift, 28)    /* swell drift (static) */                             \
  X(kStaticTotal, 29)   /* the total (static) */
// clang-format on

#define ORVA_FORCE_SLOT_CONSTANT(name, slot) inline constexpr std::int32_t name = slot;
ORVA_FORCE_SLOTS(ORVA_FORCE_SLOT_CONSTANT)
#undef ORVA_FORCE_SLOT_CONSTANT

struct Slot {
  std::string_view name;
  std::int32_t slot;
};
#define ORVA_FORCE_SLOT_ENTRY(name, slot) Slot{#name, name},
inline constexpr auto kSlots = std::to_array<Slot>({ORVA_FORCE_SLOTS(ORVA_FORCE_SLOT_ENTRY)});
#undef ORVA_FORCE_SLOT_ENTRY

constexpr bool ascending_slots() {
  for (std::size_t i = 1; i < kSlots.size(); ++i) {
    if (kSlots[i].slot <= kSlots[i - 1].slot) return false;
  }
  return true;
}
static_assert(ascending_slots(), "force slots: each slot once, in slot order");

}  // namespace orva::force_slot
