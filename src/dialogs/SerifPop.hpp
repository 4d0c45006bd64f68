// The eavesdrop dialogue: the conversation overheard at a guest's door, page by page in the
// message frame. A question conversation asks the player yes or no and may earn a reward for
// the right answer; a one-line conversation is a single remark; a couple scene runs over two to
// four pages and ends in the blackout. Finishing raises the conversation's completion record
// (written at once, whether it rose or not), has the scene pay the reward and, when the record
// rose, show the completion banner. There is no close button: only finishing closes it.
//
// Pages are fields 0 to 3 of the conversation (field 4 is the reward code, 5 its size in
// twentieths of the room's rate). The record codes: 0 nothing, 1 heard (for a question: its no
// reply), 10 the yes reply heard, 11 both.
#pragma once

#include "data/GamePro.hpp"
#include "data/GuestPro.hpp"
#include "platform/clips.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vako {

class StartScene;
class MyFileObject;
class PopButton;

class SerifPop : public platform::MovieClip {
  public:
    /// Most pages a conversation shows (fields 0 to 3).
    static constexpr int SERIF_CNT_MAX = 4;

    using CompArray = std::array<int, GuestPro::SERIF_NUM_MAX>;
    using KidokuArray = std::array<int, GamePro::ROOM_NUM_MAX>;

    explicit SerifPop(platform::ClipLibrary& lib);
    ~SerifPop() override;

    /// Keeps the scene, the store and the game state's two shared arrays.
    void _set(StartScene* parentMC, std::shared_ptr<MyFileObject> so, CompArray& serifCompArray,
              KidokuArray& roomSerifKidokuArray);
    /// Plays conversation serifNo of room roomNo from its first page. A room whose heard flag
    /// is already set shows its guest asleep ("zzz...") and records nothing.
    void _open(int roomNo, int serifNo);
    /// Releases the buttons.
    void _close();
    /// Shows the next page, or finishes the conversation after the last.
    void _nextStr();
    /// Replaces the whole message at once, with the talk sound.
    void dispStr(const std::string& str);
    void setYesNo();
    void delYesNo();
    void _ini();

    // Touch handlers (on the finger going down).
    void _serif_waku();
    void _yes_btn();
    void _no_btn();

    // ---- State ----
    int roomNo = -1;
    /// Conversation number, or -1 for a guest asleep (nothing to record).
    int serifNo = -1;
    GuestPro::Serif serifArray{};
    /// 0 question conversation, 1 one-line conversation (and the asleep case), 2 couple scene.
    int serifType = 1;
    /// Rewarded answer: 0 none, 1 yes, 2 no.
    int seikai = 0;
    /// 0 money, 1 star.
    int houshuType = 0;
    /// In twentieths of the room's rate.
    int houshuSize = 0;
    /// 1 once the answer has earned the reward.
    int houshuFlg = 0;
    /// Answer given: 0 yes, 1 no.
    int selectYN = 0;
    /// Index of the next field to show.
    int serifCnt = 0;

    StartScene* parentMC = nullptr;
    std::shared_ptr<MyFileObject> so;
    CompArray* serifCompArray = nullptr;
    KidokuArray* roomSerifKidokuArray = nullptr;

    // ---- Drawn children ----
    platform::TextField* msg_text = nullptr;
    /// The message frame: the tap area for going on. Frame 1 a spoken line, 2 the question, 3 a
    /// couple scene's page.
    platform::MovieClip* serif_waku = nullptr;
    /// The going-on marker: more pages follow.
    platform::MovieClip* _cursor = nullptr;
    /// The kit's yes and no (pressed look while the finger is down).
    PopButton* yes_btn = nullptr;
    PopButton* no_btn = nullptr;

    /// Reward code and size from the texts of fields 4 and 5 ("not a number" counts as 0).
    struct Houshu {
        int seikai = 0;
        int houshuType = 0;
        int houshuSize = 0;
    };
    [[nodiscard]] static Houshu readHoushu(const std::string& code, const std::string& size);
    /// Completion count over all records: 1 and 10 count one, 11 two, anything else nothing.
    [[nodiscard]] static int compCount(const CompArray& records);

  private:
    void finish();
    /// Raises the record of serifNo for the answer given; true when it rose.
    bool raiseRecord();
    void showCursor(bool shown);
    /// The frame's look for the page: the question, or the kind's own.
    void setLook(bool question);
    /// The message box away from the room listened at: below it, or above when the room stands
    /// low on the screen.
    void placeBox();
    void wire();
    void unwire();
    void click();

    /// The text colour of a spoken line, as drawn.
    std::uint32_t m_lineColor = 0;
    /// Every child but the screen cover, with its drawn y (the box at the bottom).
    std::vector<std::pair<platform::DisplayObject*, double>> m_box;
    bool m_wired = false;
};

} // namespace vako
