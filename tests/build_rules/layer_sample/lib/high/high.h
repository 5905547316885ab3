/*
 * Adds the results of both lower areas: 2 + 1 = 3.
 */
#pragma once
#include "lib/low/low.h"
#include "lib/mid/mid.h"

inline int SampleHigh() { return SampleMid() + SampleLow(); }
