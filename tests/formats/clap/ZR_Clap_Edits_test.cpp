// The user's edits on their way to a CLAP host: in order, kept when the host's list is full, and
// the host given every value where more came than the queue holds.
#include "formats/clap/ZR_Clap_Edits.h"

#include <gtest/gtest.h>

#include <vector>

#include "../../app/ZR_app_test_support.h"

namespace {

struct Event {
  uint16_t type;
  clap_id param;
  double value;
  friend bool operator==(const Event&, const Event&) = default;
};

// An output list that takes at most room events.
struct Out {
  explicit Out(size_t room) : room(room) {}
  static bool push(const clap_output_events_t* list, const clap_event_header_t* header) {
    auto& self = *static_cast<Out*>(list->ctx);
    if (self.events.size() == self.room) return false;
    EXPECT_EQ(header->time, 0u);
    EXPECT_EQ(header->space_id, kClapCoreEventSpace);
    if (header->type == CLAP_EVENT_PARAM_VALUE) {
      const auto* e = reinterpret_cast<const clap_event_param_value_t*>(header);
      EXPECT_EQ(header->size, sizeof *e);
      EXPECT_EQ(e->note_id, -1);
      self.events.push_back({header->type, e->param_id, e->value});
    } else {
      const auto* e = reinterpret_cast<const clap_event_param_gesture_t*>(header);
      EXPECT_EQ(header->size, sizeof *e);
      self.events.push_back({header->type, e->param_id, 0.0});
    }
    return true;
  }
  size_t room;
  std::vector<Event> events;
  clap_output_events_t list{this, push};
};

class ClapEdits : public BuiltApplication {
 protected:
  ZR_Format_Params params{app};
  ZR_Clap_Edits edits;
};

TEST_F(ClapEdits, GoToTheHostInOrderAndWaitWhileItsListIsFull) {
  using K = ZR_Clap_Edits::Kind;
  edits.push(K::kBegin, 1, 0.0);
  edits.push(K::kValue, 1, 500.0);
  edits.push(K::kValue, 1, 600.0);
  edits.push(K::kEnd, 1, 0.0);
  EXPECT_TRUE(edits.pending());
  Out small(3);
  edits.drainTo(&small.list, params);
  Out rest(10);
  edits.drainTo(&rest.list, params);
  EXPECT_EQ(small.events, (std::vector<Event>{{CLAP_EVENT_PARAM_GESTURE_BEGIN, 1, 0.0},
                                              {CLAP_EVENT_PARAM_VALUE, 1, 500.0},
                                              {CLAP_EVENT_PARAM_VALUE, 1, 600.0}}));
  EXPECT_EQ(rest.events, (std::vector<Event>{{CLAP_EVENT_PARAM_GESTURE_END, 1, 0.0}}));
  EXPECT_FALSE(edits.pending());
  edits.drainTo(nullptr, params);  // a host without a list loses nothing
}

// Where the host takes nothing for long, the edits that did not fit are replaced by every value.
TEST_F(ClapEdits, MoreThanTheQueueHoldsGivesTheHostEveryValue) {
  for (int i = 0; i < 300; ++i) edits.push(ZR_Clap_Edits::Kind::kValue, 1, i);
  params.setValue(ZR_Format_Params::kCutoff, 777.0, false);
  Out out(1000);
  edits.drainTo(&out.list, params);
  ASSERT_EQ(out.events.size(), 256u + 2u);
  EXPECT_EQ(out.events[255], (Event{CLAP_EVENT_PARAM_VALUE, 1, 255.0}));
  EXPECT_EQ(out.events[256], (Event{CLAP_EVENT_PARAM_VALUE, 0, 0.0}));
  EXPECT_EQ(out.events[257], (Event{CLAP_EVENT_PARAM_VALUE, 1, 777.0}));
  EXPECT_FALSE(edits.pending());
}

}  // namespace
