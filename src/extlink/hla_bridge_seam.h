// The one place where the federate (hla_federate.h) reaches the flat bridge entries: a table of
// the entries, the ambassador start and the error texts included, which holds the Java entries
// unless a test puts others in their place (a fake federation). HLA_GM and INIJVM call through
// it and so run unchanged against either.
#pragma once

#include <cstdint>

#include "extlink/hla_bridge.h"
#include "extlink/java_bridge.h"

namespace orva {

struct HlaBridgeEntries {
  decltype(&initHLAAmbassador) init_ambassador = &initHLAAmbassador;
  decltype(&HLAF_ENABLED) ENABLED = &HLAF_ENABLED;
  decltype(&HLAF_GETERROR) GETERROR = &HLAF_GETERROR;
  decltype(&HLAF_GETDETAILEDERROR) GETDETAILEDERROR = &HLAF_GETDETAILEDERROR;
  decltype(&HLAF_JOIN) JOIN = &HLAF_JOIN;
  decltype(&HLAF_JOINDUM) JOINDUM = &HLAF_JOINDUM;
  decltype(&HLAF_RESIGN) RESIGN = &HLAF_RESIGN;
  decltype(&HLAF_SYNC) SYNC = &HLAF_SYNC;
  decltype(&HLAF_GETCLSH) GETCLSH = &HLAF_GETCLSH;
  decltype(&HLAF_GETCLSAH) GETCLSAH = &HLAF_GETCLSAH;
  decltype(&HLAF_PUBLISHCA) PUBLISHCA = &HLAF_PUBLISHCA;
  decltype(&HLAF_SUBSCRIBECA) SUBSCRIBECA = &HLAF_SUBSCRIBECA;
  decltype(&HLAF_REGISTEROBJ) REGISTEROBJ = &HLAF_REGISTEROBJ;
  decltype(&HLAF_INITIALIZEOBJA) INITIALIZEOBJA = &HLAF_INITIALIZEOBJA;
  decltype(&HLAF_GETASIZE) GETASIZE = &HLAF_GETASIZE;
  decltype(&HLAF_GETINTA) GETINTA = &HLAF_GETINTA;
  decltype(&HLAF_GETFLOATA) GETFLOATA = &HLAF_GETFLOATA;
  decltype(&HLAF_GETDPA) GETDPA = &HLAF_GETDPA;
  decltype(&HLAF_GETCHARA) GETCHARA = &HLAF_GETCHARA;
  decltype(&HLAF_UPDATEINTA) UPDATEINTA = &HLAF_UPDATEINTA;
  decltype(&HLAF_UPDATEFLOATA) UPDATEFLOATA = &HLAF_UPDATEFLOATA;
  decltype(&HLAF_UPDATEDPA) UPDATEDPA = &HLAF_UPDATEDPA;
  decltype(&HLAF_UPDATECHARA) UPDATECHARA = &HLAF_UPDATECHARA;
  decltype(&HLAF_ISAUPDATED) ISAUPDATED = &HLAF_ISAUPDATED;
  decltype(&HLAF_GETAUPDATETIME) GETAUPDATETIME = &HLAF_GETAUPDATETIME;
  decltype(&HLAF_SENDOBJUPDATES) SENDOBJUPDATES = &HLAF_SENDOBJUPDATES;
  decltype(&HLAF_SENDTSOBJUPDATES) SENDTSOBJUPDATES = &HLAF_SENDTSOBJUPDATES;
  decltype(&HLAF_GETOBJ) GETOBJ = &HLAF_GETOBJ;
  decltype(&HLAF_DIVESTAO) DIVESTAO = &HLAF_DIVESTAO;
  decltype(&HLAF_ACQUIREAO) ACQUIREAO = &HLAF_ACQUIREAO;
  decltype(&HLAF_INQUIREAO) INQUIREAO = &HLAF_INQUIREAO;
  decltype(&HLAF_REQTIMEADV) REQTIMEADV = &HLAF_REQTIMEADV;
};

// The program's table; reset_all_module_state() puts the Java entries back.
HlaBridgeEntries& hla_bridge_entries();

}  // namespace orva
