/*
 * Checks that dictionaries, lookups and tuples survive being stored as JSON, and that damaged
 * tables are refused. A stored collection is its raw table: buckets, chains, hash codes, keys,
 * values and, for the dictionary, a free list. Comparing Stored() results therefore shows
 * differences in slot layout that comparing the contents would hide. Restoring replaces what the
 * target held and invalidates views and enumerators made earlier. The refusal tests damage one
 * detail of a good table at a time and pass it to ExpectRefused, which checks the blamed field and
 * that the collection works again afterwards.
 */
#include <functional>

#include "game_collections/CollectionTestSupport.h"
#include "engine/testing/TestHarness.h"
#include "game/collections/SerializableTuple.h"
#include "game/collections/TestDictionary.h"
#include "game/collections/TestLookup.h"

namespace collections_test {

class StoredPair : public SerializableTuple<std::string, int32_t> {
public:
    StoredPair() = default;
    StoredPair(std::string a, int32_t b) : SerializableTuple(std::move(a), b) {}
};

// A record an asset might hold, stored through the engine's JSON utility.
struct StoredRecord {
    int32_t id = 0;
    TestDictionary table;
    TestLookup lookup;
    StoredPair pair;
};
// The fields named here travel to and from JSON under these names. One that the text lacks keeps
// its value, as the partial record below shows.
JSON_RECORD(StoredRecord, id, table, lookup, pair)

namespace {

// a .. e with values 1 .. 5, then b and d removed: live slots 0, 2, 4; free list 3, 1.
void FillWithFreeSlots(TestDictionary& d) {
    int32_t value = 1;
    for (const char* key : {"a", "b", "c", "d", "e"}) d.Add(key, value++);
    // The order of removal matters: d goes last, so its slot 3 heads the free list and links on to
    // slot 1. Later tests rely on this layout.
    d.Remove("b");
    d.Remove("d");
}

TEST(StoredCollections, ADictionaryComesBackSlotForSlot) {
    TestDictionary original;
    FillWithFreeSlots(original);
    std::string text = engine::JsonUtility::ToJson(original);

    TestDictionary restored;
    // This entry must vanish, since restoring replaces the contents and does not merge them.
    restored.Add("old", 0);
    ASSERT_TRUE(engine::JsonUtility::FromJson(text, restored));
    EXPECT_EQ(Stored(restored), Stored(original));
    EXPECT_EQ(Pairs(restored), Pairs(original));
    EXPECT_EQ(restored.Item("e"), 5);
    EXPECT_FALSE(restored.ContainsKey("old"));

    // Both go on the same way: the next entry takes the slot freed last.
    original.Add("x", 9);
    restored.Add("x", 9);
    EXPECT_EQ(Stored(restored), Stored(original));
    // Slot 3 held d, the entry removed last, so x lands there and not in slot 1 or behind e.
    EXPECT_EQ(Stored(restored)["entriesKey"][3], "x");
}

TEST(StoredCollections, ALookupComesBackSlotForSlot) {
    TestLookup original;
    original.Add("a", 1);
    original.Add("b", 2);
    original.Add("a", 3);
    original.Add("c", 4);
    TestLookup restored;
    ASSERT_TRUE(engine::JsonUtility::FromJson(engine::JsonUtility::ToJson(original), restored));
    EXPECT_EQ(Stored(restored), Stored(original));
    EXPECT_EQ(Values(restored.Item("a")), (std::vector<int32_t>{1, 3}));
    // Adding to an existing key after the restore shows that the chains and the next slot to use
    // came back too, not just the values.
    original.Add("a", 5);
    restored.Add("a", 5);
    EXPECT_EQ(Stored(restored), Stored(original));
}

TEST(StoredCollections, ARecordStoresItsCollectionsAndTuples) {
    StoredRecord record;
    record.id = 7;
    FillWithFreeSlots(record.table);
    record.lookup.Add("k", 1);
    record.lookup.Add("k", 2);
    record.pair = StoredPair("p", 3);

    StoredRecord restored;
    ASSERT_TRUE(engine::JsonUtility::FromJson(engine::JsonUtility::ToJson(record), restored));
    EXPECT_EQ(restored.id, 7);
    EXPECT_EQ(Stored(restored.table), Stored(record.table));
    EXPECT_EQ(Values(restored.lookup.Item("k")), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(restored.pair.Equals(StoredPair("p", 3)));

    // Missing fields keep what the record holds; an empty stored table is no table.
    StoredRecord partial;
    partial.table.Add("kept", 1);
    ASSERT_TRUE(engine::JsonUtility::FromJson(R"({"lookup": {}})", partial));
    EXPECT_EQ(partial.table.Item("kept"), 1);
    // The empty object leaves capacity 0, the same state as trimming an empty lookup, and the next
    // Add makes a table of 3.
    EXPECT_EQ(Capacity(partial.lookup), 0u);
    partial.lookup.Add("k", 1);
    EXPECT_EQ(Capacity(partial.lookup), 3u);
}

TEST(StoredCollections, RestoringIsAChangeForEverythingMadeBefore) {
    TestLookup small;
    small.Add("k", 1);
    TestLookup lookup;
    for (int32_t v = 0; v < 5; ++v) lookup.Add("k", v);
    auto view = lookup.Item("k");  // slots 0 .. 4, beyond the restored table
    auto values = view.GetEnumerator();
    // The target is restored in place, so the view and enumerator still refer to this lookup,
    // whose table now holds one pair. They must notice the change before they touch slots 0 to 4.
    Stored(small).get_to(lookup);
    EXPECT_EQ(RaisedBy([&] { values.MoveNext(); }), changed);
    // There is room for the five values the view was made with, so a lack of space cannot be the
    // error raised.
    std::vector<int32_t> target(5);
    EXPECT_EQ(RaisedBy([&] { view.CopyTo(&target, 0); }), changed);
    EXPECT_EQ(Values(lookup.Item("k")), std::vector<int32_t>{1});

    TestDictionary d;
    FillWithFreeSlots(d);
    auto pairs = d.GetEnumerator();
    TestDictionary other;
    other.Add("z", 1);
    Stored(other).get_to(d);
    EXPECT_EQ(RaisedBy([&] { pairs.MoveNext(); }), changed);
}

using Mutation = std::function<void(engine::Json&)>;
struct Corruption {
    const char* name;
    Mutation mutate;
    // The field the error must name. It is the one where the check fails, which need not be the
    // one that was altered.
    const char* field;
};

// A refused table raises the field it found wrong and leaves an empty, working collection.
template <typename Collection>
void ExpectRefused(const engine::Json& good, const Corruption& c, std::function<void(Collection&)> fill) {
    // Each case damages its own copy, so the good table stays intact for the next one.
    engine::Json bad = good;
    c.mutate(bad);
    Collection collection;
    // The collection starts with entries of its own, so a count of 0 afterwards proves that a
    // refusal drops the old contents as well as the bad ones.
    fill(collection);
    EXPECT_EQ(RaisedBy([&] { collection.Restore(bad); }), BadArgument("Argument_InvalidStoredData", c.field)) << c.name;
    EXPECT_EQ(collection.Count(), 0) << c.name;
    // A refusal ends with a fresh table of the first size, neither the one held before nor one
    // taken from the bad data.
    EXPECT_EQ(Capacity(collection), 3u) << c.name;
    EXPECT_FALSE(collection.GetEnumerator().MoveNext()) << c.name;
    collection.Add("after", 1);
    EXPECT_EQ(collection.Count(), 1) << c.name;
}

TEST(StoredCollections, ACorruptedDictionaryIsRefused) {
    TestDictionary source;
    FillWithFreeSlots(source);
    const engine::Json good = Stored(source);
    // The cases below are built on these numbers: erasing index 6 removes the last of 7 elements,
    // a count of 8 exceeds the capacity, and the free list runs from slot 3 to slot 1.
    ASSERT_EQ(good["buckets"].size(), 7u);
    ASSERT_EQ(good["freeList"], 3);

    // Slots 0 to 4 are used, with 1 and 3 free, so index 5 is the first one out of range. Linking
    // slot 0 to slot 1 is found through the hash code of the free slot, and linking slot 1 back to
    // 3 closes the free list into a ring. Flipping the lowest bit shifts a hash code by one, so
    // its entry belongs in another bucket. The count 4294967301 is 2^32 + 5: cut to 32 bits it
    // would pass as the correct 5.
    const Corruption cases[] = {
        {"entriesHashCode shorter", [](engine::Json& j) { j["entriesHashCode"].erase(6); }, "entriesHashCode"},
        {"entriesNext shorter", [](engine::Json& j) { j["entriesNext"].erase(6); }, "entriesNext"},
        {"entriesKey longer", [](engine::Json& j) { j["entriesKey"].push_back(""); }, "entriesKey"},
        {"entriesValue shorter", [](engine::Json& j) { j["entriesValue"].erase(0); }, "entriesValue"},
        {"count beyond the capacity", [](engine::Json& j) { j["count"] = 8; }, "count"},
        {"count below 0", [](engine::Json& j) { j["count"] = -1; }, "count"},
        {"bucket beyond the used slots", [](engine::Json& j) { j["buckets"][0] = 5; }, "buckets"},
        {"bucket below -1", [](engine::Json& j) { j["buckets"][0] = -2; }, "buckets"},
        {"chain that loops", [](engine::Json& j) { j["entriesNext"][0] = 0; }, "entriesNext"},
        {"chain beyond the used slots", [](engine::Json& j) { j["entriesNext"][0] = 5; }, "entriesNext"},
        {"chain into a free slot", [](engine::Json& j) { j["entriesNext"][0] = 1; }, "entriesHashCode"},
        {"entry in another bucket", [](engine::Json& j) { j["entriesHashCode"][2] = j["entriesHashCode"][2].get<int32_t>() ^ 1; }, "entriesHashCode"},
        {"hash code below -1", [](engine::Json& j) { j["entriesHashCode"][1] = -2; }, "entriesHashCode"},
        {"freeCount beyond the free list", [](engine::Json& j) { j["freeCount"] = 3; }, "freeCount"},
        {"freeCount beyond count", [](engine::Json& j) { j["freeCount"] = 6; }, "freeCount"},
        {"freeList beyond the used slots", [](engine::Json& j) { j["freeList"] = 9; }, "freeList"},
        {"freeList naming a live slot", [](engine::Json& j) { j["freeList"] = 0; }, "freeList"},
        {"free list that loops", [](engine::Json& j) { j["entriesNext"][1] = 3; }, "freeList"},
        {"count as text", [](engine::Json& j) { j["count"] = "5"; }, "count"},
        {"count with a fraction", [](engine::Json& j) { j["count"] = 4.5; }, "count"},
        {"count beyond 32 bits", [](engine::Json& j) { j["count"] = 4294967301ll; }, "count"},
        {"buckets not an array", [](engine::Json& j) { j["buckets"] = 3; }, "buckets"},
        {"key of another kind", [](engine::Json& j) { j["entriesKey"][0] = 5; }, "entriesKey"},
        {"value beyond 32 bits", [](engine::Json& j) { j["entriesValue"][0] = 3000000000u; }, "entriesValue"},
        {"not an object", [](engine::Json& j) { j = engine::Json::array({1, 2}); }, "json"},
    };
    // The collection type is spelled out because it cannot be deduced from a lambda passed as a
    // std::function.
    for (const auto& c : cases)
        ExpectRefused<TestDictionary>(good, c, [](TestDictionary& d) { FillWithFreeSlots(d); });

    // A live entry without a key, where the key kind can hold none.
    OptionalDictionary withNone;
    withNone.Add(std::string("a"), 1);
    // An optional key can be read from null, so the kind of the value is no ground for refusal
    // here. The table is bad because slot 0 is live and its entry needs a key.
    const Corruption noKey = {"live entry without key", [](engine::Json& j) { j["entriesKey"][0] = nullptr; }, "entriesKey"};
    ExpectRefused<OptionalDictionary>(Stored(withNone), noKey, [](OptionalDictionary& d) { d.Add(std::string("b"), 2); });
}

TEST(StoredCollections, ACorruptedLookupIsRefused) {
    TestLookup source;
    source.Add("a", 1);
    source.Add("b", 2);
    source.Add("a", 3);
    source.Add("c", 4);
    const engine::Json good = Stored(source);
    // Four pairs occupy slots 0 to 3 of 7, so bucket value 4 is the first beyond them, and a count
    // of 5 still fits the capacity.
    ASSERT_EQ(good["buckets"].size(), 7u);

    // A lookup's used slots must each be reached through a chain. Raising count to 5 claims slot 4
    // as a pair although no chain leads to it, so count is blamed.
    const Corruption cases[] = {
        {"entriesHashCode shorter", [](engine::Json& j) { j["entriesHashCode"].erase(0); }, "entriesHashCode"},
        {"entriesValue longer", [](engine::Json& j) { j["entriesValue"].push_back(0); }, "entriesValue"},
        {"count beyond the capacity", [](engine::Json& j) { j["count"] = 8; }, "count"},
        {"bucket beyond the pairs", [](engine::Json& j) { j["buckets"][0] = 4; }, "buckets"},
        {"chain that loops", [](engine::Json& j) { j["entriesNext"][2] = 2; }, "entriesNext"},
        {"pair on no chain", [](engine::Json& j) { j["count"] = 5; }, "count"},
        {"entry in another bucket", [](engine::Json& j) { j["entriesHashCode"][3] = j["entriesHashCode"][3].get<int32_t>() ^ 1; }, "entriesHashCode"},
        {"key of another kind", [](engine::Json& j) { j["entriesKey"][1] = true; }, "entriesKey"},
    };
    for (const auto& c : cases)
        ExpectRefused<TestLookup>(good, c, [](TestLookup& l) { l.Add("old", 1); });
}

TEST(StoredCollections, ARefusedTableIsLoggedThroughTheJsonUtility) {
    // The harness has to exist before the failing call, as the log is searched through it
    // afterwards.
    engine::TestHarness harness;
    TestDictionary source;
    FillWithFreeSlots(source);
    engine::Json bad = Stored(source);
    // Slot 0 now follows itself, the looping chain from the dictionary cases.
    bad["entriesNext"][0] = 0;
    TestDictionary d;
    // Restore raises, whereas the JSON utility turns the same refusal into a false result and a
    // logged error that names the field. The dictionary ends up empty either way.
    EXPECT_FALSE(engine::JsonUtility::FromJson(bad.dump(), d, "table"));
    EXPECT_TRUE(harness.HasLog(engine::LogLevel::Error, "Argument_InvalidStoredData (Parameter 'entriesNext')"));
    EXPECT_EQ(d.Count(), 0);
}

}  // namespace
}  // namespace collections_test
