#pragma once
// The platform's clipboard: text the player copies out of the game or into it. Where the
// platform has none of its own (headless runs, tests), the in-memory one keeps the text for
// the run, so copying and pasting inside the game still works.
#include <string>
#include <string_view>

namespace eng {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The clipboard's text; empty when it holds none.
  virtual std::string text() const = 0;
  // False when the platform refused the text.
  virtual bool setText(std::string_view text) = 0;
  // Whether the text goes beyond the game (another application can paste it).
  virtual bool shared() const = 0;
};

class MemoryClipboard : public Clipboard {
 public:
  std::string text() const override { return text_; }
  bool setText(std::string_view text) override {
    text_ = std::string(text);
    return true;
  }
  bool shared() const override { return false; }

 private:
  std::string text_;
};

}  // namespace eng
