// A low source that calls up into high: allowed only as a named exception.
#include "lib/high/high.h"

int SampleReachesUp() { return SampleHigh(); }
