#pragma once
#include <optional>
#include <string>
#include <vector>

#include "JikkyouWords.h"
#include "engine/testing/TestHarness.h"
#include "game/common/tables/CLvup.h"
#include "game/common/tables/CShop.h"
#include "game/common/tables/CSpawn.h"
#include "game/common/tables/CostList.h"
#include "game/common/tables/EXPData.h"
#include "game/common/tables/EnemySpawns.h"
#include "game/common/tables/Status.h"

// Loads the game's data tables through the game's own loaders and checks that their content
// makes a complete game a player can follow. Every problem names the table, the row (when one
// is to blame) and the rule it breaks, as "<table> row <n> (<what>): <rule>: <detail>".
//
// Rules: load (the loaders refuse nothing and log nothing), fields (every key is a field of its
// record and reads back unchanged), ids (figures, types and ranks exist), figure (every figure
// that can appear has a complete row at every rank it is used at), growth (values rise with
// merge level and rank), stage (40 complete stages), area (heroes stronger and more varied area
// by area, a stronger boss to end each area, hero names after their area), curve (the intended
// difficulty curve, see assets/Resources/README.md), powerup, challenge and commentary.
class ContentChecker {
public:
    explicit ContentChecker(const engine::TestHarness& harness) : h_(harness) {}

    // Loads every table and checks it; answers the problems found, none for sound content.
    std::vector<std::string> Run();

private:
    template <typename Row>
    std::vector<std::optional<Row>> ReadTable(const std::string& table);
    template <typename Load>
    void Loading(const std::string& table, Load load);

    void Problem(const std::string& table, int row, const std::string& what, const std::string& rule,
                 const std::string& detail);
    void Problem(const std::string& table, const std::string& rule, const std::string& detail);

    void CheckIds();
    void CheckFigures();
    void CheckGrowth();
    void CheckStages();
    void CheckAreas();
    void CheckCurve();
    void CheckPowerups();
    void CheckChallenge();
    void CheckCommentary();

    int StatusRow(int cid, int rank) const;
    int StageRow(int area, int stage) const;
    std::string StatusWhat(int row) const;
    std::string StageWhat(int row) const;
    // The heroes' pressure on the pot: their strength arriving each second.
    double HeroFlow(int area, int stage) const;
    double BossPower(int area, int stage) const;
    double StagePay(int area, int stage) const;

    const engine::TestHarness& h_;
    std::vector<std::string> problems_;
    std::vector<std::optional<Status>> status_;
    std::vector<std::optional<EnemySpawns>> stages_;
    std::vector<std::optional<CostList>> costs_;
    std::vector<std::optional<CLvup>> lvups_;
    std::vector<std::optional<EXPData>> exps_;
    std::vector<std::optional<CShop>> shop_;
    std::vector<std::optional<CSpawn>> waves_;
    std::vector<std::optional<content::JikkyouWords>> lines_;
};
