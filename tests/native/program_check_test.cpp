#include "shell/update/program_check.h"

#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "update_support.h"

using namespace shell::update;
using namespace update_test;

namespace {

// The header of a program of this machine: this test's own.
std::string own_header() {
  std::ifstream file("/proc/self/exe", std::ios::binary);
  std::string header(sizeof(Elf64_Ehdr), '\0');
  file.read(header.data(), static_cast<std::streamsize>(header.size()));
  return header;
}

std::string with_machine(std::string header, std::uint16_t machine) {
  std::memcpy(header.data() + offsetof(Elf64_Ehdr, e_machine), &machine, sizeof machine);
  return header;
}

std::string with_byte(std::string header, std::size_t at, char value) {
  header[at] = value;
  return header;
}

// The fake program copied into a folder of its own, with what it answers.
fs::path fake_program(const TempDir& folder, const std::string& name, const std::string& version) {
  fs::path program = folder / name / "orvello";
  write_file(program, read_file(FAKE_PROGRAM));
  fs::permissions(program, fs::perms::owner_all);
  if (!version.empty()) write_file(folder / name / "version", version);
  return program;
}

}  // namespace

TEST(ProgramCheck, TakesOnlyAnElfExecutableOfThisMachine) {
  std::uint16_t other = std::string(kArch) == "x86_64" ? EM_AARCH64 : EM_X86_64;
  std::string other_name = std::string(kArch) == "x86_64" ? "aarch64" : "x86_64";
  EXPECT_TRUE(runs_on_this_machine(own_header()));
  const std::pair<std::string, std::string> refused[] = {
      {with_machine(own_header(), other), "it is a program for " + other_name + ", not for this " + kArch + " machine"},
      {with_machine(own_header(), EM_RISCV),
       "it is a program for riscv, not for this " + std::string(kArch) + " machine"},
      {with_byte(own_header(), EI_CLASS, ELFCLASS32), "it is not a 64-bit little-endian program"},
      {with_byte(own_header(), EI_DATA, ELFDATA2MSB), "it is not a 64-bit little-endian program"},
      {with_byte(own_header(), offsetof(Elf64_Ehdr, e_type), ET_REL), "it is not an executable program"},
      {"#!/bin/sh\necho 1.0.1\n", "it is not an ELF program"},
      {own_header().substr(0, 20), "it is not an ELF program"},
      {"", "it is not an ELF program"},
  };
  for (const auto& [header, error] : refused) {
    auto checked = runs_on_this_machine(header);
    ASSERT_FALSE(checked) << error;
    EXPECT_EQ(checked.error(), error);
  }
}

TEST(ProgramCheck, TheProgramMustAnswerItsVersionInTime) {
  TempDir folder;
  const auto limit = std::chrono::milliseconds(5000);
  EXPECT_TRUE(answers_version(fake_program(folder, "good", "1.0.1\n"), "1.0.1", limit));
  // Its answer is all the check waits for: what it prints after, and how
  // long it takes to end, do not count.
  EXPECT_TRUE(answers_version(fake_program(folder, "then-more", "1.0.1\nmore\n"), "1.0.1", limit));
  fs::path lingering = fake_program(folder, "lingering", "1.0.1\n");
  write_file(lingering.parent_path() / "linger", "");
  EXPECT_TRUE(answers_version(lingering, "1.0.1", limit));

  const std::tuple<const char*, fs::path, std::string> refused[] = {
      {"another version", fake_program(folder, "other", "1.0.0\n"), "it says it is version \"1.0.0\""},
      {"no answer but a failure", fake_program(folder, "failing", ""), "it does not start: it ended without answering"},
      {"more than a version", fake_program(folder, "chatty", std::string(1000, 'x')),
       "it answers more than its version"},
      {"not a program", folder / "missing", "it does not start: "},
  };
  for (const auto& [what, program, error] : refused) {
    auto checked = answers_version(program, "1.0.1", limit);
    ASSERT_FALSE(checked) << what;
    EXPECT_TRUE(checked.error().starts_with(error)) << what << ": " << checked.error();
  }

  // One that never answers is ended at its limit, and leaves no process.
  fs::path hanging = fake_program(folder, "hanging", "1.0.1\n");
  write_file(hanging.parent_path() / "hang", "");
  auto checked = answers_version(hanging, "1.0.1", std::chrono::milliseconds(300));
  ASSERT_FALSE(checked);
  EXPECT_EQ(checked.error(), "it did not answer its version within 300 ms");
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left";
}
