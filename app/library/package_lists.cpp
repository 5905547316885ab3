/*
 * Builds the data behind the package editor's two lists. The library side walks the folders in
 * order, reads the head of each file for a name and pin count, and keeps the files that show a
 * package. The other side sorts the positions of a product's packages by the source of their
 * outlines, and the counts line is formatted from that index. Nothing is kept between calls, so a
 * change in the files or packages shows only after a new build.
 */
#include "app/library/package_lists.h"

#include <algorithm>
#include <unordered_set>

#include "app/base/line_xml.h"
#include "app/library/package_library.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

// The search goes on behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, as it would match without end.
void PkgListReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

int32_t pfReadPackageFileHeader(const std::string& path, std::string& name, int32_t lineLimit) {
  int32_t result = -1;
  try {
    platform::FileTextReader file(path);
    std::string raw;
    int32_t read = 0;
    while (file.ReadLine(raw)) {
      ++read;
      const std::string_view line = platform::TrimBlanks(raw);
      if (platform::ContainsNoCase(line, "<Package>")) {
        result = 0;
      } else if (platform::ContainsNoCase(line, "<Name>")) {
        name = gfXMLGetValue(line, "Name");
      } else if (platform::ContainsNoCase(line, "<PinCount>")) {
        int32_t pins = 0;
        if (qsb::gfStrIsLong(gfXMLGetValue(line, "PinCount"), pins)) result = pins;
        break;
      }
      if (lineLimit > 0 && read > lineLimit) break;
    }
  } catch (const std::exception&) {
    // A file that fails to read counts as a package with 0 pins, so psListLibraryPackages still
    // lists it, under whatever name was read before the failure.
    return 0;
  }
  return result;
}

std::string pfUnescapeXMLText(std::string_view text) {
  std::string out(text);
  PkgListReplaceAll(out, "&amp;", "&");
  PkgListReplaceAll(out, "&gt;", ">");
  PkgListReplaceAll(out, "&lt;", "<");
  PkgListReplaceAll(out, "&quot;", "\"");
  PkgListReplaceAll(out, "&pipe;", "|");
  return out;
}

std::vector<LibraryListEntry> psListLibraryPackages(const std::vector<std::string>& folders,
                                                    const LibraryListProgress& progress) {
  std::vector<LibraryListEntry> list;
  std::unordered_set<std::string> listed;
  for (const std::string& folder : folders) {
    std::vector<std::string> files;
    gsListPackageFiles(folder, files);
    // The listing starts with one empty entry that the first file replaces, so an empty front
    // means a folder without package files.
    if (files.empty() || files.front().empty()) continue;
    const auto last = static_cast<int32_t>(files.size()) - 1;
    // Folders of more than 32765 files move no bar.
    const bool moves = progress && last > 0 && last < 32766;
    for (int32_t i = 0; i <= last; ++i) {
      const std::string& file = files[static_cast<size_t>(i)];
      // The name is taken before the header is read: a file without a package in an earlier folder
      // still hides its namesake in a later one.
      if (!file.empty() && listed.insert(file).second) {
        const std::string path = folder + "/" + file;
        std::string name;
        const int32_t pins = pfReadPackageFileHeader(path, name, 10);
        if (pins >= 0) list.push_back({pfUnescapeXMLText(name), pins, path});
      }
      if (moves) progress(i, last);
    }
  }
  return list;
}

PackageSourceIndex psBuildSourceIndex(const qsb::GCPackages* packages,
                                      const std::vector<std::string>& mergeFails) {
  PackageSourceIndex index;
  if (!packages) return index;
  const std::unordered_set<std::string> fails(mergeFails.begin(), mergeFails.end());
  int32_t j = 0;
  for (const auto& p : *packages) {
    // Counted before the null test, so positions stay in step with the collection.
    ++j;
    index.lists[0].push_back(j);
    if (!p) continue;
    int32_t k = 1;
    // A merge fail goes into lists 5 and 2 whatever its outline's source. The name test matters
    // because mismatchedNames begins with an empty entry, which would match every unnamed package.
    if (!p->Name().empty() && fails.count(p->Name())) {
      k = 5;
      index.lists[2].push_back(j);
    } else if (const auto& body = p->pfBodyOutlineIfAny()) {
      // Sources below 1 count as 1, as does a package without an outline. Source 5 or higher is
      // left in list 0 alone.
      k = std::clamp(body->DesignSource(), 1, 4);
      if (body->DesignSource() > 4) continue;  // no list for other sources
    }
    index.lists[k].push_back(j);
  }
  return index;
}

std::string SourceCountsLine(const PackageSourceIndex& index) {
  auto n = [&](int k) { return std::to_string(index.lists[k].size()); };
  return "Part: " + n(1) + ", CAD: " + n(2) + ", Library: " + n(3) + ", Edit: " + n(4) +
         ", Merge Fail: " + n(5);
}

}  // namespace qx
