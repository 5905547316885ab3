// The desktop's event pump: what waits runs between a long loop's items, the user's other input is
// held back during a run, and Esc and a run's Cancel button still get through.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/ui/progress_bar.h"
#include "platform/qt/qt_status_panels.h"

namespace {

using platform::QtEventPump;

// Counts the Esc presses that reach a widget.
class EscCounter final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) ++escapes;
    return false;
  }
  int escapes = 0;
};

void PostClick(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  const QPointF global = w->mapToGlobal(at);
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                 Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                 Qt::NoButton, Qt::NoModifier));
}

class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureGuiApplication();
    QCoreApplication::processEvents();
  }
};

TEST_F(EventPumpTest, WaitingEventsRunButOtherInputWaitsUntilTheRunEnds) {
  QWidget window;
  auto* other = new QPushButton("Other", &window);
  auto* stop = new QPushButton("Stop", &window);
  stop->setProperty(platform::kAllowDuringRun, true);
  stop->move(0, 40);
  window.show();
  QCoreApplication::processEvents();
  int otherClicks = 0, stopClicks = 0, timers = 0;
  QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
  QObject::connect(stop, &QPushButton::clicked, [&] { ++stopClicks; });
  EscCounter esc;
  window.installEventFilter(&esc);

  QTimer::singleShot(0, [&] { ++timers; });
  PostClick(other);
  PostClick(stop);
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  QtEventPump pump(0);
  pump.DoEvents();
  EXPECT_EQ(timers, 1);        // a timer or a repaint runs
  EXPECT_EQ(stopClicks, 1);    // the run's own stop takes its click
  EXPECT_EQ(esc.escapes, 1);   // Esc reaches the window's key handling
  EXPECT_EQ(otherClicks, 0);   // another command cannot start inside the run
  // After the run the window takes input again.
  PostClick(other);
  QCoreApplication::processEvents();
  EXPECT_EQ(otherClicks, 1);
}

TEST_F(EventPumpTest, AQuestionTheRunAsksTakesItsAnswer) {
  QWidget window;
  window.show();
  QDialog question(&window);
  question.setModal(true);
  auto* yes = new QPushButton("Yes", &question);
  int answers = 0;
  QObject::connect(yes, &QPushButton::clicked, [&] { ++answers; });
  question.show();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeModalWidget(), &question);
  PostClick(yes);
  QtEventPump(0).DoEvents();
  EXPECT_EQ(answers, 1);
}

TEST_F(EventPumpTest, ATightLoopLetsEventsRunOnlyOncePerInterval) {
  int timers = 0;
  QtEventPump pump(60000);
  pump.DoEvents();  // the first call runs what waits
  QTimer::singleShot(0, [&] { ++timers; });
  for (int i = 0; i < 1000; ++i) pump.DoEvents();
  EXPECT_EQ(timers, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(timers, 1);
}

TEST_F(EventPumpTest, TheProgressBarsCancelIsOpenDuringARun) {
  platform::ProgressBar progress;
  progress.Show("Loading", true);
  platform::QtProgressBar bar(progress);
  bar.Widget()->show();
  QCoreApplication::processEvents();
  PostClick(bar.CancelButton());
  QtEventPump(0).DoEvents();
  EXPECT_TRUE(progress.Cancelled());
}

// A run that waits for the user takes the click on the window, also when the wait is asked from a
// handler that runs inside the pump.
TEST_F(EventPumpTest, AWaitForTheUserTakesTheUsersClick) {
  QWidget window;
  auto* next = new QPushButton("Next", &window);
  window.show();
  QCoreApplication::processEvents();
  int clicks = 0;
  QObject::connect(next, &QPushButton::clicked, [&] { ++clicks; });
  QtEventPump pump(0);
  PostClick(next);
  pump.WaitForUser();
  EXPECT_EQ(clicks, 1);

  QTimer::singleShot(0, [&] {
    PostClick(next);
    while (clicks < 2) pump.WaitForUser();
  });
  pump.DoEvents();
  EXPECT_EQ(clicks, 2);
  // The pump holds input back again once the wait is over.
  QTimer::singleShot(0, [&] { PostClick(next); });
  pump.DoEvents();
  pump.DoEvents();
  EXPECT_EQ(clicks, 2);
}

}  // namespace
