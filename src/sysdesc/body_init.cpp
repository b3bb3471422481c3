/*
 * Prepares the body data between reading the input and using it: presets the position words of the
 * body records, checks buoyancy corrections against stiffness, places articulated bodies, and lays
 * out the index of element forces. The presets must come before the input groups store their own
 * positions, since they overwrite what is there. The check and the force index read words and
 * counts that must already be filled in. Bodies are numbered from 1 throughout, and the routines
 * share no state beyond the arrays passed to them, apart from the identifier tables used to look
 * up names.
 */
#include "sysdesc/body_init.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"

namespace orva {
namespace {

namespace kb = sysdb::kbdy;
namespace art = sysdb::artstr;

// The body number of identifier `ref` of namespace `ins`: 0 with ierr set when the reference
// names no body.
std::int32_t body_of(std::int32_t ref, std::int32_t ins, std::int32_t& ierr) {
  // The lookup takes two steps: the reference gives a name in its own namespace, and that name
  // gives the number among the bodies. A successful call leaves ierr as it was, so the caller
  // clears it beforehand. The caller must test it before using the result, because body 0 would
  // give the position index 6 * (0 - 1) + 1 = -5.
  FixedText name(8);
  GET_CHID(ref, name, ins, ierr);
  if (ierr < 0) return 0;
  const std::int32_t body = GET_ID(name.view(), ORVA_NAMESPACE::kBodies);
  if (body <= 0) ierr = -1;
  return body > 0 ? body : 0;
}

// A total too large for the store stays too large for it instead of wrapping.
std::int32_t clamp_count(std::int64_t n) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Writes nothing but the words listed below, so other words of the record keep what the caller put
// there. The value 1 is the first position of an array counted from 1, which gives a body without
// data of some kind a position that can still be used to form a view.
void INIBDY(std::span<std::int32_t> IKBDY, std::int32_t NIKBDY, std::int32_t NBDY) {
  // The gravity switch and the position words, each 1 until its group stores the body's own.
  static constexpr std::array<kb::Word, 26> kPresetWords = {kb::kGravity,
                                                            kb::kAmasStart,
                                                            kb::kRetardationStart,
                                                            kb::kStifStart,
                                                            kb::kDmplStart,
                                                            kb::kDmpqStart,
                                                            kb::kF1trStart,
                                                            kb::kR1trStart,
                                                            kb::kWicoStart,
                                                            kb::kC1coStart,
                                                            kb::kC2coStart,
                                                            kb::kWadrStart,
                                                            kb::kPresetPosition,
                                                            kb::kRsmlStart,
                                                            kb::kDpRecord,
                                                            kb::kDpRealRecord,
                                                            kb::kFirstRetardationTerm,
                                                            kb::kSlenderStart,
                                                            kb::kRdhfStart,
                                                            kb::kWaddStart,
                                                            kb::kRqtfStart,
                                                            kb::kNewerDampingStart,
                                                            kb::kDepthHeaderStart,
                                                            kb::kDepthTableStart,
                                                            kb::kElementMatrixStart,
                                                            kb::kDiffractedApplication};
  for (std::int32_t i = 1; i <= NBDY; ++i) {
    const auto r = sysdb::record(sysdb::kbdy::kLayout, View1<std::int32_t>(IKBDY), i, NIKBDY);
    for (const kb::Word w : kPresetWords) r(w) = 1;
  }
}

// Counts the bodies with buoyancy corrections and requires a stiffness for each of them. It stops
// at the first body without one, and NCOUNT then holds the number accepted before it. With NBCBDY
// = {2, 0, 1} and stiffness for body 1 alone, NCOUNT is 1 and ierr is -1; with stiffness for body
// 3 as well, NCOUNT is 2.
void CKNBC(std::int32_t NIRBDY, std::int32_t NBDY, std::span<const std::int32_t> IRBDY,
           std::span<const std::int32_t> NBCBDY, std::int32_t& NCOUNT, std::int32_t lpu,
           std::int32_t& ierr) {
  const View1<const std::int32_t> nbc(NBCBDY);
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= NBDY; ++i) {
    const bool stiffness = sysdb::record(sysdb::irbdy::kLayout, View1<const std::int32_t>(IRBDY), i,
                                         NIRBDY)(sysdb::irbdy::kStiffnessGiven) != 0;
    // Bodies without corrections are passed over whether or not they have a stiffness. A positive
    // entry counts as one body, whatever its size.
    if (nbc(i) <= 0) continue;
    if (stiffness) {
      ++count;
      continue;
    }
    FixedText name(8);
    // The name is wanted for the message alone, so the status of its lookup is kept apart from
    // ierr and does not affect the outcome.
    std::int32_t status = 0;
    GET_CHID(i, name, ORVA_NAMESPACE::kBodies, status);
    NCOUNT = count;
    ierr = -1;
    write_line(lpu, "");
    write_line(lpu, " *** ERROR ***");
    write_line(lpu, Line()
                        .x(5)
                        .a("Non-linear buoyancy correction data")
                        .a(" is given for body <")
                        .a(name.view())
                        .a(">")
                        .str());
    write_line(lpu, Line().x(5).a("Hydrostatic stiffness has to be given for this body.").str());
    write_line(lpu, "");
    return;
  }
  NCOUNT = count;
  ierr = 0;
}

// Places each slave body so that its joint meets the master's, working through the joints in table
// order. The master's position is read from POSINI as it stands, so in a chain the joint that
// places a body must come before the joints where that body is master. On an error the slaves
// placed earlier keep their new positions, and the failing one is left as it was.
void INI_ARTSTR(std::span<const std::int32_t> IART, std::span<const float> RART, std::int32_t NART,
                std::int32_t NRART, std::span<float> POSINI, std::int32_t lpu, std::int32_t& ierr) {
  // The table is stored field by field with NART entries for each field, so the index of the last
  // joint's kDof entry is also the length of the view. With no joints both this view and the loop
  // are empty.
  const View1<const std::int32_t> iart = View1<const std::int32_t>(IART).subview(
      1, NART > 0 ? static_cast<std::int32_t>(art::entry(art::kDof.position(), NART, NART)) : 0);
  const View1<const float> rart = View1<const float>(RART).subview(1, NRART > 0 ? NRART : 0);
  const View1<float> posini(POSINI);
  std::int32_t label = 0;
  ierr = 0;
  for (std::int32_t i = 1; i <= NART && ierr >= 0; ++i) {
    // Both ends are resolved to bodies and the joint's reals found before anything is placed.
    label = 100;
    const std::int32_t master = body_of(iart(art::entry(art::kMaster.position(), i, NART)),
                                        ORVA_NAMESPACE::kArticulatedMasters, ierr);
    if (ierr < 0) break;
    // POSINI holds six reals for each body, three coordinates and then three angles, so body 3
    // starts at 13. The slave's view below is cut the same way and is where the result is written.
    const View1<float> mpos = posini.subview(6 * (master - 1) + 1, 6, ierr);
    const View1<const float> joint = rart.subview(
        iart(art::entry(art::kRealPosition.position(), i, NART)), art::kJointReals, ierr);
    if (ierr < 0) break;
    label = 200;
    const std::int32_t slave = body_of(iart(art::entry(art::kSlave.position(), i, NART)),
                                       ORVA_NAMESPACE::kArticulatedTexts, ierr);
    if (ierr < 0) break;
    const View1<float> spos = posini.subview(6 * (slave - 1) + 1, 6, ierr);
    if (ierr < 0) break;

    // The joint: slave point p, master point q, and the joint's value b along or about the
    // master axis of its degree of freedom.
    std::array<double, 3> joint_angles{};
    std::array<float, 3> minus_p{};
    std::array<float, 3> q{};
    for (std::int32_t k = 1; k <= 3; ++k) {
      // The slave point enters with its sign reversed because the path runs from the joint back to
      // the slave's origin.
      minus_p[k - 1] = -joint(art::kSlavePoint + k);
      q[k - 1] = joint(art::kMasterPoint + k);
    }
    const float b = joint(art::kInitialValue + 1);
    const std::int32_t dof = iart(art::entry(art::kDof.position(), i, NART));
    // A translation shifts the joint point along a master axis; a rotation goes into the joint
    // angles instead, so freedom 6 sets the third angle. For any other number the joint value has
    // no effect.
    if (dof >= 1 && dof <= 3) q[dof - 1] += b;
    if (dof >= 4 && dof <= 6) joint_angles[dof - 4] = b;

    // Rotations in double precision; positions in single.
    std::array<double, 9> jd{};
    std::array<double, 9> tmd{};
    D_TRAMAT(joint_angles, jd);
    const std::array<double, 3> master_angles = {mpos(4), mpos(5), mpos(6)};
    D_TRAMAT(master_angles, tmd);
    std::array<float, 9> jf{};
    std::array<float, 9> tmf{};
    for (std::size_t k = 0; k < 9; ++k) {
      jf[k] = static_cast<float>(jd[k]);
      tmf[k] = static_cast<float>(tmd[k]);
    }
    std::array<float, 3> r{};
    TRGLOB(jf, minus_p, r);
    // In master axes the slave's origin is q + J * (-p). With q = (10,0,0), p = (2,0,0), freedom 1
    // and b = 1, q becomes (11,0,0) and r is (9,0,0). The master's rotation is applied afterwards,
    // since r is still measured along its axes.
    for (std::size_t k = 0; k < 3; ++k) r[k] = q[k] + r[k];
    std::array<float, 3> offset{};
    TRGLOB(tmf, r, offset);

    std::array<double, 9> m{};
    const Matrix1<const double> tm(tmd, 3, 3), j(jd, 3, 3);
    const Matrix1<double> mm(m, 3, 3);
    for (std::int32_t c = 1; c <= 3; ++c) {
      for (std::int32_t row = 1; row <= 3; ++row) {
        double s = 0.0;
        // The master's matrix stands on the left because the joint rotation is given in master
        // axes; swapping the factors would change the result whenever both rotations are present.
        for (std::int32_t k = 1; k <= 3; ++k) s += tm(row, k) * j(k, c);
        mm(row, c) = s;
      }
    }
    std::array<double, 3> angles{};
    ROT2EUL(m, angles);

    const View1 off(offset);
    const View1 ang(angles);
    for (std::int32_t k = 1; k <= 3; ++k) {
      spos(k) = mpos(k) + off(k);
      spos(3 + k) = static_cast<float>(ang(k));
    }
  }
  // Called on success as well, so ierr tells ERRMES whether something failed. The label gives the
  // stage: 100 for the master and the joint's reals, 200 for the slave.
  ERRMES("INI_AR", label, lpu, ierr);
}

// Writes one record of seven words for each body: the start of its part, then its six counts. With
// three items on body 1 and two on body 2, the starts are 1 and 1 + 7 * 3 = 22, and NTOTAL is 35.
void INI_IPELFO(std::span<std::int32_t> IPELFO, std::int32_t NIKBDY,
                std::span<const std::int32_t> IKBDY, std::int32_t NBDY, std::int32_t& NTOTAL) {
  static constexpr std::array<kb::Word, 6> kCounts = {
      kb::kCouplingEnds,      kb::NELM, kb::kThrusterCount, kb::kLineEnds, kb::kSpecifiedForceCount,
      kb::kExternalForceCount};
  // This 7 is the record length, one start plus six counts. It is unrelated to the 7 in the
  // running total below, which is the space taken by one item, so adding a count changes this one
  // alone.
  constexpr std::int32_t kWords = 1 + static_cast<std::int32_t>(kCounts.size());
  std::int64_t next = 1;
  for (std::int32_t j = 1; j <= NBDY; ++j) {
    const auto body =
        sysdb::record(sysdb::kbdy::kLayout, View1<const std::int32_t>(IKBDY), j, NIKBDY);
    const View1<std::int32_t> out = sysdb::record(View1<std::int32_t>(IPELFO), j, kWords);
    out(1) = clamp_count(next);
    std::int64_t items = 0;
    for (std::size_t k = 0; k < kCounts.size(); ++k) {
      out(2 + static_cast<std::int32_t>(k)) = body(kCounts[k]);
      items += body(kCounts[k]);
    }
    next += 7 * items;
    // The running total is held at the limit after each body so that it cannot grow further. Once
    // that happens, later bodies start at the limit and NTOTAL comes out one below it.
    if (next > std::numeric_limits<std::int32_t>::max())
      next = std::numeric_limits<std::int32_t>::max();
  }
  NTOTAL = clamp_count(next - 1);
}

}  // namespace orva
