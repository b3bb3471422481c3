// MODCPL, the coupling-system entry of the modify menu, and MOCPLL, the unstretched length of a
// restoring wire coupling. In a batch-command run MODIFY_CPL sets the one named coupling's
// length without a question. The menu's second action, the presentation, is COUSYS.
#include <array>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/static_batch_arguments.h"
#include "runadmin/sysdb_couplings.h"
#include "staticprog/coupling_presentation.h"
#include "staticprog/modify_system.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kc = sysdb::kcpl;

// The same ceiling serves both routes: the dialogue gets it in its limits array and the batch
// branch compares against it directly.
constexpr float kLengthLimit = 1.0e12f;
// Real word of the unstretched length: simple wire, multiple wire.
constexpr I32 kSimpleWireLength = 15;
// Both word numbers count from 1 within the coupling's real record. With ISTART 101, the length of
// a simple wire is RCPL word 115 and that of a multiple wire word 112.
constexpr I32 kMultipleWireLength = 12;

bool trace_on(const TestPrint& tp, std::string_view name, I32 lpu) {
  I32 st = 0;
  return IPRINT(tp.nrpri, tp.names, tp.amounts, name, lpu, st) > 0;
}

}  // namespace

// IPOS and ISTART are positions counted from 1: the first word of the coupling's integer record in
// KCPL and of its real record in RCPL. ierr is written only on failure, so the caller must pass it
// in as 0 to recognise success.
void MOCPLL(std::int32_t IPOS, std::int32_t ISTART, std::span<const std::int32_t> KCPL,
            std::span<double> RCPL, std::string_view ID, std::int32_t& IFILE,
            std::int32_t& IRESU, const TestPrint& TP, std::int32_t LPU, std::int32_t& ierr) {
  const bool trace = trace_on(TP, "MOCPLL", LPU);
  if (trace) ENTMES("MOCPLL", LPU);
  const auto fail = [&] {
    ierr = -1;
    ERRMES("MOCPLL", 1200, LPU, ierr);
    if (trace) LEAMES("MOCPLL", LPU);
  };
  const View1<const I32> kcpl{KCPL};
  const View1<double> rcpl{RCPL};
  const I32 type = layout::record_at(kc::kLayout, kcpl, IPOS - 1)(kc::kType);
  // The sum is made in 64 bits so that a very large ISTART cannot wrap round before the range test
  // below. A type other than the simple wire takes the multiple wire's word, so callers should
  // pass wire couplings only.
  const std::int64_t word =
      static_cast<std::int64_t>(ISTART) +
      (type == kc::kSimpleWire ? kSimpleWireLength : kMultipleWireLength) - 1;
  if (word < 1 || word > rcpl.size()) return fail();
  double& length = rcpl(static_cast<I32>(word));
  if (run_flags().DEFAULTS_BATCH) {
    // The command's value passes no dialogue: its limits are checked here.
    const float v = STATIC_BATCH_ARGUMENTS().BATCH_COUPLING_LENGTH;
    // The negated form also refuses a NaN, for which both comparisons are false; v < 0 || v >
    // kLengthLimit would let it through.
    if (!(v >= 0.0f && v <= kLengthLimit)) return fail();
    length = v;
  } else {
    std::array<I32, 2> idword{};
    std::string prompt = "Unstretched length of          (L)";
    // The identifier, held at eight characters, overwrites blanks in the prompt, so the unit mark
    // (L) keeps its column.
    prompt.replace(22, 8, FixedText(8, ID).str());
    const std::array<std::string, 1> prompts = {prompt};
    const std::array<float, 2> limits = {0.0f, kLengthLimit};
    std::array<float, 1> rval = {static_cast<float>(length)};
    std::array<I32, 1> ival{};
    std::array<std::string, 1> cval{};
    I32 st = 0;
    INPUT(IFILE, IRESU, idword, std::string(50, ' '), 1, "R", prompts, limits, rval, ival, cval,
          st);
    if (st < 0) return fail();
    // Status 10 leaves the stored double as it is. Otherwise the answer replaces it in single
    // precision, the precision in which the old value was offered.
    if (st != 10) length = rval[0];
  }
  if (trace) LEAMES("MOCPLL", LPU);
}

void MODCPL(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, const TestPrint& TP,
            std::int32_t LPU, std::int32_t& ierr) {
  const bool trace = trace_on(TP, "MODCPL", LPU);
  if (trace) ENTMES("MODCPL", LPU);
  // The status is stored again after ERRMES, so the caller gets exactly -1 or -2 whatever the
  // message routine leaves in ierr. On success ierr is not touched.
  const auto leave = [&](I32 status) {
    if (status < 0) {
      ierr = status;
      ERRMES("MODCPL", 0, LPU, ierr);
      ierr = status;
    }
    if (trace) LEAMES("MODCPL", LPU);
  };
  const auto key = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
  const I32 ncpl = key(sy::NCPL);
  const I32 nikcpl = key(sy::NIKCPL);
  const bool batch = run_flags().DEFAULTS_BATCH;
  I32 st = 0;
  if (!batch) {
    std::array<I32, 2> idword{};
    std::string title = "Coupling system modification";
    const std::vector<std::string> texts = {"Modify coupling system", "Print coupling element data"};
    I32 entry = 0;
    MENU(IFILE, IRESU, idword, title, 2, texts, 1, entry, st);
    if (st < 0) return leave(-1);
    if (entry == 2) {
      COUSYS(IWA, PLOT, IFILE, IRESU, IBATCH, ITERM, TP, LPU, st);
      return leave(st < 0 ? -1 : 0);
    }
    if (entry != 1) return leave(0);
  }
  const View1<I32> kcpl = dms::array_view<I32>(IWA, ip::KCPL);
  const View1<double> rcpl = dms::array_view<double>(IWA, ip::RCPL);
  // In the dialogue named is 0, which no k of the loop equals, so the "not a restoring coupling"
  // branch below is reached only in a batch run.
  const I32 named = batch ? STATIC_BATCH_ARGUMENTS().BATCH_COUPLING : 0;
  for (I32 k = 1; k <= ncpl; ++k) {
    FixedText id(8);
    GET_CHID(k, id, ORVA_NAMESPACE::kCouplings, st);
    if (st != 0) return leave(-1);
    const std::int64_t first = static_cast<std::int64_t>(k - 1) * nikcpl + 1;
    // The record must reach its restoring word inside KCPL before that word is read. With nikcpl
    // 50, the record of coupling 3 starts at word 101.
    if (first + kc::kRestoring.position() - 1 > kcpl.size()) return leave(-1);
    const I32 pos = static_cast<I32>(first);
    const auto rec = layout::record_at(kc::kLayout, kcpl, pos - 1);
    if (rec(kc::kRestoring) == 1) {
      if (batch && k != named) continue;
      MOCPLL(pos, rec(kc::kRealStart), kcpl.all(), rcpl.all(), id.str(), IFILE, IRESU, TP, LPU, st);
      // A failure ends the loop at once; lengths already changed for earlier couplings stay
      // changed.
      if (st < 0) return leave(-1);
    } else if (k == named) {
      write_line(LPU, "");
      write_line(LPU, "");
      write_line(LPU, " *** ERROR ***  THIS IS NOT A RESTORING COUPLING");
      return leave(-2);
    }
  }
  leave(0);
}

}  // namespace orva
