#pragma once
// The component probe assignment dialog (frmComponent, "Component Probe Assignment") without its
// window: the package list, the pin grid's rows, the Edit menu's commands and "Number Part".
// Every edit goes straight into the maps of gComponents(); OK and Cancel only close.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/data_grid.h"

namespace qx {

class clsComponent;

class frmComponent final : public platform::DataGridSource {
 public:
  // The Edit > Packages > Add items.
  enum AddItem : int32_t { Add16 = 0, Add18 = 1, Add20 = 2, Add24 = 3, AddOther = 4 };

  frmComponent();
  ~frmComponent() override;
  frmComponent(const frmComponent&) = delete;
  frmComponent& operator=(const frmComponent&) = delete;

  // The pin grid (DBGrid1); the dialog becomes its row source. Null: no grid.
  void SetGrid(platform::DataGrid* grid);
  // Opening: lists the packages ("Number Part" disabled).
  void Form_Load();
  // The package list: descriptions of the maps of kind 0; each item's data is its map's key.
  platform::ComboBox& cmbComponents() { return cmbComponents_; }
  const std::shared_ptr<clsComponent>& CurrentMap() const { return current_; }
  bool NumberPartEnabled() const { return cmdRunEnabled_; }
  bool Visible() const { return visible_; }

  void LoadCmb();
  void cmbComponents_Click(int32_t index);
  void mnuAdd_Click(int32_t index);
  void mnuRename_Click();
  void mnuDelete_Click();
  // Number Part: the current map onto the current board's current part.
  void cmdRun_Click();
  void cmdOK_Click() { visible_ = false; }
  void cmdCancel_Click() { visible_ = false; }

  // The grid's events: rows asked for, a cell accepted, a row written back, a row added.
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  void DBGrid1_AfterColUpdate(int32_t column);
  void DBGrid1_UnboundWriteData(const platform::GridRowBuffer& buffer, std::string& bookmark);
  void DBGrid1_UnboundAddData(const platform::GridRowBuffer& buffer, std::string& newBookmark);

 private:
  void RefreshGrid();
  int32_t RememberedPosition();
  platform::ComboBox cmbComponents_;
  std::shared_ptr<clsComponent> current_;
  platform::DataGrid* grid_ = nullptr;
  bool cmdRunEnabled_ = false;
  bool visible_ = false;
  std::string rememberedFirstRow_;
  int32_t rememberedRow_ = 0;
};

}  // namespace qx
