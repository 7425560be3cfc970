// A list that finds its entities by identifier answers as a walk of it
// would: the first entity of the identifier in list order, through every
// removal, change of identifier and refused allocation.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hoxa/memory.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/display_entity_list.h"

namespace zentrix::testing {
namespace {

class StandIn : public DisplayEntity {
 public:
  void build(HxDbEntity*) override {}
};

HxDbObjectId idOf(std::uint64_t handle) { return HxDbObjectId(1, handle); }

// What a walk of the list finds first for the identifier.
DisplayEntity* walkFind(const DisplayEntityList& list, HxDbObjectId id) {
  DisplayEntity* found = nullptr;
  list.forEach([&](DisplayEntity& e) {
    if (found == nullptr && e.objectId() == id) found = &e;
  });
  return found;
}

void expectFindsAsAWalk(const DisplayEntityList& list, std::uint64_t handles) {
  for (std::uint64_t h = 1; h <= handles; ++h) {
    ASSERT_EQ(list.find(idOf(h)), walkFind(list, idOf(h))) << "handle " << h;
  }
}

StandIn* append(DisplayEntityList& list, std::uint64_t handle) {
  auto* entity = new StandIn;
  EXPECT_NE(entity, nullptr);
  entity->setObjectId(idOf(handle));
  list.append(entity);
  return entity;
}

TEST(DisplayEntityIndex, FindsTheFirstOfEachIdentifierThroughRemovalsInAnyOrder) {
  constexpr std::uint64_t kHandles = 700;
  DisplayEntityList list(DisplayEntityList::Lookup::indexed);
  std::vector<StandIn*> entities;
  // Every seventh identifier is admitted twice more, later on.
  for (std::uint64_t h = 1; h <= kHandles; ++h) entities.push_back(append(list, h));
  for (std::uint64_t h = 7; h <= kHandles; h += 7) entities.push_back(append(list, h));
  for (std::uint64_t h = 7; h <= kHandles; h += 7) entities.push_back(append(list, h));
  expectFindsAsAWalk(list, kHandles + 1);
  // A scattered order: runs of the table are closed up at every kind of place.
  for (std::size_t step = 0; step < entities.size(); ++step) {
    const std::size_t i = (step * 389) % entities.size();
    list.remove(entities[i]);
    entities[i] = nullptr;
    if (step % 50 == 0) expectFindsAsAWalk(list, kHandles);
  }
  EXPECT_TRUE(list.empty());
  expectFindsAsAWalk(list, kHandles);
}

TEST(DisplayEntityIndex, AChangedIdentifierIsFiledAmongTheOthersInListOrder) {
  DisplayEntityList list(DisplayEntityList::Lookup::indexed);
  StandIn* a = append(list, 1);
  StandIn* b = append(list, 2);
  StandIn* c = append(list, 1);
  b->setObjectId(idOf(1));
  EXPECT_EQ(list.find(idOf(1)), a);
  EXPECT_EQ(list.find(idOf(2)), nullptr);
  list.remove(a);
  EXPECT_EQ(list.find(idOf(1)), b) << "b lies before c";
  list.remove(b);
  EXPECT_EQ(list.find(idOf(1)), c);
  c->setObjectId(idOf(3));
  EXPECT_EQ(list.find(idOf(1)), nullptr);
  EXPECT_EQ(list.find(idOf(3)), c);
  StandIn* d = append(list, 4);
  d->setObjectId(idOf(3));
  c->setObjectId(idOf(5));
  EXPECT_EQ(list.find(idOf(3)), d);
}

TEST(DisplayEntityIndex, RefusedStorageFallsBackToWalkingAndTheIndexComesBack) {
  constexpr std::uint64_t kHandles = 400;
  DisplayEntityList list(DisplayEntityList::Lookup::indexed);
  std::vector<StandIn*> waiting;
  for (std::uint64_t h = 1; h <= kHandles; ++h) {
    auto* entity = new StandIn;
    ASSERT_NE(entity, nullptr);
    entity->setObjectId(idOf(h));
    waiting.push_back(entity);
  }
  {
    // Every growth of the table is refused while the first half goes in.
    HxMemoryFaultScope refuse(HxMemoryFaultScope::Mode::from, 1);
    for (std::uint64_t h = 0; h < kHandles / 2; ++h) list.append(waiting[h]);
    expectFindsAsAWalk(list, kHandles);
    list.remove(waiting[3]);
    waiting[6]->setObjectId(idOf(5));
    expectFindsAsAWalk(list, kHandles);
  }
  for (std::uint64_t h = kHandles / 2; h < kHandles; ++h) list.append(waiting[h]);
  expectFindsAsAWalk(list, kHandles);
  list.remove(waiting[5]);
  list.remove(waiting[300]);
  expectFindsAsAWalk(list, kHandles);
}

}  // namespace
}  // namespace zentrix::testing
