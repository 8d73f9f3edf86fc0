#pragma once
#include <string>

// How the scripted player plays: the strong one buys power-ups between battles and uses the
// party's skills; the weak one does neither. Both merge and summon alike.
struct Policy {
    std::string name;
    bool purchases = true;
    bool skills = true;

    static Policy Strong() { return {"strong", true, true}; }
    static Policy Weak() { return {"weak", false, false}; }
    // "strong" or "weak"; anything else gives the strong policy with an empty name.
    static Policy Named(const std::string& n) {
        if (n == "strong") return Strong();
        if (n == "weak") return Weak();
        return {"", true, true};
    }
};
