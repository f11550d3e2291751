#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// One instance of the product in one plug-in format, driven as that format's hosts drive it, in
/// the product's own terms, which every format shares: the filter on or off, the cutoff as the knob's
/// travel (0 to 1, the VST 2.4 parameter), mono blocks in and stereo out, the editor in a host's
/// window. The formats' table test and the editor scenarios are written once over it; each format
/// adds its class (FormatPlugin_<format>.cpp) and its files to FormatFile::open. [the host's main
/// thread; the format's own threads inside]
class FormatPlugin {
 public:
  /// A setting at a sample offset of a block: the filter on or off, the knob's travel, or the
  /// cutoff's default as the format's hosts know it (what a reset of the parameter sets: CLAP's
  /// declared default; for VST 2.4 the value the plug-in started with).
  struct Change {
    enum What { kOn, kTravel, kDefaultCutoff };
    uint32_t offset;
    What what;
    double value;  // on: 1 or 0; travel: 0 to 1
  };

  virtual ~FormatPlugin() = default;

  /// Prepares the instance to process at rate, as the format's hosts do before the first block.
  virtual void start(double rate) = 0;
  /// One host block, its changes at their offsets as the format delivers them: a format that only
  /// takes changes between blocks gets the block cut at each.
  virtual void process(const std::vector<float>& input, std::vector<float>& left, std::vector<float>& right,
                       const std::vector<Change>& changes) = 0;
  /// A setting outside any block, as a host's automation or user sets it.
  virtual void set(Change::What what, double value) = 0;
  /// The settings as the host reads them back.
  virtual bool on() = 0;
  virtual double travel() = 0;

  /// Whether the instance has an editor to show.
  virtual bool hasEditor() = 0;
  /// Whether the editor makes the host's window its size (VST 2.4 on Windows) rather than the host
  /// (the newer formats).
  virtual bool sizesHostWindow() const = 0;
  /// Shows the editor in the host's window parent (an HWND, or an X11 window id as a pointer);
  /// false when it does not open there.
  virtual bool openEditor(void* parent) = 0;
  virtual void closeEditor() = 0;
  /// The open editor's size, as the format reports it.
  virtual void editorSize(int32_t& width, int32_t& height) = 0;
  /// How a host sets the scale the editor draws at through the format: not at all (VST 2.4, whose
  /// editor follows the system's), for the editors opened from then on (LV2's ui:scaleFactor
  /// option), or at any time, an open editor included (CLAP's set_scale, VST 3's content scale).
  enum class Scaling { kNone, kAtOpen, kAnyTime };
  virtual Scaling scaling() const { return Scaling::kNone; }
  /// Sets the scale through the format's interface, as its hosts do: whether the plug-in took it,
  /// where the format has it answer (true where it does not).
  virtual bool setScale(double) { return false; }
  /// The sizes (width, height) the editor asked the host's window to take since the last call.
  virtual std::vector<std::pair<int32_t, int32_t>> takeResizeRequests() { return {}; }
  /// What the host does for an open editor while it idles: VST 2.4's idle call, CLAP's timers and
  /// descriptors, VST 3's run loop.
  virtual void idle() = 0;
  /// What the host heard of the user's edits of the cutoff since the last call, in order, a letter
  /// each: 'b' a gesture's begin, 'p' a value, 'e' its end (VST 2.4's beginEdit, automate and
  /// endEdit; CLAP's gesture and value events; VST 3's component handler; LV2's touches and writes).
  virtual std::string takeCutoffEdits() = 0;

 protected:
  /// process for a format that takes changes between blocks only: the block runs in pieces cut at
  /// each change's offset, the change set between them. run(in, left, right, frames) runs a piece.
  template <class Run>
  void processCut(const std::vector<float>& input, std::vector<float>& left, std::vector<float>& right,
                  const std::vector<Change>& changes, Run run) {
    left.assign(input.size(), 0.0f);
    right.assign(input.size(), 0.0f);
    size_t done = 0;
    const auto runTo = [&](size_t end) {
      end = std::max(done, std::min(end, input.size()));
      run(input.data() + done, left.data() + done, right.data() + done, static_cast<uint32_t>(end - done));
      done = end;
    };
    for (const Change& change : changes) {
      runTo(change.offset);
      set(change.what, change.value);
    }
    runTo(input.size());
  }
};

/// A plug-in file loaded as its format's hosts load it, making instances.
class FormatFile {
 public:
  /// Loads path as the format its name says (".clap": CLAP; ".vst3": a VST 3 bundle or module;
  /// ".lv2", a bundle folder: LV2, on Linux; else VST 2.4, whose entry is the export exportName);
  /// null with error telling why.
  static std::unique_ptr<FormatFile> open(const std::string& path, const std::string& exportName,
                                          std::string& error);

  virtual ~FormatFile() = default;
  /// A new instance, or null when the file refuses one.
  virtual std::unique_ptr<FormatPlugin> create() = 0;
  /// The loaded module (the plug-in's windows carry it in their class name on Windows).
  virtual void* module() const = 0;
  /// The format's name, for test names and messages.
  virtual const char* format() const = 0;

 private:
  /// The formats only the platform has: whether path is one of them, file then being it loaded,
  /// or null with error telling why. Each platform defines it (FormatFile_<platform>.cpp).
  static bool openPlatformFormat(const std::string& path, std::unique_ptr<FormatFile>& file,
                                 std::string& error);
};

/// The cutoff, in hertz, that a VST 2.4 host sets with parameter travel: the knob value
/// 20 + 9980 x, the cutoff growing with the square of the knob's travel, in the product's float steps.
double cutoffOfTravel(double travel);
/// The knob's travel of a cutoff in hertz: the inverse, to double precision.
double travelOfCutoff(double hertz);
