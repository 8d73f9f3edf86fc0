#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/JsonUtility.h"
#include "engine/core/Vector.h"
#include "game/framework/XPlayerPrefsPool.h"

// The store's records, one per key and type.
struct UString {
    std::string Key;
    std::string Value;
};
struct UFloat {
    std::string Key;
    float Value = 0;
};
struct UInteger {
    std::string Key;
    int32_t Value = 0;
};
struct UBoolean {
    std::string Key;
    bool Value = false;
};
struct UVector2 {
    std::string Key;
    float ValueX = 0, ValueY = 0;
    engine::Vector2 ToVector2() const { return {ValueX, ValueY}; }
};
struct UVector3 {
    std::string Key;
    float ValueX = 0, ValueY = 0, ValueZ = 0;
    engine::Vector2 ToVector2() const { return {ValueX, ValueY}; }
    engine::Vector3 ToVector3() const { return {ValueX, ValueY, ValueZ}; }
};

// The typed key-value store and its file: "SAVE", "DATA", the CRC-32 of the payload and the
// payload's length (both signed 32-bit little-endian), then the payload, the compact UTF-8 JSON
// of the six pools. Every write also keeps the Base64 of the whole file in the engine
// preference named after the file plus "_bkdata", from which a damaged file is restored.
class XPlayerPrefsSaveModel {
public:
    XPlayerPrefsPool<UString> strPool;
    XPlayerPrefsPool<UFloat> floatPool;
    XPlayerPrefsPool<UInteger> intPool;
    XPlayerPrefsPool<UBoolean> boolPool;
    XPlayerPrefsPool<UVector2> vector2Pool;
    XPlayerPrefsPool<UVector3> vector3Pool;

    bool isChanged = false;
    bool inFSWrite = false;
    int32_t lastCrc = -255;
    std::string savePath;
    std::string saveName;
    std::string chunkdata;

    bool IsLoaded() const { return isLoaded; }

    // The setters throw std::invalid_argument, and change nothing, for a key or text that is
    // not UTF-8.
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetBool(const std::string& key, bool value);
    void SetString(const std::string& key, const std::string& value);
    void SetVector2(const std::string& key, engine::Vector2 value);
    void SetVector3(const std::string& key, engine::Vector3 value);

    std::optional<int32_t> GetInt(const std::string& key) const;
    std::optional<float> GetFloat(const std::string& key) const;
    std::optional<bool> GetBool(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;
    std::optional<engine::Vector2> GetVector2(const std::string& key) const;
    std::optional<engine::Vector3> GetVector3(const std::string& key) const;

    bool HasKey(const std::string& key) const;
    void RemoveKey(const std::string& key);
    void DeleteAll();

    void LoadFromData(const std::string& directory, const std::string& name);
    // Writes the file and its backup when the content changed since the last write; calls
    // `onComplete` after a write or when the content was already written.
    void Save(const std::string& directory, const std::string& name, const std::function<void()>& onComplete);

    // The payload: the model as compact JSON.
    std::string ToJson() const;
    // Takes over the pools of a payload; throws for text that is not JSON of the model.
    void ReadJson(std::string_view json);

    static std::string BackupKey(const std::string& name) { return name + "_bkdata"; }
    static std::string BuildImage(const std::string& payload);
    static uint32_t Crc32(std::string_view bytes);

private:
    bool isLoaded = false;

    // Checks a file image and takes over its pools; false when it is short, its tags, length or
    // CRC do not match, or its payload is not JSON of the model.
    bool TakeImage(std::string_view image, const std::string& what);
    void LoadFromBackup(const std::string& name);
    static std::string EncodeBase64(std::string_view bytes);
    static std::optional<std::string> DecodeBase64(std::string_view text);
};
