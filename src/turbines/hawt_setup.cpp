/*
 * Builds the description of the horizontal-axis rotor, which the load evaluation then reads from
 * one shared instance, and opens the result file. INIT_ORVA2_SENKIL drives it: it frees what is
 * left, sets up control, has INIT_ORVA2_BEM fill geometry and airfoil tables, checks the couplings
 * and opens the file last. A step runs only while ierr is not negative. The array sizes follow
 * from the blade and element counts, so the arrays are created before the records are copied in.
 * hawt_records stands apart from this chain and finds a body's integer and real records in the
 * store.
 */
#include "turbines/hawt_setup.h"

#include <cstddef>
#include <filesystem>
#include <limits>
#include <new>
#include <string>
#include <system_error>

#include "base/constants.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "records/keyed_records.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "store/dms.h"
#include "turbines/airfoil_library.h"
#include "turbines/bem_error_log.h"
#include "turbines/hawt_bem_state.h"
#include "turbines/turbine_control.h"
#include "turbines/turbine_ext_control.h"
#include "turbines/turbine_results.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;
namespace kw = sysdb::kwturb;
namespace rw = sysdb::rwturb;

constexpr I32 kFileNames = 27;
constexpr I32 kAirfoilNames = 29;
// Looked up, removed and opened under this one relative name, so the file lies in the working
// directory.
constexpr std::string_view kResultFile = "WindTurbineResults.txt";

// Declared ahead because the accessor hands it over while its own body calls the accessor.
void reset_variables();

// A word of the system counters (data-base array ISYS).
I32 system_counter(std::span<const I32> iwa, layout::word_t<sysdb::isys::kLayout> word) {
  return layout::record_view(sysdb::isys::kLayout, dms::array_view<const I32>(iwa, sysdb::ipdms::ISYS))(
      word);
}

void error_line(I32 LPU, std::string_view text) {
  write_line(LPU, "");
  write_line(LPU, "     " + std::string(text));
}

void senkil_failed(I32 LPU) {
  write_line(LPU, "");
  write_line(LPU, "");
  write_line(LPU, " *** ERROR RETURN FROM ROUTINE: init_orva2_senkil ***");
}

}  // namespace

Orva2BemVariables& ORVA2BEM_VARIABLES() {
  return module_instance<Orva2BemVariables>(reset_variables);
}

namespace {
// Assigns an empty description into the existing object: a reference to the struct stays good, but
// views over its arrays do not.
void reset_variables() { ORVA2BEM_VARIABLES() = Orva2BemVariables{}; }
}  // namespace

void INIT_ORVA2BEM_VARIABLES(I32 NBLADES, I32 NELEMBLADE, I32 LPU, I32& ierr) {
  Orva2BemVariables& v = ORVA2BEM_VARIABLES();
  // Negative counts size the arrays as 0. The product is taken in 64 bits, where two 32-bit counts
  // cannot overflow: 50000 blades of 50000 elements give 2500000000, too many for NELEMENTS, which
  // becomes -1.
  const I64 blades = NBLADES > 0 ? NBLADES : 0, stations = NELEMBLADE > 0 ? NELEMBLADE : 0;
  const I64 elements = blades * stations;
  v.NBLADES = NBLADES;
  v.NELEMBLADE = NELEMBLADE;
  v.NELEMENTS = elements <= std::numeric_limits<I32>::max() ? static_cast<I32>(elements) : -1;
  v.FIRSTINFLOW = true;
  // ORVA2BEM takes this flag as the sign of the run's first evaluation, in which it settles the
  // induced velocity before it saves the inflow and stall state.
  v.FIRSTSTEP = true;
  // Names the array being created, for the error message. It still reads 100 if the size test
  // throws before any array is made.
  I32 label = 100;
  // The sign of NELEMENTS is tested first, so the product with 9, the words of one 3 x 3 block, is
  // formed only for counts that fit 32 bits. The largest count let through is 238609294.
  try {
    // Element counts beyond the 32-bit indexes fail as a failed creation does.
    if (v.NELEMENTS < 0 || elements * 9 > std::numeric_limits<I32>::max()) throw std::bad_alloc();
    const auto n = static_cast<std::size_t>(elements), s = static_cast<std::size_t>(stations);
    struct Array {
      I32 label;
      std::vector<double>* array;
      std::size_t size;
    };
    // The label is set before the assignment, so a failure reports the array that failed. With 3
    // blades of 10 elements, n is 30 and s is 10: WINDVEL gets 90 words and TSECTION 270.
    for (const Array& a : {Array{100, &v.WINDVEL, 3 * n}, {101, &v.ELEMVEL, 3 * n},
                           {102, &v.POSITION, 3 * n}, {103, &v.ROTORLOADS, 6},
                           {104, &v.ELEMLOADS, 6 * n}, {105, &v.TSECTION, 9 * n},
                           {107, &v.TROTOR, 9 * n}}) {
      label = a.label;
      a.array->assign(a.size, 0.0);
    }
    label = 108;
    v.AIRFOILNAME.assign(n, FixedText(kAirfoilNameLength));
    // INFLOWFILTERSAVE and ANNULUSAREA are sized by station, not by element, as the blades share
    // them: 60 and 10 words for 3 blades of 10 elements.
    for (const Array& a : {Array{109, &v.ELEMLENGTH, n}, {110, &v.RADIUS, n}, {111, &v.CHORD, n},
                           {118, &v.INFLOWFILTERSAVE, 6 * s}, {119, &v.SEPARATIONSAVE, n},
                           {120, &v.ANNULUSAREA, s}, {121, &v.TWIST, n},
                           {122, &v.SECTIONPITCH, n}}) {
      label = a.label;
      a.array->assign(a.size, 0.0);
    }
  } catch (const std::bad_alloc&) {
    // ierr is written only on failure, so the caller must pass it in as 0. Arrays created before
    // the failure stay allocated until the description is next reset.
    ierr = -1;
    write_line(LPU, "");
    write_line(LPU, "");
    write_line(LPU, "       *** Error in dynamic allocation ***");
    write_line(LPU, "       status = " + fmt_i(-1, 6));
    write_line(LPU, "       near label " + fmt_i(label, 6));
    write_line(LPU, "       Error return from routine INIT_ORVA2BEM_VARIABLES");
  }
}

void DEALLOC_BEM_VARIABLES(I32 /*LPU*/, I32& ierr) {
  ORVA2BEM_VARIABLES() = Orva2BemVariables{};
  release_bembem_variables();
  release_pitch_arrays();
  // Clears whatever the caller passed in, so the tests of ierr later in INIT_ORVA2_SENKIL judge
  // that set-up alone.
  ierr = 0;
}

void CHECK_ORVA2_WTMODEL(I32 IBODY, std::span<const I32> IWA, I32 LPU, I32& ierr) {
  check_docking_cones(IBODY, IWA, "check_orva2_wtmodel", LPU, ierr);
}

// Walks the coupling ends of the body, keeps those of docking-cone type and notes the body at the
// far side of each. It passes only with two cones that lead to the same body.
void check_docking_cones(I32 IBODY, std::span<const I32> IWA, std::string_view ROUTINE, I32 LPU,
                         I32& ierr) {
  namespace ip = sysdb::ipdms;
  namespace sy = sysdb::isys;
  const I32 nikbdy = system_counter(IWA, sy::NIKBDY);
  const I32 nikcpl = system_counter(IWA, sy::NIKCPL);
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, dms::array_view<const I32>(IWA, ip::KBDY),
                                  IBODY, nikbdy, ierr);
  const View1<const I32> kcpl = dms::array_view<const I32>(IWA, ip::KCPL);
  auto fail = [&](std::string_view message) {
    error_line(LPU, message);
    error_line(LPU, "*** ERROR RETURN FROM ROUTINE: " + std::string(ROUTINE) + " ***");
    ierr = -1;
  };
  if (ierr < 0) return fail("Less than 2 docking cones found");
  I32 cones = 0, first = 0, second = 0;
  const I32 ncoupled = kbdy.get_or(sysdb::kbdy::kCouplingEnds, 0);
  for (I32 m = 1; m <= ncoupled; ++m) {
    // The place of the m-th coupling word depends on the size counters in ISYS, so it is worked
    // out for each m.
    const auto w = sysdb::kbdy::coupling_word(isys(sy::NFIXBD), isys(sy::MAXELM),
                                              isys(sy::MAXSPF), isys(sy::MAXTHR), m);
    const I32 number = kbdy.get_or(w, 0);
    // A status of its own: a coupling number without a readable record is skipped and does not
    // fail the whole check.
    I32 st = 0;
    const auto c = sysdb::record(sysdb::kcpl::kLayout, kcpl, number, nikcpl, st);
    if (st < 0) continue;
    if (c(sysdb::kcpl::kType) != sysdb::kcpl::kDockCone) continue;
    const I32 b1 = c(sysdb::kcpl::kBody1), b2 = c(sysdb::kcpl::kBody2);
    // The rotor body may stand at either end of a coupling. For IBODY 3, the pairs (3, 2) and (2,
    // 3) both give 2.
    const I32 other = b1 != IBODY ? b1 : b2;
    // Counted before the test, so a third cone ends the check at once and only two far bodies are
    // ever stored.
    if (++cones > 2) return fail("More than 2 docking cones found");
    (cones == 1 ? first : second) = other;
  }
  if (cones < 2) return fail("Less than 2 docking cones found");
  if (first != second) return fail("Body numner of NACELLE is not unique");
}

void INIT_ORVA2_BEM(I32 IUNIT, float RHOA, float AIDYVI, std::span<const I32> IREC,
                    std::span<const float> RREC, std::string_view AEROFILE, I32 LPU,
                    I32& ierr) {
  (void)IUNIT;
  const auto irec = layout::record_view(kw::kLayout, View1<const I32>(IREC));
  const View1<const float> rrec(RREC);
  auto failed = [&] { error_line(LPU, "** ERROR ** in routine: init_orva2_bem"); };
  INITERRORLOG();
  // A word outside the record reads as 0, so an empty record is refused by the test below.
  const I32 nblades = irec.get_or(kw::kBlades, 0);
  const I32 n = irec.get_or(kw::kElements, 0);
  // Records too short for their own element count are refused before any is read.
  if (n < 1 || nblades < 1 || irec.size() < kw::int_words(n) || rrec.size() < kw::real_words(n)) {
    ierr = -1;
    return failed();
  }
  I32 st = 0;
  INIT_ORVA2BEM_VARIABLES(nblades, n, LPU, st);
  if (st != 0) {
    ierr = st;
    return failed();
  }
  Orva2BemVariables& v = ORVA2BEM_VARIABLES();
  v.RHO = RHOA;
  v.VISCOSITY = AIDYVI;
  const auto named = layout::record_view(rw::kLayout, rrec);
  v.RTIP = named(rw::kRadius);
  v.CONEANGLE = named(rw::kCone);
  const View1<FixedText> names(v.AIRFOILNAME);
  const View1<double> length(v.ELEMLENGTH), chord(v.CHORD), twist(v.TWIST), radius(v.RADIUS);
  double sum = 0.0;
  for (I32 i = 1; i <= n; ++i) {
    FixedText name(8);
    GET_CHID(irec.at(kw::kElementIds, i - 1), name, kAirfoilNames, st);
    if (st != 0) {
      error_line(LPU, "** ERROR ** in getting AirfoilName for el." + fmt_i(i, 3));
      ierr = st;
      return failed();
    }
    names(i) = name.view();
    // The places of chord and twist depend on n, so n must be the count the real record was laid
    // out with.
    length(i) = rrec(static_cast<I32>(rw::length(i)));
    chord(i) = rrec(static_cast<I32>(rw::chord(i, n)));
    twist(i) = rrec(static_cast<I32>(rw::twist(i, n)));
    sum += length(i);
  }
  // The record holds no hub radius; it is what the elements leave of the tip radius. A tip radius
  // of 7.5 with lengths 2 and 4 gives 1.5.
  v.RHUB = v.RTIP - sum;
  if (v.RHUB < 0.0) {
    ierr = -1;
    return;
  }
  // Elements run from the hub outwards, and radius is taken at mid-element. With hub radius 1.5
  // and lengths 2 and 4, inner goes 1.5, 3.5, 7.5 and the radii are 2.5 and 5.5.
  double inner = v.RHUB;
  for (I32 k = 1; k <= n; ++k) {
    radius(k) = inner + 0.5 * length(k);
    inner += length(k);
  }
  // The record describes one blade, and the others are copies of it. With n = 10, element 3 of
  // blade 2 is t = 13, the numbering ORVA2BEM also uses.
  for (I32 b = 2; b <= nblades; ++b) {
    for (I32 k = 1; k <= n; ++k) {
      const I32 t = (b - 1) * n + k;
      radius(t) = radius(k);
      length(t) = length(k);
      names(t) = names(k).view();
      chord(t) = chord(k);
      twist(t) = twist(k);
    }
  }
  I32 nremax = 0, naoamax = 0, nprofile = 0;
  // The scan comes first because it yields the table sizes nremax and naoamax, which the BEM state
  // needs before the read can fill its tables.
  SCANCOEFFICIENTLIBRARY(hawt_error_log(), AEROFILE, v.AIRFOILNAME, v.NELEMENTS, nremax, naoamax,
                         nprofile, ierr);
  BEMBEMVARIABLES_INIT(v.NELEMENTS, n, nremax, naoamax, LPU, ierr);
  // Plan area of one blade, for its aspect ratio, span squared over area. Lengths 2 and 4 with
  // chords 1 and 0.5 give area 4, span 6 and aspect 9.
  double area = 0.0;
  for (I32 k = 1; k <= n; ++k) area += chord(k) * length(k);
  const double span = v.RTIP - v.RHUB;
  const double aspect = span * span / area;
  READCOEFFICIENTLIBRARY(hawt_error_log(), AEROFILE, v.AIRFOILNAME, v.NELEMENTS, nremax, naoamax,
                         aspect, hawt_bem_state().tables(), 1, LPU, 0, ierr);
  if (ierr < 0) {
    WRITEERRORS(LPU);
    return failed();
  }
  const View1<double> annulus(v.ANNULUSAREA);
  for (I32 k = 1; k <= n; ++k) {
    const double outer = radius(k) + 0.5 * length(k), in = radius(k) - 0.5 * length(k);
    // Ring between the two ends of station k, with radii along the blade; the cone angle does not
    // enter. Ends at 1.5 and 3.5 give pi times (12.25 - 2.25), about 31.4.
    annulus(k) = kPiSingle * (outer * outer - in * in);
  }
}

HawtRecords hawt_records(std::span<I32> IWA, I32 IBODY, I32& IERR) {
  namespace ip = sysdb::ipdms;
  const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, dms::array_view<const I32>(IWA, ip::KBDY),
                                  IBODY, system_counter(IWA, sysdb::isys::NIKBDY), IERR);
  if (IERR < 0) return {};
  // The word in KWTURB, counted from 1, at which the body's integer record starts.
  const I32 q = kbdy(sysdb::kbdy::kWindTurbine);
  const View1<const I32> kwturb = dms::array_view<const I32>(IWA, ip::KWTURB);
  // q comes from input: a q outside the array reads no record (n = -1, refused below).
  const auto turbine = q >= 1 && q <= kwturb.size() ? layout::record_at(kw::kLayout, kwturb, q - 1)
                                                    : layout::RecordOf<kw::kLayout, const I32>();
  const I32 n = turbine.get_or(kw::kElements, -1);
  // The upper bound keeps the 3 n + 2 words of the real record within 32 bits: n = 715827880 gives
  // 2147483642.
  if (q < 1 || n < 1 || n > std::numeric_limits<I32>::max() / 3 - 2) {
    IERR = -1;
    return {};
  }
  const View1<const I32> irec = kwturb.subview(q, static_cast<I32>(kw::int_words(n)), IERR);
  if (IERR < 0) return {};
  // The integer record itself says where the real record starts, so it has to be located first.
  const View1<const float> rrec =
      dms::array_view<const float>(IWA, ip::RWTURB)
          .subview(layout::record_view(kw::kLayout, irec)(kw::kRealStart),
                   static_cast<I32>(kw::real_words(n)), IERR);
  if (IERR < 0) return {};
  return {irec.all(), rrec.all()};
}

void INIT_ORVA2_SENKIL(std::span<I32> IWA, I32 IUNIT, double DT, std::span<const I32> IREC,
                       std::span<const float> RREC, std::string_view CONTROLFILE,
                       std::string_view AEROFILE, I32 IBODY, I32 IRUNMODE, I32 LPU,
                       I32& ierr) {
  const auto irec = layout::record_view(kw::kLayout, View1<const I32>(IREC));
  // What an earlier set-up left (a second simulation, a reload) goes first.
  DEALLOC_BEM_VARIABLES(LPU, ierr);
  const I32 nblades = irec.get_or(kw::kBlades, 0);
  // A control code other than 0 selects the external controller, and 0 the built-in regulators. A
  // missing word counts as 0.
  if (irec.get_or(kw::kControlCode, 0) != 0) {
    if (!wind_controller_link().enabled()) {
      // Returned directly, so this code reaches the caller and is not turned into -1 further down.
      ierr = -5;
      write_line(LPU, "");
      write_line(LPU, "");
      write_line(LPU, " *** ERROR RETURN FROM ROUTINE: init_orva2_senkil ***");
      write_line(LPU, "");
      write_line(LPU, "");
      write_line(LPU, "   *** ERROR: External wind turbine control requires HLA enabled executables ***");
      return;
    }
    // The class name: 64 packed words in the body's text block.
    const View1<const I32> texts = dms::array_view<const I32>(IWA, sysdb::ipdms::kTexts);
    const I64 block =
        sysdb::body_texts::start(system_counter(IWA, sysdb::isys_reader::kSystemTextWordCount),
                                 system_counter(IWA, sysdb::isys::NTXBDY), IBODY);
    // Room for 64 words of four characters each.
    std::string name(256, ' ');
    // The block's first word (offset 0) is word `block`; a block outside the texts gives none.
    const std::span<const I32> words =
        texts.clip(layout::word_index(block, sysdb::body_texts::kTurbineFileText), 64);
    HOLCHA(name, words, static_cast<I32>(words.size()));
    INIT_ORVA2_SENKILEXTCNTRL(nblades, name, irec.get_or(kw::kControllerFile, 0), IRUNMODE, LPU,
                              ierr);
  } else {
    INIT_ORVA2_SENKILCNTRL(IUNIT, DT, nblades, CONTROLFILE, LPU, ierr);
  }
  if (ierr >= 0) {
    const auto env = layout::record_view(
        sysdb::env::kLayout, dms::array_view<const float>(IWA, sysdb::ipdms::kEnvironment));
    INIT_ORVA2_BEM(IUNIT, env.get_or(sysdb::env::RHOA, 0.0f), env.get_or(sysdb::env::AIDYVI, 0.0f),
                   IREC, RREC, AEROFILE, LPU, ierr);
  }
  if (ierr >= 0) CHECK_ORVA2_WTMODEL(IBODY, IWA, LPU, ierr);
  if (ierr < 0) {
    // Any negative code from control, description or coupling check leaves as -1, which keeps -2
    // and -5 distinct for the caller.
    ierr = -1;
    return senkil_failed(LPU);
  }

  // The file of an earlier set-up on this unit is replaced, not appended to.
  if (units().unit_of(kResultFile) == IUNIT) units().close(IUNIT);
  std::error_code ec;
  // The error_code form does not throw, and a file that is not there is no error. The removal must
  // precede the open, which asks for a new file.
  std::filesystem::remove(std::string(kResultFile), ec);
  OpenOptions options;
  options.status = FileStatus::New;
  const int open = units().open(IUNIT, kResultFile, options);
  if (open != 0) {
    ierr = -2;
    senkil_failed(LPU);
    write_line(LPU, "");
    write_line(LPU, "");
    write_line(LPU, "      *** Error opening file: " + fmt_i(IUNIT, 6));
    write_line(LPU, "          FSTAT = " + fmt_i(open, 6));
    return;
  }
  // The unit is recorded only once the file is open, and the header lines go in before any
  // results.
  ORVA_SENKIL_RESULTS().unit = IUNIT;
  for (const std::string& line : wind_turbine_header_lines()) write_line(IUNIT, line);
}

}  // namespace orva
