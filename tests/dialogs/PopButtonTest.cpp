// The dialog kit's buttons: every kit button is a thumb-sized target with a pressed look, and
// PopButton acts on the finger going down (click sound first), rests up again afterwards and
// ignores presses once released.
#include "dialogs/PopButton.hpp"
#include "platform/clips.hpp"
#include "platform/stage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vako {
namespace {

class PopButtonTest : public ::testing::Test {
  protected:
    platform::ClipLibrary lib{VAKO_ASSETS_DIR};
    platform::Stage stage;
    void SetUp() override { PopButton::registerKit(lib); }
    PopButton& place(const std::string& def, double x, double y) {
        auto clip = lib.create(def);
        auto* btn = dynamic_cast<PopButton*>(clip.get());
        EXPECT_NE(btn, nullptr) << def;
        clip->x = x;
        clip->y = y;
        stage.addChild(clip);
        return *btn;
    }
};

TEST_F(PopButtonTest, EveryKitButtonIsAThumbSizedTargetWithAPressedLook) {
    for (const char* def : {"KitYesButton", "KitNoButton", "KitCloseButton", "KitOkButton", "KitGoButton",
                            "KitArrowLeft", "KitArrowRight"}) {
        SCOPED_TRACE(def);
        auto& btn = place(def, 320, 480);
        EXPECT_EQ(btn.totalFrames(), 2);
        ASSERT_NE(btn.hitArea, nullptr);
        const auto area = btn.hitArea->getBounds(&btn);
        EXPECT_GE(area.width, 88);
        EXPECT_GE(area.height, 88);
        // The corners of the hit area are the button's, though its picture is round.
        EXPECT_EQ(stage.hitTarget(320 + area.x + 1, 480 + area.y + 1), &btn);
        EXPECT_EQ(stage.hitTarget(320 + area.x + area.width - 1, 480 + area.y + area.height - 1), &btn);
        stage.removeChild(&btn);
    }
}

TEST_F(PopButtonTest, ActsOnTheFingerGoingDownWithTheClickFirstAndComesBackUp) {
    auto& btn = place("KitYesButton", 200, 300);
    std::vector<std::string> log;
    btn.wire([&] { log.push_back(btn.pressed() ? "action while pressed" : "action"); },
             [&] { log.push_back("click"); });
    stage.pointerDown(200, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "action while pressed"}));
    EXPECT_TRUE(btn.pressed());
    stage.pointerUp(200, 300);
    EXPECT_FALSE(btn.pressed());
    // Sliding off while held also lifts the look, and the action ran once only.
    stage.pointerDown(200, 300);
    stage.pointerMove(600, 900);
    EXPECT_FALSE(btn.pressed());
    EXPECT_EQ(log.size(), 4U);
}

TEST_F(PopButtonTest, ReleasedButtonIgnoresPressesAndAnActionMayReleaseItsOwnButton) {
    auto& btn = place("KitCloseButton", 320, 480);
    int presses = 0;
    btn.wire([&] {
        ++presses;
        btn.release(); // a dialog closing from its own close button
    });
    stage.pointerDown(320, 480);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(btn.pressed());
    EXPECT_FALSE(btn.wired());
    stage.pointerUp(320, 480);
    stage.pointerDown(320, 480);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(btn.pressed());
}

} // namespace
} // namespace vako
