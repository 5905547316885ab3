#pragma once
// The X-ray programmer's work without widgets: the panel of the current product (its extents,
// datum and the board the side files are written for), the preview of each NDF file, folder
// names from names, and the NDF project saved as a folder tree (the panel folder with its
// DIR_ID.DAT, land pattern, pad geometry and panel files; one folder per board side with its
// DIR_ID.DAT, board and component files). Files are written whole: a file that fails keeps the
// old one, is named and skipped while the others are written; a cancel ends the run; the board
// model is not changed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/testers/inspection_export.h"

namespace qsb {
class CircuitBoard;
class Product;
}  // namespace qsb

namespace qx {

// 3 to 8 characters of 0-9 and A-Z from a name ("abc" gives 1NJXIM47, "" gives 000).
std::string gfGetNDFFolderName(const std::string& name);

class XRayProject {
 public:
  XRayProject();

  // Tester 0 Corvane 5DX, 1 Vitrox AXI (the AXI puts a dummy part on an empty side).
  void SetTester(int32_t tester) { tester_ = tester; }
  int32_t Tester() const { return tester_; }
  // Binds the product: extents of its boards, the lower-left corner, the board written for. A
  // product without boards (or none) leaves the panel and board bound before.
  void SetProduct(const std::shared_ptr<qsb::Product>& product);
  // The panel bound: the product holding Board(); empty until a product with a board was bound.
  const std::shared_ptr<qsb::Product>& Panel() const { return product_; }
  const std::shared_ptr<qsb::CircuitBoard>& Board() const { return board_; }
  clsInspectionExport& Writer() { return writer_; }

  bool originAtZero = false;
  int32_t side = 1;
  std::string topBoardID = "PRIMARY", bottomBoardID = "SECONDARY";
  std::string versionText;
  float PanelWidth() const { return panelWidth_; }
  float PanelHeight() const { return panelHeight_; }
  float LowerLeftX() const { return lowerLeftX_; }
  float LowerLeftY() const { return lowerLeftY_; }

  // One section ("Panel", "Board", "Component", "LandPattern", "PadGeometry", "CharSub") to the
  // preview (target 0), the file under the number (1) or nowhere (3); false on a failure.
  bool PrintSection(const std::string& key, int16_t fileNo, int16_t target);
  static std::string FileNameOf(const std::string& key);

  // The project under baseFolder: false with `message` when refused or when a file failed (told through onFileFailed as it happens, skipped, and named again in the final
  // "NDF Files saved" message). `overwrite` is asked when the project folder exists.
  bool SaveProject(const std::string& baseFolder, const std::string& fileTitle,
                   const std::function<bool(const std::string& folder)>& overwrite, std::string& folderName,
                   std::string& message);
  // Told the message of each file of SaveProject that fails, before the run goes on.
  std::function<void(const std::string& message)> onFileFailed;
  // One section into one file, written whole.
  bool SaveSection(const std::string& key, const std::string& path, std::string& message);

 private:
  bool WriteFile(const std::string& path, const std::function<bool(int16_t fileNo)>& write, std::string& message);

  clsInspectionExport writer_;
  std::shared_ptr<qsb::Product> product_;
  std::shared_ptr<qsb::CircuitBoard> board_;
  int32_t tester_ = 0;
  float panelWidth_ = 0, panelHeight_ = 0, lowerLeftX_ = 0, lowerLeftY_ = 0;
};

}  // namespace qx
