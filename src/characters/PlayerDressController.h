// Dressing of a character tagged "Boy" or "Girl" (on the same object as its
// PlayerSittingController). A dress item let go on the character is put on: the standing
// and the sitting figure show the new dress, the item is used up, and the dress worn before
// drops out as a folded dress item that can be picked up and put on again.
//
// The standing dresses (`dressCollection`) must be sprites named after their dress
// ("Dress1" to "Dress11"): the folded item a dress leaves behind is chosen, and named, by
// the worn sprite's name. The folded items come from `foldingDressTemplates`, entry k - 1
// for "Dress" + k, and land under the drag controller's ItemParent.
#pragma once

#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class Image;
class PlayerSittingController;

class PlayerDressController : public Component {
    TOWN_COMPONENT(PlayerDressController, Component)
  public:
    static void Describe(ClassBuilder<PlayerDressController>& c);

    Ref<Image> standDress, SitDress;
    std::vector<Sprite> dressCollection;     // standing dresses, by the tables' stand index
    std::vector<Sprite> sitDressCollection;  // sitting dresses, by the tables' sit index
    std::vector<Ref<GameObject>> foldingDressTemplates;  // entry k - 1 for "Dress" + k
    std::string wearingDressName;  // the standing dress worn when the last change began
    std::string foldingDressName;
    bool changeMyDress = false;  // a fitting dress item touches the character
    Ref<PlayerSittingController> _tempSitting;
    int dressNumber = 0;         // the folded template used last
    Ref<GameObject> _tempDress;  // the folded item dropped last

    static constexpr int kDressCount = 11;

    // A dress item's stand and sit indices; stand -1 for a name the table does not list.
    struct Entry {
        int stand = -1;
        int sit = -1;
    };
    static Entry BoyDress(const std::string& name);
    static Entry GirlDress(const std::string& name);

    // Puts on the dress item `other` (which is used up, fitting or not).
    void ChangeDress(GameObject* other);
    // Puts on standing dress `_dressIndex` and, for a character not tagged "Girl", the
    // matching sitting dress; the old dress drops first.
    void ChangeDress(int _dressIndex);
    // Drops the dress named `wearingDressName` as a folded item.
    void GenerateFoldingDress();

    void Start() override;
};

}  // namespace town
