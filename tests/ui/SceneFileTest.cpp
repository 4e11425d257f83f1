// Scene files: objects, components and their fields from JSON, templates, paths looked up
// at the end, faults named in the log, and the dump's fields read back as the same scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/ButtonWidget.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using nlohmann::json;

// Shared by the load test and the round-trip test, so a change here moves the expectations of
// both. "Go" repeats component types and a child name that "Button" already has, which exercises
// merging, while "Mark" exists only on the object. "Target" comes after "Menu", so the path in
// Go's onClick can't be resolved while Go itself is being read.
const char* kMenu = R"({
  "templates": {
    "Button": {"components": [{"type": "RectLayout", "sizeDelta": [200, 100]},
                              {"type": "ImageWidget", "picture": "Back", "sliceBorder": 8},
                              {"type": "ButtonWidget", "onPress": [{"to": ".", "message": "Press"}]}],
               "children": [{"name": "Caption", "components": [{"type": "Text", "fontSize": 32, "horizontal": "left"}]}]}
  },
  "objects": [
    {"name": "Menu", "components": [{"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
       {"name": "Go", "like": "Button",
        "components": [{"type": "RectLayout", "anchoredPosition": [0, 300]},
                       {"type": "ButtonWidget", "onClick": [{"to": "Target", "message": "Click"}]}],
        "children": [{"name": "Caption", "components": [{"type": "Text", "text": "GO"}]},
                     {"name": "Mark", "active": false, "components": [{"type": "ImageWidget", "tint": [1, 0, 0]}]}]}
     ]},
    {"name": "Target"}
  ]})";

TEST(SceneFileTest, TemplatesFieldsAndBindingsComeOutAsTheFileSays) {
  uitest::Display d;
  // The streamed log line is evaluated only if the check fails, so back() isn't called after a
  // clean load.
  ASSERT_TRUE(eng::SceneFile::loadJson(d.engine, json::parse(kMenu), "menu.json")) << d.log().lines().back();
  eng::Object* go = d.engine.findPath("Menu/Go");
  ASSERT_NE(go, nullptr);
  // The template's size stays, the object's own position joins it.
  const auto* layout = go->get<eng::RectLayout>();
  EXPECT_EQ(layout->sizeDelta.x, 200);
  EXPECT_EQ(layout->anchoredPosition.y, 300);
  EXPECT_EQ(go->get<eng::ImageWidget>()->sliceBorder, 8);
  // Merged by name: the caption keeps the template's size and alignment and gets its text.
  const auto* caption = go->findChild("Caption")->get<eng::Text>();
  EXPECT_EQ(caption->text, "GO");
  EXPECT_EQ(caption->fontSize, 32);
  EXPECT_EQ(caption->horizontal, eng::HAlign::Left);
  ASSERT_NE(go->findChild("Mark"), nullptr);
  EXPECT_FALSE(go->findChild("Mark")->activeSelf());
  EXPECT_EQ(go->findChild("Mark")->get<eng::ImageWidget>()->tint.a, 1);  // three channels: opaque
  // RectLayout and ButtonWidget occur in both the template and the object; merged by type they
  // leave three components, where appending would give five. Count before the Recorder below adds
  // another.
  ASSERT_EQ(go->components().size(), 3u);

  // The bindings reach the button itself (".") and an object made after it.
  std::vector<std::string> calls;
  // Both recorders write into one vector, so the order of messages across the two objects is
  // checked too. Set calls before any message arrives, because note() dereferences it.
  go->add<uitest::Recorder>().calls = &calls;
  d.engine.findPath("Target")->add<uitest::Recorder>().calls = &calls;
  d.frame();
  d.click("Menu/Go");
  d.frame();
  // Press comes from the template's onPress and Click from the object's own onClick, so one merged
  // ButtonWidget holds both lists. The "." resolved to Go, the object using the template.
  EXPECT_EQ(calls, (std::vector<std::string>{"Go:Press", "Target:Click"}));
}

TEST(SceneFileTest, EachFaultIsOneLineNamingTheFileAndTheRestLoads) {
  uitest::Display d;
  const json doc = json::parse(R"({"objects": [
    {"name": "A", "components": [{"type": "NoSuchKind"}, {"type": "Text", "fontSize": "big", "text": "kept"}]},
    {"name": "B", "like": "Missing", "components": [{"type": "Text", "colour": 3, "wrongField": 1}]},
    {"name": "C", "components": [{"type": "ButtonWidget", "onClick": [{"to": "Nowhere", "message": "X"}]}]},
    {"components": []}
  ]})");
  // False reports that faults were found, not that nothing was made: the checks below still find A
  // and C.
  EXPECT_FALSE(eng::SceneFile::loadJson(d.engine, doc, "broken.json"));
  // Two faults share the words "has a value of the wrong kind", so the field name has to be part
  // of the text for each count to be 1.
  for (const char* fault : {"no component kind \"NoSuchKind\"", "\"fontSize\" has a value of the wrong kind",
                            "no template \"Missing\"", "\"colour\" has a value of the wrong kind",
                            "Text has no field \"wrongField\"", "no object at \"Nowhere\"", "an object without a name"})
    EXPECT_EQ(d.log().count(fault), 1) << fault;
  EXPECT_TRUE(d.log().contains("broken.json: A: "));
  EXPECT_EQ(d.engine.findPath("A")->get<eng::Text>()->text, "kept");
  ASSERT_NE(d.engine.findPath("C"), nullptr);
  // The binding with the unknown path stays in the list with an empty target; front() relies on
  // that entry being there.
  EXPECT_TRUE(d.engine.findPath("C")->get<eng::ButtonWidget>()->onClick.front().target.get() == nullptr);
}

TEST(SceneFileTest, WhatTheDumpWritesLoadsBackAsTheSameScene) {
  uitest::Display d;
  ASSERT_TRUE(eng::SceneFile::loadJson(d.engine, json::parse(kMenu), "menu.json"));
  // Only Menu is written, so Target isn't part of the copied document.
  const json written = eng::SceneFile::write(*d.engine.findPath("Menu"));
  eng::Object& holder = d.engine.create("Copy");
  // Loading under the holder keeps both scenes in one engine, their paths differing only by the
  // "Copy/" prefix.
  ASSERT_TRUE(eng::SceneFile::loadJson(d.engine, json{{"objects", {written}}}, "copy.json", &holder));
  for (const char* path : {"Menu", "Menu/Go", "Menu/Go/Caption", "Menu/Go/Mark"}) {
    const eng::Object* a = d.engine.findPath(path);
    const eng::Object* b = d.engine.findPath(std::string("Copy/") + path);
    ASSERT_NE(b, nullptr) << path;
    EXPECT_EQ(eng::SceneFile::fieldsOf(*a), eng::SceneFile::fieldsOf(*b)) << path;
    // Mark is the inactive case here; a dump that lost the flag would bring it back active.
    EXPECT_EQ(a->activeSelf(), b->activeSelf()) << path;
  }
  // The bindings of the copy point where the original's do.
  EXPECT_EQ(d.engine.findPath("Copy/Menu/Go")->get<eng::ButtonWidget>()->onClick.front().target.get(),
            d.engine.findPath("Target"));
}

}  // namespace
