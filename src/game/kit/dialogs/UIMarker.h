#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace aak {

// Marks a button's label so the code can set it; a button without one keeps its template label.
class UIMarker : public engine::Component {
public:
    engine::Ref<engine::Text> m_Labeltext;
    void setText(const std::string& text) {
        if (m_Labeltext) m_Labeltext->text = text;
    }
};

}  // namespace aak
