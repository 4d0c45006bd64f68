// What the picture tools share: they start the real game on the headless platform, set up a
// save, play it by taps and drags, and write what the window shows as PNG files.
#pragma once

#include "platform/display.hpp"
#include "platform/sdl/headless.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace vako {
class Main;
class StartScene;
} // namespace vako

namespace vako::harness {

/// OUTDIR from argv[1], created; nothing (after printing "usage: USAGE") when it is missing.
std::optional<std::filesystem::path> outDir(int argc, char** argv, const std::string& usage);

/// The window WIDTH x HEIGHT from argv[at] and argv[at + 1] when both are given (each kept
/// within 160 to 4000), else the headless default of 640 x 960.
platform::sdl::HeadlessOptions window(int argc, char** argv, int at);

/// Writes what the window shows to OUTDIR/NAME.png and prints the file's path.
class Camera {
  public:
    Camera(platform::sdl::Headless& hl, std::filesystem::path out) : hl_(hl), out_(std::move(out)) {}
    void operator()(const std::string& name) const;

  private:
    platform::sdl::Headless& hl_;
    std::filesystem::path out_;
};

/// Taps the middle of what the player can hit (the clip's hit area when it has one), then
/// lets a frame pass. Nothing for a missing object.
void tapCentre(platform::sdl::Headless& hl, const platform::DisplayObject* obj);
inline void tapCentre(platform::sdl::Headless& hl, const platform::DisplayObject& obj) {
    tapCentre(hl, &obj);
}

/// A finger drag straight up or down from (x, y): STEPS moves of DY, a frame after each; the
/// finger lifts at the last point. The caller lets the frames after it pass.
void dragY(platform::sdl::Headless& hl, double x, double y, int steps, double dy);

/// Writes the save, enters the game scene and lets FRAMES frames pass for it to settle.
void enterScene(Main& game, platform::sdl::Headless& hl, int frames = 12);

/// Starts the day from the night as the start confirmation's yes does, past the banner.
void startDay(StartScene& s);

} // namespace vako::harness
