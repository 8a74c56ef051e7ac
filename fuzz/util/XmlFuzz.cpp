// Feeds arbitrary text to the XML reader, from a file and from a text, and
// opens a second reader over each element's content as the callers do for
// children. Without a zero byte in the input both sources must give the
// same elements: the file is read through a 4096-byte buffer, the text
// directly, and nothing else differs.
#include "engine/util/String.h"
#include "engine/util/XmlReader.h"
#include "fuzz/util/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Elements = std::vector<std::pair<std::string, std::string>>;

Elements ReadAll(XmlReader& reader) {
  Elements out;
  while (std::unique_ptr<XmlElement> element = reader.NextElement()) {
    out.emplace_back(element->mTag.Text(), element->mContent.Text());
  }
  return out;
}

// The children of each element, two levels down.
void ReadNested(const Elements& elements, int depth) {
  if (depth == 0) return;
  for (const auto& element : elements) {
    XmlReader inner;
    inner.OpenText(element.second.c_str());
    ReadNested(ReadAll(inner), depth - 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  XmlReader fromText;
  fromText.OpenText(text.c_str());
  const Elements textElements = ReadAll(fromText);
  ReadNested(textElements, 2);
  String lines = XmlToText(text.c_str());
  (void)lines;

  const std::string path = fuzz::WriteScratchFile("fuzz.xml", data, size);
  XmlReader fromFile(path.c_str());
  const Elements fileElements = ReadAll(fromFile);
  if (std::memchr(data, 0, size) == nullptr && fileElements != textElements) __builtin_trap();
  return 0;
}
