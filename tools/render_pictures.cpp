// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the card pictures' SVG sources to PNGs, at each device-pixel ratio the game draws
// them at: name.svg becomes name.png (ratio 1) and name@2x.png (ratio 2), each the SVG's own
// size times the ratio. The game reads the PNGs from its resources and never loads an SVG.
// Usage: render_pictures <out-dir> <picture.svg>...
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

constexpr int kRatios[] = {1, 2};

QString PngName(const QString& dir, const QString& base, int ratio) {
  const QString suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
  return QDir(dir).filePath(base + suffix + QStringLiteral(".png"));
}

bool Render(const QString& svgFile, const QString& outDir) {
  QSvgRenderer svg(svgFile);
  const QSize size = svg.defaultSize();
  if (!svg.isValid() || size.isEmpty()) {
    std::fprintf(stderr, "render_pictures: cannot read %s\n", qPrintable(svgFile));
    return false;
  }
  const QString base = QFileInfo(svgFile).completeBaseName();
  for (const int ratio : kRatios) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    const QString png = PngName(outDir, base, ratio);
    if (!image.save(png, "PNG")) {
      std::fprintf(stderr, "render_pictures: cannot write %s\n", qPrintable(png));
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: render_pictures <out-dir> <picture.svg>...\n", stderr);
    return 2;
  }
  const QString outDir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(outDir);
  for (int i = 2; i < argc; ++i) {
    if (!Render(QString::fromLocal8Bit(argv[i]), outDir)) return 1;
  }
  return 0;
}
