/*
 * Loads a named fixture through the reader and reduces the outcome to something a test can assert
 * on: a typed pointer, a sorted count string, a warning search or a point comparison. The entity
 * search returns pointers into the caller's vector, so the ReadResult that owns the entities has
 * to outlive them.
 */
#pragma once
// Helpers shared by the DXF reader's tests.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hoxa/host/dxf_import.h"
#include "support/test_paths.h"

namespace dxftest {

using namespace hoxa::dxf;

inline ReadResult readFixture(const std::string& name) {
  return readDxfFile(zxtest::dataDir() + "/fixtures/dxf/" + name);
}

// The first entity of kind T, or nullptr.
template <class T>
const T* firstOf(const std::vector<Entity>& entities, const Entity** entity = nullptr) {
  for (const Entity& candidate : entities) {
    if (const T* data = candidate.as<T>()) {
      if (entity) *entity = &candidate;
      return data;
    }
  }
  return nullptr;
}

// "KIND:count ..." sorted by kind, the form the count table uses.
inline std::string kindCounts(const std::vector<const Entity*>& entities) {
  // The map iterates in key order, so LINE, ARC, LINE gives "ARC:1 LINE:2" whatever order the
  // entities come in; no entities give an empty string.
  std::map<std::string, int> counts;
  for (const Entity* entity : entities) ++counts[entity->common.type];
  std::string text;
  for (const auto& [kind, count] : counts) {
    if (!text.empty()) text += ' ';
    text += kind + ":" + std::to_string(count);
  }
  return text;
}

inline bool anyWarningContains(const ReadResult& result, const std::string& part) {
  for (const std::string& warning : result.warnings) {
    if (warning.find(part) != std::string::npos) return true;
  }
  return false;
}

inline std::string allWarnings(const ReadResult& result) {
  std::string text;
  for (const std::string& warning : result.warnings) text += warning + "\n";
  return text;
}

inline void expectPoint(const Point3& actual, double x, double y, double z) {
  EXPECT_DOUBLE_EQ(actual.x, x);
  EXPECT_DOUBLE_EQ(actual.y, y);
  EXPECT_DOUBLE_EQ(actual.z, z);
}

}  // namespace dxftest
