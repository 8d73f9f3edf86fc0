/*
 * Checks a hash table that keeps several values under one key, both through its answers and
 * through the arrays it stores. Item(key) hands out a read-only view of that key's values, and
 * walking the lookup yields one such grouping per key. Views and their enumerators read the
 * lookup's own table, so most reads through them fail with `changed` once the lookup is altered,
 * while a refused call or a trim that moves nothing leaves them usable. RaisedBy turns an error
 * into a value, which lets one loop compare failing and succeeding calls alike.
 */
#include <functional>

#include "game_collections/CollectionTestSupport.h"
#include "game/collections/TestLookup.h"

namespace collections_test {
namespace {

// The keys of the groupings with their values, in enumeration order.
template <typename L>
std::vector<std::pair<std::string, std::vector<int32_t>>> Groupings(const L& lookup) {
    std::vector<std::pair<std::string, std::vector<int32_t>>> groupings;
    for (const auto& grouping : lookup) groupings.emplace_back(grouping.Key(), Values(grouping));
    return groupings;
}

TEST(SerializableLookup, KeepsEveryValueOfAKeyOldestFirst) {
    TestLookup lookup;
    lookup.Add("k", 1);
    lookup.Add("j", 5);
    lookup.Add("k", 2);
    lookup.Add("k", 3);
    // Count is the number of pairs, not of keys: three under k and one under j.
    EXPECT_EQ(lookup.Count(), 4);
    EXPECT_EQ(Values(lookup.Item("k")), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(lookup.Item("k").Count(), 3);
    EXPECT_TRUE(lookup.Item("k").Contains(2));
    EXPECT_FALSE(lookup.Item("k").Contains(5));
    EXPECT_TRUE(lookup.Item("k").IsReadOnly());
    int32_t value = 0;
    EXPECT_TRUE(lookup.TryGetValue("k", value));
    EXPECT_EQ(value, 3);  // the newest
    // A miss also overwrites the output, so the 3 left by the hit above turns into 0.
    EXPECT_FALSE(lookup.TryGetValue("z", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(lookup.Contains("j"));
    EXPECT_FALSE(lookup.Contains("z"));
    EXPECT_EQ(Groupings(lookup), (std::vector<std::pair<std::string, std::vector<int32_t>>>{{"k", {1, 2, 3}}, {"j", {5}}}));

    // An absent key gives an empty view, not an error.
    auto absent = lookup.Item("z");
    EXPECT_EQ(absent.Count(), 0);
    EXPECT_TRUE(Values(absent).empty());
}

TEST(SerializableLookup, GrowsClearsAndGroupsLikeTheDictionary) {
    Lookup lookup;
    for (int i = 0; i < 4; ++i) lookup.Add("k" + std::to_string(i % 2), i);
    // Four pairs do not fit a table of 3, and the next size is 7. The two keys alternate, so each
    // grouping has to collect its values from slots that are not neighbours.
    EXPECT_EQ(Capacity(lookup), 7u);
    EXPECT_EQ(Groupings(lookup), (std::vector<std::pair<std::string, std::vector<int32_t>>>{{"k0", {0, 2}}, {"k1", {1, 3}}}));

    lookup.Clear();
    // Clearing drops the pairs but keeps the table at the size it had grown to.
    EXPECT_EQ(Capacity(lookup), 7u);
    EXPECT_EQ(lookup.Count(), 0);
    EXPECT_FALSE(lookup.Contains("k0"));
    EXPECT_TRUE(Groupings(lookup).empty());

    // Made with capacity 7, two pairs under one key: one grouping.
    Lookup seven(7);
    seven.Add("a", 1);
    seven.Add("a", 2);
    EXPECT_EQ(Capacity(seven), 7u);
    EXPECT_EQ(Groupings(seven), (std::vector<std::pair<std::string, std::vector<int32_t>>>{{"a", {1, 2}}}));
    EXPECT_EQ(RaisedBy([] { Lookup(-1); }), BadArgument("Arg_HTCapacityOverflow"));
}

TEST(SerializableLookup, AViewFailsOnceTheLookupChanges) {
    struct Case {
        const char* name;
        std::function<void(Lookup&)> operation;
        bool isChange;
    } cases[] = {
        {"add", [](Lookup& l) { l.Add("other", 9); }, true},
        {"insert", [](Lookup& l) { l.Insert("k", 9); }, true},
        {"clear", [](Lookup& l) { l.Clear(); }, true},
        {"trim that regroups", [](Lookup& l) { l.TrimExcess(); }, true},
        {"reads", [](Lookup& l) { int32_t v; l.TryGetValue("k", v); l.Item("k"); }, false},
    };
    for (const auto& c : cases) {
        Lookup lookup;
        lookup.Add("k", 1);
        lookup.Add("j", 5);
        // The order k, j, k leaves k's values apart, which gives TrimExcess pairs to move. With k,
        // k, j it would change nothing and the trim case would fail.
        lookup.Add("k", 2);
        auto view = lookup.Item("k");
        auto empty = lookup.Item("absent");
        // This enumerator is run to its end before the operation, because a finished one must go
        // on answering false instead of raising.
        auto ended = view.GetEnumerator();
        while (ended.MoveNext()) {
        }
        c.operation(lookup);
        Raised expected = c.isChange ? changed : nothing;
        auto values = view.GetEnumerator();
        EXPECT_EQ(RaisedBy([&] { values.MoveNext(); }), expected) << c.name;
        EXPECT_EQ(RaisedBy([&] { view.Contains(1); }), expected) << c.name;
        // Exactly the two values of the view fit, so CopyTo gets past its check for room and the
        // change is the only reason left to fail.
        std::vector<int32_t> target(2);
        EXPECT_EQ(RaisedBy([&] { view.CopyTo(&target, 0); }), expected) << c.name;
        // What needs no reading keeps answering.
        EXPECT_EQ(view.Count(), 2) << c.name;
        // The view of an absent key has no values to read, so even a changed lookup does not make
        // it raise.
        EXPECT_FALSE(empty.Contains(1)) << c.name;
        EXPECT_FALSE(empty.GetEnumerator().MoveNext()) << c.name;
        EXPECT_FALSE(ended.MoveNext()) << c.name;
    }
}

TEST(SerializableLookup, ViewCopyToWritesOldestFirstAfterItsChecks) {
    Lookup lookup;
    for (int32_t v : {1, 2, 3}) lookup.Add("k", v);
    auto view = lookup.Item("k");
    std::vector<int32_t> target(5, 0);
    // Three values from index 2 fill slots 2 to 4, the last possible fit in five.
    view.CopyTo(&target, 2);
    EXPECT_EQ(target, (std::vector<int32_t>{0, 0, 1, 2, 3}));

    struct Case {
        const char* name;
        std::vector<int32_t>* array;
        int32_t arrayIndex;
        Raised expected;
    };
    std::vector<int32_t> four(4);
    // The view holds three values. Index 5 lies outside an array of four and is a range error,
    // while index 2 is valid but leaves room for only two values, which is a different error.
    Case cases[] = {
        {"no target", nullptr, 0, NullArgument("array")},
        {"index below 0", &four, -1, OutOfRange("arrayIndex")},
        {"index beyond the end", &four, 5, OutOfRange("arrayIndex")},
        {"no room", &four, 2, BadArgument("Arg_ArrayPlusOffTooSmall")},
    };
    for (const auto& c : cases) EXPECT_EQ(RaisedBy([&] { view.CopyTo(c.array, c.arrayIndex); }), c.expected) << c.name;
    // The copied values would be 1, 2 and 3, so an array still full of zeros shows that no refused
    // call wrote part of them.
    EXPECT_EQ(four, std::vector<int32_t>(4));
}

TEST(SerializableLookup, ErrorsLeaveTheLookupAsItWas) {
    const std::optional<std::string> none;
    struct Case {
        const char* name;
        std::function<void(OptionalKeyLookup&)> action;
        Raised expected;
    } cases[] = {
        {"Add without key", [&](auto& l) { l.Add(none, 1); }, NullArgument("key")},
        {"Contains without key", [&](auto& l) { l.Contains(none); }, NullArgument("key")},
        {"TryGetValue without key", [&](auto& l) { int32_t v; l.TryGetValue(none, v); }, NullArgument("key")},
        {"Item without key", [&](auto& l) { l.Item(none); }, NullArgument("key")},
        {"view Add", [](auto& l) { l.Item(std::string("a")).Add(1); }, NotSupported()},
        {"view Remove", [](auto& l) { l.Item(std::string("a")).Remove(1); }, NotSupported()},
        {"view Clear", [](auto& l) { l.Item(std::string("a")).Clear(); }, NotSupported()},
    };
    for (const auto& c : cases) {
        OptionalKeyLookup lookup;
        lookup.Add(std::string("a"), 1);
        auto before = Stored(lookup);
        // The view is taken before the failing call, so reading it afterwards would raise if that
        // call had counted as a change.
        auto view = lookup.Item(std::string("a"));
        EXPECT_EQ(RaisedBy([&] { c.action(lookup); }), c.expected) << c.name;
        EXPECT_EQ(Stored(lookup), before) << c.name;
        EXPECT_EQ(Values(view), std::vector<int32_t>{1}) << c.name;  // not counted as a change
    }
}

TEST(SerializableLookup, TrimExcessGroupsThePairsByKey) {
    Lookup lookup;
    lookup.Add("a", 1);
    lookup.Add("b", 2);
    // The pairs are added as a1, b2, a3. Trimming moves a3 next to a1, giving a1, a3, b2, and the
    // order within a key stays oldest first.
    lookup.Add("a", 3);
    lookup.TrimExcess();
    auto stored = Stored(lookup);
    EXPECT_EQ(stored["buckets"].size(), 3u);
    EXPECT_EQ(stored["entriesKey"], (engine::Json{"a", "a", "b"}));
    EXPECT_EQ(stored["entriesValue"], (engine::Json{1, 3, 2}));
    EXPECT_EQ(Values(lookup.Item("a")), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Values(lookup.Item("b")), (std::vector<int32_t>{2}));
    int32_t newest = 0;
    EXPECT_TRUE(lookup.TryGetValue("a", newest));
    EXPECT_EQ(newest, 3);
    lookup.Add("c", 4);  // a full trimmed lookup grows
    EXPECT_EQ(Capacity(lookup), 7u);
    EXPECT_EQ(Values(lookup.Item("c")), (std::vector<int32_t>{4}));

    // Already grouped: nothing moves, and views made before stay valid.
    Lookup grouped;
    grouped.Add("a", 1);
    grouped.Add("a", 2);
    grouped.Add("b", 3);
    auto view = grouped.Item("a");
    grouped.TrimExcess();
    EXPECT_EQ(Values(view), (std::vector<int32_t>{1, 2}));
}

TEST(SerializableLookup, TrimmingAnEmptyLookupLeavesNoTableUntilTheNextAdd) {
    Lookup lookup;
    lookup.TrimExcess();
    EXPECT_EQ(Capacity(lookup), 0u);
    // Starting from 7 makes it visible that a miss writes 0 even when there is no table to search.
    int32_t value = 7;
    EXPECT_FALSE(lookup.Contains("a"));
    EXPECT_FALSE(lookup.TryGetValue("a", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(lookup.Item("a").Count(), 0);
    EXPECT_TRUE(Groupings(lookup).empty());
    lookup.Add("a", 1);
    EXPECT_EQ(Capacity(lookup), 3u);
    EXPECT_EQ(Values(lookup.Item("a")), (std::vector<int32_t>{1}));
}

TEST(SerializableLookup, ADerivedComparerDecidesKeysAlsoAfterTrimming) {
    CaseInsensitiveLookup lookup;
    lookup.Add("Apple", 1);
    lookup.Add("pear", 2);
    lookup.Add("APPLE", 3);
    EXPECT_EQ(Values(lookup.Item("apple")), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Groupings(lookup).size(), 2u);
    // Apple and APPLE have pear between them, so trimming must bring them together by the derived
    // comparer. Plain string equality would treat them as two keys.
    lookup.TrimExcess();
    EXPECT_EQ(Values(lookup.Item("aPPle")), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Values(lookup.Item("PEAR")), (std::vector<int32_t>{2}));
}

}  // namespace
}  // namespace collections_test
