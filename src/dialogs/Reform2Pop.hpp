// The renovation list: the 20 guest room types, five to a page over four pages, each with its
// thumbnail, name, rank, renovation price, rate and whether the money covers it. What the
// player can afford follows the money tick by tick. Tapping an affordable type other than the
// room's own opens the confirmation.
#pragma once

#include "platform/clips.hpp"

#include <array>
#include <string>

namespace vako {

class StartScene;

class Reform2Pop : public platform::MovieClip {
  public:
    static constexpr int LIST_MAX = 5;
    static constexpr int TYPE_MAX = 22;
    static constexpr int TYPE_DISP_MAX = TYPE_MAX - 2;
    static constexpr int PAGE_MAX = (TYPE_DISP_MAX + LIST_MAX - 1) / LIST_MAX;

    explicit Reform2Pop(platform::ClipLibrary& lib);

    void _set(StartScene* parentMC);
    void _open(int roomNo, int roomTypeNo);
    void _close();
    void changePage(int pageNo);
    /// Once per simulation tick while open: affordability from the money, then the page again.
    void play_loop();

    /// The type listed by item i on page p.
    [[nodiscard]] static int typeAt(int item, int page) { return item + (page - 1) * LIST_MAX + 2; }

    int stat = 0;
    int roomNo = -1;
    int roomTypeNo = 0;
    int pageNo = 1;
    std::array<int, TYPE_MAX> buyFlgArray{};
    std::array<std::string, TYPE_MAX> roomNameArray;
    std::array<int, TYPE_MAX> reformMoneyArray{};
    std::array<int, TYPE_MAX> roomRateArray{};
    StartScene* parentMC = nullptr;

    /// One list item `tap0` ... `tap4` and what it holds.
    struct Item {
        platform::MovieClip* mc = nullptr;
        platform::MovieClip* samune = nullptr;
        platform::TextField* roomName_text = nullptr;
        platform::TextField* rank_text = nullptr;
        platform::TextField* reformMoney_text = nullptr;
        platform::TextField* rate_text = nullptr;
        platform::TextField* info_text = nullptr;
        platform::DisplayObject* now_mark = nullptr;
    };
    std::array<Item, LIST_MAX> items;
    platform::TextField* roomNo_text = nullptr;
    platform::DisplayObject* left_btn = nullptr;
    platform::DisplayObject* right_btn = nullptr;
    platform::DisplayObject* close_btn = nullptr;

  private:
    void updateBuyFlags();
    void _left_btn();
    void _right_btn();
    void _close_btn();
    void _tap(int item);
};

} // namespace vako
