// Reading JSON text from files and data with its nesting bounded, and showing a value in a message. Every
// reader of content and stored JSON parses through here, so that no file can make a reader or a message
// recurse without end.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any file of ours (the main scene nests 15 levels), shallow enough for every recursive
// reader and printer on the default stack.
inline constexpr int kMaxJsonDepth = 64;

// Parses a whole text into `out`. False with the reason in `error` (no file name: the caller adds it) when
// the text is not JSON or nests objects and lists deeper than kMaxJsonDepth. Never throws. A non-empty
// `skippedKey` leaves that member out of every object: its value is read as JSON but not built, for a
// reader that needs a little of a large file.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error,
               std::string_view skippedKey = {});

// Reads and parses a file (as ParseJson); false with `error` naming the file when it cannot be read or
// parsed.
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error,
                  std::string_view skippedKey = {});

// A short, one-line excerpt of a value for messages: scalars as written, lists and objects with their
// first members only, cut to about 40 characters. Costs the same however large or deep the value is.
std::string JsonExcerpt(const nlohmann::json& value);

}  // namespace engine
