#pragma once
// The reader library's numbered texts.
#include <cstdint>
#include <string>

#include "platform/core/string_table.h"

namespace qdr {

inline constexpr int32_t kStrReaderNotAvailable = 1;  // "No reader is available for "
inline constexpr int32_t kStrNotAvailableName = 2;    // "Not Available"
inline constexpr int32_t kStrErrorLoadingFile = 3;    // "Error Loading File: "
inline constexpr int32_t kStrMayNotBeValid = 4;       // " may not be a valid "
inline constexpr int32_t kStrIsNotValid = 5;          // " is not a valid "
inline constexpr int32_t kStrFileContinue = 6;        // " file! Continue?"

const platform::StringTable& ReaderStrings();
inline const std::string& ReaderString(int32_t id) { return ReaderStrings().Get(id); }

}  // namespace qdr
