// The work storage of the line statics while a positioning element's winch is run: the integer
// and real work arrays in the store, sized from the line's record and the system key, and the
// line's entry in the profile array.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/views.h"

namespace orva {

class WinchWorkArea {
 public:
  // Allocates the work arrays for the catenary line of integer record KELM (its sizes already
  // checked by the caller). A failed allocation gives ierr -1 and ERRMES `name` with label 104
  // or 105, and ok() false.
  WinchWorkArea(std::span<std::int32_t> IWA, std::span<const std::int32_t> ISYS,
                std::span<const std::int32_t> KELM, std::string_view name, std::int32_t lpu,
                std::int32_t& ierr);
  ~WinchWorkArea();
  WinchWorkArea(const WinchWorkArea&) = delete;
  WinchWorkArea& operator=(const WinchWorkArea&) = delete;

  bool ok() const { return ok_; }
  // One characteristic computation of element IELM by CONADM in the work arrays; ierr is
  // CONADM's.
  void run(std::int32_t IELM, std::span<std::int32_t> KELM, std::span<float> RELM,
           std::span<const float> POS, std::span<const float> ENV, std::int32_t lscr,
           std::int32_t IQUIET, std::int32_t lpu, std::int32_t& ierr);
  // Clears and frees the work arrays; the destructor does it when not done before.
  void release();

 private:
  std::span<std::int32_t> iwa_;
  bool held_ = false, ok_ = false;
  View1<std::int32_t> iwork_;
  View1<float> rwork_;
  std::span<float> profiles_;
  std::int32_t npth_ = 0, nptv_ = 0, nbuoyw_ = 0;
};

}  // namespace orva
