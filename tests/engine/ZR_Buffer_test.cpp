/*
 * Checks how a ZR_Buffer sizes and keeps its storage, driven through ZR_exec commands on the
 * buffer or its soundpipe and read back through its public fields. A length setting of -1 follows
 * the soundpipe's block length while count keeps the allocated size. A positive setting fixes and
 * clears the storage, and zero releases it. blockLength() limits what nodes process to the samples
 * that exist. Further cases cover the tag and limit options, text-mode output, leaving the
 * soundpipe's list on delete, outliving the soundpipe it followed, and a failed allocation
 * reported through the message sink.
 */
#include "engine/ZR_Buffer.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "TestGraph.h"
#include "classes/ZR_exec.h"
#include "cmd/ZR_message_box.h"
#include "cmd/ZR_scan.h"
#include "engine/ZR_Build_Scope.h"
#include "engine/ZR_Soundpipe.h"

namespace {

using Buffer = EngineTest;

// Reads the buffer's length through its -l query; if the query writes nothing, the -99 start shows
// up in the failing expectation.
int32_t queryLength(ZR_Buffer* buffer) {
  int32_t length = -99;
  ZR_exec("%o -l", buffer, &length);
  return length;
}

TEST_F(Buffer, FollowsTheBlockLengthItWasAllocatedWith) {
  TestGraph graph(512);
  ZR_Buffer* buffer = graph.buffer();
  EXPECT_EQ(buffer->count, 512);
  EXPECT_EQ(buffer->lengthSetting, -1);
  EXPECT_EQ(buffer->shadow, buffer->main + 512) << "the shadow half follows the main half";
  // The block length is set on the soundpipe, not on the buffer: the following buffer reports 100
  // while its storage stays at 512 samples.
  ZR_exec("%o -bl 100", graph.pipe());
  EXPECT_EQ(queryLength(buffer), 100);
  EXPECT_EQ(buffer->count, 512) << "a block length change never resizes";
  EXPECT_EQ(buffer->blockLength(), 100);
}

TEST_F(Buffer, ABlockLengthAboveTheStorageIsReportedButNeverProcessed) {
  TestGraph graph(64);
  ZR_Buffer* buffer = graph.buffer();
  // The reported length may exceed the 64 stored samples; blockLength() takes the smaller of the
  // two, 64.
  ZR_exec("%o -bl 100", graph.pipe());
  EXPECT_EQ(queryLength(buffer), 100);
  EXPECT_EQ(buffer->blockLength(), 64) << "nodes never run past the samples that exist";
  // A negative block length leaves blockLength() at 0 rather than going negative.
  ZR_exec("%o -bl -3", graph.pipe());
  EXPECT_EQ(buffer->blockLength(), 0);
}

TEST_F(Buffer, LengthZeroReleasesTheStorage) {
  TestGraph graph(512);
  ZR_Buffer* buffer = graph.buffer();
  ZR_exec("%o -l 0", buffer);
  EXPECT_EQ(queryLength(buffer), 0);
  EXPECT_EQ(buffer->count, 0);
  EXPECT_EQ(buffer->main, nullptr);
  EXPECT_EQ(buffer->shadow, nullptr);
}

// Position 300 and a nonzero sample are set up so that both the wrap and the clear can be observed
// after the resize.
TEST_F(Buffer, AFixedLengthIsClearedAndWrapsThePosition) {
  TestGraph graph(512);
  ZR_Buffer* buffer = graph.buffer();
  buffer->position = 300;
  buffer->main[5] = 9;
  ZR_exec("%o -l 256", buffer);
  EXPECT_EQ(queryLength(buffer), 256);
  EXPECT_EQ(buffer->count, 256);
  // 300 lies beyond the new 256 samples and comes back as 300 - 256 = 44.
  EXPECT_EQ(buffer->position, 44);
  // Every sample of the new storage reads zero, including main[5] written above.
  for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(buffer->main[i], 0);
  ZR_exec("%o -bl 100", graph.pipe());
  EXPECT_EQ(queryLength(buffer), 256) << "a fixed length follows no soundpipe";
}

TEST_F(Buffer, AnInvalidLengthSettingIsRefused) {
  TestGraph graph(512);
  ZR_Buffer* buffer = graph.buffer();
  // A negative length other than -1 is refused, so count and the follow setting stay as they were.
  ZR_exec("%o -l -5", buffer);
  EXPECT_EQ(buffer->count, 512);
  EXPECT_EQ(buffer->lengthSetting, -1);
}

TEST_F(Buffer, CreatedWithNoCurrentSoundpipeItHasNoStorageAndNoList) {
  ZR_Buffer* buffer = nullptr;
  ASSERT_EQ(ZR_exec("ZR_Buffer", &buffer), ZR_OK);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->count, 0);
  // With no soundpipe to follow, the setting starts at 0 rather than -1, so the buffer holds no
  // samples.
  EXPECT_EQ(buffer->lengthSetting, 0);
  EXPECT_EQ(buffer->link.chain, nullptr);
  EXPECT_EQ(buffer->limit, 1073741823);
  ZR_exec("%o -delete", buffer);
}

TEST_F(Buffer, TagIsAReferenceToTheCallersText) {
  TestGraph graph(8);
  static const char tag[] = "buf_i";
  // A tag given as %o is kept as the pointer itself, so the query returns the same address and the
  // caller's text has to stay alive; hence the static array.
  ZR_Buffer* buffer = graph.make<ZR_Buffer>("ZR_Buffer -t %o", tag);
  const char* seen = nullptr;
  ZR_exec("%o -t", buffer, &seen);
  EXPECT_EQ(seen, tag);
}

// A word of the command ends with the command (ZR_exec runs on a copy of its text): the buffer keeps
// its own copy and answers it after the command and any later one.
TEST_F(Buffer, TagWrittenAsAWordOutlivesItsCommand) {
  TestGraph graph(8);
  ZR_Buffer* buffer = graph.make<ZR_Buffer>("ZR_Buffer -t lpf_buffer -l 8");
  // Other options run between the tag's command and the query, so a tag pointing into a freed copy
  // of a command would show up here.
  ZR_exec("%o -l 16 -limit 9 -l 8", buffer);
  const char* seen = nullptr;
  ZR_exec("%o -t", buffer, &seen);
  ASSERT_NE(seen, nullptr);
  EXPECT_STREQ(seen, "lpf_buffer");
}

TEST_F(Buffer, LimitTakesIntegersAndTruncatedReals) {
  TestGraph graph(8);
  ZR_Buffer* buffer = graph.buffer();
  int32_t limit = 0;
  // A valued -limit sets the limit and a bare -limit writes it out: 5.9 truncates to 5, and -5.9
  // truncates toward zero to -5.
  ZR_exec("%o -limit 5.9 -limit", buffer, &limit);
  EXPECT_EQ(limit, 5);
  ZR_exec("%o -limit -5.9 -limit", buffer, &limit);
  EXPECT_EQ(limit, -5);
  ZR_exec("%o -limit 77 -limit loud -limit 1e20 -limit", buffer, &limit);
  EXPECT_EQ(limit, 77) << "a text and a real beyond 32 bits leave it";
}

// Forwards its own variadic arguments to ZR_command as a va_list, the way a text-mode caller does,
// so a test could pass %-arguments.
ZR_error textCommand(std::string& text, char* out, int* capacity, ...) {
  va_list arguments;
  va_start(arguments, capacity);
  ZR_error result = ZR_command(ZR_COMMAND_TEXT, text.data(), out, capacity, arguments);
  va_end(arguments);
  return result;
}

TEST_F(Buffer, TextModeReportsTheBufferAndItsLength) {
  std::string text = "ZR_Buffer -l 512 -l";
  char out[64];
  int capacity = sizeof out;
  ASSERT_EQ(textCommand(text, out, &capacity), ZR_OK);
  // The output starts with the new buffer's address, which ZR_scan reads back as a pointer so the
  // expected text can be rebuilt from it.
  void* buffer = ZR_scan(out, nullptr).value.p;
  char expected[64];
  // The address in uppercase hex after 0x, then the length answered by the final -l.
  std::snprintf(expected, sizeof expected, "0x%" PRIXPTR " 512", reinterpret_cast<uintptr_t>(buffer));
  EXPECT_STREQ(out, expected);
  // Created outside any graph, this buffer is deleted by hand.
  ZR_exec("%o -delete", buffer);
}

TEST_F(Buffer, DeletedItLeavesTheSoundpipesList) {
  TestGraph graph(8);
  ZR_Buffer* kept = graph.buffer();
  ZR_Buffer* gone = nullptr;
  // Made while the graph's soundpipe is current, this buffer joins the same list as the graph's
  // own buffer, hence a count of 2.
  ZR_exec("ZR_Buffer", &gone);
  EXPECT_EQ(graph.pipe()->buffers.count, 2);
  ZR_exec("%o -delete", gone);
  EXPECT_EQ(graph.pipe()->buffers.count, 1);
  EXPECT_EQ(graph.pipe()->buffers.first(), &kept->link);
  graph.process(8);  // walks the list: must not touch the deleted buffer
}

// Deleted before a buffer that followed its block length, the soundpipe leaves it that length, fixed.
TEST_F(Buffer, OneThatOutlivesTheSoundpipeItFollowedKeepsItsLength) {
  // The build scope makes the new soundpipe current, so member, made next, joins its list and
  // follows its block length of 8.
  ZR_Build_Scope building;
  ZR_Soundpipe* pipe = nullptr;
  ZR_exec("ZR_Soundpipe -bl 8", &pipe);
  ZR_Buffer* member = nullptr;
  ZR_exec("ZR_Buffer -l -1", &member);
  ZR_Buffer* outsider = new ZR_Buffer;  // as a node makes one for itself: in no list
  // outsider takes member's length setting, and with it the soundpipe to follow, without being in
  // any list.
  ASSERT_TRUE(outsider->setLengthLike(*member));
  // Deleting the soundpipe first must reach both followers: each forgets it and keeps 8 as a fixed
  // length.
  ZR_exec("%o -delete", pipe);
  for (ZR_Buffer* buffer : {member, outsider}) {
    EXPECT_EQ(buffer->followed, nullptr);
    EXPECT_EQ(buffer->length(), 8);
    EXPECT_EQ(buffer->blockLength(), 8);
  }
  // outsider came from new, so it is freed with delete and not by a -delete command.
  delete outsider;
  ZR_exec("%o -delete", member);
}

std::string boxText;
// Keeps the text of the latest message box so the test can inspect the reported error.
void captureBox(const char* text, const char*) { boxText = text; }

TEST_F(Buffer, StorageThatCannotBeAllocatedIsReportedAndLeftEmpty) {
  if (sizeof(void*) > 4) GTEST_SKIP() << "only a 32-bit address space refuses every large length";
  ZR_message_sink previous = ZR_set_message_sink(captureBox);
  ZR_Buffer* buffer = nullptr;
  ZR_exec("ZR_Buffer -l %i", &buffer, INT32_MAX);
  // The previous sink is restored before any assertion can end the test.
  ZR_set_message_sink(previous);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->count, 0);
  EXPECT_EQ(buffer->main, nullptr);
  EXPECT_EQ(queryLength(buffer), 0);
  // rfind starting at position 0 matches only at the very start, so this checks that the message
  // begins with the error text.
  EXPECT_EQ(boxText.rfind("Error: Cannot allocate memory", 0), 0u) << boxText;
  ZR_exec("%o -delete", buffer);
}

}  // namespace
