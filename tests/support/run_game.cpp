/*
 * Runs the game executable in a child process and collects its exit code and everything it prints.
 * The command line is the emulator's words, then the binary, then the arguments. One function
 * forks and reads the child through a pipe; the other replaces a process the caller has already
 * forked.
 */
#include "tests/support/run_game.hpp"

#include "tests/support/test_world.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

// The emulator a cross build runs its programs through (CMake's
// CMAKE_CROSSCOMPILING_EMULATOR, its words joined by '|'), or nothing.
std::vector<std::string> emulator() {
  std::vector<std::string> words;
  std::string list = GAME_TEST_EMULATOR;
  // Empty words are skipped: "run||-v|" gives "run" and "-v", and an empty list gives none.
  for (size_t start = 0; start < list.size();) {
    size_t end = list.find('|', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) words.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

}  // namespace

std::vector<std::string> game_command() {
  std::vector<std::string> command = emulator();
  command.push_back(game_binary());
  return command;
}

void exec_game(const std::vector<std::string>& args) {
  std::vector<std::string> command = game_command();
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : command) argv.push_back(a.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

Outcome run_game(const std::vector<std::string>& args) {
  std::vector<std::string> command = game_command();
  command.insert(command.end(), args.begin(), args.end());
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    for (auto& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // With this write end still open in the parent, read would never report the end of the output.
  close(fds[1]);
  Outcome out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    out.output.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  // Waiting comes after draining, since a child blocked on a full pipe would never exit.
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by signal 11 gives 139.
  out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return out;
}

}  // namespace testing_support
#endif
