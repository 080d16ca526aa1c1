// A program for the updater's tests to install: an ELF of this machine that
// answers "--version" with the text of the file "version" beside it. When a
// file "hang" is there it never answers; when "linger" is, it never ends
// after its answer.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--version") != 0) return 2;
  auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  if (std::filesystem::exists(folder / "hang")) pause();
  std::ifstream file(folder / "version");
  if (!file) return 1;
  std::cout << file.rdbuf() << std::flush;
  if (std::filesystem::exists(folder / "linger")) pause();
  return 0;
}
