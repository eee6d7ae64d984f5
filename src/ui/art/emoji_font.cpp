// SPDX-License-Identifier: GPL-3.0-or-later
#include "emoji_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <QFuture>
#include <QTransform>
#include <QtConcurrent/QtConcurrentRun>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace ombrevald {
namespace {

struct FontFile {
  std::string path;
  int index = 0;
};

// Where fontconfig finds a family: empty when it would stand another family in for it.
std::optional<FontFile> LookUp(const std::string& family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!pattern) return std::nullopt;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FontFile> file;
  FcChar8* matched_family = nullptr;
  FcChar8* path = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FAMILY, 0, &matched_family) == FcResultMatch &&
      family == reinterpret_cast<const char*>(matched_family) &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    file = FontFile{reinterpret_cast<const char*>(path), index};
  }
  FcPatternDestroy(match);
  return file;
}

// Each family is looked up once in a run, by whichever thread asks first.
std::optional<FontFile> FindFamily(const std::string& family) {
  static std::mutex mutex;
  static std::map<std::string, std::optional<FontFile>> found;
  std::lock_guard lock(mutex);
  const auto it = found.find(family);
  if (it != found.end()) return it->second;
  // fontconfig alone, which is safe on any thread: the application's font database, which
  // lists every font on the system, is left for the windows to build when they first need
  // it, rather than built here while they wait for its lock.
  return found[family] = LookUp(family);
}

// The open font, between the first figure asked for and CloseEmojiFont; each thread that
// makes pictures opens its own.
struct OpenFont {
  std::string family;  // the family it was opened for
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  bool failed = false;  // looked for and found unusable: not tried again until closed
};

void Close(OpenFont& font) {
  if (font.face) FT_Done_Face(font.face);
  if (font.library) FT_Done_FreeType(font.library);
  font = OpenFont{};
}

struct ThreadFont {
  OpenFont font;
  ~ThreadFont() { Close(font); }
};

OpenFont& Open() {
  thread_local ThreadFont open;
  return open.font;
}

FT_Face Face(const char* family) {
  OpenFont& font = Open();
  if (font.family != family) Close(font);
  if (font.face || font.failed) return font.face;
  font.family = family;
  font.failed = true;
  const std::optional<FontFile> file = FindFamily(family);
  if (!file) return nullptr;
  if (FT_Init_FreeType(&font.library) != 0) {
    font.library = nullptr;
    return nullptr;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(font.library, file->path.c_str(), file->index, &face) != 0) return nullptr;
  // Only a font of one size of colour bitmaps is read here; any other is left to Qt.
  if (!FT_HAS_COLOR(face) || FT_IS_SCALABLE(face) || face->num_fixed_sizes != 1 ||
      FT_Select_Size(face, 0) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  font.face = face;
  font.failed = false;
  return face;
}

}  // namespace

QImage EmojiBitmap(const char* family, char32_t character, int pixelSize) {
  FT_Face face = Face(family);
  if (!face) return {};
  const FT_UInt glyph = FT_Get_Char_Index(face, character);
  if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return {};
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) return {};
  // FreeType's premultiplied BGRA is, byte for byte, a premultiplied ARGB32 image here.
  QImage image(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
               QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(image.scanLine(y), bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch,
                static_cast<std::size_t>(bitmap.width) * 4);
  // Qt scales a bitmap font by the pixel size over the strike's height, in 26.6 fixed point
  // rounded down, and smooths the scaled bitmap.
  const int strike = face->available_sizes[0].height;
  if (strike <= 0) return {};
  const int scale64 = pixelSize * 64 / strike;
  if (scale64 == 64) return image;
  return image.transformed(QTransform::fromScale(scale64 / 64.0, scale64 / 64.0),
                           Qt::SmoothTransformation);
}

namespace {
QFuture<void>& ConfigurationRead() {
  static QFuture<void> read;
  return read;
}
std::mutex configurationMutex;
}  // namespace

void ReadFontConfigurationAhead() {
  std::lock_guard lock(configurationMutex);
  if (ConfigurationRead().isValid()) return;
  ConfigurationRead() = QtConcurrent::run([] { FcInit(); });
}

void WaitForFontConfiguration() {
  ReadFontConfigurationAhead();
  std::lock_guard lock(configurationMutex);
  ConfigurationRead().waitForFinished();
}

void CloseEmojiFont() {
  Close(Open());
}

}  // namespace ombrevald
