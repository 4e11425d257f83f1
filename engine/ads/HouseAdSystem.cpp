/*
 * Joins the service to the engine: it lends the service the card's objects through two hooks and
 * passes on each frame's time, input and painter.
 */
#include "engine/ads/HouseAdSystem.h"

#include "engine/ads/HouseAdService.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace eng {

HouseAdSystem::HouseAdSystem(Engine& engine, std::shared_ptr<HouseAdService> service)
    : engine_(engine), service_(std::move(service)), card_(engine) {
  service_->setScreen(engine_.system().screenHeight, engine_.system().dpi);
  service_->setCoverHook([this](bool covered) {
    if (covered) card_.open(service_->content().cardScene);
    else card_.close();
    // Holds and releases must pair up, so a repeated call with the same value stops here.
    if (covered == holding_) return;
    holding_ = covered;
    if (covered) engine_.holdTime();
    else engine_.releaseTime();
  });
  service_->setCardPlaces([this](SDL_Point) { return card_.layout(); });
}

// Both hooks capture this, and the shared service may outlive the system, so they are taken back
// here.
HouseAdSystem::~HouseAdSystem() {
  // The card's objects go with the engine's own at shutdown.
  service_->setCoverHook({});
  service_->setCardPlaces({});
  if (holding_) engine_.releaseTime();
}

void HouseAdSystem::frameBegin() {
  // Time goes first, so a card that runs out this frame takes none of its input.
  service_->advance(engine_.time().unscaledFrameDuration);
  SDL_Point output{engine_.system().screenWidth, engine_.system().screenHeight};
  if (const auto* r = engine_.system<Renderer>()) output = r->outputSize();
  service_->handleInput(engine_.input(), output);
}

void HouseAdSystem::drawOverlay(Painter& painter) { service_->draw(painter); }

}  // namespace eng
