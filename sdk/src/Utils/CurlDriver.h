#pragma once

#include <curl/curl.h>

#include <chrono>

// Runs one libcurl easy handle at a time through a multi handle of its own,
// whose connection cache keeps a connection alive for the next transfer.
//
// curl_easy_perform waits for its socket through five Winsock calls each
// time (event selection, a poll, an event wait, enumeration, deselection),
// and under Wine each is a round trip to the wine server. Here a socket is
// tied to one event for as long as it is open, so a wait is one event wait,
// and curl is told which way the socket is ready instead of polling it again.
//
// The waits are plain event waits on purpose, never select(): a game whose
// sender thread waited in select() now and then hung in its own exit under
// Wine.
class CurlDriver {
 public:
  CurlDriver() = default;
  ~CurlDriver();
  CurlDriver(const CurlDriver&) = delete;
  CurlDriver& operator=(const CurlDriver&) = delete;

  // Runs the transfer of a handle whose options are all set, to its end,
  // and gives its result; the handle leaves the multi handle again. Adds the
  // close-socket option through which the driver follows the sockets.
  CURLcode Run(CURL* handle);

 private:
  static int OnSocket(CURL* handle, curl_socket_t socket, int what, void* driver, void* socket_data);
  static int OnTimer(CURLM* multi, long timeout_ms, void* driver);
  static int OnCloseSocket(void* driver, curl_socket_t socket);

  bool Start();
  // Waits for the watched socket or curl's next deadline, then lets curl go
  // on; false when the multi handle failed.
  bool Step(int& running);
  void TieToEvent();
  // True when curl wants to write and has sent more of the body since the
  // last time this was asked.
  bool SentSinceLastStep();

  CURLM* multi_ = nullptr;
  CURL* handle_ = nullptr;  // the transfer running
  curl_off_t sent_ = 0;     // how much of its body had gone out
  void* event_ = nullptr;  // HANDLE of an auto-reset event
  curl_socket_t watched_ = CURL_SOCKET_BAD;  // the socket curl wants watched
  int wanted_ = CURL_POLL_NONE;              // CURL_POLL_IN, _OUT or _INOUT
  curl_socket_t tied_ = CURL_SOCKET_BAD;     // the open socket tied to event_
  bool timer_set_ = false;                   // curl has a timer running
  std::chrono::steady_clock::time_point deadline_;  // when it is due
};
