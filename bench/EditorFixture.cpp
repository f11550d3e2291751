#include "EditorFixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

EditorFixture::EditorFixture(ZR_Win& window) {
  app.build();
  app.attach(&window);
}

EditorFixture::~EditorFixture() {
  app.detach();
  // destroy writes a "NULL WIDGET" line per empty slot; keep them out of the results.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int sink = open("/dev/null", O_WRONLY);
  dup2(sink, STDOUT_FILENO);
  app.destroy();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(sink);
  close(saved);
}
