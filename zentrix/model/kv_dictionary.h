#pragma once
// The module's record in each drawing: a dictionary of its own class, kept in
// the named-objects dictionary. Its class is registered with the host while
// the module is loaded, so that drawings carrying one can be read.
#include "hoxa/db_dictionary.h"

namespace zentrix {

inline constexpr const char* kRecordClassName = "KvDictionary";
inline constexpr const char* kRecordParentClassName = "HxDbDictionary";
inline constexpr int kRecordClassFlags = 1;
inline constexpr const char* kRecordDxfName = "KVDICTIONARY";
inline constexpr const char* kRecordApplicationName = "\"Zentrix\"";

}  // namespace zentrix

class KvDictionary : public HxDbDictionary {
  HX_RX_DECLARE_MEMBERS(KvDictionary);

 public:
  KvDictionary();
  ~KvDictionary() override;
};

namespace zentrix {

// Registers the class unless a class of that name is registered already.
void registerRecordClass();
// Takes the class out of the host's class dictionary.
void removeRecordClass();

}  // namespace zentrix
