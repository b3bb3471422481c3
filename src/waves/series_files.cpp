#include "waves/series_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {
namespace {

using I32 = std::int32_t;

constexpr std::size_t kWindLine = 80;  // the wind file's line buffer
constexpr float kPreset = -1001.0f;

// The file read-only on the ASCII unit, closed on every way out.
class SeriesFile {
 public:
  explicit SeriesFile(std::string_view name) : unit_(ISETMC(mc::kAsciiUnit)) {
    OpenOptions old;
    old.status = FileStatus::Old;
    old.action = FileAction::Read;
    open_ = units().open(unit_, name, old) == 0;
  }
  ~SeriesFile() {
    if (open_) units().close(unit_);
  }
  SeriesFile(const SeriesFile&) = delete;
  SeriesFile& operator=(const SeriesFile&) = delete;
  bool open() const { return open_; }
  // The next line; false at the end of the file or on a read error.
  bool next(std::string& line) {
    if (units().read_line(unit_, line) != 0) return false;
    ++count_;
    return true;
  }
  I32 count() const { return count_; }

 private:
  I32 unit_;
  bool open_ = false;
  I32 count_ = 0;
};

// Report lines to the screen and the print unit.
class Report {
 public:
  Report(I32 lpu, I32 lscr) : lpu_(lpu), lscr_(lscr) {}
  void both(std::string_view line) const {
    write_line(lscr_, line);
    write_line(lpu_, line);
  }
  void screen(std::string_view line) const { write_line(lscr_, line); }
  void print(std::string_view line) const { write_line(lpu_, line); }

 private:
  I32 lpu_, lscr_;
};

// A real read as the integer part, kept inside the 32-bit range.
I32 truncated(double v) {
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (!(v < 2147483647.0)) return INT32_MAX;
  return static_cast<I32>(std::trunc(v));
}

void ascii_format_help(const Report& r) {
  r.screen("     File format :");
  r.screen("");
  r.screen("       No.of data points         ( NDAT )");
  r.screen("       Sampling interval (sec.)  ( SAMP )");
  r.screen("      Arbitrary text");
  r.screen("      Arbitrary text");
  r.screen("           Sample_1");
  r.screen("           Sample_2");
  r.screen("           Sample_3");
  r.screen("");
}

void wind_format_help(const Report& r) {
  r.screen("     File format :");
  r.screen("");
  r.screen("       No.of data points         ( NDAT )");
  r.screen("       Sampling interval (sec.)  ( SAMP )");
  r.screen("       Format type ( = 2 )");
  r.screen("    '    Arbitrary number of comment lines");
  r.screen("    '  ( First significant character must be ' )");
  r.screen("    '  ---------------------------------------");
  r.screen("           Vel_1      Dir_1");
  r.screen("           Vel_2      Dir_2");
  r.screen("           Vel_3      Dir_3");
  r.screen("");
}

// The words of a wind-file line, separated by blanks or commas.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t p = 0;
  while (p < line.size()) {
    while (p < line.size() && (line[p] == ' ' || line[p] == ',' || line[p] == '\t')) ++p;
    const std::size_t start = p;
    while (p < line.size() && line[p] != ' ' && line[p] != ',' && line[p] != '\t') ++p;
    if (p > start) words.push_back(line.substr(start, p - start));
  }
  return words;
}

// Values from the next lines on, in free format, over as many lines as it takes. Returns the
// number of values read; `bad` is set when a value could not be read (a word that is no
// number), not at the end of the file. A slash ends the values.
template <class Store>
I32 read_free(SeriesFile& file, I32 wanted, bool& bad, Store&& store) {
  I32 got = 0;
  bad = false;
  std::string line;
  while (got < wanted) {
    if (!file.next(line)) return got;
    ListDirected record(line);
    while (got < wanted) {
      if (record.at_end()) {
        if (record.at_slash()) return got;
        break;
      }
      double v = 0.0;
      const bool present = record.next_real(v);
      if (!present && !record.ok()) {
        bad = true;
        return got;
      }
      ++got;
      if (present) store(got, v);
    }
  }
  return got;
}

// The values from the next lines on, counted up to `most` and not kept, a repeat item at once:
// as read_free counts them (a slash, the end of the file or a word that is no number ends them).
I32 count_free(SeriesFile& file, I32 most) {
  I32 got = 0;
  std::string line;
  while (got < most) {
    if (!file.next(line)) return got;
    ListDirected record(line);
    while (got < most) {
      if (record.at_end()) {
        if (record.at_slash()) return got;
        break;
      }
      got += static_cast<I32>(record.skip_reals(most - got));
      if (!record.ok()) return got;
    }
  }
  return got;
}

}  // namespace

void RASCII(I32 MODE, std::string_view FILNAM, std::span<float> SAMPLES, float& SAMP, I32& NDAT,
            I32 LPU, I32 LSCR, I32& ierr, I32 NAMLEN) {
  const Report r(LPU, LSCR);
  const std::string_view name =
      FILNAM.substr(0, static_cast<std::size_t>(std::clamp<I32>(NAMLEN, 0, static_cast<I32>(FILNAM.size()))));
  ierr = 0;
  SeriesFile file(name);
  if (!file.open()) {
    r.both("");
    r.both(" *** ERROR ** CANNOT OPEN FILE " + std::string(FILNAM));
    ascii_format_help(r);
    ierr = 1;
    return;
  }
  const auto line_error = [&](I32 number) {
    r.both("");
    r.both(Line().a(" *** ERROR reading line ").i(number, 6).str());
    r.both("     from file : " + std::string(name));
    ascii_format_help(r);
    ierr = 1;
  };
  std::string line;
  std::int64_t count = 0;
  if (!file.next(line)) return line_error(1);
  {
    ListDirected record(line);
    if (!record.next_int(count)) return line_error(1);
  }
  if (MODE == 1) {
    // The room asked for is what the file holds, not what its header claims: the samples
    // present and one more (the reading pass clears the word after the last one read).
    const I32 claimed = static_cast<I32>(std::clamp<std::int64_t>(count, 1, INT32_MAX));
    I32 present = 0;
    bool header = true;
    for (I32 k = 2; k <= 4 && header; ++k) header = file.next(line);
    // Counted one past the most a series holds, so that no room is asked for more.
    if (header) present = count_free(file, std::min(claimed, kMostSeriesSamples + 1));
    if (present > kMostSeriesSamples) {
      r.both("");
      r.both(Line().a(" *** ERROR ** MORE THAN").i(kMostSeriesSamples, 9).a(" SAMPLES").str());
      r.both("     from file : " + std::string(name));
      ascii_format_help(r);
      ierr = 1;
      return;
    }
    NDAT = present < claimed ? present + 1 : claimed;
    return;
  }
  // The samples the caller made room for.
  const I32 ndat = std::clamp<I32>(NDAT, 0, static_cast<I32>(SAMPLES.size()));
  const View1<float> samples(SAMPLES);
  for (I32 i = 1; i <= ndat; ++i) samples(i) = kPreset;
  double samp = 0.0;
  if (!file.next(line)) return line_error(2);
  {
    ListDirected record(line);
    if (!record.next_real(samp)) return line_error(2);
  }
  SAMP = static_cast<float>(samp);
  for (I32 k = 3; k <= 4; ++k) {
    if (!file.next(line)) return line_error(k);
  }
  bool bad = false;
  // Every value read is a sample, whatever its size: a sentinel would cut real data.
  const I32 got = read_free(file, ndat, bad, [&](I32 i, double v) { samples(i) = static_cast<float>(v); });
  if (bad) {
    const I32 j = got + 1;
    r.both("");
    r.both(Line().a(" *** ERROR reading sample ").i(j, 6).str());
    r.both("     from file : " + std::string(name));
    r.both("");
    if (j >= 2) {
      r.both(Line().a("      Last value read : ").f(samples(j - 1), 16, 6).str());
      r.both("");
    }
    ascii_format_help(r);
    ierr = 1;
    return;
  }
  if (got < ndat) {
    samples(got + 1) = 0.0f;
    NDAT = got;
  }
}

void REWITI(I32 MODE, std::string_view FILNAM, std::span<const float> RWIN, std::span<float> VLONG,
            std::span<float> VTRANS, float& SAMP, I32& NDAT, I32 LPU, I32 LSCR, I32& ierr,
            I32 NAMLEN) {
  const Report r(LPU, LSCR);
  const std::string_view name =
      FILNAM.substr(0, static_cast<std::size_t>(std::clamp<I32>(NAMLEN, 0, static_cast<I32>(FILNAM.size()))));
  ierr = 0;
  SeriesFile file(name);
  if (!file.open()) {
    const std::string text = " *** ERROR ** CANNOT OPEN FILE " + std::string(FILNAM);
    r.screen("");
    r.screen(text);
    r.print("");
    r.print(text);
    ierr = 1;
    return;
  }
  std::string buffer;
  const auto fail = [&] {
    wind_format_help(r);
    ierr = 1;
  };
  const auto decode_error = [&]() {
    r.both("");
    r.both(Line().a(" *** ERROR. Not possible to decode line").i(file.count(), 6).str());
    r.both(" " + buffer);
    r.both("");
    fail();
  };
  // The header values and the first record, each from the next line that is no comment.
  std::array<double, 3> head{};
  for (I32 k = 1; k <= 4; ++k) {
    for (;;) {
      std::string line;
      if (!file.next(line)) {
        r.both("");
        r.both(Line().a(" *** ERROR reading line").i(file.count(), 6).a(" from file").str());
        r.both(" " + buffer);
        return fail();
      }
      buffer = line.substr(0, std::min(line.size(), kWindLine));
      if (buffer.empty() || buffer.front() == '\'') continue;
      if (words_of(buffer).empty()) continue;
      break;
    }
    if (k == 4) break;
    if (!parse_real(words_of(buffer).front(), View1<double>{head}(k))) return decode_error();
  }
  const View1<const double> h{head};
  NDAT = truncated(h(1));
  SAMP = static_cast<float>(h(2));
  const I32 format = truncated(h(3));
  if (NDAT < 1 || !(SAMP > 0.0f) || format != 2) {
    r.both("");
    r.both(" *** ERROR. Illegal input");
    r.both("");
    r.both(Line().a("       Number of samples = ").i(NDAT, 8).str());
    r.both(Line().a("       Time step         = ").f(SAMP, 8, 2).str());
    r.both(Line().a("       Format type       = ").i(format, 3).str());
    r.both("");
    return fail();
  }
  if (MODE == 1) {
    // The room asked for is what the file holds: the records present, and the one that fails
    // so that the reading pass reports it where the file ends.
    for (I32 i = 2; i <= NDAT; ++i) {
      bool bad = false;
      const I32 got = read_free(file, 2, bad, [](I32, double) {});
      if (got < 2 || bad) {
        NDAT = i;
        return;
      }
    }
    return;
  }

  const View1<float> vlong(VLONG), vtrans(VTRANS);
  const I32 ndat = std::min({NDAT, vlong.size(), vtrans.size()});
  const float beta = View1<const float>(RWIN)(1);
  const auto store = [&](I32 i, float v, float d) {
    const float theta = kRadiansPerDegreeF * d - beta;
    vlong(i) = v * std::cos(theta);
    vtrans(i) = v * std::sin(theta);
  };
  const std::vector<std::string_view> first = words_of(buffer);
  double v = 0.0, d = 0.0;
  if (first.size() < 2 || !parse_real(first.at(0), v) || !parse_real(first.at(1), d)) {
    return decode_error();
  }
  if (ndat >= 1) store(1, static_cast<float>(v), static_cast<float>(d));
  for (I32 i = 2; i <= ndat; ++i) {
    // One record: the speed and the direction, over as many lines as they take.
    std::array<double, 2> pair = {v, d};
    bool bad = false;
    const I32 got = read_free(file, 2, bad, [&](I32 k, double x) { View1<double>{pair}(k) = x; });
    if (got < 2 || bad) {
      r.both("");
      r.both(Line().a(" *** ERROR. Not possible to decode line").i(file.count(), 8).str());
      r.both("     Last numbers read");
      r.both(Line().a(" ").f(v, 15, 6).str());
      r.both(Line().a(" ").f(d, 15, 6).str());
      r.both("");
      return fail();
    }
    v = View1<double>{pair}(1);
    d = View1<double>{pair}(2);
    store(i, static_cast<float>(v), static_cast<float>(d));
  }
  NDAT = ndat;
}

}  // namespace orva
