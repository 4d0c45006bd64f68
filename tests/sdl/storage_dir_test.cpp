/*
 * Checks how the storage directory is picked from two base paths and then created with owner-only
 * access. The first test passes both bases as plain strings, so no environment variable has to be
 * set; the second works in the build directory and clears its tree before and after.
 */
#include "platform/sdl/storage_dir.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace sdl = vako::platform::sdl;
namespace fs = std::filesystem;

TEST(SdlStorageDir, FollowsXdgDataHomeElseHome) {
    EXPECT_EQ(sdl::storageDirFor("/data", "/home/a"), fs::path("/data/vako"));
    EXPECT_EQ(sdl::storageDirFor("", "/home/a"), fs::path("/home/a/.local/share/vako"));
    // Relative values are not to be used.
    EXPECT_EQ(sdl::storageDirFor("rel/dir", "/home/a"), fs::path("/home/a/.local/share/vako"));
    EXPECT_THROW(sdl::storageDirFor("", ""), std::runtime_error);
}

TEST(SdlStorageDir, CreatedOwnerOnlyWithParents) {
    const fs::path root = fs::path(VAKO_BINARY_DIR) / "storage_dir_test";
    fs::remove_all(root);
    const fs::path dir = root / "share" / "vako";
    sdl::ensurePrivateDir(dir);
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    sdl::ensurePrivateDir(dir); // already there: fine
    // A regular file now takes the directory's place.
    fs::remove_all(dir);
    { std::ofstream(dir.string()) << "x"; }
    EXPECT_THROW(sdl::ensurePrivateDir(dir), std::runtime_error);
    fs::remove_all(root);
}
