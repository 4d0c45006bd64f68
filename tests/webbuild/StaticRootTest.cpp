// The reference advert server serving the browser build's site beside its advert paths: files
// with the types a browser insists on (WebAssembly compiled while it streams in), paths that
// try to leave the root refused, the advert pages unchanged and open to a page on another host.
#include "ad_server.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace vako::testing {
namespace {

namespace fs = std::filesystem;

TEST(WebStaticRoot, ServesTheSiteBesideTheAdverts) {
    std::random_device rd;
    const fs::path root = fs::temp_directory_path() / ("vako_site_" + std::to_string(rd()));
    fs::create_directories(root / "fonts");
    std::ofstream(root / "index.html") << "<!DOCTYPE html><title>vako</title>";
    std::ofstream(root / "vako.wasm", std::ios::binary) << std::string("\0asm\1\0\0\0", 8);
    std::ofstream(root / "fonts" / "body.woff2", std::ios::binary) << "wOF2";
    std::ofstream(root.parent_path() / (root.filename().string() + "-secret.txt")) << "secret";

    adserver::AdServer server([](const std::string&) {});
    server.setStaticRoot(root.string());
    ASSERT_GT(server.start(0), 0);
    httplib::Client client("127.0.0.1", server.port());

    auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<title>vako</title>"), std::string::npos);
    struct File {
        const char* path;
        const char* type;
    } files[] = {{"/vako.wasm", "application/wasm"}, {"/fonts/body.woff2", "font/woff2"}};
    for (const auto& f : files) {
        auto r = client.Get(f.path);
        ASSERT_TRUE(r) << f.path;
        EXPECT_EQ(r->status, 200) << f.path;
        EXPECT_EQ(r->get_header_value("Content-Type"), f.type) << f.path;
    }
    auto escape = client.Get(("/../" + root.filename().string() + "-secret.txt").c_str());
    ASSERT_TRUE(escape);
    EXPECT_NE(escape->status, 200) << "nothing outside the root";
    EXPECT_EQ(client.Get("/missing.js")->status, 404);

    auto advert = client.Get("/ad/vako/vako_fotter.php?xram=1");
    ASSERT_TRUE(advert);
    EXPECT_EQ(advert->status, 200);
    EXPECT_NE(advert->body.find("<title>"), std::string::npos) << "the advert pages as before";
    EXPECT_EQ(advert->get_header_value("Access-Control-Allow-Origin"), "*");
    server.stop();
    fs::remove_all(root);
    fs::remove(root.parent_path() / (root.filename().string() + "-secret.txt"));
}

} // namespace
} // namespace vako::testing
