// The build-time generator: a good file turns into C++, a malformed one stops the build
// with the file, the line and what is wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Both roots are macros set from outside the source. The generator must already be built at this
// path: otherwise the shell exits with 127, which matches neither the 0 nor the 1 the tests
// expect.
const fs::path kGenerator = fs::path(VAKO_BINARY_DIR) / "tools/datagen/vako_datagen";
const fs::path kFixtures = fs::path(VAKO_SOURCE_DIR) / "tests/data/fixtures";

struct GenRun {
    // Stays -1 when the pipe could not be opened, and is set to -1 again when the process did not
    // exit normally, so neither can pass for an exit code.
    int status = -1;
    std::string output; // stdout and stderr
};

// Runs the generator on `input` with our own fixed paths (nothing from outside reaches the shell).
GenRun generate(const fs::path& input, const fs::path& output, int count) {
    // popen only hands over stdout. The redirection adds stderr, so error messages land in the
    // output wherever the generator prints them.
    const std::string command = "'" + kGenerator.string() + "' '" + input.string() + "' '" + output.string() +
                                "' " + std::to_string(count) + " 2>&1";
    GenRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    // One read takes at most 511 characters, so a longer line arrives in pieces and is joined
    // again here. Reading to the end before pclose keeps the generator from writing into a closed
    // pipe.
    while (fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int raw = pclose(pipe);
    // pclose gives a wait status, not the exit code, so the code has to be unpacked before it is
    // compared with 0 or 1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

class DatagenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side out of each other's
        // files. A parameterized test has a slash in its name, which makes a nested directory.
        dir_ = fs::temp_directory_path() / ("vako_datagen_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& text) {
        const fs::path p = dir_ / "in.txt";
        // Binary mode passes the bytes on as given, the broken UTF-8 included. The unnamed stream
        // closes at the end of this statement, so the text is on disk before the generator starts.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    fs::path dir_;
};

TEST_F(DatagenTest, GoodFileBecomesSource) {
    const fs::path out = dir_ / "out.cpp";
    const GenRun run = generate(kFixtures / "good.txt", out, 3);
    ASSERT_EQ(run.status, 0) << run.output;
    std::stringstream source;
    source << std::ifstream(out).rdbuf();
    // Two lines of a page joined by a line break; the quote escaped; kana as octal bytes.
    EXPECT_NE(source.str().find("\\n"), std::string::npos);
    EXPECT_NE(source.str().find("\\\"quoted\\\""), std::string::npos);
    // あ is U+3042, in UTF-8 the bytes E3 81 82, in octal 343 201 202.
    EXPECT_NE(source.str().find("\\343\\201\\202"), std::string::npos); // あ
    EXPECT_NE(source.str().find("namespace vako::serifdata"), std::string::npos);
}

struct BadCase {
    const char* what;
    const char* text;
    int count;
    const char* message; // expected after "in.txt:"
};

// gtest calls this to print a parameter; without it a failure would show the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.what;
}

class DatagenBadTest : public DatagenTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(DatagenBadTest, StopsWithTheLineAndTheFault) {
    const BadCase& c = GetParam();
    const fs::path out = dir_ / "out.cpp";
    const GenRun run = generate(write(c.text), out, c.count);
    EXPECT_EQ(run.status, 1) << c.what;
    // The message starts with the line number, so a right text on a wrong line fails too.
    EXPECT_NE(run.output.find(std::string("in.txt:") + c.message), std::string::npos) << c.what << "\n"
                                                                                      << run.output;
    EXPECT_FALSE(fs::exists(out)) << c.what << ": nothing is written on a fault";
}

const BadCase kBadCases[] = {
    {"gap in the numbering", "[0]\nline: ユウ「あ」\n[2]\nline: ユウ「い」\n", 3,
     "3: record [2] where [1] was expected"},
    {"too few records", "[0]\nline: ユウ「あ」\n", 2, "2: the file ends after 1 records; 2 are needed"},
    {"too many records", "[0]\nline: ユウ「あ」\n[1]\nline: ユウ「い」\n", 1,
     "3: record [1] is beyond the last"},
    {"unknown key", "[0]\nfirts: ユウ「あ」\n", 1, "2: unknown key \"firts\""},
    {"field twice", "[0]\nfirst: ユウ「あ」\nline: ユウ「い」\n", 1, "3: field \"line\" given twice"},
    {"no colon", "[0]\nユウ「あ」\n", 1, "2: expected \"key: text\""},
    {"text before the first record", "first: ユウ「あ」\n[0]\n", 1, "1: text before the first record header"},
    {"continuation without text", "[0]\n  ユウ「あ」\n", 1, "2: indented line continues no text"},
    {"broken header", "[0]\nline: ユウ「あ」\n[one]\n", 2, "3: record header must look like [12]"},
    {"invalid UTF-8", "[0]\nline: \xE3\x81\n", 1, "2: invalid UTF-8"},
    {"tab inside a text", "[0]\nline: ユウ「あ\tい」\n", 1, "2: control character in text"},
};

INSTANTIATE_TEST_SUITE_P(Table, DatagenBadTest, ::testing::ValuesIn(kBadCases));

TEST_F(DatagenTest, MissingInputFile) {
    const GenRun run = generate(dir_ / "nothing.txt", dir_ / "out.cpp", 1);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot open"), std::string::npos) << run.output;
}

} // namespace
