/*
 * Sets the picture once, on awake, from wording entry 10, which is a picture's name; without
 * settings or an image widget nothing changes.
 */
#include "frontend/getGameOverImage.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/ImageWidget.h"
#include "foundations/Settings.h"

void getGameOverImage::awake() {
  const Settings* settings = Settings::control;
  eng::ImageWidget* image = object().get<eng::ImageWidget>();
  if (settings && image) image->setPicture(std::string(settings->getWording(10)));
}
