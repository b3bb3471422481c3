// The defaults file of the current directory, read by the program start.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "runadmin/defaults_file.h"

using namespace orva;

// Hands the input to DEFLT as ORVA_DEF.DAT and checks the four texts it returns. They start empty
// and ierr is not looked at, so they must have their full lengths even when DEFLT reports an
// error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("ORVA_DEF.DAT", fuzz::chars(data, size));
  std::string sysid, iniid, batfil, runfil;
  std::int32_t ibatch = 0;
  std::int32_t ierr = 0;
  DEFLT(sysid, iniid, batfil, runfil, ibatch, 6, ierr);
  fuzz::require(sysid.size() == 8 && iniid.size() == 8 && batfil.size() == 72 &&
                    runfil.size() == 72,
                "the texts keep their lengths");
  return 0;
}
