// Numbers of the data-management arrays of a time integration (and of the static program's
// equilibrium search), and the words of the system control array that size the coupled
// equations of motion. Every array holds its values body after body where it is per body.
#pragma once

#include <cstdint>

#include "base/record_layout.h"
#include "runadmin/sysdb_system.h"

// The lists below are checked once, in runadmin/sysdb_layout_check.cpp.
#pragma push_macro("ORVA_LAYOUT_CHECK")
#undef ORVA_LAYOUT_CHECK
#define ORVA_LAYOUT_CHECK ORVA_LAYOUT_CHECKED_ONCE

namespace orva::dynarr {

#define ORVA_DYNAMIC_ARRAYS(X)                                                       \
  X(kGroupCounts, 652)    /* GRPACT: records computing each channel group */         \
  X(kChannelKinds, 653)   /* storage kind of each channel group (integer) */         \
  X(kMethodTable, 654)    /* two method words per channel group (integer) */         \
  X(kChannelTable, 655)   /* count and first channel of each group (integer) */      \
  X(kComponentCodes, 656) /* component code of each channel (integer) */            \
  X(kIntegrationInts, 657)                                                           \
  X(kIntegrationReals, 658)                                                          \
  X(kTsfEntries, 659)     /* the entry table of the time-series file */             \
  X(kDriftRecords, 677)  /* 18 reals per body, or one for all: see kDriftReference */ \
  X(kDriftDampingCoefficients, 893) /* 6 reals per body: older drift damping at Tp */ \
  X(kDirectionCounts, 685)   /* 7 wave-direction counts per body */                 \
  X(kDirectionLists, 686)    /* 7 x MAXDIR wave directions per body (real) */       \
  X(kZeroRecord, 750)        /* a block of zeros, written as the pre-generated file's gaps */ \
  X(kWindWork, 751)          /* work of the wind pre-generation: NT / 2 + 2 NT + 2 reals */ \
  X(kBodyRunReals, 716)      /* 36 reals per body */                                \
  X(kBodyRunReals2, 717)     /* 8 reals per body */                                 \
  X(kResultBuffers, 660)  /* the two result buffers (real) */                       \
  X(STATE, 661)           /* 12 doubles per body */                                 \
  X(BODMAS, 662)          /* 108 reals per body */                                  \
  X(BODTRA, 664)          /* 9 doubles per body */                                  \
  X(kRotationPairs, 665)  /* 18 doubles per body: with reference yaw, with yaw 0 */ \
  X(ACCGLB, 666)          /* 6 doubles per body */                                  \
  X(VELLOC, 667)          /* 6 doubles per body */                                  \
  X(STATOT, 684)          /* 12 doubles per body */                                 \
  X(STATEW, 721)          /* 12 doubles per body */
ORVA_ARRAY_NUMBER_LAYOUT(kLayout, ORVA_DYNAMIC_ARRAYS)

// The arrays a time integration adds (defined by the preparation of the integration).
#define ORVA_INTEGRATION_ARRAYS(X)                                                        \
  X(kSimulationParameters, 650) /* simulation parameters (integer) */                    \
  X(kVelocityHistory, 668)      /* 2 per body: start and length of its history */        \
  X(kVelocityHistories, 669)    /* the bodies' velocity histories (real) */              \
  X(kRetardationWork, 672)      /* work of the resampling (real) */                      \
  X(STASAV, 673)                /* 12 doubles per body */                                \
  X(ACCSAV, 674)                /* 6 doubles per body */                                 \
  X(IPDPST, 675)                /* per body its block in DPSTAT */                       \
  X(DPSTAT, 676)                /* positioning controller blocks (real) */               \
  X(kMotionStart, 687)          /* per body its start in array 688 */                    \
  X(kRetardationTerms, 689)     /* resampled retardation descriptors (integer) */        \
  X(kRetardationFunctions, 690) /* resampled retardation functions (real) */             \
  X(kCouplingRecords, 712)      /* hydrodynamic couplings with resampled places */       \
  X(kCouplingFunctions, 713)    /* resampled coupling functions (real) */                \
  X(TRATOT, 714)                /* 9 doubles per body */                                 \
  X(VELTOT, 715)                /* 6 doubles per body */                                 \
  X(ACCTOT, 718)                /* 6 doubles per body */                                 \
  X(TRAINT, 722)                /* 9 doubles per body */                                 \
  X(IAUXSY, 724)                /* 1 integer per body */                                 \
  X(kExternalStorage, 682)      /* the external forces' second real records */
ORVA_RECORD_LAYOUT_OF(kIntegrationLayout, ORVA_INTEGRATION_ARRAYS, kLayout)

// Words of the integration parameters: integers in store record 657, reals in 658, and the
// simulation parameters of store record 650 that the integration reads.
#define ORVA_INTEGRATION_INTS(X)                                                          \
  X(ISTART, 1)                                                                        \
  X(kLastStep, 2) /* ISTART + NTSIM - 1 */                                            \
  X(NTSIM, 3)                                                                         \
  X(NTCL, 5)      /* steps of the load ramp */                                        \
  X(INTMET, 7)    /* 1 Euler, 2 Runge-Kutta, 3 Newmark */                              \
  X(NITER, 13)    /* Newmark correctors */                                            \
  X(NEXTRA, 14)   /* sub-steps per step */                                            \
  X(kGroups, 8)       /* NGRP */                                                      \
  X(NNCHAN, 9)        /* stored channels */                                           \
  X(kBlockLength, 10) /* steps per result block */                                    \
  X(kBlocks, 11)                                                                      \
  X(kLastBlock, 12)   /* steps of the last block, 0 when it is full */                \
  X(kVisualisationFile, 15) /* 1: a visualisation file is written */                  \
  X(kWaveFlag, 16)    /* 1: a single long-crested wave */                              \
  X(kFilterMethod, 17)
#define ORVA_INTEGRATION_REALS(X)                                                         \
  X(DT, 1) X(kSimulatedTime, 3) X(BETA, 5) X(GAMMA, 6)                                    \
  X(kFftStep, 8)       /* frequency step of the FFT grid */                                \
  X(kLargePatchLength, 9) X(kSmallPatchLength, 10)                                        \
  X(kCharacteristicPeriod, 11) /* T_r of the waves, handed to the line couplings */    \
  X(kFilterPeriod, 12) /* of the hydrodynamic system filter */
// Words of the simulation parameters (store record 650), as the run set-up writes them and the
// wave and wind generation, the time loop and the post-processing read them.
#define ORVA_SIMULATION_PARAMETERS(X)                                                       \
  X(kElementStateSet, 1) /* 1: the distributed elements take the force sum's state set */   \
  X(METWAV, 2)           /* wave method: 1 FFT, 2 FFT and cosine series, 3 cosine series, \
                            4 visualisation components */                                   \
  X(IRNDWA, 3)           /* wave seed */                                                    \
  X(kHalfLength, 4)      /* NT / 2 + 1, the bins of a real series */                        \
  X(kAmplitudeOption, 5) /* 2: random (stochastic) amplitudes, else fixed */                \
  X(NWT1, 6)             /* cosine-series frequencies of the wind sea, or the cut factor   \
                            ICUT of method 4 */                                             \
  X(NWT2, 7)             /* cosine-series frequencies of the swell */                       \
  X(kWindMethod, 8)                                                                         \
  X(MRNDWI, 9)           /* random wind method */                                           \
  X(IRNDWI, 10)          /* wind seed */                                                    \
  X(kWindState, 11)      /* the running wind random state */                                \
  X(kMaxSteps, 14)       /* NTMAX is the smaller of this and NT */                          \
  X(NFFT, 15)            /* NT = 2**NFFT */                                                 \
  X(NT, 16)              /* FFT length, a power of two */                                   \
  X(kWindFftFirst, 17)   /* first FFT bin of the wind sea */                                \
  X(kSwellFftFirst, 18)  /* first FFT bin of the swell */                                   \
  X(kWindFftCount, 19)   /* FFT frequencies of the wind sea */                              \
  X(kSwellFftCount, 20)  /* FFT frequencies of the swell */                                 \
  X(kWindCosFirst, 21)   /* first cosine-series index of the wind sea */                    \
  X(kSwellCosFirst, 22)  /* first cosine-series index of the swell */                       \
  X(kWindCosCount, 23)   /* cosine-series frequencies of the wind sea */                    \
  X(kSwellCosCount, 24)  /* cosine-series frequencies of the swell */                       \
  X(kActiveComponents, 25) /* NACT, visualisation wave components in use */                 \
  X(kPatchPointsLarge, 26)                                                                  \
  X(kPatchPointsSmall, 27)                                                                  \
  X(kFixedThree, 28)     /* always 3 */
namespace intint {
ORVA_RECORD_LAYOUT(kLayout, ORVA_INTEGRATION_INTS)
}
// The channel groups (response types) of the result buffers, per object.
inline constexpr std::int32_t kChannelGroups = 35;
// The wave tables of the wave methods 1 to 3, kept for the whole run (the wave pre-generation
// defines them; the time step reads them).
#define ORVA_WAVE_TABLE_ARRAYS(X)                                                          \
  X(kWaveFrequencies, 760)   /* dw, the lowest and the highest component frequency */     \
  X(kWindDirections, 761)    /* wind-sea directions, their cosines and sines */            \
  X(kSwellDirections, 762)   /* the same for the swell */                                  \
  X(kWindFftAmplitudes, 763) /* complex wind-sea amplitudes on the FFT grid */             \
  X(kSwellFftAmplitudes, 764)                                                              \
  X(kWindCosAmplitudes, 765) /* complex wind-sea amplitudes of the cosine series */        \
  X(kSwellCosAmplitudes, 766)                                                              \
  X(kCosineFrequencies, 767)                                                               \
  X(kWindWaveNumbers, 790)   /* cosine-series methods only */                              \
  X(kSwellWaveNumbers, 791)                                                                \
  X(kRegularFrequencies, 792)
ORVA_RECORD_LAYOUT_OF(kWaveTableLayout, ORVA_WAVE_TABLE_ARRAYS, kLayout)
// The time step's wave work (wave methods above 1), defined before the first step.
#define ORVA_WAVE_STEP_ARRAYS(X)                                                           \
  X(kStepElevations, 768)  /* one real per channel of one evaluation point */             \
  X(kStepMotions, 769)                                                                     \
  X(kWindRotated, 771)     /* wind-sea amplitudes rotated to the time; method 4: complex \
                              work of NACT entries, as are 773, 774 and 779 */            \
  X(kSwellRotated, 772)                                                                    \
  X(kResponseWork1, 773)                                                                   \
  X(kResponseWork2, 774)                                                                   \
  X(kElevationSums, 777)   /* complex partial sums per channel and frequency */           \
  X(kMotionSums, 778)                                                                      \
  X(kResponseWork3, 779)                                                                   \
  X(kWindRotatedCopy, 787) /* copies of 771 and 772, to restore them per body */          \
  X(kSwellRotatedCopy, 788)
ORVA_RECORD_LAYOUT_OF(kWaveStepLayout, ORVA_WAVE_STEP_ARRAYS, kLayout)
// Arrays from this number on are temporary: a phase of the pre-generation defines them for one
// object and releases them before the next, each phase giving them its own meaning.
inline constexpr std::int32_t kFirstTemporary = 780;
// The visualisation waves' component list (wave method 4), NACT entries each unless noted.
#define ORVA_WAVE_LIST_ARRAYS(X)                                                        \
  X(kListAmplitudes, 770) /* complex */                                                 \
  X(kListFrequencies, 780)                                                              \
  X(kListDirections, 781) /* directions, then their cosines, then their sines */       \
  X(kListKx, 782) X(kListKy, 783) X(kListK, 784) /* wave numbers */                     \
  X(kWaveGrid, 785) /* the complex amplitudes of the whole grid */                      \
  X(kListRelative, 786)
ORVA_RECORD_LAYOUT_OF(kWaveListLayout, ORVA_WAVE_LIST_ARRAYS, kLayout)
namespace intreal {
ORVA_RECORD_LAYOUT(kLayout, ORVA_INTEGRATION_REALS)
}
namespace simpar {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SIMULATION_PARAMETERS)
// Wave methods (METWAV).
inline constexpr std::int32_t kFftOnly = 1;
inline constexpr std::int32_t kFftAndCosine = 2;
inline constexpr std::int32_t kCosineOnly = 3;
}

// The arrays of the coupled equations of motion, laid out once per run set-up.
#define ORVA_EQUATION_ARRAYS(X)                                                          \
  X(kEqControl, 691)     /* 50 words: the assembly control record MPAR */              \
  X(kSystemStart, 692)   /* NBDSYS + 1: start of each body system in MNPC */           \
  X(kMnpc, 693)          /* the bodies of each body system */                         \
  X(kDofStatus, 694)     /* 6 NBDY: 1 free, 0 eliminated */                           \
  X(kFirstDof, 695)      /* NBDY + 1: 1, 7, 13, ... */                               \
  X(kCeqStart, 696)      /* NCEQ + 1 */                                               \
  X(kCeqDof, 697)        /* NCEQ: the freedom each constraint fixes */                \
  X(kCeqValue, 698)      /* NCEQ doubles: prescribed values, 0 */                     \
  X(kEquationOfDof, 699) /* 6 NBDY */                                                 \
  X(kElementWork, 700)   /* 6 x largest body system */                                \
  X(kNodeNumbers, 701)   /* NBDY: external node numbers */                            \
  X(kAssemblyWork, 702)  /* skyline pointers or the sparse solver's integer arrays */ \
  X(kSystemMatrix, 703)  /* doubles */                                                \
  X(kSolverWork, 704)    /* doubles */                                                \
  X(kRightHandSide, 705) /* doubles */                                                \
  X(IPBMBF, 706)         /* 3 per body system: start in BM, start in BF, size */      \
  X(BM, 707)             /* element matrices, doubles */                              \
  X(BF, 708)             /* element vectors, doubles */                               \
  X(kForceParts, 709)    /* 18 doubles per body */                                    \
  X(kForceMatrix, 710)   /* 36 doubles per body */                                    \
  X(ACCLOC, 711)         /* 6 doubles per body */
ORVA_RECORD_LAYOUT_OF(kEquationLayout, ORVA_EQUATION_ARRAYS, kLayout)

// ISYS words: ORVA_ISYS_EQUATIONS (runadmin/sysdb_system.h).
namespace isys {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_ISYS_EQUATIONS, ::orva::sysdb::isys::kLayout)
}
// ISYS words: ORVA_ISYS_INTEGRATION (runadmin/sysdb_system.h).
namespace isys {
ORVA_RECORD_LAYOUT_OF(kIntegrationLayout, ORVA_ISYS_INTEGRATION, kLayout)
}

// The static program's own work arrays beside those above (its storage set-up defines them all).
#define ORVA_STATIC_ARRAYS(X)                                                              \
  X(kStaticDamping, 86)  /* 6 reals per body: linear damping the equilibrium search adds */ \
  X(kStaticScratch, 100) /* eigenvalue scratch: NBDY (108 NBDY + 18) reals */
ORVA_RECORD_LAYOUT_OF(kStaticLayout, ORVA_STATIC_ARRAYS, kLayout)
// Words of a wave-drift record (array kDriftRecords), kDriftWords reals.
#define ORVA_DRIFT_RECORD(X)                                                      \
  X(kMeanDrift, 1)      /* mean drift force per freedom, six words */             \
  X(kDriftSlope, 7)     /* its derivative by the heading, six words */            \
  X(kDriftPosition, 13) /* x, y, z, roll, pitch, yaw where they were evaluated */ \
  X(kDriftYaw, 18)      /* the last of them */
ORVA_RECORD_LAYOUT(kDriftLayout, ORVA_DRIFT_RECORD)
inline constexpr std::int32_t kDriftWords = 18;

// ISYS words: ORVA_ISYS_STATIC (runadmin/sysdb_system.h).
namespace isys {
ORVA_RECORD_LAYOUT_OF(kStaticLayout, ORVA_ISYS_STATIC, kLayout)
}

// Words per body of the eliminated-freedom array (data-base array MOELIM): the count, then
// the freedoms 1..6.
inline constexpr std::int32_t kEliminatedWords = 7;

}  // namespace orva::dynarr

#pragma pop_macro("ORVA_LAYOUT_CHECK")
