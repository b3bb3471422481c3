// The static program's initial-condition file (the whole system data base on a DMS file, read
// back by REAINI in every later program) and the work arrays that the force routines shared with
// the dynamic program expect in the static program's store.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// A file written beside the initial-condition file under a temporary name (the body-system save
// file): WRIINI renames it to its final name together with the initial-condition file, and
// removes it when the write fails, so that the two never disagree.
struct CompanionFile {
  std::string temporary;
  std::string final_name;
};

// The temporary name a rewritten file is written under before it replaces `name`.
std::string temporary_name(std::string_view name);

// Writes the initial-condition file of SYSID and INIID (INIID is asked for, or replaced by
// BATCH_INI_ID in a batch-command run): the book-keeping image from record 1, then arrays 11-99
// and 150-649 that hold storage, each from a record boundary. ITEXT and IFNAM are the text and
// file-name arrays (DMS arrays 13 and 14) of IWA; the file's name goes into slot 4 of IFNAM and
// PRIFIL into slot 8. INI_FILE_FLAG: the store already defines the file of unit 16 (in), and
// true after a successful write. The file is written under a temporary name and renamed over the
// old one only when the whole image is written; COMPANION, when given, is renamed with it.
// ierr: 0, or -1 after ERRMES "WRIINI" with the failed step's label (50 identifier, 100 open,
// 150 description, 200 image, 205/210 file definition, 220 assignment, 230 arrays, 240 final
// image).
void WRIINI(std::string_view SYSID, std::string& INIID, std::span<std::int32_t> IWA,
            bool& INI_FILE_FLAG, std::span<std::int32_t> ITEXT, std::span<std::int32_t> IFNAM,
            std::string_view PRIFIL, std::int32_t NAMOPT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t LPU, std::int32_t& ierr, std::string_view BATCH_INI_ID = "",
            const CompanionFile* COMPANION = nullptr);

// Defines and allocates, in IWA's store, the twenty work arrays of the static force evaluation
// (661, 662, 664, 666, 667, 715, 672, 673, 677, 86, 682, 683, 684, 650, 657, 721, 722, 724, 785,
// 100), their start indexes going into IPDMS, and sets IKEY word 87 (a body with drift forces)
// and word 133 (the work length of array 672). IKEY, KBDY, RBDY (read as integers) and IIRWAV
// are the system data base's arrays. ierr: 0, or -1 after ERRMES "DMSDYNSTA" with the number of
// the array that could not be had (the arrays before it stay defined).
void DMSDYNSTA(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, std::int32_t NRPRI,
               std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
               std::span<std::int32_t> IKEY, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
               std::int32_t NIRBDY, std::span<const std::int32_t> RBDY,
               std::span<const std::int32_t> IIRWAV, std::int32_t LPU, std::int32_t& ierr);

// Clears the work word (word 9) of every time-dependent-mass record of the NBDY bodies before
// the initial-condition file is written.
void ZKTDM9(std::int32_t NBDY, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
            std::span<std::int32_t> KTDM);

}  // namespace orva
