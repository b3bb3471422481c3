// The per-evaluation refresh and send of two slender systems against a federation that answers
// at once:
// - a body's catenary system of 10 lines, each drawn from its saved profiles (30 elements, 31
//   nodes): FOCAT per line appends the line's nodes and tensions to the shared buffers and,
//   after the last line, sends both attributes and the object's updates;
// - a general-line system of 80 elements (8 lines of 10): the node coordinates and mean end
//   tensions copied into the shared buffers (UPD_GLS_RESPONSES), then both attributes and the
//   object's updates sent.
// The buffers are sized once, as the co-simulation set-up sizes them after registration (the
// catenary lines' own work vectors at their first evaluation); any allocation after that fails
// the run. Budget: 2 microseconds per line (us_per_line).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "lines/catenary_test_records.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/catenary_force.h"

namespace {

using I32 = std::int32_t;
constexpr I32 kEvaluations = 1000;
constexpr double kBudgetMicroseconds = 2.0;

void report(benchmark::State& state, I32 ierr, std::int64_t allocations, double lines) {
  if (ierr != 0) state.SkipWithError("refresh failed");
  if (allocations != 0) state.SkipWithError("allocations after the set-up");
  state.counters["us_per_line"] =
      benchmark::Counter(lines * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["budget_us"] = kBudgetMicroseconds;
}

// ---- Catenary system ------------------------------------------------------------------------
constexpr I32 kCatLines = 10;
constexpr I32 kSegments = 3;
constexpr I32 kProfileElements = 30;

// A line of three segments of ten elements with its profiles saved on a characteristic of two
// distances (100, 400) and two levels (90, 110); tension 1000 and angle 0.5 everywhere.
orva::test_support::CatTestSpec line_spec() {
  orva::test_support::CatTestSpec s;
  s.npth = 2;
  s.nptv = 2;
  s.vmin = 90.0f;
  s.vmax = 110.0f;
  s.save = 1;
  s.segments.assign(kSegments, orva::test_support::CatTestSegment{});
  for (auto& g : s.segments) g.nel = kProfileElements / kSegments;
  return s;
}

struct CatenarySystem {
  std::vector<orva::test_support::CatTestRecords> lines;
  std::vector<float> profiles;
  std::vector<std::array<float, orva::kLineStateWords>> states =
      std::vector<std::array<float, orva::kLineStateWords>>(kCatLines);

  CatenarySystem() {
    namespace re = orva::sysdb::relm;
    const auto nodes = static_cast<std::size_t>(kProfileElements + 1);
    for (I32 l = 0; l < kCatLines; ++l) {
      lines.emplace_back(line_spec());
      orva::test_support::CatTestRecords& line = lines.back();
      const orva::View1<I32> k(line.k);
      const orva::View1<float> r(line.r);
      const auto words = orva::layout::record_view(orva::sysdb::kelm::kLayout, k);
      words(orva::sysdb::kelm_catenary::kHlaExport) = 1;
      k(line.rec.profile_start()) = static_cast<I32>(profiles.size()) + 1;
      // Anchors 250 out and 100 down, spread round the body; the fairlead at its origin.
      const float a = 0.6f * static_cast<float>(l);
      const auto anchor = orva::layout::record_view(re::kLayout, r);
      anchor(re::kAnchor) = 250.0f * std::cos(a);
      anchor.at(re::kAnchor, 1) = 250.0f * std::sin(a);
      anchor.at(re::kAnchor, 2) = -100.0f;
      r(line.rec.dist_h(1)) = 100.0f;
      r(line.rec.dist_h(2)) = 400.0f;
      for (I32 iv = 1; iv <= 2; ++iv) {
        for (I32 ih = 1; ih <= 2; ++ih) {
          r(line.rec.ordinate(orva::CatOrdinate::TENSION, iv, ih)) = 1000.0f;
          r(line.rec.ordinate(orva::CatOrdinate::ANGLE, iv, ih)) = 0.5f;
        }
      }
      // Four equal profiles: straight from the anchor up to the fairlead, tension 1000.
      std::vector<float> profile(4 * nodes, 1000.0f);
      for (std::size_t i = 0; i < nodes; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(kProfileElements);
        profile[i] = 250.0f * s;
        profile[nodes + i] = 0.0f;
        profile[2 * nodes + i] = -100.0f + 100.0f * s;
      }
      for (I32 p = 0; p < 4; ++p) profiles.insert(profiles.end(), profile.begin(), profile.end());
    }
  }

  // One evaluation of every line of the body (object 1 of body 1).
  void evaluate(I32& ierr) {
    static constexpr std::array<double, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    static constexpr std::array<double, 3> kOrigin{};
    for (I32 l = 1; l <= kCatLines && ierr == 0; ++l) {
      orva::test_support::CatTestRecords& line = orva::View1{lines}(l);
      std::array<double, 6> f{};
      double tension = 0.0;
      orva::FOCAT(0.0f, l, line.k, line.r, kOrigin, kIdentity, f, tension, 0.1f,
                  orva::View1{states}(l), 1, 2, 0, 3, 1, 1, kCatLines, l, 1, 0, profiles, 0, ierr);
    }
  }
};

void BM_CatenarySystemRefresh(benchmark::State& state) {
  orva::hla_testing::NullFederation federation;
  orva::HlaObjects& o = orva::hla_objects();
  o.HLA_FORCE_FACTOR = 1000.0f;
  o.attributes.node_coordinates = 1;
  o.attributes.element_results = 2;
  o.positioning.size(1, 1);
  o.positioning.set(1, 1, 7);
  o.slender_maxima = {kCatLines, kCatLines * kSegments, kCatLines * kProfileElements,
                      kCatLines * (kProfileElements + 1)};
  o.size_slender_buffers();
  CatenarySystem system;
  I32 ierr = 0;
  system.evaluate(ierr);  // the lines' first evaluation sizes their work vectors
  std::int64_t allocations = 0;
  for (auto _ : state) {
    allocations += orva::allocation_probe::count([&] {
      for (I32 k = 1; k <= kEvaluations && ierr == 0; ++k) system.evaluate(ierr);
    });
    benchmark::DoNotOptimize(o.values.data());
  }
  report(state, ierr, allocations,
         static_cast<double>(state.iterations()) * kEvaluations * kCatLines);
}

// ---- General-line system --------------------------------------------------------------------
constexpr I32 kLines = 8;
constexpr I32 kElements = 80;
constexpr I32 kNodes = 81;

void BM_GeneralLineRefresh(benchmark::State& state) {
  orva::hla_testing::NullFederation federation;
  orva::HlaObjects& o = orva::hla_objects();
  o.HLA_FORCE_FACTOR = 1000.0f;
  o.attributes.node_coordinates = 1;
  o.attributes.element_results = 2;
  o.slender_maxima = {kLines, kLines, kElements, kNodes};
  o.size_slender_buffers();
  std::vector<double> x(3 * kNodes), fel(6 * kElements);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.5 * static_cast<double>(i);
  for (std::size_t i = 0; i < fel.size(); ++i) fel[i] = 100.0 + static_cast<double>(i % 7);
  I32 ierr = 0;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    allocations += orva::allocation_probe::count([&] {
      for (I32 k = 1; k <= kEvaluations && ierr == 0; ++k) {
        orva::UPD_GLS_RESPONSES(x, fel, kNodes, kElements, 1, o.line_nodes, o.line_results, 0,
                                ierr);
        if (ierr == 0) {
          orva::hla_publish_slender(7, std::span<const double>(o.line_nodes).first(3 * kNodes),
                                    std::span<const double>(o.line_results).first(kElements), ierr);
        }
      }
    });
    benchmark::DoNotOptimize(o.line_results.data());
  }
  report(state, ierr, allocations, static_cast<double>(state.iterations()) * kEvaluations * kLines);
}

}  // namespace

BENCHMARK(BM_CatenarySystemRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneralLineRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
