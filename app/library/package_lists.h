#pragma once
// The package editor's lists: the library folder's packages read from the first lines of each
// file (name and pin count), and the product's packages indexed by the source of their outlines
// with the counts line over the packages grid.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qsb {
class GCPackages;
}

namespace qx {

// The pin count read from the file's first lines (all of them for a limit of 0 or less; at most
// limit + 1 lines otherwise); `name` receives the package name when a "<Name>" line comes first.
// -1 when no "<Package>" line was read, 0 when no usable pin count followed it or the file cannot
// be read.
int32_t pfReadPackageFileHeader(const std::string& path, std::string& name, int32_t lineLimit);
// "&amp;", "&gt;", "&lt;", "&quot;" and "&pipe;" decoded, in that order.
std::string pfUnescapeXMLText(std::string_view text);

struct LibraryListEntry {
  std::string name;
  int32_t pins = 0;
  std::string path;
};
// The file index reached in a folder and that folder's last index.
using LibraryListProgress = std::function<void(int32_t value, int32_t maximum)>;
// The package files of the folders (the first listing of a file name wins) whose first 11 lines
// hold "<Package>"; `progress` hears each index of a folder of 2 to 32766 files.
std::vector<LibraryListEntry> psListLibraryPackages(const std::vector<std::string>& folders,
                                                    const LibraryListProgress& progress = {});

// Positions (1-based) of the packages by source: 0 all, 1 "Part", 2 "CAD", 3 "Library", 4 "Edit",
// 5 "Merge Fail" (also counted under "CAD").
struct PackageSourceIndex {
  std::vector<int32_t> lists[6];
};
PackageSourceIndex psBuildSourceIndex(const qsb::GCPackages* packages,
                                      const std::vector<std::string>& mergeFails);
// "Part: n, CAD: n, Library: n, Edit: n, Merge Fail: n".
std::string SourceCountsLine(const PackageSourceIndex& index);

}  // namespace qx
