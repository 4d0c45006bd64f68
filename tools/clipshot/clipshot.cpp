// Renders one clip definition at chosen frames to PNG files, for looking at art and animation
// without running the game: clipshot [--hide CHILD]... [--size WxH] NAME OUT_PREFIX FRAME...
// writes OUT_PREFIX-FRAME.png; --hide hides a named child (a loading cover, say); --size
// renders into a window of that size (default 640x960) to see the margins; --goto CHILD=N
// stops a named child clip on its frame N (a button pressed, a bar's second look).
#include "platform/sdl/headless.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> hidden;
    std::vector<std::pair<std::string, int>> gotos;
    vako::platform::sdl::HeadlessOptions options;
    int first = 1;
    while (first + 1 < argc && argv[first][0] == '-') {
        const std::string flag = argv[first];
        if (flag == "--hide") {
            hidden.emplace_back(argv[first + 1]);
        } else if (flag == "--goto" && std::string(argv[first + 1]).find('=') != std::string::npos) {
            const std::string arg = argv[first + 1];
            gotos.emplace_back(arg.substr(0, arg.find('=')), std::atoi(arg.c_str() + arg.find('=') + 1));
        } else if (flag == "--size" &&
                   std::sscanf(argv[first + 1], "%dx%d", &options.width, &options.height) == 2) {
        } else {
            std::cerr << "clipshot: unknown option " << flag << '\n';
            return 2;
        }
        first += 2;
    }
    argv += first - 1;
    argc -= first - 1;
    if (argc < 4) {
        std::cerr
            << "usage: clipshot [--hide CHILD] [--goto CHILD=N] [--size WxH] NAME OUT_PREFIX FRAME...\n";
        return 2;
    }
    try {
        vako::platform::sdl::Headless headless(options);
        auto clip = headless.platform().clips->create(argv[1]);
        clip->stop();
        headless.stage().addChild(clip);
        for (int i = 3; i < argc; ++i) {
            const int frame = std::atoi(argv[i]);
            clip->gotoAndStop(frame);
            for (const auto& name : hidden) {
                if (auto* child = clip->getChildByName(name)) child->visible = false;
            }
            for (const auto& [name, frame] : gotos) {
                if (auto* child = dynamic_cast<vako::platform::MovieClip*>(clip->getChildByName(name))) {
                    child->gotoAndStop(frame);
                }
            }
            const std::string out = std::string(argv[2]) + "-" + argv[i] + ".png";
            headless.savePng(out);
            std::cout << out << '\n';
        }
    } catch (const std::exception& e) {
        std::cerr << "clipshot: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
