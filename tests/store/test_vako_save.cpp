// The vako-save command-line tool, run as players and maintainers run it.
#include "StoreTestUtil.hpp"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

namespace vako::testing {
namespace {

const fs::path kTool = fs::path(VAKO_BINARY_DIR) / "tools" / "vako-save" / "vako-save";

// The code stays -1 when the tool could not be started or did not exit normally, which no test
// takes for a real exit code.
struct ToolRun {
    int code = -1;
    std::string out;
};

// Runs the tool through the shell and collects its standard output. Each argument is put in single
// quotes, so spaces in paths are harmless, but an argument must not contain a single quote itself.
ToolRun run(const std::vector<std::string>& args) {
    std::string cmd = "'" + kTool.string() + "'";
    for (const auto& a : args)
        cmd += " '" + a + "'";
    // Error messages are dropped, so the collected text is the tool's output alone and can be
    // parsed as JSON.
    cmd += " 2>/dev/null";
    ToolRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    std::size_t n = 0;
    // Reads to the end before closing, since a tool with much to print would otherwise block on a
    // full pipe or lose its reader.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class VakoSave : public StoreTest {
  protected:
    void SetUp() override {
        // The skip returns from SetUp at once, and GoogleTest then leaves out the test body.
        if (!fs::exists(kTool)) GTEST_SKIP() << "vako-save is not built";
        StoreTest::SetUp();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool is started.
    void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
};

TEST_F(VakoSave, InspectPrintsOutcomeCountersAndRecordWithoutWriting) {
    auto s = MyFileObject::getLocal("vako");
    s->data["money"] = 4200;
    ASSERT_TRUE(s->flush());
    restart();
    const auto before = readBytes(file("_prim"));
    const ToolRun r = run({"inspect", dir.string()});
    ASSERT_EQ(r.code, 0);
    const json out = json::parse(r.out);
    EXPECT_EQ(out["outcome"], "READ_SUCCESS");
    // After this one flush the two copies differ by one in their counters, and the tool must
    // report each copy's own.
    EXPECT_EQ(out["primary"]["counter"], 2);
    EXPECT_EQ(out["secondary"]["counter"], 1);
    EXPECT_EQ(out["record"]["money"], 4200);
    EXPECT_EQ(readBytes(file("_prim")), before);
}

TEST_F(VakoSave, ExportWritesAnImportFileTheGameMerges) {
    const fs::path in = dir.parent_path() / "save.json";
    writeText(in, R"({"money": 999, "playTime": 61.5, "roomTypeArray0": 7})");
    const ToolRun r = run({"export", in.string(), dir.string()});
    ASSERT_EQ(r.code, 0);
    // The export only leaves a reserve file behind. The merge happens in getLocal below, which
    // reports where the data came from and removes the file, so it is not merged again.
    EXPECT_TRUE(st::statFile(file("_reserve1")).exists);
    auto s = MyFileObject::getLocal("vako");
    EXPECT_EQ(s->fileStatus(), MyFileObject::READ_OLD_RESERVE);
    EXPECT_EQ(s->data["money"], 999);
    EXPECT_EQ(s->data["playTime"], 61.5);
    EXPECT_FALSE(st::statFile(file("_reserve1")).exists);
}

TEST_F(VakoSave, ExportRefusesBadJsonAndWritesNothing) {
    const fs::path in = dir.parent_path() / "bad.json";
    // A cut-off object, valid JSON that is not an object, an empty file, and an object whose lists
    // nest 200 deep.
    const std::vector<std::string> bad = {"{\"money\": ", "[1, 2]", "42", "",
                                          "{\"a\": " + std::string(200, '[') + std::string(200, ']') + "}"};
    for (const auto& text : bad) {
        writeText(in, text);
        const ToolRun r = run({"export", in.string(), dir.string()});
        EXPECT_EQ(r.code, 2) << text;
        EXPECT_FALSE(st::statFile(file("_reserve1")).exists) << text;
    }
    EXPECT_EQ(run({"export", (dir / "missing.json").string(), dir.string()}).code, 2);
}

TEST_F(VakoSave, HelpAndVerify) {
    const ToolRun help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("inspect"), std::string::npos);
    EXPECT_NE(help.out.find("export"), std::string::npos);
    // Verify answers 1 for a store that is not there and 0 once getLocal has created it; 2 is kept
    // for bad input and unknown commands.
    EXPECT_EQ(run({"verify", dir.string()}).code, 1) << "a store that does not exist yet";
    MyFileObject::getLocal("vako");
    restart();
    EXPECT_EQ(run({"verify", dir.string()}).code, 0);
    EXPECT_EQ(run({"frobnicate"}).code, 2);
}

} // namespace
} // namespace vako::testing
