#pragma once
// The pick radius: how far from the pointer, in model units, a click, a snap and every line, pad or
// polygon search looks. One value for the whole process; the views set it (MouseSearchRadius) and
// every search reads it here. A search that needs a radius of its own takes it as an argument
// instead of changing this one.

namespace qsb {

inline constexpr float kDefaultPickRadius = 0.02f;

float PickRadius();
void SetPickRadius(float radius);

}  // namespace qsb
