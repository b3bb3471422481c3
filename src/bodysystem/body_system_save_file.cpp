// The body-system save file "KvorlinForOrva.dat": per body the hull-integration data of the
// hydrostatic model, the tanks of the tank-liquid model and the wind coefficient block. Counts
// and flags are free-format lines, texts stand as held, and the numbers of the geometry and
// the tanks are fixed-point lines of ten columns a value.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/process.h"
#include "base/text_files.h"
#include "base/units.h"
#include "bodysystem/body_system.h"
#include "bodysystem/body_system_save_file.h"
#include "geometry/exception_list.h"
#include "geometry/list_output.h"

namespace orva {
namespace {

constexpr int kFieldWidth = 10;
constexpr int kFieldDecimals = 5;
// How much of a text line a reader takes, blank padded.
constexpr std::size_t kTextLength = 512;
constexpr std::string_view kWhat = "body-system save file";

// --- writing

class SaveFileWriter {
 public:
  explicit SaveFileWriter(std::int32_t unit) : unit_(unit) {}

  void integer(std::int64_t n) { line(ListOut().i(n).str()); }
  void flag(bool set) { line(ListOut().a(set ? "1" : "0").str()); }
  void text(const STRING& s) { line(s.TOCHARS()); }
  void fixed(std::span<const double> values) {
    std::string l;
    for (const double v : values) l += save_file_field(v);
    line(l);
  }
  void reals(const Vector3& v) { line(ListOut().r(v[0]).r(v[1]).r(v[2]).str()); }
  std::int32_t unit() const { return unit_; }
  int status() const { return status_; }

 private:
  void line(std::string_view l) {
    if (status_ == 0) status_ = write_line(unit_, l);
  }
  std::int32_t unit_;
  int status_ = 0;
};

void write_hydrostatic(SaveFileWriter& out, const KVORLIN_FORCEMODEL_HYDROSTATIC& model) {
  out.flag(model.modelIsSet());
  if (!model.modelIsSet()) return;
  // A model set otherwise than by hull integration is written as one of no hulls, so that the
  // lines stand where the loader reads them; the file carries no restoring matrix.
  if (model.method().EQUALSCHARS("hullIntegration")) {
    const auto& hulls = model.hullSystem().hullArray();
    out.integer(hulls.count());
    out.fixed(std::array{model.waterDensity()});
    for (const KVORLIN_FORCEMODEL_HULL& hull : hulls.all()) {
      out.text(hull.geometry().geometryFileType());
      out.text(hull.geometry().geometryFileName());
      out.fixed(hull.geometry().localPosition());
    }
  } else {
    out.integer(0);
    out.fixed(std::array{model.waterDensity()});
  }
  out.reals(model.globalStiffness());
  out.reals(model.globalStiffnessReference());
}

void write_tanks(SaveFileWriter& out, const KVORLIN_FORCEMODEL_TDM& model) {
  out.flag(model.isInitialized());
  if (!model.isInitialized()) return;
  const auto& tanks = model.compartmentSystem().compartmentArray();
  out.integer(tanks.count());
  for (const KVORLIN_FORCEMODEL_COMPARTMENT& tank : tanks.all()) {
    out.text(tank.name());
    out.fixed(tank.position());
    out.fixed(std::array{tank.fluidVolume()});
    out.fixed(std::array{tank.fluidDensity()});
    out.fixed(std::array{tank.volumeTolerance()});
    out.fixed(std::array{tank.permeabilityFactor()});
    out.text(tank.geometry().geometryFileType());
    out.text(tank.geometry().geometryFileName());
    out.fixed(tank.geometry().localPosition());
    out.integer(tank.damageType());
  }
}

int write_body_system(const KVORLIN_NEWORVA_BODYSYSTEM& system, std::int32_t unit) {
  SaveFileWriter out(unit);
  out.integer(system.bodyArray().count());
  for (const KVORLIN_ENTITY_BODY& body : system.bodyArray().all()) {
    write_hydrostatic(out, body.hydrostaticForceModel());
    write_tanks(out, body.tdmForceModel());
    out.flag(body.windForceModel().initialized());
    if (body.windForceModel().initialized()) body.windForceModel().WRITETOASCIIFILE(unit);
  }
  return out.status();
}

// --- reading

// Reads the lines of the file in order, counting them for the messages; a fault stops the run.
class SaveFileReader {
 public:
  SaveFileReader(std::int32_t unit, std::string file)
      : unit_(unit), file_(std::move(file)), bytes_(file_bytes(file_)) {}

  // One free-format integer of 32 bits.
  std::int32_t integer() {
    std::array<std::int64_t, 1> n{};
    free_format<std::int64_t>(n);
    if (n[0] < std::numeric_limits<std::int32_t>::min() ||
        n[0] > std::numeric_limits<std::int32_t>::max()) {
      fail("the integer " + std::to_string(n[0]) + " lies outside 32 bits");
    }
    return static_cast<std::int32_t>(n[0]);
  }
  // Only 1 means set.
  bool flag() { return integer() == 1; }
  // A count of items of at least one line each: more than the file has bytes cannot be backed.
  std::int32_t count() {
    const std::int32_t n = integer();
    if (n > 0 && static_cast<std::uint64_t>(n) > bytes_) {
      fail("the count " + std::to_string(n) + " is more than the file can hold");
    }
    return std::max(n, 0);
  }
  // K fixed-point fields by column; a blank or missing field is zero.
  template <std::size_t K>
  std::array<double, K> fixed() {
    next_line();
    std::array<double, K> values{};
    for (std::size_t k = 0; k < K; ++k) {
      const std::size_t start = k * kFieldWidth;
      const std::string_view field =
          start < text_.size() ? std::string_view(text_).substr(start, kFieldWidth) : "";
      if (!read_field_real(field, kFieldDecimals, false, values[k])) {
        fail("field " + std::to_string(k + 1) + " \"" + std::string(field) +
             "\" holds no number");
      }
    }
    return values;
  }
  Vector3 reals() {
    Vector3 v{};
    free_format<double>(v);
    return v;
  }
  // The first 512 characters of the line, blank padded.
  std::string text() {
    next_line();
    std::string t = text_.substr(0, std::min(text_.size(), kTextLength));
    t.resize(kTextLength, ' ');
    return t;
  }
  // Lines that another reader took from the unit.
  void skip_counted(std::int64_t lines) { line_ += lines; }

 private:
  static std::uint64_t file_bytes(const std::string& name) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    return error ? std::numeric_limits<std::uint64_t>::max() : size;
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw ProgramStop(1, "Error reading the " + std::string(kWhat) + " " + file_ + ", line " +
                             std::to_string(line_) + ": " + what);
  }

  void next_line() {
    const int status = units().read_line(unit_, text_);
    ++line_;
    if (status == kIoEnd) fail("the file ends before the body system is complete");
    if (status != 0) fail(io_error_text(status));
  }

  static bool next(ListDirected& record, double& v) { return record.next_real(v); }
  static bool next(ListDirected& record, std::int64_t& v) { return record.next_int(v); }

  // One free-format read of values.size() values, over as many lines as it needs; an absent
  // value, or those after a slash, stay zero.
  template <class T>
  void free_format(std::span<T> values) {
    std::size_t k = 0;
    while (k < values.size()) {
      next_line();
      ListDirected record(text_);
      while (k < values.size()) {
        if (next(record, values[k])) {
          ++k;
        } else if (!record.ok()) {
          fail("\"" + std::string(trim(text_)) + "\" holds no number where one is due");
        } else if (record.at_slash()) {
          return;
        } else if (record.at_end()) {
          break;
        } else {
          ++k;
        }
      }
    }
  }

  std::int32_t unit_;
  std::string file_;
  std::uint64_t bytes_;
  std::int64_t line_ = 0;
  std::string text_;
};

// The lines of a wind coefficient block as the writer lays them out: nine labels, four counts,
// the axis values and one line a row.
std::int64_t block_lines(const KVORLIN_FORCEMODEL_DRAGFORCE& wind) {
  const std::array<std::int64_t, 4> n = {wind.head().count(), wind.z().count(),
                                         wind.phi().count(), wind.theta().count()};
  std::int64_t rows = 1;
  for (const std::int64_t c : n) rows *= c;
  return 9 + 4 + n[0] + n[1] + n[2] + n[3] + rows;
}

// Counts the geometry set-ups that failed without a record of their own.
class LoadErrors {
 public:
  // Runs a set-up that gives a status.
  template <class SetUp>
  void set_up(SetUp&& call) {
    const std::int32_t before = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
    std::int32_t ierr = 0;
    call(ierr);
    if (ierr != 0 && EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL() == before) ++unrecorded_;
  }
  std::int32_t unrecorded() const { return unrecorded_; }

 private:
  std::int32_t unrecorded_ = 0;
};

void load_hydrostatic(SaveFileReader& in, KVORLIN_FORCEMODEL_HULLSYSTEM& hulls,
                      KVORLIN_FORCEMODEL_HYDROSTATIC& model, LoadErrors& errors) {
  const std::int32_t m = in.count();
  hulls.INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(m);
  const double density = in.fixed<1>()[0];
  for (std::int32_t j = 1; j <= m; ++j) {
    const std::string type = in.text();
    const std::string file = in.text();
    const Pose placement = in.fixed<6>();
    // A hull array that could not be made was reported; its lines are still read.
    if (j > hulls.hullArray().count()) continue;
    errors.set_up([&](std::int32_t& ierr) {
      hulls.hullArray()(j).geometry().INIT_CHAR(type, file, placement, ierr);
    });
  }
  model.SETMODEL_HULLINTEGRATION(hulls);
  const Vector3 stiffness = in.reals();
  const Vector3 reference = in.reals();
  model.ADDGLOBALSTIFFNESS(stiffness, reference);
  model.SET_WATERDENSITY(density);
}

void load_tanks(SaveFileReader& in, KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM& tanks,
                KVORLIN_FORCEMODEL_TDM& model) {
  const std::int32_t c = in.count();
  tanks.INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(c);
  for (std::int32_t k = 1; k <= c; ++k) {
    const std::string name = in.text();
    const auto position = in.fixed<3>();
    double volume = in.fixed<1>()[0];
    const double density = in.fixed<1>()[0];
    const double tolerance = in.fixed<1>()[0];
    const double permeability = in.fixed<1>()[0];
    const std::string type = in.text();
    const std::string file = in.text();
    const Pose placement = in.fixed<6>();
    const std::int32_t damageType = in.integer();
    if (k > tanks.compartmentArray().count()) continue;
    KVORLIN_FORCEMODEL_COMPARTMENT& tank = tanks.compartmentArray()(k);
    tank.SET_NAMEFROMCHAR(name);
    tank.INITFROMCHAR(position, damageType, density, kVolumeAsVolume, volume, tolerance,
                      permeability, type, file, placement);
  }
  model.SETMODEL_COMPARTMENTSYSTEM(tanks);
}

}  // namespace

std::string save_file_field(double value) {
  const std::string field = fmt_f(value, kFieldWidth, kFieldDecimals);
  double back = 0.0;
  if (field.front() != '*' && read_field_real(field, kFieldDecimals, false, back) &&
      std::abs(back - value) <= 5e-4 * std::abs(value)) {
    return field;
  }
  return fmt_pe(value, kFieldWidth, 3);
}

void KVORLIN_NEWORVA_BODYSYSTEM::TEMPORARY_SAVE(std::string_view fileName) const {
  const std::string name(rtrim(fileName));
  const std::int32_t unit = free_unit();
  const int status =
      write_file_replacing(unit, name, [&] { return write_body_system(*this, unit); });
  if (status != 0) {
    throw ProgramStop(1, "Error writing the " + std::string(kWhat) + " " + name + ": " +
                             io_error_text(status));
  }
}

void KVORLIN_NEWORVA_BODYSYSTEM::TEMPORARY_LOAD(std::string_view fileName) {
  const std::string name(rtrim(fileName));
  const std::int32_t before = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
  const std::int32_t unit = free_unit();
  open_to_read_or_stop(unit, name, kWhat);
  const UnitCloser closer(unit);
  SaveFileReader in(unit, name);
  LoadErrors errors;

  const std::int32_t n = in.count();
  INIT_KVORLIN_NEWORVA_BODYSYSTEM(n);
  // Work containers, each initialisation discarding what the previous body left.
  KVORLIN_FORCEMODEL_HULLSYSTEM hulls;
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM tanks;
  for (std::int32_t i = 1; i <= n; ++i) {
    KVORLIN_ENTITY_BODY& b = body(i);
    if (in.flag()) load_hydrostatic(in, hulls, b.hydrostaticForceModel(), errors);
    if (in.flag()) load_tanks(in, tanks, b.tdmForceModel());
    if (in.flag()) {
      b.windForceModel().TEMPORARY_LOAD(unit);
      b.windForceModel().set_initialized(true);
      in.skip_counted(block_lines(b.windForceModel()));
    }
  }

  const std::int32_t count = EXCEPTION_MOD::take_new_exceptions(before) + errors.unrecorded();
  if (count > 0) {
    throw ProgramStop(1, "Error loading the " + std::string(kWhat) + " " + name + ": " +
                             std::to_string(count) + " error" + (count == 1 ? "" : "s") +
                             " of the class library while rebuilding the bodies");
  }
}

}  // namespace orva
