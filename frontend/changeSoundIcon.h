#pragma once
// On the sound switch: its icon follows the sound setting every frame, however the setting
// was changed. The icon is the second image of the switch, its own background counting first.
#include "engine/core/Component.h"

namespace eng {
class ImageWidget;
}

class changeSoundIcon : public eng::Behaviour<changeSoundIcon> {
 public:
  static constexpr const char* kOnPicture = "SoundOnWhite";
  static constexpr const char* kOffPicture = "SoundOffWhite";

  void update() override;

  // The switch's icon: its second image widget, hidden ones included, in hierarchy order.
  eng::ImageWidget* icon() const;
};
