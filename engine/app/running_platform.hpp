#pragma once
// Which platform the game runs on, for the few choices that depend on it (the
// touch or keyboard HUD). It comes from the build; a run can ask for the
// phone's behaviour on a desktop (--touch), so both layouts can be seen and
// tested anywhere.
namespace eng {

enum class RuntimePlatform { Desktop, Android };

// Android in a phone build, or when the current engine's run asked for the
// touch layout; Desktop otherwise (also without an engine).
RuntimePlatform running_platform();

}  // namespace eng
