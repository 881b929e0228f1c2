#include "files/load.hpp"

#include <limits>
#include <utility>

#include "files/decode.hpp"
#include "files/json.hpp"
#include "files/key_order.hpp"

// Validation: the parsed tree -> the model. Every member the model takes must
// have its type; a member that JavaScript counts as false takes its default.

namespace {

using Kind = JsonValue::Kind;

bool falsy(const JsonValue& v) {
  switch (v.kind) {
    case Kind::Null:
      return true;
    case Kind::Boolean:
      return !v.boolean;
    case Kind::Number:
      return v.number == 0;  // -0 too
    case Kind::String:
      return v.text.empty();
    default:
      return false;
  }
}

// The top-level member of that name, or nullptr when it is missing or false
// (either way the model takes the default).
const JsonValue* taken(const JsonValue& top, std::string_view name) {
  for (const JsonMember& m : top.members) {
    if (m.name == name) return falsy(m.value) ? nullptr : &m.value;
  }
  return nullptr;
}

std::string pathOf(std::string_view parent, std::string_view name) {
  std::string path(parent);
  appendPointerToken(path += '/', name);
  return path;
}

Error typeError(std::string path, std::string_view expected) {
  return {"type", std::move(path), "expected " + std::string(expected)};
}

Error limitError(std::string path, std::string_view what) {
  return {"limit", std::move(path), "more than " + std::string(what)};
}

bool nameFits(const std::string& text, std::string path, Error& err) {
  if (characterCount(text) <= kMaxNameLength) return true;
  err = limitError(std::move(path), std::to_string(kMaxNameLength) + " characters");
  return false;
}

bool readText(const JsonValue* v, std::string& out, Error& err) {
  if (!v) return true;
  if (v->kind != Kind::String) return err = typeError("/goal", "a string"), false;
  if (!nameFits(v->text, "/goal", err)) return false;
  out = v->text;
  return true;
}

bool readList(const JsonValue* v, const std::string& path, std::vector<std::string>& out,
              Error& err) {
  if (!v) return true;
  if (v->kind != Kind::Array) return err = typeError(path, "an array of strings"), false;
  if (v->items.size() > kMaxNames)
    return err = limitError(path, std::to_string(kMaxNames) + " names"), false;
  out.reserve(v->items.size());
  for (std::size_t i = 0; i < v->items.size(); ++i) {
    const JsonValue& item = v->items[i];
    if (item.kind != Kind::String) {
      return err = typeError(path + '/' + std::to_string(i), "a string"), false;
    }
    if (!nameFits(item.text, path + '/' + std::to_string(i), err)) return false;
    out.push_back(item.text);
  }
  return true;
}

// Members in the order JavaScript would list them from the parsed object.
std::vector<std::size_t> listingOrder(const JsonValue& object) {
  std::vector<std::string_view> names;
  names.reserve(object.members.size());
  for (const JsonMember& m : object.members) names.push_back(m.name);
  return ownKeyOrder(names);
}

// A position may be null: the writer puts null for NaN and the infinities,
// and NaN writes back as null, so such a file saves back unchanged.
// judgements counts the entries of every store read so far.
bool readStore(const JsonValue& v, const std::string& path, Store& out, std::size_t& judgements,
               Error& err) {
  if (v.kind != Kind::Object) return err = typeError(path, "an object of numbers"), false;
  judgements += v.members.size();
  if (judgements > kMaxJudgements)
    return err = limitError(path, std::to_string(kMaxJudgements) + " judgements"), false;
  for (const std::size_t i : listingOrder(v)) {
    const JsonMember& m = v.members[i];
    if (m.value.kind == Kind::Number) {
      out.set(m.name, m.value.number);
    } else if (m.value.kind == Kind::Null) {
      out.set(m.name, std::numeric_limits<double>::quiet_NaN());
    } else {
      return err = typeError(pathOf(path, m.name), "a number or null"), false;
    }
  }
  return true;
}

bool readStores(const JsonValue& v, OrderedMap<Store>& out, std::size_t& judgements, Error& err) {
  if (v.kind != Kind::Object) return err = typeError("/ac", "an object of objects"), false;
  if (v.members.size() > kMaxStores)
    return err = limitError("/ac", std::to_string(kMaxStores) + " stores"), false;
  for (const std::size_t i : listingOrder(v)) {
    const JsonMember& m = v.members[i];
    Store store;
    if (!readStore(m.value, pathOf("/ac", m.name), store, judgements, err)) return false;
    out.set(m.name, std::move(store));
  }
  return true;
}

Result<M> modelFrom(const JsonValue& top) {
  if (top.kind != Kind::Object) return Result<M>::fail(typeError("", "an object"));
  M m;
  Error err;
  std::size_t judgements = 0;
  const JsonValue* cc = taken(top, "cc");
  const JsonValue* ac = taken(top, "ac");
  const bool ok = readText(taken(top, "goal"), m.goal, err) &&
                  readList(taken(top, "crits"), "/crits", m.crits, err) &&
                  readList(taken(top, "alts"), "/alts", m.alts, err) &&
                  (!cc || readStore(*cc, "/cc", m.cc, judgements, err)) &&
                  (!ac || readStores(*ac, m.ac, judgements, err));
  if (!ok) return Result<M>::fail(std::move(err));
  return Result<M>::ok(std::move(m));
}

}  // namespace

Result<M> loadModel(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes)
    return Result<M>::fail(limitError("", std::to_string(kMaxFileBytes) + " bytes"));
  const Result<JsonValue> doc = parseJson(decodeText(bytes));
  if (!doc.isOk()) return Result<M>::fail(doc.error);
  return modelFrom(*doc.value);
}
