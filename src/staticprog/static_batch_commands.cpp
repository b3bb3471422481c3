/*
 * Fetches one batch command per call from a file or standard input, checks its arguments and
 * stores them in the shared StaticBatchArguments for the caller. READSTATICPAR first reports how
 * the command before ended, then splits the new line with Reader and takes the branch of its
 * command word. Reader holds the caller's ierr by reference, so a negative code it sets survives
 * until fail passes it to ERRMES. StaticCommandSource carries the kind of source and the last
 * command word from call to call, so a run must pass the same NLINE through its calls, starting
 * from 0.
 */
#include "staticprog/static_batch_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/ascii_time_series.h"
#include "runadmin/id_map.h"
#include "runadmin/static_batch_arguments.h"
#include "store/file_opener.h"
#include "sysdesc/batch_body_count.h"
#include "sysdesc/static_frame_services.h"

namespace orva {

namespace {

using I32 = std::int32_t;
constexpr I32 kMaxTokens = 20;
constexpr std::size_t kTokenLength = 256;
constexpr I32 kIdLength = 8;
constexpr I32 kEigTokens = 13;
// The command words, as a message lists them for a word that is none of them.
constexpr std::array<std::string_view, 15> kKnownCommands = {
    "READ_SYS",  "READ_INI", "MODIFY_ENV", "MOD_INI_POS",   "MODIFY_DOF",
    "MOD_ACT_DP", "MODIFY_CPL", "MOD_BALL_VOL", "PRINT_RES", "CALC_EQ",
    "CALC_EIG",  "WRITE_INI", "WRITE_VIS", "WRITE_RESULTS", "STA_EXIT"};

// A status value written on standard output as one record, then pushed out to the reader.
void status_line(I32 value) {
  std::ostream* out = static_command_source().status_out;
  if (out != nullptr) {
    *out << fmt_i(value, 12) << '\n';
    out->flush();
  } else {
    write_line(kConsoleOutput, fmt_i(value, 12));
  }
  FLUSH_OUTPUT(kConsoleOutput);
}

void message(I32 lpu, std::string_view text) {
  write_line(lpu, "");
  write_line(lpu, "");
  write_line(lpu, "     " + std::string(text));
}

std::string_view id_map_text(I32 status) {
  switch (status) {
    case -1: return "ID_MAP: ILLEGAL_MODULE_STATE   ";
    case -10: return "ID_MAP: ILLEGAL_NS_INDEX       ";
    case -11: return "ID_MAP: ILLEGAL_NS_STATE       ";
    default: return "ID_MAP: UNIDENTIFIED ERROR     ";
  }
}

// One command line split into its tokens, and the readers of its arguments.
class Reader {
 public:
  Reader(std::string_view source, I32 lpu, I32& ierr) : source_(source), lpu_(lpu), ierr_(ierr) {}

  bool split(const std::string& line) {
    // The token table is filled anew, so no text of a longer line before it is left behind when
    // CALC_EIG splits line after line.
    tokens_.assign(kMaxTokens, FixedText(kTokenLength));
    STRING_TOKENIZER_MOD::TOKENIZE(line, kMaxTokens, tokens_, ntok_);
    return true;
  }
  I32 count() const { return ntok_; }
  std::string token(I32 k) const { return std::string(rtrim(View1{std::span(tokens_)}(k).str())); }

  bool read_int(I32 k, I32& v) {
    ListDirected ld(token(k));
    std::int64_t x = 0;
    // The value is read wide and then narrowed, so 3000000000 is refused as unreadable instead of
    // wrapping; v keeps its old value on failure.
    if (!ld.next_int(x) || !ld.ok() || x < INT32_MIN || x > INT32_MAX) return unreadable();
    v = static_cast<I32>(x);
    return true;
  }
  bool read_real(I32 k, double& v) {
    ListDirected ld(token(k));
    if (!ld.next_real(v) || !ld.ok()) return unreadable();
    return true;
  }
  bool read_text(I32 k, std::string& v, std::size_t length) {
    ListDirected ld(token(k));
    std::string t;
    if (!ld.next_text(t) || !ld.ok()) return unreadable();
    v = pad(t.substr(0, std::min(t.size(), length)), length);
    return true;
  }
  // Number of the identifier of token k in namespace ns; 0 after an error.
  I32 lookup(I32 k, I32 ns, std::size_t length = kIdLength) {
    std::string id;
    if (!read_text(k, id, length)) return 0;
    // GET_ID tells three cases apart: a positive number found, 0 not in the namespace (ierr -2),
    // negative a fault of the map itself (ierr -1). Callers see 0 for the last two and for an
    // unreadable token (ierr -4).
    const I32 n = GET_ID(id, ns);
    if (n > 0) return n;
    if (n == 0) {
      message(lpu_, "Reference to unspecified id:" + pad(id, kIdLength) + " detected");
      ierr_ = -2;
    } else {
      message(lpu_, id_map_text(n));
      ierr_ = -1;
    }
    return 0;
  }
  bool fail() {
    if (ierr_ >= 0) ierr_ = -1;
    return false;
  }

 private:
  bool unreadable() {
    message(lpu_, "Unexpected ERROR reading file " + pad(source_, 72));
    ierr_ = -4;
    return false;
  }
  std::string source_;
  I32 lpu_;
  I32& ierr_;
  std::vector<FixedText> tokens_;
  I32 ntok_ = 0;
};

}  // namespace

StaticCommandSource& static_command_source() {
  return module_instance<StaticCommandSource>(reset_static_command_source);
}
// Assigning a default object also drops status_out and status_not_zero, so a status stream has to
// be set after a reset.
void reset_static_command_source() { static_command_source() = StaticCommandSource{}; }

// ierr is not cleared here, and fail and refuse keep a value that is already negative, so the
// caller has to pass 0 in. Arguments are stored as they pass their checks: after a refused command
// the fields before the bad one are already changed, and ierr is what tells the caller not to
// carry the command out.
void READSTATICPAR(std::string_view CMDSRC, std::int32_t& NLINE, bool& LAST_COMMAND_OK,
                   std::int32_t& LUNCMD, std::int32_t LPU, std::string& COMMAND,
                   std::int32_t& ierr) {
  StaticCommandSource& src = static_command_source();
  StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
  I32 label = 100;
  const auto fail = [&] {
    if (ierr >= 0) ierr = -1;
    // A supervising program reads one status line per command, also before the run ends.
    if (src.from_input) status_line(-1);
    ERRMES("READSTATICPAR", label, LPU, ierr);
  };

  // 1-2. The source on the first call; later the outcome of the command before.
  if (NLINE == 0) {
    const std::string_view name = rtrim(CMDSRC);
    src.from_input = name == "gbatch" || name == "GBATCH";
    if (src.from_input) {
      LUNCMD = ISETMC(mc::kTerminalIn);
    } else {
      LUNCMD = ISETMC(mc::kBatchCommandUnit);
      I32 st = 0;
      FILOPN(name, LUNCMD, 5, 0, 1, 0, 0, 0, 0, st);
      if (st < 0) {
        message(LPU, "Error OPENing file " + pad(CMDSRC, 72));
        // Batch runs show only status lines on the screen: say there why none follow.
        std::error_code ec;
        write_line(kConsoleOutput, " *** Error OPENing the command file " + std::string(name) +
                                       " (line 4 of the defaults file)" +
                                       (std::filesystem::exists(std::string(name), ec)
                                            ? ": it cannot be read"
                                            : ": no such file"));
        ierr = -3;
        ERRMES("READSTATICPAR", label, LPU, ierr);
        return;
      }
    }
  } else {
    // The outcome is 0 unless something below changes it. LAST_COMMAND_OK is tested first, so a
    // CALC_EQ that failed outright gives -1, and 1 is left for one that ran but found no
    // equilibrium; a write failure turns either into -1.
    I32 value = 0;
    if (!LAST_COMMAND_OK) {
      value = -1;
    } else if (src.previous == "CALC_EQ" && !a.BATCH_EQUILIBRIUM_FOUND) {
      value = 1;
    }
    LAST_COMMAND_OK = true;
    // A command whose print lines or files the system would not take (a full disk) did not
    // succeed, whatever it computed: the screen names the file.
    (void)units().flush(LPU);
    // The flush just above has to come first, since a write still in the buffer has not had its
    // chance to fail.
    if (report_write_failures(kConsoleOutput) > 0 || units().write_failed()) value = -1;
    if (value != 0) src.status_not_zero = true;
    status_line(value);
  }

  // 3-4. The next line and its command word.
  std::string line;
  I32 st = 0;
  READLINE(line, NLINE, LUNCMD, LPU, st);
  if (st < 0) return fail();
  Reader r(CMDSRC, LPU, ierr);
  r.split(line);
  std::string word;
  if (r.count() < 1 || !r.read_text(1, word, kTokenLength)) return fail();
  const std::string cmd(rtrim(word));
  COMMAND = pad(cmd, kTokenLength);
  // Set only after the status above was worked out from the old value; kept without trailing
  // blanks, unlike COMMAND, so that it compares equal to CALC_EQ.
  src.previous = cmd;

  // What is wrong with a command line, on the print file and (unless the screen carries the
  // status lines a supervising program reads) on the screen.
  const auto say = [&](const std::string& what) {
    const std::string where = "line " + std::string(trim(fmt_i(NLINE, 12))) + " of " +
                              (src.from_input ? std::string("standard input")
                                              : std::string(rtrim(CMDSRC)));
    message(LPU, "Command " + cmd + " on " + where + ": " + what);
    if (!src.from_input) {
      write_line(kConsoleOutput, " *** Command " + cmd + " on " + where + ": " + what);
    }
  };
  // A refused command line: what it is, and a status line for it, as a supervising program
  // reads one per command.
  const auto refuse = [&] {
    // fail writes the -1 in gbatch mode and this line writes it for a command file, so a refused
    // command gives exactly one status line in either case. Plain fail, used when READLINE fails
    // or the command word cannot be read, leaves a file run without one.
    if (!src.from_input) status_line(-1);
    return fail();
  };
  // A command needs both its word in this list and a branch below: without the word it stops at
  // the unknown test, without the branch it falls to the last else.
  const bool known =
      std::find(kKnownCommands.begin(), kKnownCommands.end(), cmd) != kKnownCommands.end();
  const auto unknown = [&] {
    std::string list;
    for (const std::string_view k : kKnownCommands) {
      list += (list.empty() ? "" : " ") + std::string(k);
    }
    say("not a command; the commands are " + list);
    return refuse();
  };

  // 5-6. The command and its arguments.
  const auto number = [](I32 v) { return std::string(trim(fmt_i(v, 12))); };
  // n counts tokens with the command word, the message counts arguments without it: MODIFY_ENV
  // REG1 has 2 tokens where 4 are needed, which reads as needs 3 arguments, has 1.
  const auto need = [&](I32 n) {
    if (r.count() >= n) return true;
    say("needs " + number(n - 1) + " arguments, has " + number(r.count() - 1));
    return false;
  };
  // The arguments, each named with what it must be when it is not.
  const auto argument = [&](I32 k) {
    return "argument " + number(k - 1) + " \"" + r.token(k) + "\"";
  };
  // A token that is no number has set ierr to -4 in read_int; a number out of range leaves ierr at
  // 0, and the caller's refuse turns that into -1.
  const auto whole = [&](I32 k, I32& v, I32 lo, I32 hi) {
    if (r.read_int(k, v) && INTOK(v, lo, hi)) return true;
    say(argument(k) + " must be a whole number from " + number(lo) + " to " + number(hi));
    return false;
  };
  const auto real = [&](I32 k, double& v) {
    if (r.read_real(k, v) && std::isfinite(v)) return true;
    say(argument(k) + " must be a finite number");
    return r.fail();
  };
  const auto identifier = [&](I32 k, I32 ns, std::string_view kind,
                              std::size_t length = kIdLength) {
    const I32 n = r.lookup(k, ns, length);
    if (n == 0) say(argument(k) + " must be " + std::string(kind) + " of the system");
    return n;
  };
  // Tokens past those a line takes are not used: said, so that a mistyped line is seen.
  const auto unused = [&](I32 n) {
    std::string rest;
    for (I32 k = n + 1; k <= r.count(); ++k) rest += (rest.empty() ? "" : " ") + r.token(k);
    return rest;
  };
  const auto takes = [&](I32 n) {
    if (r.count() <= n) return;
    say("takes " + number(n - 1) + (n == 2 ? " argument" : " arguments") +
        "; not used: " + unused(n));
  };
  const bool ready = a.BATCH_SYSTEM_READY;
  if (cmd == "READ_SYS" || cmd == "READ_INI") {
    takes(1);
  } else if (cmd == "STA_EXIT") {
    takes(1);
    // The status of a command normally comes with the next call; after STA_EXIT a supervising
    // program would wait for one in vain, so it is written at once.
    if (src.from_input) {
      (void)units().flush(LPU);
      const bool failed = report_write_failures(kConsoleOutput) > 0 || units().write_failed();
      status_line(failed ? -1 : 0);
    } else {
      units().close(LUNCMD);
    }
  } else if (!known) {
    // Tested before the system is asked for, so a mistyped word is reported as such even when
    // nothing has been read yet.
    return unknown();
  } else if (!ready) {
    say("needs the system: READ_SYS or READ_INI first");
    return refuse();
  } else if (cmd == "MODIFY_ENV") {
    a.BATCH_MODIFY_KIND = 1;
    // All four go back to 0 first, so NONE needs no action of its own and a wave, wind or current
    // of an earlier MODIFY_ENV does not linger.
    a.BATCH_IRREGULAR_WAVE = a.BATCH_REGULAR_WAVE = a.BATCH_WIND = a.BATCH_CURRENT = 0;
    if (!need(4)) return refuse();
    takes(4);
    std::string id;
    if (!r.read_text(2, id, kIdLength)) return refuse();
    if (rtrim(id) != "NONE") {
      // The first argument may name either wave kind. The irregular namespace is asked through
      // GET_ID directly, since a miss there is no error yet; only the regular lookup that follows
      // may report one. A name found in both is taken as irregular, while one like REG1 misses
      // here and leaves BATCH_IRREGULAR_WAVE at 0.
      const I32 n = GET_ID(id, ORVA_NAMESPACE::kIrregularWaves);
      if (n > 0) {
        a.BATCH_IRREGULAR_WAVE = n;
      } else {
        a.BATCH_REGULAR_WAVE = identifier(2, ORVA_NAMESPACE::kRegularWaves,
                                          "NONE, a sea state or a regular wave");
        if (a.BATCH_REGULAR_WAVE == 0) return refuse();
      }
    }
    struct Condition {
      I32 ns;
      I32* field;
      std::string_view kind;
    };
    const std::array<Condition, 2> rest = {
        {{ORVA_NAMESPACE::kWinds, &a.BATCH_WIND, "NONE or a wind condition"},
         {ORVA_NAMESPACE::kCurrents, &a.BATCH_CURRENT, "NONE or a current condition"}}};
    for (I32 k = 3; k <= 4; ++k) {
      if (!r.read_text(k, id, kIdLength)) return refuse();
      if (rtrim(id) == "NONE") continue;
      const Condition& c = View1{std::span(rest)}(k - 2);
      *c.field = identifier(k, c.ns, c.kind);
      if (*c.field == 0) return refuse();
    }
  } else if (cmd == "MOD_INI_POS" || cmd == "MODIFY_DOF") {
    a.BATCH_MODIFY_KIND = cmd == "MOD_INI_POS" ? 2 : 3;
    if (!need(4)) return refuse();
    takes(4);
    a.BATCH_BODY = identifier(2, ORVA_NAMESPACE::kBodies, "a body");
    if (a.BATCH_BODY == 0) return refuse();
    if (!whole(3, a.BATCH_DOF, 1, 6)) return refuse();
    if (cmd == "MOD_INI_POS") {
      double v = 0.0;
      if (!real(4, v)) return refuse();
      a.BATCH_POSITION = static_cast<float>(v);
    } else {
      I32 sw = 0;
      if (!whole(4, sw, 0, 1)) return refuse();
      a.BATCH_DOF_SWITCH = sw == 1;
    }
  } else if (cmd == "MOD_ACT_DP") {
    a.BATCH_MODIFY_KIND = 6;
    if (!need(3)) return refuse();
    takes(3);
    a.BATCH_BODY = identifier(2, ORVA_NAMESPACE::kBodies, "a body");
    if (a.BATCH_BODY == 0) return refuse();
    I32 sw = 0;
    if (!whole(3, sw, 0, 1)) return refuse();
    a.BATCH_DP_ACTIVE = sw == 1;
  } else if (cmd == "MODIFY_CPL") {
    a.BATCH_MODIFY_KIND = 7;
    if (!need(3)) return refuse();
    takes(3);
    a.BATCH_COUPLING = identifier(2, ORVA_NAMESPACE::kCouplings, "a coupling");
    if (a.BATCH_COUPLING == 0) return refuse();
    double v = 0.0;
    if (!real(3, v)) return refuse();
    a.BATCH_COUPLING_LENGTH = static_cast<float>(v);
  } else if (cmd == "MOD_BALL_VOL") {
    a.BATCH_MODIFY_KIND = 8;
    // The label moves with each argument, so ERRMES shows how far the line got: MOD_BALL_VOL TUG
    // has too few tokens and is reported under 1001, a fill mode of 3 under 1004.
    label = 1001;
    if (!need(5)) return refuse();
    takes(5);
    label = 1002;
    a.BATCH_BODY = identifier(2, ORVA_NAMESPACE::kBodies, "a body");
    if (a.BATCH_BODY == 0) return refuse();
    label = 1003;
    // The number found only proves that the compartment exists; what is stored is the name, read
    // again below at full token length.
    if (identifier(3, ORVA_NAMESPACE::kTankNames, "a compartment", kTokenLength) == 0) {
      return refuse();
    }
    if (!r.read_text(3, a.BATCH_COMPARTMENT, kTokenLength)) return refuse();
    label = 1004;
    if (!whole(4, a.BATCH_FILL_MODE, 1, 2)) return refuse();
    label = 1005;
    if (!real(5, a.BATCH_FILL_VALUE)) return refuse();
  } else if (cmd == "PRINT_RES") {
    // A bare PRINT_RES means 0, also after an earlier PRINT_RES 1.
    a.BATCH_PRINT_SWITCH = 0;
    takes(2);
    if (r.count() >= 2 && !whole(2, a.BATCH_PRINT_SWITCH, 0, 1)) return refuse();
  } else if (cmd == "CALC_EQ") {
    if (!need(7)) return refuse();
    takes(7);
    std::array<double, 4> v{};
    for (I32 k = 2; k <= 5; ++k) {
      if (!real(k, View1{std::span(v)}(k - 1))) return refuse();
    }
    a.BATCH_EQ_PERIOD = static_cast<float>(v[0]);
    a.BATCH_EQ_POSITION_TOL = static_cast<float>(v[1]);
    a.BATCH_EQ_DIRECTION_TOL = static_cast<float>(v[2]);
    a.BATCH_EQ_TIME_STEP = static_cast<float>(v[3]);
    if (!whole(6, a.BATCH_EQ_MAX_STEPS, 1, INT32_MAX)) return refuse();
    if (!whole(7, a.BATCH_EQ_DAMPING, 0, 1)) return refuse();
  } else if (cmd == "CALC_EIG") {
    takes(1);
    // One line per body of the system in store, as its reader counted them.
    const I32 nbody = BATCH_NBODY();
    a.allocate_eig_tables(nbody);
    std::vector<I32> seen(static_cast<std::size_t>(std::max(nbody, 0)), 0);
    for (I32 b = 1; b <= nbody; ++b) {
      READLINE(line, NLINE, LUNCMD, LPU, st);
      if (st < 0) return fail();
      r.split(line);
      if (r.count() < kEigTokens) {
        say("a body line needs 13 values (body, six mode flags, six excursions), has " +
            number(r.count()));
        return refuse();
      }
      if (r.count() > kEigTokens) {
        say("a body line takes 13 values; not used: " + unused(kEigTokens));
      }
      const I32 body = identifier(1, ORVA_NAMESPACE::kBodies, "a body");
      if (body == 0) return refuse();
      // This test has to precede the look into seen, which has only nbody entries.
      if (body > nbody) {
        say(argument(1) + " must be one of the " + number(nbody) + " bodies");
        return refuse();
      }
      // Each body once: a second line for it would silently replace the first.
      if (View1{seen}(body) != 0) {
        say("body \"" + r.token(1) + "\" has a line already: one line for each of the " +
            number(nbody) + " bodies");
        return refuse();
      }
      View1{seen}(body) = 1;
      a.BATCH_BODY = body;
      // Mode q sits in token 1 + q and its excursion in token 7 + q. For TUG 1 0 1 0 0 1 0.5 0 2 0
      // 0 3, q = 3 takes token 4, the flag 1, and token 10, the excursion 2.
      for (I32 q = 1; q <= 6; ++q) {
        I32 flag = 0;
        double x = 0.0;
        if (!whole(1 + q, flag, 0, 1)) return refuse();
        if (!real(7 + q, x)) return refuse();
        a.eig_modes()(q, body) = flag;
        a.eig_excursions()(q, body) = static_cast<float>(x);
      }
    }
  } else if (cmd == "WRITE_INI") {
    takes(2);
    std::string id(kIdLength, ' ');
    // The identifier as it stands, cut to its 8 characters.
    if (r.count() >= 2) id = pad(r.token(2).substr(0, kIdLength), kIdLength);
    a.BATCH_INI_ID = id;
  } else if (cmd == "WRITE_VIS" || cmd == "WRITE_RESULTS") {
    takes(1);
  } else {
    return unknown();
  }
}

}  // namespace orva
