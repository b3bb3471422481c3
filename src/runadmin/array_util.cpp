#include "runadmin/array_util.h"

#include <algorithm>

#include "base/module_state.h"
#include "base/work_array.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {
namespace {

using IntWords = View1<const std::int32_t, std::int64_t>;
using RealWords = View1<const float, std::int64_t>;
using KelmWord = layout::word_t<sysdb::kelm::kLayout>;
using RelmWord = layout::word_t<sysdb::relm::kLayout>;

ARRAY_UTIL_ORVA::Layout& layout_state() {
  return module_instance<ARRAY_UTIL_ORVA::Layout>(ARRAY_UTIL_ORVA::reset_layout);
}

// Body i's record of KBDY.
layout::RecordOf<sysdb::kbdy::kLayout, const std::int32_t> body_record(IntWords kbdy,
                                                                        std::int32_t i) {
  return sysdb::record(sysdb::kbdy::kLayout, View1<const std::int32_t>(kbdy), i,
                       layout_state().nikbdy);
}

// Start of element k's integer record in KELM.
std::int32_t ipkelm(IntWords kbdy, std::int32_t i, std::int32_t k) {
  const auto& l = layout_state();
  return body_record(kbdy, i)(sysdb::kbdy::element_int_word(l.nfixbd, k));
}

std::int32_t iprelm(IntWords kbdy, std::int32_t i, std::int32_t k) {
  const auto& l = layout_state();
  return body_record(kbdy, i)(sysdb::kbdy::element_real_word(l.nfixbd, l.maxelm, k));
}

// Word w of element k's integer record.
std::int32_t kelm_word(IntWords kbdy, IntWords kelm, std::int32_t i, std::int32_t k, KelmWord w) {
  // The record starts ipkelm - 1 words into KELM.
  return layout::record_view(sysdb::kelm::kLayout, View1<const std::int32_t>(kelm))
      .at(w, ipkelm(kbdy, i, k) - 1);
}

std::int32_t type_of(IntWords kbdy, IntWords kelm, std::int32_t i, std::int32_t k) {
  return kelm_word(kbdy, kelm, i, k, sysdb::kelm::ITYELM);
}

// Segment and buoy counts of a catenary line, which place its trailing words.
struct LineCounts {
  std::int64_t nsegm;
  std::int64_t nbuoy;
};
LineCounts line_counts(IntWords kbdy, IntWords kelm, std::int32_t i, std::int32_t k) {
  return {kelm_word(kbdy, kelm, i, k, sysdb::kelm::NSEGM),
          kelm_word(kbdy, kelm, i, k, sysdb::kelm::NBUOY)};
}

struct TableSize {
  std::int64_t npth;
  std::int64_t nptv;
};
TableSize table_size(IntWords kbdy, IntWords kelm, std::int32_t i, std::int32_t k) {
  return {kelm_word(kbdy, kelm, i, k, sysdb::kelm::NPTH),
          kelm_word(kbdy, kelm, i, k, sysdb::kelm::NPTV)};
}

// Word w of element k's real record, or word `off` (from 0) of the block from w.
float relm_word(IntWords kbdy, RealWords relm, std::int32_t i, std::int32_t k, RelmWord w,
                std::int64_t off = 0) {
  return layout::record_view(sysdb::relm::kLayout, View1<const float>(relm))
      .at(w, static_cast<std::int32_t>(iprelm(kbdy, i, k) - 1 + off));
}

// n consecutive reals from word w of element k's real record into out. The counts come from
// the system file, so the table is checked against RELM in every build.
void copy_reals(IntWords kbdy, RealWords relm, std::int32_t i, std::int32_t k, RelmWord w,
                std::int64_t n, std::span<float> out) {
  if (n <= 0) return;
  // The words from w of a record read as one that starts at RELM's first word.
  const RealWords from_w(
      layout::record_view(sysdb::relm::kLayout, View1<const float>(relm)).from(w));
  const auto table = from_w.subview(iprelm(kbdy, i, k), n);
  assert_index(1, n, 1, static_cast<std::int64_t>(out.size()), Where::current());
  std::copy_n(table.begin(), std::min<std::size_t>(table.all().size(), out.size()), out.begin());
}

std::array<float, 3> three_reals(IntWords kbdy, RealWords relm, std::int32_t i, std::int32_t k,
                                 RelmWord w) {
  return {relm_word(kbdy, relm, i, k, w), relm_word(kbdy, relm, i, k, w, 1),
          relm_word(kbdy, relm, i, k, w, 2)};
}

}  // namespace

namespace INTEL_COMPATIBILITY_MOD {

std::int32_t VALIDATE_POINTER(std::int32_t ip) { return ip > 0 ? ip : 1; }

void SET_VALID_POINTER(std::span<std::int32_t> iptr, std::int32_t j) {
  auto& v = View1(iptr)(j);
  v = VALIDATE_POINTER(v);
}

void SET_VALID_POINTER_RANGE(std::span<std::int32_t> iptr, std::int32_t first,
                             std::int32_t last) {
  for (std::int32_t j = first; j <= last; ++j) SET_VALID_POINTER(iptr, j);
}

}  // namespace INTEL_COMPATIBILITY_MOD

namespace ARRAY_UTIL_ORVA {

void INITIALIZE_ORVA_ARRAY_UTIL(std::int32_t nikbdy, std::int32_t nfixbd, std::int32_t maxelm) {
  layout_state() = Layout{nikbdy, nfixbd, maxelm};
}

const Layout& layout() { return layout_state(); }

void reset_layout() { layout_state() = Layout{}; }

}  // namespace ARRAY_UTIL_ORVA

namespace ARRAY_UTIL_BODIES {

std::int32_t GET_NBDY(std::span<const std::int32_t> isys) {
  return layout::record_view(sysdb::isys::kLayout, View1<const std::int32_t>(isys))(
      sysdb::isys::NBDY);
}

std::int32_t GET_NELM(std::span<const std::int32_t> kbdy, std::int32_t i) {
  return body_record(IntWords(kbdy), i)(sysdb::kbdy::NELM);
}

}  // namespace ARRAY_UTIL_BODIES

namespace ARRAY_UTIL_POSITIONING_ELEMENTS {

std::int32_t GET_IPKELM(std::span<const std::int32_t> kbdy, std::int32_t i, std::int32_t k) {
  return ipkelm(kbdy, i, k);
}

std::int32_t GET_IPRELM(std::span<const std::int32_t> kbdy, std::int32_t i, std::int32_t k) {
  return iprelm(kbdy, i, k);
}

std::int32_t GET_ITYELM(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
                        std::int32_t i, std::int32_t k) {
  return type_of(kbdy, kelm, i, k);
}

bool IS_FORCE_ELONGATION(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
                         std::int32_t i, std::int32_t k) {
  return type_of(kbdy, kelm, i, k) == sysdb::kelm::kForceElongation;
}

bool IS_BERTHING_FENDER(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
                        std::int32_t i, std::int32_t k) {
  return type_of(kbdy, kelm, i, k) == sysdb::kelm::kBerthingFender;
}

bool IS_CATENARY_CHARACTERISTIC(std::span<const std::int32_t> kbdy,
                                std::span<const std::int32_t> kelm, std::int32_t i,
                                std::int32_t k) {
  return type_of(kbdy, kelm, i, k) == sysdb::kelm::kCatenaryCharacteristic;
}

bool IS_CATENARY_LINE(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
                      std::int32_t i, std::int32_t k) {
  const std::int32_t type = type_of(kbdy, kelm, i, k);
  return type >= sysdb::kelm::kFirstCatenaryLine && type <= sysdb::kelm::kLastCatenaryLine;
}

bool IS_BUMPER(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
               std::int32_t i, std::int32_t k) {
  return type_of(kbdy, kelm, i, k) == sysdb::kelm::kBumper;
}

}  // namespace ARRAY_UTIL_POSITIONING_ELEMENTS

namespace ARRAY_UTIL_CATENARY_LINES {

std::int32_t GET_NSEGM(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
                       std::int32_t i, std::int32_t k) {
  return kelm_word(kbdy, kelm, i, k, sysdb::kelm::NSEGM);
}

std::int32_t GET_NBUOY(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
                       std::int32_t i, std::int32_t k) {
  return kelm_word(kbdy, kelm, i, k, sysdb::kelm::NBUOY);
}

std::int32_t GET_NELTOT(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
                        std::int32_t i, std::int32_t k) {
  const auto c = line_counts(kbdy, kelm, i, k);
  return kelm_word(kbdy, kelm, i, k, sysdb::kelm::neltot_word(c.nsegm, c.nbuoy));
}

std::int32_t GET_ICPRO(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
                       std::int32_t i, std::int32_t k) {
  const auto c = line_counts(kbdy, kelm, i, k);
  return kelm_word(kbdy, kelm, i, k, sysdb::kelm::icpro_word(c.nsegm, c.nbuoy));
}

std::int32_t GET_KELM_IP1(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
                          std::int32_t i, std::int32_t k) {
  const auto c = line_counts(kbdy, kelm, i, k);
  return static_cast<std::int32_t>(
      layout::word_index(ipkelm(kbdy, i, k), sysdb::kelm::ip1_word(c.nsegm, c.nbuoy)));
}

std::int32_t GET_NPTH(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
                      std::int32_t i, std::int32_t k) {
  return kelm_word(kbdy, kelm, i, k, sysdb::kelm::NPTH);
}

std::int32_t GET_NPTV(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
                      std::int32_t i, std::int32_t k) {
  return kelm_word(kbdy, kelm, i, k, sysdb::kelm::NPTV);
}

std::array<float, 3> GET_FAIRLEAD_COORDINATE(std::span<const std::int32_t> kbdy,
                                             std::span<const std::int32_t> /*kelm*/,
                                             std::span<const float> relm, std::int32_t i,
                                             std::int32_t k) {
  return three_reals(kbdy, relm, i, k, sysdb::relm::kFairlead);
}

std::array<float, 3> GET_ANCHOR_COORDINATE(std::span<const std::int32_t> kbdy,
                                           std::span<const std::int32_t> /*kelm*/,
                                           std::span<const float> relm, std::int32_t i,
                                           std::int32_t k) {
  return three_reals(kbdy, relm, i, k, sysdb::relm::kAnchor);
}

float GET_THMIN(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
                std::span<const float> relm, std::int32_t i, std::int32_t k) {
  const auto t = table_size(kbdy, kelm, i, k);
  return relm_word(kbdy, relm, i, k, sysdb::relm::thmin_word(t.npth, t.nptv));
}

void GET_DISTH(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
               std::span<const float> relm, std::int32_t i, std::int32_t k,
               std::span<float> out) {
  const auto t = table_size(kbdy, kelm, i, k);
  copy_reals(kbdy, relm, i, k, sysdb::relm::kDistH, t.npth, out);
}

void GET_DISTV(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
               std::span<const float> relm, std::int32_t i, std::int32_t k,
               std::span<float> out) {
  const auto t = table_size(kbdy, kelm, i, k);
  copy_reals(kbdy, relm, i, k, sysdb::relm::distv_word(t.npth), t.nptv, out);
}

void GET_FORCE(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
               std::span<const float> relm, std::int32_t i, std::int32_t k,
               std::span<float> out) {
  const auto t = table_size(kbdy, kelm, i, k);
  copy_reals(kbdy, relm, i, k, sysdb::relm::force_word(t.npth, t.nptv),
             t.npth * t.nptv, out);
}

void GET_DAMP(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
              std::span<const float> relm, std::int32_t i, std::int32_t k,
              std::span<float> out) {
  const auto t = table_size(kbdy, kelm, i, k);
  copy_reals(kbdy, relm, i, k, sysdb::relm::damp_word(t.npth, t.nptv),
             t.npth * t.nptv, out);
}

void GET_ANG(std::span<const std::int32_t> kbdy, std::span<const std::int32_t> kelm,
             std::span<const float> relm, std::int32_t i, std::int32_t k,
             std::span<float> out) {
  const auto t = table_size(kbdy, kelm, i, k);
  copy_reals(kbdy, relm, i, k, sysdb::relm::ang_word(t.npth, t.nptv), t.npth * t.nptv,
             out);
}

}  // namespace ARRAY_UTIL_CATENARY_LINES

}  // namespace orva
