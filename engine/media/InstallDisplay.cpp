#include "engine/ads/HouseAdService.h"
#include "engine/ads/HouseAdSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/WindowInput.h"
#include "engine/media/Media.h"
#include "engine/platform/SdlClipboard.h"
#include "engine/render/Renderer.h"
#include "engine/render/SurfaceTarget.h"
#include "engine/render/WindowTarget.h"
#include "engine/ui/WidgetSystem.h"

namespace eng {

bool installDisplay(Engine& engine, const MediaOptions& options, std::string* error) {
  DisplaySettings settings;
  settings.vSyncCount = options.vsync ? 1 : 0;
  if (options.headless) {
    auto target = SurfaceTarget::create(options.windowWidth, options.windowHeight);
    if (!target) {
      if (error) *error = std::string("cannot draw headless: ") + SDL_GetError();
      return false;
    }
    engine.addSystem<Renderer>(engine, std::move(target), settings).setDrawEveryFrame(options.drawEveryFrame);
  } else {
    auto target = WindowTarget::open(options, error);
    if (!target) return false;
    // Input first: its events are in place when the widgets look for them.
    engine.addSystem<WindowInput>(engine);
    engine.services().clipboard = std::make_shared<SdlClipboard>();
    engine.addSystem<Renderer>(engine, std::move(target), settings).setDrawEveryFrame(options.drawEveryFrame);
  }
  // The house adverts see the input before the widgets, and draw over them.
  if (auto house = std::dynamic_pointer_cast<HouseAdService>(engine.services().ads))
    engine.addSystem<HouseAdSystem>(engine, house);
  engine.addSystem<WidgetSystem>(engine);
  return true;
}

}  // namespace eng
