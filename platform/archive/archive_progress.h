#pragma once
// Unpacking that shows its progress and can be cancelled: the progress is told the bytes read
// from the archive (or compressed) file so far, at each entry and every 64 KiB unpacked, and
// answers false to cancel. A cancelled unpacking ends with the problem kUnpackCancelled (the
// reason DecompressFile gives), and the file being written is removed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/archive/archiver.h"

namespace platform {

using UnpackProgress = std::function<bool(uint64_t archiveBytesRead)>;

inline constexpr const char* kUnpackCancelled = "cancelled";

ExtractResult ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& into,
                             const ArchiveLimits& limits, const UnpackProgress& progress);

bool DecompressFile(const std::filesystem::path& source, const std::filesystem::path& target,
                    uint64_t maxBytes, std::string& reason, const ArchiveLimits& limits,
                    const UnpackProgress& progress);

}  // namespace platform
