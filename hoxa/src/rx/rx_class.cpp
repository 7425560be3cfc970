#include <cstring>
#include <memory>
#include <vector>

#include "hoxa/memory.h"
#include "hoxa/rx_dictionary.h"
#include "hoxa/rx_object.h"
#include "rx/host_classes.h"

namespace {

char* copyText(const char* text) { return hoxa__strdup(text != nullptr ? text : ""); }

std::vector<HxRxClass* (*)()>& registrars() {
  static std::vector<HxRxClass* (*)()> list;
  return list;
}

// Set once the registry has described the classes registered so far; a class
// whose registrar runs later (a library loaded afterwards, or static
// initialisation order) is described at once.
// The dictionary takes the class only once its entry exists: a refused entry
// leaves no class behind.
HxRxClass* registerClass(const char* name, std::unique_ptr<HxRxClass> cls) {
  hoxa::rx::classDictionary()->atPut(name, cls.get());
  return cls.release();
}

bool& hostClassesDescribed() {
  static bool described = false;
  return described;
}

}  // namespace

HxRxClass::HxRxClass(const char* name, HxRxClass* parent, int flags, HxRxCreateFunction create,
                     const char* dxfName, const char* appName)
    : name_(copyText(name)),
      parent_(parent),
      flags_(flags),
      create_(create),
      dxfName_(copyText(dxfName)),
      appName_(copyText(appName)) {}

HxRxClass::~HxRxClass() {
  hoxa_free(name_);
  hoxa_free(dxfName_);
  hoxa_free(appName_);
}

HxRxClass* HxRxClass::isA() const { return HxRxClass::desc(); }

HxRxClass* HxRxClass::desc() {
  static HxRxClass* const cls = hxrxMakeHostClass("HxRxClass", HxRxObject::desc(), nullptr, "");
  return cls;
}
static const HxRxHostClassRegistrar registrarOfHxRxClass(&HxRxClass::desc);

HxRxClass* HxRxClass::cast(const HxRxObject* object) {
  return (object != nullptr && object->isKindOf(HxRxClass::desc()))
             ? static_cast<HxRxClass*>(const_cast<HxRxObject*>(object))
             : nullptr;
}

bool HxRxClass::isDerivedFrom(const HxRxClass* other) const {
  for (const HxRxClass* cls = this; cls != nullptr; cls = cls->parent_) {
    if (cls == other) return true;
  }
  return false;
}

HxRxObject* HxRxClass::create() const { return create_ != nullptr ? create_() : nullptr; }

HxRxClass* hxrxMakeHostClass(const char* name, HxRxClass* parent, HxRxCreateFunction create,
                             const char* dxfName) {
  // Host classes live as long as the process; the dictionary owns them.
  return registerClass(name, std::make_unique<HxRxClass>(name, parent, 0, create, dxfName, "Hoxa"));
}

HxRxHostClassRegistrar::HxRxHostClassRegistrar(HxRxClass* (*descFunction)()) {
  registrars().push_back(descFunction);
  if (hostClassesDescribed()) descFunction();
}

namespace hoxa::rx {

HxRxDictionary* classDictionary() {
  // Kept for the life of the process, so that descriptors outlive every object.
  static HxRxDictionary* const dictionary = new HxRxDictionary();
  return dictionary;
}

void describeAllHostClasses() {
  hostClassesDescribed() = true;
  for (auto* descFunction : registrars()) descFunction();
}

}  // namespace hoxa::rx

HxRxClass* hxrxFindClass(const char* className) {
  if (className == nullptr) return nullptr;
  hxrxSysRegistry();
  return HxRxClass::cast(hoxa::rx::classDictionary()->at(className));
}

HxRxClass* newHxRxClass(const char* className, const char* parentClassName, int flags,
                        HxRxCreateFunction create, const char* dxfName, const char* appName) {
  if (className == nullptr || *className == '\0') return nullptr;
  HxRxClass* parent = hxrxFindClass(parentClassName);
  if (parent == nullptr || hoxa::rx::classDictionary()->has(className)) return nullptr;
  return registerClass(className, std::make_unique<HxRxClass>(className, parent, flags, create, dxfName, appName));
}

Hoxa::ErrorStatus hxrxRemoveClass(const char* className) {
  if (hxrxFindClass(className) == nullptr) return Hoxa::eClassNotFound;
  delete hoxa::rx::classDictionary()->remove(className);
  return Hoxa::eOk;
}
