/*
 * Maps message names to small ids and back through one process-wide registry: internMessage adds a
 * name on first sight, while findMessage only looks, so sending an undeclared name registers
 * nothing.
 */
#include "engine/core/Message.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace eng {
namespace {

// With is_transparent and std::equal_to<>, ids can be searched by string_view without building a
// std::string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry {
  std::unordered_map<std::string, MessageId, NameHash, std::equal_to<>> ids;
  // The initial element occupies id 0, kNoMessage, so the first interned name gets 1.
  std::deque<std::string> names{""};  // index = id; stable storage for messageName
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

MessageId internMessage(std::string_view name) {
  Registry& r = registry();
  auto it = r.ids.find(name);
  if (it != r.ids.end()) return it->second;
  // Taken before the append, so the size equals the new name's index.
  const auto id = static_cast<MessageId>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(std::string(name), id);
  return id;
}

MessageId findMessage(std::string_view name) {
  Registry& r = registry();
  auto it = r.ids.find(name);
  return it == r.ids.end() ? kNoMessage : it->second;
}

std::string_view messageName(MessageId id) {
  Registry& r = registry();
  return id < r.names.size() ? std::string_view(r.names[id]) : std::string_view();
}

namespace detail {
void reportArgMismatch(const Component& c, MessageId id) {
  if (Engine* e = Engine::currentOrNull()) {
    e->log().warning("message \"" + std::string(messageName(id)) + "\" to " + std::string(c.typeName()) +
                     " carries an argument of another kind; ignored");
  }
}
}  // namespace detail

}  // namespace eng
