// The device editor's "Library" and "PDL" tabs: folder trees of device and part description
// files, loading a device file and the folders' settings.
#include <filesystem>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/main_window_services.h"
#include "app/base/tree_nodes.h"
#include "app/library/device_assignment.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "boardlib/devices/device.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {
// The folders default to the user's data folder: the install folder is read-only.
std::string DefaultLibraryFolder() {
  const std::string data = gfGetUserDataFolder();
  return data.empty() ? std::string() : (std::filesystem::path(data) / "Devices").string();
}

// A device file's name holds ".qxd" (any case) anywhere, so a backup "x.qxd.bak" is offered too.
bool IsDeviceFileName(const std::string& name) {
  return platform::AsciiUpper(name).find(".QXD") != std::string::npos;
}

void FillLibraryFolderRoot(platform::TreeView& tree, const std::string& folder, const std::string& tag) {
  tree.Clear();
  if (!gfDirExists(folder)) return;
  const auto* root = tree.Add("", platform::TreeRelation::Child, {.key = "DL|", .text = folder, .tag = tag});
  if (!root) return;
  gsAddPlaceholderNode(tree, root, "");
  tree.SetExpanded("DL|", true);
}
}  // namespace

std::string gfDeviceLibraryFolder() { return GetTarnwickSetting("DefaultDeviceDir", DefaultLibraryFolder()); }

std::string DeviceEditorState::DeviceFolder() const { return gfDeviceLibraryFolder(); }

std::string DeviceEditorState::PDLFolder() const {
  return GetTarnwickSetting("DefaultPDLDir", DefaultLibraryFolder());
}

void DeviceEditorState::FillDeviceLibraryTree() {
  FillLibraryFolderRoot(LibraryTree(1), DeviceFolder(), "DL|");
}

void DeviceEditorState::FillPDLLibraryTree() { FillLibraryFolderRoot(LibraryTree(2), PDLFolder(), "PDLL|"); }

std::string DeviceEditorState::GetNodeFolderPath(const platform::TreeNode& node) const {
  std::string path;
  for (const platform::TreeNode* n = node.Parent(); n; n = n->Parent())
    path = path.empty() ? n->Text() : n->Text() + "/" + path;
  return path;
}

void DeviceEditorState::ExpandLibraryFolder(int32_t index, const platform::TreeNode& node) {
  auto& tree = LibraryTree(index);
  const std::string key = node.Key();
  const std::string tag = node.Tag();
  std::string folder;
  if (tag == "DL|")
    folder = DeviceFolder();
  else if (tag == "PDLL|" && node.Parent() == nullptr)
    folder = PDLFolder();
  else if (tag == "DD|")
    folder = GetNodeFolderPath(node) + "/" + node.Text();
  else
    return;
  // Only the PDL folder itself lists part description files; every sub-folder, in either tree,
  // lists device files.
  const bool pdlTree = tag == "PDLL|";
  std::vector<std::string> files, folders;
  gfGetFilesInDir(folder, files, "");
  gfGetSubDirs(folder, folders);
  for (size_t n = 0; n < folders.size(); ++n) {
    const auto* sub = tree.Add(key, platform::TreeRelation::Child,
                               {.key = key + "DD|" + platform::FormatInt(static_cast<int64_t>(n + 1)),
                                .text = folders[n],
                                .tag = "DD|"});
    if (sub) gsAddPlaceholderNode(tree, sub, "");
  }
  for (size_t n = 0; n < files.size(); ++n) {
    const std::string number = platform::FormatInt(static_cast<int64_t>(n + 1));
    if (files[n].empty()) continue;
    if (pdlTree)
      tree.Add(key, platform::TreeRelation::Child,
               {.key = key + "PDLL|" + number, .text = files[n], .tag = "PDLF|"});
    else if (IsDeviceFileName(files[n]))
      tree.Add(key, platform::TreeRelation::Child,
               {.key = key + "DF|" + number, .text = files[n], .tag = "DF|"});
  }
}

void DeviceEditorState::CollapseLibraryNode(int32_t index, const platform::TreeNode& node) {
  if (node.Tag() != "DD|" && node.Tag() != "DL|") return;
  auto& tree = LibraryTree(index);
  gsRemoveChildNodes(tree, node);
  gsAddPlaceholderNode(tree, &node, "");
}

bool DeviceEditorState::LoadDeviceFile(const std::string& path) {
  if (!gfFileExistsNotEmpty(path) || !IsDeviceFileName(path)) return false;
  auto device = std::make_shared<qsb::Device>();
  try {
    gsSetDeviceFileFormat();
    device->Load(path);
  } catch (const std::exception&) {
    return false;
  }
  SetDevice(device);
  deviceFilePath_ = path;
  return true;
}

}  // namespace qx
