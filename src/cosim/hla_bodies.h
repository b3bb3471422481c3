// Bodies in the co-simulation: an exported body's motion goes to the federation as a QAV.Body
// object every step; a driven body (motion-input code 2) takes its motion from another
// federate's QAV.Body object.
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"
#include "runadmin/sysdb_system.h"

namespace orva {

// What the body blocks of the set-up read: the system counters, the body records, the text
// array, the working body state (12 doubles per body) and the held one the step starts from.
struct HlaBodySystem {
  layout::RecordOf<sysdb::isys::kLayout, const std::int32_t> isys;
  View1<const std::int32_t> kbdy;
  View1<const std::int32_t> texts;
  View1<double> state;
  View1<float> posini;  // 6 reals per body
  View1<double> held;   // 12 doubles per body
};

// The set-up blocks. Each takes the set-up's failure exit on a refused call (ierr -1, the two
// bridge texts printed on LPU).
// Registers every exported body under its export name and declares its five attributes.
void hla_register_bodies(const HlaBodySystem& s, std::int32_t LPU, std::int32_t& ierr);
// The first values of every exported body (position = state 1-6, est_position the same, the
// rest zeros), sent without a time stamp.
void hla_first_values_bodies(const HlaBodySystem& s, std::int32_t LPU, std::int32_t& ierr);
// Finds the object of every driven body and takes its position (the estimate when both
// estimates came) into POSINI and words 1-6 of the held and the working state.
void hla_discover_bodies(const HlaBodySystem& s, std::int32_t LPU, std::int32_t& ierr);

// The per-step exchange of the bodies: driven bodies take the received motion (receive pass),
// then exported bodies, or every body when IVISUAL is 1, send theirs stamped TIME (send pass).
// ISYS words 13 and 14 place the body text blocks in TEXTS. Arrays per body, in body order:
// STATE (12, the body state in global axes that the force sums read), VELLOC and VELCOPY (6,
// body axes), ACCGLB (6), ACCLOC (6, body axes), STATOT (12; its first 6 are a type-2 body's
// position), BODTRA (9). ierr: 0, or -1 after the bridge texts (100 and 1000 characters) were
// printed; the bodies after the failing one are left.
void UPD_HLA_BODY(std::span<const std::int32_t> ISYS, std::int32_t NIKBDY,
                  std::span<const std::int32_t> KBDY, std::int32_t NBDY, std::span<double> STATE,
                  std::span<double> VELLOC, std::span<double> VELCOPY, std::span<double> ACCGLB,
                  std::span<const double> ACCLOC, std::span<const double> STATOT,
                  std::span<const double> BODTRA, std::span<const std::int32_t> TEXTS, double DT,
                  double TIME, std::int32_t IVISUAL, std::int32_t LPU, std::int32_t& ierr);

// Copies each driven body's 12 words of STATE into STATEW (the working state the step rebuilds
// from STATE), so that what reads the working state before the next step sees the motion just
// received. KBDY holds NBDY records of NIKBDY words.
void hla_copy_driven_bodies(std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
                            std::int32_t NBDY, std::span<const double> STATE,
                            std::span<double> STATEW);

}  // namespace orva
