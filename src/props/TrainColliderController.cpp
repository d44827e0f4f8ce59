#include "props/TrainColliderController.h"

#include <string>

#include "dragging/DragAndDropTarvo.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"

namespace town {

TOWN_REGISTER(TrainColliderController)

namespace {

// Which entries of the slot's lists each piece uses.
struct PieceEntry {
    bool engine;  // on the engine slot (else on a wagon slot)
    const char* name;
    int picture;  // into Engine (engines) or Boxes (boxes)
    int spot;     // into positions
};
constexpr PieceEntry kPieces[] = {
    {true, "ToyTrain", 2, 0}, {true, "ToyTrain2", 1, 1},     {true, "ToyTrain3", 0, 2},
    {false, "Center3", 0, 5}, {false, "End3", 0, 5},         {false, "End2", 4, 8},
    {false, "End1", 6, 7},    {false, "CenterYellow", 3, 4}, {false, "CenterRed", 5, 3},
    {false, "Center1", 6, 6},
};
constexpr size_t kEnginePictures = 3, kBoxPictures = 7, kSpots = 9;

bool IsWagonSlot(std::string_view name) {
    return name == "Boggi1" || name == "Boggi2" || name == "Boggi3";
}

}  // namespace

void TrainColliderController::Describe(ClassBuilder<TrainColliderController>& c) {
    c.Field("Engine", &TrainColliderController::Engine)
        .Field("Boxes", &TrainColliderController::Boxes)
        .Field("positions", &TrainColliderController::positions);
    c.Validate([](const TrainColliderController& t) -> Status {
        if (t.Engine.size() < kEnginePictures)
            return Error{"Engine needs " + std::to_string(kEnginePictures) + " pictures, has " +
                         std::to_string(t.Engine.size())};
        if (t.Boxes.size() < kBoxPictures)
            return Error{"Boxes needs " + std::to_string(kBoxPictures) + " pictures, has " +
                         std::to_string(t.Boxes.size())};
        if (t.positions.size() < kSpots)
            return Error{"positions needs " + std::to_string(kSpots) + " spots, has " +
                         std::to_string(t.positions.size())};
        return {};
    });
}

TrainColliderController::Fit TrainColliderController::FitOf(std::string_view slot,
                                                            std::string_view tag,
                                                            std::string_view piece) const {
    bool engineSlot = slot == "Enginr";
    if (engineSlot ? tag != "Engine" : !IsWagonSlot(slot) || tag != "TrainBox") return {};
    for (const PieceEntry& e : kPieces) {
        if (e.engine != engineSlot || piece != e.name) continue;
        const std::vector<Sprite>& pictures = e.engine ? Engine : Boxes;
        return {&pictures.at(e.picture), positions.at(e.spot)};
    }
    return {};
}

void TrainColliderController::OnTriggerEnter2D(Collider2D* other) {
    GameObject& piece = *other->gameObject();
    Fit fit = FitOf(gameObject()->name, piece.tag, piece.name);
    if (!fit.picture) return;
    if (auto* image = GetComponent<Image>()) image->sprite = *fit.picture;
    // The take-over lets the finger go (if it holds this piece) and leaves the piece solid
    // and at rest, so it stays on its spot instead of falling off it.
    if (DragAndDropTarvo* drag = DragAndDropTarvo::Instance()) drag->TakeOver(&piece);
    other->isTrigger = false;
    piece.transform.SetLocalPosition({fit.spot.x, fit.spot.y, 0});
}

}  // namespace town
