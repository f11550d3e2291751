/*
 * Exercises the command interpreter over the small Probe vocabulary: creating objects and
 * reporting them through the first argument, setting and querying options in word order, text-mode
 * output and its capacity, selecting objects by class and by printed address, error messages on
 * standard output, and random commands. After each test the fixture checks that every Probe
 * created was deleted, so each test ends with a delete command.
 */
#include "cmd/ZR_interpreter.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "ZR_probe_registry.h"
#include "cmd/ZR_Object.h"
#include "cmd/ZR_interpreter_registry.h"
#include "cmd/ZR_scan.h"
#include "cmd/ZR_value_read.h"

namespace {

// Runs one command in text mode with the remaining arguments as its placeholders; the text is
// passed writable, and capacity holds the room in out on entry and, on success, the length
// written.
ZR_error textCommand(std::string& text, char* out, int* capacity, ...) {
  va_list arguments;
  va_start(arguments, capacity);
  ZR_error result = ZR_command_in(kProbeRegistry, ZR_COMMAND_TEXT, text.data(), out, capacity, arguments);
  va_end(arguments);
  return result;
}

std::string capturedStdout() {
  // Flushing first makes output still buffered in stdout part of the capture.
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

class Interpreter : public testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(Probe::alive, 0) << "every probe a test creates is deleted"; }
};

TEST_F(Interpreter, ClassNameAloneCreatesAndReportsThroughTheFirstArgument) {
  Probe* p = nullptr;
  // With no word after the class name, the constructor sees a null special object, and the new
  // object is stored through &p.
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "Probe", &p), ZR_OK);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->options, Probe::table);
  EXPECT_STREQ(p->creationText, "Probe");
  EXPECT_TRUE(Probe::specialNull);
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "%o -delete", p), ZR_OK);
}

TEST_F(Interpreter, ArgumentsAreTakenInTheOrderTheirWordsAreProcessed) {
  Probe* p = nullptr;
  int32_t n = 0;
  // The variadic arguments are consumed in word order: &p for the creation report, 512 for the
  // first -n, and &n for the second -n, which is a query.
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "Probe -n %i -n", &p, 512, &n), ZR_OK);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(n, 512);
  float r = 0;
  const char* t = nullptr;
  void* o = nullptr;
  // 0.25 is passed as a double for %f; the three trailing queries store through &r, &t and &o in
  // that order.
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "%o -r %f -o %o -t %s -r -t -o", p, 0.25, p, "word", &r, &t, &o),
            ZR_OK);
  EXPECT_EQ(r, 0.25f);
  EXPECT_STREQ(t, "word");
  EXPECT_EQ(o, p);
  ZR_exec_in(kProbeRegistry, "%o -delete", p);
}

TEST_F(Interpreter, SelectingByAClassNameUsesThatTableAndHidesBaseOptions) {
  LoudProbe* loud = nullptr;
  ZR_exec_in(kProbeRegistry, "LoudProbe -n 1 -r 2.5", &loud);
  EXPECT_EQ(loud->n, 1001) << "the derived option hides the base's";
  EXPECT_EQ(loud->r, 2.5f) << "the search continues in the base table";
  // Naming Probe before %o makes Probe's table serve, so LoudProbe's handler that adds 1000 is
  // skipped.
  ZR_exec_in(kProbeRegistry, "Probe %o -n 7", loud);
  EXPECT_EQ(loud->n, 7) << "a base class's table serves an object of a derived class";
  ZR_exec_in(kProbeRegistry, "%o -n 7", loud);
  EXPECT_EQ(loud->n, 1007) << "with no class named, the object's own table serves";
  ZR_exec_in(kProbeRegistry, "%o -delete", loud);

  // A derived class's handlers would take a base object for one of theirs, by number or handed over.
  Probe* plain = nullptr;
  ZR_exec_in(kProbeRegistry, "Probe -n 3", &plain);
  ASSERT_NE(plain, nullptr);
  char byNumber[64];
  // The same object is written as its hexadecimal address, so both ways of naming it are refused.
  std::snprintf(byNumber, sizeof byNumber, "LoudProbe 0x%" PRIXPTR " -n 7",
                reinterpret_cast<uintptr_t>(plain));
  for (const char* command : {"LoudProbe %o -n 7", static_cast<const char*>(byNumber)}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(ZR_exec_in(kProbeRegistry, command, plain), ZR_ERROR_COMMAND_NOT_FOUND) << command;
    EXPECT_EQ(capturedStdout(),
              std::string("zrcl: command '") + command + "' names an object of another class\n");
  }
  // Neither refused command reached the handler.
  EXPECT_EQ(plain->n, 3);
  ZR_exec_in(kProbeRegistry, "%o -delete", plain);
}

// The options after "-delete", queried or set, find no object rather than the freed one.
TEST_F(Interpreter, OptionsAfterDeleteFindNoObject) {
  for (const char* command : {"%o -delete -n 5 -t x -r", "%o -delete 1 -n 5 -blob"}) {
    Probe* p = nullptr;
    ZR_exec_in(kProbeRegistry, "Probe -n 1", &p);
    // The count is taken after the creation, so the test sees exactly one object freed per
    // command.
    const int alive = Probe::alive;
    EXPECT_EQ(ZR_exec_in(kProbeRegistry, command, p), ZR_OK) << command;
    EXPECT_EQ(Probe::alive, alive - 1) << command;
  }
}

TEST_F(Interpreter, TextModeReportsCreationAndResults) {
  std::string text = "Probe -n 512 -n -r -t -blob";
  char out[128];
  int capacity = sizeof out;
  ASSERT_EQ(textCommand(text, out, &capacity), ZR_OK);
  // On success, capacity is replaced by the length written, not counting the terminator.
  EXPECT_EQ(capacity, static_cast<int>(std::strlen(out)));
  // The first word of the report is the created object's address, read back as a pointer.
  void* created = ZR_scan(out, nullptr).value.p;
  char address[40];
  std::snprintf(address, sizeof address, "0x%llX",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(created)));
  // The tag was never set, so "-t" appends an empty text between its separators.
  EXPECT_EQ(std::string(out), std::string(address) + " 512 0.000000  abcd");
  ZR_exec_in(kProbeRegistry, "%o -delete", created);
}

TEST_F(Interpreter, AnObjectPrintedInTextModeIsReadBackAndSelected) {
  std::string text = "Probe -n 41";
  char out[64];
  int capacity = sizeof out;
  ASSERT_EQ(textCommand(text, out, &capacity), ZR_OK);
  // The printed address, with capacity as its length, becomes the object word after the class
  // name.
  std::string select = std::string(out, static_cast<size_t>(capacity)) + " -n 42 -n";
  int32_t n = 0;
  ASSERT_EQ(ZR_exec_in(kProbeRegistry, ("Probe " + select).c_str(), &n), ZR_OK);
  EXPECT_EQ(n, 42);
  ZR_exec_in(kProbeRegistry, "%o -delete", ZR_scan(out, nullptr).value.p);
}

// An option's value written as a number names an object only where one lives: any other number
// reaches the handler as a number (a colour, say), never as an address to follow. A raw pointer
// (a window, a variable) is only ever handed over, so a number naming an object is no such pointer.
TEST_F(Interpreter, ANumberThatNamesNoObjectIsANumber) {
  Probe* p = nullptr;
  ZR_exec_in(kProbeRegistry, "Probe", &p);
  ASSERT_NE(p, nullptr);
  // -o receives 0x10 as a plain number, which m_o ignores, while 0x2A reaches m_n as the integer
  // 42.
  ASSERT_EQ(ZR_exec_in(kProbeRegistry, "%o -o 0x10 -n 0x2A", p), ZR_OK);
  EXPECT_EQ(p->o, nullptr) << "no object lives at 0x10";
  EXPECT_EQ(p->n, 42);
  if (sizeof(void*) > 4) {
    // This number needs more than 32 bits, so it is neither an integer nor a live object, and m_n
    // sees no value.
    ASSERT_EQ(ZR_exec_in(kProbeRegistry, "%o -n 0x7F0000000010", p), ZR_OK);
    EXPECT_EQ(p->n, 42) << "wider than a number and naming no object: no value";
  }
  char named[64];
  // %% yields a literal %o placeholder, so p is both the selected object and, by its address, the
  // -o value.
  std::snprintf(named, sizeof named, "%%o -o 0x%" PRIXPTR, reinterpret_cast<uintptr_t>(p));
  ASSERT_EQ(ZR_exec_in(kProbeRegistry, named, p), ZR_OK);
  EXPECT_EQ(p->o, p) << "a live object, named by its number";

  void* pointer = nullptr;
  int handed = 0;
  // ZR_pointer_of accepts a value holding a non-object address and the integer 0, and refuses a
  // live object.
  EXPECT_TRUE(ZR_pointer_of(ZR_value::object(&handed), &pointer));
  EXPECT_EQ(pointer, &handed);
  EXPECT_FALSE(ZR_pointer_of(ZR_value::object(p), &pointer)) << "an object is no window or variable";
  EXPECT_TRUE(ZR_pointer_of(ZR_value::integer(0), &pointer));
  EXPECT_EQ(pointer, nullptr);
  ZR_exec_in(kProbeRegistry, "%o -delete", p);
}

TEST_F(Interpreter, TextModeOverflowReportsAndWritesNothingPastTheCapacity) {
  Probe* p = nullptr;
  ZR_exec_in(kProbeRegistry, "Probe -n 123456", &p);
  std::string text = "Probe %o -n -n";
  char out[12];
  std::memset(out, '#', sizeof out);
  int capacity = 8;  // room for "123456" and its terminator, not for the second result
  // Only the first result fits: 123456 and its terminator take 7 of the 8 bytes, so the second
  // 123456 reports no space.
  EXPECT_EQ(textCommand(text, out, &capacity, p), ZR_ERROR_COMMAND_NOT_SPACE);
  EXPECT_EQ(capacity, 8) << "the used length is not stored back";
  // The eighth byte is zero as well, and the four bytes past the capacity keep their fill.
  EXPECT_EQ(std::string(out, 8), std::string("123456\0\0", 8));
  EXPECT_EQ(std::string(out + 8, 4), "####");
  ZR_exec_in(kProbeRegistry, "%o -delete", p);
}

TEST_F(Interpreter, HandlersSeeATerminatedWordAndTheTextIsRestored) {
  Probe* p = nullptr;
  std::string text = "Probe -t alpha -n 3";
  const std::string before = text;
  char out[64];
  int capacity = sizeof out;
  ASSERT_EQ(textCommand(text, out, &capacity), ZR_OK);
  EXPECT_EQ(text, before) << "byte for byte";
  p = static_cast<Probe*>(ZR_scan(out, nullptr).value.p);
  // textSeen holds only alpha, so the handler saw the word ended before -n, yet the caller's text
  // reads the same afterwards.
  EXPECT_EQ(p->textSeen, "alpha");
  EXPECT_EQ(p->n, 3);
  ZR_exec_in(kProbeRegistry, "%o -delete", p);
}

TEST_F(Interpreter, NegativeNumbersAreValuesAndAMinusLetterStartsAnOption) {
  Probe* p = nullptr;
  int32_t n = 0;
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "Probe -n -1", &p), ZR_OK);
  EXPECT_EQ(p->n, -1);
  // A minus followed by a letter starts an option, so -n before -r is a query storing into &n,
  // while -1 and -.5 are values.
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "%o -n -r -.5", p, &n), ZR_OK);
  EXPECT_EQ(n, -1) << "-n followed by an option word is a query";
  EXPECT_EQ(p->r, -.5f);
  ZR_exec_in(kProbeRegistry, "%o -delete", p);
}

TEST_F(Interpreter, SpecialObjectIsTheTextWordAfterTheClassToTheEnd) {
  Probe* p = nullptr;
  ZR_exec_in(kProbeRegistry, "Probe current -n 4", &p);
  EXPECT_FALSE(Probe::specialNull);
  // The special object runs from the word after the class to the end of the text, options
  // included.
  EXPECT_EQ(Probe::special, "current -n 4");
  EXPECT_EQ(p->n, 4) << "after a text word the next word is an option";
  ZR_exec_in(kProbeRegistry, "%o -delete", p);
  ZR_exec_in(kProbeRegistry, "Probe %s", "named", &p);  // the placeholder is read before the report
  EXPECT_EQ(Probe::special, "named");
  ZR_exec_in(kProbeRegistry, "%o -delete", p);
}

// Commands run on a private copy of their text (on the stack, or on the heap when long): the word
// left in ZR_specialobject points into the caller's text, so reading it after the command reads
// the caller's text, not the copy that ended with the command.
TEST_F(Interpreter, SpecialObjectPointsIntoTheCallersText) {
  const std::string shortText = "Probe current -n 4";
  const std::string longText = "Probe " + std::string(300, 'w') + " -n 4";
  for (const std::string& text : {shortText, longText}) {
    SCOPED_TRACE(text.size());
    Probe* p = nullptr;
    ASSERT_EQ(ZR_exec_in(kProbeRegistry, text.c_str(), &p), ZR_OK);
    // The offset 6 skips "Probe "; the 300-character word makes the longer text take the other
    // copy path.
    EXPECT_EQ(ZR_specialobject, text.c_str() + 6);
    EXPECT_EQ(std::string(ZR_specialobject), text.substr(6));
    EXPECT_EQ(p->n, 4);
    ZR_exec_in(kProbeRegistry, "%o -delete", p);
  }
}

TEST_F(Interpreter, AbsentValueQueriesWithoutStoring) {
  Probe* p = nullptr;
  ZR_exec_in(kProbeRegistry, "Probe -n 9", &p);
  // No pointer argument follows: a stored result would write through garbage.
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "%o -n %", p), ZR_OK);
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "%o -n %x", p), ZR_OK);
  ZR_exec_in(kProbeRegistry, "%o -delete", p);
}

TEST_F(Interpreter, DeleteOfANullObjectOnlyAnswers) {
  // Deleting a null object succeeds without doing anything, and a query against it leaves n as it
  // was set.
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "%o -delete", nullptr), ZR_OK);
  int32_t n = 77;
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "Probe %o -n 5 -n", nullptr, &n), ZR_OK);
  EXPECT_EQ(n, 77) << "a query on no object stores nothing";
}

// One malformed command, the code it must return and the exact standard output it must print.
struct BadCommand {
  const char* text;
  ZR_error code;
  const char* output;  // what standard output shows
};

TEST_F(Interpreter, BadCommandsReportAndNeverCrash) {
  const BadCommand cases[] = {
      {"Prob -n 1", ZR_ERROR_COMMAND_NOT_FOUND, "zrcl: command 'Prob -n 1' not found\n"},
      {"probe", ZR_ERROR_COMMAND_NOT_FOUND, "zrcl: command 'probe' not found\n"},
      {"", ZR_ERROR_COMMAND_NOT_FOUND, "zrcl: command '' not found\n"},
      {"ZR_Object -delete", ZR_ERROR_COMMAND_NOT_FOUND,
       "zrcl: command 'ZR_Object -delete' cannot create an object\n"},
      {"%i -n 3", ZR_ERROR_COMMAND_NOT_FOUND, "zrcl: command '%i -n 3' does not begin with an object\n"},
      {"%s", ZR_ERROR_COMMAND_NOT_FOUND, "zrcl: command '%s' does not begin with an object\n"},
      {"%", ZR_ERROR_COMMAND_NOT_FOUND, "zrcl: command '%' does not begin with an object\n"},
      {"Probe 12 -n 1", ZR_ERROR_COMMAND_NOT_FOUND, "zrcl: command 'Probe 12 -n 1' names no object\n"},
      {"Probe 0x10 -n", ZR_ERROR_COMMAND_NOT_FOUND, "zrcl: command 'Probe 0x10 -n' names no object\n"},
      {"Probe 0x30 -n", ZR_ERROR_COMMAND_NOT_FOUND, "zrcl: command 'Probe 0x30 -n' names no object\n"},
  };
  for (const BadCommand& c : cases) {
    testing::internal::CaptureStdout();
    // Each case gets the same non-object value 0x30 as its first argument, so a leading
    // placeholder has something to read; the last case writes that number in the text and is still
    // refused as naming no object.
    EXPECT_EQ(ZR_exec_in(kProbeRegistry, c.text, reinterpret_cast<void*>(0x30)), c.code) << c.text;
    EXPECT_EQ(capturedStdout(), c.output) << c.text;
  }
}

TEST_F(Interpreter, AnEmptyOptionWordAfterAnObjectPlaceholderCreatesNothing) {
  Probe* p = nullptr;
  ZR_exec_in(kProbeRegistry, "Probe", &p);
  testing::internal::CaptureStdout();
  // The two spaces leave an empty word after the object; the command is refused as naming no class
  // to create, and alive stays at the one Probe.
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "%o  -n", p), ZR_ERROR_COMMAND_NOT_FOUND);
  EXPECT_EQ(capturedStdout(), "zrcl: command '%o  -n' names no class to create\n");
  EXPECT_EQ(Probe::alive, 1);
  ZR_exec_in(kProbeRegistry, "%o -delete", p);
}

TEST_F(Interpreter, UnknownOptionKeepsWhatEarlierWordsDid) {
  Probe* p = nullptr;
  testing::internal::CaptureStdout();
  // -n 5 runs before the unknown -nope stops the command, so n is 5, not 6; the error prints the
  // whole command, then the rest of the text from the unknown name.
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "Probe -n 5 -nope 3 -n 6", &p), ZR_ERROR_COMMAND_NOT_PARAM);
  EXPECT_EQ(capturedStdout(), "zrcl: Probe -n 5 -nope 3 -n 6\nzrcl: param 'nope 3 -n 6' not found\n");
  ASSERT_NE(p, nullptr) << "the object was created all the same";
  EXPECT_EQ(p->n, 5);
  testing::internal::CaptureStdout();
  // An absent value followed by more words is refused, so n keeps 5 and -n 8 never runs.
  EXPECT_EQ(ZR_exec_in(kProbeRegistry, "%o -n % -n 8", p), ZR_ERROR_COMMAND_NOT_PARAM)
      << "an absent value is allowed only at the end";
  capturedStdout();
  EXPECT_EQ(p->n, 5);
  ZR_exec_in(kProbeRegistry, "%o -delete", p);
}

// Random commands over the whole vocabulary of words and shapes: none may crash, leak, write past the
// capacity or leave the text changed.
TEST_F(Interpreter, RandomCommandsAreHandledSafely) {
  const char* const words[] = {"Probe", "LoudProbe", "ZR_Object", "-n", "-r",         "-t", "-o",  "-blob",
                               "-",     "-nope",     "%",         "%x", "12",         "-3", ".5",  "1e+",
                               "0x",    "0x10",      "abc",       "",   "4294967295", "-.", "\xff"};
  // A fixed seed makes the 3000 commands the same on every run.
  std::mt19937 random(2024);
  for (int run = 0; run < 3000; ++run) {
    std::string text;
    int count = 1 + static_cast<int>(random() % 7);
    for (int w = 0; w < count; ++w) {
      if (w) text += ' ';
      text += words[random() % std::size(words)];
    }
    const std::string before = text;
    char out[40];
    std::memset(out, '#', sizeof out);
    // Capacity 32 in a 40-byte buffer leaves eight fill bytes that must survive any command.
    int capacity = 32;
    testing::internal::CaptureStdout();
    ZR_error result = textCommand(text, out, &capacity);
    capturedStdout();
    EXPECT_EQ(text, before);
    EXPECT_EQ(std::string(out + 32, 8), "########") << before;
    if (result == ZR_OK) {
      // A successful command's stored length stays under the capacity.
      EXPECT_LT(capacity, 32) << before;
    }
  }
  while (!Probe::everyProbe.empty()) delete *Probe::everyProbe.begin();
}

// A registry is searched table by table: a name is found in whichever table lists it, the first
// table that does wins, and a name no table lists is reported.
TEST(InterpreterRegistry, SearchesItsTablesInTurn) {
  const ZR_Class first[] = {{"Shared", Probe::table}, {nullptr, nullptr}};
  const ZR_Class second[] = {
      {"Shared", LoudProbe::table}, {"OnlyLater", LoudProbe::table}, {nullptr, nullptr}};
  // ZR_cmd_classes comes first, then the two test tables in search order, ended by nullptr.
  const ZR_Class* const registry[] = {ZR_cmd_classes, first, second, nullptr};
  Probe* shared = nullptr;
  Probe* later = nullptr;
  ASSERT_EQ(ZR_exec_in(registry, "Shared -n 1", &shared), ZR_OK);
  // "Shared" resolves to first's Probe table, so -n stores 1 rather than 1001.
  EXPECT_EQ(shared->n, 1) << "the first table's class, not the loud one";
  ASSERT_EQ(ZR_exec_in(registry, "OnlyLater -n 1", &later), ZR_OK);
  EXPECT_EQ(later->n, 1001);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ZR_exec_in(registry, "Missing -n 1", &shared), ZR_ERROR_COMMAND_NOT_FOUND);
  EXPECT_EQ(capturedStdout(), "zrcl: command 'Missing -n 1' not found\n");
  // The base class ZR_Object selects both objects, whichever test table made them.
  ZR_exec_in(registry, "ZR_Object %o -delete", shared);
  ZR_exec_in(registry, "ZR_Object %o -delete", later);
}

}  // namespace
