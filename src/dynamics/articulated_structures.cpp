#include "dynamics/articulated_structures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/views.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_couplings.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ar = articulated;
namespace art = sysdb::artstr;
namespace da = dynarr;
namespace ip = sysdb::ipdms;
namespace bs = body_state;

// Body number of the name with identifier `ref` in namespace `ins`; 0 when it is none.
I32 body_of(I32 ref, I32 ins) {
  std::array<char, 8> name{};
  I32 status = 0;
  GET_CHID(ref, name, ins, status);
  if (status < 0) return 0;
  const I32 body = GET_ID(std::string_view(name.data(), name.size()), ORVA_NAMESPACE::kBodies);
  return body > 0 ? body : 0;
}

// The member's motion-control word begins with NRU.
bool driven(I32 ref) {
  std::array<char, 5> word{};
  I32 status = 0;
  GET_CHID(ref, word, ORVA_NAMESPACE::kArticulatedTexts, status);
  return status >= 0 && std::string_view(word.data(), 3) == "NRU";
}

// 3 x 3 double matrices, column by column.
using M3 = std::array<double, 9>;
M3 product(const M3& a_s, const M3& b_s, bool transpose_a) {
  const Matrix1<const double> a(a_s, 3, 3), b(b_s, 3, 3);
  M3 c_s{};
  const Matrix1<double> c(c_s, 3, 3);
  for (I32 j = 1; j <= 3; ++j) {
    for (I32 i = 1; i <= 3; ++i) {
      double s = 0.0;
      for (I32 k = 1; k <= 3; ++k) s += (transpose_a ? a(k, i) : a(i, k)) * b(k, j);
      c(i, j) = s;
    }
  }
  return c_s;
}

std::array<float, 9> to_float(const M3& m) {
  std::array<float, 9> f{};
  std::transform(m.begin(), m.end(), f.begin(), [](double v) { return static_cast<float>(v); });
  return f;
}

M3 rotation_of(const View1<const double>& angles) {
  M3 t{};
  D_TRAMAT(angles.all(), t);
  return t;
}

struct Members {
  I32 nart = 0;
  View1<const I32> iart;
  View1<const float> rart;
  // Row k of block b (the blocks are columns of NART rows).
  I32 block(layout::word_t<art::kLayout> b, I32 k) const {
    return iart(art::entry(b.position(), k, nart));
  }
  I32 block(layout::word_t<ar::kBlockLayout> b, I32 k) const {
    return iart(art::entry(b.position(), k, nart));
  }
};

// The element holding body b, when it holds nothing else; 0 otherwise.
I32 single_body_element(std::span<I32> iwa, I32 b) {
  const View1<const I32> start = dms::array_view<I32>(iwa, da::kSystemStart);
  const View1<const I32> mnpc = dms::array_view<I32>(iwa, da::kMnpc);
  for (I32 e = 1; e < start.size(); ++e) {
    for (I32 p = start(e); p < start(e + 1); ++p) {
      if (mnpc(p) == b) return start(e + 1) - start(e) == 1 ? e : 0;
    }
  }
  return 0;
}

}  // namespace

void articulated_joint(std::span<const float> REALS, I32 NSEQ, bool DRIVEN, float T,
                       float& POSITION, float& RATE) {
  const auto r = layout::record_view(ar::kRealLayout, View1<const float>(REALS));
  float p = 0.0f, q = 0.0f;
  for (I32 s = 1; DRIVEN && s <= NSEQ; ++s) {
    const View1<const float> seq =
        r.from(ar::kFirstSequence).part(ar::kSequenceWords * (s - 1) + 1, ar::kSequenceWords);
    const float ts = seq(1), te = seq(2), v = seq(3), t1 = seq(5), t2 = seq(6), tr = seq(7);
    if (T <= ts) continue;
    if (T < t1) {
      const double a = kPiSingle * (T - ts) / tr;
      p += static_cast<float>(v / 2 * ((T - ts) - tr / kPiSingle * std::sin(a)));
      q += static_cast<float>(v / 2 * (1 - std::cos(a)));
    } else if (T < t2) {
      p += v * (tr / 2 + (T - t1));
      q += v;
    } else if (T < te) {
      const double a = kPiSingle * (T - t2) / tr;
      p += static_cast<float>(v *
                              ((tr / 2 + t2 - t1) + ((T - t2) + tr / kPiSingle * std::sin(a)) / 2));
      q += static_cast<float>(v - v / 2 * (1 - std::cos(a)));
    } else {
      p += v * (t2 - ts);
    }
  }
  POSITION = r(ar::kInitialPosition) + p;
  RATE = q;
}

void ARTSTR(I32 MODE, double T, std::span<I32> IWA, I32 LPU, I32& ierr) {
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        View1<const I32>(dms::array_view<I32>(IWA, ip::ISYS)));
  Members m;
  m.nart = isys(sysdb::isys::NART);
  if (m.nart <= 0) return;
  I32 label = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("ARTSTR", label, LPU, ierr);
  };
  I32 status = 0;
  m.iart = dms::array_view<I32>(IWA, ip::KJNT).subview(1, ar::kBlocks * m.nart, status);
  if (status < 0) return fail();
  m.rart = dms::array_view<float>(IWA, ip::RJNT);
  const View1<double> state = dms::array_view<double>(IWA, da::STATE);
  const View1<double> bodtra = dms::array_view<double>(IWA, da::BODTRA);
  const View1<double> velloc = dms::array_view<double>(IWA, da::VELLOC);

  if (MODE == 1) {
    for (I32 k = 1; k <= m.nart; ++k) {
      const I32 nseq = m.block(ar::kSequences, k);
      label = 0;
      const auto rec = layout::record_view(
          ar::kRealLayout,
          m.rart.subview(m.block(art::kRealPosition, k),
                         ar::kFirstSequence.position() - 1 + ar::kSequenceWords * std::max(nseq, 0),
                         status));
      if (status < 0) return fail();
      float coord = 0.0f, rate = 0.0f;
      articulated_joint(rec.words().all(), nseq, driven(m.block(ar::kControlWord, k)),
                        static_cast<float>(T), coord, rate);
      const I32 mode = m.block(art::kDof, k);
      std::array<float, 3> q_s{}, p_s{}, trans_rate_s{}, ang_rate_s{};
      const View1<float> q(q_s), p(p_s), trans_rate(trans_rate_s), ang_rate(ang_rate_s);
      for (I32 i = 1; i <= 3; ++i) {
        q(i) = rec.at(ar::kMasterPoint, i - 1);
        p(i) = rec.at(ar::kLocalPoint, i - 1);
      }
      std::array<double, 3> rel{};
      const View1<double> relv(rel);
      if (mode >= 1 && mode <= 3) {
        q(mode) += coord;
        trans_rate(mode) = rate;
      } else if (mode >= 4 && mode <= 6) {
        relv(mode - 3) = coord;
        ang_rate(mode - 3) = rate;
      }
      M3 r_d{};
      D_TRAMAT(rel, r_d);
      const std::array<float, 9> r_f = to_float(r_d);
      std::array<float, 3> arm_s{};
      const View1<float> arm(arm_s);
      TRGLOB(r_f, p_s, arm_s);
      for (I32 i = 1; i <= 3; ++i) arm(i) = q(i) - arm(i);

      label = 100;
      const I32 master = body_of(m.block(art::kMaster, k), ORVA_NAMESPACE::kArticulatedMasters);
      if (master == 0) return fail();
      const bs::Record<double> ms = sysdb::record(bs::kLayout, state, master, bs::kWords);
      const M3 tm = rotation_of(ms.part(bs::kRoll, 3));
      const std::array<float, 9> tm_f = to_float(tm);
      std::array<float, 3> w_s{}, wm_s{};
      const View1<const double> mvel = sysdb::record(View1<const double>(velloc), master, 6);
      const View1<float> wm(wm_s);
      for (I32 i = 1; i <= 3; ++i) wm(i) = static_cast<float>(mvel(i + 3));
      TRGLOB(tm_f, wm_s, w_s);

      label = 200;
      const I32 member = body_of(m.block(art::kSlave, k), ORVA_NAMESPACE::kArticulatedTexts);
      if (member == 0) return fail();
      const bs::Record<double> s = sysdb::record(bs::kLayout, state, member, bs::kWords);
      const M3 t = product(tm, r_d, false);
      std::array<double, 3> angles{};
      ROT2EUL(t, angles);
      const View1<const double> av(angles);
      for (I32 i = 1; i <= 3; ++i) s.at(bs::kRoll, i - 1) = av(i);
      D_TRAMAT(angles, sysdb::record(bodtra, member, 9).all());

      std::array<float, 3> offset_s{}, carried_s{}, turn_s{};
      const View1<float> offset(offset_s), carried(carried_s), turn(turn_s);
      const View1<const float> w(w_s);
      TRGLOB(tm_f, arm_s, offset_s);
      TRGLOB(tm_f, trans_rate_s, carried_s);
      turn(1) = w(2) * offset(3) - w(3) * offset(2);
      turn(2) = w(3) * offset(1) - w(1) * offset(3);
      turn(3) = w(1) * offset(2) - w(2) * offset(1);
      for (I32 i = 1; i <= 3; ++i) {
        s.at(bs::kX, i - 1) = static_cast<float>(ms.at(bs::kX, i - 1)) + offset(i);
        s.at(bs::kXDot, i - 1) = static_cast<float>(ms.at(bs::kXDot, i - 1)) + carried(i) + turn(i);
      }
      std::array<float, 3> lin_s{}, ang_s{};
      TRLOC(r_f, trans_rate_s, lin_s);
      TRLOC(r_f, ang_rate_s, ang_s);
      const View1<double> vel = sysdb::record(velloc, member, 6);
      const View1<const float> lin(lin_s), ang(ang_s);
      for (I32 i = 1; i <= 3; ++i) {
        vel(i) = lin(i);
        vel(i + 3) = ang(i);
      }
    }
    return;
  }

  if (MODE != 2) return;
  const View1<double> bm = dms::array_view<double>(IWA, da::BM);
  const View1<double> bf = dms::array_view<double>(IWA, da::BF);
  const View1<const I32> ipbmbf_v = dms::array_view<I32>(IWA, da::IPBMBF);
  const Matrix1<const I32> ipbmbf(ipbmbf_v.data(), 3, ipbmbf_v.size() / 3);
  for (I32 k = 1; k <= m.nart; ++k) {
    label = 300;
    I32 master = body_of(m.block(art::kMaster, k), ORVA_NAMESPACE::kArticulatedMasters);
    if (master == 0) return fail();
    // Up the chain to the first master that is not itself a member (at most NART steps, so
    // that a loop in the data cannot hang the evaluation).
    for (I32 step = 1; step <= m.nart; ++step) {
      I32 up = 0;
      for (I32 j = 1; j <= m.nart && up == 0; ++j) {
        if (body_of(m.block(art::kSlave, j), ORVA_NAMESPACE::kArticulatedTexts) == master) {
          up = body_of(m.block(art::kMaster, j), ORVA_NAMESPACE::kArticulatedMasters);
          if (up == 0) return fail();
        }
      }
      if (up == 0) break;
      master = up;
    }
    const bs::Record<const double> ms =
        sysdb::record(bs::kLayout, View1<const double>(state), master, bs::kWords);
    const M3 tm = rotation_of(ms.part(bs::kRoll, 3));

    label = 400;
    const I32 member = body_of(m.block(art::kSlave, k), ORVA_NAMESPACE::kArticulatedTexts);
    if (member == 0) return fail();
    const bs::Record<const double> s =
        sysdb::record(bs::kLayout, View1<const double>(state), member, bs::kWords);
    const M3 r = product(tm, rotation_of(s.part(bs::kRoll, 3)), true);
    std::array<float, 3> d_s{}, arm_s{};
    const View1<float> d(d_s);
    for (I32 i = 1; i <= 3; ++i) {
      d(i) = static_cast<float>(s.at(bs::kX, i - 1)) - static_cast<float>(ms.at(bs::kX, i - 1));
    }
    TRLOC(to_float(tm), d_s, arm_s);
    const View1<const float> arm(arm_s);

    // D = diag(R, R); E = [[I, S(r)-transposed], [0, I]].
    std::array<double, 36> d_m{}, e_m{};
    const Matrix1<double> dm(d_m, 6, 6), em(e_m, 6, 6);
    const Matrix1<const double> rm(r, 3, 3);
    for (I32 j = 1; j <= 3; ++j) {
      for (I32 i = 1; i <= 3; ++i) {
        dm(i, j) = rm(i, j);
        dm(i + 3, j + 3) = rm(i, j);
      }
    }
    for (I32 i = 1; i <= 6; ++i) em(i, i) = 1.0;
    em(1, 5) = arm(3);
    em(1, 6) = -arm(2);
    em(2, 4) = -arm(3);
    em(2, 6) = arm(1);
    em(3, 4) = arm(2);
    em(3, 5) = -arm(1);

    label = 500;
    const I32 to = single_body_element(IWA, master), from = single_body_element(IWA, member);
    if (to == 0 || from == 0) return fail();
    TRAST(bm.span(ipbmbf(1, to), 36), bf.span(ipbmbf(2, to), 6), 6, bm.span(ipbmbf(1, from), 36),
          bf.span(ipbmbf(2, from), 6), 6, d_m, e_m);
  }
}

}  // namespace orva
