/*
 * Exchanges one text message per time step with an external positioning system and stores its
 * thruster commands in the thruster records. KRILCO drives the step: it fixes the force factor at
 * step 1, has the message built in the shared writer, copies it to the outgoing buffer, runs the
 * transport and parses the reply. Building and parsing both walk the bodies in index order and
 * count those that HASKRILSYSTEM accepts, so a body's number agrees in both directions. Force
 * factor, buffers and transport persist between steps in one module state. A failing stage ends
 * the step with its own label.
 */
#include "stationkeeping/kril_link.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "extlink/socket_link.h"
#include "records/keyed_records.h"
#include "runadmin/body_records.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/dp_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/text_message_buffers.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace bs = body_state;

// Thruster pairs that a thruster line and a reply block are filled up to. Writer and reader share
// the constant, so changing it changes the text format in both directions.
constexpr I32 kPairs = 20;
constexpr I32 kExternalLink = 4;
// A catenary line's real record holds from its tension word the tension, then the line's
// horizontal direction and its angle at the fairlead, as the line's force model stored them last.
constexpr auto kTension = sysdb::relm::kPretension;

// State kept between steps. The factor is 0 until SETFORCEFACTOR has run, and it divides incoming
// forces, so the factor must be set before a message is built or a reply in the older format is
// read.
struct LinkState {
  float force_factor = 0.0f;
  std::vector<char> outgoing, reply;
  KRILCOMMUNICATION_MOD::Transport transport = nullptr;
};
// Declared ahead because link_state hands this function to module_instance, while its body calls
// link_state in turn.
void reset_link_state();
LinkState& link_state() { return module_instance<LinkState>(reset_link_state); }
// Assigning a fresh LinkState also empties both buffers, so capacity() is 0 again, and drops a
// transport that was set, which brings back the socket link.
void reset_link_state() { link_state() = LinkState{}; }

// A body's integer record together with the capacities that decide where its pointers lie. The
// thruster pointers come after areas sized by these numbers, so they must be taken from the
// counters of the same data base as the record.
struct Body {
  sysdb::kbdy::Record<const I32> k;
  I32 nfixbd, maxelm, maxthr;
  I32 thruster_int(I32 j) const { return k(sysdb::kbdy::thruster_int_word(nfixbd, maxelm, j)); }
  I32 thruster_real(I32 j) const {
    return k(sysdb::kbdy::thruster_real_word(nfixbd, maxelm, maxthr, j));
  }
};

Body body_of(const KrilArrays& a, I32 b) {
  const auto c = layout::record_view(sysdb::isys::kLayout, View1<const I32>(a.counters));
  return {sysdb::record(sysdb::kbdy::kLayout, View1<const I32>(a.kbdy), b, a.nikbdy), c(sy::NFIXBD),
          c(sy::MAXELM), c(sy::MAXTHR)};
}

// Activation entry of a channel group for one body. An index outside the table reads as 0, which
// the callers' "< 1" tests treat as not stored.
I32 group_entry(const KrilArrays& a, I32 b, I32 group) {
  return View1<const I32>(a.groups).get_or(activation_word(b, a.ngrp, RowGroup(group)), 0);
}

}  // namespace

namespace KRILPARAMETERS_MOD {

float& FORCEFACTOR() { return link_state().force_factor; }

void SETFORCEFACTOR(std::span<const I32> counters, I32 lpu, I32& ierr) {
  ierr = 0;
  std::string unit(8, ' ');
  // The unit name is stored as characters packed in two integer words, which fill the eight
  // characters of the text.
  HOLCHA(unit,
         layout::record_view(sysdb::isys::kLayout, View1<const I32>(counters))
             .span(sysdb::isys_reader::kMassUnitName, 2),
         2);
  // Without trimming, the padded name would never equal a two-letter unit. The cast to unsigned
  // char is needed because toupper is undefined for negative character values.
  std::string upper(rtrim(unit));
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (upper == "MG") {
    // With megagrams a stored tension of 250 is sent as 250000, and a commanded force of 250000 is
    // stored as 250.
    FORCEFACTOR() = 1000.0f;
  } else if (upper == "KG") {
    FORCEFACTOR() = 1.0f;
  } else {
    ierr = -1;
    PRITEX("UNIT OF MASS NOT VALID FOR KRIL SIMULATION", lpu);
  }
}

}  // namespace KRILPARAMETERS_MOD

namespace KRILFEEDBACKREADER_MOD {

// Decides which bodies take part, for the builder and the reader alike. Both must keep using this
// one test, or the numbers in the reply would no longer match. A body whose controller word cannot
// be found gets kind 0 and is not served.
bool HASKRILSYSTEM(I32 ibody, const KrilArrays& a) {
  if (group_entry(a, ibody, group_number(ChannelGroup::kDpEstimators)) < 1) return false;
  const Body b = body_of(a, ibody);
  return layout::word_or(View1<const I32>(a.kdyn), b.k(kb::kDpRecord), sysdb::kdyn::kController,
                         0) == kExternalLink;
}

}  // namespace KRILFEEDBACKREADER_MOD

namespace KRILMESSAGEBUILDER_MOD {

namespace W = CHAR_ARRAY_WRITER;

float GETWINDVELOCITY(I32 ibody, I32 IBLK, I32 NB, const KrilArrays& a) {
  if (group_entry(a, ibody, group_number(ChannelGroup::kWindVelocity)) < 1) return 0.0f;
  std::array<float, 1> v{};
  static constexpr std::array<I32, 1> kSpeed = {1};
  // Fetches a single value, component 1 of the group, for the slot IBLK of a block of NB.
  IOBUFF(2, v, 1, kSpeed, ChannelGroup::kWindVelocity, ibody, IBLK, NB, a.group_channels,
         a.components, a.ngrp, a.buffers);
  return v[0];
}

float GETWINDDIRECTION(I32 ibody, const KrilArrays& a) {
  if (group_entry(a, ibody, group_number(ChannelGroup::kWindVelocity)) < 1) return 0.0f;
  const auto c = layout::record_view(sysdb::isys::kLayout, View1<const I32>(a.counters));
  const I32 state = c(sy::IWISTA), len = c(sy::kWindStationReals);
  if (state < 1) return 0.0f;
  // States lie one after another, len reals each, with the direction first: state 3 with len 10 is
  // read at 2 x 10 + 1 = 21. The product is formed in 64 bits so that it cannot overflow.
  return View1<const float>(a.wind).get_or(std::int64_t{state - 1} * len + 1, 0.0f);
}

// The order of the PUT calls is the field order of the line: tag, served number, step, speed,
// direction in degrees. NEWLINE closes it.
void BUILDWINDMESSAGE(I32 ibody, I32 n, I32 ISTEP, I32 IBLK, I32 NB, const KrilArrays& a) {
  W::PUT_STRING("$NEWMD");
  W::PUT_INT(n);
  W::PUT_INT(ISTEP);
  W::PUT_REALSP(GETWINDVELOCITY(ibody, IBLK, NB, a));
  W::PUT_REALSP(GETWINDDIRECTION(ibody, a) * kDegreesPerRadianF);
  W::NEWLINE();
}

void BUILDMOORINGLINESMESSAGE(I32 ibody, I32 n, I32 ISTEP, const KrilArrays& a) {
  const Body b = body_of(a, ibody);
  const View1<const I32> kelm(a.kelm);
  const View1<const float> relm(a.relm);
  const float ff = KRILPARAMETERS_MOD::FORCEFACTOR();
  // A whole catenary system is one positioning entry; every other entry is one element.
  I32 k = 0;
  // e counts positioning entries and k counts elements; they part after a catenary system. With a
  // single element, a system of 8 lines and another single element, three entries cover k = 1, 2
  // to 9 and 10.
  for (I32 e = 1; e <= b.k(kb::kPositioningEntries); ++e) {
    // Looks at element k + 1, the first of this entry, without consuming it. For a catenary system
    // that element's kind stands for all its lines.
    const I32 kind = layout::record_at(
        sysdb::kelm::kLayout, kelm,
        b.k(kb::element_int_word(b.nfixbd, k + 1)) - 1)(sysdb::kelm::ITYELM);
    // Kinds 3 to 6 are catenary systems. Other elements send nothing but must still advance k, or
    // the pointers of later lines would be taken from the wrong elements.
    if (kind < 3 || kind > 6) {
      ++k;
      continue;
    }
    for (I32 l = 1; l <= b.k(kb::kCatenaryLines); ++l) {
      ++k;
      const auto r = layout::record_view(
          sysdb::relm::kLayout,
          relm.from(b.k(kb::element_real_word(b.nfixbd, b.maxelm, k))));
      W::PUT_STRING("$NETMD");
      W::PUT_INT(n);
      // The number sent is the element's position within the body, not the line's position within
      // its system: a system that follows one single element starts at 2.
      W::PUT_INT(k);
      W::PUT_INT(ISTEP);
      W::PUT_REALSP(r(kTension) * ff);
      W::PUT_REALSP(r.at(kTension, 1) * kDegreesPerRadianF);
      W::PUT_REALSP(r.at(kTension, 2) * kDegreesPerRadianF);
      // The last field is a constant zero and comes from no record.
      W::PUT_REALSP(0.0f);
      W::NEWLINE();
    }
  }
}

void BUILDPOSITIONMESSAGE(I32 ibody, I32 n, I32 ISTEP, const KrilArrays& a) {
  const bs::Record<const double> s =
      sysdb::record(bs::kLayout, View1<const double>(a.statew), ibody, bs::kWords);
  W::PUT_STRING("$NENMD");
  W::PUT_INT(n);
  W::PUT_INT(ISTEP);
  // Positions go out unscaled in double precision; the three angles after them are converted from
  // radians to degrees.
  for (I32 i = 0; i < 3; ++i) W::PUT_REALDP(s.at(bs::kX, i));
  for (I32 i = 0; i < 3; ++i) {
    W::PUT_REALDP(s.at(bs::kRoll, i) * static_cast<double>(kDegreesPerRadianF));
  }
  W::NEWLINE();
}

namespace {

// The thruster line of either model: tag, numbers, one pair per thruster, zero pairs up to 20.
void thruster_line(I32 ibody, I32 n, I32 ISTEP, const KrilArrays& a, bool first_model) {
  const Body b = body_of(a, ibody);
  const View1<const float> rthr(a.rthr);
  const float ff = KRILPARAMETERS_MOD::FORCEFACTOR();
  W::PUT_STRING(first_model ? "$NEPMD" : "$NERMD");
  W::PUT_INT(n);
  W::PUT_INT(ISTEP);
  const I32 nthr = b.k(kb::kThrusterCount);
  for (I32 j = 1; j <= nthr; ++j) {
    const auto t = layout::record_view(sysdb::rthr::kLayout, rthr.from(b.thruster_real(j)));
    // The first model sends a force and so needs the factor; the second sends the RPS word, which
    // is no force and goes out as stored.
    W::PUT_REALSP(first_model ? t(sysdb::rthr::kThrust) * ff : t(sysdb::rthr2::RPS));
    W::PUT_REALSP(t(sysdb::rthr::kDirection) * kDegreesPerRadianF);
  }
  // Fills the line to a fixed length: 6 thrusters are followed by 14 zero pairs. With 20 or more
  // thrusters the loop does not run and no padding is written.
  for (I32 j = nthr + 1; j <= kPairs; ++j) {
    W::PUT_REALSP(0.0f);
    W::PUT_REALSP(0.0f);
  }
  W::NEWLINE();
}

}  // namespace

void BUILDOLDTHRUSTERMODELMESSAGE(I32 ibody, I32 n, I32 ISTEP, const KrilArrays& a) {
  thruster_line(ibody, n, ISTEP, a, true);
}

void BUILDNEWTHRUSTERMODELMESSAGE(I32 ibody, I32 n, I32 ISTEP, const KrilArrays& a) {
  thruster_line(ibody, n, ISTEP, a, false);
}

void BUILDTHRUSTERSMESSAGE(I32 ibody, I32 n, I32 ISTEP, const KrilArrays& a) {
  const I32 model = body_of(a, ibody).k(kb::kThrusterModel);
  if (model == 1) BUILDOLDTHRUSTERMODELMESSAGE(ibody, n, ISTEP, a);
  if (model == 2) BUILDNEWTHRUSTERMODELMESSAGE(ibody, n, ISTEP, a);
}

// Leaves ierr untouched on success, so the caller must pass it in as 0. The finished text stays in
// the writer, from which KRILCO takes its length and contents.
void BUILDKRILMESSAGES(I32 ISTEP, I32 IBLK, I32 NB, const KrilArrays& a, I32 lpu, I32& ierr) {
  I32 size = 1024;
  W::INITIALIZE_WRITER(size);
  I32 n = 0;
  for (I32 ib = 1; ib <= layout::record_view(sysdb::isys::kLayout, View1<const I32>(a.counters))(sy::NBDY);
       ++ib) {
    if (!KRILFEEDBACKREADER_MOD::HASKRILSYSTEM(ib, a)) continue;
    // Counts served bodies only: if bodies 1 and 3 of three are served, they appear as 1 and 2.
    ++n;
    BUILDWINDMESSAGE(ib, n, ISTEP, IBLK, NB, a);
    BUILDMOORINGLINESMESSAGE(ib, n, ISTEP, a);
    BUILDPOSITIONMESSAGE(ib, n, ISTEP, a);
    BUILDTHRUSTERSMESSAGE(ib, n, ISTEP, a);
  }
  if (n == 0) {
    ierr = -1;
    PRITEX("AT LEAST ONE BODY MUST HAVE AN EXTERNAL DP SYSTEM", lpu);
    ERRMES("KRILCO", 100, lpu, ierr);
  }
}

}  // namespace KRILMESSAGEBUILDER_MOD

namespace KRILFEEDBACKREADER_MOD {

// Twenty characters hold any 64-bit integer, including the sign of the most negative one.
std::string TOCHARS(std::int64_t value) { return std::string(trim(fmt_i(value, 20))); }

std::string GETBODYNAME(I32 ibody) {
  FixedText name(8);
  I32 status = 0;
  GET_CHID(ibody, name, 1, status);
  if (status != 0 || name.blank()) return TOCHARS(ibody);
  return std::string(trim(name.str()));
}

std::string GETTHRUSTERNAME(I32 ithruster) { return TOCHARS(ithruster); }

// The result points into the caller's characters and is valid only as long as they are. Without a
// NUL the whole span is returned.
std::string_view FROMCSTRING(std::span<const char> chars) {
  const auto end = std::find(chars.begin(), chars.end(), '\0');
  return {chars.data(), static_cast<std::size_t>(end - chars.begin())};
}

void PRINTERRORMESSAGE(std::string_view text, I32 lpu) {
  write_line(lpu, "*** ERROR ***");
  write_line(lpu, std::string(trim(text)) + ".");
}

namespace {


// A real that a peer may command: a token that is no finite number is unreadable (-2).
void get_real(float& x, I32& ierr) {
  ierr = 0;
  float v = 0.0f;
  CHAR_ARRAY_READER::GET_REAL(v, ierr);
  if (ierr == 0 && !std::isfinite(v)) ierr = -2;
  // x changes only on success; a failed read leaves the caller's value as it was.
  if (ierr == 0) x = v;
}

// One served body's block of DP data format `format`: ierr 0 or the failing status, after its
// message.
void read_block(I32 format, I32 ib, I32 n, I32 ISTEP, const KrilArrays& a, I32 lpu, I32& ierr) {
  namespace R = CHAR_ARRAY_READER;
  const Body b = body_of(a, ib);
  FixedText id(8);
  R::GET_STRING(id, ierr);
  if (ierr != 0) return PRINTERRORMESSAGE("Could not read message identifier. Error code " +
                                          TOCHARS(ierr), lpu);
  if (format == 1 && !fixed_equal(id.str(), "$NEPMD")) {
    ierr = -1;
    return PRINTERRORMESSAGE("Expected message identifier '$NEPMD', but got '" + id.str() + "'", lpu);
  }
  I32 v = 0;
  R::GET_INT(v, ierr);
  if (ierr != 0) return PRINTERRORMESSAGE("Could not read body identifier", lpu);
  // Blocks must arrive in the order in which the bodies were sent, since the number is compared
  // with the expected one and not used to look up a body.
  if (v != n) {
    ierr = -10;
    return PRINTERRORMESSAGE("The body identifier " + TOCHARS(v) +
                             " did not match the expected identifier " + TOCHARS(n),
                         lpu);
  }
  R::GET_INT(v, ierr);
  if (ierr != 0) return PRINTERRORMESSAGE("Could not read time step counter", lpu);
  // Checked before any command of the block is stored, so a reply belonging to another step cannot
  // set this body's thrusters.
  if (v != ISTEP) {
    ierr = -1;
    return PRINTERRORMESSAGE("The time step counter " + TOCHARS(v) +
                             " did not match the current time step. Expected " + TOCHARS(ISTEP),
                         lpu);
  }
  const float ff = KRILPARAMETERS_MOD::FORCEFACTOR();
  const I32 nthr = b.k(kb::kThrusterCount);
  const View1<const I32> kthr(a.kthr);
  const View1<float> rthr(a.rthr);
  for (I32 j = 1; j <= nthr; ++j) {
    float value = 0.0f, direction = 0.0f;
    get_real(value, ierr);
    if (ierr != 0) {
      return PRINTERRORMESSAGE(std::string(format == 1 ? "Could not read commanded force"
                                                   : "Could not read commanded rps") +
                               " for thruster '" + GETTHRUSTERNAME(j) + "'",
                           lpu);
    }
    const auto t = layout::record_view(sysdb::rthr::kLayout, rthr.from(b.thruster_real(j)));
    // The two formats write to separate demand words; the commanded direction goes into the word
    // after the chosen one.
    const auto demand = format == 1 ? sysdb::rthr::kDemand : sysdb::rthr::kDemand2;
    t(demand) = format == 1 ? value / ff : value;
    // Read for every thruster, even where the kind makes the value unused, because the token has
    // to be consumed before the next pair.
    get_real(direction, ierr);
    if (ierr != 0) {
      return PRINTERRORMESSAGE(
          "Could not read commanded direction for thruster '" + GETTHRUSTERNAME(j) + "'", lpu);
    }
    const I32 kind =
        layout::record_at(sysdb::kthr::kLayout, kthr, b.thruster_int(j) - 1)(sysdb::kthr::kType);
    // Only kinds 4 and 5 take the commanded direction, turned back from degrees to radians. Other
    // kinds get their present direction as the demand.
    t.at(demand, 1) = kind == 4 || kind == 5 ? direction / kDegreesPerRadianF : t(sysdb::rthr::kDirection);
  }
  // The padding pairs are discarded but must be consumed, so that the next token is the identifier
  // of the following body's block. They must also be readable finite numbers.
  for (I32 j = nthr + 1; j <= kPairs; ++j) {
    float dummy = 0.0f;
    get_real(dummy, ierr);
    if (ierr == 0) get_real(dummy, ierr);
    if (ierr != 0) return PRINTERRORMESSAGE("Error while consuming dummy thruster input", lpu);
  }
}

}  // namespace

void READANDSETOLDTHRUSTERMODELFEEDBACK(I32 ibody, I32 n, I32 ISTEP, const KrilArrays& a, I32 lpu,
                                        I32& ierr) {
  read_block(1, ibody, n, ISTEP, a, lpu, ierr);
}

void READANDSETNEWTHRUSTERMODELFEEDBACK(I32 ibody, I32 n, I32 ISTEP, const KrilArrays& a, I32 lpu,
                                        I32& ierr) {
  read_block(2, ibody, n, ISTEP, a, lpu, ierr);
}

void READANDSETTHRUSTERFEEDBACK(I32 ibody, I32 n, I32 ISTEP, const KrilArrays& a, I32 lpu,
                                I32& ierr) {
  // The reply format is chosen by kDpGroupKind, whereas the thruster line sent is chosen by
  // kThrusterModel. The two are separate words, so a body may send one kind of line and receive
  // the other.
  const I32 format = body_of(a, ibody).k(kb::kDpGroupKind);
  if (format == 1) READANDSETOLDTHRUSTERMODELFEEDBACK(ibody, n, ISTEP, a, lpu, ierr);
  if (format == 2) READANDSETNEWTHRUSTERMODELFEEDBACK(ibody, n, ISTEP, a, lpu, ierr);
  if (ierr != 0) {
    write_line(lpu, "The error ocurred while reading and setting thruster feedback for the body '" +
                        GETBODYNAME(ibody) + "'.");
  }
}

void READKRILFEEDBACK(std::span<const char> reply, I32 ISTEP, const KrilArrays& a, I32 lpu,
                      I32& ierr) {
  // The buffer is usually longer than the reply; cutting at the first NUL keeps the rest of it
  // away from the parser and out of the error report.
  const std::string_view view = FROMCSTRING(reply);
  const std::span<const char> text(view.data(), view.size());
  ierr = 0;
  // Closes every failure report with the step and the full reply text, after the specific message
  // has been printed.
  const auto trailer = [&] {
    write_line(lpu,
               "The error ocurred while reading feedback from an external DP systemat time step "
               "number " +
                   TOCHARS(ISTEP) + ".");
    write_line(lpu, "The feedback message received from the external DP system was:");
    write_line(lpu, std::string_view(text.data(), text.size()));
    write_line(lpu, "");
  };
  CHAR_ARRAY_READER::INITIALIZE(text, ierr);
  if (ierr != 0) {
    PRINTERRORMESSAGE("An internal error ocurred while parsing KRIL feedback", lpu);
    return trailer();
  }
  const I32 nbdy = layout::record_view(sysdb::isys::kLayout, View1<const I32>(a.counters))(sy::NBDY);
  I32 n = 0;
  for (I32 ib = 1; ib <= nbdy; ++ib) {
    if (!HASKRILSYSTEM(ib, a)) continue;
    ++n;
    READANDSETTHRUSTERFEEDBACK(ib, n, ISTEP, a, lpu, ierr);
    // The first failure ends the reading, because the position in the text is then no longer known
    // to be at the start of a block. Commands stored before it remain in their records.
    if (ierr != 0) return trailer();
  }
}

}  // namespace KRILFEEDBACKREADER_MOD

namespace KRILCOMMUNICATION_MOD {

// A null pointer selects the socket link again.
void set_transport(Transport transport) { link_state().transport = transport; }

std::int32_t capacity() { return static_cast<I32>(link_state().outgoing.size()); }

void KRILCO(I32 ISTEP, I32 IBLK, I32 NB, I32 NCHAN, const KrilArrays& arrays, I32 lpu,
            I32& ierr) {
  (void)NCHAN;
  LinkState& s = link_state();
  // The label is moved on before each stage, and fail captures it by reference, so ERRMES reports
  // the stage that was running. Stages work on status; ierr is set only at the end or by fail.
  I32 label = 100, status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("KRILCO", label, lpu, ierr);
  };
  // Must precede the first message, whose forces are scaled by the factor. Later steps reuse the
  // stored value, so a change of mass unit after step 1 has no effect on it.
  if (ISTEP == 1) {
    KRILPARAMETERS_MOD::SETFORCEFACTOR(arrays.counters, lpu, status);
    if (status != 0) return fail();
  }
  label = 200;
  KRILMESSAGEBUILDER_MOD::BUILDKRILMESSAGES(ISTEP, IBLK, NB, arrays, lpu, status);
  if (status != 0) return fail();
  label = 300;
  I32 length = 0;
  CHAR_ARRAY_WRITER::GET_ARRAYSIZE(length);
  // Buffers grow but do not shrink from step to step. A first message of length 1500 allocates
  // 1520; one of 1510 then fits, and one of 1530 allocates 1550. Both are sized together, so
  // capacity() holds for the reply as well.
  if (length > capacity()) {
    const std::size_t room = static_cast<std::size_t>(length) + 20;
    s.outgoing.assign(room, '\0');
    s.reply.assign(room, '\0');
  }
  CHAR_ARRAY_WRITER::WRITE_ARRAY(s.outgoing, capacity());
  label = 400;
  (s.transport != nullptr ? s.transport : KRIL_GM::DO_KRIL_COMMUNICATION)(s.outgoing, s.reply,
                                                                          lpu, status);
  if (status != 0) return fail();
  label = 500;
  KRILFEEDBACKREADER_MOD::READKRILFEEDBACK(s.reply, ISTEP, arrays, lpu, status);
  if (status != 0) return fail();
  ierr = 0;
}

// Collects views of the arrays in IWA and passes them on. The views of RTHR and the result buffers
// are writable, so the commands of the reply land directly in the data base.
void KRILCO(std::span<I32> IWA, I32 ISTEP, I32 IBLK, I32 lpu, I32& ierr) {
  namespace ip = sysdb::ipdms;
  namespace da = dynarr;
  const auto ints = [&](I32 n) { return dms::array_view<const I32>(IWA, n).all(); };
  const auto ipar =
      layout::record_view(da::intint::kLayout, dms::array_view<const I32>(IWA, da::kIntegrationInts));
  KrilArrays a;
  a.counters = ints(ip::ISYS);
  a.kbdy = ints(ip::KBDY);
  a.kelm = ints(ip::KELM);
  a.kdyn = ints(ip::KDYN);
  a.kthr = ints(ip::KTHR);
  a.relm = dms::array_view<const float>(IWA, ip::RELM).all();
  a.rthr = dms::array_view<float>(IWA, ip::RTHR).all();
  a.wind = dms::array_view<const float>(IWA, ip::RWINPA).all();
  a.groups = ints(da::kChannelKinds);
  a.group_channels = ints(da::kChannelTable);
  a.components = ints(da::kComponentCodes);
  a.buffers = dms::array_view<float>(IWA, da::kResultBuffers).all();
  a.statew = dms::array_view<const double>(IWA, da::STATEW).all();
  a.ngrp = ipar(intpar::kGroupsPerObject);
  // Read through a.counters, which therefore has to be assigned first.
  a.nikbdy = layout::record_view(sysdb::isys::kLayout, View1<const I32>(a.counters))(sy::NIKBDY);
  KRILCO(ISTEP, IBLK, ipar(intpar::kBlockLength), ipar(intpar::kChannels), a,
         lpu, ierr);
}

}  // namespace KRILCOMMUNICATION_MOD

}  // namespace orva
