// A board view's labels show their caption whole and centred when it fits, else its start (the
// designator of a part's hover text) cut at the end.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include "app/views/qt/host_input.h"
#include "platform/qt/qt_app.h"
#include "platform/ui/control_label.h"

namespace qx::test {
namespace {

TEST(HostLabel, ALongCaptionKeepsItsStartAndAShortOneIsCentred) {
  platform::EnsureGuiApplication();
  const QFontMetrics metrics{QFont()};
  const QString hover = "U17  74HC245  SO-20  Top  (1.2500, -0.5000)  Pins: 20";
  const int narrow = metrics.horizontalAdvance(hover) / 2;
  const QString shown = HostLabelShown(metrics, hover, narrow);
  EXPECT_TRUE(shown.startsWith("U17")) << shown.toStdString();
  EXPECT_LT(shown.size(), hover.size());
  EXPECT_LE(metrics.horizontalAdvance(shown), narrow);
  EXPECT_EQ(HostLabelFlags(metrics, hover, narrow), Qt::AlignLeft | Qt::AlignVCenter);

  const int wide = metrics.horizontalAdvance(hover) + 10;
  EXPECT_EQ(HostLabelShown(metrics, hover, wide), hover);
  EXPECT_EQ(HostLabelFlags(metrics, hover, wide), Qt::AlignCenter);
}

// The caption is drawn at the label's font size and weight: a larger size spreads the ink wider,
// bold lays more of it.
TEST(HostLabel, TheCaptionTakesTheLabelsFontSizeAndWeight) {
  platform::EnsureGuiApplication();
  struct Ink {
    int width = 0, pixels = 0;
  };
  auto draw = [](float size, bool bold) {
    platform::ControlLabel label;
    label.Width = 400 * kTwipsPerHostPixel;
    label.Height = 60 * kTwipsPerHostPixel;
    label.Caption = "Mark 1  X: 1.2500";
    label.FontSize = size;
    label.FontBold = bold;
    label.BackColor = 0xFFFFFF;
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawHostLabel(painter, label);
    painter.end();
    Ink ink;
    int left = 400, right = -1;
    // Inside the label's frame line.
    for (int y = 2; y < 58; ++y)
      for (int x = 2; x < 398; ++x)
        if (qGray(image.pixel(x, y)) < 128) {
          ++ink.pixels;
          left = std::min(left, x);
          right = std::max(right, x);
        }
    ink.width = right - left;
    return ink;
  };
  const Ink small = draw(8, false), large = draw(16, false), bold = draw(16, true);
  EXPECT_GT(small.width, 0);
  EXPECT_GT(large.width, small.width * 3 / 2);
  EXPECT_GT(bold.pixels, large.pixels);
  EXPECT_EQ(HostLabelFont(QFont(), platform::ControlLabel{}).pointSizeF(), 8.0);
}

}  // namespace
}  // namespace qx::test
