#pragma once
// The version rows a tester window's combo shows, read back for a pick.
#include <QComboBox>

#include <vector>

#include "app/testers/version_list.h"

namespace qx {

inline std::vector<VersionListRow> ShownVersionRows(const QComboBox& combo) {
  std::vector<VersionListRow> rows;
  rows.reserve(static_cast<size_t>(combo.count()));
  for (int i = 0; i < combo.count(); ++i)
    rows.push_back({combo.itemText(i).toStdString(), combo.itemData(i).toInt()});
  return rows;
}

}  // namespace qx
