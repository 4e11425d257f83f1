#pragma once
// The game's components that the scene files name (assets/scenes/: the menus, the pause
// screen), listed once before a scene file is loaded.
namespace scenes {
void registerMenuTypes();
}
