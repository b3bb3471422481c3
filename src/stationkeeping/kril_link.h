// The per-step text-message link to an external dynamic-positioning system: the message of the
// step (wind, mooring lines, position and thrusters of every served body), the exchange with
// the external system and its reply, whose thruster commands go into the thruster records.
// A body is served when its channel group 23 is stored and its positioning controller kind is
// 4; served bodies are numbered 1, 2, ... in body order in the messages and in the reply.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// The arrays the link reads and writes, as KRILCO receives them.
struct KrilArrays {
  std::span<const std::int32_t> counters, kbdy, kelm, kdyn, kthr;
  std::span<const float> relm;
  std::span<float> rthr;
  std::span<const float> wind;
  std::span<const std::int32_t> groups, group_channels, components;
  std::span<float> buffers;
  std::span<const double> statew;
  std::int32_t ngrp = 0, nikbdy = 0;
};

namespace KRILPARAMETERS_MOD {
// Forces sent are multiplied by it, commanded forces received divided.
float& FORCEFACTOR();
// FORCEFACTOR from the system's unit of mass (counters words 9-10): 1000 for megagrams, 1 for
// kilograms in any letter case; any other unit: "UNIT OF MASS NOT VALID FOR KRIL SIMULATION"
// and ierr -1 (the factor kept).
void SETFORCEFACTOR(std::span<const std::int32_t> counters, std::int32_t lpu, std::int32_t& ierr);
}  // namespace KRILPARAMETERS_MOD

namespace KRILMESSAGEBUILDER_MOD {
// The wind speed of body IBODY's wind channel at slot IBLK of the result buffers, and the
// direction (radians) of the active wind state; both 0 without a stored wind channel.
float GETWINDVELOCITY(std::int32_t ibody, std::int32_t IBLK, std::int32_t NB, const KrilArrays& a);
float GETWINDDIRECTION(std::int32_t ibody, const KrilArrays& a);
// The lines of one served body (body index, its number among the served bodies, the step):
// "$NEWMD"; one "$NETMD" per line of its catenary system; "$NENMD"; the thruster line of its
// thruster model ("$NEPMD" model 1, "$NERMD" model 2, none for another model).
void BUILDWINDMESSAGE(std::int32_t ibody, std::int32_t n, std::int32_t ISTEP, std::int32_t IBLK,
                      std::int32_t NB, const KrilArrays& a);
void BUILDMOORINGLINESMESSAGE(std::int32_t ibody, std::int32_t n, std::int32_t ISTEP,
                              const KrilArrays& a);
void BUILDPOSITIONMESSAGE(std::int32_t ibody, std::int32_t n, std::int32_t ISTEP,
                          const KrilArrays& a);
void BUILDTHRUSTERSMESSAGE(std::int32_t ibody, std::int32_t n, std::int32_t ISTEP,
                           const KrilArrays& a);
void BUILDOLDTHRUSTERMODELMESSAGE(std::int32_t ibody, std::int32_t n, std::int32_t ISTEP,
                                  const KrilArrays& a);
void BUILDNEWTHRUSTERMODELMESSAGE(std::int32_t ibody, std::int32_t n, std::int32_t ISTEP,
                                  const KrilArrays& a);
// The message of step ISTEP (result-buffer slot IBLK of NB) in the message writer. No served
// body: "AT LEAST ONE BODY MUST HAVE AN EXTERNAL DP SYSTEM", ERRMES "KRILCO" label 100, -1.
void BUILDKRILMESSAGES(std::int32_t ISTEP, std::int32_t IBLK, std::int32_t NB,
                       const KrilArrays& a, std::int32_t lpu, std::int32_t& ierr);
}  // namespace KRILMESSAGEBUILDER_MOD

namespace KRILFEEDBACKREADER_MOD {
bool HASKRILSYSTEM(std::int32_t ibody, const KrilArrays& a);
// Text helpers: an integer as text (I20 left-adjusted), the body's name from the identifier map
// (namespace 1; the index when it has none), the thruster's number, the characters before the
// first NUL, and the two lines of an error report ("*** ERROR ***", the text and a full stop).
std::string TOCHARS(std::int64_t value);
std::string GETBODYNAME(std::int32_t ibody);
std::string GETTHRUSTERNAME(std::int32_t ithruster);
std::string_view FROMCSTRING(std::span<const char> chars);
void PRINTERRORMESSAGE(std::string_view text, std::int32_t lpu);
// One served body's block from the reader's current token (number n, step ISTEP): the older
// DP data format (identifier "$NEPMD", thrust / FORCEFACTOR into RTHR 16-17) or the newer one
// (any identifier, the value as sent into RTHR 20-21); directions in degrees for thruster kinds
// 4 and 5, the present direction otherwise. READANDSETTHRUSTERFEEDBACK chooses by the body's
// DP data format and adds the body line to a failure's report.
void READANDSETOLDTHRUSTERMODELFEEDBACK(std::int32_t ibody, std::int32_t n, std::int32_t ISTEP,
                                        const KrilArrays& a, std::int32_t lpu,
                                        std::int32_t& ierr);
void READANDSETNEWTHRUSTERMODELFEEDBACK(std::int32_t ibody, std::int32_t n, std::int32_t ISTEP,
                                        const KrilArrays& a, std::int32_t lpu,
                                        std::int32_t& ierr);
void READANDSETTHRUSTERFEEDBACK(std::int32_t ibody, std::int32_t n, std::int32_t ISTEP,
                                const KrilArrays& a, std::int32_t lpu, std::int32_t& ierr);
// Reads the reply (text up to its first NUL) and stores every served body's thruster commands.
// ierr 0; -1, -2 (unreadable or no token), -10 (wrong body) after the report lines and the
// reply on lpu. "NaN" and "Inf" are unreadable.
void READKRILFEEDBACK(std::span<const char> reply, std::int32_t ISTEP, const KrilArrays& a,
                      std::int32_t lpu, std::int32_t& ierr);
}  // namespace KRILFEEDBACKREADER_MOD

namespace KRILCOMMUNICATION_MOD {
// The exchange: sends `message` up to its NUL, places the reply and a NUL in `reply` (never
// beyond it); ierr 0 or -1 after its own report.
using Transport = void (*)(std::span<char> message, std::span<char> reply, std::int32_t lpu,
                           std::int32_t& ierr);
// The exchange used (the socket link's DO_KRIL_COMMUNICATION unless a test put its own).
void set_transport(Transport transport);
// Capacity of the outgoing text and of the reply buffer.
std::int32_t capacity();

// One step of the link: the force factor at step 1 (label 100), the message (200), the text
// arrays grown to the message length + 20 when it does not fit (300), the exchange (400) and
// the reply (500); a failure: ierr -1 and ERRMES "KRILCO" with the label.
void KRILCO(std::int32_t ISTEP, std::int32_t IBLK, std::int32_t NB, std::int32_t NCHAN,
            const KrilArrays& arrays, std::int32_t lpu, std::int32_t& ierr);
// KRILCO on the data base and result buffers in IWA.
void KRILCO(std::span<std::int32_t> IWA, std::int32_t ISTEP, std::int32_t IBLK,
            std::int32_t lpu, std::int32_t& ierr);
}  // namespace KRILCOMMUNICATION_MOD

}  // namespace orva
