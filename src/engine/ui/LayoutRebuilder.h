#pragma once
#include <cstdint>

#include "engine/core/Vector.h"

namespace engine {

class Component;
class GameObject;
class RectTransform;

// Runs the layout components (VerticalLayoutGroup, ContentSizeFitter) of a tree: every object
// below is fitted before its parent, so a parent measures its children at their final sizes,
// then each group places its children. The components do this themselves every frame before
// drawing, starting from the highest object of a chain of layouts; game code calls it when it
// needs sizes or positions within the same frame.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Runs the layouts of the tree from `go` down. The walk that finds them is remembered
    // (see LayoutsChanged); RebuildFromScratch walks afresh (for checks).
    static void Rebuild(GameObject* go);
    static void RebuildFromScratch(GameObject* go);
    // What an object's layout or graphic asks for, in canvas units (0 when nothing does).
    static Vector2 GetPreferredSize(const GameObject* go);
    // Called by the layout components every frame: rebuilds when `c` heads its layout tree.
    static void RebuildIfTop(const Component* c);
    // Layouts run before the other frame-end work (scroll views read the sizes they set).
    static constexpr int kExecutionOrder = -1000;
    // Told by the layout components when one is made or freed: a remembered walk of a tree,
    // which found the layouts in it, then no longer stands.
    static void LayoutsChanged() { ++layoutStamp_; }

private:
    inline static uint64_t layoutStamp_ = 1;
};

}  // namespace engine
