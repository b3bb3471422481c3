// The body system: one body per body of the system description, numbered like them from 1, and
// the program's one instance of it. The static program builds it while reading the system
// description and writes it to the body-system save file; the initial-condition readers rebuild
// it from that file.
//
// Body i is reached through body(i) only, which stops the run on a number outside the bodies.
#pragma once

#include <cstdint>
#include <string_view>

#include "bodysystem/body.h"
#include "bodysystem/owned_array.h"
#include "geometry/class_protocol.h"

namespace orva {

// The name every caller gives the save file; it lies in the current directory.
inline constexpr std::string_view kBodySystemFile = "KvorlinForOrva.dat";

class KVORLIN_NEWORVA_BODYSYSTEM : public KvorlinClass<KVORLIN_NEWORVA_BODYSYSTEM> {
 public:
  // Every body, then the array (absent afterwards), the name and the description.
  void DESTROY() override;
  // Name "bodySystem"; nothing else.
  void DEFAULT_INITFROMSINGLE() override;

  // max(n, 0) new bodies named bodyArray_1 .. bodyArray_n, their models new and unnamed;
  // everything held before is gone.
  void INIT_KVORLIN_NEWORVA_BODYSYSTEM(std::int32_t n);

  // Writes the save file `fileName` afresh (through a temporary file renamed over it). A file
  // that cannot be written stops the run (ProgramStop) with a message naming it.
  void TEMPORARY_SAVE(std::string_view fileName) const;
  // Rebuilds the body system from the save file `fileName`, opened read-only. A missing file, a
  // file that ends early and a field that holds no number stop the run with a message naming
  // the file and the line; errors of the class library raised while rebuilding (a mesh file
  // gone, a tank refusing its values) are counted and taken out of the exception list, and any
  // stops the run after the file was read to its end.
  void TEMPORARY_LOAD(std::string_view fileName);

  // Body i (from 1). A number outside the body array stops the run (ProgramStop) with a
  // message naming it.
  KVORLIN_ENTITY_BODY& body(std::int32_t i);
  const KVORLIN_ENTITY_BODY& body(std::int32_t i) const;
  const OwnedArray<KVORLIN_ENTITY_BODY>& bodyArray() const { return bodyArray_; }

 private:
  void check_body_number(std::int32_t i) const;

  OwnedArray<KVORLIN_ENTITY_BODY> bodyArray_;
};

namespace KVORLIN_NEWORVA_MODULE {
// The program's one body system (new at start and after the module state's reset).
KVORLIN_NEWORVA_BODYSYSTEM& bodySystem();
}  // namespace KVORLIN_NEWORVA_MODULE

}  // namespace orva
