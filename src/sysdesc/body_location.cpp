/*
 * Reads the position group of one body: the first scan passes over its cards, the second takes six
 * numbers from one card, echoes them as given and stores the angles as wrapped radians. The flag
 * is what tells a repeated group from a first one.
 */
#include "sysdesc/body_location.h"

#include "base/errmes.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "numerics/rotations.h"
#include "records/print_helpers.h"
#include "runadmin/print_pages.h"

namespace orva {

void RELOCA(std::span<float> POSINI, std::int32_t& IFLAG, std::int32_t ISCAN, std::int32_t IBDTYP,
            std::int32_t IFILE, std::int32_t IUNIT, std::int32_t& ierr) {
  if (ISCAN == 1) {
    FRSKIP(0);
    return;
  }
  PRILFD(2, IUNIT);
  PRITEX("========================", IUNIT);
  PRITEX("== BODY LOCATION DATA ==", IUNIT);
  PRITEX("========================", IUNIT);
  if (IFLAG != 0) {
    FRSKIP(0);
    PRILFD(1, IUNIT);
    write_line(IUNIT, " *** ERROR, LOCATION DATA HAS BEEN PREVIOUSLY READ FOR TTIS BODY");
    --ierr;
    ERRMES("RELOCA", 8200, IUNIT, ierr);
    return;
  }
  // It stays -1 if the card fails, so a later location group for this body is refused as a repeat.
  IFLAG = -1;
  const View1<float> pos(POSINI);
  float phi = 0.0f, theta = 0.0f, psi = 0.0f;
  FRCARD();
  FRREA6(pos(1), pos(2), pos(3), phi, theta, psi);
  if (FRSTAT() != 0) {
    --ierr;
    FRSKIP(0);
    return;
  }
  IFLAG = 1;
  // Done before the echo, so that the print shows the angles that are stored.
  if (IBDTYP == 3) phi = theta = 0.0f;
  if (IFILE >= 2) {
    PRILFD(2, IUNIT);
    PRIREA("GLOBAL X-COORDINATE", "XGLOB", pos(1), 0, "(L)", IUNIT);
    PRIREA("GLOBAL Y-COORDINATE", "YGLOB", pos(2), 0, "(L)", IUNIT);
    PRIREA("GLOBAL Z-COORDINATE", "ZGLOB", pos(3), 0, "(L)", IUNIT);
    PRIREA("ROTATION ABOUT GLOBAL X-AXIS", "PHI", phi, 0, "(DEG)", IUNIT);
    PRIREA("ROTATION ABOUT GLOBAL Y-AXIS", "THETA", theta, 0, "(DEG)", IUNIT);
    PRIREA("ROTATION ABOUT GLOBAL Z-AXIS", "PSI", psi, 0, "(DEG)", IUNIT);
  }
  pos(4) = PIPI(RAD(phi));
  pos(5) = PIPI(RAD(theta));
  pos(6) = PIPI(RAD(psi));
  FRCARD();
}

}  // namespace orva
