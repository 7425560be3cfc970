#pragma once
// Block references and dimensions draw the entities of a block table record
// through one shared block definition per record, kept in the scene's block
// definition cache: the block is tessellated once, whatever the number of
// references and the depth of nesting, and each reference adds a matrix.
#include <array>

#include "hoxa/db_object_id.h"
#include "hoxa/geometry.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/display_entity_list.h"

namespace zentrix {

// The shared display object of one block table record. Its identifier is the
// record's; it has no display list of its own, only its children: the
// display entities of the record's ordinary entities, then those of its
// nested block references.
class BlockDefinitionDisplay final : public DisplayEntity {
 public:
  explicit BlockDefinitionDisplay(HxDbObjectId blockId);
  ~BlockDefinitionDisplay() override;

  // Makes the children anew from the record (the argument is ignored).
  void build(HxDbEntity* entity) override;
  void deleteLists() override;
  void draw() override;
  // A definition opens its block table record, not an entity.
  void rebuild() override { build(nullptr); }
  // Takes the reactors off the children's host entities too.
  bool detachFromHost() override;

  DisplayEntityList& children() { return children_; }
  DisplayEntityList& nestedReferences() { return nestedReferences_; }

 private:
  DisplayEntityList children_;
  DisplayEntityList nestedReferences_;
  // Set while the definition is built or drawn, so that a block that
  // references itself, directly or through others, is not entered again.
  bool entered_ = false;
};

// A reference draws its block through the block's shared definition, and
// after it the reference's own attributes (texts in world coordinates). An
// array of references (rows and columns) draws the one definition once per
// copy, each placed by the first's placement moved by the copy's offset.
class BlockReferenceDisplay final : public DisplayEntity {
 public:
  BlockReferenceDisplay() = default;
  ~BlockReferenceDisplay() override;

  void build(HxDbEntity* entity) override;
  void draw() override;
  void deleteLists() override;
  // Takes the reactors off the attributes' host entities too.
  bool detachFromHost() override;
  DisplayEntityList& attributes() { return attributes_; }

  HxDbObjectId blockId() const { return blockId_; }
  // The first copy's, in OpenGL column order.
  const std::array<double, 16>& placement() const { return placement_; }
  // Copies of an array: columns along the column step, rows along the row
  // step (world vectors); 1 by 1 for a single reference.
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const HxGeVector3d& columnStep() const { return columnStep_; }
  const HxGeVector3d& rowStep() const { return rowStep_; }

 private:
  void drawCopy(const HxGeVector3d& offset) const;
  void drawAttributesOfCopy(const HxGeVector3d& offset);

  std::array<double, 16> placement_{};
  HxDbObjectId blockId_;
  int columns_ = 1;
  int rows_ = 1;
  HxGeVector3d columnStep_{0, 0, 0};
  HxGeVector3d rowStep_{0, 0, 0};
  DisplayEntityList attributes_;
};

class DimensionDisplay final : public DisplayEntity {
 public:
  DimensionDisplay() = default;

  void build(HxDbEntity* entity) override;
  void draw() override;

  HxDbObjectId blockId() const { return blockId_; }
  const HxGeVector3d& normal() const { return normal_; }
  const HxGePoint3d& blockPosition() const { return blockPosition_; }

 private:
  HxDbObjectId blockId_;
  HxGeVector3d normal_{0, 0, 0};
  HxGePoint3d blockPosition_{0, 0, 0};
};

// The placement of a block: the block transform with its translation
// replaced by t - L·B (L the transform without translation, B the block's
// base point), in OpenGL column order.
std::array<double, 16> blockPlacement(const HxGeMatrix3d& blockTransform, const HxGePoint3d& basePoint);

// The rotation of a dimension's object coordinate system, columns X, Y and
// the normal, in OpenGL column order.
std::array<double, 16> dimensionRotation(const HxGeVector3d& normal);

// Finds the definition of the block in the cache and builds it when its
// current list is stale, or makes, attaches and builds a new one.
void ensureBlockDefinition(HxDbObjectId blockId);
// Draws the cached definition of the block, if there is one still there.
void drawBlockDefinition(HxDbObjectId blockId);

}  // namespace zentrix
