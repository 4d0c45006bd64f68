// Plays a season of the inn headless and writes what it made of it:
//   vako-season [--seed N] [--days N] [--strategy careful|greedy|idle] [--random-answers]
//               [--out DIR] [--save DIR] [--draw]
// DIR/season.csv (a row a day), DIR/season.svg (money, rooms and guests per day) and the
// summary on stdout. --save keeps the game's save in DIR (a storage directory as the game
// uses it: point XDG_DATA_HOME at its parent, or pass ~/.local/share/vako); a DIR that
// already holds a save is refused, so nobody's game is overwritten.
#include "Season.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int usage() {
    std::cerr << "usage: vako-season [--seed N] [--days N] [--strategy careful|greedy|idle] [--random-answers]\n"
                 "                   [--out DIR] [--save DIR] [--draw]\n";
    return 2;
}

bool number(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || !end || *end || end == text || v < min || v > max) return false;
    out = v;
    return true;
}

bool writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream f(file, std::ios::binary);
    f << text;
    return static_cast<bool>(f.flush());
}

} // namespace

int main(int argc, char** argv) {
    using namespace vako::season;
    Options o;
    std::filesystem::path out = "season";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        long v = 0;
        if (a == "--seed" && hasValue && number(argv[i + 1], 0, 4294967295L, v)) {
            o.seed = static_cast<std::uint32_t>(v);
            ++i;
        } else if (a == "--days" && hasValue && number(argv[i + 1], 1, 100000, v)) {
            o.days = static_cast<int>(v);
            ++i;
        } else if (a == "--strategy" && hasValue && strategyFromName(argv[i + 1])) {
            o.strategy = *strategyFromName(argv[++i]);
        } else if (a == "--random-answers") {
            o.randomAnswers = true;
        } else if (a == "--out" && hasValue) {
            out = argv[++i];
        } else if (a == "--save" && hasValue) {
            o.saveDir = argv[++i];
        } else if (a == "--draw") {
            o.draw = true;
        } else {
            return usage();
        }
    }
    std::error_code ec;
    if (!o.saveDir.empty() && std::filesystem::exists(o.saveDir, ec) && !std::filesystem::is_empty(o.saveDir, ec)) {
        std::cerr << "vako-season: " << o.saveDir.string() << " is not empty; give a new directory for the save\n";
        return 1;
    }
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "vako-season: cannot create " << out.string() << ": " << ec.message() << '\n';
        return 1;
    }
    try {
        const Result r = run(o);
        const std::string title = std::string("A ") + strategyName(o.strategy) + " season, seed " +
                                  std::to_string(o.seed) + ", " + std::to_string(o.days) + " days";
        if (!writeFile(out / "season.csv", csv(r.rows)) || !writeFile(out / "season.svg", chartSvg(r.rows, title))) {
            std::cerr << "vako-season: cannot write into " << out.string() << '\n';
            return 1;
        }
        std::cout << summary(r.rows, o);
        std::cout << "  " << r.frames << " frames in " << r.seconds << " s; money in the store " << r.moneyInStore
                  << " G\n";
        std::cout << "  wrote " << (out / "season.csv").string() << " and " << (out / "season.svg").string() << '\n';
        if (!o.saveDir.empty()) std::cout << "  the save is in " << o.saveDir.string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "vako-season: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
