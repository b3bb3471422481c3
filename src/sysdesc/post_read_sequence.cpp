// The routines of the post-read sequence as REASYS runs them: the checks and initialisations of
// the data base.
#include <algorithm>
#include <vector>

#include "base/work_array.h"
#include "fields/current_setup.h"
#include "runadmin/nonlinear_body_start.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"
#include "sysdesc/articulated_structure.h"
#include "sysdesc/body_init.h"
#include "sysdesc/coupling_check.h"
#include "sysdesc/element_init.h"
#include "sysdesc/general_lines.h"
#include "sysdesc/generic_control.h"
#include "sysdesc/hydro_coupling_check.h"
#include "sysdesc/system_echo.h"
#include "sysdesc/system_reader.h"
#include "sysdesc/wave_checks.h"

namespace orva {

namespace {

namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace ip = sysdb::ipdms;

// The system counters (array 11), read by their words.
layout::RecordOf<sy::kLayout, std::int32_t> counters(const ReaderContext& ctx) {
  // The view lies on the work array itself, so an assignment through it, as cknbc makes, changes
  // the data base for every routine that runs later.
  return layout::record_view(sy::kLayout, ctx.isys());
}

std::span<std::int32_t> ints(const ReaderContext& ctx, std::int32_t array) {
  return ctx.ints(array).all();
}
std::span<float> reals(const ReaderContext& ctx, std::int32_t array) {
  return ctx.reals(array).all();
}
// ReaderContext offers views of integers and reals only, so arrays of doubles are located through
// the store directly, in the same work array.
std::span<double> doubles(const ReaderContext& ctx, std::int32_t array) {
  return dms::array_view<double>(ctx.iwa, array).all();
}

// The general-line data cut into its sections by the offset tables.
GeneralLineSections line_sections(const ReaderContext& ctx) {
  // The sections are built anew at each call from the arrays as they then stand. Both esglin and
  // glsini take them from here, so they cut the data by the same offset table.
  return general_line_sections(ints(ctx, ip::kGlOffsets), counters(ctx)(sy::kGlOffsetWords),
                               ints(ctx, ip::kGlIntegers), reals(ctx, ip::kGlReals));
}

}  // namespace

// Filling the table runs nothing: each entry fetches its arrays and counters from the context when
// it is called, so a caller can replace one entry and keep the others. The returned numbers differ
// in meaning: some entries pass on the routine's count, some its status, while inielm and init_nbc
// convert the status first. A new entry must keep the convention its caller expects.
SequenceRoutines default_sequence_routines() {
  SequenceRoutines r;
  r.cknbc = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    std::int32_t count = 0, status = 0;
    CKNBC(s(sy::NIRBDY), s(sy::NBDY), ints(ctx, ip::IRBDY), ints(ctx, ip::kNonlinearBuoyancy),
          count, ctx.lpu, status);
    // The count is stored whatever the status is. Only the status is returned, so this counter is
    // the one place where the count is kept.
    s(sy::kNonlinearBuoyancyBodies) = count;
    return status;
  };
  r.chckcp = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    std::int32_t count = 0;
    CHCKCP(s.words().all(), s(sy::NIKBDY), ints(ctx, ip::KBDY), s(sy::NIRBDY), ints(ctx, ip::IRBDY),
           reals(ctx, ip::POSINI), s(sy::NIKCPL), ints(ctx, ip::KCPL), doubles(ctx, ip::RCPL),
           s(sy::NIKCPT), ints(ctx, ip::KCPT), reals(ctx, ip::RCPT), s(sy::NCPL),
           ints(ctx, ip::KBRA), ints(ctx, ip::KWTURB), ints(ctx, ip::KVTURB), ctx.nrpri, ctx.prinam,
           ctx.ipramt, ctx.lpu, count);
    return count;
  };
  // The joint table is handed over in place, not as a copy, so a change made to KJNT here is what
  // ini_artstr and ckhcpl find when they run afterwards.
  r.sortast = [](ReaderContext& ctx) {
    std::int32_t count = 0;
    SORTAST(ints(ctx, ip::KJNT), counters(ctx)(sy::NART), ctx.lpu, count);
    return count;
  };
  r.ini_artstr = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    std::int32_t count = 0;
    INI_ARTSTR(ints(ctx, ip::KJNT), reals(ctx, ip::RJNT), s(sy::NART),
               s(sy::kArticulatedReals), reals(ctx, ip::POSINI), ctx.lpu, count);
    return count;
  };
  r.chckdp = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    std::int32_t count = 0;
    CHCKDP(s.words().all(), s(sy::NIKBDY), ints(ctx, ip::KBDY), s(sy::NIRBDY), ints(ctx, ip::IRBDY),
           ints(ctx, ip::KDYN), reals(ctx, ip::RDYN), ints(ctx, ip::KCPL), doubles(ctx, ip::RCPL),
           ints(ctx, ip::KCPT), reals(ctx, ip::RCPT), ctx.lpu, count);
    return count;
  };
  // Two checks run for each body and their counts are summed over all bodies. If body 1 gives 1
  // and 2 and body 2 gives 0 and 1, the entry returns 4. With no bodies the loop is passed over
  // and the result is 0.
  r.wave_checks = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    const std::int32_t nbdy = s(sy::NBDY);
    std::int32_t total = 0;
    for (std::int32_t i = 1; i <= nbdy; ++i) {
      std::int32_t count = 0;
      CKDWAA(i, nbdy, s(sy::NIKBDY), ints(ctx, ip::KBDY), ints(ctx, ip::KDWA),
             s(sr::kDiffractionRecord), ints(ctx, ip::KDWT), ctx.lpu, count);
      total += count;
      // The second check starts from zero because the first count is already in the total; a value
      // left standing could be added twice.
      count = 0;
      CKEWAA(i, nbdy, s(sy::NIKBDY), ints(ctx, ip::KBDY), ints(ctx, ip::KDWA),
             s(sr::kDiffractionRecord), ints(ctx, ip::KDWT), 10, ints(ctx, ip::KDHF), ctx.lpu,
             count);
      total += count;
    }
    return total;
  };
  r.ckhcpl = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    // ngroup starts as the number of bodies but is a local variable, so nothing done to it can
    // alter the NBDY counter.
    std::int32_t ngroup = s(sy::NBDY), count = 0;
    CKHCPL(s(sy::NHCPL), s(sy::NBDY), ngroup, s(sy::NIKBDY), ints(ctx, ip::KBDY),
           reals(ctx, ip::RETF), ints(ctx, ip::KHCMAT), s(sy::NIKHCPL), ints(ctx, ip::KHCPL),
           reals(ctx, ip::RHCPL), s(sy::NART), ints(ctx, ip::KJNT), ctx.lpu, count);
    return count;
  };
  r.ckdrda = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    std::int32_t count = 0;
    CKDRDA(s(sy::NBDY), s(sy::NIRBDY), ints(ctx, ip::IRBDY), ctx.lpu, count);
    return count;
  };
  r.inicm = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    std::int32_t count = 0;
    // The integer and the real view cover the same whole work array. Both types take 4 bytes, so
    // word n is the same place in either view, and a write through one shows in the other.
    INICM(IntView(ctx.iwa),
          RealView(reinterpret_cast<float*>(ctx.iwa.data()),
                   static_cast<std::int32_t>(ctx.iwa.size())),
          ctx.ipdms, s.words().all(), s(sy::ICUSTA), ctx.lpu, count);
    return count;
  };
  r.inielm = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    // Without elements the entry succeeds at once, before any scratch is allocated or an element
    // array is looked up.
    if (s(sy::MAXELM) <= 0) return 0;
    // Scratch of the line statics: room for one element's tables at a time.
    constexpr std::size_t kSpare = 1000;
    // A negative counter is raised to 0 before the multiplication, since the cast to an unsigned
    // size would otherwise turn it into a huge length. With NIKELM = 50 the integer scratch has 4
    // x 50 + 1000 = 1200 words. Both vectors start zeroed and are freed on return, so no result
    // may be left in them.
    std::vector<std::int32_t> iwork(4 * static_cast<std::size_t>(std::max(s(sy::NIKELM), 0)) + kSpare);
    std::vector<float> rwork(4 * static_cast<std::size_t>(std::max(s(sy::NIRELM), 0)) + kSpare);
    std::int32_t status = 0;
    INIELM(s(sy::NBDY), s(sy::NIKBDY), s(sy::NFIXBD), s(sy::MAXELM), reals(ctx, ip::kLineProfiles),
           ints(ctx, ip::KBDY), reals(ctx, ip::POSINI), ints(ctx, ip::KELM), reals(ctx, ip::RELM),
           s.words().all(), reals(ctx, ip::kEnvironment), iwork, rwork, ctx.iterm, ctx.irunmo,
           ctx.lpu, status);
    // Any negative status becomes -1 and any other becomes 0: a status of -7 returns -1, one of 3
    // returns 0.
    return status < 0 ? -1 : 0;
  };
  r.esglin = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    std::int32_t status = 0;
    ESGLIN(s.words().all(), ints(ctx, ip::KBDY), ints(ctx, ip::IRBDY), line_sections(ctx),
           ints(ctx, ip::kGlKeyBlocks), s(sy::NBDY), s(sy::NIKBDY), s(sy::NIRBDY),
           s(sy::kGlSegments), s(sy::kGlNodes), s(sy::kGlItems), s(sy::NLGEN), s(sy::kGlLineTypes),
           s(sy::kGlKeyBlockWidth), ctx.lpu, status);
    return status;
  };
  r.glsini = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    // The members are filled by position, so this order must follow the declaration of
    // GeneralLineWork. Several neighbours have the same type, and the compiler would accept two of
    // them exchanged. All are views of data base arrays, so what is written to them outlasts the
    // call.
    const GeneralLineWork work{
        ints(ctx, ip::kGlIntWork),       reals(ctx, ip::kGlRealWork),
        doubles(ctx, ip::kGlDoubleWork), ints(ctx, ip::kGlEndRecords),
        reals(ctx, ip::kGlEndResults),   reals(ctx, ip::kGlBodyForces),
        ints(ctx, ip::IPELFO),           reals(ctx, ip::kForceOutput)};
    std::int32_t status = 0;
    GLSINI(s.words().all(), ints(ctx, ip::KBDY), reals(ctx, ip::POSINI), line_sections(ctx),
           ints(ctx, ip::kGlKeyBlocks), work, s(sy::NBDY), s(sy::NIKBDY), s(sy::NLGEN),
           s(sy::kGlNodes), s(sy::kGlNodalElements), s(sy::kGlKeyBlockWidth), s(sy::kGlAttachments),
           ctx.lpu, status);
    return status;
  };
  r.regec_post = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    std::int32_t status = 0;
    // The number of control systems comes from the running count in the context, not from the
    // system counters, so this entry needs the context of the scan that read them, with ngec not
    // yet set back.
    REGEC_POST(ctx.ints(ip::KGEC), ctx.reals(ip::RGEC), s(sy::kKgecWords),
               s(sy::kRgecWords), ctx.ngec, ctx.ints(ip::KCPT), s(sy::NIKCPT), s(sy::NCPT),
               ctx.ifile, ctx.iresu, 0, ctx.iterm, ctx.lpu, status);
    return status;
  };
  r.prtsys = [](ReaderContext& ctx) {
    std::int32_t status = 0;
    PRTSYS(ctx.iwa, ctx.isys().all(), ctx.ifile, ctx.lpu, status);
    return status;
  };
  r.init_nbc = [](ReaderContext& ctx) {
    const auto s = counters(ctx);
    std::int32_t nmax = 0;
    std::int32_t status = 0;
    INIT_NBC(ctx.iprog,
             RealView(reinterpret_cast<float*>(ctx.iwa.data()),
                      static_cast<std::int32_t>(ctx.iwa.size())),
             IntView(ctx.iwa), ctx.ipdms, s(sy::NIKBDY), ints(ctx, ip::KBDY), s(sy::NBDY),
             reals(ctx, ip::kEnvironment), nmax, ctx.lpu, status);
    // One number carries two results: a negative value is the failure status, while zero or more
    // is nmax. A caller must therefore not take a positive result for an error count.
    return status < 0 ? status : nmax;
  };
  return r;
}

}  // namespace orva
