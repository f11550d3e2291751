#include "formats/editor/ZR_Format_Editor.h"

#include "gfx/ZR_Scale.h"

uint32_t ZR_Format_Editor::width() const {
  return static_cast<uint32_t>(editor_ ? editor_->width() : ZR_Scale::scaled(app_.width, percent_));
}

uint32_t ZR_Format_Editor::height() const {
  return static_cast<uint32_t>(editor_ ? editor_->height() : ZR_Scale::scaled(app_.height, percent_));
}

// The new window may have another descriptor, so what drove the old one starts anew. Only a shown
// editor was driven; a hidden one stays hidden and undriven.
bool ZR_Format_Editor::setScale(double scale) {
  const int percent = ZR_Scale::pick(scale);
  if (percent == percent_) return false;
  percent_ = percent;
  if (!editor_) return true;
  const bool driven = timer_ || servicingItself_;
  stopService();
  editor_->setPercent(percent);
  if (driven && editor_->isOpen()) startService();
  return true;
}

bool ZR_Format_Editor::create() {
  if (editor_) return false;
  editor_ = ZR_Editor::create(app_, percent_);
  if (!editor_) return false;
  editor_->setListener(this);
  return true;
}

void ZR_Format_Editor::destroy() {
  if (!editor_) return;
  stopService();
  editor_.reset();
  loop_ = nullptr;
}

bool ZR_Format_Editor::open(uintptr_t parent, Loop* loop) {
  if (!editor_) return false;
  stopService();
  loop_ = loop;
  if (!editor_->open(parent)) return false;
  startService();
  return true;
}

bool ZR_Format_Editor::show(bool shown) {
  if (!isOpen()) return false;
  if (!shown) stopService();
  editor_->show(shown);
  if (shown) startService();
  return true;
}

void ZR_Format_Editor::serviceTurn() {
  if (editor_) editor_->idle();
}

// The host's timer where it has one, with its loop watching the window's descriptor so the mouse is
// followed at once; otherwise the editor's own means.
void ZR_Format_Editor::startService() {
  if (timer_ || servicingItself_) return;
  if (loop_ && loop_->startTimer(kServicePeriodMs)) {
    timer_ = true;
    const int descriptor = editor_->eventDescriptor();
    if (descriptor >= 0 && loop_->watch(descriptor)) watched_ = descriptor;
    return;
  }
  editor_->serviceEvery(kServicePeriodMs);
  servicingItself_ = true;
}

void ZR_Format_Editor::stopService() {
  if (watched_ >= 0) loop_->unwatch(watched_);
  watched_ = -1;
  if (timer_) loop_->stopTimer();
  timer_ = false;
  if (servicingItself_) editor_->serviceEvery(0);
  servicingItself_ = false;
}

void ZR_Format_Editor::beginEdit(ZR_Application::ParamIndex index) {
  edits_.beginEdit(ZR_Format_Params::idOf(index));
}

void ZR_Format_Editor::performEdit(ZR_Application::ParamIndex index) {
  const ZR_Format_Params::Id id = ZR_Format_Params::idOf(index);
  edits_.performEdit(id, params_.value(id));
}

void ZR_Format_Editor::endEdit(ZR_Application::ParamIndex index) {
  edits_.endEdit(ZR_Format_Params::idOf(index));
}
