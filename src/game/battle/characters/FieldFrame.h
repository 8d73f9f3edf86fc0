#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

// The battlefield's frame held still while the battle loop runs: the figure roots, the gauges'
// canvas, the goals and every transform above them. A world place is a pure function of a
// transform's local place and of its parents' places, turns, scales and links, so a place
// computed while the frame looked one way is the fresh answer for as long as the frame and the
// transform's own local place are the same bits again.
//
// Epoch() names the frame's look: it stays the same number while nothing in the frame changed
// since it was last compared with the transforms, and it is 0 while the frame is closed (nothing
// may then be reused). Whoever may have moved a transform of the frame while it is open calls
// Touch(): the next Epoch() compares again. A debug build checks every reuse against a fresh walk.
class FieldFrame {
public:
    // Bit-for-bit equality (a -0 is not a 0, a NaN equals the same NaN).
    static bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
    static bool SameBits(const engine::Vector3& a, const engine::Vector3& b) {
        static_assert(sizeof(engine::Vector3) == 12 && offsetof(engine::Vector3, y) == 4 && offsetof(engine::Vector3, z) == 8);
        // x and y as one word, z as another: the same bits, compared in two steps.
        uint64_t axy, bxy;
        uint32_t az, bz;
        std::memcpy(&axy, &a, sizeof axy);
        std::memcpy(&bxy, &b, sizeof bxy);
        std::memcpy(&az, &a.z, sizeof az);
        std::memcpy(&bz, &b.z, sizeof bz);
        return ((axy ^ bxy) | (az ^ bz)) == 0;
    }

    // The transforms whose chains make the frame (null entries are skipped).
    void Watch(const std::vector<engine::Transform*>& leaves);
    // Opens a stretch of reuse; the first Epoch() compares the frame with its last look.
    void Open() {
        open_ = true;
        touched_ = true;
    }
    void Close() { open_ = false; }
    void Touch() { touched_ = true; }
    bool IsOpen() const { return open_; }
    // 0 while closed; otherwise the look's number (a new one whenever the frame changed).
    uint64_t Epoch() {
        if (!open_) return 0;
        if (touched_) Look();
        return epoch_;
    }
    // Whether `t` is one of the watched transforms (whose chain the frame holds).
    bool Watches(const engine::Transform* t) const {
        for (const engine::Transform* l : leafAt_)
            if (l == t) return t != nullptr;
        return false;
    }
    // The world place of `t`: the look's for a watched transform while open, a fresh walk otherwise.
    engine::Vector3 PositionOf(const engine::Transform* t) {
        if (t && Epoch() != 0)
            for (size_t k = 0; k < leafAt_.size(); ++k)
                if (leafAt_[k] == t) return Reused(k);
        return t ? t->position() : engine::Vector3();
    }

    // The same under a look `epoch` already read (Epoch()'s answer, with nothing touched since).
    engine::Vector3 PositionAt(const engine::Transform* t, uint64_t epoch) {
        if (t && epoch != 0)
            for (size_t k = 0; k < leafAt_.size(); ++k)
                if (leafAt_[k] == t) return Reused(k);
        return t ? t->position() : engine::Vector3();
    }

    // Debug builds: how many reuses were compared with a fresh answer and how many differed.
    void NoteCheck(bool same) {
        ++checks_;
        if (!same) ++mismatches_;
    }
    uint64_t checks() const { return checks_; }
    uint64_t mismatches() const { return mismatches_; }
    // How many times the frame was found changed (a new epoch).
    uint64_t changes() const { return changes_; }

private:
    struct Node {
        const engine::Transform* t = nullptr;
        const engine::Transform* parent = nullptr;
        engine::Vector3 localPosition;
        float localRotationZ = 0;
        engine::Vector3 localScale;
    };
    // The look's world place of leaf k; a debug build compares it with a fresh walk.
    engine::Vector3 Reused(size_t k) {
#ifndef NDEBUG
        NoteCheck(SameBits(leafWorld_[k], leafAt_[k]->position()));
#endif
        return leafWorld_[k];
    }
    void Look();
    bool Same() const;
    void Take();

    std::vector<engine::Ref<engine::Transform>> leaves_;
    std::vector<const engine::Transform*> leafAt_;  // each leaf as the look found it (null: gone)
    std::vector<Node> nodes_;
    std::vector<engine::Vector3> leafWorld_;
    uint64_t epoch_ = 1;
    uint64_t changes_ = 0;
    uint64_t checks_ = 0;
    uint64_t mismatches_ = 0;
    bool open_ = false;
    bool touched_ = true;
};
