#pragma once
// Change announcements of the model. The System, each Product and each CircuitBoard carry a set of
// signals; the views (and later any subsystem) connect to them instead of polling flags. A board's
// change is announced on the board, on its product and on the current System, so a listener that
// follows the whole model connects to the System only.
//
//   platform::ConnectionList links;
//   links.Add(system.Signals().Changed.Connect([&](CircuitBoard* board, ModelChange what) { ... }));
//
// These are the library's own notifications; the events the host sets (SystemEvents,
// ProductEvents, CircuitBoardEvents) stay as they are.
#include <cstdint>

#include "platform/core/signal.h"

namespace qsb {

class CircuitBoard;

// What changed; a listener decides how much of its picture that costs.
enum class ModelChange : int32_t {
  Drawing = 1,     // something drawn changed: the next paint is a full one
  Highlight,       // a net highlight changed so much that a full repaint beats redrawing it
  HighlightSets,   // the highlighted nets changed: the layer marks follow
  Layers,          // a layer's view flags changed: the layer buttons follow
  DrawingObjects,  // drawing objects or their elements changed
  Drawings,        // a drawing's visibility changed: the drawing buttons follow
  LayerPanel,      // the layer panels are to be filled again
  Compile,         // product data is being compiled: pointer read-outs are stale
  BoardLoaded,     // a board element was read to its end
};

struct CircuitBoardSignals {
  platform::Signal<ModelChange> Changed;
};

struct ProductSignals {
  platform::Signal<CircuitBoard&> BoardAdded;
  platform::Signal<CircuitBoard&> BoardRemoved;
  platform::Signal<ModelChange> Changed;
};

struct SystemSignals {
  platform::Signal<> LoadStarted;
  platform::Signal<float> LoadProgress;
  platform::Signal<bool> LoadEnded;  // true when the load ran to its end, false when cancelled or failed
  platform::Signal<float> SaveProgress;
  platform::Signal<float> CompileProgress;
  platform::Signal<> Cleared;  // the products and drawing objects were emptied
  // A board of any product was added or removed.
  platform::Signal<CircuitBoard&> BoardAdded;
  platform::Signal<CircuitBoard&> BoardRemoved;
  // A change of the board given, or of the model as a whole when the board is null.
  platform::Signal<CircuitBoard*, ModelChange> Changed;
};

// Announces a change on the board (when given), on its product and on the current System.
void gsAnnounceModelChange(ModelChange what, CircuitBoard* board = nullptr);
// Announces a board added to or removed from a product's collection (the product may be null).
void gsAnnounceBoardAdded(CircuitBoard& board);
void gsAnnounceBoardRemoved(CircuitBoard& board);

}  // namespace qsb
