/*
 * Holds a heap-allocated text and keeps its array, capacity, cached length and null flag in step
 * as the text changes. Assigning and inserting fill a new array before the old one is freed;
 * appending to an existing text goes through AppendBytes or AppendPadding, which grow the array to
 * just the size needed. Formatting scans the format and appends each literal run and converted
 * argument to a separate string, which then changes places with the caller's. An empty text and a
 * null one may both own an array holding just the NUL, so the flag is what tells them apart.
 */
#include "engine/util/String.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kFieldMax = 999;  // a width or precision stops growing here

int SafeLength(const char* text) { return text != nullptr ? static_cast<int>(std::strlen(text)) : 0; }

// Length of at most n bytes of text (strnlen on a possibly-null text).
int BoundedLength(const char* text, int n) {
  if (text == nullptr || n <= 0) return 0;
  return static_cast<int>(strnlen(text, static_cast<size_t>(n)));
}

bool IsSpecChar(char c) {
  return (c >= '0' && c <= '9') || c == ' ' || c == '#' || c == '+' || c == '-' || c == '.';
}

// One parsed conversion: its flags, width and precision.
struct Spec {
  bool leftJustify = false;  // '-'
  bool zeroPad = false;      // '0'
  bool plusSign = false;     // '+'
  bool spaceSign = false;    // ' '
  bool alternate = false;    // '#'
  int width = 0;             // minimum field width, 0..9999
  bool hasPrecision = false;
  int precision = 0;         // 0..9999
};

// Reads digits into value; the value stops growing once it has reached 999.
const char* ReadField(const char* p, const char* end, int& value) {
  while (p < end && *p >= '0' && *p <= '9') {
    // The limit is tested before a digit is added, so a value can end with four digits: 998
    // followed by 7 gives 9987, and later digits are passed over. This also keeps the int from
    // overflowing.
    if (value < kFieldMax) value = value * 10 + (*p - '0');
    ++p;
  }
  return p;
}

// Flags come first, in any order, then the width, then an optional precision. For "-08.3" the loop
// takes '-' and '0', the width becomes 8 and the precision 3. Anything left over, such as the '-'
// in "5-", is ignored, because the caller has already found the letter by itself.
Spec ParseSpec(const char* p, const char* end) {
  Spec spec;
  for (; p < end; ++p) {
    if (*p == '-') spec.leftJustify = true;
    else if (*p == '0') spec.zeroPad = true;
    else if (*p == '+') spec.plusSign = true;
    else if (*p == ' ') spec.spaceSign = true;
    else if (*p == '#') spec.alternate = true;
    else break;
  }
  p = ReadField(p, end, spec.width);
  if (p < end && *p == '.') {
    spec.hasPrecision = true;
    p = ReadField(p + 1, end, spec.precision);
  }
  return spec;
}

// Digits of value in the base, most significant first, into out (no NUL);
// returns the count.
int Digits(uint64_t value, unsigned base, bool upper, char* out) {
  const char* digitSet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char reversed[64];
  int count = 0;
  // Remainders come out lowest digit first, hence the reversal below: 26 in base 16 gives 'a',
  // then '1', and ends as "1a". The body runs once even for 0, which gives one "0".
  do {
    reversed[count++] = digitSet[value % base];
    value /= base;
  } while (value != 0);
  for (int k = 0; k < count; ++k) out[k] = reversed[count - 1 - k];
  return count;
}

}  // namespace

// ---------------------------------------------------------------------------

String::String(const char* text) { Assign(text); }

String::String(const String& other) { AssignString(other); }

String& String::operator=(const String& other) {
  if (this != &other) AssignString(other);
  return *this;
}

String::~String() { delete[] mText; }

// A null text still gets a one-byte array for the NUL, and only mNull records that it was null.
// The new array fits the text exactly, so room reserved earlier is lost.
void String::Assign(const char* text) {
  const int length = SafeLength(text);
  char* copy = new char[length + 1];
  if (length > 0) std::memcpy(copy, text, static_cast<size_t>(length));
  copy[length] = '\0';
  delete[] mText;  // after the copy: text may point into the old array
  mText = copy;
  mCapacity = length + 1;
  mLength = length;
  mLengthDirty = false;
  mNull = (text == nullptr);
}

// The array has n + 1 zeroed bytes whatever the source holds: with n 10 and "abc" the capacity is
// 11 and the length 3. A negative n counts as 0 and leaves an empty, non-null text.
void String::AssignN(int n, const char* text) {
  if (n < 0) n = 0;
  // The cached length is the bytes really copied: a shorter source leaves
  // zeros behind its end, and a length of n would point past the text.
  const int length = BoundedLength(text, n);
  char* copy = new char[n + 1];
  std::memset(copy, 0, static_cast<size_t>(n) + 1);
  if (length > 0) std::memcpy(copy, text, static_cast<size_t>(length));
  delete[] mText;
  mText = copy;
  mCapacity = n + 1;
  mLength = length;
  mLengthDirty = false;
  mNull = false;
}

void String::AssignString(const String& other) {
  if (this == &other) return;
  Assign(other.mText);
  // Assign sets the flag from the pointer alone, but a cleared string has no array and may still
  // be non-null, so the flag is copied separately.
  mNull = other.mNull;
}

void String::Append(const char* text) {
  if (mNull || mText == nullptr) {
    // The empty text stands in for nullptr so that the string stops being null even when nothing
    // is added.
    Assign(text != nullptr ? text : "");
    return;
  }
  AppendBytes(text, SafeLength(text));
}

void String::AppendN(int n, const char* text) {
  if (mNull || mText == nullptr) {
    AssignN(n, text);
    return;
  }
  AppendBytes(text, BoundedLength(text, n));
}

void String::AppendString(const String& other) {
  if (this == &other) {
    const String copy(other);
    Append(copy.mText);
    return;
  }
  Append(other.mText);
}

void String::Reserve(int n) {
  if (n <= 0 || mCapacity >= n) return;
  char* grown = new char[n + 1];
  std::memset(grown, 0, static_cast<size_t>(n) + 1);
  if (mText != nullptr) std::memcpy(grown, mText, static_cast<size_t>(Length()));
  delete[] mText;
  mText = grown;
  mCapacity = n + 1;
}

int String::Length() {
  if (mLengthDirty) {
    mLength = SafeLength(mText);
    mLengthDirty = false;
  }
  return mLength;
}

int String::Length() const { return mLengthDirty ? SafeLength(mText) : mLength; }

void String::Fill(char character, int n) {
  if (n <= 0) return;
  if (mNull || mText == nullptr) {
    delete[] mText;
    mText = nullptr;
    mCapacity = 0;
    mLength = 0;
    mLengthDirty = false;
    mNull = false;
  }
  AppendPadding(character, n);
}

String String::Substring(int position, int n) const {
  String part;
  // An n beyond the end is cut at the NUL, though the part still gets n + 1 bytes: "hello" from 3
  // with n 10 gives "lo", length 2, capacity 11.
  if (position >= 0 && position < Length()) part.AssignN(n, mText + position);
  return part;
}

void String::Erase(int position, int n) {
  const int length = Length();
  if (mText == nullptr || position < 0 || n < 0 || position + n > length) return;
  // The extra byte moves the NUL along with the tail: erasing 2 bytes at 1 in "abcde" moves "de"
  // and the NUL to index 1 and leaves "ade".
  std::memmove(mText + position, mText + position + n, static_cast<size_t>(length - position - n) + 1);
  mLength = length - n;
}

void String::Insert(const char* text, int position) {
  if (text == nullptr) return;
  // Held inside the text: a position past the end would copy bytes that
  // are not part of it.
  const int length = Length();
  if (position < 0) position = 0;
  if (position > length) position = length;
  const int insertLength = SafeLength(text);
  // All pieces are copied before the old array is freed, so text may point into this string. "XY"
  // put into "abcd" at 2 gives "abXYcd", length 6, capacity 7.
  char* joined = new char[length + insertLength + 1];
  if (position > 0) std::memcpy(joined, mText, static_cast<size_t>(position));
  if (insertLength > 0) std::memcpy(joined + position, text, static_cast<size_t>(insertLength));
  if (length - position > 0) {
    std::memcpy(joined + position + insertLength, mText + position, static_cast<size_t>(length - position));
  }
  joined[length + insertLength] = '\0';
  delete[] mText;
  mText = joined;
  mCapacity = length + insertLength + 1;
  mLength = length + insertLength;
  mLengthDirty = false;
  mNull = false;
}

// Goes through AssignN, so the array ends up with n + 1 bytes, a text shorter than n is kept
// whole, and a null string comes out empty and non-null.
void String::Truncate(int n) {
  const String copy(*this);
  AssignN(n, copy.mText);
}

// The null flag is left alone, so a cleared string can be non-null with no array at all.
void String::Clear() {
  delete[] mText;
  mText = nullptr;
  mCapacity = 0;
  mLength = 0;
  mLengthDirty = false;
}

// ---------------------------------------------------------------------------

void String::Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  FormatV(format, arguments);
  va_end(arguments);
}

void String::FormatV(const char* format, va_list arguments) {
  // Built in a fresh string and then taken over: the format or an argument
  // may be this string's own text, which must stay intact while it is read.
  String result;
  // A null format makes FormatInto return before anything is appended; the string then loses its
  // text but keeps the flag it had.
  result.mNull = mNull;
  result.FormatInto(format, arguments);
  Swap(result);
}

void String::Swap(String& other) {
  char* text = mText;
  mText = other.mText;
  other.mText = text;
  const int32_t capacity = mCapacity;
  mCapacity = other.mCapacity;
  other.mCapacity = capacity;
  const bool dirty = mLengthDirty;
  mLengthDirty = other.mLengthDirty;
  other.mLengthDirty = dirty;
  const int32_t length = mLength;
  mLength = other.mLength;
  other.mLength = length;
  const bool isNull = mNull;
  mNull = other.mNull;
  other.mNull = isNull;
}

void String::FormatInto(const char* format, va_list arguments) {
  Clear();
  if (format == nullptr) return;
  va_list args;
  va_copy(args, arguments);
  const char* p = format;
  while (true) {
    const char* run = p;
    while (*p != '\0' && *p != '%') ++p;
    // The run may be empty, but the first call still allocates an array and clears the null flag,
    // so an empty format gives an empty text and not a null one.
    AppendN(static_cast<int>(p - run), run);
    if (*p == '\0') break;
    ++p;  // past '%'
    const char* specStart = p;
    while (IsSpecChar(*p)) ++p;
    const char letter = *p;
    if (letter == '\0') break;  // a '%' at the very end ends the text
    const Spec spec = ParseSpec(specStart, p);
    ++p;  // past the letter

    switch (letter) {
      case 'd':
      case 'i':
      case 'o':
      case 'u':
      case 'x':
      case 'X':
      case 'p': {
        bool negative = false;
        uint64_t magnitude = 0;
        unsigned base = 10;
        bool upper = false;
        if (letter == 'd' || letter == 'i') {
          // Widened to 64 bits before the sign is removed, since the lowest int has no positive
          // counterpart in its own type.
          const int64_t value = va_arg(args, int);
          negative = value < 0;
          magnitude = static_cast<uint64_t>(negative ? -value : value);
        } else if (letter == 'p') {
          magnitude = reinterpret_cast<uintptr_t>(va_arg(args, void*));
          base = 16;
          upper = true;
        } else {
          magnitude = va_arg(args, unsigned int);
          base = letter == 'o' ? 8 : letter == 'u' ? 10 : 16;
          upper = letter == 'X';
        }
        char digits[64];
        int digitCount = Digits(magnitude, base, upper, digits);
        // A pointer shows every digit of its width.
        int minimumDigits = letter == 'p' ? static_cast<int>(sizeof(void*) * 2) : 1;
        if (spec.hasPrecision) minimumDigits = spec.precision;
        if (spec.hasPrecision && spec.precision == 0 && magnitude == 0) digitCount = 0;
        const char* prefix = "";
        if (letter == 'd' || letter == 'i') {
          prefix = negative ? "-" : spec.plusSign ? "+" : spec.spaceSign ? " " : "";
        } else if (spec.alternate && letter == 'x' && magnitude != 0) {
          prefix = "0x";
        } else if (spec.alternate && letter == 'X' && magnitude != 0) {
          prefix = "0X";
        }
        int zeros = minimumDigits > digitCount ? minimumDigits - digitCount : 0;
        // The alternate octal form must start with 0: the value 8 has the digits "10" and becomes
        // "010", while 0 already qualifies. Under precision 0 the value 0 has no digits, and this
        // puts one back.
        if (spec.alternate && letter == 'o' && zeros == 0 && (digitCount == 0 || digits[0] != '0')) zeros = 1;
        const int prefixLength = static_cast<int>(std::strlen(prefix));
        const int bodyLength = prefixLength + zeros + digitCount;
        int padding = spec.width > bodyLength ? spec.width - bodyLength : 0;
        // The zeros go between the sign and the digits, so the padding is turned into zeros here:
        // -42 under "%05d" has a body of 3 and a padding of 2 and prints "-0042". A '-' flag or a
        // precision cancels this, as in printf.
        if (spec.zeroPad && !spec.leftJustify && !spec.hasPrecision) {
          zeros += padding;
          padding = 0;
        }
        if (!spec.leftJustify) AppendPadding(' ', padding);
        AppendBytes(prefix, prefixLength);
        AppendPadding('0', zeros);
        AppendBytes(digits, digitCount);
        if (spec.leftJustify) AppendPadding(' ', padding);
        break;
      }
      case 'c': {
        const char c = static_cast<char>(va_arg(args, int));
        // A NUL adds no byte, since it would end the text early, but the width still pads.
        AppendField(&c, c != '\0' ? 1 : 0, spec.width, spec.leftJustify);
        break;
      }
      case 's': {
        const char* text = va_arg(args, const char*);
        // With a precision, no byte beyond that count is read, so the argument needs no NUL within
        // it.
        const int length = spec.hasPrecision ? BoundedLength(text, spec.precision) : SafeLength(text);
        AppendField(text, length, spec.width, spec.leftJustify);
        break;
      }
      case 'n': {
        int* target = va_arg(args, int*);
        if (target != nullptr) *target = Length();
        break;
      }
      case '%':
        AppendBytes("%", 1);
        break;
      case 'e':
      case 'E':
      case 'f':
      case 'g':
      case 'G': {
        // Floating point goes through the C library with the same
        // conversion; the widths are at most four digits each.
        char single[32];
        // The rebuilt conversion takes at most 17 bytes: '%', five flags, four width digits, '.',
        // four precision digits, the letter and the NUL.
        int n = 0;
        single[n++] = '%';
        if (spec.leftJustify) single[n++] = '-';
        if (spec.plusSign) single[n++] = '+';
        if (spec.spaceSign) single[n++] = ' ';
        if (spec.alternate) single[n++] = '#';
        if (spec.zeroPad) single[n++] = '0';
        n += std::snprintf(single + n, sizeof(single) - static_cast<size_t>(n), "%d", spec.width);
        if (spec.hasPrecision) {
          n += std::snprintf(single + n, sizeof(single) - static_cast<size_t>(n), ".%d", spec.precision);
        }
        single[n++] = letter;
        single[n] = '\0';
        const double value = va_arg(args, double);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        // The first pass only measures, so even 1e300 under %f, with its hundreds of digits, gets
        // an array of the right size for the second pass.
        const int needed = std::snprintf(nullptr, 0, single, value);
        if (needed > 0) {
          char* text = new char[needed + 1];
          std::snprintf(text, static_cast<size_t>(needed) + 1, single, value);
#pragma GCC diagnostic pop
          AppendBytes(text, needed);
          delete[] text;
        }
        break;
      }
      default:
        // '*', the length modifiers h, l and L, and unknown letters print
        // nothing and take no argument.
        break;
    }
  }
  va_end(args);
}

// ---------------------------------------------------------------------------

void String::EnsureCapacity(int byteCount) {
  if (mCapacity >= byteCount && mText != nullptr) return;
  // byteCount must be at least the present length plus 1, as both callers ensure, because the
  // whole text is copied. No spare room is added for later appends.
  char* grown = new char[byteCount];
  const int length = mText != nullptr ? Length() : 0;
  if (length > 0) std::memcpy(grown, mText, static_cast<size_t>(length));
  grown[length] = '\0';
  delete[] mText;
  mText = grown;
  mCapacity = byteCount;
}

void String::AppendBytes(const char* bytes, int count) {
  if (mNull || mText == nullptr) {
    // Formatting and filling write into a string that may hold no array yet.
    mNull = false;
    if (mText == nullptr) mLength = 0;
  }
  if (count <= 0) {
    // Even an empty append makes sure of an array, so the string ends up empty rather than null.
    EnsureCapacity(Length() + 1);
    return;
  }
  const int length = Length();
  // bytes may point into our own array; keep it alive until copied.
  char* old = mText;
  char* target = mText;
  if (mCapacity < length + count + 1 || mText == nullptr) {
    target = new char[length + count + 1];
    if (length > 0) std::memcpy(target, old, static_cast<size_t>(length));
    mCapacity = length + count + 1;
  }
  std::memmove(target + length, bytes, static_cast<size_t>(count));
  target[length + count] = '\0';
  if (target != old) delete[] old;
  mText = target;
  mLength = length + count;
  mLengthDirty = false;
}

void String::AppendPadding(char character, int count) {
  if (count <= 0) return;
  const int length = mText != nullptr ? Length() : 0;
  EnsureCapacity(length + count + 1);
  std::memset(mText + length, character, static_cast<size_t>(count));
  mText[length + count] = '\0';
  mLength = length + count;
  mLengthDirty = false;
  mNull = false;
}

// The width counts bytes and never cuts: "ab" in width 5 gets 3 blanks, on the right when
// left-justified, while a body of 7 goes in whole.
void String::AppendField(const char* body, int bodyLength, int width, bool leftJustify) {
  const int padding = width > bodyLength ? width - bodyLength : 0;
  if (!leftJustify) AppendPadding(' ', padding);
  AppendBytes(body, bodyLength);
  if (leftJustify) AppendPadding(' ', padding);
}
