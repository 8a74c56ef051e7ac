#include "engine/util/Format.h"
#include "engine/util/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The string's own printf: one row per behaviour, including its departures
// from the C library (no '*', no length modifiers, capped widths, a
// trailing '%').
TEST(StringFormat, Cases) {
  struct Case {
    const char* name;
    std::string (*run)();
    const char* expect;
  };
// Several rows are deliberately not C-library formats; the compiler's
// printf checks do not apply to them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-overflow"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
#define TW_CASE(name, expect, ...) \
  {name, [] { String s; s.Format(__VA_ARGS__); return std::string(s.Text()); }, expect}
  const Case cases[] = {
      TW_CASE("precision pads digits", "01:02:03", "%.2d:%.2d:%.2d", 1, 2, 3),
      TW_CASE("mixed conversions", "640 x 480 : 32", "%d x %d : %s", 640, 480, "32"),
      TW_CASE("length modifier is the letter", "d", "%ld", 5L),
      TW_CASE("star is the letter", "d|", "%*d|", 7, 3),
      TW_CASE("unknown letter prints nothing", "ab", "a%qb"),
      TW_CASE("trailing percent ends the text", "50", "50%"),
      TW_CASE("percent sign", "5%", "%d%%", 5),
      TW_CASE("width right-justifies", "   42|42   |", "%5d|%-5d|", 42, 42),
      TW_CASE("zero pad and signs", "-0042 +7  7", "%05d %+d % d", -42, 7, 7),
      TW_CASE("zero pad ignored with precision", "  007", "%05.3d", 7),
      TW_CASE("precision zero of zero is empty", "[]", "[%.0d]", 0),
      TW_CASE("most negative int", "-2147483648", "%d", -2147483647 - 1),
      TW_CASE("unsigned and bases", "4294967295 17 ff FF", "%u %o %x %X", 4294967295u, 15u, 255u, 255u),
      TW_CASE("alternate prefixes", "017 0xff 0XFF 0 0", "%#o %#x %#X %#x %#o", 15u, 255u, 255u, 0u, 0u),
      TW_CASE("character", "[  A]", "[%3c]", 'A'),
      TW_CASE("string precision and width", "[abc  ]", "[%-5.3s]", "abcdef"),
      TW_CASE("null string is empty", "[]", "[%s]", static_cast<const char*>(nullptr)),
      TW_CASE("floating point via the C library", "3.14 1.500000e+00 2.5", "%.2f %e %g", 3.14159, 1.5, 2.5),
      TW_CASE("floating point width", "  1.0", "%5.1f", 1.0),
  };
#undef TW_CASE
#pragma GCC diagnostic pop
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.run(), c.expect);
  }
}

TEST(StringFormat, PointerIsUpperHexWithoutPrefix) {
  String s;
  s.Format("%p", reinterpret_cast<void*>(static_cast<uintptr_t>(0xABCDEF)));
  const std::string expect = std::string(sizeof(void*) * 2 - 6, '0') + "ABCDEF";
  EXPECT_EQ(std::string(s.Text()), expect);
}

// Widths stop growing at 999: a fourth digit is taken only while the value
// is below 999.
TEST(StringFormat, WidthCap) {
  String s;
  s.Format("%99999d", 1);
  EXPECT_EQ(s.Length(), 999);
  s.Format("%1234d", 1);
  EXPECT_EQ(s.Length(), 1234);
  s.Format("%.99999d", 1);
  EXPECT_EQ(s.Length(), 999);
}

TEST(StringFormat, StoresLengthAndReplacesOldText) {
  String s;
  s.Assign("old text");
  int at = -1;
  s.Format("abc%n%s", &at, "de");
  EXPECT_EQ(at, 3);
  EXPECT_STREQ(s.Text(), "abcde");
  EXPECT_EQ(s.Length(), 5);
  // The string's own text as an argument is read before it is replaced.
  s.Format("[%s]", s.Text());
  EXPECT_STREQ(s.Text(), "[abcde]");
}

TEST(String, NullFlagAndAssignment) {
  String s;
  EXPECT_TRUE(s.IsNull());
  s.Append("ab");
  EXPECT_FALSE(s.IsNull());
  EXPECT_STREQ(s.Text(), "ab");
  s.Assign(nullptr);
  EXPECT_TRUE(s.IsNull());
  EXPECT_EQ(s.Length(), 0);
  String copy;
  copy.Assign("x");
  copy.AssignString(s);
  EXPECT_TRUE(copy.IsNull());
  String n;
  n.AppendN(2, "hello");
  EXPECT_FALSE(n.IsNull());
  EXPECT_STREQ(n.Text(), "he");
}

// Lengths always match the bytes really held, even when a count passes the
// end of the source text.
TEST(String, CountsPastTheSourceKeepTheRealLength) {
  String s;
  s.AssignN(10, "abc");
  EXPECT_EQ(s.Length(), 3);
  EXPECT_EQ(s.Capacity(), 11);
  s.AppendN(10, "de");
  EXPECT_STREQ(s.Text(), "abcde");
  EXPECT_EQ(s.Length(), 5);
  String sub = s.Substring(3, 10);
  EXPECT_STREQ(sub.Text(), "de");
  EXPECT_EQ(sub.Length(), 2);
  s.Truncate(20);
  EXPECT_EQ(s.Length(), 5);
  s.Truncate(2);
  EXPECT_STREQ(s.Text(), "ab");
}

TEST(String, EditingOperations) {
  String s;
  s.Assign("hello");
  EXPECT_TRUE(s.Substring(5, 3).IsNull());
  EXPECT_STREQ(s.Substring(1, 3).Text(), "ell");
  s.Erase(3, 5);  // past the end: unchanged
  EXPECT_STREQ(s.Text(), "hello");
  s.Erase(1, 2);
  EXPECT_STREQ(s.Text(), "hlo");
  s.Insert("EL", 1);
  EXPECT_STREQ(s.Text(), "hELlo");
  s.Insert("!", 99);  // held to the end
  EXPECT_STREQ(s.Text(), "hELlo!");
  s.Insert(nullptr, 0);
  s.Fill('-', 3);
  s.Fill('x', 0);
  EXPECT_STREQ(s.Text(), "hELlo!---");
  EXPECT_EQ(s.Length(), 9);
  s.Reserve(64);
  EXPECT_EQ(s.Capacity(), 65);
  EXPECT_STREQ(s.Text(), "hELlo!---");
  s.AppendString(s);
  EXPECT_STREQ(s.Text(), "hELlo!---hELlo!---");
  String filled;
  filled.Fill('z', 2);
  EXPECT_STREQ(filled.Text(), "zz");
  s.Clear();
  EXPECT_EQ(s.Length(), 0);
  EXPECT_EQ(s.Capacity(), 0);
  EXPECT_STREQ(s.Text(), "");
}

TEST(String, CopiesAreDeep) {
  String a("first");
  String b(a);
  a.Append(" changed");
  EXPECT_STREQ(b.Text(), "first");
  b = a;
  a.Assign("again");
  EXPECT_STREQ(b.Text(), "first changed");
}

TEST(Format, SharedBufferIsOverwrittenAndCut) {
  const char* first = Format("%d", 1);
  const char* second = Format("%d", 2);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "2");
  const std::string longText(5000, 'x');
  const char* cut = Format("%s", longText.c_str());
  EXPECT_EQ(std::strlen(cut), 2047u);
  // The previous result may be an argument of the next call.
  const char* again = Format("%.3s-%s", Format("%s", "abcdef"), "z");
  EXPECT_STREQ(again, "abc-z");
}
