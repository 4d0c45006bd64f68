/*
 * Helpers for the screenshot tools: they read the output folder and window size from the command
 * line, then drive a headless game by taps, drags and clock steps, and save its picture. The
 * caller owns the game and the Headless.
 */
#include "shot_harness.hpp"

#include "app/Main.hpp"
#include "inn/StartScene.hpp"
#include "store/MyFileObject.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace vako::harness {

// Returns nullopt after printing the usage, leaving the exit to the caller; a folder that already
// exists is fine.
std::optional<std::filesystem::path> outDir(int argc, char** argv, const std::string& usage) {
    if (argc < 2) {
        std::cerr << "usage: " << usage << "\n";
        return std::nullopt;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    return out;
}

platform::sdl::HeadlessOptions window(int argc, char** argv, int at) {
    platform::sdl::HeadlessOptions options;
    // Needs both numbers, at argv[at] and argv[at + 1], or the default size stays. Text reads as 0
    // and is raised to 160.
    if (argc > at + 1) {
        options.width = std::clamp(std::atoi(argv[at]), 160, 4000);
        options.height = std::clamp(std::atoi(argv[at + 1]), 160, 4000);
    }
    return options;
}

void Camera::operator()(const std::string& name) const {
    const auto file = out_ / (name + ".png");
    hl_.savePng(file);
    std::cout << file.string() << "\n";
}

void tapCentre(platform::sdl::Headless& hl, const platform::DisplayObject* obj) {
    if (!obj) return;
    const auto* clip = dynamic_cast<const platform::MovieClip*>(obj);
    // A clip's hitArea, when set, may lie away from its drawn centre, so the tap aims at that.
    const platform::DisplayObject& area = clip && clip->hitArea ? *clip->hitArea : *obj;
    const auto b = area.getBounds(nullptr);
    hl.tap(b.x + b.width / 2, b.y + b.height / 2);
    hl.step(1);
}

void dragY(platform::sdl::Headless& hl, double x, double y, int steps, double dy) {
    hl.pointerDown(x, y);
    for (int i = 0; i < steps; ++i) {
        // With y=500, dy=-20 and 3 steps the pointer visits 480, 460 and 440, and is released at
        // 440.
        hl.pointerMove(x, y + dy * (i + 1));
        hl.step(1);
    }
    hl.pointerUp(x, y + dy * steps);
}

void enterScene(Main& game, platform::sdl::Headless& hl, int frames) {
    // Writes out what the caller changed in the save before the scene is entered.
    game.so->flush();
    game.toStart();
    hl.step(frames);
}

void startDay(StartScene& s) {
    s.endNight();
    s.startDay();
    s.closeStartDayPop();
}

} // namespace vako::harness
