#pragma once
// The open model of the program: the session owns the board model's System (one per process),
// knows the current product and board and the project file, opens and saves files, and tells
// everything that follows the model (views, subsystems) of its changes through its signals.
// Nothing reaches the model through a view: views are handed the model by the session.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/signal.h"

namespace qsb {
class CircuitBoard;
class Product;
class Quorvex;
class System;
}  // namespace qsb

namespace qx {

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The process-wide System; the session adopts the one the board library holds (made when none)
  // and follows its change signals, which also carry every product's and board's: a board added
  // to or removed from a product, or the drawing objects edited, outside a load and outside the
  // session's own open, new model and close, raise ModelEdited; the current board removed is no
  // longer current (BoardChanged with null).
  qsb::System& System();
  std::shared_ptr<qsb::Product> CurrentProduct() const { return product_.lock(); }
  std::shared_ptr<qsb::CircuitBoard> CurrentBoard() const { return board_.lock(); }
  // Makes a board current (its product becomes current too) and raises BoardChanged; nothing
  // when it is current already.
  void SetCurrentBoard(const std::shared_ptr<qsb::CircuitBoard>& board);
  void SetCurrentProduct(const std::shared_ptr<qsb::Product>& product);

  // The fixture project file ("" when the model came from elsewhere and has no project yet), and
  // whether the model changed since it was opened or saved.
  const std::string& ProjectPath() const { return projectPath_; }
  void SetProjectPath(std::string path) { projectPath_ = std::move(path); }
  // The project-changed flag is the program's one unsaved-changes flag
  // (Program().flags.gbDataChanged), which every editing operation sets, or any board of the
  // model that reports a change of its own (an edit made through the board model). Setting it
  // false also clears the boards' changed flags.
  bool ProjectChanged() const;
  // Marks the model changed (by an edit) and raises ModelEdited.
  void MarkChanged();
  void SetProjectChanged(bool changed);
  // The name of the file the model came from or was last saved to, for captions ("" for a new
  // model), and its whole path.
  const std::string& DocumentTitle() const { return title_; }
  const std::string& DocumentPath() const { return documentPath_; }
  // Names the file the open model is shown under ("" for none) and raises TitleChanged.
  void SetDocument(const std::string& path);

  // A new model: the parent version and the "Fixture" product "FX" when missing. Raises
  // ModelChanged.
  void NewModel();
  // Opens a project (system XML) or a GenCAD board file by its detected kind. A file that cannot
  // be read leaves an empty model (the fixture product only) with no project file (a later save
  // asks where, never overwriting the project that was open), tells the user why and returns false.
  bool Open(const std::string& path);
  // Writes the model as the project file; failures are raised to the caller (the previous file
  // stays). On success the path is the project's and the model is unchanged.
  void SaveProject(const std::string& path);
  // Empties the model (the program closes). Raises ModelChanged.
  void Close();
  // Why the last Open failed ("" after a success).
  const std::string& LastFailure() const { return failure_; }

  // The board view the model loads through (its load progress and current board); a headless
  // one is made when none is set. Held weakly.
  void SetLoadView(std::weak_ptr<qsb::Quorvex> view) { loadView_ = std::move(view); }
  qsb::Quorvex& LoadView();

  // The model was replaced, loaded or emptied: followers take it afresh.
  platform::Signal<> ModelChanged;
  // The current board changed (null: none).
  platform::Signal<const std::shared_ptr<qsb::CircuitBoard>&> BoardChanged;
  // An edit changed the model in place.
  platform::Signal<> ModelEdited;
  // The file the model is shown under changed (opened, saved under a name, new or failed open).
  platform::Signal<> TitleChanged;

 private:
  void EnsureFixtureProduct();
  void FollowSystem(qsb::System& system);
  // A change announced by the model while no load and none of the session's own model
  // replacements runs.
  bool ReRaises() const;
  void TakeCurrentFromModel(const std::shared_ptr<qsb::CircuitBoard>& loaded);

  std::shared_ptr<qsb::System> system_;
  platform::ConnectionList systemLinks_;
  // Open, NewModel and Close raise their own signals when done.
  int32_t replacing_ = 0;
  std::weak_ptr<qsb::Product> product_;
  std::weak_ptr<qsb::CircuitBoard> board_;
  std::string projectPath_;
  std::string title_;
  std::string documentPath_;
  std::string failure_;
  std::weak_ptr<qsb::Quorvex> loadView_;
  std::shared_ptr<qsb::Quorvex> ownLoadView_;
};

}  // namespace qx
