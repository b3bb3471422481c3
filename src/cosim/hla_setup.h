// The dynamic program as a co-simulation federate: the set-up before the first step (joining,
// the object model's handles, publication and subscription, registration, first values,
// discovery and the three synchronisation points) and the pieces of it the class blocks share.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/views.h"
#include "runadmin/sysdb_system.h"

namespace orva {

// IWA holds the system data base and the run's arrays; DT is the time step (joined as a
// double), TSTART the start time, ISTAGE the entry stage (1, the whole set-up, is the only one
// built: any other stage gives -1). ierr: 0, or -1 after a printed failure (a refused federation
// call with the bridge's two texts, an unknown mass unit, a time step below the federation's
// 0.1 ms resolution, a failed allocation, a stop already requested at discovery, or a kind of
// object whose blocks are not built yet). Nothing done in the federation is undone.
void INIT_HLA_COM(std::span<std::int32_t> IWA, float DT, float TSTART, std::int32_t ISTAGE,
                  std::int32_t LPU, std::int32_t& ierr);

// The join decision: the host text left-adjusted; a host beginning "file://" names the log file
// of a log-file federation (the path: the rest, trailing blanks cut).
struct HlaHost {
  bool log_file = false;
  std::string name;
};
HlaHost hla_host(std::string_view host_text);
// The host field of the system's HLA communication data (system text words 181..210).
std::string hla_host_text(std::span<std::int32_t> IWA);

// The step in units of 0.1 ms, NINT(dt x 10000): the federation time of step n is n times it.
std::int64_t hla_time_units(double dt);
// The federation time at the end of step n: units x n / 10000, the product in 64 bits.
double hla_federation_time(std::int64_t n, double dt);

// The failure exit of a refused federation call: the bridge's error text (`error_length`
// characters) and detailed text (1000) printed on LPU, ierr -1.
void hla_bridge_failure(std::int32_t error_length, std::int32_t LPU, std::int32_t& ierr);

// The system's mass unit: the force factor and reference modulus of the federation are set
// from it; a unit the federation cannot use prints its message, sets ierr -1 and gives false.
bool hla_take_mass_unit(layout::RecordOf<sysdb::isys::kLayout, const std::int32_t> isys,
                        std::int32_t LPU, std::int32_t& ierr);

// Copies each body's 12 words of the held state (STATE, where the program keeps the present
// state) into the working state (STATEW), which the first values of every kind read: before the
// first step only the held state holds the bodies' positions. Nothing when either is missing.
void hla_take_held_state(std::span<std::int32_t> IWA, std::int32_t nbdy);

// Reports a synchronisation point (its label blank-padded to 32 characters); a refusal is
// reported through `hla_bridge_failure` with error length 120.
void hla_sync(std::string_view label, std::int32_t lpu, std::int32_t& ierr);

// Sizes every object table from the system's counts (one entry at least), each entry -1, the
// single objects -1. Throws std::bad_alloc when the tables do not fit.
void hla_size_object_tables(layout::RecordOf<sysdb::isys::kLayout, const std::int32_t> isys);

// A 120-character text of the text array at word `first` (30 words), into `buf`; the view is
// the text without trailing blanks.
std::string_view hla_text(View1<const std::int32_t> texts, std::int64_t first,
                          std::array<char, 120>& buf);

}  // namespace orva
