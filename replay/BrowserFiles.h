#pragma once
// Replay files in and out of the browser: offered as a download, and chosen from the device
// with the browser's file picker. Elsewhere there is no such thing (available() is false).
#include <functional>
#include <string>

namespace replay::browser {

bool available();
// The file at path (in the page's file system) as a download called name.
void download(const std::string& path, const std::string& name);
// A press that ends on this rectangle (output pixels, from the top left) opens the browser's
// file picker: browsers open it only from the page's own handling of a press. Once a file
// is chosen its bytes are at path and chosen runs, at the start of a frame. Nothing happens
// if the picker is closed.
void armPicker(float x, float y, float w, float h, const std::string& path, std::function<void()> chosen);
void disarmPicker();

}  // namespace replay::browser
