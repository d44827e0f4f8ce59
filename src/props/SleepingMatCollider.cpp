/*
 * Pairs each mat with one roll by object name. A matching roll that enters the trigger shows the
 * mat's image, is hidden and is stored in the field for that mat; a tap reads the field, shows the
 * roll again and disables the image. Since the roll reappears on the mat, rolledUp_ makes its
 * entry ignored until its exit clears the mark.
 */
#include "props/SleepingMatCollider.h"

#include "dragging/DragAndDropTarvo.h"
#include "platform/Animation.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(SleepingMatCollider)

namespace {

struct MatRoll {
    std::string_view mat, roll;
    int number;
};
// Row order matters: a mat's number is its index plus 1, and RollField ties each index to a field.
constexpr MatRoll kMats[] = {{"Zeppa1", "Green", 1}, {"Zeppa2", "Red", 2}, {"Zeppa3", "Purple", 3}};

}  // namespace

void SleepingMatCollider::Describe(ClassBuilder<SleepingMatCollider>& c) {
    c.Requires<Image>().Requires<Animation>();
    c.Field("greemMat", &SleepingMatCollider::greemMat)
        .State()
        .Field("RedMat", &SleepingMatCollider::RedMat)
        .State()
        .Field("PurpleMat", &SleepingMatCollider::PurpleMat)
        .State();
    c.Op("SleepingMatClicked", &SleepingMatCollider::SleepingMatClicked);
}

std::string_view SleepingMatCollider::RollFor(std::string_view mat) {
    for (const MatRoll& m : kMats)
        if (m.mat == mat) return m.roll;
    return {};
}

// Returns null for an unknown name. OnTriggerEnter2D can dereference the result unchecked because
// RollFor has already matched the name in the same table.
Ref<GameObject>* SleepingMatCollider::RollField(std::string_view mat) {
    if (mat == kMats[0].mat) return &greemMat;
    if (mat == kMats[1].mat) return &RedMat;
    if (mat == kMats[2].mat) return &PurpleMat;
    return nullptr;
}

bool SleepingMatCollider::IsUnrolled() const {
    const auto* image = GetComponent<Image>();
    // Both tests are needed: alpha 0 hides the mat before its first unrolling, a disabled image
    // hides it after a roll-up.
    return image->enabled() && image->color.a > 0;
}

void SleepingMatCollider::OnTriggerEnter2D(Collider2D* other) {
    GameObject* roll = other->gameObject();
    if (!roll->CompareTag("MatRoller") || roll == rolledUp_.Get()) return;
    std::string_view wanted = RollFor(name());
    if (wanted.empty() || roll->name != wanted) return;
    if (DragAndDropTarvo* drag = DragAndDropTarvo::Instance()) drag->TakeOver(roll);
    auto* image = GetComponent<Image>();
    image->color = Color{1, 1, 1, 1};
    image->SetEnabled(true);
    roll->SetActive(false);
    GetComponent<Animation>()->Play();
    *RollField(name()) = roll;
    roll->transform.SetPosition(transform()->GetPosition());
}

void SleepingMatCollider::OnTriggerExit2D(Collider2D* other) {
    if (other->gameObject() == rolledUp_.Get()) rolledUp_ = nullptr;
}

void SleepingMatCollider::SleepingMatClicked(int num) {
    // For "Zeppa2" only 2 passes, since kMats[1] holds that name. The range test comes first and
    // keeps the index within 0 to 2.
    if (num < 1 || num > 3 || name() != kMats[num - 1].mat) return;
    GameObject* roll = RollField(name())->Get();
    // A mat that was never unrolled has no roll to show.
    if (!roll) return;
    roll->SetActive(true);
    rolledUp_ = roll;
    GetComponent<Image>()->SetEnabled(false);
}

}  // namespace town
