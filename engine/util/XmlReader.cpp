/*
 * Pulls elements one at a time out of a simple tagged text, read from a file through a buffer or
 * from a text in memory. NextByte hides which source is in use, and NextElement turns its bytes
 * into a tag and the content up to the matching closing tag. Nested markup stays in the content as
 * text. XmlTag appends an element in the same form, and XmlToText lists the outermost elements,
 * one line for each.
 */
#include "engine/util/XmlReader.h"

#include "engine/util/FileReport.h"
#include "engine/util/SameText.h"

bool XmlElement::TagIs(const char* tag) const { return SameText(mTag.Text(), tag); }

// ---------------------------------------------------------------------------

XmlReader::XmlReader() = default;

XmlReader::XmlReader(const char* fileName) {
  mFromFile = true;
  mAtEnd = fileName == nullptr || !mFile.OpenRead(fileName);
  if (mAtEnd && fileName != nullptr) LogUnreadableFile("XML file", fileName);
}

XmlReader::~XmlReader() = default;

// Resets all the reading state, so a reader that has reached its end or was reading a file can
// start on a new text.
void XmlReader::OpenText(const char* text) {
  mFile.Close();
  mFromFile = false;
  mBufferCount = 0;
  mBufferIndex = 0;
  mText = text != nullptr ? text : "";
  mPosition = 0;
  mAtEnd = false;
}

bool XmlReader::NextByte(unsigned char& byte) {
  if (mAtEnd) return false;
  if (mFromFile) {
    if (mBufferIndex == mBufferCount) {
      mBufferCount = mFile.Read(mBuffer, sizeof mBuffer);
      mBufferIndex = 0;
      if (mBufferCount == 0) {
        mAtEnd = true;
        return false;
      }
    }
    byte = mBuffer[mBufferIndex++];
    return true;
  }
  if (mPosition >= mText.size() || mText[mPosition] == '\0') {
    mAtEnd = true;
    return false;
  }
  byte = static_cast<unsigned char>(mText[mPosition++]);
  return true;
}

std::unique_ptr<XmlElement> XmlReader::NextElement() {
  unsigned char byte = 0;
  do {
    if (!NextByte(byte)) return nullptr;
  } while (byte != '<');

  std::string tag;
  for (;;) {
    if (!NextByte(byte)) return nullptr;
    if (byte == '>') break;
    tag += static_cast<char>(byte);
  }
  auto element = std::make_unique<XmlElement>();
  element->mTag.Assign(tag.c_str());
  const std::string closing = "/" + tag;

  // A candidate tag runs from a '<' in the content to the next '>'. Only a
  // candidate as long as the closing tag can match, so a longer one stops
  // growing (the bytes still go into the content).
  std::string content;
  content.reserve(1024);
  std::string candidate;
  bool candidateOpen = false;
  size_t candidateStart = 0;  // index of the candidate's '<' in content
  while (NextByte(byte)) {
    if ((byte >= 1 && byte <= 31) || byte >= 128) continue;
    if (byte == '<') {
      candidateOpen = true;
      candidateStart = content.size();
      candidate.clear();
      content += '<';
      continue;
    }
    if (byte == '>') {
      // Each new '<' replaces the candidate. With an element b inside an element a, "/b" does not
      // match "/a" and stays in the content of a.
      if (candidateOpen && SameText(candidate.c_str(), closing.c_str())) {
        content.resize(candidateStart);
        element->mContent.Assign(content.c_str());
        return element;
      }
      candidateOpen = false;
      content += '>';
      continue;
    }
    content += static_cast<char>(byte);
    // The candidate may grow one byte past the closing tag's length, which keeps "/abc" from
    // matching "/a": it stops at "/ab".
    if (candidateOpen && candidate.size() <= closing.size()) {
      candidate += static_cast<char>(byte);
    }
  }
  // The source ended before the closing tag, so whatever was gathered becomes the content.
  element->mContent.Assign(content.c_str());
  return element;
}

// ---------------------------------------------------------------------------

void XmlTag(String& out, const char* tag, const char* value) {
  out.Append("<");
  out.Append(tag);
  out.Append(">");
  out.Append(value);
  out.Append("</");
  out.Append(tag);
  out.Append(">");
}

String XmlToText(const char* xml) {
  String out;
  out.Assign("");
  XmlReader reader;
  reader.OpenText(xml);
  while (std::unique_ptr<XmlElement> element = reader.NextElement()) {
    out.AppendString(element->mTag);
    out.Append(": ");
    out.AppendString(element->mContent);
    out.Append("\r\n");
  }
  return out;
}
