#pragma once
// Both stores' pages, for code that opens either.
#include "ui/pages/PrimaryStorePage.h"
#include "ui/pages/SecondaryStorePage.h"
