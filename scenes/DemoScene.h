#pragma once
namespace eng {
class Engine;
}

// Builds the demonstration scene "Demo": a tank driven by the keyboard or the on-screen
// joystick over a small field that stops it at its walls, a widget layout, and captions in
// the player's language; from the text resource "Demo"
// (assets/demo/Demo.json).
void buildDemoScene(eng::Engine& engine);
