/*
 * Runs the simulation item: ADM_TIMINT has the store rebuilt from file, INTPRP prepares it and
 * TIMINT then steps through time, each only if the one before succeeded. Data pass between them in
 * the numbered arrays of IWA and in the key record kept in the module state. Within the
 * preparation the integration parameters are set first, because the filters, the imported series
 * and the gust models depend on them. Series read from file are brought to the run's time step and
 * written to their channels before the loop starts, and a short series shortens the run.
 */
#include "dynamics/simulation_item.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "cosim/hla_setup.h"
#include "dynamics/external_functions_run.h"
#include "dynamics/integration_parameters.h"
#include "dynamics/integration_preparation.h"
#include "dynamics/pregenerated_data.h"
#include "extlink/gec_cycle.h"
#include "extlink/hla_federate.h"
#include "extlink/socket_link.h"
#include "forces/velocity_filter.h"
#include "numerics/array_numerics.h"
#include "runadmin/ascii_time_series.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/print_pages.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "store/dms.h"
#include "store/file_opener.h"
#include "turbines/vawt_setup.h"
#include "waves/gust_model.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace da = dynarr;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;

// These words belong to different records, so each is used only with a view built on its own
// layout; the notes beside them give the array number.
constexpr auto kFilterMethod = da::intint::kFilterMethod;            // record 657
constexpr auto kFilterPeriod = da::intreal::kFilterPeriod;           // record 658
constexpr auto kVisualisationFile = da::intint::kVisualisationFile;  // record 657
constexpr auto kWindMethod = da::simpar::kWindMethod;                // record 650
constexpr auto kWindSeed = da::simpar::IRNDWI;                       // record 650
constexpr auto kWindState = da::simpar::kWindState;                  // record 650
constexpr auto kSelectedWind = sy::IWISTA;                           // system record
constexpr auto kCoupledAnalysis = sysdb::isys_static::kCoupledAnalysis;
constexpr I32 kWindRecordWords = sysdb::iwinpa::kRecordWords;
constexpr auto kWindModel = sysdb::iwinpa::kType;

constexpr I32 kNameWords = 30;         // a 120-character name, four characters to a word

// An array without words counts as absent, which lets optional arrays be tested before a view of
// them is taken.
bool has_array(std::span<const I32> iwa, I32 number) {
  return dms::array_extent(iwa, number).nwords > 0;
}

// The 120-character name packed at word `start` of the text array.
std::string packed_name(std::span<I32> iwa, std::int64_t start) {
  // The start is counted from 1, so the first word of the text array is 1, not 0.
  const View1<I32> text = dms::array_view<I32>(iwa, sysdb::ipdms::kTexts);
  std::string name;
  HOLCHA(name, text.subview(static_cast<I32>(start), kNameWords).all(), kNameWords);
  return name;
}

// The same from word w of the body text block `offset` words into the text array.
std::string packed_name(std::span<I32> iwa, std::int64_t offset,
                        layout::word_t<sysdb::body_texts::kLayout> w) {
  // The block's words up to the name's end (its first word, offset 0, is word `offset`),
  // checked against the text array in every build.
  const auto block =
      layout::record_view(sysdb::body_texts::kLayout,
                          dms::array_view<I32>(iwa, sysdb::ipdms::kTexts)
                              .subview(static_cast<I32>(offset), w.position() + kNameWords));
  std::string name;
  HOLCHA(name, block.span(w, kNameWords), kNameWords);
  return name;
}

// A series file of NCOL columns read whole (sizes first, then the values, column by column into
// `values`), announced on the print file under `title`. False after a message when it cannot be
// read or holds fewer columns.
bool read_series_file(std::string_view title, const std::string& name, I32 ncol,
                      std::vector<float>& values, I32& nsamp, float& dtin, I32 lpu) {
  const I32 unit = ISETMC(mc::kAsciiUnit);
  I32 nser = ncol, nhead = 0, nc = 0, nrow = 0, st = 0;
  float samp = 0.0f;
  std::vector<float> none(1, 0.0f);
  // First pass with a one-value dummy buffer: it only finds out how many rows the file has, so
  // that the real buffer can be sized.
  RASCIIN(-1, 1, unit, name, 1, 1, nser, nsamp, nhead, none, nc, nrow, samp, 1, 0, lpu, lpu, st);
  if (st < 0) return false;
  if (nrow < 1) {
    write_line(lpu, "");
    write_line(lpu, "     *** ERROR *** No samples in file: " + std::string(rtrim(name)));
    return false;
  }
  values.assign(static_cast<std::size_t>(nrow) * static_cast<std::size_t>(ncol), 0.0f);
  // The column and sample counts are passed to both reads and may come back changed, so they are
  // set again to what this read asks for.
  nser = ncol;
  nsamp = nrow;
  RASCIIN(1, 1, unit, name, nrow, ncol, nser, nsamp, nhead, values, nc, nrow, samp, 1, 0, lpu,
          lpu, st);
  if (st < 0) return false;
  // Too few columns is an error; further columns in the file are no obstacle, since only the first
  // ncol are asked for.
  if (nser < ncol) {
    write_line(lpu, "");
    write_line(lpu, Line()
                        .a("     *** ERROR *** The file holds")
                        .i(nser, 3)
                        .a(" columns, ")
                        .i(ncol, 1)
                        .a(" are needed: ")
                        .a(rtrim(name))
                        .str());
    return false;
  }
  // Sample i of column j lies at (j - 1) * nrow + i; keep nrow as the column length.
  dtin = samp;
  write_line(lpu, "");
  write_line(lpu, "     " + std::string(title) + std::string(rtrim(name)));
  write_line(lpu, Line()
                      .a("     Number of samples:")
                      .i(nsamp, 8)
                      .x(5)
                      .a("Time step:")
                      .e(dtin, 14, 6)
                      .str());
  write_line(lpu, "");
  if (nsamp < nrow) {
    // Fewer rows than the head announced: the columns stay nrow apart.
    std::vector<float> packed(static_cast<std::size_t>(nsamp) * static_cast<std::size_t>(ncol));
    // Callers find column j at j times nsamp, so the gaps must be closed. With 10 rows announced,
    // 8 read and 3 columns, the third column moves from offset 20 to offset 16.
    for (I32 j = 0; j < ncol; ++j) {
      std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(j) * nrow, nsamp,
                  packed.begin() + static_cast<std::ptrdiff_t>(j) * nsamp);
    }
    values.swap(packed);
  }
  return true;
}

}  // namespace

AdmTimintState& adm_timint_state() {
  // There is one shared instance, and the callback given here puts it back to its default values
  // through this same accessor.
  return module_instance<AdmTimintState>([] { adm_timint_state() = {}; });
}

// Brings one series to the run's time step, shortens the run if the series ends early, and writes
// it to its channel. The integration and simulation parameters must be set before the call, as the
// step, the first step and the limits are read from them.
void import_series(std::span<std::int32_t> IWA, std::span<const float> SAMPLES,
                   std::int32_t NSAMP, float DTIN, std::int32_t CHANNEL, KeyRecord KEY,
                   std::int32_t LPU, std::int32_t& ierr) {
  const auto simpar = layout::record_view(da::simpar::kLayout,
                                          dms::array_view<I32>(IWA, da::kSimulationParameters));
  const auto ipar =
      layout::record_view(da::intint::kLayout, dms::array_view<I32>(IWA, da::kIntegrationInts));
  const auto rpar =
      layout::record_view(da::intreal::kLayout, dms::array_view<float>(IWA, da::kIntegrationReals));
  const float dt = rpar(da::intreal::DT);
  const I32 istart = ipar(da::intint::ISTART);
  const I32 capacity = std::max(ipar(da::intint::kLastStep), 0);
  // The last step need not fill the last block. With last step 1000 and 3 blocks of 400, the
  // buffer holds 1200 values and the final 200 stay zero.
  const I32 held = std::max(capacity, ipar(intpar::kBlocks) * ipar(intpar::kBlockLength));
  // The claimed sample count is limited to what the span holds, and a negative count becomes zero.
  const I32 nin = std::clamp<I32>(NSAMP, 0, static_cast<I32>(SAMPLES.size()));
  // The series is held as long as the blocks the writer reads, zeros after its samples.
  std::vector<float> series(static_cast<std::size_t>(std::max(held, 1)), 0.0f);
  I32 nout = 0;
  // The steps count as equal within a relative 1e-4: for dt = 0.1 a file step up to 0.00001 away
  // is copied sample by sample. An empty series also takes the copying branch and ends with nout =
  // 0.
  if (nin > 0 && std::abs(DTIN - dt) > 1e-4f * dt) {
    INTPOA(SAMPLES, DTIN, nin, dt, capacity, series, nout);
  } else {
    nout = std::min(nin, capacity);
    std::copy_n(SAMPLES.begin(), nout, series.begin());
  }
  // A series that ends before the first step leaves nothing to simulate, so this is an error,
  // whereas an end later in the run only shortens it.
  if (nout < istart) {
    write_line(LPU, "");
    write_line(LPU, Line()
                        .a("     *** ERROR *** The imported time series ends at step")
                        .i(nout, 8)
                        .a(", before the first step")
                        .i(istart, 8)
                        .a(" of the run")
                        .str());
    ierr = -1;
    return;
  }
  // The three words are changed together so that they agree: with first step 101 and 800 samples
  // the last step becomes 800 and the number of steps 700. A later import takes the lowered last
  // step as its capacity, so after several files the run ends with the shortest.
  if (nout < simpar(da::simpar::kMaxSteps)) {
    simpar(da::simpar::kMaxSteps) = nout;
    ipar(da::intint::kLastStep) = nout;
    ipar(da::intint::NTSIM) = nout - istart + 1;
  }
  ARRTSF(CHANNEL, series, ipar.words().all(), dms::array_view<I32>(IWA, da::kTsfEntries).all(), KEY,
         LPU, ierr);
}

// Only warns; neither the series nor the stored start position is changed. WARNING is set but not
// cleared here, so warnings raised earlier in the run survive.
void compare_motion_start(std::span<std::int32_t> IWA, std::int32_t IBODY,
                          std::span<const float, 6> FIRST, std::int32_t LPU, std::int32_t ITERM,
                          std::int32_t& WARNING) {
  const View1<const float> start = sysdb::record(
      View1<const float>(dms::array_view<float>(IWA, sysdb::ipdms::POSINI)), IBODY, 6);
  const View1<const float> first(FIRST);
  for (I32 dof = 1; dof <= 6; ++dof) {
    // One absolute limit serves all six components, which means FIRST must have its angles in the
    // unit of the stored start position. A value that is not a number fails this comparison and so
    // gives the warning.
    if (std::abs(first(dof) - start(dof)) <= 0.001f) continue;
    WARNING = 1;
    for (const I32 unit : {LPU, ITERM}) {
      write_line(unit, "");
      write_line(unit, "     *** WARNING");
      write_line(unit, Line()
                           .a("     Body")
                           .i(IBODY, 3)
                           .a(". Position at t=0. read from file with motions")
                           .str());
      write_line(unit,
                 Line().a("     differs from position read from \"sys-file\". IDOF =").i(dof, 3).str());
      write_line(unit, "     Position read from file with motions will be used.");
      write_line(unit, "");
    }
  }
}

// Handles external forces first and prescribed motions second; both go through read_series_file
// into the same three locals and then through write_columns. Failures are reported here under the
// name INTPRP, so the caller passes them on without a message of its own.
void import_file_series(std::span<std::int32_t> IWA, KeyRecord KEY, const RunOutput& out,
                        std::int32_t& WARNING, std::int32_t& ierr) {
  const I32 lpu = out.lpu;
  const auto isys = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, sysdb::ipdms::ISYS));
  const I32 nbdy = isys(sy::NBDY);
  const I32 nikbdy = isys(sy::NIKBDY);
  const View1<I32> kbdy = dms::array_view<I32>(IWA, sysdb::ipdms::KBDY);
  const auto ipar =
      layout::record_view(da::intint::kLayout, dms::array_view<I32>(IWA, da::kIntegrationInts));
  const View1<I32> chan = dms::array_view<I32>(IWA, da::kChannelTable);
  const I32 ngrp = ipar(intpar::kGroupsPerObject);
  I32 label = 0;
  I32 status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("INTPRP", label, lpu, ierr);
  };
  // Column `col` of a series of NCOL columns written to channel `offset + col` of group g of
  // body b; false after a message when the group has not that many channels.
  std::vector<float> values;
  I32 nsamp = 0;
  float dtin = 0.0f;
  // Works on the values, nsamp and dtin left by the latest read_series_file, so it must be called
  // before the next file is read.
  const auto write_columns = [&](I32 b, I32 g, I32 offset, I32 ncol) {
    const auto count_word = static_cast<I32>(channel_word(b, ngrp, RowGroup(g), 1));
    const auto first_word = static_cast<I32>(channel_word(b, ngrp, RowGroup(g), 2));
    const I32 count = chan(count_word);
    // The whole set is checked before the first column is written, so a group that is too small is
    // left untouched. With 6 channels in the group, a second file of 6 columns needs 12 and is
    // refused.
    if (offset + ncol > count) {
      write_line(lpu, "");
      write_line(lpu, Line()
                          .a("     *** ERROR *** Body")
                          .i(b, 3)
                          .a(": channel group")
                          .i(g, 3)
                          .a(" holds")
                          .i(count, 3)
                          .a(" channels,")
                          .i(offset + ncol, 3)
                          .a(" are needed")
                          .str());
      return false;
    }
    for (I32 col = 1; col <= ncol; ++col) {
      const std::span<const float> column(
          values.data() + static_cast<std::size_t>(col - 1) * static_cast<std::size_t>(nsamp),
          static_cast<std::size_t>(nsamp));
      I32 st = 0;
      // With the group's first channel at 40 and offset 6, column 1 goes to channel 46. The step
      // limits are read afresh on each call, so a column that shortens the run limits the ones
      // after it.
      import_series(IWA, column, nsamp, dtin, chan(first_word) + offset + col - 1, KEY, lpu, st);
      if (st < 0) return false;
    }
    return true;
  };

  // External forces read from files; their names lie in the system's item texts after the
  // specified-force texts and the external forces' descriptions.
  if (has_array(IWA, sysdb::ipdms::KXFO)) {
    const View1<I32> kxfo = dms::array_view<I32>(IWA, sysdb::ipdms::KXFO);
    const View1<I32> motmod = dms::array_view<I32>(IWA, sysdb::ipdms::MOTMOD);
    const sysdb::kbdy::ListLengths lists{isys(sy::NFIXBD), isys(sy::MAXSPF), isys(sy::MAXTHR),
                                         isys(sy::MAXELM), isys(sy::MAXCPL), isys(sy::MAXJNT)};
    // Text offsets are built in 64 bits, so the products of counts and word lengths do not
    // overflow before the final narrowing.
    const std::int64_t items = static_cast<std::int64_t>(isys(sr::kSystemTextWordCount)) +
                               static_cast<std::int64_t>(isys(sy::NTXBDY)) * nbdy;
    // Counted in names of 30 words, not in words. With NNSPF = 2 and 3 external forces in total, 2
    // * 2 + 3 = 7 texts come first, so the first file name starts 7 * 30 + 1 = 211 words into the
    // item texts.
    const std::int64_t names = 2 * static_cast<std::int64_t>(isys(sy::NNSPF)) +
                               isys(sr::kExternalForceTotal);
    I32 n = 0;
    for (I32 b = 1; b <= nbdy; ++b) {
      const auto kb = sysdb::record(sysdb::kbdy::kLayout, kbdy, b, nikbdy);
      I32 files = 0;
      for (I32 j = 1; j <= kb(sysdb::kbdy::kExternalForceCount); ++j) {
        // Counts every external force over all bodies, including those not read from file, because
        // each has its own place among the names. Moving this below the test would pair later
        // forces with the wrong file.
        ++n;
        const I32 record = kb(sysdb::kbdy::external_force_word(lists, j));
        // Record numbers in the body list start at 1, while record_at counts from 0.
        if (layout::record_at(sysdb::kxfo::kLayout, kxfo, record - 1)(sysdb::kxfo::kKind) !=
            sysdb::kxfo::kInputFile) {
          continue;
        }
        label = 400;
        const std::string name = packed_name(IWA, items + (names + n - 1) * kNameWords + 1);
        // The number of columns follows the body's motion model: three for model 2, six for the
        // others.
        const I32 ncol = motmod(b) == 2 ? 3 : 6;
        if (!read_series_file("Force time series read from file: ", name, ncol, values, nsamp,
                              dtin, lpu)) {
          return fail();
        }
        label = 410;
        // The file forces of a body lie one after another in its group: with 6 columns each, the
        // second file fills channels 7 to 12. The counter is local to the body and moves only for
        // forces read from file.
        if (!write_columns(b, group_number(ChannelGroup::kExternalForce), files * ncol, ncol))
          return fail();
        ++files;
      }
    }
  }

  // Bodies whose motion is read from a file.
  for (I32 b = 1; b <= nbdy; ++b) {
    const auto kb = sysdb::record(sysdb::kbdy::kLayout, kbdy, b, nikbdy);
    // Both conditions are needed: the body's motion must be an input, and the input must be of the
    // kind read from file.
    if (kb(sysdb::kbdy::IBDTYP) != sysdb::body_type::kMotionAsInput ||
        kb(sysdb::kbdy::IMOTIN) != 1) {
      continue;
    }
    label = 500;
    const std::int64_t block =
        sysdb::body_texts::start(isys(sr::kSystemTextWordCount), isys(sy::NTXBDY), b);
    const std::string name = packed_name(IWA, block, sysdb::body_texts::kImportNameText);
    if (!read_series_file("Motion time series read from file: ", name, 6, values, nsamp, dtin,
                          lpu)) {
      return fail();
    }
    // Columns 4 to 6 are the angles, given in degrees in the file. They lie next to each other, so
    // one span of 3 * nsamp values from offset 3 * nsamp covers them. The conversion must come
    // before both the comparison and the writing, which use radians.
    const std::span<float> angles(values.data() + 3 * static_cast<std::size_t>(nsamp),
                                  3 * static_cast<std::size_t>(nsamp));
    CONMUL(angles, 3 * nsamp, kRadiansPerDegreeF, lpu, status);
    if (status < 0) return fail();
    std::array<float, 6> first{};
    // Picks the first sample of each column, the columns being nsamp apart.
    for (std::size_t j = 0; j < 6; ++j) first[j] = values[j * static_cast<std::size_t>(nsamp)];
    compare_motion_start(IWA, b, first, lpu, out.iterm, WARNING);
    label = 510;
    if (!write_columns(b, group_number(ChannelGroup::kGlobalPosition), 0, 6)) return fail();
  }
}

// Each stage fails with ierr -1 except the visualisation link, which gives -2 when its path is not
// set and -3 when the link cannot be started. WARNING is raised by stages that can go on.
void INTPRP(std::span<std::int32_t> IWA, KeyRecord KEY, std::int32_t& IFILE, std::int32_t& IRESU,
            const RunOutput& out, std::int32_t& WARNING, std::int32_t& ierr) {
  const I32 lpu = out.lpu;
  I32 label = 0;
  I32 status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("INTPRP", label, lpu, ierr);
  };
  write_line(lpu, "");
  write_line(lpu, "");
  const char* rule = "===========================================";
  PRITEX(rule, lpu);
  PRITEX(rule, lpu);
  PRITEX("== PREPARATION OF TIME DOMAIN SIMULATION ==", lpu);
  PRITEX(rule, lpu);
  PRITEX(rule, lpu);

  const auto isys = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, sysdb::ipdms::ISYS));
  const auto simpar = layout::record_view(da::simpar::kLayout,
                                          dms::array_view<I32>(IWA, da::kSimulationParameters));
  const auto ipar =
      layout::record_view(da::intint::kLayout, dms::array_view<I32>(IWA, da::kIntegrationInts));
  const auto rpar =
      layout::record_view(da::intreal::kLayout, dms::array_view<float>(IWA, da::kIntegrationReals));
  label = 100;
  std::array<I32, 2> idword = {0, 0};
  // Runs ahead of all other stages, since the time step, the sub-step count and the last step used
  // below come from the records it is given.
  INTPAR(simpar.words().all(), ipar.words().all(), rpar.words().all(), IFILE, IRESU, idword,
         out.ibatch, out.iterm, lpu, status);
  if (status < 0) return fail();

  label = 300;
  status = 0;
  PREINT(IWA, lpu, status);
  if (status < 0) return fail();
  // A positive status is a warning and the preparation continues; only a negative one stops it.
  if (status > 0) WARNING = 1;

  label = 310;
  status = 0;
  const I32 nbdy = isys(sy::NBDY);
  const float dt = rpar(da::intreal::DT);
  // At least one sub-step, which also keeps the division below from being by zero. The filter
  // works at the sub-step: dt = 0.1 with NEXTRA = 4 gives 0.025.
  const I32 nextra = std::max(ipar(da::intint::NEXTRA), 1);
  INIT_LPFILT(ipar(kFilterMethod), nbdy, rpar(kFilterPeriod), dt / static_cast<float>(nextra), lpu,
              status);
  if (status < 0) return fail();

  prepare_external_functions(IWA, out.iterm, lpu, status);
  if (status >= 0) place_current_points(IWA, lpu, status);
  // Either of the two calls can bring us here, as the second is skipped when the first fails. No
  // message is added at this level.
  if (status < 0) {
    ierr = -1;
    return;
  }

  INIT_DMP(isys(sy::NIKCPL), dms::array_view<I32>(IWA, sysdb::ipdms::KCPL).all(), isys(sy::NCPL));

  // Has to follow INTPAR, because import_series reads the last step and may lower it; doing it the
  // other way round would lose the shortening.
  import_file_series(IWA, KEY, out, WARNING, status);
  if (status < 0) {
    ierr = -1;
    return;
  }

  if (simpar(kWindMethod) == 2) {
    label = 700;
    const I32 icond = isys(kSelectedWind);
    // Without a selected wind condition the type is 0, and no record of the wind array is touched.
    const I32 model = icond > 0 ? sysdb::record(sysdb::iwinpa::kLayout,
                                                dms::array_view<I32>(IWA, sysdb::ipdms::IWINPA),
                                                icond, kWindRecordWords)(kWindModel)
                                : 0;
    // Only the Davenport, Harris and NPD spectra have a gust model; other types give no gust.
    const I32 order = gust_model_order(model);
    if (order > 0) {
      // The running random state starts from the user's seed, so the same seed starts the gust
      // from the same state. It is set only when there is a gust model to use it.
      simpar(kWindState) = simpar(kWindSeed);
      label = 750;
      set_up_gust_models(IWA, order, dt, lpu, status);
      if (status < 0) return fail();
    }
  }

  if (isys(sr::kVerticalTurbines) > 0) {
    label = 780;
    const View1<I32> kbdy = dms::array_view<I32>(IWA, sysdb::ipdms::KBDY);
    for (I32 b = 1; b <= nbdy; ++b) {
      // A positive value is the body's turbine number and selects its file names; bodies without
      // one are skipped.
      const I32 q = sysdb::record(sysdb::kbdy::kLayout, kbdy, b,
                                  isys(sy::NIKBDY))(sysdb::kbdy::kVerticalTurbine);
      if (q <= 0) continue;
      std::string control, aero;
      if (!turbine_file_names(IWA, sysdb::ipdms::KVTURB, q, true, control, aero, lpu)) {
        return fail();
      }
      // A failure to find the records skips the initialisation and ends in the same message as a
      // failed initialisation.
      const VawtRecords rec = vawt_records(IWA, b, status);
      if (status >= 0) {
        INIT_ORVA2_VTURB(IWA, ISETMC(mc::kEigenResultUnit), rec.irec, rec.rrec, control, aero, b,
                         lpu, status);
      }
      if (status < 0) {
        write_line(lpu, "");
        write_line(lpu, "     ** ERROR ** return from routine INIT_ORVA2_VTURB");
        return fail();
      }
    }
  }

  if (isys(sr::kKrilLinked) == 1) {
    label = 800;
    // An ambassador that is already running is kept, and the path is then neither looked up nor
    // required.
    if (!AMBASSADOR_INITIALIZED()) {
      std::string path(255, ' ');
      I32 length = 0;
      ENVGET("TRAXOM_PATH", path, length);
      // Cut to the length reported, with a negative length taken as zero, and then trimmed: a
      // variable holding only blanks is treated like one that is not set.
      const std::string value(rtrim(path.substr(0, static_cast<std::size_t>(std::max(length, 0)))));
      if (value.empty()) {
        PRITEX("TRAXOM_PATH ENVIRONMENT VARIABLE NOT SET", lpu);
        ierr = -2;
        return;
      }
      for (const I32 unit : {lpu, out.iterm}) {
        write_line(unit, "");
        write_line(unit, "     TRAXOM_PATH = " + value);
        write_line(unit, "");
      }
      // The run's one choice of ambassador: a co-simulation's follows its host, as the time
      // loop's does; otherwise the visualisation file asks for the log-file ambassador.
      const bool log_file = isys(sr::kHlaLinked) == 1 ? hla_host(hla_host_text(IWA)).log_file
                                                      : ipar(kVisualisationFile) == 1;
      INIT_HLA_AMBASSADOR(value, log_file, status);
    }
    // Also reached with an ambassador that already existed, in which case the status is still that
    // of the earlier stages. If starting it failed, the communication is skipped and the text
    // printed below explains the ambassador's failure.
    if (status >= 0) {
      // Either reason is enough: the caller wants status lines, or the run is part of a coupled
      // analysis.
      const bool programmatic = out.status_lines || isys(kCoupledAnalysis) == 1;
      KRIL_GM::INIT_KRIL_COMMUNICATION(isys(sr::kKrilPort), programmatic, lpu, status);
    }
    if (status < 0) {
      std::string text(120, ' ');
      std::string detail(1000, ' ');
      I32 st = 0;
      GET_ERROR_MESSAGE(std::span<char>(text.data(), text.size()), st);
      GET_DETAILED_ERROR_MESSAGE(std::span<char>(detail.data(), detail.size()), st);
      PRITEX(text, lpu);
      PRITEX(detail, lpu);
      ierr = -3;
      ERRMES("INTPRP", label, lpu, ierr);
      return;
    }
  }

  // Control systems come last, and only when the store holds some, so the two arrays viewed here
  // are not needed otherwise.
  if (control_system_count(IWA) > 0) {
    label = 900;
    const View1<const float> rgec = dms::array_view<float>(IWA, sysdb::ipdms::RGEC);
    GEC_MOD::INIT_GEC_MODULES(dms::array_view<I32>(IWA, sysdb::ipdms::KGEC), rgec, lpu, status);
    if (status < 0) return fail();
  }
}

// The key record is filled by the first step and used by the two after it, so the order is fixed.
void ADM_TIMINT(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, std::int32_t NWIWA,
                std::int32_t& IFILE, std::int32_t& IRESU, const RunOutput& out,
                std::int32_t& WARNING, std::int32_t& ierr) {
  AdmTimintState& s = adm_timint_state();
  I32 status = 0;
  REA_INIPRE(IWA, IPDMS, NWIWA, s.KEY, out.ibatch, out.iterm, out.lpu, status);
  if (status >= 0) {
    // These copies can be taken only now, since the store has no system record before REA_INIPRE
    // has loaded it.
    s.NIKBDY = layout::record_view(sysdb::isys::kLayout,
                                   dms::array_view<I32>(IWA, sysdb::ipdms::ISYS))(sy::NIKBDY);
    s.groups_per_object = layout::record_view(
        dynarr::intint::kLayout,
        dms::array_view<I32>(IWA, da::kIntegrationInts))(intpar::kGroupsPerObject);
    // Taken before INTPRP, which can itself write to this record.
    s.word28 = dms::array_view<I32>(IWA, da::kSimulationParameters)(28);
    INTPRP(IWA, s.KEY, IFILE, IRESU, out, WARNING, status);
  }
  if (status >= 0) TIMINT(IWA, s.KEY, out, status);
  // The different negative codes of the preparation all become -1 here, so the caller cannot tell
  // them apart by ierr; the messages already printed carry the detail.
  if (status < 0) {
    ierr = -1;
    ERRMES("ADM_TIMINT", 0, out.lpu, ierr);
  }
}

}  // namespace orva
