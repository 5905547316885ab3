#pragma once
// The control library's numbered texts (messages, section names, part type words, colour names).
#include "platform/core/string_table.h"

namespace qsb {

const platform::StringTable& LibraryStrings();

}  // namespace qsb
