#include "page/patch.hpp"

#include "files/json_string.hpp"

namespace {

const char* code(Patch::Kind k) {
  switch (k) {
    case Patch::Kind::Html: return "h";
    case Patch::Kind::Text: return "t";
    case Patch::Kind::Value: return "v";
    case Patch::Kind::Options: return "o";
    case Patch::Kind::Readout: return "r";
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
  }
  return "";
}

}  // namespace

std::string encodePatches(const Patches& patches) {
  std::size_t size = 2;
  for (const Patch& p : patches) size += p.id.size() + p.text.size() + 24;
  std::string out;
  out.reserve(size + size / 8);
  out += '[';
  for (const Patch& p : patches) {
    if (out.size() > 1) out += ',';
    out += "[\"";
    out += code(p.kind);
    out += "\",";
    appendJsonString(out, p.id);
    out += ',';
    appendJsonString(out, p.text);
    out += ',';
    out += std::to_string(p.n);
    out += ']';
  }
  out += ']';
  return out;
}

const std::string* findHtml(const Patches& patches, std::string_view id) {
  const std::string* found = nullptr;
  for (const Patch& p : patches)
    if (p.kind == Patch::Kind::Html && p.id == id) found = &p.text;
  return found;
}
