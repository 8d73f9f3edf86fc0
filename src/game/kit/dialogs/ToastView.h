#pragma once
#include <string>

#include "engine/ui/Text.h"
#include "game/kit/dialogs/BaseDialog.h"

namespace aak {

// A short message that fades in, stays 3.6 s of real time and fades out. Toasts stack; none
// replaces another.
class ToastView : public BaseDialog {
public:
    engine::Ref<engine::Text> tv_title;
    std::string m_title;

    void setup(const std::string& title);
    void show() override;
    void Awake() override;

private:
    engine::Routine Linger();
};

}  // namespace aak
