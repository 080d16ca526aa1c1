/*
 * Two checks on a new program before it is relied on. runs_on_this_machine reads the ELF header
 * alone and starts nothing; answers_version runs the program with --version and compares its first
 * output line with the expected version. The first gives a clear reason for a wrong architecture,
 * where the second could only report that the program does not start. The child is killed and
 * reaped before answers_version judges the answer.
 */
#include "program_check.h"

#include <elf.h>
#include <glib.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "../gobject_ref.h"
#include "unique_fd.h"

namespace shell::update {
namespace {

#if defined(__x86_64__)
// The build target decides this; on other architectures the constant does not exist and the build
// stops.
constexpr std::uint16_t kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t kMachine = EM_AARCH64;
#endif

// Far more than a version line.
constexpr std::size_t kMaxAnswer = 256;

std::string machine_name(std::uint16_t machine) {
  switch (machine) {
    case EM_X86_64:
      return "x86_64";
    case EM_AARCH64:
      return "aarch64";
    case EM_386:
      return "i386";
    case EM_ARM:
      return "arm";
    case EM_RISCV:
      return "riscv";
    default:
      return "machine " + std::to_string(machine);
  }
}

}  // namespace

Status runs_on_this_machine(std::string_view header) {
  // Needs at least the first 64 bytes of the file. The size is tested first so that the indexing
  // and the copy below stay in range.
  if (header.size() < sizeof(Elf64_Ehdr) || !header.starts_with(ELFMAG)) return Error{"it is not an ELF program"};
  if (header[EI_CLASS] != ELFCLASS64 || header[EI_DATA] != ELFDATA2LSB) {
    return Error{"it is not a 64-bit little-endian program"};
  }
  Elf64_Ehdr elf;
  // Copied because the text may not be aligned for an Elf64_Ehdr.
  std::memcpy(&elf, header.data(), sizeof elf);
  // Position-independent executables are marked ET_DYN, the same type as shared libraries, so both
  // types must pass.
  if (elf.e_type != ET_EXEC && elf.e_type != ET_DYN) return Error{"it is not an executable program"};
  if (elf.e_machine != kMachine) {
    return Error{"it is a program for " + machine_name(elf.e_machine) + ", not for this " + kArch + " machine"};
  }
  return success();
}

Status answers_version(const std::filesystem::path& program, std::string_view version,
                       std::chrono::milliseconds limit) {
  std::string path = program.string();
  char version_flag[] = "--version";
  char* argv[] = {path.data(), version_flag, nullptr};
  GPid pid = 0;
  int out = -1;
  GError* error = nullptr;
  // DO_NOT_REAP_CHILD leaves the reaping to waitpid below; until then the pid cannot pass to
  // another process. Only standard output is piped.
  gboolean started = g_spawn_async_with_pipes(
      nullptr, argv, nullptr, static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
      nullptr, &pid, nullptr, &out, nullptr, &error);
  GErrorPtr owned(error);
  if (!started) return Error{std::string("it does not start: ") + (error ? error->message : "")};
  UniqueFd answer_fd(out);
  // Ours until it is reaped below: the signal can reach no other process.
  UniqueFd process(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));

  // Its first line is the answer: the check waits neither for the rest of
  // its output nor for its end.
  std::string answer;
  auto deadline = std::chrono::steady_clock::now() + limit;
  bool answered = false;
  while (!answered && answer.size() <= kMaxAnswer) {
    // Worked out anew on each turn, so a program that sends a byte now and then cannot stretch the
    // limit.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd readable{answer_fd.get(), POLLIN, 0};
    int ready = poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char chunk[128];
    ssize_t got = read(answer_fd.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got > 0) answer.append(chunk, static_cast<std::size_t>(got));
    // End of output counts as an answer too, so a version without a final newline is accepted, and
    // a program that ends silently is told apart from one that is too slow.
    answered = got <= 0 || answer.find('\n') != std::string::npos;
  }
  // Whatever it does next, it is done here: nothing of it is left behind.
  if (!process || syscall(SYS_pidfd_send_signal, process.get(), SIGKILL, nullptr, 0) != 0) kill(pid, SIGKILL);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  g_spawn_close_pid(pid);
  // Tested before `answered`, since a flood of text ends the loop with or without a newline. The
  // last chunk can take the answer to 384 bytes at most.
  if (answer.size() > kMaxAnswer) return Error{"it answers more than its version"};
  if (!answered) return Error{"it did not answer its version within " + std::to_string(limit.count()) + " ms"};
  std::string line = answer.substr(0, answer.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty()) return Error{"it does not start: it ended without answering"};
  // The match must be exact: 1.2.0 does not accept v1.2.0. The reply is cut to 64 bytes for the
  // message, and the exit status plays no part.
  if (line != version) return Error{"it says it is version \"" + line.substr(0, 64) + "\""};
  return success();
}

}  // namespace shell::update
