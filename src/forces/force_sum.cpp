#include "forces/force_sum.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "extlink/ext_states.h"
#include "forces/current_force.h"
#include "forces/damping_force.h"
#include "forces/drift_force.h"
#include "forces/external_force.h"
#include "forces/force_accumulator.h"
#include "forces/nmrwf_adapters.h"
#include "forces/restoring_force.h"
#include "forces/retardation_force.h"
#include "forces/sample_interpolation.h"
#include "forces/slender_elements.h"
#include "forces/small_body.h"
#include "forces/specified_force.h"
#include "forces/time_dependent_mass.h"
#include "forces/turbine_loads.h"
#include "forces/velocity_filter.h"
#include "forces/wind_force.h"
#include "numerics/lanes.h"
#include "numerics/load_ramp.h"
#include "numerics/small_matrices.h"
#include "numerics/vector_helpers.h"
#include "records/print_helpers.h"
#include "runadmin/body_mass.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/force_slots.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/result_buffers.h"
#include "runadmin/run_views.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_slender_waves.h"
#include "stationkeeping/coupling_forces.h"
#include "stationkeeping/positioning_forces.h"
#include "store/dms.h"
#include "sysdesc/system_echo.h"
#include "waves/drift_force.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace da = dynarr;

namespace rb = sysdb::irbdy;
namespace kc = sysdb::kcpl;
namespace mr = mass_record;
namespace bs = body_state;

constexpr std::string_view kName = "FORES ";
constexpr I32 kOn = 2;

struct ForesState {
  I32 ienter = 0;
  std::vector<float> scratch;  // the mean drift integration's work areas
};
void reset_fores_state();
ForesState& fores_state() { return module_instance<ForesState>(reset_fores_state); }
void reset_fores_state() { fores_state() = {}; }

using Six = std::array<double, 6>;
using Six32 = std::array<float, 6>;

using lanes::D2;

// The small vector helpers of the stages take six values two at a time: each element gets its
// own addition or conversion, as one at a time.
void add(std::span<double> to, std::span<const double> f, I32 n = 6) {
  if (n == 6) {
    double* const t = View1{to}.span(1, 6).data();
    const double* const x = View1{f}.span(1, 6).data();
    const D2 a = D2::load(t) + D2::load(x);
    const D2 b = D2::load(t + 2) + D2::load(x + 2);
    const D2 c = D2::load(t + 4) + D2::load(x + 4);
    a.store(t);
    b.store(t + 2);
    c.store(t + 4);
    return;
  }
  for (I32 i = 0; i < n; ++i) to[static_cast<std::size_t>(i)] += f[static_cast<std::size_t>(i)];
}
template <class T>
Six widen(std::span<const T> f) {
  Six out{};
  std::copy_n(f.begin(), 6, out.begin());
  return out;
}
Six32 narrow(std::span<const double> f) {
  Six32 out;
  const double* const x = View1{f}.span(1, 6).data();
  for (std::size_t i = 0; i < 6; i += 2) D2::load(x + i).store_narrowed(out.data() + i);
  return out;
}

constexpr std::array<I32, 9> kCodes = {1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr std::array<I32, 9> kDampingCodes = {11, 12, 13, 14, 15, 16, 17, 18, 19};
constexpr std::array<I32, 9> kDampingCodes2 = {10011, 10012, 10013, 10014, 10015,
                                               10016, 10017, 10018, 10019};

// Everything one call reads, taken once from the run's views.
class Sum {
 public:
  Sum(const EvaluationContext& ctx, I32 ibdy, std::span<double> force, std::span<float> amdhf)
      : c_(ctx), views_(ctx.views, ctx.iwa), b_(ibdy), force_(force), amdhf_(amdhf) {
    // Checked builds compare the views with the store at every body's sum.
    if (ctx.views != nullptr) check_run_views(*ctx.views);
    const RunViews& v = *views_;
    isys_ = layout::record_view(sysdb::isys::kLayout, v.isys);
    nbdy_ = isys_(sy::NBDY);
    nikbdy_ = isys_(sy::NIKBDY);
    nirbdy_ = isys_(sy::NIRBDY);
    kbdy_all_ = v.kbdy;
    kbdy_ = sysdb::record(sysdb::kbdy::kLayout, kbdy_all_, b_, nikbdy_);
    irbdy_ = sysdb::record(sysdb::irbdy::kLayout, v.irbdy, b_, nirbdy_);
    env_ = layout::record_view(sysdb::env::kLayout, v.env);
    ipar_ = layout::record_view(da::intint::kLayout, View1<const I32>(v.ipar));
    ngrp_ = ipar_(da::intint::kGroups);
    nblk_ = ipar_(da::intint::kBlockLength);
    nclutch_ = ipar_(da::intint::NTCL);
    iact_ = v.channel_kinds;
    imeth_ = v.methods;
    ichan_ = v.ichan;
    icomp_ = v.icomp;
    buffer_ = v.buffer;
    state_all_ = v.state;
    velloc_all_ = v.velloc;
    gamma_all_ = v.bodtra;
    state_ = sysdb::record(bs::kLayout, state_all_, b_, bs::kWords);
    velloc_ = sysdb::record(velloc_all_, b_, 6);
    gamma_ = sysdb::record(gamma_all_, b_, 9);
    gamini_ = sysdb::record(v.rotations, b_, 18);
    r_ = gamini_.span(10, 9);
    mass_ = sysdb::record(mr::kLayout, v.bodmas, b_, mr::kWords);
    nslot_ = isys_(sysdb::isys_reader::kPerBodyRecords);
    ftab_all_ = v.force_table;
    ftab_ = sysdb::record(ftab_all_, b_, 6 * nslot_);
    work_ = v.retardation_work;
    motmod_ = v.motmod;
    acc_ = ForceAccumulator(force_, ftab_);
    f1_ = acc_.column(1);
    f2_ = acc_.column(2);
    f3_ = acc_.column(3);
  }

  void run(I32& ierr);

 private:
  I32 sw(ChannelGroup g) const { return sw_of(b_, g); }
  I32 sw_of(I32 body, ChannelGroup g) const {
    return iact_(static_cast<I32>(activation_word(body, ngrp_, g)));
  }
  I32 m1(ChannelGroup g) const { return imeth_(static_cast<I32>(method_word(b_, ngrp_, g, 1))); }
  I32 m2(ChannelGroup g) const { return imeth_(static_cast<I32>(method_word(b_, ngrp_, g, 2))); }
  // Found once per evaluation: the integration parameters, the body's rows of the channel kinds
  // and the methods, and the three total-motion arrays (state, body-axis velocities, matrix; see
  // total()), these looked up at the first stage that reads them, as the couplings and the
  // positioning elements both do.
  layout::RecordOf<da::intint::kLayout, const I32> ipar_;
  struct Totals {
    std::span<const double> state, velloc, gamma;
  };
  Totals totals_;
  bool totals_found_ = false;
  const Totals& totals() {
    if (!totals_found_) {
      totals_ = {total(views_->statot, state_all_.all(), bs::kWords),
                 total(views_->veltot, velloc_all_.all(), 6),
                 total(views_->tratot, gamma_all_.all(), 9)};
      totals_found_ = true;
    }
    return totals_;
  }
  bool storing() const { return (c_.store_flag & 1) != 0; }
  I32 dynamic_freedoms_of(I32 body) const { return motmod_(body) == 2 ? 3 : 6; }
  I32 dynamic_freedoms() const { return dynamic_freedoms_of(b_); }
  View1<double> group(I32 g) const { return acc_.slot(g); }
  void put(I32 g, std::span<const double> f, I32 n = 6) const { acc_.put(g, f, n); }
  void print(std::string_view label, std::span<const double> f, I32 n = 6) const {
    if (p_ >= 4) DARCON(label, n, f, c_.lpu);
  }
  void print(std::string_view label, std::span<const float> f, I32 n = 6) const {
    if (p_ >= 4) RARCON(label, n, f, c_.lpu);
  }
  // Stores N values with the codes given into group G of object OBJ at the step's slot.
  void put_channels(ChannelGroup g, std::span<float> values, I32 n, std::span<const I32> codes,
                    I32 obj = 0) const {
    if (!storing()) return;
    IOBUFF(1, values, n, codes, g, obj == 0 ? b_ : obj, c_.block_index, nblk_, ichan_.all(),
           icomp_.all(), ngrp_, buffer_.all());
  }
  // Stores VALUE into the J-th channel of group G of the body, under that channel's code.
  void store_channel(ChannelGroup g, I32 j, float value) const {
    const I32 at = static_cast<I32>(channel_word(b_, ngrp_, g, 1));
    if (!storing() || ichan_(at) < j) return;
    std::array<float, 1> v = {value};
    const std::array<I32, 1> code = {icomp_(ichan_(at + 1) + j - 1)};
    put_channels(g, v, 1, code);
  }
  void store6(ChannelGroup g, std::span<const double> f) const {
    if (!storing()) return;
    Six32 v = narrow(f);
    put_channels(g, v, 6, kCodes);
  }
  void get_channels(ChannelGroup g, std::span<float> values, I32 n, std::span<const I32> codes,
                    I32 slot, I32 obj = 0) const {
    IOBUFF(2, values, n, codes, g, obj == 0 ? b_ : obj, slot, nblk_, ichan_.all(), icomp_.all(),
           ngrp_, buffer_.all());
  }
  // One pre-generated quantity at the sub-step: the channels of codes CODES of group G (HEAD 1)
  // or the heading interpolation of series kind KIND (second wave system: SECOND 1).
  bool fetch(ChannelGroup g, I32 n, std::span<const I32> codes, I32 kind, I32 head, I32 second,
             std::span<float> out);
  bool fetch_at(ChannelGroup g, I32 n, std::span<const I32> codes, I32 kind, I32 head, I32 second,
                I32 slot, std::span<float> out);

  // The stages of the sum, in their order; each false when its model failed.
  void begin();
  void prepare();
  bool gravity();
  bool added_mass();
  bool retardation();
  bool restoring();
  bool damping();
  bool elements();
  bool wave_forces();
  bool wind();
  bool current();
  bool wave_drift();
  bool newer_drift_damping();
  bool couplings();
  bool specified();
  bool external();
  bool positioning();
  bool general_lines();
  bool small_body();
  bool momentum();
  bool total_force();
  bool user_row();
  void leave() const;

  bool drift(Six& d, Six& d1, Six& d2, I32& kase);
  bool spectrum_drift(Six& d1, Six& d2);
  bool old_drift_damping(const Six& d1, const Six& d2, I32 kase, Six& b);
  bool new_drift_damping(Six& b);
  // The second state set (the total motion: the low-frequency motion plus any wave-frequency
  // motion) of every body: 12 state values, 9 of the matrix, 6 body-axis velocities. The own
  // set stands in where the dynamic core has not placed the total arrays.
  std::span<const double> total(const View1<double>& all, std::span<const double> own,
                                I32 per_body) const {
    return all.size() >= per_body * nbdy_ ? all.all() : own;
  }
  // The heading sectors of the pre-generated series of every body: per body and series kind
  // 1..7 (1 first-order wave force, 3 and 6 drift of wave systems 1 and 2, 4 QTF force, 5 and 7
  // drift damping of systems 1 and 2) the number of sectors in `counts` (7 per body) and their
  // headings in `headings` (`room` per body and kind, radians, ascending).
  struct Sectors {
    std::span<const I32> counts;
    std::span<const float> headings;
    I32 room = 0;
  };
  Sectors sectors() const {
    const View1<const I32> counts = views_->direction_counts;
    const View1<const float> headings = views_->direction_lists;
    if (nbdy_ <= 0 || counts.size() < 7 * nbdy_) return {};
    return {counts.all(), headings.all(), headings.size() / (7 * nbdy_)};
  }
  bool fail(I32& ierr) const;

  const EvaluationContext& c_;
  const RunViewsOf views_;
  I32 b_;
  std::span<double> force_;
  std::span<float> amdhf_;
  layout::RecordOf<sysdb::isys::kLayout, I32> isys_;
  View1<I32> motmod_, kbdy_all_, iact_, imeth_, ichan_, icomp_;
  sysdb::kbdy::Record<I32> kbdy_;
  sysdb::irbdy::Record<I32> irbdy_;
  layout::RecordOf<sysdb::env::kLayout, float> env_;
  View1<float> buffer_, work_;
  layout::RecordOf<mr::kLayout, float> mass_;
  View1<double> state_all_, velloc_all_, gamma_all_, velloc_, gamma_, gamini_, ftab_all_, ftab_;
  layout::RecordOf<bs::kLayout, double> state_;
  std::span<const double> r_;
  ForceAccumulator acc_;
  std::span<double> f1_, f2_, f3_;
  I32 nbdy_ = 0, nikbdy_ = 0, nirbdy_ = 0, ngrp_ = 0, nblk_ = 0, nslot_ = 0, nclutch_ = 0;
  I32 p_ = 0, label_ = 0, status_ = 0;
  double dtsub_ = 0.0;
  float psi_ = 0.0f, fact_ = 1.0f;
  bool second_system_ = false;
  std::array<float, 6> vr_{};
  // Handed from stage to stage: the added-mass model code, the body's added-mass matrix (words
  // of its mass array) and its source values; the distributed elements' wind part.
  I32 added_kind_ = 0;
  View1<float> added_;
  std::span<const float> source_;
  Six32 element_wind_{};
  bool element_wind_given_ = false;
};

bool Sum::fail(I32& ierr) const {
  ierr = -1;
  ERRMES(kName, label_, c_.lpu, ierr);
  if (c_.lpu > 0) {
    write_line(c_.lpu, Line().x(5).a("IENTER =").i(fores_state().ienter, 6).str());
    write_line(c_.lpu, "");
  }
  return false;
}

bool Sum::fetch_at(ChannelGroup g, I32 n, std::span<const I32> codes, I32 kind, I32 head,
                   I32 second, I32 slot, std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (head == 1) {
    get_channels(g, out, n, codes, slot);
    return true;
  }
  const Sectors all = sectors();
  const View1<const I32> counts(all.counts);
  const I32 at = 7 * (b_ - 1) + kind;
  const I32 nhead = counts.get_or(at, 0);
  const View1<const float> headings(all.headings);
  std::span<const float> heads;
  if (nhead > 0 && all.room >= nhead) {
    heads = headings.subview((at - 1) * all.room + 1, nhead, status_).all();
    if (status_ < 0) return false;
  }
  INTBUF(psi_, out, nhead, heads, g, second, b_, slot, nblk_, ichan_.all(), icomp_.all(), ngrp_,
         buffer_.all(), c_.lpu, status_);
  return status_ >= 0;
}

bool Sum::fetch(ChannelGroup g, I32 n, std::span<const I32> codes, I32 kind, I32 head, I32 second,
                std::span<float> out) {
  if (c_.substep == 1) return fetch_at(g, n, codes, kind, head, second, c_.block_index, out);
  std::array<std::array<float, 9>, 3> s{};
  std::array<float, 9> deriv{};
  const bool first = c_.step == 1;
  for (I32 j = 1; j <= 3; ++j) {
    const I32 slot = first ? j : c_.block_index + j - 2;
    if (!fetch_at(g, n, codes, kind, head, second, slot, View1{s}(j))) return false;
  }
  FOINT(n, c_.dt, dtsub_, c_.substep, first ? 1 : 2, s[0], s[1], s[2], out, deriv, c_.lpu, status_);
  return status_ >= 0;
}

// 8. First-order and QTF wave forces from their pre-generated series, ramped.
bool Sum::wave_forces() {
  label_ = 1200;
  struct Wave {
    ChannelGroup g;
    I32 kind, table, label;
  };
  for (const Wave w : {Wave{ChannelGroup::kFirstOrderWaveForce, 1, force_slot::kWave, 1220},
                       Wave{ChannelGroup::kQtfForce, 4, force_slot::kQtf, 1226}}) {
    if (sw(w.g) <= 0) continue;
    label_ = w.label;
    Six32 v{};
    if (!fetch(w.g, 6, kCodes, w.kind, m2(w.g) == 1 ? 1 : 2, 0, v)) return false;
    if (m2(w.g) == 2) put_channels(w.g, v, 6, kCodes);
    Six f = widen<float>(v);
    TTV6(f, r_);
    for (double& x : f) x *= fact_;
    add(f3_, f);
    put(w.table, f);
    print("F-Wave", std::span<const double>(f));
  }
  return true;
}

// The mean drift force from the spectrum, degree of freedom by degree of freedom, in body axes:
// system 1 into D1, the sea state's second system into D2. The same grid as the static force
// sum's, so that both programs find the same mean force.
bool Sum::spectrum_drift(Six& d1, Six& d2) {
  constexpr I32 kGrid = 1000;
  constexpr float kStep = 0.02f, kDirectionStep = 0.087266f;
  const I32 irew = isys_(sy::IREW), iirw = isys_(sy::IIRW);
  const View1<const I32> mask = irbdy_.part(rb::kDriftForceDofs, 6);
  const I32 ndirt = kbdy_(kb::kDriftDirections), nfrt = kbdy_(kb::kDriftFrequencies);
  const I32 p = kbdy_(kb::kWadrStart);
  const View1<const float> wadr = dms::array_view<float>(c_.iwa, ip::WADR);
  std::span<const I32> sea;
  if (irew < 1 && iirw >= 1) {
    sea = sysdb::record(dms::array_view<I32>(c_.iwa, ip::IIRWAV), iirw, sysdb::iirwav::kRecordWords)
              .all();
  }
  // Five words per spreading direction of the sea, however few directions the table has.
  const std::size_t spread = 5 * static_cast<std::size_t>(drift_work_directions(sea, ndirt));
  std::vector<float>& scratch = fores_state().scratch;
  const std::size_t need = 2 * static_cast<std::size_t>(kGrid) + spread +
                           static_cast<std::size_t>(std::max(nfrt, 0));
  // Grown once, at the first evaluation of the largest table.
  if (scratch.size() < need) scratch.resize(need);
  const std::span<float> work1 = std::span(scratch).first(2 * kGrid);
  const std::span<float> work2 = std::span(scratch).subspan(2 * kGrid, spread);
  const std::span<float> work3 = std::span(scratch).subspan(2 * kGrid + spread);
  I32 nrew = 0;
  std::span<const float> rrewav;
  if (irew >= 1) {
    const auto group =
        sysdb::record(sysdb::irewav::kLayout, dms::array_view<const I32>(c_.iwa, ip::IREWAV), irew,
                      sysdb::irewav::kRecordWords);
    nrew = group(sysdb::irewav::kComponents);
    const View1<const float> all = dms::array_view<float>(c_.iwa, ip::RREWAV);
    rrewav = all.subview(group(sysdb::irewav::kFirst), 4 * nrew, status_).all();
    if (status_ < 0) return false;
  }
  const std::span<const float> dirt = wadr.subview(p + nfrt, ndirt, status_).all();
  const std::span<const float> frt = wadr.subview(p, nfrt, status_).all();
  if (status_ < 0) return false;
  for (I32 system = 1; system <= (second_system_ ? 2 : 1); ++system) {
    label_ = system == 1 ? 1730 : 1731;
    const bool two = system == 2;
    std::span<const float> wavsp, wadrp;
    if (!sea.empty()) {
      const View1<const float> spectra =
          dms::array_view<float>(c_.iwa, two ? ip::WAVSP2 : ip::WAVSP1);
      const I32 at = layout::record_view(sysdb::iirwav::kLayout, View1<const I32>(sea))(
          two ? sysdb::iirwav::kSwellStart : sysdb::iirwav::kWindStart);
      if (at >= 1 && at <= spectra.size()) wavsp = spectra.from(at).all();
      wadrp = sysdb::record(dms::array_view<float>(c_.iwa, two ? ip::WADRP2 : ip::WADRP1), iirw, 2)
                  .all();
    }
    Six& out = two ? d2 : d1;
    for (I32 d = 1; d <= 6; ++d) {
      if (mask(d) != 1) continue;
      const I32 start = p + kbdy_.at(kb::kDriftDofs, d - 1) - 1;
      const std::span<const float> coef = wadr.subview(start, ndirt * nfrt, status_).all();
      if (status_ < 0) return false;
      float f = 0.0f, dfdh = 0.0f, tp = 0.0f;
      WAVF2A(1, 1, irew, iirw, two ? 1 : 0, nrew, rrewav, sea, wavsp, wadrp, kGrid, work1, kStep,
             work2, work3, ndirt, nfrt, dirt, frt, coef, env_(sysdb::env::GRAV), psi_,
             kDirectionStep, f, dfdh, tp, c_.lpu, status_);
      if (status_ < 0) return false;
      View1<double>{out}(d) = f;
    }
  }
  return true;
}

bool Sum::drift(Six& d, Six& d1, Six& d2, I32& kase) {
  label_ = 1700;
  const I32 s17 = sw(ChannelGroup::kWaveDriftForce), method = m1(ChannelGroup::kWaveDriftForce),
            head = m2(ChannelGroup::kWaveDriftForce);
  const View1<const I32> mask = irbdy_.part(rb::kDriftForceDofs, 6);
  const View1<const float> data(views_->drift);
  std::array<float, 12> dd{};
  if (data.size() >= 18 * b_) std::copy_n(data.ptr(18 * (b_ - 1) + 1), 12, dd.begin());
  const std::span<const float> f0 = std::span(dd).first(6), df = std::span(dd).subspan(6, 6);
  // The initial heading, for the heading-corrected cases.
  const auto psi0 = [&] {
    return sysdb::record(dms::array_view<float>(c_.iwa, ip::POSINI), b_, 6)(6);
  };
  if (method == 1 && s17 != 2) {
    kase = 1;
    FOWA2(head, mask.all(), f0, df, psi_, psi0(), d);
    d1 = d;
  } else if (method == 1) {
    kase = 2;
    if (!spectrum_drift(d1, d2)) return false;
    for (std::size_t i = 0; i < 6; ++i) d[i] = d1[i] + d2[i];
  } else if (head <= 3) {
    kase = 3;
    label_ = 1720;
    Six32 v{};
    if (!fetch(ChannelGroup::kWaveDriftForce, 6, kCodes, 3, 1, 0, v)) return false;
    FOWA2(head, mask.all(), v, df, psi_, psi0(), d);
    d1 = d;
  } else {
    kase = 4;
    label_ = 1721;
    Six32 v{};
    if (!fetch(ChannelGroup::kWaveDriftForce, 6, kCodes, 3, 2, 0, v)) return false;
    d1 = widen<float>(v);
    if (second_system_) {
      label_ = 1722;
      if (!fetch(ChannelGroup::kWaveDriftForce, 6, kCodes, 6, 2, 1, v)) return false;
      d2 = widen<float>(v);
    }
    for (std::size_t i = 0; i < 6; ++i) d[i] = d1[i] + d2[i];
  }
  // The heading-corrected force of case 3 is not written back over the pre-generated sample:
  // the end-time and later sub-step evaluations of the step read that sample again.
  if (kase != 3) {
    label_ = 1734;
    store6(ChannelGroup::kWaveDriftForce, d);
  }
  // D1 and D2 stay in the axes they came in: only the older drift damping reads them, and it
  // turns them itself.
  if (kase != 2) TTV6(d, r_);
  return true;
}

bool Sum::old_drift_damping(const Six& drift1, const Six& drift2, I32 kase, Six& b) {
  b.fill(0.0);
  const I32 iirw = isys_(sy::IIRW);
  if (!(iirw >= 1 && m1(ChannelGroup::kWaveDriftDamping) == 1 &&
        sw(ChannelGroup::kWaveDriftDamping) == kOn && irbdy_(rb::kDriftDamping) > 0))
    return true;
  // The parts of the drift force as drift() leaves them, in body axes.
  Six d1 = drift1, d2 = drift2;
  if (kase != 2) {
    TTV6(d1, r_);
    TTV6(d2, r_);
  }
  label_ = 1735;
  Six32 coef{};
  const View1<const float> all(views_->drift_damping);
  if (all.size() >= 6 * b_) std::copy_n(all.ptr(6 * (b_ - 1) + 1), 6, coef.begin());
  const I32 icur = isys_(sy::ICUSTA);
  const float beta1 = sysdb::record(dms::array_view<float>(c_.iwa, ip::WADRP1), iirw, 2)(1);
  Six32 part{};
  FOWADD(icur, c_.time, d1, state_.words().all(), beta1, coef, part, c_.lpu, status_);
  if (status_ < 0) return false;
  Six32 sum = part;
  if (second_system_ && kase == 4) {
    const float beta2 = sysdb::record(dms::array_view<float>(c_.iwa, ip::WADRP2), iirw, 2)(1);
    FOWADD(icur, c_.time, d2, state_.words().all(), beta2, coef, part, c_.lpu, status_);
    if (status_ < 0) return false;
    for (std::size_t i = 0; i < 6; ++i) sum[i] += part[i];
  }
  put_channels(ChannelGroup::kWaveDriftDamping, sum, 6, kCodes);
  b = widen<float>(sum);
  TTV6(b, r_);
  return true;
}

bool Sum::new_drift_damping(Six& b) {
  b.fill(0.0);
  Six32 v{};
  if (sw(ChannelGroup::kWaveDriftDamping) == kOn) {
    label_ = 1800;
    get_channels(ChannelGroup::kWaveDriftDamping, v, 6, kCodes, c_.block_index);
    b = widen<float>(v);
    TTV6(b, r_);
    return true;
  }
  const I32 icur = isys_(sy::ICUSTA);
  for (I32 system = 1; system <= (second_system_ ? 2 : 1); ++system) {
    label_ = system == 1 ? 1810 : 1820;
    std::array<float, 9> nine{};
    const bool two = system == 2;
    if (!fetch(ChannelGroup::kWaveDriftDamping, 9, two ? kDampingCodes2 : kDampingCodes,
               two ? 7 : 5, m2(ChannelGroup::kWaveDriftDamping) == 1 ? 1 : 2, two ? 1 : 0, nine)) {
      return false;
    }
    label_ = system == 1 ? 1830 : 1832;
    Six32 part{};
    FOWAD2(icur, c_.time, state_.words().all(), 1, vr_, nine, part, r_, c_.lpu, status_);
    if (status_ < 0) return false;
    for (std::size_t i = 0; i < 6; ++i) b[i] += part[i];
  }
  label_ = 1840;
  store6(ChannelGroup::kWaveDriftDamping, b);
  return true;
}

// 14. Couplings.
bool Sum::couplings() {
  label_ = 2100;
  const I32 nfixbd = isys_(sy::NFIXBD), maxelm = isys_(sy::MAXELM);
  const I32 maxspf = isys_(sy::MAXSPF), maxthr = isys_(sy::MAXTHR);
  // The couplings of every body, evaluated at the call for body 1, when some body has them on.
  bool any = false;
  for (I32 j = 1; j <= nbdy_ && b_ == 1 && !any; ++j)
    any = sw_of(j, ChannelGroup::kCouplingForce) == kOn;
  if (any) {
    const View1<const I32> kcpl = dms::array_view<I32>(c_.iwa, ip::KCPL);
    const I32 nikcpl = isys_(sy::NIKCPL);
    CouplingCall call;
    call.iwa = c_.iwa;
    call.iter = c_.evaluation;
    call.time = c_.time;
    call.dt = c_.dt;
    call.module = 3;
    call.store = c_.store_flag;
    call.cosim = isys_(sysdb::isys_reader::kHlaLinked);
    call.visual = ipar_.get_or(da::intint::kVisualisationFile, 0);
    call.lpu = c_.lpu;
    // The couplings see the total motion; the external coupling also the force sum's own
    // velocities.
    call.own_velloc = velloc_all_.all();
    const Totals& all = totals();
    const std::span<const double> st = all.state, ve = all.velloc, tr = all.gamma;
    for (I32 j = 1; j <= nbdy_; ++j) {
      if (sw_of(j, ChannelGroup::kCouplingForce) != kOn) continue;
      const auto kj = sysdb::record(sysdb::kbdy::kLayout, kbdy_all_, j, nikbdy_);
      for (I32 c = 1; c <= kj(kb::kCouplingEnds); ++c) {
        const I32 icpl =
            kj(kb::coupling_word(nfixbd, maxelm, maxspf, maxthr, c));
        std::array<double, 12> result{};
        std::string chid;
        FOCPL(call, j, icpl, st, ve, tr, result, nslot_, ftab_all_.all(), p_, chid, status_);
        if (status_ < 0) return false;
        const I32 type =
            sysdb::record(sysdb::kcpl::kLayout, kcpl, icpl, nikcpl)(sysdb::kcpl::kType);
        if (p_ >= 4 && c_.lpu > 0) {
          write_line(c_.lpu, "");
          write_line(c_.lpu, Line().a(" Body number    : ").i(j, 5).str());
          write_line(c_.lpu, Line().a(" Coupling ident : ").a(chid).str());
          if (type == kc::kMoment) {
            DARCON("F-Cpl ", 3, std::span(result).subspan(4, 3), c_.lpu);
          } else {
            DARCON("F-Cpl ", 6, std::span(result).subspan(4, 6), c_.lpu);
          }
        }
        if (storing()) {
          std::array<float, 9> v{};
          std::array<I32, 9> codes{};
          for (I32 i = 0; i < 7; ++i) {
            v[static_cast<std::size_t>(i)] =
                static_cast<float>(result[static_cast<std::size_t>(i)]);
            codes[static_cast<std::size_t>(i)] = 10 * c + i;
          }
          I32 n = 7;
          if (type == kc::kFender) {
            v[7] = static_cast<float>(result[10]);
            v[8] = static_cast<float>(result[11]);
            codes[7] = 10 * c + 7;
            codes[8] = 10 * c + 8;
            n = 9;
          }
          put_channels(ChannelGroup::kCouplingForce, v, n, codes, j);
        }
        label_ = 2190;
      }
    }
  }
  label_ = 2197;
  const I32 ndof = dynamic_freedoms();
  Six f{};
  std::copy_n(group(force_slot::kCouplings).begin(), ndof, f.begin());
  add(f3_, f, ndof);
  if (sw(ChannelGroup::kCouplingForce) == kOn) store6(ChannelGroup::kCouplingForce, f);
  print("F-Cpl ", std::span<const double>(f), ndof);
  return true;
}

// 9. Wind.
bool Sum::wind() {
  Six w{};
  if (sw(ChannelGroup::kWindForce) > 1) {
    label_ = 1300;
    std::array<float, 3> vel{};
    const I32 iwista = isys_(sy::IWISTA);
    const View1<const float> wico = dms::array_view<float>(c_.iwa, ip::WICO);
    const I32 p = kbdy_(kb::kWicoStart);
    I32 model = 0;
    if (iwista >= 1) {
      model = sysdb::record(sysdb::iwinpa::kLayout, dms::array_view<I32>(c_.iwa, ip::IWINPA),
                            iwista, sysdb::iwinpa::kRecordWords)(sysdb::iwinpa::kType);
      const View1<const float> wstate = sysdb::record(dms::array_view<float>(c_.iwa, ip::RWINPA),
                                                      iwista, isys_(sy::kWindStationReals));
      const WindChannels ch{2,
                            std::span(kCodes).first(2),
                            c_.block_index,
                            nblk_,
                            ichan_.all(),
                            icomp_.all(),
                            ngrp_,
                            buffer_.all()};
      GETWIND_RG(b_, c_.time, state_.span(bs::kX, 3), model, m1(ChannelGroup::kWindForce), ch, c_.store_flag,
                 wico.get_or(p + 1, 0.0f), wstate.all(), vel, c_.lpu, status_);
      if (status_ < 0) return false;
    }
    // The turbine controllers step once per step: counter 0 only in the committing evaluation
    // of its first sub-step.
    const I32 counter = c_.evaluation == 0 && c_.substep == 1 ? 0 : 1;
    if (kbdy_(kb::kWindTurbine) > 0) {
      const TurbineCoupling t = turbine_coupling(c_.iwa, b_, true, c_.lpu, status_);
      if (status_ < 0) return false;
      GETWIND_WT(c_.time, state_.words().all(), gamma_.all(), model, vel, c_.lpu, status_);
      if (status_ < 0) return false;
      ORVA2_SENKIL(3, counter, c_.time, vel, dtsub_, b_, gamma_all_.all(), velloc_all_.all(),
                   state_all_.all(), w, t.rcpl, t.control, c_.store_flag, c_.lpu, status_);
      if (status_ < 0) return false;
    } else if (kbdy_(kb::kVerticalTurbine) > 0) {
      const TurbineCoupling t = turbine_coupling(c_.iwa, b_, false, c_.lpu, status_);
      if (status_ < 0) return false;
      const std::span<const double> other =
          t.other >= 1 ? sysdb::record(gamma_all_, t.other, 9).all() : gamma_.all();
      GETWIND_VWT(c_.time, state_.words().all(), gamma_.all(), other, model, vel, c_.lpu, status_);
      if (status_ < 0) return false;
      ORVA2_VTURB(3, counter, c_.time, vel, dtsub_, b_, t.other, gamma_all_.all(),
                  velloc_all_.all(), w, t.rcpl, c_.store_flag, c_.lpu, status_);
      if (status_ < 0) return false;
    } else if (irbdy_(rb::kWindCoefficients) == 1) {
      const I32 ndir = kbdy_(kb::kWindDirections);
      const std::array<I32, 2> methods = {m1(ChannelGroup::kWindForce),
                                          m2(ChannelGroup::kWindForce)};
      Six32 f{};
      std::span<const float> table;
      if (p >= 1 && p + 2 <= wico.size() + 1) table = wico.from(p + 2).all();
      FOWIFO(b_, vel, ndir, table, kbdy_(kb::kWindCoefficients), state_.words().all(), methods, work_.all(),
             work_.size(), f, c_.lpu, status_);
      if (status_ < 0) return false;
      w = widen<float>(f);
      if (element_wind_given_) add(w, widen<float>(element_wind_));
    }
    label_ = 1330;
  }
  store6(ChannelGroup::kWindForce, w);
  add(f3_, w);
  put(force_slot::kWind, w);
  print("F-Wind", std::span<const double>(w));
  return true;
}

// 19. Small body.
bool Sum::small_body() {
  if (sw(ChannelGroup::kSmallBodyForce) != kOn) return true;
  label_ = 1920;
  std::array<float, 6> kin{};
  float h = 0.0f;
  const I32 at = kbdy_(kb::kDiffractedApplication);
  I32 obj = b_, point = 0;
  if (at != 0) {
    namespace kw = sysdb::kdwa;
    const View1<const I32> kdwa = dms::array_view<I32>(c_.iwa, ip::KDWA);
    // The application's record at `at` (its words are offsets from there); words it lacks read 0.
    const auto application = at >= 1 && at - 1 <= kdwa.size()
                                 ? layout::record_at(kw::kLayout, kdwa, at - 1)
                                 : layout::RecordOf<kw::kLayout, const I32>();
    obj = application.get_or(kw::kSourceBody, 0);
    point = application.get_or(kw::point(1), 0);
  }
  if (sw(ChannelGroup::kWaveParticleMotion) > 0) {
    if (at == 0) {
      get_channels(ChannelGroup::kWaveParticleMotion, kin, 6, kCodes, c_.block_index);
    } else {
      std::array<I32, 6> codes{};
      for (I32 i = 0; i < 6; ++i) codes[static_cast<std::size_t>(i)] = 10 * point + i + 1;
      get_channels(ChannelGroup::kDiffractedWave, kin, 6, codes, c_.block_index, obj);
    }
  }
  if (sw(ChannelGroup::kWaveElevation) > 0) {
    std::array<float, 1> e{};
    if (at == 0) {
      get_channels(ChannelGroup::kWaveElevation, e, 1, std::array<I32, 1>{0}, c_.block_index);
    } else {
      get_channels(ChannelGroup::kDiffractedWave, e, 1, std::array<I32, 1>{10 * point + 7}, c_.block_index,
                   obj);
    }
    h = e[0];
  }
  h *= fact_;
  for (float& x : kin) x *= fact_;
  std::array<double, 3> sigma{};
  for (std::size_t i = 0; i < 3; ++i) sigma[i] = f1_[i] + f2_[i] + f3_[i];
  label_ = 1900;
  std::array<double, 3> fs{};
  double buoy = 0.0;
  const View1<float> rsml = dms::array_view<float>(c_.iwa, ip::RSML);
  std::span<float> rec;
  if (kbdy_(kb::kRsmlStart) >= 1 && kbdy_(kb::kRsmlStart) <= rsml.size()) {
    rec = rsml.from(kbdy_(kb::kRsmlStart)).all();
  }
  FOSMLB(isys_(sy::ICUSTA), h, kbdy_(kb::NDEPTH), kbdy_(kb::IDREF), kbdy_(kb::ISOIL),
         kbdy_(kb::NDFRIC), kbdy_(kb::NDCAP), state_.words().all(), std::span(kin).first(3),
         std::span(kin).subspan(3), rec, env_(sysdb::env::GRAV), env_(sysdb::env::RHOW), dtsub_,
         c_.time, c_.evaluation, mass_.words().all(), fs, buoy, sigma, c_.lpu, status_);
  if (status_ < 0) return false;
  std::array<double, 3> g = {0.0, 0.0, buoy};
  TTV3(g, gamma_.all());
  add(f1_, g, 3);
  add(f2_, fs, 3);
  std::copy(fs.begin(), fs.end(), group(force_slot::kSmallBody).begin());
  label_ = 1930;
  std::array<float, 3> v{};
  for (std::size_t i = 0; i < 3; ++i) v[i] = static_cast<float>(fs[i] + g[i]);
  put_channels(ChannelGroup::kSmallBodyForce, v, 3, kCodes);
  print("F-Smlb", std::span<const double>(fs), 3);
  print("F-S_gr", std::span<const double>(g), 3);
  return true;
}

// Entry: the entry counter, the print amount and the entry print.
void Sum::begin() {
  ForesState& st = fores_state();
  st.ienter += 1;
  if (st.ienter > 9999) st.ienter = 0;
  I32 pstat = 0;
  const ForceSumPrint& table = fores_print();
  p_ = table.nrpri > 0 ? IPRINT(table.nrpri, table.prinam, table.ipramt, kName, c_.lpu, pstat) : 0;
  if (c_.repeat_flag == 1) p_ = 4;
  const I32 lpu = c_.lpu;
  if (p_ > 0) {
    ENTMES(kName, lpu);
    if (p_ > 1) {
      VARI5("IBDY  ", b_, "IT    ", c_.block_index, "ISTEP ", c_.step, "ITER  ", c_.evaluation,
            "IENTER", st.ienter, lpu);
      VARD1("TIME  ", c_.time, lpu);
    }
    if (p_ > 2) {
      DARCON("STATE ", 12, state_.words().all(), lpu);
      DARCON("VELLOC", 6, velloc_.all(), lpu);
      DARCON("GAMMA ", 9, gamma_.all(), lpu);
      DARCON("GAMINI", 18, gamini_.all(), lpu);
    }
  }
}

// The exit print.
void Sum::leave() const {
  if (p_ > 0) {
    LEAMES(kName, c_.lpu);
    if (p_ > 1) {
      DARCON("FORCE ", 18, force_, c_.lpu);
      VARR1("FACT  ", fact_, c_.lpu);
    }
  }
}

// The sub-step, the heading, the second wave system, the load ramp; the outputs cleared (the
// whole table at body 1) and the body-axis velocities in the reference axes.
void Sum::prepare() {
  dtsub_ = c_.dtsub;
  const float dt = static_cast<float>(c_.dt), dtsub = static_cast<float>(dtsub_);
  psi_ = static_cast<float>(state_(bs::kYaw));
  const I32 iirw = isys_(sy::IIRW);
  if (isys_(sy::IREW) < 1 && iirw >= 1) {
    const auto sea =
        sysdb::record(sysdb::iirwav::kLayout, dms::array_view<const I32>(c_.iwa, ip::IIRWAV), iirw,
                      sysdb::iirwav::kRecordWords);
    second_system_ = sea(sysdb::iirwav::kSwellSpectrum) != 0;
  }
  fact_ = 1.0f;
  if (c_.step <= nclutch_) {
    const float t =
        static_cast<float>(c_.step - 1) * dt + static_cast<float>(c_.substep - 1) * dtsub;
    fact_ = CLUTSP(static_cast<float>(nclutch_) * dt, t, 4);
  }
  std::fill(force_.begin(), force_.end(), 0.0);
  std::fill(amdhf_.begin(), amdhf_.end(), 0.0f);
  if (b_ == 1) std::fill(ftab_all_.begin(), ftab_all_.end(), 0.0);
  Six vr = widen<double>(velloc_.all());
  TV6(vr, r_);
  vr_ = narrow(vr);
}

// 1. Gravity.
bool Sum::gravity() {
  if (kbdy_(kb::kGravity) > 0) {
    Six f{};
    FOGRAV(sysdb::record(dms::array_view<float>(c_.iwa, ip::COG), b_, 3).all(),
           sysdb::record(dms::array_view<float>(c_.iwa, ip::RMAS), b_, 7).all(),
           env_(sysdb::env::GRAV), gamma_.all(), f);
    add(f1_, f);
    put(force_slot::kGravity, f);
    print("F-Grav", std::span<const double>(f));
  }
  return true;
}

// 2. The added-mass matrix of this evaluation and the time-dependent masses.
bool Sum::added_mass() {
  const I32 lpu = c_.lpu;
  label_ = 540;
  added_kind_ = kbdy_(kb::kAddedMassKind);
  added_ = mass_.part(mr::kAdded, mr::kMatrixWords);
  if (added_kind_ != 0) {
    source_ = dms::array_view<float>(c_.iwa, ip::AMAS)
                  .subview(kbdy_(sysdb::kbdy::kAmasStart), mr::kMatrixWords, status_)
                  .all();
    if (status_ < 0) return false;
    std::copy(source_.begin(), source_.end(), added_.begin());
    if (added_kind_ == 2) MBFIX(added_.all(), r_);
  } else {
    std::fill(added_.begin(), added_.end(), 0.0f);
  }
  const I32 itdm = irbdy_(rb::kTimeDependentMass);
  const std::span<I32> ktdm = dms::array_view<I32>(c_.iwa, ip::KTDM).all();
  const std::span<double> rtdm = dms::array_view<double>(c_.iwa, ip::RTDM).all();
  if (c_.evaluation == 0) {
    TDMASS(b_, isys_(sysdb::isys_body::kTdmSizeSum), isys_(sysdb::isys_body::kTdmSizeMax),
           c_.time, gamma_.all(), mass_.words().all(), kbdy_.words().all(), itdm, state_.words().all(), ktdm, rtdm, 1, 0,
           lpu, lpu, status_);
    if (status_ < 0) return false;
  }
  Six f{};
  FOTDM(b_, gamma_.all(), kbdy_.words().all(), itdm, ktdm, rtdm, env_(sysdb::env::GRAV), f, lpu,
        status_);
  if (status_ < 0) return false;
  add(f1_, f);
  put(force_slot::kTdm, f);
  print("F-Tdm ", std::span<const double>(f));
  return true;
}

// 3. Retardation, with the hydrodynamic couplings.
bool Sum::retardation() {
  const I32 lpu = c_.lpu;
  label_ = 800;
  const View1<I32> hist = dms::array_view<I32>(c_.iwa, da::kVelocityHistory);
  if (b_ == 1 && c_.substep == 1 && c_.evaluation == 0) {
    for (I32 j = 1; j <= nbdy_; ++j) {
      if (sw_of(j, ChannelGroup::kRetardationForce) != kOn) continue;
      I32& pointer = hist(2 * j);
      pointer -= 1;
      if (pointer < 1)
        pointer = sysdb::record(sysdb::kbdy::kLayout, kbdy_all_, j, nikbdy_)(kb::kHistoryLength);
    }
  }
  if (sw(ChannelGroup::kRetardationForce) != kOn) return true;
  Six f{};
  const I32 nt = kbdy_(kb::kRetardationUse), len = kbdy_(kb::kHistoryLength);
  const View1<float> histories = dms::array_view<float>(c_.iwa, da::kVelocityHistories);
  if (nt > 0) {
    const View1<const I32> terms =
        dms::array_view<I32>(c_.iwa, da::kRetardationTerms)
            .subview(kbdy_(kb::kFirstRetardationTerm), 4 * nt, status_);
    const View1<float> all_values = dms::array_view<float>(c_.iwa, da::kRetardationFunctions);
    const I32 block = kbdy_(kb::kRetardationBlock);
    const View1<float> values = all_values.subview(block, all_values.size() - block + 1, status_);
    const View1<float> h = histories.subview(hist(2 * b_ - 1), 6 * len, status_);
    if (status_ < 0) return false;
    FTDRET(nt, terms.all(), values.all(), hist(2 * b_), len, h.all(), vr_, f, c_.evaluation,
           c_.substep, r_, c_.dt, b_, lpu, status_);
    if (status_ < 0) return false;
  }
  print("F-Reta", std::span<const double>(f));
  if (isys_(sy::NHCPL) > 0) {
    label_ = 810;
    HydroCouplingData data;
    data.nikbdy = nikbdy_;
    data.kbdy = kbdy_all_.all();
    data.nbdy = nbdy_;
    data.nwcpl = isys_(sy::NIKHCPL);
    data.ncpl = isys_(sy::NHCPL);
    data.khcpl = dms::array_view<I32>(c_.iwa, ip::KHCPL).all();
    data.kterm = dms::array_view<I32>(c_.iwa, da::kCouplingRecords).all();
    data.values = dms::array_view<float>(c_.iwa, da::kCouplingFunctions).all();
    data.pointers = hist.all();
    data.hist = histories.all();
    data.velloc = velloc_all_.all();
    data.state = state_all_.all();
    data.ng = ngrp_;
    data.methods = imeth_.all();
    data.posini = dms::array_view<float>(c_.iwa, ip::POSINI).all();
    Six fh{};
    I32 found = 0;
    FOHCPL(data, b_, fh, c_.evaluation, c_.substep, r_, c_.dt, found, lpu, status_);
    if (status_ < 0) return false;
    if (found == 1) {
      add(f, fh);
      print("F-Hcpl", std::span<const double>(fh));
    }
  }
  label_ = 820;
  store6(ChannelGroup::kRetardationForce, f);
  add(f3_, f);
  put(force_slot::kRetardation, f);
  return true;
}

// 4. Hydrostatic restoring.
bool Sum::restoring() {
  if (sw(ChannelGroup::kRestoringForce) != kOn) return true;
  label_ = 900;
  RestoringCall rc;
  rc.ibody = b_;
  rc.method = kbdy_(kb::ISTMOD);
  nbc_restoring_call(c_.iwa, b_, rc, status_);
  if (status_ < 0) return false;
  rc.switch34 = ngrp_ >= group_number(ChannelGroup::kPanelWaveElevation)
                    ? sw(ChannelGroup::kPanelWaveElevation)
                    : 0;
  rc.buffers = ResultBuffers{nblk_, ichan_.all(), icomp_.all(), ngrp_, buffer_.all()};
  rc.it = c_.block_index;
  rc.k = c_.substep;
  rc.istep = c_.step;
  rc.dt = c_.dt;
  rc.dtsub = dtsub_;
  const std::span<const float> stif =
      dms::array_view<float>(c_.iwa, ip::STIF)
          .subview(kbdy_(kb::kStifStart), stiffness_record::kWords, status_)
          .all();
  if (status_ < 0) return false;
  // The matrix itself is not read here.
  Six f{};
  FOSTI1(rc, stif, state_.words().all(), r_, {}, f, c_.lpu, status_);
  if (status_ < 0) return false;
  label_ = 920;
  Six rf = f;
  TV6(rf, r_);
  store6(ChannelGroup::kRestoringForce, rf);
  add(f1_, f);
  put(force_slot::kRestoring, f);
  print("F-Stif", std::span<const double>(f));
  return true;
}

// 5, 6. Linear and quadratic damping.
bool Sum::damping() {
  struct Damping {
    ChannelGroup g;
    I32 array;
    sysdb::kbdy::Word start;
    I32 table, label;
    void (*model)(std::span<const float>, std::span<const double>, std::span<double>);
    std::string_view text;
  };
  for (const Damping d : {Damping{ChannelGroup::kLinearDampingForce, ip::DMPL, kb::kDmplStart,
                                  force_slot::kDamping1, 1000, FODMPL, "F-Dmp1"},
                          Damping{ChannelGroup::kQuadraticDampingForce, ip::DMPQ, kb::kDmpqStart,
                                  force_slot::kDamping2, 1100, FODMPQ, "F-Dmp2"}}) {
    if (sw(d.g) != kOn) continue;
    label_ = d.label;
    const std::span<const float> matrix =
        dms::array_view<float>(c_.iwa, d.array)
            .subview(kbdy_(d.start), column_matrix::kWords, status_)
            .all();
    if (status_ < 0) return false;
    Six f{};
    d.model(matrix, velloc_.all(), f);
    label_ = d.label + 20;
    store6(d.g, f);
    add(f3_, f);
    put(d.table, f);
    print(d.text, std::span<const double>(f));
  }
  return true;
}

// 7. Distributed elements.
bool Sum::elements() {
  if (sw(ChannelGroup::kDistributedForce) != kOn) return true;
  const I32 lpu = c_.lpu;
  label_ = 1500;
  const bool own = layout::record_view(da::simpar::kLayout,
                                       dms::array_view<I32>(c_.iwa, da::kSimulationParameters))
                       .get_or(da::simpar::kElementStateSet, 0) == 1;
  const std::span<const double> st_all =
      own ? state_all_.all() : dms::array_view<double>(c_.iwa, da::STATOT).all();
  const std::span<const double> tr_all =
      own ? gamma_all_.all() : dms::array_view<double>(c_.iwa, da::TRATOT).all();
  const std::span<const double> ve_all =
      own ? velloc_all_.all() : dms::array_view<double>(c_.iwa, da::VELTOT).all();
  I32 wind_model = 0;
  if (sw(ChannelGroup::kWindVelocity) != 0 && kbdy_(kb::kAerodynamicCounter) != 0 &&
      isys_(sy::IWISTA) >= 1) {
    wind_model =
        sysdb::record(sysdb::iwinpa::kLayout, dms::array_view<I32>(c_.iwa, ip::IWINPA),
                      isys_(sy::IWISTA), sysdb::iwinpa::kRecordWords)(sysdb::iwinpa::kType);
  }
  SlenderCall call;
  call.iwa = c_.iwa;
  call.kinematics = sw(ChannelGroup::kElementWaveKinematics);
  call.icur = isys_(sy::ICUSTA);
  call.rho = env_(sysdb::env::RHOW);
  call.g = env_(sysdb::env::GRAV);
  call.wind_model = wind_model;
  call.wind_method = m1(ChannelGroup::kWindForce);
  call.wind = WindChannels{2,           std::span(kCodes).first(2), c_.block_index, nblk_, ichan_.all(),
                           icomp_.all(), ngrp_,                      buffer_.all()};
  if (wind_model != 0) {
    call.wstate = sysdb::record(dms::array_view<float>(c_.iwa, ip::RWINPA), isys_(sy::IWISTA),
                                isys_(sy::kWindStationReals))
                      .all();
  }
  call.store = c_.store_flag;
  call.slot = c_.block_index;
  call.nblk = nblk_;
  call.ngrp = ngrp_;
  call.ichan = ichan_.all();
  call.icomp = icomp_.all();
  call.buffer = buffer_.all();
  call.cosim = isys_(sysdb::isys_reader::kHlaLinked);
  call.visual =
      ipar_.get_or(da::intint::kVisualisationFile, 0);
  call.time = c_.time;
  call.fact = fact_;
  call.lpu = lpu;
  Six32 slam{}, wave{}, vol{}, total{};
  FODHF(call, b_, element_wind_, slam, amdhf_, wave, vol, added_.all(),
        sysdb::record(bs::kLayout, View1<const double>(st_all), b_, bs::kWords).words().all(),
        sysdb::record(View1<const double>(tr_all), b_, 9).all(), total,
        sysdb::record(View1<const double>(ve_all), b_, 6).all(), status_);
  if (status_ < 0) return false;
  element_wind_given_ = wind_model != 0;
  label_ = 1180;
  put_channels(ChannelGroup::kDistributedForce, total, 6, kCodes);
  const Six s = widen<float>(slam), v = widen<float>(vol), w = widen<float>(wave);
  add(f1_, v);
  add(f2_, w);
  add(f3_, s);
  put(force_slot::kSlamming, s);
  put(force_slot::kVolume, v);
  put(force_slot::kElementWave, w);
  if (p_ >= 4) PRITEX("Force DiHyFo", lpu);
  print("F-Vol ", std::span<const float>(vol));
  print("F-Wave", std::span<const float>(wave));
  print("F-Slam", std::span<const float>(slam));
  return true;
}

// 10. Current.
bool Sum::current() {
  if (sw(ChannelGroup::kLinearCurrentForce) != kOn &&
      sw(ChannelGroup::kQuadraticCurrentForce) != kOn)
    return true;
  const I32 lpu = c_.lpu;
  label_ = 1400;
  const auto table = [&](I32 array, sysdb::kbdy::Word start) {
    const View1<const float> all = dms::array_view<float>(c_.iwa, array);
    const I32 p = kbdy_(start);
    return p >= 1 && p <= all.size() ? all.from(p).all() : std::span<const float>();
  };
  const CurrentPart lin{sw(ChannelGroup::kLinearCurrentForce),
                        m1(ChannelGroup::kLinearCurrentForce),
                        m2(ChannelGroup::kLinearCurrentForce), kbdy_(kb::kLinearCurrentDirections),
                        table(ip::C1CO, kb::kC1coStart)};
  const CurrentPart qua{sw(ChannelGroup::kQuadraticCurrentForce),
                        m1(ChannelGroup::kQuadraticCurrentForce),
                        m2(ChannelGroup::kQuadraticCurrentForce),
                        kbdy_(kb::kQuadraticCurrentDirections), table(ip::C2CO, kb::kC2coStart)};
  Six l{}, q{};
  FOCURR(isys_(sy::ICUSTA), c_.time, lin, qua, state_.words().all(), work_.all(), work_.size(), l, q, 0,
         lpu, status_);
  if (status_ < 0) return false;
  label_ = 1430;
  store6(ChannelGroup::kLinearCurrentForce, l);
  label_ = 1530;
  store6(ChannelGroup::kQuadraticCurrentForce, q);
  add(f2_, l);
  add(f2_, q);
  put(force_slot::kCurrent1, l);
  put(force_slot::kCurrent2, q);
  if (p_ >= 4) PRITEX("Current force", lpu);
  print("F-Cur1", std::span<const double>(l));
  print("F-Cur2", std::span<const double>(q));
  return true;
}

// 11, 12. Wave drift force and the older drift damping.
bool Sum::wave_drift() {
  if (sw(ChannelGroup::kWaveDriftForce) < 1) return true;
  Six d{}, d1{}, d2{}, b{};
  I32 kase = 0;
  if (!drift(d, d1, d2, kase)) return false;
  if (!old_drift_damping(d1, d2, kase, b)) return false;
  add(f3_, d);
  add(f3_, b);
  put(force_slot::kDrift, d);
  put(force_slot::kDriftDamping, b);
  if (p_ >= 4) PRITEX("Force Drift", c_.lpu);
  print("F-Drif", std::span<const double>(d));
  print("F-Damp", std::span<const double>(b));
  return true;
}

// 13. The newer drift damping.
bool Sum::newer_drift_damping() {
  if (!(m1(ChannelGroup::kWaveDriftDamping) == 2 && sw(ChannelGroup::kWaveDriftDamping) > 0))
    return true;
  Six b{};
  if (!new_drift_damping(b)) return false;
  add(f3_, b);
  put(force_slot::kDriftDamping, b);
  print("F-DamN", std::span<const double>(b));
  return true;
}

// 15. Specified forces.
bool Sum::specified() {
  if (sw(ChannelGroup::kSpecifiedForce) != kOn) return true;
  label_ = 2400;
  const kb::Lists lists{isys_(sy::NFIXBD), isys_(sy::MAXELM), isys_(sy::MAXTHR),
                        isys_(sy::MAXSPF), isys_(sy::MAXCPL), isys_(sy::MAXJNT),
                        isys_(sy::MAXXFO)};
  const View1<const I32> kspf = dms::array_view<I32>(c_.iwa, ip::KSPF);
  const View1<const float> rspf = dms::array_view<float>(c_.iwa, ip::RSPF);
  const I32 n = kbdy_(kb::kSpecifiedForceCount);
  const I32 cosim = isys_(sysdb::isys_reader::kHlaLinked);
  const I32 visual =
      ipar_.get_or(da::intint::kVisualisationFile, 0);
  for (I32 j = 1; j <= n; ++j) {
    label_ = 2400;
    const View1<const I32> ki =
        kspf.subview(kbdy_(lists.spf_int(j)), isys_(sy::NIKSPF), status_);
    const View1<const float> ri =
        rspf.subview(kbdy_(lists.spf_real(j)), isys_(sy::NIRSPF), status_);
    if (status_ < 0) return false;
    Six f{};
    float s = 0.0f;
    FOSPEF(ki.all(), ri.all(), c_.time, gamma_.all(), b_, j, cosim, visual, 3, f, s, c_.lpu,
           status_);
    if (status_ < 0) return false;
    label_ = 2460;
    store_channel(ChannelGroup::kSpecifiedForce, j, s);
    add(f3_, f);
    put(force_slot::kSpecified, f);
    print("F-Spes", std::span<const double>(f));
  }
  return true;
}

// 16. External forces.
bool Sum::external() {
  if (sw(ChannelGroup::kExternalForce) <= 1) return true;
  label_ = 2500;
  const I32 nd = dynamic_freedoms_of(b_);
  Six e{};
  ExternalForceCall call;
  call.dt = c_.dt;
  call.dtsub = dtsub_;
  call.it = c_.block_index;
  call.isub = c_.substep;
  call.istep = c_.step;
  call.icosim = isys_(sysdb::isys_reader::kHlaLinked);
  call.iexpall =
      ipar_.get_or(da::intint::kVisualisationFile, 0);
  call.lpu = c_.lpu;
  for (I32 j = 1; j <= kbdy_(kb::kExternalForceCount); ++j) {
    label_ = 2500;
    std::array<float, 10> x{};
    Six f{};
    FOEXT(c_.iwa, b_, j, call, f, x, status_);
    if (status_ < 0) return false;
    add(e, f, nd);
    add(f3_, f, nd);
    print("F-Ext ", std::span<const double>(f));
    label_ = 2580;
    std::array<I32, 10> codes{};
    for (I32 i = 0; i < 10; ++i) codes[static_cast<std::size_t>(i)] = 10 * j + i;
    put_channels(ChannelGroup::kExternalForce, x, 10, codes);
  }
  std::copy_n(e.begin(), nd, group(force_slot::kExternal).begin());
  label_ = 2590;
  store6(ChannelGroup::kExternalForce, e);
  return true;
}

// 17. Positioning elements and thrusters, on the total motion.
bool Sum::positioning() {
  std::array<double, 9> pos{};
  Six32 thr{};
  const View1<const I32> row =
      iact_.part(static_cast<I32>(activation_word(b_, ngrp_, RowGroup(1))), ngrp_);
  const Totals& all = totals();
  const auto body = [&](std::span<const double> array, I32 n) {
    return sysdb::record(View1<const double>(array), b_, n).all();
  };
  FOPOSI(c_.iwa, b_, body(all.gamma, 9), body(all.state, bs::kWords), body(all.velloc, 6), c_.time,
         c_.dt, dtsub_, row.all(), c_.store_flag,
         c_.evaluation, c_.step, c_.substep, c_.block_index, pos, thr, c_.lpu, status_);
  if (status_ < 0) return false;
  add(f3_, pos);
  const View1<double> pg = group(force_slot::kPositioning), tg = group(force_slot::kThrusters);
  for (I32 i = 1; i <= 6; ++i) {
    pg(i) = View1{std::span(pos)}(i) - View1{std::span(thr)}(i);
    tg(i) = View1{std::span(thr)}(i);
  }
  print("F-Posi", std::span<const double>(pos));
  return true;
}

// 18. General lines.
bool Sum::general_lines() {
  if (irbdy_(rb::kGeneralLineAttached) != 1) return true;
  const View1<const float> lines(views_->line_forces);
  Six f{};
  if (lines.size() >= 6 * b_) f = widen<float>(lines.span(6 * (b_ - 1) + 1, 6));
  add(f3_, f);
  put(force_slot::kLines, f);
  print("F-Gnli", std::span<const double>(f));
  return true;
}

// 20. The added-mass momentum force.
bool Sum::momentum() {
  if (motmod_(b_) != 1) return true;
  // The elements' added mass as it stands, or turned by the transposed reference rotation.
  std::array<float, 36> element_added;
  std::span<const float> element = amdhf_;
  if (amdhf_.size() != element_added.size() ||
      (added_kind_ == 2 && sw(ChannelGroup::kDistributedForce) == kOn)) {
    element_added.fill(0.0f);
    std::copy(amdhf_.begin(), amdhf_.end(), element_added.begin());
    element = element_added;
  }
  if (added_kind_ == 2 && sw(ChannelGroup::kDistributedForce) == kOn) {
    std::array<double, 9> rt{};
    const View1<const double> r(r_);
    const Matrix1<double> t(rt, 3, 3);
    for (I32 i = 1; i <= 3; ++i) {
      for (I32 j = 1; j <= 3; ++j) t(i, j) = r(3 * (i - 1) + j);
    }
    MBFIX(element_added, rt);
  }
  static const std::array<float, 36> kNone{};
  MomentumInput in;
  in.kbdy101 = kbdy_(kb::kStripModel);
  // The quadratic current drag flag is the momentum force's current-level switch.
  in.current_level = irbdy_(rb::kQuadraticCurrent);
  in.current_switch = isys_(sy::ICUSTA);
  in.added_mass_code = added_kind_;
  in.mass = mass_.words().all();
  in.added_mass = source_.empty() ? std::span<const float>(kNone) : source_;
  in.gamma = gamma_.all();
  in.statew = state_.words().all();
  in.velloc = velloc_.all();
  in.element_added_mass = element;
  in.gamini = gamini_.all();
  Six f{};
  KINFOR(in, c_.time, f, b_, c_.lpu, status_);
  if (status_ < 0) return false;
  add(f2_, f);
  put(force_slot::kMomentum, f);
  print("FORKIN", std::span<const double>(f));
  return true;
}

// 21. The total.
bool Sum::total_force() {
  label_ = 3000;
  Six total{};
  for (std::size_t i = 0; i < 6; ++i) total[i] = f1_[i] + f2_[i] + f3_[i];
  if (storing()) {
    put(nslot_, total);
    store6(ChannelGroup::kTotalForce, total);
  }
  if (p_ > 0) {
    const Six32 t = narrow(total);
    RARCON("F-Tot ", 6, t, c_.lpu);
  }
  return true;
}

// 22. The body's row for the user routines.
bool Sum::user_row() {
  const EXTSTATES::Sizes& sizes = EXTSTATES::allocated();
  if (sizes.nb >= b_ && sizes.nf >= nslot_) {
    const std::span<float> row = EXTSTATES::EXT_BODY_FORCES().column(b_).span(1, 6 * nslot_);
    const std::span<const double> from = ftab_.span(1, 6 * nslot_);
    std::size_t i = 0;
    // Eight at a time, then two: each value rounded to single as by the cast.
    const double* const x = from.data();
    float* const y = row.data();
    for (; i + 8 <= from.size(); i += 8) {
      D2::load(x + i).store_narrowed(y + i);
      D2::load(x + i + 2).store_narrowed(y + i + 2);
      D2::load(x + i + 4).store_narrowed(y + i + 4);
      D2::load(x + i + 6).store_narrowed(y + i + 6);
    }
    for (; i + 2 <= from.size(); i += 2) D2::load(x + i).store_narrowed(y + i);
    std::transform(from.begin() + static_cast<std::ptrdiff_t>(i), from.end(),
                   row.begin() + static_cast<std::ptrdiff_t>(i),
                   [](double v) { return static_cast<float>(v); });
  }
  return true;
}

void Sum::run(I32& ierr) {
  begin();
  prepare();
  // The stages in their fixed order; a failing one ends the sum.
  const bool done = gravity() && added_mass() && retardation() && restoring() && damping() &&
                    elements() && wave_forces() && wind() && current() && wave_drift() &&
                    newer_drift_damping() && couplings() && specified() && external() &&
                    positioning() && general_lines() && small_body() && momentum() &&
                    total_force() && user_row();
  if (!done) fail(ierr);
  leave();
}

}  // namespace

void FORES(const EvaluationContext& CTX, I32 IBDY, std::span<double> FORCE, std::span<float> AMDHF,
           I32& ierr) {
  Sum(CTX, IBDY, FORCE, AMDHF).run(ierr);
}

ForceSumPrint& fores_print() {
  return module_instance<ForceSumPrint>([] { fores_print() = {}; });
}

std::int32_t fores_entries() { return fores_state().ienter; }

}  // namespace orva
