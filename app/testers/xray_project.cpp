#include "app/testers/xray_project.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

// The next character of UTF-8 text; a byte that starts no valid sequence stands for itself.
char32_t NextCharacter(const std::string& text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (length <= 1 || at + length > text.size()) return ++at, char32_t{lead};
  char32_t c = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return ++at, char32_t{lead};
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  at += length;
  return c;
}

// The upper-case form of the letters the single-byte code page has in both cases.
char32_t UpperCharacter(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  switch (c) {
    case 0xFF: return 0x178;   // y with diaeresis
    case 0x161: return 0x160;  // s with caron
    case 0x153: return 0x152;  // oe
    case 0x17E: return 0x17D;  // z with caron
    default: return c;
  }
}

// The character's value in the Windows-1252 code page: Latin-1 where it has one, the code
// page's own bytes 0x80 to 0x9F, and "?" for a character the code page lacks.
unsigned CodePageValue(char32_t c) {
  static constexpr char32_t k80To9F[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  if (c < 0x100) return static_cast<unsigned>(c);
  for (unsigned i = 0; i < 32; ++i)
    if (k80To9F[i] == c) return 0x80 + i;
  return '?';
}

}  // namespace

std::string gfGetNDFFolderName(const std::string& name) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Each character counts by its single-byte code page value after upper-casing: "ä" and "Ä"
  // give one folder, and a letter's UTF-8 bytes never count apart.
  std::vector<unsigned> codes;
  for (size_t at = 0; at < name.size();) codes.push_back(CodePageValue(UpperCharacter(NextCharacter(name, at))));
  std::string result;
  for (uint32_t modulus : {99991u, 997u, 947u}) {
    uint64_t h = 0;
    for (unsigned c : codes) h = (h * 256 + c) % modulus;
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
  // A file that fails is named (onFileFailed) and skipped, and the others are still written; the
  // final message names every file skipped. The run goes through in one pass.
  std::vector<std::string> skipped;
  size_t written = 0;  // files tried
  auto run = [&](const std::filesystem::path& path, const std::function<bool(int16_t)>& write) {
    ++written;
    std::string failure;
    if (!WriteFile(path.string(), write, failure)) {
      skipped.push_back(path.string());
      if (onFileFailed) onFileFailed(failure);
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
    std::filesystem::create_directories(folder, error);  // a failure shows at its files
    run(folder / "DIR_ID.DAT", dirId(*id));
    run(folder / "board.ndf", section("Board", onSide));
    run(folder / "componen.ndf", section("Component", onSide));
  }
  if (skipped.size() == written) {
    message = "No NDF file could be written in folder " + folderName + ".";
    return false;
  }
  message = "NDF Files saved in folder " + folderName + ".";
  if (skipped.empty()) return true;
  message += skipped.size() == 1 ? "  This file was not written:" : "  These files were not written:";
  for (const std::string& path : skipped) message += "\r\n" + path;
  return false;
}

}  // namespace qx
