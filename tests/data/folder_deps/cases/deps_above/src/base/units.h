#pragma once

#include "dynamics/motion.h"
