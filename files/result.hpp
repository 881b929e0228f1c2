// Results of fallible steps: a value or an error. Nothing in files/ throws,
// since the WebAssembly build has no exceptions.
#pragma once

#include <optional>
#include <string>
#include <utility>

struct Error {
  std::string code;     // short, stable: "syntax", "depth", "type", ...
  std::string path;     // JSON Pointer of the offending value, "" for the whole text
  std::string message;  // readable sentence for developers; the user sees kLoadMessage
};

template <typename T>
struct Result {
  std::optional<T> value;
  Error error;

  static Result ok(T v) { return {std::move(v), {}}; }
  static Result fail(Error e) { return {std::nullopt, std::move(e)}; }
  bool isOk() const { return value.has_value(); }
};
