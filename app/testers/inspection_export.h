#pragma once
// The report and NDF name writer of the X-ray and TRI programmer windows (clsInspectionExport):
// the shared line output (preview lines with item numbers, an open text file), the
// column placement, value and grid texts, the progress count, the NDF names with the program's
// character substitutions and the shortened-name lists, and the five column reports (format,
// nets, nails, parts, pins). Writing changes nothing in the board: the nails report uses the
// board's main test-point set ("MFK|", else its first set), the pins report its first set. A
// field that would start in a column the line has passed is left out and named in the warning
// list of the run; a heading word so passed is left out.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "boardlib/enums/packages.h"

namespace platform {
class TextWriter;
}
namespace qsb {
class CircuitBoard;
class CircuitBoards;
class Fixture;
class GCPackage;
class GCPackages;
class GridView;
class Part;
}  // namespace qsb

namespace qx {

// Where a line goes: 0 the preview, 1 the file under the number, 2 the printer, any other value
// nowhere. The writer has no printer of its own: a window prints a report by running it into the
// preview and putting those lines on its printer (the TRI window through its programmer frame).
enum : int16_t { kInspectionPreview = 0, kInspectionFile = 1, kInspectionPrinter = 2 };

class clsInspectionExport {
 public:
  // A new writer refills the program's character substitutions with the default rows.
  clsInspectionExport();

  // ---- Line output ----
  const std::vector<std::string>& PreviewLines() const { return preview_; }
  const std::vector<int32_t>& PreviewItems() const { return previewItems_; }
  void ClearPreview() { preview_.clear(), previewItems_.clear(); }
  void SetFile(int16_t fileNo, platform::TextWriter* file) { files_[fileNo] = file; }
  // Throws when the target is missing (no file under the number; the printer, see above).
  void psPrintLine(int16_t target, const std::string& text, int16_t fileNo, int32_t itemNumber);
  // Fields left out of fixed columns in the runs so far ("<report>: <field>").
  const std::vector<std::string>& Warnings() const { return warnings_; }
  void ClearWarnings() { warnings_.clear(); }

  // ---- Settings ----
  int32_t Units = 0;  // 0 inches, 2 mils, 3 millimetres
  int16_t Decimals() const { return decimals_; }
  void SetDecimals(int16_t value) { decimals_ = value; }
  // Axis 1 X, 2 Y; another axis reads 0, and setting it changes nothing.
  float Datum(int axis) const { return axis == 1 ? datumX_ : axis == 2 ? datumY_ : 0.0f; }
  void SetDatum(int axis, float value) {
    if (axis == 1) datumX_ = value;
    if (axis == 2) datumY_ = value;
  }
  std::string DefaultGridCoordinate = "@";
  void SetGridView(const qsb::GridView* grid) { grid_ = grid; }
  int32_t Rotation = 0;
  int32_t MaxNameLength = 0;
  std::string dateText;  // "" now (YYYY-MM-DD HH:MM:SS)
  // Progress: the count of items and a report after each (maximum 1..32766).
  std::function<void(int32_t maximum, int32_t value, bool visible)> progress;

  // ---- Column helpers ----
  // What becomes of a piece whose column start the line has already reached or passed.
  enum class Passed {
    kLeftOutAndNamed,  // left out and named in the warnings (fixed-column report lines)
    kAfterOneBlank,    // follows after one blank (the data lines of the blank-separated files)
    kLeftOut,          // left out (a heading line: its words stand over their columns or not at all)
  };
  // Pieces split at "|" placed at the 1-based column starts; any other separator: the line.
  std::string pfFormatColumns(const std::string& line, const std::string& separator,
                              const std::vector<int16_t>& columns, const char* report = "",
                              Passed passed = Passed::kLeftOutAndNamed);
  std::string pfReportValue(float value, float origin);
  std::string pfGridLocation(float x, float y) const;
  static std::string pfSideText(int32_t side) { return side == 2 ? "(B)" : "(T)"; }
  // "0" without a test point on the net, else the numbers joined (or only the first).
  static std::string pfNetNails(int32_t netID, const qsb::Fixture* set, bool firstOnly, const std::string& separator);
  // The main set ("MFK|"), else the board's first; nothing for none. The board is not changed.
  static qsb::Fixture* pfReportFixture(qsb::CircuitBoard& board);
  // The pins report's set: the board's first set whatever set is current; nothing for none. The
  // board's current set is not changed.
  static qsb::Fixture* pfPinsReportFixture(qsb::CircuitBoard& board);

  // ---- NDF names ----
  std::string FormatNDFName(const std::string& rawName) const;
  std::string FormatNDFPackageName(const std::string& packageName);
  std::string FormatNDFPartName(const std::string& rawPartName);
  static std::string NDF_CBName(const qsb::CircuitBoard& board);
  void GetCharacterSubs(int32_t index, std::string& character, std::string& substitute) const;
  void EditCharacterSubstitutions(int32_t index, const std::string& newSub);
  void PrintCharacterSubstitutions(int16_t fileNo, int16_t printToWhat);
  void psPrintShortenedPackages(int16_t target, int16_t fileNo) { PrintShortened(packages_, "Packages", target, fileNo); }
  void psPrintShortenedParts(int16_t target, int16_t fileNo) { PrintShortened(parts_, "Parts", target, fileNo); }

  // ---- NDF files (each false on a failure, with LastError(); lines so far stay) ----
  // Axis 1 X, any other axis Y.
  float MinValue(int axis) const { return axis == 1 ? minX_ : minY_; }
  void SetMinValue(int axis, float value) { (axis == 1 ? minX_ : minY_) = value; }
  std::string pfNDFValue(float value, float origin);
  std::string pfNDFUnitsName() const { return Units == 0 ? "Inches" : Units == 3 ? "Millimeters" : "Mils"; }
  static void GetCBMinMaxWidthHeight(qsb::CircuitBoard& board, float& minX, float& minY, float& width,
                                     float& height);
  bool PrintNDFBoardFile(qsb::CircuitBoard* board, const std::string& boardID, int32_t boardSide, int16_t fileNo,
                         int16_t printToWhat, int16_t includePart, const std::string& bom, bool dummyPartOnSide);
  bool PrintNDFPanel(qsb::CircuitBoards& panel, float panelWidth, float panelHeight, const std::string& topBoardID,
                     const std::string& bottomBoardID, int16_t fileNo, int16_t printToWhat);
  bool PrintNDFComponentFile(qsb::CircuitBoard* board, int32_t boardSide, int16_t fileNo, int16_t printToWhat,
                             bool dummyPartOnSide);
  bool PrintNDFPinsFile(qsb::CircuitBoard* board, int32_t boardSide, int16_t fileNo, int16_t printToWhat);
  // The package files: one line per pin of each package some part of the board names, "#" after
  // each; item numbers are the packages' positions in the library.
  bool PrintNDFPackageFile(qsb::GCPackages* packages, qsb::CircuitBoard* board, const std::string& panelName,
                           int16_t fileNo, int16_t printToWhat);
  bool PrintNDFPadGeometryFile(qsb::GCPackages* packages, qsb::CircuitBoard* board, const std::string& panelName,
                               int16_t fileNo, int16_t printToWhat);
  bool PrintNDFLandPatternFile(qsb::GCPackages* packages, qsb::CircuitBoard* board, const std::string& panelName,
                               int16_t fileNo, int16_t printToWhat);
  const std::string& LastError() const { return lastError_; }
  // "SM", "TH" or "" from the part's package (looked up, never made) or its technology text. A
  // package without a technology takes the one its part's text gives ("SM" or "TH") in this
  // writer: the land pattern and pad geometry files written after it list the package so. The
  // package itself is left as it is.
  std::string pfNDFTechnology(qsb::Part& part);
  // The package's technology as this writer's files take it: the package's own, else the one a
  // component file run found for it.
  qsb::qviPackageTechnology pfPackageTechnology(const std::shared_ptr<qsb::GCPackage>& package) const;
  // The part's package in its product's library, when there is one; nothing is added.
  static std::shared_ptr<qsb::GCPackage> pfFindPackage(qsb::Part& part);

  // ---- Column reports ----
  void PrintFormatReport(qsb::CircuitBoard* board, int16_t fileNo, int16_t printToWhat);
  void PrintNetsReport(qsb::CircuitBoard* board, int16_t fileNo, int16_t printToWhat);
  void PrintNailsReport(qsb::CircuitBoard* board, int16_t fileNo, int16_t printToWhat);
  void PrintPartsReport(qsb::CircuitBoard* board, int16_t fileNo, int16_t printToWhat,
                        const std::string& partHeadingName);
  void PrintPinsReport(qsb::CircuitBoard* board, int16_t fileNo, int16_t printToWhat);

 private:
  struct ShortNames {
    std::vector<std::string> longNames, shortNames;
    std::map<std::string, std::string> byLong;
    std::set<std::string> written;  // every name handed out, shortened or not
  };
  std::string Shorten(ShortNames& list, const std::string& name);
  void PrintShortened(const ShortNames& list, const char* what, int16_t target, int16_t fileNo);
  std::string Now() const;
  void psPrintNDFHeader(int16_t target, int16_t fileNo, const std::string& title, const std::string& description,
                        const std::string& extra);
  // The room a name can take once written: substituted, and no longer than the short-name limit.
  size_t WrittenWidth(const std::string& name) const;
  // The part name column of the board's files: the longest part name of the whole board, before
  // or after substitution, at least 17. Both sides share it.
  size_t BoardNameWidth(qsb::CircuitBoard& board) const;
  // Kind 0 package, 1 pad geometry, 2 land pattern.
  bool PrintNDFPackageKind(int kind, qsb::GCPackages* packages, qsb::CircuitBoard* board, const std::string& panelName,
                           int16_t fileNo, int16_t printToWhat);
  void StartProgress(int32_t count);
  void StepProgress();
  void EndProgress();

  std::vector<std::string> preview_;
  std::vector<int32_t> previewItems_;
  std::map<int16_t, platform::TextWriter*> files_;
  std::vector<std::string> warnings_;
  int16_t decimals_ = 3;
  float datumX_ = 0, datumY_ = 0;
  const qsb::GridView* grid_ = nullptr;
  ShortNames packages_, parts_;
  int32_t progressCount_ = 0, progressMax_ = 1;
  float minX_ = 0, minY_ = 0;
  // Technologies found from part texts for packages without one.
  std::map<std::weak_ptr<qsb::GCPackage>, qsb::qviPackageTechnology, std::owner_less<std::weak_ptr<qsb::GCPackage>>>
      foundTechnology_;
  std::string lastError_;
};

}  // namespace qx
