#include "page/patch.hpp"

#include <cstdint>
#include <string_view>

namespace {

const char* code(Patch::Kind k) {
  switch (k) {
    case Patch::Kind::Html: return "h";
    case Patch::Kind::Text: return "t";
    case Patch::Kind::Class: return "c";
    case Patch::Kind::Update: return "u";
    case Patch::Kind::Value: return "v";
    case Patch::Kind::Options: return "o";
    case Patch::Kind::Readout: return "r";
    case Patch::Kind::RowClass: return "rc";
    case Patch::Kind::Thumb: return "thumb";
    case Patch::Kind::Marks: return "marks";
    case Patch::Kind::Step: return "step";
    case Patch::Kind::ContribView: return "view";
    case Patch::Kind::ScrollTop: return "top";
    case Patch::Kind::Connectors: return "edges";
    case Patch::Kind::Alert: return "alert";
    case Patch::Kind::Download: return "download";
    case Patch::Kind::PickFile: return "pick";
    case Patch::Kind::Print: return "print";
    case Patch::Kind::Flag: return "flag";
    case Patch::Kind::UndoRedo: return "undo";
    case Patch::Kind::Unsaved: return "unsaved";
    case Patch::Kind::Store: return "store";
    case Patch::Kind::Forget: return "forget";
    case Patch::Kind::Tick: return "tick";
    case Patch::Kind::ReadStore: return "reread";
    case Patch::Kind::Report: return "report";
    case Patch::Kind::Csv: return "csv";
    case Patch::Kind::ReadFile: return "read";
    case Patch::Kind::ReadMember: return "readmember";
    case Patch::Kind::Busy: return "busy";
    case Patch::Kind::FieldEdit: return "edit";
  }
  return "";
}

}  // namespace

namespace {

void appendU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Whether a WTF-8 text holds a lone surrogate (ED A0..BF ..): the browser's
// UTF-8 decoder would turn it into U+FFFD, so adapter.js decodes such a text
// itself.
bool hasLoneSurrogate(std::string_view s) {
  for (std::size_t at = s.find('\xED'); at != std::string_view::npos; at = s.find('\xED', at + 1))
    if (at + 1 < s.size() && (static_cast<unsigned char>(s[at + 1]) & 0xE0) == 0xA0) return true;
  return false;
}

}  // namespace

std::string encodePatches(const Patches& patches) {
  std::size_t size = 0;
  for (const Patch& p : patches) size += p.id.size() + p.text.size() + 24;
  std::string out;
  out.reserve(size);
  for (const Patch& p : patches) {
    const char* c = code(p.kind);
    out += static_cast<char>(std::char_traits<char>::length(c));
    out += c;
    out += static_cast<char>(hasLoneSurrogate(p.text) ? 1 : 0);
    appendU32(out, static_cast<uint32_t>(p.n));
    appendU32(out, static_cast<uint32_t>(p.id.size()));
    appendU32(out, static_cast<uint32_t>(p.text.size()));
    out += p.id;
    out += p.text;
  }
  return out;
}

const std::string* findHtml(const Patches& patches, std::string_view id) {
  const std::string* found = nullptr;
  for (const Patch& p : patches)
    if ((p.kind == Patch::Kind::Html || p.kind == Patch::Kind::Update) && p.id == id) found = &p.text;
  return found;
}
