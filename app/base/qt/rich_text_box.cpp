#include "app/base/qt/rich_text_box.h"

#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace qx {
namespace {
QString RichTextLatin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

int32_t QtRichTextBox::Find(const std::string& text, int32_t start, bool wholeWord, bool matchCase) {
  QTextDocument::FindFlags flags;
  if (wholeWord) flags |= QTextDocument::FindWholeWords;
  if (matchCase) flags |= QTextDocument::FindCaseSensitively;
  const QTextCursor found = edit_.document()->find(RichTextLatin1(text), start < 0 ? 0 : start, flags);
  if (found.isNull()) return -1;
  edit_.setTextCursor(found);
  return found.selectionStart();
}

std::string QtRichTextBox::SelectedText() const {
  return edit_.textCursor().selectedText().toLatin1().toStdString();
}

TextRunFormat QtRichTextBox::SelectionFormat() const {
  // The format of the selection's first character (a cursor reports the character before it).
  QTextCursor cursor = edit_.textCursor();
  QTextCursor first(edit_.document());
  first.setPosition(cursor.selectionStart());
  first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  const QTextCharFormat f = first.charFormat();
  TextRunFormat format;
  format.fontName = f.font().family().toLatin1().toStdString();
  format.fontSize = f.font().pointSizeF();
  format.bold = f.font().bold();
  return format;
}

void QtRichTextBox::SetSelectionFormat(const TextRunFormat& format) {
  QTextCursor cursor = edit_.textCursor();
  if (!cursor.hasSelection()) return;
  QTextCharFormat f;
  if (!format.fontName.empty()) f.setFontFamilies({RichTextLatin1(format.fontName)});
  if (format.fontSize > 0) f.setFontPointSize(format.fontSize);
  f.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  cursor.mergeCharFormat(f);
  edit_.setTextCursor(cursor);
}

int32_t QtRichTextBox::ReplaceSelection(const std::string& text) {
  QTextCursor cursor = edit_.textCursor();
  const int start = cursor.selectionStart();
  cursor.insertText(RichTextLatin1(text));
  const int end = cursor.position();
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  edit_.setTextCursor(cursor);
  return end;
}

void QtRichTextBox::SetHideSelection(bool hide) {
  // The selection stays highlighted when the box loses the focus: the inactive highlight
  // takes the active one's colours.
  QPalette palette = edit_.palette();
  if (!hide) {
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
  }
  edit_.setPalette(palette);
}

}  // namespace qx
