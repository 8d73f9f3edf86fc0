#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"
#include "platform/save/SaveFile.h"

using platform::SaveFile;
using platform::SaveValue;

// The file must always hold exactly what writing the whole object from scratch gives: the
// object as last read from the file, with every saved entry set in place (a new key at the
// end), dumped by the JSON library. Each folder the data may live in keeps such an object.
namespace {

struct Reference {
    std::map<std::string, engine::Json> byPath;

    engine::Json& Of(const std::string& path) {
        auto it = byPath.find(path);
        if (it == byPath.end()) it = byPath.emplace(path, engine::Json::object()).first;
        return it->second;
    }
    // The process starting again over `path`: only the file remains.
    void Reread(const std::string& path) {
        auto text = engine::Files::ReadText(path);
        engine::Json parsed;
        byPath[path] = text && engine::JsonUtility::Parse(*text, parsed) && parsed.is_object() ? parsed : engine::Json::object();
    }
    template <typename T>
    void Save(const std::string& path, const std::string& key, const T& value) {
        engine::Json entry = engine::Json::object();
        entry["type"] = SaveValue<T>::TypeName();
        entry["value"] = SaveValue<T>::Encode(value);
        Of(path)[key] = std::move(entry);
    }
    // What loading `key` as T from the whole object gives.
    template <typename T>
    std::optional<T> Load(const std::string& path, const std::string& key) {
        const engine::Json& root = Of(path);
        auto it = root.find(key);
        if (it == root.end() || !it->is_object()) return std::nullopt;
        auto t = it->find("type");
        auto v = it->find("value");
        if (t == it->end() || v == it->end() || *t != SaveValue<T>::TypeName()) return std::nullopt;
        T out{};
        if (!SaveValue<T>::Decode(*v, out)) return std::nullopt;
        return out;
    }
};

std::string FileText() { return engine::Files::ReadText(SaveFile::DefaultFilePath()).value_or("<none>"); }

// Files the process may find at start: odd spacing, numbers spelled unusually, entries that
// are not entries, a key given twice, escapes in keys and texts.
const char* const kFoundFiles[] = {
    R"({ "a" : {"type":"int", "value": 1.50},  "b": 7, "c": {"value": [1, 2], "type": "List<ushort>"},
         "d": {"type": "List<bool>", "value": [true, 1]}, "a": {"type":"byte","value":3e0},
         "\u00e9t\u00e9": {"type":"string","value":"\u0041\n\/"}, "e": {"type": "float", "value": 1E-2},
         "f": null, "g": {"type": "List<List<byte>>", "value": [[1], [], [2, 300]]} })",
    R"({})",
    R"({"n": {"type": "long", "value": -9223372036854775808}, "u": {"type": "ulong", "value": 18446744073709551615}})",
    R"([1, 2])",
    R"({"cut": )",
};

const std::vector<std::string> kKeys = {"a", "b", "c", "d", "n", "quo\"te\\", "tab\tkey", "\u00e9t\u00e9", ""};

// One random value of each stored type, saved to or loaded from both the file and the reference.
struct Step {
    std::function<void(const std::string& key)> save;
    std::function<bool(const std::string& key)> load;  // whether a value was read
};

template <typename T>
Step MakeStep(Reference& ref, std::function<T()> make) {
    return Step{
        [&ref, make](const std::string& key) {
            T value = make();
            ref.Save(SaveFile::DefaultFilePath(), key, value);
            SaveFile::Save(key, value);
        },
        [&ref](const std::string& key) {
            SCOPED_TRACE("load " + key + " as " + SaveValue<T>::TypeName());
            auto loaded = SaveFile::Load<T>(key);
            EXPECT_EQ(loaded, ref.Load<T>(SaveFile::DefaultFilePath(), key));
            return loaded.has_value();
        },
    };
}

}  // namespace

TEST(SaveFileBytes, EveryWriteEqualsTheWholeObjectWrittenFromScratch) {
    engine::TestHarness h;
    std::mt19937 rng(2812);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto number = [&]<typename T>(T) {
        switch (pick(4)) {
            case 0: return std::numeric_limits<T>::min();
            case 1: return std::numeric_limits<T>::max();
            case 2: return T{};
            default: return static_cast<T>(rng());
        }
    };
    auto list = [&]<typename T>(T zero) {
        std::vector<T> v(static_cast<size_t>(pick(3) == 0 ? 0 : pick(260)));
        for (auto&& e : v) e = pick(3) == 0 ? zero : number(zero);
        return v;
    };
    Reference ref;
    const std::vector<Step> steps = {
        MakeStep<uint8_t>(ref, [&] { return number(uint8_t{}); }),
        MakeStep<int16_t>(ref, [&] { return number(int16_t{}); }),
        MakeStep<int32_t>(ref, [&] { return number(int32_t{}); }),
        MakeStep<uint32_t>(ref, [&] { return number(uint32_t{}); }),
        MakeStep<int64_t>(ref, [&] { return number(int64_t{}); }),
        MakeStep<uint64_t>(ref, [&] { return number(uint64_t{}); }),
        MakeStep<bool>(ref, [&] { return pick(2) == 0; }),
        MakeStep<float>(ref, [&] {
            const float odd[] = {0.1f, -0.0f, 1.0f, 1e30f, 1.17549435e-38f, std::nanf(""), INFINITY, 0.25f};
            return pick(2) == 0 ? odd[pick(8)] : static_cast<float>(rng()) / 7.0f;
        }),
        MakeStep<std::string>(ref, [&] {
            const char* const texts[] = {"", "plain", "quote\" back\\ slash/", "\x01\x1f\n\t", "\u00e9\u732b"};
            return std::string(texts[pick(5)]);
        }),
        MakeStep<platform::SaveDateTime>(ref, [&] {
            return platform::SaveDateTime(std::chrono::milliseconds(static_cast<int64_t>(rng()) * (pick(2) ? 1000 : -1)));
        }),
        MakeStep<std::vector<uint16_t>>(ref, [&] { return list(uint16_t{}); }),
        MakeStep<std::vector<int16_t>>(ref, [&] { return list(int16_t{}); }),
        MakeStep<std::vector<uint8_t>>(ref, [&] { return list(uint8_t{}); }),
        MakeStep<std::vector<bool>>(ref, [&] {
            std::vector<bool> v(static_cast<size_t>(pick(256)));
            for (size_t i = 0; i < v.size(); ++i) v[i] = pick(2) == 0;
            return v;
        }),
        MakeStep<std::vector<std::vector<uint16_t>>>(ref, [&] {
            std::vector<std::vector<uint16_t>> v(static_cast<size_t>(pick(4) == 0 ? 0 : pick(62)));
            for (auto& row : v) row = std::vector<uint16_t>(static_cast<size_t>(pick(7)), number(uint16_t{}));
            return v;
        }),
    };
    const std::string home = engine::Settings::Get().persistentDataPath;
    const std::string other = home + "/other";
    ASSERT_TRUE(engine::Files::CreateDirectories(other));

    std::string written = FileText();  // what the file must hold now
    int saves = 0, failed = 0, readBack = 0;
    std::map<std::string, size_t> lastType;  // the type each key was last saved as
    for (int i = 0; i < 2000; ++i) {
        const std::string& key = kKeys[static_cast<size_t>(pick(static_cast<int>(kKeys.size())))];
        size_t type = static_cast<size_t>(pick(static_cast<int>(steps.size())));
        const int op = pick(100);
        if (op >= 60 && op < 75 && lastType.contains(key) && pick(4) != 0) type = lastType[key];  // mostly read back as saved
        const Step& step = steps[type];
        const std::string path = SaveFile::DefaultFilePath();
        SCOPED_TRACE("step " + std::to_string(i) + ", op " + std::to_string(op));
        if (op < 60) {
            step.save(key);
            lastType[key] = type;
            written = ref.Of(path).dump();
            ++saves;
        } else if (op < 75) {
            readBack += step.load(key) ? 1 : 0;
            EXPECT_EQ(SaveFile::KeyExists(key), ref.Of(path).contains(key));
        } else if (op < 81) {
            SaveFile::ResetForTests();
            ref.Reread(path);
            SaveFile::KeyExists(key);  // reads the file now, as the reference did
        } else if (op < 85) {
            engine::Files::Delete(path);  // the file lost while the process runs
            written = "<none>";
        } else if (op < 89) {
            engine::Files::SetWriteFault([](const std::string&) { return true; });
            step.save(key);  // kept in memory, written by the next save that succeeds
            lastType[key] = type;
            engine::Files::SetWriteFault(nullptr);
            ++failed;
        } else if (op < 94) {
            std::ofstream(path, std::ios::trunc) << kFoundFiles[pick(static_cast<int>(std::size(kFoundFiles)))];
            SaveFile::ResetForTests();
            ref.Reread(path);
            written = FileText();
            SaveFile::KeyExists(key);  // reads the file, setting a broken one aside
            if (!engine::Files::Exists(path)) written = "<none>";
        } else {
            // The data folder moves: the other folder's file is read, with its own entries.
            engine::Settings::Get().persistentDataPath = engine::Settings::Get().persistentDataPath == home ? other : home;
            ref.Reread(SaveFile::DefaultFilePath());
            SaveFile::KeyExists(key);
            written = FileText();
        }
        ASSERT_EQ(FileText(), written);
    }
    EXPECT_GT(saves, 1000);
    EXPECT_GT(failed, 30);
    EXPECT_GT(readBack, 80);
}

// A file found at start is written back in the library's spelling: its entries in their order,
// entries that are not entries kept as they are, a saved entry replaced in its place and a new
// one added at the end.
TEST(SaveFileBytes, FoundEntriesAreWrittenBackAsTheLibrarySpellsThem) {
    engine::TestHarness h;
    std::ofstream(SaveFile::DefaultFilePath()) << "{ \"b\" : 7 ,\n \"\\u00e9\": {\"value\": [1, 2.50], \"type\":\"List<ushort>\"} }";
    EXPECT_TRUE(SaveFile::Save("a", std::vector<bool>{true, false}));
    EXPECT_EQ(FileText(), "{\"b\":7,\"\xC3\xA9\":{\"value\":[1,2.5],\"type\":\"List<ushort>\"},"
                          "\"a\":{\"type\":\"List<bool>\",\"value\":[true,false]}}");
    EXPECT_TRUE(SaveFile::Save<uint8_t>("b", 5));
    EXPECT_EQ(FileText(), "{\"b\":{\"type\":\"byte\",\"value\":5},\"\xC3\xA9\":{\"value\":[1,2.5],\"type\":\"List<ushort>\"},"
                          "\"a\":{\"type\":\"List<bool>\",\"value\":[true,false]}}");
    EXPECT_EQ(SaveFile::Load<uint8_t>("b"), 5);
    EXPECT_EQ(SaveFile::Load<std::vector<uint16_t>>("\xC3\xA9"), std::nullopt);
    EXPECT_EQ(SaveFile::Load<std::vector<bool>>("a"), (std::vector<bool>{true, false}));
}

namespace {

template <typename T>
void ExpectListSpeltAsTheLibrary(std::mt19937& rng) {
    for (int round = 0; round < 200; ++round) {
        std::vector<T> v(rng() % 3 == 0 ? rng() % 3 : rng() % 400);
        for (auto&& e : v) {
            if constexpr (std::is_same_v<T, bool>) {
                e = rng() % 2 == 0;
            } else {
                switch (rng() % 4) {
                    case 0: e = std::numeric_limits<T>::min(); break;
                    case 1: e = std::numeric_limits<T>::max(); break;
                    case 2: e = static_cast<T>(rng() % 12); break;
                    default: e = static_cast<T>((uint64_t{rng()} << 32) | rng()); break;
                }
            }
        }
        std::string out = "{\"value\":";  // written after what the entry already holds
        const std::string before = out;
        SaveValue<std::vector<T>>::AppendText(out, v);
        ASSERT_EQ(out, before + SaveValue<std::vector<T>>::Encode(v).dump()) << SaveValue<std::vector<T>>::TypeName();
    }
}

}  // namespace

// Lists of numbers and flags are spelt in place; the text is the library's spelling of the list
// for every width, sign and extreme.
TEST(SaveFileBytes, ListsOfNumbersAndFlagsAreSpeltAsTheLibrarySpellsThem) {
    std::mt19937 rng(1228);
    ExpectListSpeltAsTheLibrary<bool>(rng);
    ExpectListSpeltAsTheLibrary<int8_t>(rng);
    ExpectListSpeltAsTheLibrary<uint8_t>(rng);
    ExpectListSpeltAsTheLibrary<int16_t>(rng);
    ExpectListSpeltAsTheLibrary<uint16_t>(rng);
    ExpectListSpeltAsTheLibrary<int32_t>(rng);
    ExpectListSpeltAsTheLibrary<uint32_t>(rng);
    ExpectListSpeltAsTheLibrary<int64_t>(rng);
    ExpectListSpeltAsTheLibrary<uint64_t>(rng);
}
