/*
 * Runs the pair, key and value enumerators, the two views, their copy operations and the debug
 * views against one dictionary with holes in its slots. The fixture builds that table afresh for
 * each test, so a test may change it without touching the others. Failures are checked by passing
 * a lambda to RaisedBy and comparing what it reports with an expected Raised. Enumerators are tied
 * to the state of the table they began on: a real change stops them, whereas a refused change must
 * leave both the stored data and a running enumerator as they were.
 */
#include <functional>

#include "game_collections/CollectionTestSupport.h"
#include "game/collections/DictionaryKeyCollectionDebugView.h"
#include "game/collections/DictionaryValueCollectionDebugView.h"
#include "game/collections/IDictionaryDebugView.h"

namespace collections_test {
namespace {

using Pair = Dictionary::Pair;

// k0 .. k6 with values 0 .. 6, then k1 and k4 removed: live slots 0, 2, 3, 5, 6.
class DictionaryViews : public ::testing::Test {
protected:
    // The holes lie between live slots, so a walk that stepped through slots without checking them
    // would yield freed entries instead of going from k0 straight to k2.
    DictionaryViews() {
        for (int i = 0; i < 7; ++i) d.Add("k" + std::to_string(i), i);
        d.Remove("k1");
        d.Remove("k4");
    }
    Dictionary d;
};

TEST_F(DictionaryViews, EnumerateTheLiveSlotsInSlotOrder) {
    // Pairs, keys and values are three separate walks over the same slots. They must agree in
    // order, so that the key and the value at one position belong together. Both counts are 7 - 2
    // = 5: live entries, not slots in use.
    EXPECT_EQ(Pairs(d), (std::vector<std::pair<std::string, int32_t>>{{"k0", 0}, {"k2", 2}, {"k3", 3}, {"k5", 5}, {"k6", 6}}));
    std::vector<std::string> keys;
    for (const auto& key : d.Keys()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"k0", "k2", "k3", "k5", "k6"}));
    EXPECT_EQ(Values(d.Values()), (std::vector<int32_t>{0, 2, 3, 5, 6}));
    EXPECT_EQ(d.Keys().Count(), 5);
    EXPECT_EQ(d.Values().Count(), 5);
}

TEST_F(DictionaryViews, PairEnumeratorStates) {
    auto e = d.GetEnumerator();
    // A reference to the same object, not a copy: each advance of e below also moves what the
    // untyped calls see.
    const IDictionaryEnumerator& untyped = e;
    // Not started: the typed current is the empty pair; untyped access is refused.
    EXPECT_EQ(e.Current(), Pair{});
    EXPECT_EQ(RaisedBy([&] { untyped.Current(); }), notOnEntry);
    EXPECT_EQ(RaisedBy([&] { untyped.Entry(); }), notOnEntry);
    EXPECT_EQ(RaisedBy([&] { untyped.Key(); }), notOnEntry);
    EXPECT_EQ(RaisedBy([&] { untyped.Value(); }), notOnEntry);

    // ASSERT rather than EXPECT, because the any_casts below need an entry to stand on and would
    // throw without one.
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), (Pair{"k0", 0}));
    // The typed GetEnumerator leaves a Pair in the untyped current. The one reached through
    // IDictionary leaves a DictionaryEntry there instead, so the type to cast to depends on how
    // the enumerator was obtained.
    EXPECT_EQ(std::any_cast<Pair>(untyped.Current()), (Pair{"k0", 0}));  // pair mode
    EXPECT_EQ(std::any_cast<std::string>(untyped.Key()), "k0");
    EXPECT_EQ(std::any_cast<int32_t>(untyped.Entry().value), 0);

    // The copy starts on k0 as well. Its advance skips freed slot 1 and lands on k2, while e must
    // stay on k0, so the position belongs to the enumerator and not to the table.
    auto copy = e;  // copies advance on their own
    ASSERT_TRUE(copy.MoveNext());
    EXPECT_EQ(copy.Current(), (Pair{"k2", 2}));
    EXPECT_EQ(e.Current(), (Pair{"k0", 0}));

    // Drains the four entries left after k0. The call that ends this loop has already returned
    // false once, so the next check is a second advance past the end.
    while (e.MoveNext()) {
    }
    EXPECT_FALSE(e.MoveNext());  // the end stays the end
    // Past the end the typed current goes back to the empty pair. It does not keep the last entry,
    // {"k6", 6}.
    EXPECT_EQ(e.Current(), Pair{});
    EXPECT_EQ(RaisedBy([&] { untyped.Current(); }), notOnEntry);

    // After a reset the enumerator is before the first entry again, not on it, so untyped access
    // is refused until the next MoveNext.
    e.Reset();
    EXPECT_EQ(RaisedBy([&] { untyped.Current(); }), notOnEntry);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), (Pair{"k0", 0}));
    e.Dispose();
}

TEST_F(DictionaryViews, UntypedEnumerationYieldsEntries) {
    // Calling through the interface selects the untyped enumerator, which is handled through a
    // pointer and hands out DictionaryEntry objects.
    const IDictionary& untyped = d;
    auto e = untyped.GetEnumerator();
    std::vector<std::string> keys;
    while (e->MoveNext()) {
        auto entry = std::any_cast<DictionaryEntry>(e->Current());
        keys.push_back(std::any_cast<std::string>(entry.key));
        // The enumerator's own Value and the value inside the current entry are two ways to the
        // same slot and must not drift apart.
        EXPECT_EQ(std::any_cast<int32_t>(e->Value()), std::any_cast<int32_t>(entry.value));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"k0", "k2", "k3", "k5", "k6"}));
}

TEST_F(DictionaryViews, AChangedTableStopsEveryEnumeratorForGood) {
    auto pairs = d.GetEnumerator();
    auto keys = d.Keys().GetEnumerator();
    auto values = d.Values().GetEnumerator();
    ASSERT_TRUE(pairs.MoveNext());
    ASSERT_TRUE(keys.MoveNext());
    ASSERT_TRUE(values.MoveNext());
    // The count stays 5 and no entry moves, so a check that compared only counts or positions
    // would miss this change.
    d.SetItem("k3", 30);  // overwriting a present key is a change
    // The second round shows that a failed call does not bring the enumerator up to date with the
    // table. Reset fails too, so the way on is to ask for a new enumerator.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(RaisedBy([&] { pairs.MoveNext(); }), changed);
        EXPECT_EQ(RaisedBy([&] { pairs.Reset(); }), changed);
        EXPECT_EQ(RaisedBy([&] { keys.MoveNext(); }), changed);
        EXPECT_EQ(RaisedBy([&] { keys.Reset(); }), changed);
        EXPECT_EQ(RaisedBy([&] { values.MoveNext(); }), changed);
        EXPECT_EQ(RaisedBy([&] { values.Reset(); }), changed);
    }
    // Even one already at its end.
    auto ended = d.GetEnumerator();
    // Runs to the end before the removal. The next MoveNext must then raise instead of returning
    // false again, so the change check has to come before the end check.
    while (ended.MoveNext()) {
    }
    d.Remove("k0");
    EXPECT_EQ(RaisedBy([&] { ended.MoveNext(); }), changed);
}

TEST_F(DictionaryViews, KeyAndValueEnumeratorStates) {
    auto keys = d.Keys().GetEnumerator();
    auto values = d.Values().GetEnumerator();
    // As in the pair test, these refer to the enumerators themselves and follow their position.
    const IEnumerator& untypedKeys = keys;
    const IEnumerator& untypedValues = values;
    EXPECT_EQ(RaisedBy([&] { untypedKeys.Current(); }), notOnEntry);
    EXPECT_EQ(RaisedBy([&] { untypedValues.Current(); }), notOnEntry);
    ASSERT_TRUE(keys.MoveNext());
    ASSERT_TRUE(values.MoveNext());
    EXPECT_EQ(std::any_cast<std::string>(untypedKeys.Current()), "k0");
    EXPECT_EQ(std::any_cast<int32_t>(untypedValues.Current()), 0);
    while (keys.MoveNext()) {
    }
    while (values.MoveNext()) {
    }
    // The typed current gives an empty key and 0 at the end. Since 0 is also the real value of k0,
    // a caller can't tell the end from an entry by the typed value; the result of MoveNext or the
    // untyped refusal tells them apart.
    EXPECT_EQ(keys.Current(), "");
    EXPECT_EQ(values.Current(), 0);
    EXPECT_EQ(RaisedBy([&] { untypedKeys.Current(); }), notOnEntry);
    EXPECT_EQ(RaisedBy([&] { untypedValues.Current(); }), notOnEntry);
    keys.Reset();
    ASSERT_TRUE(keys.MoveNext());
    EXPECT_EQ(keys.Current(), "k0");
}

TEST_F(DictionaryViews, ViewsAreKeptAndRefuseChanges) {
    // Compares addresses: repeated calls must return the same view object, not an equal one built
    // for each call.
    EXPECT_EQ(&d.Keys(), &d.Keys());
    EXPECT_EQ(&d.Values(), &d.Values());
    EXPECT_TRUE(d.Keys().IsReadOnly());
    EXPECT_TRUE(d.Values().IsReadOnly());
    EXPECT_FALSE(d.Keys().IsSynchronized());
    EXPECT_TRUE(d.Keys().Contains("k2"));
    // k1 was removed, and 4 was the value of the removed k4. The view has to ignore what freed
    // slots may still hold.
    EXPECT_FALSE(d.Keys().Contains("k1"));
    EXPECT_TRUE(d.Values().Contains(6));
    EXPECT_FALSE(d.Values().Contains(4));

    const Raised keySet = NotSupported("NotSupported_KeyCollectionSet");
    const Raised valueSet = NotSupported("NotSupported_ValueCollectionSet");
    // The snapshot shows that no data moved. The enumerator, begun before the refused calls, shows
    // that they were not counted as changes either.
    auto before = Stored(d);
    auto enumerator = d.GetEnumerator();
    EXPECT_EQ(RaisedBy([&] { d.Keys().Add("new"); }), keySet);
    // k0 is present, as is the value 0 below, so the refusal does not come from failing to find
    // the item.
    EXPECT_EQ(RaisedBy([&] { d.Keys().Remove("k0"); }), keySet);
    EXPECT_EQ(RaisedBy([&] { d.Keys().Clear(); }), keySet);
    EXPECT_EQ(RaisedBy([&] { d.Values().Add(1); }), valueSet);
    EXPECT_EQ(RaisedBy([&] { d.Values().Remove(0); }), valueSet);
    EXPECT_EQ(RaisedBy([&] { d.Values().Clear(); }), valueSet);
    EXPECT_EQ(Stored(d), before);
    EXPECT_TRUE(enumerator.MoveNext());

    // A view can't exist without its table, so the constructor itself has to refuse null.
    EXPECT_EQ(RaisedBy([] { Dictionary::KeyCollection(nullptr); }), NullArgument("dictionary"));
    EXPECT_EQ(RaisedBy([] { Dictionary::ValueCollection(nullptr); }), NullArgument("dictionary"));
}

TEST_F(DictionaryViews, CopyToChecksTheTargetFirst) {
    // The -1 filler makes untouched elements visible. Starting at 2 leaves 7 - 2 = 5 places,
    // exactly enough for the five values, so this is also the tightest copy that fits.
    std::vector<int32_t> values(7, -1);
    d.Values().CopyTo(&values, 2);
    EXPECT_EQ(values, (std::vector<int32_t>{-1, -1, 0, 2, 3, 5, 6}));
    std::vector<std::string> keys(5);
    d.Keys().CopyTo(&keys, 0);
    EXPECT_EQ(keys, (std::vector<std::string>{"k0", "k2", "k3", "k5", "k6"}));

    Array untypedKeys = Array::New<std::string>(5);
    d.Keys().CopyTo(&untypedKeys, 0);
    EXPECT_EQ(*untypedKeys.As<std::string>(), keys);
    // An array of std::any takes each value wrapped. The copy starts at 1, so the fifth and last
    // value, 6, lands at 1 + 4 = 5.
    Array boxedValues = Array::New<std::any>(6);
    d.Values().CopyTo(&boxedValues, 1);
    EXPECT_EQ(std::any_cast<int32_t>(boxedValues.As<std::any>()->at(5)), 6);

    using KeysCopy = std::function<void(const Dictionary::KeyCollection&)>;
    using ValuesCopy = std::function<void(const Dictionary::ValueCollection&)>;
    // Each row runs one bad copy on both views, which must fail alike. Index and room are separate
    // errors: index 10 in a target of 9 is out of range, whereas index 2 in a target of 6 is valid
    // but leaves 4 places for 5 items.
    struct Case {
        const char* name;
        KeysCopy keys;
        ValuesCopy values;
        Raised expected;
    } cases[] = {
        {"no target", [](auto& k) { k.CopyTo(static_cast<std::vector<std::string>*>(nullptr), 0); },
         [](auto& v) { v.CopyTo(static_cast<std::vector<int32_t>*>(nullptr), 0); }, NullArgument("array")},
        {"index below 0", [](auto& k) { std::vector<std::string> t(9); k.CopyTo(&t, -1); },
         [](auto& v) { std::vector<int32_t> t(9); v.CopyTo(&t, -1); }, OutOfRange("index")},
        {"index beyond the end", [](auto& k) { std::vector<std::string> t(9); k.CopyTo(&t, 10); },
         [](auto& v) { std::vector<int32_t> t(9); v.CopyTo(&t, 10); }, OutOfRange("index")},
        {"no room", [](auto& k) { std::vector<std::string> t(6); k.CopyTo(&t, 2); },
         [](auto& v) { std::vector<int32_t> t(6); v.CopyTo(&t, 2); }, BadArgument("Arg_ArrayPlusOffTooSmall")},
        {"untyped: no target", [](auto& k) { k.CopyTo(static_cast<Array*>(nullptr), 0); },
         [](auto& v) { v.CopyTo(static_cast<Array*>(nullptr), 0); }, NullArgument("array")},
        {"untyped: values that refuse the element",
         [](auto& k) { auto t = Array::NewUntypedOf<int32_t>(5); k.CopyTo(&t, 0); },
         [](auto& v) { auto t = Array::NewUntypedOf<std::string>(5); v.CopyTo(&t, 0); },
         BadArgument("Argument_InvalidArrayType", "array")},
        {"untyped: another element kind", [](auto& k) { auto t = Array::New<double>(5); k.CopyTo(&t, 0); },
         [](auto& v) { auto t = Array::New<double>(5); v.CopyTo(&t, 0); }, BadArgument("Argument_InvalidArrayType", "array")},
        {"untyped: two dimensions",
         [](auto& k) { auto t = Array::NewMultiDimensional<std::string>({3, 3}); k.CopyTo(&t, 0); },
         [](auto& v) { auto t = Array::NewMultiDimensional<int32_t>({3, 3}); v.CopyTo(&t, 0); },
         BadArgument("Arg_RankMultiDimNotSupported", "array")},
        {"untyped: first index not 0",
         [](auto& k) { auto t = Array::NewWithLowerBound<std::string>(5, 1); k.CopyTo(&t, 0); },
         [](auto& v) { auto t = Array::NewWithLowerBound<int32_t>(5, 1); v.CopyTo(&t, 0); },
         BadArgument("Arg_NonZeroLowerBound", "array")},
        {"untyped: no room", [](auto& k) { auto t = Array::New<std::string>(5); k.CopyTo(&t, 1); },
         [](auto& v) { auto t = Array::New<int32_t>(5); v.CopyTo(&t, 1); }, BadArgument("Arg_ArrayPlusOffTooSmall")},
    };
    for (const auto& c : cases) {
        // The targets are created inside the lambdas, so no row sees what another left behind. The
        // streamed name tells which row and which view failed.
        EXPECT_EQ(RaisedBy([&] { c.keys(d.Keys()); }), c.expected) << "keys, " << c.name;
        EXPECT_EQ(RaisedBy([&] { c.values(d.Values()); }), c.expected) << "values, " << c.name;
    }
}

TEST_F(DictionaryViews, DebugViewsShowTheItems) {
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((DictionaryKeyCollectionDebugView<std::string, int32_t>(&d.Keys()).Items()),
              (std::vector<std::string>{"k0", "k2", "k3", "k5", "k6"}));
    EXPECT_EQ((DictionaryValueCollectionDebugView<std::string, int32_t>(&d.Values()).Items()),
              (std::vector<int32_t>{0, 2, 3, 5, 6}));
    auto pairs = IDictionaryDebugView<std::string, int32_t>(&d).Items();
    // Stops here on a wrong size, as pairs[4] below would otherwise read outside the vector.
    ASSERT_EQ(pairs.size(), 5u);
    EXPECT_EQ(pairs[4], (Pair{"k6", 6}));
    EXPECT_EQ(RaisedBy([] { DictionaryKeyCollectionDebugView<std::string, int32_t>(nullptr); }), NullArgument("collection"));
    EXPECT_EQ(RaisedBy([] { DictionaryValueCollectionDebugView<std::string, int32_t>(nullptr); }), NullArgument("collection"));
    // The argument name differs: the pair view reports "dictionary", the key and value views
    // "collection".
    EXPECT_EQ(RaisedBy([] { IDictionaryDebugView<std::string, int32_t>(nullptr); }), NullArgument("dictionary"));
}

}  // namespace
}  // namespace collections_test
