// The save notice: a small panel of the dialog kit, laid over whatever scene runs, that tells
// the player when the progress may not be kept and why (a full disk, a save that cannot be
// written, an older save taken at the start), and when it is kept again. It takes no touches
// and goes by itself, so play goes on under it. It rests hidden and stopped on frame 1; a
// notice that comes while one shows waits for it to end.
#pragma once

#include "platform/clips.hpp"
#include "store/MyFileObject.hpp"

#include <deque>
#include <string>

namespace vako {

class SaveNotice : public platform::MovieClip {
  public:
    explicit SaveNotice(platform::ClipLibrary& lib);

    /// What the player reads for each trouble.
    [[nodiscard]] static std::string text(SaveTrouble trouble);
    /// Shows the notice (or queues it behind the one showing).
    void _open(SaveTrouble trouble);
    [[nodiscard]] bool showing() const { return visible; }

    platform::MovieClip* _in = nullptr;
    platform::TextField* info_text = nullptr;

  private:
    void show(SaveTrouble trouble);
    std::deque<SaveTrouble> m_waiting;
    double m_textTop = 0;
};

} // namespace vako
