#include "platform/sdl/sdl_app.hpp"

#include "platform/sdl/null_audio.hpp"
#include "platform/sdl/storage_dir.hpp"
#include "platform/sdl/svg_raster.hpp"

#include <SDL_ttf.h>
#include <algorithm>
#include <malloc.h>
#include <stdexcept>
#include <unordered_set>

// The desktop sound backend lives beside this file; until it is there, sounds are silent.
#if __has_include("platform/sdl/audio.hpp")
#include "platform/sdl/audio.hpp"
#define VAKO_HAVE_SDL_AUDIO 1
#endif

namespace vako::platform::sdl {

namespace {
constexpr Uint32 SDL_PARTS = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

// One heap for every thread, set before any thread starts (the sound backend's may start
// before the platform): a raster worker's heap of its own would keep the pages of the largest
// pictures' scratch buffers on top of what the frame loop's heap keeps.
[[maybe_unused]] const bool ONE_HEAP = ::mallopt(M_ARENA_MAX, 1) == 1;
// Big blocks (picture textures) stay in the heap, whose mapped memory is read a little past
// its blocks' ends without harm; but the free memory at its top goes back to the system once
// there are 8 MB of it, not when there are twice the largest block freed so far (up to 64 MB):
// a scene's worth of freed textures would otherwise stay resident under the next scene's.
[[maybe_unused]] const bool BIG_IN_HEAP = ::mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1;
[[maybe_unused]] const bool TRIM_TOP = ::mallopt(M_TRIM_THRESHOLD, 8 << 20) == 1;
} // namespace

SdlLibraries::SdlLibraries(bool headless) {
    // Rendering straight into the window surface saves 7 to 10 ms a present in software.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Counted per subsystem, so that two platforms (a test's) may live at once.
    if (SDL_InitSubSystem(SDL_PARTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(SDL_PARTS);
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

SdlLibraries::~SdlLibraries() {
    TTF_Quit();
    SDL_QuitSubSystem(SDL_PARTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

SdlApp::SdlApp(AppOptions options)
    : m_options(std::move(options)), m_libraries(m_options.headless),
      m_clock(m_options.clock ? m_options.clock : &m_steady) {
    // The save comes first: a second copy is turned away before it shows anything.
    if (m_options.storageDir.empty()) {
        m_storageDir = appStorageDir();
    } else {
        ensurePrivateDir(m_options.storageDir);
        m_storageDir = m_options.storageDir;
    }
    if (m_options.lockStorage) m_lock = std::make_unique<storage::StorageLock>(m_storageDir);
    m_window = std::make_unique<SdlWindow>(WindowOptions{
        m_options.headless, m_options.width, m_options.height, m_options.title, m_options.renderer});
    if (!m_window->rendererNote().empty()) stderrLog().line("renderer: " + m_window->rendererNote());
    m_renderer =
        std::make_unique<SdlRenderer>(m_window->renderer(), m_options.assetsDir / "pictures", &stderrLog());
    m_renderer->setView(m_window->view());
    int threads = m_options.rasterThreads;
    // One worker: scenes are prepared ahead, so rasters seldom queue; each more worker would
    // keep its own font and cache memory (about 13 MB) for little gain.
    if (threads < 0) threads = 1;
    m_renderer->setRasterThreads(threads);
    if (!m_options.headless) setWindowIcon();
    m_device = std::make_unique<SdlDevice>(m_window->window());
    m_timers = std::make_unique<Timers>(*m_clock);
#ifdef VAKO_HAVE_SDL_AUDIO
    if (m_options.sound && !m_options.audio) {
        try {
            m_audio = std::make_unique<SdlAudio>(m_options.assetsDir, stderrLog());
        } catch (const std::exception& e) {
            // A machine without a sound device still plays, silently.
            stderrLog().line(std::string("sound off: ") + e.what());
        }
    }
#endif
    if (!m_audio) m_audio = std::make_unique<NullAudio>(); // headless, or no sound backend
    m_clips = std::make_unique<ClipLibrary>(m_options.assetsDir);
    m_stage = std::make_shared<Stage>();
    Stage::setCurrent(m_stage.get());
    m_http = std::make_unique<net::CurlHttp>(&stderrLog());
    m_browser = std::make_unique<net::XdgBrowser>(&stderrLog(), m_options.browserProgram);
    m_webViews = std::make_unique<SdlWebViews>(m_window->renderer(), *m_http, &stderrLog());

    m_platform.stage = m_stage.get();
    m_platform.clips = m_clips.get();
    m_platform.clock = m_clock;
    m_platform.timers = m_timers.get();
    m_platform.device = m_device.get();
    m_platform.audio = m_options.audio ? m_options.audio : m_audio.get();
    m_platform.log = &stderrLog();
    m_platform.http = m_http.get();
    m_platform.webViews = m_webViews.get();
    m_platform.browser = m_browser.get();
    m_platform.storageDir = m_storageDir;
    m_platform.input = &m_input;
    m_wait = [](SDL_Event& event, std::int64_t ms) {
        if (ms < 0) return SDL_WaitEvent(&event) == 1;
        if (ms == 0) return SDL_PollEvent(&event) == 1;
        return SDL_WaitEventTimeout(&event, static_cast<int>(std::min<std::int64_t>(ms, 1 << 30))) == 1;
    };
}

SdlApp::~SdlApp() {
    if (Stage::current() == m_stage.get()) Stage::setCurrent(nullptr);
    // The game's objects may still hold children of the stage; free the tree before SDL goes.
    m_stage.reset();
    m_webViews.reset();
    m_browser.reset();
    m_http.reset();
    m_clips.reset();
    m_audio.reset();
    m_timers.reset();
    m_renderer.reset();
    m_device.reset();
    m_window.reset();
}

void SdlApp::setWindowIcon() {
    // Drawn from the same picture the desktop shows in its menus; a game without it still runs.
    try {
        const auto icon = rasteriseSvg(m_options.assetsDir / "icon" / "vako.svg", 0.5);
        SDL_SetWindowIcon(m_window->window(), icon.surface.get());
    } catch (const std::exception& e) {
        stderrLog().line(std::string("no window icon: ") + e.what());
    }
}

int SdlApp::run() {
    while (pass()) {
    }
    return m_exitCode;
}

std::int64_t SdlApp::waitMs() const {
    const std::int64_t now = m_clock->nowMs();
    std::int64_t wait = m_pacer.msUntilNext(now, m_stage->frameRate());
    const std::int64_t timer = m_timers->msUntilNext();
    if (timer >= 0 && (wait < 0 || timer < wait)) wait = timer;
    // Loop tasks (network polling) need a pass now and then even when nothing else is due.
    if (!m_tasks.empty() && (wait < 0 || wait > 50)) wait = 50;
    // Transfers and page work in flight are polled often; their answers should not wait a frame.
    if ((m_http->active() > 0 || m_webViews->busy()) && (wait < 0 || wait > 5)) wait = 5;
    return wait;
}

bool SdlApp::pass(std::int64_t maxWaitMs) {
    // exitApp() takes effect once the callback that called it has returned.
    auto done = [this] {
        if (!m_exiting && m_device->exitRequested()) requestExit(*m_device->exitRequested());
        return m_exiting;
    };
    if (done()) return false;
    std::int64_t wait = waitMs();
    if (maxWaitMs >= 0 && (wait < 0 || wait > maxWaitMs)) wait = maxWaitMs;
    SDL_Event event;
    if (m_wait(event, wait)) {
        handleEvent(event);
        while (!m_exiting && SDL_PollEvent(&event))
            handleEvent(event);
    }
    if (done()) return false;
    m_timers->fireDue();
    if (done()) return false;
    m_http->poll();
    if (done()) return false;
    m_webViews->poll();
    if (done()) return false;
    m_browser->poll();
    for (auto& task : m_tasks)
        task();
    if (done()) return false;
    if (m_pacer.frameDue(m_clock->nowMs(), m_stage->frameRate())) {
        m_stage->frame();
        ++m_frames;
        if (done()) return false;
        if (m_options.draw) {
            render();
            prepareAhead();
        }
    } else if (m_redraw && m_options.draw) {
        render();
    }
    return !done();
}

namespace {

// Whether child `index` of a clip's timeline is on `frame`.
bool onFrame(const MovieClip& clip, std::size_t index, int frame) {
    const Timeline* timeline = clip.timeline();
    if (!timeline || index >= timeline->def().children.size()) return true;
    return timeline->def().children[index].shownOn(frame);
}

// Pictures under `obj` not yet rasterised that may be shown soon: those in the tree though not
// drawn (hidden, or on another frame of a playing clip). Of a stopped clip only the next
// frame's are taken: a clip holding one backdrop per frame, of which one is ever seen, would
// otherwise keep every backdrop in memory.
void undrawnPictures(const DisplayObject& obj, const SdlRenderer& renderer, std::vector<std::string>& out,
                     std::size_t limit) {
    if (out.size() >= limit) return;
    auto take = [&](const std::string& path) {
        if (!path.empty() && !renderer.pictureSettled(path) &&
            std::find(out.begin(), out.end(), path) == out.end())
            out.push_back(path);
    };
    if (const auto* pic = dynamic_cast<const Picture*>(&obj)) {
        take(pic->path());
        return;
    }
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&obj);
    if (!container) return;
    for (const auto& child : container->children())
        undrawnPictures(*child, renderer, out, limit);
    if (const auto* clip = dynamic_cast<const MovieClip*>(&obj)) {
        const auto& children = clip->timelineChildren();
        const int next = clip->currentFrame() + 1;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const auto& child = children[i];
            if (child && child->parent() == clip) continue;
            if (!clip->isPlaying() && !onFrame(*clip, i, next)) continue;
            if (child) {
                undrawnPictures(*child, renderer, out, limit);
            } else if (const Timeline* timeline = clip->timeline();
                       timeline && i < timeline->def().children.size()) {
                // a costume's variant not built yet: its picture is known all the same
                take(timeline->def().children[i].picture);
            }
        }
    }
}

// Every picture a definition can show, the variants of its costumes included.
void picturesOfDefinition(const ClipLibrary& lib, const std::string& name,
                          std::unordered_set<std::string>& out, std::unordered_set<std::string>& seen) {
    if (!seen.insert(name).second || !lib.has(name)) return;
    std::shared_ptr<const ClipDef> def;
    try {
        def = lib.definition(name);
    } catch (const std::exception&) {
        return;
    }
    for (const ChildDef& c : def->children) {
        if (!c.picture.empty()) out.insert(c.picture);
        for (const ChildKey& key : c.keys)
            if (key.picture) out.insert(*key.picture);
        if (c.kind == ChildKind::Clip) picturesOfDefinition(lib, c.clip, out, seen);
    }
}

// Every picture the tree can still show: of every child, on any frame of its clip's timeline,
// every picture a keyframe switches to, and those of costume variants not built yet.
void picturesInTree(const DisplayObject& obj, const ClipLibrary& lib, std::unordered_set<std::string>& out,
                    std::unordered_set<std::string>& seen) {
    if (const auto* pic = dynamic_cast<const Picture*>(&obj)) {
        if (!pic->path().empty()) out.insert(pic->path());
        return;
    }
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&obj);
    if (!container) return;
    for (const auto& child : container->children())
        picturesInTree(*child, lib, out, seen);
    if (const auto* clip = dynamic_cast<const MovieClip*>(&obj)) {
        const auto& children = clip->timelineChildren();
        for (const auto& child : children) {
            if (child && child->parent() != clip) picturesInTree(*child, lib, out, seen);
        }
        if (const Timeline* timeline = clip->timeline()) {
            const auto& defs = timeline->def().children;
            for (std::size_t i = 0; i < defs.size(); ++i) {
                const ChildDef& def = defs[i];
                if (!def.picture.empty()) out.insert(def.picture);
                for (const ChildKey& key : def.keys)
                    if (key.picture) out.insert(*key.picture);
                if (def.kind == ChildKind::Clip && i < children.size() && !children[i])
                    picturesOfDefinition(lib, def.clip, out, seen);
            }
        }
    }
}

} // namespace

namespace {
// The objects near the root (the scenes and their first children): a scene switch changes it.
std::size_t treeTop(const DisplayObjectContainer& stage) {
    std::size_t h = stage.children().size();
    auto mix = [&h](const void* p) { h = h * 1000003u ^ std::hash<const void*>{}(p); };
    for (const auto& child : stage.children()) {
        mix(child.get());
        if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(child.get()))
            for (const auto& grandchild : c->children())
                mix(grandchild.get());
    }
    return h;
}
} // namespace

void SdlApp::releaseNotInTree(std::size_t top, long idleFrames) {
    m_treeTop = top;
    m_inTree.clear();
    std::unordered_set<std::string> seen;
    picturesInTree(*m_stage, *m_clips, m_inTree, seen);
    const std::size_t freed = m_renderer->releasePictures(
        [&](const std::string& path) { return m_inTree.count(path) != 0; }, idleFrames);
    // Big rasters are freed into the heap's free lists; their pages go back to the system in
    // the spare time after the next frame (a scene switch's frame has enough to do).
    if (freed >= (std::size_t(4) << 20)) m_trimAfter = m_frames;
}

void SdlApp::releaseLeftScene() {
    // A scene that went is gone for good: its rasters go before the next one's are made, so
    // that the two never weigh on memory together.
    const std::size_t top = treeTop(*m_stage);
    if (top != m_treeTop) releaseNotInTree(top, 0);
}

void SdlApp::releaseUnshown() {
    // Every two seconds: a finished scene's pictures go soon after it.
    if (m_frames - m_lastRelease < 48) return;
    m_lastRelease = m_frames;
    // A walk through a full inn's tree takes milliseconds, so it is made only when the tree's
    // top changed (a scene came or went) or a picture went unseen that the last walk did not
    // find in the tree.
    const std::size_t top = treeTop(*m_stage);
    bool walk = top != m_treeTop;
    if (!walk) {
        for (const std::string& path : m_renderer->idlePictures(RELEASE_IDLE_FRAMES)) {
            if (!m_inTree.count(path)) {
                walk = true;
                break;
            }
        }
    }
    if (walk) releaseNotInTree(top, RELEASE_IDLE_FRAMES);
}

void SdlApp::prepareAhead() {
    // Only with most of a frame period to spare: a full page takes about 25 ms at 1x, and a
    // walk through a full inn's tree a few.
    const bool spare = m_pacer.msUntilNext(m_clock->nowMs(), m_stage->frameRate()) >= 28;
    if (spare) releaseUnshown();
    // A worker's scratch buffers for the rasters uploaded since are freed pages the heap keeps.
    const std::size_t uploaded = m_renderer->stats().uploadedBytes;
    const bool released = m_trimAfter >= 0 && m_frames > m_trimAfter;
    if (spare && (released || uploaded - m_trimmedAt >= TRIM_AFTER_UPLOADS)) {
        ::malloc_trim(0);
        m_trimmedAt = uploaded;
        m_trimAfter = -1;
    }
    if (!m_options.prepareAhead) return;
    // Workers make them aside: the frame loop only queues them.
    const bool aside = m_renderer->rasterisesAside();
    if (!aside && !spare) return;
    // The next scene first: its definitions read a few a pass, its first frame's pictures made.
    if (m_stage->preparingCount() != m_preparingCount) {
        m_preparingCount = m_stage->preparingCount();
        m_defsToRead = m_stage->preparing();
        m_defsRead.clear();
        m_nextScene.clear();
    }
    for (int read = 0; read < 8 && !m_defsToRead.empty(); ++read)
        readNextSceneDefinition();
    int n = aside ? int(SdlRenderer::MAX_QUEUED_AHEAD) : 1;
    for (; n > 0 && !m_nextScene.empty() && m_renderer->roomToPrepare(true); --n) {
        if (!m_renderer->pictureSettled(m_nextScene.back())) m_renderer->preparePicture(m_nextScene.back());
        m_nextScene.pop_back();
    }
    for (; n > 0 && m_renderer->roomToPrepare(); --n) {
        while (!m_toPrepare.empty() && m_renderer->pictureSettled(m_toPrepare.back()))
            m_toPrepare.pop_back();
        if (m_toPrepare.empty()) {
            // Looking through the tree costs little, but not every frame: twice a second.
            if (m_frames - m_lastSurvey < 12) return;
            m_lastSurvey = m_frames;
            undrawnPictures(*m_stage, *m_renderer, m_toPrepare, 64);
            std::reverse(m_toPrepare.begin(), m_toPrepare.end());
            if (m_toPrepare.empty()) return;
        }
        m_renderer->preparePicture(m_toPrepare.back());
        m_toPrepare.pop_back();
    }
}

void SdlApp::readNextSceneDefinition() {
    if (m_defsToRead.empty()) return;
    const std::string name = m_defsToRead.back();
    m_defsToRead.pop_back();
    if (!m_defsRead.insert(name).second || !m_clips->has(name)) return;
    std::shared_ptr<const ClipDef> def;
    try {
        def = m_clips->definition(name); // read now, not on the frame that builds the scene
    } catch (const std::exception&) {
        return; // the scene reports it when it is built
    }
    for (const ChildDef& child : def->children) {
        if (!child.shownOn(1)) continue;
        if (child.kind == ChildKind::Clip) m_defsToRead.insert(m_defsToRead.begin(), child.clip);
        if (!child.picture.empty() && !m_renderer->pictureSettled(child.picture) &&
            std::find(m_nextScene.begin(), m_nextScene.end(), child.picture) == m_nextScene.end())
            m_nextScene.insert(m_nextScene.begin(), child.picture); // made in the order met
    }
}

void SdlApp::render() {
    int w = 0, h = 0;
    m_window->outputSize(w, h);
    if (w <= 0 || h <= 0) return; // minimised: nothing to see, and no scale to rasterise at
    m_redraw = false;
    m_renderer->setView(m_window->view());
    releaseLeftScene();
    m_stage->render(*m_renderer);       // begins and ends the renderer's frame
    m_webViews->draw(m_window->view()); // web views lie over the whole display tree
    SDL_RenderPresent(m_window->renderer());
}

void SdlApp::requestExit(int code) {
    m_exiting = true;
    m_exitCode = code;
}

void SdlApp::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            const Point p = m_window->toCanvas(event.button.x, event.button.y);
            m_pointerDown = true;
            m_pointerOnWeb = m_webViews->pointerDown(p);
            if (!m_pointerOnWeb) m_stage->pointerDown(p.x, p.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && m_pointerDown) {
            const Point p = m_window->toCanvas(event.button.x, event.button.y);
            m_pointerDown = false;
            if (m_pointerOnWeb)
                m_webViews->pointerUp(p);
            else
                m_stage->pointerUp(p.x, p.y);
            m_pointerOnWeb = false;
        }
        break;
    case SDL_MOUSEMOTION: {
        const Point p = m_window->toCanvas(event.motion.x, event.motion.y);
        if (!(m_pointerOnWeb && m_webViews->pointerMove(p))) m_stage->pointerMove(p.x, p.y);
        break;
    }
    case SDL_KEYDOWN:
        if (event.key.repeat != 0) break;
        if (event.key.keysym.sym == SDLK_F11) {
            m_window->toggleFullscreen();
            m_redraw = true;
        } else if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
            if (m_input.onBack) m_input.onBack();
        } else if (event.key.keysym.sym == SDLK_SPACE) {
            if (m_input.onPause) m_input.onPause();
        }
        break;
    case SDL_MOUSEWHEEL:
        // Not while a finger (the button) is down: the drag is the finger's.
        if (!m_pointerDown && m_input.onScroll && event.wheel.y != 0) {
            const Point p = m_window->toCanvas(event.wheel.mouseX, event.wheel.mouseY);
            const int notches =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            m_input.onScroll(p.x, p.y, notches * WHEEL_STEP);
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            // Redraw at the end of this pass even without a frame: a resized (or uncovered)
            // window must not show a stretched or stale picture while frames are stopped.
            m_redraw = true;
        }
        // The pointer leaving the window is a finger lifted off the screen's edge.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE && !m_pointerDown) m_stage->pointerLeave();
        break;
    default:
        break;
    }
    if (m_device->notices().handle(event) == Notice::Exit) {
        requestExit(m_device->exitRequested().value_or(0));
        return;
    }
    if (m_device->exitRequested()) requestExit(*m_device->exitRequested());
}

} // namespace vako::platform::sdl
