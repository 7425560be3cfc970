#pragma once
// Drawings made for the native-file tests, and a module-like record class
// that writes its identifiers before their count and reads the count first.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "hoxa/db_database.h"
#include "hoxa/db_dictionary.h"
#include "hoxa/db_object_id.h"

// Stands for a module's per-drawing record: it lists entities by identifier
// and reads them back only through separate sequences of identifiers and
// integers, opening each entity as it reads (it expects the drawing to be
// complete and current by then).
class ShownEntitiesRecord : public HxDbDictionary {
  HX_RX_DECLARE_MEMBERS(ShownEntitiesRecord);

 public:
  static constexpr const char* kClassName = "ShownEntitiesRecord";
  static void registerClass();
  static void removeClass();

  std::vector<HxDbObjectId> entities;
  // Set while reading: the entities that could be opened, and whether the
  // drawing being read was the current one.
  std::vector<HxDbObjectId> opened;
  bool readWhileCurrent = false;
  static int writes;

  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;
};

// A temporary folder, removed with its contents at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  std::vector<std::string> entries() const;

 private:
  std::filesystem::path folder_;
};

// A small drawing: a layer, lines and a circle in model space, a block with
// a polyline and a reference to it, extended data on one line.
std::unique_ptr<HxDbDatabase> makeSampleDrawing(std::vector<HxDbObjectId>* modelEntities = nullptr);

// Every object's fields as the file carries them, by handle: equal maps mean
// equal drawings (identifiers are compared as handles).
std::map<HxDbHandle, std::string> objectRecords(HxDbDatabase& database);

std::vector<uint8_t> fileBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
