#pragma once
#include <vector>

#include "formats/vst3/ZR_Vst3_Object.h"

/// A host's parameter changes for one block: per parameter a queue of values at sample offsets,
/// in the order they were added, as the host hands them to process (or as a plug-in fills them).
class Vst3Queue final : public ZR_Vst3_Object<Vst3Queue, vst3::IParamValueQueue> {
 public:
  struct Point {
    int32_t offset;
    vst3::ParamValue value;
  };
  explicit Vst3Queue(vst3::ParamID id) : id_(id) {}
  const std::vector<Point>& points() const { return points_; }

  vst3::tresult ZR_COM_CALL queryInterface(const vst3::TUID iid, void** obj) override;
  vst3::ParamID ZR_COM_CALL getParameterId() override { return id_; }
  int32_t ZR_COM_CALL getPointCount() override { return static_cast<int32_t>(points_.size()); }
  vst3::tresult ZR_COM_CALL getPoint(int32_t index, int32_t& sampleOffset, vst3::ParamValue& value) override;
  vst3::tresult ZR_COM_CALL addPoint(int32_t sampleOffset, vst3::ParamValue value, int32_t& index) override;

 private:
  friend ZR_Vst3_Object;
  ~Vst3Queue() = default;

  vst3::ParamID id_;
  std::vector<Point> points_;
};

class Vst3Changes final : public ZR_Vst3_Object<Vst3Changes, vst3::IParameterChanges> {
 public:
  Vst3Changes() = default;
  /// Adds a point to the queue of id, made at its first point.
  void add(vst3::ParamID id, int32_t offset, vst3::ParamValue value);
  /// A queue of its own for id, as a host would that gave a parameter more than one (none should).
  Vst3Queue& addQueue(vst3::ParamID id);

  vst3::tresult ZR_COM_CALL queryInterface(const vst3::TUID iid, void** obj) override;
  int32_t ZR_COM_CALL getParameterCount() override { return static_cast<int32_t>(queues_.size()); }
  vst3::IParamValueQueue* ZR_COM_CALL getParameterData(int32_t index) override;
  vst3::IParamValueQueue* ZR_COM_CALL addParameterData(const vst3::ParamID& id, int32_t& index) override;

 private:
  friend ZR_Vst3_Object;
  ~Vst3Changes();

  std::vector<Vst3Queue*> queues_;  // each with a reference of ours
};
