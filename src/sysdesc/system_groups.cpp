// The reader frame and the groups read at the top level: the system description and the links.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/print_helpers.h"
#include "runadmin/card_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/unit_texts.h"
#include "store/dms.h"
#include "sysdesc/reader_cards.h"
#include "sysdesc/system_reader.h"

namespace orva {

namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace env = sysdb::env;

namespace {

void heading(std::initializer_list<std::string_view> lines, std::int32_t lpu) {
  for (const auto line : lines) PRITEX(line, lpu);
}

// The port stands right-aligned in columns 49-53.
std::string port_line(std::int32_t port) {
  // The text before the number is 48 characters and an int needs at most 11, so 80 is enough even
  // when the number outgrows its five columns.
  char buf[80];
  std::snprintf(buf, sizeof buf, " Port number . . . . . . . . . . . . . . . .  = %5d", port);
  return buf;
}

}  // namespace

// Scan 1 consumes the three description lines and skips the rest of the group, storing nothing;
// its caller passes empty spans for SYSCON and ITXARR. Scan 2 reads the same cards again and
// stores texts, unit names and constants. A failed card read returns at once, while a value out of
// range lowers ierr by one and the reading goes on.
void RESYDE(std::span<std::int32_t> ISYS, std::span<float> SYSCON, std::span<std::int32_t> ITXARR,
            std::int32_t ISCAN, std::int32_t IFILE, std::int32_t IUNIT, std::int32_t& ierr) {
  const auto isys = layout::record_view(sy::kLayout, View1<std::int32_t>(ISYS));
  const auto con = layout::record_view(env::kLayout, View1<float>(SYSCON));
  std::string line;
  if (ISCAN == 1) {
    for (int k = 0; k < 3; ++k) {
      if (!read_description_line(line, 60, "RESYDE", 500, IUNIT, ierr)) return;
    }
    FRCARD();
    // The card skipped to stays current, so the group search of the caller starts on it.
    FRSKIP(0);
    return;
  }
  const bool echo = IFILE >= 2;
  PRILFD(2, IUNIT);
  heading({"=============================", "=============================",
           "== SYSTEM DESCRIPTION ORVA ==", "=============================",
           "============================="},
          IUNIT);
  if (echo) {
    PRILFD(2, IUNIT);
    heading({"SYSTEM DESCRIPTION TEXT - TXSYS", "-------------------------------"}, IUNIT);
    PRILFD(1, IUNIT);
  }
  const View1<std::int32_t> texts(ITXARR);
  for (std::int32_t k = 0; k < 3; ++k) {
    if (!read_description_line(line, 60, "RESYDE", 1000, IUNIT, ierr)) return;
    // 60 characters at four per word fill 15 words, so the three lines start at words 1, 16 and
    // 31.
    pack_text(texts, 1 + 15 * k, line, 15);
    if (echo) PRITEX(line, IUNIT);
  }
  FRCARD();
  if (echo) {
    PRILFD(2, IUNIT);
    heading({"Units and constants", "-------------------"}, IUNIT);
    PRILFD(1, IUNIT);
    PRITEX("Consistent units:", IUNIT);
    PRILFD(1, IUNIT);
  }
  // The values set here are the starting values that the card routines may replace.
  FixedText length(8, "m"), time(8, "s"), mass(8, "Mg");
  DECC1(length, 8);
  if (card_failed(ierr)) return;
  DECC1(time, 8);
  DECC1(mass, 8);
  if (card_failed(ierr)) return;
  if (echo) {
    PRITEX("Name for length unit. . . . . . . . - L      = " + length.str(), IUNIT);
    PRITEX("Name for time unit. . . . . . . . . - T      = " + time.str(), IUNIT);
    PRITEX("Name for mass unit. . . . . . . . . - M      = " + mass.str(), IUNIT);
  }
  pack_text(isys.part(sr::kLengthUnitName, 2), 1, length.view(), 2);
  pack_text(isys.part(sr::kTimeUnitName, 2), 1, time.view(), 2);
  pack_text(isys.part(sr::kMassUnitName, 2), 1, mass.view(), 2);
  // Has to come before the derived units and constants are printed, because their unit texts are
  // built from these three names.
  set_unit_names(length.view(), time.view(), mass.view());
  if (echo) {
    PRILFD(2, IUNIT);
    PRITEX("Some derived units:", IUNIT);
    PRILFD(1, IUNIT);
    PRITEX("Force . . . . . . . . . . . . . . . - F      = " + UNITTX("(F)"), IUNIT);
    PRITEX("Velocity. . . . . . . . . . . . . . - V      = " + UNITTX("(L/T)"), IUNIT);
    PRITEX("Acceleration. . . . . . . . . . . . - A      = " + UNITTX("(L/T*T)"), IUNIT);
    PRILFD(2, IUNIT);
    PRITEX("Physical constants:", IUNIT);
    PRILFD(1, IUNIT);
  }
  float grav = 9.81f, rhow = 1.025f, rhoa = 0.00125f, wakivi = 1.188e-6f, airkiv = 1.824e-5f;
  FRREA3(grav, rhow, rhoa);
  if (card_failed(ierr)) return;
  FRREA2(wakivi, airkiv);
  if (card_failed(ierr)) return;
  struct Constant {
    const char* text;
    const char* name;
    float value;
    const char* unit;
  };
  const Constant constants[] = {{"Gravitational constant", "GRAV", grav, "(A)"},
                                {"Water mass density", "RHOW", rhow, "(M/L**3)"},
                                {"Air mass density", "RHOA", rhoa, "(M/L**3)"},
                                {"Water kinematic viscosity", "WAKIVI", wakivi, "(L**2/T)"},
                                {"Air kinematic viscosity", "AIRKIV", airkiv, "(L**2/T)"}};
  for (const Constant& c : constants) {
    // Written as "greater than zero, else bad" so that a NaN counts as bad too. A bad constant is
    // printed even when the echo is off, and the loop goes on so that one run reports the bad ones
    // together.
    const std::int32_t bad = c.value > 0.0f ? 0 : 1;
    if (bad != 0) --ierr;
    if (echo || bad != 0) PRIREA(c.text, c.name, c.value, bad, c.unit, IUNIT);
  }
  con(env::GRAV) = grav;
  con(env::RHOW) = rhow;
  con(env::RHOA) = rhoa;
  con(env::WAKIVI) = wakivi;
  con(env::AIRKIV) = airkiv;
  // Dynamic viscosity is kinematic viscosity times density. With the starting values, water gives
  // 1.188e-6 * 1.025 = 1.2177e-6 and air gives 1.824e-5 * 0.00125 = 2.28e-8.
  con(env::WADYVI) = wakivi * rhow;
  con(env::AIDYVI) = airkiv * rhoa;
  if (echo) {
    PRILFD(2, IUNIT);
    PRITEX("Geographical data:", IUNIT);
    PRILFD(1, IUNIT);
  }
  FRCARD();
  float depth = 100.0f, dirslo = 0.0f, slope = 0.0f;
  FRREA3(depth, dirslo, slope);
  if (card_failed(ierr)) return;
  const std::int32_t bad = depth > 0.0f ? 0 : 1;
  if (bad != 0) --ierr;
  if (echo || bad != 0) PRIREA("Depth at global origin", "DEPTH", depth, bad, "(L)", IUNIT);
  if (echo) {
    PRIREA("Direction of bottom slope", "DIRSLO", dirslo, 0, "(DEG)", IUNIT);
    PRIREA("Bottom slope", "SLOPE", slope, 0, "(DEG)", IUNIT);
  }
  con(env::DEPTH) = depth;
  // The two angles are echoed in degrees above but stored in radians: 90 degrees becomes 1.5708.
  con(env::DIRSLO) = RAD(dirslo);
  con(env::SLOPE) = RAD(slope);
  // Leaves the card after the group current, which is where the search for the next group
  // identifier begins.
  FRCARD();
}

// Reads four cards in a fixed order: host name, port, federation name, federate name. The first
// scan steps over this group by counting cards in SystemRead::scan, so a card added here must be
// counted there as well.
void REHLAC(std::span<std::int32_t> ISYS, std::span<std::int32_t> ITXARR, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr) {
  const auto isys = layout::record_view(sy::kLayout, View1<std::int32_t>(ISYS));
  const View1<std::int32_t> texts(ITXARR);
  PRILFD(1, IUNIT);
  heading({"=====================================", "== HLA COMMUNICATION SPECIFICATION ==",
           "====================================="},
          IUNIT);
  if (IFILE < 2) PRILFD(2, IUNIT);
  std::string line;
  // One text line into words first..first+29; false at the end of the file.
  const auto text_line = [&](std::int32_t first, std::int32_t label, std::string_view title) {
    std::int32_t status = 0;
    READTX(line, 120, IUNIT, status);
    // End of file stops the group. Another bad status counts one error, leaves the words of that
    // text as they were and lets the next card be read, so the caller sees the failure in ierr and
    // not in an early return.
    if (status == -999) {
      ierr = -999;
      ERRMES("REHLAC", label, IUNIT, ierr);
      return false;
    }
    if (status != 0) {
      --ierr;
      return true;
    }
    // 120 characters fill 30 words, so the texts take words 181-210, 211-240 and 241-270 of
    // ITXARR.
    pack_text(texts, first, line, 30);
    if (IFILE >= 2) {
      PRITEX(title, IUNIT);
      PRITEX(line, IUNIT);
    }
    return true;
  };
  if (!text_line(181, 1000, "HLA HOSTNAME:")) return;
  FRCARD();
  std::int32_t port = isys(sr::kHlaPort);
  FRINT1(port);
  if (card_failed(ierr)) return;
  isys(sr::kHlaPort) = port;
  if (IFILE >= 2) write_line(IUNIT, port_line(port));
  if (!text_line(211, 3000, "HLA Federation name:")) return;
  if (!text_line(241, 3000, "HLA Federate name:")) return;
  if (IFILE >= 2) PRILFD(1, IUNIT);
  // Set after the last text, so a return at end of file or on a bad port leaves the link off. A
  // text that merely counted an error still gets here, with ierr already lowered.
  isys(sr::kHlaLinked) = 1;
  FRCARD();
}

// Reads the one port card. On failure the stored port and the link flag keep their values, one
// error is counted and the rest of the group is skipped, so the caller can go on with the next
// group.
void REKRIL(std::span<std::int32_t> ISYS, std::int32_t IFILE, std::int32_t IUNIT,
            std::int32_t& ierr) {
  const auto isys = layout::record_view(sy::kLayout, View1<std::int32_t>(ISYS));
  PRILFD(1, IUNIT);
  heading({"======================================", "== KRIL COMMUNICATION SPECIFICATION ==",
           "======================================"},
          IUNIT);
  FRCARD();
  std::int32_t port = isys(sr::kKrilPort);
  FRINT1(port);
  if (FRSTAT() < 0) {
    // The card skipped to stays current for the next group.
    write_line(IUNIT, " *** ERROR: Could not read KRIL port number");
    --ierr;
    FRSKIP(0);
    ERRMES("REKRIL", 1000, IUNIT, ierr);
    return;
  }
  isys(sr::kKrilPort) = port;
  if (IFILE >= 2) {
    PRILFD(2, IUNIT);
    write_line(IUNIT, port_line(port));
  }
  isys(sr::kKrilLinked) = 1;
  FRCARD();
}

}  // namespace orva
