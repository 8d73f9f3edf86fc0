#include "game/battle/characters/FieldFrame.h"

#include <algorithm>

void FieldFrame::Watch(const std::vector<engine::Transform*>& leaves) {
    leaves_.clear();
    for (engine::Transform* t : leaves)
        if (t) leaves_.emplace_back(t);
    Take();
    ++epoch_;
    ++changes_;
    touched_ = true;
}

void FieldFrame::Look() {
    touched_ = false;
    if (Same()) return;
    Take();
    ++epoch_;
    ++changes_;
}

// Each node is either a leaf (alive as its handle says) or the parent of a node before it whose
// link was found unchanged, so every pointer read here is a live transform.
bool FieldFrame::Same() const {
    for (size_t k = 0; k < leaves_.size(); ++k)
        if (leaves_[k].get() != leafAt_[k]) return false;
    for (const Node& n : nodes_) {
        const engine::Transform* t = n.t;
        if (t->parent() != n.parent || !SameBits(t->localPosition, n.localPosition) ||
            !SameBits(t->localRotationZ, n.localRotationZ) || !SameBits(t->localScale, n.localScale))
            return false;
    }
    return true;
}

void FieldFrame::Take() {
    nodes_.clear();
    leafAt_.clear();
    leafWorld_.clear();
    for (const auto& ref : leaves_) {
        const engine::Transform* leaf = ref.get();
        leafAt_.push_back(leaf);
        leafWorld_.push_back(leaf ? leaf->position() : engine::Vector3());
        for (const engine::Transform* t = leaf; t; t = t->parent()) {
            if (std::any_of(nodes_.begin(), nodes_.end(), [t](const Node& n) { return n.t == t; })) break;
            nodes_.push_back(Node{t, t->parent(), t->localPosition, t->localRotationZ, t->localScale});
        }
    }
}
