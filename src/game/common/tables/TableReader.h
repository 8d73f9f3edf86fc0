#pragma once
#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

// Reads the rows of a data table: a JSON text asset whose field inputData holds the rows.
class TableReader {
public:
    // Fills `rows` from the text asset `name`. A row that cannot be read as a record is logged
    // and skipped; a missing or unreadable asset is logged, leaves `rows` empty and answers false.
    template <typename Row>
    static bool ReadRows(const std::string& name, std::vector<Row>& rows) {
        rows.clear();
        auto text = engine::Resources::LoadText(name);
        if (!text) {
            engine::Log::Error("Table \"" + name + "\" is missing; its data stays empty");
            return false;
        }
        engine::Json doc;
        std::string error;
        if (!engine::JsonUtility::Parse(*text, doc, &error)) {
            engine::Log::Error("Table \"" + name + "\" is not valid JSON (" + error + "); its data stays empty");
            return false;
        }
        auto it = doc.is_object() ? doc.find("inputData") : doc.end();
        if (it == doc.end() || !it->is_array()) {
            engine::Log::Error("Table \"" + name + "\" has no inputData list; its data stays empty");
            return false;
        }
        size_t index = 0;
        for (const auto& item : *it) {
            try {
                rows.push_back(item.template get<Row>());
            } catch (const std::exception& e) {
                engine::Log::Error("Table \"" + name + "\": row " + std::to_string(index) +
                                   " cannot be read and is skipped: " + e.what());
            }
            ++index;
        }
        return true;
    }

    static void RowError(const std::string& name, size_t index, const std::string& why) {
        engine::Log::Error("Table \"" + name + "\": row " + std::to_string(index) + " " + why + " and is skipped");
    }
};
