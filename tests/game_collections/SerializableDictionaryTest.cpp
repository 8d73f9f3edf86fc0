/*
 * Tests the dictionary through its typed and untyped surfaces and, by way of Stored, through its
 * inner arrays: buckets, chains of slots and the list of freed slots. New entries take the newest
 * freed slot first and otherwise the next unused one; growing, trimming and clearing rebuild or
 * reset those links, and the tests check that keys are still found afterwards. Enumerators begun
 * before an operation serve as change detectors, since they fail at the next advance if the
 * operation counted as a change. Several tests are tables of cases that compare snapshots from
 * before and after a call that must fail.
 */
#include <functional>

#include "game_collections/CollectionTestSupport.h"
#include "game/collections/TestDictionary.h"

namespace collections_test {
namespace {

using Pair = Dictionary::Pair;

std::string Key(int i) { return "k" + std::to_string(i); }

// A dictionary holding k0 .. k(n-1) with values 0 .. n-1.
void Fill(Dictionary& d, int n) {
    // On a new dictionary there are no freed slots to reuse, so key i lands in slot i. The tests
    // below rely on this when they speak of slots.
    for (int i = 0; i < n; ++i) d.Add(Key(i), i);
}

TEST(SerializableDictionary, GrowsThroughThePrimeSizes) {
    Dictionary d;
    EXPECT_EQ(Capacity(d), 3u);
    std::vector<size_t> capacities;
    for (int i = 0; i < 18; ++i) {
        d.Add(Key(i), i);
        // Element i holds the capacity after i + 1 adds. Growth comes with the add that finds the
        // table full: the 4th key takes 3 to 7, the 8th takes 7 to 17 and the 18th takes 17 to 37.
        capacities.push_back(Capacity(d));
    }
    EXPECT_EQ(capacities[2], 3u);
    EXPECT_EQ(capacities[3], 7u);   // the 4th key
    EXPECT_EQ(capacities[6], 7u);
    EXPECT_EQ(capacities[7], 17u);  // the 8th
    EXPECT_EQ(capacities[16], 17u);
    EXPECT_EQ(capacities[17], 37u);  // the 18th
    EXPECT_EQ(d.Count(), 18);
    // Growing changes the bucket a key belongs to, so each key added before the three growth steps
    // must still be found after them.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(d.Item(Key(i)), i);

    // A requested capacity is a minimum and is rounded up to a listed size: 12 gives 17, and 0
    // still gives the smallest size, 3.
    for (auto [asked, capacity] : std::initializer_list<std::pair<int32_t, size_t>>{{0, 3}, {4, 7}, {7, 7}, {12, 17}})
        EXPECT_EQ(Capacity(Dictionary(asked)), capacity) << asked;
    EXPECT_EQ(RaisedBy([] { Dictionary(-1); }), BadArgument("Arg_HTCapacityOverflow"));
}

TEST(SerializableDictionary, AddsReadsOverwritesAndRemoves) {
    TestDictionary d;
    d.Add("a", 1);
    d.Add("b", 2);
    // The entry keeps its slot, which is why "a" still comes first in the order checked below.
    d.SetItem("a", 10);  // overwrites in place
    d.SetItem("c", 3);   // adds
    EXPECT_EQ(Pairs(d), (std::vector<std::pair<std::string, int32_t>>{{"a", 10}, {"b", 2}, {"c", 3}}));
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(d.Item("a"), 10);

    int32_t value = -1;
    EXPECT_TRUE(d.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    // A miss also writes to the output: value held 2 from the call before and must now be 0, so
    // callers can't keep an earlier value through a failed lookup.
    EXPECT_FALSE(d.TryGetValue("z", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(d.ContainsKey("c"));
    EXPECT_FALSE(d.ContainsKey("z"));
    EXPECT_TRUE(d.ContainsValue(10));
    // 1 was overwritten by 10. The search must see current values only.
    EXPECT_FALSE(d.ContainsValue(1));

    EXPECT_TRUE(d.Remove("b"));
    // Removing an absent key is reported by the result, not raised as an error.
    EXPECT_FALSE(d.Remove("b"));
    EXPECT_FALSE(d.ContainsKey("b"));
    EXPECT_FALSE(d.ContainsValue(2));
    EXPECT_EQ(d.Count(), 2);
}

TEST(SerializableDictionary, FreedSlotsAreReusedNewestFirst) {
    Dictionary d;
    Fill(d, 4);  // k0 .. k3 in slots 0 .. 3
    // Freed slots form a stack: slot 1 is pushed first, then slot 2, which becomes its head.
    d.Remove(Key(1));
    d.Remove(Key(2));
    auto stored = Stored(d);
    EXPECT_EQ(stored["freeList"], 2);
    EXPECT_EQ(stored["freeCount"], 2);
    // A hash code of -1 marks a freed slot, so walks over the slots can tell it from a live one.
    EXPECT_EQ(stored["entriesHashCode"][1], -1);

    d.Add("x", 10);  // takes slot 2, freed last
    d.Add("y", 11);  // then slot 1
    stored = Stored(d);
    // The stored count is the number of slots taken so far, freed ones included. It stays 4
    // because both adds reused slots and did not open slot 4.
    EXPECT_EQ(stored["count"], 4);
    EXPECT_EQ(stored["freeCount"], 0);
    EXPECT_EQ(stored["freeList"], -1);
    // The new keys sit in the holes, so slot order is not insertion order: y comes before x
    // although it was added later. The three empty strings are the unused slots of capacity 7.
    EXPECT_EQ(stored["entriesKey"], (engine::Json{"k0", "y", "x", "k3", "", "", ""}));
    EXPECT_EQ(d.Item("x"), 10);
    EXPECT_EQ(d.Item("y"), 11);
}

// Which operations count as a change: an enumeration begun before fails at its next advance.
TEST(SerializableDictionary, ChangesAreSeenByEnumerationsBegunBefore) {
    // The two trim rows with a removal differ in where the hole is. Without k0, the entries in
    // slots 1 and 2 must slide down to 0 and 1, which would mislead a running enumerator. Without
    // k2, slots 0 and 1 already lie together and nothing moves, so enumerators may carry on.
    struct Case {
        const char* name;
        std::function<void(Dictionary&)> operation;
        bool isChange;
        std::string removedFirst = {};  // removed before the enumerations begin
    } cases[] = {
        {"overwrite", [](Dictionary& d) { d.SetItem(Key(1), 5); }, true},
        {"add", [](Dictionary& d) { d.Add("new", 5); }, true},
        {"remove", [](Dictionary& d) { d.Remove(Key(1)); }, true},
        {"clear", [](Dictionary& d) { d.Clear(); }, true},
        {"remove absent", [](Dictionary& d) { d.Remove("absent"); }, false},
        {"duplicate add", [](Dictionary& d) { RaisedBy([&] { d.Add(Key(1), 5); }); }, false},
        {"reads", [](Dictionary& d) { int32_t v; d.TryGetValue(Key(1), v); d.ContainsValue(3); }, false},
        {"trim without free slots", [](Dictionary& d) { d.TrimExcess(); }, false},
        {"trim that moves entries", [](Dictionary& d) { d.TrimExcess(); }, true, Key(0)},
        {"trim that moves nothing", [](Dictionary& d) { d.TrimExcess(); }, false, Key(2)},
    };
    for (const auto& c : cases) {
        Dictionary d;
        Fill(d, 3);
        // Must come before the enumerators are created; the removal is itself a change and would
        // otherwise stop them whatever the operation did.
        if (!c.removedFirst.empty()) d.Remove(c.removedFirst);
        auto pairs = d.GetEnumerator();
        auto keys = d.Keys().GetEnumerator();
        auto values = d.Values().GetEnumerator();
        c.operation(d);
        // For operations that are no change, RaisedBy has to report that MoveNext raised nothing.
        Raised expected = c.isChange ? changed : nothing;
        EXPECT_EQ(RaisedBy([&] { pairs.MoveNext(); }), expected) << c.name;
        EXPECT_EQ(RaisedBy([&] { keys.MoveNext(); }), expected) << c.name;
        EXPECT_EQ(RaisedBy([&] { values.MoveNext(); }), expected) << c.name;
    }

    // Clearing an empty table is no change.
    Dictionary empty;
    // Begun before the Clear, so MoveNext returning false rather than raising shows that the call
    // was not counted.
    auto pairs = empty.GetEnumerator();
    empty.Clear();
    EXPECT_FALSE(pairs.MoveNext());
}

TEST(SerializableDictionary, ClearKeepsTheCapacity) {
    Dictionary d;
    Fill(d, 5);
    // Leaves a freed slot behind, so that Clear has a free list to reset as well as live entries.
    d.Remove(Key(2));
    d.Clear();
    auto stored = Stored(d);
    // -1 marks a bucket without a chain. All seven buckets are still there, so the capacity
    // reached by the 4th add is kept.
    EXPECT_EQ(stored["buckets"], engine::Json(std::vector<int32_t>(7, -1)));
    EXPECT_EQ(stored["count"], 0);
    // With no freed slots recorded, the next add starts again from the front. A leftover list
    // would send it to slot 2, which the cleared table no longer counts as used.
    EXPECT_EQ(stored["freeCount"], 0);
    EXPECT_EQ(stored["freeList"], -1);
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.ContainsKey(Key(0)));
    d.Add("again", 1);
    EXPECT_EQ(d.Item("again"), 1);
}

TEST(SerializableDictionary, TrimExcessCompactsTheLiveEntriesInSlotOrder) {
    Dictionary d;
    Fill(d, 8);  // capacity 17
    // Two of the holes are next to each other, so entries have to move by different distances: k2
    // by one slot, k6 by three.
    for (int i : {1, 4, 5}) d.Remove(Key(i));  // live slots 0, 2, 3, 6, 7
    d.TrimExcess();
    auto stored = Stored(d);
    EXPECT_EQ(stored["entriesKey"], (engine::Json{"k0", "k2", "k3", "k6", "k7"}));
    // Trimming sizes the table to exactly the live entries. Five is not rounded up to the listed
    // size 7.
    EXPECT_EQ(stored["buckets"].size(), 5u);
    EXPECT_EQ(stored["count"], 5);
    EXPECT_EQ(stored["freeCount"], 0);
    EXPECT_EQ(stored["freeList"], -1);
    // The buckets were rebuilt for the new size and slots, so lookups by key show that the links
    // match the moved entries.
    for (int i : {0, 2, 3, 6, 7}) EXPECT_EQ(d.Item(Key(i)), i);
    // All five slots are taken, so this add doubles 5 to 10 and rounds up to 11, which brings the
    // table back to a listed size.
    d.Add("grown", 9);  // a full trimmed table grows
    EXPECT_EQ(Capacity(d), 11u);
    EXPECT_EQ(d.Item("grown"), 9);
}

TEST(SerializableDictionary, TrimmingAnEmptyTableLeavesNoTableUntilTheNextAdd) {
    Dictionary d;
    d.Add("a", 1);
    d.Remove("a");
    d.TrimExcess();
    // With no live entries even the smallest table is dropped, unlike Clear, which keeps the
    // capacity.
    EXPECT_EQ(Capacity(d), 0u);
    int32_t value = 5;
    // There are no buckets to pick from now. Lookups and removal must see that first and answer as
    // for an absent key, since a hash modulo 0 is undefined.
    EXPECT_FALSE(d.ContainsKey("a"));
    EXPECT_FALSE(d.TryGetValue("a", value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(d.Remove("a"));
    EXPECT_EQ(RaisedBy([&] { d.Item("a"); }), (Raised{"KeyNotFound", "", ""}));
    // The first add has to create the table again, at the smallest size, before it can choose a
    // bucket.
    d.Add("b", 2);
    EXPECT_EQ(Capacity(d), 3u);
    EXPECT_EQ(d.Item("b"), 2);
}

// Every key hashes alike, so all entries share one chain.
class CollidingDictionary : public SerializableDictionary<std::string, int32_t> {
    // Equality still compares the whole key, so keys that collide stay distinct; only the search
    // along the chain gets longer.
    class SameHash : public IEqualityComparer<std::string> {
    public:
        bool Equals(const std::string& x, const std::string& y) const override { return x == y; }
        int32_t GetHashCode(const std::string&) const override { return 5; }
    };

public:
    // Returns a reference to the member below, which lives as long as the dictionary that asks for
    // it.
    const IEqualityComparer<std::string>& Comparer() const override { return comparer; }

private:
    SameHash comparer;
};

// The slots of the chain of bucket 5, from its head.
std::vector<int32_t> ChainOfBucketFive(const engine::Json& stored) {
    // Follows next links from the bucket's head until a negative slot ends the chain. Bucket 5
    // exists only if the table has at least 6 buckets: the constant hash 5 maps to it at capacity
    // 7, but to 5 % 3 = 2 at the starting capacity 3.
    std::vector<int32_t> slots;
    for (int32_t slot = stored["buckets"][5]; slot >= 0; slot = stored["entriesNext"][static_cast<size_t>(slot)])
        slots.push_back(slot);
    return slots;
}

TEST(SerializableDictionary, CollidingKeysShareOneChainNewestFirst) {
    CollidingDictionary d;
    // The 4th add moves the first three entries from bucket 2 to bucket 5 as the table grows. They
    // must be chained as 2, 1, 0 by then, since the new entry goes in front as 3.
    for (int i = 0; i < 4; ++i) d.Add(Key(i), i);  // grows to 7 at the 4th
    EXPECT_EQ(ChainOfBucketFive(Stored(d)), (std::vector<int32_t>{3, 2, 1, 0}));
    // Here slot 3 has to be linked past slot 2 to slot 1. Removing the head next takes the other
    // path, where the bucket itself must be pointed at slot 1.
    EXPECT_TRUE(d.Remove(Key(2)));  // within the chain
    EXPECT_TRUE(d.Remove(Key(3)));  // its head
    // A search that finds no match must run to the end of the chain and leave it unchanged.
    EXPECT_FALSE(d.Remove(Key(3)));
    EXPECT_EQ(ChainOfBucketFive(Stored(d)), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(d.Item(Key(0)), 0);
    EXPECT_EQ(d.Item(Key(1)), 1);
    EXPECT_FALSE(d.ContainsKey(Key(2)));
    // The slot comes from the free list, but the place in the chain does not: slot 3 becomes the
    // head again, ahead of 1 and 0.
    d.Add(Key(2), 20);  // into slot 3, freed last
    EXPECT_EQ(ChainOfBucketFive(Stored(d)), (std::vector<int32_t>{3, 1, 0}));
    EXPECT_EQ(d.Item(Key(2)), 20);
}

TEST(SerializableDictionary, ADerivedComparerDecidesEqualityAlsoAfterTrimming) {
    CaseInsensitiveDictionary d;
    d.Add("Apple", 1);
    d.Add("Pear", 2);
    d.Add("Plum", 3);
    // "APPLE" equals the stored "Apple" under the derived comparer, so it needs the same hash as
    // well, or the search would look in another bucket.
    EXPECT_EQ(RaisedBy([&] { d.Add("APPLE", 4); }), BadArgument("Argument_AddingDuplicate"));
    // Frees the middle slot, so that the trim has to move "Plum" and link it anew. It must then
    // still be found under another spelling.
    d.Remove("pear");
    d.TrimExcess();
    EXPECT_EQ(d.Item("apple"), 1);
    EXPECT_EQ(d.Item("PLUM"), 3);
    EXPECT_FALSE(d.ContainsKey("pear"));
}

TEST(SerializableDictionary, PairSurface) {
    Dictionary d;
    d.Add(Pair{"a", 1});
    d.Add(Pair{"b", 2});
    EXPECT_TRUE(d.Contains(Pair{"a", 1}));
    // Key and value must both match for a pair to be contained.
    EXPECT_FALSE(d.Contains(Pair{"a", 2}));
    // A failed lookup yields the value 0, so comparing values without checking that the key was
    // found would wrongly accept this pair.
    EXPECT_FALSE(d.Contains(Pair{"z", 0}));
    // Removal by pair follows the same rule: the key is present but with another value, so the
    // entry has to stay.
    EXPECT_FALSE(d.Remove(Pair{"a", 2}));
    EXPECT_EQ(d.Count(), 2);
    EXPECT_FALSE(d.IsReadOnly());

    // One place is left over on each side of the copy. Both must keep the empty pair.
    std::vector<Pair> target(4);
    d.CopyTo(&target, 1);
    EXPECT_EQ(target, (std::vector<Pair>{{}, {"a", 1}, {"b", 2}, {}}));
    std::vector<Pair> exact(2);
    d.CopyTo(&exact, 0);
    EXPECT_EQ(exact, (std::vector<Pair>{{"a", 1}, {"b", 2}}));

    EXPECT_TRUE(d.Remove(Pair{"a", 1}));
    EXPECT_FALSE(d.ContainsKey("a"));

    // At the target's end only an empty table fits.
    Dictionary empty;
    // Index 2 equals the size and is still a valid start. No place follows it, which is enough for
    // zero entries.
    std::vector<Pair> two(2);
    EXPECT_EQ(RaisedBy([&] { empty.CopyTo(&two, 2); }), nothing);
}

TEST(SerializableDictionary, ErrorsLeaveTheTableAsItWas) {
    using Optional = OptionalDictionary::Pair;
    // The key type here can be empty, which makes a missing key expressible through the typed
    // methods.
    const std::optional<std::string> none;
    // Index errors depend on the target alone, room errors on the entries too. In a target of 4,
    // index 5 is out of range; in a target of 3, index 2 is valid but leaves one place for two
    // entries.
    struct Case {
        const char* name;
        std::function<void(OptionalDictionary&)> action;
        Raised expected;
    } cases[] = {
        {"Add of a present key", [](auto& d) { d.Add(std::string("a"), 9); }, BadArgument("Argument_AddingDuplicate")},
        {"Add of a present pair", [](auto& d) { d.Add(Optional{"a", 9}); }, BadArgument("Argument_AddingDuplicate")},
        {"Item of an absent key", [](auto& d) { d.Item(std::string("z")); }, {"KeyNotFound", "", ""}},
        {"Add without key", [&](auto& d) { d.Add(none, 1); }, NullArgument("key")},
        {"SetItem without key", [&](auto& d) { d.SetItem(none, 1); }, NullArgument("key")},
        {"Item without key", [&](auto& d) { d.Item(none); }, NullArgument("key")},
        {"ContainsKey without key", [&](auto& d) { d.ContainsKey(none); }, NullArgument("key")},
        {"TryGetValue without key", [&](auto& d) { std::optional<int32_t> v; d.TryGetValue(none, v); }, NullArgument("key")},
        {"Remove without key", [&](auto& d) { d.Remove(none); }, NullArgument("key")},
        {"Add of a pair without key", [&](auto& d) { d.Add(Optional{none, 1}); }, NullArgument("key")},
        {"Contains of a pair without key", [&](auto& d) { d.Contains(Optional{none, 1}); }, NullArgument("key")},
        {"CopyTo without target", [](auto& d) { d.CopyTo(static_cast<std::vector<Optional>*>(nullptr), 0); }, NullArgument("array")},
        {"CopyTo below 0", [](auto& d) { std::vector<Optional> t(4); d.CopyTo(&t, -1); }, OutOfRange("index")},
        {"CopyTo beyond the end", [](auto& d) { std::vector<Optional> t(4); d.CopyTo(&t, 5); }, OutOfRange("index")},
        {"CopyTo without room", [](auto& d) { std::vector<Optional> t(3); d.CopyTo(&t, 2); }, BadArgument("Arg_ArrayPlusOffTooSmall")},
    };
    for (const auto& c : cases) {
        OptionalDictionary d;
        d.Add(std::string("a"), 1);
        // A missing value is an ordinary value and is stored. Only a missing key is refused.
        d.Add(std::string("b"), std::nullopt);
        // Taken after the setup and before the action, together with a new enumerator. The pair
        // catches both altered data and a failed call that was wrongly counted as a change.
        auto before = Stored(d);
        auto enumerator = d.GetEnumerator();
        EXPECT_EQ(RaisedBy([&] { c.action(d); }), c.expected) << c.name;
        EXPECT_EQ(Stored(d), before) << c.name;
        EXPECT_TRUE(enumerator.MoveNext()) << c.name;  // not counted as a change
    }
}

TEST(SerializableDictionary, UntypedSurface) {
    Dictionary d;
    d.Add("a", 1);
    IDictionary& untyped = d;
    EXPECT_EQ(std::any_cast<int32_t>(untyped.Item(std::string("a"))), 1);
    // Through the untyped surface an absent key gives an empty std::any, where the typed Item
    // raises KeyNotFound.
    EXPECT_FALSE(untyped.Item(std::string("z")).has_value());
    EXPECT_FALSE(untyped.Item(5).has_value());  // a key of another kind finds nothing
    // Key and value are spelled with their exact types, because std::any stores what it is given:
    // a bare literal would be held as a const char* and not as a std::string.
    untyped.SetItem(std::string("b"), int32_t{2});
    untyped.Add(std::string("c"), int32_t{3});
    EXPECT_EQ(d.Item("b"), 2);
    EXPECT_TRUE(untyped.Contains(std::string("c")));
    EXPECT_FALSE(untyped.Contains(5));
    // Removing a key of another kind does nothing and raises nothing, since such a key can't be in
    // the table. Add and SetItem refuse it instead, as the cases below show.
    untyped.Remove(5);
    untyped.Remove(std::string("c"));
    EXPECT_EQ(untyped.Count(), 2);
    EXPECT_FALSE(untyped.IsFixedSize());
    EXPECT_FALSE(untyped.IsReadOnly());
    EXPECT_FALSE(untyped.IsSynchronized());
    // The cast turns the typed view's address into that of its ICollection base, so that both
    // sides name the same part of the same object.
    EXPECT_EQ(&untyped.Keys(), static_cast<ICollection*>(&d.Keys()));
    EXPECT_EQ(&untyped.Values(), static_cast<ICollection*>(&d.Values()));
    EXPECT_TRUE(Dictionary::IsCompatibleKey(std::string("x")));
    EXPECT_FALSE(Dictionary::IsCompatibleKey(1));

    // One lock token per table, handed out by its views too.
    Dictionary other;
    EXPECT_EQ(&d.SyncRoot(), &untyped.SyncRoot());
    EXPECT_EQ(&d.SyncRoot(), &d.Keys().SyncRoot());
    EXPECT_EQ(&d.SyncRoot(), &d.Values().SyncRoot());
    EXPECT_NE(&d.SyncRoot(), &other.SyncRoot());

    // Empty braces make an empty std::any, which stands for a missing key or value. Missing gives
    // a null error, whereas a present object of the wrong kind gives a wrong-type error naming the
    // argument at fault.
    struct Case {
        const char* name;
        std::function<void(IDictionary&)> action;
        Raised expected;
    } cases[] = {
        {"SetItem without key", [](auto& u) { u.SetItem({}, int32_t{1}); }, NullArgument("key")},
        {"SetItem without value", [](auto& u) { u.SetItem(std::string("x"), {}); }, NullArgument("value")},
        {"SetItem with a key of another kind", [](auto& u) { u.SetItem(5, int32_t{1}); }, BadArgument("Arg_WrongType", "key")},
        {"SetItem with a value of another kind", [](auto& u) { u.SetItem(std::string("x"), std::string("1")); }, BadArgument("Arg_WrongType", "value")},
        {"Add without key", [](auto& u) { u.Add({}, int32_t{1}); }, NullArgument("key")},
        {"Add with a key of another kind", [](auto& u) { u.Add(5, int32_t{1}); }, BadArgument("Arg_WrongType", "key")},
        {"Add of a present key", [](auto& u) { u.Add(std::string("a"), int32_t{1}); }, BadArgument("Argument_AddingDuplicate")},
        {"Item without key", [](auto& u) { u.Item({}); }, NullArgument("key")},
        {"Contains without key", [](auto& u) { u.Contains({}); }, NullArgument("key")},
        {"Remove without key", [](auto& u) { u.Remove({}); }, NullArgument("key")},
        {"IsCompatibleKey without key", [](auto&) { Dictionary::IsCompatibleKey({}); }, NullArgument("key")},
    };
    for (const auto& c : cases) {
        // The rows share one dictionary, so each is compared with a snapshot taken just before it
        // and a failure is pinned to the row that caused it.
        auto before = Stored(d);
        EXPECT_EQ(RaisedBy([&] { c.action(untyped); }), c.expected) << c.name;
        EXPECT_EQ(Stored(d), before) << c.name;
    }

    // A value kind that can hold none stores none.
    OptionalDictionary optional;
    IDictionary& untypedOptional = optional;
    // An empty std::any is refused as a value for int32_t, but here it becomes std::nullopt, as
    // the value type can express it.
    untypedOptional.SetItem(std::optional<std::string>("n"), {});
    EXPECT_EQ(optional.Item(std::string("n")), std::nullopt);
    EXPECT_TRUE(optional.ContainsValue(std::nullopt));
    // The stored empty value comes back as an empty std::any, the same answer as for an absent
    // key. Telling them apart takes Contains.
    EXPECT_FALSE(untypedOptional.Item(std::optional<std::string>("n")).has_value());
}

TEST(SerializableDictionary, UntypedCopyTo) {
    Dictionary d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("c", 3);
    // Leaves a hole at slot 1, so the copies below must close it up rather than carry slot
    // positions over.
    d.Remove("b");
    IDictionary& untyped = d;

    // The element kind of the target decides the form of the copy: Pair elements here,
    // DictionaryEntry and std::any below. Starting at 1 leaves 3 - 1 = 2 places for the two live
    // entries.
    Array pairs = Array::New<Pair>(3);
    untyped.CopyTo(&pairs, 1);
    EXPECT_EQ(*pairs.As<Pair>(), (std::vector<Pair>{{}, {"a", 1}, {"c", 3}}));

    Array entries = Array::New<DictionaryEntry>(2);
    untyped.CopyTo(&entries, 0);
    EXPECT_EQ(std::any_cast<std::string>(entries.As<DictionaryEntry>()->at(1).key), "c");
    EXPECT_EQ(std::any_cast<int32_t>(entries.As<DictionaryEntry>()->at(1).value), 3);

    Array values = Array::New<std::any>(2);
    untyped.CopyTo(&values, 0);
    // A std::any element receives a whole Pair, not a DictionaryEntry.
    EXPECT_EQ(std::any_cast<Pair>(values.As<std::any>()->at(0)), (Pair{"a", 1}));

    // In a target of 3, index 4 is out of range, while index 2 is valid but leaves one place for
    // two entries and is reported as lack of room.
    struct Case {
        const char* name;
        std::function<Array()> target;
        int32_t index;
        Raised expected;
    } cases[] = {
        {"values that refuse pairs", [] { return Array::NewUntypedOf<std::string>(2); }, 0, BadArgument("Argument_InvalidArrayType", "array")},
        {"another element kind", [] { return Array::New<int32_t>(2); }, 0, BadArgument("Argument_InvalidArrayType", "array")},
        {"two dimensions", [] { return Array::NewMultiDimensional<Pair>({2, 2}); }, 0, BadArgument("Arg_RankMultiDimNotSupported", "array")},
        {"first index not 0", [] { return Array::NewWithLowerBound<Pair>(3, 1); }, 0, BadArgument("Arg_NonZeroLowerBound", "array")},
        {"index below 0", [] { return Array::New<Pair>(3); }, -1, OutOfRange("index")},
        {"index beyond the end", [] { return Array::New<Pair>(3); }, 4, OutOfRange("index")},
        {"no room", [] { return Array::New<Pair>(3); }, 2, BadArgument("Arg_ArrayPlusOffTooSmall")},
    };
    for (const auto& c : cases) {
        // Each row builds its own target, held in a local variable because CopyTo takes its
        // address.
        Array target = c.target();
        EXPECT_EQ(RaisedBy([&] { untyped.CopyTo(&target, c.index); }), c.expected) << c.name;
    }
    EXPECT_EQ(RaisedBy([&] { untyped.CopyTo(nullptr, 0); }), NullArgument("array"));
}

}  // namespace
}  // namespace collections_test
