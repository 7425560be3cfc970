/*
 * Checks how texts are loaded by id, through loadText, which returns a shared buffer, and through
 * loadLocalName, which returns a block the caller releases with hoxa_free. The fixture points the
 * loader at the module's instance before each test and sets it back to null afterwards. Single
 * tests switch to the library of long texts or refuse storage, and live block counts taken before
 * and after show whether a name was left allocated.
 */
#include "zentrix/resources/text_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "hoxa/memory.h"
#include "platform/library.h"
#include "tests/support/test_paths.h"
#include "tests/zentrix/resources/long_texts.h"
#include "zentrix/resources/module_resources.h"

namespace zentrix {
namespace {

// Ids the module has no text for, between, around and far beyond its own.
constexpr UINT kMissingIds[] = {0, 9, 18, 50, 65535, 0xFFFFFFFFu};

class TextLoader : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(moduleInstance(), nullptr);
    setResourceInstance(moduleInstance());
  }
  // This runs even after a failed assertion, so an instance chosen by one test does not carry over
  // into the next.
  void TearDown() override { setResourceInstance(nullptr); }
};

TEST_F(TextLoader, LoadsEveryModuleTextFromTheModule) {
  const HxMemoryStats before = hoxa_memoryStats();
  for (const StringResource& entry : moduleStrings()) {
    SCOPED_TRACE(entry.id);
    EXPECT_EQ(std::string(loadText(entry.id)), entry.text);
    char* name = loadLocalName(entry.id);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name), entry.text);
    // The block holds the text and its terminating zero and nothing more: "ZxZoom" takes 7 bytes.
    EXPECT_EQ(hoxa__msize(name), std::string(entry.text).size() + 1);
    hoxa_free(name);
  }
  EXPECT_EQ(hoxa_memoryStats().liveBlocks, before.liveBlocks);
}

TEST_F(TextLoader, MissingTextsAreEmptyOrNull) {
  for (const UINT id : kMissingIds) {
    SCOPED_TRACE(id);
    // A text loaded just before must not show through the shared buffer.
    ASSERT_STRNE(loadText(1), "");
    EXPECT_STREQ(loadText(id), "");
    EXPECT_EQ(loadLocalName(id), nullptr);
  }
}

TEST_F(TextLoader, TextsShareOneBufferThatTheNextLoadOverwrites) {
  const char* first = loadText(1);
  const char* second = loadText(21);
  // Both calls return the same address, so first now reads as text 21 instead of "ZxRedraw". A
  // caller that needs a text beyond the next load has to copy it.
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "3D Graphics");
}

TEST_F(TextLoader, RefusedStorageGivesNoLocalName) {
  const HxMemoryStats before = hoxa_memoryStats();
  {
    HxMemoryFaultScope refuse(HxMemoryFaultScope::Mode::from, 1);
    EXPECT_EQ(loadLocalName(1), nullptr);
  }
  EXPECT_EQ(hoxa_memoryStats().liveBlocks, before.liveBlocks);
}

TEST_F(TextLoader, CutsTextsAfter255Characters) {
  const HMODULE library = LoadLibrary((zxtest::binDir() + "/" + test::kLongTextsLibrary).c_str());
  ASSERT_NE(library, nullptr);
  setResourceInstance(library);
  for (const auto& entry : test::kLongTexts) {
    SCOPED_TRACE(entry.length);
    // substr leaves a text within the limit whole. With the 255 of the test's name, the lengths
    // 254, 255, 256 and 1000 become 254, 255, 255 and 255.
    const std::string expected = test::longText(entry.length).substr(0, kMaxTextLength);
    EXPECT_EQ(std::string(loadText(entry.id)), expected);
    char* name = loadLocalName(entry.id);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name), expected);
    hoxa_free(name);
  }
  // The loader has to let go of the library before it is unloaded, or it would keep a stale
  // handle.
  setResourceInstance(nullptr);
  FreeLibrary(library);
}

TEST_F(TextLoader, NullResourceInstanceMeansTheModule) {
  setResourceInstance(nullptr);
  EXPECT_EQ(resourceInstance(), moduleInstance());
  EXPECT_STREQ(loadText(4), "ZxZoom");
}

}  // namespace
}  // namespace zentrix
