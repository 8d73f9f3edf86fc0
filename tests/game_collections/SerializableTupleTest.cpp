/*
 * Checks tuples of two to four items through small named subclasses: hashing, equality by value,
 * text form and the way to JSON and back. Equality and hash both depend on the order of the items,
 * and an absent optional item is a state of its own. Restoring takes the whole tuple or nothing.
 */
#include "game_collections/CollectionTestSupport.h"
#include "game/collections/SerializableTuple.h"

namespace collections_test {
namespace {

class IntPair : public SerializableTuple<int32_t, int32_t> {
public:
    IntPair() = default;
    IntPair(int32_t a, int32_t b) : SerializableTuple(a, b) {}
};

class IntTriple : public SerializableTuple<int32_t, int32_t, int32_t> {
public:
    IntTriple(int32_t a, int32_t b, int32_t c) : SerializableTuple(a, b, c) {}
};

class IntQuadruple : public SerializableTuple<int32_t, int32_t, int32_t, int32_t> {
public:
    IntQuadruple(int32_t a, int32_t b, int32_t c, int32_t d) : SerializableTuple(a, b, c, d) {}
};

// Its first item can be absent, which lets the tests tell a missing string from an empty one.
class NamedPair : public SerializableTuple<std::optional<std::string>, std::string> {
public:
    NamedPair(std::optional<std::string> a, std::string b) : SerializableTuple(std::move(a), std::move(b)) {}
};

class Mixed : public SerializableTuple<std::string, int32_t, bool, double> {
public:
    // Restoring fills an existing object, so the round trip below needs a tuple made without
    // items.
    Mixed() = default;
    Mixed(std::string a, int32_t b, bool c, double d) : SerializableTuple(std::move(a), b, c, d) {}
};

TEST(SerializableTuple, HashCombinesTheItemHashesInOrder) {
    // Two hashes combine as (33 * first) xor second, and an int hashes to itself: 33 xor 2 is 35.
    // A third item joins that result: 35 * 33 = 1155, and 1155 xor 3 is 1152.
    EXPECT_EQ(IntPair(1, 2).GetHashCode(), 35);
    EXPECT_EQ(IntTriple(1, 2, 3).GetHashCode(), 1152);
    // Four items combine as two pairs, not as one running chain: (1, 2) gives 35, (3, 4) gives 99
    // xor 4 = 103, and 1155 xor 103 is 1252.
    EXPECT_EQ(IntQuadruple(1, 2, 3, 4).GetHashCode(), 1252);
    EXPECT_EQ(IntPair(-1, 0).GetHashCode(), -33);
    EXPECT_EQ(NamedPair(std::nullopt, "x").GetHashCode(), StableHash::Of(std::string("x")));  // an absent item hashes 0
}

TEST(SerializableTuple, EqualItemsMakeEqualTuplesThatAreStillTwoObjects) {
    IntPair a(3, 4);
    IntPair b(3, 4);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_NE(&a, &b);
    EXPECT_FALSE(a.Equals(IntPair(3, 5)));
    EXPECT_FALSE(a.Equals(IntPair(4, 3)));
    EXPECT_FALSE(IntQuadruple(1, 2, 3, 4).Equals(IntQuadruple(1, 2, 3, 5)));
    EXPECT_TRUE(NamedPair(std::nullopt, "x").Equals(NamedPair(std::nullopt, "x")));
    EXPECT_FALSE(NamedPair("", "x").Equals(NamedPair(std::nullopt, "x")));

    IntPair empty;
    EXPECT_EQ(empty.Item1(), 0);
    EXPECT_EQ(empty.Item2(), 0);
    EXPECT_EQ(a.Item1(), 3);
    EXPECT_EQ(a.Item2(), 4);
}

TEST(SerializableTuple, TextForm) {
    EXPECT_EQ(IntPair(3, 4).ToString(), "(3, 4)");
    EXPECT_EQ(NamedPair(std::nullopt, "x").ToString(), "(, x)");
    EXPECT_EQ(IntTriple(1, -2, 3).ToString(), "(1, -2, 3)");
    // A bool is written with a capital letter here, though its stored JSON form is a plain true.
    EXPECT_EQ(Mixed("a", 2, true, 1.5).ToString(), "(a, 2, True, 1.5)");
}

TEST(SerializableTuple, StoresAndRestoresItsItems) {
    Mixed stored("text {0}", -7, true, 0.25);
    engine::Json json = stored;
    EXPECT_EQ(json, (engine::Json{{"item1", "text {0}"}, {"item2", -7}, {"item3", true}, {"item4", 0.25}}));
    Mixed restored;
    ASSERT_TRUE(engine::JsonUtility::FromJson(engine::JsonUtility::ToJson(stored), restored));
    EXPECT_TRUE(restored.Equals(stored));

    // A malformed item refuses the whole tuple and leaves it as it was.
    Mixed kept("k", 1, false, 2);
    // Item1 is valid and comes first, while 1e12 does not fit 32 bits. The old "k" survives only
    // if items are not written before the later ones have been checked.
    engine::Json bad = {{"item1", "new"}, {"item2", 1e12}};
    EXPECT_EQ(RaisedBy([&] { bad.get_to(kept); }), BadArgument("Argument_InvalidStoredData", "item2"));
    EXPECT_TRUE(kept.Equals(Mixed("k", 1, false, 2)));
}

}  // namespace
}  // namespace collections_test
