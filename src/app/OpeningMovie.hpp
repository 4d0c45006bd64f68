// The opening story clip: at least 538 frames at 24 per second, resting on frame 1 until the
// scene starts it. Its frame events change the music, pause for a tap (sixteen times, each with
// the page sound at full volume whatever the sound switch) and end the story.
#pragma once

#include "platform/clips.hpp"
#include "platform/services.hpp"

#include <array>
#include <memory>

namespace vako {

class MangaScene;

class OpeningMovie : public platform::MovieClip {
  public:
    explicit OpeningMovie(platform::ClipLibrary& lib);

    static constexpr std::array<int, 16> PAUSE_FRAMES{116, 117, 118, 248, 249, 291, 292, 382,
                                                      401, 408, 418, 419, 420, 465, 466, 494};
    static constexpr int END_FRAME = 538;

    /// The scene the clip reports to; set by the scene after building it.
    MangaScene* scene = nullptr;
    platform::Audio* audio = nullptr;
    /// Whether the clip waits for a tap.
    [[nodiscard]] bool waitingForTap() const { return m_waiting; }

  private:
    void pause();
    void tap();
    std::shared_ptr<platform::Sound> m_e1Sound;
    bool m_waiting = false;
};

} // namespace vako
