/*
 * Small helpers that dialogs call with pointers that may be null: a missing sound, preset, scene,
 * field, slot or marker makes the call do nothing.
 */
#include "dialogs/PopUtil.hpp"

#include "common/AdSlot.hpp"
#include "common/SoundTransform.hpp"
#include "inn/StartScene.hpp"

#include <array>
#include <cmath>

namespace vako::pop {

void play(const std::shared_ptr<platform::Sound>& sound, const SoundTransform* transform) {
    if (sound && transform) sound->play(transform->volume);
}

void click(const StartScene* scene) {
    if (scene) play(scene->clickSound, scene->clickSoundTransform);
}

PopButton::Action clicker(const StartScene* scene) {
    // The scene is captured as a raw pointer, so it must outlive the returned action or the button
    // must be released first.
    return [scene] { click(scene); };
}

void setText(platform::TextField* field, const std::string& text) {
    if (field) field->text = text;
}

void placeAd(AdSlot* slot, const platform::DisplayObject* marker, const platform::DisplayObject* dialog,
             int reloadSec) {
    if (!slot || !marker) return;
    const platform::Rect r = marker->getBounds(dialog);
    // Position and size are rounded separately, so the right edge can land a pixel off: x 10.4 and
    // width 20.4 give 10 + 20 = 30, not 31.
    slot->_setOnly(static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                   static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height)),
                   reloadSec);
}

const std::string& tipOfTheDay(int n) {
    static const std::array<std::string, 8> tips = {
        "へやを リフォームすると\n1ぱくの ねだんが\nあがるよ。",
        "スタッフが おおいと\nおそうじも ごはんも\nはやく とどくよ。",
        "7にちに 1ど\nVIPデーが くるよ。\nねだんは 10ばい！",
        "よるは へやの「みみ」\nボタンで おきゃくさんの\nはなしを きいてみよう。",
        "へやが ぜんぶ うまったら\nスキップで ゆうがたまで\nとばせるよ。",
        "りようしゃが ふえると\nきねんの おいわいきんが\nもらえるよ。",
        "ぞうちくで へやを\nふやすと、おきゃくさんも\nふえるよ。",
        "こまったら メニューの\n「ヘルプ」を みてね。",
    };
    // The second remainder keeps negative days in range: -1 gives -1 + 8 = 7, the last tip, while
    // 9 gives 1.
    const int i =
        ((n % static_cast<int>(tips.size())) + static_cast<int>(tips.size())) % static_cast<int>(tips.size());
    return tips[static_cast<std::size_t>(i)];
}

} // namespace vako::pop
