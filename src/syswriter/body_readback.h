// Reading one body back from a system description file into the input program's body storage,
// with the static program's own body reader, and taking its data groups over one by one.
//
// The reader's arrays live in a store of their own (the reader's store), laid out inside one
// array of the input program's store and numbered as the static program numbers its data base:
// the reader's array k stands for array 100 + k of the input program (the key record 111 is the
// reader's system control array 11, its body record 120 the reader's array 20, and so on), so the
// reader's book-keeping can never reach the input program's own arrays.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

namespace readback {
// The input program's array that holds the reader's store while a body is read back.
inline constexpr std::int32_t kReaderStoreArray = 100;
// The reader's array k is the input program's array k + kArrayOffset.
inline constexpr std::int32_t kArrayOffset = 100;
// Arrays the reader's store can hold (its highest number is 261 - kArrayOffset).
inline constexpr std::int32_t kReaderArrays = 161;
inline constexpr std::int32_t kKeyRecord = 111;
inline constexpr std::int32_t kKeyWords = 250;
inline constexpr std::int32_t kScratchWords = 1000;
inline constexpr std::int32_t kListedBodies = 20;

// Entry n: the typed start of array n (input program's numbering) in the reader's store, or
// absent (0) when the array is not laid out.
class PositionTable {
 public:
  static constexpr std::int32_t kEntries = 400;
  void clear() { entries_.fill(0); }
  bool present(std::int32_t n) const { return n >= 1 && n <= kEntries && at(n) > 0; }
  std::int32_t get(std::int32_t n) const { return n >= 1 && n <= kEntries ? at(n) : 0; }
  void set(std::int32_t n, std::int32_t start);
  // Entries 101..400: the reader's own view of the table, entry k for its array k.
  std::span<std::int32_t> reader_entries();

 private:
  std::int32_t at(std::int32_t n) const;
  std::array<std::int32_t, kEntries> entries_{};
};
}  // namespace readback

// Lists the bodies of the system description file of SYSID, asks which one to read, reads it
// with the static program's body reader in two passes and lets PUTBDY take its groups over into
// the body storage of `iwa` (the input program's store). BODYID (8 characters) returns the
// body's identifier ("XXXX" and four blanks beyond the twentieth body). IFILE, IRESU: dialogue
// amounts; IBATCH: batch switch; ITERM: terminal; NRPRI, PRINAM, IPRAMT: test print; IUNIT: print
// unit. ierr: 0, or -1 after a failure reported under RESYST, DMSBDY or PUTBDY; the reader's
// arrays are freed and the file is closed on every path.
void RESYST(std::span<std::int32_t> iwa, std::string_view SYSID, std::string_view INIID,
            std::string& BODYID, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t IBATCH,
            std::int32_t ITERM, std::int32_t NRPRI, std::span<const std::string> PRINAM,
            std::span<const std::int32_t> IPRAMT, std::int32_t IUNIT, std::int32_t& ierr);

// Lays out the reader's arrays in the reader's store `rwa` from the key record IKEY (the
// reader's array 11) and enters their starts in IPDMS. Each array gets at least the room the
// static program's own layout gives it, in its element size. ierr -1 after a failed definition,
// reported with the label of the failing row.
void DMSBDY(std::span<std::int32_t> rwa, std::span<const std::int32_t> IKEY,
            readback::PositionTable& IPDMS, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

// Offers every group the reader read (the reader's store, array kReaderStoreArray of `iwa`, its
// arrays through IPDMS) for take-over into the body storage of `iwa`, in the fixed order, with
// the "already defined" rules; copies what is taken over. An input array whose size differs
// from the size read is released and defined again (the reader's store may move with it).
void PUTBDY(std::span<std::int32_t> iwa, const readback::PositionTable& IPDMS, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t ITERM, std::int32_t NRPRI, std::span<const std::string> PRINAM,
            std::span<const std::int32_t> IPRAMT, std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
