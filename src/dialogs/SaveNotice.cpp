#include "dialogs/SaveNotice.hpp"

#include "inn/ClipUtil.hpp"

#include <algorithm>

namespace vako {

namespace {
// More than this many waiting notices only repeat what the player will read anyway.
constexpr std::size_t WAITING_MAX = 3;
// The text box holds three lines; a shorter text is moved down by half a line for each line it
// lacks, so that it stands in the middle of the paper.
constexpr int LINES_MAX = 3;
} // namespace

SaveNotice::SaveNotice(platform::ClipLibrary& lib) {
    lib.build(*this, "SaveNotice");
    name = "save_notice";
    _in = findChild<platform::MovieClip>(this, "_in");
    info_text = findChild<platform::TextField>(_in, "info_text");
    if (info_text) m_textTop = info_text->y;
    setMouseOff(*this);
    setupOneShot(*this);
    addFrameScript(totalFrames(), [this] {
        if (m_waiting.empty()) return;
        const SaveTrouble next = m_waiting.front();
        m_waiting.pop_front();
        show(next);
    });
}

std::string SaveNotice::text(SaveTrouble trouble) {
    // Broken by hand: kana wrap anywhere, and a word cut in two reads badly.
    switch (trouble) {
    case SaveTrouble::Recovered:
        return "セーブデータの ほぞんが\nもとに もどりました。\nしんこうは また ほぞんされます。";
    case SaveTrouble::DiskFull:
        return "ディスクがいっぱいのため、\nしんこうが ほぞんされていません。\nあきができれば、また "
               "ほぞんします。";
    case SaveTrouble::NotWritable:
        return "セーブデータに かきこめないため、\nしんこうが ほぞんされていません。";
    case SaveTrouble::WriteFailed:
        return "かきこみに しっぱいしたため、\nしんこうが ほぞんされて\nいないかもしれません。";
    case SaveTrouble::OlderCopy:
        return "さいごのセーブが よめないため、\nひとつまえの セーブから\nつづけます。";
    case SaveTrouble::Unreadable:
        return "セーブデータが よめないため、\nこんかいの しんこうは\nほぞんされません。";
    }
    return "";
}

void SaveNotice::_open(SaveTrouble trouble) {
    if (!showing()) {
        show(trouble);
        return;
    }
    if (m_waiting.size() < WAITING_MAX) m_waiting.push_back(trouble);
}

void SaveNotice::show(SaveTrouble trouble) {
    if (info_text) {
        info_text->text = text(trouble);
        const auto breaks = std::count(info_text->text.begin(), info_text->text.end(), '\n');
        const int lines = std::clamp(static_cast<int>(breaks) + 1, 1, LINES_MAX);
        const double lineHeight = info_text->size + info_text->leading;
        info_text->y = m_textTop + (LINES_MAX - lines) * lineHeight / 2;
    }
    gotoAndPlay(2);
}

} // namespace vako
