#include "engine/app/process.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace eng {

bool start_process(const std::string& program, const std::string& argument) {
#if defined(__unix__) || defined(__APPLE__)
  // An argument vector: the path and the argument reach the program as they
  // are, spaces and quotes included.
  std::string prog = program, arg = argument;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, prog.c_str(), nullptr, nullptr, argv, environ) == 0;
#else
  // Platforms that take one command-line string (Windows) need the quoting
  // there; no such build exists yet.
  (void)program;
  (void)argument;
  return false;
#endif
}

}  // namespace eng
