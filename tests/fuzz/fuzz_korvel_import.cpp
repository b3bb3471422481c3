// korvel's whole run on a WAMIT listing, as a user hands one over: the import in batch (every
// question's default), the retardation functions and the motion transfer functions, the body
// written over body 1 of a system description file; then korvel reads the body back from it in
// a run of its own, every group taken, and baldix reads the file. The last byte of an input chooses
// the listing's water depth and length scale (its header lines rewritten: 8 x 8 variations, the
// first of each the listing's own), the rest is the listing. An import korvel ends with status 0
// leaves a file both read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_static_dynamic.h"
#include "inputprog/korvel_driver.h"

using namespace orva;

namespace {

constexpr std::array<const char*, 8> kDepths = {"",          "infinite",  "50.000000", "20.000000",
                                                "200.00000", "5.5000000", "1000.0000", "0.0"};
constexpr std::array<const char*, 8> kScales = {"",          "1.000000",  "10.000000", "2.500000",
                                                "100.00000", "0.5000000", "31.600000", "7.0"};

// The listing with its header line `key` holding `value` after the key (unchanged when the
// value is empty or no line begins with the key).
std::string with_header(std::string listing, const std::string& key, const char* value) {
  if (*value == '\0') return listing;
  std::size_t start = 0;
  if (listing.compare(0, key.size(), key) != 0) {
    start = listing.find('\n' + key);
    if (start == std::string::npos) return listing;
    ++start;
  }
  const std::size_t end = listing.find('\n', start);
  listing.replace(start, (end == std::string::npos ? listing.size() : end) - start,
                  key + "  " + value);
  return listing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const std::string standin = fuzz::source_file("tests/data/vessel-standin.dat");
  fuzz::enter_scratch_folder();
  const std::uint8_t choice = data[size - 1];
  std::string listing(reinterpret_cast<const char*>(data), size - 1);
  listing = with_header(listing, " Water depth:", kDepths.at(choice & 7));
  listing = with_header(listing, " Length scale:", kScales.at((choice >> 3) & 7));
  fuzz::write_text("wamit.out", listing);
  fuzz::write_text("sys-VESSEL.dat", standin);
  fuzz::write_text("ORVA_DEF.DAT", "BATCH\nVESSEL\nOPER\n");
  for (const char* f : {"prk-VESSEL.lis", "prb-VESSEL.lis", "psc-VESSEL-OPER.lis"}) {
    std::filesystem::remove(f);
  }

  // Start; the body menu; the WAMIT import with every default (empty answers: a menu asks
  // again); the retardation functions at the default step and the motion transfer functions
  // (functions the listing gave already are kept: a question's default); body 1 of
  // sys-VESSEL.dat written with all groups; the body released; the end.
  const std::string defaults(60, '\n');
  const auto korvel = [](const std::string& answers) {
    return fuzz::run_whole_program(
        answers, [] { return fuzz::run_main(orva::run_korvel, "korvel"); }, "korvel");
  };
  const fuzz::ProgramRun import = korvel("Y\nY\n1\nVESSEL 1\n2\n3\nY\nwamit.out\n" + defaults +
                                         "0\n4\n1\n\n\n3\n\n0\n7\n1\n\n1\n\n\n2\n0\n0\nY\n99\n");
  if (import.status != 0) return 0;
  // korvel reads body 1 back: once to learn how many groups it offers (each declined), then
  // with every group taken.
  const std::string start = "Y\nY\n1\nVESSEL 1\n2\n1\n1\n";
  const std::string end = "0\n0\nY\n99\n";
  const fuzz::ProgramRun probe = korvel(start + defaults + end);
  const std::size_t from = probe.screen.find("Specify body number to be read");
  // The group questions stand between the body number and the file's closing.
  const std::size_t to = probe.screen.find("SYSTEM DESCRIPTION FILE IS CLOSED", from);
  std::size_t offered = 0;
  for (std::size_t p = probe.screen.find("? (N)", from == std::string::npos ? 0 : from);
       from != std::string::npos && p < to; p = probe.screen.find("? (N)", p + 1)) {
    ++offered;
  }
  std::string every;
  for (std::size_t k = 0; k < offered; ++k) every += "Y\n";
  const fuzz::ProgramRun readback = korvel(start + every + defaults + end);
  if (readback.status != 0) fuzz::show_screen_tail(readback.screen);
  fuzz::require(probe.status == 0 && readback.status == 0,
                "korvel reads back the body it wrote from an accepted import");

  // baldix reads what korvel wrote and read back.
  fuzz::write_text("static.cmd", "READ_SYS\nSTA_EXIT\n");
  fuzz::write_text("ORVA_DEF.DAT", "BATCH\nVESSEL\nOPER\nstatic.cmd\n");
  const fuzz::ProgramRun baldix = fuzz::run_whole_program(
      "", [] { return fuzz::run_standard(baldix_program(), "baldix"); }, "baldix");
  if (baldix.status != 0) {
    fuzz::show_screen_tail(baldix.screen);
    std::fprintf(stderr, "%s\n", fuzz::read_file("prb-VESSEL.lis").c_str());
  }
  fuzz::require(baldix.status == 0, "baldix reads the file korvel wrote and read back");
  return 0;
}
