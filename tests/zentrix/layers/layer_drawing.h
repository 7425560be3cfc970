#pragma once
// A drawing made current for the layer cache tests, with helpers to add and
// change layers and paper-space viewports the way host commands would.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_viewport.h"
#include "hoxa/hds.h"
#include "hoxa/host/testing.h"
#include "hoxa/memory.h"
#include "hoxa/view.h"

namespace zentrix::testing {

struct LayerSpec {
  const char* name;
  int colorIndex = 7;
  bool frozen = false;
  bool off = false;
};

class NameReplacingFiler : public HxDbMemoryFiler {
 public:
  explicit NameReplacingFiler(const char* name) : name_(name) {}
  Hoxa::ErrorStatus readString(char** text) override {
    char* stored = nullptr;
    const Hoxa::ErrorStatus status = HxDbMemoryFiler::readString(&stored);
    hoxa_free(stored);
    *text = status == Hoxa::eOk ? hoxa__strdup(name_) : nullptr;
    return status;
  }

 private:
  const char* name_;
};

class LayerDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    drawing_ = std::make_unique<HxDbDatabase>(true);
    hxdbSetCurDwg(drawing_.get());
    // With this drawing current, so that the views forget the last one.
    hxviewResetForTests();
  }
  void TearDown() override {
    // The host's views refer to the drawing until they are reset.
    hxviewResetForTests();
    hxdbSetCurDwg(nullptr);
    drawing_.reset();
  }

  HxDbDatabase& drawing() { return *drawing_; }

  HxDbObjectId layerId(const char* name) {
    HxDbLayerTable* table = nullptr;
    EXPECT_EQ(drawing().getLayerTable(table, HxDb::kForRead), Hoxa::eOk);
    HxDbObjectId id;
    if (table != nullptr) {
      table->getAt(name, id, false);
      table->close();
    }
    return id;
  }

  HxDbObjectId addLayer(const LayerSpec& spec) {
    HxDbLayerTable* table = nullptr;
    EXPECT_EQ(drawing().getLayerTable(table, HxDb::kForWrite), Hoxa::eOk);
    auto* layer = new HxDbLayerTableRecord();
    EXPECT_EQ(layer->setName(spec.name), Hoxa::eOk) << spec.name;
    layer->setColor(HxCmColor(static_cast<int16_t>(spec.colorIndex)));
    layer->setIsFrozen(spec.frozen);
    layer->setIsOff(spec.off);
    HxDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Hoxa::eOk) << spec.name;
    layer->close();
    table->close();
    return id;
  }

  // Opens the layer for write, lets change alter it and closes it, so that
  // the drawing's reactors hear of the change.
  template <typename Change>
  void changeLayer(HxDbObjectId id, Change change) {
    HxDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(hxdbOpenObject(layer, id, HxDb::kForWrite), Hoxa::eOk);
    change(*layer);
    layer->close();
  }

  // Gives the layer a name the editor refuses but a drawing file may carry:
  // its fields are written out and read back with the name replaced.
  void renameAsReadFromFile(HxDbObjectId id, const char* name) {
    NameReplacingFiler filer(name);
    HxDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(hxdbOpenObject(layer, id, HxDb::kForWrite), Hoxa::eOk);
    ASSERT_EQ(layer->dwgOutFields(&filer), Hoxa::eOk);
    filer.rewind();
    EXPECT_EQ(layer->dwgInFields(&filer), Hoxa::eOk);
    const char* given = nullptr;
    layer->getName(given);
    EXPECT_STREQ(given, name);
    layer->close();
  }

  // A paper-space layout with a floating viewport per list of frozen
  // layers; answers the viewports' numbers. The first one is current.
  std::vector<int> layoutWithViewports(std::initializer_list<std::initializer_list<HxDbObjectId>> frozenPerViewport) {
    setVariable("TILEMODE", 0);
    std::vector<int> numbers;
    double left = 0.0;
    for (const auto& frozen : frozenPerViewport) {
      const int number = hxviewAddFloatingViewport(HxGePoint2d(left, 0.0), HxGePoint2d(left + 4.0, 4.0));
      EXPECT_NE(number, 0);
      freezeInViewport(number, frozen);
      numbers.push_back(number);
      left += 5.0;
    }
    if (!numbers.empty()) setVariable("CVPORT", numbers.front());
    return numbers;
  }

  // Freezes the layers in the paper-space viewport entity of that number,
  // made when the host did not make one itself.
  void freezeInViewport(int number, std::initializer_list<HxDbObjectId> frozen) {
    HxDbBlockTable* blocks = nullptr;
    ASSERT_EQ(drawing().getBlockTable(blocks, HxDb::kForRead), Hoxa::eOk);
    HxDbBlockTableRecord* paper = nullptr;
    ASSERT_EQ(blocks->getAt(HXDB_PAPER_SPACE, paper, HxDb::kForWrite), Hoxa::eOk);
    blocks->close();
    HxDbViewport* viewport = findViewport(*paper, number);
    if (viewport == nullptr) {
      viewport = new HxDbViewport();
      EXPECT_EQ(paper->appendHxDbEntity(viewport), Hoxa::eOk);
      viewport->setNumber(static_cast<int16_t>(number));
    }
    for (HxDbObjectId layer : frozen) EXPECT_EQ(viewport->freezeLayerInViewport(layer), Hoxa::eOk);
    viewport->close();
    paper->close();
  }

  static void setVariable(const char* name, int value) {
    resbuf setting{};
    setting.type = RTSHORT;
    setting.value.int16 = static_cast<int16_t>(value);
    ASSERT_EQ(hds_setvar(name, &setting), RTNORM) << name << " := " << value;
  }

 private:
  // Open for write, or null.
  static HxDbViewport* findViewport(const HxDbBlockTableRecord& paper, int number) {
    HxDbBlockTableRecordIterator* entities = nullptr;
    if (paper.newIterator(entities) != Hoxa::eOk) return nullptr;
    HxDbViewport* found = nullptr;
    for (; !entities->done(); entities->step()) {
      HxDbEntity* entity = nullptr;
      if (entities->getEntity(entity, HxDb::kForWrite) != Hoxa::eOk) continue;
      HxDbViewport* viewport = HxDbViewport::cast(entity);
      if (viewport != nullptr && viewport->number() == number) {
        found = viewport;
        break;
      }
      entity->close();
    }
    delete entities;
    return found;
  }

  std::unique_ptr<HxDbDatabase> drawing_;
};

}  // namespace zentrix::testing
