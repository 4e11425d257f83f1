/*
 * Turns the stage selection between its shipped and its custom stages by switching one set of
 * objects on and the other off. start() picks the first page from the trial kept in Settings, and
 * the TurnPage and ShowPage messages change it afterwards. ShowPage does the whole switch, so
 * customShown_, the objects and the focus's start change together.
 */
#include "editor/CustomPage.h"

#include "engine/scene/Fields.h"
#include "engine/core/Engine.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"
#include "foundations/Settings.h"
#include "foundations/Wording.h"

namespace editor {

namespace {
void show(const eng::ObjectRef& o, bool on) {
  if (eng::Object* obj = o.get()) obj->setActive(on);
}
}  // namespace

void CustomPage::declareFields(eng::Fields<CustomPage>& f) {
  f.on("stages", &CustomPage::stages)
      .on("stagesHeading", &CustomPage::stagesHeading)
      .on("completed", &CustomPage::completed)
      .on("custom", &CustomPage::custom)
      .on("customTitle", &CustomPage::customTitle)
      .on("customHeading", &CustomPage::customHeading)
      .on("toCustom", &CustomPage::toCustom)
      .on("toStages", &CustomPage::toStages)
      .on("firstCustom", &CustomPage::firstCustom);
}

void CustomPage::declareMessages(eng::Messages<CustomPage>& m) {
  m.on("TurnPage", &CustomPage::TurnPage).on("ShowPage", &CustomPage::ShowPage);
}

void CustomPage::start() {
  Settings* s = Settings::control;
  // Read before the first ShowPage, which writes over scope->first; the scene's own start could
  // not be found again afterwards.
  if (auto* scope = object().get<eng::FocusScope>()) stagesFirst_ = scope->first;
  if (eng::Text* t = customHeading.get()) t->setText(s ? std::string(s->getWording(Words::CustomStages)) : "");
  // Back from one of the custom stages: on their page. The try ends here either way.
  ShowPage(s && s->trial && s->trial->slot > 0);
  // Cleared only after its slot was looked at. A try of a stage file has slot 0 and so opens the
  // stages' page.
  if (s) s->trial.reset();
}

void CustomPage::TurnPage() { ShowPage(!customShown_); }

// Sets each object outright instead of flipping it, so asking for the page already shown changes
// nothing.
void CustomPage::ShowPage(bool customPage) {
  customShown_ = customPage;
  show(stages, !customPage);
  show(stagesHeading, !customPage);
  show(completed, !customPage);
  show(custom, customPage);
  show(customTitle, customPage);
  show(toCustom, !customPage);
  show(toStages, customPage);
  for (const eng::ObjectRef& o : withStages) show(o, !customPage);
  if (auto* scope = object().get<eng::FocusScope>()) scope->first = customPage ? firstCustom : stagesFirst_;
}

}  // namespace editor
