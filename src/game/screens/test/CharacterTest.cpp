/*
 * Pushes the chosen colour and blend to the figure at start, then again when either differs from
 * the last applied pair.
 */
#include "game/screens/test/CharacterTest.h"

namespace {

float SquaredDistance(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da;
}

}  // namespace

void CharacterTest::Start() { Apply(); }

void CharacterTest::FixedUpdate() {
    // The distance is squared, so 1e-10 means a colour difference of 0.00001.
    if (setBlend != prevBlend || SquaredDistance(setColor, prevColor) >= 1e-10f) Apply();
}

void CharacterTest::Apply() {
    if (scriptRoot) scriptRoot->SetAddedColor(setColor, setBlend);
    prevBlend = setBlend;
    prevColor = setColor;
}
