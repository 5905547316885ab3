#pragma once
// The keys of one of the engine window's text boxes as the panels' handlers take them: KeyDown
// as a key goes down (before the box takes it) and KeyUp as it comes up, whether or not the key
// changed the text, so that an arrow or Home in the prompt title marks the step and every key in
// the scale factor box checks it.
#include <functional>
#include <string>

#include <QObject>

class QWidget;

namespace qx {

class TextBoxKeys final : public QObject {
 public:
  // Watches `box`, the window's control `name`; `text` reads the box's present text.
  TextBoxKeys(QWidget* box, std::string name, std::function<std::string()> text);
  // True from a key's press to its release: a change of the text then came from that key, and
  // its KeyUp follows.
  bool KeyHeld() const { return held_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string name_;
  std::function<std::string()> text_;
  bool held_ = false;
};

}  // namespace qx
