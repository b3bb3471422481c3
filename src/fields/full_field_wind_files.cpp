// The full-field wind file pair as the wind field reads it: the two header kinds of the binary
// file, and the summary file beside it.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/byte_order.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "fields/lutrava.h"

namespace orva {

namespace {

// Reads the fields of a header one after another from the current position of a stream file;
// after the first failed read every later read is skipped, so the header is read as a list of
// steps that each name their message.
class HeaderReader {
 public:
  // Zeroes the caller's STATUS through the reference, so a value left from an earlier call cannot
  // make the reads be skipped. The unit must already be open and stand where the header begins,
  // because the reads are sequential.
  HeaderReader(std::int32_t unit, std::int32_t lpu, std::int32_t& status)
      : unit_(unit), lpu_(lpu), status_(status) {
    status_ = 0;
  }
  // Shares its state with the caller's STATUS: once that is nonzero, it stays so for the rest of
  // the header.
  bool ok() const { return status_ == 0; }

  // `count` values of `bytes` each; `message` (a whole line) is written when the read fails.
  bool read(std::size_t count, std::size_t bytes, std::string_view message) {
    if (!ok()) return false;
    // The buffer holds 32 bytes and the largest group in the two header readers is six 4-byte
    // values, 24 bytes. A larger group added later fails here instead of running past the buffer.
    if (count * bytes > buf_.size()) return fail(kIoErrRecordLength, message);
    if (int io = units().read_stream(unit_, buf_.data(), count * bytes); io != 0) {
      return fail(io, message);
    }
    return true;
  }
  // The accessors decode the bytes of the latest read, with k counting values and not bytes. Call
  // them only after a successful read and before the next one, which overwrites the buffer.
  std::int16_t i16(std::size_t k = 0) const { return le_int16(buf_.data() + 2 * k); }
  std::int32_t i32(std::size_t k = 0) const { return le_int32(buf_.data() + 4 * k); }
  float f32(std::size_t k = 0) const { return le_float32(buf_.data() + 4 * k); }
  void line(std::string_view text) const {
    if (lpu_ > 0) write_line(lpu_, text);
  }

  // The data position and the spacing lines that end a header read.
  void finish(double dx, double dy, double dz, std::int64_t& ipos) {
    // After a failed read neither the position nor the spacing lines are produced, so the caller's
    // IPOS keeps its old value.
    if (!ok()) return;
    // The position is 1-based and points at the first plane value. A three-component 2-byte header
    // takes 19 integers, 38 bytes, so it gives 39; with one component it takes 26 bytes and gives
    // 27.
    if (int io = units().stream_position(unit_, ipos); io != 0) {
      status_ = io;
      return;
    }
    line(Line().a(" Grid X spacing (m):").f(dx, 8, 3).str());
    line(Line().a(" Grid Y spacing (m):").f(dy, 8, 3).str());
    line(Line().a(" Grid Z spacing (m):").f(dz, 8, 3).str());
  }

 private:
  bool fail(int io, std::string_view message) {
    status_ = io;
    // An empty message fails without a line on the print unit; the status is set all the same.
    if (!message.empty()) line(message);
    return false;
  }
  std::int32_t unit_;
  std::int32_t lpu_;
  std::int32_t& status_;
  std::array<std::byte, 32> buf_{};
};

}  // namespace

// Starts at the kind code itself, which here doubles as the negated component count. The order of
// the reads is the file layout, so none can be moved or dropped. On a failure the outputs already
// read keep their new values and the later ones are left untouched.
void READ_BLADED_FF_HEADER0(std::int32_t UNIT, std::int32_t LPU, std::int32_t& STATUS, double& DX,
                            double& DY, double& DZ, std::int64_t& IPOS) {
  LUTRAVA& s = lutrava_state();
  HeaderReader h(UNIT, LPU, STATUS);
  // Products with their factors are formed in single precision.
  const auto milli = [&] { return static_cast<double>(static_cast<float>(h.i16()) * 0.001f); };
  if (h.read(1, 2, " Error reading number of wind components from binary FF file.")) {
    // Kind code -3 gives 3 components. Any other code is negated too, so 7 gives -7, which
    // ff_grid_usable turns down afterwards.
    s.FF_NCOMP = -h.i16();
  }
  if (h.read(1, 2, " Error reading dz from binary FF file.")) DZ = milli();
  if (h.read(1, 2, " Error reading dy from binary FF file.")) DY = milli();
  if (h.read(1, 2, " Error reading dx from binary FF file.")) DX = milli();
  if (h.read(1, 2, " Error reading number of time steps from binary FF file.")) {
    // The file stores half the number of planes: 2048 stands for 4096.
    s.FF_NT = 2 * h.i16();
  }
  if (h.read(1, 2, " Error reading mean full-field wind speed from binary FF file.")) {
    // Overwrites the mean speed that READ_SUMMARY_FF put in the same field, which is why
    // full_field_files_read copies that one before calling a header reader. A stored 115 becomes
    // 11.5 m/s.
    s.FF_UBAR = static_cast<double>(static_cast<float>(h.i16()) * 0.1f);
    // The time the mean wind takes to cross one dx: 1 m at 11.5 m/s is about 0.087 s. DX must
    // therefore be read first. A zero speed gives no usable step here, and ff_grid_usable rejects
    // it later.
    s.FF_DT = DX / s.FF_UBAR;
  }
  h.read(5, 2, " Error reading 2-byte integers from binary FF file.");
  if (h.read(1, 2, " Error reading nz from binary FF file.")) {
    // The count is stored times 1000 and the integer division truncates: 20999 gives 20.
    s.FF_NZ = h.i16() / 1000;
    // N points span N - 1 intervals: 21 levels 0.5 m apart are 10 m high, so the half height is 5
    // m.
    s.FF_HALF_HEIGHT = 0.5 * DZ * (s.FF_NZ - 1);
  }
  if (h.read(1, 2, " Error reading ny from binary FF file.")) {
    s.FF_NY = h.i16() / 1000;
    s.FF_HALF_WIDTH = 0.5 * DY * (s.FF_NY - 1);
  }
  // These six integers are present only with three components. They are read just to move the
  // position on to the first plane.
  if (s.FF_NCOMP == 3) h.read(6, 2, " Error reading 2-byte length scales from binary FF file.");
  h.finish(DX, DY, DZ, IPOS);
}

void READ_BLADED_FF_HEADER1(std::int32_t UNIT, std::int32_t LPU, std::span<double, 3> TI,
                            std::int32_t& STATUS, double& DX, double& DY, double& DZ,
                            std::int64_t& IPOS) {
  LUTRAVA& s = lutrava_state();
  // -1 marks an intensity the header does not give. The caller takes over only positive values, so
  // the summary's intensities stand for the rest.
  TI[0] = TI[1] = TI[2] = -1.0;
  HeaderReader h(UNIT, LPU, STATUS);
  // The kind code again: the caller has already chosen this reader by it, so it is only stepped
  // over.
  h.read(1, 2, " Error reading integer from binary FF file.");
  // Returns at once because the model number decides the layout of what follows; without it the
  // buffer would still hold the kind code.
  if (!h.read(1, 2, " Error reading turbulence type from binary FF file.")) return;
  const std::int32_t model = h.i16();
  struct Model {
    std::int32_t code;
    std::int32_t ncomp;  // 0: read from the model block
    const char* name;
  };
  constexpr Model kModels[] = {
      {1, 1, "1-component Von Karman"},
      {2, 1, "Kaimal"},
      {3, 3, "3-component Von Karman"},
      {4, 0, "improved Von Karman"},
      {5, 3, "IEC-2 Kaimal"},
      {7, 0, "General Kaimal"},
      {8, 0, "Mann model"},
  };
  const Model* known = nullptr;
  for (const Model& m : kModels) {
    if (m.code == model) known = &m;
  }
  h.line(std::string(" Turbulence Type: ") + (known != nullptr ? known->name : "unknown"));
  if (known == nullptr) {
    // Reading goes on with dz directly after the model number, and FF_NCOMP keeps the value it had
    // before the call.
    h.line(" Full-field turbulence file type not recognized.");
  } else if (known->ncomp > 0) {
    s.FF_NCOMP = known->ncomp;
  } else if (model == 4) {
    if (h.read(1, 4, " Error reading number of components from binary FF file.")) {
      s.FF_NCOMP = h.i32();
    }
    h.read(1, 4, " Error reading latitude from binary FF file.");
    h.read(1, 4, " Error reading roughness length from binary FF file.");
    h.read(1, 4, " Error reading reference height from binary FF file.");
    if (h.read(3, 4, " Error reading TI from binary FF file.")) {
      // For stored intensities 12, -1 and 0 the caller replaces only the first one of the summary.
      for (std::size_t c = 0; c < 3; ++c) TI[c] = h.f32(c);
    }
  } else {
    // Models 7 and 8 have one 4-byte value ahead of the component count. A failure here sets the
    // status silently, and the skipped reads after it write no message either.
    h.read(1, 4, "");
    if (h.read(1, 4, " Error reading number of data from binary FF file.")) s.FF_NCOMP = h.i32();
  }
  if (h.read(1, 4, " Error reading dz from binary FF file.")) DZ = h.f32();
  if (h.read(1, 4, " Error reading dy from binary FF file.")) DY = h.f32();
  if (h.read(1, 4, " Error reading dx from binary FF file.")) DX = h.f32();
  if (h.read(1, 4, " Error reading number of time steps from binary FF file.")) {
    // Doubled as in the 2-byte header, but nz and ny below are plain counts without the factor of
    // 1000.
    s.FF_NT = 2 * h.i32();
  }
  if (h.read(1, 4, " Error reading mean full-field wind speed from binary FF file.")) {
    s.FF_UBAR = h.f32();
    s.FF_DT = DX / s.FF_UBAR;
  }
  h.read(3, 4, " Error reading 4-byte length scales from binary FF file.");
  h.read(2, 4, " Error reading 4-byte integers from binary FF file.");
  if (h.read(1, 4, " Error reading nz from binary FF file.")) {
    s.FF_NZ = h.i32();
    s.FF_HALF_HEIGHT = 0.5 * DZ * (s.FF_NZ - 1);
  }
  if (h.read(1, 4, " Error reading ny from binary FF file.")) {
    s.FF_NY = h.i32();
    s.FF_HALF_WIDTH = 0.5 * DY * (s.FF_NY - 1);
  }
  if (s.FF_NCOMP == 3) h.read(6, 4, " Error reading 4-byte length scales from binary FF file.");
  if (model == 7) {
    h.read(1, 4, " Error reading coherence decay constant from binary FF file.");
    h.read(1, 4, " Error reading coherence scale parameter from binary FF file.");
  } else if (model == 8) {
    // Sixteen values, 64 bytes, passed over in groups that each fit the buffer; skipping them puts
    // IPOS on the first plane.
    for (const std::size_t n : {2, 4, 3, 2, 3, 2}) {
      h.read(n, 4, " Error reading 4-byte parameters from binary FF file.");
    }
  }
  h.finish(DX, DY, DZ, IPOS);
}

namespace {

// A list-directed logical item at the start of `text`: an optional point, then T or F.
bool read_logical(std::string_view text, bool& value) {
  const std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  std::size_t j = i;
  // Accepts both ".TRUE." and "T". Only the first letter is tested, and only in upper case, so the
  // caller must convert the line beforehand.
  if (text[j] == '.') ++j;
  if (j >= text.size()) return false;
  if (text[j] == 'T') {
    value = true;
    return true;
  }
  if (text[j] == 'F') {
    value = false;
    return true;
  }
  return false;
}

// The first item of `text` as a real number in free format.
bool read_first_real(std::string_view text, double& value) {
  ListDirected items(text);
  double v = 0.0;
  // On failure `value` keeps what it held, so a bad line does not overwrite a field of the shared
  // state.
  if (!items.next_real(v) || !items.ok()) return false;
  value = v;
  return true;
}

// The text after the first "=" (the whole line when there is none).
std::string_view after_equals(std::string_view line) {
  const std::size_t e = line.find('=');
  return e == std::string_view::npos ? line : line.substr(e + 1);
}

// An intensity line: the number between the first "=" and the first "%", or up to the end of
// the line when "%" is missing, comes first or leaves fewer than two characters between.
std::string_view intensity_text(std::string_view line) {
  const std::size_t e = line.find('=');
  const std::size_t start = e == std::string_view::npos ? 0 : e + 1;
  const std::size_t p = line.find('%');
  // In " v = 3%" the text between is " 3", two characters, and is cut out. In "v =3%" it is a
  // single character, so the rest of the line, "3%", is handed on instead.
  if (p == std::string_view::npos || p < start || p - start < 2) return line.substr(start);
  return line.substr(start, p - start);
}

}  // namespace

void READ_SUMMARY_FF(std::int32_t UNIT, std::string_view FILE, bool& CLOCKWISE,
                     std::span<double, 3> TI, std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  STATUS = 0;
  // Reset before the file is opened, so an earlier field's hub height does not survive even when
  // the open fails.
  s.FF_ZHUB = 0.0;
  OpenOptions o;
  o.status = FileStatus::Old;
  o.action = FileAction::Read;
  const std::string name(rtrim(FILE));
  // When the open fails, STATUS stays 0 and the rotation, the intensities and FF_UBAR are left as
  // they were.
  if (units().open(UNIT, name, o) != 0) {
    units().close(UNIT);
    return;
  }
  // Closed on every way out: a summary file left open would refuse the next field's file.
  const UnitCloser closer(UNIT);
  const auto say = [](std::string_view text) { write_line(kConsoleOutput, text); };
  // The print file names what is wrong and in which file: the screen lines alone leave the
  // print file with a later, misleading consequence.
  const auto tell_print_file = [&](std::string_view what) {
    const std::int32_t lpu = lutrava_state().LPU;
    if (lpu > 0) {
      write_line(lpu, " ERROR in INIT_WIND: " + std::string(what) + " in FF summary file \"" +
                          name + "\"");
    }
  };
  // Keys looked for strictly one after another.
  enum Key { kClockwise, kHubHeight, kUbar, kHeightOffset, kPeriodic };
  Key key = kClockwise;
  // Indexed by Key, so the order must match the enum.
  static constexpr std::array<const char*, 5> kItems = {
      "rotation direction (CLOCKWISE)", "hub height (HUB HEIGHT)", "mean wind speed (UBAR)",
      "height offset (HEIGHT OFFSET)", "PERIODIC"};
  const auto item = [&] { return std::string(kItems[static_cast<std::size_t>(key)]); };
  std::int32_t count = 0;
  const auto end_of_file = [&](const std::string& missing) {
    say(" Error reading line #" + std::to_string(count) + " of the summary file, \"" + name + "\"");
    say(" Could not find all of the required parameters.");
    tell_print_file("no " + missing);
  };
  std::string line;
  for (;;) {
    ++count;
    if (units().read_line(UNIT, line) != 0) {
      // PERIODIC is optional: reaching the end while looking for it is a success. For every
      // earlier key the end of the file gives status 7.
      if (key == kPeriodic) break;
      end_of_file(item());
      STATUS = 7;
      return;
    }
    if (line.size() > 1024) line.resize(1024);
    // Makes the key search and the T, F, Y, N tests independent of case.
    line = to_upper(line);
    const auto has = [&](std::string_view k) { return line.find(k) != std::string::npos; };
    switch (key) {
      case kClockwise:
        // A line without the current key is dropped for good. A hub height line standing before
        // the rotation line is therefore not found later, and the search ends with status 7.
        if (!has("CLOCKWISE")) continue;
        if (!read_logical(line, CLOCKWISE)) {
          const std::size_t i = line.find_first_not_of(' ');
          // The answer must lead the line: "y clockwise" gives true, while "CLOCKWISE = Y" starts
          // with C and fails with status 1.
          const char c = i == std::string::npos ? ' ' : line[i];
          if (c != 'Y' && c != 'N') {
            say(" Error reading rotation direction (CLOCKWISE) from FF summary file.");
            tell_print_file("unreadable " + item());
            STATUS = 1;
            return;
          }
          CLOCKWISE = c == 'Y';
        }
        key = kHubHeight;
        break;
      case kHubHeight:
        if (!has("HUB HEIGHT") && !has("ZHUB")) continue;
        // The number is expected at the start of the line, as in "90.000   Hub height [m]", not
        // after an equals sign.
        if (!read_first_real(line, s.FF_ZHUB)) {
          say(" Error reading hub height from FF summary file.");
          tell_print_file("unreadable " + item());
          STATUS = 2;
          return;
        }
        key = kUbar;
        break;
      case kUbar:
        if (!has("UBAR")) continue;
        if (!read_first_real(after_equals(line), s.FF_UBAR)) {
          say(" Error reading UBar binary data normalizing parameter from FF summary file.");
          tell_print_file("unreadable " + item());
          STATUS = 4;
          return;
        }
        // The three intensities must be the three lines directly after UBAR; they are taken by
        // position, and their labels are not checked.
        for (std::size_t c = 0; c < 3; ++c) {
          ++count;
          if (int io = units().read_line(UNIT, line); io != 0) {
            end_of_file("turbulence intensity TI(" + std::to_string(c + 1) + ") after UBAR");
            STATUS = io;
            return;
          }
          if (line.size() > 1024) line.resize(1024);
          if (!read_first_real(intensity_text(line), TI[c])) {
            say(" Error reading TI(" + std::to_string(c + 1) +
                ") binary data normalizing parameter from FF summary file.");
            tell_print_file("unreadable turbulence intensity TI(" + std::to_string(c + 1) + ")");
            STATUS = 4;
            return;
          }
        }
        key = kHeightOffset;
        break;
      case kHeightOffset: {
        if (!has("HEIGHT OFFSET")) continue;
        double offset = 0.0;
        // The offset must be a readable number, but its value is not kept and does not change
        // FF_ZHUB.
        if (!read_first_real(after_equals(line), offset)) {
          say(" Error reading height offset from FF summary file.");
          tell_print_file("unreadable " + item());
          STATUS = 5;
          return;
        }
        key = kPeriodic;
        break;
      }
      case kPeriodic:
        if (has("PERIODIC")) {
          STATUS = 0;
          return;
        }
        break;
    }
  }
  STATUS = 0;
}

}  // namespace orva
