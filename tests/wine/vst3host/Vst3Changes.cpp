/*
 * Implements the parameter changes a host hands to process. Vst3Changes holds references to
 * Vst3Queue objects: add and addParameterData reuse the queue already made for an id, while
 * addQueue always appends a new one. Each queue keeps its points in insertion order, without
 * sorting by offset.
 */
#include "Vst3Changes.h"

vst3::tresult Vst3Queue::queryInterface(const vst3::TUID iid, void** obj) {
  if (obj && offer<vst3::IParamValueQueue, vst3::FUnknown>(iid, obj)) return vst3::kResultOk;
  return refuse(obj);
}

vst3::tresult Vst3Queue::getPoint(int32_t index, int32_t& sampleOffset, vst3::ParamValue& value) {
  if (index < 0 || index >= getPointCount()) return vst3::kInvalidArgument;
  sampleOffset = points_[static_cast<size_t>(index)].offset;
  value = points_[static_cast<size_t>(index)].value;
  return vst3::kResultOk;
}

vst3::tresult Vst3Queue::addPoint(int32_t sampleOffset, vst3::ParamValue value, int32_t& index) {
  // The new point's index is the count before the push, so the first point gets 0.
  index = getPointCount();
  points_.push_back({sampleOffset, value});
  return vst3::kResultOk;
}

Vst3Changes::~Vst3Changes() {
  // Drops the reference each queue was created with in addQueue.
  for (Vst3Queue* queue : queues_) queue->release();
}

void Vst3Changes::add(vst3::ParamID id, int32_t offset, vst3::ParamValue value) {
  int32_t index = 0;
  addParameterData(id, index)->addPoint(offset, value, index);
}

vst3::tresult Vst3Changes::queryInterface(const vst3::TUID iid, void** obj) {
  if (obj && offer<vst3::IParameterChanges, vst3::FUnknown>(iid, obj)) return vst3::kResultOk;
  return refuse(obj);
}

vst3::IParamValueQueue* Vst3Changes::getParameterData(int32_t index) {
  return index >= 0 && index < getParameterCount() ? queues_[static_cast<size_t>(index)] : nullptr;
}

vst3::IParamValueQueue* Vst3Changes::addParameterData(const vst3::ParamID& id, int32_t& index) {
  // A linear search on id, so when addQueue has made several queues for one id, the earliest wins.
  for (size_t i = 0; i < queues_.size(); ++i)
    if (queues_[i]->getParameterId() == id) {
      index = static_cast<int32_t>(i);
      return queues_[i];
    }
  index = getParameterCount();
  return &addQueue(id);
}

Vst3Queue& Vst3Changes::addQueue(vst3::ParamID id) {
  queues_.push_back(new Vst3Queue(id));
  return *queues_.back();
}
