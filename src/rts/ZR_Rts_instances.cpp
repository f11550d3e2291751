/*
 * Keeps each device on its class's list and the global instance chain through two separate links,
 * updated together.
 */
#include "rts/ZR_Rts_instances.h"

constinit ZR_Chain ZR_Rts_instances;

void ZR_Rts_Class::add(ZR_Rts* device) {
  list.insert(&device->classLink);
  ZR_Rts_instances.insert(&device->instanceLink);
}

void ZR_Rts_Class::clear() {
  while (list.first() != list.end()) {
    ZR_Rts* device = static_cast<ZR_Rts*>(list.first()->data);
    list.remove(&device->classLink);
    ZR_Rts_instances.remove(&device->instanceLink);
    // Unlinked from both chains first, so neither chain keeps a deleted device.
    delete device;
  }
}

void ZR_Rts_Class::requestReset(ZR_Rts& device) {
  device.requestReset();
  if (ZR_Rts_callback notify = resetCallback.load()) notify();
}
