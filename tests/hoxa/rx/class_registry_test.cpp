/*
 * Checks run-time class descriptions and the dictionary that holds them. Descriptors are compared
 * by address, so a lookup by name and a class's own desc() must lead to the same object, and casts
 * and ancestry follow the parent links between descriptors. Tests also add classes while the
 * program runs, both as an extension module would and as a late host class. The registry is shared
 * by the process, so the module test removes the class it registered.
 */
#include <gtest/gtest.h>

#include "hoxa/db_dictionary.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/rx_dictionary.h"
#include "hoxa/rx_object.h"

namespace {

HxRxDictionary* classDictionary() { return HxRxDictionary::cast(hxrxSysRegistry()->at("ClassDictionary")); }

TEST(ClassRegistry, HoldsEveryHostClassWithItsAncestry) {
  HxRxDictionary* classes = classDictionary();
  ASSERT_NE(classes, nullptr);
  for (const char* name : {"HxRxObject", "HxDbObject", "HxDbDictionary", "HxDbEntity", "HxDbLayerTableRecord",
                           "HxDbBlockTableRecord", "HxEdCommandStack", "HxEditor", "HxEditorReactor",
                           "HxTransactionManager", "HxTransactionReactor", "HxDbDatabaseReactor"}) {
    EXPECT_NE(HxRxClass::cast(classes->at(name)), nullptr) << name;
  }
  HxRxClass* layerRecord = hxrxFindClass("HxDbLayerTableRecord");
  ASSERT_EQ(layerRecord, HxDbLayerTableRecord::desc());
  EXPECT_TRUE(layerRecord->isDerivedFrom(hxrxFindClass("HxDbSymbolTableRecord")));
  EXPECT_TRUE(layerRecord->isDerivedFrom(HxDbObject::desc()));
  // Ancestry goes upward only: a sibling branch does not count, nor does a parent derive from its
  // child.
  EXPECT_FALSE(layerRecord->isDerivedFrom(HxDbDictionary::desc()));
  EXPECT_FALSE(HxDbObject::desc()->isDerivedFrom(layerRecord));
}

TEST(ClassRegistry, CastAndKindFollowTheDescriptors) {
  HxDbLayerTableRecord record;
  HxRxObject* object = &record;
  EXPECT_TRUE(object->isKindOf(HxDbObject::desc()));
  EXPECT_EQ(HxDbSymbolTableRecord::cast(object), &record);
  EXPECT_EQ(HxDbDictionary::cast(object), nullptr);
  EXPECT_EQ(object->isA(), HxDbLayerTableRecord::desc());
  EXPECT_EQ(object->queryInterface(HxDbDictionary::desc()), nullptr);
}

// A class whose descriptor exists only after registration at run time. The static pointer must be
// set before isA() is asked of an instance, or it returns null.
class ModuleDictionary : public HxDbDictionary {
 public:
  static HxRxClass* descriptor;
  HxRxClass* isA() const override { return descriptor; }
};
HxRxClass* ModuleDictionary::descriptor = nullptr;

TEST(ClassRegistry, ModuleClassIsRegisteredMadeAndRemoved) {
  HxRxClass* cls = newHxRxClass("TestModuleDictionary", "HxDbDictionary", 1,
                                []() -> HxRxObject* { return new ModuleDictionary(); }, "TESTMODULEDICT",
                                "\"Test\"");
  ASSERT_NE(cls, nullptr);
  ModuleDictionary::descriptor = cls;
  EXPECT_EQ(hxrxFindClass("TestModuleDictionary"), cls);
  EXPECT_STREQ(cls->dxfName(), "TESTMODULEDICT");
  EXPECT_STREQ(cls->appName(), "\"Test\"");
  EXPECT_EQ(cls->classFlags(), 1);
  EXPECT_EQ(cls->myParent(), HxDbDictionary::desc());

  // The factory passed at registration makes the object, and the caller owns it.
  HxRxObject* made = cls->create();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(HxDbDictionary::cast(made), nullptr);
  delete made;

  // Three refusals, each giving null: a name already taken, a parent that is not registered, and
  // an empty name.
  EXPECT_EQ(newHxRxClass("TestModuleDictionary", "HxDbDictionary", 1, nullptr, "", ""), nullptr);
  EXPECT_EQ(newHxRxClass("TestOrphan", "NoSuchParent", 0, nullptr, "", ""), nullptr);
  EXPECT_EQ(newHxRxClass("", "HxDbObject", 0, nullptr, "", ""), nullptr);

  EXPECT_EQ(hxrxRemoveClass("TestModuleDictionary"), Hoxa::eOk);
  EXPECT_EQ(hxrxFindClass("TestModuleDictionary"), nullptr);
  // A second removal reports that the class is gone.
  EXPECT_EQ(hxrxRemoveClass("TestModuleDictionary"), Hoxa::eClassNotFound);
}

TEST(RxDictionary, OwnsEntriesAndHandsBackWhatLeaves) {
  HxRxDictionary dictionary;
  auto* first = new HxRxDictionary();
  auto* second = new HxRxDictionary();
  EXPECT_EQ(dictionary.atPut("a", first), nullptr);
  // Replacing an entry hands the displaced object back, and the caller must delete it; the new one
  // belongs to the dictionary until it is removed.
  EXPECT_EQ(dictionary.atPut("a", second), first);
  delete first;
  EXPECT_EQ(dictionary.at("A"), nullptr) << "registry keys are exact";
  HxRxDictionaryIterator* it = dictionary.newIterator();
  ASSERT_FALSE(it->done());
  EXPECT_STREQ(it->key(), "a");
  EXPECT_EQ(dictionary.remove("a"), second);
  // The iterator still stands on the removed entry and must answer null, not the object that has
  // left.
  EXPECT_EQ(it->object(), nullptr);
  delete it;
  delete second;
  EXPECT_EQ(dictionary.numEntries(), 0u);
}

}  // namespace

namespace {
HxRxClass* lateHostClassDesc() {
  // The static makes the descriptor once, on the first call, so the registrar and the test see the
  // same pointer.
  static HxRxClass* const cls = hxrxMakeHostClass("HxTestLateHostClass", HxRxObject::desc(), nullptr, nullptr);
  return cls;
}
}  // namespace

TEST(ClassRegistry, AHostClassRegisteredAfterTheRegistryWasBuiltIsFound) {
  // Makes sure the registry is built before the registrar below runs; otherwise the late path
  // would not be tested.
  ASSERT_NE(hxrxSysRegistry(), nullptr);
  const HxRxHostClassRegistrar late(&lateHostClassDesc);
  EXPECT_EQ(hxrxFindClass("HxTestLateHostClass"), lateHostClassDesc());
}
