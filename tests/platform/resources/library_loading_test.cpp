// Loading libraries by name, reference counts and module handles.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/library.h"
#include "platform/resources.h"
#include "support/test_paths.h"

namespace {

using AnswerFunction = int (*)();

// A failed call returns length 0, so an unknown module gives an empty string.
std::string fileNameOf(HMODULE module) {
  char buffer[4096];
  const DWORD length = GetModuleFileName(module, buffer, sizeof buffer);
  return std::string(buffer, length);
}

TEST(LibraryLoading, DllNamesMapToSharedObjectsBesideTheProgram) {
  HMODULE module = LoadLibrary("testres.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(fileNameOf(module), zxtest::binDir() + "/testres.so");
  auto answer = reinterpret_cast<AnswerFunction>(GetProcAddress(module, "testresAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(module, "noSuchFunction"), nullptr);
  // Other spellings of the same library name the same record.
  EXPECT_EQ(LoadLibrary("testres.DLL"), module) << "the extension maps in any case";
  EXPECT_EQ(LoadLibrary("testres.so"), module);
  EXPECT_EQ(LoadLibrary((zxtest::binDir() + "/testres.dll").c_str()), module);
  EXPECT_EQ(GetModuleHandle("testres.dll"), module);
  // Four successful LoadLibrary calls were made above, each adding a reference; GetModuleHandle
  // adds none. Leaving one behind would break the next test, which starts by expecting the library
  // not to be loaded.
  for (int reference = 0; reference < 4; ++reference) EXPECT_TRUE(FreeLibrary(module));
}

TEST(LibraryLoading, LastFreeUnloadsAndLaterCallsFailCleanly) {
  // Holds only if the tests run before this one in the same process have given back all their
  // references.
  EXPECT_EQ(GetModuleHandle("testres.dll"), nullptr);
  HMODULE first = LoadLibrary("testres.dll");
  HMODULE second = LoadLibrary("testres.dll");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetModuleHandle("testres.dll"), first) << "one reference is still held";
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetModuleHandle("testres.dll"), nullptr);
  // The handle is stale now. Its record still exists but is unloaded, so these calls report
  // failure, and a later load returns the same handle.
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetProcAddress(first, "testresAnswer"), nullptr);
  EXPECT_EQ(fileNameOf(first), "");
  // Loading again revives the same record.
  EXPECT_EQ(LoadLibrary("testres.dll"), first);
  EXPECT_TRUE(FreeLibrary(first));
}

TEST(LibraryLoading, MissingLibrariesAndBadArguments) {
  EXPECT_EQ(LoadLibrary("no_such_library.dll"), nullptr);
  EXPECT_EQ(LoadLibrary(""), nullptr);
  EXPECT_EQ(LoadLibrary(nullptr), nullptr);
  EXPECT_EQ(GetModuleHandle("no_such_library.dll"), nullptr);
  EXPECT_EQ(GetModuleHandle("testres_bare.dll"), nullptr) << "present on disk but never loaded";
  EXPECT_FALSE(FreeLibrary(nullptr));
  // An arbitrary value that no load returned must be refused, not followed as a pointer.
  EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(0x1234)));
  // The program's own handle is valid but was not obtained by loading, so it cannot be freed.
  EXPECT_FALSE(FreeLibrary(GetModuleHandle(nullptr)));
  EXPECT_EQ(GetProcAddress(nullptr, "testresAnswer"), nullptr);
  // The buffer starts with text so that the check below shows a failed call emptying it.
  char buffer[8] = "x";
  EXPECT_EQ(GetModuleFileName(reinterpret_cast<HMODULE>(0x1234), buffer, sizeof buffer), 0u);
  EXPECT_STREQ(buffer, "");
}

TEST(LibraryLoading, AddedFoldersAreSearchedAfterTheProgramsOwn) {
  // The process id keeps runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("pf_libs_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(zxtest::binDir() + "/testres.so", folder / "elsewhere.so",
                             std::filesystem::copy_options::overwrite_existing);
  // Fails before the folder is added, which shows that the later success comes from
  // pfAddLibraryFolder.
  EXPECT_EQ(LoadLibrary("elsewhere.dll"), nullptr);
  pfAddLibraryFolder((folder.string() + "/").c_str());
  HMODULE module = LoadLibrary("elsewhere.dll");
  ASSERT_NE(module, nullptr);
  // The folder was added with a trailing slash, yet the reported path has a single separator.
  EXPECT_EQ(fileNameOf(module), (folder / "elsewhere.so").string());
  EXPECT_EQ(GetModuleHandle("elsewhere.dll"), module);
  EXPECT_TRUE(FreeLibrary(module));
  // The copy is deleted only after the library has been released.
  std::filesystem::remove_all(folder);
}

// Exists for its address, which lies in the test program itself and not in a library.
int functionOfTheProgram() { return 1; }

TEST(LibraryLoading, ModuleHandlesFromAddressesAndTheProgram) {
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(GetModuleHandleFromAddress(reinterpret_cast<const void*>(&functionOfTheProgram)), program);
  EXPECT_EQ(fileNameOf(nullptr), fileNameOf(program));
  EXPECT_EQ(std::filesystem::path(fileNameOf(program)).filename(), "test_platform_resources");

  HMODULE module = LoadLibrary("testres.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetModuleHandleFromAddress(GetProcAddress(module, "testresAnswer")), module);
  // A library loaded by someone else (the platform library, here) gets a record too.
  HMODULE platform = GetModuleHandleFromAddress(reinterpret_cast<const void*>(&LoadLibrary));
  ASSERT_NE(platform, nullptr);
  EXPECT_NE(platform, program);
  EXPECT_EQ(std::filesystem::path(fileNameOf(platform)).filename(), "libplatform.so");
  EXPECT_EQ(GetModuleHandle("libplatform.so"), platform);
  // Looking a module up by address gives a handle but no reference, so there is nothing to free.
  EXPECT_FALSE(FreeLibrary(platform)) << "not loaded through LoadLibrary";
  EXPECT_EQ(GetModuleHandleFromAddress(nullptr), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(LibraryLoading, FileNameIsTruncatedIntoSmallBuffers) {
  HMODULE module = LoadLibrary("testres.dll");
  ASSERT_NE(module, nullptr);
  const std::string full = fileNameOf(module);
  char small[6];
  // Six bytes hold five characters and the terminator, and the returned length is what was
  // written, not the full length.
  EXPECT_EQ(GetModuleFileName(module, small, sizeof small), 5u);
  EXPECT_EQ(std::string(small), full.substr(0, 5));
  EXPECT_EQ(GetModuleFileName(module, small, 0), 0u);
  EXPECT_TRUE(FreeLibrary(module));
}

}  // namespace
