#pragma once

// The battle's part of start-up: the commentary table's start-up hook (with its reset for
// tests), the battle templates and the fixed order of the battle components.
class BattleStartup {
public:
    static void Register();
};
