#pragma once
namespace eng {
class Engine;
}

// Builds the gallery "Gallery": every animation machine playing and every picture laid out,
// from the text resource "Gallery" (assets/gallery/Gallery.json).
void buildGalleryScene(eng::Engine& engine);
