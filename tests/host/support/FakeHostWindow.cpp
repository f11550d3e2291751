/*
 * Records the host's pop-up edits in one vector of entries per pop-up, so tests can read back
 * texts and checked positions, and queues posted command ids until a test runs them. Each edit
 * checks its position first; out of range, it sets misused and changes nothing. post and runPosted
 * share a queue guarded by postLock_.
 */
#include "FakeHostWindow.h"

void FakeHostWindow::insertEntry(Popup popup, int32_t position, const char* text, uint16_t id, void* data) {
  std::vector<Entry>& entries = popups[popup];
  // Insertion accepts a position equal to the size, which appends: with 3 entries, 3 appends and 4
  // sets misused.
  if (position < 0 || position > static_cast<int32_t>(entries.size())) {
    misused = true;
    return;
  }
  entries.insert(entries.begin() + position, {text, id, data, false});
}

void FakeHostWindow::removeEntry(Popup popup, int32_t position) {
  std::vector<Entry>& entries = popups[popup];
  // Removing needs an existing entry, so the size itself is rejected: with 3 entries, only 0 to 2
  // are accepted.
  if (position < 0 || position >= static_cast<int32_t>(entries.size())) {
    misused = true;
    return;
  }
  entries.erase(entries.begin() + position);
}

void FakeHostWindow::checkEntry(Popup popup, int32_t position, bool checked) {
  std::vector<Entry>& entries = popups[popup];
  if (position < 0 || position >= static_cast<int32_t>(entries.size())) {
    misused = true;
    return;
  }
  entries[static_cast<size_t>(position)].checked = checked;
}

void FakeHostWindow::setEntry(Popup popup, int32_t position, const char* text, uint16_t id) {
  std::vector<Entry>& entries = popups[popup];
  if (position < 0 || position >= static_cast<int32_t>(entries.size())) {
    misused = true;
    return;
  }
  entries[static_cast<size_t>(position)].text = text;
  entries[static_cast<size_t>(position)].id = id;
}

std::vector<std::string> FakeHostWindow::texts(Popup popup) const {
  std::vector<std::string> out;
  for (const Entry& e : popups[popup]) out.push_back(e.text);
  return out;
}

std::vector<int32_t> FakeHostWindow::checked(Popup popup) const {
  std::vector<int32_t> out;
  // Reports indices as they stand now, so an earlier insert or remove shifts them.
  for (size_t i = 0; i < popups[popup].size(); ++i)
    if (popups[popup][i].checked) out.push_back(static_cast<int32_t>(i));
  return out;
}

void FakeHostWindow::post(uint16_t id) {
  std::lock_guard<std::mutex> lock(postLock_);
  posted_.push_back(id);
}

std::vector<ZR_error> FakeHostWindow::runPosted(ZR_Host& host) {
  std::vector<uint16_t> ids;
  {
    std::lock_guard<std::mutex> lock(postLock_);
    // Swapping empties the queue under the lock, so the commands then run without it. A command
    // that posts again lands in the next runPosted, not this loop.
    ids.swap(posted_);
  }
  std::vector<ZR_error> results;
  for (uint16_t id : ids) results.push_back(host.command(id));
  return results;
}
