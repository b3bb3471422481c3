/*
 * Runs the five command exchanges in a fixed order on the data base in IWA and stops at the first
 * that fails. What the earlier ones took in is not undone here, and the later ones do not run.
 */
#include "cosim/hla_commands.h"

#include "cosim/hla_connections.h"
#include "cosim/hla_devices.h"
#include "cosim/hla_pipe_route.h"
#include "cosim/hla_records.h"
#include "runadmin/sysdb_system.h"

namespace orva {

std::int32_t hla_command_updates(std::span<std::int32_t> IWA, std::int32_t LPU,
                                 std::int32_t& ierr) {
  namespace sy = sysdb::isys;
  const HlaRecords s = hla_records(IWA);
  const std::int32_t nbdy = s.isys(sy::NBDY), nikbdy = s.isys(sy::NIKBDY);
  const std::int32_t nikcpt = s.isys(sy::NIKCPT);
  UPD_HLA_BALLAST_CON(nbdy, nikbdy, s.kbdy.all(), s.ktdm.all(), s.rtdm.all(), LPU, ierr);
  // ierr keeps the routine's own value; only the answer tells which one failed, 1005 for
  // UPD_HLA_CTRLCON for example.
  if (ierr != 0) return 1003;
  UPD_HLA_PTENS_CON(s.isys(sy::NCPT), nikcpt, s.kcpt.all(), s.rcpt.all(), LPU, ierr);
  if (ierr != 0) return 1004;
  UPD_HLA_CTRLCON(nikcpt, s.kcpt.all(), s.isys.words().all(), LPU, ierr);
  if (ierr != 0) return 1005;
  UPD_HLA_CON_LINE(s.isys.words().all(), nikbdy, s.kbdy.all(), s.isys(sy::NIKCPL), s.kcpl.all(),
                   nikcpt, s.kcpt.all(), LPU, ierr);
  if (ierr != 0) return 1006;
  UPD_HLA_SOIL(nikbdy, s.kbdy.all(), nbdy, s.state.all(), s.rsml.all(), LPU, ierr);
  if (ierr != 0) return 1007;
  return 0;
}

}  // namespace orva
