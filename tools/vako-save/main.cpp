// vako-save: inspects a save store without changing it, dumps its files and records, and
// writes an import file from a JSON record so that a save can move to another machine.
#include "platform/storage/Files.hpp"
#include "platform/storage/RecordCodec.hpp"
#include "platform/storage/RecordStorage.hpp"
#include "store/MyFileObject.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace st = vako::platform::storage;
using json = nlohmann::json;
using vako::MyFileObject;

// Goes to stdout with exit 0 for --help, and to stderr with exit 2 when the command line cannot be
// used.
constexpr const char* kUsage = R"(usage: vako-save COMMAND [ARGS] [--name NAME]

Looks into the save store of the game (named "vako" unless NAME or --name says otherwise)
in DIR, by default the game's storage directory ($XDG_DATA_HOME/vako, else
~/.local/share/vako).

commands:
  inspect [DIR [NAME]]   print one JSON object: the outcome the game's next opening would
                         have, both copies' counters and error kinds, and the live record it
                         would run on (key "record"). Reads only: nothing is repaired,
                         imported or written.
  export FILE.json [DIR [NAME]]
                         write the JSON record in FILE.json (an object of keys and values)
                         as the import file "NAME_reserve1" in DIR. The game merges it into
                         its record at its next start and deletes it. Bad JSON, or JSON that
                         is not an object, is refused and nothing is written.
  dump [DIR [NAME]]      print one JSON object describing every file and record of the
                         store: the primary file's slots, the secondary record, the older
                         store, the markers and import files.
  verify [DIR [NAME]]    exit 0 when both copies read and the store would open normally,
                         1 otherwise; prints one line saying which.
  --help                 show this text.
)";

// The replace handler swaps invalid UTF-8 bytes for U+FFFD. With the library's default handler,
// dump would throw on such a string, and one damaged text in a record would cost the whole report.
std::string pretty(const json& j) {
    return j.dump(2, ' ', false, json::error_handler_t::replace);
}

// An absent counter prints as null, which keeps it distinct from a counter that was read as 0.
json optionalNumber(const std::optional<std::int64_t>& v) {
    return v ? json(*v) : json(nullptr);
}

json inspect(const fs::path& dir, const std::string& name) {
    const auto seen = MyFileObject::inspect(dir, name);
    json out;
    out["dir"] = dir.string();
    out["name"] = name;
    out["outcome"] = MyFileObject::statusName(seen.fileStatus);
    out["fileStatus"] = seen.fileStatus;
    out["marker"] = seen.marker;
    out["errorMarker"] = seen.errorMarker;
    out["primary"] = {{"counter", optionalNumber(seen.primCounter)}, {"error", seen.primErrorFlg}};
    out["secondary"] = {{"counter", optionalNumber(seen.secoCounter)}, {"error", seen.secoErrorFlg}};
    // Two separate flags fold into one here; the output does not tell which of them was set.
    out["commitsRefused"] = seen.denied || seen.lessMemory;
    out["record"] = seen.record;
    return out;
}

// Has three result shapes: null when the file does not exist, "readable": false plus a reason when
// it cannot be loaded, and otherwise the slot list with the decoded record. The "readable" key
// appears in the failure case alone.
json describeSlotFile(const fs::path& path) {
    const auto info = st::statFile(path);
    if (!info.exists) return nullptr;
    json out = {{"size", info.size}, {"mtimeNs", info.mtimeNs}};
    std::vector<std::uint8_t> bytes;
    const auto io = st::readWholeFile(path, st::kMaxSlotFileBytes, bytes);
    if (io != st::IoStatus::Ok) {
        out["readable"] = false;
        out["why"] = io == st::IoStatus::TooLarge ? "larger than any record file" : "read error";
        return out;
    }
    const auto scan = st::scanSlots(bytes);
    json slots = json::array();
    for (const auto& s : scan.slots) {
        // Slots are matched to scan.best by offset, their position in the file. When the scan
        // found no best slot, "newest" is false throughout.
        json slot = {{"offset", s.offset},
                     {"sequence", s.sequence},
                     {"stride", s.stride},
                     {"length", s.length},
                     {"valid", s.valid},
                     {"truncated", s.truncated},
                     {"newest", scan.best && scan.best->offset == s.offset}};
        if (s.valid) {
            // The payload starts 32 bytes into the slot: a slot at offset 4096 with length 100 is
            // read from bytes 4128 to 4227. Offset and length come from the file, so slots not
            // marked valid are never sliced.
            auto v = st::decodeValue(std::span<const std::uint8_t>(bytes).subspan(s.offset + 32, s.length));
            slot["decodes"] = v.has_value();
            // json::value() throws on anything but an object, hence the is_object() test. An
            // object without the key gives a null counter.
            if (v && v->is_object()) slot["counter"] = v->value("savelastIterator", json(nullptr));
        }
        slots.push_back(slot);
    }
    out["slots"] = slots;
    // No "record" key means that no usable slot was found; a null one means that the best slot was
    // found but its payload did not decode.
    if (scan.best) {
        auto v = st::decodeValue(scan.payload(bytes));
        out["record"] = v ? *v : json(nullptr);
    }
    return out;
}

json dump(const fs::path& dir, const std::string& name) {
    json out;
    out["dir"] = dir.string();
    out["name"] = name;
    // For the two markers, existence and size are reported, not content.
    for (const char* suffix : {"_master", "_errorlog"}) {
        const auto info = st::statFile(dir / (name + suffix));
        out[name + suffix] = info.exists ? json{{"size", info.size}} : json(nullptr);
    }
    for (const char* suffix : {"_prim", "_reserve1", "_reserve2"})
        out[name + suffix] = describeSlotFile(dir / (name + suffix));
    auto rs = st::RecordStorage::open(dir, true);
    json records;
    if (!rs) {
        // Tells a store file that exists but would not open ("unreadable") from one that is not
        // there (null).
        records =
            st::statFile(dir / st::RecordStorage::kFileName).exists ? json("unreadable") : json(nullptr);
    } else {
        for (const std::string& record : {name + "_seco", name}) {
            const auto l = rs->load(record);
            // Indexed by the numeric value of the load status, so the order must follow that enum,
            // and a value added there needs a string here.
            static const char* status[] = {"ok", "missing", "damaged", "failed"};
            records[record] = {{"status", status[static_cast<int>(l.status)]},
                               {"storedSize", l.storedSize},
                               {"mtimeMs", l.mtimeMs},
                               {"record", l.data}};
        }
    }
    out["records"] = records;
    return out;
}

// Depth of a JSON value, without recursion (the input may be hostile).
int depthOf(const json& root) {
    int deepest = 0;
    // Work list of values still to visit, each with its depth. The root counts as 1 and scalars
    // count too, so {"a":[1]} has depth 3. The pointers refer into root, which must stay unchanged
    // meanwhile.
    std::vector<std::pair<const json*, int>> todo = {{&root, 1}};
    while (!todo.empty()) {
        // Copied out by value, because pop_back() destroys the element.
        auto [v, d] = todo.back();
        todo.pop_back();
        deepest = std::max(deepest, d);
        // Stops early once the limit is clearly passed. The result is then a lower bound, not the
        // true depth, which is enough for the caller's comparison with kMaxDepth.
        if (d > st::kMaxDepth + 1) return d;
        if (v->is_structured())
            for (const auto& child : *v)
                todo.push_back({&child, d + 1});
    }
    return deepest;
}

// The input is read, parsed, measured and encoded before the directory is touched, so a refused
// record leaves no trace on disk. Returns 0 once the import file is in place and 2 on the failures
// reported here.
int exportRecord(const fs::path& input, const fs::path& dir, const std::string& name) {
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << "vako-save: cannot read " << input << "\n";
        return 2;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which json::parse then rejects as invalid JSON.
    text << in.rdbuf();
    // The limit is 16 * 1024 * 1024 = 16777216 bytes of JSON text; a file of exactly that size
    // still passes.
    if (text.str().size() > (std::size_t{16} << 20)) {
        std::cerr << "vako-save: " << input << " is too large for a save record\n";
        return 2;
    }
    json record;
    try {
        record = json::parse(text.str());
    } catch (const json::parse_error& e) {
        std::cerr << "vako-save: " << input << " is not valid JSON: " << e.what() << "\n";
        return 2;
    }
    if (!record.is_object()) {
        std::cerr << "vako-save: " << input << " must hold one JSON object of keys and values\n";
        return 2;
    }
    if (depthOf(record) > st::kMaxDepth) {
        std::cerr << "vako-save: " << input << " nests deeper than a save record may\n";
        return 2;
    }
    std::vector<std::uint8_t> payload;
    try {
        payload = st::encodeValue(record);
    } catch (const std::exception& e) {
        std::cerr << "vako-save: " << input << " cannot be stored: " << e.what() << "\n";
        return 2;
    }
    // Decodes the payload again as a trial, since an import file that the decoder refuses would be
    // useless.
    if (!st::decodeValue(payload)) {
        std::cerr << "vako-save: " << input << " is larger than a save record may be\n";
        return 2;
    }
    if (!st::ensurePrivateDir(dir)) {
        std::cerr << "vako-save: cannot create " << dir << "\n";
        return 2;
    }
    std::vector<std::uint8_t> file;
    st::appendSlot(file, 1, st::strideFor(payload.size()), payload);
    // Written aside and renamed, so that the game never sees half a file.
    const fs::path target = dir / (name + "_reserve1");
    // The process id keeps two simultaneous exports from writing the same temporary file. It sits
    // in the target's own directory because a rename cannot cross file systems.
    const fs::path temp = dir / (name + "_reserve1.tmp" + std::to_string(::getpid()));
    if (st::writeWholeFile(temp, file, true) != st::IoStatus::Ok) {
        st::removeFile(temp);
        std::cerr << "vako-save: cannot write " << temp << "\n";
        return 2;
    }
    std::error_code ec;
    // Replaces an import file already waiting under this name; the two records are not merged.
    fs::rename(temp, target, ec);
    if (ec) {
        st::removeFile(temp);
        std::cerr << "vako-save: cannot write " << target << ": " << ec.message() << "\n";
        return 2;
    }
    // Has to follow the rename, as it is the changed directory entry that must reach the disk.
    st::syncDir(dir);
    std::cout << "wrote " << target.string() << " (" << record.size() << " keys)\n";
    return 0;
}

} // namespace

// Exit codes: 0 for success, 1 solely from verify when the store needs attention, 2 for bad usage
// or a failed export.
int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::string name = "vako";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--name") {
            if (i + 1 >= argc) {
                std::cerr << "vako-save: --name needs a value\n";
                return 2;
            }
            // Takes the next argument whatever it looks like, so "--name --help" sets the name to
            // "--help". The last --name wins.
            name = argv[++i];
            continue;
        }
        args.push_back(a);
    }
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string command = args[0];
    // A store name may also follow the directory.
    const std::size_t nameAt = command == "export" ? 3 : 2;
    // For "inspect /s foo" there are 3 arguments and nameAt is 2, so foo becomes the name and is
    // dropped, leaving the count the commands below expect. A name given this way overrides
    // --name.
    if (args.size() == nameAt + 1) {
        name = args[nameAt];
        args.pop_back();
    }
    // Checked after both ways of setting the name, because it becomes part of file names under the
    // directory and a slash would lead elsewhere.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        std::cerr << "vako-save: a store name is a plain file name\n";
        return 2;
    }
    // The directory is argument 1 for the reading commands but 2 for export, where the JSON file
    // comes first.
    auto dirArg = [&](std::size_t at) {
        return args.size() > at ? fs::path(args[at]) : st::defaultStorageDir();
    };
    // Surplus arguments match no command and fall through to the usage text at the end.
    if (command == "inspect" && args.size() <= 2) {
        std::cout << pretty(inspect(dirArg(1), name)) << "\n";
        return 0;
    }
    if (command == "dump" && args.size() <= 2) {
        std::cout << pretty(dump(dirArg(1), name)) << "\n";
        return 0;
    }
    if (command == "verify" && args.size() <= 2) {
        const auto seen = MyFileObject::inspect(dirArg(1), name);
        // The counters are tested for presence, not value: a counter of 0 counts as read, and
        // differing counters do not by themselves fail the check.
        const bool good =
            seen.fileStatus == MyFileObject::READ_SUCCESS && seen.primCounter && seen.secoCounter;
        std::cout << (good ? "ok: " : "attention: ") << MyFileObject::statusName(seen.fileStatus)
                  << ", primary " << (seen.primCounter ? std::to_string(*seen.primCounter) : "unread")
                  << ", secondary " << (seen.secoCounter ? std::to_string(*seen.secoCounter) : "unread")
                  << "\n";
        return good ? 0 : 1;
    }
    if (command == "export" && (args.size() == 2 || args.size() == 3))
        return exportRecord(args[1], dirArg(2), name);
    std::cerr << kUsage;
    return 2;
}
