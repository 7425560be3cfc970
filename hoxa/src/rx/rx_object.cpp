/*
 * Gives runtime-typed objects their base behaviour: kind tests climb the class chain from isA(),
 * equality and order go by address, and cloning and copying are not supported at this level.
 */
#include "hoxa/rx_object.h"

// The pointer returned carries no extra reference.
HxRxObject* HxRxObject::queryInterface(const HxRxClass* protocol) const {
  return isKindOf(protocol) ? const_cast<HxRxObject*>(this) : nullptr;
}

long HxRxObject::addRef() { return ++referenceCount_; }

// Stops at zero and does not delete the object, whatever the count.
long HxRxObject::release() {
  if (referenceCount_ > 0) --referenceCount_;
  return referenceCount_;
}

HxRxObject::~HxRxObject() = default;

HxRxClass* HxRxObject::isA() const { return HxRxObject::desc(); }

HxRxObject* HxRxObject::clone() const { return nullptr; }

Hoxa::ErrorStatus HxRxObject::copyFrom(const HxRxObject*) { return Hoxa::eNotImplemented; }

bool HxRxObject::isEqualTo(const HxRxObject* other) const { return other == this; }

int HxRxObject::comparedTo(const HxRxObject* other) const {
  if (other == this) return 0;
  return other < this ? 1 : -1;
}

bool HxRxObject::isKindOf(const HxRxClass* cls) const {
  const HxRxClass* own = isA();
  return own != nullptr && cls != nullptr && own->isDerivedFrom(cls);
}

HxRxClass* HxRxObject::desc() {
  // The null parent makes this class the root, where isDerivedFrom ends its climb.
  static HxRxClass* const cls = hxrxMakeHostClass("HxRxObject", nullptr, nullptr, "");
  return cls;
}
static const HxRxHostClassRegistrar registrarOfHxRxObject(&HxRxObject::desc);
