// The compartment's volume-function table: the submerged volume tabulated over level offset,
// roll and pitch, its inversion for the level, and its text file. The file holds one value a
// line: nz, the nz level offsets, nphi, the nphi rolls, ntheta, the ntheta pitches, then the
// nz x nphi x ntheta volumes with the level offset outermost and the pitch innermost.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/fixed_text.h"
#include "base/list_read.h"
#include "base/process.h"
#include "base/text_files.h"
#include "base/units.h"
#include "base/views.h"
#include "bodysystem/compartment.h"
#include "geometry/interpolation.h"
#include "geometry/list_output.h"

namespace orva {
namespace {

// The tests compare the reported lines character for character, so the blanks and the spelling
// here are part of what they check.
constexpr std::string_view kModule = " (kvorlin_forceModel_compartment) : ";
constexpr std::string_view kNoTable = "this compartment does not have any volumeFunction";
constexpr std::int32_t kExtrapolate = 1;

std::string message(std::string_view routine, std::string_view text) {
  return "Error in " + std::string(routine) + std::string(kModule) + std::string(text);
}

// Turns a non-zero status from `create` into an exception, so that callers may index the array
// straight after the call.
void make(OwnedArray<double>& array, std::int32_t n) {
  if (array.create(n) != 0) throw std::bad_alloc();
}

// Reads the file one value a statement; a fault stops the run naming the file.
class VolumeFunctionReader {
 public:
  explicit VolumeFunctionReader(std::string file) : file_(std::move(file)) {}

  // A zero or negative count is returned as 0, so the `values` call that follows reads nothing and
  // leaves that grid empty.
  std::int32_t count(std::string_view what) {
    std::int32_t n = 0;
    read(n, what);
    return n > 0 ? n : 0;
  }
  // `n` values; the array grows with what the file holds, so a count the file does not back
  // ends the reading instead of taking memory.
  std::vector<double> values(std::int64_t n, std::string_view what) {
    std::vector<double> v;
    // The counter has 64 bits because the number of volumes is a product of three 32-bit counts.
    for (std::int64_t i = 1; i <= n; ++i) {
      double value = 0.0;
      read(value, what);
      v.push_back(value);
    }
    return v;
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw ProgramStop(1, "Error reading the volume-function file " + file_ + ": " + what);
  }

 private:
  // Every value passes through here, so each failed read ends in `fail` with `what` telling which
  // value was wanted. The end of the file has its own wording, apart from a value that cannot be
  // read.
  template <class T>
  void read(T& value, std::string_view what) {
    // A new statement for each value leaves behind whatever follows it on the line: "1 nz" gives
    // 1, and the next read starts on the next line.
    ListRead statement(kVolumeFunctionUnit);
    statement(value);
    if (const int status = statement.status(); status != 0) {
      fail(std::string(what) + ": " +
           (status == kIoEnd ? std::string("the file ends before it") : io_error_text(status)));
    }
  }

  std::string file_;
};

}  // namespace

// Replaces the table alone; the grids and `hasVolumeFunction_` stay as they are. The lookups and
// the save therefore compare extents before they index.
void KVORLIN_FORCEMODEL_COMPARTMENT::RESIZE_VOLUMEFUNCTION(std::int32_t nz, std::int32_t nphi,
                                                           std::int32_t ntheta) {
  volumeFunction_.emplace(FArray<double, 3>::Extents{nz, nphi, ntheta});
}

void KVORLIN_FORCEMODEL_COMPARTMENT::RESIZE_VOLUMEFUNCTIONPHI(std::int32_t n) {
  make(volumeFunctionPhi_, n);
}

void KVORLIN_FORCEMODEL_COMPARTMENT::RESIZE_VOLUMEFUNCTIONTHETA(std::int32_t n) {
  make(volumeFunctionTheta_, n);
}

void KVORLIN_FORCEMODEL_COMPARTMENT::RESIZE_VOLUMEFUNCTIONZ(std::int32_t n) {
  make(volumeFunctionZ_, n);
}

// Builds the three grids first, because the fill loop takes its poses from them. A refused call
// returns before anything is resized, so an earlier table stays usable.
void KVORLIN_FORCEMODEL_COMPARTMENT::COMPUTEVOLUMEFUNCTIONFROMINCREMENT(
    double z0, double dz, std::int32_t nz, double phi0, double dphi, std::int32_t nphi,
    double theta0, double dtheta, std::int32_t ntheta) {
  // The grid builder writes element 1 unconditionally, so each axis needs at least one point.
  if (nz < 1 || nphi < 1 || ntheta < 1) {
    write_stdout_error({ListOut()
                            .a(message("computeVolumeFunctionFromIncrement",
                                       "each count should be at least 1: nz, nphi, ntheta ="))
                            .i(nz)
                            .i(nphi)
                            .i(ntheta)
                            .str()});
    return;
  }
  RESIZE_VOLUMEFUNCTION(nz, nphi, ntheta);
  // Each point is the one before plus the step: start -9, step 3 and 3 points give -9, -6, -3.
  // Rounding therefore adds up along a long axis.
  const auto grid = [](OwnedArray<double>& axis, std::int32_t n, double start, double step) {
    make(axis, n);
    axis(1) = start;
    for (std::int32_t k = 1; k < n; ++k) axis(k + 1) = axis(k) + step;
  };
  grid(volumeFunctionZ_, nz, z0, dz);
  grid(volumeFunctionPhi_, nphi, phi0, dphi);
  grid(volumeFunctionTheta_, ntheta, theta0, dtheta);
  for (std::int32_t i = 1; i <= ntheta; ++i) {
    for (std::int32_t j = 1; j <= nphi; ++j) {
      for (std::int32_t k = 1; k <= nz; ++k) {
        // Only the level, roll and pitch vary; x, y and yaw are fixed at 0 and are not axes of the
        // table.
        const Pose at = {
            0.0, 0.0, volumeFunctionZ_(k), volumeFunctionPhi_(j), volumeFunctionTheta_(i), 0.0};
        geometry_.GETSUBMERGEDVOLUME(at, (*volumeFunction_)(k, j, i));
      }
    }
  }
  // Set last, so a first fill that is cut short by an exception does not count as a table.
  hasVolumeFunction_ = true;
}

// The RESIZE methods change one array at a time, so table and grids can disagree. After a fill
// with 3 levels, RESIZE_VOLUMEFUNCTIONZ(5) leaves extent 3 against 5 grid points, and a lookup
// would pair volumes with the wrong number of offsets. An absent table is refused with the same
// message.
bool KVORLIN_FORCEMODEL_COMPARTMENT::table_matches_grids(std::string_view routine) const {
  if (volumeFunction_ && volumeFunction_->extent(1) == volumeFunctionZ_.count() &&
      volumeFunction_->extent(2) == volumeFunctionPhi_.count() &&
      volumeFunction_->extent(3) == volumeFunctionTheta_.count()) {
    return true;
  }
  write_stdout_error(
      message(routine, "the extents of the volumeFunction differ from the sizes of its grids"));
  return false;
}

// Works in two steps: interpolate the table at the roll and pitch into one volume per level
// offset, then read that column backwards with the volume as abscissa and the offset as result.
// Both outputs are zeroed first, so each refusal leaves 0 in them along with a report.
void KVORLIN_FORCEMODEL_COMPARTMENT::GETZANDDZFROMVOLUMEFUNCTION(double roll, double pitch,
                                                                 double volume, double& z,
                                                                 double& dzdV) const {
  constexpr std::string_view kRoutine = "getZFromVolumeFunction";
  z = 0.0;
  dzdV = 0.0;
  if (!hasVolumeFunction_) {
    write_stdout_error(message(kRoutine, kNoTable));
    return;
  }
  if (!table_matches_grids(kRoutine)) return;
  std::vector<double> column;
  INTERPOLATEF2ATPOINT(volumeFunctionPhi_.all(), volumeFunctionTheta_.all(), *volumeFunction_, roll,
                       pitch, column, kExtrapolate);
  std::int32_t first = 1;
  std::int32_t last = 2;
  std::int32_t ierr = 0;
  // Once a mesh is wholly under water or wholly clear of it, the volume no longer changes with the
  // level. Only the stretch `first` to `last` is used for the inversion.
  FINDNONCONSTANTFUNCTION(volumeFunctionZ_.all(), column, first, last, ierr);
  if (ierr != 0) {
    // Volumes that do not vary, or not one way, give no level (and the interpolation over
    // equal volumes would divide by zero).
    write_stdout_error(
        message(kRoutine, "the volumeFunction does not give one level offset for a volume"));
    return;
  }
  // Both bounds are inclusive, and the copy is renumbered from 1: first 2 and last 12 give 11
  // points, with grid point 2 in row 1.
  const std::int32_t n = last - first + 1;
  std::vector<double> volumes(static_cast<std::size_t>(n));
  DMatrix offsets(n, 1);
  const View1 v(volumes);
  for (std::int32_t k = first; k <= last; ++k) {
    v(k - first + 1) = View1(column)(k);
    offsets(k - first + 1, 1) = volumeFunctionZ_(k);
  }
  const double query[] = {volume};
  DMatrix result(1, 1);
  DMatrix gradient(1, 1);
  // Volumes are the abscissa here, so the gradient is level per volume. Where one unit of level
  // takes away 100 of volume, it is 1 / -100 = -0.01.
  INTERPOLATE_OUTPUTGRADIENT(volumes, offsets, query, 1, result, kExtrapolate, gradient);
  z = result(1, 1);
  dzdV = gradient(1, 1);
}

// Does the full inversion and drops the gradient, so refusals behave and are worded as in the
// method above.
void KVORLIN_FORCEMODEL_COMPARTMENT::GETONLYZFROMVOLUMEFUNCTION(double roll, double pitch,
                                                                double volume, double& z) const {
  double dzdV = 0.0;
  GETZANDDZFROMVOLUMEFUNCTION(roll, pitch, volume, z, dzdV);
}

// `fileName` is emptied at the start and set only after the whole file is written, so a non-empty
// name means a finished save. Refusals are reported and return; a failed write stops the run.
void KVORLIN_FORCEMODEL_COMPARTMENT::SAVEVOLUMEFUNCTIONTOFILE(STRING& fileName) const {
  constexpr std::string_view kRoutine = "saveVolumeFunctionToFile";
  fileName.DESTROY();
  if (!hasVolumeFunction_) {
    write_stdout_error(message(kRoutine, kNoTable));
    return;
  }
  if (!table_matches_grids(kRoutine)) return;
  const std::string base = name().TOCHARS();
  // The compartment name goes straight into the path, so names such as "../up" or "a/b" are
  // refused before any file is opened.
  if (unsafe_in_file_name(base)) {
    write_stdout_error({ListOut()
                            .a(message(kRoutine, "the compartment name cannot make a file name: "))
                            .a(visible_text(base))
                            .str()});
    return;
  }
  const std::string file = base + "_vf.dat";
  const auto put = [](const ListOut& line) { return write_line(kVolumeFunctionUnit, line.str()); };
  // The callback hands back the first non-zero status. After it the loops still run, but `s` keeps
  // further lines from being written and the first error from being overwritten.
  const int status = write_file_replacing(kVolumeFunctionUnit, file, [&] {
    int s = 0;
    for (const OwnedArray<double>* grid :
         {&volumeFunctionZ_, &volumeFunctionPhi_, &volumeFunctionTheta_}) {
      if (s == 0) s = put(ListOut().i(grid->count()));
      for (const double value : grid->all()) {
        if (s == 0) s = put(ListOut().r(value));
      }
    }
    // This nesting must stay the same as in LOADVOLUMEFUNCTIONFROMFILE, since the lines carry no
    // indices.
    for (std::int32_t k = 1; k <= volumeFunctionZ_.count(); ++k) {
      for (std::int32_t j = 1; j <= volumeFunctionPhi_.count(); ++j) {
        for (std::int32_t i = 1; i <= volumeFunctionTheta_.count(); ++i) {
          if (s == 0) s = put(ListOut().r((*volumeFunction_)(k, j, i)));
        }
      }
    }
    return s;
  });
  if (status != 0) {
    throw ProgramStop(
        1, "Error writing the volume-function file " + file + ": " + io_error_text(status));
  }
  fileName = STRING::INIT(file);
}

// The old arrays are dropped at once, but the new values are gathered in locals and handed to the
// members only when the whole file has been read.
void KVORLIN_FORCEMODEL_COMPARTMENT::LOADVOLUMEFUNCTIONFROMFILE(const STRING& fileName) {
  volumeFunction_.reset();
  volumeFunctionPhi_.release();
  volumeFunctionTheta_.release();
  volumeFunctionZ_.release();
  // Trailing blanks are not part of the name, so "ok_vf.dat  " opens ok_vf.dat.
  const std::string file(rtrim(fileName.TOCHARS()));
  open_to_read_or_stop(kVolumeFunctionUnit, file, "volume-function file");
  // Closes the unit on the way out, also when the reader throws ProgramStop.
  const UnitCloser closer(kVolumeFunctionUnit);
  VolumeFunctionReader reader(file);
  // The count is an argument, so it is read before the values it governs. The three statements
  // must keep the file's order.
  std::vector<double> z = reader.values(reader.count("nz"), "a level offset");
  std::vector<double> phi = reader.values(reader.count("nphi"), "a roll");
  std::vector<double> theta = reader.values(reader.count("ntheta"), "a pitch");
  const FArray<double, 3>::Extents extents = {static_cast<std::int32_t>(z.size()),
                                              static_cast<std::int32_t>(phi.size()),
                                              static_cast<std::int32_t>(theta.size())};
  std::int64_t cells = 0;
  // The product of two 32-bit counts fits in 64 bits; the third factor may not, so only that
  // multiplication is checked.
  if (__builtin_mul_overflow(static_cast<std::int64_t>(extents[0]) * extents[1],
                             static_cast<std::int64_t>(extents[2]), &cells)) {
    reader.fail("the counts give a table that cannot be held");
  }
  const std::vector<double> volumes = reader.values(cells, "a volume");
  // The table is made only after every volume has been read, so counts without data behind them
  // never size it.
  FArray<double, 3> table(extents);
  const View1<const double, std::int64_t> read(volumes);
  std::int64_t at = 0;
  // The position runs on through the nesting: in a 3 x 2 x 2 table, element (2, 1, 1) takes value
  // 5, after the 2 x 2 volumes of the first level.
  for (std::int32_t k = 1; k <= extents[0]; ++k) {
    for (std::int32_t j = 1; j <= extents[1]; ++j) {
      for (std::int32_t i = 1; i <= extents[2]; ++i) table(k, j, i) = read(++at);
    }
  }
  volumeFunctionZ_.adopt(std::move(z));
  volumeFunctionPhi_.adopt(std::move(phi));
  volumeFunctionTheta_.adopt(std::move(theta));
  volumeFunction_ = std::move(table);
  hasVolumeFunction_ = true;
}

}  // namespace orva
