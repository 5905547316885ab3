#pragma once

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace qx {

// The family of the "FixedSys" text boxes: FixedSys where this system has it, else the system's
// fixed-pitch font.
inline QString gfFixedSysFamily() {
  return QFontDatabase::families().contains("FixedSys", Qt::CaseInsensitive)
             ? QString("FixedSys")
             : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

}  // namespace qx
