// Build tool: assembles the self-contained page from the HTML frame, the style
// sheet, adapter.js and the WebAssembly module, compressed (a zlib stream, which
// the page's DecompressionStream("deflate") reads) and inlined as base64.
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool readFile(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::string base64(const std::string& data) {
  static const char tab[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < data.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(data[i]) << 16) |
                       (static_cast<unsigned char>(data[i + 1]) << 8) |
                       static_cast<unsigned char>(data[i + 2]);
    out += tab[v >> 18];
    out += tab[(v >> 12) & 63];
    out += tab[(v >> 6) & 63];
    out += tab[v & 63];
  }
  if (i < data.size()) {
    unsigned v = static_cast<unsigned char>(data[i]) << 16;
    if (i + 1 < data.size()) v |= static_cast<unsigned char>(data[i + 1]) << 8;
    out += tab[v >> 18];
    out += tab[(v >> 12) & 63];
    out += i + 1 < data.size() ? tab[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// The module as a zlib stream at the best compression: the page carries a
// third of the module's bytes.
bool deflate(const std::string& data, std::string& out) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  out.resize(size);
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  out.resize(size);
  return true;
}

bool replace(std::string& s, const std::string& marker, const std::string& with) {
  const std::size_t at = s.find(marker);
  if (at == std::string::npos) return false;
  s.replace(at, marker.size(), with);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: make_page FRAME.html STYLE.css ADAPTER.js MODULE.wasm OUT.html\n";
    return 2;
  }
  std::string page, style, adapter, wasm;
  if (!readFile(argv[1], page) || !readFile(argv[2], style) || !readFile(argv[3], adapter) ||
      !readFile(argv[4], wasm)) {
    std::cerr << "make_page: cannot read an input\n";
    return 1;
  }
  if (adapter.find("</script") != std::string::npos) {
    std::cerr << "make_page: adapter.js must not contain </script\n";
    return 1;
  }
  std::string packed;
  if (!deflate(wasm, packed)) {
    std::cerr << "make_page: cannot compress the module\n";
    return 1;
  }
  if (!replace(page, "/*@STYLE@*/", style) || !replace(page, "/*@WASM@*/", base64(packed)) ||
      !replace(page, "/*@ADAPTER@*/", adapter)) {
    std::cerr << "make_page: a marker is missing in the frame\n";
    return 1;
  }
  std::ofstream out(argv[5], std::ios::binary);
  out << page;
  return out ? 0 : 1;
}
