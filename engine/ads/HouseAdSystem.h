#pragma once
// Runs the house advertising service on the main loop: its time goes by with the frames' real
// durations, its card and banner see the frame's input before the widgets do, and they draw
// over the widgets. While a card is open the engine's time is held, and the card's pieces
// (HouseAdCard, from the scene file the game's content names) are objects of the scene.
#include <memory>

#include "engine/ads/HouseAdCard.h"
#include "engine/core/System.h"
#include "engine/render/Overlay.h"

namespace eng {

class Engine;
class HouseAdService;

class HouseAdSystem : public System, public Overlay {
 public:
  static constexpr int kLayer = 100;

  HouseAdSystem(Engine& engine, std::shared_ptr<HouseAdService> service);
  ~HouseAdSystem() override;
  HouseAdSystem(const HouseAdSystem&) = delete;
  HouseAdSystem& operator=(const HouseAdSystem&) = delete;

  void frameBegin() override;
  void drawOverlay(Painter& painter) override;
  int overlayLayer() const override { return kLayer; }

  HouseAdService& service() { return *service_; }

 private:
  Engine& engine_;
  std::shared_ptr<HouseAdService> service_;
  HouseAdCard card_;
  bool holding_ = false;
};

}  // namespace eng
