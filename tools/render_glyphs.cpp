// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the button glyphs that have a file of their own (BuiltGlyphFile) at each side they
// are kept at, with the game's own drawing, into the pictures' folder.
// Usage: render_glyphs <out-dir>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>
#include <cstdio>
#include <vector>

#include "ui/art/icons.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: render_glyphs <out-dir>\n", stderr);
    return 2;
  }
  // A tool of the build: no display is needed to draw into an image.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "render_glyphs: cannot make %s\n", argv[1]);
    return 1;
  }
  for (int g = 0; g < kGlyphCount; ++g) {
    for (const int side : kBuiltGlyphSides) {
      const QString name = BuiltGlyphFile(Glyph(g), side);
      if (name.isEmpty()) continue;
      const QImage image = RenderGlyphImage(Glyph(g), side);
      std::vector<quint32> words(std::size_t(side) * side);
      for (int y = 0; y < side; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) qToLittleEndian(row[x], &words[std::size_t(y) * side + x]);
      }
      QFile file(out.filePath(name));
      const qint64 bytes = qint64(words.size() * sizeof(quint32));
      if (image.size() != QSize(side, side) || !file.open(QIODevice::WriteOnly) ||
          file.write(reinterpret_cast<const char*>(words.data()), bytes) != bytes) {
        std::fprintf(stderr, "render_glyphs: cannot write %s\n", qPrintable(file.fileName()));
        return 1;
      }
    }
  }
  return 0;
}
