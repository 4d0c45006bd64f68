// The title's and the opening story's asset contract: the children the title and story code
// look up, the story's length, and that every pause of the story shows a caption the player can
// read (a caption that fades in from its pause frame would be invisible while the story waits).
#include "app/OpeningMovie.hpp"
#include "platform/clips.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vako::platform;

namespace {

ClipLibrary& library() {
    static ClipLibrary lib(std::filesystem::path(VAKO_SOURCE_DIR) / "assets");
    return lib;
}

MovieClip& clipChild(MovieClip& parent, const std::string& name, int frames) {
    auto& c = parent.child<MovieClip>(name);
    EXPECT_EQ(c.totalFrames(), frames) << name;
    return c;
}

TEST(TitleAssets, TitleHasItsControlsAndPromotionPages) {
    auto title = library().create("TitleScene");
    ASSERT_NE(title->getChildByName("startTap"), nullptr);
    ASSERT_NE(title->getChildByName("loading"), nullptr);
    clipChild(*title, "sound_btn", 2);
    auto& promo = title->child<MovieClip>("appPro_btn");
    clipChild(promo, "gal", 4);
    // The start area is what the player taps: it must cover a good part of the screen.
    const auto area = title->child<DisplayObject>("startTap").getBounds(title.get());
    EXPECT_GE(area.width, 400);
    EXPECT_GE(area.height, 200);
}

TEST(TitleAssets, StoryIsLongEnoughAndEveryPauseShowsACaption) {
    auto manga = library().create("MangaScene");
    ASSERT_NE(manga->getChildByName("loading"), nullptr);
    auto& story = manga->child<MovieClip>("op_manga");
    ASSERT_GE(story.totalFrames(), vako::OpeningMovie::END_FRAME);
    story.stop();
    for (int frame : vako::OpeningMovie::PAUSE_FRAMES) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        story.gotoAndStop(frame);
        int readable = 0;
        for (int i = 0; i < story.numChildren(); ++i) {
            auto* text = dynamic_cast<TextField*>(story.getChildAt(i));
            if (text && text->visible && text->alpha > 0.99 && !text->text.empty()) ++readable;
        }
        EXPECT_GE(readable, 1);
    }
}

} // namespace
