// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/base/convert.h"

#include <algorithm>

namespace ombrevald {

// Works in 64 bits and applies the sign last, so "-$10" gives -16 and both ends of the 32-bit
// range can be reached.
std::optional<std::int32_t> StrToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  // Without this check a blank text, a lone sign or a lone "$" would skip the digit loop and
  // convert to 0.
  if (i >= text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return std::nullopt;
    value = value * base + digit;
    // Checked after each digit so that a long run of digits cannot overflow the accumulator.
    // 2147483648 itself must pass here because "-2147483648" is valid; without the minus, the
    // range check below refuses it.
    if (value > 0x80000000LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string InvalidIntegerMessage(std::string_view text) {
  // Appended piece by piece: prepending to a temporary trips a false -Wrestrict in GCC 12 at -O3.
  std::string message = "'";
  message.append(text);
  message.append("' is not a valid integer value");
  return message;
}

namespace {
// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
// Whether a character of the text starts at this byte (the end counts).
bool StartsCharacter(std::string_view text, std::size_t at) {
  return at >= text.size() || !IsContinuation(static_cast<unsigned char>(text[at]));
}
}  // namespace

std::string CutToChars(std::string_view text, std::size_t max) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // The cut waits for the lead byte of the next character, so the continuation bytes of the last
    // one kept stay with it.
    if (chars == max) return std::string(text.substr(0, i));
    ++chars;
  }
  return std::string(text);
}

std::size_t CharCount(std::string_view text) {
  std::size_t chars = 0;
  for (char c : text)
    if (!IsContinuation(static_cast<unsigned char>(c))) ++chars;
  return chars;
}

std::string CutToBytes(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  // Backs up from the limit to a character start: "aé" is 3 bytes, and with max 2 the cut falls
  // inside "é", so only "a" remains.
  std::size_t end = max;
  while (end > 0 && !StartsCharacter(text, end)) --end;
  return std::string(text.substr(0, end));
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length;
    std::uint32_t cp;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      cp = lead & 0x07u;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if (!IsContinuation(c)) return false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    // Indexed by sequence length: the smallest code point that needs that many bytes. C0 80
    // decodes to 0, below 0x80, and is refused as overlong.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Finds the edit by comparing both texts from each end. With max 4, "abcd" turned into "abXcd" has
// head "ab" and tail "cd", which leaves no room for "X", so the result is "abcd".
std::string KeepEditWithin(std::string_view before, std::string_view after, std::size_t max) {
  if (CharCount(after) <= max) return std::string(after);
  // What the edit left standing before and after the text it put in, in whole characters.
  const std::size_t shorter = std::min(before.size(), after.size());
  // Different characters can share leading bytes, as "é" and "è" do, so the match is moved back to
  // a character start in both texts.
  std::size_t head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  while (head > 0 && !(StartsCharacter(before, head) && StartsCharacter(after, head))) --head;
  std::size_t tail = 0;
  // Stopping at shorter - head keeps head and tail from overlapping: for "aa" turned into "aaa",
  // head takes 2 bytes and tail none.
  while (tail < shorter - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  while (tail > 0 && !(StartsCharacter(before, before.size() - tail) &&
                       StartsCharacter(after, after.size() - tail)))
    --tail;
  const std::string_view standingHead = after.substr(0, head);
  const std::string_view standingTail = after.substr(after.size() - tail);
  const std::size_t standing = CharCount(standingHead) + CharCount(standingTail);
  // What stands can exceed max when the old text was already too long; the test avoids unsigned
  // wrap-around, and the final cut then shortens the result.
  const std::size_t room = standing < max ? max - standing : 0;
  const std::string putIn = CutToChars(after.substr(head, after.size() - tail - head), room);
  return CutToChars(std::string(standingHead) + putIn + std::string(standingTail), max);
}

}  // namespace ombrevald
