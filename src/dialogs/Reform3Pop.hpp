// The renovation confirmation: the chosen type beside the room's own, the price, the ranks
// with the number of steps up (red) or down (light blue), and the rates. Yes has the scene
// renovate; no goes back to the list. The list only lets an affordable type through, so yes
// does not look at the money again.
#pragma once

#include "platform/clips.hpp"

#include <cstdint>
#include <string>

namespace vako {

class StartScene;

class Reform3Pop : public platform::MovieClip {
  public:
    static constexpr std::uint32_t UP_COLOUR = 0xFF0000;
    static constexpr std::uint32_t DOWN_COLOUR = 0x00CCFF;

    explicit Reform3Pop(platform::ClipLibrary& lib);

    void _set(StartScene* parentMC);
    void _open(int roomNo, int nowRoomTypeNo, int selectRoomTypeNo);
    void _close();

    /// "F　→　E (2ランクUP)": the two ranks and the steps between the types.
    [[nodiscard]] static std::string rankLine(int nowType, int selectType);

    int roomNo = -1;
    int nowRoomTypeNo = 0;
    int selectRoomTypeNo = 0;
    StartScene* parentMC = nullptr;

    platform::TextField* roomName_text = nullptr;
    platform::TextField* money_text = nullptr;
    platform::TextField* rank_text = nullptr;
    platform::TextField* rate_text = nullptr;
    platform::MovieClip* samune = nullptr;
    platform::DisplayObject* yes_btn = nullptr;
    platform::DisplayObject* no_btn = nullptr;

  private:
    void _yes_btn();
    void _no_btn();
};

} // namespace vako
