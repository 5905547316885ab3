#pragma once
// The package library: a folder of package files ("<name>.xml", one package each) kept across
// projects. Lists the folder and its aliases, replaces a board's packages by library versions
// whose pins fit the parts (the merge), saves packages into the folder, releases the pad labels
// under changed parts, and supplies the package word lists.
//
// The configured folder may be the read-only install folder: files are then written to the same
// place under the user's data folder, and both folders are read (the user's copy first).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qsb {
class CircuitBoard;
class GCPackage;
class GCPackages;
class Part;
class Product;
}  // namespace qsb

namespace qx {

// ---- Library state ----
struct PackageLibraryState {
  std::string libraryDir;  // "DefaultPackageDir"; no trailing separator
  bool autoMerge = false;  // "AutoMergePackages"
  // Names loaded by the last merge and the package references of parts whose library file had
  // the right pin count but pins that did not fit; entry 0 is empty in both.
  std::vector<std::string> loadedNames{std::string()};
  std::vector<std::string> mismatchedNames{std::string()};
};
PackageLibraryState& PackageLibrary();

// Reads "DefaultPackageDir" (default: the install folder's "Packages") and "AutoMergePackages".
void ReadPackageLibrarySettings();
// The library folder; the settings are read when it is not set yet.
const std::string& PackageLibraryDir();
// Sets and stores "AutoMergePackages" ("True"/"False").
void SetAutoMergePackages(bool on);
// The folder packages are written to: the library folder, or its place under the user's data
// folder when it lies in the install folder.
std::string PackageLibrarySaveFolder();

// ---- Files and match texts ----
// The package's file name without folder and ".xml": every "|" becomes "&pipe;".
std::string gfGetPackageFileName(std::string_view packageName);
// The file's aliases joined by "<->"; "" without aliases or when the file cannot be read.
std::string pfReadPackageFileAliases(const std::string& path);
// The ".xml" files (any case) of the folder, after one empty entry that the first file replaces.
void gsListPackageFiles(const std::string& folder, std::vector<std::string>& files);
void psAddPackageFiles(std::vector<std::string>& files, const std::string& folder);
// One text per file: the name without ".xml" (exact case), then "<->" and its aliases.
void psBuildPackageMatchList(const std::vector<std::string>& files, const std::string& folder,
                             std::vector<std::string>& matches);

// The library's files with their match texts and one map from each exact match piece (file name
// or alias) to the entries holding it, in entry order.
class PackageLibraryIndex {
 public:
  struct Entry {
    std::string file;  // name within its folder
    std::string path;
    std::string match;
  };
  // Reads the folders in order; a file name already listed by an earlier folder is left out.
  void Build(const std::vector<std::string>& folders);
  // The library as configured: the save folder, then the library folder.
  void BuildForLibrary();
  const std::vector<Entry>& Entries() const { return entries_; }
  // Indices of the entries with a piece equal to the name, once per such piece.
  const std::vector<int32_t>& Find(const std::string& piece) const;

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::vector<int32_t>> byPiece_;
};

// ---- The merge ----
// Called with (parts done, parts in all); false stops the merge (Esc).
using PackageMergeProgress = std::function<bool(int32_t done, int32_t total)>;
// Replaces the packages of the board's parts by library versions whose pins fit; marks every
// package of the product "Loaded" or "Checked". The number of loads.
int32_t gfLoadPackagesFromLibrary(qsb::CircuitBoard& board, const PackageMergeProgress& progress = {});
// The same against a library index already built.
int32_t gfLoadPackagesFromIndex(qsb::CircuitBoard& board, const PackageLibraryIndex& index,
                                const PackageMergeProgress& progress = {});
// True when the package's pins, turned and mirrored like the part, lie on the part's pins.
bool pfPackagePinsMatchPart(qsb::Part& part, qsb::GCPackage& package);
// Direction of the first vector minus that of the second, 0 to 2 pi.
float pfGetPinVectorRotation(float dx1, float dy1, float x0, float y0, float dx2, float dy2);
// Releases the pads under every part of the product's boards that uses the package. Always 0.
int32_t gfApplyPackagesToParts(qsb::Product& product, const qsb::GCPackage& package);
// The same for every package named, in one pass over the parts (the parts whose package
// reference is one of the names). The number of parts released.
int32_t gfApplyPackagesToParts(qsb::Product& product, const std::unordered_set<std::string>& packageNames);

// ---- Pad release ----
int32_t gfClearPadTypesInPartArea(qsb::Part& part, float leastWidth, float leastLength);
int32_t gfClearPartPadTypes(qsb::Part& part);
void gsClearTopLayerPadTypes(qsb::CircuitBoard& board);

// ---- Saves ----
// Each writes files that are missing or empty, and with overwrite others too (replaced only
// once the new file is complete); the number of files written. A package that cannot be written
// ends the save there: `failure` (when given) receives "Could not write <path>: <reason>", and
// the count is of the files written before it.
int32_t gfSaveAllPackagesToLibrary(qsb::GCPackages& packages, bool overwrite, std::string* failure = nullptr);
// Bookmarks are 0-based positions of the packages grid.
int32_t gfSaveSelectedPackagesToLibrary(qsb::GCPackages& packages, const std::vector<int32_t>& bookmarks,
                                        bool overwrite, std::string* failure = nullptr);
int32_t gfSaveEditedPackagesToLibrary(qsb::GCPackages& packages, bool overwrite, std::string* failure = nullptr);
int32_t gfCountChangedPackages(const qsb::GCPackages* packages);
void gsClearPackagesChanged(qsb::GCPackages* packages);

// ---- Word lists and tolerance ----
std::string gfGetPinTypeName(int32_t code);
std::string gfGetPackageTypeName(int32_t code);
std::string gfGetSolderProcessName(int32_t code);
float gfGetMaxPackageTolerance(const qsb::GCPackages& packages);

}  // namespace qx
