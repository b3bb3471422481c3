#include "sysdesc/element_init.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/anchor_line_lookup.h"
#include "lines/catenary_record.h"
#include "lines/line_characteristic.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "numerics/table_interpolation.h"
#include "runadmin/defaults_file.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {
namespace {

namespace kelm = sysdb::kelm;
namespace relm = sysdb::relm;
namespace sy = sysdb::isys;

// A body's placement: position, then roll, pitch and yaw (the heading).
constexpr std::int32_t kPosWords = 6;
constexpr std::int32_t kHeading = 6;

// The fairlead in global axes: the body's rotation times the fairlead in body axes, plus the
// body position.
std::array<float, 3> fairlead(layout::RecordOf<relm::kLayout, const float> r,
                              View1<const float> pos) {
  std::array<float, 9> t{};
  TRAMAT(std::array<float, 3>{pos(4), pos(5), pos(6)}, t);
  std::array<float, 3> g{};
  TRGLOB(t, r.span(relm::kFairlead, 3), g);
  const View1 gv(g);
  for (std::int32_t k = 1; k <= 3; ++k) gv(k) += pos(k);
  return g;
}

// The far end at horizontal distance d along direction theta from the fairlead g.
void place_far_end(layout::RecordOf<relm::kLayout, float> r, const std::array<float, 3>& g, float d,
                   float theta) {
  r(relm::kAnchor) = g[0] + d * std::cos(theta);
  r.at(relm::kAnchor, 1) = g[1] + d * std::sin(theta);
}

// The elements of `v` from `start` on; refused (empty, ierr lowered) when start lies outside
// 1..size + 1: starts taken from records that were read.
template <class T>
std::span<T> tail(View1<T> v, std::int64_t start, std::int32_t& ierr) {
  if (start < 1 || start > static_cast<std::int64_t>(v.size()) + 1) {
    refuse_status(ierr);
    return {};
  }
  return v.from(static_cast<std::int32_t>(start)).all();
}
// The words of record r from k words on from its word w; refused as above.
template <class Kind, class T>
std::span<T> tail(layout::Record<Kind, T> r, layout::WordOf<Kind> w, std::int64_t k,
                  std::int32_t& ierr) {
  return tail(r.words(), layout::word_index(1, w, k), ierr);
}

// A line characteristic computed once and handed to every later line of the same inputs.
// Of a line of type 4 or 5, CHARLI (with the line statics under it) reads: the integer record,
// as far as its layout reaches, but the word that places the profiles in the line-
// characteristics array; the real record, as far as its layout reaches (anchor depth, table
// controls, segments, elongation curves, buoys), but the direction, the given distance, the
// fairlead and the anchor's horizontal position; the fairlead and the body's placement only
// through the fairlead's global height (and the angles' sines and cosines it leaves in its
// scratch); the profile area it overwrites; and the water density and buoy sizing, the same for
// every line of one call. It writes its table into the real record from word 15 on, the
// profiles, and its scratch: levels, distances, sines and cosines. Lines equal in all of that
// get the same words, bit for bit, so a later one takes the earlier one's words.
class SharedCharacteristics {
 public:
  // The real-record words CHARLI never reads nor writes: they may differ between lines that
  // share.
  static bool placement_word(std::int32_t w) {
    return w == relm::kDirection.position() || w == relm::kGivenDistance.position() ||
           (w >= relm::kFairlead.position() && w < relm::kFairlead.position() + 3) ||
           (w >= relm::kAnchor.position() && w < relm::kAnchor.position() + 2);
  }

  // The line's inputs, taken before its computation; false (nothing kept) for a line that
  // cannot share: another type, a record the layout refuses, a profile area too short.
  bool take_inputs(std::span<const std::int32_t> K, std::span<const float> R,
                   std::span<const float> prof, std::span<const float> pos,
                   std::span<const float> scratch) {
    pending_ = {};
    const View1<const std::int32_t> k(K);
    const View1<const float> r(R);
    const std::int32_t type = layout::record_view(kelm::kLayout, k).get_or(kelm::ITYELM, 0);
    CatenaryRecord rec;
    if ((type != kTypeCatenary && type != kTypeLineDynamics) ||
        !catenary_record(k, r.size(), rec) || pos.size() < kPosWords)
      return false;
    const std::int64_t profile_words = k(rec.profile_flag()) == 1 ? rec.profile_store_words() : 0;
    const std::int64_t scratch_words = static_cast<std::int64_t>(rec.NPTV) + rec.NPTH + 6;
    if (static_cast<std::int64_t>(prof.size()) < profile_words ||
        static_cast<std::int64_t>(scratch.size()) < scratch_words)
      return false;
    // The records end where the layout says (the spans may run on into the next element's).
    pending_.entry_word = rec.profile_start();
    pending_.k.assign(K.begin(), K.begin() + rec.int_words());
    pending_.r_in.assign(R.begin(), R.begin() + rec.real_words());
    pending_.profile_in.assign(prof.begin(), prof.begin() + profile_words);
    pending_.height = line_fairlead_height(R, pos);
    pending_.scratch_words = scratch_words;
    return true;
  }

  // Gives the line the results of the earlier line whose inputs equal the pending ones; false
  // (nothing written) when there is none.
  bool find(std::span<float> R, std::span<float> prof, std::span<float> scratch) {
    const View1<float> r(R);
    for (const Entry& e : done_) {
      if (!same(e)) continue;
      const View1<const float> out(e.r_out);
      for (std::int32_t w = 1; w <= out.size(); ++w)
        if (!placement_word(w)) r(w) = out(w);
      std::copy(e.profile_out.begin(), e.profile_out.end(), prof.begin());
      std::copy(e.scratch_out.begin(), e.scratch_out.end(), scratch.begin());
      return true;
    }
    return false;
  }

  // Keeps the pending line's results for the lines after it.
  void keep(std::span<const float> R, std::span<const float> prof,
            std::span<const float> scratch) {
    pending_.r_out.assign(R.begin(), R.begin() + static_cast<std::ptrdiff_t>(pending_.r_in.size()));
    pending_.profile_out.assign(prof.begin(), prof.begin() + pending_.profile_in.size());
    pending_.scratch_out.assign(scratch.begin(), scratch.begin() + pending_.scratch_words);
    done_.push_back(std::move(pending_));
    pending_ = {};
  }

 private:
  struct Entry {
    std::int64_t entry_word = 0;
    std::vector<std::int32_t> k;
    std::vector<float> r_in, profile_in, r_out, profile_out, scratch_out;
    float height = 0.0f;
    std::int64_t scratch_words = 0;
  };

  // Bit for bit: -0 differs from 0, and a NaN equals only its own bits.
  static bool same_bits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  }

  bool same(const Entry& e) const {
    const Entry& p = pending_;
    if (e.k.size() != p.k.size() || e.r_in.size() != p.r_in.size() ||
        e.profile_in.size() != p.profile_in.size() || e.entry_word != p.entry_word ||
        !same_bits(e.height, p.height))
      return false;
    for (std::size_t i = 0; i < p.k.size(); ++i)
      if (static_cast<std::int64_t>(i) + 1 != p.entry_word && e.k[i] != p.k[i]) return false;
    for (std::size_t i = 0; i < p.r_in.size(); ++i)
      if (!placement_word(static_cast<std::int32_t>(i) + 1) && !same_bits(e.r_in[i], p.r_in[i]))
        return false;
    for (std::size_t i = 0; i < p.profile_in.size(); ++i)
      if (!same_bits(e.profile_in[i], p.profile_in[i])) return false;
    return true;
  }

  static constexpr std::int32_t kTypeCatenary = 4;
  static constexpr std::int32_t kTypeLineDynamics = 5;
  Entry pending_;
  std::vector<Entry> done_;
};

// The size of the file behind `unit`, flushed; -1 for the console, a scratch file or a file
// whose size cannot be had. A characteristic is shared only when its computation printed
// nothing, so that the print file stays as it would be.
std::int64_t printed_bytes(std::int32_t unit) {
  const UnitInquiry inquiry = units().inquire(unit);
  if (!inquiry.connected || inquiry.name.empty()) return -1;
  units().flush(unit);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(inquiry.name, error);
  return error ? -1 : static_cast<std::int64_t>(size);
}

}  // namespace

ElementInitState& element_init_state() {
  return module_instance<ElementInitState>([] { element_init_state() = {}; });
}

void INIEL1(std::span<const std::int32_t> K, std::span<float> R, std::span<const float> POS,
            std::int32_t lpu, std::int32_t& ierr) {
  const auto k = layout::record_view(kelm::kLayout, View1<const std::int32_t>(K));
  const auto r = layout::record_view(relm::kLayout, View1<float>(R));
  const View1<const float> pos(POS);
  const std::int32_t mode = k(kelm::IMODE);
  std::int32_t label = 100;
  if (mode < 1 || mode > 5) {
    ierr = -1;
    return ERRMES("INIEL1", label, lpu, ierr);
  }
  if (mode >= 3) return;
  if (k(kelm::NPTV) != 1) {
    ierr = -1;
    return ERRMES("INIEL1", 200, lpu, ierr);
  }
  const std::array<float, 3> g = fairlead(r, pos);
  // The elongation at the pretension: ordinates from word 16, abscissae behind them.
  const std::int32_t np = k(kelm::NPTH);
  const std::int32_t nv = k(kelm::NPTV);
  label = 300;
  std::int32_t status = 0;
  const layout::RecordOf<relm::kLayout, const float> rc = r;
  const std::span<const float> ordinates = tail(rc, relm::kElongationTable, 0, status);
  const std::span<const float> abscissae =
      tail(rc, relm::kElongationTable, static_cast<std::int64_t>(np) + nv, status);
  float d = 0.0f;
  if (status == 0) PARINT(r(relm::kPretension), np, abscissae, ordinates, d, lpu, status);
  if (status < 0) {
    ierr = -1;
    return ERRMES("INIEL1", label, lpu, ierr);
  }
  const float h = d * std::cos(r(relm::kVerticalAngle));
  const float v = d * std::sin(r(relm::kVerticalAngle));
  // Mode 1 turns the direction with the body; mode 2 gives it in global axes.
  const float theta = r(relm::kDirection) + (mode == 1 ? pos(kHeading) : 0.0f);
  place_far_end(r, g, h, theta);
  r.at(relm::kAnchor, 2) = g[2] - v;
}

namespace {

// Modes 1 and 2 of a catenary line: the far end at the distance where the characteristic
// reaches the pretension at the vertical distance vdist(fairlead) (mode 1), or at the given
// distance (mode 2), along the line's direction turned with the body. False after the failure
// report under `name`; a mode outside 1..3 fails too.
template <class VerticalDistance>
bool place_line(std::string_view name, std::span<const std::int32_t> K, std::span<float> R,
                std::span<const float> POS, VerticalDistance vdist, std::int32_t lpu,
                std::int32_t& ierr) {
  const auto r = layout::record_view(relm::kLayout, View1<float>(R));
  const View1<const float> pos(POS);
  const std::int32_t mode =
      layout::record_view(kelm::kLayout, View1<const std::int32_t>(K))(kelm::IMODE);
  std::int32_t label = 100;
  if (mode >= 1 && mode <= 3) {
    if (mode == 3) return true;
    const std::array<float, 3> g = fairlead(r, pos);
    float d = r(relm::kGivenDistance);
    std::int32_t status = 0;
    if (mode == 1) HDINT(K, R, r(relm::kPretension), vdist(g), d, lpu, status);
    if (status >= 0) {
      place_far_end(r, g, d, r(relm::kDirection) + pos(kHeading));
      return true;
    }
    label = 500;
  }
  ierr = -1;
  ERRMES(name, label, lpu, ierr);
  return false;
}

}  // namespace

void INIEL3(std::span<const std::int32_t> K, std::span<float> R, std::span<const float> POS,
            float DEPTH, std::int32_t lpu, std::int32_t& ierr) {
  // The anchor lies on the sea floor.
  const auto vdist = [DEPTH](const std::array<float, 3>& g) { return DEPTH + g[2]; };
  if (!place_line("INIEL3", K, R, POS, vdist, lpu, ierr)) return;
  const auto r = layout::record_view(relm::kLayout, View1<float>(R));
  r.at(relm::kAnchor, 2) = -DEPTH;
}

void INIEL4(std::span<const std::int32_t> K, std::span<float> R, std::span<const float> POS,
            std::int32_t lpu, std::int32_t& ierr) {
  // The anchor depth was given.
  const float anchor_z =
      layout::record_view(relm::kLayout, View1<const float>(R)).at(relm::kAnchor, 2);
  const auto vdist = [anchor_z](const std::array<float, 3>& g) {
    return std::abs(g[2] - anchor_z);
  };
  place_line("INIEL4", K, R, POS, vdist, lpu, ierr);
}

void INIELM(std::int32_t NBDY, std::int32_t NIKBDY, std::int32_t NFIXBD, std::int32_t MAXELM,
            std::span<float> RLCHAR, std::span<const std::int32_t> IKBDY,
            std::span<const float> POSINI, std::span<std::int32_t> KELM, std::span<float> RELM,
            std::span<const std::int32_t> ISYS, std::span<const float> RSYS,
            std::span<std::int32_t> IWORK, std::span<float> RWORK, std::int32_t lscr,
            std::int32_t IPASS, std::int32_t lpu, std::int32_t& ierr) {
  namespace kb = sysdb::kbdy;
  namespace env = sysdb::env;
  const auto isys = layout::record_view(sy::kLayout, View1<const std::int32_t>(ISYS));
  const auto rsys = layout::record_view(env::kLayout, View1<const float>(RSYS));
  const View1<std::int32_t> kelm_all(KELM);
  const View1<float> relm_all(RELM);
  const View1<float> rwork(RWORK);
  const std::int32_t nikelm = isys(sy::NIKELM);
  const std::int32_t nirelm = isys(sy::NIRELM);
  ierr = 0;
  // The label of the latest catenary or cable element handled: a failure elsewhere reports it.
  std::int32_t label = 0;
  SharedCharacteristics shared;
  bool sharing = true;
  auto init_element = [&](std::int32_t b, std::int32_t i,
                          sysdb::kbdy::Record<const std::int32_t> body, View1<const float> pos) {
    std::int32_t status = 0;
    // Records are as long as their element needs: the last one may end before NIKELM or NIRELM
    // words, at the end of its array.
    const auto record = [&status](auto all, std::int32_t start, std::int32_t words) {
      const std::int32_t room = all.size() - start + 1;
      return all.subview(start, std::max(0, std::min(words, room)), status);
    };
    const auto k = layout::record_view(
        kelm::kLayout,
        record(kelm_all, body(kb::element_int_word(NFIXBD, i)), nikelm));
    const auto r = layout::record_view(
        relm::kLayout,
        record(relm_all, body(kb::element_real_word(NFIXBD, MAXELM, i)),
               nirelm));
    if (status < 0) {
      ierr = -1;
      return;
    }
    const std::int32_t kind = k(kelm::ITYELM);
    if (kind == kelm::kBerthingFender || kind == kelm::kBumper) return;
    if (kind == kelm::kCatenaryCharacteristic) {
      INIEL3(k.words().all(), r.words().all(), pos.all(), rsys(env::DEPTH), lpu, ierr);
      return;
    }
    if (kind < kelm::kFirstCatenaryLine || kind > kelm::kLastCatenaryLine) {
      INIEL1(k.words().all(), r.words().all(), pos.all(), lpu, ierr);
      return;
    }
    if (!run_flags().DEFAULTS_BATCH) {
      write_line(lscr, "");
      write_line(lscr, Line()
                           .x(5)
                           .a("Calculating line characteristics of line ")
                           .i(i, 3)
                           .a(" of body ")
                           .i(b, 2)
                           .str());
    }
    label = 4000;
    // The element's entry in the line-characteristics array and the three scratch parts.
    const std::int32_t np = k(kelm::NPTH);
    const std::int32_t nv = k(kelm::NPTV);
    const auto entry_word = kelm::ip1_word(k.get_or(kelm::NSEGM, 0), k.get_or(kelm::NBUOY, 0));
    const std::int32_t p = std::max<std::int32_t>(1, k.get_or(entry_word, 1));
    const std::span<float> lchar = tail(View1<float>(RLCHAR), p, status);
    const std::span<float> w2 = tail(rwork, static_cast<std::int64_t>(nv) + 1, status);
    const std::span<float> w3 = tail(rwork, static_cast<std::int64_t>(np) + nv + 1, status);
    if (status < 0 || entry_word.position() < 1 || entry_word.position() > k.size()) {
      ierr = -1;
      return;
    }
    bool computed = true, eligible = false;
    try {
      eligible =
          sharing && shared.take_inputs(k.words().all(), r.words().all(), lchar, pos.all(), RWORK);
      if (eligible && shared.find(r.words().all(), lchar, RWORK)) {
        ierr = 0;
        computed = false;
      }
    } catch (const std::bad_alloc&) {
      // Without room to compare, the line is computed as every line would be.
      shared = SharedCharacteristics();
      sharing = false;
    }
    if (computed) {
      const std::int64_t printed = eligible ? printed_bytes(lpu) : -1;
      ++element_init_state().characteristics_computed;
      CONADM(i, k.words().all(), r.words().all(), lchar, pos.all(), RWORK, w2, rsys(env::RHOW),
             RSYS, IWORK, w3, isys(sy::kLineStaticsCount), lscr, IPASS, lpu, ierr);
      if (ierr < 0) return;
      try {
        if (eligible && ierr == 0 && printed >= 0 && printed_bytes(lpu) == printed)
          shared.keep(r.words().all(), lchar, RWORK);
      } catch (const std::bad_alloc&) {
        shared = SharedCharacteristics();
        sharing = false;
      }
    }
    label = 4100;
    INIEL4(k.words().all(), r.words().all(), pos.all(), lpu, ierr);
  };
  for (std::int32_t b = 1; b <= NBDY; ++b) {
    const auto body =
        sysdb::record(sysdb::kbdy::kLayout, View1<const std::int32_t>(IKBDY), b, NIKBDY);
    const View1<const float> pos = sysdb::record(View1<const float>(POSINI), b, kPosWords);
    for (std::int32_t i = 1; i <= body(kb::NELM) && ierr >= 0; ++i) {
      init_element(b, i, body, pos);
      if (ierr < 0) {
        write_line(lpu, "");
        write_line(lpu, "     *** ERROR in initialization of positioning");
        write_line(lpu, "");
        write_line(lpu, Line().a("element no. :").i(i, 3).str());
      }
    }
    if (ierr < 0) break;
  }
  if (ierr < 0) {
    ierr = -1;
    ERRMES("INIELM", label, lpu, ierr);
  }
}

}  // namespace orva
