#pragma once
// The lowest area of the sample: includes nothing.
inline int SampleLow() { return 1; }
