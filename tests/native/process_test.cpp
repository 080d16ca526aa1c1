#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "shell/replaced_process.h"

namespace {

// A child process that ends when its pipe is closed.
struct Child {
  pid_t pid = -1;
  int release = -1;
  Child() {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    pid = fork();
    if (pid == 0) {
      close(fds[1]);
      char byte;
      (void)read(fds[0], &byte, 1);
      _exit(0);
    }
    close(fds[0]);
    release = fds[1];
  }
};

}  // namespace

TEST(ReplacedProcess, AProcessStartedByARestartWaitsForTheOldOneToEnd) {
  Child old;
  int pidfd = static_cast<int>(syscall(SYS_pidfd_open, old.pid, 0));
  ASSERT_GE(pidfd, 0);
  g_setenv(shell::kReplacedProcessVariable, std::to_string(pidfd).c_str(), TRUE);
  // The old process ends only when told to, from another thread.
  std::thread ender([&] { close(old.release); });
  shell::await_replaced_process();
  ender.join();
  // By the time the wait returns the old process has ended.
  int status = 0;
  EXPECT_EQ(waitpid(old.pid, &status, WNOHANG), old.pid);
  EXPECT_EQ(g_getenv(shell::kReplacedProcessVariable), nullptr);
  EXPECT_EQ(fcntl(pidfd, F_GETFD), -1) << "the handed descriptor is closed";
}

TEST(ReplacedProcess, AProcessStartedByARestartSaysItRunsBeforeItWaits) {
  int said[2];
  ASSERT_EQ(pipe2(said, O_CLOEXEC), 0);
  Child old;
  int pidfd = static_cast<int>(syscall(SYS_pidfd_open, old.pid, 0));
  g_setenv(shell::kReplacedProcessVariable, std::to_string(pidfd).c_str(), TRUE);
  g_setenv(shell::kStartedVariable, std::to_string(said[1]).c_str(), TRUE);
  // The old process ends once the new one has said it runs.
  std::thread old_one([&] {
    char byte = 0;
    EXPECT_EQ(read(said[0], &byte, 1), 1);
    close(old.release);
  });
  shell::await_replaced_process();
  old_one.join();
  EXPECT_EQ(g_getenv(shell::kStartedVariable), nullptr);
  EXPECT_EQ(fcntl(said[1], F_GETFD), -1) << "the handed descriptor is closed";
  char byte = 0;
  EXPECT_EQ(read(said[0], &byte, 1), 0) << "nothing more is said";
  close(said[0]);
  waitpid(old.pid, nullptr, 0);
}

TEST(ReplacedProcess, ADescriptorThatIsNoPidfdIsLeftAlone) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  for (std::string value : {std::to_string(fds[0]), std::string("0"), std::string("x"), std::string("-1")}) {
    g_setenv(shell::kReplacedProcessVariable, value.c_str(), TRUE);
    shell::await_replaced_process();
    EXPECT_EQ(g_getenv(shell::kReplacedProcessVariable), nullptr) << value;
  }
  // Nor is anything but a pipe told that the process runs.
  int device = open("/dev/null", O_WRONLY | O_CLOEXEC);
  for (std::string value : {std::to_string(device), std::string("x"), std::string("-1")}) {
    g_setenv(shell::kStartedVariable, value.c_str(), TRUE);
    shell::await_replaced_process();
    EXPECT_EQ(g_getenv(shell::kStartedVariable), nullptr) << value;
  }
  EXPECT_NE(fcntl(device, F_GETFD), -1);
  close(device);
  EXPECT_NE(fcntl(fds[0], F_GETFD), -1);
  EXPECT_NE(fcntl(0, F_GETFD), -1);
  close(fds[0]);
  close(fds[1]);
}
