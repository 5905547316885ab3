#pragma once
// The program's document viewer (frmHelp): loads a rich-text or plain-text document and is shown
// modeless or modally, owned by the window that asked; its Print button prints the document. The window
// layer installs the viewer window (SetHelpViewer); headless, a viewer that records what it was
// asked to show stands in.
#include <cstdint>
#include <memory>
#include <string>

namespace qx {

// The caption of a viewer nobody set a caption for.
inline constexpr char kHelpViewerCaption[] = "Getting Started";
// The largest document the viewer loads.
inline constexpr int64_t kMaxDocumentBytes = 64 << 20;

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // Loads the document; a file it cannot load it reports ("Could not load " + path + "!") and
  // answers false.
  virtual bool LoadFile(const std::string& path) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Shows the viewer modeless; owner is the asking window (nullptr for none).
  virtual void ShowModeless(const void* owner) = 0;
  // Shows the viewer modally over the asking window (owner) and returns when it is closed.
  virtual void ShowModal(const void* owner) = 0;
};

// Remembers the last document, caption and owner it was given.
class RecordingHelpViewer final : public HelpViewer {
 public:
  bool LoadFile(const std::string& path) override {
    loaded = path;
    return true;
  }
  void SetCaption(const std::string& text) override { caption = text; }
  void ShowModeless(const void* owner) override {
    shown = true;
    modal = false;
    this->owner = owner;
  }
  void ShowModal(const void* owner) override {
    shown = true;
    modal = true;
    this->owner = owner;
  }
  std::string loaded;
  std::string caption = kHelpViewerCaption;
  bool shown = false;
  bool modal = false;
  const void* owner = nullptr;
};

// The viewer, made on first use (a RecordingHelpViewer unless one was installed).
HelpViewer& frmHelp();
void SetHelpViewer(std::shared_ptr<HelpViewer> viewer);

// Reads a document for the viewer: false for a missing or unreadable file and for one larger
// than kMaxDocumentBytes (nothing is read then).
bool gfReadDocumentFile(const std::string& path, std::string& text);
// The message of a document that could not be loaded.
std::string gfCouldNotLoadMessage(const std::string& path);

}  // namespace qx
