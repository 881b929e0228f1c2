#include "shell/rules.hpp"

namespace ahp::shell {

namespace {

constexpr std::string_view kFallbackStem = "ahp-model";
constexpr std::string_view kBlanks = " \t\n\r\f\v";

std::string_view withoutFragment(std::string_view uri) {
  return uri.substr(0, uri.find('#'));
}

std::string_view trimBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// Blanks at either end and dots at the front, until neither is left:
// ". x.json" becomes "x.json".
std::string_view trimmed(std::string_view s) {
  for (s = trimBlanks(s); !s.empty() && s.front() == '.'; s = trimBlanks(s)) s.remove_prefix(1);
  return s;
}

}  // namespace

bool isPageRequest(std::string_view uri) {
  return withoutFragment(uri) == kPageUri;
}

bool mayOpen(std::string_view uri) {
  if (isPageRequest(uri)) return true;
  // WebKit spells the creating origin into a blob: URL: blob:ahp://app/<uuid>.
  constexpr std::string_view kOwnBlobs = "blob:ahp://app/";
  return uri.size() > kOwnBlobs.size() && uri.substr(0, kOwnBlobs.size()) == kOwnBlobs;
}

std::string downloadName(std::string_view suggested) {
  std::string name;
  name.reserve(suggested.size());
  // A slash or a control character would make the name a path or unreadable.
  for (const char c : suggested) {
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    name.push_back(c == '/' || control ? '_' : c);
  }
  const std::string_view whole = trimBlanks(name);
  const std::size_t lastDot = whole.rfind('.');
  if (!trimmed(whole.substr(0, lastDot)).empty()) return std::string(trimmed(whole));
  // Nothing before the extension (".json", ". .json", ""): give it a stem.
  const std::string_view ext =
      lastDot == std::string_view::npos ? "" : trimmed(whole.substr(lastDot));
  return std::string(kFallbackStem) + "." + std::string(ext.empty() ? "json" : ext);
}

}  // namespace ahp::shell
