// Names of table-driven test cases: gtest takes only letters, digits and '_' in a name.
#pragma once

#include <cctype>
#include <string>

namespace vako::testcase {

/// `text` with every character that is not a letter or digit replaced by '_'.
inline std::string identifier(std::string text) {
    for (auto& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return text;
}

/// Names a case by its `what` field.
struct ByWhat {
    template <class Info> std::string operator()(const Info& info) const {
        return identifier(info.param.what);
    }
};

} // namespace vako::testcase
