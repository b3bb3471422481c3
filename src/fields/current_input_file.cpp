#include "fields/current_input_file.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <new>
#include <string>

#include "base/constants.h"
#include "base/fixed_text.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "fields/felkor.h"
#include "fields/felkor_internal.h"
#include "records/print_helpers.h"

namespace orva::FELKOR {
namespace {

// The next card; false at the end of the file, where reading stops (the status check that
// follows reports it) instead of reading on past the end.
bool next_card() {
  FRCARD();
  return !FREOF();
}

// The card reader's status after the card last read: true when clean, else -10 for an error
// or 10 for a warning.
bool status_clean(std::int32_t& ierr) {
  const std::int32_t status = FRSTAT();
  if (status == 0) return true;
  ierr = status < 0 ? kWrongInput : kWarning;
  return false;
}

bool open_for_reading(std::int32_t unit, std::string_view name) {
  OpenOptions options;
  options.status = FileStatus::Old;
  options.action = FileAction::Read;
  return units().open(unit, name, options) == 0;
}

// The first blank-delimited item of the card, at most `width` characters, blank padded.
std::string word(std::int32_t width) {
  FixedText text(static_cast<std::size_t>(width));
  DECC1(text, width);
  return text.str();
}

// A zeroed table; counts whose product a table index cannot reach are refused like memory the
// machine does not have.
std::vector<float> table(std::int64_t rows, std::int64_t cols) {
  if (rows * cols > std::numeric_limits<std::int32_t>::max()) throw std::bad_alloc();
  return std::vector<float>(static_cast<std::size_t>(rows * cols), 0.0f);
}

// Sets ierr to `code` when `count` is below `least`.
bool below(std::int32_t count, std::int32_t least, std::int32_t code, std::int32_t& ierr) {
  if (count >= least) return false;
  ierr = code;
  return true;
}

// Records of a fluctuating-current file: they stand in another file, read after the tables are
// sized; its records are bounded by this many values instead.
constexpr std::int64_t kMostRecordValues = std::int64_t{1} << 24;

bool too_many(std::int64_t count, std::int64_t room, std::int32_t& ierr) {
  if (count <= room) return false;
  ierr = kWrongInput;
  return true;
}

// Reads the data group of s.icurtype; ierr as the file's status. file_chars: the characters of
// the current input file; every level, point and period a count announces takes at least one of
// them, so a count beyond them is refused (-10) before anything is sized by it.
void read_group(State& s, std::int32_t unit, std::int64_t file_chars, std::int32_t& ierr) {
  switch (s.icurtype) {
    case kUniformCurrent: {
      s.velo = table(1, 3);
      s.npoints = 1;
      next_card();
      FRREA2(s.velo[0], s.velo[1]);
      status_clean(ierr);
      return;
    }
    case kShearCurrent: {
      s.npoints = 0;
      next_card();
      FRINT1(s.npoints);
      if (!status_clean(ierr) || below(s.npoints, 1, kTooFewPoints, ierr)) return;
      if (too_many(s.npoints, file_chars, ierr)) return;
      s.velo = table(s.npoints, 3);
      s.points = table(s.npoints, 3);
      READ_STAT_SHEAR(s.velo_table(), s.points_table(), s.npoints, ierr);
      return;
    }
    case kFluctuatingCurrent: {
      s.igenmet = 0;
      next_card();
      FRINT1(s.igenmet);
      if (s.igenmet == 1) {
        s.nper = s.npoints = 0;
        next_card();
        FRINT2(s.nper, s.npoints);
        if (below(s.nper, 1, kTooFewPeriods, ierr) || below(s.npoints, 1, kTooFewPoints, ierr)) {
          return;
        }
        if (too_many(std::int64_t{s.nper} * s.npoints, file_chars, ierr)) return;
        s.velo = table(s.npoints, 3);
        s.points = table(s.npoints, 3);
        s.periods = table(s.nper, 1);
        for (auto* v : {&s.uconst, &s.theta, &s.uamp, &s.phi}) *v = table(s.npoints, s.nper);
        const auto harmonic = [&](std::vector<float>& v) {
          return Matrix1<float>(v, s.npoints, s.nper);
        };
        READ_FLUCT_HARM(s.points_table(), s.npoints, s.nper, s.pi, s.periods,
                        harmonic(s.uconst), harmonic(s.theta), harmonic(s.uamp), harmonic(s.phi),
                        ierr);
      } else if (s.igenmet == 2) {
        s.ntsteps = s.npoints = 0;
        next_card();
        FRINT2(s.ntsteps, s.npoints);
        // The query interpolates between two records.
        if (below(s.npoints, 1, kTooFewPoints, ierr) || below(s.ntsteps, 2, kTooFewSteps, ierr)) {
          return;
        }
        if (too_many(3 * std::int64_t{s.npoints} * s.ntsteps, kMostRecordValues, ierr)) return;
        s.points = table(s.npoints, 3);
        s.velo = table(s.npoints, 3);
        s.velwk = table(s.npoints, 3);
        s.velts = table(3 * std::int64_t{s.npoints}, s.ntsteps);
        s.ttab = table(s.ntsteps, 1);
        READ_FLUCT_FILE(s.velts, s.points_table(), s.npoints, s.ntsteps, s.ttab, unit, ierr);
        if (ierr != 0) return;
        s.itstep = 2;
        // Back to the current input file, past the cards already read.
        if (!open_for_reading(unit, rtrim(s.curfile.substr(0, s.curfile.find(' '))))) {
          ierr = kFileNotOpened;
          return;
        }
        std::int32_t skipped = 0;
        FRCARD();
        word(1);
        FRCARD();
        FRINT1(skipped);
        FRCARD();
        FRINT2(skipped, skipped);
        FRCARD();
        word(1);
      } else if (s.igenmet != 3) {
        ierr = kWrongMethod;
      }
      return;
    }
    case kEkmanCurrent: {
      s.ekpar = table(5, 1);
      s.iekman = 0;
      const View1<float> p(s.ekpar);
      next_card();
      FRREA5(p(1), p(2), p(3), p(4), p(5));
      p(2) = p(2) * s.pi / 180.0f;
      if (next_card()) FRINT1(s.iekman);
      if (!status_clean(ierr)) return;
      // Without a positive sine of the latitude there is no depth scale.
      if (!(std::sin(p(4)) > 0.0f)) ierr = kWrongInput;
      return;
    }
    default: {  // spatially varying
      s.npoints = 0;
      next_card();
      FRINT1(s.npoints);
      if (below(s.npoints, 1, kTooFewPoints, ierr)) return;
      if (too_many(s.npoints, file_chars, ierr)) return;
      s.points = table(s.npoints, 3);
      s.velo = table(s.npoints, 3);
      // The points stand on vertical lines, as the line current blends them; the other kind
      // answers no current at all.
      s.ipolmet = 2;
      READ_STAT_SPAT(s.npoints, s.points_table(), s.velo_table(), ierr);
      return;
    }
  }
}

}  // namespace

void READ_STAT_SHEAR(Matrix1<float> velo, Matrix1<float> points, std::int32_t n,
                     std::int32_t& ierr) {
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!next_card()) break;
    FRREA4(points(i, 3), velo(i, 1), velo(i, 2), velo(i, 3));
  }
  if (!status_clean(ierr)) return;
  if (!(points(n, 3) > points(1, 3))) return;
  for (std::int32_t i = 1, j = n; i < j; ++i, --j) {
    std::swap(points(i, 3), points(j, 3));
    for (std::int32_t c = 1; c <= 3; ++c) std::swap(velo(i, c), velo(j, c));
  }
}

void READ_STAT_SPAT(std::int32_t n, Matrix1<float> points, Matrix1<float> velo,
                    std::int32_t& ierr) {
  for (std::int32_t i = 1; i <= n; ++i) {
    next_card();
    FRREA6(points(i, 1), points(i, 2), points(i, 3), velo(i, 1), velo(i, 2), velo(i, 3));
    if (!status_clean(ierr)) return;
  }
}

void READ_FLUCT_HARM(Matrix1<float> points, std::int32_t n, std::int32_t nper, float pi,
                     std::span<float> periods, Matrix1<float> uconst, Matrix1<float> theta,
                     Matrix1<float> uamp, Matrix1<float> phi, std::int32_t& ierr) {
  const auto read_row = [&](Matrix1<float> m, std::int32_t i, float scale) {
    if (!next_card()) return false;
    for (std::int32_t j = 1; j <= nper; ++j) {
      FRREA1(m(i, j));
      m(i, j) = m(i, j) * scale;
    }
    return true;
  };
  bool more = true;
  for (std::int32_t i = 1; i <= n && more; ++i) {
    more = next_card();
    if (more) FRREA1(points(i, 3));
  }
  const View1<float> period(periods);
  if (more && (more = next_card())) {
    for (std::int32_t j = 1; j <= nper; ++j) FRREA1(period(j));
  }
  const float degrees = pi / 180.0f;
  for (std::int32_t i = 1; i <= n && more; ++i) {
    more = read_row(uconst, i, 1.0f) && read_row(theta, i, degrees) && read_row(uamp, i, 1.0f) &&
           read_row(phi, i, degrees);
  }
  status_clean(ierr);
}

void READ_FLUCT_FILE(std::span<float> velts, Matrix1<float> points, std::int32_t n,
                     std::int32_t ntsteps, std::span<float> ttab, std::int32_t unit,
                     std::int32_t& ierr) {
  FRCARD();
  const std::string name(trim(word(static_cast<std::int32_t>(kFileNameLength))));
  if (name.empty()) {
    ierr = kFileNotOpened;
    return;
  }
  units().close(unit);
  if (!open_for_reading(unit, name)) {
    ierr = kWrongCard;
    return;
  }
  const auto finish = [&] { units().close(unit); };
  bool more = true;
  for (std::int32_t i = 1; i <= n && more; ++i) {
    more = next_card();
    if (more) FRREA1(points(i, 3));
  }
  if (!status_clean(ierr)) return finish();
  const Matrix1<float> records(velts, 3 * n, ntsteps);
  const View1<float> times(ttab);
  for (std::int32_t j = 1; j <= ntsteps && more; ++j) {
    const View1<float> record = records.column(j);
    for (std::int32_t card = 1; card <= n && more; ++card) {
      more = next_card();
      if (!more) break;
      std::int32_t k = 0;
      FRREA1(times(j));
      FRINT1(k);
      // A level the step's table does not have is refused, never written.
      if (k < 1 || k > n) {
        ierr = kWrongInput;
        return finish();
      }
      FRREA3(record(k), record(n + k), record(2 * n + k));
    }
  }
  status_clean(ierr);
  finish();
}

void INITIALIZE_FELKOR(std::int32_t iunit, std::string_view fname, std::int32_t& ierr) {
  State& s = detail::field();
  s.icurtype = kNoField;
  s.pi = kPiF;
  ierr = 0;
  DEALLOC_FELKOR();
  FRINIT();
  FRSETW(frctrl::kInputUnit, iunit);
  s.curfile = pad(trim(fname), kFileNameLength);
  const std::string_view name = std::string_view(s.curfile).substr(0, s.curfile.find(' '));
  std::error_code size_error;
  const auto file_chars = static_cast<std::int64_t>(std::filesystem::file_size(name, size_error));
  if (!open_for_reading(iunit, name)) {
    ierr = kFileNotOpened;
  } else {
    static const std::array<std::string, 5> kGroups = {
        "STATUNIFCURR", "STATSHEACURR", "FLUCCURRSPEC", "EKMAVEERCURR", "STATSPATVARY"};
    FRCARD();
    std::string keyword;
    for (int w = 0; w < 3; ++w) keyword += word(4);
    s.icurtype = IGROUP(kGroups, keyword, 5);
    if (s.icurtype == kNoField) {
      ierr = kWrongCard;
    } else {
      try {
        read_group(s, iunit, size_error ? 0 : file_chars, ierr);
      } catch (const std::bad_alloc&) {
        // Counts beyond the memory of the machine.
        ierr = kWrongInput;
      }
      if (ierr == 0) {
        FRCARD();
        if (FREOF() || word(3) != "END") ierr = kNoEnd;
      }
    }
  }
  units().close(iunit);
  if (ierr < 0) {
    detail::drop_field(s);
  } else {
    detail::size_query_work(s);
  }
}

}  // namespace orva::FELKOR
