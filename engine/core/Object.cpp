#include "engine/core/Object.h"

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
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Showing runs parents first; hiding runs children first, so parents see them go.
  if (now) engine_->objectActivated(*this, true);
  const std::vector<Object*> kids = children_;
  for (Object* c : kids)
    if (c->parent_ == this) c->refreshActive(activeInHierarchy_);
  if (!now) engine_->objectActivated(*this, false);
}

bool Object::isDescendantOf(const Object& other) const {
  for (const Object* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void Object::setParent(Object* parent, bool keepWorld) {
  // An object on its way out stays with the tree it leaves in.
  if (removing_) return;
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
  const Vec3 wp = position();
  const float wr = rotation();
  const Vec3 ws = lossyScale();
  engine_->detachForReparent(*this);
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  engine_->attachAfterReparent(*this);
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
  for (Object* c : children_)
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
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      if (!activeOnly || (*it)->activeInHierarchy_) stack.push_back(*it);
  }
  return out;
}

Vec3 Object::position() const {
  if (!parent_) return localPos_;
  const Vec3 pp = parent_->position();
  const Vec3 ps = parent_->lossyScale();
  const Vec2 r = rotate({localPos_.x * ps.x, localPos_.y * ps.y}, parent_->rotation());
  return {pp.x + r.x, pp.y + r.y, pp.z + localPos_.z * ps.z};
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

float Object::rotation() const { return parent_ ? parent_->rotation() + localRot_ : localRot_; }

void Object::setRotation(float worldDeg) {
  localRot_ = parent_ ? worldDeg - parent_->rotation() : worldDeg;
  touch();
}

Vec3 Object::lossyScale() const {
  if (!parent_) return localScale_;
  const Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Object::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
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
  // By index: a receiver may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (const MessageEntry* e = c.messageTable().find(message)) e->thunk(c, arg, *e);
  }
}

}  // namespace eng
