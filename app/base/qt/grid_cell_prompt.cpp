/*
 * Turns a double click on a table cell into an input prompt and passes an accepted reply, with the
 * cell's row and column, to the caller's commit. The model is not written here; storing the text
 * is left to commit.
 */
#include "app/base/qt/grid_cell_prompt.h"

#include <QModelIndex>
#include <QObject>
#include <QTableView>
#include <utility>

#include "platform/ui/messages.h"

namespace qx {

bool gfPromptGridCellText(const std::string& question, const std::string& title, const std::string& old,
                          bool skipUnchanged, std::string& reply) {
  std::string text = platform::InputBox(question, title, old);
  if (text.empty() || (skipUnchanged && text == old)) return false;
  reply = std::move(text);
  return true;
}

void gsEditGridCellsByPrompt(QTableView* view, QObject* context, GridCellPrompt prompt) {
  // The connection keeps its own copy of the prompt, so whatever its functions refer to must last
  // until the view or `context` is gone.
  QObject::connect(view, &QTableView::doubleClicked, context, [prompt = std::move(prompt)](const QModelIndex& index) {
    const int column = index.column();
    if (prompt.editable && !prompt.editable(column)) return;
    // The program's texts are 8-bit: a cell's text goes back as Latin-1.
    const std::string old = index.data().toString().toLatin1().toStdString();
    std::string text;
    if (!gfPromptGridCellText(prompt.question ? prompt.question(column) : std::string(),
                              prompt.title ? prompt.title(column) : std::string(), old, prompt.skipUnchanged,
                              text))
      return;
    // With no commit set, the reply is dropped.
    if (prompt.commit) prompt.commit(index.row(), column, text);
  });
}

}  // namespace qx
