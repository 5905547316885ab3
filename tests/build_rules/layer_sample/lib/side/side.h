/*
 * Adds one to the mid area's result: 2 + 1 = 3.
 */
#pragma once
#include "lib/mid/mid.h"

inline int SampleSide() { return SampleMid() + 1; }
