#include "engine/ui/MetricLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/platform/SystemInfo.h"
#include "engine/scene/Fields.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace eng {
namespace {

Vec2 either(Vec2 portrait, Vec2 landscape, bool tall) {
  return tall && !std::isnan(portrait.x) ? portrait : landscape;
}
const std::string& either(const std::string& portrait, const std::string& landscape, bool tall) {
  return tall && !portrait.empty() ? portrait : landscape;
}

// The log that has told of the tiny screen's floor: one line a run (a new engine, a new log).
std::weak_ptr<Log> toldTiny;

}  // namespace

void MetricLayout::declareFields(Fields<MetricLayout>& f) {
  f.on("anchor", &MetricLayout::anchor)
      .on("pivot", &MetricLayout::pivot)
      .on("at", &MetricLayout::at)
      .on("size", &MetricLayout::size)
      .on("unitMm", &MetricLayout::unitMm)
      .on("minMm", &MetricLayout::minMm)
      .on("pressMm", &MetricLayout::pressMm)
      .on("roomAbove", &MetricLayout::roomAbove)
      .on("roomBelow", &MetricLayout::roomBelow)
      .on("roomGap", &MetricLayout::roomGap)
      .on("roomMargin", &MetricLayout::roomMargin)
      .on("roomLeft", &MetricLayout::roomLeft)
      .on("roomRight", &MetricLayout::roomRight)
      .on("roomBoth", &MetricLayout::roomBoth)
      .on("portraitRoomBoth", &MetricLayout::portraitRoomBoth)
      .on("portraitAnchor", &MetricLayout::portraitAnchor)
      .on("portraitPivot", &MetricLayout::portraitPivot)
      .on("portraitAt", &MetricLayout::portraitAt)
      .on("portraitSize", &MetricLayout::portraitSize)
      .on("portraitUnitMm", &MetricLayout::portraitUnitMm)
      .on("portraitRoomAbove", &MetricLayout::portraitRoomAbove)
      .on("portraitRoomBelow", &MetricLayout::portraitRoomBelow)
      .on("roomOf", &MetricLayout::roomOf)
      .on("clearOf", &MetricLayout::clearOf)
      .on("children", &MetricLayout::children)
      .on("narrows", &MetricLayout::narrows)
      .choice("orientation", &MetricLayout::orientation,
              {{"both", Orientation::Both}, {"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}});
}

float MetricLayout::unitsPerMm(const Canvas& canvas, float dpi) {
  return (dpi > 0 ? dpi : 96) / 25.4f / canvas.scale();
}

Rect MetricLayout::safeRect(const Canvas& canvas, const SafeArea& safe) {
  const float k = 1 / canvas.scale();
  const Rect c = canvas.rect();
  const float l = std::max(0.0f, safe.left) * k, r = std::max(0.0f, safe.right) * k;
  const float t = std::max(0.0f, safe.top) * k, b = std::max(0.0f, safe.bottom) * k;
  return {c.x + l, c.y + b, std::max(0.0f, c.w - l - r), std::max(0.0f, c.h - t - b)};
}

float MetricLayout::floorFor(float floorMm, const Canvas& canvas, float dpi) {
  const float d = dpi > 0 ? dpi : 96;
  const float inches = static_cast<float>(std::min(canvas.pixelWidth(), canvas.pixelHeight())) / d;
  // A floor of several rows of buttons comes down in proportion with the buttons' 9 mm.
  return inches < kTinyScreenInches ? floorMm * kTinyFloorMm / 9 : floorMm;
}

namespace {

bool pressable(const Object& o) { return o.get<ButtonWidget>() || o.get<Toggle>() || o.get<Slider>(); }

// The point a widget's anchors hang its pivot from, in the parent's units.
Vec2 anchorPoint(const PortraitRect::Values& v, const Rect& parent) {
  const Vec2 span = v.anchorMax - v.anchorMin;
  return {parent.x + parent.w * (v.anchorMin.x + span.x * v.pivot.x), parent.y + parent.h * (v.anchorMin.y + span.y * v.pivot.y)};
}

PortraitRect::Values valuesOf(Object& o, bool portrait) {
  if (auto* pr = o.get<PortraitRect>()) return pr->values(portrait);
  const auto* l = o.get<RectLayout>();
  return {l->anchorMin, l->anchorMax, l->pivot, l->anchoredPosition, l->sizeDelta};
}

// The shortest side of what is pressed on o or below it, as designed, in o's units (its own
// size given); 0: nothing is.
float pressedIn(Object& o, bool portrait, Vec2 ownSize) {
  float least = 0;
  for (Object* w : o.hierarchy()) {
    const auto* l = w->get<RectLayout>();
    if (!l || !pressable(*w) || l->anchorMin != l->anchorMax) continue;
    const Vec2 size = w == &o ? ownSize : valuesOf(*w, portrait).sizeDelta;
    const float side = std::min(size.x, size.y);
    least = least > 0 ? std::min(least, side) : side;
  }
  return least;
}

}  // namespace

const Object* MetricLayout::bound(const std::string& name) {
  // A sibling by name, or another object by its path from the parent ("../Back"); a widget
  // at the root has the other roots for siblings.
  if (name.empty()) return nullptr;
  Object* s = object().parent();
  size_t begin = 0;
  if (!s) {
    const size_t end = std::min(name.find('/', begin), name.size());
    s = engine().findPath(name.substr(0, end));
    begin = end + 1;
  }
  while (s && begin <= name.size()) {
    const size_t end = std::min(name.find('/', begin), name.size());
    const std::string part = name.substr(begin, end - begin);
    s = part == ".." ? s->parent() : s->findChild(part);
    begin = end + 1;
  }
  if (!s || s == &object() || !s->activeInHierarchy()) return nullptr;
  const bool tall = Canvas::of(engine()).width() < Canvas::of(engine()).height();
  if (auto* m = s->get<MetricLayout>(); m && m->placesOn(tall)) m->place();
  // A piece of a block is where its block puts it.
  else if (auto* b = s->parent() ? s->parent()->get<MetricLayout>() : nullptr; b && b->children) b->place();
  return s;
}

void MetricLayout::place() {
  if (placing_) return;
  placing_ = true;
  const Canvas canvas = Canvas::of(engine());
  const bool tall = canvas.width() < canvas.height();
  if (!placesOn(tall)) {
    // The other screens' widget: left as it is, or to its parent's block.
  } else if (children) {
    placeChildren(canvas, tall);
  } else {
    placeSelf(canvas, tall);
  }
  placing_ = false;
}

void MetricLayout::placeSelf(const Canvas& canvas, bool tall) {
  auto* layout = object().get<RectLayout>();
  if (!layout) layout = &object().add<RectLayout>();
  auto* grid = object().get<GridLayout>();
  WidgetFrame parent;
  parent.rect = canvas.rect();
  if (object().parent()) parent = RectLayout::frameOf(*object().parent(), canvas);
  const Vec2 designed = either(portraitSize, size, tall);
  // A grid that may take another number of columns sideways takes the one its room shows larger.
  int columns = 0;
  if (grid && !tall && grid->wideColumns > 0 && grid->wideColumns != grid->columnsFor(false) && std::isnan(designed.x)) {
    const float keep = minMm;
    auto fitWith = [&](int cols) {
      if (grid->cellMinMm > 0) minMm = grid->floorMmFor(false, cols);
      return spotIn(parent, grid->sizeFor(false, cols), 0, canvas, false).fit;
    };
    const float designedFit = fitWith(grid->columnsFor(false));
    // Scales compare the same cells: the larger one shows larger cells.
    if (fitWith(grid->wideColumns) > designedFit * 1.001f) columns = grid->wideColumns;
    minMm = keep;
  }
  if (grid) grid->arrange(tall, columns);
  if (!std::isnan(designed.x)) layout->sizeDelta = designed;
  const Vec2 s = layout->sizeDelta;
  float& pressed = press_[tall ? 1 : 0];
  if (pressMm > 0 && pressed < 0) pressed = pressedIn(object(), tall, s);
  const Spot spot = spotIn(parent, s, pressMm > 0 ? pressed : 0, canvas, tall);
  const Vec2 a = either(portraitAnchor, anchor, tall);
  layout->setAnchors(a, a);
  layout->pivot = either(portraitPivot, pivot, tall);
  const Rect pr = parent.rect;
  layout->anchoredPosition = spot.pivotAt - Vec2{pr.x + pr.w * a.x, pr.y + pr.h * a.y};
  layout->scale = {spot.k, spot.k, 1};
}

MetricLayout::Spot MetricLayout::spotIn(const WidgetFrame& parent, Vec2 s, float pressed, const Canvas& canvas,
                                        bool tall) {
  const SystemInfo& sys = engine().system();
  const Vec2 a = either(portraitAnchor, anchor, tall);
  const Vec2 p = either(portraitPivot, pivot, tall);
  const Vec2 offset = either(portraitAt, at, tall);
  const float mm = tall && !std::isnan(portraitUnitMm) ? portraitUnitMm : unitMm;

  // The room on the canvas: the safe part of the parent (or of roomOf), between the named siblings.
  Rect pc = parent.canvasRect();
  if (const Object* o = bound(roomOf)) pc = RectLayout::canvasRectOf(*o, canvas);
  const Rect safe = safeRect(canvas, sys.safeArea);
  float x0 = std::max(pc.x, safe.x), y0 = std::max(pc.y, safe.y);
  float x1 = std::min(pc.x + pc.w, safe.x + safe.w), y1 = std::min(pc.y + pc.h, safe.y + safe.h);
  const float sx = parent.scale.x != 0 ? parent.scale.x : 1, sy = parent.scale.y != 0 ? parent.scale.y : 1;
  const float perMm = unitsPerMm(canvas, sys.dpi) / sx;  // the parent's units per millimetre
  // The design at one canvas unit per unit, narrowed with a screen narrower than 16:9.
  const float proportional = (narrows ? std::min(1.0f, canvas.width() / Canvas::kReferenceWidth) : 1.0f) / sx;
  const float k0 = std::max(mm * perMm, proportional);
  const float gap = roomGap * k0 * sx;
  if (const Object* b = bound(either(portraitRoomAbove, roomAbove, tall))) {
    const Rect r = RectLayout::canvasRectOf(*b, canvas);
    y0 = std::max(y0, r.y + r.h + gap);
  }
  auto fitIn = [&](float w, float h) { return s.x > 0 && s.y > 0 ? std::min(w / s.x, h / s.y) : 0.0f; };
  float under = y1;
  if (const Object* b = bound(either(portraitRoomBelow, roomBelow, tall))) {
    const Rect r = RectLayout::canvasRectOf(*b, canvas);
    under = std::min(y1, r.y - gap);
  }
  float left = x0, right = x1;
  if (const Object* b = bound(roomLeft)) {
    const Rect r = RectLayout::canvasRectOf(*b, canvas);
    left = std::max(x0, r.x + r.w + gap);
  }
  if (const Object* b = bound(roomRight)) {
    const Rect r = RectLayout::canvasRectOf(*b, canvas);
    right = std::min(x1, r.x - gap);
  }
  const bool beside = (left > x0 || right < x1) && fitIn(right - left, y1 - y0) > fitIn(x1 - x0, under - y0);
  if (tall ? portraitRoomBoth : roomBoth) {
    x0 = left;
    x1 = right;
    y1 = under;
  } else if (beside) {
    x0 = left;
    x1 = right;
  } else {
    y1 = under;
  }
  const float margin = roomMargin * k0 * sx;
  x0 += margin;
  y0 += margin;
  x1 -= margin;
  y1 -= margin;
  auto inParent = [&](float cx0, float cy0, float cx1, float cy1) {
    return Rect{(cx0 - parent.offset.x) / sx, (cy0 - parent.offset.y) / sy, std::max(0.0f, cx1 - cx0) / sx,
                std::max(0.0f, cy1 - cy0) / sy};
  };
  const Rect room = inParent(x0, y0, x1, y1);
  // Where it is designed to go, on the whole room.
  const Vec2 wanted{room.x + room.w * a.x + offset.x * k0, room.y + room.h * a.y + offset.y * k0};

  // The rooms to choose from: the whole room, or each side of what it keeps clear of.
  std::vector<Rect> rooms;
  bool clearing = false;
  Rect box{};
  for (const std::string& path : clearOf)
    if (const Object* o = bound(path)) {
      const Rect r = RectLayout::canvasRectOf(*o, canvas);
      const Rect g{r.x - gap, r.y - gap, r.w + 2 * gap, r.h + 2 * gap};
      if (!clearing) box = g;
      else {
        const float bx = std::min(box.x, g.x), by = std::min(box.y, g.y);
        box = {bx, by, std::max(box.x + box.w, g.x + g.w) - bx, std::max(box.y + box.h, g.y + g.h) - by};
      }
      clearing = true;
    }
  if (clearing && box.x < x1 && box.x + box.w > x0 && box.y < y1 && box.y + box.h > y0) {
    rooms.push_back(inParent(x0, y0, std::min(box.x, x1), y1));
    rooms.push_back(inParent(std::max(box.x + box.w, x0), y0, x1, y1));
    rooms.push_back(inParent(x0, y0, x1, std::min(box.y, y1)));
    rooms.push_back(inParent(x0, std::max(box.y + box.h, y0), x1, y1));
  } else {
    rooms.push_back(room);
  }

  // The floors: its shorter side at minMm, what is pressed on it at pressMm.
  float floorK = 0, fullK = 0;
  auto floorOn = [&](float mmFloor, float side) {
    if (mmFloor <= 0 || side <= 0) return;
    floorK = std::max(floorK, floorFor(mmFloor, canvas, sys.dpi) * perMm / side);
    fullK = std::max(fullK, mmFloor * perMm / side);
  };
  floorOn(minMm, std::min(s.x, s.y));
  floorOn(pressMm, pressed);
  const bool sized = s.x > 0 && s.y > 0;
  auto inside = [](float v, float lo, float hi) { return hi < lo ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
  Spot best{wanted, k0};
  float bestFit = -1, bestShift = 0;
  for (const Rect& r : rooms) {
    if (rooms.size() > 1 && (r.w <= 0 || r.h <= 0)) continue;
    // Too large for the room: smaller, but never under the floor. A tiny screen's lower floor
    // is taken only where the room lacks the full one.
    const float roomK = sized ? std::min(r.w / s.x, r.h / s.y) : k0;
    const float fit = std::min(k0, roomK);
    const float k = sized ? std::max(fit, std::max(floorK, std::min(fullK, roomK))) : k0;
    // Where the pivot goes, then moved inside the room as far as its size lets it.
    const float w = s.x * k, h = s.y * k;
    const Vec2 at{inside(wanted.x, r.x + w * p.x, r.x + r.w - w * (1 - p.x)),
                  inside(wanted.y, r.y + h * p.y, r.y + r.h - h * (1 - p.y))};
    const float shift = std::hypot(at.x - wanted.x, at.y - wanted.y);
    // Larger first; between equals, the one moved least.
    const float tie = 1e-4f * std::max(fit, bestFit);
    if (bestFit < 0 || fit > bestFit + tie || (fit > bestFit - tie && shift < bestShift)) {
      best = {at, k, fit};
      bestFit = fit;
      bestShift = shift;
    }
  }
  if (sized && best.k < fullK * 0.999f && toldTiny.lock() != engine().services().log) {
    toldTiny = engine().services().log;
    engine().log().info("layout: a screen under 2.5 inches on its short side: buttons come down to 7 mm");
  }
  return best;
}


// Each child as designed, the first time it is seen (before the block moves it).
void MetricLayout::takePieces() {
  if (piecesSeen_ == object().children().size()) return;
  piecesSeen_ = object().children().size();
  for (Object* child : object().children()) {
    const bool taken = std::any_of(pieces_.begin(), pieces_.end(), [child](const Piece& p) { return p.object.get() == child; });
    const auto* l = child->get<RectLayout>();
    // One stretched over the block's backdrop is not a piece of the block.
    if (!l || l->anchorMin != l->anchorMax) continue;
    if (taken) continue;
    pieces_.push_back({child->ref(), {valuesOf(*child, false), valuesOf(*child, true)}, l->scale.x});
    press_[0] = press_[1] = -1;
  }
}

void MetricLayout::placeChildren(const Canvas& canvas, bool tall) {
  takePieces();
  const int t = tall ? 1 : 0;
  // A piece with a MetricLayout of its own for this screen places itself.
  auto placesItself = [tall](const Piece& p) {
    const Object* o = p.object.get();
    const auto* m = o ? o->get<MetricLayout>() : nullptr;
    return !o || (m && m->placesOn(tall));
  };
  const bool turned = turnedFor_ != t;
  if (turned) {
    turnedFor_ = t;
    // Further down, the widgets take their portrait values themselves.
    for (PortraitRect* pr : object().getAllInChildren<PortraitRect>())
      if (pr->object().parent() != &object() && &pr->object() != &object()) pr->apply(tall);
  }
  WidgetFrame own;
  own.rect = canvas.rect();
  if (object().get<RectLayout>()) own = RectLayout::frameOf(object(), canvas);
  // The pieces together, as designed, in the object's units.
  Rect block{};
  bool any = false;
  for (const Piece& piece : pieces_) {
    if (placesItself(piece)) continue;
    const PortraitRect::Values& v = piece.look[t];
    const Vec2 at = anchorPoint(v, own.rect) + v.anchoredPosition;
    const float w = v.sizeDelta.x * piece.scale, h = v.sizeDelta.y * piece.scale;
    const Rect r{at.x - v.pivot.x * w, at.y - v.pivot.y * h, w, h};
    if (!any) block = r;
    else {
      const float bx = std::min(block.x, r.x), by = std::min(block.y, r.y);
      block = {bx, by, std::max(block.x + block.w, r.x + r.w) - bx, std::max(block.y + block.h, r.y + r.h) - by};
    }
    any = true;
  }
  if (!any) return;
  float& pressed = press_[t];
  if (pressMm > 0 && pressed < 0) {
    pressed = 0;
    for (const Piece& piece : pieces_)
      if (Object* child = piece.object.get(); child && !placesItself(piece)) {
        const float side = pressedIn(*child, tall, piece.look[t].sizeDelta) * piece.scale;
        if (side > 0) pressed = pressed > 0 ? std::min(pressed, side) : side;
      }
  }
  const Spot spot = spotIn(own, {block.w, block.h}, pressMm > 0 ? pressed : 0, canvas, tall);
  const Vec2 p = either(portraitPivot, pivot, tall);
  const Rect placed{spot.pivotAt.x - p.x * block.w * spot.k, spot.pivotAt.y - p.y * block.h * spot.k, block.w * spot.k,
                    block.h * spot.k};
  if (!turned && placed == placedBlock_ && spot.k == placedK_) return;
  placedBlock_ = placed;
  placedK_ = spot.k;
  for (const Piece& piece : pieces_) {
    Object* child = piece.object.get();
    auto* l = child ? child->get<RectLayout>() : nullptr;
    if (!l || placesItself(piece)) continue;
    const PortraitRect::Values& v = piece.look[t];
    const Vec2 from = anchorPoint(v, own.rect);
    const Vec2 designed = from + v.anchoredPosition;
    const Vec2 now{placed.x + (designed.x - block.x) * spot.k, placed.y + (designed.y - block.y) * spot.k};
    l->setAnchors(v.anchorMin, v.anchorMax);
    l->pivot = v.pivot;
    l->sizeDelta = v.sizeDelta;
    l->anchoredPosition = now - from;
    l->scale = {piece.scale * spot.k, piece.scale * spot.k, 1};
  }
}

}  // namespace eng
