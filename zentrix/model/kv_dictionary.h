#pragma once
// The module's record in each drawing: a dictionary of its own class, kept in
// the named-objects dictionary under "Zentrix". Its class is registered with
// the host while the module is loaded, so that drawings carrying one can be
// read. On writing it lists the entities the scene shows; on reading it
// admits them again.
#include "hoxa/db_dictionary.h"

namespace zentrix {

inline constexpr const char* kRecordClassName = "KvDictionary";
inline constexpr const char* kRecordParentClassName = "HxDbDictionary";
inline constexpr int kRecordClassFlags = 1;
inline constexpr const char* kRecordDxfName = "KVDICTIONARY";
inline constexpr const char* kRecordApplicationName = "\"Zentrix\"";
// The key of the record in the named-objects dictionary.
inline constexpr const char* kRecordKey = "Zentrix";

}  // namespace zentrix

class KvDictionary : public HxDbDictionary {
  HX_RX_DECLARE_MEMBERS(KvDictionary);

 public:
  KvDictionary();
  ~KvDictionary() override;

  // After the dictionary's own data: the identifiers of the shown entities,
  // then their count. Reading takes the count first, which works because the
  // host's filers keep identifiers and integers in separate sequences.
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;
  // Admits the listed entities into the scene, except while a drawing is
  // being inserted into another.
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
};

namespace zentrix {

// Registers the class unless a class of that name is registered already.
void registerRecordClass();
// Takes the class out of the host's class dictionary.
void removeRecordClass();

}  // namespace zentrix
