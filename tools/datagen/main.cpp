// vako_datagen INPUT OUTPUT COUNT: checks the conversation file and writes it out as C++.
// On a fault it prints "file:line: what" and writes nothing, so the build stops there.
#include "SerifFile.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: vako_datagen INPUT OUTPUT COUNT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int count = std::stoi(argv[3]);

    const auto result = vako::datagen::parseSerifFile(text, argv[1], count);
    if (!result.error.empty()) {
        std::cerr << result.error << "\n";
        return 1;
    }

    const std::string source = vako::datagen::generateSource(result.records);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << source;
    if (!out) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
