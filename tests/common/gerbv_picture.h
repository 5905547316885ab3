#pragma once
// Pictures of Gerber files drawn by gerbv (`gerbv -x png`, copper white on black, no
// antialiasing) and their comparison: two pictures of one window agree when at most 0.5% of the
// first one's copper pixels differ and every differing pixel lies within 2 pixels of a copper
// edge in both (each picture dilated by 2 less eroded by 2). A missing pad or trace fails.
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quorvex::test {

struct CopperPicture {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Copper;  // 1 where the pixel is brighter than half
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width && y < Height && Copper[static_cast<size_t>(y) * Width + x];
  }
};

inline std::string GerbvPath() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string candidate = dirs.substr(start, end - start) + "/gerbv";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

// Runs gerbv on one file for the window (inches, lower left corner and size) at `dpi`; its
// messages go to `messages`. False when gerbv failed or wrote no picture.
inline bool RenderWithGerbv(const std::string& file, double x, double y, double w, double h, int dpi,
                            const std::string& png, std::string& messages) {
  const std::string gerbv = GerbvPath();
  if (gerbv.empty()) return false;
  char origin[64], window[64];
  std::snprintf(origin, sizeof origin, "%.4fx%.4f", x, y);
  std::snprintf(window, sizeof window, "%.4fx%.4f", w, h);
  const std::string log = png + ".log";
  std::vector<std::string> args = {gerbv,       "-x",   "png", "-B",   "0",  "-D",      std::to_string(dpi),
                                   "-O",        origin, "-W",  window, "-b", "#000000", "-f",
                                   "#FFFFFFFF", "-o",   png,   file};
  std::filesystem::remove(png);
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::FILE* out = std::freopen(log.c_str(), "w", stderr);
    (void)out;
    if (std::freopen(log.c_str(), "a", stdout) == nullptr) _exit(127);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
  std::ifstream in(log, std::ios::binary);
  messages.assign(std::istreambuf_iterator<char>(in), {});
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(png);
}

inline bool LoadCopperPicture(const std::string& path, CopperPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> gray(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, gray.data(), 0, nullptr)) return false;
  picture.Width = static_cast<int>(image.width);
  picture.Height = static_cast<int>(image.height);
  picture.Copper.resize(gray.size());
  for (size_t i = 0; i < gray.size(); ++i) picture.Copper[i] = gray[i] > 127;
  return true;
}

struct PictureComparison {
  int64_t copper = 0;        // copper pixels of the first picture
  int64_t differing = 0;     // pixels that differ
  int64_t awayFromEdge = 0;  // differing pixels not within 2 pixels of an edge in both pictures
  bool Agrees() const { return awayFromEdge == 0 && differing * 200 <= copper; }
};

// Pixels within `r` of a copper edge: the picture dilated by r less the picture eroded by r.
inline std::vector<uint8_t> EdgeBand(const CopperPicture& p, int r) {
  const int w = p.Width, h = p.Height;
  // Distance to the nearest pixel of the other colour, by rows then columns (square window).
  std::vector<uint8_t> anyCopper(static_cast<size_t>(w) * h), anyBlank(static_cast<size_t>(w) * h);
  std::vector<uint8_t> rowCopper(static_cast<size_t>(w) * h), rowBlank(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool c = false, b = false;
      for (int d = -r; d <= r && !(c && b); ++d) {
        const int xx = x + d;
        if (xx < 0 || xx >= w) continue;
        (p.Copper[static_cast<size_t>(y) * w + xx] ? c : b) = true;
      }
      rowCopper[static_cast<size_t>(y) * w + x] = c;
      rowBlank[static_cast<size_t>(y) * w + x] = b;
    }
  std::vector<uint8_t> band(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool c = false, b = false;
      for (int d = -r; d <= r && !(c && b); ++d) {
        const int yy = y + d;
        if (yy < 0 || yy >= h) continue;
        c = c || rowCopper[static_cast<size_t>(yy) * w + x];
        b = b || rowBlank[static_cast<size_t>(yy) * w + x];
      }
      band[static_cast<size_t>(y) * w + x] = c && b;
    }
  return band;
}

inline PictureComparison ComparePictures(const CopperPicture& a, const CopperPicture& b) {
  PictureComparison out;
  if (a.Width != b.Width || a.Height != b.Height) {
    out.differing = out.awayFromEdge = 1;
    return out;
  }
  const auto bandA = EdgeBand(a, 2), bandB = EdgeBand(b, 2);
  for (size_t i = 0; i < a.Copper.size(); ++i) {
    out.copper += a.Copper[i];
    if (a.Copper[i] == b.Copper[i]) continue;
    ++out.differing;
    if (!(bandA[i] && bandB[i])) ++out.awayFromEdge;
  }
  return out;
}

}  // namespace quorvex::test
