#pragma once

#include "../base/units.h"
#include "../dynamics/motion.h"
