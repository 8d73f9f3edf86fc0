/*
 * Turns a power-up type into an index of the sprite list and shows that sprite.
 */
#include "game/screens/powerups/IconPowerup.h"

// Closes the gaps between the type ranges: 16 to 21 become 3 to 8, and 32 to 37 become 9 to 14, so
// 33 gives 10.
size_t IconPowerup::IconIndex(Constants::PowerupType type) {
    int t = static_cast<int>(type);
    if (t == 1 || t == 2) return static_cast<size_t>(t);
    if (t >= 16 && t <= 21) return static_cast<size_t>(t - 13);
    if (t >= 32 && t <= 37) return static_cast<size_t>(t - 23);
    return 0;
}

void IconPowerup::ChangeToIcon(Constants::PowerupType type) {
    if (!icon || iconPics.empty()) return;
    size_t i = IconIndex(type);
    // A list too short for the index falls back to its first sprite; the check above ensures there
    // is one.
    icon->sprite = i < iconPics.size() ? iconPics[i] : iconPics[0];
}
