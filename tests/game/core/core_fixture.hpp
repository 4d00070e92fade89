#pragma once
// A fresh world per test, with the process-wide event bus and pool forgotten
// before and after (they outlive scenes, so they would leak between tests).
#include "game/core/EventManager.hpp"
#include "game/core/PoolManager.hpp"
#include "tests/support/probe.hpp"

namespace testing_support {

class CoreTest : public ProbeTest {
 protected:
  void SetUp() override {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    ProbeTest::SetUp();
  }
  void TearDown() override {
    ProbeTest::TearDown();  // the world goes first: its objects unsubscribe
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
  }
  EventManager& bus() { return EventManager::instatnce(); }
};

// Records what it is called with, as "name" or "name(args)".
struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  void on() { calls->push_back(name); }
  void on_int(int v) { calls->push_back(name + "(" + std::to_string(v) + ")"); }
  void on_pair(int a, std::string b) {
    calls->push_back(name + "(" + std::to_string(a) + "," + b + ")");
  }
  eng::Delegate<> plain() { return eng::Delegate<>::bind(this, &Listener::on); }
  eng::Delegate<int> one() { return eng::Delegate<int>::bind(this, &Listener::on_int); }
  eng::Delegate<int, std::string> two() {
    return eng::Delegate<int, std::string>::bind(this, &Listener::on_pair);
  }
};

}  // namespace testing_support
