// Balance listeners republishing changes, and labels that show them and hide at zero.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WalletFixture.h"
#include "engine/tween/TweenManager.h"
#include "game/currency/CurrencyListener.h"
#include "game/currency/CurrencyManager.h"
#include "game/currency/CurrencyUIElement.h"

namespace {

using QCurrency::CurrencyListener;
using QCurrency::CurrencyType;
using QCurrency::CurrencyUIElement;

// A listener that keeps every value it is told about, through its own Invoke.
class CountingListener : public CurrencyListener {
 public:
  void Invoke() override {
    seen.push_back(currency ? currency->Count() : -1);
    CurrencyListener::Invoke();
  }
  std::vector<int32_t> seen;
};

class CurrencyLabelTest : public testing_support::WalletTest {
 protected:

  // A gold listener wired to a label whose cell is its own object.
  template <class L = CurrencyListener>
  L* MakeWiredLabel() {
    engine::SceneObject& cellObject = engine->CreateObject("Gold cell");
    label = cellObject.AddComponent<CurrencyUIElement>();
    label->text = cellObject.AddComponent<engine::Text>();
    label->type = CurrencyType::GOLD;
    label->cell = &cellObject;
    cell = &cellObject;
    engine::SceneObject& o = engine->CreateObject("Gold listener");
    L* listener = o.AddComponent<L>();
    listener->type = CurrencyType::GOLD;
    listener->data = data;
    listener->SetEnabled(false);  // fields set after creation: subscribe with them
    listener->SetEnabled(true);
    CurrencyUIElement* target = label;
    listener->OnUpdate.AddListener(target, "CurrencyElement_OnUpdate",
                                   [target](int32_t v) { target->CurrencyElement_OnUpdate(v); });
    return listener;
  }
  std::string Shown() const { return label->text->text(); }

  CurrencyUIElement* label = nullptr;
  engine::SceneObject* cell = nullptr;
};

TEST_F(CurrencyLabelTest, AZeroBalanceShowsAtOnceAndHidesItsCellHalfASecondLater) {
  MakeWiredLabel();
  Frames(1);  // first frame: the listener publishes 0
  EXPECT_EQ(Shown(), "0");
  EXPECT_TRUE(cell->activeSelf());
  Frames(13);
  EXPECT_TRUE(cell->activeSelf());
  Frames(3);
  EXPECT_FALSE(cell->activeSelf());

  wallet->Add(1500, CurrencyType::GOLD);  // a non-zero value shows the cell with the text
  EXPECT_TRUE(cell->activeSelf());
  EXPECT_EQ(Shown(), "1.50k");
}

TEST_F(CurrencyLabelTest, TheCellStaysWhenTheBalanceRecoversWithinTheDelay) {
  wallet->Add(40, CurrencyType::GOLD);
  MakeWiredLabel();
  Frames(1);
  EXPECT_EQ(Shown(), "40");

  wallet->Spend(40, CurrencyType::GOLD);
  EXPECT_EQ(Shown(), "0");
  Frames(6);
  wallet->Add(5, CurrencyType::GOLD);
  Frames(20);
  EXPECT_TRUE(cell->activeSelf());
  EXPECT_EQ(Shown(), "5");

  // Two zero updates each check the balance at their own time.
  wallet->Remove(5, CurrencyType::GOLD);
  Frames(6);
  label->CurrencyElement_OnUpdate(0);
  wallet->Add(2, CurrencyType::GOLD);
  wallet->Remove(2, CurrencyType::GOLD);
  Frames(12);  // the first check has run: the balance is 0
  EXPECT_FALSE(cell->activeSelf());
}

TEST_F(CurrencyLabelTest, WithoutACellOnlyTheTextChanges) {
  MakeWiredLabel();
  label->cell = nullptr;
  wallet->Add(7, CurrencyType::GOLD);
  wallet->Remove(7, CurrencyType::GOLD);
  Frames(20);
  EXPECT_EQ(Shown(), "0");
  EXPECT_TRUE(cell->activeSelf());
}

TEST_F(CurrencyLabelTest, ADisabledListenerHearsNothingAndReenablingPublishesNothing) {
  auto* listener = MakeWiredLabel<CountingListener>();
  Frames(1);
  wallet->Add(3, CurrencyType::GOLD);
  listener->SetEnabled(false);
  wallet->Add(4, CurrencyType::GOLD);
  listener->SetEnabled(true);
  EXPECT_EQ(Shown(), "3");
  wallet->Add(1, CurrencyType::GOLD);
  EXPECT_EQ(Shown(), "8");
  EXPECT_EQ(listener->seen, (std::vector<int32_t>{0, 3, 8}));  // first frame, then each change it heard
}

}  // namespace
