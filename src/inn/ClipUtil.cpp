#include "inn/ClipUtil.hpp"

namespace vako {

void setMouseOff(platform::DisplayObject& obj) {
    obj.mouseEnabled = false;
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&obj)) {
        container->mouseChildren = false;
        for (const auto& c : container->children())
            setMouseOff(*c);
    }
}

void setupOneShot(platform::MovieClip& clip) {
    platform::MovieClip* self = &clip;
    clip.addFrameScript(1, [self] {
        self->stop();
        self->visible = false;
    });
    clip.addFrameScript(2, [self] { self->visible = true; });
    // A goto to the frame a clip already shows runs no script, so rest it by hand.
    clip.gotoAndStop(1);
    clip.stop();
    clip.visible = false;
}

void playFromSecond(platform::MovieClip* clip) {
    if (!clip) return;
    if (clip->totalFrames() < 2) return; // a still has nothing to play
    clip->gotoAndPlay(2);
}

void showObj(platform::DisplayObject* obj, bool shown) {
    if (obj) obj->visible = shown;
}

void stopAt(platform::MovieClip* clip, int frame) {
    if (!clip) return;
    if (frame > clip->totalFrames()) frame = clip->totalFrames();
    if (frame < 1) frame = 1;
    clip->gotoAndStop(frame);
}

} // namespace vako
