#include "app/shell/qt/document_status_panels.h"

#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

#include <functional>
#include <utility>

#include "app/shell/main_commands.h"
#include "app/views/view_helper_state.h"

namespace qx {

namespace {

// A sunken panel whose left double click goes to the commands by its key.
class DocumentPanelLabel final : public QLabel {
 public:
  DocumentPanelLabel(const std::string& key, std::function<void()> doubleClicked, QWidget* parent)
      : QLabel(parent), doubleClicked_(std::move(doubleClicked)) {
    setObjectName(QString::fromStdString(key));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
  }

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && doubleClicked_) doubleClicked_();
  }

 private:
  std::function<void()> doubleClicked_;
};

}  // namespace

void AddDocumentStatusPanels(QStatusBar& bar, MainCommands& commands) {
  auto* snap = new DocumentPanelLabel("Snap", [&commands] { commands.sbDocument_PanelDblClick("Snap"); }, &bar);
  snap->setText(ViewHelpers().snap.gSnapEnabled ? QStringLiteral("Snap On") : QStringLiteral("Snap Off"));
  bar.addPermanentWidget(snap);
}

QLabel* DocumentStatusPanel(QStatusBar& bar, const std::string& key) {
  return bar.findChild<QLabel*>(QString::fromStdString(key));
}

void SetDocumentStatusPanel(QStatusBar& bar, const std::string& key, const std::string& text) {
  if (QLabel* panel = DocumentStatusPanel(bar, key)) panel->setText(QString::fromStdString(text));
}

}  // namespace qx
