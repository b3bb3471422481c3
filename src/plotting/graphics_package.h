// The graphics package: the 47 entries through which the plot editor, the export program and the
// drivers draw. The entries form one device interface: the installed GraphicsDevice receives
// every call, with the package's answers filled in, and may replace them: NITTTY the handle 1,
// MIMATB the least and greatest value of the table, NICLAB a rounded range of the intervals asked
// for, PAGPLO the page point itself. The package's own device (plotting/postscript_device.h)
// draws what goes to a device opened with a file name into that file and leaves the screens
// silent; it converts PAGPLO's page point into axis units while it draws.
//
// Coordinates are page centimetres unless an entry says axis units; pens are 0 move, 1 draw, or
// a line type.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

// Every entry of the package, in the order of its reference table.
#define ORVA_GRAPHICS_ENTRIES(X)                                                                   \
  X(VANT)                                                                                          \
  X(NITTTY)                                                                                        \
  X(NITOPT) X(NITDEV) X(CLRDEV) X(SELDEV) X(RLSDEV) X(VPORT) X(WINDW) X(BGNPIC) X(ENDPIC)          \
      X(SOFCHA) X(ROTAD) X(LINE) X(PLOLIN) X(PAGPLO) X(PLOTAB) X(PLOSMO) X(PLOMAR) X(MSIZE)        \
          X(COTIND) X(CSIZES) X(CSIZEL) X(CSHEA) X(CFONT) X(CROTAD) X(CHARC) X(DEFPAG) X(MIMATB)   \
              X(NICLAB) X(DEFAX) X(DEFAXA) X(DEFAXX) X(AXIS) X(AXTIC) X(AXGTIC) X(AXALAB) X(AXTIT) \
                  X(AXGRD) X(AXLAB) X(WRITOL) X(XLAT) X(DATDEV) X(CLICTL) X(AUTINC) X(HISCHA)      \
                      X(CLSTTY)

#define ORVA_GRAPHICS_ENUM(name) name,
enum class GraphicsEntry { ORVA_GRAPHICS_ENTRIES(ORVA_GRAPHICS_ENUM) };
#undef ORVA_GRAPHICS_ENUM

inline constexpr int kGraphicsEntryCount = 47;

std::string_view graphics_entry_name(GraphicsEntry entry);

// One call of an entry as a device receives it.
struct GraphicsCall {
  GraphicsEntry entry = GraphicsEntry::VANT;
  // The scalar arguments in order, integers exactly; an integer table (option words, device
  // data) stands in its place, element by element.
  std::vector<float> args;
  // Real tables: the x and y values of a curve or the points of a marker call; the one table of
  // MIMATB, DEFAXA and DEFAXX in x.
  std::vector<float> x;
  std::vector<float> y;
  // The text of CHARC and AXTIT, the file name of NITTTY.
  std::string text;
  // What the entry answers: the handle of NITTTY; least and greatest of MIMATB; low, high and
  // step of NICLAB; the axis-unit point of PAGPLO.
  std::vector<float> out;
};

// "NAME(a, b, ...)": the entry and its scalar arguments, numbers in their shortest form; a
// text argument between apostrophes in its place.
std::string call_text(const GraphicsCall& call);
// call_text followed by the real tables, " x: ..." and " y: ...", for a file of the calls.
std::string call_record(const GraphicsCall& call);

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  // Every call of an entry; `call.out` holds the answers of the empty package on entry.
  virtual void receive(GraphicsCall& call) = 0;
};

// Installs `device` (not owned) behind the entries; nullptr puts the package's own device back.
// A reset of the module state puts it back too.
void install_graphics_device(GraphicsDevice* device);

// NICLAB's rounding: the smallest step of 1, 2, 5 x 10**k for which `intervals` steps from a
// multiple of it at or below `least` reach `greatest`; data within a thousandth of a step of a
// multiple (a rounding error in the last digits) count as on it.
void rounded_axis_range(double least, double greatest, std::int32_t intervals, float& low,
                        float& high, float& step);

// The entries. Tables are read over n elements (never beyond the span handed over).
void VANT();
std::int32_t NITTTY(std::int32_t code, std::string_view file);
void NITOPT(std::span<const std::int32_t> words, std::int32_t count);
void NITDEV(std::int32_t code);
void CLRDEV(std::int32_t code, std::int32_t mode);
void SELDEV(std::int32_t code);
void RLSDEV(std::int32_t code);
void VPORT(float x1, float x2, float y1, float y2);
void WINDW(float x1, float x2, float y1, float y2);
void BGNPIC(std::int32_t picture);
void ENDPIC();
void SOFCHA(std::int32_t mode);
void ROTAD(float angle, std::int32_t axis);
void LINE(float x, float y, std::int32_t pen);
void PLOLIN(float x, float y, std::int32_t pen);
void PAGPLO(float x, float y, float& ax, float& ay);
void PLOTAB(std::span<const float> x, std::span<const float> y, std::int32_t n, std::int32_t line);
void PLOSMO(std::span<const float> x, std::span<const float> y, std::int32_t n,
            std::int32_t subdivisions, std::int32_t line);
void PLOMAR(std::span<const float> x, std::span<const float> y, std::int32_t n,
            std::int32_t marker);
void MSIZE(float size);
void COTIND(std::int32_t index);
void CSIZES(float width, float height);
void CSIZEL(float fx, float fy);
void CSHEA(float tangent);
void CFONT(std::int32_t font);
void CROTAD(float angle);
void CHARC(std::string_view text, std::int32_t length);
void DEFPAG(float from, float to, std::int32_t axis);
void MIMATB(std::span<const float> table, std::int32_t n, std::int32_t increment, float& least,
            float& greatest);
void NICLAB(float least, float greatest, std::int32_t intervals, float& low, float& high,
            float& step);
void DEFAX(float low, float high, float step, std::int32_t axis);
void DEFAXA(std::span<const float> table, std::int32_t n, std::int32_t axis);
void DEFAXX(std::span<const float> table, std::int32_t n, std::int32_t axis);
void AXIS(std::int32_t kind, std::int32_t axis);
void AXTIC(std::int32_t partition);
void AXGTIC(std::int32_t partition);
void AXALAB();
void AXTIT(std::string_view text, std::int32_t length);
void AXGRD(std::int32_t spacing, std::int32_t mode);
void AXLAB(std::int32_t i1, std::int32_t i2, std::int32_t i3);
void WRITOL(std::int32_t code, std::span<const std::int32_t> table, std::int32_t n, std::int32_t i4,
            std::int32_t i5);
void XLAT(float dx, float dy);
void DATDEV(std::int32_t i1, std::int32_t i2, std::span<const std::int32_t> table, std::int32_t n);
void CLICTL(std::int32_t mode);
void AUTINC(float increment, std::int32_t mode);
void HISCHA();
void CLSTTY();

}  // namespace orva
