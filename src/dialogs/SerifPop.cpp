/*
 * Steps one conversation through serifCnt, the index of the next field to show. _set hands over
 * the scene, the store and the two shared arrays, without which nothing is recorded or paid; _open
 * then picks the kind from the conversation number, wires the touches and shows field 0. A tap on
 * the frame or an answer button leads to _nextStr, which shows a field and moves serifCnt on, or
 * jumps it to SERIF_CNT_MAX when nothing may follow. The call after that reaches finish, which
 * records, closes, pays and reports to the scene in that order.
 */
#include "dialogs/SerifPop.hpp"

#include "dialogs/PopButton.hpp"
#include "inn/CharaField.hpp"
#include "inn/ClipUtil.hpp"
#include "inn/StartScene.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <algorithm>
#include <charconv>

namespace vako {

namespace {
// The question is put by the innkeeper, not spoken by a guest: it reads in the night's blue.
constexpr std::uint32_t kQuestionColor = 0x2f3f73;
// A room whose centre stands higher on the screen than this has the box below it; a room lower
// down has it above.
constexpr double kBoxFlipY = 480;
// How far up the box moves to stand above a low room: its top just under the status board,
// clear of the sound button on the board's second row.
constexpr double kBoxRaise = 404;

int parseCount(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars stops at the first character it cannot use and skips no leading blanks, so end
    // must reach last: "12" gives 12, while "12a", " 12", an empty text, a negative number and one
    // too large for int give 0.
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || value < 0) return 0;
    return value;
}
} // namespace

SerifPop::SerifPop(platform::ClipLibrary& lib) {
    lib.build(*this, "SerifPop");
    msg_text = findChild<platform::TextField>(this, "msg_text");
    serif_waku = findChild<platform::MovieClip>(this, "serif_waku");
    _cursor = findChild<platform::MovieClip>(this, "_cursor");
    yes_btn = findChild<PopButton>(this, "yes_btn");
    no_btn = findChild<PopButton>(this, "no_btn");
    if (msg_text) {
        msg_text->mouseEnabled = false;
        m_lineColor = msg_text->textColor;
    }
    if (_cursor) setMouseOff(*_cursor);
    if (serif_waku) serif_waku->gotoAndStop(1);
    // Keeps the drawn y of the box's pieces once, so that placeBox works from it at each opening
    // and not from wherever the pieces stand by then.
    for (const auto& c : children())
        if (c->name != "shield") m_box.emplace_back(c.get(), c->y);
    stop();
    _ini();
}

SerifPop::~SerifPop() {
    // The frame's listener captures this, so it has to go before the object does.
    unwire();
}

// comp and kidoku are kept by address, not copied: both must outlive this dialogue, and a raised
// record goes straight into the caller's array.
void SerifPop::_set(StartScene* parent, std::shared_ptr<MyFileObject> store, CompArray& comp,
                    KidokuArray& kidoku) {
    parentMC = parent;
    so = std::move(store);
    serifCompArray = &comp;
    roomSerifKidokuArray = &kidoku;
}

void SerifPop::_ini() {
    roomNo = -1;
    serifNo = -1;
    serifArray = {};
    serifType = 1;
    seikai = 0;
    houshuType = 0;
    houshuSize = 0;
    houshuFlg = 0;
    selectYN = 0;
    serifCnt = 0;
    if (msg_text) msg_text->text.clear();
    delYesNo();
}

SerifPop::Houshu SerifPop::readHoushu(const std::string& code, const std::string& size) {
    Houshu h;
    switch (parseCount(code)) {
    case 1:
        h = {1, 0, 0};
        break;
    case 2:
        h = {2, 0, 0};
        break;
    case 3:
        h = {1, 1, 0};
        break;
    case 4:
        h = {2, 1, 0};
        break;
    default:
        return h; // code 0, another number or not a number: nothing to earn
    }
    // Reached only for codes 1 to 4. Code "3" with size "10" gives seikai 1, houshuType 1 and
    // houshuSize 10: yes earns a star reward of size 10.
    h.houshuSize = parseCount(size);
    return h;
}

int SerifPop::compCount(const CompArray& records) {
    int count = 0;
    for (int v : records) {
        if (v == 1 || v == 10)
            count += 1;
        else if (v == 11)
            count += 2;
    }
    return count;
}

void SerifPop::_open(int room, int serif) {
    // Bad numbers leave before any state changes, since both serve as array indexes later on.
    if (room < 0 || room >= GamePro::ROOM_NUM_MAX) return;
    if (serif < 0 || serif >= GuestPro::SERIF_NUM_MAX) return;
    roomNo = room;
    serifNo = serif;
    serifArray = GuestPro::getGuestSerif(serif);
    visible = true;
    serifCnt = 0;
    houshuFlg = 0;
    selectYN = 0;
    seikai = 0;
    houshuType = 0;
    houshuSize = 0;
    // The flag belongs to the room, so once set it silences whatever conversation is passed in.
    // The serifNo of -1 then makes finish skip the record, the banner and the blackout.
    const bool heard = roomSerifKidokuArray && (*roomSerifKidokuArray)[room] != 0;
    if (!heard) {
        // Conversation numbers lie in three runs, questions, remarks, couple scenes, so two bounds
        // settle the kind. Only a question reads the reward fields; the others keep the zeros set
        // above.
        if (serif < GuestPro::SERIF_HITOKOTO_START) {
            serifType = 0;
            const Houshu h = readHoushu(serifArray[GuestPro::HOUSHU_TYPE], serifArray[GuestPro::HOUSHU_SIZE]);
            seikai = h.seikai;
            houshuType = h.houshuType;
            houshuSize = h.houshuSize;
        } else if (serif < GuestPro::SERIF_ICHA_START) {
            serifType = 1;
        } else {
            serifType = 2;
        }
    } else {
        // Already heard tonight: the guest sleeps, and there is nothing more to hear or earn.
        serifNo = -1;
        serifArray = {"zzz...", "", "", "", "", ""};
        serifType = 1;
    }
    // placeBox needs roomNo and setLook needs serifType, so both wait until the kind is chosen.
    placeBox();
    wire();
    if (msg_text) msg_text->text.clear();
    delYesNo();
    setLook(false);
    _nextStr();
}

void SerifPop::_close() {
    unwire();
    delYesNo();
}

void SerifPop::_nextStr() {
    if (serifCnt >= SERIF_CNT_MAX) {
        finish();
        return;
    }
    dispStr(serifArray[serifCnt]);
    switch (serifType) {
    case 0:
        if (serifCnt == GuestPro::SERIF_FIRST) {
            showCursor(true);
        } else if (serifCnt == GuestPro::SERIF_QUESTION) {
            showCursor(false);
            setLook(true);
            setYesNo();
        } else {
            setLook(false);
            delYesNo();
            if ((serifCnt == GuestPro::SERIF_YES && seikai == 1) ||
                (serifCnt == GuestPro::SERIF_NO && seikai == 2))
                houshuFlg = 1;
            // The shared increment below turns this 3 into 4, so the next tap finishes and does
            // not go on to another field.
            serifCnt = SERIF_CNT_MAX - 1;
        }
        break;
    case 1:
        serifCnt = SERIF_CNT_MAX - 1;
        break;
    default: {
        const int next = serifCnt + 1;
        // Looks one page ahead so the marker is right while the current page shows. With fields 0
        // and 1 filled and 2 empty, showing field 1 finds next = 2 empty, hides the marker and
        // ends on the next tap.
        if (next >= SERIF_CNT_MAX || serifArray[next].empty()) {
            serifCnt = SERIF_CNT_MAX - 1;
            showCursor(false);
        } else {
            showCursor(true);
        }
        break;
    }
    }
    ++serifCnt;
}

void SerifPop::dispStr(const std::string& str) {
    if (parentMC) parentMC->playSound(parentMC->hanasuSound, parentMC->soundTransform100);
    if (msg_text) msg_text->text = str;
}

void SerifPop::setYesNo() {
    showObj(yes_btn, true);
    showObj(no_btn, true);
}

void SerifPop::delYesNo() {
    showObj(yes_btn, false);
    showObj(no_btn, false);
}

void SerifPop::showCursor(bool shown) {
    showObj(_cursor, shown);
}

void SerifPop::setLook(bool question) {
    // The frame's pages: 1 a guest's line, 2 the innkeeper's question, 3 a couple scene.
    const int page = question ? 2 : serifType == 2 ? 3 : 1;
    // A frame clip drawn with fewer pages rests on its last one.
    if (serif_waku) serif_waku->gotoAndStop(std::min(page, serif_waku->totalFrames()));
    if (msg_text) msg_text->textColor = question ? kQuestionColor : m_lineColor;
}

void SerifPop::placeBox() {
    double roomY = 0;
    if (parentMC && parentMC->chara_field)
        roomY = parentMC->chara_field->getRoomY(roomNo) + parentMC->chara_field->y;
    // A room at 500 gives dy = -404, so a piece drawn at 600 goes to 196; a room at 300 leaves it
    // at 600.
    const double dy = roomY >= kBoxFlipY ? -kBoxRaise : 0;
    for (auto& [obj, y] : m_box)
        obj->y = y + dy;
}

// ---- Touches ----

void SerifPop::click() {
    if (parentMC) parentMC->playSound(parentMC->clickSound, parentMC->clickSoundTransform);
}

void SerifPop::_serif_waku() {
    // The question waits for yes or no.
    if (serifType == 0 && serifCnt == GuestPro::SERIF_YES) return;
    // The test above relies on SERIF_YES being the index right after SERIF_QUESTION, where
    // serifCnt stands once the question shows. After a reply serifCnt is 4, so the tap passes and
    // finishes.
    click();
    _nextStr();
}

void SerifPop::_yes_btn() {
    click();
    serifCnt = GuestPro::SERIF_YES;
    selectYN = 0;
    _nextStr();
}

void SerifPop::_no_btn() {
    click();
    // Jumps past the yes reply; selectYN then tells raiseRecord which half of the record to raise.
    serifCnt = GuestPro::SERIF_NO;
    selectYN = 1;
    _nextStr();
}

void SerifPop::wire() {
    // A second _open without a _close between would otherwise add another frame listener, and one
    // tap would turn two pages.
    if (m_wired) return;
    m_wired = true;
    auto onDown = [this](platform::DisplayObject* target, void (SerifPop::*handler)()) {
        if (!target) return;
        target->addEventListener(platform::EventType::MOUSE_DOWN, this,
                                 [this, handler](platform::Event&) { (this->*handler)(); });
    };
    onDown(serif_waku, &SerifPop::_serif_waku);
    if (yes_btn) yes_btn->wire([this] { _yes_btn(); });
    if (no_btn) no_btn->wire([this] { _no_btn(); });
}

void SerifPop::unwire() {
    if (!m_wired) return;
    m_wired = false;
    if (serif_waku) serif_waku->removeAllListenersOf(this);
    if (yes_btn) yes_btn->release();
    if (no_btn) no_btn->release();
}

// ---- Finishing ----

bool SerifPop::raiseRecord() {
    int& v = (*serifCompArray)[serifNo];
    const int before = v;
    if (serifType == 0) {
        // Yes counts in the tens and no in the units, so answers from separate visits add up: 0
        // becomes 10 after a yes, then 11 after a later no. Repeating an answer changes nothing.
        if (selectYN == 0) {
            if (v < 10) v += 10;
        } else if (v == 0 || v == 10) {
            v += 1;
        }
    } else if (v < 1) {
        v += 1;
    }
    if (so) {
        so->data[keys::serifCompArray(serifNo)] = v;
        so->flush();
    }
    return v != before;
}

void SerifPop::finish() {
    // Everything below may reopen this dialogue or replace the scene's state, so take the
    // values first.
    const int room = roomNo;
    const int serif = serifNo;
    const bool earned = houshuFlg == 1;
    const int type = houshuType;
    const int size = houshuSize;
    bool rose = false;
    // Runs before the scene closes the dialogue, because raiseRecord reads serifNo, serifType and
    // selectYN from the members. Without the array rose stays false, which also guards the
    // dereference below.
    if (serif >= 0 && serifCompArray) rose = raiseRecord();
    if (parentMC) parentMC->closeSerifPop();
    if (!parentMC) _close();
    if (earned && parentMC) parentMC->addHoushu(room, type, size);
    if (serif >= GuestPro::SERIF_ICHA_START && parentMC) parentMC->openBlackoutPop(room);
    if (rose && parentMC) {
        const int count = compCount(*serifCompArray);
        const double max = GuestPro::SERIF_COUNT_MAX;
        // A rise from 0, 1 or 10 adds exactly one to the count, so count - 1 is the figure before
        // it. If the maximum were 200, a count of 12 would move the banner from 5.5 to 6 percent;
        // max is a double so the division keeps its fraction.
        parentMC->dispCompPer((count - 1) / max * 100, count / max * 100);
    }
}

} // namespace vako
