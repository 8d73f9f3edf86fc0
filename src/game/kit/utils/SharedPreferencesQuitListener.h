#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace aak {

// Writes the kit's preference file whenever the application's focus changes. The first one
// kept across scene loads wins; later copies destroy their objects.
class SharedPreferencesQuitListener : public engine::Component {
public:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;

    static SharedPreferencesQuitListener* instance() { return instance_.get(); }

private:
    static inline engine::Ref<SharedPreferencesQuitListener> instance_;
};

}  // namespace aak
