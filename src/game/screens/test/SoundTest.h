#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/common/sound/SoundMain.h"

// The developers' sound test: steps through every music track and sound event by number,
// shows its name and plays it through the scene's SoundMain.
class SoundTest : public engine::Component {
public:
    static constexpr int32_t BGMMAX = 20;
    static constexpr int32_t SEMAX = 72;

    int32_t bgmNo = 0;
    int32_t seNo = 0;
    engine::Ref<SoundMain> soundM;
    engine::Ref<engine::Text> bgmTitle;
    engine::Ref<engine::Text> seTitle;

    void Start() override;

    void BGMNumberChange(bool isPlus);
    void SENumberChange(bool isPlus);
    void BGMPlay();
    void SEPlay();
    void BGMStop();
    void SEStop();

    // The shown names; empty text for a number outside the lists.
    static std::string BGMName(int32_t no);
    static std::string SEName(int32_t no);
};
