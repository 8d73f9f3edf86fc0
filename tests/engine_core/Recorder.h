/*
 * Test components append the name of each engine callback they receive to a shared list of
 * strings, and tests then check that list for presence and order. Several components can write to
 * one list, so calls on different objects can be compared by position. The list is held by bare
 * pointer and must outlive its writers, including calls made while the world is torn down.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

// A component that writes every lifecycle call it receives into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    bool Has(const std::string& s) const {
        for (auto& l : lines)
            if (l == s) return true;
        return false;
    }
    // Gives the position of the first match, or -1, which compares as earlier than any logged
    // line.
    int IndexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return static_cast<int>(i);
        return -1;
    }
};

class Recorder : public engine::Component {
public:
    Recorder(Journal* j, std::string tag) : j_(j), tag_(std::move(tag)) {}
    void Awake() override { j_->Add(tag_ + ".Awake"); }
    void OnEnable() override { j_->Add(tag_ + ".OnEnable"); }
    void Start() override { j_->Add(tag_ + ".Start"); }
    void FixedUpdate() override { j_->Add(tag_ + ".FixedUpdate"); }
    void Update() override { j_->Add(tag_ + ".Update"); }
    void LateUpdate() override { j_->Add(tag_ + ".LateUpdate"); }
    void OnDisable() override { j_->Add(tag_ + ".OnDisable"); }
    void OnDestroy() override { j_->Add(tag_ + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { j_->Add(tag_ + (p ? ".Pause(true)" : ".Pause(false)")); }
    void OnApplicationFocus(bool f) override { j_->Add(tag_ + (f ? ".Focus(true)" : ".Focus(false)")); }

private:
    Journal* j_;
    std::string tag_;
};

class EarlyRecorder : public Recorder {
public:
    using Recorder::Recorder;
};
