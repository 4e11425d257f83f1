/*
 * Keeps one process-wide list of component kinds, unique by name. Registration through add ends in
 * put and lookups go through find, so a kind must be registered before its name can be found.
 */
#include "engine/scene/ComponentTypes.h"

#include <mutex>

#include "engine/ads/CardPiece.h"
#include "engine/ui/MetricLayout.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/FocusLook.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PortraitRect.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

namespace eng {
namespace {

std::vector<ComponentTypes::Type>& types() {
  static std::vector<ComponentTypes::Type> list;
  return list;
}

}  // namespace

void ComponentTypes::put(Type t) {
  for (auto& existing : types())
    if (existing.name == t.name) {
      // The later registration of a name wins and keeps the earlier one's place.
      existing = std::move(t);
      return;
    }
  types().push_back(std::move(t));
}

// The result points into the list itself, so use it before another new name is put: growing the
// list may move its entries.
const ComponentTypes::Type* ComponentTypes::find(std::string_view name) {
  for (const auto& t : types())
    if (t.name == name) return &t;
  return nullptr;
}

void registerEngineTypes() {
  // Repeated calls do nothing, so they cannot undo a game's own replacement of an engine kind.
  static std::once_flag once;
  std::call_once(once, [] {
    ComponentTypes::add<RectLayout>();
    ComponentTypes::add<Text>();
    ComponentTypes::add<ImageWidget>();
    ComponentTypes::add<Panel>();
    ComponentTypes::add<ButtonWidget>();
    ComponentTypes::add<Toggle>();
    ComponentTypes::add<Slider>();
    ComponentTypes::add<FocusScope>();
    ComponentTypes::add<MetricLayout>();
    ComponentTypes::add<GridLayout>();
    ComponentTypes::add<PortraitRect>();
    ComponentTypes::add<FocusLook>();
    ComponentTypes::add<VirtualJoystick>();
    ComponentTypes::add<CardPiece>();
  });
}

}  // namespace eng
