// A scheme request as the web view layer would hand it to a handler: what
// the page sent, and the one answer the handler gave.
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>

#include "shell/scheme_handler.h"

struct SentRequest : shell::SchemeRequest {
  std::string sent_method = "GET";
  std::string sent_path = "/";
  std::map<std::string, std::string> sent_headers;  // names in lower case
  std::optional<std::string> sent_caller = "main";
  std::string sent_body;

  int body_reads = 0;
  int answers = 0;
  std::optional<shell::SchemeAnswer> answer;

  std::string method() const override { return sent_method; }
  std::string path() const override { return sent_path; }
  std::optional<std::string> header(std::string_view name) const override {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    auto found = sent_headers.find(lower);
    if (found == sent_headers.end()) return std::nullopt;
    return found->second;
  }
  std::optional<std::string> caller() const override { return sent_caller; }
  // Reads as the engine's body stream would: the bytes, or "too large" as
  // soon as they pass the limit.
  void read_body(std::size_t limit, std::function<void(shell::BodyRead)> done) override {
    ++body_reads;
    if (sent_body.size() > limit) return done({shell::BodyRead::Outcome::TooLarge, {}});
    done({shell::BodyRead::Outcome::Read, sent_body});
  }
  void finish(shell::SchemeAnswer given) override {
    ++answers;
    if (!answer) answer = std::move(given);
  }

  std::optional<std::string> answer_header(const std::string& name) const {
    if (!answer) return std::nullopt;
    for (const auto& [key, value] : answer->headers) {
      if (key == name) return value;
    }
    return std::nullopt;
  }
};
