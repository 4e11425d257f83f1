#pragma once
// Messages: a synchronous call by name to every component of one object that declares an
// operation of that name. At most one argument, no result.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class Component;

// A pointer to a caller-owned box through which a receiver hands a value back.
struct BoxArg {
  void* ptr = nullptr;
  std::type_index type = typeid(void);
};
template <class T>
BoxArg box(T& b) { return BoxArg{&b, typeid(T)}; }

using Arg = std::variant<std::monostate, bool, int32_t, float, ObjectRef, TemplateRef, BoxArg>;

// Message names are interned once; a name nobody declared has no id and reaches no one.
using MessageId = uint32_t;
constexpr MessageId kNoMessage = 0;
MessageId internMessage(std::string_view name);
MessageId findMessage(std::string_view name);  // kNoMessage if never declared
std::string_view messageName(MessageId id);

struct MessageEntry;
using MessageThunk = void (*)(Component&, const Arg&, const MessageEntry&);

struct MessageEntry {
  MessageId id;
  MessageThunk thunk;
  // The member function pointer, stored in place (its size varies by class layout).
  alignas(std::max_align_t) unsigned char member[2 * sizeof(void*)];
};

class MessageTable {
 public:
  const MessageEntry* find(MessageId id) const {
    for (const auto& e : entries_) if (e.id == id) return &e;
    return nullptr;
  }
  bool empty() const { return entries_.empty(); }
  std::vector<MessageEntry> entries_;
};

namespace detail {
// Logs an argument that does not fit the receiving operation.
void reportArgMismatch(const Component& c, MessageId id);

template <class P>
bool fromArg(const Arg& a, P*& out) {
  using V = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int32_t> || std::is_same_v<V, float> ||
                std::is_same_v<V, ObjectRef> || std::is_same_v<V, TemplateRef>) {
    if (auto* v = std::get_if<V>(&a)) { out = const_cast<P*>(v); return true; }
    return false;
  } else {
    auto* b = std::get_if<BoxArg>(&a);
    if (b && b->type == std::type_index(typeid(V))) { out = static_cast<P*>(b->ptr); return true; }
    return false;
  }
}
}  // namespace detail

// Builder passed to a component's declareMessages: m.on("Name", &Class::Name).
template <class T>
class Messages {
 public:
  explicit Messages(MessageTable& t) : table_(t) {}

  Messages& on(std::string_view name, void (T::*fn)()) {
    add(name, fn, [](Component& c, const Arg& a, const MessageEntry& e) {
      auto f = *reinterpret_cast<void (T::* const*)()>(e.member);
      if (!std::holds_alternative<std::monostate>(a)) { detail::reportArgMismatch(c, e.id); return; }
      (static_cast<T&>(c).*f)();
    });
    return *this;
  }

  template <class P>
  Messages& on(std::string_view name, void (T::*fn)(P)) {
    add(name, fn, [](Component& c, const Arg& a, const MessageEntry& e) {
      auto f = *reinterpret_cast<void (T::* const*)(P)>(e.member);
      std::remove_reference_t<P>* p = nullptr;
      if (!detail::fromArg(a, p)) { detail::reportArgMismatch(c, e.id); return; }
      (static_cast<T&>(c).*f)(*p);
    });
    return *this;
  }

 private:
  template <class F>
  void add(std::string_view name, F fn, MessageThunk thunk) {
    static_assert(sizeof(F) <= sizeof(MessageEntry::member));
    MessageEntry e{internMessage(name), thunk, {}};
    new (e.member) F(fn);
    table_.entries_.push_back(e);
  }
  MessageTable& table_;
};

}  // namespace eng
