// The share path: the screenshot routine's hide-and-show around the capture, the PNG in the
// data folder handed to the share sheet, and the few screenshots kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "TownProcess.h"
#include "device/GeneralScript.h"
#include "device/ShareScreenScript_KZ.h"
#include "flow/GrownUpsGate.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"

namespace town {
namespace {

constexpr float kFrame = 1 / 60.f;
constexpr uint32_t kOn = Image32::Pack(255, 0, 0), kOff = Image32::Pack(0, 0, 255);

class GeneralScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove_all(dir_);
        Files::Set(std::make_unique<Files>(dir_));
        auto fake = std::make_unique<FakeDevice>();
        device_ = fake.get();
        Device::Set(std::move(fake));
        GeneralScript::_instance = nullptr;
        world_ = std::make_unique<World>();
        sharer_ = GameObject::Create("Share")->AddComponent<GeneralScript>();
        // The grown-ups' gate that every share goes through.
        GameObject* gate = GameObject::Create("Gate");
        gate_ = gate->AddComponent<GrownUpsGate>();
        gate_->panel = GameObject::Create("Panel", gate);
        gate_->question = GameObject::Create("Question", gate)->AddComponent<Text>();
        gate_->numberWords = {"zero", "one", "two", "three", "four"};
    }
    // A grown-up taps the numbers asked for.
    void Answer() {
        ASSERT_TRUE(gate_->IsAsking());
        std::vector<int> answer = gate_->answer;
        for (int n : answer) gate_->Key(n);
    }
    void TearDown() override {
        world_.reset();
        GeneralScript::_instance = nullptr;
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                 ("town-general-script-" + std::to_string(::getpid()));
    std::unique_ptr<World> world_;
    FakeDevice* device_ = nullptr;
    GeneralScript* sharer_ = nullptr;
    GrownUpsGate* gate_ = nullptr;
};

TEST_F(GeneralScriptTest, TheCaptureMissesTheHiddenObjectAndHoldsTheShownOneWhichSwapBackAfter) {
    GameObject* hide = GameObject::Create("Buttons");
    GameObject* show = GameObject::Create("Watermark");
    show->SetActive(false);
    // The "screen": one pixel for each object, lit while it is active.
    Screen::SetCaptureFunction([&] {
        return Image32{2, 1, {hide->activeSelf() ? kOn : kOff, show->activeSelf() ? kOn : kOff}};
    });
    world_->Step(kFrame);
    EXPECT_EQ(GeneralScript::_instance.Get(), sharer_);
    sharer_->TakeScreenShot(hide, show);
    for (int i = 0; i < 3; ++i) world_->Step(kFrame);
    EXPECT_TRUE(device_->shared.empty()) << "nothing is shared before a grown-up answers";
    Answer();

    ASSERT_EQ(device_->shared.size(), 1u);
    EXPECT_EQ(device_->shared[0].file.string(), sharer_->imageFinalPath);
    EXPECT_EQ(device_->shared[0].file.parent_path(), dir_ / "Fennwick");
    EXPECT_EQ(device_->shared[0].file.filename().string(),
              "TempImages" + sharer_->fileNameByDate + ".png");
    std::string bytes = testkit::ReadAll(device_->shared[0].file);
    auto picture =
        Png::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(picture) << picture.error().message;
    EXPECT_EQ(picture->At(0, 0), kOff) << "the hidden object is not in the picture";
    EXPECT_EQ(picture->At(1, 0), kOn) << "the shown object is";
    EXPECT_TRUE(hide->activeSelf());
    EXPECT_FALSE(show->activeSelf());
}

TEST_F(GeneralScriptTest, ASecondShareInTheSameSecondReplacesTheFileAndOnlyTheLastFewAreKept) {
    Image32 picture{1, 1, {kOn}};
    sharer_->SaveImageForSharing(picture, "Fennwick", "TempImages20260101_000000");
    sharer_->SaveImageForSharing(picture, "Fennwick", "TempImages20260101_000000");
    EXPECT_EQ(Files::List(dir_ / "Fennwick")->size(), 1u);
    Answer();
    for (int i = 1; i <= 6; ++i) {
        sharer_->SaveImageForSharing(picture, "Fennwick",
                                     "TempImages20260101_00000" + std::to_string(i));
        Answer();
    }
    auto left = Files::List(dir_ / "Fennwick");
    ASSERT_TRUE(left);
    ASSERT_EQ(left->size(), static_cast<size_t>(GeneralScript::kKeptScreenshots));
    EXPECT_EQ(left->front(), "TempImages20260101_000002.png");
    EXPECT_EQ(left->back(), "TempImages20260101_000006.png");
    EXPECT_EQ(device_->shared.size(), 7u) << "the second, asked while the gate was open, was not";
}

TEST_F(GeneralScriptTest, TheShareButtonWithoutAGeneralScriptOnlyWarns) {
    world_.reset();
    world_ = std::make_unique<World>();
    auto* button = GameObject::Create("ShareButton")->AddComponent<ShareScreenScript_KZ>();
    button->ShareScreenShot();
    world_->Step(kFrame);
    EXPECT_TRUE(device_->shared.empty());
}

}  // namespace
}  // namespace town
