// Word positions of the system data base that the readers build in the work array.
//
// The data base is a set of data-management arrays; the pointer table IPDMS holds, per array
// number, its typed start index (integer, single-precision or double-precision view of the work
// array). Every position here is 1-based and counted in elements of the array's view. Code that
// reads the data base names its words through these tables instead of repeating offsets; the
// readers of the system description add the words they fill.
//
// The layouts come in one header per record family; this header gathers them all, for the
// dumps. A file that reads the records of some families includes those families.
#pragma once

#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/sysdb_turbines_lines.h"
