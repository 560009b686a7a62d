#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventList.h"

namespace {

struct Recorder {
  std::vector<std::string>* out;
  std::string name;
  void OnEvent(int v) { out->push_back(name + std::to_string(v)); }
  void Other(int v) { out->push_back(name + "other" + std::to_string(v)); }
};

TEST(EventList, RunsInOrderWithDuplicatesAndRemovesTheMostRecentEqual) {
  std::vector<std::string> calls;
  Recorder a{&calls, "a"}, b{&calls, "b"};
  engine::EventList<int> list;
  auto ha = engine::Handler<int>::Bind<&Recorder::OnEvent>(&a);
  auto hb = engine::Handler<int>::Bind<&Recorder::OnEvent>(&b);
  list += ha;
  list += hb;
  list += ha;  // a twice: runs twice
  list.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));

  calls.clear();
  list -= ha;  // the later a goes; order of the rest kept
  list.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));

  // Same object, other member: not equal, so nothing is removed.
  calls.clear();
  list -= engine::Handler<int>::Bind<&Recorder::Other>(&a);
  list -= engine::Handler<int>::Bind<&Recorder::OnEvent>(&a);
  list -= engine::Handler<int>::Bind<&Recorder::OnEvent>(&a);  // none left: no effect
  list.Invoke(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"b3"}));
}

TEST(EventList, ARaiseSeesTheListAsItWasWhenItBegan) {
  std::vector<std::string> calls;
  engine::EventList<int> list;
  Recorder late{&calls, "late"};
  Recorder first{&calls, "first"};
  auto hLate = engine::Handler<int>::Bind<&Recorder::OnEvent>(&late);
  auto hFirst = engine::Handler<int>::Bind<&Recorder::OnEvent>(&first);
  int token = 0;
  engine::Handler<int> adder(&token, &token, [&](int) {
    list += hLate;    // added during the raise: not called by it
    list -= hFirst;   // removed during the raise: still called by it
  });
  list += adder;
  list += hFirst;
  list.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
  calls.clear();
  list.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
}

void FreeHandler(int) {}

TEST(EventList, FreeFunctionsCompareByAddressAndEmptyListsAreSkipped) {
  engine::EventList<int> list;
  EXPECT_FALSE(list.HasHandlers());
  list.Invoke(0);  // nothing to call
  list += FreeHandler;
  list += FreeHandler;
  EXPECT_EQ(list.Count(), 2u);
  list -= FreeHandler;
  EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
