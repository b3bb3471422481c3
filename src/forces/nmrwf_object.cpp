/*
 * Computes a correction to the restoring and wave forces on one or more floating bodies whose
 * hulls are given as quad panels, by comparing which panels were under water at rest with which
 * are under water now. Set-up runs in a fixed order: initiation, both transforms for each body,
 * panel cells, and water-line elements if the correction coefficient is negative. Each step raises
 * a flag that later routines test. In each time step the caller asks for cell and water-line
 * positions, finds the water level at each, and passes both to the force routine. Per-body data
 * sits in flat arrays indexed from 1 through head tables, and errors travel in ERROR_CODE and
 * ERROR_MESSAGE.
 */
#include "forces/nmrwf_object.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {
namespace {

using Vec = Vector3<float>;
using Mat = NmrwfMatrix;

void reset_nmrwf_log();
void reset_nmrwf_log() {
  // A unit whose open failed is not closed here, and the fresh record then switches logging off.
  NmrwfLog& log = nmrwf_log();
  if (log.LOG_UNIT > 0 && !log.open_failed) units().close(log.LOG_UNIT);
  log = NmrwfLog{};
}

// The rows I, J, K of a transform, stored column by column.
Mat rows_matrix(const Vec& I, const Vec& J, const Vec& K) {
  // Multiplying by this matrix gives the components of a vector along I, J and K. It is the form
  // in which both body transforms are stored, so code that needs x*I + y*J + z*K must take the
  // transpose first.
  return {{I.X, J.X, K.X, I.Y, J.Y, K.Y, I.Z, J.Z, K.Z}};
}
// I, J, K as columns.
Mat columns_matrix(const Vec& I, const Vec& J, const Vec& K) {
  // Gives the same result as transposed(rows_matrix(I, J, K)), so carry can use it directly with
  // axes that arrive as arguments.
  return {{I.X, I.Y, I.Z, J.X, J.Y, J.Z, K.X, K.Y, K.Z}};
}
// Its transpose: I, J, K as columns.
Mat transposed(const Mat& m) {
  // View1 counts from 1, so e(1), e(4), e(7) is the first row of a matrix stored by columns and
  // becomes the first column of the result.
  const View1 e{std::span(m.e)};
  return {{e(1), e(4), e(7), e(2), e(5), e(8), e(3), e(6), e(9)}};
}
// V + T p.
Vec carry(const Vec& v, const Mat& t, const Vec& p) {
  // The axes in T must be columns here. The way back is the row matrix times (q - V), which
  // CREATE_WATER_LINE_ELEMENT_NMRWF uses; it inverts this only as far as the axes are orthonormal.
  return VECTOR_ADDITION(v, MATRIX_MULTIPLICATION(t.e, p));
}

std::string e13(float v) { return fmt_e(v, 13, 5); }
std::string e3(const Vec& v) { return e13(v.X) + e13(v.Y) + e13(v.Z); }
// A free-format integer item.
std::string free_int(std::int64_t v) { return fmt_i(v, 12); }

const std::string kInitiate = "You should initiate Nonlinear_Modification_of_Restoring_and_";

std::string cat(std::string_view a, std::string_view b) {
  std::string s(a);
  s += b;
  return s;
}

}  // namespace

// The log state belongs to no single object: every method reaches it through this function, so
// opening or closing the log through one object changes what the others see.
NmrwfLog& nmrwf_log() { return module_instance<NmrwfLog>(&reset_nmrwf_log); }

NmrwfObject::NmrwfObject() { put_nul_message(ERROR_MESSAGE, ""); }

// --- the routine frame -------------------------------------------------------------------------

bool NmrwfObject::log(std::string_view line) {
  const NmrwfLog& l = nmrwf_log();
  if (l.LOG_UNIT <= 0 || l.open_failed) return true;
  return write_line(l.LOG_UNIT, line) == 0;
}

// Records the error and nothing more. The caller must still branch or return, and a later call
// replaces the earlier code and text.
void NmrwfObject::fail(std::int32_t code, std::string_view text) {
  ERROR_CODE = code;
  put_nul_message(ERROR_MESSAGE, text);
}

// Every call starts with a clean ERROR_CODE, so an error lasts only until the next routine that
// enters. log_code is the number the calling routine reports when its log cannot be written, and
// on false the caller must go straight to leave.
bool NmrwfObject::enter(std::string_view name, std::int32_t log_code) {
  ERROR_CODE = 0;
  put_nul_message(ERROR_MESSAGE, "");
  // Returning here keeps the name strings from being built when there is no log, which matters for
  // routines called in every time step.
  if (nmrwf_log().LOG_UNIT <= 0) return true;
  if (log(std::string(name) + ".") && log("")) return true;
  fail(log_code, " Can't write output file in function " + std::string(name) + ".");
  return false;
}

// Hands back ERROR_CODE unchanged, so routines can end with a plain return of this call. A write
// that fails in here is not reported, because it would hide the result of the routine itself.
std::int32_t NmrwfObject::leave(std::string_view name) {
  if (nmrwf_log().LOG_UNIT <= 0) return ERROR_CODE;
  const std::string n(name);
  if (ERROR_CODE > 0) {
    std::string text(nul_message(ERROR_MESSAGE));
    // The message goes to the log with a closing NUL character as part of the line.
    text += '\0';
    if (!log("An error occurred in function " + n + ".") || !log("") ||
        !log(Line().a(" " + n + "=").i(ERROR_CODE, 6).str()) || !log(text) || !log(""))
      return ERROR_CODE;
  }
  if (log("LEAVING " + n + ".")) log("");
  return ERROR_CODE;
}

// Tests the set-up steps in the order they must be done and reports the first one lacking, with
// codes 1 to 5. The water-line step counts only if the caller asks for it and CC is negative.
// middle and ending complete the initiation sentence, while variant ends the other texts. A result
// other than 0 means the caller must leave.
std::int32_t NmrwfObject::order_checks(std::string_view middle, std::string_view ending,
                                       std::string_view variant, bool need_wle) {
  const std::string_view v = variant;
  if (INITIATED == 0) {
    fail(1, " " + kInitiate + std::string(middle) + std::string(ending));
  } else if (GTB_DONE == 0) {
    fail(2, cat(" You should set GTB transform before ", v));
  } else if (BTE_DONE == 0) {
    fail(3, cat(" You should set initial BTE transform before ", v));
  } else if (PC_DONE == 0) {
    fail(4, cat(" You should set 3D panel cells before ", v));
  } else if (need_wle && CC < 0.0f && WLE_DONE == 0) {
    fail(5, cat(" You should create water line elements before ", v));
  }
  return ERROR_CODE;
}

// --- log file, message, release ----------------------------------------------------------------

std::int32_t NmrwfObject::SET_LOG_FILE_NMRWF(std::int32_t UNIT, std::string_view NAME) {
  ERROR_CODE = 0;
  put_nul_message(ERROR_MESSAGE, "");
  NmrwfLog& l = nmrwf_log();
  // A unit below 1 is the way to turn logging off; NAME is then ignored.
  if (UNIT < 1) {
    l.LOG_UNIT = 0;
    return 0;
  }
  // The name field has a fixed length: a shorter name is padded with blanks and a longer one is
  // cut.
  std::fill(l.LOG_FILE_NAME.begin(), l.LOG_FILE_NAME.end(), ' ');
  std::copy_n(NAME.begin(), std::min(NAME.size(), l.LOG_FILE_NAME.size()), l.LOG_FILE_NAME.begin());
  l.LOG_UNIT = UNIT;
  // Must be cleared before the first line is written, since a failure left from an earlier call
  // would make log drop everything.
  l.open_failed = false;
  OpenOptions options;
  options.status = FileStatus::Unknown;
  // The rewind puts the unit at its start, so writing begins at the top even if the file or the
  // unit was already in use.
  if (units().open(UNIT, rtrim(NAME), options) != 0 || units().rewind(UNIT) != 0) {
    // LOG_UNIT stays set, but this flag makes log skip its lines and keeps the close routines away
    // from a unit that was never opened. The object remains usable without a log.
    l.open_failed = true;
    fail(11, " Can't open log file in function SET_LOG_FILE_NMRWF.");
    return ERROR_CODE;
  }
  if (!log("") || !log(" NONLINEAR_MODIFICATION_OF_RESTORING_AND_WAVE_FORCES OBJECT") ||
      !log(" Version 1.0") || !log(""))
    fail(12, " Can't write output file in function SET_LOG_FILE_NMRWF.");
  return ERROR_CODE;
}

std::int32_t NmrwfObject::CLOSE_LOG_FILE_NMRWF() {
  ERROR_CODE = 0;
  put_nul_message(ERROR_MESSAGE, "");
  NmrwfLog& l = nmrwf_log();
  if (l.LOG_UNIT > 0) {
    if (!log("CLOSE_LOG_FILE_NMRWF."))
      fail(11, " Can't write output file in function CLOSE_LOG_FILE_NMRWF.");
    // The unit is closed even if the farewell line could not be written; the error code from that
    // write is still returned.
    if (!l.open_failed) units().close(l.LOG_UNIT);
  }
  l.LOG_UNIT = 0;
  l.open_failed = false;
  return ERROR_CODE;
}

// Empties the arrays and also closes the shared log, whose closing result becomes the return
// value. If the log line cannot be written, it returns before anything is emptied.
std::int32_t NmrwfObject::DESTROY_NMRWF() {
  ERROR_CODE = 0;
  put_nul_message(ERROR_MESSAGE, "");
  if (nmrwf_log().LOG_UNIT > 0 && !log("DESTROY_NMRWF.")) {
    fail(11, " Can't write output file in function DESTROY_NMRWF.");
    return ERROR_CODE;
  }
  NOPC = {}, PC_HEAD = {}, GTB_SET = {}, BTE_SET = {}, PC_SET = {}, NOWLE = {}, WLE_HEAD = {};
  GTB_VECTOR = {}, INITIAL_BTE_VECTOR = {}, GTB_MATRIX = {}, INITIAL_BTE_MATRIX = {};
  PC_QE_BFCS = {}, PC_IZC_EFCS = {}, PC_NODE_EFCS = {}, WLE = {}, IHF = {}, NM_RWF = {};
  // The DONE flags can keep their values, because every routine tests INITIATED first and
  // INITIATE_NMRWF clears them.
  INITIATED = 0;
  return CLOSE_LOG_FILE_NMRWF();
}

// Does not go through enter, because that would overwrite the very message the caller is asking
// for. The return value is 0 on every path, so it says nothing about the error itself.
std::int32_t NmrwfObject::GET_ERROR_MESSAGE_NMRWF(std::span<char> MSG, std::int32_t LEN) {
  // The count is the smallest of LEN, the message length and the room in MSG. A negative LEN gives
  // 0, and then nothing is copied.
  const std::int32_t n = std::clamp<std::int32_t>(
      std::min<std::int32_t>(LEN, static_cast<std::int32_t>(kNmrwfMessageChars)), 0,
      static_cast<std::int32_t>(MSG.size()));
  const bool logging = nmrwf_log().LOG_UNIT > 0;
  if (logging && !(log("GET_ERROR_MESSAGE_NMRWF.") && log("") &&
                   log(Line().a(" LEN(ERROR_MESSAGE)=").i(LEN, 5).str()) &&
                   log(Line().a(" LEN(EMESSAGE)     =").i(256, 5).str()) &&
                   log(Line().a(" MIN(I,J)          =").i(std::min<std::int32_t>(LEN, 256), 5).str()) &&
                   log("")))
    return 0;
  std::copy_n(ERROR_MESSAGE.begin(), n, MSG.begin());
  // The NUL replaces the last copied character instead of following it: with LEN 10 and enough
  // room, the caller gets 9 characters and a NUL in place 10.
  if (n > 0) View1{MSG}(n) = '\0';
  if (logging) {
    std::string text(nul_message(ERROR_MESSAGE));
    text += '\0';
    (void)(log(Line().a(" GET_ERROR_MESSAGE_NMRWF=").i(0, 6).str()) && log(text) && log("") &&
           log("LEAVING GET_ERROR_MESSAGE_NMRWF.") && log(""));
  }
  return 0;
}

// --- initiation --------------------------------------------------------------------------------

std::int32_t NmrwfObject::INITIATE_NMRWF(float rho, float ag, std::int32_t nobody,
                                         std::int32_t notpc, std::span<const std::int32_t> nopc,
                                         std::int32_t fzd, std::int32_t fnv) {
  constexpr std::string_view kName = "INITIATE_NMRWF";
  if (!enter(kName, 21)) return leave(kName);
  const View1 counts{nopc};
  // Held in 64 bits so that adding many large panel counts cannot overflow before the comparison
  // with notpc.
  std::int64_t sum = 0;
  if (rho <= 0.0f) {
    fail(1, " RHO.LE.0.0 in function INITIATE_NMRWF.");
  } else if (ag <= 0.0f) {
    fail(2, " AG.LE.0.0 in function INITIATE_NMRWF.");
  } else if (nobody < 1) {
    fail(3, " NOBODY.LE.0 in function INITIATE_NMRWF.");
  } else if (notpc < 1) {
    fail(4, " NOTPC<1 in function INITIATE_NMRWF.");
  } else if (static_cast<std::int64_t>(nopc.size()) < nobody) {
    // Must come before the loop, which reads counts(1) to counts(nobody). A list that is too short
    // gets the same code as a wrong sum.
    fail(6, " SUM(NOPC(1:NOBODY).NE.NOTPC in function INITIATE_NMRWF.");
  } else {
    // The loop ends at the first bad count, so the message names the lowest body number that is
    // wrong.
    for (std::int32_t m = 1; m <= nobody && ERROR_CODE == 0; ++m) {
      if (counts(m) < 1) fail(5, Line().a("NOPC(").i(m, 2).a(")<1 in function INITIATE_NMRWF.").str());
      sum += counts(m);
    }
    if (ERROR_CODE == 0 && sum != notpc) {
      fail(6, " SUM(NOPC(1:NOBODY).NE.NOTPC in function INITIATE_NMRWF.");
    } else if (ERROR_CODE == 0 && fzd == 0) {
      // Later code uses only the sign of fzd and fnv, so 0 has no meaning and is refused. That is
      // why tests such as FZD < 1 further down mean negative.
      fail(7, " ABS(FZD)=0 in function INITIATE_NMRWF.");
    } else if (ERROR_CODE == 0 && fnv == 0) {
      fail(8, " ABS(FNV)=0 in function INITIATE_NMRWF.");
    }
  }
  if (ERROR_CODE != 0) return leave(kName);
  NOTPC = notpc, FNV = fnv, FZD = fzd, RHO = rho, AG = ag, NOBODY = nobody;
  INITIATED = 1;
  // Clearing every flag forces the whole set-up order to be run again for the new bodies.
  GTB_DONE = BTE_DONE = PC_DONE = WLE_DONE = IHF_DONE = 0;
  const auto nb = static_cast<std::size_t>(nobody);
  const auto np = static_cast<std::size_t>(notpc);
  try {
    GTB_VECTOR = {}, GTB_MATRIX = {}, GTB_SET = {};
    GTB_VECTOR.resize(nb), GTB_MATRIX.resize(nb), GTB_SET.assign(nb, 0);
    INITIAL_BTE_VECTOR = {}, INITIAL_BTE_MATRIX = {}, BTE_SET = {};
    INITIAL_BTE_VECTOR.resize(nb), INITIAL_BTE_MATRIX.resize(nb), BTE_SET.assign(nb, 0);
    NOPC = {}, PC_HEAD = {}, PC_QE_BFCS = {}, PC_IZC_EFCS = {}, PC_NODE_EFCS = {}, PC_SET = {};
    NOPC.assign(nopc.begin(), nopc.begin() + nobody);
    PC_HEAD.resize(nb), PC_QE_BFCS.resize(np), PC_IZC_EFCS.resize(np), PC_NODE_EFCS.resize(np);
    PC_SET.assign(nb, 0);
    const View1 head{PC_HEAD};
    // Cells of all bodies lie in one flat array, and body b owns PC_HEAD(b) to PC_HEAD(b) +
    // NOPC(b) - 1. With counts 100, 40 and 60 the heads are 1, 101 and 141.
    head(1) = 1;
    for (std::int32_t b = 2; b <= nobody; ++b) head(b) = head(b - 1) + View1{NOPC}(b - 1);
    // The default is not negative, so no water-line elements are needed unless the caller chooses
    // them. It also overwrites an earlier choice, so the coefficient has to be set after
    // initiation.
    CC = 0.5f;
    NOTWLE = 0;
    IHF = {};
    IHF.resize(nb);
    NM_RWF = {};
    NM_RWF.assign(nb, {});
  } catch (const std::bad_alloc&) {
    fail(11, " Can't allocate arrays in function INITIATE_NMRWF.");
    return leave(kName);
  }
  if (nmrwf_log().LOG_UNIT > 0) {
    // Writes ten values to a line, repeating the heading on each: 23 values make lines of 10, 10
    // and 3.
    const auto ints = [&](std::string_view head_text, const std::vector<std::int32_t>& v) {
      bool ok = true;
      for (std::size_t at = 0; at < v.size() && ok; at += 10) {
        Line line;
        line.a(head_text);
        for (std::size_t k = at; k < std::min(v.size(), at + 10); ++k)
          line.i(View1{v}(static_cast<std::int32_t>(k) + 1), 6);
        ok = log(line.str());
      }
      return ok;
    };
    const bool ok = log(" RHO=" + e13(RHO)) && log(" AG=" + e13(AG)) &&
                    log(Line().a(" NOBODY=").i(NOBODY, 2).str()) &&
                    log(Line().a(" NOTPC=").i(NOTPC, 6).str()) && ints(" NOPC=", NOPC) &&
                    ints(" PC_HEAD=", PC_HEAD) && log(Line().a(" FZD_EFCS=").i(FZD, 3).str()) &&
                    log(Line().a(" FNVD=").i(FNV, 3).str()) && log("");
    if (!ok) fail(21, " Can't write output file in function INITIATE_NMRWF.");
  }
  return leave(kName);
}

// Chooses between two methods. From 0 to 1 the value scales the panel sum in CALC_NMFORCE_NMRWF; a
// negative value leaves that sum unscaled and adds the water-line elements, and its size has no
// effect. After a switch to a negative value, routines that use the elements refuse to run until
// those exist.
std::int32_t NmrwfObject::SET_CORRECTION_COEFFICIENT_NMRWF(float cc) {
  constexpr std::string_view kName = "SET_CORRECTION_COEFFICIENT_NMRWF";
  if (!enter(kName, 11)) return leave(kName);
  if (INITIATED == 0) {
    fail(1, " " + kInitiate + "Incident_Wave_Forces object before setting correction coefficient.");
  } else if (cc > 1.0f) {
    fail(6, " CC>1 in function SET_CORRECTION_COEFFICIENT_NMRWF.");
  } else {
    CC = cc;
    if (nmrwf_log().LOG_UNIT > 0 && !(log(" CORRECTION_COEFFICIENT=" + e13(CC)) && log("")))
      fail(11, " Can't write output file in function SET_CORRECTION_COEFFICIENT_NMRWF.");
  }
  return leave(kName);
}

// --- transforms --------------------------------------------------------------------------------

bool NmrwfObject::axes_ok(std::string_view name, const Vec& I, const Vec& J, const Vec& K,
                          std::int32_t length_code) {
  // A wide margin: axes of length 0.95 pass, and they are stored or used as given, without being
  // normalised.
  constexpr float kTol = 0.1f;
  // Texts are made only for a failure: the per-step routines allocate nothing.
  const auto refuse = [&](std::int32_t code, std::string_view what) {
    fail(code, " " + std::string(what) + " in function " + std::string(name) + ".");
    return false;
  };
  if (std::abs(MAGNITUDE(I) - 1.0f) > kTol) return refuse(length_code, "Magnitude of I .NE.1");
  if (std::abs(MAGNITUDE(J) - 1.0f) > kTol) return refuse(length_code, "Magnitude of J .NE.1");
  if (std::abs(MAGNITUDE(K) - 1.0f) > kTol) return refuse(length_code, "Magnitude of K .NE.1");
  if (std::abs(I.X * J.X + I.Y * J.Y + I.Z * J.Z) > kTol)
    return refuse(length_code + 1, "Scalar product of I and J .NE.0");
  if (std::abs(K.X - (I.Y * J.Z - I.Z * J.Y)) > kTol ||
      std::abs(K.Y - (I.Z * J.X - I.X * J.Z)) > kTol ||
      std::abs(K.Z - (I.X * J.Y - I.Y * J.X)) > kTol)
    return refuse(length_code + 2, "Vector product of I and J .NE. K");
  return true;
}

// Serves both transforms; gtb selects the arrays, the flag and the wording. The two can be given
// in either order and repeated for a body, but each must cover every body before panel cells are
// accepted.
std::int32_t NmrwfObject::set_transform(bool gtb, std::int32_t b, float X, float Y, float Z,
                                        const Vec& I, const Vec& J, const Vec& K) {
  const std::string name = gtb ? "SET_GTB_TRANSFORM_NMRWF" : "SET_INITIAL_BTE_TRANSFORM_NMRWF";
  if (!enter(name, 11)) return leave(name);
  if (INITIATED == 0) {
    fail(1, gtb ? " You should initiate Nonlinear_Modification_Of_Restoring_And_Wave_Forces "
                  "object before setting GTB parameters."
                : " " + kInitiate + "Wave_Forces object before setting BTE parameters.");
    return leave(name);
  }
  if (b < 1) {
    fail(1, " BODY_NUMBER.LE.0 in function " + name + ".");
    return leave(name);
  }
  // A body the object does not hold would be written out of its arrays.
  if (b > NOBODY) {
    fail(1, " BODY_NUMBER.GT.NOBODY in function " + name + ".");
    return leave(name);
  }
  if (!axes_ok(name, I, J, K, 2)) return leave(name);
  std::vector<Vec>& vector = gtb ? GTB_VECTOR : INITIAL_BTE_VECTOR;
  std::vector<Mat>& matrix = gtb ? GTB_MATRIX : INITIAL_BTE_MATRIX;
  std::vector<std::int32_t>& set = gtb ? GTB_SET : BTE_SET;
  View1{vector}(b) = {X, Y, Z};
  // Stored with the axes as rows, so each user that moves points out along the axes transposes it
  // first.
  View1{matrix}(b) = rows_matrix(I, J, K);
  View1{set}(b) = 1;
  // Stored cells were computed from the transforms, so this body's panel cells must be given
  // again. The other bodies keep their PC_SET mark and need no new call.
  PC_DONE = 0;
  View1{PC_SET}(b) = 0;
  // The DONE flag rises only with the last body, whatever order the bodies come in.
  if (std::all_of(set.begin(), set.end(), [](std::int32_t f) { return f == 1; }))
    (gtb ? GTB_DONE : BTE_DONE) = 1;
  if (nmrwf_log().LOG_UNIT > 0) {
    const bool ok =
        log((gtb ? " BODY NUMBER=" : " BODY_NUMBER=") + free_int(b)) &&
        log(gtb ? " GTB_VECTOR:" : " INITIAL_BTE_VECTOR:") && log(e3({X, Y, Z})) &&
        log(gtb ? " GTB_MATRIX:" : " INITIAL_BTE_MATRIX:") && log(e3(I)) && log(e3(J)) &&
        log(e3(K)) && log("");
    if (!ok) fail(11, " Can't write output file in function " + name + ".");
  }
  return leave(name);
}

std::int32_t NmrwfObject::SET_GTB_TRANSFORM_NMRWF(std::int32_t BODY_NUMBER, float X, float Y,
                                                  float Z, const Vec& I, const Vec& J,
                                                  const Vec& K) {
  return set_transform(true, BODY_NUMBER, X, Y, Z, I, J, K);
}

std::int32_t NmrwfObject::SET_INITIAL_BTE_TRANSFORM_NMRWF(std::int32_t BODY_NUMBER, float X,
                                                          float Y, float Z, const Vec& I,
                                                          const Vec& J, const Vec& K) {
  return set_transform(false, BODY_NUMBER, X, Y, Z, I, J, K);
}

// --- panel cells -------------------------------------------------------------------------------

std::int32_t NmrwfObject::SET_3D_QUAD_PANEL_CELLS_NMRWF(std::int32_t BN, std::int32_t NOPANEL,
                                                        std::span<const float> XYZ) {
  constexpr std::string_view kName = "SET_3D_QUAD_PANEL_CELLS_NMRWF";
  constexpr std::string_view in = " in function SET_3D_QUAD_PANEL_CELLS_NMRWF.";
  if (!enter(kName, 21)) return leave(kName);
  if (INITIATED == 0) {
    fail(1, " " + kInitiate + "Incident_Wave_Forces object before setting panel cells.");
  } else if (GTB_DONE == 0) {
    fail(2, " You should set GTB transform before setting panel cells.");
  } else if (BTE_DONE == 0) {
    fail(3, " You should set initial BTE transform before setting panel cells.");
  } else if (BN < 1) {
    fail(4, cat(" BN<1", in));
  } else if (BN > NOBODY) {
    fail(4, cat(" BN>NOBODY", in));
  } else if (NOPANEL != View1{NOPC}(BN)) {
    fail(5, Line().a("NOPC.NE.").i(View1{NOPC}(BN), 5).a(in).str());
  } else if (PC_NODE_EFCS.empty()) {
    // The start nodes went with the water-line elements: cells set now could not get them.
    fail(6, cat(" PC_NODE_EFCS freed", in));
  } else if (static_cast<std::int64_t>(XYZ.size()) < 12LL * NOPANEL) {
    fail(7, cat(" SIZE(XYZ)<12*NOPANEL", in));
  }
  if (ERROR_CODE != 0) return leave(kName);
  std::vector<Quad3<float>> quads;
  try {
    quads.resize(static_cast<std::size_t>(NOPANEL));
  } catch (const std::bad_alloc&) {
    fail(11, cat(" Can't allocate arrays", in));
    return leave(kName);
  }
  const View1 xyz{XYZ};
  const View1 pc_quad{quads};
  const Mat gtb_t = transposed(View1{GTB_MATRIX}(BN));
  const Vec gtb_v = View1{GTB_VECTOR}(BN);
  for (std::int32_t l = 1; l <= NOPANEL; ++l) {
    for (std::int32_t m = 1; m <= 4; ++m) {
      // XYZ runs over panels first, then corners, then coordinates. With 10 panels, corner 2 of
      // panel 3 has X at 3 + 10 = 13, Y at 53 and Z at 93.
      const Vec p{xyz(l + NOPANEL * (m - 1)), xyz(l + NOPANEL * (m - 1) + 4 * NOPANEL),
                  xyz(l + NOPANEL * (m - 1) + 8 * NOPANEL)};
      View1{std::span(pc_quad(l).NODE)}(m) = carry(gtb_v, gtb_t, p);
    }
  }
  const std::int32_t head = View1{PC_HEAD}(BN);
  // A window on this body's part of the flat array, so the results land in place and other bodies
  // are not touched.
  const std::span<QuadElement<float>> cells = View1{PC_QE_BFCS}.span(head, NOPANEL);
  CAL_AREA_CENTROID_VPOCA_QUAD_3D<float>(NOPANEL, quads, cells, ERROR_CODE, ERROR_MESSAGE);
  if (ERROR_CODE != 0) {
    const std::string_view text = nul_message(ERROR_MESSAGE);
    // The suffix is 32 characters long, so it is added only to texts it can follow within 256
    // characters: 224 + 32 = 256.
    if (text.size() + 1 <= 224) put_nul_suffix(ERROR_MESSAGE, " (SET_3D_QUAD_PANEL_CELLS_NMRWF)");
    return leave(kName);
  }
  const Mat bte_t = transposed(View1{INITIAL_BTE_MATRIX}(BN));
  const Vec bte_v = View1{INITIAL_BTE_VECTOR}(BN);
  const View1 izc{PC_IZC_EFCS};
  const View1 nodes{PC_NODE_EFCS};
  const View1 cell{cells};
  // Only the Z of the centroid at rest is kept. CALC_NMFORCE_NMRWF reads its sign to tell whether
  // the cell started above or below the water.
  for (std::int32_t l = 1; l <= NOPANEL; ++l) izc(head + l - 1) = carry(bte_v, bte_t, cell(l).CENTROID).Z;
  for (std::int32_t l = 1; l <= NOPANEL; ++l)
    for (std::int32_t m = 1; m <= 4; ++m)
      View1{nodes(head + l - 1)}(m) = carry(bte_v, bte_t, View1{std::span(pc_quad(l).NODE)}(m));
  // Reached only after the areas were computed without error, so a failed call never marks the
  // body as set.
  View1{PC_SET}(BN) = 1;
  if (std::all_of(PC_SET.begin(), PC_SET.end(), [](std::int32_t f) { return f == 1; })) PC_DONE = 1;
  if (nmrwf_log().LOG_UNIT > 0) {
    bool ok = log(" BODY NUMBER=" + free_int(BN)) &&
              log(Line().a(" NOPC(").i(BN, 2).a(")=").i(View1{NOPC}(BN), 5).str()) &&
              log(" N, I, PC_QUAD(N)%NODE(I)%(X,Y,Z):");
    for (std::int32_t l = 1; l <= NOPANEL && ok; ++l)
      for (std::int32_t m = 1; m <= 4 && ok; ++m)
        ok = log(Line().i(l, 6).i(m, 3).x(2).a(e3(View1{std::span(pc_quad(l).NODE)}(m))).str());
    // The pointer to member lets one loop print the three vector fields of the cells.
    const auto vectors = [&](std::string_view title, Vec QuadElement<float>::*field) {
      bool good = log(title);
      for (std::int32_t l = 1; l <= NOPANEL && good; ++l)
        good = log(Line().i(l, 6).x(5).a(e3(cell(l).*field)).str());
      return good;
    };
    ok = ok && vectors(" N, PC_QE_BFCS(N)%AREA%(X,Y,Z):", &QuadElement<float>::AREA) &&
         vectors(" N, PC_QE_BFCS(N)%CENTROID%(X,Y,Z):", &QuadElement<float>::CENTROID) &&
         vectors(" N, PC_QE_BFCS(N)%VPOCA%(X,Y,Z):", &QuadElement<float>::VPOCA) &&
         log(" N, PC_IZC_EFCS(N):");
    for (std::int32_t l = 1; l <= NOPANEL && ok; ++l)
      ok = log(Line().i(l, 6).x(5).a(e13(izc(head + l - 1))).str());
    if (!(ok && log(""))) fail(21, cat(" Can't write output file", in));
  }
  return leave(kName);
}

// --- water-line elements -----------------------------------------------------------------------

std::int32_t NmrwfObject::CREATE_WATER_LINE_ELEMENT_NMRWF() {
  constexpr std::string_view kName = "CREATE_WATER_LINE_ELEMENT_NMRWF";
  constexpr std::string_view in = " in function CREATE_WATER_LINE_ELEMENT_NMRWF.";
  constexpr std::string_view v = "you create water line elements.";
  if (!enter(kName, 81)) return leave(kName);
  if (INITIATED == 0) {
    fail(1, " " + kInitiate + "Wave_Forces object before you create water line elements.");
  } else if (GTB_DONE == 0) {
    fail(2, cat(" You should set GTB transform before ", v));
  } else if (BTE_DONE == 0) {
    fail(3, cat(" You should set initial BTE transform before ", v));
  } else if (PC_DONE == 0) {
    fail(4, cat(" You should set 3D panel cells before ", v));
  } else if (WLE_DONE == 1) {
    fail(5, " You have already created the water line elements, you should not call "
            "CREATE_WATER_LINE_ELEMENT_NMRWF twice.");
  }
  if (ERROR_CODE != 0) return leave(kName);
  std::vector<std::int32_t> flag;
  try {
    flag.assign(static_cast<std::size_t>(NOTPC), 0);
    NOWLE = {}, WLE_HEAD = {};
    NOWLE.assign(static_cast<std::size_t>(NOBODY), 0);
    WLE_HEAD.assign(static_cast<std::size_t>(NOBODY), 0);
  } catch (const std::bad_alloc&) {
    fail(11, cat(" Can't allocate arrays", in));
    return leave(kName);
  }
  const View1 wle_flag{flag};
  const View1 nowle{NOWLE};
  const View1 nodes{PC_NODE_EFCS};
  for (std::int32_t b = 1; b <= NOBODY; ++b) {
    const std::int32_t head = View1{PC_HEAD}(b);
    for (std::int32_t p = head; p < head + View1{NOPC}(b); ++p) {
      int signs = 0;
      // Four corners on one side add up to 4 or -4, and anything smaller means the water line cuts
      // the panel: heights 0.5, 0.2, -0.1 and -0.4 give 0. A height of exactly 0 counts as above,
      // so when two panels meet in an edge at the water level, the lower one is flagged and the
      // upper one is not.
      for (const Vec& n : nodes(p)) signs += n.Z >= 0.0f ? 1 : -1;
      if (std::abs(signs) < 4) {
        ++nowle(b);
        wle_flag(p) = 1;
      }
    }
  }
  const View1 wle_head{WLE_HEAD};
  wle_head(1) = 1;
  // Built like PC_HEAD. A body without cut panels has the same head as the body after it, and its
  // loops run zero times.
  for (std::int32_t b = 2; b <= NOBODY; ++b) wle_head(b) = wle_head(b - 1) + nowle(b - 1);
  std::int64_t total = 0;
  for (std::int32_t b = 1; b <= NOBODY; ++b) total += nowle(b);
  NOTWLE = static_cast<std::int32_t>(total);
  std::int64_t flagged = 0;
  for (const std::int32_t f : flag) flagged += f;
  // Counts the same panels in a second way before the array is sized from the total.
  if (flagged != NOTWLE) {
    fail(12, cat(" SUM(WLE_FLAG(1:NOTPC)).NE.NOTWLE", in));
    return leave(kName);
  }
  try {
    WLE = {};
    WLE.resize(static_cast<std::size_t>(NOTWLE));
  } catch (const std::bad_alloc&) {
    fail(11, cat(" Can't allocate arrays", in));
    return leave(kName);
  }
  const View1 wle{WLE};
  for (std::int32_t b = 1; b <= NOBODY; ++b) {
    const Vec V = View1{INITIAL_BTE_VECTOR}(b);
    const Mat M = View1{INITIAL_BTE_MATRIX}(b);
    const Mat T = transposed(M);
    std::int32_t j = 0;
    const std::int32_t head = View1{PC_HEAD}(b);
    for (std::int32_t p = head; p < head + View1{NOPC}(b); ++p) {
      if (wle_flag(p) != 1) continue;
      // Stops before the element would be written into the part of the array that belongs to the
      // next body.
      if (++j > nowle(b)) {
        fail(21, cat(" J>NOWLE(BN)", in));
        return leave(kName);
      }
      const View1 n{nodes(p)};
      // Walks the edges 1-2, 2-3, 3-4 and 4-1 and stops at the first one that crosses the water in
      // the wanted direction. Height 0 is treated as above, just as in the count, so a flagged
      // panel has both a way down and a way up.
      const auto crossing = [&](bool down, Vec& point) {
        for (std::int32_t a = 1; a <= 4; ++a) {
          const Vec& na = n(a);
          const Vec& nd = n(a % 4 + 1);
          if (down ? (na.Z >= 0.0f && nd.Z < 0.0f) : (na.Z < 0.0f && nd.Z >= 0.0f)) {
            // The fraction of the edge from na to the water level: heights 0.3 and -0.1 going down
            // give 0.3 / 0.4 = 0.75. The divisor cannot be 0, because one end is at or above 0 and
            // the other is below.
            const float t = down ? na.Z / (na.Z - nd.Z) : -na.Z / (nd.Z - na.Z);
            point = VECTOR_ADDITION(na, SCALAR_MULTIPLICATION(t, VECTOR_SUBTRACTION(nd, na)));
            return true;
          }
        }
        return false;
      };
      Vec in_point, out_point;
      if (!crossing(true, in_point)) {
        fail(22, cat(" Can't find IN_POINT", in));
        return leave(kName);
      }
      if (!crossing(false, out_point)) {
        fail(23, cat(" Can't find OUT_POINT", in));
        return leave(kName);
      }
      NmrwfWaterLineElement e;
      e.DL = MAGNITUDE(VECTOR_SUBTRACTION(out_point, in_point));
      e.MP_EFCS = SCALAR_MULTIPLICATION(0.5f, VECTOR_ADDITION(out_point, in_point));
      e.NV = UNIT_VECTOR(View1{PC_QE_BFCS}(p).AREA);
      // The normal has to be turned into the frame where Z is the height; NV itself stays in the
      // frame of the cells.
      const float nz = MATRIX_MULTIPLICATION(T.e, e.NV).Z;
      // Undoes carry: subtract the offset, then multiply by the matrix with the axes as rows. The
      // midpoint is then in the same frame as the cell centroids, so later positions can move both
      // in the same way.
      e.MP = MATRIX_MULTIPLICATION(M.e, VECTOR_SUBTRACTION(e.MP_EFCS, V));
      e.VPMPNV = VECTOR_PRODUCT(e.MP, e.NV);
      // A normal vertical at the water line (only a warped panel has one) has no slant length.
      const float slant = 1.0f - nz * nz;
      // Written as a negated test so that a NaN from a degenerate panel is refused too. The panel
      // number in the message counts within the body.
      if (!(slant > 0.0f)) {
        fail(25, cat(" 1-NZ**2.LE.0 for panel " + std::to_string(p - head + 1), in));
        return leave(kName);
      }
      // Slant length along the panel for each unit of height. A vertical wall has nz = 0 and gives
      // 1; nz = 0.6 gives 1 / 0.8 = 1.25.
      e.RINH = 1.0f / std::sqrt(slant);
      wle(View1{WLE_HEAD}(b) + j - 1) = e;
    }
    if (j != nowle(b)) {
      fail(24, cat(" J.NE.NOWLE(BN)", in));
      return leave(kName);
    }
    if (nmrwf_log().LOG_UNIT > 0) {
      bool ok = log(Line().a(" BODY_NUMBER=").i(b, 3).str()) &&
                log(Line().a(" NOWLE      =").i(nowle(b), 5).str()) &&
                log(" N,DL,MP%(X,Y,Z),NV%(X,Y,Z),RINH,VPMPNV%(X,Y,Z)");
      for (std::int32_t L = 1; L <= nowle(b) && ok; ++L) {
        const NmrwfWaterLineElement& e = wle(wle_head(b) + L - 1);
        ok = log(Line().i(L, 5).x(2).a(e13(e.DL)).x(2).a(e3(e.MP)).x(2).a(e3(e.NV)).x(2)
                     .a(e13(e.RINH)).x(2).a(e3(e.VPMPNV)).str());
      }
      if (!(ok && log(""))) {
        fail(81, cat(" Can't write output file", in));
        return leave(kName);
      }
    }
  }
  WLE_DONE = 1;
  // The corners are not needed any more. From here SET_3D_QUAD_PANEL_CELLS_NMRWF refuses with code
  // 6, so new cells, or a transform that demands them, require a fresh INITIATE_NMRWF.
  PC_NODE_EFCS = {};
  return leave(kName);
}

// --- initial hydrostatic force -----------------------------------------------------------------

std::int32_t NmrwfObject::CALC_INITIAL_HYDROSTATIC_FORCE_NMRWF() {
  constexpr std::string_view kName = "CALC_INITIAL_HYDROSTATIC_FORCE_NMRWF";
  if (!enter(kName, 11)) return leave(kName);
  if (order_checks("Wave_Forces object before you ", "carry out the calculation.",
                   "you carry out the calculation.", false) != 0)
    return leave(kName);
  // The loop below only adds, so without this a repeated call would double the result.
  for (auto& f : IHF) f.fill(0.0f);
  for (std::int32_t b = 1; b <= NOBODY; ++b) {
    const Vec V = View1{INITIAL_BTE_VECTOR}(b);
    const Mat T = transposed(View1{INITIAL_BTE_MATRIX}(b));
    const View1 ihf{View1{IHF}(b)};
    const std::int32_t head = View1{PC_HEAD}(b);
    for (std::int32_t p = head; p < head + View1{NOPC}(b); ++p) {
      const QuadElement<float>& cell = View1{PC_QE_BFCS}(p);
      float z = carry(V, T, cell.CENTROID).Z;
      // A negative FZD turns the height round, so that below the water is z < 0 in both cases.
      if (FZD < 1) z = -z;
      if (!(z < 0.0f)) continue;
      // With positive FNV the factor is the depth: a centroid at z = -2 gives 2. With negative FNV
      // the sign is reversed.
      const float f = FNV < 1 ? z : -z;
      const Vec fa = SCALAR_MULTIPLICATION(f, cell.AREA);
      const Vec fm = SCALAR_MULTIPLICATION(f, cell.VPOCA);
      ihf(1) += fa.X, ihf(2) += fa.Y, ihf(3) += fa.Z;
      ihf(4) += fm.X, ihf(5) += fm.Y, ihf(6) += fm.Z;
    }
    // Density and gravity are applied once to the finished sum, not to each cell.
    for (std::int32_t i = 1; i <= 6; ++i) ihf(i) = ihf(i) * RHO * AG;
    if (nmrwf_log().LOG_UNIT > 0) {
      Line force;
      force.a(" IHF=");
      for (std::int32_t i = 1; i <= 6; ++i) force.e(ihf(i), 15, 7);
      // T is stored by columns, so places 1, 4 and 7 print its first row.
      const View1 t{std::span(T.e)};
      const bool ok = log(Line().a(" BODY_NUMBER=").i(b, 3).str()) && log(" BTE_VECTOR=" + e3(V)) &&
                      log(" T_BTE_MATRIX=" + e3({t(1), t(4), t(7)})) &&
                      log(" T_BTE_MATRIX=" + e3({t(2), t(5), t(8)})) &&
                      log(" T_BTE_MATRIX=" + e3({t(3), t(6), t(9)})) && log(force.str()) && log("");
      if (!ok) {
        fail(11, " Can't write output file in function CALC_INITIAL_HYDROSTATIC_FORCE_NMRWF.");
        return leave(kName);
      }
    }
  }
  IHF_DONE = 1;
  return leave(kName);
}

// --- counts ------------------------------------------------------------------------------------

std::int32_t NmrwfObject::GET_NOPANEL_NMRWF(std::int32_t NOBODYI, std::span<std::int32_t> NOPANELO) {
  constexpr std::string_view kName = "GET_NOPANEL_NMRWF";
  if (!enter(kName, 11)) return leave(kName);
  if (order_checks("Wave_Forces object before you ", "get number of panels.",
                   "you get number of panels.", false) != 0)
    return leave(kName);
  if (NOBODYI != NOBODY || static_cast<std::int64_t>(NOPANELO.size()) < NOBODY) {
    fail(5, " NOBODYI.NE.NOBODY in function GET_NOPANEL_NMRWF.");
    return leave(kName);
  }
  const View1 out{NOPANELO};
  for (std::int32_t b = 1; b <= NOBODY; ++b) out(b) = View1{NOPC}(b);
  if (nmrwf_log().LOG_UNIT > 0) {
    bool ok = log("BODYNO,NOPANELO(BODYNO)");
    for (std::int32_t b = 1; b <= NOBODY && ok; ++b) ok = log(Line().i(b, 3).i(out(b), 6).str());
    if (!(ok && log(""))) fail(11, " Can't write output file in function GET_NOPANEL_NMRWF.");
  }
  return leave(kName);
}

std::int32_t NmrwfObject::GET_NOWLE_NMRWF(std::int32_t NOBODYI, std::span<std::int32_t> NOWLEO) {
  constexpr std::string_view kName = "GET_NOWLE_NMRWF";
  if (!enter(kName, 11)) return leave(kName);
  if (order_checks("Wave_Forces object before you ", "get number of water line elements.",
                   "you get number of water line elements.", true) != 0)
    return leave(kName);
  if (NOBODYI != NOBODY || static_cast<std::int64_t>(NOWLEO.size()) < NOBODY) {
    fail(6, " NOBODYI.NE.NOBODY in function GET_NOWLE_NMRWF.");
    return leave(kName);
  }
  const View1 out{NOWLEO};
  // NOWLE is read only in the negative-CC case. Otherwise the elements may never have been created
  // and the array may be empty, and 0 tells the caller to reserve nothing.
  for (std::int32_t b = 1; b <= NOBODY; ++b) out(b) = CC < 0.0f ? View1{NOWLE}(b) : 0;
  if (nmrwf_log().LOG_UNIT > 0) {
    bool ok = log("BODYNO,NOWLEO(BODYNO)");
    for (std::int32_t b = 1; b <= NOBODY && ok; ++b) ok = log(Line().i(b, 3).i(out(b), 6).str());
    if (!(ok && log(""))) fail(11, " Can't write output file in function GET_NOWLE_NMRWF.");
  }
  return leave(kName);
}

// --- per-step positions ------------------------------------------------------------------------

bool NmrwfObject::log_origin_axes(std::int32_t BN, float XO, float YO, float ZO, const Vec& I,
                                  const Vec& J, const Vec& K) {
  return log(Line().a(" BODY_NUMBER=").i(BN, 3).str()) && log(" BTE_VECTOR=" + e3({XO, YO, ZO})) &&
         log(" T_BTE_MATRIX=" + e3({I.X, J.X, K.X})) &&
         log(" T_BTE_MATRIX=" + e3({I.Y, J.Y, K.Y})) && log(" T_BTE_MATRIX=" + e3({I.Z, J.Z, K.Z}));
}

// Moves the cell centroids of one body to its present position and orientation. The caller then
// finds the water level at each point and gives both lists to CALC_NMFORCE_NMRWF in the same
// order.
std::int32_t NmrwfObject::GLOBAL_PANEL_POSITION_NMRWF(std::int32_t BN, std::int32_t NOPANEL,
                                                      float XO, float YO, float ZO, const Vec& I,
                                                      const Vec& J, const Vec& K,
                                                      std::span<float> GPP_XYZO) {
  constexpr std::string_view kName = "GLOBAL_PANEL_POSITION_NMRWF";
  constexpr std::string_view in = " in function GLOBAL_PANEL_POSITION_NMRWF.";
  if (!enter(kName, 11)) return leave(kName);
  if (order_checks("Wave_Forces object before you ", "carry out the calculation.",
                   "you carry out the calculation.", false) != 0)
    return leave(kName);
  if (BN < 1 || BN > NOBODY) {
    fail(5, cat(" BN<1 or >NOBODY", in));
  } else if (NOPANEL != View1{NOPC}(BN) ||
             static_cast<std::int64_t>(GPP_XYZO.size()) < 3LL * NOPANEL) {
    fail(6, cat(" NOPANEL.NE.NOPC(BN)", in));
  } else {
    (void)axes_ok(kName, I, J, K, 7);
  }
  // axes_ok reports through ERROR_CODE with 7, 8 or 9, so this one test covers the argument checks
  // and the axes together.
  if (ERROR_CODE != 0) return leave(kName);
  const Mat T = columns_matrix(I, J, K);
  const Vec O{XO, YO, ZO};
  const View1 out{GPP_XYZO};
  const std::int32_t head = View1{PC_HEAD}(BN);
  const View1 cells{PC_QE_BFCS};
  for (std::int32_t n = 1; n <= NOPANEL; ++n) {
    const Vec p = carry(O, T, cells(head + n - 1).CENTROID);
    // Three values for each cell, side by side: cell 2 fills places 4, 5 and 6. The force routine
    // relies on Z being at 3 * n.
    out(3 * n - 2) = p.X, out(3 * n - 1) = p.Y, out(3 * n) = p.Z;
  }
  if (nmrwf_log().LOG_UNIT > 0) {
    bool ok = log_origin_axes(BN, XO, YO, ZO, I, J, K) && log("PANEL NO, GPP_XYZO(1:3,PANEL NO)");
    for (std::int32_t n = 1; n <= NOPANEL && ok; ++n)
      ok = log(Line().i(n, 6).a(e3({out(3 * n - 2), out(3 * n - 1), out(3 * n)})).str());
    if (!(ok && log(""))) fail(11, cat(" Can't write output file", in));
  }
  return leave(kName);
}

// Does for water-line midpoints what GLOBAL_PANEL_POSITION_NMRWF does for cells. When CC is not
// negative, nowle is not checked and GWP_XYZO is left untouched, but the body number and axes must
// still be valid.
std::int32_t NmrwfObject::GLOBAL_WLE_POSITION_NMRWF(std::int32_t BN, std::int32_t nowle, float XO,
                                                    float YO, float ZO, const Vec& I,
                                                    const Vec& J, const Vec& K,
                                                    std::span<float> GWP_XYZO) {
  constexpr std::string_view kName = "GLOBAL_WLE_POSITION_NMRWF";
  constexpr std::string_view in = " in function GLOBAL_WLE_POSITION_NMRWF.";
  if (!enter(kName, 11)) return leave(kName);
  if (order_checks("Wave_Forces object before you ", "carry out the calculation.",
                   "you carry out the calculation.", true) != 0)
    return leave(kName);
  const bool elements = CC < 0.0f;
  if (BN < 1 || BN > NOBODY) {
    fail(6, cat(" BN<1 or >NOBODY", in));
  } else if (elements && (nowle != View1{NOWLE}(BN) ||
                          static_cast<std::int64_t>(GWP_XYZO.size()) < 3LL * nowle)) {
    fail(7, cat(" NOWLE.NE.NOWLE(BN)", in));
  } else {
    (void)axes_ok(kName, I, J, K, 8);
  }
  if (ERROR_CODE != 0) return leave(kName);
  const View1 out{GWP_XYZO};
  if (elements) {
    const Mat T = columns_matrix(I, J, K);
    const Vec O{XO, YO, ZO};
    const std::int32_t head = View1{WLE_HEAD}(BN);
    const View1 wle{WLE};
    for (std::int32_t m = 1; m <= nowle; ++m) {
      const Vec p = carry(O, T, wle(head + m - 1).MP);
      out(3 * m - 2) = p.X, out(3 * m - 1) = p.Y, out(3 * m) = p.Z;
    }
  }
  if (nmrwf_log().LOG_UNIT > 0) {
    bool ok = log_origin_axes(BN, XO, YO, ZO, I, J, K);
    if (elements) {
      ok = ok && log("WLE NO, GWP_XYZO(1:3,WLE NO)");
      for (std::int32_t m = 1; m <= nowle && ok; ++m)
        ok = log(Line().i(m, 6).a(e3({out(3 * m - 2), out(3 * m - 1), out(3 * m)})).str());
    }
    if (!(ok && log(""))) fail(11, cat(" Can't write output file", in));
  }
  return leave(kName);
}

// --- the force ---------------------------------------------------------------------------------

std::int32_t NmrwfObject::CALC_NMFORCE_NMRWF(std::int32_t BN, std::int32_t NOPANEL,
                                             std::int32_t nowle, std::span<const float> GPP_XYZO,
                                             std::span<const float> ZETA_P,
                                             std::span<const float> GWP_XYZO,
                                             std::span<const float> ZETA_W,
                                             std::span<float> NM_RWFO) {
  constexpr std::string_view kName = "CALC_NMFORCE_NMRWF";
  constexpr std::string_view in = " in function CALC_NMFORCE_NMRWF.";
  // Comes before every check, so a refused call hands back zeros and not values from an earlier
  // step.
  std::fill(NM_RWFO.begin(), NM_RWFO.end(), 0.0f);
  if (!enter(kName, 11)) return leave(kName);
  if (order_checks("Wave_Forces object before you ", "carry out the calculation.",
                   "you carry out the calculation.", true) != 0)
    return leave(kName);
  const bool elements = CC < 0.0f;
  if (BN < 1 || BN > NOBODY) {
    fail(6, cat(" BN<1 or >NOBODY", in));
  } else if (NOPANEL != View1{NOPC}(BN) ||
             static_cast<std::int64_t>(GPP_XYZO.size()) < 3LL * NOPANEL ||
             static_cast<std::int64_t>(ZETA_P.size()) < NOPANEL) {
    fail(7, cat(" NOPANEL.NE.NOPC(BN)", in));
  } else if (elements && (nowle != View1{NOWLE}(BN) ||
                          static_cast<std::int64_t>(GWP_XYZO.size()) < 3LL * nowle ||
                          static_cast<std::int64_t>(ZETA_W.size()) < nowle)) {
    fail(7, cat(" NOWLE.NE.NOWLE(BN)", in));
  } else if (NM_RWFO.size() < 6) {
    fail(7, cat(" SIZE(NM_RWFO)<6", in));
  }
  if (ERROR_CODE != 0) return leave(kName);
  // A view on the stored result of this body, which is why it must be cleared before the sums
  // begin.
  const View1 f{View1{NM_RWF}(BN)};
  std::fill(f.begin(), f.end(), 0.0f);
  const auto add = [&](float c, const Vec& force, const Vec& moment) {
    const Vec a = SCALAR_MULTIPLICATION(c, force);
    const Vec m = SCALAR_MULTIPLICATION(c, moment);
    f(1) += a.X, f(2) += a.Y, f(3) += a.Z, f(4) += m.X, f(5) += m.Y, f(6) += m.Z;
  };
  const View1 gpp{GPP_XYZO};
  const View1 zeta_p{ZETA_P};
  const View1 izc{PC_IZC_EFCS};
  const View1 cells{PC_QE_BFCS};
  const std::int32_t head = View1{PC_HEAD}(BN);
  for (std::int32_t n = 1; n <= NOPANEL; ++n) {
    const std::int32_t j = head + n - 1;
    float z = gpp(3 * n), zeta = zeta_p(n), s = izc(j);
    // All three heights change sign together, so the tests below hold for either direction of the
    // Z axis.
    if (FZD < 1) z = -z, zeta = -zeta, s = -s;
    const float d = z - zeta;
    // The cell started dry and is now under water. With s = 0.2, z = 0.1, zeta = 0.6 and positive
    // FNV, d is -0.5 and the cell adds its depth 0.5 times its area.
    if (s >= 0.0f && zeta > z) {
      add(FNV < 1 ? d : -d, cells(j).AREA, cells(j).VPOCA);
    } else if (s < 0.0f && zeta <= z) {
      add(FNV < 1 ? -d : d, cells(j).AREA, cells(j).VPOCA);
    }
  }
  if (!elements) {
    // The water-line arguments are neither checked nor read in this branch, so the caller may pass
    // empty ones.
    for (float& v : f) v = CC * v;
  } else {
    const View1 gwp{GWP_XYZO};
    const View1 zeta_w{ZETA_W};
    const View1 wle{WLE};
    const std::int32_t whead = View1{WLE_HEAD}(BN);
    for (std::int32_t m = 1; m <= nowle; ++m) {
      const NmrwfWaterLineElement& e = wle(whead + m - 1);
      // Squared in the next step, so its sign drops out and it needs no turning for a negative
      // FZD.
      const float h = zeta_w(m) - gwp(3 * m);
      // Pressure grows evenly from 0 to h along a strip of slant length h * RINH, so the mean h /
      // 2 times that length and DL gives the term. With h = 0.4, RINH = 1.25 and DL = 2 it is 0.08
      // * 1.25 * 2 = 0.2.
      const float v = ((h * h) * 0.5f) * e.RINH * e.DL;
      add(-(FNV > 0 ? v : -v), e.NV, e.VPMPNV);
    }
  }
  // Both branches leave the sum without density and gravity, so this factor has to be applied
  // exactly once, after them.
  const float q = RHO * AG;
  const View1 out{NM_RWFO};
  for (std::int32_t i = 1; i <= 6; ++i) {
    f(i) = q * f(i);
    out(i) = f(i);
  }
  if (nmrwf_log().LOG_UNIT > 0) {
    Line line;
    line.a(" NM_RWFO=");
    for (std::int32_t i = 1; i <= 6; ++i) line.e(out(i), 15, 7);
    if (!(log(Line().a(" BODY_NUMBER=").i(BN, 3).str()) && log(line.str()) && log("")))
      fail(11, cat(" Can't write output file", in));
  }
  return leave(kName);
}

}  // namespace orva
