// Skeleton files parsed ahead on worker threads: the same data as a plain
// load, errors logged once and only when the file is asked for.
#include <gtest/gtest.h>

#include "anim_fixture.hpp"
#include "engine/core/log.hpp"

using namespace eng;

namespace {

// Counts entries at Error level only; a warning that names the same file is not included.
int errors_containing(const std::string& part) {
  int n = 0;
  for (auto& e : Log::captured())
    if (e.level == LogLevel::Error && e.message.find(part) != std::string::npos) ++n;
  return n;
}

// What the game reads of a skeleton, as text, to compare two loads.
std::string summary(const SkeletonData& d) {
  // Holds names, parent and attachment indices, durations and counts, but no key values. Equal
  // summaries therefore show that two loads have the same structure, not that every angle or
  // colour agrees.
  std::string s;
  for (auto& b : d.bones()) s += b.name + "/" + std::to_string(b.parent) + " ";
  for (auto& sl : d.slots()) s += sl.name + ":" + std::to_string(sl.attachment) + " ";
  for (auto& a : d.animations()) {
    s += a.name + "=" + std::to_string(a.duration) + "#" + std::to_string(a.timelines.size());
    for (auto& t : a.timelines) s += "," + std::to_string(t.times.size());
    s += " ";
  }
  for (auto& sk : d.skins()) s += sk->name() + "#" + std::to_string(sk->size()) + " ";
  return s;
}

}  // namespace

class SkeletonPrefetch : public AnimTest {};

TEST_F(SkeletonPrefetch, PrefetchedSkeletonsAreTheSameAsLoadedOnes) {
  const std::vector<std::string> files = {"skeletons/player.json", "skeletons/brawler.json",
                                          "skeletons/minion.json", "skeletons/cat.json"};
  std::vector<std::string> plain;
  for (auto& f : files) {
    auto d = SkeletonLibrary::get(f);
    ASSERT_NE(d, nullptr) << f;
    plain.push_back(summary(*d));
  }
  // Without this the library would still hold the plain loads, and the comparison below would not
  // exercise the prefetched data.
  SkeletonLibrary::clear();
  SkeletonLibrary::prefetch(files);
  SkeletonLibrary::prefetch(files);  // asking twice starts nothing new
  for (size_t i = 0; i < files.size(); ++i) {
    auto d = SkeletonLibrary::get(files[i]);
    ASSERT_NE(d, nullptr) << files[i];
    EXPECT_EQ(summary(*d), plain[i]) << files[i];
    // Compares pointers, not contents: a second request must return the same object instead of
    // parsing again.
    EXPECT_EQ(SkeletonLibrary::get(files[i]), d) << "kept once parsed";
  }
  // The repeated prefetch must not leave a second entry for a file, so four files give four paths.
  EXPECT_EQ(SkeletonLibrary::paths().size(), files.size());
}

TEST_F(SkeletonPrefetch, ABrokenFileIsOneErrorWhenAskedForAndNoneWhenNot) {
  write_content("skeletons/broken.json", "{\"bones\": [");
  write_content("skeletons/unused.json", "not json");
  SkeletonLibrary::prefetch({"skeletons/broken.json", "skeletons/unused.json",
                             "skeletons/missing.json", "../outside.json"});
  EXPECT_EQ(SkeletonLibrary::get("skeletons/broken.json"), nullptr);
  // Asking again still gives null, but the count below stays at one: a failed file is remembered
  // and not reported a second time.
  EXPECT_EQ(SkeletonLibrary::get("skeletons/broken.json"), nullptr);
  EXPECT_EQ(SkeletonLibrary::get("skeletons/missing.json"), nullptr);
  EXPECT_EQ(errors_containing("broken.json"), 1);
  EXPECT_EQ(errors_containing("missing.json"), 1);
  EXPECT_EQ(errors_containing("unused.json"), 0) << "parsed ahead, never asked for";
  // A path that leads out of the content is passed over in silence by prefetch, like the other
  // files nobody asks for.
  EXPECT_EQ(errors_containing("outside.json"), 0);
}
