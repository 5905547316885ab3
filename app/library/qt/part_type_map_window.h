#pragma once
// The "Test Part As..." window ("frmPartTypeMap"): the device type keys with the part type each is
// tested as, edited through a pick list that follows what is typed into a cell, over
// `frmPartTypeMap`.
#include <QWidget>

#include <memory>

class QListWidget;
class QTableWidget;

namespace qx {

class frmPartTypeMap;

class PartTypeMapWindow : public QWidget {
 public:
  explicit PartTypeMapWindow(QWidget* parent = nullptr);
  ~PartTypeMapWindow() override;

  frmPartTypeMap& Form() { return *form_; }
  // Fills the grid and the pick list from the form.
  void ShowState();
  // The cell editor's events, as its delegate hands them on.
  void EditStarted(int row);
  void EditTextChanged(const QString& text);
  // Esc in the cell editor: the text the cell goes back to.
  QString EditEscaped();
  void EditCommitted();

 protected:
  // The pick list's focus: a cell commit is refused while the user works in the list.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<frmPartTypeMap> form_;
  QTableWidget* grid_ = nullptr;
  QListWidget* list_ = nullptr;
  bool filling_ = false;
};

}  // namespace qx
