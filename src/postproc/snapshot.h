// Item 4 of the post-processing program, "Snap shot of bodies": the bodies' outlines, their
// positioning elements and the couplings at the static position or at chosen instants of the
// simulation, with the sea surface along a line, stored as one plot or written as the animation
// files of the outside viewer GLview.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "postproc/stored_series.h"
#include "records/keyed_records.h"

namespace orva {

// The loaded run a snapshot draws.
struct SnapshotRun {
  std::span<std::int32_t> iwa;
  std::span<std::int32_t> ipdms;
  std::span<const std::int32_t, keyed::kKeyWords> key;
  std::int32_t nresp = 0;    // channel groups per object
  bool ldyn = false;         // dynamic results are loaded
  std::string_view sysid;    // for the plot texts
  std::string_view iniid;
};

// What the dialog of a snapshot chose.
struct SnapshotChoice {
  std::int32_t modres = 2;  // 2 static configuration, 3 dynamic snapshot
  std::int32_t iproj = 4;   // 1 Y-Z, 2 X-Z, 3 X-Y, 4 X-Y-Z
  std::int32_t jbdy = 0;    // 0 all bodies
  std::int32_t ncurv = 0, nelm = 0, ncpl = 0;
  bool lwave = false, glview = false;
  std::int32_t nwav = 0, nperp = 1;
  float theta = 0.0f, a1 = -500.0f, a2 = 500.0f, c1 = -500.0f, c2 = 500.0f;
  std::int32_t nchan = 0;
  std::string title = std::string(32, ' ');
  std::string response = std::string(80, ' ');
};

// The channel of motion component ICOMP (1..6) of body IBDY in channel group IRESP (29..33):
// its series number in IRESULT, 0 with ierr -2 (and the "NO RESPONSE STORED" lines) when the
// body stores none; another group: ierr -1 and ERRMES "IDCHCK".
void IDCHCK(std::int32_t ICOMP, std::int32_t IRESP, std::int32_t IBDY, std::int32_t NRESP,
            std::span<const std::int32_t> CHTAB, std::span<const std::int32_t> ICHST,
            std::int32_t& IRESULT, std::int32_t IBATCH, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

// The dialog of a snapshot; the channel list (array 900) and the selection table (901) are
// filled for a dynamic snapshot. ierr 0, or -1 after ERRMES "RIDSNS".
void RIDSNS(const SnapshotRun& run, SnapshotChoice& choice, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t LPU,
            std::int32_t& ierr);

// Arrays 902-909 of a snapshot. ierr 0, or -1 after the allocation's report (label the array).
void SNSALC(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, std::int32_t NSPR,
            std::int32_t NCHAN, std::int32_t NINST, std::int32_t NBDY, std::int32_t MODRES,
            std::int32_t NPTOT, std::int32_t NCTOT, std::int32_t IPROJ, std::int32_t LPU,
            std::int32_t& ierr);

// The points per curve and the plot control words, then the plot stored. NPC: the points of the
// curves of one instant (geometry curves, 2 per element and coupling, NWAV for the wave line).
// ierr 0, or -1 with ERRMES "SNSPRI" (302-314 by control word, 400 the storing).
void SNSPRI(std::int32_t IPROJ, std::span<const std::int32_t> NPC, std::int32_t NINST,
            std::int32_t NPTOT, std::int32_t NCTOT, std::span<std::int32_t> NPCURV,
            std::span<const float> X, std::span<const float> Y, std::span<const float> Z,
            std::int32_t LPU, std::int32_t& ierr);

// Item 4: ierr 0, or -1 after ERRMES "SNAPSH" with the label of the failing step.
void SNAPSH(const SnapshotRun& run, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IBATCH, std::int32_t ITERM, const TestPrintTable& test,
            std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
