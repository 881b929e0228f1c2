#include "page/recovery.hpp"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/number_text.hpp"
#include "files/json.hpp"
#include "files/load.hpp"
#include "files/write.hpp"

namespace {

constexpr std::string_view kCopyPrefix = "ahp-workbench/copy/";
constexpr std::string_view kBeatPrefix = "ahp-workbench/beat/";

// A heartbeat as written by plainNumber: whole milliseconds. Anything else
// reads as 0, a page long gone.
double beatTime(std::string_view text) {
  double t = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    t = t * 10 + (c - '0');
  }
  return t;
}

struct Entry {
  int area;
  std::string key;
  std::string text;
};

std::vector<Entry> entriesOf(std::string_view stored) {
  std::vector<Entry> out;
  const Result<JsonValue> doc = parseJson(stored);
  if (!doc.isOk() || doc.value->kind != JsonValue::Kind::Array) return out;
  for (const JsonValue& item : doc.value->items) {
    if (item.kind != JsonValue::Kind::Array || item.items.size() != 3) continue;
    const JsonValue& area = item.items[0];
    const JsonValue& key = item.items[1];
    const JsonValue& text = item.items[2];
    if (area.kind != JsonValue::Kind::Number || key.kind != JsonValue::Kind::String ||
        text.kind != JsonValue::Kind::String)
      continue;
    out.push_back({area.number == kTab ? kTab : kLasting, key.text, text.text});
  }
  return out;
}

}  // namespace

std::string copyKey(std::string_view id) { return std::string(kCopyPrefix) + std::string(id); }
std::string beatKey(std::string_view id) { return std::string(kBeatPrefix) + std::string(id); }

std::string pageId(double now, int nonce) {
  return plainNumber(now) + "-" + plainNumber(nonce < 0 ? -double(nonce) : double(nonce));
}

Found findCopy(std::string_view stored, double now, std::string_view own) {
  const std::vector<Entry> entries = entriesOf(stored);
  std::map<std::pair<int, std::string>, double> beats;
  for (const Entry& e : entries)
    if (e.key.starts_with(kBeatPrefix))
      beats[{e.area, e.key.substr(kBeatPrefix.size())}] = beatTime(e.text);

  struct Candidate {
    double beat;
    const Entry* entry;
  };
  Found found;
  std::vector<Candidate> gone;
  for (const Entry& e : entries) {
    if (!e.key.starts_with(kCopyPrefix) || e.key.substr(kCopyPrefix.size()) == own) continue;
    const auto beat = beats.find({e.area, e.key.substr(kCopyPrefix.size())});
    const double t = beat == beats.end() ? 0 : beat->second;
    // A copy in the tab's storage was moved there when its page went away.
    if (e.area == kLasting && now - t < kStaleMs)
      found.running = true;
    else
      gone.push_back({t, &e});
  }
  std::stable_sort(gone.begin(), gone.end(),
                   [](const Candidate& a, const Candidate& b) { return a.beat > b.beat; });
  const std::string empty = writeModel(M{});
  for (const Candidate& c : gone) {
    if (c.entry->text == empty) continue;
    Result<M> model = loadModel(c.entry->text);
    if (!model.isOk()) continue;
    found.offer = StoredCopy{c.entry->area, c.entry->key.substr(kCopyPrefix.size()),
                             std::move(*model.value)};
    break;
  }
  return found;
}
