// Random command sequences over the whole class registry: objects of every registered class are
// created, wired to each other, changed, queried and deleted, and every soundpipe runs blocks of
// extreme samples between the commands. Nothing may crash, leak, hang or touch memory it does not
// own; commands name objects the way scripts do, by the number they printed when they were made,
// whether the object still lives or not. Buffers go after the nodes, the order the language asks of
// every builder (nodes refer to buffers without owning them).
//
// The input is a program: each step's first byte picks what it does, the bytes after it what it acts
// on. Numbers come from a vocabulary of the values that matter (zero, block sizes, rates, extremes,
// reals beyond every range, not a number); sizes that would allocate gigabytes are left out: the
// fuzzer's memory limit, not the code, would end the run there.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "classes/ZR_exec.h"
#include "cmd/ZR_Option.h"
#include "cmd/ZR_interpreter.h"
#include "cmd/ZR_message_box.h"
#include "engine/ZR_Buffer.h"
#include "engine/ZR_Build_Scope.h"
#include "engine/ZR_Effect.h"
#include "engine/ZR_Soundpipe.h"
#include "native/ZR_Win_Native.h"

namespace {

// Reads the program; past its end every read gives 0.
class Program {
 public:
  Program(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  template <typename T>
  const T& pick(const std::vector<T>& list) {
    return list[byte() % list.size()];
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// clang-format off
const std::vector<std::string> kIntegers = {
    "0", "1", "2", "3", "4", "7", "8", "16", "63", "64", "65", "127", "128", "255", "256", "441", "480",
    "511", "512", "513", "1000", "1024", "4096", "44100", "48000", "96000", "192000", "-1", "-2", "-64",
    "-512", "-4096", "65535", "65536", "-2147483648", "-99999999999", "0x2A", "0x00A57BBD"};
// clang-format on
const std::vector<std::string> kReals = {"0.0",   "0.5",     "-0.5",   "1.0",    "-1.0",    "0.999",
                                         "1.001", "1e-30",   "-1e-30", "1e30",   "-1e30",   "3e9",
                                         "-3e9",  "1e999",   "-1e999", "20.0",   "10000.0", "1500.5",
                                         "0.618", "22050.0", "1e6",    "2.5e-8", "0.0001",  "-0.0"};
const std::vector<std::string> kWords = {"set",  "add",  "sub",      "stn",     "adn",
                                         "sbn",  "sin",  "backward", "forward", "current",
                                         "rect", "hann", "x",        "",        "%"};

struct ClassRow {
  const char* name;
  std::vector<std::string> options;
};

// Every registered class with the option names of its table chain.
const std::vector<ClassRow>& classes() {
  static const std::vector<ClassRow> rows = [] {
    std::vector<ClassRow> out;
    for (const ZR_Class* const* layer = _ZR; *layer; ++layer)
      for (const ZR_Class* c = *layer; c->name; ++c) {
        ClassRow row{c->name, {}};
        for (const ZR_Option* table = c->options; table;) {
          const ZR_Option* option = table + 1;
          for (; option->name; ++option) row.options.push_back(option->name);
          table = option->next;
        }
        out.push_back(row);
      }
    return out;
  }();
  return rows;
}

struct Live {
  ZR_Object* object;
  const ClassRow* row;
};

bool isNode(ZR_Object* object) { return dynamic_cast<ZR_Effect*>(object) != nullptr; }

// Runs text in text mode; its "%o" placeholders take the handed pointers in order.
ZR_error run(std::string& text, char* out, int* capacity, const std::vector<void*>& handed) {
  void* p[8] = {};
  for (size_t i = 0; i < handed.size() && i < 8; ++i) p[i] = handed[i];
  auto command = [&](int count, ...) {
    va_list arguments;
    va_start(arguments, count);
    ZR_error result = ZR_command(ZR_COMMAND_TEXT, text.data(), out, capacity, arguments);
    va_end(arguments);
    return result;
  };
  return command(8, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}

// What a widget writes when the mouse changes it: a variable of the session's.
class Variable : public ZR_value {
 public:
  void changed(void*) override { ++changes; }
  int changes = 0;
};

std::string hex(const void* p) {
  char word[2 + 2 * sizeof(void*) + 1];
  std::snprintf(word, sizeof word, "0x%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
  return word;
}

class Session {
 public:
  ~Session() {
    // Nodes first, then the rest, each last made first: buffers go after the nodes that use them.
    for (bool nodes : {true, false})
      for (size_t i = live_.size(); i-- > 0;)
        if (isNode(live_[i].object) == nodes) command("ZR_Object " + hex(live_[i].object) + " -delete");
  }

  void step(Program& p) {
    switch (p.byte() % 9) {
      case 0:
      case 1:
      case 2:
        return create(p);
      case 3:
      case 4:
        return change(p);
      case 5:
        return remove(p);
      case 6:
        return blocks(p);
      case 7:
        return mouse(p);
      default:
        return query(p);
    }
  }

 private:
  // One value for an option: a number, a word, an object by number (alive or gone); and for the
  // options that take what only a caller can hand over (the window, the variable and data a control
  // reports to), sometimes that.
  std::string value(Program& p, const std::string& option) {
    if ((option == "win" || option == "var" || option == "dat") && p.byte() % 2 == 0 && handed_.size() < 8) {
      handed_.push_back(option == "win" ? static_cast<void*>(&window_) : static_cast<void*>(&variable_));
      return "%o";
    }
    switch (p.byte() % 7) {
      case 0:
      case 1:
        return p.pick(kIntegers);
      case 2:
        return std::to_string(static_cast<int8_t>(p.byte()));
      case 3:
        return p.pick(kReals);
      case 4:
        return p.pick(kWords);
      case 5:
        return live_.empty() ? "0" : hex(live_[p.byte() % live_.size()].object);
      default:
        return gone_.empty() ? "0x10" : hex(gone_[p.byte() % gone_.size()]);
    }
  }

  void options(Program& p, const ClassRow& row, std::string* text) {
    for (int n = p.byte() % 5; n > 0 && !row.options.empty(); --n) {
      const std::string& option = p.pick(row.options);
      if (option == "delete" && std::strcmp(row.name, "ZR_Buffer") == 0 && nodesLive()) continue;
      *text += " -" + option;
      if (p.byte() % 4 != 0) *text += " " + value(p, option);
    }
  }

  void create(Program& p) {
    const ClassRow& row = p.pick(classes());
    std::string text = row.name;
    if (p.byte() % 8 == 0) text += " " + p.pick(kWords);
    options(p, row, &text);
    char out[256];
    int capacity = sizeof out;
    command(text, out, &capacity);
    // The new object's number comes first, whatever its options did after it was made; one that an
    // option deleted again, or "ZR_Soundpipe current" answering one of ours, is not new.
    if (std::strncmp(out, "0x", 2) != 0) return;
    auto* object = reinterpret_cast<ZR_Object*>(static_cast<uintptr_t>(std::strtoull(out, nullptr, 16)));
    if (!ZR_Object::exists(object)) return;
    for (const Live& l : live_)
      if (l.object == object) return;
    live_.push_back({object, &row});
  }

  // A command names an object by its class (now and then by another, which must be refused) and
  // its number.
  std::string select(Program& p, const Live& l) {
    const ClassRow& named = p.byte() % 8 == 0 ? p.pick(classes()) : *l.row;
    return std::string(named.name) + " " + hex(l.object);
  }

  void change(Program& p) {
    if (live_.empty()) return;
    const Live& l = live_[p.byte() % live_.size()];
    std::string text = select(p, l);
    options(p, *l.row, &text);
    command(text);
  }

  void query(Program& p) {
    if (live_.empty()) return;
    const Live& l = live_[p.byte() % live_.size()];
    std::string text = select(p, l);
    for (const std::string& name : l.row->options)
      if (name != "delete") text += " -" + name;
    char out[64];  // small on purpose: a long answer must be refused, not written past the end
    int capacity = sizeof out;
    command(text, out, &capacity);
  }

  bool nodesLive() const {
    return std::any_of(live_.begin(), live_.end(), [](const Live& l) { return isNode(l.object); });
  }

  // Nodes refer to buffers without owning them, so a buffer goes only once no node is left: the one
  // order the language asks of every builder.
  void remove(Program& p) {
    if (live_.empty()) return;
    const size_t i = p.byte() % live_.size();
    ZR_Object* object = live_[i].object;
    if (dynamic_cast<ZR_Buffer*>(object) && nodesLive()) return;
    command("ZR_Object " + hex(object) + " -delete");
    if (ZR_Object::exists(object)) std::abort();
  }

  // Every live soundpipe runs a block of the length it has, over samples chosen by the program.
  void blocks(Program& p) {
    static const int32_t kSamples[] = {0, 1, -1, 1 << 30, -(1 << 30), INT32_MAX, INT32_MIN, 12345};
    const uint32_t pattern = p.byte();
    for (const Live& l : live_) {
      auto* pipe = dynamic_cast<ZR_Soundpipe*>(l.object);
      if (!pipe) continue;
      pipe->buffers.forEach<ZR_Buffer>([&](ZR_Buffer* buffer) {
        for (int32_t i = 0; i < buffer->count; ++i)
          buffer->main[i] = kSamples[(pattern + static_cast<uint32_t>(i) * (pattern | 1)) % 8];
      });
      pipe->process();
    }
    window_.invalidateAll();
  }

  // The widgets on the window feel the mouse: a move, a press or a release somewhere on it.
  void mouse(Program& p) {
    const int32_t x = p.byte() % 112 - 8, y = p.byte() % 96 - 8;
    switch (p.byte() % 4) {
      case 0:
        return window_.mouseDown(x, y);
      case 1:
        return window_.mouseUp();
      case 2:
        return window_.mouseLeave();
      default:
        return window_.mouseMove(x, y);
    }
  }

  ZR_error command(std::string text) {
    char out[256];
    int capacity = sizeof out;
    return command(text, out, &capacity);
  }
  ZR_error command(std::string text, char* out, int* capacity) {
    std::memset(out, 0, static_cast<size_t>(*capacity));
    const ZR_error result = run(text, out, capacity, handed_);
    handed_.clear();
    // A "-delete" among the options ends its object within the command.
    for (size_t i = live_.size(); i-- > 0;) {
      if (ZR_Object::exists(live_[i].object)) continue;
      gone_.push_back(live_[i].object);
      live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return result;
  }

  ZR_Build_Scope building_;
  ZR_Win_Native window_{96, 80};
  Variable variable_;
  std::vector<void*> handed_;  // for the "%o" of the command being made
  std::vector<Live> live_;
  std::vector<ZR_Object*> gone_;
};

void ignoreBox(const char*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::freopen("/dev/null", "w", stdout);  // the interpreter's complaints are expected here
  ZR_set_message_sink(ignoreBox);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Program program(data, size);
  Session session;
  for (int steps = 0; program.more() && steps < 64; ++steps) session.step(program);
  return 0;
}
