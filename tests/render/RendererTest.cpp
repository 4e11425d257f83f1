/*
 * Checks where the world camera places the field, and which pixels the renderer gives for sprites,
 * widgets, text and translucent fills. Most renderer tests take one path: write small pictures
 * into the display's art folder, create objects that use them, take a shot and probe single
 * pixels. The probed places are worked out by hand from the output size and the scale, so changing
 * either moves them. Several tests also count log lines, because a fault met in every frame must
 * be reported once. The font test needs no scene and asks a text cache directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/SurfaceTarget.h"
#include "engine/render/TextCache.h"
#include "engine/render/WorldCamera.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using rendertest::at;
using rendertest::Rgba;

const Rgba kRed{255, 0, 0}, kGreen{0, 200, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
const Rgba kFieldBlack{0, 0, 0}, kMagenta{255, 0, 255};

TEST(WorldCamera, DrawsTheFieldAtTheLargestWholeScaleThatFitsCentred) {
  struct Case {
    int w, h, scale;
  };
  // The shorter side decides: 1280 x 720 gets 3, since 208 * 3 = 624 fits into 720 and 208 * 4 =
  // 832 does not; 1080 x 2400 is limited by its width. At 200 x 150 even scale 1 is too large, yet
  // the scale stays 1 and the field hangs over the edges.
  for (const Case c : {Case{1920, 1080, 5}, Case{1280, 720, 3}, Case{800, 600, 2}, Case{2560, 1440, 6},
                       Case{1080, 2400, 5}, Case{200, 150, 1}}) {
    eng::WorldCamera cam;
    cam.fit(c.w, c.h);
    EXPECT_EQ(cam.scale(), c.scale) << c.w << "x" << c.h;
    const SDL_Rect f = cam.fieldRect();
    EXPECT_EQ(f.w, 208 * c.scale);
    // An odd number of spare pixels cannot be halved, so the two margins may differ by one.
    EXPECT_LE(std::abs((c.w - f.w) - 2 * f.x), 1) << "centred across";
    EXPECT_LE(std::abs((c.h - f.h) - 2 * f.y), 1) << "centred down";
    // World (-13, 13) is the field's top-left corner, (13, -13) its bottom-right.
    EXPECT_EQ(cam.toScreen({-13, 13}).x, static_cast<float>(f.x));
    EXPECT_EQ(cam.toScreen({-13, 13}).y, static_cast<float>(f.y));
    EXPECT_EQ(cam.toScreen({13, -13}).x, static_cast<float>(f.x + f.w));
  }
}

TEST(WorldCamera, FitsTheFieldIntoAPartOfTheOutputCentredInIt) {
  eng::WorldCamera cam;
  cam.fit(SDL_Rect{100, 50, 700, 600});
  // Three would need 624 pixels and the part is only 600 high. At scale 2 the field is 416 square,
  // so it starts at x = 100 + 142 = 242 and y = 50 + 92 = 142, counted from the output's corner
  // and not the part's.
  EXPECT_EQ(cam.scale(), 2);
  const SDL_Rect f = cam.fieldRect();
  EXPECT_EQ(f.x, 100 + (700 - 416) / 2);
  EXPECT_EQ(f.y, 50 + (600 - 416) / 2);
  EXPECT_EQ(cam.toScreen({-13, 13}).x, static_cast<float>(f.x));
}

// 1920 x 1080: scale 5, a cell is 40 pixels, world (0, 0) at pixel (960, 540), the field
// from (440, 20) to (1480, 1060).
TEST(Renderer, AHeadlessScreenshotShowsTheSpritesPixelExact) {
  rendertest::Display d("shot");
  rendertest::writePicture(d.art / "Brick.png", 8, 8, kRed);
  d.sprite("Cell", "Brick", {0, 0}, 0);       // covers the unit square up and right of (0, 0)
  d.sprite("Corner", "Brick", {-13, -13}, 0);  // the field's bottom-left cell
  const eng::Image img = d.shot();
  ASSERT_EQ(img.width, 1920);
  ASSERT_EQ(img.height, 1080);
  // The cell covers x 960 to 999 and y 500 to 539. The probes take both ends of it and then the
  // first pixel past its right and bottom sides, so an error of one pixel shows.
  EXPECT_EQ(at(img, 960, 500), kRed);
  EXPECT_EQ(at(img, 999, 539), kRed);
  EXPECT_EQ(at(img, 1000, 520), kFieldBlack);
  EXPECT_EQ(at(img, 980, 540), kFieldBlack);
  EXPECT_EQ(at(img, 440, 1059), kRed);
  EXPECT_EQ(at(img, 479, 1020), kRed);
  // The surround must differ from the field's black, or the field's border could not be seen.
  const Rgba around = at(img, 10, 10);
  EXPECT_EQ(around, at(img, 1910, 1070));
  EXPECT_NE(around, kFieldBlack);
  EXPECT_GT(around.r, 20);
  EXPECT_EQ(at(img, 441, 21), kFieldBlack);
  EXPECT_EQ(d.renderer().spritesDrawn(), 2);
}

TEST(Renderer, LayersOrderSpritesAndHierarchyOrdersEachLayer) {
  rendertest::Display d("layers");
  rendertest::writePicture(d.art / "Bush.png", 8, 8, kGreen);
  // A margin of 6 on each side leaves 4 of the 16 picture pixels, which is 20 output pixels at
  // scale 5. The picture itself is two cells wide, so a centred tank overlaps its cell's
  // neighbours with clear pixels only.
  rendertest::writePicture(d.art / "Tank.png", 16, 16, kBlue, 6);  // a half-cell body in a clear margin
  rendertest::writePicture(d.art / "Ice.png", 8, 8, kWhite);
  rendertest::writePicture(d.art / "Brick.png", 8, 8, kRed);
  // Created bush first and ice last: layers, not creation, decide.
  d.sprite("Bush", "Bush", {2, 2}, 20);
  d.sprite("Tank", "Tank", {2.5f, 2.5f}, 10, {0.5f, 0.5f});
  d.sprite("Tank2", "Tank", {6.5f, 2.5f}, 10, {0.5f, 0.5f});
  d.sprite("Ice", "Ice", {6, 2}, -10);
  d.sprite("BrickA", "Brick", {-4, 2}, 0);
  d.sprite("BrickB", "Tank", {-3.5f, 2.5f}, 0, {0.5f, 0.5f});  // same layer, later: on top
  const eng::Image img = d.shot();
  // Takes a cell's bottom-left corner in world units. Screen y grows downwards, so the half cell
  // of 20 pixels is subtracted there: (6, 2) gives (1220, 440).
  const auto cellCentre = [](float x, float y) { return std::pair{960 + static_cast<int>(x * 40) + 20, 540 - static_cast<int>(y * 40) - 20}; };
  auto [bx, by] = cellCentre(2, 2);
  EXPECT_EQ(at(img, bx, by), kGreen) << "bushes above tanks";
  auto [ix, iy] = cellCentre(6, 2);
  EXPECT_EQ(at(img, ix, iy), kBlue) << "tanks above ice";
  // The tank's body reaches 10 pixels from the centre and the ice 20, so 18 pixels out lies on the
  // ice alone.
  EXPECT_EQ(at(img, ix - 18, iy - 18), kWhite) << "ice shows through the tank's clear margin";
  auto [kx, ky] = cellCentre(-4, 2);
  EXPECT_EQ(at(img, kx, ky), kBlue) << "later in the hierarchy, later drawn";
  EXPECT_EQ(at(img, kx - 18, ky - 18), kRed);
}

TEST(Renderer, MissingAndDamagedPicturesAreLoggedOnceAndShownAsAStandIn) {
  rendertest::Display d("missing");
  { std::ofstream(d.art / "Broken.png") << "not a picture"; }
  d.sprite("A", "Nowhere", {0, 0}, 0);
  d.sprite("B", "Nowhere", {1, 0}, 0);
  d.sprite("C", "Broken", {-1, 0}, 0);
  d.sprite("D", eng::kMissingPicture, {-2, 0}, 0);  // an animation that could not load
  // The first of two frames. A renderer that forgot a failed load would log it again in the
  // second; A and B also share one name within a frame.
  d.shot();
  const eng::Image img = d.shot();
  EXPECT_EQ(d.log().count("Nowhere"), 1);
  EXPECT_EQ(d.log().count("Broken"), 1);
  EXPECT_EQ(d.log().count("damaged"), 1);
  EXPECT_EQ(d.log().count(eng::kMissingPicture), 0) << "its loader has named what is missing";
  // A cell-sized checker of 2 x 2 picture pixels, magenta at its top-left.
  EXPECT_EQ(at(img, 965, 505), kMagenta);
  // Two picture pixels are 10 output pixels at scale 5: x 960 to 969 is the first square, 970 to
  // 979 the next.
  EXPECT_EQ(at(img, 975, 505), kFieldBlack);
  int magenta = 0;
  for (int x = 920; x < 1040; ++x)
    if (at(img, x, 520) == kMagenta) ++magenta;
  EXPECT_GE(magenta, 50) << "all three stand-ins show";
}

TEST(Renderer, WidgetsDrawOverTheWorldAndHiddenOnesDoNot) {
  rendertest::Display d("widgets", 1280, 720);
  rendertest::writePicture(d.art / "Brick.png", 8, 8, kRed);
  d.sprite("Cell", "Brick", {0, 0}, 0);
  auto& panel = d.engine.create("Panel");
  auto& l = panel.add<eng::RectLayout>();
  l.anchorMin = l.anchorMax = {0.5f, 0.5f};
  l.pivot = {0, 0};
  // Widget units are scaled by 720 / 1080 here, so 30 units are 20 pixels. The cell is 24 pixels
  // at scale 3, which leaves a strip of 4 along its top and right for the second probe.
  l.sizeDelta = {30, 30};  // 20 output pixels up and right of the centre, over the cell
  panel.add<eng::Panel>().colour = {0, 0, 1, 1};
  auto& label = d.engine.create("Label");
  auto& tl = label.add<eng::RectLayout>();
  tl.anchorMin = tl.anchorMax = tl.pivot = {0, 1};
  tl.sizeDelta = {600, 64};
  auto& text = label.add<eng::Text>();
  text.text = "Brastovel 选择关卡 選擇關卡";
  text.fontSize = 48;
  text.horizontal = eng::HAlign::Left;
  eng::Image img = d.shot();
  EXPECT_EQ(at(img, 645, 355), kBlue) << "the panel covers the cell";
  EXPECT_EQ(at(img, 662, 338), kRed) << "the cell beyond the panel";
  int lit = 0;
  // The label's 600 x 64 units come to 400 x 43 pixels, rounded up. The surround behind it is far
  // darker than 200, so only letters are counted.
  for (int y = 0; y < 43; ++y)
    for (int x = 0; x < 400; ++x)
      if (at(img, x, y).r > 200) ++lit;
  EXPECT_GT(lit, 300) << "the text is drawn";
  EXPECT_EQ(d.log().count("font"), 0);
  panel.setActive(false);
  label.setActive(false);
  img = d.shot();
  EXPECT_EQ(at(img, 645, 355), kRed);
  lit = 0;
  for (int x = 0; x < 400; ++x)
    if (at(img, x, 20).r > 200) ++lit;
  EXPECT_EQ(lit, 0);
}

TEST(Renderer, ATextWithACharacterTheFontLacksIsLoggedOnceByItsCode) {
  rendertest::Display d("glyphs", 640, 360);
  auto& label = d.engine.create("Label");
  auto& tl = label.add<eng::RectLayout>();
  tl.anchorMin = tl.anchorMax = tl.pivot = {0, 1};
  tl.sizeDelta = {600, 64};
  auto& text = label.add<eng::Text>();
  text.fontSize = 32;
  text.text = "STAGE 1 \xe5\x85\xb3";  // every character there
  d.shot();
  EXPECT_EQ(d.log().count("the font lacks"), 0);
  text.text = "STAGE \xf0\x9f\x98\x80";  // an emoji: no pixel font has it
  d.shot();
  d.shot();
  EXPECT_EQ(d.log().count("the font lacks"), 1);
  // The line gives the code point and quotes the whole text, so the label at fault can be found.
  EXPECT_TRUE(d.log().contains("U+1F600"));
  EXPECT_TRUE(d.log().contains("\"STAGE \xf0\x9f\x98\x80\""));
}

TEST(Renderer, NineSliceImagesKeepTheirCornersAndStretchTheRest) {
  rendertest::Display d("slices");
  // 24 x 24: red corners, green edges, a blue middle, each 8 pixels.
  eng::Image img{24, 24, std::vector<uint8_t>(24 * 24 * 4, 0)};
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      // Counts the directions in which the pixel lies in an outer third: 2 is a corner, 1 an edge,
      // 0 the middle.
      const int edges = (x < 8 || x >= 16) + (y < 8 || y >= 16);
      const Rgba c = edges == 2 ? kRed : edges == 1 ? kGreen : kBlue;
      img.setPixel(x, y, c.r, c.g, c.b);
    }
  img.savePng(d.art / "Frame.png");
  auto& back = d.engine.create("Back");
  auto& l = back.add<eng::RectLayout>();
  l.anchorMin = l.anchorMax = l.pivot = {0, 1};
  l.sizeDelta = {400, 200};  // output pixels (0, 0) to (400, 200)
  auto& image = back.add<eng::ImageWidget>();
  image.picture = "Frame";
  image.sliceBorder = 8;
  // 8 border pixels at 4 units each make 32, and a unit is one pixel at 1080 high.
  image.borderUnits = 4;  // corners 32 units square
  const eng::Image shot = d.shot();
  struct Probe {
    int x, y;
    Rgba want;
  };
  // The probes sit close to each seam: 31 is the last corner pixel, 33 is already stretched, and
  // 367 is the last one before the right corner begins at 368.
  for (const Probe p : {Probe{1, 1, kRed}, Probe{31, 31, kRed}, Probe{398, 198, kRed}, Probe{33, 10, kGreen},
                        Probe{367, 10, kGreen}, Probe{10, 100, kGreen}, Probe{200, 100, kBlue}, Probe{33, 33, kBlue}})
    EXPECT_EQ(at(shot, p.x, p.y), p.want) << p.x << "," << p.y;
}

TEST(Renderer, KeepsDisplaySettingsItCannotApply) {
  rendertest::Display d("settings");
  eng::DisplaySettings s;
  s.targetFrameRate = 30;
  s.vSyncCount = 0;
  s.antiAliasing = 4;
  s.shadowCascades = 2;
  s.qualityLevel = 3;
  d.renderer().setDisplaySettings(s);
  EXPECT_EQ(d.renderer().displaySettings(), s);
}

}  // namespace

namespace {

// Moves its object one cell to the right per frame.
struct Walker : eng::Behaviour<Walker> {
  void update() override { object().setPosition(object().position() + eng::Vec3{1, 0, 0}); }
};

// The same moving, turned, half-clear sprites and a translucent panel, drawn in every frame
// or only when the screenshot asks: the same picture.
TEST(Renderer, AFrameDrawnOnlyForItsScreenshotIsTheFrameDrawnEveryFrame) {
  std::vector<uint8_t> shots[2];
  for (const bool everyFrame : {true, false}) {
    rendertest::Display d(everyFrame ? "every" : "asked");
    rendertest::writePicture(d.art / "Tank.png", 16, 16, kGreen, 3);
    d.renderer().setDrawEveryFrame(everyFrame);
    d.sprite("Tank", "Tank", {-10, 0}, 0, {0.5f, 0.5f}).add<Walker>();
    d.sprite("Turned", "Tank", {4, 4}, 0, {0.5f, 0.5f}).setRotation(90);
    auto& veil = d.engine.create("Veil");
    veil.add<eng::RectLayout>().stretch();
    veil.add<eng::Panel>().colour = {0, 0, 1, 0.5f};
    d.engine.runFrames(5);
    // Zero proves that the second run drew nothing before the screenshot; otherwise both runs
    // would take the same path and the comparison would say nothing.
    EXPECT_EQ(d.renderer().spritesDrawn(), everyFrame ? 2 : 0) << "drawn at the frames' ends: " << everyFrame;
    const std::filesystem::path file = d.art / "shot.png";
    ASSERT_TRUE(d.renderer().screenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    // Compares the files byte for byte, so the encoding has to be the same as well as the pixels.
    shots[everyFrame ? 0 : 1].assign(std::istreambuf_iterator<char>(in), {});
  }
  // Two files that read as empty would also be equal.
  EXPECT_FALSE(shots[0].empty());
  EXPECT_EQ(shots[0], shots[1]);
}

// In software a translucent fill is copied from tiles of its colour: the same colour over the
// whole area, blended as the renderer blends, to within a step of rounding.
TEST(Renderer, ATranslucentPanelBlendsEvenlyOverTheWholeScreen) {
  rendertest::Display d("veil");
  auto& veil = d.engine.create("Veil");
  veil.add<eng::RectLayout>().stretch();
  veil.add<eng::Panel>().colour = {1, 1, 1, 0.5f};
  const eng::Image img = d.shot();
  const Rgba field = at(img, 960, 540), around = at(img, 5, 5);
  // Half white over black is 255 / 2, about 128; over the surround's grey of 0.19 it is about 152.
  EXPECT_NEAR(field.r, 128, 2);
  EXPECT_NEAR(around.r, (0.19 * 255 + 255) / 2, 2);
  // Points spread over the field, compared exactly, so that a gap or a double blend where tiles
  // meet would show.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{959, 300}, {1470, 1050}, {450, 30}, {1210, 700}})
    EXPECT_EQ(at(img, x, y), field) << x << ", " << y;
  // The same for the surround, with the screen's first and last pixels among them.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1919, 1079}, {255, 256}, {100, 900}})
    EXPECT_EQ(at(img, x, y), around) << x << ", " << y;
}

}  // namespace

namespace {

// Damaged fonts that open, but whose metrics claim lines thousands of pixels high, or one
// letter that high: every text drawn with them would ask for a picture of gigabytes. Each is
// refused, once, by name.
TEST(TextCache, AFontOutOfProportionIsRefusedAsDamagedOnce) {
  for (const char* damage : {"tall-lines", "tall-letter"}) {
    SCOPED_TRACE(damage);
    eng::Engine engine(eng::Services::forTests());
    engine.resources().prepend(std::string(BRASTOVEL_SOURCE_DIR "/tests/render/fonts/") + damage);
    // Makes sure the damaged font is the one found; with another font the refusals below would
    // test nothing.
    ASSERT_EQ(eng::TextCache::findFont(engine)->parent_path().filename(), damage);
    auto target = eng::SurfaceTarget::create(64, 64);
    ASSERT_TRUE(target);
    {
      eng::TextCache texts(engine, target->renderer());
      // Two texts at two sizes are both refused, yet the counts below allow one log line: the
      // refusal belongs to the font, not to a text or size.
      EXPECT_EQ(texts.get("STAGE 12", 32), nullptr);
      EXPECT_EQ(texts.get("0", 48), nullptr);
    }
    auto& log = static_cast<eng::MemoryLog&>(engine.log());
    EXPECT_EQ(log.count("font damaged"), 1) << testing::PrintToString(log.lines());
    EXPECT_EQ(log.count("out of proportion"), 1);
  }
}

}  // namespace
