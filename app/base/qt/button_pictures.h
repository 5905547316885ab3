#pragma once
// What a toolbar button shows for one of the program's image keys: the desktop's standard picture
// where it has one, else words (a key such as "FileSave" or "DNAL" is never shown as a caption).
#include <string>

#include <QIcon>
#include <QString>

class QStyle;
class QToolButton;

namespace qx {

// The standard picture of a button image where the desktop style has one; none otherwise.
QIcon gfButtonPicture(const QStyle& style, const std::string& image);

// A panel's tool button showing `image`: its picture, or its words (the tooltip, else the button's
// key; the maximise pair shows the word of its present state). The key stays in "imageKey".
void gsShowButtonImage(QToolButton& button, const std::string& image, const std::string& tooltip,
                       const std::string& key);

}  // namespace qx
