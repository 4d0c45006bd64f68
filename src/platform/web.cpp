/*
 * Checks and resolves addresses as plain text, without any network access. isWebAddress() decides
 * whether an address is http or https with a host, and resolveAddress() relies on that check for
 * its base before cutting it into origin, path and query. Small helpers find a scheme, detect
 * control characters and fold dot segments. The application descriptor at the end is a fixed text.
 */
#include "platform/web.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace vako::platform {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Length of "scheme:" at the start of `s`, or 0 when it does not start with one.
std::size_t schemeLength(std::string_view s) {
    // A scheme starts with a letter and runs to the first colon through letters, digits, '+', '-'
    // and '.'. "mailto:x" gives 7, while "a/b:c" gives 0 because the slash comes before the colon.
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ':') return i + 1;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

bool hasControl(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// Removes "." and ".." segments of an absolute path.
std::string normalisePath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    // Noted from the input because the segment list loses it: "/a/b/.." leaves only "a" and must
    // still come out as "/a/".
    const bool trailing = path.ends_with("/") || path.ends_with("/.") || path.ends_with("/..");
    // The bound includes path.size(), where substr() still gives an empty segment; the step after
    // it moves i past the end and stops the loop.
    while (i <= path.size()) {
        const std::size_t j = std::min(path.find('/', i), path.size());
        const std::string_view seg = path.substr(i, j - i);
        if (seg == "..") {
            // A ".." at the root has nothing to remove and is dropped, so "/../a" becomes "/a".
            if (!parts.empty()) parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.emplace_back(seg);
        }
        i = j + 1;
    }
    std::string out;
    for (const auto& p : parts)
        out += "/" + p;
    if (out.empty() || trailing) out += "/";
    return out;
}

} // namespace

bool isWebAddress(std::string_view url) {
    if (hasControl(url) || url.find(' ') != std::string_view::npos) return false;
    const std::string head = lower(url.substr(0, 8));
    std::size_t start = 0;
    if (head.starts_with("http://"))
        start = 7;
    else if (head.starts_with("https://"))
        start = 8;
    else
        return false;
    const std::size_t end = url.find_first_of("/?#", start);
    const std::string_view authority =
        url.substr(start, end == std::string_view::npos ? url.npos : end - start);
    // A host must be there; user information ("a@b") is not something an advert needs.
    return !authority.empty() && authority[0] != ':' && authority.find('@') == std::string_view::npos;
}

std::string resolveAddress(std::string_view base, std::string_view ref) {
    while (!ref.empty() && std::isspace(static_cast<unsigned char>(ref.front())))
        ref.remove_prefix(1);
    while (!ref.empty() && std::isspace(static_cast<unsigned char>(ref.back())))
        ref.remove_suffix(1);
    if (hasControl(ref)) return {};
    if (schemeLength(ref) > 0) return std::string(ref); // absolute, of whatever scheme
    // The base matters only from here on: an absolute reference was returned above whatever the
    // base is.
    if (!isWebAddress(base)) return {};
    const std::size_t schemeEnd = base.find("//") + 2;
    const std::string scheme(base.substr(0, schemeEnd - 2)); // "http:" or "https:"
    if (ref.starts_with("//")) return scheme + std::string(ref);
    std::size_t pathStart = base.find_first_of("/?#", schemeEnd);
    if (pathStart == std::string_view::npos) pathStart = base.size();
    const std::string origin(base.substr(0, pathStart));
    std::string_view rest = base.substr(pathStart);
    // The fragment is cut before the query is looked for, so a '?' inside the fragment is not
    // taken for one.
    const std::size_t frag = rest.find('#');
    if (frag != std::string_view::npos) rest = rest.substr(0, frag);
    const std::size_t q = rest.find('?');
    std::string basePath(q == std::string_view::npos ? rest : rest.substr(0, q));
    if (basePath.empty()) basePath = "/";
    if (ref.empty()) return origin + std::string(rest);
    if (ref[0] == '#') return origin + std::string(rest) + std::string(ref);
    if (ref[0] == '?') return origin + basePath + std::string(ref);
    // Split the reference's path from its query and fragment before normalising.
    const std::size_t tail = ref.find_first_of("?#");
    const std::string_view refPath = ref.substr(0, tail);
    const std::string_view refTail = tail == std::string_view::npos ? std::string_view{} : ref.substr(tail);
    // With the base path "/a/b/d" and the reference "../c?x=1", the join gives "/a/b/../c", which
    // folds to "/a/c" and gets "?x=1" back.
    std::string path;
    if (refPath.starts_with("/"))
        path = std::string(refPath);
    else
        path = basePath.substr(0, basePath.rfind('/') + 1) + std::string(refPath);
    return origin + normalisePath(path) + std::string(refTail);
}

const std::string& appDescriptor() {
    static const std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                    "<application xmlns=\"urn:vako:runtime/1.0\">\n"
                                    "  <id>vako</id>\n"
                                    "  <versionNumber>2.0.0</versionNumber>\n"
                                    "  <iPhone><Entitlements><![CDATA[\n"
                                    "    <key>aps-environment</key>\n"
                                    "    <!--<string>production</string>-->\n"
                                    "    <string>development</string>\n"
                                    "  ]]></Entitlements></iPhone>\n"
                                    "</application>\n";
    return text;
}

} // namespace vako::platform
