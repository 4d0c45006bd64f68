/*
 * Builds the small clips from their definitions and sets how each one rests: hidden, stopped or as
 * a one-shot. Their behaviour lies in frame scripts and in the setup helpers, so the owner only
 * moves them between frames or shows them. registerInnClasses ties these classes and the larger
 * figures to their definition names, and has to run before a layout that uses them is built.
 */
#include "inn/SmallClips.hpp"

#include "inn/CharaField.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/Guest.hpp"
#include "inn/PointEffect.hpp"
#include "inn/Room.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/Staff.hpp"

namespace vako {

GarbageClip::GarbageClip(platform::ClipLibrary& lib) {
    lib.build(*this, "GarbageClip");
    // Running frame 1 hides the clip, so an owner that wants it seen has to set visible
    // afterwards.
    addFrameScript(1, [this] { visible = false; });
    gotoAndStop(1);
    visible = false;
}

CleaningEffect::CleaningEffect(platform::ClipLibrary& lib) {
    lib.build(*this, "CleaningEffect");
    setupOneShot(*this);
}

FoodClip::FoodClip(platform::ClipLibrary& lib) {
    lib.build(*this, "FoodClip");
    setupOneShot(*this);
}

CheckInBalloon::CheckInBalloon(platform::ClipLibrary& lib) {
    lib.build(*this, "CheckInBalloon");
    setMouseOff(*this);
    setupOneShot(*this);
}

ExpansionButton::ExpansionButton(platform::ClipLibrary& lib) {
    lib.build(*this, "ExpansionButton");
    setMouseOff(*this);
}

NightShade::NightShade(platform::ClipLibrary& lib) {
    lib.build(*this, "NightShade");
    setMouseOff(*this); // night taps reach the rooms and buttons beneath
    // Stops the clip whenever frame 1 runs, so it never plays on into frame 2 by itself; the owner
    // chooses the frame.
    addFrameScript(1, [this] { stop(); });
    gotoAndStop(1);
    stop();
}

RoomFocusClip::RoomFocusClip(platform::ClipLibrary& lib) {
    lib.build(*this, "RoomFocusClip");
    setMouseOff(*this);
    // Going back to frame 1 is enough to hide the focus frame.
    addFrameScript(1, [this] { visible = false; });
    gotoAndStop(1);
    visible = false;
}

// Each name must equal the one the class passes to lib.build in its constructor.
void registerInnClasses(platform::ClipLibrary& lib) {
    lib.registerClass<CharaField>("CharaField");
    lib.registerClass<Room>("Room");
    lib.registerClass<Guest>("Guest");
    lib.registerClass<Staff>("Staff");
    lib.registerClass<PointEffect>("PointEffect");
    lib.registerClass<Shujinkou>("Shujinkou");
    lib.registerClass<GarbageClip>("GarbageClip");
    lib.registerClass<CleaningEffect>("CleaningEffect");
    lib.registerClass<FoodClip>("FoodClip");
    lib.registerClass<CheckInBalloon>("CheckInBalloon");
    lib.registerClass<ExpansionButton>("ExpansionButton");
    lib.registerClass<NightShade>("NightShade");
    lib.registerClass<RoomFocusClip>("RoomFocusClip");
}

} // namespace vako
