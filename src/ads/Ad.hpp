// One advert slot: a web view over a rectangle of the canvas, loading an advert page from the
// advert server. This is the slot's shape only: the web view, loading and reloading arrive
// with the advert work; until then a slot keeps its rectangle and wishes and shows nothing.
#pragma once

#include "ads/AdHost.hpp"
#include "common/AdSlot.hpp"

#include <string>

namespace vako::platform {
class Stage;
}

namespace vako {

class Ad : public AdSlot {
  public:
    Ad(AdHost& oya, platform::Stage* target_stage, std::string url, int AdNo);
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    /// Places the slot without loading.
    void _setOnly(int x, int y, int width, int height, int reload_sec) override;
    /// Places the slot and loads when due.
    virtual void _set(int x, int y, int width, int height, int reload_sec);
    /// A footer band 100 units high at the bottom edge of what the screen shows.
    virtual void _setDisplayFotter(int reload_sec);
    virtual void _reload() {}
    /// The owner wants the slot shown / no longer wants it.
    void _start() override { StartFlg = 1; }
    void _stop() override { StartFlg = 0; }
    /// Interruption (suspension, a full-screen overlay) and its end.
    virtual void _chudan() {}
    virtual void _onActive() {}

    AdHost& oya;
    platform::Stage* target_stage = nullptr;
    int AdNo = 0;
    std::string adUrl;
    std::string adUrl_ram;
    int adX = 0, adY = 0, adW = 0, adH = 0;
    int reload_sec = 0;
    int reload_sec_ng = 10;
    int ngFlg = 99;
    int compFlg = 0;
    int StartFlg = 0;
    int timerFlg = 0;
    int timerCnt = 0;
    long long timeStamp = 0;
};

} // namespace vako
