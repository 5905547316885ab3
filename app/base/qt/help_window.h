#pragma once
// The document viewer window (frmHelp): one rich text box and a "Print" button, resizable.
#include <memory>
#include <string>

#include <QDialog>

#include "app/base/file_helpers.h"
#include "app/base/help_viewer.h"

class QPushButton;
class QTextEdit;

namespace qx {

class HelpWindow : public QDialog {
 public:
  explicit HelpWindow(QWidget* owner = nullptr);
  // Rich text (RTF) or plain text, shown as it stands; false with "Could not load " + path + "!" otherwise.
  bool LoadFile(const std::string& path);
  // Prints the document as the box shows it (the print dialog first); true when it was printed.
  bool ShowPrinter(bool setup);
  // Closed (Esc, the close box): the caption goes back to the viewer's own.
  void done(int result) override;
  QTextEdit& RichTextBox1() { return *text_; }
  QPushButton& CmdPrint() { return *print_; }
  // The layout of Form_Resize for the window's inner size.
  void Form_Resize();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Unload();
  std::string document_;  // the last document loaded
  CommonDialog printFileDialog_;  // the file of a printer that writes files
  QTextEdit* text_ = nullptr;
  QPushButton* print_ = nullptr;
};

// The program's viewer shown in a HelpWindow; SetHelpViewer(std::make_shared<QtHelpViewer>())
// installs it.
class QtHelpViewer final : public HelpViewer {
 public:
  bool LoadFile(const std::string& path) override { return Window().LoadFile(path); }
  void SetCaption(const std::string& caption) override;
  // Modeless, owned by the asking window (owner: that window's object), else by the active one.
  void ShowModeless(const void* owner) override;
  // Modal over the window that is active (the asking window), which owns it while it is open.
  void ShowModal(const void* owner) override;
  HelpWindow& Window();

 private:
  std::unique_ptr<HelpWindow> window_;
};

}  // namespace qx
