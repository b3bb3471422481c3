// RECOPL: the "COUP DATA" group and its table of coupling types.
#include "sysdesc/coupling_reader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/keyed_records.h"
#include "runadmin/card_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_couplings.h"
#include "store/dms.h"
#include "sysdesc/coupling_card_forms.h"

namespace orva {

namespace {

namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;

constexpr std::int32_t kRecordWords = sysdb::kcpl::kRecordWords;
// A slot holds the two description lines at 15 words each, or one library or HLA name. The block
// arithmetic in RECOPL and the scratch arrays of the sizing scan both depend on this length.
constexpr std::int32_t kSlotWords = 30;
constexpr std::int32_t kCouplingNames = ORVA_NAMESPACE::kCouplings;
constexpr std::int32_t kCouplingPoints = ORVA_NAMESPACE::kCouplingPointReferences;

// The real words of every type sub-group as the sizing scan found them, in file order. The
// reading scan places each record by them, so a sub-group that fails or is refused there still
// takes the room it was given and the records behind it lie where they were sized.
struct CouplingSizes {
  // Gains one entry per sub-group in the sizing scan, across all couplings in a row, so the
  // reading scan must meet the sub-groups in the same order.
  std::vector<std::int64_t> nr;
  std::size_t next = 0;    // reading scan: the next sub-group
  std::int64_t first = 1;  // reading scan: its first RCPL word
};
// Declared ahead because coupling_sizes passes it to module_instance while its own body calls
// coupling_sizes.
void reset_coupling_sizes();
CouplingSizes& coupling_sizes() { return module_instance<CouplingSizes>(reset_coupling_sizes); }
void reset_coupling_sizes() { coupling_sizes() = CouplingSizes{}; }

// Copies the keywords out of coupling_types() on the first call and keeps their order, so the
// index FINDID returns for this table also selects the matching reader.
const std::array<std::string, kCouplingTypes>& keyword_table() {
  static const std::array<std::string, kCouplingTypes> table = [] {
    std::array<std::string, kCouplingTypes> t;
    for (std::size_t k = 0; k < t.size(); ++k) t[k] = std::string(coupling_types()[k].keyword);
    return t;
  }();
  return table;
}

// The view of `nwords` words from `first` of a data-base array, or false with one error.
template <class T>
bool record_of(ReaderContext& ctx, View1<T> array, std::int64_t first, std::int64_t nwords,
               View1<T>& out) {
  // The limits are tested in 64 bits before the casts. Without that, a huge offset would be cut to
  // 32 bits and could name a word that lies inside the array.
  std::int32_t status = 0;
  if (first > INT32_MAX || nwords > INT32_MAX) status = -1;
  if (status == 0) {
    out =
        array.subview(static_cast<std::int32_t>(first), static_cast<std::int32_t>(nwords), status);
  }
  if (status != 0) ctx.count_error();
  return status == 0;
}

// The coupling number has a field of two characters: 99 prints as it is, while 100 prints as two
// asterisks.
void sizing_box(std::int32_t icpl, const FixedText& id, std::int32_t unit) {
  const std::string frame = "     +" + std::string(44, '-') + "+";
  PRILFD(1, unit);
  write_line(unit, frame);
  write_line(unit, Line()
                       .x(5)
                       .a("!    COPL ")
                       .i(icpl, 2)
                       .a("  -  IDENTIFIER : ")
                       .a(id.view())
                       .a("       !")
                       .str());
  write_line(unit, frame);
}

void reading_heading(std::int32_t lpu) {
  const std::string_view frame = "=================================";
  PRILFD(2, lpu);
  PRITEX(frame, lpu);
  PRITEX(frame, lpu);
  PRITEX("== COUPLING DATA SPECIFICATION ==", lpu);
  PRITEX(frame, lpu);
  PRITEX(frame, lpu);
}

}  // namespace

// The order is part of the stored data, because an entry's place, counted from 1, is its type
// code. RECOPL also compares that place with kSimpleWire and kMultipleWire. Keywords shorter than
// 12 characters are padded with blanks.
const std::array<CouplingType, kCouplingTypes>& coupling_types() {
  static const std::array<CouplingType, kCouplingTypes> types = {{
      {"FIXEELONCOUP", RECOP1},
      {"SIMPWIRECOUP", RECOP2},
      {"MULTWIRECOUP", RECOP3},
      {"EXTECOUPFUNC", RECOP4},
      {"FENDCOUP    ", RECOP5},
      {"BUMPELEMCOUP", RECOP6},
      {"LIFTLINECOUP", RECOP7},
      {"DOCKCONECOUP", REDCCP},
      {"RATCCOUP    ", RECOP9},
      {"MOMECOUP    ", RECO10},
  }};
  return types;
}

// Both scans walk the same cards: identifier, two text lines, then type sub-groups until FINDID
// meets a keyword that is not in the table. The sizing scan collects lengths, the reading scan
// stores. Ordinary errors are counted and reading goes on where it can; fatal ones set nerr to
// -999 and return at once.
void RECOPL(ReaderContext& ctx, std::int32_t ICPL, std::int32_t& size) {
  size = 0;
  const bool sizing = ctx.scan == 1;
  const std::int32_t lpu = ctx.lpu;
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<std::int32_t>(ctx.isys()));
  CouplingSizes& sizes = coupling_sizes();
  // Coupling 1 marks the start of a scan, so each scan has to begin with it. The reading scan
  // rewinds only the two cursors, since it still needs the lengths.
  if (ICPL == 1) {
    if (sizing) {
      sizes = CouplingSizes{};
      isys(sr::kCouplingCounter) = 0;
    } else {
      sizes.next = 0;
      sizes.first = 1;
    }
  }
  const auto report = [&](std::int32_t label) { ERRMES("RECOPL", label, lpu, ctx.nerr); };
  // The status is set before the report because ERRMES is handed ctx.nerr.
  const auto fatal = [&](std::int32_t label) {
    ctx.nerr = -999;
    report(label);
  };

  // The sizing scan stores nothing: its records and slots are scratch.
  std::array<std::int32_t, kRecordWords> scratch_record{};
  std::array<std::int32_t, kSlotWords> scratch_hla{}, scratch_library{};
  View1<std::int32_t> kcpl(scratch_record), chchla(scratch_hla), txxco(scratch_library), txcpl;
  View1<double> rcpl_all;
  if (!sizing) {
    reading_heading(lpu);
    if (ICPL == 1) {
      // Both name spaces must exist before ADD_ID and the type readers use them, so they are set
      // up with the first coupling. The label tells which of the two failed.
      for (const auto& [ins, nwords, label] :
           {std::array{kCouplingNames, 2, 1010}, std::array{kCouplingPoints, 8, 1020}}) {
        std::int32_t status = 0;
        INIT_NAMESPACE(ins, 1, nwords, 0, status);
        if (status != 0) {
          ctx.count_error();
          report(label);
          return;
        }
      }
    }
    // The coupling texts lie behind the system, body, specified-force and line texts, in three
    // blocks of one 30-word slot per coupling.
    const std::int64_t start = static_cast<std::int64_t>(isys(sr::kSystemTextWordCount)) +
                               static_cast<std::int64_t>(isys(sy::NBDY)) * isys(sy::NTXBDY) +
                               60 * static_cast<std::int64_t>(isys(sy::NNSPF)) +
                               60 * static_cast<std::int64_t>(isys(sr::kExternalForceTotal)) + 1 +
                               kSlotWords * static_cast<std::int64_t>(ICPL - 1);
    // Each block has a slot for every coupling, so the three slots of one coupling lie `block`
    // words apart. With four couplings that is 120 words: a description at word 3781 has its
    // library name at 3901 and its HLA name at 4021.
    const std::int64_t block = kSlotWords * static_cast<std::int64_t>(isys(sy::NCPL));
    const View1<std::int32_t> texts = ctx.ints(sysdb::ipdms::kTexts);
    // The chain stops at the first view that fails, so a group adds one error here, not several.
    if (!record_of(ctx, ctx.ints(sysdb::ipdms::KCPL),
                   static_cast<std::int64_t>(ICPL - 1) * isys(sy::NIKCPL) + 1, kRecordWords,
                   kcpl) ||
        !record_of(ctx, texts, start, kSlotWords, txcpl) ||
        !record_of(ctx, texts, start + block, kSlotWords, txxco) ||
        !record_of(ctx, texts, start + 2 * block, kSlotWords, chchla)) {
      return;
    }
    rcpl_all = dms::array_view<double>(ctx.iwa, sysdb::ipdms::RCPL);
  }

  FixedText id(8);
  FRCARD();
  DECC1(id, 8);
  // A bad identifier is counted and the group is still read. The duplicate test has to run before
  // ADD_ID below, or each name would find itself; the sizing scan registers no names and so lets
  // duplicates pass.
  if (FRSTAT() != 0) {
    ctx.count_error();
  } else if (!sizing && ICPL >= 2 && CHID_EXISTS(id.view(), kCouplingNames)) {
    const std::string message = " *** ERROR ***  MULTIPLE USE OF COUPLING NAME : " + id.str();
    PRILFD(2, lpu);
    write_line(lpu, message);
    if (!run_flags().DEFAULTS_BATCH) {
      PRILFD(2, ctx.iterm);
      write_line(ctx.iterm, message);
    }
    fatal(8050);
    return;
  }
  if (sizing) {
    if (ctx.ifile >= 4) sizing_box(ICPL, id, lpu);
    if (ctx.iresu >= 4) sizing_box(ICPL, id, ctx.iterm);
  } else {
    std::int32_t number = 0, status = 0;
    ADD_ID(id.view(), number, kCouplingNames, status);
    if (status != 0) {
      ctx.count_error();
      report(1030);
      return;
    }
    if (ctx.ifile >= 2) {
      PRILFD(2, lpu);
      PRITEX("COUPLING IDENTIFIER . . . . . . . . - CHCPL  = " + id.str(), lpu);
      PRILFD(2, lpu);
      PRITEX("COUPLING DESCRIPTION TEXT - TXCPL", lpu);
      PRITEX("---------------------------------", lpu);
      PRILFD(1, lpu);
    }
  }
  for (std::int32_t line = 1; line <= 2; ++line) {
    std::string text;
    const std::int32_t status = ctx.read_text(text, 60);
    if (status == -999) {
      fatal(sizing ? 200 : 400);
      return;
    }
    if (status != 0) {
      ctx.count_error();
      continue;
    }
    if (sizing) continue;
    CHAHOL(text, txcpl.span(15 * (line - 1) + 1, 15), 60);
    if (ctx.ifile >= 2) PRITEX(text, lpu);
  }
  // Lives outside the loop because the sub-groups of one coupling share it by reference; this is
  // how a reader notices a second sub-group.
  std::int32_t read_before = 0;
  if (sizing) {
    FRSKIP(0);
  } else {
    FRCARD();
  }

  for (;;) {
    if (!FREOF()) FRRWND();  // a rewind would clear the end-of-file state
    IdWords words;
    std::int32_t index = 0, status = 0;
    FINDID(keyword_table(), words, kCouplingTypes, index, ctx.scan, ctx.ifile, ctx.irunmo,
           ctx.iterm, lpu, status);
    if (status == findid::kEndOfFile) {
      fatal(900);
      return;
    }
    if (status == findid::kEmptyCard) {
      ctx.count_error();
      if (ctx.aborting()) return;
      FRCARD();
      continue;
    }
    // The normal way out: the card stays current for the caller, and `size` already holds the sum.
    if (status != 0) return;  // a keyword of the caller's
    if (index < 1 || index > kCouplingTypes) {
      fatal(950);
      return;
    }
    // Built anew for each sub-group, so ni, nr and irest start at zero, while the KCPL record and
    // the text slots are those of the coupling.
    CouplingSubgroup group{
        ctx, layout::record_view(sysdb::kcpl::kLayout, kcpl), {}, chchla, txxco, read_before};
    std::int64_t sized = 0;
    if (!sizing) {
      if (sizes.next >= sizes.nr.size()) {
        // The scans met different sub-groups: the file changed between them.
        ctx.count_error();
        return;
      }
      sized = sizes.nr[sizes.next];
      if (!record_of(ctx, rcpl_all, sizes.first, sized, group.rcpl)) return;
    }
    // Sampled before the call because the reader changes read_before. A refused second sub-group
    // must not replace the real start stored for the first.
    const bool taken = read_before == 0;
    View1{coupling_types()}(index).reader(group);
    if (ctx.aborting()) return;
    if (sizing) {
      // The integer records are evenly spaced, so the longest one counts; the real records are
      // packed, so their lengths are summed in the ledger.
      isys(sy::NIKCPL) = std::max(isys(sy::NIKCPL), group.ni);
      if (!ctx.ledger.add(sy::NIRCPL.position(), group.nr)) {
        ctx.count_error();
        return;
      }
      isys(sy::NIRCPL) = ctx.ledger.total(sy::NIRCPL.position());
      sizes.nr.push_back(group.nr);
      const bool wire = index == sysdb::kcpl::kSimpleWire || index == sysdb::kcpl::kMultipleWire;
      if (wire && group.irest == 1) ++isys(sr::kCouplingCounter);
    } else {
      if (taken) group.kcpl(sysdb::kcpl::kRealStart) = static_cast<std::int32_t>(sizes.first);
      // Advances by the sized length, whatever the reader reported. Lengths 47, 20 and 17 give
      // first words 1, 48 and 68.
      sizes.first += sized;
      ++sizes.next;
      group.nr = sized;
    }
    // The sum is formed in 64 bits and held at INT32_MAX, so the narrowing cannot overflow.
    size = static_cast<std::int32_t>(std::min<std::int64_t>(size + group.nr, INT32_MAX));
  }
}

}  // namespace orva
