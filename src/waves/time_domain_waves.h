// The wave step of the cosine-series wave methods: at every prepared step index the waves are
// summed over the components drawn once per run and stored into the result buffer, taking the
// place of pre-generated FFT series for the groups whose storage option is 2.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Wave methods 2 and 3, one step index KSLOT of the result buffer at time TIME: elevation and
// particle motion at the body origins and the global origin (groups 2, 3), at elevation points
// (34), at thrusters of thruster model 2 (35) and along slender elements (4), each by its own
// group's storage option; then per body the diffracted wave (5), first-order force (12) and
// motion (31), drift force (17) and drift damping force (28, both with method option 2). The
// components are rotated to TIME once (771, 772 and their copies 787, 788), shifted to each body
// and restored by copying; the direction tables 761 and 762 are made body-relative and back.
// Exactly one of IREW and IIRW must choose the wave condition. ierr 0, a positive warning of a
// summation, or -1 after ERRMES "WTDRES" (8000 a failing summation, 8010 no wind-sea frequency,
// 100 no single wave condition).
void WTDRES(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr);

// Wave method 4: the same on the component list of INIWAV (NCA components, array 650 word 25):
// origins, slender elements and the body responses; no elevation points or thrusters. The
// relative directions go to array 786, 781 is never changed. ierr -1 after ERRMES "WTDVIS"
// (8100 no component, 8000 a failing summation).
void WTDVIS(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr);

// The work tables of the step, created and cleared by the preparation of the integration for
// wave methods above 1: for methods 2 and 3 the rotated tables 771, 772 and the response work
// 773, 774, 779; for every such method the kinematics work 777, 778, 768, 769 and the copies
// 787, 788, each sized from the component tables and the channel tables. LABEL returns the
// array being defined. ierr -1 after DEFAL1's report, or after a report when neither or both of
// IREW and IIRW choose the wave condition of methods 2 and 3.
void define_wave_work_tables(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& LABEL,
                             std::int32_t& ierr);

}  // namespace orva
