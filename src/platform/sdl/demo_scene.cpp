/*
 * The constructor builds the display list and wires the listeners; from then on the scene runs on
 * events. A press on the bell goes to ring(), while a press on the guest stores a grab offset that
 * the ENTER_FRAME listener feeds to dragTo() until the pointer comes up. The guest's frame scripts
 * swap its pictures and count a hop on frame 4. Both counts reach the screen through showCounts(),
 * so whatever changes one must call it.
 */
#include "platform/sdl/demo_scene.hpp"

#include <algorithm>

namespace vako::platform::sdl {

namespace {
std::shared_ptr<TextField> text(const std::string& s, double x, double y, double w, double size,
                                std::uint32_t color, TextAlign align = TextAlign::Center) {
    auto t = std::make_shared<TextField>();
    t->text = s;
    t->x = x;
    t->y = y;
    t->width_ = w;
    t->height_ = size * 3;
    t->size = size;
    t->textColor = color;
    t->align = align;
    return t;
}
} // namespace

DemoScene::DemoScene(Platform& platform) : m_platform(platform) {
    ClipLibrary& lib = *platform.clips;
    m_bellSound = platform.audio->sound("BellSound");

    auto backdrop = lib.picture("demo/backdrop.svg");
    backdrop->mouseEnabled = false;
    addChild(backdrop);

    auto title = text("やどやへようこそ！", 0, 40, 640, 48, 0x5A3520);
    title->outline = 3;
    title->outlineColor = 0xFFFAF0;
    addChild(title);

    auto panel = lib.picture("demo/panel.svg");
    panel->x = 40;
    panel->y = 400;
    panel->mouseEnabled = false;
    addChild(panel);
    auto help = text("ベルをおすとおとがなります。おきゃくさんはドラッグしてうごかせます。", 72, 428, 500, 26,
                     0x4A2C1A, TextAlign::Left);
    help->multiline = true;
    help->wordWrap = true;
    help->leading = 10;
    addChild(help);

    m_counter = text("", 40, 664, 560, 26, 0x5A3520);
    addChild(m_counter);

    m_bell = std::make_shared<MovieClip>();
    m_bell->name = "bell_btn";
    m_bell->x = BELL_X;
    m_bell->y = BELL_Y;
    m_bell->mouseChildren = false;
    m_bell->addChild(lib.picture("demo/button.svg"));
    // The box runs from x -70 to 120, so the centred label sits 25 to the right of the bell's
    // origin.
    auto label = text("ベルをならす", -70, -22, 190, 28, 0xFFFFFF);
    label->outline = 2;
    label->outlineColor = 0x9A4E22;
    m_bell->addChild(label);
    addChild(m_bell);
    // Buttons act when the finger goes down.
    m_bell->addEventListener(EventType::MOUSE_DOWN, this, [this](Event&) { ring(); });

    m_guest = std::make_shared<MovieClip>();
    m_guest->name = "guest_mc";
    m_guest->x = GUEST_X;
    m_guest->y = GUEST_Y;
    m_guest->mouseChildren = false;
    m_guest->setTotalFrames(4);
    std::vector<std::shared_ptr<Picture>> frames;
    for (int f = 1; f <= 4; ++f) {
        frames.push_back(lib.picture("demo/guest" + std::to_string(f) + ".svg"));
        frames.back()->visible = f == 1;
        m_guest->addChild(frames.back());
    }
    // Each script holds its own copy of the picture pointers. Frame 3 shows frames[2] and hides
    // the other three.
    for (int f = 1; f <= 4; ++f) {
        m_guest->addFrameScript(f, [this, frames, f] {
            for (int i = 0; i < 4; ++i)
                frames[i]->visible = i == f - 1;
            if (f == 4) {
                ++m_hops;
                showCounts();
            }
        });
    }
    addChild(m_guest);

    m_guest->addEventListener(EventType::MOUSE_DOWN, this, [this](Event& e) {
        m_dragging = true;
        // Keeping the offset stops the guest from jumping to the pointer: grabbed at (300, 780)
        // while at (320, 800) it stores (20, 20).
        m_grab = {m_guest->x - e.stageX, m_guest->y - e.stageY};
    });
    // The drag follows the pointer each frame and ends wherever the finger comes up.
    addEventListener(EventType::ENTER_FRAME, this, [this](Event&) {
        if (!m_dragging) return;
        if (Stage* st = stage()) dragTo(st->pointer().x, st->pointer().y);
    });
    addEventListener(EventType::MOUSE_UP, this, [this](Event&) { m_dragging = false; });
    // The stage also hears a release that happens away from the scene's own children; hearing one
    // release twice does no harm.
    if (platform.stage) {
        platform.stage->addEventListener(EventType::MOUSE_UP, this, [this](Event&) { m_dragging = false; });
    }
    showCounts();
}

DemoScene::~DemoScene() {
    // The stage's listener captures this, so it has to go before the scene does.
    if (m_platform.stage) m_platform.stage->removeAllListenersOf(this);
}

void DemoScene::ring() {
    ++m_rings;
    m_bellSound->play(2.5);
    // Odd rings leave the bell at 0.94 and even ones at full size; no timer restores it.
    m_bell->scaleX = m_bell->scaleY = m_rings % 2 ? 0.94 : 1.0;
    showCounts();
}

void DemoScene::showCounts() {
    m_counter->text =
        "ベル：" + std::to_string(m_rings) + "かい　ジャンプ：" + std::to_string(m_hops) + "かい";
}

void DemoScene::dragTo(double stageX, double stageY) {
    // The limits apply to the guest's position, not the pointer: stage x 700 with a grab of 20
    // gives 720, held at 600.
    m_guest->x = std::clamp(stageX + m_grab.x, 40.0, 600.0);
    m_guest->y = std::clamp(stageY + m_grab.y, 200.0, 940.0);
}

} // namespace vako::platform::sdl
