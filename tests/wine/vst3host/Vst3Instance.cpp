/*
 * Drives one VST 3 plug-in from the host's side. make creates and initialises the component, finds
 * the processor and the controller (on the component or through a separately made controller
 * class), installs the Handler and feeds the controller the component's state. start sets the
 * buses and activates. process and flush run blocks on a short-lived thread that turns processing
 * on first. The destructor undoes these steps in reverse.
 */
#include "Vst3Instance.h"

#include <cstring>
#include <utility>

#include "Vst3Changes.h"
#include "Vst3Module.h"
#include "Vst3Stream.h"

namespace {

// The context a host initialises its plug-ins with: here nothing more than an object to hold.
class HostContext final : public ZR_Vst3_Object<HostContext, vst3::FUnknown> {
 public:
  vst3::tresult ZR_COM_CALL queryInterface(const vst3::TUID iid, void** obj) override {
    if (obj && offer<vst3::FUnknown>(iid, obj)) return vst3::kResultOk;
    return refuse(obj);
  }

 private:
  friend ZR_Vst3_Object;
  ~HostContext() = default;
};

// Each UTF-16 unit below 0x80 is kept and any other unit becomes '?', so "µs" gives "?s".
std::string ascii(const vst3::char16* text) {
  std::string out;
  for (; *text; ++text) out += *text < 0x80 ? static_cast<char>(*text) : '?';
  return out;
}

}  // namespace

// The host's handler of the controller's edits, which VST 3 lets come on the GUI thread only.
class Vst3Instance::Handler final : public ZR_Vst3_Object<Handler, vst3::IComponentHandler> {
 public:
  vst3::tresult ZR_COM_CALL queryInterface(const vst3::TUID iid, void** obj) override {
    if (obj && offer<vst3::IComponentHandler, vst3::FUnknown>(iid, obj)) return vst3::kResultOk;
    return refuse(obj);
  }
  vst3::tresult ZR_COM_CALL beginEdit(vst3::ParamID id) override { return record({Edit::kBegin, id, 0.0}); }
  vst3::tresult ZR_COM_CALL performEdit(vst3::ParamID id, vst3::ParamValue value) override {
    return record({Edit::kPerform, id, value});
  }
  vst3::tresult ZR_COM_CALL endEdit(vst3::ParamID id) override { return record({Edit::kEnd, id, 0.0}); }
  vst3::tresult ZR_COM_CALL restartComponent(int32_t) override {
    check("IComponentHandler::restartComponent");
    return vst3::kResultOk;
  }

  std::vector<Edit> take() {
    std::lock_guard<std::mutex> hold(lock_);
    return std::exchange(edits_, {});
  }
  std::vector<std::string> misplaced() const {
    std::lock_guard<std::mutex> hold(lock_);
    return misplaced_;
  }

 private:
  friend ZR_Vst3_Object;
  ~Handler() = default;

  // The thread check comes before taking the lock because check takes the same non-recursive mutex
  // itself.
  vst3::tresult record(const Edit& edit) {
    check("IComponentHandler edit");
    std::lock_guard<std::mutex> hold(lock_);
    edits_.push_back(edit);
    return vst3::kResultOk;
  }
  void check(const char* name) {
    if (std::this_thread::get_id() == gui_) return;
    std::lock_guard<std::mutex> hold(lock_);
    misplaced_.push_back(name);
  }

  const std::thread::id gui_ = std::this_thread::get_id();
  mutable std::mutex lock_;  // the plug-in may call from any thread
  std::vector<Edit> edits_;
  std::vector<std::string> misplaced_;
};

// The handler and frame are built here, so the constructing thread becomes the one they accept
// calls on.
Vst3Instance::Vst3Instance(bool runLoop)
    : context_(new HostContext), handler_(new Handler), frame_(new Vst3Frame(runLoop)) {}

Vst3Instance::~Vst3Instance() {
  closeView();
  stop();
  if (controller_) controller_->setComponentHandler(nullptr);
  // Only a separately made controller is terminated here. A component that is its own controller
  // is terminated once, below.
  if (separateController_) controller_->terminate();
  if (component_) component_->terminate();
}

bool Vst3Instance::make(vst3::IPluginFactory& factory, const char* cid) {
  void* made = nullptr;
  if (factory.createInstance(cid, vst3::IComponent::iid.bytes, &made) != vst3::kResultOk || !made) {
    error_ = "the factory made no component";
    return false;
  }
  component_ = Vst3Ptr<vst3::IComponent>(static_cast<vst3::IComponent*>(made));
  // On refusal, component_ is reset, so the destructor does not terminate a component that never
  // initialised.
  if (component_->initialize(context_.get()) != vst3::kResultOk) {
    error_ = "the component refused initialize";
    component_.reset();
    return false;
  }
  processor_ = vst3Query<vst3::IAudioProcessor>(component_.get());
  controller_ = vst3Query<vst3::IEditController>(component_.get());
  // When the component is not its own controller, the class it names is made with the same
  // factory. If that controller fails initialize it is dropped, and separateController_ stays
  // false.
  if (!controller_) {
    vst3::TUID controllerClass = {};
    made = nullptr;
    if (component_->getControllerClassId(controllerClass) == vst3::kResultOk &&
        factory.createInstance(controllerClass, vst3::IEditController::iid.bytes, &made) == vst3::kResultOk &&
        made) {
      controller_ = Vst3Ptr<vst3::IEditController>(static_cast<vst3::IEditController*>(made));
      separateController_ = controller_->initialize(context_.get()) == vst3::kResultOk;
      if (!separateController_) controller_.reset();
    }
  }
  // When both are missing, the message names the processor. component_ stays set, so the
  // destructor still terminates it.
  if (!processor_ || !controller_) {
    error_ = processor_ ? "no edit controller" : "no audio processor";
    return false;
  }
  controller_->setComponentHandler(handler_.get());
  // The controller starts from the component's state.
  const std::vector<uint8_t> state = save();
  // The saved bytes are replayed through a fresh stream. setComponentState's answer does not
  // change make's result.
  Vst3Ptr<Vst3Stream> stream(new Vst3Stream(state));
  controller_->setComponentState(stream.get());
  return true;
}

bool Vst3Instance::start(double rate, int32_t sampleSize, int32_t maxBlock) {
  // setBusArrangements must answer kResultTrue. The && chain stops at the first refusal, so
  // setActive runs only after both steps succeed.
  vst3::SpeakerArrangement in = vst3::kMono, out = vst3::kStereo;
  vst3::ProcessSetup setup = {vst3::kRealtime, sampleSize, maxBlock, rate};
  active_ = processor_->setBusArrangements(&in, 1, &out, 1) == vst3::kResultTrue &&
            processor_->setupProcessing(setup) == vst3::kResultOk &&
            component_->setActive(1) == vst3::kResultOk;
  return active_;
}

void Vst3Instance::stop() {
  if (!active_) return;
  if (processing_) {
    // The reference capture holds because join returns before stop continues.
    std::thread([&] { processor_->setProcessing(0); }).join();
    processing_ = false;
  }
  component_->setActive(0);
  active_ = false;
}

void Vst3Instance::onAudioThread(const std::function<void()>& f) {
  std::thread([&] {
    // processing_ remembers a successful start, so later calls skip it. After a refusal it stays
    // false and the next call asks again.
    if (!processing_) processing_ = processor_->setProcessing(1) == vst3::kResultOk;
    f();
  }).join();
}

vst3::tresult Vst3Instance::process(const std::vector<float>& input, std::vector<float>& left,
                                    std::vector<float>& right, const std::vector<Change>& changes) {
  // Both outputs are sized to the input and zeroed, so any sample the plug-in leaves unwritten
  // reads as silence.
  left.assign(input.size(), 0.0f);
  right.assign(input.size(), 0.0f);
  // The channel pointers in AudioBusBuffers are non-const, hence the cast on the input.
  float* in[] = {const_cast<float*>(input.data())};
  float* out[] = {left.data(), right.data()};
  vst3::AudioBusBuffers inputs{};
  inputs.numChannels = 1;
  inputs.channelBuffers32 = in;
  vst3::AudioBusBuffers outputs{};
  outputs.numChannels = 2;
  outputs.channelBuffers32 = out;
  // Changes with the same id land in one queue, in the order given: {0, id 1}, {64, id 2}, {32, id
  // 1} give id 1 the offsets 0 then 32.
  Vst3Ptr<Vst3Changes> queues(new Vst3Changes);
  for (const Change& change : changes) queues->add(change.id, change.offset, change.normalised);
  // In order: realtime mode, 32-bit samples, the block length, one input and one output bus, the
  // buffers, the input changes, and no output changes, events or process context.
  vst3::ProcessData data = {vst3::kRealtime,
                            vst3::kSample32,
                            static_cast<int32_t>(input.size()),
                            1,
                            1,
                            &inputs,
                            &outputs,
                            queues.get(),
                            nullptr,
                            nullptr,
                            nullptr,
                            nullptr};
  vst3::tresult answer = vst3::kInternalError;
  onAudioThread([&] { answer = processor_->process(data); });
  return answer;
}

vst3::tresult Vst3Instance::flush(const std::vector<Change>& changes) {
  Vst3Ptr<Vst3Changes> queues(new Vst3Changes);
  for (const Change& change : changes) queues->add(change.id, change.offset, change.normalised);
  // Zero samples, no buses and no buffers: the block carries parameter changes only.
  vst3::ProcessData data = {vst3::kRealtime, vst3::kSample32, 0,       0,       0,       nullptr,
                            nullptr,         queues.get(),    nullptr, nullptr, nullptr, nullptr};
  vst3::tresult answer = vst3::kInternalError;
  onAudioThread([&] { answer = processor_->process(data); });
  return answer;
}

vst3::ParamValue Vst3Instance::plain(vst3::ParamID id) const {
  return controller_->normalizedParamToPlain(id, normalised(id));
}

std::string Vst3Instance::text(vst3::ParamID id, vst3::ParamValue value) const {
  vst3::String128 string = {};
  // A refusal gives an empty string, the same as an empty text.
  if (controller_->getParamStringByValue(id, value, string) != vst3::kResultOk) return "";
  return ascii(string);
}

std::vector<uint8_t> Vst3Instance::save(size_t chunk) const {
  // The stream starts empty and takes at most chunk bytes per write, so a small chunk makes
  // getState deal with partial writes.
  Vst3Ptr<Vst3Stream> stream(new Vst3Stream({}, chunk));
  if (component_->getState(stream.get()) != vst3::kResultOk) return {};
  return stream->bytes();
}

bool Vst3Instance::load(const std::vector<uint8_t>& state, size_t chunk) {
  // A separate stream for each reader lets both start at the state's first byte.
  Vst3Ptr<Vst3Stream> forComponent(new Vst3Stream(state, chunk));
  Vst3Ptr<Vst3Stream> forController(new Vst3Stream(state, chunk));
  // The controller is tried even when the component refuses; the result is true only if both
  // answer kResultOk.
  const bool component = component_->setState(forComponent.get()) == vst3::kResultOk;
  return controller_->setComponentState(forController.get()) == vst3::kResultOk && component;
}

bool Vst3Instance::openView(uintptr_t parent) {
  closeView();
  view_ = Vst3Ptr<vst3::IPlugView>(controller_->createView(vst3::kEditorView));
  if (!view_) return false;
  // An X11 window id when Vst3Module::kHostsRunLoop is set, otherwise an HWND.
  const char* type =
      Vst3Module::kHostsRunLoop ? vst3::kPlatformTypeX11EmbedWindowID : vst3::kPlatformTypeHWND;
  if (view_->isPlatformTypeSupported(type) == vst3::kResultTrue &&
      view_->setFrame(frame_.get()) == vst3::kResultOk) {
    if (scale_) setContentScale(*scale_);  // a view that refuses it keeps its own size
    if (view_->attached(reinterpret_cast<void*>(parent), type) == vst3::kResultOk) return true;
  }
  // On any failed step the frame is unset before the view is released.
  view_->setFrame(nullptr);
  view_.reset();
  return false;
}

bool Vst3Instance::setContentScale(float scale) {
  // Remembered even with no view open, so openView applies it to the next view.
  scale_ = scale;
  if (!view_) return true;
  Vst3Ptr<vst3::IPlugViewContentScaleSupport> scaling =
      vst3Query<vst3::IPlugViewContentScaleSupport>(view_.get());
  // A view without the scaling interface gives false, as does any answer other than kResultTrue.
  return scaling && scaling->setContentScaleFactor(scale) == vst3::kResultTrue;
}

void Vst3Instance::closeView() {
  if (!view_) return;
  // removed before setFrame(nullptr), the reverse of openView's setFrame then attached.
  view_->removed();
  view_->setFrame(nullptr);
  view_.reset();
}

std::vector<Vst3Instance::Edit> Vst3Instance::takeEdits() { return handler_->take(); }

std::vector<std::string> Vst3Instance::misplacedCalls() const {
  std::vector<std::string> calls = handler_->misplaced();
  // The handler's entries come first, then the frame's, each in the order recorded.
  calls.insert(calls.end(), frame_->misplacedCalls().begin(), frame_->misplacedCalls().end());
  return calls;
}
