// PREWIN: the FFT wind series of every body whose wind is pre-generated.
#include <algorithm>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "store/dms.h"
#include "waves/wave_pregeneration.h"
#include "waves/wind_fft.h"

namespace orva {
namespace {

using I32 = std::int32_t;

// Words of array 650.
// Method-option words of an object: group 1's heading word (2: two-dimensional wind) and the
// method of group 13 (the wind velocity method).
constexpr I32 kTwoDimensional = 2, kVelocityMethod = 25;
constexpr float kTransverseConstant = 17.0f;

// The body's two wind channels, through the group check of its channel table.
class BodyWind final : public WindChannelSink {
 public:
  // Holds the writer by reference: PREWIN makes it once, before the body loop, and gives each body
  // a sink of its own.
  BodyWind(WaveChannelWriter& writer, I32 body) : writer_(writer), body_(body) {}
  // Channels count from 1 within the body's wind group, so channel 1 lands on the group's first
  // channel and channel 2 on the one after it.
  void store(I32 channel, std::span<const float> series, I32& ierr) override {
    writer_.write(body_, ChannelGroup::kWindVelocity,
                  writer_.first(body_, ChannelGroup::kWindVelocity) + channel - 1, series, ierr);
  }

 private:
  WaveChannelWriter& writer_;
  I32 body_;
};

}  // namespace

// Takes the bodies in order; WINFFT works in the one shared work array for each and gets a
// BodyWind to store through. The first failure ends the run with ierr -1: label 900 for a work
// array that is too small, before any body is begun, or label 1000 for a negative WINFFT status.
// Bodies done by then are not undone.
void PREWIN(std::span<std::int32_t> iwa, WaveChannelSink& channels, std::int32_t& ifile,
            std::int32_t& iresu, std::span<std::int32_t, 2> idword, std::int32_t lpu,
            std::int32_t& ierr) {
  const auto p = layout::record_view(dynarr::simpar::kLayout,
                                     dms::array_view<I32>(iwa, dynarr::kSimulationParameters));
  const I32 nt = p(dynarr::simpar::NT);
  const View1<float> work = dms::array_view<float>(iwa, dynarr::kWindWork);
  // Summed in 64 bits, so that 2 * nt cannot overflow for a large nt. The three spans cut from the
  // work array below add up to exactly this.
  const std::int64_t need = nt / 2 + 2 * static_cast<std::int64_t>(nt) + 2;
  ierr = 0;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("PREWIN", label, lpu, ierr);
  };
  if (work.size() < need) {
    write_line(lpu, "");
    write_line(lpu, Line().a(" Required dimension of working array :").i(need, 10).str());
    write_line(lpu, Line().a(" Actual dimension                    :").i(work.size(), 10).str());
    write_line(lpu, "");
    return fail(900);
  }
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        dms::array_view<const I32>(iwa, sysdb::ipdms::ISYS));
  const I32 nbdy = isys(sysdb::isys::NBDY), nikbdy = isys(sysdb::isys::NIKBDY);
  const I32 nirbdy = isys(sysdb::isys::NIRBDY), state = isys(sysdb::isys::IWISTA);
  const I32 ngroups = dms::array_view<const I32>(iwa, dynarr::kIntegrationInts)(8);
  const View1<const I32> kbdy = dms::array_view<const I32>(iwa, sysdb::ipdms::KBDY);
  const View1<const I32> rbdy = dms::array_view<const I32>(iwa, sysdb::ipdms::IRBDY);
  const View1<const float> wico = dms::array_view<const float>(iwa, sysdb::ipdms::WICO);
  const View1<const I32> storage = dms::array_view<const I32>(iwa, dynarr::kChannelKinds);
  const View1<const I32> methods = dms::array_view<const I32>(iwa, dynarr::kMethodTable);
  // The wind state picks the record here and in RWINPA below, so type and reals belong to the same
  // state.
  const I32 type =
      sysdb::record(sysdb::iwinpa::kLayout, dms::array_view<const I32>(iwa, sysdb::ipdms::IWINPA),
                    state, sysdb::iwinpa::kRecordWords)(sysdb::iwinpa::kType);
  const View1<const float> rwin =
      sysdb::record(dms::array_view<const float>(iwa, sysdb::ipdms::RWINPA), state,
                    isys(sysdb::isys::kWindStationReals));
  const float dt = layout::record_view(
      dynarr::intreal::kLayout,
      dms::array_view<const float>(iwa, dynarr::kIntegrationReals))(dynarr::intreal::DT);
  WaveChannelWriter writer(dms::array_view<const I32>(iwa, dynarr::kChannelTable).all(), ngroups,
                           channels, lpu);
  // The three parts lie end to end without overlap. With nt = 8, fft is words 1 to 10, adm 11 to
  // 14 and phs 15 to 22, and need is 4 + 16 + 2 = 22. A changed length here must change need as
  // well.
  const std::span<float> fft = work.span(1, nt + 2);
  const std::span<float> adm = work.span(nt + 3, nt / 2);
  const std::span<float> phs = work.span(nt + 3 + nt / 2, nt);
  I32 seed = p(dynarr::simpar::IRNDWI);
  for (I32 i = 1; i <= nbdy; ++i) {
    // Only an activation word of 1 lets a body through; the default 0 skips it too.
    if (storage.get_or(activation_word(i, ngroups, ChannelGroup::kWindVelocity), 0) != 1) continue;
    const auto kb = sysdb::record(sysdb::kbdy::kLayout, kbdy, i, nikbdy);
    const auto rb = sysdb::record(sysdb::irbdy::kLayout, rbdy, i, nirbdy);
    // Stands when neither case below applies. The turbine test comes first, so a turbine body
    // never takes its area from WICO.
    float area = 100.0f;
    // A body with a wind turbine takes the fixed area.
    if (rb(sysdb::irbdy::kWindTurbineRead) > 0) {
      area = 200.0f;
    } else if (rb(sysdb::irbdy::kWindCoefficients) == 1) {
      area = wico(kb(sysdb::kbdy::kWicoStart));
    }
    std::string id(8, ' ');
    I32 status = 0;
    GET_CHID(i, id, ORVA_NAMESPACE::kBodies, status);
    // Two words per group: group 13's pair starts at 2 * 12 + 1 = 25.
    const View1<const I32> m = sysdb::record(methods, i, 2 * ngroups);
    BodyWind sink(writer, i);
    I32 ntmax = p(dynarr::simpar::kMaxSteps);
    // Cleared again, so that the check after WINFFT sees that call's outcome alone.
    status = 0;
    WINFFT(id, m(kVelocityMethod), type, m(kTwoDimensional) == 2, rwin.all(),
           kTransverseConstant, area, dt, nt, fft, adm, phs, seed, ntmax, sink, ifile, iresu,
           idword, lpu, status);
    // Put back before the status check, so the next body starts from this value and a failed body
    // leaves it in the record too.
    p(dynarr::simpar::kMaxSteps) = ntmax;
    if (status < 0) return fail(1000);
    // Advances only after a body that was generated. From a seed of 7, PREWIN's own steps give 7,
    // 9, 11 to successive generated bodies, however many are skipped between them.
    if (p(dynarr::simpar::MRNDWI) == 2) seed += 2;
  }
}

}  // namespace orva
