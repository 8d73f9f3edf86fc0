/*
 * Keeps six typed pools of records in memory and moves them to and from a checksummed file. Save
 * turns the pools into JSON, puts a header before it, keeps a Base64 copy in the engine's
 * PlayerPrefs as a backup and then writes the file. Loading takes the reverse path through
 * TakeImage and ReadJson, and turns to the backup when the file fails a check. Setters, removals
 * and loads raise isChanged, without which Save returns at once.
 */
#include "game/framework/XPlayerPrefsSaveModel.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/core/Base64.h"
#include "engine/core/Files.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "game/framework/FrameworkUtils.h"

using engine::Json;

namespace {

// Eight bytes of marker text, four of checksum and four of payload length.
constexpr size_t kHeaderSize = 16;
constexpr const char* kDefaultBackup = "JTdCJTdE";

// The shortest decimal that reads back to the same 32-bit float; non-finite values as text.
Json FloatToJson(float f) {
    // JSON has no numbers for these values; FloatFromJson accepts the same three words.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // Going through decimal text keeps the file short: 0.1f becomes "0.1" and is stored as 0.1,
    // where plain widening to double would store 0.10000000149011612.
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

// Takes a number or one of the three words for non-finite values. Anything else, such as true or
// "1.5", throws, which makes the whole payload count as unreadable.
float FloatFromJson(const Json& j) {
    if (j.is_number()) return static_cast<float>(j.get<double>());
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    throw std::invalid_argument("not a float: " + j.dump());
}

// Appends the lowest byte first whatever the machine's byte order: 0x01020304 goes out as 04 03 02
// 01.
void PutLE32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads what PutLE32 wrote. The caller must make sure that four bytes exist from `at` on. The cast
// through unsigned char keeps bytes from 0x80 up from spreading their sign into the higher bits.
int32_t GetLE32(std::string_view in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + static_cast<size_t>(i)])) << (8 * i);
    int32_t s;
    std::memcpy(&s, &v, sizeof s);
    return s;
}

// Adds a slash only where one is missing: "/data" and "/data/" both give "/data/x.sav" for
// "x.sav". An empty directory gives the bare name.
std::string PathOf(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

template <typename R, typename F>
Json PoolToJson(const XPlayerPrefsPool<R>& pool, F&& record) {
    Json j = Json::object();
    pool.ForEach([&](const std::string& key, const R& r) { j[key] = record(r); });
    return j;
}

// Builds a pool from one member of the payload. A missing or null member gives an empty pool,
// while a member or entry of the wrong kind throws.
template <typename R, typename F>
XPlayerPrefsPool<R> PoolFromJson(const Json& root, const char* member, F&& record) {
    XPlayerPrefsPool<R> pool;
    auto it = root.find(member);
    if (it == root.end() || it->is_null()) return pool;
    if (!it->is_object()) throw std::invalid_argument(std::string(member) + " is not an object");
    for (auto& [key, value] : it->items()) {
        if (!value.is_object()) throw std::invalid_argument(std::string(member) + "." + key + " is not a record");
        R r = record(value);
        // JSON keeps "Coins" and "coins" apart but the pool does not, and Add requires a new key.
        // The later value therefore takes over the existing entry.
        if (auto* existing = pool.Find(key)) *existing = std::move(r);
        else pool.Add(key, std::move(r));
    }
    return pool;
}

// A missing or null Key reads as empty text. The entry can still be found, because lookups use the
// pool's key and not this field.
std::string KeyOf(const Json& r) {
    auto it = r.find("Key");
    return it == r.end() || it->is_null() ? std::string() : it->get<std::string>();
}

// Treats missing and null alike, so that readers need one default for both. The pointer leads into
// `r` and must not outlive it.
const Json* Member(const Json& r, const char* name) {
    auto it = r.find(name);
    return it == r.end() || it->is_null() ? nullptr : &*it;
}

// Keys and texts must be UTF-8, or the payload could never be written again; the JSON
// writer itself is the test, so whatever it accepts here it accepts when saving.
bool IsUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// Setters call this before they change anything, so a refused key leaves both the pools and
// isChanged as they were.
void RequireKey(const std::string& key) {
    if (!IsUtf8(key)) throw std::invalid_argument("XPlayerPrefs: a key is not UTF-8 text; nothing is stored");
}

// Changes only the value of an existing record, so the entry keeps its place and its first
// spelling: setting "Coins" and then "coins" leaves one entry named "Coins".
template <typename R, typename V>
void SetScalar(XPlayerPrefsPool<R>& pool, const std::string& key, V value) {
    if (R* r = pool.Find(key)) r->Value = std::move(value);
    else pool.Add(key, R{key, std::move(value)});
}

// Replaces the whole record, its Key field included, while the pool's own key and the entry's
// place stay. After "Pos" and then "pos", the record says "pos" under the pool key "Pos".
template <typename R>
void SetRecord(XPlayerPrefsPool<R>& pool, const std::string& key, R record) {
    if (R* r = pool.Find(key)) *r = std::move(record);
    else pool.Add(key, std::move(record));
}

}  // namespace

// ----- values -----

void XPlayerPrefsSaveModel::SetInt(const std::string& key, int32_t value) {
    RequireKey(key);
    // Raised even when the value is the same as before; Save compares checksums and so avoids a
    // needless write.
    isChanged = true;
    SetScalar(intPool, key, value);
}

void XPlayerPrefsSaveModel::SetFloat(const std::string& key, float value) {
    RequireKey(key);
    isChanged = true;
    SetScalar(floatPool, key, value);
}

void XPlayerPrefsSaveModel::SetBool(const std::string& key, bool value) {
    RequireKey(key);
    isChanged = true;
    SetScalar(boolPool, key, value);
}

void XPlayerPrefsSaveModel::SetString(const std::string& key, const std::string& value) {
    RequireKey(key);
    if (!IsUtf8(value))
        throw std::invalid_argument("XPlayerPrefs: the text for \"" + key + "\" is not UTF-8; it is not stored");
    // Raised only after both texts have passed, so a refused string does not cause a save.
    isChanged = true;
    SetScalar(strPool, key, value);
}

void XPlayerPrefsSaveModel::SetVector2(const std::string& key, engine::Vector2 value) {
    RequireKey(key);
    isChanged = true;
    SetRecord(vector2Pool, key, UVector2{key, value.x, value.y});
}

void XPlayerPrefsSaveModel::SetVector3(const std::string& key, engine::Vector3 value) {
    RequireKey(key);
    isChanged = true;
    SetRecord(vector3Pool, key, UVector3{key, value.x, value.y, value.z});
}

// Looks only in the int pool: a key stored with SetFloat gives none here, with no conversion
// between types.
std::optional<int32_t> XPlayerPrefsSaveModel::GetInt(const std::string& key) const {
    if (auto* r = intPool.Find(key)) return r->Value;
    return std::nullopt;
}

std::optional<float> XPlayerPrefsSaveModel::GetFloat(const std::string& key) const {
    if (auto* r = floatPool.Find(key)) return r->Value;
    return std::nullopt;
}

std::optional<bool> XPlayerPrefsSaveModel::GetBool(const std::string& key) const {
    if (auto* r = boolPool.Find(key)) return r->Value;
    return std::nullopt;
}

std::optional<std::string> XPlayerPrefsSaveModel::GetString(const std::string& key) const {
    if (auto* r = strPool.Find(key)) return r->Value;
    return std::nullopt;
}

std::optional<engine::Vector2> XPlayerPrefsSaveModel::GetVector2(const std::string& key) const {
    if (auto* r = vector2Pool.Find(key)) return r->ToVector2();
    return std::nullopt;
}

std::optional<engine::Vector3> XPlayerPrefsSaveModel::GetVector3(const std::string& key) const {
    if (auto* r = vector3Pool.Find(key)) return r->ToVector3();
    return std::nullopt;
}

// One key may be present in several pools at once, so a hit in any of the six is enough.
bool XPlayerPrefsSaveModel::HasKey(const std::string& key) const {
    return boolPool.Contains(key) || strPool.Contains(key) || intPool.Contains(key) || floatPool.Contains(key) ||
           vector2Pool.Contains(key) || vector3Pool.Contains(key);
}

// Clears the key from each pool, since setting it under one type does not remove it from the
// others. Where it is absent, Remove does nothing.
void XPlayerPrefsSaveModel::RemoveKey(const std::string& key) {
    isChanged = true;
    boolPool.Remove(key);
    strPool.Remove(key);
    intPool.Remove(key);
    floatPool.Remove(key);
    vector2Pool.Remove(key);
    vector3Pool.Remove(key);
}

// lastCrc is kept, so the next Save still compares the emptied content with what was last written.
void XPlayerPrefsSaveModel::DeleteAll() {
    isChanged = true;
    strPool.Clear();
    floatPool.Clear();
    intPool.Clear();
    boolPool.Clear();
    vector2Pool.Clear();
    vector3Pool.Clear();
}

// ----- JSON -----

std::string XPlayerPrefsSaveModel::ToJson() const {
    Json j = Json::object();
    // ReadJson looks the pools up by these member names; one renamed on this side alone would read
    // back as an empty pool.
    j["strPool"] = PoolToJson(strPool, [](const UString& r) { return Json{{"Key", r.Key}, {"Value", r.Value}}; });
    j["floatPool"] = PoolToJson(floatPool, [](const UFloat& r) { return Json{{"Key", r.Key}, {"Value", FloatToJson(r.Value)}}; });
    j["intPool"] = PoolToJson(intPool, [](const UInteger& r) { return Json{{"Key", r.Key}, {"Value", r.Value}}; });
    j["boolPool"] = PoolToJson(boolPool, [](const UBoolean& r) { return Json{{"Key", r.Key}, {"Value", r.Value}}; });
    j["vector2Pool"] = PoolToJson(vector2Pool, [](const UVector2& r) {
        return Json{{"Key", r.Key}, {"ValueX", FloatToJson(r.ValueX)}, {"ValueY", FloatToJson(r.ValueY)}};
    });
    j["vector3Pool"] = PoolToJson(vector3Pool, [](const UVector3& r) {
        return Json{{"Key", r.Key},
                    {"ValueX", FloatToJson(r.ValueX)},
                    {"ValueY", FloatToJson(r.ValueY)},
                    {"ValueZ", FloatToJson(r.ValueZ)}};
    });
    // Part of the text that is checksummed, so a change of this flag alone makes Save write again.
    // ReadJson does not take it back.
    j["IsLoaded"] = isLoaded;
    return j.dump();
}

// Parses into local pools and throws on the first value it cannot accept, which TakeImage turns
// into a failed load. Missing or null values read as 0, false or empty text.
void XPlayerPrefsSaveModel::ReadJson(std::string_view json) {
    // A value's text is written into error lines, which recurses once per level of nesting.
    if (engine::JsonNesting::TooDeep(json))
        throw std::invalid_argument("the payload nests deeper than " + std::to_string(engine::JsonNesting::kMaxDepth) + " levels");
    Json root = Json::parse(json);
    if (!root.is_object()) throw std::invalid_argument("the payload is not an object");
    auto floatOf = [](const Json& r, const char* name) {
        const Json* v = Member(r, name);
        return v ? FloatFromJson(*v) : 0.0f;
    };
    auto strs = PoolFromJson<UString>(root, "strPool", [](const Json& r) {
        const Json* v = Member(r, "Value");
        return UString{KeyOf(r), v ? v->get<std::string>() : std::string()};
    });
    auto floats = PoolFromJson<UFloat>(root, "floatPool", [&](const Json& r) { return UFloat{KeyOf(r), floatOf(r, "Value")}; });
    auto ints = PoolFromJson<UInteger>(root, "intPool", [](const Json& r) {
        const Json* v = Member(r, "Value");
        // A value such as 5.5 or "5" is refused, not rounded or converted.
        if (v && !v->is_number_integer()) throw std::invalid_argument("an int value is not a whole number");
        // Held in 64 bits so that the range check sees the real number: 3000000000 is refused and
        // does not wrap to a negative int.
        int64_t n = v ? v->get<int64_t>() : 0;
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            throw std::invalid_argument("an int value is out of range");
        return UInteger{KeyOf(r), static_cast<int32_t>(n)};
    });
    auto bools = PoolFromJson<UBoolean>(root, "boolPool", [](const Json& r) {
        const Json* v = Member(r, "Value");
        return UBoolean{KeyOf(r), v ? v->get<bool>() : false};
    });
    auto v2 = PoolFromJson<UVector2>(root, "vector2Pool",
                                     [&](const Json& r) { return UVector2{KeyOf(r), floatOf(r, "ValueX"), floatOf(r, "ValueY")}; });
    auto v3 = PoolFromJson<UVector3>(root, "vector3Pool", [&](const Json& r) {
        return UVector3{KeyOf(r), floatOf(r, "ValueX"), floatOf(r, "ValueY"), floatOf(r, "ValueZ")};
    });
    // Reached only when every pool was read, so a bad record in the last one still leaves the
    // current store whole.
    strPool = std::move(strs);
    floatPool = std::move(floats);
    intPool = std::move(ints);
    boolPool = std::move(bools);
    vector2Pool = std::move(v2);
    vector3Pool = std::move(v3);
}

// ----- file -----

// The common CRC-32 (reflected, polynomial 0xEDB88320), as zip and PNG use it.
uint32_t XPlayerPrefsSaveModel::Crc32(std::string_view bytes) {
    // Built once, on the first call. Entry i is what eight shift steps make of byte i: 128 becomes
    // 1 after seven of them, and the eighth turns it into 0xEDB88320.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count. With the final inversion an empty
    // payload gives 0, and "123456789" gives 0xCBF43926.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Lays out the marker in bytes 0 to 7, the checksum in 8 to 11, the length in 12 to 15 and the
// payload from 16 on. TakeImage reads these fixed offsets, so the two must change together. A
// payload of 300 bytes gets the length bytes 2C 01 00 00 and makes an image of 316.
std::string XPlayerPrefsSaveModel::BuildImage(const std::string& payload) {
    std::string image = "SAVEDATA";
    PutLE32(image, Crc32(payload));
    PutLE32(image, static_cast<uint32_t>(payload.size()));
    image += payload;
    return image;
}

std::string XPlayerPrefsSaveModel::EncodeBase64(std::string_view bytes) { return engine::Base64::Encode(bytes); }

std::optional<std::string> XPlayerPrefsSaveModel::DecodeBase64(std::string_view text) { return engine::Base64::Decode(text); }

// Checks an image and loads the store from it; on false the pools are unchanged. `what` names the
// source in log lines. The length comes before the checksum because it decides which bytes the
// checksum covers.
bool XPlayerPrefsSaveModel::TakeImage(std::string_view image, const std::string& what) {
    // Needed before the reads at offsets 8 and 12, and before the unsigned subtraction below,
    // which would wrap for a shorter image.
    if (image.size() < kHeaderSize) return false;
    int32_t storedCrc = GetLE32(image, 8);
    int32_t length = GetLE32(image, 12);
    // An image of 20 bytes has room for 4 of payload: a length of 5 is refused, while 3 is
    // accepted and the last byte ignored.
    if (length < 0 || static_cast<size_t>(length) > image.size() - kHeaderSize) {
        engine::Log::Warning("XPlayerPrefs: " + what + " gives a payload length of " + std::to_string(length) + " for " +
                             std::to_string(image.size() - kHeaderSize) + " bytes");
        return false;
    }
    std::string_view payload = image.substr(kHeaderSize, static_cast<size_t>(length));
    if (image.substr(0, 4) != "SAVE" || image.substr(4, 4) != "DATA") {
        engine::Log::Warning("XPlayerPrefs: " + what + " has no SAVE DATA header");
        return false;
    }
    // The stored value was read as signed, so the computed one is cast to match; the bits are what
    // is compared.
    if (static_cast<int32_t>(Crc32(payload)) != storedCrc) {
        engine::Log::Warning("XPlayerPrefs: " + what + " fails its checksum");
        return false;
    }
    try {
        // A byte order mark is dropped only for parsing; the checksum above covers the payload as
        // stored, mark included.
        ReadJson(FrameworkUtils::StripBom(payload));
    } catch (const std::exception& e) {
        engine::Log::Error("XPlayerPrefs: " + what + " holds no readable store: " + e.what());
        return false;
    }
    return true;
}

// Fills the store from the file, or from the backup when the file exists but cannot be used. A
// missing file counts as a fresh start and leaves the backup unread.
void XPlayerPrefsSaveModel::LoadFromData(const std::string& directory, const std::string& name) {
    // Raised up front so that the first Save after loading gets past its early return.
    isChanged = true;
    const std::string path = PathOf(directory, name);
    if (!engine::Files::Exists(path)) return;
    auto image = engine::Files::ReadText(path);
    if (!image) engine::Log::Error("XPlayerPrefs: cannot read " + path);
    if (image && TakeImage(*image, path)) return;
    isLoaded = true;
    engine::Log::Warning("XPlayerPrefs: " + path + " is damaged; restoring from its backup");
    LoadFromBackup(name);
}

void XPlayerPrefsSaveModel::LoadFromBackup(const std::string& name) {
    isChanged = true;
    // With no backup stored, the default takes the same path as a real one. Its eight Base64
    // characters can hold at most six bytes, too few for a header, so the store starts empty.
    std::string text = engine::PlayerPrefs::GetString(BackupKey(name), kDefaultBackup);
    if (text.empty()) return;
    auto image = DecodeBase64(text);
    if (!image) {
        engine::Log::Warning("XPlayerPrefs: the backup is not Base64; starting empty");
        isLoaded = true;
        return;
    }
    if (image->size() < kHeaderSize || !TakeImage(*image, "the backup")) {
        engine::Log::Warning("XPlayerPrefs: no usable backup; starting empty");
        isLoaded = true;
        return;
    }
    engine::Log::Info("XPlayerPrefs: restored from the backup");
}

// Writes the store when it has changed. The backup goes out before the file, so if the file write
// fails, the new content is already in the backup. A failure is logged, not thrown, and raises
// isChanged again so that the next call retries.
void XPlayerPrefsSaveModel::Save(const std::string& directory, const std::string& name,
                                 const std::function<void()>& onComplete) {
    // inFSWrite turns away a call made while a save is still running.
    if (!isChanged || inFSWrite) return;
    isChanged = false;
    savePath = directory;
    saveName = name;
    inFSWrite = true;
    bool written = false;
    try {
        std::string payload = ToJson();
        int32_t crc = static_cast<int32_t>(Crc32(payload));
        // Content equal to the last write, such as a value changed and then set back, skips the
        // writing but still counts as a success, so onComplete runs.
        if (crc != lastCrc) {
            std::string image = BuildImage(payload);
            // Comes before the backup is replaced, so a folder that cannot be made leaves the
            // earlier backup as it was.
            if (!engine::Files::CreateDirectories(directory)) throw std::runtime_error("cannot create " + directory);
            engine::PlayerPrefs::SetString(BackupKey(name), EncodeBase64(image));
            // Only a warning, because the file write below does not depend on the backup.
            if (!engine::PlayerPrefs::Save()) engine::Log::Warning("XPlayerPrefs: the backup could not be flushed yet");
            const std::string path = PathOf(directory, name);
            if (!engine::Files::WriteAtomic(path, image)) throw std::runtime_error("cannot write " + path);
            // Moved from only here, after the backup and the file have both used it.
            chunkdata = std::move(image);
            // Only a write that reached the file counts as the content on disk.
            lastCrc = crc;
        }
        written = true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("XPlayerPrefs: save failed: ") + e.what());
        isChanged = true;
    }
    // Reached after a caught failure too; left set, it would make each later Save return at once.
    // It is cleared before onComplete, so the callback may itself call Save.
    inFSWrite = false;
    if (written && onComplete) onComplete();
}
