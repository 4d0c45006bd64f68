#include "app/OpeningMovie.hpp"

#include "app/MangaScene.hpp"
#include "platform/clips.hpp"

namespace vako {

OpeningMovie::OpeningMovie(platform::ClipLibrary& lib) {
    lib.build(*this, "OpeningMovie");
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] {
        if (scene) scene->setMainSound1();
    });
    addFrameScript(196, [this] {
        if (scene) scene->stopMainSound();
    });
    addFrameScript(233, [this] {
        if (scene) scene->setMainSound3();
    });
    for (int frame : PAUSE_FRAMES)
        addFrameScript(frame, [this] { pause(); });
    // While the last page is read, the inn is made ready.
    addFrameScript(PAUSE_FRAMES.back(), [this] {
        pause();
        if (scene) scene->prepareInn();
    });
    addFrameScript(END_FRAME, [this] {
        stop();
        if (scene) scene->endManga();
    });
}

void OpeningMovie::pause() {
    stop();
    // The page sound is heard even with the game's sound switched off.
    if (!m_e1Sound && audio) m_e1Sound = audio->sound("E1Sound");
    if (m_e1Sound) m_e1Sound->play(1.0);
    m_waiting = true;
    addEventListener(platform::EventType::MOUSE_DOWN, this, [this](platform::Event&) { tap(); });
}

void OpeningMovie::tap() {
    m_waiting = false;
    removeEventListener(platform::EventType::MOUSE_DOWN, this);
    // Runs the next frame's script at once: a pause there stops the clip again.
    gotoAndPlay(currentFrame() + 1);
}

} // namespace vako
