#pragma once
// Loading extension modules. A module is a shared library exporting three
// C functions:
//   void _SethxrxPtp(void)            called once, right after loading
//   int32_t hxrxGetApiVersion(void)   must answer HX_API_VERSION
//   int hxrxEntryPoint(int message, void* argument)
// The host sends the entry messages below: HX_MSG_INIT once the drawing
// window exists, HX_MSG_LOAD_DWG for each drawing loaded (the first one right
// after HX_MSG_INIT), HX_MSG_INVOKE for each call of a function the module
// defined with hds_defun, HX_MSG_UNLOAD_DWG before a drawing goes and
// HX_MSG_UNLOAD before the library is released.
#include <stdint.h>

#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "platform/types.h"

constexpr int32_t HX_API_VERSION = 0x000D0004;

enum HxEntryMessage : int {
  HX_MSG_INIT = 1,
  HX_MSG_UNLOAD = 2,
  HX_MSG_LOAD_DWG = 3,
  HX_MSG_UNLOAD_DWG = 4,
  HX_MSG_INVOKE = 5,
};

#define HX_EXPORT_SET_PTP "_SethxrxPtp"
#define HX_EXPORT_API_VERSION "hxrxGetApiVersion"
#define HX_EXPORT_ENTRY_POINT "hxrxEntryPoint"

using HxSetPtpFunction = void (*)();
using HxApiVersionFunction = int32_t (*)();

class HxModule {
 public:
  // Loads the library through the platform's loader, calls _SethxrxPtp and
  // checks the version. Returns nullptr with a message in *error when the
  // file cannot be loaded, lacks an export or is built for another version
  // (then it is released again). No entry message is sent yet.
  static HxModule* load(const char* path, std::string* error);
  // A module whose entry point lives in the process already (tests).
  static HxModule* fromEntryPoint(const char* name, HxEntryFunction entry);
  // Sends HX_MSG_UNLOAD_DWG for every drawing still announced, HX_MSG_UNLOAD,
  // drops its functions and releases the library.
  ~HxModule();
  HxModule(const HxModule&) = delete;
  HxModule& operator=(const HxModule&) = delete;

  // HX_MSG_INIT (once).
  void initialize();
  // HX_MSG_LOAD_DWG / HX_MSG_UNLOAD_DWG with the database as argument.
  void drawingLoaded(void* database);
  void drawingUnloading(void* database);
  // Any entry message, with hds_defun acting for this module meanwhile.
  int send(int message, void* argument);

  const std::string& path() const { return path_; }
  HMODULE library() const { return library_; }
  HxEntryFunction entryPoint() const { return entry_; }

 private:
  HxModule(std::string path, HMODULE library, HxEntryFunction entry);
  std::string path_;
  HMODULE library_;
  HxEntryFunction entry_;
  bool initialized_ = false;
  std::vector<void*> drawings_;
};
