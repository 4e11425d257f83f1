#pragma once
// The construction screen's battlefield: the 26 x 26 cells as they will look, the base on
// its four fixed cells, the spawn points and the player's start, the cells a check finds
// wrong, and the cursor. Fingers and the mouse paint on it (a drag paints a line of cells);
// with the keyboard's or a controller's focus on it the directions move its cursor, and
// leave it only past the field's edge.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/WidgetGraphic.h"

namespace editor {

class EditorControl;

class EditorBoard : public eng::Behaviour<EditorBoard>, public eng::WidgetGraphic, public eng::PointerTarget {
 public:
  eng::ComponentRef<EditorControl> control;

  // The picture of a cell kind ("" for an empty cell).
  static std::string cellPicture(char kind);
  // The cell under a pixel of the board's rectangle, or false outside it.
  static bool cellAt(const eng::PointerContact& c, int& column, int& row);

  void paint(eng::Painter& painter, const eng::WidgetBox& box) const override;

  void pointerDown(const eng::PointerContact& c) override;
  void pointerMove(const eng::PointerContact& c) override;
  void pointerUp(const eng::PointerContact& c) override;
  void pointerCancel() override;
  bool focusable() const override { return true; }
  // Confirm paints where the cursor is (the screen's control does it), not in the middle.
  bool pressedByConfirm() const override { return false; }
  bool stepWay(eng::Vec2 way) override;

 private:
  int64_t finger_ = 0;
  bool held_ = false;
};

}  // namespace editor
