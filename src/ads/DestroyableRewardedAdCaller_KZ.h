// A lock on an item, unlocked by watching rewarded videos: a child of the locked item,
// whose Button (else BoxCollider2D) it keeps disabled while locked. Its key in the
// preferences is the lock object's own name: 0 locked, 1 unlocked for good
// (PremanentUnlock), or the videos watched so far (VideoCountUnlock, shown as "1/3" in
// `textToShowCount`). A TempUnlock lock frees the item for this visit and stores nothing.
//
// A tap (CallRewardedVideo) makes this lock the rewarded target and shows the confirmation
// popup (showPopup) or asks for the video at once; the wrapper answers "VideoWatches" once
// the video was watched to the end, or the entry point "RewardedVideoFailed".
#pragma once

#include "ads/AssignAdIds_KZ.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace town {

class DestroyableRewardedAdCaller_KZ : public Component {
    TOWN_COMPONENT(DestroyableRewardedAdCaller_KZ, Component)
  public:
    static void Describe(ClassBuilder<DestroyableRewardedAdCaller_KZ>& c);

    bool showPopup = false;
    Ref<GameObject> confirmationPopup;
    RewardedVideoType rewardedVideoType = RewardedVideoType::PremanentUnlock;
    int unLockOnVideoCount = 1;
    Ref<Text> textToShowCount;

    void CallRewardedVideo();
    void VideoWatches();
    void RewardedVideoFailed();

    void OnEnable() override;
    void Start() override;

  private:
    void ShowCount(int watched);
};

}  // namespace town
