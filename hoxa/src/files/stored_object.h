#pragma once
// An object of a class this session does not know (its module is not
// loaded): kept as the record the file holds, so that saving the drawing
// again writes it back unchanged.
#include <cstdint>
#include <string>
#include <vector>

#include "hoxa/db_object.h"

class HxDbStoredObject : public HxDbObject {
  HX_RX_DECLARE_MEMBERS(HxDbStoredObject);

 public:
  HxDbStoredObject();
  ~HxDbStoredObject() override;

  void setRecord(std::string className, std::string dxfName, std::string applicationName,
                 std::vector<uint8_t> record);
  const std::string& originalClassName() const { return className_; }
  const std::string& originalDxfName() const { return dxfName_; }
  const std::string& originalApplication() const { return applicationName_; }
  const std::vector<uint8_t>& record() const { return record_; }

  // For copies and the undo log: the class and the record as two items.
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  std::string className_;
  std::string dxfName_;
  std::string applicationName_;
  std::vector<uint8_t> record_;
};
