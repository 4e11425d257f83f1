#pragma once
// The house advert's full-screen card as objects of a scene file: its pieces (Backdrop, Card,
// Badge, Close, Heading, Picture, Caption, Timer), each placed by the screens' layout rule
// (MetricLayout) and coloured by its CardPiece, under a root kept across scenes while a card
// is open. The service draws and hit-tests the card where these pieces lie; without a file
// the engine's own card (the same pieces) is used. A piece the file leaves out is not drawn.
#include <string>

#include "engine/ads/HouseAdService.h"
#include "engine/core/Handle.h"

namespace eng {

class Engine;

class HouseAdCard {
 public:
  static constexpr const char* kRootName = "HouseAdCard";

  explicit HouseAdCard(Engine& engine) : engine_(engine) {}

  // Makes the pieces from the scene file of this resource name (empty: the engine's own card).
  void open(const std::string& scene);
  void close();
  bool isOpen() const { return root_.get() != nullptr; }
  // The pieces placed now, for the screen as it is, in output pixels.
  HouseAdService::CardLayout layout();

 private:
  Engine& engine_;
  ObjectRef root_;
};

}  // namespace eng
