/*
 * Carries the three names and the raw record of an object through a filer without looking into the
 * record. The fields are filled by setRecord or dwgInFields, and dwgInFields has to read them in
 * the order in which dwgOutFields writes them.
 */
#include "files/stored_object.h"

#include "hoxa/db_filer.h"
#include "hoxa/memory.h"

HX_RX_DEFINE_CREATABLE(HxDbStoredObject, HxDbObject, "HOXA_STORED_OBJECT");

HxDbStoredObject::HxDbStoredObject() = default;
HxDbStoredObject::~HxDbStoredObject() = default;

void HxDbStoredObject::setRecord(std::string className, std::string dxfName, std::string applicationName,
                             std::vector<uint8_t> record) {
  className_ = std::move(className);
  dxfName_ = std::move(dxfName);
  applicationName_ = std::move(applicationName);
  record_ = std::move(record);
}

Hoxa::ErrorStatus HxDbStoredObject::dwgOutFields(HxDbDwgFiler* filer) const {
  if (filer == nullptr) return Hoxa::eNullPtr;
  if (!assertReadEnabled()) return Hoxa::eNotOpenForRead;
  filer->writeString(className_.c_str());
  filer->writeString(dxfName_.c_str());
  filer->writeString(applicationName_.c_str());
  filer->writeBytes(record_.data(), record_.size());
  return filer->filerStatus();
}

Hoxa::ErrorStatus HxDbStoredObject::dwgInFields(HxDbDwgFiler* filer) {
  if (filer == nullptr) return Hoxa::eNullPtr;
  if (!assertWriteEnabled(false)) return Hoxa::eNotOpenForWrite;
  std::string* texts[] = {&className_, &dxfName_, &applicationName_};
  for (std::string* text : texts) {
    char* read = nullptr;
    // The text is copied before the buffer is freed. A failed read leaves the name as it was.
    if (filer->readString(&read) == Hoxa::eOk && read != nullptr) *text = read;
    hoxa_free(read);
  }
  // Records of stored objects are whole objects' records, so they stay small
  // enough for one buffer of the file's largest object record.
  std::vector<uint8_t> buffer(size_t{1} << 20);
  size_t size = 0;
  // The buffer is cut from 1048576 bytes to the number read, because the size of record_ is what
  // gets written later. When the read fails, record_ keeps its old bytes.
  if (filer->readBytes(buffer.data(), buffer.size(), &size) == Hoxa::eOk) {
    buffer.resize(size);
    record_ = std::move(buffer);
  }
  return filer->filerStatus();
}
