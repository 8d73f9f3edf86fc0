#pragma once
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/kit/dialogs/BaseDialog.h"

namespace aak {

// A question with a confirm button and, when a negative callback is given, a cancel button.
class AlertDialog : public BaseDialog {
public:
    engine::Ref<engine::Text> tv_title;
    engine::Ref<engine::Text> tv_message;
    engine::Ref<engine::Button> bt_confirm;
    engine::Ref<engine::Button> bt_cancel;
    std::string m_title;
    std::string m_message;
    std::string m_bt1;
    std::string m_bt2;
    std::function<void()> m_onPositiveClicked;
    std::function<void()> m_onNegativeClicked;

    void setup(const std::string& title, const std::string& message, const std::string& bt1, const std::string& bt2,
               std::function<void()> onPositiveClicked, std::function<void()> onNegativeClicked);
    void Awake() override;
};

}  // namespace aak
