// A board view's labels show their caption whole and centred when it fits, else its start (the
// designator of a part's hover text) cut at the end.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include "app/views/qt/host_input.h"
#include "platform/qt/qt_app.h"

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

}  // namespace
}  // namespace qx::test
