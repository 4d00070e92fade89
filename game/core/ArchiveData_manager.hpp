#pragma once
// The save manager: the only way the game reads and changes the saved data.
// It keeps no copy: every read loads the file, every change rewrites it.
#include <memory>
#include <string>
#include <vector>

#include "game/core/Archidata_system.hpp"
#include "game/core/SigleManger.hpp"

class ArchiveData_manager : public SigleManger_Mono<ArchiveData_manager> {
  ENG_COMPONENT(ArchiveData_manager)
 public:
  std::string Fill_name = "AchiveData";

  void visit_fields(eng::FieldVisitor& v) override { v.field("Fill_name", Fill_name); }
  void awake() override;

  AchiveData Load_Data();
  void Save_Data(const AchiveData& data);
  void Set_Achievement(Achievement name);
  bool Had_Achievement(Achievement name);
  std::vector<Achievement> Get_achievement_list();
  int32_t Is_Complite_all_achievement();
  float Get_Bgm_Volume();
  float Get_Sxf_Volume();
  void Set_Bgm_Volume(float volume);
  void Set_Sxf_Volume(float volume);
  void Clear_Archivedata();

 private:
  // The saved record, or nothing; a damaged file is moved aside first, so
  // the write that follows never replaces the only copy of the player's data.
  std::unique_ptr<AchiveData> load_keeping_damaged();
};

// Callers skip the save manager when the scene has none (a fight started
// without the menu): nothing is recorded and the caller goes on.
void Set_Achievement_if_any(Achievement name);
