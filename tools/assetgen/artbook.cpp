/*
 * Turns a line-based text of palettes, character grids, fonts and directives into pictures.
 * parseText stores palettes, grids and glyphs by name and queues the directives with their group;
 * nothing is drawn until build(), which empties made_ and outputs_ and runs the queue in order.
 * Directives take finished pictures from made_ and hand their results to put(), so a picture has
 * to be made before a line that uses it, while grids and fonts are looked up at build time and may
 * stand later in the text. Mistakes in the input end the work with an ArtError that names the
 * place.
 */
#include "tools/assetgen/artbook.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

// Files are read in binary, so a Windows line end leaves a '\r' here. A line of blanks alone
// becomes empty and so ends a block.
std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Splits on blanks and tabs. A quoted part never becomes a word: it goes to *quoted, where the
// last one wins, or is dropped when quoted is null. A quote counts only at the start of a word, so
// a"b stays one word. The error thrown here has no place in it; parseText adds one for directive
// lines.
std::vector<std::string> splitWords(const std::string& line, std::string* quoted) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) throw ArtError("unclosed quote");
      if (quoted) *quoted = line.substr(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Empty text gives an empty list and callers check the count; that is how pad and shift catch an
// option left out. A number too large for int is reported the same way as a word that is no
// number.
std::vector<int> numbers(const std::string& text, const std::string& where) {
  std::vector<int> out;
  std::stringstream ss(text);
  std::string part;
  while (std::getline(ss, part, ',')) {
    try {
      out.push_back(std::stoi(part));
    } catch (...) {
      throw ArtError(where + ": not a number: " + part);
    }
  }
  return out;
}

std::vector<std::string> splitComma(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string part;
  while (std::getline(ss, part, ',')) out.push_back(part);
  return out;
}

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as an empty string is found everywhere.
std::string replaceAll(std::string s, const std::string& what, const std::string& with) {
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size()))
    s.replace(p, what.size(), with);
  return s;
}

Rgba colorOption(const Directive& d, const std::string& key) {
  Rgba c;
  if (!parseHexColor(d.options.at(key), c)) throw ArtError(d.where + ": bad colour for " + key);
  return c;
}

int intOption(const Directive& d, const std::string& key, int fallback) {
  auto it = d.options.find(key);
  if (it == d.options.end()) return fallback;
  auto v = numbers(it->second, d.where);
  if (v.size() != 1) throw ArtError(d.where + ": " + key + " takes one number");
  return v[0];
}

}  // namespace

std::vector<std::string> utf8Chars(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14, so three. The
    // text has to be valid UTF-8, as the bytes that follow are not checked.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

void ArtBook::parseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ArtError("cannot read " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  parseText(ss.str(), file.filename().string());
}

void ArtBook::parseText(const std::string& text, const std::string& fileName) {
  std::string group = std::filesystem::path(fileName).stem().string();
  enum class Block { None, Palette, Grid, Glyph } block = Block::None;
  std::string current, currentFont;
  std::stringstream ss(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(ss, raw)) {
    ++lineNo;
    std::string line = trimRight(raw);
    std::string where = fileName + ":" + std::to_string(lineNo);
    // Tested before the block, so a comment line does not end one; a blank line does.
    if (!line.empty() && line[0] == '#') continue;
    if (line.empty()) {
      block = Block::None;
      continue;
    }
    if (block == Block::Palette) {
      auto words = splitWords(line, nullptr);
      // The character is one byte, as grids are read byte by byte, and '.' is taken, since
      // renderGrid leaves it unpainted.
      if (words.size() < 2 || words[0].size() != 1 || words[0] == ".")
        throw ArtError(where + ": a palette line is a character and a colour");
      Rgba c;
      if (words[1] == "none") c = Rgba{};
      else if (!parseHexColor(words[1], c)) throw ArtError(where + ": bad colour " + words[1]);
      palettes_[current].colors[words[0][0]] = c;
      continue;
    }
    if (block == Block::Grid) {
      auto& g = grids_[current];
      // Rows of one sprite share one width; renderGrid relies on this when it sizes the picture by
      // the first row.
      if (!g.rows.empty() && line.size() != g.rows[0].size())
        throw ArtError(where + ": row is " + std::to_string(line.size()) + " wide, the first row " +
                       std::to_string(g.rows[0].size()));
      g.rows.push_back(line);
      continue;
    }
    if (block == Block::Glyph) {
      fonts_[currentFont].glyphs[current].rows.push_back(line);
      continue;
    }

    std::string quoted;
    std::vector<std::string> words;
    try {
      words = splitWords(line, &quoted);
    } catch (const ArtError& e) {
      throw ArtError(where + ": " + e.what());
    }
    if (words.empty()) continue;
    const std::string& verb = words[0];
    if (words.size() < 2) throw ArtError(where + ": " + verb + " needs a name");
    if (verb == "palette") {
      current = words[1];
      if (palettes_.count(current)) throw ArtError(where + ": palette " + current + " defined twice");
      Palette p;
      // The base is copied, so it must be defined earlier, and the lines below add to the copy or
      // replace its colours without touching the base.
      if (words.size() >= 4 && (words[2] == ":" || words[2] == "from")) {
        auto base = palettes_.find(words[3]);
        if (base == palettes_.end()) throw ArtError(where + ": base palette " + words[3] + " is not defined yet");
        p = base->second;
      }
      palettes_[current] = p;
      block = Block::Palette;
    } else if (verb == "sprite") {
      current = words[1];
      if (grids_.count(current)) throw ArtError(where + ": sprite " + current + " defined twice");
      Grid g;
      g.where = where;
      for (size_t i = 2; i < words.size(); ++i)
        if (words[i].rfind("palette=", 0) == 0) g.palette = words[i].substr(8);
      if (g.palette.empty()) throw ArtError(where + ": sprite " + current + " needs palette=NAME");
      grids_[current] = g;
      block = Block::Grid;
      // The sprite also joins the queue, so its picture is made in its turn and later directives
      // can use it by name.
      Directive d;
      d.verb = "sprite";
      d.target = current;
      d.where = where;
      directives_.push_back({group, d});
    } else if (verb == "font") {
      currentFont = words[1];
      // Creates the font if it is new; a known name is opened again, so its glyphs can be spread
      // over several places.
      fonts_[currentFont];
    } else if (verb == "glyph") {
      if (currentFont.empty()) throw ArtError(where + ": glyph outside a font");
      current = words[1] == "space" ? " " : words[1];
      block = Block::Glyph;
    } else {
      Directive d;
      d.verb = verb;
      d.target = words[1];
      d.text = quoted;
      d.where = where;
      bool afterFrom = false;
      for (size_t i = 2; i < words.size(); ++i) {
        auto eq = words[i].find('=');
        if (eq != std::string::npos) {
          d.options[words[i].substr(0, eq)] = words[i].substr(eq + 1);
        } else if (words[i] == "from") {
          afterFrom = true;
        } else if (afterFrom) {
          d.sources.push_back(words[i]);
        } else {
          throw ArtError(where + ": unexpected word " + words[i]);
        }
      }
      // run() has no branch for an unknown verb and would do nothing, so a new verb has to be
      // added both here and there.
      static const std::set<std::string> verbs = {"recolor", "rotate", "directions", "crop", "text",
                                                   "stack",   "overlay", "stages",   "pad",  "shift"};
      if (!verbs.count(verb)) throw ArtError(where + ": unknown directive " + verb);
      directives_.push_back({group, d});
    }
  }
}

const Palette& ArtBook::palette(const std::string& name, const std::string& where) const {
  auto it = palettes_.find(name);
  if (it == palettes_.end()) throw ArtError(where + ": no palette " + name);
  return it->second;
}

// recolor and directions can pass another palette than the grid's own, so one grid serves several
// colourings. A character that the palette in use lacks stops the build, even if the grid's own
// palette has it.
Image ArtBook::renderGrid(const Grid& g, const std::string& paletteName) const {
  const Palette& p = palette(paletteName, g.where);
  int h = int(g.rows.size());
  int w = h ? int(g.rows[0].size()) : 0;
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      char c = g.rows[size_t(y)][size_t(x)];
      if (c == '.') continue;
      auto it = p.colors.find(c);
      if (it == p.colors.end())
        throw ArtError(g.where + ": character '" + std::string(1, c) + "' is not in palette " + paletteName);
      img.at(x, y) = it->second;
    }
  return img;
}

Image ArtBook::source(const std::string& name, const Directive& d) const {
  if (auto it = made_.find(name); it != made_.end()) return it->second;
  throw ArtError(d.where + ": no picture " + name + " made before this line");
}

const Image* ArtBook::find(const std::string& name) const {
  auto it = made_.find(name);
  return it == made_.end() ? nullptr : &it->second;
}

// A name can be made once per build. One that starts with '_' is kept for later directives but
// left out of outputs_, which suits helper pictures.
void ArtBook::put(const std::string& name, const std::string& group, Image img, const std::string& where) {
  if (made_.count(name)) throw ArtError(where + ": picture " + name + " made twice");
  made_[name] = img;
  if (!name.empty() && name[0] != '_') outputs_.push_back({name, group, std::move(img)});
}

// Clearing first lets build() be called again without names counting as made twice. An error stops
// the queue halfway and leaves the pictures made so far in place.
void ArtBook::build() {
  made_.clear();
  outputs_.clear();
  for (const auto& [group, d] : directives_) run(d, group);
}

void ArtBook::run(const Directive& d, const std::string& group) {
  auto needSources = [&](size_t n) {
    if (d.sources.size() < n) throw ArtError(d.where + ": " + d.verb + " needs 'from' and " + std::to_string(n) + " source(s)");
  };
  auto grid = [&](const std::string& name) -> const Grid& {
    auto it = grids_.find(name);
    if (it == grids_.end()) throw ArtError(d.where + ": no sprite grid " + name);
    return it->second;
  };
  if (d.verb == "sprite") {
    const Grid& g = grid(d.target);
    if (g.rows.empty()) throw ArtError(g.where + ": sprite " + d.target + " has no rows");
    put(d.target, group, renderGrid(g, g.palette), d.where);
  } else if (d.verb == "recolor") {
    needSources(1);
    if (!d.options.count("palette")) throw ArtError(d.where + ": recolor needs palette=NAME");
    // Starts from the grid and not from a finished picture, so the source must be a sprite and its
    // own palette plays no part.
    put(d.target, group, renderGrid(grid(d.sources[0]), d.options.at("palette")), d.where);
  } else if (d.verb == "rotate") {
    needSources(1);
    put(d.target, group, source(d.sources[0], d).rotated(intOption(d, "turns", 1)), d.where);
  } else if (d.verb == "directions") {
    // Drawn facing up; the other three are quarter turns of it.
    needSources(1);
    static const std::pair<const char*, int> dirs[] = {{"Up", 0}, {"Left", 1}, {"Down", 2}, {"Right", 3}};
    std::vector<Image> frames;
    if (d.options.count("palettes")) {
      for (const auto& p : splitComma(d.options.at("palettes"))) frames.push_back(renderGrid(grid(d.sources[0]), p));
    } else {
      frames.push_back(source(d.sources[0], d));
    }
    for (const auto& [dir, turns] : dirs)
      for (size_t f = 0; f < frames.size(); ++f) {
        // Two palettes give eight pictures: with a target of Tank{dir}{frame}, the second frame
        // facing left becomes TankLeft1. A target without {dir} repeats its name at the second
        // direction and put() refuses it.
        std::string name = replaceAll(replaceAll(d.target, "{dir}", dir), "{frame}", std::to_string(f));
        put(name, group, frames[f].rotated(turns), d.where);
      }
  } else if (d.verb == "crop") {
    needSources(1);
    Image src = source(d.sources[0], d);
    if (!d.options.count("keep")) throw ArtError(d.where + ": crop needs keep=x,y,w,h");
    auto r = numbers(d.options.at("keep"), d.where);
    if (r.size() != 4) throw ArtError(d.where + ": keep=x,y,w,h");
    // The canvas keeps the source's size: what lies outside the rectangle is left empty rather
    // than cut off. The rectangle may reach past the picture; inside() skips that part.
    Image out(src.w, src.h);
    for (int y = r[1]; y < r[1] + r[3]; ++y)
      for (int x = r[0]; x < r[0] + r[2]; ++x)
        if (src.inside(x, y)) out.at(x, y) = src.at(x, y);
    put(d.target, group, out, d.where);
  } else if (d.verb == "stack" || d.verb == "overlay") {
    needSources(1);
    std::vector<Image> parts;
    for (const auto& s : d.sources) parts.push_back(source(s, d));
    int gap = intOption(d, "gap", 0);
    int w = 0, h = 0;
    for (const auto& p : parts) {
      w = std::max(w, p.w);
      h = d.verb == "stack" ? h + p.h : std::max(h, p.h);
    }
    // Gaps lie between parts, not after the last: three parts 8 high with gap 2 need 24 + 4 = 28.
    // needSources keeps parts from being empty, so size() - 1 cannot wrap.
    if (d.verb == "stack") h += gap * int(parts.size() - 1);
    Image out(w, h);
    int y = 0;
    for (const auto& p : parts) {
      if (d.verb == "stack") {
        out.blit(p, (w - p.w) / 2, y);
        y += p.h + gap;
      } else {
        out.blit(p, (w - p.w) / 2, (h - p.h) / 2);
      }
    }
    put(d.target, group, out, d.where);
  } else if (d.verb == "pad") {
    needSources(1);
    Image src = source(d.sources[0], d);
    auto size = numbers(d.options.count("size") ? d.options.at("size") : "", d.where);
    if (size.size() != 2) throw ArtError(d.where + ": pad needs size=w,h");
    Image out(size[0], size[1]);
    out.blit(src, (size[0] - src.w) / 2, (size[1] - src.h) / 2);
    put(d.target, group, out, d.where);
  } else if (d.verb == "shift") {
    // Moves the picture with wrap-around, so a tiling pattern stays tileable.
    needSources(1);
    Image src = source(d.sources[0], d);
    auto by = numbers(d.options.count("by") ? d.options.at("by") : "", d.where);
    if (by.size() != 2) throw ArtError(d.where + ": shift needs by=dx,dy");
    Image out(src.w, src.h);
    // In C++ the remainder of a negative number is negative, hence the second step: with width 8,
    // a shift of -3 and x = 1, -2 % 8 is -2, and adding 8 gives 6.
    for (int y = 0; y < src.h; ++y)
      for (int x = 0; x < src.w; ++x)
        out.at(((x + by[0]) % src.w + src.w) % src.w, ((y + by[1]) % src.h + src.h) % src.h) = src.at(x, y);
    put(d.target, group, out, d.where);
  } else if (d.verb == "text") {
    runText(d, group);
  } else if (d.verb == "stages") {
    runStages(d, group);
  }
}

// Builds the text as rows of 'X' and '.', all of one width, glyph by glyph from the left. A font
// in external_ goes before one of the same name in fonts_. A character without a glyph is an
// error; an empty text gives no rows, which runText takes as size 0.
std::vector<std::string> ArtBook::textMask(const std::string& fontName, const std::string& text, int spacing,
                                           const std::string& where) const {
  std::vector<std::vector<std::string>> glyphs;
  if (auto ext = external_.find(fontName); ext != external_.end()) {
    for (const auto& ch : utf8Chars(text)) {
      auto g = ext->second(ch);
      if (!g) throw ArtError(where + ": font " + fontName + " has no glyph for '" + ch + "'");
      glyphs.push_back(*g);
    }
  } else {
    auto f = fonts_.find(fontName);
    if (f == fonts_.end()) throw ArtError(where + ": no font " + fontName);
    for (const auto& ch : utf8Chars(text)) {
      auto g = f->second.glyphs.find(ch);
      if (g == f->second.glyphs.end()) throw ArtError(where + ": font " + fontName + " has no glyph '" + ch + "'");
      glyphs.push_back(g->second.rows);
    }
  }
  size_t height = 0;
  for (const auto& g : glyphs) height = std::max(height, g.size());
  std::vector<std::string> rows(height);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const auto& g = glyphs[i];
    size_t gw = 0;
    for (const auto& r : g) gw = std::max(gw, r.size());
    // With height 7, a glyph of 5 rows starts at y = 2; for y = 0 and 1, gy is the largest size_t,
    // which fails the test below and leaves a blank row.
    for (size_t y = 0; y < height; ++y) {
      // Glyphs of one font share a baseline at the bottom.
      size_t gy = y + g.size() >= height ? y + g.size() - height : size_t(-1);
      std::string part(gw, '.');
      if (gy < g.size())
        for (size_t x = 0; x < g[gy].size(); ++x) part[x] = (g[gy][x] == '.' || g[gy][x] == ' ') ? '.' : 'X';
      rows[y] += part;
      if (i + 1 < glyphs.size()) rows[y] += std::string(size_t(std::max(0, spacing)), '.');
    }
  }
  return rows;
}

// Layers go down in the order shadow, outline, ink, so each may cover the one before. Positions
// are counted from the text's top-left corner and moved by the margin when written.
void ArtBook::runText(const Directive& d, const std::string& group) {
  if (!d.options.count("font")) throw ArtError(d.where + ": text needs font=NAME");
  int scale = std::max(1, intOption(d, "scale", 1));
  auto mask = textMask(d.options.at("font"), d.text, intOption(d, "spacing", 1), d.where);
  int mh = int(mask.size()), mw = mh ? int(mask[0].size()) : 0;
  bool outline = d.options.count("outline");
  bool shadow = d.options.count("shadow");
  int sdx = 0, sdy = 0;
  if (shadow) {
    auto off = numbers(d.options.count("shadowoffset") ? d.options.at("shadowoffset") : std::to_string(scale) + "," + std::to_string(scale), d.where);
    if (off.size() != 2) throw ArtError(d.where + ": shadowoffset=dx,dy");
    sdx = off[0];
    sdy = off[1];
  }
  int margin = outline ? 1 : 0;
  // A mask of 5 x 7 at scale 2, with an outline and a shadow at 2,2, gives 10 + 2 + 2 = 14 by 14 +
  // 2 + 2 = 18.
  int w = mw * scale + 2 * margin + std::max(0, sdx);
  int h = mh * scale + 2 * margin + std::max(0, sdy);
  auto ink = [&](int x, int y) {  // in output pixels, relative to the text's top-left
    // Points outside count as no ink, so around() and the bevel can ask about neighbours beyond
    // the edge without reading past the mask.
    if (x < 0 || y < 0 || x >= mw * scale || y >= mh * scale) return false;
    return mask[size_t(y / scale)][size_t(x / scale)] != '.';
  };
  Image out(w, h);
  int ox = margin, oy = margin;
  auto around = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (ink(x + dx, y + dy)) return true;
    return false;
  };
  if (shadow) {
    // With an outline the shadow takes the shape of the outlined text, one pixel wider on each
    // side.
    Rgba sc = colorOption(d, "shadow");
    for (int y = -margin; y < mh * scale + margin; ++y)
      for (int x = -margin; x < mw * scale + margin; ++x)
        if (outline ? around(x, y) : ink(x, y)) out.at(ox + x + sdx, oy + y + sdy) = sc;
  }
  if (outline) {
    Rgba oc = colorOption(d, "outline");
    for (int y = -1; y <= mh * scale; ++y)
      for (int x = -1; x <= mw * scale; ++x)
        if (!ink(x, y) && around(x, y)) out.at(ox + x, oy + y) = oc;
  }
  Image fill;
  if (d.options.count("fill")) fill = source(d.options.at("fill"), d);
  Rgba color{255, 255, 255, 255};
  if (d.options.count("color")) color = colorOption(d, "color");
  // An optional bevel lightens the ink's top-left edge and darkens its bottom-right one.
  bool bevel = d.options.count("bevel");
  Rgba light{}, dark{};
  if (bevel) {
    auto cs = splitComma(d.options.at("bevel"));
    if (cs.size() != 2 || !parseHexColor(cs[0], light) || !parseHexColor(cs[1], dark))
      throw ArtError(d.where + ": bevel=#light,#dark");
  }
  for (int y = 0; y < mh * scale; ++y)
    for (int x = 0; x < mw * scale; ++x) {
      if (!ink(x, y)) continue;
      Rgba c = color;
      if (!fill.px.empty()) {
        // The fill is tiled from the text's corner; where it is fully transparent, the plain
        // colour is used.
        c = fill.at(x % fill.w, y % fill.h);
        if (c.a == 0) c = color;
      }
      if (bevel) {
        // Dark is tested first, so a stroke one pixel wide, an edge on both sides, comes out dark.
        if (!ink(x + 1, y) || !ink(x, y + 1)) c = dark;
        else if (!ink(x - 1, y) || !ink(x, y - 1)) c = light;
      }
      out.at(ox + x, oy + y) = c;
    }
  put(d.target, group, out, d.where);
}

void ArtBook::runStages(const Directive& d, const std::string& group) {
  // A small picture of each stage map, one tile per cell, with the base drawn where it stands.
  static const std::string kinds = "oQbiw.";
  if (!d.options.count("tiles")) throw ArtError(d.where + ": stages needs tiles=SPRITE");
  Image tiles = source(d.options.at("tiles"), d);
  // The tiles are square, so the strip's height gives the cell: a strip 8 high has to be 48 wide
  // for the six kinds.
  int cell = tiles.h;
  if (tiles.w != cell * int(kinds.size()))
    throw ArtError(d.where + ": the tiles picture holds " + std::to_string(kinds.size()) + " square tiles side by side");
  Image base;
  if (d.options.count("base")) base = source(d.options.at("base"), d);
  std::vector<Rgba> border;
  if (d.options.count("border"))
    for (const auto& c : splitComma(d.options.at("border"))) {
      Rgba rc;
      if (!parseHexColor(c, rc)) throw ArtError(d.where + ": bad border colour " + c);
      border.push_back(rc);
    }
  int count = intOption(d, "count", 36);
  // Each border colour is a ring one pixel wide, the first outermost. With three colours and cells
  // of 8 the picture is 26 * 8 + 6 = 214 wide.
  int b = int(border.size());
  for (int n = 1; n <= count; ++n) {
    std::string name = replaceAll(d.target, "{n}", std::to_string(n));
    std::filesystem::path file = mapsFolder_ / ("map" + std::to_string(n) + ".txt");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      if (warn_) warn_("no stage map " + file.string() + " yet: " + name + " skipped");
      continue;
    }
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < 26 && std::getline(in, line)) lines.push_back(line);
    Image out(26 * cell + 2 * b, 26 * cell + 2 * b, kinds.empty() ? Rgba{} : tiles.at(5 * cell, 0));
    for (int i = 0; i < b; ++i) {
      int s = out.w - 2 * i;
      out.fillRect(i, i, s, 1, border[size_t(i)]);
      out.fillRect(i, out.h - 1 - i, s, 1, border[size_t(i)]);
      out.fillRect(i, i, 1, s, border[size_t(i)]);
      out.fillRect(out.w - 1 - i, i, 1, s, border[size_t(i)]);
    }
    bool odd = false;
    for (int r = 0; r < 26; ++r)
      for (int c = 0; c < 26; ++c) {
        // Short lines and absent rows are read as '.'. Columns past the 26th are not looked at, so
        // a '\r' after a full row is never seen.
        char ch = (size_t(r) < lines.size() && size_t(c) < lines[size_t(r)].size()) ? lines[size_t(r)][size_t(c)] : '.';
        size_t k = kinds.find(ch);
        if (k == std::string::npos) {
          odd = true;
          k = kinds.size() - 1;
        }
        for (int y = 0; y < cell; ++y)
          for (int x = 0; x < cell; ++x)
            out.at(b + c * cell + x, b + r * cell + y) = tiles.at(int(k) * cell + x, y);
      }
    if (odd && warn_) warn_(file.string() + ": characters other than o Q b i w . drawn as empty");
    // The base takes columns 12 and 13 of rows 24 and 25, the bottom middle, and is centred there
    // if it is not exactly two cells in size. It is drawn after the tiles, so it covers them.
    if (!base.px.empty()) out.blit(base, b + 12 * cell + (2 * cell - base.w) / 2, b + 24 * cell + (2 * cell - base.h) / 2);
    put(name, group, out, d.where);
  }
}

}  // namespace assetgen
