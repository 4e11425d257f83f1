#pragma once
// The desktop's clipboard through SDL; it needs SDL's video, so only a window installs it.
#include "engine/platform/Clipboard.h"

namespace eng {

class SdlClipboard : public Clipboard {
 public:
  std::string text() const override;
  bool setText(std::string_view text) override;
  bool shared() const override;
};

}  // namespace eng
