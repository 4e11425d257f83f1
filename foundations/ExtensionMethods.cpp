/*
 * Runs a callback after a delay as a routine of a component, and logs the name lookups that found
 * nothing.
 */
#include "foundations/ExtensionMethods.h"

#include "engine/core/Engine.h"

void ExtensionMethods::DoAfter(eng::Component& t, float delay, std::function<void()> ac) {
  t.startRoutine(afterEnumerator(delay, std::move(ac)));
}

// ac is taken by value, so the coroutine's own frame keeps it alive across the wait.
eng::Routine ExtensionMethods::afterEnumerator(float delay, std::function<void()> ac) {
  co_await eng::seconds(delay);
  ac();
}

void ExtensionMethods::logNotFound(const std::string& arrayType, std::string_view name, size_t count) {
  if (eng::Engine* engine = eng::Engine::currentOrNull())
    engine->log().error("Get By Name Returned Null on:" + arrayType + " (no \"" + std::string(name) + "\" among " +
                        std::to_string(count) + ")");
}
