#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/ObjectTable.h"

namespace eng {

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
  id_ = detail::ObjectTable::instance().add(this, gen_);
}

Object::~Object() {
  components_.clear();
  detail::ObjectTable::instance().release(id_);
}

bool Object::persistent() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (inScene_ && !removing_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::refreshActive(bool parentActive) {
  // Showing runs parents first; hiding runs children first, so parents see them go. Walked
  // without recursion: a hierarchy may be deeper than the stack. Any call on the way may
  // move, remove, show or hide objects: each child is visited only while it is still a child,
  // with its parent's state as it is then, and an object is put to sleep only if it is still
  // hidden when its turn comes.
  struct Visit {
    Object* object;
    bool shown;
    size_t begin, next, end;  // its children, as they were when it was visited, in kids
  };
  std::vector<Visit> stack;
  std::vector<Object*> kids;
  auto visit = [&](Object* o, bool parentShown) {
    const bool now = parentShown && o->activeSelf_;
    if (now == o->activeInHierarchy_) return;
    o->activeInHierarchy_ = now;
    engine_->structureChanged();
    if (now) engine_->objectActivated(*o, true);
    const size_t begin = kids.size();
    for (Object* c : o->children()) kids.push_back(c);
    stack.push_back(Visit{o, now, begin, begin, kids.size()});
  };
  visit(this, parentActive);
  while (!stack.empty()) {
    Visit& v = stack.back();
    if (v.next < v.end) {
      Object* parent = v.object;
      Object* c = kids[v.next++];
      if (c->parent_ == parent) visit(c, parent->activeInHierarchy_);
      continue;
    }
    Object* o = v.object;
    const bool shown = v.shown;
    kids.resize(v.begin);
    stack.pop_back();
    if (!shown && !o->activeInHierarchy_) engine_->objectActivated(*o, false);
  }
}

bool Object::isDescendantOf(const Object& other) const {
  for (const Object* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void Object::setParent(Object* parent, bool keepWorld) {
  if (parent == parent_) return;
  // An object on its way out stays with the tree it leaves in.
  if (removing_) {
    engine_->log().warning("\"" + name_ + "\" not moved: its removal is pending");
    return;
  }
  if (parent == this || (parent && parent->isDescendantOf(*this))) {
    engine_->log().warning("\"" + name_ + "\" not moved under \"" + parent->name_ + "\": that is itself or below it");
    return;
  }
  // Under an object on its way out it would be freed with it while still answering to its
  // handles: it goes now, through the same removal, where it stands.
  if (parent && parent->removing_) {
    engine_->remove(*this);
    return;
  }
  const Vec3 wp = position();
  const float wr = rotation();
  const Vec3 ws = lossyScale();
  const bool kept = persistent();
  engine_->detachForReparent(*this);
  parent_ = parent;
  engine_->attachAfterReparent(*this, kept);
  if (keepWorld) {
    const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    setRotation(wr);
    setPosition(wp);
  }
  touch();
  if (inScene_ && !removing_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Object* Object::findChild(std::string_view name) const {
  for (Object* c : children())
    if (c->name_ == name) return c;
  return nullptr;
}

Object* Object::find(std::string_view path) const {
  const Object* o = this;
  while (!path.empty() && o) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    o = o->findChild(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Object*>(o);
}

std::string Object::path() const {
  std::string p = name_;
  for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

std::vector<Object*> Object::hierarchy(bool activeOnly) {
  std::vector<Object*> out;
  if (activeOnly && !activeInHierarchy_) return out;
  std::vector<Object*> stack{this};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    out.push_back(o);
    const std::vector<Object*>& ch = o->children_.slots();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
      if (*it && (!activeOnly || (*it)->activeInHierarchy_)) stack.push_back(*it);
  }
  return out;
}

// World placement is composed from the root down, each parent's transform applied to its
// child's local one in the same order of operations as one parent at a time, so that the
// results are exactly those of the recursive definition at a cost linear in the depth.
Object::Chain Object::chainFromRoot(ShortChain& shortChain) const {
  size_t depth = 0;
  for (const Object* o = this; o; o = o->parent_) ++depth;
  const Object** out = shortChain.data();
  if (depth > shortChain.size()) {
    // Deeper than most: a scratch list reused by each call.
    thread_local std::vector<const Object*> longChain;
    longChain.resize(depth);
    out = longChain.data();
  }
  size_t i = depth;
  for (const Object* o = this; o; o = o->parent_) out[--i] = o;
  return Chain{out, depth};
}

Vec3 Object::position() const {
  if (!parent_) return localPos_;
  ShortChain buffer;
  const Chain chain = chainFromRoot(buffer);
  Vec3 pos = chain[0]->localPos_;
  float rot = chain[0]->localRot_;
  Vec3 scale = chain[0]->localScale_;
  for (size_t i = 1; i < chain.size; ++i) {
    const Object& o = *chain[i];
    const Vec2 r = rotate({o.localPos_.x * scale.x, o.localPos_.y * scale.y}, rot);
    pos = {pos.x + r.x, pos.y + r.y, pos.z + o.localPos_.z * scale.z};
    rot = rot + o.localRot_;
    scale = {scale.x * o.localScale_.x, scale.y * o.localScale_.y, scale.z * o.localScale_.z};
  }
  return pos;
}

void Object::setPosition(Vec3 world) {
  if (!parent_) {
    localPos_ = world;
  } else {
    const Vec3 pp = parent_->position();
    const Vec3 ps = parent_->lossyScale();
    const Vec2 d = rotate({world.x - pp.x, world.y - pp.y}, -parent_->rotation());
    localPos_ = {ps.x != 0 ? d.x / ps.x : d.x, ps.y != 0 ? d.y / ps.y : d.y,
                 ps.z != 0 ? (world.z - pp.z) / ps.z : world.z - pp.z};
  }
  touch();
}

float Object::rotation() const {
  if (!parent_) return localRot_;
  ShortChain buffer;
  const Chain chain = chainFromRoot(buffer);
  float rot = chain[0]->localRot_;
  for (size_t i = 1; i < chain.size; ++i) rot = rot + chain[i]->localRot_;
  return rot;
}

void Object::setRotation(float worldDeg) {
  localRot_ = parent_ ? worldDeg - parent_->rotation() : worldDeg;
  touch();
}

Vec3 Object::lossyScale() const {
  if (!parent_) return localScale_;
  ShortChain buffer;
  const Chain chain = chainFromRoot(buffer);
  Vec3 scale = chain[0]->localScale_;
  for (size_t i = 1; i < chain.size; ++i) {
    const Vec3 s = chain[i]->localScale_;
    scale = Vec3{scale.x * s.x, scale.y * s.y, scale.z * s.z};
  }
  return scale;
}

void Object::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->typeId_ = detail::componentTypeId(typeid(*c));
  engine_->structureChanged();
  c->messageTable();  // declares the component's message names before anyone sends them
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (inScene_ && activeInHierarchy_ && !removing_) engine_->componentAdded(ref);
}

void Object::send(std::string_view message, const Arg& arg) {
  const MessageId id = findMessage(message);
  if (id != kNoMessage) send(id, arg);
}

void Object::send(MessageId message, const Arg& arg) {
  // By index: a receiver may add components to this object. Once its removal is requested
  // (also by an earlier receiver) the object hears no more.
  for (size_t i = 0; i < components_.size() && !removing_; ++i) {
    Component& c = *components_[i];
    if (const MessageEntry* e = c.messageTable().find(message)) e->thunk(c, arg, *e);
  }
}

}  // namespace eng
