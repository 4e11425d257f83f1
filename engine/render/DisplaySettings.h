#pragma once
// What the game may ask of the display. The renderer applies what SDL offers and keeps the
// rest, so a stage loader can set all of them without knowing the back end.
namespace eng {

struct DisplaySettings {
  // Frames per second while vertical sync is off; 0 or less: as fast as possible.
  int targetFrameRate = 60;
  // 0: no vertical sync. 1: wait for every display refresh. n > 1: every n-th refresh
  // (vertical sync on, frames capped at the refresh rate / n).
  int vSyncCount = 1;
  // Kept for the game to read back: pixel art is drawn unsmoothed and casts no shadows.
  int antiAliasing = 0;
  int shadowCascades = 0;
  int qualityLevel = 0;

  bool operator==(const DisplaySettings&) const = default;
};

}  // namespace eng
