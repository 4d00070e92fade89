#pragma once
// SDL's companion libraries that many runs never call (the sound mixer, the
// image codecs) are opened on first use instead of by the program loader:
// each brings dozens of shared libraries of its own (codecs, a synthesizer),
// and loading those before main was a good part of every start, headless
// runs included, which never open a sound device. The phone build links them
// (its activity loads them anyway), and its tables point straight at the
// linked functions (ENG_LINKED_COMPANIONS).
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class CompanionLibrary {
 public:
  // `names`: file names to try, in order; `symbols`: the functions wanted.
  CompanionLibrary(std::vector<const char*> names, std::vector<const char*> symbols);
  CompanionLibrary(const CompanionLibrary&) = delete;
  CompanionLibrary& operator=(const CompanionLibrary&) = delete;

  // The functions, in the order of `symbols`, once the library is open (the
  // first call opens it; safe from any thread). Null, with the reason in
  // *error, when no name loads or a function is missing: later calls say the
  // same without trying again. The library stays loaded for the process.
  void* const* functions(std::string* error);

 private:
  std::vector<const char*> names_, symbols_;
  std::vector<void*> functions_;
  std::string failure_;
  std::once_flag once_;
};

}  // namespace eng

// A table of a companion's functions: a struct whose members are named as
// the functions of an X-list (ENG_COMPANION_MEMBER), filled once by
// companion_table from the library, or from the linked functions in a build
// that links it.
#define ENG_COMPANION_MEMBER(f) decltype(&::f) f = nullptr;
#define ENG_COMPANION_NAME(f) #f,
#define ENG_COMPANION_FROM_LIBRARY(f) t.f = reinterpret_cast<decltype(t.f)>(*found++);
#define ENG_COMPANION_LINKED(f) t.f = &::f;

namespace eng {

// `fill(table, found)` copies the functions from `found` (in the list's order)
// or, linked, ignores it. Null, with the reason in *error, when the library
// cannot be loaded.
template <class Table, class Fill>
const Table* companion_table(CompanionLibrary& library, std::string* error, Fill fill) {
#if defined(ENG_LINKED_COMPANIONS)
  (void)library;
  (void)error;
  void* const* found = nullptr;
#else
  void* const* found = library.functions(error);
  if (!found) return nullptr;
#endif
  static const Table table = [&] {
    Table t;
    fill(t, found);
    return t;
  }();
  return &table;
}

}  // namespace eng

// Defines `const TABLE* FN(std::string* error)`: the table of the functions in
// the X-list LIST, from the first of the file names given that loads (or the
// linked functions); null, with the reason, when it cannot be loaded.
#if defined(ENG_LINKED_COMPANIONS)
#define ENG_COMPANION_FILL(LIST) LIST(ENG_COMPANION_LINKED)
#else
#define ENG_COMPANION_FILL(LIST) LIST(ENG_COMPANION_FROM_LIBRARY)
#endif
#define ENG_COMPANION_GETTER(TABLE, FN, LIST, ...)                                      \
  const TABLE* FN(std::string* error) {                                               \
    static ::eng::CompanionLibrary library({__VA_ARGS__}, {LIST(ENG_COMPANION_NAME)});  \
    return ::eng::companion_table<TABLE>(library, error, [](TABLE& t, void* const* found) { \
      (void)found;                                                                     \
      ENG_COMPANION_FILL(LIST)                                                         \
    });                                                                                \
  }
