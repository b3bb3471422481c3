/*
 * Decodes the cards of one wind turbine group in two passes, for a horizontal or a vertical axis.
 * REWITU and RETURV each build a short-lived TurbineRead, whose vertical flag selects the card
 * order and record layout. The sizing pass steps over the cards and returns the word counts the
 * records need. The reading pass goes over the same cards again, registers names and files in the
 * id map, and fills the caller's records. Both passes must step through the cards in the same
 * order, and both end on the card after the group. Failures go through one helper that reports
 * them and lowers the shared error count.
 */
#include "sysdesc/wind_turbines.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "dialogue/text_helpers.h"
#include "records/messages.h"
#include "records/print_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_turbines_lines.h"

namespace orva {
namespace {

namespace kw = sysdb::kwturb;
namespace kv = sysdb::kvturb;
namespace rw = sysdb::rwturb;
namespace rv = sysdb::rvturb;

namespace ns = ORVA_NAMESPACE;

// Width of the buffer for names read verbatim, and the length of the blank class name REWITU hands
// back when no controller class is read.
constexpr std::int32_t kFileChars = 256;
constexpr std::int32_t kSizingLabel = 100;
// Base for the element rows: row k reports failures under 600 + k, so a bad third row shows label
// 603.
constexpr std::int32_t kElementLabel = 600;
constexpr std::string_view kInputError = "   ** ERROR INPUT **";
constexpr std::string_view kSizingError = "   ** ERROR **";

// A message of several lines: two blank lines, each line indented by five.
void lines(std::initializer_list<std::string_view> texts, std::int32_t lpu) {
  PRILFD(2, lpu);
  for (const std::string_view t : texts) write_line(lpu, "     " + std::string(t));
}

// The error_code overload does not throw; a path that cannot be examined yields false and is
// therefore reported as a missing file.
bool file_exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(name, ec) && !ec;
}

// State of one pass over one turbine group. It holds views of the caller's arrays and a reference
// to the caller's error count, so it must not outlive the call that built it.
class TurbineRead {
 public:
  TurbineRead(bool vertical, std::span<std::int32_t> ints, std::span<float> reals,
              std::span<float> wico, std::int32_t ifile, std::int32_t lpu, std::int32_t& ierr)
      : vertical_(vertical),
        name_(vertical ? "RETURV" : "REWITU"),
        ints_(ints),
        reals_(reals),
        wico_(wico),
        ifile_(ifile),
        lpu_(lpu),
        ierr_(ierr) {}

  // Each returns false when the group failed (reported).
  bool sizing(std::int32_t& niwords, std::int32_t& nrwords);
  bool reading(std::int32_t& niwords, std::int32_t& nrwords, std::string& class_name);

 private:
  bool echo() const { return ifile_ > 1; }
  // The group fails with `code`: reported through ERRORM, one error on the shared count.
  bool fail(std::int32_t code) {
    // The code only reaches the message; the count moves by one whatever its value. A missing
    // airfoil file (code -7) met with the count at -1 leaves -2, not -8. ERRORM gets a local copy
    // of the code, and label_ tells it where the group stopped.
    std::int32_t status = code;
    ERRORM(name_, label_, lpu_, status);
    --ierr_;
    return false;
  }
  // Moves to the next card and takes its item whole, so that names with characters such as "/" or
  // "$" survive. The result has no surrounding blanks, and a blank card gives an empty string,
  // which the callers report themselves.
  std::string verbatim() {
    FRCARD();
    std::string text(kFileChars, ' ');
    read_verbatim_item(text, kFileChars);
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : std::string(trim(text.substr(first)));
  }
  std::string identifier() {
    FRCARD();
    FixedText id(8);
    DECC1(id, 8);
    return id.str();
  }
  // Moves to the next card and takes a four-character word, passed through BIGCHR before it is
  // compared with INTC and EXTC.
  std::string option() {
    FRCARD();
    std::string word(4, ' ');
    DECC1(word, 4);
    BIGCHR(word);
    return word;
  }
  // Registers text in namespace ins and puts its number in id. A nonzero status from ADD_ID is
  // treated as an internal error and ends the group.
  bool add(const std::string& text, std::int32_t ins, std::int32_t& id) {
    std::int32_t status = 0;
    ADD_ID(text, id, ins, status);
    if (status == 0) return true;
    PRILFD(1, lpu_);
    write_line(lpu_, "     ** Namespace/id-map programming error detected **");
    return fail(status);
  }
  // A named file: it must exist and be new in namespace 27; its number goes to `word`.
  template <class Kind>
  bool file(const std::string& text, std::string_view unique_title, std::int32_t missing,
            std::int32_t used, layout::WordOf<Kind> word, std::string_view missing_title,
            std::string_view missing_text) {
    if (!file_exists(text)) {
      lines({missing_title, missing_text, text}, lpu_);
      return fail(missing);
    }
    // This test has to come before add() below, which would register the name itself. It also
    // catches one file named for two purposes within the same turbine.
    if (CHID_EXISTS(text, ns::kFileNames)) {
      lines({unique_title, "File name not unique", "MULTIPLE SPECIFICATION:", text}, lpu_);
      return fail(used);
    }
    std::int32_t id = 0;
    if (!add(text, ns::kFileNames, id)) return false;
    if (!k_.empty()) {
      // Kind selects the layout, so the word is looked up in whatever k_ views at this moment.
      // While the head cards are read that is the scratch array, not the caller's record.
      const layout::Record<Kind, std::int32_t> rec(k_);
      rec(word) = id;
    }
    return true;
  }
  bool airfoil_and_identifier();
  // The wind-area card: WIAREA, and before it ZCOEF for a horizontal-axis turbine. False (with
  // its message) when the card cannot be read.
  bool area_card(float& zcoef, float& wiarea);
  bool regulator();
  bool records(std::int64_t niwords, std::int64_t nrwords);

  bool vertical_;
  std::string_view name_;
  std::span<std::int32_t> ints_;
  std::span<float> reals_, wico_;
  std::int32_t ifile_, lpu_;
  std::int32_t& ierr_;
  // Position passed to ERRORM. It stays at 100 until the element rows begin and then keeps the
  // last row's value, so a bad PRANDT card after 10 rows is reported under 610.
  std::int32_t label_ = kSizingLabel;
  // Views of the integer and real records. During reading(), k_ first views a scratch array and is
  // switched to the caller's words by records(); r_ is empty until then.
  View1<std::int32_t> k_;
  View1<float> r_;
  // The integer record being read, through the words of its kind.
  layout::RecordOf<kw::kLayout, std::int32_t> kw_record() const {
    return layout::record_view(kw::kLayout, k_);
  }
  layout::RecordOf<kv::kLayout, std::int32_t> kv_record() const {
    return layout::record_view(kv::kLayout, k_);
  }
};

// Prints its own message but does not count the error; both callers follow a false result with
// fail(-1).
bool TurbineRead::area_card(float& zcoef, float& wiarea) {
  FRCARD();
  if (vertical_) {
    FRREA1(wiarea);
  } else {
    FRREA2(zcoef, wiarea);
  }
  if (FRSTAT() == 0) return true;
  PRILFD(1, lpu_);
  write_line(lpu_, vertical_ ? "     ** Error in reading WIAREA **"
                             : "     ** Error in reading ZCOEF and WIAREA **");
  return false;
}

// Decodes only what decides the counts, plus the cards it can check cheaply. It registers nothing
// and stores nothing in the records, so the caller may pass empty spans.
bool TurbineRead::sizing(std::int32_t& niwords, std::int32_t& nrwords) {
  label_ = kSizingLabel;
  // The airfoil and identifier cards are passed over undecoded. A missing airfoil file is
  // therefore found only by reading(), and no name is already registered by this pass when
  // reading() tests for uniqueness.
  FRCARD();
  FRCARD();
  float zcoef = 0.0f, wiarea = 0.0f;
  if (!area_card(zcoef, wiarea)) return fail(-1);
  const auto refused = [&](const std::string& echo_line) {
    PRILFD(1, lpu_);
    write_line(lpu_, "          ERROR in reading WIND TURBINE data");
    write_line(lpu_, echo_line + "  " + std::string(kSizingError));
    return fail(-1);
  };
  const std::string code = option();
  const bool external = code == "EXTC";
  // EXTC gets through only for a horizontal axis. A vertical turbine with EXTC is refused here,
  // before the extra controller cards below could upset its card count.
  if (code != "INTC" && (vertical_ || !external)) {
    return refused(" Foil force fomulation . . . . . . . . : " + code);
  }
  // Regulator file, controller class and configuration file (EXTC), moment coupling.
  FRCARD();
  if (external) {
    FRCARD();
    FRCARD();
  }
  FRCARD();
  std::int32_t nblade = 0, n = 0, ncol = 0;
  // The card order differs by axis: a horizontal turbine has its radius and cone card before the
  // counts, a vertical one has its radius card after them.
  if (!vertical_) FRCARD();
  FRCARD();
  if (vertical_) {
    FRINT3(nblade, n, ncol);
  } else {
    FRINT2(nblade, n);
  }
  if (FRSTAT() != 0) return fail(-1);
  if (nblade < 1) return refused(" Number of blades  . . . . . . . . . . :" + fmt_i(nblade, 4));
  if (n < 1) {
    return refused(vertical_ ? " Number of rows  . . . . . . . . . . . :" + fmt_i(n, 4)
                             : " Number of elements per blade  . . . . :" + fmt_i(n, 4));
  }
  if (vertical_) FRCARD();
  // The end-of-input test stops the loop when the input holds fewer rows than n announces. Rows
  // are not decoded here, so a malformed number in one is left for reading() to refuse.
  for (std::int32_t k = 0; k < n && !FREOF(); ++k) FRCARD();
  if (vertical_) {
    FRCARD();
    float prandt = -1.0f;
    FRREA1(prandt);
    if (FRSTAT() != 0) {
      PRILFD(1, lpu_);
      write_line(lpu_, "     ** Error in reading PRANDT **");
      return fail(-1);
    }
  }
  // Steps onto the card after the group, which is where the caller expects to find the next
  // keyword.
  FRCARD();
  // With 20 elements a horizontal turbine needs 32 integer and 62 real words; a vertical one with
  // 10 rows needs 20 and 54.
  niwords = static_cast<std::int32_t>(vertical_ ? kv::int_words(n) : kw::int_words(n));
  nrwords = static_cast<std::int32_t>(vertical_ ? kv::real_words(n) : kw::real_words(n));
  return true;
}

bool TurbineRead::airfoil_and_identifier() {
  const std::string airfoil = verbatim();
  if (airfoil.empty()) {
    lines({"*** ERROR ***  Foil force coeff. library:", "Empty input string for file name deteted"},
          lpu_);
    return fail(-8);
  }
  // NONE registers no file and leaves the scratch word at 0, which reading() later takes as "no
  // file".
  if (airfoil == "NONE") {
    PRITEX("No file for Foil force coeff. library specified", lpu_);
    PRITEX("Coefficient specified on cross section level", lpu_);
  } else {
    if (echo()) {
      PRITEX("File for AirFoil wind force coefficient library:", lpu_);
      PRITEX(airfoil, lpu_);
    }
    // The horizontal layout's word is used for both axes. This works because reading() fetches the
    // number through the same word and then copies it to the place the actual layout gives it.
    if (!file(airfoil, "*** ERROR ***  Foil force coeff. library:", -7, -1, kw::kAirfoilFile,
              "*** ERROR ***  Foil force coeff. library:", "File does not exist:")) {
      return false;
    }
  }
  const std::string id = identifier();
  if (FRSTAT() != 0) return fail(-1);
  if (echo()) {
    PRITEX("Wind turbine no: " + fmt_i(1, 3), lpu_);
    PRITEX("Identifier: " + id, lpu_);
  }
  std::int32_t number = 0;
  return add(id, ns::kWindTurbines, number);
}

// Leaves the file number in the scratch record, through the word of the turbine's own layout. With
// NONE that word stays 0 and the group goes on.
bool TurbineRead::regulator() {
  const std::string text = verbatim();
  if (text.empty()) {
    lines({"*** ERROR ***  Blade pitch / electrical torque regulator:",
           "Empty input string for file name deteted"},
          lpu_);
    return fail(-9);
  }
  if (text == "NONE") {
    PRITEX("No file for Blade pitch / electrical torque regulator specified", lpu_);
    PRITEX("Coefficient specified on cross section level", lpu_);
    return true;
  }
  PRITEX("File for blade pitch and electrical torque regulator:", lpu_);
  PRITEX(text, lpu_);
  if (vertical_) {
    return file(text, "*** ERROR ***  File for regulator specification:", -8, -1,
                kv::kRegulatorFile, "*** ERROR ***  Blade pitch / electrical torque regulator:",
                "Specified file does not exist:");
  }
  return file(text, "*** ERROR ***  File for regulator specification:", -8, -1, kw::kRegulatorFile,
              "*** ERROR ***  Blade pitch / electrical torque regulator:",
              "Specified file does not exist:");
}

// The records come from the sizing pass's counts: counts that do not fit are refused.
bool TurbineRead::records(std::int64_t niwords, std::int64_t nrwords) {
  // Compared in 64 bits before the casts below, so a count too large for the arrays is refused
  // rather than narrowed first.
  if (niwords > static_cast<std::int64_t>(ints_.size()) ||
      nrwords > static_cast<std::int64_t>(reals_.size())) {
    return fail(-1);
  }
  std::int32_t status = 0;
  // From here on k_ and r_ view the caller's arrays. Anything still wanted from the scratch record
  // must be taken from that array directly.
  k_ = View1<std::int32_t>(ints_).subview(1, static_cast<std::int32_t>(niwords), status);
  r_ = View1<float>(reals_).subview(1, static_cast<std::int32_t>(nrwords), status);
  return status == 0 || fail(-1);
}

// Decodes and stores in card order, so a failure can leave names registered and part of the
// records filled. The two counts are set only on success.
bool TurbineRead::reading(std::int32_t& niwords, std::int32_t& nrwords, std::string& class_name) {
  if (echo()) {
    PRILFD(2, lpu_);
    PRITEX("================================", lpu_);
    PRITEX(vertical_ ? "== VERTICAL AXIS WIND TURBINE ==" : "== WIND TURBINE SPECIFICATION ==",
           lpu_);
    PRITEX("================================", lpu_);
  }
  // The word positions are only known once the counts are read; the file numbers go to a
  // scratch record until then.
  std::array<std::int32_t, 12> head{};
  k_ = View1<std::int32_t>(head);
  if (!airfoil_and_identifier()) return false;

  const auto wico = layout::record_view(sysdb::wico::kLayout, View1<float>(wico_));
  // The zeros are also the defaults for values left out: a horizontal card "100 /" gives ZCOEF 100
  // and WIAREA 0.
  float zcoef = 0.0f, wiarea = 0.0f;
  if (!area_card(zcoef, wiarea)) return fail(-1);
  // The size tests let a caller pass a shorter or empty coefficient span. A vertical turbine
  // leaves the ZCOEF word as it was, having no such value on its card.
  if (wico.size() >= 1) wico(sysdb::wico::WIAREA) = wiarea;
  if (!vertical_ && wico.size() >= 2) wico(sysdb::wico::ZCOEF) = zcoef;
  if (echo()) {
    if (!vertical_)
      PRITEX("Ref. height for calc. of wind, ZCOEF  : " + fmt_f(zcoef, 7, 2) + " m", lpu_);
    PRITEX("Char. area admittance function WIAREA : " + fmt_f(wiarea, 7, 2) + " m^2", lpu_);
  }

  const std::string code = option();
  const std::string code_line = (vertical_ ? "Foil force fomulation . . . . . . . . : "
                                           : "Code for internal / external control  : ") +
                                code;
  const bool external = !vertical_ && code == "EXTC";
  if (code != "INTC" && !external) {
    PRITEX(code_line + "  " + std::string(kInputError), lpu_);
    return fail(-1);
  }
  if (echo()) PRITEX(code_line, lpu_);
  if (!regulator()) return false;

  std::int32_t controller_file = 0;
  if (external) {
    const std::string name = verbatim();
    if (name.empty()) {
      lines({"*** ERROR ***  Class name ", "Empty input string for class name deteted"}, lpu_);
      return fail(-10);
    }
    PRITEX("ClassName for blade pitch and electrical torque regulator:", lpu_);
    PRITEX(name, lpu_);
    // Replaces the 256 blanks with the name at its own length. It is set before the configuration
    // file is checked, so it stays set when that check fails.
    class_name = name;
    const std::string config = verbatim();
    if (config.empty()) return fail(-10);
    PRITEX("Config file for external controller  : " + config, lpu_);
    if (!file(config, "*** ERROR ***  File for external controller:", -11, -12, kw::kControllerFile,
              "*** ERROR ***  Config file name ", "Specified file does not exist:")) {
      return false;
    }
    controller_file =
        layout::record_view(kw::kLayout, View1<std::int32_t>(head))(kw::kControllerFile);
  }

  const std::string coupling = identifier();
  if (FRSTAT() != 0) return fail(-1);
  std::int32_t coupling_id = 0;
  if (!add(coupling, ns::kControlReferences, coupling_id)) return false;
  if (echo()) PRITEX("Moment coupling to be used  . . . . . : " + coupling, lpu_);

  const auto h = layout::record_view(kw::kLayout, View1<std::int32_t>(head));
  const auto hv = layout::record_view(kv::kLayout, View1<std::int32_t>(head));
  // Taken from the scratch array because records() below turns k_ to the caller's words, whose
  // positions depend on the axis.
  const std::int32_t airfoil_file = h(kw::kAirfoilFile);
  const std::int32_t regulator_file = vertical_ ? hv(kv::kRegulatorFile) : h(kw::kRegulatorFile);
  std::int32_t n = 0;
  std::int32_t nblade = 0;
  if (vertical_) {
    FRCARD();
    std::int32_t ncol = 0;
    FRINT3(nblade, n, ncol);
    if (FRSTAT() != 0) return fail(-1);
    if (echo()) {
      PRITEX("Number of blades  . . . . . . . . . . :" + fmt_i(nblade, 4), lpu_);
      PRITEX("Number of rows  . . . . . . . . . . . :" + fmt_i(n, 4), lpu_);
      PRITEX("Number of columns . . . . . . . . . . :" + fmt_i(ncol, 4), lpu_);
    }
    // A negative n asks for the space of 0 rows, 10 integer and 4 real words. sizing() refuses any
    // n below 1.
    if (!records(kv::int_words(std::max(n, 0)), kv::real_words(std::max(n, 0)))) return false;
    const auto k = kv_record();
    k(kv::kBlades) = nblade;
    k(kv::kRows) = n;
    k(kv::kColumns) = ncol;
    k(kv::kCouplingRef) = coupling_id;
    k(kv::kCoupling) = 0;
    FRCARD();
    float r0 = 0.0f, z0 = 0.0f, offset = 0.0f;
    FRREA3(r0, z0, offset);
    if (FRSTAT() != 0) return fail(-1);
    if (echo()) {
      PRITEX("Radius R0 . . . . . . . . . . . . . . : " + fmt_f(r0, 7, 2), lpu_);
      PRITEX("Vertical position Z0  . . . . . . . . : " + fmt_f(z0, 7, 2), lpu_);
      PRITEX("Offset  . . . . . . . . . . . . . . . : " + fmt_f(offset, 7, 2), lpu_);
    }
    const auto rec = layout::record_view(rv::kLayout, r_);
    rec(rv::kRadius) = r0;
    rec(rv::kHeight) = z0;
    rec(rv::kOffset) = offset;
  } else {
    FRCARD();
    // The starting -1 makes a cone angle that is left unset fail the test below, while an explicit
    // 0 is accepted. The starting radius of 0 is refused in the same way.
    float radius = 0.0f, cone = -1.0f;
    FRREA2(radius, cone);
    if (FRSTAT() != 0) return fail(-1);
    const std::string radius_line =
        "Outer radius  . . . . . . . . . . . . : " + fmt_f(radius, 7, 2);
    const std::string cone_line = "Cone angle (deg)  . . . . . . . . . . : " + fmt_f(cone, 6, 2);
    if (radius <= 0.0f) {
      PRITEX(radius_line + "  " + std::string(kInputError), lpu_);
      return fail(-1);
    }
    if (cone < 0.0f) {
      PRITEX(cone_line + "  " + std::string(kInputError), lpu_);
      return fail(-1);
    }
    if (echo()) {
      PRITEX(radius_line, lpu_);
      PRITEX(cone_line, lpu_);
    }
    FRCARD();
    FRINT2(nblade, n);
    if (FRSTAT() != 0) return fail(-1);
    const std::string blades_line = "Number of blades  . . . . . . . . . . :" + fmt_i(nblade, 4);
    const std::string elements_line = "Number of elements per blade  . . . . :" + fmt_i(n, 4);
    if (nblade < 1) {
      PRITEX(blades_line + "  " + std::string(kInputError), lpu_);
      return fail(-1);
    }
    if (n < 1) {
      PRITEX(elements_line + "  " + std::string(kInputError), lpu_);
      return fail(-1);
    }
    if (echo()) {
      PRITEX(blades_line, lpu_);
      PRITEX(elements_line, lpu_);
    }
    if (!records(kw::int_words(n), kw::real_words(n))) return false;
    const auto k = kw_record();
    k(kw::kBlades) = nblade;
    k(kw::kElements) = n;
    k(kw::kCouplingRef) = coupling_id;
    k(kw::kCoupling) = -1;
    k(kw::kZero) = 0;
    k(kw::kControlCode) = external ? 1 : 0;
    if (!external) {
      k(kw::kControlZero) = 0;
      k(kw::kControllerFile) = 0;
    } else {
      k(kw::kControllerFile) = controller_file;
    }
    const auto rec = layout::record_view(rw::kLayout, r_);
    rec(rw::kRadius) = radius;
    rec(rw::kCone) = RAD(cone);
  }
  // Zero means no file was named. The caller's word then keeps its former content, so a caller
  // that relies on it must clear it beforehand. The same holds for the regulator file.
  if (airfoil_file != 0) {
    (vertical_ ? kv_record()(kv::kAirfoilFile) : kw_record()(kw::kAirfoilFile)) = airfoil_file;
  }
  if (regulator_file != 0) {
    (vertical_ ? kv_record()(kv::kRegulatorFile) : kw_record()(kw::kRegulatorFile)) =
        regulator_file;
  }

  if (ifile_ >= 2) {
    PRILFD(1, lpu_);
    write_line(lpu_,
               vertical_
                   ? "      Element ID        Radius     Z-pos.     Offset     Chord   Twist(deg)"
                   : "      Element ID        Length     Chord      Twist");
    PRILFD(1, lpu_);
  }
  label_ = kElementLabel;
  // Both the number of values in a row and the 1-based place of the twist, which comes last for
  // either axis: v[4] when vertical, v[2] when horizontal.
  const std::int32_t values = vertical_ ? 5 : 3;
  for (std::int32_t k = 1; k <= n; ++k) {
    ++label_;
    const std::string id = identifier();
    std::int32_t number = 0;
    if (FRSTAT() != 0) return fail(-1);
    if (!add(id, ns::kBladeElements, number)) return false;
    (vertical_ ? kv_record().at(kv::kElementIds, k - 1) : kw_record().at(kw::kElementIds, k - 1)) =
        number;
    std::array<float, 5> v{};
    if (vertical_) {
      FRREA5(v[0], v[1], v[2], v[3], v[4]);
    } else {
      FRREA3(v[0], v[1], v[2]);
    }
    // A malformed number fails the row rather than being stored half decoded.
    if (FRSTAT() != 0) return fail(-1);
    if (echo()) {
      Line row;
      row.x(6).i(k, 3).x(2).a(id, 8);
      // Echoes the values as read, so the twist is shown in degrees although it is stored in
      // radians.
      for (std::int32_t j = 0; j < values; ++j) row.f(View1{v}(j + 1), 11, 4);
      write_line(lpu_, row.str());
    }
    const float twist = RAD(View1{v}(values));
    if (vertical_) {
      // Columns count from 0 and rows from 1. The first four go in unchanged; column 4, the twist,
      // is stored apart because it is converted, 90 becoming 1.5707963.
      for (std::int64_t c = 0; c < 4; ++c) {
        r_(rv::element(c, k, n)) = View1{v}(static_cast<std::int32_t>(c + 1));
      }
      r_(rv::element(4, k, n)) = twist;
    } else {
      r_(rw::length(k)) = v[0];
      r_(rw::chord(k, n)) = v[1];
      r_(rw::twist(k, n)) = twist;
    }
  }
  if (vertical_) {
    FRCARD();
    float prandt = -1.0f;
    FRREA1(prandt);
    if (FRSTAT() != 0) {
      PRILFD(1, lpu_);
      write_line(lpu_, "     ** Error in reading PRANDT **");
      return fail(-1);
    }
    layout::record_view(rv::kLayout, r_)(rv::PRANDT) = prandt;
  }
  FRCARD();
  niwords = static_cast<std::int32_t>(vertical_ ? kv::int_words(n) : kw::int_words(n));
  nrwords = static_cast<std::int32_t>(vertical_ ? kv::real_words(n) : kw::real_words(n));
  return true;
}

}  // namespace

void REWITU(std::int32_t MODE, std::int32_t& NIWORDS, std::int32_t& NRWORDS,
            std::span<std::int32_t> KWT, std::span<float> RWT, std::span<float> WICO,
            std::int32_t IFILE, std::string& CLASSNAME, std::int32_t lpu, std::int32_t& ierr) {
  // Zeroed first because a failed pass never sets them, so the caller sees 0 and 0 along with the
  // lowered error count. The passes' bool result is dropped for that reason.
  NIWORDS = NRWORDS = 0;
  CLASSNAME.assign(kFileChars, ' ');
  TurbineRead read(false, KWT, RWT, WICO, IFILE, lpu, ierr);
  if (MODE == 1) {
    read.sizing(NIWORDS, NRWORDS);
  } else {
    read.reading(NIWORDS, NRWORDS, CLASSNAME);
  }
}

void RETURV(std::int32_t MODE, std::int32_t& NIWORDS, std::int32_t& NRWORDS,
            std::span<std::int32_t> KVT, std::span<float> RVT, std::span<float> WICO,
            std::int32_t IFILE, std::int32_t lpu, std::int32_t& ierr) {
  NIWORDS = NRWORDS = 0;
  TurbineRead read(true, KVT, RVT, WICO, IFILE, lpu, ierr);
  if (MODE == 1) {
    read.sizing(NIWORDS, NRWORDS);
  } else {
    // Never written: only external control sets a class name, and reading() refuses that for a
    // vertical axis.
    std::string unused;
    read.reading(NIWORDS, NRWORDS, unused);
  }
}

}  // namespace orva
