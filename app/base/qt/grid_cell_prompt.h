#pragma once
// Editing a grid cell through the input prompt, as the rule and definition windows do: a double
// click on a cell of an editable column opens the prompt with the cell's text, and the user's
// reply goes to the window's own commit (which checks and stores it).
#include <functional>
#include <string>

class QObject;
class QTableView;

namespace qx {

struct GridCellPrompt {
  std::function<bool(int column)> editable;           // unset: every column
  std::function<std::string(int column)> question;    // the prompt's text
  std::function<std::string(int column)> title;       // the prompt's caption
  bool skipUnchanged = false;                         // a reply equal to the cell's text is dropped
  std::function<void(int row, int column, const std::string& text)> commit;
};

// Asks for a cell's new text, opening with `old`; gives false (and leaves `reply` alone) when the
// user cancelled (an empty reply) or, with skipUnchanged, answered the same text.
bool gfPromptGridCellText(const std::string& question, const std::string& title, const std::string& old,
                          bool skipUnchanged, std::string& reply);

// Connects the view's double click to the prompt; `context` ends the connection with it.
void gsEditGridCellsByPrompt(QTableView* view, QObject* context, GridCellPrompt prompt);

}  // namespace qx
