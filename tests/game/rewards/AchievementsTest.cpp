// Reports, unlocks, the pop-up queue, the panel fill with its badge counting, and claims.
#include <gtest/gtest.h>

#include "game/rewards/RewardsFixture.h"
#include "platform/Log.h"

namespace town::testing {
namespace {

// Exercises the reward logic on a small hand-built set-up, stepping frames at 60 per second. A
// report to the updater first adds to the stored progress; below the target it queues a progress
// pop-up, and on reaching it the unlock pop-up shows and the badge counter rises. The updater
// knows a record only after the panel has been filled, which happens at load or on the first Open.
// The fill also counts finished, unclaimed records, and a claim takes one off. Records become rows
// in this order, so horse is Row0, eggs Row1 and king Row2.
const std::vector<RecordSpec> kRecords = {
    {"horse", "Horse Rider", 100, 50}, {"eggs", "Egg Cracker", 100, 20}, {"king", "King", 50, 5}};

class AchievementsTest : public RewardsFixture {};

// Follows one record through three reports of 50 against a target of 100: 50 queues a pop-up, 100
// unlocks, and 150 is stored without showing anything.
TEST_F(AchievementsTest, BelowReachingAndBeyondTheTarget) {
    LoadSetup(kRecords);
    ASSERT_FALSE(Shown("UI/Panel")) << "the panel fills as it loads, then hides";

    updater().Add("horse", 50);
    EXPECT_EQ(Prefs::GetFloat("horse"), 50);
    // Three frames, 0.05 s, end inside the 0.1 s wait; the six frames after them pass it.
    Run(0.05f);
    EXPECT_FALSE(Shown("UI/Progress")) << "the pop-up waits 0.1 s";
    Run(0.1f);
    ASSERT_TRUE(Shown("UI/Progress"));
    EXPECT_EQ(TextOf("UI/Progress/Key"), "horse");
    // The pop-up shows the progress from before the report, although the store already holds 50.
    EXPECT_EQ(TextOf("UI/Progress/Before"), "0");
    EXPECT_EQ(TextOf("UI/Progress/Added"), "+50");

    updater().Add("horse", 50);
    EXPECT_EQ(Prefs::GetFloat("horse"), 100);
    EXPECT_EQ(Prefs::GetInt("horseunlock"), 1);
    EXPECT_TRUE(Shown("UI/Unlock"));
    EXPECT_EQ(TextOf("UI/Unlock/Key"), "horse is Unlocked");
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 1);
    // The first report's pop-up is still visible here, so its entry left the queue when it was
    // shown, not when it hides.
    EXPECT_TRUE(updater().dictionaryToQue.empty()) << "reaching the target queues nothing";
    EXPECT_EQ(updater().count, 1);

    // Long enough for both pop-ups to run out: each stays 2 s, and the later one appeared about
    // 0.15 s into the game.
    Run(2.5f);
    EXPECT_FALSE(Shown("UI/Unlock"));
    EXPECT_FALSE(Shown("UI/Progress"));
    updater().Add("horse", 50);
    EXPECT_EQ(Prefs::GetFloat("horse"), 150) << "progress keeps growing";
    Run(0.5f);
    EXPECT_FALSE(Shown("UI/Progress"));
    EXPECT_FALSE(Shown("UI/Unlock"));
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 1);
    EXPECT_EQ(updater().count, 1);
}

// Samples the progress pop-up each frame and notes every time it appears or its texts
// change: (game time, previous-progress text).
struct Appearance {
    // Game time in seconds, read after the frame's step.
    double at;
    // The label's text, or "(hidden)" when the entry marks the pop-up going away.
    std::string before;
};
// Steps the current world and compares each frame with the one before. The optional callback runs
// after the step and before the sample, so a report made there is already in effect when the
// pop-up is looked at. Events closer together than one frame merge into one sample.
std::vector<Appearance> Watch(float seconds, std::function<void(double)> each = {}) {
    std::vector<Appearance> seen;
    bool was = false;
    std::string last;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        World::Current().Step(1 / 60.f);
        if (each) each(Time::time());
        GameObject* popup = World::Current().FindByPath("UI/Progress", true);
        bool now = popup->activeInHierarchy();
        std::string before =
            popup->transform.Find("Before")->gameObject()->GetComponent<Text>()->text;
        // A text change under a visible pop-up counts as a new appearance too, with no "(hidden)"
        // entry before it. The same text also counts again if the pop-up was hidden in between.
        if (now && (!was || before != last)) seen.push_back({Time::time(), before});
        if (!now && was) seen.push_back({Time::time(), "(hidden)"});
        was = now;
        last = before;
    }
    return seen;
}

// Each queued entry keeps its own earlier progress, so the texts run 0, 10, 20 even though the
// store already holds 30 before the first pop-up shows.
TEST_F(AchievementsTest, ThreeReportsInOneFrameShowOneAfterAnother) {
    LoadSetup(kRecords);
    for (int i = 0; i < 3; ++i) updater().Add("eggs", 10);
    EXPECT_EQ(updater().dictionaryToQue.size(), 3u);
    EXPECT_EQ(updater().dictionaryToQue.begin()->first, 1) << "numbers start at 1";

    // Three rounds of 0.1 s waiting and 2 s showing take 6.3 s, so 7 s catches the last hide.
    std::vector<Appearance> seen = Watch(7.0f);
    ASSERT_EQ(seen.size(), 6u);
    const char* expected[] = {"0", "(hidden)", "10", "(hidden)", "20", "(hidden)"};
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].before, expected[i]) << i;
    // Each visible for 2 s, about 0.1 s apart.
    EXPECT_NEAR(seen[0].at, 0.1, 0.03);
    // Even entries are appearances and odd ones hides. For i = 1 this compares entries 3 and 2,
    // about 4.2 and 2.2 s. The tolerance is just under two frames.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[2 * i + 1].at - seen[2 * i].at, 2.0, 0.03);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(seen[2 * i + 2].at - seen[2 * i + 1].at, 0.1, 0.03);
    EXPECT_FALSE(updater().playing);
    EXPECT_TRUE(updater().dictionaryToQue.empty());
}

TEST_F(AchievementsTest, UnlockWhileAProgressPopupShows) {
    Prefs::SetFloat("horse", 50);  // one report short of its target
    LoadSetup(kRecords);
    // Three egg reports queue; the horse unlocks while the first egg pop-up is visible.
    for (int i = 0; i < 3; ++i) updater().Add("eggs", 10);
    bool bothSeen = false;
    std::vector<Appearance> seen = Watch(5.0f, [&](double t) {
        // The window is 0.02 s wide around 1.0 s, so only frame 60 falls in it; frames 59 and 61
        // are at about 0.983 and 1.017 s. The report is therefore made once.
        if (t > 0.99 && t < 1.01) updater().Add("horse", 50);
        if (Shown("UI/Unlock") && Shown("UI/Progress")) bothSeen = true;
    });
    EXPECT_TRUE(bothSeen) << "both pop-ups are visible at once";
    // Egg 1 shows at 0.1 and hides at 2.1; egg 2 shows at 2.2. The unlock pop-up hides at
    // 3.0 and frees the queue, so egg 3 replaces egg 2's texts at 3.1 without a new 2 s:
    // the pop-up still hides at 4.2.
    ASSERT_EQ(seen.size(), 5u);
    // Entries 0 and 1 are egg 1 showing and hiding. Entries 2 and 3 are both appearances, because
    // egg 3 takes over the visible pop-up.
    EXPECT_EQ(seen[2].before, "10");
    EXPECT_NEAR(seen[2].at, 2.2, 0.03);
    EXPECT_EQ(seen[3].before, "20");
    EXPECT_NEAR(seen[3].at, 3.1, 0.03);
    EXPECT_EQ(seen[4].before, "(hidden)");
    EXPECT_NEAR(seen[4].at, 4.2, 0.03);
    EXPECT_TRUE(updater().dictionaryToQue.empty());
    EXPECT_FALSE(updater().playing) << "a later report still gets its pop-up";
    updater().Add("eggs", 10);
    Run(0.2f);
    EXPECT_TRUE(Shown("UI/Progress"));
    EXPECT_EQ(TextOf("UI/Progress/Before"), "30");
}

// Covers the gap between a report and its pop-up: the delayed step finds an empty queue and still
// has to clear the playing flag, which Add uses to decide whether to start the next pop-up.
TEST_F(AchievementsTest, QueueEmptiedDuringTheWaitLeavesTheServiceIdle) {
    LoadSetup(kRecords);
    updater().Add("eggs", 10);
    // Set by Add itself, before any frame has run.
    ASSERT_TRUE(updater().playing);
    updater().dictionaryToQue.clear();  // the entry went before its pop-up was prepared
    Run(0.2f);
    EXPECT_FALSE(Shown("UI/Progress"));
    EXPECT_FALSE(updater().playing) << "otherwise no later report would show a pop-up";
    updater().Add("eggs", 10);
    Run(0.2f);
    EXPECT_TRUE(Shown("UI/Progress"));
    // The first report was stored although its pop-up never came, so the second one starts from
    // 10.
    EXPECT_EQ(TextOf("UI/Progress/Before"), "10");
}

// Until a fill has registered keys and targets, the updater cannot tell that 100 finishes the
// horse. It stores the amount and does nothing else, just as it does for a key that has no record.
TEST_F(AchievementsTest, UnknownKeyAndReportsBeforeAnyFillOnlyStoreProgress) {
    LoadSetup(kRecords, /*panelActive=*/false);  // nothing has filled the panel yet
    updater().Add("horse", 100);
    updater().Add("nothing", 5);
    Run(0.5f);
    EXPECT_EQ(Prefs::GetFloat("horse"), 100);
    EXPECT_EQ(Prefs::GetFloat("nothing"), 5);
    EXPECT_FALSE(Prefs::HasKey("horseunlock"));
    EXPECT_FALSE(Shown("UI/Progress"));
    EXPECT_FALSE(Shown("UI/Unlock"));
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 0);
    EXPECT_EQ(updater().count, 0);

    manager().Open();  // the first fill finds the horse finished and counts it
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 1);
    // The panel is filled by now, so this shows that a key without a record stays silent for good
    // and not just before the fill.
    updater().Add("nothing", 5);
    Run(0.5f);
    EXPECT_EQ(Prefs::GetFloat("nothing"), 10);
    EXPECT_FALSE(Shown("UI/Progress"));
}

TEST_F(AchievementsTest, PanelFillShowsStoredProgressAndCountsTheBadgeOnce) {
    Prefs::SetFloat("horse", 150);  // finished, unclaimed
    Prefs::SetFloat("eggs", 30);    // under way
    Prefs::SetFloat("king", 50);    // finished and claimed
    // The claim flag uses the record's Name, "King", while the progress above uses its Key,
    // "king".
    Prefs::SetInt("isKing", 1);
    LoadSetup(kRecords, /*panelActive=*/false);
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 0);

    manager().Open();
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 1);
    // The keys are registered in record order, the claimed one included.
    EXPECT_EQ(AchievementManager::achivementKeys,
              (std::vector<std::string>{"horse", "eggs", "king"}));
    Run(0.05f);

    struct Expect {
        const char* title;
        const char* progress;
        const char* target;
        const char* reward;
        const char* icon;
        float fill;
        bool claim, claimed, rewardMark;
    };
    // One row for each state. The horse's stored 150 is shown as 100, capped at its target, with a
    // full bar. The eggs' 30 of 100 gives a bar of 0.3 and keeps the reward mark. The king's
    // stored claim replaces the claim button with the claimed mark.
    const Expect rows[] = {
        {"Horse Rider", "100", "100", "50", "icon_on", 1.0f, true, false, false},
        {"Egg Cracker", "30", "100", "20", "icon_off", 0.3f, false, false, true},
        {"King", "50", "50", "5", "icon_on", 1.0f, false, true, false},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].title);
        std::string at = "UI/Panel/Row" + std::to_string(i) + "/";
        EXPECT_TRUE(Shown("UI/Panel/Row" + std::to_string(i)));
        EXPECT_EQ(TextOf(at + "Title"), rows[i].title);
        EXPECT_EQ(TextOf(at + "Progress"), rows[i].progress);
        EXPECT_EQ(TextOf(at + "Target"), rows[i].target);
        EXPECT_EQ(Obj(at + "RewardMark/Reward")->GetComponent<Text>()->text, rows[i].reward);
        EXPECT_EQ(Obj(at + "Icon")->GetComponent<Image>()->sprite.name(), rows[i].icon);
        EXPECT_FLOAT_EQ(Obj(at + "Bar")->GetComponent<Image>()->fillAmount(), rows[i].fill);
        EXPECT_EQ(Shown(at + "Claim"), rows[i].claim);
        EXPECT_EQ(Shown(at + "Claimed"), rows[i].claimed);
        EXPECT_EQ(Shown(at + "RewardMark"), rows[i].rewardMark);
        EXPECT_EQ(row(i).key, kRecords[i].key);
    }

    // Filling again must neither count the horse a second time nor append the keys again, which
    // would make six of them.
    manager().Close();
    manager().Open();
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 1) << "the second fill counts nothing";
    EXPECT_EQ(AchievementManager::achivementKeys.size(), 3u);
    EXPECT_EQ(manager().AchivementObjGenrated.size(), 3u);
}

// Covers a claim from unlock to relaunch. The counter goes up once in Add, stays put when the
// panel opens, and goes down once on the claim.
TEST_F(AchievementsTest, ClaimSurvivesARestart) {
    LoadSetup(kRecords);
    updater().Add("horse", 50);
    updater().Add("horse", 50);
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 1);
    manager().Open();
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 1) << "an unlock of this run is not recounted";
    ASSERT_TRUE(Shown("UI/Panel/Row0/Claim"));

    row(0).ClaimBtn();
    EXPECT_FALSE(Shown("UI/Panel/Row0/Claim"));
    EXPECT_TRUE(Shown("UI/Panel/Row0/Claimed"));
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 0);
    EXPECT_EQ(Prefs::GetInt("isHorse Rider"), 1);
    // Calls the handler directly, as the button is already hidden. Without a guard the counter
    // would drop to -1.
    row(0).ClaimBtn();  // a second tap before the button has gone
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 0) << "one claim, one step down";
    Run(0.1f);

    // The statics are cleared and the world is rebuilt, so what the checks below find can come
    // only from the preferences.
    Restart();
    LoadSetup(kRecords);
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 0) << "a claimed one is not counted";
    manager().Open();
    Run(0.1f);
    EXPECT_TRUE(Shown("UI/Panel/Row0/Claimed"));
    EXPECT_FALSE(Shown("UI/Panel/Row0/Claim"));
    EXPECT_EQ(TextOf("UI/Panel/Row0/Progress"), "100");
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 0);
    // And the unlocked flag holds: further reports show nothing.
    updater().Add("horse", 50);
    // Well past the 0.1 s wait, so a wrongly queued progress pop-up would have shown.
    Run(0.3f);
    EXPECT_FALSE(Shown("UI/Unlock"));
    EXPECT_FALSE(Shown("UI/Progress"));
}

// The badge counter is not stored. The relaunch starts it at 0, and the fill brings it back to 1
// from the king's stored progress and missing claim.
TEST_F(AchievementsTest, FinishedButUnclaimedIsCountedAgainAfterARestart) {
    LoadSetup(kRecords);
    updater().Add("king", 50);
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 1);
    Restart();
    LoadSetup(kRecords);  // the panel fills as it loads
    EXPECT_EQ(KPL_GlobalConstant::notificationCount, 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("king"), 50);
}

// Dividing zero progress by a zero target would give NaN, so the row has to draw 0 instead.
TEST_F(AchievementsTest, RowWithoutATargetDrawsAnEmptyBar) {
    LoadSetup(kRecords, /*panelActive=*/false);
    row(2).SetProgressBar();  // not filled yet: no key and no target to divide by
    EXPECT_FLOAT_EQ(Obj("UI/Panel/Row2/Bar")->GetComponent<Image>()->fillAmount(), 0.0f);
}

TEST_F(AchievementsTest, BadPanelDesignDataIsRefusedNamingTheRecord) {
    struct Case {
        const char* what;
        std::vector<RecordSpec> records;
        int rows;
        const char* message;
    };
    // A row count of -1 gives one row per record. Only the third case sets it: 2 rows for 3
    // records leaves index 2 as the first without a row.
    const Case cases[] = {
        {"zero target",
         {{"horse", "H", 100}, {"king", "K", 0}},
         -1,
         "Achievements[1] (\"king\"): TargetProgress must be above 0, got 0"},
        {"negative target",
         {{"horse", "H", -5}},
         -1,
         "Achievements[0] (\"horse\"): TargetProgress must be above 0, got -5"},
        {"fewer rows",
         {{"horse", "H", 100}, {"king", "K", 50}, {"eggs", "E", 30}},
         2,
         "Achievements[2] (\"eggs\") has no row: achievementsRows holds 2 for 3 records"},
        {"same key twice",
         {{"horse", "H", 100}, {"horse", "H2", 50}},
         -1,
         "Achievements[1] (\"horse\"): another record already has this Key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Status s = Load(SetupDoc(c.records, c.rows));
        ASSERT_FALSE(s);
        // The file name, the object's path and the case's own text are looked for separately, so
        // the wording between them is free to change.
        EXPECT_NE(s.error().message.find("test.json"), std::string::npos) << s.error().message;
        EXPECT_NE(s.error().message.find("UI/Panel"), std::string::npos) << s.error().message;
        EXPECT_NE(s.error().message.find(c.message), std::string::npos) << s.error().message;
        // The cases share one world, so a leftover manager would also spill into the next one.
        EXPECT_EQ(FindObjectOfType<AchievementManager>(true), nullptr) << "nothing stays";
    }
}

TEST_F(AchievementsTest, RowMissingAPartIsRefused) {
    Json doc = SetupDoc(kRecords);
    // Walks the document to the UI object, its first child the panel, the panel's second row, and
    // that row's AchievementItem. The indexes depend on the order in which SetupDoc and Row list
    // things.
    Json& rowItem = doc["objects"][0]["children"][0]["children"][1]["components"][0];
    rowItem.erase("claimBtn");
    Status s = Load(doc);
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().message.find("UI/Panel/Row1: AchievementItem: claimBtn is not set"),
              std::string::npos)
        << s.error().message;
}

}  // namespace
}  // namespace town::testing
