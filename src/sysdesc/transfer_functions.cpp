// RETRAN and REWAD2: a transfer-function group or newer drift damping group, its sub-groups in
// any order, and the completion of symmetric tables to the full circle.
#include "sysdesc/transfer_functions.h"

#include <algorithm>
#include <array>
#include <complex>
#include <cstdlib>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "numerics/direction_tables.h"
#include "runadmin/card_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "sysdesc/reader_cards.h"

namespace orva {

namespace {

namespace trf = sysdb::trf;

// Sub-group keywords of kinds 4, 3, 2 and 1, eight each, as FINDID matches them.
const std::array<std::string, 32> kTable = {
    "WAVEDIREQTF ", "WAVEFREQQTF ", "SURGQUADTRAN", "SWAYQUADTRAN", "HEAVQUADTRAN",
    "ROLLQUADTRAN", "PITCQUADTRAN", "YAW QUADTRAN", "WAVEDIREDRIF", "WAVEFREQDRIF",
    "SURGWAVEDRIF", "SWAYWAVEDRIF", "HEAVWAVEDRIF", "ROLLWAVEDRIF", "PITCWAVEDRIF",
    "YAW WAVEDRIF", "WAVEDIREMOTI", "WAVEFREQMOTI", "SURGMOTITRAN", "SWAYMOTITRAN",
    "HEAVMOTITRAN", "ROLLMOTITRAN", "PITCMOTITRAN", "YAW MOTITRAN", "WAVEDIREFORC",
    "WAVEFREQFORC", "SURGFORCTRAN", "SWAYFORCTRAN", "HEAVFORCTRAN", "ROLLFORCTRAN",
    "PITCFORCTRAN", "YAW FORCTRAN"};
// The order of a table is its meaning: entry 1 is the directions, entry 2 the frequencies, and
// entry 2 + n the values of degree of freedom n. A table therefore has ndof() + 2 entries.
const std::array<std::string, 6> kDiffractedTable = {"WAVEDIREDIFF", "WAVEFREQDIFF",
                                                      "XVELDIFFWAVE", "YVELDIFFWAVE",
                                                      "ZVELDIFFWAVE", "WAVEELEVDIFF"};
const std::array<std::string, 11> kDampingTable = {
    "WAVEDIREDAMP", "WAVEFREQDAMP", "B11 DRIFDAMP", "B21 DRIFDAMP", "B61 DRIFDAMP", "B12 DRIFDAMP",
    "B22 DRIFDAMP", "B62 DRIFDAMP", "B16 DRIFDAMP", "B26 DRIFDAMP", "B66 DRIFDAMP"};

// Printed heading of a group and the title of its description lines. Kind 5 has blanks, as REWAD2
// prints neither.
struct KindText {
  const char* heading;
  const char* label;
};
const KindText& kind_text(std::int32_t kind) {
  static constexpr std::array<KindText, 6> texts = {
      {{"== Wave force transfer functions ==", "Wave force transfer function description - TXFO1"},
       {"== Motion transfer functions     ==", "Motion transfer function description - TXMO1"},
       {"== Wave drift force coefficients ==",
        "Wave drift force coefficient description - TXWADR"},
       {"== Quadratic transfer functions  ==", "Quadratic transfer function description - TXFO2"},
       {"", ""},
       {"== Diffracted wave transf. func  ==",
        "Diffracted wave transf. func description - TXDI1"}}};
  return View1{texts}(kind);
}

// A code outside 0 to 2 gives an empty text, so that a refused code can still be echoed.
// format_text does the same for codes outside 1 to 3.
const char* symmetry_text(std::int32_t isym) {
  static constexpr std::array<const char*, 3> texts = {"NO SYMMETRY", "SINGLE SYMMETRY",
                                                       "DOUBLE SYMMETRY"};
  return isym >= 0 && isym <= 2 ? View1{texts}(isym + 1) : "";
}

const char* format_text(std::int32_t itypin) {
  static constexpr std::array<const char*, 3> texts = {"REAL - IMAGINARY", "AMPL PHASE(DEG)",
                                                       "AMPL PHASE(RAD)"};
  return itypin >= 1 && itypin <= 3 ? View1{texts}(itypin) : "";
}

void message(std::int32_t unit, std::string_view text) {
  PRILFD(1, unit);
  write_line(unit, " " + std::string(text));
}

// The view from word `start` to the end; empty when it lies beyond.
template <class T>
View1<T> tail(View1<T> v, std::int64_t start) {
  // The sizing pass may come with an empty record, so a start beyond the end has to give an empty
  // view here.
  if (start < 1 || start > v.size()) return {};
  return v.from(static_cast<std::int32_t>(start));
}

// Words `start`..`start`+n-1 of `v`, or an empty view when they do not all lie in it.
template <class T>
View1<T> words(View1<T> v, std::int64_t start, std::int64_t n) {
  // The test subtracts n from the size, so a large start cannot overflow. With 10 words, start 8
  // and n 3 gives 7 > 7, which is false, and the view is words 8 to 10; n 4 gives 7 > 6 and an
  // empty view.
  if (n < 0 || start < 1 || start - 1 > v.size() - n) return {};
  return v.part(static_cast<std::int32_t>(start), static_cast<std::int32_t>(n));
}

std::span<std::complex<float>> as_complex(View1<float> v) {
  // A complex value is two floats, real part first.
  return {reinterpret_cast<std::complex<float>*>(v.data()), static_cast<std::size_t>(v.size() / 2)};
}

std::span<const std::string> sub_group_table(std::int32_t kind);

// Everything one call of RETRAN or REWAD2 reads, works on and returns.
struct Group {
  // RETRAN and REWAD2 fill the members from here to ierr by position, so a member added or moved
  // among them must be matched in both initializers.
  View1<float> rec;
  View1<std::int32_t> text;
  // istart(n) is the record word, counted from 1, where the values of degree n begin. iflag(1)
  // belongs to the whole group and iflag(n + 1) to degree n.
  View1<std::int32_t> istart, iflag;
  View1<std::int32_t> marks;
  View1<float> dirs, cols;
  std::int32_t kind = 1, pass = 1, iprog = 2, ifile = 0, iresu = 0, iterm = 6, lpu = 6;
  bool skip = false;
  // A reference to the caller's status, so errors counted by earlier groups also count towards
  // stop().
  std::int32_t& ierr;

  // Counts and results.
  std::int32_t ndir = 0, nd2 = 1, nfre = 0, nf2 = 1, modqtf = 1, isym = 0, itypin = 0;
  std::int32_t stored = 0, nd2_out = 1, ncol = 0, intdif = 0;
  // used is the last record word taken so far. pairs is the room needed for the read marks.
  // velocity collects extra words of kind 6, which are added at the end of the group. All three
  // are 64-bit, since they are products of counts from the cards.
  std::int64_t used = 0, pairs = 0, velocity = 0;
  std::int32_t dir_read = 0, fre_read = 0;
  // counts_ok false means the block sizes cannot be relied on: values are then passed over, while
  // directions and frequencies are still read.
  bool closing = false, counts_ok = true, dir_seen = false;

  std::int32_t lead() const { return trf::lead(kind); }
  std::int32_t ndof() const { return kind == 5 ? 9 : kind == 6 ? 4 : 6; }
  bool complex_values() const { return kind == 1 || kind == 2 || kind == 4 || kind == 6; }
  const char* routine() const { return kind == 5 ? "REWAD2" : "RETRAN"; }
  // Single errors are counted and reading goes on; a status of -10 or lower ends it, whether
  // reached by counting or set by a fatal error.
  bool stop() const { return ierr <= -10; }
  void report(std::int32_t label) const { ERRMES(routine(), label, lpu, ierr); }

  // Words of one degree's values: one real per direction and frequency for kinds 3 and 5, two for
  // a complex value. For kind 4, 3 directions and 4 frequencies paired with themselves give 12 * 4
  // * 5 / 2 = 120, which is 6 direction pairs times 10 frequency pairs times 2 floats. With both
  // second counts 1 it gives 24, the plain complex size.
  std::int64_t block_words() const {
    const std::int64_t nd_nf = std::int64_t{stored} * nfre;
    switch (kind) {
      case 3:
      case 5:
        return nd_nf;
      case 4:
        return nd_nf * (nd2_out + 1) * (nf2 + 1) / 2;
      default:
        return 2 * nd_nf;
    }
  }

  bool descriptions(std::int32_t label);
  void sizing_counts();
  bool reading_counts();
  bool columns();
  // True when a keyword outside the table ended the sub-groups.
  bool keyword_loop();
  void directions();
  bool values(std::int32_t n);
  void end_of_group();
  void complete();
};

// Reads the two text lines in both passes and when skipping, because the cards after them can be
// found only once they are consumed. False means that reading must end here.
bool Group::descriptions(std::int32_t label) {
  std::string line;
  for (std::int32_t k = 0; k < 2; ++k) {
    const std::int32_t before = ierr;
    if (!read_description_line(line, 60, routine(), label, lpu, ierr)) return false;
    if (pass == 1 || skip || ierr < before) continue;
    // Each line of 60 characters is packed into 15 words, so the second starts at word 16. A text
    // array too short for a line is left as it is.
    if (text.size() >= 15 * (k + 1)) pack_text(text, 1 + 15 * k, line, 15);
    if (ifile > 1) PRITEX(line, lpu);
  }
  return true;
}

void Group::sizing_counts() {
  FRCARD();
  ndir = nfre = isym = 0;
  // The second counts stay 1 for kinds without them, which reduces the formula for pairs to ndir *
  // nfre.
  nd2 = nf2 = 1;
  modqtf = 1;
  if (kind == 4) {
    FRINT6(ndir, nd2, nfre, nf2, modqtf, isym);
  } else if (kind == 6) {
    FRINT2(ndir, nfre);
  } else {
    FRINT3(ndir, nfre, isym);
  }
  if (FRSTAT() < 0) {
    --ierr;
    counts_ok = false;
    return;
  }
  struct Check {
    bool failed;
    std::int32_t blank_lines;
    const char* text;
    const char* name;
    std::int32_t value;
  };
  const char* sym_text = kind == 5 ? "SYMMETRY CODE DRIFT DAMPING" : "SYMMETRY CODE";
  // The second counts are checked here too: the read marks and the blocks are sized by them.
  const std::array<Check, 5> checks = {{
      {isym < 0 || isym > 2, 2, sym_text, "ISYM", isym},
      {ndir < 1 || ndir == INT32_MAX, 1, "NUMBER OF DIRECTIONS", "NDR1", ndir},
      {nfre < 1, 1, "NUMBER OF FREQUENCIES", "NFRE1", nfre},
      {nd2 < 1 || (nd2 != 1 && nd2 != ndir), 1, "NUMBER OF DIRECTIONS", "NDR2", nd2},
      {nf2 < 1 || (nf2 != 1 && nf2 != nfre), 1, "NUMBER OF FREQUENCIES", "NFRE2", nf2},
  }};
  // The first failing check ends the loop, so a bad card counts as one error when sizing, however
  // many of its counts are wrong.
  for (const Check& c : checks) {
    if (!c.failed) continue;
    --ierr;
    counts_ok = false;
    PRILFD(c.blank_lines, lpu);
    PRIINT(c.text, c.name, c.value, 1, "", lpu);
    // The direction and frequency tables are still read: their marks need the room.
    pairs = std::max<std::int64_t>({std::int64_t{ndir} + 1, nfre, 0});
    return;
  }
  // A direction or frequency paired with itself is counted once per unordered pair: 3 directions
  // and 4 frequencies, both paired, need 3 * 4 * 4 * 5 / 4 = 60 marks, or 6 times 10. Unpaired
  // they need 12.
  pairs = std::int64_t{ndir} * nfre * (nd2 + 1) * (nf2 + 1) / 4;
  if (kind == 4) {
    ncol = 0;
    if (modqtf == 3) {
      FRCARD();
      FRINT1(ncol);
    }
  }
}

// Reads the counts card again, now with the input format, and checks and echoes the numbers one by
// one. Unlike the sizing pass it counts an error for each bad one, except that a bad symmetry code
// ends the checks at once.
bool Group::reading_counts() {
  FRCARD();
  ndir = nfre = isym = itypin = 0;
  nd2 = nf2 = 1;
  modqtf = 1;
  if (kind == 4) {
    FRINT6(ndir, nd2, nfre, nf2, modqtf, isym);
    // The format code is the seventh number of the same card, so no new card is taken before it.
    FRINT1(itypin);
  } else if (kind == 6) {
    FRINT3(ndir, nfre, itypin);
  } else if (kind == 5) {
    FRINT3(ndir, nfre, isym);
  } else {
    FRINT4(ndir, nfre, isym, itypin);
  }
  if (card_failed(ierr)) {
    counts_ok = false;
    return false;
  }
  std::int32_t st = 0;
  // Returns 1 for a failed check, as PRIINT wants it, and remembers the failure in st. From then
  // on show() is true, so the remaining counts are echoed even at a low print amount.
  const auto check = [&](bool failed) {
    if (!failed) return 0;
    st = -1;
    --ierr;
    counts_ok = false;
    return 1;
  };
  const auto show = [&]() { return ifile > 1 || st == -1; };
  if (kind != 6) {
    // The drift damping's code is checked again here, so that the reading counts it too.
    const std::int32_t bad = check(isym < 0 || isym > 2 || (kind == 4 && isym != 0));
    if (show()) {
      PRILFD(2, lpu);
      PRIINT(kind == 5 ? "SYMMETRY CODE DRIFT DAMPING" : "SYMMETRY CODE", "ISYM", isym, bad,
             symmetry_text(isym), lpu);
    }
    if (bad != 0) {
      FRSKIP(0);
      return false;
    }
  }
  // The reader may add a closing direction: the count must leave room for it.
  std::int32_t bad = check(ndir < 1 || ndir == INT32_MAX);
  if (show()) PRIINT("NUMBER OF DIRECTIONS ON SYSFIL", "NDIR", ndir, bad, "", lpu);
  if (kind == 4) {
    bad = check(nd2 != 1 && nd2 != ndir);
    if (show()) PRIINT("NUMBER OF DIRECTIONS 2 ON SYSFIL", "NDIR2", nd2, bad, "", lpu);
  }
  bad = check(nfre < 1);
  if (show()) PRIINT("NUMBER OF FREQUENCIES", "NFOFRE", nfre, bad, "", lpu);
  if (kind == 4) {
    bad = check(nf2 != 1 && nf2 != nfre);
    if (show()) PRIINT("NUMBER OF FREQUENCIES 2", "NFRE2", nf2, bad, "", lpu);
    bad = check(modqtf < 1 || modqtf > 3);
    if (show()) PRIINT("Mode for transfer functions", "MODQTF", modqtf, bad, "", lpu);
  }
  if (kind == 3 || kind == 5) {
    itypin = 0;
  } else {
    bad = check(itypin < 1 || itypin > 3);
    if (show()) PRIINT("INPUT FORMAT CODE", "ITYPIN", itypin, bad, format_text(itypin), lpu);
  }
  if (kind == 4) {
    ncol = 0;
    // Mode 3 has one more card, and column cards after it, which have to be consumed in order.
    // Setting st anew lets them be read after a bad count, while counts_ok keeps that error and
    // has the values passed over.
    if (modqtf == 3) {
      FRCARD();
      FRINT1(ncol);
      const bool failed = FRSTAT() < 0;
      if (ifile > 1 || failed) PRIINT("NUMBER OF COLUMNS (ringing)", "NCOL", ncol, failed ? 1 : 0, "", lpu);
      // This card decides whether the cards after it are read.
      st = failed ? -1 : 0;
      if (failed) {
        --ierr;
        counts_ok = false;
      }
    }
  }
  // After a bad count the product means nothing, but the direction and frequency tables still need
  // marks: one for each frequency, or one for each direction and a closing one, whichever is more.
  pairs = counts_ok ? std::int64_t{ndir} * nfre * (nd2 + 1) * (nf2 + 1) / 4
                    : std::max<std::int64_t>({std::int64_t{ndir} + 1, nfre, 0});
  if (st != 0) {
    FRSKIP(0);
    return false;
  }
  dir_read = fre_read = 0;
  if (kind == 4 && modqtf == 3) return columns();
  FRCARD();
  return true;
}

bool Group::columns() {
  PRILFD(1, lpu);
  PRITEX("Column data", lpu);
  PRILFD(1, lpu);
  PRITEX("      X-pos       Y-pos       Radius      Draft", lpu);
  PRILFD(1, lpu);
  // At least one column card is read, also for a count of 0 or less. A failed card sets ncol to
  // -1, which the caller gets back as NCOL.
  for (std::int32_t k = 1; k <= std::max(ncol, 1); ++k) {
    FRCARD();
    std::array<float, 4> v{};
    FRREA4(v[0], v[1], v[2], v[3]);
    if (FRSTAT() < 0) {
      --ierr;
      ncol = -1;
      FRSKIP(0);
      report(810);
      return false;
    }
    // Four floats per column, so column 2 takes words 5 to 8. Where the caller gave no room the
    // view is empty, and the column is printed but not kept.
    const View1<float> col = words(cols, 4LL * (k - 1) + 1, 4);
    for (std::int32_t j = 1; j <= col.size(); ++j) col(j) = View1{v}(j);
    write_line(lpu, Line().x(3).i(k, 3).f(v[0], 10, 2).f(v[1], 12, 2).f(v[2], 12, 2)
                        .f(v[3], 12, 2).str());
  }
  FRCARD();
  return true;
}

// Sends sub-groups to their readers in the order they come. True means that a keyword outside the
// table ended the group normally, and false that reading broke off, in which case the callers
// leave out end_of_group().
bool Group::keyword_loop() {
  const std::int32_t n = kind == 6 ? 6 : kind == 5 ? 11 : 8;
  const std::span<const std::string> table = sub_group_table(kind);
  for (;;) {
    if (!FREOF()) FRRWND();
    IdWords id;
    std::int32_t e = 0, status = 0;
    FINDID(table, id, n, e, pass, ifile, iresu, iterm, lpu, status);
    if (status == findid::kEndOfFile) {
      ierr = -999;
      report(950);
      return false;
    }
    // Each such card costs one error, so a long run of them reaches the stop limit and the loop
    // ends.
    if (status == findid::kEmptyCard || (status < 0 && !FRKEYL())) {
      // A data card left over from a sub-group that stopped on an error.
      --ierr;
      if (stop()) return false;
      FRCARD();
      continue;
    }
    if (status < 0) return true;
    if (e == 1) {
      directions();
      if (stop()) return false;
    } else if (e == 2) {
      if (skip) {
        FRSKIP(0);
        continue;
      }
      // The frequencies directly follow the leading words. Their place does not depend on the
      // directions, so the two tables may come in either order.
      RETRFR(tail(rec, lead() + 1).all(), marks.all(), nfre, fre_read, kind, pass, ifile, lpu,
             ierr);
      if (stop()) return false;
    } else if (e >= 3 && e <= 2 + ndof()) {
      if (!values(e - 2)) return false;
    } else {
      ierr = -999;
      report(990);
      return false;
    }
  }
}

// Reads the direction table and from it settles stored and used, on which the place and size of
// the value blocks rest. This is why directions must come before values.
void Group::directions() {
  closing = false;
  // When sizing, a repeated table is passed over, as reading it could add the closing direction a
  // second time.
  if (skip || (pass == 1 && dir_seen)) {
    FRSKIP(0);
    return;
  }
  dir_seen = true;
  const std::int32_t before = dir_read;
  float first = 0.0f, last = 0.0f, largest = 0.0f;
  // The directions lie behind the room for nfre frequencies, a count known from the card even if
  // the frequencies have not been read yet.
  RETRDR(isym, tail(rec, lead() + std::int64_t{nfre} + 1).all(), marks.all(), ndir, dir_read,
         kind, first, last, largest, pass, ifile, lpu, ierr);
  // A second table is refused and changes nothing.
  if (pass != 1 && before != 0) return;
  // A count with no room for the closing direction was refused at its card.
  if (kind != 4 && largest > last && ndir < INT32_MAX) {
    // The marks grow by one direction at all frequencies: 3 directions and 4 frequencies go from
    // 12 to 16. closing passes the added direction on to RETRDF.
    ++ndir;
    pairs += nfre;
    closing = true;
  }
  if (stop()) return;
  if (kind == 4) {
    stored = ndir;
  } else {
    // The input program keeps symmetric tables as given.
    const std::int32_t code = iprog == 1 ? 0 : isym;
    // SYMCOD gives the number of directions after completion, so room for the full circle is set
    // aside before any values are stored.
    std::int32_t status = 0;
    SYMCOD(first, last, code, ndir, stored, lpu, status);
    if (status < 0) {
      --ierr;
      if (stop()) return;
    }
  }
  // This is an assignment, not an addition: the words before the first value block are counted
  // from the start of the record, whatever used held on entry.
  used = lead() + std::int64_t{nfre} + stored;
  nd2_out = nd2 == ndir ? stored : nd2;
}

// Handles the values of degree n: places the block behind those already stored, has RETRDF read it
// and moves used past it. False ends the group.
bool Group::values(std::int32_t n) {
  // The first three degrees of kind 6 need a second area as large as their values. It is collected
  // here and added after the last block, so it does not shift the blocks.
  if (kind == 6 && n <= 3) velocity += 2LL * stored * nfre;
  if (skip || !counts_ok) {
    FRSKIP(0);
    return true;
  }
  if (pass != 1) {
    if (dir_read == 0) {
      iflag(1) = -1;
      --ierr;
      message(lpu, "*** ERROR, DIRECTIONS MUST BE READ BEFORE TRANSFER FUNCTIONS");
      return false;
    }
    // A flag other than 0 means that this degree has been read, with or without success. Reading
    // it again would move its start word away from the first block.
    if (iflag(n + 1) != 0) {
      message(lpu, kind == 5 ? "*** ERROR, Attempt to read degree of freedom twice"
                             : "*** ERROR, ATTEMPT TO READ DEGREE OF FREEDOM TWICE");
      ierr -= 2;
      report(8300);
      return false;
    }
    istart(n) = static_cast<std::int32_t>(used + 1);
  }
  // Mode 3 differs from mode 2 in its column cards, which are done with by now, so the values are
  // read as for mode 2.
  const std::int32_t mode = modqtf == 3 ? 2 : modqtf;
  // The flags are not touched when sizing. When reading, the new flag is stored before the test
  // for a stop, so a failed degree is on record for the caller.
  std::int32_t flag = pass == 1 ? 0 : iflag(n + 1);
  RETRDF(words(rec, used + 1, block_words()).all(), marks.all(), ndir, nd2, nfre, nf2, mode,
         itypin, flag, kind, n, closing, pass, ifile, lpu, ierr);
  if (pass != 1) iflag(n + 1) = flag;
  if (stop()) return false;
  used += block_words();
  return true;
}

// Extends symmetric tables in place, in blocks that were sized for stored directions from the
// start. The blocks are transposed, completed one at a time by SYMTRI, brought from completed to
// stored directions together by EXPTRA, and transposed back. An error returns at once and leaves
// the blocks as they are at that step.
void Group::complete() {
  const bool cplx = kind == 1 || kind == 2;
  const std::int32_t label = cplx ? 5900 : 600;
  const std::int32_t nd = ndir;
  const std::int32_t per = cplx ? 2 : 1;
  const View1<float> dir_table = words(rec, lead() + std::int64_t{nfre} + 1, stored);
  const auto block = [&](std::int32_t m) {
    return words(rec, istart(m), std::int64_t{per} * stored * nfre);
  };
  const auto transpose = [&](View1<float> b, std::int32_t rows, std::int32_t cols_) {
    std::int32_t status = 0;
    if (cplx) {
      CTRANS(as_complex(b), rows, cols_, lpu, status);
    } else {
      ATRANS2(b.all(), rows, cols_);
    }
    if (status < 0) {
      ierr = -800;
      report(5900);
      return false;
    }
    return true;
  };
  if (dir_table.empty()) return;
  for (std::int32_t m = 1; m <= ndof(); ++m) {
    // Flag 1 marks a degree read without error. The same test guards all the loops here, so the
    // blocks that are turned are also the ones completed and turned back.
    if (iflag(m + 1) != 1) continue;
    const View1<float> b = block(m);
    // With 3 directions given, 5 stored and 4 frequencies, the block is turned as 3 by 4 here and
    // as 4 by 5 at the end.
    if (b.empty() || !transpose(b, nd, nfre)) return;
  }
  std::int32_t completed = nd;
  bool any = false;
  const std::int32_t vkind = cplx ? 2 : kind == 5 ? 3 : 1;
  for (std::int32_t m = 1; m <= ndof(); ++m) {
    if (iflag(m + 1) != 1) continue;
    std::int32_t status = 0;
    // Each degree starts from the same nd directions, so dir_table must stay unchanged during this
    // loop. The completed directions go to dirs and are copied over afterwards.
    SYMTRI(0, m, isym, vkind, nd, dir_table.all(), block(m).all(), nfre, dirs.all(), completed,
           lpu, status);
    if (status != 0) {
      --ierr;
      report(label);
      return;
    }
    any = true;
  }
  if (!any) return;
  for (std::int32_t j = 1; j <= completed && j <= dir_table.size() && j <= dirs.size(); ++j) {
    dir_table(j) = dirs(j);
  }
  std::int32_t status = 0;
  // The flags are passed from element 2, leaving out the group's own flag, so that they line up
  // with istart. Drift damping is treated here as drift force, kind 3.
  EXPTRA(kind == 5 ? 3 : kind, nfre, completed, stored, ndof(), dir_table.all(), istart.all(),
         iflag.part(2, ndof()).all(), rec.all(), lpu, status);
  if (status != 0) {
    --ierr;
    report(label);
    return;
  }
  for (std::int32_t m = 1; m <= ndof(); ++m) {
    if (iflag(m + 1) != 1) continue;
    if (!transpose(block(m), nfre, stored)) return;
  }
}

// Closes a group that ended normally. The group flag becomes the number of degrees read, or -1
// where something is missing, and symmetric tables are completed.
void Group::end_of_group() {
  if (skip) return;
  if (pass == 1) {
    if (kind == 6) used += velocity;
    return;
  }
  std::int32_t given = 0;
  // The absolute value makes a degree whose flag is -1 count as given, so a failed one does not
  // also bring the message that none was read.
  for (std::int32_t m = 1; m <= ndof(); ++m) given += std::abs(iflag(m + 1));
  iflag(1) = given;
  const auto missing = [&](std::string_view text) {
    iflag(1) = -1;
    --ierr;
    message(lpu, text);
  };
  if (!counts_ok) {
    // The values were passed over for the counts card's errors, counted already.
    iflag(1) = -1;
  } else if (given == 0) {
    missing(kind == 5 ? "*** ERROR , NO DEGRRE OF FREEDOM HAS BEEN READ"
                      : "*** ERROR , NO DEGREE OF FREEDOM HAS BEEN READ");
  }
  if (dir_read == 0) missing("*** ERROR , NO DIRECTIONS HAVE BEEN READ");
  if (fre_read == 0) missing("*** ERROR , NO FREQUENCIES HAVE BEEN READ");
  // For IPROG 1 the directions were sized without symmetry, so there would be no room for a
  // completed table.
  if (isym != 0 && iprog != 1 && (kind <= 3 || kind == 5) && dir_read == 1) complete();
  // The sizing pass adds the same words above, so that both passes return the same NWORDS.
  if (kind == 6) used += velocity;
}

std::span<const std::string> sub_group_table(std::int32_t kind) {
  if (kind == 6) return kDiffractedTable;
  if (kind == 5) return kDampingTable;
  // The table runs from kind 4 down to kind 1, so kind 4 starts at entry 0 and kind 1 at 8 * 3 =
  // 24, WAVEDIREFORC.
  return std::span<const std::string>(kTable).subspan(static_cast<std::size_t>(8 * (4 - kind)), 8);
}

}  // namespace

// Passes over a group that is not to be read, up to the first card that is no sub-group of this
// kind, so that the caller goes on with the next group. End of file among the text lines is fatal.
void skip_refused_group(std::int32_t KIND, std::int32_t IUNIT, std::int32_t& ierr) {
  // The description lines may begin with a letter: they are read, not looked up.
  for (std::int32_t k = 0; k < 2; ++k) {
    std::string line;
    std::int32_t status = 0;
    READTX(line, 60, IUNIT, status);
    if (status == -999) {
      ierr = -999;
      return;
    }
  }
  const std::span<const std::string> table = sub_group_table(KIND);
  FRSKIP(0);
  while (!FREOF()) {
    FRRWND();
    IdWords id;
    std::int32_t e = 0, status = 0;
    FINDID(table, id, static_cast<std::int32_t>(table.size()), e, 2, 0, 1, IUNIT, IUNIT, status);
    // Anything but a match ends the group, and that card is left for the caller.
    if (status != 0) return;
    FRSKIP(0);
  }
}

void RETRAN(std::span<float> REC, std::span<std::int32_t> ITEXT, std::int32_t& NDIR,
            std::int32_t& NDIR2, std::int32_t& NFRE, std::int32_t& NFRE2, std::int32_t& MODQTF,
            std::span<std::int32_t> ISTART, std::int32_t& INTDIF, std::int32_t& NWORDS,
            std::span<std::int32_t> IFLAG, std::int32_t KIND, std::span<std::int32_t> MARKS,
            std::int32_t& NPAIRS, std::span<float> DIRS, std::int32_t& NDIRS,
            std::span<float> COLS, std::int32_t& NCOL, std::int32_t IPASS, std::int32_t IPROG,
            std::int32_t& ISYM, bool ISKIP, std::int32_t IFILE, std::int32_t IRESU,
            std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr) {
  Group g{REC,   ITEXT, ISTART, IFLAG, MARKS, DIRS,  COLS,  KIND,  IPASS, IPROG,
          IFILE, IRESU, ITERM,  IUNIT, ISKIP, ierr};
  g.used = NWORDS;
  // Copies the outcome to the caller, on the error returns as well. Two returns leave it out, both
  // for a group read before, and there the caller's counts stay as they were.
  const auto results = [&]() {
    // Both counts are those after completion by symmetry, not the number on the card.
    NDIR = NDIRS = g.stored;
    NDIR2 = g.nd2_out;
    NFRE = g.nfre;
    NFRE2 = g.nf2;
    MODQTF = g.modqtf;
    ISYM = g.isym;
    NCOL = g.ncol;
    NPAIRS = static_cast<std::int32_t>(g.pairs);
    NWORDS = static_cast<std::int32_t>(g.used);
    if (KIND == 6 && IPASS != 1 && !ISKIP) INTDIF = g.intdif;
  };
  const bool reading = IPASS != 1;
  if (reading && !ISKIP) {
    PRILFD(2, IUNIT);
    PRITEX(std::string(35, '='), IUNIT);
    PRITEX(kind_text(KIND).heading, IUNIT);
    PRITEX(std::string(35, '='), IUNIT);
    // A value other than 0 means an earlier group has been here, even one that failed, as the flag
    // is set to -1 before reading and replaced when the group ends.
    if (g.iflag(1) != 0) {
      // The whole group is passed over, its sub-groups too.
      skip_refused_group(KIND, IUNIT, ierr);
      if (ierr == -999) return;
      message(IUNIT, "*** ERROR, FORCE TRANSFER FUNCTION PREVIOUSLY READ FOR THIS BODY");
      --ierr;
      ERRMES("RETRAN", 8200, IUNIT, ierr);
      return;
    }
    g.iflag(1) = -1;
    if (IFILE > 1) {
      PRILFD(2, IUNIT);
      PRITEX(kind_text(KIND).label, IUNIT);
      PRITEX(std::string(48, '-'), IUNIT);
      PRILFD(1, IUNIT);
    }
  }
  if (!g.descriptions(reading ? 500 : 400)) return results();
  if (ISKIP) {
    FRSKIP(0);
  } else if (!reading) {
    // Kind 6 has two cards before its counts, the INTDIF card and the point card. Sizing steps
    // over them so that sizing_counts() takes the right card.
    if (KIND == 6) {
      FRCARD();
      FRCARD();
    }
    g.sizing_counts();
    FRSKIP(0);
  } else {
    if (KIND == 6) {
      FRCARD();
      FRINT1(g.intdif);
      FRCARD();
      std::array<float, 3> point{};
      // The point is read into a copy that starts from the record's first three words and is
      // written back after the test, so a bad card leaves the record unchanged.
      const View1<float> p = words(g.rec, 1, 3);
      for (std::int32_t k = 1; k <= p.size(); ++k) View1{point}(k) = p(k);
      FRREA3(point[0], point[1], point[2]);
      if (card_failed(ierr)) return results();
      for (std::int32_t k = 1; k <= p.size(); ++k) p(k) = View1{point}(k);
    }
    // The result is not needed: the errors are in ierr and counts_ok, and unless there are too
    // many, the sub-groups still have to be gone through.
    g.reading_counts();
  }
  if (g.stop()) return results();
  if (g.keyword_loop()) g.end_of_group();
  results();
}

// Runs the machinery of RETRAN as kind 5, with nine real coefficients. There are no description
// lines, text array or columns, so the group begins at its counts card.
void REWAD2(std::span<float> WDRDMP, std::int32_t& NDIR, std::int32_t& NFRE,
            std::span<std::int32_t> ISTART, std::int32_t& NWORDS, std::int32_t& IFLAG,
            std::int32_t& ISYM, std::span<std::int32_t> MARKS, std::int32_t& NPAIRS,
            std::span<float> DIRS, std::int32_t& NDIRS, std::int32_t IPASS, std::int32_t IPROG,
            bool ISKIP, std::int32_t IFILE, std::int32_t IRESU, std::int32_t ITERM,
            std::int32_t IUNIT, std::int32_t& ierr) {
  // Flag 0 is the group's read flag; the nine coefficient flags are the reader's own.
  std::array<std::int32_t, 10> flags{};
  flags[0] = IFLAG;
  // The flags start at 0 in each call, so a coefficient counts as read twice only within one
  // group.
  Group g{WDRDMP, {},    ISTART, View1<std::int32_t>(flags), MARKS, DIRS, {},   5, IPASS, IPROG,
          IFILE,  IRESU, ITERM,  IUNIT,                      ISKIP, ierr};
  const auto results = [&]() {
    NDIR = NDIRS = g.stored;
    NFRE = g.nfre;
    ISYM = g.isym;
    NPAIRS = static_cast<std::int32_t>(g.pairs);
    NWORDS = static_cast<std::int32_t>(g.used);
    IFLAG = flags[0];
  };
  const bool reading = IPASS != 1;
  if (reading) {
    if (!ISKIP) PRILFD(2, IUNIT);
    // The group counts as failed until end_of_group() puts in the number of coefficients, so early
    // returns, and a skipped group, hand back -1.
    flags[0] = -1;
    const View1<std::int32_t> istart(ISTART);
    // A start word of 0 is left for coefficients the group does not give, since values() sets the
    // words of those it reads.
    for (std::int32_t m = 1; m <= istart.size(); ++m) istart(m) = 0;
  }
  if (ISKIP) {
    FRSKIP(0);
  } else if (!reading) {
    g.sizing_counts();
    FRSKIP(0);
  } else {
    g.reading_counts();
  }
  if (g.stop()) return results();
  if (g.keyword_loop()) g.end_of_group();
  results();
}

}  // namespace orva
