// Everything the game receives from the platform, handed to Main at construction.
// Pointers, not owned; the backend (SDL window, headless or test fakes) owns them all and
// outlives the game.
#pragma once

#include "platform/clips.hpp"
#include "platform/push.hpp"
#include "platform/services.hpp"
#include "platform/stage.hpp"
#include "platform/web.hpp"

#include <filesystem>

namespace vako::platform {

struct Platform {
    Stage* stage = nullptr;
    ClipLibrary* clips = nullptr;
    const Clock* clock = nullptr;
    Timers* timers = nullptr;
    Device* device = nullptr;
    Audio* audio = nullptr;
    LogSink* log = nullptr;
    /// Network services (web.hpp); null where a backend has none (then no advert loads).
    HttpClient* http = nullptr;
    WebViews* webViews = nullptr;
    SystemBrowser* browser = nullptr;
    /// The phone's push-notification service; null on the desktop.
    PushService* push = nullptr;
    /// Keys and the mouse wheel (services.hpp); null where the backend has none.
    InputNotices* input = nullptr;
    /// The app's private storage directory (created 0700 by the backend).
    std::filesystem::path storageDir;
};

} // namespace vako::platform
