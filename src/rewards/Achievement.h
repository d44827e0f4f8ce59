// One achievement as the panel's design data describes it.
#pragma once

#include <string>

#include "platform/Assets.h"
#include "platform/Field.h"

namespace town {

struct Achievement {
    std::string Key;           // progress key, the key reporters pass, the pop-ups' text
    std::string Name;          // row title; "is" + Name is the key of its claimed flag
    std::string Description;   // the line under the title
    Sprite IconIncomplete;     // row icon below the target
    Sprite IconComplete;       // row icon once the target is reached
    int RewardPoints = 0;      // shown in the row; nothing is credited
    float TargetProgress = 0;  // finished at this stored progress; must be above 0
    // Carried for the editor only: the logic reads the stored flags and progress instead.
    bool Earned = false;
    float currentProgress = 0;

    static void Describe(RecordBuilder<Achievement>& r) {
        r.Field("Key", &Achievement::Key)
            .Field("Name", &Achievement::Name)
            .Field("Description", &Achievement::Description)
            .Field("IconIncomplete", &Achievement::IconIncomplete)
            .Field("IconComplete", &Achievement::IconComplete)
            .Field("RewardPoints", &Achievement::RewardPoints)
            .Field("TargetProgress", &Achievement::TargetProgress)
            .Field("Earned", &Achievement::Earned)
            .Field("currentProgress", &Achievement::currentProgress);
    }
};

}  // namespace town
