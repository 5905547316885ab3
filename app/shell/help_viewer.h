#pragma once
// The program's document viewer (frmHelp): loads a rich-text document and is shown modeless,
// owned by the window that asked. Until the viewer window exists the program keeps a headless
// viewer that records what it was asked to show; the window layer installs the real one.
#include <memory>
#include <string>

namespace qx {

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // Loads the document; a file it cannot load it reports itself ("Could not load " + path + "!").
  virtual void LoadFile(const std::string& path) = 0;
  // Shows the viewer modeless; owner is the asking window (nullptr for none).
  virtual void ShowModeless(const void* owner) = 0;
};

// Remembers the last document and owner it was given.
class RecordingHelpViewer final : public HelpViewer {
 public:
  void LoadFile(const std::string& path) override { loaded = path; }
  void ShowModeless(const void* owner) override {
    shown = true;
    this->owner = owner;
  }
  std::string loaded;
  bool shown = false;
  const void* owner = nullptr;
};

// The viewer, made on first use (a RecordingHelpViewer unless one was installed).
HelpViewer& frmHelp();
void SetHelpViewer(std::shared_ptr<HelpViewer> viewer);

}  // namespace qx
