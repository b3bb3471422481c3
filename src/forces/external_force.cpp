/*
 * Evaluates one external force of a body and leaves it in F as forces and moments in body axes
 * about the body origin, with a seven-value result in X: the force magnitude, then six components.
 * The force's kind decides whether a dynamic run gets its vector from a user library, from stored
 * input series or from co-simulation objects. New values are first written into the force's real
 * record and then read back from it, so a run that fetches nothing uses the values already there.
 * Library and input-series forces may finally be published to the co-simulation.
 */
#include "forces/external_force.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/errmes.h"
#include "base/module_state.h"
#include "base/views.h"
#include "extlink/ext_states.h"
#include "extlink/hla_objects.h"
#include "base/units.h"
#include "extlink/user_libraries.h"
#include "forces/sample_interpolation.h"
#include "numerics/vector_helpers.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace kx = sysdb::kxfo;
namespace rx = sysdb::rxfo;
namespace da = dynarr;
namespace es = EXTSTATES;

constexpr std::string_view kName = "FOEXT ";
constexpr I32 kDynamicProgram = 3;
constexpr std::size_t kStringLength = 120;
using Six = std::array<double, 6>;
using Six32 = std::array<float, 6>;

// The input strings of the force being evaluated, 120 characters each; grown to the largest
// count met, so that later evaluations allocate nothing.
struct ExternalForceTexts {
  std::string strings;
};
// Declared ahead because the accessor hands this function to module_instance while the function
// itself calls the accessor.
void reset_external_force_texts();
ExternalForceTexts& external_force_texts() {
  return module_instance<ExternalForceTexts>(reset_external_force_texts);
}
void reset_external_force_texts() { external_force_texts() = {}; }

// Number of the force's routine among the user-routine slots: one per body first, then the
// external forces of the bodies that hold them, body after body.
I32 routine_slot(layout::RecordOf<sysdb::isys::kLayout, const I32> isys, View1<const I32> kbdy_all,
                 View1<const I32> irbdy_all, I32 ibody, I32 j) {
  const I32 nbdy = isys(sy::NBDY), nikbdy = isys(sy::NIKBDY), nirbdy = isys(sy::NIRBDY);
  // Bodies whose option is not 1 add no slots. With 3 bodies, 2 forces on body 1 and the option
  // off on body 2, force 1 of body 3 gets slot 3 + 2 + 1 = 6.
  I32 slot = nbdy;
  for (I32 b = 1; b < ibody; ++b) {
    const I32 option = sysdb::record(sysdb::irbdy::kLayout, irbdy_all, b, nirbdy)
                           .get_or(sysdb::irbdy::kExternalForceGroup, 0);
    if (option == 1)
      slot += sysdb::record(sysdb::kbdy::kLayout, kbdy_all, b, nikbdy)(kb::kExternalForceCount);
  }
  return slot + j;
}

// Six values of the force (forces, then moments) turned from global into body axes.
Six to_body(const Six& v, std::span<const double> gamma) {
  Six b = v;
  TTV3(std::span(b).first(3), gamma);
  TTV3(std::span(b).subspan(3, 3), gamma);
  return b;
}

// The moment of force F at attack point P added to the moment of V.
void add_lever(Six& v, const std::array<double, 3>& p) {
  // Both vectors must already be in the same axes. A force (5, 0, 0) at (0, 0, 10) adds the moment
  // (0, 50, 0); the force part stays as it was, so the magnitude does not depend on the attack
  // point.
  std::array<double, 3> m{};
  DP_XVECPR(p, std::span<const double>(v).first(3), m);
  for (std::size_t c = 0; c < 3; ++c) v[3 + c] += m[c];
}

double magnitude(const Six& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

void FOEXT(std::span<I32> IWA, I32 IBODY, I32 J, const ExternalForceCall& CALL,
           std::span<double> F, std::span<float> X, I32& ierr) {
  // Cleared before anything can fail, so an error ahead of the final copy leaves F zero. A failed
  // publication comes after that copy and returns ierr -1 with F filled.
  std::fill(F.begin(), F.end(), 0.0);
  std::fill(X.begin(), X.end(), 0.0f);
  const I32 lpu = CALL.lpu;
  I32 label = 800;
  // Captures label by reference: each stage sets it before its work, and the report carries the
  // value current at the time of failure.
  const auto fail = [&] {
    ierr = -1;
    ERRMES(kName, label, lpu, ierr);
  };
  const bool dynamic = CALL.iprog == kDynamicProgram;
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const View1<const I32> kbdy_all = dms::array_view<const I32>(IWA, ip::KBDY);
  const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, kbdy_all, IBODY, isys(sy::NIKBDY));
  const kb::Lists lists{isys(sy::NFIXBD), isys(sy::MAXELM), isys(sy::MAXTHR), isys(sy::MAXSPF),
                        isys(sy::MAXCPL), isys(sy::MAXJNT), isys(sy::MAXXFO)};
  const View1<I32> kxfo_all = dms::array_view<I32>(IWA, ip::KXFO);
  const View1<float> rxfo_all = dms::array_view<float>(IWA, ip::RXFO);
  I32 status = 0;
  const I32 kpos = kbdy(lists.xfo_int(J));
  // The record's length depends on counts held in its own fixed words, so these are viewed first
  // and the full record, with NINT parameters and NSTR string identifiers, is taken in a second
  // step.
  const auto head =
      layout::record_view(kx::kLayout, kxfo_all.subview(kpos, kx::kFixedWords, status));
  if (status < 0) return fail();
  const I32 nint = head(kx::NINT), nrea = head(kx::NREA), nsto = head(kx::NSTO);
  const I32 nstr = head(kx::NSTR);
  const auto kxfo = layout::record_view(
      kx::kLayout, kxfo_all.subview(kpos, kx::kFixedWords + nint + nstr, status));
  const auto rxfo = layout::record_view(
      rx::kLayout, rxfo_all.subview(kbdy(lists.xfo_real(J)),
                                    rx::kFixedWords + nrea, status));
  if (status < 0) return fail();
  // The second real record: the force's storage parameters, kept by the dynamic program only.
  std::span<float> xsto;
  // When the force has no storage words or the array does not exist, xsto stays empty and the
  // library call gets the address of a dummy zero instead.
  const View1<float> xsto_all = dms::array_view<float>(IWA, da::kExternalStorage);
  if (nsto > 0 && !xsto_all.empty()) {
    xsto = xsto_all.subview(kbdy(lists.xfo_storage(J)), nsto, status).all();
    if (status < 0) return fail();
  }
  const I32 kind = kxfo(kx::kKind), frame = kxfo(kx::kFrame);
  const std::array<double, 3> p = {rxfo(rx::XLXF), rxfo(rx::YLXF), rxfo(rx::ZLXF)};
  const View1<double> state_all = dms::array_view<double>(IWA, da::STATE);
  const View1<double> gamma_all = dms::array_view<double>(IWA, da::BODTRA);
  const std::span<const double> gamma = sysdb::record(gamma_all, IBODY, 9).all();
  const View1<float> xv(X);

  // 1. The body and the input strings.
  if (IBODY <= es::allocated().nb) es::UPD_EXT_BODY(IBODY);
  label = 300;
  std::string& texts = external_force_texts().strings;
  // Room for one string is kept even when nstr is 0, so the library is still handed a real buffer.
  // Two strings need 240 characters.
  if (texts.size() < kStringLength * static_cast<std::size_t>(std::max(nstr, 1))) {
    texts.assign(kStringLength * static_cast<std::size_t>(std::max(nstr, 1)), ' ');
  }
  // String identifiers follow the integer parameters: with nint = 3 the parameters take offsets 0
  // to 2 and the first string is at offset 3.
  for (I32 s = 1; s <= nstr; ++s) {
    GET_CHID(
        kxfo.at(kx::kParameters, nint + s - 1),
        std::span(texts).subspan(kStringLength * static_cast<std::size_t>(s - 1), kStringLength),
        ORVA_NAMESPACE::kExternalForceInputs, status);
    if (status != 0) return fail();
  }

  Six v{};  // the vector as given, in its own frame
  // Reads the record when called, so it has to run after a branch has stored its new components
  // there.
  const auto given = [&] {
    for (I32 c = 1; c <= 6; ++c) View1{v}(c) = rxfo.at(rx::FX, c - 1);
  };
  Six body{};  // the vector in body axes about the body origin
  // The turn comes before the lever because the attack point is in body axes; adding the moment
  // first would mix global forces with a body-axes arm.
  const auto frame_rule = [&] {
    if (frame == 0) {
      body = to_body(v, gamma);
    } else {
      body = v;
    }
    add_lever(body, p);
  };

  if (kind == kx::kUserLibrary) {
    label = 400;
    if (dynamic) {
      const View1<const I32> irbdy_all = dms::array_view<const I32>(IWA, ip::IRBDY);
      const I32 slot = routine_slot(isys, kbdy_all, irbdy_all, IBODY, J);
      const EXTFUNC_HANDLE handle = es::EXTFUNC_HANDLES().get_or(slot, nullptr);
      const Matrix1<I32> table = es::EXTFUNC_TABLE();
      // A slot without a handle counts as flag 0 and its table word is not read.
      const I32 flag = handle != nullptr ? es::table_word(table, slot, es::table::kHasInit) : 0;
      if (flag != 0 && flag != 1) return fail();
      es::UPD_EXT_IMODE(flag == 1 ? 4 : 0);
      // The force's place among the library users gives its current points.
      std::array<I32, 2> nelem = {0, 1};
      const I32 user = kxfo(kx::kLibraryUser);
      const View1<const I32> drlf = dms::array_view<const I32>(IWA, ip::DRLF);
      // user must be below the size because the entry after it is read too. Entries 4 and 7 give 3
      // points, the first being number 5, whose coordinates start 12 floats into the position
      // array.
      if (user >= 1 && user < drlf.size()) {
        nelem[0] = drlf(user + 1) - drlf(user);
        nelem[1] = drlf(user) + 1;
      }
      float none[3] = {0.0f, 0.0f, 0.0f};
      const Matrix1<float> pos = es::EXT_ELEM_POS(), cur = es::EXT_ELEM_CUR();
      // The whole range of points must fit in the position array; otherwise both pointers go to
      // three local zeros.
      const bool placed = nelem[0] > 0 && nelem[1] >= 1 && pos.data() != nullptr &&
                          cur.data() != nullptr && nelem[1] - 1 + nelem[0] <= pos.cols();
      float* elpos = placed ? pos.data() + 3 * static_cast<std::size_t>(nelem[1] - 1) : none;
      float* elcur = placed ? cur.data() + 3 * static_cast<std::size_t>(nelem[1] - 1) : none;
      I32 index = J, type = kind, fr = frame, n_int = nint, n_rea = nrea, n_sto = nsto;
      I32 n_str = nstr, call = 0, user_status = 0;
      float no_storage = 0.0f;
      const View1<double> velloc = dms::array_view<double>(IWA, da::VELLOC);
      // Arguments 1 and 4 are both the work array's words as 4-byte integers.
      I32* const ints = IWA.data();
      // The counts and codes go in as local copies, so a routine that writes to them cannot alter
      // the values used below. Its six components land in X from element 2, leaving element 1 for
      // the magnitude.
      ORVA_GFEXFO_FPROX(
          handle, call, ints, reinterpret_cast<float*>(ints), reinterpret_cast<double*>(ints), ints,
          es::EXT_ISTATE().data(), es::EXT_RSTATE().data(), nelem.data(), elpos, elcur,
          kxfo.ptr(kx::kParameters), rxfo.words().data(), xsto.empty() ? &no_storage : xsto.data(),
          &index, &type, &fr, &n_int, &n_rea, &n_sto, &n_str, texts.data(), state_all.data(),
          gamma_all.data(), velloc.data(), xv.ptr(2), &user_status, kStringLength);
      // Either the call itself or the routine can signal failure; when both are negative the
      // call's code is the one reported.
      if (call < 0 || user_status < 0) {
        report_user_routine_failure(slot, extfunc::kGfexfo, call < 0 ? call : user_status,
                                    kConsoleOutput, lpu);
        return fail();
      }
      // X holds the routine's own vector only until here; after the copy to the record it is
      // refilled with the body-axes result.
      for (I32 c = 1; c <= 6; ++c) rxfo.at(rx::FX, c - 1) = xv(1 + c);
    }
    given();
    frame_rule();
    xv(1) = static_cast<float>(magnitude(body));
    for (I32 c = 1; c <= 6; ++c) xv(1 + c) = static_cast<float>(View1{body}(c));
  } else if (kind == kx::kInputFile) {
    if (dynamic) {
      const auto ipar = layout::record_view(dynarr::intint::kLayout,
                                            dms::array_view<const I32>(IWA, da::kIntegrationInts));
      const I32 ngrp = ipar(da::intint::kGroups), nblk = ipar(da::intint::kBlockLength);
      const std::span<const I32> ichan = dms::array_view<const I32>(IWA, da::kChannelTable).all();
      const std::span<const I32> icomp =
          dms::array_view<const I32>(IWA, da::kComponentCodes).all();
      const std::span<float> buffer = dms::array_view<float>(IWA, da::kResultBuffers).all();
      std::array<I32, 6> codes{};
      // The force number is in the tens and the component in the units: force 2 asks for codes 21
      // to 26.
      for (I32 c = 1; c <= 6; ++c) View1{codes}(c) = 10 * J + c;
      const auto fetch = [&](I32 slot, Six32& into) {
        IOBUFF(2, into, 6, codes, ChannelGroup::kExternalForce, IBODY, slot, nblk, ichan, icomp,
               ngrp, buffer);
      };
      Six32 value{};
      // At the first sub-step the stored value is taken as it is; only later sub-steps
      // interpolate.
      if (CALL.isub <= 1) {
        label = 500;
        fetch(CALL.it, value);
      } else {
        // The parabola through three stored steps: about the current step, or forward from it
        // at the first step of the run and backward at the last.
        I32 first = CALL.it - 1, option = 2;
        // With the current step in slot 5, the three samples come from slots 5 to 7 at the first
        // step, 3 to 5 at the last and 4 to 6 in between, so no slot outside the run's steps is
        // asked for.
        if (CALL.istep <= ipar(da::intint::ISTART)) {
          first = CALL.it;
          option = 1;
        } else if (CALL.istep >= ipar(da::intint::kLastStep)) {
          first = CALL.it - 2;
          option = 3;
        }
        std::array<Six32, 3> samples{};
        for (I32 s = 0; s < 3; ++s) {
          label = 540 + s;
          fetch(first + s, samples[static_cast<std::size_t>(s)]);
        }
        label = 530;
        Six32 slope{};
        FOINT(6, CALL.dt, CALL.dtsub, CALL.isub, option, samples[0], samples[1], samples[2], value,
              slope, lpu, status);
        if (status < 0) return fail();
      }
      for (I32 c = 1; c <= 6; ++c) rxfo.at(rx::FX, c - 1) = View1{value}(c);
    }
    given();
    // X takes the components in the force's own frame, without the lever moment, whereas the
    // magnitude comes from the body vector; turning the axes does not change a length.
    for (I32 c = 1; c <= 6; ++c) xv(1 + c) = static_cast<float>(View1{v}(c));
    frame_rule();
    xv(1) = static_cast<float>(magnitude(body));
  } else if (kind == 3 || kind == 4) {
    label = 600;
    if (dynamic && CALL.icosim == 1) {
      HlaObjects& o = hla_objects();
      const I32 object = o.external_forces.at(IBODY, J);
      Six received{};
      // The factor divides the received values below, so zero or less is refused before any query.
      // Each later query runs only while status is 0, and the record changes only once all have
      // succeeded.
      status = object < 0 || o.HLA_FORCE_FACTOR <= 0.0f ? -1 : 0;
      if (status == 0) hla_get(object, o.attributes.force, received, status);
      std::array<double, 3> point{};
      if (status == 0 && kind == 4) hla_get(object, o.attributes.attack_point, point, status);
      if (status != 0) return fail();
      for (I32 c = 1; c <= 6; ++c) {
        // Incoming values are divided by the factor and published ones multiplied by it: with a
        // factor of 1000, a received 5000 is kept as 5.
        rxfo.at(rx::FX, c - 1) = static_cast<float>(View1{received}(c) / o.HLA_FORCE_FACTOR);
      }
      if (kind == 4) {
        for (I32 c = 1; c <= 3; ++c) rxfo.at(rx::XLXF, c - 1) = static_cast<float>(View1{point}(c));
      }
    }
    // Read again from the record because p was copied before kind 4 could replace the attack
    // point.
    const std::array<double, 3> at = {rxfo(rx::XLXF), rxfo(rx::YLXF), rxfo(rx::ZLXF)};
    given();
    body = to_body(v, gamma);
    add_lever(body, at);
    // Stored in global axes: the force as given, the total moment turned back.
    std::array<double, 3> moment = {body[3], body[4], body[5]};
    // The moment already includes the lever part, which was added in body axes, so it is turned to
    // global axes to match the force stored beside it.
    TV3(moment, gamma);
    xv(1) = static_cast<float>(magnitude(body));
    for (I32 c = 1; c <= 3; ++c) {
      xv(1 + c) = static_cast<float>(View1{v}(c));
      xv(4 + c) = static_cast<float>(View1{moment}(c));
    }
  } else {
    label = 800;
    return fail();
  }
  std::copy(body.begin(), body.end(), F.begin());

  // Publication of the library and input-series forces.
  if ((kind == kx::kUserLibrary || kind == kx::kInputFile) && dynamic &&
      ((CALL.icosim == 1 && kxfo(kx::kExport) == 1) || CALL.iexpall == 1)) {
    // iexpall publishes these forces whatever their own export word says, and also without
    // co-simulation; otherwise both icosim and that word must be 1.
    label = 700;
    HlaObjects& o = hla_objects();
    const I32 object = o.external_forces.at(IBODY, J);
    status = object < 0 ? -1 : 0;
    if (status == 0) hla_update(object, o.attributes.attack_point, p, status);
    if (status == 0) {
      // Frame 0 publishes the vector as given; frame 1 the body-axes result in global axes.
      Six g = frame == 0 ? v : body;
      if (frame != 0) TV6(g, gamma);
      // Scales a copy, so F and X keep their unscaled values.
      for (double& c : g) c *= o.HLA_FORCE_FACTOR;
      hla_update(object, o.attributes.force, g, status);
    }
    // Sent once, after both attributes are updated; if either update fails, nothing is sent.
    if (status == 0) hla_send(object, status);
    if (status != 0) return fail();
  }
}

}  // namespace orva
