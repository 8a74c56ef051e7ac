/*
 * Drains an XML reader by calling NextElement until it returns null, then compares the tag and
 * content pairs it gave. ReadText does this for a text in memory, while other tests keep the
 * reader, to nest a second one over an element's content or to open a file on disk. The last test
 * covers the helpers that write tags and turn elements into plain lines.
 */
#include "engine/util/XmlReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/Files.h"

#include <unistd.h>

namespace {

using Elements = std::vector<std::pair<std::string, std::string>>;

// Copies tag and content into std::string before the loop frees the element, so the result
// outlives it. A later call goes on from where the reader stands, not from the start.
Elements ReadAll(XmlReader& reader) {
  Elements out;
  while (std::unique_ptr<XmlElement> element = reader.NextElement()) {
    out.emplace_back(element->mTag.Text(), element->mContent.Text());
  }
  return out;
}

Elements ReadText(const char* text) {
  XmlReader reader;
  reader.OpenText(text);
  return ReadAll(reader);
}

TEST(XmlReader, ReadsElementsOfText) {
  struct Case {
    const char* name;
    const char* text;
    Elements expect;
  };
  // In the same-named row, A ends at the first closing tag, z is skipped as outside text, and /A,
  // never closed, takes the empty rest.
  const Case cases[] = {
      {"closing tag in another case", "<TIME>42</time>", {{"TIME", "42"}}},
      {"text outside elements is skipped", "junk <A>1</A> more\r\n<B>2</B> tail",
       {{"A", "1"}, {"B", "2"}}},
      {"line breaks, tabs and high bytes dropped", "<N>a\r\nb\tc\xe9" "d</N>", {{"N", "abcd"}}},
      {"nested content stays raw", "<SONG><NAME>Main</NAME>\n<HEX>0A</HEX></SONG>",
       {{"SONG", "<NAME>Main</NAME><HEX>0A</HEX>"}}},
      // The outer's own closing tag is then read as the next element's tag.
      {"same-named inner element closes the outer", "<A>x<A>y</A>z</A>",
       {{"A", "x<A>y"}, {"/A", ""}}},
      {"stray '>' and unmatched tags are content", "<A>1 > 0 <b>bold</b></A>",
       {{"A", "1 > 0 <b>bold</b>"}}},
      {"never closed: takes the rest", "<A>1<B>2</B>rest", {{"A", "1<B>2</B>rest"}}},
      {"unclosed candidate at the end", "<A>text</A", {{"A", "text</A"}}},
      {"opening tag never ends", "<A>1</A><BROKEN", {{"A", "1"}}},
      {"empty element", "<EMPTY></EMPTY>", {{"EMPTY", ""}}},
      {"empty text", "", {}},
      {"a NUL ends the text", "<A>1</A>\0<B>2</B>", {{"A", "1"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadText(c.text), c.expect) << c.name;
  }
}

TEST(XmlReader, SecondReaderOverContentGivesChildren) {
  XmlReader outer;
  outer.OpenText("<SONG><NAME>Title</NAME><HEX>1F</HEX></SONG><SONG><NAME>Race</NAME></SONG>");
  std::unique_ptr<XmlElement> song = outer.NextElement();
  ASSERT_TRUE(song);
  XmlReader inner;
  // song is declared before inner, so the content outlives the reader opened over it.
  inner.OpenText(song->mContent.Text());
  EXPECT_EQ(ReadAll(inner), (Elements{{"NAME", "Title"}, {"HEX", "1F"}}));
  // Only the second SONG is left: reading the first one's children through inner has not moved
  // outer.
  EXPECT_EQ(ReadAll(outer), (Elements{{"SONG", "<NAME>Race</NAME>"}}));
  // A reader can be pointed at a new text at any time.
  outer.OpenText("<X>1</X>");
  EXPECT_EQ(ReadAll(outer), (Elements{{"X", "1"}}));
}

TEST(XmlReader, ReadsFilesByGamePath) {
  // mkdtemp replaces the X's in place, so this must be a writable array, and root is taken after
  // the call.
  char pattern[] = "/tmp/tw-xml-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  const std::string text = "<RACE>\r\n\t<PAR>1200</PAR>\r\n</RACE>\r\n<RACE>" +
                           std::string(5000, 'x') + "</race>";
  ASSERT_TRUE(plat::WriteHostFileAtomic(root + "/RaceData.xml", text.data(), text.size()));

  // The path differs from the written name in its separator and letter case, and must still find
  // the file.
  XmlReader reader((root + "\\racedata.XML").c_str());
  EXPECT_EQ(ReadAll(reader),
            (Elements{{"RACE", "<PAR>1200</PAR>"}, {"RACE", std::string(5000, 'x')}}));
  XmlReader missing((root + "\\none.xml").c_str());
  EXPECT_FALSE(missing.NextElement());
  ASSERT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
}

TEST(XmlReader, WritingHelpers) {
  String out;
  XmlTag(out, "NAME", "Tumblewisp");
  XmlTag(out, "VERSION", "1.0");
  EXPECT_STREQ(out.Text(), "<NAME>Tumblewisp</NAME><VERSION>1.0</VERSION>");
  EXPECT_STREQ(XmlToText("<A>1</A><B>2</B>").Text(), "A: 1\r\nB: 2\r\n");
  EXPECT_STREQ(XmlToText("").Text(), "");
}

}  // namespace
