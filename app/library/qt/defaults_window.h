#pragma once
// "Default Values" ("frmDefaults"): the device defaults grid with "OK" and "Cancel".
#include <QWidget>
#include <memory>

#include "app/library/defaults_grid.h"

namespace platform {
class QtDataGrid;
}

namespace qx {

class DefaultsWindow final : public QWidget {
 public:
  explicit DefaultsWindow(QWidget* parent = nullptr);
  ~DefaultsWindow() override;
  DefaultValuesGrid& Grid() { return grid_; }
  platform::QtDataGrid& View() { return *view_; }

 private:
  DefaultValuesGrid grid_;
  std::unique_ptr<platform::QtDataGrid> view_;
};

}  // namespace qx
