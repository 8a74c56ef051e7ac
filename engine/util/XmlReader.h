#pragma once
// Reads the program's small data texts ("racedata.xml", "jukebox.xml", the
// parameters in spot names, the loading screen's logos, the crash server's
// reply) element by element. The subset is plain: a tag and its inner text,
// no attributes, declarations or comments. Nested content is not parsed:
// an element's inner text, inner tags included, is handed out raw, and the
// caller opens a second reader over it to get the children.
//
// Bytes 1 to 31 and 128 to 255 inside an element are dropped, so line
// breaks and tabs vanish from contents; text outside elements is skipped. A
// closing tag matches its opening tag without regard to case. Malformed
// input never faults: an element that is never closed takes the rest of the
// input, and a missing file or text gives no elements.

#include <memory>
#include <string>

#include "engine/util/String.h"
#include "platform/files/Files.h"

// One element: the opening tag's text (everything between '<' and '>') and
// the raw inner text.
class XmlElement {
 public:
  XmlElement() = default;
  XmlElement(const XmlElement&) = delete;
  XmlElement& operator=(const XmlElement&) = delete;
  virtual ~XmlElement() = default;

  // Whether the opening tag is `tag`, case aside.
  bool TagIs(const char* tag) const;

  String mTag;      // the opening tag, e.g. "SONG"
  String mContent;  // the inner text without the closing tag
};

class XmlReader {
 public:
  // A reader with nothing to read; OpenText gives it a text.
  XmlReader();
  // A reader over a file (a game path); at its end at once when the file
  // cannot be opened.
  explicit XmlReader(const char* fileName);
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;
  virtual ~XmlReader();

  // Closes an open file and reads a copy of `text` from its start instead.
  void OpenText(const char* text);
  // The next element at the current level; null at the end of the input.
  std::unique_ptr<XmlElement> NextElement();

 private:
  // The next byte of the input; false (and at end) when there is none.
  bool NextByte(unsigned char& byte);

  bool mFromFile = false;   // reading mFile rather than mText
  std::string mText;        // owned copy of the text (text mode)
  size_t mPosition = 0;     // next byte of mText to read
  plat::File mFile;         // the open file (file mode)
  unsigned char mBuffer[4096];  // bytes read ahead from mFile
  size_t mBufferCount = 0;  // valid bytes in mBuffer
  size_t mBufferIndex = 0;  // next byte of mBuffer to hand out
  bool mAtEnd = true;       // the input is used up
};

// Appends "<tag>value</tag>" to `out`.
void XmlTag(String& out, const char* tag, const char* value);

// One line per element of `xml`: its tag, ": ", its content and CR LF.
String XmlToText(const char* xml);
