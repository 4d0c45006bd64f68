// Sound in the browser: WebAudio (browser.js). Effects and tunes were rendered at build time
// from the same soundfont as the desktop's; the page decodes them and plays each through its
// own gain (above 1 amplified and clamped, as on the desktop). The page's audio starts on the
// first touch, as browsers require; sounds asked for before it are silent.
#pragma once

#include "platform/services.hpp"

#include <map>
#include <memory>
#include <string>

namespace vako::platform::browser {

class BrowserAudio final : public Audio {
  public:
    std::shared_ptr<Sound> sound(const std::string& name) override;

  private:
    std::map<std::string, std::shared_ptr<Sound>> m_sounds;
};

} // namespace vako::platform::browser
