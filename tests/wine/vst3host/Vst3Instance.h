#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Vst3Frame.h"
#include "Vst3Ptr.h"

/// One VST 3 plug-in as a host drives it: its component initialised with the host's context, its
/// audio processor, its edit controller (the component itself where it answers for one, else one
/// of the controller class the component names, initialised too), the host's component handler set
/// and the controller given the component's state. Calls VST 3 assigns to the audio thread run on
/// a thread of the host's own; everything else on the thread that made the instance, the host's
/// main and GUI thread. The handler records the controller's edits, and every call on a thread
/// VST 3 does not allow for it.
class Vst3Instance {
 public:
  /// A parameter change at a sample offset of a block, normalised.
  struct Change {
    int32_t offset;
    vst3::ParamID id;
    vst3::ParamValue normalised;
  };
  /// An edit the controller told the host of: a gesture's begin, a value, its end (value 0).
  struct Edit {
    enum Kind { kBegin, kPerform, kEnd } kind;
    vst3::ParamID id;
    vst3::ParamValue normalised;
    friend bool operator==(const Edit&, const Edit&) = default;
  };

  /// An instance whose host offers its views a run loop, or not.
  explicit Vst3Instance(bool runLoop);
  /// Removes a view, deactivates, terminates and releases.
  ~Vst3Instance();
  Vst3Instance(const Vst3Instance&) = delete;
  Vst3Instance& operator=(const Vst3Instance&) = delete;

  /// Makes the plug-in of class cid with factory and sets it up as a host does; false, with
  /// error() telling why, when a step fails.
  bool make(vst3::IPluginFactory& factory, const char* cid);
  const std::string& error() const { return error_; }
  vst3::IComponent& component() const { return *component_.get(); }
  vst3::IAudioProcessor& processor() const { return *processor_.get(); }
  vst3::IEditController& controller() const { return *controller_.get(); }

  /// The bus arrangement (one mono input, one stereo output), the processing setup at rate in
  /// sampleSize, and activation; false when one is refused.
  bool start(double rate = 44100.0, int32_t sampleSize = vst3::kSample32, int32_t maxBlock = 4096);
  /// Stops processing on the audio thread, then deactivates.
  void stop();
  /// Runs f on the host's audio thread, starting processing there first.
  void onAudioThread(const std::function<void()>& f);
  /// One block on the audio thread: mono in, stereo out (sized to the input), the changes in
  /// queues per parameter. What the plug-in answers.
  vst3::tresult process(const std::vector<float>& input, std::vector<float>& left, std::vector<float>& right,
                        const std::vector<Change>& changes = {});
  /// A block of no samples, which only brings changes, as hosts flush parameters.
  vst3::tresult flush(const std::vector<Change>& changes);

  /// The controller's value and texts.
  vst3::ParamValue normalised(vst3::ParamID id) const { return controller_->getParamNormalized(id); }
  vst3::ParamValue plain(vst3::ParamID id) const;
  std::string text(vst3::ParamID id, vst3::ParamValue normalised) const;

  /// The component's state, written through a stream that takes at most chunk bytes a call;
  /// empty on failure.
  std::vector<uint8_t> save(size_t chunk = SIZE_MAX) const;
  /// Loads state into the component through a stream that gives at most chunk bytes a call, then,
  /// as hosts do, into the controller with setComponentState; whether both took it.
  bool load(const std::vector<uint8_t>& state, size_t chunk = SIZE_MAX);

  /// The editor's view: made, given the frame and the content scale set (if one was) and attached
  /// to parent (an HWND, or an X11 window id); false, with no view kept, when one step fails.
  bool openView(uintptr_t parent);
  /// The scale of the view's content, as a host sets it when its screen's scale changes: for the
  /// views made from now on, and at once for the one made: whether that took it (kResultTrue), else true.
  bool setContentScale(float scale);
  /// The sizes (width, height) the view asked the frame for since the last call, in order.
  std::vector<std::pair<int32_t, int32_t>> takeResizeRequests() { return frame_->takeResizeRequests(); }
  /// Removes and releases the view.
  void closeView();
  vst3::IPlugView* view() const { return view_.get(); }
  /// The host's loop between events, for the view's timers and descriptors.
  void idle() { frame_->idle(); }
  const Vst3Frame& frame() const { return *frame_.get(); }

  /// The edits the controller told the host of since the last call.
  std::vector<Edit> takeEdits();
  /// Every host call made on a thread VST 3 does not allow for it, by name.
  std::vector<std::string> misplacedCalls() const;

 private:
  class Handler;

  std::string error_;
  Vst3Ptr<vst3::FUnknown> context_;
  Vst3Ptr<Handler> handler_;
  Vst3Ptr<Vst3Frame> frame_;
  Vst3Ptr<vst3::IComponent> component_;
  Vst3Ptr<vst3::IAudioProcessor> processor_;
  Vst3Ptr<vst3::IEditController> controller_;
  bool separateController_ = false;
  Vst3Ptr<vst3::IPlugView> view_;
  std::optional<float> scale_;  // the content scale set, if one was
  bool active_ = false;
  bool processing_ = false;
};
