// The families the Qt surfaces draw text with: a named family the desktop has is kept; the Windows
// families pages name come out as their Liberation stand-ins (or the desktop's own fixed or general
// font), whatever other fonts the desktop has; the font drawn is the family chosen.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <string>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_paint.h"

namespace platform {
namespace {

QString StandIn(const char* liberation, bool fixed) {
  if (QFontDatabase::hasFamily(liberation)) return liberation;
  return QFontInfo(QFontDatabase::systemFont(fixed ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont)).family();
}

TEST(QtFontFamilies, NamedFamiliesDrawWithACheckedFamily) {
  EnsureGuiApplication();
  const QString general = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
  const struct {
    std::string name;
    QString family;
  } cases[] = {
      {"Courier", StandIn("Liberation Mono", true)},
      {"courier new", StandIn("Liberation Mono", true)},
      {"Courier New", StandIn("Liberation Mono", true)},
      {"Arial", StandIn("Liberation Sans", false)},
      {"", StandIn("Liberation Sans", false)},  // no name is Arial
      {"Helvetica", StandIn("Liberation Sans", false)},
      {"Times New Roman", StandIn("Liberation Serif", false)},
      {general.toStdString(), general},  // a family the desktop has stays
      {"No Such Family Anywhere", "No Such Family Anywhere"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qtpaint::FamilyFor(c.name).toStdString(), c.family.toStdString());
    EXPECT_EQ(qtpaint::FamilyFor(c.name).toStdString(), c.family.toStdString()) << "asked again";
    if (c.name.rfind("No Such", 0) == 0) continue;
    FontSpec font;
    font.name = c.name;
    font.size = 9.6f;
    // The family chosen is one the desktop has: the font drawn is exactly it.
    EXPECT_EQ(QFontInfo(qtpaint::ToQFont(font)).family().toStdString(), c.family.toStdString());
  }
}

}  // namespace
}  // namespace platform
