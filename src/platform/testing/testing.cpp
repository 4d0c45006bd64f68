// The fakes of platform/testing/testing.hpp.
#include "platform/testing/testing.hpp"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <system_error>

namespace vako::platform::fakes {

// A frame is 1000/24 ms, which is not whole, so the remainder is carried over. From a remainder of
// 0, three frames add 41, 42 and 42 ms, and 24 frames add exactly 1000.
void FakeClock::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        const int total = m_frameRemainder + 1000;
        m_now += total / 24;
        m_frameRemainder = total % 24;
    }
}

std::shared_ptr<SoundChannel> RecordingSound::play(double gain, int passes) {
    return m_audio.record(m_name, gain, passes);
}

std::shared_ptr<Sound> RecordingAudio::sound(const std::string& name) {
    return std::make_shared<RecordingSound>(*this, name);
}

std::shared_ptr<SoundChannel> RecordingAudio::record(const std::string& name, double gain, int passes) {
    auto channel = std::make_shared<RecordingChannel>(name, gain, passes);
    // Names listed in `music` share one slot: starting one stops the previous one. Other sounds
    // overlap freely.
    if (music.count(name)) {
        if (m_music) m_music->stop();
        m_music = channel;
    }
    plays.push_back({name, gain, passes, channel});
    return channel;
}

int RecordingAudio::count(const std::string& name) const {
    int n = 0;
    for (const auto& p : plays)
        n += p.name == name;
    return n;
}

// Searches from the newest play back. The pointer refers to an entry of `plays`, not to a copy, so
// use it before recording more; null means the name was never played.
const RecordingAudio::Play* RecordingAudio::last(const std::string& name) const {
    for (auto it = plays.rbegin(); it != plays.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::vector<std::shared_ptr<RecordingChannel>> RecordingAudio::playing() const {
    std::vector<std::shared_ptr<RecordingChannel>> out;
    for (const auto& p : plays)
        if (p.channel->playing()) out.push_back(p.channel);
    return out;
}

bool RecordingRenderer::drew(const std::string& what) const {
    for (const auto& d : draws)
        if (d.what == what) return true;
    return false;
}

namespace {

std::filesystem::path makeTempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto dir = base / ("vako-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        // False for a name that already exists, so the directory returned is always a new one; a
        // failure just leads to another random name.
        if (std::filesystem::create_directory(dir, ec)) {
            std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
            return dir;
        }
    }
    throw std::runtime_error("could not create a temporary storage directory");
}

} // namespace

TestPlatform::TestPlatform(std::filesystem::path assetsDir)
    : clips(std::move(assetsDir)), storageDir(makeTempDir()), m_previousStage(Stage::current()) {
    Stage::setCurrent(&stage);
}

TestPlatform::~TestPlatform() {
    // Leaves the current stage alone if someone else has replaced ours, and never puts back our
    // own, which is about to be destroyed.
    if (Stage::current() == &stage) Stage::setCurrent(m_previousStage == &stage ? nullptr : m_previousStage);
    std::error_code ec;
    std::filesystem::remove_all(storageDir, ec);
}

// Hands out pointers to this object's members, so it must outlive the Platform.
Platform TestPlatform::platform() {
    Platform p;
    p.stage = &stage;
    p.clips = &clips;
    p.clock = &clock;
    p.timers = &timers;
    p.device = &device;
    p.audio = &audio;
    p.log = &log;
    p.http = &http;
    p.webViews = &webViews;
    p.browser = &browser;
    p.storageDir = storageDir;
    return p;
}

// Time moves first, then due timers fire, then the stage runs and draws, so a frame sees what its
// timers did. With a frame rate of 0 only clock and timers advance.
void TestPlatform::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.advanceFrames(1);
        timers.fireDue();
        if (stage.frameRate() > 0) {
            stage.frame();
            stage.render(renderer);
        }
    }
}

// Runs whole frames and may overshoot: 100 ms from a remainder of 0 takes three frames and ends at
// 125.
void TestPlatform::runFor(std::int64_t ms) {
    const std::int64_t end = clock.nowMs() + ms;
    while (clock.nowMs() < end)
        step(1);
}

// Jumps in one go and runs no stage frames, unlike runFor.
void TestPlatform::advanceClock(std::int64_t ms) {
    clock.advance(ms);
    timers.fireDue();
}

Point TestPlatform::tap(const DisplayObject& obj) {
    const auto* clip = dynamic_cast<const MovieClip*>(&obj);
    // A clip's hit area, when set, replaces its own bounds. An area at x 10 with width 40 is
    // tapped at x 30.
    const DisplayObject& area = clip && clip->hitArea ? *clip->hitArea : obj;
    const Rect b = area.getBounds(nullptr);
    const Point centre{b.x + b.width / 2, b.y + b.height / 2};
    tap(centre.x, centre.y);
    return centre;
}

void TestPlatform::drag(Point from, Point to, int frames) {
    // At least one frame, which also keeps the division below from being by zero.
    frames = std::max(frames, 1);
    press(from.x, from.y);
    for (int i = 1; i <= frames; ++i) {
        // Stepping before each move puts every move in a frame of its own. Going from x 0 to 100
        // in 4 frames visits 25, 50, 75 and 100, and the release follows with no further step.
        step(1);
        const double t = double(i) / frames;
        move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    release(to.x, to.y);
}

} // namespace vako::platform::fakes
