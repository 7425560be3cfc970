#pragma once
// Runtime classes. Every host object derives from HxRxObject and answers isA()
// with its class descriptor; descriptors know their parent, so class tests work
// for the host's classes and for classes a module registers at run time
// (newHxRxClass). All descriptors sit in the system registry's
// "ClassDictionary" under their names.
#include <stddef.h>

#include "hoxa/error_status.h"

class HxRxClass;
class HxRxDictionary;

class HxRxObject {
 public:
  // Answers the object itself when it is of the asked class, else nullptr.
  virtual HxRxObject* queryInterface(const HxRxClass* protocol) const;
  // Counts references handed out through interfaces; the creator keeps
  // ownership, so release never deletes.
  virtual long addRef();
  virtual long release();
  virtual ~HxRxObject();
  // The object's class descriptor. An object may answer nullptr (it then is
  // of no class and every class test on it fails).
  virtual HxRxClass* isA() const;
  // A new object of the same class with the same contents, or nullptr when
  // the class cannot be copied.
  virtual HxRxObject* clone() const;
  virtual Hoxa::ErrorStatus copyFrom(const HxRxObject* other);
  virtual bool isEqualTo(const HxRxObject* other) const;
  // -1, 0 or 1; objects without an order compare by address.
  virtual int comparedTo(const HxRxObject* other) const;

  static HxRxClass* desc();
  static HxRxObject* cast(const HxRxObject* object) { return const_cast<HxRxObject*>(object); }

  bool isKindOf(const HxRxClass* cls) const;
  long referenceCount() const { return referenceCount_; }

 protected:
  HxRxObject() = default;
  HxRxObject(const HxRxObject&) : referenceCount_(0) {}
  HxRxObject& operator=(const HxRxObject&) { return *this; }

 private:
  long referenceCount_ = 0;
};

// Makes an object of a class registered with a create function.
using HxRxCreateFunction = HxRxObject* (*)();

class HxRxClass : public HxRxObject {
 public:
  ~HxRxClass() override;
  HxRxClass* isA() const override;
  static HxRxClass* desc();
  static HxRxClass* cast(const HxRxObject* object);

  const char* name() const { return name_; }
  HxRxClass* myParent() const { return parent_; }
  // True for the class itself and every class derived from other.
  bool isDerivedFrom(const HxRxClass* other) const;
  // nullptr when the class has no create function (abstract host classes).
  HxRxObject* create() const;
  HxRxCreateFunction createFunction() const { return create_; }
  // The class name used in drawing exchange files ("KVDICTIONARY").
  const char* dxfName() const { return dxfName_; }
  const char* appName() const { return appName_; }
  int classFlags() const { return flags_; }

  HxRxClass(const char* name, HxRxClass* parent, int flags, HxRxCreateFunction create,
            const char* dxfName, const char* appName);
  HxRxClass(const HxRxClass&) = delete;
  HxRxClass& operator=(const HxRxClass&) = delete;

 private:
  char* name_;
  HxRxClass* parent_;
  int flags_;
  HxRxCreateFunction create_;
  char* dxfName_;
  char* appName_;
};

// Registers a class made at run time. The parent is looked up by name in the
// "ClassDictionary"; the new descriptor is entered there and owned by it.
// Returns nullptr when the name is empty or already registered, or when the
// parent is unknown. The texts are copied.
HxRxClass* newHxRxClass(const char* className, const char* parentClassName, int flags,
                        HxRxCreateFunction create, const char* dxfName, const char* appName);
// Takes a class out of the "ClassDictionary" and deletes it. Objects of the
// class must be gone by then. eClassNotFound when it is not registered.
Hoxa::ErrorStatus hxrxRemoveClass(const char* className);
// The registered descriptor of that name, or nullptr.
HxRxClass* hxrxFindClass(const char* className);

// The system registry: named services of the host ("ClassDictionary",
// "HOXA_REGISTERED_COMMANDS", "HxEditor", "HxTransactionManager").
HxRxDictionary* hxrxSysRegistry();

// Class descriptors of the host's own classes. A class declares
// HX_RX_DECLARE_MEMBERS(Name) in its body and defines, in one source file of
// libhoxa, HX_RX_DEFINE_MEMBERS(Name, Parent, "DXFNAME") or
// HX_RX_DEFINE_CREATABLE (when it can be made by name). Every class so defined
// is in the "ClassDictionary" from the registry's first use on.
HxRxClass* hxrxMakeHostClass(const char* name, HxRxClass* parent, HxRxCreateFunction create,
                             const char* dxfName);
struct HxRxHostClassRegistrar {
  explicit HxRxHostClassRegistrar(HxRxClass* (*descFunction)());
};

#define HX_RX_DECLARE_MEMBERS(CLASS)                                                  \
 public:                                                                              \
  static HxRxClass* desc();                                                           \
  HxRxClass* isA() const override;                                                    \
  static CLASS* cast(const HxRxObject* object) {                                      \
    return (object != nullptr && object->isKindOf(CLASS::desc()))                     \
               ? static_cast<CLASS*>(const_cast<HxRxObject*>(object))                 \
               : nullptr;                                                             \
  }

#define HX_RX_DEFINE_WITH_CREATE(CLASS, PARENT, DXFNAME, CREATE)                      \
  HxRxClass* CLASS::desc() {                                                          \
    static HxRxClass* const cls = hxrxMakeHostClass(#CLASS, PARENT::desc(), CREATE, DXFNAME); \
    return cls;                                                                       \
  }                                                                                   \
  HxRxClass* CLASS::isA() const { return CLASS::desc(); }                             \
  static const HxRxHostClassRegistrar hxrxRegistrarOf##CLASS(&CLASS::desc)

#define HX_RX_DEFINE_MEMBERS(CLASS, PARENT, DXFNAME) \
  HX_RX_DEFINE_WITH_CREATE(CLASS, PARENT, DXFNAME, nullptr)

#define HX_RX_DEFINE_CREATABLE(CLASS, PARENT, DXFNAME) \
  HX_RX_DEFINE_WITH_CREATE(CLASS, PARENT, DXFNAME,     \
                           []() -> HxRxObject* { return new CLASS(); })
