#include "Utils/CurlDriver.h"

#include <winsock2.h>
#include <windows.h>

namespace {

// The longest single wait. Network events fire once until the socket is read
// or written again, so one that came while curl looked the other way could be
// missed: after this long curl checks the socket itself.
constexpr long kMaxWaitMs = 100;

constexpr long kNetworkEvents = FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE;

}  // namespace

CurlDriver::~CurlDriver() {
  // Closes the cached connections through OnCloseSocket, so before the event.
  if (multi_) curl_multi_cleanup(multi_);
  if (event_) CloseHandle(static_cast<HANDLE>(event_));
}

bool CurlDriver::Start() {
  // Resetting itself as a wait ends, before curl reads or writes: whatever
  // happens after that sets it again.
  if (!event_) event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!event_) return false;
  if (!multi_) {
    multi_ = curl_multi_init();
    if (!multi_) return false;
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlDriver::OnSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlDriver::OnTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
  }
  return true;
}

CURLcode CurlDriver::Run(CURL* handle) {
  if (!Start()) return CURLE_FAILED_INIT;
  watched_ = CURL_SOCKET_BAD;
  wanted_ = CURL_POLL_NONE;
  timer_set_ = false;
  handle_ = handle;
  sent_ = 0;
  curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, &CurlDriver::OnCloseSocket);
  curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, this);
  CURLMcode added = curl_multi_add_handle(multi_, handle);
  if (added != CURLM_OK) return added == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;

  // Only curl's own word ends a transfer well.
  CURLcode result = CURLE_FAILED_INIT;
  int running = 1;
  while (running > 0 && Step(running)) {
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == handle) result = message->data.result;
  }
  curl_multi_remove_handle(multi_, handle);
  return result;
}

bool CurlDriver::Step(int& running) {
  long wait_ms = kMaxWaitMs;
  if (timer_set_) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    if (left.count() < wait_ms) wait_ms = left.count() > 0 ? static_cast<long>(left.count()) : 0;
  }
  curl_socket_t socket = CURL_SOCKET_TIMEOUT;
  int ready = 0;
  if (watched_ != CURL_SOCKET_BAD && SentSinceLastStep()) {
    // A socket is signalled writable only after a write found it full: one
    // that took the last piece of the body is written to again at once.
    socket = watched_;
    ready = CURL_CSELECT_OUT;
  } else if (wait_ms > 0 && watched_ == CURL_SOCKET_BAD) {
    // Nothing to watch yet, such as while a host name is being resolved.
    Sleep(static_cast<DWORD>(wait_ms));
  } else if (wait_ms > 0) {
    TieToEvent();
    socket = watched_;
    if (WaitForSingleObject(static_cast<HANDLE>(event_), static_cast<DWORD>(wait_ms)) == WAIT_OBJECT_0) {
      if (wanted_ & CURL_POLL_IN) ready |= CURL_CSELECT_IN;
      if (wanted_ & CURL_POLL_OUT) ready |= CURL_CSELECT_OUT;
    }
    // On a time-out `ready` stays 0, and curl checks the socket itself.
  }
  // curl also runs every timer that is due, whichever socket it is given.
  return curl_multi_socket_action(multi_, socket, ready, &running) == CURLM_OK;
}

bool CurlDriver::SentSinceLastStep() {
  if (!(wanted_ & CURL_POLL_OUT)) return false;
  curl_off_t sent = 0;
  if (curl_easy_getinfo(handle_, CURLINFO_SIZE_UPLOAD_T, &sent) != CURLE_OK || sent == sent_) return false;
  sent_ = sent;
  return true;
}

void CurlDriver::TieToEvent() {
  if (tied_ == watched_) return;
  if (WSAEventSelect(watched_, static_cast<HANDLE>(event_), kNetworkEvents) == 0) tied_ = watched_;
}

int CurlDriver::OnSocket(CURL*, curl_socket_t socket, int what, void* driver, void*) {
  auto* self = static_cast<CurlDriver*>(driver);
  if (what == CURL_POLL_REMOVE) {
    if (self->watched_ == socket) {
      self->watched_ = CURL_SOCKET_BAD;
      self->wanted_ = CURL_POLL_NONE;
    }
  } else {
    self->watched_ = socket;
    self->wanted_ = what;
  }
  return 0;
}

int CurlDriver::OnTimer(CURLM*, long timeout_ms, void* driver) {
  // The time is counted from now, and curl tells it again only when it
  // changes.
  auto* self = static_cast<CurlDriver*>(driver);
  self->timer_set_ = timeout_ms >= 0;
  if (self->timer_set_) self->deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  return 0;
}

int CurlDriver::OnCloseSocket(void* driver, curl_socket_t socket) {
  auto* self = static_cast<CurlDriver*>(driver);
  // Its number may come back with the next socket, which must be tied anew.
  if (self->tied_ == socket) self->tied_ = CURL_SOCKET_BAD;
  if (self->watched_ == socket) self->watched_ = CURL_SOCKET_BAD;
  return closesocket(socket);
}
