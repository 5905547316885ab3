#pragma once
// mid and side share a level: each may include the other.
#include "lib/side/side.h"
