/*
 * Feeds parsed JSON to an object's field visits: each visit asks Take for its value and checks the
 * kind before the field is written. Records and lists push a frame, which Pop removes; the frames
 * supply the next list element and the path for messages. An absent key leaves the field as it
 * was. The first failure sticks: Take then hands out nothing, so later visits change nothing and
 * the first message survives.
 */
#include "engine/data/JsonReader.h"

#include <algorithm>
#include <limits>

#include "engine/data/ListenerBinder.h"
#include "engine/data/ReferenceResolver.h"

namespace engine {

void JsonReader::Push(const Json* node, const char* name) {
  Frame f;
  f.node = node;
  f.name = name;
  // Take has already moved the parent's nextIndex past this element, so takenAt is its index plus
  // one and PathBelow subtracts it again. usedFrom marks where this frame's keys begin in the
  // shared used_ list.
  if (!frames_.empty()) f.takenAt = frames_.back().nextIndex;
  f.usedFrom = used_.size();
  frames_.push_back(f);
}

void JsonReader::Pop() {
  Frame& top = frames_.back();
  // Runs while the frame is still on the stack, because Fail builds the path from it. Skipped
  // after a failure, when keys not yet visited would look unknown.
  if (!failed_ && options_.strict && top.node->is_object()) {
    const auto used = used_.begin() + static_cast<std::ptrdiff_t>(top.usedFrom);
    for (const auto& [key, value] : top.node->items()) {
      if (std::find(used, used_.end(), key) == used_.end()) {
        Fail(nullptr, "unknown field \"" + key + "\"");
        break;
      }
    }
  }
  used_.resize(frames_.back().usedFrom);
  frames_.pop_back();
}

std::string JsonReader::PathAt(size_t i) const {
  return i == 0 ? std::string() : PathBelow(i - 1, frames_[i].name, frames_[i].takenAt);
}

// Works outwards to the root, which adds no text. For "count" in the third record of "items", the
// record's takenAt of 3 gives "items[2]", and the name makes it "items[2].count".
std::string JsonReader::PathBelow(size_t i, const char* name, size_t nextIndex) const {
  const Frame& top = frames_[i];
  if (top.single) return "";
  std::string path = PathAt(i);
  if (name) return path.empty() ? name : path + "." + name;
  if (top.node->is_array()) return path + "[" + std::to_string(nextIndex == 0 ? 0 : nextIndex - 1) + "]";
  return path;
}

std::string JsonReader::PathOf(const char* name) const {
  if (frames_.empty()) return name ? name : "";
  return PathBelow(frames_.size() - 1, name, frames_.back().nextIndex);
}

bool JsonReader::Fail(const char* name, const std::string& message) {
  if (failed_) return false;
  failed_ = true;
  std::string path = PathOf(name);
  error_ = path.empty() ? message : path + ": " + message;
  return false;
}

const Json* JsonReader::Take(const char* name) {
  if (failed_ || frames_.empty()) return nullptr;
  Frame& top = frames_.back();
  if (top.single) {
    // A single frame gives out its own node once, whatever the name; a second request gets
    // nothing.
    if (top.nextIndex++ > 0) return nullptr;
    return top.node;
  }
  if (name) {
    auto it = top.node->find(name);
    if (it == top.node->end()) return nullptr;
    used_.push_back(it.key());
    return &*it;
  }
  if (!top.node->is_array() || top.nextIndex >= top.node->size()) return nullptr;
  return &(*top.node)[top.nextIndex++];
}

void JsonReader::Value(const char* name, int32_t& v) {
  if (const Json* n = Take(name)) ReadInt(name, *n, v);
}

void JsonReader::ReadInt(const char* name, const Json& json, int32_t& v) {
  const Json* n = &json;
  // Unsigned values come first because is_number_integer is true for them too:
  // 18446744073709551615 read as int64_t would turn into -1 and pass the range check. 3.0 is a
  // float and is refused.
  if (n->is_number_unsigned()) {
    uint64_t u = n->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      Fail(name, json::Describe(*n) + " is out of the range of a 32-bit integer");
      return;
    }
    v = static_cast<int32_t>(u);
  } else if (n->is_number_integer()) {
    int64_t i = n->get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
      Fail(name, json::Describe(*n) + " is out of the range of a 32-bit integer");
      return;
    }
    v = static_cast<int32_t>(i);
  } else {
    Fail(name, "expected an integer, found " + json::Describe(*n));
  }
}

void JsonReader::Enumeration(const char* name, int32_t& v, std::span<const EnumName> names, bool flags) {
  const Json* n = Take(name);
  if (!n) return;
  // A number is stored as it stands, without being looked up in names.
  if (n->is_number()) {
    ReadInt(name, *n, v);
    return;
  }
  auto valueOf = [&](const Json& e, int32_t& out) {
    if (!e.is_string()) return false;
    const std::string& text = e.get_ref<const std::string&>();
    for (const EnumName& known : names)
      if (text == known.name) {
        out = known.value;
        return true;
      }
    return false;
  };
  int32_t read = 0;
  bool ok = valueOf(*n, read);
  if (!ok && flags && n->is_array()) {
    ok = true;
    // Names with the values 1 and 4 combine to 5, and an empty list gives 0. One unknown name
    // spoils the whole list, and v keeps its old value.
    for (const Json& e : *n) {
      int32_t bit = 0;
      ok = ok && valueOf(e, bit);
      read |= bit;
    }
  }
  if (ok) {
    v = read;
    return;
  }
  std::string expected;
  for (size_t i = 0; i < names.size(); ++i)
    expected += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i].name);
  Fail(name, "expected " + expected + (flags ? " (a list of them, or their number)" : " (or its number)") +
                 ", found " + json::Describe(*n));
}

void JsonReader::Value(const char* name, float& v) {
  const Json* n = Take(name);
  if (!n) return;
  if (!n->is_number()) {
    Fail(name, "expected a number, found " + json::Describe(*n));
    return;
  }
  // Integers are accepted too, but a large one may be rounded: 16777217 becomes 16777216.
  v = n->get<float>();
}

void JsonReader::Value(const char* name, bool& v) {
  const Json* n = Take(name);
  if (!n) return;
  if (!n->is_boolean()) {
    Fail(name, "expected true or false, found " + json::Describe(*n));
    return;
  }
  v = n->get<bool>();
}

void JsonReader::Value(const char* name, std::string& v) {
  const Json* n = Take(name);
  if (!n) return;
  if (!n->is_string()) {
    Fail(name, "expected a string, found " + json::Describe(*n));
    return;
  }
  v = n->get<std::string>();
}

bool JsonReader::ReadFloats(const char* name, float* out, size_t count) {
  const Json* n = Take(name);
  if (!n) return false;
  // The whole list is checked before out is written, so no half-read vector results. False means
  // absent or bad; only a bad value sets the error.
  bool ok = n->is_array() && n->size() == count &&
            std::all_of(n->begin(), n->end(), [](const Json& e) { return e.is_number(); });
  if (!ok) return Fail(name, "expected a list of " + std::to_string(count) + " numbers, found " + json::Describe(*n));
  for (size_t i = 0; i < count; ++i) out[i] = (*n)[i].get<float>();
  return true;
}

void JsonReader::Value(const char* name, Vec2& v) {
  float f[2];
  if (ReadFloats(name, f, 2)) v = {f[0], f[1]};
}

void JsonReader::Value(const char* name, Vec3& v) {
  float f[3];
  if (ReadFloats(name, f, 3)) v = {f[0], f[1], f[2]};
}

void JsonReader::Value(const char* name, Quat& v) {
  float f[4];
  if (ReadFloats(name, f, 4)) v = Quat{f[0], f[1], f[2], f[3]};
}

void JsonReader::Value(const char* name, Rgba& v) {
  float f[4];
  if (ReadFloats(name, f, 4)) v = {f[0], f[1], f[2], f[3]};
}

void JsonReader::Value(const char* name, Vec2i& v) {
  const Json* n = Take(name);
  if (!n) return;
  auto isInt = [](const Json& e) {
    // Testing the range here makes the casts below exact; a number out of range gets the same
    // message as a wrong shape.
    if (e.is_number_unsigned()) return e.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (!e.is_number_integer()) return false;
    int64_t i = e.get<int64_t>();
    return i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
  };
  if (!n->is_array() || n->size() != 2 || !isInt((*n)[0]) || !isInt((*n)[1])) {
    Fail(name, "expected a list of 2 integers, found " + json::Describe(*n));
    return;
  }
  v = {static_cast<int32_t>((*n)[0].get<int64_t>()), static_cast<int32_t>((*n)[1].get<int64_t>())};
}

bool JsonReader::BeginRecord(const char* name) {
  const Json* n = Take(name);
  if (!n) return false;
  if (!n->is_object()) return Fail(name, "expected an object, found " + json::Describe(*n));
  // A frame is pushed only when true is returned, so only then is there one to Pop.
  Push(n, name);
  return true;
}

bool JsonReader::BeginArray(const char* name, size_t& count) {
  const Json* n = Take(name);
  if (!n) return false;
  if (!n->is_array()) return Fail(name, "expected a list, found " + json::Describe(*n));
  count = n->size();
  Push(n, name);
  return true;
}

void JsonReader::Reference(const char* name, Object*& target, std::string_view typeName, TypeTest isA) {
  const Json* n = Take(name);
  if (!n) return;
  // null clears the reference, whereas an absent key keeps it.
  if (n->is_null()) {
    target = nullptr;
    return;
  }
  ReferenceForm form;
  std::string error;
  if (!ReferenceForm::Parse(*n, form, error)) {
    Fail(name, error);
    return;
  }
  if (!options_.resolver) {
    Fail(name, "references to other objects cannot be read here");
    return;
  }
  Object* found = options_.resolver->Resolve(form, typeName, isA, error);
  if (!found) {
    Fail(name, error);
    return;
  }
  // The found object's type is tested here whatever Resolve did with isA; with no isA the test is
  // left out. target is set last, so a failure keeps the old one.
  if (isA && !isA(found)) {
    Fail(name, form.ToString() + " is a " + std::string(found->TypeName()) + ", not a " + std::string(typeName));
    return;
  }
  target = found;
}

void JsonReader::Event(const char* name, WiredEventSlot& slot) {
  const Json* n = Take(name);
  if (!n) return;
  if (!n->is_array()) {
    Fail(name, "expected a list of listeners, found " + json::Describe(*n));
    return;
  }
  if (!options_.resolver || !options_.resolver->registry()) {
    Fail(name, "wired events cannot be read here");
    return;
  }
  std::string path = PathOf(name);
  // The list replaces the slot's listeners, so [] leaves none.
  slot.Clear();
  for (size_t i = 0; i < n->size(); ++i) {
    std::string error;
    if (!BindWiredListener(slot, (*n)[i], *options_.resolver, error)) {
      // Set directly, not through Fail, whose path would lack the listener's index, as the
      // elements have no frame. The binder's message follows the "]" without a separator, so it
      // has to bring its own. Listeners bound before the bad one stay in the slot.
      failed_ = true;
      error_ = path + "[" + std::to_string(i) + "]" + error;
      return;
    }
  }
}

}  // namespace engine
