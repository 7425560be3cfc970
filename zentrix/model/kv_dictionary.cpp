#include "zentrix/model/kv_dictionary.h"

#include "hoxa/rx_object.h"

namespace {

// Looked up once and kept until the class is removed.
HxRxClass* recordClass = nullptr;

HxRxObject* createRecord() { return new KvDictionary(); }

}  // namespace

KvDictionary::KvDictionary() = default;
KvDictionary::~KvDictionary() = default;

HxRxClass* KvDictionary::desc() {
  if (recordClass == nullptr) recordClass = hxrxFindClass(zentrix::kRecordClassName);
  return recordClass;
}

HxRxClass* KvDictionary::isA() const { return KvDictionary::desc(); }

namespace zentrix {

void registerRecordClass() {
  if (hxrxFindClass(kRecordClassName) != nullptr) return;
  recordClass = newHxRxClass(kRecordClassName, kRecordParentClassName, kRecordClassFlags, createRecord,
                             kRecordDxfName, kRecordApplicationName);
}

void removeRecordClass() {
  recordClass = nullptr;
  hxrxRemoveClass(kRecordClassName);
}

}  // namespace zentrix
