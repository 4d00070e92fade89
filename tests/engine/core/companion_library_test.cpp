// Companion libraries opened on first use: the first name that loads is
// taken, a missing library or function is a reason rather than a crash, and
// the answer is kept.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/companion_library.hpp"

using eng::CompanionLibrary;

TEST(CompanionLibrary, OpensTheFirstNameThatLoadsOrSaysWhyNot) {
  struct Case {
    const char* what;
    std::vector<const char*> names, symbols;
    const char* error_part;  // null: opens
  };
  const Case cases[] = {
      {"a later name loads", {"libno-such-companion.so", "libSDL2-2.0.so.0"}, {"SDL_GetVersion"}, nullptr},
      {"no name loads", {"libno-such-companion.so"}, {"SDL_GetVersion"}, "cannot load libno-such-companion.so"},
      {"a function is missing", {"libSDL2-2.0.so.0"}, {"SDL_GetVersion", "SDL_NoSuchFunction"},
       "has no SDL_NoSuchFunction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompanionLibrary library(c.names, c.symbols);
    for (int call = 0; call < 2; ++call) {  // the second call gives the first one's answer
      std::string error;
      void* const* found = library.functions(&error);
      if (!c.error_part) {
        ASSERT_NE(found, nullptr) << error;
        SDL_version loaded{}, linked{};
        reinterpret_cast<void (*)(SDL_version*)>(found[0])(&loaded);
        SDL_GetVersion(&linked);
        EXPECT_EQ(loaded.major, linked.major);
        EXPECT_EQ(loaded.minor, linked.minor);
      } else {
        EXPECT_EQ(found, nullptr);
        EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
      }
    }
  }
}
