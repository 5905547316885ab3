#pragma once
// The engine's numbered texts: run texts, instructions and margin notes of the steps.
#include <cstdint>
#include <string>

#include "platform/core/string_table.h"

namespace ventrix {

const platform::StringTable& EngineStrings();
// The entry's text before its first ":" (the whole text when it has none); "" for no entry.
std::string gfGetResStringHead(int32_t number);

}  // namespace ventrix
