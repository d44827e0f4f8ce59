// A standing-type character: it blinks, eats food held against it, takes items into its
// hand, puts on glasses, sits down on a chair it is dropped onto, and goes back to its row
// of the character panel when carried there. Its item vocabulary is its own; the sitting
// twin (PlayerSittingController) has another.
//
// Built in design data as: a 2D body and a box collider on the root; child 0 the standing
// figure, child 1 the sitting figure; closed-eye, lips, arm-pose, held-item and glasses
// images, which the fields point to. `inPanel` gates every reaction.
#pragma once

#include <string>
#include <vector>

#include "characters/CharacterFigure.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class Animator;
class Image;
class DragAndDropTarvo;

class PlayerController : public Component {
    TOWN_COMPONENT(PlayerController, Component)
  public:
    static void Describe(ClassBuilder<PlayerController>& c);

    Ref<Image> Eyes, SittingEyes;   // closed eyes, shown only during a blink
    Ref<DragAndDropTarvo> TmpDrag;  // found by type when the character starts
    Ref<GameObject> CurrentSceneScript;
    bool inPanel = true;
    std::vector<Sprite> Glasses;  // entry k - 1 for the glasses named "GLasses" + k
    Ref<Image> GlassesSit, GlassesStand;
    std::vector<Ref<GameObject>> GlassesPositions;  // where put-on glasses are sent back
    std::vector<Sprite> PickAbleItems;
    Ref<Image> SitPicker, StandPicker;
    Ref<Image> NormalPos, PickingPos;
    Ref<Image> StandLips, SitLips;
    Sprite Normal, Eating;  // closed and open mouth
    int RandPosForGlasses = 0;
    Ref<GameObject> TempChair;
    Ref<GameObject> tempGlasses;

    // A seated character sits this far above its chair's position, in world units.
    static constexpr float kSeatHeight = 0.7f;
    // The eaten food disappears this long after the first bite.
    static constexpr float kFoodLifetime = 0.99f;
    // Tags of food, each the name of the food's own bite animation state.
    static constexpr const char* kFoodTags[] = {"Eatable2Parts", "Eatable3Parts", "Eatable5Parts"};
    static constexpr figure::PanelRow kPanelRows[] = {
        {"Baby", -350, 329, -26}, {"Adults", -386, 321, 0}, {"Parents", -396, 410, 36}};

    // A held item's entry in PickAbleItems and the sound it plays (0 for none); index -1
    // for an unlisted name.
    struct Item {
        int index = -1;
        int sound = 0;
    };
    static Item ItemFor(const std::string& name);

    void Init();
    void OpenEyes();
    void CloseEyes();
    void GlassesActivate(std::string GlassesName);
    void PickAbleItemsActivated(std::string Name);
    // Ends a food's animation: after a while the eaten food disappears.
    Routine DisableAnimator(Ref<Animator> TempObj);
    // The chewing mouth, with one bite sound.
    Routine EatingAnim();
    void EntryAnimDestroy();
    // Stands up from the chair while being carried away; frees the chair for others.
    void ChairColliderOn();

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;

    // Goes into the row of the panel area `panel`, taken over from the finger.
    void ReturnToPanel(Collider2D* panel);

  private:
    bool IsHeld() const;
    void Eat(Collider2D* food, const char* tag);
    void PutOnGlasses(GameObject* glasses);
    void SetMouths(const Sprite& mouth);
};

}  // namespace town
