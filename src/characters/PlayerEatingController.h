// The face of a sitting-type character. It sits on a child of the character, next to the
// two figures, and reacts when the child holds something against the face: food tagged
// "CanEat" is chewed (the food's own animator plays its bites), a "Drink" is drunk (an
// emptying glass shows its empty picture), and glasses ("Glasses") and hats ("Hats") are
// put on by name.
//
// Whether the character stands in the character panel is read from the
// PlayerSittingController on this object or a parent; while it does, nothing happens.
// Faults inside the contact handlers are caught and logged so one bad object does not stop
// the rest of the frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class Image;
class DragAndDropTarvo;

class PlayerEatingController : public Component {
    TOWN_COMPONENT(PlayerEatingController, Component)
  public:
    static void Describe(ClassBuilder<PlayerEatingController>& c);

    Sprite Normal, Eating;  // closed and open (chewing) mouth
    Ref<Image> StandLips, SitLips;
    Ref<Image> GlassesSit, GlassesStand;
    std::vector<Sprite> Glasses;                    // by the glasses table
    std::vector<Ref<GameObject>> GlassesPositions;  // where put-on glasses are sent back
    Ref<Image> hatSit, hatStand;
    std::vector<Sprite> hats;                   // by the hat table
    std::vector<Ref<GameObject>> hatPositions;  // where put-on hats are sent back
    int RandPosForGlasses = 0;
    int RandPosForHats = 0;
    Ref<DragAndDropTarvo> TmpDrag;  // found by type when the face starts

    static constexpr int kBiteSound = 14;
    static constexpr int kDrinkSound = 15;
    // The glass component of the kitchen, looked up by name so a drink works without it.
    static constexpr const char* kGlassType = "CoffeeCups_WaterGlass";
    static constexpr int kEmptyGlassSprite = 2;

    // The entry of Glasses / hats a name wears; -1 for an unlisted name.
    static int GlassesIndex(const std::string& name);
    static int HatIndex(const std::string& name);

    // The chewing mouth: three openings, one bite sound.
    Routine EatingAnim();
    void GlassesActivate(std::string GlassesName);
    void HatsActivate(std::string hatName);
    // Takes the glasses off (the character went back to the babies' row).
    void DisableGlasses();

    // Whether the chewing routine runs now.
    bool isChewing() const { return static_cast<bool>(eating_); }

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    Json DumpState() const override;  // adds "chewing"

  private:
    bool InPanel() const;
    // The finger holds an object with `tag` that is not this face's own object.
    bool HeldWithTag(std::string_view tag) const;
    // The character wearing this face is being carried.
    bool CharacterCarried() const;
    void Enter(Collider2D* other);
    void Exit(Collider2D* other);
    void StartChewing();
    void StopChewing();
    void Drink(GameObject* glass);
    // Lets go of glasses or a hat, parks it at a random spot and wears it.
    void PutOn(GameObject* o, const std::vector<Ref<GameObject>>& spots, int& drawn,
               const char* listName);
    void SetMouths(const Sprite& mouth);
    Routine Chew();

    RoutineHandle eating_;
};

}  // namespace town
