// The timed break of a play place: after `duration` seconds of play (game time, so paused
// play does not count) the game stops (time scale 0), whatever the finger holds is
// dropped, and `adPanel` counts down " Loading Ad in 3", 2, 1 in real seconds; then play
// resumes and an interstitial is asked for (the faded sequence). Leaving the place during
// the countdown puts the time scale back. On enable it asks for the banner.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace town {

class AdsInGame : public Component {
    TOWN_COMPONENT(AdsInGame, Component)
  public:
    static void Describe(ClassBuilder<AdsInGame>& c);

    static constexpr int kCountdown = 3;
    static inline const char* const kCountdownText = " Loading Ad in ";

    Ref<GameObject> adPanel;
    Ref<Text> adText;
    int duration = 60;
    float adTimer = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    Routine Break();
    bool inBreak_ = false;
};

}  // namespace town
