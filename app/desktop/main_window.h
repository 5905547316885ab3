#pragma once
// The main window: the explorer pane, the main board view and the current-item pane side by
// side, divided by two splitters. Its load reads the settings it starts from and restores the
// layout; its close saves the layout and runs the chain of save prompts.
#include <QMainWindow>

#include <string>

class QLabel;
class QSplitter;

namespace qx {

class QuorvexWidget;

class MainWindow : public QMainWindow {
 public:
  // Constructing the window runs its load; the window is not shown.
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  QuorvexWidget& Quorvex1() { return *quorvex1_; }
  QSplitter& Splitter() { return *splitter_; }

  // Opens a project (system XML) or a GenCAD board file by its detected format. A file that
  // cannot be read leaves an empty model and shows why; false then.
  bool LoadQuorvexXMLFile(const std::string& path);
  void SetProjectTitle(const std::string& title);

  // Window layout in twips of the window's inner area.
  void LoadMainFormLayout();
  void gsSaveMainFormLayout();
  void psFormResize(double leftTwips, double rightTwips);
  double SplitterLeft(int index) const;  // 0 the left splitter, 1 the right one

  // The close: true when the program goes on running (an answer of Cancel).
  bool Form_QueryUnload();
  void Form_Unload();

  // The texts of the placeholder panes (not yet working parts of the window).
  static constexpr char kPlaceholderText[] = "Not available in this version";

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Load();
  void ApplySplitters();

  QuorvexWidget* quorvex1_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QLabel* status_ = nullptr;
  double splitLeft_ = 0;   // twips
  double splitRight_ = 0;  // twips
  bool unloaded_ = false;
};

}  // namespace qx
