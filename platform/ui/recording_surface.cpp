/*
 * Records drawing calls in memory and answers size and text queries by arithmetic, so that no
 * display or printer is needed. Drawing reaches Render, which appends the call; the surface also
 * keeps a map of set pixels for PixelColor, while the printer also files the call under the
 * current page. NewPage, EndDoc and KillDoc manage those pages, and the printer relies on there
 * being at least one page at any time. Both classes take their text metrics from the same two
 * functions.
 */
#include "platform/ui/recording_surface.h"

#include <cmath>

#include "platform/core/error.h"

namespace platform {

namespace {
constexpr const char* kRecordingSource = "RecordingSurface";

double Em(const FontSpec& font, double dpi) { return font.size * dpi / 72.0; }
}  // namespace

double HeadlessCharWidthPixels(const FontSpec& font, double pixelsPerInch) {
  return 0.6 * Em(font, pixelsPerInch);
}
double HeadlessLineHeightPixels(const FontSpec& font, double pixelsPerInch) {
  return 1.2 * Em(font, pixelsPerInch);
}

RecordingSurface::RecordingSurface(int32_t pixelWidth, int32_t pixelHeight, double pixelsPerInch)
    : width_(1), height_(1), dpi_(pixelsPerInch) {
  // The isfinite test also refuses NaN and infinity.
  if (!(std::isfinite(pixelsPerInch) && pixelsPerInch > 0))
    Raise(err::kInvalidArgument, kRecordingSource, "The resolution must be positive");
  SetPixelSize(pixelWidth, pixelHeight);
}

// Both sides are checked before either is stored, so a refused size leaves the old one in place.
// Recorded calls and points are kept.
void RecordingSurface::SetPixelSize(int32_t pixelWidth, int32_t pixelHeight) {
  if (pixelWidth < 1 || pixelHeight < 1)
    Raise(err::kInvalidArgument, kRecordingSource, "The surface needs at least one pixel");
  width_ = pixelWidth;
  height_ = pixelHeight;
}

size_t RecordingSurface::Count(DrawKind kind) const {
  size_t n = 0;
  for (const auto& c : calls_) n += c.kind == kind;
  return n;
}

// Searches from the newest call back. The reference points into calls_, so copy the call if more
// drawing or ClearCalls may follow.
const DrawCall& RecordingSurface::Last(DrawKind kind) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->kind == kind) return *it;
  Raise(err::kSubscriptOutOfRange, kRecordingSource, "No call of that kind was recorded");
}

void RecordingSurface::Render(const DrawCall& call) {
  calls_.push_back(call);
  // Cls forgets the pixels but stays in the call list itself; ClearCalls does the reverse and
  // leaves the pixels.
  if (call.kind == DrawKind::Cls) {
    points_.clear();
  } else if (call.kind == DrawKind::Point) {
    // floor and not a plain cast: -0.4 would be cut to 0 and land on the surface, while floor
    // gives -1, which is dropped. The range is tested on the doubles because converting one that
    // does not fit int32_t is undefined.
    const double px = std::floor(UserToPixelX(call.args[0])), py = std::floor(UserToPixelY(call.args[1]));
    if (px >= 0 && px < width_ && py >= 0 && py < height_)
      points_[{static_cast<int32_t>(px), static_cast<int32_t>(py)}] = call.color;
  }
}

// Counts bytes, so a character encoded in several bytes is as wide as that many characters.
double RecordingSurface::TextWidthPixels(std::string_view line) const {
  return HeadlessCharWidthPixels(Font(), dpi_) * static_cast<double>(line.size());
}

double RecordingSurface::LineHeightPixels() const { return HeadlessLineHeightPixels(Font(), dpi_); }

int32_t RecordingSurface::PixelColor(int32_t px, int32_t py) const {
  auto it = points_.find({px, py});
  return it == points_.end() ? BackColor() : it->second;
}

RecordingPrinter::RecordingPrinter(double paperWidthInches, double paperHeightInches, double pixelsPerInch)
    : paperWidth_(paperWidthInches), paperHeight_(paperHeightInches), dpi_(pixelsPerInch) {
  auto positive = [](double v) { return std::isfinite(v) && v > 0; };
  // The upper limit keeps the rounded pixel sizes well within int32_t. The default width of 8.5
  // inches at 600 pixels per inch gives 5100.
  if (!positive(paperWidthInches) || !positive(paperHeightInches) || !positive(pixelsPerInch) ||
      paperWidthInches * pixelsPerInch < 1 || paperHeightInches * pixelsPerInch < 1 ||
      paperWidthInches * pixelsPerInch > 1e6 || paperHeightInches * pixelsPerInch > 1e6)
    Raise(err::kInvalidArgument, "RecordingPrinter", "Impossible paper size or resolution");
}

// The members hold the portrait sides whatever the orientation; turning the paper only changes
// which one is read.
double RecordingPrinter::PageWidthInches() const {
  return orientation_ == PrinterOrientation::Landscape ? paperHeight_ : paperWidth_;
}
double RecordingPrinter::PageHeightInches() const {
  return orientation_ == PrinterOrientation::Landscape ? paperWidth_ : paperHeight_;
}
namespace {
bool PaperSideOk(double inches, double dpi) {
  return std::isfinite(inches) && inches * dpi >= 1 && inches * dpi <= 1e6;
}
}  // namespace

// In landscape the width as seen is the stored height, so that is the side written. A refused size
// changes nothing.
bool RecordingPrinter::SetPageWidthInches(double inches) {
  if (!PaperSideOk(inches, dpi_)) return false;
  (orientation_ == PrinterOrientation::Landscape ? paperHeight_ : paperWidth_) = inches;
  return true;
}

bool RecordingPrinter::SetPageHeightInches(double inches) {
  if (!PaperSideOk(inches, dpi_)) return false;
  (orientation_ == PrinterOrientation::Landscape ? paperWidth_ : paperHeight_) = inches;
  return true;
}

int32_t RecordingPrinter::PixelWidth() const {
  return static_cast<int32_t>(std::lround(PageWidthInches() * dpi_));
}
int32_t RecordingPrinter::PixelHeight() const {
  return static_cast<int32_t>(std::lround(PageHeightInches() * dpi_));
}

void RecordingPrinter::SetOrientation(PrinterOrientation o) {
  if (o != PrinterOrientation::Portrait && o != PrinterOrientation::Landscape)
    Raise(err::kInvalidPropertyValue, "RecordingPrinter", "Invalid property value: Orientation");
  orientation_ = o;
}

void RecordingPrinter::Render(const DrawCall& call) {
  calls_.push_back(call);
  // back() is valid because pages_ starts with one page and EndDoc and KillDoc put one back.
  pages_.back().push_back(call);
}

// A second page counts as content even when blank, so NewPage followed by EndDoc sends a document
// of two blank pages.
bool RecordingPrinter::DocumentEmpty() const { return pages_.size() == 1 && pages_.front().empty(); }

void RecordingPrinter::NewPage() {
  // The marker goes to calls_ directly and not through Render, which would also put it on a page.
  calls_.push_back(Make(DrawKind::NewPage, {}));
  pages_.emplace_back();
}

void RecordingPrinter::EndDoc() {
  calls_.push_back(Make(DrawKind::EndDoc, {}));
  if (!DocumentEmpty()) documents_.push_back(PrintedDocument{std::move(pages_)});
  // Needed after the move above, which leaves pages_ without dependable content; Page() is 1
  // again.
  pages_.assign(1, {});
}

void RecordingPrinter::KillDoc() {
  calls_.push_back(Make(DrawKind::KillDoc, {}));
  // Only the open document is dropped; those already in documents_ stay.
  pages_.assign(1, {});
}

double RecordingPrinter::TextWidthPixels(std::string_view line) const {
  return HeadlessCharWidthPixels(Font(), dpi_) * static_cast<double>(line.size());
}

double RecordingPrinter::LineHeightPixels() const { return HeadlessLineHeightPixels(Font(), dpi_); }

int32_t RecordingPrinter::PixelColor(int32_t, int32_t) const { return BackColor(); }

}  // namespace platform
