/*
 * Cross-checks the game's JSON tables against what the battle, the shop and the challenge modes
 * need, and gathers one line of text for each breach. The tables are seen in two ways: the game's
 * own loaders fill their static tables, and ReadTable keeps the rows under their place in the
 * file. The checks ask the first what a battle would get and use the second to name the row to
 * blame. Run therefore loads and reads before it checks. Problems from loading, reading and
 * checking all end in problems_, which Run clears first and returns last.
 */
#include "ContentChecker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/JsonUtility.h"
#include "engine/core/Resources.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/tables/ChaSpawnData.h"
#include "game/common/tables/CharacterStatus.h"
#include "game/common/state/Constants.h"
#include "game/common/tables/EnemySpawnData.h"
#include "game/common/tables/PowerUpData.h"
#include "game/common/tables/TableReader.h"

using CID = Constants::CharacterID;
using PT = Constants::PowerupType;
using SCT = Constants::SkillChallengeType;
using CM = Constants::ChallengeMode;

namespace {

// ----- figures -----

struct Figure {
    // Same numbering as Constants::CharacterID; the code below casts freely between the two.
    int id;
    const char* name;
};

// Every figure of the game.
// clang-format off
constexpr Figure kFigures[] = {
    {1, "Slime"}, {2, "Skelton"}, {3, "Kinoko"}, {4, "Golem"}, {5, "Witch"}, {6, "Dragon"}, {17, "Potion"},
    {257, "Knight"}, {258, "Warrior"}, {259, "Archer"}, {260, "Shield"}, {261, "Rider"}, {262, "Chemist"},
    {263, "Gigant"}, {264, "Lancer"}, {513, "Brave"}, {514, "Wizard"}, {515, "Healer"}, {516, "Fighter"},
    {517, "Manager1"}, {518, "DUMMY"}, {519, "Manager2"}, {520, "QUEEN"}, {769, "Maou"}, {770, "Partner"},
    {771, "Special"}, {2561, "Arrow"}, {2562, "Elf"}, {2563, "Nabe"}, {2564, "Hatena"}, {2565, "OtherObjBasket1"},
    {2566, "OtherObjBasket2"}, {2567, "OtherObjCartWait"}, {2568, "OtherObjFood1"}, {2569, "OtherObjFood2"},
    {2570, "OtherObjPot"}, {2571, "OtherObjStep"}, {2572, "OtherObjTable1"}, {2573, "OtherObjTable2Down"},
    {2574, "OtherObjTable2Wait"}, {2575, "OtherObjChair"}, {2576, "HealEffect"}, {2577, "Sword"},
    {2578, "SwordTable"}};
// clang-format on

constexpr int kWitch = 5, kDragon = 6, kArcher = 259, kChemist = 262;
constexpr int kBrave = 513, kWizard = 514, kHealer = 515, kFighter = 516, kManager1 = 517, kDummy = 518;
constexpr int kManager2 = 519, kQueen = 520, kMaou = 769, kPartner = 770, kSpecial = 771, kElf = 2562;

// Searches the list rather than a range, because the ids have gaps: 17 is a figure, 18 is not.
bool IsFigure(int id) {
    return std::any_of(std::begin(kFigures), std::end(kFigures), [id](const Figure& f) { return f.id == id; });
}
// The six monsters of the merge board. The Potion (17) is a figure too but lies outside, so it
// does not count as fighting either.
bool IsMonster(int id) { return id >= 1 && id <= 6; }
// Includes the Chemist (262), so code that treats him apart has to test for him before it asks
// this.
bool IsHero(int id) { return id >= 257 && id <= 264; }
// The party figures that a battle can make (the DUMMY has no figure).
bool IsPartyFigure(int id) { return id >= kBrave && id <= kQueen && id != kDummy; }
// Decides which Status rows CheckFigures holds to health and attack timings. The DUMMY, Maou,
// Partner, Special and Elf fall outside and need just a name and a description.
bool IsFighting(int id) { return IsMonster(id) || IsHero(id) || IsPartyFigure(id); }

// Gives "Witch (5)" for a known id. A number outside the list still yields readable text, "the id
// 999", because reports about bad ids pass through here as well.
std::string Name(int id) {
    for (const Figure& f : kFigures)
        if (f.id == id) return std::string(f.name) + " (" + std::to_string(id) + ")";
    return "the id " + std::to_string(id);
}

// Highest rank at which a figure can walk onto the battlefield: monsters have figures for merge
// levels 1-3, the Chemist for ranks 1-3, the other heroes for 1-6; the Brave and the first
// Manager have two ranks of status, every other party member one.
int MaxWaveRank(int id) {
    // The Chemist has to be caught here, before IsHero: his id lies in the hero range and would
    // otherwise be granted ENEMY_MAX ranks.
    if (IsMonster(id) || id == kChemist) return 3;
    if (IsHero(id)) return Constants::ENEMY_MAX;
    if (id == kBrave || id == kManager1) return 2;
    return 1;
}

// Figures whose status the game keeps, with the highest rank it has a slot for.
int StatusSlots(int id) {
    // The result steers more than a range test: 0 means the game keeps no such row, and 1 means
    // the rank is ignored when a row is looked up, which StatusRow and CheckFigures both rely on.
    if (IsMonster(id)) return Constants::MARGE_MAX;
    if (IsHero(id)) return Constants::ENEMY_MAX;
    // One more than MaxWaveRank allows these two: a rank 3 row has a slot, yet a wave may not send
    // them at rank 3.
    if (id == kBrave || id == kManager1) return 3;
    if (IsPartyFigure(id) || id == kDummy || id == kMaou || id == kPartner || id == kSpecial || id == kElf) return 1;
    return 0;
}

// The rank the battle gives a stage's boss.
int BattleBossRank(int area, const EnemySpawns& s) {
    // The Brave's rank comes from the area, not from the table: 1 in areas 1 to 5 and 2 from area
    // 6 on, whatever Ra1 holds. CheckStages reports a row whose Ra1 says otherwise.
    if (s.ENa1 == CID::Brave) return area < 6 ? 1 : 2;
    if (s.ENa1 == CID::Manager1) return 1;
    return s.Ra1;
}

// In normal battles the Chemist's potions grow stronger with the area: health and power factors.
std::pair<double, double> ChemistFactor(int id, int area) {
    // Neutral factors for everybody else let callers multiply without a test. Both factors enter
    // Power, so in area 4 a Chemist counts 3 * 2 = 6 times his table strength, and in area 8 it is
    // 9 * 4 = 36 times.
    if (id != kChemist) return {1, 1};
    switch (area) {
        case 4: return {3, 2};
        case 5: return {4, 2};
        case 6: return {6, 3};
        case 7: return {7, 3};
        case 8: return {9, 4};
        default: return {1, 1};
    }
}

// Strength of a figure in a normal battle: health times damage per second.
double Power(int id, int rank, int area = 0) {
    // A figure without a status counts as strength 0 instead of stopping the sums; the gap itself
    // is CheckFigures' business. With HP 100 and DPS 10 the result is 1000, or 300 * 20 = 6000 for
    // a Chemist in area 4. The default area 0 leaves the factors at 1, which is what MonsterFlow
    // uses.
    const Status* s = CharacterStatus::GetStatus(static_cast<CID>(id), rank);
    if (!s) return 0;
    auto [hp, atk] = ChemistFactor(id, area);
    return s->HP * hp * s->DPS * atk;
}

// The Japanese word of each area's name, carried by the names of the heroes first met there.
const char* const kAreaWords[] = {"", "迷宮", "森", "砂漠", "氷河", "峡谷", "火山", "城塞", "宮殿"};

// Indexed by the Pattern values below, with a blank at 0 to keep them aligned. A new trigger needs
// an entry in both, and the limit of 5 in CheckCommentary has to move with them.
const char* const kPatterns[] = {"", "Normal", "Damage", "Attack", "Spawn", "Skill"};
// The values must stay without gaps, since CheckIds accepts a Pattern by the range from kNormal to
// kSkill.
enum Pattern { kNormal = 1, kDamage = 2, kAttack = 3, kSpawn = 4, kSkill = 5 };

// The faces each speaker's icon has (any other face shows its normal one); monsters and heroes
// show their rank instead of a face.
std::set<int> Faces(int id) {
    // The default covers the faces 1 to 11, the same range CheckIds accepts, so for a monster, a
    // hero or an unlisted speaker a face within that range is not reported by CheckCommentary.
    switch (id) {
        case kMaou: return {1, 2, 3, 4, 5, 6, 7};
        case kPartner: return {1, 2};
        case kElf: return {1, 7};
        case kManager1: return {1, 2, 3, 4, 5, 7};
        case kManager2: return {1, 2, 3, 4, 7};
        case kBrave: return {1, 3, 7};
        case kWizard: return {1, 2, 6, 7};
        case kHealer: return {1, 2, 4, 7};
        case kFighter: return {1, 7, 8, 9};
        case kQueen: return {1, 2, 3, 7, 10, 11};
        default: return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    }
}

// Counts the bytes that do not continue a UTF-8 sequence (those not of the form 10xxxxxx). "ab"
// followed by two kana is 8 bytes long and gives 4.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Hiragana, katakana or kanji (all three-byte UTF-8 sequences from U+3040 on).
bool HasJapanese(const std::string& s) {
    // Looks two bytes ahead, as the characters sought are three bytes long. Adding to i instead of
    // subtracting from size() matters: size() - 2 would wrap round to a huge number for a string
    // of one byte or none.
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        // E3 81 80 encodes U+3040. Sequences starting with E3 80 are punctuation and symbols, so a
        // line holding nothing but the Japanese comma or full stop does not pass.
        if (c == 0xE3 && static_cast<unsigned char>(s[i + 1]) >= 0x81) return true;
        // These lead bytes span U+4000 to U+9FFF, where the common kanji lie.
        if (c >= 0xE4 && c <= 0xE9) return true;
    }
    return false;
}

// Whole numbers without an exponent keep the large strengths and prices readable in a report.
std::string Num(double v) {
    // snprintf stays within the buffer: a number longer than 31 characters is cut short, not
    // written past the end.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

std::string StageName(int area, int stage) { return std::to_string(area) + "-" + std::to_string(stage); }

// ----- the intended curve (assets/Resources/README.md) -----

// What a player is meant to have bought on entering each area: the respawn and pot levels, and
// per monster (index = id) the merge cap and the base-power level.
struct Plan {
    // Levels owned in total, with 0 for nothing bought. CheckCurve adds up the prices from level 1
    // to this number and looks up the value at it.
    uint32_t respawn, pot;
    // Slot 0 is a filler so that a monster's id is its index. A cap of 1 is the unbought state,
    // and a cap of 3 takes both merge-up levels. A base level of n multiplies the monster's
    // strength by 4 to the power n in MonsterFlow.
    std::array<int, 7> caps, bases;
};
// Indexed by area, with a filler at 0. Entry 1 buys nothing and so also describes a new player in
// CheckCurve. The entries are totals, so no level falls from one area to the next. CheckCurve
// reads an entry for each area up to AREA_MAX without a bounds test, so a further area needs a
// further line here.
const Plan kPlan[] = {
    {0, 0, {}, {}},
    {0, 0, {0, 1, 1, 1, 1, 1, 1}, {}},
    {1, 1, {0, 2, 2, 2, 1, 1, 1}, {}},
    {2, 2, {0, 2, 2, 2, 2, 1, 1}, {}},
    {3, 3, {0, 3, 3, 3, 2, 1, 1}, {}},
    {4, 4, {0, 3, 3, 3, 3, 2, 1}, {0, 1, 1, 1, 1, 0, 0}},
    {5, 5, {0, 3, 3, 3, 3, 3, 2}, {0, 2, 2, 2, 1, 0, 0}},
    {6, 6, {0, 3, 3, 3, 3, 3, 3}, {0, 2, 2, 2, 2, 1, 1}},
    {7, 7, {0, 3, 3, 3, 3, 3, 3}, {0, 3, 3, 3, 3, 2, 2}},
};
// Each of the board's 25 cells refills on its own timer, so a player who keeps merging and
// summoning gets 25 new foods in the time one cell takes to refill (one a second at the starting
// respawn time of 25 s).
constexpr double kFoodsPerRespawn = 25;
// Stage 1-1 against a new player. The flow leaves out the full board a battle opens with, on
// which a new player clears 1-1 at this margin without losing pot health.
constexpr double kNewPlayerMargin = 0.75;
// Every stage against the planned monsters. Calibrated on the scripted player's runs: a player
// without power-ups won stages down to a margin of 0.44 and lost from 0.33.
constexpr double kPlanMargin = 0.7;
constexpr double kBossOneOneMax = 12;     // 1-1's boss, in level-1 starting monsters
constexpr double kPotHitsOneOne = 20;     // hits of 1-1's strongest hero, boss included, the pot takes
constexpr double kPotHitsPlanned = 15;    // hits of a stage's strongest ordinary hero the planned pot takes

// The argument is how many monsters are unlocked. MonsterFlow walks the returned weights by
// position, so the list picked must hold at least that many; six monsters take the default.
const std::vector<uint8_t>& PickWeights(size_t kinds) {
    switch (kinds) {
        case 3: return Constants::random1;
        case 4: return Constants::random2;
        case 5: return Constants::random3;
        default: return Constants::random4;
    }
}

// The monsters' strength arriving each second: foods a second times the strength each food
// buys, over the board's pick of monsters, each merged up to its cap.
double MonsterFlow(const std::set<int>& unlocked, uint32_t respawnLv, const std::array<int, 7>& caps,
                   const std::array<int, 7>& bases) {
    // Filled in rising order of id, because the weights go by position among the unlocked monsters
    // and not by id. With 1, 2, 3 and 5 unlocked, the fourth weight belongs to 5.
    std::vector<int> kinds;
    for (int id = 1; id <= 6; ++id)
        if (unlocked.count(id)) kinds.push_back(id);
    const auto& weights = PickWeights(kinds.size());
    double sum = 0, total = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Merge level 1 is the least a monster on the board can have; a cap of 0 would ask Power
        // for a rank 0.
        int cap = std::max(1, caps[static_cast<size_t>(kinds[i])]);
        // A monster of merge level n takes 2 to the power n foods: 2 at level 1, 4 at level 2, 8
        // at level 3. At cap 3 with base level 1, a Power of 8000 comes to 8000 * 4 / 8 = 4000 for
        // each food.
        double perFood =
            Power(kinds[i], cap) * std::pow(4.0, bases[static_cast<size_t>(kinds[i])]) / std::pow(2.0, cap);
        sum += weights[i] * perFood;
        total += weights[i];
    }
    double respawn = PowerUpData::dataRespawnTimeCut.GetValue(respawnLv);
    // Foods a second times the weighted mean strength of a food. A respawn time of 25 s makes 25 /
    // 25 = 1 food a second, and 20 s makes 1.25. The tests keep both divisions from a zero
    // divisor; with no weight or no respawn time the flow is 0.
    return respawn > 0 && total > 0 ? kFoodsPerRespawn / respawn * sum / total : 0;
}

}  // namespace

// ----- reading -----

void ContentChecker::Problem(const std::string& table, int row, const std::string& what, const std::string& rule,
                             const std::string& detail) {
    // The row number counts from 0 in the table's inputData array. The finished text reads like
    // "Status row 3 (Slime (1) rank 2): growth: ...", and the part in brackets is left out when
    // the caller has nothing to say about the row.
    std::string where = table + " row " + std::to_string(row);
    if (!what.empty()) where += " (" + what + ")";
    problems_.push_back(where + ": " + rule + ": " + detail);
}

// For findings that no single row causes, above all a row that is absent.
void ContentChecker::Problem(const std::string& table, const std::string& rule, const std::string& detail) {
    problems_.push_back(table + ": " + rule + ": " + detail);
}

// Runs one loader and turns what it logged into problems, so a table the game would complain about
// at start-up fails here with the same words. Info lines are passed over; the other levels count.
template <typename Load>
void ContentChecker::Loading(const std::string& table, Load load) {
    // The log also holds the lines of earlier loads. Its length before the call marks where this
    // loader's own lines begin.
    const size_t before = h_.logs().size();
    load();
    for (size_t i = before; i < h_.logs().size(); ++i) {
        const engine::LogLine& line = h_.logs()[i];
        if (line.level == engine::LogLevel::Info) continue;
        // A loader of two tables names the one it speaks of.
        std::string name = table;
        // The 7 is the length of the text up to and including the opening quote, so a line with
        // Table "CExp" in it is filed under CExp. Without a closing quote the name passed in
        // stays.
        if (auto at = line.text.find("Table \""); at != std::string::npos) {
            auto end = line.text.find('"', at + 7);
            if (end != std::string::npos) name = line.text.substr(at + 7, end - at - 7);
        }
        Problem(name, "load", line.text);
    }
}

// Gives one entry for each item of inputData, empty where the item could not be converted, so an
// index here is the row number in the file and callers must test an entry before using it. Each
// raw field is also compared with what the row type writes back, which shows up unknown keys and
// values changed on reading. A table that cannot be read at all gives an empty list.
template <typename Row>
std::vector<std::optional<Row>> ContentChecker::ReadTable(const std::string& table) {
    std::vector<std::optional<Row>> rows;
    auto text = engine::Resources::LoadText(table);
    engine::Json doc;
    // The tests build on one another: the text must exist before it is parsed, and doc must be an
    // object that holds inputData before that member is examined.
    if (!text || !engine::JsonUtility::Parse(*text, doc) || !doc.is_object() || !doc.contains("inputData") ||
        !doc["inputData"].is_array())
        return rows;  // the loader has said so
    int index = 0;
    for (const auto& item : doc["inputData"]) {
        try {
            Row row = item.template get<Row>();
            // Writing the row back out reveals which fields its type knows and what value each
            // ended up with.
            const engine::Json back = row;
            for (auto it = item.begin(); it != item.end(); ++it) {
                auto field = back.find(it.key());
                if (field == back.end()) {
                    Problem(table, index, "", "fields",
                            "\"" + it.key() + "\" is not a field of the row, so the game ignores it");
                    continue;
                }
                const engine::Json& raw = it.value();
                // This verdict stands for texts, booleans and nested values; where both sides are
                // numbers the next test replaces it.
                bool same = raw == *field;
                if (raw.is_number() && field->is_number()) {
                    double a = raw.template get<double>(), b = field->template get<double>();
                    // A decimal may be held in single precision, so it is allowed a relative error
                    // of one millionth: 0.1 read back as 0.100000001 passes, while 2.5 cut to 2
                    // does not. A whole number must match exactly, which catches 300 squeezed into
                    // one byte as 44.
                    same = raw.is_number_float() ? std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a)) : a == b;
                }
                if (!same)
                    Problem(table, index, "", "fields",
                            "\"" + it.key() + "\" holds " + raw.dump() + ", which the game reads as " + field->dump());
            }
            rows.emplace_back(std::move(row));
        } catch (const std::exception&) {
            rows.emplace_back(std::nullopt);  // the loader has said so
        }
        // Counted for rows that failed as well; otherwise each later report would name the wrong
        // place in the file.
        ++index;
    }
    return rows;
}

// The loaders come first because the checks question the static tables they fill, and because
// ReadTable stays silent about a table it cannot open, relying on the loader's own message. The
// result lists load problems, then field problems, then those of the checks. Clearing at the start
// lets the same checker run again without old findings.
std::vector<std::string> ContentChecker::Run() {
    problems_.clear();
    Loading("Status", [] { CharacterStatus::Load(); });
    Loading("EnemySpawns", [] { EnemySpawnData::Load(); });
    Loading("PowerupCost", [] { PowerUpData::Load(); });
    Loading("CLvup", [] { ChaLvupData::Load(); });
    Loading("CShop", [] { ChaShopData::Load(); });
    // The commentary has no loader of its own here; it is read with the loaders' reader.
    Loading("実況文言", [] {
        std::vector<content::JikkyouWords> rows;
        TableReader::ReadRows("実況文言", rows);
    });

    status_ = ReadTable<Status>("Status");
    stages_ = ReadTable<EnemySpawns>("EnemySpawns");
    costs_ = ReadTable<CostList>("PowerupCost");
    lvups_ = ReadTable<CLvup>("CLvup");
    exps_ = ReadTable<EXPData>("CExp");
    shop_ = ReadTable<CShop>("CShop");
    // The game's loader for this table runs later, inside CheckChallenge and once for each mode,
    // so its load messages stand further down the list.
    waves_ = ReadTable<CSpawn>("CEnePat");
    lines_ = ReadTable<content::JikkyouWords>("実況文言");

    // No check needs the result of another; they share just the loaded tables and problems_. Their
    // order is therefore the order of the report.
    CheckIds();
    CheckFigures();
    CheckGrowth();
    CheckStages();
    CheckAreas();
    CheckCurve();
    CheckPowerups();
    CheckChallenge();  // loads each challenge mode's waves
    CheckCommentary();
    return problems_;
}

// ----- row lookups -----

int ContentChecker::StatusRow(int cid, int rank) const {
    // The loader keeps the last row of a figure and rank; single-record figures ignore the rank.
    int found = -1;
    // There is no early exit on a match, since a later duplicate has to overwrite the earlier one.
    // The result stays -1 when nothing fits, and StatusWhat accepts that.
    for (size_t i = 0; i < status_.size(); ++i)
        if (status_[i] && static_cast<int>(status_[i]->Type) == cid &&
            (StatusSlots(cid) == 1 || status_[i]->Rank == rank))
            found = static_cast<int>(i);
    return found;
}

// Picks the last row of a stage, in line with CheckStages, where a later duplicate replaces the
// earlier one. The result is -1 for a stage without a row.
int ContentChecker::StageRow(int area, int stage) const {
    int found = -1;
    for (size_t i = 0; i < stages_.size(); ++i)
        if (stages_[i] && stages_[i]->Area == area && stages_[i]->Stage == stage) found = static_cast<int>(i);
    return found;
}

// Accepts the -1 of StatusRow as well as a row that could not be read. Both give an empty text,
// which Problem then leaves out of its message.
std::string ContentChecker::StatusWhat(int row) const {
    if (row < 0 || !status_[static_cast<size_t>(row)]) return "";
    const Status& s = *status_[static_cast<size_t>(row)];
    return Name(static_cast<int>(s.Type)) + " rank " + std::to_string(s.Rank);
}

// Keeps the same contract as StatusWhat, here for the result of StageRow.
std::string ContentChecker::StageWhat(int row) const {
    if (row < 0 || !stages_[static_cast<size_t>(row)]) return "";
    return "stage " + StageName(stages_[static_cast<size_t>(row)]->Area, stages_[static_cast<size_t>(row)]->Stage);
}

// Strength of the ordinary heroes arriving each second: the mean over the columns 2 to 10,
// weighted by how often each is sent, divided by SpawnTiming. Strengths of 1000 and 2000 with the
// weights 70 and 30 average 1300, and a SpawnTiming of 2 makes that 650 a second. The boss in
// column 1 is left to BossPower.
double ContentChecker::HeroFlow(int area, int stage) const {
    const EnemySpawns& s = EnemySpawnData::GetEnemys(static_cast<uint8_t>(area), static_cast<uint8_t>(stage));
    // Indexed by the hero column: entry k goes with ENa k, although the table calls that weight
    // Per k-1.
    const auto& pers = s.GetPers();
    double sum = 0, total = 0;
    for (int k = 2; k <= 10; ++k) {
        sum += pers[static_cast<size_t>(k)] * Power(static_cast<int>(s.GetID(k)), s.GetRank(k), area);
        total += pers[static_cast<size_t>(k)];
    }
    // A stage without weights or without a SpawnTiming has a flow of 0 here; CheckStages is what
    // reports it.
    return total > 0 && s.SpawnTiming > 0 ? sum / total / s.SpawnTiming : 0;
}

// Weighs the boss at the rank the battle gives him, so a Brave in area 6 counts at rank 2 even
// when Ra1 says 1.
double ContentChecker::BossPower(int area, int stage) const {
    const EnemySpawns& s = EnemySpawnData::GetEnemys(static_cast<uint8_t>(area), static_cast<uint8_t>(stage));
    return Power(static_cast<int>(s.ENa1), BattleBossRank(area, s), area);
}

// Money from one clear: the bonus, BossCnt times the mean drop of the ordinary heroes, and the
// boss's own drop. With a bonus of 100, a BossCnt of 20, a mean drop of 5 and a boss drop of 50
// that is 100 + 100 + 50 = 250. IdleMP is left out, so the sum does not depend on how long the
// battle takes.
double ContentChecker::StagePay(int area, int stage) const {
    const EnemySpawns& s = EnemySpawnData::GetEnemys(static_cast<uint8_t>(area), static_cast<uint8_t>(stage));
    const auto& pers = s.GetPers();
    double drops = 0, total = 0;
    for (int k = 2; k <= 10; ++k) {
        const Status* st = CharacterStatus::GetStatus(s.GetID(k), s.GetRank(k));
        drops += pers[static_cast<size_t>(k)] * (st ? st->DropMP : 0);
        total += pers[static_cast<size_t>(k)];
    }
    const Status* boss = CharacterStatus::GetStatus(s.ENa1, BattleBossRank(area, s));
    return s.ClearBonus + (total > 0 ? s.BossCnt * drops / total : 0) + (boss ? boss->DropMP : 0);
}

// ----- ids: figures, types and ranks exist -----

void ContentChecker::CheckIds() {
    for (size_t i = 0; i < status_.size(); ++i) {
        if (!status_[i]) continue;
        const Status& s = *status_[i];
        const int id = static_cast<int>(s.Type), row = static_cast<int>(i);
        // Figures with a single slot are spared the rank test, because their rank is ignored on
        // lookup and any number in that column does no harm.
        if (StatusSlots(id) == 0)
            Problem("Status", row, "", "ids", Name(id) + " has no status in the game, so the row is dropped");
        else if (StatusSlots(id) > 1 && s.Rank < 1)
            Problem("Status", row, StatusWhat(row), "ids", "rank " + std::to_string(s.Rank) + " is never asked for");
        if (static_cast<int>(s.BadType) > 2)
            Problem("Status", row, StatusWhat(row), "ids",
                    "BadType " + std::to_string(static_cast<int>(s.BadType)) + " is no bad status an attack gives");
    }
    // Shared by the normal stages and the challenge waves, which differ in one point: monstersToo
    // lets the latter send monsters. An id of 0 is an empty column. A figure that cannot walk is
    // reported once and then left, as MaxWaveRank would judge its rank by the fallback of 1.
    auto waveFigure = [&](const std::string& table, int row, const std::string& what, const std::string& column, int id,
                          int rank, bool monstersToo) {
        if (id == 0) return;
        if (!IsHero(id) && !IsPartyFigure(id) && !(monstersToo && IsMonster(id))) {
            Problem(table, row, what, "ids", column + " names " + Name(id) + ", which cannot walk in a wave");
            return;
        }
        if (rank < 1 || rank > MaxWaveRank(id))
            Problem(table, row, what, "ids",
                    column + ": " + Name(id) + " has no figure at rank " + std::to_string(rank));
    };
    for (size_t i = 0; i < stages_.size(); ++i) {
        if (!stages_[i]) continue;
        const EnemySpawns& s = *stages_[i];
        for (int n = 1; n <= 10; ++n) {
            // The first column is the boss. Testing the rank from BattleBossRank means testing the
            // one that will really be used; an Ra1 that disagrees is a matter for CheckStages.
            int rank = n == 1 ? BattleBossRank(s.Area, s) : s.GetRank(n);
            waveFigure("EnemySpawns", static_cast<int>(i), StageWhat(static_cast<int>(i)), "ENa" + std::to_string(n),
                       static_cast<int>(s.GetID(n)), rank, false);
        }
    }
    for (size_t i = 0; i < waves_.size(); ++i) {
        if (!waves_[i]) continue;
        const CSpawn& w = *waves_[i];
        const int row = static_cast<int>(i);
        // The row is reported but its columns are still examined below, since the game plays it
        // all the same.
        if (w.Stage != "Normal" || w.Type < 1 || w.Type > 4)
            Problem("CEnePat", row, "", "ids",
                    "Stage \"" + w.Stage + "\" with Type " + std::to_string(w.Type) +
                        " is no challenge mode (\"Normal\" with 1-4); the game plays it in the five-minute mode");
        for (int n = 1; n <= 10; ++n)
            waveFigure("CEnePat", row, "", "EN" + std::to_string(n), static_cast<int>(w.GetEnemy(n)), w.GetRank(n),
                       true);
        for (int n = 1; n <= 3; ++n)
            waveFigure("CEnePat", row, "", "Boss" + std::to_string(n), static_cast<int>(w.GetBoss(n)), w.GetBossRank(n),
                       true);
    }
    // 1 is the respawn time, 2 the pot's health and 16 to 21 are the merge-ups. CheckPowerups
    // walks the same fourteen codes, so a new power-up has to be entered in both places.
    const std::set<int> powerups = {1, 2, 16, 17, 18, 19, 20, 21, 32, 33, 34, 35, 36, 37};
    for (size_t i = 0; i < costs_.size(); ++i)
        if (costs_[i] && !powerups.count(static_cast<int>(costs_[i]->CodeNo)))
            Problem("PowerupCost", static_cast<int>(i), "", "ids",
                    "CodeNo " + std::to_string(static_cast<int>(costs_[i]->CodeNo)) +
                        " is no power-up, so the row is dropped");
    // Wider than the list of cards CheckChallenge demands: 0 marks the end of the offer, and 81
    // and 82 are the filler cards, which are looked up separately there.
    const std::set<int> cards = {0, 1, 2, 3, 4, 5, 6, 17, 18, 19, 20, 21, 33, 34, 35, 36, 37, 38, 81, 82};
    for (size_t i = 0; i < lvups_.size(); ++i)
        if (lvups_[i] && !cards.count(static_cast<int>(lvups_[i]->SkillNo)))
            Problem("CLvup", static_cast<int>(i), lvups_[i]->Name, "ids",
                    "SkillNo " + std::to_string(static_cast<int>(lvups_[i]->SkillNo)) + " is no level-up card");
    // The same ten numbers that CheckChallenge requires a row for; the two lists have to change
    // together.
    const std::set<int> items = {1, 2, 3, 4, 5, 17, 18, 19, 20, 21};
    for (size_t i = 0; i < shop_.size(); ++i)
        if (shop_[i] && !items.count(static_cast<int>(shop_[i]->SkillNo)))
            Problem("CShop", static_cast<int>(i), shop_[i]->Name, "ids",
                    "SkillNo " + std::to_string(static_cast<int>(shop_[i]->SkillNo)) + " is no shop item");
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!lines_[i]) continue;
        const content::JikkyouWords& w = *lines_[i];
        const int row = static_cast<int>(i);
        if (w.Character == 0 || !IsFigure(w.Character))
            Problem("実況文言", row, "", "ids", "Character " + std::to_string(w.Character) + " is no figure");
        if (w.Pattern < kNormal || w.Pattern > kSkill)
            Problem("実況文言", row, "", "ids", "Pattern " + std::to_string(w.Pattern) + " is no commentary trigger");
        // This asks whether the number is a face at all. Whether this speaker has that face is
        // judged in CheckCommentary.
        if (w.Icon < 1 || w.Icon > 11)
            Problem("実況文言", row, "", "ids", "Icon " + std::to_string(w.Icon) + " is no face");
    }
}

// ----- figure: every figure that can appear has a complete row at each rank used -----

void ContentChecker::CheckFigures() {
    // (figure, rank) -> who needs it; the waves come first, so a missing figure is blamed on the
    // first row that sends it.
    std::map<std::pair<int, int>, std::string> needed;
    // emplace keeps the first reason given for a pair, so the order of the calls below decides
    // whom a missing row is blamed on. Figures with a single slot are filed under rank 1 whatever
    // rank was asked, so a Wizard wanted at ranks 1 and 2 makes one entry. Ids without a status
    // are passed over, as CheckIds deals with them.
    auto need = [&](int id, int rank, const std::string& who) {
        if (IsFighting(id) || StatusSlots(id) > 0)
            needed.emplace(std::make_pair(id, StatusSlots(id) == 1 ? 1 : rank), who);
    };
    for (int area = 1; area <= Constants::AREA_MAX; ++area)
        for (int stage = 1; stage <= Constants::STAGE_PER_AREA; ++stage) {
            const EnemySpawns& s = EnemySpawnData::GetEnemys(static_cast<uint8_t>(area), static_cast<uint8_t>(stage));
            const std::string who =
                "EnemySpawns row " + std::to_string(StageRow(area, stage)) + " (stage " + StageName(area, stage) + ")";
            for (int n = 1; n <= 10; ++n) {
                int id = static_cast<int>(s.GetID(n));
                int rank = n == 1 ? BattleBossRank(area, s) : s.GetRank(n);
                if (id == 0) continue;
                need(id, rank, who);
                // This Manager1 stands in no ENa column, so without the extra call nothing would
                // tie his rank-2 row to the stage that brings him.
                if (id == kBrave && rank == 1) need(kManager1, 2, who + ", whose rank-1 Brave brings a Manager1");
            }
        }
    for (size_t i = 0; i < waves_.size(); ++i) {
        if (!waves_[i]) continue;
        const std::string who = "CEnePat row " + std::to_string(i);
        for (int n = 1; n <= 10; ++n)
            if (waves_[i]->GetEnemy(n) != CID::None)
                need(static_cast<int>(waves_[i]->GetEnemy(n)), waves_[i]->GetRank(n), who);
        for (int n = 1; n <= 3; ++n)
            if (waves_[i]->GetBoss(n) != CID::None)
                need(static_cast<int>(waves_[i]->GetBoss(n)), waves_[i]->GetBossRank(n), who);
    }
    for (int id = 1; id <= 6; ++id)
        for (int lv = 1; lv <= Constants::MARGE_MAX; ++lv) need(id, lv, "the merge board (with the potion)");
    for (int id = 257; id <= 264; ++id)
        for (int rank = 1; rank <= Constants::ENEMY_MAX; ++rank) need(id, rank, "the data book");
    // Rank 3 of the Brave and of Manager1 is not demanded, although StatusSlots knows a slot for
    // it.
    for (auto [id, rank] : {std::pair{kBrave, 1},
                            {kBrave, 2},
                            {kManager1, 1},
                            {kManager1, 2},
                            {kWizard, 1},
                            {kHealer, 1},
                            {kFighter, 1},
                            {kManager2, 1},
                            {kQueen, 1}})
        need(id, rank, "the party skills and summons");
    for (int id : {kDummy, kMaou, kPartner, kSpecial, kElf}) need(id, 1, "the data book");
    // Asks the game's own lookup and not status_, so a row that is in the file but was dropped on
    // loading counts as missing.
    for (const auto& [key, who] : needed)
        if (!CharacterStatus::GetStatus(static_cast<CID>(key.first), key.second))
            Problem("Status", "figure",
                    "no row for " + Name(key.first) + " at rank " + std::to_string(key.second) + ", which " + who +
                        " needs");

    // From here on the rows of the file are examined one by one, including a row that a later
    // duplicate replaces.
    for (size_t i = 0; i < status_.size(); ++i) {
        if (!status_[i]) continue;
        const Status& s = *status_[i];
        const int id = static_cast<int>(s.Type), row = static_cast<int>(i);
        // An empty name also leaves the attack timings unparsed.
        if (s.Name.empty())
            Problem("Status", row, StatusWhat(row), "figure",
                    "Name is empty, so the data book shows nothing and the attack timings are not read");
        if (s.Description.empty()) Problem("Status", row, StatusWhat(row), "figure", "Description is empty");
        if (!IsFighting(id)) continue;
        if (s.HP <= 0 || s.CHP <= 0) Problem("Status", row, StatusWhat(row), "figure", "HP and CHP must be above 0");
        // SetPattern fills AtkPatterns inside the object it is called on, so it works on a copy
        // and the row kept in status_ stays as it was read.
        Status parsed = s;
        parsed.SetPattern();
        const auto& hits = parsed.AtkPatterns;
        // The test for an empty list has to come first, since front() needs an element. Once the
        // order is known to be rising, a negative step can be found by looking at the first alone.
        // Equal neighbours pass, so 5, 5, 9 is accepted.
        if (hits.empty() || !std::is_sorted(hits.begin(), hits.end()) || hits.front() < 0)
            Problem("Status", row, StatusWhat(row), "figure",
                    "AtkPattern \"" + s.AtkPattern + "\" is no rising list of hit steps");
        // Asked of monsters alone; a hero or party member with a DPS of 0 passes this check.
        if (IsMonster(id) && (s.DPS < 1 || s.CDPS < 1))
            Problem("Status", row, StatusWhat(row), "figure",
                    "DPS and CDPS must be at least 1: skills and summons are worked out from them");
    }
}

// ----- growth: values rise with merge level and rank -----

void ContentChecker::CheckGrowth() {
    // One column of Status to compare between neighbouring ranks. A new column needs just a line
    // in the table below.
    struct Column {
        const char* name;
        // Reads the value as a double, so columns of different number types go through one
        // comparison.
        double (*get)(const Status&);
        // True where the value has to rise with each rank, false where it may stay level but not
        // fall.
        bool strict;
    };
    static const Column columns[] = {
        {"HP", [](const Status& s) { return double(s.HP); }, true},
        {"CHP", [](const Status& s) { return double(s.CHP); }, true},
        {"ATK", [](const Status& s) { return double(s.ATK); }, false},
        {"CATK", [](const Status& s) { return double(s.CATK); }, false},
        {"DPS", [](const Status& s) { return double(s.DPS); }, false},
        {"CDPS", [](const Status& s) { return double(s.CDPS); }, false},
        {"Sta", [](const Status& s) { return double(s.Sta); }, false},
        {"CSta", [](const Status& s) { return double(s.CSta); }, false},
    };
    std::vector<std::pair<int, int>> ladders;  // figure, highest rank
    for (int id = 1; id <= 6; ++id) ladders.emplace_back(id, Constants::MARGE_MAX);
    for (int id = 257; id <= 264; ++id) ladders.emplace_back(id, Constants::ENEMY_MAX);
    // Both are compared up to rank 2, the highest at which MaxWaveRank lets them walk.
    ladders.emplace_back(kBrave, 2);
    ladders.emplace_back(kManager1, 2);
    for (auto [id, top] : ladders)
        for (int rank = 2; rank <= top; ++rank) {
            const Status* lower = CharacterStatus::GetStatus(static_cast<CID>(id), rank - 1);
            const Status* upper = CharacterStatus::GetStatus(static_cast<CID>(id), rank);
            // A gap suspends the comparison on both sides of it: without rank 3, neither 2 with 3
            // nor 3 with 4 is compared. The absent rank is reported by CheckFigures.
            if (!lower || !upper) continue;
            for (const Column& c : columns) {
                double a = c.get(*lower), b = c.get(*upper);
                // HP going from 100 to 100 is reported because HP is strict, ATK going from 100 to
                // 100 passes, and ATK going from 100 to 90 is reported.
                if (c.strict ? b <= a : b < a) {
                    int row = StatusRow(id, rank);
                    Problem("Status", row, StatusWhat(row), "growth",
                            std::string(c.name) + " " + Num(b) +
                                (c.strict ? " does not rise above " : " falls below ") + Num(a) + " of rank " +
                                std::to_string(rank - 1));
                }
            }
        }
}

// ----- stage: 40 complete stages -----

void ContentChecker::CheckStages() {
    // Maps a stage to the first row that holds it. With three rows for one stage, both later ones
    // are reported against the first, while StageRow picks the last.
    std::map<std::pair<int, int>, int> seen;
    for (size_t i = 0; i < stages_.size(); ++i) {
        if (!stages_[i]) continue;
        const EnemySpawns& s = *stages_[i];
        const int row = static_cast<int>(i);
        if (s.Area == 0) {
            Problem("EnemySpawns", row, "", "stage", "Area is 0, so the game skips the row");
            continue;
        }
        if (s.Area > Constants::AREA_MAX || s.Stage < 1 || s.Stage > Constants::STAGE_PER_AREA) {
            Problem("EnemySpawns", row, StageWhat(row), "stage", "no such stage is played");
            continue;
        }
        auto [it, fresh] = seen.emplace(std::make_pair(s.Area, s.Stage), row);
        if (!fresh)
            Problem("EnemySpawns", row, StageWhat(row), "stage",
                    "row " + std::to_string(it->second) + " holds the same stage; this row replaces it");
    }
    // The first pass went through the rows in the file; this one goes through the stages that have
    // to exist, which is how an absent one is noticed.
    for (int area = 1; area <= Constants::AREA_MAX; ++area)
        for (int stage = 1; stage <= Constants::STAGE_PER_AREA; ++stage) {
            const int row = StageRow(area, stage);
            if (row < 0) {
                Problem("EnemySpawns", "stage", "no row for stage " + StageName(area, stage));
                continue;
            }
            // The values come from the game's table and the row number from StageRow. Both mean
            // the last row of a duplicated stage, so the report points at the row whose values are
            // tested.
            const EnemySpawns& s = EnemySpawnData::GetEnemys(static_cast<uint8_t>(area), static_cast<uint8_t>(stage));
            const std::string what = StageWhat(row);
            auto bad = [&](const std::string& detail) { Problem("EnemySpawns", row, what, "stage", detail); };
            if (s.BossCnt < 1) bad("BossCnt must be at least 1");
            // Written as a negation so that a value that is not a number is caught too.
            if (!(s.SpawnTiming > 0)) bad("SpawnTiming must be above 0");
            if (s.ClearBonus == 0) bad("ClearBonus must be above 0");
            if (s.IdleMP == 0) bad("IdleMP must be above 0");
            if (s.ClearTime <= 0) bad("ClearTime must be above 0");
            if (s.GotMp < static_cast<int>(s.ClearBonus)) bad("GotMp shows less than the ClearBonus alone");
            if (s.ENa1 == CID::None) bad("ENa1 holds no boss");
            // For other bosses BattleBossRank hands back Ra1 itself, so there is nothing to
            // compare. A Brave in area 3 with an Ra1 of 2 is reported, since the battle gives him
            // rank 1.
            if ((s.ENa1 == CID::Brave || s.ENa1 == CID::Manager1) && s.Ra1 != BattleBossRank(area, s))
                bad("Ra1 " + std::to_string(s.Ra1) + " is not the rank " + std::to_string(BattleBossRank(area, s)) +
                    " the battle gives this boss");
            const auto& pers = s.GetPers();
            int weight = 0;
            // Weights and columns have to agree in both directions. A weight on an empty column
            // would also still count in the totals of HeroFlow and StagePay and so distort their
            // averages.
            for (int k = 2; k <= 10; ++k) {
                weight += pers[static_cast<size_t>(k)];
                if (pers[static_cast<size_t>(k)] > 0 && !s.isEnable(k))
                    bad("Per" + std::to_string(k - 1) + " weights the empty column ENa" + std::to_string(k));
                if (pers[static_cast<size_t>(k)] == 0 && s.isEnable(k))
                    bad("ENa" + std::to_string(k) + " has no weight (Per" + std::to_string(k - 1) +
                        "), so it never walks in");
            }
            if (weight == 0) bad("no ordinary hero has a weight, so no wave ever comes");
        }
}

// ----- area: stronger and more varied heroes area by area -----

void ContentChecker::CheckAreas() {
    // These carry the figures of the last area that had a stage. An area without rows is skipped,
    // and the next one is compared with the area before the gap. Starting at 0 gives the first
    // area nothing to beat.
    double prevFlow = 0, prevPay = 0;
    size_t prevKinds = 0;
    int prevRank = 0;
    std::map<std::pair<int, int>, int> firstArea;  // (hero, rank) -> first area that sends it
    for (int area = 1; area <= Constants::AREA_MAX; ++area) {
        double flow = 0, pay = 0;
        int stages = 0, topRank = 0;
        std::set<int> kinds;
        for (int stage = 1; stage <= Constants::STAGE_PER_AREA; ++stage) {
            if (StageRow(area, stage) < 0) continue;
            const EnemySpawns& s = EnemySpawnData::GetEnemys(static_cast<uint8_t>(area), static_cast<uint8_t>(stage));
            ++stages;
            flow += HeroFlow(area, stage);
            pay += s.ClearBonus;
            for (int n = 1; n <= 10; ++n) {
                int id = static_cast<int>(s.GetID(n));
                int rank = n == 1 ? BattleBossRank(area, s) : s.GetRank(n);
                // The areas are walked upwards and emplace does not overwrite, so the earliest
                // area stays. Bosses count here, and so do columns without a weight.
                if (IsHero(id)) firstArea.emplace(std::make_pair(id, rank), area);
                // Variety and top rank are taken from ordinary columns that can really come up, so
                // neither the boss nor a hero without a weight counts. One hero sent at two ranks
                // is a single kind.
                if (n >= 2 && id != 0 && s.GetPers()[static_cast<size_t>(n)] > 0) {
                    kinds.insert(id);
                    topRank = std::max(topRank, rank);
                }
            }
        }
        if (stages == 0) continue;
        // Divided by the stages found rather than by STAGE_PER_AREA, so an absent row does not
        // make the area look weaker than it is.
        flow /= stages;
        const std::string a = "area " + std::to_string(area);
        // Strength and bonuses have to rise strictly, while the number of kinds and the top rank
        // may stay level from one area to the next.
        if (prevFlow > 0 && flow <= prevFlow)
            Problem("EnemySpawns", "area",
                    "the heroes of " + a + " (" + Num(flow) +
                        " a second) are not stronger than those of the area before (" + Num(prevFlow) + ")");
        if (kinds.size() < prevKinds)
            Problem("EnemySpawns", "area", a + " sends fewer kinds of hero than the area before");
        if (topRank < prevRank) Problem("EnemySpawns", "area", a + " sends lower ranks than the area before");
        if (prevPay > 0 && pay <= prevPay)
            Problem("EnemySpawns", "area", "the clear bonuses of " + a + " do not rise above those of the area before");
        // Taken over even after a complaint, so each area is judged against its direct neighbour
        // and one weak area does not drag reports behind it.
        prevFlow = flow;
        prevPay = pay;
        prevKinds = kinds.size();
        prevRank = topRank;

        const int last = Constants::STAGE_PER_AREA;
        if (StageRow(area, last) < 0) continue;
        // The last boss is held against each earlier one in turn, so two stronger bosses in the
        // area give two reports. Equal strength counts as not stronger.
        for (int stage = 1; stage < last; ++stage)
            if (StageRow(area, stage) >= 0 && BossPower(area, last) <= BossPower(area, stage))
                Problem("EnemySpawns", StageRow(area, last), StageWhat(StageRow(area, last)), "area",
                        "the boss ending the area is not stronger than the boss of stage " + StageName(area, stage));
    }
    // Holds ordinary heroes and not party figures. A Knight of rank 2 first sent in area 3 must
    // have the word at index 3 of kAreaWords somewhere in his name, at any position.
    for (const auto& [key, area] : firstArea) {
        int row = StatusRow(key.first, key.second);
        if (row < 0) continue;  // reported as a missing figure
        if (status_[static_cast<size_t>(row)]->Name.find(kAreaWords[area]) == std::string::npos)
            Problem("Status", row, StatusWhat(row), "area",
                    "the name \"" + status_[static_cast<size_t>(row)]->Name + "\" does not carry \"" +
                        kAreaWords[area] + "\", the area where it first walks in");
    }
}

// ----- curve: the intended difficulty curve -----

void ContentChecker::CheckCurve() {
    // The monsters a player has from the start: Slime, Skelton and Kinoko. The rest join through
    // stage rewards further down.
    const std::set<int> starting = {1, 2, 3};
    const Plan& none = kPlan[1];
    // The yardstick for a player who has bought nothing. At a respawn time of 25 s it is one food
    // a second times half the weighted mean of the level-1 strengths, as a level-1 monster takes
    // two foods. It is used again below, from area 3 on, to make sure that upgrades are needed.
    const double newFlow = MonsterFlow(starting, 0, none.caps, none.bases);
    if (StageRow(1, 1) >= 0) {
        const int row = StageRow(1, 1);
        const double flow = HeroFlow(1, 1);
        // If the heroes of 1-1 come on at 1000 a second, the new player's monsters have to bring
        // at least 750.
        if (newFlow < kNewPlayerMargin * flow)
            Problem("EnemySpawns", row, StageWhat(row), "curve",
                    "the heroes come on at " + Num(flow) + " a second; a new player's level-1 monsters bring " +
                        Num(newFlow) + ", less than the " + Num(kNewPlayerMargin) +
                        " times needed to win without power-ups");
        double lv1 = 0;
        // A plain mean of the three, unlike the weighted one in MonsterFlow; the divisor has to
        // match the size of starting. A mean of 500 lets the boss reach 12 * 500 = 6000.
        for (int id : starting) lv1 += Power(id, 1) / 3;
        if (BossPower(1, 1) > kBossOneOneMax * lv1)
            Problem("EnemySpawns", row, StageWhat(row), "curve",
                    "the boss is stronger than " + Num(kBossOneOneMax) + " level-1 monsters");
    }
    // The pot must outlast some hits of a stage's strongest ordinary hero (in 1-1, of its boss too).
    auto strongestAtk = [](int area, int stage, bool withBoss) {
        // Works with ATK and not with DPS, because the pot is measured in single hits. Columns
        // without a weight count as well, and a figure without a status is passed over. The
        // Chemist's power factor applies: an ATK of 10 in area 8 hits for 40.
        const EnemySpawns& s = EnemySpawnData::GetEnemys(static_cast<uint8_t>(area), static_cast<uint8_t>(stage));
        double atk = 0;
        for (int n = withBoss ? 1 : 2; n <= 10; ++n) {
            int id = static_cast<int>(s.GetID(n));
            const Status* st = CharacterStatus::GetStatus(s.GetID(n), n == 1 ? BattleBossRank(area, s) : s.GetRank(n));
            if (st) atk = std::max(atk, st->ATK * ChemistFactor(id, area).second);
        }
        return atk;
    };
    // Adds up the prices of a run of levels. An empty run, such as 1 to 0, costs nothing, which
    // covers power-ups the plan leaves alone. A level without a price adds 1e18, far above any
    // price the table can hold, so one such level lifts the sum over the 1e17 limit tested below.
    auto cost = [](const CostList& c, int from, int to) {
        double sum = 0;
        for (int n = from; n <= to; ++n)
            sum += c.Price(static_cast<uint32_t>(n)) == 0 ? 1e18 : c.Price(static_cast<uint32_t>(n));
        return sum;
    };
    // Indexed by monster id; the null at 0 is not read, as the loop over the monsters starts at 1.
    // The same goes for the base-power list that follows.
    const CostList* merge[] = {nullptr,
                               &PowerUpData::dataSlimeMargeUp,
                               &PowerUpData::dataSkeltonMargeUp,
                               &PowerUpData::dataKinokoMargeUp,
                               &PowerUpData::dataGolemMargeUp,
                               &PowerUpData::dataWitchMargeUp,
                               &PowerUpData::dataDragonMargeUp};
    const CostList* base[] = {nullptr,
                              &PowerUpData::dataSlimeBaseUp,
                              &PowerUpData::dataSkeltonBaseUp,
                              &PowerUpData::dataKinokoBaseUp,
                              &PowerUpData::dataGolemBaseUp,
                              &PowerUpData::dataWitchBaseUp,
                              &PowerUpData::dataDragonBaseUp};

    // Together with income this is what the player has on reaching a stage. Both grow at the end
    // of the stage loop, so a stage is judged by what the ones before it gave.
    std::set<int> unlocked = starting;
    double income = 0;
    for (int area = 1; area <= Constants::AREA_MAX; ++area) {
        const Plan& plan = kPlan[area];
        const std::string a = "area " + std::to_string(area);
        // The price of all the plan holds by this area, not just what is new in it, because it is
        // compared with the whole income since the start. Area 1 plans nothing and so passes with
        // an income of 0.
        double price = cost(PowerUpData::dataRespawnTimeCut, 1, static_cast<int>(plan.respawn)) +
                       cost(PowerUpData::dataMaouHP, 1, static_cast<int>(plan.pot));
        for (int id = 1; id <= 6; ++id) {
            // A cap of 1 and a base level of 0 are the unbought state, so a locked monster may
            // have them; MonsterFlow leaves it out anyway.
            if ((plan.caps[static_cast<size_t>(id)] > 1 || plan.bases[static_cast<size_t>(id)] > 0) &&
                !unlocked.count(id))
                Problem("EnemySpawns", "curve",
                        "the plan for " + a + " upgrades " + Name(id) + ", which no earlier stage unlocks");
            // A monster starts at merge level 1, so a cap of 3 means buying two merge-up levels,
            // hence the minus 1. Base levels start at 0 and need no such shift.
            price += cost(*merge[id], 1, plan.caps[static_cast<size_t>(id)] - 1) +
                     cost(*base[id], 1, plan.bases[static_cast<size_t>(id)]);
        }
        if (price > 1e17)
            Problem("PowerupCost", "curve", "a power-up the plan for " + a + " buys has no price at that level");
        else if (price > income)
            Problem("PowerupCost", "curve",
                    "the power-ups planned on entering " + a + " cost " + Num(price) + ", more than the " +
                        Num(income) + " that first clears of the stages before it pay");
        for (int stage = 1; stage <= Constants::STAGE_PER_AREA; ++stage) {
            const int row = StageRow(area, stage);
            if (row < 0) continue;
            const double flow = HeroFlow(area, stage);
            // Worked out anew for each stage, since a monster won within the area joins the flow
            // from the next stage on, while the planned levels hold for the whole area.
            const double planned = MonsterFlow(unlocked, plan.respawn, plan.caps, plan.bases);
            // Areas 1 and 2 are exempt, so there a stage may be within reach of a player without
            // power-ups.
            if (area >= 3 && flow <= newFlow)
                Problem("EnemySpawns", row, StageWhat(row), "curve",
                        "a new player's monsters (" + Num(newFlow) + ") already match its heroes (" + Num(flow) +
                            "); it should need power-ups");
            // Heroes coming on at 10000 a second call for at least 7000 from the planned monsters.
            if (planned < kPlanMargin * flow)
                Problem("EnemySpawns", row, StageWhat(row), "curve",
                        "the heroes come on at " + Num(flow) + " a second; the monsters planned for " + a + " bring " +
                            Num(planned) + ", less than the " + std::to_string(kPlanMargin).substr(0, 3) +
                            " times needed");
            // With a strongest ATK of 100 the planned pot needs 1500 health, or 2000 in stage 1-1,
            // where the boss counts among the attackers too.
            const double pot = PowerUpData::dataMaouHP.GetValue(plan.pot);
            const bool first = area == 1 && stage == 1;
            const double hits = first ? kPotHitsOneOne : kPotHitsPlanned;
            if (pot < hits * strongestAtk(area, stage, first))
                Problem("EnemySpawns", row, StageWhat(row), "curve",
                        "the planned pot (" + Num(pot) + ") takes fewer than " + Num(hits) + " hits of its strongest " +
                            (first ? "hero" : "ordinary hero"));
            // Added after the tests, so neither the pay nor the reward of a stage helps to pass
            // that same stage.
            income += StagePay(area, stage);
            CID reward = Constants::GetItemTypeID(area, stage);
            // A reward need not be a monster, and others leave the board's choice unchanged. Since
            // this is a set, a monster given twice does not count twice.
            if (IsMonster(static_cast<int>(reward))) unlocked.insert(static_cast<int>(reward));
        }
    }
}

// ----- powerup: the fourteen power-ups -----

void ContentChecker::CheckPowerups() {
    std::map<int, int> rows;
    for (size_t i = 0; i < costs_.size(); ++i) {
        if (!costs_[i]) continue;
        auto [it, fresh] = rows.emplace(static_cast<int>(costs_[i]->CodeNo), static_cast<int>(i));
        if (fresh) continue;
        Problem("PowerupCost", static_cast<int>(i), costs_[i]->Name, "powerup",
                "row " + std::to_string(it->second) + " holds the same power-up; this row replaces it");
        // Moves on to the latest duplicate, the row whose values are in force, so the reports
        // below name the row they are about.
        it->second = static_cast<int>(i);
    }
    for (int code : {1, 2, 16, 17, 18, 19, 20, 21, 32, 33, 34, 35, 36, 37}) {
        auto found = rows.find(code);
        if (found == rows.end()) {
            Problem("PowerupCost", "powerup", "no row for the power-up " + std::to_string(code));
            continue;
        }
        const int row = found->second;
        // The values tested are those the game holds after loading; the row is used just for
        // naming the place.
        const CostList& c = PowerUpData::GetData(static_cast<PT>(code));
        auto bad = [&](const std::string& detail) { Problem("PowerupCost", row, c.Name, "powerup", detail); };
        const bool mergeUp = code >= 16 && code <= 21;
        if (c.Name.empty()) bad("Name is empty");
        // The highest level reached without a gap. Prices at Lv1, Lv2 and Lv4 leave it at 2 and
        // report Lv4, because a price behind a gap does not extend it.
        uint32_t levels = 0;
        for (uint32_t n = 1; n <= 9; ++n) {
            const uint32_t p = c.Price(n);
            if (p == 0) continue;
            if (levels + 1 != n)
                bad("Lv" + std::to_string(n) + " has a price after the last level Lv" + std::to_string(levels));
            else
                levels = n;
            // A previous level without a price is excluded, since that is a gap and has been
            // reported as such just above.
            if (n > 1 && p <= c.Price(n - 1) && c.Price(n - 1) != 0)
                bad("Lv" + std::to_string(n) + " costs no more than Lv" + std::to_string(n - 1));
            if (c.Description(n).empty()) bad("Description" + std::to_string(n) + " is empty for a level that is sold");
        }
        // The first merge level needs no purchase, so MARGE_MAX levels take one step fewer. Both
        // too few and too many priced levels are reported.
        if (mergeUp && levels != static_cast<uint32_t>(Constants::MARGE_MAX - 1))
            bad("a merge-up prices exactly Lv1 and Lv2, the steps to merge levels 2 and 3");
        if (!mergeUp && levels == 0) bad("no level is sold");
        // These two are the power-ups whose Value column is tested. The loop starts at level 0,
        // the state before any purchase, so with 7 levels sold it looks at 8 values. The respawn
        // time has to fall strictly at each step and the pot's health has to rise.
        if (code == 1 || code == 2)
            for (uint32_t lv = 0; lv <= levels; ++lv) {
                const float v = c.GetValue(lv);
                if (!(v > 0)) bad("Value" + std::to_string(lv) + " must be above 0");
                if (lv > 0 && (code == 1 ? v >= c.GetValue(lv - 1) : v <= c.GetValue(lv - 1)))
                    bad("Value" + std::to_string(lv) +
                        (code == 1 ? " does not shorten the respawn time" : " does not raise the pot's health"));
            }
    }
}

// ----- challenge: level-up cards, experience, shop and waves -----

void ContentChecker::CheckChallenge() {
    // Level-up cards.
    int endRow = -1;
    std::map<int, int> cardRows;
    for (size_t i = 0; i < lvups_.size(); ++i) {
        if (!lvups_[i]) continue;
        const CLvup& c = *lvups_[i];
        const int row = static_cast<int>(i), no = static_cast<int>(c.SkillNo);
        // All that follows the first row with SkillNo 0 is out of the offer, so its texts are not
        // examined. A further row with 0 is accepted without a report.
        if (endRow >= 0) {
            if (no != 0)
                Problem("CLvup", row, c.Name, "challenge",
                        "comes after the end row " + std::to_string(endRow) + " (SkillNo 0) and is never offered");
            continue;
        }
        if (no == 0) {
            endRow = row;
            continue;
        }
        // The first row of a card is the one in force, the reverse of stages and power-ups, so the
        // stored row is not moved on to the duplicate.
        auto [it, fresh] = cardRows.emplace(no, row);
        if (!fresh)
            Problem("CLvup", row, c.Name, "challenge",
                    "row " + std::to_string(it->second) + " holds the same card; this one never rises");
        if (c.Name.empty()) Problem("CLvup", row, "", "challenge", "Name is empty");
        // Searched from the top down, so a gap does not hide a higher level: texts at Lv1, Lv2 and
        // Lv4 give 4, and the loop below then reports Lv3. A card without any text counts as
        // having one level.
        int maxLv = 1;
        for (int n = 10; n >= 2; --n)
            if (!c.LvText(n).empty()) {
                maxLv = n;
                break;
            }
        for (int n = 1; n < maxLv; ++n)
            if (c.LvText(n).empty())
                Problem("CLvup", row, c.Name, "challenge",
                        "Lv" + std::to_string(n) + " is empty below its highest level " + std::to_string(maxLv));
        if (c.LvText(1).empty()) Problem("CLvup", row, c.Name, "challenge", "Lv1 is empty");
        if (no >= 1 && no <= 6 && maxLv > 3)
            Problem("CLvup", row, c.Name, "challenge",
                    "a party skill has " + std::to_string(maxLv) + " levels; it grows to 3 at most");
        // The three cards from 33 and the three from 36 have different minimums, taken from the
        // game's own constants, because the second group has to unlock its monster first.
        if (no >= 33 && no <= 35 && maxLv < ChaLvupData::monsterStatusUpLvToStartMonster)
            Problem("CLvup", row, c.Name, "challenge", "needs at least 2 levels to reach the merge cap 3");
        if (no >= 36 && no <= 38 && maxLv < ChaLvupData::monsterStatusUpLvToAddMonster)
            Problem("CLvup", row, c.Name, "challenge",
                    "needs at least 3 levels to unlock the monster and reach the merge cap 3");
    }
    // Asks the game's own search instead of cardRows, so a card that stands behind the end row
    // counts as absent even though the file has it.
    for (int no : {1, 2, 3, 4, 5, 6, 17, 18, 19, 20, 21, 33, 34, 35, 36, 37, 38})
        if (ChaLvupData::selectSkillNo(static_cast<SCT>(no)) < 0)
            Problem("CLvup", "challenge",
                    "no card of type " + std::to_string(no) + " comes before the end of the offer");
    // The filler cards come from getters of their own. The type is tested along with the text, so
    // a row of another type is not taken for the filler.
    if (ChaLvupData::GetAnotherSkillPotHPHeal().SkillNo != SCT::PotHPHeal ||
        ChaLvupData::GetAnotherSkillPotHPHeal().Lv1.empty())
        Problem("CLvup", "challenge", "no filler card of type 81 (PotHPHeal) with a Lv1 text");
    if (ChaLvupData::GetAnotherSkillSummonSpdUp().SkillNo != SCT::SummonSpeedUp ||
        ChaLvupData::GetAnotherSkillSummonSpdUp().Lv1.empty())
        Problem("CLvup", "challenge", "no filler card of type 82 (SummonSpeedUp) with a Lv1 text");

    // Experience per level.
    std::map<uint32_t, int> levels;
    for (size_t i = 0; i < exps_.size(); ++i) {
        if (!exps_[i]) continue;
        const int row = static_cast<int>(i);
        // Keeps the first row of a level; a repeated level is reported against it.
        auto [it, fresh] = levels.emplace(exps_[i]->Lv, row);
        if (!fresh)
            Problem("CExp", row, "level " + std::to_string(exps_[i]->Lv), "challenge",
                    "row " + std::to_string(it->second) + " holds the same level");
        if (exps_[i]->Exp == 0) Problem("CExp", row, "level " + std::to_string(exps_[i]->Lv), "challenge", "Exp is 0");
    }
    // Collects the gaps into one message, such as "no rows for the levels 7, 9", instead of one
    // for each level.
    std::string missing;
    for (int lv = 1; lv <= ChaLvupData::MAX_LV; ++lv) {
        if (!levels.count(static_cast<uint32_t>(lv))) missing += (missing.empty() ? "" : ", ") + std::to_string(lv);
        // Compared with the level before in the game's own table, where equal needs are accepted.
        // A level without a row is left out, since it is already listed as missing, and so
        // levels[] below finds an existing entry and does not create one.
        if (lv > 1 &&
            ChaLvupData::expTable[static_cast<size_t>(lv)] < ChaLvupData::expTable[static_cast<size_t>(lv - 1)] &&
            levels.count(static_cast<uint32_t>(lv)))
            Problem("CExp", levels[static_cast<uint32_t>(lv)], "level " + std::to_string(lv), "challenge",
                    "needs less experience than the level before");
    }
    if (!missing.empty()) Problem("CExp", "challenge", "no rows for the levels " + missing);

    // Shop items.
    std::map<int, int> itemRows;
    for (size_t i = 0; i < shop_.size(); ++i) {
        if (!shop_[i]) continue;
        const CShop& c = *shop_[i];
        const int row = static_cast<int>(i);
        auto [it, fresh] = itemRows.emplace(static_cast<int>(c.SkillNo), row);
        if (!fresh)
            Problem("CShop", row, c.Name, "challenge",
                    "row " + std::to_string(it->second) + " holds the same item; this one is never sold");
        if (c.Name.empty() || c.Text.empty())
            Problem("CShop", row, c.Name, "challenge", "Name and Text must not be empty");
        // lvsSet is run before any cost is asked for, and on a copy because the row itself is
        // const here.
        CShop copy = c;
        copy.lvsSet();
        // The highest level reached without a gap. Costs of 10, 20, 0 and 40 report Lv4 and leave
        // this at 2. The costs of two neighbours are compared just where there is no gap between
        // them.
        int last = 0;
        for (int n = 1; n <= CShop::MAX_LV; ++n) {
            if (copy.GetCost(n) <= 0) continue;
            if (last + 1 != n)
                Problem("CShop", row, c.Name, "challenge",
                        "Lv" + std::to_string(n) + " has a price after the last level Lv" + std::to_string(last));
            else if (n > 1 && copy.GetCost(n) <= copy.GetCost(n - 1))
                Problem("CShop", row, c.Name, "challenge",
                        "Lv" + std::to_string(n) + " costs no more than Lv" + std::to_string(n - 1));
            if (last + 1 == n) last = n;
        }
        if (last == 0) Problem("CShop", row, c.Name, "challenge", "no level is sold");
    }
    for (int no : {1, 2, 3, 4, 5, 17, 18, 19, 20, 21})
        if (!itemRows.count(no)) Problem("CShop", "challenge", "no row for the shop item " + std::to_string(no));

    // Waves of the four modes that are played.
    struct Mode {
        CM mode;
        int type;
        // The playing time the rounds have to fill; for OneMugen it is the loop time from
        // ChaSpawnData.
        double seconds;
    };
    for (const Mode& m : {Mode{CM::OneFiveMin, 1, 300}, Mode{CM::OneSevenMin, 2, 420}, Mode{CM::OneTenMin, 3, 600},
                          Mode{CM::OneMugen, 4, ChaSpawnData::MUGEN_LOOP_TIME}}) {
        const std::string name = "challenge mode " + std::to_string(static_cast<int>(m.mode));
        // Run for the messages it logs. The tests below read waves_, where the row numbers are
        // known.
        Loading("CEnePat", [&] { ChaSpawnData::StageLoad(m.mode); });
        std::map<int, int> rounds;
        int interval = 0;
        for (size_t i = 0; i < waves_.size(); ++i) {
            if (!waves_[i] || waves_[i]->GetChaMode() != m.mode) continue;
            const CSpawn& w = *waves_[i];
            const int row = static_cast<int>(i);
            const std::string what = name + " round " + std::to_string(w.Round);
            auto bad = [&](const std::string& detail) { Problem("CEnePat", row, what, "challenge", detail); };
            // rounds is still empty at the mode's first row alone, because every row of the mode
            // enters its round further down. That makes this row's Interval the measure for the
            // others.
            if (rounds.empty()) interval = w.Interval;
            if (w.Interval <= 0)
                bad("Interval must be above 0");
            else if (w.Interval != interval)
                bad("Interval " + std::to_string(w.Interval) + " differs from the " + std::to_string(interval) +
                    " of the mode's first row, which rules the mode");
            auto [it, fresh] = rounds.emplace(w.Round, row);
            if (!fresh) bad("row " + std::to_string(it->second) + " holds the same round; this one never comes");
            if (!(w.Spawn > 0)) bad("Spawn must be above 0");
            if (!(w.StatusUP > 0)) bad("StatusUP must be above 0");
            if (w.EN1 == CID::None) bad("EN1 holds no hero");
            // Starts at 2, since an empty EN1 has its own report just above.
            for (int n = 2; n <= w.GetMaxNo(); ++n)
                if (w.GetEnemy(n) == CID::None)
                    bad("EN" + std::to_string(n) + " is empty before a filled column, so that turn sends nobody");
            // Looks one column back, so Boss1 is covered as well. With a GetBossMaxNo below 2
            // nothing is tested, as there is no filled column to precede.
            for (int n = 2; n <= w.GetBossMaxNo(); ++n)
                if (w.GetBoss(n - 1) == CID::None)
                    bad("Boss" + std::to_string(n - 1) + " is empty before a filled boss column");
        }
        if (rounds.empty()) continue;  // the loader has said so
        // Rounded up, because a round begun before the time is over needs a row too: 300 s at an
        // Interval of 40 is 7.5, so 8 rounds. An Interval of 0 or less has been reported above and
        // asks for no rounds, which also avoids the division.
        const int needed = interval > 0 ? static_cast<int>(std::ceil(m.seconds / interval)) : 0;
        std::string missing;
        for (int r = 1; r <= needed; ++r)
            if (!rounds.count(r)) missing += (missing.empty() ? "" : ", ") + std::to_string(r);
        if (!missing.empty())
            Problem(
                "CEnePat", "challenge",
                name + " has no rows for the rounds " + missing + ", so the round before each repeats with its bosses");
    }
}

// ----- commentary: every speaker and trigger the battle asks for has a line -----

void ContentChecker::CheckCommentary() {
    std::map<std::pair<int, int>, std::string> needed;  // (speaker, pattern) -> why
    // Enters the lines a figure needs once it is on the battlefield: one for being hit, one for
    // its entrance if a wave sends it, and attack and special-move lines where they apply. A pair
    // already entered keeps its first reason, so the calls may overlap freely.
    auto walks = [&](int id, int rank, bool inWave, const std::string& why) {
        needed.emplace(std::make_pair(id, int(kDamage)), why);
        if (inWave) needed.emplace(std::make_pair(id, int(kNormal)), why + " (its entrance)");
        // Shooters, the Witch's tornado and the Dragon's breath say nothing as they attack.
        if (id != kWitch && id != kDragon && id != kArcher && id != kManager2 && id != kBrave)
            needed.emplace(std::make_pair(id, int(kAttack)), why);
        // The one place where the rank matters: a rank-1 Brave needs no Skill line.
        if (id == kBrave && rank >= 2) needed.emplace(std::make_pair(id, int(kSkill)), why + " (its special move)");
    };
    // Rank 1 stands for all merge levels here, as the rank makes no difference for a monster's
    // lines.
    for (int id = 1; id <= 6; ++id) walks(id, 1, false, "the board summons it");
    walks(kFighter, 1, false, "the Fighter's skill leaves it");
    for (int area = 1; area <= Constants::AREA_MAX; ++area)
        for (int stage = 1; stage <= Constants::STAGE_PER_AREA; ++stage) {
            const EnemySpawns& s = EnemySpawnData::GetEnemys(static_cast<uint8_t>(area), static_cast<uint8_t>(stage));
            for (int n = 1; n <= 10; ++n) {
                int id = static_cast<int>(s.GetID(n));
                if (id == 0) continue;
                int rank = n == 1 ? BattleBossRank(area, s) : s.GetRank(n);
                walks(id, rank, true, "stage " + StageName(area, stage) + " sends it");
                // He comes along with the Brave and stands in no column, so he is entered by hand
                // and without an entrance line.
                if (id == kBrave && rank == 1)
                    walks(kManager1, 2, false, "it walks with the Brave in stage " + StageName(area, stage));
            }
        }
    for (size_t i = 0; i < waves_.size(); ++i) {
        if (!waves_[i]) continue;
        const std::string why = "CEnePat row " + std::to_string(i) + " sends it";
        for (int n = 1; n <= 10; ++n)
            if (waves_[i]->GetEnemy(n) != CID::None)
                walks(static_cast<int>(waves_[i]->GetEnemy(n)), waves_[i]->GetRank(n), true, why);
        for (int n = 1; n <= 3; ++n)
            if (waves_[i]->GetBoss(n) != CID::None)
                walks(static_cast<int>(waves_[i]->GetBoss(n)), waves_[i]->GetBossRank(n), true, why);
    }
    // Skill buttons speak when their skill is ready: the four who join, and every challenge card.
    std::set<int> skills = {kBrave, kWizard, kHealer, kFighter};
    // Turns the number of a party-skill card into the figure on its button. The order is not that
    // of the ids: card 1 is the Fighter (516) and card 4 the Brave (513).
    const int cardSkill[] = {0, kFighter, kHealer, kWizard, kBrave, kManager1, kQueen};
    // Cards 1 to 4 lead to the four figures already in the set, so in effect this adds Manager1
    // and the QUEEN, each if its card is on offer.
    for (int card = 1; card <= 6; ++card)
        if (ChaLvupData::selectSkillNo(static_cast<SCT>(card)) >= 0) skills.insert(cardSkill[card]);
    // Manager1 and the QUEEN announce their skill with a Normal line, the other four with a Spawn
    // line.
    for (int id : skills)
        needed.emplace(std::make_pair(id, int(id == kManager1 || id == kQueen ? kNormal : kSpawn)),
                       "its skill button speaks when ready");
    // True just when card 5 is on offer, so its two summons ask for no lines otherwise. Neither
    // comes in with a wave here, hence no entrance line.
    if (skills.count(kManager1)) {
        walks(kManager1, 1, false, "the Manager's skill leaves it");
        walks(kManager2, 1, false, "the Manager's skill at its highest level leaves it");
    }
    // These two do not walk in a wave, so their lines are entered directly and not through walks.
    for (int id : {kMaou, kPartner}) {
        needed.emplace(std::make_pair(id, int(kNormal)), "the board's idle chatter");
        needed.emplace(std::make_pair(id, int(kDamage)), "the pot is hit");
    }

    // A line counts as present even if its text or face is at fault, so a bad line is reported for
    // what is wrong with it and not as missing too.
    std::set<std::pair<int, int>> present;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!lines_[i]) continue;
        const content::JikkyouWords& w = *lines_[i];
        const int row = static_cast<int>(i);
        present.emplace(w.Character, w.Pattern);
        // A Pattern out of range has been reported by CheckIds, but its row still comes through
        // here, so the index into kPatterns is guarded and a question mark printed instead.
        const std::string what =
            Name(w.Character) + " " + (w.Pattern >= 1 && w.Pattern <= 5 ? kPatterns[w.Pattern] : "?");
        // The length is tested just for text that is Japanese, so one line gets at most one of
        // these two reports. Exactly 20 characters still fit.
        if (w.Serif.empty() || !HasJapanese(w.Serif))
            Problem("実況文言", row, what, "commentary", "the line must be Japanese text");
        else if (CodePoints(w.Serif) > 20)
            Problem("実況文言", row, what, "commentary",
                    "the line \"" + w.Serif + "\" is longer than the 20 characters a bubble holds");
        // An unknown speaker gets the default set of faces, so the report CheckIds made about the
        // figure is not followed by a second one here.
        if (!Faces(w.Character).count(w.Icon))
            Problem("実況文言", row, what, "commentary",
                    "the face " + std::to_string(w.Icon) +
                        " is not one of this speaker's icons; it would show the normal face");
    }
    // The map is sorted by speaker and then by pattern, so the gaps of one figure stand next to
    // each other in the report.
    for (const auto& [key, why] : needed)
        if (!present.count(key))
            Problem("実況文言", "commentary",
                    std::string("no ") + kPatterns[key.second] + " line for " + Name(key.first) + ": " + why);
}
