/*
 * Keeps the sleeping places of a room, each known by a number from 1 to 5 that selects its zone,
 * head and sleeper. A drop arrives through the hook as two names; Takes decides whether the place
 * is free to use, and BedTrigger then records the sleeper and shows the head. HeadCLicked undoes
 * this and passes the recorded name to ActivateCharacter. The name tables and the field order must
 * agree, because drops are matched by name but pictures and zones are picked by position.
 */
#include "props/BedCollider.h"

#include <algorithm>
#include <iterator>

#include "characters/PlayerSittingController.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiImage.h"
#include "props/SleepingMatCollider.h"

namespace town {

TOWN_REGISTER(BedCollider)

namespace {

constexpr int kFirstMat = 3;  // places 3 to 5 are the mats

// The sitting character's bed rule reaches the bed game through this hook.
const bool kHooked = [] {
    // The instance is looked up at each call, so the hook can be set before a bed game exists.
    // Takes is asked before BedTrigger, so a rolled-up mat answers NotTaken and nothing on it
    // changes.
    PlayerSittingController::bedTrigger = [](const std::string& character, const std::string& bed) {
        BedCollider* beds = BedCollider::_instance.Get();
        if (!beds) return PlayerSittingController::BedAnswer::NoBedGame;
        if (!beds->Takes(bed)) return PlayerSittingController::BedAnswer::NotTaken;
        beds->BedTrigger(character, bed);
        return PlayerSittingController::BedAnswer::Asleep;
    };
    // The value only gives the constant something to hold; the assignment above is the purpose,
    // and it runs during static initialisation.
    return true;
}();

// Gives the position of the first match, or -1. PlaceNumber relies on that -1 to turn an unknown
// name into 0.
template <class List>
int IndexIn(const List& list, std::string_view name) {
    auto it = std::find(std::begin(list), std::end(list), name);
    return it == std::end(list) ? -1 : static_cast<int>(it - std::begin(list));
}

// Reports the first mismatch between the design data and the tables in the class, and an empty
// Status when all agree.
Status CheckBeds(const BedCollider& b) {
    if (b.Heads.size() != std::size(BedCollider::kHeadNames))
        return Error{"Heads needs " + std::to_string(std::size(BedCollider::kHeadNames)) +
                     " pictures, one for each character with a sleeping head"};
    const Ref<BoxCollider2D>* zones[] = {&b.Bed1, &b.Bed2, &b.mat1, &b.mat2, &b.mat3};
    const char* fields[] = {"Bed1", "Bed2", "mat1", "mat2", "mat3"};
    for (int i = 0; i < 5; ++i) {
        GameObject* o = (*zones[i])->gameObject();
        // A drop on "Zeppa1" becomes place 3, and place 3 means the field mat1. If the names and
        // fields were out of step, the head would appear on a different mat from the one used.
        if (o->name != BedCollider::kPlaceNames[i])
            return Error{std::string(fields[i]) + " must be the object named \"" +
                         std::string(BedCollider::kPlaceNames[i]) + "\""};
        // The loop counts from 0 and places from 1: i = 2 is place 3, the first to need the mat's
        // components.
        if (i + 1 >= kFirstMat &&
            (!o->GetComponent<Button>() || !o->GetComponent<SleepingMatCollider>()))
            return Error{std::string(fields[i]) +
                         " needs a Button (the roll-up) and a SleepingMatCollider on its object"};
    }
    return {};
}

}  // namespace

void BedCollider::Describe(ClassBuilder<BedCollider>& c) {
    c.Field("Bed1", &BedCollider::Bed1)
        .Required()
        .Field("Bed2", &BedCollider::Bed2)
        .Required()
        .Field("mat1", &BedCollider::mat1)
        .Required()
        .Field("mat2", &BedCollider::mat2)
        .Required()
        .Field("mat3", &BedCollider::mat3)
        .Required()
        .Field("Blanket", &BedCollider::Blanket)
        .Required()
        .Field("Blanket2", &BedCollider::Blanket2)
        .Required()
        .Field("Blanket3", &BedCollider::Blanket3)
        .Required()
        .Field("SleepingHead", &BedCollider::SleepingHead)
        .Required()
        .Field("SleepingHead2", &BedCollider::SleepingHead2)
        .Required()
        .Field("SleepingHead3", &BedCollider::SleepingHead3)
        .Required()
        .Field("SleepingHead4", &BedCollider::SleepingHead4)
        .Required()
        .Field("SleepingHead5", &BedCollider::SleepingHead5)
        .Required()
        .Field("Heads", &BedCollider::Heads)
        .Required()
        .Field("Characters", &BedCollider::Characters)
        .Required()
        .Field("SleepingCharName", &BedCollider::SleepingCharName)
        .State()
        .Field("SleepingCharName2", &BedCollider::SleepingCharName2)
        .State()
        .Field("SleepingCharName3", &BedCollider::SleepingCharName3)
        .State()
        .Field("SleepingCharName4", &BedCollider::SleepingCharName4)
        .State()
        .Field("SleepingCharName5", &BedCollider::SleepingCharName5)
        .State()
        .Field("_bednumber", &BedCollider::_bednumber)
        .State();
    c.Op("HeadCLicked", &BedCollider::HeadCLicked)
        .Op("ActivateCharacter", &BedCollider::ActivateCharacter);
    c.Validate(CheckBeds);
}

// "Bed1" is at index 0 and gives 1, "Zeppa1" is at index 2 and gives 3, and an unknown name gives
// -1 + 1 = 0.
int BedCollider::PlaceNumber(std::string_view name) {
    return IndexIn(kPlaceNames, name) + 1;
}

// The girls stand in falling order, so "BabyGirl5" gives 5 and "BabyGirl1" gives 9; the pictures
// in Heads must follow the same order.
int BedCollider::HeadIndex(std::string_view name) {
    return IndexIn(kHeadNames, name);
}

void BedCollider::Awake() {
    // A later instance does not replace one that is still registered.
    if (!_instance) _instance = this;
}

// Does no range check, like ZoneOf and SleeperOf: callers must rule out numbers outside 1 to 5
// first.
Image& BedCollider::HeadOf(int place) const {
    const Ref<Image>* heads[] = {&SleepingHead, &SleepingHead2, &SleepingHead3, &SleepingHead4,
                                 &SleepingHead5};
    return **heads[place - 1];
}

BoxCollider2D& BedCollider::ZoneOf(int place) const {
    const Ref<BoxCollider2D>* zones[] = {&Bed1, &Bed2, &mat1, &mat2, &mat3};
    return **zones[place - 1];
}

// Returns a reference, so that BedTrigger can store the name through it.
std::string& BedCollider::SleeperOf(int place) {
    std::string* names[] = {&SleepingCharName, &SleepingCharName2, &SleepingCharName3,
                            &SleepingCharName4, &SleepingCharName5};
    return *names[place - 1];
}

// Places 3 to 5 map to blankets 0 to 2. The null for a bed also serves HeadCLicked as its test for
// a mat.
GameObject* BedCollider::BlanketOf(int place) const {
    const Ref<GameObject>* blankets[] = {&Blanket, &Blanket2, &Blanket3};
    return place >= kFirstMat ? &**blankets[place - kFirstMat] : nullptr;
}

bool BedCollider::Takes(std::string_view place) const {
    int number = PlaceNumber(place);
    if (number == 0) return false;
    if (number < kFirstMat) return true;
    const auto* mat = ZoneOf(number).GetComponent<SleepingMatCollider>();
    return mat && mat->IsUnrolled();
}

void BedCollider::BedTrigger(std::string obj, std::string BedNumber) {
    // Only the five sleeping places: a drop on anything else changes no head.
    int place = PlaceNumber(BedNumber);
    if (place == 0) return;
    HeadOf(place).gameObject()->SetActive(true);
    if (GameObject* blanket = BlanketOf(place)) blanket->SetActive(true);
    // The sleeper is stored before the picture is looked up, so a character without a picture can
    // still be woken by name. The head then keeps the picture it had.
    SleeperOf(place) = obj;
    _bednumber = place;
    int head = HeadIndex(obj);
    if (head < 0) {
        Log::Warning("Character Not Matched");
        return;
    }
    ChangeHeadSprites(head, _bednumber);
}

void BedCollider::ChangeHeadSprites(int num, int Bed) {
    if (Bed < 1 || Bed > 5 || num < 0 || num >= static_cast<int>(Heads.size())) return;
    // A mat with a sleeper cannot be rolled up.
    if (Bed >= kFirstMat)
        if (auto* rollUp = ZoneOf(Bed).GetComponent<Button>()) rollUp->SetEnabled(false);
    Image& head = HeadOf(Bed);
    head.sprite = Heads[num];
    // The size follows the picture, so the sprite has to be set first.
    head.SetNativeSizeOnScreen();
}

// Takes a place number and ignores one out of range.
void BedCollider::HeadCLicked(int type) {
    if (type < 1 || type > 5) return;
    HeadOf(type).gameObject()->SetActive(false);
    BoxCollider2D& zone = ZoneOf(type);
    // The bed rule disabled this zone when the character lay down; without this the place would
    // accept no further drop.
    zone.SetEnabled(true);
    if (GameObject* blanket = BlanketOf(type)) {
        blanket->SetActive(false);
        if (auto* rollUp = zone.GetComponent<Button>()) rollUp->SetEnabled(true);
    }
    ActivateCharacter(SleeperOf(type));
}

// Goes through the whole list without stopping at a match, so entries that share the name all
// wake. Empty entries are passed over with the same log line as other names.
void BedCollider::ActivateCharacter(std::string name) {
    for (const Ref<GameObject>& entry : Characters) {
        GameObject* character = entry.Get();
        if (character && character->name == name)
            character->SetActive(true);
        else
            Log::Info("NotMatched");
    }
}

}  // namespace town
