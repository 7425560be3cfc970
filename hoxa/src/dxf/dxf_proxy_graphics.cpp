/*
 * Decodes the hexadecimal chunks of an entity's proxy graphics into bytes. A caller asks
 * opensProxyGraphics about an index and, on true, hands the same index to readProxyGraphics, which
 * passes over the whole run and returns where to go on. Damage does not throw: the bytes decoded
 * before it are kept, and the first problem is described in proxyGraphicsFault.
 */
#include "dxf/dxf_proxy_graphics.h"

#include <string>

#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {

constexpr int kBinaryData = 310;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Appends the bytes of one chunk; false (nothing appended) when it is not
// an even run of hexadecimal digits.
bool appendHex(std::string_view text, std::vector<std::uint8_t>& out) {
  // Refusing odd lengths first keeps text[i + 1] in range in the loop.
  if (text.size() % 2 != 0) return false;
  const std::size_t start = out.size();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = hexDigit(text[i]);
    const int low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) {
      // Takes back what this chunk added: 0AFFG1 appends 0x0A and 0xFF before G fails, and both
      // are removed again.
      out.resize(start);
      return false;
    }
    out.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  return true;
}

}  // namespace

bool opensProxyGraphics(const std::vector<Group>& groups, std::size_t at) {
  // The 310 group must follow directly; a 92 or 160 without it is left to the caller as an
  // ordinary group.
  return at + 1 < groups.size() && (groups[at].code == 92 || groups[at].code == 160) &&
         groups[at + 1].code == kBinaryData;
}

std::size_t readProxyGraphics(const std::vector<Group>& groups, std::size_t at, EntityCommon& common) {
  const Group& count = groups[at];
  const std::optional<long long> announced = parseInteger(count.value);
  common.hasProxyGraphics = true;
  common.proxyGraphics.clear();
  std::string& fault = common.proxyGraphicsFault;
  // A bad count is only noted. The chunks are still decoded, as their length does not depend on
  // it.
  if (!announced || *announced < 0) {
    fault = "line " + std::to_string(count.line) + ": bad byte count '" + std::string(trimBlanks(count.value)) + "'";
  }
  std::size_t next = at + 1;
  bool stopped = false;  // the bytes after a bad chunk would land in the wrong place
  for (; next < groups.size() && groups[next].code == kBinaryData; ++next) {
    // The remaining chunks are still stepped over, so that the returned index lies past the last
    // of them.
    if (stopped) continue;
    const std::string_view chunk = trimBlanks(groups[next].value);
    std::string problem;
    // Two digits make one byte, so the size is known before decoding. A chunk that would cross the
    // limit is dropped whole.
    if (common.proxyGraphics.size() + chunk.size() / 2 > kMaxProxyGraphicsBytes) {
      problem = "more than " + std::to_string(kMaxProxyGraphicsBytes) + " bytes";
    } else if (!appendHex(chunk, common.proxyGraphics)) {
      problem = "line " + std::to_string(groups[next].line) + ": " +
                (chunk.size() % 2 != 0 ? "an odd number of hexadecimal digits" : "a character that is no hexadecimal digit");
    }
    if (!problem.empty()) {
      stopped = true;
      if (fault.empty()) fault = problem;
    }
  }
  // An empty fault implies that the count parsed and is not negative, which makes the dereference
  // and the cast valid. A count of 4 with 3 decoded bytes is reported here.
  if (fault.empty() && static_cast<unsigned long long>(*announced) != common.proxyGraphics.size()) {
    fault = "the byte count says " + std::to_string(*announced) + " but the chunks hold " +
            std::to_string(common.proxyGraphics.size());
  }
  return next;
}

}  // namespace hoxa::dxf
