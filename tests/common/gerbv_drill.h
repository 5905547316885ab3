#pragma once
// A drill (Excellon) file as gerbv reads it: gerbv writes it again as RS-274X ("gerbv -x
// rs274x"), which states its number format and gives each tool as a circular aperture, so the
// holes come out in inches whatever the file's own format and zero suppression.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/common/gerbv_picture.h"

namespace quorvex::test {

struct GerbvDrillHole {
  double x = 0, y = 0, size = 0;  // inches
};

struct GerbvDrillRead {
  bool ok = false;  // gerbv took the file for a drill file and wrote it again
  std::string log;  // gerbv's messages
  std::vector<GerbvDrillHole> holes;
};

// `scratch` is a folder of the test's own (gerbv writes its copy and messages there).
inline GerbvDrillRead ReadDrillWithGerbv(const std::string& file, const std::filesystem::path& scratch) {
  GerbvDrillRead read;
  const std::string gerbv = GerbvPath();
  if (gerbv.empty()) return read;
  const std::string out = (scratch / "gerbv-drill.gbr").string(), log = (scratch / "gerbv-drill.log").string();
  std::filesystem::remove(out);
  // The child's stdout is reopened on the log: what the test has yet to write goes out first, once.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!std::freopen(log.c_str(), "w", stderr) || !std::freopen(log.c_str(), "a", stdout)) _exit(127);
    ::execl(gerbv.c_str(), gerbv.c_str(), "-x", "rs274x", "-o", out.c_str(), file.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return read;
  std::ifstream messages(log, std::ios::binary);
  read.log.assign(std::istreambuf_iterator<char>(messages), {});
  std::ifstream in(out, std::ios::binary);
  if (!in) return read;
  read.ok = read.log.find("Unknown file type") == std::string::npos;
  std::map<int, double> apertures;
  double scale = 1e6, size = 0;
  for (std::string line; std::getline(in, line);) {
    int d = 0, integer = 0, decimals = 0;
    double value = 0;
    if (std::sscanf(line.c_str(), "%%FSLAX%1d%1d", &integer, &decimals) == 2) scale = std::pow(10.0, decimals);
    if (std::sscanf(line.c_str(), "%%ADD%dC,%lf", &d, &value) == 2) apertures[d] = value;
    if (std::sscanf(line.c_str(), "G54D%d", &d) == 1) size = apertures[d];
    long long x = 0, y = 0;
    if (line.find("D03") != std::string::npos && std::sscanf(line.c_str(), "G01X%lldY%lld", &x, &y) == 2)
      read.holes.push_back({static_cast<double>(x) / scale, static_cast<double>(y) / scale, size});
  }
  return read;
}

}  // namespace quorvex::test
