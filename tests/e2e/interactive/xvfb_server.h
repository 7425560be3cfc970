#pragma once
// A virtual X server of the test's own, on a display number it chooses itself
// so that parallel tests do not meet.
#include <sys/types.h>

#include <string>

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // False with the reason when there is no Xvfb or it did not come up.
  bool start(std::string& why);
  // ":N", once started.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
