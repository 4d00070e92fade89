/*
 * Opens a shared library on the first call to functions() and resolves its symbols into an array
 * kept for later calls. Success and failure are both settled inside one call_once, so later
 * callers only read functions_ or failure_.
 */
#include "engine/core/companion_library.hpp"

#include <SDL.h>

namespace eng {

CompanionLibrary::CompanionLibrary(std::vector<const char*> names, std::vector<const char*> symbols)
    : names_(std::move(names)), symbols_(std::move(symbols)) {}

void* const* CompanionLibrary::functions(std::string* error) {
  std::call_once(once_, [this] {
    void* library = nullptr;
    std::string tried;
    for (const char* name : names_) {
      if ((library = SDL_LoadObject(name))) break;
      tried += std::string(tried.empty() ? "" : "; ") + SDL_GetError();
    }
    if (!library) {
      failure_ = "cannot load " + std::string(names_.empty() ? "?" : names_.front()) + ": " + tried;
      return;
    }
    // Collected locally so that a missing symbol leaves functions_ empty, which is how the check
    // after call_once recognises failure.
    std::vector<void*> found;
    for (const char* symbol : symbols_) {
      void* f = SDL_LoadFunction(library, symbol);
      if (!f) {
        failure_ = std::string(names_.front()) + " has no " + symbol;
        SDL_UnloadObject(library);
        return;
      }
      found.push_back(f);
    }
    functions_ = std::move(found);
  });
  if (functions_.empty()) {
    if (error) *error = failure_;
    return nullptr;
  }
  return functions_.data();
}

}  // namespace eng
