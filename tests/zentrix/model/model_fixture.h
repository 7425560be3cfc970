#pragma once
// A current drawing with the module's layer cache and model-space record as
// attaching would leave them, a fresh recording GL, and scripted answers for
// the host's prompts.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entities.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/host/testing.h"
#include "hoxa/selection_set.h"
#include "hoxa/view.h"
#include "support/recording_gl.h"
#include "zentrix/host/module_state.h"
#include "zentrix/host/module_wide_state.h"
#include "zentrix/model/color_resolution.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/tess/geometry_record.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"
#include "zentrix/model/scene_selection.h"
#include "zentrix/view/view_state.h"

namespace zentrix::testing {

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetModuleState();
    recordinggl::reset();
    hxcmdResetForTests();
    hxssResetForTests();
    drawing_ = std::make_unique<HxDbDatabase>(true);
    hxdbSetCurDwg(drawing_.get());
    hxviewResetForTests();
    redLayer_ = addLayer("RED", 1);
    offLayer_ = addLayer("HIDDEN", 3, true);
    createModuleLayerCache();
    moduleLayerCache()->refresh();
    setModelSpaceBlockId(drawing_->modelSpaceId());
    viewState().mode = kWireframe;
    hxcmdSetInputFeeder([this] {
      if (nextAnswer_ >= answers_.size()) return false;
      hxcmdTypeText((answers_[nextAnswer_++] + "\n").c_str());
      return true;
    });
  }

  void TearDown() override {
    resetModuleState();
    hxcmdSetInputFeeder(nullptr);
    hxviewResetForTests();
    hxdbSetCurDwg(nullptr);
    drawing_.reset();
    hxssResetForTests();
    hxcmdResetForTests();
  }

  // Appends the entity to model space (or the given block) and closes it.
  HxDbObjectId add(HxDbEntity* entity, HxDbObjectId space = HxDbObjectId::kNull) {
    HxDbBlockTableRecord* record = nullptr;
    EXPECT_EQ(hxdbOpenObject(record, space.isNull() ? drawing_->modelSpaceId() : space, HxDb::kForWrite),
              Hoxa::eOk);
    HxDbObjectId id;
    EXPECT_EQ(record->appendHxDbEntity(id, entity), Hoxa::eOk);
    entity->close();
    record->close();
    return id;
  }

  template <typename Entity, typename Change>
  void change(HxDbObjectId id, Change apply) {
    Entity* entity = nullptr;
    ASSERT_EQ(hxdbOpenObject(entity, id, HxDb::kForWrite), Hoxa::eOk);
    apply(*entity);
    entity->close();
  }

  // Lines typed, each with Enter, when a prompt runs out of input.
  void answer(std::vector<std::string> lines) {
    answers_ = std::move(lines);
    nextAnswer_ = 0;
  }

  HxDbDatabase& drawing() { return *drawing_; }
  HxDbObjectId redLayer() const { return redLayer_; }
  HxDbObjectId offLayer() const { return offLayer_; }

  static std::vector<DisplayEntity*> sceneEntities() {
    std::vector<DisplayEntity*> entities;
    DisplayEntityList& list = displayScene().entities();
    list.rewind();
    while (DisplayEntity* entity = list.next()) entities.push_back(entity);
    return entities;
  }

  // The primitives recorded for the display entity's list of the mode, as
  // the recording GL would have seen them issued: vertices before the first
  // normal with OpenGL's initial one, colours the record's own or white.
  static std::vector<recordinggl::Primitive> primitivesOf(const DisplayEntity& display, RenderMode mode) {
    std::vector<recordinggl::Primitive> recorded;
    const GeometryRecord* record = display.geometry(mode);
    if (record == nullptr) return recorded;
    const float* positions = record->positions();
    const float* normals = record->normals();
    const RecordedPrimitive* primitives = record->primitives();
    for (std::uint32_t p = 0; p < record->primitiveCount(); ++p) {
      const RecordedPrimitive& primitive = primitives[p];
      recordinggl::Primitive out{primitive.mode, {}, {}, display.listName(mode)};
      const recordinggl::Color color = primitive.ownColor != 0
                                           ? recordinggl::Color{primitive.color[0], primitive.color[1], primitive.color[2], 1.0F}
                                           : recordinggl::Color{1.0F, 1.0F, 1.0F, 1.0F};
      for (std::uint32_t v = primitive.firstVertex; v < primitive.firstVertex + primitive.vertexCount; ++v) {
        const float* at = positions + 3 * v;
        recordinggl::Vec3 normal{0, 0, 1};
        if (normals != nullptr && v >= record->unnormalled()) normal = {normals[3 * v], normals[3 * v + 1], normals[3 * v + 2]};
        out.vertices.push_back({{at[0], at[1], at[2]}, normal, color});
      }
      recorded.push_back(out);
    }
    return recorded;
  }

  // The primitives drawn so far outside any list: what draws issued.
  static std::vector<recordinggl::Primitive> drawnPrimitives() {
    std::vector<recordinggl::Primitive> drawn;
    for (const recordinggl::Primitive& primitive : recordinggl::primitives()) {
      if (primitive.list == 0) drawn.push_back(primitive);
    }
    return drawn;
  }

  // The handles of the scene set's entities, in order.
  static std::vector<long> sceneSetMembers() {
    std::vector<long> handles;
    long length = 0;
    if (hds_sslength(sceneSelection().current, &length) != RTNORM) return handles;
    for (long i = 0; i < length; ++i) {
      hds_name entity;
      hds_ssname(sceneSelection().current, i, entity);
      handles.push_back(entity[0]);
    }
    return handles;
  }

  // The selection prompt's answer for one entity: "#" and its handle.
  static std::string pickAnswer(HxDbObjectId id) {
    hds_name name;
    hxdbGetHdsName(name, id);
    char text[32];
    std::snprintf(text, sizeof text, "#%lX", static_cast<unsigned long>(name[0]));
    return text;
  }

 private:
  HxDbObjectId addLayer(const char* name, int color, bool off = false) {
    HxDbLayerTable* table = nullptr;
    EXPECT_EQ(drawing_->getLayerTable(table, HxDb::kForWrite), Hoxa::eOk);
    auto* layer = new HxDbLayerTableRecord();
    layer->setName(name);
    layer->setColor(HxCmColor(static_cast<int16_t>(color)));
    layer->setIsOff(off);
    HxDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Hoxa::eOk);
    layer->close();
    table->close();
    return id;
  }

  std::unique_ptr<HxDbDatabase> drawing_;
  HxDbObjectId redLayer_;
  HxDbObjectId offLayer_;
  std::vector<std::string> answers_;
  size_t nextAnswer_ = 0;
};

}  // namespace zentrix::testing
