/*
 * Asks poll, with a zero timeout, whether the descriptor has input waiting now.
 */
#include <poll.h>

#include "Descriptor.h"

bool descriptorReadable(int descriptor) {
  pollfd watched{descriptor, POLLIN, 0};
  return poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN);
}
