// The character pickers of the selection: the popup icon with its 0.9-s lock, its panels,
// the new-characters toggle and the locked spinner items.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "flow/ChacterPopupController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/UiImage.h"

namespace town::flowtest {
namespace {

// Drives the character popup and the new-characters toggle through small places described in JSON,
// then reads back sprites, animator flags and active flags. The popup fixture wires the icon's
// button to the controller by name, so a click in the test takes the path of a real press. After
// each press the controller's lock has to run out before the next one counts, which is why waits
// stand between the clicks. The second fixture lays out its own place, where stored keys decide
// which items appear.
class PopupTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The controller needs both bool parameters because the tests read them back; a single
        // Idle state is enough, as no motion is checked.
        Json controller = {
            {"parameters",
             {{{"name", "Open"}, {"type", "bool"}}, {{"name", "Close"}, {"type", "bool"}}}},
            {"states", {{{"name", "Idle"}}}}};
        // The button starts disabled, so finding it enabled after the first press proves that
        // opening the popup switched it on.
        Json charButton = [](const char* name) {
            return Rect(name, {Comp("Button", {{"enabled", false}})});
        }("Kids");
        Json icon = Rect("Icon",
                         {Comp("Image", {{"sprite", "char_popup_icon"}}),
                          Comp("Button", {{"onClick",
                                           {{{"target", "Characters"},
                                             {"type", "ChacterPopupController"},
                                             {"op", "OpenSelectingOfCheracters"}}}}}),
                          Comp("Animator", {{"controller", controller}})},
                         {Obj("Popup", {}, {charButton}), Obj("Caption"),
                          Rect("Other", {Comp("Image", {{"sprite", "btn_close"}})})});
        Json popup = Obj("Characters",
                         {Comp("ChacterPopupController", {{"Icon", "Icon"},
                                                          {"ChildPanel", "Child"},
                                                          {"AdultPanel", "Adult"},
                                                          {"ParentsPanel", "Parents"},
                                                          {"CharButtons", {"Icon/Popup/Kids"}}})});
        LoadPlace("2.Selection", 2,
                  Objects({icon, Rect("Child"), Rect("Adult"), Rect("Parents"), popup}));
        // The three panels are laid out active, so the test's first check relies on the controller
        // hiding them during this first frame.
        Step();
    }
    ChacterPopupController* Popup() {
        return Find("Characters")->GetComponent<ChacterPopupController>();
    }
    Button* IconButton() { return Find("Icon")->GetComponent<Button>(); }
    Animator* IconAnimator() { return Find("Icon")->GetComponent<Animator>(); }
    std::string IconSprite() { return Find("Icon")->GetComponent<Image>()->sprite.name(); }
    Button* KidsButton() { return Find("Icon/Popup/Kids")->GetComponent<Button>(); }
    bool Shown(const char* panel) { return Find(panel)->activeSelf(); }
};

TEST_F(PopupTest, TheIconOpensAndIsLockedForNineTenthsOfASecond) {
    EXPECT_FALSE(Shown("Child") || Shown("Adult") || Shown("Parents")) << "hidden at start";
    ASSERT_TRUE(IconButton()->Click());
    EXPECT_EQ(IconSprite(), "btn_close") << "the pictures swap";
    EXPECT_EQ(Find("Icon/Other")->GetComponent<Image>()->sprite.name(), "char_popup_icon");
    EXPECT_TRUE(IconAnimator()->GetBool("Open"));
    EXPECT_TRUE(KidsButton()->enabled());
    // The flag runs opposite to what its name suggests: false once the popup has opened, true
    // again after it has closed.
    EXPECT_FALSE(Popup()->Isopen);

    // The waits straddle the 0.9-s lock: at 0.85 s a press is still refused, and at 0.95 s the
    // button is interactable again and Open has been reset.
    Wait(0.85);
    EXPECT_FALSE(IconButton()->Click()) << "a second press within 0.9 s does nothing";
    EXPECT_EQ(IconSprite(), "btn_close");
    EXPECT_FALSE(Popup()->Isopen);
    Wait(0.1);
    EXPECT_FALSE(IconAnimator()->GetBool("Open"));
    EXPECT_TRUE(IconButton()->interactable);

    Popup()->AdultPanelActivate();
    EXPECT_TRUE(Shown("Adult"));
    Popup()->ChildPanelActivate();
    EXPECT_TRUE(Shown("Child"));
    EXPECT_FALSE(Shown("Adult"));

    // This press is accepted because the lock has expired; the Child panel is still showing, so
    // the check below proves that closing hides it.
    ASSERT_TRUE(IconButton()->Click());  // closes
    EXPECT_EQ(IconSprite(), "char_popup_icon");
    EXPECT_TRUE(IconAnimator()->GetBool("Close"));
    EXPECT_FALSE(KidsButton()->enabled());
    EXPECT_FALSE(Shown("Child") || Shown("Adult") || Shown("Parents"));
    EXPECT_TRUE(Popup()->Isopen);
}

class NewCharactersTest : public FlowFixture {};

TEST_F(NewCharactersTest, ThePanelTogglesAndLockedItemsStayHiddenWithoutTheirKey) {
    // Stored before the place loads, so the key is there whenever the item looks for it. The two
    // items carry identical components and differ just in name.
    Prefs::SetInt("NewGirl", 1);
    LoadPlace("2.Selection", 2,
              Objects({Obj("Icon", {Comp("NewCharIcon", {{"ChildPanel", "Panel"}})}),
                       Inactive(Obj("Panel", {},
                                    {Obj("NewBoy", {Comp("SpinnerItemsUnlock")}),
                                     Obj("NewGirl", {Comp("SpinnerItemsUnlock")})}))}));
    auto* icon = Find("Icon")->GetComponent<NewCharIcon>();
    icon->CharIconClicked();
    // The items sit under an inactive panel until the click, so they get a frame here to hide
    // themselves before being checked.
    Step();
    EXPECT_TRUE(Find("Panel")->activeSelf());
    EXPECT_FALSE(Find("Panel/NewBoy")->activeSelf()) << "no key stored: hidden";
    EXPECT_TRUE(Find("Panel/NewGirl")->activeSelf());
    icon->CharIconClicked();
    EXPECT_FALSE(Find("Panel")->activeSelf());
}

}  // namespace
}  // namespace town::flowtest
