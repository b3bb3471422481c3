// One body of a system description file changed group by group: every write mode on a body
// with its location in memory, and the search for every group of the first two bodies.
// Whatever the file holds, each change ends with 0 or -1, a refused change leaves the file
// byte for byte as it was, and the file stays open on its unit.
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
#include "syswriter/system_update.h"

using namespace orva;

namespace {

constexpr std::int32_t kWords = 100000;

// The body storage with a located body of type 1.
void lay_out(std::span<std::int32_t> iwa) {
  std::int32_t ierr = 0, p = 0;
  DMSOPN(iwa, static_cast<std::int32_t>(iwa.size()), 120, 0, 6, ierr);
  const std::array<std::array<std::int32_t, 2>, 6> arrays = {
      {{11, 250}, {12, 7}, {13, 10900}, {20, 320}, {21, 70}, {22, 6}}};
  for (const auto& a : arrays) {
    DMSDEF(iwa, a[0], a[1], 1, 1, ierr);
    DMSALC(iwa, a[0], p, 1, ierr);
  }
  fuzz::require(ierr == 0, "the body storage is laid out");
  dms::array_view<std::int32_t>(iwa, 11)(13) = 1250;
  dms::array_view<std::int32_t>(iwa, 20)(5) = 1;
  dms::array_view<std::int32_t>(iwa, 21)(1) = 1;
}

void open_file(std::int32_t lun) {
  units().close(lun);
  OpenOptions o;
  o.status = FileStatus::Old;
  fuzz::require(units().open(lun, "sys.dat", o) == 0, "the file opens");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream answers("");
  std::ostringstream screen;
  fuzz::Session session;
  units().set_console(&answers, &screen, false);
  WorkArray wa(kWords);
  lay_out(wa.all());
  const std::int32_t lun = ISETMC(mc::kSystemDescriptionUnit);
  struct Change {
    std::int32_t body, nbody, group, mode;
  };
  const std::array<Change, 6> changes = {
      {{1, 1, 1, 3}, {1, 1, 1, 2}, {3, 2, 1, 1}, {1, 2, 6, 1}, {2, 2, 1, 3}, {1, 2, 1, 4}}};
  for (const Change& c : changes) {
    fuzz::write_file("sys.dat", fuzz::chars(data, size));
    open_file(lun);
    const std::string before = fuzz::read_file("sys.dat");
    std::int32_t ibody = c.body, nbody = c.nbody, ierr = 0;
    try {
      SYSUPB(wa.all(), lun, "sys.dat", "FUZZ", ibody, nbody, c.group, c.mode, 6, 1, 0, {}, {}, 6,
             ierr);
    } catch (const ProgramStop&) {
      fuzz::fail("the update stopped the program");
    }
    fuzz::require(ierr == 0 || ierr == -1, "the status is 0 or -1");
    if (ierr != 0) fuzz::require(fuzz::read_file("sys.dat") == before, "a refusal keeps the file");
    fuzz::require(units().connected(lun), "the file stays open");
  }
  fuzz::write_file("sys.dat", fuzz::chars(data, size));
  open_file(lun);
  for (std::int32_t body = 1; body <= 2; ++body) {
    for (std::int32_t group = 1; group <= sysfile::kBodyKeys; ++group) {
      units().rewind(lun);
      std::int32_t found = 0, ierr = 0;
      std::string t1, t2;
      FINDFO(lun, body, sysfile::top_level_keys(), sysfile::body_group_keys(), sysfile::kBodyKeys,
             group, found, t1, t2, 0, {}, {}, 6, ierr);
      fuzz::require(found == 0 || found == 1, "found or not");
      fuzz::require(found == 0 || (t1.size() == 60 && t2.size() == 60), "two lines of 60");
    }
  }
  units().close(lun);
  return 0;
}
