#include "low/Low.h"
#include "engine/core/Log.h"
#include "high/High.h"
#include <vector>
