/*
 * Works on the path text alone and never touches the file system. Every function cuts at the
 * position NameStart finds, where 0 means that the path names no folder.
 */
#include "cadreader/core/path_titles.h"

namespace qdr {

namespace {
size_t NameStart(std::string_view path) {
  const size_t sep = path.find_last_of("\\/");
  return sep == std::string_view::npos ? 0 : sep + 1;
}
}  // namespace

std::string pfGetTitleNoExt(std::string_view path) {
  std::string_view name = path.substr(NameStart(path));
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

std::string pfGetFileTitle(std::string_view path) {
  if (NameStart(path) == 0) return {};
  return pfGetTitleNoExt(path);
}

std::string pfGetParentFolderName(std::string_view path) {
  // For "a/b/c.txt" start is 4, the folder text becomes "a/b", and a second NameStart cut leaves
  // "b".
  const size_t start = NameStart(path);
  if (start == 0) return {};
  std::string_view folder = path.substr(0, start - 1);
  return std::string(folder.substr(NameStart(folder)));
}

std::string pfGetLogPath(std::string_view inputPath) {
  const size_t start = NameStart(inputPath);
  const size_t dot = inputPath.rfind('.');
  // A dot before start belongs to a folder: "v1.2/board" becomes "v1.2/board.log", not "v1.log".
  std::string log(dot != std::string_view::npos && dot >= start ? inputPath.substr(0, dot) : inputPath);
  log += ".log";
  if (log == inputPath) log = std::string(inputPath) + ".log";
  return log;
}

}  // namespace qdr
