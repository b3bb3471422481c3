#include "tanks/tank_model.h"

#include <memory>

#include "base/module_state.h"

namespace orva {
namespace {

void reset_tank_model() {
  // Built on the heap: the model is too large for a temporary on the stack.
  const auto fresh = std::make_unique<TankModel>();
  tank_model() = *fresh;
}

}  // namespace

TankModel& tank_model() { return module_instance<TankModel>(reset_tank_model); }

void TankModel::size_arrays(std::int32_t ntank, std::int32_t maxpor) {
  NTANK = ntank;
  MAXPOR = maxpor;
  MAXPLP = 2 * maxpor;
  MAXCPE = 2 * maxpor;
  MAXSTA = kMaxStations;
  MAXSPT = kMaxSectionPoints;
  MAXCMP = 1;
  const std::int32_t t = ntank, p = MAXPLP, c = maxpor, s = MAXSTA, k = MAXSPT;
  for (auto* a : {&TKXREF_, &TKYREF_, &TKZREF_, &TKWRK1_, &TKWRK2_}) a->resize({t});
  for (auto* a : {&TKNPLP_, &TKNCON_, &CNPRFN_}) a->resize({t});
  for (auto* a : {&CMVOL_, &CMXCG_, &CMYCG_, &CMZCG_, &CMXMIN_, &CMXMAX_, &CMYMIN_, &CMYMAX_,
                  &CMZMIN_, &CMZMAX_, &CMLEN_, &CMBRE_, &CMHEI_}) {
    a->resize({MAXCMP, t});
  }
  CMPERM_.resize({MAXCMP, t});
  CMPLST_.resize({MAXCMP, MAXCPE, t});
  CMPKND_.resize({MAXCMP, MAXCPE, t});
  for (auto* a :
       {&PPVOL_, &PLMC01_, &PLMC02_, &PLMC03_, &PLMC04_, &PLMC05_, &PLMC06_, &PLMC07_, &PLMC08_}) {
    a->resize({p, t});
  }
  for (auto* a : {&PPCDON_, &PSCC04_, &PSCC05_, &PSCC06_, &PSCC07_, &PSCC08_, &PSCC09_, &PSCC10_})
    a->resize({p, t});
  PLMC09_.resize({p, 6, t});
  PSCC01_.resize({p, s, k, 2, t});
  PSCC02_.resize({p, s, t});
  PSCC03_.resize({p, s, t});
  for (auto* a : {&CNAXIS_, &CNNSEC_, &CNCDON_, &CNWRK2_}) a->resize({c, t});
  for (auto* a : {&CNX1_, &CNY1_, &CNZ1_, &CNX2_, &CNY2_, &CNZ2_, &CNWRK1_, &CLMC01_, &CLMC02_,
                  &CLMC03_, &CLMC04_, &CLMC05_, &CLMC06_, &CLMC07_, &CLMC08_}) {
    a->resize({c, t});
  }
  CNAPOS_.resize({c, 12, t});
  CNSFLG_.resize({c, 12, t});
  CNCENT_.resize({c, 12, 2, t});
  CNSAXS_.resize({c, 12, 2, t});
  CLMC09_.resize({c, 6, t});
  CSCC01_.resize({c, s, k, 2, t});
  CSCC02_.resize({c, s, t});
  CSCC03_.resize({c, s, t});
  for (auto* a : {&CPRF01_, &CPRF02_, &CPRF03_, &CPRF04_}) a->resize({14, 3, t});
}

void TDM_DEF(std::int32_t NTANK, std::int32_t MAXPOR) {
  TankModel& m = tank_model();
  if (!m.allocated) {
    // Every array starts zero-filled, the four the integration reads first among them.
    m.size_arrays(NTANK, MAXPOR);
    m.allocated = true;
    return;
  }
  // A later system may hold more tanks or portions than the first build sized for: grow
  // rather than let its builds write outside the arrays.
  if (NTANK > m.NTANK || MAXPOR > m.MAXPOR) {
    m.size_arrays(NTANK > m.NTANK ? NTANK : m.NTANK, MAXPOR > m.MAXPOR ? MAXPOR : m.MAXPOR);
  }
}

void WLINBUF() {
  TankModel& m = tank_model();
  m.linbuf = m.lines;
}

void RLINBUF() {
  TankModel& m = tank_model();
  m.lines = m.linbuf;
}

void restore_station_positions() {
  TankModel& m = tank_model();
  m.lines.hdr = m.linbuf.hdr;
  m.lines.st.NSTAT = m.linbuf.st.NSTAT;
  m.lines.st.xstat = m.linbuf.st.xstat;
}

}  // namespace orva
