/*
 * Adds one to the low area's result: 1 + 1 = 2.
 */
#pragma once
#include "lib/low/low.h"

inline int SampleMid() { return SampleLow() + 1; }
