// A pop-up of the achievements: the progress pop-up ("horse", "0", "+50") or the unlock
// pop-up ("horse is Unlocked"). Each time it is shown it hides itself 2 s later and lets
// the updater prepare the next queued progress pop-up. Showing it again while it is
// visible only replaces its texts; the 2 s keep running.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace town {

class AchivementUnlockNotification : public Component {
    TOWN_COMPONENT(AchivementUnlockNotification, Component)
  public:
    static void Describe(ClassBuilder<AchivementUnlockNotification>& c);

    Ref<Text> descriptionText;
    Ref<Text> alreadyPoints;
    Ref<Text> addingPoints;

    static constexpr float kShowSeconds = 2.0f;

    void OnEnable() override;

  private:
    Routine DeActiveObject();
};

}  // namespace town
