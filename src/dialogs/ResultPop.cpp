/*
 * Presents a day's takings as lines that appear one after another along the clip's timeline. _open
 * writes the texts, hides the lines and starts playback; frame scripts then call showLine, which
 * queues each line in m_rising, and settleLines moves the queued lines into place on each
 * ENTER_FRAME. m_restY holds the resting heights that all of this measures from. A press jumps to
 * the end through _skip, and the last frame reveals the close button. _close must follow _open,
 * since it removes the listeners _open adds.
 */
#include "dialogs/ResultPop.hpp"

#include "common/AdSlot.hpp"
#include "dialogs/PopUtil.hpp"
#include "inn/StartScene.hpp"
#include "platform/event.hpp"

#include <algorithm>

namespace vako {

ResultPop::ResultPop(platform::ClipLibrary& lib) {
    lib.build(*this, "ResultPop");
    day_text = findChild<platform::TextField>(this, "day_text");
    day_plate = getChildByName("day_text_plate");
    checkIn_text = findChild<platform::TextField>(this, "checkIn_text");
    uriage_text = getChildByName("uriage_text");
    stayIncome_text = findChild<platform::TextField>(this, "stayIncome_text");
    serviceIncome_text = findChild<platform::TextField>(this, "serviceIncome_text");
    totalIncome_text = findChild<platform::TextField>(this, "totalIncome_text");
    total_line = getChildByName("total_line");
    close_btn = findChild<PopButton>(this, "close_btn");
    ad_300_250 = getChildByName("ad_300_250");
    // The marker only tells where the advert goes (a layout shows every child it builds).
    showObj(ad_300_250, false);
    tip_text =
        findChild<platform::TextField>(findChild<platform::DisplayObjectContainer>(this, "tip"), "tip_text");

    // Frame scripts set the pace of the reveal. The second argument of showLine asks for the
    // sound: stayIncome_text comes only five frames after uriage_text and appears silently.
    addFrameScript(5, [this] { showLine(day_text, true); });
    addFrameScript(15, [this] { showLine(checkIn_text, true); });
    addFrameScript(25, [this] { showLine(uriage_text, true); });
    addFrameScript(30, [this] { showLine(stayIncome_text, false); });
    addFrameScript(40, [this] { showLine(serviceIncome_text, true); });
    addFrameScript(50, [this] {
        showObj(total_line, true);
        showLine(totalIncome_text, true);
    });
    addFrameScript(LAST_FRAME, [this] {
        showObj(close_btn, true);
        stop();
    });
    // Resting heights are recorded once, before any animation moves a line. Reading them later
    // could catch a line in mid-rise and shift its place for good.
    for (auto* line : {static_cast<platform::DisplayObject*>(day_text),
                       static_cast<platform::DisplayObject*>(checkIn_text), uriage_text,
                       static_cast<platform::DisplayObject*>(stayIncome_text),
                       static_cast<platform::DisplayObject*>(serviceIncome_text),
                       static_cast<platform::DisplayObject*>(totalIncome_text), total_line})
        if (line) m_restY[line] = line->y;
    gotoAndStop(1);
    visible = false;
}

void ResultPop::_set(StartScene* parent) {
    parentMC = parent;
}

void ResultPop::_open(int day, int checkIns, int stay, int service) {
    dayCnt = day;
    checkIn = checkIns;
    stayIncome = stay;
    serviceIncome = service;
    totalIncome = stayIncome + serviceIncome;
    pop::setText(day_text, std::to_string(dayCnt) + "日目");
    pop::setText(checkIn_text, "りようしゃ：" + std::to_string(checkIn) + "めい");
    pop::setText(stayIncome_text, "しゅくはく：" + std::to_string(stayIncome) + "G");
    pop::setText(serviceIncome_text, "サービス：" + std::to_string(serviceIncome) + "G");
    pop::setText(totalIncome_text, "ごうけい：" + std::to_string(totalIncome) + "G");
    pop::setText(tip_text, pop::tipOfTheDay(dayCnt));
    // A run closed halfway may leave lines low and faint, so each returns to its resting height
    // and full opacity before the new run.
    m_rising.clear();
    for (auto& [line, restY] : m_restY) {
        line->y = restY;
        line->alpha = 1;
    }
    // The close button is hidden too, so the dialog cannot be closed with it until the last frame
    // or a skip shows it.
    for (auto* line : {static_cast<platform::DisplayObject*>(day_text),
                       static_cast<platform::DisplayObject*>(checkIn_text), uriage_text,
                       static_cast<platform::DisplayObject*>(stayIncome_text),
                       static_cast<platform::DisplayObject*>(serviceIncome_text),
                       static_cast<platform::DisplayObject*>(totalIncome_text), total_line,
                       static_cast<platform::DisplayObject*>(close_btn)})
        showObj(line, false);
    if (close_btn) close_btn->wire([this] { _close_btn(); }, pop::clicker(parentMC));
    addEventListener(platform::EventType::MOUSE_DOWN, this, [this](platform::Event&) { _skip(); });
    // _close must remove this listener: with two of them settleLines would run twice a frame and
    // the rise would take half the time.
    addEventListener(platform::EventType::ENTER_FRAME, this, [this](platform::Event&) { settleLines(); });
    m_open = true;
    visible = true;
    startAnime();
    // The slot is placed at each opening, before it is started.
    setAd();
    startAd();
}

void ResultPop::_close() {
    if (close_btn) close_btn->release();
    removeEventListener(platform::EventType::MOUSE_DOWN, this);
    removeEventListener(platform::EventType::ENTER_FRAME, this);
    m_rising.clear();
    m_open = false;
    stopAd();
    // Also halts a timeline that is still playing, so no later frame script brings lines up in the
    // hidden dialog.
    gotoAndStop(1);
    visible = false;
}

void ResultPop::startAnime() {
    gotoAndPlay(2);
}

void ResultPop::_skip() {
    // From the frame before the last there is nothing left worth skipping. The m_open test stops a
    // press that arrives after _close, when the clip is back on frame 1 and the frame test alone
    // would let it through.
    if (!m_open || currentFrame() >= LAST_FRAME - 1) return;
    // The jump passes over the frames whose scripts reveal the lines, so they have to be shown
    // here.
    showAll();
    // The last frame's script shows the close button and stops there.
    gotoAndStop(LAST_FRAME);
}

void ResultPop::showAll() {
    for (auto* line : {static_cast<platform::DisplayObject*>(day_text),
                       static_cast<platform::DisplayObject*>(checkIn_text), uriage_text,
                       static_cast<platform::DisplayObject*>(stayIncome_text),
                       static_cast<platform::DisplayObject*>(serviceIncome_text),
                       static_cast<platform::DisplayObject*>(totalIncome_text), total_line})
        showObj(line, true);
    // At once means at once: every line in its place.
    for (const auto& r : m_rising) {
        r.line->y = r.restY;
        r.line->alpha = 1;
    }
    m_rising.clear();
}

// Eases each line up over six frames, quickly at first and then slower. At frame 3, t is 0.5 and
// eased is 1 - 0.25 = 0.75, so the line sits 14 * 0.25 = 3.5 below its rest with alpha 0.75. At
// frame 6 eased is exactly 1.
void ResultPop::settleLines() {
    constexpr int kFrames = 6;
    constexpr double kRise = 14;
    for (auto& r : m_rising) {
        r.frame += 1;
        const double t = std::min(1.0, static_cast<double>(r.frame) / kFrames);
        const double eased = 1 - (1 - t) * (1 - t);
        r.line->y = r.restY + kRise * (1 - eased);
        r.line->alpha = eased;
    }
    // Removed only after the loop has placed them, so finished lines are left exactly at rest and
    // fully opaque.
    std::erase_if(m_rising, [](const Rising& r) { return r.frame >= kFrames; });
}

void ResultPop::showLine(platform::DisplayObject* line, bool talk) {
    showObj(line, true);
    if (line && m_restY.count(line)) {
        // This offset must equal kRise in settleLines, or the line would jump on its first step.
        // It is measured from the stored height, not the current one, so repeated calls do not
        // push the line lower.
        line->y = m_restY[line] + 14;
        line->alpha = 0;
        m_rising.push_back({line, m_restY[line], 0});
    }
    // Independent of the line itself: the sound plays even when the layout lacks that text.
    if (talk && parentMC) pop::play(parentMC->hanasuSound, parentMC->soundTransform100);
}

void ResultPop::_close_btn() {
    // No click call is needed, since _open wired the sound into the button along with this action.
    if (parentMC) parentMC->closeResultPop();
}

void ResultPop::setAd() {
    if (parentMC && parentMC->parentMC)
        pop::placeAd(parentMC->parentMC->getAd_300_250(), ad_300_250, this, AD_RELOAD_SEC);
}

void ResultPop::startAd() {
    if (parentMC && parentMC->parentMC)
        if (auto* ad = parentMC->parentMC->getAd_300_250()) ad->_start();
}

void ResultPop::stopAd() {
    if (parentMC && parentMC->parentMC)
        if (auto* ad = parentMC->parentMC->getAd_300_250()) ad->_stop();
}

} // namespace vako
