#pragma once
// The stage selection's second page: the custom stages. One button turns between the pages;
// the heading and the focus's starting button go with the page shown. The selection comes
// back on the custom page after one of its stages was played.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
template <class T>
class Fields;
class Text;
}

namespace editor {

class CustomPage : public eng::Behaviour<CustomPage> {
 public:
  eng::ObjectRef stages;          // the shipped stages' board
  eng::ObjectRef stagesHeading;   // "SELECT STAGE"
  eng::ObjectRef completed;       // the count of completed stages
  eng::ObjectRef custom;          // the custom stages' board
  eng::ObjectRef customTitle;  // its heading
  eng::ComponentRef<eng::Text> customHeading;
  eng::ObjectRef toCustom;  // the button that turns to the custom page, beside the heading
  eng::ObjectRef toStages;  // and the one that turns back
  eng::ObjectRef firstCustom;     // where the focus starts on the custom page
  // What other builders add beside the stages that their page alone shows (the replays'
  // button: the custom page's row has its own arrow where it would go).
  std::vector<eng::ObjectRef> withStages;

  static void declareFields(eng::Fields<CustomPage>& f);

  static void declareMessages(eng::Messages<CustomPage>& m);

  void start() override;
  void TurnPage();
  void ShowPage(bool customPage);
  bool customShown() const { return customShown_; }

 private:
  bool customShown_ = false;
  eng::ObjectRef stagesFirst_;  // the focus's start on the stages' page, as the scene set it
};

}  // namespace editor
