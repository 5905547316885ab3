/*
 * Two-way glue between the progress and status bar models and their Qt widgets. Each Impl
 * registers with its model through SetWindow; when told of a change it copies the model's whole
 * state into the widgets, and the constructors run that copy once so the widgets start filled.
 * Clicks travel the other way, through UserCancel and UserClick. The models are held by reference,
 * so they must outlive these objects.
 */
#include "platform/qt/qt_status_panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <map>

#include "platform/qt/qt_event_pump.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/status_bar.h"

namespace platform {

namespace {
// The length is passed explicitly, so a zero byte inside the text does not cut it short.
QString StatusLatin1(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

struct QtProgressBar::Impl final : ProgressWindow {
  explicit Impl(ProgressBar& p) : progress(p) {}
  void ProgressChanged() override {
    // The pointer turns null when a parent widget deletes the panel. The label, bar and button are
    // its children and die with it, so this one test covers the raw pointers too.
    if (!widget) return;
    widget->setVisible(progress.Visible());
    label->setText(StatusLatin1(progress.Message()));
    // The maximum goes first because QProgressBar ignores a value outside its range: going from 50
    // of 100 to 150 of 200, the 150 would be dropped if it were set first.
    bar->setMaximum(progress.Max());
    bar->setValue(progress.Value());
    cancel->setVisible(progress.Cancellable());
    cancel->setEnabled(!progress.Cancelled());
  }
  ProgressBar& progress;
  QPointer<QWidget> widget;
  QLabel* label = nullptr;
  QProgressBar* bar = nullptr;
  QPushButton* cancel = nullptr;
};

QtProgressBar::QtProgressBar(ProgressBar& progress, QWidget* parent)
    : impl_(std::make_unique<Impl>(progress)) {
  Impl& d = *impl_;
  d.widget = new QWidget(parent);
  auto* layout = new QHBoxLayout(d.widget);
  layout->setContentsMargins(0, 0, 0, 0);
  d.label = new QLabel(d.widget);
  d.bar = new QProgressBar(d.widget);
  d.cancel = new QPushButton(QStringLiteral("Cancel"), d.widget);
  d.cancel->setProperty(kAllowDuringRun, true);  // the run's own stop takes its click
  layout->addWidget(d.label, 1);
  layout->addWidget(d.bar);
  layout->addWidget(d.cancel);
  // The lambda keeps a reference to the Impl, which stays at one heap address; the connection ends
  // with the widget, and the destructor deletes that before the Impl.
  QObject::connect(d.cancel, &QPushButton::clicked, d.widget, [&d] { d.progress.UserCancel(); });
  progress.SetWindow(&d);
  d.ProgressChanged();
}

QtProgressBar::~QtProgressBar() {
  // Detached first, so the model cannot call into an Impl that is going away. The delete does
  // nothing if a parent has already destroyed the widget.
  impl_->progress.SetWindow(nullptr);
  delete impl_->widget.data();
}

QWidget* QtProgressBar::Widget() const { return impl_->widget; }
QProgressBar* QtProgressBar::Bar() const { return impl_->bar; }
QPushButton* QtProgressBar::CancelButton() const { return impl_->cancel; }

// Clicks on a panel's label go to the status bar by the panel's key.
class PanelClickFilter final : public QObject {
 public:
  explicit PanelClickFilter(StatusBar& status) : status_(status) {}
  // The key comes back from the object name that StatusChanged gave the label. Returning false
  // lets the label handle the event as well.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease)
      status_.UserClick(watched->objectName().toLatin1().toStdString());
    return false;
  }

 private:
  StatusBar& status_;
};

struct QtStatusBar::Impl final : StatusBarWindow {
  explicit Impl(StatusBar& s) : status(s), filter(s) {}
  void StatusChanged() override {
    if (!bar) return;
    int index = 0;
    for (const StatusPanel& panel : status.Panels()) {
      // A key seen for the first time gets a null entry, which marks the label as still to be
      // made; assigning through the reference stores it in the map.
      QLabel*& label = labels[panel.key];
      const bool springs = panel.width == 0;
      if (!label) {
        label = new QLabel(bar);
        label->setObjectName(StatusLatin1(panel.key));
        label->installEventFilter(&filter);
        bar->addWidget(label, springs ? 1 : 0);
        springing[panel.key] = springs;
      } else if (springing[panel.key] != springs) {
        // The bar's stretch is fixed when a widget is added: the panel goes back in its place
        // with the other one.
        bar->removeWidget(label);
        bar->insertWidget(index, label, springs ? 1 : 0);
        springing[panel.key] = springs;
      }
      label->setText(StatusLatin1(panel.text));
      if (springs) {
        // Undoes an earlier setFixedWidth, which sets both limits: a panel going from width 80 to
        // 0 would otherwise stay 80 wide.
        label->setMinimumWidth(0);
        label->setMaximumWidth(QWIDGETSIZE_MAX);
      } else {
        label->setFixedWidth(panel.width);
      }
      // Also shows a label again after removeWidget above has hidden it.
      label->setVisible(panel.visible && !status.Simple());
      ++index;
    }
    if (status.Simple())
      bar->showMessage(StatusLatin1(status.SimpleText()));
    else
      bar->clearMessage();
  }
  StatusBar& status;
  PanelClickFilter filter;
  QPointer<QStatusBar> bar;
  std::map<std::string, QLabel*> labels;
  std::map<std::string, bool> springing;  // the stretch each label was added with
};

QtStatusBar::QtStatusBar(StatusBar& status, QWidget* parent) : impl_(std::make_unique<Impl>(status)) {
  impl_->bar = new QStatusBar(parent);
  status.SetWindow(impl_.get());
  impl_->StatusChanged();
}

QtStatusBar::~QtStatusBar() {
  impl_->status.SetWindow(nullptr);
  delete impl_->bar.data();
}

QStatusBar* QtStatusBar::Bar() const { return impl_->bar; }

QWidget* QtStatusBar::Panel(const char* key) const {
  // Uses find, since operator[] would add a null label for an unknown key.
  auto it = impl_->labels.find(key);
  return it == impl_->labels.end() ? nullptr : it->second;
}

}  // namespace platform
