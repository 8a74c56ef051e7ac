#pragma once
// String: the framework's owned, growable single-byte text with a capacity,
// a cached length and a null flag (a new String, or one assigned a null
// pointer, is null). Copies are deep. A null text argument is taken as the
// empty text by every operation.
//
// String::Format is a printf of the string's own: flags " +-#0", a width and
// a '.' precision (each stops growing at 999), the letters d i o u x X c s p
// n % and e E f g G. It knows no '*' and no length modifiers: such a
// character ends the conversion as its letter, prints nothing and takes
// no argument ("%ld" gives "d"). Any other letter prints nothing either; a
// '%' at the very end of the format ends the text.

#include <cstdarg>
#include <cstdint>

class String {
 public:
  String() = default;
  explicit String(const char* text);
  String(const String& other);
  String& operator=(const String& other);
  virtual ~String();

  // Replaces the text with a copy; null when text is nullptr.
  void Assign(const char* text);
  // Replaces the text with at most n bytes of text (n + 1 bytes allocated,
  // NUL at n); never null afterwards.
  void AssignN(int n, const char* text);
  // Copies the other's text and null flag.
  void AssignString(const String& other);
  // Appends the text; on a null string the same as Assign (no longer null).
  void Append(const char* text);
  // Appends at most n bytes of the text; on a null string AssignN.
  void AppendN(int n, const char* text);
  void AppendString(const String& other);
  // Makes room for n bytes (capacity n + 1) when n is not 0 and the
  // capacity is below n; the text is kept.
  void Reserve(int n);
  // Length in bytes, counted again when the cached value is stale.
  int Length();
  int Length() const;
  // Appends n copies of the character; nothing when n <= 0.
  void Fill(char character, int n);
  // The n bytes from position; a null string when position is not inside
  // the text.
  String Substring(int position, int n) const;
  // Removes n bytes at position; nothing when that range passes the end.
  void Erase(int position, int n);
  // Inserts the text before position (held to 0..length); nothing for
  // nullptr.
  void Insert(const char* text, int position);
  // Keeps the first n bytes.
  void Truncate(int n);
  // Frees the text; length and capacity 0.
  void Clear();
  // Replaces the text with the formatted arguments (see the class comment).
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list arguments);

  // The text; "" when there is none (never nullptr).
  const char* Text() const { return mText != nullptr ? mText : ""; }
  bool IsNull() const { return mNull; }
  int Capacity() const { return mCapacity; }

 private:
  void FormatInto(const char* format, va_list arguments);
  void Swap(String& other);
  // Makes room for byteCount bytes including the NUL, keeping the text.
  void EnsureCapacity(int byteCount);
  void AppendBytes(const char* bytes, int count);
  void AppendPadding(char character, int count);
  void AppendField(const char* body, int bodyLength, int width, bool leftJustify);

  char* mText = nullptr;      // owned NUL-terminated array; nullptr when never assigned or cleared
  int32_t mCapacity = 0;      // bytes allocated for mText
  bool mLengthDirty = false;  // mLength must be counted again before use
  int32_t mLength = 0;        // cached length in bytes, excluding the NUL
  bool mNull = true;          // assigned no text (a null pointer) or never assigned
};
