// The system description file as the post-processing program reads the bodies' outline geometry
// from it: the whole input is the file, read for a system of two bodies. A file read whole gives
// curve pointers that start at 1 and never fall, points that lie within the geometry array, and
// the file closed again, whatever the outcome.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "fuzz_support.h"
#include "postproc/body_geometry.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "store/dms.h"

namespace {

using namespace orva;
using I32 = std::int32_t;
namespace ns = ORVA_NAMESPACE;

constexpr I32 kWords = 1 << 20;
constexpr I32 kMsg = 6;

bool rising_from_one(const View1<I32>& v, I32 last) {
  if (v.size() < 1 || v(1) != 1) return false;
  for (I32 k = 2; k <= v.size(); ++k)
    if (v(k) < v(k - 1)) return false;
  return v(v.size()) <= last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("sys-FUZZ.dat", fuzz::chars(data, size));
  static WorkArray wa(kWords);
  std::fill(wa.all().begin(), wa.all().end(), 0);
  I32 ierr = 0;
  DMSOPN(wa.all(), kWords, 1000, 0, kMsg, ierr);
  if (ierr < 0) fuzz::fail("the store opens");
  INIT_MAP(ns::kNamespaceCount, ierr);
  const auto shape = View1{ns::kShapes}(ns::kBodies);
  INIT_NAMESPACE(ns::kBodies, 2, shape.nwchid, shape.nint, ierr);
  for (const char* name : {"BARGE1", "TUG"}) {
    I32 id = 0;
    ADD_ID(name, id, ns::kBodies, ierr);
  }
  // A batch run on default names: no question is asked.
  run_flags().DEFAULTS_BATCH = true;
  std::vector<I32> ipdms(1000, 0);
  I32 ifile = 1, iresu = 0;
  ierr = 0;
  REGEOM(wa.iv(), wa.rv(), ipdms, "FUZZ", "RUN", 2, ifile, iresu, 1, kMsg, {}, kMsg, ierr);
  fuzz::require(ierr == 0 || ierr == -1, "the status is 0 or -1");
  fuzz::require(!units().connected(ISETMC(mc::kSystemDescriptionUnit)), "the file is closed");
  if (ierr != 0) return 0;
  // The geometry's array numbers, as the store takes them.
  const View1<I32> idcurv = dms::array_view<I32>(wa.all(), bodygeom::kCurvePointers.position());
  const View1<I32> idpnt = dms::array_view<I32>(wa.all(), bodygeom::kPointPointers.position());
  const View1<float> geom = dms::array_view<float>(wa.all(), bodygeom::kPoints.position());
  fuzz::require(idcurv.size() == 3, "one curve pointer per body and one more");
  fuzz::require(rising_from_one(idcurv, idpnt.size()), "the curve pointers rise from 1");
  fuzz::require(rising_from_one(idpnt, geom.size() / 3 + 1), "the point pointers rise from 1");
  for (I32 c = 1; c < idpnt.size(); ++c)
    fuzz::require(idpnt(c + 1) - idpnt(c) >= 2, "a curve read has two points or more");
  return 0;
}
