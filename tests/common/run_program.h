#pragma once
// Runs a peer program of the format tests with an argument list (no shell), its standard output
// and error going to a file; the exit code, or -1 when it could not run.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace quorvex::test {

inline int RunProgram(std::vector<std::string> args, const std::string& outputPath) {
  if (args.empty()) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (std::freopen(outputPath.c_str(), "w", stdout) == nullptr) _exit(127);
    if (::dup2(::fileno(stdout), 2) < 0) _exit(127);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The system's python3, where Debian's python3-* packages are installed (a python3 of a user's
// environment first on PATH may not see them).
inline std::string SystemPython() {
  return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

// True when the system's python3 can import the module.
inline bool HavePythonModule(const std::string& module, const std::string& scratch) {
  return RunProgram({SystemPython(), "-c", "import " + module}, scratch) == 0;
}

}  // namespace quorvex::test
