/*
 * Sets up and solves the eigenvalue problem of the bodies about their present static positions.
 * EIGVAL drives it: select_modes fills the ICAL flags, their count n sizes the matrices, EIMASS
 * assembles the mass matrix, and EISTIF derives the stiffness matrix by moving one freedom at a
 * time and calling evaluate_forces. The LAPACK solver then overwrites both matrices, so whatever
 * is still needed from them is taken beforehand, and EIPRT receives the solution. The steps share
 * one numbering of the selected freedoms, body by body. They also share the body state in IWA,
 * which EISTIF shifts and puts back.
 */
#include "statics/eigen_analysis.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/lapack.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "dynamics/force_sum_hooks.h"
#include "dynamics/motion_prediction.h"
#include "numerics/vector_helpers.h"
#include "records/print_helpers.h"
#include "runadmin/body_mass.h"
#include "runadmin/body_records.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/static_batch_arguments.h"
#include "runadmin/sysdb_body.h"
#include "statics/eigen_report.h"
#include "statics/trace_frame.h"
#include "stationkeeping/general_line_forces.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace da = dynarr;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace bs = body_state;

constexpr I32 kStaticProgram = program_module::kStatic;
// The names are padded to five characters so that lines built from them keep their columns; the
// mode question trims them. Their order is the freedom number d = 1 to 6, which also indexes the
// flags and the state words from kX.
constexpr std::array<std::string_view, 6> kFreedomNames = {"SURGE", "SWAY ", "HEAVE",
                                                           "ROLL ", "PITCH", "YAW  "};
// EISTIF divides by the excursion, so this lower bound has to stay above zero. It applies to
// rotations in degrees, before the conversion to radians.
constexpr float kSmallestExcursion = 1.0e-7f;
constexpr float kLargestTranslation = 1.0e9f;
constexpr float kLargestRotation = 360.0f;  // degrees

// Freedoms a body offers: three for a small body of three freedoms, six for every other type.
I32 freedoms(const View1<const I32>& kbdy, I32 nikbdy, I32 b) {
  return sysdb::record(sysdb::kbdy::kLayout, kbdy, b, nikbdy)(sysdb::kbdy::IBDTYP) ==
                 sysdb::body_type::kSmallVolume3Dof
             ? 3
             : 6;
}

// The lookup status alone decides the result. The id is overwritten on failure too, so test the
// return value before using it.
bool body_identifier(I32 b, std::string& id) {
  FixedText name(8);
  I32 st = 0;
  GET_CHID(b, name, ORVA_NAMESPACE::kBodies, st);
  id = name.str();
  return st >= 0;
}

void screen_lines(I32 before, const std::vector<std::string>& lines) {
  DISTEX(before, 0, static_cast<I32>(lines.size()), lines);
}

// The mode flags of every body: asked, or taken from CALC_EIG's table in a batch-command run.
// False after ERRMES.
bool select_modes(std::span<const I32> kbdy_all, I32 nikbdy, I32 nbdy, View1<I32> ical,
                  const StaticDialogue& dia, bool batch, I32 lpu, I32& ierr) {
  const View1<const I32> kbdy(kbdy_all);
  const auto fail = [&] {
    ierr = -1;
    ERRMES("EIGVAL", 1000, lpu, ierr);
    return false;
  };
  if (!batch) {
    screen_lines(1, {"Specify modes to be included in analysis for each body",
                     "ICAL=0 : Mode will not be included", "ICAL=1 : Mode will be included"});
  }
  StaticBatchArguments& args = STATIC_BATCH_ARGUMENTS();
  for (I32 b = 1; b <= nbdy; ++b) {
    const I32 nfree = freedoms(kbdy, nikbdy, b);
    // A body owns six flags whatever its type: body 2 has words 7 to 12. All six are cleared
    // first, so the rotation flags of a body with three freedoms stay 0 and are not counted in
    // EIGVAL.
    const View1<I32> flags = ical.part(6 * b - 5, 6);
    std::fill(flags.begin(), flags.end(), 0);
    if (batch) {
      // A body the table has no column for takes no part.
      const Matrix1<I32> modes = args.eig_modes();
      if (b > modes.cols()) continue;
      // Only an exact 1 selects a freedom; a table value of 2 gives 0. Table rows beyond nfree are
      // not read.
      for (I32 d = 1; d <= nfree; ++d) flags(d) = modes(d, b) == 1 ? 1 : 0;
      continue;
    }
    std::string id;
    if (!body_identifier(b, id)) return fail();
    std::vector<std::string> prompts(kFreedomNames.begin(), kFreedomNames.begin() + nfree);
    for (std::string& p : prompts) p = std::string(rtrim(p));
    std::vector<float> limits, rval(static_cast<std::size_t>(nfree), 0.0f);
    // The limits hold a low and a high value per freedom, so three freedoms give 0 1 0 1 0 1,
    // while the prompts, values and type letters have one entry per freedom.
    for (I32 d = 1; d <= nfree; ++d) limits.insert(limits.end(), {0.0f, 1.0f});
    std::vector<I32> ival(static_cast<std::size_t>(nfree), 1);
    std::vector<std::string> cval(static_cast<std::size_t>(nfree), std::string(8, ' '));
    I32 st = 0;
    INPUT(dia.ifile, dia.iresu, dia.idword, "Specify modes to be included for body " + id, nfree,
          std::string(static_cast<std::size_t>(nfree), 'I'), prompts, limits, rval, ival, cval,
          st);
    if (st < 0) return fail();
    for (I32 d = 1; d <= nfree; ++d) flags(d) = View1{ival}(d) == 1 ? 1 : 0;
  }
  return true;
}

// The static forces of every body at the present body state, summed over the force sum's three
// parts: six values per body in body axes.
void evaluate_forces(std::span<I32> iwa, I32 nbdy, std::vector<float>& force, I32 iterm, I32 lpu,
                     I32& ierr) {
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        View1<const I32>(dms::array_view<I32>(iwa, ip::ISYS)));
  // EISTIF may just have shifted the state, so PREPAC runs again before the general lines and the
  // force sum are evaluated.
  PREPAC(nbdy, dms::array_view<I32>(iwa, ip::MOTMOD).all(),
         dms::array_view<double>(iwa, da::STATE).all(),
         dms::array_view<double>(iwa, da::BODTRA).all(),
         dms::array_view<double>(iwa, da::VELLOC).all());
  if (isys(sy::kGlAttachments) > 0) {
    GELIFO(kStaticProgram, 0, iwa, 0.0, 1000.0f, 1, 0, 1, 0, 0, lpu, ierr);
    if (ierr < 0) return;
  }
  EvaluationContext ctx;
  ctx.iwa = iwa;
  ctx.module = kStaticProgram;
  ctx.time = 0.0;
  ctx.h = 1000.0f;
  ctx.iterm = iterm;
  ctx.lpu = lpu;
  std::array<double, 18> parts{};
  std::array<float, 36> matrix{};
  // A return on error leaves the remaining bodies at zero, so the result counts only if ierr is
  // not negative.
  force.assign(6 * static_cast<std::size_t>(nbdy), 0.0f);
  const View1<float> f(force);
  const View1<const double> p(parts);
  for (I32 b = 1; b <= nbdy; ++b) {
    parts.fill(0.0);
    matrix.fill(0.0f);
    force_sum_hooks().FORESS(ctx, b, parts, matrix, ierr);
    if (ierr < 0) return;
    // The three groups of six are added in double and narrowed once. For surge of body 2, p(1) +
    // p(7) + p(13) goes to f(7).
    for (I32 k = 1; k <= 6; ++k) f(6 * (b - 1) + k) = static_cast<float>(p(k) + p(6 + k) + p(12 + k));
  }
}

}  // namespace

// Runs over the selected freedoms of a body for the rows and again for the columns, so each body
// fills a square block on the diagonal. With surge and yaw of body 1 and heave of body 2, the rows
// are 1, 2 and 3: (1,2) is the surge-yaw term of body 1, and (1,3) keeps its zero. NDOF must equal
// the number of flags that are 1 within the bodies' freedoms, or the blocks do not match the
// matrix.
void EIMASS(std::span<const float> BODMAS, std::span<const std::int32_t> KBDY,
            std::int32_t NIKBDY, std::int32_t NBDY, std::int32_t NDOF,
            std::span<const std::int32_t> ICAL, std::span<float> EIMA, const TestPrint& TP,
            std::int32_t LPU) {
  const TraceFrame frame(TP, "EIMASS", LPU);
  const Matrix1<float> eima(EIMA, NDOF, NDOF);
  for (I32 j = 1; j <= NDOF; ++j) {
    for (I32 i = 1; i <= NDOF; ++i) eima(i, j) = 0.0f;
  }
  const View1<const float> bodmas(BODMAS);
  const View1<const I32> kbdy(KBDY), ical(ICAL);
  I32 first = 0;  // the body's selected freedoms start after this row
  for (I32 b = 1; b <= NBDY; ++b) {
    const I32 nfree = freedoms(kbdy, NIKBDY, b);
    const auto mass = sysdb::record(mass_record::kLayout, bodmas, b, mass_record::kWords);
    I32 row = first;
    for (I32 j = 1; j <= nfree; ++j) {
      if (ical(6 * (b - 1) + j) != 1) continue;
      ++row;
      I32 col = first;
      for (I32 l = 1; l <= nfree; ++l) {
        if (ical(6 * (b - 1) + l) != 1) continue;
        ++col;
        const I32 e = mass_record::element(j, l);
        eima(row, col) = mass.at(mass_record::kStructural, e) + mass.at(mass_record::kAdded, e);
      }
    }
    // The next body continues after the last row used here; a body without selected freedoms
    // leaves the count as it was.
    first = row;
  }
  if (frame.amount() >= 2) RARCON("EIMA", NDOF * NDOF, EIMA, LPU);
}

// Column c holds the change of force in every selected freedom per unit of excursion c. The
// derivative is not negated: a surge spring of 100 gives -100, and with a mass of 1200 the
// eigenvalue is -0.0833, so a restoring mode has a negative one. Each selected freedom costs two
// evaluations of all forces. ierr is written only on failure, so the caller has to start it at 0.
void EISTIF(std::span<std::int32_t> IWA, std::span<const std::int32_t> KBDY, std::int32_t NIKBDY,
            std::int32_t NBDY, std::int32_t NDOF, std::span<const std::int32_t> ICAL,
            std::span<float> EIST, std::span<float> EXCUR, const StaticDialogue& DIA,
            const TestPrint& TP, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr) {
  const TraceFrame frame(TP, "EISTIF", LPU);
  const bool batch = run_flags().DEFAULTS_BATCH;
  // The lambda below reads the label when it is called, so a step has to set its label before it
  // can fail.
  I32 label = 900;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("EISTIF", label, LPU, ierr);
  };
  const Matrix1<float> eist(EIST, NDOF, NDOF);
  for (I32 j = 1; j <= NDOF; ++j) {
    for (I32 i = 1; i <= NDOF; ++i) eist(i, j) = 0.0f;
  }
  const View1<const I32> motmod = dms::array_view<I32>(IWA, ip::MOTMOD);
  const View1<double> state = dms::array_view<double>(IWA, da::STATE);
  const View1<double> bodtra = dms::array_view<double>(IWA, da::BODTRA);
  const auto prepare = [&] {
    PREPAC(NBDY, motmod.all(), state.all(), bodtra.all(),
           dms::array_view<double>(IWA, da::VELLOC).all());
  };
  // The translation offsets are turned with BODTRA, which has to agree with the present state
  // before the first excursion.
  prepare();

  label = 950;
  I32 use_default = 0;
  if (!batch) {
    I32 idef = 1, st = 0;
    YESNO(DIA.ifile, DIA.iresu, DIA.idword, "Do you want to use default excursion values ?",
          idef, use_default, st);
    if (st < 0) return fail();
  }

  const View1<const I32> kbdy(KBDY), ical(ICAL);
  const View1<float> excur(EXCUR);
  StaticBatchArguments& args = STATIC_BATCH_ARGUMENTS();
  std::vector<float> pass1, pass2;
  I32 c = 0;
  for (I32 b = 1; b <= NBDY; ++b) {
    // The identifier names the excursion questions only.
    std::string id;
    if (!batch && use_default == 0 && !body_identifier(b, id)) return fail();
    const I32 nfree = freedoms(kbdy, NIKBDY, b);
    const bs::Record<double> s = sysdb::record(bs::kLayout, state, b, bs::kWords);
    for (I32 d = 1; d <= nfree; ++d) {
      if (ical(6 * (b - 1) + d) != 1) continue;
      ++c;
      const bool rotation = d > 3;
      const float largest = rotation ? kLargestRotation : kLargestTranslation;
      label = 2000;
      // With the defaults accepted this value stands: one length unit, or one degree, which
      // becomes 0.01745 rad.
      float excursion = 1.0f;
      if (batch) {
        // Clamping is done in the table's own unit, ahead of RAD: a surge excursion of 0 becomes
        // 1e-7, and a yaw of 400 degrees becomes 360 and then 6.2832 rad.
        const Matrix1<float> table = args.eig_excursions();
        excursion = b <= table.cols() ? table(d, b) : 0.0f;
        excursion = std::clamp(excursion, kSmallestExcursion, largest);
      } else if (use_default == 0) {
        const std::array<std::string, 1> prompt = {
            "Secant excursion " + id + std::string(View1{kFreedomNames}(d)) + " (" +
            (rotation ? "DEG" : " L ") + ")"};
        const std::array<float, 2> range = {kSmallestExcursion, largest};
        std::array<float, 1> rval = {1.0f};
        std::array<I32, 1> ival = {0};
        std::array<std::string, 1> cval = {std::string(8, ' ')};
        I32 st = 0;
        INPUT(DIA.ifile, DIA.iresu, DIA.idword, " ", 1, "R", prompt, range, rval, ival, cval, st);
        if (st < 0) return fail();
        excursion = rval[0];
      }
      if (rotation) excursion = RAD(excursion);
      excur(c) = excursion;

      // Pass 1 at +S/2 (translation) or +S (rotation), pass 2 at -S/2 or unperturbed.
      label = 2001;
      // The values are copied because adding a step and subtracting it again can change the last
      // bits. They must be listed in the order of the state words from kX, since restore writes
      // them back by offset.
      const std::array<double, 6> saved = {s(bs::kX),    s(bs::kY),     s(bs::kZ),
                                           s(bs::kRoll), s(bs::kPitch), s(bs::kYaw)};
      const auto restore = [&] {
        for (I32 k = 1; k <= 6; ++k) s.at(bs::kX, k - 1) = View1{saved}(k);
        prepare();
      };
      for (const I32 pass : {1, 2}) {
        if (rotation) {
          if (pass == 1) s.at(bs::kX, d - 1) += static_cast<double>(excursion);
        } else {
          std::array<double, 3> offset{};
          // The step is taken along the body's own axis. TV3 turns it with the body's nine BODTRA
          // words, so a pure surge step may change more than one position word.
          View1{offset}(d) = (pass == 1 ? 0.5 : -0.5) * static_cast<double>(excursion);
          TV3(offset, sysdb::record(View1<const double>(bodtra), b, 9).all());
          for (I32 k = 1; k <= 3; ++k) s.at(bs::kX, k - 1) += View1{offset}(k);
        }
        I32 st = 0;
        evaluate_forces(IWA, NBDY, pass == 1 ? pass1 : pass2, ITERM, LPU, st);
        // Restoring comes ahead of the status test, so a failed evaluation also leaves the body at
        // its static position.
        restore();
        if (st < 0) return fail();
      }
      // The rows cover the freedoms of all bodies, not just the moved one, so coupling between
      // bodies enters here, unlike in EIMASS.
      I32 r = 0;
      for (I32 bb = 1; bb <= NBDY; ++bb) {
        const I32 nf = freedoms(kbdy, NIKBDY, bb);
        for (I32 k = 1; k <= nf; ++k) {
          if (ical(6 * (bb - 1) + k) != 1) continue;
          const I32 at = 6 * (bb - 1) + k;
          // The two passes lie one full excursion apart in both schemes, so one divisor serves.
          // For a spring of 100 and a surge excursion of 2, the forces are -100 at +1 and 100 at
          // -1, which gives -200 / 2 = -100.
          eist(++r, c) = (View1{pass1}(at) - View1{pass2}(at)) / excursion;
        }
      }
    }
  }
  // Finite differences need not give equal mirrored terms, and the solver is told to use the upper
  // triangle only. Averaging lets both terms count: -4 and -6 both become -5.
  for (I32 j = 2; j <= NDOF; ++j) {
    for (I32 i = 1; i < j; ++i) {
      const float mean = 0.5f * (eist(i, j) + eist(j, i));
      eist(i, j) = mean;
      eist(j, i) = mean;
    }
  }
  if (frame.amount() >= 2) RARCON("EIST", NDOF * NDOF, EIST, LPU);
}

void EIGVAL(std::span<std::int32_t> IWA, std::int32_t NBDY, std::span<float> EIMA,
            std::span<float> EIST, std::span<float> EIGV, std::span<float> EIVEC,
            std::span<float> EXCUR, std::span<std::int32_t> ICAL, const StaticDialogue& DIA,
            std::string_view SYSID, std::string_view INIID, std::string_view RUNDAT,
            const TestPrint& TP, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr) {
  const TraceFrame frame(TP, "EIGVAL", LPU);
  const bool batch = run_flags().DEFAULTS_BATCH;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("EIGVAL", 1000, LPU, ierr);
  };
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        View1<const I32>(dms::array_view<I32>(IWA, ip::ISYS)));
  const I32 nikbdy = isys(sy::NIKBDY);
  const std::span<const I32> kbdy = dms::array_view<I32>(IWA, ip::KBDY).all();

  // The result file of this analysis replaces the old one, and a failed analysis leaves none.
  if (batch) {
    const std::string name = eig_file_name(SYSID, INIID);
    // An identifier such as ../sub would lead out of the current folder, so the name is tested
    // before remove acts on it.
    if (!eig_file_name_safe(name)) {
      write_line(LPU, "");
      write_line(LPU, " *** ERROR *** The identifiers do not give a file name in the current"
                      " folder: " + name);
      return fail();
    }
    std::error_code ec;
    std::filesystem::remove(name, ec);
  }

  const View1<I32> ical(ICAL);
  // select_modes writes six flags per body, so the room for them is checked first.
  if (ical.size() < 6 * NBDY) return fail();
  if (!select_modes(kbdy, nikbdy, NBDY, ical, DIA, batch, LPU, ierr)) return;
  const I32 n = static_cast<I32>(
      std::count(ical.begin(), ical.begin() + 6 * NBDY, 1));
  // With nothing selected there is no matrix to build. In a batch run the old result file is
  // already gone by now.
  if (n == 0) return;

  EIMASS(dms::array_view<float>(IWA, da::BODMAS).all(), kbdy, nikbdy, NBDY, n, ICAL, EIMA, TP, LPU);
  I32 st = 0;
  EISTIF(IWA, kbdy, nikbdy, NBDY, n, ICAL, EIST, EXCUR, DIA, TP, ITERM, LPU, st);
  // EISTIF has already reported its failure, so only the status is passed on.
  if (st < 0) {
    ierr = -1;
    return;
  }

  // A freedom without mass and without stiffness has no mode of its own; the solver either
  // refuses the mass matrix or gives that freedom any size in every mode.
  const std::vector<I32> massed = freedoms_with_mass(EIMA, n);
  // The rows of the freedoms with neither mass nor stiffness, and the mass matrix as it stands
  // before the solver factorises it: each such freedom's own mode is found from them.
  std::vector<I32> void_rows;
  std::vector<float> mass;
  {
    // This scan has to precede the solver call, which overwrites EIST.
    const Matrix1<const float> k(EIST, n, n);
    float stiffest = 0.0f;
    for (I32 j = 1; j <= n; ++j) {
      for (I32 i = 1; i <= n; ++i) stiffest = std::max(stiffest, std::fabs(k(i, j)));
    }
    std::vector<std::string> lines;
    I32 r = 0;
    for (I32 b = 1; b <= NBDY; ++b) {
      const I32 nfree = freedoms(View1<const I32>(kbdy), nikbdy, b);
      for (I32 d = 1; d <= nfree; ++d) {
        if (ical(6 * (b - 1) + d) != 1) continue;
        ++r;
        if (View1{massed}(r) == 1) continue;
        bool stiff = false;
        // The threshold is relative to the largest term: with 1499 as the largest, a row whose
        // terms all stay within about 0.0015 counts as having no stiffness. In an all-zero matrix
        // the threshold is 0 and no row counts as stiff.
        for (I32 j = 1; j <= n; ++j) stiff = stiff || std::fabs(k(r, j)) > 1.0e-6f * stiffest;
        if (stiff) continue;
        std::string id;
        if (!body_identifier(b, id)) return fail();
        void_rows.push_back(r);
        lines.push_back("***** WARNING ***** " + pad(id, 8) + std::string(View1{kFreedomNames}(d)) +
                        " has neither mass nor stiffness;");
        lines.push_back(std::string(20, ' ') +
                        "it has no natural period, and no mode is printed for it;");
        lines.push_back(std::string(20, ' ') +
                        "the mode shapes are scaled over the freedoms with mass");
      }
    }
    if (!lines.empty()) {
      if (!batch) screen_lines(1, lines);
      PRILFD(1, LPU);
      for (const std::string& line : lines) PRITEX(line, LPU);
    }
  }

  if (!void_rows.empty()) {
    try {
      mass.assign(EIMA.begin(), EIMA.begin() + static_cast<std::ptrdiff_t>(n) * n);
    } catch (const std::bad_alloc&) {
      if (!batch) screen_lines(0, {"Out of memory in eigenvalue calculation!"});
      return fail();
    }
  }
  lapack::fortran_int info = 0;
  {
    std::vector<float> work;
    try {
      // ssygv needs at least 3n - 1 words of work space; 6n covers this for every n from 1 up.
      work.assign(6 * static_cast<std::size_t>(n), 0.0f);
    } catch (const std::bad_alloc&) {
      if (!batch) screen_lines(0, {"Out of memory in eigenvalue calculation!"});
      return fail();
    }
    const lapack::fortran_int itype = 1, order = n, lwork = 6 * n;
    // Type 1 stands for K x = lambda M x. On success the eigenvalues come in ascending order, EIST
    // holds the vectors by column, scaled to x'Mx = 1, and EIMA holds the Cholesky factor in its
    // upper triangle. Restoring modes have negative eigenvalues, so the stiffest one comes first.
    // The last two arguments are the lengths of the two character arguments.
    lapack::ssygv_(&itype, "V", "U", &order, EIST.data(), &order, EIMA.data(), &order,
                   EIGV.data(), work.data(), &lwork, &info, 1, 1);
  }
  const std::size_t nn = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  std::copy_n(EIST.begin(), nn, EIVEC.begin());

  if (frame.amount() >= 2) {
    VARI1("NDOF", n, LPU);
    RARCON("EVAL", n, EIGV, LPU);
    RARCON("EVEC", n * n, EIVEC, LPU);
  }
  // These prints show what the solver left in the two arrays. The assembled matrices are printed
  // by EIMASS and EISTIF.
  if (frame.amount() >= 3) {
    RARCON("EIMA", n * n, EIMA, LPU);
    RARCON("EIST", n * n, EIST, LPU);
  }

  if (info == 0) {
    // The own mode of a freedom without mass and stiffness: the one whose mass-normalised vector
    // puts the most of its unit mass on that freedom. Every other mode puts none there, as that
    // freedom's row of K x = lambda M x reads 0 = lambda (M x)_r.
    std::vector<I32> own(static_cast<std::size_t>(n), 0);
    if (!void_rows.empty()) {
      const Matrix1<const float> m(mass, n, n), x(EIVEC, n, n);
      for (const I32 r : void_rows) {
        I32 best = 0;
        // Starting below zero lets a mode with a share of 0 still be chosen, so best stays 0 only
        // if no share compares greater, as with NaN.
        double most = -1.0;
        for (I32 mode = 1; mode <= n; ++mode) {
          // A mode already given to another freedom is passed over, so two such freedoms never
          // claim the same one.
          if (View1{own}(mode) != 0) continue;
          double mx = 0.0;
          for (I32 j = 1; j <= n; ++j) mx += static_cast<double>(m(r, j)) * x(j, mode);
          // Take heave and yaw with masses 1500 and 1e-4, coupling 0.01, and stiffness in heave
          // only. The heave mode has yaw = -100 times heave, so its yaw row gives 0.01 - 0.01 = 0
          // and the share is 0. The yaw mode has yaw 100 and a row sum of 0.01, so its share is 1
          // and it is chosen.
          const double share = std::fabs(static_cast<double>(x(r, mode)) * mx);
          if (share > most) {
            most = share;
            best = mode;
          }
        }
        if (best > 0) View1{own}(best) = r;
      }
    }
    EIPRT(kbdy, nikbdy, NBDY, n, ICAL, EIGV, EIVEC, massed, EXCUR, SYSID, INIID, RUNDAT, DIA, TP,
          ITERM, LPU, st, own);
    if (st < 0) ierr = -1;
    return;
  }
  if (info < 0) {
    if (!batch) screen_lines(1, {"***** INTERNAL ORVA ERROR *****",
                                 "ARGUMENT TO SSYGV WAS INCORRECT!"});
    return fail();
  }
  // No eigensolution: no periods and no result file, and the run must not report success.
  std::vector<std::string> lines = {"***** WARNING *****"};
  // A value above n means that the leading minor of order info - n of the mass matrix is not
  // positive; 1 to n means that the iteration did not converge. One surge freedom with mass 1000
  // and added mass -2000 gives info 2 for n = 1.
  if (info > n) {
    lines.insert(lines.end(),
                 {"EIGENVALUE CALCULATION:", "MATRIX EIMA IS NOT POSITIVE DEFINITE!"});
  } else {
    lines.emplace_back("NO CONVERGENCE IN EIGEN VALUE CALCULATION");
  }
  if (!batch) screen_lines(1, lines);
  PRILFD(1, LPU);
  for (const std::string& line : lines) PRITEX(line, LPU);
  fail();
}

}  // namespace orva
