// The keyed multi-value store: counts, removals, predicates and the sharing of its lists.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GenericDatabase.h"
#include "platform/base/Callback.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Store = GenericDatabase<std::string, int>;

// Dereferencing without a check relies on GetData giving a list even for an absent key. The result
// is a copy, so later changes to the store do not reach a vector already returned.
std::vector<int> Values(const Store& store, const std::string& key) { return *store.GetData(key); }

TEST(GenericDatabase, CountsKeysAndValues) {
  Store store;
  EXPECT_FALSE(store.ContainsAnyData());
  store.AddData("k", 1);
  // Equal values are kept as separate entries, so the count is 2. The single RemoveData below
  // takes both out, which is why it drops straight to 0.
  store.AddData("k", 1);
  EXPECT_EQ(store.GetValueCount("k"), 2);
  store.RemoveData("k", 1);
  EXPECT_EQ(store.GetValueCount("k"), 0);
  EXPECT_TRUE(store.ContainsAnyData());  // the key stays with an empty list
  EXPECT_EQ(store.GetKeysCount(), 1);
  EXPECT_EQ(store.GetValueCount("absent"), 0);

  store.AddData("j", 3);
  store.RemoveKeyFrom("k");
  // Removing an absent key changes nothing: of "k" and "j" only "k" has gone, so one key is left.
  store.RemoveKeyFrom("absent");
  EXPECT_EQ(store.GetKeysCount(), 1);
  store.ClearData();
  EXPECT_FALSE(store.ContainsAnyData());
}

TEST(GenericDatabase, RemoveDataRemovesEveryOccurrenceAndKeepsTheOrder) {
  Store store;
  for (int v : {1, 2, 1, 3}) store.AddData("k", v);
  store.RemoveData("k", 1);
  EXPECT_THAT(Values(store, "k"), ElementsAre(2, 3));
}

TEST(GenericDatabase, OperationsOnAnAbsentKeyCreateNoKey) {
  Store store;
  store.ClearAllDataFrom("k");
  store.RemoveData("k", 1);
  // The predicate accepts whatever it is given, so only the missing key can keep these two calls
  // from finding something. The check at the end shows that looking the key up did not insert it.
  store.SearchAndRemoveDataByPredicate("k", [](int) { return true; });
  EXPECT_EQ(store.SearchDataByPredicate("k", [](int) { return true; }), 0);
  EXPECT_FALSE(store.ContainsAnyData());
}

TEST(GenericDatabase, PredicatesFindTheLastMatchingValue) {
  struct Case {
    std::vector<int> values;
    int above;  // predicate: value > above
    // What the search returns: the last value in list order that passes, or 0, the default int,
    // when none does.
    int found;
    // The list after the removing variant has run on the same values.
    std::vector<int> afterRemoval;
  };
  const std::vector<Case> cases = {
      {{1, 5, 7}, 2, 7, {1, 5}},
      {{1, 5, 7}, 9, 0, {1, 5, 7}},  // no match: the default, and nothing removed
      {{7, 1, 5, 7}, 6, 7, {1, 5}},  // every occurrence of the found value goes
      {{-3, 0, 4}, -1, 4, {-3, 0}},
      {{-3, 0, -3}, -1, 0, {-3, -3}},  // a found value equal to the default is still removed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.values) + " above " + std::to_string(c.above));
    Store store;
    for (int v : c.values) store.AddData("k", v);
    const auto above = [&](int v) { return v > c.above; };
    // The plain search goes first because it leaves the list alone; after the removal the match
    // would be gone.
    EXPECT_EQ(store.SearchDataByPredicate("k", above), c.found);
    store.SearchAndRemoveDataByPredicate("k", above);
    EXPECT_EQ(Values(store, "k"), c.afterRemoval);
  }
}

TEST(GenericDatabase, GetDataOnAnAbsentKeyGivesAListTheStoreDoesNotHold) {
  Store store;
  auto list = store.GetData("k");
  ASSERT_TRUE(list);
  EXPECT_THAT(*list, IsEmpty());
  // The list handed out belongs to the caller alone. The 4 does not reach the store, and the next
  // GetData gives another empty list.
  list->push_back(4);
  EXPECT_FALSE(store.ContainsAnyData());
  EXPECT_THAT(Values(store, "k"), IsEmpty());
}

TEST(GenericDatabase, AListTakenBeforeAnAddSeesThatValueAndIsDetachedAfterIt) {
  Store store;
  store.AddData("k", 1);
  auto before = store.GetData("k");
  // AddData appends to the list it holds and then goes on with a copy. The holder of the old list
  // therefore sees 1, 2, while the later 3 and the removal of 1 happen on the store's own copy.
  store.AddData("k", 2);
  EXPECT_THAT(*before, ElementsAre(1, 2));
  store.AddData("k", 3);
  store.RemoveData("k", 1);
  EXPECT_THAT(*before, ElementsAre(1, 2));
  EXPECT_THAT(Values(store, "k"), ElementsAre(2, 3));

  // Changes made in place on the store's current list are the store's.
  store.GetData("k")->push_back(9);
  EXPECT_THAT(Values(store, "k"), ElementsAre(2, 3, 9));
  // ClearAllDataFrom gives a new list; the old one keeps its values.
  auto old = store.GetData("k");
  store.ClearAllDataFrom("k");
  EXPECT_THAT(*old, ElementsAre(2, 3, 9));
  EXPECT_THAT(Values(store, "k"), IsEmpty());
  EXPECT_EQ(store.GetKeysCount(), 1);
}

TEST(GenericDatabase, CopiesShareEachListUntilOneOfThemAddsUnderItsKey) {
  Store a;
  a.AddData("k", 1);
  a.AddData("j", 5);
  Store b(a);
  // Building a store from another's data shares the lists just as the copy constructor does.
  Store c(a.GetAllData());
  EXPECT_EQ(a.GetData("k"), b.GetData("k"));  // the same list object
  EXPECT_EQ(a.GetData("k"), c.GetData("k"));

  b.AddData("k", 2);  // the shared list receives it, then b holds its own copy
  EXPECT_THAT(Values(a, "k"), ElementsAre(1, 2));
  EXPECT_THAT(Values(c, "k"), ElementsAre(1, 2));
  // Only b has moved to a new list; a and c still hold the one that received the 2.
  EXPECT_NE(a.GetData("k"), b.GetData("k"));
  b.AddData("k", 3);
  EXPECT_THAT(Values(a, "k"), ElementsAre(1, 2));
  EXPECT_THAT(Values(b, "k"), ElementsAre(1, 2, 3));

  a.RemoveData("j", 5);  // in place on a list still shared with b and c
  EXPECT_THAT(Values(b, "j"), IsEmpty());
  // The lists are shared but the set of keys is not: a loses "j" while b still has "k" and "j".
  a.RemoveKeyFrom("j");
  EXPECT_EQ(b.GetKeysCount(), 2);
}

TEST(GenericDatabase, GetKeyByDataFindsTheFirstKeyAddedThatHoldsTheValue) {
  Store store;
  EXPECT_EQ(store.GetKeyByData(1), "");
  store.AddData("second", 1);
  // "second" is added before "first" so that insertion order and alphabetical order disagree.
  // Value 1 sits under both keys, and the answer "second" shows that insertion order decides.
  store.AddData("first", 2);
  store.AddData("first", 1);
  EXPECT_EQ(store.GetKeyByData(1), "second");
  EXPECT_EQ(store.GetKeyByData(2), "first");
  EXPECT_EQ(store.GetKeyByData(3), "");
}

// Both methods are empty because the tests compare only which object and which method an action is
// bound to.
class Owner : public platform::Component {
 public:
  void Step() {}
  void Other() {}
};

class GenericDatabaseOfActions : public testing_support::EngineTest {};

TEST_F(GenericDatabaseOfActions, AFreshActionForTheSameObjectAndMethodFindsTheEntry) {
  using platform::Action;
  using platform::Bind;
  auto* owner = platform::GameObject::Create("o")->AddComponent<Owner>();
  auto* other = platform::GameObject::Create("p")->AddComponent<Owner>();
  GenericDatabase<Action, int> store;
  store.AddData(Bind<&Owner::Step>(owner), 1);
  // Each Bind call builds a new action. Keys compare by target and method, so this one meets the
  // entry made on the line before, which then holds 1 and 2.
  store.AddData(Bind<&Owner::Step>(owner), 2);
  EXPECT_EQ(store.GetKeysCount(), 1);
  EXPECT_EQ(store.GetValueCount(Bind<&Owner::Step>(owner)), 2);
  // A different target with the same method is another key, and so is the same target with a
  // different method.
  EXPECT_EQ(store.GetValueCount(Bind<&Owner::Step>(other)), 0);
  EXPECT_EQ(store.GetValueCount(Bind<&Owner::Other>(owner)), 0);
  EXPECT_EQ(store.GetKeyByData(2), Action(Bind<&Owner::Step>(owner)));
  EXPECT_EQ(store.GetKeyByData(3), Action());  // the empty action
}

}  // namespace
