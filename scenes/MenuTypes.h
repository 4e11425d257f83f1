#pragma once
// The game's components that the menus' scene files name (assets/scenes/), listed once
// before a scene file is loaded.
namespace scenes {
void registerMenuTypes();
}
