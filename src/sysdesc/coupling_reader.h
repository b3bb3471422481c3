// The coupling data group "COUP DATA": one coupling's identifier, two description lines and one
// coupling-type sub-group, handed to the reader of its type. The records it fills are KCPL (40
// words per coupling) and RCPL (doubles, packed by the lengths the sizing scan reports).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/views.h"
#include "runadmin/sysdb_couplings.h"
#include "sysdesc/reader_context.h"

namespace orva {

// What RECOPL hands a coupling-type reader. In the sizing scan the records and text slots are
// scratch and the reader only reads past its cards to set ni and nr; in the reading scan it
// echoes, checks and stores.
struct CouplingSubgroup {
  ReaderContext& ctx;          // scan, print amounts and units, the shared error count
  layout::RecordOf<sysdb::kcpl::kLayout, std::int32_t> kcpl;  // the coupling's KCPL record
  View1<double> rcpl;          // its reals from its first RCPL word (the sized length)
  View1<std::int32_t> chchla;  // the HLA name slot, 30 words
  View1<std::int32_t> txxco;   // the library name slot, 30 words
  std::int32_t& read_before;   // 0 until a type sub-group of the group has been read
  std::int32_t ni = 0;         // out: integer and real words the record needs
  std::int64_t nr = 0;
  std::int32_t irest = 0;  // out: restoring flag of the wire couplings

  bool sizing() const { return ctx.scan == 1; }
  bool echo() const { return ctx.ifile >= 2; }
  std::int32_t lpu() const { return ctx.lpu; }
  std::int32_t& ierr() const { return ctx.nerr; }
  // The reals as a record of the coupling's real words.
  layout::RecordOf<sysdb::rcpl::words::kCommonLayout, double> reals() const {
    return layout::record_view(sysdb::rcpl::words::kCommonLayout, rcpl);
  }
};

using CouplingTypeReader = void (*)(CouplingSubgroup& group);

// One entry of the coupling-type table: its 12-character keyword (three words of four) and its
// reader. The entry number is the type code stored in KCPL word 5.
struct CouplingType {
  std::string_view keyword;
  CouplingTypeReader reader;
};
inline constexpr std::int32_t kCouplingTypes = 10;
const std::array<CouplingType, kCouplingTypes>& coupling_types();

// The type readers.
void RECOP1(CouplingSubgroup& group);  // "FIXE ELON COUP", force-elongation coupling
void RECOP2(CouplingSubgroup& group);  // "SIMP WIRE COUP", simple wire
void RECOP3(CouplingSubgroup& group);  // "MULT WIRE COUP", one wire of a multiple wire
void RECOP4(CouplingSubgroup& group);  // "EXTE COUP FUNC", coupling of a user library
void RECOP5(CouplingSubgroup& group);  // "FEND COUP", fender between two bodies
void RECOP6(CouplingSubgroup& group);  // "BUMP ELEM COUP", bumper between two bodies
void RECOP7(CouplingSubgroup& group);  // "LIFT LINE COUP", lift line
void REDCCP(CouplingSubgroup& group);  // "DOCK CONE COUP", docking cone
void RECOP9(CouplingSubgroup& group);  // "RATC COUP", ratchet
void RECO10(CouplingSubgroup& group);  // "MOME COUP", moment coupling

// Reads one "COUP DATA" group, coupling number ICPL (1, 2, ... in each scan), and leaves the
// next keyword card that is not a coupling type current. `size` returns the real words of the
// group. The counters of ISYS it keeps: 59 and 60 (NIKCPL, NIRCPL) and 221 (restoring wires) in
// the sizing scan; word 24 through the external couplings.
void RECOPL(ReaderContext& ctx, std::int32_t ICPL, std::int32_t& size);

}  // namespace orva
