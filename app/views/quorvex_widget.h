#pragma once
// The Qt widget that hosts a board view control: it hands the control its size in twips, keeps
// the control's picture as a retained raster image that paintEvent only copies, and shows the
// layer buttons and status labels from the control's state.
#include <memory>

#include <QWidget>

namespace platform {
class QtRasterSurface;
}
namespace qsb {
class Quorvex;
}

namespace qx {

class QuorvexWidget : public QWidget {
 public:
  explicit QuorvexWidget(QWidget* parent = nullptr);
  ~QuorvexWidget() override;

  qsb::Quorvex& View() { return *view_; }
  platform::QtRasterSurface& Picture() { return *picture_; }
  // Twips per widget pixel (96 pixels per inch).
  static constexpr double kTwipsPerPixel = 15.0;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<platform::QtRasterSurface> picture_;
  std::shared_ptr<platform::QtRasterSurface> surface_;  // the control's own surface
  std::shared_ptr<qsb::Quorvex> view_;
};

}  // namespace qx
