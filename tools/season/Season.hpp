// A whole season of the inn played headless by a scripted owner: a new game from the title and
// the opening story, then day after day at speed through the real scene and dialogs, every move
// a tap at a button's drawn place, and a row of figures written at the end of each night.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vako::season {

enum class Strategy {
    /// Builds when the next room costs under half the money, keeps one staff member for every
    /// four rooms, renovates the cheapest room to the best type costing at most half the money.
    Careful,
    /// Spends everything every night: rooms first, then renovations, then staff.
    Greedy,
    /// Never buys anything.
    Idle,
};

[[nodiscard]] std::optional<Strategy> strategyFromName(const std::string& name);
[[nodiscard]] const char* strategyName(Strategy s);

struct Options {
    std::uint32_t seed = 1;
    int days = 100;
    Strategy strategy = Strategy::Careful;
    /// Answers questions at random instead of with the rewarded answer.
    bool randomAnswers = false;
    /// Where the save is written; empty: a temporary directory removed at the end.
    std::filesystem::path saveDir;
    /// Draws every frame as the window would (slower; off: the frames run, nothing is drawn).
    bool draw = false;
};

/// One day and the night after it.
struct DayRow {
    int day = 0;
    int money = 0; ///< at the end of the night, after its purchases and rewards
    int rooms = 0;
    int staff = 0;
    double averageRank = 0; ///< of the built rooms: 1 for the plainest type ... 20 for the best
    int checkIns = 0;
    int stayIncome = 0;
    int serviceIncome = 0;
    int eavesdropRewards = 0; ///< money earned at the doors that night
    int totalGuests = 0;
    int anniversaries = 0; ///< paid so far
    double completionRate = 0; ///< eavesdropping, percent
};

struct Result {
    std::vector<DayRow> rows;
    int moneyInStore = 0; ///< the money the store holds when the run ends
    double seconds = 0;   ///< wall time of the run
    long frames = 0;
};

/// Plays the season; `enough` (optional) hears of each row as it is written and ends the season
/// early by answering true (the save is written all the same). Throws std::runtime_error when
/// the game does not answer a move as a player would expect.
Result run(const Options& options, const std::function<bool(const DayRow&)>& enough = {});

/// The CSV text (with its header line) of the rows.
[[nodiscard]] std::string csv(const std::vector<DayRow>& rows);
/// An SVG chart of money, rooms and guests per day.
[[nodiscard]] std::string chartSvg(const std::vector<DayRow>& rows, const std::string& title);
/// The summary lines: days to 10, 20 and 36 rooms, to 8 staff, to each anniversary.
[[nodiscard]] std::string summary(const std::vector<DayRow>& rows, const Options& options);

} // namespace vako::season
