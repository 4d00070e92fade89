// Fuzz target: the characters and skills data table.
// Anything but a clean result or a load error is a finding.
#include <cstdlib>
#include <exception>
#include <string>

#include "game/characters/Game_Data_Table.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  try {
    Game_Data_Table t = Game_Data_Table::parse(fuzz::as_text(data, size), "fuzz.json");
    t.Get_characer_data("主角");
    t.Get_skill_data("eye");
  } catch (const std::exception&) {
  }
  return 0;
}
