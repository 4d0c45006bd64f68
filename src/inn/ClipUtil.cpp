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

platform::MovieClip* findStep(const platform::DisplayObjectContainer* walker) {
    if (!walker) return nullptr;
    for (const auto& c : walker->children()) {
        auto* container = dynamic_cast<platform::DisplayObjectContainer*>(c.get());
        if (!container) continue;
        if (c->name == "step")
            if (auto* clip = dynamic_cast<platform::MovieClip*>(container)) return clip;
        if (auto* inner = findStep(container)) return inner;
    }
    return nullptr;
}

void walkPose(const platform::DisplayObjectContainer* walker, bool moving) {
    platform::MovieClip* step = findStep(walker);
    if (!step || step->totalFrames() < 2) return;
    // The cycle is stepped by the walker's ticks, not by the frames shown: in speed mode, three
    // ticks a frame, the feet keep up with the ground; while the day is paused they rest.
    int frame = 1;
    if (moving) {
        frame = step->currentFrame() + 1;
        if (frame < 2 || frame > step->totalFrames()) frame = 2; // the standing frame is no part of it
    }
    if (frame != step->currentFrame() || step->isPlaying()) step->gotoAndStop(frame);
}

void dressLook(platform::MovieClip& walker, int number) {
    const int shown = walker.currentFrame();
    for (int f = 1; f <= walker.totalFrames(); ++f) {
        walker.gotoAndStop(f);
        for (const auto& c : walker.children())
            if (auto* look = dynamic_cast<platform::MovieClip*>(c.get()); look && c->name == "look")
                stopAt(look, 1 + number % look->totalFrames());
    }
    walker.gotoAndStop(shown);
}

void stopAt(platform::MovieClip* clip, int frame) {
    if (!clip) return;
    if (frame > clip->totalFrames()) frame = clip->totalFrames();
    if (frame < 1) frame = 1;
    clip->gotoAndStop(frame);
}

} // namespace vako
