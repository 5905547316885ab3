#include "app/base/qt/rich_text_box.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace qx {
namespace {
QString RichTextLatin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
template <typename Edit>
int32_t TextBoxFind(Edit& box, const std::string& text, int32_t start, bool wholeWord, bool matchCase) {
  QTextDocument::FindFlags flags;
  if (wholeWord) flags |= QTextDocument::FindWholeWords;
  if (matchCase) flags |= QTextDocument::FindCaseSensitively;
  const QTextCursor found = box.document()->find(RichTextLatin1(text), start < 0 ? 0 : start, flags);
  if (found.isNull()) return -1;
  box.setTextCursor(found);
  return found.selectionStart();
}

template <typename Edit>
std::string TextBoxSelectedText(const Edit& box) {
  return box.textCursor().selectedText().toLatin1().toStdString();
}

template <typename Edit>
TextRunFormat TextBoxSelectionFormat(const Edit& box) {
  // The format of the selection's first character (a cursor reports the character before it).
  QTextCursor cursor = box.textCursor();
  QTextCursor first(box.document());
  first.setPosition(cursor.selectionStart());
  first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  const QTextCharFormat f = first.charFormat();
  TextRunFormat format;
  format.fontName = f.font().family().toLatin1().toStdString();
  format.fontSize = f.font().pointSizeF();
  format.bold = f.font().bold();
  return format;
}

template <typename Edit>
void TextBoxSetSelectionFormat(Edit& box, const TextRunFormat& format) {
  QTextCursor cursor = box.textCursor();
  if (!cursor.hasSelection()) return;
  QTextCharFormat f;
  if (!format.fontName.empty()) f.setFontFamilies({RichTextLatin1(format.fontName)});
  if (format.fontSize > 0) f.setFontPointSize(format.fontSize);
  f.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  cursor.mergeCharFormat(f);
  box.setTextCursor(cursor);
}

template <typename Edit>
int32_t TextBoxReplaceSelection(Edit& box, const std::string& text) {
  QTextCursor cursor = box.textCursor();
  const int start = cursor.selectionStart();
  cursor.insertText(RichTextLatin1(text));
  const int end = cursor.position();
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  box.setTextCursor(cursor);
  return end;
}

template <typename Edit>
void TextBoxSetHideSelection(Edit& box, bool hide) {
  // The selection stays highlighted when the box loses the focus: the inactive highlight
  // takes the active one's colours.
  QPalette palette = box.palette();
  if (!hide) {
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
  }
  box.setPalette(palette);
}

}  // namespace

int32_t QtRichTextBox::Find(const std::string& text, int32_t start, bool wholeWord, bool matchCase) {
  return TextBoxFind(edit_, text, start, wholeWord, matchCase);
}
std::string QtRichTextBox::SelectedText() const { return TextBoxSelectedText(edit_); }
TextRunFormat QtRichTextBox::SelectionFormat() const { return TextBoxSelectionFormat(edit_); }
void QtRichTextBox::SetSelectionFormat(const TextRunFormat& format) { TextBoxSetSelectionFormat(edit_, format); }
int32_t QtRichTextBox::ReplaceSelection(const std::string& text) { return TextBoxReplaceSelection(edit_, text); }
void QtRichTextBox::SetHideSelection(bool hide) { TextBoxSetHideSelection(edit_, hide); }

int32_t QtPlainTextBox::Find(const std::string& text, int32_t start, bool wholeWord, bool matchCase) {
  return TextBoxFind(edit_, text, start, wholeWord, matchCase);
}
std::string QtPlainTextBox::SelectedText() const { return TextBoxSelectedText(edit_); }
TextRunFormat QtPlainTextBox::SelectionFormat() const { return TextBoxSelectionFormat(edit_); }
void QtPlainTextBox::SetSelectionFormat(const TextRunFormat& format) { TextBoxSetSelectionFormat(edit_, format); }
int32_t QtPlainTextBox::ReplaceSelection(const std::string& text) { return TextBoxReplaceSelection(edit_, text); }
void QtPlainTextBox::SetHideSelection(bool hide) { TextBoxSetHideSelection(edit_, hide); }

}  // namespace qx
