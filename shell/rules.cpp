#include "shell/rules.hpp"

#include <cerrno>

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

// ASCII only: the extensions compared are ASCII.
bool endsWithIgnoringCase(std::string_view s, std::string_view end) {
  if (s.size() < end.size()) return false;
  s.remove_prefix(s.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
    if (c != end[i]) return false;
  }
  return true;
}

std::string whyNotSaved(int error, std::string_view systemText) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "na disku nema dovoljno prostora";
    case EROFS:
      return "fascikla je samo za čitanje";
    case EACCES:
    case EPERM:
      return "nemate dozvolu za upis u tu fasciklu";
    case ENAMETOOLONG:
    case EINVAL:  // a character the file system does not take (FAT, NTFS)
    case EILSEQ:  // a name not in the file system's encoding
      return "naziv datoteke nije prihvaćen";
    default:
      return "došlo je do greške pri upisu (" + std::string(systemText) + ")";
  }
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

SaveKind saveKind(std::string_view suggested) {
  if (endsWithIgnoringCase(suggested, ".csv"))
    return {"Sačuvaj rezultate", "CSV tabela (*.csv)", "csv", "Rezultati nisu sačuvani"};
  return {"Sačuvaj model", "JSON model (*.json)", "json", "Model nije sačuvan"};
}

std::string notSavedMessage(const SaveKind& kind, int error, std::string_view systemText) {
  return std::string(kind.notSaved) + ": " + whyNotSaved(error, systemText) + ".";
}

}  // namespace ahp::shell
