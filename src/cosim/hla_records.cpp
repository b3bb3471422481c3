/*
 * Builds the set of typed views over the work array that the set-up blocks read and change, so a
 * write through a view is a write to the system data base itself. Two helpers serve the same
 * blocks: hla_name looks up an object's name, and hla_register announces the object and then hands
 * over its attribute sizes. Both report failure through ierr.
 */
#include "cosim/hla_records.h"

#include "base/fixed_text.h"
#include "base/format.h"
#include "cosim/hla_setup.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_objects.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"

namespace orva {

HlaRecords hla_records(std::span<std::int32_t> IWA) {
  namespace ip = sysdb::ipdms;
  using I32 = std::int32_t;
  using dms::array_view;
  // The values are matched to the fields of HlaRecords by position, so both orders must change
  // together. Neighbours of the same type, such as IRBDY and KDYN, would swap without a compile
  // error.
  return {layout::record_view(sysdb::isys::kLayout, array_view<const I32>(IWA, ip::ISYS)),
          array_view<I32>(IWA, ip::KBDY),
          array_view<const I32>(IWA, ip::IRBDY),
          array_view<const I32>(IWA, ip::KDYN),
          array_view<const float>(IWA, ip::RDYN),
          array_view<const I32>(IWA, ip::kTexts),
          array_view<I32>(IWA, ip::KCPT),
          array_view<float>(IWA, ip::RCPT),
          array_view<const I32>(IWA, ip::KTDM),
          array_view<double>(IWA, ip::RTDM),
          array_view<I32>(IWA, ip::KCPL),
          array_view<double>(IWA, ip::RCPL),
          array_view<const double>(IWA, dynarr::STATEW),
          array_view<float>(IWA, ip::RSML)};
}

std::string_view hla_name(std::int32_t id, std::array<char, 120>& buf, std::int32_t LPU,
                          std::int32_t& ierr) {
  buf.fill(' ');
  ierr = ID_EXISTS(id, 19) ? 0 : -1;
  if (ierr == 0) GET_CHID(id, buf, 19, ierr);
  if (ierr != 0) {
    PRITEX(Line().a("*** ERROR, NO HLA NAME WITH IDENTIFIER NUMBER").i(id, 8).str(), LPU);
    ierr = -1;
    return {};
  }
  // The view points into buf, so it holds only until the caller refills or drops buf.
  return rtrim(std::string_view(buf.data(), buf.size()));
}

void hla_register(std::string_view name, HlaClass c, std::span<const std::int32_t> sizes,
                  std::int32_t& object, std::int32_t LPU, std::int32_t& ierr) {
  const HlaObjects& o = hla_objects();
  object = -1;
  REGISTER_OBJECT(name, o.class_handle(c), object, ierr);
  if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
  const auto handles = o.class_attribute_handles(c);
  INITIALIZE_OBJECT_ATTRIBUTES(object, handles, sizes, static_cast<std::int32_t>(handles.size()),
                               ierr);
  // A refusal here leaves the object registered and its handle in `object`.
  if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
}

}  // namespace orva
