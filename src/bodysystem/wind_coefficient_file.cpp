/*
 * Converts between the text block and the arrays of a drag-force table. Both read functions
 * release the caller's arrays, let a BlockReader collect the whole block, and pass it to store,
 * which converts the angles and fills the table. A fault throws before store runs, so the arrays
 * are then absent rather than half filled. WRITETOASCIIFILE produces the same sequence, so the
 * axis order and the row order must agree on both sides.
 */
#include "bodysystem/wind_coefficient_file.h"

#include <array>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/process.h"
#include "base/text_files.h"
#include "base/units.h"
#include "geometry/list_output.h"
#include "geometry/panel_integration.h"

namespace orva {
namespace {

constexpr double kPi = GLOBALVARIABLES::pi;
constexpr std::int32_t kComponents = 6;

// Counted from 1, entries 2a + 1 and 2a + 2 belong to axis a (0 to 3) and entry 9 to the rows;
// WRITETOASCIIFILE picks its labels by this rule.
constexpr std::array<std::string_view, 9> kLabels = {"'Length of wind direction array",
                                                     "'Values of wind direction array",
                                                     "'Length of z array",
                                                     "'Values of z array",
                                                     "'Length of phi array",
                                                     "'Values of phi array",
                                                     "'Length of theta array",
                                                     "'Values of theta array",
                                                     "' values of wind coefficients"};

// The arrays of one block, read whole before the caller's arrays are replaced.
struct Block {
  std::array<std::vector<double>, 4> axes;  // direction, z, roll, pitch
  // Row r, counted from 0, takes entries 6r to 6r + 5.
  std::vector<double> rows;                 // six values a row, in file order
};

// Reads one block line by line, counting lines for the messages. A fault stops the run.
class BlockReader {
 public:
  // `file` names the file in messages; `whole_file`: the block is the file, so its lines are
  // the file's lines (otherwise they count from the block's first line).
  BlockReader(std::int32_t unit, std::string file, bool whole_file)
      : unit_(unit), file_(std::move(file)), whole_file_(whole_file) {}

  // The number of rows is not in the file but follows from the counts: 2 x 1 x 1 x 1 gives 2 rows,
  // hence 12 values.
  Block read() {
    Block block;
    std::array<std::int32_t, 4> counts{};
    for (std::size_t axis = 0; axis < 4; ++axis) {
      label();
      counts[axis] = count();
      label();
      // Each value is one read; the axis grows with what the file holds, so a count that the
      // file does not back ends the block early instead of taking memory.
      for (std::int32_t i = 1; i <= counts[axis]; ++i) block.axes[axis].push_back(number());
    }
    label();
    std::int64_t nrows = 1;
    for (const std::int32_t n : counts) {
      // An axis with a zero or negative count has no values and leaves the table without rows:
      // with counts 2, 0, 3, 1 no row is read after the last label.
      if (n <= 0) {
        nrows = 0;
        break;
      }
      // The limit keeps the table's size in bytes, six doubles of 8 bytes a row, within a signed
      // 64-bit number. It is tested after each factor, before any row is read.
      if (__builtin_mul_overflow(nrows, static_cast<std::int64_t>(n), &nrows) ||
          nrows > std::numeric_limits<std::int64_t>::max() / (8 * kComponents)) {
        fail("the counts " + std::to_string(counts[0]) + " x " + std::to_string(counts[1]) + " x " +
             std::to_string(counts[2]) + " x " + std::to_string(counts[3]) +
             " give a table that cannot be allocated");
      }
    }
    for (std::int64_t r = 0; r < nrows; ++r) row(block.rows);
    return block;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    std::string where =
        "Error reading the wind coefficient block of " + file_ + ", line " + std::to_string(line_);
    if (!whole_file_) where += " of the block";
    throw ProgramStop(1, where + ": " + what);
  }

  // The next line; the end of the file stops the run.
  void next_line() {
    const int status = units().read_line(unit_, text_);
    ++line_;
    if (status == kIoEnd) fail("the block ends before its last row");
    if (status != 0) fail(io_error_text(status));
  }

  // Takes exactly one line, even an empty one, whereas the number reads skip empty lines.
  void label() { next_line(); }

  // The next number of one read: empty lines are skipped; `record` holds the rest of its line.
  template <class T>
  T next_value(ListDirected& record, bool& started) {
    T value{};
    for (;;) {
      // The caller owns `record` and `started`, so successive calls can go on within one line, as
      // row does.
      if (!started) {
        next_line();
        record = ListDirected(text_);
        started = true;
      }
      if (next(record, value)) return value;
      // A line that has simply run out leads to the next one; anything else left on it is text
      // where a number is due.
      if (!record.ok() || !record.at_end()) {
        fail("\"" + std::string(trim(text_)) + "\" holds no number where one is due");
      }
      started = false;
    }
  }
  static bool next(ListDirected& record, double& v) { return record.next_real(v); }
  static bool next(ListDirected& record, std::int64_t& v) { return record.next_int(v); }

  // Read in 64 bits first, so that 4294967298 is reported instead of wrapping round to 2.
  std::int32_t count() {
    ListDirected record("");
    bool started = false;
    const std::int64_t n = next_value<std::int64_t>(record, started);
    if (n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max()) {
      fail("the count " + std::to_string(n) + " lies outside 32 bits");
    }
    return static_cast<std::int32_t>(n);
  }

  // Each number has a record of its own, so whatever follows it on its line is dropped and the
  // next call starts on a new line.
  double number() {
    ListDirected record("");
    bool started = false;
    return next_value<double>(record, started);
  }

  // One record serves all six values, which lets a row spread over several lines; what follows the
  // sixth value on its line is dropped.
  void row(std::vector<double>& rows) {
    ListDirected record("");
    bool started = false;
    for (std::int32_t c = 1; c <= kComponents; ++c)
      rows.push_back(next_value<double>(record, started));
  }

  std::int32_t unit_;
  std::string file_;
  bool whole_file_;
  std::int64_t line_ = 0;
  std::string text_;
};

// Replaces the caller's arrays by the block: angles to radians (d pi / 180), rows to the table.
void store(const Block& block, OwnedArray<double>& head, OwnedArray<double>& z,
           OwnedArray<double>& phi, OwnedArray<double>& theta, CoefficientTable& coef) {
  // Must list the arrays in the order of Block::axes, because the two are matched by index.
  std::array<OwnedArray<double>*, 4> axes = {&head, &z, &phi, &theta};
  std::array<std::int32_t, 4> counts{};
  for (std::size_t a = 0; a < 4; ++a) {
    std::vector<double> values = block.axes[a];
    // Axis 1 is z, which is no angle and is kept as read; on the others 180 becomes pi.
    if (a != 1) {
      for (double& v : values) v = v * kPi / 180.0;
    }
    counts[a] = static_cast<std::int32_t>(values.size());
    axes[a]->adopt(std::move(values));
  }
  // The extents are the numbers of values read, not the counts in the file: a count of -3 reads
  // nothing and gives extent 0.
  coef.emplace(FArray<double, 5>::Extents{counts[0], counts[1], counts[2], counts[3], kComponents});
  if (coef->empty()) return;
  // Rows run over the direction outermost and the pitch innermost.
  std::size_t at = 0;
  const View1<const double> rows(block.rows);
  // The loops must nest in file order, since `at` just steps through the flat rows. With counts 2
  // x 1 x 1 x 1, values 1 to 6 go to direction 1 and 7 to 12 to direction 2.
  for (std::int32_t i = 1; i <= counts[0]; ++i) {
    for (std::int32_t j = 1; j <= counts[1]; ++j) {
      for (std::int32_t k = 1; k <= counts[2]; ++k) {
        for (std::int32_t l = 1; l <= counts[3]; ++l) {
          for (std::int32_t c = 1; c <= kComponents; ++c) {
            (*coef)(i, j, k, l, c) = rows(static_cast<std::int32_t>(++at));
          }
        }
      }
    }
  }
}

// A unit without a file name appears in messages by its number, such as "unit 12".
std::string file_of(std::int32_t unit) {
  const std::string name = units().inquire(unit).name;
  return name.empty() ? "unit " + std::to_string(unit) : name;
}

}  // namespace

std::string wind_coefficient_field(double value, bool in_row) {
  std::string field = fmt_f(value, 16, 6);
  // Asterisks mean that the fixed form did not fit. In a row a full field is refused as well:
  // -12345678.5 gives "-12345678.500000", exactly 16 columns, which would run into the number
  // before it, while -1.23456785E+07 takes 15 and leaves a blank. Alone on a line the full field
  // is kept.
  if (field.front() == '*' || (in_row && field.front() != ' ')) field = fmt_pe(value, 16, 8);
  return field;
}

void READDATAFROMASCIIFILE(std::int32_t unit, OwnedArray<double>& head, OwnedArray<double>& z,
                           OwnedArray<double>& phi, OwnedArray<double>& theta,
                           CoefficientTable& coef) {
  head.release();
  z.release();
  phi.release();
  theta.release();
  coef.reset();
  const Block block = BlockReader(unit, file_of(unit), false).read();
  store(block, head, z, phi, theta, coef);
}

void READASCIIFILE(const STRING& fileName, OwnedArray<double>& head, OwnedArray<double>& z,
                   OwnedArray<double>& phi, OwnedArray<double>& theta, CoefficientTable& coef) {
  head.release();
  z.release();
  phi.release();
  theta.release();
  coef.reset();
  const std::string name(rtrim(fileName.TOCHARS()));
  const std::int32_t unit = free_unit();
  open_to_read_or_stop(unit, name, "wind coefficient file");
  // Created once the unit is open, so the file is closed on leaving the function, also when the
  // read throws.
  const UnitCloser closer(unit);
  const Block block = BlockReader(unit, name, true).read();
  store(block, head, z, phi, theta, coef);
}

void KVORLIN_FORCEMODEL_DRAGFORCE::WRITETOASCIIFILE(std::int32_t unit) const {
  const std::array<const OwnedArray<double>*, 4> axes = {&head_, &z_, &phi_, &theta_};
  for (std::size_t a = 0; a < 4; ++a) {
    write_line(unit, View1(kLabels)(static_cast<std::int32_t>(2 * a + 1)));
    write_line(unit, ListOut().i(axes[a]->count()).str());
    write_line(unit, View1(kLabels)(static_cast<std::int32_t>(2 * a + 2)));
    // Undoes the conversion in store, so pi / 3 is written as 60.000000; z goes out as stored.
    const double scale = a == 1 ? 1.0 : 180.0 / kPi;
    for (const double v : axes[a]->all())
      write_line(unit, wind_coefficient_field(v * scale, false));
  }
  write_line(unit, View1(kLabels)(9));
  // Rows must come in the order store expects, direction outermost and pitch innermost, because a
  // row line carries no indices.
  for_each_row([&](std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t l) {
    std::string line;
    for (std::int32_t c = 1; c <= kComponents; ++c) {
      line += wind_coefficient_field((*coef_)(i, j, k, l, c), true);
    }
    write_line(unit, line);
  });
}

void KVORLIN_FORCEMODEL_DRAGFORCE::TEMPORARY_LOAD(std::int32_t unit) {
  // Replaces the model's axes and table by the block at the unit's current position; the name and
  // description are not touched.
  READDATAFROMASCIIFILE(unit, head_, z_, phi_, theta_, coef_);
}

}  // namespace orva
