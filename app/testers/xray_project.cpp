#include "app/testers/xray_project.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

std::string gfGetNDFFolderName(const std::string& name) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string upper = platform::AsciiUpper(name);
  std::string result;
  for (uint32_t modulus : {99991u, 997u, 947u}) {
    uint64_t h = 0;
    for (unsigned char c : upper) h = (h * 256 + c) % modulus;
    std::string digits;
    do {
      digits.insert(digits.begin(), kDigits[h % 36]);
      h /= 36;
    } while (h > 0);
    result += digits;
  }
  return result;
}

XRayProject::XRayProject() {
  writer_.Units = 2;
  writer_.MaxNameLength = 25;
}

void XRayProject::SetProduct(const std::shared_ptr<qsb::Product>& product) {
  // A product without board instances keeps the panel bound before: its board stays the one the
  // side files are written for, and the extents are measured on that panel again (never on an
  // empty list, which would give a panel of -2000000 by -2000000 inches).
  if (product && product->CircuitBoards().Count() > 0) product_ = product;
  if (!product_ || product_->CircuitBoards().Count() == 0) return;
  lowerLeftX_ = lowerLeftY_ = 1000000;
  float largestX = -1000000, largestY = -1000000, bestX = 1000000, bestY = 1000000;
  auto& boards = product_->CircuitBoards();
  for (int32_t i = 1; i <= boards.Count(); ++i) {
    auto board = boards.Item(i);
    float minX = 0, minY = 0, width = 0, height = 0;
    clsInspectionExport::GetCBMinMaxWidthHeight(*board, minX, minY, width, height);
    lowerLeftX_ = std::min(lowerLeftX_, minX), lowerLeftY_ = std::min(lowerLeftY_, minY);
    largestX = std::max(largestX, minX + width), largestY = std::max(largestY, minY + height);
    // The board furthest left and down at once is the one the side files are written for.
    if (board->XCenter() < bestX && board->YCenter() < bestY) {
      board_ = board;
      bestX = board->XCenter(), bestY = board->YCenter();
    }
  }
  panelWidth_ = originAtZero ? largestX : largestX - lowerLeftX_;
  panelHeight_ = originAtZero ? largestY : largestY - lowerLeftY_;
  writer_.SetDatum(1, originAtZero ? 0 : lowerLeftX_);
  writer_.SetDatum(2, originAtZero ? 0 : lowerLeftY_);
}

std::string XRayProject::FileNameOf(const std::string& key) {
  if (key == "Panel") return "panel.ndf";
  if (key == "Board") return "board.ndf";
  if (key == "Component") return "componen.ndf";
  if (key == "LandPattern") return "landpat.ndf";
  if (key == "PadGeometry") return "padgeom.ndf";
  return {};
}

bool XRayProject::PrintSection(const std::string& key, int16_t fileNo, int16_t target) {
  if (target == kInspectionPreview) writer_.ClearPreview();
  if (key == "CharSub") {
    writer_.PrintCharacterSubstitutions(fileNo, target);
    return true;
  }
  if (!board_ || !product_) return true;
  const bool dummy = tester_ != 0;
  auto& boards = product_->CircuitBoards();
  if (key == "Panel")
    return writer_.PrintNDFPanel(boards, panelWidth_, panelHeight_, topBoardID, bottomBoardID, fileNo, target);
  if (key == "Board")
    return writer_.PrintNDFBoardFile(board_.get(), side == 1 ? topBoardID : bottomBoardID, side, fileNo, target, 0,
                                     versionText, dummy);
  if (key == "Component") return writer_.PrintNDFComponentFile(board_.get(), side, fileNo, target, dummy);
  if (key == "LandPattern")
    return writer_.PrintNDFLandPatternFile(&product_->Packages(), board_.get(), boards.Name(), fileNo, target);
  if (key == "PadGeometry")
    return writer_.PrintNDFPadGeometryFile(&product_->Packages(), board_.get(), boards.Name(), fileNo, target);
  return true;
}

bool XRayProject::WriteFile(const std::string& path, const std::function<bool(int16_t fileNo)>& write,
                            std::string& message) {
  std::unique_ptr<platform::FileTextWriter> opened;
  try {
    opened = std::make_unique<platform::FileTextWriter>(path);
  } catch (const std::exception& e) {
    message = std::string("Error opening file: ") + e.what();  // the reason names the path
    return false;
  }
  try {
    platform::FileTextWriter& file = *opened;
    writer_.SetFile(1, &file);
    const bool written = write(1);
    writer_.SetFile(1, nullptr);
    if (!written) {
      message = writer_.LastError() + " (" + path + " was not changed)";
      return false;  // the new file is dropped with the writer
    }
    file.Commit();
    return true;
  } catch (const InspectionCancelled&) {
    writer_.SetFile(1, nullptr);
    message = "Cancelled: " + path + " was not changed.";
    return false;
  } catch (const std::exception& e) {
    writer_.SetFile(1, nullptr);
    message = "Error writing " + path + ": " + e.what() + "; the old file is kept.";
    return false;
  }
}

bool XRayProject::SaveSection(const std::string& key, const std::string& path, std::string& message) {
  return WriteFile(path, [&](int16_t fileNo) { return PrintSection(key, fileNo, kInspectionFile); }, message);
}

bool XRayProject::SaveProject(const std::string& baseFolder, const std::string& fileTitle,
                              const std::function<bool(const std::string& folder)>& overwrite, std::string& folderName,
                              std::string& message) {
  if (!product_ || !board_) return false;
  // Equal board IDs (or IDs with one folder name) would put the bottom files over the top ones.
  if (gfGetNDFFolderName(topBoardID) == gfGetNDFFolderName(bottomBoardID)) {
    message = "The top and bottom board IDs give one folder; nothing was written.";
    return false;
  }
  const std::string projectName = writer_.FormatNDFName(platform::AsciiUpper(fileTitle));
  folderName = gfGetNDFFolderName(projectName);
  const std::filesystem::path project = std::filesystem::path(baseFolder) / folderName;
  std::error_code error;
  if (std::filesystem::exists(project)) {
    if (overwrite && !overwrite(project.string())) return false;
  } else if (!std::filesystem::create_directories(project, error)) {
    message = "The folder " + project.string() + " could not be made.";
    return false;
  }
  // The first failure or a cancel stops the run: the files before it are whole, the failing one
  // keeps its old text, the rest are not touched.
  bool allWritten = true;
  std::string failure;
  auto run = [&](const std::filesystem::path& path, const std::function<bool(int16_t)>& write) {
    if (!allWritten) return;
    if (writer_.cancelRequested && writer_.cancelRequested()) {
      failure = "Cancelled: " + path.string() + " and the files after it were not written.";
      allWritten = false;
    } else if (!WriteFile(path.string(), write, failure)) {
      allWritten = false;
    }
  };
  auto dirId = [this](const std::string& text) {
    return [this, text](int16_t fileNo) {
      writer_.psPrintLine(kInspectionFile, text, fileNo, 0);
      return true;
    };
  };
  auto section = [this](const std::string& key, int32_t onSide) {
    return [this, key, onSide](int16_t fileNo) {
      const int32_t kept = side;
      side = onSide;
      const bool ok = PrintSection(key, fileNo, kInspectionFile);
      side = kept;
      return ok;
    };
  };
  run(project / "DIR_ID.DAT", dirId(projectName));
  run(project / "landpat.ndf", section("LandPattern", side));
  run(project / "padgeom.ndf", section("PadGeometry", side));
  run(project / "panel.ndf", section("Panel", side));
  const std::pair<const std::string*, int32_t> sides[] = {{&topBoardID, 1}, {&bottomBoardID, 2}};
  for (const auto& [id, onSide] : sides) {
    const std::filesystem::path folder = project / gfGetNDFFolderName(*id);
    if (allWritten) std::filesystem::create_directories(folder, error);
    run(folder / "DIR_ID.DAT", dirId(*id));
    run(folder / "board.ndf", section("Board", onSide));
    run(folder / "componen.ndf", section("Component", onSide));
  }
  message = allWritten ? "NDF Files saved in folder " + folderName + "." : failure;
  return allWritten;
}

}  // namespace qx
