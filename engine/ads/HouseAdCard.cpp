/*
 * Keeps the advert card's objects under one root and turns them into the rectangles and looks that
 * the service draws and hit-tests. Opening fills the root from a scene file, or from the built-in
 * description when that yields no children; closing removes the root. Asking for the layout places
 * the pieces afresh and reads them by name, so no positions are stored between calls. The handle
 * to the root is the state the methods share, and an empty handle means no card.
 */
#include "engine/ads/HouseAdCard.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/ads/CardPiece.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MetricLayout.h"
#include "engine/ui/RectLayout.h"

namespace eng {
namespace {

// The engine's own card, for a service given no file: a 1280 x 920 card in the middle of a
// sideways screen, a column on an upright one, the close button a fingertip.
constexpr const char* kOwnCard = R"({"objects": [
  {"name": "Backdrop", "components": [
    {"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "CardPiece", "colour": [0.03, 0.035, 0.05, 1]}]},
  {"name": "Card", "components": [
    {"type": "MetricLayout", "size": [1280, 920], "unitMm": 0, "portraitSize": [800, 1220], "portraitUnitMm": 0.0625},
    {"type": "CardPiece", "colour": [0.1, 0.11, 0.15, 1], "ink": [1, 0.82, 0.3, 1], "edge": 4}]},
  {"name": "Badge", "components": [
    {"type": "MetricLayout", "pivot": [0, 1], "at": [-608, 428], "size": [200, 56], "unitMm": 0,
     "portraitAt": [-368, 578], "portraitUnitMm": 0.0625},
    {"type": "CardPiece", "colour": [1, 0.82, 0.3, 1], "ink": [0.12, 0.07, 0.02, 1], "fontSize": 32}]},
  {"name": "Close", "components": [
    {"type": "MetricLayout", "pivot": [1, 1], "at": [608, 428], "size": [240, 72], "unitMm": 0, "minMm": 9,
     "portraitAt": [368, 578], "portraitSize": [180, 72], "portraitUnitMm": 0.0625},
    {"type": "CardPiece", "colour": [0.95, 0.93, 0.88, 1], "ink": [0.12, 0.07, 0.02, 1], "fontSize": 32}]},
  {"name": "Heading", "components": [
    {"type": "MetricLayout", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [1280, 80], "unitMm": 0,
     "roomBelow": "Close", "roomGap": 16, "portraitSize": [800, 80], "portraitUnitMm": 0.0625},
    {"type": "CardPiece", "ink": [1, 0.82, 0.3, 1], "fontSize": 64}]},
  {"name": "Caption", "components": [
    {"type": "MetricLayout", "pivot": [0.5, 0], "at": [0, -372], "size": [1280, 72], "unitMm": 0,
     "portraitAt": [0, -522], "portraitSize": [800, 72], "portraitUnitMm": 0.0625},
    {"type": "CardPiece", "ink": [0.95, 0.93, 0.88, 1], "fontSize": 48}]},
  {"name": "Picture", "components": [
    {"type": "MetricLayout", "size": [1200, 512], "unitMm": 0, "roomBelow": "Heading", "roomAbove": "Caption",
     "roomGap": 24, "portraitSize": [740, 740], "portraitUnitMm": 0.0625}]},
  {"name": "Timer", "components": [
    {"type": "MetricLayout", "pivot": [0.5, 0], "at": [0, -424], "size": [1216, 12], "unitMm": 0,
     "portraitAt": [0, -574], "portraitSize": [736, 12], "portraitUnitMm": 0.0625},
    {"type": "CardPiece", "colour": [0.2, 0.21, 0.27, 1], "ink": [1, 0.82, 0.3, 1]}]}
]})";

}  // namespace

// Starts with close(), so opening over an open card replaces it instead of leaving two roots. The
// built-in card serves both an empty scene name and a file that made nothing. A file that made
// even one piece is taken as it is, with no missing pieces filled in.
void HouseAdCard::open(const std::string& scene) {
  close();
  Object& root = engine_.create(kRootName);
  root.add<RectLayout>().stretch();
  engine_.keepAcrossScenes(root);
  root_ = root.ref();
  if (!scene.empty()) SceneFile::load(engine_, scene, &root);
  // A file that gave nothing still leaves a card to close.
  if (root.children().empty())
    SceneFile::loadJson(engine_, nlohmann::json::parse(kOwnCard), "the engine's own advert card", &root);
}

// Leaves the engine alone when no card is open. Clearing the handle makes isOpen false at once and
// layout return its defaults.
void HouseAdCard::close() {
  if (Object* root = root_.get()) engine_.remove(*root);
  root_ = {};
}

HouseAdService::CardLayout HouseAdCard::layout() {
  HouseAdService::CardLayout l;
  Object* root = root_.get();
  if (!root) return l;
  const Canvas canvas = Canvas::of(engine_);
  // Placed now rather than in their frame calls: the input that asks comes first in a frame,
  // and a frozen engine makes none.
  for (Object* piece : root->children())
    if (auto* m = piece->get<MetricLayout>()) m->place();
  // A piece that is missing, switched off or without a RectLayout gets an empty rectangle rather
  // than an error, so a misspelt name in a scene file just leaves that piece out.
  const auto rectOf = [&](const char* name) {
    const Object* o = root->findChild(name);
    return o && o->activeSelf() && o->get<RectLayout>() ? RectLayout::pixelRectOf(*o, canvas) : Rect{};
  };
  using Layout = HouseAdService::CardLayout;
  // Ties each child's name to the layout member it fills. A new piece needs a row here and, if it
  // has colours, one in the table of looks below.
  const std::pair<const char*, Rect Layout::*> places[] = {
      {"Backdrop", &Layout::backdrop}, {"Card", &Layout::card},       {"Badge", &Layout::badge},
      {"Close", &Layout::close},       {"Heading", &Layout::heading}, {"Picture", &Layout::picture},
      {"Caption", &Layout::caption},   {"Timer", &Layout::timer}};
  for (const auto& [name, rect] : places) l.*rect = rectOf(name);

  // Type and frames follow the card's own scale, not a piece's floor: a close button grown to
  // a fingertip keeps the card's type.
  const Object* card = root->findChild("Card");
  // Output pixels per layout unit on the card; without a Card piece the canvas scale alone counts.
  // At 1.3, a font size of 32 gives 41.6 pixels, which becomes 48, and an edge of 4 gives 5.2,
  // which becomes 5.
  const float unit =
      (card && card->get<RectLayout>() ? RectLayout::frameOf(*card, canvas).scale.x : 1.0f) * canvas.scale();
  // Unlike rectOf, this does not ask whether the piece is active. Without a CardPiece the look
  // keeps its defaults: a clear box, white ink, 16-pixel letters and no edge.
  const auto lookOf = [&](const char* name) {
    HouseAdService::CardLook look;
    const Object* o = root->findChild(name);
    if (const auto* piece = o ? o->get<CardPiece>() : nullptr) {
      look.colour = piece->colour;
      look.ink = piece->ink;
      look.fontPixels = HouseAdService::crispFontPixels(piece->fontSize * unit);
      // A wanted edge is at least 2 pixels: 4 units at 0.3 would round to 1. Zero or less stays 0,
      // which drawCard takes as no frame.
      look.edge = piece->edge > 0 ? std::max(2.0f, std::round(piece->edge * unit)) : 0;
    }
    return look;
  };
  const std::pair<const char*, HouseAdService::CardLook Layout::*> looks[] = {
      {"Backdrop", &Layout::backdropLook}, {"Card", &Layout::cardLook},       {"Badge", &Layout::badgeLook},
      {"Close", &Layout::closeLook},       {"Heading", &Layout::headingLook}, {"Caption", &Layout::captionLook},
      {"Timer", &Layout::timerLook}};
  for (const auto& [name, look] : looks) l.*look = lookOf(name);
  return l;
}

}  // namespace eng
