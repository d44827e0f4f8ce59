// The main character figure of the places: the child drags it out of the character panel,
// drops it onto chairs, swings, tubs, planes and beds, and hands it small items. It blinks,
// shows items in its hand, sits down on anything tagged "Chair" by the seat's rules, goes
// to sleep in a bed, rides along with water items it lands on, and goes back to its row of
// the panel when carried there.
//
// Built in design data as: a rect, a 2D body and a box collider on the root; child 0 the
// standing figure and child 1 the sitting figure, each with a box collider; closed-eye,
// arm-pose and held-item images; an animator. `inPanel` gates every reaction; the drag
// controller clears it while the character is carried.
//
// Reactions come from trigger contacts in the physics step and are judged by the other
// object's tag and name and by whether the drag controller holds this character.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterFigure.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Image;
class Rigidbody2D;
class DragAndDropTarvo;

class PlayerSittingController : public Component {
    TOWN_COMPONENT(PlayerSittingController, Component)
  public:
    static void Describe(ClassBuilder<PlayerSittingController>& c);

    Ref<Image> Eyes, SittingEyes;  // closed eyes, shown only during a blink
    std::vector<Sprite> PickAbleItems;
    Ref<Image> SitPicker, StandPicker;  // the held item in each figure's hand
    Ref<Image> NormalPos, PickingPos;   // the arm without and with a held item
    bool inPanel = false;
    int TempInjury = 0;
    Ref<DragAndDropTarvo> TmpDrag;  // found by type when the character starts
    Ref<GameObject> TempChair;      // the seat the character occupies
    Ref<GameObject> _blank, _blank2;
    Ref<Rigidbody2D> _rb;

    // The row of each panel group: x drawn from [min, maxExclusive), local y.
    static constexpr figure::PanelRow kPanelRows[] = {
        {"Baby", -350, 329, 90}, {"Adults", -386, 321, 90}, {"Parents", -396, 410, 90}};

    // The index into PickAbleItems of a held item's name; -1 for an unlisted name.
    static int ItemIndex(const std::string& name);

    // The hook to the bed game (set by its code; empty without it): asks the bed game of the
    // place to put a character to sleep in the sleeping place of that name.
    enum class BedAnswer {
        NoBedGame,  // no bed game in this place
        NotTaken,   // that place takes no sleeper now (a rolled-up mat)
        Asleep,     // the character sleeps there
    };
    using BedHook = std::function<BedAnswer(const std::string& character, const std::string& bed)>;
    // The sleeping places by name: the two beds and the three mats. A "Bed" trigger of any
    // other name sends nobody to sleep.
    static constexpr std::string_view kBedNames[] = {"Bed1", "Bed2", "Zeppa1", "Zeppa2", "Zeppa3"};
    static inline BedHook bedTrigger;

    void OpenEyes();
    void CloseEyes();
    void PickAbleItemsActivated(std::string Name);
    void ChangePickingSprite(int index);
    // Stands up from the seat while being carried away; frees the seat for others.
    void ChairColliderOn();
    // The end of an animation: switches the animator off and silences the sound channel.
    void DisableAnimator();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnCollisionEnter2D(Collider2D* other) override;

    // Where a character sits on `seat`, by the seat's name: the object it goes under (none:
    // it stays in its layer), its local position there (none: it keeps the seat's world
    // position), and whether its scale becomes 1 or its rotation upright.
    struct SeatPlace {
        Transform* parent = nullptr;
        std::optional<Vec3> local;
        bool unitScale = false;
        bool upright = false;
    };
    // `find` looks objects up by name (GameObject::Find when empty), so a place being loaded
    // can be asked before it is the active one.
    using Finder = std::function<GameObject*(std::string_view name)>;
    static SeatPlace PlaceOn(const GameObject* seat, const Finder& find = {});
    // The world position of a character seated on `seat`.
    static Vec3 SeatedPosition(const GameObject* seat, const Finder& find = {});

    // Goes into the row of the panel area `panel`, taken over from the finger.
    void ReturnToPanel(Collider2D* panel);

  private:
    bool IsHeld() const;
    void GoToBed(Collider2D* bed);
    void SitDown(Collider2D* seat);
    void ShowFigure(bool sitting);

    bool asleep_ = false;  // hidden in a bed
    // Woken where it slept: it lies in the bed's zone, enabled again, and must not fall
    // asleep there again until the finger has carried it.
    bool awakeUntilCarried_ = false;
};

}  // namespace town
