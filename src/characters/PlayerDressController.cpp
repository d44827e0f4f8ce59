/*
 * Swaps the dress a character wears for the one an item stands for. A dropped item enters through
 * the object form of ChangeDress, which notes the worn sprite's name in wearingDressName and turns
 * the item's name into indices through the boys' or girls' table. The index form then has
 * GenerateFoldingDress drop a folded item for the noted name and sets the new standing sprite. The
 * note has to be taken before the sprite changes, because the folded item is chosen and named by
 * it. The sitting sprite comes from the table for a girl and is computed from the standing index
 * for a boy.
 */
#include "characters/PlayerDressController.h"

#include <string_view>

#include "characters/PlayerSittingController.h"
#include "dragging/DragAndDropTarvo.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/UiImage.h"
#include "platform/World.h"

namespace town {

TOWN_REGISTER(PlayerDressController)

namespace {

struct NamedDress {
    std::string_view name;
    int stand, sit;
};

// "BoyDress" is a second name for the entry of "Dress1". No name leads to stand index 1. The sit
// column must agree with the rule in ChangeDress(int), which works out a boy's sitting dress
// without reading it.
constexpr NamedDress kBoyDresses[] = {
    {"Dress1", 0, 0}, {"BoyDress", 0, 0}, {"Dress2", 2, 1}, {"Dress3", 3, 2}, {"Dress4", 4, 3}};

// Sit does not follow from stand here: "Dress7" is 8 and 7, while "Dress8" is 7 and 4. The highest
// values, 13 and 8, mean 14 standing and 9 sitting sprites are needed to show them all.
constexpr NamedDress kGirlDresses[] = {
    {"Dress5", 10, 8}, {"Dress6", 9, 6},   {"Dress7", 8, 7},   {"Dress8", 7, 4},
    {"Dress9", 6, 5},  {"Dress10", 13, 2}, {"Dress11", 12, 3},
};

// Names must match exactly. The empty Entry returned at the end holds -1 twice, so callers test
// stand before using either index.
PlayerDressController::Entry Lookup(const auto& table, const std::string& name) {
    for (const NamedDress& d : table)
        if (d.name == name) return {d.stand, d.sit};
    return {};
}

// "Dress1" ... "Dress11" give 0 ... 10; any other name -1.
int FoldedNumber(const std::string& name) {
    // Whole names are compared, so "Dress10" does not stop at k = 1 but matches at k = 10 and
    // gives 9.
    for (int k = 1; k <= PlayerDressController::kDressCount; ++k)
        if (name == "Dress" + std::to_string(k)) return k - 1;
    return -1;
}

// Entries past the eleventh are allowed but must be set too. The two sprite lists are not checked
// here; their lengths are tested when a dress is put on.
Status CheckDresser(const PlayerDressController& p) {
    if (!p.standDress) return Error{"standDress is not set"};
    if (!p.SitDress) return Error{"SitDress is not set"};
    if (p.foldingDressTemplates.size() < PlayerDressController::kDressCount)
        return Error{"foldingDressTemplates needs an entry for each of Dress1 to Dress11"};
    for (size_t i = 0; i < p.foldingDressTemplates.size(); ++i)
        if (!p.foldingDressTemplates[i])
            return Error{"foldingDressTemplates[" + std::to_string(i) + "] is not set"};
    return {};
}

}  // namespace

void PlayerDressController::Describe(ClassBuilder<PlayerDressController>& c) {
    c.Field("standDress", &PlayerDressController::standDress)
        .Field("SitDress", &PlayerDressController::SitDress)
        .Field("dressCollection", &PlayerDressController::dressCollection)
        .Field("sitDressCollection", &PlayerDressController::sitDressCollection)
        .Field("foldingDressTemplates", &PlayerDressController::foldingDressTemplates)
        .Field("wearingDressName", &PlayerDressController::wearingDressName)
        .Field("foldingDressName", &PlayerDressController::foldingDressName)
        .Field("changeMyDress", &PlayerDressController::changeMyDress)
        .Field("_tempSitting", &PlayerDressController::_tempSitting)
        .Field("dressNumber", &PlayerDressController::dressNumber)
        .Field("_tempDress", &PlayerDressController::_tempDress);
    // The object form is the one animation events and buttons can name.
    c.Op("ChangeDress", static_cast<void (PlayerDressController::*)(GameObject*)>(
                            &PlayerDressController::ChangeDress))
        .Op("GenerateFoldingDress", &PlayerDressController::GenerateFoldingDress);
    c.Validate(CheckDresser);
}

PlayerDressController::Entry PlayerDressController::BoyDress(const std::string& name) {
    return Lookup(kBoyDresses, name);
}

PlayerDressController::Entry PlayerDressController::GirlDress(const std::string& name) {
    return Lookup(kGirlDresses, name);
}

void PlayerDressController::Start() {
    _tempSitting = GetComponent<PlayerSittingController>();
}

void PlayerDressController::ChangeDress(GameObject* other) {
    if (!other) return;
    // Read now, while the old sprite is still on the figure; GenerateFoldingDress works from this
    // name.
    wearingDressName = standDress ? standDress->sprite.name() : std::string();
    if (CompareTag("Boy") && other->CompareTag("BoyDress")) {
        Entry e = BoyDress(other->name);
        // Only stand is passed on for a boy; ChangeDress(int) derives the sitting dress itself.
        if (e.stand >= 0) ChangeDress(e.stand);
    } else if (CompareTag("Girl") && other->CompareTag("GirlDress")) {
        Entry e = GirlDress(other->name);
        if (e.stand >= 0) {
            // Folds the old dress and sets the standing one. The sitting sprite follows below,
            // from the same table row: "Dress10" gives stand 13 and sit 2.
            ChangeDress(e.stand);
            if (e.sit < static_cast<int>(sitDressCollection.size())) {
                SitDress->sprite = sitDressCollection[e.sit];
                // Sized after the new sprite is set, so it is drawn at its own size.
                SitDress->SetNativeSize();
            } else {
                Log::Error("PlayerDressController on " + gameObject()->GetPath() +
                           ": sitDressCollection has no entry " + std::to_string(e.sit));
            }
        }
    }
    // Used up, also when its name is not listed.
    other->SetActive(false);
    // PlayerDress tests this flag on release, so another change needs a new contact first.
    changeMyDress = false;
    Trace::Emit("dress", {{"op", "change"},
                          {"object", gameObject()->GetPath()},
                          {"item", other->name},
                          {"wearing", standDress ? standDress->sprite.name() : ""}});
}

void PlayerDressController::ChangeDress(int _dressIndex) {
    // Tested before anything drops, so a bad index leaves the old dress on and makes no folded
    // item.
    if (_dressIndex < 0 || _dressIndex >= static_cast<int>(dressCollection.size())) {
        Log::Error("PlayerDressController on " + gameObject()->GetPath() +
                   ": dressCollection has no entry " + std::to_string(_dressIndex));
        return;
    }
    GenerateFoldingDress();  // the old dress drops first
    standDress->sprite = dressCollection[_dressIndex];
    if (!CompareTag("Girl")) {
        // Index 0 stays 0 and the others move down by one: 2 gives 1, 4 gives 3, as in
        // kBoyDresses.
        int sit = _dressIndex == 0 ? 0 : _dressIndex - 1;
        Log::Info("Sit Dress Index : " + std::to_string(sit));
        if (sit < static_cast<int>(sitDressCollection.size()))
            SitDress->sprite = sitDressCollection[sit];
        else
            Log::Error("PlayerDressController on " + gameObject()->GetPath() +
                       ": sitDressCollection has no entry " + std::to_string(sit));
    }
    SitDress->SetNativeSize();
}

void PlayerDressController::GenerateFoldingDress() {
    int number = FoldedNumber(wearingDressName);
    if (number < 0)
        Log::Info("DressNotMatched");  // the folded item repeats the last one used
    else
        dressNumber = number;
    // dressNumber may still be its starting 0 or a value set through the described field, so it is
    // checked even when the name did not match.
    if (dressNumber < 0 || dressNumber >= static_cast<int>(foldingDressTemplates.size()) ||
        !foldingDressTemplates[dressNumber]) {
        Log::Error("PlayerDressController on " + gameObject()->GetPath() +
                   ": foldingDressTemplates has no entry " + std::to_string(dressNumber));
        return;
    }
    // Made on the standing dress so it shows up on the character, then moved to the layer
    // of dragged things, where it falls and can be picked up like any item.
    Transform* at = standDress ? standDress->transform() : transform();
    GameObject* folded = Instantiate(foldingDressTemplates[dressNumber].Get(), at);
    _tempDress = folded;
    // The tables find a dress by its object name, so the folded item needs this name to be put on
    // again.
    folded->name = wearingDressName;
    folded->transform.SetLocalPosition({0, 0, 0});
    DragAndDropTarvo* drag = DragAndDropTarvo::Instance();
    GameObject* layer = drag ? drag->ItemParent.Get() : nullptr;
    if (layer) {
        folded->transform.SetParent(&layer->transform, true);
    } else {
        // Without the layer it would vanish with the figure: leave it beside the character.
        Log::Error("PlayerDressController on " + gameObject()->GetPath() +
                   ": no drag controller with an ItemParent for the folded dress");
        folded->transform.SetParent(transform()->GetParent(), true);
    }
    Trace::Emit("dress",
                {{"op", "fold"}, {"object", gameObject()->GetPath()}, {"item", folded->name}});
}

}  // namespace town
