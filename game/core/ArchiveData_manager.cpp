/*
 * Treats the file on disk as the one source of truth. The getters load it on each call; the volume
 * and achievement setters load it, change one value and write the whole record back. At start-up
 * awake writes defaults if nothing could be loaded, then raises an event so listeners can refresh.
 * Reads go through a shared loader that may move a damaged file aside, so even a query can change
 * the disk.
 */
#include "game/core/ArchiveData_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/registry.hpp"
#include "game/core/EventManager.hpp"

ENG_REGISTER_COMPONENT(ArchiveData_manager);

void ArchiveData_manager::awake() {
  SigleManger_Mono::awake();
  // A duplicate (the menu loaded again) has lost its component: the first
  // manager already did the start-up, so this one stops here.
  if (is_duplicate()) return;
  eng::world().dont_destroy_on_load(&game_object());
  Archidata_system::RemoveStaleTemp(Fill_name);
  if (!load_keeping_damaged()) {
    Archidata_system::Save(Fill_name, AchiveData());
    eng::Log::info("生成新存档");
  }
  eng::Log::info("成功读取存档");
  // Raised as the no-argument kind: if the name was first subscribed with arguments, the bus logs
  // an error and calls nobody.
  EventManager::instatnce().InvokEvent("update_Value_text");
}

std::unique_ptr<AchiveData> ArchiveData_manager::load_keeping_damaged() {
  std::string damage;
  // damage stays empty when the file is merely missing, so a first run moves nothing aside.
  auto loaded = Archidata_system::Load<AchiveData>(Fill_name, &damage);
  // The defaults are about to take its place: the player's file goes aside, whole.
  if (!loaded && !damage.empty()) Archidata_system::KeepDamaged(Fill_name, damage);
  return loaded;
}

AchiveData ArchiveData_manager::Load_Data() {
  auto loaded = load_keeping_damaged();
  // A null pointer here yields the default record: no achievements and both volumes at 1.
  return AchiveData(loaded.get());
}

void ArchiveData_manager::Save_Data(const AchiveData& data) { Archidata_system::Save(Fill_name, data); }

// A repeat ends at the search, so the event and the write happen only on the first unlock.
void ArchiveData_manager::Set_Achievement(Achievement name) {
  AchiveData d = Load_Data();
  if (std::find(d.achievements.begin(), d.achievements.end(), name) != d.achievements.end()) return;
  eng::Log::info(achievement_name(name));
  EventManager::instatnce().InvokEvent<Achievement>("spawn_item", name);
  d.achievements.push_back(name);
  Archidata_system::Save(Fill_name, d);
}

bool ArchiveData_manager::Had_Achievement(Achievement name) {
  AchiveData d = Load_Data();
  return std::find(d.achievements.begin(), d.achievements.end(), name) != d.achievements.end();
}

std::vector<Achievement> ArchiveData_manager::Get_achievement_list() {
  AchiveData d = Load_Data();
  eng::Log::info(std::to_string(d.achievements.size()));
  return d.achievements;
}

// The result is a count, not a yes or no: three unlocked achievements give 3.
int32_t ArchiveData_manager::Is_Complite_all_achievement() {
  return static_cast<int32_t>(Load_Data().achievements.size());
}

float ArchiveData_manager::Get_Bgm_Volume() { return Load_Data().Bgm_Volume; }
float ArchiveData_manager::Get_Sxf_Volume() { return Load_Data().Sxf_Volume; }

void ArchiveData_manager::Set_Bgm_Volume(float volume) {
  AchiveData d = Load_Data();
  d.Bgm_Volume = volume;
  Archidata_system::Save(Fill_name, d);
}

void ArchiveData_manager::Set_Sxf_Volume(float volume) {
  AchiveData d = Load_Data();
  d.Sxf_Volume = volume;
  Archidata_system::Save(Fill_name, d);
}

// With the file gone, the next read returns defaults.
void ArchiveData_manager::Clear_Archivedata() { Archidata_system::DeleteSaveFile(Fill_name); }

void Set_Achievement_if_any(Achievement name) {
  if (auto* m = ArchiveData_manager::Instance.get()) m->Set_Achievement(name);
}
