/*
 * Gives the audio records, Audio_Manager, Audio_2_Manager and Audio_Play bodies that play nothing,
 * so code that calls them links and runs silently. Lookups come back null or empty, and the two
 * managers only forward awake to their base. It defines the same functions as Audio_Play.cpp and
 * Audio_records.cpp, so one program can link either this or those two, not both.
 */
#include "engine/scene/registry.hpp"
#include "game/audio/Audio_2_Manager.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/audio/Audio_Play.hpp"

std::optional<Audio_Type> parse_Audio_Type(const std::string&) { return std::nullopt; }
const Audio_Item* Audio_Data_Table::find(Audio_Type, const std::string&) const { return nullptr; }
// Null comes back with no exception, whereas parse_file in Audio_records.cpp throws eng::DataError
// on bad data; a caller has to test the pointer before using it.
std::shared_ptr<const Audio_Data_Table> Audio_Data_Table::parse_file(const std::string&) { return nullptr; }
std::shared_ptr<const Audio_Data_Table> Audio_Data_Table::parse_text(const std::string&, const std::string&) { return nullptr; }
std::shared_ptr<const Audio_Data_Table> Audio_Data_Table::load(const std::string&) { return nullptr; }
void Audio_Data_Table::clear_cache() {}
// Null even for a reference built from a ready table, so operator bool is false as well.
const Audio_Data_Table* Audio_Data_Table_Ref::get() const { return nullptr; }
// The path is still visited, so path_ can be read and set; get ignores table_ and resolved_, so a
// changed path leaves nothing to reset.
void Audio_Data_Table_Ref::visit_value(const char* name, eng::FieldVisitor& v) { v.visit(name, path_); }
// In the default result found and has_cd are false, so a caller that tests has_cd keeps its own
// cooldown.
Audio_Groups load_Audio_Groups(const std::string&, const std::string&) { return {}; }
std::string audio_asset_path(const std::string& p) { return p; }
const Audio_Data* find_Audio_Data(const std::vector<Audio_Data>&, const std::string&) { return nullptr; }

void Audio_Manager::visit_fields(eng::FieldVisitor&) {}
// Calling the base keeps whatever SigleManger_Mono sets up on awake, which an empty override would
// skip.
void Audio_Manager::awake() { SigleManger_Mono::awake(); }
void Audio_Manager::update() {}
void Audio_Manager::Play_vxf_audio(Audio_Type, const std::string&) {}
// Both bool methods answer true for every type and name, though no clip is looked up and no
// cooldown is counted.
bool Audio_Manager::Play_CD_audio(Audio_Type, const std::string&) { return true; }
bool Audio_Manager::Play_single_audio(Audio_Type, const std::string&) { return true; }
void Audio_Manager::Play_single_audio(const std::string&) {}
const eng::AudioClip* Audio_Manager::Get_Clip(Audio_Type, const std::string&) { return nullptr; }
void Audio_Manager::Play_Random_auido(const std::string&) {}
void Audio_Manager::Player_Random_Cat(int) {}
void Audio_Manager::Play_audio_clip(const eng::AudioClip*) {}
void Audio_Manager::Play_Other_bgm(const std::string&) {}
void Audio_Manager::Player_Boss_bgm() {}
void Audio_Manager::inite_Bgm(const eng::AudioClipRef&) {}
void Audio_Manager::Pasue_Bgm() {}
void Audio_Manager::UnPasue_Bgm() {}
void Audio_Manager::Change_Bgm_volume(float) {}
void Audio_Manager::Change_Sxf_volume(float) {}
void Audio_Manager::start_track(const eng::AudioClipRef&, bool) {}

void Audio_2_Manager::visit_fields(eng::FieldVisitor&) {}
void Audio_2_Manager::awake() { SigleManger_Mono::awake(); }
void Audio_2_Manager::update() {}
void Audio_2_Manager::Play_audio_clip(const eng::AudioClip*) {}
void Audio_2_Manager::Play_sigle_audio(const std::string&) {}
void Audio_2_Manager::Play_Other_Bgm(const std::string&) {}
void Audio_2_Manager::Recover_Bgm() {}
void Audio_2_Manager::Player_Boss_bgm() {}
void Audio_2_Manager::inite_Bgm(const eng::AudioClipRef&) {}
void Audio_2_Manager::Pasue_Bgm() {}
void Audio_2_Manager::UnPasue_Bgm() {}
void Audio_2_Manager::Change_Bgm_volume(float) {}
void Audio_2_Manager::Change_Sxf_volume(float) {}
void Audio_2_Manager::Play_Random_auido(const std::string&) {}
void Audio_2_Manager::play_attack_swing_audio(int32_t) {}
void Audio_2_Manager::play_attack_audio(int32_t) {}

// No field is visited, so a visitor leaves audio_list, audio_cd and the rest at their current
// values.
void Audio_Play::visit_fields(eng::FieldVisitor&) {}
void Audio_Play::awake() {}
void Audio_Play::Play_sigle_audio(const std::string&) {}
void Audio_Play::Play_Ranom_audio(const std::string&) {}
void Audio_Play::Play_sigle_audio_CD(const std::string&) {}
void Audio_Play::Play_Ranom_audio_CD(const std::string&) {}
void Audio_Play::Play_Bgm_audio() {}
bool Audio_Play::cooldown_passed() { return false; }

ENG_REGISTER_COMPONENT(Audio_Manager);
ENG_REGISTER_COMPONENT(Audio_2_Manager);
ENG_REGISTER_COMPONENT(Audio_Play);
