// What an import has taken apart, so that a failure leaves no group described by index and status
// words whose storage was released: each kind whose arrays were released is recorded, and unless
// the import registers its groups (commit), leaving marks every recorded kind absent.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The hydrodynamic data kinds an importer releases and defines anew.
enum class ImportKind : std::int32_t {
  kAddedMassDamping,
  kExcitation,
  kMotionTrf,
  kDrift,
  kDriftDamping,  // either method's array
  kQtf,
};

class ImportTransaction {
 public:
  // iwa: the work array holding the body tables (looked up by array number when needed, since
  // releases move arrays). Messages go to the print unit and the terminal.
  ImportTransaction(std::span<std::int32_t> iwa, std::int32_t iprint, std::int32_t iterm)
      : iwa_(iwa), iprint_(iprint), iterm_(iterm) {}
  ~ImportTransaction() { roll_back(); }
  ImportTransaction(const ImportTransaction&) = delete;
  ImportTransaction& operator=(const ImportTransaction&) = delete;

  // Call before the kind's first array is released.
  void releasing(ImportKind kind);
  // The import registered its groups: nothing is left to undo.
  void commit() { released_ = 0; }
  // Marks every recorded kind absent (its index and status words 0) and names the groups
  // removed in one line on the print file and the terminal; nothing when none is recorded.
  void roll_back();

 private:
  std::span<std::int32_t> iwa_;
  std::int32_t iprint_;
  std::int32_t iterm_;
  std::uint32_t released_ = 0;  // one bit per kind
};

}  // namespace orva
