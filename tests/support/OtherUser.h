#pragma once
// A step run as the user nobody, for the cases where root's rights would
// hide what a user meets: a folder the user may not write, a file of
// another owner. Only root can take another user's place.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

constexpr uid_t NobodyUser = 65534;

// The step's outcome in a child process of the user nobody: 0 when it gave
// true, 1 when false, 3 when the user could not be taken on, -1 when no child
// could be made, 128 + the signal when one ended it.
inline int RunAsNobody(const std::function<bool()>& step) {
  const pid_t child = fork();
  if (child == 0) {
    const bool dropped = setgroups(0, nullptr) == 0 && setresgid(NobodyUser, NobodyUser, NobodyUser) == 0 &&
                         setresuid(NobodyUser, NobodyUser, NobodyUser) == 0;
    _exit(!dropped ? 3 : step() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
