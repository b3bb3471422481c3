// The importers' outside-file reader on any text: lines, keyword searches, values after texts
// and from column ranges, and list-directed statements of six reals, as the importers use them.
// Every line stays 80 characters, a keyword column lies within the line, every read ends with a
// known status, and the file is read to its end in a bounded number of steps. Then the DUNSTE
// listing parse of the same text, every kind selected: it ends with 0 or -1 and its counts found
// stay within the counts given.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/list_read.h"
#include "base/units.h"
#include "fuzz_support.h"
#include "importers/dunste_listing.h"
#include "importers/outside_text_file.h"

using namespace orva;

namespace {

constexpr std::int32_t kUnit = 44;

bool known(int status) { return status == 0 || status == kIoEnd || status == kIoErrBadValue; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("listing.out", fuzz::chars(data, size));
  OpenOptions options;
  options.status = FileStatus::Old;
  options.action = FileAction::Read;
  fuzz::require(units().open(kUnit, "listing.out", options) == 0, "the listing opens");
  {
    UnitCloser closer(kUnit);
    OutsideTextFile file(kUnit);
    const std::array<const char*, 4> keys = {"MASS MATRIX", "FREQUENCY =", "PHASE", "="};
    std::int32_t steps = 0;
    int status = 0;
    while (status == 0) {
      fuzz::require(++steps <= static_cast<std::int32_t>(size) + 2, "the reading ends");
      if (steps % 3 == 0) {
        std::array<double, 6> values{};
        status = file.read_reals(values);
        fuzz::require(known(status), "a statement ends with a known status");
        if (status == kIoErrBadValue) status = 0;
      } else {
        status = file.read_line();
      }
      fuzz::require(file.line().size() == 80, "a line holds 80 characters");
      for (const char* key : keys) {
        const std::string k(key);
        const std::int32_t col = file.column_of(k);
        fuzz::require(col >= 0 && col + static_cast<std::int32_t>(k.size()) - 1 <= 80,
                      "a keyword lies within the line");
        double v = 0.0;
        fuzz::require(known(file.value_after(k, v)), "a value after a text is read or refused");
      }
      double v = 0.0;
      fuzz::require(known(file.value_in_columns(9, 80, v)), "a column range is read or refused");
    }
    fuzz::require(status == kIoEnd || status > 0, "the file ends or fails");
    fuzz::require(file.rewind() == 0, "the listing rewinds");
  }
  fuzz::require(!units().connected(kUnit), "the listing is closed");

  fuzz::require(units().open(kUnit, "listing.out", options) == 0, "the listing opens again");
  {
    UnitCloser closer(kUnit);
    constexpr std::int32_t kFreq = 2, kDir = 2, kElem = 18;
    std::vector<std::int32_t> ielem(3 * kElem + 2);
    std::vector<float> amdamp((2 * kElem + 1) * kFreq);
    std::vector<float> f1tr(kFreq + kDir + 12 * kDir * kFreq), r1tr(f1tr.size());
    std::vector<float> wadr(kFreq + kDir + 3 * kDir * kFreq);
    std::array<float, 7> bmass{};
    std::array<float, 8> rcoef{};
    std::array<float, 3> cog{};
    const std::array<bool, 2> lsel = {true, true};
    DunsteFound found;
    std::int32_t ierr = 0;
    DUNSTE2(kUnit, kFreq, kDir, lsel, kElem, true, true, ielem, amdamp, f1tr, r1tr, wadr, 1.025f,
            9.81f, 2.0f, bmass, rcoef, cog, 6, 0, {}, {}, 6, found, ierr);
    fuzz::require(ierr == 0 || ierr == -1, "the parse ends with 0 or -1");
    fuzz::require(found.frequencies <= kFreq && found.directions <= kDir &&
                      found.elements <= 36,
                  "the counts found stay within the counts given");
  }
  return 0;
}
