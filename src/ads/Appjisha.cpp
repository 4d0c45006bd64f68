/*
 * Builds a promotion overlay from library clips, stretches its 640 x 960 layout to the visible
 * screen and leaves the page itself to an AdAppJisha. _start opens the overlay, the page answers
 * through _complete or _error, and call_stop closes it and tells the controller. While closed it
 * stays parked, and stat remembers whether a page has passed (2) or failed (9).
 */
#include "ads/Appjisha.hpp"

#include "ads/AdHost.hpp"
#include "platform/platform.hpp"

namespace vako {

Appjisha::Display Appjisha::visibleDisplay(int RX, int RY, const std::string& osName, int SW, int SH) {
    Display d{SW, SH};
    // Windows and unusable screen sizes keep the plain stage size. Otherwise one side grows: on a
    // 640 x 960 stage, 1080 x 1920 gives a height of 1137 and 1536 x 2048 a width of 720.
    if (osName.find("Windows") != std::string::npos || RX <= 0 || RY <= 0) return d;
    // RY / RX against SH / SW, compared exactly.
    const long long lhs = static_cast<long long>(RY) * SW, rhs = static_cast<long long>(SH) * RX;
    if (lhs < rhs)
        d.width = static_cast<int>(static_cast<double>(RX) / RY * SH);
    else if (lhs > rhs)
        d.height = static_cast<int>(static_cast<double>(RY) / RX * SW);
    return d;
}

Appjisha::Appjisha(AdHost& oyaMain, platform::Stage* /*stage*/, std::string domain, int appID,
                   std::string vNo, int kindNo, std::string haikeiPic, std::string closePic,
                   std::string mojiPic)
    : oya(oyaMain), kind(kindNo) {
    name = kind == 1 ? "ad_appJisha" : "ad_appPro";
    platform::ClipLibrary& lib = oya.clips();
    lib.build(*this, "Appjisha");
    stop();
    _in = &child<platform::DisplayObject>("_in");
    loading = &child<platform::DisplayObject>("loading");
    auto holder = [&lib](const std::string& childName, const std::string& def) {
        auto clip = std::make_shared<platform::MovieClip>();
        clip->name = childName;
        lib.build(*clip, def);
        clip->stop();
        return clip;
    };
    auto h = holder("haikei", haikeiPic);
    auto c = holder("close_btn", closePic);
    auto m = holder("moji", mojiPic);
    haikei = h.get();
    close_btn = c.get();
    moji = m.get();
    // Index 0 puts the background behind the clip's own children; the close button is added last
    // and so lies on top.
    addChildAt(h, 0);
    addChild(m);
    addChild(c);

    const platform::Device* device = oya.platform().device;
    const Display d = device ? visibleDisplay(device->screenWidth(), device->screenHeight(), device->osName())
                             : Display{640, 960};
    displayWidth = d.width;
    displaynHeight = d.height;
    // A visible height of 1137 gives up = 88 and a frame 1017 high; a visible width of 720 gives
    // side = 40 and a frame 700 wide.
    const int up = (displaynHeight - 960) / 2;
    const int side = (displayWidth - 640) / 2;
    close_btn->y -= up;
    close_btn->x += side;
    moji->y -= up;
    moji->x -= side;
    _in->y -= up;
    _in->x -= side;
    _in->setWidth(displayWidth - 20);
    _in->setHeight(displaynHeight - 120);

    // The height sent to the page repeats the frame height set above, so the two have to change
    // together.
    adUrl = domain + "/prof/index_ver3.php?app_id=" + std::to_string(appID) + "&v_no=" + vNo +
            "&width=620&height=" + std::to_string(displaynHeight - 120);
    adZengamen = std::make_unique<AdAppJisha>(*this, adUrl);
    close_btn->addEventListener(platform::EventType::MOUSE_DOWN, this,
                                [this](platform::Event&) { call_stop(0); });
    loading->visible = false;
    x = PARKED;
    y = PARKED;
    // Must follow the resizing of _in, whose position and size are read here.
    adZengamen->_set();
}

Appjisha::~Appjisha() {
    if (close_btn) close_btn->removeAllListenersOf(this);
}

void Appjisha::_start() {
    // Moves the overlay to the top of its parent's children, above its siblings.
    if (auto* up = parent()) up->setChildIndex(this, up->numChildren() - 1);
    x = 0;
    y = 0;
    if (stat != 2) loading->visible = true;
    // _complete or _error can run inside this call, so the position and the loading indicator are
    // set beforehand.
    adZengamen->_start();
}

void Appjisha::_complete() {
    // The page calls this only while its StartFlg is 1, so a load that ends after call_stop does
    // not bring the overlay back.
    loading->visible = false;
    stat = 2;
    x = 0;
    y = 0;
}

void Appjisha::_error() {
    // The overlay stays with its loading indicator until the player closes it.
    stat = 9;
}

void Appjisha::call_stop(int flg) {
    x = PARKED;
    y = PARKED;
    adZengamen->_stop();
    oya.call_appJisha_stop(flg);
}

} // namespace vako
