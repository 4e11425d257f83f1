/*
 * Carries one session between scenes in an object found by name: leave fills or creates it, take
 * moves the session out and removes the object.
 */
#include "editor/EditorDraft.h"

#include "engine/core/Engine.h"

namespace editor {

void EditorDraft::leave(eng::Engine& engine, EditorSession session) {
  // An object already being removed is passed over, since take would refuse it.
  if (eng::Object* old = engine.find(kObjectName); old && !old->removing()) {
    old->get<EditorDraft>()->session = std::move(session);
    return;
  }
  eng::Object& o = engine.create(kObjectName);
  o.add<EditorDraft>().session = std::move(session);
  engine.keepAcrossScenes(o);
}

std::optional<EditorSession> EditorDraft::take(eng::Engine& engine) {
  eng::Object* o = engine.find(kObjectName);
  EditorDraft* draft = o ? o->get<EditorDraft>() : nullptr;
  if (!draft || o->removing()) return std::nullopt;
  std::optional<EditorSession> out = std::move(draft->session);
  engine.remove(*o);
  return out;
}

}  // namespace editor
