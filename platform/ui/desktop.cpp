#include "platform/ui/desktop.h"

#include <filesystem>
#include <system_error>

#include "platform/services.h"
#include "platform/ui/surface.h"

namespace platform {

namespace {
std::shared_ptr<Desktop>& Slot() {
  static std::shared_ptr<Desktop> desktop = std::make_shared<Desktop>();
  return desktop;
}
}  // namespace

double Desktop::ScreenWidthTwips() const {
  const ScreenInfo& screen = Services().screen;
  return screen.pixelsPerInch > 0 ? screen.pixelWidth * 1440.0 / screen.pixelsPerInch : 0;
}

void Desktop::SetClipboardImage(const RasterSurface& picture) {
  auto image = std::make_unique<ClipboardImage>();
  image->width = picture.PixelWidth();
  image->height = picture.PixelHeight();
  image->pixels.reserve(static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
  for (int32_t y = 0; y < image->height; ++y)
    for (int32_t x = 0; x < image->width; ++x)
      image->pixels.push_back(picture.Point(picture.PixelToUserX(x + 0.5), picture.PixelToUserY(y + 0.5)));
  clipboardPixels_ = std::move(image);
}

bool Desktop::StartProgram(const std::string& path) {
  started_.push_back(path);
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

Desktop& CurrentDesktop() { return *Slot(); }

void SetDesktop(std::shared_ptr<Desktop> desktop) {
  Slot() = desktop ? std::move(desktop) : std::make_shared<Desktop>();
}

}  // namespace platform
