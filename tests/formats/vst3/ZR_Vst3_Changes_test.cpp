// A block's parameter queues taken in the order of their offsets across the parameters, as the
// plug-in applies them: against the host's own queues (tests/wine/vst3host).
#include "formats/vst3/ZR_Vst3_Changes.h"

#include <gtest/gtest.h>

#include <vector>

#include "Vst3Changes.h"
#include "Vst3Ptr.h"

namespace {

constexpr vst3::ParamID kBypass = 0;
constexpr vst3::ParamID kCutoff = 1;

struct Taken {
  vst3::ParamID id;
  uint32_t offset;
  double value;
  friend bool operator==(const Taken&, const Taken&) = default;
};

void PrintTo(const Taken& t, std::ostream* out) { *out << t.id << "@" << t.offset << "=" << t.value; }

std::vector<Taken> taken(vst3::IParameterChanges* changes) {
  std::vector<Taken> all;
  ZR_Vst3_Changes inOrder(changes);
  for (ZR_Vst3_Changes::Point p; inOrder.next(p);) all.push_back({p.id, p.offset, p.normalised});
  return all;
}

TEST(Vst3Changes, NoChangesGiveNoPoints) {
  EXPECT_TRUE(taken(nullptr).empty());
  Vst3Ptr<Vst3Changes> none(new Vst3Changes);
  EXPECT_TRUE(taken(none.get()).empty());
}

// Among equal offsets the earlier queue comes first; a negative offset is the block's start;
// parameters the product has not are passed over.
TEST(Vst3Changes, PointsComeInTheOrderOfTheirOffsetsAcrossTheParameters) {
  Vst3Ptr<Vst3Changes> changes(new Vst3Changes);
  changes->add(kCutoff, -5, 0.1);
  changes->add(kCutoff, 300, 0.2);
  changes->add(7, 50, 0.9);
  changes->add(kBypass, 100, 1.0);
  changes->add(kBypass, 300, 0.0);
  changes->add(kBypass, 400, 1.0);
  const std::vector<Taken> expected = {
      {kCutoff, 0, 0.1}, {kBypass, 100, 1.0}, {kCutoff, 300, 0.2}, {kBypass, 300, 0.0}, {kBypass, 400, 1.0}};
  EXPECT_EQ(taken(changes.get()), expected);
}

// A host that gives a parameter more queues than the plug-in merges: those beyond follow, in the
// host's order, and none is lost.
TEST(Vst3Changes, QueuesBeyondThoseMergedFollowInTheHostsOrder) {
  Vst3Ptr<Vst3Changes> changes(new Vst3Changes);
  int32_t index = 0;
  for (int q = 0; q < 10; ++q) changes->addQueue(kCutoff).addPoint(100 - q, q / 10.0, index);
  const std::vector<Taken> all = taken(changes.get());
  ASSERT_EQ(all.size(), 10u);
  for (int q = 0; q < 8; ++q)
    EXPECT_EQ(all[static_cast<size_t>(q)], (Taken{kCutoff, static_cast<uint32_t>(93 + q), (7 - q) / 10.0}))
        << q;
  EXPECT_EQ(all[8], (Taken{kCutoff, 92, 0.8}));
  EXPECT_EQ(all[9], (Taken{kCutoff, 91, 0.9}));
}

}  // namespace
