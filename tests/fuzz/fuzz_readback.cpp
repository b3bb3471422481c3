// A body read back from a system description file into the input program's body storage: the
// listing, both passes of the body reader in the input program's mode and the take-over of every
// group offered (the first body chosen, every question answered yes). Whatever the file holds,
// the read-back ends with 0 or -1, the reader's store is given back and the file is closed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/machine_constants.h"
#include "base/process.h"
#include "base/work_array.h"
#include "fuzz_support.h"
#include "store/dms.h"
#include "syswriter/body_readback.h"

using namespace orva;

namespace {

constexpr std::int32_t kWords = 200000;

// The body storage as the input program lays it out at start.
void lay_out(std::span<std::int32_t> iwa) {
  std::int32_t ierr = 0, p = 0;
  DMSOPN(iwa, static_cast<std::int32_t>(iwa.size()), 120, 0, 6, ierr);
  const std::array<std::array<std::int32_t, 2>, 5> arrays = {
      {{11, 250}, {12, 7}, {13, 10900}, {20, 320}, {21, 70}}};
  for (const auto& a : arrays) {
    DMSDEF(iwa, a[0], a[1], 1, 1, ierr);
    DMSALC(iwa, a[0], p, 1, ierr);
  }
  fuzz::require(ierr == 0, "the body storage is laid out");
  const View1<std::int32_t> control = dms::array_view<std::int32_t>(iwa, 11);
  static constexpr std::int32_t kPresets[][2] = {
      {13, 1250}, {14, 1250}, {15, 10900}, {20, 14},  {25, 200}, {27, 320},
      {28, 70},   {45, 10},   {50, 10},    {54, 10},  {58, 10},  {59, 40},
      {74, 30},   {137, 10},  {140, 16},   {153, 27}, {224, 10}, {225, 32}};
  for (const auto& w : kPresets) control(w[0]) = w[1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string lines = "1\n";
  for (int k = 0; k < 20; ++k) lines += "y\n";
  std::istringstream answers(lines);
  std::ostringstream screen;
  fuzz::Session session;
  fuzz::write_file("sys-F.dat", fuzz::chars(data, size));
  units().set_console(&answers, &screen, false);
  WorkArray wa(kWords);
  lay_out(wa.all());
  std::string bodyid;
  std::int32_t ifile = 0, iresu = 0, ierr = 0;
  try {
    RESYST(wa.all(), "F", "", bodyid, ifile, iresu, 0, 6, 0, {}, {}, 6, ierr);
  } catch (const ProgramStop&) {
    fuzz::fail("the read-back stopped the program");
  }
  fuzz::require(ierr == 0 || ierr == -1, "the status is 0 or -1");
  fuzz::require(DMSINF(wa.all(), readback::kReaderStoreArray, 3) == 0,
                "the reader's store is given back");
  fuzz::require(!units().connected(ISETMC(mc::kSystemDescriptionUnit)), "the file is closed");
  for (const std::int32_t a : {11, 13, 20, 21}) {
    fuzz::require(!dms::array_view<std::int32_t>(wa.all(), a).empty(),
                  "the body storage keeps its records");
  }
  return 0;
}
