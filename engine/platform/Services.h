#pragma once
// The platform services the engine hands to the game.
#include <memory>

#include "engine/platform/AdService.h"
#include "engine/platform/Device.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SystemInfo.h"

namespace eng {

struct Services {
  std::shared_ptr<Log> log;
  std::shared_ptr<RandomSource> random;
  std::shared_ptr<Preferences> preferences;
  std::shared_ptr<Resources> resources;
  SystemInfo system;
  // Adverts; none (null) shows no adverts.
  std::shared_ptr<AdService> ads;
  // The screen's wake, vibration, the back gesture; made by the engine when not given.
  std::shared_ptr<Device> device;
  // The platform's clipboard where a window has one, otherwise the run's own.
  std::shared_ptr<Clipboard> clipboard = std::make_shared<MemoryClipboard>();

  // In-memory log and preferences, a fixed seed, no resources: for tests.
  static Services forTests(uint64_t seed = 1);
};

}  // namespace eng
