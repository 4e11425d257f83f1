/*
 * Finds the icon anew each frame by walking the switch's object tree, then sets its picture from
 * the sound setting.
 */
#include "frontend/changeSoundIcon.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/ImageWidget.h"
#include "foundations/Settings.h"

namespace {

// The n-th image (from 0) in hierarchy order, counting down as they are passed.
eng::ImageWidget* nthImage(const eng::Object& o, int& n) {
  std::vector<eng::ImageWidget*> own;
  o.getAll(own);
  for (eng::ImageWidget* image : own)
    if (n-- == 0) return image;
  // n is shared by reference, so the count carries on from one child's subtree to the next.
  for (const eng::Object* child : o.children())
    if (eng::ImageWidget* image = nthImage(*child, n)) return image;
  return nullptr;
}

}  // namespace

eng::ImageWidget* changeSoundIcon::icon() const {
  // Counted from 0: the background takes n from 1 to 0, and the next image is returned.
  int n = 1;
  return nthImage(object(), n);
}

void changeSoundIcon::update() {
  if (!Settings::control) return;
  if (eng::ImageWidget* image = icon()) image->setPicture(Settings::control->IsSoundOn ? kOnPicture : kOffPicture);
}
