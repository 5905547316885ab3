#pragma once
// The tester selection list (frmSelectTester, "Select Tester"): every tester of the program's
// tester table; "OK" or a double click opens the chosen tester's programmer and closes the list.
#include <QWidget>

#include <functional>
#include <string>

class QListWidget;
class QPushButton;

namespace qx {

class SelectTesterWindow : public QWidget {
 public:
  explicit SelectTesterWindow(QWidget* owner);

  // Opens the programmer of the selected line and closes the list; nothing without a selection.
  void SelectTester();
  QListWidget& Testers() { return *lsvTesters_; }

  // Where the chosen tester's key goes (the main window's ShowSelectedTestProgrammer).
  std::function<void(const std::string& testerKey)> showTestProgrammer;

 private:
  QListWidget* lsvTesters_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

}  // namespace qx
